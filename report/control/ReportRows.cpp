/*
 * Keeps an ordered list of row pointers, one reference per entry, and finds, places and sorts rows
 * in it. Add, InsertInTree and SetAt also write the row's m_parentRows and m_childIndex, while
 * InsertAt and InsertRows leave the row untouched, so a second list can hold rows that belong to a
 * tree. Removal takes entries out of m_rows first, then clears the back pointer through Disown,
 * and only then releases. Sorting and the placing of body rows rely on CGRZReportRowOrder; group
 * rows are placed by caption here. Removing or sorting leaves m_childIndex as it was until
 * RenumberChildren runs.
 */
#include "report/control/ReportRows.h"

#include "framework/core/String.h"
#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/control/ReportGroupRow.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRowOrder.h"

#include <algorithm>
#include <cstdlib>

IMPLEMENT_DYNAMIC(CGRZReportRows, CCmdTarget)

namespace
{
// The text a row's record groups under at the column: its item's group caption, or "".
CString GroupText(CGRZReportRow* row, CGRZReportColumn* column)
{
    CGRZReportRecord* record = row->GetRecord();
    CGRZReportRecordItem* item = record && column ? record->GetItem(column) : nullptr;
    return item ? item->GetGroupCaption(column) : CString();
}

// The user's locale-aware comparison of two texts, as the variant comparison (VarCmp)
// does it for strings: <0, 0 or >0. Compared as UTF-16: the ANSI form reads the text in
// the system's code page under Wine, not the program's.
int CompareLocaleText(const char* a, const char* b, BOOL caseSensitive)
{
    const std::wstring wideA = ToWide(a);
    const std::wstring wideB = ToWide(b);
    int result = ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, caseSensitive ? 0 : NORM_IGNORECASE, wideA.c_str(),
                                   static_cast<int>(wideA.size()), wideB.c_str(), static_cast<int>(wideB.size()),
                                   nullptr, nullptr, 0);
    // CompareStringEx answers 1, 2 or 3, so taking off CSTR_EQUAL (2) gives -1, 0 or 1. Its 0
    // means failure, and the two texts then count as equal.
    return result == 0 ? 0 : result - CSTR_EQUAL;
}
} // namespace

void CGRZReportRows::PrefetchAhead(const std::vector<CGRZReportRow*>& rows, size_t index)
{
    if (index + prefetchDistance < rows.size())
        Prefetch(rows[index + prefetchDistance]);
    // Reading the record pointer touches the row itself, hence the null check and the shorter
    // distance: at index 100 this asks for the record of row 108, which was itself requested at
    // index 92.
    if (index + prefetchDistance / 2 < rows.size() && rows[index + prefetchDistance / 2])
        Prefetch(rows[index + prefetchDistance / 2]->GetRecord());
}

int CGRZReportRows::CompareRows(const void* a, const void* b)
{
    CGRZReportRow* rowA = *static_cast<CGRZReportRow* const*>(a);
    CGRZReportRow* rowB = *static_cast<CGRZReportRow* const*>(b);
    if (!rowA || !rowB)
        return 0;
    // The order comes from the first row's control, so both rows must belong to the same one.
    return CGRZReportRowOrder(rowA->GetControl()).Compare(rowA, rowB);
}

CGRZReportRows::~CGRZReportRows()
{
    // Inside a destructor the virtual call resolves to this class's RemoveAll. The rows' visible
    // flag and index are left alone, as resetRows is FALSE.
    RemoveAll();
}

void CGRZReportRows::Disown(CGRZReportRow* row) const
{
    // The visible list and other plain lists hold rows whose tree collection is another.
    if (m_namesItsRows && row && row->m_parentRows == this)
        row->m_parentRows = nullptr;
}

void CGRZReportRows::RemoveRange(int index, int count)
{
    if (index < 0 || count <= 0 || index >= GetCount())
        return;
    // With 5 rows, index 3 and count 10, two rows go. The rows that move up keep their old
    // m_childIndex.
    count = std::min(count, GetCount() - index);
    // Take the rows out first, so that no release sees them still listed.
    std::vector<CGRZReportRow*> removed(m_rows.begin() + index, m_rows.begin() + index + count);
    m_rows.erase(m_rows.begin() + index, m_rows.begin() + index + count);
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
    {
        if (!*it)
            continue;
        // Must come before the release, which may destroy the row.
        Disown(*it);
        (*it)->InternalRelease();
    }
}

std::vector<CGRZReportRow*> CGRZReportRows::DetachAll()
{
    std::vector<CGRZReportRow*> rows;
    rows.swap(m_rows);
    // A list that was never a parent is handed over without touching a single row.
    if (!m_namesItsRows)
        return rows;
    for (size_t n = 0; n < rows.size(); ++n)
    {
        if (n + prefetchDistance < rows.size())
            Prefetch(rows[n + prefetchDistance]);
        Disown(rows[n]);
    }
    return rows;
}

