// Painting of the body through WM_PRINTCLIENT: rows, group rows, trees, previews, icons,
// check boxes, grid lines, frozen columns, selection and focus.
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"
#include "tests/paint/PngFile.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// The colour of the glyph strokes in the sample. Pixels are compared for an exact match, so a
// blended or nearly black stroke would not count as this.
const COLORREF black = RGB(0, 0, 0);

// The sample a person looks at: two groups, a record tree, previews, icons and check boxes.
class SampleBodyTest : public BodyTest
{
protected:
    // Builds the picture in dependency order: columns and grouping first, then records, then the
    // rows that show them, and the selection last. The column order also fixes the item indexes
    // that Message() relies on: item 0 is the icon, item 3 the check box, item 4 the size.
    SampleBodyTest()
    {
        icon = AddColumn("Icon", 22);
        subject = AddColumn("Subject", 170);
        from = AddColumn("From", 90);
        done = AddColumn("Done", 40);
        size = AddColumn("Size", 60);
        subject->SetTreeColumn(TRUE);
        size->SetAlignment(DT_RIGHT);
        done->SetAlignment(CGRZReportPaintManager::imageCentre);
        GroupBy(from);

        report = Message(0, "Quarterly report", "Ann", TRUE, "12 KB");
        report->SetPreviewItem(new CGRZReportRecordItemPreview("Figures for the third quarter are attached; "
                                                               "please look at the summary before Friday."));
        // Expansion is set on the record before its row is made. With the two child rows added
        // below, this is what puts them among the visible rows that the test counts.
        report->SetExpanded(TRUE);
        lunch = Message(1, "Lunch", "Ann", FALSE, "1 KB");
        build = Message(2, "Build broken", "Bob", FALSE, "3 KB");
        build->SetPreviewItem(new CGRZReportRecordItemPreview("The nightly build failed in the tests."));
        annGroup = AddGroupRow("From: Ann", {report, lunch});
        bobGroup = AddGroupRow("From: Bob", {build});
        // Children stand in the order given to AddGroupRow, so index 0 is the report row and index
        // 1 the lunch row.
        reportRow = annGroup->GetChildren()->GetAt(0);
        reply = AddChildRow(reportRow, {"", "Re: Quarterly report", "Ann", "", "2 KB"});
        figures = AddChildRow(reportRow, {"", "Figures", "Ann", "", "8 KB"});
        paintManager->SetPreviewMode(TRUE);
        ShowRows();
        // Selection and focus come after ShowRows(), because the focus is set through the row's
        // index in the list shown. SetFocus() then gives the control the real focus, on which the
        // selected row colour checked at the end of the test depends.
        lunchRow = annGroup->GetChildren()->GetAt(1);
        lunchRow->SetSelected(TRUE);
        control.SetFocusedRowIndex(CGRZReportRow::kindBody, lunchRow->GetIndex());
        control.SetFocus();
    }

    // Makes one top-level record with a text for each of the five columns. The icon and check box
    // items get empty texts, so that nothing but the image is painted in their cells. The record
    // is not added to any list here; AddGroupRow receives it from the constructor.
    CGRZReportRecord* Message(int iconIndex, const char* text, const char* sender, BOOL checked, const char* bytes)
    {
        CGRZReportRecord* record = MakeRecord({"", text, sender, "", bytes});
        record->GetItem(0)->SetIconIndex(iconIndex);
        record->GetItem(3)->SetHasCheckbox(TRUE);
        record->GetItem(3)->SetChecked(checked);
        return record;
    }

    CGRZReportColumn* icon = nullptr;
    CGRZReportColumn* subject = nullptr;
    CGRZReportColumn* from = nullptr;
    CGRZReportColumn* done = nullptr;
    CGRZReportColumn* size = nullptr;
    CGRZReportRecord* report = nullptr;
    CGRZReportRecord* lunch = nullptr;
    CGRZReportRecord* build = nullptr;
    CGRZReportRow* annGroup = nullptr;
    CGRZReportRow* bobGroup = nullptr;
    CGRZReportRow* reportRow = nullptr;
    CGRZReportRow* lunchRow = nullptr;
    CGRZReportRow* reply = nullptr;
    CGRZReportRow* figures = nullptr;
};

