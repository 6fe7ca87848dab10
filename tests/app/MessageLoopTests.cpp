// The application's message loop: dispatching, accelerators, idle time, the exit code.
#include "framework/app/ToolBar.h"
#include "tests/app/AppTestsResource.h"
#include "tests/app/TestShell.h"
#include "tests/support/Input.h"

#include <commctrl.h>

namespace {

using MessageLoopTest = ShellTest;

TEST_F(MessageLoopTest, RunDispatchesUntilQuitAndReturnsItsCode)
{
    // The commands are posted and not sent, so they wait in the queue until Run dispatches them.
    Frame()->PostMessage(WM_COMMAND, ID_TEST_DOCUMENT_ONLY);
    Frame()->PostMessage(WM_COMMAND, ID_TEST_APP_ONLY);
    // This is set before Run because it ends the loop once the queue is empty.
    m_app->m_quitCodeAtIdle = 3;
    EXPECT_EQ(m_app->Run(), 3);
    EXPECT_EQ(CommandLog(), (std::vector<std::string>{"document:33002", "app:33005"}));
}

TEST_F(MessageLoopTest, IdleTimeUpdatesTheToolbar)
{
    CToolBar& toolBar = Frame()->m_toolBar;
    int unhandled = toolBar.CommandToIndex(ID_TEST_UNHANDLED);
    // The button must start enabled, or the last check would prove nothing.
    ASSERT_TRUE(toolBar.GetButtonState(unhandled) & TBSTATE_ENABLED);
    // WM_NULL has no effect of its own; it just gives the loop a message to handle before it goes
    // idle.
    Frame()->PostMessage(WM_NULL);
    m_app->m_quitCodeAtIdle = 0;
    m_app->Run();
    EXPECT_EQ(m_app->m_idleCount, 1);
    EXPECT_FALSE(toolBar.GetButtonState(unhandled) & TBSTATE_ENABLED);
}

TEST_F(MessageLoopTest, AcceleratorKeysReachTheViewAsCommands)
{
    HeldKeys control({VK_CONTROL});
    View()->PostMessage(WM_KEYDOWN, 'V', 1);
    m_app->m_quitCodeAtIdle = 0;
    m_app->Run();
    EXPECT_EQ(CommandLog(), std::vector<std::string>{"view:33001"});
}

TEST_F(MessageLoopTest, EditBoxesKeepTheirOwnKeys)
{
    SendCommand(ID_TEST_TOP_BAR);
    HWND edit = ::GetDlgItem(Frame()->m_topBar.GetSafeHwnd(), IDC_TEST_EDIT);
    ASSERT_NE(edit, nullptr);
    HeldKeys control({VK_CONTROL});
    MSG msg = {edit, WM_KEYDOWN, 'V', 1, 0, {0, 0}};
    // FALSE means the key was not taken as an accelerator, so the edit box still gets its Ctrl+V.
    EXPECT_FALSE(m_app->PreTranslateMessage(&msg));
    EXPECT_TRUE(CommandLog().empty());
}

TEST_F(MessageLoopTest, ExitCommandClosesTheMainWindow)
{
    SendCommand(ID_APP_EXIT);
    EXPECT_EQ(m_app->m_pMainWnd, nullptr);
    // The quit message from closing is already pending, so Run ends without m_quitCodeAtIdle.
    EXPECT_EQ(m_app->Run(), 0);
}

} // namespace
