// Dragging columns by their headers and group-by items: real button and move messages
// at the header's painted positions, checking the column order, the groups, visibility,
// the reasons the owner is told and the windows the drag leaves behind.
#include "report/parts/ReportHeaderDragWnd.h"
#include "report/parts/ReportHeaderDropWnd.h"
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include <algorithm>
#include <map>

namespace
{
// Three columns of 100 pixels (A, B, C; dividers at 100, 200, 300) in a 400-pixel control.
class HeaderDragTest : public HeaderTest
{
protected:
    // The set-up ends by clearing the recorded notifications, so every count and reason list in
    // the tests holds just what the gesture itself caused.
    HeaderDragTest()
    {
        // The drop points are plain numbers that rely on these widths: A covers 0 to 100, B 100 to
        // 200 and C 200 to 300. If the widths adapted to the control, a point such as 240 could
        // fall in another column or another half.
        FixColumnWidths();
        a = AddColumn("A", 100);
        b = AddColumn("B", 100);
        c = AddColumn("C", 100);
        // B's values come out of order and b1 occurs twice. Grouping by B therefore puts a b1
        // group in front although the first record holds b2, which the group tests use to tell
        // grouped rows from plain ones.
        AddRecord({"x1", "b2", "c1"});
        AddRecord({"x2", "b1", "c2"});
        AddRecord({"x3", "b1", "c3"});
        control.RebuildRows();
        owner.ClearNotifications();
    }

    HWND Window() const { return control.GetSafeHwnd(); }
    // The height InHeader returns does not depend on its x, so any x would do here.
    int HeaderY() const { return InHeader(0).y; }
    // Updates the layout and paints once the box is on, because the tests go on to read the box,
    // header and group item rectangles. Take points after this call rather than before it.
    void ShowGroupBox()
    {
        control.SetShowGroupBox(TRUE);
        control.UpdateScrollBars();
        Paint();
    }
    // A point 3 pixels above the lower edge of the box as it is laid out at the time of the call;
    // x is in client pixels.
    CPoint InGroupBox(int x) const
    {
        CRect box = control.GetAreaRect(GRZ_AREA_GROUPBY);
        return CPoint(x, box.bottom - 3);
    }
    CPoint CentreOf(CGRZReportColumn* column) const { return CRect(column->GetRect()).CenterPoint(); }
    CPoint CentreOfGroupItem(CGRZReportColumn* column) const { return CRect(column->GetGroupByRect()).CenterPoint(); }

