// Adding, removing and repositioning records without a rebuild.
#include "tests/support/ReportFixture.h"

#include "report/model/HeapObject.h"

#include <string>

namespace {

// The tests change records through AddRecordInPlace, RemoveRecordInPlace, RemoveRowInPlace and
// RepositionRecord and check that the rows follow. Sorting, grouping and a first RebuildRows come
// before the change, because the incremental calls work on rows that already exist. GetPlainRows
// leads to the tree of rows, including those under a closed parent, while GetRows is the flat list
// of what is shown. Many tests end by comparing the incremental result with that of a full
// rebuild.
class IncrementalTest : public PopulationTest
{
protected:
    IncrementalTest()
    {
        name = AddColumn("Name");
        city = AddColumn("City");
    }

    // What a full rebuild makes of the same records.
    std::vector<std::string> RebuiltRows()
    {
        // This replaces the incrementally built rows, so checks of their indexes, parents and
        // selection belong before the call.
        control.RebuildRows();
        return VisibleRows();
    }

    // Every listed row's index is its position.
    void ExpectNumbered()
    {
        // Reading an index also brings a postponed one up to date, so calling this helper changes
        // what later steps start from.
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            EXPECT_EQ(index, Row(index)->GetIndex()) << RowText(Row(index));
    }

    CGRZReportColumn* name;
    CGRZReportColumn* city;
};

TEST_F(IncrementalTest, ARecordThatIsNotVisibleJoinsTheRecordsButGetsNoRow)
{
    AddRecord({"a", "X"});
    control.RebuildRows();
    // MakeRecord only creates the record; it belongs to no collection until AddRecordInPlace takes
    // it, so it can be made invisible first.
    CGRZReportRecord* hidden = MakeRecord({"b", "X"});
    hidden->SetVisible(FALSE);

    control.AddRecordInPlace(hidden);

    EXPECT_EQ(2, control.GetRecords()->GetCount());
    EXPECT_EQ(control.GetRecords(), hidden->GetRecords());
    EXPECT_EQ(std::vector<std::string>({"a"}), VisibleRows());
    // The search goes through the tree and not the flat list, so null means that no row was made
    // at all, not merely that it is unlisted.
    EXPECT_EQ(nullptr, control.GetPlainRows()->SearchRowTree(hidden));
}

TEST_F(IncrementalTest, RowsGoToTheirSortedPlaceAndAfterEqualRows)
{
    AddRecord({"b", "1"});
    AddRecord({"d", "1"});
    SortBy(name);
    control.RebuildRows();

    // The four texts cover a place in the middle, at the front, at the end, and behind an equal
    // row.
    for (const char* text : {"c", "a", "e", "c"})
        control.AddRecordInPlace(MakeRecord({text, "2"}));

    EXPECT_EQ(std::vector<std::string>({"a", "b", "c", "c", "d", "e"}), VisibleRows());
    ExpectNumbered();
    // The second "c" came later: it stands after the first.
    EXPECT_LT(Row(2)->GetRecord()->GetIndex(), Row(3)->GetRecord()->GetIndex());
    EXPECT_EQ(VisibleRows(), RebuiltRows());
}

TEST_F(IncrementalTest, WithoutOrdersARowGoesWhereItsRecordStands)
{
    AddRecord({"a", "1"});
    AddRecord({"b", "1"});
    control.RebuildRows();

    CGRZReportRecord* first = MakeRecord({"c", "1"});
    // The last argument is the place among the records: 0 puts "c" before "a" and "b". In the next
    // call 7 lies beyond the three records present, and "d" goes to the end.
    control.AddRecordInPlace(first, nullptr, -1, 0);
    control.AddRecordInPlace(MakeRecord({"d", "1"}), nullptr, -1, 7);

    EXPECT_EQ(0, first->GetIndex());
    EXPECT_EQ(std::vector<std::string>({"c", "a", "b", "d"}), VisibleRows());
    EXPECT_EQ(VisibleRows(), RebuiltRows());
}

TEST_F(IncrementalTest, GroupedRowsGoIntoTheirGroupOrANewGroupAtItsPlace)
{
    struct Case
    {
        BOOL increasing;
        std::vector<std::string> rows;
    } cases[] = {
        {TRUE,
         {"[City: Lima]", "m1", "[City: Oslo]", "a0", "a1", "a2", "[City: Rome]", "b1", "[City: Zurich]", "z1"}},
        {FALSE,
         {"[City: Zurich]", "z1", "[City: Rome]", "b1", "[City: Oslo]", "a0", "a1", "a2", "[City: Lima]", "m1"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.increasing);
        // Both cases use the same control, so the records and the grouping of the previous case
        // have to go before the next one is set up.
        control.ClearContent(FALSE);
        control.GetColumns()->GetGroupsOrder()->RemoveAll();
        AddRecord({"a1", "Oslo"});
        AddRecord({"a2", "Oslo"});
        AddRecord({"b1", "Rome"});
        GroupBy(city, test.increasing);
        SortBy(name);
        control.RebuildRows();

        // "a0" enters the existing Oslo group ahead of "a1", while Zurich and Lima need new groups
        // at opposite ends. When the groups run in decreasing order those ends swap, but the names
        // inside a group still ascend.
        for (auto added : {std::make_pair("a0", "Oslo"), std::make_pair("z1", "Zurich"), std::make_pair("m1", "Lima")})
            control.AddRecordInPlace(MakeRecord({added.first, added.second}));

        EXPECT_EQ(test.rows, VisibleRows());
        ExpectNumbered();
        EXPECT_EQ(test.rows, RebuiltRows());
    }
}

TEST_F(IncrementalTest, GroupCaptionsMatchIgnoringCaseUnlessTheRecordsAreCaseSensitive)
{
    struct Case
    {
        BOOL caseSensitive;
        std::vector<std::string> rows;
    } cases[] = {
        {FALSE, {"[City: apple]", "a", "[City: Banana]", "b", "c"}},
        // Sorting put "Banana" before "apple" by byte value; the new caption is placed by
        // the locale's order, after both.
        {TRUE, {"[City: Banana]", "b", "[City: apple]", "a", "[City: BANANA]", "c"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.caseSensitive);
        control.ClearContent(FALSE);
        control.GetColumns()->GetGroupsOrder()->RemoveAll();
        // The setting has to be in force before the rows are grouped. When it is off, "BANANA"
        // counts as the existing "Banana" and "c" joins "b"; when it is on, "c" gets a group of
        // its own.
        control.GetRecords()->SetCaseSensitive(test.caseSensitive);
        AddRecord({"a", "apple"});
        AddRecord({"b", "Banana"});
        GroupBy(city);
        SortBy(name);
        control.RebuildRows();

        control.AddRecordInPlace(MakeRecord({"c", "BANANA"}));

        EXPECT_EQ(test.rows, VisibleRows());
        ExpectNumbered();
    }
}

TEST_F(IncrementalTest, ANewInnerGroupOpensInsideAnExistingOuterGroup)
{
    CGRZReportColumn* street = AddColumn("Street");
    AddRecord({"a", "Oslo", "Main"});
    AddRecord({"b", "Oslo", "South"});
    AddRecord({"c", "Rome", "Main"});
    GroupBy(city);
    GroupBy(street);
    control.RebuildRows();

    // "Park" falls between Main and South. "Tower" comes after South but has to stay inside Oslo,
    // ahead of the Rome group.
    control.AddRecordInPlace(MakeRecord({"d", "Oslo", "Park"}));
    control.AddRecordInPlace(MakeRecord({"e", "Oslo", "Tower"}));

    std::vector<std::string> expected = {"[City: Oslo]", "[Street: Main]", "a", "[Street: Park]", "d",
                                         "[Street: South]", "b", "[Street: Tower]", "e", "[City: Rome]",
                                         "[Street: Main]", "c"};
    EXPECT_EQ(expected, VisibleRows());
    ExpectNumbered();
    CGRZReportRow* park = Row(3);
    // Levels count from the outermost group: City is 0, Street is 1, and the record row below has
    // 2. The child index 1 counts Park among Oslo's streets, after Main, and not its place in the
    // list.
    EXPECT_EQ(1, park->GetGroupLevel());
    EXPECT_EQ(1, park->GetChildIndex());
    EXPECT_EQ(2, Row(4)->GetGroupLevel());
    EXPECT_EQ(expected, RebuiltRows());
}

TEST_F(IncrementalTest, AGroupTreeDeeperThanTheGroupOrderTakesTheRowBesideItsGroupRows)
{
    CGRZReportColumn* street = AddColumn("Street");
    AddRecord({"a", "Oslo", "Main"});
    AddRecord({"c", "Rome", "Main"});
    GroupBy(city);
    GroupBy(street);
    control.RebuildRows();
    // The order loses a level; the tree keeps it until the next rebuild.
    control.GetColumns()->GetGroupsOrder()->Remove(street);

    // The group order now names City alone while the tree still has street groups below it, so the
    // search for a place ends at the Oslo row, and "d" becomes a sibling of "[Street: Main]".
    CGRZReportRecord* added = MakeRecord({"d", "Oslo", "Park"});
    control.AddRecordInPlace(added);

    CGRZReportRow* row = control.GetPlainRows()->SearchRowTree(added);
    ASSERT_NE(nullptr, row);
    EXPECT_EQ("[City: Oslo]", RowText(row->GetParentRow()));
    EXPECT_EQ(std::vector<std::string>({"[City: Oslo]", "d", "[Street: Main]", "a", "[City: Rome]", "[Street: Main]", "c"}),
              VisibleRows());
    ExpectNumbered();
    // The rebuild follows the shortened order: the street groups vanish, and "d" stands after "a"
    // as in the records.
    EXPECT_EQ(std::vector<std::string>({"[City: Oslo]", "a", "d", "[City: Rome]", "c"}), RebuiltRows());
}

TEST_F(IncrementalTest, AChildRowGoesAtItsRowIndexAndIsListedOnlyUnderAnExpandedParent)
{
    CGRZReportRecord* parent = AddRecord({"p", "1"});
    AddChild(parent, {"c1", "1"});
    AddChild(parent, {"c2", "1"});
    parent->SetExpanded(TRUE);
    CGRZReportRecord* closed = AddRecord({"q", "1"});
    control.RebuildRows();

    CGRZReportRecord* child = MakeRecord({"new", "1"});
    // Row place and record place are separate arguments. Row index 1 puts the row between "c1" and
    // "c2", while record index -1 appends the record after both, so its record index is 2 and its
    // row's child index is 1.
    control.AddRecordInPlace(child, parent, 1, -1);
    control.AddRecordInPlace(MakeRecord({"hidden", "1"}), closed);

    EXPECT_EQ(std::vector<std::string>({"p", "c1", "new", "c2", "q"}), VisibleRows());
    ExpectNumbered();
    EXPECT_EQ(parent->GetChildren(), child->GetRecords());
    EXPECT_EQ(2, child->GetIndex());
    CGRZReportRow* newRow = Row(2);
    EXPECT_EQ(Row(0), newRow->GetParentRow());
    EXPECT_EQ(1, newRow->GetTreeDepth());
    EXPECT_EQ(1, newRow->GetChildIndex());
    CGRZReportRow* hiddenRow = control.GetPlainRows()->SearchRowTree(closed->GetChildren()->GetAt(0));
    ASSERT_NE(nullptr, hiddenRow);
    // A row under a closed parent exists in the tree but has no position in the list, which the
    // index -1 stands for.
    EXPECT_EQ(-1, hiddenRow->GetIndex());
}

TEST_F(IncrementalTest, AddingARecordWithChildrenAddsTheirRows)
{
    SortBy(name);
    AddRecord({"b", "1"});
    control.RebuildRows();
    CGRZReportRecord* parent = MakeRecord({"a", "1"});
    // The child is attached while the parent still stands outside the control, so one
    // AddRecordInPlace call has to create the rows of both.
    parent->GetChildren()->Add(MakeRecord({"a1", "1"}));
    parent->SetExpanded(TRUE);

    control.AddRecordInPlace(parent);

    EXPECT_EQ(std::vector<std::string>({"a", "a1", "b"}), VisibleRows());
    ExpectNumbered();
}

TEST_F(IncrementalTest, TheSelectionFollowsItsRowsWhenRowsComeAndGo)
{
    for (const char* text : {"b", "d", "f", "h"})
        AddRecord({text, "1"});
    SortBy(name);
    control.RebuildRows();
    control.GetSelectedRows()->Select(Row(1));
    // AddRange takes the last row as included, while a selected block ends one past its last row:
    // "h" at index 5 is the block {5, 6}.
    control.GetSelectedRows()->AddRange(3, 3);

    control.AddRecordInPlace(MakeRecord({"a", "1"}));
    control.AddRecordInPlace(MakeRecord({"e", "1"}));
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{2, 3}, {5, 6}}), SelectedBlocks());
    EXPECT_EQ("d", RowText(control.GetSelectedRows()->GetAt(0)));
    EXPECT_EQ("h", RowText(control.GetSelectedRows()->GetAt(1)));

