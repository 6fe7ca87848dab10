// The row tree, the visible list and expansion.
#include "tests/support/ReportFixture.h"

#include "report/model/HeapObject.h"

namespace {

using Captions = std::vector<std::string>;

// A (A1 (A1a), A2), B (B1, B2, B3), C; every row expanded unless told.
class RowTreeTest : public ControlTest
{
protected:
    // Builds nine rows. Fully expanded, their visible indexes are A 0, A1 1, A1a 2, A2 3, B 4, B1
    // to B3 5 to 7, and C 8; the tests count from these. The flags only close A or B themselves,
    // so A1 stays expanded under a closed A. ListTopRows comes last, since it fills the visible
    // list from the finished tree.
    void BuildTree(BOOL aExpanded = TRUE, BOOL bExpanded = TRUE)
    {
        a = AddRecordRow(nullptr, "A", aExpanded);
        a1 = AddRecordRow(a, "A1");
        a1a = AddRecordRow(a1, "A1a");
        a2 = AddRecordRow(a, "A2");
        b = AddRecordRow(nullptr, "B", bExpanded);
        for (const char* text : {"B1", "B2", "B3"})
            AddRecordRow(b, text);
        c = AddRecordRow(nullptr, "C");
        ListTopRows();
    }

    // Null until BuildTree has run. B's children have no field of their own and are reached
    // through its child collection.
    CGRZReportRow* a = nullptr;
    CGRZReportRow* a1 = nullptr;
    CGRZReportRow* a1a = nullptr;
    CGRZReportRow* a2 = nullptr;
    CGRZReportRow* b = nullptr;
    CGRZReportRow* c = nullptr;
};

TEST_F(RowTreeTest, ListingExpandedRowsInsertsTheirSubtreesInTreeOrder)
{
    BuildTree();
    EXPECT_EQ(Captions({"A", "A1", "A1a", "A2", "B", "B1", "B2", "B3", "C"}), VisibleCaptions());
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}), VisibleIndexes());
    // Depth counts from 0 at the top level: A is 0, A1 is 1 and A1a is 2.
    EXPECT_EQ(2, a1a->GetTreeDepth());
    EXPECT_TRUE(a1a->IsVisible());
}

TEST_F(RowTreeTest, ExpandingARowWithExpandedChildrenInsertsTheWholeSubtreeDepthFirst)
{
    BuildTree(FALSE);
    ASSERT_EQ(Captions({"A", "B", "B1", "B2", "B3", "C"}), VisibleCaptions());

    // Opening A brings in three rows, not two, because A1 kept its own expanded flag while it was
    // out of sight. B moves from index 1 to 4.
    a->SetExpanded(TRUE);

    EXPECT_EQ(Captions({"A", "A1", "A1a", "A2", "B", "B1", "B2", "B3", "C"}), VisibleCaptions());
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7, 8}), VisibleIndexes());
    EXPECT_TRUE(a->GetRecord()->IsExpanded());
}

TEST_F(RowTreeTest, CollapsingTheSecondOfThreeTopRowsRemovesExactlyItsDescendants)
{
    BuildTree();
    ASSERT_EQ(8, c->GetIndex());

    b->SetExpanded(FALSE);

    EXPECT_EQ(Captions({"A", "A1", "A1a", "A2", "B", "C"}), VisibleCaptions());
    // C moves up by B's three children: 8 - 3 = 5. The removed children stay in the tree under B,
    // but their index becomes -1 and they no longer count as visible.
    EXPECT_EQ(5, c->GetIndex());
    CGRZReportRow* b1 = b->GetChildren()->GetAt(0);
    EXPECT_EQ(-1, b1->GetIndex());
    EXPECT_FALSE(b1->IsVisible());
    EXPECT_FALSE(b->GetRecord()->IsExpanded());
}

