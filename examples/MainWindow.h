// CMainWindow: a plain top-level window that creates its report control in code and
// keeps it filling the client area. The report's layout can be kept in the application's
// profile: read when the window is made, written when it goes.
#pragma once

#include "framework/windows/Wnd.h"
#include "report/control/ReportControl.h"

class CMainWindow : public CWnd
{
public:
    // Makes the window (hidden) and its filled report; FALSE when either cannot be made.
    BOOL CreateWindowAndReport(const char* title, BOOL keepLayout);

    CGRZReportControl& Report() { return m_report; }

protected:
    int OnCreate(LPCREATESTRUCTA createStruct);
    void OnSize(UINT type, int cx, int cy);
    void OnSetFocus(CWnd* previous);
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    CGRZReportControl m_report;
    BOOL m_keepLayout = FALSE;
};
