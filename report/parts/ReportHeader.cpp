// Index
// [SECTION] Layout                Layout: the one layout cache (visual order, lefts, widths,
//                                 frozen split, header and group-by rectangles); lookups in it
// [SECTION] Painting              PaintHeaderRow -> column headers -> frozen columns -> freeze
//                                 divider -> filler; group-by box; footer
// [SECTION] Widths                DistributeWidths, WidestAllowed, ApplyColumnWidth, best fit, switches
// [SECTION] Hit testing           columns, insert positions, group-by positions, dividers, tooltips,
//                                 on the cache
// [SECTION] Scrolling             whole-column scrolling information, from the cache
// [SECTION] Changes               ColumnsChanged, companion windows
// [SECTION] Mouse                 events the control forwards before its own handling
// [SECTION] Property exchange     the stored options
#include "report/parts/ReportHeader.h"

#include "framework/windows/DC.h"
#include "report/control/ReportBodyLayout.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportControlResource.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/parts/ReportFilterEditControl.h"
#include "report/parts/ReportHeaderDragWnd.h"
#include "report/parts/ReportHeaderDropWnd.h"
#include "report/parts/ReportSubListControl.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>

// Keeps the column header row, group-by box and footer of a report control: where columns stand,
// how wide they are, how they are drawn and what the mouse does to them. Layout fills one cache,
// m_layout, and painting, hit testing and scrolling take their positions from it, so new widths or
// a new order show only after the next layout. Mouse events move m_gesture between idle,
// overDivider, resizing, pressed and dragging. What a gesture ends in goes through
// ApplyColumnWidth, DropColumn or SortByClick, which change the columns, distribute the widths
// where needed and tell the owner.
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

// Brings a 64-bit sum of widths back to int: 3,000,000,000 becomes INT_MAX, where a plain cast
// would give a negative width.
int ClampToInt(long long value)
{
    return static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
}

// A sum of widths in 96-DPI units in pixels, rounded as CDpi rounds.
int ScaleUnits(const CDpi& dpi, long long units)
{
    // CDpi::Scale takes an int, so only a sum that fits goes through it. A larger one is
    // multiplied and divided in 64 bits, which drops the fraction, and is then clamped.
    return ClampToInt(units >= INT_MIN && units <= INT_MAX ? dpi.Scale(static_cast<int>(units))
                                                           : units * dpi.Get() / CDpi::designDpi);
}

// A cursor of the control's resources, or the system's `fallback` in a program without them.
HCURSOR LoadControlCursor(int id, const char* fallback)
{
    // The null module name stands for the program's executable, so the control's own cursor is
    // found only if that executable carries the resource. Cursors from LoadCursor are shared,
    // which is why the destructor does not destroy them.
    HCURSOR cursor = ::LoadCursorA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(id));
    return cursor ? cursor : ::LoadCursorA(nullptr, fallback);
}
} // namespace

// The filler is a column with an empty caption that is not put into the collection. Layout gives
// it the width left over beside the columns and PaintHeaderRow draws it there, so the empty part
// of the row looks like a header too.
CGRZReportHeader::CGRZReportHeader(CGRZReportControl* control, CGRZReportColumns* columns)
    : m_columns(columns), m_control(control),
      m_removeCursor(LoadControlCursor(GRZ_IDC_REPORT_REMOVE, IDC_NO)),
      m_resizeCursor(LoadControlCursor(GRZ_IDC_REPORT_RESIZE, IDC_SIZEWE)),
      m_filler(CRefPtr<CGRZReportColumn>::Adopt(new CGRZReportColumn(-1, "", 0, FALSE, -1, FALSE, TRUE)))
{
}

CGRZReportHeader::~CGRZReportHeader()
{
    // Both windows are held by plain pointers and can still be up if the header goes in the middle
    // of a drag.
    DestroyDropMarker();
    DestroyDragWindow();
}

// [SECTION] Layout

void CGRZReportHeader::Layout(CDC* dc, const CRect& headerRow, const CRect& groupBy, int scrollX)
{
    // Rebuilds the cache from the visible columns in their order. The lefts are pixels counted
    // from the first column and know nothing of scrolling; headerRect carries the row's origin and
    // the scroll offset. m_totalWidth has to be current, since headerRect takes its width from it,
    // so DistributeWidths comes before a layout.
    m_layout.columns.clear();
    m_layout.lefts.clear();
    m_layout.widths.clear();
    int visibleCount = m_columns->GetVisibleCount();
    // Held between 0 and the number of visible columns, because other methods index the cache with
    // this count without checking it again.
    m_layout.frozenCount = std::max(0, std::min(m_control->GetFreezeColumnsCount(), visibleCount));
    m_layout.frozenWidth = 0;
    const CDpi& dpi = Dpi();
    // Each edge is scaled from the sum of the widths before it, so that the columns
    // touch and end where the scaled total does.
    long long units = 0;
    int left = 0;
    for (int n = 0; n < visibleCount; ++n)
    {
        CGRZReportColumn* column = m_columns->GetVisibleAt(n);
        units += column->GetWidth();
        // Three columns of 33 units at 120 DPI end at 99 * 1.25 = 123.75, so at pixel 124; scaled
        // one by one, each would round to 41 and they would end at 123. The last auto-sized edge
        // is pulled to the total only when it is one pixel off. A larger gap is no rounding error
        // but comes from the widths themselves, for example from minimum widths that do not fit.
        int right = ScaleUnits(dpi, units);
        // Auto-sized columns fill the header row whatever the rounding.
        if (m_autoColumnSizing && n == visibleCount - 1 && std::abs(right - m_totalWidth) <= 1)
            right = m_totalWidth;
        int width = right - left;
        m_layout.columns.emplace_back(column);
        m_layout.lefts.push_back(left);
        m_layout.widths.push_back(width);
        if (n < m_layout.frozenCount)
            m_layout.frozenWidth += width;
        left += width;
    }
    m_layout.headerRow = headerRow;
    m_layout.headerRect.SetRect(headerRow.left, headerRow.top, headerRow.left + m_totalWidth, headerRow.bottom);
    // Only the rectangle moves with the scrolling, not the lefts. That lets GetColumnRect keep the
    // frozen columns in place while it shifts the others.
    m_layout.headerRect.OffsetRect(-scrollX, 0);
    for (int n = 0; n < visibleCount; ++n)
        m_layout.columns[n]->SetRect(GetColumnRect(n));
    // Right of the columns an empty header whose right border lies outside the window.
    const CRect& rect = m_layout.headerRect;
    int count = GetLaidOutCount();
    int x = count > 0 ? rect.left + m_layout.lefts[count - 1] + m_layout.widths[count - 1] : rect.left;
    m_layout.fillerRect.SetRectEmpty();
    if (x < headerRow.right)
    {
        m_layout.fillerRect.SetRect(x, rect.top, headerRow.right + 10, rect.bottom);
        m_filler->SetStaticWidth(dpi.Unscale(m_layout.fillerRect.Width()));
    }
    LayoutGroupBox(dc, groupBy);
    m_layout.stale = FALSE;
}

// Places the group-by items like stairs: each starts a gap to the right of the one before and half
// an item lower. With a header row of 23 pixels at 96 DPI an item is 20 high and the step is 10.
// The rectangles are stored in the columns themselves. A box without height leaves the old ones
// there, and painting and hit testing test groupByRect before they use them.
void CGRZReportHeader::LayoutGroupBox(CDC* dc, const CRect& groupBy)
{
    m_layout.groupByRect = groupBy;
    if (groupBy.Height() <= 0)
        return;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    const CDpi& dpi = paintManager->GetDpi();
    int height = paintManager->GetHeaderRowHeight();
    int step = (height - dpi.Scale(3)) / 2;
    CGRZReportColumnOrder* groups = m_columns->GetGroupsOrder();
    int x = groupBy.left + dpi.Scale(groupByLeftMargin);
    int y = groupBy.top + dpi.Scale(groupByTopMargin);
    // The captions are measured in the font PaintGroupBox draws them with; another font in the
    // context would make the items too narrow or too wide.
    CDCSelection fontSelection(*dc, paintManager->GetCaptionFont());
    for (int i = 0; i < groups->GetCount(); ++i)
    {
        CGRZReportColumn* column = groups->GetAt(i);
        int captionWidth = dc->GetTextExtent(column->GetCaption()).cx;
        CRect item(x, y, x + captionWidth + dpi.Scale(groupByItemPadding), y + height - dpi.Scale(3));
        column->SetGroupByRect(item);
        x = item.right + dpi.Scale(groupByGap);
        y += step;
    }
}

