// CGRZReportWorkers: runs one piece of work over the blocks of a range on the machine's
// cores, the calling thread among them, and returns once every block is done. Only work
// that calls no code a derived class or the owner may replace runs here.
#pragma once

#include <cstddef>
#include <functional>

class CGRZReportWorkers
{
public:
    // Calls `work(first, last)` for blocks that together cover [0, count) once each, in
    // no particular order and on several threads at once; a range shorter than
    // `leastPerThread` per thread uses fewer threads. An exception a block throws is
    // thrown here once every thread is done.
    static void ForEachBlock(std::size_t count, std::size_t leastPerThread,
                             const std::function<void(std::size_t first, std::size_t last)>& work);

    // How many threads ForEachBlock uses at most; 1 runs every block on the calling thread.
    static unsigned GetThreadCount();
    // Sets it (0: as many as the machine has cores, up to a limit).
    static void SetThreadCount(unsigned count);
};
