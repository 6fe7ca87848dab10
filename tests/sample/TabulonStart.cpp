/*
 * Runs the application object inside the test process. The constructor clears the profile if
 * asked, sets the command line and calls InitInstance; the destructor undoes this in reverse
 * order. The accessors go through the main window, and commands reach it as sent messages, so they
 * are done on return.
 */
#include "tests/sample/TabulonStart.h"

namespace {

void DiscardQuitMessage()
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, WM_QUIT, WM_QUIT, PM_REMOVE))
    {
    }
}

} // namespace

TabulonStart::TabulonStart(const char* commandLine, ProfileUse profile) : m_profile(profile)
{
    if (m_profile == freshProfile)
        ::RegDeleteTreeA(HKEY_CURRENT_USER, ProfileKey());
    m_app.m_lpCmdLine = commandLine;
    m_app.m_nCmdShow = SW_SHOWNOACTIVATE;
    m_started = m_app.InitInstance();
}

TabulonStart::~TabulonStart()
{
    // Null when a test has already destroyed the main window itself.
    if (m_app.m_pMainWnd)
        m_app.m_pMainWnd->DestroyWindow();
    // A WM_QUIT left in this thread's queue would end the next message loop run in the process.
    DiscardQuitMessage();
    m_app.ExitInstance();
    // Comes after ExitInstance, so that whatever closing stored is removed too.
    if (m_profile == freshProfile)
        ::RegDeleteTreeA(HKEY_CURRENT_USER, ProfileKey());
}

const char* TabulonStart::ProfileKey()
{
    return "Software\\Halvard Software Sample Applications";
}

CMainFrame* TabulonStart::Frame() const
{
    return DynamicDowncast<CMainFrame>(m_app.m_pMainWnd);
}

CGRZReportView* TabulonStart::View() const
{
    return DynamicDowncast<CGRZReportView>(Frame()->GetActiveView());
}

CTabulonDoc* TabulonStart::Document() const
{
    return DynamicDowncast<CTabulonDoc>(Frame()->GetActiveDocument());
}

void TabulonStart::SendCommand(UINT id) const
{
    Frame()->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0);
}

HMENU TabulonStart::OpenPopup(std::initializer_list<int> path) const
{
    HMENU menu = ::GetMenu(Frame()->GetSafeHwnd());
    for (int position : path)
    {
        menu = ::GetSubMenu(menu, position);
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(menu), MAKELPARAM(position, FALSE));
    }
    return menu;
}
