// The body's scroll state and the operations that move it. Rows' heights come from the
// rows themselves, columns' places from the header's layout.
#include "report/control/ReportScrolling.h"

#include "report/control/ReportBodyLayout.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/parts/ReportHeader.h"

#include <algorithm>
#include <cstdlib>

CGRZReportScrolling::CGRZReportScrolling(CGRZReportControl& control) : m_control(control)
{
    // The setting is unsigned, and its "one page per notch" value, WHEEL_PAGESCROLL (UINT_MAX),
    // becomes -1 in m_wheelLines, which ScrollByWheel tests for. If the call fails the member
    // keeps its initial value.
    UINT lines = 0;
    if (::SystemParametersInfoA(SPI_GETWHEELSCROLLLINES, 0, &lines, 0))
        m_wheelLines = static_cast<int>(lines);
}

void CGRZReportScrolling::SwitchFullColumnScrolling(BOOL on)
{
    // Set before the scroll below, so that SB_LEFT is handled by the new mode.
    m_fullColumnScrolling = on;
    if (!m_control.GetSafeHwnd())
        return;
    // Back to the left edge, as a pixel offset from the old mode need not fall on a column's edge.
    // At offset 0 SetHorizontalOffset returns early, so the bars are updated explicitly at the
    // end.
    ScrollHorizontally(SB_LEFT, 0);
    m_control.Redraw();
    m_control.UpdateWindow();
    m_control.UpdateScrollBars();
}

void CGRZReportScrolling::SetAutoScrollInterval(UINT interval)
{
    if (interval == m_autoScrollInterval)
        return;
    // A timer that was not running stays off: it would scroll without a drag.
    BOOL running = m_autoScrollTimer != 0;
    // A running timer keeps the interval it was started with, so it is stopped and started again
    // around the change.
    m_control.StopAutoScrollTimer();
    m_autoScrollInterval = interval;
    if (running)
        m_control.StartAutoScrollTimer();
}

void CGRZReportScrolling::ClampHorizontalOffset()
{
    // With automatic column sizing, or while the body has no height, the offset is left as it is.
    if (m_control.m_header->GetAutoColumnSizing() || m_control.GetAreaRect(GRZ_AREA_BODY).Height() < 1)
        return;
    int limit;
    if (m_fullColumnScrolling)
    {
        // Whole-column scrolling needs two scrollable columns to scroll at all.
        int visibleCount = m_control.m_columns->GetVisibleCount();
        // The frozen count is held within 0 and the visible count: with 5 visible columns and 4
        // frozen, one can scroll, so the offset goes back to 0.
        int scrollable = visibleCount - std::max(0, std::min(m_control.m_freezeColumnsCount, visibleCount));
        if (scrollable > 1)
            return;
        limit = 0;
    }
    else
    {
        // Columns 500 wide in a body of 300 allow at most 200, so an offset of 250 becomes 200.
        limit = std::max(m_control.m_header->GetTotalWidth() - m_control.GetAreaRect(GRZ_AREA_BODY).Width(), 0);
        if (m_horizontalOffset <= limit)
            return;
    }
    // Written directly, because SetHorizontalOffset would also call BeginCellEdit and update the
    // scroll bars.
    m_horizontalOffset = limit;
    m_control.SetScrollPos(SB_HORZ, limit);
}

void CGRZReportScrolling::ShowScrollBarState(int bar, BOOL scrolls)
{
    m_control.ShowScrollBar(bar, scrolls);
    // In a disabled control a bar that is needed still shows, but with its arrows disabled.
    m_control.EnableScrollBar(bar, scrolls && m_control.IsWindowEnabled() ? ESB_ENABLE_BOTH : ESB_DISABLE_BOTH);
}

