// The paint manager's colour table, ReloadMetrics, fonts, heights and texts.
#include "common/ColorManager.h"
#include "framework/core/RefPtr.h"
#include "framework/windows/DC.h"
#include "report/control/ReportPaintManager.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// The height of a space in the font on the screen, measured here on its own.
int SpaceHeight(const LOGFONTA& logFont)
{
    // Measures through a DC for the whole screen and a font built only for this call, so the
    // expected heights in the tests do not rest on the paint manager's own measuring.
    CFont font;
    font.CreateFontIndirect(&logFont);
    CClientDC dc(nullptr);
    HFONT previous = dc.SelectObject(&font);
    int height = dc.GetTextExtent(" ", 1).cy;
    // The previous font goes back before the function ends, so font is no longer selected in the
    // DC when both go out of scope.
    dc.SelectObject(previous);
    return height;
}

// A font whose space is `height` pixels high. Renderers round font heights differently
// and not every height exists in every face, so a few faces and requested heights
// (cell heights, then character heights) are tried.
LOGFONTA FontWithSpaceHeight(int height)
{
    // Fields left at zero keep the font mapper's defaults. Only the weight, face and height are
    // chosen here.
    LOGFONTA font = {};
    font.lfWeight = FW_NORMAL;
    for (const char* face : {"Tahoma", "DejaVu Sans", "Nimbus Sans"})
    {
        std::strcpy(font.lfFaceName, face);
        for (int delta = 0; delta <= 4; ++delta)
        {
            // For a height of 13 and a delta of 1 this tries 12, 14, -12 and -14. A positive
            // lfHeight asks for a cell height, a negative one for a character height. Small deltas
            // come first, so the request stays as near the wanted height as possible.
            for (int requested : {height - delta, height + delta, -(height - delta), -(height + delta)})
            {
                font.lfHeight = requested;
                // An lfHeight of 0 asks for a default height instead of a given one, so it is
                // skipped. It comes up when delta equals height.
                if (requested != 0 && SpaceHeight(font) == height)
                    return font;
            }
        }
    }
    // ADD_FAILURE marks the test as failed but does not leave it, so the caller goes on with the
    // last font tried.
    ADD_FAILURE() << "no font with a space " << height << " pixels high";
    return font;
}

// Each test runs on a fixture object of its own and so on a new paint manager. Custom colours,
// styles and fonts set in one test do not reach the next. The colour manager is shared by all
// tests, which is why TearDown has to reset it.
class PaintManagerMetrics : public ::testing::Test
{
protected:
    void TearDown() override { CGRZColorManager::Instance().SetForcedLunaScheme(-1); }

    // Reloads the metrics as if the system used the Luna scheme.
    void ReloadWithScheme(int scheme)
    {
        // The scheme must be forced before the reload, because ReloadMetrics works out the colour
        // table from the scheme in force at that moment.
        CGRZColorManager::Instance().SetForcedLunaScheme(scheme);
        manager->ReloadMetrics();
    }

    CRefPtr<CGRZReportPaintManager> manager = CRefPtr<CGRZReportPaintManager>::Adopt(new CGRZReportPaintManager);
};

// A colour holds a standard value and a custom value that covers it. (COLORREF)-1 means "none": it
// is what an unset standard value reads as, and storing it as the custom value uncovers the
// standard one again.
TEST(PaintManagerColor, CustomValueWinsUntilRemoved)
{
    CGRZPaintManagerColor color;
    EXPECT_EQ(color.GetStandardValue(), (COLORREF)-1);
    EXPECT_FALSE(color.IsCustomValue());
    color.SetStandardValue(RGB(1, 2, 3));
    EXPECT_EQ(COLORREF(color), RGB(1, 2, 3));
    color.SetCustomValue(RGB(9, 8, 7));
    EXPECT_EQ(COLORREF(color), RGB(9, 8, 7));
    // The standard value changes while it is covered, so reading still gives RGB(9, 8, 7). The
    // last check then finds RGB(4, 5, 6), which shows that the change was stored and not dropped.
    color.SetStandardValue(RGB(4, 5, 6));
    EXPECT_EQ(COLORREF(color), RGB(9, 8, 7));
    color.SetCustomValue((COLORREF)-1);
    EXPECT_EQ(COLORREF(color), RGB(4, 5, 6));
}

