/*
 * Checks the arithmetic of CRect, CPoint and CSize, mostly from tables of inputs and expected
 * results. Two rules run through the cases: the right and bottom edges do not belong to a
 * rectangle, and a rectangle without positive width and height is empty. The PrintTo functions
 * turn values into text for failures and for the traces that name the current table row.
 */
#include "framework/windows/Geometry.h"

#include <gtest/gtest.h>

#include <ostream>

// Printed by GoogleTest when a comparison fails.
static void PrintTo(const CRect& rect, std::ostream* os)
{
    *os << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

// GoogleTest finds PrintTo through the type of its argument, so the function stands in the global
// namespace, outside any unnamed one.
static void PrintTo(const CPoint& point, std::ostream* os)
{
    *os << "(" << point.x << ", " << point.y << ")";
}

TEST(RectTest, Measures)
{
    CRect rect(10, 20, 50, 80);
    EXPECT_EQ(rect.Width(), 40);
    EXPECT_EQ(rect.Height(), 60);
    EXPECT_EQ(rect.Size(), CSize(40, 60));
    EXPECT_EQ(rect.TopLeft(), CPoint(10, 20));
    EXPECT_EQ(rect.BottomRight(), CPoint(50, 80));
    // Halfway between the edges: (10 + 50) / 2 = 30 and (20 + 80) / 2 = 50.
    EXPECT_EQ(rect.CenterPoint(), CPoint(30, 50));
    EXPECT_EQ(CRect(CPoint(10, 20), CSize(40, 60)), rect);
    EXPECT_EQ(CRect(CPoint(10, 20), CPoint(50, 80)), rect);
    // Centres round towards zero, negative coordinates included.
    EXPECT_EQ(CRect(-5, -5, 0, 0).CenterPoint(), CPoint(-2, -2));
}

TEST(RectTest, EmptyAndNull)
{
    // Empty means a width or height of zero or less; null means that all four edges are 0. Each
    // null rectangle is thus empty, but CRect(5, 5, 5, 9) is empty and not null.
    struct Case
    {
        CRect rect;
        bool empty;
        bool null;
    };
    // Reversed edges count as empty: CRect(9, 0, 5, 4) has width -4.
    const Case cases[] = {
        {CRect(0, 0, 0, 0), true, true},     {CRect(0, 0, 1, 1), false, false}, {CRect(5, 5, 5, 9), true, false},
        {CRect(5, 5, 9, 5), true, false},    {CRect(9, 0, 5, 4), true, false},  {CRect(0, 9, 4, 5), true, false},
        {CRect(-3, -3, -1, -1), false, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.rect));
        // A BOOL may be any non-zero number, so it is compared with FALSE before it meets a bool.
        EXPECT_EQ(c.rect.IsRectEmpty() != FALSE, c.empty);
        EXPECT_EQ(c.rect.IsRectNull() != FALSE, c.null);
    }
}

TEST(RectTest, PointsOnTheRightAndBottomEdgesAreOutside)
{
    struct Case
    {
        CPoint point;
        bool inside;
    };
    const CRect rect(10, 10, 20, 30);
    // Inside are x from 10 to 19 and y from 10 to 29, so (19, 29) is the last point and (20, 15)
    // is already out.
    const Case cases[] = {
        {CPoint(10, 10), true},  {CPoint(19, 29), true},  {CPoint(20, 15), false}, {CPoint(15, 30), false},
        {CPoint(9, 15), false},  {CPoint(15, 9), false},  {CPoint(15, 20), true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.point));
        EXPECT_EQ(rect.PtInRect(c.point) != FALSE, c.inside);
    }
}

TEST(RectTest, IntersectAndUnion)
{
    // Holds two rectangles, whether they overlap, and the expected results. Without overlap the
    // intersection is the null rectangle.
    struct Case
    {
        CRect a;
        CRect b;
        bool meet;
        CRect intersection;
        CRect unionRect;
    };
    const Case cases[] = {
        {CRect(0, 0, 10, 10), CRect(5, 5, 15, 15), true, CRect(5, 5, 10, 10), CRect(0, 0, 15, 15)},
        {CRect(0, 0, 10, 10), CRect(2, 2, 4, 4), true, CRect(2, 2, 4, 4), CRect(0, 0, 10, 10)},
        // Touching edges do not overlap.
        {CRect(0, 0, 10, 10), CRect(10, 0, 20, 10), false, CRect(), CRect(0, 0, 20, 10)},
        {CRect(0, 0, 10, 10), CRect(20, 20, 30, 30), false, CRect(), CRect(0, 0, 30, 30)},
        // An empty rectangle takes no part in a union.
        {CRect(0, 0, 10, 10), CRect(50, 50, 50, 60), false, CRect(), CRect(0, 0, 10, 10)},
        {CRect(), CRect(), false, CRect(), CRect()},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::PrintToString(c.a) + " with " + testing::PrintToString(c.b));
        CRect intersection;
        // The return value and the stored rectangle are checked apart, since a failed intersection
        // must still set its result to zeros.
        EXPECT_EQ(intersection.IntersectRect(c.a, c.b) != FALSE, c.meet);
        EXPECT_EQ(intersection, c.intersection);
        EXPECT_EQ(c.a & c.b, c.intersection);
        CRect unionRect;
        unionRect.UnionRect(c.a, c.b);
        EXPECT_EQ(unionRect, c.unionRect);
        EXPECT_EQ(c.a | c.b, c.unionRect);

        // A copy, because the compound operators change their left side and the table is const.
        // They must agree with the named methods and with & and |.
        CRect assigned = c.a;
        assigned &= c.b;
        EXPECT_EQ(assigned, c.intersection);
        assigned = c.a;
        assigned |= c.b;
        EXPECT_EQ(assigned, c.unionRect);
    }
}

