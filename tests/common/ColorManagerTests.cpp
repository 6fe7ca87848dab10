// The shared colour manager and the visual-styles wrapper.
#include "common/ColorManager.h"
#include "common/VisualStyles.h"

#include <gtest/gtest.h>

#include <vssym32.h>

namespace {

TEST(ColorManager, SystemColoursByIndex)
{
    CGRZColorManager& colors = CGRZColorManager::Instance();
    // Refreshing first lets both sides of the comparison read the same system colours.
    colors.RefreshColors();
    for (int index : {COLOR_WINDOW, COLOR_WINDOWTEXT, COLOR_3DFACE, COLOR_3DSHADOW, COLOR_HIGHLIGHT, COLOR_BTNTEXT})
        EXPECT_EQ(colors.GetColor(index), ::GetSysColor(index)) << index;
    // The indexes just outside the range, -1 and colorCount, give 0.
    EXPECT_EQ(colors.GetColor(-1), 0u);
    EXPECT_EQ(colors.GetColor(CGRZColorManager::colorCount), 0u);
}

TEST(ColorManager, ExtendedColoursAreBlendsOfSystemColours)
{
    CGRZColorManager& colors = CGRZColorManager::Instance();
    colors.RefreshColors();
    COLORREF highlight = ::GetSysColor(COLOR_HIGHLIGHT);
    COLORREF window = ::GetSysColor(COLOR_WINDOW);
    // The last argument is the share of the second colour, so the hot face is 30% highlight and
    // 70% window, and the pressed face half of each.
    EXPECT_EQ(colors.GetColor(CGRZColorManager::colorHotFace), CGRZColorManager::BlendColors(highlight, window, 0.7));
    EXPECT_EQ(colors.GetColor(CGRZColorManager::colorPressedFace),
              CGRZColorManager::BlendColors(highlight, window, 0.5));
}

TEST(ColorManager, ForcedSchemeWinsOverTheSystem)
{
    CGRZColorManager& colors = CGRZColorManager::Instance();
    colors.SetForcedLunaScheme(CGRZColorManager::lunaSilver);
    EXPECT_EQ(colors.GetLunaScheme(), CGRZColorManager::lunaSilver);
    // -1 lifts the forced scheme. The manager is shared, so a scheme left in force would reach
    // later tests.
    colors.SetForcedLunaScheme(-1);
    colors.RefreshColors();
    if (!::IsThemeActive())
    {
        EXPECT_EQ(colors.GetLunaScheme(), CGRZColorManager::lunaNone);
    }
}

TEST(ColorManager, BlendTruncatesEachChannel)
{
    // Halfway from 0 to 255 is 127.5, which is cut to 127; the factors 0.0 and 1.0 return the
    // first and the second colour unchanged.
    EXPECT_EQ(CGRZColorManager::BlendColors(RGB(0, 10, 200), RGB(255, 20, 100), 0.5), RGB(127, 15, 150));
    EXPECT_EQ(CGRZColorManager::BlendColors(RGB(0, 10, 200), RGB(255, 20, 100), 0.0), RGB(0, 10, 200));
    EXPECT_EQ(CGRZColorManager::BlendColors(RGB(0, 10, 200), RGB(255, 20, 100), 1.0), RGB(255, 20, 100));
    // 240 + 15 * 205 / 255 is 252.06, cut to 252.
    EXPECT_EQ(CGRZColorManager::BlendColors(RGB(240, 240, 240), RGB(255, 255, 255), 205 / 255.0),
              RGB(252, 252, 252));
}

// The null device context does no harm here because no theme is open: drawing reports FALSE and
// the part size is 0 by 0.
TEST(VisualStyles, UnavailableThemeDrawsNothing)
{
    CGRZVisualStyles theme;
    EXPECT_FALSE(theme.Open(nullptr, "NoSuchThemeClass"));
    EXPECT_FALSE(theme.IsAvailable());
    EXPECT_FALSE(theme.DrawBackground(nullptr, BP_PUSHBUTTON, PBS_NORMAL, RECT{0, 0, 10, 10}));
    SIZE size = theme.GetPartSize(nullptr, BP_CHECKBOX, CBS_CHECKEDNORMAL);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, 0);
}

TEST(VisualStyles, OpenFollowsTheSystemThemeState)
{
    CGRZVisualStyles theme;
    EXPECT_EQ(theme.Open(nullptr, "BUTTON"), ::IsThemeActive() ? TRUE : FALSE);
    // Close is called whether or not Open succeeded, and the wrapper must report unavailable in
    // both cases.
    theme.Close();
    EXPECT_FALSE(theme.IsAvailable());
}

} // namespace
