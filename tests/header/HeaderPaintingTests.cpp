// What the header paints: the header row with its frozen divider and filler, the
// group-by box with its hint or its stairs of grouped columns, and the footer row;
// and the group-by hit tests on the painted items.
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/Picture.h"

#include <string>

namespace
{
const COLORREF face = RGB(200, 200, 200);
const COLORREF shadow = RGB(100, 100, 100);
const COLORREF light = RGB(250, 250, 250);
const COLORREF groupBack = RGB(40, 60, 80);
const COLORREF captionText = RGB(0, 0, 1);
const COLORREF hintText = RGB(1, 0, 0);
const COLORREF background = RGB(255, 255, 254);

class HeaderPaintingTest : public HeaderTest
{
protected:
    HeaderPaintingTest()
    {
        CGRZReportPaintManager* paintManager = control.GetPaintManager();
        paintManager->SetHeaderFaceColor(face);
        paintManager->SetHeaderShadowColor(shadow);
        paintManager->SetHeaderLightColor(light);
        paintManager->SetGroupBoxBackColor(groupBack);
        paintManager->SetCaptionTextColor(captionText);
        paintManager->SetGroupBoxTextColor(hintText);
        paintManager->SetControlBackColor(background);
        from = AddColumn("From", 100);
        subject = AddColumn("Subject", 180);
        size = AddColumn("Size", 55, FALSE);
    }

    void ShowGroupBox()
    {
        control.SetShowGroupBox(TRUE);
        control.UpdateLayout();
    }

    int HeaderRowHeight() { return control.GetPaintManager()->GetHeaderRowHeight(); }

    // The columns at their own widths (335 pixels together), left of an empty header.
    void TurnOffAutoSizing()
    {
        from->SetStaticWidth(100);
        subject->SetStaticWidth(180);
        header->SwitchAutoColumnSizing(FALSE);
        control.UpdateLayout();
    }

    CGRZReportColumn* from = nullptr;
    CGRZReportColumn* subject = nullptr;
    CGRZReportColumn* size = nullptr;
};
} // namespace

TEST_F(HeaderPaintingTest, GroupBoxHeightGrowsOneStepPerGroupFromTheSecond)
{
    int step = (HeaderRowHeight() - 3) / 2;
    EXPECT_EQ(header->GroupBoxHeight(), 2 * step + 15);
    columns->GetGroupsOrder()->Add(from);
    EXPECT_EQ(header->GroupBoxHeight(), 2 * step + 15);
    columns->GetGroupsOrder()->Add(subject);
    EXPECT_EQ(header->GroupBoxHeight(), 3 * step + 15);

    ShowGroupBox();
    EXPECT_EQ(control.GetAreaRect(GRZ_AREA_GROUPBY).Height(), 3 * step + 15);
    EXPECT_EQ(control.GetAreaRect(GRZ_AREA_HEADERROW).top, 3 * step + 15);
}

TEST_F(HeaderPaintingTest, ShadedHeaderRowAboveTheBody)
{
    Picture picture = CapturePicture(control.GetSafeHwnd());
    CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
    ASSERT_EQ(row.top, 0);
    ASSERT_EQ(row.Height(), HeaderRowHeight());
    int right = from->GetRect().right;
    EXPECT_EQ(right, 100 * 345 / 280);
    // Each column: a light line at its left, a shadow divider at its right, three blended lines at the bottom.
    EXPECT_EQ(picture.At(0, row.top + 5), light);
    EXPECT_EQ(picture.At(right - 1, row.top + 5), shadow);
    EXPECT_EQ(picture.At(right, row.top + 5), light);
    EXPECT_EQ(picture.At(right - 1, row.top + 1), face);
    EXPECT_EQ(picture.At(50, row.bottom - 3), RGB(175, 175, 175));
    EXPECT_EQ(picture.At(50, row.bottom - 2), RGB(160, 160, 160));
    EXPECT_EQ(picture.At(50, row.bottom - 1), RGB(140, 140, 140));
    // The captions, and the body below.
    EXPECT_GT(picture.CountPixels(captionText, CRect(3, row.top, right - 3, row.bottom)), 10);
    EXPECT_GT(picture.CountPixels(captionText, subject->GetRect()), 10);
    EXPECT_EQ(picture.At(50, row.bottom + 5), background);
}

TEST_F(HeaderPaintingTest, EmptyHeaderRightOfTheColumns)
{
    TurnOffAutoSizing();
    Picture picture = CapturePicture(control.GetSafeHwnd());
    CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
    int end = size->GetRect().right;
    ASSERT_EQ(end, 335);
    // The filler starts like a column and has no divider inside the window.
    EXPECT_EQ(picture.At(end - 1, row.top + 5), shadow);
    EXPECT_EQ(picture.At(end, row.top + 5), light);
    EXPECT_EQ(picture.At(controlWidth - 1, row.top + 5), face);
    EXPECT_EQ(picture.At(controlWidth - 1, row.bottom - 1), RGB(140, 140, 140));
}

