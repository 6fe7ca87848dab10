// The main view's "Report Control" menu, its context menus and its answers to the
// control's notifications: real commands, real input and the popups answered with the
// keyboard.
#include "report/control/ReportGroupRow.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "sample/MessageRecord.h"
#include "sample/Resource.h"
#include "sample/TabulonView.h"
#include "tests/sample/PopupMenuAnswer.h"
#include "tests/sample/TabulonStart.h"
#include "tests/support/Input.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace
{
// Positions in the main menu: "&Report Control" and its popups.
const std::vector<int> reportMenu = {3};
const std::vector<int> controlMenu = {3, 0};
const std::vector<int> freezeColumnsMenu = {3, 0, 6};
const std::vector<int> freezeDividerMenu = {3, 0, 7};
const std::vector<int> headerMenu = {3, 1};
const std::vector<int> paintManagerMenu = {3, 2};
const std::vector<int> horizontalGridMenu = {3, 2, 0, 0};
const std::vector<int> verticalGridMenu = {3, 2, 0, 1};
const std::vector<int> columnStyleMenu = {3, 2, 1};
const std::vector<int> controlTestMenu = {3, 10};

// Positions in the column header's popup.
const int columnsItem = 0;
// Popup paths in the tests are built from these positions, which count from 0 and include the
// separators. That is why 5 and 8 have no name here: separators stand there. Inserting an item
// shifts the ones below it, and the tests would then pick a neighbour.
const int arrangeByItem = 1;
const int sortAscendingItem = 2;
const int noSortItem = 4;
const int groupByFieldItem = 6;
const int groupByBoxItem = 7;
const int removeColumnItem = 9;

// Starts the sample application for a test and gives shortcuts to its view, control and columns.
// The helpers read state through the control's public interface, while changes under test go in as
// menu commands, window messages or simulated input. Tests check `start.Started()` before anything
// else, so a failed start ends the test at once.
class TabulonCommandsTest : public ::testing::Test
{
protected:
    // The initialisers depend on each other: `control` is bound from `start`, and `columns` is
    // read from `control`. They run in the order the members are declared, not in the order
    // written here.
    TabulonCommandsTest() : control(start.Control()), columns(control.GetColumns()) {}

    CTabulonView& View() const { return *DynamicDowncast<CTabulonView>(start.View()); }

    // The state the frame gives a menu item when the user opens its popup.
    UINT MenuState(const std::vector<int>& popup, UINT id) const
    {
        HMENU menu = nullptr;
        // The path's length is known only at run time, so a brace list is written out for each
        // length. Paths must hold one to four positions; the default branch reads exactly four, as
        // in {3, 2, 0, 0}.
        switch (popup.size())
        {
        case 1:
            menu = start.OpenPopup({popup[0]});
            break;
        case 2:
            menu = start.OpenPopup({popup[0], popup[1]});
            break;
        case 3:
            menu = start.OpenPopup({popup[0], popup[1], popup[2]});
            break;
        default:
            menu = start.OpenPopup({popup[0], popup[1], popup[2], popup[3]});
            break;
        }
        // For an id that is not in the menu, GetMenuState returns -1. As a UINT this has its bits
        // all set, so such an item looks both checked and greyed.
        return ::GetMenuState(menu, id, MF_BYCOMMAND);
    }

    void Paint() const
    {
        // UpdateWindow has a pending paint done before it returns instead of leaving it to the
        // message loop. Tests call this before they read row or column rectangles to aim a click.
        control.Redraw();
        control.UpdateWindow();
    }

    // The index counts visible rows, group rows included. The pointer is borrowed: commands that
    // rebuild the rows replace the row objects, so a test that compares rows across a rebuild
    // holds one in a CRefPtr.
    CGRZReportRow* Row(int index) const { return control.GetRows()->GetAt(index); }

    // The visible row of a record.
    CGRZReportRow* RowOf(CGRZReportRecord* record) const
    {
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            if (Row(index)->GetRecord() == record)
                return Row(index);
        // A record may have no visible row, for example when its group is collapsed, so callers
        // that look one up after a rebuild have to expect null.
        return nullptr;
    }

    int FirstGroupRow() const
    {
        // Grouping tests use the result in two ways: 0 means that the list begins with a group
        // heading, and -1 that no grouping is left.
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            if (Row(index)->IsGroupRow())
                return index;
        return -1;
    }

    // The first unread message.
    CMessageRecord* UnreadMessage() const
    {
        // Searches the records rather than the rows, so the result does not depend on the current
        // grouping or sorting.
        CGRZReportRecords* records = control.GetRecords();
        for (int index = 0; index < records->GetCount(); ++index)
        {
            // The cast passes over records of other types, which have no read state to ask for.
            auto* message = dynamic_cast<CMessageRecord*>(records->GetAt(index));
            if (message && !message->GetIconItem()->IsRead())
                return message;
        }
        return nullptr;
    }

    // A point on the row in the column, after a paint laid the rows out.
    CPoint InCell(CGRZReportRow* row, int itemIndex) const
    {
        // The row supplies the height and the column the horizontal position. A row from 40 to 60
        // and a column from 100 to 300 give the point (200, 50).
        CRect rowRect = row->GetRect();
        CRect columnRect = columns->FindColumn(itemIndex)->GetRect();
        return CPoint((columnRect.left + columnRect.right) / 2, (rowRect.top + rowRect.bottom) / 2);
    }

    // A right click at a client point of the control: the request the button's release makes.
    void RightClick(CPoint point) const
    {
        // WM_CONTEXTMENU carries screen coordinates, while the tests work in client coordinates.
        // The point is a copy, so the caller's value stays as it was and can be used for another
        // click.
        control.ClientToScreen(&point);
        // SendMessage returns only after the handler has finished, and a popup runs its own loop
        // inside that handler. The PopupMenuAnswer must therefore exist before this call.
        control.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control.GetSafeHwnd()),
                            MAKELPARAM(point.x, point.y));
    }

    void RightClickHeader(int itemIndex) const
    {
        // The column must be shown and laid out, since the click goes to the centre of its header
        // rectangle. Tests paint first for this reason.
        CRect rect = columns->FindColumn(itemIndex)->GetRect();
        RightClick(rect.CenterPoint());
    }

    std::vector<CGRZReportRecord*> RecordsInRowOrder() const
    {
        // Has one entry for each visible row, group rows included, so two results are equal only
        // if headings and messages stand at the same positions.
        std::vector<CGRZReportRecord*> records;
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            records.push_back(Row(index)->GetRecord());
        return records;
    }

    std::vector<int> SortOrder() const
    {
        // Lists the item indexes from the first sort key to the last. Comparing the list as a
        // whole catches a wrong order and a surplus key as well as a missing one.
        std::vector<int> order;
        for (int index = 0; index < columns->GetSortOrder()->GetCount(); ++index)
            order.push_back(columns->GetSortOrder()->GetAt(index)->GetItemIndex());
        return order;
    }

    std::vector<int> GroupOrder() const
    {
        // Outermost group first, so {itemFrom, itemSubject} means subjects grouped within senders.
        // An empty list means no grouping.
        std::vector<int> order;
        for (int index = 0; index < columns->GetGroupsOrder()->GetCount(); ++index)
            order.push_back(columns->GetGroupsOrder()->GetAt(index)->GetItemIndex());
        return order;
    }

    // Must stay declared before `control` and `columns`, which are initialised from it. Members
    // are destroyed in reverse order, so the application also outlives both.
    TabulonStart start;
    CGRZReportControl& control;
    CGRZReportColumns* columns;
};

