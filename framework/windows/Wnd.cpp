// CWnd
//
// [SECTION] Window maps         permanent (objects that own windows) and temporary wrappers
// [SECTION] Dispatch            StandardWndProc -> WindowProc -> OnWndMsg -> map, commands
// [SECTION] Creation, attaching and destruction   (new windows are caught by a CBT hook)
// [SECTION] Wrappers
// [SECTION] CScrollBar
#include "framework/windows/Wnd.h"

#include <algorithm>
#include <cassert>
#include <map>
#include <memory>
#include <unordered_map>
#include <utility>

IMPLEMENT_DYNCREATE(CWnd, CCmdTarget)
IMPLEMENT_DYNCREATE(CScrollBar, CWnd)

namespace {

const char kDefaultClassName[] = "TabulonWnd";

struct WindowMaps
{
    // Holds at most one object per window; Attach adds the entry and Detach removes it. Objects
    // are not owned by this map.
    std::unordered_map<HWND, CWnd*> permanent;
    // Wrappers handed out for windows no object owns, by window and wrapper class.
    std::map<std::pair<HWND, const CRuntimeClass*>, std::unique_ptr<CWnd>> temporary;
};

// Never destroyed: window objects with static storage may look the maps up when they go.
WindowMaps& Maps()
{
    static WindowMaps* maps = new WindowMaps;
    return *maps;
}

// Set by CreateEx for the window CreateWindowEx is about to make; the CBT hook
// subclasses that window before its first message.
struct CreationState
{
    // Non-null while the outermost CreateEx on the stack runs; nested calls reuse it.
    HHOOK hook = nullptr;
    // Set just before CreateWindowExA and taken by the hook at the first HCBT_CREATEWND, so it
    // names the object for one window only.
    CWnd* pending = nullptr;
};

CreationState g_creation;

// The message being handled, for CWnd::Default; saved and restored around nested messages.
MSG g_currentMessage = {};

// The system calls this with the new handle in wParam before the window gets its first message.
// Subclassing here is what lets the object see WM_NCCREATE and WM_CREATE.
LRESULT CALLBACK CreationHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_creation.pending)
    {
        CWnd* wnd = g_creation.pending;
        // Cleared so that further windows made during this one's creation are not attached to the
        // same object.
        g_creation.pending = nullptr;
        wnd->SubclassWindow(reinterpret_cast<HWND>(wParam));
    }
    return ::CallNextHookEx(g_creation.hook, code, wParam, lParam);
}

// Sets and clears bits of GWL_STYLE or GWL_EXSTYLE; FALSE when nothing changes.
BOOL ModifyWindowLong(HWND hwnd, int index, DWORD remove, DWORD add, UINT flags)
{
    DWORD style = static_cast<DWORD>(::GetWindowLongPtrA(hwnd, index));
    // Removal comes first, so a bit in both masks ends up set. Style 0x5 with remove 0x1 and add
    // 0x2 gives 0x4, then 0x6.
    DWORD changed = (style & ~remove) | add;
    if (changed == style)
        return FALSE;
    ::SetWindowLongPtrA(hwnd, index, static_cast<LONG_PTR>(changed));
    // Windows caches frame data, so a frame style change shows only after SetWindowPos with
    // SWP_FRAMECHANGED; with flags 0 that call is skipped.
    if (flags)
        ::SetWindowPos(hwnd, nullptr, 0, 0, 0, 0, flags | SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

} // namespace

// [SECTION] Window maps

CWnd* CWnd::FromHandlePermanent(HWND hwnd)
{
    auto& permanent = Maps().permanent;
    auto found = permanent.find(hwnd);
    return found == permanent.end() ? nullptr : found->second;
}

// Prefers the object that owns the window, if it is of the wanted class. Otherwise it returns a
// temporary wrapper, so a window owned by a plain CWnd still yields a separate CScrollBar wrapper
// when that class is asked for. Null or dead handles give null.
CWnd* CWnd::FromHandleOfClass(HWND hwnd, const CRuntimeClass* wrapperClass)
{
    if (!hwnd || !::IsWindow(hwnd))
        return nullptr;
    CWnd* owner = FromHandlePermanent(hwnd);
    if (owner && owner->IsKindOf(wrapperClass))
        return owner;
    // operator[] inserts an empty slot on the first request. Later requests for the same window
    // and class return the same wrapper until DeleteTempMap clears the map.
    std::unique_ptr<CWnd>& wrapper = Maps().temporary[{hwnd, wrapperClass}];
    if (!wrapper)
    {
        wrapper.reset(static_cast<CWnd*>(wrapperClass->CreateObject()));
        // The handle is stored directly rather than through Attach, which would make the wrapper
        // the window's permanent owner and have its destructor destroy the window.
        wrapper->m_hWnd = hwnd;
    }
    return wrapper.get();
}

CWnd* CWnd::FromHandle(HWND hwnd)
{
    return FromHandleOfClass(hwnd, RUNTIME_CLASS(CWnd));
}

void CWnd::DeleteTempMap()
{
    // A wrapper is not in the permanent map, so its destructor leaves the window alone.
    Maps().temporary.clear();
}

// [SECTION] Dispatch

LRESULT CALLBACK CWnd::StandardWndProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    CWnd* wnd = FromHandlePermanent(hwnd);
    if (!wnd)
        return ::DefWindowProcA(hwnd, message, wParam, lParam); // the object's procedure is ANSI

    MSG previous = g_currentMessage;
    g_currentMessage = MSG{hwnd, message, wParam, lParam, 0, {0, 0}};
    LRESULT result = wnd->WindowProc(message, wParam, lParam);
    if (message == WM_NCDESTROY)
    {
        wnd->Detach();
        wnd->PostNcDestroy(); // may delete wnd
    }
    g_currentMessage = previous;
    return result;
}

