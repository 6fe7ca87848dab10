// CGRZReportControl: the report control window, class "GRZReport". It owns the data
// model (records, columns, rows, selection), the header, the paint manager and the
// navigator; divides its client area into areas (group-by box, header row, header
// records, body, footer records, footer row); scrolls the body by rows and the columns
// by pixels or whole columns; turns changes into repaints of one cached image; and
// tells its owner window everything through WM_NOTIFY (see ReportNotify.h).
//
// Redraw model: changes call Redraw, which marks the cached image stale and invalidates
// the window; LockUpdates/UnlockUpdates bracket batches so that one repaint, one
// renumbering of the rows and one scroll bar update follow.
#pragma once

#include "common/ImageManager.h"
#include "framework/core/RefPtr.h"
#include "framework/core/String.h"
#include "framework/ole/OleDataObject.h"
#include "framework/windows/BufferedWnd.h"
#include "framework/windows/Dpi.h"
#include "framework/windows/Wnd.h"
#include "report/control/ReportAccessible.h"
#include "report/control/ReportPopulation.h"
#include "report/control/ReportRecordTransfer.h"
#include "report/control/ReportScrolling.h"
#include "report/model/ReportNotify.h"
#include "report/model/ReportModelSite.h"
#include "report/parts/ReportTip.h"

#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <memory>
#include <vector>

class CArchive;
class CGRZReportBodyLayout;
class COleDataSource;
class CGRZPropExchange;
class CGRZReportColumn;
class CGRZReportColumns;
class CGRZReportHeader;
class CGRZReportInplaceButton;
class CGRZReportInplaceButtons;
class CGRZReportInplaceEdit;
class CGRZReportInplaceList;
class CGRZReportNavigator;
class CGRZReportPaintManager;
class CGRZReportRecord;
class CGRZReportRecordItem;
class CGRZReportRecordItemPreview;
class CGRZReportRecords;
class CGRZReportRow;
class CGRZReportRows;
class CGRZReportSelectedRows;
class CGRZToolTipContext;

// Areas of the client area, numbers of GetAreaRect.
enum GRZReportArea
{
    GRZ_AREA_BODY = 0,
    GRZ_AREA_GROUPBY = 1,
    GRZ_AREA_HEADERROW = 2,
    GRZ_AREA_FOOTERROW = 3,
    GRZ_AREA_HEADERRECORDS = 4,
    GRZ_AREA_FOOTERRECORDS = 5,
    GRZ_AREA_HEADERDIVIDER = 6,
    GRZ_AREA_FOOTERDIVIDER = 7,
    GRZ_AREA_COUNT = 8
};

class CGRZReportControl : public CBufferedWnd<CWnd>, public CGRZReportModelSite
{
    DECLARE_DYNCREATE(CGRZReportControl)

public:
    static const char* const windowClassName;  // "GRZReport"
    static const UINT_PTR autoScrollTimerId = 7;
    // A press on a row that moves further than this, across or down, drags records.
    static const int recordDragThreshold = 3;

    // Registers the window class, so that dialog templates may hold the control.
    CGRZReportControl();
    ~CGRZReportControl() override;

    BOOL Create(DWORD style, const RECT& rect, CWnd* parent, UINT id);

    // Attributes: owned objects
    CGRZReportRecords* GetRecords() const { return m_records; }
    CGRZReportRecords* GetHeaderRecords() const { return m_headerRecords; }
    CGRZReportRecords* GetFooterRecords() const { return m_footerRecords; }
    // The visible list of body rows, in display order.
    CGRZReportRows* GetRows() const { return m_rows; }
    // The top level of the row tree.
    CGRZReportRows* GetPlainRows() const { return m_plainRows; }
    CGRZReportRows* GetHeaderRows() const { return m_headerRows; }
    CGRZReportRows* GetFooterRows() const { return m_footerRows; }
    // The body rows the layout shows, from the top row to the body's bottom.
    CGRZReportRows* GetScreenRows() const;
    // Where the rows are: laid out again first when anything moved them since.
    CGRZReportBodyLayout& GetBodyLayout();
    // The body layout as it stands, stale or not, for the rows to keep what they measure.
    CGRZReportBodyLayout& GetBodyLayoutAsItStands() { return *m_bodyLayout; }
    // TRUE while the body layout places the rows' parts through the drawing code.
    BOOL IsLayingOutBody() const;
    // TRUE when drawing into `dc` records where the parts of a cell went for hit tests:
    // for the body layout, never while painting the control's image nor on paper.
    BOOL RecordsPartsDrawnInto(const CDC* dc) const;
    // The visible list, the header rows or the footer rows by row kind.
    CGRZReportRows* GetRowsOfKind(int kind) const;
    CGRZReportSelectedRows* GetSelectedRows() const { return m_selectedRows; }
    CGRZReportHeader* GetReportHeader() const { return m_header; }
    CGRZReportPaintManager* GetPaintManager() const { return m_paintManager; }
    // The DPI the control draws for: its window's, from its creation and each DPI change.
    const CDpi& GetDpi() const;
    // Draws for `dpi` from now on: fonts, heights, the header and the body are measured
    // and laid out again. The control calls it itself when its window's DPI changes.
    void ApplyDpi(const CDpi& dpi);
    CGRZReportNavigator* GetNavigator() const { return m_navigator; }
    CGRZImageManager* GetImageManager() const { return m_imageManager; }

