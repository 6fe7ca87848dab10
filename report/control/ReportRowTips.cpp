// The rows' part of the tips: the standard tooltip's hit test of a row and a group row,
// and the cell tip over a cut-off caption.
//
// control WM_MOUSEMOVE -> row ShowCellTip -> item GetTooltip, AskCellTooltip, metrics,
// GetCaptionRect -> CGRZReportTip; tooltip context -> control OnToolHitTest -> row GetTooltip
#include "framework/core/RefPtr.h"
#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportGroupRow.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportRecordItem.h"
#include "report/parts/ReportTip.h"
#include "report/parts/ToolTipContext.h"

namespace
{
// The top-level window of `hwnd` is the active one (or its last active pop-up is).
BOOL IsTopLevelActive(HWND hwnd)
{
    return ::GetLastActivePopup(::GetAncestor(hwnd, GA_ROOTOWNER)) == ::GetForegroundWindow();
}
} // namespace

INT_PTR CGRZReportRow::GetTooltip(POINT point, TOOLINFOA* info)
{
    if (!m_control)
        return -1;
    RECT cell = {};
    CGRZReportRecordItem* item = HitTest(point, &cell, nullptr);
    if (!item)
        return -1;
    CString text = item->GetTooltip();
    m_control->AskCellTooltip(this, item, text);
    if (text.IsEmpty() || text == " ")
        return -1;
    CGRZToolTipContext::FillToolInfo(info, m_control->GetSafeHwnd(), cell, item, text);
    return reinterpret_cast<INT_PTR>(item);
}

void CGRZReportRow::ShowCellTip(POINT point, CGRZReportTip* tip)
{
    if (!m_control || !tip)
        return;
    RECT cell = {};
    CGRZReportColumn* column = nullptr;
    CGRZReportRecordItem* item = HitTest(point, &cell, &column);
    if (!item || (!item->IsPreviewItem() && !column))
    {
        tip->SetShownCell(nullptr, -1);
        return;
    }
    // An edit shows no tip over any cell, even one with only buttons and no edit box.
    if (!IsTopLevelActive(m_control->GetSafeHwnd()) || m_control->GetActiveEditItem())
        return;
    if (tip->GetShownItem() == item && tip->GetShownRowIndex() == GetIndex())
        return;
    tip->SetShownCell(item, GetIndex());

    // A cell with a tooltip text has the standard tooltip; one space suppresses both.
    CString tooltip = item->GetTooltip();
    m_control->AskCellTooltip(this, item, tooltip);
    if (!tooltip.IsEmpty())
        return;
    // Wrapped cells show their whole text.
    if (column && (column->GetAlignment() & DT_WORDBREAK))
        return;

    CClientDC dc(m_control);
    auto metrics = CRefPtr<GRZ_REPORTRECORDITEM_METRICS>::Adopt(new GRZ_REPORTRECORDITEM_METRICS);
    AdjustCellMetrics(&dc, column, item, metrics.Get());
    CString text = metrics->caption;
    text.TrimRight();
    if (text.IsEmpty())
        return;

    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.row = this;
    drawArgs.column = column;
    drawArgs.item = item;
    drawArgs.itemRect = cell;
    drawArgs.textFormat = metrics->textFormat;
    CRect caption;
    item->GetCaptionRect(&drawArgs, caption);
    m_control->ClientToScreen(caption);
    if (!tip->Create(m_control))
        return;

    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    CFont* font = metrics->font ? metrics->font : paintManager->GetTextFont();
    CDCSelection fontSelection(dc, font);
    BOOL needed;
    if (item->IsPreviewItem())
    {
        CRect wrapped(0, 0, caption.Width(), 0);
        int height = dc.DrawText(text, wrapped, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
        int lineHeight = dc.GetTextExtent(" ", 1).cy;
        needed = lineHeight > 0 && height / lineHeight > paintManager->GetPreviewLineLimit();
        caption.bottom = caption.top + height;
        caption.right += 1;
    }
    else
    {
        needed = dc.GetTextExtent(text).cx > caption.Width() - paintManager->Scale(4);
    }
    if (!needed)
        return;

    caption.left -= 1;
    caption.top -= 1;
    tip->CopyFont(font);
    tip->SetText(text);
    tip->PlaceOver(caption);
    tip->ShowTip(TRUE, item->IsPreviewItem());
    TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_control->GetSafeHwnd(), 0};
    ::TrackMouseEvent(&track);
}

CString CGRZReportGroupRow::GetTooltipCaption() const
{
    return GetCaption();
}

INT_PTR CGRZReportGroupRow::GetTooltip(POINT, TOOLINFOA* info)
{
    CString text = GetTooltipCaption();
    if (text.IsEmpty() || !m_control)
        return -1;
    CGRZToolTipContext::FillToolInfo(info, m_control->GetSafeHwnd(), GetRect(), this, text);
    return reinterpret_cast<INT_PTR>(this);
}
