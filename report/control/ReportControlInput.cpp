// Index
// [SECTION] Focus and selection   FocusRow, SelectRowWithKeys, FindFocusableCell, owner requests
// [SECTION] Mouse                 press -> row -> focus and selection; release -> pending click -> row click;
//                                 double click; moves, hover and the drag start; context menu
// [SECTION] Keyboard              key preview -> WM_KEYDOWN -> navigator; WM_CHAR -> focused cell
// [SECTION] Cursor and capture
//
// Every click and key changes state inside one LockUpdates/UnlockUpdates bracket, so that
// it costs one invalidation and one repaint whatever it changed.
#include "report/control/ReportControl.h"

#include "report/control/ReportNavigator.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/parts/ReportHeader.h"

#include <cstdlib>

namespace
{
BOOL IsKeyDown(int key)
{
    // The high bit of the state marks a key that is down, which makes the SHORT negative.
    // GetKeyState answers for the moment of the message being handled, not for the live keyboard.
    return ::GetKeyState(key) < 0;
}

// The current focused index and its area: the body index when set, else the header-record
// index, else the footer-record index (area 2 also when nothing is focused).
int CurrentFocusArea(const CGRZReportControl& control)
{
    if (control.GetFocusedRowIndex(CGRZReportRow::kindBody) != -1)
        return CGRZReportRow::kindBody;
    if (control.GetFocusedRowIndex(CGRZReportRow::kindHeaderRecord) != -1)
        return CGRZReportRow::kindHeaderRecord;
    return CGRZReportRow::kindFooterRecord;
}

// Holds the update lock for one input event.
class CUpdateBatch
{
public:
    explicit CUpdateBatch(CGRZReportControl* control) : m_control(control) { m_control->LockUpdates(); }
    ~CUpdateBatch() { Release(); }
    // Ends the batch before the scope does: its repaint may follow at once.
    void Release()
    {
        // The pointer doubles as the "still locked" mark: after an early Release the destructor
        // finds null and does not unlock a second time.
        if (m_control)
            m_control->UnlockUpdates();
        m_control = nullptr;
    }
    // A copy would unlock the control once more than it was locked.
    CUpdateBatch(const CUpdateBatch&) = delete;
    CUpdateBatch& operator=(const CUpdateBatch&) = delete;

private:
    CGRZReportControl* m_control;
};
} // namespace

// [SECTION] Focus and selection

BOOL CGRZReportControl::FocusRow(CGRZReportRow* row, BOOL keepSelection)
{
    // The owner may rebuild the rows while it answers.
    CRefPtr<CGRZReportRow> keepAlive(row);
    if (row)
    {
        int area = CurrentFocusArea(*this);
        // The owner is asked only when the focus would really move: another index, or the same
        // index in another area. A refusal returns before the running edit is ended, so it stays
        // open.
        if ((row->GetIndex() != GetFocusedRowIndex(area) || row->GetRowKind() != area) &&
            !AskFocusChange(row, nullptr))
            return FALSE;
    }
    BeginCellEdit(nullptr);
    LockUpdates();
    // keepSelection counts only with multiple selection; in single selection the selected row
    // follows the focus.
    if (m_allowSelection && !(keepSelection && m_multipleSelection))
    {
        if (!row)
            m_selectedRows->Clear();
        else if (IsRowKindSelectable(row->GetRowKind()))
            m_selectedRows->Select(row);
    }
    // A null row may clear the selection, but the focused index stays as it was.
    if (row)
    {
        SetFocusedRowIndex(row->GetRowKind(), row->GetIndex());
        EnsureRowVisible(row);
    }
    UnlockUpdates();
    // Announced after this method's own lock is released, and only if the selection changed.
    if (m_selectedRows->IsChanged())
        AnnounceSelectionChange();
    return TRUE;
}