    // Attributes: options. Layout options take effect at the next UpdateLayout.
    BOOL GetShowGroupBox() const { return m_showGroupBox; }
    void SetShowGroupBox(BOOL show) { m_showGroupBox = show; }
    BOOL GetShowHeaderRow() const { return m_showHeaderRow; }
    void SetShowHeaderRow(BOOL show) { m_showHeaderRow = show; }
    BOOL GetShowFooterRow() const { return m_showFooterRow; }
    void SetShowFooterRow(BOOL show) { m_showFooterRow = show; }
    BOOL GetShowHeaderRecords() const { return m_showHeaderRecords; }
    void SetShowHeaderRecords(BOOL show) { m_showHeaderRecords = show; }
    BOOL GetShowFooterRecords() const { return m_showFooterRecords; }
    void SetShowFooterRecords(BOOL show) { m_showFooterRecords = show; }
    BOOL GetPinFooterRecords() const { return m_pinFooterRecords; }
    void SetPinFooterRecords(BOOL pin) { m_pinFooterRecords = pin; }
    BOOL GetHeaderRecordsEditable() const { return m_headerRecordsEditable; }
    void SetHeaderRecordsEditable(BOOL editable) { m_headerRecordsEditable = editable; }
    BOOL GetFooterRecordsEditable() const { return m_footerRecordsEditable; }
    void SetFooterRecordsEditable(BOOL editable) { m_footerRecordsEditable = editable; }
    BOOL GetHeaderRowsFocusable() const { return m_headerRowsFocusable; }
    void SetHeaderRowsFocusable(BOOL focusable) { m_headerRowsFocusable = focusable; }
    BOOL GetFooterRowsFocusable() const { return m_footerRowsFocusable; }
    void SetFooterRowsFocusable(BOOL focusable) { m_footerRowsFocusable = focusable; }
    BOOL GetHeaderRowsSelectable() const { return m_headerRowsSelectable; }
    void SetHeaderRowsSelectable(BOOL selectable) { m_headerRowsSelectable = selectable; }
    BOOL GetFooterRowsSelectable() const { return m_footerRowsSelectable; }
    void SetFooterRowsSelectable(BOOL selectable) { m_footerRowsSelectable = selectable; }
    BOOL GetAllowSelection() const { return m_allowSelection; }
    void SetAllowSelection(BOOL allow) { m_allowSelection = allow; }
    BOOL GetMultipleSelection() const { return m_multipleSelection; }
    void SetMultipleSelection(BOOL multiple) { m_multipleSelection = multiple; }
    BOOL GetSelectWithoutCtrl() const { return m_selectWithoutCtrl; }
    void SetSelectWithoutCtrl(BOOL on) { m_selectWithoutCtrl = on; }
    BOOL GetFocusSubItems() const { return m_focusSubItems; }
    void SetFocusSubItems(BOOL on) { m_focusSubItems = on; }
    BOOL GetAllowEdit() const { return m_allowEdit; }
    void SetAllowEdit(BOOL allow) { m_allowEdit = allow; }
    BOOL GetEditOnClick() const override { return m_editOnClick; }
    void SetEditOnClick(BOOL on) { m_editOnClick = on; }
    BOOL GetAutoToggleCheckBoxes() const override { return m_autoToggleCheckBoxes; }
    void SetAutoToggleCheckBoxes(BOOL on) { m_autoToggleCheckBoxes = on; }
    BOOL GetSkipExpandedGroups() const { return m_skipExpandedGroups; }
    void SetSkipExpandedGroups(BOOL skip) { m_skipExpandedGroups = skip; }
    BOOL GetShowFocusRect() const { return m_showFocusRect; }
    void SetShowFocusRect(BOOL show) { m_showFocusRect = show; }
    BOOL GetTooltipsEnabled() const { return m_tooltipsEnabled; }
    void SetTooltipsEnabled(BOOL enabled) { m_tooltipsEnabled = enabled; }
    // Leading visible columns that do not scroll horizontally.
    int GetFreezeColumnsCount() const { return m_freezeColumnsCount; }
    void SetFreezeColumnsCount(int count);
    BOOL GetFullColumnScrolling() const { return m_scrolling.GetFullColumnScrolling(); }
    // Pixels per line step of the horizontal scroll bar.
    int GetHScrollStep() const { return m_scrolling.GetHScrollStep(); }
    void SetHScrollStep(int step) { m_scrolling.SetHScrollStep(step); }
    int GetAutoScrollInterval() const { return m_scrolling.GetAutoScrollInterval(); }
    CGRZReportColumn* GetFocusedColumn() const { return m_focusedColumn; }
    BYTE GetWatermarkAlpha() const { return m_watermarkAlpha; }
    // Bits 0-3 horizontal, 4-7 vertical alignment; bit 8 stretches, refined by bits 8-15.
    int GetWatermarkAlignment() const { return m_watermarkAlignment; }
    void SetWatermarkAlignment(int alignment) { m_watermarkAlignment = alignment; }
    BOOL IsRightToLeft() const;
    // TRUE while the control or one of its child windows (an in-place editor) has the focus.
    BOOL IsFocusInside() const;