// One command of the menu: the option it switches with its value before and after one
// run, and its check mark before and after.
struct CommandCase
{
    const char* name;
    UINT id;
    // Path to the popup that holds the item, not to the item itself; the item is found in it by
    // `id`.
    std::vector<int> popup;
    // Reads the option from the live objects, independently of the menu. Switches and style values
    // alike are returned as int, so one comparison serves for both.
    std::function<int(CTabulonView&)> option;
    int before;
    int after;
    // For a radio item this is normally false, because another item of its set is checked until
    // the command runs. The solid horizontal grid is the exception: it is already in force, and
    // its case shows that choosing it again changes nothing.
    bool checkedBefore;
    bool checkedAfter;
};

// The option readers in the table capture nothing and get the view as their argument, so they
// reach the paint manager from there and not through the fixture.
CGRZReportPaintManager* PaintManagerOf(CTabulonView& view)
{
    return view.ReportControl().GetPaintManager();
}

CGRZReportHeader* HeaderOf(CTabulonView& view)
{
    return view.ReportControl().GetReportHeader();
}
} // namespace

// Takes the commands through one running application and checks option and check mark separately,
// so a command that changes one without the other fails. The freeze divider shows how styles
// combine: bold turns 1 | 4 | 8 into 2 | 4 | 8, none leaves only the 4, shade adds 8 again, and
// the header item then takes the 4 away, leaving 8.
TEST_F(TabulonCommandsTest, EachCommandSwitchesItsOptionAndShowsItInItsCheckMark)
{
    ASSERT_TRUE(start.Started());
    // Run in this order: the radio items follow from the ones before.
    const CommandCase cases[] = {
        {"group-by box", ID_REPORTCONTROL_GROUPBOX, controlMenu,
         [](CTabulonView& v) { return v.ReportControl().GetShowGroupBox(); }, 1, 0, true, false},
        {"preview mode", ID_REPORTCONTROL_PREVIEWMODE, controlMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetPreviewMode(); }, 0, 1, false, true},
        {"multiple selection", ID_REPORTCONTROL_MULTIPLESELECTION, controlMenu,
         [](CTabulonView& v) { return v.ReportControl().GetMultipleSelection(); }, 1, 0, true, false},
        {"right to left", ID_REPORTCONTROL_RIGHTTOLEFT, controlMenu,
         [](CTabulonView& v) { return v.ReportControl().IsRightToLeft(); }, 0, 1, false, true},
        {"right to left again", ID_REPORTCONTROL_RIGHTTOLEFT, controlMenu,
         [](CTabulonView& v) { return v.ReportControl().IsRightToLeft(); }, 1, 0, true, false},
        {"markup", ID_REPORTCONTROL_MARKUP, controlMenu, [](CTabulonView&) { return 0; }, 0, 0, false, false},
        {"two frozen columns", ID_FREEZECOLUMNS_2, freezeColumnsMenu,
         [](CTabulonView& v) { return v.ReportControl().GetFreezeColumnsCount(); }, 0, 2, false, true},
        {"no frozen columns", ID_FREEZECOLUMNS_NONE, freezeColumnsMenu,
         [](CTabulonView& v) { return v.ReportControl().GetFreezeColumnsCount(); }, 2, 0, false, true},
        {"bold divider", ID_FREEZEDIVIDER_BOLD, freezeDividerMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetFreezeDividerStyle(); }, 1 | 4 | 8, 2 | 4 | 8, false,
         true},
        {"thin divider", ID_FREEZEDIVIDER_THIN, freezeDividerMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetFreezeDividerStyle(); }, 2 | 4 | 8, 1 | 4 | 8, false,
         true},
        {"no divider", ID_FREEZEDIVIDER_NONE, freezeDividerMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetFreezeDividerStyle(); }, 1 | 4 | 8, 4, false, true},
        {"shaded divider", ID_FREEZEDIVIDER_SHADE, freezeDividerMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetFreezeDividerStyle(); }, 4, 4 | 8, false, true},
        {"divider through the header", ID_FREEZEDIVIDER_HEADER, controlMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetFreezeDividerStyle(); }, 4 | 8, 8, true, false},
        {"column remove", ID_REPORTHEADER_ALLOWCOLUMNREMOVE, headerMenu,
         [](CTabulonView& v) { return HeaderOf(v)->GetAllowColumnRemove(); }, 1, 0, true, false},
        {"column resize", ID_REPORTHEADER_ALLOWCOLUMNRESIZE, headerMenu,
         [](CTabulonView& v) { return HeaderOf(v)->GetAllowColumnResize(); }, 1, 0, true, false},
        {"column reorder", ID_REPORTHEADER_ALLOWCOLUMNREORDER, headerMenu,
         [](CTabulonView& v) { return HeaderOf(v)->GetAllowColumnReorder(); }, 1, 0, true, false},
        {"automatic column sizing", ID_REPORTHEADER_AUTOCOLUMNSIZING, headerMenu,
         [](CTabulonView& v) { return HeaderOf(v)->GetAutoColumnSizing(); }, 1, 0, true, false},
        {"full column scrolling", ID_REPORTHEADER_FULLCOLUMNSCROLLING, headerMenu,
         [](CTabulonView& v) { return v.ReportControl().GetFullColumnScrolling(); }, 0, 1, false, true},
        {"one frozen column while scrolling by columns", ID_FREEZECOLUMNS_1, freezeColumnsMenu,
         [](CTabulonView& v) { return v.ReportControl().GetFreezeColumnsCount(); }, 0, 1, false, true},
        {"automatic grouping", ID_REPORTHEADER_SHOWITEMSINGROUPS, headerMenu,
         [](CTabulonView& v) { return HeaderOf(v)->GetShowItemsInGroups(); }, 0, 1, false, true},
        {"solid horizontal grid", ID_GRID_HORIZONTAL_SOLID, horizontalGridMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetHorizontalGridStyle(); }, 4, 4, true, true},
        {"no horizontal grid", ID_GRID_HORIZONTAL_NONE, horizontalGridMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetHorizontalGridStyle(); }, 4, 0, false, true},
        {"dashed vertical grid", ID_GRID_VERTICAL_DASHES, verticalGridMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetVerticalGridStyle(); }, 0, 3, false, true},
        {"Office 2003 columns", ID_COLUMNSTYLE_OFFICE2003, columnStyleMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetColumnStyle(); }, 0, 3, false, true},
        {"explorer columns", ID_COLUMNSTYLE_EXPLORER, columnStyleMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetColumnStyle(); }, 3, 2, false, true},
        {"shaded group headings", ID_PAINTMANAGER_SHADEGROUPHEADINGS, paintManagerMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetShadeGroupHeadings(); }, 0, 1, false, true},
        {"bold group rows", ID_PAINTMANAGER_BOLDGROUPROWS, paintManagerMenu,
         [](CTabulonView& v) { return PaintManagerOf(v)->GetBoldGroupRows(); }, 0, 1, false, true},
        {"automatic formatting", ID_REPORTCONTROL_AUTOMATICFORMATTING, reportMenu,
         [](CTabulonView& v) { return v.IsAutomaticFormatting(); }, 0, 1, false, true},
        {"multiline sample", ID_REPORTCONTROL_MULTILINESAMPLE, reportMenu,
         [](CTabulonView& v) { return v.IsMultilineSample(); }, 0, 1, false, true},
    };
    // Nothing is reset between cases, so each `before` must equal what earlier cases left. The
    // frozen columns go from 0 to 2, back to 0 and later to 1. A case that is moved, added or
    // removed can change the values expected further down.
    for (const CommandCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        UINT state = MenuState(c.popup, c.id);
        // Stops the test here, because the bits of -1 would otherwise be read below as a greyed
        // and checked item.
        ASSERT_NE(state, static_cast<UINT>(-1)) << "no such item";
        EXPECT_FALSE(state & MF_GRAYED);
        EXPECT_EQ((state & MF_CHECKED) != 0, c.checkedBefore);
        // Checked before the command runs, so a wrong starting value is not mistaken for an effect
        // of the command.
        EXPECT_EQ(c.option(View()), c.before);

        start.SendCommand(c.id);
        EXPECT_EQ(c.option(View()), c.after);
        // Opens the popup again, since a menu item gets its state when the popup is opened; the
        // state read earlier is out of date.
        EXPECT_EQ((MenuState(c.popup, c.id) & MF_CHECKED) != 0, c.checkedAfter);
        // Draws the control with the option just switched, on top of the options that earlier
        // cases left on.
        Paint();
    }
}

