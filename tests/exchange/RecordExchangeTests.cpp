/*
 * Pins down the byte layout of report records, their items and item controls, and checks that
 * loading brings the same objects back. A test builds objects, stores them through a property
 * exchange, compares the result with bytes put together by hand, and loads those bytes into other
 * objects. Classes and objects share one running number within a stream, so the order of parts in
 * the expected bytes decides which index a later class reference carries. Further tests load over
 * objects that already hold data, and feed in damaged streams, older schemas and classes of the
 * wrong kind.
 */
#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemControl.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecordItemVariant.h"
#include "report/model/ReportRecords.h"
#include "tests/exchange/ExchangeStreams.h"
#include "tests/exchange/TestRecords.h"

#include <gtest/gtest.h>

namespace {

// The base properties of an item left at their defaults, as stored with schema 34.
Bytes DefaultItemBase(const std::string& format = "%s")
{
    // In stream order: text colour, background colour, bold, format, editable, icon, sort
    // priority, group priority, group caption, focusable, checked, checkbox, eight bytes of item
    // data, tooltip, caption, hyperlink count, item control count. The two empty counts must stay
    // last and take two bytes each, because other tests cut off the final four bytes to put their
    // own lists there.
    return Long(-1) + Long(-1) + Bool(false) + Str(format) + Bool(true) + Long(-1) + Long(-1) + Long(-1) + Str("") +
           Bool(true) + Bool(false) + Bool(false) + Bytes(8, 0) + Str("") + Str("") + Count(0) + Count(0);
}

// A record's own properties before its items: "Locked", "Editable", "Preview".
Bytes RecordHead(bool locked = false, bool editable = true, bool preview = false)
{
    // The item count comes straight after these three flags. When the preview flag is true, the
    // preview object follows the last item, ahead of the "HasChildren" flag.
    return Bool(locked) + Bool(editable) + Bool(preview);
}

// The text is item 0 and the number item 1, an order the expected bytes and the index lookups rely
// on. The caller either adds the record to a collection or ends its use with InternalRelease.
CGRZReportRecord* MakeRecord(const char* text, double number)
{
    auto* record = new CGRZReportRecord;
    record->AddItem(new CGRZReportRecordItemText(text));
    record->AddItem(new CGRZReportRecordItemNumber(number));
    return record;
}

// Asserting that the result is not null checks the class of the item as well as its presence.
template <class T>
T* ItemAs(CGRZReportRecord* record, int index)
{
    return DynamicDowncast<T>(record->GetItem(index));
}

using RecordExchangeTest = ExchangeTest;

} // namespace

// [SECTION] Bytes of small known states

TEST_F(RecordExchangeTest, OneRecordWithATextAndANumberItem)
{
    CGRZReportRecords records;
    records.Add(MakeRecord("abc", 2.5));
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { records.ExchangeRoot(px); });

    // ExchangeRoot puts the schema marker ahead of the record count; ExchangeState, used further
    // down, starts directly with the count. Each item is its class, the shared base and then its
    // own value, and the closing false belongs to the record, not to the number item.
    const Bytes expected = Marker(34) + Count(1) + NewClassTag("CGRZReportRecord") + RecordHead() + Count(2) +
                           NewClassTag("CGRZReportRecordItemText") + DefaultItemBase() + Str("abc") +
                           NewClassTag("CGRZReportRecordItemNumber") + DefaultItemBase("%0.f") + Double(2.5) +
                           Bool(false); // "HasChildren"
    EXPECT_EQ(stored, expected);

    CGRZReportRecords loaded;
    LoadExchange(stored, [&](CGRZPropExchange* px) { loaded.ExchangeRoot(px); });
    ASSERT_EQ(loaded.GetCount(), 1);
    CGRZReportRecord* record = loaded.GetAt(0);
    // The index, the owning collection and the item's record are not in the bytes, so these checks
    // show that loading sets them up again.
    EXPECT_EQ(record->GetIndex(), 0);
    EXPECT_EQ(record->GetRecords(), &loaded);
    ASSERT_EQ(record->GetItemCount(), 2);
    ASSERT_NE(ItemAs<CGRZReportRecordItemText>(record, 0), nullptr);
    EXPECT_STREQ(ItemAs<CGRZReportRecordItemText>(record, 0)->GetValue(), "abc");
    EXPECT_EQ(record->GetItem(0)->GetRecord(), record);
    ASSERT_NE(ItemAs<CGRZReportRecordItemNumber>(record, 1), nullptr);
    EXPECT_EQ(ItemAs<CGRZReportRecordItemNumber>(record, 1)->GetValue(), 2.5);
    EXPECT_STREQ(record->GetItem(1)->GetFormatString(), "%0.f");
}