TEST_F(RowTreeTest, ToggledRowsAreReportedToTheOwner)
{
    BuildTree();
    b->SetExpanded(FALSE);
    b->SetExpanded(TRUE);

    // Each real change sends one notification. It names only the row; item and column stay null
    // because a toggle does not belong to a cell.
    ASSERT_EQ(2, owner.CountOf(GRZN_ROWTOGGLED));
    const auto& record = owner.LastOf(GRZN_ROWTOGGLED)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(b, record.row);
    EXPECT_EQ(nullptr, record.item);
    EXPECT_EQ(nullptr, record.column);
    EXPECT_EQ(controlId, owner.LastOf(GRZN_ROWTOGGLED)->idFrom);
}

TEST_F(RowTreeTest, SetExpandedWithoutChildrenOnlyChangesTheFlag)
{
    BuildTree();
    c->SetExpanded(FALSE);

    // The flag is stored even though C has nothing to open or close. As the visible list does not
    // change, the owner is not told.
    EXPECT_FALSE(c->IsExpanded());
    EXPECT_EQ(0, owner.CountOf(GRZN_ROWTOGGLED));
    EXPECT_EQ(9, control.GetRows()->GetCount());
}

TEST_F(RowTreeTest, SetExpandedToTheCurrentValueChangesNothing)
{
    BuildTree();
    b->SetExpanded(TRUE);

    EXPECT_EQ(0, owner.CountOf(GRZN_ROWTOGGLED));
    EXPECT_EQ(9, control.GetRows()->GetCount());
}

// A row outside the visible list keeps its place there empty: its children follow it
// in when an ancestor opens.
TEST_F(RowTreeTest, ExpansionOfARowHiddenUnderACollapsedParentWaitsForTheParent)
{
    BuildTree(FALSE);
    // A1 is not in the visible list here, so this changes its flag and leaves the list alone. When
    // A opens, the flag keeps A1a out, which gives eight rows instead of nine.
    a1->SetExpanded(FALSE);
    EXPECT_EQ(Captions({"A", "B", "B1", "B2", "B3", "C"}), VisibleCaptions());

    a->SetExpanded(TRUE);

    EXPECT_EQ(Captions({"A", "A1", "A2", "B", "B1", "B2", "B3", "C"}), VisibleCaptions());
}

// Both indexes are positions in the visible list, before and after B is collapsed.
struct FocusCase
{
    // Becomes the suffix of the generated test name, so it has to be unique and made of letters
    // and digits, without spaces.
    const char* name;
    int focusedBefore;
    int focusedAfter;
};

class CollapseFocusTest : public RowTreeTest, public ::testing::WithParamInterface<FocusCase>
{
};

// Collapsing B (index 4, children 5 to 7).
TEST_P(CollapseFocusTest, FocusFollowsItsRowOrMovesToTheCollapsedRow)
{
    BuildTree();
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, GetParam().focusedBefore);

    b->SetExpanded(FALSE);

    EXPECT_EQ(GetParam().focusedAfter, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
}

// Rows above B and B itself keep their index. A focus on a child, 5 or 7, would be left on a row
// that is no longer listed and goes to B at 4. C keeps the focus but moves up by three, from 8 to
// 5.
INSTANTIATE_TEST_SUITE_P(Rows, CollapseFocusTest,
                         ::testing::Values(FocusCase{"Above", 2, 2}, FocusCase{"TheCollapsedRow", 4, 4},
                                           FocusCase{"FirstChild", 5, 4}, FocusCase{"LastChild", 7, 4},
                                           FocusCase{"Below", 8, 5}),
                         [](const ::testing::TestParamInfo<FocusCase>& info) { return info.param.name; });

TEST_F(RowTreeTest, ExpandingMovesAFocusBelowTheRowDown)
{
    BuildTree(TRUE, FALSE);
    // With B closed the list is A, A1, A1a, A2, B, C, so C is at 5. The three rows inserted above
    // it push the focus to 5 + 3 = 8, and it is still the same row object.
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 5); // C

    b->SetExpanded(TRUE);

    EXPECT_EQ(8, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
    EXPECT_EQ(c, control.GetFocusedRow());
}