TEST_F(TabulonCommandsTest, TheTestWindowsAndTheToolWindowsAnswer)
{
    ASSERT_TRUE(start.Started());
    // The commands are not run; only their items are looked at. A missing item fails too, since
    // the -1 returned for it contains the MF_GRAYED bit.
    for (UINT id : {ID_TEST_TASKLIST, ID_TEST_HEADERFOOTER, ID_TEST_TREEVIEW, ID_TEST_PERFORMANCE, ID_TEST_PROPERTIES})
        EXPECT_FALSE(MenuState(controlTestMenu, id) & MF_GRAYED) << id;
    for (UINT id : {ID_VIEW_FILTERWINDOW, ID_VIEW_FIELDCHOOSER})
        EXPECT_FALSE(MenuState(reportMenu, id) & MF_GRAYED) << id;
}

TEST_F(TabulonCommandsTest, TheHeaderDividerItemStandsInTheControlPopupAfterTheFreezePopups)
{
    ASSERT_TRUE(start.Started());
    HMENU popup = start.OpenPopup({3, 0});
    // Separators count as items here. The exact number is asserted first, so that position 9 is
    // known to be the last.
    ASSERT_EQ(::GetMenuItemCount(popup), 10);
    // GetMenuItemID returns -1 for an item that opens a submenu, so a match also shows that this
    // is a plain command.
    EXPECT_EQ(::GetMenuItemID(popup, 9), static_cast<UINT>(ID_FREEZEDIVIDER_HEADER));
    // The popup at position 7 holds the four divider styles: none, thin, bold and shaded. The
    // header item is a separate switch and is not among them.
    EXPECT_EQ(::GetMenuItemCount(::GetSubMenu(popup, 7)), 4);
}