void CGRZReportRows::InsertRows(int index, const std::vector<CGRZReportRow*>& rows)
{
    index = std::max(0, std::min(index, GetCount()));
    m_rows.insert(m_rows.begin() + index, rows.begin(), rows.end());
}

void CGRZReportRows::InsertInTree(int index, CGRZReportRow* row)
{
    index = std::max(0, std::min(index, GetCount()));
    m_rows.insert(m_rows.begin() + index, row);
    if (row)
    {
        row->m_parentRows = this;
        m_namesItsRows = true;
    }
    // Entries before the insertion point keep their numbers: inserting at 2 into five rows
    // renumbers positions 2 to 5.
    for (int position = index; position < GetCount(); ++position)
        if (m_rows[position])
            m_rows[position]->m_childIndex = position;
}

void CGRZReportRows::RemoveAll(BOOL resetRows)
{
    std::vector<CGRZReportRow*> removed;
    // Swapped out first, so code reached from a release finds this collection already empty.
    removed.swap(m_rows);
    for (auto it = removed.rbegin(); it != removed.rend(); ++it)
    {
        // The distance is checked before the iterator is moved on, as it must not pass rend():
        // with 20 rows only the first four steps prefetch.
        if (removed.rend() - it > prefetchDistance)
            Prefetch(*(it + prefetchDistance));
        if (!*it)
            continue;
        // Other references may keep the row alive, and it would go on reporting a place in the
        // visible list.
        if (resetRows)
        {
            (*it)->SetVisible(FALSE);
            (*it)->SetIndex(-1);
        }
        Disown(*it);
        (*it)->InternalRelease();
    }
}

CGRZReportRow* CGRZReportRows::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_rows[index] : nullptr;
}

int CGRZReportRows::Add(CGRZReportRow* row)
{
    int position = GetCount();
    m_rows.push_back(row);
    if (row)
    {
        row->m_parentRows = this;
        row->m_childIndex = position;
        m_namesItsRows = true;
    }
    return position;
}

void CGRZReportRows::RemoveAt(int index)
{
    RemoveRange(index, 1);
}

// Only the first matching entry goes, and its reference with it; a caller that uses the row
// afterwards needs a reference of its own.
int CGRZReportRows::Remove(CGRZReportRow* row)
{
    for (int index = 0; index < GetCount(); ++index)
    {
        if (m_rows[index] == row)
        {
            RemoveAt(index);
            return index;
        }
    }
    return -1;
}

void CGRZReportRows::InsertAt(int index, CGRZReportRow* row)
{
    index = std::max(0, std::min(index, GetCount()));
    m_rows.insert(m_rows.begin() + index, row);
}

CGRZReportRow* CGRZReportRows::GetNext(CGRZReportRow* row, BOOL skipExpandedGroups)
{
    if (!row)
        return GetAt(0);
    CGRZReportRow* candidate = row;
    for (int index = row->GetIndex() + 1; index < GetCount(); ++index)
    {
        // Assigned before the test, so if only expanded groups follow, the last of them is
        // returned and not the starting row.
        candidate = m_rows[index];
        if (!skipExpandedGroups || !candidate || !candidate->IsGroupRow() || !candidate->IsExpanded())
            break;
    }
    return candidate;
}

CGRZReportRow* CGRZReportRows::GetPrev(CGRZReportRow* row, BOOL skipExpandedGroups)
{
    if (!row)
        return GetAt(0);
    // The row's own index is the starting point, without a search; the minimum keeps an index
    // beyond the end inside the list.
    for (int index = std::min(row->GetIndex(), GetCount()) - 1; index >= 0; --index)
    {
        CGRZReportRow* candidate = m_rows[index];
        if (!skipExpandedGroups || !candidate || !candidate->IsGroupRow() || !candidate->IsExpanded())
            return candidate;
    }
    return row;
}

CGRZReportRow* CGRZReportRows::FindRow(CGRZReportRecord* record) const
{
    for (CGRZReportRow* row : m_rows)
        if (row && row->GetRecord() == record)
            return row;
    return nullptr;
}

CGRZReportRow* CGRZReportRows::SearchRowTree(CGRZReportRecord* record) const
{
    for (CGRZReportRow* row : m_rows)
    {
        if (!row)
            continue;
        if (row->GetRecord() == record)
            return row;
        if (row->HasChildren())
            if (CGRZReportRow* found = row->GetChildren()->SearchRowTree(record))
                return found;
    }
    return nullptr;
}