    // Attributes: population (CGRZReportPopulation does the work). Changes show at the
    // next rebuild.
    // Compares two row pointers (pointers to CGRZReportRow*), as qsort expects.
    using RowCompareFunc = CGRZReportPopulation::RowCompareFunc;
    const CString& GetFilterText() const { return m_population.GetFilterText(); }
    void SetFilterText(const char* text) { m_population.SetFilterText(text); }
    // Hidden columns take part in the filter's text test.
    BOOL GetFilterHiddenColumns() const { return m_population.GetFilterHiddenColumns(); }
    void SetFilterHiddenColumns(BOOL filter) { m_population.SetFilterHiddenColumns(filter); }
    // How child records take part in the filter, a GRZReportChildFilterMode.
    int GetChildFilterMode() const { return m_population.GetChildFilterMode(); }
    void SetChildFilterMode(int mode) { m_population.SetChildFilterMode(mode); }
    // Child rows are sorted too, level by level.
    BOOL GetSortChildRows() const { return m_population.GetSortChildRows(); }
    void SetSortChildRows(BOOL sort) { m_population.SetSortChildRows(sort); }
    // Replaces the default row comparison (CGRZReportRows::CompareRows); null restores it.
    void SetRowCompareFunction(RowCompareFunc compare) { m_population.SetRowCompareFunction(compare); }
    // Top-level rows of the last rebuild before grouping.
    int GetTopLevelRowCount() const { return m_population.GetTopLevelRowCount(); }
    // Body rows' indexes move in shifts that each row applies when its index is read
    // (CGRZReportRow::GetIndex), so that adding or removing one row does not visit every
    // row after it. Without shifts every listed row's index is its position.
    BOOL HasRowIndexShifts() const { return m_population.HasRowIndexShifts(); }
    // The position now of a listed body row whose index was last `index`.
    int FindShiftedRowIndex(const CGRZReportRow* row, int index) const
    {
        return m_population.FindShiftedRowIndex(row, index);
    }

    // Attributes: scroll (CGRZReportScrolling keeps it), focus and update state
    int GetTopRowIndex() const { return m_scrolling.GetTopRowIndex(); }
    int GetHorizontalOffset() const { return m_scrolling.GetHorizontalOffset(); }
    BOOL IsVScrollShown() const { return m_scrolling.IsVScrollShown(); }
    BOOL IsHScrollShown() const { return m_scrolling.IsHScrollShown(); }
    // Lines per wheel notch; -1 (WHEEL_PAGESCROLL) scrolls by pages.
    int GetWheelLines() const { return m_scrolling.GetWheelLines(); }
    // The focused index of a row kind; -1 when unset.
    int GetFocusedRowIndex(int kind) const;
    // Focuses the row at `index` of the kind's list; the other kinds lose the focus.
    void SetFocusedRowIndex(int kind, int index);
    // The row at the first focused index that is set (body, header, footer rows).
    CGRZReportRow* GetFocusedRow() const;
    BOOL IsUpdateLocked() const { return m_lockCount > 0; }
    // Drop marker at y (client coordinates); -1 hides it.
    void SetDropMarker(int y) { m_dropMarkerY = y; }
    // Leading columns that cannot be dragged nor have a column dropped in front of them.
    int GetReorderLockCount() const { return m_reorderLockCount; }
    void SetReorderLockCount(int count) { m_reorderLockCount = count; }

    // Operations: geometry
    CRect GetAreaRect(int area) const;
    // The body row, header row or footer row under a client point, as laid out now.
    CGRZReportRow* RowAtPoint(POINT point) const;
    // Rows after `start` (before it when upward) that fit in the body below it, less one.
    int GetPageRowCount(int start, BOOL downward);
    void ScrollRowToTop(int index);
    void SetHorizontalOffset(int offset);
    // A horizontal scroll step as WM_HSCROLL's code and position ask for it, in pixels or
    // whole columns.
    void ScrollHorizontally(UINT code, UINT pos);
    void EnsureRowVisible(CGRZReportRow* row);
    void EnsureColumnVisible(CGRZReportColumn* column) override;
    // FALSE when the owner refused the focus change.
    BOOL FocusColumn(CGRZReportColumn* column);
    void SwitchFullColumnScrolling(BOOL on);
    void SwitchRightToLeft(BOOL on);
    // The layout pass: the areas of the client area, the column widths when the header
    // row's width changed, the horizontal offset kept within the columns' overflow, and
    // the header's layout cache. It never calls UpdateScrollBars: it sets no range and
    // shows no bar, only the bar's position follows an offset it had to pull back.
    void UpdateLayout();

    // Operations: redraw model
    void Redraw() override;
    void LockUpdates();
    void UnlockUpdates();

    // Operations: rows and content
    // Re-sorts the row tree and lists it again, keeping the rows, the filter's result and
    // the selected positions; the focused record keeps the focus.
    void ResortRows();
    // Empties rows, selection and records; with `update` the control is refreshed.
    void ClearContent(BOOL update = TRUE);
    void ExpandAll();
    void CollapseAll();
    // Copies the images of an image list into the image manager, numbered from 0.
    void AttachImageList(HIMAGELIST imageList);

