// Index
// [SECTION] Layout and painting   LayoutHeaderRow, PaintHeaderRow -> column headers ->
//                                 frozen columns -> freeze divider -> filler; group-by box; footer
// [SECTION] Widths                DistributeWidths, WidestAllowed, ApplyColumnWidth, best fit, switches
// [SECTION] Hit testing           columns, insert positions, group-by positions, dividers, tooltips
// [SECTION] Scrolling             whole-column scrolling information
// [SECTION] Changes               ColumnsChanged, companion windows
// [SECTION] Mouse                 events the control forwards before its own handling
// [SECTION] Property exchange     the stored options
#include "report/parts/ReportHeader.h"

#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

IMPLEMENT_DYNAMIC(CGRZReportHeader, CCmdTarget)

namespace
{
// The group-by items start this far in from the box's top left corner and leave this
// gap between them.
const int groupByLeftMargin = 9;
const int groupByTopMargin = 7;
const int groupByGap = 5;
// A group-by item is this much wider than its caption.
const int groupByItemPadding = 50;
// The connector drops this far below an item before it turns to the next one.
const int connectorDepth = 4;

int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}
} // namespace

CGRZReportHeader::CGRZReportHeader(CGRZReportControl* control, CGRZReportColumns* columns)
    : m_columns(columns), m_control(control)
{
}

// [SECTION] Layout and painting

int CGRZReportHeader::GetFrozenCount() const
{
    return std::max(0, std::min(m_control->GetFreezeColumnsCount(), m_columns->GetVisibleCount()));
}

void CGRZReportHeader::LayoutHeaderRow(const CRect& rect, int scrollX)
{
    m_headerRect = rect;
    m_headerRect.OffsetRect(-scrollX, 0);
    int x = m_headerRect.left;
    int frozenX = 0;
    int frozenCount = GetFrozenCount();
    for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        int width = column->GetWidth();
        if (n < frozenCount)
        {
            column->SetRect(CRect(frozenX, rect.top, frozenX + width, rect.bottom));
            frozenX += width;
        }
        else
        {
            column->SetRect(CRect(x, rect.top, x + width, rect.bottom));
        }
        x += width;
    }
}

void CGRZReportHeader::PaintHeaderRow(CDC* dc, const CRect& rect, int scrollX)
{
    LayoutHeaderRow(rect, scrollX);
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    CRect client;
    m_control->GetClientRect(&client);
    CRect clip(client.left, rect.top, client.right, rect.bottom);
    paintManager->PaintHeaderRowBackground(dc, clip);
    if (rect.Height() <= 0)
        return;

    // Every visible column at its scrolled place; the frozen ones are drawn again over them.
    int x = m_headerRect.left;
    for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        CRect cell(x, rect.top, x + column->GetWidth(), rect.bottom);
        CRect shown;
        if (shown.IntersectRect(cell, clip))
        {
            column->SetBestFitWidth(0);
            paintManager->PaintColumnHeader(dc, column, this, cell, FALSE);
        }
        x += cell.Width();
    }

    int frozenCount = GetFrozenCount();
    for (int n = 0; n < frozenCount; ++n)
    {
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        CRect cell(column->GetRect());
        CRect shown;
        if (shown.IntersectRect(cell, clip))
        {
            paintManager->PaintHeaderRowBackground(dc, cell);
            paintManager->PaintColumnHeader(dc, column, this, cell, FALSE);
        }
        if (n == frozenCount - 1 && (paintManager->GetFreezeDividerStyle() & CGRZReportPaintManager::freezeHeader))
            paintManager->PaintFreezeDivider(dc, cell, m_control, nullptr);
    }

    // Right of the columns an empty header whose right border lies outside the window.
    if (x < clip.right)
    {
        int width = clip.right + 10 - x;
        auto* filler = new CGRZReportColumn(-1, "", width, FALSE, -1, FALSE, TRUE);
        paintManager->PaintColumnHeader(dc, filler, this, CRect(x, rect.top, x + width, rect.bottom), FALSE);
        filler->InternalRelease();
    }
}

