// Sorting: record order without orders, ties in record order both ways, the key sort
// against the default comparison, the row compare function and child rows.
#include "tests/support/ReportFixture.h"
#include "tests/support/Scripts.h"

#include "framework/ole/OleDateTime.h"
#include "report/control/ReportGroupRow.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"

#include <algorithm>
#include <cstdlib>
#include <random>

namespace {

// Two text columns over records written as {name, key}. The tests read results through
// VisibleRows, which shows the first item, so rows are identified by name whatever column they are
// sorted by.
class SortTest : public PopulationTest
{
protected:
    SortTest()
    {
        // AddColumn takes the number of columns so far as the item index, so this order ties Name
        // to item 0 and Key to item 1.
        name = AddColumn("Name");
        key = AddColumn("Key");
    }

    CGRZReportColumn* name;
    CGRZReportColumn* key;
};

TEST_F(SortTest, WithoutOrdersRowsKeepRecordOrderAtEveryLevel)
{
    CGRZReportRecord* c = AddRecord({"c", "1"});
    AddChild(c, {"c2", "1"});
    AddChild(c, {"c1", "1"});
    c->SetExpanded(TRUE);
    AddRecord({"a", "1"});
    AddRecord({"b", "1"});
    // Child sorting is switched on so that it, too, is shown to leave c2 ahead of c1 when there is
    // no order to sort by.
    control.SetSortChildRows(TRUE);

    control.RebuildRows();

    EXPECT_EQ(std::vector<std::string>({"c", "c2", "c1", "a", "b"}), VisibleRows());
}

TEST_F(SortTest, EqualKeysKeepRecordOrderInBothDirections)
{
    // The key is the text from its third character on: "r0x" gets the key "x" and "r1y" the key
    // "y", which leaves three records tied on x and two on y.
    for (const char* record : {"r0x", "r1y", "r2x", "r3y", "r4x"})
        AddRecord({record, record + 2});
    struct Case
    {
        BOOL increasing;
        // Descending is not ascending read backwards: the y group comes first, but r1y still
        // precedes r3y, and r0x, r2x, r4x keep their order.
        std::vector<std::string> rows;
    } cases[] = {
        {TRUE, {"r0x", "r2x", "r4x", "r1y", "r3y"}},
        {FALSE, {"r1y", "r3y", "r0x", "r2x", "r4x"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.increasing);
        SortBy(key, test.increasing);
        control.RebuildRows();
        EXPECT_EQ(test.rows, VisibleRows());
    }
}

// The children are added as b, a, against the name order, so the first rebuild shows them unsorted
// and the second, with the option on, sorted.
TEST_F(SortTest, ChildRowsAreSortedOnlyWithSortChildRows)
{
    CGRZReportRecord* parent = AddRecord({"p", "1"});
    AddChild(parent, {"b", "1"});
    AddChild(parent, {"a", "1"});
    parent->SetExpanded(TRUE);
    SortBy(name);

    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"p", "b", "a"}), VisibleRows());

    control.SetSortChildRows(TRUE);
    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"p", "a", "b"}), VisibleRows());
    // Row 1 is now a, the second child added. Its child index is 0, so the index follows the
    // sorted position and not the record's.
    EXPECT_EQ(0, Row(1)->GetChildIndex());
}

// Orders by record index, last first.
int CompareByRecordIndexDescending(const void* a, const void* b)
{
    // The arguments follow qsort's convention: each points to an array element, which is itself a
    // row pointer, hence the extra dereference.
    CGRZReportRow* rowA = *static_cast<CGRZReportRow* const*>(a);
    CGRZReportRow* rowB = *static_cast<CGRZReportRow* const*>(b);
    // Positive when row B has the later record, which puts it first. For b, a, c at 0, 1, 2,
    // comparing b with c gives 2 - 0 = 2, and the list becomes c, a, b. Each row must have a
    // record.
    return rowB->GetRecord()->GetIndex() - rowA->GetRecord()->GetIndex();
}

TEST_F(SortTest, RowCompareFunctionReplacesTheDefaultComparison)
{
    for (const char* record : {"b", "a", "c"})
        AddRecord({record, "1"});

    control.SetRowCompareFunction(CompareByRecordIndexDescending);
    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"c", "a", "b"}), VisibleRows()); // even without orders

    SortBy(name);
    // Naming the default comparison explicitly puts it in place of the function set above, so the
    // order by Name counts again.
    control.SetRowCompareFunction(&CGRZReportRows::CompareRows);
    control.RebuildRows();
    EXPECT_EQ(std::vector<std::string>({"a", "b", "c"}), VisibleRows());
}

