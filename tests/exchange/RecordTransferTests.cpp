/*
 * Checks how selected records leave the control, as text or as a record stream, and how both forms
 * turn back into records. The fixture selects rows, runs the transfer on the control and reduces
 * the resulting records to captions that can be compared. Along the way the owner window receives
 * a notification for each record or line, and its changes to the notification and its answer
 * decide what is kept. Selected rows come out in index order, whatever order they were selected
 * in.
 */
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportRecordItemVariant.h"
#include "report/model/ReportRecordStream.h"
#include "tests/exchange/ControlWindow.h"
#include "tests/exchange/ExchangeStreams.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

namespace {

// The helpers all work on the control in the inherited window, so a selection or column change
// made in a test stays in force for its later calls.
class RecordTransferTest : public ControlWindowTest
{
protected:
    // Only these rows (building the rows selected the first one).
    void Select(std::initializer_list<int> indexes)
    {
        // Rows are added in the order given, so Select({2, 0}) selects row 2 first. That lets a
        // test tell index order from selection order.
        window->control.GetSelectedRows()->Clear();
        for (int index : indexes)
            window->control.GetSelectedRows()->Add(window->control.GetRows()->GetAt(index));
    }

    std::string CopiedText()
    {
        // The text starts non-empty so that an empty result proves the old content was cleared,
        // not merely left alone.
        CString text("before");
        window->control.CopyRecordsAsText(text);
        return text.Str();
    }

    // The selected records as the record stream.
    Bytes WriteSelection()
    {
        return StoreExchange([&](CGRZPropExchange* px) { EXPECT_TRUE(window->control.WriteSelectedRecords(px)); });
    }

    // The texts of each record's items, as captions.
    static std::vector<std::vector<std::string>> Texts(CGRZReportRecords& records)
    {
        // Each inner list is as long as its record's item count, so a record with one item differs
        // from one padded with empty texts.
        std::vector<std::vector<std::string>> texts;
        for (int index = 0; index < records.GetCount(); ++index)
        {
            std::vector<std::string> captions;
            CGRZReportRecord* record = records.GetAt(index);
            for (int position = 0; position < record->GetItemCount(); ++position)
                captions.push_back(record->GetItem(position)->GetCaption(nullptr).Str());
            texts.push_back(captions);
        }
        return texts;
    }
};

using Lines = std::vector<std::vector<std::string>>;

} // namespace

// [SECTION] The selection

TEST_F(RecordTransferTest, CollectingTheSelectionGivesRecordsAndRowsInIndexOrder)
{
    CGRZReportRecords records(FALSE);
    Select({});
    // An empty selection gives FALSE even with a list to fill. The call with rows selected but
    // both lists null gives FALSE as well.
    EXPECT_FALSE(window->control.CollectSelection(&records, nullptr));
    Select({2, 0});
    EXPECT_FALSE(window->control.CollectSelection(nullptr, nullptr));

    CGRZReportRows* rows = new CGRZReportRows;
    CGRZReportRow* first = window->control.GetRows()->GetAt(0);
    CGRZReportRows* firstParent = first->GetParentRows();
    // Taken before the collecting, so that the checks below can show exactly one added reference,
    // which is given back when the row list is released.
    ULONG references = first->GetRefCount();
    EXPECT_TRUE(window->control.CollectSelection(&records, rows));
    ASSERT_EQ(records.GetCount(), 2);
    EXPECT_EQ(records.GetAt(0), window->control.GetRecords()->GetAt(0));
    EXPECT_EQ(records.GetAt(1), window->control.GetRecords()->GetAt(2));
    // The plain list leaves the records to the control's collection.
    EXPECT_EQ(records.GetAt(1)->GetRecords(), window->control.GetRecords());
    ASSERT_EQ(rows->GetCount(), 2);
    EXPECT_EQ(rows->GetAt(0), first);
    EXPECT_EQ(first->GetRefCount(), references + 1);
    EXPECT_EQ(first->GetParentRows(), firstParent);
    rows->InternalRelease();
    EXPECT_EQ(first->GetRefCount(), references);
}

// [SECTION] Records as text

TEST_F(RecordTransferTest, CopyingTwoRowsOfThreeVisibleColumnsGivesTwoLines)
{
    // Fields are separated by tabs and each line ends in CR LF, the last one included. Row 1 is
    // not selected, so the b texts are absent.
    Select({0, 2});
    EXPECT_EQ(CopiedText(), "a0\ta1\ta2\r\nc0\tc1\tc2\r\n");

    // Visible columns only, in display order.
    window->control.GetColumns()->MoveColumn(0, 2);
    window->Column("Subject")->SetVisible(FALSE);
    EXPECT_EQ(CopiedText(), "a2\ta0\r\nc2\tc0\r\n");
}

