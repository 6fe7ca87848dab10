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
    // Neighbouring pieces merge in pairs, each pair in parts of equal length so that every
    // thread merges in every round: a part starts where as many items of the two pieces
    // go before it as the parts before it hold.
    std::vector<T> merged(items.size());
    while (bounds.size() > 2)
    {
        const std::size_t pairs = bounds.size() / 2; // of the bounds.size() - 1 pieces, the last maybe alone
        const std::size_t parts = std::max<std::size_t>(GetThreadCount() / pairs, 1);
        ForEachBlock(pairs * parts, 1, [&](std::size_t first, std::size_t last) {
            for (std::size_t task = first; task < last; ++task)
            {
                const std::size_t pair = task / parts;
                const std::size_t part = task % parts;
                const T* a = items.data() + bounds[2 * pair];
                const T* b = items.data() + bounds[std::min(2 * pair + 1, bounds.size() - 1)];
                const T* end = items.data() + bounds[std::min(2 * pair + 2, bounds.size() - 1)];
                const std::size_t lengthA = static_cast<std::size_t>(b - a);
                const std::size_t lengthB = static_cast<std::size_t>(end - b);
                // How many of A go before the output position `at`.
                auto split = [&](std::size_t at) {
                    std::size_t low = at > lengthB ? at - lengthB : 0;
                    std::size_t high = std::min(at, lengthA);
                    while (low < high)
                    {
                        const std::size_t middle = (low + high) / 2;
                        if (less(b[at - middle - 1], a[middle]))
                            high = middle;
                        else
                            low = middle + 1;
                    }
                    return low;
                };
                const std::size_t from = (lengthA + lengthB) * part / parts;
                const std::size_t to = (lengthA + lengthB) * (part + 1) / parts;
                const std::size_t fromA = split(from);
                const std::size_t toA = split(to);
                std::merge(a + fromA, a + toA, b + (from - fromA), b + (to - toA),
                           merged.begin() + static_cast<std::ptrdiff_t>(bounds[2 * pair] + from), less);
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
