// Heap objects of the report: every record, item, collection and row is allocated
// through an allocator class that counts the objects alive, so that tests can check
// that a destroyed control leaves none behind.
#pragma once

#include <atomic>
#include <cstddef>
#include <new>

// Small blocks carved from large chunks and recycled through a free list per size, for
// objects made and freed by the million (every rebuild of the rows frees and makes one
// row per record; a heap allocation each costs several times more under Wine). The
// chunks go back to the heap once every block is free again. Thread-safe.
class CGRZBlockPool
{
public:
    // Blocks up to this size come from the pool; larger ones from operator new.
    static const std::size_t largestPooledBlock = 512;

    static void* Allocate(std::size_t size);
    // `size` must be the size the block was allocated with.
    static void Free(void* block, std::size_t size);
};

// Blocks from the block pool plus a count of the blocks handed out and not yet freed.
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
        void* block = CGRZBlockPool::Allocate(size);
        s_liveCount.fetch_add(1, std::memory_order_relaxed);
        return block;
    }

    // `size` is the size the block was allocated with.
    static void Free(void* block, std::size_t size)
    {
        if (!block)
            return;
        s_liveCount.fetch_sub(1, std::memory_order_relaxed);
        CGRZBlockPool::Free(block, size);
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
    // Sized: with the virtual destructor of TBase the size is that of the object's own class.
    static void operator delete(void* block, std::size_t size) { TAllocator::Free(block, size); }
};
