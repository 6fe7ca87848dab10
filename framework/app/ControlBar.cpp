#include "framework/app/ControlBar.h"

#include "framework/app/FrameWnd.h"

IMPLEMENT_DYNAMIC(CControlBar, CWnd)

namespace {

// A floating window dropped this close to the frame's top bars docks there (at 96 DPI).
const int kDockZoneMargin = 24;

} // namespace

// The tool window of a floating bar: a small captioned popup owned by the frame, the
// bar its only child. Closing it hides the bar.
class CControlBar::CFloatingFrame : public CWnd
{
public:
    explicit CFloatingFrame(CControlBar* bar) : m_bar(bar) {}

    // Operations
    BOOL Create(CFrameWnd* owner);
    // Sizes the window around the bar with its top left corner at `point` (screen).
    void Place(CPoint point, CSize barSize);

protected:
    // Message handlers
    // WM_CLOSE: the bar hides instead.
    LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
    // WM_NCLBUTTONDBLCLK: a double click on the caption docks the bar.
    LRESULT OnNcLButtonDblClk(WPARAM wParam, LPARAM lParam);
    // WM_EXITSIZEMOVE: dropped on the frame's top edge, the bar docks there.
    LRESULT OnExitSizeMove(WPARAM wParam, LPARAM lParam);
    // WM_COMMAND from a floating toolbar goes on to the frame.
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
    // WM_DPICHANGED: the bar is remade for the monitor the window moved to, and the window
    // takes the place the system suggests, sized around the bar.
    LRESULT OnDpiChangedMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    CControlBar* m_bar; // the owner of this object
};

// [SECTION] CFloatingFrame

BEGIN_MESSAGE_MAP(CControlBar::CFloatingFrame, CWnd)
    ON_MESSAGE(WM_CLOSE, OnCloseMessage)
    ON_MESSAGE(WM_NCLBUTTONDBLCLK, OnNcLButtonDblClk)
    ON_MESSAGE(WM_EXITSIZEMOVE, OnExitSizeMove)
    ON_MESSAGE(WM_COMMAND, OnCommandMessage)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChangedMessage)
END_MESSAGE_MAP()

BOOL CControlBar::CFloatingFrame::Create(CFrameWnd* owner)
{
    CString caption;
    m_bar->GetWindowText(caption);
    return CreateEx(WS_EX_TOOLWINDOW, nullptr, caption, WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_CLIPCHILDREN,
                    CRect(0, 0, 0, 0), owner, 0);
}

void CControlBar::CFloatingFrame::Place(CPoint point, CSize barSize)
{
    CRect rect(CPoint(0, 0), barSize);
    ::AdjustWindowRectEx(&rect, GetStyle(), FALSE, GetExStyle());
    SetWindowPos(nullptr, point.x, point.y, rect.Width(), rect.Height(), SWP_NOZORDER | SWP_NOACTIVATE);
}

LRESULT CControlBar::CFloatingFrame::OnCloseMessage(WPARAM, LPARAM)
{
    m_bar->GetDockingFrame()->ShowControlBar(m_bar, FALSE);
    return 0;
}

LRESULT CControlBar::CFloatingFrame::OnNcLButtonDblClk(WPARAM wParam, LPARAM)
{
    if (wParam == HTCAPTION)
    {
        m_bar->GetDockingFrame()->DockControlBar(m_bar);
        return 0;
    }
    return Default();
}

LRESULT CControlBar::CFloatingFrame::OnExitSizeMove(WPARAM, LPARAM)
{
    CRect window;
    GetWindowRect(&window);
    if (m_bar->CanDockAt(CBRS_ALIGN_TOP) && m_bar->IsOverTopDockZone(window.TopLeft()))
        m_bar->GetDockingFrame()->DockControlBar(m_bar);
    return 0;
}

LRESULT CControlBar::CFloatingFrame::OnCommandMessage(WPARAM wParam, LPARAM lParam)
{
    return m_bar->GetDockingFrame()->SendMessage(WM_COMMAND, wParam, lParam);
}

LRESULT CControlBar::CFloatingFrame::OnDpiChangedMessage(WPARAM wParam, LPARAM lParam)
{
    m_bar->SetDpi(CDpi::FromDpiChanged(wParam));
    m_bar->PlaceInFloatingFrame(CRect(*reinterpret_cast<const RECT*>(lParam)).TopLeft());
    return 0;
}

// [SECTION] CControlBar