    // Cleared after the selecting and adding, so that the count below covers the two removals
    // alone.
    owner.ClearNotifications();
    EXPECT_TRUE(control.RemoveRecordInPlace(Row(2)->GetRecord()));
    // "a" is not selected. Its removal moves the block of "h" from {4, 5} to {3, 4} without a
    // notification; the one counted below comes from removing the selected "d".
    EXPECT_TRUE(control.RemoveRecordInPlace(Row(0)->GetRecord()));
    EXPECT_EQ(std::vector<std::string>({"b", "e", "f", "h"}), VisibleRows());
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{3, 4}}), SelectedBlocks());
    ASSERT_EQ(1, owner.CountOf(GRZN_SELECTIONDELTA));
    EXPECT_EQ(GRZ_NOTIFY_ROWSELECTION::actionRemoved,
              owner.LastOf(GRZN_SELECTIONDELTA)->As<GRZ_NOTIFY_ROWSELECTION>().action);
    ExpectNumbered();
}

// Rows after an added or removed row learn their new index only when it is read, and a
// long run of such changes renumbers at once: both must give every row its position.
TEST_F(IncrementalTest, IndexesStayPositionsThroughLongRunsOfAdditionsAndRemovals)
{
    const char* cities[] = {"Oslo", "Rome", "Kyiv", "Lima", "Pune"};
    // A fixed seed gives the same steps on each run, so a failure can be repeated.
    unsigned seed = 12345;
    auto next = [&seed](unsigned bound) {
        // Unsigned overflow wraps, as the generator needs. The upper bits are used because the low
        // bits of such a generator repeat after short periods. The bound must not be zero.
        seed = seed * 1103515245u + 12345u;
        return (seed >> 16) % bound;
    };
    auto newRecord = [&] {
        std::string text(1, static_cast<char>('a' + next(26)));
        text += static_cast<char>('a' + next(26));
        return MakeRecord({text.c_str(), cities[next(5)]});
    };
    for (int n = 0; n < 20; ++n)
        control.AppendRecord(newRecord());
    GroupBy(city);
    SortBy(name);
    control.RebuildRows();

    for (int step = 1; step <= 600; ++step)
    {
        // About two steps in three add a record, and with fewer than five records a step always
        // adds, so the list grows and never runs empty.
        if (next(3) != 0 || control.GetRecords()->GetCount() < 5)
        {
            control.AddRecordInPlace(newRecord());
        }
        else
        {
            CGRZReportRow* row = Row(static_cast<int>(next(static_cast<unsigned>(control.GetRows()->GetCount()))));
            // Group rows carry no record; a step that picks one changes nothing.
            if (row->GetRecord())
            {
                EXPECT_TRUE(control.RemoveRecordInPlace(row->GetRecord()));
            }
        }
        if (step % 97 == 0)
        {
            // An expansion renumbers the whole list its own way in between.
            CGRZReportRow* group = Row(0);
            group->SetExpanded(FALSE);
            group->SetExpanded(TRUE);
        }
        // Checked only now and then, because reading the indexes settles the postponed ones; a
        // check after each step would keep long runs of unsettled changes from building up.
        if (step % 37 == 0)
        {
            ExpectNumbered();
            // Once a position is wrong, later checks would mostly repeat the same failure.
            if (HasFailure())
                return;
        }
    }
    ExpectNumbered();
    // Copied out before RebuiltRows replaces the rows, so that the two lists come from different
    // ways of building them.
    std::vector<std::string> incremental = VisibleRows();
    EXPECT_EQ(incremental, RebuiltRows());
}

