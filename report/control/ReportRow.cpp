/*
 * Binds a record to one row of the report control: keeps its expanded and selected state in step
 * with the control, passes mouse input to its cells, and measures, draws and hit-tests them.
 * Rectangles and the preview height live in the control's body layout, not in the row. The layout
 * pass writes them through GetHeight, SetRect and SetExpandButtonRect; GetRect, HitTest and
 * GetItemRect read them back and may cause a stale layout to be redone first. A single link holds
 * either the record or, once children exist, the child collection, which then carries the record.
 */
#include "report/control/ReportRow.h"

#include "framework/core/RefPtr.h"
#include "report/control/ReportBodyLayout.h"
#include "framework/windows/DC.h"
#include "report/control/ReportColumnLayout.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportNotify.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/parts/ReportHeader.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGRZReportRow, CCmdTarget)
IMPLEMENT_DYNAMIC(CGRZReportRow_Batch, CGRZReportRow)

namespace
{
// The row's place in its control's body layout, laid out first when stale; null while
// the row has none (CGRZReportBodyLayout::Find).
const CGRZReportBodyLayout::RowPlace* PlaceOf(const CGRZReportRow* row, CGRZReportControl* control)
{
    return control ? control->GetBodyLayout().Find(row) : nullptr;
}

// The row's place in the body layout as it stands, never laid out again from here: rows
// are measured and drawn by the layout pass, and also by the control's own layout, which
// measures the header and footer rows and would be entered again by a fresh pass.
CGRZReportBodyLayout::RowPlace* PlaceAsItStands(const CGRZReportRow* row, CGRZReportControl* control)
{
    // The const_cast lets the layout pass write its measurements into a place that Find hands out
    // as read-only.
    return control ? const_cast<CGRZReportBodyLayout::RowPlace*>(control->GetBodyLayoutAsItStands().Find(row))
                   : nullptr;
}

// Needs static lifetime because GetExpandButtonRect returns it by reference when a row has no
// place.
const RECT emptyRect = {};
} // namespace

// A row starts as an expanded, childless body row; ResetForRecord goes back to the same state,
// except that a record then decides the expanded flag.
CGRZReportRow::CGRZReportRow()
    : m_treeDepth(0), m_groupLevel(0), m_rowKind(kindBody), m_visible(0), m_expanded(1), m_ownsChildren(0)
{
}

CGRZReportRow::~CGRZReportRow()
{
    // Must come before the collection is released: with children present, the reference to the
    // record is stored inside that collection.
    SetRecordOf(nullptr);
    if (m_ownsChildren)
    {
        // A collection still held elsewhere outlives its owner.
        m_link.children->m_ownerRow = nullptr;
        m_link.children->InternalRelease();
    }
}

// [SECTION] Record and control

CGRZReportRecord* CGRZReportRow::ChildrenRecord() const
{
    // Valid only while m_ownsChildren is set; before that the link holds the record itself, not a
    // collection.
    return m_link.children->m_ownerRecord;
}

// Replaces the record wherever it is currently stored and takes over the reference counting; null
// just lets go of the old one.
void CGRZReportRow::SetRecordOf(CGRZReportRecord* record)
{
    CGRZReportRecord*& slot = m_ownsChildren ? m_link.children->m_ownerRecord : m_link.record;
    if (record == slot)
        return;
    // The new record is referenced and stored before the old one is released, so code that runs
    // during the release already finds the new record in the slot.
    if (record)
        record->InternalAddRef();
    CGRZReportRecord* previous = slot;
    slot = record;
    if (previous)
        previous->InternalRelease();
}

// A null record sets only the control; a record set earlier and the expanded flag stay as they
// were.
void CGRZReportRow::InitRow(CGRZReportControl* control, CGRZReportRecord* record)
{
    m_control = control;
    if (!record)
        return;
    SetRecordOf(record);
    m_expanded = record->IsExpanded() ? 1 : 0;
}

// Copies control, record, index and depths. Row kind, expanded flag, children and place in the
// layout are not taken over.
void CGRZReportRow::InitFrom(const CGRZReportRow* source)
{
    if (!source || source == this)
        return;
    m_control = source->m_control;
    SetRecordOf(source->RecordOf());
    // Read through GetIndex, not the field, so that pending index shifts are applied to the copied
    // value.
    m_index = source->GetIndex();
    m_treeDepth = source->m_treeDepth;
    m_groupLevel = source->m_groupLevel;
}

