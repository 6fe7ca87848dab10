/*
 * Builds a grid of editable tasks and runs its menu commands. Creation adds the columns and their
 * edit options, then the sample tasks, then sets the edit and focus flags and builds the rows. The
 * menu commands flip flags held by the control, and the update handlers read them back from there,
 * so the view keeps no copy that could drift. Button notifications end in PickDueDate, which, like
 * AddTaskColumns, is static and works only from its arguments, so other grids can use both.
 */
#include "sample/TaskListView.h"

#include "framework/app/CmdUI.h"
#include "framework/windows/Gdi.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportNotify.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "report/parts/ReportInplaceButton.h"
#include "sample/MessageIcons.h"
#include "sample/MessageResource.h"
#include "sample/MonthCalCtrlEx.h"
#include "sample/Resource.h"
#include "sample/TaskRecord.h"

#include <commctrl.h>

IMPLEMENT_DYNCREATE(CTaskListView, CGRZReportView)

BEGIN_MESSAGE_MAP(CTaskListView, CGRZReportView)
    ON_WM_CREATE()
    ON_COMMAND(ID_TASKLIST_ADDTASK, AddTask)
    ON_COMMAND(ID_TASKLIST_ALLOWEDIT, OnAllowEdit)
    ON_UPDATE_COMMAND_UI(ID_TASKLIST_ALLOWEDIT, OnUpdateAllowEdit)
    ON_COMMAND(ID_TASKLIST_EDITONCLICK, OnEditOnClick)
    ON_UPDATE_COMMAND_UI(ID_TASKLIST_EDITONCLICK, OnUpdateEditOnClick)
    ON_COMMAND(ID_TASKLIST_FOCUSSUBITEMS, OnFocusSubItems)
    ON_UPDATE_COMMAND_UI(ID_TASKLIST_FOCUSSUBITEMS, OnUpdateFocusSubItems)
    ON_NOTIFY(GRZN_EDITORBUTTON, reportControlId, OnEditorButton)
END_MESSAGE_MAP()

namespace
{
struct TaskColumn
{
    int itemIndex;
    const char* caption;
    int width;
    BOOL autoSize;
    int icon;
};

// Columns are added in this order, but the edit options below find theirs by item index, so
// reordering the rows here does not misdirect them.
const TaskColumn taskColumns[] = {
    {CTaskRecord::itemType, "Type", 18, FALSE, 0},
    {CTaskRecord::itemImportance, "Importants", 18, FALSE, 1},
    {CTaskRecord::itemAttachment, "Attachments", 18, FALSE, 7},
    {CTaskRecord::itemStatus, "Status", 100, TRUE, -1},
    {CTaskRecord::itemSubject, "Subject", 200, TRUE, -1},
    {CTaskRecord::itemDueDate, "Due Date", 100, TRUE, -1},
    {CTaskRecord::itemComplete, "% Complete", 100, TRUE, -1},
    {CTaskRecord::itemCategories, "Categories", 80, TRUE, -1},
};

// The position is the stored status: index 2, "Completed", has to equal
// CTaskRecord::statusCompleted. Change the order only together with that enum.
const char* const statusCaptions[] = {"Not Started", "In Progress", "Completed", "Waiting on someone else",
                                      "Deferred"};

const int gridSolid = 4;
} // namespace

// [SECTION] Shared with the other task grids

void CTaskListView::AddTaskColumns(CGRZReportControl& control, BOOL percentSpin)
{
    // The DPI comes from the control's window, so the window has to exist before this call.
    AttachMessageIcons(control, CDpi::ForWindow(control.GetSafeHwnd()));
    CGRZReportColumns* columns = control.GetColumns();
    for (const TaskColumn& c : taskColumns)
        columns->Add(new CGRZReportColumn(c.itemIndex, c.caption, c.width, c.autoSize, c.icon, TRUE, TRUE));

    CGRZReportRecordItemEditOptions* status = columns->FindColumn(CTaskRecord::itemStatus)->GetEditOptions();
    for (int value = 0; value < static_cast<int>(ARRAYSIZE(statusCaptions)); ++value)
        status->AppendConstraint(statusCaptions[value], value);
    status->m_constraintsOnly = TRUE;
    status->m_textEditing = TRUE;
    status->AppendDropDownButton();

    CGRZReportRecordItemEditOptions* importance = columns->FindColumn(CTaskRecord::itemImportance)->GetEditOptions();
    // Listed from low to high, although the values run 2, 0, 1; unlike the status, each value
    // comes from the enum and not from its position.
    importance->AppendConstraint("Low", CTaskRecord::importanceLow);
    importance->AppendConstraint("Normal", CTaskRecord::importanceNormal);
    importance->AppendConstraint("High", CTaskRecord::importanceHigh);
    importance->m_textEditing = FALSE;
    importance->AppendDropDownButton();

    columns->FindColumn(CTaskRecord::itemDueDate)->GetEditOptions()->AppendDropDownButton();
    if (percentSpin)
        columns->FindColumn(CTaskRecord::itemComplete)->GetEditOptions()->AppendSpinButton();
}

