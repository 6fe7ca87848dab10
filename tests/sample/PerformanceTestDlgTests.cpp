// The performance test dialog: a thousand generated records in three columns that sort
// as numbers, as plain text and as zero-padded text.
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "sample/PerformanceTestDlg.h"
#include "sample/Resource.h"
#include "tests/sample/DialogTestSupport.h"
#include "tests/sample/DialogVisit.h"
#include "tests/sample/TabulonStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the check while the dialog is open. The visit is set up first because DoModal returns only
// once the dialog has closed: its message loop fires the visit, the check runs, and the OK command
// that follows ends the loop with IDOK. The check gets the dialog object instead of the window
// handle, so it can reach the report member directly.
void RunPerformanceDialog(const std::function<void(CPerfomanceTestDlg&)>& check)
{
    CPerfomanceTestDlg dialog;
    DialogVisit visit([&](HWND) { check(dialog); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    // Without this line a dialog that closed before the visit would pass with no check having run.
    EXPECT_TRUE(visit.Visited());
}

// The captions of the column's cells in the first `count` rows.
std::vector<std::string> ColumnCaptions(CGRZReportControl& control, int itemIndex, int count)
{
    std::vector<std::string> captions;
    // Stops at the end of a shorter list, so too few rows show up as a failed comparison and not
    // as a read past the last row.
    for (int i = 0; i < count && i < control.GetRows()->GetCount(); ++i)
        captions.push_back(control.GetRows()->GetAt(i)->GetRecord()->GetItem(itemIndex)->GetCaption(nullptr).Str());
    return captions;
}

// Position in the visible list of the record appended `recordIndex`-th.
int RowOfRecord(CGRZReportControl& control, int recordIndex)
{
    // Records are looked up by the order they were appended in, while rows follow the sort order.
    // Comparing the pointers links the two.
    CGRZReportRecord* record = control.GetRecords()->GetAt(recordIndex);
    for (int i = 0; i < control.GetRows()->GetCount(); ++i)
    {
        if (control.GetRows()->GetAt(i)->GetRecord() == record)
            return i;
    }
    // No row shows the record.
    return -1;
}

TEST(PerformanceTestDlgTest, AThousandRecordsInThreeFormatsUnderFlatHeaders)
{
    RunPerformanceDialog([](CPerfomanceTestDlg& dialog) {
        CGRZReportControl& control = dialog.m_wndReport;
        EXPECT_EQ(control.GetRecords()->GetCount(), 1000);
        EXPECT_EQ(control.GetRows()->GetCount(), 1000);
        CGRZReportColumns* columns = control.GetColumns();
        ASSERT_EQ(columns->GetCount(), 3);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(std::string(columns->GetAt(i)->GetCaption().Str()), "Column " + std::to_string(i + 1));
        EXPECT_EQ(control.GetPaintManager()->GetColumnStyle(), 1);
        // The setting that the dragging test below tries out with the mouse.
        EXPECT_FALSE(control.GetReportHeader()->GetAllowColumnRemove());

        // Below 10 the number is padded to two characters: two spaces after the word.
        struct Case
        {
            int record;
            const char* number;
            const char* text;
            const char* padded;
        };
        // The numbers lie around the padding limits: 0 and 7 get an extra space, 10 already fills
        // two characters, and 999 is wider than that and stays as it is.
        for (const Case& c : {Case{0, "Item  0", "Item 0", "Item 0000"}, Case{7, "Item  7", "Item 7", "Item 0007"},
                              Case{10, "Item 10", "Item 10", "Item 0010"},
                              Case{999, "Item 999", "Item 999", "Item 0999"}})
        {
            CGRZReportRecord* record = control.GetRecords()->GetAt(c.record);
            EXPECT_STREQ(record->GetItem(0)->GetCaption(nullptr), c.number);
            EXPECT_STREQ(record->GetItem(1)->GetCaption(nullptr), c.text);
            EXPECT_STREQ(record->GetItem(2)->GetCaption(nullptr), c.padded);
        }
    });
}

TEST(PerformanceTestDlgTest, HeaderClicksSortAsNumbersAsTextAndAsPaddedText)
{
    RunPerformanceDialog([](CPerfomanceTestDlg& dialog) {
        CGRZReportControl& control = dialog.m_wndReport;
        CGRZReportColumns* columns = control.GetColumns();
        ::UpdateWindow(control.GetSafeHwnd());

        ClickColumnHeader(control, columns->GetAt(1));
        ASSERT_EQ(columns->GetSortOrder()->GetCount(), 1);
        // As text "Item 10" comes before "Item 2".
        EXPECT_LT(RowOfRecord(control, 10), RowOfRecord(control, 2));
        // A text that is the beginning of another sorts before it, so "Item 1" is followed by
        // "Item 10" and "Item 100", and "Item 2" has to wait until after them.
        EXPECT_EQ(ColumnCaptions(control, 1, 4),
                  (std::vector<std::string>{"Item 0", "Item 1", "Item 10", "Item 100"}));

        ClickColumnHeader(control, columns->GetAt(0));
        // The pair that plain text order would turn round: 9 must come before 10 here.
        EXPECT_LT(RowOfRecord(control, 9), RowOfRecord(control, 10));
        EXPECT_EQ(ColumnCaptions(control, 0, 3), (std::vector<std::string>{"Item  0", "Item  1", "Item  2"}));
        EXPECT_EQ(RowOfRecord(control, 999), 999);

        ClickColumnHeader(control, columns->GetAt(2));
        // Four digits make text order and number order agree, as "0009" sorts before "0010", so
        // each record returns to the position it was appended at.
        for (int i : {0, 2, 9, 10, 100, 999})
            EXPECT_EQ(RowOfRecord(control, i), i);
    });
}

TEST(PerformanceTestDlgTest, ColumnsCannotBeDraggedAway)
{
    RunPerformanceDialog([](CPerfomanceTestDlg& dialog) {
        CGRZReportControl& control = dialog.m_wndReport;
        CGRZReportColumn* column = control.GetColumns()->GetAt(1);
        ::UpdateWindow(control.GetSafeHwnd());
        // The same gesture would remove the column if the header allowed it, so a column that
        // stays visible shows the setting at work.
        DragColumnOutOfHeader(control, column);
        EXPECT_TRUE(column->IsVisible());
    });
}

TEST(PerformanceTestDlgTest, TheMainViewsCommandShowsItModally)
{
    TabulonStart start;
    ASSERT_TRUE(start.Started());
    CString caption;
    // This dialog is created by the main view, so the test has only its window handle. The caption
    // is copied out because the window is gone by the time it is compared.
    DialogVisit visit([&](HWND dialog) {
        char text[64] = {};
        ::GetWindowTextA(dialog, text, sizeof(text));
        caption = text;
    });
    // Comes back only after the modal dialog has closed, so the visit's results can be read at
    // once.
    start.SendCommand(ID_TEST_PERFORMANCE);
    ASSERT_TRUE(visit.Visited());
    EXPECT_STREQ(caption, "Perfomance Test");
    // A modal dialog disables its owner while it is open; the visit noted that state before
    // sending OK.
    EXPECT_FALSE(visit.OwnerEnabled());
}

} // namespace
