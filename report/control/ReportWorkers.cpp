#include "report/control/ReportWorkers.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace
{
// Past this many threads the memory a scan or a sort reads is the limit, not the cores.
const unsigned mostThreads = 8;

std::atomic<unsigned> g_threadCount{0};

unsigned MachineThreads()
{
    return std::clamp(std::thread::hardware_concurrency(), 1u, mostThreads);
}
} // namespace

unsigned CGRZReportWorkers::GetThreadCount()
{
    const unsigned count = g_threadCount.load(std::memory_order_relaxed);
    return count ? count : MachineThreads();
}

void CGRZReportWorkers::SetThreadCount(unsigned count)
{
    g_threadCount.store(count, std::memory_order_relaxed);
}

void CGRZReportWorkers::ForEachBlock(std::size_t count, std::size_t leastPerThread,
                                     const std::function<void(std::size_t, std::size_t)>& work)
{
    if (count == 0)
        return;
    const std::size_t threads =
        std::min<std::size_t>(GetThreadCount(), std::max<std::size_t>(count / std::max<std::size_t>(leastPerThread, 1), 1));
    if (threads <= 1)
    {
        work(0, count);
        return;
    }
    // Several blocks per thread, taken in turn, so that a thread that meets slower records
    // (or is held up by another program) leaves its blocks to the others.
    const std::size_t blockCount = threads * 8;
    const std::size_t blockSize = (count + blockCount - 1) / blockCount;
    std::atomic<std::size_t> next{0};
    std::mutex failureLock;
    std::exception_ptr failure;
    auto run = [&] {
        for (;;)
        {
            const std::size_t first = next.fetch_add(blockSize, std::memory_order_relaxed);
            if (first >= count)
                return;
            try
            {
                work(first, std::min(first + blockSize, count));
            }
            catch (...)
            {
                std::lock_guard<std::mutex> guard(failureLock);
                if (!failure)
                    failure = std::current_exception();
            }
        }
    };
    std::vector<std::thread> helpers;
    helpers.reserve(threads - 1);
    for (std::size_t n = 1; n < threads; ++n)
    {
        try
        {
            helpers.emplace_back(run);
        }
        catch (const std::system_error&)
        {
            break; // fewer threads share the blocks
        }
    }
    run();
    for (std::thread& helper : helpers)
        helper.join();
    if (failure)
        std::rethrow_exception(failure);
}