    // The left button counts as held by default, since most moves here belong to a drag. A plain
    // hover has to pass 0.
    void Move(CPoint to, UINT keys = MK_LBUTTON) { SendMouse(Window(), WM_MOUSEMOVE, to.x, to.y, keys); }
    // Presses at `from` and moves past the drag threshold, then to `to`.
    void PressAndDrag(CPoint from, CPoint to)
    {
        SendMouse(Window(), WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
        // Six pixels are enough to turn the press into a drag; the mouse tests show that three
        // pixels still make a click and four do not. The button stays down afterwards, so the
        // caller has to release it or abort the drag.
        Move(CPoint(from.x + 6, from.y));
        Move(to);
    }
    // The keys go with the release alone, while the press and the moves report just the left
    // button. A case with MK_CONTROL thus checks that Ctrl is read at the drop.
    void Drag(CPoint from, CPoint to, UINT keys = 0)
    {
        PressAndDrag(from, to);
        SendMouse(Window(), WM_LBUTTONUP, to.x, to.y, keys);
    }

    // Internal names in group order; the list is empty when nothing is grouped.
    std::vector<std::string> Groups() const
    {
        std::vector<std::string> names;
        CGRZReportColumnOrder* groups = columns->GetGroupsOrder();
        for (int n = 0; n < groups->GetCount(); ++n)
            names.push_back(groups->GetAt(n)->GetInternalName().Str());
        return names;
    }

    // The reasons of each GRZN_COLUMNSCHANGED, in order.
    std::vector<int> ChangeReasons() const
    {
        // One entry per notification, each a set of combined GRZ_COLUMNS_ flags. Comparing the
        // whole list therefore checks the number and order of the notifications as well as their
        // flags.
        std::vector<int> reasons;
        for (const RecordedNotification& n : owner.Notifications())
            if (n.code == GRZN_COLUMNSCHANGED)
                reasons.push_back(n.As<GRZ_NOTIFY_COLUMN>().reasons);
        return reasons;
    }

    // After every gesture: nothing pressed, no window left, the mouse free.
    void ExpectGestureEnded()
    {
        // The gesture is not compared with idle, because a release close to a divider may leave
        // the header in its overDivider state, which is no running press.
        EXPECT_FALSE(header->IsTrackingPress()) << "idle, or over a divider";
        EXPECT_EQ(header->GetPressedColumn(), nullptr);
        EXPECT_EQ(header->GetDragMode(), 0);
        EXPECT_EQ(header->GetDragWnd(), nullptr);
        EXPECT_EQ(header->GetDropWnd(), nullptr);
        // GetCapture reports the capture of the calling thread, which is enough here because the
        // control lives on the test's own thread.
        EXPECT_EQ(::GetCapture(), nullptr);
    }

    CGRZReportColumn* a = nullptr;
    CGRZReportColumn* b = nullptr;
    CGRZReportColumn* c = nullptr;
};

// One drop of a column header and the column order it must lead to.
struct ReorderCase
{
    // The lambda at the instantiation turns this into the test's suffix, so it has to be unique
    // within the suite and made of letters, digits or underscores. The other case types use their
    // names the same way.
    const char* name;
    char dragged;
    // The client x of the drop. Which half of a column it falls in decides whether the dragged
    // column goes before or after that column.
    int dropX;
    std::vector<std::string> expectedOrder;
};

class HeaderReorderTest : public HeaderDragTest, public ::testing::WithParamInterface<ReorderCase>
{
};
} // namespace

TEST_P(HeaderReorderTest, DroppingAHeaderMovesItsColumn)
{
    const ReorderCase& test = GetParam();
    // Column takes a C string, so the letter is wrapped in a temporary string, which lives until
    // the whole Drag call has ended.
    Drag(CentreOf(Column(std::string(1, test.dragged).c_str())), InHeader(test.dropX));

    EXPECT_EQ(DisplayOrder(), test.expectedOrder);
    // The cases that leave the order as it was expect this one notification too. An aborted drag
    // differs: it tells the owner nothing.
    EXPECT_EQ(ChangeReasons(), std::vector<int>{GRZ_COLUMNS_ORDERCHANGED}) << "told once, even when nothing moved";
    EXPECT_EQ(owner.CountOf(GRZN_GROUPINGCHANGED), 0);
    EXPECT_EQ(owner.CountOf(GRZN_RESORTED), 0) << "a drag is no sort click";
    ExpectGestureEnded();
}

// C covers 200 to 300 with its middle at 250. Dropping A at 240 puts it before C, giving B, A, C,
// and at 260 behind C, giving B, C, A. At 130, in the left half of B, A would go in front of B,
// where it already stands.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderReorderTest,
    ::testing::Values(ReorderCase{"LeftHalfOfAColumnDropsBeforeIt", 'A', 240, {"B", "A", "C"}},
                      ReorderCase{"RightHalfOfAColumnDropsAfterIt", 'A', 260, {"B", "C", "A"}},
                      ReorderCase{"ToTheFront", 'C', 20, {"C", "A", "B"}},
                      ReorderCase{"RightOfAllColumnsAppends", 'A', 350, {"B", "C", "A"}},
                      ReorderCase{"LeftHalfOfTheRightNeighbourChangesNothing", 'A', 130, {"A", "B", "C"}},
                      ReorderCase{"RightHalfOfTheLeftNeighbourChangesNothing", 'B', 70, {"A", "B", "C"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderDragTest, TheMarkerPointsAtTheDropAndHidesNextToTheDraggedColumn)
{
    PressAndDrag(CentreOf(a), InHeader(240));
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::dragging);
    EXPECT_EQ(header->GetDragMode(), CGRZReportHeader::dragHeaderRow);
    // Positions are counted with the dragged column still in the list: 2 is the gap before C in A,
    // B, C, although A ends up at index 1 after the drop.
    EXPECT_EQ(header->GetDropPosition(), 2);
    ASSERT_TRUE(header->IsDropMarkerShown());
    CRect marker;
    ::GetWindowRect(header->GetDropWnd()->GetSafeHwnd(), &marker);
    // GetWindowRect gives screen coordinates, so the expected tip at x = 200 is converted to the
    // screen before the two are compared.
    CPoint tip(200, HeaderY());
    control.ClientToScreen(&tip);
    EXPECT_EQ(marker.left, tip.x - CGRZReportHeaderDropWnd::markerWidth / 2) << "centred on C's left edge";
    EXPECT_EQ(marker.Height(), paintManager->GetHeaderRowHeight() + 20);

    ASSERT_NE(header->GetDragWnd(), nullptr);
    // The handle is kept because the header has no drag window object left after the release, and
    // the handle can still be tested with IsWindow.
    HWND dragWnd = header->GetDragWnd()->GetSafeHwnd();
    EXPECT_TRUE(::IsWindowVisible(dragWnd));
    EXPECT_TRUE(::GetWindowLongA(dragWnd, GWL_EXSTYLE) & WS_EX_TOPMOST);

    // 130 is in the left half of B, so the drop would go to position 1, directly behind A itself.
    // The position stays valid and the marker alone disappears.
    Move(InHeader(130));
    EXPECT_EQ(header->GetDropPosition(), 1);
    EXPECT_FALSE(header->IsDropMarkerShown()) << "dropping there changes nothing";

    SendMouse(Window(), WM_LBUTTONUP, 130, HeaderY());
    EXPECT_FALSE(::IsWindow(dragWnd));
    ExpectGestureEnded();
}

// One way of breaking off a drag, with or without rows in the control.
struct AbortCase
{
    const char* name;
    // FALSE clears the content first, to check that Escape reaches the header's drag even when
    // there is no row for the keyboard to act on.
    BOOL withRows;
    BOOL loseCapture; // else Escape
};

class HeaderDragAbortTest : public HeaderDragTest, public ::testing::WithParamInterface<AbortCase>
{
};

TEST_P(HeaderDragAbortTest, EndsTheDragWithNothingChanged)
{
    if (!GetParam().withRows)
        control.ClearContent();
    // A drop at 260 would move A to the end, as the reorder cases show, so an unchanged order
    // proves that the drag was really given up.
    PressAndDrag(CentreOf(a), InHeader(260));
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::dragging);
    HWND dragWnd = header->GetDragWnd()->GetSafeHwnd();
    // ReleaseCapture makes Windows tell the control that it has lost the capture, which is how a
    // drag ends when something else takes the mouse.
    if (GetParam().loseCapture)
        ::ReleaseCapture();
    else
        SendKey(Window(), VK_ESCAPE);
    // The button still comes up after the abort. This release must find no drag to finish, or the
    // column would be dropped after all.
    SendMouse(Window(), WM_LBUTTONUP, 260, HeaderY());

    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(owner.CountOf(GRZN_COLUMNSCHANGED), 0);
    EXPECT_FALSE(::IsWindow(dragWnd));
    ExpectGestureEnded();
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderDragAbortTest,
                         ::testing::Values(AbortCase{"Escape", TRUE, FALSE}, AbortCase{"EscapeWithoutRows", FALSE, FALSE},
                                           AbortCase{"CaptureLost", TRUE, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

// The header's and the column's own permission to be removed, and the outcome: the column is
// hidden when both are given, and one refusal is enough to keep it.
struct RemoveCase
{
    const char* name;
    BOOL allowRemove;
    BOOL columnRemovable;
    BOOL hidden;
};

class HeaderDragAwayTest : public HeaderDragTest, public ::testing::WithParamInterface<RemoveCase>
{
};

TEST_P(HeaderDragAwayTest, AHeaderDraggedAwayIsHiddenWhenItMayBe)
{
    const RemoveCase& test = GetParam();
    header->SetAllowColumnRemove(test.allowRemove);
    b->SetRemovable(test.columnRemovable);
    // The point (150, 200) is in the rows well below the header, so it is neither a header nor a
    // group-by position and no marker is shown.
    PressAndDrag(CentreOf(b), CPoint(150, 200));
    EXPECT_EQ(header->GetDragMode(), CGRZReportHeader::dragOutside);
    EXPECT_FALSE(header->IsDropMarkerShown());
    // The cursor during the drag is checked just for the case that hides the column; the refusing
    // cases make no demand on it.
    if (test.hidden)
    {
        EXPECT_EQ(::GetCursor(), header->GetRemoveCursor());
    }
    SendMouse(Window(), WM_LBUTTONUP, 150, 200);

    EXPECT_EQ(!b->IsVisible(), test.hidden);
    // A removal is told twice: first with the hidden flag, then with the plain order change that
    // closes the drop. A refused removal leaves just the closing one.
    std::vector<int> expected;
    if (test.hidden)
        expected.push_back(GRZ_COLUMNS_ORDERCHANGED | GRZ_COLUMNS_HIDDEN);
    expected.push_back(GRZ_COLUMNS_ORDERCHANGED);
    EXPECT_EQ(ChangeReasons(), expected);
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_ARROW));
    ExpectGestureEnded();
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderDragAwayTest,
                         ::testing::Values(RemoveCase{"Removable", TRUE, TRUE, TRUE},
                                           RemoveCase{"HeaderAllowsNoRemoval", FALSE, TRUE, FALSE},
                                           RemoveCase{"ColumnNotRemovable", TRUE, FALSE, FALSE}),
                         [](const auto& info) { return std::string(info.param.name); });

// How a drop in the group-by box treats the column's place in the header. Ctrl reverses the
// header's setting: with hiding on, a plain drop hides the column and a Ctrl drop keeps it, and
// with hiding off it is the other way round.
struct GroupCase
{
    const char* name;
    BOOL hideGroupedColumns;
    UINT keys;
    BOOL expectVisible;
};

class HeaderGroupDropTest : public HeaderDragTest, public ::testing::WithParamInterface<GroupCase>
{
};

TEST_P(HeaderGroupDropTest, AHeaderDroppedInTheGroupByBoxGroupsTheRows)
{
    const GroupCase& test = GetParam();
    header->SetHideGroupedColumns(test.hideGroupedColumns);
    ShowGroupBox();
    PressAndDrag(CentreOf(b), InGroupBox(40));
    EXPECT_EQ(header->GetDragMode(), CGRZReportHeader::dragGroupBy);
    // Nothing is grouped yet, so the first position in the box is the one place to drop.
    EXPECT_EQ(header->GetDropPosition(), 0);
    SendMouse(Window(), WM_LBUTTONUP, 40, InGroupBox(40).y, test.keys);

    EXPECT_EQ(Groups(), std::vector<std::string>{"B"});
    EXPECT_EQ(b->IsVisible(), test.expectVisible);
    EXPECT_EQ(VisibleRows().front(), "[B: b1]") << "the rows are grouped";
    // Just the last notification is compared, so a drop may tell the owner of other changes before
    // it.
    EXPECT_EQ(ChangeReasons().back(), GRZ_COLUMNS_GROUPSCHANGED | GRZ_COLUMNS_GROUPBOXADDED);
    EXPECT_EQ(owner.LastOf(GRZN_GROUPINGCHANGED)->As<GRZ_NOTIFY_COLUMN>().column, b);
    ExpectGestureEnded();
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderGroupDropTest,
                         ::testing::Values(GroupCase{"Hidden", TRUE, 0, FALSE},
                                           GroupCase{"CtrlKeepsItShown", TRUE, MK_CONTROL, TRUE},
                                           GroupCase{"ShownWhenGroupedColumnsShow", FALSE, 0, TRUE},
                                           GroupCase{"CtrlHidesWhenGroupedColumnsShow", FALSE, MK_CONTROL, FALSE}),
                         [](const auto& info) { return std::string(info.param.name); });

// A group item dropped on the header, with or without Ctrl, and the groups and the final reason
// that must result.
struct UngroupCase
{
    const char* name;
    UINT keys;
    std::vector<std::string> expectedGroups;
    int expectedReason;
};

class HeaderUngroupTest : public HeaderDragTest, public ::testing::WithParamInterface<UngroupCase>
{
};

TEST_P(HeaderUngroupTest, AGroupItemDroppedOnTheHeaderShowsItsColumnThere)
{
    ShowGroupBox();
    GroupBy(b);
    // The column starts out hidden, as it would be after an ordinary grouping drop, so the test
    // can see that the drop on the header brings it back.
    b->SetVisible(FALSE);
    control.RebuildRows();
    // The drag starts at the group item's rectangle, so the item has to be laid out and painted
    // first. The notifications of this preparation are cleared afterwards.
    Paint();
    owner.ClearNotifications();

    // 20 is in the left half of A, so B is inserted before it and the order becomes B, A, C,
    // whether or not the group is kept.
    Drag(CentreOfGroupItem(b), InHeader(20), GetParam().keys);

    EXPECT_TRUE(b->IsVisible());
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"B", "A", "C"}));
    EXPECT_EQ(Groups(), GetParam().expectedGroups);
    EXPECT_EQ(ChangeReasons().back(), GetParam().expectedReason);
    ExpectGestureEnded();
}

