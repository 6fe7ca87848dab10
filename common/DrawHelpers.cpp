/*
 * Lays gradients and one-bit patterns over a device context. CreatePatternBrush makes a pattern
 * into a brush, and FillPattern can then use it with different colours because the brush itself
 * holds none.
 */
#include "common/DrawHelpers.h"

namespace {

const DWORD ropDestAndPattern = 0x00A000C9; // DPa
const DWORD ropDestOrPattern = 0x00FA0089;  // DPo

TRIVERTEX Vertex(int x, int y, COLORREF color)
{
    TRIVERTEX vertex = {};
    vertex.x = x;
    vertex.y = y;
    // TRIVERTEX channels are 16 bits wide, so the shift takes 255 to 0xFF00.
    vertex.Red = static_cast<COLOR16>(GetRValue(color) << 8);
    vertex.Green = static_cast<COLOR16>(GetGValue(color) << 8);
    vertex.Blue = static_cast<COLOR16>(GetBValue(color) << 8);
    return vertex;
}

} // namespace

void CGRZDrawHelpers::GradientFill(CDC* dc, const RECT& rect, COLORREF from, COLORREF to, BOOL horizontal)
{
    if (rect.right <= rect.left || rect.bottom <= rect.top)
        return;
    TRIVERTEX vertices[2] = {Vertex(rect.left, rect.top, from), Vertex(rect.right, rect.bottom, to)};
    GRADIENT_RECT span = {0, 1};
    ::GradientFill(*dc, vertices, 2, &span, 1, horizontal ? GRADIENT_FILL_RECT_H : GRADIENT_FILL_RECT_V);
}

BOOL CGRZDrawHelpers::CreatePatternBrush(CBrush& brush, const WORD rows[8])
{
    // The brush keeps its own copy of the pattern, so the bitmap may go when this returns.
    CBitmap bitmap;
    return bitmap.CreateBitmap(8, 8, 1, 1, rows) && brush.CreatePatternBrush(&bitmap);
}

void CGRZDrawHelpers::FillPattern(CDC* dc, const CBrush& pattern, const RECT& rect, COLORREF color)
{
    // A monochrome brush takes the text colour for clear bits and the background colour
    // for set bits: first the set pixels are cleared to black, then the colour is added.
    CDCSelection brushSelection(*dc, &pattern);
    COLORREF previousText = dc->SetTextColor(RGB(255, 255, 255));
    COLORREF previousBack = dc->SetBkColor(RGB(0, 0, 0));
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    // Set bits give black and clear bits white here: ANDing blackens the first and keeps the
    // second.
    dc->PatBlt(rect.left, rect.top, width, height, ropDestAndPattern);
    dc->SetTextColor(RGB(0, 0, 0));
    dc->SetBkColor(color);
    // Now clear bits are black, so ORing keeps those pixels, while the blackened ones become
    // exactly `color`.
    dc->PatBlt(rect.left, rect.top, width, height, ropDestOrPattern);
    dc->SetBkColor(previousBack);
    dc->SetTextColor(previousText);
}
