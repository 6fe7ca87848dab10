// A right-to-left layout mirrors where things are, not what they look like: the captions
// of the header, the group-by box and the body, and a cell of links, read the same as
// left to right.
#include "tests/paint/PngFile.h"
#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecordItemPreview.h"
#include "tests/support/ReportFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

bool IsDark(const Picture& picture, int x, int y)
{
    COLORREF c = picture.At(x, y);
    return GetRValue(c) + GetGValue(c) + GetBValue(c) < 300;
}

// The dark pixels of `area` as rows of '#' and '.', cut to the box that holds them:
// the caption's shape wherever it stands in the area.
std::string Ink(const Picture& picture, CRect area)
{
    area.DeflateRect(3, 3);
    CRect box;
    for (int y = area.top; y < area.bottom; ++y)
        for (int x = area.left; x < area.right; ++x)
            if (IsDark(picture, x, y))
                box |= CRect(x, y, x + 1, y + 1);
    std::string rows;
    for (int y = box.top; y < box.bottom; ++y)
    {
        for (int x = box.left; x < box.right; ++x)
            rows += IsDark(picture, x, y) ? '#' : '.';
        rows += '\n';
    }
    return rows;
}

// The Ink of each line of text in `area`, lines being parted by rows without ink: the
// lines' shapes wherever each stands.
std::vector<std::string> InkLines(const Picture& picture, const CRect& area)
{
    auto inked = [&](int y) {
        for (int x = area.left + 3; x < area.right - 3; ++x)
            if (IsDark(picture, x, y))
                return true;
        return false;
    };
    std::vector<std::string> lines;
    for (int y = area.top + 3; y < area.bottom - 3; ++y)
    {
        if (!inked(y))
            continue;
        const int top = y;
        while (y < area.bottom - 3 && inked(y))
            ++y;
        lines.push_back(Ink(picture, CRect(area.left, top - 3, area.right, y + 3)));
    }
    return lines;
}

// Where a client rectangle of the left-to-right layout stands when `window` is mirrored.
CRect Mirrored(HWND window, const CRect& rect)
{
    CRect client;
    ::GetClientRect(window, &client);
    return CRect(client.right - rect.right, rect.top, client.right - rect.left, rect.bottom);
}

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
    EXPECT_EQ(Ink(rightToLeft, Mirrored(control, place)), expected);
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

namespace {

// A sender with an address link and a preview with two: a cell of several text runs.
class RightToLeftLinksTest : public BodyTest
{
protected:
    RightToLeftLinksTest()
    {
        from = AddColumn("From", 300);
        paintManager->SetHyperlinkColor(linkColor);
        paintManager->SetPreviewMode(TRUE);
        CGRZReportRecord* record = AddRecord({"Ines Vidal [ines.vidal@example.net]"});
        address = new CGRZReportHyperlink(12, 22);
        record->GetItem(0)->AddHyperlink(address);
        auto* preview = new CGRZReportRecordItemPreview("Write to ines.vidal@example.net or see www.example.net today");
        preview->AddHyperlink(new CGRZReportHyperlink(9, 22));
        preview->AddHyperlink(new CGRZReportHyperlink(39, 15));
        record->SetPreviewItem(preview);
        control.GetPlainRows()->Add(MakeRow(record));
        ShowRows();
    }

    CRect CaptionCell() const
    {
        CGRZReportRow* row = Row(0);
        CRect cell = Cell(row, from);
        cell.bottom -= row->GetPreviewHeight();
        return cell;
    }

    CRect PreviewBand() const
    {
        CGRZReportRow* row = Row(0);
        CRect band = row->GetRect();
        band.top = band.bottom - row->GetPreviewHeight();
        return band;
    }

    static constexpr COLORREF linkColor = RGB(0, 0, 160);
    CGRZReportColumn* from = nullptr;
    CGRZReportHyperlink* address = nullptr;
};

} // namespace

TEST_F(RightToLeftLinksTest, ACellOfLinksReadsInTheOrderOfItsText)
{
    for (BOOL uniform : {TRUE, FALSE})
    {
        SCOPED_TRACE(uniform ? "one line" : "word layout");
        control.SwitchRightToLeft(FALSE);
        paintManager->SetUniformRowHeight(uniform);
        control.UpdateLayout();
        Picture leftToRight = Paint();
        const std::string caption = Ink(leftToRight, CaptionCell());
        const std::vector<std::string> preview = InkLines(leftToRight, PreviewBand());
        ASSERT_NE(caption.find('#'), std::string::npos);
        ASSERT_EQ(preview.size(), 2u) << "a preview of two lines";

        control.SwitchRightToLeft(TRUE);
        Picture rightToLeft = Paint();
        EXPECT_TRUE(SavePng(rightToLeft, L"report-right-to-left-links.png"));
        EXPECT_EQ(Ink(rightToLeft, Mirrored(control, CaptionCell())), caption);
        EXPECT_EQ(InkLines(rightToLeft, Mirrored(control, PreviewBand())), preview);
        // The address is hit where it is drawn (client coordinates are mirrored too).
        const CRect hit = address->GetHitRect();
        EXPECT_TRUE(CaptionCell().PtInRect(hit.TopLeft()));
        EXPECT_GT(rightToLeft.CountPixels(linkColor, Mirrored(control, hit)), 0);
    }
}