void CGRZReportHeader::PaintGroupBox(CDC* dc, const CRect& rect)
{
    m_groupByRect = rect;
    if (rect.Height() <= 0)
        return;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    paintManager->PaintGroupBoxBackground(dc, rect);
    int height = paintManager->GetHeaderRowHeight();
    int step = (height - 3) / 2;
    CGRZReportColumnOrder* groups = m_columns->GetGroupsOrder();
    int x = rect.left + groupByLeftMargin;
    int y = rect.top + groupByTopMargin;
    if (groups->GetCount() == 0)
    {
        paintManager->PaintGroupBoxHint(dc, CRect(x, y, x, y + height - 3));
        return;
    }

    HFONT previousFont = dc->SelectObject(paintManager->GetCaptionFont());
    COLORREF connectorColor = paintManager->GetCaptionTextColor();
    for (int i = 0; i < groups->GetCount(); ++i)
    {
        CGRZReportColumn* column = groups->GetAt(i);
        int captionWidth = dc->GetTextExtent(column->GetCaption()).cx;
        CRect item(x, y, x + captionWidth + groupByItemPadding, y + height - 3);
        column->SetGroupByRect(item);
        paintManager->PaintHeaderRowBackground(dc, item);
        paintManager->PaintColumnHeader(dc, column, this, item, TRUE);
        x = item.right + groupByGap;
        if (i < groups->GetCount() - 1)
        {
            // Down from the item, then across to the next one, which stands one step lower.
            int connectorX = item.right - 5;
            paintManager->PaintVerticalLine(dc, connectorX, item.bottom, connectorDepth, connectorColor);
            paintManager->PaintHorizontalLine(dc, connectorX, item.bottom + connectorDepth - 1, x - connectorX,
                                              connectorColor);
        }
        y += step;
    }
    dc->SelectObject(previousFont);
}

void CGRZReportHeader::PaintFooterRow(CDC* dc, const CRect& rect)
{
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    paintManager->PaintHeaderBackground(dc, rect);
    if (rect.Height() <= 0)
        return;
    // The scrolled cells from the right, then the frozen ones over them from the left.
    int visibleCount = m_columns->GetVisibleCount();
    int frozenCount = GetFrozenCount();
    for (int step = 0; step < visibleCount; ++step)
    {
        BOOL frozen = step >= visibleCount - frozenCount;
        int n = frozen ? step - (visibleCount - frozenCount) : visibleCount - 1 - step;
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        CRect cell(column->GetRect().left, rect.top, column->GetRect().right, rect.bottom);
        if (frozen)
            paintManager->PaintHeaderBackground(dc, cell);
        paintManager->PaintColumnFooter(dc, column, this, cell);
    }
}

int CGRZReportHeader::GroupBoxHeight() const
{
    int step = (m_control->GetPaintManager()->GetHeaderRowHeight() - 3) / 2;
    int groups = m_columns->GetGroupsOrder()->GetCount();
    return groups > 0 ? step * (groups + 1) + 15 : 2 * step + 15;
}

// [SECTION] Widths

void CGRZReportHeader::DistributeWidths(int totalWidth, int firstIndex)
{
    firstIndex = std::max(firstIndex, 0);
    if (m_autoColumnSizing)
    {
        // Widths come from stored layouts: add and multiply them in 64 bits.
        long long weightSum = 0;
        long long spaceLeft = totalWidth;
        CGRZReportColumn* lastAutoSize = nullptr;
        for (int index = firstIndex; index < m_columns->GetCount(); ++index)
        {
            CGRZReportColumn* column = m_columns->GetAt(index);
            if (!column->IsVisible())
                continue;
            if (column->IsAutoSize())
            {
                weightSum += column->GetShownWidth();
                lastAutoSize = column;
            }
            else
            {
                spaceLeft -= column->GetWidth();
            }
        }
        if (lastAutoSize && spaceLeft > 0)
        {
            for (int index = firstIndex; index < m_columns->GetCount(); ++index)
            {
                CGRZReportColumn* column = m_columns->GetAt(index);
                if (!column->IsVisible() || !column->IsAutoSize())
                    continue;
                int weight = column->GetShownWidth();
                long long width;
                if (column == lastAutoSize)
                {
                    width = std::max<long long>(spaceLeft, column->GetMinWidth());
                }
                else
                {
                    weightSum = std::max<long long>(weightSum, 1);
                    width = std::max<long long>(weight * spaceLeft / weightSum, column->GetMinWidth());
                    spaceLeft -= width;
                    weightSum -= weight;
                }
                column->SetStaticWidth(ClampToInt(width));
                if (column->GetStaticWidth() != weight)
                    NotifyColumnResized(column, weight, column->GetStaticWidth());
            }
        }
        m_totalWidth = m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width();
    }
    else
    {
        long long sum = 0;
        for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
            sum += m_columns->GetVisibleAt(n)->GetWidth();
        m_totalWidth = sum != 0 ? ClampToInt(sum) : totalWidth;
        m_control->UpdateScrollBars();
    }
    NotifyColumnResized(nullptr, 0, 0);
}

