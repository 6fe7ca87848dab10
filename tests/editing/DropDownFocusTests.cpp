// A drop-down of the owner's own (a pop-up that takes the focus while it is open): the
// edit box commits what was typed and is gone once the pop-up has the focus, wherever the
// pop-up hands the focus back, while the edit runs on with its button beside the cell,
// which opens the pop-up again.
#include "tests/editing/EditingFixture.h"

namespace {

// Where the owner's pop-up puts the focus when it closes.
enum FocusReturn
{
    toControl,        // the control, as the task list's calendar does
    toPreviousWindow, // whatever window had the focus before the pop-up took it
};

class DropDownFocusTest : public EditingTest
{
public:
    DropDownFocusTest()
    {
        options = other->GetEditOptions();
        options->AppendDropDownButton();
        owner.OnNotification(GRZN_EDITORBUTTON, [this](NMHDR*) { OpenPopup(); });
        owner.AnswerWith(GRZN_EDITORBUTTON, 1);
    }

    // The owner's drop-down: a pop-up under the control that holds the focus until it closes.
    void OpenPopup()
    {
        ++popupsOpened;
        HWND popup = ::CreateWindowExA(WS_EX_TOPMOST, "EDIT", "", WS_POPUP | WS_BORDER | WS_VISIBLE, 20, 20, 120, 80,
                                       control.GetSafeHwnd(), nullptr, nullptr, nullptr);
        ASSERT_TRUE(popup);
        HWND previous = ::GetFocus();
        ::SetFocus(popup);
        editShownWhilePopupOpen = ::IsWindowVisible(Edit());
        ::DestroyWindow(popup);
        ::SetFocus(focusReturn == toControl ? control.GetSafeHwnd() : previous);
    }

    void PressDropDownButton()
    {
        CGRZReportInplaceButton* button = control.GetShownButtons()->GetAt(0);
        ASSERT_TRUE(button && button->GetSafeHwnd());
        SendClick(*button, 3, 3);
    }

    // The pop-up closed: no edit box over the cell, the focus on the control, and the
    // edit of `item` still running with its drop-down button shown.
    void ExpectEditRunsOnWithoutEditBox(CGRZReportRecordItem* item)
    {
        EXPECT_FALSE(Edit() && ::IsWindowVisible(Edit())) << "the edit box stays over the cell";
        EXPECT_FALSE(control.IsEditorShown());
        EXPECT_EQ(control.GetSafeHwnd(), ::GetFocus());
        EXPECT_EQ(item, control.GetActiveEditItem()) << "the edit ended with the pop-up";
        ASSERT_EQ(1, control.GetShownButtons()->GetCount()) << "the drop-down button went with the pop-up";
        EXPECT_TRUE(control.GetShownButtons()->GetAt(0)->IsWindowVisible());
    }

    CGRZReportRecordItemEditOptions* options = nullptr;
    FocusReturn focusReturn = toControl;
    int popupsOpened = 0;
    BOOL editShownWhilePopupOpen = TRUE;
};

class DropDownReturnTest : public DropDownFocusTest, public ::testing::WithParamInterface<FocusReturn>
{
};

TEST_P(DropDownReturnTest, TheTypedTextIsCommittedAndTheButtonOpensThePopupAgain)
{
    focusReturn = GetParam();
    EditWithF2(1, other);
    ASSERT_TRUE(::IsWindowVisible(Edit()));
    TypeOver("picked");
    PressDropDownButton();

    EXPECT_EQ(1, popupsOpened);
    EXPECT_FALSE(editShownWhilePopupOpen) << "the edit box commits and hides when the pop-up takes the focus";
    ExpectEditRunsOnWithoutEditBox(Item(1, other));
    EXPECT_EQ("picked", Caption(1, other));
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));

    PressDropDownButton();
    EXPECT_EQ(2, popupsOpened);
    ExpectEditRunsOnWithoutEditBox(Item(1, other));
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED)) << "the committed box commits nothing more";
}

INSTANTIATE_TEST_SUITE_P(FocusReturns, DropDownReturnTest, ::testing::Values(toControl, toPreviousWindow));

TEST_F(DropDownFocusTest, AltDownOpensThePopupAndTheEditBoxIsGoneWhenItCloses)
{
    EditWithF2(0, other);
    ::SendMessageA(Edit(), WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29));
    EXPECT_EQ(1, popupsOpened);
    ExpectEditRunsOnWithoutEditBox(Item(0, other));
    EXPECT_EQ("one", Caption(0, other));
    EXPECT_EQ(1, owner.CountOf(GRZN_EDITABANDONED));
}

TEST_F(DropDownFocusTest, APopupOpenedAtOnceWithoutAnEditBoxLeavesItsButtonForTheWholeEdit)
{
    options->m_textEditing = FALSE;
    EditWithF2(2, other);
    EXPECT_EQ(1, popupsOpened);
    ExpectEditRunsOnWithoutEditBox(Item(2, other));
    PressDropDownButton();
    EXPECT_EQ(2, popupsOpened);

    // The next edit ends this one and brings its own button.
    EditWithF2(0, other);
    EXPECT_EQ(3, popupsOpened);
    ExpectEditRunsOnWithoutEditBox(Item(0, other));
    EXPECT_EQ(Item(0, other), control.GetShownButtons()->GetAt(0)->GetItem());
}

TEST_F(DropDownFocusTest, TabFromTheEditBoxEndsTheEditAndMovesToTheNextCell)
{
    control.SetFocusSubItems(TRUE);
    EditWithF2(1, subject);
    TypeOver("tabbed");
    SendKey(Edit(), VK_TAB);

    EXPECT_EQ("tabbed", Caption(1, subject));
    EXPECT_EQ(other, control.GetFocusedColumn());
    EXPECT_EQ(0, popupsOpened);
    EXPECT_EQ(control.GetSafeHwnd(), ::GetFocus());
    EXPECT_FALSE(control.IsEditorShown());
}

} // namespace
