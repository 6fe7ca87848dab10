/*
 * Stores strips, image lists, icons and bitmaps in an image manager, looks them up by number and
 * width, draws them on a canvas and compares the pixels. The expected pixels are computed:
 * StripPixel describes the icon strip, StripImageAt places one of its images on the background,
 * and ExpectPixels compares the whole canvas. Tests build their own managers, so numbers stored in
 * one do not reach another. Bitmaps and icons made by the tests are held in owning pointers, while
 * image lists are destroyed by hand.
 */
#include "common/ImageManager.h"
#include "tests/common/CommonTestsResource.h"
#include "tests/support/Canvas.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <functional>
#include <memory>
#include <type_traits>
#include <vector>

namespace {

// None of the strip colours defined below equals this one, so a background pixel inside an image
// means that the pixel was cut out or not drawn.
const COLORREF kBackground = RGB(0, 128, 0);
const COLORREF kWhite = RGB(255, 255, 255);
const COLORREF kMagenta = RGB(255, 0, 255);
const int kStripImages = 10;

// Colour of the square in the middle of image i of the icon strip.
COLORREF SquareColour(int image)
{
    // Runs from (10, 200, 60) for image 0 to (190, 65, 60) for image 9, so one pixel of the square
    // is enough to identify an image.
    return RGB(20 * image + 10, 200 - 15 * image, 60);
}

// Pixel (x, y) of image i of the icon strip: a white bar in column 1, a square in the
// middle, magenta around them.
COLORREF StripPixel(int image, int x, int y)
{
    // The bar makes the image asymmetric. The square covers columns 4 to 11 and looks the same
    // mirrored, whereas the bar moves from column 1 to column 14.
    if (x == 1 && y >= 1 && y <= 14)
        return kWhite;
    if (x >= 4 && x <= 11 && y >= 4 && y <= 11)
        return SquareColour(image);
    return kMagenta;
}

// Row y of alpha strip image 0 is opaque in this colour.
COLORREF AlphaRowColour(int y)
{
    // For y from 0 to 15 both channels stay within a byte: row 0 is (0, 255, 0) and row 15 is
    // (240, 15, 0). No two rows share a colour, so a shifted or clipped image shows which rows
    // were drawn.
    return RGB(y * 16, 255 - y * 16, 0);
}

// Compares every pixel of the canvas with the expected colour; shows the first mismatches.
void ExpectPixels(const Canvas& canvas, const std::function<COLORREF(int x, int y)>& expected)
{
    int mismatches = 0;
    for (int y = 0; y < canvas.Height(); ++y)
    {
        for (int x = 0; x < canvas.Width(); ++x)
        {
            COLORREF actual = canvas.Pixel(x, y);
            // The counter is raised only for a differing pixel, since && stops at an equal one.
            // The first three are reported in detail, and later ones just add to the total checked
            // at the end.
            if (actual != expected(x, y) && ++mismatches <= 3)
                ADD_FAILURE() << "pixel (" << x << ", " << y << ") is " << std::hex << actual << ", expected "
                              << expected(x, y);
        }
    }
    EXPECT_EQ(mismatches, 0);
}

// Expected canvas after drawing strip image i at (left, top) at its own size, optionally
// mirrored; magenta is cut out.
std::function<COLORREF(int, int)> StripImageAt(int image, int left, int top, bool mirrored = false)
{
    // The arguments are captured by value because the returned function is used after this call
    // has ended.
    return [=](int x, int y) {
        int cx = x - left;
        int cy = y - top;
        if (cx < 0 || cx >= 16 || cy < 0 || cy >= 16)
            return kBackground;
        // Mirroring reads the strip from the other side: canvas column 14 of the image shows strip
        // column 1, the white bar.
        COLORREF colour = StripPixel(image, mirrored ? 15 - cx : cx, cy);
        return colour == kMagenta ? kBackground : colour;
    };
}

// For blended colours, where rounding may move a channel by a step or two. The channels are
// promoted to int before the subtraction, so a negative difference does not wrap.
void ExpectNear(COLORREF actual, COLORREF expected, int tolerance = 2)
{
    EXPECT_LE(std::abs(GetRValue(actual) - GetRValue(expected)), tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_LE(std::abs(GetGValue(actual) - GetGValue(expected)), tolerance) << std::hex << actual << " vs " << expected;
    EXPECT_LE(std::abs(GetBValue(actual) - GetBValue(expected)), tolerance) << std::hex << actual << " vs " << expected;
}

// Lets a unique_ptr own an icon handle; the deleter is not called for a null handle.
struct IconDeleter
{
    void operator()(HICON icon) const { DestroyIcon(icon); }
};
using IconPtr = std::unique_ptr<std::remove_pointer_t<HICON>, IconDeleter>;

// The same for GDI bitmaps, which are released with DeleteObject. A bitmap must not be selected
// into a device context at that moment.
struct BitmapDeleter
{
    void operator()(HBITMAP bitmap) const { DeleteObject(bitmap); }
};
using BitmapPtr = std::unique_ptr<std::remove_pointer_t<HBITMAP>, BitmapDeleter>;

// A 32-bit DIB section of the given 0xAARRGGBB pixels (top-down rows).
BitmapPtr CreateBitmapOf(int width, int height, const std::vector<DWORD>& pixels)
{
    BITMAPINFO info = TopDownDibInfo(width, height);
    DWORD* bits = nullptr;
    HBITMAP bitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0);
    // Rows of 32-bit pixels need no padding, so the list maps straight onto the bits. The copy
    // follows the length of the list, which must therefore not exceed width * height.
    std::copy(pixels.begin(), pixels.end(), bits);
    return BitmapPtr(bitmap);
}

// An opaque icon of one colour.
IconPtr CreateSolidIcon(int width, int height, COLORREF colour)
{
    // COLORREF keeps red in its low byte while a DIB pixel keeps blue there, so the channels
    // change places: RGB(255, 0, 0), which is 0x0000FF, becomes 0xFF0000. The alpha byte stays 0.
    DWORD pixel = (GetRValue(colour) << 16) | (GetGValue(colour) << 8) | GetBValue(colour);
    BitmapPtr image = CreateBitmapOf(width, height, std::vector<DWORD>(width * height, pixel));
    // Mask rows are padded to 16 bits: a width of 20 takes (35 / 16) * 2 = 4 bytes per row. Mask
    // bits of 0 make the icon opaque everywhere.
    std::vector<BYTE> maskBits(((width + 15) / 16) * 2 * height, 0);
    BitmapPtr mask(CreateBitmap(width, height, 1, 1, maskBits.data()));
    // CreateIconIndirect copies both bitmaps, so they can be deleted when this function returns.
    ICONINFO info = {TRUE, 0, 0, mask.get(), image.get()};
    return IconPtr(CreateIconIndirect(&info));
}

HBITMAP LoadStrip(UINT id)
{
    // LR_CREATEDIBSECTION keeps the colour depth of the resource instead of converting it to the
    // screen's, and the sizes of 0 keep its dimensions. The caller owns the result, which is null
    // when loading fails.
    return static_cast<HBITMAP>(
        LoadImageA(GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id), IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION));
}

