// The attributes most items never use are kept apart from the item and made on first
// need; these tests check that an item reads the same through every change of them.
#include "ModelTestSupport.h"

#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecordItemControl.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportSharedText.h"

#include <functional>
#include <sstream>
#include <string>

using ItemStorageTest = ModelTest;

namespace
{
// One rare attribute: how a test sets it to a value of its own (1 or 2) or back to the
// default (0), and how it reads it as text.
struct RareAttribute
{
    // Printed by SCOPED_TRACE and used as the label of a Describe line. "Caption=" is also the
    // tail of "GroupCaption=", so a search for a line finds the right one only because the values
    // differ: "caption 2" against "group 2".
    const char* name;
    std::function<void(CGRZReportRecordItem*, int)> set;
    std::function<std::string(CGRZReportRecordItem*)> get;
};

std::string Number(long long value)
{
    return std::to_string(value);
}

std::string RectText(const RECT& rect)
{
    std::ostringstream text;
    text << rect.left << ',' << rect.top << ',' << rect.right << ',' << rect.bottom;
    return text.str();
}

// Fonts 1 and 2 are the values the Font entry sets, so an index n addresses its font directly.
// Element 0 is not handed to an item, because a missing font reads as 0 too. Their addresses are
// what counts; no GDI font is created in them.
CFont g_fonts[3];

// The tests that loop over this table rely on three rules: 0, 1 and 2 read as different texts, 0
// brings back what a new item reads (-1 for colours, indexes and priorities, "%s" for the format),
// and setting one entry leaves the text of the others alone. ItemData shifts n by 40 bits, so 1
// reads as 1099511627776 and a value cut to 32 bits would read as 0.
const RareAttribute kRareAttributes[] = {
    {"Tooltip", [](CGRZReportRecordItem* item, int n) { item->SetTooltip(n ? ("tip " + Number(n)).c_str() : ""); },
     [](CGRZReportRecordItem* item) { return item->GetTooltip().Str(); }},
    {"TextColor", [](CGRZReportRecordItem* item, int n) { item->SetTextColor(n ? RGB(n, 0, 0) : (COLORREF)-1); },
     [](CGRZReportRecordItem* item) { return Number(static_cast<long>(item->GetTextColor())); }},
    {"BackgroundColor",
     [](CGRZReportRecordItem* item, int n) { item->SetBackgroundColor(n ? RGB(0, n, 0) : (COLORREF)-1); },
     [](CGRZReportRecordItem* item) { return Number(static_cast<long>(item->GetBackgroundColor())); }},
    {"Font", [](CGRZReportRecordItem* item, int n) { item->SetFont(n ? &g_fonts[n] : nullptr); },
     [](CGRZReportRecordItem* item) {
         // Subtracting the array start counts elements, not bytes, so &g_fonts[2] reads as "2" and
         // null as "0".
         CFont* font = item->GetFont();
         return Number(font ? font - g_fonts : 0);
     }},
    {"FormatString", [](CGRZReportRecordItem* item, int n) { item->SetFormatString(n ? ("<%s " + Number(n) + ">").c_str() : "%s"); },
     [](CGRZReportRecordItem* item) { return item->GetFormatString().Str(); }},
    {"IconIndex", [](CGRZReportRecordItem* item, int n) { item->SetIconIndex(n ? n : -1); },
     [](CGRZReportRecordItem* item) { return Number(item->GetIconIndex()); }},
    {"SortPriority", [](CGRZReportRecordItem* item, int n) { item->SetSortPriority(n ? n : -1); },
     [](CGRZReportRecordItem* item) { return Number(item->GetSortPriority()); }},
    {"GroupPriority", [](CGRZReportRecordItem* item, int n) { item->SetGroupPriority(n ? n : -1); },
     [](CGRZReportRecordItem* item) { return Number(item->GetGroupPriority()); }},
    {"GroupCaption", [](CGRZReportRecordItem* item, int n) { item->SetGroupCaption(n ? ("group " + Number(n)).c_str() : ""); },
     [](CGRZReportRecordItem* item) { return item->GetGroupCaption(nullptr).Str(); }},
    {"Caption", [](CGRZReportRecordItem* item, int n) { item->SetCaption(n ? ("caption " + Number(n)).c_str() : nullptr); },
     [](CGRZReportRecordItem* item) { return item->GetCaption(nullptr).Str(); }},
    {"ItemData", [](CGRZReportRecordItem* item, int n) { item->SetItemData(static_cast<DWORD_PTR>(n) << 40); },
     [](CGRZReportRecordItem* item) { return Number(static_cast<long long>(item->GetItemData())); }},
    {"CheckboxRect", [](CGRZReportRecordItem* item, int n) { item->SetCheckboxRect(CRect(n, n, 10 * n, 10 * n)); },
     [](CGRZReportRecordItem* item) { return RectText(item->GetCheckboxRect()); }},
    {"Hyperlinks",
     [](CGRZReportRecordItem* item, int n) {
         // Emptying the list first leaves at most one link. Without it, a set to 2 after a set to
         // 1 would keep the old link at index 0, and the getter would still report that one's
         // start.
         while (item->GetHyperlinksCount() > 0)
             item->RemoveHyperlinkAt(0);
         if (n)
             item->AddHyperlink(new CGRZReportHyperlink(n, 3));
     },
     [](CGRZReportRecordItem* item) {
         // On an empty list GetHyperlinkAt gives null, so the text is "0"; with the link for n = 2
         // it is "1 at 2".
         CGRZReportHyperlink* link = item->GetHyperlinkAt(0);
         return Number(item->GetHyperlinksCount()) + (link ? " at " + Number(link->GetBegin()) : "");
     }},
    {"ItemControls",
     [](CGRZReportRecordItem* item, int n) {
         // GetItemControls makes the collection when there is none, so it can be used on a new
         // item without a null check. Clearing therefore leaves an empty collection, which reads
         // as "none" just like an untouched item.
         item->GetItemControls()->DeleteAll();
         if (n)
             item->GetItemControls()->InsertControl(new CGRZReportRecordItemButton(("button " + Number(n)).c_str()));
     },
     [](CGRZReportRecordItem* item) {
         CGRZReportRecordItemControl* control = item->GetItemControls()->GetAt(0);
         return control ? control->GetCaption().Str() : std::string("none");
     }},
};

// Every attribute of the table, one per line.
std::string Describe(CGRZReportRecordItem* item)
{
    std::string text;
    // The newline belongs to the line, so a search for "IconIndex=2" with its line end cannot
    // match a longer value that merely starts with 2.
    for (const RareAttribute& attribute : kRareAttributes)
        text += std::string(attribute.name) + "=" + attribute.get(item) + "\n";
    return text;
}
} // namespace