TEST_F(HeaderPaintingTest, FrozenDividerInTheHeaderRow)
{
    const COLORREF divider = RGB(0, 0, 222);
    TurnOffAutoSizing();
    control.SetFreezeColumnsCount(1);
    Picture picture = CapturePicture(control.GetSafeHwnd());
    CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
    EXPECT_EQ(picture.At(99, row.top + 1), divider);
    EXPECT_EQ(picture.At(99, row.bottom - 1), divider);
    EXPECT_NE(picture.At(98, row.top + 1), divider);

    // Without the header bit the divider stays in the body.
    control.GetPaintManager()->SetFreezeDividerStyle(CGRZReportPaintManager::freezeThin);
    control.Redraw();
    picture = CapturePicture(control.GetSafeHwnd());
    EXPECT_EQ(picture.At(99, row.top + 1), face);
}

// A sort triangle is drawn inside its column, right of the column's icon, or not at all:
// none ever reaches across the divider into the column on its left.
TEST_F(HeaderPaintingTest, SortTriangleStaysInsideItsColumnOrIsLeftOut)
{
    const COLORREF triangle = RGB(0, 0, 160);
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    paintManager->SetColumnStyle(CGRZReportPaintManager::columnExplorer);
    paintManager->ReloadMetrics();
    paintManager->SetColumnSeparatorColor(triangle);
    StoreTestIcons();
    TurnOffAutoSizing();
    struct Case
    {
        int width;
        BOOL icon;
        BOOL follows; // SortTriangleFollowsCaption
        bool drawn;
    };
    const Case cases[] = {
        {18, TRUE, TRUE, false},   // a check box column: the icon leaves no room
        {18, TRUE, FALSE, false},
        {14, FALSE, TRUE, false},  // less than the triangle needs
        {14, FALSE, FALSE, false},
        {20, FALSE, TRUE, true},   // just room enough
        {60, FALSE, TRUE, true},
        {60, FALSE, FALSE, true},
    };
    CGRZReportColumn* narrow = AddColumn("N", 10, FALSE);
    for (const Case& test : cases)
    {
        narrow->SetStaticWidth(test.width);
        narrow->SetIconID(test.icon ? 0 : -1);
        paintManager->SetSortTriangleFollowsCaption(test.follows);
        columns->SetSortColumn(narrow, TRUE);
        control.UpdateLayout();
        control.Redraw();
        Picture picture = CapturePicture(control.GetSafeHwnd());
        CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
        CRect cell = narrow->GetRect();
        ASSERT_EQ(cell.Width(), test.width);
        int inside = picture.CountPixels(triangle, CRect(cell.left, row.top, cell.right, row.bottom));
        int everywhere = picture.CountPixels(triangle, row);
        std::string label = "width " + std::to_string(test.width) + (test.icon ? " with icon" : "") +
                            (test.follows ? " after the caption" : " at the right");
        EXPECT_EQ(everywhere, inside) << label;
        if (test.drawn)
            EXPECT_GT(inside, 10) << label;
        else
            EXPECT_EQ(inside, 0) << label;
    }
}

TEST_F(HeaderPaintingTest, EmptyGroupBoxShowsTheHint)
{
    ShowGroupBox();
    Picture picture = CapturePicture(control.GetSafeHwnd());
    CRect box = control.GetAreaRect(GRZ_AREA_GROUPBY);
    ASSERT_TRUE(header->GetGroupByRect() == box);
    int hintBottom = box.top + 7 + HeaderRowHeight() - 3;
    EXPECT_EQ(picture.At(2, 2), groupBack);
    EXPECT_EQ(picture.At(8, 10), groupBack);
    EXPECT_EQ(picture.At(9, 7), face);
    EXPECT_EQ(picture.At(9, hintBottom - 1), face);
    EXPECT_EQ(picture.At(9, hintBottom), groupBack);
    EXPECT_EQ(picture.At(9, 6), groupBack);
    EXPECT_GT(picture.CountPixels(hintText, CRect(9, 7, 400, hintBottom)), 20);
    EXPECT_EQ(picture.At(controlWidth - 1, box.bottom - 1), groupBack);
}

