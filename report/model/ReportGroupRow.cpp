#include "report/model/ReportGroupRow.h"

#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"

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

// The plain look: expand button and caption; a group row does not scroll horizontally
// while columns are frozen.
void CGRZReportGroupRow::Draw(CDC* dc, const RECT& rect, int offset)
{
    m_rect = rect;
    if (m_control->GetFreezeColumnsCount() == 0)
        OffsetRect(&m_rect, -offset, 0);
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    COLORREF textColor = paintManager->GetGroupTextColor();
    if (IsSelected())
    {
        dc->FillSolidRect(&rect, paintManager->GetSelectedRowBackColor());
        textColor = paintManager->GetSelectedRowTextColor();
    }
    dc->FillSolidRect(rect.left, rect.bottom - 2, rect.right - rect.left, 2, paintManager->GetGroupTextColor());

    int glyph = paintManager->GetGlyphSize();
    int indent = m_treeDepth * paintManager->GetTreeLevelIndent();
    CRect button(rect.left + indent + 2, (rect.top + rect.bottom - glyph) / 2, rect.left + indent + 2 + glyph,
                 (rect.top + rect.bottom + glyph) / 2);
    paintManager->PaintGlyph(dc, button, IsExpanded() ? 0 : 1, textColor);
    SetExpandButtonRect(button);

    CRect text(button.right + 5, rect.top, rect.right, rect.bottom);
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(textColor);
    HFONT previousFont = dc->SelectObject(paintManager->GetTextFont());
    dc->DrawText(m_caption, text, DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
    dc->SelectObject(previousFont);

    if (IsFocused() && m_control->GetShowFocusRect() && ::GetFocus() == m_control->GetSafeHwnd())
        dc->DrawFocusRect(&rect);
}

void CGRZReportGroupRow::OnClick(POINT point)
{
    if (PtInRect(&m_expandButtonRect, point))
        SetExpanded(!IsExpanded());
}

BOOL CGRZReportGroupRow::OnDblClick(POINT point)
{
    if (!PtInRect(&m_expandButtonRect, point))
        SetExpanded(!IsExpanded());
    return CGRZReportRow::OnDblClick(point);
}
