// CMonthCalCtrl: the platform's month calendar control ("SysMonthCal32").
#pragma once

#include "framework/ole/OleDateTime.h"
#include "framework/windows/Wnd.h"

#include <commctrl.h>

class CMonthCalCtrl : public CWnd
{
    DECLARE_DYNCREATE(CMonthCalCtrl)
public:
    CMonthCalCtrl() = default;

    // Attributes
    // The smallest rectangle that shows one full month.
    BOOL GetMinReqRect(RECT* rect) const;
    // Selects the day of `date`.
    BOOL SetCurSel(const COleDateTime& date);
    // The selected day at 00:00:00.
    BOOL GetCurSel(COleDateTime& date) const;
};
