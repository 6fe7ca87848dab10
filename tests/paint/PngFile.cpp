/*
 * Copies a picture into a 32-bit DIB, wraps that in a GDI+ bitmap and encodes it as PNG, returning
 * FALSE when the DIB, GDI+ or the save fails.
 */
#include "tests/paint/PngFile.h"

#include "framework/windows/Gdi.h"

#include <algorithm>
// The GDI+ headers use min and max, which the build keeps out of the Windows headers.
namespace Gdiplus
{
using std::max;
using std::min;
} // namespace Gdiplus
#include <gdiplus.h>

BOOL SavePng(const Picture& picture, const wchar_t* path)
{
    CBitmap bitmap;
    DWORD* bits = nullptr;
    if (!bitmap.CreateTopDownDIB(picture.Width(), picture.Height(), &bits))
        return FALSE;
    for (int y = 0; y < picture.Height(); ++y)
    {
        for (int x = 0; x < picture.Width(); ++x)
        {
            COLORREF color = picture.At(x, y);
            // COLORREF has red in its low byte, the DIB has blue there, so RGB(1, 2, 3) is stored
            // as 0x010203.
            bits[y * picture.Width() + x] = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
        }
    }

    ULONG_PTR token = 0;
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&token, &input, nullptr) != Gdiplus::Ok)
        return FALSE;
    BOOL saved;
    {
        const CLSID pngEncoder = {0x557CF406, 0x1A04, 0x11D3, {0x9A, 0x73, 0x00, 0x00, 0xF8, 0x1E, 0xF3, 0x2E}};
        // The inner scope destroys the image before GdiplusShutdown, after which no GDI+ object
        // may be used or deleted.
        Gdiplus::Bitmap image(static_cast<HBITMAP>(bitmap), nullptr);
        saved = image.Save(path, &pngEncoder, nullptr) == Gdiplus::Ok;
    }
    Gdiplus::GdiplusShutdown(token);
    return saved;
}
