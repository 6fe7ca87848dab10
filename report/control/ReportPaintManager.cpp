// Index
// [SECTION] Construction     fonts, texts, glyphs
// [SECTION] Metrics          ReloadMetrics: system colours, Luna schemes, Office styles
// [SECTION] Heights          fonts, rows, header and footer, dividers, preview lines, text
// [SECTION] Lines and fills  grid lines, patterns, tree lines, indent, tint, focus frame,
//                            records dividers
// [SECTION] Header           header backgrounds, group-by box, column headers and footers,
//                            sort triangle
// [SECTION] Glyphs           expand and check box glyphs
// [SECTION] Editor buttons   themed and classic in-place buttons
// [SECTION] Rows and cells   frozen divider, group rows, tree lines, cell images and captions
// [SECTION] Links and item controls   captions holding hyperlinks, buttons in cells
//
// Body painting: CGRZReportControl::PaintBodyRows -> row Draw -> item Draw -> PaintTreeLines,
// PaintGlyph, PaintCellImage, item DrawControls -> PaintCellControls, PaintCellCaption ->
// PaintTextLine (one line) or PaintWrappedText -> PaintTextRun; both draw links through
// PaintTextSegment and plain pieces through PaintClippedText; group row Draw -> PaintGroupRow.
#include "report/control/ReportPaintManager.h"

#include "common/ColorManager.h"
#include "common/DrawHelpers.h"
#include "framework/core/RefPtr.h"
#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportControlResource.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemControl.h"
#include "report/control/ReportRow.h"
#include "report/parts/ReportHeader.h"

#include <vssym32.h>

#include <algorithm>
#include <iterator>
#include <utility>
#include <vector>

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
const COLORREF white = RGB(255, 255, 255);
const int glyphImageSize = 12;
const int glyphImageCount = 6;
// Room a column header keeps right of its caption for the sort triangle, and what the
// triangle itself takes, at 96 DPI.
const int sortSpace = 27;
const int arrowSpace = 16;

// Group row icon alignment: horizontal in bits 0-3, vertical in bits 8-11.
const int groupIconLeft = 0x1;
const int groupIconAfterGlyph = 0x2;
const int groupIconAfterCaption = 0x4;
const int groupIconTop = 0x1;
const int groupIconFullHeight = 0x2;
const int groupIconCentred = 0x4;

// Stands for a space inside a hyperlink, where a word layout must not break the line.
const char protectedSpace = 1;

// The alignment bits of a cell's text format that DrawText understands; the format's
// image bits mean other things to DrawText.
UINT TextAlignment(UINT format)
{
    // DT_LEFT is 0, so a format with neither bit means left-aligned.
    return format & (DT_CENTER | DT_RIGHT);
}

// A carriage return is not a delimiter, so PaintWrappedText turns it into a space first.
// protectedSpace is not one either, which keeps the words of a link together.
BOOL IsLayoutDelimiter(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n';
}

// The start of the character that byte `offset` of `text` falls in; `offset` itself at
// the end of the text or past it.
int CharacterStart(const CString& text, int offset)
{
    // Walks from the start of the text, since in a double-byte code page a trailing byte can look
    // like a character of its own. With characters of 1, 2 and 1 bytes and offset 2, start goes
    // from 0 to 1, next jumps to 3 and the result is 1.
    int start = 0;
    for (int next = 0; next <= offset && next < text.GetLength(); next += CharacterSize(text[next]))
        start = next;
    return offset < text.GetLength() ? start : offset;
}

// A hyperlink's bytes of `text` within its first `limit`, widened to whole characters:
// stored ranges count bytes, and a piece cut inside a character of several bytes would
// draw as broken bytes. The characters a range begins and ends in belong to it.
struct CharacterRange
{
    // Half-open: end is the offset after the last byte, so equal values are an empty range.
    int begin;
    int end;
    int Length() const { return end - begin; }
};

CharacterRange LinkCharacters(const CString& text, const CGRZReportHyperlink& link, int limit)
{
    // long long keeps begin plus length from overflowing for a huge stored range. With a limit of
    // 10 and characters of one byte, begin 8 and length 5 give 8 to 10, and begin -3 and length 5
    // give 0 to 2.
    const long long begin = std::clamp<long long>(link.GetBegin(), 0, limit);
    const long long end = std::clamp<long long>(static_cast<long long>(link.GetBegin()) + link.GetLength(), begin, limit);
    if (end == begin)
        return {static_cast<int>(begin), static_cast<int>(begin)};
    // The last byte covered is end - 1, so its character decides where the range ends; asking for
    // the character at end would add one the link does not cover.
    const int last = CharacterStart(text, static_cast<int>(end) - 1);
    return {CharacterStart(text, static_cast<int>(begin)), std::min(last + CharacterSize(text[last]), limit)};
}

// A line of text pieces drawn one after another would read backwards on a right-to-left
// DC, whose x runs from the right. While this lives, the line is drawn in the unmirrored
// layout at the same place on the device, so its pieces read in their order and stand
// where the line's text drawn at once would; the hit rectangles the pieces record
// meanwhile are turned back into the mirrored layout.
class CUnmirroredLine
{
public:
    // The caller's rect is rewritten in unmirrored coordinates and stays so. The format is changed
    // as well but put back by the destructor, so it must outlive this object. On a left-to-right
    // DC both stay as they are.
    CUnmirroredLine(CDC* dc, CGRZReportRecordItem* item, CRect& rect, UINT& format)
        : m_dc(dc->GetSafeHdc()), m_layout(::GetLayout(m_dc))
    {
        if (m_layout == GDI_ERROR || !(m_layout & LAYOUT_RTL))
            return;
        // The logical origin is converted to device units under both layouts to find the axis. On
        // a DC 100 pixels wide it falls on 99 mirrored and on 0 unmirrored, so the axis is 99 + 1
        // - 0 = 100 and a rectangle from 10 to 30 becomes 70 to 90.
        POINT mirrored = {0, 0};
        ::LPtoDP(m_dc, &mirrored, 1);
        ::SetLayout(m_dc, m_layout & ~LAYOUT_RTL);
        POINT unmirrored = {0, 0};
        ::LPtoDP(m_dc, &unmirrored, 1);
        m_axis = mirrored.x + 1 - unmirrored.x;
        m_active = TRUE;
        rect = Mirror(rect);
        // The text's own start, the left of the mirrored layout, is on the right here.
        m_format = &format;
        m_savedFormat = format;
        // Left and right trade places with the layout, while centred text stays centred and needs
        // no change.
        if (!(format & DT_CENTER))
            format ^= DT_RIGHT;
        for (int index = 0; item && index < item->GetHyperlinksCount(); ++index)
            if (CGRZReportHyperlink* link = item->GetHyperlinkAt(index))
            {
                // The old hit rectangle is put aside and emptied, so that the destructor can tell
                // which links were drawn meanwhile: one still empty was not drawn and gets its old
                // rectangle back.
                m_links.push_back({link, link->GetHitRect()});
                link->SetHitRect(CRect(0, 0, 0, 0));
            }
    }

    ~CUnmirroredLine()
    {
        if (!m_active)
            return;
        ::SetLayout(m_dc, m_layout);
        *m_format = m_savedFormat;
        for (const auto& [link, before] : m_links)
        {
            const CRect drawn = link->GetHitRect();
            link->SetHitRect(drawn.IsRectEmpty() ? before : Mirror(drawn));
        }
    }

    // A copy's destructor would mirror the recorded hit rectangles a second time.
    CUnmirroredLine(const CUnmirroredLine&) = delete;
    CUnmirroredLine& operator=(const CUnmirroredLine&) = delete;

private:
    // Left and right are exchanged as well, so that the result keeps its left edge on the left.
    CRect Mirror(const CRect& rect) const { return CRect(m_axis - rect.right, rect.top, m_axis - rect.left, rect.bottom); }

    HDC m_dc;
    DWORD m_layout;
    BOOL m_active = FALSE;
    // The sum of a point's mirrored and unmirrored x, so either one is this value less the other.
    int m_axis = 0;
    UINT* m_format = nullptr;
    UINT m_savedFormat = 0;
    // The links are plain pointers: the item must keep them until the destructor has run.
    std::vector<std::pair<CGRZReportHyperlink*, CRect>> m_links;
};

BOOL HasTextWrap(UINT format)
{
    return (format & DT_WORDBREAK) != 0;
}

COLORREF SystemColor(int index)
{
    return CGRZColorManager::Instance().GetColor(index);
}

// A filled polygon in one colour.
void FillPolygon(CDC* dc, const POINT* points, int count, COLORREF color)
{
    // Pen and brush are declared before their selections and so outlive them, as locals are
    // destroyed in reverse order. The pen has the fill's colour because the fill alone leaves out
    // the right and lower edge.
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, color);
    CBrush brush;
    brush.CreateSolidBrush(color);
    CDCSelection penSelection(*dc, &pen);
    CDCSelection brushSelection(*dc, &brush);
    dc->Polygon(points, count);
}

// A row below another record's row, not a top-level one (whose parent is none or a group row).
BOOL HasTreeParent(CGRZReportRow* row)
{
    CGRZReportRow* parent = row->GetParentRow();
    return parent && !parent->IsGroupRow();
}

} // namespace

// [SECTION] Construction

CGRZReportPaintManager::CGRZReportPaintManager() : m_dpi(CDpi::ForWindow(nullptr))
{
    // All three fonts start from the system's icon title font. Should the query fail, base stays
    // zeroed and the font mapper picks its defaults.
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
    // The 72 x 12 bitmap holds the images side by side: 6 of 12 pixels each.
    m_glyphImages.StoreImagesFromResource(GRZ_IDB_REPORT_GLYPHS, nullptr, glyphImageCount, glyphImageSize,
                                          glyphImageSize);

    // This comes last, because it reads m_captionFont back to work out the header and footer row
    // heights.
    ReloadMetrics();
}

CGRZReportPaintManager::~CGRZReportPaintManager() = default;

void CGRZReportPaintManager::BindControl(CGRZReportControl* control)
{
    // Used where a method is given no control of its own, as for column icons and editor button
    // icons. While it is null, LookupControlImage finds no image and these icons are left out.
    m_control = control;
}

void CGRZReportPaintManager::SetDpi(const CDpi& dpi)
{
    if (dpi == m_dpi)
        return;
    // The system's fonts and the host's alike keep their size in points.
    auto scaled = [&](CFont& font) {
        LOGFONTA logFont = {};
        font.GetLogFont(&logFont);
        // From 96 to 144 DPI a height of -12 becomes -18. The sign is kept, so a height given as
        // character height stays one.
        logFont.lfHeight = ::MulDiv(logFont.lfHeight, dpi.Get(), m_dpi.Get());
        return logFont;
    };
    // All three are read before UseFonts runs, since scaled divides by the old m_dpi and UseFonts
    // replaces it.
    LOGFONTA text = scaled(m_textFont);
    LOGFONTA caption = scaled(m_captionFont);
    LOGFONTA preview = scaled(m_previewFont);
    UseFonts(dpi, text, caption, preview);
    ReloadMetrics();
}

