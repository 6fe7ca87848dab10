// In-place editing of the control: the edit cycle (BeginCellEdit ends the running edit,
// committing it, and starts the next; the edit box commits and hides alone when it loses
// the focus, while the buttons stay until the edit ends), and the window steps the items'
// editing operations ask of the control: placing the buttons and the edit box, removing
// them, handing the edited text to the item and the default actions of the editor buttons.
//
// Call flow: click / double click / F2 / typed character -> item -> BeginCellEdit ->
// item OnBeginEdit -> ShowItemEditors -> buttons' Place, edit box Create. The end:
// BeginCellEdit(next or null) -> item OnEndEdit -> HideItemEditors -> item OnEditCommit
// -> TakeEditedText.
//
// [SECTION] Edit cycle
// [SECTION] Editors of an item
// [SECTION] Editor buttons
// [SECTION] Messages
#include "report/control/ReportControl.h"

#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemControl.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportInplaceButton.h"
#include "report/parts/ReportInplaceEdit.h"
#include "report/parts/ReportInplaceList.h"

#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstdlib>

namespace
{
// The button behind one of the edit options' command targets.
CGRZReportInplaceButton* AsButton(CCmdTarget* target)
{
    // The cast gives null both for a null target and for one of another class, so callers test the
    // result and skip such entries.
    return dynamic_cast<CGRZReportInplaceButton*>(target);
}
} // namespace

// [SECTION] Edit cycle

BOOL CGRZReportControl::BeginCellEdit(GRZ_REPORTRECORDITEM_ARGS* args)
{
    // The owner and the item may let go of the cell while the old edit ends.
    CRefPtr<CGRZReportRow> row(args ? args->row : nullptr);
    CRefPtr<CGRZReportColumn> column(args ? args->column : nullptr);
    CRefPtr<CGRZReportRecordItem> item(args ? args->item : nullptr);

    // An edit that is merely ended also yields FALSE at the early return below: only a newly
    // started edit returns TRUE.
    BOOL ended = FALSE;
    if (m_activeEditItem)
    {
        // The member is emptied before OnEndEdit runs, so a nested BeginCellEdit(nullptr), for
        // example from FocusRow, finds no active item and cannot end the same edit twice. The
        // local reference keeps the item alive meanwhile.
        CRefPtr<CGRZReportRecordItem> ending;
        std::swap(ending, m_activeEditItem);
        ending->OnEndEdit(this, TRUE);
        // With sub-item focus off, a column is not left focused after its edit has ended.
        if (!m_focusSubItems)
            FocusColumn(nullptr);
        ended = TRUE;
    }
    if (!args || !item || !row || !GetSafeHwnd())
    {
        if (ended)
            Redraw();
        return FALSE;
    }

    // The control takes the focus before the new editor opens.
    if (::GetFocus() != m_hWnd)
        SetFocus();
    UpdateScrollBars();
    Redraw();
    UpdateWindow();
    if (GetFocusedRow() != row.Get())
        FocusRow(row.Get());
    // Taken after FocusRow, because that call can scroll the row into view; a rectangle read
    // earlier could place the editors where the row no longer is.
    args->itemRect = row->GetItemRect(item.Get());
    if (!FocusColumn(column.Get()))
        return FALSE;
    // Set only after FocusRow and FocusColumn: FocusRow itself calls BeginCellEdit(nullptr), which
    // would end the new edit at once if the item were already registered.
    m_activeEditItem = item;
    item->SetControl(this);
    item->OnBeginEdit(args);
    Redraw();
    return TRUE;
}

// An editor counts only when its window both exists and is visible, so an edit box that has hidden
// itself after losing the focus gives FALSE even if the edit is still active.
BOOL CGRZReportControl::IsEditorShown() const
{
    auto shown = [](const CWnd* wnd) { return wnd->GetSafeHwnd() && wnd->IsWindowVisible(); };
    return shown(m_inplaceEdit.get()) || shown(m_inplaceList.get());
}

// The list holding the record decides. The header and footer flags replace m_allowEdit rather than
// combine with it; a null record, or one without a list, falls back to m_allowEdit.
BOOL CGRZReportControl::IsRecordEditAllowed(CGRZReportRecord* record)
{
    CGRZReportRecords* holder = record ? record->GetRecords() : nullptr;
    if (holder && holder == m_headerRecords)
        return m_headerRecordsEditable;
    if (holder && holder == m_footerRecords)
        return m_footerRecordsEditable;
    return m_allowEdit;
}

// Returns the edit box only while it is attached to this very item. HideItemEditors,
// TakeEditedText and the spin button rely on this, so that text typed for one cell is not taken
// for another.
HWND CGRZReportControl::GetItemEditor(CGRZReportRecordItem* item)
{
    if (!item || !m_inplaceEdit->GetSafeHwnd() || m_inplaceEdit->GetItem() != item)
        return nullptr;
    return m_inplaceEdit->GetSafeHwnd();
}

