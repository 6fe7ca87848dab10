// The control driven by the mouse and the keyboard as a person drives it: button, key and
// character messages at the rows' painted places, checking focus, selection, expansion,
// scrolling and what the owner is told.
#include "tests/support/ReportFixture.h"

#include "report/control/ReportNavigator.h"
#include "report/model/ReportRecordItem.h"
#include "tests/support/Input.h"

#include <commctrl.h>

namespace {

// Rows: A (children A1, A2), B, C, D, E, each with a Name (tree column) and a Note cell.
class InputTest : public ControlTest
{
protected:
    // The rebuilt list has seven rows, and the tests count by them: 0 is A, 1 and 2 are A1 and A2,
    // and 3 to 6 are B, C, D and E.
    InputTest()
    {
        name = control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 150));
        name->SetTreeColumn(TRUE);
        note = control.GetColumns()->Add(new CGRZReportColumn(1, "Note", 150));
        for (const char* text : {"A", "B", "C", "D", "E"})
            AddRecord(control.GetRecords(), text);
        // The children are added after the top-level records but before RebuildRows, so one
        // rebuild lists them directly under A.
        CGRZReportRecords* children = control.GetRecords()->GetAt(0)->GetChildren();
        AddRecord(children, "A1");
        AddRecord(children, "A2");
        control.RebuildRows();
        control.UpdateWindow();
        // Each code is paired with the size of the structure that belongs to it, so the size must
        // match the type a test later names in As, such as NMKEY for NM_KEYDOWN.
        owner.ExpectRecord(NM_CLICK, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(NM_KEYDOWN, sizeof(NMKEY));
        owner.ExpectRecord(NM_CHAR, sizeof(NMCHAR));
        owner.ExpectRecord(GRZN_KEYPREVIEW, sizeof(GRZ_NOTIFY_KEY));
        // This and the counter reset come last, so the counts in a test cover only its own input
        // and nothing from the setup.
        owner.ClearNotifications();
        control.invalidations = 0;
    }

    static CGRZReportRecord* AddRecord(CGRZReportRecords* records, const char* text)
    {
        CGRZReportRecord* record = new CGRZReportRecord;
        // Item 0 is shown in the Name column and item 1 in the Note column, matching the numbers
        // given to the two column constructors.
        record->AddItem(new CGRZReportRecordItemText(text));
        record->AddItem(new CGRZReportRecordItemText("note"));
        // An expanded parent is what makes A1 and A2 rows of their own after the rebuild;
        // collapsed, the list would hold five rows.
        record->SetExpanded(TRUE);
        return records->Add(record);
    }

    HWND Hwnd() const { return control.GetSafeHwnd(); }
    CGRZReportRow* Row(int index) const { return control.GetRows()->GetAt(index); }
    // A point in the row's Note cell, where no expand button is.
    CPoint InRow(int index) const
    {
        // The row's rectangle is only as current as the last layout and paint, which is why the
        // helpers that send input end with UpdateWindow.
        CRect rect = Row(index)->GetRect();
        return CPoint(note->GetRect().left + 20, rect.CenterPoint().y);
    }

    // The modifiers travel as MK_ flags inside the mouse messages here, while Key holds the real
    // modifier keys down.
    void Click(int index, UINT keys = 0)
    {
        CPoint point = InRow(index);
        SendClick(Hwnd(), point.x, point.y, keys);
        control.UpdateWindow();
    }

    void Key(UINT key, std::initializer_list<UINT> held = {})
    {
        // The object keeps the keys held until the end of the scope, so it has to be created
        // before the key message is sent.
        HeldKeys keys(held);
        SendKey(Hwnd(), key);
        control.UpdateWindow();
    }

    int Focused() const { return control.GetFocusedRowIndex(CGRZReportRow::kindBody); }

    CGRZReportColumn* name = nullptr;
    CGRZReportColumn* note = nullptr;
};

// [SECTION] Clicks and selection

