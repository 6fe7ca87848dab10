// The frame: layout of bars and view, toolbar, status bar, dialog bars, title, closing.
#include "framework/app/CmdUI.h"
#include "tests/app/AppTestsResource.h"
#include "tests/app/TestShell.h"
#include "tests/support/Input.h"
#include "tests/support/Picture.h"

#include <commctrl.h>

namespace {

// GetWindowRect answers in screen coordinates; converting them to the frame's client area lets the
// tests compare bars, view and client rectangle directly, wherever the frame stands.
CRect ClientRectIn(CWnd& wnd, CWnd* frame)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    frame->ScreenToClient(&rect);
    return rect;
}

CString MessagePaneText(CTestFrame* frame)
{
    return frame->m_statusBar.GetPaneText(0);
}

// The toggled state of a lock key while this lives.
class ToggledKey
{
public:
    // The low bit of a key's state byte is its toggle and the high bit says that it is held down.
    // Only the low bit changes: 0x80 becomes 0x81 when switched on. SetKeyboardState affects the
    // calling thread's table, not the keyboard's lights.
    ToggledKey(UINT key, bool on) : m_key(key)
    {
        ::GetKeyboardState(m_state);
        m_previous = m_state[key];
        m_state[key] = static_cast<BYTE>(on ? (m_previous | 1) : (m_previous & ~1));
        ::SetKeyboardState(m_state);
    }
    // Writes back the whole table saved at construction, with this key's old byte. Nested objects
    // must therefore end in reverse order, as scopes ensure: the inner one restores a table that
    // still holds the outer key's change, then the outer one removes that.
    ~ToggledKey()
    {
        m_state[m_key] = m_previous;
        ::SetKeyboardState(m_state);
    }

private:
    UINT m_key;
    // GetKeyboardState fills one byte for each of 256 virtual keys, so the size is fixed.
    BYTE m_state[256];
    BYTE m_previous;
};

using FrameLayoutTest = ShellTest;

// The view's expected rectangle is built from the edges of its neighbours, so a gap or an overlap
// of a single pixel fails.
TEST_F(FrameLayoutTest, ToolbarOnTopStatusBarAtTheBottomViewBetween)
{
    CTestFrame* frame = Frame();
    CRect client;
    frame->GetClientRect(&client);
    CRect toolBar = ClientRectIn(frame->m_toolBar, frame);
    CRect statusBar = ClientRectIn(frame->m_statusBar, frame);
    CRect view = ClientRectIn(*View(), frame);

    EXPECT_EQ(toolBar.TopLeft(), CPoint(0, 0));
    EXPECT_EQ(toolBar.Width(), client.Width());
    EXPECT_GT(toolBar.Height(), 15);
    EXPECT_EQ(statusBar.bottom, client.bottom);
    EXPECT_EQ(statusBar.Width(), client.Width());
    EXPECT_GT(statusBar.Height(), 0);
    EXPECT_EQ(view, CRect(0, toolBar.bottom, client.right, statusBar.top));
}

// The bars go one after the other, so the view is seen first without the toolbar, then filling the
// whole client area, then below the returned toolbar while the status bar stays hidden.
TEST_F(FrameLayoutTest, BarCommandsHideAndShowTheBarsAndTheViewTakesTheRoom)
{
    CTestFrame* frame = Frame();
    SendCommand(ID_VIEW_TOOLBAR);
    EXPECT_FALSE(frame->m_toolBar.IsVisible());
    EXPECT_EQ(ClientRectIn(*View(), frame).top, 0);

    SendCommand(ID_VIEW_STATUS_BAR);
    CRect client;
    frame->GetClientRect(&client);
    EXPECT_EQ(ClientRectIn(*View(), frame), client);

    SendCommand(ID_VIEW_TOOLBAR);
    EXPECT_TRUE(frame->m_toolBar.IsVisible());
    EXPECT_EQ(ClientRectIn(*View(), frame).top, ClientRectIn(frame->m_toolBar, frame).bottom);
}

TEST_F(FrameLayoutTest, TitleShowsTheDocumentBeforeTheApplication)
{
    CString title;
    Frame()->GetWindowText(title);
    EXPECT_STREQ(title, "Untitled - Frame Tests");

    // Only the file name reaches the title, not its folder, and setting the path is enough to
    // renew the title: the test makes no other call in between.
    Document()->SetPathName("C:\\layouts\\sales.tab", FALSE);
    Frame()->GetWindowText(title);
    EXPECT_STREQ(title, "sales.tab - Frame Tests");
}

