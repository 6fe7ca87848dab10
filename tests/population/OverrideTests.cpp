// A derived control that replaces the population's steps is called for each of them, in
// the order the rebuild and the incremental operations take them.
#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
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
#include <ostream>
#include <string>
#include <vector>

namespace {

// Falls back to "-" for a null record or one without a first item, so the overrides below can log
// a record without checking it first.
std::string NameOf(CGRZReportRecord* record)
{
    return record && record->GetItem(0) ? record->GetItem(0)->GetCaption(nullptr).Str() : std::string("-");
}

// Writes down each overridden step it is asked for, then does it as the control does.
class CTracingReportControl : public CGRZReportControl
{
public:
    // Child lists come through here as well: when the rebuild reaches b, "BuildRowTree 1" follows
    // the CreateRow for b, so b1's row exists before the level above is sorted.
    void BuildRowTree(CGRZReportRows* rows, CGRZReportRow* parentRow, CGRZReportRecords* records) override
    {
        calls.push_back("BuildRowTree " + std::to_string(records->GetCount()));
        CGRZReportControl::BuildRowTree(rows, parentRow, records);
    }
    void SortRows(CGRZReportRows* rows) override
    {
        // The count is of rows, not records, so it shows what the filter left: with the filter
        // text "b" one of the two top-level records gets a row and the entry reads "SortRows 1".
        calls.push_back("SortRows " + std::to_string(rows->GetCount()));
        CGRZReportControl::SortRows(rows);
    }
    int BuildGroupTree() override
    {
        calls.push_back("BuildGroupTree");
        return CGRZReportControl::BuildGroupTree();
    }
    // Asked before a row is made for the record. With the filter text "b", record a gets this
    // entry and FilterRecordByText but no CreateRow, while b gets all three.
    BOOL IsRecordFiltered(CGRZReportRecord* record, const char* filterText, BOOL includePreview) override
    {
        calls.push_back("IsRecordFiltered " + NameOf(record));
        return CGRZReportControl::IsRecordFiltered(record, filterText, includePreview);
    }
    // In the cases below this shows up only after SetFilterText; the plain rebuild goes from
    // IsRecordFiltered straight to CreateRow.
    BOOL FilterRecordByText(CGRZReportRecord* record, const char* filterText, BOOL includePreview) override
    {
        calls.push_back("FilterRecordByText " + NameOf(record));
        return CGRZReportControl::FilterRecordByText(record, filterText, includePreview);
    }
    CGRZReportRow* CreateRow() override
    {
        calls.push_back("CreateRow");
        return CGRZReportControl::CreateRow();
    }
    CGRZReportRow* CreateGroupRow() override
    {
        calls.push_back("CreateGroupRow");
        return CGRZReportControl::CreateGroupRow();
    }
    int InsertRowAt(int index, CGRZReportRow* row) override
    {
        calls.push_back("InsertRowAt " + std::to_string(index));
        return CGRZReportControl::InsertRowAt(index, row);
    }
    int InsertChildRows(int index, CGRZReportRow* row) override
    {
        // The index is that of the row being opened, not of its first child: expanding the group
        // row at 0 logs "InsertChildRows 0".
        calls.push_back("InsertChildRows " + std::to_string(index));
        return CGRZReportControl::InsertChildRows(index, row);
    }
    void ExpandRow(CGRZReportRow* row) override
    {
        // Like the other overrides, this logs before calling the base, so a step stands in the
        // trace ahead of the steps it calls in turn. Logging afterwards would turn the nested
        // order round.
        calls.push_back("ExpandRow " + std::to_string(row->GetIndex()));
        CGRZReportControl::ExpandRow(row);
    }
    void CollapseRow(CGRZReportRow* row) override
    {
        calls.push_back("CollapseRow " + std::to_string(row->GetIndex()));
        CGRZReportControl::CollapseRow(row);
    }
    void ReindexRows(BOOL updateScrollBars, BOOL reverse) override
    {
        calls.push_back("ReindexRows");
        CGRZReportControl::ReindexRows(updateScrollBars, reverse);
    }
    BOOL RemoveRecordInPlace(CGRZReportRecord* record, BOOL updateScrollBars, BOOL removeFromRecords) override
    {
        calls.push_back("RemoveRecordInPlace " + NameOf(record));
        return CGRZReportControl::RemoveRecordInPlace(record, updateScrollBars, removeFromRecords);
    }
    BOOL RemoveRowInPlace(CGRZReportRow* row, BOOL updateScrollBars) override
    {
        // A group row is logged by kind, as it has no record to name. Removing b's group row then
        // comes back here for b, which goes on to RemoveRecordInPlace for b and for its child b1.
        calls.push_back("RemoveRowInPlace " + (row->IsGroupRow() ? std::string("group") : NameOf(row->GetRecord())));
        return CGRZReportControl::RemoveRowInPlace(row, updateScrollBars);
    }
    void AddRecordInPlace(CGRZReportRecord* record, CGRZReportRecord* parentRecord, int rowIndex,
                          int recordIndex) override
    {
        calls.push_back("AddRecordInPlace " + NameOf(record));
        CGRZReportControl::AddRecordInPlace(record, parentRecord, rowIndex, recordIndex);
    }

