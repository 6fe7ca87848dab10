// Resolving points to rows, cells, the preview band and the parts of a cell, from the
// rectangles of the last paint.
#include "tests/support/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// Asks rows and the control what lies at a point, and checks the answer at the pixels on either
// side of each boundary. The fixture prepares three columns and two plain rows; a test adjusts
// them, shows the rows and paints, and then probes. The order matters because hit testing uses the
// rectangles left by the last paint, so a change of scrolling or alignment needs another Paint
// before it can be seen.
class HitTestTest : public BodyTest
{
protected:
    // Widths of 100, 80 and 60 put the column edges at 0, 100, 180 and 240. The rows are added but
    // not yet shown, so tests can still add children, groups or previews.
    HitTestTest()
    {
        a = AddColumn("A", 100);
        b = AddColumn("B", 80);
        c = AddColumn("C", 60);
        first = MakeRow(AddRecord({"a1", "b1", "c1"}));
        second = MakeRow(AddRecord({"a2", "b2", "c2"}));
        control.GetPlainRows()->Add(first);
        control.GetPlainRows()->Add(second);
    }

    // Shows the rows and paints once, so that the rectangles are set.
    void ShowAndPaint()
    {
        ShowRows();
        Paint();
    }

    // The three answers of one hit test. A null item with a column set is a valid result: the
    // point is in a tree indentation.
    struct Hit
    {
        CGRZReportRecordItem* item;
        CGRZReportColumn* column;
        CRect rect;
    };

    Hit HitAt(CGRZReportRow* row, int x, int y)
    {
        // Starts out empty, so a miss does not report values from an earlier call.
        Hit hit = {nullptr, nullptr, CRect()};
        RECT rect = {};
        hit.item = row->HitTest(CPoint(x, y), &rect, &hit.column);
        hit.rect = rect;
        return hit;
    }

    CGRZReportColumn* a = nullptr;
    CGRZReportColumn* b = nullptr;
    CGRZReportColumn* c = nullptr;
    CGRZReportRow* first = nullptr;
    CGRZReportRow* second = nullptr;
};

TEST_F(HitTestTest, CellEdgesBelongToTheirColumn)
{
    ShowAndPaint();
    CRect row = first->GetRect();
    int y = row.CenterPoint().y;
    // Pairs of neighbouring pixels around each edge. The left edge belongs to the column and the
    // right edge to the next one: 99 is still A, 100 is B, and 240 lies past the last column.
    struct Case
    {
        int x;
        CGRZReportColumn* column;
        int itemIndex;
    } cases[] = {{0, a, 0}, {99, a, 0}, {100, b, 1}, {179, b, 1}, {180, c, 2}, {239, c, 2}, {240, nullptr, -1}};
    for (const Case& t : cases)
    {
        SCOPED_TRACE(t.x);
        Hit hit = HitAt(first, t.x, y);
        EXPECT_EQ(hit.column, t.column);
        EXPECT_EQ(hit.item, t.itemIndex < 0 ? nullptr : first->GetRecord()->GetItem(t.itemIndex));
        if (t.column)
        {
            // The cell's rectangle takes its sides from the column and its top and bottom from the
            // row.
            EXPECT_EQ(hit.rect, CRect(t.column->GetRect().left, row.top, t.column->GetRect().right, row.bottom));
        }
    }
    // The top row of pixels is the row's, the bottom edge the next row's.
    EXPECT_NE(HitAt(first, 50, row.top).item, nullptr);
    EXPECT_NE(HitAt(first, 50, row.bottom - 1).item, nullptr);
    EXPECT_EQ(HitAt(first, 50, row.bottom).item, nullptr);
    EXPECT_EQ(control.RowAtPoint(CPoint(50, row.bottom - 1)), first);
    EXPECT_EQ(control.RowAtPoint(CPoint(50, row.bottom)), second);
    // Below the last row there is nothing to find.
    EXPECT_EQ(control.RowAtPoint(CPoint(50, CRect(second->GetRect()).bottom)), nullptr);
}