TEST_F(IncrementalTest, RemovingTheLastRecordOfAGroupRemovesTheGroupRowAndEmptyOuterGroups)
{
    CGRZReportColumn* street = AddColumn("Street");
    CGRZReportRecord* alone = AddRecord({"a", "Oslo", "Main"});
    AddRecord({"b", "Rome", "Main"});
    CGRZReportRecord* second = AddRecord({"c", "Rome", "Side"});
    GroupBy(city);
    GroupBy(street);
    control.RebuildRows();

    // Side loses its only record and goes, but Rome stays because Main still has "b". Removing "a"
    // below empties both its street and Oslo, so two group rows go with it.
    EXPECT_TRUE(control.RemoveRecordInPlace(second));
    EXPECT_EQ(std::vector<std::string>({"[City: Oslo]", "[Street: Main]", "a", "[City: Rome]", "[Street: Main]", "b"}),
              VisibleRows());

    EXPECT_TRUE(control.RemoveRecordInPlace(alone));
    EXPECT_EQ(std::vector<std::string>({"[City: Rome]", "[Street: Main]", "b"}), VisibleRows());
    EXPECT_EQ(1, control.GetPlainRows()->GetCount());
    // Rome was the second group at the top level and has to move up from child index 1 to 0.
    EXPECT_EQ(0, control.GetPlainRows()->GetAt(0)->GetChildIndex());
    EXPECT_EQ(1, control.GetRecords()->GetCount());
    ExpectNumbered();
}