    // Emptied at the end of the fixture's constructor, so a test compares only what its own action
    // caused.
    std::vector<std::string> calls;
};

struct OverrideCase
{
    // Becomes the last part of the test's name, so it must be unique in the suite and made of
    // letters, digits and underscores.
    const char* name;
    // Runs on a control showing "a" (group x) and "b" (group y) and its child "b1",
    // grouped by the second column, with the trace emptied.
    std::function<void(CTracingReportControl& control)> action;
    // The complete trace in order; a step too many or too few fails the case just as a wrong one
    // does.
    std::vector<std::string> calls;
};

// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of
// OverrideCase. Without it a failing case is printed as raw bytes.
void PrintTo(const OverrideCase& test, std::ostream* out)
{
    *out << test.name;
}

class OverrideTest : public ::testing::TestWithParam<OverrideCase>
{
protected:
    OverrideTest()
    {
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 100);
        control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100, FALSE, -1, TRUE, TRUE));
        group = control.GetColumns()->Add(new CGRZReportColumn(1, "Group", 100, FALSE, -1, TRUE, TRUE));
        control.AppendRecord(MakeRecord({"a", "x"}));
        CGRZReportRecord* b = control.AppendRecord(MakeRecord({"b", "y"}));
        b->GetChildren()->Add(MakeRecord({"b1", "y"}));
        // Puts b1 in the visible list, which then reads group x, a, group y, b, b1. Those five
        // rows are why the case that adds a record in a new group z expects "InsertRowAt 5".
        b->SetExpanded(TRUE);
        control.GetColumns()->GetGroupsOrder()->Add(group);
        // The removing, adding and collapsing cases work on rows that already stand, so the rows
        // are built here and the steps this takes are dropped from the trace.
        control.RebuildRows();
        control.calls.clear();
    }

    // Declared before the control, so it is destroyed after it and the owner window outlives the
    // control created in it.
    TestOwnerWindow owner;
    CTracingReportControl control;
    CGRZReportColumn* group;
};

// Finds the body row in the visible list and returns the row above it. The result is null when no
// visible row has the name, so callers must pass a record that is showing, and one directly under
// its group row: for "b1" the parent would be b's row.
CGRZReportRow* GroupRowOf(CTracingReportControl& control, const char* name)
{
    for (int index = 0; index < control.GetRows()->GetCount(); ++index)
    {
        CGRZReportRow* row = control.GetRows()->GetAt(index);
        if (row->GetRecord() && NameOf(row->GetRecord()) == name)
            return row->GetParentRow();
    }
    return nullptr;
}

} // namespace

TEST_P(OverrideTest, EachStepGoesThroughTheDerivedControl)
{
    GetParam().action(control);
    EXPECT_EQ(control.calls, GetParam().calls);
}

INSTANTIATE_TEST_SUITE_P(
    Operations, OverrideTest,
    ::testing::Values(
        OverrideCase{"Rebuild",
                     [](CTracingReportControl& control) { control.RebuildRows(); },
                     {"BuildRowTree 2", "IsRecordFiltered a", "CreateRow", "IsRecordFiltered b", "CreateRow",
                      "BuildRowTree 1", "IsRecordFiltered b1", "CreateRow", "SortRows 2", "BuildGroupTree",
                      "CreateGroupRow", "CreateGroupRow"}},
        OverrideCase{"RebuildWithFilterText",
                     [](CTracingReportControl& control) {
                         // Adds nothing to the trace by itself, as the expected list begins with
                         // the rebuild's "BuildRowTree 2". The text matches b and b1, so only
                         // group y is left and one CreateGroupRow is expected.
                         control.SetFilterText("b");
                         control.RebuildRows();
                     },
                     {"BuildRowTree 2", "IsRecordFiltered a", "FilterRecordByText a", "IsRecordFiltered b",
                      "FilterRecordByText b", "CreateRow", "BuildRowTree 1", "IsRecordFiltered b1",
                      "FilterRecordByText b1", "CreateRow", "SortRows 1", "BuildGroupTree", "CreateGroupRow"}},
        OverrideCase{"RebuildWithSortedChildren",
                     [](CTracingReportControl& control) {
                         // The child list is now sorted too, and before the top level: "SortRows
                         // 1" for b1, then "SortRows 2" for a and b.
                         control.SetSortChildRows(TRUE);
                         control.RebuildRows();
                     },
                     {"BuildRowTree 2", "IsRecordFiltered a", "CreateRow", "IsRecordFiltered b", "CreateRow",
                      "BuildRowTree 1", "IsRecordFiltered b1", "CreateRow", "SortRows 1", "SortRows 2",
                      "BuildGroupTree", "CreateGroupRow", "CreateGroupRow"}},
        OverrideCase{"AddInANewGroup",
                     [](CTracingReportControl& control) { control.AddRecordInPlace(MakeRecord({"c", "z"}), nullptr, -1, -1); },
                     {"AddRecordInPlace c", "CreateRow", "CreateGroupRow", "InsertRowAt 5"}},
        OverrideCase{"RemoveAGroupRow",
                     [](CTracingReportControl& control) { control.RemoveRowInPlace(GroupRowOf(control, "b"), TRUE); },
                     {"RemoveRowInPlace group", "RemoveRowInPlace b", "RemoveRecordInPlace b",
                      "RemoveRecordInPlace b1"}},
        OverrideCase{"CollapseAndExpandAGroupRow",
                     [](CTracingReportControl& control) {
                         // Fetched once and used for both steps, because a, by which it is found,
                         // is no longer in the visible list after the collapse.
                         CGRZReportRow* groupRow = GroupRowOf(control, "a");
                         groupRow->SetExpanded(FALSE);
                         groupRow->SetExpanded(TRUE);
                     },
                     {"CollapseRow 0", "ReindexRows", "ExpandRow 0", "InsertChildRows 0", "ReindexRows"}}),
    [](const ::testing::TestParamInfo<OverrideCase>& info) { return info.param.name; });
