// The links suite's fixture: one fixed-width text column and one record whose item the
// test gives hyperlinks, buttons or tooltips; input goes to the control (or to the
// window holding the mouse capture) with the cursor moved there first, as the tooltip
// and cell tip read the cursor position.
#pragma once

#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecordItemControl.h"

class LinksTest : public BodyTest
{
protected:
    static constexpr COLORREF linkColor = RGB(255, 0, 0);

    LinksTest()
    {
        paintManager->SetHyperlinkColor(linkColor);
        paintManager->SetTextColor(RGB(0, 0, 0));
        owner.ExpectRecord(GRZN_LINKCLICKED, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_CELLBUTTONCLICK, sizeof(GRZ_NOTIFY_ITEMBUTTON));
        owner.ExpectRecord(GRZN_CELLTOOLTIP, sizeof(GRZ_NOTIFY_TOOLTIP));
    }

    // A column of `width` holding one row with `caption`; the control laid out and painted.
    void ShowCaption(const char* caption, int width = 200)
    {
        column = AddColumn("Subject", width);
        record = AddRecord({caption});
        item = record->GetItem(0);
        row = MakeRow(record);
        control.GetPlainRows()->Add(row);
    }

    CGRZReportHyperlink* AddLink(int begin, int length)
    {
        auto* link = new CGRZReportHyperlink(begin, length);
        item->AddHyperlink(link);
        return link;
    }

    Picture ShowAndPaint()
    {
        ShowRows();
        return Paint();
    }

    CRect CellRect() const { return Cell(row, column); }

    // The cursor to the client point, then WM_MOUSEMOVE there.
    void MoveMouse(int x, int y, UINT keys = 0)
    {
        POINT screen = {x, y};
        ::ClientToScreen(control, &screen);
        ::SetCursorPos(screen.x, screen.y);
        SendMouse(control, WM_MOUSEMOVE, x, y, keys);
    }

    // A mouse message where the system would send it: to the window holding the capture,
    // in its client coordinates, or else to the control.
    void SendToMouseTarget(UINT message, int x, int y, UINT keys)
    {
        POINT screen = {x, y};
        ::ClientToScreen(control, &screen);
        ::SetCursorPos(screen.x, screen.y);
        HWND target = ::GetCapture() ? ::GetCapture() : control.GetSafeHwnd();
        POINT client = screen;
        ::ScreenToClient(target, &client);
        SendMouse(target, message, client.x, client.y, keys);
    }

    CGRZReportColumn* column = nullptr;
    CGRZReportRecord* record = nullptr;
    CGRZReportRecordItem* item = nullptr;
    CGRZReportRow* row = nullptr;
};
