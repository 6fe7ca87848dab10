// Window-message entries of the message map (see CmdTarget.h for the mechanism and the
// command entries). Each entry is a window message with code 0 and ids 0..0 whose thunk
// unpacks wParam and lParam for a handler of fixed name; the handler's signature is the
// comment above its macro. Handlers run the platform's handling with CWnd::Default().
// CWnd pointers given to handlers may be temporary wrappers (CWnd::FromHandle).
#pragma once

#include "framework/windows/Geometry.h"

#include <windows.h>

// Signed coordinates packed in a message's lParam.
inline CPoint PointFromLParam(LPARAM lParam)
{
    return CPoint(static_cast<short>(LOWORD(lParam)), static_cast<short>(HIWORD(lParam)));
}

// An entry for `message` whose thunk runs `call` with `self` (the window), `args` and `result`.
#define TABULON_WINDOW_MESSAGE_ENTRY(message, ...)                                                                    \
    {(message), 0, 0, 0,                                                                                              \
     [](CCmdTarget* target, const MessageArgs& args, LRESULT& result) -> BOOL {                                       \
         ThisClass* self = static_cast<ThisClass*>(target);                                                           \
         __VA_ARGS__;                                                                                                 \
         return TRUE;                                                                                                 \
     }},

#define TABULON_HWND_ARG(value) CWnd::FromHandle(reinterpret_cast<HWND>(value))

// Creation and destruction

// int OnCreate(LPCREATESTRUCTA createStruct)   (-1 cancels the creation)
#define ON_WM_CREATE() \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_CREATE, result = self->OnCreate(reinterpret_cast<LPCREATESTRUCTA>(args.lParam)))

// void OnDestroy()
#define ON_WM_DESTROY() TABULON_WINDOW_MESSAGE_ENTRY(WM_DESTROY, self->OnDestroy())

// void OnNcDestroy()   (the window's own procedure always sees WM_NCDESTROY afterwards; no Default())
#define ON_WM_NCDESTROY() TABULON_WINDOW_MESSAGE_ENTRY(WM_NCDESTROY, self->OnNcDestroy())

// Painting and frame

// void OnPaint()
#define ON_WM_PAINT() TABULON_WINDOW_MESSAGE_ENTRY(WM_PAINT, self->OnPaint())

// BOOL OnEraseBkgnd(CDC* dc)
#define ON_WM_ERASEBKGND()                                                                                            \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_ERASEBKGND, CDC dc; dc.Attach(reinterpret_cast<HDC>(args.wParam));               \
                                 result = self->OnEraseBkgnd(&dc))

// LRESULT OnPrintClient(CDC* dc, UINT flags)   (flags: PRF_CLIENT, PRF_ERASEBKGND, ...)
#define ON_WM_PRINTCLIENT()                                                                                           \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_PRINTCLIENT, CDC dc; dc.Attach(reinterpret_cast<HDC>(args.wParam));              \
                                 result = self->OnPrintClient(&dc, static_cast<UINT>(args.lParam)))

// void OnNcPaint()
#define ON_WM_NCPAINT() TABULON_WINDOW_MESSAGE_ENTRY(WM_NCPAINT, self->OnNcPaint())

// void OnNcCalcSize(BOOL calcValidRects, NCCALCSIZE_PARAMS* params)
#define ON_WM_NCCALCSIZE()                                                                                            \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_NCCALCSIZE, self->OnNcCalcSize(static_cast<BOOL>(args.wParam),                    \
                                                                   reinterpret_cast<NCCALCSIZE_PARAMS*>(args.lParam)))

// LRESULT OnNcHitTest(CPoint point)   (screen coordinates; answers HTCLIENT, HTVSCROLL, ...)
#define ON_WM_NCHITTEST() \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_NCHITTEST, result = self->OnNcHitTest(PointFromLParam(args.lParam)))

// Size, state and settings

// void OnSize(UINT type, int cx, int cy)
#define ON_WM_SIZE()                                                                                                  \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_SIZE, self->OnSize(static_cast<UINT>(args.wParam), LOWORD(args.lParam),           \
                                                       HIWORD(args.lParam)))

// void OnShowWindow(BOOL show, UINT status)
#define ON_WM_SHOWWINDOW()                                                                                            \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_SHOWWINDOW,                                                                       \
                                 self->OnShowWindow(static_cast<BOOL>(args.wParam), static_cast<UINT>(args.lParam)))

