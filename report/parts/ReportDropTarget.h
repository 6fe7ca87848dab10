// CGRZReportControl::CReportDropTarget: the report control's OLE drop target. Each step
// of a drag over the window goes to the report control behind it (HandleDragOver,
// HandleDrop); for any other window the target takes nothing.
#pragma once

#include "framework/ole/OleDropTarget.h"
#include "report/control/ReportControl.h"

class CGRZReportControl::CReportDropTarget : public COleDropTarget
{
public:
    // Overridables
    DROPEFFECT OnDragEnter(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    DROPEFFECT OnDragOver(CWnd* wnd, COleDataObject* data, DWORD keyState, CPoint point) override;
    void OnDragLeave(CWnd* wnd) override;
    BOOL OnDrop(CWnd* wnd, COleDataObject* data, DROPEFFECT dropEffect, CPoint point) override;

private:
    // The report control of the window, or null.
    static CGRZReportControl* ControlOf(CWnd* wnd);
};
