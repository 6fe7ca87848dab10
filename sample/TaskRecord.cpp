/*
 * Holds one task as a record of eight cells and keeps its status and percentage consistent while
 * they are edited. An edit in either cell looks up the other through the record: Completed goes
 * with 100 percent, and leaving one also leaves the other. Status cells store just a number and
 * take their text from the column's list of allowed values, so they depend on the column being set
 * up with that list. Completed tasks are drawn in gray strike-out text.
 */
#include "sample/TaskRecord.h"

#include "framework/windows/Gdi.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "sample/MessageRecord.h"
#include "sample/MessageResource.h"

namespace
{
const COLORREF completedTextColor = RGB(128, 128, 128);

// Made from the first text font seen and shared by every task list for the program's run.
CFont& StrikeOutFont(CFont* textFont)
{
    static CFont font;
    // The font is tried again on each call until it exists, so a first call without a usable text
    // font does no lasting harm. Once made, it does not follow later changes of the text font.
    if (!font.GetSafeHandle())
    {
        LOGFONTA logFont = {};
        if (textFont && textFont->GetLogFont(&logFont))
        {
            logFont.lfStrikeOut = TRUE;
            font.CreateFontIndirect(&logFont);
        }
    }
    return font;
}

// Null when the item belongs to no record or to another kind of record, so callers must check.
CTaskRecord* TaskOf(CGRZReportRecordItem* item)
{
    return dynamic_cast<CTaskRecord*>(item->GetRecord());
}
} // namespace

// [SECTION] Items

CTaskRecord::CTaskItemType::CTaskItemType()
{
    SetFocusable(FALSE);
}

CTaskRecord::CTaskItemImportance::CTaskItemImportance(int importance)
{
    SetImportance(importance);
}

// Sets the value, icon and both priorities together, so that they can't disagree. A value other
// than high or low gets the normal priority and no icon. The priorities are string resource ids,
// so cells sort by the numeric order of those ids.
void CTaskRecord::CTaskItemImportance::SetImportance(int importance)
{
    m_importance = importance;
    int priority = IDS_IMPORTANCE_NORMAL;
    int icon = -1;
    if (importance == importanceHigh)
    {
        priority = IDS_IMPORTANCE_HIGH;
        icon = iconHighImportance;
    }
    else if (importance == importanceLow)
    {
        priority = IDS_IMPORTANCE_LOW;
        icon = iconLowImportance;
    }
    SetIconIndex(icon);
    SetGroupPriority(priority);
    SetSortPriority(priority);
}

void CTaskRecord::CTaskItemImportance::OnConstraintChanged(GRZ_REPORTRECORDITEM_ARGS*,
                                                            CGRZReportRecordItemConstraint* constraint)
{
    if (constraint)
        SetImportance(static_cast<int>(constraint->GetValue()));
}

// Returns the number in the same form as the values given to AppendConstraint, so that the two can
// be compared.
DWORD_PTR CTaskRecord::CTaskItemImportance::GetChosenConstraintData(GRZ_REPORTRECORDITEM_ARGS*)
{
    return static_cast<DWORD_PTR>(m_importance);
}

CTaskRecord::CTaskItemAttachment::CTaskItemAttachment(BOOL hasAttachment)
{
    SetIconIndex(hasAttachment ? iconAttachment : -1);
    // As with importance, one resource id serves for both grouping and sorting, which keeps tasks
    // with attachments together in either case.
    int priority = hasAttachment ? IDS_GROUP_WITHATTACHMENTS : IDS_GROUP_NOATTACHMENTS;
    SetGroupPriority(priority);
    SetSortPriority(priority);
    SetFocusable(FALSE);
}

// Without a column, or with a status that isn't in the column's list, the caption is empty.
CString CTaskRecord::CTaskItemStatus::GetCaption(CGRZReportColumn* column)
{
    CGRZReportRecordItemEditOptions* options = column ? column->GetEditOptions() : nullptr;
    CGRZReportRecordItemConstraint* constraint =
        options ? options->ConstraintByValue(static_cast<DWORD_PTR>(m_status)) : nullptr;
    return constraint ? constraint->GetCaption() : CString();
}