TEST_F(InputTest, AClickOnAnUnselectedRowSelectsAndFocusesItAtThePress)
{
    CPoint point = InRow(3);
    // Only the press is sent at first, so the checks before the release show that an unselected
    // row does not wait for the button to come up.
    SendMouse(Hwnd(), WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);

    EXPECT_EQ(3, Focused());
    // A block is the first selected index and the index after the last one, so {3, 4} is row 3
    // alone.
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{3, 4}}), SelectedBlocks());
    EXPECT_EQ(Hwnd(), ::GetFocus());
    std::vector<int> codes = owner.Codes();
    // front and back need at least one code, hence the assertion that ends the test on an empty
    // list.
    ASSERT_FALSE(codes.empty());
    EXPECT_EQ(GRZN_ROWPRESSED, codes.front());
    EXPECT_EQ(1, owner.CountOf(GRZN_FOCUSREQUEST));
    // With the press first and the selection change last, the one focus request must lie between
    // them: the owner is asked before it hears of a new selection.
    EXPECT_EQ(GRZN_SELECTIONCHANGED, codes.back());

    SendMouse(Hwnd(), WM_LBUTTONUP, point.x, point.y);
    const RecordedNotification* click = owner.LastOf(NM_CLICK);
    ASSERT_NE(nullptr, click);
    EXPECT_EQ(Row(3), click->As<GRZ_NOTIFY_ITEM>().row);
    EXPECT_EQ(note, click->As<GRZ_NOTIFY_ITEM>().column);
}

// The two settings take effect between the clicks, so every case begins from the same selection of
// row 1.
struct ModifierCase
{
    const char* name;
    UINT keys;
    BOOL multipleSelection;
    BOOL selectWithoutCtrl;
    std::vector<SELECTED_BLOCK> selected; // after a plain click on row 1, then the click on row 3
};

class ModifierClickTest : public InputTest, public ::testing::WithParamInterface<ModifierCase>
{
};

TEST_P(ModifierClickTest, ModifiersChangeTheSelectionAndTheFocusFollowsTheClick)
{
    const ModifierCase& test = GetParam();
    Click(1);
    // The settings are changed only after the first click; set earlier, they could alter the
    // starting selection {1, 2} that the expected blocks build on.
    control.SetMultipleSelection(test.multipleSelection);
    control.SetSelectWithoutCtrl(test.selectWithoutCtrl);

    Click(3, test.keys);

    EXPECT_EQ(3, Focused());
    EXPECT_EQ(test.selected, SelectedBlocks());
}

// With Ctrl and Shift the range from row 1 to row 3 is selected first, {1, 4}, and then the
// clicked row 3 is toggled off, leaving {1, 3}. With single selection a Ctrl click leaves no row
// selected, though the focus still moves to row 3.
INSTANTIATE_TEST_SUITE_P(
    Clicks, ModifierClickTest,
    ::testing::Values(ModifierCase{"Plain", 0, TRUE, FALSE, {{3, 4}}},
                      ModifierCase{"CtrlTogglesTheRow", MK_CONTROL, TRUE, FALSE, {{1, 2}, {3, 4}}},
                      ModifierCase{"ShiftSelectsTheRange", MK_SHIFT, TRUE, FALSE, {{1, 4}}},
                      ModifierCase{"CtrlShiftSelectsTheRangeThenTogglesTheRow", MK_CONTROL | MK_SHIFT, TRUE, FALSE,
                                   {{1, 3}}},
                      ModifierCase{"WithoutCtrlEveryClickIsACtrlClick", 0, TRUE, TRUE, {{1, 2}, {3, 4}}},
                      ModifierCase{"SingleSelectionCtrlClickEndsUnselected", MK_CONTROL, FALSE, FALSE, {}},
                      ModifierCase{"SingleSelectionPlainClick", 0, FALSE, FALSE, {{3, 4}}}),
    [](const ::testing::TestParamInfo<ModifierCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, APressOnTheSelectionWaitsForTheReleaseToSelectOnlyThatRow)
{
    Click(1);
    Click(3, MK_SHIFT);
    CPoint point = InRow(2);

    // Row 2 lies inside the selected rows 1 to 3, so the press must leave {1, 4} alone: the user
    // may be about to drag all three. The release without a move then narrows it to {2, 3}.
    SendMouse(Hwnd(), WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{1, 4}}), SelectedBlocks());

    SendMouse(Hwnd(), WM_LBUTTONUP, point.x, point.y);
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{2, 3}}), SelectedBlocks());
    EXPECT_EQ(2, Focused());
}

// The offsets are in pixels from the press point; the move and the release both use them.
struct DragCase
{
    int dx;
    int dy;
    bool drags;
};

class DragStartTest : public InputTest, public ::testing::WithParamInterface<DragCase>
{
};

