// Column changes and what the owner hears of them, the rules between the column orders,
// header tooltips and the header's stored options.
#include "framework/core/Archive.h"
#include "framework/core/File.h"
#include "report/model/PropExchange.h"
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include <functional>
#include <string>

namespace
{
// The GRZN_COLUMNSCHANGED and GRZN_GROUPINGCHANGED notifications received, in order.
struct ColumnChange
{
    int code;
    // Null when the change belongs to no single column, as when ColumnsChanged is called with
    // nullptr.
    CGRZReportColumn* column;
    int reasons;

    // Compares the column by address, so two columns with the same caption still count as
    // different.
    bool operator==(const ColumnChange& other) const
    {
        return code == other.code && column == other.column && reasons == other.reasons;
    }
};

// Lets googletest print a failed comparison with the reasons in hex, the form the cases use.
// std::hex stays set on a stream, so std::dec puts it back for whatever is printed next.
std::ostream& operator<<(std::ostream& out, const ColumnChange& change)
{
    return out << "{" << change.code << ", " << change.column << ", 0x" << std::hex << change.reasons << std::dec
               << "}";
}

// Keeps the two column notifications in the order they arrived. The code is tested before the
// record is read, because As only reinterprets the record as GRZ_NOTIFY_COLUMN for codes that
// carry one.
std::vector<ColumnChange> ColumnChanges(const TestOwnerWindow& owner)
{
    std::vector<ColumnChange> changes;
    for (const RecordedNotification& notification : owner.Notifications())
    {
        if (notification.code != GRZN_COLUMNSCHANGED && notification.code != GRZN_GROUPINGCHANGED)
            continue;
        const GRZ_NOTIFY_COLUMN& record = notification.As<GRZ_NOTIFY_COLUMN>();
        changes.push_back({notification.code, record.column, record.reasons});
    }
    return changes;
}

struct ChangeCase
{
    const char* name;
    // Makes the change on the fixture's header or on its first column. The returned pointer must
    // equal the one in the notification, so a change without a column returns nullptr.
    std::function<CGRZReportColumn*(CGRZReportHeader*, CGRZReportColumn*)> change; // returns the column reported
    int reasons;
    // TRUE expects a GRZN_GROUPINGCHANGED right after the GRZN_COLUMNSCHANGED, with the same
    // column and reasons.
    BOOL groupingChanged;
};

std::ostream& operator<<(std::ostream& out, const ChangeCase& c)
{
    return out << c.name;
}

class ColumnChangeTest : public HeaderTest, public ::testing::WithParamInterface<ChangeCase>
{
};

TEST_P(ColumnChangeTest, OwnerHearsTheReasons)
{
    CGRZReportColumn* column = AddColumn("Name", 100);
    AddColumn("Other", 100);
    // Adding a column notifies too, as the "Added" case shows, so the setup's own notifications
    // are dropped first.
    owner.ClearNotifications();

    CGRZReportColumn* reported = GetParam().change(header, column);

    std::vector<ColumnChange> expected = {{GRZN_COLUMNSCHANGED, reported, GetParam().reasons}};
    if (GetParam().groupingChanged)
        expected.push_back({GRZN_GROUPINGCHANGED, reported, GetParam().reasons});
    // The whole list is compared, so an extra, missing or swapped notification fails as well as a
    // wrong mask.
    EXPECT_EQ(ColumnChanges(owner), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Header, ColumnChangeTest,
    ::testing::Values(
        ChangeCase{"Added",
                   [](CGRZReportHeader* header, CGRZReportColumn*) {
                       return header->GetColumns()->Add(new CGRZReportColumn(5, "New", 50));
                   },
                   0x0011, FALSE},
        ChangeCase{"Hidden",
                   [](CGRZReportHeader*, CGRZReportColumn* column) {
                       column->SetVisible(FALSE);
                       return column;
                   },
                   0x0401, FALSE},
        ChangeCase{"CaptionChanged",
                   [](CGRZReportHeader*, CGRZReportColumn* column) {
                       column->SetCaption("Renamed");
                       return column;
                   },
                   0x0080, FALSE},
        ChangeCase{"Loaded",
                   [](CGRZReportHeader* header, CGRZReportColumn*) -> CGRZReportColumn* {
                       header->ColumnsChanged(0x0041, nullptr);
                       return nullptr;
                   },
                   0x0041, FALSE},
        ChangeCase{"GroupedByClick",
                   [](CGRZReportHeader* header, CGRZReportColumn* column) {
                       // 0x3002 contains the bit 0x0002, the mask with which
                       // SwitchShowItemsInGroups also raises both notifications. The masks of the
                       // other cases, such as 0x0011 and 0x0401, lack that bit and raise only the
                       // first.
                       header->ColumnsChanged(0x3002, column);
                       return column;
                   },
                   0x3002, TRUE}),
    [](const ::testing::TestParamInfo<ChangeCase>& info) { return std::string(info.param.name); });
} // namespace

TEST_F(HeaderTest, ShowingAColumnReportsItAndLaysOutAgain)
{
    AddColumn("A", 100);
    CGRZReportColumn* hidden = AddColumn("B", 100, TRUE, FALSE);
    // The hidden column takes no share, so A fills all 400 pixels. Once B is shown, the two equal
    // columns get 200 each.
    ASSERT_EQ(Widths(), (std::vector<int>{400}));
    owner.ClearNotifications();

    hidden->SetVisible(TRUE);

    EXPECT_EQ(ColumnChanges(owner), (std::vector<ColumnChange>{{GRZN_COLUMNSCHANGED, hidden, 0x0201}}));
    EXPECT_EQ(Widths(), (std::vector<int>{200, 200}));
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 200}));
}