// The number of the numbers 0 to last that the manager holds.
int CountStored(const CGRZImageManager& manager, UINT last)
{
    int count = 0;
    // The range includes `last`, so `last` must be below the largest UINT or the loop would not
    // end.
    for (UINT number = 0; number <= last; ++number)
        count += manager.LookupImage(number) != nullptr;
    return count;
}

} // namespace

// [SECTION] Loading

TEST(ImageManagerLoadTest, ResourceStripGivesTenImagesNumberedByPosition)
{
    CGRZImageManager manager;
    // With a count of 0 the number of images follows from the width: 160 / 16 = 10. Without a list
    // of numbers, the position in the strip becomes the number.
    ASSERT_TRUE(manager.StoreImagesFromResource(IDB_ICON_STRIP, nullptr, 0, 16, 16));

    for (int n = 0; n < kStripImages; ++n)
    {
        SCOPED_TRACE(n);
        CGRZImageManagerIcon* icon = manager.LookupImage(n);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetID(), static_cast<UINT>(n));
        EXPECT_EQ(icon->GetWidth(), 16);
        EXPECT_EQ(icon->GetHeight(), 16);
        EXPECT_FALSE(icon->GetImage().IsAlpha());
        EXPECT_EQ(icon->GetIconSet()->GetID(), static_cast<UINT>(n));
        EXPECT_EQ(icon->GetIconSet()->GetManager(), &manager);

        // The canvas is larger than the image, leaving two columns and one row free on either
        // side, so drawing outside the 16 x 16 area is noticed too.
        Canvas canvas(20, 18, kBackground);
        icon->Draw(canvas.GetSafeHdc(), 2, 1);
        ExpectPixels(canvas, StripImageAt(n, 2, 1));
    }
    // The first number past the strip and the largest possible number both give null.
    EXPECT_EQ(manager.LookupImage(kStripImages), nullptr);
    EXPECT_EQ(manager.LookupImage(static_cast<UINT>(-1)), nullptr);
}

TEST(ImageManagerLoadTest, MissingResourceOrBitmapStoresNothing)
{
    CGRZImageManager manager;
    EXPECT_FALSE(manager.StoreImagesFromResource(999, nullptr, 0, 16, 16));
    EXPECT_FALSE(manager.StoreImagesFromBitmap(nullptr, nullptr, 0, 16, 16));
    EXPECT_FALSE(manager.StoreImagesFromList(nullptr, nullptr, 0));

    // A valid list that holds no images must fail just like a null one.
    HIMAGELIST empty = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
    EXPECT_FALSE(manager.StoreImagesFromList(empty, nullptr, 0));
    ImageList_Destroy(empty);
    EXPECT_EQ(CountStored(manager, 20), 0);
}

// How count, width and height cut the 160 x 16 strip.
TEST(ImageManagerLoadTest, StripSizeFollowsCountAndWidth)
{
    // The icon sizes are compared only when image 0 exists, so the zeros in the failing cases are
    // not checked.
    struct Case
    {
        int count, width, height;
        BOOL result;
        int stored, iconWidth, iconHeight;
    };
    // The strip is 160 wide, so a count of 5 gives images 32 wide, and a width of 32 gives 5
    // images.
    const Case cases[] = {
        {10, 0, 0, TRUE, 10, 16, 16}, // width from count
        {5, 0, 0, TRUE, 5, 32, 16},
        {0, 16, 16, TRUE, 10, 16, 16}, // count from width
        {0, 32, 16, TRUE, 5, 32, 16},
        {0, 16, 0, TRUE, 10, 16, 16}, // height from the strip
        {3, 16, 16, TRUE, 3, 16, 16},  // fewer than the strip holds
        {0, 0, 0, FALSE, 0, 0, 0},     // nothing gives a width
        {-1, 16, 16, FALSE, 0, 0, 0},
    };
    BitmapPtr strip(LoadStrip(IDB_ICON_STRIP));
    ASSERT_NE(strip, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "count " << c.count << " width " << c.width << " height " << c.height);
        CGRZImageManager manager;
        EXPECT_EQ(manager.StoreImagesFromBitmap(strip.get(), nullptr, c.count, c.width, c.height), c.result);
        EXPECT_EQ(CountStored(manager, 20), c.stored);
        if (CGRZImageManagerIcon* icon = manager.LookupImage(0))
        {
            EXPECT_EQ(icon->GetWidth(), c.iconWidth);
            EXPECT_EQ(icon->GetHeight(), c.iconHeight);
        }
    }
}

