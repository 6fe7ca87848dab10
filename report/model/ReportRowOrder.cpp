/*
 * Orders report rows by the group columns first, then by the sort columns, and at the end by the
 * index of their records. Sort relies on Compare, while CompareForInsert judges a single pair
 * under a different rule for the deeper group columns; both leave the walk over the columns to
 * CompareItems. The two column orders come from the control, and either may be null. A group row
 * has no record to compare, so its first row speaks for it.
 */
#include "report/model/ReportRowOrder.h"

#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRow.h"
#include "report/model/ReportRows.h"

#include <algorithm>
#include <climits>

namespace
{
// -r without overflowing at INT_MIN: item comparisons may return any int.
int Negate(int r)
{
    return r == INT_MIN ? INT_MAX : -r;
}

// A group row stands for its first row (through nested group rows); null when it has none.
CGRZReportRow* FirstBodyRow(CGRZReportRow* row)
{
    // A row with a record ends the descent even when it has child rows of its own.
    while (row && !row->GetRecord() && row->HasChildren())
        row = row->GetChildren()->GetAt(0);
    return row && row->GetRecord() ? row : nullptr;
}
} // namespace

CGRZReportRowOrder::CGRZReportRowOrder(CGRZReportControl* control)
{
    if (!control)
        return;
    m_groupsOrder = control->GetColumns()->GetGroupsOrder();
    m_sortOrder = control->GetColumns()->GetSortOrder();
}

BOOL CGRZReportRowOrder::IsEmpty() const
{
    // Rows can still change places under an empty order: Compare then goes by record index alone.
    return (!m_groupsOrder || m_groupsOrder->GetCount() == 0) && (!m_sortOrder || m_sortOrder->GetCount() == 0);
}

int CGRZReportRowOrder::Compare(CGRZReportRow* a, CGRZReportRow* b) const
{
    CGRZReportRecord* recordA = a->GetRecord();
    CGRZReportRecord* recordB = b->GetRecord();
    if (!recordA && !recordB)
    {
        if (!a->HasChildren() || !b->HasChildren())
            return 0;
        // The recursion goes down through nested groups until it meets records, so a group's place
        // depends on which child stands first at that moment.
        return Compare(a->GetChildren()->GetAt(0), b->GetChildren()->GetAt(0));
    }
    if (recordA == recordB || !recordA || !recordB)
        return 0;
    if (int r = CompareItems(recordA, recordB, FALSE))
        return r;
    // Equal items fall back to the record index: records 3 and 7 compare as -1, so the sorted
    // result does not depend on where the rows stood before.
    return recordA->GetIndex() > recordB->GetIndex() ? 1 : -1;
}

int CGRZReportRowOrder::CompareForInsert(CGRZReportRow* a, CGRZReportRow* b) const
{
    a = FirstBodyRow(a);
    b = FirstBodyRow(b);
    if (!a || !b)
        return 0;
    CGRZReportRecord* recordA = a->GetRecord();
    CGRZReportRecord* recordB = b->GetRecord();
    if (int r = CompareItems(recordA, recordB, TRUE))
        return r;
    if (recordA->GetIndex() == recordB->GetIndex())
        return 0;
    return recordA->GetIndex() > recordB->GetIndex() ? 1 : -1;
}

int CGRZReportRowOrder::CompareItems(CGRZReportRecord* a, CGRZReportRecord* b, BOOL insertion) const
{
    for (int n = 0; m_groupsOrder && n < m_groupsOrder->GetCount(); ++n)
    {
        CGRZReportColumn* column = m_groupsOrder->GetAt(n);
        if (!column->IsOrderingGroups())
            continue;
        CGRZReportRecordItem* itemA = a->GetItem(column);
        CGRZReportRecordItem* itemB = b->GetItem(column);
        if (!itemA || !itemB)
            continue;
        if (int r = itemA->CompareForGrouping(column, itemB))
        {
            // For an insertion, a difference in any group column after position 0 gives -1,
            // whichever item is greater and whatever the column's direction. Swapping the
            // arguments therefore does not flip the sign, which makes this mode unfit for a sort.
            if (insertion && n > 0)
                return -1;
            return column->IsSortedIncreasing() ? r : Negate(r);
        }
    }
    for (int n = 0; m_sortOrder && n < m_sortOrder->GetCount(); ++n)
    {
        CGRZReportColumn* column = m_sortOrder->GetAt(n);
        CGRZReportRecordItem* itemA = a->GetItem(column);
        CGRZReportRecordItem* itemB = b->GetItem(column);
        if (!itemA || !itemB)
            continue;
        if (int r = itemA->Compare(column, itemB))
            return column->IsSortedIncreasing() ? r : Negate(r);
    }
    return 0;
}

void CGRZReportRowOrder::Sort(std::vector<CGRZReportRow*>& rows) const
{
    // Empty entries have no place in the order: they go last.
    auto end = std::stable_partition(rows.begin(), rows.end(), [](CGRZReportRow* row) { return row != nullptr; });
    // Compare dereferences both rows, so the range must stop before the null entries.
    std::stable_sort(rows.begin(), end,
                     [this](CGRZReportRow* a, CGRZReportRow* b) { return Compare(a, b) < 0; });
}
