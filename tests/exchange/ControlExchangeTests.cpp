#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/control/ReportRows.h"
#include "report/parts/ReportHeader.h"
#include "tests/exchange/ControlWindow.h"
#include "tests/exchange/ExchangeStreams.h"
#include "tests/support/AllocationProbe.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

namespace {

class ControlExchangeTest : public ControlWindowTest
{
protected:
    // The saved state of a layout that differs from a new window's everywhere.
    Bytes StoreChangedLayout()
    {
        ControlWindow saved;
        CGRZReportColumns* columns = saved.control.GetColumns();
        columns->MoveColumn(0, 2); // Size, From, Subject
        saved.Column("Subject")->SetStaticWidth(150);
        saved.Column("From")->SetVisible(FALSE);
        columns->GetGroupsOrder()->Add(saved.Column("From"));
        columns->GetSortOrder()->Add(saved.Column("Size"), FALSE);
        saved.control.SetShowGroupBox(TRUE);
        saved.control.SetFreezeColumnsCount(1);
        saved.control.SetHScrollStep(20);
        saved.control.GetReportHeader()->SetAllowColumnRemove(FALSE);
        saved.control.GetReportHeader()->SetAllowColumnSort(FALSE);
        return saved.Store();
    }
};

// A column's section from "ItemIndex" on, with its defaults, as schema 34 stores it.
Bytes ColumnSection(long itemIndex, const std::string& name, bool increasing, long width)
{
    return Long(itemIndex) + Str(name) + Bool(increasing) + Bool(true) + Long(0) + Long(width) + Long(width) +
           Long(-1) + Long(-1);
}

} // namespace

// [SECTION] Stored bytes

TEST_F(ControlExchangeTest, TwoColumnsAGroupOrderAndASortOrder)
{
    // Two columns of their own: "Subject" grouped, "From" sorted downwards.
    window.reset();
    ControlWindow two;
    two.control.GetColumns()->RemoveAll();
    CGRZReportColumn* from = two.AddColumn("From", 80);
    CGRZReportColumn* subject = two.AddColumn("Subject", 200);
    two.control.GetColumns()->GetGroupsOrder()->Add(subject);
    two.control.GetColumns()->GetSortOrder()->Add(from, FALSE);

    const Bytes expected = Marker(34) +
                           Long(2) + ColumnSection(0, "From", false, 80) + ColumnSection(1, "Subject", true, 200) +
                           Long(1) + Long(1) + Str("Subject") + // "GroupsOrder"
                           Long(1) + Long(0) + Str("From") +    // "SortOrder"
                           Bool(false) + Long(0) +              // "ShowGroupBox", "FreezeColumnsCount"
                           Bool(false) + Long(7) +              // "FullColumnScrolling", "HScrollStep"
                           Bool(true) + Bool(true) + Bool(true) + Bool(true) + // "AllowColumn..." options
                           Bool(false) + Bool(false);           // "AutoColumnSizing", "ShowItemsInGroups"
    EXPECT_EQ(two.Store(), expected);
}

// [SECTION] Saving and loading