TEST(ImageManagerLoadTest, TransparentColourCutsTheStrip)
{
    struct Case
    {
        COLORREF transparent;
        COLORREF drawnMagenta; // what a magenta pixel of the strip becomes
        COLORREF drawnWhite;
    };
    const Case cases[] = {
        {CLR_NONE, kBackground, kWhite}, // the top-left pixel's colour: magenta
        {kWhite, kMagenta, kBackground},
        {RGB(1, 2, 3), kMagenta, kWhite}, // a colour the strip lacks: nothing is cut
    };
    BitmapPtr strip(LoadStrip(IDB_ICON_STRIP));
    ASSERT_NE(strip, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.transparent);
        CGRZImageManager manager;
        // The colour is set before the strip is stored, so it is in place when the images are cut.
        manager.SetTransparentColor(c.transparent);
        ASSERT_TRUE(manager.StoreImagesFromBitmap(strip.get(), nullptr, 0, 16, 16));

        Canvas canvas(16, 16, kBackground);
        manager.LookupImage(2)->Draw(canvas.GetSafeHdc(), 0, 0);
        // Only magenta and white can change with the transparent colour; the square in the middle
        // must come through in all three cases.
        ExpectPixels(canvas, [&](int x, int y) {
            COLORREF colour = StripPixel(2, x, y);
            return colour == kMagenta ? c.drawnMagenta : colour == kWhite ? c.drawnWhite : colour;
        });
    }
}

TEST(ImageManagerLoadTest, CallersStripIsLeftUnchanged)
{
    BitmapPtr strip(LoadStrip(IDB_ICON_STRIP));
    ASSERT_NE(strip, nullptr);
    CGRZImageManager manager;
    ASSERT_TRUE(manager.StoreImagesFromBitmap(strip.get(), nullptr, 0, 16, 16));

    DIBSECTION section;
    // GetObject fills a whole DIBSECTION only for a DIB section, so this also confirms that bmBits
    // can be read below.
    ASSERT_EQ(GetObject(strip.get(), sizeof(section), &section), static_cast<int>(sizeof(section)));
    // Bottom-up rows of three bytes per pixel: the top-left pixel starts the last row.
    const BYTE* topLeft = static_cast<const BYTE*>(section.dsBm.bmBits) + 15 * section.dsBm.bmWidthBytes;
    // The bytes of a pixel are stored blue, green, red. This one is magenta, the colour that is
    // cut out, so painting over the cut pixels in the caller's bitmap would show here.
    EXPECT_EQ(RGB(topLeft[2], topLeft[1], topLeft[0]), kMagenta);
}

TEST(ImageManagerLoadTest, ImageListGivesItsImagesInOrder)
{
    // As the sample views build it: 16 x 16, 24 bits with mask, magenta cut out.
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
    BitmapPtr strip(LoadStrip(IDB_ICON_STRIP));
    // AddMasked returns the index of the first image added, which is 0 in an empty list, and -1 on
    // failure.
    ASSERT_EQ(ImageList_AddMasked(list, strip.get(), kMagenta), 0);

    CGRZImageManager manager;
    ASSERT_TRUE(manager.StoreImagesFromList(list, nullptr, 0));
    EXPECT_EQ(CountStored(manager, 20), kStripImages);
    Canvas canvas(16, 16, kBackground);
    manager.LookupImage(5)->Draw(canvas.GetSafeHdc(), 0, 0);
    ExpectPixels(canvas, StripImageAt(5, 0, 0));
    ImageList_Destroy(list);
}

// Which image of the list each number receives.
TEST(ImageManagerLoadTest, NumbersNameTheImagesAndZeroSkipsOnlyOnMismatch)
{
    struct Case
    {
        const char* name;
        std::vector<UINT> numbers;
        std::vector<std::pair<UINT, int>> expected; // number -> strip image
        std::vector<UINT> absent;
    };
    std::vector<UINT> reversed;
    std::vector<std::pair<UINT, int>> reversedExpected;
    for (int j = 0; j < kStripImages; ++j)
    {
        // The first image of the list gets number 9 and the last gets number 0, so 0 must be
        // stored here as an ordinary number.
        reversed.push_back(kStripImages - 1 - j);
        reversedExpected.push_back({kStripImages - 1 - j, j});
    }
    // The first case gives five entries for a list of ten images, so its zeros are skipped. They
    // use up no image either: 101 receives image 1, not image 2.
    const Case cases[] = {
        {"zero entries are placeholders", {100, 0, 101, 0, 102}, {{100, 0}, {101, 1}, {102, 2}}, {0}},
        {"count equal to the list: zero is a number", reversed, reversedExpected, {}},
    };

    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
    BitmapPtr strip(LoadStrip(IDB_ICON_STRIP));
    ASSERT_EQ(ImageList_AddMasked(list, strip.get(), kMagenta), 0);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGRZImageManager manager;
        ASSERT_TRUE(manager.StoreImagesFromList(list, c.numbers.data(), static_cast<int>(c.numbers.size())));
        for (const auto& [number, image] : c.expected)
        {
            SCOPED_TRACE(number);
            CGRZImageManagerIcon* icon = manager.LookupImage(number);
            ASSERT_NE(icon, nullptr);
            Canvas canvas(16, 16, kBackground);
            icon->Draw(canvas.GetSafeHdc(), 0, 0);
            // The centre pixel lies in the square, whose colour tells which strip image was
            // stored.
            EXPECT_EQ(canvas.Pixel(8, 8), SquareColour(image));
        }
        for (UINT number : c.absent)
            EXPECT_EQ(manager.LookupImage(number), nullptr);
    }
    ImageList_Destroy(list);
}

