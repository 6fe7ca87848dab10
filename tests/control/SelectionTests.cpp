// The selection: index ranges, the anchor, row kinds, enumeration and the shifts that
// keep it on its rows while the visible list changes.
#include "tests/support/ReportFixture.h"

namespace {

using Blocks = std::vector<SELECTED_BLOCK>;

// Tests here go through the selection and the rows, then compare SelectedBlocks() with literal
// index pairs. In such a pair the first number is the first selected row and the second is one
// past the last.
class SelectionTest : public ControlTest
{
protected:
    // `count` flat rows in the visible list.
    void AddFlatRows(int count)
    {
        // The rows get their numbers after the last one is added, because the selection works on
        // row indices. A test that adds rows without this helper has to build its visible list
        // itself.
        for (int n = 0; n < count; ++n)
            AddFixedRow(20);
        control.ReindexRows(FALSE, FALSE);
    }

    CGRZReportRow* Row(int index) const { return control.GetRows()->GetAt(index); }
    CGRZReportSelectedRows* Selection() const { return control.GetSelectedRows(); }
};

TEST_F(SelectionTest, AddingNeighboursOneByOneMakesOneBlockAndRemovingSplitsIt)
{
    AddFlatRows(8);
    Selection()->Add(Row(3));
    Selection()->Add(Row(4));
    Selection()->Add(Row(5));
    // Three single adds give one block: {3, 6} holds rows 3, 4 and 5, so the count is 6 - 3 = 3.
    EXPECT_EQ(Blocks({{3, 6}}), SelectedBlocks());
    EXPECT_EQ(3, Selection()->GetCount());

    Selection()->Remove(Row(4));
    // Taking row 4 out of {3, 6} leaves a hole, so the block becomes {3, 4} for row 3 and {5, 6}
    // for row 5.
    EXPECT_EQ(Blocks({{3, 4}, {5, 6}}), SelectedBlocks());
    EXPECT_FALSE(Selection()->Contains(Row(4)));
    EXPECT_TRUE(Selection()->Contains(Row(5)));
}

TEST_F(SelectionTest, AddRangeMergesWithEveryBlockItOverlapsOrTouches)
{
    AddFlatRows(20);
    // AddRange takes the last row as included, unlike the stored blocks: 2 to 3 is stored as {2,
    // 4}, and 12 to 12 as the one-row block {12, 13}.
    Selection()->AddRange(2, 3);
    Selection()->AddRange(6, 7);
    Selection()->AddRange(12, 12);
    Selection()->AddRange(4, 5); // touches both neighbours
    // Rows 4 and 5 are {4, 6}. That meets {2, 4} at 4 and {6, 8} at 6, so all three join into {2,
    // 8}, while {12, 13} is too far away to be touched.
    EXPECT_EQ(Blocks({{2, 8}, {12, 13}}), SelectedBlocks());
    Selection()->AddRange(3, 6); // already covered
    EXPECT_EQ(Blocks({{2, 8}, {12, 13}}), SelectedBlocks());
    // This range swallows both blocks and the unselected rows 8 to 11 between them.
    Selection()->AddRange(0, 15);
    EXPECT_EQ(Blocks({{0, 16}}), SelectedBlocks());
}

TEST_F(SelectionTest, SelectFromAnchorKeepsTheAnchorAcrossCalls)
{
    AddFlatRows(20);
    // With no anchor set yet, the first argument becomes the anchor. The range may run backwards:
    // from 10 to 7 it selects rows 7 to 10.
    Selection()->SelectFromAnchor(10, 7);
    EXPECT_EQ(Blocks({{7, 11}}), SelectedBlocks());
    EXPECT_EQ(10, Selection()->GetAnchor());

    // The anchor is still 10, so the 3 is ignored and the range runs from 10 to 12. It also
    // replaces the earlier range instead of adding to it: rows 7 to 9 are no longer selected.
    Selection()->SelectFromAnchor(3, 12);
    EXPECT_EQ(Blocks({{10, 13}}), SelectedBlocks());
    EXPECT_EQ(10, Selection()->GetAnchor());
}

TEST_F(SelectionTest, SelectFromAnchorWithoutAnIndexDoesNothing)
{
    AddFlatRows(5);
    // An index of -1 in either position makes the call a no-op, whichever of the two is valid.
    Selection()->SelectFromAnchor(-1, 3);
    Selection()->SelectFromAnchor(2, -1);
    EXPECT_TRUE(SelectedBlocks().empty());
}

TEST_F(SelectionTest, ExpandedGroupRowsInsideAGroupedRangeAreLeftOut)
{
    // Rows: group, body, group (expanded), body, group (expanded), body.
    for (int n = 0; n < 6; ++n)
    {
        // Even indices are group rows and odd ones body rows, so the groups stand at 0, 2 and 4.
        CGRZReportRow* row = n % 2 == 0 ? control.CreateGroupRow() : control.CreateRow();
        row->InitRow(&control, nullptr);
        control.GetPlainRows()->Add(row);
    }
    ListTopRows();
    CGRZReportColumn* column = control.GetColumns()->Add(new CGRZReportColumn(0, "Sender", 100));
    // A column in the groups order is what makes the control count as grouped for this test.
    control.GetColumns()->GetGroupsOrder()->Add(column);

    Selection()->SelectFromAnchor(0, 4);
    // Row 2 is an expanded group strictly between the ends, so it is cut out of 0 to 4. Rows 0 and
    // 4 are groups too but stay selected, being the ends of the range.
    EXPECT_EQ(Blocks({{0, 2}, {3, 5}}), SelectedBlocks());

    // With skipping turned off the same kind of range is taken whole, groups included.
    control.SetSkipExpandedGroups(FALSE);
    Selection()->SelectFromAnchor(0, 5);
    EXPECT_EQ(Blocks({{0, 6}}), SelectedBlocks());
}

TEST_F(SelectionTest, SelectingARowOfAnotherKindLeavesOnlyThatRow)
{
    AddFlatRows(6);
    CGRZReportRecord* record = new CGRZReportRecord;
    control.GetHeaderRecords()->Add(record);
    control.RebuildHeaderRecordRows();
    CGRZReportRow* headerRow = control.GetHeaderRows()->GetAt(0);
    ASSERT_NE(nullptr, headerRow);
    ASSERT_EQ(CGRZReportRow::kindHeaderRecord, headerRow->GetRowKind());

    Selection()->AddRange(1, 4);
    Selection()->Select(headerRow);

    // The index now counts in the header record rows, so {0, 1} means header row 0 and not Row(0).
    // Indices mean nothing without the selection's row kind, which is why Contains(Row(0)) is
    // false below although the index is the same.
    EXPECT_EQ(Blocks({{0, 1}}), SelectedBlocks());
    EXPECT_EQ(CGRZReportRow::kindHeaderRecord, Selection()->GetRowKind());
    EXPECT_TRUE(Selection()->Contains(headerRow));
    EXPECT_FALSE(Selection()->Contains(Row(0)));
    EXPECT_EQ(headerRow, Selection()->GetAt(0));

    Selection()->Toggle(Row(2)); // another kind: nothing
    EXPECT_EQ(1, Selection()->GetCount());
}

TEST_F(SelectionTest, ARowOutsideTheVisibleListIsNeverContained)
{
    AddFlatRows(3);
    Selection()->AddRange(0, 2);
    CGRZReportRow* outside = new CGRZReportRow;
    EXPECT_EQ(-1, outside->GetIndex());
    EXPECT_FALSE(Selection()->Contains(outside));
    EXPECT_FALSE(Selection()->Contains(nullptr));
    // No list took this row over, so the test gives up the reference that came with new.
    outside->InternalRelease();
}

TEST_F(SelectionTest, EnumerationVisitsTheBlocksInOrderAndEndsWithZero)
{
    AddFlatRows(10);
    Selection()->AddRange(2, 3);
    Selection()->AddRange(7, 7);

    std::vector<CGRZReportRow*> visited;
    // The position is opaque to the caller: nonzero while rows remain, advanced by NextSelectedRow
    // through its reference argument, and 0 once the last selected row has been returned. The
    // check must therefore come before each call.
    int position = Selection()->BeginSelectedRows();
    while (position != 0)
        visited.push_back(Selection()->NextSelectedRow(position));

    EXPECT_EQ(std::vector<CGRZReportRow*>({Row(2), Row(3), Row(7)}), visited);
    EXPECT_EQ(0, position);
    // GetAt counts selected rows across the blocks, not list indices: 0, 1 and 2 are rows 2, 3 and
    // 7. One past the last gives null.
    EXPECT_EQ(Row(7), Selection()->GetAt(2));
    EXPECT_EQ(nullptr, Selection()->GetAt(3));
}

TEST_F(SelectionTest, EnumeratingAnEmptySelectionStartsAtTheEnd)
{
    AddFlatRows(3);
    // A start position of 0 means a loop like the one above does not run at all.
    EXPECT_EQ(0, Selection()->BeginSelectedRows());
}

TEST_F(SelectionTest, ToggleAddsAndRemovesAndDropsTheAnchor)
{
    AddFlatRows(6);
    Selection()->SelectFromAnchor(1, 2);
    Selection()->Toggle(Row(4));
    EXPECT_EQ(Blocks({{1, 3}, {4, 5}}), SelectedBlocks());
    // Toggling resets the anchor to -1, so a later SelectFromAnchor has to take its anchor from
    // its own first argument.
    EXPECT_EQ(-1, Selection()->GetAnchor());
    Selection()->Toggle(Row(1));
    EXPECT_EQ(Blocks({{2, 3}, {4, 5}}), SelectedBlocks());
    EXPECT_TRUE(Selection()->IsChanged());
}

TEST_F(SelectionTest, ChangesAreReportedToTheOwnerRowByRow)
{
    AddFlatRows(4);
    Selection()->Add(Row(1));
    Selection()->Remove(Row(1));
    Selection()->Add(Row(2));
    Selection()->Clear();
    Selection()->Clear(); // already empty: nothing to report

    // Each pair is the row and the action code. The expected list shows the codes: 0 for an added
    // row, 1 for a removed one, and 2 for a cleared selection, which is reported once with a null
    // row rather than row by row.
    std::vector<std::pair<CGRZReportRow*, int>> deltas;
    for (const RecordedNotification& notification : owner.Notifications())
        if (notification.code == GRZN_SELECTIONDELTA)
            deltas.emplace_back(notification.As<GRZ_NOTIFY_ROWSELECTION>().row,
                                notification.As<GRZ_NOTIFY_ROWSELECTION>().action);
    using Delta = std::pair<CGRZReportRow*, int>;
    EXPECT_EQ(std::vector<Delta>({Delta(Row(1), 0), Delta(Row(1), 1), Delta(Row(2), 0), Delta(nullptr, 2)}), deltas);
}

TEST_F(SelectionTest, SelectOfTheOnlySelectedRowChangesNothing)
{
    AddFlatRows(4);
    Selection()->Select(Row(2));
    // The first Select has set the flag and sent a notification. Both are reset so that the checks
    // below see the second Select alone.
    Selection()->SetChanged(FALSE);
    owner.ClearNotifications();

    Selection()->Select(Row(2));

    EXPECT_FALSE(Selection()->IsChanged());
    EXPECT_EQ(0, owner.CountOf(GRZN_SELECTIONDELTA));
}

TEST_F(SelectionTest, SetSelectedClearsOtherRowsOnlyWithoutMultipleSelection)
{
    AddFlatRows(4);
    Row(0)->SetSelected(TRUE);
    Row(2)->SetSelected(TRUE);
    EXPECT_EQ(Blocks({{0, 1}, {2, 3}}), SelectedBlocks());

    // From here on selecting a row first drops the others: rows 0 and 2 go when row 3 is selected.
    control.SetMultipleSelection(FALSE);
    Row(3)->SetSelected(TRUE);
    EXPECT_EQ(Blocks({{3, 4}}), SelectedBlocks());
    EXPECT_TRUE(Row(3)->IsSelected());
    Row(3)->SetSelected(FALSE);
    EXPECT_TRUE(SelectedBlocks().empty());
}

// [SECTION] Shifts while rows open and close

class SelectionShiftTest : public SelectionTest
{
protected:
    // Ten top rows r0..r9; r2 has three children.
    void BuildRows()
    {
        for (int n = 0; n < 10; ++n)
        {
            // r2 starts collapsed, so its children are outside the visible list and indices 0 to 9
            // are exactly r0 to r9. Once r2 is expanded, the children take 3 to 5 and r3 to r9
            // move to 6 to 12.
            CGRZReportRow* row = AddRecordRow(nullptr, "r", n == 2 ? FALSE : TRUE);
            if (n == 2)
            {
                parent = row;
                for (int child = 0; child < 3; ++child)
                    AddRecordRow(row, "child");
            }
        }
        ListTopRows();
    }

