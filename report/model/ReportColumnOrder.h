// CGRZReportColumnOrder: an ordered list of columns of one collection, most significant
// first: the group order (outermost group first) or the sort order (primary key first).
// A column stands in it at most once. It holds no references of its own.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/Collections.h"

class CGRZPropExchange;
class CGRZReportColumn;
class CGRZReportColumns;

class CGRZReportColumnOrder : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportColumnOrder)

public:
    explicit CGRZReportColumnOrder(CGRZReportColumns* columns);

    // Attributes
    int GetCount() const { return static_cast<int>(m_order.GetSize()); }
    // Null outside 0..count-1.
    CGRZReportColumn* GetAt(int index) const;
    int IndexOf(const CGRZReportColumn* column) const;
    CGRZReportColumns* GetColumns() const { return m_columns; }

    // Operations
    // Appends and returns the new index; a column already in the order keeps its place
    // and its index is returned. -1 for null.
    int Add(CGRZReportColumn* column);
    // Sets the column's sort direction first.
    int Add(CGRZReportColumn* column, BOOL increasing);
    // Puts the column at `index` (clamped to the count), moving it when it is already in
    // the order; returns where it stands, or -1 for a negative index or null.
    int InsertAt(int index, CGRZReportColumn* column);
    void Remove(CGRZReportColumn* column);
    void RemoveAll() { m_order.RemoveAll(); }

    // Overridables
    // Loading resolves each entry by internal name, else by item index; entries that
    // name no column are dropped.
    virtual void ExchangeState(CGRZPropExchange* px);

private:
    // Implementation
    CGRZReportColumns* m_columns; // owner; not counted
    CArray<CGRZReportColumn*> m_order;

    friend class CGRZReportColumns; // clears m_columns when the owner goes
};
