/*
 * Checks the bytes that WriteRecordStream produces and what ReadRecordStream makes of them.
 * Records go through StoreExchange to become bytes, and LoadExchange feeds stored or hand-built
 * bytes back into a list. TextRecord spells out the expected form of a simple record, so a change
 * of format shows even when writer and reader change together. The fixture compares the number of
 * live report data objects before and after, so the ownership rules for filters, plain lists and
 * damaged streams are tested as well.
 */
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecordStream.h"
#include "tests/exchange/ExchangeStreams.h"
#include "tests/exchange/TestRecords.h"
#include "tests/support/Records.h"
#include "tests/support/Scripts.h"

#include <gtest/gtest.h>

namespace {

using RecordStreamTest = ExchangeTest;

// The cast is unchecked: item 0 has to exist and be a text item.
const char* FirstText(CGRZReportRecord* record)
{
    return static_cast<CGRZReportRecordItemText*>(record->GetItem(0))->GetValue();
}

// The stored form of a record holding one text item with every other property at
// its default.
Bytes TextRecord(const std::string& text, bool classesKnown)
{
    // The order and width of these pieces are the stored format itself. An empty string still
    // takes its length byte, and an empty collection its count.
    Bytes itemBase = Long(-1) + Long(-1) + Bool(false) + Str("%s") + Bool(true) + Long(-1) + Long(-1) + Long(-1) +
                     Str("") + Bool(true) + Bool(false) + Bool(false) + Bytes(8, 0) + Str("") + Str("") + Count(0) +
                     Count(0);
    // Record class 1, text class 3, as the first record writes them.
    Bytes recordTag = classesKnown ? ClassIndex(1) : NewClassTag("CGRZReportRecord");
    // Classes and objects share one numbering. The first record's class takes 1, the record 2, the
    // text class 3 and the item 4, which is why the item class is not index 2.
    Bytes itemTag = classesKnown ? ClassIndex(3) : NewClassTag("CGRZReportRecordItemText");
    return recordTag + Bool(false) + Bool(true) + Bool(false) + Count(1) + itemTag + itemBase + Str(text) +
           Bool(false);
}

} // namespace

TEST_F(RecordStreamTest, VersionLocaleThenTheRecordsWithoutMarker)
{
    CGRZReportRecords records;
    records.Add(MakeRecord({"one"}));
    records.Add(MakeRecord({"two"}));
    // Only the first record spells out its class names; the second refers to them by index.
    const Bytes expected = Long(1) + Long(-1) + Count(2) + TextRecord("one", false) + TextRecord("two", true);
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); }), expected);

    CGRZReportRecords loaded;
    // This record must be gone after reading: a count of 2 instead of 3 shows that the stream
    // replaces the contents and does not append.
    loaded.Add(MakeRecord({"there before"}));
    BOOL read = FALSE;
    LoadExchange(expected, [&](CGRZPropExchange* px) { read = ReadRecordStream(px, &loaded); });
    EXPECT_TRUE(read);
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_STREQ(FirstText(loaded.GetAt(0)), "one");
    EXPECT_STREQ(FirstText(loaded.GetAt(1)), "two");
}

TEST_F(RecordStreamTest, RichRecordsSurviveUnchanged)
{
    CGRZReportRecords records;
    BuildRichRecords(records);
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); });

    CGRZReportRecords loaded;
    BOOL read = FALSE;
    LoadExchange(stored, [&](CGRZPropExchange* px) { read = ReadRecordStream(px, &loaded); });
    ASSERT_TRUE(read);
    ASSERT_EQ(loaded.GetCount(), 2);
    // The casts prove that the derived classes were created again from their stored names, not
    // just their base classes.
    auto* tagged = DynamicDowncast<CTaggedRecord>(loaded.GetAt(0));
    ASSERT_NE(tagged, nullptr);
    EXPECT_EQ(tagged->m_tag, 42);
    EXPECT_NE(DynamicDowncast<CFlaggedItem>(tagged->GetItem(5)), nullptr);
    ASSERT_TRUE(tagged->HasChildren());
    EXPECT_TRUE(tagged->GetChildren()->GetAt(0)->HasChildren());
    // What was read stores as the same bytes again.
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &loaded); }), stored);
}

