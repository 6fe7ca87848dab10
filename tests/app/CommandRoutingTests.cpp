// Commands go view -> document -> frame -> application; command UI asks the same route.
#include "framework/app/CmdUI.h"
#include "tests/app/AppTestsResource.h"
#include "tests/app/TestShell.h"
#include "tests/support/Input.h"

namespace {

// The log entries expected after sending the command, each as "target:id"; an empty list means
// that no target took it.
struct RoutingCase
{
    UINT id;
    std::vector<std::string> handledBy;
};

class CommandRoutingTest : public ShellTest, public ::testing::WithParamInterface<RoutingCase>
{
};

// Comparing the whole log also proves that routing stops at the first handler: 33003 has one in
// the view and one in the document, yet only "view:33003" may appear.
TEST_P(CommandRoutingTest, TheFirstTargetOnTheRouteHandlesTheCommand)
{
    SendCommand(GetParam().id);
    EXPECT_EQ(CommandLog(), GetParam().handledBy);
}

INSTANTIATE_TEST_SUITE_P(Targets, CommandRoutingTest,
                         ::testing::Values(RoutingCase{ID_TEST_VIEW_ONLY, {"view:33001"}},
                                           RoutingCase{ID_TEST_DOCUMENT_ONLY, {"document:33002"}},
                                           RoutingCase{ID_TEST_VIEW_AND_DOCUMENT, {"view:33003"}},
                                           RoutingCase{ID_TEST_FRAME_ONLY, {"frame:33004"}},
                                           RoutingCase{ID_TEST_APP_ONLY, {"app:33005"}},
                                           RoutingCase{ID_TEST_UNHANDLED, {}}));

using CommandQueryTest = ShellTest;

// Passing a CommandHandlerQuery turns the call into a question: the result says whether a handler
// exists, and the log must stay empty. The question starts at the frame, so it must reach the
// view, the document and the application from there.
TEST_F(CommandQueryTest, AskingForAHandlerRunsNone)
{
    for (UINT id : {ID_TEST_VIEW_ONLY, ID_TEST_DOCUMENT_ONLY, ID_TEST_FRAME_ONLY, ID_TEST_APP_ONLY})
        EXPECT_TRUE(Frame()->OnCmdMsg(id, CN_COMMAND, CommandHandlerQuery())) << id;
    EXPECT_FALSE(Frame()->OnCmdMsg(ID_TEST_UNHANDLED, CN_COMMAND, CommandHandlerQuery()));
    EXPECT_TRUE(CommandLog().empty());
}

// The popup "Test" of the frame's menu after WM_INITMENUPOPUP.
class MenuUpdateTest : public ShellTest
{
protected:
    // Sends the message that Windows sends before showing a popup, so the items are updated
    // without a menu on screen. The low word of lParam is the popup's position, the high word says
    // it is not the window menu.
    HMENU OpenTestPopup()
    {
        HMENU popup = ::GetSubMenu(::GetMenu(Frame()->GetSafeHwnd()), 1);
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(1, FALSE));
        return popup;
    }

    // For an id that is not in the menu GetMenuState returns -1, which has every flag set, so a
    // check that a flag is clear also fails when the item is absent.
    static UINT StateOf(HMENU menu, UINT id) { return ::GetMenuState(menu, id, MF_BYCOMMAND); }
};

TEST_F(MenuUpdateTest, ItemsWithoutHandlerAreDisabled)
{
    HMENU popup = OpenTestPopup();
    for (UINT id : {ID_TEST_VIEW_ONLY, ID_TEST_DOCUMENT_ONLY, ID_TEST_FRAME_ONLY, ID_TEST_APP_ONLY})
        EXPECT_FALSE(StateOf(popup, id) & MF_GRAYED) << id;
    EXPECT_TRUE(StateOf(popup, ID_TEST_UNHANDLED) & MF_GRAYED);
}

// This id has no command handler, so the handler query alone would grey it.
TEST_F(MenuUpdateTest, AnUpdateHandlerDecidesOverTheHandlerQuery)
{
    HMENU popup = OpenTestPopup();
    EXPECT_FALSE(StateOf(popup, ID_TEST_CHECKED) & MF_GRAYED);
    EXPECT_TRUE(StateOf(popup, ID_TEST_CHECKED) & MF_CHECKED);
}

// The flag must be cleared before the popup opens, because the update happens during that message.
TEST_F(MenuUpdateTest, WithoutAutomaticEnablingItemsKeepTheirState)
{
    Frame()->m_bAutoMenuEnable = FALSE;
    HMENU popup = OpenTestPopup();
    EXPECT_FALSE(StateOf(popup, ID_TEST_UNHANDLED) & MF_GRAYED);
}

// The submenu at position 6 gets a WM_INITMENUPOPUP of its own, as it would when the user opens
// it.
TEST_F(MenuUpdateTest, SubmenuItemsAreUpdatedWhenTheirOwnPopupOpens)
{
    HMENU bars = ::GetSubMenu(OpenTestPopup(), 6);
    Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(bars), MAKELPARAM(6, FALSE));
    EXPECT_TRUE(StateOf(bars, ID_VIEW_TOOLBAR) & MF_CHECKED);
    EXPECT_TRUE(StateOf(bars, ID_VIEW_STATUS_BAR) & MF_CHECKED);
    EXPECT_FALSE(StateOf(bars, ID_TEST_FLOATING_BAR) & MF_CHECKED);
    EXPECT_FALSE(StateOf(bars, ID_TEST_TOP_BAR) & MF_CHECKED);
}

TEST_F(CommandQueryTest, AcceleratorsBecomeCommandsOfTheFrame)
{
    MSG msg = {View()->GetSafeHwnd(), WM_KEYDOWN, 'V', 0x00000001, 0, {0, 0}};
    {
        // The key message does not carry the Ctrl state, so the key has to count as held while the
        // accelerator is looked up; the scope releases it before the log is checked.
        HeldKeys control({VK_CONTROL});
        EXPECT_TRUE(m_app->PreTranslateMessage(&msg));
    }
    EXPECT_EQ(CommandLog(), std::vector<std::string>{"view:33001"});
}

} // namespace