// No test step calls ReloadMetrics here, so these values must already be in place once the manager
// is constructed.
TEST_F(PaintManagerMetrics, StandardColoursComeFromTheSystem)
{
    EXPECT_EQ(manager->GetFace3DColor(), ::GetSysColor(COLOR_3DFACE));
    EXPECT_EQ(manager->GetButtonTextColor(), ::GetSysColor(COLOR_BTNTEXT));
    EXPECT_EQ(manager->GetHeaderShadowColor(), ::GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(manager->GetSelectedRowBackColor(), ::GetSysColor(COLOR_HIGHLIGHT));
    EXPECT_EQ(manager->GetSelectedRowTextColor(), ::GetSysColor(COLOR_HIGHLIGHTTEXT));
    EXPECT_EQ(manager->GetTextColor(), ::GetSysColor(COLOR_WINDOWTEXT));
    EXPECT_EQ(manager->GetHeaderLightColor(), ::GetSysColor(COLOR_3DHIGHLIGHT));
    EXPECT_EQ(manager->GetControlBackColor(), ::GetSysColor(COLOR_WINDOW));

    // The entries below are copies of three sources: the 3D face, the button text and the 3D
    // shadow. CopiesReadTheCustomSource checks that they follow the same sources when those are
    // customised.
    COLORREF face = ::GetSysColor(COLOR_3DFACE);
    COLORREF text = ::GetSysColor(COLOR_BTNTEXT);
    COLORREF shadow = ::GetSysColor(COLOR_3DSHADOW);
    EXPECT_EQ(manager->GetIndentColor(), face);
    EXPECT_EQ(manager->GetHeaderFaceColor(), face);
    EXPECT_EQ(manager->GetGroupShadeBackColor(), face);
    EXPECT_EQ(manager->GetInactiveSelectedBackColor(), face);
    EXPECT_EQ(manager->GetCaptionTextColor(), text);
    EXPECT_EQ(manager->GetGroupShadeTextColor(), text);
    EXPECT_EQ(manager->GetInactiveSelectedTextColor(), text);
    EXPECT_EQ(manager->GetGridColor(), shadow);
    EXPECT_EQ(manager->GetGroupLineColor(), shadow);
    EXPECT_EQ(manager->GetGroupTextColor(), shadow);
    EXPECT_EQ(manager->GetGroupBoxBackColor(), shadow);
    EXPECT_EQ(manager->GetGroupBoxTextColor(), shadow);
    EXPECT_EQ(manager->GetColumnSeparatorColor(), shadow);

    // A COLORREF has blue in its high colour byte and red in the low one, so 0xFF0000 is pure blue
    // and 0x0000FF pure red.
    EXPECT_EQ(manager->GetHyperlinkColor(), 0xFF0000u);
    EXPECT_EQ(manager->GetSortedColumnTint(), 0xF5F5F5u);
    EXPECT_EQ(manager->GetDropMarkerColor(), 0x0000FFu);
    // In the default column style the column shadow has no colour, shown by the same -1 that an
    // unset colour reads as.
    EXPECT_EQ(manager->GetColumnShadowColor(), (COLORREF)-1);
    EXPECT_EQ(manager->GetFreezeDividerColor(), 0xDE0000u);
    EXPECT_EQ(manager->GetHeaderRecordsDividerColor(), 0x00000Fu);
    EXPECT_EQ(manager->GetFooterRecordsDividerColor(), 0x00000Fu);
}

TEST_F(PaintManagerMetrics, CustomColourSurvivesReload)
{
    manager->SetGridColor(RGB(10, 20, 30));
    manager->ReloadMetrics();
    EXPECT_EQ(manager->GetGridColor(), RGB(10, 20, 30));
    // Removing the custom value brings the system colour back at once, without another reload,
    // because the standard value was kept underneath.
    manager->SetGridColor((COLORREF)-1);
    EXPECT_EQ(manager->GetGridColor(), ::GetSysColor(COLOR_3DSHADOW));
}

// ReloadMetrics fills the copied entries from the value in force for their source, not from the
// system colour. A custom face, text or shadow colour therefore spreads to the entries that were
// not customised themselves.
TEST_F(PaintManagerMetrics, CopiesReadTheCustomSource)
{
    manager->SetFace3DColor(RGB(1, 1, 1));
    manager->SetButtonTextColor(RGB(2, 2, 2));
    manager->SetHeaderShadowColor(RGB(3, 3, 3));
    manager->ReloadMetrics();
    EXPECT_EQ(manager->GetHeaderFaceColor(), RGB(1, 1, 1));
    EXPECT_EQ(manager->GetInactiveSelectedBackColor(), RGB(1, 1, 1));
    EXPECT_EQ(manager->GetCaptionTextColor(), RGB(2, 2, 2));
    EXPECT_EQ(manager->GetGroupBoxTextColor(), RGB(3, 3, 3));
    EXPECT_EQ(manager->GetGridColor(), RGB(3, 3, 3));
}

// One scheme and the colours expected under it. The colours are COLORREFs in decimal: 14805482 is
// 0xE1E9EA, that is RGB(234, 233, 225).
struct LunaCase
{
    int scheme;
    COLORREF groupLine, groupShadeBack, groupText, grid;
};

// Olive and silver have group colours of their own, while blue, royale and Aero share one set.
// Silver is also the only case with a different grid colour, equal to its group shade. The indent
// colour is the same under all five.
TEST_F(PaintManagerMetrics, LunaSchemesOverrideGroupAndGridColours)
{
    const LunaCase cases[] = {
        {CGRZColorManager::lunaOlive, 9422005, 9550511, 5540211, 14805482},
        {CGRZColorManager::lunaSilver, 12428453, 15459813, 9531248, 15459813},
        {CGRZColorManager::lunaBlue, 14722171, 16505534, 12150839, 14805482},
        {CGRZColorManager::lunaRoyale, 14722171, 16505534, 12150839, 14805482},
        {CGRZColorManager::lunaAero, 14722171, 16505534, 12150839, 14805482},
    };
    for (const LunaCase& c : cases)
    {
        SCOPED_TRACE(c.scheme);
        ReloadWithScheme(c.scheme);
        EXPECT_EQ(manager->GetGroupLineColor(), c.groupLine);
        EXPECT_EQ(manager->GetGroupShadeBackColor(), c.groupShadeBack);
        EXPECT_EQ(manager->GetGroupTextColor(), c.groupText);
        EXPECT_EQ(manager->GetGridColor(), c.grid);
        EXPECT_EQ(manager->GetIndentColor(), 13233917u);
    }
    // Going back to no scheme must restore the system colours. This would fail if the scheme's
    // colours were stored as custom values, since those survive a reload.
    ReloadWithScheme(CGRZColorManager::lunaNone);
    EXPECT_EQ(manager->GetGridColor(), ::GetSysColor(COLOR_3DSHADOW));
    EXPECT_EQ(manager->GetIndentColor(), ::GetSysColor(COLOR_3DFACE));
}

// This style uses fixed colours instead of system ones. The hot gradient equals the normal one,
// and the pressed gradient is the normal one with light and dark exchanged. The style takes effect
// through the ReloadMetrics call that follows it.
TEST_F(PaintManagerMetrics, Office2007UsesTheBuiltInColours)
{
    manager->SetColumnStyle(CGRZReportPaintManager::columnOffice2007);
    manager->ReloadMetrics();
    EXPECT_EQ(manager->GetPressedColumnGradient().light, 0xFFDDC4u);
    EXPECT_EQ(manager->GetPressedColumnGradient().dark, 0xFFFDFCu);
    EXPECT_EQ(manager->GetNormalColumnGradient().light, 0xFFFDFCu);
    EXPECT_EQ(manager->GetNormalColumnGradient().dark, 0xFFDDC4u);
    EXPECT_EQ(manager->GetHotColumnGradient().light, 0xFFFDFCu);
    EXPECT_EQ(manager->GetHotColumnGradient().dark, 0xFFDDC4u);
    EXPECT_EQ(manager->GetColumnShadowColor(), 13603685u);
    EXPECT_EQ(manager->GetColumnSeparatorColor(), 16762522u);
    EXPECT_EQ(manager->GetGroupBoxBackColor(), 16773091u);
    EXPECT_EQ(manager->GetGroupBoxTextColor(), 2902834u);
    EXPECT_EQ(manager->GetGroupShadeBackColor(), 16505534u);
    EXPECT_EQ(manager->GetIndentColor(), 13233917u);
    // The group text follows the group-by box text, the group line the separator.
    EXPECT_EQ(manager->GetGroupTextColor(), 2902834u);
    EXPECT_EQ(manager->GetGroupLineColor(), 16762522u);

    // Leaving the style must not leave its colours behind: the shadow returns to -1 and the group
    // box to the system's shadow colour.
    manager->SetColumnStyle(CGRZReportPaintManager::columnShaded);
    manager->ReloadMetrics();
    EXPECT_EQ(manager->GetColumnShadowColor(), (COLORREF)-1);
    EXPECT_EQ(manager->GetGroupBoxBackColor(), ::GetSysColor(COLOR_3DSHADOW));
}

// Without a Luna scheme the gradients are derived from system colours. The expected values are
// therefore computed here or read from the colour manager, and the test does not depend on the
// colours set on the machine.
TEST_F(PaintManagerMetrics, Office2003WithoutLunaBlendsTheSystemColours)
{
    manager->SetColumnStyle(CGRZReportPaintManager::columnOffice2003);
    ReloadWithScheme(CGRZColorManager::lunaNone);
    const CGRZColorManager& colors = CGRZColorManager::Instance();
    COLORREF face = ::GetSysColor(COLOR_3DFACE);
    EXPECT_EQ(manager->GetNormalColumnGradient().light,
              CGRZColorManager::BlendColors(face, ::GetSysColor(COLOR_WINDOW), 205 / 255.0));
    EXPECT_EQ(manager->GetNormalColumnGradient().dark, face);
    EXPECT_EQ(manager->GetHotColumnGradient().light, colors.GetColor(CGRZColorManager::colorHotFace));
    EXPECT_EQ(manager->GetPressedColumnGradient().dark, colors.GetColor(CGRZColorManager::colorPressedFace));
    EXPECT_EQ(manager->GetColumnShadowColor(), colors.GetColor(CGRZColorManager::colorHeaderShadow));
    EXPECT_EQ(manager->GetColumnSeparatorColor(), colors.GetColor(CGRZColorManager::colorSeparator));
}

// Colours expected from the Office 2003 column style under one scheme, as decimal COLORREFs like
// those in LunaCase.
struct Office2003LunaCase
{
    int scheme;
    COLORREF normalLight, normalDark, shadow, separator;
};

// The normal gradient, shadow and separator depend on the scheme, whereas the pressed and hot
// gradients are the same four numbers in each case.
TEST_F(PaintManagerMetrics, Office2003LunaSchemes)
{
    const Office2003LunaCase cases[] = {
        {CGRZColorManager::lunaOlive, 14612468, 9553591, 5800032, 5800032},
        {CGRZColorManager::lunaSilver, 16446707, 11900825, 9731196, 9399662},
        {CGRZColorManager::lunaBlue, 16706781, 14854529, 10248507, 13339754},
        {CGRZColorManager::lunaRoyale, 16706781, 14854529, 10248507, 13339754},
    };
    // The style is set once, because a reload keeps it. Only the scheme changes from case to case.
    manager->SetColumnStyle(CGRZReportPaintManager::columnOffice2003);
    for (const Office2003LunaCase& c : cases)
    {
        SCOPED_TRACE(c.scheme);
        ReloadWithScheme(c.scheme);
        EXPECT_EQ(manager->GetNormalColumnGradient().light, c.normalLight);
        EXPECT_EQ(manager->GetNormalColumnGradient().dark, c.normalDark);
        EXPECT_EQ(manager->GetColumnShadowColor(), c.shadow);
        EXPECT_EQ(manager->GetColumnSeparatorColor(), c.separator);
        EXPECT_EQ(manager->GetPressedColumnGradient().light, 4951806u);
        EXPECT_EQ(manager->GetPressedColumnGradient().dark, 9162751u);
        EXPECT_EQ(manager->GetHotColumnGradient().light, 13169407u);
        EXPECT_EQ(manager->GetHotColumnGradient().dark, 9950463u);
    }
}

// Each channel becomes a + (b - a) * t with the fraction cut off. Halfway between 0 and 255 is
// 127.5 and gives 127 in both directions, so the cut applies to the result and not to the
// difference, which would give 128 going down from 255. In the 0.4 case 10 + 1.2 gives 11.
TEST(PaintManagerBlend, ChannelsMoveTowardsTheSecondColourTruncated)
{
    struct Case
    {
        COLORREF a, b;
        double t;
        COLORREF expected;
    } cases[] = {
        {RGB(0, 100, 255), RGB(255, 0, 0), 0.0, RGB(0, 100, 255)},
        {RGB(0, 100, 255), RGB(255, 0, 0), 1.0, RGB(255, 0, 0)},
        {RGB(0, 100, 255), RGB(255, 0, 0), 0.5, RGB(127, 50, 127)},
        {RGB(10, 10, 10), RGB(13, 13, 13), 0.4, RGB(11, 11, 11)},
        {RGB(200, 200, 200), RGB(100, 100, 100), 0.25, RGB(175, 175, 175)},
    };
    for (const Case& c : cases)
        EXPECT_EQ(CGRZReportPaintManager::BlendColor(c.a, c.b, c.t), c.expected) << c.t;
}

// The row height is max(space height + 4, 18). A space of 10 gives 14, raised to 18; 14 gives
// exactly 18; 15 is the first height above the minimum and gives 19.
TEST_F(PaintManagerMetrics, RowHeightIsTheSpaceHeightPlusFourAtLeast18)
{
    struct Case
    {
        int spaceHeight, expectedRowHeight;
    } cases[] = {{10, 18}, {14, 18}, {15, 19}, {16, 20}, {24, 28}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spaceHeight);
        LOGFONTA font = FontWithSpaceHeight(c.spaceHeight);
        // Changing the font must recompute the row height by itself, as no reload follows.
        manager->ChangeTextFont(font);
        EXPECT_EQ(manager->GetRowHeight(), c.expectedRowHeight);
        LOGFONTA bold = {};
        // The bold font is derived from the text font, so it has to change along with it: same
        // height, only the weight differs.
        manager->GetTextBoldFont()->GetLogFont(&bold);
        EXPECT_EQ(bold.lfWeight, FW_BOLD);
        EXPECT_EQ(bold.lfHeight, font.lfHeight);
    }
}