int CGRZReportHeader::WidestAllowed(CGRZReportColumn* column) const
{
    if (!m_autoColumnSizing)
        return widestColumn;
    int position = m_columns->IndexOf(column);
    if (position < 0)
        return 0;
    long long widest = static_cast<long long>(m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width()) - column->GetRect().left;
    for (int index = position + 1; index < m_columns->GetCount(); ++index)
    {
        CGRZReportColumn* following = m_columns->GetAt(index);
        if (following->IsVisible())
            widest -= following->GetMinWidth();
    }
    return ClampToInt(widest);
}

void CGRZReportHeader::ApplyColumnWidth(CGRZReportColumn* column, int width)
{
    int position = m_columns->IndexOf(column);
    if (position < 0 || !column->IsVisible())
        return;

    // What the resized column gives up or takes goes to the visible columns after it.
    long long rest = column->GetWidth() - static_cast<long long>(width);
    column->SetStaticWidth(width);
    if (m_autoColumnSizing)
    {
        CGRZReportColumn* next = FindVisibleNeighbour(position, 1);
        if (next && !next->IsAutoSize() && next->IsResizable() && IsFinalResizableColumn(next))
        {
            next->SetStaticWidth(ClampToInt(next->GetStaticWidth() + rest));
            if (next->GetStaticWidth() != next->GetShownWidth())
                NotifyColumnResized(next, next->GetShownWidth(), next->GetStaticWidth());
        }
    }
    for (int index = position + 1; index < m_columns->GetCount(); ++index)
        if (m_columns->GetAt(index)->IsVisible())
            rest += m_columns->GetAt(index)->GetStaticWidth();

    for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* visible = m_columns->GetVisibleAt(n);
        if (visible->GetStaticWidth() != visible->GetShownWidth())
            NotifyColumnResized(visible, visible->GetShownWidth(), visible->GetStaticWidth());
        visible->SetShownWidth(visible->GetStaticWidth());
    }

    DistributeWidths(ClampToInt(rest), position + 1);
    for (int index = 0; index < m_columns->GetCount(); ++index)
        m_columns->GetAt(index)->SetShownWidth(m_columns->GetAt(index)->GetStaticWidth());
    DistributeWidths(m_headerRect.Width(), 0);

    // Without uniform rows the row heights follow the column widths.
    if (!m_control->GetPaintManager()->GetUniformRowHeight())
        m_control->UpdateScrollBars();
}

void CGRZReportHeader::FitColumnToContent(CGRZReportColumn* column)
{
    if (!column || m_columns->IndexOf(column) < 0 || !column->IsResizable() || !m_allowColumnResize)
        return;
    if (m_autoColumnSizing && (IsFinalResizableColumn(column) || IsFinalVisibleColumn(column)))
        return;
    int width = std::min(column->GetContentFitWidth(), WidestAllowed(column));
    if (width <= column->GetMinWidth())
        return;
    ApplyColumnWidth(column, width);
    m_control->Redraw();
}

void CGRZReportHeader::SwitchAutoColumnSizing(BOOL on)
{
    m_autoColumnSizing = on;
    m_control->SetHorizontalOffset(0);
    if (on && m_control->GetSafeHwnd())
        m_control->ShowScrollBar(SB_HORZ, FALSE);
    DistributeWidths(m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width(), 0);
    m_control->Redraw();
}

void CGRZReportHeader::SwitchShowItemsInGroups(BOOL on)
{
    if (!m_showItemsInGroups == !on)
        return;
    m_showItemsInGroups = on;
    if (!on)
        return;
    CGRZReportColumnOrder* groups = m_columns->GetGroupsOrder();
    CGRZReportColumnOrder* sort = m_columns->GetSortOrder();
    groups->RemoveAll();
    if (sort->GetCount() > 0)
    {
        groups->Add(sort->GetAt(0));
        sort->RemoveAll();
    }
    m_control->RebuildRows();
    ColumnsChanged(GRZ_COLUMNS_GROUPSCHANGED, nullptr);
}

