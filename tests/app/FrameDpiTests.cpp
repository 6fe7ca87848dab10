// A frame moved to a monitor of another DPI: WM_DPICHANGED as the system sends it, the
// frame taking the suggested place and its bars remade for the new DPI.
#include "framework/windows/Dpi.h"
#include "tests/app/TestShell.h"
#include "tests/support/Picture.h"

#include <commctrl.h>

#include <set>

namespace {

// The system's message for a window that moved to a monitor of `dpi`.
void SendDpiChanged(CWnd* window, int dpi, const RECT& suggested)
{
    window->SendMessage(WM_DPICHANGED, MAKEWPARAM(dpi, dpi), reinterpret_cast<LPARAM>(&suggested));
}

CRect RectInParent(CWnd& wnd)
{
    CRect rect;
    wnd.GetWindowRect(&rect);
    ::MapWindowPoints(nullptr, ::GetParent(wnd.GetSafeHwnd()), reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

std::set<COLORREF> Colours(const Picture& picture, const RECT& area)
{
    std::set<COLORREF> colours;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            colours.insert(picture.At(x, y));
    return colours;
}

int FontHeight(HFONT font)
{
    LOGFONTA logFont = {};
    ::GetObjectA(font, sizeof(logFont), &logFont);
    return logFont.lfHeight;
}

// The height of a line of text in the font.
int LineHeight(HFONT font)
{
    HDC screen = ::GetDC(nullptr);
    HGDIOBJ previous = ::SelectObject(screen, font);
    TEXTMETRICA metrics = {};
    ::GetTextMetricsA(screen, &metrics);
    ::SelectObject(screen, previous);
    ::ReleaseDC(nullptr, screen);
    return metrics.tmHeight;
}

class FrameDpiTest : public ShellTest, public ::testing::WithParamInterface<int>
{
};

TEST_P(FrameDpiTest, TheFrameTakesTheSuggestedPlaceAndLaysOutItsBarsAgain)
{
    const CDpi dpi(GetParam());
    CTestFrame* frame = Frame();
    frame->SetWindowPos(nullptr, 10, 20, 400, 300, SWP_NOZORDER | SWP_NOACTIVATE);
    const CRect suggested(30, 40, 30 + dpi.Scale(400), 40 + dpi.Scale(300));
    SendDpiChanged(frame, dpi.Get(), suggested);

    CRect window;
    frame->GetWindowRect(&window);
    EXPECT_EQ(window, suggested);
    // Buttons of 16 by 15 with a margin of 7 around the image, at 96 DPI.
    DWORD buttonSize = static_cast<DWORD>(frame->m_toolBar.SendMessage(TB_GETBUTTONSIZE));
    EXPECT_EQ(LOWORD(buttonSize), dpi.Scale(16) + dpi.Scale(7));
    EXPECT_EQ(HIWORD(buttonSize), dpi.Scale(15) + dpi.Scale(7));
    CRect separator;
    frame->m_toolBar.GetItemRect(2, &separator);
    EXPECT_EQ(separator.Width(), dpi.Scale(6));

    CRect client;
    frame->GetClientRect(&client);
    CRect toolBar = RectInParent(frame->m_toolBar);
    CRect statusBar = RectInParent(frame->m_statusBar);
    EXPECT_EQ(toolBar.Height(), HIWORD(buttonSize) + dpi.Scale(2));
    EXPECT_EQ(toolBar.Width(), client.Width());
    EXPECT_EQ(statusBar.bottom, client.bottom);
    EXPECT_EQ(RectInParent(*View()), CRect(0, toolBar.bottom, client.right, statusBar.top));
}

TEST_P(FrameDpiTest, TheStatusBarTakesTheGuiFontAtTheNewDpiAndWidensItsIndicators)
{
    const CDpi dpi(GetParam());
    CTestFrame* frame = Frame();
    CStatusBar& statusBar = frame->m_statusBar;
    int parts[4] = {};
    statusBar.SendMessage(SB_GETPARTS, 4, reinterpret_cast<LPARAM>(parts));
    const int capsWidth = parts[1] - parts[0];
    const int barHeight = RectInParent(statusBar).Height();
    const int lineHeight = LineHeight(statusBar.GetFont());
    CRect window;
    frame->GetWindowRect(&window);
    SendDpiChanged(frame, dpi.Get(), window);

    // The system's GUI font is made for the screen's DPI.
    const int screenDpi = CDpi::ForWindow(nullptr).Get();
    const int guiHeight = FontHeight(static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT)));
    EXPECT_EQ(FontHeight(statusBar.GetFont()), ::MulDiv(guiHeight, dpi.Get(), screenDpi));
    statusBar.SendMessage(SB_GETPARTS, 4, reinterpret_cast<LPARAM>(parts));
    // Text and margin grow together, give or take the rounding of the font's letters.
    EXPECT_NEAR(parts[1] - parts[0], ::MulDiv(capsWidth, dpi.Get(), screenDpi), dpi.Get() / 48);
    // The bar grows with its line of text and its margin; the control's borders stay.
    EXPECT_EQ(RectInParent(statusBar).Height() - barHeight,
              LineHeight(statusBar.GetFont()) - lineHeight + dpi.Scale(4) - CDpi(screenDpi).Scale(4));
}

TEST_P(FrameDpiTest, ToolbarImagesGrowWithSharpEdges)
{
    const CDpi dpi(GetParam());
    CTestFrame* frame = Frame();
    auto firstButton = [&] {
        CRect button;
        frame->m_toolBar.GetItemRect(0, &button);
        Picture picture = CapturePicture(frame->m_toolBar.GetSafeHwnd());
        return std::make_pair(picture, button);
    };
    // Made at the screen's DPI.
    auto [designPicture, designButton] = firstButton();
    CRect window;
    frame->GetWindowRect(&window);
    SendDpiChanged(frame, dpi.Get(), window);
    auto [picture, button] = firstButton();

    // Enlarged pixel by pixel, the image has the colours it had and no blend between them.
    std::set<COLORREF> designColours = Colours(designPicture, designButton);
    EXPECT_EQ(Colours(picture, button), designColours);
    // The New image's black outline covers the area it covered, scaled.
    const int designOutline = designPicture.CountPixels(RGB(0, 0, 0), designButton);
    ASSERT_GT(designOutline, 0);
    const double scale = static_cast<double>(dpi.Get()) / CDpi::ForWindow(nullptr).Get();
    const double areaScale = scale * scale;
    EXPECT_NEAR(picture.CountPixels(RGB(0, 0, 0), button), designOutline * areaScale, designOutline * areaScale * 0.15);
}

// Made for the screen's DPI, the bars are as a change to that DPI leaves them.
TEST_F(ShellTest, ABarMadeAtTheScreensDpiIsSizedForIt)
{
    CTestFrame* frame = Frame();
    const CDpi dpi = CDpi::ForWindow(frame->GetSafeHwnd());
    EXPECT_EQ(frame->m_toolBar.GetDpi(), dpi);
    EXPECT_EQ(frame->m_statusBar.GetDpi(), dpi);
    DWORD buttonSize = static_cast<DWORD>(frame->m_toolBar.SendMessage(TB_GETBUTTONSIZE));
    EXPECT_EQ(LOWORD(buttonSize), dpi.Scale(16) + dpi.Scale(7));
    EXPECT_EQ(HIWORD(buttonSize), dpi.Scale(15) + dpi.Scale(7));
    CRect separator;
    frame->m_toolBar.GetItemRect(2, &separator);
    EXPECT_EQ(separator.Width(), dpi.Scale(6));
    // The New image's outline at this DPI: a change away and back draws the same.
    Picture atStart = CapturePicture(frame->m_toolBar.GetSafeHwnd());
    CRect window;
    frame->GetWindowRect(&window);
    SendDpiChanged(frame, dpi.Get() == 192 ? 96 : 192, window);
    SendDpiChanged(frame, dpi.Get(), window);
    EXPECT_TRUE(CapturePicture(frame->m_toolBar.GetSafeHwnd()) == atStart);
}

TEST_F(ShellTest, ADpiChangeAndBackLeavesTheFrameAsItWas)
{
    CTestFrame* frame = Frame();
    const int dpi = CDpi::ForWindow(frame->GetSafeHwnd()).Get();
    CRect window;
    frame->GetWindowRect(&window);
    CRect toolBar = RectInParent(frame->m_toolBar);
    CRect statusBar = RectInParent(frame->m_statusBar);
    Picture before = CapturePicture(frame->m_toolBar.GetSafeHwnd());

    SendDpiChanged(frame, dpi * 2, CRect(window.TopLeft(), CSize(window.Width() * 2, window.Height() * 2)));
    SendDpiChanged(frame, dpi, window);

    EXPECT_EQ(RectInParent(frame->m_toolBar), toolBar);
    EXPECT_EQ(RectInParent(frame->m_statusBar), statusBar);
    EXPECT_TRUE(CapturePicture(frame->m_toolBar.GetSafeHwnd()) == before);
}

INSTANTIATE_TEST_SUITE_P(Dpis, FrameDpiTest, ::testing::Values(120, 144, 192));

} // namespace