// The height is the space height times 11 / 10 in integer arithmetic, plus 8. For 13 that is 143 /
// 10 = 14, plus 8 = 22; for 16 it is 176 / 10 = 17, plus 8 = 25.
TEST_F(PaintManagerMetrics, HeaderAndFooterHeightsFollowTheCaptionFont)
{
    struct Case
    {
        int spaceHeight, expectedHeight;
    } cases[] = {{13, 22}, {10, 19}, {16, 25}, {20, 30}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.spaceHeight);
        manager->ChangeCaptionFont(FontWithSpaceHeight(c.spaceHeight));
        EXPECT_EQ(manager->GetHeaderRowHeight(), c.expectedHeight);
        EXPECT_EQ(manager->GetFooterRowHeight(), c.expectedHeight);
    }
    // ReloadMetrics keeps the caption font and so the heights.
    manager->ReloadMetrics();
    // 30 belongs to the last case, a 20 pixel space: 22 + 8. A reload that went back to the
    // default font would normally give another height.
    EXPECT_EQ(manager->GetHeaderRowHeight(), 30);
}

TEST_F(PaintManagerMetrics, FontsStartFromTheIconTitleFont)
{
    LOGFONTA base = {};
    // The fonts are compared with this structure, so the test stops here if the system does not
    // supply it.
    ASSERT_TRUE(::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(base), &base, 0));
    for (CFont* font : {manager->GetTextFont(), manager->GetCaptionFont(), manager->GetPreviewFont()})
    {
        LOGFONTA created = {};
        ASSERT_TRUE(font->GetLogFont(&created));
        EXPECT_STREQ(created.lfFaceName, base.lfFaceName);
        EXPECT_EQ(created.lfHeight, base.lfHeight);
    }
    // The same two formulas as in the tests above, applied to the default font before any font has
    // been changed.
    EXPECT_EQ(manager->GetRowHeight(), std::max(SpaceHeight(base) + 4, 18));
    EXPECT_EQ(manager->GetHeaderRowHeight(), SpaceHeight(base) * 11 / 10 + 8);
}