TEST_F(SampleBodyTest, EveryPartOfTheSampleIsPainted)
{
    Picture picture = Paint();
    EXPECT_TRUE(SavePng(picture, L"report-body.png"));
    // Two group rows, three messages and the two children of the expanded report make 7. This is
    // an ASSERT because the checks below read the rectangles of these rows.
    ASSERT_EQ(control.GetScreenRows()->GetCount(), 7);

    // Group rows: the line under each, the caption in the group text colour.
    for (CGRZReportRow* group : {annGroup, bobGroup})
    {
        CRect rect = group->GetRect();
        // The group line is two pixels high, so both of the bottom pixel rows are probed. The
        // caption count below stops at bottom - 2 to keep the line out of it.
        EXPECT_EQ(picture.At(rect.left + 200, rect.bottom - 1), paintManager->GetGroupLineColor());
        EXPECT_EQ(picture.At(rect.left + 200, rect.bottom - 2), paintManager->GetGroupLineColor());
        EXPECT_GT(picture.CountPixels(paintManager->GetGroupTextColor(), CRect(rect.left + 20, rect.top, rect.right,
                                                                               rect.bottom - 2)),
                  20);
    }

    // The tree: an expanded glyph on the parent, the line down to the children.
    CRect button = reportRow->GetExpandButtonRect();
    ASSERT_FALSE(button.IsRectEmpty());
    // The glyph is 12 pixels high and centred in the button: in a button 16 high it would start 2
    // pixels down. Its middle is then 6 pixels from its top and, as it lies one pixel into the
    // button, at left + 1 + 6.
    int glyphTop = button.top + (button.Height() - 12) / 2;
    EXPECT_EQ(picture.At(button.left + 1 + 6, glyphTop + 6), black);         // the minus
    EXPECT_NE(picture.At(button.left + 1 + 6, glyphTop + 4), black);         // no plus
    int lineX = button.left + 1 + 6; // under the middle of the parent's minus
    // Probed 3 pixels above the middle of the row, where the vertical line must pass before it
    // meets the branch to the reply. The probe at the top of the next row shows that the line goes
    // on to the second child.
    EXPECT_EQ(picture.At(lineX, CRect(reply->GetRect()).CenterPoint().y - 3), paintManager->GetTextColor());
    EXPECT_EQ(picture.At(lineX, figures->GetRect().top + 1), paintManager->GetTextColor());

    // Icons in the first column, one pixel in.
    CRect iconCell = Cell(reportRow, icon);
    // A 16-pixel icon drawn one pixel in has its middle at left + 1 + 8. The build message below
    // was given icon index 2, hence the other colour and the same offset written as 9.
    EXPECT_EQ(picture.At(iconCell.left + 1 + 8, iconCell.top + 8), iconColors[0]);
    EXPECT_EQ(picture.At(Cell(bobGroup->GetChildren()->GetAt(0), icon).left + 9,
                         Cell(bobGroup->GetChildren()->GetAt(0), icon).top + 8),
              iconColors[2]);

    // Check boxes: the checked glyph's mark and the box the item remembers.
    CRect box = report->GetItem(3)->GetCheckboxRect();
    // Painting stores the box in the item, so the rectangle can be read here after Paint(). An
    // empty one would turn the pixel probes below into reads of unrelated places.
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_TRUE(Cell(reportRow, done).PtInRect(box.TopLeft()));
    EXPECT_EQ(picture.At(box.left + 1, box.top), RGB(128, 128, 128));
    EXPECT_EQ(picture.At(box.left + 1 + 2, box.top + 5), black);

    // The preview band under the report row carries its text.
    int previewHeight = reportRow->GetPreviewHeight();
    EXPECT_GT(previewHeight, 0);
    // The preview band is the bottom part of the row's own rectangle, not a row of its own, so its
    // top is found by going up from the row's bottom by the preview height.
    CRect preview(subject->GetRect().left, reportRow->GetRect().bottom - previewHeight, 400,
                  reportRow->GetRect().bottom);
    EXPECT_GT(picture.CountPixels(paintManager->GetTextColor(), preview), 30);

    // The selected row while the control has the focus.
    CRect selected = Cell(lunchRow, size);
    // The size text covers part of the background, so an exact count would depend on the font. Ten
    // full pixel rows of the selection colour are enough to show that the cell was filled.
    EXPECT_GT(picture.CountPixels(paintManager->GetSelectedRowBackColor(), selected), selected.Width() * 10);
}

} // namespace

namespace {

// Three columns and three plain rows.
class GridBodyTest : public BodyTest
{
protected:
    GridBodyTest()
    {
        a = AddColumn("A", 100);
        b = AddColumn("B", 100);
        c = AddColumn("C", 100);
        // Only the first column has text. B and C stay empty, so lines and backgrounds can be
        // probed there without meeting letters.
        for (const char* text : {"one", "two", "three"})
            control.GetPlainRows()->Add(MakeRow(AddRecord({text, "", ""})));
        ShowRows();
        paintManager->SetGridColor(gridColor);
    }

    // Whether `trace` is `period` repeated, starting anywhere in it.
    static bool Repeats(const std::string& trace, const std::string& period)
    {
        // Tries each starting point within the period, since the phase of a dotted line depends on
        // where painting began. For the trace ".##..##." and the period "##..", shift 3 matches:
        // '.', then "##..", then "##.". An empty trace matches any period that is not empty, and
        // an empty period matches nothing.
        for (size_t shift = 0; shift < period.size(); ++shift)
        {
            bool all = true;
            for (size_t i = 0; i < trace.size() && all; ++i)
                all = trace[i] == period[(i + shift) % period.size()];
            if (all)
                return true;
        }
        return false;
    }

