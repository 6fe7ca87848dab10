#include "report/parts/ToolTipContext.h"

#include "framework/windows/Wnd.h"

#include <cstdlib>
#include <cstring>

// Tips wrap at half the primary screen's width, for example 960 pixels on a screen of 1920.
CGRZToolTipContext::CGRZToolTipContext() : m_maxTipWidth(::GetSystemMetrics(SM_CXSCREEN) / 2)
{
    NONCLIENTMETRICSA metrics = {};
    metrics.cbSize = sizeof(metrics);
    // If the metrics cannot be read, both fonts stay empty and the tooltip is given a null font.
    if (::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0))
    {
        metrics.lfStatusFont.lfWeight = FW_NORMAL;
        m_font.CreateFontIndirect(&metrics.lfStatusFont);
        metrics.lfStatusFont.lfWeight = FW_BOLD;
        m_boldFont.CreateFontIndirect(&metrics.lfStatusFont);
    }
}

CGRZToolTipContext::~CGRZToolTipContext()
{
    // The tooltip is owned by a top-level window and is destroyed with it, so the handle may
    // already be stale here.
    if (m_toolTip && ::IsWindow(m_toolTip))
        ::DestroyWindow(m_toolTip);
}

void CGRZToolTipContext::FillToolInfo(TOOLINFOA* info, HWND window, const RECT& rect, const void* tool,
                                      const char* text)
{
    if (!info || info->cbSize < 40)
        return;
    info->hwnd = window;
    info->rect = rect;
    info->uId = reinterpret_cast<UINT_PTR>(tool);
    // The receiver owns this copy and must release it with free, as RelayControlMessage does.
    info->lpszText = ::_strdup(text);
}

BOOL CGRZToolTipContext::CreateTipWindow(HWND owner)
{
    INITCOMMONCONTROLSEX classes = {sizeof(classes), ICC_BAR_CLASSES};
    ::InitCommonControlsEx(&classes);
    DWORD style = WS_POPUP | TTS_ALWAYSTIP | TTS_NOPREFIX | m_extraStyle | (m_tipStyle == tipBalloon ? TTS_BALLOON : 0);
    m_toolTip = ::CreateWindowExA(WS_EX_TOPMOST, TOOLTIPS_CLASSA, nullptr, style, CW_USEDEFAULT, CW_USEDEFAULT,
                                  CW_USEDEFAULT, CW_USEDEFAULT, owner, nullptr, ::GetModuleHandleA(nullptr), nullptr);
    if (!m_toolTip)
        return FALSE;
    ::SendMessageA(m_toolTip, WM_SETFONT, reinterpret_cast<WPARAM>(m_font.GetSafeHandle()), FALSE);
    ::SendMessageA(m_toolTip, TTM_SETMAXTIPWIDTH, 0, m_maxTipWidth);
    ::SendMessageA(m_toolTip, TTM_SETMARGIN, 0, reinterpret_cast<LPARAM>(&m_margins));
    // A value of -1 in a colour or delay means not set, and the tooltip keeps its own default.
    if (m_backColor != (COLORREF)-1)
        ::SendMessageA(m_toolTip, TTM_SETTIPBKCOLOR, m_backColor, 0);
    if (m_textColor != (COLORREF)-1)
        ::SendMessageA(m_toolTip, TTM_SETTIPTEXTCOLOR, m_textColor, 0);
    if (m_initialDelay != -1)
        ::SendMessageA(m_toolTip, TTM_SETDELAYTIME, TTDT_INITIAL, m_initialDelay);
    if (m_reshowDelay != -1)
        ::SendMessageA(m_toolTip, TTM_SETDELAYTIME, TTDT_RESHOW, m_reshowDelay);
    if (m_popDelay != -1)
        ::SendMessageA(m_toolTip, TTM_SETDELAYTIME, TTDT_AUTOPOP, m_popDelay);
    // Starts inactive; RelayControlMessage turns the tip on once a tool is hit.
    Activate(FALSE);
    return TRUE;
}

void CGRZToolTipContext::Activate(BOOL active)
{
    if (m_toolTip)
        ::SendMessageA(m_toolTip, TTM_ACTIVATE, active, 0);
}

void CGRZToolTipContext::DeleteTool(const TOOLINFOA& tool)
{
    TOOLINFOA info = {};
    info.cbSize = sizeof(info);
    // The tooltip finds a tool by window and id together, so the rectangle and text are not needed
    // to remove it.
    info.hwnd = tool.hwnd;
    info.uId = tool.uId;
    ::SendMessageA(m_toolTip, TTM_DELTOOLA, 0, reinterpret_cast<LPARAM>(&info));
}