TEST(ImageManagerLoadTest, CountBeyondTheListFailsAfterStoringWhatItHolds)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
    BitmapPtr strip(LoadStrip(IDB_ICON_STRIP));
    ASSERT_EQ(ImageList_AddMasked(list, strip.get(), kMagenta), 0);
    CGRZImageManager manager;
    // Twelve images are asked for and ten exist. A FALSE result therefore does not mean that the
    // manager stayed empty.
    EXPECT_FALSE(manager.StoreImagesFromList(list, nullptr, kStripImages + 2));
    EXPECT_EQ(CountStored(manager, 20), kStripImages);
    ImageList_Destroy(list);
}

// [SECTION] Storing one image

TEST(ImageManagerStoreTest, StateImageNeedsAnExistingNumber)
{
    CGRZImageManager manager;
    IconPtr red = CreateSolidIcon(16, 16, RGB(255, 0, 0));
    IconPtr blue = CreateSolidIcon(16, 16, RGB(0, 0, 255));

    // An image for state 2 cannot create a number by itself: the call fails and leaves no entry
    // behind.
    EXPECT_FALSE(manager.StoreImage(red.get(), 4, 0, 0, 2));
    EXPECT_EQ(manager.LookupImage(4), nullptr);

    ASSERT_TRUE(manager.StoreImage(red.get(), 4));
    EXPECT_TRUE(manager.StoreImage(blue.get(), 4, 0, 0, 2));
    CGRZImageManagerIcon* icon = manager.LookupImage(4);
    ASSERT_NE(icon, nullptr);
    // The image went to the state it was given for, and its neighbour, state 1, stays empty.
    EXPECT_FALSE(icon->GetImage(2).IsEmpty());
    EXPECT_TRUE(icon->GetImage(1).IsEmpty());

    // The state image is kept; drawing shows the normal one.
    Canvas canvas(16, 16, kBackground);
    icon->Draw(canvas.GetSafeHdc(), 0, 0);
    EXPECT_EQ(canvas.Pixel(8, 8), RGB(255, 0, 0));
}

TEST(ImageManagerStoreTest, StateImageOfANewWidthMakesAnIconWithoutNormalImage)
{
    CGRZImageManager manager;
    IconPtr red = CreateSolidIcon(16, 16, RGB(255, 0, 0));
    IconPtr blue = CreateSolidIcon(24, 24, RGB(0, 0, 255));
    ASSERT_TRUE(manager.StoreImage(red.get(), 4));
    // The number exists, which is enough for a state image to be accepted, but not at width 24. A
    // second icon is made under the same number.
    ASSERT_TRUE(manager.StoreImage(blue.get(), 4, 24, 24, 3));

    CGRZImageManagerIcon* icon = manager.LookupImage(4, 24);
    ASSERT_NE(icon, nullptr);
    EXPECT_NE(icon, manager.LookupImage(4, 16));
    EXPECT_EQ(icon->GetWidth(), 24);
    EXPECT_TRUE(icon->GetImage(0).IsEmpty());
    EXPECT_FALSE(icon->GetImage(3).IsEmpty());

    Canvas canvas(24, 24, kBackground);
    // Without a normal image nothing is drawn, and the image of state 3 does not stand in for it.
    icon->Draw(canvas.GetSafeHdc(), 0, 0);
    ExpectPixels(canvas, [](int, int) { return kBackground; });
}

TEST(ImageManagerStoreTest, RejectsEmptyImagesAndUnknownStates)
{
    CGRZImageManager manager;
    IconPtr red = CreateSolidIcon(16, 16, RGB(255, 0, 0));
    // The casts choose between the icon and the bitmap overload, which a bare nullptr would leave
    // ambiguous.
    EXPECT_FALSE(manager.StoreImage(static_cast<HICON>(nullptr), 1));
    EXPECT_FALSE(manager.StoreImage(static_cast<HBITMAP>(nullptr), 1));
    ASSERT_TRUE(manager.StoreImage(red.get(), 1));
    // Valid states run from 0 to stateCount - 1; storing at either side of that range fails.
    EXPECT_FALSE(manager.StoreImage(red.get(), 1, 0, 0, CGRZImageManagerIcon::stateCount));
    EXPECT_FALSE(manager.StoreImage(red.get(), 1, 0, 0, -1));
    // Reading a state outside the range gives an empty image, so a caller can test the result with
    // IsEmpty.
    EXPECT_TRUE(manager.LookupImage(1)->GetImage(-1).IsEmpty());
    EXPECT_TRUE(manager.LookupImage(1)->GetImage(CGRZImageManagerIcon::stateCount).IsEmpty());
}

TEST(ImageManagerStoreTest, OwnSizeByDefaultAndNewNormalImageResizesTheIcon)
{
    CGRZImageManager manager;
    IconPtr wide = CreateSolidIcon(20, 10, RGB(255, 0, 0));
    // No size is given, so the icon's own 20 x 10 is used.
    ASSERT_TRUE(manager.StoreImage(wide.get(), 9));
    CGRZImageManagerIcon* icon = manager.LookupImage(9, 20);
    ASSERT_NE(icon, nullptr);
    // The icons of a set are keyed by width, here 20.
    EXPECT_EQ(icon->GetIconSet()->GetIcons().count(20), 1u);
    EXPECT_EQ(icon->GetWidth(), 20);
    EXPECT_EQ(icon->GetHeight(), 10);

    IconPtr tall = CreateSolidIcon(20, 24, RGB(0, 0, 255));
    ASSERT_TRUE(manager.StoreImage(tall.get(), 9, 20, 24));
    // The width is the same, so the existing icon object is kept and only its image and height
    // change. A pointer obtained before the replacement still refers to the current icon.
    EXPECT_EQ(manager.LookupImage(9, 20), icon);
    EXPECT_EQ(icon->GetHeight(), 24);
    EXPECT_EQ(icon->GetIconSet()->GetIcons().size(), 1u);
}

