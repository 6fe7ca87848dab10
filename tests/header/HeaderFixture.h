// A report control as the child of a test owner window, with helpers that add columns
// and read back the header's layout.
#pragma once

#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/parts/ReportHeader.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

#include <vector>

class HeaderTest : public ::testing::Test
{
protected:
    static constexpr UINT controlId = 100;
    static constexpr int controlWidth = 400;
    static constexpr int controlHeight = 300;

    HeaderTest()
    {
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, controlWidth, controlHeight), &owner, controlId);
        owner.ExpectRecord(GRZN_COLUMNSCHANGED, sizeof(GRZ_NOTIFY_COLUMN));
        owner.ExpectRecord(GRZN_GROUPINGCHANGED, sizeof(GRZ_NOTIFY_COLUMN));
        owner.ExpectRecord(GRZN_COLUMNRESIZED, sizeof(GRZ_NOTIFY_COLUMNWIDTH));
        header = control.GetReportHeader();
        columns = control.GetColumns();
    }

    // A sortable column; an auto-size column is also resizable.
    CGRZReportColumn* AddColumn(const char* caption, int width, BOOL autoSize = TRUE, BOOL visible = TRUE)
    {
        return columns->Add(new CGRZReportColumn(columns->GetCount(), caption, width, autoSize, -1, TRUE, visible));
    }

    // Current widths of the visible columns, left to right.
    std::vector<int> Widths() const
    {
        std::vector<int> widths;
        for (int n = 0; n < columns->GetVisibleCount(); ++n)
            widths.push_back(columns->GetVisibleAt(n)->GetWidth());
        return widths;
    }

    // Left edges of the visible columns as last laid out.
    std::vector<int> Lefts() const
    {
        std::vector<int> lefts;
        for (int n = 0; n < columns->GetVisibleCount(); ++n)
            lefts.push_back(columns->GetVisibleAt(n)->GetRect().left);
        return lefts;
    }

    // A point in the middle of the header row's height.
    CPoint InHeader(int x) const
    {
        CRect row = control.GetAreaRect(GRZ_AREA_HEADERROW);
        return CPoint(x, (row.top + row.bottom) / 2);
    }

    // Turns auto column sizing off, freezes columns and scrolls, then lays out again.
    void ScrollFrozen(int frozenCount, int offset)
    {
        header->SwitchAutoColumnSizing(FALSE);
        control.SetFreezeColumnsCount(frozenCount);
        control.SetHorizontalOffset(offset);
        control.UpdateLayout();
    }

    TestOwnerWindow owner{controlWidth, controlHeight};
    CGRZReportControl control;
    CGRZReportHeader* header = nullptr;
    CGRZReportColumns* columns = nullptr;
};
