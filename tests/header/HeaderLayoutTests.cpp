// The header's layout: auto column sizing, frozen columns, and the hit tests that read
// the laid out rectangles.
#include "tests/support/ReportFixture.h"

#include <string>

namespace
{
// One column of a layout case: its width, whether it shares the width, whether it is shown,
// and its minimum width.
struct ColumnSpec
{
    int width;
    BOOL autoSize;
    // The defaults let most cases name only the width and the sharing: such a column is shown and
    // may shrink to 10 pixels.
    BOOL visible = TRUE;
    int minWidth = 10;
};

struct SizingCase
{
    const char* name;
    std::vector<ColumnSpec> columns;
    std::vector<int> widths; // of the visible columns, in a 400-pixel header
};

// Lets the test framework print a failing case by its name instead of the bytes of the struct. It
// stands in the same namespace as SizingCase, which is how the lookup finds it.
std::ostream& operator<<(std::ostream& out, const SizingCase& c)
{
    return out << c.name;
}

class AutoSizingTest : public HeaderTest, public ::testing::WithParamInterface<SizingCase>
{
};

TEST_P(AutoSizingTest, WidthsAndPlaces)
{
    for (const ColumnSpec& spec : GetParam().columns)
    {
        // Built by hand and not with AddColumn, so that the minimum width is set before the header
        // gets the column and first shares out its width.
        CGRZReportColumn* column = new CGRZReportColumn(columns->GetCount(), "C", spec.width, spec.autoSize, -1, TRUE,
                                                        spec.visible);
        column->SetMinWidth(spec.minWidth);
        columns->Add(column);
    }
    EXPECT_EQ(Widths(), GetParam().widths);
    // Each column must start where the one before it ends: widths of 180, 90, 90 and 40 give left
    // edges of 0, 180, 270 and 360.
    std::vector<int> lefts;
    int x = 0;
    for (int width : GetParam().widths)
    {
        lefts.push_back(x);
        x += width;
    }
    EXPECT_EQ(Lefts(), lefts);
    // With auto sizing the total is the header's width whatever the columns add up to, even for
    // the cases that sum to 110 or 550.
    EXPECT_EQ(header->GetTotalWidth(), controlWidth);
}

// Fixed widths come off first and the rest is shared in proportion. 400 less 40 is 360, split
// 2:1:1 into 180, 90 and 90. Three equal columns get 133 each, rounded down, and the last takes
// the missing pixel. A share of 360 * 10 / 1010 is 3, so the minimum of 10 applies and 350 remain.
// Fixed columns of 500 leave nothing to share, and the third column keeps its 50.
INSTANTIATE_TEST_SUITE_P(
    Header, AutoSizingTest,
    ::testing::Values(
        SizingCase{"ProportionalAroundAFixedColumn", {{100, TRUE}, {50, TRUE}, {50, TRUE}, {40, FALSE}},
                   {180, 90, 90, 40}},
        SizingCase{"LastAutoSizeColumnTakesTheRest", {{100, TRUE}, {100, TRUE}, {100, TRUE}}, {133, 133, 134}},
        SizingCase{"LastAutoSizeColumnNeedNotBeLast", {{100, TRUE}, {50, FALSE}, {100, TRUE}, {50, FALSE}},
                   {150, 50, 150, 50}},
        SizingCase{"NarrowColumnKeepsItsMinimum", {{10, TRUE}, {1000, TRUE}, {40, FALSE}}, {10, 350, 40}},
        SizingCase{"RaisedMinimumWins", {{100, TRUE, TRUE, 250}, {100, TRUE}}, {250, 150}},
        SizingCase{"HiddenColumnsTakeNoShare", {{100, TRUE}, {100, TRUE, FALSE}, {100, TRUE}}, {200, 200}},
        SizingCase{"FixedColumnsWiderThanTheHeaderLeaveTheRestAlone", {{300, FALSE}, {200, FALSE}, {50, TRUE}},
                   {300, 200, 50}},
        SizingCase{"OnlyFixedColumns", {{50, FALSE}, {60, FALSE}}, {50, 60}}),
    [](const ::testing::TestParamInfo<SizingCase>& info) { return std::string(info.param.name); });
} // namespace

