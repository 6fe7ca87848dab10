// [SECTION] Formatting   FormatTexts -> codes -> SplitSections -> FormatDateTime -> title
// [SECTION] Layout       Draw -> CalcSectionWidths -> CalcSingleSection | width search
#include "report/view/PrintPageHeaderFooter.h"

#include "framework/app/PrintInfo.h"
#include "framework/windows/DC.h"
#include "framework/windows/Dpi.h"
#include "report/view/PrintOptions.h"

#include <algorithm>
#include <climits>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CGRZPrintPageHeaderFooter, CCmdTarget)

namespace
{
// Stands for "&&" while the other codes are replaced, so that "&&p" stays "&p".
const char ampersandPlaceholder = '\x01';
// Indexed like the sections: left, centre, right. The 0 is plain left alignment.
const UINT sectionFormats[3] = {0, DT_CENTER, DT_RIGHT};

// Estimates the lines a text needs: 250 units in a width of 100 give (250 + 99) / 100 = 3. A width
// of zero or less counts as INT_MAX lines instead of dividing by it.
int CeilDiv(int value, int divisor)
{
    return divisor > 0 ? (value + divisor - 1) / divisor : INT_MAX;
}
} // namespace

CGRZPrintPageHeaderFooter::CGRZPrintPageHeaderFooter(CGRZPrintOptions* owner, BOOL isHeader)
    : m_owner(owner), m_isHeader(isHeader)
{
    DefaultFont(m_font);
}

void CGRZPrintPageHeaderFooter::DefaultFont(LOGFONTA& font)
{
    font = {};
    if (!::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(font), &font, 0))
        ::GetObjectA(::GetStockObject(DEFAULT_GUI_FONT), sizeof(font), &font);
    // The system gives it at the screen's DPI; a page is drawn in 1/96 inch.
    font.lfHeight = CDpi::ForWindow(nullptr).Unscale(font.lfHeight);
    font.lfCharSet = DEFAULT_CHARSET;
}

// [SECTION] Formatting

void CGRZPrintPageHeaderFooter::FormatTexts(CPrintInfo* info, const char* windowTitle)
{
    // An empty format empties the sections too: a cleared header prints nothing.
    if (!info)
        return;
    CString text = m_formatString;
    text.Replace("&&", CString(ampersandPlaceholder));

    CString page;
    page.Format("%d", static_cast<int>(info->m_nCurPage));
    CString pages = "*";
    if (info->GetMaxPage() != 0xFFFF)
        pages.Format("%d", static_cast<int>(info->GetMaxPage()));
    text.Replace("&p", page);
    text.Replace("&P", pages);
    text.Replace("\\n", "\n");

    SplitSections(text);
    LCID locale = m_owner ? m_owner->GetActiveLCID() : LOCALE_USER_DEFAULT;
    CString* sections[] = {&m_leftText, &m_centerText, &m_rightText};
    for (CString* section : sections)
    {
        FormatDateTime(*section, locale);
        if (windowTitle)
            section->Replace("&w", windowTitle);
        section->Replace(ampersandPlaceholder, '&');
    }
}

// "A&bB&bC" gives "A", "B" and "C". Text without a break goes to the left section, and any break
// after the second stays in the right section as plain text.
void CGRZPrintPageHeaderFooter::SplitSections(const CString& text)
{
    m_leftText.Empty();
    m_centerText.Empty();
    m_rightText.Empty();
    int firstBreak = text.Find("&b");
    if (firstBreak < 0)
    {
        m_leftText = text;
        return;
    }
    m_leftText = text.Left(firstBreak);
    CString rest = text.Mid(firstBreak + 2);
    int secondBreak = rest.Find("&b");
    if (secondBreak < 0)
    {
        m_centerText = rest;
        return;
    }
    m_centerText = rest.Left(secondBreak);
    m_rightText = rest.Mid(secondBreak + 2);
}

