/*
 * Checks the device context wrapper by drawing on bitmaps in memory and reading the pixels back.
 * The drawing cases share one small white bitmap, and each opens a memory context over it for as
 * long as it draws. The script cases draw a sample twice, through the wrapper as char text and
 * through the wide Windows calls, and compare the two canvases. One more case follows who deletes
 * a context handle.
 */
#include "framework/windows/DC.h"
#include "tests/support/Canvas.h"
#include "tests/support/Scripts.h"

#include <gtest/gtest.h>

namespace {

const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kRed = RGB(255, 0, 0);
const COLORREF kBlue = RGB(0, 0, 255);
const COLORREF kGreen = RGB(0, 128, 0);

// A 32-bit bitmap to draw on, white at start.
class DrawingTest : public testing::Test
{
protected:
    static const int kWidth = 64;
    static const int kHeight = 48;

    void SetUp() override
    {
        BITMAPINFO info = TopDownDibInfo(kWidth, kHeight);
        void* bits = nullptr;
        ASSERT_TRUE(m_bitmap.CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits));
        // This context ends with SetUp, which leaves the bitmap free for the one each test opens.
        CMemoryDC dc(nullptr, m_bitmap);
        dc.FillSolidRect(0, 0, kWidth, kHeight, kWhite);
    }

    // How many pixels of `area` have the colour.
    static int Count(CDC& dc, const CRect& area, COLORREF color)
    {
        // Each match adds 1, and right and bottom are exclusive: (10, 5)-(20, 15) covers 100
        // pixels. The coordinates are logical ones, so a changed mapping changes which pixels are
        // read.
        int count = 0;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                count += dc.GetPixel(x, y) == color;
        return count;
    }

    CBitmap m_bitmap;
};

} // namespace

TEST_F(DrawingTest, FillSolidRectFillsExactlyTheRectangleAndKeepsTheBackground)
{
    CMemoryDC dc(nullptr, m_bitmap);
    // A background colour set beforehand reveals a fill that leaves its own colour behind in the
    // context.
    dc.SetBkColor(kBlue);
    dc.FillSolidRect(CRect(10, 5, 20, 15), kRed);
    EXPECT_EQ(dc.GetBkColor(), kBlue);
    EXPECT_EQ(Count(dc, CRect(10, 5, 20, 15), kRed), 100);
    EXPECT_EQ(Count(dc, CRect(0, 0, kWidth, kHeight), kRed), 100);
    // These two points lie just past the right and bottom edges, which the rectangle does not
    // include.
    EXPECT_EQ(dc.GetPixel(20, 5), kWhite);
    EXPECT_EQ(dc.GetPixel(10, 15), kWhite);
}

TEST_F(DrawingTest, Draw3dRectPutsTheCornersWithTheBottomRightColour)
{
    CMemoryDC dc(nullptr, m_bitmap);
    // The last column is 19 and the last row 15. The two colours meet at (19, 10) and (10, 15),
    // and both of those corners must be blue.
    dc.Draw3dRect(CRect(10, 10, 20, 16), kRed, kBlue);
    struct Case
    {
        int x;
        int y;
        COLORREF color;
    };
    const Case cases[] = {
        {10, 10, kRed},  {18, 10, kRed},  {10, 14, kRed},  {19, 10, kBlue}, {10, 15, kBlue},
        {19, 15, kBlue}, {15, 15, kBlue}, {19, 12, kBlue}, {15, 12, kWhite}, {20, 12, kWhite},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "(" << c.x << ", " << c.y << ")");
        EXPECT_EQ(dc.GetPixel(c.x, c.y), c.color);
    }
    // The frame is one pixel wide: 2 * (10 + 6) - 4 pixels.
    EXPECT_EQ(Count(dc, CRect(0, 0, kWidth, kHeight), kWhite), kWidth * kHeight - 28);
}

