#include "Dpi.h"

CDpi CDpi::ForWindow(HWND hWnd)
{
    // Looked up at run time: older systems have no per-window DPI.
    using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
    static const auto getDpiForWindow = reinterpret_cast<GetDpiForWindowFunction>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("user32.dll"), "GetDpiForWindow")));
    if (getDpiForWindow && hWnd)
    {
        if (UINT dpi = getDpiForWindow(hWnd))
            return CDpi(static_cast<int>(dpi));
    }
    HDC screen = ::GetDC(nullptr);
    int dpi = screen ? ::GetDeviceCaps(screen, LOGPIXELSY) : designDpi;
    if (screen)
        ::ReleaseDC(nullptr, screen);
    return CDpi(dpi);
}

int CDpi::Scale(int designSize) const
{
    if (m_dpi == designDpi || designSize == 0)
        return designSize;
    int pixels = ::MulDiv(designSize, m_dpi, designDpi);
    if (pixels == 0)
        return designSize > 0 ? 1 : -1;
    return pixels;
}
