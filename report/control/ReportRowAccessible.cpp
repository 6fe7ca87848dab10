/*
 * Answers accessibility queries about one report row and its cells: name, role, state, place on
 * screen, focus and default action. Child id CHILDID_SELF means the row itself, and ids from 1 up
 * mean the laid-out columns. Cell queries turn the id into a column, then into the record's item
 * for that column, refreshing the layout first so that ids match the current columns. Answers are
 * read from the row, its items and the control at each call, while focus, selection and row
 * actions go through the shared root object.
 */
#include "report/control/ReportRowAccessible.h"

#include "report/control/ReportBodyLayout.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportGroupRow.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/parts/ReportHeader.h"

#include <string>

CGRZReportRowAccessible::CGRZReportRowAccessible(CGRZReportAccessible* root, CGRZReportRow* row)
    : CGRZReportChildAccessible(root), m_row(row)
{
}

// Once this has run, m_row is null and the methods that read the row must not be called; IsAlive
// is the test for that.
void CGRZReportRowAccessible::Disconnect()
{
    CGRZReportChildAccessible::Disconnect();
    m_row.Reset();
}

BOOL CGRZReportRowAccessible::IsAlive() const
{
    // The base is asked first, so a disconnected object never reaches the root with its null row.
    // A row for which the root finds no child id counts as gone.
    return CGRZReportChildAccessible::IsAlive() && GetRoot()->ChildOfRow(m_row.Get()) != 0;
}

// [SECTION] Cells

CGRZReportColumn* CGRZReportRowAccessible::ColumnOfCell(long child) const
{
    CGRZReportHeader* header = GetControl()->GetReportHeader();
    // Must come before the count is read, or the id would be checked against stale columns. With
    // three columns laid out, id 3 gives index 2, while id 4 and CHILDID_SELF give null.
    GetRoot()->RefreshLayout();
    return child >= 1 && child <= header->GetLaidOutCount() ? header->GetLaidOutColumn(static_cast<int>(child - 1))
                                                            : nullptr;
}

CGRZReportRecordItem* CGRZReportRowAccessible::ItemOfCell(long child) const
{
    // Group rows have no record, so their cells have no item; callers must expect null here even
    // for an id within the column count.
    CGRZReportRecord* record = m_row->GetRecord();
    CGRZReportColumn* column = ColumnOfCell(child);
    return record && column ? record->GetItem(column) : nullptr;
}

long CGRZReportRowAccessible::GetChildCount()
{
    if (!m_row->GetRecord())
        return 0;
    GetRoot()->RefreshLayout();
    return GetControl()->GetReportHeader()->GetLaidOutCount();
}

CRect CGRZReportRowAccessible::ClientRect(long child) const
{
    CGRZReportControl* control = GetControl();
    GetRoot()->RefreshLayout();
    // A row the body layout does not hold gets an empty rectangle, which GetState reports as off
    // screen and GetLocation as a failure.
    if (!control->GetBodyLayout().Find(m_row.Get()))
        return CRect();
    // Indexed by the row kind, so the order must follow kindBody, kindHeaderRecord,
    // kindFooterRecord. SetRowKind turns other values into kindBody, which keeps the index in
    // range.
    static const int areas[] = {GRZ_AREA_BODY, GRZ_AREA_HEADERRECORDS, GRZ_AREA_FOOTERRECORDS};
    CRect area = control->GetAreaRect(areas[m_row->GetRowKind()]);
    CRect rect = m_row->GetRect();
    if (child != CHILDID_SELF)
    {
        CGRZReportHeader* header = control->GetReportHeader();
        int position = header->GetVisualIndex(ColumnOfCell(child));
        if (position < 0)
            return CRect();
        CRect column = header->GetColumnRect(position);
        // A cell keeps the row's top and bottom and takes only its sides from the column header.
        rect.left = column.left;
        rect.right = column.right;
    }
    CRect shown;
    // Only the part inside the row's own area counts: a row from 90 to 120 in an area ending at
    // 110 is reported as 90 to 110.
    shown.IntersectRect(rect, area);
    return shown;
}

