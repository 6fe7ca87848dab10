// CGRZReportRow: one row the control shows, for one record: a body row, or a row of a
// header or footer record pinned above or below the body. Rows form a tree (a row's
// children are the rows of its child records, or, under a group row, the next group
// level) and the control keeps the visible list beside it: a row is in that list while
// all its ancestors are expanded, and its index is its position there.
//
// A row holds one reference to its record and owns its child collection; the collection
// holding it is not counted, and its owner row is the row's parent. Where the row was
// laid out (its rectangle, expand button and preview band) is kept by the control's body
// layout, not by the row. CGRZReportRow_Batch is the class the control's row factory
// makes; it behaves as its base.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/RefPtr.h"
#include "report/model/HeapObject.h"

#include <windows.h>
#include <commctrl.h>

#include <functional>

class CDC;
class CGRZReportColumn;
class CGRZReportColumnLayout;
class CGRZReportControl;
class CGRZReportRecord;
class CGRZReportRecordItem;
class CGRZReportRows;
class CGRZReportTip;
class CRect;
class GRZ_REPORTRECORDITEM_METRICS;
struct GRZ_REPORTRECORDITEM_CLICKARGS;
struct GRZ_REPORTRECORDITEM_DRAWARGS;

class CGRZReportRow : public CGRZHeapObjectT<CCmdTarget, CGRZReportRowAllocator>
{
    DECLARE_DYNAMIC(CGRZReportRow)

public:
    // Row kinds: which of the control's row lists the row belongs to.
    enum
    {
        kindBody = 0,
        kindHeaderRecord = 1,
        kindFooterRecord = 2,
    };

    CGRZReportRow();
    ~CGRZReportRow() override;

    // The deepest tree depth and group level a row keeps; deeper rows report these.
    static const int deepestLevel = 4095;

    // Attributes
    CGRZReportControl* GetControl() const { return m_control; }
    int GetRowKind() const { return static_cast<int>(m_rowKind); }
    // One of the row kinds; anything else is a body row.
    void SetRowKind(int kind) { m_rowKind = kind >= kindBody && kind <= kindFooterRecord ? kind : kindBody; }
    // TRUE while the row is in the visible list.
    BOOL IsVisible() const { return m_visible; }
    void SetVisible(BOOL visible) { m_visible = visible ? 1 : 0; }
    // Both are kept between 0 and deepestLevel.
    void SetTreeDepth(int depth) { m_treeDepth = ClampLevel(depth); }
    void SetGroupLevel(int level) { m_groupLevel = ClampLevel(level); }
    // Position in the parent rows collection; -1 outside one.
    int GetChildIndex() const { return m_childIndex; }
    void SetChildIndex(int index) { m_childIndex = index; }
    // As the control's body layout placed it (laid out again first when stale); empty
    // while the row is not laid out.
    const RECT& GetExpandButtonRect() const;
    // Height of the preview band at the bottom of the row as laid out; 0 while the row is
    // not laid out.
    int GetPreviewHeight() const;
    // Indentation of a body row under groups: one tree level per grouped column after the first.
    int GetRowIndent() const;

    // Overridables (the slot order is part of the interface for derived rows)
    // Takes a reference to the record and its expanded flag.
    virtual void InitRow(CGRZReportControl* control, CGRZReportRecord* record);
    // Copies control, record (with a new reference), index, depth and group level, for
    // printing.
    virtual void InitFrom(const CGRZReportRow* source);
    virtual CGRZReportRecord* GetRecord() const;
    // Draws the row into `rect` under the columns, with a preview band of `previewHeight`
    // at its bottom. On screen (forScreen) it shows the focus, the selection, the sorted
    // column's tint and records best-fit widths; on paper it fills its own background
    // and shows none of the screen's states.
    virtual void Draw(CDC* dc, const RECT& rect, int previewHeight, const CGRZReportColumnLayout& columns,
                      BOOL forScreen);
    virtual int GetHeight(CDC* dc, int width);
    virtual int GetIndex() const;
    virtual BOOL IsFocused() const;
    virtual BOOL IsSelected() const;
    virtual BOOL IsExpanded() const;
    virtual void SetExpanded(BOOL expanded);
    virtual void SetSelected(BOOL selected);
    // Adds every visible descendant to the selection in one range.
    virtual void SelectChildren();
    virtual BOOL IsGroupRow() const;
    // The item under the point (client coordinates) or null; `itemRect` and `column`
    // receive the cell and its column when given.
    virtual CGRZReportRecordItem* HitTest(POINT point, RECT* itemRect, CGRZReportColumn** column);
    virtual void OnClick(POINT point);
    // TRUE when an item control took the press.
    virtual BOOL HandleButtonDown(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    virtual BOOL HandleButtonUp(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs);
    // The item's or the owner's answer.
    virtual BOOL OnDblClick(POINT point);
    virtual void OnMouseMove(UINT flags, POINT point);
    virtual void NotifyRightClick(POINT point);
    virtual CGRZReportRow* GetParentRow() const;
    virtual CGRZReportRows* GetParentRows() const;
    virtual int GetTreeDepth() const;
    virtual BOOL HasAncestor(const CGRZReportRow* row) const;
    // Created on first call.
    virtual CGRZReportRows* GetChildren();
    // Takes over the caller's reference.
    virtual void AddChild(CGRZReportRow* row);
    virtual BOOL HasChildren() const;
    // The next row of the parent collection, or null.
    virtual CGRZReportRow* HasNextSibling() const;
    virtual void SetExpandButtonRect(const RECT& rect);
    virtual BOOL HasPreview() const;
    virtual BOOL ShowsItems() const;
    // Where the body layout placed the row; empty while it is not laid out.
    virtual RECT GetRect() const;
    // Colours, font, caption and text format of one cell: the defaults, then the record's
    // hook, the item's hook and the owner (GRZN_CELLMETRICS), then the selection colours.
    virtual void AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics);
    virtual int GetGroupLevel() const;
    // The cell of the item as last drawn (the preview band for the preview item); empty
    // when the item is not shown or its cell is narrower than a pixel.
    virtual RECT GetItemRect(CGRZReportRecordItem* item);
    virtual BOOL IsLastChild() const;
    // Asks the control to scroll the row into view.
    virtual void EnsureVisible();
    // Space the tree column keeps left of the cell's content; the cell rectangle loses it.
    virtual int GetTreeIndent(RECT& rect, CGRZReportColumn* column) const;
    // The metrics of the item's cell in the column (null for the preview item), with its
    // caption, as drawing gathers them; for measuring.
    virtual void AdjustCellMetrics(CDC* dc, CGRZReportColumn* column, CGRZReportRecordItem* item,
                                   GRZ_REPORTRECORDITEM_METRICS* metrics);
    virtual void SetIndex(int index);
    // The tooltip tool of the cell under the point (ReportRowTips.cpp): the item as id,
    // with `info` filled, or -1 when the cell has no tooltip text.
    virtual INT_PTR GetTooltip(POINT point, tagTOOLINFOA* info);
    // Shows the cell tip over the cell under the point when its caption is cut off.
    virtual void ShowCellTip(POINT point, CGRZReportTip* tip);

