// The paint manager's element drawing, checked pixel by pixel in a DIB section.
#include "common/ColorManager.h"
#include "common/VisualStyles.h"
#include "framework/core/RefPtr.h"
#include "report/control/ReportPaintManager.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <vssym32.h>

#include <algorithm>
#include <string>

namespace {

// Paints one element at a time with a fresh paint manager on a small canvas and compares the
// pixels with exact expectations. A test sets the styles and colours it depends on, calls a Paint
// method with the canvas's DC and a rectangle, then takes a Snapshot to read. Trace walks a run of
// pixels and writes # where the given colour stands and a dot elsewhere; CountPixels catches
// drawing that strays outside the traced run. Snapshots are taken after the painting they judge,
// so a repaint needs a new one. Tests of themed parts first ask whether visual styles are active.
const COLORREF white = RGB(255, 255, 255);
const COLORREF gridBlue = RGB(0, 0, 200);
const COLORREF selectionGreen = RGB(0, 160, 0);

// Classic buttons are drawn in the system colours, which differ between machines, so the expected
// values are asked for at run time.
COLORREF System(int index)
{
    return ::GetSysColor(index);
}

class ElementDrawing : public ::testing::Test
{
protected:
    // gtest builds a new fixture object for each test, so styles and colours set in one test
    // cannot reach the next.
    CRefPtr<CGRZReportPaintManager> manager = CRefPtr<CGRZReportPaintManager>::Adopt(new CGRZReportPaintManager);
};

// A grid style with the line it should give in each direction, written as Trace writes it: # for
// the grid colour, a dot for the background.
struct GridCase
{
    int style;
    const char* vertical;   // rows 0..15 of the line at x = 7
    const char* horizontal; // columns 0..15 of the line at y = 4
};

TEST_F(ElementDrawing, GridLinePatterns)
{
    // The two directions differ in phase and in length. Small dots begin with a gap at row 0 but
    // with a dot at column 0; vertical dashes are four on and four off, horizontal ones three on
    // and five off.
    const GridCase cases[] = {
        {CGRZReportPaintManager::gridSolid, "################", "################"},
        {CGRZReportPaintManager::gridSmallDots, ".#.#.#.#.#.#.#.#", "#.#.#.#.#.#.#.#."},
        {CGRZReportPaintManager::gridLargeDots, "..##..##..##..##", "##..##..##..##.."},
        {CGRZReportPaintManager::gridDashes, "....####....####", "###.....###....."},
        {CGRZReportPaintManager::gridNone, "................", "................"},
    };
    // Set once for the whole loop, so the colour must also survive the style changes.
    manager->SetGridColor(gridBlue);
    for (const GridCase& c : cases)
    {
        SCOPED_TRACE(c.style);
        // Vertical (TRUE) and horizontal (FALSE) lines keep separate styles, so both have to be
        // changed.
        manager->ChangeGridStyle(TRUE, c.style);
        manager->ChangeGridStyle(FALSE, c.style);

        // Twice as wide as the painted rectangle, so that a line drawn past its right edge would
        // still land on the canvas and be counted.
        Canvas vertical(16, 16, white);
        manager->PaintGridLines(vertical.GetDC(), TRUE, CRect(0, 0, 8, 16));
        Picture picture = vertical.Snapshot();
        // The arguments after the picture are start x and y, step x and y, and length: this reads
        // (7, 0) down to (7, 15).
        std::string line = Trace(picture, 7, 0, 0, 1, 16, gridBlue);
        EXPECT_EQ(line, c.vertical);
        // Only the column right - 1 is touched.
        EXPECT_EQ(picture.CountPixels(white, CRect(0, 0, 16, 16)), 256 - int(std::count(line.begin(), line.end(), '#')));

        Canvas horizontal(16, 8, white);
        // The horizontal line lies on the row y = bottom, just below the rectangle, while the
        // vertical one lies inside it at right - 1. Here bottom is 4, so row 4 is traced.
        manager->PaintGridLines(horizontal.GetDC(), FALSE, CRect(0, 0, 16, 4));
        picture = horizontal.Snapshot();
        line = Trace(picture, 0, 4, 1, 0, 16, gridBlue);
        EXPECT_EQ(line, c.horizontal);
        // Dashes set 6 of the 16 pixels, for example, so 122 of the 128 must still be white. A
        // second line or a stray pixel would lower the count.
        EXPECT_EQ(picture.CountPixels(white, CRect(0, 0, 16, 8)), 128 - int(std::count(line.begin(), line.end(), '#')));
    }
}

TEST_F(ElementDrawing, PatternGapsKeepWhatIsBeneath)
{
    manager->SetGridColor(gridBlue);
    manager->ChangeGridStyle(TRUE, CGRZReportPaintManager::gridSmallDots);
    // The green stands for a selected row's background, which has to show through the gaps.
    Canvas canvas(8, 8, selectionGreen);
    manager->PaintGridLines(canvas.GetDC(), TRUE, CRect(0, 0, 8, 8));
    Picture picture = canvas.Snapshot();
    EXPECT_EQ(Trace(picture, 7, 0, 0, 1, 8, gridBlue), ".#.#.#.#");
    // The exact complement of the trace above: rows 0, 2, 4 and 6 are still green. Gaps filled
    // with a background colour would pass the first check and fail here.
    EXPECT_EQ(Trace(picture, 7, 0, 0, 1, 8, selectionGreen), "#.#.#.#.");
}

TEST_F(ElementDrawing, ChangingTheGridStyleRemakesItsPattern)
{
    manager->SetGridColor(gridBlue);
    manager->ChangeGridStyle(FALSE, CGRZReportPaintManager::gridSmallDots);
    Canvas first(16, 2, white);
    // A rectangle of no height puts the line at y = bottom = 0. This paint must come before the
    // style change, because it brings the dot pattern into use; a pattern kept too long would then
    // show as dots in the second canvas.
    manager->PaintGridLines(first.GetDC(), FALSE, CRect(0, 0, 16, 0));
    EXPECT_EQ(Trace(first.Snapshot(), 0, 0, 1, 0, 8, gridBlue), "#.#.#.#.");

    manager->ChangeGridStyle(FALSE, CGRZReportPaintManager::gridDashes);
    EXPECT_EQ(manager->GetHorizontalGridStyle(), CGRZReportPaintManager::gridDashes);
    Canvas second(16, 2, white);
    manager->PaintGridLines(second.GetDC(), FALSE, CRect(0, 0, 16, 0));
    // Three pixels on and five off, the horizontal dash pattern, with nothing left of the dots.
    EXPECT_EQ(Trace(second.Snapshot(), 0, 0, 1, 0, 8, gridBlue), "###.....");
}

TEST_F(ElementDrawing, TreeLinesSolidOrDotted)
{
    const COLORREF red = RGB(255, 0, 0);
    Canvas solid(8, 8, white);
    // The numbers are left, top, width and height: a line one pixel wide down column 2.
    manager->PaintTreeLine(solid.GetDC(), 2, 0, 1, 8, red);
    EXPECT_EQ(Trace(solid.Snapshot(), 2, 0, 0, 1, 8, red), "########");
    // Eight pixels in the whole canvas, so the line is no wider than asked.
    EXPECT_EQ(solid.Snapshot().CountPixels(red, CRect(0, 0, 8, 8)), 8);

    manager->SetTreeLineStyle(CGRZReportPaintManager::treeLinesDotted);
    // The dotted style takes the header shadow colour and ignores the colour argument. That is why
    // red is still passed below and then expected nowhere.
    manager->SetHeaderShadowColor(gridBlue);
    Canvas dotted(8, 8, white);
    manager->PaintTreeLine(dotted.GetDC(), 2, 0, 1, 8, red);
    manager->PaintTreeLine(dotted.GetDC(), 0, 5, 8, 1, red);
    Picture picture = dotted.Snapshot();
    EXPECT_EQ(Trace(picture, 2, 0, 0, 1, 8, gridBlue), "#.#.#.#.");
    // Dots sit where x + y is even, counted from the canvas origin and not from the start of the
    // line. The vertical line starts at (2, 0), sum 2, with a dot; this one starts at (0, 5), sum
    // 5, with a gap. Lines that meet therefore stay in step.
    EXPECT_EQ(Trace(picture, 0, 5, 1, 0, 8, gridBlue), ".#.#.#.#");
    EXPECT_EQ(picture.CountPixels(red, CRect(0, 0, 8, 8)), 0);
}

TEST_F(ElementDrawing, IndentAndSortedColumnTint)
{
    manager->SetIndentColor(RGB(1, 2, 3));
    Canvas canvas(20, 10, white);
    manager->PaintIndent(canvas.GetDC(), CRect(0, 0, 5, 10));
    manager->PaintSortedColumnTint(canvas.GetDC(), CRect(10, 0, 15, 10));
    Picture picture = canvas.Snapshot();
    EXPECT_EQ(picture.CountPixels(RGB(1, 2, 3), CRect(0, 0, 20, 10)), 50);
    // The tint colour is not set in this test, so this is the manager's default. The area is 5 x
    // 10 pixels, as for the indent.
    EXPECT_EQ(picture.CountPixels(0xF5F5F5, CRect(0, 0, 20, 10)), 50);

    // With tinting off the same call must leave the canvas alone: all 20 x 10 pixels stay white.
    manager->SetTintSortedColumns(FALSE);
    canvas.Fill(white);
    manager->PaintSortedColumnTint(canvas.GetDC(), CRect(10, 0, 15, 10));
    EXPECT_EQ(canvas.Snapshot().CountPixels(white, CRect(0, 0, 20, 10)), 200);
}

TEST_F(ElementDrawing, FocusFrameIsDrawnOverTheBorderAndRestoresTheColours)
{
    COLORREF back = manager->GetControlBackColor();
    Canvas canvas(20, 12, back);
    CDC* dc = canvas.GetDC();
    // Two unusual colours, so that a DC left with the frame's own colours cannot match them by
    // chance.
    dc->SetTextColor(RGB(7, 7, 7));
    dc->SetBkColor(RGB(9, 9, 9));
    manager->PaintFocusFrame(dc, CRect(2, 2, 18, 10));
    EXPECT_EQ(dc->GetTextColor(), RGB(7, 7, 7));
    EXPECT_EQ(dc->GetBkColor(), RGB(9, 9, 9));

    Picture picture = canvas.Snapshot();
    EXPECT_GT(picture.CountPixels(back, CRect(0, 0, 20, 12)), 0);
    EXPECT_LT(picture.CountPixels(back, CRect(2, 2, 18, 3)), 16); // the top edge is dotted
    // The frame is one pixel thick: the 16 x 8 rectangle less a pixel on each side leaves 14 x 6.
    EXPECT_EQ(picture.CountPixels(back, CRect(3, 3, 17, 9)), 14 * 6); // the inside is untouched
    EXPECT_EQ(picture.CountPixels(back, CRect(0, 0, 20, 2)), 40);     // so is the outside

    // The frame is an inversion: drawing it again takes it away.
    manager->PaintFocusFrame(dc, CRect(2, 2, 18, 10));
    // 20 x 12 pixels, the whole canvas back in its first colour.
    EXPECT_EQ(canvas.Snapshot().CountPixels(back, CRect(0, 0, 20, 12)), 240);
}

TEST_F(ElementDrawing, ShadedHeaderBackgroundLines)
{
    // Face and shadow lie 100 apart in each channel, which makes the blended lines below easy to
    // work out.
    manager->SetHeaderFaceColor(RGB(200, 200, 200));
    manager->SetHeaderShadowColor(RGB(100, 100, 100));
    manager->SetControlBackColor(RGB(250, 250, 250));
    Canvas canvas(30, 24, white);
    manager->PaintHeaderBackground(canvas.GetDC(), CRect(0, 0, 30, 24));
    Picture picture = canvas.Snapshot();
    // From the top: one line in the control's background colour, one in the shadow colour, then
    // two that fade from shadow to face.
    EXPECT_EQ(picture.At(5, 0), RGB(250, 250, 250));
    EXPECT_EQ(picture.At(5, 1), RGB(100, 100, 100));
    EXPECT_EQ(picture.At(5, 2), RGB(140, 140, 140)); // 200 - 0.6 x 100
    EXPECT_EQ(picture.At(5, 3), RGB(175, 175, 175)); // 200 - 0.25 x 100
    EXPECT_EQ(picture.At(5, 12), RGB(200, 200, 200));
    EXPECT_EQ(picture.At(5, 23), RGB(100, 100, 100));
    // The plain face fills rows 4 to 22, 19 rows; row 23 is the closing shadow line.
    EXPECT_EQ(picture.CountPixels(RGB(200, 200, 200), CRect(0, 4, 30, 23)), 30 * 19);

    canvas.Fill(white);
    // The row background behind the headers is plain face without lines, so all 720 pixels match.
    manager->PaintHeaderRowBackground(canvas.GetDC(), CRect(0, 0, 30, 24));
    EXPECT_EQ(canvas.Snapshot().CountPixels(RGB(200, 200, 200), CRect(0, 0, 30, 24)), 30 * 24);
}

TEST_F(ElementDrawing, OfficeHeaderBackgroundIsAGradientUnderItsLines)
{
    // The two Office styles share their lines and gradient here and differ in the topmost line.
    struct Case
    {
        int style;
        COLORREF firstLine;
    } cases[] = {{CGRZReportPaintManager::columnOffice2003, RGB(250, 250, 250)},
                 {CGRZReportPaintManager::columnOffice2007, RGB(30, 30, 30)}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.style);
        manager->SetColumnStyle(c.style);
        // The metrics are reloaded for the new style before the test's own colours go in, so the
        // expectations rest on the values set below.
        manager->ReloadMetrics();
        manager->GetNormalColumnGradient().light.SetCustomValue(RGB(255, 255, 255));
        manager->GetNormalColumnGradient().dark.SetCustomValue(RGB(0, 0, 255));
        manager->SetColumnShadowColor(RGB(0, 0, 100));
        manager->SetControlBackColor(RGB(250, 250, 250));
        // Gives the first line its colour in the 2007 style, where the 2003 style uses the
        // control's background. Setting both to different values shows which one was taken.
        manager->SetGroupBoxBackColor(RGB(30, 30, 30));
        Canvas canvas(10, 40, white);
        manager->PaintHeaderBackground(canvas.GetDC(), CRect(0, 0, 10, 40));
        Picture picture = canvas.Snapshot();
        EXPECT_EQ(picture.At(3, 0), c.firstLine);
        EXPECT_EQ(picture.At(3, 1), RGB(0, 0, 100));
        // The blend starts from the gradient's dark colour, whose blue is 255, and goes towards
        // the shadow's 100. The result 216.25 loses its fraction, as does 239.5 in the next line,
        // which gives 239 and not 240.
        EXPECT_EQ(picture.At(3, 2), RGB(0, 0, 216)); // 255 - 0.25 x 155
        EXPECT_EQ(picture.At(3, 3), RGB(0, 0, 239)); // 255 - 0.1 x 155
        EXPECT_EQ(picture.At(3, 39), RGB(0, 0, 100));
        // Between the lines the face runs from light at the top to dark at the bottom.
        COLORREF upper = picture.At(3, 6);
        // Row 36 is close to the lower end of the face, which stops before the shadow line at row
        // 39.
        COLORREF lower = picture.At(3, 36);
        // Red falls from 255 in the light colour to 0 in the dark one, so it shows the direction.
        // Blue is 255 at both ends and must not change in between.
        EXPECT_GT(GetRValue(upper), GetRValue(lower));
        EXPECT_EQ(GetBValue(upper), 255);
    }
}