// Moves the focus and adapts the selection: no modifier selects the row alone, Shift selects a
// range, and Ctrl alone leaves a multiple selection as it is. For a Ctrl click OnLButtonDown
// toggles the row afterwards.
BOOL CGRZReportControl::SelectRowWithKeys(CGRZReportRow* row, BOOL shift, BOOL ctrl)
{
    if (!row)
        return FALSE;
    CRefPtr<CGRZReportRow> keepAlive(row);
    int area = CurrentFocusArea(*this);
    // Read before anything moves, because it is the start of a Shift range: with row 3 focused,
    // Shift on row 7 calls SelectFromAnchor(3, 7).
    int focusedIndex = GetFocusedRowIndex(area);
    int kind = row->GetRowKind();
    if ((row->GetIndex() != focusedIndex || kind != area) && !AskFocusChange(row, nullptr))
        return FALSE;
    BeginCellEdit(nullptr);
    LockUpdates();
    if (m_allowSelection && IsRowKindSelectable(kind))
    {
        // A range runs within one row list: from another area Shift starts a new selection.
        BOOL range = shift && focusedIndex != -1 && area == kind && m_selectedRows->GetRowKind() == kind;
        if (!m_multipleSelection)
            m_selectedRows->Select(row);
        else if (range)
            m_selectedRows->SelectFromAnchor(focusedIndex, row->GetIndex());
        else if (!ctrl || (shift && area != kind))
            m_selectedRows->Select(row);
    }
    SetFocusedRowIndex(kind, row->GetIndex());
    EnsureRowVisible(row);
    UnlockUpdates();
    if (m_selectedRows->IsChanged())
        AnnounceSelectionChange();
    return TRUE;
}

BOOL CGRZReportControl::IsRowKindSelectable(int kind) const
{
    switch (kind)
    {
    case CGRZReportRow::kindHeaderRecord:
        return m_headerRowsSelectable;
    case CGRZReportRow::kindFooterRecord:
        return m_footerRowsSelectable;
    default:
        return TRUE;
    }
}

void CGRZReportControl::ToggleRowSelection(CGRZReportRow* row)
{
    CGRZReportSelectedRows* selection = m_selectedRows;
    // Rows of different kinds are never selected together: a row of another kind starts anew.
    if (selection->IsEmpty() && row->GetRowKind() != selection->GetRowKind())
        selection->Select(row);
    else
        selection->Toggle(row);
}

// Searches from the column next to columnIndex, skipping cells that are missing or not focusable.
// Starting at 1 and going right, an unfocusable cell in column 2 leads on to 3. Gives null at the
// end, for direction 0 and for a row without a record.
CGRZReportColumn* CGRZReportControl::FindFocusableCell(CGRZReportRow* row, int columnIndex, int direction)
{
    CGRZReportRecord* record = row ? row->GetRecord() : nullptr;
    if (!record || direction == 0)
        return nullptr;
    // Reduced to a single step, so that -3 searches leftwards one column at a time.
    direction = direction > 0 ? 1 : -1;
    for (CGRZReportColumn* column = m_header->FindVisibleNeighbour(columnIndex, direction); column;
         column = m_header->FindVisibleNeighbour(m_columns->IndexOf(column), direction))
    {
        CGRZReportRecordItem* item = record->GetItem(column);
        if (item && item->IsFocusable())
            return column;
    }
    return nullptr;
}

// Changes one row without moving the focus. Adding a row whose kind differs from that of the
// selected ones replaces the selection, and a call that would change nothing sends no
// notification.
void CGRZReportControl::SetRowSelected(CGRZReportRow* row, BOOL selected)
{
    if (!m_allowSelection || !row || row->IsSelected() == selected)
        return;
    if (!selected)
        m_selectedRows->Remove(row);
    else if (m_selectedRows->IsEmpty() || m_selectedRows->GetRowKind() == row->GetRowKind())
        m_selectedRows->Add(row);
    else
        m_selectedRows->Select(row);
    AnnounceSelectionChange();
}

void CGRZReportControl::AnnounceSelectionChange()
{
    NotifyOwner(GRZN_SELECTIONCHANGED);
    m_selectedRows->SetChanged(FALSE);
    NotifyAccessibility(EVENT_OBJECT_SELECTION);
}

// key goes in and out: the owner may replace it, and the caller must go on with the new value.
// FALSE means the owner cancelled the key.
BOOL CGRZReportControl::AskKeyPreview(UINT& key, UINT repeatCount, UINT flags)
{
    GRZ_NOTIFY_KEY record = {};
    record.key = key;
    record.repeatCount = repeatCount;
    record.flags = flags;
    NotifyOwner(GRZN_KEYPREVIEW, &record.hdr);
    key = record.key;
    return !record.cancel;
}

// [SECTION] Mouse

