// Index
// [SECTION] Construction     fonts, texts, glyphs
// [SECTION] Metrics          ReloadMetrics: system colours, Luna schemes, Office styles
// [SECTION] Heights          text and caption fonts, dividers, preview lines, text height
// [SECTION] Lines and fills  grid lines, patterns, tree lines, indent, tint, focus frame
// [SECTION] Header           header backgrounds, group-by box, sort triangle
// [SECTION] Glyphs           expand and check box glyphs
// [SECTION] Editor buttons   themed and classic in-place buttons
#include "report/control/ReportPaintManager.h"

#include "common/ColorManager.h"
#include "common/DrawHelpers.h"
#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportControlResource.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRow.h"

#include <vssym32.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CGRZReportPaintManager, CCmdTarget)

namespace {

// Pattern rows of the grid styles 1 to 3 (small dots, large dots, dashes).
const WORD verticalGridPatterns[3][8] = {
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xCC, 0xCC, 0x33, 0x33, 0xCC, 0xCC, 0x33, 0x33},
    {0xF0, 0xF0, 0xF0, 0xF0, 0x0F, 0x0F, 0x0F, 0x0F},
};
const WORD horizontalGridPatterns[3][8] = {
    {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55},
    {0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33, 0xCC, 0x33},
    {0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0, 0xE0},
};
const WORD dottedTreeLinePattern[8] = {0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55};

const COLORREF magenta = RGB(255, 0, 255);
const int glyphImageSize = 12;
const int glyphImageCount = 6;

COLORREF SystemColor(int index)
{
    return CGRZColorManager::Instance().GetColor(index);
}

// A filled polygon in one colour.
void FillPolygon(CDC* dc, const POINT* points, int count, COLORREF color)
{
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, color);
    CBrush brush;
    brush.CreateSolidBrush(color);
    HPEN previousPen = dc->SelectObject(&pen);
    HBRUSH previousBrush = dc->SelectObject(&brush);
    dc->Polygon(points, count);
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
}

} // namespace

// [SECTION] Construction

CGRZReportPaintManager::CGRZReportPaintManager()
{
    LOGFONTA base = {};
    ::SystemParametersInfoA(SPI_GETICONTITLELOGFONT, sizeof(base), &base, 0);
    ChangeTextFont(base);
    m_captionFont.CreateFontIndirect(&base);
    m_previewFont.CreateFontIndirect(&base);

    m_noItemsText.LoadString(GRZ_IDS_REPORT_NOITEMS);
    m_groupByHintText.LoadString(GRZ_IDS_REPORT_GROUPBYHINT);
    m_noFieldsText.LoadString(GRZ_IDS_REPORT_NOFIELDS);
    if (m_sortByText.LoadString(GRZ_IDS_REPORT_SORTBY))
        m_sortByText += ' ';

    m_glyphImages.SetTransparentColor(magenta);
    m_glyphImages.StoreImagesFromResource(GRZ_IDB_REPORT_GLYPHS, nullptr, glyphImageCount, glyphImageSize,
                                          glyphImageSize);

    ReloadMetrics();
}

CGRZReportPaintManager::~CGRZReportPaintManager() = default;

void CGRZReportPaintManager::BindControl(CGRZReportControl* control)
{
    m_control = control;
}

// [SECTION] Metrics