// Bit 4 is masked out, and what remains must be exactly 1, 2 or 8 to give a height of that many
// pixels. So 12 gives 8 and 5 gives 1, while 3 and 9 combine two styles and 16 is unknown, which
// all give 0.
TEST_F(PaintManagerMetrics, RecordsDividerHeightIgnoresTheShadeBit)
{
    struct Case
    {
        int style, height;
    } cases[] = {{0, 0}, {1, 1}, {2, 2}, {8, 8}, {4, 0}, {5, 1}, {6, 2}, {12, 8}, {3, 0}, {9, 0}, {16, 0}};
    for (const auto& c : cases)
    {
        manager->SetHeaderRecordsDividerStyle(c.style);
        manager->SetFooterRecordsDividerStyle(c.style);
        EXPECT_EQ(manager->MeasureHeaderRecordsDivider(), c.height) << c.style;
        EXPECT_EQ(manager->MeasureFooterRecordsDivider(), c.height) << c.style;
    }
}

// The texts are compared character by character, including the space that ends "Sort by: ".
TEST_F(PaintManagerMetrics, TextsComeFromTheStringTable)
{
    EXPECT_EQ(manager->GetNoItemsText(), "There are no items to show.");
    EXPECT_EQ(manager->GetGroupByHintText(), "Drag a column header here to group by that column.");
    EXPECT_EQ(manager->GetNoFieldsText(), "(no fields available)");
    EXPECT_EQ(manager->GetSortByText(), "Sort by: ");
}

