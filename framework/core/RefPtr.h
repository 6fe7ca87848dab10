// CRefPtr<T>: holds one counted reference to a CCmdTarget-derived object and lets it go
// when the holder ends, so that no code pairs InternalAddRef and InternalRelease by hand.
#pragma once

#include <utility>

template <class T>
class CRefPtr
{
public:
    CRefPtr() = default;
    // Adds a reference of its own: the object stays alive at least as long as the holder.
    explicit CRefPtr(T* object) : m_object(object)
    {
        if (m_object)
            m_object->InternalAddRef();
    }
    // Takes over a reference the caller already holds, such as a new object's first one.
    static CRefPtr Adopt(T* object)
    {
        CRefPtr holder;
        holder.m_object = object;
        return holder;
    }

    CRefPtr(const CRefPtr& other) : CRefPtr(other.m_object) {}
    CRefPtr(CRefPtr&& other) noexcept : m_object(other.Detach()) {}
    CRefPtr& operator=(CRefPtr other) noexcept
    {
        std::swap(m_object, other.m_object);
        return *this;
    }
    ~CRefPtr() { Reset(); }

    T* Get() const { return m_object; }
    T* operator->() const { return m_object; }
    T& operator*() const { return *m_object; }
    explicit operator bool() const { return m_object != nullptr; }

    // Hands the reference to the caller.
    T* Detach()
    {
        T* object = m_object;
        m_object = nullptr;
        return object;
    }
    void Reset()
    {
        if (T* object = Detach())
            object->InternalRelease();
    }

private:
    T* m_object = nullptr;
};
