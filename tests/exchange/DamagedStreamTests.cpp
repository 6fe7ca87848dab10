// Stored records and layouts are outside input: cut short, mutated, nested too deep or
// lying about their lengths, they fail with the archive error or load what they hold,
// and leave no object behind.
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecordStream.h"
#include "tests/exchange/ExchangeStreams.h"
#include "tests/exchange/TestRecords.h"
#include "tests/support/AllocationProbe.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace {

// One MiB (1,048,576 bytes). The tests compare with a strict less-than, so a single block of
// exactly this size already fails.
const std::size_t kLargestAllowedBlock = 1u << 20;
const int kMutatedStreams = 10000;
// A fixed seed gives the same mutations on every run, so the run number in a failure message is
// enough to reproduce it.
const unsigned kSeed = 20240611;

Bytes StoreRichRecords()
{
    CGRZReportRecords records;
    BuildRichRecords(records);
    // The lambda fills the stream through the same exchange interface that reads it back, so the
    // bytes follow whatever layout the writer has now.
    return StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); });
}

// Reads a record stream into a fresh collection, uses what came, and lets it go.
// Returns what ReadRecordStream said; any exception other than the archive error
// fails the test.
BOOL ReadAndUse(const Bytes& bytes)
{
    CGRZReportRecords records;
    BOOL read = FALSE;
    try
    {
        // `read` keeps its initial FALSE when the load breaks off before ReadRecordStream returns,
        // so a thrown archive error and a refused stream look the same to the callers.
        LoadExchange(bytes, [&](CGRZPropExchange* px) { read = ReadRecordStream(px, &records); });
    }
    catch (...)
    {
        ADD_FAILURE() << "an exception other than the archive error";
        return FALSE;
    }
    if (!read)
    {
        // A failed read must not hand over the records it got through before the error: the
        // collection has to be empty, not partly filled.
        EXPECT_EQ(records.GetCount(), 0);
    }
    // Walks the records even after a failed read, when the collection is expected to be empty.
    UseRecords(records);
    // Whatever was read stores again.
    StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &records); });
    return read;
}

// Fills in Column0 to Column2 with widths 20, 21 and 22, grouped by Column2 and sorted by Column0
// downwards, then Column1. Both orders have entries, so a damaged load meets existing ones as well
// as stored ones. The columns made here are handed to the collection and not deleted by this code.
void BuildColumns(CGRZReportColumns& columns)
{
    for (int index = 0; index < 3; ++index)
    {
        CString name;
        name.Format("Column%d", index);
        auto* column = new CGRZReportColumn(index, name, 20 + index);
        column->SetInternalName(name);
        columns.Add(column);
    }
    columns.GetGroupsOrder()->Add(columns.GetAt(2));
    columns.GetSortOrder()->Add(columns.GetAt(0), FALSE);
    columns.GetSortOrder()->Add(columns.GetAt(1));
}

// Loads a layout into three columns and checks that they are still the same three,
// each once, and that the orders name only them.
void LoadLayoutAndCheck(const Bytes& bytes)
{
    CGRZReportColumns columns;
    BuildColumns(columns);
    std::vector<CGRZReportColumn*> before;
    for (int index = 0; index < columns.GetCount(); ++index)
        before.push_back(columns.GetAt(index));

    // A damaged layout may load or stop with one of three archive causes. Unlike a record stream
    // it need not come out empty, so the checks below run whatever the outcome.
    int failure = LoadExchangeFailure(bytes, [&](CGRZPropExchange* px) { columns.ExchangeState(px); });
    EXPECT_TRUE(failure == kNoFailure || failure == CArchiveException::endOfFile ||
                failure == CArchiveException::genericException || failure == CArchiveException::badIndex)
        << failure;

    std::vector<CGRZReportColumn*> after;
    for (int index = 0; index < columns.GetCount(); ++index)
        after.push_back(columns.GetAt(index));
    // A load may rightly move columns, so both lists are sorted by address before the comparison.
    // A lost, doubled or foreign column still shows as a difference.
    std::sort(before.begin(), before.end());
    std::sort(after.begin(), after.end());
    EXPECT_EQ(after, before);
    for (CGRZReportColumnOrder* order : {columns.GetGroupsOrder(), columns.GetSortOrder()})
        for (int index = 0; index < order->GetCount(); ++index)
        {
            EXPECT_GE(columns.IndexOf(order->GetAt(index)), 0);
            // Finds duplicates: if one column stood at positions 0 and 2, the search for the entry
            // at 2 would stop at 0 and the check would fail.
            EXPECT_EQ(order->IndexOf(order->GetAt(index)), index);
        }
    for (CGRZReportColumn* column : after)
    {
        // Widths are stored as 32-bit values, so a mutated one can be negative or huge; after the
        // load it must lie in 0 to 32767.
        EXPECT_GE(column->GetStaticWidth(), 0);
        EXPECT_LE(column->GetStaticWidth(), 0x7FFF);
    }
}

