// Index
// [SECTION] Helpers        top-down DIB sections, pixel reading, strip numbering
// [SECTION] Icon handle    owning one icon or alpha bitmap; drawing it
// [SECTION] Icon           one width of a number: normal and state images
// [SECTION] Icon set       all widths of a number; choosing a width
// [SECTION] Manager        storing from icons, image lists and strips; lookup; disabled look
//
// Storing: StoreImagesFromResource -> StoreImagesFromBitmap -> StoreMaskedStrip (image list)
//          -> StoreImagesFromList -> StoreImage, or StoreAlphaStrip -> StoreImageHandle.
// Drawing: LookupImage -> CGRZImageManagerIcon::Draw -> CGRZImageManagerIconHandle::Draw.
#include "common/ImageManager.h"

#include "framework/windows/DC.h"
#include "framework/windows/Gdi.h"

#include <algorithm>
#include <cstdlib>
#include <utility>
#include <vector>

IMPLEMENT_DYNAMIC(CGRZImageManagerIcon, CCmdTarget)
IMPLEMENT_DYNAMIC(CGRZImageManagerIconSet, CCmdTarget)
IMPLEMENT_DYNAMIC(CGRZImageManager, CCmdTarget)

// [SECTION] Helpers

namespace {

// A 32-bit DIB section whose first row is the top one.
HBITMAP CreateTopDownDib(int width, int height, DWORD** bits)
{
    BITMAPINFO info = TopDownDibInfo(width, height);
    return CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(bits), nullptr, 0);
}

// The bitmap's pixels as 0xAARRGGBB, top-down. Bitmaps of fewer than 32 bits per pixel
// have no alpha and come back opaque.
BOOL ReadPixels(HBITMAP bitmap, SIZE& size, std::vector<DWORD>& pixels)
{
    BITMAP header;
    if (!bitmap || !GetObject(bitmap, sizeof(header), &header) || header.bmWidth <= 0 || header.bmHeight <= 0)
        return FALSE;
    size = {header.bmWidth, header.bmHeight};
    pixels.assign(static_cast<size_t>(header.bmWidth) * header.bmHeight, 0);

    BITMAPINFO info = TopDownDibInfo(header.bmWidth, header.bmHeight);
    HDC dc = CreateCompatibleDC(nullptr);
    // GetDIBits converts whatever format the bitmap has to the 32-bit top-down layout asked for;
    // the bitmap must not be selected into a DC at this time.
    int rows = GetDIBits(dc, bitmap, 0, header.bmHeight, pixels.data(), &info, DIB_RGB_COLORS);
    DeleteDC(dc);
    if (rows != header.bmHeight)
        return FALSE;
    if (header.bmBitsPixel < 32)
    {
        for (DWORD& pixel : pixels)
            pixel |= 0xFF000000;
    }
    return TRUE;
}

// True when a 32-bit DIB section has any pixel that is not fully transparent: a 32-bit
// bitmap whose alpha bytes are all 0 is an ordinary bitmap with an unused byte.
BOOL HasAlphaChannel(HBITMAP bitmap)
{
    DIBSECTION section;
    // GetObject fills a whole DIBSECTION for a DIB section alone; for a device-dependent bitmap it
    // returns the smaller size of BITMAP, and the answer is FALSE.
    if (GetObject(bitmap, sizeof(section), &section) != sizeof(section) || section.dsBm.bmBitsPixel != 32 ||
        !section.dsBm.bmBits)
        return FALSE;
    const DWORD* pixels = static_cast<const DWORD*>(section.dsBm.bmBits);
    size_t count = static_cast<size_t>(section.dsBm.bmWidth) * std::abs(section.dsBm.bmHeight);
    return std::any_of(pixels, pixels + count, [](DWORD pixel) { return (pixel >> 24) != 0; });
}

struct StripEntry
{
    UINT number;
    int imageIndex; // position of the image in the list or strip
};