// The control is never created here, so there is no client width to divide: the columns keep their
// 100 and 50, and the total stays 0 instead of becoming 150.
TEST_F(HeaderTest, ChangesWithoutAWindowHaveNoWidthToShare)
{
    CGRZReportControl windowless;
    windowless.GetColumns()->Add(new CGRZReportColumn(0, "A", 100));
    windowless.GetColumns()->Add(new CGRZReportColumn(1, "B", 50));
    windowless.GetReportHeader()->ColumnsChanged(0x0002, nullptr);
    EXPECT_EQ(windowless.GetColumns()->GetAt(0)->GetWidth(), 100);
    EXPECT_EQ(windowless.GetColumns()->GetAt(1)->GetWidth(), 50);
    EXPECT_EQ(windowless.GetReportHeader()->GetTotalWidth(), 0);
}

TEST_F(HeaderTest, WholeColumnScrollingStaysOnItsPositionWhenAColumnLeftOfTheViewGoes)
{
    // With automatic sizing the columns would be fitted into the control and there would be
    // nothing to scroll. Fixed, they take 550 pixels.
    header->SwitchAutoColumnSizing(FALSE);
    CGRZReportColumn* wide = AddColumn("A", 150);
    for (const char* caption : {"B", "C", "D", "E"})
        AddColumn(caption, 100);
    control.SwitchFullColumnScrolling(TRUE);
    control.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    control.SendMessage(WM_HSCROLL, SB_LINERIGHT);
    // In this mode the scroll position counts columns, not pixels: two steps right give 2, while
    // the offset is the width of the two columns passed, 150 + 100.
    ASSERT_EQ(control.GetScrollPos(SB_HORZ), 2);
    ASSERT_EQ(control.GetHorizontalOffset(), 250); // C after A and B
    owner.ClearNotifications();

    wide->SetVisible(FALSE);

    // The view scrolls to the column now at position 2.
    EXPECT_EQ(control.GetScrollPos(SB_HORZ), 2);
    EXPECT_EQ(control.GetHorizontalOffset(), 200);
    // Hidden A keeps index 0 in the collection, so visible position 2 is index 3, column D. The
    // offset is now B and C, 100 + 100, and the view has moved on from C to D.
    EXPECT_EQ(header->GetColumnScrollInfo().current, columns->GetAt(3));
    EXPECT_EQ(ColumnChanges(owner), (std::vector<ColumnChange>{{GRZN_COLUMNSCHANGED, wide, 0x0401}}));
}

// [SECTION] Orders

TEST_F(HeaderTest, ShowingItemsInGroupsWithoutASortLeavesNoGroups)
{
    AddColumn("A", 100);
    owner.ClearNotifications();
    header->SwitchShowItemsInGroups(TRUE);
    EXPECT_TRUE(header->GetShowItemsInGroups());
    EXPECT_EQ(columns->GetGroupsOrder()->GetCount(), 0);
    // Both notifications come although no group was made: the switch itself counts as a grouping
    // change, and it names no column.
    EXPECT_EQ(ColumnChanges(owner), (std::vector<ColumnChange>{{GRZN_COLUMNSCHANGED, nullptr, 0x0002},
                                                               {GRZN_GROUPINGCHANGED, nullptr, 0x0002}}));
}

