// A canvas to draw on and read back pixel by pixel in device coordinates: a 32-bit
// top-down DIB section selected into a memory DC, for drawing code that takes a CDC
// (the paint manager) or an HDC (the image manager).
#pragma once

#include "framework/windows/DC.h"
#include "framework/windows/Gdi.h"
#include "tests/support/Picture.h"

#include <windows.h>

class Canvas
{
public:
    Canvas(int width, int height, COLORREF fill = RGB(255, 255, 255));
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Attributes
    CDC* GetDC() { return &m_dc; }
    HDC GetSafeHdc() const { return m_dc.GetSafeHdc(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // What is drawn so far.
    Picture Snapshot() const;
    // The colour at (x, y); throws std::out_of_range outside the canvas.
    COLORREF Pixel(int x, int y) const { return Snapshot().At(x, y); }

    // Operations
    void Fill(COLORREF colour);

private:
    int m_width;
    int m_height;
    CBitmap m_bitmap;
    DWORD* m_bits; // the bitmap's pixels, top row first
    CMemoryDC m_dc; // holds m_bitmap selected for its life
};