void CGRZReportControl::OnLButtonDown(UINT flags, CPoint point)
{
    Default();
    // The focus arriving with the press repaints with it.
    CUpdateBatch batch(this);
    SetFocus();
    // The edit is committed before the row is looked up, because the owner may change the rows in
    // response.
    BeginCellEdit(nullptr);
    m_header->HandleButtonDown(point);

    CRefPtr<CGRZReportRow> row(RowAtPoint(point));
    if (!row)
        return;
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs;
    row->BuildClickArgs(point, clickArgs);
    // A press the row consumes itself neither moves the focus nor prepares a drag.
    if (row->HandleButtonDown(&clickArgs))
        return;
    int kind = row->GetRowKind();
    if ((kind == CGRZReportRow::kindHeaderRecord && !m_headerRowsFocusable) ||
        (kind == CGRZReportRow::kindFooterRecord && !m_footerRowsFocusable))
        return;

    BOOL ctrl = (flags & MK_CONTROL) || m_selectWithoutCtrl;
    BOOL shift = (flags & MK_SHIFT) != 0;
    CGRZReportRecord* record = row->GetRecord();
    // The cell takes the focus only if it is focusable; otherwise the focused column stays.
    if (m_focusSubItems && clickArgs.column && record)
    {
        CGRZReportRecordItem* item = record->GetItem(clickArgs.column);
        if (item && item->IsFocusable())
            FocusColumn(clickArgs.column);
    }
    // A plain press on a selected row delays the selection change until the release. With rows 2,
    // 3 and 4 selected, pressing 3 keeps all three; releasing there leaves only 3, while a drag
    // discards the pending click and keeps them all.
    BOOL focused = TRUE;
    if (!row->IsSelected() || ctrl || shift)
        focused = SelectRowWithKeys(row.Get(), shift, ctrl);
    else
        m_pendingClickRow = row; // a press on the selection may still drag all of it
    if (focused && ctrl && m_allowSelection)
    {
        BOOL changedBefore = m_selectedRows->IsChanged();
        ToggleRowSelection(row.Get());
        if (!changedBefore && m_selectedRows->IsChanged())
            AnnounceSelectionChange();
    }
    // Prepares the drag test in OnMouseMove, which measures the distance from this point. The
    // early returns above leave it unprepared.
    m_mouseDownPoint = point;
    m_leftButtonPressed = TRUE;
}

void CGRZReportControl::OnLButtonUp(UINT flags, CPoint point)
{
    Default();
    m_leftButtonPressed = FALSE;
    StopAutoScrollTimer();
    // The release of a resize, a press on a header or a column drag is no click on a row.
    BOOL headerGesture = m_header->IsTrackingPress();
    // The header's state was read first, since this call may end the gesture.
    m_header->HandleButtonUp(flags, point);
    if (headerGesture)
    {
        m_pendingClickRow.Reset();
        return;
    }

    CRefPtr<CGRZReportRow> row(RowAtPoint(point));
    if (row)
    {
        // The delayed half of the press: the release must hit the same row for the selection to
        // shrink to it.
        if (row.Get() == m_pendingClickRow.Get())
            SelectRowWithKeys(row.Get(), FALSE, FALSE);
        GRZ_REPORTRECORDITEM_CLICKARGS clickArgs;
        row->BuildClickArgs(point, clickArgs);
        row->HandleButtonUp(&clickArgs);
    }
    m_pendingClickRow.Reset();
    BOOL modified = (flags & (MK_SHIFT | MK_CONTROL)) || m_selectWithoutCtrl;
    // A row that did not get the focus, for example because the owner refused, receives no click.
    // With multiple selection, a modified click only changes the selection.
    if (row && row->IsFocused() && (!m_multipleSelection || !modified))
        row->OnClick(point);
}

// Windows sends this message in place of the second button-down, so the second press neither
// selects nor prepares a drag.
void CGRZReportControl::OnLButtonDblClk(UINT, CPoint point)
{
    Default();
    m_header->HandleDoubleClick(point);
    CRefPtr<CGRZReportRow> row(RowAtPoint(point));
    if (row)
        row->OnDblClick(point);
    else
        NotifyOwnerItem(nullptr, nullptr, nullptr, NM_DBLCLK, &point);
}