TEST_F(ElementDrawing, GroupBoxHintBoxFitsItsText)
{
    const COLORREF hintText = RGB(200, 0, 0);
    manager->SetHeaderFaceColor(RGB(210, 210, 210));
    manager->SetGroupBoxTextColor(hintText);
    Canvas canvas(400, 40, white);
    CDC* dc = canvas.GetDC();
    // The width must be measured in the caption font for the box edge computed below to agree with
    // the painted one. The old font goes back at once, so the paint call has to select its own.
    HFONT previous = dc->SelectObject(manager->GetCaptionFont());
    int textWidth = dc->GetTextExtent(manager->GetGroupByHintText()).cx;
    dc->SelectObject(previous);

    // Left and right are both 9: the rectangle gives the position and the height, and the width
    // comes from the text.
    manager->PaintGroupBoxHint(dc, CRect(9, 7, 9, 27));
    Picture picture = canvas.Snapshot();
    // The box is 8 pixels wider than its text.
    int right = 9 + textWidth + 8;
    EXPECT_EQ(picture.At(9, 7), RGB(210, 210, 210));
    // Right and bottom are exclusive: the last filled pixel is (right - 1, 26), and column right
    // is white again.
    EXPECT_EQ(picture.At(right - 1, 26), RGB(210, 210, 210));
    EXPECT_EQ(picture.At(right, 7), white);
    EXPECT_EQ(picture.At(8, 7), white);
    // A loose lower bound, because the number of pixels in the pure text colour depends on the
    // font and its smoothing.
    EXPECT_GT(picture.CountPixels(hintText, CRect(9, 7, right, 27)), 20);
    EXPECT_EQ(picture.CountPixels(hintText, CRect(right, 0, 400, 40)), 0);

    // Office 2007 draws the text straight on the group-by box.
    manager->SetColumnStyle(CGRZReportPaintManager::columnOffice2007);
    canvas.Fill(white);
    manager->PaintGroupBoxHint(dc, CRect(9, 7, 9, 27));
    picture = canvas.Snapshot();
    // No pixel of the face colour anywhere means that no box was filled, while the text still lies
    // within the same bounds.
    EXPECT_EQ(picture.CountPixels(RGB(210, 210, 210), CRect(0, 0, 400, 40)), 0);
    EXPECT_GT(picture.CountPixels(hintText, CRect(9, 7, right, 27)), 20);
}

