/*
 * Keeps the selection as a sorted list of half-open blocks of row indexes, [begin, end), that do
 * not overlap and belong to the rows of one kind, m_rowKind. AddRange merges new indexes into the
 * blocks, Remove splits them, and InsertShift and RemoveShift move them when rows after a given
 * row come or go. Since blocks hold positions and not rows, a shift has to accompany such a change
 * of the list, or other rows would appear selected. Clear also resets the kind and the anchor, so
 * Select and SelectFromAnchor put the kind back after calling it.
 */
#include "report/control/ReportSelectedRows.h"

#include "report/control/ReportControl.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CGRZReportSelectedRows, CCmdTarget)

CGRZReportSelectedRows::CGRZReportSelectedRows(CGRZReportControl* control) : m_control(control)
{
}

// [SECTION] Attributes

int CGRZReportSelectedRows::GetCount() const
{
    int count = 0;
    for (const SELECTED_BLOCK& block : m_blocks)
        count += block.end - block.begin;
    return count;
}

CGRZReportRow* CGRZReportSelectedRows::GetAt(int n) const
{
    if (n < 0)
        return nullptr;
    for (const SELECTED_BLOCK& block : m_blocks)
    {
        if (n < block.end - block.begin)
            return GetKindRows()->GetAt(block.begin + n);
        n -= block.end - block.begin;
    }
    return nullptr;
}

BOOL CGRZReportSelectedRows::Contains(const CGRZReportRow* row) const
{
    if (!row || row->GetRowKind() != m_rowKind)
        return FALSE;
    int index = row->GetIndex();
    if (index < 0)
        return FALSE;
    // The first block ending after the index is the only one that can hold it.
    auto block = std::upper_bound(m_blocks.begin(), m_blocks.end(), index,
                                  [](int value, const SELECTED_BLOCK& candidate) { return value < candidate.end; });
    // An index in a gap fails here: with [2,4) and [7,9), index 5 finds [7,9), which begins after
    // it.
    return block != m_blocks.end() && block->begin <= index;
}

// [SECTION] Selecting

void CGRZReportSelectedRows::Clear()
{
    if (!m_blocks.empty())
    {
        m_changed = TRUE;
        NotifyDelta(nullptr, GRZ_NOTIFY_ROWSELECTION::actionCleared);
    }
    m_blocks.clear();
    m_anchor = -1;
    m_rowKind = 0;
    m_control->Redraw();
}

void CGRZReportSelectedRows::Add(CGRZReportRow* row)
{
    if (!row)
        return;
    NotifyDelta(row, GRZ_NOTIFY_ROWSELECTION::actionAdded);
    if (row->GetIndex() != -1)
        AddRange(row->GetIndex(), row->GetIndex());
}

void CGRZReportSelectedRows::Remove(CGRZReportRow* row)
{
    if (!row)
        return;
    NotifyDelta(row, GRZ_NOTIFY_ROWSELECTION::actionRemoved);
    int index = row->GetIndex();
    for (size_t n = 0; n < m_blocks.size(); ++n)
    {
        SELECTED_BLOCK block = m_blocks[n];
        if (index < block.begin || index >= block.end)
            continue;
        // Up to two pieces remain: taking 5 out of [2,8) leaves [2,5) and [6,8), and taking 2 out
        // leaves [3,8).
        std::vector<SELECTED_BLOCK> parts;
        if (block.begin < index)
            parts.push_back({block.begin, index});
        if (index + 1 < block.end)
            parts.push_back({index + 1, block.end});
        m_blocks.erase(m_blocks.begin() + n);
        m_blocks.insert(m_blocks.begin() + n, parts.begin(), parts.end());
        m_changed = TRUE;
        break;
    }
    m_control->Redraw();
}

void CGRZReportSelectedRows::Select(CGRZReportRow* row)
{
    if (!row)
        return;
    // An index has meaning only within its kind. Without this, row 3 of another kind would pass
    // the next test as already selected.
    if (row->GetRowKind() != m_rowKind)
        Clear();
    if (m_blocks.size() == 1 && m_blocks[0].begin == row->GetIndex() && m_blocks[0].end == row->GetIndex() + 1)
        return;
    Clear();
    Add(row);
    m_changed = TRUE;
    m_rowKind = row->GetRowKind();
}

void CGRZReportSelectedRows::Toggle(CGRZReportRow* row)
{
    if (!row || row->GetRowKind() != m_rowKind)
        return;
    if (Contains(row))
        Remove(row);
    else
        Add(row);
    m_anchor = -1;
    m_changed = TRUE;
}

void CGRZReportSelectedRows::SelectFromAnchor(int first, int last)
{
    CGRZReportRows* rows = GetKindRows();
    int start = m_anchor == -1 ? first : m_anchor;
    if (start == -1 || last == -1)
        return;
    int low = std::min(start, last);
    int high = std::max(start, last);
    if (m_blocks.size() == 1 && m_blocks[0].begin == low && m_blocks[0].end == high + 1)
        return;

    // Clear sets the kind to 0 and the anchor to -1. Both are put back so that later calls turn
    // about the same row: with anchor 5, last 2 selects 2 to 5 and last 8 then selects 5 to 8.
    int rowKind = m_rowKind;
    Clear();
    m_rowKind = rowKind;
    m_anchor = start;

    BOOL grouped = m_control->GetColumns()->GetGroupsOrder()->GetCount() > 0;
    if (!grouped || !m_control->GetSkipExpandedGroups())
    {
        AddRange(low, high);
        return;
    }
    for (int index = low; index <= high; ++index)
    {
        CGRZReportRow* row = rows->GetAt(index);
        // The two ends are selected even when they are expanded group rows. For 2 to 6 with an
        // expanded group at 4, the blocks become [2,4) and [5,7).
        BOOL inside = index > low && index < high;
        if (inside && row && row->IsGroupRow() && row->IsExpanded())
            continue;
        AddRange(index, index);
    }
}

