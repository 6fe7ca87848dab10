/*
 * Answers accessibility queries for the header row by reading the control's current columns on
 * every call, with no state kept here. Child numbers follow the order of the column collection,
 * while rectangles are looked up by visual position, so a location query translates one into the
 * other. Both geometry queries refresh the layout first, and the default action runs only when one
 * is announced for that child.
 */
#include "report/parts/ReportHeaderAccessible.h"

#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/parts/ReportHeader.h"

CGRZReportHeaderAccessible::CGRZReportHeaderAccessible(CGRZReportAccessible* root) : CGRZReportChildAccessible(root)
{
}

CGRZReportHeader* CGRZReportHeaderAccessible::GetHeader() const
{
    return GetControl()->GetReportHeader();
}

// Child numbers start at 1. With three columns, child 3 gives index 2, while 4 and CHILDID_SELF,
// which is 0, give null.
CGRZReportColumn* CGRZReportHeaderAccessible::ColumnOfChild(long child) const
{
    return child >= 1 && child <= GetHeader()->GetColumns()->GetCount()
               ? GetHeader()->GetColumns()->GetAt(static_cast<int>(child - 1))
               : nullptr;
}

long CGRZReportHeaderAccessible::GetChildCount()
{
    return GetHeader()->GetColumns()->GetCount();
}

CString CGRZReportHeaderAccessible::GetName(long child)
{
    if (child == CHILDID_SELF)
        return "Report Header";
    return ColumnOfChild(child)->GetCaption();
}

long CGRZReportHeaderAccessible::GetRole(long)
{
    return ROLE_SYSTEM_COLUMNHEADER;
}

long CGRZReportHeaderAccessible::GetState(long child)
{
    if (child == CHILDID_SELF)
        return GetControl()->GetShowHeaderRow() ? 0 : STATE_SYSTEM_INVISIBLE;
    return ColumnOfChild(child)->IsVisible() ? 0 : STATE_SYSTEM_INVISIBLE;
}

BOOL CGRZReportHeaderAccessible::GetLocation(long child, CRect& rect)
{
    GetRoot()->RefreshLayout();
    CGRZReportHeader* header = GetHeader();
    if (child == CHILDID_SELF)
    {
        rect = GetRoot()->ToScreen(GetControl()->GetAreaRect(GRZ_AREA_HEADERROW));
        return TRUE;
    }
    // A negative position means the column has no place in the row, and `rect` is then left
    // untouched.
    int position = header->GetVisualIndex(ColumnOfChild(child));
    if (position < 0)
        return FALSE;
    rect = GetRoot()->ToScreen(header->GetColumnRect(position));
    return TRUE;
}

long CGRZReportHeaderAccessible::HitTest(CPoint point)
{
    GetRoot()->RefreshLayout();
    ::MapWindowPoints(nullptr, GetControl()->GetSafeHwnd(), &point, 1);
    if (!GetControl()->GetShowHeaderRow() || !GetControl()->GetAreaRect(GRZ_AREA_HEADERROW).PtInRect(point))
        return noChild;
    int index = GetHeader()->ColumnIndexAtPoint(point);
    // Index 0 becomes child 1; header space outside the columns counts as the header itself.
    return index >= 0 ? index + 1 : CHILDID_SELF;
}

CString CGRZReportHeaderAccessible::GetDefaultAction(long child)
{
    CGRZReportColumn* column = ColumnOfChild(child);
    if (!column || !column->IsVisible() || !column->IsSortable() || !GetHeader()->GetAllowColumnSort())
        return CString();
    return "Sort";
}

HRESULT CGRZReportHeaderAccessible::DoDefaultAction(long child)
{
    if (GetDefaultAction(child).IsEmpty())
        return DISP_E_MEMBERNOTFOUND;
    // The reference keeps the column alive until the sort returns, even if the collection lets go
    // of it meanwhile.
    CRefPtr<CGRZReportColumn> column(ColumnOfChild(child));
    GetHeader()->SortByClick(column.Get(), FALSE, FALSE);
    return S_OK;
}
