// CPoint, CSize and CRect: the Win32 POINT, SIZE and RECT with the operations drawing
// and layout code uses. A rectangle holds its left and top edges and excludes its right
// and bottom edges, as in Win32.
#pragma once

#include <windows.h>

#include <utility>

// A width and a height.
class CSize : public SIZE
{
public:
    CSize() : SIZE{0, 0} {}
    CSize(int width, int height) : SIZE{width, height} {}
    // Not explicit, so a plain SIZE filled in by Win32 converts by itself.
    CSize(const SIZE& size) : SIZE(size) {}

    bool operator==(const SIZE& other) const { return cx == other.cx && cy == other.cy; }
    bool operator!=(const SIZE& other) const { return !(*this == other); }
    CSize& operator+=(const SIZE& other) { cx += other.cx; cy += other.cy; return *this; }
    CSize& operator-=(const SIZE& other) { cx -= other.cx; cy -= other.cy; return *this; }
    CSize operator+(const SIZE& other) const { return CSize(cx + other.cx, cy + other.cy); }
    CSize operator-(const SIZE& other) const { return CSize(cx - other.cx, cy - other.cy); }
    CSize operator-() const { return CSize(-cx, -cy); }
};

// A point, with the offsets layout code adds and subtracts.
class CPoint : public POINT
{
public:
    CPoint() : POINT{0, 0} {}
    CPoint(int xValue, int yValue) : POINT{xValue, yValue} {}
    CPoint(const POINT& point) : POINT(point) {}

    void Offset(int dx, int dy) { x += dx; y += dy; }
    void Offset(const SIZE& size) { Offset(size.cx, size.cy); }

    bool operator==(const POINT& other) const { return x == other.x && y == other.y; }
    bool operator!=(const POINT& other) const { return !(*this == other); }
    CPoint& operator+=(const SIZE& size) { Offset(size.cx, size.cy); return *this; }
    CPoint& operator-=(const SIZE& size) { Offset(-size.cx, -size.cy); return *this; }
    CPoint operator+(const SIZE& size) const { return CPoint(x + size.cx, y + size.cy); }
    CPoint operator-(const SIZE& size) const { return CPoint(x - size.cx, y - size.cy); }
    // The distance between two points.
    CSize operator-(const POINT& other) const { return CSize(x - other.x, y - other.y); }
    CPoint operator-() const { return CPoint(-x, -y); }
};

// A rectangle that excludes its right and bottom edges, with the tests and changes layout
// code uses.
class CRect : public RECT
{
public:
    CRect() : RECT{0, 0, 0, 0} {}
    CRect(int l, int t, int r, int b) : RECT{l, t, r, b} {}
    CRect(const RECT& rect) : RECT(rect) {}
    // The size is added to the corner to get the excluded edges: (10, 20) with size (30, 40) gives
    // right 40 and bottom 60.
    CRect(const POINT& topLeft, const SIZE& size) : RECT{topLeft.x, topLeft.y, topLeft.x + size.cx, topLeft.y + size.cy} {}
    CRect(const POINT& topLeft, const POINT& bottomRight) : RECT{topLeft.x, topLeft.y, bottomRight.x, bottomRight.y} {}