TEST(ImageManagerStoreTest, StoresACopyOfTheCallersIcon)
{
    CGRZImageManager manager;
    IconPtr red = CreateSolidIcon(16, 16, RGB(255, 0, 0));
    ASSERT_TRUE(manager.StoreImage(red.get(), 1));
    EXPECT_NE(manager.LookupImage(1)->GetImage().GetIcon(), red.get());
    // The caller's icon is destroyed before drawing, so a manager that had merely kept the handle
    // would have nothing left to draw.
    red.reset();

    Canvas canvas(16, 16, kBackground);
    manager.LookupImage(1)->Draw(canvas.GetSafeHdc(), 0, 0);
    EXPECT_EQ(canvas.Pixel(0, 0), RGB(255, 0, 0));
}

// [SECTION] Lookup

TEST(ImageManagerLookupTest, PicksSmallestLargestExactOrNearestWidth)
{
    struct Case
    {
        int width;
        int expected;
    };
    // Width 0 asks for the smallest icon and 1 for the largest. Other values take the exact or the
    // nearest width: 39 is 7 away from 32 and 9 from 48, so it gives 32, while 41 gives 48. A
    // negative width is simply nearest to the smallest.
    const Case cases[] = {
        {0, 16},  {1, 48},  {16, 16}, {32, 32}, {48, 48}, {2, 16},  {20, 16},
        {30, 32}, {39, 32}, {41, 48}, {100, 48}, {-5, 16},
    };
    CGRZImageManager manager;
    // Stored out of order, so that the smallest and the largest cannot be mistaken for the first
    // and the last stored.
    for (int width : {32, 16, 48})
    {
        IconPtr icon = CreateSolidIcon(width, width, RGB(width, 0, 0));
        ASSERT_TRUE(manager.StoreImage(icon.get(), 7));
    }
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.width);
        CGRZImageManagerIcon* icon = manager.LookupImage(7, c.width);
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->GetWidth(), c.expected);
        EXPECT_EQ(manager.LookupImage(8, c.width), nullptr);
    }
}

TEST(ImageManagerLookupTest, TieBetweenTwoWidthsGivesOneOfThem)
{
    CGRZImageManager manager;
    IconPtr small = CreateSolidIcon(16, 16, RGB(255, 0, 0));
    IconPtr large = CreateSolidIcon(32, 32, RGB(0, 0, 255));
    ASSERT_TRUE(manager.StoreImage(small.get(), 3));
    ASSERT_TRUE(manager.StoreImage(large.get(), 3));

    EXPECT_EQ(manager.LookupImage(3, 0)->GetWidth(), 16);
    EXPECT_EQ(manager.LookupImage(3, 30)->GetWidth(), 32);
    // 24 is 8 away from both 16 and 32. Either answer is accepted, so callers must not depend on
    // which one they get.
    int tie = manager.LookupImage(3, 24)->GetWidth();
    EXPECT_TRUE(tie == 16 || tie == 32) << tie;
}

// [SECTION] Drawing

TEST(ImageManagerDrawTest, SizeDefaultsToTheIconsOwnAndKeepsItsAspect)
{
    struct Case
    {
        int iconWidth, iconHeight, width, height;
        int drawnWidth, drawnHeight;
    };
    // A height of 0 is derived from the width and rounded down: 12 x 8 drawn 18 wide is 18 * 8 /
    // 12 = 12 high, and 16 x 8 drawn 5 wide is 2 high, from 2.5. When both are given, as in 20 by
    // 10, the aspect is not kept.
    const Case cases[] = {
        {16, 16, 0, 0, 16, 16}, {16, 8, 0, 0, 16, 8},   {16, 16, 32, 0, 32, 32}, {16, 8, 32, 0, 32, 16},
        {16, 16, 8, 0, 8, 8},   {16, 16, 20, 10, 20, 10}, {12, 8, 18, 0, 18, 12}, {16, 8, 5, 0, 5, 2},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.iconWidth << "x" << c.iconHeight << " drawn " << c.width << "x"
                                        << c.height);
        CGRZImageManager manager;
        IconPtr icon = CreateSolidIcon(c.iconWidth, c.iconHeight, RGB(255, 0, 0));
        ASSERT_TRUE(manager.StoreImage(icon.get(), 0));
        Canvas canvas(40, 40, kBackground);
        manager.LookupImage(0)->Draw(canvas.GetSafeHdc(), 3, 2, c.width, c.height);
        ExpectPixels(canvas, [&](int x, int y) {
            bool inside = x >= 3 && x < 3 + c.drawnWidth && y >= 2 && y < 2 + c.drawnHeight;
            return inside ? RGB(255, 0, 0) : kBackground;
        });
    }
}

TEST(ImageManagerDrawTest, StripImageDrawnAtDoubleWidthFillsDoubleHeight)
{
    CGRZImageManager manager;
    ASSERT_TRUE(manager.StoreImagesFromResource(IDB_ICON_STRIP, nullptr, 0, 16, 16));
    Canvas canvas(40, 40, kBackground);
    manager.LookupImage(6)->Draw(canvas.GetSafeHdc(), 4, 3, 32, 0);
    ExpectPixels(canvas, [](int x, int y) {
        int cx = x - 4;
        int cy = y - 3;
        if (cx < 0 || cx >= 32 || cy < 0 || cy >= 32)
            return kBackground;
        // Each strip pixel must become an exact 2 x 2 block. Colours are compared for equality, so
        // scaling that mixes neighbouring pixels would fail at the edges of the bar and the
        // square.
        COLORREF colour = StripPixel(6, cx / 2, cy / 2);
        return colour == kMagenta ? kBackground : colour;
    });
}

