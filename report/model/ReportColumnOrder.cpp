/*
 * Keeps a ranked list of columns without duplicates, and saves and loads it. Both ways of putting
 * a column in look it up with IndexOf first: Add leaves a known column where it is, InsertAt moves
 * it. Loading goes through Add and so keeps the same rule; it needs the owning collection to turn
 * stored names and item indexes into columns.
 */
#include "report/model/ReportColumnOrder.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGRZReportColumnOrder, CCmdTarget)

CGRZReportColumnOrder::CGRZReportColumnOrder(CGRZReportColumns* columns) : m_columns(columns)
{
}

CGRZReportColumn* CGRZReportColumnOrder::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_order[index] : nullptr;
}

int CGRZReportColumnOrder::IndexOf(const CGRZReportColumn* column) const
{
    for (int index = 0; index < GetCount(); ++index)
        if (m_order[index] == column)
            return index;
    return -1;
}

int CGRZReportColumnOrder::Add(CGRZReportColumn* column)
{
    if (!column)
        return -1;
    int existing = IndexOf(column);
    return existing >= 0 ? existing : static_cast<int>(m_order.Add(column));
}

int CGRZReportColumnOrder::Add(CGRZReportColumn* column, BOOL increasing)
{
    // The direction is set even when the column is already in the order and keeps its place.
    if (column)
        column->SetSortIncreasing(increasing);
    return Add(column);
}

int CGRZReportColumnOrder::InsertAt(int index, CGRZReportColumn* column)
{
    if (index < 0 || !column)
        return -1;
    index = std::min(index, GetCount());
    int current = IndexOf(column);
    if (current >= 0)
    {
        if (current == index)
            return index;
        // The index counts places before the column is taken out, so a move to the right loses
        // one: in A, B, C, InsertAt(2, A) gives B, A, C and returns 1, while InsertAt(1, A)
        // changes nothing and returns 0.
        if (current < index && --index == current)
            return index;
        m_order.RemoveAt(current);
    }
    m_order.InsertAt(index, column);
    return index;
}

void CGRZReportColumnOrder::Remove(CGRZReportColumn* column)
{
    int index = IndexOf(column);
    if (index >= 0)
        m_order.RemoveAt(index);
}

void CGRZReportColumnOrder::ExchangeState(CGRZPropExchange* px)
{
    int count = GetCount();
    ExchangeLong(px, "Count", count);
    if (px->IsLoading())
    {
        // Checked before RemoveAll, so a negative count leaves the present order as it was.
        if (count < 0)
            throw CArchiveException(CArchiveException::genericException);
        RemoveAll();
    }
    // Entries are plain numbered properties. A loaded count is a claim: each entry read
    // consumes bytes, so a lie ends at the end of the stream.
    for (int index = 0; index < count; ++index)
    {
        CGRZReportColumn* column = px->IsLoading() ? nullptr : m_order[index];
        int itemIndex = column ? column->GetItemIndex() : 0;
        CString internalName = column ? column->GetInternalName() : CString();
        CString name;
        name.Format("Column%i", index);
        ExchangeLong(px, name, itemIndex);
        if (px->GetSchema() >= GRZ_REPORT_SCHEMA_COLUMN_NAMES)
        {
            name.Format("InternalName%i", index);
            ExchangeString(px, name, internalName);
        }
        // Without an owner the entry has still been read, which keeps the stream in step.
        if (!px->IsLoading() || !m_columns)
            continue;
        // By name when one is stored and a column has it, else by item index; an entry
        // that names no column is dropped.
        CGRZReportColumn* found = internalName.IsEmpty() ? nullptr : m_columns->FindColumn(internalName);
        if (!found)
            found = m_columns->FindColumn(itemIndex);
        // Add ignores null and a repeated column, so the loaded order can be shorter than the
        // stored count.
        Add(found);
    }
}
