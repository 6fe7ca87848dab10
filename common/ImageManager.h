// The images the report control draws (cell, column header, group row, item-control and
// editor-button icons), kept by image number. A number may be held in several pixel
// widths; each width is one icon with a normal image and four further state images.
//
// CGRZImageManager              number -> icon set; loads image lists and bitmap strips
//   CGRZImageManagerIconSet     width -> icon; picks the smallest, largest, exact or nearest
//     CGRZImageManagerIcon      normal image and state images 1 to 4; draws the normal one
//       CGRZImageManagerIconHandle  one owned image: an icon or a 32-bit alpha bitmap
#pragma once

#include "framework/core/CmdTarget.h"

#include <windows.h>
#include <commctrl.h>

#include <array>
#include <map>

class CGRZImageManager;
class CGRZImageManagerIconSet;

// One image, owned: either an icon handle or a 32-bit top-down DIB section holding
// premultiplied alpha. Moves, never copies; an empty handle draws nothing.
class CGRZImageManagerIconHandle
{
public:
    CGRZImageManagerIconHandle() = default;
    CGRZImageManagerIconHandle(CGRZImageManagerIconHandle&& other) noexcept;
    CGRZImageManagerIconHandle& operator=(CGRZImageManagerIconHandle&& other) noexcept;
    CGRZImageManagerIconHandle(const CGRZImageManagerIconHandle&) = delete;
    CGRZImageManagerIconHandle& operator=(const CGRZImageManagerIconHandle&) = delete;
    ~CGRZImageManagerIconHandle();

    // Attributes
    BOOL IsEmpty() const { return !m_icon && !m_bitmap; }
    BOOL IsAlpha() const { return m_bitmap != nullptr; }
    HICON GetIcon() const { return m_icon; }
    HBITMAP GetBitmap() const { return m_bitmap; }
    SIZE GetSize() const { return m_size; }

    // Operations
    // A copy of the icon; empty when the handle is no readable icon.
    static CGRZImageManagerIconHandle FromIcon(HICON icon);
    // A copy of a bitmap whose pixels carry straight (not premultiplied) alpha, as bitmap
    // files do; a bitmap of fewer than 32 bits per pixel is taken as opaque. Empty when
    // the bitmap cannot be read.
    static CGRZImageManagerIconHandle FromAlphaBitmap(HBITMAP bitmap);
    // A copy of width x height pixels (0xAARRGGBB, straight alpha, top-down rows of
    // `stride` pixels).
    static CGRZImageManagerIconHandle FromAlphaPixels(const DWORD* pixels, int stride, int width, int height);

    // Draws the image into (x, y, width, height). An icon is mirrored on request; an alpha
    // image whose top lies above the origin and that is drawn at its own height is drawn
    // only below the origin.
    void Draw(HDC dc, int x, int y, int width, int height, BOOL mirrored) const;

private:
    void Destroy();

    HICON m_icon = nullptr;
    HBITMAP m_bitmap = nullptr;
    SIZE m_size = {0, 0};
};

// One width of an image number.
class CGRZImageManagerIcon : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZImageManagerIcon)
public:
    // State 0 is the normal image; states 1 to 4 are further images that are kept but
    // never drawn by the icon itself.
    static const int stateCount = 5;

    // Attributes
    UINT GetID() const { return m_id; }
    int GetWidth() const { return m_width; }
    int GetHeight() const { return m_height; }
    CGRZImageManagerIconSet* GetIconSet() const { return m_iconSet; }
    // The image of a state; an empty handle for a state out of range or never stored.
    const CGRZImageManagerIconHandle& GetImage(int state = 0) const;

    // Operations
    // Draws the normal image at (x, y). Width 0 is the icon's own width; height 0 is the
    // width scaled by the icon's height-to-width ratio.
    void Draw(HDC dc, int x, int y, int width = 0, int height = 0) const;

private:
    friend class CGRZImageManager;
    friend class CGRZImageManagerIconSet;

    CGRZImageManagerIcon(UINT id, int width, int height, CGRZImageManagerIconSet* iconSet);
    // A new normal image also gives the icon its size.
    void SetImage(int state, CGRZImageManagerIconHandle&& image);

    UINT m_id;
    int m_width;
    int m_height;
    CGRZImageManagerIconSet* m_iconSet; // owner; not counted
    std::array<CGRZImageManagerIconHandle, stateCount> m_images;
};

