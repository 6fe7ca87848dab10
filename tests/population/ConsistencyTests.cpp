// Random operations with a fixed seed: after each one the visible list, the row tree, the
// selection and the records must agree, and nothing may outlive the control.
#include "tests/support/ReportFixture.h"

#include "report/model/HeapObject.h"
#include "report/model/ReportRecordItemNumber.h"

#include <functional>
#include <random>
#include <set>
#include <sstream>
#include <string>

namespace {

// What an operation may do to the selected rows.
enum class SelectionRule
{
    any,      // it may select or deselect rows
    kept,     // the same rows stay selected
    narrowed  // the rows that stay listed stay selected, no others
};

// What a step did: its name goes into the failure message, and its rule tells
// SelectedRowsSnapshot::Follows how strictly to compare the selection.
struct Operation
{
    std::string name;
    SelectionRule selection;
};

// Drives the control through its public operations, with every choice drawn from one generator.
// The seed is fixed, so a failing step number leads to the same sequence of operations in the next
// run of the same build.
class RandomOperations
{
public:
    explicit RandomOperations(CGRZReportControl& control) : m_control(control)
    {
        m_name = control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 80));
        m_city = control.GetColumns()->Add(new CGRZReportColumn(1, "City", 80));
        m_number = control.GetColumns()->Add(new CGRZReportColumn(2, "Number", 80));
        for (int n = 0; n < 40; ++n)
            control.AppendRecord(NewRecord());
        // The first records are appended in bulk and turned into rows by one rebuild. Later
        // additions go through AddRecordInPlace, which has to update the rows without one.
        control.RebuildRows();
    }

    // One random operation.
    Operation Step()
    {
        const int records = m_control.GetRecords()->GetCount();
        // Choices 14 and 15 repeat the two add operations, so a small report tends to grow. Above
        // 120 top-level records they are no longer drawn, which keeps the 3000 steps from growing
        // the report too far.
        int choice = Pick(records > 120 ? 14 : 16);
        switch (choice)
        {
        case 0:
        case 14:
            // One time in three the last argument is drawn from -1 to records, which covers both
            // ends of the list. Otherwise it is -1.
            m_control.AddRecordInPlace(NewRecord(), nullptr, -1, Pick(3) == 0 ? Pick(records + 2) - 1 : -1);
            return {"add", SelectionRule::kept};
        case 1:
        case 15:
            if (CGRZReportRecord* parent = AnyRecord())
            {
                CGRZReportRecord* child = NewRecord();
                m_control.AddRecordInPlace(child, parent, Pick(4) - 1, -1);
                return {"add child", SelectionRule::kept};
            }
            return {"no parent", SelectionRule::kept};
        case 2:
            // AnyRecord also picks nested records, so whole branches can go. Selected rows that
            // leave the list drop out of the selection, and the others must stay selected.
            if (CGRZReportRecord* record = AnyRecord())
                m_control.RemoveRecordInPlace(record, Pick(2), TRUE);
            return {"remove record", SelectionRule::narrowed};
        case 3:
            if (CGRZReportRow* row = AnyListedRow())
                m_control.RemoveRowInPlace(row, Pick(2));
            return {"remove row", SelectionRule::narrowed};
        case 4:
            if (CGRZReportRecord* record = AnyRecord())
            {
                // The casts rely on the order in which NewRecord adds the items: name, city,
                // number. The values change first and RepositionRecord then moves the row to fit
                // its new sort and group keys.
                static_cast<CGRZReportRecordItemText*>(record->GetItem(1))->SetValue(CityName());
                static_cast<CGRZReportRecordItemNumber*>(record->GetItem(2))->SetValue(Pick(10));
                m_control.RepositionRecord(record, Pick(2));
            }
            return {"reposition", SelectionRule::any};
        case 5:
            ChangeSortOrder();
            m_control.ResortRows();
            return {"resort", SelectionRule::any};
        case 6:
            ChangeGroupsOrder();
            m_control.RebuildRows();
            return {"regroup", SelectionRule::any};
        case 7:
        {
            const char* filters[] = {"", "", "a", "1", "c 2", "oslo"};
            // Filter text, child mode and child sorting change together and are applied by the
            // single rebuild after them, so their combinations are tested as well.
            m_control.SetFilterText(filters[Pick(6)]);
            m_control.SetChildFilterMode(Pick(3));
            m_control.SetSortChildRows(Pick(2));
            m_control.RebuildRows();
            return {"filter", SelectionRule::any};
        }
        case 8:
        case 9:
            if (CGRZReportRow* row = AnyListedRow())
                row->SetExpanded(choice == 8);
            // Expanding only adds rows to the list, so the selection must stay as it is.
            // Collapsing takes rows out of it, so there the selection may change.
            return {choice == 8 ? "expand" : "collapse", choice == 8 ? SelectionRule::kept : SelectionRule::any};
        case 10:
            if (Pick(2))
                m_control.ExpandAll();
            else
                m_control.CollapseAll();
            return {"expand or collapse all", SelectionRule::any};
        case 11:
            Select();
            return {"select", SelectionRule::any};
        case 12:
            // Only the flag changes. With no rebuild here, the list and the selection must stay
            // the same, and a later operation finds the new flag.
            if (CGRZReportRecord* record = AnyRecord())
                record->SetVisible(!record->IsVisible());
            return {"toggle visible", SelectionRule::kept};
        default:
            // The index runs from -1, no focus, to the last row. Moving the focus this way must
            // not touch the selection.
            m_control.SetFocusedRowIndex(CGRZReportRow::kindBody, Pick(m_control.GetRows()->GetCount() + 1) - 1);
            return {"focus", SelectionRule::kept};
        }
    }