void CGRZReportControl::OnMouseMove(UINT flags, CPoint point)
{
    Default();
    m_header->HandleMouseMove(flags, point);
    // While the header has a gesture, rows get no hover, tip or drag.
    if (m_header->GetGesture() != CGRZReportHeader::Gesture::idle)
        return;

    CGRZReportRow* row = RowAtPoint(point);
    if (row)
        row->OnMouseMove(flags, point);
    // The cell tip only while no button and neither Shift nor Ctrl is down.
    if (row && m_tooltipsEnabled && flags == 0)
        row->ShowCellTip(point, &m_tip);
    if (row != m_hoverRow.Get())
    {
        // A leave request works only once, so it is renewed whenever the hovered row changes.
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_hWnd, 0};
        ::TrackMouseEvent(&track);
        // A counted reference keeps the old row alive, so a new row cannot appear at the same
        // address and pass for the hovered one.
        m_hoverRow = CRefPtr<CGRZReportRow>(row);
    }

    if (!m_leftButtonPressed)
        return;
    if (!(flags & MK_LBUTTON))
    {
        // The button went up outside the window: this move cannot drag.
        m_leftButtonPressed = FALSE;
        m_pendingClickRow.Reset();
        return;
    }
    // Exceeding the threshold on one axis is enough; a move of exactly the threshold still counts
    // as a click.
    if (std::abs(point.x - m_mouseDownPoint.x) > recordDragThreshold ||
        std::abs(point.y - m_mouseDownPoint.y) > recordDragThreshold)
    {
        // Cleared before the drag starts so that further moves cannot start another. The drag gets
        // the press point, not the current one, since that is where the user took hold of the
        // record.
        m_leftButtonPressed = FALSE;
        m_pendingClickRow.Reset();
        BeginRecordDrag(m_mouseDownPoint);
    }
}

void CGRZReportControl::OnMouseLeave()
{
    // Replayed as a move to a point outside the client area with no buttons down. Unless a header
    // gesture is active, this also drops a prepared drag and its pending click.
    OnMouseMove(0, CPoint(-1, -1));
}

void CGRZReportControl::OnContextMenu(CWnd*, CPoint screenPoint)
{
    if (m_header->GetGesture() != CGRZReportHeader::Gesture::idle)
        return;
    CUpdateBatch batch(this);
    // Windows passes (-1, -1) when the menu is called by the keyboard, which is why the position
    // is then derived from the focused row.
    BOOL fromKeyboard = screenPoint.x == -1 && screenPoint.y == -1;
    if (!fromKeyboard)
    {
        CPoint point = screenPoint;
        ScreenToClient(&point);
        if (m_areaRects[GRZ_AREA_HEADERROW].PtInRect(point) || m_areaRects[GRZ_AREA_GROUPBY].PtInRect(point))
        {
            m_header->HandleContextMenu(point);
        }
        else if (m_areaRects[GRZ_AREA_BODY].PtInRect(point) || m_areaRects[GRZ_AREA_HEADERRECORDS].PtInRect(point) ||
                 m_areaRects[GRZ_AREA_FOOTERRECORDS].PtInRect(point))
        {
            CRefPtr<CGRZReportRow> row(RowAtPoint(point));
            if (!row)
            {
                NotifyOwnerItem(nullptr, nullptr, nullptr, NM_RCLICK, &screenPoint);
                return;
            }
            // A right click inside the selection keeps it, so a menu can act on several rows; on
            // an unselected row it selects that row as a left click would.
            FocusRow(row.Get(), row->IsSelected());
            // The selection the owner's menu acts on is on screen before the menu opens.
            batch.Release();
            UpdateWindow();
            row->NotifyRightClick(point);
        }
        return;
    }
    // From the keyboard the menu belongs to the lower left corner of the focused row, or to the
    // top left corner of the body when no row is focused.
    if (CGRZReportRow* row = GetFocusedRow())
    {
        RECT rect = row->GetRect();
        row->NotifyRightClick(CPoint(rect.left, rect.bottom));
        return;
    }
    CPoint corner = m_areaRects[GRZ_AREA_BODY].TopLeft();
    ClientToScreen(&corner);
    NotifyOwnerItem(nullptr, nullptr, nullptr, NM_RCLICK, &corner);
}

// [SECTION] Keyboard

