// A rebuild takes over the rows of the last one for records it shows again: the rows a
// person sees (order, depth, expansion, selection, focus) are those a rebuild making every
// row anew shows, rows hidden by a filter come back, derived controls still make each
// row themselves, and nothing is left alive once the control is gone.
#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "tests/support/Records.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

namespace {

// Rows without a record, or whose record has no first item, read as "group", so group rows can be
// listed and searched along with body rows.
std::string NameOf(const CGRZReportRow* row)
{
    CGRZReportRecord* record = row->GetRecord();
    return record && record->GetItem(0) ? record->GetItem(0)->GetCaption(nullptr).Str() : std::string("group");
}

// A derived control changes nothing, yet makes every row anew at each rebuild: what it
// shows is what a rebuild without reuse shows.
class FreshRowsControl : public CGRZReportControl
{
};

// Counts the rows it is asked for and the InitRow calls they get.
class CountingRow : public CGRZReportRow_Batch
{
public:
    // The counter belongs to the control. The reference is used only in InitRow, so a row released
    // after the derived control's members are gone does not touch it.
    explicit CountingRow(int& initCalls) : m_initCalls(initCalls) {}
    void InitRow(CGRZReportControl* control, CGRZReportRecord* record) override
    {
        ++m_initCalls;
        CGRZReportRow_Batch::InitRow(control, record);
    }

private:
    int& m_initCalls;
};

// Overrides CreateRow without calling the base, so createCalls is the number of rows the control
// asked for and initCalls the number it then set up.
class CountingControl : public CGRZReportControl
{
public:
    CGRZReportRow* CreateRow() override
    {
        ++createCalls;
        return new CountingRow(initCalls);
    }

    int createCalls = 0;
    int initCalls = 0;
};

// What a person sees of the body rows, one line per row.
std::vector<std::string> Shown(CGRZReportControl& control)
{
    // The two controls hold different row objects, so they can be compared only through text.
    // Position, child index, depth and parent are included because a row taken over from an
    // earlier rebuild could still carry its old values.
    std::vector<std::string> lines;
    CGRZReportRows* rows = control.GetRows();
    for (int index = 0; index < rows->GetCount(); ++index)
    {
        CGRZReportRow* row = rows->GetAt(index);
        std::string line = NameOf(row) + " depth " + std::to_string(row->GetTreeDepth()) + " level " +
                           std::to_string(row->GetGroupLevel()) + (row->IsExpanded() ? " open" : " closed") +
                           (row->HasChildren() ? " parent" : "") + (row->IsSelected() ? " selected" : "") +
                           (row->IsFocused() ? " focused" : "") + " index " + std::to_string(row->GetIndex()) +
                           " child " + std::to_string(row->GetChildIndex());
        if (row->GetParentRow())
            line += " under " + NameOf(row->GetParentRow());
        lines.push_back(line);
    }
    return lines;
}

// Holds one control with its window and data. The tests build two of these that differ only in the
// control's class, so a difference in what they show comes from the way rows are made.
class ReportUnderTest
{
public:
    explicit ReportUnderTest(std::unique_ptr<CGRZReportControl> made) : control(std::move(made))
    {
        control->Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 100);
        CGRZReportColumns* columns = control->GetColumns();
        name = columns->Add(new CGRZReportColumn(0, "Name", 100, FALSE, -1, TRUE, TRUE));
        kind = columns->Add(new CGRZReportColumn(1, "Kind", 100, FALSE, -1, TRUE, TRUE));
        control->SetMultipleSelection(TRUE);
        // The order is neither by name nor by kind, so sorting and grouping both move rows. The
        // cases refer to these positions: delta 0, alpha 1, echo 2, charlie 3, bravo 4.
        const char* records[][2] = {{"delta", "b"}, {"alpha", "a"}, {"echo", "b"}, {"charlie", "a"}, {"bravo", "b"}};
        for (const auto& texts : records)
            control->AppendRecord(MakeRecord({texts[0], texts[1]}));
        // Charlie gets one child of each kind and is opened, which makes seven visible rows: five
        // records and two children.
        CGRZReportRecord* parent = control->GetRecords()->GetAt(3);
        parent->GetChildren()->Add(MakeRecord({"charlie one", "a"}));
        parent->GetChildren()->Add(MakeRecord({"charlie two", "b"}));
        parent->SetExpanded(TRUE);
        // Makes the first set of rows. Without it the rebuild after a case's change would have
        // none to take over.
        control->RebuildRows();
    }

    // Must stay above the control: members are destroyed in reverse order, so the control goes
    // before its owner window.
    TestOwnerWindow owner;
    std::unique_ptr<CGRZReportControl> control;
    CGRZReportColumn* name = nullptr;
    CGRZReportColumn* kind = nullptr;
};

// Searches the visible list only, so a row that is filtered out or under a closed parent gives
// null. The first match wins.
CGRZReportRow* RowNamed(CGRZReportControl& control, const char* name)
{
    CGRZReportRows* rows = control.GetRows();
    for (int index = 0; index < rows->GetCount(); ++index)
        if (NameOf(rows->GetAt(index)) == name)
            return rows->GetAt(index);
    return nullptr;
}