TEST_P(DragStartTest, MovingMoreThanThreePixelsWithTheButtonHeldDragsTheWholeSelection)
{
    // Rows 1 to 3 are selected and the press lands on the middle one, the case in which the
    // selection waits for the release.
    Click(1);
    Click(3, MK_SHIFT);
    CPoint point = InRow(2);

    SendMouse(Hwnd(), WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
    SendMouse(Hwnd(), WM_MOUSEMOVE, point.x + GetParam().dx, point.y + GetParam().dy, MK_LBUTTON);
    SendMouse(Hwnd(), WM_LBUTTONUP, point.x + GetParam().dx, point.y + GetParam().dy);

    // The count is asserted, not just expected, because the first element is read below.
    ASSERT_EQ(GetParam().drags ? 1u : 0u, control.dragStarts.size());
    if (GetParam().drags)
    {
        // The drag is reported from the point of the press, not from where the mouse had got to
        // when the limit was passed.
        EXPECT_EQ(point.x, control.dragStarts[0].x);
        EXPECT_EQ(point.y, control.dragStarts[0].y);
        EXPECT_EQ(std::vector<SELECTED_BLOCK>({{1, 4}}), SelectedBlocks());
    }
    else
    {
        // Without a drag the release completes an ordinary click, so only the pressed row stays
        // selected.
        EXPECT_EQ(std::vector<SELECTED_BLOCK>({{2, 3}}), SelectedBlocks());
    }
}

// Each axis is measured by itself and without its sign. A move of -3 and 3 starts no drag although
// it is over four pixels long diagonally, while 4 pixels along one axis are enough.
INSTANTIATE_TEST_SUITE_P(Moves, DragStartTest,
                         ::testing::Values(DragCase{3, 0, false}, DragCase{-3, 3, false}, DragCase{4, 0, true},
                                           DragCase{0, -4, true}));

TEST_F(InputTest, AMoveWithoutTheButtonAfterAReleaseElsewhereStartsNoDrag)
{
    CPoint point = InRow(2);
    SendMouse(Hwnd(), WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
    // The release happened outside the window; the next move has no button down.
    SendMouse(Hwnd(), WM_MOUSEMOVE, point.x + 20, point.y, 0);
    // This move has the button down again and is 40 pixels from the old press. It would start a
    // drag if the move before it had not made the control forget that press.
    SendMouse(Hwnd(), WM_MOUSEMOVE, point.x + 40, point.y, MK_LBUTTON);

    EXPECT_TRUE(control.dragStarts.empty());
}

TEST_F(InputTest, TheOwnerTakingThePressLeavesFocusAndSelection)
{
    // A nonzero answer to the press notification ends the handling there, before the focus request
    // is sent.
    owner.AnswerWith(GRZN_ROWPRESSED, 1);
    Click(3);

    // Row 0 is focused and selected from the setup on, so this is the untouched starting state.
    EXPECT_EQ(0, Focused());
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{0, 1}}), SelectedBlocks());
    EXPECT_EQ(0, owner.CountOf(GRZN_FOCUSREQUEST));
}

TEST_F(InputTest, ARefusedFocusChangeKeepsFocusSelectionAndScrolling)
{
    // The handler stays in place for the whole test and refuses both the Ctrl click and the End
    // key.
    owner.OnNotification(GRZN_FOCUSREQUEST,
                         [](NMHDR* header) { reinterpret_cast<GRZ_NOTIFY_ITEMREQUEST*>(header)->cancel = TRUE; });
    Click(3, MK_CONTROL);
    Key(VK_END);

    EXPECT_EQ(0, Focused());
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{0, 1}}), SelectedBlocks());
    EXPECT_EQ(0, control.GetTopRowIndex());
    // A refused focus change must stop the selection step as well; otherwise the Ctrl click would
    // have toggled row 3.
    EXPECT_EQ(0, owner.CountOf(GRZN_SELECTIONCHANGED));
}

TEST_F(InputTest, OnePressOrKeyIsOneInvalidation)
{
    CPoint point = InRow(2);
    // A Shift press moves the focus and extends the selection, two changes that have to be
    // gathered into a single invalidation.
    SendMouse(Hwnd(), WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON | MK_SHIFT);
    EXPECT_EQ(1, control.invalidations);

    // The counter adds up, so it is cleared before the key is measured.
    control.invalidations = 0;
    Key(VK_DOWN, {VK_SHIFT});
    EXPECT_EQ(1, control.invalidations);
}

// [SECTION] Expanding with the mouse