TEST_F(HitTestTest, TheTreeIndentationReportsTheColumnButNoItem)
{
    a->SetTreeColumn(TRUE);
    CGRZReportRow* child = AddChildRow(first, {"child a", "child b", "child c"});
    // The parent has to be expanded before the rows are shown, or the child would get no place on
    // the screen.
    first->SetExpanded(TRUE);
    ShowAndPaint();
    int glyph = paintManager->PaintGlyph(nullptr, CRect(), CGRZReportPaintManager::glyphExpanded).cx;
    // The item starts three pixels after the glyph. With a 13 pixel glyph, x = 15 gives column A
    // without an item and x = 16 gives the item.
    int indent = glyph + 3;
    int y = CRect(first->GetRect()).CenterPoint().y;
    EXPECT_EQ(HitAt(first, indent - 1, y).column, a);
    EXPECT_EQ(HitAt(first, indent - 1, y).item, nullptr);
    Hit hit = HitAt(first, indent, y);
    EXPECT_EQ(hit.item, first->GetRecord()->GetItem(0));
    EXPECT_EQ(hit.rect.left, indent);

    // A child is a tree level deeper.
    int childY = CRect(child->GetRect()).CenterPoint().y;
    // The level's indent comes on top of the glyph's space, which the child keeps although it has
    // no button.
    int childIndent = paintManager->GetTreeLevelIndent() + indent;
    EXPECT_EQ(HitAt(child, childIndent - 1, childY).item, nullptr);
    EXPECT_EQ(HitAt(child, childIndent, childY).item, child->GetRecord()->GetItem(0));
    EXPECT_EQ(CRect(child->GetItemRect(child->GetRecord()->GetItem(0))).left, childIndent);

    // The expand button of the parent lies in the indentation.
    CRect button = first->GetExpandButtonRect();
    EXPECT_EQ(button.left, 0);
    EXPECT_EQ(button.Width(), glyph);
    EXPECT_TRUE(CRect(first->GetRect()).PtInRect(button.TopLeft()));
    EXPECT_TRUE(CRect(child->GetExpandButtonRect()).IsRectEmpty()); // no children, no button
}

TEST_F(HitTestTest, ThePreviewBandIsThePreviewItem)
{
    first->GetRecord()->SetPreviewItem(new CGRZReportRecordItemPreview("a preview line"));
    // Must be on before the rows are shown and painted, because the band adds to the row's layout.
    paintManager->SetPreviewMode(TRUE);
    ShowAndPaint();
    CRect row = first->GetRect();
    int previewHeight = first->GetPreviewHeight();
    ASSERT_GT(previewHeight, 0);
    CGRZReportRecordItem* preview = first->GetRecord()->GetPreviewItem();

    // The first pixel row of the band. x = 150 would be column B in the cells above, but the band
    // spans the row and belongs to no column.
    Hit hit = HitAt(first, 150, row.bottom - previewHeight);
    EXPECT_EQ(hit.item, preview);
    EXPECT_EQ(hit.column, nullptr);
    EXPECT_EQ(hit.rect, CRect(row.left, row.bottom - previewHeight, row.right, row.bottom));
    EXPECT_EQ(CRect(first->GetItemRect(preview)), hit.rect);

    // One pixel higher the cells begin again, and their rectangles end where the band starts.
    hit = HitAt(first, 150, row.bottom - previewHeight - 1);
    EXPECT_EQ(hit.item, first->GetRecord()->GetItem(1));
    EXPECT_EQ(hit.rect.bottom, row.bottom - previewHeight);
    // The second row has no preview.
    EXPECT_EQ(second->GetPreviewHeight(), 0);
    // Asking a row for the rectangle of another row's item gives an empty one.
    EXPECT_TRUE(CRect(second->GetItemRect(preview)).IsRectEmpty());
}

TEST_F(HitTestTest, ThePreviewStartsAfterTheGroupIndentation)
{
    GroupBy(b);
    GroupBy(c); // two grouped columns indent body rows by one level
    first->GetRecord()->SetPreviewItem(new CGRZReportRecordItemPreview("a preview line"));
    paintManager->SetPreviewMode(TRUE);
    ShowAndPaint();
    CRect row = first->GetRect();
    int indent = paintManager->GetTreeLevelIndent();
    int y = row.bottom - 1;
    EXPECT_EQ(HitAt(first, indent, y).item, first->GetRecord()->GetPreviewItem());
    // Beside the band there is neither item nor column, unlike the tree indentation, which still
    // reports its column.
    Hit beside = HitAt(first, indent - 1, y);
    EXPECT_EQ(beside.item, nullptr);
    EXPECT_EQ(beside.column, nullptr);
}