// Without Ctrl the item leaves the box and the reason names the groups and the group box. With
// Ctrl the group stays, so the reason is a mere order change; both carry the header drop flag.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderUngroupTest,
    ::testing::Values(UngroupCase{"Ungroups", 0, {},
                                  GRZ_COLUMNS_GROUPSCHANGED | GRZ_COLUMNS_GROUPBOXCHANGED | GRZ_COLUMNS_HEADERDROP},
                      UngroupCase{"CtrlKeepsTheGroup", MK_CONTROL, {"B"},
                                  GRZ_COLUMNS_ORDERCHANGED | GRZ_COLUMNS_HEADERDROP}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderDragTest, AGroupItemDraggedAwayUngroups)
{
    ShowGroupBox();
    GroupBy(a);
    // The second group must survive, which shows that the drag takes out the dragged item and not
    // the whole grouping.
    GroupBy(b);
    control.RebuildRows();
    Paint();
    owner.ClearNotifications();

    Drag(CentreOfGroupItem(a), CPoint(150, 250));

    EXPECT_EQ(Groups(), std::vector<std::string>{"B"});
    // The full list is compared, so exactly one notification is allowed. It has no header drop
    // flag, because the item was let go over the rows.
    EXPECT_EQ(ChangeReasons(), std::vector<int>{GRZ_COLUMNS_GROUPSCHANGED | GRZ_COLUMNS_GROUPBOXCHANGED});
    EXPECT_EQ(VisibleRows().front(), "[B: b1]");
    ExpectGestureEnded();
}