void CGRZReportControl::NotifyConstraintChanged(const GRZ_REPORTRECORDITEM_ARGS& cell,
                                                CGRZReportRecordItemConstraint* constraint)
{
    GRZ_NOTIFY_CONSTRAINT record = {};
    record.row = cell.row;
    record.item = cell.item;
    record.column = cell.column;
    record.hyperlink = -1;
    record.constraint = constraint;
    NotifyOwner(GRZN_CHOICECHANGED, &record.hdr);
}

// [SECTION] Editors of an item

void CGRZReportControl::ShowItemEditors(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemEditOptions* options)
{
    // The item and its rectangle must be filled in: BeginCellEdit sets itemRect just before it
    // calls OnBeginEdit.
    if (!args || !args->item || !options || !GetSafeHwnd())
        return;
    const CRect cell(args->itemRect);
    CRect rect = cell;
    // Item controls kept at the cell's right edge stay clear of the edit box.
    int controlsWidth = 0;
    CGRZReportRecordItemControls* itemControls = args->item->GetItemControls();
    for (int index = 0; index < itemControls->GetCount(); ++index)
    {
        CGRZReportRecordItemControl* itemControl = itemControls->GetAt(index);
        if (itemControl && itemControl->GetAlignment() == DT_RIGHT && itemControl->GetSize().cx > 0)
            controlsWidth += GetDpi().Scale(itemControl->GetSize().cx);
    }
    // Buttons outside the cell need room to its right, so their scaled widths are summed before
    // the first one is placed.
    int outside = 0;
    for (int index = 0; index < options->GetButtonCount(); ++index)
        if (CGRZReportInplaceButton* button = AsButton(options->GetButtonAt(index)))
            outside += button->m_insideCell ? 0 : GetDpi().Scale(button->m_width);
    CRect client;
    GetClientRect(&client);
    // Shifts the right edge left until the outside buttons fit. With a cell ending at 500, a
    // client edge at 510 and 17 pixels of buttons, 517 is too far, so the edge becomes 493.
    if (rect.right + outside > client.right)
        rect.right = client.right - outside;

    // The anchor starts as the strip of the right-aligned item controls. With 16 pixels of
    // controls in an unclipped cell ending at 300 it spans 284 to 300; without controls it has no
    // width and lies at 300.
    RECT anchor = {std::min<LONG>(rect.right, cell.right - controlsWidth), cell.top, rect.right, cell.bottom};
    for (int index = 0; index < options->GetButtonCount(); ++index)
    {
        CGRZReportInplaceButton* button = AsButton(options->GetButtonAt(index));
        if (!button)
            continue;
        button->Place(args, anchor);
        // A reference is taken for the entry in m_shownButtons, the list from which
        // HideItemEditors later removes the buttons.
        button->InternalAddRef();
        m_shownButtons->Add(button);
    }
    args->itemRect.right = anchor.left + controlsWidth + 1;

    // Without text editing there is nothing to type into, so the first placed button is pressed on
    // the user's behalf.
    if (options->m_textEditing)
        m_inplaceEdit->Create(args);
    else if (CGRZReportInplaceButton* first = m_shownButtons->GetAt(0))
        args->item->OnEditorButtonDown(first);
    // Sent last, so the owner's handler finds the editors already in place.
    NotifyOwnerItem(*args, GRZN_EDITSTARTED);
}

// The order matters: buttons and list go first, then the item commits while the edit box still
// exists, because OnEditCommit reads the text out of it through TakeEditedText. With apply FALSE
// that commit step is skipped.
void CGRZReportControl::HideItemEditors(CGRZReportRecordItem* item, BOOL apply)
{
    CRefPtr<CGRZReportRecordItem> keepAlive(item);
    for (int index = 0; index < m_shownButtons->GetCount(); ++index)
        if (CGRZReportInplaceButton* button = m_shownButtons->GetAt(index))
            button->Remove();
    m_shownButtons->RemoveAll();
    if (m_inplaceList->GetSafeHwnd())
        m_inplaceList->DestroyWindow();
    if (apply && item && GetItemEditor(item))
    {
        GRZ_REPORTRECORDITEM_ARGS cell = m_inplaceEdit->GetCell();
        item->OnEditCommit(&cell);
    }
    if (!m_inplaceEdit->GetSafeHwnd())
        return;
    // Read before hiding, since a hidden or destroyed window no longer tells whether it had the
    // focus. Only then does the focus return to the control; otherwise it stays where the user put
    // it.
    BOOL hadFocus = ::GetFocus() == m_inplaceEdit->GetSafeHwnd();
    m_inplaceEdit->HideEditor();
    if (hadFocus && GetSafeHwnd())
        SetFocus();
    // Tested again because moving the focus runs the edit box's own handling of the loss, after
    // which the window may be gone.
    if (m_inplaceEdit->GetSafeHwnd())
        m_inplaceEdit->DestroyWindow();
}

