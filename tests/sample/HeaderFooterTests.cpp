// The header and footer records window: its two pinned header and footer records, the
// menu that switches their visibility, editability, dividers, pinning and focus, and
// the window's life beside the main window.
#include "report/control/ReportNavigator.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportInplaceEdit.h"
#include "sample/HeaderFooterFrame.h"
#include "sample/HeaderFooterView.h"
#include "sample/Resource.h"
#include "sample/TabulonView.h"
#include "sample/TaskRecord.h"
#include "tests/sample/TabulonStart.h"
#include "tests/support/Input.h"
#include "tests/support/Picture.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
const COLORREF red = RGB(255, 0, 0);

// Positions of the popups of the frame's one menu.
const int reportControlPopup = 0;
// Position of the navigator popup inside the report control popup. Positions count from zero and
// include separators, so a change to the menu can shift it.
const int navigatorPosition = 17;

// Each test starts the sample anew and opens the window through the main view's command, so menu
// switches set in one test do not carry over to the next. The frame and control pointers belong to
// the open window: a test that closes and reopens it must fetch both again.
class HeaderFooterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use frame
        // and control without checking them.
        ASSERT_TRUE(start.Started());
        start.SendCommand(ID_TEST_HEADERFOOTER);
        frame = MainView().m_pHeaderFooterFrame;
        ASSERT_NE(frame, nullptr);
        auto* view = DynamicDowncast<CHeaderFooterView>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        control = &view->ReportControl();
        // Delivers a pending WM_PAINT now; otherwise it would wait for a message loop to find the
        // queue empty.
        control->UpdateWindow();
    }

    CTabulonView& MainView() const { return *DynamicDowncast<CTabulonView>(start.View()); }
    CGRZReportNavigator* Navigator() const { return control->GetNavigator(); }
    CGRZReportColumn* Column(int itemIndex) const { return control->GetColumns()->FindColumn(itemIndex); }
    // The zero high word and zero lParam are what a command chosen from a menu carries.
    void SendFrameCommand(UINT id) const { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The state of an item when the user opens the popups that lead to it.
    UINT MenuState(std::initializer_list<int> path, UINT id) const
    {
        HMENU menu = ::GetMenu(frame->GetSafeHwnd());
        // Walks down one popup per position and announces each with WM_INITMENUPOPUP, as Windows
        // does when a popup opens, so that the frame can update the items before their state is
        // read. The path {0, 17} opens popup 0 of the menu bar, then the popup at position 17
        // inside it.
        for (int position : path)
        {
            menu = ::GetSubMenu(menu, position);
            frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
        }
        return ::GetMenuState(menu, id, MF_BYCOMMAND);
    }
    UINT NavigatorState(UINT id) const { return MenuState({reportControlPopup, navigatorPosition}, id); }
    // The tests take a null handle to mean that no cell is being edited.
    HWND Edit() const { return control->GetInplaceEdit()->GetSafeHwnd(); }

    TabulonStart start;
    CHeaderFooterFrame* frame = nullptr;
    CGRZReportControl* control = nullptr;
};

TEST_F(HeaderFooterTest, OpensWithTwoHeaderAndTwoFooterRecordsAroundTheElevenTasks)
{
    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ("HeaderFooter Records Test", title);
    EXPECT_EQ(11, control->GetRows()->GetCount());
    ASSERT_EQ(2, control->GetHeaderRows()->GetCount());
    ASSERT_EQ(2, control->GetFooterRows()->GetCount());
    CGRZReportColumn* subject = Column(CTaskRecord::itemSubject);
    EXPECT_STREQ("Header record 2", control->GetHeaderRecords()->GetAt(1)->GetItem(subject)->GetCaption(subject));
    EXPECT_STREQ("Footer record 1", control->GetFooterRecords()->GetAt(0)->GetItem(subject)->GetCaption(subject));
    EXPECT_TRUE(control->GetShowHeaderRecords());
    EXPECT_TRUE(control->GetShowFooterRecords());
    // The pinning test depends on this default: its first command must switch pinning on.
    EXPECT_FALSE(control->GetPinFooterRecords());

    CGRZReportPaintManager* paintManager = control->GetPaintManager();
    EXPECT_EQ(0, paintManager->GetHeaderRecordsDividerStyle());
    EXPECT_EQ(0, paintManager->GetFooterRecordsDividerStyle());
    EXPECT_EQ(red, paintManager->GetHeaderRecordsDividerColor());
    EXPECT_EQ(RGB(0, 0, 255), paintManager->GetFooterRecordsDividerColor());
    EXPECT_EQ(1, paintManager->GetColumnStyle());
    EXPECT_EQ(4, paintManager->GetVerticalGridStyle());
    EXPECT_TRUE(control->GetFocusSubItems());
    // Beyond the flags above, the records must really take up room in the window.
    EXPECT_FALSE(control->GetAreaRect(GRZ_AREA_HEADERRECORDS).IsRectEmpty());
    EXPECT_FALSE(control->GetAreaRect(GRZ_AREA_FOOTERRECORDS).IsRectEmpty());
}

