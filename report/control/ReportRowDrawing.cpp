// The rows' side of painting the body and of resolving points: how a row lays its cells
// out by the header's column rectangles, gathers each cell's metrics, draws the grid, the
// frozen-columns divider, the preview and the focus frame; how a group row draws; and how
// a point or an item maps back to a cell from the rectangles of the last paint. Also the
// cells' side: how an item draws its tree part, check box, icon and caption.
//
// Index
// [SECTION] Normal rows   Draw, GetHeight, the cell metrics hooks
// [SECTION] Group rows    Draw
// [SECTION] Cells         item Draw, DrawCheckBox, DrawCaption; the preview item
// [SECTION] Hit testing   HitTest, GetItemRect, GetTreeIndent
//
// Row Draw -> for each column: item Draw -> row AdjustCellMetrics (record, item, owner)
//          -> tree lines and glyph -> DrawCheckBox -> cell image -> DrawControls -> DrawCaption
//          -> grid lines -> frozen divider; then preview, indentation, focus frame, bottom line.
#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportGroupRow.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRow.h"
#include "report/model/ReportRows.h"
#include "report/parts/ReportHeader.h"

#include <algorithm>
#include <vector>

namespace {

// Releases a metrics record at the end of a cell's drawing or measuring.
struct MetricsHolder
{
    // Counted rather than deleted: the destructor gives up only the holder's own reference.
    GRZ_REPORTRECORDITEM_METRICS* metrics = new GRZ_REPORTRECORDITEM_METRICS;
    MetricsHolder() = default;
    // A copied holder would release the same reference a second time.
    MetricsHolder(const MetricsHolder&) = delete;
    MetricsHolder& operator=(const MetricsHolder&) = delete;
    ~MetricsHolder() { metrics->InternalRelease(); }
};

// Takes the control as an argument so that group rows can use it as well as cells; the control
// must not be null. The owner gets pointers, so its changes land in the caller's metrics without
// being copied back.
void NotifyCellMetrics(CGRZReportControl* control, GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                       GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    GRZ_NOTIFY_METRICS notify = {};
    notify.drawArgs = drawArgs;
    notify.metrics = metrics;
    control->NotifyOwner(GRZN_CELLMETRICS, &notify.hdr);
}

} // namespace

// [SECTION] Normal rows

int CGRZReportRow::GetRowIndent() const
{
    // Draw, HitTest, GetItemRect and the preview's measuring share this value; if one of them used
    // another, the painted band, its hit area and its wrapped text would no longer agree.
    if (!m_control || m_rowKind != kindBody)
        return 0;
    int grouped = m_control->GetReportHeader()->GetGroupedColumnCount();
    return std::max(grouped - 1, 0) * m_control->GetPaintManager()->GetTreeLevelIndent();
}