void CGRZReportHeader::RefreshGroupedColumnCount()
{
    m_groupedColumnCount = m_columns->GetGroupsOrder()->GetCount();
}

// [SECTION] Hit testing

int CGRZReportHeader::ColumnIndexAtPoint(POINT point) const
{
    if (!m_control->GetAreaRect(GRZ_AREA_HEADERROW).PtInRect(point))
        return -1;
    // Frozen columns match at their unscrolled places, the others at their scrolled ones.
    int x = m_headerRect.left;
    int frozenLeft = GetFrozenCount();
    for (int index = 0; index < m_columns->GetCount(); ++index)
    {
        CGRZReportColumn* column = m_columns->GetAt(index);
        if (!column->IsVisible())
            continue;
        int width = column->GetWidth();
        if (point.x < x + width - (frozenLeft > 0 ? m_headerRect.left : 0))
            return index;
        --frozenLeft;
        x += width;
    }
    return -1;
}

CGRZReportColumn* CGRZReportHeader::ColumnAtPoint(POINT point) const
{
    return m_columns->GetAt(ColumnIndexAtPoint(point));
}

CGRZReportColumn* CGRZReportHeader::FindVisibleNeighbour(int index, int direction) const
{
    if (direction != 1 && direction != -1)
        return nullptr;
    for (int at = index + direction; at >= 0 && at < m_columns->GetCount(); at += direction)
        if (m_columns->GetAt(at)->IsVisible())
            return m_columns->GetAt(at);
    return nullptr;
}

CRect CGRZReportHeader::GetHeaderRowReach() const
{
    CRect client;
    m_control->GetClientRect(&client);
    return CRect(m_headerRect.left, m_headerRect.top, std::max(m_headerRect.right, client.right), m_headerRect.bottom);
}

int CGRZReportHeader::FindHeaderInsertPosition(POINT point) const
{
    CRect client;
    m_control->GetClientRect(&client);
    if (CRect(m_headerRect.right, m_headerRect.top, client.right, m_headerRect.bottom).PtInRect(point))
        return m_columns->GetCount();
    if (!m_control->GetAreaRect(GRZ_AREA_HEADERROW).PtInRect(point))
        return -1;

    int visibleCount = m_columns->GetVisibleCount();
    int frozenCount = GetFrozenCount();
    if (visibleCount == 0)
        return 0;
    // The frozen columns from the left, then the others from the right.
    int frozenRight = INT_MIN;
    for (int step = 0; step < visibleCount; ++step)
    {
        BOOL frozen = step < frozenCount;
        int n = frozen ? step : visibleCount - 1 - (step - frozenCount);
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        CRect candidate(column->GetRect());
        if (frozen)
            frozenRight = std::max<int>(frozenRight, candidate.right);
        else if (candidate.right <= frozenRight)
            return -1; // hidden under the frozen columns
        BOOL raised = !frozen && candidate.left < frozenRight;
        if (raised)
            candidate.left = frozenRight;
        if (!candidate.PtInRect(point))
            continue;

        BOOL before;
        if (raised)
            before = FALSE;
        else if (candidate.right > client.right)
            before = TRUE;
        else
            before = point.x < candidate.left + candidate.Width() / 2;
        int index = m_columns->IndexOf(column);
        // While scrolled, the right of the last frozen column still drops in front of it.
        BOOL lastFrozenScrolled = n == frozenCount - 1 && m_control->GetHorizontalOffset() != 0;
        return before || lastFrozenScrolled ? index : index + 1;
    }
    return 0;
}

int CGRZReportHeader::FindGroupByPosition(POINT point, BOOL exactItem) const
{
    if (!m_groupByRect.PtInRect(point))
        return -1;
    CGRZReportColumnOrder* groups = m_columns->GetGroupsOrder();
    int count = groups->GetCount();
    if (exactItem)
    {
        for (int i = 0; i < count; ++i)
        {
            RECT item = groups->GetAt(i)->GetGroupByRect();
            if (::PtInRect(&item, point))
                return i;
        }
        return count;
    }
    int x = m_groupByRect.left + groupByLeftMargin;
    for (int i = 0; i < count; ++i)
    {
        const RECT& item = groups->GetAt(i)->GetGroupByRect();
        int right = x + (item.right - item.left);
        if (right >= point.x)
            return point.x <= (x + right) / 2 ? i : i + 1;
        x = right + groupByGap;
    }
    return count;
}