// Walks the rows from the front and stops at the first one the new row does not sort after, so the
// collection must already be in order.
CGRZReportRow* CGRZReportRows::FindInsertPosition(CGRZReportRow* row, BOOL& insertAfter)
{
    CGRZReportControl* control = row ? row->GetControl() : nullptr;
    if (!control)
        return nullptr;
    CGRZReportRowOrder order(control);
    CGRZReportColumnOrder* groupsOrder = control->GetColumns()->GetGroupsOrder();
    CGRZReportRecord* record = row->GetRecord();
    CGRZReportRecords* holder = record ? record->GetRecords() : nullptr;
    BOOL caseSensitive = holder ? holder->IsCaseSensitive() : TRUE;

    // The new row's group text and its sort key, taken once for the level the group rows
    // here stand at. Group rows keep their captions' keys: comparing keys gives the
    // locale's order without converting both texts at every step.
    int textLevel = -1;
    CString text;
    std::string textKey;
    for (CGRZReportRow* candidate : m_rows)
    {
        auto* group = DynamicDowncast<CGRZReportGroupRow>(candidate);
        if (!group)
        {
            // On a tie the new row goes in front of the row it equals.
            if (candidate && order.CompareForInsert(row, candidate) <= 0)
                return candidate;
            continue;
        }
        CGRZReportColumn* column = groupsOrder->GetAt(group->GetGroupLevel());
        if (group->GetGroupLevel() != textLevel)
        {
            textLevel = group->GetGroupLevel();
            text = GroupText(row, column);
            textKey = CGRZReportGroupRow::MakeSortKey(text, !caseSensitive);
        }
        const std::string& captionKey = group->GetCaptionSortKey(!caseSensitive);
        // Keys are compared only when both exist; an empty one falls back to comparing the texts.
        // Both are made with the same case setting, or their order would mean nothing.
        int r = textKey.empty() || captionKey.empty() ? CompareLocaleText(text, group->GetCaption(), caseSensitive)
                                                      : textKey.compare(captionKey);
        BOOL increasing = column ? column->IsSortedIncreasing() : TRUE;
        // Passes over groups that sort before the new text. With increasing captions A, K, P and
        // the text M, A and K are skipped and P is returned; a decreasing column turns the test
        // round.
        if (increasing ? r > 0 : r < 0)
            continue;
        if (r != 0)
            return group;
        // The same group: the row goes among its rows, or after the last of them.
        CGRZReportRows* children = group->GetChildren();
        if (CGRZReportRow* found = children->FindInsertPosition(row, insertAfter))
            return found;
        // Null from the children means "append there", which the caller could not tell from
        // appending at this level, so the last child is named instead, or the group row itself if
        // it has none.
        insertAfter = TRUE;
        return children->GetCount() > 0 ? children->GetAt(children->GetCount() - 1) : group;
    }
    return nullptr;
}

int CGRZReportRows::RenumberChildren(BOOL recursive)
{
    for (int index = 0; index < GetCount(); ++index)
    {
        // GetAt gives null past the end and Prefetch ignores null, so the walk needs no bounds
        // check here.
        Prefetch(GetAt(index + prefetchDistance));
        CGRZReportRow* row = m_rows[index];
        if (!row)
            continue;
        row->m_childIndex = index;
        if (recursive && row->HasChildren())
            row->GetChildren()->RenumberChildren(TRUE);
    }
    return GetCount();
}

void CGRZReportRows::SortWith(CompareFunc compare)
{
    // qsort does not keep equal elements in order, so a comparison that needs a fixed order among
    // ties must break them itself.
    if (compare && GetCount() > 1)
        std::qsort(m_rows.data(), m_rows.size(), sizeof(CGRZReportRow*), compare);
}

void CGRZReportRows::Sort()
{
    // The first row supplies the control whose columns define the order; if that entry is null the
    // rows stay as they are.
    if (GetCount() > 1 && !m_rows.empty() && m_rows.front())
        CGRZReportRowOrder(m_rows.front()->GetControl()).Sort(m_rows);
}

void CGRZReportRows::Reserve(int capacity)
{
    if (m_rows.empty() && capacity > 0)
        m_rows.reserve(static_cast<size_t>(capacity));
}

void CGRZReportRows::SetSize(int size)
{
    size = std::max(size, 0);
    // Shrinking goes through RemoveRange so that the dropped rows are disowned and released; a
    // plain resize would lose their references.
    if (size < GetCount())
        RemoveRange(size, GetCount() - size);
    else
        m_rows.resize(static_cast<size_t>(size), nullptr);
}

void CGRZReportRows::SetAt(int index, CGRZReportRow* row)
{
    if (!row || index < 0 || index >= GetCount())
        return;
    CGRZReportRow* previous = m_rows[index];
    row->m_childIndex = index;
    row->m_parentRows = this;
    m_namesItsRows = true;
    m_rows[index] = row;
    if (previous && previous != row)
        Disown(previous);
    // Runs also when the row is stored over itself: the entry holds one reference, so the extra
    // one is dropped while the row keeps this as its parent.
    if (previous)
        previous->InternalRelease();
}