TEST_F(HeaderFooterTest, TheFooterRecordsShowInProgressAtAHundredUntilEdited)
{
    // A hundred might suggest a finished task, yet the status must read In Progress: the two
    // values stand side by side as the window set them up.
    auto* footer = dynamic_cast<CTaskRecord*>(control->GetFooterRecords()->GetAt(0));
    ASSERT_NE(footer, nullptr);
    CGRZReportColumn* status = Column(CTaskRecord::itemStatus);
    EXPECT_STREQ("In Progress", footer->GetItem(status)->GetCaption(status));
    EXPECT_EQ(100, footer->GetCompleteItem()->GetValue());
}

// Hiding the rows must also clear the navigator's header focus, as the focused row is no longer
// shown. Showing them again only enables the focus item.
TEST_F(HeaderFooterTest, HidingTheHeaderRecordsTakesTheFocusBackToTheBodyAndShowingThemDoesNot)
{
    EXPECT_FALSE(NavigatorState(ID_HEADERFOOTER_FOCUSHEADERROWS) & MF_GRAYED);
    SendFrameCommand(ID_HEADERFOOTER_FOCUSHEADERROWS);
    EXPECT_TRUE(Navigator()->HasHeaderRecordFocus());
    EXPECT_TRUE(NavigatorState(ID_HEADERFOOTER_FOCUSHEADERROWS) & MF_CHECKED);
    ASSERT_NE(control->GetFocusedRow(), nullptr);
    EXPECT_EQ(CGRZReportRow::kindHeaderRecord, control->GetFocusedRow()->GetRowKind());

    // One command both hides and shows. The records start out shown, so this first use hides them
    // and the one further down brings them back.
    SendFrameCommand(ID_HEADERFOOTER_SHOWHEADERRECORDS);
    EXPECT_FALSE(control->GetShowHeaderRecords());
    EXPECT_FALSE(Navigator()->HasHeaderRecordFocus());
    EXPECT_TRUE(control->GetAreaRect(GRZ_AREA_HEADERRECORDS).IsRectEmpty());
    EXPECT_TRUE(NavigatorState(ID_HEADERFOOTER_FOCUSHEADERROWS) & MF_GRAYED);
    EXPECT_FALSE(MenuState({reportControlPopup}, ID_HEADERFOOTER_SHOWHEADERRECORDS) & MF_CHECKED);

    SendFrameCommand(ID_HEADERFOOTER_SHOWHEADERRECORDS);
    EXPECT_TRUE(control->GetShowHeaderRecords());
    EXPECT_FALSE(Navigator()->HasHeaderRecordFocus());
    EXPECT_FALSE(NavigatorState(ID_HEADERFOOTER_FOCUSHEADERROWS) & MF_GRAYED);
}

TEST_F(HeaderFooterTest, TheFocusCommandMovesTheFocusIntoTheFooterRowsAndBack)
{
    SendFrameCommand(ID_HEADERFOOTER_FOCUSFOOTERROWS);
    EXPECT_TRUE(Navigator()->HasFooterRecordFocus());
    EXPECT_TRUE(NavigatorState(ID_HEADERFOOTER_FOCUSFOOTERROWS) & MF_CHECKED);
    // The same command again leaves the footer rows, and the focus must land on a body row rather
    // than on nothing.
    SendFrameCommand(ID_HEADERFOOTER_FOCUSFOOTERROWS);
    EXPECT_FALSE(Navigator()->HasFooterRecordFocus());
    ASSERT_NE(control->GetFocusedRow(), nullptr);
    EXPECT_EQ(CGRZReportRow::kindBody, control->GetFocusedRow()->GetRowKind());

    SendFrameCommand(ID_HEADERFOOTER_SHOWFOOTERRECORDS);
    EXPECT_TRUE(NavigatorState(ID_HEADERFOOTER_FOCUSFOOTERROWS) & MF_GRAYED);
}