void CGRZReportPaintManager::ReloadMetrics()
{
    CGRZColorManager& colors = CGRZColorManager::Instance();
    colors.RefreshColors();

    m_face3DColor.SetStandardValue(colors.GetColor(COLOR_3DFACE));
    m_buttonTextColor.SetStandardValue(colors.GetColor(COLOR_BTNTEXT));
    m_headerShadowColor.SetStandardValue(colors.GetColor(COLOR_3DSHADOW));
    m_selectedRowBackColor.SetStandardValue(colors.GetColor(COLOR_HIGHLIGHT));
    m_selectedRowTextColor.SetStandardValue(colors.GetColor(COLOR_HIGHLIGHTTEXT));
    m_textColor.SetStandardValue(colors.GetColor(COLOR_WINDOWTEXT));
    m_headerLightColor.SetStandardValue(colors.GetColor(COLOR_3DHIGHLIGHT));
    m_controlBackColor.SetStandardValue(colors.GetColor(COLOR_WINDOW));

    for (CGRZPaintManagerColor* copy : {&m_indentColor, &m_headerFaceColor, &m_groupShadeBackColor,
                                        &m_inactiveSelectedBackColor})
        copy->SetStandardValue(m_face3DColor);
    for (CGRZPaintManagerColor* copy : {&m_captionTextColor, &m_groupShadeTextColor, &m_inactiveSelectedTextColor})
        copy->SetStandardValue(m_buttonTextColor);
    for (CGRZPaintManagerColor* copy : {&m_gridColor, &m_groupLineColor, &m_groupTextColor, &m_groupBoxBackColor,
                                        &m_groupBoxTextColor, &m_columnSeparatorColor})
        copy->SetStandardValue(m_headerShadowColor);
    m_columnShadowColor.SetStandardValue((COLORREF)-1);
    m_hyperlinkColor.SetStandardValue(0xFF0000);
    m_sortedColumnTint.SetStandardValue(0xF5F5F5);
    m_dropMarkerColor.SetStandardValue(0x0000FF);

    m_headerTheme.Open(nullptr, "HEADER");
    m_buttonTheme.Open(nullptr, "BUTTON");
    m_comboBoxTheme.Open(nullptr, "COMBOBOX");
    m_spinTheme.Open(nullptr, "SPIN");

    int scheme = colors.GetLunaScheme();
    if (scheme != CGRZColorManager::lunaNone)
        ApplyLunaColors(scheme);
    if (m_columnStyle == columnOffice2007)
        ApplyOffice2007Colors();
    else if (m_columnStyle == columnOffice2003)
        ApplyOffice2003Colors(scheme);

    DeleteBrushCaches();
    m_headerRecordsDividerColor.SetStandardValue(0x00000F);
    m_footerRecordsDividerColor.SetStandardValue(0x00000F);
    m_freezeDividerColor.SetStandardValue(0xDE0000);

    LOGFONTA caption = {};
    m_captionFont.GetLogFont(&caption);
    ChangeCaptionFont(caption);
}

void CGRZReportPaintManager::ApplyLunaColors(int scheme)
{
    switch (scheme)
    {
    case CGRZColorManager::lunaOlive:
        m_groupLineColor.SetStandardValue(9422005);
        m_groupShadeBackColor.SetStandardValue(9550511);
        m_groupTextColor.SetStandardValue(5540211);
        m_gridColor.SetStandardValue(14805482);
        break;
    case CGRZColorManager::lunaSilver:
        m_groupLineColor.SetStandardValue(12428453);
        m_groupShadeBackColor.SetStandardValue(15459813);
        m_groupTextColor.SetStandardValue(9531248);
        m_gridColor.SetStandardValue(15459813);
        break;
    default:
        m_groupLineColor.SetStandardValue(14722171);
        m_groupShadeBackColor.SetStandardValue(16505534);
        m_groupTextColor.SetStandardValue(12150839);
        m_gridColor.SetStandardValue(14805482);
        break;
    }
    m_indentColor.SetStandardValue(13233917);
}

// The built-in Office 2007 colours: the program carries no resource colour set for it.
void CGRZReportPaintManager::ApplyOffice2007Colors()
{
    m_pressedColumnGradient.SetStandardValue(0xFFDDC4, 0xFFFDFC);
    m_normalColumnGradient.SetStandardValue(0xFFFDFC, 0xFFDDC4);
    m_columnShadowColor.SetStandardValue(13603685);
    m_columnSeparatorColor.SetStandardValue(16762522);
    m_groupBoxBackColor.SetStandardValue(16773091);
    m_groupBoxTextColor.SetStandardValue(2902834);
    m_groupShadeBackColor.SetStandardValue(16505534);
    m_groupLineColor.SetStandardValue(14261615);
    m_indentColor.SetStandardValue(13233917);

    m_hotColumnGradient.SetStandardValue(m_normalColumnGradient.light, m_normalColumnGradient.dark);
    m_groupTextColor.SetStandardValue(m_groupBoxTextColor);
    m_groupLineColor.SetStandardValue(m_columnSeparatorColor);
}

