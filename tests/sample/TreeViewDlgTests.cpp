// The tree view dialog: twelve messages with replies as a tree in the "Subject" column,
// unread ones bold, columns that cannot be dragged away.
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "sample/MessageRecord.h"
#include "sample/Resource.h"
#include "sample/TreeViewDlg.h"
#include "tests/sample/DialogTestSupport.h"
#include "tests/sample/DialogVisit.h"
#include "tests/sample/TabulonStart.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Opens the dialog modally and runs `check` on it while it is up.
void RunTreeDialog(const std::function<void(CTreeViewDlg&)>& check)
{
    // DoModal returns only when the dialog has closed, so the visit has to be set up before it.
    // The last check matters as well: without it a `check` that never ran would pass unnoticed.
    CTreeViewDlg dialog;
    DialogVisit visit([&](HWND) { check(dialog); });
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_TRUE(visit.Visited());
}

std::string Subject(CGRZReportRow* row)
{
    return row->GetRecord()->GetItem(CMessageRecord::itemSubject)->GetCaption(nullptr).Str();
}

CGRZReportRow* RowOf(CGRZReportControl& control, int index)
{
    return control.GetRows()->GetAt(index);
}

// Selects the row with a click in its "From" cell, then presses `key` on the control.
void PressOnRow(CGRZReportControl& control, int index, UINT key)
{
    ::UpdateWindow(control.GetSafeHwnd());
    // Rows and columns know their rectangles from the last painting, hence the update first. The
    // row gives the height of the click and the column its horizontal place.
    CRect row = RowOf(control, index)->GetRect();
    CRect from = control.GetColumns()->FindColumn(CMessageRecord::itemFrom)->GetRect();
    // A click in the "From" cell stays clear of the expand button, which is in the "Subject"
    // column and would toggle the row by itself.
    SendClick(control.GetSafeHwnd(), from.CenterPoint().x, row.CenterPoint().y);
    SendKey(control.GetSafeHwnd(), key);
}

TEST(TreeViewDlgTest, TwelveMessagesTheThirdOfEachBlockWithThreeRepliesThenTwo)
{
    RunTreeDialog([](CTreeViewDlg& dialog) {
        CGRZReportControl& control = dialog.m_wndReport;
        // Only the top level is listed at first: the replies exist as child records but their
        // parents start collapsed.
        ASSERT_EQ(control.GetRows()->GetCount(), 12);
        EXPECT_EQ(control.GetRecords()->GetCount(), 12);
        for (int block = 0; block < 3; ++block)
        {
            // The parents are records 2, 6 and 10. The loop below covers the rest of each block,
            // such as 4, 5 and 7 in the second one.
            CGRZReportRecord* parent = control.GetRecords()->GetAt(block * 4 + 2);
            ASSERT_EQ(parent->GetChildren()->GetCount(), 3);
            EXPECT_EQ(parent->GetChildren()->GetAt(2)->GetChildren()->GetCount(), 2);
            for (int other : {0, 1, 3})
                EXPECT_FALSE(control.GetRecords()->GetAt(block * 4 + other)->HasChildren());
        }

        // Expanded from the keyboard: three replies under the third message, then two
        // more under the last reply, each one level deeper.
        PressOnRow(control, 2, VK_RIGHT);
        // 12 rows and 3 replies make 15. The replies take rows 3 to 5, so the last one, which has
        // replies of its own, is row 5.
        ASSERT_EQ(control.GetRows()->GetCount(), 15);
        EXPECT_EQ(RowOf(control, 5)->GetTreeDepth(), 1);
        PressOnRow(control, 5, VK_RIGHT);
        ASSERT_EQ(control.GetRows()->GetCount(), 17);
        // The two new rows, 6 and 7, follow their parent. Row 8 is the fourth message of the first
        // block, pushed down from row 3 by five rows, and so is back at depth 0.
        EXPECT_EQ(RowOf(control, 6)->GetTreeDepth(), 2);
        EXPECT_EQ(RowOf(control, 7)->GetTreeDepth(), 2);
        EXPECT_EQ(RowOf(control, 8)->GetTreeDepth(), 0);
    });
}

