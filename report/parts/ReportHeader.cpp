#include "report/parts/ReportHeader.h"

#include "framework/windows/DC.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CGRZReportHeader, CCmdTarget)

CGRZReportHeader::CGRZReportHeader(CGRZReportControl* control, CGRZReportColumns* columns)
    : m_columns(columns), m_control(control)
{
}

// [SECTION] Layout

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

int CGRZReportHeader::GroupBoxHeight() const
{
    int step = (m_control->GetPaintManager()->GetHeaderRowHeight() - 3) / 2;
    int groups = m_columns->GetGroupsOrder()->GetCount();
    return groups > 0 ? step * (groups + 1) + 15 : 2 * step + 15;
}

void CGRZReportHeader::DistributeWidths(int totalWidth, int firstIndex)
{
    if (m_autoColumnSizing)
    {
        int weightSum = 0;
        int spaceLeft = totalWidth;
        CGRZReportColumn* lastAutoSize = nullptr;
        for (int index = std::max(firstIndex, 0); index < m_columns->GetCount(); ++index)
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
            for (int index = std::max(firstIndex, 0); index < m_columns->GetCount(); ++index)
            {
                CGRZReportColumn* column = m_columns->GetAt(index);
                if (!column->IsVisible() || !column->IsAutoSize())
                    continue;
                int weight = column->GetShownWidth();
                int width;
                if (column == lastAutoSize)
                {
                    width = std::max(spaceLeft, column->GetMinWidth());
                }
                else
                {
                    weightSum = std::max(weightSum, 1);
                    width = std::max(static_cast<int>(static_cast<long long>(weight) * spaceLeft / weightSum),
                                     column->GetMinWidth());
                    spaceLeft -= width;
                    weightSum -= weight;
                }
                column->SetStaticWidth(width);
                if (width != weight)
                    NotifyColumnResized(column, weight, width);
            }
        }
        m_totalWidth = m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width();
    }
    else
    {
        int sum = 0;
        for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
            sum += m_columns->GetVisibleAt(n)->GetWidth();
        m_totalWidth = sum != 0 ? sum : totalWidth;
        m_control->UpdateScrollBars();
    }
    NotifyColumnResized(nullptr, 0, 0);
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

void CGRZReportHeader::RefreshGroupedColumnCount()
{
    m_groupedColumnCount = m_columns->GetGroupsOrder()->GetCount();
}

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

void CGRZReportHeader::ColumnsChanged(int reasons, CGRZReportColumn* column)
{
    DistributeWidths(m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width(), 0);
    m_control->UpdateLayout();
    m_control->Redraw();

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

// [SECTION] Painting

void CGRZReportHeader::PaintHeaderRow(CDC* dc, const CRect& rect, int scrollX)
{
    LayoutHeaderRow(rect, scrollX);
    if (rect.Height() <= 0)
        return;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    CRect client;
    m_control->GetClientRect(&client);
    CRect clip(client.left, rect.top, client.right, rect.bottom);
    dc->FillSolidRect(&clip, paintManager->GetHeaderFaceColor());

    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(paintManager->GetCaptionTextColor());
    HFONT previousFont = dc->SelectObject(paintManager->GetCaptionFont());
    // Scrolled columns from the right, frozen ones last so that they cover them.
    int frozenCount = GetFrozenCount();
    for (int n = m_columns->GetVisibleCount() - 1; n >= frozenCount; --n)
    {
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        CRect cell(column->GetRect());
        dc->Draw3dRect(&cell, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
        cell.DeflateRect(4, 0);
        dc->DrawText(column->GetCaption(), cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    for (int n = 0; n < frozenCount; ++n)
    {
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        CRect cell(column->GetRect());
        dc->FillSolidRect(&cell, paintManager->GetHeaderFaceColor());
        dc->Draw3dRect(&cell, ::GetSysColor(COLOR_3DHIGHLIGHT), ::GetSysColor(COLOR_3DSHADOW));
        cell.DeflateRect(4, 0);
        dc->DrawText(column->GetCaption(), cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc->SelectObject(previousFont);
}

void CGRZReportHeader::PaintGroupBox(CDC* dc, const CRect& rect)
{
    m_groupByRect = rect;
    if (rect.Height() > 0)
        dc->FillSolidRect(&rect, m_control->GetPaintManager()->GetGridColor());
}

void CGRZReportHeader::PaintFooterRow(CDC* dc, const CRect& rect)
{
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    dc->FillSolidRect(&rect, paintManager->GetHeaderFaceColor());
    dc->SetBkMode(TRANSPARENT);
    dc->SetTextColor(paintManager->GetCaptionTextColor());
    HFONT previousFont = dc->SelectObject(paintManager->GetCaptionFont());
    for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        CRect cell(column->GetRect().left + 3, rect.top, column->GetRect().right - 3, rect.bottom);
        dc->DrawText(column->GetFooterText(), cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    }
    dc->SelectObject(previousFont);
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