void CGRZReportPaintManager::ApplyOffice2003Colors(int scheme)
{
    CGRZColorManager& colors = CGRZColorManager::Instance();
    COLORREF face = colors.GetColor(COLOR_3DFACE);
    COLORREF window = colors.GetColor(COLOR_WINDOW);
    m_normalColumnGradient.SetStandardValue(CGRZColorManager::BlendColors(face, window, 205 / 255.0), face);
    COLORREF hot = colors.GetColor(CGRZColorManager::colorHotFace);
    COLORREF pressed = colors.GetColor(CGRZColorManager::colorPressedFace);
    m_hotColumnGradient.SetStandardValue(hot, hot);
    m_pressedColumnGradient.SetStandardValue(pressed, pressed);
    m_columnShadowColor.SetStandardValue(colors.GetColor(CGRZColorManager::colorHeaderShadow));
    m_columnSeparatorColor.SetStandardValue(colors.GetColor(CGRZColorManager::colorSeparator));

    if (scheme == CGRZColorManager::lunaNone)
        return;
    switch (scheme)
    {
    case CGRZColorManager::lunaOlive:
        m_normalColumnGradient.SetStandardValue(14612468, 9553591);
        m_columnShadowColor.SetStandardValue(5800032);
        m_columnSeparatorColor.SetStandardValue(5800032);
        break;
    case CGRZColorManager::lunaSilver:
        m_normalColumnGradient.SetStandardValue(16446707, 11900825);
        m_columnShadowColor.SetStandardValue(9731196);
        m_columnSeparatorColor.SetStandardValue(9399662);
        break;
    default:
        m_normalColumnGradient.SetStandardValue(16706781, 14854529);
        m_columnShadowColor.SetStandardValue(10248507);
        m_columnSeparatorColor.SetStandardValue(13339754);
        break;
    }
    m_pressedColumnGradient.SetStandardValue(4951806, 9162751);
    m_hotColumnGradient.SetStandardValue(13169407, 9950463);
}

void CGRZReportPaintManager::DeleteBrushCaches()
{
    m_verticalGridBrush.DeleteObject();
    m_horizontalGridBrush.DeleteObject();
    m_treeLineBrush.DeleteObject();
}

COLORREF CGRZReportPaintManager::ResolveBackColor(CGRZReportControl*)
{
    return m_controlBackColor;
}

COLORREF CGRZReportPaintManager::BlendColor(COLORREF a, COLORREF b, double t)
{
    return CGRZColorManager::BlendColors(a, b, t);
}

// [SECTION] Heights

void CGRZReportPaintManager::ChangeTextFont(const LOGFONTA& logFont)
{
    m_textFont.CreateFontIndirect(&logFont);
    LOGFONTA bold = logFont;
    bold.lfWeight = FW_BOLD;
    m_textBoldFont.CreateFontIndirect(&bold);
    m_rowHeight = std::max(MeasureSpaceHeight(m_textFont) + 4, 18);
}

void CGRZReportPaintManager::ChangeCaptionFont(const LOGFONTA& logFont)
{
    m_captionFont.CreateFontIndirect(&logFont);
    m_headerRowHeight = m_footerRowHeight = m_headerHeightFormula.Apply(MeasureSpaceHeight(m_captionFont));
}

int CGRZReportPaintManager::MeasureRow(CDC* dc, CGRZReportRow* row, int width)
{
    return MeasureRowFixed(dc, row);
}

int CGRZReportPaintManager::MeasureRowFixed(CDC*, CGRZReportRow* row)
{
    if (row && row->IsGroupRow())
        return m_rowHeight + (m_shadeGroupHeadings ? 6 : 16);
    return m_rowHeight + (m_horizontalGridStyle != gridNone ? 1 : 0);
}

int CGRZReportPaintManager::MeasureHeaderRow(CGRZReportControl* control, CDC* dc)
{
    if (m_uniformRowHeight || !control || !dc)
        return m_headerRowHeight;
    int height = m_headerRowHeight;
    CGRZReportColumns* columns = control->GetColumns();
    for (int n = 0; n < columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* column = columns->GetVisibleAt(n);
        if (column->GetHeaderAlignment() & DT_WORDBREAK)
            height = std::max(height, MeasureColumnCaption(dc, column, column->GetWidth()));
        if (CGRZImageManagerIcon* icon = LookupControlImage(control, column->GetIconID()))
            height = std::max(height, icon->GetHeight() + 2);
    }
    return height;
}