TEST_F(InputTest, TheExpandButtonTogglesTheRowWithoutACellClick)
{
    CPoint button = CRect(Row(0)->GetExpandButtonRect()).CenterPoint();
    // An expand button that was never laid out would have an empty rectangle with its centre at 0,
    // and the click would miss it without notice.
    ASSERT_GT(button.x, 0);

    SendClick(Hwnd(), button.x, button.y);

    EXPECT_FALSE(Row(0)->IsExpanded());
    // Collapsing A takes A1 and A2 out of the list, so seven rows become five.
    EXPECT_EQ(5, control.GetRows()->GetCount());
    EXPECT_EQ(1, owner.CountOf(GRZN_ROWTOGGLED));
    EXPECT_EQ(0, owner.CountOf(NM_CLICK));
}

TEST_F(InputTest, AClickElsewhereInTheTreeCellIsACellClick)
{
    CRect rect = Row(0)->GetRect();
    // Ten pixels inside the right edge is still the tree column but well away from the expand
    // button.
    SendClick(Hwnd(), name->GetRect().right - 10, rect.CenterPoint().y);

    EXPECT_TRUE(Row(0)->IsExpanded());
    EXPECT_EQ(1, owner.CountOf(NM_CLICK));
    EXPECT_EQ(name, owner.LastOf(NM_CLICK)->As<GRZ_NOTIFY_ITEM>().column);
}

TEST_F(InputTest, ADoubleClickBelowTheRowsReportsNoRow)
{
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    // The seven rows end above this point, so the click hits the body but no row. The owner is
    // told all the same, with a null row and the client point.
    SendDoubleClick(Hwnd(), 20, body.bottom - 5);

    const RecordedNotification* notification = owner.LastOf(NM_DBLCLK);
    ASSERT_NE(nullptr, notification);
    EXPECT_EQ(nullptr, notification->As<GRZ_NOTIFY_ITEM>().row);
    EXPECT_EQ(body.bottom - 5, notification->As<GRZ_NOTIFY_ITEM>().point.y);
}

// [SECTION] Context menu

TEST_F(InputTest, ARightClickOnAnUnselectedRowSelectsItBeforeTheNotification)
{
    CPoint screen = InRow(4);
    // WM_CONTEXTMENU carries screen coordinates, and the owner gets its point back in screen
    // coordinates too, unlike the client point of a double click.
    control.ClientToScreen(&screen);
    // The focus is checked inside the handler because a check after the message could not tell
    // whether the row was selected before or after the owner was told.
    owner.OnNotification(NM_RCLICK, [this](NMHDR*) { EXPECT_EQ(4, Focused()); });

    control.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(screen.x, screen.y));

    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{4, 5}}), SelectedBlocks());
    const RecordedNotification* notification = owner.LastOf(NM_RCLICK);
    ASSERT_NE(nullptr, notification);
    EXPECT_EQ(Row(4), notification->As<GRZ_NOTIFY_ITEM>().row);
    EXPECT_EQ(screen.x, notification->As<GRZ_NOTIFY_ITEM>().point.x);
}

TEST_F(InputTest, ARightClickOnTheSelectionKeepsItAndMovesTheFocus)
{
    Click(1);
    Click(3, MK_SHIFT);
    CPoint screen = InRow(2);
    control.ClientToScreen(&screen);

    control.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(screen.x, screen.y));

    // The focus moves to the clicked row while the blocks stay whole, so a menu command can act on
    // all of rows 1 to 3.
    EXPECT_EQ(2, Focused());
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{1, 4}}), SelectedBlocks());
}

TEST_F(InputTest, AKeyboardMenuRequestWithoutAFocusedRowNamesTheBodyCorner)
{
    // Index -1 takes the focus away from every row, leaving the request without a row to point at.
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, -1);
    // Windows marks a context menu asked for by keyboard with the coordinates -1, -1, so they must
    // not be taken for a point on the screen.
    control.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(-1, -1));

    const RecordedNotification* notification = owner.LastOf(NM_RCLICK);
    ASSERT_NE(nullptr, notification);
    CPoint corner = control.GetAreaRect(GRZ_AREA_BODY).TopLeft();
    control.ClientToScreen(&corner);
    EXPECT_EQ(nullptr, notification->As<GRZ_NOTIFY_ITEM>().row);
    EXPECT_EQ(corner.x, notification->As<GRZ_NOTIFY_ITEM>().point.x);
    EXPECT_EQ(corner.y, notification->As<GRZ_NOTIFY_ITEM>().point.y);
}

// [SECTION] Keys