CGRZReportRecord* CGRZReportRow::GetRecord() const
{
    return RecordOf();
}

// Prepares the row for reuse while keeping its control and record. An existing child collection is
// emptied but stays attached, because it holds the reference to the record.
void CGRZReportRow::ResetForRecord()
{
    if (m_ownsChildren)
        m_link.children->RemoveAll(TRUE);
    CGRZReportRecord* record = RecordOf();
    m_index = -1;
    m_childIndex = -1;
    m_treeDepth = 0;
    m_groupLevel = 0;
    m_rowKind = kindBody;
    m_visible = 0;
    m_expanded = !record || record->IsExpanded() ? 1 : 0;
}

// [SECTION] State

int CGRZReportRow::GetIndex() const
{
    // Indexes of body rows are corrected lazily: while the control has shifts pending, the stored
    // index is only a starting value, and the corrected one is written back. Read the index
    // through this method rather than the field. A negative index, meaning no position, is never
    // shifted.
    if (m_index >= 0 && m_rowKind == kindBody && m_control && m_control->HasRowIndexShifts())
        m_index = m_control->FindShiftedRowIndex(this, m_index);
    return m_index;
}

void CGRZReportRow::SetIndex(int index)
{
    m_index = index;
}

BOOL CGRZReportRow::IsFocused() const
{
    // The focused index is looked up for this row's kind, so header, footer and body rows with the
    // same index are not confused. Without the -1 test, an unlisted row would match a focused
    // index of -1.
    return m_control && GetIndex() != -1 && GetIndex() == m_control->GetFocusedRowIndex(m_rowKind);
}

BOOL CGRZReportRow::IsSelected() const
{
    return m_control && m_control->GetSelectedRows()->Contains(this);
}

BOOL CGRZReportRow::IsExpanded() const
{
    return m_expanded;
}

void CGRZReportRow::SetExpanded(BOOL expanded)
{
    // Reduces any nonzero value to 1; otherwise a caller passing 2 for an already expanded row
    // would fail the comparison below and expand it again.
    expanded = expanded ? TRUE : FALSE;
    if (static_cast<unsigned>(expanded) == m_expanded || !HasChildren())
    {
        // With no change, or no children to show or hide, only the flag is stored: the record is
        // not updated and the owner hears nothing.
        m_expanded = expanded;
        return;
    }
    // A row outside the visible list only changes its flag: its children follow it into
    // the list when an ancestor opens.
    BOOL listed = m_control && m_visible;
    // The control changes its visible list while m_expanded still holds the old state; the record
    // and the flag follow afterwards.
    if (listed)
    {
        if (expanded)
            m_control->ExpandRow(this);
        else
            m_control->CollapseRow(this);
    }
    if (CGRZReportRecord* record = RecordOf())
        record->SetExpanded(expanded);
    m_expanded = expanded;
    if (!m_control)
        return;
    if (listed)
        m_control->RequestReindex(TRUE, FALSE);
    // Sent last, so an owner that reacts by querying the row finds the list, the record and the
    // flag in agreement. Rows outside the visible list report the change too.
    m_control->NotifyOwnerItem(this, nullptr, nullptr, GRZN_ROWTOGGLED);
}

void CGRZReportRow::SetSelected(BOOL selected)
{
    if (!m_control)
        return;
    CGRZReportSelectedRows* selection = m_control->GetSelectedRows();
    if (selected)
    {
        // Without multiple selection the previous choice is dropped first, so the row replaces it
        // instead of joining it.
        if (!m_control->GetMultipleSelection())
            selection->Clear();
        selection->Add(this);
    }
    else
    {
        selection->Remove(this);
    }
    m_control->Redraw();
}