// [SECTION] What the row and its cells say

CString CGRZReportRowAccessible::GetName(long child)
{
    CGRZReportColumn* column = ColumnOfCell(child);
    if (child != CHILDID_SELF)
    {
        CGRZReportRecordItem* item = ItemOfCell(child);
        return item ? item->GetCaption(column) : CString();
    }
    if (auto* group = DynamicDowncast<CGRZReportGroupRow>(m_row.Get()))
        return group->GetCaption();
    CString name;
    // Joins the captions that are not empty, in column order: "A", "" and "C" give "A, C".
    for (long cell = 1; cell <= GetChildCount(); ++cell)
    {
        CGRZReportRecordItem* item = ItemOfCell(cell);
        CString caption = item ? item->GetCaption(ColumnOfCell(cell)) : CString();
        if (caption.IsEmpty())
            continue;
        if (!name.IsEmpty())
            name += ", ";
        name += caption;
    }
    return name;
}

CString CGRZReportRowAccessible::GetValue(long child)
{
    // Only outline items have a level. A row without children that is no group row has the plain
    // row role and gives an empty string, however deep it lies.
    if (child != CHILDID_SELF || GetRole(CHILDID_SELF) != ROLE_SYSTEM_OUTLINEITEM)
        return CString();
    int level = 0;
    // The level counts from zero: a top row gives "0", a row below two ancestors "2".
    for (CGRZReportRow* parent = m_row->GetParentRow(); parent; parent = parent->GetParentRow())
        ++level;
    return CString(std::to_string(level).c_str());
}

CString CGRZReportRowAccessible::GetDescription(long child)
{
    CGRZReportColumn* column = child != CHILDID_SELF ? ColumnOfCell(child) : nullptr;
    return column ? column->GetCaption() : CString();
}

long CGRZReportRowAccessible::GetRole(long child)
{
    if (child != CHILDID_SELF)
        return ROLE_SYSTEM_CELL;
    return m_row->IsGroupRow() || m_row->HasChildren() ? ROLE_SYSTEM_OUTLINEITEM : ROLE_SYSTEM_ROW;
}

long CGRZReportRowAccessible::GetState(long child)
{
    CGRZReportControl* control = GetControl();
    long state = 0;
    if (ClientRect(child).IsRectEmpty())
        state |= STATE_SYSTEM_OFFSCREEN;
    // The row keeps its focus mark when the control loses the keyboard focus, so both must hold.
    BOOL focused = GetRoot()->HasFocus() && m_row->IsFocused();
    if (child != CHILDID_SELF)
    {
        CGRZReportRecordItem* item = ItemOfCell(child);
        if (item && item->GetHasCheckbox() && item->IsChecked())
            state |= STATE_SYSTEM_CHECKED;
        if (item && item->GetHyperlinksCount() > 0)
            state |= STATE_SYSTEM_LINKED;
        if (control->GetFocusSubItems() && item && item->IsFocusable())
        {
            state |= STATE_SYSTEM_FOCUSABLE;
            if (focused && control->GetFocusedColumn() == ColumnOfCell(child))
                state |= STATE_SYSTEM_FOCUSED;
        }
        // Selection and expansion belong to the row, so cells leave before those states are added.
        return state;
    }
    int kind = m_row->GetRowKind();
    BOOL focusable = kind == CGRZReportRow::kindBody ||
                     (kind == CGRZReportRow::kindHeaderRecord ? control->GetHeaderRowsFocusable()
                                                              : control->GetFooterRowsFocusable());
    if (focusable)
        state |= STATE_SYSTEM_FOCUSABLE;
    if (focused)
        state |= STATE_SYSTEM_FOCUSED;
    if (GetRoot()->IsRowSelectable(m_row.Get()))
        state |= STATE_SYSTEM_SELECTABLE;
    if (m_row->IsSelected())
        state |= STATE_SYSTEM_SELECTED;
    // A row without children gets neither state, since there is nothing to open or close.
    if (m_row->HasChildren())
        state |= m_row->IsExpanded() ? STATE_SYSTEM_EXPANDED : STATE_SYSTEM_COLLAPSED;
    return state;
}