// The rectangle in client coordinates of the column at a visual position. Frozen columns ignore
// headerRect.left and so stay put; for the others it includes the scroll offset: with the row at 0
// and scrolled by 100, a left of 250 becomes 150. The position must lie inside the cache, as it is
// not checked.
CRect CGRZReportHeader::GetColumnRect(int position) const
{
    int left = m_layout.lefts[position];
    if (position >= m_layout.frozenCount)
        left += m_layout.headerRect.left;
    return CRect(left, m_layout.headerRect.top, left + m_layout.widths[position], m_layout.headerRect.bottom);
}

// Position of the column among the laid out ones, or -1 for a column that is hidden or was shown
// after the last layout. It is not the index in m_columns, which counts hidden columns as well.
int CGRZReportHeader::GetVisualIndex(const CGRZReportColumn* column) const
{
    auto found = std::find_if(m_layout.columns.begin(), m_layout.columns.end(),
                              [column](const CRefPtr<CGRZReportColumn>& laidOut) { return laidOut.Get() == column; });
    return found == m_layout.columns.end() ? -1 : static_cast<int>(found - m_layout.columns.begin());
}

// The frozen columns are searched first, with origin 0, because they cover the scrolled ones; what
// they do not hit is looked up among the rest, shifted by the scroll offset. Returns a visual
// position, or -1 right of the last column.
int CGRZReportHeader::VisualIndexAtX(int x, BOOL raiseScrolled) const
{
    // Within each group the columns touch, so the one under x is the last that starts at
    // or left of it (the first one also takes what lies left of it).
    auto find = [&](int first, int last, int origin) {
        if (first >= last)
            return -1;
        // With lefts 0, 80 and 200, an origin of -30 and x = 60, the search is for 90: the first
        // left above it is 200 at index 2, so the hit is index 1. The binary search needs the
        // lefts in rising order, which Layout gives them.
        auto begin = m_layout.lefts.begin();
        int n = static_cast<int>(std::upper_bound(begin + first, begin + last, x - origin) - begin) - 1;
        n = std::max(n, first);
        return x < origin + m_layout.lefts[n] + m_layout.widths[n] ? n : -1;
    };
    int frozen = m_layout.frozenCount;
    int hit = find(0, frozen, 0);
    if (hit >= 0)
        return hit;
    if (raiseScrolled && frozen > 0 && x < m_layout.frozenWidth)
        return -1;
    return find(frozen, GetLaidOutCount(), m_layout.headerRect.left);
}

// [SECTION] Painting

void CGRZReportHeader::PaintHeaderRow(CDC* dc)
{
    const CRect& rect = m_layout.headerRect;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    // The part of the row inside the window. Columns scrolled out of it do not meet this rectangle
    // and are not painted.
    CRect clip(m_layout.headerRow.left, rect.top, m_layout.headerRow.right, rect.bottom);
    paintManager->PaintHeaderRowBackground(dc, clip);
    if (rect.Height() <= 0)
        return;

    // Every column at its scrolled place; the frozen ones are drawn again over them.
    int count = GetLaidOutCount();
    for (int n = 0; n < count; ++n)
    {
        CGRZReportColumn* column = m_layout.columns[n].Get();
        CRect cell(rect.left + m_layout.lefts[n], rect.top, rect.left + m_layout.lefts[n] + m_layout.widths[n],
                   rect.bottom);
        CRect shown;
        if (shown.IntersectRect(cell, clip))
            paintManager->PaintColumnHeader(dc, column, this, cell, FALSE);
    }

    int frozenCount = m_layout.frozenCount;
    for (int n = 0; n < frozenCount; ++n)
    {
        CRect cell = GetColumnRect(n);
        CRect shown;
        if (shown.IntersectRect(cell, clip))
        {
            // The background goes down again first, because a scrolled header may already be
            // painted at this place and would show through.
            paintManager->PaintHeaderRowBackground(dc, cell);
            paintManager->PaintColumnHeader(dc, m_layout.columns[n].Get(), this, cell, FALSE);
        }
        if (n == frozenCount - 1 && (paintManager->GetFreezeDividerStyle() & CGRZReportPaintManager::freezeHeader))
            paintManager->PaintFreezeDivider(dc, cell, m_control, nullptr);
    }

    if (!m_layout.fillerRect.IsRectEmpty())
        paintManager->PaintColumnHeader(dc, m_filler.Get(), this, m_layout.fillerRect, FALSE);
}

void CGRZReportHeader::PaintGroupBox(CDC* dc)
{
    const CRect& rect = m_layout.groupByRect;
    if (rect.Height() <= 0)
        return;
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    paintManager->PaintGroupBoxBackground(dc, rect);
    CGRZReportColumnOrder* groups = m_columns->GetGroupsOrder();
    if (groups->GetCount() == 0)
    {
        int x = rect.left + Dpi().Scale(groupByLeftMargin);
        int y = rect.top + Dpi().Scale(groupByTopMargin);
        paintManager->PaintGroupBoxHint(dc, CRect(x, y, x, y + paintManager->GetHeaderRowHeight() - Dpi().Scale(3)));
        return;
    }

    CDCSelection fontSelection(*dc, paintManager->GetCaptionFont());
    COLORREF connectorColor = paintManager->GetCaptionTextColor();
    for (int i = 0; i < groups->GetCount(); ++i)
    {
        CGRZReportColumn* column = groups->GetAt(i);
        // The rectangles come from the last LayoutGroupBox, so a group added since then needs a
        // layout before it is painted.
        CRect item(column->GetGroupByRect());
        paintManager->PaintHeaderRowBackground(dc, item);
        paintManager->PaintColumnHeader(dc, column, this, item, TRUE);
        if (i < groups->GetCount() - 1)
        {
            // Down from the item, then across to the next one, which stands one step lower.
            int nextLeft = item.right + Dpi().Scale(groupByGap);
            // At 96 DPI an item that ends at x = 150 gets its connector at 145: 4 pixels down from
            // its bottom, then 10 pixels across to 155, where the next item starts. The next item
            // begins half an item lower, so the line meets its left side.
            int connectorX = item.right - Dpi().Scale(5);
            paintManager->PaintVerticalLine(dc, connectorX, item.bottom, Dpi().Scale(connectorDepth), connectorColor);
            paintManager->PaintHorizontalLine(dc, connectorX, item.bottom + Dpi().Scale(connectorDepth) - 1, nextLeft - connectorX,
                                              connectorColor);
        }
    }
}

void CGRZReportHeader::PaintFooterRow(CDC* dc, const CRect& rect)
{
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    paintManager->PaintHeaderBackground(dc, rect);
    if (rect.Height() <= 0)
        return;
    // The cells take left and right from the column and top and bottom from the footer row, so the
    // footer scrolls and freezes exactly as the header does. A frozen cell gets its own
    // background, so that a scrolled footer under it does not show through.
    VisitFrozenFirst(-1, TRUE, [&](int n) {
        CRect column = GetColumnRect(n);
        CRect cell(column.left, rect.top, column.right, rect.bottom);
        if (n < m_layout.frozenCount)
            paintManager->PaintHeaderBackground(dc, cell);
        paintManager->PaintColumnFooter(dc, m_layout.columns[n].Get(), this, cell);
        return true;
    });
}