TEST_F(TabulonCommandsTest, SenderGroupingIsACommandWithItsOwnState)
{
    ASSERT_TRUE(start.Started());
    // The sample starts grouped by sender, so the first command takes the grouping away and the
    // second one brings it back.
    EXPECT_EQ(GroupOrder(), std::vector<int>{CMessageRecord::itemFrom});
    start.SendCommand(ID_REPORTCONTROL_GROUPBYSENDER);
    EXPECT_TRUE(GroupOrder().empty());
    // The group order alone could change without the rows following, so the rows are checked for
    // headings as well.
    EXPECT_EQ(FirstGroupRow(), -1);
    start.SendCommand(ID_REPORTCONTROL_GROUPBYSENDER);
    EXPECT_EQ(GroupOrder(), std::vector<int>{CMessageRecord::itemFrom});
    EXPECT_EQ(FirstGroupRow(), 0);
}

TEST_F(TabulonCommandsTest, MultipleSelectionOffLeavesOnlyTheFocusedRowSelected)
{
    ASSERT_TRUE(start.Started());
    control.FocusRow(Row(1));
    // Extends the selection from the focused row 1 to row 3, which selects rows 1, 2 and 3 and
    // moves the focus to row 3.
    control.SelectRowWithKeys(Row(3), TRUE, FALSE);
    ASSERT_EQ(control.GetSelectedRows()->GetCount(), 3);

    start.SendCommand(ID_REPORTCONTROL_MULTIPLESELECTION);

    EXPECT_EQ(control.GetSelectedRows()->GetCount(), 1);
    // Row 3 had the focus last, so it is the one that stays. Keeping the first selected row, row
    // 1, would pass the count above but fail here.
    EXPECT_TRUE(Row(3)->IsSelected());
}

TEST_F(TabulonCommandsTest, AutomaticGroupingOffEmptiesTheGroupOrder)
{
    ASSERT_TRUE(start.Started());
    // Automatic grouping takes its groups from the sort order, so a sort column is set before it
    // is switched on. The sender grouping from the start is then replaced by the received column.
    columns->SetSortColumn(columns->FindColumn(CMessageRecord::itemReceived), TRUE);
    start.SendCommand(ID_REPORTHEADER_SHOWITEMSINGROUPS);
    EXPECT_EQ(GroupOrder(), std::vector<int>{CMessageRecord::itemReceived});
    // Adds a second group by hand. Switching the option off must then empty the group order, not
    // just take out the column that the option had put there.
    columns->GetGroupsOrder()->Add(columns->FindColumn(CMessageRecord::itemFrom));

    start.SendCommand(ID_REPORTHEADER_SHOWITEMSINGROUPS);

    EXPECT_TRUE(GroupOrder().empty());
    EXPECT_EQ(FirstGroupRow(), -1);
}

TEST_F(TabulonCommandsTest, MultilineSampleWrapsLongSubjectsInTallerRowsUntilSwitchedOff)
{
    ASSERT_TRUE(start.Started());
    // A narrow window, so that some subject cannot fit one line.
    start.Frame()->MoveWindow(0, 0, 500, 600);
    // A distinct alignment lets the end of the test tell whether the sample, when switched off,
    // restores the column's own alignment or merely resets it.
    columns->FindColumn(CMessageRecord::itemSubject)->SetAlignment(DT_RIGHT);
    Paint();
    // Measures message rows only, as a group heading's height says nothing about wrapped subjects.
    // The maximum is enough, because one wrapped subject makes its row taller.
    auto tallest = [this] {
        int height = 0;
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            if (!Row(index)->IsGroupRow())
                height = std::max(height, CRect(Row(index)->GetRect()).Height());
        return height;
    };
    // Taken in the same narrow window as the later heights, so that only the sample's wrapping can
    // make a difference.
    int single = tallest();

    start.SendCommand(ID_REPORTCONTROL_MULTILINESAMPLE);
    Paint();
    EXPECT_GT(tallest(), single);

    start.SendCommand(ID_REPORTCONTROL_MULTILINESAMPLE);
    Paint();
    EXPECT_EQ(tallest(), single);
    EXPECT_TRUE(control.GetPaintManager()->GetHeaderUsesColumnAlignment());
    // The mask looks at two bits only: DT_WORDBREAK must be gone and DT_RIGHT must have survived,
    // while other alignment bits are left out of the comparison.
    EXPECT_EQ(columns->FindColumn(CMessageRecord::itemSubject)->GetAlignment() & (DT_RIGHT | DT_WORDBREAK), DT_RIGHT);
}

