// Rebuilding and re-sorting: the focused record, the selection, scrolling, the focused
// column, header and footer rows.
#include "tests/support/ReportFixture.h"

#include <string>

namespace {

// Changes the order, the filter, the focus or the selection, then calls RebuildRows or ResortRows
// and reads the control back. The calls differ: RebuildRows drops records that no longer pass the
// filter or are hidden, while ResortRows only reorders the rows already there. Focus is expected
// to follow the record rather than the position. A selected block excludes its end, so row 89
// alone reads as (89, 90).
class RebuildTest : public PopulationTest
{
protected:
    RebuildTest()
    {
        // AddColumn takes the current column count as the item index, so this order ties Name to
        // item 0 and City to item 1 of each record.
        name = AddColumn("Name");
        city = AddColumn("City");
    }

    // Records "r00" to "r<count-1>", all in the city.
    void AddNumberedRecords(int count, const char* cityName = "Oslo")
    {
        for (int n = 0; n < count; ++n)
        {
            // The padding makes text order equal to number order up to r99; without it "r9" would
            // sort after "r10".
            std::string text = (n < 10 ? "r0" : "r") + std::to_string(n);
            AddRecord({text.c_str(), cityName});
        }
    }

    // Whether the row at `index` lies within the rows the body shows from the top row.
    bool IsInView(int index)
    {
        int top = control.GetTopRowIndex();
        return top <= index && index <= top + control.GetPageRowCount(top, TRUE);
    }

    CGRZReportColumn* name;
    CGRZReportColumn* city;
};

TEST_F(RebuildTest, TheFocusedRecordKeepsTheFocusAndIsScrolledIntoView)
{
    AddNumberedRecords(100);
    SortBy(name);
    control.RebuildRows();
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 10);
    // The record is kept for the comparison because the row at a position changes with the order.
    CGRZReportRecord* focused = Row(10)->GetRecord();

    SortBy(name, FALSE);
    control.RebuildRows();

    ASSERT_NE(nullptr, control.GetFocusedRow());
    EXPECT_EQ(focused, control.GetFocusedRow()->GetRecord());
    // Reversing 100 rows moves r10 from position 10 to 99 - 10 = 89.
    EXPECT_EQ(89, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
    EXPECT_GT(control.GetTopRowIndex(), 0);
    EXPECT_TRUE(IsInView(89));
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{89, 90}}), SelectedBlocks());
}

TEST_F(RebuildTest, AFilteredOutFocusedRecordLeavesTheFocusOnTheFirstRowAtTheTop)
{
    AddNumberedRecords(100);
    control.RebuildRows();
    // Scrolling away first means that a top row of 0 at the end comes from the rebuild and not
    // from the initial state.
    control.ScrollRowToTop(50);
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 60);
    // "r1" matches r10 to r19 but not r01, and the focused r60 drops out.
    control.SetFilterText("r1");

    control.RebuildRows();

    EXPECT_EQ(10, control.GetRows()->GetCount()); // r10 to r19
    EXPECT_EQ(0, control.GetTopRowIndex());
    EXPECT_EQ(0, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{0, 1}}), SelectedBlocks());
}

TEST_F(RebuildTest, OnlyTheFocusedRowIsSelectedAgainAndOnlyWithAllowSelection)
{
    AddNumberedRecords(10);
    control.RebuildRows();
    // AddRange includes both its ends, so this covers rows 3 to 6; after the rebuild only the
    // focused row 5 remains of them.
    control.GetSelectedRows()->AddRange(3, 6);
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 5);

    control.RebuildRows();
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{5, 6}}), SelectedBlocks());

    // Without selection the rebuild still restores the focus but selects nothing.
    control.SetAllowSelection(FALSE);
    control.RebuildRows();
    EXPECT_TRUE(SelectedBlocks().empty());
    EXPECT_EQ(5, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
}