TEST_F(FrameLayoutTest, ClosingTheMainFrameEndsTheMessageLoop)
{
    // Sent rather than posted, so the close has been handled by the time the application's main
    // window pointer is checked.
    Frame()->SendMessage(WM_CLOSE);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    MSG msg;
    // The message is only looked at and stays in the queue, where a message loop would find it and
    // end.
    EXPECT_TRUE(::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_NOREMOVE));
}

using ToolBarTest = ShellTest;

// The separator counts as an item with id 0, which is why five items hold four commands and index
// 2 is no button.
TEST_F(ToolBarTest, ButtonsFollowTheResource)
{
    CToolBar& toolBar = Frame()->m_toolBar;
    ASSERT_EQ(toolBar.GetCount(), 5);
    std::vector<UINT> ids;
    for (int index = 0; index < toolBar.GetCount(); ++index)
        ids.push_back(toolBar.GetItemID(index));
    EXPECT_EQ(ids, (std::vector<UINT>{ID_FILE_NEW, ID_TEST_VIEW_ONLY, 0, ID_TEST_UNHANDLED, ID_TEST_CHECKED}));
}

// The test calls the idle update itself, as no message loop runs here. A button is enabled by a
// command handler or by an update handler alone: ID_TEST_CHECKED has only the latter,
// ID_TEST_UNHANDLED has neither and is disabled.
TEST_F(ToolBarTest, IdleUpdateEnablesHandledButtonsOnly)
{
    CToolBar& toolBar = Frame()->m_toolBar;
    Frame()->OnIdleUpdateCmdUI();
    auto state = [&](UINT id) { return toolBar.GetButtonState(toolBar.CommandToIndex(id)); };
    EXPECT_TRUE(state(ID_FILE_NEW) & TBSTATE_ENABLED);
    EXPECT_TRUE(state(ID_TEST_VIEW_ONLY) & TBSTATE_ENABLED);
    EXPECT_FALSE(state(ID_TEST_UNHANDLED) & TBSTATE_ENABLED);
    EXPECT_TRUE(state(ID_TEST_CHECKED) & TBSTATE_ENABLED);
    EXPECT_TRUE(state(ID_TEST_CHECKED) & TBSTATE_CHECKED);
}

// The click goes to the button's centre in the toolbar's client coordinates. The log entry names
// the target that handled the command and the number of ID_TEST_VIEW_ONLY, 33001.
TEST_F(ToolBarTest, ClickingAButtonSendsItsCommand)
{
    CToolBar& toolBar = Frame()->m_toolBar;
    CRect button;
    toolBar.GetItemRect(toolBar.CommandToIndex(ID_TEST_VIEW_ONLY), &button);
    SendClick(toolBar.GetSafeHwnd(), button.CenterPoint().x, button.CenterPoint().y);
    EXPECT_EQ(CommandLog(), std::vector<std::string>{"view:33001"});
}

// An empty tooltip stands for a command that has no tooltip part. ID_TEST_UNHANDLED is such a
// case, although it does have a prompt for the status bar.
struct TooltipCase
{
    UINT id;
    const char* tooltip;
};

class ToolTipTest : public ShellTest, public ::testing::WithParamInterface<TooltipCase>
{
};

// The test plays the tooltip control and sends the toolbar the request for a text. Both forms are
// tried because a tooltip control may ask in ANSI or in Unicode, and each structure needs a string
// of its own kind.
TEST_P(ToolTipTest, TooltipIsTheSecondPartOfTheCommandString)
{
    HWND toolBar = Frame()->m_toolBar.GetSafeHwnd();
    NMTTDISPINFOA ansi = {};
    ansi.hdr = {nullptr, GetParam().id, TTN_GETDISPINFOA};
    ::SendMessageA(toolBar, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&ansi));
    EXPECT_STREQ(ansi.lpszText, GetParam().tooltip);

    NMTTDISPINFOW wide = {};
    wide.hdr = {nullptr, GetParam().id, TTN_GETDISPINFOW};
    ::SendMessageA(toolBar, WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&wide));
    EXPECT_STREQ(FromWide(wide.lpszText), GetParam().tooltip);
}

INSTANTIATE_TEST_SUITE_P(Commands, ToolTipTest,
                         ::testing::Values(TooltipCase{ID_FILE_NEW, "New"}, TooltipCase{ID_TEST_VIEW_ONLY, "View only"},
                                           TooltipCase{ID_TEST_UNHANDLED, ""}, TooltipCase{ID_TEST_CHECKED, ""}));