// The line count comes from the font selected into the DC, so the test selects its own and
// measures the word width with it. The preview font of the manager is not involved.
TEST_F(PaintManagerMetrics, PreviewLinesAreCountedInTheSelectedFont)
{
    LOGFONTA logFont = FontWithSpaceHeight(13);
    CFont font;
    font.CreateFontIndirect(&logFont);
    CClientDC dc(nullptr);
    HFONT previous = dc.SelectObject(&font);
    // The width includes the trailing space. A rectangle of wordWidth + 2 thus holds one "word"
    // but not two, which makes the number of lines predictable in any face.
    int wordWidth = dc.GetTextExtent("word ", 5).cx;

    // A rectangle without width has no lines, even with a height of 100. The next check has no
    // height and still gives 1, so only the width matters.
    EXPECT_EQ(manager->CountPreviewLines(&dc, CRect(0, 0, 0, 100), "word"), 0);
    EXPECT_EQ(manager->CountPreviewLines(&dc, CRect(0, 0, 200, 0), "word"), 1);
    // Two words that fit one per line.
    EXPECT_EQ(manager->CountPreviewLines(&dc, CRect(0, 0, wordWidth + 2, 0), "word word"), 2);
    // A text three rectangles wide stops at the limit without being laid out.
    CString longText;
    for (int i = 0; i < 30; ++i)
        longText += "word ";
    EXPECT_EQ(manager->CountPreviewLines(&dc, CRect(0, 0, wordWidth * 10 + 2, 0), longText), 3);
    // Thirty words at ten per line make three lines, so raising the limit to 5 leaves the count at
    // 3. Here the result comes from the text, while above it came from the limit.
    manager->SetPreviewLineLimit(5);
    EXPECT_EQ(manager->CountPreviewLines(&dc, CRect(0, 0, wordWidth * 10 + 2, 0), longText), 3);
    // Three words at one per line would need three lines, and the limit cuts them to 2.
    manager->SetPreviewLineLimit(2);
    EXPECT_EQ(manager->CountPreviewLines(&dc, CRect(0, 0, wordWidth + 2, 0), "word word word"), 2);
    dc.SelectObject(previous);
}

// Without wrapping the text counts as one line of 13 pixels although it is wider than the given
// width. With wrapping the two words take a line each, 2 * 13 = 26.
TEST_F(PaintManagerMetrics, TextHeightWrapsOnlyWhenAsked)
{
    LOGFONTA logFont = FontWithSpaceHeight(13);
    CFont font;
    font.CreateFontIndirect(&logFont);
    CClientDC dc(nullptr);
    HFONT previous = dc.SelectObject(&font);
    int wordWidth = dc.GetTextExtent("word ", 5).cx;
    EXPECT_EQ(manager->MeasureTextHeight(&dc, "word word", wordWidth + 2, FALSE), 13);
    EXPECT_EQ(manager->MeasureTextHeight(&dc, "word word", wordWidth + 2, TRUE), 26);
    dc.SelectObject(previous);
}

} // namespace
