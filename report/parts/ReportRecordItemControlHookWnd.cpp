#include "report/parts/ReportRecordItemControlHookWnd.h"

#include "report/control/ReportRow.h"
#include "report/model/ReportColumn.h"

namespace
{
const char hookClassName[] = "GRZReportItemControlHook";
} // namespace

BEGIN_MESSAGE_MAP(CGRZReportRecordItemControlHookWnd, CWnd)
    // void OnMouseMove(UINT flags, CPoint point)
    ON_WM_MOUSEMOVE()
    // void OnLButtonDown(UINT flags, CPoint point)
    ON_WM_LBUTTONDOWN()
    // void OnLButtonUp(UINT flags, CPoint point)
    ON_WM_LBUTTONUP()
    // void OnCaptureChanged(CWnd* wnd)
    ON_WM_CAPTURECHANGED()
    // void OnDestroy()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGRZReportRecordItemControlHookWnd::CGRZReportRecordItemControlHookWnd(CGRZReportRecordItem* item,
                                                                       const GRZ_REPORTRECORDITEM_CLICKARGS& clickArgs)
    : m_item(item), m_row(clickArgs.row), m_column(clickArgs.column), m_clickArgs(clickArgs)
{
    m_clickArgs.item = item;
}

CGRZReportRecordItemControlHookWnd::~CGRZReportRecordItemControlHookWnd() = default;

BOOL CGRZReportRecordItemControlHookWnd::Create(CWnd* control, const RECT& rect)
{
    RegisterWindowClass(hookClassName, 0);
    if (!CWnd::Create(hookClassName, "", WS_CHILD, rect, control, 0))
        return FALSE;
    SetCapture();
    return TRUE;
}

void CGRZReportRecordItemControlHookWnd::OnMouseMove(UINT flags, CPoint point)
{
    ClientToScreen(&point);
    m_item->OnMouseMove(flags, point, m_clickArgs.control);
}

void CGRZReportRecordItemControlHookWnd::OnLButtonDown(UINT, CPoint point)
{
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs = m_clickArgs;
    clickArgs.point = point;
    ClientToScreen(&clickArgs.point);
    ::ScreenToClient(GetParent()->GetSafeHwnd(), &clickArgs.point);
    m_item->OnControlMouseDown(&clickArgs);
}

void CGRZReportRecordItemControlHookWnd::OnLButtonUp(UINT, CPoint point)
{
    m_clickArgs.point = point;
    ClientToScreen(&m_clickArgs.point);
    // Ends the press and with it this window: nothing of this object is used afterwards.
    CRefPtr<CGRZReportRecordItem> item = m_item;
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs = m_clickArgs;
    item->OnControlMouseUp(&clickArgs);
}

void CGRZReportRecordItemControlHookWnd::OnCaptureChanged(CWnd* wnd)
{
    // Another window took the mouse (a menu, another program): the press ends unclicked.
    if ((wnd && wnd->GetSafeHwnd() == GetSafeHwnd()) || !IsPressOwner())
        return;
    m_item->CancelItemControlPress();
    DestroyWindow();
}

void CGRZReportRecordItemControlHookWnd::OnDestroy()
{
    // The control goes while a control is pressed: the item must not keep this window.
    if (IsPressOwner())
        m_item->CancelItemControlPress();
    Default();
}

void CGRZReportRecordItemControlHookWnd::PostNcDestroy()
{
    delete this;
}