// Gives FALSE and leaves the outputs untouched unless the edit box is attached to this item. The
// row in cell is a plain pointer, so rowHold must outlive the caller's use of it.
BOOL CGRZReportControl::TakeEditedText(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_ARGS& cell, CString& text,
                                       CGRZReportRecordItemConstraint*& constraint, CRefPtr<CCmdTarget>& rowHold)
{
    if (!GetItemEditor(item))
        return FALSE;
    const GRZ_REPORTRECORDITEM_ARGS& attached = m_inplaceEdit->GetCell();
    cell.control = attached.control;
    cell.row = attached.row;
    cell.column = attached.column;
    cell.item = attached.item;
    cell.itemRect = attached.itemRect;
    rowHold = CRefPtr<CCmdTarget>(attached.row);
    m_inplaceEdit->GetWindowText(text);
    constraint = m_inplaceEdit->GetSelectedConstraint();
    // Detaching comes last: cell, text and constraint have to be read while the box still belongs
    // to the item.
    m_inplaceEdit->AttachCell(nullptr);
    return TRUE;
}

// [SECTION] Editor buttons

void CGRZReportControl::RunEditorButton(CGRZReportRecordItem* item, CGRZReportInplaceButton* button)
{
    if (!item || !button)
        return;
    // The owner's handler may end the edit or drop the record, so both objects are held until the
    // default action is over.
    CRefPtr<CGRZReportRecordItem> keepItem(item);
    CRefPtr<CGRZReportInplaceButton> keepButton(button);
    GRZ_NOTIFY_ITEMBUTTON record = {};
    record.item = item;
    record.hyperlink = -1;
    record.button = button;
    // Exactly 1 tells that the owner handled the button; any other answer lets the default action
    // run.
    if (NotifyOwner(GRZN_EDITORBUTTON, &record.hdr) == 1)
        return;

    switch (button->GetButtonId())
    {
    case CGRZReportInplaceButton::dropDownButton:
    {
        // The owner may have ended the edit while answering, which removes the button's window and
        // leaves nothing to align the list with.
        if (!button->GetSafeHwnd())
            return;
        GRZ_REPORTRECORDITEM_ARGS cell = button->GetCell();
        CRefPtr<CGRZReportRow> keepRow(cell.row);
        CRect place;
        button->GetWindowRect(&place);
        ScreenToClient(&place);
        // Only the right and bottom edges follow the button; the left stays the cell's, so the
        // list gets a rectangle from the cell's left side to the button's far edge. This changes a
        // copy, not the button's own cell.
        cell.itemRect.right = place.right;
        cell.itemRect.bottom = place.bottom;
        CGRZReportRecordItemConstraints* constraints = item->GetEditOptions(cell.column)->GetConstraints();
        if (constraints->GetCount() > 0)
            m_inplaceList->Create(&cell, constraints);
        break;
    }
    case CGRZReportInplaceButton::spinButton:
    {
        if (!GetItemEditor(item))
            return;
        CString text;
        m_inplaceEdit->GetWindowText(text);
        // strtol reads the leading number: "12 kg" gives 12, while empty or non-numeric text gives
        // 0.
        long long value = std::strtol(text.Str().c_str(), nullptr, 10);
        // The sum is formed in 64 bits so it cannot overflow before clamping. From 9 with a delta
        // of 5 and a maximum of 10, 14 becomes 10; the next press gives 10 again and returns
        // without a change.
        long long stepped = std::clamp<long long>(value + button->GetSpinDelta(), button->m_spinMin, button->m_spinMax);
        if (stepped == value)
            return;
        CString steppedText;
        steppedText.Format("%d", static_cast<int>(stepped));
        GRZ_REPORTRECORDITEM_ARGS cell = m_inplaceEdit->GetCell();
        // The item is asked first and may refuse the new text, in which case the box keeps the old
        // one.
        if (item->OnEditChanging(&cell, steppedText))
            m_inplaceEdit->PutText(steppedText);
        Redraw();
        break;
    }
    default:
        break;
    }
}

// [SECTION] Messages

void CGRZReportControl::OnInplaceEditChange()
{
    m_inplaceEdit->OnTextChanged();
}

LRESULT CGRZReportControl::OnCtlColorEdit(WPARAM wParam, LPARAM lParam)
{
    if (reinterpret_cast<HWND>(lParam) != m_inplaceEdit->GetSafeHwnd())
        return Default();
    // The text background uses the same system colour as the returned brush, or the glyphs would
    // stand on strips of another shade. The brush belongs to the system and must not be deleted.
    HDC dc = reinterpret_cast<HDC>(wParam);
    ::SetTextColor(dc, m_inplaceEdit->GetTextColor());
    ::SetBkColor(dc, ::GetSysColor(COLOR_WINDOW));
    return reinterpret_cast<LRESULT>(::GetSysColorBrush(COLOR_WINDOW));
}
