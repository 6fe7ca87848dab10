/*
 * Queries a live edit control through its window handle, so the window must exist before either
 * call.
 */
#include "framework/windows/Edit.h"

#include <cassert>

IMPLEMENT_DYNCREATE(CEdit, CWnd)

void CEdit::GetRect(LPRECT rect) const
{
    assert(::IsWindow(m_hWnd));
    ::SendMessageA(m_hWnd, EM_GETRECT, 0, reinterpret_cast<LPARAM>(rect));
}

int CEdit::GetWindowTextLength() const
{
    assert(::IsWindow(m_hWnd));
    return ::GetWindowTextLengthA(m_hWnd);
}