void CGRZReportRow::Draw(CDC* dc, const RECT& rect, int offset)
{
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    CGRZReportColumns* columns = m_control->GetColumns();
    int frozenCount = m_control->GetFreezeColumnsCount();

    // The header places the scrolled columns; with frozen columns the row itself, its
    // indentation and its frozen part stay put.
    CRect row = rect;
    if (frozenCount == 0)
        row.OffsetRect(-offset, 0);
    // HitTest and GetItemRect take the vertical extent of the cells from this rectangle, and the
    // preview band's sides too.
    m_rect = row;

    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.row = this;
    drawArgs.dc = dc;
    int indent = GetRowIndent();
    int visibleCount = columns->GetVisibleCount();
    // Without the limit, 2 visible and 3 frozen columns would make the split point below -1, and
    // the loop would ask for visible column 2, one past the end.
    frozenCount = std::min(frozenCount, visibleCount);
    CRect cells(row.left, row.top, row.right, row.bottom - (HasPreview() ? m_previewHeight : 0));
    CRect body = m_control->GetAreaRect(GRZ_AREA_BODY);

    // The scrolled columns from the last to the first, then the frozen ones, which so
    // cover any scrolled cell beneath them.
    for (int step = 0; step < visibleCount; ++step)
    {
        // With 5 visible columns, 2 of them frozen, steps 0 to 4 give columns 4, 3, 2, 0, 1.
        int n = step < visibleCount - frozenCount ? visibleCount - 1 - step : step - (visibleCount - frozenCount);
        CGRZReportColumn* column = columns->GetVisibleAt(n);
        // The sides come from the column as the header laid it out, the top and bottom from this
        // row.
        CRect cell(column->GetRect().left, cells.top, column->GetRect().right, cells.bottom);
        // The first column gives up the group indentation to the strip painted later.
        if (n == 0)
            cell.left = std::max<LONG>(cell.left, row.left + indent);
        // A column that is skipped gets no width from this row, so best-fit widths reflect only
        // cells that were drawn.
        if (cell.right <= body.left || cell.left >= body.right)
            continue;
        // Makes the frozen cell opaque before its item draws, since an item without a background
        // colour leaves what is beneath it visible.
        if (n < frozenCount)
            dc->FillSolidRect(cell, paintManager->ResolveBackColor(m_control));
        if (column->IsSorted())
            paintManager->PaintSortedColumnTint(dc, cell);

        // A record may have no item for a column; the cell still gets its sort tint and grid line.
        CGRZReportRecordItem* item = m_record ? m_record->GetItem(column) : nullptr;
        if (item)
        {
            drawArgs.column = column;
            drawArgs.item = item;
            drawArgs.itemRect = cell;
            drawArgs.textFormat = column->GetAlignment();
            int width = item->Draw(&drawArgs);
            // The stored width only grows here: a narrower cell drawn later does not reduce it.
            if (width > column->GetBestFitWidth())
                column->SetBestFitWidth(width);
        }
        CRect gridCell(cell.left - 1, cell.top, cell.right, cell.bottom);
        paintManager->PaintGridLines(dc, TRUE, gridCell);
        // With nothing frozen this compares with -1 and does not match, so no divider is painted.
        if (n == frozenCount - 1)
            paintManager->PaintFreezeDivider(dc, gridCell, m_control, this);
    }

    if (HasPreview())
    {
        // A null column marks the preview: its caption is asked for without a column, it is not
        // treated as the tree cell, and it cannot be the focused cell.
        drawArgs.column = nullptr;
        drawArgs.item = m_record->GetPreviewItem();
        drawArgs.itemRect = CRect(row.left + indent, row.bottom - m_previewHeight, row.right, row.bottom);
        drawArgs.textFormat = 0;
        drawArgs.item->Draw(&drawArgs);
    }

    if (indent > 0)
        paintManager->PaintIndent(dc, CRect(row.left, row.top, row.left + indent, row.bottom));

    BOOL horizontalGrid = paintManager->GetHorizontalGridStyle() != CGRZReportPaintManager::gridNone;
    // The frame needs the keyboard focus on the control's own window; focus in a child window does
    // not count. With horizontal grid lines it ends one pixel early and leaves that pixel to the
    // line.
    if (IsFocused() && ::GetFocus() == m_control->GetSafeHwnd() && m_control->GetShowFocusRect())
        paintManager->PaintFocusFrame(
            dc, CRect(row.left + indent, row.top, row.right, horizontalGrid ? row.bottom - 1 : row.bottom));

    // The line under the row stops short of the indentation of a deeper next row.
    int start = row.left;
    CGRZReportRow* next = GetIndex() >= 0 ? m_control->GetRowsOfKind(m_rowKind)->GetAt(GetIndex() + 1) : nullptr;
    if (next && indent > 0)
        start = row.left + std::min(indent, next->GetTreeDepth() * paintManager->GetTreeLevelIndent());
    paintManager->PaintGridLines(dc, FALSE, CRect(start, row.top, row.right, row.bottom - 1));
}

int CGRZReportRow::GetHeight(CDC* dc, int width)
{
    if (!m_control)
        return 0;
    int height = m_control->GetPaintManager()->MeasureRow(dc, this, width);
    // On paper the band is not included and the stored height stays as the screen last set it.
    if (dc->IsPrinting())
        return height;
    m_previewHeight = 0;
    // The text is wrapped to the header's total width, not to the width the cells were measured
    // for.
    if (HasPreview())
        m_previewHeight =
            m_record->GetPreviewItem()->GetPreviewHeight(dc, this, m_control->GetReportHeader()->GetTotalWidth());
    return height + m_previewHeight;
}