// [SECTION] Marking messages read

TEST_F(TabulonCommandsTest, DoubleClickingAnUnreadMessageMarksItReadOnceAndRegroupsOnlyThen)
{
    ASSERT_TRUE(start.Started());
    CMessageRecord* message = UnreadMessage();
    ASSERT_NE(message, nullptr);
    Paint();
    // The reference keeps the old row alive through the rebuild. If it were freed, a new row could
    // be given the same address, and the pointer comparison below would prove nothing.
    CRefPtr<CGRZReportRow> before(RowOf(message));
    ASSERT_TRUE(before);
    CPoint at = InCell(before.Get(), CMessageRecord::itemSubject);

    SendDoubleClick(control.GetSafeHwnd(), at.x, at.y);

    EXPECT_TRUE(message->GetIconItem()->IsRead());
    CRefPtr<CGRZReportRow> rebuilt(RowOf(message));
    ASSERT_TRUE(rebuilt);
    // A different row object for the same record is the sign of a rebuild: the message's read
    // state has changed, and the rows are made anew.
    EXPECT_NE(rebuilt.Get(), before.Get()) << "the rows were not rebuilt";

    // The new rows have to be laid out before a click point can be computed from them; the old
    // point may no longer lie on this message.
    Paint();
    at = InCell(rebuilt.Get(), CMessageRecord::itemSubject);
    SendDoubleClick(control.GetSafeHwnd(), at.x, at.y);
    // The message is already read, so nothing changes and the row object must be the same one.
    EXPECT_EQ(RowOf(message), rebuilt.Get()) << "a second double click rebuilt the rows";
}

TEST_F(TabulonCommandsTest, EnterMarksTheFocusedMessageReadAndDoesNothingWithoutAFocusedRow)
{
    ASSERT_TRUE(start.Started());
    CMessageRecord* message = UnreadMessage();
    ASSERT_NE(message, nullptr);
    // An index of -1 leaves no row focused, so Enter has no message to act on.
    control.SetFocusedRowIndex(0, -1);
    CRefPtr<CGRZReportRow> first(Row(0));

    SendKey(control.GetSafeHwnd(), VK_RETURN);
    EXPECT_FALSE(message->GetIconItem()->IsRead());
    // The same object in row 0 shows that the key did not rebuild the rows either.
    EXPECT_EQ(Row(0), first.Get());

    control.FocusRow(RowOf(message));
    SendKey(control.GetSafeHwnd(), VK_RETURN);
    EXPECT_TRUE(message->GetIconItem()->IsRead());
    EXPECT_NE(Row(0), first.Get());
}

TEST_F(TabulonCommandsTest, AClickInTheCheckedColumnRegroupsTheRows)
{
    ASSERT_TRUE(start.Started());
    // Grouped by the check box, a click that ticks it moves the message to the other group.
    columns->GetGroupsOrder()->RemoveAll();
    columns->GetGroupsOrder()->Add(columns->FindColumn(CMessageRecord::itemChecked));
    // The group order was edited directly, so the rows have to be rebuilt for the new groups to
    // appear.
    control.RebuildRows();
    Paint();
    // Row 0 is the heading of the first group, which makes row 1 its first message.
    CGRZReportRecord* record = Row(1)->GetRecord();
    ASSERT_NE(record, nullptr);
    CGRZReportGroupRow* groupBefore = dynamic_cast<CGRZReportGroupRow*>(RowOf(record)->GetParentRow());
    ASSERT_NE(groupBefore, nullptr);
    // The caption is copied as a string because the click replaces the rows; `groupBefore` must
    // not be used after it.
    std::string captionBefore = groupBefore->GetCaption().Str();
    CPoint at = InCell(RowOf(record), CMessageRecord::itemChecked);

    SendClick(control.GetSafeHwnd(), at.x, at.y);

    // Looks the row up again by its record, which stays the same while the rows around it are
    // rebuilt.
    auto* groupAfter = dynamic_cast<CGRZReportGroupRow*>(RowOf(record)->GetParentRow());
    ASSERT_NE(groupAfter, nullptr);
    EXPECT_NE(groupAfter->GetCaption().Str(), captionBefore);
}

// [SECTION] Group-row menu

TEST_F(TabulonCommandsTest, ARightClickOnAMessageRowShowsNoMenu)
{
    ASSERT_TRUE(start.Started());
    Paint();
    // An empty path picks no item; the object is used here only to tell whether a popup opened.
    PopupMenuAnswer answer({});
    RightClick(InCell(Row(1), CMessageRecord::itemSubject));
    EXPECT_FALSE(answer.Opened());
}

