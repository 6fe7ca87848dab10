/*
 * Connects a record with its place on screen and in the row tree, and passes mouse input on. A row
 * counts references on its record and child list, but only points at its control, parent and
 * sibling list. Its index is stored with the control's epoch and brought up to date when read, so
 * code should go through GetIndex. Mouse events are hit-tested first, then handled by the item
 * found or reported to the owner through the control. Expanding and selecting also go through the
 * control, which has the visible list and the selection.
 */
#include "report/model/ReportRow.h"

#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRows.h"
#include "report/model/ReportSelectedRows.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGRZReportRow, CCmdTarget)
IMPLEMENT_DYNAMIC(CGRZReportRow_Batch, CGRZReportRow)

CGRZReportRow::~CGRZReportRow()
{
    if (m_children)
        m_children->InternalRelease();
    if (m_record)
        m_record->InternalRelease();
}

// [SECTION] Record and control

void CGRZReportRow::InitRow(CGRZReportControl* control, CGRZReportRecord* record)
{
    m_control = control;
    if (!record)
        return;
    // Adding the reference before releasing the old one keeps the record alive when the same one
    // is passed again. A null record leaves the current one in place.
    record->InternalAddRef();
    if (m_record)
        m_record->InternalRelease();
    m_record = record;
    // The flag is copied directly, since SetExpanded would involve the control and notify the
    // owner.
    m_expanded = record->IsExpanded();
}

void CGRZReportRow::InitFrom(const CGRZReportRow* source)
{
    if (!source || source == this)
        return;
    m_control = source->m_control;
    if (source->m_record)
        source->m_record->InternalAddRef();
    if (m_record)
        m_record->InternalRelease();
    m_record = source->m_record;
    m_rect = source->m_rect;
    // GetIndex brings the source's index up to date, which is what allows it to be stored with the
    // current epoch. The raw member could be stale, and its pending shifts would be lost. The
    // expanded flag, children and parent links are not copied.
    m_index = source->GetIndex();
    m_indexEpoch = m_control ? m_control->GetRowIndexEpoch() : 0;
    m_treeDepth = source->m_treeDepth;
    m_groupLevel = source->m_groupLevel;
}

CGRZReportRecord* CGRZReportRow::GetRecord() const
{
    return m_record;
}

// [SECTION] State

int CGRZReportRow::GetIndex() const
{
    // An index 7 stored at epoch 3 and read at epoch 5 goes through ApplyRowIndexShifts(7, 3); the
    // result is stored with epoch 5, and further reads at that epoch return it at once. Unlisted
    // rows and rows outside the body are left as they are.
    if (m_index >= 0 && m_rowKind == kindBody && m_control && m_indexEpoch != m_control->GetRowIndexEpoch())
    {
        m_index = m_control->ApplyRowIndexShifts(m_index, m_indexEpoch);
        m_indexEpoch = m_control->GetRowIndexEpoch();
    }
    return m_index;
}

void CGRZReportRow::SetIndex(int index)
{
    m_index = index;
    // The current epoch marks the index as new, so earlier shifts are not applied to it.
    m_indexEpoch = m_control ? m_control->GetRowIndexEpoch() : 0;
}

BOOL CGRZReportRow::IsFocused() const
{
    // The -1 test keeps an unlisted row from matching a focus index of -1.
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
    // Reduces any nonzero value to TRUE, so that the comparison with the stored flag works.
    expanded = expanded ? TRUE : FALSE;
    // Without a change or without children, neither the record nor the owner is told.
    if (expanded == m_expanded || !HasChildren())
    {
        m_expanded = expanded;
        return;
    }
    // A row outside the visible list only changes its flag: its children follow it into
    // the list when an ancestor opens.
    BOOL listed = m_control && m_visible;
    if (listed)
    {
        // The control does its work while m_expanded still has the old state.
        if (expanded)
            m_control->ExpandRow(this);
        else
            m_control->CollapseRow(this);
    }
    // The record remembers the state, so a row later set up from it by InitRow starts the same
    // way.
    if (m_record)
        m_record->SetExpanded(expanded);
    m_expanded = expanded;
    if (!m_control)
        return;
    if (listed)
        m_control->RequestReindex(TRUE, FALSE);
    // Sent last, so a handler sees the new state in both row and record.
    m_control->NotifyOwnerItem(this, nullptr, nullptr, GRZN_ROWTOGGLED);
}