void CGRZReportRow::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    if (!m_record || !drawArgs->item || !m_control)
        return;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    // Defaults are written first because the hooks below see them and may replace them; written
    // later, they would undo the hooks.
    metrics->font = paintManager->GetTextFont();
    metrics->textColor = paintManager->GetTextColor();
    metrics->backgroundColor = (COLORREF)-1;
    metrics->textFormat = drawArgs->textFormat;
    metrics->itemIcon = -1;

    m_record->AdjustCellMetrics(drawArgs, metrics);
    drawArgs->item->AdjustCellMetrics(drawArgs, metrics);
    NotifyCellMetrics(m_control, drawArgs, metrics);
    // The painting code reads the alignment from the draw arguments, so a format changed by a hook
    // has to be copied back.
    drawArgs->textFormat = metrics->textFormat;

    if (!IsSelected() || (drawArgs->dc && drawArgs->dc->IsPrinting()))
        return;
    // With cell focus on, the focused cell of a selected row keeps its ordinary colours and so
    // stands out from the rest of the row.
    BOOL focusedCell = IsFocused() && m_control->GetFocusSubItems() && drawArgs->column &&
                       drawArgs->column == m_control->GetFocusedColumn();
    if (focusedCell)
        return;
    if (m_control->IsFocusInside())
    {
        metrics->textColor = paintManager->GetSelectedRowTextColor();
        metrics->backgroundColor = paintManager->GetSelectedRowBackColor();
    }
    else if (!paintManager->GetSelectionNeedsFocus())
    {
        metrics->textColor = paintManager->GetInactiveSelectedTextColor();
        metrics->backgroundColor = paintManager->GetInactiveSelectedBackColor();
    }
}

void CGRZReportRow::AdjustCellMetrics(CDC* dc, CGRZReportColumn* column, CGRZReportRecordItem* item,
                                      GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.row = this;
    drawArgs.column = column;
    drawArgs.item = item;
    drawArgs.dc = dc;
    drawArgs.textFormat = column ? column->GetAlignment() : 0;
    item->SetControl(m_control);
    // The caption is set before the hooks run, so the record, the item or the owner can replace
    // the text that gets measured.
    metrics->caption = item->GetCaption(column);
    AdjustCellMetrics(&drawArgs, metrics);
}

// [SECTION] Group rows

void CGRZReportGroupRow::Draw(CDC* dc, const RECT& rect, int offset)
{
    dc->SetBkMode(TRANSPARENT);
    m_rect = rect;
    // Follows the same rule as an ordinary row: it scrolls sideways only while no columns are
    // frozen.
    if (m_control->GetFreezeColumnsCount() == 0)
        OffsetRect(&m_rect, -offset, 0);

    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.row = this;
    drawArgs.dc = dc;
    MetricsHolder holder;
    // The caption goes in first, the paint manager prepares the rest, and the owner is asked last,
    // just before painting.
    holder.metrics->caption = GetCaption();
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    paintManager->PrepareGroupRowMetrics(this, holder.metrics, dc->IsPrinting());
    NotifyCellMetrics(m_control, &drawArgs, holder.metrics);
    paintManager->PaintGroupRow(dc, this, m_rect, holder.metrics);
}

// [SECTION] Cells