void CGRZReportScrolling::UpdateScrollBars()
{
    if (!m_control.GetSafeHwnd())
        return;
    // The layout comes first, since the body's height and the header's width are read from it
    // below.
    m_control.UpdateLayout();
    if (m_control.GetAreaRect(GRZ_AREA_BODY).Height() < 1)
        return;
    m_control.LockUpdates();

    // The largest top row that still fills the body: walk up from the last row.
    int bodyHeight = m_control.GetAreaRect(GRZ_AREA_BODY).Height();
    int count = m_control.m_rows->GetCount();
    int maxTop = 0;
    {
        CClientDC dc(&m_control);
        int remaining = bodyHeight;
        for (int index = count - 1; index >= 0; --index)
        {
            CGRZReportRow* row = m_control.m_rows->GetAt(index);
            remaining -= row ? row->GetHeight(&dc, m_control.m_header->GetTotalWidth()) : 0;
            if (remaining < 0)
            {
                // In a body of 100 with 50 rows of 30, rows 49, 48 and 47 fit and 46 does not, so
                // maxTop is 47. A last row taller than the body becomes the top row itself.
                maxTop = index == count - 1 ? index : index + 1;
                break;
            }
        }
    }
    if (m_topRowIndex > maxTop)
    {
        m_topRowIndex = maxTop;
        m_control.SetScrollPos(SB_VERT, maxTop);
    }
    BOOL vScrolls = maxTop > 0;
    if (vScrolls)
    {
        SCROLLINFO info = {sizeof(info)};
        // The position is left out of the mask, so the bar keeps the one set by ScrollRowToTop or
        // above. The last reachable position is nMax - nPage + 1: for 50 rows and maxTop 47 that
        // is 49 - 3 + 1 = 47.
        info.fMask = SIF_RANGE | SIF_PAGE;
        info.nMax = count - 1;
        info.nPage = static_cast<UINT>(count - maxTop);
        m_control.SetScrollInfo(SB_VERT, &info);
    }
    m_vScrollShown = vScrolls;
    ShowScrollBarState(SB_VERT, vScrolls);

    // The layout kept the offset within the columns' overflow; the bar follows it.
    if (!m_control.m_header->GetAutoColumnSizing())
    {
        BOOL hScrolls;
        if (m_fullColumnScrolling)
        {
            GRZ_COLUMN_SCROLL_INFO columns = m_control.m_header->GetColumnScrollInfo();
            hScrolls = columns.scrollableCount > 1;
            if (hScrolls)
            {
                SCROLLINFO info = {sizeof(info)};
                info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
                // The bar counts columns here, one per page: four scrollable columns give
                // positions 0 to 3.
                info.nMax = columns.scrollableCount - 1;
                info.nPage = 1;
                info.nPos = columns.position;
                m_control.SetScrollInfo(SB_HORZ, &info);
            }
        }
        else
        {
            int bodyWidth = m_control.GetAreaRect(GRZ_AREA_BODY).Width();
            int overflow = std::max(m_control.m_header->GetTotalWidth() - bodyWidth, 0);
            hScrolls = overflow > 0;
            if (hScrolls)
            {
                SCROLLINFO info = {sizeof(info)};
                info.fMask = SIF_RANGE | SIF_PAGE;
                // A body of 300 with an overflow of 200 gives nMax 499 and a page of 300, so the
                // last position is 499 - 300 + 1 = 200.
                info.nMax = bodyWidth + overflow - 1; // inclusive: the last position is the overflow
                info.nPage = static_cast<UINT>(bodyWidth);
                m_control.SetScrollInfo(SB_HORZ, &info);
            }
        }
        m_hScrollShown = hScrolls;
        ShowScrollBarState(SB_HORZ, hScrolls);
    }

    m_control.UnlockUpdates();
    // Runs after the unlock and only with a body that has height, so the postponed scrolls can now
    // measure rows and columns.
    RunDeferredScrolls();
}

void CGRZReportScrolling::RunDeferredScrolls()
{
    // Asked for while the body had no height; each may defer again, and each scroll
    // comes back here with nothing left pending.
    int pendingRow = m_pendingRowIndex;
    int pendingColumn = m_pendingColumnIndex;
    m_pendingRowIndex = m_pendingColumnIndex = -1;
    // The index is looked up only now; if the list has shrunk meanwhile, GetAt gives null and
    // EnsureRowVisible ignores it.
    if (pendingRow != -1)
        EnsureRowVisible(m_control.m_rows->GetAt(pendingRow));
    if (pendingColumn != -1)
        m_control.EnsureColumnVisible(m_control.m_columns->GetAt(pendingColumn));
}

void CGRZReportScrolling::ScrollRowToTop(int index)
{
    index = std::max(index, 0);
    // Besides saving work, this ends the chain of calls when an update of the scroll bars asks for
    // the same top row again.
    if (index == m_topRowIndex)
        return;
    m_control.BeginCellEdit(nullptr);
    // No upper bound is applied here; UpdateScrollBars lowers a top row that lies beyond its
    // maxTop.
    m_topRowIndex = index;
    if (m_control.GetSafeHwnd())
        m_control.SetScrollPos(SB_VERT, index);
    m_control.UpdateScrollBars();
}