void CGRZReportPaintManager::UseFonts(const CDpi& dpi, const LOGFONTA& text, const LOGFONTA& caption,
                                      const LOGFONTA& preview)
{
    // The DPI is set first: the two Change calls below work out row heights from it, and with the
    // old value these would not fit the new fonts.
    m_dpi = dpi;
    ChangeTextFont(text);
    m_previewFont.CreateFontIndirect(&preview);
    ChangeCaptionFont(caption);
}

// While such an object lives, the paint manager measures and draws at 96 DPI; its destructor gives
// the screen's DPI and fonts back. It holds a reference, so the paint manager must outlive it.
CGRZReportPaintManager::CPageMetrics::CPageMetrics(CGRZReportPaintManager& paintManager)
    : m_paintManager(paintManager), m_screenDpi(paintManager.GetDpi())
{
    if (m_screenDpi.IsDesign())
        return;
    // Kept as they are, not scaled back, so that no rounding is left on the screen after.
    paintManager.m_textFont.GetLogFont(&m_text);
    paintManager.m_captionFont.GetLogFont(&m_caption);
    paintManager.m_previewFont.GetLogFont(&m_preview);
    auto atDesign = [&](LOGFONTA logFont) {
        // The way back from SetDpi's scaling: at 144 DPI a height of -18 becomes MulDiv(-18, 96,
        // 144) = -12.
        logFont.lfHeight = ::MulDiv(logFont.lfHeight, CDpi::designDpi, m_screenDpi.Get());
        return logFont;
    };
    paintManager.UseFonts(CDpi(), atDesign(m_text), atDesign(m_caption), atDesign(m_preview));
}

CGRZReportPaintManager::CPageMetrics::~CPageMetrics()
{
    // The same test as in the constructor: at the design DPI no fonts were stored, so there is
    // nothing to put back.
    if (!m_screenDpi.IsDesign())
        m_paintManager.UseFonts(m_screenDpi, m_text, m_caption, m_preview);
}

// [SECTION] Metrics

void CGRZReportPaintManager::ReloadMetrics()
{
    // The order matters: the system's colours come first, then the colours copied from them, then
    // the Luna scheme and the Office style, each of which overwrites part of what was set before.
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

    // The copies take the value the source has at this moment, so the source must have been set
    // above.
    for (CGRZPaintManagerColor* copy : {&m_indentColor, &m_headerFaceColor, &m_groupShadeBackColor,
                                        &m_inactiveSelectedBackColor})
        copy->SetStandardValue(m_face3DColor);
    for (CGRZPaintManagerColor* copy : {&m_captionTextColor, &m_groupShadeTextColor, &m_inactiveSelectedTextColor})
        copy->SetStandardValue(m_buttonTextColor);
    for (CGRZPaintManagerColor* copy : {&m_gridColor, &m_groupLineColor, &m_groupTextColor, &m_groupBoxBackColor,
                                        &m_groupBoxTextColor, &m_columnSeparatorColor})
        copy->SetStandardValue(m_headerShadowColor);
    // This value is no drawable colour; the two Office styles put a real one in its place further
    // down.
    m_columnShadowColor.SetStandardValue((COLORREF)-1);
    // A COLORREF keeps red in its lowest byte, so 0xFF0000 is blue and 0x0000FF is red.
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

    // Setting the font to itself has the header and footer row heights worked out again.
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
    // Taken by every scheme other than olive and silver. ReloadMetrics does not call this method
    // for lunaNone.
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
    // The pressed gradient is the normal one with its two ends exchanged, which turns the shading
    // of a pressed column upside down.
    m_pressedColumnGradient.SetStandardValue(0xFFDDC4, 0xFFFDFC);
    m_normalColumnGradient.SetStandardValue(0xFFFDFC, 0xFFDDC4);
    m_columnShadowColor.SetStandardValue(13603685);
    m_columnSeparatorColor.SetStandardValue(16762522);
    m_groupBoxBackColor.SetStandardValue(16773091);
    m_groupBoxTextColor.SetStandardValue(2902834);
    m_groupShadeBackColor.SetStandardValue(16505534);
    m_groupLineColor.SetStandardValue(14261615);
    m_indentColor.SetStandardValue(13233917);

    // These lines copy colours set above and so must follow them. The hot gradient equals the
    // normal one, so with these standard values a column under the mouse looks as it does at rest.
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

    // Without a Luna scheme the colours just derived from the system's stay. With one, fixed
    // values replace the gradients, the shadow and the separator.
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
    // Deleting is all a reset needs: PaintPatternRect makes a brush again as soon as it finds no
    // handle.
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
    // At 96 DPI a space 13 high gives max(13 + 4, 18) = 18, and one 16 high gives 20. The height
    // follows the text font, so both change together.
    m_rowHeight = std::max(MeasureSpaceHeight(m_textFont) + Scale(4), Scale(18));
}

void CGRZReportPaintManager::ChangeCaptionFont(const LOGFONTA& logFont)
{
    m_captionFont.CreateFontIndirect(&logFont);
    // MeasureHeaderRow takes this height as its minimum, while MeasureFooterRow falls back on it
    // when it has no control or DC to measure with.
    m_headerRowHeight = m_footerRowHeight = m_headerHeightFormula.Apply(MeasureSpaceHeight(m_captionFont), m_dpi);
}

// Rows grow only when a cell wraps its text; the others keep the fixed height.
int CGRZReportPaintManager::MeasureRow(CDC* dc, CGRZReportRow* row, int width)
{
    int fixed = MeasureRowFixed(dc, row);
    CGRZReportRecord* record = row ? row->GetRecord() : nullptr;
    CGRZReportControl* control = row ? row->GetControl() : nullptr;
    // Wrapping can be measured for a record's row with a control and a DC only. Group rows have
    // their own fixed height, and with uniform rows no cell may make a row taller.
    if (m_uniformRowHeight || !dc || !record || !control || row->IsGroupRow())
        return fixed;

    // tallest is gathered from all visible cells, whether they wrap or not. So once a single cell
    // wraps, a tall icon or a larger font in another cell counts too.
    BOOL wraps = FALSE;
    int tallest = 0;
    CGRZReportColumns* columns = control->GetColumns();
    for (int n = 0; n < columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* column = columns->GetVisibleAt(n);
        CGRZReportRecordItem* item = record->GetItem(column);
        if (!item)
            continue;
        // Fresh metrics for each cell, so that nothing AdjustCellMetrics sets for one column
        // reaches the next.
        auto metrics = CRefPtr<GRZ_REPORTRECORDITEM_METRICS>::Adopt(new GRZ_REPORTRECORDITEM_METRICS);
        row->AdjustCellMetrics(dc, column, item, metrics.Get());
        wraps = wraps || HasTextWrap(metrics->textFormat);

        // On paper the columns share the printed width as the page prints them.
        CRect cell(0, 0, dc->IsPrinting() ? column->GetAutoWidth(width) : Scale(column->GetWidth()), 0);
        // The 4 pixels are the 2 that PaintCellCaption takes off at either side. In a column 100
        // wide at 96 DPI, without indent but with a 16 pixel icon, the text is left with 100 - 4 -
        // 17 = 79.
        int textWidth = cell.Width() - Scale(4) - row->GetTreeIndent(cell, column);
        if (n == 0)
            textWidth -= row->GetRowIndent();
        // -1 in the metrics means that no icon was set there, and the item's own icon counts.
        int icon = metrics->itemIcon != -1 ? metrics->itemIcon : item->GetIconIndex();
        if (CGRZImageManagerIcon* image = LookupControlImage(control, icon))
        {
            textWidth -= image->GetWidth() + Scale(1);
            tallest = std::max(tallest, image->GetHeight());
        }
        // With a null DC PaintGlyph only measures. The size is asked for rather than assumed, as
        // it differs between the themed box and the bitmap glyph.
        if (item->GetHasCheckbox())
            textWidth -= PaintGlyph(nullptr, cell, glyphUnchecked).cx + Scale(2);

        CDCSelection fontSelection(*dc, metrics->font ? metrics->font : &m_textFont);
        CString caption = metrics->caption;
        // The same protection as in PaintWrappedText. Without it DrawText could break a line
        // inside a link here, and the measured height would differ from the drawn one.
        PrepareHyperlinkText(item, caption, protectedSpace);
        // Indents and icons can take more than a narrow column has, so the width is held at 1 or
        // more.
        tallest = std::max(tallest, MeasureTextHeight(dc, caption, std::max(textWidth, 1),
                                                      HasTextWrap(metrics->textFormat)));
    }
    if (!wraps)
        return fixed;
    // Text 39 high at 96 DPI makes a row of 39 + 5 = 44, or 45 with horizontal grid lines. The row
    // never gets lower than the fixed height.
    return std::max(m_rowHeight, tallest + Scale(5)) + (m_horizontalGridStyle != gridNone ? 1 : 0);
}

int CGRZReportPaintManager::MeasureRowFixed(CDC*, CGRZReportRow* row)
{
    // Unshaded group rows are 10 pixels higher than shaded ones at 96 DPI. PaintGroupRow keeps the
    // caption in the lowest m_rowHeight + 6, so the extra space stays empty above it.
    if (row && row->IsGroupRow())
        return m_rowHeight + Scale(m_shadeGroupHeadings ? 6 : 16);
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
            height = std::max(height, MeasureColumnCaption(dc, column, Scale(column->GetWidth())));
        // An icon 32 high needs 34 at 96 DPI: PaintColumnHeader hands on the height less 1, and
        // PaintImage draws an icon only when it is lower than its place, here 32 < 33.
        if (CGRZImageManagerIcon* icon = LookupControlImage(control, column->GetIconID()))
            height = std::max(height, icon->GetHeight() + Scale(2));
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
    int height = Scale(22);
    CGRZReportColumns* columns = control->GetColumns();
    for (int n = 0; n < columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* column = columns->GetVisibleAt(n);
        if (column->GetFooterText().IsEmpty())
            continue;
        // The same test as in PaintColumnFooter, so that a footer is measured wrapped exactly when
        // it is drawn wrapped.
        BOOL wrap = !m_uniformRowHeight && (column->GetFooterAlignment() & DT_WORDBREAK);
        CDCSelection fontSelection(*dc, GetColumnFont(column));
        int textHeight = MeasureTextHeight(dc, column->GetFooterText(), Scale(column->GetWidth() - 3), wrap);
        height = std::max(height, textHeight + Scale(2 * 3));
    }
    return height;
}

int CGRZReportPaintManager::MeasureColumnCaption(CDC* dc, CGRZReportColumn* column, int width)
{
    // The caption gets what margins, icon and sort mark leave. In 100 pixels at 96 DPI, with a 16
    // pixel icon and a sort mark, that is 100 - 6 - 24 - 27 = 43.
    int textWidth = width - Scale(6);
    if (CGRZImageManagerIcon* icon = LookupControlImage(m_control, column->GetIconID()))
        textWidth -= icon->GetWidth() + Scale(8);
    if (column->ShowsSortMark())
        textWidth -= Scale(sortSpace);
    CDCSelection fontSelection(*dc, GetColumnFont(column));
    int height = MeasureTextHeight(dc, column->GetCaption(), std::max(textWidth, 1), TRUE);
    return height + Scale(8);
}

