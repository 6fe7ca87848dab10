// The page header and footer: format codes, sections and their layout, measured on a
// DC set up as a printed page is (1/96 inch units).
#include "framework/app/PrintInfo.h"
#include "framework/windows/DC.h"
#include "report/view/PrintPageHeaderFooter.h"
#include "report/view/ReportViewPrintOptions.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
// Each test sets a format through Format, which expands the codes into the header's three section
// texts, then reads those texts or has the header laid out on the DC. The options own one header,
// so a second Format in the same test replaces the texts of the first; what the first call gave
// must be read or drawn before that.
class PageHeaderFooterTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A memory DC compatible with the screen, so the layout is measured without opening a
        // printer.
        dc.CreateCompatibleDC(nullptr);
        dc.SetPrinting(TRUE);
        info.SetMaxPage(0xFFFF);
    }

    // Formats `format` as the header of `page` of `pages` (0xFFFF: not counted).
    CGRZPrintPageHeaderFooter* Format(const char* format, UINT page = 1, UINT pages = 0xFFFF,
                                      const char* title = "Quarterly Report")
    {
        CGRZPrintPageHeaderFooter* header = options.GetPageHeader();
        header->SetFormatString(format);
        info.m_nCurPage = page;
        info.SetMaxPage(pages);
        // The codes are expanded here, so the page number and the count must already be in `info`.
        header->FormatTexts(&info, title);
        return header;
    }

    // Today's date in the user's own short format, so the expected text follows the locale of the
    // machine; if the call fails, the zeroed buffer gives an empty string.
    static std::string ShortDate()
    {
        char date[201] = {};
        SYSTEMTIME now;
        ::GetLocalTime(&now);
        ::GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &now, nullptr, date, 200);
        return date;
    }

    CGRZReportViewPrintOptions options;
    CPrintInfo info;
    CDC dc;
};
} // namespace

TEST_F(PageHeaderFooterTest, CodesFillTheThreeSections)
{
    // Each &b moves on to the next section: the title goes left, "Page 2 of 5" to the centre and
    // the date right.
    CGRZPrintPageHeaderFooter* header = Format("&w&bPage &p of &P&b&d", 2, 5);
    EXPECT_EQ(header->GetLeftText(), "Quarterly Report");
    EXPECT_EQ(header->GetCenterText(), "Page 2 of 5");
    EXPECT_EQ(header->GetRightText(), ShortDate().c_str());
}

TEST_F(PageHeaderFooterTest, CodesAreExpandedOnce)
{
    struct Case
    {
        const char* format;
        const char* left;
        const char* center;
        const char* right;
    };
    // All are formatted as page 3 with the default count of 0xFFFF, hence "3" and "*". In
    // "&bright" the code is &b and the text "right"; the two breaks before it leave the centre
    // empty.
    const Case cases[] = {
        {"&&p", "&p", "", ""},                        // an escaped ampersand is no code
        {"&p of &P", "3 of *", "", ""},               // the count is unknown until counted
        {"A & B &x", "A & B &x", "", ""},             // a lone ampersand and unknown codes stay
        {"&bmiddle", "", "middle", ""},
        {"left&b&bright&bmore", "left", "", "right&bmore"}, // further breaks stay as typed
        {"one\\ntwo", "one\ntwo", "", ""},
    };
    for (const Case& c : cases)
    {
        CGRZPrintPageHeaderFooter* header = Format(c.format, 3);
        EXPECT_EQ(header->GetLeftText(), c.left) << c.format;
        EXPECT_EQ(header->GetCenterText(), c.center) << c.format;
        EXPECT_EQ(header->GetRightText(), c.right) << c.format;
    }
    // A title holding a code is not expanded again.
    EXPECT_EQ(Format("&w", 4, 0xFFFF, "Sheet &p")->GetLeftText(), "Sheet &p");
}

TEST_F(PageHeaderFooterTest, NewLineGrowsTheHeaderByOneLine)
{
    CRect one(0, 0, 600, 1000);
    // Draw changes the rectangle it is given to the part the header takes, so the height can be
    // read from it afterwards.
    Format("Line")->Draw(&dc, one, TRUE);
    CRect two(0, 0, 600, 1000);
    Format("Line\\nLine")->Draw(&dc, two, TRUE);
    TEXTMETRICA metrics;
    CFont font;
    font.CreateFontIndirect(&options.GetPageHeader()->GetFont());
    CDCSelection selection(dc, &font);
    dc.GetTextMetrics(&metrics);
    EXPECT_GT(one.Height(), 3);
    // The difference cancels any fixed space around the text and leaves exactly one line of the
    // header's own font.
    EXPECT_EQ(two.Height() - one.Height(), metrics.tmHeight);
}