    // Operations: record transfer
    // Walks the selected rows in index order: appends each row's record (rows without
    // one are skipped) to `records` and each row, with a reference, to `rows`, when
    // given. FALSE when nothing is selected or neither list is given.
    BOOL CollectSelection(CGRZReportRecords* records, CGRZReportRows* rows);

    // Operations: records through the clipboard and by drag and drop (CGRZReportRecordTransfer
    // does the work)
    // The drop target, nested so that it reaches the control's drag handling.
    class CReportDropTarget;
    // The clipboard format of records on the clipboard, "GRZReport_CF_Records".
    static CLIPFORMAT GetClipboardRecordsFormat();
    // Switches record drag and drop on under the clipboard format registered for
    // `formatName`, or off with flags 0. Flags (GRZReportRecordDragFlags):
    // GRZ_RECORDDRAG_ACCEPTDROPS takes dropped records, GRZ_RECORDDRAG_COPYOUT lets records
    // be dragged out as a copy, GRZ_RECORDDRAG_MOVEOUT as a move. Returns the format, 0
    // when off.
    CLIPFORMAT EnableRecordDragDrop(const char* formatName, DWORD flags);
    CLIPFORMAT GetDragFormat() const { return m_recordTransfer.GetDragFormat(); }
    DWORD GetDragFlags() const { return m_recordTransfer.GetDragFlags(); }
    CReportDropTarget* GetDropTarget() const { return m_dropTarget.get(); }
    // Revokes the drop target and lets go of records read from a drag (window going away).
    void EndRecordDragDrop();
    BOOL CanCutSelection() const;
    BOOL CanCopySelection() const;
    // TRUE when the clipboard holds records or text.
    BOOL CanPasteRecords() const;
    // Copies the selected records, then removes their rows (a group row's with it).
    virtual void CutSelection();
    // The selected records onto the clipboard as records and as tab-separated text.
    virtual void CopySelection();
    // Appends the clipboard's records (else records built from its text) and selects them.
    virtual void PasteRecords();
    // Selects the rows of the records, in order, and focuses the last one's row.
    void SelectRecords(CGRZReportRecords* records);
    // A drag over the control (phase as GRZ_NOTIFY_DRAGDROP's): the effect a drop would
    // have, with the drop line where the records would go.
    virtual DROPEFFECT HandleDragOver(COleDataObject* data, DWORD keyState, POINT point, int phase);
    // Inserts the dropped records at the row under the point, or moves the selected
    // records there for a move inside the control. TRUE when records were taken from
    // another source.
    virtual BOOL HandleDrop(COleDataObject* data, DROPEFFECT dropEffect, POINT point);

    // Operations: owner notifications
    // Sends WM_NOTIFY to the owner (else the parent); 0 without a window or an owner.
    LRESULT NotifyOwner(int code, NMHDR* record = nullptr) override;
    LRESULT NotifyOwnerItem(CGRZReportRow* row, CGRZReportRecordItem* item, CGRZReportColumn* column, int code,
                            const POINT* point = nullptr, int hyperlink = -1);
    LRESULT NotifyOwnerItem(const GRZ_REPORTRECORDITEM_ARGS& cell, int code, const POINT* point = nullptr,
                            int hyperlink = -1) override;
    // GRZN_CELLTOOLTIP with the row, the item and the text, which the owner may change.
    // The record is the control's own, reused by every call.
    GRZ_NOTIFY_TOOLTIP* AskCellTooltip(CGRZReportRow* row, CGRZReportRecordItem* item, CString& text);

    // Operations: tips (ReportControlTips.cpp)
    CGRZToolTipContext* GetToolTipContext() const { return m_toolTipContext; }
    CGRZReportTip* GetCellTip() { return &m_tip; }
    // Hides a visible cell tip when the cursor left its cell, or on a click, key or wheel.
    void HideTipIfNeeded(UINT message);
    // The tool under the point: a child window's, else the header's, else the row's.
    INT_PTR OnToolHitTest(CPoint point, TOOLINFOA* info) override;

    // GRZN_FOCUSREQUEST for the row (null: the focused row) and column (null: the
    // focused column); TRUE when the owner did not cancel.
    virtual BOOL AskFocusChange(CGRZReportRow* row, CGRZReportColumn* column);
    // GRZN_SELECTIONCHANGED; clears the selection's changed flag.
    virtual void AnnounceSelectionChange();
    // GRZN_KEYPREVIEW: the owner may replace `key`; FALSE when it cancelled the key.
    virtual BOOL AskKeyPreview(UINT& key, UINT repeatCount, UINT flags);

    // Operations: accessibility (ReportAccessible.cpp)
    // Tells screen readers of a change, as CGRZReportAccessible::Notify describes.
    void NotifyAccessibility(DWORD event, CGRZReportRow* row = nullptr, CGRZReportColumn* column = nullptr);