TEST_F(ElementDrawing, GlyphImages)
{
    Canvas canvas(40, 20, white);
    CDC* dc = canvas.GetDC();
    // The 13 x 13 image stands one pixel from the left edge. Of the 7 spare rows 4 fall above it
    // and 3 below, which puts it at (1, 4).
    CRect box(0, 0, 20, 20);
    EXPECT_EQ(manager->PaintGlyph(dc, box, CGRZReportPaintManager::glyphCollapsed), CSize(13, 13));
    Picture picture = canvas.Snapshot();
    // Image at (1, 4): a grey 9 x 9 box with a black plus; magenta stays transparent.
    EXPECT_EQ(picture.At(1 + 6, 4 + 6), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(1 + 6, 4 + 4), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(1 + 2, 4 + 2), RGB(128, 128, 128));
    // Inside the frame but on neither bar of the plus, so the pixel must not be black.
    EXPECT_EQ(picture.At(1 + 4, 4 + 4), white);
    EXPECT_EQ(picture.At(1, 4), white);
    // Magenta marks the transparent pixels of the image, so none of it may reach the canvas.
    EXPECT_EQ(picture.CountPixels(RGB(255, 0, 255), CRect(0, 0, 40, 20)), 0);

    canvas.Fill(white);
    manager->PaintGlyph(dc, box, CGRZReportPaintManager::glyphExpanded);
    picture = canvas.Snapshot();
    EXPECT_EQ(picture.At(1 + 6, 4 + 6), RGB(0, 0, 0));
    EXPECT_EQ(picture.At(1 + 6, 4 + 4), white); // a minus, no vertical bar

    canvas.Fill(white);
    manager->PaintGlyph(dc, box, CGRZReportPaintManager::glyphChecked);
    // The second rectangle starts at x = 20, so its image starts at x = 21 and both can be read
    // from one picture.
    manager->PaintGlyph(dc, CRect(20, 0, 40, 20), CGRZReportPaintManager::glyphCheckedDisabled);
    picture = canvas.Snapshot();
    EXPECT_EQ(picture.At(1 + 2, 4 + 5), RGB(0, 0, 0));            // check mark
    EXPECT_EQ(picture.At(21 + 2, 4 + 5), RGB(128, 128, 128));     // grey mark
    EXPECT_EQ(picture.At(21 + 8, 4 + 8), RGB(224, 224, 224));     // light face

    canvas.Fill(white);
    manager->PaintGlyph(dc, box, CGRZReportPaintManager::glyphUnchecked);
    picture = canvas.Snapshot();
    // Without a mark there is no black at all. The frame of a check box reaches the image's corner
    // (1, 4), unlike that of the plus, which starts two pixels further in.
    EXPECT_EQ(picture.CountPixels(RGB(0, 0, 0), box), 0);
    EXPECT_EQ(picture.At(1, 4), RGB(128, 128, 128));
}