TEST(TreeViewDlgTest, TheExpandButtonsAreInTheSubjectColumnTheThirdOne)
{
    RunTreeDialog([](CTreeViewDlg& dialog) {
        CGRZReportControl& control = dialog.m_wndReport;
        CGRZReportColumns* columns = control.GetColumns();
        ASSERT_EQ(columns->GetCount(), 7);
        EXPECT_STREQ(columns->GetAt(2)->GetCaption(), "Subject");
        EXPECT_EQ(columns->GetTreeColumn(), columns->GetAt(2));

        ::UpdateWindow(control.GetSafeHwnd());
        CGRZReportRow* parent = RowOf(control, 2);
        CRect button = parent->GetExpandButtonRect();
        // Fatal, because the centre of an empty rectangle would send the click below to some
        // unrelated place.
        ASSERT_FALSE(button.IsRectEmpty());
        CRect subject = columns->GetAt(2)->GetRect();
        EXPECT_GE(button.left, subject.left);
        EXPECT_LE(button.right, subject.right);

        // The button is clicked at its centre, so this covers the mouse where the test above
        // covers the keyboard; both lead to 15 rows.
        SendClick(control.GetSafeHwnd(), button.CenterPoint().x, button.CenterPoint().y);
        EXPECT_TRUE(parent->IsExpanded());
        EXPECT_EQ(control.GetRows()->GetCount(), 15);
    });
}

TEST(TreeViewDlgTest, UnreadMessagesAreBoldWithoutTheMainViewsFormatting)
{
    RunTreeDialog([](CTreeViewDlg& dialog) {
        CGRZReportControl& control = dialog.m_wndReport;
        CFont* bold = control.GetPaintManager()->GetTextBoldFont();
        // The first message of a block is read, the second unread.
        const BOOL expectedBold[] = {FALSE, TRUE};
        for (int index = 0; index < 2; ++index)
        {
            CGRZReportRow* row = RowOf(control, index);
            auto* message = dynamic_cast<CMessageRecord*>(row->GetRecord());
            ASSERT_NE(message, nullptr);
            // The arguments are filled by hand and AdjustCellMetrics is called directly, so the
            // test sees the record's own choice of font without painting a cell.
            GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
            drawArgs.control = &control;
            drawArgs.row = row;
            drawArgs.item = message->GetItem(CMessageRecord::itemSubject);
            GRZ_REPORTRECORDITEM_METRICS metrics;
            message->AdjustCellMetrics(&drawArgs, &metrics);
            // Fonts are compared by address: bold means the very font object that the paint
            // manager hands out.
            EXPECT_EQ(metrics.font == bold, expectedBold[index]) << Subject(row);
            // RGB leaves the top byte zero, so -1 (0xFFFFFFFF) cannot be a real colour; it shows
            // that the record set no background.
            EXPECT_EQ(metrics.backgroundColor, (COLORREF)-1);
        }
    });
}

TEST(TreeViewDlgTest, ColumnsCannotBeDraggedAway)
{
    RunTreeDialog([](CTreeViewDlg& dialog) {
        CGRZReportControl& control = dialog.m_wndReport;
        EXPECT_FALSE(control.GetReportHeader()->GetAllowColumnRemove());
        CGRZReportColumn* from = control.GetColumns()->FindColumn(CMessageRecord::itemFrom);
        ::UpdateWindow(control.GetSafeHwnd());
        // The drag needs the header laid out, hence the update before it. The column must still be
        // visible after being dropped outside.
        DragColumnOutOfHeader(control, from);
        EXPECT_TRUE(from->IsVisible());
    });
}

TEST(TreeViewDlgTest, TheMainViewsCommandShowsItModally)
{
    TabulonStart start;
    ASSERT_TRUE(start.Started());
    CString caption;
    int rows = 0;
    // The caption and the row count are copied out during the visit, because the dialog is gone by
    // the time SendCommand returns.
    DialogVisit visit([&](HWND dialog) {
        char text[64] = {};
        ::GetWindowTextA(dialog, text, sizeof(text));
        caption = text;
        // FromHandlePermanent finds the object that was attached to the window, so the cast can
        // see its real class. A missing control gives -1, which cannot be mistaken for an empty
        // list.
        auto* report = dynamic_cast<CGRZReportControl*>(CWnd::FromHandlePermanent(::GetDlgItem(dialog, IDC_TEST_REPORT)));
        rows = report ? report->GetRows()->GetCount() : -1;
    });
    start.SendCommand(ID_TEST_TREEVIEW);
    ASSERT_TRUE(visit.Visited());
    EXPECT_STREQ(caption, "Tree View");
    EXPECT_EQ(rows, 12);
    // The visit noted the owner's state while the dialog was up, when a modal dialog keeps it
    // disabled; the next line checks that it was enabled again afterwards.
    EXPECT_FALSE(visit.OwnerEnabled());
    EXPECT_TRUE(start.Frame()->IsWindowEnabled());
}

} // namespace
