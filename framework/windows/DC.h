// Device contexts. CDC wraps an HDC; it deletes the DCs it creates itself
// (CreateCompatibleDC, CreateDC) and leaves attached ones to whoever made them. The
// derived DCs acquire their HDC in the constructor and give it back in the destructor:
// CPaintDC (BeginPaint/EndPaint), CClientDC and CWindowDC (GetDC/ReleaseDC) and
// CMemoryDC (a compatible memory DC drawing into a given bitmap). CDCSelection and
// CDCSavedState put back what a scope selected into or changed on a DC.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/Gdi.h"
#include "framework/windows/Geometry.h"

#include <windows.h>

#include <string>

class CWnd;

// A device context for drawing: an HDC of its own or one attached from elsewhere.
class CDC
{
public:
    CDC() = default;
    CDC(const CDC&) = delete;
    CDC& operator=(const CDC&) = delete;
    ~CDC() { DeleteDC(); }

    // Attributes
    HDC GetSafeHdc() const { return m_hDC; }
    operator HDC() const { return m_hDC; }
    // Set by the printing code (also for print preview, which draws on the screen).
    BOOL IsPrinting() const { return m_printing; }
    void SetPrinting(BOOL printing) { m_printing = printing; }
    int GetDeviceCaps(int index) const;

    // Operations: lifetime
    // Wraps a DC made elsewhere (a message's HDC, a printer DC); it is not deleted here.
    BOOL Attach(HDC hdc);
    HDC Detach();
    // A memory DC compatible with `reference` (the screen when null), deleted with this object.
    BOOL CreateCompatibleDC(CDC* reference);
    // A DC for a device (a printer), deleted with this object.
    BOOL CreateDC(const char* driver, const char* device, const char* output, const DEVMODEA* mode);
    // Deletes a DC this object created; FALSE for none or an attached one.
    BOOL DeleteDC();
    int SaveDC();
    BOOL RestoreDC(int savedDC);

    // Operations: objects. Each returns the object that was selected before, to select back.
    HFONT SelectObject(const CFont* font);
    HPEN SelectObject(const CPen* pen);
    HBRUSH SelectObject(const CBrush* brush);
    HBITMAP SelectObject(const CBitmap* bitmap);
    HGDIOBJ SelectObject(HGDIOBJ object);
    HGDIOBJ SelectStockObject(int index);

    // Operations: attributes
    COLORREF SetTextColor(COLORREF color);
    COLORREF GetTextColor() const;
    COLORREF SetBkColor(COLORREF color);
    COLORREF GetBkColor() const;
    int SetBkMode(int mode);
    int GetBkMode() const;
    UINT SetTextAlign(UINT flags);
    UINT GetTextAlign() const;
    int SetROP2(int mode);
    int SetStretchBltMode(int mode);

    // Operations: coordinates
    int SetMapMode(int mode);
    int GetMapMode() const;
    CPoint SetViewportOrg(int x, int y);
    CPoint SetViewportOrg(const POINT& point) { return SetViewportOrg(point.x, point.y); }
    CPoint GetViewportOrg() const;
    CPoint OffsetViewportOrg(int dx, int dy);
    CPoint SetWindowOrg(int x, int y);
    CPoint SetWindowOrg(const POINT& point) { return SetWindowOrg(point.x, point.y); }
    CPoint GetWindowOrg() const;
    CSize SetViewportExt(int cx, int cy);
    CSize SetWindowExt(int cx, int cy);
    void LPtoDP(LPPOINT points, int count = 1) const;
    void LPtoDP(LPRECT rect) const;
    void LPtoDP(LPSIZE size) const;
    void DPtoLP(LPPOINT points, int count = 1) const;
    void DPtoLP(LPRECT rect) const;
    void DPtoLP(LPSIZE size) const;
    // A size in hundredths of a millimetre to logical units, through the device's resolution.
    void HIMETRICtoLP(LPSIZE size) const;

    // Operations: clipping
    int IntersectClipRect(int left, int top, int right, int bottom);
    int IntersectClipRect(LPCRECT rect);
    int ExcludeClipRect(LPCRECT rect);
    // A null region removes the clipping.
    int SelectClipRgn(const CRgn* region);
    int GetClipBox(LPRECT rect) const;