TEST_F(HeaderTest, RedistributionTellsTheOwnerOfEachWidthThatMoved)
{
    CGRZReportColumn* first = AddColumn("First", 100);
    CGRZReportColumn* fixed = AddColumn("Fixed", 100, FALSE);
    CGRZReportColumn* second = AddColumn("Second", 100);
    owner.ClearNotifications();

    // The fixed column takes 100 of the 400, and the other two share 300 equally, 150 each. The
    // fixed one gets no record because its width does not move.
    header->DistributeWidths(400, 0);

    std::vector<GRZ_NOTIFY_COLUMNWIDTH> resized;
    for (const RecordedNotification& notification : owner.Notifications())
        if (notification.code == GRZN_COLUMNRESIZED)
            resized.push_back(notification.As<GRZ_NOTIFY_COLUMNWIDTH>());
    ASSERT_EQ(resized.size(), 3u);
    EXPECT_EQ(resized[0].column, first);
    EXPECT_EQ(resized[0].oldWidth, 100);
    EXPECT_EQ(resized[0].newWidth, 150);
    EXPECT_EQ(resized[1].column, second);
    EXPECT_EQ(resized[1].newWidth, 150);
    // The pass ends with one empty record.
    EXPECT_EQ(resized[2].column, nullptr);
    EXPECT_EQ(resized[2].oldWidth, 0);
    EXPECT_EQ(resized[2].newWidth, 0);
    EXPECT_EQ(fixed->GetWidth(), 100);
}

TEST_F(HeaderTest, DistributionFromAColumnOnLeavesTheColumnsBeforeIt)
{
    AddColumn("A", 100);
    AddColumn("B", 100);
    AddColumn("C", 300);
    // 500 pixels shrink to 400, so each width is multiplied by 0.8. This is the starting point for
    // the partial pass below.
    ASSERT_EQ(Widths(), (std::vector<int>{80, 80, 240}));
    // The 200 pixels are meant for the columns from index 1 on, not for the whole header. B and C
    // stand 1:3 and get 50 and 150, while A keeps its 80.
    header->DistributeWidths(200, 1);
    EXPECT_EQ(Widths(), (std::vector<int>{80, 50, 150}));
}

TEST_F(HeaderTest, WithoutAutoSizingTheTotalIsTheSumOfTheColumns)
{
    header->SwitchAutoColumnSizing(FALSE);
    AddColumn("A", 120);
    AddColumn("B", 300);
    AddColumn("Hidden", 999, TRUE, FALSE);
    // 120 + 300; the 999 of the hidden column is not counted.
    EXPECT_EQ(header->GetTotalWidth(), 420);
    EXPECT_EQ(Widths(), (std::vector<int>{120, 300}));

    // GetAt counts hidden columns too, so index 1 is still B after A has been hidden.
    columns->GetAt(0)->SetVisible(FALSE);
    columns->GetAt(1)->SetVisible(FALSE);
    // No visible column: the width asked for.
    EXPECT_EQ(header->GetTotalWidth(), controlWidth);
}

TEST_F(HeaderTest, FrozenColumnsStayAtTheLeftWhileTheOthersScroll)
{
    for (const char* caption : {"A", "B", "C", "D", "E"})
        AddColumn(caption, 100, FALSE);
    ScrollFrozen(2, 30);
    // The frozen A and B ignore the offset; the others move left by 30, C from 200 to 170. C thus
    // starts under B, which ends at 200.
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 100, 170, 270, 370}));
    // The rectangle covers all 500 pixels of the columns and moves as a whole by the offset, the
    // frozen part included.
    EXPECT_EQ(header->GetHeaderRect().left, -30);
    EXPECT_EQ(header->GetHeaderRect().right, 470);
}

TEST_F(HeaderTest, ColumnsAtPointsWithFrozenColumnsAndScrolling)
{
    for (const char* caption : {"A", "B", "C", "D", "E"})
        AddColumn(caption, 100, FALSE);
    ScrollFrozen(2, 30);

    struct
    {
        int x;
        int index;
    } cases[] = {{0, 0}, {99, 0}, {100, 1}, {199, 1}, {200, 2}, {269, 2}, {270, 3}, {399, 4}};
    // C begins at 170, yet 199 still hits B, because a frozen column lies over the scrolled ones.
    // C can be hit only from 200 to 269.
    for (auto c : cases)
        EXPECT_EQ(header->ColumnIndexAtPoint(InHeader(c.x)), c.index) << c.x;
    EXPECT_EQ(header->ColumnAtPoint(InHeader(280)), columns->GetAt(3));

    // Outside the header row nothing is hit.
    CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
    // The bottom edge is already outside, as usual for a rectangle whose right and bottom edges
    // are exclusive.
    EXPECT_EQ(header->ColumnIndexAtPoint(CPoint(50, row.bottom)), -1);
    EXPECT_EQ(header->ColumnAtPoint(CPoint(50, row.bottom + 20)), nullptr);
}