// All widths of one image number.
class CGRZImageManagerIconSet : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZImageManagerIconSet)
public:
    ~CGRZImageManagerIconSet() override;

    // Attributes
    UINT GetID() const { return m_id; }
    CGRZImageManager* GetManager() const { return m_manager; }
    const std::map<int, CGRZImageManagerIcon*>& GetIcons() const { return m_icons; }

    // Operations
    // Width 0 picks the smallest icon, width 1 the largest, any other width that width or
    // else the nearest one. Null only when the set holds no icon.
    CGRZImageManagerIcon* GetIcon(int width) const;

private:
    friend class CGRZImageManager;

    CGRZImageManagerIconSet(UINT id, CGRZImageManager* manager);
    CGRZImageManagerIcon* GetOrCreateIcon(int width, int height);

    UINT m_id;
    CGRZImageManager* m_manager;                 // owner; not counted
    std::map<int, CGRZImageManagerIcon*> m_icons; // by width; the set holds one reference each
};

// The images a control draws, by number and width: loaded from image lists and bitmap
// strips, drawn normal, disabled or mirrored.
class CGRZImageManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZImageManager)
public:
    // Mirroring modes.
    enum
    {
        mirrorNever = 0,
        mirrorAlways = 1,
        mirrorOnRightToLeftDC = 2, // when the device context has a right-to-left layout
    };

    CGRZImageManager() = default;
    ~CGRZImageManager() override;

    // Attributes
    // Colour cut out of bitmap strips without alpha; CLR_NONE takes the colour of the
    // strip's top-left pixel.
    COLORREF GetTransparentColor() const { return m_transparentColor; }
    void SetTransparentColor(COLORREF color) { m_transparentColor = color; }
    int GetMirrorMode() const { return m_mirrorMode; }
    void SetMirrorMode(int mode) { m_mirrorMode = mode; }
    // Whether icons drawn into this device context are mirrored.
    BOOL IsMirrored(HDC dc) const;

    // Operations
    // Stores a copy of the image as the given state (0 normal, 1 to 4 further) of the
    // number's icon of that width. Width or height 0 takes the image's own. A state other
    // than 0 needs the number to exist already. FALSE when nothing was stored.
    BOOL StoreImage(HICON icon, UINT number, int width = 0, int height = 0, int state = 0);
    // As above for a bitmap with straight alpha (see FromAlphaBitmap).
    BOOL StoreImage(HBITMAP alphaBitmap, UINT number, int width = 0, int height = 0, int state = 0);

    // Stores the images of an image list in list order. Entry j is stored as numbers[j],
    // or as j without numbers; when numbers are given for a count other than the list's
    // image count, an entry numbered 0 is skipped without using up an image. Count 0
    // without numbers takes every image; width and height 0 take the list's image size.
    BOOL StoreImagesFromList(HIMAGELIST imageList, const UINT* numbers, int count, int width = 0, int height = 0,
                             int state = 0);
    // Cuts a bitmap strip into images of width x height and stores them as above. Width
    // and height 0 divide the strip by count; count 0 divides it by width (numbers, when
    // given, then need an entry for every image). A strip without alpha is cut out with
    // the transparent colour; one with alpha keeps it.
    BOOL StoreImagesFromBitmap(HBITMAP bitmap, const UINT* numbers, int count, int width, int height, int state = 0,
                               BOOL hasAlpha = FALSE);
    // As StoreImagesFromBitmap for a bitmap resource of the program; a 32-bit resource
    // with any non-zero alpha byte is taken as an alpha strip.
    BOOL StoreImagesFromResource(UINT resourceId, const UINT* numbers, int count, int width, int height,
                                 int state = 0);

    // The number's icon nearest to the width (see CGRZImageManagerIconSet::GetIcon);
    // null when the number is not held.
    CGRZImageManagerIcon* LookupImage(UINT number, int width = 0) const;

    // Recolours the rectangle of the device context into its disabled look: each pixel's
    // brightness is mapped onto the range from the dark to the light colour.
    static void DisableBitmap(HDC dc, const RECT& rect, COLORREF light, COLORREF dark);

private:
    BOOL StoreImageHandle(CGRZImageManagerIconHandle&& image, UINT number, int width, int height, int state);
    BOOL StoreMaskedStrip(HBITMAP bitmap, const UINT* numbers, int count, int width, int height, int state);
    BOOL StoreAlphaStrip(HBITMAP bitmap, const UINT* numbers, int count, int width, int height, int state);

    std::map<UINT, CGRZImageManagerIconSet*> m_iconSets; // by number; the manager holds one reference each
    COLORREF m_transparentColor = CLR_NONE;
    int m_mirrorMode = mirrorOnRightToLeftDC;
};
