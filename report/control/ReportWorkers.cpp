#include "report/control/ReportWorkers.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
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

// Threads started once and kept waiting for work: starting threads for every sort or
// filter would cost more than some of them take. One piece of work at a time; a caller
// that finds the threads busy (another window thread) works alone.
class CHelperThreads
{
public:
    static CHelperThreads& Get()
    {
        // Never destroyed: the threads wait until the process ends.
        static CHelperThreads* threads = new CHelperThreads;
        return *threads;
    }

    // Runs `run` on the calling thread and on up to `helpers` of the threads, returning
    // once every one of them has returned from it; false when the threads are busy.
    bool Run(const std::function<void()>& run, unsigned helpers)
    {
        // Also a piece of work that asks for threads itself works alone.
        if (m_running.exchange(true))
            return false;
        {
            std::lock_guard<std::mutex> guard(m_lock);
            m_job = &run;
            m_wanted = std::min<unsigned>(helpers, static_cast<unsigned>(m_started));
            m_joined = 0;
            m_busy = m_wanted;
            ++m_generation;
        }
        m_wake.notify_all();
        run();
        std::unique_lock<std::mutex> waiting(m_lock);
        m_done.wait(waiting, [this] { return m_busy == 0; });
        m_job = nullptr;
        m_running = false;
        return true;
    }

private:
    CHelperThreads()
    {
        for (unsigned n = 1; n < mostThreads; ++n)
        {
            try
            {
                std::thread(&CHelperThreads::Serve, this).detach();
                ++m_started;
            }
            catch (const std::system_error&)
            {
                break; // fewer threads share the work
            }
        }
    }

    void Serve()
    {
        unsigned seen = 0;
        std::unique_lock<std::mutex> guard(m_lock);
        for (;;)
        {
            m_wake.wait(guard, [&] { return m_generation != seen; });
            seen = m_generation;
            if (m_joined == m_wanted)
                continue;
            ++m_joined;
            const std::function<void()>* job = m_job;
            guard.unlock();
            (*job)();
            guard.lock();
            if (--m_busy == 0)
                m_done.notify_all();
        }
    }

    std::atomic<bool> m_running{false}; // a piece of work runs
    std::mutex m_lock;                  // guards what follows
    std::condition_variable m_wake;
    std::condition_variable m_done;
    const std::function<void()>* m_job = nullptr;
    unsigned m_generation = 0; // counts the pieces of work handed out
    unsigned m_wanted = 0;     // the helpers the current piece asks for
    unsigned m_joined = 0;     // those that took it
    unsigned m_busy = 0;       // those still working on it
    std::size_t m_started = 0;
};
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
    const std::function<void()> share(run);
    if (!CHelperThreads::Get().Run(share, static_cast<unsigned>(threads - 1)))
        run();
    if (failure)
        std::rethrow_exception(failure);
}
