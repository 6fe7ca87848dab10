/*
 * Wraps the month calendar's messages, converting between COleDateTime and the SYSTEMTIME the
 * control exchanges. Each call asserts that a live window is attached.
 */
#include "framework/windows/MonthCalCtrl.h"

#include <cassert>

IMPLEMENT_DYNCREATE(CMonthCalCtrl, CWnd)

BOOL CMonthCalCtrl::GetMinReqRect(RECT* rect) const
{
    assert(::IsWindow(m_hWnd));
    return static_cast<BOOL>(SendMessage(MCM_GETMINREQRECT, 0, reinterpret_cast<LPARAM>(rect)));
}

BOOL CMonthCalCtrl::SetCurSel(const COleDateTime& date)
{
    assert(::IsWindow(m_hWnd));
    SYSTEMTIME time = {};
    if (!date.GetAsSystemTime(time))
        return FALSE;
    return static_cast<BOOL>(SendMessage(MCM_SETCURSEL, 0, reinterpret_cast<LPARAM>(&time)));
}

BOOL CMonthCalCtrl::GetCurSel(COleDateTime& date) const
{
    assert(::IsWindow(m_hWnd));
    SYSTEMTIME time = {};
    if (!SendMessage(MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&time)))
        return FALSE;
    // A 0 from SetDate counts as success. Only year, month and day are passed, so the clock fields
    // are dropped.
    return date.SetDate(time.wYear, time.wMonth, time.wDay) == 0;
}
