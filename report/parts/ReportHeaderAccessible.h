// CGRZReportHeaderAccessible: the column header as a screen reader reaches it, the first
// child of the control's object. Named "Report Header", it has one child per column of
// the collection (child n is the column at index n - 1), named by the column's caption
// and invisible while the column is hidden; the header and its children have the role
// column header. Locations are in screen coordinates; a column's default action sorts
// by it as a click on its header does.
#pragma once

#include "report/control/ReportAccessible.h"

class CGRZReportColumn;
class CGRZReportHeader;

class CGRZReportHeaderAccessible : public CGRZReportChildAccessible
{
public:
    explicit CGRZReportHeaderAccessible(CGRZReportAccessible* root);

    // CGRZAccessible
    long GetChildCount() override;
    CString GetName(long child) override;
    long GetRole(long child) override;
    long GetState(long child) override;
    BOOL GetLocation(long child, CRect& rect) override;
    long HitTest(CPoint point) override;
    CString GetDefaultAction(long child) override;
    HRESULT DoDefaultAction(long child) override;

private:
    ~CGRZReportHeaderAccessible() override = default;
    CGRZReportHeader* GetHeader() const;
    CGRZReportColumn* ColumnOfChild(long child) const;
};
