// CGRZReportRowAccessible: one row of the report as a screen reader reaches it, a child
// of the control's object. Role row, or outline item for a group row and a row with
// children (whose value is its tree level, 0 at the top); its name is what a sighted user
// reads left to right (the caption of a group row); its location comes from the body
// layout. Its children are the cells, child n being the n-th visible column from the left:
// role cell, named by the caption, described by the column's caption.
//
// The object holds a reference to its row; it answers CO_E_OBJNOTCONNECTED once the row
// has left the control's lists, or the control is gone.
#pragma once

#include "framework/core/RefPtr.h"
#include "report/control/ReportAccessible.h"

class CGRZReportColumn;
class CGRZReportRecordItem;

class CGRZReportRowAccessible : public CGRZReportChildAccessible
{
public:
    CGRZReportRowAccessible(CGRZReportAccessible* root, CGRZReportRow* row);

    CGRZReportRow* GetRow() const { return m_row.Get(); }

    // CGRZAccessible
    // Lets go of the row: the control is going.
    void Disconnect() override;
    BOOL IsAlive() const override;
    long GetChildCount() override;
    CString GetName(long child) override;
    CString GetValue(long child) override;
    CString GetDescription(long child) override;
    long GetRole(long child) override;
    long GetState(long child) override;
    BOOL GetLocation(long child, CRect& rect) override;
    long HitTest(CPoint point) override;
    long GetFocusedChild() override;
    CString GetDefaultAction(long child) override;
    HRESULT DoDefaultAction(long child) override;
    HRESULT Select(long flags, long child) override;

private:
    ~CGRZReportRowAccessible() override = default;
    // The column of cell `child` (1 on), or null.
    CGRZReportColumn* ColumnOfCell(long child) const;
    CGRZReportRecordItem* ItemOfCell(long child) const;
    // The row (or its cell) in client coordinates, within the area that shows it; empty
    // when it is not laid out.
    CRect ClientRect(long child) const;

    CRefPtr<CGRZReportRow> m_row;
};