    // A blue set just for these tests, so that a count of it finds grid lines and not text or
    // background.
    static constexpr COLORREF gridColor = RGB(0, 0, 170);
    CGRZReportColumn* a = nullptr;
    CGRZReportColumn* b = nullptr;
    CGRZReportColumn* c = nullptr;
};

struct GridStyleCase
{
    int style;
    // One repeat of the line as Trace() reports it: '#' for a pixel in the grid colour, '.' for
    // any other.
    const char* period;
};

TEST_F(GridBodyTest, GridLineStylesRunAlongColumnsAndRows)
{
    const GridStyleCase cases[] = {{CGRZReportPaintManager::gridSolid, "#"},
                                   {CGRZReportPaintManager::gridSmallDots, "#."},
                                   {CGRZReportPaintManager::gridLargeDots, "##.."},
                                   {CGRZReportPaintManager::gridDashes, "####...."}};
    for (const GridStyleCase& t : cases)
    {
        SCOPED_TRACE(t.style);
        // TRUE selects the vertical lines and FALSE the horizontal ones; both get the same style
        // here, and each is traced separately below. The traces are 16 and 32 pixels long, so even
        // the 8-pixel dash period is seen at least twice.
        paintManager->ChangeGridStyle(TRUE, t.style);
        paintManager->ChangeGridStyle(FALSE, t.style);
        Picture picture = Paint();
        CRect first = Row(0)->GetRect();
        // The vertical line in the last pixel column of A, down the first row.
        std::string vertical = Trace(picture, a->GetRect().right - 1, first.top, 0, 1, 16, gridColor);
        EXPECT_TRUE(Repeats(vertical, t.period)) << vertical;
        // The horizontal line in the last pixel row of the row, across B (dashes are 3 of 8).
        std::string horizontal = Trace(picture, b->GetRect().left, first.bottom - 1, 1, 0, 32, gridColor);
        EXPECT_TRUE(Repeats(horizontal, t.style == CGRZReportPaintManager::gridDashes ? "###....." : t.period))
            << horizontal;
    }
    // No vertical lines by default, and none at all with style 0.
    paintManager->ChangeGridStyle(TRUE, CGRZReportPaintManager::gridNone);
    // Both directions have to be switched off for the count over the whole body to reach 0, since
    // horizontal lines are drawn by default.
    paintManager->ChangeGridStyle(FALSE, CGRZReportPaintManager::gridNone);
    Picture picture = Paint();
    EXPECT_EQ(picture.CountPixels(gridColor, control.GetAreaRect(GRZ_AREA_BODY)), 0);
}

TEST_F(GridBodyTest, SortedColumnsAreTinted)
{
    control.GetColumns()->SetSortColumn(b, TRUE);
    Picture picture = Paint();
    CRect cell = Cell(Row(1), b);
    // The probe is near the right edge and 3 pixels down, which keeps it clear of the grid line in
    // the last pixel row and, in column A, of the text at the left.
    EXPECT_EQ(picture.At(cell.right - 5, cell.top + 3), paintManager->GetSortedColumnTint());
    EXPECT_EQ(picture.At(Cell(Row(1), a).right - 5, cell.top + 3), paintManager->GetControlBackColor());
    // The column stays sorted; only the tint is turned off. The same pixel must then return to the
    // control's background colour.
    paintManager->SetTintSortedColumns(FALSE);
    EXPECT_EQ(Paint().At(cell.right - 5, cell.top + 3), paintManager->GetControlBackColor());
}

TEST_F(GridBodyTest, TheFocusFrameLeavesTheGridLineOut)
{
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 1);
    control.SetFocus();
    Picture picture = Paint();
    CRect row = Row(1)->GetRect();
    CRect background(row.left + 1, row.top + 1, row.right - 1, row.bottom - 2);
    // The grid line row is all grid colour; the frame runs along the row above it.
    EXPECT_EQ(Trace(picture, 150, row.bottom - 1, 1, 0, 20, gridColor), std::string(20, '#'));
    // The strip is 40 pixels wide and one high, so 40 background pixels would mean no frame.
    // Asking for fewer than 40 accepts a dotted frame as well as a solid one. The left edge is
    // checked in the same way, without the pixel of the grid line.
    EXPECT_LT(picture.CountPixels(paintManager->GetControlBackColor(), CRect(140, row.bottom - 2, 180, row.bottom - 1)),
              40);
    EXPECT_LT(picture.CountPixels(paintManager->GetControlBackColor(), CRect(row.left, row.top, row.left + 1, row.bottom - 1)),
              row.Height() - 1);
    // Without the focus there is no frame.
    owner.SetFocus();
    // With the focus moved to the owner, the same 40 pixels must all be background again. This
    // also shows that the smaller count above came from the frame.
    picture = Paint();
    EXPECT_EQ(picture.CountPixels(paintManager->GetControlBackColor(), CRect(140, row.bottom - 2, 180, row.bottom - 1)),
              40);
}

// A double click on a column's right divider measures its cells as painting draws them.
TEST_F(GridBodyTest, ADoubleClickOnTheDividerFitsTheWidestCellShown)
{
    Paint();
    CClientDC dc(&control);
    HFONT previous = dc.SelectObject(paintManager->GetTextFont());
    // "three" is the widest of the three texts in column A. It has to be measured in the paint
    // manager's text font, as the width would otherwise be that of the font the DC started with.
    int widest = dc.GetTextExtent("three", 5).cx;
    dc.SelectObject(previous);
    for (CGRZReportColumn* column : {a, b})
    {
        // Only a resizable column has a divider to double-click.
        column->SetResizable(TRUE);
        // The divider is read again in each pass: fitting A changes its width, and B's right edge
        // moves with it. A position taken before the loop would miss B's divider.
        CPoint divider(CRect(column->GetRect()).right, InHeader(0).y);
        SendMouse(control.GetSafeHwnd(), WM_MOUSEMOVE, divider.x, divider.y);
        SendDoubleClick(control.GetSafeHwnd(), divider.x, divider.y);
    }
    // The fitted width is the widest text plus 7 pixels of padding. Column B holds empty texts
    // only, so just the 7 remain for it.
    EXPECT_EQ(a->GetBestFitWidth(), widest + 7);
    EXPECT_EQ(CRect(a->GetRect()).Width(), widest + 7);
    EXPECT_EQ(b->GetBestFitWidth(), 7);
}

