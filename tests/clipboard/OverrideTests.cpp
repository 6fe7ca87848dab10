// A derived control that replaces the steps of cut, copy and paste is called for each of
// them, in the order the clipboard commands take them.
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "tests/clipboard/TransferFixture.h"
#include "tests/support/Records.h"

#include <functional>
#include <ostream>
#include <string>
#include <vector>

namespace {

std::string NameOf(CGRZReportRecord* record)
{
    // Gives "-" for a null record and for one without a first item, so a trace entry can be built
    // even when a step is handed no record.
    return record && record->GetItem(0) ? record->GetItem(0)->GetCaption(nullptr).Str() : std::string("-");
}

// Writes down each overridden step it is asked for, then does it as the control does.
class CTracingTransferControl : public CGRZReportControl
{
public:
    // The entry is written before the base call, so a step that calls others stands ahead of them:
    // a copy traces CopySelection first and then WriteSelectedRecords, which runs inside it.
    void CopySelection() override
    {
        calls.push_back("CopySelection");
        CGRZReportControl::CopySelection();
    }
    BOOL WriteSelectedRecords(CGRZPropExchange* px) override
    {
        calls.push_back("WriteSelectedRecords");
        return CGRZReportControl::WriteSelectedRecords(px);
    }
    void CopyRecordsAsText(CString& text) override
    {
        calls.push_back("CopyRecordsAsText");
        CGRZReportControl::CopyRecordsAsText(text);
    }
    LRESULT NotifyCopyingRecord(CGRZReportRecord* record, CStringArray& texts) override
    {
        calls.push_back("NotifyCopyingRecord " + NameOf(record));
        return CGRZReportControl::NotifyCopyingRecord(record, texts);
    }
    BOOL RemoveRowInPlace(CGRZReportRow* row, BOOL updateScrollBars) override
    {
        // The name is read before the base call takes the row out, so neither the row nor its
        // record is touched afterwards.
        calls.push_back("RemoveRowInPlace " + NameOf(row->GetRecord()));
        return CGRZReportControl::RemoveRowInPlace(row, updateScrollBars);
    }
    BOOL ReadPastedRecords(CGRZPropExchange* px, CGRZReportRecords* records) override
    {
        calls.push_back("ReadPastedRecords");
        return CGRZReportControl::ReadPastedRecords(px, records);
    }
    LRESULT NotifyPastingRecord(CGRZReportRecord*& record) override
    {
        // The record comes by reference, which lets the base call replace it; the trace names the
        // one passed in.
        calls.push_back("NotifyPastingRecord " + NameOf(record));
        return CGRZReportControl::NotifyPastingRecord(record);
    }
    BOOL RecordsFromText(const char* text, CGRZReportRecords* records) override
    {
        calls.push_back("RecordsFromText");
        return CGRZReportControl::RecordsFromText(text, records);
    }
    CGRZReportRecord* RecordFromTextLine(const CString& line) override
    {
        calls.push_back("RecordFromTextLine " + line.Str());
        return CGRZReportControl::RecordFromTextLine(line);
    }
    LRESULT NotifyPastingTextLine(CStringArray& texts, CGRZReportRecord*& record) override
    {
        // Records how many texts the line was split into, counted before the base call can change
        // the array: "t\tu" gives 2.
        calls.push_back("NotifyPastingTextLine " + std::to_string(texts.GetSize()));
        return CGRZReportControl::NotifyPastingTextLine(texts, record);
    }
    CGRZReportRecord* AppendRecord(CGRZReportRecord* record) override
    {
        calls.push_back("AppendRecord " + NameOf(record));
        return CGRZReportControl::AppendRecord(record);
    }
    void RebuildRows() override
    {
        calls.push_back("RebuildRows");
        CGRZReportControl::RebuildRows();
    }

