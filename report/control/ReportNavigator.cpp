/*
 * Turns keyboard steps into focus changes in three row lists: header records, body and footer
 * records. Row steps look up a target in the focused row's own list and cross to the neighbouring
 * area when that list has no further row. Moves within a list go through MoveTo and carry the
 * shift and ctrl state, while area changes go through FocusRow without it. Two flags, at most one
 * of them set, remember whether a record area holds the focus.
 */
#include "report/control/ReportNavigator.h"

#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemEditOptions.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGRZReportNavigator, CCmdTarget)

// [SECTION] Rows

void CGRZReportNavigator::StepDown(BOOL shift, BOOL ctrl)
{
    BOOL skip = m_control->GetSkipExpandedGroups();
    CGRZReportRow* focused = m_control->GetFocusedRow();
    // With no focused row the step is handled as a body step, and GetNext receives null.
    int kind = focused ? focused->GetRowKind() : CGRZReportRow::kindBody;
    if (kind == CGRZReportRow::kindHeaderRecord)
    {
        CGRZReportRow* target = m_control->GetHeaderRows()->GetNext(focused, skip);
        // Getting the same row back means the list has ended, so the focus goes on to the body.
        if (target == focused)
            EnterAreaAtStart(CGRZReportRow::kindBody);
        else
            MoveTo(target, shift, ctrl);
        return;
    }
    if (kind == CGRZReportRow::kindFooterRecord)
    {
        MoveTo(m_control->GetFooterRows()->GetNext(focused, skip), shift, ctrl);
        return;
    }
    CGRZReportRow* target = m_control->GetRows()->GetNext(focused, skip);
    // The last body row leads to the footer records only if they are shown and focusable;
    // otherwise the focus stays and nothing is selected again.
    if (focused && target && target->GetIndex() == focused->GetIndex())
    {
        if (m_control->GetShowFooterRecords() && m_control->GetFooterRowsFocusable())
            EnterAreaAtStart(CGRZReportRow::kindFooterRecord);
        return;
    }
    MoveTo(target, shift, ctrl);
}

void CGRZReportNavigator::StepUp(BOOL shift, BOOL ctrl)
{
    BOOL skip = m_control->GetSkipExpandedGroups();
    CGRZReportRow* focused = m_control->GetFocusedRow();
    int kind = focused ? focused->GetRowKind() : CGRZReportRow::kindBody;
    if (kind == CGRZReportRow::kindHeaderRecord)
    {
        MoveTo(m_control->GetHeaderRows()->GetPrev(focused, skip), shift, ctrl);
        return;
    }
    if (kind == CGRZReportRow::kindFooterRecord)
    {
        // Mirror of StepDown: the first footer row leads up to the end of the visible body rows,
        // and the first body row to the last header record.
        CGRZReportRow* target = m_control->GetFooterRows()->GetPrev(focused, skip);
        if (target == focused)
            EnterAreaAtEnd(CGRZReportRow::kindBody);
        else
            MoveTo(target, shift, ctrl);
        return;
    }
    CGRZReportRow* target = m_control->GetRows()->GetPrev(focused, skip);
    if (focused && target && target->GetIndex() == focused->GetIndex())
    {
        if (m_control->GetShowHeaderRecords() && m_control->GetHeaderRowsFocusable())
            EnterAreaAtEnd(CGRZReportRow::kindHeaderRecord);
        return;
    }
    MoveTo(target, shift, ctrl);
}

void CGRZReportNavigator::StepPageDown(BOOL shift, BOOL ctrl)
{
    int index = FocusedBodyIndexOrZero();
    // The sum may pass the end, as BodyRowAt clamps it: with 100 rows, index 95 plus a page of 10
    // gives 105 and lands on 99.
    MoveTo(BodyRowAt(index + m_control->GetPageRowCount(index, TRUE)), shift, ctrl);
}

