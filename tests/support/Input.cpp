/*
 * Drives a window from a test with mouse and keyboard messages, or by overwriting the calling
 * thread's keyboard state. The Send functions return only once the window has handled the message,
 * while what PostKey queues waits for PumpMessages. HeldKeys sends no message; it changes what a
 * handler reads while it lives.
 */
#include "tests/support/Input.h"

#include "framework/windows/Wnd.h"

namespace {

LPARAM PointToLParam(int x, int y)
{
    // Each coordinate keeps its low 16 bits, so a point left of or above the client area survives:
    // -5 travels as 0xFFFB and reads back as -5 through a signed short.
    return MAKELPARAM(static_cast<WORD>(static_cast<short>(x)), static_cast<WORD>(static_cast<short>(y)));
}

LPARAM KeyLParam(UINT key, bool release)
{
    // Repeat count 1 in the low word, scan code from bit 16 up.
    LPARAM lParam = 1 | (static_cast<LPARAM>(::MapVirtualKeyA(key, MAPVK_VK_TO_VSC)) << 16);
    // Bits 30 and 31 mark a key that was down and is now going up.
    if (release)
        lParam |= (1u << 30) | (1u << 31);
    return lParam;
}

} // namespace

LRESULT SendMouse(HWND hwnd, UINT message, int x, int y, UINT keys)
{
    return ::SendMessageA(hwnd, message, keys, PointToLParam(x, y));
}

void SendClick(HWND hwnd, int x, int y, UINT keys)
{
    SendMouse(hwnd, WM_LBUTTONDOWN, x, y, keys | MK_LBUTTON);
    SendMouse(hwnd, WM_LBUTTONUP, x, y, keys);
}

void SendDoubleClick(HWND hwnd, int x, int y, UINT keys)
{
    SendClick(hwnd, x, y, keys);
    SendMouse(hwnd, WM_LBUTTONDBLCLK, x, y, keys | MK_LBUTTON);
    SendMouse(hwnd, WM_LBUTTONUP, x, y, keys);
}

void SendKey(HWND hwnd, UINT key)
{
    ::SendMessageA(hwnd, WM_KEYDOWN, key, KeyLParam(key, false));
    ::SendMessageA(hwnd, WM_KEYUP, key, KeyLParam(key, true));
}

void PostKey(HWND hwnd, UINT key)
{
    ::PostMessageA(hwnd, WM_KEYDOWN, key, KeyLParam(key, false));
    ::PostMessageA(hwnd, WM_KEYUP, key, KeyLParam(key, true));
}

void PumpMessages()
{
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE))
        CWnd::DispatchQueuedMessage(msg, [](MSG* queued) { return CWnd::WalkPreTranslateTree(nullptr, queued); });
}

void SendChar(HWND hwnd, char ch)
{
    ::SendMessageA(hwnd, WM_CHAR, static_cast<BYTE>(ch), 1);
}

void SendText(HWND hwnd, const char* text)
{
    for (; *text; ++text)
        SendChar(hwnd, *text);
}

HeldKeys::HeldKeys(std::initializer_list<UINT> keys) : HeldKeys(std::vector<UINT>(keys))
{
}

HeldKeys::HeldKeys(const std::vector<UINT>& keys) : m_previous(256)
{
    ::GetKeyboardState(m_previous.data());
    // Changes go into a copy, so the destructor can restore the state it found. Nested objects
    // must therefore end in reverse order.
    std::vector<BYTE> state = m_previous;
    for (UINT key : keys)
        state[key & 0xFF] |= 0x80;
    ::SetKeyboardState(state.data());
}

HeldKeys::~HeldKeys()
{
    ::SetKeyboardState(m_previous.data());
}