int CGRZReportRecordItem::Draw(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs)
{
    CGRZReportControl* control = drawArgs->control;
    CDC* dc = drawArgs->dc;
    if (!control || !dc)
        return 0;
    SetControl(control);
    CGRZReportPaintManager* paintManager = control->GetPaintManager();
    CGRZReportRow* row = drawArgs->row;
    CGRZReportColumn* column = drawArgs->column;
    // A copy, because itemRect is overwritten below with what is left for the caption, while the
    // returned width still needs the full cell.
    const CRect cell = drawArgs->itemRect;

    // Clipping, font and colours are undone together by RestoreDC at the end, so no return may be
    // added in between.
    int saved = dc->SaveDC();
    if (!dc->IsPrinting())
        dc->IntersectClipRect(cell.left, cell.top - 1, cell.right, cell.bottom);

    MetricsHolder holder;
    GRZ_REPORTRECORDITEM_METRICS* metrics = holder.metrics;
    metrics->caption = GetCaption(column);
    if (row)
        row->AdjustCellMetrics(drawArgs, metrics);
    // Fills the whole cell, tree part included, so it has to precede everything else painted in
    // it.
    if (metrics->backgroundColor != (COLORREF)-1)
        dc->FillSolidRect(cell, metrics->backgroundColor);

    CRect content = cell;
    if (row && column && column == control->GetColumns()->GetTreeColumn())
    {
        // With depth 4, group level 2 and levels of 16, the content moves right by 2 * 16 = 32,
        // but not past its right edge.
        int depth = std::max(row->GetTreeDepth() - row->GetGroupLevel(), 0);
        content.left = std::min<LONG>(content.left + depth * paintManager->GetTreeLevelIndent(), content.right);
        // Passing no device context only measures. The expanded glyph's size serves both states,
        // so the text does not shift when a row is toggled.
        CSize glyph = paintManager->PaintGlyph(nullptr, content, CGRZReportPaintManager::glyphExpanded);
        paintManager->PaintTreeLines(drawArgs, metrics, content);
        UINT format = drawArgs->textFormat;
        // The box starts as a strip of glyph width over the full height. For content from 20 to 40
        // and a glyph 9 high, top alignment leaves 20 to 29 and bottom alignment 31 to 40.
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
            // OnClick compares this rectangle with client points, so coordinates from a printed
            // page must not replace it.
            if (!dc->IsPrinting())
                row->SetExpandButtonRect(box);
        }
        // Taken off for rows without children too, so that their text lines up with that of
        // siblings that have a button.
        content.left = std::min<LONG>(content.left + glyph.cx + 2, content.right);
    }

    dc->SetTextColor(metrics->textColor);
    dc->SelectObject(metrics->font ? metrics->font : paintManager->GetTextFont());
    dc->SetBkColor(metrics->backgroundColor != (COLORREF)-1 ? metrics->backgroundColor
                                                            : paintManager->ResolveBackColor(control));
    // The check box narrows content on its side, so the image and the caption have to come after
    // it.
    if (GetHasCheckbox())
        DrawCheckBox(drawArgs, content);
    // An icon set by a hook wins over the item's own; if both are -1, no image is painted.
    int icon = metrics->itemIcon != -1 ? metrics->itemIcon : GetIconIndex();
    if (icon != -1)
        paintManager->PaintCellImage(drawArgs, content, icon);
    DrawControls(drawArgs, content);
    // In a column too narrow for its tree part and check box nothing is left, and the caption is
    // skipped.
    if (content.right > content.left)
    {
        drawArgs->itemRect = content;
        DrawCaption(drawArgs, metrics);
    }

    // Must be measured before RestoreDC, while the cell's font is selected. With the cell at 100,
    // the content starting at 130 and text 50 wide, the result is 30 + 7 + 50 = 87.
    int width = content.left - cell.left + 7 + dc->GetTextExtent(metrics->caption).cx;
    dc->RestoreDC(saved);
    return width;
}

void CGRZReportRecordItem::DrawCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    if (drawArgs->control)
        drawArgs->control->GetPaintManager()->PaintCellCaption(drawArgs, metrics);
}

