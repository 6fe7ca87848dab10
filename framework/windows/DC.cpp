/*
 * Wraps GDI calls on one device context handle and adds scope guards around them. A CDC gets its
 * handle by attaching or creating one, and a flag recorded at that moment decides whether its
 * destructor deletes it. The derived DCs acquire in the constructor and release in the destructor,
 * emptying the wrapper or undoing a selection before the base destructor runs. Text passed to the
 * drawing and measuring calls is first converted to UTF-16, and single-line ellipses are cut here
 * rather than by the platform. The guards at the end work on a bare HDC and put back what a scope
 * changed.
 */
#include "framework/windows/DC.h"

#include "framework/windows/Wnd.h"

// [SECTION] CDC: lifetime and attributes

int CDC::GetDeviceCaps(int index) const
{
    return ::GetDeviceCaps(m_hDC, index);
}

BOOL CDC::Attach(HDC hdc)
{
    // An object holds one handle at a time: a second Attach is refused instead of replacing the
    // first, which would then be lost.
    if (m_hDC || !hdc)
        return FALSE;
    m_hDC = hdc;
    // Keeps DeleteDC, and so the destructor, away from a handle that belongs to someone else.
    m_created = FALSE;
    return TRUE;
}

// Gives up the handle without releasing it. For a DC created here the duty to delete it passes to
// the caller, because the flag is cleared too.
HDC CDC::Detach()
{
    HDC hdc = m_hDC;
    m_hDC = nullptr;
    m_created = FALSE;
    return hdc;
}

BOOL CDC::CreateCompatibleDC(CDC* reference)
{
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateCompatibleDC(reference ? reference->GetSafeHdc() : nullptr);
    // On failure both the handle and the flag stay empty, so the object can be used for another
    // attempt.
    m_created = m_hDC != nullptr;
    return m_created;
}

BOOL CDC::CreateDC(const char* driver, const char* device, const char* output, const DEVMODEA* mode)
{
    if (m_hDC)
        return FALSE;
    m_hDC = ::CreateDCA(driver, device, output, mode);
    m_created = m_hDC != nullptr;
    return m_created;
}

BOOL CDC::DeleteDC()
{
    if (!m_hDC || !m_created)
        return FALSE;
    // Detach empties the object before the handle is deleted, so a later call or the destructor
    // finds nothing to delete a second time.
    return ::DeleteDC(Detach());
}

int CDC::SaveDC()
{
    return ::SaveDC(m_hDC);
}

BOOL CDC::RestoreDC(int savedDC)
{
    return ::RestoreDC(m_hDC, savedDC);
}

// [SECTION] CDC: objects and attributes

HFONT CDC::SelectObject(const CFont* font)
{
    // The pointer is dereferenced to get its handle, so unlike the null region in SelectClipRgn, a
    // null object is not accepted here or in the overloads below.
    return static_cast<HFONT>(::SelectObject(m_hDC, *font));
}

HPEN CDC::SelectObject(const CPen* pen)
{
    return static_cast<HPEN>(::SelectObject(m_hDC, *pen));
}

HBRUSH CDC::SelectObject(const CBrush* brush)
{
    return static_cast<HBRUSH>(::SelectObject(m_hDC, *brush));
}

// GDI selects a bitmap only into a memory DC, and into one DC at a time; otherwise the result is
// null and the old bitmap stays selected.
HBITMAP CDC::SelectObject(const CBitmap* bitmap)
{
    return static_cast<HBITMAP>(::SelectObject(m_hDC, *bitmap));
}

HGDIOBJ CDC::SelectObject(HGDIOBJ object)
{
    return ::SelectObject(m_hDC, object);
}

HGDIOBJ CDC::SelectStockObject(int index)
{
    return ::SelectObject(m_hDC, ::GetStockObject(index));
}

COLORREF CDC::SetTextColor(COLORREF color)
{
    return ::SetTextColor(m_hDC, color);
}

COLORREF CDC::GetTextColor() const
{
    return ::GetTextColor(m_hDC);
}

COLORREF CDC::SetBkColor(COLORREF color)
{
    return ::SetBkColor(m_hDC, color);
}

COLORREF CDC::GetBkColor() const
{
    return ::GetBkColor(m_hDC);
}