TEST(ImageManagerDrawTest, MirroringFollowsTheModeAndTheLayout)
{
    // What IsMirrored answers and what the device shows differ in the right-to-left cases, so they
    // are listed separately. With mirrorAlways on such a context the two mirrorings cancel out;
    // with mirrorNever the one done by the context remains visible.
    struct Case
    {
        int mode;
        DWORD layout;
        BOOL mirrored;         // what IsMirrored answers
        bool deviceShowsMirror; // whether the device pixels show the image mirrored
    };
    // A right-to-left device context already mirrors what is drawn into it; drawing
    // mirrored there keeps the image the right way round.
    const Case cases[] = {
        {CGRZImageManager::mirrorNever, 0, FALSE, false},
        {CGRZImageManager::mirrorAlways, 0, TRUE, true},
        {CGRZImageManager::mirrorOnRightToLeftDC, 0, FALSE, false},
        {CGRZImageManager::mirrorNever, LAYOUT_RTL, FALSE, true},
        {CGRZImageManager::mirrorAlways, LAYOUT_RTL, TRUE, false},
        {CGRZImageManager::mirrorOnRightToLeftDC, LAYOUT_RTL, TRUE, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " layout " << c.layout);
        CGRZImageManager manager;
        ASSERT_TRUE(manager.StoreImagesFromResource(IDB_ICON_STRIP, nullptr, 0, 16, 16));
        manager.SetMirrorMode(c.mode);
        // Drawn at x 2 of 20 columns the image covers columns 2 to 17 in either layout.
        Canvas canvas(20, 18, kBackground);
        // The layout belongs to the device context, so it has to be set before IsMirrored and Draw
        // are given that context.
        SetLayout(canvas.GetSafeHdc(), c.layout);
        EXPECT_EQ(manager.IsMirrored(canvas.GetSafeHdc()), c.mirrored);
        manager.LookupImage(4)->Draw(canvas.GetSafeHdc(), 2, 1);
        ExpectPixels(canvas, StripImageAt(4, 2, 1, c.deviceShowsMirror));
    }
}

TEST(ImageManagerDrawTest, MirrorModeDefaultsToRightToLeftDeviceContexts)
{
    CGRZImageManager manager;
    EXPECT_EQ(manager.GetMirrorMode(), CGRZImageManager::mirrorOnRightToLeftDC);
    // CLR_NONE stands for no fixed colour: the colour of the strip's top-left pixel is then cut
    // out.
    EXPECT_EQ(manager.GetTransparentColor(), CLR_NONE);
}

// [SECTION] Alpha images

TEST(ImageManagerAlphaTest, AlphaResourceStripIsBlendedOverTheBackground)
{
    CGRZImageManager manager;
    ASSERT_TRUE(manager.StoreImagesFromResource(IDB_ALPHA_STRIP, nullptr, 0, 16, 16));
    // The strip is 64 wide, which gives four images of 16.
    EXPECT_EQ(CountStored(manager, 20), 4);
    for (UINT n = 0; n < 4; ++n)
        EXPECT_TRUE(manager.LookupImage(n)->GetImage().IsAlpha()) << n;

    Canvas opaque(16, 16, kBackground);
    manager.LookupImage(0)->Draw(opaque.GetSafeHdc(), 0, 0);
    // Fully opaque pixels must arrive exactly, so no tolerance is allowed here.
    ExpectPixels(opaque, [](int, int y) { return AlphaRowColour(y); });

    // Blue at alpha 128 over (0, 128, 0).
    Canvas half(16, 16, kBackground);
    manager.LookupImage(1)->Draw(half.GetSafeHdc(), 0, 0);
    // About half of each colour remains: green 128 * 127 / 255 is nearly 64, and blue 255 * 128 /
    // 255 is 128.
    ExpectNear(half.Pixel(0, 0), RGB(0, 64, 128));
    ExpectNear(half.Pixel(15, 15), RGB(0, 64, 128));

    Canvas clear(16, 16, kBackground);
    manager.LookupImage(2)->Draw(clear.GetSafeHdc(), 0, 0);
    ExpectPixels(clear, [](int, int) { return kBackground; });

    Canvas halves(16, 16, kBackground);
    manager.LookupImage(3)->Draw(halves.GetSafeHdc(), 0, 0);
    // Columns 0 to 7 are opaque red and the rest fully transparent, so the edge between them must
    // stay sharp.
    ExpectPixels(halves, [](int x, int) { return x < 8 ? RGB(255, 0, 0) : kBackground; });
}

TEST(ImageManagerAlphaTest, ThirtyTwoBitStripWithoutAlphaIsCutByColour)
{
    CGRZImageManager manager;
    ASSERT_TRUE(manager.StoreImagesFromResource(IDB_OPAQUE_STRIP32, nullptr, 0, 16, 16));
    EXPECT_EQ(CountStored(manager, 20), 2);
    CGRZImageManagerIcon* icon = manager.LookupImage(1);
    // Taken literally, alpha bytes of 0 would make the whole strip invisible. Such a strip is
    // treated as having no alpha and is cut by its transparent colour instead.
    EXPECT_FALSE(icon->GetImage().IsAlpha());
    Canvas canvas(16, 16, kBackground);
    icon->Draw(canvas.GetSafeHdc(), 0, 0);
    ExpectPixels(canvas, [](int x, int y) {
        bool square = x >= 4 && x <= 11 && y >= 4 && y <= 11;
        return square ? RGB(128, 128, 128) : kBackground;
    });
}