struct KeyCase
{
    const char* name;
    int start;                  // the row clicked first
    UINT key;
    std::vector<UINT> held;
    // This index and the blocks below describe the state after the key; the click on the start row
    // has already selected that row alone.
    int focused;
    std::vector<SELECTED_BLOCK> selected;
};

class KeyTest : public InputTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(KeyTest, KeysMoveTheFocusAndTheSelection)
{
    const KeyCase& test = GetParam();
    Click(test.start);
    // The modifiers go down only after the click, which must be a plain one so that the selection
    // starts as the single start row.
    HeldKeys keys(test.held);
    SendKey(Hwnd(), test.key);

    EXPECT_EQ(test.focused, Focused());
    EXPECT_EQ(test.selected, SelectedBlocks());
}

// Row 2 is A2, so Left jumps to its parent at 0. With Shift it only goes up one row and extends
// the selection from 2 to 1, giving {1, 3}. Ctrl+Space switches off the row the click selected, so
// its list is empty.
INSTANTIATE_TEST_SUITE_P(
    Keys, KeyTest,
    ::testing::Values(KeyCase{"Down", 3, VK_DOWN, {}, 4, {{4, 5}}},
                      KeyCase{"Up", 3, VK_UP, {}, 2, {{2, 3}}},
                      KeyCase{"ShiftDownExtends", 3, VK_DOWN, {VK_SHIFT}, 4, {{3, 5}}},
                      KeyCase{"CtrlDownMovesOnlyTheFocus", 3, VK_DOWN, {VK_CONTROL}, 4, {{3, 4}}},
                      KeyCase{"CtrlSpaceTogglesTheFocusedRow", 3, VK_SPACE, {VK_CONTROL}, 3, {}},
                      KeyCase{"DownOnTheLastRowStays", 6, VK_DOWN, {}, 6, {{6, 7}}},
                      KeyCase{"UpOnTheFirstRowStays", 0, VK_UP, {}, 0, {{0, 1}}},
                      KeyCase{"End", 1, VK_END, {}, 6, {{6, 7}}},
                      KeyCase{"ShiftHome", 3, VK_HOME, {VK_SHIFT}, 0, {{0, 4}}},
                      KeyCase{"LeftOnAChildFocusesItsParent", 2, VK_LEFT, {}, 0, {{0, 1}}},
                      KeyCase{"ShiftLeftOnAChildMovesUp", 2, VK_LEFT, {VK_SHIFT}, 1, {{1, 3}}},
                      KeyCase{"RightOnAChildMovesDown", 1, VK_RIGHT, {}, 2, {{2, 3}}}),
    [](const ::testing::TestParamInfo<KeyCase>& info) { return std::string(info.param.name); });

TEST_F(InputTest, LeftAndRightCollapseAndExpandAndReturnToggles)
{
    // No click is needed, as A already has the focus. The three keys each change its state once,
    // which gives the three notifications counted below.
    Key(VK_LEFT);
    EXPECT_FALSE(Row(0)->IsExpanded());
    Key(VK_RIGHT);
    EXPECT_TRUE(Row(0)->IsExpanded());
    Key(VK_RETURN);
    EXPECT_FALSE(Row(0)->IsExpanded());
    EXPECT_EQ(3, owner.CountOf(GRZN_ROWTOGGLED));
    EXPECT_EQ(0, Focused());
}

TEST_F(InputTest, TheKeypadSignsOpenAndCloseTheRowOrWithCtrlEveryRow)
{
    Key(VK_SUBTRACT);
    EXPECT_FALSE(Row(0)->IsExpanded());
    // With Ctrl the sign reaches all rows: seven are listed when A is open, and five when it is
    // closed again.
    Key(VK_ADD, {VK_CONTROL});
    EXPECT_EQ(7, control.GetRows()->GetCount());
    Key(VK_SUBTRACT, {VK_CONTROL});
    EXPECT_EQ(5, control.GetRows()->GetCount());
}

TEST_F(InputTest, InARightToLeftLayoutTheLeftKeyExpandsAndIsReportedAsRight)
{
    // A is collapsed while the layout still runs left to right, so that the same key can be seen
    // to expand it afterwards.
    Key(VK_LEFT);
    ASSERT_FALSE(Row(0)->IsExpanded());
    control.SwitchRightToLeft(TRUE);
    // Clearing here makes sure the key record read below belongs to the second press.
    owner.ClearNotifications();

    Key(VK_LEFT);

    EXPECT_TRUE(Row(0)->IsExpanded());
    const RecordedNotification* notification = owner.LastOf(NM_KEYDOWN);
    ASSERT_NE(nullptr, notification);
    // The arrow is swapped before the owner hears of it, so the notification names the direction
    // in reading order and not the key that was pressed.
    EXPECT_EQ(static_cast<WORD>(VK_RIGHT), notification->As<NMKEY>().nVKey);
}