TEST_F(ControlExchangeTest, ALoadedStateRestoresTheLayoutAndRepopulates)
{
    const Bytes stored = StoreChangedLayout();
    window->owner.ClearNotifications();
    window->Load(stored);

    ControlWindow& loaded = *window;
    EXPECT_EQ(loaded.DisplayOrder(), (std::vector<std::string>{"Size", "From", "Subject"}));
    EXPECT_EQ(loaded.Column("Subject")->GetStaticWidth(), 150);
    EXPECT_FALSE(loaded.Column("From")->IsVisible());
    CGRZReportColumns* columns = loaded.control.GetColumns();
    ASSERT_EQ(columns->GetGroupsOrder()->GetCount(), 1);
    EXPECT_EQ(columns->GetGroupsOrder()->GetAt(0), loaded.Column("From"));
    ASSERT_EQ(columns->GetSortOrder()->GetCount(), 1);
    EXPECT_EQ(columns->GetSortOrder()->GetAt(0), loaded.Column("Size"));
    EXPECT_FALSE(loaded.Column("Size")->IsSortedIncreasing());
    EXPECT_TRUE(loaded.control.GetShowGroupBox());
    EXPECT_EQ(loaded.control.GetFreezeColumnsCount(), 1);
    EXPECT_EQ(loaded.control.GetHScrollStep(), 20);
    CGRZReportHeader* header = loaded.control.GetReportHeader();
    EXPECT_FALSE(header->GetAllowColumnRemove());
    EXPECT_FALSE(header->GetAllowColumnSort());
    EXPECT_TRUE(header->GetAllowColumnResize());
    // "ShowItemsInGroups" is stored as it was (off), whatever its default.
    EXPECT_FALSE(header->GetShowItemsInGroups());

    // The header heard that all columns changed, and the rows were built again.
    const RecordedNotification* changed = loaded.owner.LastOf(GRZN_COLUMNSCHANGED);
    ASSERT_NE(changed, nullptr);
    EXPECT_EQ(changed->As<GRZ_NOTIFY_COLUMN>().reasons, GRZ_COLUMNS_ORDERCHANGED | GRZ_COLUMNS_LOADED);
    EXPECT_EQ(changed->As<GRZ_NOTIFY_COLUMN>().column, nullptr);
    // Grouped by "From": a group row over each of the three records.
    EXPECT_EQ(loaded.CountRecordRows(), 3);
    EXPECT_EQ(loaded.control.GetRows()->GetCount(), 6);
    // Saving again gives the same bytes.
    EXPECT_EQ(loaded.Store(), stored);
}

TEST_F(ControlExchangeTest, AStateWithoutTheMarkerLoadsWithSchema17)
{
    // Schema 17: no internal names or header and footer alignments, no scrolling
    // properties; columns by item index.
    const Bytes stored = Long(1) + Long(2) + Bool(true) + Bool(false) + Long(0) + Long(90) + Long(90) +
                         Long(1) + Long(2) +           // group order: Size
                         Long(0) +                     // sort order
                         Bool(true) + Long(1) +        // "ShowGroupBox", "FreezeColumnsCount"
                         Bool(false) + Bool(false) + Bool(false) + Bool(false) + Bool(false) + Bool(true);
    window->control.SetHScrollStep(11);
    window->Load(stored);
    ControlWindow& loaded = *window;
    EXPECT_EQ(loaded.DisplayOrder(), (std::vector<std::string>{"Size", "From", "Subject"}));
    EXPECT_FALSE(loaded.Column("Size")->IsVisible());
    EXPECT_EQ(loaded.Column("Size")->GetStaticWidth(), 90);
    EXPECT_EQ(loaded.control.GetColumns()->GetGroupsOrder()->GetAt(0), loaded.Column("Size"));
    EXPECT_TRUE(loaded.control.GetShowGroupBox());
    EXPECT_EQ(loaded.control.GetFreezeColumnsCount(), 1);
    EXPECT_EQ(loaded.control.GetHScrollStep(), 11);
    EXPECT_FALSE(loaded.control.GetReportHeader()->GetAllowColumnRemove());
    EXPECT_TRUE(loaded.control.GetReportHeader()->GetShowItemsInGroups());
}

TEST_F(ControlExchangeTest, AnErrorEndsTheLoadQuietlyKeepingWhatWasRead)
{
    // The first column found by its name goes first; the second names an item index
    // no column has: the load stops there, the header options are not reached, and
    // the rows are built again all the same.
    const Bytes stored = Marker(34) + Long(2) + ColumnSection(2, "Size", true, 33) + ColumnSection(9, "", true, 44) +
                         Long(0) + Long(0) + Bool(true) + Long(0) + Bool(false) + Long(7) + Bytes(24, 0);
    window->control.GetReportHeader()->SetAllowColumnSort(FALSE);
    window->Load(stored);
    EXPECT_EQ(window->DisplayOrder(), (std::vector<std::string>{"Size", "From", "Subject"}));
    EXPECT_EQ(window->Column("Size")->GetStaticWidth(), 33);
    EXPECT_FALSE(window->control.GetShowGroupBox());
    EXPECT_FALSE(window->control.GetReportHeader()->GetAllowColumnSort());
    EXPECT_EQ(window->control.GetRows()->GetCount(), 3);
}

