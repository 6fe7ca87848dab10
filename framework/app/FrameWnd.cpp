// CFrameWnd
//
// [SECTION] Creation      LoadFrame -> PreCreateWindow -> WM_CREATE -> OnCreateClient -> CreateView
// [SECTION] Commands      routing, command UI of menus and bars, accelerators
// [SECTION] Layout        bars along the edges, the view in the rest
// [SECTION] Control bars  docking, floating, showing
// [SECTION] Status text and title
#include "framework/app/FrameWnd.h"

#include "framework/app/CmdUI.h"
#include "framework/app/Document.h"
#include "framework/app/StatusBar.h"
#include "framework/app/View.h"
#include "framework/app/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CFrameWnd, CWnd)

namespace {

const char kFrameClassName[] = "TabulonFrame";

// Sides in the order a bar docks when its own side is not allowed.
const DWORD kDockSides[] = {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT};

// Returning TRUE keeps the enumeration going; FALSE would end it at the first window.
BOOL CALLBACK CollectWindow(HWND window, LPARAM windows)
{
    reinterpret_cast<std::vector<HWND>*>(windows)->push_back(window);
    return TRUE;
}

// The thread's top-level windows owned by `owner`, topmost first.
std::vector<HWND> WindowsOwnedBy(HWND owner)
{
    std::vector<HWND> windows;
    ::EnumThreadWindows(::GetCurrentThreadId(), CollectWindow, reinterpret_cast<LPARAM>(&windows));
    windows.erase(std::remove_if(windows.begin(), windows.end(),
                                 [owner](HWND window) { return ::GetWindow(window, GW_OWNER) != owner; }),
                  windows.end());
    return windows;
}

// ActivateFrame raises the frame for these commands alone, so a frame started minimised or
// inactive does not jump in front of the user's current window.
BOOL ActivatesWindow(int showCommand)
{
    return showCommand != SW_HIDE && showCommand != SW_MINIMIZE && showCommand != SW_SHOWMINNOACTIVE &&
           showCommand != SW_SHOWNA && showCommand != SW_SHOWNOACTIVATE;
}

} // namespace

BEGIN_MESSAGE_MAP(CFrameWnd, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_MESSAGE(WM_CLOSE, OnCloseMessage)
    ON_MESSAGE(WM_INITMENUPOPUP, OnInitMenuPopup)
    ON_MESSAGE(WM_MENUSELECT, OnMenuSelect)
    ON_MESSAGE(WM_ACTIVATE, OnActivateMessage)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChangedMessage)
    ON_COMMAND_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnBarCheck)
    ON_UPDATE_COMMAND_UI_RANGE(ID_VIEW_TOOLBAR, ID_VIEW_STATUS_BAR, OnUpdateControlBarMenu)
    ON_UPDATE_COMMAND_UI_RANGE(ID_INDICATOR_CAPS, ID_INDICATOR_SCRL, OnUpdateKeyIndicator)
END_MESSAGE_MAP()

// [SECTION] Creation

BOOL CFrameWnd::LoadFrame(UINT resourceId, DWORD style, CWnd* parent, CCreateContext* context)
{
    CString docString;
    docString.LoadString(resourceId);
    // The title is the resource string up to its first newline: "App\nDoc" has it at 3, so Left(3)
    // gives "App". A string without one is used whole.
    int newline = docString.Find('\n');
    m_title = newline < 0 ? docString : docString.Left(newline);

    HINSTANCE instance = GetResourceInstance();
    // Held in a member because PreCreateWindow, called during CreateEx, puts it into the creation
    // data.
    m_menuToLoad = ::LoadMenuA(instance, MAKEINTRESOURCEA(resourceId));
    m_accelerators = ::LoadAcceleratorsA(instance, MAKEINTRESOURCEA(resourceId));
    // If creation fails after the window exists, its destruction reaches PostNcDestroy, which
    // would delete this object while LoadFrame is still using it. Automatic deletion is therefore
    // off until CreateEx returns, and after a failure the object still belongs to the caller.
    m_bAutoDelete = FALSE;
    BOOL created = CreateEx(0, nullptr, m_title, style, CRect(0, 0, 0, 0), parent, 0, context);
    m_bAutoDelete = TRUE;
    // A window that was made took the menu with it when it went.
    if (!created && m_menuToLoad && ::IsMenu(m_menuToLoad))
        ::DestroyMenu(m_menuToLoad);
    m_menuToLoad = nullptr;
    if (!created)
        return FALSE;

    // LR_SHARED leaves the icons to the system, so the frame does not destroy them.
    auto loadIcon = [&](int size) {
        return static_cast<HICON>(::LoadImageA(instance, MAKEINTRESOURCEA(resourceId), IMAGE_ICON, size, size, LR_SHARED));
    };
    if (HICON icon = loadIcon(::GetSystemMetrics(SM_CXICON)))
        SendMessage(WM_SETICON, ICON_BIG, reinterpret_cast<LPARAM>(icon));
    if (HICON icon = loadIcon(::GetSystemMetrics(SM_CXSMICON)))
        SendMessage(WM_SETICON, ICON_SMALL, reinterpret_cast<LPARAM>(icon));
    return TRUE;
}