int CGRZReportPaintManager::GetHeaderRowHeight()
{
    return m_headerRowHeight;
}

int CGRZReportPaintManager::MeasureFooterRow(CGRZReportControl* control, CDC* dc)
{
    if (!control || !dc)
        return m_footerRowHeight;
    int height = 22;
    CGRZReportColumns* columns = control->GetColumns();
    for (int n = 0; n < columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* column = columns->GetVisibleAt(n);
        if (column->GetFooterText().IsEmpty())
            continue;
        BOOL wrap = !m_uniformRowHeight && (column->GetFooterAlignment() & DT_WORDBREAK);
        HFONT previous = dc->SelectObject(GetColumnFont(column));
        int textHeight = MeasureTextHeight(dc, column->GetFooterText(), column->GetWidth() - 3, wrap);
        dc->SelectObject(previous);
        height = std::max(height, textHeight + 2 * 3);
    }
    return height;
}

int CGRZReportPaintManager::MeasureColumnCaption(CDC* dc, CGRZReportColumn* column, int width)
{
    int textWidth = width - 6;
    if (CGRZImageManagerIcon* icon = LookupControlImage(m_control, column->GetIconID()))
        textWidth -= icon->GetWidth() + 8;
    if (column->ShowsSortMark())
        textWidth -= 27;
    HFONT previous = dc->SelectObject(GetColumnFont(column));
    int height = MeasureTextHeight(dc, column->GetCaption(), std::max(textWidth, 1), TRUE);
    dc->SelectObject(previous);
    return height + 8;
}

CFont* CGRZReportPaintManager::GetColumnFont(CGRZReportColumn* column)
{
    return column->GetHeaderFont() ? column->GetHeaderFont() : &m_captionFont;
}

CGRZImageManagerIcon* CGRZReportPaintManager::LookupControlImage(CGRZReportControl* control, int image) const
{
    if (!control || image < 0)
        return nullptr;
    return control->GetImageManager()->LookupImage(static_cast<UINT>(image), 0);
}

int CGRZReportPaintManager::MeasureHeaderRecordsDivider() const
{
    return MeasureDivider(m_headerRecordsDividerStyle);
}

int CGRZReportPaintManager::MeasureFooterRecordsDivider() const
{
    return MeasureDivider(m_footerRecordsDividerStyle);
}

int CGRZReportPaintManager::MeasureDivider(int style)
{
    switch (style & ~dividerShade)
    {
    case dividerThin:
        return 1;
    case dividerBold:
        return 2;
    case dividerOutlook:
        return 8;
    default:
        return 0;
    }
}

void CGRZReportPaintManager::PaintRecordsDivider(CDC* dc, const RECT& rect, CGRZReportControl* control, BOOL header,
                                                 BOOL vScrollShown)
{
    int style = header ? m_headerRecordsDividerStyle : m_footerRecordsDividerStyle;
    COLORREF color = header ? m_headerRecordsDividerColor : m_footerRecordsDividerColor;
    if (style == dividerNone)
        return;
    if (style & dividerOutlook)
        PaintOutlookDivider(dc, rect);
    else if (style & (dividerThin | dividerBold))
        dc->FillSolidRect(&rect, color);

    if (!(style & dividerShade) || !control)
        return;
    const int shadeHeight = 4;
    int position = control->GetScrollPos(SB_VERT);
    if (header && position != 0)
        CGRZDrawHelpers::GradientFill(dc, CRect(rect.left, rect.bottom, rect.right, rect.bottom + shadeHeight), color,
                                      RGB(255, 255, 255), FALSE);
    else if (!header && vScrollShown && position < control->GetScrollLimit(SB_VERT))
        CGRZDrawHelpers::GradientFill(dc, CRect(rect.left, rect.top - shadeHeight, rect.right, rect.top),
                                      RGB(255, 255, 255), color, FALSE);
}