    // Attributes
    int Width() const { return right - left; }
    int Height() const { return bottom - top; }
    CSize Size() const { return CSize(Width(), Height()); }
    CPoint TopLeft() const { return CPoint(left, top); }
    CPoint BottomRight() const { return CPoint(right, bottom); }
    // Integer division rounds toward zero: edges 0 and 5 give 2, edges -5 and 0 give -2.
    CPoint CenterPoint() const { return CPoint((left + right) / 2, (top + bottom) / 2); }
    // Empty: no area (width or height not positive). Null: all four edges are 0.
    BOOL IsRectEmpty() const { return ::IsRectEmpty(this); }
    // Stricter than empty: (5, 5, 5, 5) has no area but is not null.
    BOOL IsRectNull() const { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    // Expects ordered edges; a rectangle with left > right contains no point.
    BOOL PtInRect(const POINT& point) const { return ::PtInRect(this, point); }
    BOOL EqualRect(const RECT& other) const { return ::EqualRect(this, &other); }

    // These conversions let a CRect be passed without `&`. The pointer refers to this object, so a
    // callee taking LPRECT changes it in place.
    operator LPRECT() { return this; }
    operator LPCRECT() const { return this; }

    // Operations
    void SetRect(int l, int t, int r, int b) { ::SetRect(this, l, t, r, b); }
    void SetRectEmpty() { ::SetRectEmpty(this); }
    void OffsetRect(int dx, int dy) { ::OffsetRect(this, dx, dy); }
    void OffsetRect(const POINT& point) { OffsetRect(point.x, point.y); }
    void OffsetRect(const SIZE& size) { OffsetRect(size.cx, size.cy); }
    // The right edge must be set first because Width() still reads the old left. Moving 10..30 to
    // 50 gives right 70, then left 50; the other way round the width would come out as -20.
    void MoveToX(int x) { right = x + Width(); left = x; }
    // Same order as MoveToX: Height() needs the old top.
    void MoveToY(int y) { bottom = y + Height(); top = y; }
    void MoveToXY(int x, int y) { MoveToX(x); MoveToY(y); }
    // Each edge moves outward, so the width grows by twice dx: 10..30 inflated by 5 becomes 5..35.
    // Negative amounts shrink it.
    void InflateRect(int dx, int dy) { ::InflateRect(this, dx, dy); }
    void InflateRect(const SIZE& size) { InflateRect(size.cx, size.cy); }
    void InflateRect(int l, int t, int r, int b) { left -= l; top -= t; right += r; bottom += b; }
    // Nothing stops at zero: deflating 0..10 by 6 gives 6..4, a width of -2. Check IsRectEmpty
    // when the margins may exceed the size.
    void DeflateRect(int dx, int dy) { InflateRect(-dx, -dy); }
    void DeflateRect(const SIZE& size) { InflateRect(-size.cx, -size.cy); }
    void DeflateRect(int l, int t, int r, int b) { InflateRect(-l, -t, -r, -b); }
    // Swaps edges so that left <= right and top <= bottom.
    void NormalizeRect();
    // This becomes the intersection of a and b; FALSE (and empty) when they do not meet.
    BOOL IntersectRect(const RECT& a, const RECT& b) { return ::IntersectRect(this, &a, &b); }
    // This becomes the smallest rectangle holding a and b; empty rectangles are ignored.
    BOOL UnionRect(const RECT& a, const RECT& b) { return ::UnionRect(this, &a, &b); }

    // Compares the four edges, so two empty rectangles in different places are not equal.
    bool operator==(const RECT& other) const { return EqualRect(other) != FALSE; }
    bool operator!=(const RECT& other) const { return !(*this == other); }
    CRect& operator+=(const POINT& point) { OffsetRect(point); return *this; }
    CRect& operator+=(const SIZE& size) { OffsetRect(size); return *this; }
    // OffsetRect adds, so both coordinates are negated to move back.
    CRect& operator-=(const POINT& point) { OffsetRect(-point.x, -point.y); return *this; }
    CRect& operator-=(const SIZE& size) { OffsetRect(-size.cx, -size.cy); return *this; }
    CRect& operator&=(const RECT& other) { IntersectRect(*this, other); return *this; }
    CRect& operator|=(const RECT& other) { UnionRect(*this, other); return *this; }
    // The binary operators build their result in a separate rectangle and leave both operands
    // unchanged.
    CRect operator+(const POINT& point) const { CRect result(*this); result += point; return result; }
    CRect operator+(const SIZE& size) const { CRect result(*this); result += size; return result; }
    CRect operator-(const POINT& point) const { CRect result(*this); result -= point; return result; }
    CRect operator-(const SIZE& size) const { CRect result(*this); result -= size; return result; }
    // (0, 0, 10, 10) & (5, 5, 20, 20) is (5, 5, 10, 10). Rectangles that only share an edge do not
    // meet, and the result is all zeros.
    CRect operator&(const RECT& other) const { CRect result; result.IntersectRect(*this, other); return result; }
    // The result also covers any gap: (0, 0, 10, 10) | (20, 0, 30, 10) is (0, 0, 30, 10).
    CRect operator|(const RECT& other) const { CRect result; result.UnionRect(*this, other); return result; }
};

// Each axis is put in order by itself: (30, 5, 10, 20) becomes (10, 5, 30, 20), with top and
// bottom untouched.
inline void CRect::NormalizeRect()
{
    if (left > right)
        std::swap(left, right);
    if (top > bottom)
        std::swap(top, bottom);
}
