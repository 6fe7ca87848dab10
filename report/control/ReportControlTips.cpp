// The control's side of tips and item-control presses: every message passes the cell
// tip and the tooltip context first; the tool hit test asks child windows, the header,
// then the row; presses on item controls get a capture window.
#include "framework/core/RefPtr.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/parts/ReportHeader.h"
#include "report/parts/ReportRecordItemControlHookWnd.h"
#include "report/parts/ToolTipContext.h"

LRESULT CGRZReportControl::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    HideTipIfNeeded(message);
    if (m_tooltipsEnabled)
        m_toolTipContext->RelayControlMessage(this, message, wParam, lParam);
    return CWnd::WindowProc(message, wParam, lParam);
}

void CGRZReportControl::HideTipIfNeeded(UINT message)
{
    m_tip.HideIfNeeded(message);
}

INT_PTR CGRZReportControl::OnToolHitTest(CPoint point, TOOLINFOA* info)
{
    INT_PTR tool = CWnd::OnToolHitTest(point, info);
    if (tool == -1)
        tool = m_header->HeaderToolHitTest(point, info);
    if (tool != -1)
        return tool;
    CGRZReportRow* row = RowAtPoint(point);
    return row ? row->GetTooltip(point, info) : -1;
}

GRZ_NOTIFY_TOOLTIP* CGRZReportControl::AskCellTooltip(CGRZReportRow* row, CGRZReportRecordItem* item, CString& text)
{
    m_tooltipNotify = GRZ_NOTIFY_TOOLTIP{};
    m_tooltipNotify.row = row;
    m_tooltipNotify.item = item;
    m_tooltipNotify.hyperlink = 0;
    m_tooltipNotify.text = &text;
    NotifyOwner(GRZN_CELLTOOLTIP, &m_tooltipNotify.hdr);
    return &m_tooltipNotify;
}

CGRZReportRecordItemControlHookWnd* CGRZReportControl::BeginItemControlCapture(
    CGRZReportRecordItem* item, const GRZ_REPORTRECORDITEM_CLICKARGS& clickArgs, const RECT& rect)
{
    if (!GetSafeHwnd())
        return nullptr;
    auto* window = new CGRZReportRecordItemControlHookWnd(item, clickArgs);
    if (!window->Create(this, rect))
    {
        delete window;
        return nullptr;
    }
    return window;
}

void CGRZReportControl::EndItemControlCapture(CGRZReportRecordItemControlHookWnd* window)
{
    if (!window)
        return;
    if (::GetCapture() == window->GetSafeHwnd())
        ::ReleaseCapture();
    // Deletes the object with the window.
    window->DestroyWindow();
}