TEST_F(HitTestTest, ACellBehindTheFrozenColumnsCannotBeHit)
{
    a->SetStaticWidth(150);
    b->SetStaticWidth(200);
    c->SetStaticWidth(300);
    // The widths were set directly on the columns, so the header is told before anything is laid
    // out.
    control.GetReportHeader()->ColumnsChanged(0, nullptr);
    control.SetFreezeColumnsCount(1);
    ShowRows();
    control.SetHorizontalOffset(200);
    // Stops the test if the offset was limited to a smaller value, since the positions below
    // assume 200.
    ASSERT_EQ(control.GetHorizontalOffset(), 200);
    Paint();
    int y = CRect(first->GetRect()).CenterPoint().y;

    // B (150..350 unscrolled) now lies at -50..150, wholly under the frozen A.
    EXPECT_EQ(HitAt(first, 100, y).column, a);
    // Both A and the scrolled B cover x = 149, and the frozen column wins. One pixel further C
    // begins: 350 to 650 unscrolled, now 150 to 450.
    Hit hit = HitAt(first, 149, y);
    EXPECT_EQ(hit.column, a);
    hit = HitAt(first, 150, y);
    EXPECT_EQ(hit.column, c);
    EXPECT_EQ(hit.rect, CRect(150, CRect(first->GetRect()).top, 450, CRect(first->GetRect()).bottom));
    // B is wholly covered, so its item has no visible rectangle even though its column still has a
    // width.
    EXPECT_TRUE(CRect(first->GetItemRect(first->GetRecord()->GetItem(1))).IsRectEmpty());
    EXPECT_EQ(CRect(first->GetItemRect(first->GetRecord()->GetItem(2))), hit.rect);
}

struct CheckBoxCase
{
    UINT alignment;
    int left;     // from the cell's left edge; -1: centred; -2: from the right edge
    int topShift; // from the top edge; -1: centred; -2: from the bottom edge
};

TEST_F(HitTestTest, CheckBoxRectanglesFollowTheAlignment)
{
    CGRZReportRecordItem* item = first->GetRecord()->GetItem(2);
    item->SetHasCheckbox(TRUE);
    EXPECT_TRUE(CRect(item->GetCheckboxRect()).IsRectEmpty()); // nothing before the first paint
    // Measured with a null DC, so the expected rectangles follow the size of the current glyph.
    CSize glyph = paintManager->PaintGlyph(nullptr, CRect(), CGRZReportPaintManager::glyphUnchecked);
    const CheckBoxCase cases[] = {
        {0, 2, -1},
        {CGRZReportPaintManager::imageRight, -2, -1},
        {CGRZReportPaintManager::imageCentre, -1, -1},
        {CGRZReportPaintManager::imageTop, 2, 2},
        {CGRZReportPaintManager::imageBottom, 2, -2},
    };
    ShowRows();
    for (const CheckBoxCase& t : cases)
    {
        SCOPED_TRACE(t.alignment);
        // The alignment takes effect at the next paint, which stores the new check box rectangle
        // in the item.
        c->SetAlignment(static_cast<int>(t.alignment));
        Paint();
        CRect cell = Cell(first, c);
        CRect box = item->GetCheckboxRect();
        // For a cell from 180 to 240 and a 13 pixel glyph, centred gives 210 - 6 - 1 = 203 and
        // right gives 240 - 13 - 2 = 225. Left is 182.
        int x = t.left == -1 ? (cell.left + cell.right) / 2 - glyph.cx / 2 - 1
                : t.left == -2 ? cell.right - glyph.cx - 2
                               : cell.left + t.left;
        int y = t.topShift == -1 ? cell.top + (cell.Height() - glyph.cy) / 2
                : t.topShift == -2 ? cell.bottom - glyph.cy - 2
                                   : cell.top + t.topShift;
        EXPECT_EQ(box, CRect(x, y, x + glyph.cx, y + glyph.cy));
    }
}

TEST_F(HitTestTest, GroupRowsHaveNoItemsButAnExpandButton)
{
    CGRZReportRow* group = AddGroupRow("Group", {MakeRecord({"g1", "g2", "g3"})});
    ShowAndPaint();
    CRect rect = group->GetRect();
    // Null is accepted for both outputs, and even the middle of a group row gives no item.
    EXPECT_EQ(group->HitTest(rect.CenterPoint(), nullptr, nullptr), nullptr);
    CRect button = group->GetExpandButtonRect();
    EXPECT_EQ(button.left, rect.left + 2);
    // The height is counted from the row's bottom, so extra height above does not move the button.
    // With a bottom of 60 and a row height of 18: (120 - 18 - 12) / 2 - 6 = 39.
    EXPECT_EQ(button.top, (2 * rect.bottom - paintManager->GetRowHeight() - 12) / 2 - 6);
    EXPECT_EQ(control.RowAtPoint(button.TopLeft()), group);
}

} // namespace
