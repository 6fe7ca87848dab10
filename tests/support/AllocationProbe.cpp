// The test program replaces the global operator new and delete: they behave as the
// library's do (malloc and free) and note the largest block while a probe is alive.
#include "tests/support/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {

std::atomic<bool> g_watching{false};
std::atomic<std::size_t> g_largestBlock{0};

} // namespace

void* operator new(std::size_t size)
{
    if (g_watching.load(std::memory_order_relaxed))
    {
        std::size_t largest = g_largestBlock.load(std::memory_order_relaxed);
        while (size > largest && !g_largestBlock.compare_exchange_weak(largest, size))
        {
        }
    }
    if (void* block = std::malloc(size ? size : 1))
        return block;
    throw std::bad_alloc();
}

// The compiler cannot see that the replaced operator new above hands out malloc's blocks.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void operator delete(void* block) noexcept
{
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept
{
    std::free(block);
}

CAllocationProbe::CAllocationProbe()
{
    g_largestBlock = 0;
    g_watching = true;
}

CAllocationProbe::~CAllocationProbe()
{
    g_watching = false;
}

std::size_t CAllocationProbe::GetLargestBlock() const
{
    return g_largestBlock;
}