TEST_F(RecordExchangeTest, ClassesAreWrittenOnceThenByIndex)
{
    CGRZReportRecords records;
    records.Add(MakeRecord("a", 1));
    records.Add(MakeRecord("b", 2));
    // Record class 1, record 2, text class 3, text 4, number class 5, number 6; then
    // the second record 7, its text 8 and its number 9 name their classes by index.
    const Bytes expected = Marker(34) + Count(2) + NewClassTag("CGRZReportRecord") + RecordHead() + Count(2) +
                           NewClassTag("CGRZReportRecordItemText") + DefaultItemBase() + Str("a") +
                           NewClassTag("CGRZReportRecordItemNumber") + DefaultItemBase("%0.f") + Double(1) +
                           Bool(false) + ClassIndex(1) + RecordHead() + Count(2) + ClassIndex(3) + DefaultItemBase() +
                           Str("b") + ClassIndex(5) + DefaultItemBase("%0.f") + Double(2) + Bool(false);
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { records.ExchangeRoot(px); }), expected);

    CGRZReportRecords loaded;
    // Loads the bytes written by hand, so reading a class by its index is tested even if storing
    // goes wrong.
    LoadExchange(expected, [&](CGRZPropExchange* px) { loaded.ExchangeRoot(px); });
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_EQ(loaded.GetAt(1)->GetIndex(), 1);
    EXPECT_STREQ(ItemAs<CGRZReportRecordItemText>(loaded.GetAt(1), 0)->GetValue(), "b");
}

TEST_F(RecordExchangeTest, CountsAndClassIndexesTakeTheirLongFormsAtTheBoundaries)
{
    // 0xFFFD empty records, then two with a text item: 0xFFFF records, so the count takes
    // its long form. The record class is 1 and the empty records are 2..0xFFFE; the record
    // of "x" is 0xFFFF, the text class 0x10000 and "x" 0x10001; the record of "y" is
    // 0x10002 and "y" names its class by the 4-byte index.
    const int emptyRecords = 0xFFFD;
    // A record with no items adds one object number and no new class, which makes it the cheapest
    // way to push the numbering up to the boundary.
    CGRZReportRecords records;
    for (int index = 0; index < emptyRecords; ++index)
        records.Add(new CGRZReportRecord);
    // "x" brings in the text class as number 0x10000, and "y" then has to refer back to it. A
    // single text record would never write the long class index.
    for (const char* text : {"x", "y"})
    {
        auto* record = new CGRZReportRecord;
        record->AddItem(new CGRZReportRecordItemText(text));
        records.Add(record);
    }

    // Head, no items, no children: the "HasChildren" flag is written even for an empty record.
    const Bytes emptyRecord = RecordHead() + Count(0) + Bool(false);
    // A word of 0xFFFF says that the real count follows in four bytes, so 0xFFFF itself is the
    // smallest count that needs the long form. The first record carries the full class tag, which
    // is why the loop below starts at 1.
    Bytes expected = Marker(34) + Word(0xFFFF) + Long(0xFFFF) + NewClassTag("CGRZReportRecord") + emptyRecord;
    for (int index = 1; index < emptyRecords; ++index)
        expected += ClassIndex(1) + emptyRecord;
    expected += ClassIndex(1) + RecordHead() + Count(1) + NewClassTag("CGRZReportRecordItemText") + DefaultItemBase() +
                Str("x") + Bool(false);
    // The word 0x7FFF announces a four-byte tag, and the top bit of that tag marks a class
    // reference: 0x80000000 with class number 0x10000 gives 0x80010000.
    expected += ClassIndex(1) + RecordHead() + Count(1) + Word(0x7FFF) + Long(0x80010000) + DefaultItemBase() +
                Str("y") + Bool(false);
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { records.ExchangeRoot(px); });
    // A mismatch reports just that the streams differ, without showing where.
    EXPECT_TRUE(stored == expected);

    CGRZReportRecords loaded;
    LoadExchange(stored, [&](CGRZPropExchange* px) { loaded.ExchangeRoot(px); });
    ASSERT_EQ(loaded.GetCount(), 0xFFFF);
    // With 0xFFFF records, 0xFFFE is the last one, the record whose item class was found through
    // the four-byte index.
    EXPECT_STREQ(ItemAs<CGRZReportRecordItemText>(loaded.GetAt(0xFFFE), 0)->GetValue(), "y");
}