// Pairs the entries of a list or strip with their numbers: entry j is numbers[j], or j
// without numbers. When numbers are given for a count other than the images held, an
// entry numbered 0 is a placeholder that uses up no image.
std::vector<StripEntry> NumberStripEntries(const UINT* numbers, int count, int imageCount)
{
    std::vector<StripEntry> entries;
    int imageIndex = 0;
    for (int j = 0; j < count; ++j)
    {
        UINT number = numbers ? numbers[j] : static_cast<UINT>(j);
        // With numbers {100, 0, 101} and two images, 100 gets image 0 and 101 gets image 1. With
        // three images the 0 is a real number and gets image 1. The index can run past the images
        // held, so callers check it.
        if (numbers && count != imageCount && number == 0)
            continue;
        entries.push_back({number, imageIndex++});
    }
    return entries;
}

BYTE Premultiply(DWORD channel, DWORD alpha)
{
    // Adding 127 rounds to the nearest value: 200 at alpha 128 gives 25727 / 255 = 100. Alpha 255
    // leaves the channel unchanged and alpha 0 makes it 0.
    return static_cast<BYTE>((channel * alpha + 127) / 255);
}

} // namespace

// [SECTION] Icon handle

CGRZImageManagerIconHandle::CGRZImageManagerIconHandle(CGRZImageManagerIconHandle&& other) noexcept
    : m_icon(std::exchange(other.m_icon, nullptr)),
      m_bitmap(std::exchange(other.m_bitmap, nullptr)),
      m_size(std::exchange(other.m_size, SIZE{0, 0}))
{
}

CGRZImageManagerIconHandle& CGRZImageManagerIconHandle::operator=(CGRZImageManagerIconHandle&& other) noexcept
{
    // Moving onto itself must not reach Destroy, which would free the very handles to be kept.
    if (this != &other)
    {
        Destroy();
        m_icon = std::exchange(other.m_icon, nullptr);
        m_bitmap = std::exchange(other.m_bitmap, nullptr);
        m_size = std::exchange(other.m_size, SIZE{0, 0});
    }
    return *this;
}

CGRZImageManagerIconHandle::~CGRZImageManagerIconHandle()
{
    Destroy();
}

void CGRZImageManagerIconHandle::Destroy()
{
    if (m_icon)
        DestroyIcon(m_icon);
    if (m_bitmap)
        DeleteObject(m_bitmap);
    m_icon = nullptr;
    m_bitmap = nullptr;
    m_size = {0, 0};
}

CGRZImageManagerIconHandle CGRZImageManagerIconHandle::FromIcon(HICON icon)
{
    CGRZImageManagerIconHandle image;
    ICONINFO info;
    if (!icon || !GetIconInfo(icon, &info))
        return image;
    // A monochrome icon keeps its image below its mask in one bitmap twice as high.
    BITMAP header = {};
    GetObject(info.hbmColor ? info.hbmColor : info.hbmMask, sizeof(header), &header);
    // A 32 x 64 mask without a colour bitmap therefore means a 32 x 32 icon.
    SIZE size = {header.bmWidth, info.hbmColor ? header.bmHeight : header.bmHeight / 2};
    // GetIconInfo creates both bitmaps for the caller, so they are deleted here or leak.
    if (info.hbmColor)
        DeleteObject(info.hbmColor);
    if (info.hbmMask)
        DeleteObject(info.hbmMask);
    if (size.cx <= 0 || size.cy <= 0)
        return image;
    // Holding a copy leaves the caller free to destroy its icon, as StoreImagesFromList does right
    // after storing.
    image.m_icon = CopyIcon(icon);
    if (image.m_icon)
        image.m_size = size;
    return image;
}

CGRZImageManagerIconHandle CGRZImageManagerIconHandle::FromAlphaBitmap(HBITMAP bitmap)
{
    SIZE size;
    std::vector<DWORD> pixels;
    if (!ReadPixels(bitmap, size, pixels))
        return CGRZImageManagerIconHandle();
    return FromAlphaPixels(pixels.data(), size.cx, size.cx, size.cy);
}

