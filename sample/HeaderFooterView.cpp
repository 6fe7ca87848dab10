/*
 * Fills a report control with sample tasks plus two header and two footer records, and lets menu
 * commands switch how those extra areas look and behave. OnCreate sets the starting state; after
 * that each command handler changes one setting in the control, its paint manager or its
 * navigator. The view keeps no copy of these settings: the update handlers read them back from the
 * same objects, so check marks follow the real state. After a change, a handler refreshes what the
 * setting affects, such as metrics, layout, scroll bars or the drawing.
 */
#include "sample/HeaderFooterView.h"

#include "framework/app/CmdUI.h"
#include "report/control/ReportNavigator.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportNotify.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "sample/Resource.h"
#include "sample/TaskListView.h"
#include "sample/TaskRecord.h"

// The framework creates the view through its runtime class, which is why the class needs a
// constructor without arguments.
IMPLEMENT_DYNCREATE(CHeaderFooterView, CGRZReportView)

BEGIN_MESSAGE_MAP(CHeaderFooterView, CGRZReportView)
    ON_WM_CREATE()
    ON_COMMAND(ID_HEADERFOOTER_SHOWHEADERRECORDS, OnShowHeaderRecords)
    ON_UPDATE_COMMAND_UI(ID_HEADERFOOTER_SHOWHEADERRECORDS, OnUpdateShowHeaderRecords)
    ON_COMMAND(ID_HEADERFOOTER_SHOWFOOTERRECORDS, OnShowFooterRecords)
    ON_UPDATE_COMMAND_UI(ID_HEADERFOOTER_SHOWFOOTERRECORDS, OnUpdateShowFooterRecords)
    ON_COMMAND(ID_HEADERFOOTER_HEADERRECORDSEDITABLE, OnHeaderRecordsEditable)
    ON_UPDATE_COMMAND_UI(ID_HEADERFOOTER_HEADERRECORDSEDITABLE, OnUpdateHeaderRecordsEditable)
    ON_COMMAND(ID_HEADERFOOTER_FOOTERRECORDSEDITABLE, OnFooterRecordsEditable)
    ON_UPDATE_COMMAND_UI(ID_HEADERFOOTER_FOOTERRECORDSEDITABLE, OnUpdateFooterRecordsEditable)
    ON_COMMAND_RANGE(ID_HEADERFOOTER_COLUMNSTYLE_SHADED, ID_HEADERFOOTER_COLUMNSTYLE_OFFICE2003, OnColumnStyle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_HEADERFOOTER_COLUMNSTYLE_SHADED, ID_HEADERFOOTER_COLUMNSTYLE_OFFICE2003,
                               OnUpdateColumnStyle)
    ON_COMMAND_RANGE(ID_HEADERFOOTER_HEADERDIVIDER_THIN, ID_HEADERFOOTER_HEADERDIVIDER_OUTLOOK, OnHeaderDivider)
    ON_UPDATE_COMMAND_UI_RANGE(ID_HEADERFOOTER_HEADERDIVIDER_THIN, ID_HEADERFOOTER_HEADERDIVIDER_OUTLOOK,
                               OnUpdateHeaderDivider)
    ON_COMMAND_RANGE(ID_HEADERFOOTER_FOOTERDIVIDER_THIN, ID_HEADERFOOTER_FOOTERDIVIDER_OUTLOOK, OnFooterDivider)
    ON_UPDATE_COMMAND_UI_RANGE(ID_HEADERFOOTER_FOOTERDIVIDER_THIN, ID_HEADERFOOTER_FOOTERDIVIDER_OUTLOOK,
                               OnUpdateFooterDivider)
    ON_COMMAND(ID_HEADERFOOTER_PINFOOTERRECORDS, OnPinFooterRecords)
    ON_UPDATE_COMMAND_UI(ID_HEADERFOOTER_PINFOOTERRECORDS, OnUpdatePinFooterRecords)
    ON_COMMAND(ID_HEADERFOOTER_DRAWGRIDFOREMPTYSPACE, OnDrawGridForEmptySpace)
    ON_UPDATE_COMMAND_UI(ID_HEADERFOOTER_DRAWGRIDFOREMPTYSPACE, OnUpdateDrawGridForEmptySpace)
    ON_COMMAND(ID_HEADERFOOTER_FOCUSHEADERROWS, OnFocusHeaderRows)
    ON_UPDATE_COMMAND_UI(ID_HEADERFOOTER_FOCUSHEADERROWS, OnUpdateFocusHeaderRows)
    ON_COMMAND(ID_HEADERFOOTER_FOCUSFOOTERROWS, OnFocusFooterRows)
    ON_UPDATE_COMMAND_UI(ID_HEADERFOOTER_FOCUSFOOTERROWS, OnUpdateFocusFooterRows)
    ON_NOTIFY(GRZN_EDITORBUTTON, reportControlId, OnEditorButton)