// PaintGlyph returns the image's size whether or not it draws, so layout code can measure with a
// null DC. A glyph without an image gives an empty size.
TEST_F(ElementDrawing, GlyphMeasuringAndMissingImages)
{
    Canvas canvas(20, 20, white);
    // Measuring only, and a rectangle no higher than the glyph: the size, nothing drawn.
    EXPECT_EQ(manager->PaintGlyph(nullptr, CRect(0, 0, 20, 20), CGRZReportPaintManager::glyphExpanded), CSize(13, 13));
    // 12 rows are too few for the 13 pixel glyph, so drawing is skipped although the DC is valid.
    EXPECT_EQ(manager->PaintGlyph(canvas.GetDC(), CRect(0, 0, 20, 12), CGRZReportPaintManager::glyphExpanded),
              CSize(13, 13));
    EXPECT_EQ(canvas.Snapshot().CountPixels(white, CRect(0, 0, 20, 20)), 400);
    // The sort glyphs are not in the list.
    EXPECT_EQ(manager->PaintGlyph(canvas.GetDC(), CRect(0, 0, 20, 20), CGRZReportPaintManager::glyphSortAscending),
              CSize(0, 0));
    EXPECT_EQ(canvas.Snapshot().CountPixels(white, CRect(0, 0, 20, 20)), 400);
}

