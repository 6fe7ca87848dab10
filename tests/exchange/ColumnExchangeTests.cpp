/*
 * Checks the bytes in which a set of columns is saved, and what loading such bytes does to columns
 * that already exist. The expected and the damaged inputs are put together by hand in the stored
 * order: the column count, one section for each column, the group order, then the sort order.
 * Loading creates no columns here, so a test adds them first; stored sections are matched to them
 * by internal name or item index, then move and change them. LoadColumns returns the cause of a
 * failed load, and the tests go on to check what was applied before it.
 */
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "tests/exchange/ExchangeStreams.h"

#include <gtest/gtest.h>

namespace {

CGRZReportColumn* AddColumn(CGRZReportColumns& columns, int itemIndex, const char* name, int width)
{
    auto* column = new CGRZReportColumn(itemIndex, name, width);
    // Loading matches on the internal name and DisplayOrder reads it, so it is set for each test
    // column, equal to the caption.
    column->SetInternalName(name);
    return columns.Add(column);
}

// Importance (item 0, width 18) grouped, Subject (item 1, width 200, right-aligned,
// centred header) sorted downwards.
void BuildLayout(CGRZReportColumns& columns)
{
    CGRZReportColumn* importance = AddColumn(columns, 0, "Importance", 18);
    CGRZReportColumn* subject = AddColumn(columns, 1, "Subject", 200);
    subject->SetAlignment(DT_RIGHT);
    subject->SetHeaderAlignment(DT_CENTER);
    columns.GetGroupsOrder()->Add(importance);
    // FALSE sorts downwards. The direction is kept with the column, not in the order: it is saved
    // as the "increasing" flag of Subject's section, while the sort order holds just index and
    // name.
    columns.GetSortOrder()->Add(subject, FALSE);
}

// A column's section from "ItemIndex" on, as schema 34 stores it.
Bytes ColumnSection(long itemIndex, const std::string& name, bool increasing, bool visible, long alignment,
                    long width, long headerAlignment = -1, long footerAlignment = -1)
{
    // The width is written twice because a column stores two of them, which are equal in these
    // tests. The -1 defaults stand for a header or footer without an alignment of its own.
    return Long(itemIndex) + Str(name) + Bool(increasing) + Bool(visible) + Long(alignment) + Long(width) +
           Long(width) + Long(headerAlignment) + Long(footerAlignment);
}

// An order of one entry.
Bytes OneEntryOrder(long itemIndex, const std::string& name)
{
    // The leading 1 is the number of entries; each entry is an item index followed by a name.
    return Long(1) + Long(itemIndex) + Str(name);
}

std::vector<std::string> DisplayOrder(const CGRZReportColumns& columns)
{
    // Goes by position, which is independent of the item index: after a load, item 1 may well
    // stand first.
    std::vector<std::string> names;
    for (int index = 0; index < columns.GetCount(); ++index)
        names.push_back(columns.GetAt(index)->GetInternalName().GetString());
    return names;
}

// Loads `bytes` into `columns` with the schema that unmarked data has when
// `unmarked`, else with the schema this program writes.
int LoadColumns(const Bytes& bytes, CGRZReportColumns& columns, bool unmarked = false)
{
    return LoadExchangeFailure(bytes, [&](CGRZPropExchange* px) {
        // Has to come before the columns are read, since the schema decides which fields a section
        // contains.
        if (unmarked)
            px->ExchangeSchema();
        columns.ExchangeState(px);
    });
}

} // namespace

TEST(ColumnExchangeTest, TwoColumnsAGroupOrderAndASortOrder)
{
    CGRZReportColumns columns;
    BuildLayout(columns);
    // No schema marker leads these bytes, because the columns are stored here without the control
    // around them.
    const Bytes expected = Long(2) + ColumnSection(0, "Importance", true, true, DT_LEFT, 18) +
                           ColumnSection(1, "Subject", false, true, DT_RIGHT, 200, DT_CENTER) +
                           OneEntryOrder(0, "Importance") + OneEntryOrder(1, "Subject");
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { columns.ExchangeState(px); }), expected);
}

