// The filter and the sort use worker threads where no overridable code runs: what the
// control shows and tells its owner is the same with one thread as with several, and code
// of a derived class (an item's, a record's or the control's) runs on the calling thread
// only, in record order.
#include "tests/support/ReportFixture.h"

#include "report/control/ReportWorkers.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"

#include <algorithm>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

namespace
{
// Enough records for several threads to share each scan and sort.
const int recordCount = 40000;

// A text item whose search, key and comparison are its own; it notes every call.
class CNotingTextItem : public CGRZReportRecordItemText
{
public:
    static std::vector<const CNotingTextItem*> calls; // those on the calling thread, in turn

    explicit CNotingTextItem(const char* text) : CGRZReportRecordItemText(text) {}

    BOOL CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word) override
    {
        Note();
        return CGRZReportRecordItemText::CaptionHolds(column, word);
    }
    int Compare(CGRZReportColumn* column, CGRZReportRecordItem* item) override
    {
        Note();
        return CGRZReportRecordItemText::Compare(column, item);
    }
    void GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use, GRZ_REPORTRECORDITEM_KEY& key) override
    {
        Note();
        CGRZReportRecordItemText::GetKey(column, use, key);
    }

private:
    void Note() const
    {
        if (::GetCurrentThreadId() == mainThread)
            calls.push_back(this);
        else
            offThread = true;
    }

public:
    static DWORD mainThread;
    static bool offThread;
};
std::vector<const CNotingTextItem*> CNotingTextItem::calls;
DWORD CNotingTextItem::mainThread = 0;
bool CNotingTextItem::offThread = false;

// A control whose filter test is its own; it notes the records it is asked about.
class CNotingFilterControl : public CGRZReportControl
{
public:
    BOOL FilterRecordByText(CGRZReportRecord* record, const char* filterText, BOOL includePreview) override
    {
        if (::GetCurrentThreadId() == CNotingTextItem::mainThread)
            asked.push_back(record);
        else
            CNotingTextItem::offThread = true;
        return CGRZReportControl::FilterRecordByText(record, filterText, includePreview);
    }
    std::vector<CGRZReportRecord*> asked;
};

// A row whose record is read through its own code; it notes a read off the calling thread.
class CNotingRow : public CGRZReportRow
{
public:
    CGRZReportRecord* GetRecord() const override
    {
        if (::GetCurrentThreadId() != CNotingTextItem::mainThread)
            CNotingTextItem::offThread = true;
        return CGRZReportRow::GetRecord();
    }
};

// A control that makes its body rows of its own class.
class CNotingRowControl : public CGRZReportControl
{
public:
    CGRZReportRow* CreateRow() override { return new CNotingRow; }
};

std::string Printed(const char* format, int value)
{
    char text[64];
    std::snprintf(text, sizeof(text), format, value);
    return text;
}

// The records: names with many ties, numbers, dates, senders; some records have an item
// of a derived class, some are locked, some hidden.
void FillRecords(CGRZReportControl& control, bool derivedItems)
{
    const double firstDay = COleDateTime(2020, 1, 1, 0, 0, 0).m_dt;
    for (int i = 0; i < recordCount; ++i)
    {
        auto* record = new CGRZReportRecord;
        const std::string name = Printed("Item %i", (i * 7919) % 1000);
        if (derivedItems && i % 997 == 0)
            record->AddItem(new CNotingTextItem(name.c_str()));
        else
            record->AddItem(new CGRZReportRecordItemText(name.c_str()));
        record->AddItem(new CGRZReportRecordItemNumber((i % 37) * 0.5, "%.1f"));
        record->AddItem(new CGRZReportRecordItemDateTime(COleDateTime(firstDay + (i % 400) + (i % 24) / 24.0)));
        record->AddItem(new CGRZReportRecordItemText(Printed("Sender %02i", i % 50).c_str()));
        if (i % 1501 == 0)
            record->SetLocked(TRUE);
        if (i % 1301 == 0)
            record->SetVisible(FALSE);
        control.AppendRecord(record);
    }
}

// What a rebuild showed: every row in order (with its record's position), the focused
// row and the notifications.
struct Outcome
{
    std::vector<std::string> rows;
    std::string focused;
    std::vector<int> notifications;

    bool operator==(const Outcome& other) const
    {
        return rows == other.rows && focused == other.focused && notifications == other.notifications;
    }
};

