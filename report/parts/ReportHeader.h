// CGRZReportHeader: the control's column header row, group-by box and footer row. It is
// not a window: the control tells it where its areas are while painting. It lays the
// visible columns out left to right (frozen columns pinned at the left), shares the
// width among the auto-size columns, and answers the control's questions for horizontal
// scrolling. For now it paints a plain look; its mouse handling comes later.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/windows/Geometry.h"

class CDC;
class CGRZPropExchange;
class CGRZReportColumn;
class CGRZReportColumns;
class CGRZReportControl;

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
    CGRZReportHeader(CGRZReportControl* control, CGRZReportColumns* columns);

    // Attributes
    CGRZReportColumns* GetColumns() const { return m_columns; }
    CGRZReportControl* GetControl() const { return m_control; }
    // The header row as last laid out, shifted left by the horizontal offset.
    const CRect& GetHeaderRect() const { return m_headerRect; }
    const CRect& GetGroupByRect() const { return m_groupByRect; }
    // Width of all columns from the last DistributeWidths.
    int GetTotalWidth() const { return m_totalWidth; }
    // The number of group-order columns as last refreshed.
    int GetGroupedColumnCount() const { return m_groupedColumnCount; }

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
    // The column whose header or group-by item got the left button down, and where.
    CGRZReportColumn* GetPressedColumn() const { return m_pressedColumn; }
    void SetPressedColumn(CGRZReportColumn* column, BOOL inHeader)
    {
        m_pressedColumn = column;
        m_pressedInHeader = column && inHeader;
    }
    // The column under the mouse.
    CGRZReportColumn* GetHotColumn() const { return m_hotColumn; }
    void SetHotColumn(CGRZReportColumn* column) { m_hotColumn = column; }
    // The pressed column while it is pressed in the header, otherwise the hot column.
    CGRZReportColumn* ColumnToDrawHot() const { return m_pressedInHeader ? m_pressedColumn : m_hotColumn; }
    BOOL IsPressedColumn(const CGRZReportColumn* column) const { return column && column == m_pressedColumn; }

    // Operations: layout
    // Sets the header rectangle and every visible column's rectangle: scrolled columns
    // from rect.left - scrollX, frozen ones at their unscrolled place.
    void LayoutHeaderRow(const CRect& rect, int scrollX);
    // The height the control reserves for the group-by box.
    int GroupBoxHeight() const;
    // Shares totalWidth among the auto-size columns from firstIndex on and sets the total width.
    void DistributeWidths(int totalWidth, int firstIndex);
    void SwitchAutoColumnSizing(BOOL on);
    void RefreshGroupedColumnCount();
    // Distance of the column's left edge from the first column's, scrolling aside.
    int GetColumnLeft(const CGRZReportColumn* column) const;
    GRZ_COLUMN_SCROLL_INFO GetColumnScrollInfo() const;
    // After any change of the columns: lays them out again, repaints and tells the owner.
    void ColumnsChanged(int reasons, CGRZReportColumn* column);

    // Operations: painting (a plain look)
    void PaintHeaderRow(CDC* dc, const CRect& rect, int scrollX);
    void PaintGroupBox(CDC* dc, const CRect& rect);
    void PaintFooterRow(CDC* dc, const CRect& rect);

    // Overridables
    // The options "AllowColumnRemove", "AllowColumnResize", "AllowColumnReorder",
    // "AllowColumnSort", "AutoColumnSizing" and "ShowItemsInGroups".
    virtual void ExchangeState(CGRZPropExchange* px);

private:
    // Implementation
    // The first FreezeColumnsCount visible columns, capped at the visible count.
    int GetFrozenCount() const;
    void NotifyColumnResized(CGRZReportColumn* column, int oldWidth, int newWidth);

    CGRZReportColumns* m_columns; // the control's; not owned
    CGRZReportControl* m_control; // not counted
    CRect m_groupByRect;
    CRect m_headerRect;
    BOOL m_allowColumnRemove = TRUE;
    BOOL m_allowColumnResize = TRUE;
    BOOL m_allowColumnReorder = TRUE;
    BOOL m_allowColumnSort = TRUE;
    BOOL m_autoColumnSizing = TRUE;
    BOOL m_showItemsInGroups = FALSE;
    int m_totalWidth = 0;
    BOOL m_hideGroupedColumns = TRUE;
    int m_groupedColumnCount = 0; // stale until RefreshGroupedColumnCount
    CGRZReportColumn* m_pressedColumn = nullptr;
    BOOL m_pressedInHeader = FALSE;
    CGRZReportColumn* m_hotColumn = nullptr;
};
