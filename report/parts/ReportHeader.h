// CGRZReportHeader: the control's column header row, group-by box and footer row. It is
// not a window: the control's layout pass (UpdateLayout) has it lay the visible columns
// out left to right (frozen columns pinned at the left) into one layout cache, which
// painting and hit testing only read. It shares the width among the auto-size columns,
// paints through the paint manager and reports every change of the columns to the
// control's owner.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/RefPtr.h"
#include "framework/core/String.h"
#include "framework/windows/Dpi.h"
#include "framework/windows/Geometry.h"

#include <windows.h>
#include <commctrl.h>

#include <algorithm>
#include <vector>

class CDC;
class CGRZPropExchange;
class CGRZReportColumn;
class CGRZReportColumns;
class CGRZReportControl;
class CGRZReportFilterEditControl;
class CGRZReportHeaderDragWnd;
class CGRZReportHeaderDropWnd;
class CGRZReportSubListControl;

// Whole-column scrolling state: the scrollable columns are the visible ones after the
// frozen ones.
struct GRZ_COLUMN_SCROLL_INFO
{
    int frozenWidth = 0;                  // total width of the frozen columns
    int scrollableCount = 0;
    int position = 0;                     // among the scrollable columns, the first not hidden under the frozen ones
    CGRZReportColumn* current = nullptr;  // the column at that position
    CGRZReportColumn* previous = nullptr; // the visible column before it
    CGRZReportColumn* next = nullptr;     // the visible column after it
};

class CGRZReportHeader : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportHeader)