// A text item whose comparison is its own: the longer text goes first.
class LengthItem : public CGRZReportRecordItemText
{
public:
    using CGRZReportRecordItemText::CGRZReportRecordItemText;
    int Compare(CGRZReportColumn*, CGRZReportRecordItem* item) override
    {
        // The cast relies on the whole column holding LengthItem objects, which the fixture below
        // sees to.
        auto* other = static_cast<LengthItem*>(item);
        // The operands are swapped to put longer texts first: "fig tree" compared with "fig" gives
        // 3 - 8 = -5, so "fig tree" goes ahead.
        return other->GetValue().GetLength() - GetValue().GetLength();
    }
};

// Records with one item of each kind the sort reads keys from, and one it does not.
class KeySortTest : public PopulationTest
{
protected:
    // These values serve both as item positions in a record and as indexes into columns, so the
    // captions and the AddItem calls in the constructor must keep the same order.
    enum
    {
        textItem,
        numberItem,
        dateItem,
        formattedItem,
        ownItem,
        itemCount
    };

    KeySortTest()
    {
        for (const char* caption : {"Text", "Number", "Date", "Formatted", "Own"})
            columns.push_back(AddColumn(caption));
        // A fixed seed repeats the data from run to run, so a failing order can be reproduced.
        std::mt19937 random(7);
        // Sixty records share nine words, so ties are certain. The words differ in case only,
        // extend one another, or hold a byte above ASCII.
        const char* words[] = {"pear", "Pear", "apple", "APPLE", "fig", "fig tree", "", "\xC4pfel", "zebra"};
        for (int n = 0; n < 60; ++n)
        {
            CGRZReportRecord* record = new CGRZReportRecord;
            record->AddItem(new CGRZReportRecordItemText(words[random() % 9]));
            record->AddItem(new CGRZReportRecordItemNumber(static_cast<double>(random() % 7) - 3.5));
            // Three months times three hours give at most nine different dates, so this column has
            // many ties as well.
            COleDateTime date(2020, 1 + static_cast<int>(random() % 3), 1, static_cast<int>(random() % 3), 0, 0);
            // Records 0, 17, 34 and 51 get a date before the OLE epoch. There the fraction still
            // counts forward in the day, so -1.25 is later than -1.0 and the raw numbers do not
            // sort like the times.
            record->AddItem(new CGRZReportRecordItemDateTime(n % 17 == 0 ? COleDateTime(-1.25) : date));
            auto* formatted = new CGRZReportRecordItemText(words[random() % 9]);
            formatted->SetFormatString("<%s>");
            record->AddItem(formatted);
            record->AddItem(new LengthItem(words[random() % 9]));
            control.AppendRecord(record);
        }
    }

    // The top level sorted by Sort(), and by qsort with the default comparison.
    void ExpectSortMatchesTheComparison()
    {
        // The rows are copied out before Sort rearranges them. Comparing the lists pointer by
        // pointer relies on CompareRows settling ties itself, since qsort does not keep the order
        // of equal elements.
        CGRZReportRows* rows = control.GetPlainRows();
        std::vector<CGRZReportRow*> expected;
        for (int n = 0; n < rows->GetCount(); ++n)
            expected.push_back(rows->GetAt(n));
        std::qsort(expected.data(), expected.size(), sizeof(CGRZReportRow*), &CGRZReportRows::CompareRows);
        rows->Sort();
        std::vector<CGRZReportRow*> sorted;
        for (int n = 0; n < rows->GetCount(); ++n)
            sorted.push_back(rows->GetAt(n));
        EXPECT_EQ(expected, sorted);
    }

    std::vector<CGRZReportColumn*> columns;
};

TEST_F(KeySortTest, SortingByKeysGivesTheDefaultComparisonsOrder)
{
    struct Case
    {
        const char* name;
        // Indexes into columns, first sort column first; the case's direction applies to each of
        // them.
        std::vector<int> sortItems;
        BOOL increasing;
        BOOL caseSensitive;
    } cases[] = {
        {"text", {textItem}, TRUE, TRUE},
        {"text descending", {textItem}, FALSE, TRUE},
        {"text ignoring case", {textItem}, TRUE, FALSE},
        {"number", {numberItem}, TRUE, TRUE},
        {"date", {dateItem}, FALSE, TRUE},
        {"formatted text", {formattedItem}, TRUE, TRUE},
        {"own comparison", {ownItem}, TRUE, TRUE},
        {"three columns", {numberItem, textItem, dateItem}, TRUE, FALSE},
        {"four columns", {formattedItem, ownItem, numberItem, textItem}, FALSE, TRUE},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        control.GetRecords()->SetCaseSensitive(test.caseSensitive);
        control.GetColumns()->GetSortOrder()->RemoveAll();
        for (int item : test.sortItems)
            control.GetColumns()->GetSortOrder()->Add(columns[item], test.increasing);
        control.RebuildRows();
        ExpectSortMatchesTheComparison();
    }
}

