// How the control draws a cell for its items: the tree part, check box, icon, item
// controls and caption, and the preview band. Items reach these through the model's
// site, so that they draw without knowing the control.
//
// DrawItem -> row AdjustCellMetrics (record, item, owner) -> tree lines and glyph
//          -> item DrawCheckBox -> cell image -> item DrawControls -> item DrawCaption
#include "framework/core/RefPtr.h"
#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemPreview.h"

#include <algorithm>

namespace
{
// The new object's first reference goes to the smart pointer, so the metrics are released on every
// way out of the function that asked for them.
CRefPtr<GRZ_REPORTRECORDITEM_METRICS> NewMetrics()
{
    return CRefPtr<GRZ_REPORTRECORDITEM_METRICS>::Adopt(new GRZ_REPORTRECORDITEM_METRICS);
}
} // namespace

// Each part drawn takes its space off `content`, and the caption gets what is left. The result is
// the width the cell would need: with the cell at 100, content starting at 138 after the parts, a
// caption 60 wide and a scale of 1, it is 38 + 7 + 60 = 105. On return drawArgs->itemRect may have
// been narrowed to the caption's area, so a caller that reuses the arguments must set it again.
int CGRZReportControl::DrawItem(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs)
{
    CDC* dc = drawArgs->dc;
    if (!dc)
        return 0;
    item->SetControl(this);
    CGRZReportPaintManager* paintManager = m_paintManager;
    CGRZReportRow* row = drawArgs->row;
    CGRZReportColumn* column = drawArgs->column;
    const CRect cell = drawArgs->itemRect;

    CDCSavedState savedState(*dc);
    // The clip takes in one line of pixels above the cell. A printing DC gets no clip here.
    if (!dc->IsPrinting())
        dc->IntersectClipRect(cell.left, cell.top - 1, cell.right, cell.bottom);

    // The metrics are settled before anything is drawn, because the background, colours, font and
    // icon below come from them. The item's caption is the starting value, which AdjustCellMetrics
    // may replace; without a row it stands.
    CRefPtr<GRZ_REPORTRECORDITEM_METRICS> metrics = NewMetrics();
    metrics->caption = item->GetCaption(column);
    if (row)
        row->AdjustCellMetrics(drawArgs, metrics.Get());
    if (metrics->backgroundColor != (COLORREF)-1)
        dc->FillSolidRect(cell, metrics->backgroundColor);

    CRect content = cell;
    if (row && column && column == m_columns->GetTreeColumn())
    {
        // Group levels are not counted as tree depth: a row at tree depth 3 under 2 group levels
        // is indented by one step. The floor of 0 keeps the cell from growing to the left.
        int depth = std::max(row->GetTreeDepth() - row->GetGroupLevel(), 0);
        content.left =
            std::min<LONG>(content.left + depth * paintManager->Scale(paintManager->GetTreeLevelIndent()), content.right);
        // A null DC makes PaintGlyph measure without drawing. Rows without children reserve the
        // same width, so that captions on one level line up.
        CSize glyph = paintManager->PaintGlyph(nullptr, content, CGRZReportPaintManager::glyphExpanded);
        paintManager->PaintTreeLines(drawArgs, metrics.Get(), content);
        UINT format = drawArgs->textFormat;
        // The box spans the full height of the cell unless the format ties it to the top or
        // bottom, where it shrinks to the glyph's height.
        CRect box(content.left, content.top, content.left + glyph.cx, content.bottom);
        if (format & CGRZReportPaintManager::imageRight)
            box.MoveToX(content.right - glyph.cx);
        if (format & CGRZReportPaintManager::imageTop)
            box.bottom = content.top + glyph.cy;
        else if (format & CGRZReportPaintManager::imageBottom)
            box.top = content.bottom - glyph.cy;
        if (row->HasChildren())
        {
            paintManager->PaintGlyph(dc, box,
                                     row->IsExpanded() ? CGRZReportPaintManager::glyphExpanded
                                                       : CGRZReportPaintManager::glyphCollapsed);
            // The rectangle is the click target. An ordinary paint leaves it alone and reads what
            // the layout pass placed.
            if (RecordsPartsDrawnInto(dc))
                row->SetExpandButtonRect(box);
        }
        content.left = std::min<LONG>(content.left + glyph.cx + paintManager->Scale(2), content.right);
    }

    dc->SetTextColor(metrics->textColor);
    // The text extent in the return value is measured with the DC's font as well, so selecting
    // another font here changes the width reported for the cell.
    dc->SelectObject(metrics->font ? metrics->font : paintManager->GetTextFont());
    dc->SetBkColor(metrics->backgroundColor != (COLORREF)-1 ? metrics->backgroundColor
                                                            : paintManager->ResolveBackColor(this));
    // Check box, icon and controls narrow `content` in turn, so their order is their place in the
    // cell. GetItemCaptionRect repeats these steps and has to change along with them.
    if (item->GetHasCheckbox())
        item->DrawCheckBox(drawArgs, content);
    int icon = metrics->itemIcon != -1 ? metrics->itemIcon : item->GetIconIndex();
    if (icon != -1)
        paintManager->PaintCellImage(drawArgs, content, icon);
    item->DrawControls(drawArgs, content);
    // A cell with no room left skips its caption, yet the full width is still returned below, so
    // that a narrow column can be measured.
    if (content.right > content.left)
    {
        drawArgs->itemRect = content;
        item->DrawCaption(drawArgs, metrics.Get());
    }

    return content.left - cell.left + paintManager->Scale(7) + dc->GetTextExtent(metrics->caption).cx;
}