TEST_F(TabulonCommandsTest, TheGroupRowMenuCollapsesAndExpandsAllGroups)
{
    ASSERT_TRUE(start.Started());
    Paint();
    int groups = 0;
    // IsGroupRow counts as 1 or 0, so the sum is the number of headings, against which both row
    // counts below are checked.
    for (int index = 0; index < control.GetRows()->GetCount(); ++index)
        groups += Row(index)->IsGroupRow();
    // The top row is a group heading both before and after collapsing, so the same point serves
    // for both right clicks.
    CPoint onGroup = CRect(Row(0)->GetRect()).CenterPoint();
    {
        // The braces limit the answer to one popup, so that it is gone before the next one is set
        // up.
        PopupMenuAnswer answer({0});
        RightClick(onGroup);
        ASSERT_TRUE(answer.Opened());
        EXPECT_EQ(answer.Captions(), (std::vector<std::string>{"Collapse &All Groups", "E&xpand All Groups"}));
    }
    // With the groups collapsed only the headings are left as rows.
    EXPECT_EQ(control.GetRows()->GetCount(), groups);

    Paint();
    {
        PopupMenuAnswer answer({1});
        RightClick(onGroup);
        ASSERT_TRUE(answer.Opened());
    }
    // Expanding brings back the 18 messages beneath the headings; a group left closed would give a
    // smaller count.
    EXPECT_EQ(control.GetRows()->GetCount(), groups + 18);
}

// [SECTION] Column header menu

TEST_F(TabulonCommandsTest, TheHeaderMenuShowsTheColumnsAndTheStateOfTheOptions)
{
    ASSERT_TRUE(start.Started());
    Paint();
    // Picks nothing, so the menu is only read and the options keep their state. The answer stays
    // in scope because its items are examined down to the end of the test.
    PopupMenuAnswer answer({});
    RightClickHeader(CMessageRecord::itemSubject);
    ASSERT_TRUE(answer.Opened());

    EXPECT_EQ(answer.Captions(),
              (std::vector<std::string>{"Columns", "Arrange By", "Sort &Ascending", "Sort Des&cending", "&No sort",
                                        "-", "&Group by this field", "Group &by box", "-", "&Remove column",
                                        "Field &Chooser", "A&lignment", "-", "Best &Fit"}));
    const std::vector<PopupMenuAnswer::Item>& items = answer.Items();
    EXPECT_TRUE(items[groupByBoxItem].state & MF_CHECKED);
    EXPECT_FALSE(items[groupByFieldItem].state & MF_DISABLED);

    // Every column, checked when shown.
    const std::vector<PopupMenuAnswer::Item>& columnItems = items[columnsItem].submenu;
    // Lists hidden columns as well as shown ones, so the positions here follow the complete set of
    // columns, not the header.
    ASSERT_EQ(columnItems.size(), 19u);
    EXPECT_EQ(columnItems[4].caption, "Subject");
    EXPECT_EQ(columnItems[4].id, 504u);
    EXPECT_TRUE(columnItems[4].state & MF_CHECKED);
    EXPECT_FALSE(columnItems[8].state & MF_CHECKED); // Price

    // The shown columns, then "Show in groups".
    const std::vector<PopupMenuAnswer::Item>& arrangeItems = items[arrangeByItem].submenu;
    ASSERT_EQ(arrangeItems.size(), 10u);
    EXPECT_EQ(arrangeItems[5].caption, "Received");
    EXPECT_EQ(arrangeItems[5].id, 105u);
    EXPECT_EQ(arrangeItems[9].caption, "Show in groups");
    // The id is not derived from the position: this item stands at 9 but has id 119, whereas
    // Received has id 105 at position 5.
    EXPECT_EQ(arrangeItems[9].id, 119u);

    // Text left and icon left are checked for a column of default alignment.
    const std::vector<PopupMenuAnswer::Item>& alignment = items[11].submenu;
    ASSERT_EQ(alignment.size(), 2u);
    EXPECT_EQ(alignment[0].caption, "Text");
    // DT_LEFT is 0, so left is recognised by the absence of the centre and right bits, not by a
    // bit of its own.
    EXPECT_TRUE(alignment[0].submenu[0].state & MF_CHECKED);
    EXPECT_EQ(alignment[1].caption, "Icon");
}

TEST_F(TabulonCommandsTest, ArrangeBySortsByASortableColumnOnly)
{
    ASSERT_TRUE(start.Started());
    // The column stays listed in the popup, so the choice below reaches the command, which has to
    // turn it down.
    columns->FindColumn(CMessageRecord::itemSize)->SetSortable(FALSE);
    Paint();
    {
        PopupMenuAnswer answer({arrangeByItem, 6}); // Size
        RightClickHeader(CMessageRecord::itemSubject);
        // Without this check a menu that never opened would also leave the sort order empty and
        // let the test pass.
        ASSERT_TRUE(answer.Opened());
    }
    EXPECT_TRUE(SortOrder().empty());

    Paint();
    {
        PopupMenuAnswer answer({arrangeByItem, 5}); // Received
        RightClickHeader(CMessageRecord::itemSubject);
    }
    EXPECT_EQ(SortOrder(), std::vector<int>{CMessageRecord::itemReceived});
    EXPECT_TRUE(columns->FindColumn(CMessageRecord::itemReceived)->IsSortedIncreasing());
}

