// CGRZReportModelSite: what records, items and columns ask of the control that shows
// them. The control implements it with its header, paint manager and owner window; the
// model knows only this interface, so it builds and works without any window code.
// Objects that are not (yet) shown by a control have no site and skip these calls.
#pragma once

#include "framework/core/RefPtr.h"

#include <windows.h>

// Reason bits of ColumnsChanged.
const int GRZ_COLUMNS_ORDERCHANGED = 0x0001;       // order of the columns or of the visible set
const int GRZ_COLUMNS_GROUPSCHANGED = 0x0002;      // the groups order
const int GRZ_COLUMNS_ADDED = 0x0010;              // sent with GRZ_COLUMNS_ORDERCHANGED
const int GRZ_COLUMNS_LOADED = 0x0040;             // sent with GRZ_COLUMNS_ORDERCHANGED
const int GRZ_COLUMNS_CAPTIONCHANGED = 0x0080;
const int GRZ_COLUMNS_SHOWN = 0x0200;              // sent with GRZ_COLUMNS_ORDERCHANGED
const int GRZ_COLUMNS_HIDDEN = 0x0400;             // sent with GRZ_COLUMNS_ORDERCHANGED
const int GRZ_COLUMNS_GROUPBOXADDED = 0x1000;      // dragged into the group-by box
const int GRZ_COLUMNS_GROUPBOXCHANGED = 0x2000;    // dragged out of or inside the group-by box
const int GRZ_COLUMNS_FIELDCHOOSERDROP = 0x4000;   // the drag ended over the field chooser
const int GRZ_COLUMNS_HEADERDROP = 0x8000;         // a drag from outside the header row ended in it

class CDC;
class CFont;
class CGRZReportColumn;
class CGRZReportColumns;
class CGRZReportInplaceButton;
class CGRZReportRecord;
class CGRZReportRecordItem;
class CGRZReportRecordItemConstraint;
class CGRZReportRecordItemEditOptions;
class CGRZReportRecordItemControl;
class CGRZReportRecordItemControlHookWnd;
class CGRZReportRecordItemPreview;
class CGRZReportRow;
class CCmdTarget;
class CString;
class GRZ_REPORTRECORDITEM_METRICS;
struct GRZ_REPORTRECORDITEM_ARGS;
struct GRZ_REPORTRECORDITEM_CLICKARGS;
struct GRZ_REPORTRECORDITEM_DRAWARGS;

class CGRZReportModelSite
{
public:
    // Attributes
    virtual CGRZReportColumns* GetColumns() = 0;

    // Header
    virtual BOOL HasHeader() = 0;
    // The header's cached number of group-order columns.
    virtual int GetGroupedColumnCount() = 0;
    // reasons: the header's column-change bits; column may be null (all columns).
    virtual void ColumnsChanged(int reasons, CGRZReportColumn* column) = 0;
    // A column's width, its limits or its header font changed: the columns are laid out
    // again before they are next read. No one is told; the caller redraws.
    virtual void ColumnLayoutChanged() = 0;
    // Header caption width in the column's header font (the caption font without one),
    // in 96-DPI units as the columns' widths.
    virtual int GetHeaderCaptionWidth(CGRZReportColumn* column) = 0;
    // Width the header icon drawing reports when asked to measure only, in 96-DPI units.
    virtual int GetHeaderIconWidth(CGRZReportColumn* column) = 0;

    // Control
    virtual void EnsureColumnVisible(CGRZReportColumn* column) = 0;
    virtual void ClearFocusedColumn() = 0;
    virtual BOOL GetAutoToggleCheckBoxes() const = 0;
    virtual void Redraw() = 0;
    // WM_NOTIFY to the owner window; 0 when there is none.
    virtual LRESULT NotifyOwner(int code, NMHDR* record) = 0;
    // The same with the cell's row, item and column filled in.
    virtual LRESULT NotifyOwnerItem(const GRZ_REPORTRECORDITEM_ARGS& cell, int code, const POINT* point,
                                    int hyperlink) = 0;