TEST_F(RowTreeTest, SearchRowTreeFindsAGrandchildUnderCollapsedRows)
{
    BuildTree(FALSE);
    a1->SetExpanded(FALSE);

    // SearchRowTree goes down through the children whether or not they are expanded. FindRow looks
    // only at the rows of the collection itself, so it finds top-level B but not the grandchild.
    EXPECT_EQ(a1a, control.GetPlainRows()->SearchRowTree(a1a->GetRecord()));
    EXPECT_EQ(nullptr, control.GetPlainRows()->FindRow(a1a->GetRecord()));
    EXPECT_EQ(b, control.GetPlainRows()->FindRow(b->GetRecord()));
}

TEST_F(RowTreeTest, TreeQueries)
{
    BuildTree();
    EXPECT_TRUE(a1a->HasAncestor(a));
    EXPECT_FALSE(a1a->HasAncestor(b));
    // Despite its name, HasNextSibling answers the sibling row itself, or null after the last one.
    EXPECT_EQ(a2, a1->HasNextSibling());
    EXPECT_EQ(nullptr, a2->HasNextSibling());
    EXPECT_TRUE(a2->IsLastChild());
    EXPECT_FALSE(a1->IsLastChild());
    EXPECT_FALSE(c->IsLastChild()); // a top-level row has no parent row
    EXPECT_EQ(a, a1->GetParentRow());
    // The parent rows are the collection that holds the row, here A's children, as opposed to the
    // parent row A.
    EXPECT_EQ(a->GetChildren(), a1->GetParentRows());
}

TEST_F(RowTreeTest, ExpandAllAndCollapseAllReachEveryLevel)
{
    BuildTree(FALSE, FALSE);
    // Closes the second level as well, so that one ExpandAll is not enough to show the whole tree.
    a1->SetExpanded(FALSE);

    control.CollapseAll();
    EXPECT_EQ(Captions({"A", "B", "C"}), VisibleCaptions());

    control.ExpandAll();
    // Rows that open during the walk are not visited: A1 stays closed.
    EXPECT_EQ(Captions({"A", "A1", "A2", "B", "B1", "B2", "B3", "C"}), VisibleCaptions());
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3, 4, 5, 6, 7}), VisibleIndexes());

    // A1 is listed before this walk begins, so it is visited now and A1a appears. Opening a tree
    // completely can take one call for each level that is closed.
    control.ExpandAll();
    EXPECT_EQ(Captions({"A", "A1", "A1a", "A2", "B", "B1", "B2", "B3", "C"}), VisibleCaptions());

    control.CollapseAll();
    EXPECT_EQ(Captions({"A", "B", "C"}), VisibleCaptions());
    EXPECT_EQ(std::vector<int>({0, 1, 2}), VisibleIndexes());
}

TEST_F(RowTreeTest, RenumberingWaitsForTheEndOfALockedBatch)
{
    BuildTree();
    control.LockUpdates();
    // The batch delays the numbering: until the outermost unlock, C still answers its old index 8,
    // although B is already collapsed. Indexes read inside a batch can therefore be out of date.
    // After the last unlock C is at 8 - 3 = 5.
    b->SetExpanded(FALSE);
    EXPECT_EQ(8, c->GetIndex()); // not renumbered yet
    control.LockUpdates();       // an inner batch keeps the pending renumbering
    control.UnlockUpdates();
    EXPECT_EQ(8, c->GetIndex());
    control.UnlockUpdates();
    EXPECT_EQ(5, c->GetIndex());
}

// A listed group row with one body row, its expand button at (2, 30)-(14, 42).
class GroupRowTest : public ControlTest
{
protected:
    // The child is attached before ListTopRows, so the list starts with two rows, the group and
    // its child. The button rectangle is set by hand, which lets the click tests use fixed points
    // without a paint having placed the button.
    GroupRowTest()
    {
        group = control.CreateGroupRow();
        group->InitRow(&control, nullptr);
        control.GetPlainRows()->Add(group);
        child = control.CreateRow();
        child->InitRow(&control, nullptr);
        group->AddChild(child);
        ListTopRows();
        group->SetExpandButtonRect(CRect(2, 30, 14, 42));
    }

