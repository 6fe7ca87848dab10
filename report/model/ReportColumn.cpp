/*
 * Holds a column's own state and works out from it what the header and drawing need: widths,
 * alignments, position and sort state. Position, sorting, grouping and the tree role are looked up
 * through the owning collection, and the control is reached through it too, so a column outside a
 * collection answers with neutral values and notifies nobody. Setters that affect placement store
 * the value and then ask the control for a new layout. Width methods build on one another: the
 * group indent feeds the plain and minimum widths, which feed the shared-out auto width.
 */
#include "report/model/ReportColumn.h"

#include "framework/windows/Gdi.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportModelSite.h"
#include "report/model/ReportRecordItemEditOptions.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CGRZReportColumn, CCmdTarget)

namespace
{
// Width of the sort triangle and its margins in the header.
const int sortMarkWidth = 27;
// The bits of an alignment word: DT_CENTER, DT_RIGHT, DT_VCENTER, DT_BOTTOM and
// DT_WORDBREAK, and the image alignment in bits 20-27.
const int alignmentBits = 0x0FF0001F;
// The widest column a stored layout may give.
const int maxLoadedWidth = 0x7FFF;
}

// The edit options are created here with one reference, which the destructor gives back.
CGRZReportColumn::CGRZReportColumn(int itemIndex, const char* caption, int width, BOOL autoSize, int iconId,
                                   BOOL sortable, BOOL visible)
    : m_caption(caption), m_itemIndex(itemIndex), m_sortable(sortable), m_iconId(iconId), m_visible(visible),
      m_resizable(autoSize), m_autoWidth(width), m_staticWidth(width), m_autoSize(autoSize),
      m_editOptions(new CGRZReportRecordItemEditOptions)
{
}

CGRZReportColumn::~CGRZReportColumn()
{
    m_editOptions->InternalRelease();
}

// [SECTION] Attributes

void CGRZReportColumn::SetCaption(const char* caption)
{
    // Null counts as an empty caption, so passing null to a column without a caption changes
    // nothing and sends no notification.
    if (m_caption == (caption ? caption : ""))
        return;
    m_caption = caption;
    if (CGRZReportModelSite* site = GetControl())
        site->ColumnsChanged(GRZ_COLUMNS_CAPTIONCHANGED, this);
}

// The copy is made through the font's LOGFONT, so the caller keeps ownership of its own font. A
// font without a handle, or one whose description cannot be read, removes the column's font just
// as null does.
void CGRZReportColumn::SetHeaderFont(CFont* font)
{
    LOGFONTA logFont;
    if (!font || !font->GetSafeHandle() || !font->GetLogFont(&logFont))
    {
        m_headerFont.reset();
        LayoutChanged();
        return;
    }
    // The new font is created aside and moved in only on success; if creation fails, the previous
    // header font stays.
    auto copy = std::make_unique<CFont>();
    if (copy->CreateFontIndirect(&logFont))
        m_headerFont = std::move(copy);
    LayoutChanged();
}

void CGRZReportColumn::SetResizable(BOOL resizable)
{
    m_resizable = resizable;
    LayoutChanged();
}

void CGRZReportColumn::SetMinWidth(int minWidth)
{
    m_minWidth = minWidth;
    LayoutChanged();
}

void CGRZReportColumn::SetShownWidth(int width)
{
    m_autoWidth = width;
    LayoutChanged();
}

void CGRZReportColumn::SetStaticWidth(int width)
{
    m_staticWidth = width;
    LayoutChanged();
}

void CGRZReportColumn::SetAutoSize(BOOL autoSize)
{
    m_autoSize = autoSize;
    LayoutChanged();
}

void CGRZReportColumn::LayoutChanged()
{
    if (CGRZReportModelSite* site = GetControl())
        site->ColumnLayoutChanged();
}

void CGRZReportColumn::SetVisible(BOOL visible)
{
    // Both sides are negated because a BOOL can be any non-zero number: 1 and 2 both mean visible
    // and must not count as a change.
    if (!m_visible == !visible)
        return;
    m_visible = visible;
    if (CGRZReportModelSite* site = GetControl())
        site->ColumnsChanged(GRZ_COLUMNS_ORDERCHANGED | (visible ? GRZ_COLUMNS_SHOWN : GRZ_COLUMNS_HIDDEN), this);
}

int CGRZReportColumn::GetIndex() const
{
    return m_columns ? m_columns->IndexOf(this) : -1;
}

