// Items copied through the record stream keep every attribute, whether it is one that
// every item holds or one of those kept apart for the few items that use them.
#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemControl.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecordItemVariant.h"
#include "report/model/ReportRecordStream.h"
#include "report/model/ReportRecords.h"
#include "tests/exchange/ExchangeStreams.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

namespace {

using ItemAttributeStreamTest = ExchangeTest;

// Every stored attribute of an item, one per line.
std::string Describe(CGRZReportRecordItem* item)
{
    // Editable is read through its setter, which reports the value it replaces.
    const BOOL editable = item->SetEditable(TRUE);
    // Puts the old value back, so that describing an item leaves it as it was; the original is
    // described before it is stored.
    item->SetEditable(editable);
    std::ostringstream text;
    text << "class=" << item->GetRuntimeClass()->className << "\ncaption=" << item->GetCaption(nullptr).Str()
         << "\ntextColor=" << item->GetTextColor() << "\nbackgroundColor=" << item->GetBackgroundColor()
         << "\nbold=" << item->IsBold() << "\nformat=" << item->GetFormatString().Str()
         << "\neditable=" << editable << "\nicon=" << item->GetIconIndex()
         << "\nsortPriority=" << item->GetSortPriority() << "\ngroupPriority=" << item->GetGroupPriority()
         << "\ngroupCaption=" << item->GetGroupCaption(nullptr).Str() << "\nfocusable=" << item->IsFocusable()
         << "\nchecked=" << item->IsChecked() << "\nhasCheckbox=" << item->GetHasCheckbox()
         << "\ndata=" << item->GetItemData() << "\ntooltip=" << item->GetTooltip().Str()
         << "\nhyperlinks=" << item->GetHyperlinksCount();
    // Each link adds its begin and length, so a link at 1 with length 2 appears as 1+2. Order and
    // extent are compared along with the number of links.
    for (int index = 0; index < item->GetHyperlinksCount(); ++index)
        text << " " << item->GetHyperlinkAt(index)->GetBegin() << "+" << item->GetHyperlinkAt(index)->GetLength();
    CGRZReportRecordItemControls* controls = item->GetItemControls();
    // Each control adds its caption and alignment; DT_RIGHT is 2, so the first button reads
    // "button 1/2".
    text << "\ncontrols=" << controls->GetCount();
    for (int index = 0; index < controls->GetCount(); ++index)
        text << " " << controls->GetAt(index)->GetCaption().Str() << "/" << controls->GetAt(index)->GetAlignment();
    text << "\n";
    return text.str();
}

// The items of a record with every attribute changed from its default, one item with
// none changed, and one whose rare attributes were set and cleared again.
CGRZReportRecord* MakeRecordOfEveryAttribute()
{
    // Not released here: the caller takes the record over, and both tests hand it to a collection.
    auto* record = new CGRZReportRecord;
    CGRZReportRecordItem* items[] = {
        record->AddItem(new CGRZReportRecordItemText("text")),
        record->AddItem(new CGRZReportRecordItemNumber(12.5, "%.2f")),
        record->AddItem(new CGRZReportRecordItemDateTime(COleDateTime(2023, 5, 17, 8, 30, 0))),
        record->AddItem(new CGRZReportRecordItemVariant(COleVariant(7L))),
        record->AddItem(new CGRZReportRecordItem),
    };
    // n runs from 1 to 5 and goes into most values below, so that an attribute that landed on the
    // wrong item would show.
    int n = 0;
    for (CGRZReportRecordItem* item : items)
    {
        ++n;
        // n sits in a different channel of each colour: item 3 has RGB(3, 2, 3) and RGB(4, 3, 6),
        // so the two colours cannot be exchanged unnoticed.
        item->SetTextColor(RGB(n, 2, 3));
        item->SetBackgroundColor(RGB(4, n, 6));
        item->SetBold(TRUE);
        item->SetEditable(FALSE);
        item->SetIconIndex(n);
        item->SetSortPriority(10 + n);
        // Far from the sort priorities, so that one cannot pass for the other: item 1 has 11 and
        // 20001.
        item->SetGroupPriority(20000 + n);
        item->SetGroupCaption(("group " + std::to_string(n)).c_str());
        item->SetFocusable(FALSE);
        item->SetChecked(TRUE);
        item->SetHasCheckbox(TRUE);
        // The number needs more than 32 bits, so the high half has to survive the stream as well.
        // Where DWORD_PTR has only 32 bits, the cast cuts that half off.
        item->SetItemData(static_cast<DWORD_PTR>(0x123456789AULL + n));
        item->SetTooltip(("tip " + std::to_string(n)).c_str());
        item->AddHyperlink(new CGRZReportHyperlink(n, 2));
        // Added after the link at n although it begins earlier, so that a copy that changed the
        // order of the links would be noticed.
        item->AddHyperlink(new CGRZReportHyperlink(0, 1));
        auto* button = new CGRZReportRecordItemButton(("button " + std::to_string(n)).c_str());
        button->SetAlignment(DT_RIGHT);
        item->GetItemControls()->InsertControl(button);
    }
    // The number item already has a format of its own from its constructor, and the last item, of
    // the base class, has no value to make a caption from, so it gets one.
    items[0]->SetFormatString("<%s>");
    items[4]->SetCaption("own caption");

    record->AddItem(new CGRZReportRecordItemText("plain"));
    CGRZReportRecordItem* cleared = record->AddItem(new CGRZReportRecordItemNumber(3));
    // Each of these is set and then undone, so the item has to describe and store like one that
    // holds only defaults, whatever it keeps from the earlier values.
    cleared->SetTooltip("gone");
    cleared->SetTooltip("");
    cleared->SetSortPriority(4);
    cleared->SetSortPriority(-1);
    cleared->AddHyperlink(new CGRZReportHyperlink(0, 1));
    cleared->RemoveHyperlinkAt(0);
    record->SetPreviewItem(new CGRZReportRecordItemPreview("preview text"));
    // The preview item is reached apart from the numbered items, so it gets an attribute of its
    // own to lose.
    record->GetPreviewItem()->SetTooltip("preview tip");
    return record;
}

std::string DescribeRecord(CGRZReportRecord* record)
{
    // The number and order of the items shape the text, so a missing or misplaced item makes two
    // descriptions differ, as does a lost preview item.
    std::string text;
    for (int index = 0; index < record->GetItemCount(); ++index)
        text += Describe(record->GetItem(index)) + "--\n";
    if (record->GetPreviewItem())
        text += "preview\n" + Describe(record->GetPreviewItem());
    return text;
}

} // namespace