void CGRZReportNavigator::StepPageUp(BOOL shift, BOOL ctrl)
{
    int index = FocusedBodyIndexOrZero();
    MoveTo(BodyRowAt(index - m_control->GetPageRowCount(index, FALSE)), shift, ctrl);
}

void CGRZReportNavigator::JumpToFirstRow(BOOL shift, BOOL ctrl)
{
    MoveTo(BodyRowAt(0), shift, ctrl);
}

void CGRZReportNavigator::JumpToLastRow(BOOL shift, BOOL ctrl)
{
    // An empty list gives -1 here, for which BodyRowAt returns null and MoveTo does nothing.
    MoveTo(BodyRowAt(m_control->GetRows()->GetCount() - 1), shift, ctrl);
}

// [SECTION] Areas

void CGRZReportNavigator::EnterAreaAtStart(int kind)
{
    CGRZReportRow* row = nullptr;
    if (kind == CGRZReportRow::kindBody)
        row = m_control->GetRows()->GetAt(m_control->GetTopRowIndex());
    else if (CGRZReportRows* rows = m_control->GetRowsOfKind(kind))
        row = rows->GetAt(0);
    if (row)
        m_control->FocusRow(row, FALSE);
}

void CGRZReportNavigator::EnterAreaAtEnd(int kind)
{
    CGRZReportRow* row = nullptr;
    if (kind == CGRZReportRow::kindBody)
    {
        int top = m_control->GetTopRowIndex();
        int page = m_control->GetPageRowCount(top, TRUE);
        // A negative page count leaves the focus alone. With top row 20 and a count of 9, row 29
        // is focused.
        if (page >= 0)
            row = BodyRowAt(top + page);
    }
    else if (CGRZReportRows* rows = m_control->GetRowsOfKind(kind))
    {
        row = rows->GetAt(rows->GetCount() - 1);
    }
    if (row)
        m_control->FocusRow(row, FALSE);
}

void CGRZReportNavigator::SetHeaderRecordFocus(BOOL on)
{
    // A request for rows that are hidden or not focusable counts as switching off, so it can reach
    // the branch that returns to the body.
    m_focusInHeaderRows = on && m_control->GetShowHeaderRecords() && m_control->GetHeaderRowsFocusable();
    if (m_focusInHeaderRows)
    {
        // Cleared before the focus moves, so both flags are never set together.
        m_focusInFooterRows = FALSE;
        EnterAreaAtStart(CGRZReportRow::kindHeaderRecord);
    }
    else if (!m_focusInFooterRows && m_control->GetHeaderRowsFocusable())
    {
        EnterAreaAtStart(CGRZReportRow::kindBody);
    }
}

void CGRZReportNavigator::SetFooterRecordFocus(BOOL on)
{
    // Works like SetHeaderRecordFocus with the areas swapped; switching off leaves the focus alone
    // while the header records hold it.
    m_focusInFooterRows = on && m_control->GetShowFooterRecords() && m_control->GetFooterRowsFocusable();
    if (m_focusInFooterRows)
    {
        m_focusInHeaderRows = FALSE;
        EnterAreaAtStart(CGRZReportRow::kindFooterRecord);
    }
    else if (!m_focusInHeaderRows && m_control->GetFooterRowsFocusable())
    {
        EnterAreaAtStart(CGRZReportRow::kindBody);
    }
}

void CGRZReportNavigator::NoteFocusArea(int kind)
{
    // Derives both flags from the row's kind, so a body row clears them both and focus changes
    // made elsewhere keep them in step.
    m_focusInHeaderRows = kind == CGRZReportRow::kindHeaderRecord;
    m_focusInFooterRows = kind == CGRZReportRow::kindFooterRecord;
}

// [SECTION] Cells