TEST_F(HeaderDragTest, AGroupItemMovesWithinTheGroupByBox)
{
    ShowGroupBox();
    GroupBy(a);
    GroupBy(b);
    control.RebuildRows();
    Paint();

    // Two pixels inside the right edge of B's item is its right half, so A goes behind B. As in
    // the header, the position counts the dragged item too and is 2.
    PressAndDrag(CentreOfGroupItem(a), CPoint(CRect(b->GetGroupByRect()).right - 2, InGroupBox(0).y));
    EXPECT_EQ(header->GetDropPosition(), 2);
    EXPECT_TRUE(header->IsDropMarkerShown());
    SendMouse(Window(), WM_LBUTTONUP, CRect(b->GetGroupByRect()).right - 2, InGroupBox(0).y);

    EXPECT_EQ(Groups(), (std::vector<std::string>{"B", "A"}));
    ExpectGestureEnded();
}

TEST_F(HeaderDragTest, TheReorderLockKeepsTheLeadingColumnsInPlace)
{
    // A count of 1 locks the first position, which A holds.
    control.SetReorderLockCount(1);
    // The locked column does not start a drag, nor does its press sort any more.
    Drag(CentreOf(a), InHeader(260));
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(owner.CountOf(GRZN_RESORTED), 0);
    ExpectGestureEnded();

    // Nothing is dropped in front of it.
    PressAndDrag(CentreOf(c), InHeader(20));
    // A position of -1 means that the column cannot be dropped here, so the release below changes
    // nothing.
    EXPECT_EQ(header->GetDropPosition(), -1);
    EXPECT_FALSE(header->IsDropMarkerShown());
    SendMouse(Window(), WM_LBUTTONUP, 20, HeaderY());
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "B", "C"}));

    // Behind it is fine.
    Drag(CentreOf(c), InHeader(120));
    // 120 is in the left half of B, so C lands at position 1, the first place behind the locked
    // column.
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "C", "B"}));
}