// Copies a block of unmultiplied pixels into a bitmap the handle owns. The stride counts pixels,
// not bytes, from one row to the next, so a caller can cut one image out of a wider strip.
CGRZImageManagerIconHandle CGRZImageManagerIconHandle::FromAlphaPixels(const DWORD* pixels, int stride, int width,
                                                                       int height)
{
    CGRZImageManagerIconHandle image;
    DWORD* bits = nullptr;
    if (width <= 0 || height <= 0 || !(image.m_bitmap = CreateTopDownDib(width, height, &bits)))
        return image;
    image.m_size = {width, height};
    // AlphaBlend with per-pixel alpha expects the colour already multiplied by it.
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            DWORD pixel = pixels[static_cast<size_t>(y) * stride + x];
            DWORD alpha = pixel >> 24;
            bits[y * width + x] = (alpha << 24) | (Premultiply((pixel >> 16) & 0xFF, alpha) << 16) |
                                  (Premultiply((pixel >> 8) & 0xFF, alpha) << 8) | Premultiply(pixel & 0xFF, alpha);
        }
    }
    return image;
}

void CGRZImageManagerIconHandle::Draw(HDC dc, int x, int y, int width, int height, BOOL mirrored) const
{
    if (!dc || width <= 0 || height <= 0)
        return;
    if (GetDeviceCaps(dc, TECHNOLOGY) == DT_RASPRINTER)
    {
        // Printer drivers take neither masks nor blending: the image is drawn onto white
        // paper in memory and copied out as plain pixels.
        DWORD* bits = nullptr;
        HBITMAP paper = CreateTopDownDib(width, height, &bits);
        if (!paper)
            return;
        std::fill(bits, bits + static_cast<size_t>(width) * height, 0x00FFFFFF);
        // This DC is compatible with the screen, so the nested Draw takes the ordinary path and
        // the recursion ends there.
        HDC memory = CreateCompatibleDC(nullptr);
        {
            // The inner scope puts the old bitmap back before the DC and the paper are deleted;
            // DeleteObject fails on a bitmap still selected.
            CDCSelection paperSelection(memory, paper);
            Draw(memory, 0, 0, width, height, mirrored);
            BitBlt(dc, x, y, width, height, memory, 0, 0, SRCCOPY);
        }
        DeleteDC(memory);
        DeleteObject(paper);
        return;
    }
    if (m_icon)
    {
        // With a negative width GDI fills from x + width + 1 to x, so the mirrored image
        // starts one pixel further left to cover the same pixels as the plain one.
        if (mirrored)
            DrawIconEx(dc, x + width - 1, y, m_icon, -width, height, 0, nullptr, DI_NORMAL);
        else
            DrawIconEx(dc, x, y, m_icon, width, height, 0, nullptr, DI_NORMAL);
        return;
    }
    if (!m_bitmap)
        return;

    int sourceTop = 0;
    int sourceHeight = m_size.cy;
    // Cutting works row for row, so it is done only when the height is unscaled. A 16-row image at
    // y = -3 is drawn from source row 3, 13 rows high, at y = 0.
    if (y < 0 && height == m_size.cy)
    {
        // Only the rows below the origin are blended.
        if (y + height <= 0)
            return;
        sourceTop = -y;
        sourceHeight = height + y;
        height = sourceHeight;
        y = 0;
    }
    // Constant alpha 255 leaves the blending to each pixel's own alpha, which requires the
    // premultiplied colours FromAlphaPixels wrote.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    HDC source = CreateCompatibleDC(dc);
    {
        CDCSelection bitmapSelection(source, m_bitmap);
        AlphaBlend(dc, x, y, width, height, source, 0, sourceTop, m_size.cx, sourceHeight, blend);
    }
    DeleteDC(source);
}

// [SECTION] Icon

CGRZImageManagerIcon::CGRZImageManagerIcon(UINT id, int width, int height, CGRZImageManagerIconSet* iconSet)
    : m_id(id), m_width(width), m_height(height), m_iconSet(iconSet)
{
}

const CGRZImageManagerIconHandle& CGRZImageManagerIcon::GetImage(int state) const
{
    static const CGRZImageManagerIconHandle none;
    return state >= 0 && state < stateCount ? m_images[state] : none;
}