private:
    // Gives 0 to count - 1, and 0 for an empty range. With no rows listed, AnyListedRow therefore
    // asks for row 0, which is why its callers test the result for null.
    int Pick(int count) { return count > 0 ? static_cast<int>(m_random() % static_cast<unsigned>(count)) : 0; }

    const char* CityName()
    {
        // "Oslo" and "oslo" differ only in case, which gives the case setting drawn in
        // ChangeGroupsOrder something to act on.
        const char* cities[] = {"Oslo", "oslo", "Rome", "Lima", "Cairo"};
        return cities[Pick(5)];
    }

    CGRZReportRecord* NewRecord()
    {
        // The running number makes each name unique, which helps in failure messages. The random
        // letter in front, a to f, keeps the name order different from the order of creation.
        std::string name = std::string(1, static_cast<char>('a' + Pick(6))) + std::to_string(m_created++);
        CGRZReportRecord* record = MakeRecord({name.c_str(), CityName()});
        record->AddItem(new CGRZReportRecordItemNumber(Pick(10)));
        record->SetExpanded(Pick(2));
        return record;
    }

    // Any record of the tree of records, or null.
    CGRZReportRecord* AnyRecord()
    {
        std::vector<CGRZReportRecord*> all;
        // The lambda is held in a std::function so that it can call itself. It walks the children
        // depth first, so a record at any level can be picked, whether or not a row shows it.
        std::function<void(CGRZReportRecords*)> collect = [&](CGRZReportRecords* records) {
            for (int n = 0; n < records->GetCount(); ++n)
            {
                all.push_back(records->GetAt(n));
                if (records->GetAt(n)->HasChildren())
                    collect(records->GetAt(n)->GetChildren());
            }
        };
        collect(m_control.GetRecords());
        return all.empty() ? nullptr : all[static_cast<size_t>(Pick(static_cast<int>(all.size())))];
    }

    CGRZReportRow* AnyListedRow()
    {
        return m_control.GetRows()->GetAt(Pick(m_control.GetRows()->GetCount()));
    }

    void ChangeSortOrder()
    {
        CGRZReportColumn* columns[] = {m_name, m_city, m_number};
        CGRZReportColumnOrder* order = m_control.GetColumns()->GetSortOrder();
        order->RemoveAll();
        // Adds none, one or two sort keys. Both draws may pick the same column, so the order also
        // has to cope with a repeated key.
        for (int n = Pick(3); n > 0; --n)
            order->Add(columns[Pick(3)], Pick(2));
    }

    void ChangeGroupsOrder()
    {
        CGRZReportColumnOrder* order = m_control.GetColumns()->GetGroupsOrder();
        order->RemoveAll();
        m_control.GetRecords()->SetCaseSensitive(Pick(2));
        // 0 leaves the report ungrouped, 1 groups by city in a random direction, and 2 nests city
        // groups inside number groups.
        switch (Pick(3))
        {
        case 1:
            m_city->SetSortIncreasing(Pick(2));
            order->Add(m_city);
            break;
        case 2:
            order->Add(m_number);
            order->Add(m_city);
            break;
        }
    }

    void Select()
    {
        CGRZReportSelectedRows* selection = m_control.GetSelectedRows();
        int count = m_control.GetRows()->GetCount();
        if (count == 0)
            return;
        switch (Pick(4))
        {
        case 0:
            selection->Select(AnyListedRow());
            break;
        case 1:
        {
            int first = Pick(count);
            // The range stays inside the list: with 10 rows and first = 7, Pick(3) puts its last
            // row between 7 and 9.
            selection->AddRange(first, first + Pick(count - first));
            break;
        }
        case 2:
            selection->Toggle(AnyListedRow());
            break;
        default:
            selection->SelectFromAnchor(Pick(count), Pick(count));
            break;
        }
    }

    CGRZReportControl& m_control;
    std::mt19937 m_random{20240611u};
    int m_created = 0;
    CGRZReportColumn* m_name;
    CGRZReportColumn* m_city;
    CGRZReportColumn* m_number;
};

