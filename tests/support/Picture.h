// Pictures for pixel checks: CapturePicture sends WM_PRINTCLIENT into a memory
// DC holding a 32-bit top-down DIB section and keeps the pixels.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class Picture
{
public:
    // `pixels` are DIB pixels (0x00RRGGBB), top row first.
    Picture(int width, int height, std::vector<DWORD> pixels);

    // Attributes
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The colour at (x, y); throws std::out_of_range outside the picture.
    COLORREF At(int x, int y) const;
    // How many pixels of `area` (clipped to the picture) have the colour.
    int CountPixels(COLORREF color, const RECT& area) const;

    // Same size and every pixel the same.
    bool operator==(const Picture& other) const
    {
        return m_width == other.m_width && m_height == other.m_height && m_pixels == other.m_pixels;
    }
    bool operator!=(const Picture& other) const { return !(*this == other); }

private:
    int m_width;
    int m_height;
    std::vector<DWORD> m_pixels;
};

// n pixels from (x, y) stepping by (dx, dy): '#' where the pixel has the colour, '.' elsewhere.
std::string Trace(const Picture& picture, int x, int y, int dx, int dy, int n, COLORREF color);

// The window's client area as it paints itself for WM_PRINTCLIENT (PRF_CLIENT |
// PRF_ERASEBKGND). Pixels the window does not paint are black.
Picture CapturePicture(HWND hwnd, int width, int height);
// The same for the window's whole client size.
Picture CapturePicture(HWND hwnd);
// What the window's client area shows on the screen now, drawn over it after its own
// paint (tracking lines) included, read back from its window DC.
Picture CaptureScreen(HWND hwnd);