CGRZReportColumn* CGRZReportHeader::FindResizeColumn(POINT point) const
{
    if (point.y <= m_headerRect.top || point.y >= m_headerRect.bottom)
        return nullptr;
    int count = m_columns->GetVisibleCount() - (m_autoColumnSizing ? 1 : 0);
    int frozenCount = std::max(0, std::min(m_control->GetFreezeColumnsCount(), count));
    if (count <= 0)
        return nullptr;
    // The frozen dividers from the left, then the others from the right.
    int frozenRight = INT_MIN;
    for (int step = 0; step < count; ++step)
    {
        BOOL frozen = step < frozenCount;
        CGRZReportColumn* column = m_columns->GetVisibleAt(frozen ? step : count + frozenCount - 1 - step);
        int right = column->GetRect().right;
        if (frozen)
            frozenRight = std::max(frozenRight, right);
        if (!column->IsResizable())
            continue;
        if (!frozen && right <= frozenRight)
            return nullptr;
        if (std::abs(point.x - right) > resizeTolerance)
            continue;
        if (m_autoColumnSizing && (IsFinalResizableColumn(column) || IsFinalVisibleColumn(column)))
            continue;
        return column;
    }
    return nullptr;
}

BOOL CGRZReportHeader::IsFinalVisibleColumn(const CGRZReportColumn* column) const
{
    int index = m_columns->IndexOf(column);
    return index >= 0 && FindVisibleNeighbour(index, 1) == nullptr;
}

BOOL CGRZReportHeader::IsFinalResizableColumn(const CGRZReportColumn* column) const
{
    int index = m_columns->IndexOf(column);
    if (index < 0)
        return FALSE;
    for (CGRZReportColumn* next = FindVisibleNeighbour(index, 1); next;
         next = FindVisibleNeighbour(m_columns->IndexOf(next), 1))
        if (next->IsResizable())
            return FALSE;
    return TRUE;
}

CString CGRZReportHeader::GetColumnTooltip(const CGRZReportColumn* column) const
{
    if (!column->GetTooltip().IsEmpty())
        return column->GetTooltip();
    if (column->IsSortable() && m_allowColumnSort)
        return m_control->GetPaintManager()->GetSortByText() + column->GetCaption();
    return column->GetCaption();
}

INT_PTR CGRZReportHeader::HeaderToolHitTest(POINT point, TOOLINFOA* info) const
{
    CGRZReportColumn* column = ColumnAtPoint(point);
    if (!column)
        return -1;
    CString text = GetColumnTooltip(column);
    if (text.IsEmpty())
        return -1;
    // The oldest TOOLINFO layout already holds every field set here.
    if (info && info->cbSize >= 40)
    {
        info->hwnd = m_control->GetSafeHwnd();
        info->rect = column->GetRect();
        info->uId = reinterpret_cast<UINT_PTR>(column);
        info->lpszText = ::_strdup(text);
    }
    return reinterpret_cast<INT_PTR>(column);
}

// [SECTION] Scrolling

int CGRZReportHeader::GetColumnLeft(const CGRZReportColumn* column) const
{
    int left = 0;
    for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* candidate = m_columns->GetVisibleAt(n);
        if (candidate == column)
            return left;
        left += candidate->GetWidth();
    }
    return left;
}

GRZ_COLUMN_SCROLL_INFO CGRZReportHeader::GetColumnScrollInfo() const
{
    GRZ_COLUMN_SCROLL_INFO info;
    int visibleCount = m_columns->GetVisibleCount();
    int frozenCount = GetFrozenCount();
    for (int n = 0; n < frozenCount; ++n)
        info.frozenWidth += m_columns->GetVisibleAt(n)->GetWidth();
    info.scrollableCount = visibleCount - frozenCount;

    // A column counts as shown once its right edge, scrolled, passes the frozen area.
    int right = info.frozenWidth - m_control->GetHorizontalOffset();
    for (int n = frozenCount; n < visibleCount; ++n)
    {
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        right += column->GetWidth();
        if (right > info.frozenWidth + 1)
        {
            info.position = n - frozenCount;
            info.current = column;
            info.previous = n > 0 ? m_columns->GetVisibleAt(n - 1) : nullptr;
            info.next = m_columns->GetVisibleAt(n + 1);
            break;
        }
    }
    return info;
}

