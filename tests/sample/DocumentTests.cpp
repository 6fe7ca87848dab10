// The sample's document: its file holds the report control's layout.
#include "framework/app/SingleDocTemplate.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "sample/Resource.h"
#include "tests/app/MessageBoxWatcher.h"
#include "tests/app/TemporaryFolder.h"
#include "tests/sample/TabulonStart.h"

#include <gtest/gtest.h>

#include <memory>
#include <tuple>
#include <vector>

namespace {

// What a layout file keeps of the columns: each column's item index, visibility and
// width in display order, the sort order's item indexes and directions, and the
// group-by box.
struct Layout
{
    std::vector<std::tuple<int, BOOL, int>> columns;
    std::vector<std::pair<int, BOOL>> sortOrder;
    BOOL showGroupBox;

    bool operator==(const Layout& other) const
    {
        return columns == other.columns && sortOrder == other.sortOrder && showGroupBox == other.showGroupBox;
    }
};

Layout LayoutOf(CGRZReportControl& control)
{
    Layout layout;
    CGRZReportColumns* columns = control.GetColumns();
    for (int index = 0; index < columns->GetCount(); ++index)
    {
        CGRZReportColumn* column = columns->GetAt(index);
        layout.columns.emplace_back(column->GetItemIndex(), column->IsVisible(), column->GetStaticWidth());
    }
    CGRZReportColumnOrder* sortOrder = columns->GetSortOrder();
    for (int index = 0; index < sortOrder->GetCount(); ++index)
        layout.sortOrder.emplace_back(sortOrder->GetAt(index)->GetItemIndex(), sortOrder->GetAt(index)->IsSortedIncreasing());
    layout.showGroupBox = control.GetShowGroupBox();
    return layout;
}

// One start serves the suite; every test begins with three fresh columns and no records in a
// new document.
class LayoutFileTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_start = std::make_unique<TabulonStart>(); }
    static void TearDownTestSuite() { s_start.reset(); }

    void SetUp() override
    {
        ASSERT_TRUE(s_start->Started());
        s_start->SendCommand(ID_FILE_NEW);
        // Without the main view's messages no rows come and go with a loaded grouping,
        // and with them the scroll bar that narrows the columns.
        Control().ClearContent();
        CGRZReportColumns* columns = Control().GetColumns();
        columns->RemoveAll();
        columns->Add(new CGRZReportColumn(0, "From", 100));
        columns->Add(new CGRZReportColumn(1, "Subject", 180));
        columns->Add(new CGRZReportColumn(2, "Size", 55, FALSE));
        Control().SetShowGroupBox(FALSE);
    }

    static CGRZReportControl& Control() { return s_start->Control(); }

    // Size first and narrower, Subject hidden, sorted by From downwards, group-by box shown.
    void ArrangeFirstLayout()
    {
        CGRZReportColumns* columns = Control().GetColumns();
        columns->MoveColumn(0, 2);
        columns->FindColumn(2)->SetStaticWidth(40);
        columns->FindColumn(1)->SetVisible(FALSE);
        columns->SetSortColumn(columns->FindColumn(0), FALSE);
        Control().SetShowGroupBox(TRUE);
    }

    // Back to the order of creation, everything visible, sorted by Size.
    void ArrangeSecondLayout()
    {
        CGRZReportColumns* columns = Control().GetColumns();
        columns->MoveColumn(2, 0);
        columns->FindColumn(2)->SetStaticWidth(70);
        columns->FindColumn(1)->SetVisible(TRUE);
        columns->SetSortColumn(columns->FindColumn(2), TRUE);
        Control().SetShowGroupBox(FALSE);
    }

    CString WindowTitle()
    {
        CString title;
        s_start->Frame()->GetWindowText(title);
        return title;
    }

    static std::unique_ptr<TabulonStart> s_start;
    TemporaryFolder m_folder;
};

std::unique_ptr<TabulonStart> LayoutFileTest::s_start;

TEST_F(LayoutFileTest, ALayoutSavedUnderANewNameOpensAgain)
{
    ArrangeFirstLayout();
    Layout saved = LayoutOf(Control());
    CString path = m_folder.PathOf("layout.tab");
    // Save As, once the file name is chosen.
    ASSERT_TRUE(s_start->Document()->DoSave(path));
    EXPECT_STREQ(WindowTitle(), "layout.tab - Halvard Report Control Sample");

    ArrangeSecondLayout();
    ASSERT_FALSE(LayoutOf(Control()) == saved);
    ASSERT_NE(s_start->App().OpenDocumentFile(path), nullptr);
    EXPECT_TRUE(LayoutOf(Control()) == saved);
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"layout.tab"});
}