TEST_F(ElementDrawing, SortArrowFilledInExplorerStyle)
{
    const COLORREF separator = RGB(0, 0, 160);
    manager->SetColumnStyle(CGRZReportPaintManager::columnExplorer);
    manager->SetColumnSeparatorColor(separator);
    Canvas canvas(40, 20, white);
    // The return value is the width used by the arrow: 16 here, although the rectangle is 30 wide.
    EXPECT_EQ(manager->PaintSortArrow(canvas.GetDC(), CRect(10, 0, 40, 20), TRUE), 16);
    Picture picture = canvas.Snapshot();
    // Centred on (20, 10), pointing up.
    EXPECT_EQ(Trace(picture, 20, 6, 0, 1, 8, separator), "..#####.");
    EXPECT_EQ(picture.At(20, 7), white);
    // Row 12 is the base, columns 16 to 24. With rows 8 to 12 from the trace above, the arrow is 9
    // wide and 5 high.
    EXPECT_EQ(Trace(picture, 14, 12, 1, 0, 13, separator), "..#########..");

    canvas.Fill(white);
    manager->PaintSortArrow(canvas.GetDC(), CRect(10, 0, 40, 20), FALSE);
    picture = canvas.Snapshot();
    EXPECT_EQ(Trace(picture, 20, 6, 0, 1, 8, separator), "..#####.");
    EXPECT_EQ(Trace(picture, 14, 8, 1, 0, 13, separator), "..#########..");
    // Turned over within the same rows: the base is now row 8, and row 12 holds the tip alone at x
    // = 20.
    EXPECT_EQ(Trace(picture, 14, 12, 1, 0, 13, separator), "......#......");
}

