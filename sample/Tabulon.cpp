#include "sample/Tabulon.h"

#include "framework/app/CommandLineInfo.h"
#include "framework/app/SingleDocTemplate.h"
#include "sample/AboutDlg.h"
#include "sample/MainFrame.h"
#include "sample/Resource.h"
#include "sample/TabulonDoc.h"
#include "sample/TabulonView.h"

namespace {

const char kRegistryKey[] = "Halvard Software Sample Applications";
const UINT kRecentFiles = 4;

} // namespace

BEGIN_MESSAGE_MAP(CTabulonApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

BOOL CTabulonApp::InitInstance()
{
    // The manifest makes the process DPI aware, per monitor where the system knows monitors
    // apart: a call here would come too late for windows made before it and would fix the
    // process at the system's DPI.

    // Record drag and drop needs OLE; without it the rest still works.
    InitOle();
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(kRecentFiles);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTabulonDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CTabulonView)));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine))
        return FALSE;
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CTabulonApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