void CTaskRecord::CTaskItemStatus::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text)
{
    CGRZReportRecordItemEditOptions* options = args && args->column ? args->column->GetEditOptions() : nullptr;
    CGRZReportRecordItemConstraint* constraint = options && text ? options->ConstraintByCaption(text) : nullptr;
    // Text that matches no allowed caption is dropped and the old status stays. The same happens
    // without a column, since the captions can't be looked up.
    if (!constraint)
        return;
    m_status = static_cast<int>(constraint->GetValue());
    CTaskRecord* task = TaskOf(this);
    CTaskItemComplete* complete = task ? task->GetCompleteItem() : nullptr;
    if (!complete)
        return;
    // Picking Completed at 70 percent raises it to 100. Going from Completed back to In Progress
    // at 100 resets it to 0, while a change between two unfinished statuses at 70 leaves the 70
    // alone.
    if (m_status == statusCompleted && complete->GetValue() != 100)
        complete->SetValue(100);
    else if (m_status != statusCompleted && complete->GetValue() == 100)
        complete->SetValue(0);
}

CTaskRecord::CTaskItemDueDate::CTaskItemDueDate(const COleDateTime& date) : CGRZReportRecordItemDateTime(date)
{
    SetFormatString("%a %m/%d/%Y");
}

CString CTaskRecord::CTaskItemDueDate::GetCaption(CGRZReportColumn* column)
{
    // Zero is the mark for no due date. It is what the default constructor passes, and formatting
    // it would show a day in 1899.
    if (m_value.m_dt == 0.0)
        return "None";
    return CGRZReportRecordItemDateTime::GetCaption(column);
}

// The format rounds to whole percents and pads to two digits, so 70 shows as "70%" and 0 as " 0%".
CTaskRecord::CTaskItemComplete::CTaskItemComplete(int percent)
    : CGRZReportRecordItemNumber(static_cast<double>(percent), "%2.0f%%")
{
}

void CTaskRecord::CTaskItemComplete::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text)
{
    // The base class turns the text into m_value first. The limit and the status below work on
    // that result.
    CGRZReportRecordItemNumber::OnValueChanged(args, text);
    // Typing 150 stores 100, which then also completes the task.
    if (m_value > 100)
        m_value = 100;
    CTaskRecord* task = TaskOf(this);
    CTaskItemStatus* status = task ? task->GetStatusItem() : nullptr;
    if (!status)
        return;
    // The fraction is cut off for this test, so 99.9 counts as 99 and does not complete the task.
    // Lowering a completed task to 80 puts it In Progress, but entering 50 on a task that is Not
    // Started leaves its status as it is.
    if (static_cast<int>(m_value) == 100)
        status->SetStatus(statusCompleted);
    else if (status->GetStatus() == statusCompleted)
        status->SetStatus(statusInProgress);
}

// [SECTION] Record

CTaskRecord::CTaskRecord(int importance, BOOL hasAttachment, int status, const char* subject,
                         const COleDateTime& dueDate, int percentComplete, const char* categories)
{
    // Items are fetched by index later, so they must be added in the order of the item constants.
    // In the wrong order the typed getters would return null, and status and percentage would stop
    // following each other. The values are stored as given: the constructor does not match the
    // percentage to the status.
    AddItem(new CTaskItemType);
    AddItem(new CTaskItemImportance(importance));
    AddItem(new CTaskItemAttachment(hasAttachment));
    AddItem(new CTaskItemStatus(status));
    AddItem(new CGRZReportRecordItemText(subject));
    AddItem(new CTaskItemDueDate(dueDate));
    AddItem(new CTaskItemComplete(percentComplete));
    AddItem(new CGRZReportRecordItemText(categories));
}