TEST_F(RecordTransferTest, NothingSelectedCopiesNoText)
{
    Select({});
    EXPECT_EQ(CopiedText(), "");
    EXPECT_EQ(window->owner.CountOf(GRZN_COPYINGRECORD), 0);
}

// The texts reach the owner before they are joined, so changing entry 1 of the second record turns
// b1 into "changed". A non-zero answer leaves the record out; given for all three, it yields an
// empty text.
TEST_F(RecordTransferTest, TheOwnerMayChangeOrSkipACopiedRecord)
{
    Select({0, 1, 2});
    window->owner.ExpectRecord(GRZN_COPYINGRECORD, sizeof(GRZ_NOTIFY_RECORDTEXT));
    CGRZReportRecord* second = window->control.GetRecords()->GetAt(1);
    window->owner.OnNotification(GRZN_COPYINGRECORD, [&](NMHDR* header) {
        auto* notification = reinterpret_cast<GRZ_NOTIFY_RECORDTEXT*>(header);
        if (*notification->record == second)
            notification->texts->SetAt(1, "changed");
    });
    EXPECT_EQ(CopiedText(), "a0\ta1\ta2\r\nb0\tchanged\tb2\r\nc0\tc1\tc2\r\n");
    ASSERT_EQ(window->owner.CountOf(GRZN_COPYINGRECORD), 3);

    window->owner.AnswerWith(GRZN_COPYINGRECORD, 1);
    EXPECT_EQ(CopiedText(), "");
}

TEST_F(RecordTransferTest, EachNonEmptyLineOfTextBecomesARecord)
{
    CGRZReportRecords records;
    // The empty second line gives no record and no notification. The last line counts although no
    // line end follows it, and its fourth field, "extra", is dropped because there are only three
    // visible columns.
    EXPECT_TRUE(window->control.RecordsFromText("x0\tx1\r\n\r\ny0\r\nlast\tz1\tz2\textra", &records));
    // One variant item per column; the n-th field in the item of the n-th visible
    // column; missing fields are empty texts.
    EXPECT_EQ(Texts(records), (Lines{{"x0", "x1", ""}, {"y0", "", ""}, {"last", "z1", "z2"}}));
    for (int index = 0; index < records.GetCount(); ++index)
        for (int position = 0; position < 3; ++position)
        {
            auto* item = DynamicDowncast<CGRZReportRecordItemVariant>(records.GetAt(index)->GetItem(position));
            ASSERT_NE(item, nullptr);
            EXPECT_EQ(item->GetValue().vt, VT_BSTR);
        }
    EXPECT_EQ(window->owner.CountOf(GRZN_PASTINGTEXTLINE), 3);

    // With "Size" first and "Subject" hidden, the first field goes to Size's item and
    // the second to From's.
    records.RemoveAll();
    window->control.GetColumns()->MoveColumn(0, 2);
    window->Column("Subject")->SetVisible(FALSE);
    window->control.RecordsFromText("s\tf\r\n", &records);
    EXPECT_EQ(Texts(records), (Lines{{"f", "", "s"}}));
}

// The record pointer arrives null and the owner may fill it in. A record given this way is used
// whatever the answer; the answer only settles whether a line without one is built from its fields
// (zero) or skipped (non-zero).
TEST_F(RecordTransferTest, TheOwnerMayGiveARecordForALineOrSkipIt)
{
    window->owner.ExpectRecord(GRZN_PASTINGTEXTLINE, sizeof(GRZ_NOTIFY_RECORDTEXT));
    window->owner.OnNotification(GRZN_PASTINGTEXTLINE, [](NMHDR* header) {
        auto* notification = reinterpret_cast<GRZ_NOTIFY_RECORDTEXT*>(header);
        // ASSERT_EQ returns from the function it stands in, which must return void. Here it ends
        // only the handler, not the test.
        ASSERT_EQ(*notification->record, nullptr);
        if (notification->texts->GetAt(0) == "own")
            *notification->record = MakeRecord({notification->texts->GetAt(1)});
    });

    // Without an answer, a record the owner gives is used and other lines are built.
    CGRZReportRecords records;
    window->control.RecordsFromText("own\tmine\r\nplain\r\n", &records);
    EXPECT_EQ(Texts(records), (Lines{{"mine"}, {"plain", "", ""}}));

    // A non-zero answer skips the lines for which the owner gives nothing.
    records.RemoveAll();
    window->owner.AnswerWith(GRZN_PASTINGTEXTLINE, 1);
    window->control.RecordsFromText("plain\r\nown\tagain\r\n", &records);
    EXPECT_EQ(Texts(records), (Lines{{"again"}}));
}