void CGRZReportRecordItem::DrawCheckBox(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect)
{
    if (!drawArgs->control)
        return;
    CGRZReportPaintManager* paintManager = drawArgs->control->GetPaintManager();
    CGRZReportColumn* column = drawArgs->column;
    // Both the item and its column must allow editing; a preview has no column and depends on the
    // item alone.
    BOOL editable = IsEditable() && (!column || column->IsEditable());
    int glyph = editable ? (IsChecked() ? CGRZReportPaintManager::glyphChecked : CGRZReportPaintManager::glyphUnchecked)
                         : (IsChecked() ? CGRZReportPaintManager::glyphCheckedDisabled
                                        : CGRZReportPaintManager::glyphUncheckedDisabled);
    CSize size = paintManager->PaintGlyph(nullptr, rect, glyph);
    UINT format = drawArgs->textFormat;

    int x;
    if (format & CGRZReportPaintManager::imageCentre)
    {
        // A centred box leaves rect unchanged. Between 100 and 160 a box 13 wide starts at 130 - 6
        // - 1 = 123. This test comes first, so centring wins over right alignment.
        x = (rect.left + rect.right) / 2 - size.cx / 2 - 1;
    }
    else if (format & CGRZReportPaintManager::imageRight)
    {
        // Between 100 and 160 a box 13 wide starts at 145, and the content then ends there. The
        // limit keeps a narrow cell from turning inside out.
        x = rect.right - size.cx - 2;
        rect.right = std::max<LONG>(x, rect.left);
    }
    else
    {
        x = rect.left + 2;
        // The new left edge is where the box ends: from 100, a box 13 wide covers 102 to 115 and
        // the content goes on at 115.
        rect.left = std::min<LONG>(rect.left + size.cx + 2, rect.right);
    }
    int y;
    // With neither flag the box is centred: between 20 and 40, a box 13 high starts at 20 + 7 / 2
    // = 23, rounded down.
    if (format & CGRZReportPaintManager::imageTop)
        y = rect.top + 2;
    else if (format & CGRZReportPaintManager::imageBottom)
        y = rect.bottom - size.cy - 2;
    else
        y = rect.top + (rect.bottom - rect.top - size.cy) / 2;

    // Clicks toggle only on the box itself, not on the text beside it.
    CRect box(x, y, x + size.cx, y + size.cy);
    SetCheckboxRect(box);
    paintManager->PaintGlyph(drawArgs->dc, box, glyph);
}

void CGRZReportRecordItemPreview::DrawCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs,
                                              GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    if (metrics->caption.IsEmpty() || !drawArgs->control)
        return;
    const CRect& indent = drawArgs->control->GetPaintManager()->GetPreviewIndent();
    CRect rect = drawArgs->itemRect;
    // The indent rectangle holds four margins, not a position. GetPreviewHeight adds the same
    // margins, so the measured band has room for them.
    rect.DeflateRect(indent.left, indent.top, indent.right, indent.bottom);
    drawArgs->dc->DrawText(metrics->caption, rect, DT_NOPREFIX | DT_WORDBREAK);
}

int CGRZReportRecordItemPreview::GetPreviewHeight(CDC* dc, CGRZReportRow* row, int width)
{
    CGRZReportControl* control = row ? row->GetControl() : nullptr;
    if (!control || !dc)
        return 0;
    MetricsHolder holder;
    // Runs the same hooks as drawing, so a caption or font changed by the owner is measured as it
    // will be painted.
    row->AdjustCellMetrics(dc, nullptr, this, holder.metrics);
    const CString& text = holder.metrics->caption;
    // An empty text gives height 0, margins included, so the row gets no band.
    if (text.IsEmpty())
        return 0;

    CGRZReportPaintManager* paintManager = control->GetPaintManager();
    const CRect& indent = paintManager->GetPreviewIndent();
    // Only the sides matter for wrapping. With a row indentation of 32, margins of 20 and 10 and a
    // width of 500, the text runs from 52 to 490.
    CRect area(row->GetRowIndent() + indent.left, 0, width - indent.right, 0);
    HFONT previous = dc->SelectObject(holder.metrics->font ? holder.metrics->font : paintManager->GetPreviewFont());
    int lines = paintManager->CountPreviewLines(dc, area, text);
    // Taken while the preview's font is still selected; a space is enough, as only the height is
    // used.
    int lineHeight = dc->GetTextExtent(" ", 1).cy;
    dc->SelectObject(previous);
    // Three lines of 13 pixels with margins of 2 and 4 give 39 + 6 = 45.
    return lines * lineHeight + indent.top + indent.bottom;
}

// [SECTION] Hit testing

