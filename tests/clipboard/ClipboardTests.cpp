/*
 * Drives copy, cut and paste of report records through the Windows clipboard, from a source window
 * with records a to e into a target with v to z. A test selects rows and runs the control's
 * command, or puts hand-made blocks on the clipboard, and then compares record names, selection
 * and focus. ANSI text, UTF-16 text and the control's own records format are covered, along with
 * damaged blocks and a clipboard that is held open. The clipboard is state shared by all steps, so
 * a paste reads whatever the last successful copy, cut or PutOnClipboard left there.
 */
#include "framework/core/Archive.h"
#include "framework/core/File.h"
#include "report/model/HeapObject.h"
#include "report/model/PropExchange.h"
#include "tests/clipboard/TransferFixture.h"
#include "tests/support/Scripts.h"

#include <cstring>

namespace {

using ClipboardTest = TransferTest;

const UINT recordsFormat = CGRZReportControl::GetClipboardRecordsFormat();

// The records block a copy of these rows of the source puts on the clipboard.
Bytes CopiedRecords(ReportWindow& window, std::initializer_list<int> rows)
{
    // The rows are added to whatever is selected already, so without this an earlier selection
    // would be copied too.
    window.control.GetSelectedRows()->Clear();
    for (int index : rows)
        window.control.GetSelectedRows()->Add(window.Row(index));
    window.control.CopySelection();
    return ClipboardData(recordsFormat);
}

// The record stream of these rows of the window, exactly as long as it is written.
Bytes SelectedRecordStream(ReportWindow& window, std::initializer_list<int> rows)
{
    window.control.GetSelectedRows()->Clear();
    for (int index : rows)
        window.control.GetSelectedRows()->Add(window.Row(index));
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        CGRZPropExchangeArchive px(archive);
        // A helper that returns a value cannot use the ASSERT macros, so a failed write is
        // reported here and the caller still gets the bytes written so far.
        EXPECT_TRUE(window.control.WriteSelectedRecords(&px));
        // The archive is closed, and gone at the end of this block, before the file gives up its
        // bytes, so that nothing is still waiting to be written.
        archive.Close();
    }
    return file.Detach();
}

} // namespace

// [SECTION] Copy and paste

TEST_F(ClipboardTest, CopyOfThreeRowsPutsTheirTextAndRecordsAndAPasteAppendsAndSelectsThem)
{
    Select(source, {1, 2, 4});
    EXPECT_TRUE(source.control.CanCopySelection());
    source.control.CopySelection();

    // Rows 1, 2 and 4 are b, c and e: fields are parted by tabs, and each line, the last one too,
    // ends with CR LF.
    EXPECT_EQ(ClipboardText(), "b\tb2\tb3\r\nc\tc2\tc3\r\ne\te2\te3\r\n");
    EXPECT_FALSE(ClipboardData(recordsFormat).empty());
    EXPECT_EQ(RecordNames(source), (Names{"a", "b", "c", "d", "e"})) << "a copy leaves the records";

    EXPECT_TRUE(target.control.CanPasteRecords());
    target.control.PasteRecords();
    EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y", "z", "b", "c", "e"}));
    // The pasted records follow the five old ones, so e, the third of them, is at index 5 + 2 = 7.
    EXPECT_EQ(target.control.GetRecords()->GetAt(7)->GetItem(2)->GetCaption(nullptr).Str(), "e3");
    EXPECT_EQ(SelectedNames(target), (Names{"b", "c", "e"}));
    EXPECT_EQ(FocusedName(target), "e");
}

TEST_F(ClipboardTest, NothingSelectedCannotBeCutOrCopied)
{
    Select(source, {});
    EXPECT_FALSE(source.control.CanCopySelection());
    EXPECT_FALSE(source.control.CanCutSelection());
    Select(source, {0});
    EXPECT_TRUE(source.control.CanCopySelection());
    EXPECT_TRUE(source.control.CanCutSelection());
}