// Each attribute goes through default, 1, default, 2, 1 on an item of its own, which covers the
// first set, the clearing, a set after clearing and a change from one value straight to another.
TEST_F(ItemStorageTest, ARareAttributeSetClearedAndSetAgainReadsEachValue)
{
    for (const RareAttribute& attribute : kRareAttributes)
    {
        SCOPED_TRACE(attribute.name);
        auto* item = new CGRZReportRecordItem;
        // Both texts have to be taken before the first set, since they are the reference for what
        // cleared means.
        const std::string untouched = Describe(item);
        const std::string byDefault = attribute.get(item);

        attribute.set(item, 1);
        const std::string first = attribute.get(item);
        // Without this check a setter that does nothing would pass the comparison with the default
        // below.
        EXPECT_NE(first, byDefault);
        attribute.set(item, 0);
        EXPECT_EQ(attribute.get(item), byDefault);
        // Cleared, the item reads as one that never had the attribute.
        EXPECT_EQ(Describe(item), untouched);
        attribute.set(item, 2);
        EXPECT_NE(attribute.get(item), byDefault);
        EXPECT_NE(attribute.get(item), first);
        attribute.set(item, 1);
        EXPECT_EQ(attribute.get(item), first);
        item->InternalRelease();
    }
}

// Starts from an item with every attribute at 2, then clears one attribute per pass and puts it
// back, so that each pass begins from the same state as allSet.
TEST_F(ItemStorageTest, ClearingOneRareAttributeKeepsTheOthers)
{
    auto* item = new CGRZReportRecordItem;
    for (const RareAttribute& attribute : kRareAttributes)
        attribute.set(item, 2);
    const std::string allSet = Describe(item);
    for (const RareAttribute& attribute : kRareAttributes)
    {
        SCOPED_TRACE(attribute.name);
        std::string expected = allSet;
        // Built before the clearing, because this is the text to be found in allSet. After the
        // clearing the getter gives the replacement.
        const std::string line = std::string(attribute.name) + "=" + attribute.get(item) + "\n";
        attribute.set(item, 0);
        // The new value is read from the item instead of being assumed, since a cleared attribute
        // need not read as empty: GetGroupCaption falls back to its other rules when no group
        // caption is set. The exact comparison then shows that no other line moved.
        expected.replace(expected.find(line), line.size(),
                         std::string(attribute.name) + "=" + attribute.get(item) + "\n");
        EXPECT_EQ(Describe(item), expected);
        attribute.set(item, 2);
        EXPECT_EQ(Describe(item), allSet);
    }
    item->InternalRelease();
}