    // Operations: focus and selection (ReportControlInput.cpp)
    // Focuses the row (null: none); the selection becomes that row unless `keepSelection`
    // and MultipleSelection are both on. FALSE when the owner refused the focus change.
    BOOL FocusRow(CGRZReportRow* row, BOOL keepSelection = FALSE);
    // Focuses the row and changes the selection as a click or key with these modifiers
    // does. FALSE for null or when the owner refused the focus change.
    BOOL SelectRowWithKeys(CGRZReportRow* row, BOOL shift, BOOL ctrl);
    // Header rows need HeaderRowsSelectable, footer rows FooterRowsSelectable.
    BOOL IsRowKindSelectable(int kind) const;
    // Adds the row to the selection or takes it out, as Ctrl+Space does, and tells the
    // owner; a row of another kind than the selection's starts a new one.
    void SetRowSelected(CGRZReportRow* row, BOOL selected);
    // The next visible column from `columnIndex` (a collection index; -1 or the column
    // count to start at an end) in `direction` (+1, -1) whose item in the row's record
    // may take the focus; null when there is none or the row has no record.
    virtual CGRZReportColumn* FindFocusableCell(CGRZReportRow* row, int columnIndex, int direction);
    // Ends the running edit, committing it, and starts editing the cell; null ends only.
    // FALSE when no edit starts (ReportControlEditing.cpp).
    virtual BOOL BeginCellEdit(GRZ_REPORTRECORDITEM_ARGS* args);
    // The mouse moved far enough with the button held on a row: a record drag may start
    // from the press point.
    virtual void BeginRecordDrag(POINT pressPoint);

    // Overridables (the slot order is part of the interface for derived controls)
    // Runs ExchangeState with a property exchange over the archive (loading when the
    // archive loads).
    virtual void ArchiveState(CArchive& archive);
    // The layout: the columns with both orders, the group-by box, frozen columns,
    // horizontal scrolling and the header's options. Loading then lays the columns out
    // and rebuilds the rows; damaged data ends the exchange quietly and what was read
    // stays.
    virtual void ExchangeState(CGRZPropExchange* px);
    // Appends to the records, taking over the caller's reference; rows follow at the next
    // rebuild. Returns the record.
    virtual CGRZReportRecord* AppendRecord(CGRZReportRecord* record);
    // Puts the record (taking over the caller's reference unless it is there already)
    // into the parent record's children or the records, at `recordIndex` when that is a
    // position, and its row with the rows of its children where the order puts them (a
    // child row at `rowIndex` when that is a position) without a rebuild. A record that is
    // not Visible gets no row; the filter is not applied.
    virtual void AddRecordInPlace(CGRZReportRecord* record, CGRZReportRecord* parentRecord = nullptr,
                                  int rowIndex = -1, int recordIndex = -1);
    // Removes the record's row and its children's rows (group rows left empty go too), and
    // with `removeFromRecords` the record from its collection. TRUE when anything went.
    virtual BOOL RemoveRecordInPlace(CGRZReportRecord* record, BOOL updateScrollBars = TRUE,
                                     BOOL removeFromRecords = TRUE);
    // A body row's record as RemoveRecordInPlace; a group row's records, last first.
    virtual BOOL RemoveRowInPlace(CGRZReportRow* row, BOOL updateScrollBars = TRUE);
    // Moves a record whose values changed to its sorted and grouped place; a child record
    // only with `force`.
    virtual void RepositionRecord(CGRZReportRecord* record, BOOL force = FALSE);
    // Builds the row tree from the records that pass the filter, sorts and groups it, lays
    // out the visible list and restores the focused record.
    virtual void RebuildRows();
    virtual void RebuildHeaderRecordRows();
    virtual void RebuildFooterRecordRows();
    // Lays the control out, then sets the scroll bars from that layout. Showing or hiding
    // a bar resizes the client area, and WM_SIZE runs this again; the bars settle because
    // a bar shown narrows the body and only makes the other bar more needed.
    virtual void UpdateScrollBars();
    virtual void SetAutoScrollInterval(UINT interval);
    // Paints everything into `dc`: the cached image, or a picture of this paint.
    virtual void Draw(CDC* dc);
    // Rows from the top row down to the body's bottom, and the screen rows list with them.
    virtual void PaintBodyRows(CDC* dc, const CRect& rect);
    // "There are no items to show." in an empty body.
    virtual void PaintNoItemsText(CDC* dc, const CRect& rect);
    // One collection: with the row compare function, else in the default order when an
    // order has columns; else the rows keep record order.
    virtual void SortRows(CGRZReportRows* rows);
    // A collection and below it the children of group rows (of body rows too with
    // SortChildRows).
    virtual void SortRowTree(CGRZReportRows* rows);
    // Rows under `parentRow` for the records that are Locked, or Visible and not filtered.
    virtual void BuildRowTree(CGRZReportRows* rows, CGRZReportRow* parentRow, CGRZReportRecords* records);
    // Splits the sorted top level into group rows by the group order's captions; the
    // group tree becomes the row tree. Returns the number of group rows made.
    virtual int BuildGroupTree();
    virtual void CollapseRow(CGRZReportRow* row);
    virtual void ExpandRow(CGRZReportRow* row);
    // Inserts the row's children (and their expanded subtrees) after position `index`;
    // returns how many rows were inserted.
    virtual int InsertChildRows(int index, CGRZReportRow* row);
    // Inserts the row (and its expanded subtree) at `index`; returns how many rows.
    virtual int InsertRowAt(int index, CGRZReportRow* row);
    virtual void ReindexRows(BOOL updateScrollBars, BOOL reverse);
    virtual void RequestReindex(BOOL updateScrollBars, BOOL reverse);
    // TRUE when the filter hides the record (its own IsFiltered, the children by the child
    // filter mode, then the text test).
    virtual BOOL IsRecordFiltered(CGRZReportRecord* record, const char* filterText, BOOL includePreview);
    virtual CGRZReportRow* CreateRow();
    virtual CGRZReportRow* CreateGroupRow();
    virtual CGRZReportRow* CreateHeaderFooterRow();
    // GRZN_COPYINGRECORD: the owner may change the texts; a non-zero answer skips the record.
    virtual LRESULT NotifyCopyingRecord(CGRZReportRecord* record, CStringArray& texts);
    // GRZN_PASTINGTEXTLINE: the owner may store a record (its reference passes to the
    // control) to be used instead of one built from the texts.
    virtual LRESULT NotifyPastingTextLine(CStringArray& texts, CGRZReportRecord*& record);
    // GRZN_PASTINGRECORD: the owner may replace the record; a non-zero answer skips it.
    virtual LRESULT NotifyPastingRecord(CGRZReportRecord*& record);
    virtual void StartAutoScrollTimer();
    virtual void StopAutoScrollTimer();
    // Scrolls one row while the point is in the 20-pixel zone at the body's top or bottom.
    virtual void AutoScroll(POINT pressPoint, POINT point);
    virtual void PaintRecordRows(CDC* dc, const CRect& area, CGRZReportRows* rows);
    // Sum of the rows' heights; with limit >= 0 it stops after the row that passes it.
    virtual int SumRowHeights(CGRZReportRows* rows, int width, int limit);
    virtual int GetHeaderRecordsDividerHeight();
    virtual int GetFooterRecordsDividerHeight();
    // A bitmap file or resource; an empty name removes the picture.
    virtual BOOL SetWatermarkPicture(const char* name, BYTE alpha);
    // A copy of the bitmap; null removes the picture.
    virtual BOOL SetWatermarkPicture(HBITMAP bitmap, BYTE alpha);
    // The selected records as text: per record the captions of the visible columns in
    // display order, joined by tabs, each line ending in "\r\n".
    virtual void CopyRecordsAsText(CString& text);
    // Appends a record for each non-empty line of the text (lines end in "\r\n").
    virtual BOOL RecordsFromText(const char* text, CGRZReportRecords* records);
    // The record for one line of pasted text, or null to skip the line: the owner's, or
    // one variant item per column, the n-th field in the item of the n-th visible column.
    virtual CGRZReportRecord* RecordFromTextLine(const CString& line);
    // The selected records as the record stream; FALSE when none is selected.
    virtual BOOL WriteSelectedRecords(CGRZPropExchange* px);
    // Empties `records`, then reads the record stream into it, asking the owner about
    // each record. FALSE, with `records` empty, for another version or damaged data.
    virtual BOOL ReadPastedRecords(CGRZPropExchange* px, CGRZReportRecords* records);
    virtual void PaintDropLine(CDC* dc);
    // The platform's drag loop for records this control offers; returns the drop effect.
    virtual DROPEFFECT RunRecordDragLoop(COleDataSource* source, DROPEFFECT allowedEffects);
    // HandleDrop's work while updates are locked.
    BOOL DropRecords(COleDataObject* data, DROPEFFECT dropEffect, POINT point);
    // TRUE when a word of the filter text (words split at spaces and tabs) is in no
    // filterable column's caption, nor in the preview with `includePreview`; case is ignored.
    virtual BOOL FilterRecordByText(CGRZReportRecord* record, const char* filterText, BOOL includePreview);