TEST(ImageManagerAlphaTest, AlphaStripNumbersAndWidthRules)
{
    // `stored` counts the numbers 0 to 6 only, and `expected` is checked separately, so numbers
    // above 6 do not appear in the count.
    struct Case
    {
        const char* name;
        std::vector<UINT> numbers; // empty: none given
        int count, width;
        BOOL result;
        std::vector<std::pair<UINT, int>> expected; // number -> strip image at its top-left
        int stored;
    };
    // Numbers 7 and 8 lie beyond the counted range, so a count of 0 shows that the placeholder was
    // not stored as number 0. A count of 6 succeeds with the four images there are, unlike the
    // same excess with an image list. Two images from 64 columns are 32 wide, and the second
    // starts at column 32, where strip image 2 begins.
    const Case cases[] = {
        {"all by position", {}, 0, 16, TRUE, {{0, 0}, {3, 3}}, 4},
        {"count beyond the strip stops at its end", {}, 6, 16, TRUE, {{3, 3}}, 4},
        {"zero entries are placeholders", {7, 0, 8}, 3, 16, TRUE, {{7, 0}, {8, 1}}, 0},
        {"width not dividing the strip", {}, 0, 24, FALSE, {}, 0},
        {"width from count", {}, 2, 0, TRUE, {{0, 0}, {1, 2}}, 2},
    };
    BitmapPtr strip(LoadStrip(IDB_ALPHA_STRIP));
    ASSERT_NE(strip, nullptr);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        CGRZImageManager manager;
        const UINT* numbers = c.numbers.empty() ? nullptr : c.numbers.data();
        EXPECT_EQ(manager.StoreImagesFromBitmap(strip.get(), numbers, c.count, c.width, 0, 0, TRUE), c.result);
        EXPECT_EQ(CountStored(manager, 6), c.stored);
        for (const auto& [number, image] : c.expected)
        {
            SCOPED_TRACE(number);
            CGRZImageManagerIcon* icon = manager.LookupImage(number);
            ASSERT_NE(icon, nullptr);
            ASSERT_TRUE(icon->GetImage().IsAlpha());
            // Images are told apart by their top-left pixel over the background.
            Canvas canvas(icon->GetWidth(), 16, kBackground);
            icon->Draw(canvas.GetSafeHdc(), 0, 0);
            // Indexed by strip image. Image 2 is fully transparent, so its corner shows the
            // background.
            COLORREF expected[] = {AlphaRowColour(0), RGB(0, 64, 128), kBackground, RGB(255, 0, 0)};
            ExpectNear(canvas.Pixel(0, 0), expected[image]);
        }
    }
}

TEST(ImageManagerAlphaTest, StoredBitmapTakesStraightAlphaOrIsOpaque)
{
    CGRZImageManager manager;
    // Red at alpha 128, straight.
    BitmapPtr translucent = CreateBitmapOf(2, 2, std::vector<DWORD>(4, 0x80FF0000));
    ASSERT_TRUE(manager.StoreImage(translucent.get(), 1));

    // Blue without alpha: 24 bits per pixel, rows padded to 4 bytes.
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 2;
    // A negative height makes the rows run from top to bottom.
    info.bmiHeader.biHeight = -2;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 24;
    info.bmiHeader.biCompression = BI_RGB;
    BYTE* bits = nullptr;
    BitmapPtr plain(CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, reinterpret_cast<void**>(&bits), nullptr, 0));
    ASSERT_NE(plain, nullptr);
    // Two pixels take 6 bytes and each row is padded to 8. The bytes of a pixel are in the order
    // blue, green, red, so 255, 0, 0 is blue.
    const BYTE rows[] = {255, 0, 0, 255, 0, 0, 0, 0, 255, 0, 0, 255, 0, 0, 0, 0};
    std::copy(std::begin(rows), std::end(rows), bits);
    ASSERT_TRUE(manager.StoreImage(plain.get(), 2));

    Canvas canvas(4, 2, kBackground);
    manager.LookupImage(1)->Draw(canvas.GetSafeHdc(), 0, 0);
    manager.LookupImage(2)->Draw(canvas.GetSafeHdc(), 2, 0);
    // With straight alpha, red is scaled while blending: 255 * 128 / 255 = 128, and green keeps
    // 128 * 127 / 255, nearly 64. Had the value been taken as already multiplied by its alpha, red
    // would have stayed near 255.
    ExpectNear(canvas.Pixel(1, 1), RGB(128, 64, 0));
    EXPECT_EQ(canvas.Pixel(2, 0), RGB(0, 0, 255));
    EXPECT_EQ(canvas.Pixel(3, 1), RGB(0, 0, 255));
}