void CGRZReportPaintManager::PaintOutlookDivider(CDC* dc, const RECT& rect)
{
    COLORREF face = m_headerFaceColor;
    COLORREF shadow = m_headerShadowColor;
    int width = rect.right - rect.left;
    switch (m_columnStyle)
    {
    case columnShaded:
        dc->FillSolidRect(&rect, face);
        PaintHorizontalLine(dc, rect.left, rect.bottom - 2, width, BlendColor(face, shadow, 0.4));
        PaintHorizontalLine(dc, rect.left, rect.bottom - 1, width, BlendColor(face, shadow, 0.6));
        break;
    case columnOffice2003:
        CGRZDrawHelpers::GradientFill(dc, rect, m_normalColumnGradient.light, m_normalColumnGradient.dark, FALSE);
        PaintHorizontalLine(dc, rect.left, rect.bottom - 1, width, m_columnShadowColor);
        break;
    case columnOffice2007:
        dc->FillSolidRect(&rect, BlendColor(m_normalColumnGradient.light, m_normalColumnGradient.dark, 0.4));
        PaintHorizontalLine(dc, rect.left, rect.top, width, RGB(255, 255, 255));
        PaintHorizontalLine(dc, rect.left, rect.bottom - 1, width, m_columnSeparatorColor);
        break;
    case columnExplorer:
    {
        dc->FillSolidRect(&rect, face);
        dc->Draw3dRect(&rect, m_headerLightColor, m_buttonTextColor);
        CRect inner = rect;
        inner.DeflateRect(1, 1);
        dc->Draw3dRect(inner, face, shadow);
        break;
    }
    default:
        dc->FillSolidRect(&rect, face);
        dc->Draw3dRect(&rect, m_headerLightColor, shadow);
        break;
    }
}