// Offers the message to OnWndMsg first and falls back to the earlier procedure when that returns
// FALSE. The result starts at 0, which is what the sender gets from handlers that set none.
LRESULT CWnd::WindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = 0;
    // The window's own procedure frees its data on WM_NCDESTROY, so it always gets it.
    if (!OnWndMsg(message, wParam, lParam, &result) || message == WM_NCDESTROY)
        result = DefWindowProc(message, wParam, lParam);
    return result;
}

LRESULT CWnd::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam)
{
    if (m_wideWndProc && (message == WM_CHAR || message == WM_SYSCHAR) && wParam <= 0xFF)
        return PassTypedByte(message, wParam, lParam);
    if (m_superWndProc)
        return ::CallWindowProcA(m_superWndProc, m_hWnd, message, wParam, lParam);
    return ::DefWindowProcA(m_hWnd, message, wParam, lParam);
}

LRESULT CWnd::PassTypedByte(UINT message, WPARAM wParam, LPARAM lParam)
{
    const char byte = static_cast<char>(wParam);
    if (CharacterSize(byte) > 1)
        m_typedBytes.Empty(); // a lead byte starts a character
    m_typedBytes += byte;
    if (m_typedBytes.GetLength() < CharacterSize(m_typedBytes[0]))
        return 0;
    const std::wstring character = ToWide(m_typedBytes, m_typedBytes.GetLength());
    m_typedBytes.Empty();
    LRESULT result = 0;
    for (wchar_t unit : character)
        result = ::CallWindowProcW(m_wideWndProc, m_hWnd, message, unit, lParam);
    return result;
}

// Passes on the message as it arrived, so changes a handler makes to its own parameters have no
// effect here. It is valid only while this window's message is the one being handled, which the
// assert checks.
LRESULT CWnd::Default()
{
    assert(g_currentMessage.hwnd == m_hWnd);
    return DefWindowProc(g_currentMessage.message, g_currentMessage.wParam, g_currentMessage.lParam);
}

BOOL CWnd::OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result)
{
    // A control's notification goes back to the control first.
    if (message == WM_COMMAND && lParam != 0)
    {
        // Only a control with a permanent object is asked. If its OnChildNotify returns TRUE, the
        // parent's map never sees the notification.
        CWnd* child = FromHandlePermanent(reinterpret_cast<HWND>(lParam));
        if (child && child != this && child->OnChildNotify(message, wParam, lParam, result))
            return TRUE;
    }
    // Entries made by the window-message macros have code 0 and ids 0..0, hence the zeros in this
    // lookup. It comes before the command and notify routing below.
    MessageArgs args = {message, wParam, lParam, 0, 0, nullptr};
    if (DispatchToMessageMap(message, 0, 0, args, *result))
        return TRUE;
    if (message == WM_COMMAND)
        return OnCommand(wParam, lParam);
    if (message == WM_NOTIFY)
    {
        auto* header = reinterpret_cast<NMHDR*>(lParam);
        // The code field is unsigned while the standard codes are negative numbers: NM_CLICK is
        // stored as 0xFFFFFFFE and the cast turns it back into -2.
        return header && OnCmdMsg(static_cast<UINT>(header->idFrom), static_cast<int>(header->code), header, result);
    }
    return FALSE;
}

