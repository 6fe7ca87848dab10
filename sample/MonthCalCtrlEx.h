// CMonthCalCtrlEx: a month calendar that pops up under a cell and runs modally until a
// day is picked (a click on a day, Enter, or a click outside it) or Escape cancels.
#pragma once

#include "framework/ole/OleDateTime.h"
#include "framework/windows/MonthCalCtrl.h"

class CMonthCalCtrlEx : public CMonthCalCtrl
{
public:
    CMonthCalCtrlEx() = default;

    // Shows the calendar with its top-left corner at `point` (screen), owned by
    // `control`, on `date`; writes the picked day (00:00:00) into `date`. TRUE only when
    // a day was accepted.
    BOOL TrackCalendar(POINT point, CWnd* control, COleDateTime& date);

private:
    // The loop's result: 1 accepts the selected day, 2 cancels.
    int RunModalLoop(HWND notifyWindow);
    static LRESULT CALLBACK NotifySubclassProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam,
                                               UINT_PTR id, DWORD_PTR data);

    int m_modalResult = 0; // 0 while the loop runs
};