BEGIN_MESSAGE_MAP(CControlBar, CWnd)
    ON_MESSAGE(WM_COMMAND, OnCommandMessage)
    ON_MESSAGE(WM_SETTEXT, OnSetTextMessage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

// Out of line, where the tool window's class is complete.
CControlBar::CControlBar() = default;

CControlBar::~CControlBar()
{
    // The tool window goes after the bar, which is its child.
    if (m_hWnd)
        DestroyWindow();
}

BOOL CControlBar::JoinFrame(CWnd* parent, DWORD barStyle)
{
    m_dockSite = DynamicDowncast<CFrameWnd>(parent);
    if (!m_dockSite)
        return FALSE;
    SetBarStyle(barStyle);
    SetDpi(CDpi::ForWindow(m_hWnd));
    m_dockSite->AddControlBar(this);
    return TRUE;
}

BOOL CControlBar::IsVisible() const
{
    return m_hWnd && (GetStyle() & WS_VISIBLE) != 0;
}

CWnd* CControlBar::GetFloatingFrame() const
{
    return m_floating ? m_floatingFrame.get() : nullptr;
}

BOOL CControlBar::CanDockAt(DWORD side) const
{
    return m_dockSite && (m_dockStyle & side) && (m_dockSite->GetDockStyle() & side);
}

void CControlBar::OnUpdateCmdUI(CFrameWnd*, BOOL)
{
}

void CControlBar::SetDpi(CDpi dpi)
{
    if (dpi == m_dpi)
        return;
    m_dpi = dpi;
    OnBarDpiChanged();
}

void CControlBar::Dock(DWORD side)
{
    m_barStyle = (m_barStyle & ~CBRS_ALIGN_ANY) | side;
    if (!m_floating)
        return;
    CRect window;
    m_floatingFrame->GetWindowRect(&window);
    m_floatPoint = window.TopLeft();
    ::SetParent(m_hWnd, m_dockSite->GetSafeHwnd());
    m_floatingFrame->ShowWindow(SW_HIDE);
    m_floating = FALSE;
    SetDpi(CDpi::ForWindow(m_dockSite->GetSafeHwnd()));
}

BOOL CControlBar::Float(CPoint point, DWORD style)
{
    if (!m_floatingFrame)
    {
        auto floatingFrame = std::make_unique<CFloatingFrame>(this);
        if (!floatingFrame->Create(m_dockSite))
            return FALSE;
        m_floatingFrame = std::move(floatingFrame);
    }
    m_barStyle = (m_barStyle & ~CBRS_ALIGN_ANY) | (style & CBRS_ALIGN_ANY);
    m_floatPoint = point;
    ::SetParent(m_hWnd, m_floatingFrame->GetSafeHwnd());
    m_floating = TRUE;
    SetDpi(CDpi::ForWindow(m_floatingFrame->GetSafeHwnd()));
    PlaceInFloatingFrame(point);
    m_floatingFrame->ShowWindow(IsVisible() ? SW_SHOWNA : SW_HIDE);
    return TRUE;
}

void CControlBar::PlaceInFloatingFrame(CPoint point)
{
    CSize size = CalcFixedLayout(0, (m_barStyle & (CBRS_ALIGN_LEFT | CBRS_ALIGN_RIGHT)) == 0);
    MoveWindow(0, 0, size.cx, size.cy);
    m_floatingFrame->Place(point, size);
}

BOOL CControlBar::IsOverTopDockZone(CPoint point) const
{
    CRect client;
    m_dockSite->GetClientRect(&client);
    int topBars = 0;
    for (CControlBar* bar : m_dockSite->m_controlBars)
    {
        if (bar->GetDockedSide() == CBRS_ALIGN_TOP && bar->IsVisible())
        {
            CRect barRect;
            bar->GetWindowRect(&barRect);
            topBars += barRect.Height();
        }
    }
    m_dockSite->ClientToScreen(&client);
    int margin = m_dpi.Scale(kDockZoneMargin);
    CRect zone(client.left, client.top - margin, client.right, client.top + topBars + margin);
    return zone.PtInRect(point);
}

void CControlBar::FloatAgain()
{
    if (!m_floating && m_dockSite)
        m_dockSite->FloatControlBar(this, m_floatPoint, m_barStyle & CBRS_ALIGN_ANY);
}

void CControlBar::ShowBar(BOOL show)
{
    ShowWindow(show ? SW_SHOWNA : SW_HIDE);
    if (m_floating)
        m_floatingFrame->ShowWindow(show ? SW_SHOWNA : SW_HIDE);
}

LRESULT CControlBar::OnCommandMessage(WPARAM wParam, LPARAM lParam)
{
    return m_dockSite ? m_dockSite->SendMessage(WM_COMMAND, wParam, lParam) : Default();
}

LRESULT CControlBar::OnSetTextMessage(WPARAM, LPARAM lParam)
{
    LRESULT result = Default();
    if (m_floatingFrame)
        m_floatingFrame->SetWindowText(reinterpret_cast<const char*>(lParam));
    return result;
}

void CControlBar::OnDestroy()
{
    if (m_dockSite)
        m_dockSite->RemoveControlBar(this);
    m_dockSite = nullptr;
    Default();
}