TEST_F(RecordStreamTest, TextsInAnyScriptAreStoredAsTheirBytesAndReadBackWhole)
{
    CGRZReportRecords records;
    for (const ScriptSample& sample : kScriptSamples)
        records.Add(MakeRecord({sample.text}));
    // A record written in Windows-1252 before: its bytes are read as they are.
    records.Add(MakeRecord({"Caf\xE9"}));
    Bytes expected = Long(1) + Long(-1) + Count(static_cast<DWORD>(records.GetCount()));
    // The expected text comes from the record's own bytes, so a conversion on the way to the
    // stream would show as a difference.
    for (int index = 0; index < records.GetCount(); ++index)
        expected += TextRecord(FirstText(records.GetAt(index)), index > 0);
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); }), expected);

    CGRZReportRecords loaded;
    BOOL read = FALSE;
    LoadExchange(expected, [&](CGRZPropExchange* px) { read = ReadRecordStream(px, &loaded); });
    ASSERT_TRUE(read);
    ASSERT_EQ(loaded.GetCount(), records.GetCount());
    for (int index = 0; index < records.GetCount(); ++index)
        EXPECT_STREQ(FirstText(loaded.GetAt(index)), FirstText(records.GetAt(index)));
}

TEST_F(RecordStreamTest, AnotherVersionAddsNothing)
{
    for (long version : {0L, 2L, -1L})
    {
        SCOPED_TRACE(version);
        const Bytes stored = Long(version) + Long(-1) + Count(1) + TextRecord("one", false);
        CGRZReportRecords loaded;
        loaded.Add(MakeRecord({"there before"}));
        int offered = 0;
        // Starts as TRUE, so the FALSE expected below has to come from ReadRecordStream.
        BOOL read = TRUE;
        LoadExchange(stored, [&](CGRZPropExchange* px) {
            read = ReadRecordStream(px, &loaded, [&](CGRZReportRecord* record) {
                ++offered;
                return record;
            });
        });
        EXPECT_FALSE(read);
        // The list is emptied even though the version is refused, and the filter has seen no
        // record.
        EXPECT_EQ(loaded.GetCount(), 0);
        EXPECT_EQ(offered, 0);
    }
}

TEST_F(RecordStreamTest, TheFilterKeepsDropsOrReplacesEachRecord)
{
    CGRZReportRecords records;
    for (const char* text : {"keep", "drop", "replace"})
        records.Add(MakeRecord({text}));
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); });

    CGRZReportRecords loaded;
    LoadExchange(stored, [&](CGRZPropExchange* px) {
        // The returned pointer decides: null drops the record, the same pointer keeps it, another
        // one takes its place. The filter releases nothing, so a dropped or replaced record that
        // the reader failed to release would fail the live count in TearDown.
        ReadRecordStream(px, &loaded, [](CGRZReportRecord* record) -> CGRZReportRecord* {
            CString text = FirstText(record);
            if (text == "drop")
                return nullptr;
            if (text == "replace")
                return MakeRecord({"substitute"});
            return record;
        });
    });
    ASSERT_EQ(loaded.GetCount(), 2);
    EXPECT_STREQ(FirstText(loaded.GetAt(0)), "keep");
    EXPECT_STREQ(FirstText(loaded.GetAt(1)), "substitute");
    // The substitute was third in the stream but gets index 1, because the dropped record leaves
    // no gap.
    EXPECT_EQ(loaded.GetAt(1)->GetIndex(), 1);
}

TEST_F(RecordStreamTest, APlainListLeavesTheReferencesWithTheCaller)
{
    CGRZReportRecords records;
    records.Add(MakeRecord({"one"}));
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); });

    CGRZReportRecords list(FALSE);
    LoadExchange(stored, [&](CGRZPropExchange* px) { ReadRecordStream(px, &list); });
    ASSERT_EQ(list.GetCount(), 1);
    CGRZReportRecord* record = list.GetAt(0);
    // The one reference is the caller's, since a list made with FALSE holds none of its own.
    EXPECT_EQ(record->GetRefCount(), 1u);
    // Emptied before the release, so that the list does not keep a pointer to a record that is
    // gone.
    list.RemoveAll();
    record->InternalRelease();

    // A damaged stream releases what a plain list had been given: here the first of
    // two records.
    records.Add(MakeRecord({"two"}));
    stored = StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); });
    // Without its last byte the stream still holds the first record whole, and the failure comes
    // in the second. It is reported as FALSE, not as an exception leaving LoadExchange.
    stored.pop_back();
    BOOL read = TRUE;
    LoadExchange(stored, [&](CGRZPropExchange* px) { read = ReadRecordStream(px, &list); });
    EXPECT_FALSE(read);
    EXPECT_EQ(list.GetCount(), 0);
}
