/*
 * Turns each call into a message to the list box window and hands back the control's answer.
 * Nothing is cached here: items, selection and item data live in the control, so the window must
 * exist, and an index held by a caller can go stale once items are inserted or deleted. Failures
 * mostly come back as LB_ERR, which is -1, so test a result before using it as an index.
 */
#include "framework/windows/ListBox.h"

#include <cassert>
#include <vector>

IMPLEMENT_DYNCREATE(CListBox, CWnd)

int CListBox::GetCount() const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETCOUNT, 0, 0));
}

int CListBox::GetCurSel() const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETCURSEL, 0, 0));
}

// An index of -1 clears the selection, and the control then answers LB_ERR although nothing went
// wrong.
int CListBox::SetCurSel(int index)
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_SETCURSEL, index, 0));
}

int CListBox::GetTopIndex() const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETTOPINDEX, 0, 0));
}

// A failure arrives as LB_ERR cast to DWORD_PTR, the same value as stored data of -1.
DWORD_PTR CListBox::GetItemData(int index) const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<DWORD_PTR>(::SendMessageA(m_hWnd, LB_GETITEMDATA, index, 0));
}

int CListBox::SetItemData(int index, DWORD_PTR data)
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_SETITEMDATA, index, static_cast<LPARAM>(data)));
}

int CListBox::GetItemHeight(int index) const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETITEMHEIGHT, index, 0));
}

int CListBox::SetItemHeight(int index, int height)
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_SETITEMHEIGHT, index, MAKELPARAM(height, 0)));
}

int CListBox::GetItemRect(int index, LPRECT rect) const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_GETITEMRECT, index, reinterpret_cast<LPARAM>(rect)));
}

int CListBox::GetText(int index, CString& text) const
{
    assert(::IsWindow(m_hWnd));
    int length = static_cast<int>(::SendMessageA(m_hWnd, LB_GETTEXTLEN, index, 0));
    // Must be tested before the length sizes the buffer: LB_ERR + 1 would give an empty one.
    if (length == LB_ERR)
    {
        text.Empty();
        return LB_ERR;
    }
    // One byte more than the length, for the terminator the control writes: "abc" needs 4.
    std::vector<char> buffer(length + 1, '\0');
    int copied = static_cast<int>(::SendMessageA(m_hWnd, LB_GETTEXT, index, reinterpret_cast<LPARAM>(buffer.data())));
    text = buffer.data();
    return copied;
}

int CListBox::ItemFromPoint(POINT point) const
{
    assert(::IsWindow(m_hWnd));
    LRESULT result = ::SendMessageA(m_hWnd, LB_ITEMFROMPOINT, 0, MAKELPARAM(point.x, point.y));
    // The high word is nonzero when the point lies outside the client area; otherwise the low word
    // is the index of the nearest item.
    return HIWORD(result) ? -1 : LOWORD(result);
}

// In a sorted list box the new item need not be last, so use the returned index.
int CListBox::AddString(const char* text)
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(text)));
}

// An index of -1 appends. Unlike AddString, this does not sort.
int CListBox::InsertString(int index, const char* text)
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_INSERTSTRING, index, reinterpret_cast<LPARAM>(text)));
}

int CListBox::DeleteString(int index)
{
    assert(::IsWindow(m_hWnd));
    return static_cast<int>(::SendMessageA(m_hWnd, LB_DELETESTRING, index, 0));
}

void CListBox::ResetContent()
{
    assert(::IsWindow(m_hWnd));
    ::SendMessageA(m_hWnd, LB_RESETCONTENT, 0, 0);
}