struct ReuseCase
{
    // Used as the test's suffix in GoogleTest, so it has to be unique and free of spaces.
    const char* name;
    // Changes what the next rebuild shows, as an owner or a person does.
    std::function<void(ReportUnderTest& report)> change;
};

void PrintTo(const ReuseCase& test, std::ostream* out)
{
    *out << test.name;
}

class RowReuseTest : public ::testing::TestWithParam<ReuseCase>
{
protected:
    RowReuseTest()
        : reusing(std::make_unique<CGRZReportControl>()), fresh(std::make_unique<FreshRowsControl>())
    {
    }

    // Both controls go through the same steps: the change, then a rebuild.
    void ChangeAndRebuild()
    {
        // The change runs once for each report, so a case must look up rows and records in the
        // report it is given and keep no pointers between the two calls.
        for (ReportUnderTest* report : {&reusing, &fresh})
        {
            GetParam().change(*report);
            report->control->RebuildRows();
        }
    }

    ReportUnderTest reusing;
    ReportUnderTest fresh;
};

} // namespace

// The comparison comes after the second rebuild. In the case filtering by "ar" the first one shows
// only charlie and its children, and the second has to bring back delta, alpha, echo and bravo as
// fresh rows would look.
TEST_P(RowReuseTest, ARebuildThatReusesRowsShowsWhatFreshRowsShow)
{
    ChangeAndRebuild();
    // And once more, so that rows kept by the first rebuild come back in the second.
    for (ReportUnderTest* report : {&reusing, &fresh})
    {
        report->control->SetFilterText("");
        report->control->RebuildRows();
    }

    EXPECT_EQ(Shown(*reusing.control), Shown(*fresh.control));
    // The focused index is held against the fresh control separately from the " focused" mark in
    // the lines, so the control's own answer and the row's state must both agree.
    EXPECT_EQ(reusing.control->GetFocusedRowIndex(CGRZReportRow::kindBody),
              fresh.control->GetFocusedRowIndex(CGRZReportRow::kindBody));
}

INSTANTIATE_TEST_SUITE_P(
    Changes, RowReuseTest,
    ::testing::Values(
        ReuseCase{"NothingChanged", [](ReportUnderTest&) {}},
        ReuseCase{"SortedByName",
                  [](ReportUnderTest& report) { report.control->GetColumns()->GetSortOrder()->Add(report.name, FALSE); }},
        ReuseCase{"GroupedByKind",
                  [](ReportUnderTest& report) {
                      // Only the orders change here; the group rows appear with the rebuild that
                      // follows in ChangeAndRebuild.
                      report.control->GetColumns()->GetGroupsOrder()->Add(report.kind);
                      report.control->GetColumns()->GetSortOrder()->Add(report.name);
                  }},
        ReuseCase{"FilteredThenCleared", [](ReportUnderTest& report) { report.control->SetFilterText("ar"); }},
        ReuseCase{"FocusSelectionAndExpansionChanged",
                  [](ReportUnderTest& report) {
                      CGRZReportControl& control = *report.control;
                      // Closing charlie hides only its children. Echo and alpha are top-level
                      // rows, so RowNamed still finds them in the next two lines.
                      RowNamed(control, "charlie")->SetExpanded(FALSE);
                      control.FocusRow(RowNamed(control, "echo"));
                      control.GetSelectedRows()->Add(RowNamed(control, "alpha"));
                  }},
        ReuseCase{"RecordsMovedRemovedAndAdded",
                  [](ReportUnderTest& report) {
                      CGRZReportRecords* records = report.control->GetRecords();
                      // Traced through, the records go from delta, alpha, echo, charlie, bravo to
                      // alpha, echo, charlie, bravo, delta after the move. Index 1 is then echo,
                      // which is removed, and foxtrot goes in front: foxtrot, alpha, charlie,
                      // bravo, delta.
                      CGRZReportRecord* moved = records->GetAt(0);
                      moved->InternalAddRef(); // the collection's, handed back with the record
                      records->Remove(moved);
                      records->Add(moved);
                      records->Remove(records->GetAt(1));
                      records->InsertAt(0, MakeRecord({"foxtrot", "a"}));
                  }},
        ReuseCase{"RecordHiddenAndShownAgain",
                  [](ReportUnderTest& report) {
                      CGRZReportRecord* record = report.control->GetRecords()->GetAt(2);
                      record->SetVisible(FALSE);
                      // Builds the list while echo is hidden. Without this rebuild the two
                      // SetVisible calls would cancel out and echo would never have left the list.
                      report.control->RebuildRows();
                      record->SetVisible(TRUE);
                  }}));