TEST_F(DrawingTest, SelectObjectReturnsThePreviousObject)
{
    CMemoryDC dc(nullptr, m_bitmap);
    CBrush red;
    ASSERT_TRUE(red.CreateSolidBrush(kRed));
    CPen green;
    ASSERT_TRUE(green.CreatePen(PS_SOLID, 1, kGreen));
    // The old brush and pen go back in at the end, because red and green are destroyed before dc
    // and must not be deleted while selected.
    HBRUSH oldBrush = dc.SelectObject(&red);
    HPEN oldPen = dc.SelectObject(&green);
    EXPECT_EQ(::GetCurrentObject(dc, OBJ_BRUSH), red.GetSafeHandle());
    // Rectangle outlines with the pen and fills with the brush: the edge turns green, the inside
    // red.
    dc.Rectangle(CRect(0, 0, 10, 10));
    EXPECT_EQ(dc.GetPixel(0, 0), kGreen);
    EXPECT_EQ(dc.GetPixel(5, 5), kRed);
    EXPECT_EQ(dc.SelectObject(oldBrush), red.GetSafeHandle());
    EXPECT_EQ(dc.SelectObject(oldPen), green.GetSafeHandle());
}

TEST_F(DrawingTest, ClippingIsUndoneByRestoreDC)
{
    CMemoryDC dc(nullptr, m_bitmap);
    int saved = dc.SaveDC();
    dc.IntersectClipRect(CRect(0, 0, 8, 8));
    CRect clip;
    EXPECT_EQ(dc.GetClipBox(clip), SIMPLEREGION);
    EXPECT_EQ(clip, CRect(0, 0, 8, 8));
    // The fill asks for the whole bitmap, but only the 8 * 8 = 64 pixels inside the clip may
    // change.
    dc.FillSolidRect(0, 0, kWidth, kHeight, kRed);
    EXPECT_EQ(Count(dc, CRect(0, 0, kWidth, kHeight), kRed), 64);
    ASSERT_TRUE(dc.RestoreDC(saved));
    // This fill reaches every pixel only if the restore has lifted the clip.
    dc.FillSolidRect(0, 0, kWidth, kHeight, kBlue);
    EXPECT_EQ(Count(dc, CRect(0, 0, kWidth, kHeight), kBlue), kWidth * kHeight);
}

TEST_F(DrawingTest, TheBitmapKeepsTheImageAfterTheMemoryDCGoes)
{
    {
        CMemoryDC dc(nullptr, m_bitmap);
        dc.FillSolidRect(0, 0, 4, 4, kRed);
    }
    // A bitmap can be selected into one DC at a time: this only works when it was given back.
    CMemoryDC again(nullptr, m_bitmap);
    EXPECT_EQ(again.GetPixel(3, 3), kRed);
    CDC screenCopy;
    ASSERT_TRUE(screenCopy.CreateCompatibleDC(nullptr));
    CBitmap copy;
    // Compatible with the context that holds the colour bitmap: a fresh memory context holds a
    // monochrome one, and a bitmap made to match that would lose the red.
    ASSERT_TRUE(copy.CreateCompatibleBitmap(&again, 4, 4));
    HBITMAP old = screenCopy.SelectObject(&copy);
    ASSERT_TRUE(screenCopy.BitBlt(0, 0, 4, 4, &again, 0, 0, SRCCOPY));
    EXPECT_EQ(screenCopy.GetPixel(2, 2), kRed);
    // copy is destroyed before screenCopy, so it has to be out of the context by then.
    screenCopy.SelectObject(old);
}

TEST_F(DrawingTest, TextIsMeasuredAndDrawn)
{
    CMemoryDC dc(nullptr, m_bitmap);
    dc.SelectStockObject(DEFAULT_GUI_FONT);
    CSize extent = dc.GetTextExtent(CString("Wide"));
    EXPECT_GT(extent.cx, 0);
    TEXTMETRICA metrics = {};
    ASSERT_TRUE(dc.GetTextMetrics(&metrics));
    EXPECT_EQ(extent.cy, metrics.tmHeight);

    CRect measured(0, 0, 0, 0);
    // DT_CALCRECT sizes the rectangle to the text instead of drawing it, so an empty one can be
    // passed in.
    dc.DrawText(CString("Wide"), measured, DT_CALCRECT | DT_SINGLELINE);
    EXPECT_EQ(measured.Size(), extent);
    EXPECT_EQ(Count(dc, CRect(0, 0, kWidth, kHeight), kWhite), kWidth * kHeight); // measuring draws nothing

    dc.SetTextColor(kRed);
    dc.SetBkMode(TRANSPARENT);
    dc.TextOut(2, 2, CString("W"));
    EXPECT_GT(Count(dc, CRect(0, 0, kWidth, kHeight), kRed), 0);
}