TEST_F(GridBodyTest, PaintingLeavesTheBestFitWidthsAlone)
{
    // One value is far wider than the texts and the other is 0, so painting would be caught both
    // if it shrank a stored width to the content and if it raised one to it.
    a->SetBestFitWidth(250);
    b->SetBestFitWidth(0);
    Paint();
    EXPECT_EQ(a->GetBestFitWidth(), 250);
    EXPECT_EQ(b->GetBestFitWidth(), 0);
}

TEST_F(GridBodyTest, AnEmptyBodySaysSoAndHasNoGrid)
{
    control.ClearContent();
    // The grid for empty space is asked for on purpose: with no rows there must still be no grid
    // lines, because there is no last row to continue from. The near-black text colour lets the
    // count below find the message alone.
    paintManager->SetDrawGridForEmptySpace(TRUE);
    paintManager->SetTextColor(RGB(0, 0, 1));
    Picture picture = Paint();
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 1), CRect(body.left, body.top + 5, body.right, body.top + 25)), 20);
    EXPECT_EQ(picture.CountPixels(gridColor, body), 0);
}

TEST_F(GridBodyTest, TheGridContinuesBelowTheLastRowWhenAsked)
{
    paintManager->ChangeGridStyle(TRUE, CGRZReportPaintManager::gridSolid);
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    int rowHeight = paintManager->MeasureRowFixed(nullptr, Row(0));
    // The top of the empty space: three rows of the measured fixed height below the body's top.
    // With a height of 18 that is body.top + 54, and the first empty row's line is then expected
    // at body.top + 71.
    int below = body.top + 3 * rowHeight;
    EXPECT_EQ(Paint().CountPixels(gridColor, CRect(0, below, body.right, body.bottom)), 0);

    paintManager->SetDrawGridForEmptySpace(TRUE);
    Picture picture = Paint();
    // Empty rows of the last row's height, with their vertical and horizontal lines.
    EXPECT_EQ(picture.At(a->GetRect().right - 1, below + 5), gridColor);
    EXPECT_EQ(picture.At(c->GetRect().right - 1, below + 5), gridColor);
    EXPECT_EQ(Trace(picture, 10, below + rowHeight - 1, 1, 0, 50, gridColor), std::string(50, '#'));
    EXPECT_EQ(Trace(picture, 10, below + 2 * rowHeight - 1, 1, 0, 50, gridColor), std::string(50, '#'));
    // One pixel above the line is background, so the line is a single pixel high and the empty row
    // is not filled with the grid colour.
    EXPECT_EQ(picture.At(10, below + rowHeight - 2), paintManager->GetControlBackColor());
}

TEST_F(GridBodyTest, FrozenColumnsStayAndCoverTheScrolledOnes)
{
    paintManager->ChangeGridStyle(FALSE, CGRZReportPaintManager::gridNone);
    a->SetStaticWidth(150);
    b->SetStaticWidth(200);
    c->SetStaticWidth(300);
    control.GetReportHeader()->ColumnsChanged(0, nullptr);
    control.SetFreezeColumnsCount(1);
    paintManager->SetFreezeDividerStyle(CGRZReportPaintManager::freezeThin | CGRZReportPaintManager::freezeShade);
    Picture unscrolled = Paint();
    CRect first = Row(0)->GetRect();
    // A is 150 wide and starts at 0, so its last pixel is 149. The divider takes that one pixel
    // inside the frozen column, and 150 already belongs to B.
    EXPECT_EQ(unscrolled.At(149, first.top + 3), paintManager->GetFreezeDividerColor());
    EXPECT_NE(unscrolled.At(150, first.top + 3), paintManager->GetFreezeDividerColor());

    // Scrolled, the frozen cell keeps its place and covers B; the divider becomes a shade.
    control.SetHorizontalOffset(100);
    // At offset 100, B runs from 50 to 249, partly under the frozen A. The green background tells
    // the two apart: 140 would be green if A did not cover B, while 160 lies past A and must be
    // green.
    Row(1)->GetRecord()->GetItem(1)->SetBackgroundColor(RGB(0, 200, 0));
    Picture scrolled = Paint();
    EXPECT_EQ(CRect(Row(0)->GetRect()).left, 0);
    CRect second = Row(1)->GetRect();
    EXPECT_EQ(scrolled.At(140, second.top + 3), paintManager->GetControlBackColor());
    EXPECT_EQ(scrolled.At(160, second.top + 3), RGB(0, 200, 0));
    EXPECT_EQ(scrolled.At(149, first.top + 3), paintManager->GetFreezeDividerColor());
    // The shade is read in the first row, since the second now has a green cell there. It must be
    // neither the plain divider colour nor the background, that is, a blend of its own.
    COLORREF shade = scrolled.At(151, first.top + 3);
    EXPECT_NE(shade, paintManager->GetFreezeDividerColor());
    EXPECT_NE(shade, paintManager->GetControlBackColor());

    // On a selected row the divider is inverted.
    Row(2)->SetSelected(TRUE);
    control.SetHorizontalOffset(0);
    Picture selected = Paint();
    // Inverted means 255 minus each channel: a divider of RGB(128, 128, 128) would become RGB(127,
    // 127, 127) on the selected row. The offset is back at 0 here.
    COLORREF divider = paintManager->GetFreezeDividerColor();
    EXPECT_EQ(selected.At(149, CRect(Row(2)->GetRect()).top + 3),
              RGB(255 - GetRValue(divider), 255 - GetGValue(divider), 255 - GetBValue(divider)));
}