    // In-place editing (ReportControlEditing.cpp); BeginCellEdit is above.
    // The in-place edit box or constraint list is shown.
    virtual BOOL IsEditorShown() const;
    CGRZReportInplaceEdit* GetInplaceEdit() const { return m_inplaceEdit.get(); }
    CGRZReportInplaceList* GetInplaceList() const { return m_inplaceList.get(); }
    // The buttons shown beside the edited cell.
    CGRZReportInplaceButtons* GetShownButtons() const { return m_shownButtons; }
    CGRZReportRecordItem* GetActiveEditItem() const override { return m_activeEditItem.Get(); }
    // GRZN_CHOICECHANGED for the cell and the constraint.
    virtual void NotifyConstraintChanged(const GRZ_REPORTRECORDITEM_ARGS& cell,
                                         CGRZReportRecordItemConstraint* constraint);
    BOOL IsRecordEditAllowed(CGRZReportRecord* record) override;
    HWND GetItemEditor(CGRZReportRecordItem* item) override;
    void ShowItemEditors(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemEditOptions* options) override;
    void HideItemEditors(CGRZReportRecordItem* item, BOOL apply) override;
    BOOL TakeEditedText(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_ARGS& cell, CString& text,
                        CGRZReportRecordItemConstraint*& constraint, CRefPtr<CCmdTarget>& rowHold) override;
    void RunEditorButton(CGRZReportRecordItem* item, CGRZReportInplaceButton* button) override;