// Splits WM_COMMAND into commands, which go through OnCmdMsg, and control notifications, which are
// looked up in this window's map. EN_CHANGE (0x0300) from control 1001 arrives as wParam
// 0x030003E9, giving id 1001 and code 0x0300, and so matches an ON_CONTROL entry. An accelerator
// has 1 in the high word, but its lParam is 0, so it is still a command.
BOOL CWnd::OnCommand(WPARAM wParam, LPARAM lParam)
{
    UINT id = LOWORD(wParam);
    int code = HIWORD(wParam);
    // Menus and accelerators (no control), and code-0 notifications such as BN_CLICKED, are commands.
    if (lParam == 0 || code == 0)
        return OnCmdMsg(id, CN_COMMAND, nullptr);
    MessageArgs args = {WM_COMMAND, wParam, lParam, id, code, nullptr};
    // Handlers of such notifications return nothing, so the caller's result is left as it was.
    LRESULT ignored = 0;
    return DispatchToMessageMap(WM_COMMAND, code, id, args, ignored);
}

BOOL CWnd::PreTranslateMessage(MSG*)
{
    return FALSE;
}

// Default answer: the control does not handle its own notification, so the parent goes on with it.
BOOL CWnd::OnChildNotify(UINT, WPARAM, LPARAM, LRESULT*)
{
    return FALSE;
}

INT_PTR CWnd::OnToolHitTest(CPoint, tagTOOLINFOA*)
{
    return -1;
}

// Offers the message to the target window's object, then to its ancestors up to and including
// stop, ending at the first that returns TRUE. Windows without a permanent object are passed over.
// If stop is not on the path, the walk ends when GetParent returns null; a message with no window
// gives FALSE at once.
BOOL CWnd::WalkPreTranslateTree(HWND stop, MSG* msg)
{
    for (HWND hwnd = msg->hwnd; hwnd; hwnd = ::GetParent(hwnd))
    {
        CWnd* wnd = FromHandlePermanent(hwnd);
        if (wnd && wnd->PreTranslateMessage(msg))
            return TRUE;
        if (hwnd == stop)
            break;
    }
    return FALSE;
}

namespace {

BOOL IsTypedCharacter(UINT message)
{
    return message == WM_CHAR || message == WM_SYSCHAR;
}

wchar_t g_pendingHighSurrogate = 0; // the first half of a typed surrogate pair

} // namespace

void CWnd::DispatchQueuedMessage(MSG& msg, const std::function<BOOL(MSG*)>& preTranslate)
{
    if (!IsTypedCharacter(msg.message) || !msg.hwnd || ::IsWindowUnicode(msg.hwnd))
    {
        if (!preTranslate(&msg))
        {
            ::TranslateMessage(&msg);
            ::DispatchMessageW(&msg);
        }
        return;
    }
    const wchar_t unit = static_cast<wchar_t>(msg.wParam);
    if (IS_HIGH_SURROGATE(unit))
    {
        g_pendingHighSurrogate = unit;
        return;
    }
    wchar_t character[2] = {unit, 0};
    int length = 1;
    if (IS_LOW_SURROGATE(unit) && g_pendingHighSurrogate)
    {
        character[0] = g_pendingHighSurrogate;
        character[1] = unit;
        length = 2;
    }
    g_pendingHighSurrogate = 0;
    const CString bytes = FromWide(character, length);
    for (int at = 0; at < bytes.GetLength(); ++at)
    {
        MSG byteMessage = msg;
        byteMessage.wParam = static_cast<BYTE>(bytes[at]);
        if (!preTranslate(&byteMessage))
            ::DispatchMessageA(&byteMessage);
    }
}

BOOL CWnd::IsDialogMessage(HWND dialog, MSG* msg)
{
    return ::IsWindowUnicode(msg->hwnd) ? ::IsDialogMessageW(dialog, msg) : ::IsDialogMessageA(dialog, msg);
}