TEST_F(PageHeaderFooterTest, OnlyTheRightSectionTakesTheWholeWidth)
{
    // Two breaks with nothing before or between them leave the left and centre sections empty.
    CGRZPrintPageHeaderFooter* header = Format("&b&b&T");
    int widths[3];
    int heights[3];
    EXPECT_GT(header->CalcSectionWidths(&dc, 600, widths, heights), 0);
    EXPECT_EQ(widths[0], 0);
    EXPECT_EQ(widths[1], 0);
    EXPECT_EQ(widths[2], 600);
}

TEST_F(PageHeaderFooterTest, SectionsShareTheWidth)
{
    CGRZPrintPageHeaderFooter* header = Format("left&bcentre&bright");
    int widths[3];
    int heights[3];
    int height = header->CalcSectionWidths(&dc, 600, widths, heights);
    // The shares must add up exactly, with no unit lost or gained in rounding.
    EXPECT_EQ(widths[0] + widths[1] + widths[2], 600);
    // Short texts fit one line each, in widths close to thirds.
    for (int n = 0; n < 3; ++n)
    {
        EXPECT_EQ(heights[n], height) << n;
        EXPECT_NEAR(widths[n], 200, 20) << n;
    }
}

TEST_F(PageHeaderFooterTest, EmptyFormatTakesNoHeight)
{
    CGRZPrintPageHeaderFooter* header = Format("");
    CRect rect(10, 20, 600, 800);
    header->Draw(&dc, rect);
    // An empty header collapses onto its top edge, 20; the footer below collapses onto its bottom
    // edge, 800.
    EXPECT_EQ(rect, CRect(10, 20, 600, 20));
    CGRZPrintPageHeaderFooter* footer = options.GetPageFooter();
    CRect bottom(10, 20, 600, 800);
    footer->Draw(&dc, bottom, TRUE);
    EXPECT_EQ(bottom, CRect(10, 800, 600, 800));
}

TEST_F(PageHeaderFooterTest, AClearedFormatEmptiesTheSectionsAndTakesNoHeight)
{
    // Fills all three sections first, so that text left over from the earlier format would show.
    Format("Quarterly&bPage &p&b&d", 2);
    CGRZPrintPageHeaderFooter* header = Format("", 3);
    EXPECT_EQ(header->GetLeftText(), "");
    EXPECT_EQ(header->GetCenterText(), "");
    EXPECT_EQ(header->GetRightText(), "");
    EXPECT_TRUE(header->IsEmpty());
    CRect rect(10, 20, 600, 800);
    header->Draw(&dc, rect);
    EXPECT_EQ(rect, CRect(10, 20, 600, 20));
}

TEST_F(PageHeaderFooterTest, TheWindowTitleCodeTakesTheTitleGivenEvenAnEmptyOne)
{
    struct Case
    {
        const char* title;
        const char* left;
    };
    const Case cases[] = {
        {"Quarterly Report", "[Quarterly Report]"},
        {"", "[]"},
    };
    // The brackets tell a code replaced by an empty title from one left as typed.
    for (const Case& c : cases)
        EXPECT_EQ(Format("[&w]", 1, 0xFFFF, c.title)->GetLeftText(), c.left) << "title \"" << c.title << "\"";
}

TEST_F(PageHeaderFooterTest, MarginsFollowTheLocaleUnit)
{
    // Thousandths of an inch or hundredths of a millimetre, whichever the locale uses.
    CRect margins = options.GetMargins();
    CRect himetric = options.GetMarginsHimetric();
    if (options.UsesInches())
    {
        // 500 thousandths are half an inch, 12.7 mm, so 1270 hundredths of a millimetre; metric
        // margins are already in that unit and stay 1000.
        EXPECT_EQ(margins, CRect(500, 500, 500, 500));
        EXPECT_EQ(himetric.left, 1270);
    }
    else
    {
        EXPECT_EQ(margins, CRect(1000, 1000, 1000, 1000));
        EXPECT_EQ(himetric.left, 1000);
    }
}
