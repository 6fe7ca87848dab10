// CTaskRecord: one task of the task list: type, importance, attachment, status, subject,
// due date, percentage complete and categories. Status and percentage keep each other
// consistent when either is edited, and a completed task is drawn struck out in grey.
#pragma once

#include "framework/ole/OleDateTime.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"

class CGRZReportControl;
class CGRZReportRecords;

class CTaskRecord : public CGRZReportRecord
{
public:
    enum Item
    {
        itemType,
        itemImportance,
        itemAttachment,
        itemStatus,
        itemSubject,
        itemDueDate,
        itemComplete,
        itemCategories
    };
    enum Importance
    {
        importanceNormal = 0,
        importanceHigh = 1,
        importanceLow = 2
    };
    enum Status
    {
        statusNotStarted = 0,
        statusInProgress = 1,
        statusCompleted = 2,
        statusWaiting = 3,
        statusDeferred = 4
    };

    // An empty cell that takes no focus.
    class CTaskItemType : public CGRZReportRecordItem
    {
    public:
        CTaskItemType();
    };

    // Shown as an icon; sorts and groups by the caption string of its priority.
    class CTaskItemImportance : public CGRZReportRecordItem
    {
    public:
        explicit CTaskItemImportance(int importance);
        int GetImportance() const { return m_importance; }
        void SetImportance(int importance);
        void OnConstraintChanged(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemConstraint* constraint) override;
        DWORD_PTR GetChosenConstraintData(GRZ_REPORTRECORDITEM_ARGS* args) override;

    private:
        int m_importance = importanceNormal;
    };

    // A paper clip or nothing; fixed at construction and never focused.
    class CTaskItemAttachment : public CGRZReportRecordItem
    {
    public:
        explicit CTaskItemAttachment(BOOL hasAttachment);
    };

    // Shown as the caption of the column's constraint with the status as value.
    class CTaskItemStatus : public CGRZReportRecordItem
    {
    public:
        explicit CTaskItemStatus(int status) : m_status(status) {}
        int GetStatus() const { return m_status; }
        void SetStatus(int status) { m_status = status; }
        CString GetCaption(CGRZReportColumn* column) override;
        // A caption of the column's constraints sets the status; a completed task is at
        // 100 %, an open one is never left at 100 %.
        void OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text) override;

    private:
        int m_status;
    };

    // "None" for the date 0.
    class CTaskItemDueDate : public CGRZReportRecordItemDateTime
    {
    public:
        explicit CTaskItemDueDate(const COleDateTime& date);
        CString GetCaption(CGRZReportColumn* column) override;
    };

    // A percentage; 100 completes the task, less reopens a completed one.
    class CTaskItemComplete : public CGRZReportRecordItemNumber
    {
    public:
        explicit CTaskItemComplete(int percent);
        void OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text) override;
    };

    CTaskRecord(int importance, BOOL hasAttachment, int status, const char* subject, const COleDateTime& dueDate,
                int percentComplete, const char* categories);
    // A new empty task: normal, no attachment, not started, no due date, 0 %.
    CTaskRecord();

    // Attributes
    CTaskItemImportance* GetImportanceItem() const;
    CTaskItemStatus* GetStatusItem() const;
    CTaskItemDueDate* GetDueDateItem() const;
    CTaskItemComplete* GetCompleteItem() const;
    BOOL IsCompleted() const;

    // Overridables
    // Completed tasks: grey struck-out text in every cell.
    void AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) override;

    // Operations
    // Appends the eleven sample tasks; "now" is the due date of those due today.
    static void AddSampleTasks(CGRZReportRecords* records, const COleDateTime& now);
};