    // Operations: filling and lines
    void FillSolidRect(LPCRECT rect, COLORREF color);
    void FillSolidRect(int x, int y, int cx, int cy, COLORREF color);
    void FillRect(LPCRECT rect, const CBrush* brush);
    void FrameRect(LPCRECT rect, const CBrush* brush);
    // A one-pixel frame: top and left in `topLeft`, bottom and right in `bottomRight`.
    void Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight);
    void Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight);
    void DrawFocusRect(LPCRECT rect);
    BOOL DrawEdge(LPRECT rect, UINT edge, UINT flags);
    BOOL DrawFrameControl(LPRECT rect, UINT type, UINT state);
    CPoint MoveTo(int x, int y);
    CPoint MoveTo(const POINT& point) { return MoveTo(point.x, point.y); }
    BOOL LineTo(int x, int y);
    BOOL LineTo(const POINT& point) { return LineTo(point.x, point.y); }
    BOOL Rectangle(int left, int top, int right, int bottom);
    BOOL Rectangle(LPCRECT rect);
    BOOL Ellipse(LPCRECT rect);
    BOOL Polygon(const POINT* points, int count);
    BOOL Polyline(const POINT* points, int count);
    COLORREF SetPixel(int x, int y, COLORREF color);
    COLORREF GetPixel(int x, int y) const;

    // Operations: text (in the active code page; drawn and measured as UTF-16)
    // Returns the text height; with DT_CALCRECT `rect` receives the text's extent.
    // DT_END_ELLIPSIS on one line cuts between characters, never inside one.
    int DrawText(const char* text, int count, LPRECT rect, UINT format);
    int DrawText(const CString& text, LPRECT rect, UINT format);
    BOOL TextOut(int x, int y, const char* text, int count);
    BOOL TextOut(int x, int y, const CString& text);
    BOOL ExtTextOut(int x, int y, UINT options, LPCRECT rect, const char* text, int count);
    CSize GetTextExtent(const char* text, int count) const;
    CSize GetTextExtent(const CString& text) const;
    BOOL GetTextMetrics(TEXTMETRICA* metrics) const;

    // Operations: bitmaps
    BOOL BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop);
    BOOL StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                    int sourceHeight, DWORD rop);
    BOOL PatBlt(int x, int y, int width, int height, DWORD rop);
    BOOL DrawIcon(int x, int y, HICON icon);

protected:
    HDC m_hDC = nullptr;

private:
    // Cuts `text` to what fits `width` with "..." after it, at a character's end.
    void CutWithEllipsis(std::wstring& text, int width) const;

    BOOL m_created = FALSE;  // m_hDC was created here and is deleted here
    BOOL m_printing = FALSE; // drawing for the printer or print preview
};

// The DC of a WM_PAINT: BeginPaint in the constructor, EndPaint in the destructor.
class CPaintDC : public CDC
{
public:
    explicit CPaintDC(CWnd* wnd);
    ~CPaintDC();

    // Attributes
    const PAINTSTRUCT& GetPaintStruct() const { return m_paint; }

private:
    HWND m_hWnd;
    PAINTSTRUCT m_paint;
};

// The client-area DC of a window (of the screen when null), released in the destructor.
class CClientDC : public CDC
{
public:
    explicit CClientDC(CWnd* wnd);
    ~CClientDC();

private:
    HWND m_hWnd;
};

// The DC of a whole window, frame included (of the screen when null), released in the destructor.
class CWindowDC : public CDC
{
public:
    explicit CWindowDC(CWnd* wnd);
    ~CWindowDC();

private:
    HWND m_hWnd;
};

// Double buffering: a memory DC compatible with `reference` (the screen when null) that
// draws into `bitmap`. The bitmap stays with its owner and outlives the DC, so a window
// can keep the last image and copy it again without drawing.
class CMemoryDC : public CDC
{
public:
    CMemoryDC(CDC* reference, const CBitmap& bitmap);
    ~CMemoryDC();

private:
    HGDIOBJ m_oldBitmap;
};

// Selects a font, pen, brush or bitmap into a DC for a scope and selects back the object
// it replaced when the scope ends. The DC and the object must outlive the guard; a null
// object selects nothing.
class CDCSelection
{
public:
    CDCSelection(HDC dc, HGDIOBJ object);
    CDCSelection(HDC dc, const CGdiObject* object);
    CDCSelection(const CDCSelection&) = delete;
    CDCSelection& operator=(const CDCSelection&) = delete;
    ~CDCSelection();

private:
    HDC m_dc;
    HGDIOBJ m_previous; // what the DC held before; null when nothing was selected
};

// Saves the whole state of a DC (selections, clipping, colours, modes) for a scope and
// restores it when the scope ends.
class CDCSavedState
{
public:
    explicit CDCSavedState(HDC dc);
    CDCSavedState(const CDCSavedState&) = delete;
    CDCSavedState& operator=(const CDCSavedState&) = delete;
    ~CDCSavedState();

private:
    HDC m_dc;
    int m_saved; // SaveDC's level; 0 when saving failed
};
