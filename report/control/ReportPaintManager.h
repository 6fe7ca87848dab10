// CGRZReportPaintManager: the look of one report control. For now it holds what the
// control's layout and its plain drawing read: the fonts, the row, header, footer and
// divider heights, the indentation and the colours of the body, the header and the
// markers. Element drawing and the column styles join it later.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/windows/Gdi.h"

#include <windows.h>

class CDC;
class CGRZReportControl;
class CGRZReportRow;

class CGRZReportPaintManager : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportPaintManager)

public:
    // Fonts from the system's icon-title font; colours from the system colours.
    CGRZReportPaintManager();

    // Attributes: fonts and metrics
    CFont* GetTextFont() { return &m_textFont; }
    CFont* GetTextBoldFont() { return &m_textBoldFont; }
    CFont* GetCaptionFont() { return &m_captionFont; }
    CFont* GetPreviewFont() { return &m_previewFont; }
    int GetRowHeight() const { return m_rowHeight; }
    int GetHeaderRowHeight() const { return m_headerRowHeight; }
    int GetFooterRowHeight() const { return m_footerRowHeight; }
    int GetTreeLevelIndent() const { return m_treeLevelIndent; }
    void SetTreeLevelIndent(int indent) { m_treeLevelIndent = indent; }
    // Side of the square expand and check box glyphs.
    int GetGlyphSize() const { return 12; }
    // 0 none; any other style draws a one-pixel line under each row.
    int GetHorizontalGridStyle() const { return m_horizontalGridStyle; }
    void SetHorizontalGridStyle(int style) { m_horizontalGridStyle = style; }
    BOOL GetPreviewMode() const { return m_previewMode; }
    void SetPreviewMode(BOOL on) { m_previewMode = on; }
    BOOL GetShadeGroupHeadings() const { return m_shadeGroupHeadings; }
    void SetShadeGroupHeadings(BOOL on) { m_shadeGroupHeadings = on; }
    // Bits: 1 thin, 2 bold, 4 shade (no height of its own), 8 Outlook.
    int GetHeaderRecordsDividerStyle() const { return m_headerRecordsDividerStyle; }
    void SetHeaderRecordsDividerStyle(int style) { m_headerRecordsDividerStyle = style; }
    int GetFooterRecordsDividerStyle() const { return m_footerRecordsDividerStyle; }
    void SetFooterRecordsDividerStyle(int style) { m_footerRecordsDividerStyle = style; }
    BOOL GetMirrorColumnAlignment() const { return m_mirrorColumnAlignment; }
    BOOL GetHeaderUsesColumnAlignment() const { return m_headerUsesColumnAlignment; }

    // Attributes: colours
    COLORREF GetControlBackColor() const { return m_controlBackColor; }
    COLORREF GetTextColor() const { return m_textColor; }
    COLORREF GetSelectedRowBackColor() const { return m_selectedRowBackColor; }
    COLORREF GetSelectedRowTextColor() const { return m_selectedRowTextColor; }
    COLORREF GetGridColor() const { return m_gridColor; }
    COLORREF GetGroupTextColor() const { return m_gridColor; }
    COLORREF GetHeaderFaceColor() const { return m_headerFaceColor; }
    COLORREF GetCaptionTextColor() const { return m_captionTextColor; }
    COLORREF GetDropMarkerColor() const { return 0x0000FF; }
    COLORREF GetHeaderRecordsDividerColor() const { return 0x00000F; }
    COLORREF GetFooterRecordsDividerColor() const { return 0x00000F; }

    // Operations
    void BindControl(CGRZReportControl* control) { m_control = control; }
    // Colours from the system again, and the heights of the current fonts.
    void ReloadMetrics();
    // Recreate the text fonts and the row height, or the caption font and the header
    // and footer row heights.
    void ChangeTextFont(const LOGFONTA& logFont);
    void ChangeCaptionFont(const LOGFONTA& logFont);
    int MeasureRow(CDC* dc, CGRZReportRow* row, int width);
    // A normal row: the row height, plus the grid line; a group row is taller.
    int MeasureRowFixed(CDC* dc, CGRZReportRow* row);
    int MeasureHeaderRow(CGRZReportControl* control, CDC* dc);
    int MeasureFooterRow(CGRZReportControl* control, CDC* dc);
    int MeasureHeaderRecordsDivider() const;
    int MeasureFooterRecordsDivider() const;
    // Glyphs 0 (expanded row button) and 1 (collapsed) as a plain box with a minus or a
    // plus sign, in `color`, centred in `rect`; other glyphs draw nothing yet.
    void PaintGlyph(CDC* dc, const RECT& rect, int glyph, COLORREF color);
    // A plain line in the divider colour over the divider's rectangle.
    void PaintRecordsDivider(CDC* dc, const RECT& rect, BOOL headerRecords);

private:
    // Implementation
    // The height of a space in the font.
    static int MeasureSpaceHeight(CFont& font);
    static int MeasureDivider(int style);

    CGRZReportControl* m_control = nullptr; // not counted
    CFont m_textFont;
    CFont m_textBoldFont;
    CFont m_captionFont;
    CFont m_previewFont;
    int m_rowHeight = 18;
    int m_headerRowHeight = 0;
    int m_footerRowHeight = 0;
    int m_treeLevelIndent = 20;
    int m_horizontalGridStyle = 4;
    BOOL m_previewMode = FALSE;
    BOOL m_shadeGroupHeadings = FALSE;
    int m_headerRecordsDividerStyle = 1;
    int m_footerRecordsDividerStyle = 1;
    BOOL m_mirrorColumnAlignment = FALSE;
    BOOL m_headerUsesColumnAlignment = FALSE;
    COLORREF m_controlBackColor = 0;
    COLORREF m_textColor = 0;
    COLORREF m_selectedRowBackColor = 0;
    COLORREF m_selectedRowTextColor = 0;
    COLORREF m_gridColor = 0;
    COLORREF m_headerFaceColor = 0;
    COLORREF m_captionTextColor = 0;
};