TEST_F(HeaderTest, ShowingItemsInGroupsGroupsByThePrimarySortColumn)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    CGRZReportColumn* b = AddColumn("B", 100);
    CGRZReportColumn* c = AddColumn("C", 100);
    // C is grouped beforehand to show that the switch replaces the existing groups instead of
    // adding to them.
    columns->GetGroupsOrder()->Add(c);
    // B is added first and so is the primary sort column. Its decreasing direction must survive
    // the move into the groups, while A, the secondary one, is dropped with the rest of the sort
    // order.
    columns->GetSortOrder()->Add(b, FALSE);
    columns->GetSortOrder()->Add(a);

    header->SwitchShowItemsInGroups(TRUE);

    ASSERT_EQ(columns->GetGroupsOrder()->GetCount(), 1);
    EXPECT_EQ(columns->GetGroupsOrder()->GetAt(0), b);
    EXPECT_FALSE(b->IsSortedIncreasing());
    EXPECT_EQ(columns->GetSortOrder()->GetCount(), 0);
}

TEST_F(HeaderTest, SwitchingShowItemsInGroupsOffOrAgainChangesNothingElse)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    columns->GetSortOrder()->Add(a);
    owner.ClearNotifications();

    header->SwitchShowItemsInGroups(FALSE); // unchanged
    EXPECT_EQ(columns->GetSortOrder()->GetCount(), 1);
    header->SwitchShowItemsInGroups(TRUE);
    // Switching on has moved A into the groups and emptied the sort order, so A is added again. If
    // the repeated TRUE were carried out, it would empty the order once more and the count would
    // be 0.
    columns->GetSortOrder()->Add(a);
    header->SwitchShowItemsInGroups(TRUE); // unchanged
    EXPECT_EQ(columns->GetSortOrder()->GetCount(), 1);
    header->SwitchShowItemsInGroups(FALSE);
    EXPECT_FALSE(header->GetShowItemsInGroups());
    // Switching off undoes nothing: the group made before stays, and so does the sort order.
    EXPECT_EQ(columns->GetGroupsOrder()->GetCount(), 1);
    EXPECT_EQ(columns->GetSortOrder()->GetCount(), 1);
    // Of the four calls, only the first switch to TRUE reports a grouping change.
    EXPECT_EQ(owner.CountOf(GRZN_GROUPINGCHANGED), 1);
}

// [SECTION] Tooltips

TEST_F(HeaderTest, TooltipTexts)
{
    CGRZReportColumn* sortable = AddColumn("Subject", 100);
    CGRZReportColumn* own = AddColumn("From", 100);
    own->SetTooltip("Who sent it");
    CGRZReportColumn* unsortable = AddColumn("Size", 100);
    unsortable->SetSortable(FALSE);

    // A tooltip of the column's own wins over the caption. Otherwise the "Sort by: " prefix
    // appears only while both the column and the header allow sorting.
    EXPECT_EQ(header->GetColumnTooltip(sortable).Str(), "Sort by: Subject");
    EXPECT_EQ(header->GetColumnTooltip(own).Str(), "Who sent it");
    EXPECT_EQ(header->GetColumnTooltip(unsortable).Str(), "Size");
    header->SetAllowColumnSort(FALSE);
    EXPECT_EQ(header->GetColumnTooltip(sortable).Str(), "Subject");
}