// Last call made on an object whose window is gone. An override may delete the object, because
// StandardWndProc does not use it afterwards.
void CWnd::PostNcDestroy()
{
}

// [SECTION] Creation, attaching and destruction

CWnd::~CWnd()
{
    // Temporary wrappers fail this test, since they are not in the permanent map, and so leave
    // their window alone. An object that was attached but not subclassed does not get WM_NCDESTROY
    // through StandardWndProc, so it still holds its handle after the destroy and is detached
    // here.
    if (m_hWnd && FromHandlePermanent(m_hWnd) == this)
    {
        ::DestroyWindow(m_hWnd); // a subclassed window detaches itself on WM_NCDESTROY
        if (m_hWnd)
            Detach();
    }
}

// Succeeds without change when the name is already registered; the style, cursor, brush and icon
// passed then have no effect.
BOOL CWnd::RegisterWindowClass(const char* className, UINT classStyle, HCURSOR cursor, HBRUSH background, HICON icon)
{
    HINSTANCE instance = ::GetModuleHandleA(nullptr);
    WNDCLASSEXA info = {sizeof(info)};
    if (::GetClassInfoExA(instance, className, &info))
        return TRUE;
    info.style = classStyle;
    // The class itself uses the system procedure. CreateEx puts StandardWndProc in front of it for
    // each window, and this one becomes m_superWndProc.
    info.lpfnWndProc = ::DefWindowProcA;
    info.hInstance = instance;
    info.hCursor = cursor;
    info.hbrBackground = background;
    info.hIcon = icon;
    info.lpszClassName = className;
    return ::RegisterClassExA(&info) != 0;
}

// Runs before the window exists and may alter the parameters, since CreateEx reads them back from
// the structure. A null class name selects the default class; returning FALSE stops the creation.
BOOL CWnd::PreCreateWindow(CREATESTRUCTA& createStruct)
{
    if (!createStruct.lpszClass)
    {
        // Adding 1 to COLOR_WINDOW is the Windows convention for naming a system colour as a class
        // brush.
        if (!RegisterWindowClass(kDefaultClassName, CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW),
                                 reinterpret_cast<HBRUSH>(COLOR_WINDOW + 1)))
            return FALSE;
        createStruct.lpszClass = kDefaultClassName;
    }
    return TRUE;
}

BOOL CWnd::CreateEx(DWORD exStyle, const char* className, const char* windowName, DWORD style, const RECT& rect,
                    CWnd* parent, UINT id, void* param)
{
    if (m_hWnd)
        return FALSE;
    CREATESTRUCTA cs = {};
    cs.lpCreateParams = param;
    cs.hInstance = ::GetModuleHandleA(nullptr);
    cs.hMenu = (style & WS_CHILD) ? reinterpret_cast<HMENU>(static_cast<UINT_PTR>(id)) : nullptr;
    cs.hwndParent = parent ? parent->m_hWnd : nullptr;
    cs.cy = rect.bottom - rect.top;
    cs.cx = rect.right - rect.left;
    cs.y = rect.top;
    cs.x = rect.left;
    cs.style = static_cast<LONG>(style);
    cs.lpszName = windowName;
    cs.lpszClass = className;
    cs.dwExStyle = exStyle;
    if (!PreCreateWindow(cs))
        return FALSE;

    BOOL installedHook = g_creation.hook == nullptr;
    if (installedHook)
        g_creation.hook = ::SetWindowsHookExA(WH_CBT, CreationHookProc, nullptr, ::GetCurrentThreadId());
    g_creation.pending = this;
    // The wide call gives the system's controls (EDIT, LISTBOX...) their Unicode procedure;
    // a class of this program keeps the ANSI one it was registered with.
    const std::wstring wideClass = IS_INTRESOURCE(cs.lpszClass) ? std::wstring() : ToWide(cs.lpszClass);
    const std::wstring name = ToWide(cs.lpszName);
    HWND hwnd = ::CreateWindowExW(cs.dwExStyle,
                                  IS_INTRESOURCE(cs.lpszClass) ? reinterpret_cast<LPCWSTR>(cs.lpszClass) : wideClass.c_str(),
                                  cs.lpszName ? name.c_str() : nullptr, static_cast<DWORD>(cs.style), cs.x, cs.y,
                                  cs.cx, cs.cy, cs.hwndParent, cs.hMenu, cs.hInstance, cs.lpCreateParams);
    g_creation.pending = nullptr; // not consumed when the class does not exist
    if (installedHook)
    {
        ::UnhookWindowsHookEx(g_creation.hook);
        g_creation.hook = nullptr;
    }
    return hwnd != nullptr;
}