END_MESSAGE_MAP()

namespace
{
// Divider styles in the order of their menu items: thin, bold, shade, none, outlook.
const int dividerStyles[] = {1, 2, 4, 0, 8};
// Matches the column style command whose id is one above ID_HEADERFOOTER_COLUMNSTYLE_SHADED, so
// that item is the one checked at start.
const int flatColumns = 1;
const int gridSolid = 4;

// Makes a record for the header or footer area. Its date is the constant 0.0, which is midnight on
// 30 December 1899 in OLE time, so it doesn't depend on the current day as the body's sample tasks
// may. The caller hands the new object to a record list.
CTaskRecord* NewEdgeTask(const char* subject, int percent)
{
    return new CTaskRecord(CTaskRecord::importanceNormal, TRUE, CTaskRecord::statusInProgress, subject,
                           COleDateTime(0.0), percent, "");
}
} // namespace

// [SECTION] Creation

int CHeaderFooterView::OnCreate(LPCREATESTRUCTA createStruct)
{
    // The base class has to succeed first, because everything below works on its control.
    // Returning -1 makes Windows give up creating the window.
    if (CGRZReportView::OnCreate(createStruct) == -1)
        return -1;
    CGRZReportControl& control = ReportControl();
    CTaskListView::AddTaskColumns(control, FALSE);
    CTaskRecord::AddSampleTasks(control.GetRecords(), COleDateTime::GetCurrentTime());
    // Header and footer records live in lists of their own, apart from the body records filled
    // just above.
    control.GetHeaderRecords()->Add(NewEdgeTask("Header record 1", 0));
    control.GetHeaderRecords()->Add(NewEdgeTask("Header record 2", 0));
    control.GetFooterRecords()->Add(NewEdgeTask("Footer record 1", 100));
    control.GetFooterRecords()->Add(NewEdgeTask("Footer record 2", 100));
    // The two areas have their own rebuild calls, made once their records are in place; the body
    // rows are built by RebuildRows further down.
    control.RebuildHeaderRecordRows();
    control.RebuildFooterRecordRows();

    control.SetShowHeaderRecords(TRUE);
    control.UpdateScrollBars();
    control.SetShowFooterRecords(TRUE);
    control.UpdateScrollBars();
    control.SetPinFooterRecords(FALSE);
    control.UpdateScrollBars();

    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    // Style 0 is the fourth entry of dividerStyles, so both divider menus start with their "none"
    // item checked.
    paintManager->SetHeaderRecordsDividerStyle(0);
    paintManager->SetFooterRecordsDividerStyle(0);
    // The menu handlers change only the style, never the color. Setting red for the header and
    // blue for the footer here settles the colors for whichever style is picked later.
    paintManager->SetHeaderRecordsDividerColor(RGB(255, 0, 0));
    paintManager->SetFooterRecordsDividerColor(RGB(0, 0, 255));
    paintManager->SetColumnStyle(flatColumns);
    // The column style is followed by a reload of the metrics here as in OnColumnStyle.
    paintManager->ReloadMetrics();

    control.GetReportHeader()->SetAllowColumnRemove(FALSE);
    // This is the control's general edit switch; the header and footer areas have further switches
    // of their own on the menu.
    control.SetAllowEdit(TRUE);
    control.SetFocusSubItems(TRUE);
    control.FocusColumn(nullptr);
    control.RebuildRows();
    paintManager->ChangeGridStyle(TRUE, gridSolid);
    control.SetFocus();
    return 0;
}

