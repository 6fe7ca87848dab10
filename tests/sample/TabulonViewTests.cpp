// The main view: what it shows at start-up, and the layout it keeps in the profile
// from one run to the next.
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/control/ReportGroupRow.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecords.h"
#include "report/control/ReportRows.h"
#include "report/parts/ReportHeader.h"
#include "sample/MessageRecord.h"
#include "sample/TabulonView.h"
#include "tests/sample/TabulonStart.h"

#include <gtest/gtest.h>

#include <string>
#include <tuple>
#include <vector>

namespace
{
// The application's profile section of the view.
const std::string sectionKey =
    std::string(TabulonStart::ProfileKey()) + "\\Halvard Report Control Sample\\ReportControl";

// Null if the active view is of another class; the first test checks this before it uses the
// result.
CTabulonView* ViewOf(const TabulonStart& start)
{
    return DynamicDowncast<CTabulonView>(start.View());
}

// Each column's item index, caption, proportional width, auto-size flag, icon and visibility.
using ColumnRow = std::tuple<int, std::string, int, BOOL, int, BOOL>;

// Reads the columns by position, so comparing two tables catches a moved column as well as a
// changed property.
std::vector<ColumnRow> ColumnTable(CGRZReportControl& control)
{
    std::vector<ColumnRow> table;
    CGRZReportColumns* columns = control.GetColumns();
    for (int index = 0; index < columns->GetCount(); ++index)
    {
        CGRZReportColumn* c = columns->GetAt(index);
        table.emplace_back(c->GetItemIndex(), c->GetCaption().Str(), c->GetShownWidth(), c->IsAutoSize(),
                           c->GetIconID(), c->IsVisible());
    }
    return table;
}

// The item indexes of an order's columns.
std::vector<int> ItemIndexes(CGRZReportColumnOrder* order)
{
    std::vector<int> indexes;
    for (int index = 0; index < order->GetCount(); ++index)
        indexes.push_back(order->GetAt(index)->GetItemIndex());
    return indexes;
}

BOOL HasStoredValue(const char* name)
{
    // With no type, buffer or size asked for, the call just tells whether a value of that name
    // exists, whatever its type.
    return ::RegGetValueA(HKEY_CURRENT_USER, sectionKey.c_str(), name, RRF_RT_ANY, nullptr, nullptr, nullptr) ==
           ERROR_SUCCESS;
}

void StoreValue(const char* name, DWORD type, const void* data, DWORD size)
{
    // A failed ASSERT returns from this helper alone; the calling test is marked as failed but
    // runs on.
    ASSERT_EQ(::RegSetKeyValueA(HKEY_CURRENT_USER, sectionKey.c_str(), name, type, data, size), ERROR_SUCCESS);
}

void DeleteValue(const char* name)
{
    ::RegDeleteKeyValueA(HKEY_CURRENT_USER, sectionKey.c_str(), name);
}

// Starts the application on the profile earlier starts of the test left.
class TabulonViewTest : public ::testing::Test
{
protected:
    // Cleared beforehand too, since a run that was cut short may have left a profile. The tests
    // start with keptProfile, which clears nothing itself.
    void SetUp() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, TabulonStart::ProfileKey()); }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, TabulonStart::ProfileKey()); }
};

// Listed by position, not by item index: position 5 holds item 10, while item 5 waits hidden at
// position 9. The eight visible columns come first, then the eleven hidden ones.
const std::vector<ColumnRow> initialColumns = {
    {0, "Importance", 18, FALSE, 1, TRUE},          {1, "Message Class", 18, FALSE, 0, TRUE},
    {2, "Attachment", 18, FALSE, 7, TRUE},          {3, "From", 100, TRUE, -1, TRUE},
    {4, "Subject", 180, TRUE, -1, TRUE},            {10, "Received", 80, TRUE, -1, TRUE},
    {6, "Size", 55, FALSE, -1, TRUE},               {7, "Checked", 18, FALSE, 2, TRUE},
    {8, "Price", 80, TRUE, -1, FALSE},              {5, "Sent", 150, TRUE, -1, FALSE},
    {9, "Created", 80, TRUE, -1, FALSE},            {11, "Conversation", 30, TRUE, -1, FALSE},
    {12, "Contacts", 30, TRUE, -1, FALSE},          {13, "Message", 80, TRUE, -1, FALSE},
    {14, "CC", 80, TRUE, -1, FALSE},                {15, "Categories", 30, TRUE, -1, FALSE},
    {16, "Auto Forward", 30, TRUE, -1, FALSE},      {17, "Do not autoarchive", 30, TRUE, -1, FALSE},
    {18, "Due by", 30, TRUE, -1, FALSE},
};