// An alpha image drawn at its own height above the origin shows only its part below
// the origin; drawn at another height it is drawn whole. The viewport origin lies 8
// device rows down, so rows above it are visible and show the difference.
TEST(ImageManagerAlphaTest, AlphaImageAboveTheOriginIsClippedAtItsOwnHeight)
{
    struct Case
    {
        int y, height;
        int firstRow, lastRow; // device rows drawn, firstRow > lastRow for none
        int firstImageRow;     // image row shown in firstRow (own height only)
    };
    // Device row = y + 8. For y = -15 the image would cover rows -7 to 8, and from the origin down
    // only row 8 is left, showing image row 15. At height 32 the image runs from 4 to 35,
    // unclipped.
    const Case cases[] = {
        {2, 0, 10, 25, 0},    // below the origin: whole
        {0, 0, 8, 23, 0},     // at the origin: whole
        {-4, 0, 8, 19, 4},    // partly above: only rows 4 to 15
        {-4, 16, 8, 19, 4},   // the own height given explicitly
        {-15, 0, 8, 8, 15},   // one row left
        {-16, 0, 1, 0, 0},    // none below: nothing
        {-20, 0, 1, 0, 0},
        {-4, 32, 4, 35, -1},  // another height: whole, above the origin too
    };
    CGRZImageManager manager;
    ASSERT_TRUE(manager.StoreImagesFromResource(IDB_ALPHA_STRIP, nullptr, 0, 16, 16));
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "y " << c.y << " height " << c.height);
        // 44 rows leave room below the lowest row drawn, 35, so an image that reaches too far down
        // is noticed.
        Canvas canvas(16, 44, kBackground);
        SetViewportOrgEx(canvas.GetSafeHdc(), 0, 8, nullptr);
        manager.LookupImage(0)->Draw(canvas.GetSafeHdc(), 0, c.y, 16, c.height);
        for (int row = 0; row < canvas.Height(); ++row)
        {
            SCOPED_TRACE(row);
            // A row of image 0 has one colour across its width, so a single column is enough.
            COLORREF pixel = canvas.Pixel(5, row);
            // The image row follows from the distance to the first row drawn: for y = -4, device
            // row 8 shows image row 4 and device row 19 shows row 15. In the stretched case the
            // exact colours are left open, and a row just has to differ from the background.
            if (row < c.firstRow || row > c.lastRow)
                EXPECT_EQ(pixel, kBackground);
            else if (c.firstImageRow >= 0)
                EXPECT_EQ(pixel, AlphaRowColour(c.firstImageRow + row - c.firstRow));
            else
                EXPECT_NE(pixel, kBackground);
        }
    }
}

// [SECTION] Disabled look

TEST(ImageManagerDisableTest, BrightnessMapsOntoTheDarkToLightRange)
{
    struct Case
    {
        COLORREF before, after;
    };
    // Grey level = 128 + 122 * brightness / 255, where 122 is the distance from 0x80 to 0xFA.
    // Black therefore lands on the dark end and white on the light end.
    const Case cases[] = {
        {RGB(0, 0, 0), RGB(0x80, 0x80, 0x80)},
        {RGB(255, 255, 255), RGB(0xFA, 0xFA, 0xFA)},
        {RGB(128, 128, 128), RGB(0xBD, 0xBD, 0xBD)}, // 128 + 122 * 128 / 255
        {RGB(255, 0, 0), RGB(0xA4, 0xA4, 0xA4)},     // brightness 76: 128 + 122 * 76 / 255
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << std::hex << c.before);
        // The canvas is filled with the colour under test, so pixels outside the rectangle show
        // whether the change stays within it.
        Canvas canvas(8, 8, c.before);
        // Right and bottom are exclusive: columns and rows 2 to 5 change.
        RECT rect = {2, 2, 6, 6};
        CGRZImageManager::DisableBitmap(canvas.GetSafeHdc(), rect, 0xFAFAFA, 0x808080);
        ExpectPixels(canvas, [&](int x, int y) {
            bool inside = x >= 2 && x < 6 && y >= 2 && y < 6;
            return inside ? c.after : c.before;
        });
    }
}

// [SECTION] Lifetime

TEST(ImageManagerLifetimeTest, DestroyingTheManagerReleasesEveryImage)
{
    // Made with new because the manager is reference counted and goes away with its last
    // InternalRelease; it must not be deleted here as well.
    auto* manager = new CGRZImageManager;
    IconPtr red = CreateSolidIcon(16, 16, RGB(255, 0, 0));
    IconPtr blue = CreateSolidIcon(16, 16, RGB(0, 0, 255));
    ASSERT_TRUE(manager->StoreImage(red.get(), 1));
    ASSERT_TRUE(manager->StoreImage(blue.get(), 1, 0, 0, 4));
    // A count of 1 stores just the first alpha image, under number 0, next to the icon with number
    // 1.
    ASSERT_TRUE(manager->StoreImagesFromResource(IDB_ALPHA_STRIP, nullptr, 1, 16, 16));
    // Bare handles are kept so that they can be queried after the images are gone. They are not
    // owned here.
    HICON normal = manager->LookupImage(1)->GetImage(0).GetIcon();
    HICON state = manager->LookupImage(1)->GetImage(4).GetIcon();
    HBITMAP alpha = manager->LookupImage(0)->GetImage(0).GetBitmap();
    // GetObjectType gives 0 for a handle that is no longer valid. Checking first that the bitmap
    // exists gives the same query after the release its meaning.
    ASSERT_NE(GetObjectType(alpha), 0u);

    // A replaced normal image goes at once.
    ASSERT_TRUE(manager->StoreImage(blue.get(), 1));
    ICONINFO info;
    // GetIconInfo fails for a destroyed icon. It creates bitmaps only when it succeeds, so these
    // expected failures leave nothing to delete.
    EXPECT_FALSE(GetIconInfo(normal, &info));

    // A result of 0 means that this was the last reference; `manager` must not be used after it.
    EXPECT_EQ(manager->InternalRelease(), 0u);
    EXPECT_FALSE(GetIconInfo(state, &info));
    EXPECT_EQ(GetObjectType(alpha), 0u);
    // The caller's icons are its own.
    ASSERT_TRUE(GetIconInfo(red.get(), &info));
    // A successful GetIconInfo hands out new copies of both bitmaps, which the caller has to
    // delete.
    DeleteObject(info.hbmColor);
    DeleteObject(info.hbmMask);
}