// The pointer passes from one button straight to the next, so the second prompt must replace the
// first without a leave message in between. Only WM_MOUSELEAVE brings the idle text back.
TEST_F(ToolBarTest, StatusBarShowsThePromptOfTheButtonUnderTheMouse)
{
    CToolBar& toolBar = Frame()->m_toolBar;
    EXPECT_STREQ(MessagePaneText(Frame()), "Ready");
    CRect button;
    toolBar.GetItemRect(toolBar.CommandToIndex(ID_FILE_NEW), &button);
    SendMouse(toolBar.GetSafeHwnd(), WM_MOUSEMOVE, button.CenterPoint().x, button.CenterPoint().y);
    EXPECT_STREQ(MessagePaneText(Frame()), "Create a new document");

    toolBar.GetItemRect(toolBar.CommandToIndex(ID_TEST_UNHANDLED), &button);
    SendMouse(toolBar.GetSafeHwnd(), WM_MOUSEMOVE, button.CenterPoint().x, button.CenterPoint().y);
    EXPECT_STREQ(MessagePaneText(Frame()), "Handled by nobody");

    toolBar.SendMessage(WM_MOUSELEAVE);
    EXPECT_STREQ(MessagePaneText(Frame()), "Ready");
}

// A mouse move that reaches the toolbar after the pointer has gone on (the queue lags
// behind a quick pointer) draws its button hot: the bar still learns that the pointer
// has left, and the button goes back to its normal look.
TEST_F(ToolBarTest, AButtonIsNotLeftHotWhenThePointerHasMovedOn)
{
    CToolBar& toolBar = Frame()->m_toolBar;
    HWND bar = toolBar.GetSafeHwnd();
    // The frame must really be on screen here, since the test depends on where the system's
    // pointer is and not only on sent messages.
    Frame()->ShowWindow(SW_SHOW);
    ::SetForegroundWindow(Frame()->GetSafeHwnd());
    // Lets the pending paint messages through, so that the picture taken as the normal look is of
    // a finished toolbar.
    PumpMessages();
    CRect button;
    toolBar.GetItemRect(toolBar.CommandToIndex(ID_FILE_NEW), &button);
    Picture normal = CapturePicture(bar);

    // The pointer is over the view by the time the move on the button is handled.
    CRect view;
    View()->GetWindowRect(&view);
    ::SetCursorPos(view.CenterPoint().x, view.CenterPoint().y);
    // The message claims a position on the button while the real pointer is already over the view,
    // which is the lag under test.
    SendMouse(bar, WM_MOUSEMOVE, button.CenterPoint().x, button.CenterPoint().y);
    CPoint inView = view.CenterPoint();
    View()->ScreenToClient(&inView);
    SendMouse(View()->GetSafeHwnd(), WM_MOUSEMOVE, inView.x, inView.y);
    // Fifty rounds of 10 ms give about half a second for the leave message to arrive, pumping each
    // time because it comes through the queue.
    for (int wait = 0; wait < 50; ++wait)
    {
        ::Sleep(10);
        PumpMessages();
    }

    // TB_GETHOTITEM answers -1 when no button is hot. The pixels are compared as well, since the
    // control's state alone does not show that the button was redrawn.
    EXPECT_EQ(-1, static_cast<int>(toolBar.SendMessage(TB_GETHOTITEM)));
    Picture after = CapturePicture(bar);
    int changed = 0;
    for (int y = button.top; y < button.bottom; ++y)
        for (int x = button.left; x < button.right; ++x)
            changed += after.At(x, y) != normal.At(x, y);
    EXPECT_EQ(0, changed);
    EXPECT_STREQ(MessagePaneText(Frame()), "Ready");
}

using StatusBarTest = ShellTest;