TEST_F(HeaderFooterTest, PinnedFooterRecordsFollowTheLastBodyRowAndUnpinnedOnesStayAtTheBottom)
{
    // A single body row leaves free space below it. Only then do the two positions differ: with a
    // full window, pinned and unpinned footer records could both end at the bottom.
    control->SetFilterText("Crash");
    control->RebuildRows();
    ASSERT_EQ(1, control->GetRows()->GetCount());
    CRect client;
    control->GetClientRect(&client);

    // Brings the area rectangles up to date with the rebuilt rows before they are read.
    control->UpdateLayout();
    CRect unpinned = control->GetAreaRect(GRZ_AREA_FOOTERRECORDS);
    EXPECT_EQ(client.bottom, unpinned.bottom);

    SendFrameCommand(ID_HEADERFOOTER_PINFOOTERRECORDS);
    EXPECT_TRUE(control->GetPinFooterRecords());
    EXPECT_TRUE(MenuState({reportControlPopup}, ID_HEADERFOOTER_PINFOOTERRECORDS) & MF_CHECKED);
    control->UpdateWindow();
    CRect pinned = control->GetAreaRect(GRZ_AREA_FOOTERRECORDS);
    CRect lastRow = control->GetRows()->GetAt(0)->GetRect();
    EXPECT_LT(pinned.bottom, client.bottom);
    // The divider lies between the last body row and the footer records, so its height is part of
    // the distance.
    EXPECT_EQ(lastRow.bottom + control->GetFooterRecordsDividerHeight(), pinned.top);
}

TEST_F(HeaderFooterTest, TheBoldHeaderDividerIsTwoRedPixelsAndShadeAloneHasNoHeight)
{
    // The divider commands have consecutive ids, so an offset from the first one picks the item.
    // The style is not the offset: offset 1 gives style 2, and offset 2 gives style 4.
    SendFrameCommand(ID_HEADERFOOTER_HEADERDIVIDER_THIN + 1);
    EXPECT_EQ(2, control->GetPaintManager()->GetHeaderRecordsDividerStyle());
    EXPECT_TRUE(MenuState({reportControlPopup, 8}, ID_HEADERFOOTER_HEADERDIVIDER_THIN + 1) & MF_CHECKED);
    control->UpdateWindow();
    CRect divider = control->GetAreaRect(GRZ_AREA_HEADERDIVIDER);
    EXPECT_EQ(2, divider.Height());
    CRect records = control->GetAreaRect(GRZ_AREA_HEADERRECORDS);
    Picture picture = CapturePicture(*control);
    int x = Column(CTaskRecord::itemSubject)->GetRect().left + 20;
    // Six pixels are read straight down, beginning two above the divider: two of another colour,
    // the two red ones, then two of another colour again.
    EXPECT_EQ("..##..", Trace(picture, x, divider.top - 2, 0, 1, 6, red));
    EXPECT_EQ(records.bottom, divider.top) << "between the header records and the body";

    SendFrameCommand(ID_HEADERFOOTER_HEADERDIVIDER_THIN + 2);
    EXPECT_EQ(4, control->GetPaintManager()->GetHeaderRecordsDividerStyle());
    // Style 4 is set but takes no room between the header records and the body.
    EXPECT_EQ(0, control->GetHeaderRecordsDividerHeight());
}

// Pairs a divider menu item with the paint manager style it must set. The table is needed because
// the styles do not follow the item order: offsets 0 to 4 give 1, 2, 4, 0 and 8.
struct DividerCase
{
    // Offset from the first divider command, not a whole command id; the test adds it to both the
    // header's and the footer's first id.
    UINT id;
    int style;
};

class HeaderFooterDividerTest : public HeaderFooterTest, public ::testing::WithParamInterface<DividerCase>
{
};

TEST_P(HeaderFooterDividerTest, EachDividerItemSetsItsStyleOnBothSides)
{
    const DividerCase& c = GetParam();
    SendFrameCommand(ID_HEADERFOOTER_HEADERDIVIDER_THIN + c.id);
    SendFrameCommand(ID_HEADERFOOTER_FOOTERDIVIDER_THIN + c.id);
    EXPECT_EQ(c.style, control->GetPaintManager()->GetHeaderRecordsDividerStyle());
    EXPECT_EQ(c.style, control->GetPaintManager()->GetFooterRecordsDividerStyle());
    // Reads the footer's divider popup, at position 9; the header's is its neighbour at position
    // 8.
    EXPECT_TRUE(MenuState({reportControlPopup, 9}, ID_HEADERFOOTER_FOOTERDIVIDER_THIN + c.id) & MF_CHECKED);
}

INSTANTIATE_TEST_SUITE_P(Styles, HeaderFooterDividerTest,
                         ::testing::Values(DividerCase{0, 1}, DividerCase{1, 2}, DividerCase{2, 4}, DividerCase{3, 0},
                                           DividerCase{4, 8}));