    // Paint manager
    // In 96-DPI units.
    virtual int GetTreeLevelIndent() = 0;
    virtual BOOL IsMirrorColumnAlignment() = 0;
    virtual BOOL IsHeaderUsesColumnAlignment() = 0;
    virtual CFont* GetBoldTextFont() = 0;
    virtual CFont* GetPreviewTextFont() = 0;
    // The preview text colour, already resolved to the default colour when unset.
    virtual COLORREF GetPreviewTextColor() = 0;

    // Cell drawing: the default drawing steps of the items, with the control's paint
    // manager. Each returns or fills what the item operation of the same name does.
    virtual int DrawItem(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs) = 0;
    virtual void DrawItemCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) = 0;
    virtual void DrawItemCheckBox(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                  RECT& rect) = 0;
    virtual void DrawPreviewCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) = 0;
    virtual int MeasurePreviewHeight(CGRZReportRecordItemPreview* item, CDC* dc, CGRZReportRow* row, int width) = 0;
    // The cell less what the tree column, the check box and the icon take before the
    // caption (the preview item: its band less the preview indent); item controls are
    // the item's to reserve.
    virtual void GetItemCaptionRect(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                    RECT& rect) = 0;

    // Item controls
    // Lays one control out in `rect` (taking its space) and draws it.
    virtual void DrawItemControl(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, CGRZReportRecordItemControl* control,
                                 RECT& rect) = 0;
    // A hidden window over `rect` that holds the mouse capture for a pressed control and
    // hands its mouse input to the item; null when it cannot be made.
    virtual CGRZReportRecordItemControlHookWnd* BeginItemControlCapture(CGRZReportRecordItem* item,
                                                                        const GRZ_REPORTRECORDITEM_CLICKARGS& clickArgs,
                                                                        const RECT& rect) = 0;
    // Releases the capture and destroys the window.
    virtual void EndItemControlCapture(CGRZReportRecordItemControlHookWnd* window) = 0;
    // The control's window, whose client coordinates the items' points are in.
    virtual HWND GetSiteWindow() = 0;

    // In-place editing: the window steps of the items' editing operations.
    virtual BOOL GetEditOnClick() const = 0;
    // AllowEdit, or HeaderRecordsEditable / FooterRecordsEditable for those records.
    virtual BOOL IsRecordEditAllowed(CGRZReportRecord* record) = 0;
    // Ends the running edit, committing it, and starts editing the cell (null: ends only).
    virtual BOOL BeginCellEdit(GRZ_REPORTRECORDITEM_ARGS* args) = 0;
    // The item being edited, or null.
    virtual CGRZReportRecordItem* GetActiveEditItem() const = 0;
    // The edit box while it edits the item, else null.
    virtual HWND GetItemEditor(CGRZReportRecordItem* item) = 0;
    // Places the option buttons and the edit box over the cell and sends GRZN_EDITSTARTED.
    virtual void ShowItemEditors(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemEditOptions* options) = 0;
    // Removes the buttons and the list; with apply the edit box commits first when it
    // edits the item; then it hides.
    virtual void HideItemEditors(CGRZReportRecordItem* item, BOOL apply) = 0;
    // When the edit box edits the item: detaches it and hands out its cell, text and chosen
    // constraint; `rowHold` keeps the cell's row alive meanwhile. FALSE otherwise.
    virtual BOOL TakeEditedText(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_ARGS& cell, CString& text,
                                CGRZReportRecordItemConstraint*& constraint, CRefPtr<CCmdTarget>& rowHold) = 0;
    // GRZN_EDITORBUTTON, then the button's default action unless the owner handled it.
    virtual void RunEditorButton(CGRZReportRecordItem* item, CGRZReportInplaceButton* button) = 0;

protected:
    ~CGRZReportModelSite() = default;
};