// The column style stays at the manager's default here, which draws an outline in the header's
// light and shadow colours in place of a filled arrow.
TEST_F(ElementDrawing, SortArrowOutlinedInClassicStyles)
{
    const COLORREF light = RGB(250, 250, 250);
    const COLORREF shadow = RGB(90, 90, 90);
    manager->SetHeaderLightColor(light);
    manager->SetHeaderShadowColor(shadow);
    Canvas canvas(40, 20, white);
    manager->PaintSortArrow(canvas.GetDC(), CRect(10, 0, 40, 20), TRUE);
    Picture picture = canvas.Snapshot();
    EXPECT_EQ(picture.At(20, 10), white); // hollow
    EXPECT_EQ(picture.At(18, 12), light);  // the base is lit
    EXPECT_EQ(picture.At(18, 10), shadow); // the left edge is shaded
    // The area stops above row 12, so the lit base cannot satisfy this check by itself.
    EXPECT_GT(picture.CountPixels(light, CRect(20, 8, 25, 12)), 0); // so is the right edge
}

TEST_F(ElementDrawing, SortArrowNeedsSixteenPixels)
{
    manager->SetColumnStyle(CGRZReportPaintManager::columnExplorer);
    Canvas canvas(40, 20, white);
    // The rectangle from 10 to 25 is 15 wide, one too few. The call returns that width and draws
    // nothing.
    EXPECT_EQ(manager->PaintSortArrow(canvas.GetDC(), CRect(10, 0, 25, 20), TRUE), 15);
    EXPECT_EQ(canvas.Snapshot().CountPixels(white, CRect(0, 0, 40, 20)), 800);
}

TEST_F(ElementDrawing, ClassicDropDownButton)
{
    // Asks for the classic look even where visual styles are active, so the system colours below
    // hold on either kind of machine.
    manager->SetThemedEditorButtons(FALSE);
    GRZ_EDITORBUTTON_STATE button;
    button.buttonId = CGRZReportPaintManager::buttonDropDown;
    button.rect = CRect(0, 0, 17, 19);
    Canvas canvas(17, 19, white);
    manager->PaintEditorButton(canvas.GetDC(), button);
    Picture picture = canvas.Snapshot();
    // The raised edge has two rings. The outer one is face at the top left and dark shadow at the
    // bottom right; the inner one is window colour and shadow. The face begins inside them.
    EXPECT_EQ(picture.At(0, 0), System(COLOR_3DFACE));
    EXPECT_EQ(picture.At(16, 18), System(COLOR_3DDKSHADOW));
    EXPECT_EQ(picture.At(1, 1), System(COLOR_WINDOW));
    EXPECT_EQ(picture.At(15, 17), System(COLOR_3DSHADOW));
    EXPECT_EQ(picture.At(3, 3), System(COLOR_3DFACE));
    // The arrow: (5, 8) to (11, 8) down to (8, 11), around the centre (8, 9).
    EXPECT_EQ(Trace(picture, 4, 8, 1, 0, 9, System(COLOR_BTNTEXT)), ".#######.");
    // Column 8 is set in rows 8 to 11: four rows, narrowing from seven pixels to one.
    EXPECT_EQ(Trace(picture, 8, 7, 0, 1, 6, System(COLOR_BTNTEXT)), ".####.");

    // Pressed only while hot.
    button.pressed = TRUE;
    // Pressed is set but hot is not, as when the mouse is held down and moved off the button, so
    // the raised edge must remain.
    manager->PaintEditorButton(canvas.GetDC(), button);
    EXPECT_EQ(canvas.Snapshot().At(1, 1), System(COLOR_WINDOW));
    button.hot = TRUE;
    manager->PaintEditorButton(canvas.GetDC(), button);
    picture = canvas.Snapshot();
    // Pressed swaps the edges: the outer ring is now dark at the top left and light at the bottom
    // right.
    EXPECT_EQ(picture.At(0, 0), System(COLOR_3DDKSHADOW));
    EXPECT_EQ(picture.At(16, 18), System(COLOR_WINDOW));
    EXPECT_EQ(picture.At(1, 1), System(COLOR_3DFACE));
}