// void OnEnable(BOOL enable)
#define ON_WM_ENABLE() TABULON_WINDOW_MESSAGE_ENTRY(WM_ENABLE, self->OnEnable(static_cast<BOOL>(args.wParam)))

// void OnStyleChanged(int styleType, LPSTYLESTRUCT styles)   (styleType: GWL_STYLE or GWL_EXSTYLE)
#define ON_WM_STYLECHANGED()                                                                                          \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_STYLECHANGED, self->OnStyleChanged(static_cast<int>(args.wParam),                 \
                                                                       reinterpret_cast<LPSTYLESTRUCT>(args.lParam)))

// void OnSysColorChange()
#define ON_WM_SYSCOLORCHANGE() TABULON_WINDOW_MESSAGE_ENTRY(WM_SYSCOLORCHANGE, self->OnSysColorChange())

// void OnSettingChange(UINT flags, const char* section)
#define ON_WM_SETTINGCHANGE()                                                                                         \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_SETTINGCHANGE, self->OnSettingChange(static_cast<UINT>(args.wParam),              \
                                                                         reinterpret_cast<const char*>(args.lParam)))

// Focus, capture, cursor, timers

// void OnSetFocus(CWnd* oldWnd)   (oldWnd may be null)
#define ON_WM_SETFOCUS() TABULON_WINDOW_MESSAGE_ENTRY(WM_SETFOCUS, self->OnSetFocus(TABULON_HWND_ARG(args.wParam)))

// void OnKillFocus(CWnd* newWnd)   (newWnd may be null)
#define ON_WM_KILLFOCUS() TABULON_WINDOW_MESSAGE_ENTRY(WM_KILLFOCUS, self->OnKillFocus(TABULON_HWND_ARG(args.wParam)))

// void OnCaptureChanged(CWnd* wnd)   (the window gaining the capture, may be null)
#define ON_WM_CAPTURECHANGED() \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_CAPTURECHANGED, self->OnCaptureChanged(TABULON_HWND_ARG(args.lParam)))

// BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
#define ON_WM_SETCURSOR()                                                                                             \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_SETCURSOR, result = self->OnSetCursor(TABULON_HWND_ARG(args.wParam),              \
                                                                          LOWORD(args.lParam), HIWORD(args.lParam)))

// void OnTimer(UINT_PTR id)
#define ON_WM_TIMER() TABULON_WINDOW_MESSAGE_ENTRY(WM_TIMER, self->OnTimer(static_cast<UINT_PTR>(args.wParam)))

// Mouse (client coordinates unless stated)

#define TABULON_MOUSE_ENTRY(message, memberFn)                                                                        \
    TABULON_WINDOW_MESSAGE_ENTRY(message, self->memberFn(static_cast<UINT>(args.wParam), PointFromLParam(args.lParam)))

// void OnLButtonDown(UINT flags, CPoint point)
#define ON_WM_LBUTTONDOWN() TABULON_MOUSE_ENTRY(WM_LBUTTONDOWN, OnLButtonDown)
// void OnLButtonUp(UINT flags, CPoint point)
#define ON_WM_LBUTTONUP() TABULON_MOUSE_ENTRY(WM_LBUTTONUP, OnLButtonUp)
// void OnLButtonDblClk(UINT flags, CPoint point)
#define ON_WM_LBUTTONDBLCLK() TABULON_MOUSE_ENTRY(WM_LBUTTONDBLCLK, OnLButtonDblClk)
// void OnRButtonDown(UINT flags, CPoint point)
#define ON_WM_RBUTTONDOWN() TABULON_MOUSE_ENTRY(WM_RBUTTONDOWN, OnRButtonDown)
// void OnRButtonUp(UINT flags, CPoint point)
#define ON_WM_RBUTTONUP() TABULON_MOUSE_ENTRY(WM_RBUTTONUP, OnRButtonUp)
// void OnMouseMove(UINT flags, CPoint point)
#define ON_WM_MOUSEMOVE() TABULON_MOUSE_ENTRY(WM_MOUSEMOVE, OnMouseMove)

