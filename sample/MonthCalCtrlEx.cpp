/*
 * Runs a calendar window through its own message loop and turns the way the loop ends into accept
 * or cancel. TrackCalendar creates and sizes the window, RunModalLoop filters messages before they
 * are dispatched, and the window is destroyed again before the call returns. Keys and outside
 * clicks set m_modalResult in the loop itself. A clicked day arrives as a notification to the
 * parent, so the parent is subclassed while the loop runs.
 */
#include "sample/MonthCalCtrlEx.h"

#include "framework/windows/Dpi.h"

#include <commctrl.h>
#include <windowsx.h>

namespace
{
const int modalContinue = 0;
const int modalAccept = 1;
const int modalCancel = 2;
const int frameMargin = 5; // at 96 DPI
} // namespace

BOOL CMonthCalCtrlEx::TrackCalendar(POINT point, CWnd* control, COleDateTime& date)
{
    // One object shows one calendar at a time; a nested call fails here.
    if (GetSafeHwnd())
        return FALSE;
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_DATE_CLASSES};
    ::InitCommonControlsEx(&classes);
    if (!CreateEx(WS_EX_DLGMODALFRAME | WS_EX_TOPMOST, MONTHCAL_CLASSA, nullptr, WS_POPUP,
                  CRect(point.x, point.y, point.x, point.y), control, 0))
        return FALSE;
    // The window starts with zero size because an existing calendar has to be asked how much room
    // a month needs.
    CRect size;
    if (!GetMinReqRect(&size))
    {
        DestroyWindow();
        return FALSE;
    }
    // The margin is added on both sides: at 96 DPI the width and height grow by 10, at 192 DPI by
    // 20.
    const int margin = CDpi::ForWindow(m_hWnd).Scale(frameMargin);
    size.InflateRect(margin, margin);
    SetWindowPos(nullptr, 0, 0, size.Width(), size.Height(), SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    SetCurSel(date);

    EnableWindow(TRUE);
    // Asked before: taking the focus activates the pop-up, which moves the focus first.
    HWND previousFocus = ::GetFocus();
    SetFocus();
    // With the capture, a click elsewhere in the application also comes to this window, where the
    // loop can see it.
    SetCapture();
    ShowWindow(SW_SHOWNA);

    // The calendar reports a clicked day to its parent, the control.
    HWND notifyWindow = control ? control->GetSafeHwnd() : nullptr;
    int result = RunModalLoop(notifyWindow);

    ReleaseCapture();
    COleDateTime picked;
    // The selection has to be read while the window still exists.
    BOOL read = GetCurSel(picked);
    if (read)
        date = picked;
    DestroyWindow();
    if (previousFocus && ::IsWindow(previousFocus))
        ::SetFocus(previousFocus);
    return result == modalAccept && read;
}

int CMonthCalCtrlEx::RunModalLoop(HWND notifyWindow)
{
    m_modalResult = modalContinue;
    // The object's address is both the subclass id, needed again for the removal, and the data the
    // procedure gets back.
    if (notifyWindow)
        ::SetWindowSubclass(notifyWindow, NotifySubclassProc, reinterpret_cast<UINT_PTR>(this),
                            reinterpret_cast<DWORD_PTR>(this));
    MSG msg = {};
    while (m_modalResult == modalContinue && ::IsWindow(m_hWnd))
    {
        if (!::GetMessageA(&msg, nullptr, 0, 0))
        {
            // The application is ending: leave the quit for the outer loop.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            m_modalResult = modalCancel;
            break;
        }
        if (msg.message == WM_KEYDOWN && (msg.wParam == VK_RETURN || msg.wParam == VK_ESCAPE))
        {
            m_modalResult = msg.wParam == VK_RETURN ? modalAccept : modalCancel;
            break;
        }
        if (msg.message == WM_LBUTTONDOWN || msg.message == WM_NCLBUTTONDOWN)
        {
            CRect client;
            GetClientRect(&client);
            // The signed macros keep positions left of or above the calendar negative, so they
            // test as outside.
            CPoint at(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
            BOOL inside = msg.hwnd == m_hWnd && msg.message == WM_LBUTTONDOWN && client.PtInRect(at);
            if (!inside)
            {
                // The closing click is not dispatched, so it does nothing else.
                m_modalResult = modalAccept;
                break;
            }
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (notifyWindow && ::IsWindow(notifyWindow))
        ::RemoveWindowSubclass(notifyWindow, NotifySubclassProc, reinterpret_cast<UINT_PTR>(this));
    // A window destroyed from elsewhere leaves no result and counts as cancelled.
    if (!::IsWindow(m_hWnd) && m_modalResult == modalContinue)
        m_modalResult = modalCancel;
    return m_modalResult;
}

LRESULT CALLBACK CMonthCalCtrlEx::NotifySubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                                     UINT_PTR, DWORD_PTR data)
{
    auto* calendar = reinterpret_cast<CMonthCalCtrlEx*>(data);
    if (message == WM_NOTIFY)
    {
        const NMHDR* header = reinterpret_cast<const NMHDR*>(lParam);
        if (header && header->hwndFrom == calendar->m_hWnd && header->code == MCN_SELECT)
        {
            calendar->m_modalResult = modalAccept;
            return 0;
        }
    }
    return ::DefSubclassProc(hwnd, message, wParam, lParam);
}
