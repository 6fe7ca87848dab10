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
    m_byPosition.assign(records ? static_cast<size_t>(records->GetCount()) : 0, nullptr);
    std::vector<CGRZReportRow*> kept;
    kept.swap(m_kept);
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
    row->ResetForRecord();
    return row;
}

void CGRZReportRowRecycler::End()
{
    for (CGRZReportRow* row : m_byPosition)
        if (row)
            m_kept.push_back(row);
    m_byPosition.clear();
    m_byPosition.shrink_to_fit();
    m_records = nullptr;
}

void CGRZReportRowRecycler::Clear()
{
    End();
    std::vector<CGRZReportRow*> kept;
    kept.swap(m_kept);
    for (CGRZReportRow* row : kept)
        row->InternalRelease();
}
