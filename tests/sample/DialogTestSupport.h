// Gestures on the report of a test dialog, sent as real messages.
#pragma once

#include "framework/windows/Geometry.h"
#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "tests/support/Input.h"

// Presses the column's header, drags it well below the header and lets go there: the
// gesture that removes a column when the header allows it.
inline void DragColumnOutOfHeader(CGRZReportControl& control, CGRZReportColumn* column)
{
    HWND hwnd = control.GetSafeHwnd();
    CPoint at = CRect(column->GetRect()).CenterPoint();
    SendMouse(hwnd, WM_LBUTTONDOWN, at.x, at.y, MK_LBUTTON);
    for (int dy = 10; dy <= 120; dy += 10)
        SendMouse(hwnd, WM_MOUSEMOVE, at.x, at.y + dy, MK_LBUTTON);
    SendMouse(hwnd, WM_LBUTTONUP, at.x, at.y + 120);
}

// Clicks the header of the column: a sort click.
inline void ClickColumnHeader(CGRZReportControl& control, CGRZReportColumn* column)
{
    CPoint at = CRect(column->GetRect()).CenterPoint();
    SendClick(control.GetSafeHwnd(), at.x, at.y);
}
