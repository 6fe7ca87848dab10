/*
 * Checks when a buffered window copies its kept picture and when it draws anew, by counting the
 * calls to its drawing override. The fixture makes the window a child of an owner window, and the
 * cases then drive it with repaints, captured pictures and an erase message. Whether the image is
 * kept is set before the window is created, so the very first paint already follows that choice.
 * The layout cases set a mirrored window beside an ordinary one drawn by the same code.
 */
#include "framework/windows/BufferedWnd.h"
#include "tests/support/Picture.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const COLORREF kPaper = RGB(255, 255, 255);
const COLORREF kInk = RGB(0, 0, 0);
const COLORREF kBlock = RGB(255, 0, 0);

// Draws white with a red block at (10, 10)-(30, 20) and a black "F" at (50, 10): the
// block shows where things are placed, the letter whether they were mirrored.
class CCountingBufferedWnd : public CBufferedWnd<>
{
public:
    int draws = 0;
    std::string lastDrawLayout;

protected:
    void DrawBuffered(CDC* dc) override
    {
        ++draws;
        lastDrawLayout = ::GetLayout(*dc) & LAYOUT_RTL ? "rtl" : "ltr";
        CRect client;
        GetClientRect(&client);
        dc->FillSolidRect(&client, kPaper);
        dc->FillSolidRect(CRect(10, 10, 30, 20), kBlock);
        dc->SetTextColor(kInk);
        dc->SetBkMode(TRANSPARENT);
        dc->TextOut(50, 10, "F");
    }
};

class BufferedWndTest : public testing::Test
{
protected:
    void Create(BOOL keep, DWORD exStyle = 0)
    {
        window.SetImageKept(keep);
        ASSERT_TRUE(window.CreateEx(exStyle, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 40), &owner, 7));
        // UpdateWindow sends the pending paint at once, so the draw count is settled when Create
        // returns.
        window.UpdateWindow();
    }

    void Repaint()
    {
        // Without an invalid area UpdateWindow would send no paint at all.
        window.Invalidate(FALSE);
        window.UpdateWindow();
    }

    // The black pixels within `area`, row by row, cut to the box that holds them all.
    static std::string Shape(const Picture& picture, const CRect& area)
    {
        // Right and bottom are exclusive: one ink pixel at (50, 10) gives the box 50..51 by
        // 10..11. Cutting to the box drops the letter's position, so shapes from two places can be
        // compared.
        CRect box;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (picture.At(x, y) == kInk)
                    box |= CRect(x, y, x + 1, y + 1);
        std::string rows;
        for (int y = box.top; y < box.bottom; ++y)
            rows += Trace(picture, box.left, y, 1, 0, box.Width(), kInk) + "\n";
        return rows;
    }

    TestOwnerWindow owner;
    CCountingBufferedWnd window;
};

} // namespace

TEST_F(BufferedWndTest, AKeptImageIsCopiedAgainUntilItIsMarkedStale)
{
    Create(TRUE);
    ASSERT_EQ(window.draws, 1);
    Repaint();
    EXPECT_EQ(window.draws, 1) << "the kept picture is copied";
    Picture kept = CapturePicture(window.GetSafeHwnd());
    EXPECT_EQ(window.draws, 1) << "the picture of the window is the kept one";
    EXPECT_EQ(kept.At(15, 15), kBlock);

    // The mark is a state that the next paint uses up: draws goes from 1 to 2 and the image is no
    // longer stale.
    window.MarkImageStale();
    EXPECT_TRUE(window.IsImageStale());
    Repaint();
    EXPECT_EQ(window.draws, 2);
    EXPECT_FALSE(window.IsImageStale());
}

TEST_F(BufferedWndTest, WithoutAKeptImageEveryPaintAndPictureDraws)
{
    Create(FALSE);
    ASSERT_EQ(window.draws, 1);
    Repaint();
    EXPECT_EQ(window.draws, 2);
    Picture picture = CapturePicture(window.GetSafeHwnd());
    EXPECT_EQ(window.draws, 3);
    EXPECT_EQ(picture.At(15, 15), kBlock);
    EXPECT_EQ(picture.At(5, 5), kPaper);
}

TEST_F(BufferedWndTest, ErasingTheBackgroundLeavesTheDeviceContextAlone)
{
    Create(TRUE);
    HDC screen = ::GetDC(window.GetSafeHwnd());
    EXPECT_EQ(window.SendMessage(WM_ERASEBKGND, reinterpret_cast<WPARAM>(screen)), TRUE);
    ::ReleaseDC(window.GetSafeHwnd(), screen);
    EXPECT_EQ(window.draws, 1);
}

struct LayoutCase
{
    const char* name;
    BOOL keep;
};

class BufferedWndLayoutTest : public BufferedWndTest, public ::testing::WithParamInterface<LayoutCase>
{
};

TEST_P(BufferedWndLayoutTest, ARightToLeftWindowMirrorsPlacementButNotWhatIsDrawn)
{
    Create(GetParam().keep, WS_EX_LAYOUTRTL);
    Picture picture = CapturePicture(window.GetSafeHwnd());
    EXPECT_EQ(window.lastDrawLayout, "rtl");
    // The block drawn at x 10..30 stands at 70..90 from the left (the platform's mirror
    // may shift it by the one pixel of its edge rule).
    EXPECT_EQ(picture.CountPixels(kBlock, CRect(69, 10, 91, 20)), 200);
    // Where the block would stand without mirroring there must be no red.
    EXPECT_EQ(picture.CountPixels(kBlock, CRect(10, 10, 30, 20)), 0);

    // An ordinary window of the same size and setting supplies the letter to compare with, so the
    // test does not depend on the font's exact shape.
    TestOwnerWindow leftToRightOwner;
    CCountingBufferedWnd leftToRight;
    leftToRight.SetImageKept(GetParam().keep);
    ASSERT_TRUE(leftToRight.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 100, 40), &leftToRightOwner, 7));
    leftToRight.UpdateWindow();
    Picture reference = CapturePicture(leftToRight.GetSafeHwnd());
    // The "F" reads the same way in the mirrored placement: the same shape, not its mirror.
    std::string expected = Shape(reference, CRect(40, 0, 100, 40));
    // Two blank shapes would compare equal, so the reference must first show some ink.
    ASSERT_NE(expected.find('#'), std::string::npos);
    // Mirroring x 40..100 in a window 100 wide gives 0..60, hence the different search area.
    EXPECT_EQ(Shape(picture, CRect(0, 0, 60, 40)), expected);
}

INSTANTIATE_TEST_SUITE_P(Cases, BufferedWndLayoutTest,
                         ::testing::Values(LayoutCase{"KeptImage", TRUE}, LayoutCase{"DrawnEachTime", FALSE}),
                         [](const auto& info) { return std::string(info.param.name); });
