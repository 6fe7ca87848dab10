// Array collections over std::vector. An index out of range is a programming error:
// it asserts in debug builds and throws std::out_of_range otherwise, never touching
// memory outside the array. Arrays are not copyable: copying is spelled Copy.
#pragma once

#include "framework/core/Object.h"
#include "framework/core/String.h"

#include <algorithm>
#include <cassert>
#include <stdexcept>
#include <vector>

// A growable array of TYPE values; operations take an element as ARG_TYPE.
template <class TYPE, class ARG_TYPE = const TYPE&>
class CArray : public CObject
{
public:
    // Attributes
    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_elements.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    BOOL IsEmpty() const { return m_elements.empty(); }

    const TYPE& GetAt(INT_PTR index) const { return m_elements[CheckedIndex(index)]; }
    TYPE& ElementAt(INT_PTR index) { return m_elements[CheckedIndex(index)]; }
    const TYPE& operator[](INT_PTR index) const { return GetAt(index); }
    TYPE& operator[](INT_PTR index) { return ElementAt(index); }
    void SetAt(INT_PTR index, ARG_TYPE element) { m_elements[CheckedIndex(index)] = element; }

    TYPE* GetData() { return m_elements.data(); }
    const TYPE* GetData() const { return m_elements.data(); }

    // Range-for support.
    TYPE* begin() { return m_elements.data(); }
    TYPE* end() { return m_elements.data() + m_elements.size(); }
    const TYPE* begin() const { return m_elements.data(); }
    const TYPE* end() const { return m_elements.data() + m_elements.size(); }

    // Operations
    // New elements are value-initialised (null pointers, zero numbers).
    void SetSize(INT_PTR newSize)
    {
        Require(newSize >= 0);
        m_elements.resize(static_cast<size_t>(newSize));
    }

    INT_PTR Add(ARG_TYPE element)
    {
        m_elements.push_back(element);
        return GetUpperBound();
    }

    // Inserts `count` copies of the element before `index`; index may equal the size.
    void InsertAt(INT_PTR index, ARG_TYPE element, INT_PTR count = 1)
    {
        Require(index >= 0 && index <= GetSize() && count >= 0);
        if (count > 0)
            m_elements.insert(m_elements.begin() + index, static_cast<size_t>(count), element);
    }

    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        Require(index >= 0 && count >= 0 && index <= GetSize() - count);
        m_elements.erase(m_elements.begin() + index, m_elements.begin() + index + count);
    }

    void RemoveAll() { m_elements.clear(); }

    // Appends the elements of `source` and returns the index of the first one appended.
    INT_PTR Append(const CArray& source)
    {
        INT_PTR first = GetSize();
        if (&source == this)
        {
            // Inserting a vector's own range into it is undefined; grow first, then copy.
            m_elements.resize(m_elements.size() * 2);
            std::copy_n(m_elements.begin(), first, m_elements.begin() + first);
        }
        else
        {
            m_elements.insert(m_elements.end(), source.m_elements.begin(), source.m_elements.end());
        }
        return first;
    }

    void Copy(const CArray& source)
    {
        if (&source != this)
            m_elements = source.m_elements;
    }

private:
    static void Require(bool valid)
    {
        assert(valid);
        if (!valid)
            throw std::out_of_range("array index out of range");
    }

    size_t CheckedIndex(INT_PTR index) const
    {
        Require(index >= 0 && index < GetSize());
        return static_cast<size_t>(index);
    }

    std::vector<TYPE> m_elements;
};

class CStringArray : public CArray<CString>
{
};

class CPtrArray : public CArray<void*, void*>
{
};
