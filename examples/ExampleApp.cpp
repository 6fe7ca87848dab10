// The example program: a plain window that creates a report control in code and a dialog
// whose template holds one, both showing the same deliveries. The window's layout (column
// order and widths, sort and group orders) is kept in the profile from one run to the next.
//
// TabulonExample.exe --self-test opens both, checks that their reports show their records
// and exits with 0 when they do, 1 otherwise, saving nothing.
#include "MainWindow.h"
#include "ReportDialog.h"
#include "SelfTest.h"

#include "framework/app/WinApp.h"

#include <cstdio>
#include <cstring>
#include <memory>

namespace
{
class CExampleApp : public CWinApp
{
public:
    BOOL InitInstance() override;
    int ExitInstance() override;

private:
    // Runs the checks with the windows shown; the exit code says how they went.
    void RunSelfTest();
    // Lets the windows take their size and paint before they are checked.
    static void ProcessPendingMessages();

    std::unique_ptr<CMainWindow> m_window;
    std::unique_ptr<CReportDialog> m_dialog;
    BOOL m_selfTest = FALSE;
    BOOL m_selfTestRan = FALSE;
    int m_selfTestResult = 1; // failed until the checks have passed
};

BOOL CExampleApp::InitInstance()
{
    m_selfTest = std::strstr(m_lpCmdLine, "--self-test") != nullptr;
    // OLE serves the control's record drag and drop.
    InitOle();
    SetRegistryKey("Tabulon Examples");

    m_window = std::make_unique<CMainWindow>();
    if (!m_window->CreateWindowAndReport("Deliveries (window)", !m_selfTest))
        return FALSE;
    m_pMainWnd = m_window.get();
    m_dialog = std::make_unique<CReportDialog>(m_window.get());
    if (!m_dialog->Create(m_window.get()))
        return FALSE;
    CRect frame;
    m_window->GetWindowRect(&frame);
    m_dialog->SetWindowPos(nullptr, frame.right + 16, frame.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);

    if (m_selfTest)
    {
        // Shown beneath other programs' windows and without taking the focus from them.
        const UINT show = SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW;
        m_window->SetWindowPos(HWND_BOTTOM, 0, 0, 0, 0, show);
        m_dialog->SetWindowPos(HWND_BOTTOM, 0, 0, 0, 0, show);
        RunSelfTest();
        return FALSE; // RunApp destroys the window and ends with ExitInstance's code
    }
    m_window->ShowWindow(m_nCmdShow);
    m_dialog->ShowWindow(SW_SHOWNORMAL);
    return TRUE;
}

void CExampleApp::RunSelfTest()
{
    ProcessPendingMessages();
    BOOL passed = SelfTest::CheckReport(m_window->Report(), "window");
    passed &= SelfTest::CheckReport(m_dialog->Report(), "dialog");
    passed &= SelfTest::CheckLayoutRoundTrip(m_window->Report(), m_dialog->Report());
    std::printf("self-test %s\n", passed ? "passed" : "failed");
    std::fflush(stdout);
    m_selfTestRan = TRUE;
    m_selfTestResult = passed ? 0 : 1;
}

void CExampleApp::ProcessPendingMessages()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
}

int CExampleApp::ExitInstance()
{
    if (m_selfTest && !m_selfTestRan)
        std::printf("self-test failed: the windows could not be made\n");
    const int code = CWinApp::ExitInstance();
    return m_selfTest ? m_selfTestResult : code;
}

CExampleApp theApp;
} // namespace

int WINAPI WinMain(HINSTANCE instance, HINSTANCE, LPSTR commandLine, int showCommand)
{
    return RunApp(instance, commandLine, showCommand);
}