BOOL CWnd::Create(const char* className, const char* windowName, DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CreateEx(0, className, windowName, style, rect, parent, id);
}

// Keeps the pairing one to one by refusing a null handle, an object that already has a window and
// a window that already has an object. Messages are not routed to the object; that takes
// SubclassWindow.
BOOL CWnd::Attach(HWND hwnd)
{
    if (m_hWnd || !hwnd || FromHandlePermanent(hwnd))
        return FALSE;
    Maps().permanent[hwnd] = this;
    m_hWnd = hwnd;
    return TRUE;
}

BOOL CWnd::SubclassWindow(HWND hwnd)
{
    if (!Attach(hwnd))
        return FALSE;
    m_wideWndProc = ::IsWindowUnicode(hwnd) ? reinterpret_cast<WNDPROC>(::GetWindowLongPtrW(hwnd, GWLP_WNDPROC))
                                            : nullptr;
    m_superWndProc = reinterpret_cast<WNDPROC>(
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&CWnd::StandardWndProc)));
    return TRUE;
}

BOOL CWnd::SubclassDlgItem(UINT id, CWnd* parent)
{
    HWND control = ::GetDlgItem(parent->GetSafeHwnd(), static_cast<int>(id));
    return control && SubclassWindow(control);
}

HWND CWnd::Detach()
{
    HWND hwnd = m_hWnd;
    if (!hwnd)
        return nullptr;
    if (m_wideWndProc)
        ::SetWindowLongPtrW(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_wideWndProc));
    else if (m_superWndProc)
        ::SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_superWndProc));
    Maps().permanent.erase(hwnd);
    m_superWndProc = nullptr;
    m_wideWndProc = nullptr;
    m_typedBytes.Empty();
    m_hWnd = nullptr;
    return hwnd;
}

// For a subclassed window, PostNcDestroy runs before this returns and may delete the object, so
// callers must not rely on it afterwards.
BOOL CWnd::DestroyWindow()
{
    assert(::IsWindow(m_hWnd));
    return ::DestroyWindow(m_hWnd);
}

// [SECTION] Wrappers

DWORD CWnd::GetStyle() const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_STYLE));
}

DWORD CWnd::GetExStyle() const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<DWORD>(::GetWindowLongPtrA(m_hWnd, GWL_EXSTYLE));
}

BOOL CWnd::ModifyStyle(DWORD remove, DWORD add, UINT flags)
{
    assert(::IsWindow(m_hWnd));
    return ModifyWindowLong(m_hWnd, GWL_STYLE, remove, add, flags);
}

BOOL CWnd::ModifyStyleEx(DWORD remove, DWORD add, UINT flags)
{
    assert(::IsWindow(m_hWnd));
    return ModifyWindowLong(m_hWnd, GWL_EXSTYLE, remove, add, flags);
}

int CWnd::GetDlgCtrlID() const
{
    assert(::IsWindow(m_hWnd));
    return ::GetDlgCtrlID(m_hWnd);
}

// Like the other getters that return a CWnd pointer, this may yield a temporary wrapper, which is
// invalid after DeleteTempMap; keep the HWND if it is needed longer. An id with no control gives
// null.
CWnd* CWnd::GetDlgItem(int id) const
{
    assert(::IsWindow(m_hWnd));
    return FromHandle(::GetDlgItem(m_hWnd, id));
}

CWnd* CWnd::GetParent() const
{
    assert(::IsWindow(m_hWnd));
    return FromHandle(::GetParent(m_hWnd));
}

CWnd* CWnd::GetOwner() const
{
    assert(::IsWindow(m_hWnd));
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    // Child windows have no owner in the Windows sense, so their parent is returned instead.
    return owner ? FromHandle(owner) : GetParent();
}

void CWnd::SetWindowText(const char* text)
{
    assert(::IsWindow(m_hWnd));
    ::SetWindowTextA(m_hWnd, text);
}