// Adds the visible descendants, not the row itself, to the selection as one index range. Does
// nothing for a collapsed, childless or unlisted row, or when multiple selection is off.
void CGRZReportRow::SelectChildren()
{
    if (!m_control || !m_control->GetMultipleSelection() || !HasChildren() || !IsExpanded() || GetIndex() == -1)
        return;
    const CGRZReportRow* last = this;
    // Follows the last child down to the last visible descendant. With this row at 4, children at
    // 5 and 6, and row 6 open with children 7 and 8, the walk goes 4, 6, 8 and the range added is
    // 5 to 8. HasChildren guarantees that count - 1 is a valid index.
    while (last->IsExpanded() && last->HasChildren())
        last = last->m_link.children->GetAt(last->m_link.children->GetCount() - 1);
    if (last->GetIndex() <= GetIndex())
        return;
    m_control->LockUpdates();
    m_control->GetSelectedRows()->AddRange(GetIndex() + 1, last->GetIndex());
    m_control->UnlockUpdates();
}

BOOL CGRZReportRow::IsGroupRow() const
{
    return FALSE;
}

// [SECTION] Hit testing and input

void CGRZReportRow::BuildClickArgs(POINT point, GRZ_REPORTRECORDITEM_CLICKARGS& clickArgs)
{
    clickArgs.control = m_control;
    clickArgs.row = this;
    clickArgs.point = point;
    // HitTest can report a column without an item, for instance when the point lies in the tree
    // column's indentation. OnClick depends on this to recognise the expand button.
    clickArgs.item = HitTest(point, &clickArgs.itemRect, &clickArgs.column);
}

void CGRZReportRow::OnClick(POINT point)
{
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs;
    BuildClickArgs(point, clickArgs);
    CGRZReportColumn* treeColumn = m_control ? m_control->GetColumns()->GetTreeColumn() : nullptr;
    // The button counts only if the point also hits the tree column, so a button rectangle
    // reaching beneath another column does not toggle the row. A toggling click is not passed to
    // the item.
    if (HasChildren() && PtInRect(&GetExpandButtonRect(), point) && clickArgs.column && clickArgs.column == treeColumn)
    {
        SetExpanded(!IsExpanded());
        return;
    }
    if (clickArgs.item)
    {
        // The owner may rebuild the rows while it handles the click's notifications.
        CRefPtr<CGRZReportRow> keepAlive(this);
        clickArgs.item->OnClick(&clickArgs);
    }
}

// The item gets the press first; the owner is notified only if the item does not handle it. TRUE
// means that one of them did.
BOOL CGRZReportRow::HandleButtonDown(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    if (!clickArgs || !m_control)
        return FALSE;
    if (clickArgs->item && clickArgs->item->OnControlMouseDown(clickArgs))
        return TRUE;
    return m_control->NotifyOwnerItem(this, clickArgs->item, clickArgs->column, GRZN_ROWPRESSED,
                                      &clickArgs->point) != 0;
}

// Returns TRUE whether or not an item was hit, and ignores what the item makes of the release.
BOOL CGRZReportRow::HandleButtonUp(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    if (clickArgs && clickArgs->item)
        clickArgs->item->OnControlMouseUp(clickArgs);
    return TRUE;
}

BOOL CGRZReportRow::OnDblClick(POINT point)
{
    if (!m_control)
        return FALSE;
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs;
    BuildClickArgs(point, clickArgs);
    // With an item hit, its answer is final and the owner gets no notification from here. A point
    // outside every item goes to the owner, with the column if one was found.
    if (clickArgs.item)
        return clickArgs.item->OnDblClick(&clickArgs);
    return m_control->NotifyOwnerItem(this, nullptr, clickArgs.column, NM_DBLCLK, &point) != 0;
}

void CGRZReportRow::OnMouseMove(UINT flags, POINT point)
{
    if (CGRZReportRecordItem* item = HitTest(point, nullptr, nullptr))
        item->OnMouseMove(flags, point, m_control);
}

void CGRZReportRow::NotifyRightClick(POINT point)
{
    if (!m_control)
        return;
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs;
    BuildClickArgs(point, clickArgs);
    // The owner receives screen coordinates, while the click arguments keep the client point that
    // HitTest needs.
    POINT screen = point;
    ::ClientToScreen(m_control->GetSafeHwnd(), &screen);
    m_control->NotifyOwnerItem(this, clickArgs.item, clickArgs.column, NM_RCLICK, &screen);
}

