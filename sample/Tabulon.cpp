/*
 * Starts the application and answers its about command. InitInstance goes from process-wide
 * settings to the profile, then the document template, and carries out the command line last,
 * because that step needs the template to open a document.
 */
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

// Screen pixels rather than scaled ones, where the system knows the difference.
void MakeProcessDpiAware()
{
    // The function is looked up at run time, so the program also starts on a system whose
    // user32.dll does not export it; there the step is skipped.
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    using SetProcessDpiAwareFunction = BOOL(WINAPI*)();
    auto setProcessDpiAware = user32 ? reinterpret_cast<SetProcessDpiAwareFunction>(
                                           reinterpret_cast<void*>(::GetProcAddress(user32, "SetProcessDPIAware")))
                                     : nullptr;
    if (setProcessDpiAware)
        setProcessDpiAware();
}

} // namespace

BEGIN_MESSAGE_MAP(CTabulonApp, CWinApp)
    ON_COMMAND(ID_APP_ABOUT, OnAppAbout)
    ON_COMMAND(ID_FILE_NEW, OnFileNew)
    ON_COMMAND(ID_FILE_OPEN, OnFileOpen)
    ON_COMMAND(ID_FILE_PRINT_SETUP, OnFilePrintSetup)
END_MESSAGE_MAP()

BOOL CTabulonApp::InitInstance()
{
    MakeProcessDpiAware();
    // Record drag and drop needs OLE; without it the rest still works.
    InitOle();
    // The key has to be set before the next call, which reads the settings stored under it.
    SetRegistryKey(kRegistryKey);
    LoadStdProfileSettings(kRecentFiles);
    AddDocTemplate(new CSingleDocTemplate(IDR_MAINFRAME, RUNTIME_CLASS(CTabulonDoc), RUNTIME_CLASS(CMainFrame),
                                          RUNTIME_CLASS(CTabulonView)));

    CCommandLineInfo commandLine;
    ParseCommandLine(commandLine);
    if (!ProcessShellCommand(commandLine))
        return FALSE;
    // Relies on the command just carried out having created the main window.
    m_pMainWnd->ShowWindow(SW_SHOW);
    m_pMainWnd->UpdateWindow();
    return TRUE;
}

void CTabulonApp::OnAppAbout()
{
    CAboutDlg about;
    about.DoModal();
}