TEST(ColumnExchangeTest, LoadingRestoresOrderPropertiesAndBothOrders)
{
    CGRZReportColumns saved;
    BuildLayout(saved);
    // Visibility and footer alignment are moved off their defaults, so that a load which skipped
    // them would be noticed.
    saved.GetAt(0)->SetVisible(FALSE);
    saved.GetAt(1)->SetFooterAlignment(DT_RIGHT);
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) { saved.ExchangeState(px); });

    // The same columns in another order with other properties, and one the layout does
    // not know, first.
    CGRZReportColumns columns;
    AddColumn(columns, 2, "Extra", 50);
    AddColumn(columns, 1, "Subject", 10);
    AddColumn(columns, 0, "Importance", 10);
    // The sort order starts with Extra in it. The load must replace that entry, not add to it:
    // afterwards Subject is the only one.
    columns.GetSortOrder()->Add(columns.GetAt(0));
    ASSERT_EQ(LoadColumns(stored, columns), kNoFailure);

    // The stored columns come to the front in their stored order. Extra, which the data does not
    // mention, falls behind them and keeps its width of 50.
    EXPECT_EQ(DisplayOrder(columns), (std::vector<std::string>{"Importance", "Subject", "Extra"}));
    CGRZReportColumn* importance = columns.GetAt(0);
    CGRZReportColumn* subject = columns.GetAt(1);
    EXPECT_FALSE(importance->IsVisible());
    EXPECT_EQ(importance->GetStaticWidth(), 18);
    EXPECT_EQ(importance->GetShownWidth(), 18);
    EXPECT_FALSE(subject->IsSortedIncreasing());
    EXPECT_EQ(subject->GetStaticWidth(), 200);
    EXPECT_EQ(subject->GetAlignment(), DT_RIGHT);
    EXPECT_EQ(subject->GetHeaderAlignment(), DT_CENTER);
    EXPECT_EQ(subject->GetFooterAlignment(), DT_RIGHT);
    EXPECT_EQ(columns.GetAt(2)->GetStaticWidth(), 50);
    ASSERT_EQ(columns.GetGroupsOrder()->GetCount(), 1);
    EXPECT_EQ(columns.GetGroupsOrder()->GetAt(0), importance);
    ASSERT_EQ(columns.GetSortOrder()->GetCount(), 1);
    EXPECT_EQ(columns.GetSortOrder()->GetAt(0), subject);
}

TEST(ColumnExchangeTest, ColumnsAreFoundByNameElseByItemIndex)
{
    struct Case
    {
        const char* layout;
        Bytes stored;
        int failure;
        // The display order expected afterwards, also when the load fails.
        std::vector<std::string> order;
    };
    // One zero count for the group order and one for the sort order.
    const Bytes emptyOrders = Long(0) + Long(0);
    // Each case starts from First (item 0) and Second (item 1). In the second case index 0 would
    // mean First, but the name says Second, so Second moves to the front. In the last case nothing
    // is read beyond the count, and the order stays as it was.
    const Case cases[] = {
        {"a name the program no longer has is read and dropped",
         Long(2) + ColumnSection(7, "Gone", true, true, 0, 99) + ColumnSection(0, "Second", true, true, 0, 5) +
             emptyOrders,
         kNoFailure, {"Second", "First"}},
        {"a name wins over the item index",
         Long(1) + ColumnSection(0, "Second", true, true, 0, 5) + emptyOrders, kNoFailure, {"Second", "First"}},
        {"without a name, the item index finds the column",
         Long(1) + ColumnSection(1, "", true, true, 0, 5) + emptyOrders, kNoFailure, {"Second", "First"}},
        {"without a name, an item index no column has is a bad index",
         Long(2) + ColumnSection(1, "", true, true, 0, 5) + ColumnSection(9, "", true, true, 0, 5) + emptyOrders,
         CArchiveException::badIndex, {"Second", "First"}},
        {"a column named twice keeps its first place",
         Long(3) + ColumnSection(1, "Second", true, true, 0, 5) + ColumnSection(0, "First", true, true, 0, 5) +
             ColumnSection(1, "Second", true, true, 0, 5) + emptyOrders,
         kNoFailure, {"Second", "First"}},
        {"a negative count is damage", Long(-1), CArchiveException::genericException, {"First", "Second"}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.layout);
        CGRZReportColumns columns;
        AddColumn(columns, 0, "First", 10);
        AddColumn(columns, 1, "Second", 10);
        EXPECT_EQ(LoadColumns(test.stored, columns), test.failure);
        // A failure does not undo what came before it: in the bad index case, Second has already
        // moved to the front when item 9 stops the load.
        EXPECT_EQ(DisplayOrder(columns), test.order);
    }
}

TEST(ColumnExchangeTest, OrderEntriesAreResolvedOrDropped)
{
    CGRZReportColumns columns;
    CGRZReportColumn* first = AddColumn(columns, 0, "First", 10);
    CGRZReportColumn* second = AddColumn(columns, 1, "Second", 10);
    // Present before the load, to show that the loaded order replaces the old one.
    columns.GetGroupsOrder()->Add(second);
    // Group order: a name nobody has with the item index of First, then a name and index
    // nobody has, then Second twice. Sort order: empty.
    const Bytes stored = Long(0) + Long(4) + Long(0) + Str("Renamed") + Long(5) + Str("Gone") + Long(9) +
                         Str("Second") + Long(1) + Str("") + Long(0);
    ASSERT_EQ(LoadColumns(stored, columns), kNoFailure);
    CGRZReportColumnOrder* groups = columns.GetGroupsOrder();
    // Of four entries two remain. "Renamed" falls back on index 0 and gives First; "Gone" with
    // index 5 matches nothing; "Second" is found by name despite its index 9; the nameless entry
    // with index 1 is Second again and is dropped.
    ASSERT_EQ(groups->GetCount(), 2);
    EXPECT_EQ(groups->GetAt(0), first);
    EXPECT_EQ(groups->GetAt(1), second);

    // After zero columns, the count of -3 belongs to the group order, where a negative number is
    // damage just as it is for the columns.
    EXPECT_EQ(LoadColumns(Long(0) + Long(-3), columns), CArchiveException::genericException);
}

