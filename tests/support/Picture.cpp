/*
 * Gets a window's pixels into a Picture and answers questions about them. Both captures draw into
 * a DIB section through a memory DC: CapturePicture has the window paint itself there,
 * CaptureScreen copies what its DC already shows. The pixels are then copied into the Picture,
 * which no longer needs the bitmap.
 */
#include "tests/support/Picture.h"

#include "framework/windows/DC.h"

#include <algorithm>
#include <stdexcept>

Picture::Picture(int width, int height, std::vector<DWORD> pixels)
    : m_width(width), m_height(height), m_pixels(std::move(pixels))
{
}

COLORREF Picture::At(int x, int y) const
{
    if (x < 0 || y < 0 || x >= m_width || y >= m_height)
        throw std::out_of_range("pixel outside the picture");
    DWORD pixel = m_pixels[static_cast<size_t>(y) * m_width + x];
    // A DIB pixel has red in the high byte, a COLORREF in the low one: 0x00C80000 becomes RGB(200,
    // 0, 0), which is 0x000000C8.
    return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
}

int Picture::CountPixels(COLORREF color, const RECT& area) const
{
    int count = 0;
    // Clipping keeps At from throwing. Right and bottom are exclusive: left -5 and right 3 count
    // columns 0 to 2.
    for (int y = std::max<int>(area.top, 0); y < std::min<int>(area.bottom, m_height); ++y)
    {
        for (int x = std::max<int>(area.left, 0); x < std::min<int>(area.right, m_width); ++x)
        {
            if (At(x, y) == color)
                ++count;
        }
    }
    return count;
}

std::string Trace(const Picture& picture, int x, int y, int dx, int dy, int n, COLORREF color)
{
    std::string trace;
    // The whole run must lie inside the picture, or At throws.
    for (int i = 0; i < n; ++i)
        trace += picture.At(x + i * dx, y + i * dy) == color ? '#' : '.';
    return trace;
}

Picture CapturePicture(HWND hwnd, int width, int height)
{
    BITMAPINFO info = TopDownDibInfo(width, height);

    void* bits = nullptr;
    CBitmap bitmap;
    if (!bitmap.CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits) || !bits)
        throw std::runtime_error("no DIB section for the picture");
    {
        // GDI may batch drawing, so it is flushed before the bits are read directly.
        CMemoryDC dc(nullptr, bitmap);
        ::SendMessageA(hwnd, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(dc.GetSafeHdc()), PRF_CLIENT | PRF_ERASEBKGND);
        ::GdiFlush();
    }
    // The bits belong to the bitmap, so they are copied while it is still alive.
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    return Picture(width, height, std::vector<DWORD>(pixels, pixels + static_cast<size_t>(width) * height));
}

Picture CapturePicture(HWND hwnd)
{
    RECT client = {};
    ::GetClientRect(hwnd, &client);
    // A client rectangle starts at (0, 0), so right and bottom are its size.
    return CapturePicture(hwnd, client.right, client.bottom);
}

Picture CaptureScreen(HWND hwnd)
{
    RECT client = {};
    ::GetClientRect(hwnd, &client);
    BITMAPINFO info = TopDownDibInfo(client.right, client.bottom);
    void* bits = nullptr;
    CBitmap bitmap;
    if (!bitmap.CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits) || !bits)
        throw std::runtime_error("no DIB section for the picture");
    {
        CMemoryDC dc(nullptr, bitmap);
        // No paint message is sent here, so a repaint still pending does not show in the result.
        HDC screen = ::GetDC(hwnd);
        ::BitBlt(dc.GetSafeHdc(), 0, 0, client.right, client.bottom, screen, 0, 0, SRCCOPY);
        ::ReleaseDC(hwnd, screen);
        ::GdiFlush();
    }
    const DWORD* pixels = static_cast<const DWORD*>(bits);
    return Picture(client.right, client.bottom,
                   std::vector<DWORD>(pixels, pixels + static_cast<size_t>(client.right) * client.bottom));
}