// The focus goes to the index of the first removed row, limited to the rows that are left. Cutting
// rows 3 and 4 of five leaves indexes 0 to 2, so 3 becomes 2, which is "c"; cutting 0, 2 and 4
// leaves "b" at index 0.
TEST_F(ClipboardTest, CutLeavesTheFocusWhereTheFirstRemovedRowWas)
{
    struct Case
    {
        // The list only refers to the array behind its braces. That array lives as long as
        // `cases`, because the elements are initialised in place; assigning a temporary list later
        // would leave it dangling.
        std::initializer_list<int> selected;
        Names left;
        std::string focused;
    };
    const Case cases[] = {
        {{3, 4}, {"a", "b", "c"}, "c"},      // the last rows: the new last row
        {{1, 2}, {"a", "d", "e"}, "d"},      // the middle: the row that took the first one's place
        {{0, 2, 4}, {"b", "d"}, "b"},        // scattered, from the first row on
        {{0, 1, 2, 3, 4}, {}, "(none)"},     // everything
    };
    for (const Case& c : cases)
    {
        ReportWindow window;
        Fill(window, {"a", "b", "c", "d", "e"});
        Select(window, c.selected);
        window.control.CutSelection();
        EXPECT_EQ(RecordNames(window), c.left);
        EXPECT_EQ(window.VisibleCaptions(), c.left);
        EXPECT_EQ(FocusedName(window), c.focused);
        // The newly focused row is also the only selected one; "(none)" stands for no focus, and
        // then nothing may be selected either.
        EXPECT_EQ(SelectedNames(window), c.focused == "(none)" ? Names{} : Names{c.focused});
        // What was cut is on the clipboard.
        std::string cut = ClipboardText();
        // Each cut row gives one line with its own line end, so the newlines count the rows.
        EXPECT_EQ(std::count(cut.begin(), cut.end(), '\n'), static_cast<long>(c.selected.size()));
    }
}

TEST_F(ClipboardTest, TextAloneBuildsOneRecordPerLineWithExtraFieldsLeftOut)
{
    // The empty line gives no record, and "last" counts although no line end follows it. The
    // records have three items, so q4 and q5 are dropped, while the third item of p stays empty.
    PutOnClipboard(target.owner.GetSafeHwnd(),
                   {{CF_TEXT, TextBytes("p\tp2\r\n\r\nq\tq2\tq3\tq4\tq5\r\nlast")}});
    EXPECT_TRUE(target.control.CanPasteRecords());
    target.control.PasteRecords();

    EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y", "z", "p", "q", "last"}));
    CGRZReportRecord* q = target.control.GetRecords()->GetAt(6);
    EXPECT_EQ(q->GetItemCount(), 3);
    EXPECT_EQ(q->GetItem(2)->GetCaption(nullptr).Str(), "q3");
    EXPECT_EQ(target.control.GetRecords()->GetAt(5)->GetItem(2)->GetCaption(nullptr).Str(), "");
    EXPECT_EQ(SelectedNames(target), (Names{"p", "q", "last"}));
    EXPECT_EQ(FocusedName(target), "last");
}

TEST_F(ClipboardTest, RecordsArePreferredOverTheText)
{
    // The block has to be fetched first, because PutOnClipboard below replaces what this copy left
    // on the clipboard.
    Bytes records = CopiedRecords(source, {0, 3});
    ASSERT_FALSE(records.empty());
    // The text comes first in the list and names another record, so the result shows that the
    // choice does not follow the order of the formats.
    PutOnClipboard(target.owner.GetSafeHwnd(), {{CF_TEXT, TextBytes("text\tonly\r\n")}, {recordsFormat, records}});
    target.control.PasteRecords();
    EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y", "z", "a", "d"}));
}

TEST_F(ClipboardTest, AnEmptyClipboardOffersNothingToPaste)
{
    PutOnClipboard(target.owner.GetSafeHwnd(), {});
    EXPECT_FALSE(target.control.CanPasteRecords());
    // Pasting without heeding CanPasteRecords must also be harmless.
    target.control.PasteRecords();
    EXPECT_EQ(RecordNames(target).size(), 5u);
}