TEST_F(RecordExchangeTest, EveryItemPropertyInItsPlace)
{
    auto* item = new CGRZReportRecordItemText("text");
    // RGB keeps red in the lowest byte, so this red is stored as 0x0000FF and the green below as
    // 0x00FF00.
    item->SetTextColor(RGB(255, 0, 0));
    item->SetBackgroundColor(RGB(0, 255, 0));
    item->SetBold(TRUE);
    item->SetFormatString("[%s]");
    item->SetEditable(FALSE);
    // Icon, sort priority and group priority get the neighbouring but different values 3, 4 and 5,
    // so two of them written in the wrong order would show up in the bytes.
    item->SetIconIndex(3);
    item->SetSortPriority(4);
    item->SetGroupPriority(5);
    item->SetGroupCaption("Group");
    item->SetFocusable(FALSE);
    item->SetChecked(TRUE);
    item->SetHasCheckbox(TRUE);
    // The halves differ to fix their order in the stream: the high half, 1, is stored before the
    // low half, 2. The value needs a 64-bit DWORD_PTR to survive the cast.
    item->SetItemData(static_cast<DWORD_PTR>(0x0000000100000002));
    item->SetTooltip("Tip");
    item->SetCaption("Caption");
    item->AddHyperlink(new CGRZReportHyperlink(1, 2));
    item->AddHyperlink(new CGRZReportHyperlink(3, 4));
    auto* button = new CGRZReportRecordItemButton("...");
    button->SetType(1);
    button->SetCaptionColor(0x123456);
    button->SetSize(SIZE{16, 18});
    button->SetFlags(7);
    button->SetAlignment(DT_RIGHT);
    button->SetEnable(FALSE);
    button->SetThemed(TRUE);
    // State icons are stored as a count and then pairs of state and icon, here 1, 10, 3, 11. The
    // gap in the states shows that the state number itself is written and not a position in a
    // list.
    button->SetStateIcon(1, 10);
    button->SetStateIcon(3, 11);
    item->GetItemControls()->InsertControl(button);

    // Item class 1, item 2, button class 3, button 4.
    const Bytes expected = NewClassTag("CGRZReportRecordItemText") + Long(0x0000FF) + Long(0x00FF00) + Bool(true) +
                           Str("[%s]") + Bool(false) + Long(3) + Long(4) + Long(5) + Str("Group") + Bool(false) +
                           Bool(true) + Bool(true) + Long(1) + Long(2) + Str("Tip") + Str("Caption") +
                           Count(2) + Long(1) + Long(2) + Long(3) + Long(4) + // hyperlinks
                           Count(1) + NewClassTag("CGRZReportRecordItemButton") + Long(1) + Str("...") +
                           Long(0x123456) + Long(16) + Long(18) + Long(7) + Long(DT_RIGHT) + Bool(false) + Bool(true) +
                           Count(2) + Long(1) + Long(10) + Long(3) + Long(11) + // state icons
                           Str("text");
    // ExchangeObject writes the class tag itself, so an item can be stored alone, with no marker,
    // count or record around it.
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { ExchangeObject(px, item); }), expected);
    // The item was never added to a record, so the test has to release it; the button went to the
    // item's controls and is not released here.
    item->InternalRelease();

    // Starts as null because loading creates the object from the class named in the stream and
    // sets this pointer. The test then owns the result and releases it at the end.
    CGRZReportRecordItem* loaded = nullptr;
    LoadExchange(expected, [&](CGRZPropExchange* px) { ExchangeObject(px, loaded); });
    ASSERT_NE(DynamicDowncast<CGRZReportRecordItemText>(loaded), nullptr);
    EXPECT_EQ(loaded->GetTextColor(), RGB(255, 0, 0));
    EXPECT_EQ(loaded->GetBackgroundColor(), RGB(0, 255, 0));
    EXPECT_TRUE(loaded->IsBold());
    EXPECT_STREQ(loaded->GetFormatString(), "[%s]");
    // The setter doubles as the getter: the false expected here is the loaded value that it
    // returns, not the TRUE passed in. From here on the loaded item no longer has its stored
    // setting.
    EXPECT_FALSE(loaded->SetEditable(TRUE));
    EXPECT_EQ(loaded->GetIconIndex(), 3);
    EXPECT_EQ(loaded->GetSortPriority(), 4);
    EXPECT_EQ(loaded->GetGroupPriority(), 5);
    EXPECT_STREQ(loaded->GetGroupCaption(nullptr), "Group");
    EXPECT_FALSE(loaded->IsFocusable());
    EXPECT_TRUE(loaded->IsChecked());
    EXPECT_TRUE(loaded->GetHasCheckbox());
    EXPECT_EQ(loaded->GetItemData(), static_cast<DWORD_PTR>(0x0000000100000002));
    EXPECT_STREQ(loaded->GetTooltip(), "Tip");
    EXPECT_STREQ(loaded->GetCaption(nullptr), "Caption");
    ASSERT_EQ(loaded->GetHyperlinksCount(), 2);
    // Checking the second range, 3 and 4, proves that the reader moved on past the first pair and
    // kept begin and length in order.
    EXPECT_EQ(loaded->GetHyperlinkAt(1)->GetBegin(), 3);
    EXPECT_EQ(loaded->GetHyperlinkAt(1)->GetLength(), 4);

    ASSERT_EQ(loaded->GetItemControls()->GetCount(), 1);
    auto* loadedButton = DynamicDowncast<CGRZReportRecordItemButton>(loaded->GetItemControls()->GetAt(0));
    ASSERT_NE(loadedButton, nullptr);
    EXPECT_EQ(loadedButton->GetType(), 1);
    EXPECT_STREQ(loadedButton->GetCaption(), "...");
    EXPECT_EQ(loadedButton->GetCaptionColor(), 0x123456u);
    EXPECT_EQ(loadedButton->GetSize().cx, 16);
    EXPECT_EQ(loadedButton->GetSize().cy, 18);
    EXPECT_EQ(loadedButton->GetFlags(), 7);
    EXPECT_EQ(loadedButton->GetAlignment(), DT_RIGHT);
    EXPECT_FALSE(loadedButton->GetEnable());
    EXPECT_TRUE(loadedButton->GetThemed());
    EXPECT_EQ(loadedButton->GetStateIcon(3), 11);
    // State 4 was never given an icon, and such a state reads as -1.
    EXPECT_EQ(loadedButton->GetStateIcon(4), -1);
    // The state is not stored: a loaded button starts as a new one does.
    EXPECT_EQ(loadedButton->GetState(), CGRZReportRecordItemControl::stateNormal);
    EXPECT_EQ(loadedButton->GetSavedState(), CGRZReportRecordItemControl::stateNormal);
    loaded->InternalRelease();
}