// [SECTION] Tree

CGRZReportRow* CGRZReportRow::GetParentRow() const
{
    // The parent is reached through the collection that contains this row. It is null for a
    // collection without an owner row, including one whose owner has been destroyed, since the
    // destructor clears that pointer.
    return m_parentRows ? m_parentRows->m_ownerRow : nullptr;
}

CGRZReportRows* CGRZReportRow::GetParentRows() const
{
    return m_parentRows;
}

int CGRZReportRow::GetTreeDepth() const
{
    return m_treeDepth;
}

// Checks strictly above this row: a row is not its own ancestor, and null gives FALSE.
BOOL CGRZReportRow::HasAncestor(const CGRZReportRow* row) const
{
    for (const CGRZReportRow* parent = GetParentRow(); parent; parent = parent->GetParentRow())
        if (parent == row)
            return TRUE;
    return FALSE;
}

// Creates the collection on first use, so call HasChildren to ask whether there are children: it
// allocates nothing.
CGRZReportRows* CGRZReportRow::GetChildren()
{
    if (!m_ownsChildren)
    {
        auto* children = new CGRZReportRows;
        children->m_ownerRow = this;
        // Has to be read before m_link.children is assigned, because the link then stands for the
        // collection. The reference count is unchanged: the reference merely moves, and
        // SetRecordOf finds it in its new slot.
        children->m_ownerRecord = m_link.record; // the reference moves with it
        m_link.children = children;
        m_ownsChildren = 1;
    }
    return m_link.children;
}

void CGRZReportRow::AddChild(CGRZReportRow* row)
{
    GetChildren()->Add(row);
}

BOOL CGRZReportRow::HasChildren() const
{
    return m_ownsChildren && m_link.children->GetCount() > 0;
}

// Returns the next row itself, not just a yes or no; a row without a parent collection or child
// index has none.
CGRZReportRow* CGRZReportRow::HasNextSibling() const
{
    if (!m_parentRows || m_childIndex == -1)
        return nullptr;
    return m_parentRows->GetAt(m_childIndex + 1);
}

void CGRZReportRow::SetExpandButtonRect(const RECT& rect)
{
    if (!m_control)
        return;
    // A row without a place gets its button rectangle stored aside, whereas SetRect drops the
    // rectangle in that case.
    CGRZReportBodyLayout::RowPlace* place = PlaceAsItStands(this, m_control);
    (place ? *place : m_control->GetBodyLayoutAsItStands().PlaceAside(this)).expandButton = rect;
}

void CGRZReportRow::SetRect(const RECT& rect)
{
    if (CGRZReportBodyLayout::RowPlace* place = PlaceAsItStands(this, m_control))
        place->rect = rect;
}

// Returns the height stored by the last GetHeight for the screen, not a new measurement; 0 when
// the row has no place.
int CGRZReportRow::GetPreviewHeight() const
{
    const CGRZReportBodyLayout::RowPlace* place = PlaceOf(this, m_control);
    return place ? place->previewHeight : 0;
}

int CGRZReportRow::MeasurePreviewHeight(CDC& dc) const
{
    // HasPreview also establishes that the record, control and preview item used below exist.
    if (!HasPreview())
        return 0;
    CGRZReportRecordItemPreview* preview = RecordOf()->GetPreviewItem();
    // The preview item is given its control before it is asked to measure itself.
    preview->SetControl(m_control);
    return preview->GetPreviewHeight(&dc, const_cast<CGRZReportRow*>(this), m_control->GetReportHeader()->GetTotalWidth());
}

BOOL CGRZReportRow::HasPreview() const
{
    CGRZReportRecord* record = RecordOf();
    return record && m_control && m_control->GetPaintManager()->GetPreviewMode() && record->GetPreviewItem();
}

BOOL CGRZReportRow::ShowsItems() const
{
    return TRUE;
}

RECT CGRZReportRow::GetRect() const
{
    const CGRZReportBodyLayout::RowPlace* place = PlaceOf(this, m_control);
    return place ? place->rect : emptyRect;
}

const RECT& CGRZReportRow::GetExpandButtonRect() const
{
    const CGRZReportBodyLayout::RowPlace* place = PlaceOf(this, m_control);
    return place ? place->expandButton : emptyRect;
}