// Counts how far the top row moves for one page, keeping one row in view. In a body of 100 with
// rows of 30, starting at 10 downward, rows 10 to 12 fit and 13 does not, so the result is 13 - 10
// - 1 = 2 and row 12 becomes the top. Upward it is 2 as well, leading to row 8.
int CGRZReportScrolling::GetPageRowCount(int start, BOOL downward)
{
    int count = m_control.m_rows->GetCount();
    if (start < 0 || start >= count)
        return downward ? count - start : start;
    CRect body = m_control.GetAreaRect(GRZ_AREA_BODY);
    CClientDC dc(&m_control);
    int y = body.top;
    int step = downward ? 1 : -1;
    for (int index = start; index >= 0 && index < count; index += step)
    {
        CGRZReportRow* row = m_control.m_rows->GetAt(index);
        int height = row ? row->GetHeight(&dc, m_control.m_header->GetTotalWidth()) : 0;
        if (y + height > body.bottom)
            return downward ? index - start - 1 : start - index - 1;
        y += height;
    }
    // The walk reached the end of the list before filling the body, so the whole remaining
    // distance is returned and the caller limits it.
    return downward ? count - start : start;
}

int CGRZReportScrolling::GetVScrollTarget(UINT code)
{
    int top = m_topRowIndex;
    int limit = m_control.GetScrollLimit(SB_VERT);
    switch (code)
    {
    case SB_LINEUP:
        return std::max(top - 1, 0);
    case SB_LINEDOWN:
        return top + 1 < limit ? top + 1 : limit;
    case SB_PAGEUP:
    {
        // A page moves at least one row, also when a single row fills the body.
        int target = top - std::max(GetPageRowCount(top, FALSE), 1);
        return target > 0 ? target : 0;
    }
    case SB_PAGEDOWN:
    {
        int target = top + std::max(GetPageRowCount(top, TRUE), 1);
        return target < limit ? target : limit;
    }
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
    {
        // The position carried by a scroll message has only 16 bits; nTrackPos has 32, so long
        // lists can be dragged to their end.
        SCROLLINFO info = {sizeof(info)};
        return m_control.GetScrollInfo(SB_VERT, &info, SIF_TRACKPOS) ? info.nTrackPos : top;
    }
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return limit;
    default:
        return top;
    }
}

void CGRZReportScrolling::ScrollVertically(UINT code)
{
    ScrollRowToTop(GetVScrollTarget(code));
}

void CGRZReportScrolling::ScrollByWheel(short delta)
{
    if (!m_vScrollShown)
        return;
    // Several steps may follow, each taking its target from the top row the last one left; the
    // lock spans them all.
    m_control.LockUpdates();
    if (m_wheelLines == -1)
    {
        int pages = delta / WHEEL_DELTA;
        for (int n = 0; n < std::abs(pages); ++n)
            ScrollVertically(pages > 0 ? SB_PAGEUP : SB_PAGEDOWN);
    }
    else
    {
        // Multiplied before dividing, so part of a notch still counts: 3 lines and a delta of 60
        // give 180 / 120 = 1 line. A negative delta scrolls down.
        int lines = m_wheelLines * delta / WHEEL_DELTA;
        for (int n = 0; n < std::abs(lines); ++n)
            ScrollVertically(lines > 0 ? SB_LINEUP : SB_LINEDOWN);
    }
    m_control.UnlockUpdates();
    m_control.UpdateWindow();
}

void CGRZReportScrolling::SetHorizontalOffset(int offset)
{
    offset = std::max(offset, 0);
    if (offset == m_horizontalOffset)
        return;
    m_control.BeginCellEdit(nullptr);
    m_horizontalOffset = offset;
    // In full-column mode the bar counts columns, not pixels, so HandleFullColumnHScroll sets the
    // position itself.
    if (!m_fullColumnScrolling && m_control.GetSafeHwnd())
        m_control.SetScrollPos(SB_HORZ, offset);
    m_control.UpdateScrollBars();
}