TEST_F(ItemStorageTest, EveryKindFormatsThroughAFormatSetClearedAndSetAgain)
{
    CGRZReportRecord* record = new CGRZReportRecord;
    auto* text = static_cast<CGRZReportRecordItemText*>(record->AddItem(new CGRZReportRecordItemText("x")));
    // The record takes over the items added to it, so the single release of the record at the end
    // is enough for all three.
    auto* number = record->AddItem(new CGRZReportRecordItemNumber(2.5, "%.1f"));
    auto* date = record->AddItem(new CGRZReportRecordItemDateTime(COleDateTime(2024, 3, 9, 0, 0, 0)));

    text->SetFormatString("[%s]");
    EXPECT_STREQ(text->GetCaption(nullptr), "[x]");
    text->SetFormatString("%s");
    EXPECT_STREQ(text->GetCaption(nullptr), "x");
    text->SetFormatString("(%s)");
    EXPECT_STREQ(text->GetCaption(nullptr), "(x)");

    EXPECT_STREQ(number->GetCaption(nullptr), "2.5");
    number->SetFormatString("%.2f");
    EXPECT_STREQ(number->GetCaption(nullptr), "2.50");
    // The default format prints no decimals. The tie at 2.5 goes to the even digit, which makes
    // the expected text "2" and not "3".
    number->SetFormatString(CGRZReportRecordItemNumber::defaultFormat);
    EXPECT_STREQ(number->GetCaption(nullptr), "2");

    EXPECT_STREQ(date->GetFormatString(), CGRZReportRecordItemDateTime::defaultFormat);
    date->SetFormatString("%Y");
    EXPECT_STREQ(date->GetCaption(nullptr), "2024");
    // A caption of the item's own wins over every format, and gives way again when cleared.
    date->SetCaption("own");
    EXPECT_STREQ(date->GetCaption(nullptr), "own");
    // An empty caption clears the item's own caption, as the null pointer in the attribute table
    // does. The "%Y" format set earlier must have survived in the meantime.
    date->SetCaption("");
    EXPECT_STREQ(date->GetCaption(nullptr), "2024");
    record->InternalRelease();
}

TEST_F(ItemStorageTest, ItemsWithEveryRareAttributeLeaveNothingAlive)
{
    // Both counts are compared with their values at the start, so texts already in the shared
    // table do not disturb the result.
    const long before = CGRZReportDataAllocator::GetLiveCount();
    const int textsBefore = CGRZReportSharedText::GetTableSize();
    CGRZReportRecord* record = new CGRZReportRecord;
    for (int n = 0; n < 3; ++n)
    {
        CGRZReportRecordItem* item = record->AddItem(new CGRZReportRecordItemText("value"));
        // 1 + n % 2 gives 1, 2, 1: the first and third item hold equal formats and the second a
        // different one, so the release is tested for shared and unshared texts alike.
        for (const RareAttribute& attribute : kRareAttributes)
            attribute.set(item, 1 + n % 2);
        // The null column makes the item create edit options of its own, which the attribute table
        // does not cover.
        item->GetEditOptions(nullptr)->AppendConstraint("choice", 1);
    }
    record->SetPreviewItem(new CGRZReportRecordItemPreview("preview"));
    record->GetPreviewItem()->SetTooltip("preview tip");
    COleVariant key(2.0);
    record->SetKey(key);
    // These two checks show that the counters moved at all; otherwise the equalities after the
    // release would prove nothing.
    EXPECT_GT(CGRZReportDataAllocator::GetLiveCount(), before);
    EXPECT_GT(CGRZReportSharedText::GetTableSize(), textsBefore);
    record->InternalRelease();
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), before);
    // The formats no item holds any more are forgotten.
    EXPECT_EQ(CGRZReportSharedText::GetTableSize(), textsBefore);
}