TEST_F(HeaderFooterTest, ColumnStyleAndEmptySpaceGridFollowTheirItems)
{
    SendFrameCommand(ID_HEADERFOOTER_COLUMNSTYLE_SHADED + 2);
    EXPECT_EQ(2, control->GetPaintManager()->GetColumnStyle());
    EXPECT_TRUE(MenuState({reportControlPopup, 6}, ID_HEADERFOOTER_COLUMNSTYLE_SHADED + 2) & MF_CHECKED);
    // Read beforehand because the command flips the current state, so the check works with either
    // default.
    BOOL grid = control->GetPaintManager()->GetDrawGridForEmptySpace();
    SendFrameCommand(ID_HEADERFOOTER_DRAWGRIDFOREMPTYSPACE);
    EXPECT_EQ(!grid, control->GetPaintManager()->GetDrawGridForEmptySpace());
}

TEST_F(HeaderFooterTest, FreezeColumn3IsAlwaysDisabled)
{
    EXPECT_TRUE(MenuState({reportControlPopup}, ID_HEADERFOOTER_FREEZECOLUMN3) & MF_GRAYED);
    // Hides the header records to show that the item stays grayed in both states.
    SendFrameCommand(ID_HEADERFOOTER_SHOWHEADERRECORDS);
    EXPECT_TRUE(MenuState({reportControlPopup}, ID_HEADERFOOTER_FREEZECOLUMN3) & MF_GRAYED);
}

TEST_F(HeaderFooterTest, AFooterRecordIsEditedOnlyAfterFooterRecordsEditable)
{
    SendFrameCommand(ID_HEADERFOOTER_FOCUSFOOTERROWS);
    ASSERT_TRUE(Navigator()->HasFooterRecordFocus());
    // F2 acts on the focused cell, so a footer row and a column must both have the focus before
    // the key is sent.
    control->FocusColumn(Column(CTaskRecord::itemSubject));
    SendKey(*control, VK_F2);
    EXPECT_FALSE(Edit());

    SendFrameCommand(ID_HEADERFOOTER_FOOTERRECORDSEDITABLE);
    EXPECT_TRUE(control->GetFooterRecordsEditable());
    EXPECT_TRUE(MenuState({reportControlPopup}, ID_HEADERFOOTER_FOOTERRECORDSEDITABLE) & MF_CHECKED);
    control->FocusColumn(Column(CTaskRecord::itemComplete));
    SendKey(*control, VK_F2);
    ASSERT_TRUE(Edit());
    ::SendMessageA(Edit(), EM_SETSEL, 0, -1);
    // With the old text selected, the typed characters replace it; otherwise 50 would be added to
    // the digits already there.
    SendText(Edit(), "50");
    SendKey(Edit(), VK_RETURN);
    // Enter reaches a window as a key message and as a '\r' character, so the edit gets both.
    SendChar(Edit(), '\r');

    auto* footer = dynamic_cast<CTaskRecord*>(control->GetFocusedRow()->GetRecord());
    ASSERT_NE(footer, nullptr);
    EXPECT_EQ(50, footer->GetCompleteItem()->GetValue());
    EXPECT_EQ(CTaskRecord::statusInProgress, footer->GetStatusItem()->GetStatus());
}

TEST_F(HeaderFooterTest, ClosingAndReopeningGivesAFreshWindowAndTheMainWindowTakesItAlong)
{
    // Changes a setting before closing, so that finding the header records shown after reopening
    // proves the new window starts from its defaults.
    SendFrameCommand(ID_HEADERFOOTER_SHOWHEADERRECORDS);
    frame->SendMessage(WM_CLOSE);
    // Closing must reset the main view's pointer. The fixture's own frame and control are stale
    // from here until they are fetched again below.
    EXPECT_EQ(nullptr, MainView().m_pHeaderFooterFrame);
    start.SendCommand(ID_TEST_HEADERFOOTER);
    frame = MainView().m_pHeaderFooterFrame;
    ASSERT_NE(frame, nullptr);
    control = &DynamicDowncast<CHeaderFooterView>(frame->GetActiveView())->ReportControl();
    EXPECT_TRUE(control->GetShowHeaderRecords());

    // The handle is taken while the frame still exists; afterwards IsWindow needs only the handle,
    // not the frame object.
    HWND window = frame->GetSafeHwnd();
    start.Frame()->DestroyWindow();
    EXPECT_FALSE(::IsWindow(window));
}
} // namespace