BOOL CFrameWnd::PreCreateWindow(CREATESTRUCTA& createStruct)
{
    if (!createStruct.lpszClass)
    {
        if (!RegisterWindowClass(kFrameClassName, CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW)))
            return FALSE;
        createStruct.lpszClass = kFrameClassName;
    }
    // With both bits set OnUpdateFrameTitle puts the document first, as in "a.txt - App".
    if (createStruct.style & FWS_ADDTOTITLE)
        createStruct.style |= FWS_PREFIXTITLE;
    // OnEraseBkgnd fills the whole client area; clipping keeps that fill off the bars and the
    // view, which would otherwise flicker.
    createStruct.style |= WS_CLIPCHILDREN;
    createStruct.dwExStyle |= WS_EX_CLIENTEDGE;
    // LoadFrame passes an empty rectangle, which lands here and lets the system choose place and
    // size. CW_USEDEFAULT works for overlapped windows, hence the test for child and pop-up
    // styles.
    if (!(createStruct.style & (WS_CHILD | WS_POPUP)) && createStruct.cx == 0 && createStruct.cy == 0)
    {
        createStruct.x = createStruct.y = CW_USEDEFAULT;
        createStruct.cx = createStruct.cy = CW_USEDEFAULT;
    }
    // For a child window this field holds the control id, so a menu must not be put there.
    if (!(createStruct.style & WS_CHILD) && !createStruct.hMenu)
        createStruct.hMenu = m_menuToLoad;
    return TRUE;
}

int CFrameWnd::OnCreate(LPCREATESTRUCTA createStruct)
{
    // Returning -1 from WM_CREATE makes the system destroy the window and the creation call fail.
    // The create parameter used below is the context that LoadFrame handed to CreateEx.
    if (Default() == -1)
        return -1;
    return OnCreateClient(createStruct, static_cast<CCreateContext*>(createStruct->lpCreateParams)) ? 0 : -1;
}

BOOL CFrameWnd::OnCreateClient(LPCREATESTRUCTA, CCreateContext* context)
{
    // A frame without a context or view class is valid and simply has no view; a view that was
    // asked for but not made fails the frame.
    return !context || !context->m_pNewViewClass || CreateView(context) != nullptr;
}

CView* CFrameWnd::CreateView(CCreateContext* context, UINT id)
{
    CObject* object = context->m_pNewViewClass->CreateObject();
    // The class comes from the context at run time, so it may turn out not to be a view; the
    // object is then deleted through its base pointer.
    CView* view = DynamicDowncast<CView>(object);
    if (!view)
    {
        delete object;
        return nullptr;
    }
    // As in LoadFrame, a failed creation must not delete the view by itself, because the delete
    // below would then be the second one.
    view->m_bAutoDelete = FALSE;
    if (!view->CreateEx(0, nullptr, nullptr, WS_CHILD | WS_VISIBLE | WS_BORDER, CRect(0, 0, 0, 0), this, id, context))
    {
        delete view;
        return nullptr;
    }
    view->m_bAutoDelete = TRUE;
    return view;
}