    CGRZReportRow* group = nullptr;
    CGRZReportRow* child = nullptr;
};

TEST_F(GroupRowTest, ClickOnTheExpandButtonToggles)
{
    group->OnClick(CPoint(50, 35)); // beside the button: nothing
    EXPECT_TRUE(group->IsExpanded());
    // (5, 35) lies inside the button and (50, 35) to the right of it. Once the group is closed, it
    // is the only row left in the visible list.
    group->OnClick(CPoint(5, 35));
    EXPECT_FALSE(group->IsExpanded());
    EXPECT_EQ(1, control.GetRows()->GetCount());
    EXPECT_EQ(1, child->GetGroupLevel()); // a group row's children are one group level down
}

TEST_F(GroupRowTest, DoubleClickBesideTheButtonTogglesAndReportsTheRow)
{
    group->OnDblClick(CPoint(80, 35));

    EXPECT_FALSE(group->IsExpanded());
    const RecordedNotification* notification = owner.LastOf(NM_DBLCLK);
    ASSERT_NE(nullptr, notification);
    EXPECT_EQ(group, notification->As<GRZ_NOTIFY_ITEM>().row);
    EXPECT_EQ(nullptr, notification->As<GRZ_NOTIFY_ITEM>().item);
    EXPECT_EQ(80, notification->As<GRZ_NOTIFY_ITEM>().point.x);
}

TEST_F(GroupRowTest, DoubleClickOnTheButtonLeavesTheToggleToTheClick)
{
    // Windows sends an ordinary press and release before the double-click message. The click on
    // the button has already toggled the row by then, and a second toggle here would undo it. The
    // owner still gets its notification.
    group->OnDblClick(CPoint(5, 35));

    EXPECT_TRUE(group->IsExpanded());
    EXPECT_EQ(1, owner.CountOf(NM_DBLCLK));
}

// [SECTION] The row collection

TEST_F(ControlTest, GetNextOnAnEmptyCollectionIsNull)
{
    CGRZReportRows* rows = new CGRZReportRows;
    EXPECT_EQ(nullptr, rows->GetNext(nullptr, FALSE));
    EXPECT_EQ(nullptr, rows->GetNext(nullptr, TRUE));
    // A new collection starts with one reference held by its creator, so it is given back through
    // InternalRelease.
    rows->InternalRelease();
}

TEST_F(ControlTest, GetNextAndGetPrevPassOverExpandedGroupRowsWhenAsked)
{
    // Visible: group G (expanded), body r1, group H (expanded), body r2.
    CGRZReportRow* g = control.CreateGroupRow();
    CGRZReportRow* r1 = control.CreateRow();
    CGRZReportRow* h = control.CreateGroupRow();
    CGRZReportRow* r2 = control.CreateRow();
    for (CGRZReportRow* row : {g, r1, h, r2})
    {
        // All four are added as top-level rows, so r1 and r2 are not children of the groups.
        // Whether a group is passed over depends on its own expanded state alone.
        row->InitRow(&control, nullptr);
        control.GetPlainRows()->Add(row);
    }
    ListTopRows();
    CGRZReportRows* rows = control.GetRows();

    // A null start answers the first row even if it is an expanded group; the passing over applies
    // only to steps from a given row.
    EXPECT_EQ(g, rows->GetNext(nullptr, TRUE));
    EXPECT_EQ(h, rows->GetNext(r1, FALSE));
    EXPECT_EQ(r2, rows->GetNext(r1, TRUE));
    EXPECT_EQ(r2, rows->GetNext(r2, TRUE)); // the last row answers itself
    EXPECT_EQ(h, rows->GetPrev(r2, FALSE));
    EXPECT_EQ(r1, rows->GetPrev(r2, TRUE));
    // Going back from r1 meets only G, which is passed over, so the answer is the starting row and
    // not null. A loop over GetPrev or GetNext has to stop when the row no longer changes.
    EXPECT_EQ(r1, rows->GetPrev(r1, TRUE)); // only an expanded group before it
}

