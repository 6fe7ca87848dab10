// Input for window tests, sent as the real messages a window gets from the system.
// Mouse positions are client coordinates of the target window.
#pragma once

#include <windows.h>

#include <initializer_list>
#include <vector>

// `message` (WM_LBUTTONDOWN, WM_MOUSEMOVE, ...) at (x, y) with MK_xxx `keys`.
LRESULT SendMouse(HWND hwnd, UINT message, int x, int y, UINT keys = 0);
// WM_LBUTTONDOWN then WM_LBUTTONUP.
void SendClick(HWND hwnd, int x, int y, UINT keys = 0);
// Down, up, WM_LBUTTONDBLCLK, up: what a double click gives a window with CS_DBLCLKS.
void SendDoubleClick(HWND hwnd, int x, int y, UINT keys = 0);
// WM_KEYDOWN then WM_KEYUP for a virtual key, with its scan code.
void SendKey(HWND hwnd, UINT key);
void SendChar(HWND hwnd, char ch);
// One WM_CHAR per byte.
void SendText(HWND hwnd, const char* text);

// Posts WM_KEYDOWN and WM_KEYUP for a virtual key to the window's queue.
void PostKey(HWND hwnd, UINT key);
// Runs the thread's queued messages as the application's loop does: each is offered to
// PreTranslateMessage of its window and its parents before it is dispatched.
void PumpMessages();

// Keys that GetKeyState reports as held down (VK_SHIFT, VK_CONTROL, ...) while this lives.
class HeldKeys
{
public:
    explicit HeldKeys(std::initializer_list<UINT> keys);
    explicit HeldKeys(const std::vector<UINT>& keys);
    ~HeldKeys();
    HeldKeys(const HeldKeys&) = delete;
    HeldKeys& operator=(const HeldKeys&) = delete;

private:
    std::vector<BYTE> m_previous; // the thread's keyboard state before
};