// The message pane has id 0 and comes first, so the indicators have indexes 1 to 3. A command
// without a pane gives -1.
TEST_F(StatusBarTest, MessagePaneThenTheKeyIndicators)
{
    CStatusBar& statusBar = Frame()->m_statusBar;
    ASSERT_EQ(statusBar.GetCount(), 4);
    EXPECT_EQ(statusBar.GetItemID(0), 0u);
    EXPECT_EQ(statusBar.GetItemID(1), static_cast<UINT>(ID_INDICATOR_CAPS));
    EXPECT_EQ(statusBar.CommandToIndex(ID_INDICATOR_SCRL), 3);
    EXPECT_EQ(statusBar.CommandToIndex(ID_FILE_NEW), -1);

    RECT message;
    RECT caps;
    statusBar.SendMessage(SB_GETRECT, 0, reinterpret_cast<LPARAM>(&message));
    statusBar.SendMessage(SB_GETRECT, 1, reinterpret_cast<LPARAM>(&caps));
    // The message pane takes the room that the indicators leave, so it must be wider than three
    // panes like the first indicator.
    EXPECT_GT(message.right - message.left, 3 * (caps.right - caps.left));
}

// The inner block restores both keys before the second half switches Caps Lock off. Num Lock is
// forced off meanwhile, so the result does not depend on how the machine's keys happen to stand.
TEST_F(StatusBarTest, KeyIndicatorShowsWhileItsKeyIsToggledOn)
{
    CStatusBar& statusBar = Frame()->m_statusBar;
    {
        ToggledKey caps(VK_CAPITAL, true);
        ToggledKey num(VK_NUMLOCK, false);
        Frame()->OnIdleUpdateCmdUI();
        EXPECT_STREQ(statusBar.GetPaneText(1), "CAP");
        EXPECT_STREQ(statusBar.GetPaneText(2), "");
    }
    ToggledKey caps(VK_CAPITAL, false);
    Frame()->OnIdleUpdateCmdUI();
    EXPECT_STREQ(statusBar.GetPaneText(1), "");
}

// Three forms of the message: a command item shows its prompt, a popup has no command and empties
// the pane, and flags of 0xFFFF with no menu handle say that the menu has closed, which restores
// the idle text.
TEST_F(StatusBarTest, MenuItemsShowTheirPromptWhileSelected)
{
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(ID_FILE_NEW, MF_HILITE), 0);
    EXPECT_STREQ(MessagePaneText(Frame()), "Create a new document");
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, MF_POPUP | MF_HILITE), 0);
    EXPECT_STREQ(MessagePaneText(Frame()), "");
    Frame()->SendMessage(WM_MENUSELECT, MAKEWPARAM(0, 0xFFFF), 0);
    EXPECT_STREQ(MessagePaneText(Frame()), "Ready");
}

using DialogBarTest = ShellTest;

// The tool window exists from the start although the bar is hidden. Being owned by the frame, it
// stays above it and is hidden when the frame is minimised, while still being a top-level window.
TEST_F(DialogBarTest, BarsStartHiddenAndFloatingAsToolWindows)
{
    for (CDialogBar* bar : {&Frame()->m_floatingBar, &Frame()->m_topBar})
    {
        EXPECT_TRUE(bar->IsFloating());
        EXPECT_FALSE(bar->IsVisible());
        CWnd* toolWindow = bar->GetFloatingFrame();
        ASSERT_NE(toolWindow, nullptr);
        EXPECT_FALSE(toolWindow->GetStyle() & WS_VISIBLE);
        EXPECT_TRUE(toolWindow->GetExStyle() & WS_EX_TOOLWINDOW);
        EXPECT_EQ(::GetWindow(toolWindow->GetSafeHwnd(), GW_OWNER), Frame()->GetSafeHwnd());
    }
    CString caption;
    Frame()->m_floatingBar.GetFloatingFrame()->GetWindowText(caption);
    EXPECT_STREQ(caption, "Floating");
    CRect window;
    Frame()->m_floatingBar.GetFloatingFrame()->GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(100, 200));
}

TEST_F(DialogBarTest, TheBarCommandTogglesTheToolWindowAndItsCheckMark)
{
    CDialogBar& bar = Frame()->m_floatingBar;
    // Positions count from 0: the second menu of the menu bar, then the popup at its seventh
    // place. Changing the test menu's order breaks this lookup.
    HMENU bars = ::GetSubMenu(::GetSubMenu(::GetMenu(Frame()->GetSafeHwnd()), 1), 6);
    // The check mark is brought up to date when the popup is about to open, so each query sends
    // that message first; GetMenuState alone would read the mark left by the previous update.
    auto checked = [&] {
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(bars), MAKELPARAM(6, FALSE));
        return (::GetMenuState(bars, ID_TEST_FLOATING_BAR, MF_BYCOMMAND) & MF_CHECKED) != 0;
    };
    EXPECT_FALSE(checked());

    SendCommand(ID_TEST_FLOATING_BAR);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_TRUE(bar.GetFloatingFrame()->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(checked());

    SendCommand(ID_TEST_FLOATING_BAR);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(bar.GetFloatingFrame()->GetStyle() & WS_VISIBLE);
    EXPECT_FALSE(checked());
}