TEST_F(TabulonCommandsTest, NoSortEmptiesTheSortOrderAndLeavesTheRowsInPlace)
{
    ASSERT_TRUE(start.Started());
    Paint();
    {
        // Position 2 + 1 = 3 is "Sort Descending", which has no constant of its own.
        PopupMenuAnswer answer({sortAscendingItem + 1}); // descending
        RightClickHeader(CMessageRecord::itemSubject);
    }
    ASSERT_EQ(SortOrder(), std::vector<int>{CMessageRecord::itemSubject});
    EXPECT_FALSE(columns->FindColumn(CMessageRecord::itemSubject)->IsSortedIncreasing());
    // Remembers the sorted arrangement, to be compared once the sort key is gone.
    std::vector<CGRZReportRecord*> sorted = RecordsInRowOrder();

    Paint();
    {
        PopupMenuAnswer answer({noSortItem});
        RightClickHeader(CMessageRecord::itemSubject);
    }
    EXPECT_TRUE(SortOrder().empty());
    EXPECT_EQ(RecordsInRowOrder(), sorted);

    // The rebuild works from the now empty sort order, so the sorted arrangement is lost. This
    // also shows that the rows above stayed in place because no rebuild took place, not because
    // the sorted order happened to be the records' own.
    control.RebuildRows();
    EXPECT_NE(RecordsInRowOrder(), sorted);
}

TEST_F(TabulonCommandsTest, GroupingByAGroupedColumnShowsTheBoxWithoutAddingItTwice)
{
    ASSERT_TRUE(start.Started());
    // Keeps the grouped sender column in the header; hidden, it would offer no place for the right
    // click.
    control.GetReportHeader()->SetHideGroupedColumns(FALSE);
    // The box is shown at the start, so it is hidden first to let the menu command bring it back.
    start.SendCommand(ID_REPORTCONTROL_GROUPBOX);
    ASSERT_FALSE(control.GetShowGroupBox());
    Paint();
    CRefPtr<CGRZReportRow> first(Row(0));
    {
        PopupMenuAnswer answer({groupByFieldItem});
        RightClickHeader(CMessageRecord::itemFrom);
        ASSERT_TRUE(answer.Opened());
    }
    // Still one entry: the column was grouped already and must not be added again.
    EXPECT_EQ(GroupOrder(), std::vector<int>{CMessageRecord::itemFrom});
    EXPECT_TRUE(control.GetShowGroupBox());
    EXPECT_GT(control.GetAreaRect(GRZ_AREA_GROUPBY).Height(), 0);
    EXPECT_NE(Row(0), first.Get()) << "the rows were not rebuilt";

    Paint();
    {
        PopupMenuAnswer answer({groupByFieldItem});
        RightClickHeader(CMessageRecord::itemSubject);
    }
    // A column not yet grouped goes to the end of the order, so subjects become groups within the
    // senders.
    EXPECT_EQ(GroupOrder(), (std::vector<int>{CMessageRecord::itemFrom, CMessageRecord::itemSubject}));
}

TEST_F(TabulonCommandsTest, TheHeaderMenuRemovesAColumnAndShowsAHiddenOne)
{
    ASSERT_TRUE(start.Started());
    Paint();
    {
        PopupMenuAnswer answer({removeColumnItem});
        RightClickHeader(CMessageRecord::itemSubject);
    }
    EXPECT_FALSE(columns->FindColumn(CMessageRecord::itemSubject)->IsVisible());

    Paint();
    {
        PopupMenuAnswer answer({columnsItem, 8}); // Price
        // The click goes to another column, since Subject has just left the header.
        RightClickHeader(CMessageRecord::itemReceived);
    }
    EXPECT_TRUE(columns->FindColumn(CMessageRecord::itemPrice)->IsVisible());
}

TEST_F(TabulonCommandsTest, TheHeaderMenuAlignsTheTextAndTheIconOfTheColumn)
{
    ASSERT_TRUE(start.Started());
    CGRZReportColumn* subject = columns->FindColumn(CMessageRecord::itemSubject);
    // A bit unrelated to left, centre or right, set to show that the menu replaces only the
    // alignment it is responsible for.
    subject->SetAlignment(DT_WORDBREAK);
    Paint();
    {
        PopupMenuAnswer answer({11, 0, 1}); // Alignment, Text, Align Right
        RightClickHeader(CMessageRecord::itemSubject);
    }
    EXPECT_EQ(subject->GetAlignment(), DT_WORDBREAK | DT_RIGHT);

    Paint();
    {
        PopupMenuAnswer answer({11, 1, 2}); // Alignment, Icon, Center
        RightClickHeader(CMessageRecord::itemSubject);
        ASSERT_TRUE(answer.Opened());
        // The text's check follows its two alignment bits, whatever else the column has.
        EXPECT_TRUE(answer.Items()[11].submenu[0].submenu[1].state & MF_CHECKED);
    }
    // The icon's alignment has bits of its own. Choosing centre adds 0x200000 to the 0x12 of
    // DT_WORDBREAK | DT_RIGHT, giving 0x200012.
    EXPECT_EQ(subject->GetAlignment(), DT_WORDBREAK | DT_RIGHT | 0x200000);
}

TEST_F(TabulonCommandsTest, TheGroupByBoxItemFlipsTheBox)
{
    ASSERT_TRUE(start.Started());
    Paint();
    {
        PopupMenuAnswer answer({groupByBoxItem});
        RightClickHeader(CMessageRecord::itemSubject);
    }
    EXPECT_FALSE(control.GetShowGroupBox());
    // The option alone would not show that the layout followed; the area above the header has to
    // give up its height too.
    EXPECT_EQ(control.GetAreaRect(GRZ_AREA_GROUPBY).Height(), 0);
}

// [SECTION] Pasted text