// Collects each top-level row by its record's position, not by its place on screen. Sorting moves
// rows but leaves the records where they are, so equal pointers at an index mean the same row
// still serves the same record.
TEST(RowReuse, ARebuildThatChangesOnlyTheOrderKeepsTheRows)
{
    ReportUnderTest report(std::make_unique<CGRZReportControl>());
    CGRZReportControl& control = *report.control;
    std::vector<CGRZReportRow*> before;
    for (int index = 0; index < control.GetRecords()->GetCount(); ++index)
        before.push_back(control.GetPlainRows()->FindRow(control.GetRecords()->GetAt(index)));

    control.GetColumns()->GetSortOrder()->Add(report.name);
    control.RebuildRows();

    for (int index = 0; index < control.GetRecords()->GetCount(); ++index)
        EXPECT_EQ(before[static_cast<size_t>(index)],
                  control.GetPlainRows()->FindRow(control.GetRecords()->GetAt(index)))
            << index;
    // Shows that the sort took effect; unchanged rows alone would prove nothing if the order had
    // stayed the same.
    EXPECT_EQ("alpha", NameOf(control.GetRows()->GetAt(0)));
}

// Keeps the row pointers from before the filter and expects the same objects afterwards, both for
// echo, which stays on show, and for delta, which is away for one rebuild.
TEST(RowReuse, RowsHiddenByAFilterComeBackWhenItIsCleared)
{
    ReportUnderTest report(std::make_unique<CGRZReportControl>());
    CGRZReportControl& control = *report.control;
    CGRZReportRow* delta = RowNamed(control, "delta");
    CGRZReportRow* echo = RowNamed(control, "echo");

    control.SetFilterText("echo");
    control.RebuildRows();
    ASSERT_EQ(1, control.GetRows()->GetCount());
    EXPECT_EQ(echo, control.GetRows()->GetAt(0));

    control.SetFilterText("");
    control.RebuildRows();
    EXPECT_EQ(delta, RowNamed(control, "delta"));
    // Delta is the first record and there is no sort order, so its returning row must again have
    // index 0 and count as visible.
    EXPECT_EQ(0, delta->GetIndex());
    EXPECT_TRUE(delta->IsVisible());
}

TEST(RowReuse, ADerivedControlMakesEveryRowItselfAtEachRebuild)
{
    TestOwnerWindow owner;
    CountingControl control;
    control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 100);
    CGRZReportColumn* name = control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100, FALSE, -1, TRUE, TRUE));
    for (const char* text : {"b", "c", "a"})
        control.AppendRecord(MakeRecord({text}));

    // The steps build on each other: the sort order added in the second still holds in the third
    // and fourth. The expected number is how many of the three records pass the filter at that
    // step.
    struct Step
    {
        const char* name;
        std::function<void()> change;
        int rows;
    } steps[] = {{"first", [] {}, 3},
                 {"sorted", [&] { control.GetColumns()->GetSortOrder()->Add(name); }, 3},
                 {"filtered", [&] { control.SetFilterText("a"); }, 1},
                 {"cleared", [&] { control.SetFilterText(""); }, 3}};
    for (const Step& step : steps)
    {
        // Counts are taken per rebuild, so both start from zero at each step. Left running, the
        // second step would read 6 instead of 3.
        control.createCalls = control.initCalls = 0;
        step.change();
        control.RebuildRows();
        EXPECT_EQ(step.rows, control.createCalls) << step.name;
        EXPECT_EQ(step.rows, control.initCalls) << step.name;
        EXPECT_EQ(step.rows, control.GetRows()->GetCount()) << step.name;
    }
}

TEST(RowReuse, RowsKeptForHiddenRecordsGoWithTheControl)
{
    // The counters are static and may include objects from elsewhere, so the test compares against
    // their values before the report existed and not against zero.
    const long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    const long dataBefore = CGRZReportDataAllocator::GetLiveCount();
    {
        // The inner block ends the report's life before the last two checks, which expect both
        // counts back exactly where they began.
        ReportUnderTest report(std::make_unique<CGRZReportControl>());
        report.control->SetFilterText("alpha");
        report.control->RebuildRows();
        EXPECT_EQ(1, report.control->GetRows()->GetCount());
        // The records the filter hides keep their rows for a later rebuild.
        EXPECT_GT(CGRZReportRowAllocator::GetLiveCount(), rowsBefore + 1);
    }
    EXPECT_EQ(rowsBefore, CGRZReportRowAllocator::GetLiveCount());
    EXPECT_EQ(dataBefore, CGRZReportDataAllocator::GetLiveCount());
}

TEST(RowReuse, ClearingTheContentReleasesTheKeptRowsAndTheirRecords)
{
    ReportUnderTest report(std::make_unique<CGRZReportControl>());
    // Read with the report already built, unlike in the test above, so this number includes its
    // rows. A lower count after ClearContent therefore means that rows were released.
    const long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    report.control->SetFilterText("alpha");
    report.control->RebuildRows();
    // The filter hides records without removing them, so all of them are still in this count. The
    // report stays alive through the checks, which is why they ask for fewer objects and not for
    // an exact number.
    const long dataWithRecords = CGRZReportDataAllocator::GetLiveCount();

    report.control->ClearContent();

    EXPECT_LT(CGRZReportRowAllocator::GetLiveCount(), rowsBefore);
    EXPECT_LT(CGRZReportDataAllocator::GetLiveCount(), dataWithRecords);
    EXPECT_EQ(0, report.control->GetRows()->GetCount());
}