int CGRZReportRow::GetGroupLevel() const
{
    return m_groupLevel;
}

BOOL CGRZReportRow::IsLastChild() const
{
    CGRZReportRow* parent = GetParentRow();
    return parent && parent->HasChildren() &&
           parent->m_link.children->GetAt(parent->m_link.children->GetCount() - 1) == this;
}

void CGRZReportRow::EnsureVisible()
{
    if (m_control)
        m_control->EnsureRowVisible(this);
}

// [SECTION] Drawing

int CGRZReportRow::GetRowIndent() const
{
    if (!m_control || m_rowKind != kindBody)
        return 0;
    int grouped = m_control->GetReportHeader()->GetGroupedColumnCount();
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    // The first grouping level adds no indentation. With three grouped columns and a scaled level
    // of 16 pixels the result is 32; with none or one it is 0.
    return std::max(grouped - 1, 0) * paintManager->Scale(paintManager->GetTreeLevelIndent());
}

RECT CGRZReportRow::ShiftedRect(const RECT& rect, int offset) const
{
    CRect row = rect;
    // Without frozen columns the whole row moves with the scroll offset: 0 to 500 at offset 40
    // becomes -40 to 460. With frozen columns the row stays put and only its columns scroll.
    if (m_control && m_control->GetFreezeColumnsCount() == 0)
        row.OffsetRect(-offset, 0);
    return row;
}

RECT CGRZReportRow::GetPreviewRect() const
{
    const CGRZReportBodyLayout::RowPlace* place = HasPreview() ? PlaceOf(this, m_control) : nullptr;
    if (!place)
        return CRect();
    const RECT& rect = place->rect;
    // The preview is the bottom strip of the row: for a row from 100 to 160 with a preview height
    // of 20 it runs from 140 to 160.
    return CRect(rect.left + GetRowIndent(), rect.bottom - place->previewHeight, rect.right, rect.bottom);
}

// Calls visit for each column in view, in drawing order, with a cell that leaves out the preview
// strip. A row without a record is visited too, with null items, so its grid lines still get
// drawn.
void CGRZReportRow::VisitCells(const RECT& rect, int previewHeight, const CGRZReportColumnLayout& columns,
                               const std::function<void(int, CGRZReportColumn*, CGRZReportRecordItem*, const CRect&)>& visit)
{
    CRect row = ShiftedRect(rect, columns.GetOffset());
    int indent = GetRowIndent();
    int cellsBottom = row.bottom - previewHeight;
    for (const CGRZReportColumnLayout::Place& place : columns.GetDrawingOrder())
    {
        CRect cell(place.left, row.top, place.left + place.width, cellsBottom);
        // Only the first column gives way to the row's indentation, and never past its own right
        // edge: a column from 0 to 30 with an indentation of 32 yields an empty cell at 30, not an
        // inverted one.
        if (place.position == 0)
            cell.left = std::min(std::max<LONG>(cell.left, row.left + indent), cell.right);
        if (!columns.Shows(cell.left, cell.right))
            continue;
        CGRZReportRecord* record = RecordOf();
        visit(place.position, place.column, record ? record->GetItem(place.column) : nullptr, cell);
    }
}

