// CGRZReportSelectedRows: the selected rows of one control, kept as sorted, disjoint
// ranges of positions in one of the control's row lists (the visible list, the header
// rows or the footer rows, chosen by the selection's row kind), so that selecting
// thousands of consecutive rows costs one entry. Rows are asked of the control when
// they must be returned. Rows of different kinds are never selected together.
//
// The positions follow the rows when the visible list changes: expanding and collapsing
// shift them (InsertShift, RemoveShift); renumbering the rows leaves them alone.
#pragma once

#include "framework/core/CmdTarget.h"

#include <vector>

class CGRZReportControl;
class CGRZReportRow;
class CGRZReportRows;

// Rows begin, begin + 1, ..., end - 1.
struct SELECTED_BLOCK
{
    int begin;
    int end;
};

class CGRZReportSelectedRows : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportSelectedRows)

public:
    explicit CGRZReportSelectedRows(CGRZReportControl* control);

    // Attributes
    int GetCount() const;
    BOOL IsEmpty() const { return m_blocks.empty(); }
    // The n-th selected row in index order, or null.
    CGRZReportRow* GetAt(int n) const;
    BOOL Contains(const CGRZReportRow* row) const;
    const std::vector<SELECTED_BLOCK>& GetBlocks() const { return m_blocks; }
    // Index a range selection extends from; -1 for none.
    int GetAnchor() const { return m_anchor; }
    int GetRowKind() const { return m_rowKind; }
    // Set whenever the selected set changes; the control clears it after telling its owner.
    BOOL IsChanged() const { return m_changed; }
    void SetChanged(BOOL changed = TRUE) { m_changed = changed; }

    // Operations
    void Clear();
    void Add(CGRZReportRow* row);
    void Remove(CGRZReportRow* row);
    // Makes the row the only selected row.
    void Select(CGRZReportRow* row);
    void Toggle(CGRZReportRow* row);
    // Selects the range from the anchor (or `first` without one) to `last`.
    void SelectFromAnchor(int first, int last);
    // Adds the indexes first..last (inclusive).
    void AddRange(int first, int last);
    // `count` rows were inserted after the row at `index`.
    void InsertShift(int index, int count);
    // The `count` rows after the row at `index` were removed.
    void RemoveShift(int index, int count);

    // Enumeration: a position of 0 is the end.
    int BeginSelectedRows();
    CGRZReportRow* NextSelectedRow(int& position);

private:
    // Implementation
    CGRZReportRows* GetKindRows() const;
    // Merges blocks that overlap after a shift.
    void MergeOverlaps();
    void NotifyDelta(CGRZReportRow* row, int action);

    CGRZReportControl* m_control; // owner; not counted
    int m_anchor = -1;
    size_t m_enumBlock = 0;       // block the enumeration has reached
    std::vector<SELECTED_BLOCK> m_blocks;
    BOOL m_changed = FALSE;
    int m_rowKind = 0;
};
