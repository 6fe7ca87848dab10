// Row heights: fixed heights of normal and group rows, rows that grow to wrapped text
// when UniformRowHeight is off, and preview bands.
#include "tests/support/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// Gives each test a report of two columns, 45 and 100 pixels wide, with one body row. The first
// text has three words and cannot fit on one line of the narrow column.
class RowHeightTest : public BodyTest
{
protected:
    RowHeightTest()
    {
        narrow = AddColumn("Narrow", 45);
        AddColumn("Other", 100);
        row = MakeRow(AddRecord({"alpha bravo gamma", "x"}));
        control.GetPlainRows()->Add(row);
        ShowRows();
    }

    int SpaceHeight(CFont* font)
    {
        CClientDC dc(&control);
        HFONT previous = dc.SelectObject(font);
        int height = dc.GetTextExtent(" ", 1).cy;
        dc.SelectObject(previous);
        return height;
    }

    // Measures as the control does, over the full width of the columns. The printing flag travels
    // on the DC, so GetHeight needs no parameter for it.
    int Height(CGRZReportRow* measured, BOOL printing = FALSE)
    {
        CClientDC dc(&control);
        dc.SetPrinting(printing);
        return measured->GetHeight(&dc, control.GetReportHeader()->GetTotalWidth());
    }

    CGRZReportColumn* narrow = nullptr;
    CGRZReportRow* row = nullptr;
};

// Any grid style other than 0 adds one pixel to a normal row. Group rows ignore the grid and add
// 16, or 6 when shaded. With a row height of 18, normal rows are 18 or 19 high and group rows 34
// or 24.
TEST_F(RowHeightTest, FixedHeightsOfNormalAndGroupRows)
{
    CGRZReportRow* group = AddGroupRow("Group", {});
    int rowHeight = paintManager->GetRowHeight();
    struct Case
    {
        int gridStyle;
        BOOL shade;
        int normal, grouped;
    } cases[] = {{0, FALSE, rowHeight, rowHeight + 16},
                 {1, FALSE, rowHeight + 1, rowHeight + 16},
                 {4, FALSE, rowHeight + 1, rowHeight + 16},
                 {4, TRUE, rowHeight + 1, rowHeight + 6}};
    for (const Case& c : cases)
    {
        paintManager->ChangeGridStyle(FALSE, c.gridStyle);
        paintManager->SetShadeGroupHeadings(c.shade);
        // The fixed height needs no text measuring, so a null DC is enough.
        EXPECT_EQ(paintManager->MeasureRowFixed(nullptr, row), c.normal) << c.gridStyle;
        EXPECT_EQ(Height(row), c.normal) << c.gridStyle;
        EXPECT_EQ(Height(group), c.grouped) << c.gridStyle << c.shade;
    }
}

TEST_F(RowHeightTest, WrappedTextGrowsTheRowOnlyWhenRowsAreNotUniform)
{
    // Word wrapping alone must not change the height while rows are uniform.
    narrow->SetAlignment(DT_WORDBREAK);
    int fixed = paintManager->MeasureRowFixed(nullptr, row);
    EXPECT_EQ(Height(row), fixed);

    paintManager->SetUniformRowHeight(FALSE);
    int line = SpaceHeight(paintManager->GetTextFont());
    // "alpha", "bravo" and "gamma" take a line each in 45 - 4 pixels.
    EXPECT_EQ(Height(row), std::max(paintManager->GetRowHeight(), 3 * line + 5) + 1);

    // A row whose cells do not wrap keeps the fixed height.
    narrow->SetAlignment(DT_LEFT);
    EXPECT_EQ(Height(row), fixed);
}

TEST_F(RowHeightTest, PreviewBandsAddLinesAndInsets)
{
    CGRZReportRecord* record = row->GetRecord();
    record->SetPreviewItem(new CGRZReportRecordItemPreview("short"));
    int fixed = paintManager->MeasureRowFixed(nullptr, row);
    EXPECT_EQ(Height(row), fixed); // PreviewMode is off

    paintManager->SetPreviewMode(TRUE);
    int line = SpaceHeight(paintManager->GetPreviewFont());
    const CRect& insets = paintManager->GetPreviewIndent();
    EXPECT_EQ(Height(row), fixed + line + insets.top + insets.bottom);
    EXPECT_EQ(row->GetPreviewHeight(), line + insets.top + insets.bottom);

    CString longText;
    for (int n = 0; n < 100; ++n)
        longText += "preview ";
    record->GetPreviewItem()->SetCaption(longText);
    // A hundred words need far more than three lines at this width, so the default line limit
    // decides the height.
    EXPECT_EQ(Height(row), fixed + 3 * line + insets.top + insets.bottom);
    paintManager->SetPreviewLineLimit(2);
    EXPECT_EQ(Height(row), fixed + 2 * line + insets.top + insets.bottom);
    paintManager->SetPreviewIndent(CRect(10, 4, 10, 6));
    // Only the top and bottom insets count, 4 + 6 = 10.
    EXPECT_EQ(Height(row), fixed + 2 * line + 10);

    // Printing leaves the preview band to the printing code.
    EXPECT_EQ(Height(row, TRUE), fixed);

    // An empty caption removes the whole band, insets included, and resets the preview height kept
    // by the row.
    record->GetPreviewItem()->SetCaption("");
    EXPECT_EQ(Height(row), fixed);
    EXPECT_EQ(row->GetPreviewHeight(), 0);
}

TEST_F(RowHeightTest, PaintedRowsStackByTheirHeights)
{
    CGRZReportRow* group = AddGroupRow("Group", {MakeRecord({"one", "two"})});
    control.InsertRowAt(control.GetRows()->GetCount(), group);
    control.ReindexRows(TRUE, FALSE);
    // The rectangles and screen rows checked below are read after painting, which lays the rows
    // out.
    Paint();
    // The three are the fixture's row, the group row and the group's child.
    ASSERT_EQ(control.GetScreenRows()->GetCount(), 3);
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    int normal = paintManager->MeasureRowFixed(nullptr, row);
    int grouped = paintManager->MeasureRowFixed(nullptr, group);
    EXPECT_EQ(CRect(row->GetRect()).top, body.top);
    int width = control.GetReportHeader()->GetTotalWidth();
    EXPECT_EQ(width, 145);
    // The bottom of a rectangle is exclusive, so each row starts exactly where the row above ends,
    // with no gap or shared pixel.
    EXPECT_EQ(CRect(group->GetRect()), CRect(body.left, body.top + normal, body.left + width, body.top + normal + grouped));
    EXPECT_EQ(CRect(control.GetScreenRows()->GetAt(2)->GetRect()).top, body.top + normal + grouped);
}

} // namespace