// Paints in layers, later ones over earlier: cells, preview, indentation, focus frame, then the
// line below the row. Needs a control; the caller supplies the preview height, and 0 leaves the
// preview out.
void CGRZReportRow::Draw(CDC* dc, const RECT& rect, int previewHeight, const CGRZReportColumnLayout& columns,
                         BOOL forScreen)
{
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    CRect row = ShiftedRect(rect, columns.GetOffset());
    if (!forScreen)
    {
        // The screen's rows stand on the control's background; a page has none of its own.
        dc->FillSolidRect(&row, paintManager->ResolveBackColor(m_control));
        dc->SetBkMode(TRANSPARENT);
    }

    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.row = this;
    drawArgs.dc = dc;
    int indent = GetRowIndent();
    int frozenCount = columns.GetFrozenCount();
    VisitCells(rect, previewHeight, columns,
               [&](int n, CGRZReportColumn* column, CGRZReportRecordItem* item, const CRect& cell) {
                   // A frozen cell is filled first so that nothing already painted beneath it
                   // shows through.
                   if (n < frozenCount)
                       dc->FillSolidRect(cell, paintManager->ResolveBackColor(m_control));
                   if (forScreen && column->IsSorted())
                       paintManager->PaintSortedColumnTint(dc, cell);
                   if (item)
                   {
                       drawArgs.column = column;
                       drawArgs.item = item;
                       drawArgs.itemRect = cell;
                       drawArgs.textFormat = column->GetAlignment();
                       item->Draw(&drawArgs);
                   }
                   PaintCellGridLine(dc, column, cell);
                   // Drawn once, after the last frozen column; with a frozen count of 0 the
                   // comparison is with -1 and never matches.
                   if (n == frozenCount - 1)
                       paintManager->PaintFreezeDivider(dc, CRect(cell.left - 1, cell.top, cell.right, cell.bottom),
                                                        m_control, this);
               });

    if (previewHeight > 0 && HasPreview())
    {
        drawArgs.column = nullptr;
        drawArgs.item = RecordOf()->GetPreviewItem();
        drawArgs.itemRect = CRect(row.left + indent, row.bottom - previewHeight, row.right, row.bottom);
        drawArgs.textFormat = 0;
        drawArgs.item->Draw(&drawArgs);
    }

    if (indent > 0)
        paintManager->PaintIndent(dc, CRect(row.left, row.top, row.left + indent, row.bottom));

    // With a horizontal grid the focus frame ends one pixel higher, leaving room for the line
    // under the row.
    BOOL horizontalGrid = paintManager->GetHorizontalGridStyle() != CGRZReportPaintManager::gridNone;
    if (forScreen && IsFocused() && ::GetFocus() == m_control->GetSafeHwnd() && m_control->GetShowFocusRect())
        paintManager->PaintFocusFrame(
            dc, CRect(row.left + indent, row.top, row.right, horizontalGrid ? row.bottom - 1 : row.bottom));

    // The line under the row stops short of the indentation of a deeper next row.
    int start = row.left;
    CGRZReportRows* rows = m_control->GetRowsOfKind(m_rowKind);
    // The index test matters: for an unlisted row, -1 + 1 would fetch row 0 as its neighbour.
    CGRZReportRow* next = GetIndex() >= 0 && rows ? rows->GetAt(GetIndex() + 1) : nullptr;
    // With an indentation of 32 and a level of 16, a next row at depth 1 starts the line at 16,
    // depth 0 at the row's left edge, and depth 3 is capped at 32.
    if (next && indent > 0)
        start = row.left +
                std::min(indent, next->GetTreeDepth() * paintManager->Scale(paintManager->GetTreeLevelIndent()));
    paintManager->PaintGridLines(dc, FALSE, CRect(start, row.top, row.right, row.bottom - 1));
}

void CGRZReportRow::PaintCellGridLine(CDC* dc, const CGRZReportColumn* column, const RECT& cell) const
{
    // Columns can switch off their vertical line for header and footer record rows separately;
    // body rows are not affected.
    if ((m_rowKind == kindHeaderRecord && !column->HasHeaderRecordsGridLine()) ||
        (m_rowKind == kindFooterRecord && !column->HasFooterRecordsGridLine()))
        return;
    m_control->GetPaintManager()->PaintGridLines(dc, TRUE, CRect(cell.left - 1, cell.top, cell.right, cell.bottom));
}

// Measures the row for the layout pass and records its preview height in the place as it stands,
// where GetPreviewRect and HitTest later find it.
int CGRZReportRow::GetHeight(CDC* dc, int width)
{
    if (!m_control)
        return 0;
    int height = m_control->GetPaintManager()->MeasureRow(dc, this, width);
    // When printing, the result excludes the preview and the place is left alone, so a printer's
    // measurements never replace the screen's.
    if (dc->IsPrinting())
        return height;
    int previewHeight = MeasurePreviewHeight(*dc);
    if (CGRZReportBodyLayout::RowPlace* place = PlaceAsItStands(this, m_control))
        place->previewHeight = previewHeight;
    return height + previewHeight;
}