TEST_F(RecordExchangeTest, EachKindStoresItsValueAfterTheBase)
{
    // An OLE date counts days from 30 December 1899. 2 January 2000 is day 36527 and noon adds
    // half a day, giving the 36527.5 expected below, after a status of 0 for a valid date.
    COleDateTime noon(2000, 1, 2, 12, 0, 0);
    struct Case
    {
        const char* kind;
        CGRZReportRecordItem* item;
        // The full expected stream for the item, class tag included. Each case is stored by
        // itself, so numbering starts afresh and the class is always written by name.
        Bytes stored;
    };
    // The variant's string length counts bytes, not characters: "v" is one UTF-16 character, hence
    // 2 followed by 'v' and 0. The other string values go through Str.
    const Case cases[] = {
        {"text", new CGRZReportRecordItemText("t"),
         NewClassTag("CGRZReportRecordItemText") + DefaultItemBase() + Str("t")},
        {"number", new CGRZReportRecordItemNumber(-3, "$ %.2f"),
         NewClassTag("CGRZReportRecordItemNumber") + DefaultItemBase("$ %.2f") + Double(-3)},
        {"date-time", new CGRZReportRecordItemDateTime(noon),
         NewClassTag("CGRZReportRecordItemDateTime") + DefaultItemBase("%a %b/%d/%Y %I:%M %p") + Long(0) +
             Double(36527.5)},
        {"variant", new CGRZReportRecordItemVariant(COleVariant("v")),
         NewClassTag("CGRZReportRecordItemVariant") + DefaultItemBase() + Word(VT_BSTR) + Long(2) + Bytes{'v', 0}},
        {"preview", new CGRZReportRecordItemPreview("p"),
         NewClassTag("CGRZReportRecordItemPreview") + DefaultItemBase() + Str("p")},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.kind);
        CGRZReportRecordItem* item = test.item;
        Bytes stored = StoreExchange([&](CGRZPropExchange* px) { ExchangeObject(px, item); });
        EXPECT_EQ(stored, test.stored);

        CGRZReportRecordItem* loaded = nullptr;
        LoadExchange(stored, [&](CGRZPropExchange* px) { ExchangeObject(px, loaded); });
        ASSERT_NE(loaded, nullptr);
        // Caption and comparison alone could match across kinds, so the class is checked too.
        EXPECT_EQ(loaded->GetRuntimeClass(), item->GetRuntimeClass());
        EXPECT_STREQ(loaded->GetCaption(nullptr), item->GetCaption(nullptr));
        // Compare returns 0 for equal values, which lets one check serve every kind without
        // knowing its value type.
        EXPECT_EQ(loaded->Compare(nullptr, item), 0);
        loaded->InternalRelease();
        item->InternalRelease();
    }
}