TEST_F(HeaderDragTest, AColumnThatMayNotBeDraggedStaysWithoutSorting)
{
    b->SetAllowDrag(FALSE);
    // A drop at 20 would put B in front of A if B could be dragged. The press has moved too far
    // for a click as well, so it does not sort either.
    Drag(CentreOf(b), InHeader(20));
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "B", "C"}));
    EXPECT_EQ(owner.CountOf(GRZN_RESORTED), 0);
    ExpectGestureEnded();
}

// A horizontal scroll offset in pixels and the order that one and the same drop must give at that
// offset.
struct FrozenCase
{
    const char* name;
    int offset;
    std::vector<std::string> expectedOrder;
};

class HeaderFrozenDropTest : public HeaderDragTest, public ::testing::WithParamInterface<FrozenCase>
{
};

TEST_P(HeaderFrozenDropTest, TheRightHalfOfTheFrozenColumn)
{
    // With D the columns are 500 pixels wide in a 400-pixel control, which leaves room to scroll
    // by 40. The assertion after the painting makes sure that the offset was really taken.
    AddColumn("D", 200);
    ScrollFrozen(1, GetParam().offset);
    Paint();
    ASSERT_EQ(control.GetHorizontalOffset(), GetParam().offset);
    // 80 is in the right half of the frozen A in both cases. Unscrolled, C goes behind A as usual;
    // scrolled by 40, it goes in front of A.
    Drag(CentreOf(c), InHeader(80));
    EXPECT_EQ(DisplayOrder(), GetParam().expectedOrder);
}