BOOL CGRZReportControl::PreTranslateMessage(MSG* msg)
{
    // Keys typed into the edit box carry that window's handle and so pass by the preview.
    if (msg->message != WM_KEYDOWN || msg->hwnd != m_hWnd)
        return CWnd::PreTranslateMessage(msg);
    UINT key = static_cast<UINT>(msg->wParam);
    // Returning TRUE drops the message before translation, so a cancelled key produces no WM_CHAR
    // either.
    if (!AskKeyPreview(key, LOWORD(msg->lParam), HIWORD(msg->lParam)))
        return TRUE;
    // The replacement is written back before further processing, so translation and OnKeyDown both
    // see the new key.
    msg->wParam = key;
    return CWnd::PreTranslateMessage(msg);
}

void CGRZReportControl::OnKeyDown(UINT key, UINT, UINT flags)
{
    Default();
    BOOL shift = IsKeyDown(VK_SHIFT);
    BOOL ctrl = IsKeyDown(VK_CONTROL) || m_selectWithoutCtrl;
    if (key == VK_ESCAPE && m_header->GetGesture() != CGRZReportHeader::Gesture::idle)
    {
        // An Escape that ends a press of the header is that gesture's alone: no
        // navigation, no NM_KEYDOWN.
        BOOL endsPress = m_header->IsTrackingPress();
        m_header->AbortMouseAction();
        if (endsPress)
            return;
    }
    // In a mirrored layout the arrows swap, so the code below can treat left as "back" and right
    // as "forward".
    if (IsRightToLeft() && (key == VK_LEFT || key == VK_RIGHT))
        key = key == VK_LEFT ? VK_RIGHT : VK_LEFT;
    // With no rows navigation is skipped, yet the owner still gets NM_KEYDOWN. The inner scope
    // ends the batch before that notification.
    if (m_rows->GetCount() > 0)
    {
        CUpdateBatch batch(this);
        HandleNavigationKey(key, shift, ctrl);
    }
    NMKEY record = {};
    record.nVKey = key;
    record.uFlags = flags;
    NotifyOwner(NM_KEYDOWN, &record.hdr);
}

void CGRZReportControl::HandleNavigationKey(UINT key, BOOL shift, BOOL ctrl)
{
    // Held because expanding, collapsing or moving can rebuild the rows during the key's handling.
    CRefPtr<CGRZReportRow> row(GetFocusedRow());
    switch (key)
    {
    case VK_RETURN:
        if (row && row->HasChildren())
            row->SetExpanded(!row->IsExpanded());
        break;
    case VK_SPACE:
        // The space bar toggles only with Ctrl, or without it when m_selectWithoutCtrl has set the
        // flag in OnKeyDown.
        if (ctrl && row)
            SetRowSelected(row.Get(), !row->IsSelected());
        break;
    // The page, Home and End keys pass FALSE in place of ctrl, so unlike the arrows they ignore
    // that key.
    case VK_PRIOR:
        m_navigator->StepPageUp(shift, FALSE);
        break;
    case VK_NEXT:
        m_navigator->StepPageDown(shift, FALSE);
        break;
    case VK_END:
        m_navigator->JumpToLastRow(shift, FALSE);
        break;
    case VK_HOME:
        m_navigator->JumpToFirstRow(shift, FALSE);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        // A sideways key that has no use in the row moves up or down instead.
        if (!row || !HandleSidewaysKey(row.Get(), key == VK_LEFT ? -1 : 1, shift))
        {
            if (key == VK_LEFT)
                m_navigator->StepUp(shift, ctrl);
            else
                m_navigator->StepDown(shift, ctrl);
        }
        break;
    case VK_UP:
        m_navigator->StepUp(shift, ctrl);
        break;
    case VK_DOWN:
        m_navigator->StepDown(shift, ctrl);
        break;
    case VK_ADD:
        if (ctrl)
            ExpandAll();
        else if (row && row->HasChildren() && !row->IsExpanded())
            row->SetExpanded(TRUE);
        break;
    case VK_SUBTRACT:
        if (ctrl)
            CollapseAll();
        else if (row && row->HasChildren() && row->IsExpanded())
            row->SetExpanded(FALSE);
        break;
    case VK_F2:
        m_navigator->EditFocusedCell();
        break;
    default:
        break;
    }
}

