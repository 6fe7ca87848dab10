// Areas of the client area, vertical scrolling by rows, horizontal scrolling by pixels
// and whole columns, bringing rows into view.
#include "tests/support/ReportFixture.h"

#include "report/control/ReportPaintManager.h"
#include "report/parts/ReportHeader.h"

namespace {

// The message is sent, not posted, so the top row returned already includes the scroll.
int VScroll(CGRZReportControl& control, UINT code)
{
    control.SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
    return control.GetTopRowIndex();
}

// The position matters for the thumb codes only: a pixel offset in pixel scrolling, a column
// number in full column scrolling.
int HScroll(CGRZReportControl& control, UINT code, UINT pos = 0)
{
    control.SendMessage(WM_HSCROLL, MAKEWPARAM(code, pos), 0);
    return control.GetHorizontalOffset();
}

void Wheel(CGRZReportControl& control, short delta)
{
    // The wheel distance is signed and sits in the high word; the cast keeps the bits of a
    // negative one. A positive distance scrolls towards the first row.
    control.SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(10, 10));
}

// [SECTION] Areas

TEST_F(ControlTest, AreasStackFromTheGroupByBoxDownToTheFooterRow)
{
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    int header = paintManager->GetHeaderRowHeight();
    control.SetShowGroupBox(TRUE);
    control.SetShowFooterRow(TRUE);
    control.UpdateLayout();

    // The integer division comes before the doubling, so an odd remainder is dropped: a header of
    // 22 gives 2 * 9 + 15 = 33, and so does one of 21.
    int groupBy = 2 * ((header - 3) / 2) + 15;
    EXPECT_EQ(CRect(0, 0, ownerWidth, groupBy), control.GetAreaRect(GRZ_AREA_GROUPBY));
    EXPECT_EQ(CRect(0, groupBy, ownerWidth, groupBy + header), control.GetAreaRect(GRZ_AREA_HEADERROW));
    // The footer row is measured with the control: at least 22 pixels, grown to its texts.
    CClientDC dc(&control);
    int footer = paintManager->MeasureFooterRow(&control, &dc);
    EXPECT_GE(footer, 22);
    EXPECT_EQ(CRect(0, ownerHeight - footer, ownerWidth, ownerHeight), control.GetAreaRect(GRZ_AREA_FOOTERROW));
    // The footer-records divider keeps its height even while footer records are hidden.
    EXPECT_EQ(CRect(0, groupBy + header, ownerWidth, ownerHeight - footer - 1), control.GetAreaRect(GRZ_AREA_BODY));
    // A number that names no area gets the body's rectangle.
    EXPECT_EQ(control.GetAreaRect(GRZ_AREA_BODY), control.GetAreaRect(42));
}

TEST_F(ControlTest, HeaderRecordsSitUnderTheHeaderRowWithTheirDivider)
{
    for (int n = 0; n < 2; ++n)
        control.GetHeaderRecords()->Add(new CGRZReportRecord);
    control.SetShowHeaderRecords(TRUE);
    // The header rows are built from the records here, so this must come before a row is measured
    // below.
    control.RebuildHeaderRecordRows();

    int header = control.GetPaintManager()->GetHeaderRowHeight();
    // Both records are empty and equally high, so measuring the first row and doubling it gives
    // the height of the area.
    int records = 2 * control.GetPaintManager()->MeasureRowFixed(nullptr, control.GetHeaderRows()->GetAt(0));
    EXPECT_EQ(CRect(0, header, ownerWidth, header + records), control.GetAreaRect(GRZ_AREA_HEADERRECORDS));
    EXPECT_EQ(CRect(0, header + records, ownerWidth, header + records + 1), control.GetAreaRect(GRZ_AREA_HEADERDIVIDER));
    // The divider takes one pixel, and the body starts right after it.
    EXPECT_EQ(header + records + 1, control.GetAreaRect(GRZ_AREA_BODY).top);
}

class PinnedFooterTest : public ControlTest
{
protected:
    PinnedFooterTest()
    {
        for (int n = 0; n < 2; ++n)
            control.GetFooterRecords()->Add(new CGRZReportRecord);
        control.SetShowFooterRecords(TRUE);
        control.SetPinFooterRecords(TRUE);
        control.RebuildFooterRecordRows();
        // The height is taken while the body has no rows, so the tests can check that adding rows
        // moves the footer records without resizing them.
        footerRecords = control.GetAreaRect(GRZ_AREA_FOOTERRECORDS).Height();
    }