TEST_F(ClipboardTest, OwnerSeesEachRecordCopiedAndPasted)
{
    source.owner.OnNotification(GRZN_COPYINGRECORD, [](NMHDR* header) {
        // The owner may change the texts in place during the notification, and the clipboard text
        // then carries the change.
        auto* record = reinterpret_cast<GRZ_NOTIFY_RECORDTEXT*>(header);
        (*record->texts)[1] = "changed";
    });
    Select(source, {0, 1});
    source.control.CopySelection();
    EXPECT_EQ(ClipboardText(), "a\tchanged\ta3\r\nb\tchanged\tb3\r\n");
    EXPECT_EQ(source.owner.CountOf(GRZN_COPYINGRECORD), 2);

    // A non-zero answer skips a pasted record.
    target.owner.AnswerWith(GRZN_PASTINGRECORD, 1);
    // Pastes what the copy above left. The owner is asked about both records, even though it
    // turned down the first.
    target.control.PasteRecords();
    EXPECT_EQ(target.owner.CountOf(GRZN_PASTINGRECORD), 2);
    EXPECT_EQ(RecordNames(target).size(), 5u);
}

// [SECTION] Bad input

TEST_F(ClipboardTest, ABadRecordsBlockPastesNothingAndLeavesTheTextAlone)
{
    Bytes good = SelectedRecordStream(source, {0, 1, 2});
    // Makes sure that the offsets used below, 6 and 8 onwards, lie inside the stream.
    ASSERT_GE(good.size(), 16u);
    Bytes version2 = good;
    version2[0] = 2; // the stream opens with its version
    Bytes truncated(good.begin(), good.begin() + static_cast<long>(good.size() / 2));
    Bytes cutShort(good.begin(), good.begin() + 6);
    Bytes noise(256, 0xFF);
    // Keeps the first eight bytes, the version among them, so the damage lies further in. The
    // offsets 8, 13, 18 and so on fall on another byte of a four-byte group each time.
    Bytes hugeCounts = good;
    for (size_t at = 8; at < hugeCounts.size(); at += 5)
        hugeCounts[at] = 0xFF;

    for (const Bytes& damaged : {version2, truncated, cutShort, noise, hugeCounts, Bytes{}})
    {
        // Taken anew for each block: records partly built from damaged data must be released
        // again, or the count after the paste would be higher.
        const long liveData = CGRZReportDataAllocator::GetLiveCount();
        // The text beside the block could be pasted by itself, so an unchanged target also shows
        // that it does not stand in for bad records.
        PutOnClipboard(target.owner.GetSafeHwnd(),
                       {{CF_TEXT, TextBytes("should\tnot\tpaste\r\n")}, {recordsFormat, damaged}});
        target.control.PasteRecords();
        EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y", "z"})) << damaged.size() << " bytes";
        EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), liveData) << damaged.size() << " bytes";
    }

    // Still usable.
    PutOnClipboard(target.owner.GetSafeHwnd(), {{recordsFormat, good}});
    target.control.PasteRecords();
    EXPECT_EQ(RecordNames(target), (Names{"v", "w", "x", "y", "z", "a", "b", "c"}));
}

TEST_F(ClipboardTest, TextWithoutATerminatingNulIsReadOnlyToTheEndOfItsBlock)
{
    // The four bytes make one record with two fields. A reader that looked for a NUL would run
    // past the end of the block.
    Bytes text{'k', '\t', 'k', '2'}; // no NUL
    PutOnClipboard(target.owner.GetSafeHwnd(), {{CF_TEXT, text}});
    target.control.PasteRecords();
    ASSERT_EQ(RecordNames(target).size(), 6u);
    EXPECT_EQ(RecordNames(target).back(), "k");
}

// [SECTION] Text in any script

