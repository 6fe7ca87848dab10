/*
 * Checks which GDI objects the wrapper classes delete, hand over or replace, and what fonts,
 * bitmaps, regions and brushes report about themselves. The ownership tests copy the raw handle
 * out of the wrapper, then ask GDI whether the object still exists after the wrapper has let go of
 * it.
 */
#include "framework/windows/DC.h"
#include "framework/windows/Gdi.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

bool IsLiveGdiObject(HGDIOBJ object)
{
    // GetObjectType returns 0 for a handle that names no object.
    return ::GetObjectType(object) != 0;
}

} // namespace

TEST(GdiObjectTest, DeletesItsObjectWhenItGoes)
{
    HGDIOBJ handle = nullptr;
    {
        CBrush brush;
        ASSERT_TRUE(brush.CreateSolidBrush(RGB(1, 2, 3)));
        handle = brush.GetSafeHandle();
        EXPECT_TRUE(IsLiveGdiObject(handle));
    }
    EXPECT_FALSE(IsLiveGdiObject(handle));
}

TEST(GdiObjectTest, DetachHandsOverAndAttachReplaces)
{
    CPen pen;
    ASSERT_TRUE(pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0)));
    HGDIOBJ first = pen.GetSafeHandle();
    ASSERT_TRUE(pen.CreatePen(PS_DASH, 1, RGB(0, 0, 0)));
    HGDIOBJ second = pen.GetSafeHandle();
    EXPECT_FALSE(IsLiveGdiObject(first)); // creating again deleted the first pen
    EXPECT_TRUE(IsLiveGdiObject(second));

    // After Detach the pen is empty, so DeleteObject has nothing to delete and the GDI pen lives
    // on until it is attached again.
    EXPECT_EQ(pen.Detach(), second);
    EXPECT_EQ(pen.GetSafeHandle(), nullptr);
    EXPECT_FALSE(pen.DeleteObject());
    EXPECT_TRUE(IsLiveGdiObject(second));
    EXPECT_TRUE(pen.Attach(second));
    EXPECT_TRUE(pen.Attach(second)); // attaching what it holds keeps it
    EXPECT_TRUE(IsLiveGdiObject(second));
    // A null handle is refused without dropping the held pen, which the successful DeleteObject
    // then shows.
    EXPECT_FALSE(pen.Attach(nullptr));
    EXPECT_TRUE(pen.DeleteObject());
    EXPECT_FALSE(IsLiveGdiObject(second));
}

TEST(GdiObjectTest, PointFontIsSizedForTheDevice)
{
    CFont font;
    // The size is in tenths of a point, 720 to the inch: at 96 pixels per inch, 90 gives 90 * 96 /
    // 720 = 12. The height is negative because it measures the characters without the internal
    // leading.
    ASSERT_TRUE(font.CreatePointFont(90, "Arial"));
    LOGFONTA logFont = {};
    ASSERT_TRUE(font.GetLogFont(&logFont));
    CClientDC screen(nullptr);
    EXPECT_EQ(logFont.lfHeight, -MulDiv(90, screen.GetDeviceCaps(LOGPIXELSY), 720));
    EXPECT_STREQ(logFont.lfFaceName, "Arial");

    // Under a mapping mode the height is in its logical units: 0.1 mm per unit.
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    dc.SetMapMode(MM_LOMETRIC);
    CFont printerFont;
    ASSERT_TRUE(printerFont.CreatePointFont(720, "Arial", &dc));
    ASSERT_TRUE(printerFont.GetLogFont(&logFont));
    // 72 points are one inch, 254 tenths of a millimetre, within the rounding to pixels.
    EXPECT_NEAR(logFont.lfHeight, -254, 3);
}

TEST(GdiObjectTest, BitmapsReportTheirSize)
{
    CClientDC screen(nullptr);
    CBitmap bitmap;
    EXPECT_EQ(bitmap.GetSize(), CSize(0, 0));
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, 17, 9));
    EXPECT_EQ(bitmap.GetSize(), CSize(17, 9));
    BITMAP info = {};
    ASSERT_TRUE(bitmap.GetBitmap(&info));
    EXPECT_EQ(info.bmWidth, 17);

    CBitmap missing;
    // A failed load must leave the wrapper empty.
    EXPECT_FALSE(missing.LoadBitmap(54321));
    EXPECT_EQ(missing.GetSafeHandle(), nullptr);
}

TEST(GdiObjectTest, RegionsCombine)
{
    CRgn left;
    CRgn right;
    CRgn both;
    ASSERT_TRUE(left.CreateRectRgn(0, 0, 10, 10));
    ASSERT_TRUE(right.CreateRectRgnIndirect(CRect(20, 0, 30, 10)));
    // CombineRgn writes into a region that already exists, so an empty one is made first.
    ASSERT_TRUE(both.CreateRectRgn(0, 0, 0, 0));
    EXPECT_EQ(both.CombineRgn(&left, &right, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(both.PtInRegion(CPoint(5, 5)));
    EXPECT_TRUE(both.PtInRegion(CPoint(25, 5)));
    EXPECT_FALSE(both.PtInRegion(CPoint(15, 5)));
    CRect box;
    EXPECT_EQ(both.GetRgnBox(box), COMPLEXREGION);
    // The box spans the gap as well, although (15, 5) is not in the region.
    EXPECT_EQ(box, CRect(0, 0, 30, 10));
}

TEST(GdiObjectTest, SystemColourBrushIsTheSystemsOwn)
{
    CBrush brush;
    ASSERT_TRUE(brush.CreateSysColorBrush(COLOR_WINDOW));
    // The same handle shows that the system's shared brush was taken and no new one made.
    EXPECT_EQ(static_cast<HBRUSH>(brush), ::GetSysColorBrush(COLOR_WINDOW));
    LOGBRUSH info = {};
    ASSERT_EQ(brush.GetObject(sizeof(info), &info), static_cast<int>(sizeof(info)));
    EXPECT_EQ(info.lbColor, ::GetSysColor(COLOR_WINDOW));
}