// Room for the stairs LayoutGroupBox builds. With a header row of 23 pixels at 96 DPI the step is
// 10: no group or one group gives 20 + 15 = 35, three groups give 40 + 15 = 55. In the last case
// the third item ends at 7 + 20 + 20 = 47, which leaves 8 pixels below it. A change to the margins
// or the step there has to be followed here.
int CGRZReportHeader::GroupBoxHeight() const
{
    int step = (m_control->GetPaintManager()->GetHeaderRowHeight() - Dpi().Scale(3)) / 2;
    int groups = m_columns->GetGroupsOrder()->GetCount();
    return (groups > 0 ? step * (groups + 1) : 2 * step) + Dpi().Scale(15);
}

// [SECTION] Widths

const CDpi& CGRZReportHeader::Dpi() const
{
    return m_control->GetPaintManager()->GetDpi();
}

// Takes the total in pixels and hands it on in 96-DPI units, the unit column widths are kept in.
void CGRZReportHeader::DistributeWidths(int totalWidth, int firstIndex)
{
    DistributeUnits(Dpi().Unscale(totalWidth), firstIndex);
}

// Shares totalWidth, in units, among the visible auto-sized columns from firstIndex on, in
// proportion to their shown widths and after the fixed columns have had theirs. firstIndex counts
// in m_columns, hidden columns included; columns before it keep their widths, so the total must be
// the space without them. Without auto column sizing no column changes and only m_totalWidth is
// worked out.
void CGRZReportHeader::DistributeUnits(long long totalWidth, int firstIndex)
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
                // The weight is the shown width, which this method reads but does not set.
                // Distributing again, as when the window is resized, therefore starts from the
                // same proportions and does not pile up rounding.
                weightSum += column->GetShownWidth();
                lastAutoSize = column;
            }
            else
            {
                spaceLeft -= column->GetWidth();
            }
        }
        // With no auto-sized column, or with the fixed ones taking all the space, the widths stay
        // as they are.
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
                    // The last column takes what is left, including what the divisions before it
                    // dropped, so the sum comes out exact unless minimum widths exceed the space.
                    width = std::max<long long>(spaceLeft, column->GetMinWidth());
                }
                else
                {
                    weightSum = std::max<long long>(weightSum, 1);
                    // Shown widths 100, 200 and 100 in 800 units give 100 * 800 / 400 = 200, then
                    // 200 * 600 / 300 = 400, then the remaining 200. If the first has a minimum of
                    // 250, it takes 250, the second gets 200 * 550 / 300 = 366 and the last 184.
                    // Taking width and weight off as it goes is what makes the later columns pay
                    // for a minimum. The weight sum is kept at 1 or more so that columns of width
                    // 0 do not divide by zero.
                    width = std::max<long long>(weight * spaceLeft / weightSum, column->GetMinWidth());
                    spaceLeft -= width;
                    weightSum -= weight;
                }
                column->SetStaticWidth(ClampToInt(width));
                if (column->GetStaticWidth() != weight)
                    NotifyColumnResized(column, weight, column->GetStaticWidth());
            }
        }
        // With auto column sizing the total is the header row itself, whatever the columns add up
        // to.
        m_totalWidth = m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width();
    }
    else
    {
        long long sum = 0;
        for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
            sum += m_columns->GetVisibleAt(n)->GetWidth();
        // The sum of the visible columns; when it is 0, as with no visible column, the width
        // passed in stands for it.
        m_totalWidth = ScaleUnits(Dpi(), sum != 0 ? sum : totalWidth);
    }
    InvalidateLayout();
    // A last notification with a null column and zero widths follows each distribution, even one
    // that changed nothing. Handlers of GRZN_COLUMNRESIZED therefore have to expect a null column.
    NotifyColumnResized(nullptr, 0, 0);
}

// The largest width, in units, that leaves the visible columns after this one their minimum
// widths. At 96 DPI, with a row of 800 pixels, a column starting at 200 and two followers with a
// minimum of 50, that is 800 - 200 - 100 = 500. It can fall below the column's own minimum or
// below 0, which the callers deal with. A column outside the collection gets 0.
int CGRZReportHeader::WidestAllowed(CGRZReportColumn* column) const
{
    if (!m_autoColumnSizing)
        return widestColumn;
    int position = m_columns->IndexOf(column);
    if (position < 0)
        return 0;
    long long widest = Dpi().Unscale(m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width() - column->GetRect().left);
    for (int index = position + 1; index < m_columns->GetCount(); ++index)
    {
        CGRZReportColumn* following = m_columns->GetAt(index);
        if (following->IsVisible())
            widest -= following->GetMinWidth();
    }
    return ClampToInt(widest);
}

// Sets a new width, in units, and lets the columns after it absorb the difference. The order
// counts: shown widths are the weights of a distribution, so they are set to the new widths before
// each one; otherwise the sharing would pull the columns back to their old proportions. A hidden
// or removed column is ignored.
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
        // A fixed-width neighbour that is the last resizable column takes the difference itself,
        // since no resizable column after it could.
        CGRZReportColumn* next = FindVisibleNeighbour(position, 1);
        if (next && !next->IsAutoSize() && next->IsResizable() && IsFinalResizableColumn(next))
        {
            next->SetStaticWidth(ClampToInt(next->GetStaticWidth() + rest));
            if (next->GetStaticWidth() != next->GetShownWidth())
                NotifyColumnResized(next, next->GetShownWidth(), next->GetStaticWidth());
        }
    }
    // Turns the difference into the space the following columns share. If the column grows from
    // 200 to 250 and the auto-sized ones after it have 100 and 150, the rest is -50 + 250 = 200.
    for (int index = position + 1; index < m_columns->GetCount(); ++index)
        if (m_columns->GetAt(index)->IsVisible())
            rest += m_columns->GetAt(index)->GetStaticWidth();

    // The owner hears of changed widths before the shown widths are brought in line, because the
    // comparison needs both values.
    for (int n = 0; n < m_columns->GetVisibleCount(); ++n)
    {
        CGRZReportColumn* visible = m_columns->GetVisibleAt(n);
        if (visible->GetStaticWidth() != visible->GetShownWidth())
            NotifyColumnResized(visible, visible->GetShownWidth(), visible->GetStaticWidth());
        visible->SetShownWidth(visible->GetStaticWidth());
    }

    DistributeUnits(rest, position + 1);
    for (int index = 0; index < m_columns->GetCount(); ++index)
        m_columns->GetAt(index)->SetShownWidth(m_columns->GetAt(index)->GetStaticWidth());
    // The second distribution covers all columns and sets m_totalWidth for the whole row. Its
    // weights are the widths just reached, so the proportions hold.
    DistributeWidths(m_layout.headerRect.Width(), 0);

    // Without auto column sizing the scroll range follows the widths, without uniform rows
    // the row heights do; either way the columns are laid out again.
    if (!m_autoColumnSizing || !m_control->GetPaintManager()->GetUniformRowHeight())
        m_control->UpdateScrollBars();
    else
        m_control->UpdateLayout();
}

// Gives the column the width its content needs, within WidestAllowed. A fit at or below the
// minimum width changes nothing: the column keeps its current width and is not shrunk to the
// minimum.
void CGRZReportHeader::FitColumnToContent(CGRZReportColumn* column)
{
    if (!column || m_columns->IndexOf(column) < 0 || !column->IsResizable() || !m_allowColumnResize)
        return;
    // With auto column sizing such a column has no resizable column after it that could give or
    // take the difference.
    if (m_autoColumnSizing && (IsFinalResizableColumn(column) || IsFinalVisibleColumn(column)))
        return;
    int width = std::min(column->GetContentFitWidth(), WidestAllowed(column));
    if (width <= column->GetMinWidth())
        return;
    ApplyColumnWidth(column, width);
    m_control->Redraw();
}

