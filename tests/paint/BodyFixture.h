// A report control in a test owner window (the control tests' fixture) with helpers
// that build what body painting needs: columns of fixed widths, records of text items,
// group rows, child rows, previews and icons, and pictures of the painted control.
#pragma once

#include "framework/windows/Gdi.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/parts/ReportHeader.h"
#include "tests/control/ControlFixture.h"
#include "tests/paint/PaintCanvas.h"
#include "tests/support/Picture.h"

#include <initializer_list>
#include <ostream>
#include <vector>

// Rectangles in test failure messages.
inline void PrintTo(const CRect& rect, std::ostream* out)
{
    *out << "(" << rect.left << ", " << rect.top << ", " << rect.right << ", " << rect.bottom << ")";
}

class BodyTest : public ControlTest
{
protected:
    // Colours of the three 16 x 16 icons put into the control's image manager.
    static constexpr COLORREF iconColors[3] = {RGB(200, 0, 0), RGB(0, 150, 0), RGB(0, 0, 200)};

    BodyTest()
    {
        paintManager = control.GetPaintManager();
        control.GetReportHeader()->SwitchAutoColumnSizing(FALSE);
        StoreIcons();
    }

    // A column showing the next item position, of a fixed width.
    CGRZReportColumn* AddColumn(const char* caption, int width)
    {
        int itemIndex = control.GetColumns()->GetCount();
        return control.GetColumns()->Add(new CGRZReportColumn(itemIndex, caption, width, FALSE));
    }

    // A record with one text item per text, not yet in any collection.
    static CGRZReportRecord* MakeRecord(std::initializer_list<const char*> texts)
    {
        CGRZReportRecord* record = new CGRZReportRecord;
        for (const char* text : texts)
            record->AddItem(new CGRZReportRecordItemText(text));
        return record;
    }

    CGRZReportRecord* AddRecord(std::initializer_list<const char*> texts)
    {
        return control.GetRecords()->Add(MakeRecord(texts));
    }

    // A body row for a record that is already in a collection.
    CGRZReportRow* MakeRow(CGRZReportRecord* record)
    {
        CGRZReportRow* row = control.CreateRow();
        row->InitRow(&control, record);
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
        CGRZReportRecord* record = parent->GetRecord()->GetChildren()->Add(MakeRecord(texts));
        CGRZReportRow* row = MakeRow(record);
        parent->AddChild(row);
        return row;
    }

    // Groups by the column: the header then indents body rows as for that many group levels.
    void GroupBy(CGRZReportColumn* column)
    {
        control.GetColumns()->GetGroupsOrder()->Add(column);
        control.GetReportHeader()->RefreshGroupedColumnCount();
    }

    // The hand-built rows into the visible list, laid out with nothing selected.
    void ShowRows()
    {
        ListTopRows();
        control.GetSelectedRows()->Clear();
        control.UpdateLayout();
    }

    Picture Paint()
    {
        control.Redraw();
        control.UpdateWindow();
        return CapturePicture(control);
    }

    // The cell of a column in a row as last painted.
    static CRect Cell(CGRZReportRow* row, CGRZReportColumn* column)
    {
        CRect rect = row->GetRect();
        return CRect(column->GetRect().left, rect.top, column->GetRect().right, rect.bottom);
    }

    CGRZReportPaintManager* paintManager = nullptr;

private:
    // Three 16 x 16 squares of the icon colours, each inside a one-pixel magenta border
    // that is cut out as transparent.
    void StoreIcons()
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
};