TEST_F(ControlExchangeTest, LoadedScrollingValuesStayUsable)
{
    struct Case
    {
        long freezeColumnsCount, hScrollStep;
        int keptFreezeColumnsCount, keptHScrollStep;
    };
    const Case cases[] = {{2, 30, 2, 30}, {-5, 0, 0, 1}, {7, -8, 7, 1}, {1, 0x7FFFFFFF, 1, 0x7FFF}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.hScrollStep);
        const Bytes stored = Marker(34) + Long(0) + Long(0) + Long(0) + Bool(false) + Long(test.freezeColumnsCount) +
                             Bool(false) + Long(test.hScrollStep) + Bytes(24, 0);
        window->Load(stored);
        EXPECT_EQ(window->control.GetFreezeColumnsCount(), test.keptFreezeColumnsCount);
        EXPECT_EQ(window->control.GetHScrollStep(), test.keptHScrollStep);
    }
}

// [SECTION] Damaged states

TEST_F(ControlExchangeTest, CutAndMutatedStatesLeaveTheControlUsable)
{
    const Bytes stored = StoreChangedLayout();
    ControlWindow& target = *window;
    std::vector<CGRZReportColumn*> columns;
    for (int index = 0; index < target.control.GetColumns()->GetCount(); ++index)
        columns.push_back(target.control.GetColumns()->GetAt(index));
    std::sort(columns.begin(), columns.end());
    const long liveData = CGRZReportDataAllocator::GetLiveCount();
    const long liveRows = CGRZReportRowAllocator::GetLiveCount();

    auto loadAndCheck = [&](const Bytes& bytes) {
        CAllocationProbe probe;
        target.Load(bytes);
        EXPECT_LT(probe.GetLargestBlock(), 1u << 20);
        // The same columns, each once; orders of them alone; the rows built again.
        CGRZReportColumns* loaded = target.control.GetColumns();
        std::vector<CGRZReportColumn*> now;
        for (int index = 0; index < loaded->GetCount(); ++index)
            now.push_back(loaded->GetAt(index));
        std::sort(now.begin(), now.end());
        EXPECT_EQ(now, columns);
        for (CGRZReportColumnOrder* order : {loaded->GetGroupsOrder(), loaded->GetSortOrder()})
            for (int index = 0; index < order->GetCount(); ++index)
                EXPECT_GE(loaded->IndexOf(order->GetAt(index)), 0);
        EXPECT_GE(target.control.GetFreezeColumnsCount(), 0);
        EXPECT_GE(target.control.GetHScrollStep(), 1);
        EXPECT_EQ(target.CountRecordRows(), 3);
        EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), liveData);
        // Without a group order the rows are those of the start again: none was lost.
        loaded->GetGroupsOrder()->RemoveAll();
        target.control.RebuildRows();
        EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), liveRows);
        target.owner.ClearNotifications();
    };

    for (size_t length = 0; length < stored.size(); ++length)
    {
        SCOPED_TRACE(length);
        loadAndCheck(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length)));
        if (HasFailure())
            return;
    }
    // Each load lays out and repaints a real window, so this run is short; the layout
    // and the records get their long runs without a window.
    std::mt19937 random(20240612);
    for (int run = 0; run < 500; ++run)
    {
        SCOPED_TRACE(run);
        loadAndCheck(Mutate(stored, random));
        if (HasFailure())
            return;
    }
    // Still a working control: its state saves and loads back.
    target.Load(stored);
    EXPECT_EQ(target.Store(), stored);
}