void CGRZReportNavigator::StepToNextCell(BOOL back, BOOL shift, BOOL ctrl)
{
    int direction = back ? -1 : 1;
    // Held across the row and column changes; each path must reach UnlockUpdates at the end, so an
    // early return would leave updates locked.
    m_control->LockUpdates();
    CGRZReportRow* focused = m_control->GetFocusedRow();
    CGRZReportColumn* focusedColumn = m_control->GetFocusedColumn();
    int columnIndex = focusedColumn ? m_control->GetColumns()->IndexOf(focusedColumn) : -1;
    if (CGRZReportColumn* column = m_control->FindFocusableCell(focused, columnIndex, direction))
    {
        m_control->FocusColumn(column);
    }
    else
    {
        int index = focused ? focused->GetIndex() : -1;
        CGRZReportRows* rows = m_control->GetRowsOfKind(focused ? focused->GetRowKind() : CGRZReportRow::kindBody);
        CGRZReportRow* next = back ? rows->GetPrev(focused, FALSE) : rows->GetNext(focused, FALSE);
        // An unchanged index means there is no further row. If the selection is refused, the
        // column stays as it is too.
        if (next && next->GetIndex() != index && m_control->SelectRowWithKeys(next, shift, ctrl))
        {
            // The search begins beside the start index, so the start lies just outside the
            // columns: with 5 columns, going back starts at 5 and tries 4 first.
            int start = back ? m_control->GetColumns()->GetCount() : -1;
            m_control->FocusColumn(m_control->FindFocusableCell(m_control->GetFocusedRow(), start, direction));
        }
    }
    m_control->UnlockUpdates();
}

void CGRZReportNavigator::EditFocusedCell()
{
    // Scroll bars and painting are brought up to date first, because the cell rectangle passed to
    // the editor is read from the row below.
    m_control->UpdateScrollBars();
    m_control->Redraw();
    m_control->UpdateWindow();
    CGRZReportColumn* column = m_control->GetFocusedColumn();
    CGRZReportRow* row = m_control->GetFocusedRow();
    // A row without a record, or no focused column, yields no item and ends the call before any
    // editing starts.
    CGRZReportRecord* record = row ? row->GetRecord() : nullptr;
    CGRZReportRecordItem* item = record && column ? record->GetItem(column) : nullptr;
    if (!item)
        return;
    GRZ_REPORTRECORDITEM_ARGS args;
    args.control = m_control;
    args.row = row;
    args.column = column;
    args.item = item;
    args.itemRect = row->GetItemRect(item);
    if (!item->IsEditAllowed(&args))
        return;
    m_control->EnsureRowVisible(row);
    m_control->BeginCellEdit(&args);
    HWND editor = m_control->GetItemEditor(item);
    if (!editor)
        return;
    // Either the whole text is selected, or the caret goes behind the last character with nothing
    // selected: a text of length 5 gets the range 5 to 5.
    if (item->GetEditOptions(column)->m_selectAllOnClick)
        ::SendMessageA(editor, EM_SETSEL, 0, -1);
    else
        ::SendMessageA(editor, EM_SETSEL, ::GetWindowTextLengthA(editor), ::GetWindowTextLengthA(editor));
    ::SendMessageA(editor, EM_SCROLLCARET, 0, 0);
}

// [SECTION] Implementation

void CGRZReportNavigator::MoveTo(CGRZReportRow* target, BOOL shift, BOOL ctrl)
{
    if (target)
        m_control->SelectRowWithKeys(target, shift, ctrl);
}

CGRZReportRow* CGRZReportNavigator::BodyRowAt(int index) const
{
    CGRZReportRows* rows = m_control->GetRows();
    // Needed before the clamp, whose upper bound would be -1, below its lower bound of 0.
    if (rows->GetCount() == 0)
        return nullptr;
    return rows->GetAt(std::clamp(index, 0, rows->GetCount() - 1));
}

int CGRZReportNavigator::FocusedBodyIndexOrZero() const
{
    return std::max(m_control->GetFocusedRowIndex(CGRZReportRow::kindBody), 0);
}