namespace {

// Includes the terminating NUL, which c_str() guarantees: L"ab" gives (2 + 1) * 2 = 6 bytes with
// the two-byte wchar_t of Windows.
Bytes WideTextBytes(const std::wstring& text)
{
    const BYTE* bytes = reinterpret_cast<const BYTE*>(text.c_str());
    return Bytes(bytes, bytes + (text.size() + 1) * sizeof(wchar_t));
}

// A block can be longer than its text, so the text is cut at the first NUL; without one, find
// gives npos and substr keeps it all. An odd last byte is lost in the division and not copied
// either.
std::wstring ClipboardWideText()
{
    Bytes bytes = ClipboardData(CF_UNICODETEXT);
    std::wstring text(bytes.size() / sizeof(wchar_t), L'\0');
    std::memcpy(&text[0], bytes.data(), text.size() * sizeof(wchar_t));
    return text.substr(0, text.find(L'\0'));
}

Names SampleTexts()
{
    Names texts;
    for (const ScriptSample& sample : kScriptSamples)
        texts.push_back(sample.text);
    return texts;
}

} // namespace

TEST_F(ClipboardTest, ACopyOffersItsTextAsUtf16BesideTheAnsiText)
{
    ReportWindow window;
    Fill(window, SampleTexts());
    // These indexes have to cover kScriptSamples completely, since the expected text below is
    // built from every sample; another sample needs its index here.
    Select(window, {0, 1, 2, 3, 4, 5});
    window.control.CopySelection();

    std::string ansi;
    std::wstring wide;
    for (const ScriptSample& sample : kScriptSamples)
    {
        // The first operand has to be a std::string, as two plain character pointers cannot be
        // added.
        ansi += std::string(sample.text) + "\t" + sample.text + "2\t" + sample.text + "3\r\n";
        wide += std::wstring(sample.wide) + L"\t" + sample.wide + L"2\t" + sample.wide + L"3\r\n";
    }
    EXPECT_EQ(ClipboardText(), ansi);
    EXPECT_EQ(ClipboardWideText(), wide);
}

TEST_F(ClipboardTest, PasteTakesTheUtf16TextBeforeTheAnsiText)
{
    std::wstring wide;
    for (const ScriptSample& sample : kScriptSamples)
        wide += std::wstring(sample.wide) + L"\tsecond\r\n";
    // The two texts differ, so the names of the pasted records tell which one was read.
    PutOnClipboard(target.owner.GetSafeHwnd(),
                   {{CF_TEXT, TextBytes("ansi\tonly\r\n")}, {CF_UNICODETEXT, WideTextBytes(wide)}});
    target.control.PasteRecords();

    Names expected = {"v", "w", "x", "y", "z"};
    for (const std::string& text : SampleTexts())
        expected.push_back(text);
    EXPECT_EQ(RecordNames(target), expected);
}

TEST_F(ClipboardTest, AClipboardHeldOpenElsewhereLeavesCopyAndPasteDoingNothingButCutStillRemoves)
{
    PutOnClipboard(target.owner.GetSafeHwnd(), {{CF_TEXT, TextBytes("kept\r\n")}});
    // Windows refuses the clipboard to other windows while one has it open. From here to
    // CloseClipboard only EXPECT checks are used: a failing ASSERT would return with the clipboard
    // still open.
    ASSERT_TRUE(::OpenClipboard(target.owner.GetSafeHwnd()));

    Select(source, {0});
    source.control.CopySelection();
    target.control.PasteRecords();
    // Had the paste got through, "kept" would be a sixth record.
    EXPECT_EQ(RecordNames(target).size(), 5u);
    source.control.CutSelection();
    EXPECT_EQ(RecordNames(source), (Names{"b", "c", "d", "e"}));
    ::CloseClipboard();

    // The old text is still there, so neither the copy nor the cut emptied the clipboard.
    EXPECT_EQ(ClipboardText(), "kept\r\n");
}
