// Where rows stand is kept by the control's body layout, not by the rows: header and
// footer records, which the control's own layout measures before it places them, stand
// in their areas with their preview bands, and a row the layout does not show keeps no
// rectangle, expand button or preview band, even once measured by hand.
#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "tests/support/Records.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

#include <string>

namespace {

CGRZReportRecord* RecordWithPreview(const char* name, const char* preview)
{
    CGRZReportRecord* record = MakeRecord({name, "x"});
    record->SetPreviewItem(new CGRZReportRecordItemPreview(preview));
    return record;
}

class RowPlaceTest : public ::testing::Test
{
protected:
    RowPlaceTest()
    {
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 240), &owner, 100);
        CGRZReportColumns* columns = control.GetColumns();
        columns->Add(new CGRZReportColumn(0, "Name", 120, FALSE, -1, TRUE, TRUE))->SetTreeColumn(TRUE);
        columns->Add(new CGRZReportColumn(1, "Kind", 100, FALSE, -1, TRUE, TRUE));
        control.GetPaintManager()->SetPreviewMode(TRUE);
        CGRZReportRecord* parent = RecordWithPreview("parent", "parent preview");
        parent->GetChildren()->Add(RecordWithPreview("child", "child preview"));
        parent->SetExpanded(FALSE);
        control.AppendRecord(parent);
        for (int n = 0; n < 40; ++n)
            control.AppendRecord(RecordWithPreview(("row " + std::to_string(n)).c_str(), "row preview"));
        control.RebuildRows();
    }

    void ShowHeaderAndFooterRecords()
    {
        control.GetHeaderRecords()->Add(RecordWithPreview("pinned above", "above preview"));
        control.GetFooterRecords()->Add(RecordWithPreview("pinned below", "below preview"));
        control.SetShowHeaderRecords(TRUE);
        control.SetShowFooterRecords(TRUE);
        control.RebuildHeaderRecordRows();
        control.RebuildFooterRecordRows();
    }

    // A person resizes the window, which lays the control out again.
    void Resize(int width, int height)
    {
        control.SetWindowPos(nullptr, 0, 0, width, height, SWP_NOZORDER | SWP_NOACTIVATE);
    }

    int MeasureByHand(CGRZReportRow* row)
    {
        CClientDC dc(&control);
        return row->GetHeight(&dc, control.GetReportHeader()->GetTotalWidth());
    }

    TestOwnerWindow owner;
    CGRZReportControl control;
};

} // namespace

TEST_F(RowPlaceTest, HeaderAndFooterRecordsStandInTheirAreasAfterTheColumnsChange)
{
    ShowHeaderAndFooterRecords();
    // A new column leaves the header to be laid out again, and the header and footer rows
    // are measured for their areas before it is.
    control.GetColumns()->Add(new CGRZReportColumn(2, "More", 60, FALSE, -1, TRUE, TRUE));
    Resize(320, 260);

    struct Case
    {
        CGRZReportRows* rows;
        int area;
    } cases[] = {{control.GetHeaderRows(), GRZ_AREA_HEADERRECORDS}, {control.GetFooterRows(), GRZ_AREA_FOOTERRECORDS}};
    for (const Case& c : cases)
    {
        ASSERT_EQ(c.rows->GetCount(), 1) << c.area;
        CGRZReportRow* row = c.rows->GetAt(0);
        CRect area = control.GetAreaRect(c.area);
        CRect rect = row->GetRect();
        EXPECT_FALSE(rect.IsRectEmpty()) << c.area;
        EXPECT_EQ(rect.top, area.top) << c.area;
        EXPECT_EQ(rect.Height(), area.Height()) << c.area;
        EXPECT_GT(row->GetPreviewHeight(), 0) << c.area;
        EXPECT_EQ(CRect(row->GetPreviewRect()).bottom, rect.bottom) << c.area;
    }
}

TEST_F(RowPlaceTest, ARowTheLayoutDoesNotShowKeepsNoPlaceEvenWhenMeasuredByHand)
{
    CGRZReportRow* parent = control.GetRows()->GetAt(0);
    ASSERT_TRUE(parent->HasChildren());
    CGRZReportRow* child = parent->GetChildren()->GetAt(0);
    CGRZReportRow* last = control.GetRows()->GetAt(control.GetRows()->GetCount() - 1);
    struct Case
    {
        const char* name;
        CGRZReportRow* row;
    } cases[] = {{"under a collapsed row", child}, {"below the body's bottom", last}};
    for (const Case& c : cases)
    {
        // Measured as a laid-out row is, preview band included.
        EXPECT_GT(MeasureByHand(c.row), control.GetPaintManager()->GetRowHeight()) << c.name;
        EXPECT_TRUE(CRect(c.row->GetRect()).IsRectEmpty()) << c.name;
        EXPECT_TRUE(CRect(c.row->GetExpandButtonRect()).IsRectEmpty()) << c.name;
        EXPECT_EQ(c.row->GetPreviewHeight(), 0) << c.name;
        EXPECT_TRUE(CRect(c.row->GetPreviewRect()).IsRectEmpty()) << c.name;
    }
    // The rows shown have their places.
    EXPECT_FALSE(CRect(parent->GetRect()).IsRectEmpty());
    EXPECT_FALSE(CRect(parent->GetExpandButtonRect()).IsRectEmpty());
    EXPECT_GT(parent->GetPreviewHeight(), 0);
}