TEST_F(HeaderPaintingTest, GroupedColumnsDescendLikeStairsWithConnectors)
{
    columns->GetGroupsOrder()->Add(subject);
    columns->GetGroupsOrder()->Add(from);
    ShowGroupBox();
    Picture picture = CapturePicture(control.GetSafeHwnd());

    int height = HeaderRowHeight();
    int step = (height - 3) / 2;
    CRect first(subject->GetGroupByRect());
    CRect second(from->GetGroupByRect());
    EXPECT_EQ(first.TopLeft(), CPoint(9, 7));
    EXPECT_EQ(first.Height(), height - 3);
    EXPECT_GT(first.Width(), 50);
    EXPECT_EQ(second.TopLeft(), CPoint(first.right + 5, 7 + step));
    EXPECT_EQ(second.Height(), height - 3);
    EXPECT_LT(second.Width(), first.Width()); // "From" is shorter than "Subject"

    // A raised frame, closed at the bottom and the right; the caption inside.
    EXPECT_EQ(picture.At(first.left, first.top + 5), light);
    EXPECT_EQ(picture.At(first.left + 5, first.top), light);
    EXPECT_EQ(picture.At(first.right - 1, first.top + 5), shadow);
    EXPECT_EQ(picture.At(first.right - 2, first.top + 5), shadow);
    EXPECT_EQ(picture.At(first.left + 5, first.bottom - 1), shadow);
    EXPECT_EQ(picture.At(first.left + 5, first.bottom - 2), shadow);
    EXPECT_GT(picture.CountPixels(captionText, first), 10);
    EXPECT_GT(picture.CountPixels(captionText, second), 10);
    // Down four pixels from the first item, then across to the second.
    for (int y = first.bottom; y < first.bottom + 4; ++y)
        EXPECT_EQ(picture.At(first.right - 5, y), captionText) << y;
    EXPECT_EQ(picture.At(first.right - 5, first.bottom + 4), groupBack);
    for (int x = first.right - 5; x < second.left; ++x)
        EXPECT_EQ(picture.At(x, first.bottom + 3), captionText) << x;
    EXPECT_EQ(picture.At(first.right - 6, first.bottom + 3), groupBack);
    // No connector after the last item, and no hint.
    EXPECT_EQ(picture.At(second.right - 5, second.bottom + 1), groupBack);
    EXPECT_EQ(picture.CountPixels(hintText, control.GetAreaRect(GRZ_AREA_GROUPBY)), 0);
}

TEST_F(HeaderPaintingTest, GroupByPositionsOnThePaintedItems)
{
    columns->GetGroupsOrder()->Add(subject);
    columns->GetGroupsOrder()->Add(from);
    ShowGroupBox();
    CapturePicture(control.GetSafeHwnd());
    CRect first(subject->GetGroupByRect());
    CRect second(from->GetGroupByRect());
    int firstMiddle = (first.left + first.right) / 2;
    int secondMiddle = (second.left + second.right) / 2;

    // The item under the point.
    EXPECT_EQ(header->FindGroupByPosition(first.CenterPoint(), TRUE), 0);
    EXPECT_EQ(header->FindGroupByPosition(second.CenterPoint(), TRUE), 1);
    EXPECT_EQ(header->FindGroupByPosition(CPoint(first.left + 2, second.bottom + 2), TRUE), 2);
    // The gap nearest by x, whatever the height.
    struct
    {
        int x;
        int position;
    } cases[] = {{2, 0}, {firstMiddle, 0}, {firstMiddle + 1, 1}, {first.right + 2, 1}, {secondMiddle, 1},
                 {secondMiddle + 1, 2}, {second.right, 2}, {second.right + 1, 2}, {controlWidth - 1, 2}};
    for (auto c : cases)
        EXPECT_EQ(header->FindGroupByPosition(CPoint(c.x, 2), FALSE), c.position) << c.x;
    // Outside the box.
    EXPECT_EQ(header->FindGroupByPosition(InHeader(20), TRUE), -1);
    EXPECT_EQ(header->FindGroupByPosition(InHeader(20), FALSE), -1);
}

TEST_F(HeaderPaintingTest, FooterRowUnderTheColumns)
{
    size->SetFooterText("42");
    control.SetShowFooterRow(TRUE);
    control.UpdateLayout();
    Picture picture = CapturePicture(control.GetSafeHwnd());
    CRect footer = control.GetAreaRect(GRZ_AREA_FOOTERROW);
    ASSERT_GT(footer.Height(), 10);
    // The header background with its top lines, then a divider at each column's right.
    EXPECT_EQ(picture.At(50, footer.top), background);
    EXPECT_EQ(picture.At(50, footer.top + 1), shadow);
    EXPECT_EQ(picture.At(50, footer.bottom - 1), shadow);
    int right = from->GetRect().right;
    EXPECT_EQ(picture.At(right - 1, footer.top + 8), shadow);
    EXPECT_EQ(picture.At(right, footer.top + 8), light);
    EXPECT_GT(picture.CountPixels(captionText, CRect(size->GetRect().left, footer.top, 400, footer.bottom)), 5);
    EXPECT_EQ(picture.CountPixels(captionText, CRect(0, footer.top, size->GetRect().left, footer.bottom)), 0);
}

TEST_F(HeaderPaintingTest, BestFitForgetsTheWidestContentOfEarlierRows)
{
    from->SetBestFitWidth(500);
    size->SetBestFitWidth(500);
    size->SetVisible(FALSE);
    CapturePicture(control.GetSafeHwnd());
    // No rows are shown: a double click on the divider fits the caption alone.
    CPoint divider(CRect(from->GetRect()).right, InHeader(0).y);
    SendMouse(control.GetSafeHwnd(), WM_MOUSEMOVE, divider.x, divider.y);
    SendDoubleClick(control.GetSafeHwnd(), divider.x, divider.y);
    EXPECT_EQ(from->GetBestFitWidth(), 0);
    EXPECT_LT(from->GetContentFitWidth(), 100);
    EXPECT_EQ(from->GetWidth(), from->GetContentFitWidth());
    // A column not fitted keeps its width.
    EXPECT_EQ(size->GetBestFitWidth(), 500);
}
