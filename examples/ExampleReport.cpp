/*
 * Builds the example report and turns its layout into bytes and back. Fill creates the columns,
 * appends one MakeRecord result per entry of the deliveries table, then sets grouping and sorting
 * and rebuilds the rows once at the end. SaveLayout and LoadLayout both run the control's
 * ArchiveState over a memory file, and the archive's mode decides the direction. Archive
 * exceptions stop there and reach the caller as an empty vector or FALSE.
 */
#include "ExampleReport.h"

#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/File.h"
#include "framework/ole/OleDateTime.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemText.h"

namespace ExampleReport
{
namespace
{
struct Delivery
{
    const char* kind;
    const char* recipient;
    double weight; // kilograms
    int dueMonth;
    int dueDay;
};

// The array is sized by deliveryCount: an extra entry does not compile, while a missing one leaves
// a zeroed entry whose strings are null. A new kind must also raise kindCount, which the self-test
// compares with the number of group rows.
const Delivery deliveries[deliveryCount] = {
    {"Parcel", "Harbour Line Office", 4.2, 3, 14},
    {"Letter", "Priya Raman", 0.02, 3, 9},
    {"Pallet", "North Quay Depot", 412.0, 4, 2},
    {"Letter", "Tomas Ekberg", 0.05, 3, 21},
    {"Parcel", "Ines Vidal", 1.7, 3, 3},
    {"Pallet", "Mill Street Works", 268.5, 3, 28},
    {"Letter", "Hanna Kowalczyk", 0.01, 4, 6},
    {"Parcel", "Build Server Room", 12.9, 4, 11},
    {"Pallet", "Harbour Line Office", 530.0, 3, 17},
};

const UINT archiveBufferSize = 4096;

// Items are added in the order of the Column enum, because each column picks its item by that
// index; a swapped pair would show values under the wrong caption.
CGRZReportRecord* MakeRecord(const Delivery& delivery)
{
    auto* record = new CGRZReportRecord();
    record->AddItem(new CGRZReportRecordItemText(delivery.kind));
    record->AddItem(new CGRZReportRecordItemText(delivery.recipient));
    record->AddItem(new CGRZReportRecordItemNumber(delivery.weight, "%.2f kg"));
    // Month 3, day 14 becomes 14 March 2027 at 09:00, shown as Mar 14 2027.
    auto* due = new CGRZReportRecordItemDateTime(COleDateTime(2027, delivery.dueMonth, delivery.dueDay, 9, 0, 0));
    due->SetFormatString("%b %d %Y");
    record->AddItem(due);
    return record;
}
} // namespace

void Fill(CGRZReportControl& report)
{
    CGRZReportColumns* columns = report.GetColumns();
    CGRZReportColumn* kind = columns->Add(new CGRZReportColumn(columnKind, "Kind", 70));
    CGRZReportColumn* recipient = columns->Add(new CGRZReportColumn(columnRecipient, "Recipient", 180));
    CGRZReportColumn* weight = columns->Add(new CGRZReportColumn(columnWeight, "Weight", 80));
    CGRZReportColumn* due = columns->Add(new CGRZReportColumn(columnDue, "Due", 100));
    // Saved layouts find their columns again by these names.
    kind->SetInternalName("Kind");
    recipient->SetInternalName("Recipient");
    weight->SetInternalName("Weight");
    due->SetInternalName("Due");
    // Only the recipient takes an edit: F2, a typed character or a click on the focused row.
    kind->SetEditable(FALSE);
    weight->SetEditable(FALSE);
    due->SetEditable(FALSE);
    report.SetAllowEdit(TRUE);

    for (const Delivery& delivery : deliveries)
        report.AppendRecord(MakeRecord(delivery));

    // Grouped as a drag into the group-by box groups: the kind's column hides, its
    // caption heads each group.
    report.SetShowGroupBox(TRUE);
    columns->GetGroupsOrder()->Add(kind);
    kind->SetVisible(FALSE);
    // Within each group the earliest date comes first: the letters run 9 March, 21 March, 6 April.
    columns->GetSortOrder()->Add(due, TRUE);
    report.RebuildRows();
}

std::vector<BYTE> SaveLayout(CGRZReportControl& report)
{
    CMemFile file;
    try
    {
        CArchive archive(&file, CArchive::store, archiveBufferSize);
        report.ArchiveState(archive);
        // Close flushes the archive's buffer into the file, so Detach returns the complete layout
        // and a failing write is still caught here.
        archive.Close();
    }
    catch (const CException&)
    {
        return {};
    }
    return file.Detach();
}

BOOL LoadLayout(CGRZReportControl& report, const std::vector<BYTE>& layout)
{
    if (layout.empty())
        return FALSE;
    CMemFile file(layout.data(), static_cast<UINT>(layout.size()));
    try
    {
        CArchive archive(&file, CArchive::load, archiveBufferSize);
        report.ArchiveState(archive);
    }
    catch (const CException&)
    {
        return FALSE;
    }
    return TRUE;
}
} // namespace ExampleReport
