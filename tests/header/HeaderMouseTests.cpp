// Resizing and sorting by mouse: real button and move messages at the header's
// painted positions.
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include <cstring>
#include <functional>
#include <utility>

namespace
{
// Three columns of fixed widths: dividers at x = 100, 200 and 300.
class HeaderMouseTest : public HeaderTest
{
protected:
    // The records serve several tests at once: A holds one text much wider than its column for the
    // fitting test, and B's values 2, 3, 1 are out of order, so sorting visibly moves the rows.
    HeaderMouseTest()
    {
        FixColumnWidths();
        a = AddColumn("A", 100);
        b = AddColumn("B", 100);
        c = AddColumn("C", 100);
        // The lower limit that the resize cases run into when a divider is dragged too far to the
        // left.
        a->SetMinWidth(30);
        AddRecord({"a fairly long text in the first column, wider than it", "2", "x"});
        AddRecord({"short", "3", "z"});
        AddRecord({"tiny", "1", "y"});
        control.RebuildRows();
        Paint();
        owner.ClearNotifications();
    }

    HWND Window() const { return control.GetSafeHwnd(); }
    int HeaderY() const { return InHeader(0).y; }

    // Here a move is a hover unless keys are given; a drag has to pass MK_LBUTTON itself.
    void Move(int x, int y, UINT keys = 0) { SendMouse(Window(), WM_MOUSEMOVE, x, y, keys); }

    // A press and release on the middle of the column's header.
    void ClickHeader(CGRZReportColumn* column, UINT keys = 0)
    {
        CPoint at = CRect(column->GetRect()).CenterPoint();
        // The pointer arrives before the button goes down, as with a real mouse, so the header has
        // already seen it over this column.
        Move(at.x, at.y, keys);
        SendClick(Window(), at.x, at.y, keys);
    }

    // The sort order as "B+", "C-", ...
    std::vector<std::string> SortOrder() const
    {
        // Stays empty when no column is sorted; otherwise the first entry is the leading sort
        // column.
        std::vector<std::string> order;
        CGRZReportColumnOrder* sort = columns->GetSortOrder();
        for (int n = 0; n < sort->GetCount(); ++n)
            order.push_back(sort->GetAt(n)->GetInternalName().Str() +
                            (sort->GetAt(n)->IsSortedIncreasing() ? "+" : "-"));
        return order;
    }

    // The re-sort notifications in the order they came.
    std::vector<int> ResortCodes() const
    {
        std::vector<int> codes;
        for (int code : owner.Codes())
            if (code == GRZN_RESORTING || code == GRZN_RESORTED)
                codes.push_back(code);
        return codes;
    }

    CGRZReportColumn* a = nullptr;
    CGRZReportColumn* b = nullptr;
    CGRZReportColumn* c = nullptr;
};

// One drag of A's divider and the width A must have afterwards. An expected width of 100 stands
// for no resize, and then no notification may come either.
struct ResizeCase
{
    const char* name;
    int releaseX; // the press is on A's divider at x = 100
    BOOL escape;  // Escape before the release
    int expectedWidth;
};

class HeaderResizeTest : public HeaderMouseTest, public ::testing::WithParamInterface<ResizeCase>
{
};
} // namespace