BOOL CTaskListView::PickDueDate(const GRZ_NOTIFY_ITEMBUTTON* notify)
{
    // dynamic_cast gives null for null, so a missing notification, another kind of button and an
    // item that is not a date all leave by the same return.
    auto* button = dynamic_cast<CGRZReportInplaceButton*>(notify ? notify->button : nullptr);
    auto* item = dynamic_cast<CGRZReportRecordItemDateTime*>(notify ? notify->item : nullptr);
    if (!button || !item)
        return FALSE;
    const GRZ_REPORTRECORDITEM_ARGS& cell = button->GetCell();
    CGRZReportControl* control = cell.control;
    if (!control || !cell.column || !cell.row || cell.column->GetItemIndex() != CTaskRecord::itemDueDate)
        return FALSE;

    // The column gives the left and right edges, the row the top and bottom. A column from 300 to
    // 400 and a row from 40 to 60 put the calendar's corner at (300, 60), in client coordinates
    // until ClientToScreen.
    CRect cellRect(cell.column->GetRect().left, cell.row->GetRect().top, cell.column->GetRect().right,
                   cell.row->GetRect().bottom);
    COleDateTime date = item->GetValue();
    // Date 0 means no due date; without this the calendar would open in December 1899.
    if (date.m_dt == 0.0 || date.GetStatus() != COleDateTime::valid)
        date = COleDateTime::GetCurrentTime();

    // The edit box, when shown, commits its text and hides.
    control->SetFocus();
    CPoint corner(cellRect.left, cellRect.bottom);
    control->ClientToScreen(&corner);
    CMonthCalCtrlEx calendar;
    if (!calendar.TrackCalendar(corner, control, date))
        return FALSE;
    // The day is handed over as text in the user's locale, and without cell arguments, so an
    // override of OnValueChanged for this item has to accept null there.
    item->OnValueChanged(nullptr, date.Format(0, LANG_USER_DEFAULT));
    control->Redraw();
    return TRUE;
}

// [SECTION] Creation

int CTaskListView::OnCreate(LPCREATESTRUCTA createStruct)
{
    // The base class goes first because everything below uses the control; -1 makes the window's
    // creation fail.
    if (CGRZReportView::OnCreate(createStruct) == -1)
        return -1;
    CGRZReportControl& control = ReportControl();
    AddTaskColumns(control, TRUE);
    CTaskRecord::AddSampleTasks(control.GetRecords(), COleDateTime::GetCurrentTime());

    control.GetReportHeader()->SetAllowColumnRemove(FALSE);
    control.FocusColumn(nullptr);
    control.SetAllowEdit(TRUE);
    control.SetFocusSubItems(TRUE);
    // Has to follow the adding of the tasks, since rows are made from the records present at this
    // moment.
    control.RebuildRows();
    control.GetPaintManager()->ChangeGridStyle(TRUE, gridSolid);
    control.SetFocus();
    return 0;
}

// [SECTION] Commands

void CTaskListView::AddTask()
{
    CGRZReportControl& control = ReportControl();
    CTaskRecord* task = new CTaskRecord;
    control.AppendRecord(task);
    // The new record has no row to find until the rows are rebuilt.
    control.RebuildRows();
    CGRZReportRow* row = control.GetRows()->FindRow(task);
    // A filtered-out task stays among the records; only the editing is skipped.
    if (!row)
        return;
    GRZ_REPORTRECORDITEM_ARGS args;
    args.control = &control;
    args.row = row;
    args.column = control.GetColumns()->FindColumn(CTaskRecord::itemSubject);
    args.item = task->GetItem(CTaskRecord::itemSubject);
    control.BeginCellEdit(&args);
}

void CTaskListView::OnAllowEdit()
{
    CGRZReportControl& control = ReportControl();
    control.SetAllowEdit(!control.GetAllowEdit());
}

void CTaskListView::OnUpdateAllowEdit(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetAllowEdit());
}

void CTaskListView::OnEditOnClick()
{
    CGRZReportControl& control = ReportControl();
    control.SetEditOnClick(!control.GetEditOnClick());
}

void CTaskListView::OnUpdateEditOnClick(CCmdUI* commandUI)
{
    CGRZReportControl& control = ReportControl();
    commandUI->Enable(control.GetAllowEdit());
    // The mark needs both flags, so it is off while editing is disallowed even if edit on click is
    // still set.
    commandUI->SetCheck(control.GetAllowEdit() && control.GetEditOnClick());
}

void CTaskListView::OnFocusSubItems()
{
    CGRZReportControl& control = ReportControl();
    // Drops the focused column before the mode flips, so neither mode starts with a cell focus
    // left from the other.
    control.FocusColumn(nullptr);
    control.SetFocusSubItems(!control.GetFocusSubItems());
}

void CTaskListView::OnUpdateFocusSubItems(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetFocusSubItems());
}

// [SECTION] Notifications

void CTaskListView::OnEditorButton(NMHDR* header, LRESULT* result)
{
    // The result stays untouched unless a day was picked.
    if (PickDueDate(reinterpret_cast<GRZ_NOTIFY_ITEMBUTTON*>(header)))
        *result = 1;
}