void CGRZToolTipContext::Relay(UINT message, WPARAM wParam, POINT cursor)
{
    MSG msg = {};
    msg.message = message;
    msg.wParam = wParam;
    msg.pt = cursor;
    // The tooltip names the window it takes to be under the cursor. When it names none, the point
    // stays in screen coordinates.
    msg.hwnd = reinterpret_cast<HWND>(::SendMessageA(m_toolTip, TTM_WINDOWFROMPOINT, 0,
                                                     reinterpret_cast<LPARAM>(&cursor)));
    POINT point = cursor;
    if (msg.hwnd)
        ::ScreenToClient(msg.hwnd, &point);
    msg.lParam = MAKELPARAM(point.x, point.y);
    ::SendMessageA(m_toolTip, TTM_RELAYEVENT, 0, reinterpret_cast<LPARAM>(&msg));
}

void CGRZToolTipContext::RelayControlMessage(CWnd* window, UINT message, WPARAM wParam, LPARAM)
{
    if (!window || !window->GetSafeHwnd())
        return;
    switch (message)
    {
    case WM_MOUSEMOVE:
    case WM_NCMOUSEMOVE:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP:
    case WM_MBUTTONUP:
    case WM_MOUSELEAVE:
        break;
    case WM_LBUTTONDOWN:
    case WM_LBUTTONDBLCLK:
    case WM_RBUTTONDOWN:
    case WM_RBUTTONDBLCLK:
    case WM_MBUTTONDOWN:
    case WM_MBUTTONDBLCLK:
    case WM_NCLBUTTONDOWN:
    case WM_NCLBUTTONDBLCLK:
    case WM_NCRBUTTONDOWN:
    case WM_NCRBUTTONDBLCLK:
    case WM_NCMBUTTONDOWN:
    case WM_NCMBUTTONDBLCLK:
        Activate(FALSE);
        return;
    default:
        if (message >= WM_KEYFIRST && message <= WM_KEYFIRST + 8)
            Activate(FALSE);
        return;
    }
    if (::GetKeyState(VK_LBUTTON) < 0 || ::GetKeyState(VK_RBUTTON) < 0 || ::GetKeyState(VK_MBUTTON) < 0)
        return;

    HWND topOwner = ::GetAncestor(window->GetSafeHwnd(), GA_ROOTOWNER);
    if (m_toolTip && ::IsWindowVisible(m_toolTip) && ::GetLastActivePopup(topOwner) != ::GetForegroundWindow())
    {
        Activate(FALSE);
        return;
    }
    if (m_toolTip && (!::IsWindow(m_toolTip) || ::GetWindow(m_toolTip, GW_OWNER) != topOwner))
    {
        if (::IsWindow(m_toolTip))
            ::DestroyWindow(m_toolTip);
        m_toolTip = nullptr;
        m_lastTool = TOOLINFOA{};
    }
    if (!m_toolTip && !CreateTipWindow(topOwner))
        return;

    POINT cursor = {};
    ::GetCursorPos(&cursor);
    POINT point = cursor;
    ::ScreenToClient(window->GetSafeHwnd(), &point);
    TOOLINFOA info = {};
    info.cbSize = TTTOOLINFOA_V1_SIZE;
    INT_PTR hit = window->OnToolHitTest(point, &info);
    char* text = info.lpszText;
    info.lpszText = nullptr;

    const BOOL sameTool = hit != -1 && info.hwnd == m_lastTool.hwnd && info.uId == m_lastTool.uId;
    if (sameTool && ::EqualRect(&info.rect, &m_lastTool.rect))
    {
        std::free(text);
        Relay(message, wParam, cursor);
        return;
    }
    if (sameTool)
        DeleteTool(m_lastTool);
    if (hit == -1)
    {
        Activate(FALSE);
        info = TOOLINFOA{};
    }
    else
    {
        TOOLINFOA tool = {};
        tool.cbSize = sizeof(tool);
        tool.hwnd = info.hwnd;
        tool.uId = info.uId;
        tool.rect = info.rect;
        tool.lpszText = text ? text : const_cast<char*>("");
        ::SendMessageA(m_toolTip, TTM_ADDTOOLA, 0, reinterpret_cast<LPARAM>(&tool));
        // No TTM_SETTITLE while no title is shown: the tooltip window starts without one, and
        // an empty title still makes the platform's tooltip reserve a title line and margins.
        Activate(TRUE);
        ::SetWindowPos(m_toolTip, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
    }
    std::free(text);
    Relay(message, wParam, cursor);
    if (!sameTool && m_lastTool.hwnd)
        DeleteTool(m_lastTool);
    m_lastTool = info;
}