void CGRZImageManagerIcon::SetImage(int state, CGRZImageManagerIconHandle&& image)
{
    // The normal image sets the size Draw falls back on, whatever width it is filed under. The
    // size must be read before the move below, which empties the source. The state is not checked
    // here; StoreImageHandle has done so.
    if (state == 0)
    {
        m_width = image.GetSize().cx;
        m_height = image.GetSize().cy;
    }
    m_images[state] = std::move(image);
}

void CGRZImageManagerIcon::Draw(HDC dc, int x, int y, int width, int height) const
{
    // A width of 0 means the image's own; a height of 0 follows in proportion, so a 48 x 32 image
    // asked for at width 24 is 24 * 32 / 48 = 16 high. The width is settled first because the
    // height depends on it.
    if (width == 0)
        width = m_width;
    if (height == 0 && m_width > 0)
        height = width * m_height / m_width;
    m_images[0].Draw(dc, x, y, width, height, m_iconSet->GetManager()->IsMirrored(dc));
}

// [SECTION] Icon set

CGRZImageManagerIconSet::CGRZImageManagerIconSet(UINT id, CGRZImageManager* manager) : m_id(id), m_manager(manager)
{
}

CGRZImageManagerIconSet::~CGRZImageManagerIconSet()
{
    for (auto& [width, icon] : m_icons)
        icon->InternalRelease();
}

CGRZImageManagerIcon* CGRZImageManagerIconSet::GetIcon(int width) const
{
    if (m_icons.empty())
        return nullptr;
    // Widths 0 and 1 are requests, not sizes: the smallest and the largest icon held.
    if (width == 0)
        return m_icons.begin()->second;
    if (width == 1)
        return m_icons.rbegin()->second;

    // The map is ordered by width, so the nearest icon is either the first one at least as wide or
    // the one before it. With 16, 32 and 48 stored, 60 gives 48, 10 gives 16, and 24, equally far
    // from two, gives the narrower 16; 25 gives 32.
    auto above = m_icons.lower_bound(width);
    if (above == m_icons.end())
        return std::prev(above)->second;
    if (above->first == width || above == m_icons.begin())
        return above->second;
    auto below = std::prev(above);
    return width - below->first <= above->first - width ? below->second : above->second;
}

CGRZImageManagerIcon* CGRZImageManagerIconSet::GetOrCreateIcon(int width, int height)
{
    // Indexing adds a null entry for a new width, and the reference lets the code below fill that
    // entry in place. An icon already there is returned as it is, with the height ignored.
    CGRZImageManagerIcon*& icon = m_icons[width];
    if (!icon)
        icon = new CGRZImageManagerIcon(m_id, width, height, this);
    return icon;
}

// [SECTION] Manager

CGRZImageManager::~CGRZImageManager()
{
    for (auto& [number, iconSet] : m_iconSets)
        iconSet->InternalRelease();
}

BOOL CGRZImageManager::IsMirrored(HDC dc) const
{
    if (m_mirrorMode == mirrorAlways)
        return TRUE;
    if (m_mirrorMode != mirrorOnRightToLeftDC || !dc)
        return FALSE;
    DWORD layout = GetLayout(dc);
    // GDI_ERROR has all its bits set and would pass for right-to-left if it were not ruled out
    // first.
    return layout != GDI_ERROR && (layout & LAYOUT_RTL) != 0;
}

BOOL CGRZImageManager::StoreImage(HICON icon, UINT number, int width, int height, int state)
{
    return StoreImageHandle(CGRZImageManagerIconHandle::FromIcon(icon), number, width, height, state);
}

BOOL CGRZImageManager::StoreImage(HBITMAP alphaBitmap, UINT number, int width, int height, int state)
{
    return StoreImageHandle(CGRZImageManagerIconHandle::FromAlphaBitmap(alphaBitmap), number, width, height, state);
}