TEST_F(RecordExchangeTest, PreviewsChildrenAndDerivedClassesSurvive)
{
    CGRZReportRecords records;
    auto* parent = new CTaggedRecord;
    parent->m_tag = 7;
    parent->SetLocked(TRUE);
    parent->SetEditable(FALSE);
    auto* flagged = new CFlaggedItem;
    // Set to TRUE so that the flag has to come from the stream to pass the check after loading. It
    // is stored after the text value that the base class writes.
    flagged->m_flag = TRUE;
    parent->AddItem(flagged);
    parent->SetPreviewItem(new CGRZReportRecordItemPreview("preview"));
    parent->GetChildren()->Add(MakeRecord("child", 1));
    records.Add(parent);

    // Tagged record class 1 and record 2, flagged item 3 and 4, preview 5 and 6, child
    // record class 7 and record 8, text 9 and 10, number 11 and 12.
    const Bytes expected =
        Count(1) + NewClassTag("CTaggedRecord") + RecordHead(true, false, true) + Count(1) +
        NewClassTag("CFlaggedItem") + DefaultItemBase() + Str("") + Bool(true) + NewClassTag("CGRZReportRecordItemPreview") +
        DefaultItemBase() + Str("preview") + Bool(true) + // "HasChildren"
        Count(1) + NewClassTag("CGRZReportRecord") + RecordHead() + Count(2) + NewClassTag("CGRZReportRecordItemText") +
        DefaultItemBase() + Str("child") + NewClassTag("CGRZReportRecordItemNumber") + DefaultItemBase("%0.f") +
        Double(1) + Bool(false) + Long(7); // the tagged record's own "Tag" comes after the base
    // ExchangeState writes no marker, so the load below must also go through ExchangeState.
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { records.ExchangeState(px); });
    EXPECT_EQ(stored, expected);

    CGRZReportRecords loaded;
    LoadExchange(stored, [&](CGRZPropExchange* px) { loaded.ExchangeState(px); });
    ASSERT_EQ(loaded.GetCount(), 1);
    auto* record = DynamicDowncast<CTaggedRecord>(loaded.GetAt(0));
    ASSERT_NE(record, nullptr);
    // The tag is the last value in the stream, after the whole nested child collection. Reading a
    // byte too many or too few anywhere before it would spoil the 7.
    EXPECT_EQ(record->m_tag, 7);
    EXPECT_TRUE(record->IsLocked());
    EXPECT_FALSE(record->IsEditable());
    auto* item = ItemAs<CFlaggedItem>(record, 0);
    ASSERT_NE(item, nullptr);
    EXPECT_TRUE(item->m_flag);
    ASSERT_NE(record->GetPreviewItem(), nullptr);
    EXPECT_STREQ(record->GetPreviewItem()->GetPreviewText(), "preview");
    // Links back to the parent are not stored either. The preview's record, the child list's owner
    // and the child's collection must all be restored while loading.
    EXPECT_EQ(record->GetPreviewItem()->GetRecord(), record);
    ASSERT_TRUE(record->HasChildren());
    CGRZReportRecords* children = record->GetChildren();
    EXPECT_EQ(children->GetOwnerRecord(), record);
    ASSERT_EQ(children->GetCount(), 1);
    EXPECT_EQ(children->GetAt(0)->GetRecords(), children);
    EXPECT_STREQ(ItemAs<CGRZReportRecordItemText>(children->GetAt(0), 0)->GetValue(), "child");
}