// Settles a cell's look in a fixed order: paint manager defaults, record, item, owner, and finally
// selection colours. Each step can override the ones before it, so the order decides who wins.
void CGRZReportRow::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    CGRZReportRecord* record = RecordOf();
    if (!record || !drawArgs->item || !m_control)
        return;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    metrics->font = paintManager->GetTextFont();
    metrics->textColor = paintManager->GetTextColor();
    metrics->backgroundColor = (COLORREF)-1;
    metrics->textFormat = drawArgs->textFormat;
    metrics->itemIcon = -1;

    record->AdjustCellMetrics(drawArgs, metrics);
    drawArgs->item->AdjustCellMetrics(drawArgs, metrics);
    NotifyCellMetrics(drawArgs, metrics);
    // Copied back so that the item draws with the alignment the record, item or owner chose.
    drawArgs->textFormat = metrics->textFormat;

    // Printed cells keep their ordinary colours even if the row is selected.
    if (!IsSelected() || (drawArgs->dc && drawArgs->dc->IsPrinting()))
        return;
    BOOL focusedCell = IsFocused() && m_control->GetFocusSubItems() && drawArgs->column &&
                       drawArgs->column == m_control->GetFocusedColumn();
    // With sub-item focus, the focused cell keeps its own colours and stands out from the rest of
    // the selected row.
    if (focusedCell)
        return;
    // Without focus inside the control, the inactive selection colours apply, unless the paint
    // manager ties the selection to focus; then the cells look unselected.
    if (m_control->IsFocusInside())
    {
        metrics->textColor = paintManager->GetSelectedRowTextColor();
        metrics->backgroundColor = paintManager->GetSelectedRowBackColor();
    }
    else if (!paintManager->GetSelectionNeedsFocus())
    {
        metrics->textColor = paintManager->GetInactiveSelectedTextColor();
        metrics->backgroundColor = paintManager->GetInactiveSelectedBackColor();
    }
}

// For callers that have no draw arguments at hand. The item must not be null, while the column may
// be, which gives a text format of 0.
void CGRZReportRow::AdjustCellMetrics(CDC* dc, CGRZReportColumn* column, CGRZReportRecordItem* item,
                                      GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.row = this;
    drawArgs.column = column;
    drawArgs.item = item;
    drawArgs.dc = dc;
    drawArgs.textFormat = column ? column->GetAlignment() : 0;
    item->SetControl(m_control);
    // The caption is filled in here because the other overload leaves it alone; set beforehand, it
    // can still be replaced by the record, item or owner.
    metrics->caption = item->GetCaption(column);
    AdjustCellMetrics(&drawArgs, metrics);
}

void CGRZReportRow::NotifyCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    // The body layout places parts between the owner's paints: it does not ask the owner.
    if (m_control->IsLayingOutBody())
        return;
    GRZ_NOTIFY_METRICS notify = {};
    notify.drawArgs = drawArgs;
    notify.metrics = metrics;
    // The notification carries pointers to the caller's structures, so whatever the owner writes
    // takes effect directly in the metrics.
    m_control->NotifyOwner(GRZN_CELLMETRICS, &notify.hdr);
}

// [SECTION] Cells as last drawn