TEST_P(HeaderResizeTest, DraggingADividerResizesItsColumnAtTheRelease)
{
    const ResizeCase& test = GetParam();
    int y = HeaderY();
    // The pointer is one pixel right of the divider, and the later moves add the same pixel. Just
    // the distance counts, so a release at 141 makes the column 140 wide.
    Move(101, y);
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::overDivider) << "the pointer is over the divider";

    SendMouse(Window(), WM_LBUTTONDOWN, 101, y, MK_LBUTTON);
    Move(test.releaseX + 1, y, MK_LBUTTON);
    EXPECT_EQ(a->GetWidth(), 100) << "nothing changes before the release";
    if (test.escape)
        SendKey(Window(), VK_ESCAPE);
    // After an Escape this release must find no resize to finish, or the width would change after
    // all.
    SendMouse(Window(), WM_LBUTTONUP, test.releaseX + 1, y);

    EXPECT_EQ(Widths(), (std::vector<int>{test.expectedWidth, 100, 100}));
    EXPECT_EQ(::GetCapture(), nullptr);
    const RecordedNotification* resized = owner.LastOf(GRZN_COLUMNRESIZED);
    if (test.expectedWidth == 100)
    {
        EXPECT_EQ(owner.CountOf(GRZN_COLUMNRESIZED), 0);
        return;
    }
    ASSERT_NE(resized, nullptr);
    // The pass closes with a record of no column; the column's own comes first. (The
    // tooltip window tells the owner window, its parent, of its own drawing meanwhile.)
    const RecordedNotification* firstResized = nullptr;
    // The loop keeps the first match, because LastOf would return the closing record, which names
    // no column.
    for (const RecordedNotification& notification : owner.Notifications())
        if (!firstResized && notification.code == GRZN_COLUMNRESIZED)
            firstResized = &notification;
    const GRZ_NOTIFY_COLUMNWIDTH& first = firstResized->As<GRZ_NOTIFY_COLUMNWIDTH>();
    EXPECT_EQ(first.column, a);
    EXPECT_EQ(first.oldWidth, 100);
    EXPECT_EQ(first.newWidth, test.expectedWidth);
    EXPECT_EQ(ResortCodes(), std::vector<int>{}) << "a resize is no sort click";
}

// In the minimum case the divider is dragged to 5, but A's minimum width of 30 holds it there. In
// the Escape case the same move to 140 leaves the width at 100.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderResizeTest,
                         ::testing::Values(ResizeCase{"Wider", 140, FALSE, 140},
                                           ResizeCase{"HeldAtTheMinimumWidth", 5, FALSE, 30},
                                           ResizeCase{"EscapeKeepsTheWidth", 140, TRUE, 100}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderMouseTest, OnlyTheDividerShowsTheResizeCursorMode)
{
    int y = HeaderY();
    Move(150, y);
    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::idle);
    // 199 is one pixel left of the divider at 200; the resize tests press one pixel to the right
    // of theirs. Both sides count as being over it.
    Move(199, y);
    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::overDivider);
    Move(150, y);
    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::idle);
    header->SetAllowColumnResize(FALSE);
    Move(199, y);
    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::idle);
}

TEST_F(HeaderMouseTest, DoubleClickOnADividerFitsTheColumnLeftOfIt)
{
    // The widest cell of A is its long text, as the cell painting code measures it.
    CClientDC dc(&control);
    // The text is measured in the font the cells use. The previous font goes back in before the
    // device context is destroyed, as GDI requires.
    HFONT previous = dc.SelectObject(paintManager->GetTextFont());
    const char* longest = "a fairly long text in the first column, wider than it";
    // The fitted width is the width of the text plus 7 pixels.
    int fit = dc.GetTextExtent(longest, static_cast<int>(std::strlen(longest))).cx + 7;
    dc.SelectObject(previous);
    // The text must need more than the present 100 pixels, or the double click would not have to
    // widen the column.
    ASSERT_GT(fit, 100);
    int y = HeaderY();
    Move(100, y);
    SendDoubleClick(Window(), 100, y);
    EXPECT_EQ(a->GetWidth(), fit);
    EXPECT_EQ(b->GetWidth(), 100);
}

// A series of header clicks with their keys, and the sort order that must stand at the end.
struct SortCase
{
    const char* name;
    std::vector<std::pair<char, UINT>> clicks; // column name and keys
    std::vector<std::string> expectedOrder;
};

class HeaderSortTest : public HeaderMouseTest, public ::testing::WithParamInterface<SortCase>
{
};

TEST_P(HeaderSortTest, ClicksSetTheSortOrder)
{
    for (auto [name, keys] : GetParam().clicks)
        ClickHeader(Column(std::string(1, name).c_str()), keys);

    EXPECT_EQ(SortOrder(), GetParam().expectedOrder);
    std::vector<int> expectedCodes;
    // Each click is expected to announce one re-sort and then report it done, whatever keys are
    // held, so three clicks give three such pairs in turn.
    for (size_t n = 0; n < GetParam().clicks.size(); ++n)
        expectedCodes.insert(expectedCodes.end(), {GRZN_RESORTING, GRZN_RESORTED});
    EXPECT_EQ(ResortCodes(), expectedCodes);
    EXPECT_EQ(owner.CountOf(NM_CLICK), static_cast<int>(GetParam().clicks.size()));
    EXPECT_EQ(header->GetPressedColumn(), nullptr);
    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::idle);
}