int CGRZReportColumn::GetVisibleIndex() const
{
    if (!m_columns)
        return -1;
    // The count stops at this column without looking at its own visibility, so a hidden column
    // gets the index it would take if shown. With A visible, B hidden and C visible, both B and C
    // give 1.
    int visibleBefore = 0;
    for (int index = 0; index < m_columns->GetCount(); ++index)
    {
        const CGRZReportColumn* column = m_columns->GetAt(index);
        if (column == this)
            return visibleBefore;
        if (column->IsVisible())
            ++visibleBefore;
    }
    return -1;
}

BOOL CGRZReportColumn::IsSorted() const
{
    return m_columns && m_columns->GetSortOrder()->IndexOf(this) >= 0;
}

BOOL CGRZReportColumn::IsGrouped() const
{
    return m_columns && m_columns->GetGroupsOrder()->IndexOf(this) >= 0;
}

BOOL CGRZReportColumn::ShowsSortMark() const
{
    // A grouped column that is not in the sort order shows the mark only while it takes part in
    // ordering the groups.
    return IsSorted() || (IsGrouped() && m_ordersGroups);
}

BOOL CGRZReportColumn::IsTreeColumn() const
{
    return m_columns && m_columns->GetTreeColumn() == this;
}

void CGRZReportColumn::SetTreeColumn(BOOL on)
{
    if (!m_columns)
        return;
    // The collection has a single tree column, so switching one on replaces the previous one.
    if (on)
        m_columns->m_treeColumn = this;
    else if (m_columns->m_treeColumn == this)
        m_columns->m_treeColumn = nullptr;
}

CGRZReportModelSite* CGRZReportColumn::GetControl() const
{
    return m_columns ? m_columns->GetControl() : nullptr;
}

// [SECTION] Layout

int CGRZReportColumn::GetGroupIndent() const
{
    // A control is only found through a collection, so m_columns is set once the site test has
    // passed.
    CGRZReportModelSite* site = GetControl();
    if (!site || !site->HasHeader() || m_columns->GetFirstVisibleColumn() != this)
        return 0;
    // One level less than the number of grouped columns: an indent of 20 with 3 grouped columns
    // gives 40. With none grouped the product is -20, which the lower bound turns into 0.
    return std::max(site->GetTreeLevelIndent() * (site->GetGroupedColumnCount() - 1), 0);
}

int CGRZReportColumn::GetWidth() const
{
    // Only a column that cannot be resized is widened by the group indent; a resizable one keeps
    // its static width.
    return m_resizable ? m_staticWidth : m_staticWidth + GetGroupIndent();
}

int CGRZReportColumn::GetMinWidth() const
{
    // A column neither resizable nor auto-sized has its static width as its minimum, so with the
    // indent its minimum equals GetWidth and it cannot shrink.
    return GetGroupIndent() + (m_resizable || m_autoSize ? m_minWidth : m_staticWidth);
}

int CGRZReportColumn::GetAutoWidth(int availableWidth) const
{
    if (!m_columns || !m_visible)
        return 0;

    // Widths come from stored layouts: add and multiply them in 64 bits.
    long long available = availableWidth;
    // The first pass takes the fixed columns off the available width and adds up the weights of
    // the auto-sized ones.
    long long weightSum = 0;
    const CGRZReportColumn* lastAutoSize = nullptr;
    for (int index = 0; index < m_columns->GetCount(); ++index)
    {
        const CGRZReportColumn* column = m_columns->GetAt(index);
        if (!column->IsVisible())
            continue;
        if (column->m_autoSize)
        {
            weightSum += column->GetWidth();
            lastAutoSize = column;
        }
        else
        {
            available -= column->GetWidth();
        }
    }

    // The second pass shares out the rest in display order, stopping at this column. Shares depend
    // on what earlier columns took, so they must be computed first. With 100 available and three
    // auto-sized columns of weight 10 and minimum 10, the first gets 10*100/30 = 33, the second
    // 10*67/20 = 33 and the last the remaining 34, so rounding loses nothing.
    for (int index = 0; index < m_columns->GetCount(); ++index)
    {
        const CGRZReportColumn* column = m_columns->GetAt(index);
        if (!column->IsVisible())
            continue;
        long long width;
        if (!column->m_autoSize)
        {
            width = column->GetWidth();
        }
        else if (column == lastAutoSize)
        {
            width = std::max<long long>(available, column->GetMinWidth());
        }
        else
        {
            // The divisor is at least 1 because the weights may all be 0. A minimum larger than
            // the share is still taken off the rest, so later columns get less, down to their own
            // minimums, and the total can then exceed the available width.
            width = std::max<long long>(column->GetWidth() * available / std::max<long long>(weightSum, 1),
                                        column->GetMinWidth());
            available -= width;
            weightSum -= column->GetWidth();
        }
        if (column == this)
            return static_cast<int>(std::clamp<long long>(width, INT_MIN, INT_MAX));
    }
    return 0;
}