TEST_F(TabulonCommandsTest, APastedTextLineBecomesAMessageWithTheFieldsInTheShownColumns)
{
    ASSERT_TRUE(start.Started());
    // Subject hidden: the copied line holds the seven columns still shown.
    columns->FindColumn(CMessageRecord::itemSubject)->SetVisible(FALSE);
    // One text for each shown column, in column order. "Ada Lovelace" is the fourth and goes to
    // the sender; with Subject hidden, "Today" after it must not end up as the subject.
    CStringArray texts;
    for (const char* text : {"", "", "", "Ada Lovelace", "Today", "12", ""})
        texts.Add(text);
    CGRZReportRecord* record = nullptr;
    GRZ_NOTIFY_RECORDTEXT notify = {};
    notify.hdr.hwndFrom = control.GetSafeHwnd();
    notify.hdr.idFrom = CGRZReportView::reportControlId;
    notify.hdr.code = static_cast<UINT>(GRZN_PASTINGTEXTLINE);
    // The handler returns the new record through this pointer to a pointer, so `record` has to
    // live until the send has returned.
    notify.record = &record;
    notify.texts = &texts;

    // Sends the notification straight to the view as its control would, so neither the clipboard
    // nor a paste is involved. The result 1 tells the control that the view has supplied a record.
    LRESULT answer = View().SendMessage(WM_NOTIFY, notify.hdr.idFrom, reinterpret_cast<LPARAM>(&notify));

    EXPECT_EQ(answer, 1);
    auto* message = dynamic_cast<CMessageRecord*>(record);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->GetItem(CMessageRecord::itemFrom)->GetCaption(nullptr).Str(), "Ada Lovelace");
    EXPECT_EQ(message->GetItem(CMessageRecord::itemSubject)->GetCaption(nullptr).Str(), "");
    // The record comes back with a reference that belongs to the caller, and it was never added to
    // the control, so the test releases it here.
    record->InternalRelease();
}

TEST_F(TabulonCommandsTest, TheViewHasNoClientEdgeAndHandsItsFocusToTheControl)
{
    ASSERT_TRUE(start.Started());
    EXPECT_FALSE(View().GetExStyle() & WS_EX_CLIENTEDGE);
    View().SetFocus();
    // Asks Windows for the focus window, so the hand-over is seen in its result and not in a flag
    // of the view.
    EXPECT_EQ(::GetFocus(), control.GetSafeHwnd());
}

TEST_F(TabulonCommandsTest, ShowInGroupsGroupsByTheArrangementAndDisablesGroupingByAField)
{
    ASSERT_TRUE(start.Started());
    // Sorted by size, descending, so that the expected group differs from the sender grouping the
    // sample starts with.
    columns->SetSortColumn(columns->FindColumn(CMessageRecord::itemSize), FALSE);
    control.RebuildRows();
    Paint();
    {
        PopupMenuAnswer answer({arrangeByItem, 9}); // Show in groups
        RightClickHeader(CMessageRecord::itemSubject);
        ASSERT_TRUE(answer.Opened());
    }
    EXPECT_TRUE(control.GetReportHeader()->GetShowItemsInGroups());
    // The arrangement replaces the sender group instead of being added to it.
    EXPECT_EQ(GroupOrder(), std::vector<int>{CMessageRecord::itemSize});

    Paint();
    // Opens the menu a second time, as the first one was built before the option changed and shows
    // the old state.
    PopupMenuAnswer answer({});
    RightClickHeader(CMessageRecord::itemSubject);
    ASSERT_TRUE(answer.Opened());
    EXPECT_TRUE(answer.Items()[arrangeByItem].submenu[9].state & MF_CHECKED);
    // Disabled, not greyed.
    EXPECT_EQ(answer.Items()[groupByFieldItem].state & (MF_DISABLED | MF_GRAYED), static_cast<UINT>(MF_DISABLED));
}

TEST_F(TabulonCommandsTest, TheHeaderMenuShowsAndHidesTheFieldChooser)
{
    ASSERT_TRUE(start.Started());
    ASSERT_FALSE(start.Frame()->m_wndFieldChooserBar.IsVisible());
    Paint();
    {
        PopupMenuAnswer answer({10}); // Field Chooser
        RightClickHeader(CMessageRecord::itemSubject);
    }
    EXPECT_TRUE(start.Frame()->m_wndFieldChooserBar.IsVisible());

    Paint();
    {
        // The same item as before: it flips the chooser, so the second choice hides it again.
        PopupMenuAnswer answer({10});
        RightClickHeader(CMessageRecord::itemSubject);
    }
    EXPECT_FALSE(start.Frame()->m_wndFieldChooserBar.IsVisible());
}

TEST_F(TabulonCommandsTest, BestFitWidensANarrowColumnToItsContent)
{
    ASSERT_TRUE(start.Started());
    // Automatic sizing is on at the start. It is switched off so that the width of 40 and the
    // later result come from this test and from Best Fit.
    start.SendCommand(ID_REPORTHEADER_AUTOCOLUMNSIZING);
    CGRZReportColumn* subject = columns->FindColumn(CMessageRecord::itemSubject);
    control.GetReportHeader()->ApplyColumnWidth(subject, 40);
    Paint(); // the cells measure themselves as they paint
    {
        PopupMenuAnswer answer({13}); // Best Fit
        RightClickHeader(CMessageRecord::itemSubject);
        ASSERT_TRUE(answer.Opened());
    }
    // The bound lies far above the starting 40, so the column must have grown to fit its subjects,
    // not just by some padding.
    EXPECT_GT(subject->GetWidth(), 150);
}