// Measures the widest cell in pixels, stores the result in units and then fits the column. A null
// column is accepted, since HandleDoubleClick passes on whatever lies under its point.
void CGRZReportHeader::BestFitColumn(CGRZReportColumn* column)
{
    if (!column || m_columns->IndexOf(column) < 0)
        return;
    column->SetBestFitWidth(Dpi().Unscale(m_control->GetBodyLayout().MeasureWidestCell(column)));
    FitColumnToContent(column);
}

void CGRZReportHeader::SwitchAutoColumnSizing(BOOL on)
{
    m_autoColumnSizing = on;
    // An old offset would leave the columns shifted once they fit the row, so both directions of
    // the switch start again at the left.
    m_control->SetHorizontalOffset(0);
    if (on && m_control->GetSafeHwnd())
        m_control->ShowScrollBar(SB_HORZ, FALSE);
    DistributeWidths(m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width(), 0);
    // Without auto column sizing the columns may overflow: a horizontal range follows.
    if (!on)
        m_control->UpdateScrollBars();
    m_control->Redraw();
}

void CGRZReportHeader::SwitchShowItemsInGroups(BOOL on)
{
    // Compared as truth values, so that two different nonzero values count as the same setting.
    if (!m_showItemsInGroups == !on)
        return;
    m_showItemsInGroups = on;
    if (!on)
        return;
    // Switching on makes the first sort column the only group and empties the sort order: sorted
    // by A, then B, becomes grouped by A. Groups that existed before are dropped even if nothing
    // was sorted. Switching off leaves the groups alone.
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
    // The first column carries the group indentation.
    InvalidateLayout();
}

// [SECTION] Hit testing

int CGRZReportHeader::ColumnIndexAtPoint(POINT point) const
{
    if (!m_control->GetAreaRect(GRZ_AREA_HEADERROW).PtInRect(point))
        return -1;
    // Frozen columns match at their unscrolled places, the others at their scrolled ones.
    int position = VisualIndexAtX(point.x, FALSE);
    // The cache position is turned into an index in m_columns, which is what the callers of this
    // method work with.
    return position < 0 ? -1 : m_columns->IndexOf(m_layout.columns[position].Get());
}

CGRZReportColumn* CGRZReportHeader::ColumnAtPoint(POINT point) const
{
    return m_columns->GetAt(ColumnIndexAtPoint(point));
}

// The nearest visible column before or after an index, or null. The index itself is not looked at
// and may lie just outside the collection: -1 with direction 1 finds the first visible column. Any
// direction but 1 and -1 is refused, as 0 would never end the loop.
CGRZReportColumn* CGRZReportHeader::FindVisibleNeighbour(int index, int direction) const
{
    if (direction != 1 && direction != -1)
        return nullptr;
    for (int at = index + direction; at >= 0 && at < m_columns->GetCount(); at += direction)
        if (m_columns->GetAt(at)->IsVisible())
            return m_columns->GetAt(at);
    return nullptr;
}

// The index in m_columns at which a column dropped at this point would go in, or -1 where none
// may. The empty row right of the columns means the end of the collection, hidden columns
// included.
int CGRZReportHeader::FindHeaderInsertPosition(POINT point) const
{
    const CRect& headerRect = m_layout.headerRect;
    int clientRight = m_layout.headerRow.right;
    if (CRect(headerRect.right, headerRect.top, clientRight, headerRect.bottom).PtInRect(point))
        return m_columns->GetCount();
    if (!m_control->GetAreaRect(GRZ_AREA_HEADERROW).PtInRect(point))
        return -1;
    if (GetLaidOutCount() == 0)
        return 0;

    int frozenCount = m_layout.frozenCount;
    int frozenRight = INT_MIN;
    int result = 0;
    VisitFrozenFirst(-1, FALSE, [&](int n) {
        BOOL frozen = n < frozenCount;
        CRect candidate = GetColumnRect(n);
        if (frozen)
        {
            frozenRight = std::max<int>(frozenRight, candidate.right);
        }
        else if (candidate.right <= frozenRight)
        {
            result = -1; // hidden under the frozen columns
            return false;
        }
        BOOL raised = !frozen && candidate.left < frozenRight;
        if (raised)
            candidate.left = frozenRight;
        if (!candidate.PtInRect(point))
            return true;

        // Normally the middle decides: in a column from 100 to 180, x = 130 drops in front of it
        // and x = 150 behind it. A column partly under the frozen ones has its left side hidden,
        // so a drop on the visible part goes behind it. One cut off by the right edge of the
        // window takes the drop in front.
        BOOL before;
        if (raised)
            before = FALSE;
        else if (candidate.right > clientRight)
            before = TRUE;
        else
            before = point.x < candidate.left + candidate.Width() / 2;
        int index = m_columns->IndexOf(m_layout.columns[n].Get());
        // While scrolled, the right of the last frozen column still drops in front of it.
        BOOL lastFrozenScrolled = n == frozenCount - 1 && m_control->GetHorizontalOffset() != 0;
        result = before || lastFrozenScrolled ? index : index + 1;
        return false;
    });
    return result;
}

// With exactItem, the index of the item under the point, or the number of groups elsewhere in the
// box, which stands for no item. Without it, the place for a drop, and then only x counts, not the
// height on the stairs. Outside the box both give -1.
int CGRZReportHeader::FindGroupByPosition(POINT point, BOOL exactItem) const
{
    if (!m_layout.groupByRect.PtInRect(point))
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
    int x = m_layout.groupByRect.left + Dpi().Scale(groupByLeftMargin);
    for (int i = 0; i < count; ++i)
    {
        const RECT& item = groups->GetAt(i)->GetGroupByRect();
        int right = x + (item.right - item.left);
        // At 96 DPI, with the box at 0 and a first item 100 wide, the item spans 9 to 109. A drop
        // at x = 50 lies left of its middle, 59, and gives 0; a drop at 80 gives 1. The gap behind
        // an item counts to the next one.
        if (right >= point.x)
            return point.x <= (x + right) / 2 ? i : i + 1;
        x = right + Dpi().Scale(groupByGap);
    }
    return count;
}

CGRZReportColumn* CGRZReportHeader::FindResizeColumn(POINT point) const
{
    if (point.y <= m_layout.headerRect.top || point.y >= m_layout.headerRect.bottom)
        return nullptr;
    // With auto column sizing the last column has no divider of its own.
    int count = GetLaidOutCount() - (m_autoColumnSizing ? 1 : 0);
    if (count <= 0)
        return nullptr;
    // Leaving out the last column can leave fewer columns than are frozen.
    int frozenCount = std::min(m_layout.frozenCount, count);
    int frozenRight = INT_MIN;
    CGRZReportColumn* found = nullptr;
    VisitFrozenFirst(count, FALSE, [&](int n) {
        BOOL frozen = n < frozenCount;
        CGRZReportColumn* column = m_layout.columns[n].Get();
        int right = GetColumnRect(n).right;
        // The frozen edge is noted before the test for resizable columns, since a fixed column
        // covers the scrolled ones just the same.
        if (frozen)
            frozenRight = std::max(frozenRight, right);
        if (!column->IsResizable())
            return true;
        if (!frozen && right <= frozenRight)
            return false;
        if (std::abs(point.x - right) > Dpi().Scale(resizeTolerance))
            return true;
        // Nothing to the right of such a column could take up the change, so its divider does not
        // react.
        if (m_autoColumnSizing && (IsFinalResizableColumn(column) || IsFinalVisibleColumn(column)))
            return true;
        found = column;
        return false;
    });
    return found;
}

BOOL CGRZReportHeader::IsFinalVisibleColumn(const CGRZReportColumn* column) const
{
    int index = m_columns->IndexOf(column);
    return index >= 0 && FindVisibleNeighbour(index, 1) == nullptr;
}

// TRUE when no visible resizable column follows. Whether the column itself is resizable is left to
// the caller; a column outside the collection gives FALSE.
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

