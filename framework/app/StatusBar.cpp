/*
 * Runs a common status bar control whose panes are described by m_panes: id, text and measured
 * width. SetIndicators fills that list, MeasurePanes sets the widths from the bar's font, and
 * UpdatePanes turns them into the edges the control wants. A change of font or DPI therefore needs
 * measuring and then placing, while a change of size needs placing alone. At idle time
 * OnUpdateCmdUI sends a command object through the frame for each indicator, and the answer blanks
 * the pane or fills it.
 */
#include "framework/app/StatusBar.h"

#include "framework/app/CmdUI.h"
#include "framework/app/FrameWnd.h"

#include <commctrl.h>

IMPLEMENT_DYNAMIC(CStatusBar, CControlBar)

namespace {

const int kPaneMargin = 8; // around an indicator's text, at 96 DPI

// Command UI of one pane: a disabled indicator is blank.
class CStatusCmdUI : public CCmdUI
{
public:
    CStatusCmdUI(CStatusBar* bar, CString enabledText) : m_bar(bar), m_enabledText(std::move(enabledText)) {}

    void Enable(BOOL on) override
    {
        CCmdUI::Enable(on);
        // Reaches the override below, so enabling or disabling a command is what writes the pane.
        SetText(on ? m_enabledText.GetString() : "");
    }

    void SetCheck(int) override {}
    void SetRadio(BOOL) override {}

    void SetText(const char* text) override
    {
        // Compared first because this runs at idle time; writing the same text again would repaint
        // the pane for nothing.
        if (m_bar->GetPaneText(static_cast<int>(m_nIndex)) != text)
            m_bar->SetPaneText(static_cast<int>(m_nIndex), text);
    }

private:
    CStatusBar* m_bar;
    CString m_enabledText;
};

} // namespace

BEGIN_MESSAGE_MAP(CStatusBar, CControlBar)
    ON_WM_SIZE()
END_MESSAGE_MAP()

BOOL CStatusBar::Create(CWnd* parent, DWORD style, UINT id)
{
    INITCOMMONCONTROLSEX controls = {sizeof(controls), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&controls);
    // The frame places the bar, so the control neither aligns nor sizes itself.
    DWORD windowStyle = (style & ~CBRS_ALL) | WS_CLIPSIBLINGS | CCS_NOPARENTALIGN | CCS_NORESIZE | SBARS_SIZEGRIP;
    // The control gets the style without the CBRS bits, which mean something else to it; JoinFrame
    // gets them all.
    if (!CreateEx(0, STATUSCLASSNAMEA, nullptr, windowStyle, CRect(0, 0, 0, 0), parent, id) ||
        !JoinFrame(parent, style))
        return FALSE;
    if (!m_font.GetSafeHandle())
        OnBarDpiChanged(); // at 96 DPI, where joining the frame changed nothing
    return TRUE;
}

void CStatusBar::OnBarDpiChanged()
{
    // The system's GUI font is made for the screen's DPI.
    LOGFONTA logFont = {};
    ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(logFont), &logFont);
    // Scaled from the screen's DPI to the bar's: a height of -12 at 96 DPI becomes -18 at 144.
    logFont.lfHeight = ::MulDiv(logFont.lfHeight, GetDpi().Get(), CDpi::ForWindow(nullptr).Get());
    CFont font;
    if (!font.CreateFontIndirect(&logFont))
        return;
    // The control takes the new font before the old one is deleted, since it would otherwise draw
    // with a dead handle. When the new font cannot be made, the old one stays in use.
    SetFont(font, TRUE);
    m_font.DeleteObject();
    m_font.Attach(font.Detach());
    MeasurePanes();
    UpdatePanes();
}

void CStatusBar::MeasurePanes()
{
    CClientDC dc(this);
    CDCSelection fontSelection(dc, GetFont());
    for (Pane& pane : m_panes)
        pane.width = pane.id == 0 ? 0 : dc.GetTextExtent(pane.text).cx + GetDpi().Scale(kPaneMargin);
}

