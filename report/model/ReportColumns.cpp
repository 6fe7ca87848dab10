/*
 * Keeps the columns in display order, owning one reference to each, together with the group and
 * sort orders that point into the same columns without counting them. Lookups walk the array, so
 * the first match in display order wins where several columns share an item index or name. Adding,
 * moving and clearing tell the control about the change, while a list that is not the control's
 * own collection leaves its layout alone when moved or cleared. Loading matches stored entries to
 * the columns already present, restores their state and order, and reads the two orders last.
 */
#include "report/model/ReportColumns.h"

#include "framework/core/RefPtr.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportModelSite.h"

#include <mbstring.h>

#include <algorithm>

IMPLEMENT_DYNAMIC(CGRZReportColumns, CCmdTarget)

CGRZReportColumns::CGRZReportColumns(CGRZReportModelSite* control)
    : m_groupsOrder(new CGRZReportColumnOrder(this)), m_sortOrder(new CGRZReportColumnOrder(this)), m_control(control)
{
}

CGRZReportColumns::~CGRZReportColumns()
{
    // No calls into the control: it may be on its way out itself.
    ReleaseColumns();
    // Someone else may still hold an order, so its back pointer is cleared before the reference is
    // dropped and cannot point at a destroyed collection.
    for (CGRZReportColumnOrder* order : {m_groupsOrder, m_sortOrder})
    {
        order->m_columns = nullptr;
        order->InternalRelease();
    }
}

// [SECTION] Attributes

CGRZReportColumn* CGRZReportColumns::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_columns[index] : nullptr;
}

int CGRZReportColumns::IndexOf(const CGRZReportColumn* column) const
{
    for (int index = GetCount() - 1; index >= 0; --index)
        if (m_columns[index] == column)
            return index;
    return -1;
}

CGRZReportColumn* CGRZReportColumns::FindColumn(int itemIndex) const
{
    for (CGRZReportColumn* column : m_columns)
        if (column->GetItemIndex() == itemIndex)
            return column;
    return nullptr;
}

CGRZReportColumn* CGRZReportColumns::FindColumn(const char* internalName) const
{
    // The name is compared exactly, as multibyte text. Null is treated as an empty name and finds
    // the first column that has no internal name.
    const auto* name = reinterpret_cast<const unsigned char*>(internalName ? internalName : "");
    for (CGRZReportColumn* column : m_columns)
        if (_mbscmp(reinterpret_cast<const unsigned char*>(column->GetInternalName().GetString()), name) == 0)
            return column;
    return nullptr;
}

int CGRZReportColumns::GetVisibleCount() const
{
    return static_cast<int>(std::count_if(m_columns.begin(), m_columns.end(),
                                          [](const CGRZReportColumn* column) { return column->IsVisible(); }));
}

CGRZReportColumn* CGRZReportColumns::GetVisibleAt(int n) const
{
    // The counter goes down only on visible columns, because the visibility test comes first. With
    // visible, hidden, visible and n = 1, the third column is returned; a negative n finds none.
    for (CGRZReportColumn* column : m_columns)
        if (column->IsVisible() && n-- == 0)
            return column;
    return nullptr;
}

CGRZReportColumn* CGRZReportColumns::GetFirstVisibleColumn() const
{
    return GetVisibleAt(0);
}

void CGRZReportColumns::GetVisibleColumns(CGRZReportColumns* list) const
{
    // Appending to this same collection would change the array while it is being walked.
    if (!list || list == this)
        return;
    for (CGRZReportColumn* column : m_columns)
    {
        if (!column->IsVisible())
            continue;
        // The list releases its columns when it is cleared, so it needs its own reference. The
        // owner pointer is left alone: the columns still belong to this collection. Columns
        // already in the list stay there.
        column->InternalAddRef();
        list->m_columns.Add(column);
    }
}


// [SECTION] Operations

CGRZReportColumn* CGRZReportColumns::Add(CGRZReportColumn* column)
{
    if (!column)
        return nullptr;
    // Takes over the caller's reference without counting another. The owner is set before the
    // control is told, so that the column can already reach its collection and control.
    column->m_columns = this;
    m_columns.Add(column);
    if (m_control)
        m_control->ColumnsChanged(GRZ_COLUMNS_ADDED | GRZ_COLUMNS_ORDERCHANGED, column);
    return column;
}