// [SECTION] Areas

void CHeaderFooterView::OnShowHeaderRecords()
{
    CGRZReportControl& control = ReportControl();
    // The old state is kept because it is needed twice: to flip the setting and to tell whether
    // the area is now being hidden.
    BOOL wasShown = control.GetShowHeaderRecords();
    control.SetShowHeaderRecords(!wasShown);
    // Hiding the area also takes the focus mode away from it. The menu item for that mode is
    // disabled while the area is hidden, so the user could not switch it off there.
    if (wasShown)
        control.GetNavigator()->SetHeaderRecordFocus(FALSE);
    // Showing or hiding the area changes the room left for the body rows, so the layout is worked
    // out again before the scroll bars.
    control.UpdateLayout();
    control.UpdateScrollBars();
}

void CHeaderFooterView::OnUpdateShowHeaderRecords(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetShowHeaderRecords());
}

// Works like the header version, on the footer's own flag and focus mode; the two areas can be
// shown independently.
void CHeaderFooterView::OnShowFooterRecords()
{
    CGRZReportControl& control = ReportControl();
    BOOL wasShown = control.GetShowFooterRecords();
    control.SetShowFooterRecords(!wasShown);
    if (wasShown)
        control.GetNavigator()->SetFooterRecordFocus(FALSE);
    control.UpdateLayout();
    control.UpdateScrollBars();
}

void CHeaderFooterView::OnUpdateShowFooterRecords(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetShowFooterRecords());
}

// Flips the flag and nothing else; neither layout nor drawing is refreshed here.
void CHeaderFooterView::OnHeaderRecordsEditable()
{
    CGRZReportControl& control = ReportControl();
    control.SetHeaderRecordsEditable(!control.GetHeaderRecordsEditable());
}

void CHeaderFooterView::OnUpdateHeaderRecordsEditable(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetHeaderRecordsEditable());
}

void CHeaderFooterView::OnFooterRecordsEditable()
{
    CGRZReportControl& control = ReportControl();
    control.SetFooterRecordsEditable(!control.GetFooterRecordsEditable());
}

void CHeaderFooterView::OnUpdateFooterRecordsEditable(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetFooterRecordsEditable());
}

// Pinning affects where the footer records stand, so layout, scroll bars and drawing are all
// brought up to date.
void CHeaderFooterView::OnPinFooterRecords()
{
    CGRZReportControl& control = ReportControl();
    control.SetPinFooterRecords(!control.GetPinFooterRecords());
    control.UpdateLayout();
    control.UpdateScrollBars();
    control.Redraw();
}

void CHeaderFooterView::OnUpdatePinFooterRecords(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPinFooterRecords());
}

// [SECTION] Look

void CHeaderFooterView::OnColumnStyle(UINT id)
{
    CGRZReportControl& control = ReportControl();
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    // The style number is the distance from the first id: the first item gives 0, the next 1. The
    // ids of this range therefore have to stay consecutive and in the order of the style numbers.
    paintManager->SetColumnStyle(static_cast<int>(id - ID_HEADERFOOTER_COLUMNSTYLE_SHADED));
    // Metrics come before the layout, so that the layout is worked out with the values of the new
    // style.
    paintManager->ReloadMetrics();
    control.UpdateLayout();
    control.Redraw();
}

// One handler serves the whole range and is called for each item in turn; m_nID tells which. Only
// the item whose distance from the first id equals the current style gets the check mark.
void CHeaderFooterView::OnUpdateColumnStyle(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPaintManager()->GetColumnStyle() ==
                        static_cast<int>(commandUI->m_nID - ID_HEADERFOOTER_COLUMNSTYLE_SHADED));
}