TEST(RectTest, InflateDeflateAndOffset)
{
    CRect rect(10, 10, 20, 20);
    // Both sides move, so the width grows by twice the amount: left 10 - 2 = 8 and right 20 + 2 =
    // 22.
    rect.InflateRect(2, 3);
    EXPECT_EQ(rect, CRect(8, 7, 22, 23));
    rect.DeflateRect(2, 3);
    EXPECT_EQ(rect, CRect(10, 10, 20, 20));
    // Four values are for left, top, right and bottom in turn: 10 - 1, 10 - 2, 20 + 3 and 20 + 4.
    rect.InflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(9, 8, 23, 24));
    rect.DeflateRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(10, 10, 20, 20));
    rect.InflateRect(CSize(5, 5));
    rect.DeflateRect(CSize(5, 5));
    EXPECT_EQ(rect, CRect(10, 10, 20, 20));

    rect.OffsetRect(5, -5);
    EXPECT_EQ(rect, CRect(15, 5, 25, 15));
    // Adding a point or a size shifts the whole rectangle and does not resize it.
    rect += CPoint(-5, 5);
    EXPECT_EQ(rect, CRect(10, 10, 20, 20));
    rect -= CSize(10, 10);
    EXPECT_EQ(rect, CRect(0, 0, 10, 10));
    EXPECT_EQ(rect + CSize(3, 4), CRect(3, 4, 13, 14));
    EXPECT_EQ(rect - CPoint(3, 4), CRect(-3, -4, 7, 6));

    // Sets the top left corner and keeps the size of 10 by 10.
    rect.MoveToXY(100, 200);
    EXPECT_EQ(rect, CRect(100, 200, 110, 210));
}

TEST(RectTest, NormalizeSwapsReversedEdges)
{
    // The same rectangle with both axes reversed, x alone, y alone, and neither. Each axis is
    // swapped on its own, and the last must stay as it is.
    const CRect cases[] = {CRect(10, 20, 0, 5), CRect(10, 5, 0, 20), CRect(0, 20, 10, 5), CRect(0, 5, 10, 20)};
    // Taken by value, because NormalizeRect changes the rectangle in place.
    for (CRect rect : cases)
    {
        SCOPED_TRACE(testing::PrintToString(rect));
        rect.NormalizeRect();
        EXPECT_EQ(rect, CRect(0, 5, 10, 20));
    }
}

TEST(RectTest, SetAndCompare)
{
    CRect rect;
    rect.SetRect(1, 2, 3, 4);
    EXPECT_EQ(rect, CRect(1, 2, 3, 4));
    EXPECT_NE(rect, CRect(1, 2, 3, 5));
    EXPECT_TRUE(rect.EqualRect(CRect(1, 2, 3, 4)));
    rect.SetRectEmpty();
    EXPECT_TRUE(rect.IsRectNull());

    // Passes as a RECT pointer to Win32.
    CRect target(0, 0, 10, 10);
    ::OffsetRect(target, 1, 1);
    // The call reached target itself through the pointer and not a temporary copy.
    EXPECT_EQ(target, CRect(1, 1, 11, 11));
}

TEST(PointAndSizeTest, Arithmetic)
{
    CPoint point(3, 4);
    point += CSize(1, 1);
    EXPECT_EQ(point, CPoint(4, 5));
    point -= CSize(2, 2);
    EXPECT_EQ(point, CPoint(2, 3));
    point.Offset(-2, -3);
    EXPECT_EQ(point, CPoint(0, 0));
    // The difference of two points is a size, while a point plus a size is again a point.
    EXPECT_EQ(CPoint(10, 10) - CPoint(4, 3), CSize(6, 7));
    EXPECT_EQ(CPoint(1, 2) + CSize(3, 4), CPoint(4, 6));
    EXPECT_EQ(-CPoint(1, -2), CPoint(-1, 2));
    EXPECT_EQ(CSize(1, 2) + CSize(3, 4), CSize(4, 6));
    EXPECT_EQ(CSize(1, 2) - CSize(3, 4), CSize(-2, -2));
    EXPECT_NE(CSize(1, 2), CSize(2, 1));
}
