// A report control as the child of a test owner window, with helpers that build rows
// directly (one row per record, or rows of given heights) without the population.
#pragma once

#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/control/ReportGroupRow.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

// A body row of a fixed height, to lay out exact cases.
class FixedHeightRow : public CGRZReportRow
{
public:
    explicit FixedHeightRow(int height) : m_height(height) {}
    int GetHeight(CDC*, int) override { return m_height; }

private:
    int m_height;
};

// Reaches the state a test must set that the control reads once (the wheel lines).
class TestReportControl : public CGRZReportControl
{
public:
    void SetWheelLines(int lines) { m_wheelLines = lines; }
    BOOL IsAutoScrollTimerRunning() const { return m_autoScrollTimer != 0; }
    CGRZReportRow* GetHoverRow() const { return m_hoverRow.Get(); }

    // Redraws that reach the window (outside any update lock).
    void Redraw() override
    {
        if (!IsUpdateLocked())
            ++invalidations;
        CGRZReportControl::Redraw();
    }
    void BeginRecordDrag(POINT pressPoint) override { dragStarts.push_back(pressPoint); }

    int invalidations = 0;
    std::vector<POINT> dragStarts;
};

class ControlTest : public ::testing::Test
{
protected:
    static constexpr UINT controlId = 100;
    static constexpr int ownerWidth = 400;
    static constexpr int ownerHeight = 300;

    ControlTest()
    {
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, ownerWidth, ownerHeight), &owner, controlId);
        owner.ExpectRecord(NM_DBLCLK, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(NM_RCLICK, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_ROWTOGGLED, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_ROWPRESSED, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_SELECTIONDELTA, sizeof(GRZ_NOTIFY_ROWSELECTION));
        owner.ExpectRecord(GRZN_FOCUSREQUEST, sizeof(GRZ_NOTIFY_ITEMREQUEST));
        owner.ExpectRecord(GRZN_COLUMNSCHANGED, sizeof(GRZ_NOTIFY_COLUMN));
        owner.ExpectRecord(GRZN_COLUMNRESIZED, sizeof(GRZ_NOTIFY_COLUMNWIDTH));
    }

    int BodyHeight() const { return control.GetAreaRect(GRZ_AREA_BODY).Height(); }

    // A top-level row of the given height, put at the end of the visible list.
    CGRZReportRow* AddFixedRow(int height)
    {
        CGRZReportRow* row = new FixedHeightRow(height);
        row->InitRow(&control, nullptr);
        control.GetPlainRows()->Add(row);
        control.InsertRowAt(control.GetRows()->GetCount(), row);
        return row;
    }

    // `count` rows of the height, renumbered, with the scroll bars updated.
    void AddFixedRows(int count, int height)
    {
        for (int n = 0; n < count; ++n)
            AddFixedRow(height);
        control.ReindexRows(TRUE, FALSE);
    }

    // A record with one text item and its row as a child of `parent` (top level for null).
    CGRZReportRow* AddRecordRow(CGRZReportRow* parent, const char* text, BOOL expanded = TRUE)
    {
        CGRZReportRecord* record = new CGRZReportRecord;
        record->AddItem(new CGRZReportRecordItemText(text));
        record->SetExpanded(expanded);
        if (parent)
            parent->GetRecord()->GetChildren()->Add(record);
        else
            control.GetRecords()->Add(record);
        CGRZReportRow* row = control.CreateRow();
        row->InitRow(&control, record);
        if (parent)
        {
            parent->AddChild(row);
            row->SetTreeDepth(parent->GetTreeDepth() + 1);
        }
        else
        {
            control.GetPlainRows()->Add(row);
        }
        return row;
    }

    // Puts the row tree's top level into the visible list and numbers it.
    void ListTopRows()
    {
        for (int n = 0; n < control.GetPlainRows()->GetCount(); ++n)
            control.InsertRowAt(control.GetRows()->GetCount(), control.GetPlainRows()->GetAt(n));
        control.ReindexRows(TRUE, FALSE);
    }

    // The visible list as the rows' captions (the text of their first item).
    std::vector<std::string> VisibleCaptions() const
    {
        std::vector<std::string> captions;
        for (int n = 0; n < control.GetRows()->GetCount(); ++n)
        {
            CGRZReportRecord* record = control.GetRows()->GetAt(n)->GetRecord();
            captions.push_back(record ? record->GetItem(0)->GetCaption(nullptr).Str() : std::string("-"));
        }
        return captions;
    }

    // Each visible row's index, to check that it equals its position.
    std::vector<int> VisibleIndexes() const
    {
        std::vector<int> indexes;
        for (int n = 0; n < control.GetRows()->GetCount(); ++n)
            indexes.push_back(control.GetRows()->GetAt(n)->GetIndex());
        return indexes;
    }

    std::vector<SELECTED_BLOCK> SelectedBlocks() const { return control.GetSelectedRows()->GetBlocks(); }

    TestOwnerWindow owner{ownerWidth, ownerHeight};
    TestReportControl control;
};

inline bool operator==(const SELECTED_BLOCK& a, const SELECTED_BLOCK& b)
{
    return a.begin == b.begin && a.end == b.end;
}

inline std::ostream& operator<<(std::ostream& out, const SELECTED_BLOCK& block)
{
    return out << "(" << block.begin << ", " << block.end << ")";
}
