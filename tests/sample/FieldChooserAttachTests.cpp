// The main view attaches the field chooser list and the filter box of the main frame's
// tool windows to its report control at start.
#include "report/parts/ReportFilterEditControl.h"
#include "report/parts/ReportHeader.h"
#include "report/parts/ReportSubListControl.h"
#include "report/control/ReportRows.h"
#include "sample/Resource.h"
#include "tests/support/Input.h"
#include "tests/sample/TabulonStart.h"

#include <gtest/gtest.h>

// Equal window handles prove that the header's list and edit stand for the controls in the frame's
// own tool windows.
TEST(FieldChooserAttachTest, TheToolWindowsWorkTheMainReport)
{
    TabulonStart start;
    ASSERT_TRUE(start.Started());
    CGRZReportControl& control = start.Control();
    CGRZReportHeader* header = control.GetReportHeader();
    CGRZReportSubListControl* list = header->GetFieldChooser();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->GetSafeHwnd(), ::GetDlgItem(start.Frame()->m_wndFieldChooserBar.GetSafeHwnd(), IDC_FIELDCHOOSER_LIST));
    EXPECT_EQ(list->GetCount(), 11) << "the hidden message columns";
    EXPECT_EQ(list->GetEntryText(0), "Price");

    CGRZReportFilterEditControl* edit = header->GetFilterEdit();
    ASSERT_NE(edit, nullptr);
    EXPECT_EQ(edit->GetSafeHwnd(), ::GetDlgItem(start.Frame()->m_wndFilterBar.GetSafeHwnd(), IDC_FILTER_EDIT));
    // The count before filtering; the last check needs at least one row to disappear.
    int rows = control.GetRows()->GetCount();
    // The text goes to the edit window, not to the control, so the checks below hold only if the
    // edit passes its text on to the report.
    SendText(edit->GetSafeHwnd(), "Nightly");
    EXPECT_EQ(control.GetFilterText(), "Nightly");
    EXPECT_LT(control.GetRows()->GetCount(), rows);
}
