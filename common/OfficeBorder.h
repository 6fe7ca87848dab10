// CGRZOfficeBorder<TBase, n>: a window of class TBase whose non-client border is painted
// flat: one dark line in the border colour and, inside a thicker border, one line in the
// window colour.
#pragma once

#include "common/ColorManager.h"

#include <windows.h>

template <class TBase, int n>
class CGRZOfficeBorder : public TBase
{
public:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override
    {
        LRESULT result = TBase::WindowProc(message, wParam, lParam);
        if (message == WM_NCPAINT)
            PaintBorder();
        return result;
    }

private:
    void PaintBorder()
    {
        HWND hwnd = this->GetSafeHwnd();
        if (!hwnd)
            return;
        RECT window;
        ::GetWindowRect(hwnd, &window);
        POINT clientTop = {0, 0};
        ::ClientToScreen(hwnd, &clientTop);
        int border = clientTop.y - window.top;
        ::OffsetRect(&window, -window.left, -window.top);
        HDC dc = ::GetWindowDC(hwnd);
        if (!dc)
            return;
        const CGRZColorManager& colors = CGRZColorManager::Instance();
        FrameOnce(dc, window, colors.GetColor(COLOR_BTNSHADOW));
        if (border > 1)
        {
            ::InflateRect(&window, -1, -1);
            FrameOnce(dc, window, colors.GetColor(COLOR_WINDOW));
        }
        ::ReleaseDC(hwnd, dc);
    }

    static void FrameOnce(HDC dc, const RECT& rect, COLORREF color)
    {
        HBRUSH brush = ::CreateSolidBrush(color);
        ::FrameRect(dc, &rect, brush);
        ::DeleteObject(brush);
    }
};
