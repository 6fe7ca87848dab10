// A report of three text records under two columns, with editing allowed, and helpers
// that start editing as a person does (F2, a click, a typed character) and read the
// in-place windows back.
#pragma once

#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include "report/model/ReportRecordItemEditOptions.h"
#include "report/parts/ReportInplaceButton.h"
#include "report/parts/ReportInplaceEdit.h"
#include "report/parts/ReportInplaceList.h"

#include <string>

class EditingTest : public ReportTest
{
public:
    EditingTest()
    {
        FixColumnWidths();
        subject = AddColumn("Subject", 150, FALSE);
        other = AddColumn("Other", 100, FALSE);
        AddRecord({"alpha", "one"});
        AddRecord({"beta", "two"});
        AddRecord({"gamma", "three"});
        control.SetAllowEdit(TRUE);
        control.RebuildRows();
        for (int code : {GRZN_CELLEDITED, GRZN_EDITABANDONED, GRZN_EDITSTARTED})
            owner.ExpectRecord(code, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_CELLCHANGEREQUEST, sizeof(GRZ_NOTIFY_ITEMREQUEST));
        owner.ExpectRecord(GRZN_CHOICECHANGED, sizeof(GRZ_NOTIFY_CONSTRAINT));
        owner.ExpectRecord(GRZN_EDITORBUTTON, sizeof(GRZ_NOTIFY_ITEMBUTTON));
        owner.ClearNotifications();
    }

    CGRZReportRecordItem* Item(int rowIndex, CGRZReportColumn* column) const
    {
        return Row(rowIndex)->GetRecord()->GetItem(column);
    }
    std::string Caption(int rowIndex, CGRZReportColumn* column) const
    {
        return Item(rowIndex, column)->GetCaption(column).Str();
    }

    // F2 on the cell, as a person focuses a row and a column and presses the key.
    void EditWithF2(int rowIndex, CGRZReportColumn* column)
    {
        control.FocusRow(Row(rowIndex));
        control.FocusColumn(column);
        SendKey(control, VK_F2);
    }

    HWND Edit() const { return control.GetInplaceEdit()->GetSafeHwnd(); }
    HWND List() const { return control.GetInplaceList()->GetSafeHwnd(); }
    std::string EditText() const
    {
        char text[256] = {};
        ::GetWindowTextA(Edit(), text, sizeof(text));
        return text;
    }
    CRect EditRect() const { return WindowRectIn(Edit(), control); }
    // A window's rectangle in the client coordinates of another.
    static CRect WindowRectIn(HWND hwnd, HWND reference)
    {
        CRect rect;
        ::GetWindowRect(hwnd, &rect);
        ::MapWindowPoints(HWND_DESKTOP, reference, reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    }
    // Escape as the keyboard gives it: the key, then its character.
    void PressEscape(HWND hwnd)
    {
        SendKey(hwnd, VK_ESCAPE);
        SendChar(hwnd, 27);
    }
    void PressEnter(HWND hwnd)
    {
        SendKey(hwnd, VK_RETURN);
        SendChar(hwnd, '\r');
    }
    // Replaces the edit box's text by typing.
    void TypeOver(const char* text)
    {
        ::SendMessageA(Edit(), EM_SETSEL, 0, -1);
        SendText(Edit(), text);
    }

    CGRZReportColumn* subject = nullptr;
    CGRZReportColumn* other = nullptr;
};