void CFrameWnd::InitialUpdateFrame(BOOL makeVisible)
{
    // The active view is settled before the initial updates, so that a view's OnInitialUpdate
    // already finds the frame's document and command route in place.
    if (!GetActiveView())
        SetActiveView(DynamicDowncast<CView>(FromHandlePermanent(::GetDlgItem(m_hWnd, IDW_PANE_FIRST))));
    // Goes through the direct children; control bars fail the downcast and are passed over.
    for (HWND child = ::GetWindow(m_hWnd, GW_CHILD); child; child = ::GetWindow(child, GW_HWNDNEXT))
    {
        if (CView* view = DynamicDowncast<CView>(FromHandlePermanent(child)))
            view->OnInitialUpdate();
    }
    OnUpdateFrameTitle(TRUE);
    SetMessageText(IDS_IDLE_MESSAGE);
    if (!makeVisible)
        return;
    int showCommand = -1;
    CWinApp* app = GetApp();
    if (app && app->m_pMainWnd == this)
    {
        // The program's start-up show command is meant for the first showing of the main window.
        // Setting it to -1 afterwards makes later calls choose by the window's state.
        showCommand = app->m_nCmdShow;
        app->m_nCmdShow = -1;
    }
    ActivateFrame(showCommand);
}

void CFrameWnd::ActivateFrame(int showCommand)
{
    // -1 stands for no particular command: a hidden frame is shown normally, a minimised one
    // restored, and a visible one keeps its size.
    if (showCommand == -1)
        showCommand = !IsWindowVisible() ? SW_SHOWNORMAL : (::IsIconic(m_hWnd) ? SW_RESTORE : SW_SHOW);
    ShowWindow(showCommand);
    if (ActivatesWindow(showCommand))
        ::BringWindowToTop(m_hWnd);
}

// Runs when the window is gone. The main window's end also ends the message loop, and the deletion
// comes last because no member may be touched after it.
void CFrameWnd::PostNcDestroy()
{
    CWinApp* app = GetApp();
    if (app && app->m_pMainWnd == this)
    {
        app->m_pMainWnd = nullptr;
        ::PostQuitMessage(0);
    }
    if (m_bAutoDelete)
        delete this;
}

LRESULT CFrameWnd::OnCloseMessage(WPARAM, LPARAM)
{
    CDocument* document = GetActiveDocument();
    // When the user cancels or the save fails, the frame stays open with its document.
    if (document && !document->SaveModified())
        return 0;
    // The frame may have deleted itself when this returns, so nothing after it uses a member.
    DestroyWindow();
    return 0;
}

void CFrameWnd::OnSetFocus(CWnd*)
{
    // The frame has no use for keystrokes itself, so it passes the focus to the view.
    if (CView* view = GetActiveView())
        view->SetFocus();
    else
        Default();
}

CView* CFrameWnd::GetActiveView() const
{
    // The frame stores a window handle and looks the object up at each call, so it holds no
    // pointer that could outlive the view.
    return DynamicDowncast<CView>(FromHandlePermanent(m_activeView));
}

void CFrameWnd::SetActiveView(CView* view)
{
    m_activeView = view ? view->GetSafeHwnd() : nullptr;
}

CDocument* CFrameWnd::GetActiveDocument() const
{
    CView* view = GetActiveView();
    return view ? view->GetDocument() : nullptr;
}

// [SECTION] Commands

BOOL CFrameWnd::OnCmdMsg(UINT id, int code, void* extra, LRESULT* result)
{
    // Commands go to the active view first, then to the frame and last to the application; the
    // first one that handles the command ends the search. Handler queries take the same route, so
    // a command counts as available when any of the three would accept it.
    CView* view = GetActiveView();
    if (view && view->OnCmdMsg(id, code, extra, result))
        return TRUE;
    BOOL handled = IsCommandHandlerQuery(code, extra) ? HandlesCommand(GetMessageMap(), id)
                                                        : CWnd::OnCmdMsg(id, code, extra, result);
    if (handled)
        return TRUE;
    CWinApp* app = GetApp();
    return app && app->OnCmdMsg(id, code, extra, result);
}

LRESULT CFrameWnd::OnInitMenuPopup(WPARAM wParam, LPARAM lParam)
{
    if (HIWORD(lParam))
        return 0; // the window menu
    CCmdUI commandUI;
    commandUI.m_hMenu = reinterpret_cast<HMENU>(wParam);
    commandUI.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(commandUI.m_hMenu));
    // Position and count are fields of the command UI object, so a handler that adds or removes
    // items can adjust them and the loop follows.
    for (commandUI.m_nIndex = 0; commandUI.m_nIndex < commandUI.m_nIndexMax; ++commandUI.m_nIndex)
    {
        commandUI.m_nID = ::GetMenuItemID(commandUI.m_hMenu, static_cast<int>(commandUI.m_nIndex));
        if (commandUI.m_nID == static_cast<UINT>(-1))
            continue; // a submenu
        commandUI.DoUpdate(this, m_bAutoMenuEnable);
    }
    return 0;
}

