// CDpi: the dots per inch a window is shown at, and the scaling of sizes designed at
// 96 DPI (the unit layouts are stored and printed in) to that window's pixels and back.
#pragma once

#include <windows.h>

// The DPI messages of systems newer than the one the SDK headers target.
#ifndef WM_DPICHANGED
#define WM_DPICHANGED 0x02E0
#endif
#ifndef WM_DPICHANGED_AFTERPARENT
#define WM_DPICHANGED_AFTERPARENT 0x02E3
#endif

class CDpi
{
public:
    static constexpr int designDpi = 96;

    explicit CDpi(int dpi = designDpi) : m_dpi(dpi > 0 ? dpi : designDpi) {}

    // The window's DPI (GetDpiForWindow where the system has it), else the screen's.
    static CDpi ForWindow(HWND hWnd);
    // The DPI that WM_DPICHANGED carries in its wParam.
    static CDpi FromDpiChanged(WPARAM wParam) { return CDpi(HIWORD(wParam)); }

    int Get() const { return m_dpi; }
    bool IsDesign() const { return m_dpi == designDpi; }

    // A size at 96 DPI in this DPI's pixels; a non-zero size stays at least one pixel.
    int Scale(int designSize) const;
    SIZE Scale(SIZE designSize) const { return {Scale(designSize.cx), Scale(designSize.cy)}; }
    // Each edge scaled (insets and margins as well as places).
    RECT Scale(const RECT& design) const
    {
        return {Scale(design.left), Scale(design.top), Scale(design.right), Scale(design.bottom)};
    }
    // Pixels at this DPI back in 96-DPI units.
    int Unscale(int pixels) const { return ::MulDiv(pixels, designDpi, m_dpi); }

    bool operator==(const CDpi& other) const { return m_dpi == other.m_dpi; }
    bool operator!=(const CDpi& other) const { return m_dpi != other.m_dpi; }

private:
    int m_dpi;
};