// Every image, whatever its source, is stored here. Zero width or height takes the image's own,
// and the width becomes the key LookupImage later chooses by; storing the same number, width and
// state again replaces the earlier image.
BOOL CGRZImageManager::StoreImageHandle(CGRZImageManagerIconHandle&& image, UINT number, int width, int height,
                                        int state)
{
    if (image.IsEmpty() || state < 0 || state >= CGRZImageManagerIcon::stateCount || width < 0 || height < 0)
        return FALSE;
    if (width == 0)
        width = image.GetSize().cx;
    if (height == 0)
        height = image.GetSize().cy;

    CGRZImageManagerIconSet* iconSet;
    auto found = m_iconSets.find(number);
    if (found != m_iconSets.end())
    {
        iconSet = found->second;
    }
    else
    {
        // State images only join a number that already has a normal image.
        if (state != 0)
            return FALSE;
        iconSet = new CGRZImageManagerIconSet(number, this);
        m_iconSets[number] = iconSet;
    }
    iconSet->GetOrCreateIcon(width, height)->SetImage(state, std::move(image));
    return TRUE;
}

BOOL CGRZImageManager::StoreImagesFromList(HIMAGELIST imageList, const UINT* numbers, int count, int width,
                                           int height, int state)
{
    int imageCount = imageList ? ImageList_GetImageCount(imageList) : 0;
    if (imageCount <= 0 || count < 0)
        return FALSE;
    // Count 0 means the whole list, but only without numbers; with numbers it stores nothing and
    // still succeeds.
    if (count == 0 && !numbers)
        count = imageCount;
    if (width == 0 && height == 0 && count > 0)
        ImageList_GetIconSize(imageList, &width, &height);

    for (const StripEntry& entry : NumberStripEntries(numbers, count, imageCount))
    {
        // Running out of images, or failing to get one, ends the whole call with FALSE, but images
        // stored before that stay.
        HICON icon = entry.imageIndex < imageCount ? ImageList_GetIcon(imageList, entry.imageIndex, ILD_NORMAL) : nullptr;
        if (!icon)
            return FALSE;
        StoreImage(icon, entry.number, width, height, state);
        DestroyIcon(icon);
    }
    return TRUE;
}

BOOL CGRZImageManager::StoreImagesFromBitmap(HBITMAP bitmap, const UINT* numbers, int count, int width, int height,
                                             int state, BOOL hasAlpha)
{
    BITMAP header;
    if (!bitmap || !GetObject(bitmap, sizeof(header), &header) || count < 0 || width < 0 || height < 0)
        return FALSE;
    // A 160 x 16 strip with count 10 yields 16 x 16 images; below, width 16 without a count yields
    // 160 / 16 = 10.
    if (width == 0 && height == 0 && count > 0)
    {
        width = header.bmWidth / count;
        height = header.bmHeight;
    }
    if (count == 0 && width > 0)
        count = header.bmWidth / width;
    // A width can also end up 0 here when count exceeds the strip's width in pixels.
    // StoreAlphaStrip divides by the width, so 0 must not pass.
    if (width == 0)
        return FALSE;
    if (height == 0)
        height = header.bmHeight;
    return hasAlpha ? StoreAlphaStrip(bitmap, numbers, count, width, height, state)
                    : StoreMaskedStrip(bitmap, numbers, count, width, height, state);
}