TEST_F(IncrementalTest, TheFocusedIndexIsClampedToTheLastRow)
{
    for (const char* text : {"a", "b", "c"})
        AddRecord({text, "1"});
    control.RebuildRows();
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 2);

    // Three rows become two, so the focused index 2 no longer exists and drops to 1.
    control.RemoveRecordInPlace(Row(2)->GetRecord());
    EXPECT_EQ(1, control.GetFocusedRowIndex(CGRZReportRow::kindBody));

    control.RemoveRecordInPlace(Row(0)->GetRecord());
    control.RemoveRecordInPlace(Row(0)->GetRecord());
    // With the last row gone there is nothing to focus, and the index becomes -1 rather than 0.
    EXPECT_EQ(-1, control.GetFocusedRowIndex(CGRZReportRow::kindBody));
    EXPECT_FALSE(control.RemoveRecordInPlace(nullptr));
}

TEST_F(IncrementalTest, RemovingARecordWithChildrenRemovesTheirRowsAndKeepsThemWithTheRecord)
{
    CGRZReportRecord* parent = AddRecord({"p", "1"});
    CGRZReportRecord* child = AddChild(parent, {"c", "1"});
    parent->SetExpanded(TRUE);
    AddRecord({"q", "1"});
    control.RebuildRows();
    // The extra reference keeps the record alive after the control lets go of it, so its links can
    // be checked below. InternalRelease gives it back as the last step, after which neither
    // pointer may be used.
    parent->InternalAddRef();

    EXPECT_TRUE(control.RemoveRecordInPlace(parent));

    EXPECT_EQ(std::vector<std::string>({"q"}), VisibleRows());
    EXPECT_EQ(nullptr, parent->GetRecords());
    EXPECT_EQ(parent->GetChildren(), child->GetRecords());
    parent->InternalRelease();
}

