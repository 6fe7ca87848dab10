// Column header and footer looks in the column styles, drawn straight into a canvas with
// the control's paint manager, and the in-place buttons' icons.
#include "tests/support/Canvas.h"
#include "tests/support/ReportFixture.h"

#include <gtest/gtest.h>

namespace {

// Four different greys, so a sampled pixel identifies what was drawn there. Face minus shadow is
// 200 - 100 = 100, which is the 100 in the shading sums below.
const COLORREF paper = RGB(255, 255, 255);
const COLORREF face = RGB(200, 200, 200);
const COLORREF shadow = RGB(100, 100, 100);
const COLORREF light = RGB(250, 250, 250);

class ColumnLookTest : public BodyTest
{
protected:
    ColumnLookTest()
    {
        column = AddColumn("Name", 120);
        header = control.GetReportHeader();
        paintManager->SetHeaderFaceColor(face);
        paintManager->SetHeaderShadowColor(shadow);
        paintManager->SetHeaderLightColor(light);
        paintManager->SetCaptionTextColor(RGB(0, 0, 1));
    }

    // One column header painted on the header face at (0, 0, 120, 24).
    Picture PaintHeader(BOOL detached = FALSE)
    {
        // The canvas is larger than the header's 120 x 24 rectangle, so the header's right and
        // bottom edges lie inside the picture.
        Canvas canvas(140, 30, face);
        paintManager->PaintColumnHeader(canvas.GetDC(), column, header, headerRect, detached);
        return canvas.Snapshot();
    }

    // The header colours set in the constructor are expected to outlast the reload: the flat style
    // test still looks for them afterwards. Colours that belong to one style are set by the tests
    // after this call.
    void UseStyle(int style)
    {
        paintManager->SetColumnStyle(style);
        paintManager->ReloadMetrics();
    }

    CGRZReportColumn* column = nullptr;
    CGRZReportHeader* header = nullptr;
    // Right and bottom are exclusive, so the last pixel column is x = 119 and the last row is y =
    // 23.
    const CRect headerRect{0, 0, 120, 24};
};

// Sets no style, so it checks the look the control starts with.
TEST_F(ColumnLookTest, ShadedHeaderLines)
{
    Picture picture = PaintHeader();
    EXPECT_EQ(picture.At(119, 2), shadow); // divider, from top + 2
    EXPECT_EQ(picture.At(119, 19), shadow);
    // Compared with the middle of the same row instead of a fixed colour, so the check holds
    // whatever shade that row has.
    EXPECT_EQ(picture.At(119, 20), picture.At(60, 20)); // it stops 6 pixels short
    EXPECT_EQ(picture.At(60, 21), RGB(175, 175, 175)); // 200 - 0.25 x 100
    EXPECT_EQ(picture.At(60, 22), RGB(160, 160, 160)); // 200 - 0.4 x 100
    EXPECT_EQ(picture.At(60, 23), RGB(140, 140, 140)); // 200 - 0.6 x 100
    EXPECT_EQ(picture.At(0, 10), light);
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 1), CRect(3, 0, 60, 23)), 10); // the caption
}

TEST_F(ColumnLookTest, FlatHeaderFrame)
{
    UseStyle(CGRZReportPaintManager::columnFlat);
    Picture picture = PaintHeader();
    EXPECT_EQ(picture.At(60, 0), light);
    EXPECT_EQ(picture.At(60, 23), shadow);
    EXPECT_EQ(picture.At(119, 10), shadow);
    // The top line runs through to the right corner: this pixel is light, while the right edge
    // below it is in shadow.
    EXPECT_EQ(picture.At(119, 0), light);
    EXPECT_EQ(picture.At(0, 10), shadow);
}

TEST_F(ColumnLookTest, PressedColumnsAreInvertedInStylesWithoutAPressedLook)
{
    header->SetPressedColumn(column, TRUE);
    Picture pressed = PaintHeader();
    // Each channel becomes 255 - 200 = 55.
    EXPECT_EQ(pressed.At(60, 5), RGB(55, 55, 55)); // the face inverted
    paintManager->SetInvertPressedColumn(FALSE);
    EXPECT_EQ(PaintHeader().At(60, 5), face);
}