    // CGRZReportModelSite
    CGRZReportColumns* GetColumns() override { return m_columns; }
    BOOL HasHeader() override { return m_header != nullptr; }
    int GetGroupedColumnCount() override;
    void ColumnsChanged(int reasons, CGRZReportColumn* column) override;
    void ColumnLayoutChanged() override;
    int GetHeaderCaptionWidth(CGRZReportColumn* column) override;
    int GetHeaderIconWidth(CGRZReportColumn* column) override;
    // The columns went: so does an edit of their cells.
    void ClearFocusedColumn() override
    {
        BeginCellEdit(nullptr);
        m_focusedColumn = nullptr;
    }
    int GetTreeLevelIndent() override;
    BOOL IsMirrorColumnAlignment() override;
    BOOL IsHeaderUsesColumnAlignment() override;
    CFont* GetBoldTextFont() override;
    CFont* GetPreviewTextFont() override;
    COLORREF GetPreviewTextColor() override;
    // Cell drawing (ReportCellDrawing.cpp)
    int DrawItem(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs) override;
    void DrawItemCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) override;
    void DrawItemCheckBox(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect) override;
    void DrawPreviewCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) override;
    int MeasurePreviewHeight(CGRZReportRecordItemPreview* item, CDC* dc, CGRZReportRow* row, int width) override;
    void GetItemCaptionRect(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect) override;
    void DrawItemControl(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, CGRZReportRecordItemControl* control,
                         RECT& rect) override;
    // Item control presses (ReportControlTips.cpp)
    CGRZReportRecordItemControlHookWnd* BeginItemControlCapture(CGRZReportRecordItem* item,
                                                                const GRZ_REPORTRECORDITEM_CLICKARGS& clickArgs,
                                                                const RECT& rect) override;
    void EndItemControlCapture(CGRZReportRecordItemControlHookWnd* window) override;
    HWND GetSiteWindow() override { return GetSafeHwnd(); }