int CGRZReportColumn::GetContentFitWidth() const
{
    CGRZReportModelSite* site = GetControl();
    // Padding is added to each measured part: a caption of 50 and an icon of 16 on a sorted column
    // give 50+6+16+2+27 = 101. A best-fit width of 120 would win over that.
    int width = (site ? site->GetHeaderCaptionWidth(const_cast<CGRZReportColumn*>(this)) : 0) + 6;
    if (m_iconId != -1)
        width += (site ? site->GetHeaderIconWidth(const_cast<CGRZReportColumn*>(this)) : 0) + 2;
    if (ShowsSortMark())
        width += sortMarkWidth;
    return std::max(width, m_bestFitWidth);
}

int CGRZReportColumn::GetAlignment() const
{
    CGRZReportModelSite* site = GetControl();
    return site && site->IsMirrorColumnAlignment() ? MirrorAlignment(m_alignment) : m_alignment;
}

int CGRZReportColumn::GetHeaderAlignment() const
{
    return ResolveHeaderAlignment(m_headerAlignment);
}

int CGRZReportColumn::GetFooterAlignment() const
{
    return ResolveHeaderAlignment(m_footerAlignment);
}

// [SECTION] Overridables

void CGRZReportColumn::ExchangeState(CGRZPropExchange* px)
{
    // Loaded values replace the column's own only once all are read and checked.
    BOOL sortIncreasing = m_sortIncreasing;
    BOOL visible = m_visible;
    int alignment = m_alignment;
    int staticWidth = m_staticWidth;
    int autoWidth = m_autoWidth;
    int headerAlignment = m_headerAlignment;
    int footerAlignment = m_footerAlignment;
    // These calls must keep their order and types, since an archive stores neither names nor
    // lengths to realign a reader.
    ExchangeBool(px, "SortIncreasing", sortIncreasing, TRUE);
    ExchangeBool(px, "Visible", visible, TRUE);
    ExchangeLong(px, "Alignment", alignment);
    ExchangeLong(px, "StaticWidth", staticWidth);
    ExchangeLong(px, "AutoWidth", autoWidth);
    // Data of an earlier schema has no such values; the locals then still hold the column's
    // current alignments, which are kept.
    if (px->GetSchema() >= GRZ_REPORT_SCHEMA_COLUMN_ALIGNMENTS)
    {
        ExchangeLong(px, "HeaderAlignment", headerAlignment, -1);
        ExchangeLong(px, "FooterAlignment", footerAlignment, -1);
    }
    if (!px->IsLoading())
        return;
    // Alignments reach DrawText: stored flags beyond the alignment ones (one that makes
    // DrawText write into the text, say) are dropped. Widths are kept to what a screen
    // holds, so that sums of widths stay within an int.
    m_sortIncreasing = sortIncreasing;
    // Assigned directly and not through SetVisible, so loading sends no notification for the
    // column.
    m_visible = visible;
    m_alignment = alignment & alignmentBits;
    // -1 is tested before masking: masked, it would become 0x0FF0001F and no longer mean "derive
    // from the column".
    m_headerAlignment = headerAlignment == -1 ? -1 : headerAlignment & alignmentBits;
    m_footerAlignment = footerAlignment == -1 ? -1 : footerAlignment & alignmentBits;
    // A stored -5 becomes 0 and 40000 becomes 32767.
    m_staticWidth = std::clamp(staticWidth, 0, maxLoadedWidth);
    m_autoWidth = std::clamp(autoWidth, 0, maxLoadedWidth);
}

void CGRZReportColumn::EnsureVisible()
{
    if (CGRZReportModelSite* site = GetControl())
        site->EnsureColumnVisible(this);
}

// [SECTION] Implementation


int CGRZReportColumn::MirrorAlignment(int alignment)
{
    // Adding or subtracting touches just the DT_RIGHT bit, because the test has shown whether it
    // is set. Left (0) becomes right (2) and back; vertical and image bits stay.
    return (alignment & DT_RIGHT) ? alignment - DT_RIGHT : alignment + DT_RIGHT;
}

int CGRZReportColumn::ResolveHeaderAlignment(int stored) const
{
    // A stored alignment is used as it is, not mirrored.
    if (stored != -1)
        return stored;
    // GetAlignment has already mirrored the column's value, so it is returned unchanged; only the
    // plain left default below still needs mirroring.
    CGRZReportModelSite* site = GetControl();
    if (site && site->IsHeaderUsesColumnAlignment())
        return GetAlignment();
    return site && site->IsMirrorColumnAlignment() ? MirrorAlignment(DT_LEFT) : DT_LEFT;
}