template <class TControl>
class WorkerThreadFixture : public ::testing::Test
{
protected:
    WorkerThreadFixture()
    {
        CNotingTextItem::mainThread = ::GetCurrentThreadId();
        CNotingTextItem::offThread = false;
        CNotingTextItem::calls.clear();
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 1);
        const char* captions[] = {"Name", "Count", "Date", "Sender"};
        for (int item = 0; item < 4; ++item)
            columns.push_back(control.GetColumns()->Add(new CGRZReportColumn(item, captions[item], 80)));
    }
    ~WorkerThreadFixture() override { CGRZReportWorkers::SetThreadCount(0); }

    // The action with the given number of threads, from the same start.
    Outcome Run(unsigned threads, const std::function<void()>& action)
    {
        CGRZReportWorkers::SetThreadCount(threads);
        control.SetFilterText("");
        control.GetColumns()->GetSortOrder()->RemoveAll();
        control.GetColumns()->GetGroupsOrder()->RemoveAll();
        control.RebuildRows();
        owner.ClearNotifications();
        action();
        Outcome outcome;
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
        {
            CGRZReportRow* row = control.GetRows()->GetAt(index);
            outcome.rows.push_back(RowText(row) + "#" + std::to_string(row->GetRecord() ? row->GetRecord()->GetIndex() : -1));
        }
        outcome.focused = RowText(control.GetFocusedRow());
        outcome.notifications = owner.Codes();
        return outcome;
    }

    void Filter(const std::vector<const char*>& texts)
    {
        for (const char* text : texts)
        {
            control.SetFilterText(text);
            control.RebuildRows();
        }
    }

    // Destroyed after the control: the owner outlives its child.
    TestOwnerWindow owner{400, 300};
    TControl control;
    std::vector<CGRZReportColumn*> columns;
};

struct FilterCase
{
    const char* name;
    std::vector<const char*> texts; // typed in turn; the last is what is shown
};

class WorkerFilterTest : public WorkerThreadFixture<CGRZReportControl>, public ::testing::WithParamInterface<FilterCase>
{
};
} // namespace

TEST_P(WorkerFilterTest, ShowsWhatOneThreadShows)
{
    FillRecords(control, true);
    const Outcome single = Run(1, [&] { Filter(GetParam().texts); });
    CNotingTextItem::calls.clear();
    const Outcome several = Run(4, [&] { Filter(GetParam().texts); });
    EXPECT_TRUE(single == several) << "one thread: " << single.rows.size() << " rows, several: " << several.rows.size();
    EXPECT_LT(single.rows.size(), static_cast<size_t>(recordCount));
    EXPECT_FALSE(CNotingTextItem::offThread);
}

INSTANTIATE_TEST_SUITE_P(Cases, WorkerFilterTest,
                         ::testing::Values(FilterCase{"Digit", {"7"}}, FilterCase{"Narrowed", {"7", "77", "777"}},
                                           FilterCase{"NumberCaption", {"3.5"}}, FilterCase{"DateCaption", {"2020"}},
                                           FilterCase{"TwoWords", {"item", "item 1", "item 1 sender 4"}},
                                           FilterCase{"Widened", {"77", "7"}}, FilterCase{"NothingMatches", {"zz"}}),
                         [](const auto& info) { return std::string(info.param.name); });

using WorkerDerivedFilterTest = WorkerThreadFixture<CGRZReportControl>;

// Items of a derived class are searched on the calling thread, in record order, each once
// for each search that reaches its column.
TEST_F(WorkerDerivedFilterTest, DerivedItemsAreSearchedOnTheCallingThreadInRecordOrder)
{
    FillRecords(control, true);
    CGRZReportWorkers::SetThreadCount(4);
    control.SetFilterText("item");
    control.RebuildRows();
    EXPECT_FALSE(CNotingTextItem::offThread);
    std::vector<const CGRZReportRecordItem*> expected;
    for (int index = 0; index < control.GetRecords()->GetCount(); ++index)
    {
        CGRZReportRecord* record = control.GetRecords()->GetAt(index);
        if (dynamic_cast<CNotingTextItem*>(record->GetItem(0)) && record->IsVisible() && !record->IsLocked())
            expected.push_back(record->GetItem(0));
    }
    const std::vector<const CGRZReportRecordItem*> searched(CNotingTextItem::calls.begin(), CNotingTextItem::calls.end());
    EXPECT_EQ(searched, expected);
    EXPECT_GT(expected.size(), 10u);
}

using WorkerFilterControlTest = WorkerThreadFixture<CNotingFilterControl>;