TEST_F(InputTest, KeysOnAnEmptyBodyOnlyReportTheKey)
{
    control.ClearContent();
    // The notifications are cleared after the content, so that the list compared below can come
    // only from the key.
    owner.ClearNotifications();

    Key(VK_DOWN);

    // Comparing the whole list also proves that no focus request or selection change was sent. The
    // cast is needed because the NM_ codes are unsigned.
    EXPECT_EQ(std::vector<int>({static_cast<int>(NM_KEYDOWN)}), owner.Codes());
}

TEST_F(InputTest, TheOwnerMayReplaceOrSwallowAKeyBeforeItIsHandled)
{
    Click(3);
    control.SetFocus();
    owner.OnNotification(GRZN_KEYPREVIEW, [](NMHDR* header) {
        auto* record = reinterpret_cast<GRZ_NOTIFY_KEY*>(header);
        // Down is replaced by Up, so the focus goes from row 3 to 2 and not to 4, and the later
        // NM_KEYDOWN names the replacement.
        if (record->key == VK_DOWN)
            record->key = VK_UP;
        else if (record->key == VK_END)
            record->cancel = TRUE;
    });

    // The key is posted and pumped because a key sent straight to the window brings no preview, as
    // the test with the empty body shows.
    PostKey(Hwnd(), VK_DOWN);
    PumpMessages();
    EXPECT_EQ(2, Focused());
    EXPECT_EQ(static_cast<WORD>(VK_UP), owner.LastOf(NM_KEYDOWN)->As<NMKEY>().nVKey);

    PostKey(Hwnd(), VK_END);
    PumpMessages();
    // End would have moved the focus to row 6; the cancelled key leaves it on 2, although the
    // preview was sent for it.
    EXPECT_EQ(2, Focused());
    EXPECT_EQ(2, owner.CountOf(GRZN_KEYPREVIEW));
}

TEST_F(InputTest, PageDownGoesToTheLastFullyVisibleRowAndScrolls)
{
    for (int n = 0; n < 40; ++n)
        AddRecord(control.GetRecords(), "more");
    control.RebuildRows();
    control.UpdateWindow();
    // Counted from row 0, this is also the index of the last fully visible row, the place the
    // first Page Down goes to.
    int page = control.GetPageRowCount(0, TRUE);
    ASSERT_GT(page, 2);

    Key(VK_NEXT);
    EXPECT_EQ(page, Focused());
    EXPECT_EQ(0, control.GetTopRowIndex());

    // The focus already stands on the last fully visible row, so now that row becomes the top one
    // and the focus goes one page further, to twice the page.
    Key(VK_NEXT);
    EXPECT_EQ(2 * page, Focused());
    EXPECT_EQ(page, control.GetTopRowIndex());

    // Page Up first goes to the top row of the current view, so nothing scrolls.
    Key(VK_PRIOR);
    EXPECT_EQ(page, Focused());
    EXPECT_EQ(page, control.GetTopRowIndex());
}

TEST(InputDialogCodes, TabIsWantedOnlyWithCellFocus)
{
    // The owner is declared before the control, so it is destroyed after it and outlives its child
    // window.
    TestOwnerWindow owner;
    CGRZReportControl control;
    control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 200, 100), &owner, 1);
    EXPECT_EQ(static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS), control.SendMessage(WM_GETDLGCODE));
    control.SetFocusSubItems(TRUE);
    // Asking for Tab keeps a dialog from using it to leave the control, which makes sense only
    // when there are cells to walk through.
    EXPECT_EQ(static_cast<LRESULT>(DLGC_WANTARROWS | DLGC_WANTCHARS | DLGC_WANTTAB), control.SendMessage(WM_GETDLGCODE));
}

// [SECTION] Cells

class CellInputTest : public InputTest
{
protected:
    // This runs after the base constructor, so the records exist. Record 1 is B, shown as row 3
    // because A's children come before it.
    CellInputTest()
    {
        control.SetFocusSubItems(TRUE);
        control.GetRecords()->GetAt(1)->GetItem(1)->SetHasCheckbox(TRUE);
    }
};

