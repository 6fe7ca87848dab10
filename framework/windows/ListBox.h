// CListBox: a list box control. Each operation is the list box message of the same name.
#pragma once

#include "framework/windows/Wnd.h"

#include <windows.h>

class CListBox : public CWnd
{
    DECLARE_DYNCREATE(CListBox)
public:
    CListBox() = default;

    // Attributes
    int GetCount() const;
    int GetCurSel() const;
    int SetCurSel(int index);
    int GetTopIndex() const;
    DWORD_PTR GetItemData(int index) const;
    int SetItemData(int index, DWORD_PTR data);
    int GetItemHeight(int index) const;
    int SetItemHeight(int index, int height);
    int GetItemRect(int index, LPRECT rect) const;
    int GetText(int index, CString& text) const;
    // The entry at a client point, or -1 when the point lies below the last entry.
    int ItemFromPoint(POINT point) const;

    // Operations
    int AddString(const char* text);
    int InsertString(int index, const char* text);
    int DeleteString(int index);
    void ResetContent();
};