void CGRZReportScrolling::ScrollHorizontally(UINT code, UINT pos)
{
    if (m_fullColumnScrolling)
    {
        HandleFullColumnHScroll(code, pos);
        return;
    }
    int offset = m_horizontalOffset;
    int limit = m_control.GetScrollLimit(SB_HORZ);
    int bodyWidth = m_control.GetAreaRect(GRZ_AREA_BODY).Width();
    switch (code)
    {
    case SB_LINELEFT:
        offset = std::max(offset - m_hScrollStep, 0);
        break;
    case SB_LINERIGHT:
        offset = std::min(offset + m_hScrollStep, limit);
        break;
    case SB_PAGELEFT:
        offset = std::max(offset - bodyWidth, 0);
        break;
    case SB_PAGERIGHT:
        offset = offset + bodyWidth < limit ? offset + bodyWidth : limit;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        offset = static_cast<int>(pos);
        break;
    case SB_LEFT:
        offset = 0;
        break;
    case SB_RIGHT:
        offset = limit;
        break;
    // Codes without a movement, such as SB_ENDSCROLL, leave the offset as it is, and
    // SetHorizontalOffset then returns at once.
    default:
        break;
    }
    SetHorizontalOffset(offset);
}

// Picks a target column and its position on the bar, then scrolls so that the column starts right
// after the frozen ones.
void CGRZReportScrolling::HandleFullColumnHScroll(UINT code, UINT pos)
{
    GRZ_COLUMN_SCROLL_INFO info = m_control.m_header->GetColumnScrollInfo();
    int count = info.scrollableCount;
    int laidOut = m_control.m_header->GetLaidOutCount();
    CGRZReportColumn* target = nullptr;
    int position = info.position;
    switch (code)
    {
    case SB_LINELEFT:
    case SB_PAGELEFT:
        target = info.previous;
        position = std::max(info.position - 1, 0);
        break;
    case SB_LINERIGHT:
    case SB_PAGERIGHT:
        target = info.next;
        position = info.position + 1;
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
    {
        // The scrollable columns are the last `count` of those laid out: with 6 laid out and 4
        // scrollable, position 1 is column 6 + 1 - 4 = 3.
        int at = laidOut + static_cast<int>(pos) - count;
        target = at >= 0 && at < laidOut ? m_control.m_header->GetLaidOutColumn(at) : nullptr;
        position = static_cast<int>(pos);
        break;
    }
    case SB_LEFT:
        SetHorizontalOffset(0);
        m_control.SetScrollPos(SB_HORZ, 0);
        return;
    case SB_RIGHT:
        target = laidOut > 0 ? m_control.m_header->GetLaidOutColumn(laidOut - 1) : nullptr;
        position = std::max(count - 1, 0);
        break;
    default:
        return;
    }
    // Without a neighbour in the asked direction, neither the offset nor the bar moves.
    if (!target)
        return;
    // A column starting at 250 behind 100 of frozen width needs an offset of 150.
    SetHorizontalOffset(std::abs(m_control.m_header->GetColumnLeft(target)) - info.frozenWidth);
    m_control.SetScrollPos(SB_HORZ, position);
}

void CGRZReportScrolling::EnsureRowVisible(CGRZReportRow* row)
{
    CGRZReportRows* rows = m_control.m_rows;
    // A row outside the visible list can still carry an old index, so the entry at that index must
    // be this very row.
    if (!row || row->GetIndex() < 0 || row->GetIndex() >= rows->GetCount() || rows->GetAt(row->GetIndex()) != row)
        return;
    int index = row->GetIndex();
    int bodyHeight = m_control.GetAreaRect(GRZ_AREA_BODY).Height();
    if (bodyHeight < 1)
    {
        m_pendingRowIndex = index;
        return;
    }
    if (index < m_topRowIndex)
    {
        ScrollRowToTop(index);
        m_control.Redraw();
        return;
    }
    CClientDC dc(&m_control);
    int width = m_control.m_header->GetTotalWidth();
    int used = 0;
    // Adds up heights from the top row only until the body is full, so a distant row costs no more
    // than about a page of measuring.
    for (int n = m_topRowIndex; n <= index; ++n)
    {
        used += m_control.m_rows->GetAt(n)->GetHeight(&dc, width);
        if (used > bodyHeight)
            break;
    }
    if (used <= bodyHeight)
        return;

    // The row becomes the last fully visible one; a row taller than the body the top one.
    int newTop = 0;
    int remaining = bodyHeight;
    for (int n = index; n >= 0; --n)
    {
        remaining -= m_control.m_rows->GetAt(n)->GetHeight(&dc, width);
        if (remaining < 0)
        {
            // With a body of 100 and rows of 30, bringing row 14 into view fits 14, 13 and 12; row
            // 11 does not fit, so 12 becomes the top.
            newTop = n == index ? index : n + 1;
            break;
        }
    }
    ScrollRowToTop(newTop);
    m_control.Redraw();
}