// BOOL OnMouseWheel(UINT flags, short delta, CPoint point)   (screen coordinates)
#define ON_WM_MOUSEWHEEL()                                                                                            \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_MOUSEWHEEL,                                                                       \
                                 result = self->OnMouseWheel(LOWORD(args.wParam),                                     \
                                                             static_cast<short>(HIWORD(args.wParam)),                 \
                                                             PointFromLParam(args.lParam)))

// void OnMouseLeave()
#define ON_WM_MOUSELEAVE() TABULON_WINDOW_MESSAGE_ENTRY(WM_MOUSELEAVE, self->OnMouseLeave())

// void OnContextMenu(CWnd* wnd, CPoint point)   (screen coordinates; (-1, -1) from the keyboard)
#define ON_WM_CONTEXTMENU()                                                                                           \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_CONTEXTMENU,                                                                      \
                                 self->OnContextMenu(TABULON_HWND_ARG(args.wParam), PointFromLParam(args.lParam)))

// Keyboard

#define TABULON_KEY_ENTRY(message, memberFn)                                                                          \
    TABULON_WINDOW_MESSAGE_ENTRY(message,                                                                             \
                                 self->memberFn(static_cast<UINT>(args.wParam), LOWORD(args.lParam),                  \
                                                HIWORD(args.lParam)))

// void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
#define ON_WM_KEYDOWN() TABULON_KEY_ENTRY(WM_KEYDOWN, OnKeyDown)
// void OnKeyUp(UINT key, UINT repeatCount, UINT flags)
#define ON_WM_KEYUP() TABULON_KEY_ENTRY(WM_KEYUP, OnKeyUp)
// void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags)
#define ON_WM_SYSKEYDOWN() TABULON_KEY_ENTRY(WM_SYSKEYDOWN, OnSysKeyDown)
// void OnSysKeyUp(UINT key, UINT repeatCount, UINT flags)
#define ON_WM_SYSKEYUP() TABULON_KEY_ENTRY(WM_SYSKEYUP, OnSysKeyUp)
// void OnChar(UINT ch, UINT repeatCount, UINT flags)
#define ON_WM_CHAR() TABULON_KEY_ENTRY(WM_CHAR, OnChar)

// UINT OnGetDlgCode()
#define ON_WM_GETDLGCODE() TABULON_WINDOW_MESSAGE_ENTRY(WM_GETDLGCODE, result = self->OnGetDlgCode())

// Scrolling

// void OnVScroll(UINT code, UINT pos, CScrollBar* bar)   (bar is null for the window's own scroll bar)
#define ON_WM_VSCROLL()                                                                                               \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_VSCROLL,                                                                          \
                                 self->OnVScroll(LOWORD(args.wParam), HIWORD(args.wParam),                            \
                                                 CScrollBar::FromHandle(reinterpret_cast<HWND>(args.lParam))))

// void OnHScroll(UINT code, UINT pos, CScrollBar* bar)   (bar is null for the window's own scroll bar)
#define ON_WM_HSCROLL()                                                                                               \
    TABULON_WINDOW_MESSAGE_ENTRY(WM_HSCROLL,                                                                          \
                                 self->OnHScroll(LOWORD(args.wParam), HIWORD(args.wParam),                            \
                                                 CScrollBar::FromHandle(reinterpret_cast<HWND>(args.lParam))))

// Any message

// LRESULT OnMessage(WPARAM wParam, LPARAM lParam)
#define ON_MESSAGE(message, memberFn) \
    TABULON_WINDOW_MESSAGE_ENTRY(message, result = self->memberFn(args.wParam, args.lParam))

// LRESULT OnMessage(WPARAM wParam, LPARAM lParam)
// The map's entries are built when the window gets its first message, after the message
// has been registered at start-up (UINT message = RegisterWindowMessage(...)).
#define ON_REGISTERED_MESSAGE(messageVariable, memberFn) ON_MESSAGE(messageVariable, memberFn)

// void OnControl()   (a WM_COMMAND notification from a child control, e.g. EN_CHANGE;
// BN_CLICKED and other code-0 notifications arrive as commands, ON_COMMAND)
#define ON_CONTROL(notifyCode, id, memberFn)                                                                          \
    {WM_COMMAND, (notifyCode), (id), (id),                                                                            \
     [](CCmdTarget* target, const MessageArgs&, LRESULT&) -> BOOL {                                                   \
         static_cast<ThisClass*>(target)->memberFn();                                                                 \
         return TRUE;                                                                                                 \
     }},