// Walks one header through the normal, hot and pressed states in turn. The changes accumulate, so
// the order of the steps matters.
TEST_F(ColumnLookTest, OfficeHeadersUseTheirGradients)
{
    UseStyle(CGRZReportPaintManager::columnOffice2003);
    paintManager->GetNormalColumnGradient().light.SetCustomValue(RGB(255, 255, 255));
    paintManager->GetNormalColumnGradient().dark.SetCustomValue(RGB(0, 0, 255));
    // Both ends of the hot and pressed gradients have the same colour, so one sample at any height
    // identifies the state. The normal gradient runs from white to blue, so its red channel falls
    // from top to bottom.
    paintManager->GetHotColumnGradient().light.SetCustomValue(RGB(0, 255, 0));
    paintManager->GetHotColumnGradient().dark.SetCustomValue(RGB(0, 255, 0));
    paintManager->GetPressedColumnGradient().light.SetCustomValue(RGB(255, 0, 0));
    paintManager->GetPressedColumnGradient().dark.SetCustomValue(RGB(255, 0, 0));
    paintManager->SetColumnShadowColor(RGB(0, 0, 90));
    paintManager->SetColumnSeparatorColor(RGB(0, 90, 0));

    Picture normal = PaintHeader();
    EXPECT_GT(GetRValue(normal.At(60, 3)), GetRValue(normal.At(60, 20))); // light at the top
    EXPECT_EQ(normal.At(60, 23), RGB(0, 0, 90));
    EXPECT_EQ(normal.At(119, 2), RGB(0, 90, 0));
    EXPECT_EQ(normal.At(0, 3), light);

    header->SetHotColumn(column);
    EXPECT_EQ(PaintHeader().At(60, 10), RGB(0, 255, 0));
    // The column is still the hot one; what changes is that the paint manager no longer shows it.
    paintManager->SetHotColumnHighlight(FALSE);
    EXPECT_NE(PaintHeader().At(60, 10), RGB(0, 255, 0));

    // Pressed: the style's own look, not inverted.
    header->SetPressedColumn(column, TRUE);
    // An inverted look would give (0, 255, 255) here instead of red.
    EXPECT_EQ(PaintHeader().At(60, 10), RGB(255, 0, 0));

    // With the group-by box shown, a line closes the header at the top.
    control.SetShowGroupBox(TRUE);
    // The line has the column shadow colour, the same as the bottom line checked above.
    EXPECT_EQ(PaintHeader().At(60, 0), RGB(0, 0, 90));
}

// A theme's pixel values depend on the system, so the test just asks that the pressed and normal
// headers differ somewhere. Exact colours are checked when no theme is active.
TEST_F(ColumnLookTest, ExplorerHeadersUseTheHeaderTheme)
{
    UseStyle(CGRZReportPaintManager::columnExplorer);
    header->SetPressedColumn(column, TRUE);
    Picture pressed = PaintHeader();
    // Releases the column, so the second picture shows the normal state in the same style.
    header->SetPressedColumn(nullptr, FALSE);
    Picture normal = PaintHeader();
    int differences = 0;
    for (int y = 0; y < 24; ++y)
        for (int x = 0; x < 120; ++x)
            differences += pressed.At(x, y) != normal.At(x, y);
    EXPECT_GT(differences, 0);
    if (!::IsThemeActive())
    {
        EXPECT_EQ(normal.At(60, 0), light);
        // The top edge changes from light to shadow when pressed, which makes the button look
        // sunken.
        EXPECT_EQ(pressed.At(60, 0), shadow);
    }
}