void CWnd::GetWindowText(CString& text) const
{
    assert(::IsWindow(m_hWnd));
    // The reported length can exceed the real one, so it only sizes the buffer, with one more
    // place for the terminator. The count actually copied then sets the string's length.
    int length = ::GetWindowTextLengthA(m_hWnd);
    length = ::GetWindowTextA(m_hWnd, text.GetBuffer(length + 1), length + 1);
    text.ReleaseBuffer(length);
}

HFONT CWnd::GetFont() const
{
    assert(::IsWindow(m_hWnd));
    return reinterpret_cast<HFONT>(::SendMessageA(m_hWnd, WM_GETFONT, 0, 0));
}

void CWnd::SetFont(HFONT font, BOOL redraw)
{
    assert(::IsWindow(m_hWnd));
    ::SendMessageA(m_hWnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), redraw);
}

void CWnd::GetClientRect(LPRECT rect) const
{
    assert(::IsWindow(m_hWnd));
    ::GetClientRect(m_hWnd, rect);
}

void CWnd::GetWindowRect(LPRECT rect) const
{
    assert(::IsWindow(m_hWnd));
    ::GetWindowRect(m_hWnd, rect);
}

void CWnd::ScreenToClient(LPPOINT point) const
{
    assert(::IsWindow(m_hWnd));
    ::ScreenToClient(m_hWnd, point);
}

// Treats the RECT as two points, top-left and bottom-right, and maps both in one call; the null
// source window stands for the screen.
void CWnd::ScreenToClient(LPRECT rect) const
{
    assert(::IsWindow(m_hWnd));
    ::MapWindowPoints(nullptr, m_hWnd, reinterpret_cast<LPPOINT>(rect), 2);
}

void CWnd::ClientToScreen(LPPOINT point) const
{
    assert(::IsWindow(m_hWnd));
    ::ClientToScreen(m_hWnd, point);
}

void CWnd::ClientToScreen(LPRECT rect) const
{
    assert(::IsWindow(m_hWnd));
    ::MapWindowPoints(m_hWnd, nullptr, reinterpret_cast<LPPOINT>(rect), 2);
}

BOOL CWnd::IsWindowVisible() const
{
    assert(::IsWindow(m_hWnd));
    return ::IsWindowVisible(m_hWnd);
}

BOOL CWnd::IsWindowEnabled() const
{
    assert(::IsWindow(m_hWnd));
    return ::IsWindowEnabled(m_hWnd);
}

BOOL CWnd::IsChild(const CWnd* wnd) const
{
    assert(::IsWindow(m_hWnd));
    return ::IsChild(m_hWnd, wnd->GetSafeHwnd());
}

LRESULT CWnd::SendMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    assert(::IsWindow(m_hWnd));
    return ::SendMessageA(m_hWnd, message, wParam, lParam);
}

BOOL CWnd::PostMessage(UINT message, WPARAM wParam, LPARAM lParam) const
{
    assert(::IsWindow(m_hWnd));
    return ::PostMessageA(m_hWnd, message, wParam, lParam);
}

void CWnd::Invalidate(BOOL erase)
{
    assert(::IsWindow(m_hWnd));
    ::InvalidateRect(m_hWnd, nullptr, erase);
}

void CWnd::InvalidateRect(LPCRECT rect, BOOL erase)
{
    assert(::IsWindow(m_hWnd));
    ::InvalidateRect(m_hWnd, rect, erase);
}

void CWnd::ValidateRect(LPCRECT rect)
{
    assert(::IsWindow(m_hWnd));
    ::ValidateRect(m_hWnd, rect);
}

void CWnd::UpdateWindow()
{
    assert(::IsWindow(m_hWnd));
    ::UpdateWindow(m_hWnd);
}

BOOL CWnd::RedrawWindow(LPCRECT rect, HRGN region, UINT flags)
{
    assert(::IsWindow(m_hWnd));
    return ::RedrawWindow(m_hWnd, rect, region, flags);
}

HDC CWnd::GetDC()
{
    assert(::IsWindow(m_hWnd));
    return ::GetDC(m_hWnd);
}

// Takes a context obtained from GetDC on this same window; each GetDC needs its own release.
int CWnd::ReleaseDC(HDC hdc)
{
    assert(::IsWindow(m_hWnd));
    return ::ReleaseDC(m_hWnd, hdc);
}

void CWnd::MoveWindow(int x, int y, int width, int height, BOOL repaint)
{
    assert(::IsWindow(m_hWnd));
    ::MoveWindow(m_hWnd, x, y, width, height, repaint);
}