void CGRZReportControl::DrawItemCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    m_paintManager->PaintCellCaption(drawArgs, metrics);
}

// Places the box by the text format and takes its space off `rect`. With a rect from 100 to 200, a
// glyph 13 wide and a margin of 2, a left box sits at 102 and the rect then starts at 115; a right
// box sits at 185 and the rect ends there; a centred box sits at 143 and the rect stays whole.
void CGRZReportControl::DrawItemCheckBox(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                         RECT& rect)
{
    CGRZReportPaintManager* paintManager = m_paintManager;
    CGRZReportColumn* column = drawArgs->column;
    // Both the item and its column must allow editing for the enabled glyph; a cell drawn without
    // a column depends on the item alone.
    BOOL editable = item->IsEditable() && (!column || column->IsEditable());
    BOOL checked = item->IsChecked();
    int glyph = editable ? (checked ? CGRZReportPaintManager::glyphChecked : CGRZReportPaintManager::glyphUnchecked)
                         : (checked ? CGRZReportPaintManager::glyphCheckedDisabled
                                    : CGRZReportPaintManager::glyphUncheckedDisabled);
    CSize size = paintManager->PaintGlyph(nullptr, rect, glyph);
    UINT format = drawArgs->textFormat;
    const int margin = paintManager->Scale(2);

    int x;
    if (format & CGRZReportPaintManager::imageCentre)
    {
        x = (rect.left + rect.right) / 2 - size.cx / 2 - margin / 2;
    }
    else if (format & CGRZReportPaintManager::imageRight)
    {
        x = rect.right - size.cx - margin;
        // The limits here and in the left case stop the rectangle from turning inside out when the
        // cell is narrower than the box.
        rect.right = std::max<LONG>(x, rect.left);
    }
    else
    {
        x = rect.left + margin;
        rect.left = std::min<LONG>(rect.left + size.cx + margin, rect.right);
    }
    int y;
    if (format & CGRZReportPaintManager::imageTop)
        y = rect.top + margin;
    else if (format & CGRZReportPaintManager::imageBottom)
        y = rect.bottom - size.cy - margin;
    else
        y = rect.top + (rect.bottom - rect.top - size.cy) / 2;

    // Clicks toggle only on the box itself, not on the text beside it.
    CRect box(x, y, x + size.cx, y + size.cy);
    // The recorded rectangle is the one painted below, so what is seen and what can be clicked
    // agree.
    if (RecordsPartsDrawnInto(drawArgs->dc))
        item->SetCheckboxRect(box);
    paintManager->PaintGlyph(drawArgs->dc, box, glyph);
}

void CGRZReportControl::DrawPreviewCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                           GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    // MeasurePreviewHeight gives no band for an empty text either.
    if (metrics->caption.IsEmpty())
        return;
    const CRect indent = m_paintManager->GetDpi().Scale(m_paintManager->GetPreviewIndent());
    CRect rect = drawArgs->itemRect;
    rect.DeflateRect(indent.left, indent.top, indent.right, indent.bottom);
    // Addresses in a preview are links too: laid out word by word in their colour.
    if (drawArgs->item && drawArgs->item->GetHyperlinksCount() > 0)
        m_paintManager->PaintWrappedText(drawArgs, metrics->caption, rect, TRUE);
    else
        drawArgs->dc->DrawText(metrics->caption, rect, DT_NOPREFIX | DT_WORDBREAK);
}