void CGRZReportScrolling::EnsureColumnVisible(CGRZReportColumn* column)
{
    if (!column || !column->IsVisible() || m_control.m_columns->IndexOf(column) < 0)
        return;
    if (m_control.GetAreaRect(GRZ_AREA_BODY).Height() < 1)
    {
        // Kept as an index into the columns, which RunDeferredScrolls turns back into a column
        // once the body has height.
        m_pendingColumnIndex = m_control.m_columns->IndexOf(column);
        return;
    }
    ScrollColumnIntoView(column);
}

void CGRZReportScrolling::ScrollColumnIntoView(CGRZReportColumn* column)
{
    int position = m_control.m_header->GetVisualIndex(column);
    if (position < 0)
        return;
    CRect rect = m_control.m_header->GetColumnRect(position);
    int bodyWidth = m_control.GetAreaRect(GRZ_AREA_BODY).Width();
    int offset = m_horizontalOffset;
    if (rect.right < bodyWidth)
    {
        // Frozen columns are never under the frozen area.
        int frozenRight = position >= m_control.m_header->GetFrozenCount() ? m_control.m_header->GetFrozenWidth() : 0;
        // The rectangle already includes the current offset. A column at -80 beside 100 of frozen
        // width, at offset 250, gives 250 - 180 = 70 and lands just right of the frozen area.
        if (rect.left <= frozenRight && offset != 0)
            offset += rect.left - frozenRight;
    }
    else
    {
        // In a body of 300, a column from 350 to 450 moves by min(350, 150) = 150, which aligns
        // its right edge. One from 50 to 450 is wider than the body and moves by 50, so its left
        // edge shows.
        offset += std::min<int>(rect.left, rect.right - bodyWidth);
    }
    SetHorizontalOffset(offset);
}

void CGRZReportScrolling::StartAutoScrollTimer()
{
    // A nonzero m_autoScrollTimer means the timer is running, so AutoScroll may call this at each
    // step without restarting it.
    if (m_control.GetSafeHwnd() && m_autoScrollTimer == 0)
        m_autoScrollTimer = m_control.SetTimer(CGRZReportControl::autoScrollTimerId, m_autoScrollInterval);
}

void CGRZReportScrolling::StopAutoScrollTimer()
{
    if (m_autoScrollTimer != 0 && m_control.GetSafeHwnd())
        m_control.KillTimer(m_autoScrollTimer);
    // Cleared even without a window, so that a timer can be started again later.
    m_autoScrollTimer = 0;
}

void CGRZReportScrolling::AutoScroll(POINT pressPoint, POINT point)
{
    const int zone = 20;
    CRect body = m_control.GetAreaRect(GRZ_AREA_BODY);
    BOOL inTop = point.y >= body.top && point.y < body.top + zone;
    // The top zone wins where both overlap in a low body. For a body from 0 to 200 the zones are 0
    // to 19 and 180 to 199.
    BOOL inBottom = !inTop && point.y < body.bottom && point.y >= body.bottom - zone;
    // While dragging from this control, the pointer must have moved towards the zone.
    BOOL movedTowards = !m_control.m_recordTransfer.IsDragSource() ||
                        (inTop ? point.y <= pressPoint.y - 3 : point.y >= pressPoint.y + 3);
    // The distance asked for above is 3 pixels: pressed at y 15, a drag scrolls up only from y 12
    // on, so a press inside a zone does not scroll at once.
    if (m_control.GetBodyLayout().GetBodyRows().empty() || !(inTop || inBottom) || !movedTowards)
    {
        m_control.StopAutoScrollTimer();
        return;
    }
    if (inTop)
    {
        if (m_topRowIndex <= 0)
            return;
        ScrollRowToTop(m_topRowIndex - 1);
    }
    else
    {
        ScrollRowToTop(m_topRowIndex + 1);
    }
    // Started after the first step, so that scrolling goes on while the pointer rests in the zone.
    m_control.StartAutoScrollTimer();
}
