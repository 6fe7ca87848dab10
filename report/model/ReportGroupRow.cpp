/*
 * Toggles a group row's expansion on mouse input and gives the answers that set it apart from a
 * record row.
 */
#include "report/model/ReportGroupRow.h"

IMPLEMENT_DYNAMIC(CGRZReportGroupRow, CGRZReportRow)
IMPLEMENT_DYNAMIC(CGRZReportGroupRow_Batch, CGRZReportGroupRow)

BOOL CGRZReportGroupRow::IsGroupRow() const
{
    return TRUE;
}

CString CGRZReportGroupRow::GetCaption() const
{
    return m_caption;
}

BOOL CGRZReportGroupRow::HasPreview() const
{
    return FALSE;
}

void CGRZReportGroupRow::OnClick(POINT point)
{
    if (PtInRect(&m_expandButtonRect, point))
        SetExpanded(!IsExpanded());
}

BOOL CGRZReportGroupRow::OnDblClick(POINT point)
{
    // The opposite test to OnClick: a double click on the button does not toggle here.
    if (!PtInRect(&m_expandButtonRect, point))
        SetExpanded(!IsExpanded());
    return CGRZReportRow::OnDblClick(point);
}