TEST_F(CellInputTest, TabWalksTheCellsAndContinuesInTheNextRow)
{
    // The helper clicks in the Note cell, the last one of the row, so the next Tab has to go on to
    // the first cell of row 4.
    Click(3);
    ASSERT_EQ(note, control.GetFocusedColumn());

    SendChar(Hwnd(), '\t');
    EXPECT_EQ(4, Focused());
    EXPECT_EQ(name, control.GetFocusedColumn());
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{4, 5}}), SelectedBlocks());

    SendChar(Hwnd(), '\t');
    EXPECT_EQ(note, control.GetFocusedColumn());

    {
        // The inner block limits Shift to these two characters: the first goes from Note back to
        // Name in row 4, the second to Note in row 3.
        HeldKeys shift({VK_SHIFT});
        SendChar(Hwnd(), '\t');
        SendChar(Hwnd(), '\t');
    }
    EXPECT_EQ(3, Focused());
    EXPECT_EQ(note, control.GetFocusedColumn());
}

TEST_F(CellInputTest, TabOnTheLastCellOfTheLastRowChangesNothing)
{
    Click(6);
    // There is no cell after this one, and the focus neither wraps to the first row nor loses its
    // column.
    SendChar(Hwnd(), '\t');

    EXPECT_EQ(6, Focused());
    EXPECT_EQ(note, control.GetFocusedColumn());
}

TEST_F(CellInputTest, LeftAndRightMoveBetweenTheCells)
{
    Click(4);
    Key(VK_LEFT);
    EXPECT_EQ(name, control.GetFocusedColumn());
    EXPECT_EQ(4, Focused());
    // On the first cell Left has nowhere to go and must not move the focus to another row.
    Key(VK_LEFT);
    EXPECT_EQ(name, control.GetFocusedColumn());
    EXPECT_EQ(4, Focused());
    Key(VK_RIGHT);
    EXPECT_EQ(note, control.GetFocusedColumn());
}

TEST_F(CellInputTest, ASpaceTogglesTheFocusedCheckBox)
{
    Click(3);
    CGRZReportRecordItem* item = Row(3)->GetRecord()->GetItem(1);
    ASSERT_TRUE(item->GetHasCheckbox());

    SendChar(Hwnd(), ' ');

    EXPECT_TRUE(item->IsChecked());
    EXPECT_EQ(1, owner.CountOf(GRZN_CHECKTOGGLED));
    // The owner is told of the character although the check box used it.
    EXPECT_EQ(' ', owner.LastOf(NM_CHAR)->As<NMCHAR>().ch);
}

TEST_F(InputTest, ACharacterWithoutAFocusedColumnReachesNoCell)
{
    control.GetRecords()->GetAt(1)->GetItem(1)->SetHasCheckbox(TRUE);
    // Cell focus is off in this fixture, so the same click sets no focused column and the check
    // box below stays as it was.
    Click(3);

    SendChar(Hwnd(), ' ');

    EXPECT_FALSE(Row(3)->GetRecord()->GetItem(1)->IsChecked());
    EXPECT_EQ(static_cast<int>(NM_CHAR), owner.Codes().back());
}

// [SECTION] Group rows

class GroupInputTest : public ControlTest
{
protected:
    // Grouped by city the list is: 0 the Oslo group, 1 and 2 its records a and b, 3 the Rome
    // group, 4 its record c.
    GroupInputTest()
    {
        control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 150));
        city = control.GetColumns()->Add(new CGRZReportColumn(1, "City", 150));
        const char* const texts[][2] = {{"a", "Oslo"}, {"b", "Oslo"}, {"c", "Rome"}};
        for (const auto& text : texts)
        {
            CGRZReportRecord* record = new CGRZReportRecord;
            record->AddItem(new CGRZReportRecordItemText(text[0]));
            record->AddItem(new CGRZReportRecordItemText(text[1]));
            control.GetRecords()->Add(record);
        }
        control.GetColumns()->GetGroupsOrder()->Add(city);
        control.RebuildRows();
        control.UpdateWindow();
        owner.ClearNotifications();
    }

    CGRZReportRow* Row(int index) const { return control.GetRows()->GetAt(index); }
    HWND Hwnd() const { return control.GetSafeHwnd(); }

    CGRZReportColumn* city = nullptr;
};