using DamagedStreamTest = ExchangeTest;

} // namespace

// [SECTION] Record streams

TEST_F(DamagedStreamTest, EveryCutOfARecordStreamFails)
{
    const Bytes stored = StoreRichRecords();
    // The whole stream has to load first; otherwise the failures below would prove nothing about
    // the cuts.
    ASSERT_TRUE(ReadAndUse(stored));
    // Starts with the empty stream and stops one byte short of the full one, which is the only
    // length allowed to succeed.
    for (size_t length = 0; length < stored.size(); ++length)
    {
        SCOPED_TRACE(length);
        EXPECT_FALSE(ReadAndUse(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length))));
        // ReadAndUse's collection is destroyed by now, so any surplus is an object the broken load
        // left behind. ASSERT stops at the first length that leaks.
        ASSERT_EQ(CGRZReportDataAllocator::GetLiveCount(), m_liveAtStart);
    }
}

TEST_F(DamagedStreamTest, MutatedRecordStreamsLoadOrFailWithoutLeaks)
{
    const Bytes stored = StoreRichRecords();
    std::mt19937 random(kSeed);
    int loaded = 0;
    for (int run = 0; run < kMutatedStreams; ++run)
    {
        // Mutated before the probe exists, so that only the allocations of loading, using and
        // storing again are measured.
        Bytes mutated = Mutate(stored, random);
        CAllocationProbe probe;
        // Counts the successful loads, which relies on ReadAndUse returning 1 for TRUE.
        loaded += ReadAndUse(mutated);
        ASSERT_LT(probe.GetLargestBlock(), kLargestAllowedBlock) << "run " << run;
        ASSERT_EQ(CGRZReportDataAllocator::GetLiveCount(), m_liveAtStart) << "run " << run;
    }
    // Both outcomes occur: the run reaches past the first failing byte.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, kMutatedStreams);
}

TEST_F(DamagedStreamTest, ClaimsLargerThanTheStreamAreNotBelieved)
{
    // These pieces are well-formed stream parts that bring the reader up to the false claim.
    // `itemStart` ends just before the format string, and `itemMiddle` runs from after it to the
    // hyperlink count.
    const Bytes head = Long(1) + Long(-1);
    const Bytes recordTag = NewClassTag("CGRZReportRecord") + Bool(false) + Bool(true) + Bool(false);
    const Bytes itemStart = Count(1) + NewClassTag("CGRZReportRecordItemVariant") + Long(-1) + Long(-1) + Bool(false);
    const Bytes itemMiddle = Bool(true) + Long(-1) + Long(-1) + Long(-1) + Str("") + Bool(true) + Bool(false) +
                             Bool(false) + Bytes(8, 0) + Str("") + Str("");
    struct Case
    {
        const char* claim;
        Bytes bytes;
    };
    // MFC archives write a count below 0xFFFF as one word, and a larger one as the word 0xFFFF
    // followed by 32 bits. So 0xFFFE is the largest short count, 65534. String lengths escape
    // likewise: the byte 0xFF, the word 0xFFFF, then the 32-bit length, here 0xFFFFFFFF.
    const Case cases[] = {
        {"2^31 - 1 records", head + Word(0xFFFF) + Long(0x7FFFFFFF) + recordTag + Count(0) + Bool(false)},
        {"65534 items", head + Count(1) + recordTag + Word(0xFFFE) + Bytes(40, 0)},
        {"a format string of 4 GB", head + Count(1) + recordTag + itemStart + Bytes{0xFF, 0xFF, 0xFF} +
                                        Long(-1) + Text("%s")},
        {"2^31 - 1 hyperlinks", head + Count(1) + recordTag + itemStart + Str("%s") + itemMiddle + Word(0xFFFF) +
                                    Long(0x7FFFFFFF) + Long(1) + Long(2)},
        {"a variant text of 4 GB", head + Count(1) + recordTag + itemStart + Str("%s") + itemMiddle + Count(0) +
                                       Count(0) + Word(VT_BSTR) + Long(-1) + Bytes{'a', 0}},
        {"2^31 - 1 state icons", head + Count(1) + recordTag + itemStart + Str("%s") + itemMiddle + Count(0) +
                                     Count(1) + NewClassTag("CGRZReportRecordItemButton") + Long(1) + Str("") +
                                     Long(0) + Long(0) + Long(0) + Long(0) + Long(0) + Bool(true) + Bool(false) +
                                     Word(0xFFFF) + Long(0x7FFFFFFF) + Long(1) + Long(2)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.claim);
        CAllocationProbe probe;
        EXPECT_FALSE(ReadAndUse(test.bytes));
        // Failing is not enough: a reader that reserved room for the claimed count first would
        // also fail in the end, but 2^31 - 1 elements of even one byte need 2 GB and would show
        // here.
        EXPECT_LT(probe.GetLargestBlock(), kLargestAllowedBlock);
    }
}