// Closing hides the tool window instead of destroying it, so the bar keeps its floating frame and
// can be shown again.
TEST_F(DialogBarTest, ClosingTheToolWindowHidesTheBar)
{
    CDialogBar& bar = Frame()->m_topBar;
    SendCommand(ID_TEST_TOP_BAR);
    bar.GetFloatingFrame()->SendMessage(WM_CLOSE);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_NE(bar.GetFloatingFrame(), nullptr);
}

// Both bars are shown first and get the same double click, so only their docking permission makes
// the difference. The docked bar becomes a child of the frame, placed under the toolbar, and the
// view starts below it.
TEST_F(DialogBarTest, DoubleClickOnTheCaptionDocksOnlyWhereAllowed)
{
    CTestFrame* frame = Frame();
    SendCommand(ID_TEST_FLOATING_BAR);
    SendCommand(ID_TEST_TOP_BAR);
    frame->m_floatingBar.GetFloatingFrame()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION);
    EXPECT_TRUE(frame->m_floatingBar.IsFloating());

    frame->m_topBar.GetFloatingFrame()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION);
    ASSERT_FALSE(frame->m_topBar.IsFloating());
    EXPECT_EQ(frame->m_topBar.GetDockedSide(), static_cast<DWORD>(CBRS_ALIGN_TOP));
    EXPECT_EQ(frame->m_topBar.GetParent()->GetSafeHwnd(), frame->GetSafeHwnd());
    CRect toolBar = ClientRectIn(frame->m_toolBar, frame);
    CRect topBar = ClientRectIn(frame->m_topBar, frame);
    EXPECT_EQ(topBar.top, toolBar.bottom);
    EXPECT_EQ(ClientRectIn(*View(), frame).top, topBar.bottom);
}

// WM_EXITSIZEMOVE is what the system sends when a drag ends, so moving the window and sending it
// stands for a drop. The position at that moment decides: halfway down the client area keeps the
// bar floating, 5 pixels below its top edge docks it.
TEST_F(DialogBarTest, DroppingTheToolWindowOnTheTopEdgeDocksIt)
{
    CTestFrame* frame = Frame();
    SendCommand(ID_TEST_TOP_BAR);
    CWnd* toolWindow = frame->m_topBar.GetFloatingFrame();
    CRect client;
    frame->GetClientRect(&client);
    frame->ClientToScreen(&client);

    // Dropped over the middle of the view: it keeps floating.
    toolWindow->SetWindowPos(nullptr, client.left + 10, client.CenterPoint().y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    toolWindow->SendMessage(WM_EXITSIZEMOVE);
    EXPECT_TRUE(frame->m_topBar.IsFloating());

    toolWindow->SetWindowPos(nullptr, client.left + 10, client.top + 5, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    toolWindow->SendMessage(WM_EXITSIZEMOVE);
    EXPECT_FALSE(frame->m_topBar.IsFloating());
    EXPECT_TRUE(frame->m_topBar.IsVisible());
    // The tool window outlives the docking and is only hidden, so the pointer taken before is
    // still good here.
    EXPECT_FALSE(toolWindow->GetStyle() & WS_VISIBLE);
}

// The bar is docked first, as only then does a double click on the bar itself float it. The tool
// window must return to its earlier place, (400, 200), not to where the docked bar was, and the
// view takes back the strip under the toolbar.
TEST_F(DialogBarTest, DoubleClickOnADockedBarFloatsItWhereItWas)
{
    CTestFrame* frame = Frame();
    SendCommand(ID_TEST_TOP_BAR);
    frame->m_topBar.GetFloatingFrame()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION);
    ASSERT_FALSE(frame->m_topBar.IsFloating());

    SendDoubleClick(frame->m_topBar.GetSafeHwnd(), 1, 1);
    ASSERT_TRUE(frame->m_topBar.IsFloating());
    CRect window;
    frame->m_topBar.GetFloatingFrame()->GetWindowRect(&window);
    EXPECT_EQ(window.TopLeft(), CPoint(400, 200));
    EXPECT_EQ(ClientRectIn(*View(), frame).top, ClientRectIn(frame->m_toolBar, frame).bottom);
}

} // namespace