// [SECTION] Loading over what is there

TEST_F(RecordExchangeTest, LoadingReplacesListsThatWereThere)
{
    // An item stored without hyperlinks and item controls, over one that has both.
    auto* plain = new CGRZReportRecordItemText("plain");
    // Called on the item itself, ExchangeState writes no class tag, so these bytes can be loaded
    // only into an item that already exists.
    Bytes storedItem = StoreExchange([&](CGRZPropExchange* px) { plain->ExchangeState(px); });
    plain->InternalRelease();

    auto* item = new CGRZReportRecordItemText("rich");
    item->AddHyperlink(new CGRZReportHyperlink(0, 2));
    item->GetItemControls()->InsertControl(new CGRZReportRecordItemButton);
    // Both lists arrive with a count of 0. That must empty the existing lists, not leave them as
    // they are or add nothing to them.
    LoadExchange(storedItem, [&](CGRZPropExchange* px) { item->ExchangeState(px); });
    EXPECT_EQ(item->GetHyperlinksCount(), 0);
    EXPECT_EQ(item->GetItemControls()->GetCount(), 0);
    EXPECT_STREQ(item->GetValue(), "plain");
    item->InternalRelease();

    // A record stored without children and without a preview, over one that has them.
    auto* bare = new CGRZReportRecord;
    Bytes storedRecord = StoreExchange([&](CGRZPropExchange* px) { bare->ExchangeState(px); });
    bare->InternalRelease();

    auto* record = MakeRecord("full", 1);
    record->SetPreviewItem(new CGRZReportRecordItemPreview("old"));
    record->GetChildren()->Add(MakeRecord("child", 2));
    // The stored record says no items, no preview and no children, and each of these has to clear
    // what the full record held, including its two items.
    LoadExchange(storedRecord, [&](CGRZPropExchange* px) { record->ExchangeState(px); });
    EXPECT_EQ(record->GetItemCount(), 0);
    EXPECT_EQ(record->GetPreviewItem(), nullptr);
    EXPECT_FALSE(record->HasChildren());
    record->InternalRelease();
}

