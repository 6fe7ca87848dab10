// The report fixture: a report control as the child of a test owner window that records
// the control's notifications, with helpers that add columns, records and rows, lay the
// control out, paint it and read it back. ReportWindow is the window pair on its own (a
// test may hold several); ReportTest is the GoogleTest fixture around one.
#pragma once

#include "framework/windows/Gdi.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportGroupRow.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "tests/support/Picture.h"
#include "tests/support/Records.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

#include <functional>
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

// Rectangles in test failure messages.
inline void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

// How a row reads in lists of rows: a body row as its first item's text, a group row as
// its caption in brackets, any other row as "?".
inline std::string RowText(CGRZReportRow* row)
{
    if (auto* group = DynamicDowncast<CGRZReportGroupRow>(row))
        return "[" + group->GetCaption().Str() + "]";
    CGRZReportRecord* record = row ? row->GetRecord() : nullptr;
    if (!record || !record->GetItem(0))
        return "?";
    return record->GetItem(0)->GetCaption(nullptr).Str();
}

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
    void SetWheelLines(int lines) { m_scrolling.SetWheelLines(lines); }
    BOOL IsAutoScrollTimerRunning() const { return m_scrolling.IsAutoScrollTimerRunning(); }
    CGRZReportRow* GetHoverRow() const { return m_hoverRow.Get(); }

    // Redraws that reach the window (outside any update lock).
    void Redraw() override
    {
        if (!IsUpdateLocked())
            ++invalidations;
        CGRZReportControl::Redraw();
    }
    void BeginRecordDrag(POINT pressPoint) override
    {
        dragStarts.push_back(pressPoint);
        if (realRecordDrags)
            CGRZReportControl::BeginRecordDrag(pressPoint);
    }
    // The platform's drag loop, unless a test puts its own in its place.
    DROPEFFECT RunRecordDragLoop(COleDataSource* source, DROPEFFECT allowedEffects) override
    {
        return dragLoop ? dragLoop(source, allowedEffects) : CGRZReportControl::RunRecordDragLoop(source, allowedEffects);
    }

    int invalidations = 0;
    std::vector<POINT> dragStarts;
    BOOL realRecordDrags = FALSE; // a drag start runs the control's record drag
    std::function<DROPEFFECT(COleDataSource* source, DROPEFFECT allowedEffects)> dragLoop;
};

