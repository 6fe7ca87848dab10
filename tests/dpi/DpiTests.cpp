// The control on a screen of any DPI: the suite runs at 96, 144 and 192 DPI (the Wine
// prefix's LogPixels) and checks the control against the DPI its window finds, and
// against the same control sent WM_DPICHANGED for another DPI.
#include "tests/paint/PngFile.h"
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include "framework/core/Archive.h"
#include "framework/core/File.h"
#include "framework/windows/Dpi.h"
#include "report/model/ReportRecordItem.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

// The grey frame of the check box and expand glyphs.
const COLORREF glyphFrame = RGB(128, 128, 128);

// The DPI the run was started for; 96 without one.
int RequestedDpi()
{
    // An empty variable counts as unset, so both give the design DPI; text that is not a number
    // comes out of atoi as 0 and then fails the comparison with the window's DPI.
    const char* value = std::getenv("TABULON_WINE_DPI");
    return value && *value ? std::atoi(value) : CDpi::designDpi;
}

// The smallest rectangle holding every pixel of the colour inside `area`; empty without one.
CRect Bounds(const Picture& picture, COLORREF color, const RECT& area)
{
    // Right and bottom are exclusive, so the first match becomes a rectangle of 1 by 1 and later
    // ones widen it: pixels at (3,4) and (7,2) give (3,4,4,5) and then (3,2,8,5), which is 5 wide
    // and 3 high. Clamping the loops to the picture keeps At from being asked for pixels outside
    // it when a caller widens `area` past an edge.
    CRect bounds;
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, picture.Height()); ++y)
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, picture.Width()); ++x)
            if (picture.At(x, y) == color)
                bounds = bounds.IsRectEmpty() ? CRect(x, y, x + 1, y + 1)
                                              : CRect(std::min<int>(bounds.left, x), std::min<int>(bounds.top, y),
                                                      std::max<int>(bounds.right, x + 1),
                                                      std::max<int>(bounds.bottom, y + 1));
    return bounds;
}

// The sign is kept: in a LOGFONT a negative height measures the characters and a positive one the
// whole cell, so two equal results agree on the kind of height as well.
LONG FontHeight(CFont* font)
{
    LOGFONTA logFont = {};
    font->GetLogFont(&logFont);
    return logFont.lfHeight;
}

// What the control measures and lays out at one DPI.
struct Measures
{
    int rowHeight;
    int headerHeight;
    // Taken from the first row's rectangle, while rowHeight comes from the paint manager. The two
    // agree only once the rows have been laid out with the current metrics.
    int laidOutRowHeight;
    // Pixels on the screen, read from the column's rectangle; GetWidth gives the stored width in
    // 96-DPI units instead.
    int columnWidth;
    LONG fontHeight;
};

// Builds one expanded parent with a child. The tree column carries the expand button and the other
// column the check box, so a search limited to one column's left and right edges finds one glyph's
// frame and not the other's.
class DpiTest : public ReportTest
{
protected:
    DpiTest() : dpi(CDpi::ForWindow(control))
    {
        FixColumnWidths();
        // Keeps grid lines out of the areas that Bounds searches for the glyph frames.
        paintManager->ChangeGridStyle(FALSE, CGRZReportPaintManager::gridNone);
        name = AddColumn("Name", 120, FALSE);
        done = AddColumn("Done", 60, FALSE);
        name->SetTreeColumn(TRUE);
        parent = AddRecord({"Parent", ""});
        parent->GetItem(1)->SetHasCheckbox(TRUE);
        // The parent needs a child to have something to expand; the click test relies on this row
        // vanishing when the parent is collapsed.
        AddChild(parent, {"Child", ""});
        parent->SetExpanded(TRUE);
        // The rows have to be rebuilt from the records first, as the layout then gives rectangles
        // to the rows that exist.
        control.RebuildRows();
        control.UpdateLayout();
    }

    // The DPI the control is compared with after WM_DPICHANGED: another one than its own.
    CDpi OtherDpi() const { return CDpi(dpi.IsDesign() ? 192 : CDpi::designDpi); }