TEST_F(ItemStorageTest, ItemsWithTheSameFormatShareIt)
{
    const int textsBefore = CGRZReportSharedText::GetTableSize();
    CGRZReportRecord* record = new CGRZReportRecord;
    for (int n = 0; n < 100; ++n)
        record->AddItem(new CGRZReportRecordItemNumber(n, "No. %.0f"));
    // A hundred items add a single entry. The count also relies on "No. %.0f" not being in the
    // table beforehand.
    EXPECT_EQ(CGRZReportSharedText::GetTableSize(), textsBefore + 1);
    EXPECT_STREQ(record->GetItem(42)->GetCaption(nullptr), "No. 42");
    // One item changing its format changes no other.
    record->GetItem(0)->SetFormatString("#%.0f");
    EXPECT_STREQ(record->GetItem(0)->GetCaption(nullptr), "#0");
    EXPECT_STREQ(record->GetItem(1)->GetCaption(nullptr), "No. 1");
    // The 99 other items still hold the old format, so the new one comes on top: two entries more
    // than at the start.
    EXPECT_EQ(CGRZReportSharedText::GetTableSize(), textsBefore + 2);
    record->InternalRelease();
    EXPECT_EQ(CGRZReportSharedText::GetTableSize(), textsBefore);
}

TEST_F(ItemStorageTest, RecordKeyAndItemsReadTheSameThroughChanges)
{
    CGRZReportRecord* record = new CGRZReportRecord;
    EXPECT_EQ(record->GetKey().vt, VT_EMPTY);
    COleVariant key(7L);
    record->SetKey(key);
    EXPECT_EQ(record->GetKey().vt, VT_I4);
    EXPECT_EQ(record->GetKey().lVal, 7);
    // VARIANT is a plain struct without a constructor, so its type is undefined until VariantInit
    // sets it to VT_EMPTY. Setting such a value as the key takes the key away again.
    VARIANT empty;
    ::VariantInit(&empty);
    record->SetKey(empty);
    EXPECT_EQ(record->GetKey().vt, VT_EMPTY);

    // Items added one by one, past every size the item list grows through.
    for (int n = 0; n < 70; ++n)
    {
        record->AddItem(new CGRZReportRecordItemText(std::to_string(n).c_str()));
        ASSERT_EQ(record->GetItemCount(), n + 1);
        // Rereading the whole list after each addition catches an item lost or moved when the list
        // grows. ASSERT stops at the first mismatch, where EXPECT could report one for each of the
        // 2485 reads.
        for (int at = 0; at <= n; ++at)
            ASSERT_STREQ(record->GetItem(at)->GetCaption(nullptr), std::to_string(at).c_str()) << n;
    }
    EXPECT_EQ(record->IndexOfItem(record->GetItem(69)), 69);
    record->RemoveAll();
    EXPECT_EQ(record->GetItemCount(), 0);
    record->AddItem(new CGRZReportRecordItemText("again"));
    EXPECT_STREQ(record->GetItem(0)->GetCaption(nullptr), "again");
    record->InternalRelease();
}

TEST_F(ItemStorageTest, EachItemKnowsTheControlThatLastDrewIt)
{
    FakeModelSite first;
    FakeModelSite second;
    CGRZReportRecord* record = MakeRecord({"a", "b"});
    CGRZReportRecordItem* drawn = record->GetItem(0);
    CGRZReportRecordItem* notDrawn = record->GetItem(1);
    EXPECT_EQ(drawn->GetControl(), nullptr);
    drawn->SetControl(&first);
    EXPECT_EQ(drawn->GetControl(), &first);
    EXPECT_EQ(notDrawn->GetControl(), nullptr);
    drawn->SetControl(&second);
    EXPECT_EQ(drawn->GetControl(), &second);

    // An item that outlives its record keeps its control.
    drawn->InternalAddRef();
    record->RemoveAll();
    EXPECT_EQ(drawn->GetControl(), &second);
    EXPECT_EQ(drawn->GetRecord(), nullptr);
    drawn->SetControl(&first);
    EXPECT_EQ(drawn->GetControl(), &first);
    drawn->InternalRelease();

    // An item that was never in a record has to remember its control as well, and to accept null
    // as a way of forgetting it.
    auto* alone = new CGRZReportRecordItem;
    alone->SetControl(&second);
    EXPECT_EQ(alone->GetControl(), &second);
    alone->SetControl(nullptr);
    EXPECT_EQ(alone->GetControl(), nullptr);
    alone->InternalRelease();
    record->InternalRelease();
}