TEST_F(GroupInputTest, ADoubleClickBesideTheButtonTogglesTheGroupOnce)
{
    ASSERT_TRUE(Row(0)->IsGroupRow());
    CRect rect = Row(0)->GetRect();
    // The point lies near the right edge, away from the expand button, so only the double click
    // itself can toggle the group.
    SendDoubleClick(Hwnd(), rect.right - 20, rect.CenterPoint().y);

    EXPECT_FALSE(Row(0)->IsExpanded());
    EXPECT_EQ(1, owner.CountOf(GRZN_ROWTOGGLED));
    EXPECT_EQ(Row(0), owner.LastOf(NM_DBLCLK)->As<GRZ_NOTIFY_ITEM>().row);
}

TEST_F(GroupInputTest, ADoubleClickOnTheButtonTogglesAtBothReleases)
{
    CPoint button = CRect(Row(0)->GetExpandButtonRect()).CenterPoint();
    ASSERT_GT(button.y, 0);
    // Each of the two releases on the button toggles, so the group closes and opens again and ends
    // as it began.
    SendDoubleClick(Hwnd(), button.x, button.y);

    EXPECT_TRUE(Row(0)->IsExpanded());
    EXPECT_EQ(2, owner.CountOf(GRZN_ROWTOGGLED));
}

TEST_F(GroupInputTest, ArrowKeysPassOverExpandedGroupRows)
{
    CRect rect = Row(2)->GetRect();
    SendClick(Hwnd(), rect.right - 20, rect.CenterPoint().y);
    // From b at row 2 the next row is the expanded Rome group at 3, which is skipped, so the focus
    // lands on c at 4.
    SendKey(Hwnd(), VK_DOWN);
    EXPECT_EQ(4, control.GetFocusedRowIndex(CGRZReportRow::kindBody));

    control.SetSkipExpandedGroups(FALSE);
    // With skipping off the same group row can take the focus on the way back up.
    SendKey(Hwnd(), VK_UP);
    EXPECT_EQ(3, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
    EXPECT_TRUE(Row(3)->IsGroupRow());
}

TEST_F(GroupInputTest, TheMouseOverARowBecomesTheHoverRowUntilItLeaves)
{
    CRect rect = Row(1)->GetRect();
    SendMouse(Hwnd(), WM_MOUSEMOVE, rect.right - 20, rect.CenterPoint().y);
    EXPECT_EQ(Row(1), control.GetHoverRow());

    control.SendMessage(WM_MOUSELEAVE);
    EXPECT_EQ(nullptr, control.GetHoverRow());

    // Emptying the control lets go of the row under the mouse with the others.
    SendMouse(Hwnd(), WM_MOUSEMOVE, rect.right - 20, rect.CenterPoint().y);
    // The hover row is one of the rows being dropped here, so keeping it would leave the control
    // pointing at a row that is gone.
    control.ClearContent();
    EXPECT_EQ(nullptr, control.GetHoverRow());
}

} // namespace

TEST_F(InputTest, TheRowARightClickSelectsIsDrawnSelectedBeforeTheOwnersMenu)
{
    Click(1);
    // Only the x of this point is used, close to the right edge of the Note cell; the lambda takes
    // y from the middle of the row asked for.
    CPoint sample(note->GetRect().right - 10, 0);
    auto at = [&](const Picture& picture, int index) {
        return picture.At(sample.x, CRect(Row(index)->GetRect()).CenterPoint().y);
    };
    Picture before = CapturePicture(control);
    COLORREF selected = at(before, 1);
    // The comparison means something only if a selected and an unselected row differ in colour at
    // this point.
    ASSERT_NE(selected, at(before, 3));

    std::vector<COLORREF> seen; // row 3, then row 1, as the owner's menu would find them
    owner.OnNotification(NM_RCLICK, [&](NMHDR*) {
        // The picture is taken while the owner is being told, since a repaint after the message
        // would hide a selection drawn too late.
        Picture shown = CapturePicture(control);
        seen = {at(shown, 3), at(shown, 1)};
    });
    CPoint screen = InRow(3);
    control.ClientToScreen(&screen);
    control.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(Hwnd()), MAKELPARAM(screen.x, screen.y));

    // Two colours show that the handler ran, and they make the two reads below valid.
    ASSERT_EQ(seen.size(), 2u) << "the owner was asked for its menu";
    EXPECT_EQ(seen[0], selected) << "the right-clicked row shows selected";
    EXPECT_NE(seen[1], selected) << "the row selected before does not";
}