TEST_F(HeaderTest, ColumnsAtPointsSkipHiddenColumnsAndEndAtTheLastOne)
{
    AddColumn("A", 100, FALSE);
    AddColumn("Hidden", 100, FALSE, FALSE);
    AddColumn("C", 100, FALSE);
    header->SwitchAutoColumnSizing(FALSE);
    // The index counts all columns, so C is 2 although it is the second one shown. It lies at 100
    // to 200, directly after A, and nothing is hit at 250.
    EXPECT_EQ(header->ColumnIndexAtPoint(InHeader(150)), 2);
    EXPECT_EQ(header->ColumnIndexAtPoint(InHeader(250)), -1);
}

TEST_F(HeaderTest, InsertPositionsAlongAScrolledHeaderWithFrozenColumns)
{
    for (const char* caption : {"A", "B", "C", "D", "E"})
        AddColumn(caption, 100, FALSE);
    // C now spans 170 to 270 with its first 30 pixels covered, D spans 270 to 370 with its middle
    // at 320, and E runs from 370 to 470, past the control's edge at 400.
    ScrollFrozen(2, 30);

    struct
    {
        int x;
        int position;
    } cases[] = {
        {10, 0},  {60, 1},   // left and right half of a frozen column
        {120, 1}, {160, 1},  // the last frozen column while scrolled: before it on both halves
        {230, 3},            // a column partly under the frozen ones: after it
        {300, 3}, {330, 4},  // left and right half
        {390, 4},            // a column cut off by the control's edge: before it
    };
    for (auto c : cases)
        EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(c.x)), c.position) << c.x;
    CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
    EXPECT_EQ(header->FindHeaderInsertPosition(CPoint(50, row.bottom + 5)), -1);
}

TEST_F(HeaderTest, InsertPositionsWithoutScrolling)
{
    for (const char* caption : {"A", "B", "C"})
        AddColumn(caption, 100, FALSE);
    // One frozen column but no offset: nothing is covered, so the frozen column is halved like any
    // other.
    ScrollFrozen(1, 0);
    EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(60)), 1); // right half of the frozen column: after it
    // The middle itself belongs to the right half: 49 gives the place before the column and 50 the
    // one after it.
    EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(49)), 0);
    EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(50)), 1);
    EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(210)), 2);
    // Right of the last column: appended.
    EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(350)), 3);
}

TEST_F(HeaderTest, InsertPositionsBesideAColumnHiddenUnderTheFrozenOnes)
{
    for (const char* caption : {"A", "B", "C", "D", "E"})
        AddColumn(caption, 100, FALSE);
    ScrollFrozen(2, 100);
    // Column C lies wholly under the frozen columns.
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 100, 100, 200, 300}));
    struct
    {
        int x;
        int position;
    } cases[] = {{150, 1}, {240, 3}, {260, 4}, {340, 4}, {360, 5}};
    // The first column in sight behind B is D, at 200 to 300 with its middle at 250. Its left half
    // gives 3, after the covered C, and its right half gives 4. E ends exactly at 400 and is not
    // cut off, so 360 can still give the place after it.
    for (auto c : cases)
        EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(c.x)), c.position) << c.x;
}

TEST_F(HeaderTest, InsertPositionWithoutVisibleColumns)
{
    AddColumn("Hidden", 100, TRUE, FALSE);
    control.UpdateLayout();
    // The header keeps the control's width without visible columns, so a point inside it is a
    // valid drop at the front, while -5 lies outside.
    EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(50)), 0);
    EXPECT_EQ(header->FindHeaderInsertPosition(InHeader(-5)), -1);
}