// Everything that must hold between operations; an empty text when it does.
std::string CheckConsistency(CGRZReportControl& control)
{
    // Faults are gathered instead of stopping at the first, so one message shows how far the
    // disagreement reaches.
    std::ostringstream fault;
    CGRZReportRows* list = control.GetRows();

    // The visible list is the expanded part of the tree, in tree order, each row numbered.
    std::vector<CGRZReportRow*> expected;
    std::set<CGRZReportRow*> inTree;
    // Visits the whole tree and passes down whether the rows are listed. Below a collapsed row
    // that flag is false at every depth, and such rows must have index -1 and not be visible, even
    // if they are expanded themselves.
    std::function<void(CGRZReportRows*, CGRZReportRow*, bool)> walk = [&](CGRZReportRows* rows, CGRZReportRow* parent,
                                                                          bool listed) {
        for (int n = 0; n < rows->GetCount(); ++n)
        {
            CGRZReportRow* row = rows->GetAt(n);
            inTree.insert(row);
            // A row must be found at its own child index in the collection it names as its parent,
            // and must point to the row that owns this collection.
            if (row->GetParentRows() != rows || row->GetChildIndex() != n || row->GetParentRow() != parent)
                fault << "tree links of " << RowText(row) << "; ";
            if (listed)
                expected.push_back(row);
            else if (row->GetIndex() != -1 || row->IsVisible())
                fault << "unlisted row " << RowText(row) << " has index " << row->GetIndex() << "; ";
            if (row->IsGroupRow() && !row->HasChildren())
                fault << "empty group row " << RowText(row) << "; ";
            if (row->HasChildren())
                walk(row->GetChildren(), row, listed && row->IsExpanded());
        }
    };
    walk(control.GetPlainRows(), nullptr, true);
    if (static_cast<int>(expected.size()) != list->GetCount())
        fault << "list has " << list->GetCount() << " rows, the tree " << expected.size() << "; ";
    for (int index = 0; index < list->GetCount(); ++index)
    {
        CGRZReportRow* row = list->GetAt(index);
        // The bound on index matters when the list is longer than the tree, a fault that is
        // reported above. After the first wrong row the loop ends, because one shift would make
        // all later rows differ too.
        if (index < static_cast<int>(expected.size()) && row != expected[static_cast<size_t>(index)])
        {
            fault << "row " << index << " is " << RowText(row) << " out of tree order; ";
            break;
        }
        if (row->GetIndex() != index || !row->IsVisible())
            fault << "row " << index << " has index " << row->GetIndex() << "; ";
    }

    // Every body row shows a record held by the records, at its index.
    for (CGRZReportRow* row : inTree)
    {
        CGRZReportRecord* record = row->GetRecord();
        // Rows without a record, such as group rows, have nothing to check here.
        if (!record)
            continue;
        CGRZReportRecords* holder = record->GetRecords();
        if (!holder || holder->GetAt(record->GetIndex()) != record)
        {
            fault << "row " << RowText(row) << " shows a record outside the records; ";
            continue;
        }
        // Climbs from the record's collection through the owner records to the control's own. If a
        // parent was removed, the climb ends at null instead, and its child rows should have gone
        // from the tree with it.
        while (holder && holder != control.GetRecords())
        {
            CGRZReportRecord* owner = holder->GetOwnerRecord();
            holder = owner ? owner->GetRecords() : nullptr;
        }
        if (!holder)
            fault << "row " << RowText(row) << " shows a record of a removed parent; ";
    }

    // The selection holds sorted, disjoint, valid positions of the list.
    int previousEnd = 0;
    for (const SELECTED_BLOCK& block : control.GetSelectedRows()->GetBlocks())
    {
        // Blocks are half open: in a list of 10 rows (7, 10) covers the last three and (7, 11) is
        // out of range. Neighbours such as (2, 5) and (5, 7) pass, since only overlapping, empty
        // or unsorted blocks are faults.
        if (block.begin < previousEnd || block.begin >= block.end || block.end > list->GetCount())
            fault << "selected block (" << block.begin << ", " << block.end << ") of " << list->GetCount() << "; ";
        previousEnd = block.end;
    }
    int focused = control.GetFocusedRowIndex(CGRZReportRow::kindBody);
    if (focused < -1 || focused >= list->GetCount())
        fault << "focused index " << focused << "; ";
    return fault.str();
}