void CGRZReportSelectedRows::AddRange(int first, int last)
{
    if (first < 0 || last < first)
        return;
    int end = last + 1;
    // Blocks before the first one that touches the range stay; so do blocks after the
    // last one that touches it. Everything between merges into one block.
    auto low = std::lower_bound(m_blocks.begin(), m_blocks.end(), first,
                                [](const SELECTED_BLOCK& block, int value) { return block.end < value; });
    auto high = std::upper_bound(low, m_blocks.end(), end,
                                 [](int value, const SELECTED_BLOCK& block) { return value < block.begin; });
    // Touching counts as well as overlapping: with [2,4) and [6,8), adding 4 to 5 reaches both and
    // leaves the single block [2,8).
    SELECTED_BLOCK merged = {first, end};
    if (low != high)
    {
        merged.begin = std::min(first, low->begin);
        merged.end = std::max(end, (high - 1)->end);
    }
    if (high - low == 1 && low->begin == merged.begin && low->end == merged.end)
        return;
    low = m_blocks.erase(low, high);
    m_blocks.insert(low, merged);
    m_changed = TRUE;
    m_control->Redraw();
}

// [SECTION] Shifts

void CGRZReportSelectedRows::InsertShift(int index, int count)
{
    if (count <= 0)
        return;
    // Walks from the back, so a block inserted at n + 1 is not visited again, and the first block
    // ending at or before index + 1 ends the walk.
    for (size_t n = m_blocks.size(); n-- > 0;)
    {
        SELECTED_BLOCK& block = m_blocks[n];
        if (block.begin > index)
        {
            block.begin += count;
            block.end += count;
        }
        else if (block.end > index + 1)
        {
            // The new rows come in unselected: for index 3 and count 2, [2,6) becomes [2,4) and
            // [6,8).
            SELECTED_BLOCK after = {index + 1 + count, block.end + count};
            block.end = index + 1;
            m_blocks.insert(m_blocks.begin() + n + 1, after);
        }
        else
        {
            break;
        }
    }
}

void CGRZReportSelectedRows::RemoveShift(int index, int count)
{
    if (count <= 0)
        return;
    for (size_t n = m_blocks.size(); n-- > 0;)
    {
        SELECTED_BLOCK& block = m_blocks[n];
        if (block.end <= index)
            break;
        if (block.begin > index + count)
        {
            block.begin -= count;
            block.end -= count;
        }
        else if (block.begin > index)
        {
            // It began among the removed rows: the collapsed row takes its place.
            block.begin = index;
            // For index 3 and count 2, [5,8) becomes [3,6): row 3 and the old rows 6 and 7, now 4
            // and 5. The lower limit serves a block such as [4,5), where 5 - 2 = 3 would leave it
            // empty.
            block.end = std::max(index + 1, block.end - count);
        }
        else if (block.end > index + 1)
        {
            // The rows up to the collapsed one stay selected even when the block ended
            // among the removed rows.
            block.end = std::max(index + 1, block.end - count);
        }
    }
    // A block pulled back to the collapsed row can meet one already holding it: for index 3 and
    // count 2, [2,4) and [5,6) become [2,4) and [3,4), which merge to [2,4).
    MergeOverlaps();
}

void CGRZReportSelectedRows::MergeOverlaps()
{
    std::vector<SELECTED_BLOCK> merged;
    for (const SELECTED_BLOCK& block : m_blocks)
    {
        if (!merged.empty() && block.begin < merged.back().end)
            merged.back().end = std::max(merged.back().end, block.end);
        else
            merged.push_back(block);
    }
    m_blocks.swap(merged);
}

// [SECTION] Enumeration

int CGRZReportSelectedRows::BeginSelectedRows()
{
    // The block cursor is a member, so one enumeration can run at a time. Positions are index + 1,
    // which leaves 0 to mean the end.
    m_enumBlock = 0;
    return m_blocks.empty() ? 0 : m_blocks[0].begin + 1;
}

CGRZReportRow* CGRZReportSelectedRows::NextSelectedRow(int& position)
{
    if (position <= 0 || m_enumBlock >= m_blocks.size())
    {
        position = 0;
        return nullptr;
    }
    int index = position - 1;
    CGRZReportRow* row = GetKindRows()->GetAt(index);
    // With [2,4) and [7,8) the positions run 3, 4, 8, 0. A null row does not end the enumeration;
    // position 0 does.
    if (index + 1 < m_blocks[m_enumBlock].end)
        position = index + 2;
    else if (++m_enumBlock < m_blocks.size())
        position = m_blocks[m_enumBlock].begin + 1;
    else
        position = 0;
    return row;
}

// [SECTION] Implementation

CGRZReportRows* CGRZReportSelectedRows::GetKindRows() const
{
    return m_control->GetRowsOfKind(m_rowKind);
}

void CGRZReportSelectedRows::NotifyDelta(CGRZReportRow* row, int action)
{
    // The record is local, so its address is valid only during the call.
    GRZ_NOTIFY_ROWSELECTION record = {};
    record.row = row;
    record.action = action;
    m_control->NotifyOwner(GRZN_SELECTIONDELTA, &record.hdr);
}
