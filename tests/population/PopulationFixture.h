// A report control in a test owner window, with helpers that add text records and read
// the row tree and the visible list back as text.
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

#include <initializer_list>
#include <ostream>
#include <string>
#include <vector>

inline bool operator==(const SELECTED_BLOCK& a, const SELECTED_BLOCK& b)
{
    return a.begin == b.begin && a.end == b.end;
}

inline std::ostream& operator<<(std::ostream& out, const SELECTED_BLOCK& block)
{
    return out << "(" << block.begin << ", " << block.end << ")";
}

// A record with one text item per text.
inline CGRZReportRecord* MakeRecord(std::initializer_list<const char*> texts)
{
    CGRZReportRecord* record = new CGRZReportRecord;
    for (const char* text : texts)
        record->AddItem(new CGRZReportRecordItemText(text));
    return record;
}

// How a row reads in the lists of the tests: a body row as its first item's text, a group
// row as its caption in brackets, any other row as "?".
inline std::string RowText(CGRZReportRow* row)
{
    if (auto* group = DynamicDowncast<CGRZReportGroupRow>(row))
        return "[" + group->GetCaption().Str() + "]";
    CGRZReportRecord* record = row ? row->GetRecord() : nullptr;
    if (!record || !record->GetItem(0))
        return "?";
    return record->GetItem(0)->GetCaption(nullptr).Str();
}

class PopulationTest : public ::testing::Test
{
protected:
    static constexpr UINT controlId = 100;

    PopulationTest()
    {
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, controlId);
        owner.ExpectRecord(GRZN_SELECTIONDELTA, sizeof(GRZ_NOTIFY_ROWSELECTION));
    }

    // A column showing the item at the next position.
    CGRZReportColumn* AddColumn(const char* caption)
    {
        int itemIndex = control.GetColumns()->GetCount();
        return control.GetColumns()->Add(new CGRZReportColumn(itemIndex, caption, 80));
    }

    CGRZReportRecord* AddRecord(std::initializer_list<const char*> texts)
    {
        return control.AppendRecord(MakeRecord(texts));
    }

    CGRZReportRecord* AddChild(CGRZReportRecord* parent, std::initializer_list<const char*> texts)
    {
        return parent->GetChildren()->Add(MakeRecord(texts));
    }

    void SortBy(CGRZReportColumn* column, BOOL increasing = TRUE)
    {
        control.GetColumns()->GetSortOrder()->RemoveAll();
        control.GetColumns()->GetSortOrder()->Add(column, increasing);
    }

    void GroupBy(CGRZReportColumn* column, BOOL increasing = TRUE)
    {
        column->SetSortIncreasing(increasing);
        control.GetColumns()->GetGroupsOrder()->Add(column);
    }

    CGRZReportRow* Row(int index) const { return control.GetRows()->GetAt(index); }

    // The visible list, row by row.
    std::vector<std::string> VisibleRows() const
    {
        std::vector<std::string> texts;
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            texts.push_back(RowText(Row(index)));
        return texts;
    }

    // The position of the row showing the text in the visible list, or -1.
    int IndexOf(const std::string& text) const
    {
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            if (RowText(Row(index)) == text)
                return index;
        return -1;
    }

    std::vector<SELECTED_BLOCK> SelectedBlocks() const { return control.GetSelectedRows()->GetBlocks(); }

    TestOwnerWindow owner{400, 300};
    CGRZReportControl control;
};