    int footerRecords = 0;
};

TEST_F(PinnedFooterTest, FooterRecordsFollowFewRowsDirectly)
{
    AddFixedRows(3, 20);
    control.UpdateLayout();

    int header = control.GetAreaRect(GRZ_AREA_HEADERROW).bottom;
    CRect records = control.GetAreaRect(GRZ_AREA_FOOTERRECORDS);
    // Three rows of 20 pixels end 60 below the header, and the divider takes one more pixel before
    // the records begin.
    EXPECT_EQ(header + 60 + 1, records.top);
    EXPECT_EQ(footerRecords, records.Height());
    EXPECT_EQ(CRect(0, header + 60, ownerWidth, header + 61), control.GetAreaRect(GRZ_AREA_FOOTERDIVIDER));
    // The body shrinks to its rows here and does not reach down to the bottom of the client area.
    EXPECT_EQ(header + 60, control.GetAreaRect(GRZ_AREA_BODY).bottom);
}

TEST_F(PinnedFooterTest, FooterRecordsSitAtTheBottomOnceRowsFillTheBody)
{
    // Thirty rows need 600 pixels, more than the body has, so the footer records can no longer
    // follow the last row.
    AddFixedRows(30, 20);
    control.UpdateLayout();

    CRect records = control.GetAreaRect(GRZ_AREA_FOOTERRECORDS);
    EXPECT_EQ(ownerHeight, records.bottom);
    EXPECT_EQ(footerRecords, records.Height());
    EXPECT_EQ(records.top - 1, control.GetAreaRect(GRZ_AREA_BODY).bottom);
}

// [SECTION] Vertical scroll range

TEST_F(ControlTest, AnEmptyControlHasNoVerticalScrollBar)
{
    control.UpdateScrollBars();
    EXPECT_FALSE(control.IsVScrollShown());
    EXPECT_EQ(0, control.GetTopRowIndex());
    // Even a jump to the end leaves the top row at 0 when there are no rows.
    EXPECT_EQ(0, VScroll(control, SB_BOTTOM));
}

TEST_F(ControlTest, ALastRowTallerThanTheBodyCanBecomeTheTopRow)
{
    AddFixedRow(20);
    AddFixedRow(20);
    // Although this row can never be fully visible, the limit has to reach its index 2, or its
    // beginning could not be brought to the top.
    AddFixedRow(BodyHeight() + 10);
    control.ReindexRows(TRUE, FALSE);

    EXPECT_TRUE(control.IsVScrollShown());
    EXPECT_EQ(2, control.GetScrollLimit(SB_VERT));
    EXPECT_EQ(2, VScroll(control, SB_BOTTOM));
}

TEST_F(ControlTest, RowsThatExactlyFillTheBodyAllFit)
{
    int body = BodyHeight();
    AddFixedRow(body / 2);
    // The second row takes what the first left over, so the sum is exact for odd heights too: 301
    // gives 150 and 151.
    AddFixedRow(body - body / 2);
    control.ReindexRows(TRUE, FALSE);
    EXPECT_FALSE(control.IsVScrollShown());

    // A single pixel too much is enough for a scroll bar, and scrolling by one row then shows the
    // rest.
    AddFixedRow(1);
    control.ReindexRows(TRUE, FALSE);
    EXPECT_TRUE(control.IsVScrollShown());
    EXPECT_EQ(1, control.GetScrollLimit(SB_VERT));
}

TEST_F(ControlTest, ATopRowBeyondTheNewMaximumIsPulledBackAfterAResize)
{
    AddFixedRows(30, 20);
    int bottom = VScroll(control, SB_BOTTOM);
    // The limit is the number of rows less those that fit: if 10 of the 30 fit, the last top row
    // is 20.
    EXPECT_EQ(30 - BodyHeight() / 20, bottom);

    control.MoveWindow(0, 0, ownerWidth, ownerHeight + 200);

    // BodyHeight is read again after the resize. The extra 200 pixels make room for ten more rows,
    // so the old top row would leave empty space below the last one.
    EXPECT_EQ(30 - BodyHeight() / 20, control.GetTopRowIndex());
    EXPECT_LT(control.GetTopRowIndex(), bottom);
}

