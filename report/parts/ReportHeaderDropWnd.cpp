#include "report/parts/ReportHeaderDropWnd.h"

#include "framework/windows/DC.h"

namespace
{
const char dropWindowClass[] = "GRZReportHeaderDropWnd";
// The arrows reach this far above and below the header row.
const int arrowRoom = 20;
} // namespace

BEGIN_MESSAGE_MAP(CGRZReportHeaderDropWnd, CWnd)
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
END_MESSAGE_MAP()

BOOL CGRZReportHeaderDropWnd::Create(int headerHeight, const CDpi& dpi)
{
    m_width = dpi.Scale(markerWidth);
    m_height = headerHeight + dpi.Scale(arrowRoom);
    if (!RegisterWindowClass(dropWindowClass, 0, ::LoadCursorA(nullptr, IDC_ARROW)))
        return FALSE;
    if (!CreateEx(WS_EX_TOOLWINDOW, dropWindowClass, "", WS_POPUP | WS_DISABLED, CRect(0, 0, m_width, m_height),
                  nullptr, 0))
        return FALSE;

    // A downward arrow at the top and an upward one at the bottom, drawn at 96 DPI and
    // scaled; the lower one is placed from the bottom edge.
    auto s = [&](int design) { return dpi.Scale(design); };
    const int h = m_height;
    const POINT points[] = {{s(8), 0},      {s(8), s(4)},      {s(11), s(4)},     {s(6), s(9)},
                            {s(1), s(4)},   {s(4), s(4)},      {s(4), 0},         {s(4), h},
                            {s(4), h - s(4)}, {0, h - s(4)},   {s(6), h - s(10)}, {s(12), h - s(4)},
                            {s(8), h - s(4)}, {s(8), h}};
    const INT counts[] = {7, 7};
    HRGN region = ::CreatePolyPolygonRgn(points, counts, 2, ALTERNATE);
    // The window owns the region from here on and frees it with itself.
    if (region && !::SetWindowRgn(m_hWnd, region, FALSE))
        ::DeleteObject(region);
    return TRUE;
}

void CGRZReportHeaderDropWnd::SetPos(POINT screenPoint)
{
    SetWindowPos(HWND_TOP, screenPoint.x - m_width / 2, screenPoint.y - m_height / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

BOOL CGRZReportHeaderDropWnd::OnEraseBkgnd(CDC* dc)
{
    dc->FillSolidRect(0, 0, m_width, m_height, m_color);
    return TRUE;
}

void CGRZReportHeaderDropWnd::OnPaint()
{
    CPaintDC dc(this); // the background is the whole picture
}

void CGRZReportHeaderDropWnd::PostNcDestroy()
{
    delete this;
}