TEST_F(RecordExchangeTest, AListThatFailsHalfWayLeavesTheItemsOwn)
{
    auto* item = new CGRZReportRecordItemText("rich");
    item->AddHyperlink(new CGRZReportHyperlink(0, 2));
    // Two hyperlinks announced, one and a half there.
    Bytes damaged = DefaultItemBase();
    // Takes away the two empty counts, two bytes each, so that a hyperlink count of another size
    // can take their place.
    damaged.resize(damaged.size() - 4);
    // 5 and 6 make one whole hyperlink; 7 begins the second, whose length is missing, so reading
    // runs into the end of the data.
    damaged = damaged + Count(2) + Long(5) + Long(6) + Long(7);
    EXPECT_EQ(LoadExchangeFailure(damaged, [&](CGRZPropExchange* px) { item->ExchangeState(px); }),
              CArchiveException::endOfFile);
    // The old list is still there with its length of 2, and the complete pair 5, 6 has not slipped
    // in. A loaded list may replace the item's own only after its last entry has been read.
    ASSERT_EQ(item->GetHyperlinksCount(), 1);
    EXPECT_EQ(item->GetHyperlinkAt(0)->GetLength(), 2);
    item->InternalRelease();
}

TEST_F(RecordExchangeTest, NegativeHyperlinkRangesAreDamage)
{
    // One range has a negative begin and the other a negative length, so each half is tested with
    // the other one valid.
    for (const Bytes& range : {Long(-1) + Long(2), Long(1) + Long(-2)})
    {
        auto* item = new CGRZReportRecordItemText;
        Bytes stored = DefaultItemBase();
        stored.resize(stored.size() - 4);
        // The stream is complete apart from the bad range, with an empty control list and an empty
        // text after it. The failure therefore comes from the range and is genericException, not
        // endOfFile.
        stored = stored + Count(1) + range + Count(0) + Str("");
        EXPECT_EQ(LoadExchangeFailure(stored, [&](CGRZPropExchange* px) { item->ExchangeState(px); }),
                  CArchiveException::genericException);
        EXPECT_EQ(item->GetHyperlinksCount(), 0);
        item->InternalRelease();
    }
}

// [SECTION] Older schemas

TEST_F(RecordExchangeTest, OlderSchemasLeaveOutWhatCameLater)
{
    // A record with one text item, its classes stored with the given schema.
    struct Case
    {
        // Written into the tags of the record, the item and the button alike, so one case puts all
        // three at the same schema.
        WORD schema;
        bool caption;     // schema > 16
        bool children;    // schema > 21
        bool controls;    // schema > 32
    };
    // The schemas sit on both sides of each limit: 16 and 17 for the caption, 21 and 22 for the
    // children flag, 32 and 33 for the item controls.
    const Case cases[] = {
        {16, false, false, false}, {17, true, false, false}, {21, true, false, false},
        {22, true, true, false},   {32, true, true, false},  {33, true, true, true},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.schema);
        // The base is spelled out up to the tooltip because the caption comes next and is missing
        // at schema 16, so DefaultItemBase does not fit.
        Bytes item = NewClassTag("CGRZReportRecordItemText", test.schema) + Long(-1) + Long(-1) + Bool(false) +
                     Str("%s") + Bool(true) + Long(-1) + Long(-1) + Long(-1) + Str("") + Bool(true) + Bool(false) +
                     Bool(false) + Bytes(8, 0) + Str("");
        if (test.caption)
            item = item + Str("Caption");
        // The hyperlink count is there in every case and stands between the two optional parts, so
        // reading a caption that was not stored would eat into it.
        item = item + Count(0); // hyperlinks
        if (test.controls)
            item = item + Count(1) + NewClassTag("CGRZReportRecordItemButton", test.schema) + Long(1) + Str("b") +
                   Long(0) + Long(-1) + Long(-1) + Long(0) + Long(0) + Bool(true) + Bool(false) + Count(0);
        item = item + Str("text");
        Bytes stored = Count(1) + NewClassTag("CGRZReportRecord", test.schema) + RecordHead() + Count(1) + item;
        if (test.children)
            stored = stored + Bool(false);
        // If loading read a part that the schema lacks, or skipped one it has, the next Long would
        // not be this value.
        stored = stored + Long(0x5A5A5A5A); // a sentinel after the records

        CGRZReportRecords loaded;
        long sentinel = 0;
        // Each record and item reads with the schema stored with its class.
        LoadExchange(stored, [&](CGRZPropExchange* px) {
            loaded.ExchangeState(px);
            ExchangeLong(px, "Sentinel", sentinel);
        });
        EXPECT_EQ(sentinel, 0x5A5A5A5A);
        ASSERT_EQ(loaded.GetCount(), 1);
        CGRZReportRecordItem* loadedItem = loaded.GetAt(0)->GetItem(0);
        // Without a stored caption the item falls back to showing its text.
        EXPECT_STREQ(loadedItem->GetCaption(nullptr), test.caption ? "Caption" : "text");
        EXPECT_EQ(loadedItem->GetItemControls()->GetCount(), test.controls ? 1 : 0);
    }
}