CGRZReportRecordItem* CGRZReportRow::HitTest(POINT point, RECT* itemRect, CGRZReportColumn** column)
{
    // Cleared at once, so the early returns and a hit on the preview leave the caller a null
    // column.
    if (column)
        *column = nullptr;
    if (!m_record || !m_control)
        return nullptr;
    if (HasPreview())
    {
        CRect preview(m_rect.left + GetRowIndent(), m_rect.bottom - m_previewHeight, m_rect.right, m_rect.bottom);
        if (preview.PtInRect(point))
        {
            if (itemRect)
                *itemRect = preview;
            return m_record->GetPreviewItem();
        }
    }

    CGRZReportColumns* columns = m_control->GetColumns();
    int frozenCount = m_control->GetFreezeColumnsCount();
    CGRZReportColumn* lastFrozen = frozenCount > 0 ? columns->GetAt(frozenCount - 1) : nullptr;
    int frozenEdge = lastFrozen ? lastFrozen->GetRect().right : 0;
    for (int index = 0; index < columns->GetCount(); ++index)
    {
        CGRZReportColumn* candidate = columns->GetAt(index);
        if (!candidate->IsVisible())
            continue;
        CRect cell(candidate->GetRect().left, m_rect.top, candidate->GetRect().right, m_rect.bottom - m_previewHeight);
        if (index >= frozenCount)
            cell.left = std::max<LONG>(cell.left, frozenEdge);
        // A covered or missed cell does not end the search, since a later column may be the one
        // showing at the point.
        if (cell.left >= cell.right || !cell.PtInRect(point))
            continue;
        if (column)
            *column = candidate;
        GetTreeIndent(cell, candidate);
        // The point lies in the tree part: the caller gets the column but no item, and itemRect
        // stays unset.
        if (!cell.PtInRect(point))
            return nullptr;
        if (itemRect)
            *itemRect = cell;
        return m_record->GetItem(candidate);
    }
    return nullptr;
}

RECT CGRZReportRow::GetItemRect(CGRZReportRecordItem* item)
{
    CRect empty;
    if (!m_record || !m_control || !item)
        return empty;
    if (item->IsPreviewItem())
    {
        if (!HasPreview() || item != m_record->GetPreviewItem())
            return empty;
        return CRect(m_rect.left + GetRowIndent(), m_rect.bottom - m_previewHeight, m_rect.right, m_rect.bottom);
    }

    CGRZReportColumns* columns = m_control->GetColumns();
    int frozenCount = m_control->GetFreezeColumnsCount();
    CGRZReportColumn* lastFrozen = frozenCount > 0 ? columns->GetAt(frozenCount - 1) : nullptr;
    int frozenEdge = lastFrozen ? lastFrozen->GetRect().right : 0;
    for (int index = 0; index < columns->GetCount(); ++index)
    {
        CGRZReportColumn* column = columns->GetAt(index);
        // The search runs from item to column by asking the record for each visible column's item;
        // the first match decides the cell.
        if (!column->IsVisible() || m_record->GetItem(column) != item)
            continue;
        CRect cell(column->GetRect().left, m_rect.top, column->GetRect().right, m_rect.bottom - m_previewHeight);
        if (index >= frozenCount)
            cell.left = std::max<LONG>(cell.left, frozenEdge);
        GetTreeIndent(cell, column);
        return cell.Width() < 1 ? empty : cell;
    }
    return empty;
}

int CGRZReportRow::GetTreeIndent(RECT& rect, CGRZReportColumn* column) const
{
    if (!m_control || !column || column != m_control->GetColumns()->GetTreeColumn())
        return 0;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    int glyphWidth = paintManager->PaintGlyph(nullptr, rect, CGRZReportPaintManager::glyphExpanded).cx;
    int indent = std::max(m_treeDepth - m_groupLevel, 0) * paintManager->GetTreeLevelIndent() + glyphWidth + 3;
    // The rectangle stops at its right edge, but the full indentation is returned. For a cell 30
    // wide and an indentation of 44, the cell becomes empty and the result is still 44.
    rect.left = std::min<LONG>(rect.left + indent, rect.right);
    return indent;
}
