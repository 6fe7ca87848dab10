#include "report/model/ReportColumnOrder.h"

#include "report/model/ReportColumn.h"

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

void CGRZReportColumnOrder::ExchangeState(CGRZPropExchange*)
{
}
