// A right-to-left layout mirrors where things are, not what they look like: the captions
// of the header, the group-by box and the body read the same as left to right.
#include "tests/paint/PngFile.h"
#include "tests/support/ReportFixture.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// "Fjord" and "Quill" columns grouped by a "Kind" column shown in the group-by box.
class RightToLeftTest : public ReportTest
{
protected:
    RightToLeftTest()
    {
        FixColumnWidths();
        name = AddColumn("Fjord", 120);
        note = AddColumn("Quill", 120);
        kind = AddColumn("Kind", 80);
        AddRecord({"Bright", "Kept", "Letters"});
        AddRecord({"Jumps", "Lazy", "Letters"});
        control.SetShowGroupBox(TRUE);
        GroupBy(kind);
        control.RebuildRows();
    }

    // The dark pixels of `area` as rows of '#' and '.', cut to the box that holds them:
    // the caption's shape wherever it stands in the area.
    static std::string Ink(const Picture& picture, CRect area)
    {
        area.DeflateRect(3, 3);
        auto dark = [&](int x, int y) {
            COLORREF c = picture.At(x, y);
            return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
        };
        CRect box;
        for (int y = area.top; y < area.bottom; ++y)
            for (int x = area.left; x < area.right; ++x)
                if (dark(x, y))
                    box |= CRect(x, y, x + 1, y + 1);
        std::string rows;
        for (int y = box.top; y < box.bottom; ++y)
        {
            for (int x = box.left; x < box.right; ++x)
                rows += dark(x, y) ? '#' : '.';
            rows += '\n';
        }
        return rows;
    }

    // Where a client rectangle of the left-to-right layout stands when mirrored.
    CRect Mirrored(const CRect& rect) const
    {
        CRect client;
        control.GetClientRect(&client);
        return CRect(client.right - rect.right, rect.top, client.right - rect.left, rect.bottom);
    }

    CGRZReportColumn* name = nullptr;
    CGRZReportColumn* note = nullptr;
    CGRZReportColumn* kind = nullptr;
};

struct PlaceCase
{
    const char* name;
    CRect (*place)(RightToLeftTest&); // a caption's rectangle in the left-to-right layout
};

class RightToLeftPlaceTest : public RightToLeftTest, public ::testing::WithParamInterface<PlaceCase>
{
public:
    CGRZReportColumn* Name() const { return name; }
    CGRZReportColumn* Kind() const { return kind; }
    CRect BodyCell() const { return Cell(control.GetRows()->GetAt(1), name); }
};

} // namespace

TEST_P(RightToLeftPlaceTest, TheCaptionReadsAsItDoesLeftToRight)
{
    Picture leftToRight = Paint();
    CRect place = GetParam().place(*this);
    std::string expected = Ink(leftToRight, place);
    ASSERT_NE(expected.find('#'), std::string::npos) << "a caption to compare";

    control.SwitchRightToLeft(TRUE);
    Picture rightToLeft = Paint();
    EXPECT_TRUE(SavePng(rightToLeft, L"report-right-to-left.png"));
    EXPECT_EQ(Ink(rightToLeft, Mirrored(place)), expected);
}

INSTANTIATE_TEST_SUITE_P(
    Places, RightToLeftPlaceTest,
    ::testing::Values(PlaceCase{"HeaderCaption",
                                [](RightToLeftTest& t) {
                                    return CRect(static_cast<RightToLeftPlaceTest&>(t).Name()->GetRect());
                                }},
                      PlaceCase{"GroupByItem",
                                [](RightToLeftTest& t) {
                                    return CRect(static_cast<RightToLeftPlaceTest&>(t).Kind()->GetGroupByRect());
                                }},
                      PlaceCase{"BodyCell",
                                [](RightToLeftTest& t) { return static_cast<RightToLeftPlaceTest&>(t).BodyCell(); }}),
    [](const auto& info) { return std::string(info.param.name); });
