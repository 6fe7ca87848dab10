// CGRZReportRowOrder: the default order of the rows of one control, read from its
// columns' group order and sort order. Two rows compare by the items of each ordering
// column in turn (CompareForGrouping for a group-order column that orders groups,
// Compare for a sort-order column, negated for a decreasing column); rows that tie keep
// record order. Group rows compare through their first rows.
//
// The order reads the orders when it compares, so it is cheap to make and stays right
// while the columns change; Sort takes the keys of every row once.
#pragma once

#include <windows.h>

#include <vector>

class CGRZReportColumnOrder;
class CGRZReportControl;
class CGRZReportRecord;
class CGRZReportRow;

class CGRZReportRowOrder
{
public:
    explicit CGRZReportRowOrder(CGRZReportControl* control);

    // Attributes
    // Neither order has a column: rows keep record order.
    BOOL IsEmpty() const;

    // Operations
    // The default comparison: negative when a goes first. Equal only for the same record
    // or when a row without a record meets one with a record.
    int Compare(CGRZReportRow* a, CGRZReportRow* b) const;
    // The comparison that places a new row a among sorted rows: group rows compare
    // through their first rows; a differing group-order column after the first puts a
    // first whatever its direction; rows of records with equal indexes are equal.
    int CompareForInsert(CGRZReportRow* a, CGRZReportRow* b) const;
    // Sorts the rows of one collection into the default order.
    void Sort(std::vector<CGRZReportRow*>& rows) const;

    // Whether the row is of the library's own body row class (or the one its row factory
    // makes), whose record other threads may read without running code of a derived class.
    static bool IsBuiltInBodyRow(const CGRZReportRow* row);

private:
    // Implementation
    // The items' comparison over the ordering columns; 0 when every column ties.
    // `insertion` applies the insertion comparison's rule for the later group columns.
    int CompareItems(CGRZReportRecord* a, CGRZReportRecord* b, BOOL insertion) const;

    CGRZReportColumnOrder* m_groupsOrder = nullptr; // the control's; not owned
    CGRZReportColumnOrder* m_sortOrder = nullptr;   // the control's; not owned
};
