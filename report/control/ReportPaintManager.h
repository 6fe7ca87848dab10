// CGRZReportPaintManager: the look of one report control. It owns the fonts, the colour
// table, the metrics (row, header, footer and divider heights, indents, preview lines),
// the style switches (column style, grid lines, dividers, tree lines, group rows) and the
// drawing of every element that the control, its rows, its header, its in-place buttons
// and its item controls paint. ReloadMetrics recomputes every colour and height; a colour
// the host customised keeps its custom value through it.
//
// It draws for the DPI of the control's window: its fonts are the system's at that DPI,
// and every size of its own (heights' addends, glyphs, insets, indents, divider widths)
// is designed at 96 DPI and scaled to it. The sizes a host sets here (tree level indent,
// group row line height, preview indent) are in 96-DPI units too.
#pragma once

#include "common/ImageManager.h"
#include "common/VisualStyles.h"
#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"
#include "framework/windows/Dpi.h"
#include "framework/windows/Gdi.h"
#include "framework/windows/Geometry.h"

#include <windows.h>

class CDC;
class CGRZReportColumn;
class CGRZReportControl;
class CGRZReportHeader;
class CGRZReportHyperlink;
class CGRZReportRecordItem;
class CGRZReportRecordItemControl;
class CGRZReportRow;
class GRZ_REPORTRECORDITEM_METRICS;
struct GRZ_REPORTRECORDITEM_DRAWARGS;

// One colour of the table: the standard value ReloadMetrics computes and a custom value
// the host sets; the custom value wins when it is not -1.
class CGRZPaintManagerColor
{
public:
    // Attributes
    COLORREF GetStandardValue() const { return m_standard; }
    COLORREF GetCustomValue() const { return m_custom; }
    BOOL IsCustomValue() const { return m_custom != (COLORREF)-1; }
    operator COLORREF() const { return IsCustomValue() ? m_custom : m_standard; }

    // Operations
    void SetStandardValue(COLORREF color) { m_standard = color; }
    // -1 removes the custom value.
    void SetCustomValue(COLORREF color) { m_custom = color; }

private:
    COLORREF m_standard = (COLORREF)-1;
    COLORREF m_custom = (COLORREF)-1;
};

// The two colours of a gradient, light first.
class CGRZPaintManagerColorGradient
{
public:
    void SetStandardValue(COLORREF lightColor, COLORREF darkColor, float gradientFactor = 0.5f)
    {
        light.SetStandardValue(lightColor);
        dark.SetStandardValue(darkColor);
        factor = gradientFactor;
    }

    CGRZPaintManagerColor light;
    CGRZPaintManagerColor dark;
    float factor = 0.5f;
};

// What the paint manager needs of an in-place editor button to draw it; the button
// window fills it when it paints.
struct GRZ_EDITORBUTTON_STATE
{
    HWND hwnd = nullptr; // the button window; while it has the focus a themed button looks defaulted
    RECT rect = {};      // its client rectangle
    int buttonId = 0;    // buttonExpand, buttonDropDown or buttonSpin
    int iconIndex = -1;  // image of an expand button in the control's image manager; -1 none
    BOOL pressed = FALSE;
    BOOL hot = FALSE;
    int spinPart = 0;    // spin half being pressed: 1 upper, 2 lower, 0 none
};

class CGRZReportPaintManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportPaintManager)