TEST_F(GridBodyTest, AutoColumnSizingHidesTheFrozenDividerUnlessAsked)
{
    control.SetFreezeColumnsCount(1);
    control.GetReportHeader()->SwitchAutoColumnSizing(TRUE);
    paintManager->SetFreezeDividerStyle(CGRZReportPaintManager::freezeThin);
    Picture picture = Paint();
    // Read after Paint(), because automatic sizing may give A another width than the 100 it was
    // created with.
    int right = a->GetRect().right;
    CRect first = Row(0)->GetRect();
    EXPECT_NE(picture.At(right - 1, first.top + 3), paintManager->GetFreezeDividerColor());
    paintManager->SetFreezeDividerStyle(CGRZReportPaintManager::freezeThin | CGRZReportPaintManager::freezeWithAutoSizing);
    EXPECT_EQ(Paint().At(right - 1, first.top + 3), paintManager->GetFreezeDividerColor());
}

// Group rows: shaded headings, bold captions, group indentation of the rows beneath.
class GroupBodyTest : public BodyTest
{
protected:
    GroupBodyTest()
    {
        a = AddColumn("A", 120);
        b = AddColumn("B", 120);
        group = AddGroupRow("Group caption", {MakeRecord({"one", "x"}), MakeRecord({"two", "y"})});
        ShowRows();
    }

    CGRZReportColumn* a = nullptr;
    CGRZReportColumn* b = nullptr;
    CGRZReportRow* group = nullptr;
};

TEST_F(GroupBodyTest, ShadedGroupHeadingsAreShorterOnTheirOwnColours)
{
    paintManager->SetShadeGroupHeadings(TRUE);
    paintManager->SetGroupShadeBackColor(RGB(230, 230, 180));
    paintManager->SetGroupShadeTextColor(RGB(0, 0, 1));
    paintManager->SetGroupLineColor(RGB(90, 0, 0));
    paintManager->SetGroupRowLineHeight(3);
    Picture picture = Paint();
    CRect rect = group->GetRect();
    // The heading is as high as a normal row plus 6 pixels, and the 3-pixel line set above lies
    // within that height, at its bottom.
    EXPECT_EQ(rect.Height(), paintManager->GetRowHeight() + 6);
    EXPECT_EQ(picture.At(200, rect.top + 2), RGB(230, 230, 180));
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 1), rect), 20);
    // The trace covers the last 4 pixels of the row. One that is not line followed by three that
    // are proves a line of exactly 3 pixels.
    EXPECT_EQ(Trace(picture, 200, rect.bottom - 4, 0, 1, 4, RGB(90, 0, 0)), ".###");
}

TEST_F(GroupBodyTest, GroupCaptionsUseTheBoldFontWhenAsked)
{
    // Slot 0 takes the font seen with bold group rows off, slot 1 the one seen with them on. The
    // handler picks the slot from the current setting, so the same handler serves both paintings,
    // and it ignores the metrics sent for other rows.
    CFont* fonts[2] = {};
    owner.ExpectRecord(GRZN_CELLMETRICS, sizeof(GRZ_NOTIFY_METRICS));
    owner.OnNotification(GRZN_CELLMETRICS, [&](NMHDR* header) {
        GRZ_NOTIFY_METRICS* notify = reinterpret_cast<GRZ_NOTIFY_METRICS*>(header);
        if (notify->drawArgs->row == group)
            fonts[paintManager->GetBoldGroupRows() ? 1 : 0] = notify->metrics->font;
    });
    Paint();
    paintManager->SetBoldGroupRows(TRUE);
    Paint();
    EXPECT_EQ(fonts[0], paintManager->GetTextFont());
    EXPECT_EQ(fonts[1], paintManager->GetTextBoldFont());
}

TEST_F(GroupBodyTest, RowsUnderTwoGroupLevelsAreIndented)
{
    GroupBy(a);
    GroupBy(b);
    paintManager->SetIndentColor(RGB(180, 0, 180));
    Picture picture = Paint();
    CGRZReportRow* first = group->GetChildren()->GetAt(0);
    CRect row = first->GetRect();
    int indent = paintManager->GetTreeLevelIndent();
    // Two grouped columns give an indentation of one level, not two: the first group level adds
    // none.
    EXPECT_EQ(first->GetRowIndent(), indent);
    // The strip is as wide as the indentation and as high as the row. An exact count shows that it
    // is filled completely, with neither text nor a grid line running into it.
    EXPECT_EQ(picture.CountPixels(RGB(180, 0, 180), CRect(0, row.top, indent, row.bottom)), indent * row.Height());
    EXPECT_EQ(picture.At(indent, row.top + 3), paintManager->GetControlBackColor());
    // The line under the first row starts after the indentation of the next, as deep, row.
    EXPECT_EQ(picture.At(indent - 1, row.bottom - 1), RGB(180, 0, 180));
    EXPECT_EQ(picture.At(indent + 5, row.bottom - 1), paintManager->GetGridColor());
}