TEST_F(ElementDrawing, ClassicExpandButtonShowsThreeDots)
{
    manager->SetThemedEditorButtons(FALSE);
    GRZ_EDITORBUTTON_STATE button;
    button.buttonId = CGRZReportPaintManager::buttonExpand;
    button.rect = CRect(0, 0, 17, 19);
    Canvas canvas(17, 19, white);
    manager->PaintEditorButton(canvas.GetDC(), button);
    Picture picture = canvas.Snapshot();
    COLORREF text = System(COLOR_BTNTEXT);
    // Three dots, each 2 x 2 pixels, in columns 3-4, 7-8 and 11-12 and rows 14-15.
    EXPECT_EQ(Trace(picture, 2, 14, 1, 0, 12, text), ".##..##..##.");
    EXPECT_EQ(Trace(picture, 2, 15, 1, 0, 12, text), ".##..##..##.");
    EXPECT_EQ(Trace(picture, 3, 12, 0, 1, 6, text), "..##..");
}

TEST_F(ElementDrawing, ClassicSpinButtonHalves)
{
    manager->SetThemedEditorButtons(FALSE);
    GRZ_EDITORBUTTON_STATE button;
    button.buttonId = CGRZReportPaintManager::buttonSpin;
    button.rect = CRect(0, 0, 17, 20);
    button.hot = TRUE;
    // The lower half is picked out by spinPart with hot set; pressed is not set in this test.
    button.spinPart = 2;
    Canvas canvas(17, 20, white);
    manager->PaintEditorButton(canvas.GetDC(), button);
    Picture picture = canvas.Snapshot();
    COLORREF text = System(COLOR_BTNTEXT);
    // Upper half (0..9) raised, lower half (10..19) pressed.
    EXPECT_EQ(picture.At(1, 1), System(COLOR_WINDOW));
    // The halves meet between rows 9 and 10, so the upper one ends in its own dark edge and does
    // not share a border with the lower one.
    EXPECT_EQ(picture.At(16, 9), System(COLOR_3DDKSHADOW));
    EXPECT_EQ(picture.At(0, 10), System(COLOR_3DDKSHADOW));
    EXPECT_EQ(picture.At(16, 19), System(COLOR_WINDOW));
    // Up arrow with its tip at (8, 4), down arrow with its tip at (8, 16).
    EXPECT_EQ(Trace(picture, 8, 3, 0, 1, 5, text), ".###.");
    // The lower arrow fills rows 14 to 16 and the upper one rows 4 to 6, so each starts four rows
    // below the top of its half.
    EXPECT_EQ(Trace(picture, 8, 13, 0, 1, 5, text), ".###.");
    EXPECT_EQ(Trace(picture, 5, 6, 1, 0, 7, text), ".#####.");
    EXPECT_EQ(Trace(picture, 5, 14, 1, 0, 7, text), ".#####.");
}

// With visual styles on, themed buttons are the theme's parts; without them the themed
// switch changes nothing.
TEST_F(ElementDrawing, ThemedButtonsUseTheThemeWhenAvailable)
{
    // Read once for the whole test; it decides whether the two drawings have to differ or to
    // match.
    BOOL themed = ::IsThemeActive();
    for (int id : {CGRZReportPaintManager::buttonDropDown, CGRZReportPaintManager::buttonExpand,
                   CGRZReportPaintManager::buttonSpin})
    {
        SCOPED_TRACE(id);
        GRZ_EDITORBUTTON_STATE button;
        button.buttonId = id;
        button.rect = CRect(0, 0, 17, 20);
        Canvas withTheme(17, 20, white);
        Canvas classic(17, 20, white);
        manager->SetThemedEditorButtons(TRUE);
        manager->PaintEditorButton(withTheme.GetDC(), button);
        manager->SetThemedEditorButtons(FALSE);
        manager->PaintEditorButton(classic.GetDC(), button);
        Picture a = withTheme.Snapshot();
        Picture b = classic.Snapshot();
        // Counts the positions where the two pictures disagree; each comparison adds 0 or 1.
        int differences = 0;
        for (int y = 0; y < 20; ++y)
            for (int x = 0; x < 17; ++x)
                differences += a.At(x, y) != b.At(x, y);
        if (themed)
            EXPECT_GT(differences, 0);
        else
            EXPECT_EQ(differences, 0);
        // Two blank canvases would also show no differences, so this makes sure that something was
        // drawn.
        EXPECT_LT(a.CountPixels(white, CRect(0, 0, 17, 20)), 17 * 20);
    }
}