// The height is that of the wrapped lines plus the indents: 3 lines of 13 with 2 above and 4 below
// give 45. An empty text gives 0, without the indents, so the row gets no preview band.
int CGRZReportControl::MeasurePreviewHeight(CGRZReportRecordItemPreview* item, CDC* dc, CGRZReportRow* row,
                                            int width)
{
    if (!row || !dc)
        return 0;
    CRefPtr<GRZ_REPORTRECORDITEM_METRICS> metrics = NewMetrics();
    row->AdjustCellMetrics(dc, nullptr, item, metrics.Get());
    const CString& text = metrics->caption;
    if (text.IsEmpty())
        return 0;

    CGRZReportPaintManager* paintManager = m_paintManager;
    const CRect indent = paintManager->GetDpi().Scale(paintManager->GetPreviewIndent());
    // Just the left and right edges count here, since they decide where the lines wrap. The row's
    // own indent narrows the text too.
    CRect area(row->GetRowIndent() + indent.left, 0, width - indent.right, 0);
    // The line count and the line height must come from the same font, so it stays selected for
    // both.
    CDCSelection fontSelection(*dc, metrics->font ? metrics->font : paintManager->GetPreviewFont());
    int lines = paintManager->CountPreviewLines(dc, area, text);
    int lineHeight = dc->GetTextExtent(" ", 1).cy;
    return lines * lineHeight + indent.top + indent.bottom;
}

// Works out the caption's area with DrawItem's arithmetic but draws nothing: tree part, check box
// and icon are taken off in the same order. A change to the spacing there or in DrawItemCheckBox
// must be made here too.
void CGRZReportControl::GetItemCaptionRect(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                           RECT& rect)
{
    CGRZReportPaintManager* paintManager = m_paintManager;
    CRect content = drawArgs->itemRect;
    if (item->IsPreviewItem())
    {
        const CRect indent = paintManager->GetDpi().Scale(paintManager->GetPreviewIndent());
        content.DeflateRect(indent.left, indent.top, indent.right, indent.bottom);
        rect = content;
        return;
    }
    // What DrawItem draws before the caption, measured without drawing.
    CGRZReportRow* row = drawArgs->row;
    CGRZReportColumn* column = drawArgs->column;
    if (row && column && column == m_columns->GetTreeColumn())
    {
        int depth = std::max(row->GetTreeDepth() - row->GetGroupLevel(), 0);
        CSize glyph = paintManager->PaintGlyph(nullptr, content, CGRZReportPaintManager::glyphExpanded);
        content.left = std::min<LONG>(content.left + depth * paintManager->Scale(paintManager->GetTreeLevelIndent()) +
                                          glyph.cx + paintManager->Scale(2),
                                      content.right);
    }
    UINT format = drawArgs->textFormat;
    // A centred box takes no space from the caption, just as DrawItemCheckBox leaves the rectangle
    // whole for it.
    if (item->GetHasCheckbox() && !(format & CGRZReportPaintManager::imageCentre))
    {
        // The unchecked glyph stands in for all four states, which holds as long as they share one
        // size.
        CSize size = paintManager->PaintGlyph(nullptr, content, CGRZReportPaintManager::glyphUnchecked);
        const int margin = paintManager->Scale(2);
        if (format & CGRZReportPaintManager::imageRight)
            content.right = std::max<LONG>(content.right - size.cx - margin, content.left);
        else
            content.left = std::min<LONG>(content.left + size.cx + margin, content.right);
    }
    if (item->GetIconIndex() != -1)
    {
        // The copy lets the DC be nulled, so that the image is measured and `content` narrowed,
        // without touching the caller's arguments.
        GRZ_REPORTRECORDITEM_DRAWARGS measure = *drawArgs;
        measure.dc = nullptr;
        paintManager->PaintCellImage(&measure, content, item->GetIconIndex());
    }
    rect = content;
}

void CGRZReportControl::DrawItemControl(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, CGRZReportRecordItemControl* control,
                                        RECT& rect)
{
    m_paintManager->PaintCellControls(drawArgs, control, rect);
}
