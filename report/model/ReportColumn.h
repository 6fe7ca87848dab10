// CGRZReportColumn: one vertical field of the report. It names the item position it
// shows in every record, carries the caption and the flags that decide what the user may
// do with it in the header, and holds the widths and alignments that drawing uses.
//
// Every width here (the constructor's, static, shown, minimum, best-fit, auto and content
// widths) is in 96-DPI units, the unit layouts are stored and printed in; the header
// scales them to the control's DPI, and GetRect gives the laid-out place in pixels.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

#include <memory>

class CFont;
class CGRZPropExchange;
class CGRZReportColumns;
class CGRZReportModelSite;
class CGRZReportModelSite;
class CGRZReportRecordItemEditOptions;

class CGRZReportColumn : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportColumn)

public:
    // width goes to both the static and the shown width, autoSize to both the auto-size
    // and the resizable flag; iconId -1 shows no icon.
    CGRZReportColumn(int itemIndex, const char* caption, int width, BOOL autoSize = TRUE, int iconId = -1,
                     BOOL sortable = TRUE, BOOL visible = TRUE);
    ~CGRZReportColumn() override;

    // Attributes
    // Identifier that matches the column with saved layouts.
    const CString& GetInternalName() const { return m_internalName; }
    void SetInternalName(const char* name) { m_internalName = name; }
    const CString& GetCaption() const { return m_caption; }
    // Tells the header when the caption changes.
    void SetCaption(const char* caption);
    const CString& GetTooltip() const { return m_tooltip; }
    void SetTooltip(const char* tooltip) { m_tooltip = tooltip; }
    int GetItemIndex() const { return m_itemIndex; }
    const CString& GetFooterText() const { return m_footerText; }
    void SetFooterText(const char* text) { m_footerText = text; }
    // Null without a font of its own: the header then uses the paint manager's caption font.
    CFont* GetHeaderFont() const { return m_headerFont.get(); }
    // Keeps a copy of the font; null removes it.
    void SetHeaderFont(CFont* font);

    BOOL IsSortedIncreasing() const { return m_sortIncreasing; }
    void SetSortIncreasing(BOOL increasing) { m_sortIncreasing = increasing; }
    BOOL IsSortable() const { return m_sortable; }
    void SetSortable(BOOL sortable) { m_sortable = sortable; }
    BOOL IsGroupable() const { return m_groupable; }
    void SetGroupable(BOOL groupable) { m_groupable = groupable; }
    // FALSE: as a group-order column it takes no part in ordering rows and shows no sort mark.
    BOOL IsOrderingGroups() const { return m_ordersGroups; }
    void SetOrderingGroups(BOOL ordersGroups) { m_ordersGroups = ordersGroups; }
    BOOL IsDragAllowed() const { return m_allowDrag; }
    void SetAllowDrag(BOOL allowDrag) { m_allowDrag = allowDrag; }
    BOOL IsRemovable() const { return m_removable; }
    void SetRemovable(BOOL removable) { m_removable = removable; }
    // While hidden, the field chooser offers it.
    BOOL IsShowInFieldChooser() const { return m_showInFieldChooser; }
    void SetShowInFieldChooser(BOOL show) { m_showInFieldChooser = show; }
    CGRZReportColumns* GetColumns() const { return m_columns; }
    int GetIconID() const { return m_iconId; }
    void SetIconID(int iconId) { m_iconId = iconId; }
    BOOL IsVisible() const { return m_visible; }
    // Tells the header when the column is shown or hidden.
    void SetVisible(BOOL visible = TRUE);
    BOOL IsFilterable() const { return m_filterable; }
    void SetFilterable(BOOL filterable) { m_filterable = filterable; }
    BOOL IsResizable() const { return m_resizable; }
    void SetResizable(BOOL resizable);
    // Where the header row and the group-by box last laid the column out, in pixels.
    const RECT& GetRect() const { return m_rect; }
    void SetRect(const RECT& rect) { m_rect = rect; }
    const RECT& GetGroupByRect() const { return m_groupByRect; }
    void SetGroupByRect(const RECT& rect) { m_groupByRect = rect; }
    void SetMinWidth(int minWidth);
    // DrawText flags in the low bits, the image alignment in bits 20-27.
    void SetAlignment(int alignment) { m_alignment = alignment; }
    // -1 derives the header or footer alignment from the column's.
    void SetHeaderAlignment(int alignment) { m_headerAlignment = alignment; }
    void SetFooterAlignment(int alignment) { m_footerAlignment = alignment; }
    // The width the header layout shows (stored as "AutoWidth").
    int GetShownWidth() const { return m_autoWidth; }
    void SetShownWidth(int width);
    // The width set by the application or the user; the weight in auto column sizing.
    int GetStaticWidth() const { return m_staticWidth; }
    void SetStaticWidth(int width);
    BOOL IsAutoSize() const { return m_autoSize; }
    void SetAutoSize(BOOL autoSize);
    BOOL IsEditable() const { return m_editable; }
    void SetEditable(BOOL editable = TRUE) { m_editable = editable; }
    BOOL HasHeaderRecordsGridLine() const { return m_headerRecordsGridLine; }
    void SetHeaderRecordsGridLine(BOOL drawn) { m_headerRecordsGridLine = drawn; }
    BOOL HasFooterRecordsGridLine() const { return m_footerRecordsGridLine; }
    void SetFooterRecordsGridLine(BOOL drawn) { m_footerRecordsGridLine = drawn; }
    // The widest cell of the last paint: reset when the header paints the column, raised
    // by each cell painted after that.
    int GetBestFitWidth() const { return m_bestFitWidth; }
    void SetBestFitWidth(int width) { m_bestFitWidth = width; }
    // Used by the items of the column that have none of their own.
    CGRZReportRecordItemEditOptions* GetEditOptions() const { return m_editOptions; }

    // Position in the collection; -1 outside one.
    int GetIndex() const;
    // Number of visible columns before this one; -1 outside a collection.
    int GetVisibleIndex() const;
    BOOL IsSorted() const;
    BOOL IsGrouped() const;
    BOOL ShowsSortMark() const;
    BOOL IsTreeColumn() const;
    // On makes this the collection's tree column; off clears it only if it is this one.
    void SetTreeColumn(BOOL on);
    CGRZReportModelSite* GetControl() const;

    // Layout
    // The group indentation carried by the first visible column; 0 for the others.
    int GetGroupIndent() const;
    int GetWidth() const;
    int GetMinWidth() const;
    // This column's width when the visible columns share `available` in auto column sizing.
    int GetAutoWidth(int available) const;
    // Caption, icon and sort mark, and at least the widest cell of the last paint.
    int GetContentFitWidth() const;
    // Mirrored when the paint manager mirrors column alignment.
    int GetAlignment() const;
    int GetHeaderAlignment() const;
    int GetFooterAlignment() const;

    // Overridables
    // Direction, visibility, alignments and widths. Loaded alignments keep only the
    // alignment bits; loaded widths stay within 0..0x7FFF.
    virtual void ExchangeState(CGRZPropExchange* px);
    // Asks the control to scroll the column into view.
    virtual void EnsureVisible();

