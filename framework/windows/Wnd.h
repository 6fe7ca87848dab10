// CWnd: a command target that owns one HWND and receives its messages through the
// message map.
//
// Message flow: StandardWndProc -> WindowProc -> OnWndMsg -> the map entry for the
// window message; when none handles it, WM_COMMAND and WM_NOTIFY are routed as commands
// and notifications (OnCmdMsg), and everything else goes to DefWindowProc, which is the
// window's previous procedure.
//
// Every window a CWnd owns is subclassed: windows created by CreateEx are hooked before
// their first message (WM_GETMINMAXINFO, WM_NCCREATE, WM_CREATE reach the object), and
// existing windows (a control from a dialog template, an EDIT) are taken over by
// SubclassWindow. Windows are created through the wide calls, so the system's controls
// keep their text in UTF-16; the object's procedure is ANSI, so handlers get text and
// typed characters in the active code page. After WM_NCDESTROY the object lets go of the window and PostNcDestroy
// runs. Window objects belong to the user-interface thread.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"
#include "framework/windows/DC.h"
#include "framework/windows/Geometry.h"
#include "framework/windows/MessageMacros.h"

#include <windows.h>

#include <functional>

struct tagTOOLINFOA;

class CWnd : public CCmdTarget
{
    DECLARE_DYNCREATE(CWnd)
public:
    CWnd() = default;
    // Destroys a window still owned; the object's overrides are gone by then, so only
    // the base handling sees the last messages.
    ~CWnd() override;

    // Attributes
    HWND GetSafeHwnd() const { return m_hWnd; }
    operator HWND() const { return m_hWnd; }
    // The object that owns the window. For a window no object owns, a temporary wrapper
    // valid until DeleteTempMap (the message loop's idle time). Null for no window.
    static CWnd* FromHandle(HWND hwnd);
    // The object that owns the window, or null.
    static CWnd* FromHandlePermanent(HWND hwnd);
    static void DeleteTempMap();

    DWORD GetStyle() const;
    DWORD GetExStyle() const;
    // Removes then adds style bits; with `flags` also SetWindowPos(flags) so that the frame follows.
    BOOL ModifyStyle(DWORD remove, DWORD add, UINT flags = 0);
    BOOL ModifyStyleEx(DWORD remove, DWORD add, UINT flags = 0);
    int GetDlgCtrlID() const;
    CWnd* GetDlgItem(int id) const;
    CWnd* GetParent() const;
    // The owner window, else the parent.
    CWnd* GetOwner() const;
    void SetWindowText(const char* text);
    void GetWindowText(CString& text) const;
    HFONT GetFont() const;
    void SetFont(HFONT font, BOOL redraw = TRUE);
    void GetClientRect(LPRECT rect) const;
    void GetWindowRect(LPRECT rect) const;
    void ScreenToClient(LPPOINT point) const;
    void ScreenToClient(LPRECT rect) const;
    void ClientToScreen(LPPOINT point) const;
    void ClientToScreen(LPRECT rect) const;
    BOOL IsWindowVisible() const;
    BOOL IsWindowEnabled() const;
    BOOL IsChild(const CWnd* wnd) const;