TEST_F(RecordExchangeTest, RecordsWithoutTheMarkerLoadWithSchema17)
{
    CGRZReportRecords records;
    records.Add(MakeRecord("a", 1));
    int schema = 0;
    // Stored with ExchangeState but loaded with ExchangeRoot, so the root finds the record count
    // where it looks for a marker. It must still use that as the count, or the single record would
    // be lost.
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { records.ExchangeState(px); });
    CGRZReportRecords loaded;
    LoadExchange(stored, [&](CGRZPropExchange* px) {
        loaded.ExchangeRoot(px);
        // Read after ExchangeRoot, once the missing marker has settled the schema.
        schema = px->GetSchema();
    });
    EXPECT_EQ(schema, 17);
    // The classes carry schema 34, so the records read as stored.
    ASSERT_EQ(loaded.GetCount(), 1);
    EXPECT_STREQ(ItemAs<CGRZReportRecordItemText>(loaded.GetAt(0), 0)->GetValue(), "a");
}

// [SECTION] Bad classes

TEST_F(RecordExchangeTest, RecordsAndItemsMustBeOfTheirKind)
{
    struct Case
    {
        const char* stream;
        Bytes bytes;
        int cause;
    };
    // Each stream stops right at the class that does not fit. If that class were accepted, reading
    // would go on into the end of the data and fail with another cause. ClassIndex(1) names the
    // record class again; ClassIndex(3) names the item class, since the record object took number
    // 2.
    const Case cases[] = {
        {"an item where a record belongs", Count(1) + NewClassTag("CGRZReportRecordItemText"),
         CArchiveException::badClass},
        {"a record where an item belongs",
         Count(1) + NewClassTag("CGRZReportRecord") + RecordHead() + Count(1) + ClassIndex(1),
         CArchiveException::badClass},
        {"a text item where the preview belongs",
         Count(1) + NewClassTag("CGRZReportRecord") + RecordHead(false, true, true) + Count(0) +
             NewClassTag("CGRZReportRecordItemText"),
         CArchiveException::badClass},
        {"an item where an item control belongs",
         Count(1) + NewClassTag("CGRZReportRecord") + RecordHead() + Count(1) + NewClassTag("CGRZReportRecordItem") +
             Long(-1) + Long(-1) + Bool(false) + Str("%s") + Bool(true) + Long(-1) + Long(-1) + Long(-1) + Str("") +
             Bool(true) + Bool(false) + Bool(false) + Bytes(8, 0) + Str("") + Str("") + Count(0) + Count(1) +
             ClassIndex(3),
         CArchiveException::badClass},
        {"a class the program does not have", Count(1) + NewClassTag("CSomeoneElsesRecord"), CArchiveException::badClass},
        {"a column where a record belongs", Count(1) + NewClassTag("CGRZReportColumn"), CArchiveException::badClass},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stream);
        CGRZReportRecords loaded;
        EXPECT_EQ(LoadExchangeFailure(test.bytes, [&](CGRZPropExchange* px) { loaded.ExchangeState(px); }),
                  test.cause);
        // In several cases the record was already created and partly read when the bad class came
        // up. The collection must still be empty, with no half-loaded record left in it.
        EXPECT_EQ(loaded.GetCount(), 0);
    }
}
