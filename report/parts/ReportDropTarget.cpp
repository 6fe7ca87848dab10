/*
 * Passes OLE drop events on to the report control whose window they reach. The enter, over and
 * leave events become phases of HandleDragOver, and a drop goes to HandleDrop. For a window that
 * is not a report control the answer is DROPEFFECT_NONE or FALSE.
 */
#include "report/parts/ReportDropTarget.h"

CGRZReportControl* CGRZReportControl::CReportDropTarget::ControlOf(CWnd* wnd)
{
    // The permanent lookup finds only windows that already have a lasting object and makes no
    // temporary wrapper.
    return wnd ? DynamicDowncast<CGRZReportControl>(CWnd::FromHandlePermanent(wnd->GetSafeHwnd())) : nullptr;
}

DROPEFFECT CGRZReportControl::CReportDropTarget::OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState,
                                                              CPoint point)
{
    CGRZReportControl* control = ControlOf(wnd);
    return control ? control->HandleDragOver(data, keyState, point, GRZ_NOTIFY_DRAGDROP::phaseEntering)
                   : DROPEFFECT_NONE;
}

DROPEFFECT CGRZReportControl::CReportDropTarget::OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState,
                                                             CPoint point)
{
    CGRZReportControl* control = ControlOf(wnd);
    return control ? control->HandleDragOver(data, keyState, point, GRZ_NOTIFY_DRAGDROP::phaseOver)
                   : DROPEFFECT_NONE;
}

void CGRZReportControl::CReportDropTarget::OnDragLeave(CWnd* wnd)
{
    // Leaving brings neither data nor a position, hence the null and the point (-1, -1).
    if (CGRZReportControl* control = ControlOf(wnd))
        control->HandleDragOver(nullptr, 0, CPoint(-1, -1), GRZ_NOTIFY_DRAGDROP::phaseLeaving);
}

BOOL CGRZReportControl::CReportDropTarget::OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT dropEffect,
                                                  CPoint point)
{
    CGRZReportControl* control = ControlOf(wnd);
    return control ? control->HandleDrop(data, dropEffect, point) : FALSE;
}