BOOL CFrameWnd::PreTranslateMessage(MSG* msg)
{
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST || !m_accelerators)
        return FALSE;
    // GA_ROOTOWNER climbs through parents and owners, so keys typed in a tool window owned by this
    // frame still work as its accelerators, while those of unrelated windows do not.
    if (::GetAncestor(msg->hwnd, GA_ROOTOWNER) != m_hWnd)
        return FALSE;
    // Edit boxes keep their own keys: Ctrl+C there copies text.
    if (::SendMessageA(msg->hwnd, WM_GETDLGCODE, 0, 0) & DLGC_HASSETSEL)
        return FALSE;
    // A nonzero result means the key became a command and must not be dispatched again.
    return ::TranslateAcceleratorA(m_hWnd, m_accelerators, msg);
}

void CFrameWnd::OnBarCheck(UINT id)
{
    if (CControlBar* bar = GetControlBar(id))
        ShowControlBar(bar, !bar->IsVisible());
}

void CFrameWnd::OnUpdateControlBarMenu(CCmdUI* commandUI)
{
    CControlBar* bar = GetControlBar(commandUI->m_nID);
    // A menu item whose bar does not exist is greyed instead of shown unchecked.
    if (!bar)
    {
        commandUI->Enable(FALSE);
        return;
    }
    commandUI->SetCheck(bar->IsVisible() ? 1 : 0);
}

void CFrameWnd::OnUpdateKeyIndicator(CCmdUI* commandUI)
{
    int key = commandUI->m_nID == ID_INDICATOR_CAPS ? VK_CAPITAL
              : commandUI->m_nID == ID_INDICATOR_NUM ? VK_NUMLOCK
                                                     : VK_SCROLL;
    // The low bit of GetKeyState is the toggle state and the high bit says whether the key is
    // down: Caps Lock on but released gives 1.
    commandUI->Enable((::GetKeyState(key) & 1) != 0);
}

void CFrameWnd::OnIdleUpdateCmdUI()
{
    for (CControlBar* bar : m_controlBars)
    {
        // Hidden bars are skipped; their controls catch up at the first idle pass after they are
        // shown.
        if (bar->IsVisible())
            bar->OnUpdateCmdUI(this, m_bAutoMenuEnable);
    }
    OnUpdateFrameTitle(TRUE);
}

// [SECTION] Layout

void CFrameWnd::OnSize(UINT type, int, int)
{
    Default();
    // A minimised frame has no client area, and a layout for it would squeeze everything to
    // nothing.
    if (type != SIZE_MINIMIZED)
        RecalcLayout();
}

BOOL CFrameWnd::OnEraseBkgnd(CDC* dc)
{
    // What the bars and the view leave uncovered, beside a short docked bar say.
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    return TRUE;
}

void CFrameWnd::RecalcLayout()
{
    // Moving a bar or the view can lead back here through their own size handling; the flag stops
    // a nested run from working with half-finished rectangles.
    if (m_inRecalcLayout || !m_hWnd)
        return;
    m_inRecalcLayout = TRUE;
    CRect rest;
    GetClientRect(&rest);
    // Rows along the top and bottom edges first, then columns in what is left.
    for (BOOL rows : {TRUE, FALSE})
    {
        // Bars on the same side are placed in list order, so the one added first lies nearest to
        // the edge.
        for (CControlBar* bar : m_controlBars)
        {
            DWORD side = bar->GetDockedSide();
            BOOL horizontal = (side & (CBRS_ALIGN_TOP | CBRS_ALIGN_BOTTOM)) != 0;
            if (side == 0 || horizontal != rows || !bar->IsVisible())
                continue;
            // The bar is offered the length still free. In an 800 by 600 client area, a top bar 28
            // high leaves 572, so a left bar is asked for a height of 572; if it is 60 wide, the
            // view gets 740 by 572 at (60, 28).
            CSize size = bar->CalcFixedLayout(horizontal ? rest.Width() : rest.Height(), horizontal);
            CRect place;
            switch (side)
            {
            case CBRS_ALIGN_TOP:
                place = CRect(rest.left, rest.top, rest.left + size.cx, rest.top + size.cy);
                // The limit keeps the remaining area from turning negative: with 20 pixels left
                // and a bar of 28, top stops at bottom and the height is 0.
                rest.top = std::min(rest.top + size.cy, rest.bottom);
                break;
            case CBRS_ALIGN_BOTTOM:
                place = CRect(rest.left, rest.bottom - size.cy, rest.left + size.cx, rest.bottom);
                rest.bottom = std::max(rest.bottom - size.cy, rest.top);
                break;
            case CBRS_ALIGN_LEFT:
                place = CRect(rest.left, rest.top, rest.left + size.cx, rest.top + size.cy);
                rest.left = std::min(rest.left + size.cx, rest.right);
                break;
            default:
                place = CRect(rest.right - size.cx, rest.top, rest.right, rest.top + size.cy);
                rest.right = std::max(rest.right - size.cx, rest.left);
                break;
            }
            bar->MoveWindow(&place);
        }
    }
    if (HWND view = ::GetDlgItem(m_hWnd, IDW_PANE_FIRST))
        ::MoveWindow(view, rest.left, rest.top, rest.Width(), rest.Height(), TRUE);
    m_inRecalcLayout = FALSE;
}