public:
    enum ColumnStyle
    {
        columnShaded = 0,
        columnFlat = 1,
        columnExplorer = 2,
        columnOffice2003 = 3,
        columnOffice2007 = 4
    };

    enum GridStyle
    {
        gridNone = 0,
        gridSmallDots = 1,
        gridLargeDots = 2,
        gridDashes = 3,
        gridSolid = 4
    };

    // FreezeDividerStyle bits.
    enum
    {
        freezeThin = 0x01,
        freezeBold = 0x02,
        freezeHeader = 0x04,
        freezeShade = 0x08,
        freezeWithAutoSizing = 0x10
    };

    // Header and footer records divider styles; dividerShade modifies the others.
    enum
    {
        dividerNone = 0,
        dividerThin = 1,
        dividerBold = 2,
        dividerShade = 4,
        dividerOutlook = 8
    };

    enum TreeLineStyle
    {
        treeLinesNone = 0,
        treeLinesSolid = 1,
        treeLinesDotted = 2
    };

    // Images of GlyphImages.
    enum Glyph
    {
        glyphExpanded = 0,
        glyphCollapsed = 1,
        glyphUnchecked = 2,
        glyphChecked = 3,
        glyphUncheckedDisabled = 4,
        glyphCheckedDisabled = 5,
        glyphSortAscending = 6,
        glyphSortDescending = 7
    };

    // Image alignment bits of a column's alignment word, which cells get as their text format.
    enum : UINT
    {
        imageLeft = 0x100000,
        imageCentre = 0x200000,
        imageRight = 0x400000,
        imageTop = 0x1000000,
        imageBottom = 0x4000000
    };

    // In-place editor buttons.
    enum
    {
        buttonExpand = 100,
        buttonDropDown = 101,
        buttonSpin = 102
    };

    // Turns a font's height into the header and footer row height: x * multiplier / divisor + addend.
    // The addend is in 96-DPI units.
    struct HeightFormula
    {
        int multiplier = 11;
        int divisor = 10;
        int addend = 8;
        int Apply(int x, const CDpi& dpi) const { return x * multiplier / divisor + dpi.Scale(addend); }
    };

    // Fonts from the system's icon-title font at the screen's DPI, texts from the string
    // table, the glyphs from the program's bitmaps, then ReloadMetrics.
    CGRZReportPaintManager();
    ~CGRZReportPaintManager() override;

    // Attributes: DPI
    const CDpi& GetDpi() const { return m_dpi; }
    // Scales the fonts from the old DPI to the new one and reloads the metrics.
    void SetDpi(const CDpi& dpi);
    // A size designed at 96 DPI in pixels of the control's DPI.
    int Scale(int designSize) const { return m_dpi.Scale(designSize); }

    // While it lives, the paint manager draws for a page in 1/96 inch: fonts and sizes
    // at 96 DPI, whatever the screen's. The screen's fonts and sizes come back as they
    // were when it ends, so the rows paint screen and paper with one painter.
    class CPageMetrics
    {
    public:
        explicit CPageMetrics(CGRZReportPaintManager& paintManager);
        ~CPageMetrics();
        CPageMetrics(const CPageMetrics&) = delete;
        CPageMetrics& operator=(const CPageMetrics&) = delete;

    private:
        CGRZReportPaintManager& m_paintManager;
        CDpi m_screenDpi;
        LOGFONTA m_text = {};
        LOGFONTA m_caption = {};
        LOGFONTA m_preview = {};
    };

    // Attributes: fonts and heights
    CFont* GetTextFont() { return &m_textFont; }
    CFont* GetTextBoldFont() { return &m_textBoldFont; }
    CFont* GetCaptionFont() { return &m_captionFont; }
    CFont* GetPreviewFont() { return &m_previewFont; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetFooterRowHeight() const { return m_footerRowHeight; }
    HeightFormula& GetHeaderHeightFormula() { return m_headerHeightFormula; }
    CGRZImageManager* GetGlyphImages() { return &m_glyphImages; }

    // Attributes: texts from the string table (empty when a string is missing)
    const CString& GetNoItemsText() const { return m_noItemsText; }
    const CString& GetGroupByHintText() const { return m_groupByHintText; }
    const CString& GetNoFieldsText() const { return m_noFieldsText; }
    // "Sort by:" and a space, the prefix of the header tooltips of sortable columns.
    const CString& GetSortByText() const { return m_sortByText; }

    // Attributes: style switches and metrics
    int GetColumnStyle() const { return m_columnStyle; }
    // Follow with ReloadMetrics: the Office styles bring colours of their own.
    void SetColumnStyle(int style) { m_columnStyle = style; }
    int GetHorizontalGridStyle() const { return m_horizontalGridStyle; }
    int GetVerticalGridStyle() const { return m_verticalGridStyle; }
    int GetFreezeDividerStyle() const { return m_freezeDividerStyle; }
    void SetFreezeDividerStyle(int style) { m_freezeDividerStyle = style; }
    int GetHeaderRecordsDividerStyle() const { return m_headerRecordsDividerStyle; }
    void SetHeaderRecordsDividerStyle(int style) { m_headerRecordsDividerStyle = style; }
    int GetFooterRecordsDividerStyle() const { return m_footerRecordsDividerStyle; }
    void SetFooterRecordsDividerStyle(int style) { m_footerRecordsDividerStyle = style; }
    int GetTreeLineStyle() const { return m_treeLineStyle; }
    void SetTreeLineStyle(int style) { m_treeLineStyle = style; }
    BOOL GetTreeLinesForRootRows() const { return m_treeLinesForRootRows; }
    void SetTreeLinesForRootRows(BOOL on) { m_treeLinesForRootRows = on; }
    BOOL GetShadeGroupHeadings() const { return m_shadeGroupHeadings; }
    void SetShadeGroupHeadings(BOOL on) { m_shadeGroupHeadings = on; }
    BOOL GetBoldGroupRows() const { return m_boldGroupRows; }
    void SetBoldGroupRows(BOOL on) { m_boldGroupRows = on; }
    BOOL GetTintSortedColumns() const { return m_tintSortedColumns; }
    void SetTintSortedColumns(BOOL on) { m_tintSortedColumns = on; }
    BOOL GetHotColumnHighlight() const { return m_hotColumnHighlight; }
    void SetHotColumnHighlight(BOOL on) { m_hotColumnHighlight = on; }
    // The highlight shows only in the Office 2003 style and the themed Explorer style.
    BOOL IsHotColumnHighlightShown() const
    {
        return m_hotColumnHighlight &&
               (m_columnStyle == columnOffice2003 || (m_columnStyle == columnExplorer && m_headerTheme.IsAvailable()));
    }
    BOOL GetInvertPressedColumn() const { return m_invertPressedColumn; }
    void SetInvertPressedColumn(BOOL on) { m_invertPressedColumn = on; }
    BOOL GetSelectionNeedsFocus() const { return m_selectionNeedsFocus; }
    void SetSelectionNeedsFocus(BOOL on) { m_selectionNeedsFocus = on; }
    BOOL GetSortTriangleFollowsCaption() const { return m_sortTriangleFollowsCaption; }
    void SetSortTriangleFollowsCaption(BOOL on) { m_sortTriangleFollowsCaption = on; }
    BOOL GetHeaderUsesColumnAlignment() const { return m_headerUsesColumnAlignment; }
    void SetHeaderUsesColumnAlignment(BOOL on) { m_headerUsesColumnAlignment = on; }
    BOOL GetMirrorColumnAlignment() const { return m_mirrorColumnAlignment; }
    void SetMirrorColumnAlignment(BOOL on) { m_mirrorColumnAlignment = on; }
    BOOL GetThemedEditorButtons() const { return m_themedEditorButtons; }
    void SetThemedEditorButtons(BOOL on) { m_themedEditorButtons = on; }
    BOOL GetEditorUsesCellAlignment() const { return m_editorUsesCellAlignment; }
    void SetEditorUsesCellAlignment(BOOL on) { m_editorUsesCellAlignment = on; }
    BOOL GetFixedEditorButtonHeight() const { return m_fixedEditorButtonHeight; }
    void SetFixedEditorButtonHeight(BOOL on) { m_fixedEditorButtonHeight = on; }
    BOOL GetUniformRowHeight() const { return m_uniformRowHeight; }
    void SetUniformRowHeight(BOOL on) { m_uniformRowHeight = on; }
    BOOL GetDrawGridForEmptySpace() const { return m_drawGridForEmptySpace; }
    void SetDrawGridForEmptySpace(BOOL on) { m_drawGridForEmptySpace = on; }
    BOOL GetPreviewMode() const { return m_previewMode; }
    void SetPreviewMode(BOOL on) { m_previewMode = on; }
    int GetPreviewLineLimit() const { return m_previewLineLimit; }
    void SetPreviewLineLimit(int lines) { m_previewLineLimit = lines; }
    // Left, top, right and bottom insets of the preview text in its band.
    const CRect& GetPreviewIndent() const { return m_previewIndent; }
    void SetPreviewIndent(const RECT& indent) { m_previewIndent = indent; }
    // In 96-DPI units, as the group row line height and the preview indent.
    int GetTreeLevelIndent() const { return m_treeLevelIndent; }
    void SetTreeLevelIndent(int indent) { m_treeLevelIndent = indent; }
    int GetGroupRowLineHeight() const { return m_groupRowLineHeight; }
    void SetGroupRowLineHeight(int height) { m_groupRowLineHeight = height; }

    // Attributes: colours. Get reads the effective value; Set sets the custom value,
    // which ReloadMetrics keeps (-1 returns to the standard value).
    COLORREF GetSelectedRowBackColor() const { return m_selectedRowBackColor; }
    void SetSelectedRowBackColor(COLORREF color) { m_selectedRowBackColor.SetCustomValue(color); }
    COLORREF GetGridColor() const { return m_gridColor; }
    void SetGridColor(COLORREF color) { m_gridColor.SetCustomValue(color); }
    COLORREF GetTextColor() const { return m_textColor; }
    void SetTextColor(COLORREF color) { m_textColor.SetCustomValue(color); }
    COLORREF GetSelectedRowTextColor() const { return m_selectedRowTextColor; }
    void SetSelectedRowTextColor(COLORREF color) { m_selectedRowTextColor.SetCustomValue(color); }
    COLORREF GetHeaderFaceColor() const { return m_headerFaceColor; }
    void SetHeaderFaceColor(COLORREF color) { m_headerFaceColor.SetCustomValue(color); }
    COLORREF GetCaptionTextColor() const { return m_captionTextColor; }
    void SetCaptionTextColor(COLORREF color) { m_captionTextColor.SetCustomValue(color); }
    COLORREF GetControlBackColor() const { return m_controlBackColor; }
    void SetControlBackColor(COLORREF color) { m_controlBackColor.SetCustomValue(color); }
    COLORREF GetGroupTextColor() const { return m_groupTextColor; }
    void SetGroupTextColor(COLORREF color) { m_groupTextColor.SetCustomValue(color); }
    COLORREF GetGroupShadeBackColor() const { return m_groupShadeBackColor; }
    void SetGroupShadeBackColor(COLORREF color) { m_groupShadeBackColor.SetCustomValue(color); }
    COLORREF GetGroupShadeTextColor() const { return m_groupShadeTextColor; }
    void SetGroupShadeTextColor(COLORREF color) { m_groupShadeTextColor.SetCustomValue(color); }
    COLORREF GetGroupLineColor() const { return m_groupLineColor; }
    void SetGroupLineColor(COLORREF color) { m_groupLineColor.SetCustomValue(color); }
    COLORREF GetGroupBoxBackColor() const { return m_groupBoxBackColor; }
    void SetGroupBoxBackColor(COLORREF color) { m_groupBoxBackColor.SetCustomValue(color); }
    COLORREF GetHeaderShadowColor() const { return m_headerShadowColor; }
    void SetHeaderShadowColor(COLORREF color) { m_headerShadowColor.SetCustomValue(color); }
    COLORREF GetHeaderLightColor() const { return m_headerLightColor; }
    void SetHeaderLightColor(COLORREF color) { m_headerLightColor.SetCustomValue(color); }
    COLORREF GetDropMarkerColor() const { return m_dropMarkerColor; }
    void SetDropMarkerColor(COLORREF color) { m_dropMarkerColor.SetCustomValue(color); }
    COLORREF GetHyperlinkColor() const { return m_hyperlinkColor; }
    void SetHyperlinkColor(COLORREF color) { m_hyperlinkColor.SetCustomValue(color); }
    COLORREF GetIndentColor() const { return m_indentColor; }
    void SetIndentColor(COLORREF color) { m_indentColor.SetCustomValue(color); }
    COLORREF GetSortedColumnTint() const { return m_sortedColumnTint; }
    void SetSortedColumnTint(COLORREF color) { m_sortedColumnTint.SetCustomValue(color); }
    COLORREF GetFace3DColor() const { return m_face3DColor; }
    void SetFace3DColor(COLORREF color) { m_face3DColor.SetCustomValue(color); }
    COLORREF GetButtonTextColor() const { return m_buttonTextColor; }
    void SetButtonTextColor(COLORREF color) { m_buttonTextColor.SetCustomValue(color); }
    COLORREF GetInactiveSelectedBackColor() const { return m_inactiveSelectedBackColor; }
    void SetInactiveSelectedBackColor(COLORREF color) { m_inactiveSelectedBackColor.SetCustomValue(color); }
    COLORREF GetInactiveSelectedTextColor() const { return m_inactiveSelectedTextColor; }
    void SetInactiveSelectedTextColor(COLORREF color) { m_inactiveSelectedTextColor.SetCustomValue(color); }
    COLORREF GetColumnShadowColor() const { return m_columnShadowColor; }
    void SetColumnShadowColor(COLORREF color) { m_columnShadowColor.SetCustomValue(color); }
    COLORREF GetColumnSeparatorColor() const { return m_columnSeparatorColor; }
    void SetColumnSeparatorColor(COLORREF color) { m_columnSeparatorColor.SetCustomValue(color); }
    COLORREF GetGroupBoxTextColor() const { return m_groupBoxTextColor; }
    void SetGroupBoxTextColor(COLORREF color) { m_groupBoxTextColor.SetCustomValue(color); }
    COLORREF GetFreezeDividerColor() const { return m_freezeDividerColor; }
    void SetFreezeDividerColor(COLORREF color) { m_freezeDividerColor.SetCustomValue(color); }
    COLORREF GetHeaderRecordsDividerColor() const { return m_headerRecordsDividerColor; }
    void SetHeaderRecordsDividerColor(COLORREF color) { m_headerRecordsDividerColor.SetCustomValue(color); }
    COLORREF GetFooterRecordsDividerColor() const { return m_footerRecordsDividerColor; }
    void SetFooterRecordsDividerColor(COLORREF color) { m_footerRecordsDividerColor.SetCustomValue(color); }
    // Gradients of the column headers in the Office styles; customise through their cells.
    CGRZPaintManagerColorGradient& GetNormalColumnGradient() { return m_normalColumnGradient; }
    CGRZPaintManagerColorGradient& GetHotColumnGradient() { return m_hotColumnGradient; }
    CGRZPaintManagerColorGradient& GetPressedColumnGradient() { return m_pressedColumnGradient; }

    // Operations
    // Stores a grid style for one direction and drops that direction's pattern brush.
    void ChangeGridStyle(BOOL vertical, int style);
    // Recreates TextFont and TextBoldFont and recomputes RowHeight.
    void ChangeTextFont(const LOGFONTA& logFont);
    // Recreates CaptionFont and recomputes HeaderRowHeight and FooterRowHeight.
    void ChangeCaptionFont(const LOGFONTA& logFont);
    int MeasureHeaderRecordsDivider() const;
    int MeasureFooterRecordsDivider() const;
    // The divider under the header records (header TRUE) or above the footer records, with
    // the shadow over scrolled body rows its shade bit asks for.
    void PaintRecordsDivider(CDC* dc, const RECT& rect, CGRZReportControl* control, BOOL header, BOOL vScrollShown);
    // Lines of preview text (at most PreviewLineLimit) in the font selected into dc.
    int CountPreviewLines(CDC* dc, const RECT& rect, const CString& text);
    // Draws the sort triangle of a column header in rect; returns the width it took.
    int PaintSortArrow(CDC* dc, const RECT& rect, BOOL ascending);
    // Each channel of a moved by t of the way towards b, truncated.
    static COLORREF BlendColor(COLORREF a, COLORREF b, double t);
    void PaintHorizontalLine(CDC* dc, int x, int y, int cx, COLORREF color);
    void PaintVerticalLine(CDC* dc, int x, int y, int cy, COLORREF color);
    // A line from (x, y) to (x + dx, y + dy), end point excluded, with the pen.
    void PaintLine(CDC* dc, int x, int y, int dx, int dy, CPen* pen);

    // Overridables
    virtual void BindControl(CGRZReportControl* control);
    // Recomputes every standard colour, the themes and the header and footer heights.
    virtual void ReloadMetrics();
    // The height of a row: fixed, or grown to its wrapped cell texts.
    virtual int MeasureRow(CDC* dc, CGRZReportRow* row, int width);
    // RowHeight and the grid line for a normal row; group rows are taller.
    virtual int MeasureRowFixed(CDC* dc, CGRZReportRow* row);
    virtual int MeasureHeaderRow(CGRZReportControl* control, CDC* dc);
    virtual int GetHeaderRowHeight();
    virtual int MeasureFooterRow(CGRZReportControl* control, CDC* dc);
    // The colour the body is painted on.
    virtual COLORREF ResolveBackColor(CGRZReportControl* control);
    // The vertical grid line at the rectangle's right edge, or the horizontal one under its bottom.
    virtual void PaintGridLines(CDC* dc, BOOL vertical, const RECT& rect);
    // The line right of the frozen columns; a given row that is selected gets it inverted.
    virtual void PaintFreezeDivider(CDC* dc, const RECT& rect, CGRZReportControl* control, CGRZReportRow* row);
    // Background, line, focus frame, indentation, expand glyph, caption and icon of a group row.
    virtual void PaintGroupRow(CDC* dc, CGRZReportRow* row, const RECT& rect, GRZ_REPORTRECORDITEM_METRICS* metrics);
    // Where PaintGroupRow draws the expand glyph of a group row in `rect`: after the
    // indentation and an icon the metrics put left of it. The body layout places the
    // expand button there without drawing the row.
    virtual CRect GetGroupRowGlyphRect(CGRZReportRow* row, const RECT& rect,
                                       const GRZ_REPORTRECORDITEM_METRICS* metrics);
    virtual void PrepareGroupRowMetrics(CGRZReportRow* row, GRZ_REPORTRECORDITEM_METRICS* metrics, BOOL printing);
    virtual void PaintIndent(CDC* dc, const RECT& rect);
    virtual void PaintSortedColumnTint(CDC* dc, const RECT& rect);
    virtual void PaintHeaderRowBackground(CDC* dc, const RECT& rect);
    virtual void PaintHeaderBackground(CDC* dc, const RECT& rect);
    // A column header in the header row, or detached (a group-by item, the drag image):
    // background, icon, caption and sort triangle.
    virtual void PaintColumnHeader(CDC* dc, CGRZReportColumn* column, CGRZReportHeader* header, const RECT& rect,
                                   BOOL detached);
    // A column's cell of the footer row: its divider and its footer text.
    virtual void PaintColumnFooter(CDC* dc, CGRZReportColumn* column, CGRZReportHeader* header, const RECT& rect);
    virtual void PaintFocusFrame(CDC* dc, const RECT& rect);
    virtual void PaintGroupBoxBackground(CDC* dc, const RECT& rect);
    // Draws the control's image at its own size, one pixel in and centred vertically, when
    // it fits; returns its width + 1, or 0 without such an image.
    virtual int PaintImage(CDC* dc, CGRZReportControl* control, const RECT& rect, int image);
    // The column's header icon at the left of rect; returns the width it took (0 without one).
    virtual int PaintColumnIcon(CDC* dc, CGRZReportColumn* column, const RECT& rect);
    // Draws a glyph into rect and returns the size it takes; a null dc only measures.
    virtual CSize PaintGlyph(CDC* dc, const RECT& rect, int glyph);
    virtual void PaintEditorButton(CDC* dc, const GRZ_EDITORBUTTON_STATE& button);
    // The tree structure lines left of a cell of the tree column.
    virtual void PaintTreeLines(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics,
                                const RECT& rect);
    // A cell's icon, placed by the image alignment bits; the space it takes leaves rect.
    virtual void PaintCellImage(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect, int image);
    // The caption of a cell in drawArgs->itemRect.
    virtual void PaintCellCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics);
    // The hint of an empty group-by box; rect gives the left, top and height of its box.
    virtual void PaintGroupBoxHint(CDC* dc, const RECT& rect);
    // The face of a column header in the current column style, hot when it is the
    // header's column to draw hot. Styles with a pressed look of their own clear `pressed`;
    // the caller inverts a column still pressed afterwards.
    virtual void PaintColumnBackground(CDC* dc, CGRZReportColumn* column, const RECT& rect, BOOL& pressed,
                                       CGRZReportHeader* header);
    // Fills rect with a pattern in `color`; the brush is made from the pattern on first use
    // and kept until the brush caches are cleared.
    virtual void PaintPatternRect(CDC* dc, CBrush& brush, const RECT& rect, const WORD pattern[8], COLORREF color);
    // The classic face and 3D frame of an editor button, or of one spin half.
    virtual void PaintEditorButtonFrame(CDC* dc, const RECT& rect, BOOL pressed);
    // The button's icon from the control's images, centred and no larger than the button;
    // FALSE when it has none.
    virtual BOOL PaintEditorButtonIcon(CDC* dc, const GRZ_EDITORBUTTON_STATE& button);
    // The height a word-wrapped column caption needs in the header row, for the column's width.
    virtual int MeasureColumnCaption(CDC* dc, CGRZReportColumn* column, int width);
    virtual int MeasureTextHeight(CDC* dc, const CString& text, int width, BOOL wordBreak);
    // One tree line of (cx, cy) pixels at (x, y): solid in `color`, or dotted.
    virtual void PaintTreeLine(CDC* dc, int x, int y, int cx, int cy, COLORREF color);

    // Overridables: item controls and captions holding hyperlinks
    // Takes one item control's place from `rect` (left end, or right end with DT_RIGHT
    // alignment; a width of 0 or less takes the rest), stores it as the control's
    // rectangle and draws a push button there.
    virtual void PaintCellControls(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, CGRZReportRecordItemControl* control,
                                   RECT& rect);
    // Replaces the spaces inside the item's hyperlink ranges by `character`, so that a
    // word layout never breaks a line inside a link.
    virtual void PrepareHyperlinkText(CGRZReportRecordItem* item, CString& text, char character);
    // The caption on one line, its hyperlinks in their colour, from hyperlink `hyperlink`
    // and character `position` on; returns the characters drawn of the last piece.
    virtual int PaintTextLine(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, const CString& text, const RECT& rect,
                              UINT format, int& hyperlink, int& position);
    // The caption laid out word by word on lines of the rectangle's width; no line breaks
    // inside a hyperlink.
    virtual void PaintWrappedText(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, const CString& text, const RECT& rect,
                                  BOOL wordBreak);
    // One line of PaintWrappedText: the characters first..last of `text` (the caption
    // followed by one space), `width` wide, at the rectangle's top.
    virtual void PaintTextRun(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, const CString& text, const RECT& rect,
                              int first, int last, int width);
    // One hyperlink's text at x in the hyperlink colour; records where it was drawn as
    // the link's hit rectangle. Returns what PaintClippedText returns, 0 for an empty range.
    virtual int PaintTextSegment(int& x, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, CGRZReportHyperlink* hyperlink,
                                 const CString& text, const RECT& rect, UINT format, BOOL trim);
    virtual int PaintTextSegment(int& x, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, CGRZReportHyperlink* hyperlink,
                                 const CString& text, const RECT& rect, UINT format);
    // Plain text at x within the rectangle; x advances by what was drawn. Returns the
    // characters drawn, or -1 when the text did not fit.
    virtual int PaintClippedText(int& x, CDC* dc, const CString& text, const RECT& rect, UINT mode);

    // The control's image of that number at the size nearest its smallest scaled to the
    // DPI (the smallest at 96), or null.
    CGRZImageManagerIcon* LookupControlImage(CGRZReportControl* control, int image) const;

