// Heap objects of the report: every record, item, collection and row is allocated
// through an allocator class that counts the objects alive, so that tests can check
// that a destroyed control leaves none behind.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

// Plain operator new/delete plus a count of the blocks handed out and not yet freed.
// Each allocator class is its own instantiation, so each keeps its own count.
template <class TAllocator>
class CGRZCountingAllocatorT
{
public:
    // Attributes
    static long GetLiveCount() { return s_liveCount.load(std::memory_order_relaxed); }

    // Operations
    static void* Allocate(std::size_t size)
    {
        void* block = ::operator new(size);
        s_liveCount.fetch_add(1, std::memory_order_relaxed);
        return block;
    }

    static void Free(void* block)
    {
        if (!block)
            return;
        s_liveCount.fetch_sub(1, std::memory_order_relaxed);
        ::operator delete(block);
    }

private:
    static inline std::atomic<long> s_liveCount{0};
};

// Records, items, record collections and the other data objects of the model.
class CGRZReportDataAllocator : public CGRZCountingAllocatorT<CGRZReportDataAllocator>
{
};

// Rows and row collections.
class CGRZReportRowAllocator : public CGRZCountingAllocatorT<CGRZReportRowAllocator>
{
};

// TBase (usually CCmdTarget) whose objects are allocated through TAllocator. The
// constructors of TBase are inherited, so the template stands in for its base.
template <class TBase, class TAllocator>
class CGRZHeapObjectT : public TBase
{
public:
    using TBase::TBase;

    static void* operator new(std::size_t size) { return TAllocator::Allocate(size); }
    static void operator delete(void* block) { TAllocator::Free(block); }
};