// An empty task of normal importance, not started, whose zero date shows as "None".
CTaskRecord::CTaskRecord()
    : CTaskRecord(importanceNormal, FALSE, statusNotStarted, "", COleDateTime(0.0), 0, "")
{
}

CTaskRecord::CTaskItemImportance* CTaskRecord::GetImportanceItem() const
{
    return dynamic_cast<CTaskItemImportance*>(GetItem(itemImportance));
}

CTaskRecord::CTaskItemStatus* CTaskRecord::GetStatusItem() const
{
    return dynamic_cast<CTaskItemStatus*>(GetItem(itemStatus));
}

CTaskRecord::CTaskItemDueDate* CTaskRecord::GetDueDateItem() const
{
    return dynamic_cast<CTaskItemDueDate*>(GetItem(itemDueDate));
}

CTaskRecord::CTaskItemComplete* CTaskRecord::GetCompleteItem() const
{
    return dynamic_cast<CTaskItemComplete*>(GetItem(itemComplete));
}

BOOL CTaskRecord::IsCompleted() const
{
    CTaskItemStatus* status = GetStatusItem();
    return status && status->GetStatus() == statusCompleted;
}

void CTaskRecord::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    // The base class goes first, so that the font and color set below are not overwritten by it.
    CGRZReportRecord::AdjustCellMetrics(drawArgs, metrics);
    if (!IsCompleted() || !metrics)
        return;
    CGRZReportControl* control = drawArgs ? static_cast<CGRZReportControl*>(drawArgs->control) : nullptr;
    CFont& font = StrikeOutFont(control ? control->GetPaintManager()->GetTextFont() : nullptr);
    // Only a pointer is stored in the metrics, which works because the font is static and outlives
    // the drawing. Without a font the base class's choice stays, and the gray color alone marks
    // the task.
    if (font.GetSafeHandle())
        metrics->font = &font;
    metrics->textColor = completedTextColor;
}

void CTaskRecord::AddSampleTasks(CGRZReportRecords* records, const COleDateTime& now)
{
    struct SampleTask
    {
        int importance;
        BOOL attachment;
        int status;
        const char* subject;
        BOOL dueNow;
        int percent;
    };
    // Status and percentage must agree in each row, because the constructor doesn't reconcile
    // them: the completed tasks all carry 100.
    static const SampleTask tasks[] = {
        {importanceNormal, TRUE, statusInProgress, "Printing of the report header is cut off", FALSE, 70},
        {importanceNormal, TRUE, statusNotStarted, "Columns lose their width after a restart", FALSE, 0},
        {importanceHigh, TRUE, statusNotStarted, "Feature request: export the grid to a spreadsheet", TRUE, 0},
        {importanceHigh, TRUE, statusCompleted, "Crash when a group row is collapsed twice", TRUE, 100},
        {importanceNormal, FALSE, statusCompleted, "Sorting by date ignores the time of day", TRUE, 100},
        {importanceNormal, FALSE, statusCompleted, "Question about licensing for a small team", FALSE, 100},
        {importanceNormal, TRUE, statusCompleted, "Drag and drop between two windows fails", FALSE, 100},
        {importanceNormal, TRUE, statusCompleted, "Filter box does not find numbers", FALSE, 100},
        {importanceNormal, TRUE, statusInProgress, "Right to left layout draws icons on the wrong side", FALSE, 10},
        {importanceNormal, TRUE, statusInProgress, "Tooltips flicker over long subjects", FALSE, 0},
        {importanceLow, TRUE, statusInProgress, "Typo in the about box", FALSE, 0},
    };
    // Tasks flagged as due share the one moment passed in. The others get the zero date and show
    // "None".
    for (const SampleTask& task : tasks)
        records->Add(new CTaskRecord(task.importance, task.attachment, task.status, task.subject,
                                     task.dueNow ? now : COleDateTime(0.0), task.percent, ""));
}
