// CGRZReportColumns: all columns of one control, visible or not, in display order,
// with the two column orders: the group order and the sort order.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/Collections.h"

class CGRZPropExchange;
class CGRZReportColumn;
class CGRZReportColumnOrder;
class CGRZReportControl;
class CGRZReportModelSite;

class CGRZReportColumns : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportColumns)

public:
    // control: the control whose columns these are; null for a plain list of columns.
    explicit CGRZReportColumns(CGRZReportModelSite* control = nullptr);
    ~CGRZReportColumns() override;

    // Attributes
    int GetCount() const { return static_cast<int>(m_columns.GetSize()); }
    // Null outside 0..count-1.
    CGRZReportColumn* GetAt(int index) const;
    // Searches from the end; -1 when absent.
    int IndexOf(const CGRZReportColumn* column) const;
    // The first column in display order with this item index, or null.
    CGRZReportColumn* FindColumn(int itemIndex) const;
    // The first column whose internal name equals the text (case-sensitive), or null.
    CGRZReportColumn* FindColumn(const char* internalName) const;

    int GetVisibleCount() const;
    // The n-th visible column in display order, or null.
    CGRZReportColumn* GetVisibleAt(int n) const;
    CGRZReportColumn* GetFirstVisibleColumn() const;
    // Appends the visible columns to `list`, adding a reference to each.
    void GetVisibleColumns(CGRZReportColumns* list) const;

    CGRZReportColumnOrder* GetGroupsOrder() const { return m_groupsOrder; }
    CGRZReportColumnOrder* GetSortOrder() const { return m_sortOrder; }
    // The column that shows tree indentation and expand buttons, or null.
    CGRZReportColumn* GetTreeColumn() const { return m_treeColumn; }

    CGRZReportModelSite* GetControl() const { return m_control; }

    // Operations
    // Appends, taking over the caller's reference. Returns the column.
    CGRZReportColumn* Add(CGRZReportColumn* column);
    // Releases every column and empties both orders.
    void RemoveAll();
    // Moves the column at oldPosition so that it stands at newPosition; returns the
    // position it took, or -1 for a negative position.
    int MoveColumn(int newPosition, int oldPosition);
    // The column becomes the only sort column, in the given direction.
    void SetSortColumn(CGRZReportColumn* column, BOOL increasing);

    // Overridables
    // Each column in its numbered section, then the two orders. Loading finds each
    // stored column by internal name, else by item index (none there: an archive error),
    // and puts the columns found first, in their stored order.
    virtual void ExchangeState(CGRZPropExchange* px);

private:
    // Implementation
    void ReleaseColumns();

    CArray<CGRZReportColumn*> m_columns;     // display order, one reference each
    CGRZReportColumnOrder* m_groupsOrder;    // owned
    CGRZReportColumnOrder* m_sortOrder;      // owned
    CGRZReportModelSite* m_control;          // not counted
    CGRZReportColumn* m_treeColumn = nullptr; // not counted

    friend class CGRZReportColumn; // sets m_treeColumn
};
