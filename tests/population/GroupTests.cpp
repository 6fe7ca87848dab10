// Grouping: group rows split by the captions of consecutive sorted rows, case rules,
// nested levels and the room reserved for the group tree.
#include "tests/support/ReportFixture.h"

#include "report/model/ReportRecordItemNumber.h"

#include <string>

namespace {

// Groups records by one or more columns and compares the flat list of rows that RebuildRows makes,
// where a group row reads "[Column: caption]". The rebuild sorts the records by the group columns
// first, then starts a group row wherever the caption changes from one row to the next. GroupBy
// adds a level inside those already set, so the order of the calls is the order of nesting, and it
// has to come before the rebuild.
class GroupTest : public PopulationTest
{
protected:
    GroupTest()
    {
        name = AddColumn("Name");
        sender = AddColumn("Sender");
        city = AddColumn("City");
    }

    CGRZReportColumn* name;
    CGRZReportColumn* sender;
    CGRZReportColumn* city;
};

TEST_F(GroupTest, CaptionsThatDifferInCaseStartGroupsOfTheirOwnWhenRecordsAreCaseSensitive)
{
    AddRecord({"r0", "smith"});
    AddRecord({"r1", "Smith"});
    AddRecord({"r2", "smith"});
    GroupBy(sender);

    control.RebuildRows();
    // By byte value 'S' (0x53) sorts before 's' (0x73), so "Smith" leads. r0 and r2 compare equal
    // and keep their record order.
    EXPECT_EQ(std::vector<std::string>({"[Sender: Smith]", "r1", "[Sender: smith]", "r0", "r2"}), VisibleRows());
    // The plain rows hold the top level of the tree, here the two group rows, while the visible
    // list has five rows.
    EXPECT_EQ(2, control.GetPlainRows()->GetCount());

    // Without case, one group, named after its first row.
    control.GetRecords()->SetCaseSensitive(FALSE);
    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"[Sender: smith]", "r0", "r1", "r2"}), VisibleRows());
}

TEST_F(GroupTest, RowsWhoseGroupsCompareEqualButWhoseCaptionsDifferStartNewGroups)
{
    // Equal group priorities make the groups compare equal; rows stay in record order
    // and every change of caption starts a group row.
    for (const char* text : {"a", "b", "a"})
        AddRecord({text, text})->GetItem(1)->SetGroupPriority(0);
    GroupBy(sender);

    control.RebuildRows();

    EXPECT_EQ(std::vector<std::string>({"[Sender: a]", "a", "[Sender: b]", "b", "[Sender: a]", "a"}), VisibleRows());
}

TEST_F(GroupTest, NestedGroupsWithTheirLevelsAndDepths)
{
    AddRecord({"n1", "Ann", "Oslo"});
    AddRecord({"n2", "Bob", "Bergen"});
    AddRecord({"n3", "Ann", "Bergen"});
    AddRecord({"n4", "Ann", "Oslo"});
    // FALSE sorts the level downwards, so Oslo precedes Bergen. The names run downwards too, which
    // puts n4 before n1, while the senders between them run upwards.
    GroupBy(city, FALSE);
    GroupBy(sender);
    SortBy(name, FALSE);

    control.RebuildRows();

    EXPECT_EQ(std::vector<std::string>({"[City: Oslo]", "[Sender: Ann]", "n4", "n1", "[City: Bergen]", "[Sender: Ann]",
                                        "n3", "[Sender: Bob]", "n2"}),
              VisibleRows());
    // This matches the four record rows. The tree's outermost level has two group rows and the
    // whole list nine rows.
    EXPECT_EQ(4, control.GetTopLevelRowCount());
    struct Expected
    {
        int index;
        int groupLevel;
        int depth;
    } expected[] = {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}, {7, 1, 1}, {8, 2, 2}};
    for (const Expected& row : expected)
    {
        SCOPED_TRACE(row.index);
        EXPECT_EQ(row.groupLevel, Row(row.index)->GetGroupLevel());
        EXPECT_EQ(row.depth, Row(row.index)->GetTreeDepth());
        EXPECT_EQ(row.index, Row(row.index)->GetIndex());
    }
    // Row 7 is "[Sender: Bob]" under "[City: Bergen]" at row 4. "[Sender: Ann]" is child 0 there,
    // so Bob is child 1.
    CGRZReportRow* bob = Row(7);
    EXPECT_EQ(Row(4), bob->GetParentRow());
    EXPECT_EQ(1, bob->GetChildIndex());
    EXPECT_EQ(Row(4)->GetChildren(), bob->GetParentRows());
}

TEST_F(GroupTest, ItemsWithoutTheColumnGroupUnderAnEmptyCaption)
{
    AddRecord({"short"});
    AddRecord({"full", "Ann"});
    GroupBy(sender);

    control.RebuildRows();

    // A record with too few items still gets a group row. It has neither column name nor caption
    // and sorts before "Ann".
    EXPECT_EQ(std::vector<std::string>({"[]", "short", "[Sender: Ann]", "full"}), VisibleRows());
}

TEST_F(GroupTest, NumberCaptionsGroupByTheirFormattedText)
{
    for (double value : {2.0, 1.4, 1.0, 2.2})
    {
        CGRZReportRecord* record = MakeRecord({"n"});
        // The text item made above is item 0, so the number becomes item 1 and supplies the Sender
        // column.
        record->AddItem(new CGRZReportRecordItemNumber(value));
        control.AppendRecord(record);
    }
    GroupBy(sender);

    control.RebuildRows();

    // 1.0 and 1.4 both read "1", 2.0 and 2.2 both "2": one group each, sorted by value.
    EXPECT_EQ(std::vector<std::string>({"[Sender: 1]", "n", "n", "[Sender: 2]", "n", "n"}), VisibleRows());
}

TEST_F(GroupTest, TheGroupTreeReservesRoomByRecordsAndLevels)
{
    struct Case
    {
        int records;
        int levels;
        // Expected room is records / (levels + 1) in whole numbers, but at least 300: 1000 / 2 =
        // 500, 100 / 2 = 50 raised to 300, 1000 / 3 = 333, 2000 / 4 = 500.
        int capacity;
    } cases[] = {{1000, 1, 500}, {100, 1, 300}, {1000, 2, 333}, {2000, 3, 500}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.records);
        control.ClearContent(FALSE);
        // Levels left from the previous case would add to this one's and change the divisor.
        control.GetColumns()->GetGroupsOrder()->RemoveAll();
        for (int n = 0; n < test.records; ++n)
        {
            // Ten different captions at most, and a single one in the Name column, show that the
            // room follows the records and levels, not the number of groups.
            std::string group = std::to_string(n % 10);
            AddRecord({"r", group.c_str(), group.c_str()});
        }
        CGRZReportColumn* levels[] = {name, sender, city};
        for (int level = 0; level < test.levels; ++level)
            GroupBy(levels[level]);

        control.RebuildRows();

        EXPECT_EQ(test.capacity, control.GetPlainRows()->GetCapacity());
    }
}

} // namespace
