// GDI object wrappers: each owns one GDI handle and deletes it when it goes, so drawing
// code never deletes by hand. Copying is deleted; a wrapper passes where its handle type
// is expected (CFont to HFONT, ...).
#pragma once

#include "framework/windows/Geometry.h"

#include <windows.h>

class CDC;

// The base of the wrappers: owns one GDI handle and deletes it with itself.
class CGdiObject
{
public:
    CGdiObject() = default;
    CGdiObject(const CGdiObject&) = delete;
    CGdiObject& operator=(const CGdiObject&) = delete;
    virtual ~CGdiObject() { DeleteObject(); }

    // Attributes
    HGDIOBJ GetSafeHandle() const { return m_hObject; }
    int GetObject(int size, void* buffer) const;

    // Operations
    // Takes ownership of `object`, deleting the object held before.
    BOOL Attach(HGDIOBJ object);
    // Gives up ownership; the caller deletes the returned object.
    HGDIOBJ Detach();
    // Deletes the object held, if any; FALSE when there was none or GDI refused.
    BOOL DeleteObject();

protected:
    HGDIOBJ m_hObject = nullptr;
};

// A font, made from a LOGFONT or from a point size and face name.
class CFont : public CGdiObject
{
public:
    // Attributes
    operator HFONT() const { return static_cast<HFONT>(m_hObject); }
    BOOL GetLogFont(LOGFONTA* logFont) const;

    // Operations
    BOOL CreateFontIndirect(const LOGFONTA* logFont);
    // Size in tenths of a point, converted for `dc` (the screen when null).
    BOOL CreatePointFont(int pointSize, const char* faceName, CDC* dc = nullptr);
    // Like CreateFontIndirect with lfHeight in tenths of a point, converted for `dc`.
    BOOL CreatePointFontIndirect(const LOGFONTA* logFont, CDC* dc = nullptr);
};

// A pen of one style, width and colour.
class CPen : public CGdiObject
{
public:
    // Attributes
    operator HPEN() const { return static_cast<HPEN>(m_hObject); }

    // Operations
    BOOL CreatePen(int style, int width, COLORREF color);
};

class CBitmap;

// A solid, pattern or system-colour brush.
class CBrush : public CGdiObject
{
public:
    // Attributes
    operator HBRUSH() const { return static_cast<HBRUSH>(m_hObject); }

    // Operations
    BOOL CreateSolidBrush(COLORREF color);
    // The brush keeps no reference to the bitmap; the bitmap may go after this call.
    BOOL CreatePatternBrush(const CBitmap* bitmap);
    // The system's brush for a COLOR_xxx index.
    BOOL CreateSysColorBrush(int index);
};

// A bitmap: compatible with a DC, a DIB section, or loaded from the program's resources.
class CBitmap : public CGdiObject
{
public:
    // Attributes
    operator HBITMAP() const { return static_cast<HBITMAP>(m_hObject); }
    BOOL GetBitmap(BITMAP* info) const;
    // Width and height in pixels; (0, 0) without a bitmap.
    CSize GetSize() const;

    // Operations
    BOOL CreateBitmap(int width, int height, UINT planes, UINT bitsPerPixel, const void* bits);
    BOOL CreateCompatibleBitmap(CDC* dc, int width, int height);
    // A device-independent bitmap; `bits` receives the pixel memory, valid while the bitmap lives.
    BOOL CreateDIBSection(CDC* dc, const BITMAPINFO* info, UINT usage, void** bits);
    // A 32-bit top-down DIB section (see TopDownDibInfo); `bits` receives row 0 first.
    BOOL CreateTopDownDIB(int width, int height, DWORD** bits);
    // From the program's resources (GetResourceInstance).
    BOOL LoadBitmap(UINT resourceId);
    BOOL LoadBitmap(const char* resourceName);
};

// Header of a 32-bit top-down device-independent bitmap: row 0 first, one DWORD a pixel.
BITMAPINFO TopDownDibInfo(int width, int height);

// A region, made from rectangles, that clips drawing and answers hit tests.
class CRgn : public CGdiObject
{
public:
    // Attributes
    operator HRGN() const { return static_cast<HRGN>(m_hObject); }
    BOOL PtInRegion(const POINT& point) const;
    int GetRgnBox(LPRECT rect) const;

    // Operations
    BOOL CreateRectRgn(int left, int top, int right, int bottom);
    BOOL CreateRectRgnIndirect(LPCRECT rect);
    // This region becomes a combined with b (RGN_AND, RGN_OR, ...); returns the region type.
    int CombineRgn(const CRgn* a, const CRgn* b, int mode);
};