    // One entry per call, repeats included, so a step that runs twice or is skipped fails the
    // comparison just as a wrong order does.
    std::vector<std::string> calls;
};

struct TransferOverrideCase
{
    // Doubles as the gtest parameter name, so it must be unique in the suite and hold only
    // letters, digits and underscores.
    const char* name;
    // Runs on a control showing "a" and "b", with "b" selected and the trace emptied.
    std::function<void(CTracingTransferControl& control, HWND owner)> action;
    std::vector<std::string> calls;
};

// gtest finds this by argument-dependent lookup, so it has to stay in the namespace of
// TransferOverrideCase; without it a failure would show the struct as raw bytes.
void PrintTo(const TransferOverrideCase& test, std::ostream* out)
{
    *out << test.name;
}

class TransferOverrideTest : public ::testing::TestWithParam<TransferOverrideCase>
{
protected:
    TransferOverrideTest()
    {
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 100);
        control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100, FALSE, -1, TRUE, TRUE));
        control.AppendRecord(MakeRecord({"a"}));
        control.AppendRecord(MakeRecord({"b"}));
        control.RebuildRows();
        control.GetSelectedRows()->Clear();
        // Needs the RebuildRows above, which makes the rows from the two records; no sort order is
        // set, so index 1 is the row of "b".
        control.GetSelectedRows()->Add(control.GetRows()->GetAt(1));
        // The AppendRecord and RebuildRows calls above already went through the overrides and left
        // entries, which would otherwise stand ahead of the expected ones.
        control.calls.clear();
    }

    // Declared before the control so that it is built first and destroyed last, as the control's
    // window is its child.
    TestOwnerWindow owner;
    CTracingTransferControl control;
};

} // namespace

TEST_P(TransferOverrideTest, EachStepGoesThroughTheDerivedControl)
{
    GetParam().action(control, owner.GetSafeHwnd());
    EXPECT_EQ(control.calls, GetParam().calls);
}

// Cut runs the whole copy before it removes the row, and no RebuildRows follows because the row is
// taken out in place. The two pastes differ in what the clipboard holds: copied records go through
// ReadPastedRecords, plain text through RecordsFromText.
INSTANTIATE_TEST_SUITE_P(
    Commands, TransferOverrideTest,
    ::testing::Values(
        TransferOverrideCase{"Copy",
                             [](CTracingTransferControl& control, HWND) { control.CopySelection(); },
                             {"CopySelection", "WriteSelectedRecords", "CopyRecordsAsText", "NotifyCopyingRecord b"}},
        TransferOverrideCase{"Cut",
                             [](CTracingTransferControl& control, HWND) { control.CutSelection(); },
                             {"CopySelection", "WriteSelectedRecords", "CopyRecordsAsText", "NotifyCopyingRecord b",
                              "RemoveRowInPlace b"}},
        TransferOverrideCase{"PasteRecords",
                             [](CTracingTransferControl& control, HWND) {
                                 // Puts "b" on the clipboard for the paste to read; the trace is
                                 // then cleared so that the copy's own steps stay out of the
                                 // expected list.
                                 control.CopySelection();
                                 control.calls.clear();
                                 control.PasteRecords();
                             },
                             {"ReadPastedRecords", "NotifyPastingRecord b", "AppendRecord b", "RebuildRows"}},
        TransferOverrideCase{"PasteText",
                             [](CTracingTransferControl& control, HWND owner) {
                                 // The clipboard is emptied first, so text is the only format left
                                 // and the paste takes the text route. The closing "\r\n" ends the
                                 // one line and gives no second, empty record.
                                 PutOnClipboard(owner, {{CF_TEXT, TextBytes("t\tu\r\n")}});
                                 control.PasteRecords();
                             },
                             {"RecordsFromText", "RecordFromTextLine t\tu", "NotifyPastingTextLine 2",
                              "AppendRecord t", "RebuildRows"}}),
    [](const ::testing::TestParamInfo<TransferOverrideCase>& info) { return info.param.name; });
