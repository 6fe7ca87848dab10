// CGRZPrintPageHeaderFooter: the header or the footer of every printed page. A format
// string with codes ("&p" page, "&P" pages, "&d"/"&D" short and long date, "&t"/"&T"
// time, "&w" window title, "&b" section break, "&&" ampersand, "\n" new line) becomes,
// for each page, up to three sections: left, centre and right. Draw lays them out side
// by side in widths that need the fewest lines.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"
#include "framework/windows/Geometry.h"

#include <windows.h>

class CDC;
class CGRZPrintOptions;
class CPrintInfo;

class CGRZPrintPageHeaderFooter : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZPrintPageHeaderFooter)
public:
    CGRZPrintPageHeaderFooter(CGRZPrintOptions* owner, BOOL isHeader);

    // Attributes
    // Default: the system's icon title font.
    LOGFONTA& GetFont() { return m_font; }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(COLORREF color) { m_textColor = color; }
    const CString& GetFormatString() const { return m_formatString; }
    void SetFormatString(const char* format) { m_formatString = format; }
    // The sections of the last FormatTexts.
    const CString& GetLeftText() const { return m_leftText; }
    const CString& GetCenterText() const { return m_centerText; }
    const CString& GetRightText() const { return m_rightText; }
    BOOL IsHeader() const { return m_isHeader; }

    // Overridables
    // The three sections for the job's current page; nothing without a format or a job.
    virtual void FormatTexts(CPrintInfo* info, const char* windowTitle);
    // Draws the sections in `rect` (or only measures them) and narrows `rect` to the band
    // used: a header to its top, a footer to its bottom.
    virtual void Draw(CDC* dc, CRect& rect, BOOL calculateOnly = FALSE);
    virtual void CopyFrom(const CGRZPrintPageHeaderFooter* source);
    virtual void Clear();
    virtual BOOL IsEmpty() const;
    // The widths and heights of the three sections for `width`; returns the tallest height.
    virtual int CalcSectionWidths(CDC* dc, int width, int widths[3], int heights[3]);
    // With only one section filled, that one takes the whole width: returns its height,
    // or -1 when more than one section is filled (or none).
    virtual int CalcSingleSection(CDC* dc, int width, int widths[3], int heights[3]);
    // Splits formatted text at "&b" into the three sections.
    virtual void SplitSections(const CString& text);
    // Replaces the date and time codes of `text` in the locale's formats.
    virtual void FormatDateTime(CString& text, LCID locale);

private:
    static void DefaultFont(LOGFONTA& font);

    LOGFONTA m_font;
    COLORREF m_textColor = 0;
    CString m_formatString;
    CString m_leftText;
    CString m_centerText;
    CString m_rightText;
    CGRZPrintOptions* m_owner; // not counted; null for a header or footer of its own
    BOOL m_isHeader;
};