public:
    // Columns' widths are in 96-DPI units, as the model keeps them; the header lays them
    // out in pixels of the control's DPI (column rectangles, total width, hit tests).
    // A point is over a divider when it is at most this far from it (at 96 DPI).
    static const int resizeTolerance = 3;
    // Width the header allows a column when auto column sizing is off, in 96-DPI units.
    static const int widestColumn = 32000;

    CGRZReportHeader(CGRZReportControl* control, CGRZReportColumns* columns);
    ~CGRZReportHeader() override;

    // Attributes
    CGRZReportColumns* GetColumns() const { return m_columns; }
    CGRZReportControl* GetControl() const { return m_control; }
    // The header row as last laid out, shifted left by the horizontal offset.
    const CRect& GetHeaderRect() const { return m_layout.headerRect; }
    // The group-by box as last laid out.
    const CRect& GetGroupByRect() const { return m_layout.groupByRect; }
    // Width of all columns from the last DistributeWidths, in pixels.
    int GetTotalWidth() const { return m_totalWidth; }
    // The number of group-order columns as last refreshed.
    int GetGroupedColumnCount() const { return m_groupedColumnCount; }

    // Attributes: options. All but the two with Switch operations take effect at the
    // next mouse action.
    BOOL GetAllowColumnRemove() const { return m_allowColumnRemove; }
    void SetAllowColumnRemove(BOOL allow) { m_allowColumnRemove = allow; }
    BOOL GetAllowColumnResize() const { return m_allowColumnResize; }
    void SetAllowColumnResize(BOOL allow) { m_allowColumnResize = allow; }
    BOOL GetAllowColumnReorder() const { return m_allowColumnReorder; }
    void SetAllowColumnReorder(BOOL allow) { m_allowColumnReorder = allow; }
    BOOL GetAllowColumnSort() const { return m_allowColumnSort; }
    void SetAllowColumnSort(BOOL allow) { m_allowColumnSort = allow; }
    BOOL GetAutoColumnSizing() const { return m_autoColumnSizing; }
    // Clicks on headers group the rows instead of sorting them.
    BOOL GetShowItemsInGroups() const { return m_showItemsInGroups; }
    BOOL GetHideGroupedColumns() const { return m_hideGroupedColumns; }
    void SetHideGroupedColumns(BOOL hide) { m_hideGroupedColumns = hide; }

    // Attributes: mouse state the paint manager draws (not counted)
    // The column whose header or group-by item got the left button down, and where;
    // during a drag, the dragged column.
    CGRZReportColumn* GetPressedColumn() const { return m_pressedColumn.Get(); }
    void SetPressedColumn(CGRZReportColumn* column, BOOL inHeader);
    BOOL IsPressedInHeader() const { return m_pressedInHeader; }
    BOOL IsPressedInGroupBy() const { return m_pressedInGroupBy; }
    // The column under the mouse.
    CGRZReportColumn* GetHotColumn() const { return m_hotColumn.Get(); }
    void SetHotColumn(CGRZReportColumn* column);
    // The pressed column while it is pressed in the header, otherwise the hot column.
    CGRZReportColumn* ColumnToDrawHot() const { return m_pressedInHeader ? m_pressedColumn.Get() : m_hotColumn.Get(); }
    BOOL IsPressedColumn(const CGRZReportColumn* column) const { return column && column == m_pressedColumn.Get(); }

    // Attributes: a column drag (the dragging gesture)
    // Where the dragged column is: one of the dragXxx values.
    enum
    {
        dragNone = 0,
        dragOutside = 1,     // outside the header row and the group-by box
        dragHeaderRow = 2,
        dragGroupBy = 4,
        dragFieldChooser = 8 // over the visible field chooser
    };
    int GetDragMode() const { return m_dragMode; }
    // The insertion index the drop marker last pointed at (into the collection over the
    // header row, into the groups order over the group-by box), or -1.
    int GetDropPosition() const { return m_dropPosition; }
    // The marker and the floating header while they exist (they delete themselves).
    CGRZReportHeaderDropWnd* GetDropWnd() const { return m_dropWnd; }
    CGRZReportHeaderDragWnd* GetDragWnd() const { return m_dragWnd; }
    BOOL IsDropMarkerShown() const;

    // Attributes: attached companion windows (not owned)
    CGRZReportSubListControl* GetFieldChooser() const { return m_fieldChooser; }
    CGRZReportFilterEditControl* GetFilterEdit() const { return m_filterEdit; }

    // Operations: layout (the control's layout pass only)
    // Fills the layout cache: the visible columns in visual order with their lefts and
    // widths, the frozen split, the header row (the control's header row area, scrolled
    // by scrollX) and the group-by box with its items (captions measured on dc). Column
    // and group-by item rectangles are written with it.
    void Layout(CDC* dc, const CRect& headerRow, const CRect& groupBy, int scrollX);
    // Something the layout depends on changed; the control lays out again before it paints.
    void InvalidateLayout() { m_layout.stale = TRUE; }
    BOOL IsLayoutStale() const { return m_layout.stale; }

    // Attributes: the layout as last laid out. Positions are visual indexes (0 is the
    // leftmost visible column).
    int GetLaidOutCount() const { return static_cast<int>(m_layout.columns.size()); }
    CGRZReportColumn* GetLaidOutColumn(int position) const { return m_layout.columns[position].Get(); }
    // The leading columns that do not scroll, and their width together.
    int GetFrozenCount() const { return m_layout.frozenCount; }
    int GetFrozenWidth() const { return m_layout.frozenWidth; }
    // The column at `position` in client coordinates (header row's top and bottom):
    // frozen columns unscrolled, the others scrolled.
    CRect GetColumnRect(int position) const;
    // The visual index of a laid-out column, or -1.
    int GetVisualIndex(const CGRZReportColumn* column) const;
    // The visual index of the column under client x, frozen columns first, or -1. With
    // raiseScrolled the scrolled columns start right of the frozen ones, as the body shows them.
    int VisualIndexAtX(int x, BOOL raiseScrolled) const;
    // Visits the first `count` laid-out positions (all when count < 0) frozen columns
    // first: the frozen ones left to right, then the others right to left, so that a hit
    // test meets a frozen column before the scrolled one beneath it. With frozenLast the
    // two groups swap, so that painting covers the scrolled cells with the frozen ones.
    // visit(position) returns false to stop.
    template <class Visit> void VisitFrozenFirst(int count, BOOL frozenLast, Visit&& visit) const;

    // Operations: painting, from the layout cache
    // The header row: frozen columns over the scrolled ones and an empty header right of
    // the last column.
    void PaintHeaderRow(CDC* dc);
    // The group-by items as stairs with connectors, or the hint.
    void PaintGroupBox(CDC* dc);
    // The footer cells under the laid-out columns.
    void PaintFooterRow(CDC* dc, const CRect& rect);
    // The height the control reserves for the group-by box.
    int GroupBoxHeight() const;

    // Operations: widths
    // Shares totalWidth pixels among the auto-size columns from firstIndex on and sets the
    // total width.
    void DistributeWidths(int totalWidth, int firstIndex);
    // The widest the column may become (96-DPI units): what auto column sizing leaves
    // after the minimum widths of the visible columns that follow it.
    int WidestAllowed(CGRZReportColumn* column) const;
    // Sets the column's width (96-DPI units); with auto column sizing the columns after
    // it take up the change. Tells the owner of every width that moved.
    void ApplyColumnWidth(CGRZReportColumn* column, int width);
    // Fits the column to its caption and its best-fit width (GetContentFitWidth),
    // within what is allowed.
    void FitColumnToContent(CGRZReportColumn* column);
    // Best fit as a divider's double click asks for it: measures the widest of the
    // column's cells shown now as its best-fit width, then fits the column to it.
    void BestFitColumn(CGRZReportColumn* column);
    void SwitchAutoColumnSizing(BOOL on);
    // Turning it on makes the primary sort column the only group column.
    void SwitchShowItemsInGroups(BOOL on);
    void RefreshGroupedColumnCount();

    // Operations: hit testing, on the rectangles of the last layout
    // Collection index of the visible column whose header holds the point, or -1.
    int ColumnIndexAtPoint(POINT point) const;
    CGRZReportColumn* ColumnAtPoint(POINT point) const;
    // direction +1: the first visible column after `index`; -1: the last before it.
    CGRZReportColumn* FindVisibleNeighbour(int index, int direction) const;
    // Where a column dragged to the point would be inserted in the collection; -1 for nowhere.
    int FindHeaderInsertPosition(POINT point) const;
    // The group-order position of the point: with exactItem the item under it (or the
    // item count), else the gap nearest to it by x. -1 outside the group-by box.
    int FindGroupByPosition(POINT point, BOOL exactItem) const;
    // The column whose right divider is under the point, or null.
    CGRZReportColumn* FindResizeColumn(POINT point) const;
    // No visible column follows the column.
    BOOL IsFinalVisibleColumn(const CGRZReportColumn* column) const;
    // No visible, resizable column follows the column.
    BOOL IsFinalResizableColumn(const CGRZReportColumn* column) const;
    // The tool of the header tooltip under the point: fills `info` (when its size allows)
    // with the column's rectangle and a copy of the text, to be released with free();
    // returns the column as the tool id, or -1.
    INT_PTR HeaderToolHitTest(POINT point, TOOLINFOA* info) const;
    // The text of a column's header tooltip: its own, else its caption, with the sort
    // hint when a click sorts by it.
    CString GetColumnTooltip(const CGRZReportColumn* column) const;

    // Operations: scrolling, from the layout cache
    // Distance of the column's left edge from the first column's, scrolling aside.
    int GetColumnLeft(const CGRZReportColumn* column) const;
    GRZ_COLUMN_SCROLL_INFO GetColumnScrollInfo() const;

    // Operations: changes
    // After any change of the columns: lays them out again, repaints and tells the owner
    // (GRZN_COLUMNSCHANGED, and GRZN_GROUPINGCHANGED when the groups changed). The
    // reasons are the GRZ_COLUMNS_... bits.
    void ColumnsChanged(int reasons, CGRZReportColumn* column);
    // FALSE for null.
    BOOL AttachFieldChooser(CGRZReportSubListControl* fieldChooser);
    BOOL AttachFilterEdit(CGRZReportFilterEditControl* filterEdit);

    // The mouse gesture the header follows.
    enum class Gesture
    {
        idle,        // nothing of the header under a button
        overDivider, // no button; the pointer rests on a divider, where a press resizes
        resizing,    // a divider is dragged; the release applies the width
        pressed,     // the button is down on a header or group-by item, not yet a drag
        dragging,    // a column is dragged; the release drops it
    };
    Gesture GetGesture() const { return m_gesture; }
    // A press of the header is followed to its release (resizing, pressed or dragging):
    // that press, its moves, its release and a key that ends it belong to the header alone.
    BOOL IsTrackingPress() const;

    // Operations: mouse, forwarded by the control before it handles the event itself
    // (client coordinates). A press over a divider resizes the column at the release; a
    // press and release on a header with less than columnDragThreshold pixels of travel
    // sorts by it.
    void HandleButtonDown(POINT point);
    void HandleButtonUp(UINT flags, POINT point);
    void HandleDoubleClick(POINT point);
    void HandleMouseMove(UINT flags, POINT point);
    void HandleContextMenu(POINT point);
    // While a divider is dragged: the fixed line at the column's left edge and the moving
    // one where its right edge would be, inverted over what `dc` shows.
    void PaintResizeLines(CDC* dc) const;
    // Ends the gesture the header follows, back to idle: nothing changes, the marker and
    // the floating header go.
    void AbortMouseAction();
    // A drag that starts outside the header (from the field chooser): the column is
    // dragged as a header is, its moves and the release sent to the control as mouse
    // messages.
    void BeginExternalDrag(CGRZReportColumn* column);
    // A press on a header that travels this far (across plus down, at 96 DPI) drags its
    // column instead of clicking it.
    static const int columnDragThreshold = 4;
    // The cursor shown over a column divider.
    HCURSOR GetResizeCursor() const { return m_resizeCursor; }
    // The cursor shown while a column that may be removed is dragged away.
    HCURSOR GetRemoveCursor() const { return m_removeCursor; }
    // Lists the hidden columns in the attached field chooser again.
    void RefreshFieldChooser();

    // Overridables
    // The options "AllowColumnRemove", "AllowColumnResize", "AllowColumnReorder",
    // "AllowColumnSort", "AutoColumnSizing" and "ShowItemsInGroups".
    virtual void ExchangeState(CGRZPropExchange* px);