    // Operations: creation and ownership
    // Registers a window class whose procedure is DefWindowProc, for windows a CWnd
    // subclasses when it attaches (for example through a dialog template). Registering
    // a name that is registered already succeeds and changes nothing.
    static BOOL RegisterWindowClass(const char* className, UINT classStyle, HCURSOR cursor = nullptr,
                                    HBRUSH background = nullptr, HICON icon = nullptr);
    // A null class name gives the framework's default class (double clicks, arrow, window colour).
    // `id` is the child id of a WS_CHILD window and ignored otherwise.
    BOOL CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                  CWnd* parent, UINT id, void* param = nullptr);
    BOOL Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id);
    // Owns the window without receiving its messages.
    BOOL Attach(HWND hwnd);
    // Owns the window and receives its messages before its own procedure.
    BOOL SubclassWindow(HWND hwnd);
    BOOL SubclassDlgItem(UINT id, CWnd* parent);
    // Lets go of the window, giving it back its own procedure when it was subclassed.
    HWND Detach();
    // The counterpart of SubclassWindow; the same as Detach.
    HWND UnsubclassWindow() { return Detach(); }
    BOOL DestroyWindow();

    // Operations: messages
    LRESULT SendMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    BOOL PostMessage(UINT message, WPARAM wParam = 0, LPARAM lParam = 0) const;
    // Runs the default handling of the message being handled, from inside its handler.
    LRESULT Default();
    // Offers a queued message to PreTranslateMessage of the window it is for and of its
    // parents, up to `stop`; TRUE when one of them took it.
    static BOOL WalkPreTranslateTree(HWND stop, MSG* msg);
    // Runs a message taken from the queue by GetMessageW or PeekMessageW: offers it to
    // `preTranslate` (TRUE swallows it), then translates and dispatches it. A window with
    // an ANSI procedure gets a typed character (WM_CHAR, WM_SYSCHAR) in the active code
    // page, one message per byte, as a double-byte character comes; left to the system,
    // the character would be converted with the keyboard's code page, which under Wine
    // is not the program's. A surrogate pair waits for its second half.
    static void DispatchQueuedMessage(MSG& msg, const std::function<BOOL(MSG*)>& preTranslate);
    // IsDialogMessage in the character set of the window the message is for.
    static BOOL IsDialogMessage(HWND dialog, MSG* msg);

    // Operations: painting
    void Invalidate(BOOL erase = TRUE);
    void InvalidateRect(LPCRECT rect, BOOL erase = TRUE);
    void ValidateRect(LPCRECT rect);
    void UpdateWindow();
    BOOL RedrawWindow(LPCRECT rect = nullptr, HRGN region = nullptr,
                      UINT flags = RDW_INVALIDATE | RDW_UPDATENOW | RDW_ERASE);
    // Prefer CClientDC, which releases itself.
    HDC GetDC();
    int ReleaseDC(HDC hdc);

    // Operations: position and state
    void MoveWindow(int x, int y, int width, int height, BOOL repaint = TRUE);
    void MoveWindow(LPCRECT rect, BOOL repaint = TRUE);
    BOOL SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags);
    BOOL ShowWindow(int command);
    BOOL EnableWindow(BOOL enable = TRUE);

    // Operations: focus, capture, timers
    CWnd* SetFocus();
    static CWnd* GetFocus();
    CWnd* SetCapture();
    static BOOL ReleaseCapture();
    static CWnd* GetCapture();
    UINT_PTR SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc = nullptr);
    BOOL KillTimer(UINT_PTR id);

    // Operations: scroll bars (bar is SB_HORZ, SB_VERT, or SB_CTL on a scroll bar control)
    int SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw = TRUE);
    BOOL GetScrollInfo(int bar, SCROLLINFO* info, UINT mask = SIF_ALL) const;
    int SetScrollPos(int bar, int pos, BOOL redraw = TRUE);
    int GetScrollPos(int bar) const;
    // The largest position the thumb can reach: the range's maximum less the page plus one.
    int GetScrollLimit(int bar) const;
    void ShowScrollBar(UINT bar, BOOL show = TRUE);
    BOOL EnableScrollBar(int bar, UINT arrows = ESB_ENABLE_BOTH);

    // Overridables
    // Adjusts the creation parameters before the window exists; FALSE cancels the creation.
    virtual BOOL PreCreateWindow(CREATESTRUCTA& createStruct);
    // A queued message before it is dispatched; TRUE swallows it.
    virtual BOOL PreTranslateMessage(MSG* msg);
    // After the window's last message, when the object no longer owns it; may delete this.
    virtual void PostNcDestroy();
    virtual LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // The window's previous procedure (DefWindowProc for the framework's classes).
    virtual LRESULT DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam);
    // A WM_COMMAND notification this control sent its parent, offered to the control
    // before the parent handles it; TRUE takes it from the parent.
    virtual BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // The tooltip tool under a client point: its id, with `info` filled, or -1. A window
    // has no tools unless it says so.
    virtual INT_PTR OnToolHitTest(CPoint point, tagTOOLINFOA* info);

protected:
    // Implementation
    // The message map, then command and notification routing; TRUE when handled.
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result);
    // FromHandle for wrappers of a given class (scroll bars).
    static CWnd* FromHandleOfClass(HWND hwnd, const CRuntimeClass* wrapperClass);

    HWND m_hWnd = nullptr;

private:
    static LRESULT CALLBACK StandardWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam);

    // The bytes of a typed character, given whole to a Unicode procedure.
    LRESULT PassTypedByte(UINT message, WPARAM wParam, LPARAM lParam);

    WNDPROC m_superWndProc = nullptr; // the window's procedure before ours; null when only attached
    // The same procedure when it is Unicode (the system's controls, created through the
    // wide calls): typed characters reach it in UTF-16, whatever the keyboard's code page.
    WNDPROC m_wideWndProc = nullptr;
    CString m_typedBytes; // the first bytes of a character of several
};

// A scroll bar control. Use the CWnd scroll operations with SB_CTL on it.
class CScrollBar : public CWnd
{
    DECLARE_DYNCREATE(CScrollBar)
public:
    // As CWnd::FromHandle, with a temporary CScrollBar for a control no CScrollBar owns.
    static CScrollBar* FromHandle(HWND hwnd);
};