void CWnd::MoveWindow(LPCRECT rect, BOOL repaint)
{
    MoveWindow(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, repaint);
}

BOOL CWnd::SetWindowPos(HWND insertAfter, int x, int y, int width, int height, UINT flags)
{
    assert(::IsWindow(m_hWnd));
    return ::SetWindowPos(m_hWnd, insertAfter, x, y, width, height, flags);
}

BOOL CWnd::ShowWindow(int command)
{
    assert(::IsWindow(m_hWnd));
    return ::ShowWindow(m_hWnd, command);
}

BOOL CWnd::EnableWindow(BOOL enable)
{
    assert(::IsWindow(m_hWnd));
    return ::EnableWindow(m_hWnd, enable);
}

CWnd* CWnd::SetFocus()
{
    assert(::IsWindow(m_hWnd));
    // The window that had the focus before is returned, or null if there was none.
    return FromHandle(::SetFocus(m_hWnd));
}

CWnd* CWnd::GetFocus()
{
    return FromHandle(::GetFocus());
}

CWnd* CWnd::SetCapture()
{
    assert(::IsWindow(m_hWnd));
    return FromHandle(::SetCapture(m_hWnd));
}

BOOL CWnd::ReleaseCapture()
{
    return ::ReleaseCapture();
}

CWnd* CWnd::GetCapture()
{
    return FromHandle(::GetCapture());
}

UINT_PTR CWnd::SetTimer(UINT_PTR id, UINT elapse, TIMERPROC proc)
{
    assert(::IsWindow(m_hWnd));
    return ::SetTimer(m_hWnd, id, elapse, proc);
}

BOOL CWnd::KillTimer(UINT_PTR id)
{
    assert(::IsWindow(m_hWnd));
    return ::KillTimer(m_hWnd, id);
}

int CWnd::SetScrollInfo(int bar, SCROLLINFO* info, BOOL redraw)
{
    assert(::IsWindow(m_hWnd));
    // The caller fills in fMask and the matching fields; only the size is set here.
    info->cbSize = sizeof(SCROLLINFO);
    return ::SetScrollInfo(m_hWnd, bar, info, redraw);
}

BOOL CWnd::GetScrollInfo(int bar, SCROLLINFO* info, UINT mask) const
{
    assert(::IsWindow(m_hWnd));
    // The size and mask are overwritten here, so the caller may pass an uninitialised structure,
    // as GetScrollLimit does.
    info->cbSize = sizeof(SCROLLINFO);
    info->fMask = mask;
    return ::GetScrollInfo(m_hWnd, bar, info);
}

int CWnd::SetScrollPos(int bar, int pos, BOOL redraw)
{
    assert(::IsWindow(m_hWnd));
    return ::SetScrollPos(m_hWnd, bar, pos, redraw);
}

int CWnd::GetScrollPos(int bar) const
{
    assert(::IsWindow(m_hWnd));
    return ::GetScrollPos(m_hWnd, bar);
}

// The highest position that still shows a full last page. Range 0 to 99 with page 10 gives 99 - 9
// = 90. Page 0 subtracts nothing and gives 99, and a page larger than the range is held at nMin.
// Without scroll information the answer is 0.
int CWnd::GetScrollLimit(int bar) const
{
    SCROLLINFO info;
    if (!GetScrollInfo(bar, &info, SIF_RANGE | SIF_PAGE))
        return 0;
    return std::max(info.nMin, info.nMax - std::max(static_cast<int>(info.nPage) - 1, 0));
}

void CWnd::ShowScrollBar(UINT bar, BOOL show)
{
    assert(::IsWindow(m_hWnd));
    ::ShowScrollBar(m_hWnd, static_cast<int>(bar), show);
}

BOOL CWnd::EnableScrollBar(int bar, UINT arrows)
{
    assert(::IsWindow(m_hWnd));
    return ::EnableScrollBar(m_hWnd, static_cast<UINT>(bar), arrows);
}

// [SECTION] CScrollBar

CScrollBar* CScrollBar::FromHandle(HWND hwnd)
{
    // The cast holds because FromHandleOfClass returns either null or an object of the requested
    // class. A null handle, as sent for a window's own scroll bar, gives null.
    return static_cast<CScrollBar*>(FromHandleOfClass(hwnd, RUNTIME_CLASS(CScrollBar)));
}