void CGRZReportRow::SetSelected(BOOL selected)
{
    if (!m_control)
        return;
    CGRZReportSelectedRows* selection = m_control->GetSelectedRows();
    if (selected)
    {
        // In single selection the previous rows must go first, or the new one would join them.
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

void CGRZReportRow::SelectChildren()
{
    if (!m_control || !m_control->GetMultipleSelection() || !HasChildren() || !IsExpanded() || GetIndex() == -1)
        return;
    const CGRZReportRow* last = this;
    // Follows the last child through open rows to the last descendant on show. For a row at 4
    // whose last such descendant is at 9, rows 5 to 9 are added; the row itself is not.
    while (last->IsExpanded() && last->HasChildren())
        last = last->m_children->GetAt(last->m_children->GetCount() - 1);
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
    // The point is in client coordinates. Item and column can be null when nothing is hit, so
    // users of the arguments test them.
    clickArgs.item = HitTest(point, &clickArgs.itemRect, &clickArgs.column);
}

void CGRZReportRow::OnClick(POINT point)
{
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs;
    BuildClickArgs(point, clickArgs);
    CGRZReportColumn* treeColumn = m_control ? m_control->GetColumns()->GetTreeColumn() : nullptr;
    // The column is tested for null because treeColumn can be null too, and two nulls would
    // compare equal. A click on the button toggles the row and does not reach the item.
    if (HasChildren() && PtInRect(&m_expandButtonRect, point) && clickArgs.column && clickArgs.column == treeColumn)
    {
        SetExpanded(!IsExpanded());
        return;
    }
    if (clickArgs.item)
        clickArgs.item->OnClick(&clickArgs);
}

BOOL CGRZReportRow::HandleButtonDown(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    if (!clickArgs || !m_control)
        return FALSE;
    // An item that handles the press keeps it from the owner; otherwise a nonzero answer from the
    // owner counts as handled.
    if (clickArgs->item && clickArgs->item->OnControlMouseDown(clickArgs))
        return TRUE;
    return m_control->NotifyOwnerItem(this, clickArgs->item, clickArgs->column, GRZN_ROWPRESSED,
                                      &clickArgs->point) != 0;
}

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
    // Once an item is hit, its answer is final and the row sends no NM_DBLCLK itself.
    if (clickArgs.item)
        return clickArgs.item->OnDblClick(&clickArgs);
    return m_control->NotifyOwnerItem(this, nullptr, nullptr, NM_DBLCLK, &point) != 0;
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
    // Hit testing needs the client point, while the owner gets screen coordinates, hence the copy.
    POINT screen = point;
    ::ClientToScreen(m_control->GetSafeHwnd(), &screen);
    m_control->NotifyOwnerItem(this, clickArgs.item, clickArgs.column, NM_RCLICK, &screen);
}

// [SECTION] Tree

CGRZReportRow* CGRZReportRow::GetParentRow() const
{
    return m_parentRow;
}

CGRZReportRows* CGRZReportRow::GetParentRows() const
{
    return m_parentRows;
}

int CGRZReportRow::GetTreeDepth() const
{
    return m_treeDepth;
}

BOOL CGRZReportRow::HasAncestor(const CGRZReportRow* row) const
{
    // Starts at the parent, so a row is not its own ancestor.
    for (const CGRZReportRow* parent = m_parentRow; parent; parent = parent->m_parentRow)
        if (parent == row)
            return TRUE;
    return FALSE;
}

CGRZReportRows* CGRZReportRow::GetChildren()
{
    // The list is created on first use and released by the destructor. HasChildren reads the
    // member instead, so asking does not create one.
    if (!m_children)
        m_children = new CGRZReportRows;
    return m_children;
}

void CGRZReportRow::AddChild(CGRZReportRow* row)
{
    GetChildren()->Add(row);
    // The parent is a plain pointer without a reference, so parent and child do not keep each
    // other alive.
    row->m_parentRow = this;
}

BOOL CGRZReportRow::HasChildren() const
{
    return m_children && m_children->GetCount() > 0;
}

CGRZReportRow* CGRZReportRow::HasNextSibling() const
{
    if (!m_parentRows || m_childIndex == -1)
        return nullptr;
    // Returns the sibling row and not a flag: child 2 asks for position 3.
    return m_parentRows->GetAt(m_childIndex + 1);
}

void CGRZReportRow::SetExpandButtonRect(const RECT& rect)
{
    m_expandButtonRect = rect;
}

BOOL CGRZReportRow::HasPreview() const
{
    return m_record && m_control && m_control->GetPaintManager()->GetPreviewMode() && m_record->GetPreviewItem();
}

BOOL CGRZReportRow::ShowsItems() const
{
    return TRUE;
}

RECT CGRZReportRow::GetRect() const
{
    return m_rect;
}

int CGRZReportRow::GetGroupLevel() const
{
    return m_groupLevel;
}

BOOL CGRZReportRow::IsLastChild() const
{
    // HasChildren comes first, so that the position count - 1 is at least 0.
    return m_parentRow && m_parentRow->HasChildren() &&
           m_parentRow->m_children->GetAt(m_parentRow->m_children->GetCount() - 1) == this;
}

void CGRZReportRow::EnsureVisible()
{
    if (m_control)
        m_control->EnsureRowVisible(this);
}