LRESULT CFrameWnd::OnDpiChangedMessage(WPARAM wParam, LPARAM lParam)
{
    // Floating bars follow the DPI of their own tool windows.
    CDpi dpi = CDpi::FromDpiChanged(wParam);
    // The bars learn the new DPI before the frame is resized, because that resize already lays
    // them out through OnSize.
    for (CControlBar* bar : m_controlBars)
    {
        if (!bar->IsFloating())
            bar->SetDpi(dpi);
    }
    const RECT& suggested = *reinterpret_cast<const RECT*>(lParam);
    SetWindowPos(nullptr, suggested.left, suggested.top, suggested.right - suggested.left,
                 suggested.bottom - suggested.top, SWP_NOZORDER | SWP_NOACTIVATE);
    // The size may be the same while the bars are not.
    RecalcLayout();
    return 0;
}

// [SECTION] Control bars

void CFrameWnd::AddControlBar(CControlBar* bar)
{
    m_controlBars.push_back(bar);
}

void CFrameWnd::RemoveControlBar(CControlBar* bar)
{
    m_controlBars.erase(std::remove(m_controlBars.begin(), m_controlBars.end(), bar), m_controlBars.end());
}

CControlBar* CFrameWnd::GetControlBar(UINT id) const
{
    for (CControlBar* bar : m_controlBars)
    {
        // A bar can be in the list before its window exists, and then it has no control id to
        // compare.
        if (bar->GetSafeHwnd() && static_cast<UINT>(bar->GetDlgCtrlID()) == id)
            return bar;
    }
    return nullptr;
}

void CFrameWnd::EnableDocking(DWORD dockStyle)
{
    // Sides add up over several calls; the mask keeps other style bits out.
    m_dockStyle |= dockStyle & CBRS_ALIGN_ANY;
}

void CFrameWnd::DockControlBar(CControlBar* bar)
{
    DWORD own = bar->GetBarStyle() & CBRS_ALIGN_ANY;
    DWORD side = 0;
    // The first pass tries the sides in the bar's own style, the second the rest, and the first
    // side allowed wins. A bar styled for the left that cannot dock there is tried at the top, the
    // bottom and the right, in that order.
    for (BOOL ownSides : {TRUE, FALSE})
    {
        for (DWORD candidate : kDockSides)
        {
            if (!side && ((own & candidate) != 0) == ownSides && bar->CanDockAt(candidate))
                side = candidate;
        }
    }
    // With no side allowed the bar stays as it is.
    if (!side)
        return;
    bar->Dock(side);
    RecalcLayout();
}

void CFrameWnd::FloatControlBar(CControlBar* bar, CPoint point, DWORD style)
{
    // Floating frees the bar's strip, which the layout gives to the others and the view.
    if (bar->Float(point, style))
        RecalcLayout();
}

void CFrameWnd::ShowControlBar(CControlBar* bar, BOOL show)
{
    bar->ShowBar(show);
    RecalcLayout();
}

// [SECTION] Status text and title

void CFrameWnd::SetMessageText(const char* text)
{
    auto* statusBar = DynamicDowncast<CStatusBar>(GetControlBar(IDW_STATUS_BAR));
    int pane = statusBar ? statusBar->CommandToIndex(0) : -1;
    // Without a message pane the text is not remembered either, so the same text still gets
    // through once the status bar exists. An unchanged text is dropped to spare a repaint.
    if (pane < 0 || m_messageText == text)
        return;
    m_messageText = text;
    statusBar->SetPaneText(pane, text);
}

void CFrameWnd::SetMessageText(UINT id)
{
    SetMessageText(GetCommandPrompt(id));
}