private:
    // Widths, their limits and the header font place the columns: the header lays them
    // out again before it is next read.
    void LayoutChanged();
    // Implementation
    // DT_RIGHT is taken away from a value that has it and added to any other value.
    static int MirrorAlignment(int alignment);
    // A header or footer alignment: the stored one, else derived from the column's.
    int ResolveHeaderAlignment(int stored) const;

    CString m_internalName;
    CString m_caption;
    CString m_tooltip;
    int m_itemIndex;
    CString m_footerText;
    std::unique_ptr<CFont> m_headerFont; // null: no font of its own
    BOOL m_sortIncreasing = TRUE;
    BOOL m_sortable;
    BOOL m_groupable = TRUE;
    BOOL m_ordersGroups = TRUE;
    BOOL m_allowDrag = TRUE;
    BOOL m_removable = TRUE;
    BOOL m_showInFieldChooser = TRUE;
    CGRZReportColumns* m_columns = nullptr; // the owning collection, set by Add; not counted
    int m_iconId;
    BOOL m_visible;
    BOOL m_filterable = TRUE;
    BOOL m_resizable;
    RECT m_rect = {};
    RECT m_groupByRect = {};
    int m_minWidth = 10;
    int m_alignment = DT_LEFT;
    int m_headerAlignment = -1;
    int m_footerAlignment = -1;
    int m_autoWidth;
    int m_staticWidth;
    BOOL m_autoSize;
    BOOL m_editable = TRUE;
    BOOL m_headerRecordsGridLine = TRUE;
    BOOL m_footerRecordsGridLine = TRUE;
    int m_bestFitWidth = 0;
    CGRZReportRecordItemEditOptions* m_editOptions; // one reference

    friend class CGRZReportColumns; // sets m_columns
};