TEST_F(ControlTest, ScrollRowToTopTakesNegativeIndexesAsZero)
{
    AddFixedRows(30, 20);
    // Pending painting is finished first, so that any update region found afterwards must come
    // from the scroll call.
    control.UpdateWindow();
    control.ScrollRowToTop(-1);
    RECT update;
    EXPECT_FALSE(::GetUpdateRect(control, &update, FALSE)); // nothing to do, nothing repainted

    control.ScrollRowToTop(5);
    EXPECT_EQ(5, control.GetTopRowIndex());
    // The scroll bar counts rows, not pixels, so its position equals the index of the top row.
    EXPECT_EQ(5, control.GetScrollPos(SB_VERT));
    control.ScrollRowToTop(-1);
    EXPECT_EQ(0, control.GetTopRowIndex());
}

// [SECTION] Vertical scroll codes

TEST_F(ControlTest, PageDownMakesTheLastFullyVisibleRowTheFirst)
{
    AddFixedRows(30, 20);
    int fitting = BodyHeight() / 20;
    // One less than the rows that fit, so a page keeps one row in common with the page before it:
    // with ten fitting, row 9 becomes the top.
    EXPECT_EQ(fitting - 1, control.GetPageRowCount(0, TRUE));

    EXPECT_EQ(fitting - 1, VScroll(control, SB_PAGEDOWN));
    EXPECT_EQ(0, VScroll(control, SB_PAGEUP));
}

TEST_F(ControlTest, PagingMovesAtLeastOneRowWhenASingleRowFillsThePage)
{
    // At two thirds of the body one row fits and a second does not, so the page count is 0 and
    // paging by it alone would never move.
    int tall = BodyHeight() * 2 / 3;
    AddFixedRows(5, tall);
    EXPECT_EQ(0, control.GetPageRowCount(0, TRUE));

    EXPECT_EQ(1, VScroll(control, SB_PAGEDOWN));
    EXPECT_EQ(2, VScroll(control, SB_PAGEDOWN));
    EXPECT_EQ(1, VScroll(control, SB_PAGEUP));
}

TEST_F(ControlTest, GetPageRowCountRunsOutOfRows)
{
    AddFixedRows(5, 20);
    // All five rows fit, so the count runs to the end of the list and is 5, not the index of the
    // last row.
    EXPECT_EQ(5, control.GetPageRowCount(0, TRUE));
    EXPECT_EQ(3, control.GetPageRowCount(3, FALSE));
    // The count is measured from the start index even when that lies past the end: 5 - 7 = -2.
    // Callers must be ready for a negative result.
    EXPECT_EQ(-2, control.GetPageRowCount(7, TRUE));
    // Counting upwards from 7 gives 7 although only five rows exist.
    EXPECT_EQ(7, control.GetPageRowCount(7, FALSE));
}

struct VScrollCase
{
    const char* name;
    // Here too -1 stands for the scroll limit, which depends on the body height and so cannot be
    // written into the table.
    int startTop;
    UINT code;
    int expectedTop; // -1: the scroll limit
};

class VScrollCodeTest : public ControlTest, public ::testing::WithParamInterface<VScrollCase>
{
};

TEST_P(VScrollCodeTest, MovesTheTopRow)
{
    AddFixedRows(30, 20);
    // The limit is read after the rows are added, as it is derived from them.
    int limit = control.GetScrollLimit(SB_VERT);
    control.ScrollRowToTop(GetParam().startTop == -1 ? limit : GetParam().startTop);

    int expected = GetParam().expectedTop == -1 ? limit : GetParam().expectedTop;
    EXPECT_EQ(expected, VScroll(control, GetParam().code));
}

// A line up at row 0 and a line down at the limit both stay where they are, and the end-of-scroll
// code moves nothing.
INSTANTIATE_TEST_SUITE_P(Scrolling, VScrollCodeTest,
                         ::testing::Values(VScrollCase{"LineUpAtTheTop", 0, SB_LINEUP, 0},
                                           VScrollCase{"LineUp", 4, SB_LINEUP, 3},
                                           VScrollCase{"LineDown", 4, SB_LINEDOWN, 5},
                                           VScrollCase{"LineDownAtTheLimit", -1, SB_LINEDOWN, -1},
                                           VScrollCase{"Top", 9, SB_TOP, 0},
                                           VScrollCase{"Bottom", 0, SB_BOTTOM, -1},
                                           VScrollCase{"EndScrollChangesNothing", 6, SB_ENDSCROLL, 6}),
                         [](const ::testing::TestParamInfo<VScrollCase>& info) { return info.param.name; });