LRESULT CFrameWnd::OnMenuSelect(WPARAM wParam, LPARAM lParam)
{
    UINT flags = HIWORD(wParam);
    // Tested first because 0xFFFF also contains the pop-up, separator and system menu bits of the
    // next test.
    if (flags == 0xFFFF && lParam == 0)
        SetMessageText(IDS_IDLE_MESSAGE); // the menu closed
    else if (flags & (MF_POPUP | MF_SEPARATOR | MF_SYSMENU))
        SetMessageText("");
    else
        SetMessageText(static_cast<UINT>(LOWORD(wParam)));
    return 0;
}

LRESULT CFrameWnd::OnActivateMessage(WPARAM wParam, LPARAM lParam)
{
    // The default handling comes first; the captions are corrected after it.
    LRESULT result = Default();
    std::vector<HWND> group = ActivationGroup();
    if (LOWORD(wParam) == WA_INACTIVE)
    {
        HWND activated = reinterpret_cast<HWND>(lParam);
        // Activation moved to another window of the group, for example from the frame to its tool
        // window, so this caption goes on looking active.
        if (std::find(group.begin(), group.end(), activated) != group.end())
        {
            ::SendMessageA(m_hWnd, WM_NCACTIVATE, TRUE, 0);
        }
        else
        {
            // Activation left the group, so the other members lose their active captions along
            // with this one.
            for (HWND member : group)
                if (member != m_hWnd)
                    ::SendMessageA(member, WM_NCACTIVATE, FALSE, 0);
        }
        return result;
    }
    for (HWND member : group)
        if (member != m_hWnd)
            ::SendMessageA(member, WM_NCACTIVATE, TRUE, 0);
    // Owned windows stay above their owner. Wine keeps only owned pop-ups there, and
    // without a window manager the display raises a clicked frame while Wine's own order
    // may still list its owned windows on top, where a move to the top changes nothing:
    // each goes below the frame and back on top, so that both orders agree, and the
    // windows keep their own order.
    for (HWND owned : OwnedWindows())
    {
        // SWP_NOACTIVATE matters here: activating an owned window would take the activation away
        // from the frame while it is still handling it.
        const UINT keep = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE;
        ::SetWindowPos(owned, m_hWnd, 0, 0, 0, 0, keep);
        ::SetWindowPos(owned, HWND_TOP, 0, 0, 0, 0, keep);
    }
    return result;
}

std::vector<HWND> CFrameWnd::ActivationGroup() const
{
    // A frame that follows its owner uses the owner's group, any other its own. For a main frame M
    // with following tool windows T1 and T2, the group is M, T1, T2 whichever of them asks.
    HWND owner = SyncsActivationWithOwner() ? ::GetWindow(m_hWnd, GW_OWNER) : nullptr;
    if (!owner)
        owner = m_hWnd;
    std::vector<HWND> group = {owner};
    for (HWND window : WindowsOwnedBy(owner))
    {
        auto* frame = DynamicDowncast<CFrameWnd>(CWnd::FromHandlePermanent(window));
        // Owned windows that are not frames, or do not follow their owner, such as message boxes,
        // keep their own caption state.
        if (frame && frame->SyncsActivationWithOwner())
            group.push_back(window);
    }
    return group;
}

std::vector<HWND> CFrameWnd::OwnedWindows() const
{
    std::vector<HWND> owned = WindowsOwnedBy(m_hWnd);
    owned.erase(std::remove_if(owned.begin(), owned.end(), [](HWND window) { return !::IsWindowVisible(window); }),
                owned.end());
    // The list arrives topmost first and is turned round because the caller raises the windows one
    // by one. With A above B, B is raised first and A after it, so A ends on top again.
    std::reverse(owned.begin(), owned.end());
    return owned;
}

void CFrameWnd::OnUpdateFrameTitle(BOOL addToTitle)
{
    CString title = m_title;
    CDocument* document = GetActiveDocument();
    if (addToTitle && (GetStyle() & FWS_ADDTOTITLE) && document && !document->GetTitle().IsEmpty())
    {
        title = (GetStyle() & FWS_PREFIXTITLE) ? document->GetTitle() + " - " + m_title
                                               : m_title + " - " + document->GetTitle();
    }
    CString current;
    GetWindowText(current);
    // This runs at each idle update, so the title is set when it differs, which avoids needless
    // redrawing of the caption.
    if (current != title)
        SetWindowText(title);
}