// Tree lines between a parent and its children, solid or dotted.
class TreeBodyTest : public BodyTest
{
protected:
    TreeBodyTest()
    {
        a = AddColumn("A", 200);
        a->SetTreeColumn(TRUE);
        parent = MakeRow(AddRecord({"parent"}));
        // Expansion is set on the record and, further down, on the row as well. Both are in place
        // before ShowRows() lists the children.
        parent->GetRecord()->SetExpanded(TRUE);
        control.GetPlainRows()->Add(parent);
        first = AddChildRow(parent, {"first"});
        second = AddChildRow(parent, {"second"});
        parent->SetExpanded(TRUE);
        ShowRows();
        // Solid tree lines are drawn in the text colour, so this one setting marks lines and text
        // alike. The probes in these tests therefore keep to places that the text does not reach.
        paintManager->SetTextColor(lineColor);
    }

    static constexpr COLORREF lineColor = RGB(0, 0, 1);
    CGRZReportColumn* a = nullptr;
    CGRZReportRow* parent = nullptr;
    CGRZReportRow* first = nullptr;
    CGRZReportRow* second = nullptr;
};

TEST_F(TreeBodyTest, ChildrenHangOnSolidLinesUnderTheParentsButton)
{
    Picture picture = Paint();
    // The parent's +/- image lies one pixel into its button box; the children's line runs
    // down from under its middle.
    int glyph = paintManager->PaintGlyph(nullptr, CRect(), CGRZReportPaintManager::glyphExpanded).cx;
    CRect button = parent->GetExpandButtonRect();
    ASSERT_FALSE(button.IsRectEmpty());
    // Half the glyph's width, counted from the button's left with the one-pixel inset included: a
    // glyph 13 wide gives left + 7.
    int x = button.left + (glyph + 1) / 2;
    CRect one = first->GetRect();
    CRect two = second->GetRect();
    std::string column;
    for (int at = 0; at < paintManager->GetTreeLevelIndent() + glyph; ++at)
        column += picture.At(at, one.top + 1) == lineColor ? '#' : '.';
    // The first and the last '#' fall on the same x, so there is exactly one line pixel across the
    // indentation and the child's button area.
    EXPECT_EQ(column.find('#'), static_cast<size_t>(x)) << column;
    EXPECT_EQ(column.rfind('#'), static_cast<size_t>(x)) << column;
    EXPECT_GT(x, button.left + 1);
    EXPECT_LT(x, button.left + glyph);
    // The first child has a next sibling: its line runs through; the last stops at its joint.
    EXPECT_EQ(Trace(picture, x, one.top, 0, 1, one.Height(), lineColor), std::string(one.Height(), '#'));
    // The middle pixel row of a child. For a height of 18 the joint is 9: the last child's line
    // covers pixels 0 to 9 and stops at 10. The value is used for the first child too, which
    // relies on both rows being equally high.
    int joint = (two.Height()) / 2;
    EXPECT_EQ(Trace(picture, x, two.top, 0, 1, joint + 2, lineColor), std::string(joint, '#') + "#.");
    // The branch reaches the child's content, where its own button would be.
    int content = paintManager->GetTreeLevelIndent();
    // The branch starts on the vertical line at x and ends just before the content, so the trace
    // has content - x line pixels and then one that is not.
    EXPECT_EQ(Trace(picture, x, one.top + joint, 1, 0, content - x + 1, lineColor), std::string(content - x, '#') + ".");
    // Top-level rows have none unless asked.
    EXPECT_EQ(picture.At(0, CRect(parent->GetRect()).top + 2), paintManager->GetControlBackColor());
    // With them, a top-level row's line runs under its own button, to its joint and on to
    // the right of the button; its children hang from the same place.
    paintManager->SetTreeLinesForRootRows(TRUE);
    picture = Paint();
    CRect root = parent->GetRect();
    EXPECT_EQ(picture.At(x, root.top + 1), lineColor);
    EXPECT_EQ(picture.At(button.left + glyph, root.top + root.Height() / 2), lineColor);
    EXPECT_EQ(picture.At(x, one.top + 1), lineColor);
}