// Used for a first start and for a start whose stored state was deleted, so both are held to the
// same layout.
void ExpectInitialLayout(TabulonStart& start)
{
    CGRZReportControl& control = start.Control();
    EXPECT_EQ(ColumnTable(control), initialColumns);
    EXPECT_EQ(control.GetColumns()->GetVisibleCount(), 8);
    EXPECT_TRUE(control.GetShowGroupBox());
    // Grouping by sender comes from the groups order alone; the sort order beside it stays empty.
    EXPECT_EQ(ItemIndexes(control.GetColumns()->GetGroupsOrder()), std::vector<int>{CMessageRecord::itemFrom});
    EXPECT_EQ(control.GetColumns()->GetSortOrder()->GetCount(), 0);
    EXPECT_FALSE(ViewOf(start)->IsMultilineSample());
    EXPECT_TRUE(control.GetPaintManager()->GetUniformRowHeight());
}
} // namespace

TEST_F(TabulonViewTest, StartsOnTheMessagesGroupedBySenderInAShownGroupByBox)
{
    // The fixture has just emptied the profile key, so this is a first run although the profile is
    // "kept".
    TabulonStart start("", TabulonStart::keptProfile);
    ASSERT_TRUE(start.Started());
    CTabulonView* view = ViewOf(start);
    ASSERT_NE(view, nullptr);
    CGRZReportControl& control = start.Control();

    ExpectInitialLayout(start);
    EXPECT_TRUE(control.GetMultipleSelection());
    EXPECT_FALSE(control.GetPaintManager()->GetPreviewMode());
    EXPECT_FALSE(view->IsAutomaticFormatting());
    EXPECT_GT(control.GetAreaRect(GRZ_AREA_GROUPBY).Height(), 0);
    for (int column = 0; column < control.GetColumns()->GetCount(); ++column)
        EXPECT_TRUE(control.GetColumns()->GetAt(column)->IsSortable()) << column;

    CGRZReportRecords* records = control.GetRecords();
    ASSERT_EQ(records->GetCount(), 18);
    for (int index = 0; index < records->GetCount(); ++index)
    {
        EXPECT_NE(dynamic_cast<CMessageRecord*>(records->GetAt(index)), nullptr) << index;
        // The record at index 3 is the one that must refuse editing; the other seventeen allow it.
        EXPECT_EQ(records->GetAt(index)->IsEditable(), index != 3) << index;
    }
    EXPECT_EQ(records->GetAt(3)->GetItem(CMessageRecord::itemFrom)->GetHyperlinksCount(), 1);
    EXPECT_EQ(records->GetAt(3)->GetPreviewItem()->GetHyperlinksCount(), 2);
    EXPECT_EQ(records->GetAt(5)->GetPreviewItem()->GetHyperlinksCount(), 2);
    EXPECT_EQ(records->GetAt(8)->GetItem(CMessageRecord::itemFrom)->GetHyperlinksCount(), 1);

    // The ten message icons, 16 pixels square.
    for (UINT icon = 0; icon < 10; ++icon)
    {
        CGRZImageManagerIcon* image = control.GetImageManager()->LookupImage(icon);
        ASSERT_NE(image, nullptr) << icon;
        EXPECT_EQ(image->GetWidth(), 16);
    }
    // The icons take the ids 0 to 9, so 10 is the first id that must find nothing.
    EXPECT_EQ(control.GetImageManager()->LookupImage(10), nullptr);
}

