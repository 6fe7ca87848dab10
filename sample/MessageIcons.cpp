#include "sample/MessageIcons.h"

#include "framework/windows/DC.h"
#include "framework/windows/Gdi.h"
#include "report/control/ReportControl.h"
#include "sample/MessageResource.h"

#include <commctrl.h>

namespace
{
const int designSize = 16;
const COLORREF transparent = RGB(255, 0, 255);

// The strip of icons enlarged to `size` pixels square each, whole source pixels with no
// blending, one icon at a time so that none takes a column of its neighbour.
BOOL EnlargeStrip(CBitmap& strip, int count, int size, CBitmap& enlarged)
{
    CDC source;
    CDC target;
    if (!source.CreateCompatibleDC(nullptr) || !target.CreateCompatibleDC(nullptr))
        return FALSE;
    CDCSelection sourceSelection(source, &strip);
    if (!enlarged.CreateCompatibleBitmap(&source, size * count, size))
        return FALSE;
    CDCSelection targetSelection(target, &enlarged);
    target.SetStretchBltMode(COLORONCOLOR);
    for (int icon = 0; icon < count; ++icon)
        target.StretchBlt(icon * size, 0, size, size, &source, icon * designSize, 0, designSize, designSize,
                          SRCCOPY);
    return TRUE;
}

void AttachStrip(CGRZReportControl& control, CBitmap& strip, int size)
{
    HIMAGELIST images = ::ImageList_Create(size, size, ILC_COLOR24 | ILC_MASK, 0, 1);
    if (!images)
        return;
    ::ImageList_AddMasked(images, strip, transparent);
    control.AttachImageList(images);
    ::ImageList_Destroy(images);
}
} // namespace

void AttachMessageIcons(CGRZReportControl& control, const CDpi& dpi)
{
    CBitmap strip;
    if (!strip.LoadBitmap(IDB_MESSAGE_ICONS))
        return;
    // Enlarged first: adding a strip masked blackens its transparent pixels.
    const int size = dpi.Scale(designSize);
    BITMAP info = {};
    CBitmap enlarged;
    if (size != designSize && strip.GetBitmap(&info))
        EnlargeStrip(strip, info.bmWidth / designSize, size, enlarged);
    AttachStrip(control, strip, designSize);
    if (enlarged.GetSafeHandle())
        AttachStrip(control, enlarged, size);
}