int CGRZReportPaintManager::CountPreviewLines(CDC* dc, const RECT& rect, const CString& text)
{
    int width = rect.right - rect.left;
    if (width <= 0)
        return 0;
    CSize extent = dc->GetTextExtent(text);
    if (extent.cx / width >= m_previewLineLimit)
        return m_previewLineLimit;
    CRect laidOut = rect;
    dc->DrawText(text, laidOut, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    int spaceHeight = dc->GetTextExtent(" ", 1).cy;
    if (spaceHeight <= 0)
        return 0;
    return std::min(laidOut.Height() / spaceHeight, m_previewLineLimit);
}

int CGRZReportPaintManager::MeasureTextHeight(CDC* dc, const CString& text, int width, BOOL wordBreak)
{
    CRect rect(0, 0, width, 0);
    dc->DrawText(text, rect, DT_CALCRECT | DT_NOPREFIX | (wordBreak ? DT_WORDBREAK : DT_SINGLELINE));
    return rect.Height();
}

int CGRZReportPaintManager::MeasureSpaceHeight(CFont& font)
{
    CClientDC dc(nullptr);
    HFONT previous = dc.SelectObject(&font);
    int height = dc.GetTextExtent(" ", 1).cy;
    dc.SelectObject(previous);
    return height;
}

// [SECTION] Lines and fills

void CGRZReportPaintManager::ChangeGridStyle(BOOL vertical, int style)
{
    if (vertical)
    {
        m_verticalGridStyle = style;
        m_verticalGridBrush.DeleteObject();
    }
    else
    {
        m_horizontalGridStyle = style;
        m_horizontalGridBrush.DeleteObject();
    }
}

void CGRZReportPaintManager::PaintGridLines(CDC* dc, BOOL vertical, const RECT& rect)
{
    int style = vertical ? m_verticalGridStyle : m_horizontalGridStyle;
    if (style <= gridNone || style > gridSolid)
        return;
    CRect strip = vertical ? CRect(rect.right - 1, rect.top, rect.right, rect.bottom)
                           : CRect(rect.left, rect.bottom, rect.right, rect.bottom + 1);
    if (style == gridSolid)
    {
        dc->FillSolidRect(strip, m_gridColor);
        return;
    }
    const WORD* pattern = vertical ? verticalGridPatterns[style - 1] : horizontalGridPatterns[style - 1];
    PaintPatternRect(dc, vertical ? m_verticalGridBrush : m_horizontalGridBrush, strip, pattern, m_gridColor);
}

void CGRZReportPaintManager::PaintPatternRect(CDC* dc, CBrush& brush, const RECT& rect, const WORD pattern[8],
                                              COLORREF color)
{
    if (!brush.GetSafeHandle() && !CGRZDrawHelpers::CreatePatternBrush(brush, pattern))
        return;
    CGRZDrawHelpers::FillPattern(dc, brush, rect, color);
}

void CGRZReportPaintManager::PaintTreeLine(CDC* dc, int x, int y, int cx, int cy, COLORREF color)
{
    CRect rect(x, y, x + cx, y + cy);
    if (m_treeLineStyle == treeLinesDotted)
        PaintPatternRect(dc, m_treeLineBrush, rect, dottedTreeLinePattern, m_headerShadowColor);
    else
        dc->FillSolidRect(rect, color);
}

void CGRZReportPaintManager::PaintHorizontalLine(CDC* dc, int x, int y, int cx, COLORREF color)
{
    dc->FillSolidRect(x, y, cx, 1, color);
}

void CGRZReportPaintManager::PaintVerticalLine(CDC* dc, int x, int y, int cy, COLORREF color)
{
    dc->FillSolidRect(x, y, 1, cy, color);
}

void CGRZReportPaintManager::PaintLine(CDC* dc, int x, int y, int dx, int dy, CPen* pen)
{
    HPEN previous = dc->SelectObject(pen);
    dc->MoveTo(x, y);
    dc->LineTo(x + dx, y + dy);
    dc->SelectObject(previous);
}

void CGRZReportPaintManager::PaintIndent(CDC* dc, const RECT& rect)
{
    dc->FillSolidRect(&rect, m_indentColor);
}

void CGRZReportPaintManager::PaintSortedColumnTint(CDC* dc, const RECT& rect)
{
    if (m_tintSortedColumns)
        dc->FillSolidRect(&rect, m_sortedColumnTint);
}

void CGRZReportPaintManager::PaintFocusFrame(CDC* dc, const RECT& rect)
{
    COLORREF previousBack = dc->SetBkColor(m_controlBackColor);
    COLORREF previousText = dc->SetTextColor(m_textColor);
    dc->DrawFocusRect(&rect);
    dc->SetTextColor(previousText);
    dc->SetBkColor(previousBack);
}

// [SECTION] Header

void CGRZReportPaintManager::PaintHeaderRowBackground(CDC* dc, const RECT& rect)
{
    dc->FillSolidRect(&rect, m_headerFaceColor);
}

void CGRZReportPaintManager::PaintHeaderBackground(CDC* dc, const RECT& rect)
{
    COLORREF lines[4];
    COLORREF bottomLine;
    if (IsOfficeStyle())
    {
        COLORREF dark = m_normalColumnGradient.dark;
        COLORREF shadow = m_columnShadowColor;
        CGRZDrawHelpers::GradientFill(dc, rect, m_normalColumnGradient.light, dark, FALSE);
        lines[0] = m_columnStyle == columnOffice2003 ? COLORREF(m_controlBackColor) : COLORREF(m_groupBoxBackColor);
        lines[1] = shadow;
        lines[2] = BlendColor(dark, shadow, 0.25);
        lines[3] = BlendColor(dark, shadow, 0.1);
        bottomLine = shadow;
    }
    else
    {
        COLORREF face = m_headerFaceColor;
        COLORREF shadow = m_headerShadowColor;
        dc->FillSolidRect(&rect, face);
        lines[0] = m_controlBackColor;
        lines[1] = shadow;
        lines[2] = BlendColor(face, shadow, 0.6);
        lines[3] = BlendColor(face, shadow, 0.25);
        bottomLine = shadow;
    }
    int width = rect.right - rect.left;
    for (int i = 0; i < 4; ++i)
        PaintHorizontalLine(dc, rect.left, rect.top + i, width, lines[i]);
    PaintHorizontalLine(dc, rect.left, rect.bottom - 1, width, bottomLine);
}

void CGRZReportPaintManager::PaintGroupBoxBackground(CDC* dc, const RECT& rect)
{
    dc->FillSolidRect(&rect, m_groupBoxBackColor);
}

void CGRZReportPaintManager::PaintGroupBoxHint(CDC* dc, const RECT& rect)
{
    HFONT previousFont = dc->SelectObject(&m_captionFont);
    int textWidth = dc->GetTextExtent(m_groupByHintText).cx;
    CRect box(rect.left, rect.top, rect.left + std::max(textWidth + 8, 55), rect.bottom);
    if (m_columnStyle != columnOffice2007)
        dc->FillSolidRect(box, m_headerFaceColor);
    int previousMode = dc->SetBkMode(TRANSPARENT);
    COLORREF previousColor = dc->SetTextColor(m_groupBoxTextColor);
    dc->DrawText(m_groupByHintText, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SetTextColor(previousColor);
    dc->SetBkMode(previousMode);
    dc->SelectObject(previousFont);
}

int CGRZReportPaintManager::PaintSortArrow(CDC* dc, const RECT& rect, BOOL ascending)
{
    const int arrowSpace = 16;
    int space = rect.right - rect.left;
    if (space < arrowSpace)
        return space;

    CGRZImageManagerIcon* image =
        m_glyphImages.LookupImage(ascending ? glyphSortAscending : glyphSortDescending, 0);
    if (image)
    {
        int top = rect.top + (rect.bottom - rect.top - image->GetHeight()) / 2;
        image->Draw(*dc, rect.left + 1, top);
        return std::max(image->GetWidth() + 1, arrowSpace);
    }

    // A triangle 8 pixels wide and 4 high, centred on (left + 10, middle).
    int x = rect.left + 10;
    int y = (rect.top + rect.bottom) / 2;
    int tipY = ascending ? y - 2 : y + 2;
    int baseY = ascending ? y + 2 : y - 2;
    POINT triangle[3] = {{x, tipY}, {x + 4, baseY}, {x - 4, baseY}};
    if (m_columnStyle == columnExplorer || m_columnStyle == columnOffice2007)
    {
        FillPolygon(dc, triangle, 3, m_columnSeparatorColor);
        return arrowSpace;
    }

    // Outlined: lit from the top left, so the right and lower edges are light.
    CPen light;
    light.CreatePen(PS_SOLID, 1, m_headerLightColor);
    CPen shadow;
    shadow.CreatePen(PS_SOLID, 1, m_headerShadowColor);
    HPEN previous = dc->SelectObject(&shadow);
    dc->MoveTo(triangle[2]);
    dc->LineTo(triangle[0]);
    if (!ascending)
    {
        dc->MoveTo(triangle[2]);
        dc->LineTo(triangle[1]);
    }
    dc->SelectObject(&light);
    dc->MoveTo(triangle[0]);
    dc->LineTo(triangle[1]);
    if (ascending)
    {
        dc->MoveTo(triangle[1]);
        dc->LineTo(triangle[2]);
    }
    dc->SelectObject(previous);
    return arrowSpace;
}

// [SECTION] Glyphs

CSize CGRZReportPaintManager::PaintGlyph(CDC* dc, const RECT& rect, int glyph)
{
    BOOL checkBox = glyph >= glyphUnchecked && glyph <= glyphCheckedDisabled;
    if (checkBox && m_columnStyle == columnExplorer && m_buttonTheme.IsAvailable())
    {
        static const int states[] = {CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, CBS_UNCHECKEDDISABLED,
                                     CBS_CHECKEDDISABLED};
        int state = states[glyph - glyphUnchecked];
        HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
        CSize size = m_buttonTheme.GetPartSize(hdc, BP_CHECKBOX, state);
        if (dc)
        {
            int top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
            m_buttonTheme.DrawBackground(hdc, BP_CHECKBOX, state,
                                         CRect(rect.left, top, rect.left + size.cx, top + size.cy));
        }
        return size;
    }

    CGRZImageManagerIcon* image = m_glyphImages.LookupImage(glyph, 16);
    if (!image)
        return CSize(0, 0);
    int height = rect.bottom - rect.top;
    if (dc && image->GetHeight() < height)
        image->Draw(*dc, rect.left + 1, rect.top + (height - image->GetHeight()) / 2);
    return CSize(image->GetWidth() + 1, image->GetHeight() + 1);
}

// [SECTION] Editor buttons

void CGRZReportPaintManager::SplitSpinButton(const RECT& rect, CRect& upper, CRect& lower)
{
    int half = (rect.bottom - rect.top) / 2;
    upper = CRect(rect.left, rect.top, rect.right, rect.bottom - half);
    lower = upper;
    lower.OffsetRect(0, half);
}

void CGRZReportPaintManager::PaintEditorButton(CDC* dc, const GRZ_EDITORBUTTON_STATE& button)
{
    BOOL pressed = button.pressed && button.hot;
    BOOL upperPressed = button.hot && button.spinPart == 1;
    BOOL lowerPressed = button.hot && button.spinPart == 2;
    const CRect rect = button.rect;
    CRect upper, lower;
    SplitSpinButton(rect, upper, lower);

    const CGRZVisualStyles* theme = nullptr;
    if (m_themedEditorButtons)
    {
        if (button.buttonId == buttonDropDown)
            theme = &m_comboBoxTheme;
        else if (button.buttonId == buttonExpand)
            theme = &m_buttonTheme;
        else if (button.buttonId == buttonSpin)
            theme = &m_spinTheme;
        if (theme && !theme->IsAvailable())
            theme = nullptr;
    }

    if (theme)
    {
        switch (button.buttonId)
        {
        case buttonDropDown:
            theme->DrawBackground(*dc, CP_DROPDOWNBUTTON, pressed ? CBXS_PRESSED : CBXS_NORMAL, rect);
            break;
        case buttonExpand:
        {
            dc->FillSolidRect(rect, SystemColor(COLOR_3DFACE));
            int state = pressed ? PBS_PRESSED : (::GetFocus() == button.hwnd && button.hwnd) ? PBS_DEFAULTED : PBS_NORMAL;
            theme->DrawBackground(*dc, BP_PUSHBUTTON, state, rect);
            PaintEditorButtonDots(dc, rect);
            break;
        }
        default:
            theme->DrawBackground(*dc, SPNP_UP, upperPressed ? UPS_PRESSED : UPS_NORMAL, upper);
            theme->DrawBackground(*dc, SPNP_DOWN, lowerPressed ? DNS_PRESSED : DNS_NORMAL, lower);
            break;
        }
        return;
    }

    if (button.buttonId == buttonSpin)
    {
        PaintEditorButtonFrame(dc, upper, upperPressed);
        PaintEditorButtonFrame(dc, lower, lowerPressed);
    }
    else
    {
        PaintEditorButtonFrame(dc, rect, pressed);
    }

    COLORREF text = SystemColor(COLOR_BTNTEXT);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, text);
    CBrush brush;
    brush.CreateSolidBrush(text);
    HPEN previousPen = dc->SelectObject(&pen);
    HBRUSH previousBrush = dc->SelectObject(&brush);
    CPoint centre = rect.CenterPoint();
    if (button.buttonId == buttonDropDown)
    {
        POINT triangle[3] = {{centre.x - 3, centre.y - 1}, {centre.x + 3, centre.y - 1}, {centre.x, centre.y + 2}};
        dc->Polygon(triangle, 3);
    }
    else if (button.buttonId == buttonExpand)
    {
        PaintEditorButtonDots(dc, rect);
    }
    else
    {
        int g = centre.x;
        int e = centre.y - rect.Height() / 4;
        int e2 = e + rect.Height() / 2;
        POINT up[3] = {{g - 2, e + 1}, {g + 2, e + 1}, {g, e - 1}};
        POINT down[3] = {{g - 2, e2 - 1}, {g + 2, e2 - 1}, {g, e2 + 1}};
        dc->Polygon(up, 3);
        dc->Polygon(down, 3);
    }
    dc->SelectObject(previousBrush);
    dc->SelectObject(previousPen);
}

void CGRZReportPaintManager::PaintEditorButtonFrame(CDC* dc, const RECT& rect, BOOL pressed)
{
    dc->FillSolidRect(&rect, SystemColor(COLOR_3DFACE));
    if (pressed)
    {
        dc->Draw3dRect(&rect, SystemColor(COLOR_3DDKSHADOW), SystemColor(COLOR_WINDOW));
        return;
    }
    dc->Draw3dRect(&rect, SystemColor(COLOR_3DFACE), SystemColor(COLOR_3DDKSHADOW));
    CRect inner = rect;
    ::InflateRect(&inner, -1, -1);
    dc->Draw3dRect(inner, SystemColor(COLOR_WINDOW), SystemColor(COLOR_3DSHADOW));
}

// Three 2 x 2 dots along the bottom, in the pen and brush selected into dc.
void CGRZReportPaintManager::PaintEditorButtonDots(CDC* dc, const RECT& rect)
{
    for (int i = 0; i < 3; ++i)
        dc->Rectangle(rect.left + 3 + 4 * i, rect.bottom - 5, rect.left + 5 + 4 * i, rect.bottom - 3);
}
