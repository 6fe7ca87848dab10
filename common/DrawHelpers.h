// CGRZDrawHelpers: drawing steps that several looks share and GDI has no single call
// for: gradient fills and monochrome patterns laid over what is already drawn.
#pragma once

#include "framework/windows/DC.h"
#include "framework/windows/Gdi.h"

#include <windows.h>

class CGRZDrawHelpers
{
public:
    CGRZDrawHelpers() = delete;

    // Fills the rectangle from `from` to `to`, left to right when horizontal, else top
    // to bottom.
    static void GradientFill(CDC* dc, const RECT& rect, COLORREF from, COLORREF to, BOOL horizontal);

    // An 8 x 8 monochrome pattern brush from eight rows; the low byte of each row holds
    // its pixels, the leftmost in the high bit.
    static BOOL CreatePatternBrush(CBrush& brush, const WORD rows[8]);

    // Paints `color` where the pattern brush has set bits and leaves the other pixels of
    // the rectangle as they are.
    static void FillPattern(CDC* dc, const CBrush& pattern, const RECT& rect, COLORREF color);
};