BOOL CGRZImageManager::StoreMaskedStrip(HBITMAP bitmap, const UINT* numbers, int count, int width, int height,
                                        int state)
{
    // Adding a bitmap masked blackens its transparent pixels, so the list gets a copy.
    HBITMAP strip = static_cast<HBITMAP>(CopyImage(bitmap, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!strip)
        return FALSE;
    COLORREF transparent = m_transparentColor;
    if (transparent == CLR_NONE)
    {
        // No fixed colour is set, so the top-left pixel of the strip stands for transparent. The
        // selection ends before the image list uses the strip, which may not be in a DC then.
        HDC dc = CreateCompatibleDC(nullptr);
        {
            CDCSelection bitmapSelection(dc, strip);
            transparent = GetPixel(dc, 0, 0);
        }
        DeleteDC(dc);
    }

    HIMAGELIST imageList = ImageList_Create(width, height, ILC_COLOR24 | ILC_MASK, std::max(count, 1), 0);
    BOOL stored = imageList && ImageList_AddMasked(imageList, strip, transparent) != -1 &&
                  StoreImagesFromList(imageList, numbers, count, width, height, state);
    // The list holds its own copy of the pixels, and the stored icons are copies too, so both can
    // go whatever the outcome.
    if (imageList)
        ImageList_Destroy(imageList);
    DeleteObject(strip);
    return stored;
}

BOOL CGRZImageManager::StoreAlphaStrip(HBITMAP bitmap, const UINT* numbers, int count, int width, int height,
                                       int state)
{
    SIZE size;
    std::vector<DWORD> pixels;
    if (!ReadPixels(bitmap, size, pixels) || size.cx % width != 0)
        return FALSE;
    int imageCount = size.cx / width;
    // A height beyond the strip would make FromAlphaPixels read past the last row.
    height = std::min(height, static_cast<int>(size.cy));

    for (const StripEntry& entry : NumberStripEntries(numbers, count, imageCount))
    {
        // Numbers beyond the last image are dropped and the call still succeeds, unlike in
        // StoreImagesFromList.
        if (entry.imageIndex >= imageCount)
            break;
        // Image 2 of width 16 starts at pixel 32 of the top row; the strip's full width as stride
        // leads to its next row.
        const DWORD* first = pixels.data() + static_cast<size_t>(entry.imageIndex) * width;
        StoreImageHandle(CGRZImageManagerIconHandle::FromAlphaPixels(first, size.cx, width, height), entry.number,
                         width, height, state);
    }
    return TRUE;
}

BOOL CGRZImageManager::StoreImagesFromResource(UINT resourceId, const UINT* numbers, int count, int width, int height,
                                               int state)
{
    // Loading as a DIB section keeps the alpha bytes and gives HasAlphaChannel direct access to
    // them, which decides between the alpha and the masked path.
    HBITMAP bitmap = static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(resourceId), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
    if (!bitmap)
        return FALSE;
    BOOL stored = StoreImagesFromBitmap(bitmap, numbers, count, width, height, state, HasAlphaChannel(bitmap));
    DeleteObject(bitmap);
    return stored;
}

CGRZImageManagerIcon* CGRZImageManager::LookupImage(UINT number, int width) const
{
    auto found = m_iconSets.find(number);
    return found != m_iconSets.end() ? found->second->GetIcon(width) : nullptr;
}

// Recolours what is already drawn in the rectangle: each pixel's brightness picks a colour between
// dark (for black pixels) and light (for white ones). The pixels are changed in a memory copy and
// then written back.
void CGRZImageManager::DisableBitmap(HDC dc, const RECT& rect, COLORREF light, COLORREF dark)
{
    int width = rect.right - rect.left;
    int height = rect.bottom - rect.top;
    DWORD* bits = nullptr;
    HBITMAP copy = dc && width > 0 && height > 0 ? CreateTopDownDib(width, height, &bits) : nullptr;
    if (!copy)
        return;
    HDC memory = CreateCompatibleDC(dc);
    {
        CDCSelection bitmapSelection(memory, copy);
        BitBlt(memory, 0, 0, width, height, dc, rect.left, rect.top, SRCCOPY);
        // GDI may still hold the copy in its batch; it must be finished before the bits are read
        // directly.
        GdiFlush();

        auto blend = [](int darkPart, int lightPart, int brightness) {
            return static_cast<DWORD>(darkPart + (lightPart - darkPart) * brightness / 255);
        };
        for (int i = 0; i < width * height; ++i)
        {
            DWORD pixel = bits[i];
            int red = static_cast<int>((pixel >> 16) & 0xFF);
            int green = static_cast<int>((pixel >> 8) & 0xFF);
            int blue = static_cast<int>(pixel & 0xFF);
            // Pure red 255 has brightness 7650 / 100 = 76; with a dark part of 128 and a light
            // part of 255 it becomes 128 + 127 * 76 / 255 = 165.
            int brightness = (red * 30 + green * 59 + blue * 11) / 100;
            bits[i] = (blend(GetRValue(dark), GetRValue(light), brightness) << 16) |
                      (blend(GetGValue(dark), GetGValue(light), brightness) << 8) |
                      blend(GetBValue(dark), GetBValue(light), brightness);
        }

        BitBlt(dc, rect.left, rect.top, width, height, memory, 0, 0, SRCCOPY);
    }
    DeleteDC(memory);
    DeleteObject(copy);
}