TEST_F(LayoutFileTest, NewKeepsTheViewAndForgetsTheFile)
{
    CString path = m_folder.PathOf("kept.tab");
    ASSERT_TRUE(s_start->Document()->DoSave(path));
    CGRZReportView* view = s_start->View();
    s_start->SendCommand(ID_FILE_NEW);
    EXPECT_EQ(s_start->View(), view);
    EXPECT_EQ(Control().GetColumns()->GetCount(), 3);
    EXPECT_STREQ(s_start->Document()->GetPathName(), "");
    EXPECT_STREQ(WindowTitle(), "Untitled - Halvard Report Control Sample");
}

struct DamagedCase
{
    const char* name;
    // From the bytes of a good layout file, the damaged file's bytes.
    std::string (*damage)(const std::string& good);
};

class DamagedLayoutTest : public LayoutFileTest, public ::testing::WithParamInterface<DamagedCase>
{
};

TEST_P(DamagedLayoutTest, ShowsTheMessageAndChangesNothing)
{
    ArrangeFirstLayout();
    CString good = m_folder.PathOf("good.tab");
    ASSERT_TRUE(s_start->Document()->DoSave(good));
    ArrangeSecondLayout();
    Layout current = LayoutOf(Control());
    CString damaged = m_folder.PathOf("damaged.tab");
    WriteAll(damaged, GetParam().damage(ReadAll(good)));

    MessageBoxWatcher watcher;
    EXPECT_EQ(s_start->App().OpenDocumentFile(damaged), nullptr);
    EXPECT_EQ(watcher.Texts(), std::vector<std::string>{"Unexpected file format."});
    EXPECT_TRUE(LayoutOf(Control()) == current);
    EXPECT_STREQ(s_start->Document()->GetPathName(), good);
    EXPECT_STREQ(WindowTitle(), "good.tab - Halvard Report Control Sample");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedLayoutTest,
    ::testing::Values(DamagedCase{"Text", [](const std::string&) { return std::string("Not a layout at all.\r\n"); }},
                      DamagedCase{"Empty", [](const std::string&) { return std::string(); }},
                      // Eight bytes end just where the column they name, which the control lacks, stops the reading.
                      DamagedCase{"EightBytesOfText", [](const std::string&) { return std::string("garbage\n"); }},
                      DamagedCase{"OnlyTheSignature", [](const std::string& good) { return good.substr(0, 8); }},
                      DamagedCase{"CutInTheMiddle", [](const std::string& good) { return good.substr(0, good.size() / 2); }},
                      DamagedCase{"LastByteMissing", [](const std::string& good) { return good.substr(0, good.size() - 1); }},
                      DamagedCase{"TrailingBytes", [](const std::string& good) { return good + "extra"; }},
                      DamagedCase{"UnknownColumn",
                                  [](const std::string& good) {
                                      // The first column's item index (after the marker, the schema
                                      // and the column count) names no column of the control.
                                      std::string bytes = good;
                                      bytes[12] = 77;
                                      return bytes;
                                  }}),
    [](const ::testing::TestParamInfo<DamagedCase>& info) { return info.param.name; });

TEST(CommandLineLayoutTest, AFileNamedOnTheCommandLineOpensAtStart)
{
    TemporaryFolder folder;
    CString path = folder.PathOf("start.tab");
    {
        TabulonStart first;
        ASSERT_TRUE(first.Started());
        first.Control().SetShowGroupBox(TRUE);
        ASSERT_TRUE(first.Document()->DoSave(path));
    }
    TabulonStart second(CString("\"") + path + "\"");
    ASSERT_TRUE(second.Started());
    EXPECT_TRUE(second.Control().GetShowGroupBox());
    EXPECT_STREQ(second.Document()->GetPathName(), path);
}

TEST(CommandLineLayoutTest, AFileThatCannotBeOpenedEndsTheStart)
{
    MessageBoxWatcher watcher;
    TabulonStart start("Z:\\no\\such\\layout.tab");
    EXPECT_FALSE(start.Started());
    EXPECT_EQ(start.App().m_pMainWnd, nullptr);
    ASSERT_EQ(watcher.Texts().size(), 1u);
    EXPECT_EQ(watcher.Texts()[0].rfind("Failed to open document.", 0), 0u) << watcher.Texts()[0];
}

} // namespace