CFont* CGRZReportPaintManager::GetColumnFont(CGRZReportColumn* column)
{
    // Captions and footers are measured and drawn with the font chosen here; using another in one
    // of the two places would make heights and text disagree.
    return column->GetHeaderFont() ? column->GetHeaderFont() : &m_captionFont;
}

CGRZImageManagerIcon* CGRZReportPaintManager::LookupControlImage(CGRZReportControl* control, int image) const
{
    // A negative number stands for no icon, so callers pass an icon number on without testing it.
    if (!control || image < 0)
        return nullptr;
    CGRZImageManager* images = control->GetImageManager();
    CGRZImageManagerIcon* smallest = images->LookupImage(static_cast<UINT>(image), 0);
    if (!smallest || m_dpi.IsDesign())
        return smallest;
    // The smallest size is the one for 96 DPI; a larger one the host gave for this DPI
    // is drawn instead (a page, drawn at 96, keeps the smallest).
    return images->LookupImage(static_cast<UINT>(image), Scale(smallest->GetWidth()));
}

int CGRZReportPaintManager::MeasureHeaderRecordsDivider() const
{
    return Scale(MeasureDivider(m_headerRecordsDividerStyle));
}

int CGRZReportPaintManager::MeasureFooterRecordsDivider() const
{
    return Scale(MeasureDivider(m_footerRecordsDividerStyle));
}