TEST(ColumnExchangeTest, DataWithoutTheMarkerHasNoNamesOrHeaderAlignments)
{
    // Schema 17: "ItemIndex" and the five older column properties; order entries
    // without names.
    const Bytes stored = Long(2) + Long(1) + Bool(true) + Bool(false) + Long(DT_RIGHT) + Long(70) + Long(70) +
                         Long(0) + Bool(true) + Bool(true) + Long(0) + Long(30) + Long(30) + Long(1) + Long(1) +
                         Long(0) + Long(0x5A5A5A5A);
    CGRZReportColumns columns;
    // The data has no field for this alignment, so the value set here must survive the load. It is
    // checked at position 1, where First ends up.
    AddColumn(columns, 0, "First", 10)->SetHeaderAlignment(DT_CENTER);
    AddColumn(columns, 1, "Second", 10);
    // Stored directly behind the columns' state. It comes back intact only if the load consumed
    // exactly the older layout; one field too many or too few would shift it.
    long sentinel = 0;
    // LoadColumns would end the exchange after the columns, but the sentinel has to be read from
    // the same one.
    LoadExchange(stored, [&](CGRZPropExchange* px) {
        px->ExchangeSchema();
        columns.ExchangeState(px);
        ExchangeLong(px, "Sentinel", sentinel);
    });
    EXPECT_EQ(sentinel, 0x5A5A5A5A);
    EXPECT_EQ(DisplayOrder(columns), (std::vector<std::string>{"Second", "First"}));
    // Position 0 is now Second: the first stored section has item index 1, the visible flag off
    // and a width of 70.
    EXPECT_FALSE(columns.GetAt(0)->IsVisible());
    EXPECT_EQ(columns.GetAt(0)->GetStaticWidth(), 70);
    EXPECT_EQ(columns.GetAt(1)->GetHeaderAlignment(), DT_CENTER);
    ASSERT_EQ(columns.GetGroupsOrder()->GetCount(), 1);
    EXPECT_EQ(columns.GetGroupsOrder()->GetAt(0), columns.GetAt(0));
}

TEST(ColumnExchangeTest, LoadedAlignmentsAndWidthsStayUsable)
{
    struct Case
    {
        const char* values;
        long alignment, width, headerAlignment;
        // What the getters must return after loading. A kept header alignment of -1 means that
        // none is set.
        int keptAlignment, keptWidth, keptHeaderAlignment;
    };
    // The second case loses the flags that do not align anything and keeps DT_RIGHT. Widths are
    // brought into the range 0 to 0x7FFF: -40 becomes 0, and 0x7FFFFFFF becomes 0x7FFF.
    const Case cases[] = {
        {"alignment flags and the image alignment", DT_CENTER | DT_VCENTER | DT_WORDBREAK | 0x00400000, 40, -1,
         DT_CENTER | DT_VCENTER | DT_WORDBREAK | 0x00400000, 40, -1},
        {"flags that are not alignments", DT_RIGHT | DT_MODIFYSTRING | DT_END_ELLIPSIS | DT_CALCRECT, 40,
         DT_CENTER | DT_TABSTOP, DT_RIGHT, 40, DT_CENTER},
        {"a negative width", DT_LEFT, -40, DT_LEFT, DT_LEFT, 0, DT_LEFT},
        {"a width no screen has", DT_LEFT, 0x7FFFFFFF, DT_LEFT, DT_LEFT, 0x7FFF, DT_LEFT},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.values);
        CGRZReportColumns columns;
        AddColumn(columns, 0, "Only", 10);
        const Bytes stored = Long(1) +
                             ColumnSection(0, "Only", true, true, test.alignment, test.width, test.headerAlignment) +
                             Long(0) + Long(0);
        // Values out of range are corrected on the way in and do not count as a failure.
        ASSERT_EQ(LoadColumns(stored, columns), kNoFailure);
        CGRZReportColumn* column = columns.GetAt(0);
        EXPECT_EQ(column->GetAlignment(), test.keptAlignment);
        EXPECT_EQ(column->GetStaticWidth(), test.keptWidth);
        EXPECT_EQ(column->GetShownWidth(), test.keptWidth);
        // An unset header alignment reads as DT_LEFT, even in the first case, where the column
        // itself is centred.
        EXPECT_EQ(column->GetHeaderAlignment(), test.keptHeaderAlignment == -1 ? DT_LEFT : test.keptHeaderAlignment);
    }
}
