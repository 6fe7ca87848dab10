#include "report/model/HeapObject.h"

#include <windows.h>

#include <algorithm>
#include <iterator>
#include <vector>

namespace
{
// Blocks are multiples of this size, so every block keeps the heap's 16-byte alignment.
constexpr std::size_t granule = 16;
constexpr std::size_t sizeClasses = CGRZBlockPool::largestPooledBlock / granule;
constexpr std::size_t chunkSize = 256 * 1024;

struct FreeBlock
{
    FreeBlock* next;
};

struct PoolState
{
    FreeBlock* freeLists[sizeClasses] = {}; // per size class, the blocks freed and not yet reused
    char* chunkNext = nullptr;              // the unused rest of the newest chunk
    char* chunkEnd = nullptr;
    std::vector<void*> chunks;              // every chunk taken from the heap
    std::size_t liveBlocks = 0;             // pooled blocks handed out and not freed
    // A critical section rather than a slim lock: uncontended, Wine's slim lock still wakes
    // waiters at every release, which costs more than the block itself.
    CRITICAL_SECTION lock;

    PoolState() { ::InitializeCriticalSection(&lock); }

    // With no block alive, nothing points into the chunks: they go back to the heap.
    void ReleaseChunks()
    {
        for (void* chunk : chunks)
            ::operator delete(chunk);
        chunks.clear();
        std::fill(std::begin(freeLists), std::end(freeLists), nullptr);
        chunkNext = chunkEnd = nullptr;
    }
};

PoolState& Pool()
{
    static PoolState* state = new PoolState; // never destroyed: blocks may be freed during exit
    return *state;
}

class CPoolLock
{
public:
    explicit CPoolLock(PoolState& pool) : m_pool(pool) { ::EnterCriticalSection(&m_pool.lock); }
    ~CPoolLock() { ::LeaveCriticalSection(&m_pool.lock); }
    CPoolLock(const CPoolLock&) = delete;
    CPoolLock& operator=(const CPoolLock&) = delete;

private:
    PoolState& m_pool;
};

std::size_t SizeClassOf(std::size_t size)
{
    return (size == 0 ? 0 : size - 1) / granule;
}
} // namespace

void* CGRZBlockPool::Allocate(std::size_t size)
{
    if (size > largestPooledBlock)
        return ::operator new(size);
    const std::size_t sizeClass = SizeClassOf(size);
    PoolState& pool = Pool();
    CPoolLock lock(pool);
    void* block = pool.freeLists[sizeClass];
    if (block)
    {
        pool.freeLists[sizeClass] = pool.freeLists[sizeClass]->next;
    }
    else
    {
        const std::size_t blockSize = (sizeClass + 1) * granule;
        if (static_cast<std::size_t>(pool.chunkEnd - pool.chunkNext) < blockSize)
        {
            pool.chunks.reserve(pool.chunks.size() + 1);
            pool.chunkNext = static_cast<char*>(::operator new(chunkSize));
            pool.chunkEnd = pool.chunkNext + chunkSize;
            pool.chunks.push_back(pool.chunkNext);
        }
        block = pool.chunkNext;
        pool.chunkNext += blockSize;
    }
    ++pool.liveBlocks;
    return block;
}

void CGRZBlockPool::Free(void* block, std::size_t size)
{
    if (!block)
        return;
    if (size > largestPooledBlock)
    {
        ::operator delete(block);
        return;
    }
    PoolState& pool = Pool();
    CPoolLock lock(pool);
    FreeBlock* freed = static_cast<FreeBlock*>(block);
    freed->next = pool.freeLists[SizeClassOf(size)];
    pool.freeLists[SizeClassOf(size)] = freed;
    if (--pool.liveBlocks == 0)
        pool.ReleaseChunks();
}