int CGRZReportPaintManager::MeasureDivider(int style)
{
    // The shade bit is taken out because it adds no height: PaintRecordsDivider draws the shade
    // outside the divider's rectangle. The results are for 96 DPI, and the two callers scale them.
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

int CGRZReportPaintManager::CountPreviewLines(CDC* dc, const RECT& rect, const CString& text)
{
    // Everything here is measured in the font selected into dc, so the caller must select the font
    // the text is drawn with.
    int width = rect.right - rect.left;
    if (width <= 0)
        return 0;
    CSize extent = dc->GetTextExtent(text);
    // A quick answer for long text: 1000 pixels in a width of 200 give 5, and with a limit of 5 or
    // less the costlier layout below is skipped.
    if (extent.cx / width >= m_previewLineLimit)
        return m_previewLineLimit;
    CRect laidOut = rect;
    dc->DrawText(text, laidOut, DT_CALCRECT | DT_NOPREFIX | DT_WORDBREAK);
    int spaceHeight = dc->GetTextExtent(" ", 1).cy;
    // A failed measurement gives 0, by which the next step must not divide.
    if (spaceHeight <= 0)
        return 0;
    // A layout 45 high with lines of 15 counts as 3 lines, cut to the limit when that is lower.
    return std::min(laidOut.Height() / spaceHeight, m_previewLineLimit);
}

int CGRZReportPaintManager::MeasureTextHeight(CDC* dc, const CString& text, int width, BOOL wordBreak)
{
    // DT_CALCRECT measures without drawing. With word breaks the rectangle grows downward at the
    // given width; as a single line the text ignores both the width and its own line breaks. The
    // font is the one selected into dc.
    CRect rect(0, 0, width, 0);
    dc->DrawText(text, rect, DT_CALCRECT | DT_NOPREFIX | (wordBreak ? DT_WORDBREAK : DT_SINGLELINE));
    return rect.Height();
}

int CGRZReportPaintManager::MeasureSpaceHeight(CFont& font)
{
    // One space is enough, as the height GetTextExtent returns is the font's and not that of the
    // characters. A null window means the screen's DC.
    CClientDC dc(nullptr);
    CDCSelection fontSelection(dc, &font);
    int height = dc.GetTextExtent(" ", 1).cy;
    return height;
}

// [SECTION] Lines and fills

void CGRZReportPaintManager::ChangeGridStyle(BOOL vertical, int style)
{
    if (vertical)
    {
        m_verticalGridStyle = style;
        // The brush still holds the old style's pattern, and PaintPatternRect goes on using a
        // brush it finds.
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
    // The patterned styles lie between gridNone and gridSolid, which makes style - 1 the row of
    // the pattern table below. Values outside the range draw nothing.
    if (style <= gridNone || style > gridSolid)
        return;
    // For a cell from (0, 0) to (100, 18) the vertical line covers x 99, inside the cell, and the
    // horizontal one y 18, just below it. MeasureRowFixed adds the 1 pixel for that line.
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
    // The brush is made at first use and kept in the member the caller passes. If it cannot be
    // made, nothing is drawn and the next call tries again.
    if (!brush.GetSafeHandle() && !CGRZDrawHelpers::CreatePatternBrush(brush, pattern))
        return;
    CGRZDrawHelpers::FillPattern(dc, brush, rect, color);
}

void CGRZReportPaintManager::PaintTreeLine(CDC* dc, int x, int y, int cx, int cy, COLORREF color)
{
    // Dotted lines take the header's shadow colour; the color argument counts for solid lines
    // alone.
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
    // LineTo leaves out its end point: with a pen one pixel wide, dx 10 and dy 0 cover x to x + 9.
    CDCSelection penSelection(*dc, pen);
    dc->MoveTo(x, y);
    dc->LineTo(x + dx, y + dy);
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
    // The look of the frame depends on the DC's text and background colours, so both are set first
    // and put back after. DrawFocusRect works by XOR: a second call with the same rectangle would
    // remove the frame.
    COLORREF previousBack = dc->SetBkColor(m_controlBackColor);
    COLORREF previousText = dc->SetTextColor(m_textColor);
    dc->DrawFocusRect(&rect);
    dc->SetTextColor(previousText);
    dc->SetBkColor(previousBack);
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
    // The shade shows that rows are hidden at the divider: below the header records once the body
    // is scrolled down, above the footer records while it can still scroll further.
    const int shadeHeight = Scale(4);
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
    // The divider takes on the look of the column headers in the current style. Styles not listed,
    // columnFlat among them, get the plain raised edge of the default case.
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

// [SECTION] Header

void CGRZReportPaintManager::PaintHeaderRowBackground(CDC* dc, const RECT& rect)
{
    dc->FillSolidRect(&rect, m_headerFaceColor);
}

void CGRZReportPaintManager::PaintHeaderBackground(CDC* dc, const RECT& rect)
{
    // The colours of the four topmost pixel rows, from the edge downward. These lines stay one
    // pixel high at every DPI.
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
    CDCSelection fontSelection(*dc, &m_captionFont);
    int textWidth = dc->GetTextExtent(m_groupByHintText).cx;
    // At 96 DPI a hint 100 wide gets a box of 108, while one 20 wide gets the minimum of 55.
    CRect box(rect.left, rect.top, rect.left + std::max(textWidth + Scale(8), Scale(55)), rect.bottom);
    // In the Office 2007 style the hint stands directly on the group box's background.
    if (m_columnStyle != columnOffice2007)
        dc->FillSolidRect(box, m_headerFaceColor);
    int previousMode = dc->SetBkMode(TRANSPARENT);
    COLORREF previousColor = dc->SetTextColor(m_groupBoxTextColor);
    dc->DrawText(m_groupByHintText, box, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_END_ELLIPSIS | DT_NOPREFIX);
    dc->SetTextColor(previousColor);
    dc->SetBkMode(previousMode);
}

// Every column shows the line after it, so every column has a divider and every previous
// column too.
void CGRZReportPaintManager::PaintColumnBackground(CDC* dc, CGRZReportColumn* column, const RECT& rect, BOOL& pressed,
                                                   CGRZReportHeader* header)
{
    const CRect r = rect;
    COLORREF face = m_headerFaceColor;
    COLORREF shadow = m_headerShadowColor;
    COLORREF light = m_headerLightColor;
    BOOL hot = m_hotColumnHighlight && header && header->ColumnToDrawHot() == column;
    switch (m_columnStyle)
    {
    case columnShaded:
    {
        // Three bands of shade along the bottom, each one line at 96 DPI.
        const int band = Scale(1);
        PaintVerticalLine(dc, r.right - 1, r.top + Scale(2), r.Height() - Scale(6), shadow);
        dc->FillSolidRect(r.left, r.bottom - 3 * band, r.Width(), band, BlendColor(face, shadow, 0.25));
        dc->FillSolidRect(r.left, r.bottom - 2 * band, r.Width(), band, BlendColor(face, shadow, 0.4));
        dc->FillSolidRect(r.left, r.bottom - band, r.Width(), band, BlendColor(face, shadow, 0.6));
        PaintVerticalLine(dc, r.left, r.top + Scale(2), r.Height() - Scale(6), light);
        break;
    }
    case columnFlat:
        dc->Draw3dRect(r, light, shadow);
        PaintVerticalLine(dc, r.right - 1, r.top + 1, r.Height() - 2, shadow);
        dc->SetPixel(r.right - 1, r.top, light);
        // Drawn last, over the light left edge that Draw3dRect left, so that the shadow shows on
        // this side too.
        PaintVerticalLine(dc, r.left, r.top, r.Height(), shadow);
        break;
    case columnExplorer:
        if (m_headerTheme.IsAvailable())
        {
            int state = pressed ? HIS_PRESSED : hot ? HIS_HOT : HIS_NORMAL;
            m_headerTheme.DrawBackground(*dc, HP_HEADERITEM, state, r);
        }
        else if (pressed)
        {
            dc->Draw3dRect(r, shadow, shadow);
        }
        else
        {
            dc->Draw3dRect(r, light, m_buttonTextColor);
            CRect inner = r;
            inner.DeflateRect(1, 1);
            dc->Draw3dRect(inner, face, shadow);
        }
        // Cleared to tell PaintColumnHeader that this style has dealt with the press itself; left
        // set, the column could be inverted on top of it. The shaded and flat styles do leave it
        // set.
        pressed = FALSE;
        break;
    default:
    {
        // Both Office styles come here. A press wins over the mouse being above the column.
        const CGRZPaintManagerColorGradient& gradient =
            pressed ? m_pressedColumnGradient : hot ? m_hotColumnGradient : m_normalColumnGradient;
        CGRZDrawHelpers::GradientFill(dc, r, gradient.light, gradient.dark, FALSE);
        PaintHorizontalLine(dc, r.left, r.bottom - 1, r.Width(), m_columnShadowColor);
        PaintVerticalLine(dc, r.right - 1, r.top + Scale(2), r.Height() - Scale(6), m_columnSeparatorColor);
        if (m_columnStyle == columnOffice2003)
            PaintVerticalLine(dc, r.left, r.top + Scale(3), r.Height() - Scale(6), light);
        // The top line sets the header off from the group box, so it is drawn while that box is
        // shown. Without a header the bound control is asked.
        CGRZReportControl* control = header ? header->GetControl() : m_control;
        if (control && control->GetShowGroupBox())
            PaintHorizontalLine(dc, r.left, r.top, r.Width(), m_columnShadowColor);
        pressed = FALSE;
        break;
    }
    }
}

void CGRZReportPaintManager::PaintColumnHeader(CDC* dc, CGRZReportColumn* column, CGRZReportHeader* header,
                                               const RECT& rect, BOOL detached)
{
    CRect r = rect;
    // A detached button (the picture a drag carries) is never drawn pressed.
    BOOL pressed = !detached && header && header->IsPressedColumn(column);
    if (detached)
    {
        if (m_columnStyle == columnOffice2007)
        {
            CGRZDrawHelpers::GradientFill(dc, r, m_normalColumnGradient.light, m_normalColumnGradient.dark, FALSE);
            dc->Draw3dRect(r, m_columnShadowColor, m_columnShadowColor);
        }
        else
        {
            dc->FillSolidRect(r, m_headerFaceColor);
            dc->Draw3dRect(r, m_headerLightColor, m_headerShadowColor);
            PaintHorizontalLine(dc, r.left + 1, r.bottom - 2, r.Width() - 2, m_headerShadowColor);
            PaintVerticalLine(dc, r.right - 2, r.top + 1, r.Height() - 2, m_headerShadowColor);
        }
    }
    else
    {
        PaintColumnBackground(dc, column, r, pressed, header);
        // The background covers the whole button; the group indent moves what stands on it, that
        // is icon, caption and triangle.
        r.left += column->GetGroupIndent();
    }

    CDCSelection fontSelection(*dc, GetColumnFont(column));
    COLORREF previousColor = dc->SetTextColor(m_captionTextColor);
    int previousMode = dc->SetBkMode(TRANSPARENT);

    CRect text(r.left + Scale(3), r.top, r.right - Scale(3), r.bottom - 1);
    int iconWidth = PaintColumnIcon(dc, column, CRect(r.left, r.top, r.right, r.bottom - 1));
    if (iconWidth > 0)
        text.left = r.left + iconWidth + Scale(8);
    // No triangle is printed, so on paper its room goes to the caption.
    BOOL sorted = column->ShowsSortMark() && !dc->IsPrinting();
    const int sortRoom = Scale(sortSpace);
    if (sorted)
        text.right -= sortRoom;

    int alignment = column->GetHeaderAlignment();
    UINT horizontal = (alignment & DT_CENTER) ? DT_CENTER : (alignment & DT_RIGHT) ? DT_RIGHT : DT_LEFT;
    const CString& caption = column->GetCaption();
    // The width that shows, needed to place the triangle: a caption 200 wide in a room of 120 ends
    // at 120. In a column too narrow for text the result is 0 rather than negative.
    int textWidth = std::min<int>(dc->GetTextExtent(caption).cx, std::max<int>(text.Width(), 0));
    if (alignment & DT_WORDBREAK)
    {
        int height = MeasureTextHeight(dc, caption, text.Width(), TRUE);
        CRect wrapped = text;
        // DT_VCENTER works with single lines alone, so the wrapped block is centred by hand. One
        // higher than the room starts at its top.
        wrapped.top += std::max<int>((text.Height() - height) / 2, 0);
        dc->DrawText(caption, wrapped, DT_WORDBREAK | DT_END_ELLIPSIS | DT_NOPREFIX | horizontal);
    }
    else
    {
        dc->DrawText(caption, text, DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE | horizontal);
    }

    if (sorted)
    {
        // In a button 100 wide at 96 DPI without icon the text runs from 3 to 70. A caption 40
        // wide then ends at 43 when left-aligned, at (3 + 70 + 40) / 2 = 56 when centred and at 70
        // when right-aligned.
        int captionEnd = horizontal == DT_CENTER ? (text.left + text.right + textWidth) / 2
                         : horizontal == DT_RIGHT ? text.right
                                                  : text.left + textWidth;
        int arrowLeft = m_sortTriangleFollowsCaption ? captionEnd : r.right - sortRoom;
        arrowLeft = std::min<int>(arrowLeft, r.right - sortRoom);
        // Only the room inside the column and right of its icon: a narrow column gets no
        // triangle rather than one over its neighbour.
        arrowLeft = std::max<int>(arrowLeft, iconWidth > 0 ? r.left + iconWidth : r.left);
        // A button 10 wide leaves a place of 10, in which PaintSortArrow draws nothing because it
        // needs 16 at 96 DPI.
        int arrowRight = std::min<int>(arrowLeft + sortRoom, r.right);
        PaintSortArrow(dc, CRect(arrowLeft, r.top, arrowRight, r.bottom), column->IsSortedIncreasing());
    }

    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
    // This inverts whatever is on the DC, caption and triangle included, so it must follow all
    // other drawing. It uses rect, as r has lost the group indent by now.
    if (pressed && m_invertPressedColumn)
        dc->PatBlt(rect.left, rect.top, rect.right - rect.left, rect.bottom - rect.top, DSTINVERT);
}

int CGRZReportPaintManager::PaintColumnIcon(CDC* dc, CGRZReportColumn* column, const RECT& rect)
{
    return PaintImage(dc, m_control, rect, column->GetIconID());
}

void CGRZReportPaintManager::PaintColumnFooter(CDC* dc, CGRZReportColumn* column, CGRZReportHeader*, const RECT& rect)
{
    const CRect r = rect;
    // The divider is a pair: a shadow line in the column's last pixel and a light one just outside
    // it, in the first pixel of its neighbour.
    PaintVerticalLine(dc, r.right, r.top + Scale(6), r.Height() - Scale(9), m_headerLightColor);
    PaintVerticalLine(dc, r.right - 1, r.top + Scale(5), r.Height() - Scale(9),
                      IsOfficeStyle() ? COLORREF(m_columnSeparatorColor) : COLORREF(m_headerShadowColor));

    const CString& footer = column->GetFooterText();
    if (footer.IsEmpty())
        return;
    CDCSelection fontSelection(*dc, GetColumnFont(column));
    COLORREF previousColor = dc->SetTextColor(m_captionTextColor);
    int previousMode = dc->SetBkMode(TRANSPARENT);
    CRect text(r.left + Scale(3), r.top + Scale(2), r.right - Scale(3), r.bottom - Scale(2));
    int alignment = column->GetFooterAlignment();
    if (!m_uniformRowHeight && (alignment & DT_WORDBREAK))
    {
        int height = MeasureTextHeight(dc, footer, text.Width(), TRUE);
        text.top += std::max<int>((text.Height() - height) / 2, 0);
        dc->DrawText(footer, text, DT_WORDBREAK | DT_NOPREFIX | (alignment & (DT_CENTER | DT_RIGHT)));
    }
    else
    {
        // Right or centred only when the text fits with room to spare; else it starts at the left.
        BOOL fits = dc->GetTextExtent(footer).cx + Scale(6) <= text.Width();
        UINT horizontal = fits ? (alignment & (DT_CENTER | DT_RIGHT)) : DT_LEFT;
        dc->DrawText(footer, text, DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE | horizontal);
    }
    dc->SetBkMode(previousMode);
    dc->SetTextColor(previousColor);
}

int CGRZReportPaintManager::PaintSortArrow(CDC* dc, const RECT& rect, BOOL ascending)
{
    const int arrowRoom = Scale(arrowSpace);
    int space = rect.right - rect.left;
    // The result is the width taken; a place too narrow for the triangle stays empty and is
    // reported as used up.
    if (space < arrowRoom)
        return space;

    CGRZImageManagerIcon* image =
        m_glyphImages.LookupImage(ascending ? glyphSortAscending : glyphSortDescending, 0);
    // An image for the sort direction takes the place of the drawn triangle. A narrow image still
    // counts as arrowSpace wide.
    if (image)
    {
        int top = rect.top + (rect.bottom - rect.top - image->GetHeight()) / 2;
        image->Draw(*dc, rect.left + 1, top);
        return std::max(image->GetWidth() + 1, arrowRoom);
    }

    // A triangle 8 pixels wide and 4 high at 96 DPI, centred on (left + 10, middle).
    int x = rect.left + Scale(10);
    int y = (rect.top + rect.bottom) / 2;
    const int halfHeight = Scale(2);
    const int halfWidth = Scale(4);
    // With the left edge at 50 and the middle at 10, an ascending triangle at 96 DPI has its tip
    // at (60, 8) and its base from (56, 12) to (64, 12).
    int tipY = ascending ? y - halfHeight : y + halfHeight;
    int baseY = ascending ? y + halfHeight : y - halfHeight;
    POINT triangle[3] = {{x, tipY}, {x + halfWidth, baseY}, {x - halfWidth, baseY}};
    if (m_columnStyle == columnExplorer || m_columnStyle == columnOffice2007)
    {
        FillPolygon(dc, triangle, 3, m_columnSeparatorColor);
        return arrowRoom;
    }

    // Outlined: lit from the top left, so the right and lower edges are light.
    CPen light;
    light.CreatePen(PS_SOLID, Scale(1), m_headerLightColor);
    CPen shadow;
    shadow.CreatePen(PS_SOLID, Scale(1), m_headerShadowColor);
    CDCSelection shadowSelection(*dc, &shadow);
    dc->MoveTo(triangle[2]);
    dc->LineTo(triangle[0]);
    // The base is the upper edge of a descending triangle and the lower edge of an ascending one,
    // so it gets the shadow pen here and the light pen further down.
    if (!ascending)
    {
        dc->MoveTo(triangle[2]);
        dc->LineTo(triangle[1]);
    }
    CDCSelection lightSelection(*dc, &light);
    dc->MoveTo(triangle[0]);
    dc->LineTo(triangle[1]);
    if (ascending)
    {
        dc->MoveTo(triangle[1]);
        dc->LineTo(triangle[2]);
    }
    return arrowRoom;
}

// [SECTION] Glyphs

CSize CGRZReportPaintManager::PaintGlyph(CDC* dc, const RECT& rect, int glyph)
{
    // With a null DC nothing is drawn and the size alone is returned; the measuring code depends
    // on this. The rectangle has no effect on the size.
    BOOL checkBox = glyph >= glyphUnchecked && glyph <= glyphCheckedDisabled;
    if (checkBox && m_columnStyle == columnExplorer && m_buttonTheme.IsAvailable())
    {
        // The order must follow the glyph numbers, since the distance from glyphUnchecked is the
        // index.
        static const int states[] = {CBS_UNCHECKEDNORMAL, CBS_CHECKEDNORMAL, CBS_UNCHECKEDDISABLED,
                                     CBS_CHECKEDDISABLED};
        int state = states[glyph - glyphUnchecked];
        HDC hdc = dc ? dc->GetSafeHdc() : nullptr;
        // The theme's own size is used at 96 DPI alone. Elsewhere the box is scaled from 12 + 1 =
        // 13, which gives 26 at 192 DPI.
        CSize size = m_dpi.IsDesign() ? m_buttonTheme.GetPartSize(hdc, BP_CHECKBOX, state)
                                      : CSize(Scale(glyphImageSize + 1), Scale(glyphImageSize + 1));
        if (dc)
        {
            int top = rect.top + (rect.bottom - rect.top - size.cy) / 2;
            m_buttonTheme.DrawBackground(hdc, BP_CHECKBOX, state,
                                         CRect(rect.left, top, rect.left + size.cx, top + size.cy));
        }
        return size;
    }

    // A glyph without an image takes no room and is not drawn, even at a DPI where the image
    // itself would not be used.
    CGRZImageManagerIcon* image = m_glyphImages.LookupImage(glyph, 16);
    if (!image)
        return CSize(0, 0);
    int height = rect.bottom - rect.top;
    if (!m_dpi.IsDesign())
    {
        // A stretched bitmap blurs or steps: other DPIs draw the glyph at its size.
        const int size = Scale(glyphImageSize);
        // In a row too low for it the glyph is left out, yet the size returned stays the same, so
        // the text beside it does not move.
        if (dc && size < height)
            PaintScaledGlyph(dc, rect.left + Scale(1), rect.top + (height - size) / 2, size, glyph);
        return CSize(size + Scale(1), size + Scale(1));
    }
    if (dc && image->GetHeight() < height)
        image->Draw(*dc, rect.left + 1, rect.top + (height - image->GetHeight()) / 2);
    return CSize(image->GetWidth() + 1, image->GetHeight() + 1);
}

void CGRZReportPaintManager::PaintScaledGlyph(CDC* dc, int x, int y, int size, int glyph)
{
    // The bitmap's 12 x 12 design: a grey frame one line wide, a black sign or check mark.
    const COLORREF frame = RGB(128, 128, 128);
    const COLORREF disabledFace = RGB(224, 224, 224);
    const int line = Scale(1);
    // Turns a position in the 12 unit design into pixels: at size 24, at(2) is 4 and at(11) is 22.
    auto at = [&](int design) { return ::MulDiv(design, size, glyphImageSize); };
    auto paintFrame = [&](const CRect& box, COLORREF face) {
        dc->FillSolidRect(box, frame);
        CRect inside = box;
        inside.DeflateRect(line, line);
        dc->FillSolidRect(inside, face);
    };

    if (glyph == glyphExpanded || glyph == glyphCollapsed)
    {
        CRect box(x + at(2), y + at(2), x + at(11), y + at(11));
        paintFrame(box, white);
        const int arm = box.Width() - 4 * line;
        const int centreX = box.left + (box.Width() - line) / 2;
        const int centreY = box.top + (box.Height() - line) / 2;
        dc->FillSolidRect(box.left + 2 * line, centreY, arm, line, RGB(0, 0, 0));
        if (glyph == glyphCollapsed)
            dc->FillSolidRect(centreX, box.top + 2 * line, line, arm, RGB(0, 0, 0));
        return;
    }

    BOOL disabled = glyph == glyphUncheckedDisabled || glyph == glyphCheckedDisabled;
    paintFrame(CRect(x, y, x + at(11), y + at(11)), disabled ? disabledFace : white);
    if (glyph != glyphChecked && glyph != glyphCheckedDisabled)
        return;
    // The mark in 24ths of the glyph: a short stroke down to the right, a long one up.
    static const POINT mark[] = {{4, 8}, {9, 13}, {16, 4}, {18, 6}, {18, 10}, {9, 18}, {4, 13}};
    POINT points[std::size(mark)];
    // at() counts in 12ths, so half its result is a position in 24ths: at size 24 the point (9,
    // 18) lands on (9, 18).
    for (size_t n = 0; n < std::size(mark); ++n)
        points[n] = {x + at(mark[n].x) / 2, y + at(mark[n].y) / 2};
    FillPolygon(dc, points, static_cast<int>(std::size(points)), disabled ? frame : RGB(0, 0, 0));
}

// [SECTION] Editor buttons

void CGRZReportPaintManager::SplitSpinButton(const RECT& rect, CRect& upper, CRect& lower)
{
    // With an odd height the two halves share the middle row: a height of 21 gives half = 10, the
    // upper part 0 to 11 and the lower part 10 to 21.
    int half = (rect.bottom - rect.top) / 2;
    upper = CRect(rect.left, rect.top, rect.right, rect.bottom - half);
    lower = upper;
    lower.OffsetRect(0, half);
}

void CGRZReportPaintManager::PaintEditorButton(CDC* dc, const GRZ_EDITORBUTTON_STATE& button)
{
    // A button looks pressed only while it is hot as well. For a spin button spinPart tells which
    // half is held: 1 the upper, 2 the lower.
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
        // With theme null, whether through the option, an unlisted button or a theme that is not
        // available, the classic drawing below takes over.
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
            // The handle is tested too, because GetFocus returns null when no window of the thread
            // has the focus, and that would equal a null hwnd.
            int state = pressed ? PBS_PRESSED : (::GetFocus() == button.hwnd && button.hwnd) ? PBS_DEFAULTED : PBS_NORMAL;
            theme->DrawBackground(*dc, BP_PUSHBUTTON, state, rect);
            if (!PaintEditorButtonIcon(dc, button))
                PaintEditorButtonDots(dc, rect);
            break;
        }
        // This is the spin button: any other id has left theme null.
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

    // The pen and brush selected here serve the triangles and also PaintEditorButtonDots, which
    // draws with whatever is selected.
    COLORREF text = SystemColor(COLOR_BTNTEXT);
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, text);
    CBrush brush;
    brush.CreateSolidBrush(text);
    CDCSelection penSelection(*dc, &pen);
    CDCSelection brushSelection(*dc, &brush);
    CPoint centre = rect.CenterPoint();
    if (button.buttonId == buttonDropDown)
    {
        const int half = Scale(3);
        POINT triangle[3] = {{centre.x - half, centre.y - Scale(1)}, {centre.x + half, centre.y - Scale(1)},
                             {centre.x, centre.y + Scale(2)}};
        dc->Polygon(triangle, 3);
    }
    else if (button.buttonId == buttonExpand)
    {
        if (!PaintEditorButtonIcon(dc, button))
            PaintEditorButtonDots(dc, rect);
    }
    else
    {
        // The two arrows stand at a quarter and three quarters of the height: in a button 20 high
        // with its centre at 10, at 5 and 15.
        int g = centre.x;
        int e = centre.y - rect.Height() / 4;
        int e2 = e + rect.Height() / 2;
        const int half = Scale(2);
        const int tip = Scale(1);
        POINT up[3] = {{g - half, e + tip}, {g + half, e + tip}, {g, e - tip}};
        POINT down[3] = {{g - half, e2 - tip}, {g + half, e2 - tip}, {g, e2 + tip}};
        dc->Polygon(up, 3);
        dc->Polygon(down, 3);
    }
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

BOOL CGRZReportPaintManager::PaintEditorButtonIcon(CDC* dc, const GRZ_EDITORBUTTON_STATE& button)
{
    // FALSE tells the caller that there is no icon and that it should draw the three dots.
    CGRZImageManagerIcon* icon = LookupControlImage(m_control, button.iconIndex);
    if (!icon)
        return FALSE;
    const CRect rect = button.rect;
    int width = std::min(icon->GetWidth(), rect.Width());
    int height = std::min(icon->GetHeight(), rect.Height());
    int x = std::max<int>(rect.left, rect.left + (rect.Width() - width) / 2);
    int y = std::max<int>(rect.top, rect.top + (rect.Height() - height) / 2);
    icon->Draw(*dc, x, y, width, height);
    return TRUE;
}

// Three 2 x 2 dots along the bottom (at 96 DPI), in the pen and brush selected into dc.
void CGRZReportPaintManager::PaintEditorButtonDots(CDC* dc, const RECT& rect)
{
    for (int i = 0; i < 3; ++i)
        dc->Rectangle(rect.left + Scale(3 + 4 * i), rect.bottom - Scale(5), rect.left + Scale(5 + 4 * i),
                      rect.bottom - Scale(3));
}

// [SECTION] Rows and cells

void CGRZReportPaintManager::PaintFreezeDivider(CDC* dc, const RECT& rect, CGRZReportControl* control,
                                                CGRZReportRow* row)
{
    int style = m_freezeDividerStyle;
    if (style == 0)
        return;
    if (control && control->GetReportHeader()->GetAutoColumnSizing() && !(style & freezeWithAutoSizing))
        return;

    CRect band;
    // The shade needs columns that are scrolled under the frozen ones. It starts 1 pixel inside
    // the frozen part and reaches 3 pixels over the scrolled part (at 96 DPI). Without scrolling
    // the thin or bold line is drawn if its bit is set, else nothing.
    if ((style & freezeShade) && control && control->GetHorizontalOffset() != 0 && !control->GetFullColumnScrolling())
    {
        band = CRect(rect.right - Scale(1), rect.top, rect.right + Scale(3), rect.bottom);
        CGRZDrawHelpers::GradientFill(dc, band, m_freezeDividerColor, white, TRUE);
    }
    else if (style & (freezeThin | freezeBold))
    {
        band = CRect(rect.right - Scale((style & freezeBold) ? 2 : 1), rect.top, rect.right, rect.bottom);
        dc->FillSolidRect(band, m_freezeDividerColor);
    }
    else
    {
        return;
    }
    // Inverted on a selected row, so that the divider stays visible on the selection colour.
    if (row && row->IsSelected())
        dc->PatBlt(band.left, band.top, band.Width(), band.Height(), DSTINVERT);
}

void CGRZReportPaintManager::PrepareGroupRowMetrics(CGRZReportRow* row, GRZ_REPORTRECORDITEM_METRICS* metrics,
                                                    BOOL printing)
{
    CGRZReportControl* control = row->GetControl();
    metrics->textColor = m_groupTextColor;
    // -1 means no fill: PaintGroupRow then leaves the background as it finds it.
    metrics->backgroundColor = (COLORREF)-1;
    // Selection wins over shading, but not on paper and not while the focus is elsewhere; the row
    // then gets its shaded or plain look.
    if (row->IsSelected() && control && control->IsFocusInside() && !printing)
    {
        metrics->textColor = m_selectedRowTextColor;
        metrics->backgroundColor = m_selectedRowBackColor;
    }
    else if (m_shadeGroupHeadings)
    {
        metrics->textColor = m_groupShadeTextColor;
        metrics->backgroundColor = m_groupShadeBackColor;
    }
    metrics->font = m_boldGroupRows ? &m_textBoldFont : &m_textFont;
}

void CGRZReportPaintManager::PaintGroupRow(CDC* dc, CGRZReportRow* row, const RECT& rowRect,
                                           GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    CGRZReportControl* control = row->GetControl();
    BOOL printing = dc->IsPrinting();
    CRect rect = rowRect;
    if (metrics->backgroundColor != (COLORREF)-1)
        dc->FillSolidRect(rect, metrics->backgroundColor);
    const int lineHeight = Scale(m_groupRowLineHeight);
    // Drawn over the full width first; PaintIndent then covers the part under the indent, so the
    // visible line begins where the indent ends.
    dc->FillSolidRect(rect.left, rect.bottom - lineHeight, rect.Width(), lineHeight, m_groupLineColor);

    int indent = row->GetTreeDepth() * Scale(m_treeLevelIndent);
    if (row->IsFocused() && control && ::GetFocus() == control->GetSafeHwnd() && !printing &&
        control->GetShowFocusRect())
        PaintFocusFrame(dc, CRect(rect.left + indent, rect.top, rect.right, rect.bottom - 1));
    if (indent > 0)
    {
        PaintIndent(dc, CRect(rect.left, rect.top, rect.left + indent, rect.bottom));
        rect.left += indent;
    }

    int icon = metrics->groupRowIcon;
    CGRZImageManagerIcon* image = LookupControlImage(control, icon);
    CSize imageSize = image ? CSize(image->GetWidth(), image->GetHeight()) : CSize();
    // Two fields share the number: 0x0204 is after the caption (4) and full height (2). A field of
    // 0 falls back to left or to full height, so a plain 0 is an ordinary left icon.
    int horizontal = metrics->groupRowIconAlignment & 0x0F;
    int vertical = (metrics->groupRowIconAlignment >> 8) & 0x0F;
    if (horizontal == 0)
        horizontal = groupIconLeft;
    if (vertical == 0)
        vertical = groupIconFullHeight;

    // It gets rowRect and not rect, because GetGroupRowGlyphRect adds the tree indent itself; with
    // rect the indent would count twice.
    CRect glyphBox = GetGroupRowGlyphRect(row, rowRect, metrics);
    PaintGlyph(dc, glyphBox, row->IsExpanded() ? glyphExpanded : glyphCollapsed);

    CRect band(rect.left, rect.bottom - m_rowHeight - Scale(6), rect.right, rect.bottom);
    CRect caption(glyphBox.right + Scale(5), band.top, rect.right, band.bottom);
    // The caption gives up room on the side where the icon stands. A left icon needs nothing here,
    // as glyphBox already lies to the right of it.
    if (image && horizontal == groupIconAfterGlyph)
        caption.left += imageSize.cx + Scale(10);
    if (image && horizontal != groupIconLeft && horizontal != groupIconAfterGlyph)
        caption.right -= imageSize.cx;
    CDCSelection fontSelection(*dc, metrics->font ? metrics->font : &m_textFont);
    COLORREF previousColor = dc->SetTextColor(metrics->textColor);
    dc->DrawText(metrics->caption, caption, DT_END_ELLIPSIS | DT_NOPREFIX | DT_VCENTER | DT_SINGLELINE);
    int captionWidth = std::min<int>(dc->GetTextExtent(metrics->caption).cx, std::max<int>(caption.Width(), 0));
    dc->SetTextColor(previousColor);
    if (!image)
        return;

    int x;
    if (horizontal == groupIconLeft)
        x = rect.left + Scale(2);
    else if (horizontal == groupIconAfterGlyph)
        x = glyphBox.right + Scale(5);
    else if (horizontal == groupIconAfterCaption)
        x = std::min<int>(caption.left + captionWidth + Scale(5), rect.right - imageSize.cx - Scale(1));
    else
        x = rect.right - imageSize.cx - Scale(1);
    // PaintImage starts one scaled pixel inside its place and draws an icon only if the place is
    // larger, so the place gets a margin on both sides.
    CRect place(x - Scale(1), rect.top, x + imageSize.cx + Scale(1), rect.bottom);
    if (vertical == groupIconTop)
        place.bottom = rect.top + imageSize.cy + Scale(2);
    else if (vertical == groupIconCentred)
        place.SetRect(place.left, band.top, place.right, band.bottom);
    else if (vertical != groupIconFullHeight)
        place.top = rect.bottom - imageSize.cy - Scale(2);
    // When printing, PaintImage lays the icon on the DC's background colour, so this has to be the
    // row's fill, or white where the row has none.
    COLORREF previousBack =
        dc->SetBkColor(metrics->backgroundColor != (COLORREF)-1 ? metrics->backgroundColor : white);
    PaintImage(dc, control, place, icon);
    dc->SetBkColor(previousBack);
}

CRect CGRZReportPaintManager::GetGroupRowGlyphRect(CGRZReportRow* row, const RECT& rect,
                                                   const GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    int left = rect.left + row->GetTreeDepth() * Scale(m_treeLevelIndent) + Scale(2);
    int horizontal = metrics->groupRowIconAlignment & 0x0F;
    // A left icon, which is also the default, pushes the button to the right: with a 16 pixel icon
    // at depth 0 and 96 DPI it starts at 2 + 16 + 5 = 23.
    if (horizontal == 0 || horizontal == groupIconLeft)
    {
        if (CGRZImageManagerIcon* image = LookupControlImage(row->GetControl(), metrics->groupRowIcon))
            left += image->GetWidth() + Scale(5);
    }
    CSize glyph = PaintGlyph(nullptr, rect, glyphExpanded);
    // For a row ending at 34 with m_rowHeight 18 at 96 DPI this is (68 - 18 - 12) / 2 - 6 = 13.
    // PaintGlyph centres the button between 13 and 34, close to the middle of the caption's band
    // from 10 to 34.
    int top = (2 * rect.bottom - m_rowHeight - Scale(glyphImageSize)) / 2 - Scale(6);
    return CRect(left, top, left + glyph.cx, rect.bottom);
}

int CGRZReportPaintManager::PaintImage(CDC* dc, CGRZReportControl* control, const RECT& rect, int image)
{
    CGRZImageManagerIcon* icon = LookupControlImage(control, image);
    if (!icon)
        return 0;
    int width = icon->GetWidth();
    int height = icon->GetHeight();
    // The place must be larger than the icon in both directions: one of the same size gets no
    // icon. A null DC asks for the width alone.
    if (dc && width < rect.right - rect.left && height < rect.bottom - rect.top)
    {
        int x = rect.left + Scale(1);
        int y = rect.top + (rect.bottom - rect.top - height) / 2;
        if (dc->IsPrinting())
        {
            // Printer drivers do not take transparent icons well: the icon goes onto the
            // page's background colour in memory first. The memory is the screen's kind,
            // as a printer's own memory DC cannot blend either.
            CDC memory;
            CBitmap bitmap;
            DWORD* pixels = nullptr;
            memory.CreateCompatibleDC(nullptr);
            bitmap.CreateTopDownDIB(width, height, &pixels);
            CDCSelection bitmapSelection(memory, &bitmap);
            memory.FillSolidRect(0, 0, width, height, dc->GetBkColor());
            icon->Draw(memory, 0, 0);
            dc->BitBlt(x, y, width, height, &memory, 0, 0, SRCCOPY);
        }
        else
        {
            icon->Draw(*dc, x, y);
        }
    }
    // The room is reported even when the icon was not drawn, so that text beside it keeps its
    // place. 0 means that there is no such icon.
    return width + Scale(1);
}

void CGRZReportPaintManager::PaintTreeLines(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                            GRZ_REPORTRECORDITEM_METRICS* metrics, const RECT& rect)
{
    CGRZReportRow* row = drawArgs->row;
    if (m_treeLineStyle == treeLinesNone || !row || row->IsGroupRow())
        return;
    BOOL rootLines = m_treeLinesForRootRows;
    // Without root lines a top-level row has nothing to be joined to.
    if (!rootLines && !HasTreeParent(row))
        return;

    CDC* dc = drawArgs->dc;
    CSize glyph = PaintGlyph(nullptr, rect, glyphExpanded);
    int height = rect.bottom - rect.top;
    UINT format = drawArgs->textFormat;
    // The branch meets the middle of the button wherever the image alignment puts it. In a row 20
    // high with a button 13 high that is 6 at the top, 20 - 6 - 2 = 12 at the bottom and 10
    // otherwise.
    int joint = (format & imageTop) ? glyph.cy / 2 : (format & imageBottom) ? height - glyph.cy / 2 - 2 : height / 2;
    COLORREF color = metrics->textColor;
    // A row's line hangs under the middle of its parent's +/- button, one level left of the
    // row's content; a top-level row's (with root lines) runs under its own button.
    const int buttonMiddle = (glyph.cx + 1) / 2;
    const int levelIndent = Scale(m_treeLevelIndent);
    // With a level indent of 16 and a button 13 wide, a child whose content starts at 40 gets its
    // line at 40 + 7 - 16 = 31. Its parent's button starts at 24 and has its middle at 24 + 7 = 31
    // too.
    auto lineX = [&](CGRZReportRow* lineRow, int contentLeft) {
        return contentLeft + buttonMiddle - (HasTreeParent(lineRow) ? levelIndent : 0);
    };

    int x = lineX(row, rect.left);
    // The line starts one pixel above the row, to bridge the grid line between rows. It runs
    // through the whole row when a sibling follows and ends at the branch for the last one.
    PaintTreeLine(dc, x, rect.top - 1, 1, row->HasNextSibling() ? height + 1 : joint + 1, color);
    // The branch reaches the row's content, or past its own button for a top-level row.
    int branch = HasTreeParent(row) ? std::max<int>(rect.left - x, 1) : glyph.cx / 2 + 1;
    PaintTreeLine(dc, x, rect.top + joint, branch, 1, color);
    int contentLeft = rect.left;
    // An ancestor that has a sibling further down must pass its line through this row, or the line
    // would have a gap here. contentLeft goes one level to the left with each ancestor.
    for (CGRZReportRow* ancestor = row->GetParentRow(); ancestor && !ancestor->IsGroupRow();
         ancestor = ancestor->GetParentRow())
    {
        contentLeft -= levelIndent;
        if (!rootLines && !HasTreeParent(ancestor))
            break;
        if (ancestor->HasNextSibling())
            PaintTreeLine(dc, lineX(ancestor, contentLeft), rect.top - 1, 1, height + 1, color);
    }
}

void CGRZReportPaintManager::PaintCellImage(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect, int image)
{
    CGRZImageManagerIcon* icon = LookupControlImage(drawArgs->control, image);
    if (!icon)
        return;
    int width = icon->GetWidth();
    int height = icon->GetHeight();
    UINT format = drawArgs->textFormat;

    // PaintImage draws one pixel (at 96 DPI) right of the place's left edge, centred in its height.
    const int margin = Scale(1);
    // At 96 DPI a 16 pixel icon gets a place 18 wide: PaintImage starts 1 pixel in and refuses a
    // place that is not larger than the icon.
    CRect place(rect.left, rect.top, rect.left + width + 2 * margin, rect.bottom);
    if (format & imageCentre)
        place.MoveToX((rect.left + rect.right - width) / 2 - margin);
    else if (format & imageRight)
        place.MoveToX(rect.right - width - 2 * margin);
    if (format & imageTop)
        place.bottom = rect.top + height + 2 * margin;
    else if (format & imageBottom)
        place.top = rect.bottom - height - 2 * margin;
    int used = PaintImage(drawArgs->dc, drawArgs->control, place, image);

    // A centred image takes no room, and the caption may run over it. Otherwise the caller's rect
    // shrinks by the used width, held so that left never passes right.
    if (format & imageCentre)
        return;
    if (format & imageRight)
        rect.right = std::max<LONG>(rect.right - used, rect.left);
    else
        rect.left = std::min<LONG>(rect.left + used, rect.right);
}

void CGRZReportPaintManager::PaintCellCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                              GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    CDC* dc = drawArgs->dc;
    CRect rect = drawArgs->itemRect;
    rect.DeflateRect(Scale(2), Scale(1), Scale(2), 0);
    UINT format = drawArgs->textFormat;
    // Uniform rows have one line of text, so a format with word breaks is not wrapped here. Both
    // counters start at 0: the first link and the first byte.
    if (m_uniformRowHeight)
    {
        int hyperlink = 0;
        int position = 0;
        PaintTextLine(drawArgs, metrics->caption, rect, DT_END_ELLIPSIS, hyperlink, position);
        return;
    }
    BOOL wordBreak = HasTextWrap(format);
    if (format & DT_VCENTER)
    {
        // Centred by hand, as DrawText does this for single lines alone. A text 13 high in a cell
        // of 30 leaves 17 free, so at 96 DPI the top moves down by 17 / 2 - 2 = 6.
        int free = rect.Height() - MeasureTextHeight(dc, metrics->caption, rect.Width(), wordBreak);
        if (free > Scale(3))
            rect.top += free / 2 - Scale(2);
    }
    PaintWrappedText(drawArgs, metrics->caption, rect, wordBreak);
}

// [SECTION] Links and item controls

int CGRZReportPaintManager::MeasureLinkText(CDC* dc, const CString& text)
{
    // Measures the text as it will be shown: the width of the control character standing for a
    // space need not be that of a space.
    CString shown = text;
    shown.Replace(protectedSpace, ' ');
    return dc->GetTextExtent(shown).cx;
}

COLORREF CGRZReportPaintManager::ResolveHyperlinkColor(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs)
{
    CGRZReportControl* control = drawArgs->control;
    CGRZReportRow* row = drawArgs->row;
    // The link colour gives way to the selection's text colour on a selected row alone, and there
    // not in the focused column, nor on paper, nor while the focus is elsewhere.
    if (!control || !row || !row->IsSelected() || !control->IsFocusInside() || drawArgs->dc->IsPrinting())
        return m_hyperlinkColor;
    if (drawArgs->column && drawArgs->column == control->GetFocusedColumn())
        return m_hyperlinkColor;
    return m_selectedRowTextColor;
}

void CGRZReportPaintManager::PrepareHyperlinkText(CGRZReportRecordItem* item, CString& text, char character)
{
    if (!item)
        return;
    const int length = text.GetLength();
    for (int index = 0; index < item->GetHyperlinksCount(); ++index)
    {
        CGRZReportHyperlink* hyperlink = item->GetHyperlinkAt(index);
        if (!hyperlink)
            continue;
        // Ranges come from stored documents: they are held inside the text, and one that
        // starts at its end or after it protects nothing.
        const CharacterRange range = LinkCharacters(text, *hyperlink, length);
        // One byte replaces one byte, so all offsets into the text stay valid. With a link on "the
        // page" in "see the page now", a word layout then finds three words: "see", "the page" and
        // "now".
        for (int at = range.begin; at < range.end; ++at)
            if (text[at] == ' ')
                text.SetAt(at, character);
    }
}

int CGRZReportPaintManager::PaintClippedText(int& x, CDC* dc, const CString& text, const RECT& rect, UINT mode)
{
    CRect place(x, rect.top, rect.right, rect.bottom);
    if (mode == DT_LEFT || mode == DT_CENTER || mode == DT_RIGHT || mode == DT_END_ELLIPSIS)
    {
        x += MeasureLinkText(dc, text);
        dc->DrawText(text, place, mode | DT_NOPREFIX);
        // -1 tells the caller that the line is full; any other result here means that the whole
        // text was handled.
        return x < rect.right ? text.GetLength() : -1;
    }
    // mode is compared as a single value and not as a set of bits: a combination of flags ends
    // here with nothing drawn.
    if (mode != DT_WORDBREAK)
        return 0;

    // Whole words while they fit; the first one even when it alone does not.
    CString joined;
    int start = 0;
    while (start < text.GetLength())
    {
        CString word = text.Tokenize(" \t\n", start);
        if (word.IsEmpty())
            break;
        CString longer = joined.IsEmpty() ? word : joined + " " + word;
        // With words 30 wide, spaces of 5 and a place of 70, two words (65) are taken and the
        // third (100) is not. The length returned is that of the joined words, where a run of
        // delimiters counts as one space.
        if (!joined.IsEmpty() && MeasureLinkText(dc, longer) >= place.Width())
            break;
        joined = longer;
    }
    dc->DrawText(joined, place, DT_NOPREFIX);
    x += MeasureLinkText(dc, joined);
    return joined.GetLength();
}

int CGRZReportPaintManager::PaintTextSegment(int& x, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                             CGRZReportHyperlink* hyperlink, const CString& text, const RECT& rect,
                                             UINT format)
{
    return PaintTextSegment(x, drawArgs, hyperlink, text, rect, format, FALSE);
}

int CGRZReportPaintManager::PaintTextSegment(int& x, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                             CGRZReportHyperlink* hyperlink, const CString& text, const RECT& rect,
                                             UINT format, BOOL trim)
{
    if (!hyperlink)
        return 0;
    const int length = text.GetLength();
    const int begin = hyperlink->GetBegin();
    // begin is a stored value and may be negative; long long keeps length - begin from overflowing
    // before the test below refuses it.
    long long count = std::min<long long>(hyperlink->GetLength(), static_cast<long long>(length) - begin);
    if (begin < 0 || begin >= length || count < 1)
        return 0;
    const CharacterRange range = LinkCharacters(text, *hyperlink, length);
    CString shown = text.Mid(range.begin, range.Length());
    // PaintTextRun asks for this, as it looks for the trimmed link text in its word and must draw
    // the same.
    if (trim)
        shown.Trim(" \t\r\n");
    shown.Replace(protectedSpace, ' ');

    CDC* dc = drawArgs->dc;
    COLORREF previous = dc->SetTextColor(ResolveHyperlinkColor(drawArgs));
    // Starts with no width at x. PaintClippedText moves x past the drawn text, and the new x
    // becomes the right edge.
    CRect hit(x, rect.top, x, rect.top);
    int drawn = PaintClippedText(x, dc, shown, rect, format);
    dc->SetTextColor(previous);
    // Only the body layout places links: a printed page is not where the mouse clicks.
    if (drawArgs->control && drawArgs->control->RecordsPartsDrawnInto(dc))
    {
        TEXTMETRICA metrics = {};
        dc->GetTextMetrics(&metrics);
        hit.right = x;
        hit.bottom = hit.top + metrics.tmHeight;
        hyperlink->SetHitRect(hit);
    }
    return drawn;
}

int CGRZReportPaintManager::PaintTextLine(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, const CString& text,
                                          const RECT& area, UINT format, int& hyperlink, int& position)
{
    CDC* dc = drawArgs->dc;
    CGRZReportRecordItem* item = drawArgs->item;
    const int count = item ? item->GetHyperlinksCount() : 0;
    // Without links a single DrawText does all the work, alignment included. Pieces in different
    // colours have to be placed one by one below.
    if (count == 0)
    {
        CRect place = area;
        dc->DrawText(text, place,
                     TextAlignment(drawArgs->textFormat) | (drawArgs->textFormat & DT_VCENTER) | format |
                         DT_SINGLELINE | DT_NOPREFIX);
        return text.GetLength();
    }

    CRect rect = area;
    // From here until the return, rect and the text format are those of the unmirrored layout, so
    // alignment must be read after this line.
    CUnmirroredLine unmirrored(dc, item, rect, drawArgs->textFormat);
    CRect whole(0, 0, 0, 0);
    dc->DrawText(text, whole, DT_CALCRECT | DT_NOPREFIX | DT_SINGLELINE);
    int x = rect.left;
    const int width = rect.right - rect.left;
    // Alignment applies when the whole line fits: a text 60 wide in 100 starts at 20 when centred
    // and at 40 when right-aligned. A longer one starts at the left, so that its beginning shows.
    if (whole.Width() < width)
    {
        if (drawArgs->textFormat & DT_CENTER)
            x = rect.left + (width - whole.Width()) / 2;
        else if (drawArgs->textFormat & DT_RIGHT)
            x = rect.right - whole.Width();
    }

    // Plain pieces and links take turns. In "See docs now" with a link from 4 of length 4, "See "
    // is drawn first, then "docs" as link, which moves position to 8, and " now" follows once no
    // link is left.
    CRect place = rect;
    int drawn = 0;
    while (x < rect.right)
    {
        place.left = x;
        if (hyperlink >= count)
            return PaintClippedText(x, dc, text.Mid(position), place, format);
        CGRZReportHyperlink* link = item->GetHyperlinkAt(hyperlink);
        if (!link)
        {
            ++hyperlink;
            continue;
        }
        const CharacterRange range = LinkCharacters(text, *link, text.GetLength());
        CString plain = text.Mid(position, range.begin - position);
        // The pieces are drawn without DT_SINGLELINE, so a line break left in would push the rest
        // onto a second line.
        plain.Remove('\n');
        plain.Remove('\r');
        if (!plain.IsEmpty())
        {
            drawn = PaintClippedText(x, dc, plain, place, format);
            // Any result but the piece's own length means that the line ended within it, so the
            // link after it is not drawn.
            if (drawn != plain.GetLength())
                return drawn;
            place.left = std::min<int>(x, rect.right);
        }
        drawn = PaintTextSegment(x, drawArgs, link, text, place, format);
        // Ranges are expected in ascending order; one that goes back draws no text twice.
        position = std::max(position, range.end);
        ++hyperlink;
        if (drawn < 0 || position >= text.GetLength())
            return drawn;
    }
    return drawn;
}

void CGRZReportPaintManager::PaintWrappedText(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, const CString& text,
                                              const RECT& rect, BOOL wordBreak)
{
    CDC* dc = drawArgs->dc;
    CGRZReportRecordItem* item = drawArgs->item;
    if (!item || item->GetHyperlinksCount() == 0)
    {
        CRect place = rect;
        dc->DrawText(text, place,
                     TextAlignment(drawArgs->textFormat) | DT_NOPREFIX | DT_WORD_ELLIPSIS | (wordBreak ? DT_WORDBREAK : 0));
        return;
    }

    const int lineHeight = dc->GetTextExtent(" ", 1).cy;
    const int width = rect.right - rect.left;
    // Links are protected within the caption itself; the space added after it ends the last word.
    CString layout = text;
    // This and the protection below replace byte for byte, so a position in layout is also one in
    // text and the link ranges still fit.
    layout.Replace('\r', ' ');
    PrepareHyperlinkText(item, layout, protectedSpace);
    layout += ' ';

    CRect line = rect;
    CString word;
    // wordFirst is where the current word starts. lineFirst and lineEnd are where the collected
    // line starts and the delimiter after its last word; PaintTextRun gets them as its range.
    int wordFirst = 0;
    CString lineText;
    int lineFirst = 0;
    int lineEnd = 0;
    // A word is dealt with at the delimiter that ends it, which is why layout needs one after its
    // last word.
    for (int at = 0; at < layout.GetLength(); ++at)
    {
        const char ch = layout[at];
        if (!IsLayoutDelimiter(ch))
        {
            if (word.IsEmpty())
                wordFirst = at;
            word += ch;
            continue;
        }
        // Further spaces in a row are passed over, but a line break is not: it may have a
        // collected line to end.
        if (word.IsEmpty() && ch != '\n')
            continue;
        if (lineText.IsEmpty())
        {
            lineFirst = wordFirst;
            lineEnd = at;
        }
        const int wordWidth = MeasureLinkText(dc, word);
        if ((wordBreak && wordWidth > width) || ch == '\n')
        {
            if (!lineText.IsEmpty())
            {
                PaintTextRun(drawArgs, layout, line, lineFirst, lineEnd, MeasureLinkText(dc, lineText));
                line.top += lineHeight;
            }
            if (!word.IsEmpty())
            {
                PaintTextRun(drawArgs, layout, line, wordFirst, at, wordWidth);
                line.top += lineHeight;
            }
            lineText.Empty();
        }
        else
        {
            const int previousWidth = MeasureLinkText(dc, lineText);
            CString longer = lineText.IsEmpty() ? word : lineText + " " + word;
            // In a width of 100 with words 40 wide and spaces of 5, two words make 85 and a third
            // would make 130. The two are painted and the third starts the next line. Without word
            // breaks the line simply grows.
            if (wordBreak && !lineText.IsEmpty() && MeasureLinkText(dc, longer) > width)
            {
                PaintTextRun(drawArgs, layout, line, lineFirst, lineEnd, previousWidth);
                line.top += lineHeight;
                longer = word;
                lineFirst = wordFirst;
            }
            lineText = longer;
            lineEnd = at;
        }
        word.Empty();
    }
    // The loop leaves the last line collected but not painted. text.GetLength() is the position of
    // the added space, the delimiter that ends its last word.
    if (!lineText.IsEmpty())
        PaintTextRun(drawArgs, layout, line, lineFirst, text.GetLength(), MeasureLinkText(dc, lineText));
}

void CGRZReportPaintManager::PaintTextRun(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, const CString& text,
                                          const RECT& area, int first, int last, int width)
{
    CDC* dc = drawArgs->dc;
    CGRZReportRecordItem* item = drawArgs->item;
    CRect rect = area;
    CUnmirroredLine unmirrored(dc, item, rect, drawArgs->textFormat);
    const UINT format = drawArgs->textFormat;
    int x = rect.left;
    // A run wider than the area starts at its left edge in either alignment, so that its beginning
    // stays visible.
    if (format & DT_RIGHT)
        x = std::max<int>(rect.right - width, rect.left);
    else if (format & DT_CENTER)
        x = std::max<int>(rect.left + (rect.right - rect.left - width) / 2, rect.left);

    const int length = text.GetLength();
    first = std::max(first, 0);
    last = std::min(last, length - 1);
    // Moves x on by the full width of the piece, even where the ellipsis has cut what is seen.
    auto paintPlain = [&](const CString& piece) {
        CString shown = piece;
        shown.Replace(protectedSpace, ' ');
        CRect place(x, rect.top, rect.right, rect.bottom);
        dc->DrawText(shown, place, DT_END_ELLIPSIS | DT_NOPREFIX);
        x += dc->GetTextExtent(shown).cx;
    };

    CString word;
    BOOL firstWord = TRUE;
    // last is included and has to be a delimiter, because a word is drawn when the delimiter after
    // it is reached.
    for (int at = first; at <= last; ++at)
    {
        const char ch = text[at];
        if (!IsLayoutDelimiter(ch))
        {
            word += ch;
            continue;
        }
        if (word.IsEmpty())
            continue;
        // One space stands between words however many the text has, just as PaintWrappedText joins
        // the words it measures; otherwise the run would not match the given width.
        if (!firstWord)
        {
            CRect place(x, rect.top, rect.right, rect.bottom);
            dc->DrawText(" ", 1, place, 0);
            x += dc->GetTextExtent(" ", 1).cx;
        }
        firstWord = FALSE;

        // Drawing a link empties the word, which ends this loop: one word shows at most one link,
        // the first in the item's order that fits.
        for (int index = 0; item && index < item->GetHyperlinksCount() && !word.IsEmpty(); ++index)
        {
            CGRZReportHyperlink* link = item->GetHyperlinkAt(index);
            if (!link)
                continue;
            if (link->GetBegin() < 0 || link->GetBegin() > length - 1)
                continue;
            // A range reaching past the caption (the layout text less its added space) is
            // limited to it; a link of one character is plain text here.
            const CharacterRange range = LinkCharacters(text, *link, length - 1);
            if (range.Length() <= CharacterSize(text[range.begin]))
                continue;
            const int begin = range.begin;
            const int count = range.Length();
            // A link counts for this run when it lies wholly inside it, or when it began before it
            // and no plain space stands between its start and the run's.
            BOOL inside = begin >= first && begin + count <= last;
            BOOL continued = begin < first && text.Mid(begin, first - begin).Find(' ') < 0;
            if (!inside && !continued)
                continue;
            CString linkText = text.Mid(begin, count);
            linkText.Trim(" \t\r\n");
            if (linkText.IsEmpty() || word.Find(linkText) < 0 || begin >= at)
                continue;
            // For the word "(docs)," at position 10 and a link from 11 of length 4, "(" is drawn
            // plain, "docs" as link, and after = 11 + 4 - 10 = 5 leaves ")," to be drawn plain.
            const int wordStart = at - word.GetLength(); // where the word begins in the text
            if (begin > wordStart)
                paintPlain(word.Left(begin - wordStart));
            CRect place(x, rect.top, rect.right, rect.bottom);
            PaintTextSegment(x, drawArgs, link, text, place, DT_END_ELLIPSIS, TRUE);
            const int after = begin + count - wordStart;
            if (after < word.GetLength())
                paintPlain(word.Mid(after));
            word.Empty();
        }
        if (!word.IsEmpty())
            paintPlain(word);
        word.Empty();
    }
}

void CGRZReportPaintManager::PaintCellControls(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                               CGRZReportRecordItemControl* control, RECT& rect)
{
    if (!control)
        return;
    // rect belongs to the caller and loses the control's width, so that what is drawn next stands
    // beside it. With 100 pixels and a right-aligned control 20 wide, the control gets 80 to 100
    // and 0 to 80 is left.
    CRect place = rect;
    const SIZE size = m_dpi.Scale(control->GetSize());
    if (size.cx > 0)
    {
        // A control wider than what is left gets only that: nothing is drawn outside the cell.
        const int width = std::min<int>(size.cx, rect.right - rect.left);
        if (control->GetAlignment() == DT_RIGHT)
        {
            place.left = rect.right - width;
            rect.right -= width;
        }
        else
        {
            place.right = rect.left + width;
            rect.left += width;
        }
    }
    else
    {
        // A control without a width of its own takes all that is left, and nothing remains for
        // what follows.
        rect.right = rect.left;
    }
    // A height of 0, or one that does not fit, gives the control the full height of the cell. One
    // 20 high in a cell of 30 is moved down by 5.
    if (size.cy > 0 && size.cy < place.Height())
    {
        place.top += (place.Height() - size.cy) / 2;
        place.bottom = place.top + size.cy;
    }
    if (drawArgs->control && drawArgs->control->RecordsPartsDrawnInto(drawArgs->dc))
        control->SetRect(place);
    PaintItemButton(drawArgs->dc, drawArgs->control, control, place);
}

void CGRZReportPaintManager::PaintItemButton(CDC* dc, CGRZReportControl* control,
                                             CGRZReportRecordItemControl* button, const RECT& rect)
{
    // Other kinds of control keep their place in the cell, but nothing is drawn for them here.
    if (button->GetType() != 1 || !DynamicDowncast<CGRZReportRecordItemButton>(button))
        return;
    // Font, text colour and background mode are changed below without being put back one by one;
    // the saved state stands in for that.
    CDCSavedState savedState(*dc);
    if (button->GetFont()->GetSafeHandle())
        dc->SelectObject(button->GetFont());
    dc->SetTextColor(button->GetCaptionColor());
    dc->SetBkMode(TRANSPARENT);

    // The face colour goes beneath the themed button as well, whose rounded corners can let the
    // background show.
    dc->FillSolidRect(&rect, SystemColor(COLOR_3DFACE));
    // The number is passed to the theme as it is, so the control's state values have to agree with
    // the states of BP_PUSHBUTTON.
    const int state = button->GetEnable() ? button->GetState() : CGRZReportRecordItemControl::stateDisabled;
    const BOOL pushed = state == CGRZReportRecordItemControl::statePushed;
    BOOL themed = button->GetThemed() && m_buttonTheme.DrawBackground(*dc, BP_PUSHBUTTON, state, rect);
    if (!themed)
        PaintEditorButtonFrame(dc, rect, pushed);
    // At 96 DPI a pushed button takes off 3 and 1 where a raised classic one takes off 2 and 2.
    // The content keeps its size and moves one pixel down and to the right.
    CRect content = rect;
    if (pushed)
        content.DeflateRect(Scale(3), Scale(3), Scale(1), Scale(1));
    else
        content.DeflateRect(Scale(themed ? 1 : 2), Scale(themed ? 1 : 2));

    if (CGRZImageManagerIcon* icon = LookupControlImage(control, button->GetStateIcon(state)))
    {
        int x = std::max<int>(content.left, content.left + (content.Width() - icon->GetWidth()) / 2);
        int y = std::max<int>(content.top, content.top + (content.Height() - icon->GetHeight()) / 2);
        // The size is held to the content and to 0 or more, so a button smaller than its own
        // margins draws no icon.
        int width = std::max<int>(std::min<int>(icon->GetWidth(), content.right - x), 0);
        int height = std::max<int>(std::min<int>(icon->GetHeight(), content.Height()), 0);
        if (width > 0 && height > 0)
        {
            if (dc->IsPrinting())
            {
                CDC memory;
                CBitmap bitmap;
                memory.CreateCompatibleDC(dc);
                bitmap.CreateCompatibleBitmap(dc, width, height);
                CDCSelection bitmapSelection(memory, &bitmap);
                memory.FillSolidRect(0, 0, width, height, SystemColor(COLOR_3DFACE));
                icon->Draw(memory, 0, 0, width, height);
                dc->BitBlt(x, y, width, height, &memory, 0, 0, SRCCOPY);
            }
            else
            {
                icon->Draw(*dc, x, y, width, height);
            }
        }
    }
    // The caption shares its centre with the icon and is drawn after it, so with both set it
    // stands over the icon.
    if (!button->GetCaption().IsEmpty())
    {
        if (!button->GetEnable())
            dc->SetTextColor(SystemColor(COLOR_GRAYTEXT));
        dc->DrawText(button->GetCaption(), content, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
    }
}