TEST_F(RebuildTest, AnEmptyListHasNoFocusedRow)
{
    control.RebuildRows();
    EXPECT_EQ(-1, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
    EXPECT_EQ(nullptr, control.GetFocusedRow());
    EXPECT_TRUE(SelectedBlocks().empty());
}

TEST_F(RebuildTest, FocusSubItemsFocusesTheFirstVisibleColumn)
{
    AddNumberedRecords(3);
    // With Name hidden, City is the first visible column although it is second in the list.
    name->SetVisible(FALSE);
    control.SetFocusSubItems(TRUE);

    control.RebuildRows();

    EXPECT_EQ(city, control.GetFocusedColumn());
}

TEST_F(RebuildTest, HeaderAndFooterRowsAreNeitherFilteredNorSorted)
{
    AddNumberedRecords(3);
    // The texts would change places in an ascending sort, and neither contains "r01", so sorting
    // or filtering these rows would show.
    for (const char* text : {"h2", "h1"})
        control.GetHeaderRecords()->Add(MakeRecord({text, "x"}));
    control.GetFooterRecords()->Add(MakeRecord({"f1", "x"}));
    SortBy(name);
    control.SetFilterText("r01");

    control.RebuildRows();

    EXPECT_EQ(std::vector<std::string>({"r01"}), VisibleRows());
    ASSERT_EQ(2, control.GetHeaderRows()->GetCount());
    EXPECT_EQ("h2", RowText(control.GetHeaderRows()->GetAt(0)));
    EXPECT_EQ(1, control.GetHeaderRows()->GetAt(1)->GetIndex());
    EXPECT_EQ(CGRZReportRow::kindHeaderRecord, control.GetHeaderRows()->GetAt(1)->GetRowKind());
    ASSERT_EQ(1, control.GetFooterRows()->GetCount());
    EXPECT_EQ(CGRZReportRow::kindFooterRecord, control.GetFooterRows()->GetAt(0)->GetRowKind());

    control.GetFooterRecords()->Add(MakeRecord({"f2", "x"}));
    // Picks up the second footer record without a full rebuild and leaves the two header rows as
    // they are.
    control.RebuildFooterRecordRows();
    EXPECT_EQ(2, control.GetFooterRows()->GetCount());
    EXPECT_EQ(2, control.GetHeaderRows()->GetCount());
}

TEST_F(RebuildTest, ResortKeepsTheRowsTheFilterLeftAndTheSelectedPositions)
{
    AddNumberedRecords(5);
    SortBy(name);
    control.RebuildRows();
    // With selection allowed, the resort would replace the selected range by the focused row
    // alone, as the next test shows.
    control.SetAllowSelection(FALSE);
    control.GetSelectedRows()->Clear();
    control.GetSelectedRows()->AddRange(1, 2);
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 0);
    // Hides r03 after its row was built: the resort still shows it, and only the later rebuild
    // drops it.
    control.GetRecords()->GetAt(3)->SetVisible(FALSE);

    SortBy(name, FALSE);
    control.ResortRows();

    EXPECT_EQ(std::vector<std::string>({"r04", "r03", "r02", "r01", "r00"}), VisibleRows());
    // Positions 1 and 2 stay selected although they now hold r03 and r02 instead of r01 and r02;
    // the focus, in contrast, moves with r00 to position 4.
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{1, 3}}), SelectedBlocks());
    EXPECT_EQ(4, control.GetFocusedRowIndex(CGRZReportRow::kindBody));

    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"r04", "r02", "r01", "r00"}), VisibleRows());
}

TEST_F(RebuildTest, ResortSelectsTheFocusedRowAloneWithAllowSelection)
{
    AddNumberedRecords(5);
    SortBy(name);
    control.RebuildRows();
    control.GetSelectedRows()->Clear();
    control.GetSelectedRows()->AddRange(1, 2);
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 1);

    SortBy(name, FALSE);
    control.ResortRows();

    // r01 moves from position 1 to 4 - 1 = 3 and becomes the only selected row.
    EXPECT_EQ(3, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{3, 4}}), SelectedBlocks());
}

TEST_F(RebuildTest, ResortOrdersGroupRowsByTheirFirstRowsBeforeSortingInsideThem)
{
    AddRecord({"a", "X"});
    AddRecord({"b", "Y"});
    AddRecord({"c", "X"});
    AddRecord({"d", "X"});
    // With groups not ordered by City, rows stay in name order and each run of equal cities forms
    // its own group, so X appears twice.
    city->SetOrderingGroups(FALSE);
    GroupBy(city);
    SortBy(name);
    control.RebuildRows();
    ASSERT_EQ(std::vector<std::string>({"[City: X]", "a", "[City: Y]", "b", "[City: X]", "c", "d"}), VisibleRows());

    SortBy(name, FALSE);
    control.ResortRows();

    // The groups went by their first rows (a, b, c), then each group was sorted.
    EXPECT_EQ(std::vector<std::string>({"[City: X]", "d", "c", "[City: Y]", "b", "[City: X]", "a"}), VisibleRows());
    // Index counts through the whole visible list, group rows included, and must be renumbered
    // after the resort.
    for (int index = 0; index < control.GetRows()->GetCount(); ++index)
        EXPECT_EQ(index, Row(index)->GetIndex());
    // The child index counts among siblings only: the last group is third at the top level (2) but
    // sixth in the visible list (5).
    EXPECT_EQ(2, control.GetPlainRows()->GetAt(2)->GetChildIndex());
}

} // namespace