TEST_F(ControlTest, WheelScrollsByTheWheelLines)
{
    AddFixedRows(30, 20);
    control.SetWheelLines(3);
    control.ScrollRowToTop(10);

    // One notch up is three rows, 10 - 3 = 7; the two notches down that follow are six, 7 + 6 =
    // 13.
    Wheel(control, WHEEL_DELTA);
    EXPECT_EQ(7, control.GetTopRowIndex());
    Wheel(control, -2 * WHEEL_DELTA);
    EXPECT_EQ(13, control.GetTopRowIndex());
}

TEST_F(ControlTest, WheelScrollsByPagesWithPageScrolling)
{
    AddFixedRows(30, 20);
    // A value of -1 turns a notch into a whole page instead of a number of lines.
    control.SetWheelLines(-1);
    control.ScrollRowToTop(15);
    // The page is counted from row 15, so the test is valid only if the limit lets that row become
    // the top.
    ASSERT_EQ(15, control.GetTopRowIndex());
    // FALSE counts the rows upwards from the start, the direction in which the wheel is turned
    // below.
    int page = control.GetPageRowCount(15, FALSE);

    Wheel(control, WHEEL_DELTA);
    EXPECT_EQ(15 - page, control.GetTopRowIndex());
}

TEST_F(ControlTest, WheelDoesNothingWithoutAVerticalScrollBar)
{
    AddFixedRows(3, 20);
    // The three rows all fit, so turning the wheel must not push the first one out of view.
    Wheel(control, -WHEEL_DELTA);
    EXPECT_EQ(0, control.GetTopRowIndex());
}

// [SECTION] Horizontal scrolling

class HorizontalScrollTest : public ControlTest
{
protected:
    // Fixed columns of the given widths, auto column sizing off.
    void AddColumns(std::initializer_list<int> widths)
    {
        // With automatic sizing on, the columns would be fitted to the control and their widths
        // could not add up to an overflow.
        control.GetReportHeader()->SwitchAutoColumnSizing(FALSE);
        int item = 0;
        for (int width : widths)
            control.GetColumns()->Add(new CGRZReportColumn(item++, "Column", width, FALSE));
    }
};

TEST_F(HorizontalScrollTest, PixelScrollingStaysWithinTheOverflow)
{
    AddColumns({150, 150, 150, 150});
    // The four columns are 600 pixels wide together; what the body cannot show is the largest
    // possible offset.
    int overflow = 600 - control.GetAreaRect(GRZ_AREA_BODY).Width();
    EXPECT_TRUE(control.IsHScrollShown());

    // A line is 7 pixels in this mode, whatever the column widths.
    EXPECT_EQ(7, HScroll(control, SB_LINERIGHT));
    EXPECT_EQ(0, HScroll(control, SB_LINELEFT));
    EXPECT_EQ(overflow, HScroll(control, SB_RIGHT));
    EXPECT_EQ(0, HScroll(control, SB_PAGELEFT));
    // In pixel scrolling the thumb position is the offset itself.
    EXPECT_EQ(55, HScroll(control, SB_THUMBTRACK, 55));
    EXPECT_EQ(0, HScroll(control, SB_LEFT));
}

TEST_F(HorizontalScrollTest, NarrowColumnsDoNotScroll)
{
    AddColumns({100, 100});
    EXPECT_FALSE(control.IsHScrollShown());
    EXPECT_EQ(0, HScroll(control, SB_RIGHT));
}

TEST_F(HorizontalScrollTest, FullColumnScrollingMovesByWholeColumns)
{
    AddColumns({150, 150, 150, 150});
    control.SwitchFullColumnScrolling(TRUE);

    EXPECT_EQ(150, HScroll(control, SB_LINERIGHT));
    // In this mode the scroll bar counts columns, so its position is 1 while the offset is 150
    // pixels.
    EXPECT_EQ(1, control.GetScrollPos(SB_HORZ));
    // A page, too, moves by a single column here, from 150 to 300.
    EXPECT_EQ(300, HScroll(control, SB_PAGERIGHT));
    EXPECT_EQ(150, HScroll(control, SB_LINELEFT));
    // The end is reached with three columns scrolled out, 3 * 150 = 450, which makes the last
    // column the first one shown.
    EXPECT_EQ(450, HScroll(control, SB_RIGHT));
    EXPECT_EQ(3, control.GetScrollPos(SB_HORZ));
    // The thumb position 2 is a column number here and is turned into the offset 300.
    EXPECT_EQ(300, HScroll(control, SB_THUMBPOSITION, 2));
    EXPECT_EQ(0, HScroll(control, SB_LEFT));
}