TEST_F(TabulonViewTest, MessagesAreGroupedBySenderInCaptionOrder)
{
    TabulonStart start("", TabulonStart::keptProfile);
    ASSERT_TRUE(start.Started());
    CGRZReportRows* rows = start.Control().GetRows();

    // The rows as "group caption" or the position of the message in the list.
    std::vector<std::string> shown;
    // Group rows and message rows lie in one flat list, with a group's messages after its own row.
    // One walk therefore records the order of the groups and the order inside them.
    for (int index = 0; index < rows->GetCount(); ++index)
    {
        CGRZReportRow* row = rows->GetAt(index);
        if (auto* group = dynamic_cast<CGRZReportGroupRow*>(row))
            shown.push_back(group->GetCaption().Str());
        else
            shown.push_back(std::to_string(row->GetRecord()->GetIndex()));
        // Row indexes count the group rows too: the first group is row 0, its messages are rows 1
        // and 2, and the next group is row 3.
        EXPECT_EQ(row->GetIndex(), index);
    }
    // Byte order puts the lower-case postmaster last; within a group the list order holds.
    const std::vector<std::string> expected = {
        "From: Build Server", "2", "15",
        "From: Hanna Kowalczyk", "7", "14",
        "From: Ines Vidal [ines.vidal@harbourline.net]", "3", "17",
        "From: Mail Delivery Subsystem", "0",
        "From: Priya Raman", "1", "10",
        "From: Questions and Answers", "9", "11",
        "From: Report Users Mailing List", "5", "16",
        "From: Site Updates", "6", "13",
        "From: Tomas Ekberg", "4", "12",
        "From: postmaster@lakeview-mail.com", "8",
    };
    // Ten group rows and 18 message rows, 28 in all. Every position from 0 to 17 occurs once, so a
    // lost or doubled message fails here as well.
    EXPECT_EQ(shown, expected);
}

TEST_F(TabulonViewTest, ChangedLayoutComesBackOnTheNextStart)
{
    // Declared outside the block because it must outlive the first application, which has to end
    // before the second one starts.
    std::vector<ColumnRow> arranged;
    {
        TabulonStart first("", TabulonStart::keptProfile);
        ASSERT_TRUE(first.Started());
        CGRZReportControl& control = first.Control();
        CGRZReportColumns* columns = control.GetColumns();
        columns->MoveColumn(3, 6); // Size before From
        // One column is hidden and another shown, so the number of visible columns stays at 8 and
        // just the flags tell the layouts apart.
        columns->FindColumn(CMessageRecord::itemSubject)->SetVisible(FALSE);
        columns->FindColumn(CMessageRecord::itemPrice)->SetVisible(TRUE);
        control.GetReportHeader()->ApplyColumnWidth(columns->FindColumn(CMessageRecord::itemFrom), 150);
        columns->GetGroupsOrder()->RemoveAll();
        columns->GetGroupsOrder()->Add(columns->FindColumn(CMessageRecord::itemChecked));
        // FALSE asks for decreasing order. The direction is not part of ColumnTable, which is why
        // the second start checks it separately.
        columns->SetSortColumn(columns->FindColumn(CMessageRecord::itemReceived), FALSE);
        control.GetReportHeader()->SetAllowColumnRemove(FALSE);
        // Taken after the last change, so anything the new width did to other columns is part of
        // the expected table.
        arranged = ColumnTable(control);
        // Keeps the test from passing for nothing: with an unchanged table, a second start that
        // restored nothing would compare equal too.
        ASSERT_NE(arranged, initialColumns);
    }
    // Looked up once the first application has ended, when its layout has to be in the registry.
    EXPECT_TRUE(HasStoredValue("State"));
    EXPECT_TRUE(HasStoredValue("MultilineSample"));

    TabulonStart second("", TabulonStart::keptProfile);
    ASSERT_TRUE(second.Started());
    CGRZReportControl& control = second.Control();
    EXPECT_EQ(ColumnTable(control), arranged);
    EXPECT_EQ(ItemIndexes(control.GetColumns()->GetGroupsOrder()), std::vector<int>{CMessageRecord::itemChecked});
    EXPECT_EQ(ItemIndexes(control.GetColumns()->GetSortOrder()), std::vector<int>{CMessageRecord::itemReceived});
    EXPECT_FALSE(control.GetColumns()->FindColumn(CMessageRecord::itemReceived)->IsSortedIncreasing());
    EXPECT_FALSE(control.GetReportHeader()->GetAllowColumnRemove());
    EXPECT_TRUE(control.GetShowGroupBox());
    // Bringing back the layout must neither drop the sample messages nor add them a second time.
    EXPECT_EQ(control.GetRecords()->GetCount(), 18);
}

