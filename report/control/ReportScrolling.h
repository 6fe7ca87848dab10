// CGRZReportScrolling: where the report control's body is scrolled to and how it moves.
// It keeps the top row and the horizontal offset, which scroll bars show, the wheel's
// lines per notch and the auto-scroll timer; it answers the scroll messages, brings rows
// and columns into view and sets the bars from the layout. The control owns it and
// forwards its scroll operations here; every step a derived control may replace
// (UpdateScrollBars, EnsureColumnVisible, AutoScroll, the timer, Redraw) is still called
// through the control's own virtual.
#pragma once

#include <windows.h>

class CGRZReportColumn;
class CGRZReportControl;
class CGRZReportRow;

class CGRZReportScrolling
{
public:
    explicit CGRZReportScrolling(CGRZReportControl& control);
    CGRZReportScrolling(const CGRZReportScrolling&) = delete;
    CGRZReportScrolling& operator=(const CGRZReportScrolling&) = delete;

    // State
    int GetTopRowIndex() const { return m_topRowIndex; }
    int GetHorizontalOffset() const { return m_horizontalOffset; }
    BOOL IsVScrollShown() const { return m_vScrollShown; }
    BOOL IsHScrollShown() const { return m_hScrollShown; }
    // Lines per wheel notch; -1 (WHEEL_PAGESCROLL) scrolls by pages. Read from the system
    // when the control is made.
    int GetWheelLines() const { return m_wheelLines; }
    void SetWheelLines(int lines) { m_wheelLines = lines; }
    BOOL IsAutoScrollTimerRunning() const { return m_autoScrollTimer != 0; }

    // Options
    BOOL GetFullColumnScrolling() const { return m_fullColumnScrolling; }
    void SetFullColumnScrolling(BOOL on) { m_fullColumnScrolling = on; }
    // Pixels per line step of the horizontal scroll bar.
    int GetHScrollStep() const { return m_hScrollStep; }
    void SetHScrollStep(int step) { m_hScrollStep = step; }
    UINT GetAutoScrollInterval() const { return m_autoScrollInterval; }
    void SetAutoScrollInterval(UINT interval);
    // Scrolls back to the first column and shows the bars the new mode needs.
    void SwitchFullColumnScrolling(BOOL on);

    // Vertical
    void ScrollRowToTop(int index);
    // Rows after `start` (before it when upward) that fit in the body below it, less one.
    int GetPageRowCount(int start, BOOL downward);
    // A WM_VSCROLL step: the top row its code asks for.
    void ScrollVertically(UINT code);
    // A WM_MOUSEWHEEL turn of `delta`, in lines or pages, while the vertical bar shows.
    void ScrollByWheel(short delta);

    // Horizontal
    void SetHorizontalOffset(int offset);
    // A horizontal scroll step as WM_HSCROLL's code and position ask for it, in pixels or
    // whole columns.
    void ScrollHorizontally(UINT code, UINT pos);
    // Keeps the horizontal offset within what the columns overflow (part of the layout pass).
    void ClampHorizontalOffset();

    // Bringing into view; while the body has no height both wait for the next bar update.
    void EnsureRowVisible(CGRZReportRow* row);
    void EnsureColumnVisible(CGRZReportColumn* column);
    // Moves the horizontal offset so that the column shows (EnsureColumnVisible without deferral).
    void ScrollColumnIntoView(CGRZReportColumn* column);

    // Lays the control out, then sets the scroll bars from that layout.
    void UpdateScrollBars();

    // Auto-scroll while dragging near the body's top or bottom edge
    void StartAutoScrollTimer();
    void StopAutoScrollTimer();
    // Scrolls one row while the point is in the 20-pixel zone at the body's top or bottom.
    void AutoScroll(POINT pressPoint, POINT point);

private:
    // The new top row of a WM_VSCROLL code, or the current one.
    int GetVScrollTarget(UINT code);
    void HandleFullColumnHScroll(UINT code, UINT pos);
    // Runs what EnsureRowVisible and EnsureColumnVisible deferred while the body had no height.
    void RunDeferredScrolls();
    // Shows or hides a scroll bar and enables its arrows when it scrolls and the window is enabled.
    void ShowScrollBarState(int bar, BOOL scrolls);

    CGRZReportControl& m_control;

    int m_topRowIndex = 0;
    int m_horizontalOffset = 0; // pixels the scrolled columns are shifted left
    BOOL m_vScrollShown = FALSE;
    BOOL m_hScrollShown = FALSE;
    int m_wheelLines = 3;
    BOOL m_fullColumnScrolling = FALSE;
    int m_hScrollStep = 7;
    UINT m_autoScrollInterval = 200;
    UINT_PTR m_autoScrollTimer = 0;

    // Work deferred until the body has a height
    int m_pendingRowIndex = -1;
    int m_pendingColumnIndex = -1;
};
