/*
 * Shows a dragged column header in a popup and scrolls the report from a timer while that picture
 * hangs over an edge. CentreOn records the drag point, and each timer tick measures the overhang,
 * scrolls one step and resets the timer to suit the distance. After a scroll the same point is fed
 * back to the header as a mouse move, because the columns under a resting cursor have changed.
 * Create must succeed first, since painting and scrolling use the objects it stores.
 */
#include "report/parts/ReportHeaderDragWnd.h"

#include "framework/windows/Gdi.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/parts/ReportHeader.h"

#include <algorithm>

namespace
{
const char dragWindowClass[] = "GRZReportHeaderDragWnd";

// How far a scroll step goes and how soon the next follows, for a picture that reaches
// `overhang` pixels past the edge: the further, the faster.
int ScrollStep(int overhang)
{
    // An overhang of 5 gives the minimum of 3 pixels, 50 gives 5, and 70 or more gives 7.
    return std::max(3, std::min(overhang / 10, 7));
}

UINT ScrollInterval(int overhang, BOOL wholeColumns)
{
    // In milliseconds. Whole columns are large jumps and so wait longer: an overhang of 20 gives
    // 600, against 80 for pixel scrolling. The floors of 30 and 10 keep the subtraction from
    // reaching zero or below before the cast.
    return static_cast<UINT>(wholeColumns ? std::max(30, (80 - overhang) * 10) : std::max(10, 100 - overhang));
}
} // namespace

BEGIN_MESSAGE_MAP(CGRZReportHeaderDragWnd, CBufferedWnd<CWnd>)
    ON_WM_TIMER()
END_MESSAGE_MAP()

BOOL CGRZReportHeaderDragWnd::Create(const RECT& rect, CGRZReportHeader* header, CGRZReportPaintManager* paintManager,
                                     CGRZReportColumn* column)
{
    m_header = header;
    m_paintManager = paintManager;
    m_column = CRefPtr<CGRZReportColumn>(column);
    CRect place(rect);
    if (place.Height() <= 0)
        place.bottom = place.top + paintManager->GetHeaderRowHeight();
    if (!RegisterWindowClass(dragWindowClass, 0, ::LoadCursorA(nullptr, IDC_ARROW)))
        return FALSE;
    // Without WS_VISIBLE the popup stays hidden until CentreOn shows it, and WS_DISABLED keeps it
    // from taking mouse input under the cursor.
    if (!CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW, dragWindowClass, "", WS_POPUP | WS_DISABLED, place, nullptr, 0))
        return FALSE;
    // Later timers are only set from within a tick, so without this first one the drag never
    // scrolls.
    if (header->GetControl()->IsHScrollShown())
        SetTimer(autoScrollTimerId, firstAutoScrollInterval);
    return TRUE;
}

void CGRZReportHeaderDragWnd::CentreOn(POINT screenPoint)
{
    m_dragPoint = screenPoint;
    m_placed = TRUE;
    CRect window;
    GetWindowRect(&window);
    SetWindowPos(HWND_TOPMOST, screenPoint.x - window.Width() / 2, screenPoint.y - window.Height() / 2, 0, 0,
                 SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CGRZReportHeaderDragWnd::DrawBuffered(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    m_paintManager->PaintHeaderRowBackground(dc, client);
    m_paintManager->PaintColumnHeader(dc, m_column.Get(), m_header, client, TRUE);
}

void CGRZReportHeaderDragWnd::OnTimer(UINT_PTR id)
{
    if (id != autoScrollTimerId)
    {
        Default();
        return;
    }
    if (!AutoScroll())
        return;
    // The columns moved under the picture: the marker follows them.
    CGRZReportControl* control = m_header->GetControl();
    // Paints the scrolled columns at once, before the header handles the move.
    control->UpdateWindow();
    CPoint point = m_dragPoint;
    control->ScreenToClient(&point);
    m_header->HandleMouseMove(MK_LBUTTON, point);
}

BOOL CGRZReportHeaderDragWnd::AutoScroll()
{
    // The drag's own last point, not the pointer: the marker and the drop that follow a
    // scroll are computed from the same point.
    if (!m_placed)
        return FALSE;
    CGRZReportControl* control = m_header->GetControl();
    CPoint cursor = m_dragPoint;
    CRect headerRect = m_header->GetHeaderRect();
    control->ClientToScreen(&headerRect);
    // Outside the header row's height nothing scrolls, but the timer keeps running, so scrolling
    // can resume when the cursor returns.
    if (cursor.y < headerRect.top || cursor.y > headerRect.bottom)
        return FALSE;

    CRect picture;
    GetWindowRect(&picture);
    CRect window;
    control->GetWindowRect(&window);
    BOOL rightToLeft = control->IsRightToLeft();
    BOOL wholeColumns = control->GetFullColumnScrolling();
    int offset = control->GetHorizontalOffset();

    // The end side is the right edge, or the left one in a right-to-left layout. It is tested
    // first, so a picture wider than the control scrolls towards the end. A picture ending at 830
    // over an edge at 800 overhangs by 30: 3 pixels per step, 70 ms apart.
    int overhang = rightToLeft ? window.left - picture.left : picture.right - window.right;
    if (overhang >= 1)
    {
        BOOL scrolled = FALSE;
        if (wholeColumns)
        {
            control->SendMessage(WM_HSCROLL, SB_LINERIGHT);
            scrolled = TRUE;
        }
        else if (control->GetScrollPos(SB_HORZ) < control->GetScrollLimit(SB_HORZ))
        {
            // The last step is cut short at the limit: from 498 with a limit of 500, a step of 3
            // lands on 500.
            control->SetHorizontalOffset(std::min(offset + ScrollStep(overhang), control->GetScrollLimit(SB_HORZ)));
            scrolled = TRUE;
        }
        RestartTimer(ScrollInterval(overhang, wholeColumns));
        return scrolled;
    }

    // The start side: the window's edge, or the frozen columns' edge when the picture
    // covers it and the cursor is past the middle of the last frozen column.
    CRect start = window;
    int frozen = m_header->GetFrozenCount();
    if (frozen > 0)
    {
        CRect lastFrozen = m_header->GetColumnRect(frozen - 1);
        control->ClientToScreen(&lastFrozen);
        // With the last frozen column at 100 to 200, a picture starting at 150 and a cursor at
        // 210, the edge becomes 200 and the overhang 50.
        if (!rightToLeft && picture.left < lastFrozen.right && cursor.x > lastFrozen.CenterPoint().x)
            start.left = lastFrozen.right;
        if (rightToLeft && picture.right > lastFrozen.left && cursor.x < lastFrozen.CenterPoint().x)
            start.right = lastFrozen.left;
    }
    overhang = rightToLeft ? picture.right - start.right : start.left - picture.left;
    if (overhang < 1)
        return FALSE;
    BOOL scrolled = FALSE;
    if (wholeColumns)
    {
        control->SendMessage(WM_HSCROLL, SB_LINELEFT);
        scrolled = TRUE;
    }
    else if (offset > 0)
    {
        control->SetHorizontalOffset(std::max(offset - ScrollStep(overhang), 0));
        scrolled = TRUE;
    }
    RestartTimer(ScrollInterval(overhang, wholeColumns));
    return scrolled;
}

void CGRZReportHeaderDragWnd::RestartTimer(UINT interval)
{
    KillTimer(autoScrollTimerId);
    SetTimer(autoScrollTimerId, interval);
}

void CGRZReportHeaderDragWnd::PostNcDestroy()
{
    // The object must therefore come from `new`, and no pointer to it may be used once the window
    // is destroyed.
    delete this;
}