TEST_F(ElementDrawing, ThemedExpandButtonDotsUseTheSelectedPen)
{
    if (!::IsThemeActive())
        GTEST_SKIP() << "visual styles are off here";
    GRZ_EDITORBUTTON_STATE button;
    button.buttonId = CGRZReportPaintManager::buttonExpand;
    button.rect = CRect(0, 0, 17, 19);
    Canvas canvas(17, 19, white);
    // Declared after the canvas, so it is destroyed first.
    CPen red;
    red.CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    canvas.GetDC()->SelectObject(&red);
    manager->PaintEditorButton(canvas.GetDC(), button);
    Picture picture = canvas.Snapshot();
    // The dots have the classic button's positions but take the colour of the pen found in the DC,
    // not the button text colour.
    EXPECT_EQ(Trace(picture, 2, 14, 1, 0, 12, RGB(255, 0, 0)), ".##..##..##.");
    EXPECT_EQ(Trace(picture, 2, 15, 1, 0, 12, RGB(255, 0, 0)), ".##..##..##.");
    // GDI cannot properly delete a pen that is still selected into a DC, so a stock pen replaces
    // it before red goes out of scope.
    canvas.GetDC()->SelectStockObject(BLACK_PEN);
}

TEST_F(ElementDrawing, ExplorerCheckBoxesAreThemed)
{
    if (!::IsThemeActive())
        GTEST_SKIP() << "visual styles are off here";
    CGRZVisualStyles theme;
    ASSERT_TRUE(theme.Open(nullptr, "BUTTON"));
    Canvas canvas(40, 30, white);
    // The size of the themed box depends on the theme and the display, so it is measured and not
    // written down.
    SIZE part = theme.GetPartSize(canvas.GetDC()->GetSafeHdc(), BP_CHECKBOX, CBS_CHECKEDNORMAL);
    ASSERT_GT(part.cy, 0);

    manager->SetColumnStyle(CGRZReportPaintManager::columnExplorer);
    EXPECT_EQ(manager->PaintGlyph(canvas.GetDC(), CRect(0, 0, 40, 30), CGRZReportPaintManager::glyphChecked),
              CSize(part));
    Picture picture = canvas.Snapshot();
    // The part is centred vertically. If it were 13 high, top would be 8 and the 8 rows above it,
    // 320 pixels, would have to stay white.
    int top = (30 - part.cy) / 2;
    EXPECT_EQ(picture.CountPixels(white, CRect(0, 0, 40, top)), 40 * top);
    EXPECT_LT(picture.CountPixels(white, CRect(0, top, part.cx, top + part.cy)), part.cx * part.cy);

    // Other styles draw the glyph images.
    manager->SetColumnStyle(CGRZReportPaintManager::columnFlat);
    // Back to the fixed image size although visual styles are still active, so the column style
    // makes the choice.
    EXPECT_EQ(manager->PaintGlyph(nullptr, CRect(0, 0, 40, 30), CGRZReportPaintManager::glyphChecked), CSize(13, 13));
}

// The last two numbers of PaintLine are offsets from the start, and the end point itself is not
// drawn: from x = 1 with offset 5, columns 1 to 5 are set and column 6 is not. The other two
// methods take a length and cover the same pixels.
TEST_F(ElementDrawing, LinesExcludeTheirEnd)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, gridBlue);
    Canvas canvas(10, 10, white);
    manager->PaintLine(canvas.GetDC(), 1, 2, 5, 0, &pen);
    manager->PaintHorizontalLine(canvas.GetDC(), 1, 4, 5, gridBlue);
    manager->PaintVerticalLine(canvas.GetDC(), 8, 1, 3, gridBlue);
    Picture picture = canvas.Snapshot();
    EXPECT_EQ(Trace(picture, 0, 2, 1, 0, 7, gridBlue), ".#####.");
    EXPECT_EQ(Trace(picture, 0, 4, 1, 0, 7, gridBlue), ".#####.");
    EXPECT_EQ(Trace(picture, 8, 0, 0, 1, 5, gridBlue), ".###.");
}

} // namespace