int CDC::SetBkMode(int mode)
{
    return ::SetBkMode(m_hDC, mode);
}

int CDC::GetBkMode() const
{
    return ::GetBkMode(m_hDC);
}

UINT CDC::SetTextAlign(UINT flags)
{
    return ::SetTextAlign(m_hDC, flags);
}

UINT CDC::GetTextAlign() const
{
    return ::GetTextAlign(m_hDC);
}

int CDC::SetROP2(int mode)
{
    return ::SetROP2(m_hDC, mode);
}

int CDC::SetStretchBltMode(int mode)
{
    return ::SetStretchBltMode(m_hDC, mode);
}

// [SECTION] CDC: coordinates

int CDC::SetMapMode(int mode)
{
    return ::SetMapMode(m_hDC, mode);
}

int CDC::GetMapMode() const
{
    return ::GetMapMode(m_hDC);
}

CPoint CDC::SetViewportOrg(int x, int y)
{
    CPoint old;
    ::SetViewportOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetViewportOrg() const
{
    CPoint origin;
    ::GetViewportOrgEx(m_hDC, &origin);
    return origin;
}

CPoint CDC::OffsetViewportOrg(int dx, int dy)
{
    CPoint old;
    ::OffsetViewportOrgEx(m_hDC, dx, dy, &old);
    return old;
}

CPoint CDC::SetWindowOrg(int x, int y)
{
    CPoint old;
    ::SetWindowOrgEx(m_hDC, x, y, &old);
    return old;
}

CPoint CDC::GetWindowOrg() const
{
    CPoint origin;
    ::GetWindowOrgEx(m_hDC, &origin);
    return origin;
}

CSize CDC::SetViewportExt(int cx, int cy)
{
    CSize old;
    ::SetViewportExtEx(m_hDC, cx, cy, &old);
    return old;
}

CSize CDC::SetWindowExt(int cx, int cy)
{
    CSize old;
    ::SetWindowExtEx(m_hDC, cx, cy, &old);
    return old;
}

void CDC::LPtoDP(LPPOINT points, int count) const
{
    ::LPtoDP(m_hDC, points, count);
}

// A RECT has the memory layout of two POINTs, so both corners convert in one call. A mapping that
// flips an axis can leave left greater than right, or top greater than bottom.
void CDC::LPtoDP(LPRECT rect) const
{
    ::LPtoDP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::LPtoDP(LPSIZE size) const
{
    // A size is the distance between two points, so the origins cancel out.
    POINT points[2] = {{0, 0}, {size->cx, size->cy}};
    ::LPtoDP(m_hDC, points, 2);
    size->cx = points[1].x - points[0].x;
    size->cy = points[1].y - points[0].y;
}

void CDC::DPtoLP(LPPOINT points, int count) const
{
    ::DPtoLP(m_hDC, points, count);
}

void CDC::DPtoLP(LPRECT rect) const
{
    ::DPtoLP(m_hDC, reinterpret_cast<LPPOINT>(rect), 2);
}

void CDC::DPtoLP(LPSIZE size) const
{
    // As in LPtoDP, converting the origin as well and subtracting it leaves only the scale. A
    // flipped axis gives a negative extent.
    POINT points[2] = {{0, 0}, {size->cx, size->cy}};
    ::DPtoLP(m_hDC, points, 2);
    size->cx = points[1].x - points[0].x;
    size->cy = points[1].y - points[0].y;
}

void CDC::HIMETRICtoLP(LPSIZE size) const
{
    // An inch is 2540 hundredths of a millimetre, so this gives pixels first: at 96 pixels per
    // inch, 1000 becomes 1000 * 96 / 2540 = 37.8, rounded by MulDiv to 38. DPtoLP then applies the
    // current mapping mode.
    size->cx = ::MulDiv(size->cx, ::GetDeviceCaps(m_hDC, LOGPIXELSX), 2540);
    size->cy = ::MulDiv(size->cy, ::GetDeviceCaps(m_hDC, LOGPIXELSY), 2540);
    DPtoLP(size);
}

// [SECTION] CDC: clipping

int CDC::IntersectClipRect(int left, int top, int right, int bottom)
{
    return ::IntersectClipRect(m_hDC, left, top, right, bottom);
}

int CDC::IntersectClipRect(LPCRECT rect)
{
    return IntersectClipRect(rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::ExcludeClipRect(LPCRECT rect)
{
    return ::ExcludeClipRect(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

int CDC::SelectClipRgn(const CRgn* region)
{
    return ::SelectClipRgn(m_hDC, region ? static_cast<HRGN>(*region) : nullptr);
}

int CDC::GetClipBox(LPRECT rect) const
{
    return ::GetClipBox(m_hDC, rect);
}

// [SECTION] CDC: filling and lines

void CDC::FillSolidRect(LPCRECT rect, COLORREF color)
{
    // An opaque ExtTextOut without text fills with the background colour, no brush needed.
    COLORREF old = ::SetBkColor(m_hDC, color);
    ::ExtTextOutA(m_hDC, 0, 0, ETO_OPAQUE, rect, nullptr, 0, nullptr);
    ::SetBkColor(m_hDC, old);
}

void CDC::FillSolidRect(int x, int y, int cx, int cy, COLORREF color)
{
    // Right and bottom are exclusive: x = 10 with cx = 5 fills columns 10 to 14.
    CRect rect(x, y, x + cx, y + cy);
    FillSolidRect(rect, color);
}

void CDC::FillRect(LPCRECT rect, const CBrush* brush)
{
    ::FillRect(m_hDC, rect, *brush);
}

void CDC::FrameRect(LPCRECT rect, const CBrush* brush)
{
    ::FrameRect(m_hDC, rect, *brush);
}

void CDC::Draw3dRect(LPCRECT rect, COLORREF topLeft, COLORREF bottomRight)
{
    Draw3dRect(rect->left, rect->top, rect->right - rect->left, rect->bottom - rect->top, topLeft, bottomRight);
}

void CDC::Draw3dRect(int x, int y, int cx, int cy, COLORREF topLeft, COLORREF bottomRight)
{
    // The first two strips stop one pixel short, so the top-right and bottom-left corners belong
    // to bottomRight. For a 10 by 5 frame at (0, 0), the top covers x 0 to 8, the left side y 0 to
    // 3, the right side is column 9 and the bottom is row 4.
    FillSolidRect(x, y, cx - 1, 1, topLeft);
    FillSolidRect(x, y, 1, cy - 1, topLeft);
    FillSolidRect(x + cx - 1, y, 1, cy, bottomRight);
    FillSolidRect(x, y + cy - 1, cx, 1, bottomRight);
}

// Drawn by XOR, so a second call with the same rectangle removes it.
void CDC::DrawFocusRect(LPCRECT rect)
{
    ::DrawFocusRect(m_hDC, rect);
}

BOOL CDC::DrawEdge(LPRECT rect, UINT edge, UINT flags)
{
    return ::DrawEdge(m_hDC, rect, edge, flags);
}

BOOL CDC::DrawFrameControl(LPRECT rect, UINT type, UINT state)
{
    return ::DrawFrameControl(m_hDC, rect, type, state);
}

CPoint CDC::MoveTo(int x, int y)
{
    CPoint old;
    ::MoveToEx(m_hDC, x, y, &old);
    return old;
}

BOOL CDC::LineTo(int x, int y)
{
    return ::LineTo(m_hDC, x, y);
}

BOOL CDC::Rectangle(int left, int top, int right, int bottom)
{
    return ::Rectangle(m_hDC, left, top, right, bottom);
}

BOOL CDC::Rectangle(LPCRECT rect)
{
    return Rectangle(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Ellipse(LPCRECT rect)
{
    return ::Ellipse(m_hDC, rect->left, rect->top, rect->right, rect->bottom);
}

BOOL CDC::Polygon(const POINT* points, int count)
{
    return ::Polygon(m_hDC, points, count);
}

BOOL CDC::Polyline(const POINT* points, int count)
{
    return ::Polyline(m_hDC, points, count);
}

COLORREF CDC::SetPixel(int x, int y, COLORREF color)
{
    return ::SetPixel(m_hDC, x, y, color);
}

COLORREF CDC::GetPixel(int x, int y) const
{
    return ::GetPixel(m_hDC, x, y);
}

// [SECTION] CDC: text

// GDI's ...A text calls read the text in the font's code page, not the program's (under
// Wine even with UTF-8 as the active code page), so text reaches GDI as UTF-16.

namespace
{
// Whether the wide character at `index` belongs to the one before it: the second half of
// a surrogate pair, or a combining mark drawn over its letter (non-spacing and not a
// letter: precomposed letters such as "ó" count as non-spacing too).
bool ContinuesCharacter(const std::wstring& text, size_t index)
{
    if (IS_LOW_SURROGATE(text[index]))
        return true;
    WORD type = 0;
    // If the character cannot be classified it counts as starting a new one, and the cut stays
    // where it was.
    return ::GetStringTypeW(CT_CTYPE3, &text[index], 1, &type) && (type & C3_NONSPACING) && !(type & C3_ALPHA);
}
} // namespace

// Measures with the font now selected, so the font must be chosen before the call. With characters
// 10 wide, dots 9 wide and a width of 50, 41 remain for text: four characters fit and "abcdefgh"
// becomes "abcd...".
void CDC::CutWithEllipsis(std::wstring& text, int width) const
{
    const int length = static_cast<int>(text.size());
    SIZE size = {};
    ::GetTextExtentPoint32W(m_hDC, text.c_str(), length, &size);
    if (size.cx <= width)
        return;
    SIZE dots = {};
    ::GetTextExtentPoint32W(m_hDC, L"...", 3, &dots);
    // When the dots alone are wider than the width, the space for text is held at 0 and the result
    // is just "...", which still overruns.
    int fit = 0;
    ::GetTextExtentExPointW(m_hDC, text.c_str(), length, std::max(width - dots.cx, 0L), &fit, nullptr, &size);
    // The clamp keeps resize below from lengthening the text.
    size_t cut = static_cast<size_t>(std::min(std::max(fit, 0), length));
    // Steps back until the first dropped character starts a new one. If the unit at 4 is a
    // combining mark, its letter at 3 is dropped with it, leaving three characters before the
    // dots.
    while (cut > 0 && cut < text.size() && ContinuesCharacter(text, cut))
        --cut;
    text.resize(cut);
    text += L"...";
}

int CDC::DrawText(const char* text, int count, LPRECT rect, UINT format)
{
    std::wstring wide = ToWide(text, count);
    // The platform's end ellipsis may cut a character in two (Wine splits surrogate
    // pairs): a single line is cut here, between characters. The text is measured as
    // it is drawn, so only when no prefix, tab or line break changes it.
    const UINT measuredAsDrawn = DT_CALCRECT | DT_MODIFYSTRING | DT_WORDBREAK | DT_EXPANDTABS;
    if ((format & DT_END_ELLIPSIS) && (format & DT_NOPREFIX) && !(format & measuredAsDrawn) && rect &&
        ((format & DT_SINGLELINE) || wide.find_first_of(L"\r\n") == std::wstring::npos))
    {
        // With DT_SINGLELINE set, line breaks in the text do not start new lines, so it can be
        // measured as one run.
        CutWithEllipsis(wide, rect->right - rect->left);
        // The text is already cut; leaving the flag on would let the platform shorten it again.
        format &= ~DT_END_ELLIPSIS;
    }
    return ::DrawTextW(m_hDC, wide.c_str(), static_cast<int>(wide.size()), rect, format);
}

int CDC::DrawText(const CString& text, LPRECT rect, UINT format)
{
    return DrawText(text.GetString(), text.GetLength(), rect, format);
}

BOOL CDC::TextOut(int x, int y, const char* text, int count)
{
    std::wstring wide = ToWide(text, count);
    // The length is that of the converted text, not `count`: a character of several bytes may be a
    // single UTF-16 unit.
    return ::TextOutW(m_hDC, x, y, wide.c_str(), static_cast<int>(wide.size()));
}

BOOL CDC::TextOut(int x, int y, const CString& text)
{
    return TextOut(x, y, text.GetString(), text.GetLength());
}

BOOL CDC::ExtTextOut(int x, int y, UINT options, LPCRECT rect, const char* text, int count)
{
    std::wstring wide = ToWide(text, count);
    return ::ExtTextOutW(m_hDC, x, y, options, rect, wide.c_str(), static_cast<UINT>(wide.size()), nullptr);
}

CSize CDC::GetTextExtent(const char* text, int count) const
{
    std::wstring wide = ToWide(text, count);
    CSize size;
    ::GetTextExtentPoint32W(m_hDC, wide.c_str(), static_cast<int>(wide.size()), &size);
    return size;
}

CSize CDC::GetTextExtent(const CString& text) const
{
    return GetTextExtent(text.GetString(), text.GetLength());
}

BOOL CDC::GetTextMetrics(TEXTMETRICA* metrics) const
{
    return ::GetTextMetricsA(m_hDC, metrics);
}

// [SECTION] CDC: bitmaps

BOOL CDC::BitBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, DWORD rop)
{
    // A null source suits raster operations that read no source, such as BLACKNESS.
    return ::BitBlt(m_hDC, x, y, width, height, source ? source->GetSafeHdc() : nullptr, sourceX, sourceY, rop);
}

BOOL CDC::StretchBlt(int x, int y, int width, int height, CDC* source, int sourceX, int sourceY, int sourceWidth,
                     int sourceHeight, DWORD rop)
{
    return ::StretchBlt(m_hDC, x, y, width, height, source ? source->GetSafeHdc() : nullptr, sourceX, sourceY,
                        sourceWidth, sourceHeight, rop);
}

BOOL CDC::PatBlt(int x, int y, int width, int height, DWORD rop)
{
    return ::PatBlt(m_hDC, x, y, width, height, rop);
}

BOOL CDC::DrawIcon(int x, int y, HICON icon)
{
    return ::DrawIcon(m_hDC, x, y, icon);
}

// [SECTION] Derived DCs

CPaintDC::CPaintDC(CWnd* wnd) : m_hWnd(wnd->GetSafeHwnd()), m_paint()
{
    // If BeginPaint fails, Attach refuses the null handle and the object stays empty.
    Attach(::BeginPaint(m_hWnd, &m_paint));
}

CPaintDC::~CPaintDC()
{
    ::EndPaint(m_hWnd, &m_paint);
    // EndPaint has already released the DC, so the wrapper only forgets the handle.
    Detach();
}

// The window handle is kept because ReleaseDC needs the same window that GetDC was given.
CClientDC::CClientDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr)
{
    Attach(::GetDC(m_hWnd));
}

CClientDC::~CClientDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

CWindowDC::CWindowDC(CWnd* wnd) : m_hWnd(wnd ? wnd->GetSafeHwnd() : nullptr)
{
    Attach(::GetWindowDC(m_hWnd));
}

CWindowDC::~CWindowDC()
{
    ::ReleaseDC(m_hWnd, Detach());
}

// A null m_oldBitmap means the DC could not be created or the bitmap not selected, for example
// because another DC still holds it. Drawing then does not reach `bitmap`.
CMemoryDC::CMemoryDC(CDC* reference, const CBitmap& bitmap) : m_oldBitmap(nullptr)
{
    if (CreateCompatibleDC(reference))
        m_oldBitmap = SelectObject(&bitmap);
}

CMemoryDC::~CMemoryDC()
{
    // Runs before the base destructor deletes the DC, so the caller's bitmap is free again to be
    // deleted or selected into another DC.
    if (m_oldBitmap)
        SelectObject(m_oldBitmap);
}

// Not for regions: SelectObject answers those with a complexity code, not with an object that
// could be selected back.
CDCSelection::CDCSelection(HDC dc, HGDIOBJ object)
    : m_dc(dc), m_previous(object ? ::SelectObject(dc, object) : nullptr)
{
}

CDCSelection::CDCSelection(HDC dc, const CGdiObject* object)
    : CDCSelection(dc, object ? object->GetSafeHandle() : nullptr)
{
}

CDCSelection::~CDCSelection()
{
    // Nested guards on one DC end in reverse order, so each puts back what it found.
    if (m_previous)
        ::SelectObject(m_dc, m_previous);
}

CDCSavedState::CDCSavedState(HDC dc) : m_dc(dc), m_saved(::SaveDC(dc))
{
}

CDCSavedState::~CDCSavedState()
{
    // Restoring to a numbered level also discards levels saved after it: if this guard holds level
    // 1 and the scope left a level 2 behind, both are gone.
    if (m_saved)
        ::RestoreDC(m_dc, m_saved);
}