TEST_F(DamagedStreamTest, RecordsNestedDeeperThanTheReaderAllowsFail)
{
    // The stream's root, its "ReportRecords" section and, per level, the record's own
    // section and its "Children" section: the deepest record that may be read is at
    // level (max depth - 2) / 2.
    const int deepestLevel = (CGRZPropExchangeArchive::GetMaxDepth() - 2) / 2;
    // Builds a chain in which each record but the last has exactly one child. The first record
    // names its class in full; later ones refer back to it as index 1, as MFC archives do for a
    // class already met.
    auto nested = [](int levels) {
        Bytes bytes = Long(1) + Long(-1) + Count(1);
        for (int level = 0; level < levels; ++level)
        {
            bytes += (level == 0 ? NewClassTag("CGRZReportRecord") : ClassIndex(1)) + Bool(false) + Bool(true) +
                     Bool(false) + Count(0);
            bytes += level + 1 < levels ? Bool(true) + Count(1) : Bool(false);
        }
        return bytes;
    };

    CGRZReportRecords records;
    BOOL read = FALSE;
    // Levels count from 0, so a deepest level of N means N + 1 records. With a maximum depth of
    // 10, for instance, level 4 is the last one allowed: five nested records load and six fail.
    LoadExchange(nested(deepestLevel + 1), [&](CGRZPropExchange* px) { read = ReadRecordStream(px, &records); });
    ASSERT_TRUE(read);
    int depth = 0;
    // Follows the first child down to the record without children, counting each record on the
    // way, to show that the chain was read whole and not cut off at the limit.
    for (CGRZReportRecord* record = records.GetAt(0); record; ++depth)
        record = record->HasChildren() ? record->GetChildren()->GetAt(0) : nullptr;
    EXPECT_EQ(depth, deepestLevel + 1);
    records.RemoveAll();

    EXPECT_FALSE(ReadAndUse(nested(deepestLevel + 2)));
    // Far past the limit, the reader has to give up at the limit too, rather than recurse once per
    // stored level and risk the stack.
    EXPECT_FALSE(ReadAndUse(nested(20000)));
}

// [SECTION] Column layouts

TEST_F(DamagedStreamTest, CutAndMutatedLayoutsKeepTheColumns)
{
    CGRZReportColumns columns;
    BuildColumns(columns);
    // The stored layout comes from the same three columns that LoadLayoutAndCheck builds anew for
    // each load, so its names and item indexes match unless the damage changed them.
    const Bytes stored = StoreExchange([&](CGRZPropExchange* px) { columns.ExchangeState(px); });
    for (size_t length = 0; length < stored.size(); ++length)
    {
        SCOPED_TRACE(length);
        LoadLayoutAndCheck(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length)));
    }
    std::mt19937 random(kSeed);
    for (int run = 0; run < kMutatedStreams; ++run)
    {
        SCOPED_TRACE(run);
        CAllocationProbe probe;
        // `random` carries its state from run to run, so each pass draws new mutations of the same
        // undamaged bytes; damage does not add up.
        LoadLayoutAndCheck(Mutate(stored, random));
        ASSERT_LT(probe.GetLargestBlock(), kLargestAllowedBlock);
        ASSERT_EQ(CGRZReportDataAllocator::GetLiveCount(), m_liveAtStart);
    }
}