TEST_F(TabulonViewTest, WithoutAStoredStateTheInitialLayoutReturns)
{
    {
        TabulonStart first("", TabulonStart::keptProfile);
        ASSERT_TRUE(first.Started());
        // Both changes differ from the initial layout, so anything carried over from this run
        // would show in the second one.
        first.Control().GetColumns()->FindColumn(CMessageRecord::itemSubject)->SetVisible(FALSE);
        ViewOf(first)->ToggleMultilineSample();
    }
    DWORD multiline = 1;
    // Written by hand, so the flag is on for certain, whatever the first run stored under this
    // name.
    StoreValue("MultilineSample", REG_DWORD, &multiline, sizeof(multiline));
    // The multiline flag stays behind on purpose. ExpectInitialLayout wants the multiline sample
    // off, so the flag must count for nothing when there is no state beside it.
    DeleteValue("State");

    TabulonStart second("", TabulonStart::keptProfile);
    ASSERT_TRUE(second.Started());
    ExpectInitialLayout(second);
}

TEST_F(TabulonViewTest, MultilineSampleComesBackWithTheState)
{
    {
        TabulonStart first("", TabulonStart::keptProfile);
        ASSERT_TRUE(first.Started());
        ViewOf(first)->ToggleMultilineSample();
    }
    TabulonStart second("", TabulonStart::keptProfile);
    ASSERT_TRUE(second.Started());
    CGRZReportControl& control = second.Control();
    EXPECT_TRUE(ViewOf(second)->IsMultilineSample());
    // Wrapped text needs rows of different heights, so uniform height has to go off together with
    // the sample coming on.
    EXPECT_FALSE(control.GetPaintManager()->GetUniformRowHeight());
    EXPECT_TRUE(control.GetPaintManager()->GetHeaderUsesColumnAlignment());
    // DT_WORDBREAK is one bit of the alignment value, so it is masked out and the left, right or
    // centre part of each column does not matter.
    for (int index = 0; index < control.GetColumns()->GetCount(); ++index)
        EXPECT_TRUE(control.GetColumns()->GetAt(index)->GetAlignment() & DT_WORDBREAK) << index;

    // Switched off again, the rows are single lines and the headers keep the columns' alignment.
    ViewOf(second)->ToggleMultilineSample();
    EXPECT_TRUE(control.GetPaintManager()->GetUniformRowHeight());
    EXPECT_TRUE(control.GetPaintManager()->GetHeaderUsesColumnAlignment());
    EXPECT_FALSE(control.GetColumns()->GetAt(0)->GetAlignment() & DT_WORDBREAK);
}

TEST_F(TabulonViewTest, ADamagedStateIsIgnoredWhereItFails)
{
    {
        // Started and ended without a change, just to have a complete state in the profile that
        // can then be cut.
        TabulonStart first("", TabulonStart::keptProfile);
        ASSERT_TRUE(first.Started());
    }
    // A stored state cut off after its first few bytes, then one of nothing but noise.
    DWORD size = 0;
    // The first call has no buffer and yields the size; the second fills a buffer of that size.
    // Both fail if the value is not binary.
    ASSERT_EQ(::RegGetValueA(HKEY_CURRENT_USER, sectionKey.c_str(), "State", RRF_RT_REG_BINARY, nullptr, nullptr,
                             &size),
              ERROR_SUCCESS);
    std::vector<BYTE> state(size);
    ASSERT_EQ(::RegGetValueA(HKEY_CURRENT_USER, sectionKey.c_str(), "State", RRF_RT_REG_BINARY, nullptr,
                             state.data(), &size),
              ERROR_SUCCESS);
    // With fewer bytes the write below would read past the vector's end, and with exactly 40 it
    // would cut nothing off.
    ASSERT_GT(state.size(), 40u);
    StoreValue("State", REG_BINARY, state.data(), 40);
    {
        TabulonStart cut("", TabulonStart::keptProfile);
        ASSERT_TRUE(cut.Started());
        // How much of the layout came through before the data ended is left open. What must hold
        // is that the application starts with its 19 columns and 18 messages.
        EXPECT_EQ(cut.Control().GetColumns()->GetCount(), 19);
        EXPECT_EQ(cut.Control().GetRecords()->GetCount(), 18);
    }
    const BYTE noise[] = {0xFF, 0xFE, 0x13, 0x37, 0x00, 0x80, 0x7F, 0x01};
    // Stored after `cut` has ended, because a run stores a state of its own, which would replace
    // the noise.
    StoreValue("State", REG_BINARY, noise, sizeof(noise));
    TabulonStart noisy("", TabulonStart::keptProfile);
    ASSERT_TRUE(noisy.Started());
    EXPECT_EQ(noisy.Control().GetColumns()->GetCount(), 19);
    EXPECT_EQ(noisy.Control().GetRecords()->GetCount(), 18);
}