// The column's own tooltip wins. Otherwise a column that a click would sort shows the sort text
// with its caption, and one that cannot be sorted shows the caption alone, which may be empty;
// HeaderToolHitTest then shows no tooltip.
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
        // The column's address serves as the tool's id, here and as the result, so moving to
        // another header counts as another tool.
        info->uId = reinterpret_cast<UINT_PTR>(column);
        // A heap copy, because the local string ends with this call. Whoever asked for the
        // information has to release it with free.
        info->lpszText = ::_strdup(text);
    }
    return reinterpret_cast<INT_PTR>(column);
}

// [SECTION] Scrolling

int CGRZReportHeader::GetColumnLeft(const CGRZReportColumn* column) const
{
    // The left without scrolling. A column that is not laid out gets the right end of the last
    // one, or 0 when there are none.
    int position = GetVisualIndex(column);
    if (position >= 0)
        return m_layout.lefts[position];
    int count = GetLaidOutCount();
    return count > 0 ? m_layout.lefts[count - 1] + m_layout.widths[count - 1] : 0;
}

GRZ_COLUMN_SCROLL_INFO CGRZReportHeader::GetColumnScrollInfo() const
{
    GRZ_COLUMN_SCROLL_INFO info;
    int count = GetLaidOutCount();
    int frozenCount = m_layout.frozenCount;
    info.frozenWidth = m_layout.frozenWidth;
    info.scrollableCount = count - frozenCount;

    // A column counts as shown once its right edge, scrolled, passes the frozen area:
    // the first whose unscrolled right exceeds the frozen width + 1 + the offset.
    long long threshold = static_cast<long long>(info.frozenWidth) + 1 + m_control->GetHorizontalOffset();
    int first = frozenCount;
    int last = count;
    while (first < last)
    {
        int middle = first + (last - first) / 2;
        if (m_layout.lefts[middle] + static_cast<long long>(m_layout.widths[middle]) > threshold)
            last = middle;
        else
            first = middle + 1;
    }
    // When no column passes the threshold, the position and the three column pointers keep their
    // initial values.
    if (first < count)
    {
        info.position = first - frozenCount;
        info.current = m_layout.columns[first].Get();
        info.previous = first > 0 ? m_layout.columns[first - 1].Get() : nullptr;
        info.next = first + 1 < count ? m_layout.columns[first + 1].Get() : nullptr;
    }
    return info;
}

// [SECTION] Changes

