// A 32-bit top-down DIB section selected into a memory DC, filled with one colour: the
// paint tests draw into it and read it back as a Picture.
#pragma once

#include "framework/windows/DC.h"
#include "framework/windows/Gdi.h"
#include "tests/support/Picture.h"

#include <windows.h>

#include <memory>

class Canvas
{
public:
    Canvas(int width, int height, COLORREF fill);

    // Attributes
    CDC* GetDC() { return m_dc.get(); }
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    // The pixels as drawn so far.
    Picture Snapshot() const;

    // Operations
    void Fill(COLORREF color);

private:
    int m_width;
    int m_height;
    DWORD* m_bits = nullptr; // the DIB section's pixels, valid while m_bitmap lives
    CBitmap m_bitmap;
    std::unique_ptr<CMemoryDC> m_dc;
};