// [SECTION] Changes

void CGRZReportHeader::ColumnsChanged(int reasons, CGRZReportColumn* column)
{
    int headerWidth = m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width();
    int scrollPosition = m_control->GetSafeHwnd() ? m_control->GetScrollPos(SB_HORZ) : 0;
    if (m_control->GetFullColumnScrolling() && column && m_control->GetSafeHwnd() &&
        scrollPosition > column->GetVisibleIndex())
    {
        // A column shown or hidden left of the view: scroll on from the same column.
        if (reasons & GRZ_COLUMNS_SHOWN)
            m_headerRect.left -= column->GetWidth();
        if (reasons & GRZ_COLUMNS_HIDDEN)
            m_headerRect.left += column->GetWidth();
        DistributeWidths(headerWidth, 0);
        m_control->SendMessage(WM_HSCROLL, MAKEWPARAM(SB_THUMBTRACK, scrollPosition), 0);
    }
    else
    {
        DistributeWidths(headerWidth, 0);
        // The group-by box grows and shrinks with the groups; the column rectangles move.
        m_control->UpdateLayout();
        if (!m_control->GetPaintManager()->GetUniformRowHeight())
            m_control->UpdateScrollBars();
        m_control->Redraw();
    }

    GRZ_NOTIFY_COLUMN record = {};
    record.column = column;
    record.reasons = reasons;
    m_control->NotifyOwner(GRZN_COLUMNSCHANGED, &record.hdr);
    if (reasons & GRZ_COLUMNS_GROUPSCHANGED)
        m_control->NotifyOwner(GRZN_GROUPINGCHANGED, &record.hdr);
}

void CGRZReportHeader::NotifyColumnResized(CGRZReportColumn* column, int oldWidth, int newWidth)
{
    GRZ_NOTIFY_COLUMNWIDTH record = {};
    record.column = column;
    record.oldWidth = oldWidth;
    record.newWidth = newWidth;
    m_control->NotifyOwner(GRZN_COLUMNRESIZED, &record.hdr);
}

BOOL CGRZReportHeader::AttachFieldChooser(CGRZReportSubListControl* fieldChooser)
{
    if (!fieldChooser)
        return FALSE;
    m_fieldChooser = fieldChooser;
    return TRUE;
}

BOOL CGRZReportHeader::AttachFilterEdit(CGRZReportFilterEditControl* filterEdit)
{
    if (!filterEdit)
        return FALSE;
    m_filterEdit = filterEdit;
    return TRUE;
}

// [SECTION] Mouse

void CGRZReportHeader::HandleButtonDown(POINT)
{
}

void CGRZReportHeader::HandleButtonUp(UINT, POINT)
{
}

void CGRZReportHeader::HandleDoubleClick(POINT)
{
}

void CGRZReportHeader::HandleMouseMove(UINT, POINT)
{
}

void CGRZReportHeader::HandleContextMenu(POINT)
{
}

void CGRZReportHeader::AbortMouseAction()
{
    SetPressedColumn(nullptr, FALSE);
    if (m_control->GetMouseMode() != 0)
    {
        m_control->SetMouseMode(0);
        m_control->Redraw();
    }
}

// [SECTION] Property exchange

void CGRZReportHeader::ExchangeState(CGRZPropExchange* px)
{
    ExchangeBool(px, "AllowColumnRemove", m_allowColumnRemove, TRUE);
    ExchangeBool(px, "AllowColumnResize", m_allowColumnResize, TRUE);
    ExchangeBool(px, "AllowColumnReorder", m_allowColumnReorder, TRUE);
    ExchangeBool(px, "AllowColumnSort", m_allowColumnSort, TRUE);
    ExchangeBool(px, "AutoColumnSizing", m_autoColumnSizing, TRUE);
    ExchangeBool(px, "ShowItemsInGroups", m_showItemsInGroups, TRUE);
}