// The shadow is two pixels thick: rows 22 and 23 at the bottom both carry it, and at the right it
// already covers x = 118.
TEST_F(ColumnLookTest, DetachedHeadersAreRaisedButtons)
{
    Picture picture = PaintHeader(TRUE);
    EXPECT_EQ(picture.At(60, 0), light);
    EXPECT_EQ(picture.At(0, 10), light);
    EXPECT_EQ(picture.At(60, 23), shadow);
    EXPECT_EQ(picture.At(60, 22), shadow);
    EXPECT_EQ(picture.At(118, 10), shadow);
}

TEST_F(ColumnLookTest, SortTriangleFollowsTheCaptionOrSitsAtTheRight)
{
    UseStyle(CGRZReportPaintManager::columnExplorer);
    // The mark is drawn in the separator colour. It differs from the caption's (0, 0, 1), so the
    // counts below leave the caption out.
    paintManager->SetColumnSeparatorColor(RGB(0, 0, 160));
    control.GetColumns()->SetSortColumn(column, TRUE);
    ASSERT_TRUE(column->ShowsSortMark());
    Picture follows = PaintHeader();
    paintManager->SetSortTriangleFollowsCaption(FALSE);
    Picture atRight = PaintHeader();

    CRect leftHalf(0, 0, 60, 24);
    // The strip covers x = 93 to 119. The caption "Name" is short, so a mark that follows it stays
    // in the left half, well away from this strip.
    CRect rightEnd(120 - 27, 0, 120, 24);
    EXPECT_GT(follows.CountPixels(RGB(0, 0, 160), leftHalf), 10);
    EXPECT_EQ(follows.CountPixels(RGB(0, 0, 160), rightEnd), 0);
    EXPECT_EQ(atRight.CountPixels(RGB(0, 0, 160), leftHalf), 0);
    EXPECT_GT(atRight.CountPixels(RGB(0, 0, 160), rightEnd), 10);
}

TEST_F(ColumnLookTest, FooterDividerAndText)
{
    column->SetFooterText("Total");
    column->SetFooterAlignment(DT_RIGHT);
    Canvas canvas(140, 30, face);
    paintManager->PaintColumnFooter(canvas.GetDC(), column, header, CRect(0, 0, 120, 24));
    Picture picture = canvas.Snapshot();
    // The light line of the divider lies at x = 120, one pixel outside the footer's rectangle, and
    // the shadow line at x = 119, just inside. The canvas must be wider than 120 for the light
    // line to be seen.
    EXPECT_EQ(picture.At(120, 6), light);
    EXPECT_EQ(picture.At(120, 20), light);
    EXPECT_EQ(picture.At(120, 21), face);
    EXPECT_EQ(picture.At(119, 5), shadow);
    // Right-aligned: the text ends by the right margin.
    EXPECT_EQ(picture.CountPixels(RGB(0, 0, 1), CRect(0, 0, 60, 24)), 0);
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 1), CRect(60, 0, 117, 24)), 10);
}

TEST_F(ColumnLookTest, ExpandButtonsShowTheirIcon)
{
    // Without themes the button is drawn in system colours, which the last check compares against.
    paintManager->SetThemedEditorButtons(FALSE);
    GRZ_EDITORBUTTON_STATE button;
    button.buttonId = CGRZReportPaintManager::buttonExpand;
    button.rect = CRect(0, 0, 20, 20);
    button.iconIndex = 1;
    Canvas canvas(20, 20, paper);
    paintManager->PaintEditorButton(canvas.GetDC(), button);
    Picture picture = canvas.Snapshot();
    EXPECT_EQ(picture.At(10, 10), iconColors[1]);
    // In a 20 x 20 button, (2, 2) and (17, 17) are equally far from opposite corners.
    EXPECT_EQ(picture.At(2, 2), picture.At(17, 17)); // centred: the border shows at both ends

    // An icon the control does not hold leaves the three dots.
    button.iconIndex = 7;
    // The canvas is used again, so the first icon's pixels are wiped out before the second button
    // is painted.
    canvas.Fill(paper);
    paintManager->PaintEditorButton(canvas.GetDC(), button);
    EXPECT_EQ(canvas.Snapshot().At(3, 15), ::GetSysColor(COLOR_BTNTEXT));
}

} // namespace
