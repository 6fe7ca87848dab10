// Cells whose texts are in other scripts than Latin: drawn as their letters, not as
// question marks or as the bytes of their UTF-8 read one by one.
#include "framework/windows/DC.h"
#include "tests/paint/PngFile.h"
#include "tests/support/ReportFixture.h"
#include "tests/support/Scripts.h"

#include <gtest/gtest.h>

#include <iterator>
#include <string>

namespace {

// Pixels of the rows of `area` as one string, to compare two cells.
std::string Pixels(const Picture& picture, const CRect& area)
{
    std::string pixels;
    for (int y = area.top; y < area.bottom - 1; ++y)
        for (int x = area.left; x < area.right; ++x)
            pixels += std::to_string(picture.At(x, y)) + ",";
    return pixels;
}

class ScriptCellTest : public BodyTest
{
protected:
    ScriptCellTest()
    {
        name = AddColumn("Name", 300);
        for (const ScriptSample& sample : kScriptSamples)
            control.GetPlainRows()->Add(MakeRow(AddRecord({sample.text})));
        // The same texts as a program in a Western code page shows them: every letter
        // outside it a question mark.
        for (const ScriptSample& sample : kScriptSamples)
            control.GetPlainRows()->Add(MakeRow(AddRecord({AsWestern(sample.wide).c_str()})));
        ShowRows();
    }

    static std::string AsWestern(const std::wstring& text)
    {
        int length = ::WideCharToMultiByte(1252, 0, text.c_str(), -1, nullptr, 0, "?", nullptr);
        std::string western(static_cast<size_t>(length), '\0');
        ::WideCharToMultiByte(1252, 0, text.c_str(), -1, &western[0], length, "?", nullptr);
        western.resize(static_cast<size_t>(length - 1));
        for (char& ch : western)
            if (static_cast<unsigned char>(ch) >= 0x80)
                ch = '?'; // a Windows-1252 letter is not UTF-8 here
        return western;
    }

    // The leftmost and rightmost pixel columns of `area` holding anything but `background`,
    // the rows of the cell's grid line left out.
    static std::pair<int, int> InkSpan(const Picture& picture, const CRect& area, COLORREF background)
    {
        int first = -1;
        int last = -1;
        for (int x = area.left; x < area.right; ++x)
            for (int y = area.top; y < area.bottom - 1; ++y)
                if (picture.At(x, y) != background)
                {
                    first = first < 0 ? x : first;
                    last = x;
                    break;
                }
        return {first, last};
    }

    int WideExtent(const std::wstring& text)
    {
        CClientDC dc(&control);
        CDCSelection font(dc.GetSafeHdc(), paintManager->GetTextFont());
        SIZE size = {};
        ::GetTextExtentPoint32W(dc.GetSafeHdc(), text.c_str(), static_cast<int>(text.size()), &size);
        return size.cx;
    }

    CGRZReportColumn* name = nullptr;
};

} // namespace

TEST_F(ScriptCellTest, EachScriptIsDrawnAsItsLettersAndNotAsQuestionMarks)
{
    Picture picture = Paint();
    EXPECT_TRUE(SavePng(picture, L"script-cells.png"));
    const int count = static_cast<int>(std::size(kScriptSamples));
    const COLORREF background = picture.At(Cell(Row(0), name).right - 2, Cell(Row(0), name).top + 1);
    for (int index = 0; index < count; ++index)
    {
        SCOPED_TRACE(kScriptSamples[index].script);
        const CRect cell = Cell(Row(index), name);
        const CRect western = Cell(Row(count + index), name);
        EXPECT_NE(Pixels(picture, cell), Pixels(picture, western));
        // The ink is as wide as the wide text in the row's font, less the side bearings
        // of its first and last glyph.
        auto [first, last] = InkSpan(picture, cell, background);
        ASSERT_GE(first, 0);
        EXPECT_NEAR(last - first + 1, WideExtent(kScriptSamples[index].wide), 3);
    }
}

namespace {

// One character a cell: ideographs beside a character no font has, which every font
// draws as the same missing-glyph box.
class GlyphCellTest : public BodyTest
{
protected:
    GlyphCellTest()
    {
        name = AddColumn("Name", 100);
        for (const char* text : kGlyphs)
            control.GetPlainRows()->Add(MakeRow(AddRecord({text})));
        control.GetPlainRows()->Add(MakeRow(AddRecord({kMissing})));
        ShowRows();
    }

    static constexpr const char* kGlyphs[] = {u8"山", u8"田", u8"太", u8"郎"};
    static constexpr const char* kMissing = u8"\uE000"; // private use: no glyph anywhere
    static constexpr int kFirstRow = 0;
    CGRZReportColumn* name = nullptr;
};

TEST_F(GlyphCellTest, IdeographsAreDrawnAsTheirGlyphsAndNotAsBoxes)
{
    Picture picture = Paint();
    EXPECT_TRUE(SavePng(picture, L"ideograph-cells.png"));
    const int count = static_cast<int>(std::size(kGlyphs));
    const CRect missingCell = Cell(Row(kFirstRow + count), name);
    const std::string missing = Pixels(picture, missingCell);
    for (int index = 0; index < count; ++index)
    {
        SCOPED_TRACE(kGlyphs[index]);
        const CRect cell = Cell(Row(kFirstRow + index), name);
        const std::string drawn = Pixels(picture, cell);
        EXPECT_TRUE(drawn != missing) << "drawn as the missing glyph";
        for (int other = 0; other < index; ++other)
            EXPECT_TRUE(drawn != Pixels(picture, Cell(Row(kFirstRow + other), name))) << "the same as " << kGlyphs[other];
    }
}

} // namespace