TEST_F(IncrementalTest, RemovingAGroupRowRemovesAllItsRecords)
{
    AddRecord({"a", "Oslo"});
    AddRecord({"b", "Rome"});
    AddRecord({"c", "Oslo"});
    GroupBy(city);
    control.RebuildRows();

    // Row 0 is the Oslo group. Its records "a" and "c" are first and third in the collection, so
    // the removal has to follow the group's rows and not a run of neighbouring records.
    EXPECT_TRUE(control.RemoveRowInPlace(Row(0)));

    EXPECT_EQ(std::vector<std::string>({"[City: Rome]", "b"}), VisibleRows());
    EXPECT_EQ(1, control.GetRecords()->GetCount());
    ExpectNumbered();
}

TEST_F(IncrementalTest, RepositionMovesAChangedRecordToItsSortedPlace)
{
    for (const char* text : {"a", "b", "c"})
        AddRecord({text, "1"});
    SortBy(name);
    control.RebuildRows();
    CGRZReportRecord* record = Row(0)->GetRecord();
    // Changing the value does not move the row; RepositionRecord has to be called afterwards.
    static_cast<CGRZReportRecordItemText*>(record->GetItem(0))->SetValue("z");

    control.RepositionRecord(record);

    EXPECT_EQ(std::vector<std::string>({"b", "c", "z"}), VisibleRows());
    // Only the row moves, from position 0 to 2; the record keeps its index and its collection.
    EXPECT_EQ(0, record->GetIndex());
    EXPECT_EQ(control.GetRecords(), record->GetRecords());
    ExpectNumbered();
}