BOOL CStatusBar::SetIndicators(const UINT* ids, int count)
{
    // Built aside, so that a missing string leaves the present panes untouched.
    std::vector<Pane> panes;
    for (int index = 0; index < count; ++index)
    {
        Pane pane = {ids[index], CString(), 0};
        if (pane.id != 0 && !pane.text.LoadString(pane.id))
            break;
        panes.push_back(pane);
    }
    if (static_cast<int>(panes.size()) != count)
        return FALSE;
    m_panes = std::move(panes);
    MeasurePanes();
    UpdatePanes();
    for (int index = 0; index < count; ++index)
        SetPaneText(index, m_panes[static_cast<size_t>(index)].text);
    return TRUE;
}

int CStatusBar::CommandToIndex(UINT id) const
{
    for (size_t index = 0; index < m_panes.size(); ++index)
    {
        if (m_panes[index].id == id)
            return static_cast<int>(index);
    }
    return -1;
}

CString CStatusBar::GetPaneText(int index) const
{
    // The low word is the length; the high word holds the drawing kind.
    int length = LOWORD(SendMessage(SB_GETTEXTLENGTHA, static_cast<WPARAM>(index)));
    CString text;
    SendMessage(SB_GETTEXTA, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(text.GetBuffer(length + 1)));
    text.ReleaseBuffer(length);
    return text;
}

void CStatusBar::SetPaneText(int index, const char* text)
{
    // The message pane has no border of its own.
    WPARAM kind = index == CommandToIndex(0) ? SBT_NOBORDERS : 0;
    SendMessage(SB_SETTEXTA, static_cast<WPARAM>(index) | kind, reinterpret_cast<LPARAM>(text));
}

CSize CStatusBar::CalcFixedLayout(int length, BOOL)
{
    TEXTMETRICA metrics = {};
    CClientDC dc(this);
    CDCSelection fontSelection(dc, GetFont());
    dc.GetTextMetrics(&metrics);
    int borders[3] = {};
    SendMessage(SB_GETBORDERS, 0, reinterpret_cast<LPARAM>(borders));
    // Text 13 pixels high with a vertical border of 2 gives 13 + 4 + 4 = 21 at 96 DPI.
    return CSize(length, metrics.tmHeight + 2 * borders[1] + GetDpi().Scale(4));
}

void CStatusBar::OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler)
{
    for (size_t index = 0; index < m_panes.size(); ++index)
    {
        // The message pane is no command; skipping it keeps the frame's message from being
        // blanked.
        if (m_panes[index].id == 0)
            continue;
        CStatusCmdUI commandUI(this, m_panes[index].text);
        commandUI.m_pOther = this;
        commandUI.m_nIndex = static_cast<UINT>(index);
        commandUI.m_nIndexMax = static_cast<UINT>(m_panes.size());
        commandUI.m_nID = m_panes[index].id;
        commandUI.DoUpdate(target, disableIfNoHandler);
    }
}

void CStatusBar::OnSize(UINT, int, int)
{
    Default();
    UpdatePanes();
}

void CStatusBar::UpdatePanes()
{
    if (m_panes.empty())
        return;
    CRect client;
    GetClientRect(&client);
    int indicators = 0;
    for (const Pane& pane : m_panes)
        indicators += pane.width;
    // The size grip takes the room of a scroll bar at the right.
    int right = client.right - ::GetSystemMetrics(SM_CXVSCROLL) - indicators;
    // In a client area 400 wide with a scroll bar width of 17 and two indicators of 30 after the
    // message pane, right starts at 323 and the edges are 323, 353 and 383.
    std::vector<int> edges;
    for (const Pane& pane : m_panes)
    {
        right += pane.id == 0 ? 0 : pane.width;
        edges.push_back(right);
    }
    // An edge of -1 lets the last pane run to the window's right border, under the size grip.
    edges.back() = -1;
    SendMessage(SB_SETPARTS, edges.size(), reinterpret_cast<LPARAM>(edges.data()));
}