protected:
    // Message handlers
    // void OnPaint()
    void OnPaint();
    // void OnSize(UINT type, int cx, int cy)
    void OnSize(UINT type, int cx, int cy);
    // void OnVScroll(UINT code, UINT pos, CScrollBar* bar)
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    // void OnHScroll(UINT code, UINT pos, CScrollBar* bar)
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    // BOOL OnMouseWheel(UINT flags, short delta, CPoint point)
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    // void OnTimer(UINT_PTR id)
    void OnTimer(UINT_PTR id);
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // void OnSysColorChange()
    void OnSysColorChange();
    // LRESULT OnDpiChanged(WPARAM dpi, LPARAM suggestedRect)
    LRESULT OnDpiChanged(WPARAM wParam, LPARAM lParam);
    // LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM)
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    // void OnSetFocus(CWnd* oldWnd)
    void OnSetFocus(CWnd* oldWnd);
    // void OnKillFocus(CWnd* newWnd)
    void OnKillFocus(CWnd* newWnd);
    // void OnStyleChanged(int styleType, LPSTYLESTRUCT styles)
    void OnStyleChanged(int styleType, LPSTYLESTRUCT styles);
    // void OnEnable(BOOL enable)
    void OnEnable(BOOL enable);
    // Input (ReportControlInput.cpp)
    // void OnLButtonDown(UINT flags, CPoint point)
    void OnLButtonDown(UINT flags, CPoint point);
    // void OnLButtonUp(UINT flags, CPoint point)
    void OnLButtonUp(UINT flags, CPoint point);
    // void OnLButtonDblClk(UINT flags, CPoint point)
    void OnLButtonDblClk(UINT flags, CPoint point);
    // void OnMouseMove(UINT flags, CPoint point)
    void OnMouseMove(UINT flags, CPoint point);
    // void OnMouseLeave()
    void OnMouseLeave();
    // void OnContextMenu(CWnd* wnd, CPoint point)
    void OnContextMenu(CWnd* wnd, CPoint point);
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    // void OnChar(UINT ch, UINT repeatCount, UINT flags)
    void OnChar(UINT ch, UINT repeatCount, UINT flags);
    // UINT OnGetDlgCode()
    UINT OnGetDlgCode();
    // BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
    BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message);
    // void OnCaptureChanged(CWnd* wnd)
    void OnCaptureChanged(CWnd* wnd);
    // void OnDestroy()
    void OnDestroy();
    // LRESULT OnGetObject(WPARAM flags, LPARAM objectId)   (ReportAccessible.cpp)
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    // In-place editing (ReportControlEditing.cpp)
    // void OnInplaceEditChange()   (EN_CHANGE of the in-place edit box)
    void OnInplaceEditChange();
    // LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam)
    LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam);
    // Sends GRZN_KEYPREVIEW before a WM_KEYDOWN is dispatched.
    BOOL PreTranslateMessage(MSG* msg) override;
    // Every message passes the cell tip and, while TooltipsEnabled, the tooltip context
    // before it is dispatched.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
    DECLARE_MESSAGE_MAP()

    // Implementation
    // Ctrl+click: toggles the row; a row of another kind than an empty selection's is selected.
    void ToggleRowSelection(CGRZReportRow* row);
    // The action of a key on the body rows (WM_KEYDOWN with the modifiers in effect).
    void HandleNavigationKey(UINT key, BOOL shift, BOOL ctrl);
    // Left (direction -1) or right (+1) on the focused row: expansion, cell focus or the
    // parent row. FALSE when the key is to move up or down instead.
    BOOL HandleSidewaysKey(CGRZReportRow* row, int direction, BOOL shift);
    void PaintWatermark(CDC* dc, const CRect& client);
    // The cached image: Draw, then the disabled look and the watermark over it.
    void DrawBuffered(CDC* dc) override;
    // Continues the grid below the last row with empty rows of rowHeight.
    void PaintEmptySpaceGrid(CDC* dc, int left, int top, int right, int bottom, int rowHeight, int offset);
    void DeleteWatermark();

    // Owned objects, created in the constructor, released in the destructor
    CGRZReportRecords* m_records;
    CGRZReportRecords* m_headerRecords;
    CGRZReportRecords* m_footerRecords;
    CGRZReportColumns* m_columns;
    CGRZReportRows* m_rows;             // the visible list
    CGRZReportRows* m_plainRows;        // the row tree's top level
    CGRZReportRows* m_headerRows;
    CGRZReportRows* m_footerRows;
    CGRZReportSelectedRows* m_selectedRows;
    CGRZReportHeader* m_header;
    CGRZReportPaintManager* m_paintManager;
    CGRZReportNavigator* m_navigator;
    CGRZImageManager* m_imageManager;
    CGRZToolTipContext* m_toolTipContext;
    CGRZReportTip m_tip;                // its window is made on first use
    GRZ_NOTIFY_TOOLTIP m_tooltipNotify = {}; // reused by AskCellTooltip
    std::unique_ptr<CGRZReportBodyLayout> m_bodyLayout; // rows and their parts as measured
    // What screen readers reach; disconnected when the control goes, as clients may hold it longer.
    std::unique_ptr<CGRZReportAccessible, CGRZReportAccessibleRelease> m_accessible;

    // Options
    BOOL m_showGroupBox = FALSE;
    BOOL m_showHeaderRow = TRUE;
    BOOL m_showFooterRow = FALSE;
    BOOL m_showHeaderRecords = FALSE;
    BOOL m_showFooterRecords = FALSE;
    BOOL m_pinFooterRecords = FALSE;
    BOOL m_headerRecordsEditable = FALSE;
    BOOL m_footerRecordsEditable = FALSE;
    BOOL m_headerRowsFocusable = TRUE;
    BOOL m_footerRowsFocusable = TRUE;
    BOOL m_headerRowsSelectable = TRUE;
    BOOL m_footerRowsSelectable = TRUE;
    BOOL m_allowSelection = TRUE;
    BOOL m_multipleSelection = TRUE;
    BOOL m_selectWithoutCtrl = FALSE;
    BOOL m_focusSubItems = FALSE;
    BOOL m_allowEdit = FALSE;
    BOOL m_editOnClick = TRUE;
    BOOL m_autoToggleCheckBoxes = TRUE;
    BOOL m_skipExpandedGroups = TRUE;
    BOOL m_showFocusRect = TRUE;
    BOOL m_tooltipsEnabled = TRUE;
    int m_freezeColumnsCount = 0;
    int m_reorderLockCount = 0;
    CGRZReportColumn* m_focusedColumn = nullptr; // not counted

    // The rows made from the records: filter, row tree, visible list, index shifts
    friend class CGRZReportPopulation;
    CGRZReportPopulation m_population{*this};

    BYTE m_watermarkAlpha = 100;
    int m_watermarkAlignment = 0x100;

    // The top row, the horizontal offset, the bars and the auto-scroll timer
    friend class CGRZReportScrolling;
    CGRZReportScrolling m_scrolling{*this};

    // Focus state: one index per row kind, at most one of them set
    int m_focusedRowIndex[3] = {-1, -1, -1};

    // Update state
    int m_lockCount = 0;
    BOOL m_drawing = FALSE;    // Draw runs: what it draws is a picture, not a layout

    // Mouse and drag state
    CPoint m_mouseDownPoint;
    BOOL m_leftButtonPressed = FALSE;         // a press on a row may still start a drag
    CRefPtr<CGRZReportRow> m_pendingClickRow; // pressed while selected: selects at the release
    CRefPtr<CGRZReportRow> m_hoverRow;        // under the mouse at the last move; null outside rows
    int m_dropMarkerY = -1;
    std::unique_ptr<CReportDropTarget> m_dropTarget; // registered while drag and drop is on
    // Records through the clipboard and by drag and drop
    friend class CGRZReportRecordTransfer;
    CGRZReportRecordTransfer m_recordTransfer{*this};

    CRect m_areaRects[GRZ_AREA_COUNT]; // client coordinates, from the last UpdateLayout

    // In-place editing: the windows live as long as the control, their HWNDs per edit
    std::unique_ptr<CGRZReportInplaceEdit> m_inplaceEdit;
    std::unique_ptr<CGRZReportInplaceList> m_inplaceList;
    CGRZReportInplaceButtons* m_shownButtons;         // references to the shown option buttons
    CRefPtr<CGRZReportRecordItem> m_activeEditItem;   // the item being edited; null between edits
    int m_typedBytesToEditor = 0; // bytes still to come of a character whose first byte started an edit

    // Watermark: a 32-bit copy of the picture
    CBitmap m_watermark;
    CSize m_watermarkSize;
    BOOL m_watermarkHasAlpha = FALSE; // the picture's own (premultiplied) alpha is used
};