protected:
    // Implementation
    // The height of a space in the font, on the screen.
    static int MeasureSpaceHeight(CFont& font);
    static int MeasureDivider(int style);
    BOOL IsOfficeStyle() const { return m_columnStyle == columnOffice2003 || m_columnStyle == columnOffice2007; }
    void ApplyLunaColors(int scheme);
    void ApplyOffice2007Colors();
    void ApplyOffice2003Colors(int scheme);
    void DeleteBrushCaches();
    void PaintEditorButtonDots(CDC* dc, const RECT& rect);
    // Takes the fonts, already at `dpi`, and the heights that follow from them.
    void UseFonts(const CDpi& dpi, const LOGFONTA& text, const LOGFONTA& caption, const LOGFONTA& preview);
    // A glyph drawn at other DPIs than 96, in the bitmap's look at `size` pixels square.
    void PaintScaledGlyph(CDC* dc, int x, int y, int size, int glyph);
    // The font a column's header and footer texts are drawn in.
    CFont* GetColumnFont(CGRZReportColumn* column);
    void PaintOutlookDivider(CDC* dc, const RECT& rect);
    // The upper and lower halves of a spin button.
    static void SplitSpinButton(const RECT& rect, CRect& upper, CRect& lower);
    // Width of text whose protected spaces (character 1) count as spaces.
    static int MeasureLinkText(CDC* dc, const CString& text);
    // The colour of a cell's hyperlinks: the selected text colour in a selected row of a
    // focused control, except in the focused column.
    COLORREF ResolveHyperlinkColor(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs);
    // Draws an item control laid out at its rectangle: frame, state icon and caption.
    void PaintItemButton(CDC* dc, CGRZReportControl* control, CGRZReportRecordItemControl* button, const RECT& rect);

    CGRZReportControl* m_control = nullptr; // not counted; the control owns this object
    CDpi m_dpi;                              // the screen's until the control hands its own

    CFont m_textFont;
    CFont m_textBoldFont;
    CFont m_captionFont;
    CFont m_previewFont;
    CGRZImageManager m_glyphImages;          // bitmap 9550 cut into 12 x 12 images, drawn at 96 DPI
    CGRZVisualStyles m_headerTheme;          // opened by ReloadMetrics
    CGRZVisualStyles m_buttonTheme;
    CGRZVisualStyles m_comboBoxTheme;
    CGRZVisualStyles m_spinTheme;
    CBrush m_verticalGridBrush;              // pattern of the vertical grid style; made on first use
    CBrush m_horizontalGridBrush;            // same for the horizontal style
    CBrush m_treeLineBrush;                  // dotted tree lines; made on first use

    CString m_noItemsText;
    CString m_groupByHintText;
    CString m_noFieldsText;
    CString m_sortByText;

    int m_rowHeight = 18;       // from TextFont, by ChangeTextFont
    int m_headerRowHeight = 0;  // from CaptionFont, by ChangeCaptionFont
    int m_footerRowHeight = 0;  // same
    HeightFormula m_headerHeightFormula;

    int m_columnStyle = columnShaded;
    int m_horizontalGridStyle = gridSolid;
    int m_verticalGridStyle = gridNone;
    int m_freezeDividerStyle = freezeThin | freezeHeader | freezeShade;
    int m_headerRecordsDividerStyle = dividerThin;
    int m_footerRecordsDividerStyle = dividerThin;
    int m_treeLineStyle = treeLinesSolid;
    BOOL m_treeLinesForRootRows = FALSE;
    BOOL m_shadeGroupHeadings = FALSE;
    BOOL m_boldGroupRows = FALSE;
    BOOL m_tintSortedColumns = TRUE;
    BOOL m_hotColumnHighlight = TRUE;
    BOOL m_invertPressedColumn = TRUE;
    BOOL m_selectionNeedsFocus = FALSE;
    BOOL m_sortTriangleFollowsCaption = TRUE;
    BOOL m_headerUsesColumnAlignment = FALSE;
    BOOL m_mirrorColumnAlignment = FALSE;
    BOOL m_themedEditorButtons = TRUE;
    BOOL m_editorUsesCellAlignment = TRUE;
    BOOL m_fixedEditorButtonHeight = FALSE;
    BOOL m_uniformRowHeight = TRUE;
    BOOL m_drawGridForEmptySpace = FALSE;
    BOOL m_previewMode = FALSE;
    int m_previewLineLimit = 3;
    CRect m_previewIndent = CRect(10, 0, 10, 2);
    int m_treeLevelIndent = 20;
    int m_groupRowLineHeight = 2;

    CGRZPaintManagerColor m_selectedRowBackColor;
    CGRZPaintManagerColor m_gridColor;
    CGRZPaintManagerColor m_textColor;
    CGRZPaintManagerColor m_selectedRowTextColor;
    CGRZPaintManagerColor m_headerFaceColor;
    CGRZPaintManagerColor m_captionTextColor;
    CGRZPaintManagerColor m_controlBackColor;
    CGRZPaintManagerColor m_groupTextColor;
    CGRZPaintManagerColor m_groupShadeBackColor;
    CGRZPaintManagerColor m_groupShadeTextColor;
    CGRZPaintManagerColor m_groupLineColor;
    CGRZPaintManagerColor m_groupBoxBackColor;
    CGRZPaintManagerColor m_headerShadowColor;
    CGRZPaintManagerColor m_headerLightColor;
    CGRZPaintManagerColor m_dropMarkerColor;
    CGRZPaintManagerColor m_hyperlinkColor;
    CGRZPaintManagerColor m_indentColor;
    CGRZPaintManagerColor m_sortedColumnTint;
    CGRZPaintManagerColor m_face3DColor;
    CGRZPaintManagerColor m_buttonTextColor;
    CGRZPaintManagerColor m_inactiveSelectedBackColor;
    CGRZPaintManagerColor m_inactiveSelectedTextColor;
    CGRZPaintManagerColor m_columnShadowColor;
    CGRZPaintManagerColor m_columnSeparatorColor;
    CGRZPaintManagerColor m_groupBoxTextColor;
    CGRZPaintManagerColor m_freezeDividerColor;
    CGRZPaintManagerColor m_headerRecordsDividerColor;
    CGRZPaintManagerColor m_footerRecordsDividerColor;
    CGRZPaintManagerColorGradient m_normalColumnGradient;
    CGRZPaintManagerColorGradient m_hotColumnGradient;
    CGRZPaintManagerColorGradient m_pressedColumnGradient;
};