TEST(RowCollection, OutOfRangePositionsAreHarmless)
{
    // Compared again at the end: an equal count shows that each reference below was given back
    // exactly once.
    long before = CGRZReportRowAllocator::GetLiveCount();
    {
        CGRZReportRows* rows = new CGRZReportRows;
        CGRZReportRow* kept = new CGRZReportRow;
        rows->Add(kept);
        CGRZReportRow* stranger = new CGRZReportRow;

        EXPECT_EQ(nullptr, rows->GetAt(-1));
        EXPECT_EQ(nullptr, rows->GetAt(1));
        EXPECT_EQ(-1, rows->Remove(stranger));
        rows->SetAt(5, stranger); // ignored, so the reference stays with the caller
        // A null row is ignored too, so the collection never gets an empty place and `kept` stays
        // at 0.
        rows->SetAt(0, nullptr);
        EXPECT_EQ(kept, rows->GetAt(0));

        rows->SetAt(0, stranger); // releases `kept`
        EXPECT_EQ(stranger, rows->GetAt(0));
        EXPECT_EQ(0, stranger->GetChildIndex());
        EXPECT_EQ(rows, stranger->GetParentRows());
        // Frees `stranger` as well: the successful SetAt took over the caller's reference, so a
        // separate release here would be one too many.
        rows->InternalRelease();
    }
    EXPECT_EQ(before, CGRZReportRowAllocator::GetLiveCount());
}

TEST(RowCollection, RemoveAllWithResetTakesTheRowsOutOfTheVisibleList)
{
    CGRZReportRows* tree = new CGRZReportRows;
    CGRZReportRows* list = new CGRZReportRows;
    CGRZReportRow* row = new CGRZReportRow;
    tree->Add(row);
    list->InsertAt(0, row);
    // The tree took the reference from the creation and InsertAt adds none of its own, so the
    // list's share is taken by hand. RemoveAll gives that share back, which leaves the count of 1
    // for the tree.
    row->InternalAddRef();
    row->SetIndex(0);
    row->SetVisible(TRUE);

    list->RemoveAll(TRUE);

    EXPECT_EQ(-1, row->GetIndex());
    EXPECT_FALSE(row->IsVisible());
    EXPECT_EQ(1u, row->GetRefCount());
    list->InternalRelease();
    tree->InternalRelease();
}

TEST(RowCollection, SetSizeReleasesTheRowsCutOffAndRenumberChildrenRecurses)
{
    long before = CGRZReportRowAllocator::GetLiveCount();
    CGRZReportRows* rows = new CGRZReportRows;
    CGRZReportRow* parent = new CGRZReportRow;
    rows->Add(parent);
    for (int n = 0; n < 3; ++n)
        parent->AddChild(new CGRZReportRow);
    rows->Add(new CGRZReportRow);
    rows->Add(new CGRZReportRow);

    parent->GetChildren()->GetAt(2)->SetIndex(7);
    // Answers the number of rows in the collection itself, 3, and not the six rows of the whole
    // tree, even though it also renumbers the children.
    EXPECT_EQ(3, rows->RenumberChildren(TRUE));
    EXPECT_EQ(2, parent->GetChildren()->GetAt(2)->GetChildIndex());

    // Eight objects are alive before this: two collections, the parent, its three children and two
    // more top rows. Cutting down to one row releases the last two, which leaves six.
    rows->SetSize(1);
    EXPECT_EQ(1, rows->GetCount());
    EXPECT_EQ(before + 6, CGRZReportRowAllocator::GetLiveCount()); // two collections, the parent, its three children
    rows->InternalRelease();
    EXPECT_EQ(before, CGRZReportRowAllocator::GetLiveCount());
}

} // namespace