// A grandchild hangs under its own parent's button, with the line of that parent's
// siblings still running beside it one level to the left.
TEST_F(TreeBodyTest, AGrandchildHangsUnderItsParentsButtonBesideTheLineItsParentHangsOn)
{
    // The fixture has already shown its rows, so the new row needs its parent expanded, on both
    // record and row, and a second ShowRows() before it has a rectangle to probe.
    CGRZReportRow* grandchild = AddChildRow(first, {"grandchild"});
    first->GetRecord()->SetExpanded(TRUE);
    first->SetExpanded(TRUE);
    ShowRows();
    Picture picture = Paint();
    int glyph = paintManager->PaintGlyph(nullptr, CRect(), CGRZReportPaintManager::glyphExpanded).cx;
    CRect parentButton = parent->GetExpandButtonRect();
    CRect firstButton = first->GetExpandButtonRect();
    ASSERT_FALSE(firstButton.IsRectEmpty());
    ASSERT_EQ(firstButton.left - parentButton.left, paintManager->GetTreeLevelIndent());
    CRect row = grandchild->GetRect();
    std::string column;
    for (int at = 0; at < firstButton.right + 4; ++at)
        column += picture.At(at, row.top + 1) == lineColor ? '#' : '.';
    // The string is indexed by x from 0, so button positions can be used as indexes directly.
    // Comparing whole strings also rejects any extra line between or beside the two expected ones.
    std::string expected(column.size(), '.');
    expected[parentButton.left + (glyph + 1) / 2] = '#'; // the first child has a sibling below
    expected[firstButton.left + (glyph + 1) / 2] = '#';  // under the first child's button
    EXPECT_EQ(expected, column);
}

TEST_F(TreeBodyTest, DottedTreeLinesUseTheShadowColour)
{
    paintManager->SetTreeLineStyle(CGRZReportPaintManager::treeLinesDotted);
    paintManager->SetHeaderShadowColor(RGB(0, 120, 0));
    Picture picture = Paint();
    int glyph = paintManager->PaintGlyph(nullptr, CRect(), CGRZReportPaintManager::glyphExpanded).cx;
    int x = CRect(parent->GetExpandButtonRect()).left + (glyph + 1) / 2;
    CRect one = first->GetRect();
    std::string trace = Trace(picture, x, one.top, 0, 1, 8, RGB(0, 120, 0));
    // Either phase is accepted, since which pixel the dots start on depends on the row's position.
    // What matters is that every second pixel is set.
    EXPECT_TRUE(trace == "#.#.#.#." || trace == ".#.#.#.#") << trace;
    paintManager->SetTreeLineStyle(CGRZReportPaintManager::treeLinesNone);
    picture = Paint();
    // With no tree lines, both colours are counted, so a fallback to the solid style in the text
    // colour would be noticed as well.
    EXPECT_EQ(picture.CountPixels(RGB(0, 120, 0), CRect(x, one.top, x + 1, one.bottom)), 0);
    EXPECT_EQ(picture.CountPixels(lineColor, CRect(x, one.top, x + 1, one.bottom)), 0);
}

// The dividers under the header records and above the footer records.
class DividerBodyTest : public BodyTest
{
protected:
    DividerBodyTest()
    {
        AddColumn("A", 200);
        // Thirty rows are more than the body can show, which gives the shade test a scroll bar and
        // rows hidden above and below.
        for (int n = 0; n < 30; ++n)
            control.GetPlainRows()->Add(MakeRow(AddRecord({"row"})));
        control.GetHeaderRecords()->Add(MakeRecord({"header record"}));
        control.GetFooterRecords()->Add(MakeRecord({"footer record"}));
        control.SetShowHeaderRecords(TRUE);
        control.SetShowFooterRecords(TRUE);
        control.RebuildHeaderRecordRows();
        control.RebuildFooterRecordRows();
        ShowRows();
    }

    void UseStyles(int style)
    {
        paintManager->SetHeaderRecordsDividerStyle(style);
        paintManager->SetFooterRecordsDividerStyle(style);
        // Styles differ in height, from 0 for the shade to 8 for the Outlook style, so the areas
        // have to be laid out again before they are read.
        control.UpdateLayout();
    }
};

struct DividerCase
{
    int style;
    int height;
};

TEST_F(DividerBodyTest, ThinAndBoldDividersFillTheirHeight)
{
    const DividerCase cases[] = {{CGRZReportPaintManager::dividerThin, 1}, {CGRZReportPaintManager::dividerBold, 2}};
    for (const DividerCase& t : cases)
    {
        SCOPED_TRACE(t.style);
        UseStyles(t.style);
        Picture picture = Paint();
        CRect header = control.GetAreaRect(GRZ_AREA_HEADERDIVIDER);
        EXPECT_EQ(header.Height(), t.height);
        // 0x00000F is the divider colour in effect when the test sets none; as a COLORREF it is
        // red 15 with no green or blue. The count must equal the full area: a bold divider 300
        // wide gives 600.
        EXPECT_EQ(picture.CountPixels(0x00000F, header), header.Width() * t.height);
        CRect footer = control.GetAreaRect(GRZ_AREA_FOOTERDIVIDER);
        EXPECT_EQ(picture.CountPixels(0x00000F, footer), footer.Width() * footer.Height());
    }
}

TEST_F(DividerBodyTest, OutlookDividersAreEightPixelsOfHeaderFace)
{
    UseStyles(CGRZReportPaintManager::dividerOutlook);
    paintManager->SetHeaderFaceColor(RGB(200, 200, 200));
    paintManager->SetHeaderShadowColor(RGB(100, 100, 100));
    Picture picture = Paint();
    CRect header = control.GetAreaRect(GRZ_AREA_HEADERDIVIDER);
    EXPECT_EQ(header.Height(), 8);
    EXPECT_EQ(picture.At(50, header.top + 2), RGB(200, 200, 200));
    // The lower edge darkens from the face colour 200 towards the shadow colour 100: 160 is 40
    // percent of the way and 140, on the last pixel row, 60 percent.
    EXPECT_EQ(picture.At(50, header.bottom - 2), RGB(160, 160, 160));
    EXPECT_EQ(picture.At(50, header.bottom - 1), RGB(140, 140, 140));
}