// [SECTION] The record stream

TEST_F(RecordTransferTest, TheSelectedRecordsAreWrittenAsTheRecordStream)
{
    // With nothing selected the stream stays entirely empty: not even the version or a zero count
    // is written.
    Select({});
    EXPECT_TRUE(StoreExchange([&](CGRZPropExchange* px) {
                    EXPECT_FALSE(window->control.WriteSelectedRecords(px));
                }).empty());

    Select({2, 0});
    Bytes stored = WriteSelection();
    // The same bytes as the stream of those records, in index order.
    CGRZReportRecords expected(FALSE);
    expected.Add(window->control.GetRecords()->GetAt(0));
    expected.Add(window->control.GetRecords()->GetAt(2));
    EXPECT_EQ(stored, StoreExchange([&](CGRZPropExchange* px) { WriteRecordStream(px, &expected); }));
    // The header takes ten bytes: four for the version, four for the locale and two for the count.
    EXPECT_EQ(Bytes(stored.begin(), stored.begin() + 10), Long(1) + Long(-1) + Count(2));
}

TEST_F(RecordTransferTest, PastedRecordsAreOfferedToTheOwnerOneByOne)
{
    Select({0, 1, 2});
    const Bytes stored = WriteSelection();
    window->owner.ExpectRecord(GRZN_PASTINGRECORD, sizeof(GRZ_NOTIFY_RECORD));

    struct Case
    {
        const char* owner;
        LRESULT answer;
        bool substitute; // the owner puts its own record in place of "b"
        Lines pasted;
    };
    const Case cases[] = {
        {"takes each record", 0, false, {{"a0", "a1", "a2"}, {"b0", "b1", "b2"}, {"c0", "c1", "c2"}}},
        {"replaces one", 0, true, {{"a0", "a1", "a2"}, {"substitute"}, {"c0", "c1", "c2"}}},
        {"skips all, replaced or not", 1, true, {}},
    };
    // The notifications are cleared for each case, so the expected count of 3 is that case's own.
    // In the last case all three records are still offered and the read returns TRUE with an empty
    // list: the result tells that the stream was read, not that anything was kept.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.owner);
        window->owner.ClearNotifications();
        window->owner.AnswerWith(GRZN_PASTINGRECORD, test.answer);
        window->owner.OnNotification(GRZN_PASTINGRECORD, [&](NMHDR* header) {
            auto* notification = reinterpret_cast<GRZ_NOTIFY_RECORD*>(header);
            CString first = (*notification->record)->GetItem(0)->GetCaption(nullptr);
            // Writing through the notification's record pointer is what swaps the record. It works
            // only with a zero answer, since the third case drops the substitute too.
            if (test.substitute && first == "b0")
                *notification->record = MakeRecord({"substitute"});
        });

        CGRZReportRecords pasted;
        pasted.Add(MakeRecord({"there before"}));
        BOOL read = FALSE;
        LoadExchange(stored, [&](CGRZPropExchange* px) { read = window->control.ReadPastedRecords(px, &pasted); });
        EXPECT_TRUE(read);
        EXPECT_EQ(window->owner.CountOf(GRZN_PASTINGRECORD), 3);
        EXPECT_EQ(Texts(pasted), test.pasted);
    }
}

TEST_F(RecordTransferTest, AnotherVersionOrDamagePastesNothing)
{
    Select({0, 1});
    const Bytes stored = WriteSelection();
    Bytes otherVersion = stored;
    // The version is stored low byte first, so this turns version 1 into 2 and leaves the rest of
    // the stream as it was.
    otherVersion[0] = 2;
    struct Case
    {
        const char* stream;
        Bytes bytes;
        int offered; // records offered to the owner before the reading stopped
    };
    const Case cases[] = {
        {"another version", otherVersion, 0},
        {"the second record cut short", Bytes(stored.begin(), stored.end() - 1), 1},
    };
    // With the cut stream the first record is read and offered before the second one fails, hence
    // one notification. The list still ends up empty, so records already accepted are taken out
    // again.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stream);
        window->owner.ClearNotifications();
        CGRZReportRecords pasted;
        pasted.Add(MakeRecord({"there before"}));
        BOOL read = TRUE;
        LoadExchange(test.bytes, [&](CGRZPropExchange* px) { read = window->control.ReadPastedRecords(px, &pasted); });
        EXPECT_FALSE(read);
        EXPECT_EQ(pasted.GetCount(), 0);
        EXPECT_EQ(window->owner.CountOf(GRZN_PASTINGRECORD), test.offered);
    }
}