TEST_F(ItemAttributeStreamTest, ItemsCopiedThroughTheRecordStreamKeepEveryAttribute)
{
    CGRZReportRecords records;
    records.Add(MakeRecordOfEveryAttribute());
    const std::string original = DescribeRecord(records.GetAt(0));
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); });

    CGRZReportRecords copied;
    BOOL read = FALSE;
    LoadExchange(stored, [&](CGRZPropExchange* px) { read = ReadRecordStream(px, &copied); });
    ASSERT_TRUE(read);
    ASSERT_EQ(copied.GetCount(), 1);
    EXPECT_EQ(DescribeRecord(copied.GetAt(0)), original);
    // And the copy stores as the same bytes.
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &copied); }), stored);
}

TEST_F(ItemAttributeStreamTest, ACopyOverAnItemWithRareAttributesTakesTheDefaultsOfTheStream)
{
    // Loading into an item replaces what it had with what the stream holds.
    CGRZReportRecords plain;
    plain.Add(new CGRZReportRecord);
    plain.GetAt(0)->AddItem(new CGRZReportRecordItemText("plain"));
    // Only the item's own state is stored here, with no class or record around it. The item it is
    // loaded into must therefore be of the same class; item 0 of the rich record is a text item
    // too.
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { plain.GetAt(0)->GetItem(0)->ExchangeState(px); });

    CGRZReportRecords rich;
    rich.Add(MakeRecordOfEveryAttribute());
    CGRZReportRecordItem* item = rich.GetAt(0)->GetItem(0);
    LoadExchange(stored, [&](CGRZPropExchange* px) { item->ExchangeState(px); });
    // A tooltip, link or control left over from the rich item would make the descriptions differ.
    EXPECT_EQ(Describe(item), Describe(plain.GetAt(0)->GetItem(0)));
}