INSTANTIATE_TEST_SUITE_P(Cases, HeaderFrozenDropTest,
                         ::testing::Values(FrozenCase{"ScrolledInsertsBeforeIt", 40, {"C", "A", "B", "D"}},
                                           FrozenCase{"UnscrolledInsertsAfterIt", 0, {"A", "C", "B", "D"}}),
                         [](const auto& info) { return std::string(info.param.name); });

// A column style and highlight setting, and whether the header then keeps track of the column
// under the mouse.
struct HotCase
{
    const char* name;
    int columnStyle;
    BOOL highlight;
    BOOL tracked;
};

class HeaderHotTest : public HeaderDragTest, public ::testing::WithParamInterface<HotCase>
{
};

TEST_P(HeaderHotTest, TheColumnUnderTheMouseIsHotWhenTheStyleShowsIt)
{
    paintManager->SetColumnStyle(GetParam().columnStyle);
    paintManager->SetHotColumnHighlight(GetParam().highlight);
    // The 0 matters: with Move's default the button would count as held and this would not be a
    // plain hover.
    Move(CentreOf(b), 0);
    EXPECT_EQ(header->GetHotColumn(), GetParam().tracked ? b : nullptr);
    SendMessageA(Window(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(header->GetHotColumn(), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderHotTest,
    ::testing::Values(HotCase{"Office2003", CGRZReportPaintManager::columnOffice2003, TRUE, TRUE},
                      HotCase{"HighlightOff", CGRZReportPaintManager::columnOffice2003, FALSE, FALSE},
                      HotCase{"ShadedStyle", CGRZReportPaintManager::columnShaded, TRUE, FALSE}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderDragTest, AHoverChangeRepaintsOnlyTheHeaderCellsThatChange)
{
    paintManager->SetColumnStyle(CGRZReportPaintManager::columnOffice2003);
    paintManager->SetHotColumnHighlight(TRUE);
    // Both ends of the gradient get the same pure green, so a hot cell is filled with one colour
    // that can be counted pixel by pixel.
    paintManager->GetHotColumnGradient().light.SetCustomValue(RGB(0, 255, 0));
    paintManager->GetHotColumnGradient().dark.SetCustomValue(RGB(0, 255, 0));
    Paint();
    // Reads the pending update area before UpdateWindow paints it and so empties it. Each call
    // thus reports just what has become invalid since the previous one.
    auto updated = [&] {
        CRect box;
        ::GetUpdateRect(Window(), &box, FALSE);
        control.UpdateWindow();
        return box;
    };
    Move(CentreOf(b), 0);
    EXPECT_EQ(updated(), CRect(b->GetRect())) << "B turns hot";
    Picture coldC = CaptureScreen(Window());
    Move(CentreOf(c), 0);
    CRect both;
    // B and C are neighbours, so the rectangle around both contains no other column, and an equal
    // update area proves that A was left alone.
    both.UnionRect(b->GetRect(), c->GetRect());
    EXPECT_EQ(updated(), both) << "B turns cold and C hot";
    Picture hotC = CaptureScreen(Window());
    CRect cell(c->GetRect());
    EXPECT_EQ(coldC.CountPixels(RGB(0, 255, 0), cell), 0);
    // Half the cell is enough, since the caption and the edges cover part of the green.
    EXPECT_GT(hotC.CountPixels(RGB(0, 255, 0), cell), cell.Width() * cell.Height() / 2) << "the screen shows C hot";
    Move(CentreOf(c), 0);
    EXPECT_TRUE(updated().IsRectEmpty()) << "no change, no repaint";
}

struct DragLookCase
{
    const char* name;
    int columnStyle;
};

class HeaderDragLookTest : public HeaderDragTest, public ::testing::WithParamInterface<DragLookCase>
{
};

TEST_P(HeaderDragLookTest, TheDraggedHeaderIsANormalButtonNotAnInvertedOne)
{
    paintManager->SetColumnStyle(GetParam().columnStyle);
    // Guards the test's meaning: if pressed columns were not inverted at all, a normal-looking
    // drag picture would prove nothing.
    ASSERT_TRUE(paintManager->GetInvertPressedColumn());
    Paint();
    PressAndDrag(CentreOf(b), InHeader(260));
    ASSERT_NE(header->GetDragWnd(), nullptr);
    Picture picture = CapturePicture(header->GetDragWnd()->GetSafeHwnd());

    // The face is light and the caption dark on it, as on the header itself.
    std::map<COLORREF, int> counts;
    // A pixel is dark when its red, green and blue add up to less than 200 of the possible 765.
    // The comparison adds 1 or 0 to the count.
    int dark = 0;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
        {
            // This colour hides the fixture's column c inside the loop.
            COLORREF c = picture.At(x, y);
            ++counts[c];
            dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200;
        }
    // The face is taken to be the most frequent colour in the picture.
    auto face = std::max_element(counts.begin(), counts.end(),
                                 [](const auto& l, const auto& r) { return l.second < r.second; })->first;
    EXPECT_GT(GetRValue(face) + GetGValue(face) + GetBValue(face), 600) << "face " << std::hex << face;
    EXPECT_GT(dark, 0) << "the caption";
    EXPECT_LT(dark, picture.Width() * picture.Height() / 4) << "not a dark box";
    // Ends the drag, so that the fixture is not torn down with the mouse still captured.
    SendMouse(Window(), WM_LBUTTONUP, InHeader(260).x, InHeader(260).y);
}

INSTANTIATE_TEST_SUITE_P(Styles, HeaderDragLookTest,
                         ::testing::Values(DragLookCase{"Shaded", CGRZReportPaintManager::columnShaded},
                                           DragLookCase{"Office2007", CGRZReportPaintManager::columnOffice2007}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderDragTest, DestroyingTheControlMidDragLeavesNoWindow)
{
    // A window of its own instead of the fixture's, because the test has to destroy it while the
    // drag is still running.
    auto window = std::make_unique<ReportWindow>();
    window->FixColumnWidths();
    window->AddColumn("A", 100);
    window->AddColumn("B", 100);
    window->Paint();
    CPoint from = CRect(window->Column("A")->GetRect()).CenterPoint();
    HWND control = window->control.GetSafeHwnd();
    SendMouse(control, WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    // A single move from A's middle at 50 to 150 is far enough to start the drag and create its
    // window.
    SendMouse(control, WM_MOUSEMOVE, 150, from.y, MK_LBUTTON);
    ASSERT_NE(window->header->GetDragWnd(), nullptr);
    HWND dragWnd = window->header->GetDragWnd()->GetSafeHwnd();
    // The marker window may not exist at this point, so its handle may be null and is checked just
    // when there is one.
    HWND dropWnd = window->header->GetDropWnd() ? window->header->GetDropWnd()->GetSafeHwnd() : nullptr;
    // Destroys the control with the button still down. The handles were copied before, since the
    // header can no longer be asked for them.
    window.reset();
    EXPECT_FALSE(::IsWindow(dragWnd));
    if (dropWnd)
    {
        EXPECT_FALSE(::IsWindow(dropWnd));
    }
}