TEST_F(HeaderTest, TooltipToolOfTheColumnUnderThePoint)
{
    AddColumn("Subject", 200);
    CGRZReportColumn* size = AddColumn("Size", 200);
    AddColumn("", 100, FALSE)->SetSortable(FALSE);
    control.UpdateLayout();

    TOOLINFOA info = {};
    // The hit test looks at cbSize before it fills the record, so it must be set first.
    info.cbSize = sizeof(info);
    INT_PTR tool = header->HeaderToolHitTest(InHeader(250), &info);
    ASSERT_EQ(tool, reinterpret_cast<INT_PTR>(size));
    EXPECT_EQ(info.hwnd, control.GetSafeHwnd());
    EXPECT_EQ(info.uId, reinterpret_cast<UINT_PTR>(size));
    EXPECT_TRUE(CRect(info.rect) == CRect(size->GetRect()));
    ASSERT_NE(info.lpszText, nullptr);
    EXPECT_STREQ(info.lpszText, "Sort by: Size");
    // The text is handed over to the caller, who releases it with free, so the header has to
    // allocate it to match.
    free(info.lpszText);

    // No text, no column, or a record too small to fill.
    EXPECT_EQ(header->HeaderToolHitTest(InHeader(350), nullptr), -1);
    CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
    EXPECT_EQ(header->HeaderToolHitTest(CPoint(50, row.bottom + 10), nullptr), -1);
    TOOLINFOA small = {};
    small.cbSize = 39;
    // The column is still found and returned. Only the filling of the record is skipped, so
    // lpszText stays null.
    EXPECT_NE(header->HeaderToolHitTest(InHeader(50), &small), -1);
    EXPECT_EQ(small.lpszText, nullptr);
}

// [SECTION] Stored options

TEST_F(HeaderTest, OptionsSurviveTheirStoredState)
{
    header->SetAllowColumnRemove(FALSE);
    header->SetAllowColumnReorder(FALSE);
    header->SwitchAutoColumnSizing(FALSE);
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        CGRZPropExchangeArchive px(archive);
        header->ExchangeState(&px);
        // The archive is closed before the file gives up its bytes, so that nothing written is
        // still held back in it.
        archive.Close();
    }
    std::vector<BYTE> stored = file.Detach();
    // Six booleans of four bytes each.
    EXPECT_EQ(stored.size(), 24u);

    CGRZReportControl other;
    CGRZReportHeader* loaded = other.GetReportHeader();
    EXPECT_FALSE(loaded->GetShowItemsInGroups());
    // The file is given a pointer into `stored`, which therefore has to outlive the loading.
    CMemFile source(stored.data(), static_cast<UINT>(stored.size()));
    CArchive archive(&source, CArchive::load);
    CGRZPropExchangeArchive px(archive);
    loaded->ExchangeState(&px);
    // Switched-off and untouched options alternate in the first four checks, so values loaded in
    // the wrong order would show up.
    EXPECT_FALSE(loaded->GetAllowColumnRemove());
    EXPECT_TRUE(loaded->GetAllowColumnResize());
    EXPECT_FALSE(loaded->GetAllowColumnReorder());
    EXPECT_TRUE(loaded->GetAllowColumnSort());
    EXPECT_FALSE(loaded->GetAutoColumnSizing());
    EXPECT_FALSE(loaded->GetShowItemsInGroups());
}

TEST_F(HeaderTest, ARedrawKeepsTheColumnsWhereTheyAreAndAWidthSetLaysThemOutAgain)
{
    CGRZReportColumn* first = AddColumn("A", 100);
    CGRZReportColumn* second = AddColumn("B", 100);
    FixColumnWidths();
    control.UpdateLayout();
    Paint();
    ASSERT_FALSE(header->IsLayoutStale());
    std::vector<int> lefts = Lefts();
    // Taken before the change, to show later that B only moves and is not resized.
    int secondWidth = CRect(second->GetRect()).Width();

    // Repaints that move no column: a redraw, the focus, a hover over a header cell.
    control.Redraw();
    EXPECT_FALSE(header->IsLayoutStale());
    control.SetFocus();
    EXPECT_FALSE(header->IsLayoutStale());
    SendMouse(control, WM_MOUSEMOVE, lefts[1] + 10, InHeader(lefts[1] + 10).y);
    EXPECT_FALSE(header->IsLayoutStale());
    EXPECT_EQ(Lefts(), lefts);

    // A starts at 0, so lefts[1] is A's width and this makes A 50 pixels wider. If A was 100 wide,
    // B moves from 100 to 150.
    first->SetStaticWidth(lefts[1] + 50);
    // Setting the width only marks the layout as stale. The column rectangles are brought up to
    // date by the next paint, so they are read after it.
    EXPECT_TRUE(header->IsLayoutStale());
    Paint();
    EXPECT_FALSE(header->IsLayoutStale());
    EXPECT_EQ(Lefts(), (std::vector<int>{0, lefts[1] + 50}));
    EXPECT_EQ(CRect(second->GetRect()).Width(), secondWidth);
}