void CHeaderFooterView::OnHeaderDivider(UINT id)
{
    CGRZReportControl& control = ReportControl();
    // Divider styles aren't numbered in menu order, so the distance from the first id indexes the
    // table: the third item gives index 2 and style 4, the last gives index 4 and style 8. A new
    // menu item needs a table entry at the same place.
    control.GetPaintManager()->SetHeaderRecordsDividerStyle(dividerStyles[id - ID_HEADERFOOTER_HEADERDIVIDER_THIN]);
    control.UpdateLayout();
    control.Redraw();
}

// Compares styles rather than positions, using the same table as the command, so the check mark
// and the command can't drift apart.
void CHeaderFooterView::OnUpdateHeaderDivider(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPaintManager()->GetHeaderRecordsDividerStyle() ==
                        dividerStyles[commandUI->m_nID - ID_HEADERFOOTER_HEADERDIVIDER_THIN]);
}

// Uses the header's style table with the footer's first id, so both divider menus must list their
// items in the same order.
void CHeaderFooterView::OnFooterDivider(UINT id)
{
    CGRZReportControl& control = ReportControl();
    control.GetPaintManager()->SetFooterRecordsDividerStyle(dividerStyles[id - ID_HEADERFOOTER_FOOTERDIVIDER_THIN]);
    control.UpdateLayout();
    control.Redraw();
}

void CHeaderFooterView::OnUpdateFooterDivider(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPaintManager()->GetFooterRecordsDividerStyle() ==
                        dividerStyles[commandUI->m_nID - ID_HEADERFOOTER_FOOTERDIVIDER_THIN]);
}

// Only the painting changes, so a redraw is enough and no layout is needed.
void CHeaderFooterView::OnDrawGridForEmptySpace()
{
    CGRZReportControl& control = ReportControl();
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    paintManager->SetDrawGridForEmptySpace(!paintManager->GetDrawGridForEmptySpace());
    control.Redraw();
}

void CHeaderFooterView::OnUpdateDrawGridForEmptySpace(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPaintManager()->GetDrawGridForEmptySpace());
}

// [SECTION] Focus

void CHeaderFooterView::OnFocusHeaderRows()
{
    CGRZReportControl& control = ReportControl();
    CGRZReportNavigator* navigator = control.GetNavigator();
    // Flips the mode from the navigator's own state. The header and footer modes are separate, and
    // switching one on here doesn't switch the other off.
    navigator->SetHeaderRecordFocus(!navigator->HasHeaderRecordFocus());
    control.Redraw();
}

void CHeaderFooterView::OnUpdateFocusHeaderRows(CCmdUI* commandUI)
{
    CGRZReportControl& control = ReportControl();
    // The mode can be switched only while the header records are shown; OnShowHeaderRecords clears
    // it when they are hidden.
    commandUI->Enable(control.GetShowHeaderRecords());
    commandUI->SetCheck(control.GetNavigator()->HasHeaderRecordFocus());
}

void CHeaderFooterView::OnFocusFooterRows()
{
    CGRZReportControl& control = ReportControl();
    CGRZReportNavigator* navigator = control.GetNavigator();
    navigator->SetFooterRecordFocus(!navigator->HasFooterRecordFocus());
    control.Redraw();
}

void CHeaderFooterView::OnUpdateFocusFooterRows(CCmdUI* commandUI)
{
    CGRZReportControl& control = ReportControl();
    // Follows the footer's visibility in the same way, independently of the header records.
    commandUI->Enable(control.GetShowFooterRecords());
    commandUI->SetCheck(control.GetNavigator()->HasFooterRecordFocus());
}

// [SECTION] Notifications

void CHeaderFooterView::OnEditorButton(NMHDR* header, LRESULT* result)
{
    // The notification is passed on as the larger structure that this code carries, with NMHDR at
    // its start. The result becomes 1 only when PickDueDate reports success; otherwise the value
    // set by the caller stays.
    if (CTaskListView::PickDueDate(reinterpret_cast<GRZ_NOTIFY_ITEMBUTTON*>(header)))
        *result = 1;
}
