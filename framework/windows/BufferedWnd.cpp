#include "framework/windows/BufferedWnd.h"

namespace BufferedPainting
{
DWORD WindowLayout(HWND window)
{
    return window && (::GetWindowLongA(window, GWL_EXSTYLE) & WS_EX_LAYOUTRTL) ? LAYOUT_RTL : 0;
}

BOOL PrepareImage(CBitmap& image, const CSize& size)
{
    if (image.GetSafeHandle() && image.GetSize() == size)
        return TRUE;
    image.DeleteObject();
    DWORD* pixels = nullptr;
    return image.CreateTopDownDIB(size.cx, size.cy, &pixels);
}

void CopyImage(CDC* target, const CBitmap& image)
{
    CMemoryDC memory(target, image);
    CSize size = image.GetSize();
    // A right-to-left target would mirror the picture once more: it is already laid out.
    target->BitBlt(0, 0, size.cx, size.cy, &memory, 0, 0, SRCCOPY | NOMIRRORBITMAP);
}
} // namespace BufferedPainting