    // Operations
    // Back to what a new row given the same record by InitRow is, for a rebuild that shows
    // the record again: out of every list, without children, expanded as its record.
    void ResetForRecord();
    // Placed by the control's body layout (CGRZReportBodyLayout), never by drawing; kept
    // there while the row is laid out.
    void SetRect(const RECT& rect);
    // Where the row draws when given `rect` and the horizontal offset: shifted left by the
    // offset unless columns are frozen, which keep the row, its indentation and its frozen
    // part in place.
    RECT ShiftedRect(const RECT& rect, int offset) const;
    // The preview band at the bottom of the row as laid out (empty without a preview).
    RECT GetPreviewRect() const;
    // The cells of the row drawn into `rect` above a preview band of `previewHeight`, in
    // the columns' drawing order, each with its column position, its column, its item
    // (null when the record has none) and its rectangle; cells out of view are passed
    // over. Drawing and the body layout share it.
    void VisitCells(const RECT& rect, int previewHeight, const CGRZReportColumnLayout& columns,
                    const std::function<void(int, CGRZReportColumn*, CGRZReportRecordItem*, const CRect&)>& visit);
    // Click arguments for a client point: the control, the row and the cell under it.
    void BuildClickArgs(POINT point, GRZ_REPORTRECORDITEM_CLICKARGS& clickArgs);
    // The vertical grid line at the cell's right edge, on screen and on paper; header and
    // footer records leave it out for a column that hides it in such rows.
    void PaintCellGridLine(CDC* dc, const CGRZReportColumn* column, const RECT& cell) const;

protected:
    // Implementation
    // Lets the owner change a cell's metrics (GRZN_CELLMETRICS).
    void NotifyCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics);

    // The record, read without a virtual call.
    CGRZReportRecord* RecordOf() const { return m_ownsChildren ? ChildrenRecord() : m_link.record; }

private:
    static unsigned ClampLevel(int level)
    {
        return static_cast<unsigned>(level < 0 ? 0 : level > deepestLevel ? deepestLevel : level);
    }
    // The preview band's height when drawn into `dc`; 0 without a preview.
    int MeasurePreviewHeight(CDC& dc) const;
    // Once the row has a child collection, the collection keeps the record for it.
    CGRZReportRecord* ChildrenRecord() const;
    void SetRecordOf(CGRZReportRecord* record);

protected:
    // A row per record, 48 bytes with the base's table pointer and count: members ordered
    // so that no padding lies between them, small numbers and flags packed.
    // Position in the visible list as last read; GetIndex follows the control's shifts.
    mutable int m_index = -1;
    union
    {
        CGRZReportRecord* record;  // one reference; null for group rows
        CGRZReportRows* children;  // owned, with m_ownsChildren: the collection keeps the record
    } m_link = {nullptr};
    CGRZReportControl* m_control = nullptr;
    CGRZReportRows* m_parentRows = nullptr;  // the collection holding the row; not counted
    int m_childIndex = -1;
    unsigned m_treeDepth : 12;               // child-record levels above the row
    unsigned m_groupLevel : 12;              // group rows above the row
    unsigned m_rowKind : 2;
    unsigned m_visible : 1;
    unsigned m_expanded : 1;
    unsigned m_ownsChildren : 1;             // m_link holds the child collection

    friend class CGRZReportRows; // keeps m_parentRows, m_childIndex and the record of an owner row
};

// What the control's body-row factory makes.
class CGRZReportRow_Batch : public CGRZReportRow
{
    DECLARE_DYNAMIC(CGRZReportRow_Batch)
};