TEST_F(DividerBodyTest, AShadeOnlyDividerHasNoHeightButShadesScrolledRows)
{
    UseStyles(CGRZReportPaintManager::dividerShade);
    paintManager->SetHeaderRecordsDividerColor(RGB(0, 0, 200));
    paintManager->SetFooterRecordsDividerColor(RGB(0, 0, 200));
    EXPECT_EQ(control.GetAreaRect(GRZ_AREA_HEADERDIVIDER).Height(), 0);
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    ASSERT_TRUE(control.IsVScrollShown());

    // At the top: only the footer divider shades the rows that continue below.
    Picture top = Paint();
    EXPECT_EQ(top.At(50, body.top), paintManager->GetControlBackColor());
    CRect footer = control.GetAreaRect(GRZ_AREA_FOOTERDIVIDER);
    // The shade is the blue divider colour fading into the background. Little red next to the
    // divider means mostly shade; more than 200 three pixels further up means that it has almost
    // faded out.
    COLORREF nearDivider = top.At(250, footer.top - 1);
    COLORREF farFromDivider = top.At(250, footer.top - 4);
    EXPECT_LT(GetRValue(nearDivider), 100);
    EXPECT_GT(GetBValue(nearDivider), 150);
    EXPECT_GT(GetRValue(farFromDivider), 200);

    // Scrolled down: the header divider shades the rows that went under it.
    control.ScrollRowToTop(3);
    // This still reads the picture taken before scrolling, and shows that the first body row did
    // not have the divider colour at the top position.
    EXPECT_NE(top.At(250, body.top), RGB(0, 0, 200));
    Picture scrolled = Paint();
    EXPECT_EQ(scrolled.At(250, body.top), RGB(0, 0, 200));
    EXPECT_NE(scrolled.At(250, body.top + 3), RGB(0, 0, 200));
}

} // namespace

namespace {

class IconBodyTest : public BodyTest
{
protected:
    IconBodyTest()
    {
        a = AddColumn("A", 120);
        record = AddRecord({"text"});
        record->GetItem(0)->SetIconIndex(1);
        control.GetPlainRows()->Add(MakeRow(record));
        ShowRows();
        paintManager->SetTextColor(RGB(0, 0, 1));
    }

    CGRZReportColumn* a = nullptr;
    CGRZReportRecord* record = nullptr;
};

struct IconCase
{
    UINT alignment;
    int iconLeft; // where the icon's 14 x 14 square starts, from the cell's left; -2: from the right
    BOOL textMoves;
};

TEST_F(IconBodyTest, IconsFollowTheImageAlignment)
{
    // The icon is 16 wide with its 14-pixel square one pixel in. On the left it starts at 1, so
    // the square is at 2. In a cell 120 wide, centred, it starts at 52 and the square at 53; on
    // the right, the square starts at 104.
    const IconCase cases[] = {
        {0, 2, TRUE},
        {CGRZReportPaintManager::imageRight, -2, FALSE},
        {CGRZReportPaintManager::imageCentre, (120 - 16) / 2 - 1 + 1 + 1, FALSE},
    };
    for (const IconCase& t : cases)
    {
        SCOPED_TRACE(t.alignment);
        a->SetAlignment(static_cast<int>(t.alignment));
        Picture picture = Paint();
        CRect cell = Cell(control.GetRows()->GetAt(0), a);
        int square = t.iconLeft == -2 ? cell.right - 16 - 1 + 1 : cell.left + t.iconLeft;
        int middle = cell.top + 8;
        // Starts one pixel before the square and covers 16, the icon's full width, so a shift by a
        // single pixel in either direction fails.
        EXPECT_EQ(Trace(picture, square - 1, middle, 1, 0, 16, iconColors[1]), "." + std::string(14, '#') + ".");
        // Text right of a left icon; at the cell's left otherwise.
        int textPixelsNearLeft = picture.CountPixels(RGB(0, 0, 1), CRect(cell.left, cell.top, cell.left + 17, cell.bottom));
        if (t.textMoves)
        {
            EXPECT_EQ(textPixelsNearLeft, 0);
        }
        else
        {
            EXPECT_GT(textPixelsNearLeft, 0);
        }
    }
}

TEST_F(IconBodyTest, AMissingIconTakesNoSpace)
{
    // No image exists for index 9. The text must then start at the cell's left, within the 17
    // pixels that a left icon and its inset would have taken.
    record->GetItem(0)->SetIconIndex(9);
    Picture picture = Paint();
    CRect cell = Cell(control.GetRows()->GetAt(0), a);
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 1), CRect(cell.left, cell.top, cell.left + 17, cell.bottom)), 0);
    for (COLORREF color : iconColors)
        EXPECT_EQ(picture.CountPixels(color, cell), 0);
}

} // namespace