TEST_F(HorizontalScrollTest, FullColumnScrollingStartsAfterTheFrozenColumns)
{
    AddColumns({100, 150, 150, 150});
    control.SetFreezeColumnsCount(1);
    control.SwitchFullColumnScrolling(TRUE);

    // The step is the width of the first column that scrolls, 150, and not that of the frozen one,
    // 100.
    EXPECT_EQ(150, HScroll(control, SB_LINERIGHT));
    EXPECT_EQ(0, HScroll(control, SB_LINELEFT));
}

struct FullColumnCase
{
    const char* name;
    std::vector<int> widths;
    int frozen;
};

class FullColumnFewColumnsTest : public HorizontalScrollTest, public ::testing::WithParamInterface<FullColumnCase>
{
};

TEST_P(FullColumnFewColumnsTest, ForcesTheOffsetToZeroAndShowsNoBar)
{
    // An empty list adds no column and serves only to switch the automatic sizing off.
    AddColumns({});
    for (int width : GetParam().widths)
        control.GetColumns()->Add(new CGRZReportColumn(0, "Column", width, FALSE));
    control.SetFreezeColumnsCount(GetParam().frozen);
    control.SwitchFullColumnScrolling(TRUE);

    // An offset set directly must obey the same rule as the scroll bar, which has no column to
    // stop at here.
    control.SetHorizontalOffset(40);

    EXPECT_EQ(0, control.GetHorizontalOffset());
    EXPECT_FALSE(control.IsHScrollShown());
}

// The frozen count leaves one, none and one column to scroll. Whole-column scrolling needs at
// least two, so even a single column 900 pixels wide gets no bar.
INSTANTIATE_TEST_SUITE_P(Scrolling, FullColumnFewColumnsTest,
                         ::testing::Values(FullColumnCase{"OneScrollableColumn", {300, 300}, 1},
                                           FullColumnCase{"NoScrollableColumn", {300, 300}, 2},
                                           FullColumnCase{"OneColumn", {900}, 0}),
                         [](const ::testing::TestParamInfo<FullColumnCase>& info) { return info.param.name; });

TEST_F(HorizontalScrollTest, EnsureColumnVisibleBringsAColumnPastTheRightEdgeIn)
{
    AddColumns({150, 150, 150, 150});
    int bodyWidth = control.GetAreaRect(GRZ_AREA_BODY).Width();

    control.EnsureColumnVisible(control.GetColumns()->GetAt(3));
    // The offset goes only as far as needed for the last column's right edge to meet the edge of
    // the body.
    EXPECT_EQ(600 - bodyWidth, control.GetHorizontalOffset());

    control.EnsureColumnVisible(control.GetColumns()->GetAt(0)); // scrolled out at the left
    EXPECT_EQ(0, control.GetHorizontalOffset());
}

// A hidden column among the leading ones once made the body's hit test take the wrong
// column for the frozen edge, so that the cell of the last frozen column went missing.
TEST_F(HorizontalScrollTest, HitTestFindsTheFrozenCellsAfterAColumnAmongThemWasHidden)
{
    AddColumns({100, 100, 100, 100, 100, 100});
    CGRZReportRow* row = AddRecordRow(nullptr, "A");
    for (const char* text : {"B", "C", "D", "E", "F"})
        row->GetRecord()->AddItem(new CGRZReportRecordItemText(text));
    ListTopRows();
    control.SetFreezeColumnsCount(2);
    control.Redraw();
    // The layout with all six columns is painted once before one is hidden, so the test covers the
    // change and not just a fresh layout.
    control.UpdateWindow();

    // The frozen count stays 2 and covers visible columns, so C moves up to take the place of B.
    control.GetColumns()->GetAt(1)->SetVisible(FALSE); // A and C are the frozen ones now
    control.SetHorizontalOffset(100);
    control.Redraw();
    control.UpdateWindow();

    int y = CRect(row->GetRect()).CenterPoint().y;
    struct Case
    {
        // A and C stay at 0 to 200. D, E and F would follow from 200 on but are shifted left by
        // 100: D lies hidden beneath C, E covers 200 to 300 and F 300 to 400. So 150 must find C
        // and not D, and 250 finds E.
        int x;
        int itemIndex;
    } cases[] = {{50, 0}, {150, 2}, {250, 4}, {350, 5}};
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.x);
        CGRZReportColumn* column = nullptr;
        EXPECT_EQ(row->HitTest(CPoint(t.x, y), nullptr, &column), row->GetRecord()->GetItem(t.itemIndex));
        EXPECT_EQ(column, control.GetColumns()->GetAt(t.itemIndex));
    }
}