void CGRZPrintPageHeaderFooter::FormatDateTime(CString& text, LCID locale)
{
    if (text.Find('&') < 0)
        return;
    // One clock reading serves all the codes of this text, so its date and time belong together.
    SYSTEMTIME now;
    ::GetLocalTime(&now);
    char buffer[201];
    struct Code
    {
        const char* code;
        BOOL date;
        DWORD flags;
    };
    const Code codes[] = {
        {"&d", TRUE, DATE_SHORTDATE},
        {"&D", TRUE, DATE_LONGDATE},
        {"&t", FALSE, 0},
        {"&T", FALSE, TIME_NOTIMEMARKER | TIME_FORCE24HOURFORMAT},
    };
    for (const Code& code : codes)
    {
        if (text.Find(code.code) < 0)
            continue;
        buffer[0] = 0;
        // The limit of 200 counts the terminating zero, so the result fits the buffer.
        int length = code.date ? ::GetDateFormatA(locale, code.flags, &now, nullptr, buffer, 200)
                               : ::GetTimeFormatA(locale, code.flags, &now, nullptr, buffer, 200);
        // A code that cannot be formatted is replaced by nothing rather than left in the text.
        if (length <= 0)
            buffer[0] = 0;
        text.Replace(code.code, buffer);
    }
}

// Copies the look and the texts but not the owner or the header/footer role, so a header filled
// from a footer still lays itself out as a header.
void CGRZPrintPageHeaderFooter::CopyFrom(const CGRZPrintPageHeaderFooter* source)
{
    if (!source || source == this)
        return;
    m_font = source->m_font;
    m_textColor = source->m_textColor;
    m_formatString = source->m_formatString;
    m_leftText = source->m_leftText;
    m_centerText = source->m_centerText;
    m_rightText = source->m_rightText;
}

void CGRZPrintPageHeaderFooter::Clear()
{
    DefaultFont(m_font);
    m_textColor = 0;
    m_formatString.Empty();
    m_leftText.Empty();
    m_centerText.Empty();
    m_rightText.Empty();
}

// Looks at the formatted sections, not the format string: a new object with a format set is still
// empty until FormatTexts has run.
BOOL CGRZPrintPageHeaderFooter::IsEmpty() const
{
    return m_leftText.IsEmpty() && m_centerText.IsEmpty() && m_rightText.IsEmpty();
}

// [SECTION] Layout

int CGRZPrintPageHeaderFooter::CalcSingleSection(CDC* dc, int width, int widths[3], int heights[3])
{
    const CString* texts[3] = {&m_leftText, &m_centerText, &m_rightText};
    int filled = -1;
    for (int n = 0; n < 3; ++n)
    {
        CString trimmed = *texts[n];
        // A section of blanks alone does not count as filled. Only a copy is trimmed, so the drawn
        // text keeps its leading blanks.
        if (trimmed.TrimLeft().IsEmpty())
            continue;
        if (filled >= 0)
            return -1;
        filled = n;
    }
    if (filled < 0)
        return -1;
    for (int n = 0; n < 3; ++n)
        widths[n] = heights[n] = 0;
    // DT_CALCRECT with word wrap keeps the width and measures downwards; nothing is drawn.
    CRect rect(0, 0, width, 32000);
    widths[filled] = width;
    heights[filled] = dc->DrawText(*texts[filled], &rect, DT_CALCRECT | DT_WORDBREAK | sectionFormats[filled]);
    return heights[filled];
}