class ReportWindow
{
public:
    static constexpr UINT controlId = 100;
    static constexpr int controlWidth = 400;
    static constexpr int controlHeight = 300;
    static constexpr int ownerWidth = controlWidth;
    static constexpr int ownerHeight = controlHeight;
    // Colours of the three 16 x 16 icons StoreTestIcons puts into the image manager.
    static constexpr COLORREF iconColors[3] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200)};

    // The control fills the owner; the owner copies the whole record of every
    // notification the control sends with one.
    ReportWindow()
    {
        control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, controlWidth, controlHeight), &owner, controlId);
        owner.ExpectRecord(NM_DBLCLK, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(NM_RCLICK, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_ROWTOGGLED, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_ROWPRESSED, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_SELECTIONDELTA, sizeof(GRZ_NOTIFY_ROWSELECTION));
        owner.ExpectRecord(GRZN_FOCUSREQUEST, sizeof(GRZ_NOTIFY_ITEMREQUEST));
        owner.ExpectRecord(GRZN_COLUMNSCHANGED, sizeof(GRZ_NOTIFY_COLUMN));
        owner.ExpectRecord(GRZN_GROUPINGCHANGED, sizeof(GRZ_NOTIFY_COLUMN));
        owner.ExpectRecord(GRZN_COLUMNRESIZED, sizeof(GRZ_NOTIFY_COLUMNWIDTH));
        header = control.GetReportHeader();
        columns = control.GetColumns();
        paintManager = control.GetPaintManager();
    }
    ReportWindow(const ReportWindow&) = delete;
    ReportWindow& operator=(const ReportWindow&) = delete;

    // Columns

    // A sortable column showing the item at the next position, named after its caption;
    // an auto-size column is also resizable.
    CGRZReportColumn* AddColumn(const char* caption, int width = 80, BOOL autoSize = TRUE, BOOL visible = TRUE)
    {
        auto* column = new CGRZReportColumn(columns->GetCount(), caption, width, autoSize, -1, TRUE, visible);
        column->SetInternalName(caption);
        return columns->Add(column);
    }

    // The column of that name, or null.
    CGRZReportColumn* Column(const char* name) const { return columns->FindColumn(name); }

    // The columns' names in collection order, which is the order they show in.
    std::vector<std::string> DisplayOrder() const
    {
        std::vector<std::string> names;
        for (int index = 0; index < columns->GetCount(); ++index)
            names.push_back(columns->GetAt(index)->GetInternalName().Str());
        return names;
    }

    void SortBy(CGRZReportColumn* column, BOOL increasing = TRUE)
    {
        columns->GetSortOrder()->RemoveAll();
        columns->GetSortOrder()->Add(column, increasing);
    }

    // Groups by the column; the header indents body rows for as many group levels at once.
    void GroupBy(CGRZReportColumn* column, BOOL increasing = TRUE)
    {
        column->SetSortIncreasing(increasing);
        columns->GetGroupsOrder()->Add(column);
        header->RefreshGroupedColumnCount();
    }

    // Keeps the widths the columns are given: no auto column sizing.
    void FixColumnWidths() { header->SwitchAutoColumnSizing(FALSE); }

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
        FixColumnWidths();
        control.SetFreezeColumnsCount(frozenCount);
        control.SetHorizontalOffset(offset);
        control.UpdateLayout();
    }

    // Records

    // A record of text items added to the control's records (no row is built).
    CGRZReportRecord* AddRecord(std::initializer_list<const char*> texts)
    {
        return control.AppendRecord(MakeRecord(texts));
    }

    // A child record of text items under `parent` (no row is built).
    static CGRZReportRecord* AddChild(CGRZReportRecord* parent, std::initializer_list<const char*> texts)
    {
        return parent->GetChildren()->Add(MakeRecord(texts));
    }

    // Rows built by hand, without the population

    // A body row for a record that is already in a collection.
    CGRZReportRow* MakeRow(CGRZReportRecord* record)
    {
        CGRZReportRow* row = control.CreateRow();
        row->InitRow(&control, record);
        return row;
    }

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
        CGRZReportRecord* record = MakeRecord({text});
        record->SetExpanded(expanded);
        if (parent)
            parent->GetRecord()->GetChildren()->Add(record);
        else
            control.GetRecords()->Add(record);
        CGRZReportRow* row = MakeRow(record);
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

    // A top-level group row holding rows of the given records (added to the control's records).
    CGRZReportRow* AddGroupRow(const char* caption, std::initializer_list<CGRZReportRecord*> records)
    {
        CGRZReportGroupRow* group = static_cast<CGRZReportGroupRow*>(control.CreateGroupRow());
        group->InitRow(&control, nullptr);
        group->SetCaption(caption);
        for (CGRZReportRecord* record : records)
            group->AddChild(MakeRow(control.GetRecords()->Add(record)));
        control.GetPlainRows()->Add(group);
        return group;
    }

    // A child record of the row's record, with its row as the row's child.
    CGRZReportRow* AddChildRow(CGRZReportRow* parent, std::initializer_list<const char*> texts)
    {
        CGRZReportRow* row = MakeRow(AddChild(parent->GetRecord(), texts));
        parent->AddChild(row);
        return row;
    }

    // Puts the row tree's top level into the visible list and numbers it.
    void ListTopRows()
    {
        for (int n = 0; n < control.GetPlainRows()->GetCount(); ++n)
            control.InsertRowAt(control.GetRows()->GetCount(), control.GetPlainRows()->GetAt(n));
        control.ReindexRows(TRUE, FALSE);
    }

    // Layout and painting

    // The hand-built rows into the visible list, laid out with nothing selected.
    void ShowRows()
    {
        ListTopRows();
        control.GetSelectedRows()->Clear();
        control.UpdateLayout();
    }

    // The control painted as it shows on screen.
    Picture Paint()
    {
        control.Redraw();
        control.UpdateWindow();
        return CapturePicture(control);
    }

    // The cell of a column in a row as laid out.
    static CRect Cell(CGRZReportRow* row, CGRZReportColumn* column)
    {
        CRect rect = row->GetRect();
        return CRect(column->GetRect().left, rect.top, column->GetRect().right, rect.bottom);
    }

    int BodyHeight() const { return control.GetAreaRect(GRZ_AREA_BODY).Height(); }

    // Three 16 x 16 squares of iconColors as images 0 to 2, each inside a one-pixel
    // magenta border that is cut out as transparent.
    void StoreTestIcons()
    {
        const COLORREF magenta = RGB(255, 0, 255);
        CBitmap strip;
        DWORD* bits = nullptr;
        ASSERT_TRUE(strip.CreateTopDownDIB(48, 16, &bits));
        for (int y = 0; y < 16; ++y)
        {
            for (int x = 0; x < 48; ++x)
            {
                int inImage = x % 16;
                BOOL border = inImage == 0 || inImage == 15 || y == 0 || y == 15;
                COLORREF color = border ? magenta : iconColors[x / 16];
                bits[y * 48 + x] = (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
            }
        }
        control.GetImageManager()->SetTransparentColor(magenta);
        ASSERT_TRUE(control.GetImageManager()->StoreImagesFromBitmap(strip, nullptr, 3, 16, 16));
    }

    // Reading back

    CGRZReportRow* Row(int index) const { return control.GetRows()->GetAt(index); }

    // The visible list, row by row, as RowText reads them.
    std::vector<std::string> VisibleRows() const
    {
        std::vector<std::string> texts;
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            texts.push_back(RowText(Row(index)));
        return texts;
    }

    // The visible list as the rows' captions (the text of their first item, "-" without a record).
    std::vector<std::string> VisibleCaptions() const
    {
        std::vector<std::string> captions;
        for (int n = 0; n < control.GetRows()->GetCount(); ++n)
        {
            CGRZReportRecord* record = Row(n)->GetRecord();
            captions.push_back(record ? record->GetItem(0)->GetCaption(nullptr).Str() : std::string("-"));
        }
        return captions;
    }

    // Each visible row's index, to check that it equals its position.
    std::vector<int> VisibleIndexes() const
    {
        std::vector<int> indexes;
        for (int n = 0; n < control.GetRows()->GetCount(); ++n)
            indexes.push_back(Row(n)->GetIndex());
        return indexes;
    }

    // The position of the row showing the text in the visible list, or -1.
    int IndexOf(const std::string& text) const
    {
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            if (RowText(Row(index)) == text)
                return index;
        return -1;
    }

    // Rows of the visible list that show records (group rows aside).
    int CountRecordRows() const
    {
        int count = 0;
        for (int index = 0; index < control.GetRows()->GetCount(); ++index)
            count += Row(index)->GetRecord() ? 1 : 0;
        return count;
    }

    std::vector<SELECTED_BLOCK> SelectedBlocks() const { return control.GetSelectedRows()->GetBlocks(); }

    // Destroyed after the control: the owner outlives its child.
    TestOwnerWindow owner{ownerWidth, ownerHeight};
    TestReportControl control;
    CGRZReportHeader* header = nullptr;            // the control's, for its life
    CGRZReportColumns* columns = nullptr;          // the control's, for its life
    CGRZReportPaintManager* paintManager = nullptr; // the control's until SetPaintManager
};

class ReportTest : public ::testing::Test, public ReportWindow
{
};

// The fixture names the suites had before they shared this one.
using ControlTest = ReportTest;
using HeaderTest = ReportTest;
using PopulationTest = ReportTest;

// Body painting starts from columns of the widths set and three test icons.
class BodyTest : public ReportTest
{
protected:
    BodyTest()
    {
        FixColumnWidths();
        StoreTestIcons();
    }

    // A column of a fixed width, neither auto-sized nor resizable.
    CGRZReportColumn* AddColumn(const char* caption, int width) { return ReportTest::AddColumn(caption, width, FALSE); }
};
