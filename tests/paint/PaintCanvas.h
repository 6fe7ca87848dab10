// The shared test canvas with a CDC over its memory DC, so that the paint manager can
// draw into it, read back as a Picture; and traces of pixel lines in pictures.
#pragma once

#include "framework/windows/DC.h"
#include "tests/support/Canvas.h"
#include "tests/support/Picture.h"

#include <windows.h>

#include <string>
#include <vector>

// n pixels from (x, y) stepping by (dx, dy): '#' where the pixel has the colour, '.' elsewhere.
inline std::string Trace(const Picture& picture, int x, int y, int dx, int dy, int n, COLORREF color)
{
    std::string trace;
    for (int i = 0; i < n; ++i)
        trace += picture.At(x + i * dx, y + i * dy) == color ? '#' : '.';
    return trace;
}

class PaintCanvas
{
public:
    PaintCanvas(int width, int height, COLORREF fill) : m_canvas(width, height, fill) { m_dc.Attach(m_canvas.GetDC()); }

    // Attributes
    CDC* GetDC() { return &m_dc; }
    Picture Snapshot() const
    {
        std::vector<DWORD> pixels;
        for (COLORREF color : m_canvas.Pixels())
            pixels.push_back((GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color));
        return Picture(m_canvas.Width(), m_canvas.Height(), std::move(pixels));
    }

    // Operations
    void Fill(COLORREF color) { m_canvas.Fill(color); }

private:
    Canvas m_canvas;
    CDC m_dc; // attached to the canvas's DC, which the canvas deletes
};