TEST_F(HeaderTest, DividersUnderThePoint)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    CGRZReportColumn* b = AddColumn("B", 100);
    AddColumn("C", 100);
    ASSERT_EQ(Widths(), (std::vector<int>{133, 133, 134}));

    struct
    {
        int x;
        CGRZReportColumn* column;
    } cases[] = {{133, a}, {130, a}, {136, a}, {137, nullptr}, {129, nullptr}, {266, b}, {400, nullptr}, {399, nullptr}};
    // A divider is hit up to 3 pixels to either side: 130 to 136 find A's at 133, 129 and 137
    // miss. B's is at 133 + 133 = 266. The right edge of C is no divider, since the last column
    // takes up the rest.
    for (auto c : cases)
        EXPECT_EQ(header->FindResizeColumn(InHeader(c.x)), c.column) << c.x;

    // Only strictly inside the header row.
    CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
    // The top line does not count, but one pixel further in does.
    EXPECT_EQ(header->FindResizeColumn(CPoint(133, row.top)), nullptr);
    EXPECT_EQ(header->FindResizeColumn(CPoint(133, row.top + 1)), a);
    EXPECT_EQ(header->FindResizeColumn(CPoint(133, row.bottom - 1)), a);
}

TEST_F(HeaderTest, WithAutoSizingTheLastResizableColumnHasNoDivider)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    AddColumn("B", 100);
    AddColumn("Fixed", 100, FALSE);
    // The fixed column is not resizable, which makes B the last resizable column without being the
    // last visible one. Its edge at 300 is therefore not found, while A's at 150 is.
    ASSERT_EQ(Widths(), (std::vector<int>{150, 150, 100}));
    EXPECT_EQ(header->FindResizeColumn(InHeader(150)), a);
    EXPECT_EQ(header->FindResizeColumn(InHeader(300)), nullptr);
    EXPECT_TRUE(header->IsFinalResizableColumn(columns->GetAt(1)));
    EXPECT_FALSE(header->IsFinalVisibleColumn(columns->GetAt(1)));
}

TEST_F(HeaderTest, WithoutAutoSizingEveryResizableDividerCounts)
{
    header->SwitchAutoColumnSizing(FALSE);
    CGRZReportColumn* a = AddColumn("A", 100);
    AddColumn("Fixed", 100, FALSE);
    CGRZReportColumn* c = AddColumn("C", 100);
    EXPECT_EQ(header->FindResizeColumn(InHeader(100)), a);
    EXPECT_EQ(header->FindResizeColumn(InHeader(200)), nullptr); // not resizable
    // Nothing fills up the header here, so even the last column can be dragged wider.
    EXPECT_EQ(header->FindResizeColumn(InHeader(300)), c);
}

TEST_F(HeaderTest, FrozenDividersWinFromTheLeftAndHiddenOnesAreNotFound)
{
    header->SwitchAutoColumnSizing(FALSE);
    for (const char* caption : {"A", "B", "C", "D"})
        AddColumn(caption, 100);
    // The extra width makes 550 pixels in all, so there are 150 to scroll and the offset of 102
    // fits. Five columns of 100 would leave only 100.
    AddColumn("E", 150);
    control.SetFreezeColumnsCount(2);
    control.SetHorizontalOffset(102);
    control.UpdateLayout();
    // C ends at 198, under the frozen columns; D ends at 298, E at 448.
    EXPECT_EQ(Lefts(), (std::vector<int>{0, 100, 98, 198, 298}));
    // 201 is within 3 pixels of both B's edge at 200 and C's at 198. The frozen B has to win, as
    // C's edge is covered.
    EXPECT_EQ(header->FindResizeColumn(InHeader(201)), columns->GetAt(1));
    EXPECT_EQ(header->FindResizeColumn(InHeader(296)), columns->GetAt(3));
    // Within reach of C's divider only: hidden, so the search ends without a column.
    EXPECT_EQ(header->FindResizeColumn(InHeader(195)), nullptr);
}

TEST_F(HeaderTest, VisibleNeighbours)
{
    AddColumn("A", 100);
    AddColumn("Hidden", 100, TRUE, FALSE);
    AddColumn("C", 100);
    // The step gives the direction and the hidden column is passed over. A step of 0 finds
    // nothing, and a start at -1 with step 1 yields the first visible column.
    EXPECT_EQ(header->FindVisibleNeighbour(0, 1), columns->GetAt(2));
    EXPECT_EQ(header->FindVisibleNeighbour(2, -1), columns->GetAt(0));
    EXPECT_EQ(header->FindVisibleNeighbour(2, 1), nullptr);
    EXPECT_EQ(header->FindVisibleNeighbour(0, -1), nullptr);
    EXPECT_EQ(header->FindVisibleNeighbour(1, 0), nullptr);
    EXPECT_EQ(header->FindVisibleNeighbour(-1, 1), columns->GetAt(0));
}