// [SECTION] Bringing rows into view

TEST_F(ControlTest, EnsureRowVisibleMakesARowBelowTheLastFullyVisibleOne)
{
    AddFixedRows(30, 20);
    int fitting = BodyHeight() / 20;

    control.EnsureRowVisible(control.GetRows()->GetAt(20));
    // Row 20 becomes the last fully visible one: with 12 rows fitting the top is 20 - 12 + 1 = 9,
    // and rows 9 to 20 are shown.
    EXPECT_EQ(20 - fitting + 1, control.GetTopRowIndex());

    control.EnsureRowVisible(control.GetRows()->GetAt(20 - fitting + 2)); // already in view
    EXPECT_EQ(20 - fitting + 1, control.GetTopRowIndex());

    control.EnsureRowVisible(control.GetRows()->GetAt(3));
    // A row above the view becomes the top row, so the list moves no further than it must.
    EXPECT_EQ(3, control.GetTopRowIndex());
}

TEST_F(ControlTest, EnsureRowVisibleMakesARowTallerThanTheBodyTheTopRow)
{
    AddFixedRow(20);
    AddFixedRow(20);
    // This row cannot fit as the last visible one, so it has to start at the top, where as much of
    // it as possible shows.
    AddFixedRow(BodyHeight() + 5);
    AddFixedRow(20);
    control.ReindexRows(TRUE, FALSE);

    control.EnsureRowVisible(control.GetRows()->GetAt(2));
    EXPECT_EQ(2, control.GetTopRowIndex());
}

TEST_F(ControlTest, EnsureRowVisibleIgnoresRowsOutsideTheVisibleList)
{
    AddFixedRows(30, 20);
    CGRZReportRow* stranger = new CGRZReportRow;
    // Index 25 would call for scrolling if the row were in the list; the index alone must not be
    // enough.
    stranger->SetIndex(25);
    control.EnsureRowVisible(stranger);
    control.EnsureRowVisible(nullptr);
    EXPECT_EQ(0, control.GetTopRowIndex());
    // The row was never added to the control, so the test has to release it itself.
    stranger->InternalRelease();
}

TEST(ControlWithoutLayout, EnsureRowVisibleBeforeTheFirstLayoutTakesEffectOnceTheBodyHasAHeight)
{
    TestOwnerWindow owner;
    CGRZReportControl control;
    // With an empty rectangle the body has no height, so it cannot yet be known how many rows fit.
    ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), &owner, 1));
    for (int n = 0; n < 30; ++n)
    {
        CGRZReportRow* row = new FixedHeightRow(20);
        row->InitRow(&control, nullptr);
        // Without the fixture's helpers the rows are put into both the plain list and the visible
        // list by hand, and ReindexRows follows once all are in.
        control.GetPlainRows()->Add(row);
        control.InsertRowAt(n, row);
    }
    control.ReindexRows(FALSE, FALSE);

    control.EnsureRowVisible(control.GetRows()->GetAt(25));
    // The request cannot be carried out yet and must be remembered, not dropped.
    EXPECT_EQ(0, control.GetTopRowIndex());

    // The resize lays the body out and scrolls: no paint is needed for it.
    control.MoveWindow(0, 0, 300, 200);

    int fitting = control.GetAreaRect(GRZ_AREA_BODY).Height() / 20;
    // The remembered row 25 ends up as the last fully visible one, just as if the request had come
    // after the layout.
    EXPECT_EQ(25 - fitting + 1, control.GetTopRowIndex());
}

// [SECTION] Redraw model

TEST_F(ControlTest, RedrawInsideALockOnlyMarksTheImageStale)
{
    // The window is painted first, so an update region seen below can only come from Redraw.
    control.UpdateWindow();
    RECT update;
    control.LockUpdates();
    control.Redraw();
    EXPECT_FALSE(::GetUpdateRect(control, &update, FALSE));
    EXPECT_TRUE(control.IsUpdateLocked());

    control.UnlockUpdates();
    // Releasing the lock catches up on the redraw that was held back, so the window is invalid
    // without another call to Redraw.
    EXPECT_TRUE(::GetUpdateRect(control, &update, FALSE));
}

} // namespace
