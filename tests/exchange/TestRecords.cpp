/*
 * Supplies record data for the exchange tests: two derived classes that each store one extra
 * field, a builder for a varied tree of records, and a walker that exercises records after they
 * were read. The builder makes the objects on the heap and hands them to their parents, ending
 * with the collection passed in. The walker checks no results; it only makes the calls.
 */
#include "tests/exchange/TestRecords.h"

#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecordItemControl.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecordItemVariant.h"
#include "report/model/ReportSchema.h"

// Registers the two classes for serialization, so that reading a stream can create the derived
// type and not just its base.
IMPLEMENT_SERIAL(CTaggedRecord, CGRZReportRecord, GRZ_REPORT_CLASS_SCHEMA)
IMPLEMENT_SERIAL(CFlaggedItem, CGRZReportRecordItemText, GRZ_REPORT_CLASS_SCHEMA)

void CTaggedRecord::ExchangeState(CGRZPropExchange* px)
{
    // The same function serves storing and loading, so the order of calls is the stored layout:
    // the base class state first, then the tag.
    CGRZReportRecord::ExchangeState(px);
    ExchangeLong(px, "Tag", m_tag);
}

void CFlaggedItem::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItemText::ExchangeState(px);
    ExchangeBool(px, "Flag", m_flag);
}

namespace {

CGRZReportRecord* MakeLeaf(const char* text, double number, const COleDateTime& when)
{
    auto* record = new CGRZReportRecord;
    record->AddItem(new CGRZReportRecordItemText(text));
    record->AddItem(new CGRZReportRecordItemNumber(number, "%.1f"));
    record->AddItem(new CGRZReportRecordItemDateTime(when));
    return record;
}

} // namespace

// Appends two top-level records. Tests rely on the order used here, such as the flagged item at
// position 5 and a first child that has a child of its own.
void BuildRichRecords(CGRZReportRecords& records)
{
    auto* tagged = new CTaggedRecord;
    tagged->m_tag = 42;

    auto* subject = new CGRZReportRecordItemText("Quarterly report");
    subject->SetBold(TRUE);
    subject->SetTooltip("Subject");
    // Start and length of the linked text: 0 and 9 cover "Quarterly", 10 and 6 cover "report",
    // with the space between them left out.
    subject->AddHyperlink(new CGRZReportHyperlink(0, 9));
    subject->AddHyperlink(new CGRZReportHyperlink(10, 6));
    auto* button = new CGRZReportRecordItemButton("...");
    button->SetType(1);
    button->SetStateIcon(0, 4);
    button->SetStateIcon(3, 5);
    subject->GetItemControls()->InsertControl(button);
    subject->GetItemControls()->InsertControl(new CGRZReportRecordItemControl("x"));
    tagged->AddItem(subject);

    auto* price = new CGRZReportRecordItemNumber(12.5, "$ %.2f");
    price->SetSortPriority(2);
    tagged->AddItem(price);
    tagged->AddItem(new CGRZReportRecordItemDateTime(COleDateTime(2003, 7, 14, 9, 30, 0)));
    // One variant holds a string and the next an integer, so that two value types pass through the
    // same item class.
    tagged->AddItem(new CGRZReportRecordItemVariant(COleVariant("variant text")));
    tagged->AddItem(new CGRZReportRecordItemVariant(COleVariant(17)));
    auto* flagged = new CFlaggedItem;
    flagged->m_flag = TRUE;
    flagged->SetHasCheckbox(TRUE);
    flagged->SetChecked(TRUE);
    flagged->SetGroupCaption("Flagged");
    tagged->AddItem(flagged);
    tagged->SetPreviewItem(new CGRZReportRecordItemPreview("A preview line under the row"));

    // A date can have a status instead of a value; the null one has to survive the exchange too.
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    CGRZReportRecord* child = MakeLeaf("child", 1, nullDate);
    child->GetChildren()->Add(MakeLeaf("grandchild", 2, COleDateTime(1999, 12, 31, 23, 59, 59)));
    tagged->GetChildren()->Add(child);
    tagged->GetChildren()->Add(MakeLeaf("second child", 3, COleDateTime(2000, 2, 29, 0, 0, 0)));
    records.Add(tagged);

    CGRZReportRecord* locked = MakeLeaf("locked", -4, COleDateTime(2010, 1, 1, 0, 0, 0));
    locked->SetLocked(TRUE);
    locked->SetEditable(FALSE);
    locked->SetPreviewItem(new CGRZReportRecordItemPreview("second preview"));
    records.Add(locked);
}

void UseRecords(CGRZReportRecords& records)
{
    for (int index = 0; index < records.GetCount(); ++index)
    {
        CGRZReportRecord* record = records.GetAt(index);
        // Empty slots are passed over, and the neighbour below may be null for the same reason.
        if (!record)
            continue;
        // Each record is compared with the one before it; the first has none, so it is compared
        // with itself.
        CGRZReportRecord* neighbour = records.GetAt(index > 0 ? index - 1 : 0);
        for (int position = 0; position < record->GetItemCount(); ++position)
        {
            CGRZReportRecordItem* item = record->GetItem(position);
            item->GetCaption(nullptr);
            item->GetGroupCaption(nullptr);
            if (CGRZReportRecordItem* other = neighbour ? neighbour->GetItem(position) : nullptr)
            {
                item->Compare(nullptr, other);
                item->CompareForGrouping(nullptr, other);
            }
        }
        if (record->GetPreviewItem())
            record->GetPreviewItem()->GetCaption(nullptr);
        // Children are walked as a list of their own, so they are compared with their siblings and
        // not with the parent.
        if (record->HasChildren())
            UseRecords(*record->GetChildren());
    }
}