TEST_F(IncrementalTest, RepositioningAChildRecordNeedsForceAndKeepsItsPlace)
{
    CGRZReportRecord* parent = AddRecord({"p", "1"});
    CGRZReportRecord* first = AddChild(parent, {"b", "1"});
    AddChild(parent, {"c", "1"});
    parent->SetExpanded(TRUE);
    SortBy(name);
    control.RebuildRows();
    CGRZReportRow* before = Row(1);
    static_cast<CGRZReportRecordItemText*>(first->GetItem(0))->SetValue("z");

    control.RepositionRecord(first);
    // Without force the call leaves a child record's row alone, so the very same row object is
    // still in place.
    EXPECT_EQ(before, Row(1));

    control.RepositionRecord(first, TRUE);
    // Even with force "z" stays ahead of "c": the row returns to its old child index and is not
    // sorted by name.
    EXPECT_EQ(std::vector<std::string>({"p", "z", "c"}), VisibleRows());
    EXPECT_EQ(first, Row(1)->GetRecord());
    EXPECT_EQ(0, Row(1)->GetChildIndex());
    EXPECT_EQ(0, first->GetIndex());
    EXPECT_EQ(parent->GetChildren(), first->GetRecords());
}

TEST(IncrementalLifetime, RowsAndRecordsOfIncrementalOperationsAreReleasedWithTheControl)
{
    // The counters cover the whole process, so the test compares with their values at the start
    // and does not expect zero.
    long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    long dataBefore = CGRZReportDataAllocator::GetLiveCount();
    {
        TestOwnerWindow owner;
        CGRZReportControl control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 1));
        CGRZReportColumn* city = control.GetColumns()->Add(new CGRZReportColumn(1, "City", 80));
        control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 80));
        control.GetColumns()->GetGroupsOrder()->Add(city);
        for (const char* text : {"a", "b", "c"})
            control.AppendRecord(MakeRecord({text, text}));
        control.RebuildRows();
        CGRZReportRecord* added = MakeRecord({"d", "a"});
        control.AddRecordInPlace(added);
        // "d" shares City "a" with the first record, so the list runs group a, "a", "d", group b,
        // and index 3 is a group row. This takes the removal of a whole group into the lifetime
        // check.
        control.RemoveRowInPlace(control.GetRows()->GetAt(3));
        control.RepositionRecord(added);
        control.RemoveRecordInPlace(control.GetRecords()->GetAt(0), TRUE, FALSE);
        // Proves that the counter moves while rows exist; otherwise the equal counts at the end
        // would mean nothing.
        EXPECT_GT(CGRZReportRowAllocator::GetLiveCount(), rowsBefore);
    }
    // Read after the inner block, whose end destroys the control and then its owner window.
    EXPECT_EQ(rowsBefore, CGRZReportRowAllocator::GetLiveCount());
    EXPECT_EQ(dataBefore, CGRZReportDataAllocator::GetLiveCount());
}

} // namespace
