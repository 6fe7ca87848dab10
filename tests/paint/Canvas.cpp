/*
 * Allocates the pixel memory first, then creates the DC that draws into it and fills it through
 * that DC; a snapshot flushes GDI's queued drawing before it copies the pixels.
 */
#include "tests/paint/Canvas.h"

#include <stdexcept>
#include <vector>

Canvas::Canvas(int width, int height, COLORREF fill) : m_width(width), m_height(height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory, so pixel (x, y) is m_bits[y * m_width +
    // x].
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* bits = nullptr;
    if (!m_bitmap.CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits) || !bits)
        throw std::runtime_error("no DIB section for the canvas");
    m_bits = static_cast<DWORD*>(bits);
    m_dc = std::make_unique<CMemoryDC>(nullptr, m_bitmap);
    Fill(fill);
}

Picture Canvas::Snapshot() const
{
    ::GdiFlush();
    return Picture(m_width, m_height, std::vector<DWORD>(m_bits, m_bits + static_cast<size_t>(m_width) * m_height));
}

void Canvas::Fill(COLORREF color)
{
    m_dc->FillSolidRect(0, 0, m_width, m_height, color);
}