// A control that filters its own way is asked about every record, on the calling thread,
// in record order, as with one thread.
TEST_F(WorkerFilterControlTest, ADerivedControlsFilterRunsOnTheCallingThreadInRecordOrder)
{
    FillRecords(control, false);
    CGRZReportWorkers::SetThreadCount(4);
    control.SetFilterText("7");
    control.RebuildRows();
    EXPECT_FALSE(CNotingTextItem::offThread);
    std::vector<CGRZReportRecord*> expected;
    for (int index = 0; index < control.GetRecords()->GetCount(); ++index)
        if (control.GetRecords()->GetAt(index)->IsVisible() && !control.GetRecords()->GetAt(index)->IsLocked())
            expected.push_back(control.GetRecords()->GetAt(index));
    EXPECT_EQ(control.asked, expected);
}

namespace
{
struct SortCase
{
    const char* name;
    std::vector<std::pair<int, BOOL>> sortColumns; // item and direction, in order
    int groupItem;                                 // -1: not grouped
};

class WorkerSortTest : public WorkerThreadFixture<CGRZReportControl>, public ::testing::WithParamInterface<SortCase>
{
protected:
    // Rebuilds in the case's order, then sorts again as a header click does.
    void SortAsTheCaseSays()
    {
        CGRZReportColumns* all = control.GetColumns();
        if (GetParam().groupItem >= 0)
            all->GetGroupsOrder()->Add(columns[static_cast<size_t>(GetParam().groupItem)]);
        for (const auto& sorted : GetParam().sortColumns)
            all->GetSortOrder()->Add(columns[static_cast<size_t>(sorted.first)], sorted.second);
        control.RebuildRows();
        control.ResortRows();
    }
};
} // namespace

TEST_P(WorkerSortTest, OrdersAsOneThreadOrders)
{
    FillRecords(control, false);
    const Outcome single = Run(1, [&] { SortAsTheCaseSays(); });
    // An odd number of sorted pieces too.
    for (unsigned threads : {3u, 4u})
        EXPECT_TRUE(single == Run(threads, [&] { SortAsTheCaseSays(); })) << threads << " threads";
    EXPECT_GT(single.rows.size(), static_cast<size_t>(recordCount / 2));
}

// Items of a derived class compare themselves, on the calling thread.
TEST_P(WorkerSortTest, DerivedItemsCompareOnTheCallingThread)
{
    FillRecords(control, true);
    const Outcome single = Run(1, [&] { SortAsTheCaseSays(); });
    CNotingTextItem::calls.clear();
    const Outcome several = Run(4, [&] { SortAsTheCaseSays(); });
    EXPECT_TRUE(single == several);
    EXPECT_FALSE(CNotingTextItem::offThread);
    const auto& sorted = GetParam().sortColumns;
    if (GetParam().groupItem == 0 ||
        std::any_of(sorted.begin(), sorted.end(), [](const std::pair<int, BOOL>& column) { return column.first == 0; }))
    {
        EXPECT_FALSE(CNotingTextItem::calls.empty());
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, WorkerSortTest,
    ::testing::Values(SortCase{"TextWithTies", {{0, TRUE}}, -1}, SortCase{"TextDownwards", {{0, FALSE}}, -1},
                      SortCase{"NumberWithTies", {{1, TRUE}}, -1}, SortCase{"NumberDownwards", {{1, FALSE}}, -1},
                      SortCase{"Date", {{2, TRUE}}, -1}, SortCase{"TextThenNumber", {{0, TRUE}, {1, FALSE}}, -1},
                      SortCase{"ThreeColumns", {{3, TRUE}, {1, TRUE}, {0, FALSE}}, -1},
                      SortCase{"GroupedBySender", {{1, TRUE}}, 3}, SortCase{"GroupedByNumber", {{2, FALSE}}, 1},
                      SortCase{"GroupedByName", {{1, TRUE}}, 0}),
    [](const auto& info) { return std::string(info.param.name); });

using WorkerDerivedRowTest = WorkerThreadFixture<CNotingRowControl>;

// Rows of a derived class are read on the calling thread only, and order and group as with
// one thread.
TEST_F(WorkerDerivedRowTest, RowsOfADerivedClassAreReadOnTheCallingThread)
{
    FillRecords(control, false);
    auto sortAndGroup = [&] {
        control.GetColumns()->GetSortOrder()->Add(columns[0]);
        control.RebuildRows();
        control.GetColumns()->GetGroupsOrder()->Add(columns[3]);
        control.RebuildRows();
    };
    const Outcome single = Run(1, sortAndGroup);
    const Outcome several = Run(4, sortAndGroup);
    EXPECT_TRUE(single == several);
    EXPECT_GT(several.rows.size(), static_cast<size_t>(recordCount / 2));
    EXPECT_FALSE(CNotingTextItem::offThread);
}
