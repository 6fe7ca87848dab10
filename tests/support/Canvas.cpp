/*
 * Gives GDI and the test the same pixels: drawing goes through the memory DC, while Fill and
 * Snapshot use the memory directly, after GdiFlush has finished any batched drawing.
 */
#include "tests/support/Canvas.h"

#include <algorithm>
#include <stdexcept>

namespace {

DWORD* CreateBits(CBitmap& bitmap, int width, int height)
{
    DWORD* bits = nullptr;
    if (!bitmap.CreateTopDownDIB(width, height, &bits) || !bits)
        throw std::runtime_error("no DIB section for the canvas");
    return bits;
}

} // namespace

Canvas::Canvas(int width, int height, COLORREF fill)
    : m_width(width), m_height(height), m_bits(CreateBits(m_bitmap, width, height)), m_dc(nullptr, m_bitmap)
{
    Fill(fill);
}

Picture Canvas::Snapshot() const
{
    ::GdiFlush();
    return Picture(m_width, m_height, std::vector<DWORD>(m_bits, m_bits + static_cast<size_t>(m_width) * m_height));
}

void Canvas::Fill(COLORREF colour)
{
    ::GdiFlush();
    // A COLORREF keeps red in the low byte, a DIB pixel blue: RGB(200, 0, 0) is 0x0000C8 and is
    // stored as 0xC80000.
    std::fill(m_bits, m_bits + static_cast<size_t>(m_width) * m_height,
              (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour));
}
