// CGRZArrayT: a command target holding a list of reference-counted objects, one
// reference per entry. Adding takes over the reference the caller hands in; removing
// releases it. Hyperlinks, item controls and edit constraints are kept in such lists.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/Collections.h"

template <class TObject>
class CGRZArrayT : public CCmdTarget
{
public:
    CGRZArrayT() = default;
    ~CGRZArrayT() override { RemoveAll(); }

    // Attributes
    int GetCount() const { return static_cast<int>(m_elements.GetSize()); }
    // Null outside 0..count-1.
    TObject* GetAt(int index) const
    {
        return index >= 0 && index < GetCount() ? m_elements.GetAt(index) : nullptr;
    }
    int IndexOf(const TObject* element) const
    {
        for (int index = 0; index < GetCount(); ++index)
            if (m_elements.GetAt(index) == element)
                return index;
        return -1;
    }

    // Operations
    int Add(TObject* element) { return static_cast<int>(m_elements.Add(element)); }

    // The index is clamped to 0..count.
    void InsertAt(int index, TObject* element)
    {
        index = index < 0 ? 0 : (index > GetCount() ? GetCount() : index);
        m_elements.InsertAt(index, element);
    }

    void RemoveAt(int index)
    {
        if (index < 0 || index >= GetCount())
            return;
        TObject* element = m_elements.GetAt(index);
        m_elements.RemoveAt(index);
        if (element)
            element->InternalRelease();
    }

    // Removes every occurrence, scanning from the end; TRUE when one was found.
    BOOL RemoveObject(const TObject* element)
    {
        BOOL found = FALSE;
        for (int index = GetCount() - 1; index >= 0; --index)
        {
            if (m_elements.GetAt(index) == element)
            {
                RemoveAt(index);
                found = TRUE;
            }
        }
        return found;
    }

    void RemoveAll()
    {
        // Empty the list before releasing, so that no release sees a half-empty list.
        CArray<TObject*> released;
        released.Copy(m_elements);
        m_elements.RemoveAll();
        for (int index = static_cast<int>(released.GetSize()) - 1; index >= 0; --index)
            if (released[index])
                released[index]->InternalRelease();
    }

    // Appends only an element not yet in the list (taking over the caller's reference);
    // returns the element's index either way.
    int AddUnique(TObject* element)
    {
        int index = IndexOf(element);
        return index >= 0 ? index : Add(element);
    }

    // Replaces the contents with the non-null elements of `other`, each with a new reference.
    void CopyFrom(const CGRZArrayT& other)
    {
        if (&other == this)
            return;
        RemoveAll();
        for (int index = 0; index < other.GetCount(); ++index)
        {
            TObject* element = other.GetAt(index);
            if (element)
            {
                element->InternalAddRef();
                Add(element);
            }
        }
    }

protected:
    // Implementation
    CArray<TObject*> m_elements;
};