// In the Shift flip case B+ and C+ become B- and C+: B turns round but keeps its leading place. A
// plain click on C in the order B+, C+ drops B and flips C, which leaves C-.
INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderSortTest,
    ::testing::Values(
        SortCase{"FirstClickSortsIncreasing", {{'B', 0}}, {"B+"}},
        SortCase{"SecondClickFlips", {{'B', 0}, {'B', 0}}, {"B-"}},
        SortCase{"ClickReplacesTheOrder", {{'B', 0}, {'C', 0}}, {"C+"}},
        SortCase{"ShiftAppends", {{'B', 0}, {'C', MK_SHIFT}}, {"B+", "C+"}},
        SortCase{"ShiftOnASortColumnFlipsIt", {{'B', 0}, {'C', MK_SHIFT}, {'B', MK_SHIFT}}, {"B-", "C+"}},
        SortCase{"PlainClickOnASecondSortColumnKeepsItAloneAndFlips", {{'B', 0}, {'C', MK_SHIFT}, {'C', 0}}, {"C-"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderMouseTest, ClickSortsTheRows)
{
    ClickHeader(b);
    // B holds 1 for "tiny", 2 for the long text and 3 for "short", so the first click puts the
    // rows in this order and the second reverses it.
    EXPECT_EQ(VisibleCaptions(),
              (std::vector<std::string>{"tiny", "a fairly long text in the first column, wider than it", "short"}));
    ClickHeader(b);
    EXPECT_EQ(VisibleCaptions(),
              (std::vector<std::string>{"short", "a fairly long text in the first column, wider than it", "tiny"}));
}

TEST_F(HeaderMouseTest, AnUnsortableColumnIgnoresTheClick)
{
    b->SetSortable(FALSE);
    ClickHeader(b);
    EXPECT_EQ(SortOrder(), std::vector<std::string>{});
    EXPECT_EQ(ResortCodes(), std::vector<int>{});
    // The header's own switch comes next: C is still sortable itself, yet its click must do
    // nothing either.
    header->SetAllowColumnSort(FALSE);
    ClickHeader(c);
    EXPECT_EQ(SortOrder(), std::vector<std::string>{});
}

// How far the pointer moves while the button is down, and whether the release still counts as a
// sort click.
struct TravelCase
{
    const char* name;
    int dx, dy;      // the move between the press at B's middle and the release
    BOOL noDragging; // reordering and removing off and no group-by box
    BOOL sorts;
};

class HeaderTravelTest : public HeaderMouseTest, public ::testing::WithParamInterface<TravelCase>
{
};

TEST_P(HeaderTravelTest, OnlyAPressThatStaysIsASortClick)
{
    const TravelCase& test = GetParam();
    if (test.noDragging)
    {
        header->SetAllowColumnReorder(FALSE);
        header->SetAllowColumnRemove(FALSE);
    }
    CPoint at = CRect(b->GetRect()).CenterPoint();
    SendMouse(Window(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    Move(at.x + test.dx, at.y + test.dy, MK_LBUTTON);
    SendMouse(Window(), WM_LBUTTONUP, at.x + test.dx, at.y + test.dy);

    EXPECT_EQ(SortOrder(), test.sorts ? std::vector<std::string>{"B+"} : std::vector<std::string>{});
    EXPECT_EQ(owner.CountOf(GRZN_RESORTED), test.sorts ? 1 : 0);
    EXPECT_EQ(header->GetPressedColumn(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
}

// Three pixels across still sort, while two across and two down do not, though neither distance
// alone is more than three. When no column can be dragged, a move of 40 pixels still sorts; it
// ends at 190, on B itself.
INSTANTIATE_TEST_SUITE_P(Cases, HeaderTravelTest,
                         ::testing::Values(TravelCase{"ThreeAcross", 3, 0, FALSE, TRUE},
                                           TravelCase{"TwoAcrossTwoDown", 2, 2, FALSE, FALSE},
                                           TravelCase{"FourBack", -4, 0, FALSE, FALSE},
                                           TravelCase{"FarWhenNoColumnCanBeDragged", 40, 0, TRUE, TRUE}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(HeaderMouseTest, AReleaseOutsideTheHeaderSortsWithoutAClickNotification)
{
    CPoint at = CRect(b->GetRect()).CenterPoint();
    SendMouse(Window(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    // No move message comes between the press and this release, so no drag starts however far away
    // the button comes up. The press still sorts, but the owner hears of no click because the
    // pointer is not on the header.
    SendMouse(Window(), WM_LBUTTONUP, at.x, 250);
    EXPECT_EQ(SortOrder(), std::vector<std::string>{"B+"});
    EXPECT_EQ(owner.CountOf(NM_CLICK), 0);
}

namespace
{
// Row 1 has a check box in column A and the focus; the pointer presses on A's divider
// (x = 100) and drifts down onto that row.
class HeaderResizeOverRowTest : public HeaderMouseTest
{
protected:
    HeaderResizeOverRowTest()
    {
        // Nothing is sorted or grouped, so row 1 shows record 1, and item 0 is its cell in column
        // A.
        control.GetRecords()->GetAt(1)->GetItem(0)->SetHasCheckbox(TRUE);
        Paint();
        // The click at x = 250 falls in column C, so it gives the row the focus without touching
        // the check box in A.
        SendClick(Window(), 250, RowY(1));
        // An EXPECT is used because the ASSERT macros return from the function and do not compile
        // in a constructor.
        EXPECT_EQ(control.GetFocusedRowIndex(CGRZReportRow::kindBody), 1);
        owner.ClearNotifications();
    }

    int RowY(int index) const { return CRect(control.GetRows()->GetAt(index)->GetRect()).CenterPoint().y; }
    BOOL Checked() const { return control.GetRecords()->GetAt(1)->GetItem(0)->IsChecked(); }

    // Presses on A's divider and moves to (x, y) with the button down.
    void PressDividerAndMove(int x, int y)
    {
        Move(101, HeaderY());
        SendMouse(Window(), WM_LBUTTONDOWN, 101, HeaderY(), MK_LBUTTON);
        Move(x, y, MK_LBUTTON);
        // A failed ASSERT leaves just this helper; the calling test goes on.
        ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::resizing);
    }
};

} // namespace

TEST_F(HeaderResizeOverRowTest, TheReleaseOfAResizeIsNoClickOnTheRowUnderIt)
{
    ASSERT_FALSE(Checked());
    // x = 8 is over the check box cell in A. The divider would end at 7, so the column is held at
    // its minimum width of 30.
    PressDividerAndMove(8, RowY(1));
    SendMouse(Window(), WM_LBUTTONUP, 8, RowY(1));

    EXPECT_EQ(a->GetWidth(), 30) << "the resize took its release";
    EXPECT_EQ(owner.CountOf(NM_CLICK), 0);
    EXPECT_FALSE(Checked()) << "the check box under the pointer stays as it was";
    EXPECT_EQ(control.GetFocusedRowIndex(CGRZReportRow::kindBody), 1);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(HeaderResizeOverRowTest, TheLinesStandAtTheColumnsLeftEdgeAndWhereTheDividerMoved)
{
    // B (100..200) is resized from its divider at 200 to 240.
    Move(201, HeaderY());
    SendMouse(Window(), WM_LBUTTONDOWN, 201, HeaderY(), MK_LBUTTON);
    Move(241, RowY(1), MK_LBUTTON);
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::resizing);
    // Any repainting still due is done now, so that the screen and the control's own image show
    // the same state apart from the lines.
    control.UpdateWindow();

    Picture picture = CapturePicture(control); // the control's own image, without lines
    Picture screen = CaptureScreen(Window());
    // Row 2 is compared instead of row 1, away from the pointer and from the focused row.
    int y = RowY(2);
    // The lines are drawn by inverting what lies under them, so a line pixel equals the control's
    // own pixel with all its colour bits flipped.
    auto inverted = [&](int x) { return screen.At(x, y) == (picture.At(x, y) ^ 0xFFFFFF); };
    EXPECT_TRUE(inverted(100)) << "the fixed line at the column's left edge";
    EXPECT_TRUE(inverted(240)) << "the moving line";
    EXPECT_FALSE(inverted(200)) << "nothing stays at the original right edge";
    // A point between the two lines shows that the lines alone were drawn on the screen and the
    // space between them was left as it was.
    EXPECT_EQ(screen.At(150, y), picture.At(150, y));

    SendMouse(Window(), WM_LBUTTONUP, 241, RowY(1));
    // The release has given B a new width, so the control is painted before the screen is compared
    // with its image again.
    control.UpdateWindow();
    Picture after = CaptureScreen(Window());
    Picture afterImage = CapturePicture(control);
    for (int x : {100, 200, 240})
        EXPECT_EQ(after.At(x, y), afterImage.At(x, y)) << "the lines are gone at " << x;
}

struct EscapeCase
{
    const char* name;
    // It takes the base fixture because HeaderEscapeTest is declared further down. The cases cast
    // the reference back, which is valid because the test passes itself and is of that type.
    std::function<void(HeaderResizeOverRowTest&)> start; // leaves a gesture running
};

// The helpers are public here because the cases call them from lambdas outside the class. The
// using declaration does the same for the inherited one, which is protected in its own class.
class HeaderEscapeTest : public HeaderResizeOverRowTest, public ::testing::WithParamInterface<EscapeCase>
{
public:
    void PressHeader(BOOL drag)
    {
        CPoint at = CRect(b->GetRect()).CenterPoint();
        Move(at.x, at.y);
        SendMouse(Window(), WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
        // Without the move the press stays a mere press. The 40 pixels are well past the drag
        // threshold and make it a running drag.
        if (drag)
            Move(at.x + 40, at.y, MK_LBUTTON);
    }
    using HeaderResizeOverRowTest::PressDividerAndMove;
};

// The button is not released in this test, so it is the key alone that has to end the gesture, in
// all three states a press can lead to.
TEST_P(HeaderEscapeTest, TheEscapeThatEndsAGestureDoesNothingElse)
{
    GetParam().start(*this);
    ASSERT_TRUE(header->IsTrackingPress());
    SendKey(Window(), VK_ESCAPE);

    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::idle);
    EXPECT_EQ(owner.CountOf(NM_KEYDOWN), 0) << "the key is the gesture's";
    EXPECT_EQ(control.GetFocusedRowIndex(CGRZReportRow::kindBody), 1);
    // Without the Escape handling, the divider case would be on its way to a new width for A and
    // the drag case to a moved B; both must be as they were.
    EXPECT_EQ(Widths(), (std::vector<int>{100, 100, 100}));
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "B", "C"}));

    // The next Escape is an ordinary key again.
    SendKey(Window(), VK_ESCAPE);
    // A count of one shows that the first Escape was kept from the owner and the second was passed
    // on, even though the button is still down.
    EXPECT_EQ(owner.CountOf(NM_KEYDOWN), 1);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, HeaderEscapeTest,
    ::testing::Values(EscapeCase{"WhileAHeaderIsPressed", [](HeaderResizeOverRowTest& t) {
                                     static_cast<HeaderEscapeTest&>(t).PressHeader(FALSE);
                                 }},
                      EscapeCase{"WhileAColumnIsDragged", [](HeaderResizeOverRowTest& t) {
                                     static_cast<HeaderEscapeTest&>(t).PressHeader(TRUE);
                                 }},
                      EscapeCase{"WhileADividerIsDragged", [](HeaderResizeOverRowTest& t) {
                                     // Moves the divider from 100 to about 140 at a height of 20,
                                     // which leaves a resize running for Escape to end.
                                     static_cast<HeaderEscapeTest&>(t).PressDividerAndMove(140, 20);
                                 }}),
    [](const auto& info) { return std::string(info.param.name); });
