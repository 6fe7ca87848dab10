/*
 * Sets up the main window: its own window class, a toolbar, a status bar and two floating tool
 * windows. PreCreateWindow runs before the window exists and picks the class; OnCreate then adds
 * the bars, and any bar that fails to be created stops the whole window. Later the message map
 * passes the two tool window commands to the frame's bar handlers.
 */
#include "sample/MainFrame.h"

#include "sample/Resource.h"

IMPLEMENT_DYNCREATE(CMainFrame, CFrameWnd)

namespace {

const char kWindowClass[] = "GRZMainFrame";

// The first entry is 0 rather than an indicator id; the other three are for the Caps, Num and
// Scroll Lock keys.
const UINT kIndicators[] = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};

const DWORD kToolWindowStyle = CBRS_LEFT | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_HIDE_INPLACE;

} // namespace

BEGIN_MESSAGE_MAP(CMainFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_COMMAND_RANGE(ID_VIEW_FIELDCHOOSER, ID_VIEW_FIELDCHOOSER, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FIELDCHOOSER, OnUpdateControlBarMenu)
    ON_COMMAND_RANGE(ID_VIEW_FILTERWINDOW, ID_VIEW_FILTERWINDOW, OnBarCheck)
    ON_UPDATE_COMMAND_UI(ID_VIEW_FILTERWINDOW, OnUpdateControlBarMenu)
END_MESSAGE_MAP()

BOOL CMainFrame::PreCreateWindow(CREATESTRUCTA& createStruct)
{
    if (!CFrameWnd::PreCreateWindow(createStruct))
        return FALSE;
    // The class has to be registered before the window is created under its name. It gets no
    // background brush, so Windows doesn't erase the client area itself.
    RegisterWindowClass(kWindowClass, CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW), nullptr,
                        ::LoadIconA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME)));
    createStruct.lpszClass = kWindowClass;
    createStruct.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

int CMainFrame::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CFrameWnd::OnCreate(createStruct) == -1)
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP | CBRS_TOOLTIPS | CBRS_FLYBY | CBRS_SIZE_DYNAMIC,
                             IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(kIndicators, ARRAYSIZE(kIndicators)))
        return -1;
    m_wndToolBar.EnableDocking(CBRS_ALIGN_ANY);
    EnableDocking(CBRS_ALIGN_ANY);
    DockControlBar(&m_wndToolBar);

    // Each bar's id has to equal its command in the message map, because the shared handlers find
    // the bar by that id.
    if (!m_wndFieldChooserBar.Create(this, IDD_FIELDCHOOSER_BAR, kToolWindowStyle, ID_VIEW_FIELDCHOOSER) ||
        !m_wndFilterBar.Create(this, IDD_FILTER_BAR, kToolWindowStyle, ID_VIEW_FILTERWINDOW))
        return -1;
    // Both float a third of the way down the screen until the user shows them.
    int top = ::GetSystemMetrics(SM_CYSCREEN) / 3;
    // On a screen 1080 pixels high, top is 360. Zero allows docking at no edge.
    m_wndFieldChooserBar.EnableDocking(0);
    m_wndFieldChooserBar.SetWindowText("Field Chooser");
    ShowControlBar(&m_wndFieldChooserBar, FALSE);
    FloatControlBar(&m_wndFieldChooserBar, CPoint(100, top), CBRS_ALIGN_TOP);

    m_wndFilterBar.EnableDocking(CBRS_ALIGN_TOP);
    m_wndFilterBar.SetWindowText("Filter text");
    ShowControlBar(&m_wndFilterBar, FALSE);
    FloatControlBar(&m_wndFilterBar, CPoint(400, top), CBRS_ALIGN_TOP);
    return 0;
}