    // The message carries the DPI twice, in the low and high words of wParam, and a suggested
    // window rectangle in lParam. Passing the window's present rectangle keeps its size and place,
    // so whatever changes afterwards comes from the DPI alone. The rectangle may live on the stack
    // because SendMessage returns only after the message is handled.
    void SendDpiChanged(const CDpi& to)
    {
        CRect window;
        control.GetWindowRect(&window);
        control.SendMessage(WM_DPICHANGED, MAKEWPARAM(to.Get(), to.Get()), reinterpret_cast<LPARAM>(&window));
    }

    // Paints before reading anything, since callers come here straight from SendDpiChanged without
    // updating the layout themselves.
    Measures Measure()
    {
        Paint();
        return {paintManager->GetRowHeight(), control.GetAreaRect(GRZ_AREA_HEADERROW).Height(),
                CRect(Row(0)->GetRect()).Height(), CRect(name->GetRect()).Width(),
                FontHeight(paintManager->GetTextFont())};
    }

    // A picture of the control, also written out for a person to look at.
    Picture PaintAndSave(const char* what)
    {
        Picture picture = Paint();
        // The name holds the DPI the control has now, not the one the run began with: after a
        // change from 96 it ends in "-192.png". Widening it char by char below works for plain
        // ASCII names only.
        std::string file = std::string(what) + "-" + std::to_string(control.GetDpi().Get()) + ".png";
        SavePng(picture, std::wstring(file.begin(), file.end()).c_str());
        return picture;
    }

    // Read once at construction and left alone by SendDpiChanged, so it remains the baseline to
    // scale from and to return to.
    CDpi dpi;
    CGRZReportColumn* name = nullptr;
    CGRZReportColumn* done = nullptr;
    CGRZReportRecord* parent = nullptr;
};

} // namespace

TEST_F(DpiTest, TheControlDrawsForItsWindowsDpiWithTheSystemsFont)
{
    EXPECT_EQ(dpi.Get(), RequestedDpi());
    EXPECT_EQ(control.GetDpi(), dpi);
    // The system already reports its icon title font for the screen's DPI. The heights are
    // therefore compared unscaled, and a control that scaled this font once more would fail at 144
    // and 192.
    LOGFONTA system = {};
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(system), &system, 0));
    EXPECT_EQ(FontHeight(paintManager->GetTextFont()), system.lfHeight);
    EXPECT_EQ(FontHeight(paintManager->GetCaptionFont()), system.lfHeight);
}

// Measures at the run's own DPI, at another one and at the first again. From 96 to 192 a row of 18
// pixels is expected to become 36, give or take two; from 144 the change goes down to 96.
TEST_F(DpiTest, HeightsWidthsAndFontsScaleWithTheDpiAndDpiChangedLaysTheControlOutAgain)
{
    const Measures own = Measure();
    const CDpi other = OtherDpi();
    SendDpiChanged(other);
    EXPECT_EQ(control.GetDpi(), other);
    const Measures changed = Measure();

    // Text heights round to whole pixels: the heights built on them stay within two.
    auto expected = [&](int atOwn) { return ::MulDiv(atOwn, other.Get(), dpi.Get()); };
    EXPECT_NEAR(changed.rowHeight, expected(own.rowHeight), 2);
    EXPECT_NEAR(changed.headerHeight, expected(own.headerHeight), 2);
    EXPECT_EQ(changed.laidOutRowHeight, changed.rowHeight) << "rows laid out again";
    // No tolerance here: the pixel width follows directly from the stored width, 120 becoming 240
    // at 192 DPI, without passing through a measured text height.
    EXPECT_EQ(changed.columnWidth, other.Scale(name->GetWidth())) << "columns laid out again";
    EXPECT_EQ(changed.fontHeight, expected(own.fontHeight));
    EXPECT_EQ(name->GetWidth(), 120) << "the stored width keeps its unit";

    // Coming back must restore the first measures exactly. Sizes derived from the previous pixel
    // sizes, and not from unscaled ones, could drift a little with each change.
    SendDpiChanged(dpi);
    const Measures back = Measure();
    EXPECT_EQ(back.rowHeight, own.rowHeight);
    EXPECT_EQ(back.headerHeight, own.headerHeight);
    EXPECT_EQ(back.columnWidth, own.columnWidth);
    EXPECT_EQ(back.fontHeight, own.fontHeight);
}

