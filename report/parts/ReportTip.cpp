#include "report/parts/ReportTip.h"

#include "framework/windows/DC.h"
#include "framework/windows/Dpi.h"

#include <windowsx.h>

#include <algorithm>

namespace
{
const char tipClassName[] = "GRZReportTip";

// Guards HideIfNeeded: hiding moves windows, whose messages come back to the control.
BOOL g_hidingTip = FALSE;
} // namespace

BEGIN_MESSAGE_MAP(CGRZReportTip, CWnd)
    // void OnPaint()
    ON_WM_PAINT()
    // BOOL OnEraseBkgnd(CDC* dc)
    ON_WM_ERASEBKGND()
    // LRESULT OnNcHitTest(CPoint point)
    ON_WM_NCHITTEST()
END_MESSAGE_MAP()

BOOL CGRZReportTip::Create(CWnd* owner)
{
    // A second call keeps the existing window and its first owner.
    if (GetSafeHwnd())
        return TRUE;
    m_owner = owner;
    RegisterWindowClass(tipClassName, 0, ::LoadCursor(nullptr, IDC_ARROW));
    return CreateEx(WS_EX_TOOLWINDOW, tipClassName, nullptr, WS_POPUP, CRect(0, 0, 0, 0), nullptr, 0);
}

void CGRZReportTip::CopyFont(CFont* font)
{
    LOGFONTA logFont = {};
    // The old font goes first, so a null font leaves none; measuring and painting then both keep
    // the DC's own font.
    m_font.DeleteObject();
    if (font && font->GetLogFont(&logFont))
        m_font.CreateFontIndirect(&logFont);
}

void CGRZReportTip::PlaceOver(const RECT& rect)
{
    // Stored even without a window, since ShowTip and HideIfNeeded work from this rectangle.
    m_cellRect = rect;
    if (GetSafeHwnd())
        ::MoveWindow(GetSafeHwnd(), rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, TRUE);
}

void CGRZReportTip::ShowTip(BOOL show, BOOL wrap)
{
    m_wrapText = wrap;
    if (!GetSafeHwnd())
        return;
    if (!show)
    {
        SetWindowPos(nullptr, 0, 0, 0, 0,
                     SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_HIDEWINDOW | SWP_NOOWNERZORDER);
        return;
    }

    CRect rect;
    GetWindowRect(rect);
    if (!wrap)
    {
        CClientDC dc(this);
        CDCSelection fontSelection(dc, m_font.GetSafeHandle() ? &m_font : nullptr);
        rect.right = rect.left + dc.GetTextExtent(m_text).cx + CDpi::ForWindow(m_hWnd).Scale(6);
    }
    if (IsOwnerRightToLeft())
        rect.OffsetRect(m_cellRect.right + 1 - rect.right, 0);

    MONITORINFO monitor = {sizeof(monitor)};
    if (::GetMonitorInfoA(::MonitorFromRect(rect, MONITOR_DEFAULTTONEAREST), &monitor))
    {
        const RECT& work = monitor.rcWork;
        if (rect.right > work.right)
            rect.OffsetRect(work.right - rect.right, 0);
        if (rect.left < work.left)
            rect.OffsetRect(work.left - rect.left, 0);
        if (wrap && rect.bottom > work.bottom)
            rect.OffsetRect(0, work.bottom - rect.bottom);
    }
    ::MoveWindow(GetSafeHwnd(), rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    // Screen readers read a tip by its window's text.
    ::SetWindowTextA(GetSafeHwnd(), m_text);
    SetWindowPos(HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOOWNERZORDER);
}

void CGRZReportTip::HideIfNeeded(UINT message)
{
    if (g_hidingTip || !GetSafeHwnd() || !IsWindowVisible())
        return;
    g_hidingTip = TRUE;
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    // PtInRect leaves out the right and bottom edges, so a cursor exactly on them has left the
    // cell.
    BOOL hide = !PtInRect(&m_cellRect, cursor);
    switch (message)
    {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
    case WM_LBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONUP:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONUP:
    case WM_MOUSEWHEEL:
    case WM_MOUSELEAVE:
        hide = TRUE;
        break;
    default:
        break;
    }
    if (hide)
    {
        m_text.Empty();
        ShowTip(FALSE, m_wrapText);
    }
    g_hidingTip = FALSE;
}

BOOL CGRZReportTip::IsOwnerRightToLeft() const
{
    if (!m_owner || !m_owner->GetSafeHwnd())
        return FALSE;
    LONG exStyle = ::GetWindowLongA(m_owner->GetSafeHwnd(), GWL_EXSTYLE);
    return (exStyle & (WS_EX_RTLREADING | WS_EX_LAYOUTRTL)) != 0;
}

void CGRZReportTip::OnPaint()
{
    CPaintDC dc(this);
    CRect client;
    GetClientRect(client);
    const COLORREF textColor = ::GetSysColor(COLOR_INFOTEXT);
    dc.FillSolidRect(client, ::GetSysColor(COLOR_INFOBK));
    dc.Draw3dRect(client, textColor, textColor);
    CDCSelection fontSelection(dc, m_font.GetSafeHandle() ? &m_font : nullptr);
    dc.SetTextColor(textColor);
    dc.SetBkMode(TRANSPARENT);
    if (IsOwnerRightToLeft())
        dc.SetTextAlign(TA_RTLREADING);
    CRect text = client;
    const CDpi dpi = CDpi::ForWindow(m_hWnd);
    if (m_wrapText)
    {
        text.right -= dpi.Scale(1);
        text.left += dpi.Scale(2);
    }
    else
    {
        text.top -= dpi.Scale(2);
        text.left += dpi.Scale(3);
    }
    dc.DrawText(m_text, text, DT_NOPREFIX | DT_VCENTER | (m_wrapText ? DT_WORDBREAK : DT_SINGLELINE));
}

BOOL CGRZReportTip::OnEraseBkgnd(CDC*)
{
    // OnPaint fills the whole client area, so erasing first would just flicker.
    return TRUE;
}

LRESULT CGRZReportTip::OnNcHitTest(CPoint)
{
    return HTTRANSPARENT;
}

LRESULT CGRZReportTip::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (message == WM_MOUSEACTIVATE)
        return MA_NOACTIVATE;
    // Wheel messages are left out because they carry screen coordinates, which the mapping below
    // would shift wrongly.
    const BOOL clientMouse = message >= WM_MOUSEFIRST && message <= WM_MOUSELAST && message != WM_MOUSEWHEEL &&
                             message != WM_MOUSEHWHEEL;
    if (!clientMouse || !m_owner || !m_owner->GetSafeHwnd())
        return CWnd::WindowProc(message, wParam, lParam);
    POINT point = {GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    ::MapWindowPoints(GetSafeHwnd(), m_owner->GetSafeHwnd(), &point, 1);
    return ::SendMessageA(m_owner->GetSafeHwnd(), message, wParam, MAKELPARAM(point.x, point.y));
}
