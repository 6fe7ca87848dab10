// CGRZReportWorkers: runs one piece of work over the blocks of a range on the machine's
// cores, the calling thread among them, and returns once every block is done. Only work
// that calls no code a derived class or the owner may replace runs here.
#pragma once

#include <algorithm>
#include <cstddef>
#include <functional>
#include <vector>

class CGRZReportWorkers
{
public:
    // Calls `work(first, last)` for blocks that together cover [0, count) once each, in
    // no particular order and on several threads at once; a range shorter than
    // `leastPerThread` per thread uses fewer threads. An exception a block throws is
    // thrown here once every thread is done.
    static void ForEachBlock(std::size_t count, std::size_t leastPerThread,
                             const std::function<void(std::size_t first, std::size_t last)>& work);

    // Sorts `items` by `less`, a strict order in which no two items are equivalent, so that
    // the order is the one std::sort gives: pieces sorted on several threads, then merged.
    template <class T, class Less>
    static void Sort(std::vector<T>& items, const Less& less);

    // How many threads ForEachBlock uses at most; 1 runs every block on the calling thread.
    static unsigned GetThreadCount();
    // Sets it (0: as many as the machine has cores, up to a limit).
    static void SetThreadCount(unsigned count);
};

template <class T, class Less>
void CGRZReportWorkers::Sort(std::vector<T>& items, const Less& less)
{
    // Fewer items a thread cost less to sort than to hand over.
    const std::size_t leastPerThread = 8192;
    const std::size_t pieces = std::min<std::size_t>(GetThreadCount(), items.size() / leastPerThread);
    if (pieces <= 1)
    {
        std::sort(items.begin(), items.end(), less);
        return;
    }
    std::vector<std::size_t> bounds(pieces + 1);
    for (std::size_t n = 0; n <= pieces; ++n)
        bounds[n] = items.size() * n / pieces;
    ForEachBlock(pieces, 1, [&](std::size_t first, std::size_t last) {
        for (std::size_t n = first; n < last; ++n)
            std::sort(items.begin() + static_cast<std::ptrdiff_t>(bounds[n]),
                      items.begin() + static_cast<std::ptrdiff_t>(bounds[n + 1]), less);
    });
    // Neighbouring pieces merge in pairs, the pairs of a round at once.
    std::vector<T> merged(items.size());
    while (bounds.size() > 2)
    {
        const std::size_t pairs = bounds.size() / 2; // of the bounds.size() - 1 pieces, the last maybe alone
        ForEachBlock(pairs, 1, [&](std::size_t first, std::size_t last) {
            for (std::size_t n = first; n < last; ++n)
            {
                const std::size_t begin = bounds[2 * n];
                const std::size_t middle = bounds[std::min(2 * n + 1, bounds.size() - 1)];
                const std::size_t end = bounds[std::min(2 * n + 2, bounds.size() - 1)];
                std::merge(items.begin() + static_cast<std::ptrdiff_t>(begin),
                           items.begin() + static_cast<std::ptrdiff_t>(middle),
                           items.begin() + static_cast<std::ptrdiff_t>(middle),
                           items.begin() + static_cast<std::ptrdiff_t>(end),
                           merged.begin() + static_cast<std::ptrdiff_t>(begin), less);
            }
        });
        items.swap(merged);
        std::vector<std::size_t> joined;
        for (std::size_t n = 0; n < bounds.size(); n += 2)
            joined.push_back(bounds[n]);
        if (joined.back() != bounds.back())
            joined.push_back(bounds.back());
        bounds.swap(joined);
    }
}