// The selected rows, each held until Release.
class SelectedRowsSnapshot
{
public:
    explicit SelectedRowsSnapshot(CGRZReportControl& control)
    {
        CGRZReportSelectedRows* selection = control.GetSelectedRows();
        for (int n = 0; n < selection->GetCount(); ++n)
        {
            CGRZReportRow* row = selection->GetAt(n);
            // The reference keeps a row alive when the operation removes it from the control.
            // Follows can then still ask it whether it is visible, and no new row can appear at
            // the same address and be mistaken for it.
            row->InternalAddRef();
            m_rows.insert(row);
        }
    }
    ~SelectedRowsSnapshot()
    {
        for (CGRZReportRow* row : m_rows)
            row->InternalRelease();
    }

    // Whether the selection now holds what the rule lets it hold.
    bool Follows(SelectionRule rule, CGRZReportControl& control) const
    {
        if (rule == SelectionRule::any)
            return true;
        // Under kept, all rows of the snapshot are expected. Under narrowed, only those still
        // visible are. The sets are compared for equality, so a newly selected row is a fault as
        // well as a lost one.
        std::set<CGRZReportRow*> expected;
        for (CGRZReportRow* row : m_rows)
            if (rule == SelectionRule::kept || row->IsVisible())
                expected.insert(row);
        SelectedRowsSnapshot now(control);
        return now.m_rows == expected;
    }

private:
    std::set<CGRZReportRow*> m_rows;
};

// Takes the live counts, runs the steps in an inner block and compares the counts after it. By
// then the control, its rows and its records have been destroyed.
TEST(Consistency, RandomOperationsKeepRowsSelectionAndRecordsInAgreement)
{
    long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    long dataBefore = CGRZReportDataAllocator::GetLiveCount();
    {
        // The owner window is declared before the control, so the control is destroyed first,
        // while its parent still exists.
        TestOwnerWindow owner(400, 300);
        CGRZReportControl control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1));
        RandomOperations operations(control);
        for (int step = 0; step < 3000; ++step)
        {
            // The snapshot is taken before the step and ends with the iteration, so it holds no
            // row when the live counts are compared.
            SelectedRowsSnapshot selected(control);
            Operation operation = operations.Step();
            std::string fault = CheckConsistency(control);
            if (!selected.Follows(operation.selection, control))
                fault += "the selected rows changed; ";
            // Stops at the first inconsistent step, as later ones would only build on the damaged
            // state. The step number and operation name show where to look.
            ASSERT_TRUE(fault.empty()) << "after step " << step << " (" << operation.name << "): " << fault;
        }
    }
    // The counts are compared with those from before the test, not with 0, so rows that were
    // already alive at the start do not matter.
    EXPECT_EQ(rowsBefore, CGRZReportRowAllocator::GetLiveCount());
    EXPECT_EQ(dataBefore, CGRZReportDataAllocator::GetLiveCount());
}

} // namespace
