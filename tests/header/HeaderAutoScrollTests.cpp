// Scrolling the columns while a header is dragged past the control's left or right edge:
// real button and move messages start the drag, and the floating header's timer is driven
// by WM_TIMER messages sent to it, one scroll step each, without waiting for time to pass.
#include "report/parts/ReportHeaderDragWnd.h"
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

namespace
{
// Five columns of 150 pixels (A to E, 750 in all) in the 400-pixel control: the columns
// scroll sideways by up to 350 pixels.
class HeaderAutoScrollTest : public HeaderTest
{
protected:
    HeaderAutoScrollTest()
    {
        FixColumnWidths();
        for (const char* name : {"A", "B", "C", "D", "E"})
            AddColumn(name, 150);
        AddRecord({"a1", "b1", "c1", "d1", "e1"});
        AddRecord({"a2", "b2", "c2", "d2", "e2"});
        control.RebuildRows();
        Paint();
        owner.ClearNotifications();
    }

    HWND Window() const { return control.GetSafeHwnd(); }
    int ScrollLimit() const { return control.GetScrollLimit(SB_HORZ); }

    // Scrolls the columns (and freezes the leading ones) before the drag starts.
    void StartScrolled(int offset, int frozenCount = 0, BOOL wholeColumns = FALSE)
    {
        if (wholeColumns)
            control.SwitchFullColumnScrolling(TRUE);
        control.SetFreezeColumnsCount(frozenCount);
        control.SetHorizontalOffset(offset);
        control.UpdateLayout();
        Paint();
    }

    // Presses on the column's header, moves past the drag threshold, then to `to`.
    void DragHeaderTo(CGRZReportColumn* column, CPoint to)
    {
        CPoint from = CRect(column->GetRect()).CenterPoint();
        SendMouse(Window(), WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        SendMouse(Window(), WM_MOUSEMOVE, from.x + 6, from.y, MK_LBUTTON);
        SendMouse(Window(), WM_MOUSEMOVE, to.x, to.y, MK_LBUTTON);
    }

    // One beat of the floating header's auto-scroll timer.
    void Tick()
    {
        ASSERT_NE(header->GetDragWnd(), nullptr);
        ::SendMessageA(header->GetDragWnd()->GetSafeHwnd(), WM_TIMER, CGRZReportHeaderDragWnd::autoScrollTimerId, 0);
    }

    // Beats until a beat no longer moves the columns (at most `limit` beats).
    int TickUntilStill(int limit = 200)
    {
        int beats = 0;
        for (int previous = -1; beats < limit && previous != control.GetHorizontalOffset(); ++beats)
        {
            previous = control.GetHorizontalOffset();
            Tick();
        }
        return beats;
    }

    void Release(CPoint at) { SendMouse(Window(), WM_LBUTTONUP, at.x, at.y); }
};

struct AutoScrollCase
{
    const char* name;
    int offset;         // the scroll offset before the drag
    int frozenCount;
    BOOL wholeColumns;
    char dragged;
    int x;              // where the dragged header goes, in the header row
    BOOL inHeaderRow;   // else 100 pixels under it, among the rows
    int direction;      // how one beat moves the offset: +1 grows, -1 shrinks, 0 stays
};

class HeaderAutoScrollCaseTest : public HeaderAutoScrollTest, public ::testing::WithParamInterface<AutoScrollCase>
{
};
} // namespace

TEST_F(HeaderAutoScrollTest, TheColumnsScrollSideways)
{
    EXPECT_TRUE(control.IsHScrollShown());
    EXPECT_EQ(ScrollLimit(), 350);
}

TEST_P(HeaderAutoScrollCaseTest, OneBeatOfTheTimer)
{
    const AutoScrollCase& test = GetParam();
    StartScrolled(test.offset, test.frozenCount, test.wholeColumns);
    int before = control.GetHorizontalOffset();
    ASSERT_EQ(before, test.offset);
    CPoint to = InHeader(test.x);
    if (!test.inHeaderRow)
        to.y += 100;
    DragHeaderTo(Column(std::string(1, test.dragged).c_str()), to);
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::dragging);

    Tick();