TEST_F(DrawingTest, MappingConvertsBetweenLogicalAndDevicePoints)
{
    CMemoryDC dc(nullptr, m_bitmap);
    // The mode comes first because the extents are ignored in MM_TEXT. A device point is then
    // (logical - origin) * 2: (15, 25) becomes ((15 - 10) * 2, (25 - 20) * 2) = (10, 10).
    dc.SetMapMode(MM_ANISOTROPIC);
    dc.SetWindowExt(1, 1);
    dc.SetViewportExt(2, 2);
    dc.SetWindowOrg(10, 20);
    EXPECT_EQ(dc.GetWindowOrg(), CPoint(10, 20));

    CPoint point(10, 20);
    dc.LPtoDP(&point);
    EXPECT_EQ(point, CPoint(0, 0));
    CRect rect(10, 20, 15, 25);
    dc.LPtoDP(rect);
    EXPECT_EQ(rect, CRect(0, 0, 10, 10));
    dc.DPtoLP(rect);
    EXPECT_EQ(rect, CRect(10, 20, 15, 25));
    // Sizes scale but do not move with the origin.
    CSize size(5, 6);
    dc.LPtoDP(&size);
    EXPECT_EQ(size, CSize(10, 12));
    dc.DPtoLP(&size);
    EXPECT_EQ(size, CSize(5, 6));

    dc.FillSolidRect(CRect(10, 20, 12, 22), kRed); // two logical units, four pixels
    dc.SetMapMode(MM_TEXT);                        // GetPixel reads logical units too
    // Changing the mode does not move the window origin, so it is put back before device pixels
    // are counted.
    dc.SetWindowOrg(0, 0);
    EXPECT_EQ(Count(dc, CRect(0, 0, kWidth, kHeight), kRed), 16);
    // All 16 pixels lie in the top left corner, so the fill was moved by the origin as well as
    // scaled.
    EXPECT_EQ(Count(dc, CRect(0, 0, 4, 4), kRed), 16);
}

TEST(DCTest, DeletesWhatItCreatesAndNotWhatItIsGiven)
{
    HDC created = nullptr;
    {
        CDC dc;
        ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
        EXPECT_FALSE(dc.CreateCompatibleDC(nullptr)); // holds one already
        created = dc.GetSafeHdc();
        EXPECT_EQ(::GetObjectType(created), static_cast<DWORD>(OBJ_MEMDC));
    }
    // GetObjectType gives 0 for a handle that no longer names an object, which shows that the
    // destructor deleted it.
    EXPECT_EQ(::GetObjectType(created), 0u);

    HDC given = ::CreateCompatibleDC(nullptr);
    {
        CDC dc;
        ASSERT_TRUE(dc.Attach(given));
        // An attached context is not the wrapper's to delete: DeleteDC refuses and the destructor
        // leaves it alone, so the test deletes it itself.
        EXPECT_FALSE(dc.DeleteDC());
    }
    EXPECT_EQ(::GetObjectType(given), static_cast<DWORD>(OBJ_MEMDC));
    ::DeleteDC(given);

    CDC forPrinting;
    EXPECT_FALSE(forPrinting.IsPrinting());
    forPrinting.SetPrinting(TRUE);
    EXPECT_TRUE(forPrinting.IsPrinting());
}

// [SECTION] Text in any script

namespace {

// Text drawn through the DC and the same text drawn by DrawTextW, on canvases of one size
// with the same font.
class ScriptTextTest : public testing::TestWithParam<ScriptSample>
{
protected:
    static const int kWidth = 200;
    static const int kHeight = 20;
    // DT_NOPREFIX keeps an ampersand an ordinary character, and DT_VCENTER only works together
    // with DT_SINGLELINE.
    static const UINT kLine = DT_SINGLELINE | DT_NOPREFIX | DT_VCENTER;

