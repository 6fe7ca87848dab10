/*
 * Hosts the report in a top-level window. CreateEx runs OnCreate, which makes the report's window,
 * so Fill and then any stored layout can be applied once it returns. Resizing and focus are passed
 * on to the report, and OnDestroy stores the layout and ends the message loop.
 */
#include "MainWindow.h"

#include "ExampleReport.h"
#include "Resource.h"

#include "framework/app/WinApp.h"

#include <vector>

namespace
{
const char profileSection[] = "Report";
const char layoutEntry[] = "Layout";
} // namespace

BEGIN_MESSAGE_MAP(CMainWindow, CWnd)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

BOOL CMainWindow::CreateWindowAndReport(const char* title, BOOL keepLayout)
{
    const CRect rect(40, 40, 40 + 520, 40 + 460);
    if (!CreateEx(0, nullptr, title, WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, rect, nullptr, 0))
        return FALSE;
    ExampleReport::Fill(m_report);
    // Set only after creation succeeds, so a WM_DESTROY during a failed creation finds the default
    // FALSE and leaves the stored layout alone.
    m_keepLayout = keepLayout;
    std::vector<BYTE> layout;
    if (m_keepLayout && GetApp()->GetProfileBinary(profileSection, layoutEntry, layout))
        ExampleReport::LoadLayout(m_report, layout);
    return TRUE;
}

int CMainWindow::OnCreate(LPCREATESTRUCTA)
{
    CRect client;
    GetClientRect(&client);
    return m_report.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, client, this, IDC_REPORT) ? 0 : -1;
}

void CMainWindow::OnSize(UINT, int cx, int cy)
{
    if (m_report.GetSafeHwnd())
        m_report.MoveWindow(0, 0, cx, cy);
}

void CMainWindow::OnSetFocus(CWnd*)
{
    m_report.SetFocus();
}

void CMainWindow::OnDestroy()
{
    if (m_keepLayout)
    {
        const std::vector<BYTE> layout = ExampleReport::SaveLayout(m_report);
        // An empty result means saving failed; the layout stored earlier then stays.
        if (!layout.empty())
            GetApp()->WriteProfileBinary(profileSection, layoutEntry, layout.data(), static_cast<UINT>(layout.size()));
    }
    ::PostQuitMessage(0);
}
