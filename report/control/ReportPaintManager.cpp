#include "report/control/ReportPaintManager.h"

#include "framework/windows/DC.h"
#include "report/model/ReportRow.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGRZReportPaintManager, CCmdTarget)

CGRZReportPaintManager::CGRZReportPaintManager()
{
    LOGFONTA base = {};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(base), &base, 0);
    ChangeTextFont(base);
    m_previewFont.CreateFontIndirect(&base);
    m_captionFont.CreateFontIndirect(&base);
    ReloadMetrics();
}

void CGRZReportPaintManager::ReloadMetrics()
{
    m_controlBackColor = ::GetSysColor(COLOR_WINDOW);
    m_textColor = ::GetSysColor(COLOR_WINDOWTEXT);
    m_selectedRowBackColor = ::GetSysColor(COLOR_HIGHLIGHT);
    m_selectedRowTextColor = ::GetSysColor(COLOR_HIGHLIGHTTEXT);
    m_gridColor = ::GetSysColor(COLOR_3DSHADOW);
    m_headerFaceColor = ::GetSysColor(COLOR_3DFACE);
    m_captionTextColor = ::GetSysColor(COLOR_BTNTEXT);
    LOGFONTA caption = {};
    m_captionFont.GetLogFont(&caption);
    ChangeCaptionFont(caption);
}

void CGRZReportPaintManager::ChangeTextFont(const LOGFONTA& logFont)
{
    m_textFont.CreateFontIndirect(&logFont);
    LOGFONTA bold = logFont;
    bold.lfWeight = FW_BOLD;
    m_textBoldFont.CreateFontIndirect(&bold);
    int spaceHeight = MeasureSpaceHeight(m_textFont);
    m_rowHeight = std::max(spaceHeight + 4, 18);
}

void CGRZReportPaintManager::ChangeCaptionFont(const LOGFONTA& logFont)
{
    m_captionFont.CreateFontIndirect(&logFont);
    int spaceHeight = MeasureSpaceHeight(m_captionFont);
    m_headerRowHeight = m_footerRowHeight = spaceHeight * 11 / 10 + 8;
}

int CGRZReportPaintManager::MeasureRow(CDC* dc, CGRZReportRow* row, int width)
{
    return MeasureRowFixed(dc, row);
}

int CGRZReportPaintManager::MeasureRowFixed(CDC*, CGRZReportRow* row)
{
    if (row && row->IsGroupRow())
        return m_rowHeight + (m_shadeGroupHeadings ? 6 : 16);
    return m_rowHeight + (m_horizontalGridStyle != 0 ? 1 : 0);
}

int CGRZReportPaintManager::MeasureHeaderRow(CGRZReportControl*, CDC*)
{
    return m_headerRowHeight;
}

int CGRZReportPaintManager::MeasureFooterRow(CGRZReportControl*, CDC*)
{
    return m_footerRowHeight;
}

int CGRZReportPaintManager::MeasureHeaderRecordsDivider() const
{
    return MeasureDivider(m_headerRecordsDividerStyle);
}

int CGRZReportPaintManager::MeasureFooterRecordsDivider() const
{
    return MeasureDivider(m_footerRecordsDividerStyle);
}

void CGRZReportPaintManager::PaintGlyph(CDC* dc, const RECT& rect, int glyph, COLORREF color)
{
    if (glyph != 0 && glyph != 1)
        return;
    int size = GetGlyphSize();
    CRect box(CPoint((rect.left + rect.right - size) / 2, (rect.top + rect.bottom - size) / 2), CSize(size, size));
    dc->Draw3dRect(&box, color, color);
    dc->FillSolidRect(box.left + 2, box.top + size / 2, size - 4, 1, color);
    if (glyph == 1)
        dc->FillSolidRect(box.left + size / 2, box.top + 2, 1, size - 4, color);
}

void CGRZReportPaintManager::PaintRecordsDivider(CDC* dc, const RECT& rect, BOOL headerRecords)
{
    dc->FillSolidRect(&rect, headerRecords ? GetHeaderRecordsDividerColor() : GetFooterRecordsDividerColor());
}

int CGRZReportPaintManager::MeasureDivider(int style)
{
    switch (style & ~4)
    {
    case 1:
        return 1;
    case 2:
        return 2;
    case 8:
        return 8;
    default:
        return 0;
    }
}

int CGRZReportPaintManager::MeasureSpaceHeight(CFont& font)
{
    CClientDC dc(nullptr);
    HFONT previous = dc.SelectObject(&font);
    int height = dc.GetTextExtent(" ", 1).cy;
    dc.SelectObject(previous);
    return height;
}
