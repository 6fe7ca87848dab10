// CTabulonApp: the sample application. Start-up makes the process DPI-aware, starts
// OLE (for record drag and drop), opens the profile under "Halvard Software Sample
// Applications" with four recent files, registers the single-document template
// (CTabulonDoc in a CMainFrame with a report view) and carries out the command line.
#pragma once

#include "framework/app/WinApp.h"

class CTabulonApp : public CWinApp
{
public:
    BOOL InitInstance() override;

protected:
    // Command handlers
    // Shows the about box.
    void OnAppAbout();
    DECLARE_MESSAGE_MAP()
};