    // The row r2, set by BuildRows, which a test must call before using it.
    CGRZReportRow* parent = nullptr;
};

TEST_F(SelectionShiftTest, ExpandingSplitsTheBlockAroundTheNewChildren)
{
    BuildRows();
    Selection()->AddRange(1, 5);

    parent->SetExpanded(TRUE);

    // Before the expansion the block was {1, 6}. r1 and r2 keep their places as {1, 3}, and r3 to
    // r5 move down by three to {6, 9}. The new children between them are not selected.
    EXPECT_EQ(Blocks({{1, 3}, {6, 9}}), SelectedBlocks());
    EXPECT_FALSE(parent->GetChildren()->GetAt(0)->IsSelected());
}

// Renumbering after the shift must not move selected rows a second time.
TEST_F(SelectionShiftTest, ExpandingKeepsEveryRowOfALongSelectionSelected)
{
    BuildRows();
    Selection()->AddRange(1, 9);
    // The row pointers are collected before the expansion, because Row(n) gives a different row
    // for n above 2 afterwards.
    std::vector<CGRZReportRow*> selected;
    for (int n = 1; n <= 9; ++n)
        selected.push_back(Row(n));

    parent->SetExpanded(TRUE);

    EXPECT_EQ(Blocks({{1, 3}, {6, 13}}), SelectedBlocks());
    for (CGRZReportRow* row : selected)
        EXPECT_TRUE(row->IsSelected()) << "row now at " << row->GetIndex();
}

TEST_F(SelectionShiftTest, CollapsingWithSelectedChildrenKeepsTheRowsAroundThem)
{
    BuildRows();
    parent->SetExpanded(TRUE);
    // In the expanded list this covers r1, r2, the three children and r3. Collapsing takes the
    // children out, and r3 moves from 6 back to 3, which gives {1, 4}.
    Selection()->AddRange(1, 6);

    parent->SetExpanded(FALSE);

    EXPECT_EQ(Blocks({{1, 4}}), SelectedBlocks());
    EXPECT_TRUE(Row(3)->IsSelected()); // the row that followed the children
}

TEST_F(SelectionShiftTest, CollapsingMovesASelectionOfChildrenOntoTheCollapsedRow)
{
    BuildRows();
    parent->SetExpanded(TRUE);
    // Indices 4 and 5 are the second and third child, while 8 and 9 are r5 and r6.
    Selection()->AddRange(4, 5);
    Selection()->AddRange(8, 9);

    parent->SetExpanded(FALSE);

    // The children's block has no visible row left, so it becomes r2 itself at {2, 3}. The block
    // below moves up by three, from {8, 10} to {5, 7}.
    EXPECT_EQ(Blocks({{2, 3}, {5, 7}}), SelectedBlocks());
    EXPECT_TRUE(parent->IsSelected());
}

// A block that ends among the removed rows keeps the collapsed row itself.
TEST_F(SelectionShiftTest, CollapsingKeepsTheCollapsedRowWhenTheBlockEndsAmongItsChildren)
{
    BuildRows();
    parent->SetExpanded(TRUE);
    // The block holds r1, r2 and the first child. After the collapse it is cut back to end just
    // after r2.
    Selection()->AddRange(1, 3);

    parent->SetExpanded(FALSE);

    EXPECT_EQ(Blocks({{1, 3}}), SelectedBlocks());
    EXPECT_TRUE(parent->IsSelected());
}

TEST_F(SelectionShiftTest, ShiftsMergeBlocksThatWouldOverlap)
{
    BuildRows();
    parent->SetExpanded(TRUE);
    Selection()->AddRange(1, 2);
    Selection()->AddRange(4, 5); // children only

    parent->SetExpanded(FALSE);

    // The children's block turns into {2, 3}, which lies inside {1, 3}. The two are merged, so r2
    // is counted once and the count is 2.
    EXPECT_EQ(Blocks({{1, 3}}), SelectedBlocks());
    EXPECT_EQ(2, Selection()->GetCount());
}

TEST_F(SelectionShiftTest, SelectChildrenAddsTheVisibleDescendantsInOneRange)
{
    BuildRows();
    parent->SetExpanded(TRUE);
    // The range covers the children at 3 to 5 but not the parent at 2.
    parent->SelectChildren();
    EXPECT_EQ(Blocks({{3, 6}}), SelectedBlocks());

    Selection()->Clear();
    // Without multiple selection SelectChildren selects nothing at all, not even the first child.
    control.SetMultipleSelection(FALSE);
    parent->SelectChildren();
    EXPECT_TRUE(SelectedBlocks().empty());
}

} // namespace