TEST_F(DpiTest, GlyphsAreDrawnAtTheirScaledSizeWhereTheirHitRectanglesAre)
{
    Picture picture = PaintAndSave("dpi-glyphs");
    CRect box = parent->GetItem(1)->GetCheckboxRect();
    // The search area is larger than the hit rectangle on purpose, spanning the whole column and
    // two more pixels above and below. A frame drawn partly outside the hit rectangle is then
    // found whole and fails the containment check, where a tight area would just crop it.
    CRect checkFrame = Bounds(picture, glyphFrame, CRect(CRect(done->GetRect()).left, box.top - 2,
                                                         CRect(done->GetRect()).right, box.bottom + 2));
    EXPECT_EQ(checkFrame.Width(), dpi.Scale(11));
    EXPECT_EQ(checkFrame.Height(), dpi.Scale(11));
    CRect inside;
    // IntersectRect returns FALSE for an empty overlap, and an overlap equal to the frame means no
    // part of the frame sticks out of the hit rectangle.
    EXPECT_TRUE(inside.IntersectRect(checkFrame, box) && inside == checkFrame) << "drawn inside its hit rectangle";

    CRect button = Row(0)->GetExpandButtonRect();
    CRect expandFrame = Bounds(picture, glyphFrame, CRect(CRect(name->GetRect()).left, CRect(Row(0)->GetRect()).top,
                                                          CRect(name->GetRect()).right,
                                                          CRect(Row(0)->GetRect()).bottom));
    EXPECT_EQ(expandFrame.Width(), dpi.Scale(9));
    EXPECT_EQ(expandFrame.Height(), dpi.Scale(9));
    EXPECT_TRUE(inside.IntersectRect(expandFrame, button) && inside == expandFrame);

    // And at the other DPI the same glyphs, scaled.
    const CDpi other = OtherDpi();
    SendDpiChanged(other);
    Picture changed = PaintAndSave("dpi-glyphs-changed");
    // The hit rectangle has to be asked for again, as the one read before the change belongs to
    // the old layout.
    CRect changedBox = parent->GetItem(1)->GetCheckboxRect();
    CRect changedFrame = Bounds(changed, glyphFrame, CRect(CRect(done->GetRect()).left, changedBox.top - 2,
                                                          CRect(done->GetRect()).right, changedBox.bottom + 2));
    EXPECT_EQ(changedFrame.Width(), other.Scale(11));
}

TEST_F(DpiTest, AClickOnTheFarCornerOfAScaledCheckBoxOrExpandButtonHitsIt)
{
    // The first pass sends the control its own DPI and the second the other one, so both go
    // through the same message handling.
    for (const CDpi& at : {dpi, OtherDpi()})
    {
        SendDpiChanged(at);
        Picture picture = Paint();
        // The last pixel inside each frame: beyond a glyph of the 96-DPI size at higher DPIs.
        CRect box = parent->GetItem(1)->GetCheckboxRect();
        // With an exclusive right edge, right - 1 is the frame itself and right - 2 the last pixel
        // within it. At 192 DPI the frame is 22 wide, so the click lands 20 pixels from its left,
        // outside an unscaled box of 11.
        CRect checkFrame = Bounds(picture, glyphFrame, CRect(CRect(done->GetRect()).left, box.top - 2,
                                                             CRect(done->GetRect()).right, box.bottom + 2));
        // Without a frame the rectangle is empty and the click would go to (-2, -2), so the test
        // stops here.
        ASSERT_FALSE(checkFrame.IsRectEmpty()) << at.Get();
        // Compared with the state before the click and not with TRUE, because the box stays
        // checked from the first pass into the second.
        BOOL checked = parent->GetItem(1)->IsChecked();
        SendClick(control, checkFrame.right - 2, checkFrame.bottom - 2);
        EXPECT_NE(parent->GetItem(1)->IsChecked(), checked) << at.Get();

        CRect row = Row(0)->GetRect();
        CRect expandFrame = Bounds(picture, glyphFrame, CRect(CRect(name->GetRect()).left, row.top,
                                                              CRect(name->GetRect()).right, row.bottom));
        ASSERT_FALSE(expandFrame.IsRectEmpty()) << at.Get();
        SendMouse(control, WM_LBUTTONDOWN, expandFrame.right - 2, expandFrame.bottom - 2, MK_LBUTTON);
        SendMouse(control, WM_LBUTTONUP, expandFrame.right - 2, expandFrame.bottom - 2);
        EXPECT_FALSE(Row(0)->IsExpanded()) << at.Get();
        EXPECT_EQ(VisibleRows(), std::vector<std::string>{"Parent"}) << at.Get();
        // Expands the parent again so that the next pass starts with both rows showing.
        Row(0)->SetExpanded(TRUE);
    }
}

