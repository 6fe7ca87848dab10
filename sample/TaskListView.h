// CTaskListView: the task list's report: eleven editable tasks under eight columns,
// focused cell by cell, with lists of allowed values, a spin button on the percentage
// and a month calendar behind the due date's drop-down button.
#pragma once

#include "report/view/ReportView.h"

struct GRZ_NOTIFY_ITEMBUTTON;

class CTaskListView : public CGRZReportView
{
    DECLARE_DYNCREATE(CTaskListView)
public:
    CTaskListView() = default;

    // Operations shared with the other task grids
    // The control's images (bitmap 200) and the eight task columns with their edit
    // options; the percentage gets a spin button with `percentSpin`.
    static void AddTaskColumns(CGRZReportControl& control, BOOL percentSpin);
    // The due date's drop-down button: picks a day in a month calendar under the cell.
    // TRUE when the notification was for a due date and a day was picked.
    static BOOL PickDueDate(const GRZ_NOTIFY_ITEMBUTTON* notify);

    // Commands
    // Appends an empty task and starts editing its subject when the filter shows it.
    void AddTask();

protected:
    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);

    // Commands of the "Report Control" menu with their update handlers
    // void OnCommand(), void OnUpdateCommand(CCmdUI* commandUI)
    void OnAllowEdit();
    void OnUpdateAllowEdit(CCmdUI* commandUI);
    void OnEditOnClick();
    void OnUpdateEditOnClick(CCmdUI* commandUI);
    void OnFocusSubItems();
    void OnUpdateFocusSubItems(CCmdUI* commandUI);

    // Notifications of the control
    // void OnNotify(NMHDR* header, LRESULT* result)
    void OnEditorButton(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