void CGRZReportColumns::RemoveAll()
{
    ReleaseColumns();
    // The orders hold bare pointers to the columns just released, so they must be emptied along
    // with them.
    m_groupsOrder->RemoveAll();
    m_sortOrder->RemoveAll();
    if (m_control && m_control->GetColumns() == this)
    {
        // The focused column may be one of those released.
        m_control->ClearFocusedColumn();
        m_control->ColumnLayoutChanged();
    }
}

int CGRZReportColumns::MoveColumn(int newPosition, int oldPosition)
{
    if (newPosition < 0 || oldPosition < 0)
        return -1;
    if (oldPosition >= GetCount() || newPosition == oldPosition)
        return newPosition;
    CGRZReportColumn* column = m_columns[oldPosition];
    m_columns.RemoveAt(oldPosition);
    // The new position is counted before the removal, so moving right shifts it by one. In A B C
    // D, moving 0 to 3 gives B C A D and returns 2; moving 3 to 1 gives A D B C and returns 1. A
    // position past the end puts the column last.
    if (oldPosition < newPosition)
        --newPosition;
    newPosition = std::min(newPosition, GetCount());
    m_columns.InsertAt(newPosition, column);
    if (m_control && m_control->GetColumns() == this)
        m_control->ColumnLayoutChanged();
    return newPosition;
}

void CGRZReportColumns::SetSortColumn(CGRZReportColumn* column, BOOL increasing)
{
    m_sortOrder->RemoveAll();
    if (column)
        m_sortOrder->Add(column, increasing);
}

// [SECTION] Overridables

void CGRZReportColumns::ExchangeState(CGRZPropExchange* px)
{
    CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("Column"));
    int count = GetCount();
    int placed = 0; // loading: the columns put in their stored display order so far
    int index = 0;
    for (int position = enumerator->HasNext(count); position; ++index)
    {
        CGRZPropExchangeSection section(enumerator->GetNext(position));
        // When loading, the column is unknown until its item index and name have been read, so
        // those come before its state.
        CGRZReportColumn* column = px->IsLoading() ? nullptr : m_columns[index];
        int itemIndex = column ? column->GetItemIndex() : -1;
        CString internalName = column ? column->GetInternalName() : CString();
        ExchangeLong(section.get(), "ItemIndex", itemIndex, -1);
        // Without a stored name the string stays empty on loading, which selects the lookup by
        // item index below.
        if (section->GetSchema() >= GRZ_REPORT_SCHEMA_COLUMN_NAMES)
            ExchangeString(section.get(), "InternalName", internalName);
        if (!px->IsLoading())
        {
            column->ExchangeState(section.get());
            continue;
        }

        column = internalName.IsEmpty() ? FindColumn(itemIndex) : FindColumn(internalName);
        if (!column)
        {
            // A column known by its item index alone must exist; one known by a name the
            // program no longer has is read and dropped.
            if (internalName.IsEmpty())
                throw CArchiveException(CArchiveException::badIndex);
            // The state of a dropped column must still be read, or the next entry would start in
            // the middle of it. The temporary column takes that state and is released on leaving
            // the block.
            auto scratch = CRefPtr<CGRZReportColumn>::Adopt(new CGRZReportColumn(itemIndex, "", 0));
            scratch->ExchangeState(section.get());
            continue;
        }
        column->ExchangeState(section.get());
        // A column named twice keeps the place it got first.
        int current = IndexOf(column);
        // Positions below `placed` are settled. With A B C loaded from C, A: C moves from 2 to 0,
        // giving C A B, then A is already at 1. B, absent from the data, ends up behind them.
        if (current >= placed)
            MoveColumn(placed++, current);
    }

    // The orders come after the columns because their entries are resolved against the collection
    // when loading.
    CGRZPropExchangeSection groupsSection(px->OpenSection("GroupsOrder"));
    m_groupsOrder->ExchangeState(groupsSection.get());
    CGRZPropExchangeSection sortSection(px->OpenSection("SortOrder"));
    m_sortOrder->ExchangeState(sortSection.get());
}

// [SECTION] Implementation

void CGRZReportColumns::ReleaseColumns()
{
    // The array is emptied before any release, so code run by a column's destruction finds an
    // empty collection and not half-released pointers.
    CArray<CGRZReportColumn*> released;
    released.Copy(m_columns);
    m_columns.RemoveAll();
    m_treeColumn = nullptr;
    for (INT_PTR index = released.GetSize() - 1; index >= 0; --index)
    {
        CGRZReportColumn* column = released[index];
        // A column may outlive the collection in someone else's hands.
        if (column->m_columns == this)
            column->m_columns = nullptr;
        // Gives back the reference taken over by Add or counted by GetVisibleColumns.
        column->InternalRelease();
    }
}
