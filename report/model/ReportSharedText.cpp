#include "report/model/ReportSharedText.h"

#include <windows.h>

#include <atomic>
#include <memory>
#include <string_view>
#include <unordered_map>

struct CGRZReportSharedText::Entry
{
    explicit Entry(const char* text) : text(text) {}

    CString text;
    // Goes up without the lock only from a holder's copy (so from 1 or more); reaches 0
    // only under the lock, so that no lookup finds an entry on its way out.
    std::atomic<long> holders{0};
};

namespace
{
// Keys view the text of their entry, which lives as long as the key.
using SharedTextTable = std::unordered_map<std::string_view, void*>;

SRWLOCK g_tableLock = SRWLOCK_INIT;

SharedTextTable& Table()
{
    static SharedTextTable* table = new SharedTextTable; // never destroyed: holders may go during exit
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
} // namespace

CGRZReportSharedText::CGRZReportSharedText(const char* text) : m_entry(Acquire(text))
{
}

CGRZReportSharedText::CGRZReportSharedText(const CGRZReportSharedText& other) : m_entry(other.m_entry)
{
    if (m_entry)
        m_entry->holders.fetch_add(1, std::memory_order_relaxed);
}

CGRZReportSharedText& CGRZReportSharedText::operator=(const CGRZReportSharedText& other)
{
    if (other.m_entry != m_entry)
    {
        if (other.m_entry)
            other.m_entry->holders.fetch_add(1, std::memory_order_relaxed);
        Release(m_entry);
        m_entry = other.m_entry;
    }
    return *this;
}

CGRZReportSharedText::~CGRZReportSharedText()
{
    Release(m_entry);
}

const CString& CGRZReportSharedText::Get() const
{
    static const CString empty;
    return m_entry ? m_entry->text : empty;
}

CGRZReportSharedText& CGRZReportSharedText::operator=(const char* text)
{
    Entry* entry = Acquire(text);
    Release(m_entry);
    m_entry = entry;
    return *this;
}

int CGRZReportSharedText::GetTableSize()
{
    CTableLock lock;
    return static_cast<int>(Table().size());
}

CGRZReportSharedText::Entry* CGRZReportSharedText::Acquire(const char* text)
{
    if (!text || !*text)
        return nullptr;
    CTableLock lock;
    SharedTextTable& table = Table();
    auto found = table.find(std::string_view(text));
    Entry* entry;
    if (found != table.end())
    {
        entry = static_cast<Entry*>(found->second);
    }
    else
    {
        auto made = std::make_unique<Entry>(text);
        table.emplace(std::string_view(made->text.Str()), made.get());
        entry = made.release();
    }
    entry->holders.fetch_add(1, std::memory_order_relaxed);
    return entry;
}

void CGRZReportSharedText::Release(Entry* entry)
{
    if (!entry)
        return;
    // Not the last holder: no lock needed.
    for (long holders = entry->holders.load(std::memory_order_relaxed); holders > 1;)
        if (entry->holders.compare_exchange_weak(holders, holders - 1, std::memory_order_acq_rel))
            return;
    CTableLock lock;
    if (entry->holders.fetch_sub(1, std::memory_order_acq_rel) > 1)
        return;
    Table().erase(std::string_view(entry->text.Str()));
    delete entry;
}