BOOL CGRZReportRowAccessible::GetLocation(long child, CRect& rect)
{
    CRect client = ClientRect(child);
    // On failure the caller's rectangle is left untouched.
    if (client.IsRectEmpty())
        return FALSE;
    rect = GetRoot()->ToScreen(client);
    return TRUE;
}

long CGRZReportRowAccessible::HitTest(CPoint point)
{
    // The point arrives in screen coordinates, while ClientRect works in the control's client
    // coordinates.
    CGRZReportControl* control = GetControl();
    ::MapWindowPoints(nullptr, control->GetSafeHwnd(), &point, 1);
    if (!ClientRect(CHILDID_SELF).PtInRect(point))
        return noChild;
    if (!m_row->GetRecord())
        return CHILDID_SELF;
    int position = control->GetReportHeader()->VisualIndexAtX(point.x, TRUE);
    // Positions count from 0 and child ids from 1, so position 2 becomes id 3; a point beside the
    // columns belongs to the row.
    return position >= 0 ? position + 1 : CHILDID_SELF;
}

long CGRZReportRowAccessible::GetFocusedChild()
{
    CGRZReportControl* control = GetControl();
    if (!GetRoot()->HasFocus() || !m_row->IsFocused())
        return noChild;
    int position = control->GetReportHeader()->GetVisualIndex(control->GetFocusedColumn());
    // A cell is named only while the control lets cells take the focus and the focused column has
    // a position; otherwise the row itself holds it.
    return control->GetFocusSubItems() && position >= 0 ? position + 1 : CHILDID_SELF;
}

// [SECTION] Actions

CString CGRZReportRowAccessible::GetDefaultAction(long child)
{
    if (child == CHILDID_SELF)
        return GetRoot()->GetRowDefaultAction(m_row.Get());
    CGRZReportRecordItem* item = ItemOfCell(child);
    // The checkbox wins over a link in the same cell; DoDefaultAction tests in the same order, so
    // the two must change together.
    if (item && item->GetHasCheckbox())
        return item->IsChecked() ? "Uncheck" : "Check";
    if (item && item->GetHyperlinksCount() > 0)
        return "Jump";
    return CString();
}

HRESULT CGRZReportRowAccessible::DoDefaultAction(long child)
{
    if (child == CHILDID_SELF)
        return GetRoot()->DoRowDefaultAction(m_row.Get());
    // Held by a counted pointer while OnChar or the owner's handler runs.
    CRefPtr<CGRZReportRecordItem> item(ItemOfCell(child));
    if (!item)
        return DISP_E_MEMBERNOTFOUND;
    GRZ_REPORTRECORDITEM_ARGS cell;
    cell.control = GetControl();
    cell.row = m_row.Get();
    // Not null here, because ItemOfCell returns an item only after it has found the column.
    cell.column = ColumnOfCell(child);
    cell.item = item.Get();
    cell.itemRect = m_row->GetItemRect(item.Get());
    if (item->GetHasCheckbox())
    {
        // Space on the cell flips it, with the same questions to the owner.
        if (!item->IsEditable() || !cell.column->IsEditable())
            return DISP_E_MEMBERNOTFOUND;
        return item->OnChar(&cell, ' ') ? S_OK : S_FALSE;
    }
    if (item->GetHyperlinksCount() > 0)
    {
        // A click on the first link tells the owner the same.
        const RECT& link = item->GetHyperlinkAt(0)->GetHitRect();
        // The middle of the link stands in for the mouse position: sides at 10 and 50 give x = 30.
        POINT point = {(link.left + link.right) / 2, (link.top + link.bottom) / 2};
        GetControl()->NotifyOwnerItem(cell, GRZN_LINKCLICKED, &point, 0);
        return S_OK;
    }
    return DISP_E_MEMBERNOTFOUND;
}

HRESULT CGRZReportRowAccessible::Select(long flags, long child)
{
    return child == CHILDID_SELF ? GetRoot()->SelectRow(m_row.Get(), flags) : DISP_E_MEMBERNOTFOUND;
}
