/*
 * Creates GDI objects and passes each new handle to Attach, the step through which a wrapper takes
 * ownership. When GDI fails to create something it returns null; Attach then answers FALSE and the
 * wrapper keeps the object it held before. On success the old object is deleted first, so it
 * should no longer be selected into a DC. The queries go straight to GDI with the handle held.
 */
#include "framework/windows/Gdi.h"

#include "framework/core/String.h"
#include "framework/windows/DC.h"

#include <cstdlib>

// [SECTION] CGdiObject

int CGdiObject::GetObject(int size, void* buffer) const
{
    // GDI also answers 0 for a failed query, so callers handle an empty wrapper and a failure
    // alike.
    return m_hObject ? ::GetObjectA(m_hObject, size, buffer) : 0;
}

BOOL CGdiObject::Attach(HGDIOBJ object)
{
    if (!object)
        return FALSE;
    // Attaching the handle already held must not delete it, or the wrapper would be left with a
    // dead handle.
    if (object != m_hObject)
    {
        DeleteObject();
        m_hObject = object;
    }
    return TRUE;
}

HGDIOBJ CGdiObject::Detach()
{
    HGDIOBJ object = m_hObject;
    m_hObject = nullptr;
    return object;
}

BOOL CGdiObject::DeleteObject()
{
    if (!m_hObject)
        return FALSE;
    // Detach clears m_hObject before GDI is asked, so the wrapper is empty whatever GDI answers
    // and a second call cannot delete the same handle again.
    return ::DeleteObject(Detach());
}

// [SECTION] CFont

BOOL CFont::GetLogFont(LOGFONTA* logFont) const
{
    return GetObject(sizeof(LOGFONTA), logFont) == sizeof(LOGFONTA);
}

BOOL CFont::CreateFontIndirect(const LOGFONTA* logFont)
{
    return Attach(::CreateFontIndirectA(logFont));
}

BOOL CFont::CreatePointFont(int pointSize, const char* faceName, CDC* dc)
{
    LOGFONTA logFont = {};
    logFont.lfCharSet = DEFAULT_CHARSET;
    // Still in tenths of a point here; CreatePointFontIndirect does the conversion.
    logFont.lfHeight = pointSize;
    // Cuts a long name to LF_FACESIZE - 1 characters and always terminates it.
    lstrcpynA(logFont.lfFaceName, faceName, LF_FACESIZE);
    return CreatePointFontIndirect(&logFont, dc);
}

BOOL CFont::CreatePointFontIndirect(const LOGFONTA* logFont, CDC* dc)
{
    // Tenths of a point to device pixels, then to the logical units of the DC's mapping mode.
    HDC hdc = dc ? dc->GetSafeHdc() : ::GetDC(nullptr);
    // 720 is 72 points an inch times ten: at 96 dots an inch a height of 120 (12 points) gives 96
    // * 120 / 720 = 16 pixels. The origin is converted along with it because DPtoLP also applies
    // the DC's origins, which cancel out in the difference below.
    POINT points[2] = {{0, 0}, {0, MulDiv(::GetDeviceCaps(hdc, LOGPIXELSY), logFont->lfHeight, 720)}};
    ::DPtoLP(hdc, points, 2);
    if (!dc)
        ::ReleaseDC(nullptr, hdc);

    LOGFONTA scaled = *logFont;
    // A negative lfHeight asks for the character height instead of the cell height. The abs is
    // needed because the y axis of some mapping modes points up; 16 units become -16 either way.
    scaled.lfHeight = -std::abs(points[1].y - points[0].y);
    return CreateFontIndirect(&scaled);
}

// [SECTION] CPen

BOOL CPen::CreatePen(int style, int width, COLORREF color)
{
    return Attach(::CreatePen(style, width, color));
}

// [SECTION] CBrush

BOOL CBrush::CreateSolidBrush(COLORREF color)
{
    return Attach(::CreateSolidBrush(color));
}

BOOL CBrush::CreatePatternBrush(const CBitmap* bitmap)
{
    return Attach(::CreatePatternBrush(*bitmap));
}

BOOL CBrush::CreateSysColorBrush(int index)
{
    // System colour brushes belong to the system; deleting them later is harmless.
    return Attach(::GetSysColorBrush(index));
}

// [SECTION] CBitmap

BOOL CBitmap::GetBitmap(BITMAP* info) const
{
    return GetObject(sizeof(BITMAP), info) == sizeof(BITMAP);
}

CSize CBitmap::GetSize() const
{
    BITMAP info = {};
    return GetBitmap(&info) ? CSize(info.bmWidth, info.bmHeight) : CSize();
}

BOOL CBitmap::CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits)
{
    return Attach(::CreateBitmap(width, height, planes, bitsPerPixel, bits));
}

BOOL CBitmap::CreateCompatibleBitmap(CDC* dc, int width, int height)
{
    // The bitmap takes its colour format from `dc`. A fresh memory DC holds a monochrome bitmap,
    // so pass the window or screen DC to get colour.
    return Attach(::CreateCompatibleBitmap(dc->GetSafeHdc(), width, height));
}

BITMAPINFO TopDownDibInfo(int width, int height)
{
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // The negative height is what makes row 0 the top one; a positive height would store the
    // bottom row first.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    return info;
}

BOOL CBitmap::CreateTopDownDIB(int width, int height, DWORD** bits)
{
    BITMAPINFO info = TopDownDibInfo(width, height);
    // DIB_RGB_COLORS does not use a DC's palette, so no DC is needed.
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(bits));
}

BOOL CBitmap::CreateDIBSection(CDC* dc, const BITMAPINFO* info, UINT usage, void** bits)
{
    return Attach(::CreateDIBSection(dc ? dc->GetSafeHdc() : nullptr, info, usage, bits, nullptr, 0));
}

BOOL CBitmap::LoadBitmap(UINT resourceId)
{
    // The number travels inside the pointer value, so the overload for names serves both.
    return LoadBitmap(MAKEINTRESOURCEA(resourceId));
}

BOOL CBitmap::LoadBitmap(const char* resourceName)
{
    return Attach(::LoadBitmapA(GetResourceInstance(), resourceName));
}

// [SECTION] CRgn

BOOL CRgn::PtInRegion(const POINT& point) const
{
    return ::PtInRegion(*this, point.x, point.y);
}

int CRgn::GetRgnBox(LPRECT rect) const
{
    return ::GetRgnBox(*this, rect);
}

BOOL CRgn::CreateRectRgn(int left, int top, int right, int bottom)
{
    return Attach(::CreateRectRgn(left, top, right, bottom));
}

BOOL CRgn::CreateRectRgnIndirect(LPCRECT rect)
{
    return Attach(::CreateRectRgnIndirect(rect));
}

int CRgn::CombineRgn(const CRgn* a, const CRgn* b, int mode)
{
    // The destination must exist: Win32 combines into an existing region.
    return ::CombineRgn(*this, *a, b ? static_cast<HRGN>(*b) : nullptr, mode);
}