// Tries expanding or collapsing first, then the neighbouring cell, then the parent row. FALSE lets
// the caller step to another row.
BOOL CGRZReportControl::HandleSidewaysKey(CGRZReportRow* row, int direction, BOOL shift)
{
    // Left closes an open row, right opens a closed one.
    if (row->HasChildren() && row->IsExpanded() == (direction < 0))
    {
        row->SetExpanded(direction > 0);
        return TRUE;
    }
    if (m_focusSubItems && m_focusedColumn)
    {
        if (CGRZReportColumn* column = FindFocusableCell(row, m_columns->IndexOf(m_focusedColumn), direction))
        {
            // FocusRow on the row already focused does not ask the owner again; it ends a running
            // edit and reduces the selection to this row.
            if (FocusColumn(column))
                FocusRow(GetFocusedRow(), FALSE);
        }
        // Handled even when no further cell was found, so the key does not jump to another row at
        // the last column.
        return TRUE;
    }
    // Only a row without children goes to its parent; Shift is left to the caller, whose step can
    // extend the selection.
    if (direction < 0 && !row->HasChildren() && row->GetParentRow() && !shift)
    {
        FocusRow(row->GetParentRow(), FALSE);
        return TRUE;
    }
    return FALSE;
}

void CGRZReportControl::OnChar(UINT ch, UINT, UINT)
{
    NMCHAR record = {};
    record.ch = ch;
    NotifyOwner(NM_CHAR, &record.hdr);

    // A character of several bytes comes as one WM_CHAR per byte: once its first byte has
    // started an edit, the others follow it into the editor.
    if (m_typedBytesToEditor > 0)
    {
        // For a two-byte character the count is 1 after the first byte, so exactly one more
        // WM_CHAR is forwarded.
        --m_typedBytesToEditor;
        if (HWND editor = m_activeEditItem ? GetItemEditor(m_activeEditItem.Get()) : nullptr)
        {
            ::SendMessageA(editor, WM_CHAR, ch, 0);
            return;
        }
        // No editor opened for the first byte, so the count is dropped and this byte is treated
        // like a fresh character.
        m_typedBytesToEditor = 0;
    }
    m_typedBytesToEditor = ch <= 0xFF ? CharacterSize(static_cast<char>(ch)) - 1 : 0;

    CRefPtr<CGRZReportRow> row(GetFocusedRow());
    if (m_focusSubItems && row && ch == '\t')
    {
        CUpdateBatch batch(this);
        // Tab commits the running edit before the navigator leaves the cell.
        BeginCellEdit(nullptr);
        m_navigator->StepToNextCell(IsKeyDown(VK_SHIFT), FALSE, FALSE);
        return;
    }
    CGRZReportRecord* rowRecord = row ? row->GetRecord() : nullptr;
    // Return and Escape are not offered to the item, so they cannot start an edit by typing.
    if (m_focusedColumn && rowRecord && ch != '\r' && ch != 27)
    {
        if (CGRZReportRecordItem* item = rowRecord->GetItem(m_focusedColumn))
        {
            GRZ_REPORTRECORDITEM_ARGS args;
            args.control = this;
            args.row = row.Get();
            args.column = m_focusedColumn;
            args.item = item;
            args.itemRect = row->GetItemRect(item);
            CUpdateBatch batch(this);
            // TRUE means the item used the character; otherwise it goes on to the default
            // handling.
            if (item->OnChar(&args, ch))
                return;
        }
    }
    Default();
}

UINT CGRZReportControl::OnGetDlgCode()
{
    // Tab is claimed from a dialog only when cells can take the focus; otherwise it keeps moving
    // between the dialog's controls.
    return DLGC_WANTARROWS | DLGC_WANTCHARS | (m_focusSubItems ? DLGC_WANTTAB : 0);
}

// [SECTION] Cursor and capture

BOOL CGRZReportControl::OnSetCursor(CWnd*, UINT hitTest, UINT)
{
    CGRZReportHeader::Gesture gesture = m_header->GetGesture();
    // Outside the client area, as over a scroll bar, the default cursor applies even if the header
    // still reports a divider.
    if (hitTest == HTCLIENT &&
        (gesture == CGRZReportHeader::Gesture::overDivider || gesture == CGRZReportHeader::Gesture::resizing))
    {
        ::SetCursor(m_header->GetResizeCursor());
        return TRUE;
    }
    return static_cast<BOOL>(Default());
}

void CGRZReportControl::OnCaptureChanged(CWnd*)
{
    // Losing the capture means the button release may never arrive, so an unfinished header
    // gesture is aborted here. The message also follows a normal ReleaseCapture, hence the test
    // for idle.
    if (m_header->GetGesture() != CGRZReportHeader::Gesture::idle)
        m_header->AbortMouseAction();
    Default();
}