void CGRZReportHeader::ColumnsChanged(int reasons, CGRZReportColumn* column)
{
    // Brings everything in line after a change of columns: widths first, then scroll range or
    // layout, then the field chooser, and the owner last, so that its handlers meet the finished
    // state. The scroll position is read before any of this can move it.
    int headerWidth = m_control->GetAreaRect(GRZ_AREA_HEADERROW).Width();
    int scrollPosition = m_control->GetSafeHwnd() ? m_control->GetScrollPos(SB_HORZ) : 0;
    DistributeWidths(headerWidth, 0);
    // In this mode the scroll position counts columns, not pixels, which is why it can be compared
    // with a visible index.
    if (m_control->GetFullColumnScrolling() && column && m_control->GetSafeHwnd() &&
        scrollPosition > column->GetVisibleIndex())
    {
        // A column shown or hidden left of the view: scroll on from the same column.
        m_control->UpdateLayout();
        m_control->ScrollHorizontally(SB_THUMBTRACK, scrollPosition);
        RefreshFieldChooser();
    }
    else if (!m_autoColumnSizing || !m_control->GetPaintManager()->GetUniformRowHeight())
    {
        // The scroll range or the row heights follow the columns; the group-by box grows
        // and shrinks with the groups.
        m_control->UpdateScrollBars();
        RefreshFieldChooser();
        m_control->Redraw();
    }
    else
    {
        m_control->UpdateLayout();
        RefreshFieldChooser();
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
    fieldChooser->AttachControl(m_control);
    return TRUE;
}

BOOL CGRZReportHeader::AttachFilterEdit(CGRZReportFilterEditControl* filterEdit)
{
    if (!filterEdit)
        return FALSE;
    m_filterEdit = filterEdit;
    filterEdit->AttachControl(m_control);
    return TRUE;
}

void CGRZReportHeader::RefreshFieldChooser()
{
    if (m_fieldChooser)
        m_fieldChooser->RefreshEntries();
}

// [SECTION] Mouse

void CGRZReportHeader::SetPressedColumn(CGRZReportColumn* column, BOOL inHeader)
{
    // The reference keeps a pressed column alive even if the owner removes it. A null column
    // clears both flags. A column with both flags FALSE is one dragged in from elsewhere, as
    // BeginExternalDrag sets it up.
    m_pressedColumn = CRefPtr<CGRZReportColumn>(column);
    m_pressedInHeader = column && inHeader;
    m_pressedInGroupBy = column && !inHeader;
}

void CGRZReportHeader::SetHotColumn(CGRZReportColumn* column)
{
    m_hotColumn = CRefPtr<CGRZReportColumn>(column);
}

BOOL CGRZReportHeader::IsTrackingPress() const
{
    return m_gesture == Gesture::resizing || m_gesture == Gesture::pressed || m_gesture == Gesture::dragging;
}

void CGRZReportHeader::HandleButtonDown(POINT point)
{
    // Every press is followed to its release, wherever that happens.
    m_control->SetCapture();
    if (m_gesture == Gesture::overDivider)
    {
        // The gesture dates from the last mouse move and the columns may have changed since, so
        // the divider is looked up again. If it is gone, the press goes on as a press on a column.
        CGRZReportColumn* column = m_allowColumnResize ? FindResizeColumn(point) : nullptr;
        if (column)
        {
            m_resizeColumn = CRefPtr<CGRZReportColumn>(column);
            // The start x and the left edge are in pixels, the widths in 96-DPI units;
            // ResizedWidth and the resize lines convert between them.
            m_resizeOriginX = point.x;
            m_resizeOriginWidth = column->GetWidth();
            m_resizeLeft = column->GetRect().left;
            m_resizeWidth = m_resizeOriginWidth;
            m_gesture = Gesture::resizing;
            InvalidateResizeLines();
            return;
        }
        m_gesture = Gesture::idle;
    }
    if (m_gesture != Gesture::idle)
        return;

    CGRZReportColumn* column = ColumnAtPoint(point);
    BOOL inHeader = column != nullptr;
    if (!column)
    {
        // A point in the box but beside the items gives the number of groups, for which there is
        // no column, and the press ends here.
        int position = FindGroupByPosition(point, TRUE);
        column = position >= 0 ? m_columns->GetGroupsOrder()->GetAt(position) : nullptr;
    }
    if (!column)
        return;
    SetPressedColumn(column, inHeader);
    m_dropPosition = -1;
    m_mouseDownPoint = point;
    m_gesture = Gesture::pressed;
    m_control->Redraw();
}

void CGRZReportHeader::HandleButtonUp(UINT flags, POINT point)
{
    // The state is copied and the resize ended before the capture goes, because losing it may call
    // back into this class. m_resizeWidth and m_resizeOriginWidth outlast EndResize and are read
    // below.
    Gesture gesture = m_gesture;
    CRefPtr<CGRZReportColumn> resized = EndResize();
    // Idle first: giving the capture back must not abort what ends here.
    m_gesture = Gesture::idle;
    if (CWnd::GetCapture() == m_control)
        CWnd::ReleaseCapture();

    if (resized)
    {
        if (m_resizeWidth != m_resizeOriginWidth)
        {
            ApplyColumnWidth(resized.Get(), m_resizeWidth);
            m_control->Redraw();
        }
        // The pointer still rests on the divider it moved.
        TrackDivider(point);
        return;
    }
    if (gesture == Gesture::dragging)
    {
        DropColumn(flags, point);
        TrackDivider(point);
        return;
    }

    // A reference of its own, since the owner's click handler may remove the column. The click is
    // reported only if the pointer is still on the same header cell, while sorting needs just a
    // press that did not become a drag.
    CRefPtr<CGRZReportColumn> pressed = m_pressedColumn;
    BOOL inGroupBy = m_pressedInGroupBy;
    if (pressed && ColumnAtPoint(point) == pressed.Get())
        m_control->NotifyOwnerItem(nullptr, nullptr, pressed.Get(), NM_CLICK, &point);
    if (pressed && gesture == Gesture::pressed)
    {
        SetPressedColumn(nullptr, FALSE);
        // A column removed while it was pressed sorts nothing.
        if (m_columns->IndexOf(pressed.Get()) >= 0)
            SortByClick(pressed.Get(), inGroupBy, (flags & MK_SHIFT) != 0);
        else
            m_control->Redraw();
    }
    TrackDivider(point);
}

void CGRZReportHeader::HandleDoubleClick(POINT point)
{
    // The divider reacts on both sides of the edge. Going back by the tolerance and one more pixel
    // lands inside the column even from the far side: with the edge at 200 and the pointer as far
    // right as allowed, the point becomes 199.
    if (m_gesture != Gesture::overDivider)
        return;
    // The divider is the right edge of the column left of it.
    BestFitColumn(ColumnAtPoint(CPoint(point.x - Dpi().Scale(resizeTolerance) - 1, point.y)));
}

void CGRZReportHeader::HandleMouseMove(UINT, POINT point)
{
    TrackHotColumn(ColumnAtPoint(point));
    if (m_gesture == Gesture::resizing)
    {
        int width = ResizedWidth(point);
        if (width != m_resizeWidth)
        {
            // Called on both sides of the change because the line's place follows from
            // m_resizeWidth: first the old line is wiped, then the new one drawn.
            InvalidateResizeLines();
            m_resizeWidth = width;
            InvalidateResizeLines();
        }
        return;
    }
    if (m_gesture == Gesture::idle || m_gesture == Gesture::overDivider)
    {
        TrackDivider(point);
        return;
    }
    if (m_gesture == Gesture::dragging)
    {
        DragColumnTo(point);
        return;
    }
    if (m_gesture != Gesture::pressed || !m_pressedColumn)
        return;
    // The distances along both axes are added, so 3 pixels across and 2 down count as 5. Below the
    // threshold the press is still a click.
    if (std::abs(point.x - m_mouseDownPoint.x) + std::abs(point.y - m_mouseDownPoint.y) <
        Dpi().Scale(columnDragThreshold))
        return;
    // Without any way to drag a column the press stays a click wherever it goes.
    BOOL removable = m_allowColumnRemove && m_pressedColumn->IsRemovable();
    if (!m_allowColumnReorder && !removable && !m_control->GetShowGroupBox())
        return;
    int index = m_columns->IndexOf(m_pressedColumn.Get());
    // Leading columns under the reorder lock cannot be picked up: with a lock count of 2, those at
    // index 0 and 1 stay.
    if (m_pressedColumn->IsDragAllowed() && index >= 0 && index >= m_control->GetReorderLockCount())
    {
        StartColumnDrag(point);
        return;
    }
    // A column that may not move: the press is neither a drag nor a click.
    SetPressedColumn(nullptr, FALSE);
    m_gesture = Gesture::idle;
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    m_control->Redraw();
}

void CGRZReportHeader::HandleContextMenu(POINT point)
{
    // The group-by box offers no menu; the empty header right of the columns neither.
    if (m_gesture != Gesture::idle || !m_control->GetAreaRect(GRZ_AREA_HEADERROW).PtInRect(point))
        return;
    CGRZReportColumn* column = ColumnAtPoint(point);
    if (!column)
        return;
    CRefPtr<CGRZReportColumn> keepAlive(column); // the owner's menu may remove it
    CPoint screen = point;
    m_control->ClientToScreen(&screen);
    m_control->NotifyOwnerItem(nullptr, nullptr, column, GRZN_COLUMNRCLICK, &screen);
    m_control->Redraw();
}

void CGRZReportHeader::AbortMouseAction()
{
    // The returned reference is dropped here, so an aborted resize leaves the width as it was;
    // only HandleButtonUp applies it.
    EndResize();
    SetPressedColumn(nullptr, FALSE);
    m_dragMode = dragNone;
    DestroyDropMarker();
    DestroyDragWindow();
    if (m_gesture != Gesture::idle)
    {
        // Idle before the capture is released, so that a nested call on its loss finds no gesture
        // to end.
        m_gesture = Gesture::idle;
        if (CWnd::GetCapture() == m_control)
            CWnd::ReleaseCapture();
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        m_control->Redraw();
    }
}

// Starts a drag that did not begin with a press here, for a column of this collection. No drag
// window is made, and with both pressed flags FALSE a drop outside neither hides nor ungroups the
// column, while a drop on the header row shows it there.
void CGRZReportHeader::BeginExternalDrag(CGRZReportColumn* column)
{
    AbortMouseAction();
    if (!column || m_columns->IndexOf(column) < 0)
        return;
    m_pressedColumn = CRefPtr<CGRZReportColumn>(column);
    m_pressedInHeader = m_pressedInGroupBy = FALSE;
    m_dropPosition = -1;
    m_dragMode = dragNone;
    m_gesture = Gesture::dragging;
}

void CGRZReportHeader::TrackHotColumn(CGRZReportColumn* column)
{
    if (!m_control->GetPaintManager()->IsHotColumnHighlightShown())
        column = nullptr;
    if (column == m_hotColumn.Get())
        return;
    // Only the two header cells change.
    InvalidateColumnHeader(m_hotColumn.Get());
    SetHotColumn(column);
    InvalidateColumnHeader(column);
    // Leaving the window clears the hot column.
    if (!CWnd::GetCapture() && m_control->GetSafeHwnd())
    {
        TRACKMOUSEEVENT track = {sizeof(track), TME_LEAVE, m_control->GetSafeHwnd(), 0};
        ::TrackMouseEvent(&track);
    }
}

void CGRZReportHeader::InvalidateColumnHeader(CGRZReportColumn* column)
{
    if (!column || !m_control->GetSafeHwnd())
        return;
    // The image is marked stale even while updates are locked; only the invalidation is left out
    // then.
    m_control->MarkImageStale();
    if (!m_control->IsUpdateLocked())
        m_control->InvalidateRect(&column->GetRect(), FALSE);
}

void CGRZReportHeader::StartColumnDrag(POINT point)
{
    m_gesture = Gesture::dragging;
    m_dragMode = m_pressedInHeader ? dragHeaderRow : dragGroupBy;
    CRect rect(m_pressedColumn->GetRect());
    if (m_pressedInGroupBy)
    {
        CRect item(m_pressedColumn->GetGroupByRect());
        // An item from the group-by box is drawn as wide as it stands there, not as wide as its
        // column. The position hardly matters, since DragColumnTo centres the window on the
        // pointer at once.
        rect.right = rect.left + item.Width();
    }
    m_control->ClientToScreen(&rect);
    DestroyDragWindow();
    auto* dragWnd = new CGRZReportHeaderDragWnd;
    if (dragWnd->Create(rect, this, m_control->GetPaintManager(), m_pressedColumn.Get()))
        m_dragWnd = dragWnd;
    else if (!dragWnd->GetSafeHwnd())
        delete dragWnd; // never a window: nothing else deletes it
    m_control->Redraw();
    DragColumnTo(point);
}

CRect CGRZReportHeader::GetHeaderRowExtended() const
{
    CRect row = m_layout.headerRect;
    row.right = std::max<int>(row.right, m_layout.headerRow.right);
    return row;
}

// Sorts the point into field chooser, outside, header row or group-by box and keeps the answer in
// m_dragMode for DropColumn. The field chooser comes first because its window may lie over the
// report. Cursor and marker are touched only when such a zone is entered, not on each move within
// it.
void CGRZReportHeader::DragColumnTo(POINT point)
{
    CGRZReportColumn* column = m_pressedColumn.Get();
    if (!column)
        return;
    CPoint screen(point);
    m_control->ClientToScreen(&screen);
    if (m_dragWnd)
        m_dragWnd->CentreOn(screen);

    if (m_fieldChooser && m_fieldChooser->GetSafeHwnd() && m_fieldChooser->IsWindowVisible())
    {
        CRect list;
        m_fieldChooser->GetWindowRect(&list);
        if (list.PtInRect(screen))
        {
            if (m_dragMode != dragFieldChooser)
            {
                ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
                HideDropMarker();
                m_dragMode = dragFieldChooser;
            }
            return;
        }
    }

    CRect headerRow = GetHeaderRowExtended();
    CRect valid = headerRow;
    // Only a groupable column may go to the group-by box; for any other the box counts as outside.
    if (column->IsGroupable())
        valid.UnionRect(valid, m_layout.groupByRect);
    valid.right = std::max<int>(valid.right, m_layout.headerRow.right);
    if (!valid.PtInRect(point))
    {
        if (m_dragMode != dragOutside)
        {
            BOOL removable = m_allowColumnRemove && column->IsRemovable();
            ::SetCursor(removable ? m_removeCursor : ::LoadCursorA(nullptr, IDC_ARROW));
            HideDropMarker();
            m_dragMode = dragOutside;
        }
        return;
    }

    BOOL inHeaderRow = headerRow.PtInRect(point);
    int position;
    if (inHeaderRow)
    {
        // With a reorder lock of 2, positions 0 and 1 are refused and 2 is the first allowed. A
        // refused position becomes -1, which removes the marker and makes DropColumn leave the
        // column where it is.
        position = FindHeaderInsertPosition(point);
        // The locked leading columns take no column in front of them.
        if (!m_allowColumnReorder || position <= m_control->GetReorderLockCount() - 1)
            position = -1;
    }
    else
    {
        position = FindGroupByPosition(point, FALSE);
    }
    if (m_dragMode != dragHeaderRow && m_dragMode != dragGroupBy)
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    UpdateDropMarker(position, inHeaderRow);
    m_dragMode = inHeaderRow ? dragHeaderRow : dragGroupBy;
}

void CGRZReportHeader::UpdateDropMarker(int position, BOOL inHeaderRow)
{
    m_dropPosition = position;
    if (position < 0)
    {
        DestroyDropMarker();
        return;
    }
    CGRZReportColumn* dragged = m_pressedColumn.Get();
    if (inHeaderRow)
    {
        // Dropping next to itself would change nothing.
        if (FindVisibleNeighbour(position, -1) == dragged || FindVisibleNeighbour(position - 1, 1) == dragged)
        {
            // The visible column before the gap or the one after it is the dragged column itself;
            // hidden columns in between are skipped. m_dropPosition stays set, only the marker
            // goes.
            HideDropMarker();
            return;
        }
        const CRect& rect = m_layout.headerRect;
        // The marker stands at the left of the column at this index, or at the end of the row for
        // an index past the last. If that column is hidden, its rectangle is of no use, so the
        // right edge of the visible column before it serves instead.
        CGRZReportColumn* atPosition = m_columns->GetAt(position);
        int x;
        if (atPosition && atPosition->IsVisible())
            x = atPosition->GetRect().left;
        else if (position >= m_columns->GetCount())
            x = rect.right;
        else if (CGRZReportColumn* before = FindVisibleNeighbour(position, -1))
            x = before->GetRect().right;
        else
            x = rect.left;
        // The place is scrolled off to the left of the window.
        if (x < 0)
        {
            HideDropMarker();
            return;
        }
        ShowDropMarker(CPoint(x, (rect.top + rect.bottom) / 2));
        return;
    }

    CGRZReportColumnOrder* groups = m_columns->GetGroupsOrder();
    int current = groups->IndexOf(dragged);
    // The gaps on both sides of the item itself: moving there would keep the order of the groups.
    if (current >= 0 && (current == position || current == position - 1))
    {
        HideDropMarker();
        return;
    }
    int height = m_control->GetPaintManager()->GetHeaderRowHeight();
    int x = m_layout.groupByRect.left + Dpi().Scale(groupByLeftMargin);
    int y = m_layout.groupByRect.top + height / 2 + Dpi().Scale(6);
    int count = groups->GetCount();
    // Walks down the stairs of LayoutGroupBox. At 96 DPI with items 100 and 80 wide, position 1
    // gives 9 + 100 + 5 = 114 and position 2 gives 114 + 80 = 194: behind the last item come
    // neither gap nor step.
    for (int i = 0; i < std::min(position, count); ++i)
    {
        CRect item(groups->GetAt(i)->GetGroupByRect());
        x += item.Width();
        if (i < count - 1)
        {
            x += Dpi().Scale(groupByGap);
            y += (height - Dpi().Scale(3)) / 2;
        }
    }
    ShowDropMarker(CPoint(x, y));
}

void CGRZReportHeader::ShowDropMarker(POINT point)
{
    // The marker window is made on first need and reused: HideDropMarker only hides it,
    // DestroyDropMarker ends it.
    if (!m_dropWnd)
    {
        auto* dropWnd = new CGRZReportHeaderDropWnd(m_control->GetPaintManager()->GetDropMarkerColor());
        CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
        if (!dropWnd->Create(paintManager->GetHeaderRowHeight(), paintManager->GetDpi()))
        {
            // The drag goes on without a marker.
            if (dropWnd->GetSafeHwnd())
                dropWnd->DestroyWindow();
            else
                delete dropWnd;
            return;
        }
        m_dropWnd = dropWnd;
    }
    CPoint screen(point);
    m_control->ClientToScreen(&screen);
    m_dropWnd->SetPos(screen);
}

void CGRZReportHeader::HideDropMarker()
{
    if (m_dropWnd)
        m_dropWnd->ShowWindow(SW_HIDE);
}

BOOL CGRZReportHeader::IsDropMarkerShown() const
{
    return m_dropWnd && m_dropWnd->IsWindowVisible();
}

void CGRZReportHeader::DestroyDropMarker()
{
    // The member is cleared first, since destroying a window sends messages, and a call that comes
    // back here must not meet a window on its way out.
    CGRZReportHeaderDropWnd* dropWnd = m_dropWnd;
    m_dropWnd = nullptr;
    if (dropWnd)
        dropWnd->DestroyWindow();
}

void CGRZReportHeader::DestroyDragWindow()
{
    CGRZReportHeaderDragWnd* dragWnd = m_dragWnd;
    m_dragWnd = nullptr;
    if (dragWnd)
        dragWnd->DestroyWindow();
}

void CGRZReportHeader::DropColumn(UINT flags, POINT point)
{
    // Everything the drop needs is copied before the press is cleared, and the reference keeps the
    // column alive through the owner's notifications.
    CRefPtr<CGRZReportColumn> column = m_pressedColumn;
    BOOL fromHeader = m_pressedInHeader;
    BOOL fromGroupBy = m_pressedInGroupBy;
    int dragMode = m_dragMode;
    int position = m_dropPosition;
    SetPressedColumn(nullptr, FALSE);
    m_dragMode = dragNone;
    ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    // A column that left the collection meanwhile is dropped nowhere.
    if (!column || m_columns->IndexOf(column.Get()) < 0)
    {
        DestroyDropMarker();
        DestroyDragWindow();
        m_control->Redraw();
        return;
    }

    // Rows, columns and layout change one after another below; the lock holds repainting back
    // until all of them agree.
    m_control->LockUpdates();
    CGRZReportColumnOrder* groups = m_columns->GetGroupsOrder();
    BOOL ctrl = (flags & MK_CONTROL) != 0;
    BOOL groupsChanged = FALSE;
    if (dragMode == dragOutside || dragMode == dragFieldChooser)
    {
        if (m_allowColumnRemove && column->IsRemovable())
        {
            // Dropped outside, a header column is only hidden and stays in the collection, and a
            // group-by item is only ungrouped. Each needs both the option and the column to allow
            // removal.
            if (fromHeader)
            {
                column->SetVisible(FALSE);
            }
            else if (fromGroupBy)
            {
                groups->Remove(column.Get());
                groupsChanged = TRUE;
            }
        }
    }
    else if ((dragMode == dragHeaderRow || dragMode == dragGroupBy) && position >= 0)
    {
        if (GetHeaderRowExtended().PtInRect(point))
        {
            // A column from the field chooser may be hidden, so it is shown before it is moved.
            column->SetVisible(TRUE);
            m_columns->MoveColumn(position, m_columns->IndexOf(column.Get()));
            // Dragging an item from the box to the header row ends its grouping; with Ctrl held it
            // stays grouped as well.
            if (fromGroupBy && !ctrl)
            {
                groups->Remove(column.Get());
                groupsChanged = TRUE;
            }
        }
        else if (m_layout.groupByRect.PtInRect(point))
        {
            groups->InsertAt(position, column.Get());
            // Ctrl reverses the option: with m_hideGroupedColumns set, a grouped column leaves the
            // header unless Ctrl is held; without the option it leaves only with Ctrl.
            if (fromHeader && (m_hideGroupedColumns ? !ctrl : ctrl))
                column->SetVisible(FALSE);
            groupsChanged = TRUE;
        }
    }
    // Rebuilt before ColumnsChanged, so that the owner's handlers already find the new groups.
    if (groupsChanged)
        m_control->RebuildRows();

    int reasons = groupsChanged ? GRZ_COLUMNS_GROUPSCHANGED : GRZ_COLUMNS_ORDERCHANGED;
    if (dragMode == dragFieldChooser)
        reasons |= GRZ_COLUMNS_FIELDCHOOSERDROP;
    if (dragMode == dragHeaderRow && !fromHeader)
        reasons |= GRZ_COLUMNS_HEADERDROP;
    if (groupsChanged && fromGroupBy)
        reasons |= GRZ_COLUMNS_GROUPBOXCHANGED;
    else if (groupsChanged && dragMode == dragGroupBy)
        reasons |= GRZ_COLUMNS_GROUPBOXADDED;
    ColumnsChanged(reasons, column.Get());
    DestroyDropMarker();
    DestroyDragWindow();
    m_control->UnlockUpdates();
}

void CGRZReportHeader::TrackDivider(POINT point)
{
    // This overwrites m_gesture, so it may be called only while idle or over a divider, as
    // HandleMouseMove checks and HandleButtonUp arranges.
    if (m_allowColumnResize && FindResizeColumn(point))
    {
        if (m_gesture == Gesture::idle)
            ::SetCursor(GetResizeCursor());
        m_gesture = Gesture::overDivider;
    }
    else if (m_gesture == Gesture::overDivider)
    {
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
        m_gesture = Gesture::idle;
    }
}

int CGRZReportHeader::ResizedWidth(POINT point) const
{
    // Counted from the press, not from the last move, so that rounding does not add up. At 144 DPI
    // a move of 30 pixels adds 20 units: 100 becomes 120. If the widest allowed width is below the
    // column's minimum, the minimum wins.
    long long width = static_cast<long long>(m_resizeOriginWidth) + Dpi().Unscale(point.x - m_resizeOriginX);
    long long widest = WidestAllowed(m_resizeColumn.Get());
    return ClampToInt(std::max<long long>(std::min(width, widest), m_resizeColumn->GetMinWidth()));
}

CRect CGRZReportHeader::ResizeLineRect(int x) const
{
    CRect client;
    m_control->GetClientRect(&client);
    return CRect(x, m_layout.headerRect.top, x + 1, client.bottom);
}

void CGRZReportHeader::InvalidateResizeLines()
{
    if (!m_control->GetSafeHwnd())
        return;
    m_control->InvalidateRect(ResizeLineRect(m_resizeLeft), FALSE);
    m_control->InvalidateRect(ResizeLineRect(m_resizeLeft + Dpi().Scale(m_resizeWidth)), FALSE);
}

void CGRZReportHeader::PaintResizeLines(CDC* dc) const
{
    if (m_gesture != Gesture::resizing)
        return;
    // Inverted over what the paint just drew, so each paint shows them once.
    for (int x : {m_resizeLeft, m_resizeLeft + Dpi().Scale(m_resizeWidth)})
    {
        CRect line = ResizeLineRect(x);
        dc->PatBlt(line.left, line.top, line.Width(), line.Height(), DSTINVERT);
    }
}

CRefPtr<CGRZReportColumn> CGRZReportHeader::EndResize()
{
    if (m_resizeColumn)
        InvalidateResizeLines();
    // Hands the reference over and leaves the member null, so a second call returns null and
    // changes nothing.
    return CRefPtr<CGRZReportColumn>::Adopt(m_resizeColumn.Detach());
}

void CGRZReportHeader::SortByClick(CGRZReportColumn* column, BOOL inGroupBy, BOOL shift)
{
    if (!column->IsSortable() || !m_allowColumnSort)
    {
        m_control->Redraw();
        return;
    }
    m_control->LockUpdates();
    BOOL groupsChanged = FALSE;
    // A click on a group-by item turns the direction of that group and leaves the groups
    // themselves as they are, so sorting the rows again is enough.
    if (inGroupBy)
    {
        column->SetSortIncreasing(!column->IsSortedIncreasing());
    }
    else
    {
        CGRZReportColumnOrder* target =
            m_showItemsInGroups && column->IsGroupable() ? m_columns->GetGroupsOrder() : m_columns->GetSortOrder();
        // Read before the order is emptied. A plain click makes the column the only key and turns
        // the direction only if it was a key already; Shift keeps the other keys and adds the
        // column or turns it.
        BOOL present = target->IndexOf(column) >= 0;
        if (shift && present)
        {
            column->SetSortIncreasing(!column->IsSortedIncreasing());
        }
        else if (shift)
        {
            target->Add(column);
            groupsChanged = m_showItemsInGroups;
        }
        else
        {
            // Grouped columns hidden from the header come back when they cannot be shown by hand.
            if (m_showItemsInGroups && !m_allowColumnRemove)
                for (int n = 0; n < target->GetCount(); ++n)
                    target->GetAt(n)->SetVisible(TRUE);
            target->RemoveAll();
            target->Add(column);
            if (present)
                column->SetSortIncreasing(!column->IsSortedIncreasing());
            groupsChanged = m_showItemsInGroups;
        }
    }

    // The owner is told before and after the rows change, all under the lock. ColumnsChanged comes
    // last, when the rows already follow the new groups.
    m_control->NotifyOwner(GRZN_RESORTING);
    if (groupsChanged)
        m_control->RebuildRows();
    else
        m_control->ResortRows();
    m_control->NotifyOwner(GRZN_RESORTED);
    if (groupsChanged)
        ColumnsChanged(GRZ_COLUMNS_GROUPBOXADDED | GRZ_COLUMNS_GROUPBOXCHANGED | GRZ_COLUMNS_GROUPSCHANGED, column);
    m_control->UnlockUpdates();
}

// [SECTION] Property exchange

void CGRZReportHeader::ExchangeState(CGRZPropExchange* px)
{
    // The names identify the options in stored state and must stay as they are for older data to
    // be read. Values go straight into the members, past SwitchAutoColumnSizing and
    // SwitchShowItemsInGroups, so this method itself neither distributes widths nor regroups rows.
    ExchangeBool(px, "AllowColumnRemove", m_allowColumnRemove, TRUE);
    ExchangeBool(px, "AllowColumnResize", m_allowColumnResize, TRUE);
    ExchangeBool(px, "AllowColumnReorder", m_allowColumnReorder, TRUE);
    ExchangeBool(px, "AllowColumnSort", m_allowColumnSort, TRUE);
    ExchangeBool(px, "AutoColumnSizing", m_autoColumnSizing, TRUE);
    ExchangeBool(px, "ShowItemsInGroups", m_showItemsInGroups, TRUE);
}