int CGRZPrintPageHeaderFooter::CalcSectionWidths(CDC* dc, int width, int widths[3], int heights[3])
{
    for (int n = 0; n < 3; ++n)
        widths[n] = heights[n] = 0;
    if (!dc || !dc->GetSafeHdc())
        return 0;
    int single = CalcSingleSection(dc, width, widths, heights);
    if (single >= 0)
        return single;

    const CString* texts[3] = {&m_leftText, &m_centerText, &m_rightText};
    int extents[3];
    for (int n = 0; n < 3; ++n)
        extents[n] = texts[n]->IsEmpty() ? 0 : static_cast<int>(dc->GetTextExtent(*texts[n]).cx);
    if (extents[0] == 0 && extents[1] == 0 && extents[2] == 0)
        return 0;
    // At least 1, so that an empty section is counted as one line and not as none.
    for (int& extent : extents)
        extent = std::max(extent, 1);

    // Fewest lines for the longest section first, then the widths closest to thirds.
    int margin = width / 9;
    int bestLines = INT_MAX;
    int bestDeviation = INT_MAX;
    int chosen[3] = {1, 1, 1};
    // The limit is width - margin - w1 and shrinks in step with w1, so the third section also
    // keeps at least the margin. For a width of 900 the margin is 100: w1 starts at 100 with w2 up
    // to 700, which leaves w3 at 100.
    int limit = width - 2 * margin;
    for (int w1 = margin; w1 <= width / 2 - margin; w1 += 15, limit -= 15)
    {
        int lines1 = CeilDiv(extents[0], w1);
        for (int w2 = margin; w2 <= limit; w2 += 15)
        {
            int lines2 = CeilDiv(extents[1], w2);
            // A wider w2 may still bring the line count down, so the search goes on.
            if (lines2 > bestLines)
                continue;
            int w3 = width - w1 - w2;
            int lines3 = CeilDiv(extents[2], w3);
            // From here w3 only gets narrower as w2 grows, so no later w2 in this row can do
            // better.
            if (lines3 > bestLines)
                break;
            int lines = std::max({lines1, lines2, lines3});
            int deviation = std::abs(width / 3 - w1) + std::abs(width / 3 - w2) + std::abs(width / 3 - w3);
            // Fewer lines win; deviation only settles ties. With three short texts in a width of
            // 900, each choice needs one line, and 295, 295, 310 is taken with a deviation of 5 +
            // 5 + 10 = 20. On an equal deviation the first one found stays.
            if (lines < bestLines || (lines == bestLines && deviation < bestDeviation))
            {
                bestLines = lines;
                bestDeviation = deviation;
                chosen[0] = w1;
                chosen[1] = w2;
                chosen[2] = w3;
            }
        }
    }

    int tallest = 0;
    for (int n = 0; n < 3; ++n)
    {
        widths[n] = chosen[n];
        CRect rect(0, 0, widths[n], 32000);
        // The line counts above were estimates from the unwrapped length. Real wrapping happens at
        // words, so the heights are measured again at the chosen widths.
        heights[n] = texts[n]->IsEmpty() ? 0
                                         : dc->DrawText(*texts[n], &rect, DT_CALCRECT | DT_WORDBREAK | sectionFormats[n]);
        tallest = std::max(tallest, heights[n]);
    }
    return tallest;
}

void CGRZPrintPageHeaderFooter::Draw(CDC* dc, CRect& rect, BOOL calculateOnly)
{
    if (!dc || !dc->GetSafeHdc())
        return;
    CFont font;
    font.CreateFontIndirect(&m_font);
    // Declared after the font, so it is destroyed before it and the font outlives the selection.
    CDCSelection fontSelection(*dc, &font);
    COLORREF previousColor = dc->SetTextColor(m_textColor);

    int widths[3];
    int heights[3];
    int height = CalcSectionWidths(dc, rect.Width(), widths, heights);
    // The band is narrowed even when only measuring, with 3 units of space added. A text height of
    // 40 puts a header from 100 to 143, and a footer ending at 1000 starts at 957. Without text
    // the band has no height.
    if (m_isHeader)
        rect.bottom = height ? rect.top + height + 3 : rect.top;
    else
        rect.top = height ? rect.bottom - height - 3 : rect.bottom;

    if (!calculateOnly)
    {
        int previousMode = dc->SetBkMode(TRANSPARENT);
        // DT_NOPREFIX prints an ampersand as it is instead of underlining the next character.
        const UINT format = DT_WORDBREAK | DT_NOPREFIX;
        CRect left(rect.left, rect.top, rect.left + widths[0], rect.bottom);
        CRect center(left.right, rect.top, left.right + widths[1], rect.bottom);
        // Anchored to the right edge rather than to the centre section.
        CRect right(rect.right - widths[2], rect.top, rect.right, rect.bottom);
        dc->DrawText(m_leftText, &left, format);
        dc->DrawText(m_centerText, &center, format | DT_CENTER);
        dc->DrawText(m_rightText, &right, format | DT_RIGHT);
        dc->SetBkMode(previousMode);
    }
    dc->SetTextColor(previousColor);
}