private:
    friend class CGRZReportHeaderAccessible; // a column's default action sorts as a click does
    // Implementation
    void NotifyColumnResized(CGRZReportColumn* column, int oldWidth, int newWidth);
    void LayoutGroupBox(CDC* dc, const CRect& groupBy);
    // Over a divider with the resize cursor, idle and the arrow elsewhere.
    void TrackDivider(POINT point);
    // The resized column's width for the point, within its minimum and WidestAllowed.
    int ResizedWidth(POINT point) const;
    // DistributeWidths with the total in 96-DPI units.
    void DistributeUnits(long long totalUnits, int firstIndex);
    const CDpi& Dpi() const;
    // Repaints the column's header cell (hot or no longer hot) and nothing else.
    void InvalidateColumnHeader(CGRZReportColumn* column);
    // The one-pixel strip of a resize line at x, from the header row's top to the bottom.
    CRect ResizeLineRect(int x) const;
    // The paint that follows draws the lines where they now stand, or erases them.
    void InvalidateResizeLines();
    // Takes the resize lines away; returns the column that was being resized.
    CRefPtr<CGRZReportColumn> EndResize();
    // A click on the pressed header or group-by item: sort by it.
    void SortByClick(CGRZReportColumn* column, BOOL inGroupBy, BOOL shift);
    // The hot column for drawing; null unless the paint manager highlights it.
    void TrackHotColumn(CGRZReportColumn* column);
    // The pressed column starts moving: mode 3 with the floating header.
    void StartColumnDrag(POINT point);
    // Mode 3: the floating header, the cursor, the marker and the drag mode follow the point.
    void DragColumnTo(POINT point);
    // Mode 3 ends with the release at the point: the dragged column is moved, grouped,
    // ungrouped, shown or hidden by where it was dropped.
    void DropColumn(UINT flags, POINT point);
    // The drop position for the marker, over the header row or the group-by box.
    void UpdateDropMarker(int position, BOOL inHeaderRow);
    // Shows the marker pointing at the client point, making it on first need.
    void ShowDropMarker(POINT point);
    void HideDropMarker();
    void DestroyDropMarker();
    void DestroyDragWindow();
    // The header row stretched to the control's client right edge.
    CRect GetHeaderRowExtended() const;

    // What the layout pass computed; painting and hit testing read nothing else of the
    // column positions.
    struct HeaderLayout
    {
        // Visible columns in visual order, counted so that hit tests on a stale layout never
        // meet a freed column; stale when a column is added, removed, moved, shown or hidden.
        std::vector<CRefPtr<CGRZReportColumn>> columns;
        std::vector<int> lefts;                 // each one's left edge from the first column's, scrolling aside; stale with `columns` and when a width changes
        std::vector<int> widths;                // each one's displayed width; stale when a width or the number of groups changes
        int frozenCount = 0;                    // leading columns pinned at the left; stale with `columns` and when FreezeColumnsCount changes
        int frozenWidth = 0;                    // their width together; stale with the widths
        CRect headerRow;                        // the control's header row area; stale when the control's areas change
        CRect headerRect;                       // all columns, shifted left by the offset; stale with the widths and the offset
        CRect fillerRect;                       // the empty header right of the columns; empty when they fill the row
        CRect groupByRect;                      // the group-by box; stale when the groups or the control's areas change
        BOOL stale = TRUE;                      // set by all of the above; cleared by Layout
    };

    CGRZReportColumns* m_columns; // the control's; not owned
    CGRZReportControl* m_control; // not counted
    CRefPtr<CGRZReportColumn> m_pressedColumn;  // kept alive while pressed or dragged, even if removed meanwhile
    BOOL m_pressedInHeader = FALSE;
    BOOL m_pressedInGroupBy = FALSE;
    CPoint m_mouseDownPoint;                    // of the last press on a header or group-by item
    CRefPtr<CGRZReportColumn> m_resizeColumn; // while its divider is dragged; kept alive if removed meanwhile
    int m_resizeWidth = 0;                      // the width the release would give it, in 96-DPI units
    int m_resizeOriginX = 0;                    // where the press was, with the width it had then
    int m_resizeOriginWidth = 0;
    int m_resizeLeft = 0;                       // its left edge in client coordinates
    Gesture m_gesture = Gesture::idle;
    int m_dragMode = dragNone;                  // where the dragged column is while dragging
    int m_dropPosition = -1;                    // the insertion index of the last marker update
    CGRZReportHeaderDropWnd* m_dropWnd = nullptr; // while the marker exists; it deletes itself
    CGRZReportHeaderDragWnd* m_dragWnd = nullptr; // while a header drag runs; it deletes itself
    HCURSOR m_removeCursor = nullptr;           // shared resources, never destroyed
    HCURSOR m_resizeCursor = nullptr;
    CRefPtr<CGRZReportColumn> m_hotColumn;      // under the mouse; kept alive if removed meanwhile
    CGRZReportSubListControl* m_fieldChooser = nullptr;
    CGRZReportFilterEditControl* m_filterEdit = nullptr;
    HeaderLayout m_layout;                // filled by Layout only
    CRefPtr<CGRZReportColumn> m_filler;   // the empty header right of the last column
    BOOL m_allowColumnRemove = TRUE;
    BOOL m_allowColumnResize = TRUE;
    BOOL m_allowColumnReorder = TRUE;
    BOOL m_allowColumnSort = TRUE;
    BOOL m_autoColumnSizing = TRUE;
    BOOL m_showItemsInGroups = FALSE;
    int m_totalWidth = 0;                 // from the last DistributeWidths
    BOOL m_hideGroupedColumns = TRUE;
    int m_groupedColumnCount = 0;         // stale until RefreshGroupedColumnCount
};

template <class Visit> void CGRZReportHeader::VisitFrozenFirst(int count, BOOL frozenLast, Visit&& visit) const
{
    int laidOut = GetLaidOutCount();
    count = count < 0 ? laidOut : std::min(count, laidOut);
    int frozen = std::min(m_layout.frozenCount, count);
    auto frozenPass = [&] {
        for (int n = 0; n < frozen; ++n)
            if (!visit(n))
                return false;
        return true;
    };
    auto scrolledPass = [&] {
        for (int n = count - 1; n >= frozen; --n)
            if (!visit(n))
                return false;
        return true;
    };
    if (frozenLast)
    {
        if (scrolledPass())
            frozenPass();
    }
    else if (frozenPass())
    {
        scrolledPass();
    }
}