TEST_F(DpiTest, ALayoutSavedAt96OpensWithTheSameProportionsAtAnyDpi)
{
    // Stored from a control on a 96-DPI screen: its widths are what it shows in pixels there.
    ReportWindow saved;
    saved.FixColumnWidths();
    // Forces 96 whatever DPI the run has, which makes the pixel widths and the stored widths the
    // same numbers. No suggested rectangle goes with it.
    saved.control.SendMessage(WM_DPICHANGED, MAKEWPARAM(96, 96), 0);
    const int storedWidths[] = {100, 150, 50};
    for (int width : storedWidths)
        saved.AddColumn(("C" + std::to_string(width)).c_str(), width, FALSE)->SetResizable(TRUE);
    saved.control.UpdateLayout();
    // Everything below rests on these widths, so the test ends here if the layout changed them
    // before saving.
    ASSERT_EQ(saved.Widths(), std::vector<int>(std::begin(storedWidths), std::end(storedWidths)));
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        saved.control.ArchiveState(archive);
        archive.Close();
    }
    // Detached only after the archive is closed and destroyed, so that all it buffered has reached
    // the file.
    std::vector<BYTE> stream = file.Detach();

    ReportWindow opened;
    opened.FixColumnWidths();
    // The same captions in the same order, but each 10 wide: 100, 150 and 50 can then come only
    // from the loaded stream.
    for (int width : storedWidths)
        opened.AddColumn(("C" + std::to_string(width)).c_str(), 10, FALSE)->SetResizable(TRUE);
    // At 96 the suite opens it on a 192-DPI control, else on the screen's own DPI.
    CDpi at = dpi.IsDesign() ? CDpi(192) : dpi;
    opened.control.SendMessage(WM_DPICHANGED, MAKEWPARAM(at.Get(), at.Get()), 0);
    CMemFile reader(stream.data(), static_cast<UINT>(stream.size()));
    {
        CArchive archive(&reader, CArchive::load);
        opened.control.ArchiveState(archive);
    }
    opened.control.UpdateLayout();
    EXPECT_EQ(opened.Widths(), std::vector<int>(std::begin(storedWidths), std::end(storedWidths)));
    std::vector<int> shown;
    for (int n = 0; n < opened.columns->GetVisibleCount(); ++n)
        shown.push_back(CRect(opened.columns->GetVisibleAt(n)->GetRect()).Width());
    // At 192 DPI these are 200, 300 and 100, and at 144 they are 150, 225 and 75. All are whole
    // numbers, which is why the proportions below can be checked without a tolerance.
    EXPECT_EQ(shown, (std::vector<int>{at.Scale(100), at.Scale(150), at.Scale(50)}));
    // The same proportions: 2 : 3 : 1.
    EXPECT_EQ(shown[0] * 3, shown[1] * 2);
    EXPECT_EQ(shown[1], shown[2] * 3);
}

// Drags the right edge of the first column by 40 design units, which is 80 pixels at 192 DPI. The
// stored width must grow from 120 to 160 and not to 200, while the column on screen becomes 320
// pixels wide.
TEST_F(DpiTest, DraggingADividerChangesTheWidthByTheDraggedDistanceInDesignUnits)
{
    control.GetReportHeader()->SetAllowColumnResize(TRUE);
    name->SetResizable(TRUE);
    Paint();
    CRect header = control.GetAreaRect(GRZ_AREA_HEADERROW);
    int y = (header.top + header.bottom) / 2;
    int divider = CRect(name->GetRect()).right;
    int distance = dpi.Scale(40);
    // The pointer first moves over the divider with no button held, then presses, drags and
    // releases at the same height, the middle of the header.
    SendMouse(control, WM_MOUSEMOVE, divider, y);
    SendMouse(control, WM_LBUTTONDOWN, divider, y, MK_LBUTTON);
    SendMouse(control, WM_MOUSEMOVE, divider + distance, y, MK_LBUTTON);
    SendMouse(control, WM_LBUTTONUP, divider + distance, y);
    EXPECT_EQ(name->GetWidth(), 160);
    EXPECT_EQ(CRect(name->GetRect()).Width(), dpi.Scale(160));
}