CGRZReportRecordItem* CGRZReportRow::HitTest(POINT point, RECT* itemRect, CGRZReportColumn** column)
{
    if (column)
        *column = nullptr;
    CGRZReportRecord* record = RecordOf();
    const CGRZReportBodyLayout::RowPlace* laidOut = record ? PlaceOf(this, m_control) : nullptr;
    // Also covers a missing control, since PlaceOf then returns null; the code below can use
    // m_control without another check.
    if (!laidOut)
        return nullptr;
    const RECT& rect = laidOut->rect;
    const int previewHeight = laidOut->previewHeight;
    if (HasPreview())
    {
        // The preview is tested first and spans all columns, so a hit there reports no column.
        CRect preview(rect.left + GetRowIndent(), rect.bottom - previewHeight, rect.right, rect.bottom);
        if (preview.PtInRect(point))
        {
            if (itemRect)
                *itemRect = preview;
            return record->GetPreviewItem();
        }
    }

    // The scrolled columns start right of the frozen ones, as the body shows them.
    CGRZReportHeader* header = m_control->GetReportHeader();
    int position = header->VisualIndexAtX(point.x, TRUE);
    if (position < 0)
        return nullptr;
    CGRZReportColumn* candidate = header->GetLaidOutColumn(position);
    CRect place = header->GetColumnRect(position);
    CRect cell(place.left, rect.top, place.right, rect.bottom - previewHeight);
    // Cuts off the part of a scrolled column that lies under the frozen ones. With a frozen width
    // of 100, a column from 60 to 180 can be hit from 100 on, and one from 20 to 90 ends up with
    // left beyond right and is rejected.
    if (position >= header->GetFrozenCount())
        cell.left = std::max<LONG>(cell.left, header->GetFrozenWidth());
    if (cell.left >= cell.right || !cell.PtInRect(point))
        return nullptr;
    // Set before the tree indentation is removed, so a point on the indentation or expand button
    // yields the column but no item.
    if (column)
        *column = candidate;
    GetTreeIndent(cell, candidate);
    if (!cell.PtInRect(point))
        return nullptr;
    if (itemRect)
        *itemRect = cell;
    return record->GetItem(candidate);
}

// The counterpart of HitTest: it applies the same clipping and tree indentation, so both agree on
// where a cell lies. Returns an empty rectangle for a null item or one this row does not show.
RECT CGRZReportRow::GetItemRect(CGRZReportRecordItem* item)
{
    CRect empty;
    CGRZReportRecord* record = RecordOf();
    const CGRZReportBodyLayout::RowPlace* laidOut = record && item ? PlaceOf(this, m_control) : nullptr;
    if (!laidOut)
        return empty;
    const RECT& rect = laidOut->rect;
    if (item->IsPreviewItem())
    {
        if (!HasPreview() || item != record->GetPreviewItem())
            return empty;
        return CRect(rect.left + GetRowIndent(), rect.bottom - laidOut->previewHeight, rect.right, rect.bottom);
    }

    CGRZReportHeader* header = m_control->GetReportHeader();
    for (int n = 0; n < header->GetLaidOutCount(); ++n)
    {
        CGRZReportColumn* column = header->GetLaidOutColumn(n);
        // Columns are searched in laid-out order, and the first one showing the item decides the
        // rectangle.
        if (record->GetItem(column) != item)
            continue;
        CRect place = header->GetColumnRect(n);
        CRect cell(place.left, rect.top, place.right, rect.bottom - laidOut->previewHeight);
        if (n >= header->GetFrozenCount())
            cell.left = std::max<LONG>(cell.left, header->GetFrozenWidth());
        GetTreeIndent(cell, column);
        // A cell wholly under the frozen columns or used up by its indentation comes out as empty,
        // never with a negative width.
        return cell.Width() < 1 ? empty : cell;
    }
    return empty;
}

// Moves rect.left past the indentation and expand glyph and returns their width. Columns other
// than the tree column get 0 and keep their rectangle.
int CGRZReportRow::GetTreeIndent(RECT& rect, CGRZReportColumn* column) const
{
    if (!m_control || !column || column != m_control->GetColumns()->GetTreeColumn())
        return 0;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    // Called without a device context, just for the glyph size it returns.
    int glyphWidth = paintManager->PaintGlyph(nullptr, rect, CGRZReportPaintManager::glyphExpanded).cx;
    // Grouping levels are subtracted from the depth. At depth 3, group level 1, a level of 16, a
    // glyph of 9 and a scale of 1 the result is 2 * 16 + 9 + 3 = 44.
    int indent = std::max(m_treeDepth - m_groupLevel, 0) * paintManager->Scale(paintManager->GetTreeLevelIndent()) +
                 glyphWidth + paintManager->Scale(3);
    // The edge stops at rect.right, but the full indentation is returned: with 44, a cell from 100
    // to 130 becomes empty at 130 and the result is still 44.
    rect.left = std::min<LONG>(rect.left + indent, rect.right);
    return indent;
}

// The visible list's rows cost a row each and two list entries: keep the row at 48 bytes.
static_assert(sizeof(CGRZReportRow) <= 48, "a row grew past 48 bytes");