TEST_F(KeySortTest, GroupOrderColumnsSortByKeysToo)
{
    // Body rows at the top level, then a group order: their comparison starts with the
    // group-order column's CompareForGrouping.
    control.GetColumns()->GetSortOrder()->Add(columns[numberItem]);
    // Rebuilding before the group order is added keeps body rows at the top level. A rebuild
    // afterwards would put group rows there, and the comparison would be between those.
    control.RebuildRows();
    columns[textItem]->SetSortIncreasing(FALSE);
    control.GetColumns()->GetGroupsOrder()->Add(columns[textItem]);
    ExpectSortMatchesTheComparison();
}

TEST_F(SortTest, GroupRowsCompareThroughTheirFirstRows)
{
    AddRecord({"b", "1"});
    AddRecord({"a", "2"});
    GroupBy(key);
    control.RebuildRows();
    // An ASSERT, because the lines below take the top-level rows 0 and 1 to be these two group
    // rows.
    ASSERT_EQ(std::vector<std::string>({"[Key: 1]", "b", "[Key: 2]", "a"}), VisibleRows());

    // Grouping by Key does not order by Name: group rows then compare by their rows' names.
    key->SetOrderingGroups(FALSE);
    // No rebuild follows: the group rows stay as they are and CompareRows is called on them
    // directly. The first holds b and the second a, so the first now compares greater, and
    // swapping the arguments must flip the sign.
    SortBy(name);
    CGRZReportRow* first = control.GetPlainRows()->GetAt(0);
    CGRZReportRow* second = control.GetPlainRows()->GetAt(1);
    EXPECT_GT(CGRZReportRows::CompareRows(&first, &second), 0);
    EXPECT_LT(CGRZReportRows::CompareRows(&second, &first), 0);
}

TEST_F(SortTest, TextsInAnyScriptSortWholeByTheirCharacters)
{
    std::vector<std::string> texts = {"Zebra", "apple"};
    for (const ScriptSample& sample : kScriptSamples)
        texts.push_back(sample.text);
    for (const std::string& text : texts)
        AddRecord({text.c_str(), "-"});
    // UTF-8 compared byte by byte orders by code point: ASCII first, then the others.
    std::vector<std::string> increasing = texts;
    // std::string compares its characters as unsigned bytes, so "Zebra" comes before "apple" and
    // bytes above 127 follow ASCII.
    std::sort(increasing.begin(), increasing.end());
    // A plain reversal is the right expectation only while no text occurs twice, as tied rows
    // would keep record order in both directions.
    std::vector<std::string> decreasing(increasing.rbegin(), increasing.rend());
    // Needed for the expected order; ignoring case, "apple" would go before "Zebra".
    control.GetRecords()->SetCaseSensitive(TRUE);

    SortBy(name, TRUE);
    control.RebuildRows();
    EXPECT_EQ(increasing, VisibleRows());
    SortBy(name, FALSE);
    control.RebuildRows();
    EXPECT_EQ(decreasing, VisibleRows());
}

TEST_F(SortTest, GroupCaptionKeysFollowThePlatformsOrderOfEveryScript)
{
    std::vector<std::wstring> wide;
    for (const ScriptSample& sample : kScriptSamples)
        wide.push_back(sample.wide);
    wide.push_back(L"Lukasz");
    wide.push_back(L"Ivan");
    for (const std::wstring& a : wide)
        for (const std::wstring& b : wide)
        {
            // CompareStringEx returns 1, 2 or 3 for less, equal and greater, so subtracting
            // CSTR_EQUAL gives -1, 0 or 1. Asking the platform at run time lets the test hold
            // under whatever locale the user has.
            const int expected = ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, 0, a.c_str(), -1, b.c_str(), -1,
                                                   nullptr, nullptr, 0) - CSTR_EQUAL;
            const std::string keyA = CGRZReportGroupRow::MakeSortKey(FromWide(a.c_str()), FALSE);
            const std::string keyB = CGRZReportGroupRow::MakeSortKey(FromWide(b.c_str()), FALSE);
            // The keys are compared as plain strings and only the sign matters. Since the loops
            // also pair each text with itself, the equal case is covered too.
            const int compared = keyA.compare(keyB);
            EXPECT_EQ(expected < 0, compared < 0) << FromWide(a.c_str()).Str() << " / " << FromWide(b.c_str()).Str();
            EXPECT_EQ(expected == 0, compared == 0) << FromWide(a.c_str()).Str() << " / " << FromWide(b.c_str()).Str();
        }
    // Ignoring case, the capitals of every script meet their small letters.
    EXPECT_EQ(CGRZReportGroupRow::MakeSortKey(u8"ŁUKASZ ΔΗΜΉΤΡΗΣ ИВАН", TRUE),
              CGRZReportGroupRow::MakeSortKey(u8"łukasz δημήτρησ иван", TRUE));
    // The counterpart of the check above: with FALSE the capital and the small letters must give
    // different keys.
    EXPECT_NE(CGRZReportGroupRow::MakeSortKey(u8"ŁUKASZ", FALSE), CGRZReportGroupRow::MakeSortKey(u8"łukasz", FALSE));
}

} // namespace