    ScriptTextTest() : m_drawn(kWidth, kHeight), m_expected(kWidth, kHeight)
    {
        m_drawn.GetDC()->SelectStockObject(DEFAULT_GUI_FONT);
        m_expected.GetDC()->SelectStockObject(DEFAULT_GUI_FONT);
    }

    Picture DrawnWide(const std::wstring& text, int width)
    {
        m_expected.Fill(kWhite);
        RECT place = {0, 0, width, kHeight};
        ::DrawTextW(m_expected.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &place, kLine);
        return m_expected.Snapshot();
    }

    Picture Drawn(const CString& text, int width, UINT format)
    {
        m_drawn.Fill(kWhite);
        CRect place(0, 0, width, kHeight);
        m_drawn.GetDC()->DrawText(text, place, format);
        return m_drawn.Snapshot();
    }

    // Measured with the wide call, so the widths the tests expect do not come from the wrapper
    // they check.
    int WideExtent(const std::wstring& text)
    {
        SIZE size = {};
        ::GetTextExtentPoint32W(m_expected.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    Canvas m_drawn;
    Canvas m_expected;
};

} // namespace

TEST_P(ScriptTextTest, IsDrawnAndMeasuredAsItsCharacters)
{
    const std::wstring wide = GetParam().wide;
    Picture drawn = Drawn(GetParam().text, kWidth, kLine);
    EXPECT_TRUE(drawn == DrawnWide(wide, kWidth));
    // Not question marks standing for letters the font's code page lacks.
    EXPECT_TRUE(drawn != DrawnWide(std::wstring(wide.size(), L'?'), kWidth));
    EXPECT_EQ(m_drawn.GetDC()->GetTextExtent(CString(GetParam().text)).cx, WideExtent(wide));

    // TextOut is checked apart from DrawText, on canvases painted white again so nothing of the
    // first text remains.
    m_drawn.Fill(kWhite);
    m_drawn.GetDC()->TextOut(0, 0, CString(GetParam().text));
    Picture written = m_drawn.Snapshot();
    m_expected.Fill(kWhite);
    ::TextOutW(m_expected.GetSafeHdc(), 0, 0, wide.c_str(), static_cast<int>(wide.size()));
    EXPECT_TRUE(written == m_expected.Snapshot());
}

TEST_P(ScriptTextTest, AnEllipsisCutsBetweenCharacters)
{
    const std::wstring wide = GetParam().wide;
    const int dots = WideExtent(L"...");
    const int full = WideExtent(wide);
    // The widths run from too narrow for the dots to a little more than the full text, so cut and
    // uncut results are both met.
    for (int width = 1; width < full + 4; width += 2)
    {
        // The longest start of whole characters that leaves room for the dots.
        std::wstring expected = wide;
        if (full > width)
        {
            // Stays 0 when not even the first character fits beside the dots; the dots then stand
            // alone.
            size_t length = 0;
            for (size_t end = 1; end <= wide.size(); ++end)
            {
                // An end just before a low surrogate or a combining mark (U+0300 to U+036F) would
                // split a character. For a surrogate pair, end 1 is passed over and end 2 is
                // tried.
                if (end < wide.size() && (IS_LOW_SURROGATE(wide[end]) || (wide[end] >= 0x300 && wide[end] < 0x370)))
                    continue;
                // If the dots take 9 pixels, a width of 40 leaves 31 for the text; the first start
                // wider than that ends the search.
                if (WideExtent(wide.substr(0, end)) > width - dots)
                    break;
                length = end;
            }
            expected = wide.substr(0, length) + L"...";
        }
        EXPECT_TRUE(Drawn(GetParam().text, width, kLine | DT_END_ELLIPSIS) == DrawnWide(expected, width))
            << "width " << width;
    }
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptTextTest, testing::ValuesIn(kScriptSamples),
                         [](const testing::TestParamInfo<ScriptSample>& info) { return std::string(info.param.script); });
