#include "report/control/ReportRowRecycler.h"

#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecords.h"

#include <typeinfo>

CGRZReportRowRecycler::~CGRZReportRowRecycler()
{
    Clear();
}

bool CGRZReportRowRecycler::IsReusable(const CGRZReportRow* row, const CGRZReportRecords* records)
{
    // A row held elsewhere (by the owner, a pending click, a screen reader) stays the row
    // that was: only the tree's own reference may be left.
    if (!row || row->GetRefCount() != 1 || typeid(*row) != typeid(CGRZReportRow_Batch) ||
        row->GetRowKind() != CGRZReportRow::kindBody)
        return false;
    CGRZReportRecord* record = row->GetRecord();
    return record && records && record->GetRecords() == records;
}

void CGRZReportRowRecycler::Begin(CGRZReportRecords* records)
{
    m_records = records;
    const size_t count = records ? static_cast<size_t>(records->GetCount()) : 0;
    // A filter that narrows leaves most rows kept: while no record moved, came or left
    // they need not be visited again.
    if (records && records == m_placedFor && records->GetChangeCount() == m_placedAtChange &&
        m_byPosition.size() == count)
        return;
    std::vector<CGRZReportRow*> kept;
    kept.reserve(m_keptCount);
    for (CGRZReportRow* row : m_byPosition)
        if (row)
            kept.push_back(row);
    m_byPosition.assign(count, nullptr);
    m_keptCount = 0;
    for (size_t n = 0; n < kept.size(); ++n)
    {
        CGRZReportRows::PrefetchAhead(kept, n);
        Keep(kept[n]);
    }
}

void CGRZReportRowRecycler::Keep(CGRZReportRow* row)
{
    // Records may have moved, left or come since the row was made: a row goes to its
    // record's position now, and one whose record left is released.
    CGRZReportRecord* record = row->GetRecord();
    const size_t position = record && record->GetRecords() == m_records ? static_cast<size_t>(record->GetIndex())
                                                                        : m_byPosition.size();
    if (position < m_byPosition.size() && !m_byPosition[position])
    {
        m_byPosition[position] = row;
        ++m_keptCount;
        return;
    }
    row->InternalRelease();
}

CGRZReportRow* CGRZReportRowRecycler::Take(CGRZReportRecord* record)
{
    const size_t position = static_cast<size_t>(record->GetIndex());
    if (record->GetRecords() != m_records || position >= m_byPosition.size())
        return nullptr;
    CGRZReportRow* row = m_byPosition[position];
    if (!row || row->GetRecord() != record)
        return nullptr;
    m_byPosition[position] = nullptr;
    --m_keptCount;
    row->ResetForRecord();
    return row;
}

void CGRZReportRowRecycler::End()
{
    m_placedFor = m_records;
    m_placedAtChange = m_records ? m_records->GetChangeCount() : 0;
    m_records = nullptr;
    // With every row shown, the table would only hold empty places.
    if (m_keptCount == 0)
    {
        m_byPosition.clear();
        m_byPosition.shrink_to_fit();
        m_placedFor = nullptr;
    }
}

void CGRZReportRowRecycler::Clear()
{
    m_records = nullptr;
    std::vector<CGRZReportRow*> kept;
    kept.swap(m_byPosition);
    m_keptCount = 0;
    m_placedFor = nullptr;
    for (CGRZReportRow* row : kept)
        if (row)
            row->InternalRelease();
}