    int after = control.GetHorizontalOffset();
    if (test.direction > 0)
        EXPECT_GT(after, before);
    else if (test.direction < 0)
        EXPECT_LT(after, before);
    else
        EXPECT_EQ(after, before);
    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::dragging) << "the drag goes on";
    Release(to);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderAutoScrollCaseTest,
    ::testing::Values(
        // B's picture (150 wide) centred at 380 reaches 55 pixels past the right edge.
        AutoScrollCase{"PastTheRightEdgeScrollsRight", 0, 0, FALSE, 'B', 380, TRUE, +1},
        AutoScrollCase{"WholeColumnsScrollRight", 0, 0, TRUE, 'B', 380, TRUE, +1},
        AutoScrollCase{"AtTheEndStays", 350, 0, FALSE, 'E', 390, TRUE, 0},
        AutoScrollCase{"AmongTheRowsStays", 0, 0, FALSE, 'B', 380, FALSE, 0},
        // E's picture centred at 20 reaches 55 pixels past the left edge.
        AutoScrollCase{"PastTheLeftEdgeScrollsLeft", 350, 0, FALSE, 'E', 20, TRUE, -1},
        AutoScrollCase{"WholeColumnsScrollLeft", 300, 0, TRUE, 'E', 20, TRUE, -1},
        AutoScrollCase{"AtTheStartStays", 0, 0, FALSE, 'B', 20, TRUE, 0},
        AutoScrollCase{"InsideTheWindowStays", 100, 0, FALSE, 'C', 200, TRUE, 0},
        // C's picture at 160 covers the right part of the frozen A (0 to 150), and the
        // cursor is right of A's middle: the frozen edge counts as the left edge.
        AutoScrollCase{"PastTheFrozenColumnsScrollsLeft", 100, 1, FALSE, 'C', 160, TRUE, -1},
        AutoScrollCase{"WithoutFrozenColumnsTheSamePointStays", 100, 0, FALSE, 'C', 160, TRUE, 0}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderAutoScrollTest, AHeaderHeldPastTheRightEdgeScrollsToTheEndAndDropsBehindTheLastColumn)
{
    CPoint at = InHeader(380);
    DragHeaderTo(Column("B"), at);
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::dragging);
    EXPECT_GT(TickUntilStill(), 2) << "several small steps";

    EXPECT_EQ(control.GetHorizontalOffset(), ScrollLimit());
    EXPECT_EQ(header->GetDropPosition(), 5) << "the marker followed the scrolled columns";
    EXPECT_TRUE(header->IsDropMarkerShown());
    Release(at);
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "C", "D", "E", "B"}));
    EXPECT_EQ(header->GetDragWnd(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(HeaderAutoScrollTest, AHeaderHeldPastTheLeftEdgeScrollsToTheStartAndDropsInFront)
{
    StartScrolled(350);
    CPoint at = InHeader(20);
    DragHeaderTo(Column("E"), at);
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::dragging);
    TickUntilStill();

    EXPECT_EQ(control.GetHorizontalOffset(), 0);
    EXPECT_EQ(header->GetDropPosition(), 0);
    Release(at);
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"E", "A", "B", "C", "D"}));
}

TEST_F(HeaderAutoScrollTest, TheFartherPastTheEdgeTheLargerTheStep)
{
    auto stepAt = [this](int x) {
        StartScrolled(0);
        CPoint at = InHeader(x);
        DragHeaderTo(Column("B"), at);
        Tick();
        int step = control.GetHorizontalOffset();
        SendKey(Window(), VK_ESCAPE);
        Release(at);
        return step;
    };
    int nearStep = stepAt(340); // 15 pixels past the edge
    int farStep = stepAt(399);  // 74 pixels past it
    EXPECT_GT(nearStep, 0);
    EXPECT_GT(farStep, nearStep);
}

TEST_F(HeaderAutoScrollTest, TheTimerRunsOnlyWhileTheColumnsCanScroll)
{
    auto timerRuns = [this] {
        CPoint at = InHeader(380);
        DragHeaderTo(Column("B"), at);
        EXPECT_NE(header->GetDragWnd(), nullptr);
        BOOL runs = header->GetDragWnd() && ::KillTimer(header->GetDragWnd()->GetSafeHwnd(),
                                                        CGRZReportHeaderDragWnd::autoScrollTimerId);
        SendKey(Window(), VK_ESCAPE);
        Release(at);
        return runs;
    };
    EXPECT_TRUE(timerRuns());
    for (const char* name : {"C", "D", "E"})
        Column(name)->SetVisible(FALSE);
    Paint();
    ASSERT_FALSE(control.IsHScrollShown());
    EXPECT_FALSE(timerRuns());
}
