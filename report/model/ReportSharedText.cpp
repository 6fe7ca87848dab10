#include "report/model/ReportSharedText.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <new>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace
{
struct Entry
{
    std::unique_ptr<const CString> text; // null while the number is free
    // Goes up without the lock only from a hold (so from 1 or more); reaches 0 only under
    // the lock, so that no lookup finds an entry on its way out.
    std::atomic<long> holds{0};
};

// Entries live in blocks that never move, so that Get reads them without the lock.
constexpr unsigned blockBits = 10;
constexpr unsigned blockSize = 1u << blockBits;
constexpr unsigned blockCount = (1u << CGRZReportSharedText::idBits) / blockSize;

struct Table
{
    std::atomic<Entry*> blocks[blockCount] = {}; // each of blockSize entries, made on first need
    std::unordered_map<std::string_view, unsigned> ids; // keys view the text of their entry
    std::vector<unsigned> freeIds;
    unsigned nextId = 1; // 0 is the empty text
};

SRWLOCK g_tableLock = SRWLOCK_INIT;

Table& TheTable()
{
    static Table* table = new Table; // never destroyed: holders may go during exit
    return *table;
}

class CTableLock
{
public:
    CTableLock() { ::AcquireSRWLockExclusive(&g_tableLock); }
    ~CTableLock() { ::ReleaseSRWLockExclusive(&g_tableLock); }
    CTableLock(const CTableLock&) = delete;
    CTableLock& operator=(const CTableLock&) = delete;
};

Entry& EntryOf(unsigned id)
{
    return TheTable().blocks[id >> blockBits].load(std::memory_order_acquire)[id & (blockSize - 1)];
}
} // namespace

const CString& CGRZReportSharedText::Get(unsigned id)
{
    static const CString empty;
    return id ? *EntryOf(id).text : empty;
}

int CGRZReportSharedText::GetTableSize()
{
    CTableLock lock;
    return static_cast<int>(TheTable().ids.size());
}

unsigned CGRZReportSharedText::Acquire(const char* text)
{
    if (!text || !*text)
        return 0;
    CTableLock lock;
    Table& table = TheTable();
    auto found = table.ids.find(std::string_view(text));
    if (found != table.ids.end())
    {
        EntryOf(found->second).holds.fetch_add(1, std::memory_order_relaxed);
        return found->second;
    }
    auto made = std::make_unique<const CString>(text);
    const unsigned id = table.freeIds.empty() ? table.nextId : table.freeIds.back();
    if (id >= (1u << idBits))
        throw std::bad_alloc();
    std::atomic<Entry*>& block = table.blocks[id >> blockBits];
    if (!block.load(std::memory_order_relaxed))
        block.store(new Entry[blockSize], std::memory_order_release);
    table.ids.emplace(std::string_view(made->Str()), id);
    Entry& entry = EntryOf(id);
    entry.text = std::move(made);
    entry.holds.store(1, std::memory_order_relaxed);
    if (id == table.nextId)
        ++table.nextId;
    else
        table.freeIds.pop_back();
    return id;
}

void CGRZReportSharedText::AddHold(unsigned id)
{
    if (id)
        EntryOf(id).holds.fetch_add(1, std::memory_order_relaxed);
}

void CGRZReportSharedText::Release(unsigned id)
{
    if (!id)
        return;
    Entry& entry = EntryOf(id);
    // Not the last hold: no lock needed.
    for (long holds = entry.holds.load(std::memory_order_relaxed); holds > 1;)
        if (entry.holds.compare_exchange_weak(holds, holds - 1, std::memory_order_acq_rel))
            return;
    CTableLock lock;
    if (entry.holds.fetch_sub(1, std::memory_order_acq_rel) > 1)
        return;
    Table& table = TheTable();
    table.ids.erase(std::string_view(entry.text->Str()));
    entry.text.reset();
    table.freeIds.push_back(id);
}
