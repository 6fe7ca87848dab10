// CGRZReportRows: an ordered collection of rows, one reference per entry. The control
// keeps several: the row tree's top level, each row's children, the visible list (the
// rows that can be scrolled to, in display order) and the header and footer rows.
#pragma once

#include "framework/core/CmdTarget.h"
#include "report/model/HeapObject.h"

#include <vector>

#include <xmmintrin.h>

class CGRZReportRecord;
class CGRZReportRow;

class CGRZReportRows : public CGRZHeapObjectT<CCmdTarget, CGRZReportRowAllocator>
{
    DECLARE_DYNAMIC(CGRZReportRows)

public:
    // Compares two row pointers (pointers to CGRZReportRow*), as qsort expects.
    using CompareFunc = int (*)(const void* a, const void* b);
    // How many rows ahead a walk asks for rows (Prefetch): far enough for the memory to
    // answer in time, near enough for the rows to stay in the cache.
    static const int prefetchDistance = 16;

    CGRZReportRows() = default;
    ~CGRZReportRows() override;

    // Attributes
    int GetCount() const { return static_cast<int>(m_rows.size()); }
    // The row whose children these are; null for any other collection.
    CGRZReportRow* GetOwnerRow() const { return m_ownerRow; }
    // Rows the collection holds room for without growing.
    int GetCapacity() const { return static_cast<int>(m_rows.capacity()); }

    // Asks the processor to load a row (or its record) ahead of use. A walk over many rows
    // in an order unrelated to where they lie in memory otherwise waits on each in turn.
    static void Prefetch(const void* object)
    {
        if (object)
            _mm_prefetch(static_cast<const char*>(object), _MM_HINT_T0);
    }

    // Before rows[index] is used in a walk over rows and their records: asks for the row
    // prefetchDistance ahead, and for the record of the row half as far ahead, whose row
    // was asked for earlier.
    static void PrefetchAhead(const std::vector<CGRZReportRow*>& rows, size_t index);

    // The default row comparison of two row pointers: by the group-order and sort-order
    // columns of the rows' control, ties in record order (see CGRZReportRowOrder).
    static int CompareRows(const void* a, const void* b);

    // Operations
    // Removes the `count` rows from `index` on, releasing them; nothing outside the rows.
    void RemoveRange(int index, int count);
    // Empties the collection without releasing its rows: their references pass to the caller.
    std::vector<CGRZReportRow*> DetachAll();
    // Inserts the rows before `index` (clamped to 0..count) as InsertAt does, in one move;
    // the caller hands over a reference each.
    void InsertRows(int index, const std::vector<CGRZReportRow*>& rows);
    // Inserts before `index` (clamped to 0..count) as Add appends: this becomes the row's
    // parent collection and the child indexes from there on are renumbered.
    void InsertInTree(int index, CGRZReportRow* row);

    // Overridables
    // Releases every row, last first; with resetRows each row is first marked as out of
    // the visible list.
    virtual void RemoveAll(BOOL resetRows = FALSE);
    // Null outside 0..count-1.
    virtual CGRZReportRow* GetAt(int index) const;
    // Appends, taking over the caller's reference, and makes this the row's parent
    // collection. Returns the position.
    virtual int Add(CGRZReportRow* row);
    virtual void RemoveAt(int index);
    // Removes the row (by identity) and returns its former position; -1 when absent.
    virtual int Remove(CGRZReportRow* row);
    // Inserts before `index` (clamped to 0..count) without touching the row's members,
    // as the visible list does; the caller hands over a reference.
    virtual void InsertAt(int index, CGRZReportRow* row);
    // On the visible list, where a row's index is its position: the row after `row` (the
    // first row for null), passing over expanded group rows when asked. Returns the last
    // row examined, or `row` itself when it is the last.
    virtual CGRZReportRow* GetNext(CGRZReportRow* row, BOOL skipExpandedGroups);
    // The same towards the front; `row` itself when nothing before it qualifies.
    virtual CGRZReportRow* GetPrev(CGRZReportRow* row, BOOL skipExpandedGroups);
    // The first row of this collection (not of the children) showing the record.
    virtual CGRZReportRow* FindRow(CGRZReportRecord* record) const;
    // Depth first through the children of every row; the first row showing the record.
    virtual CGRZReportRow* SearchRowTree(CGRZReportRecord* record) const;
    // Where a new row goes in this collection of the row tree: the row it goes before, or
    // with `insertAfter` set the row it goes after; null to append. Group rows are
    // matched by caption and searched inside when equal, body rows by the insertion
    // comparison. `insertAfter` must start FALSE.
    virtual CGRZReportRow* FindInsertPosition(CGRZReportRow* row, BOOL& insertAfter);
    // Sets each row's child index to its position, inside the children too when
    // recursive. Returns the count.
    virtual int RenumberChildren(BOOL recursive);
    // qsort with the given comparison.
    virtual void SortWith(CompareFunc compare);
    // Into the default order (CompareRows).
    virtual void Sort();
    // Only on an empty collection: room for `capacity` rows at once.
    virtual void Reserve(int capacity);
    // Releases the rows from `size` on and sets the size; new positions hold null.
    virtual void SetSize(int size);
    // Replaces the row at `index`; ignored for null or an index outside the rows.
    virtual void SetAt(int index, CGRZReportRow* row);

private:
    // Implementation
    // A row leaves the collection: it no longer names it as its own.
    void Disown(CGRZReportRow* row) const;

    std::vector<CGRZReportRow*> m_rows;        // one reference each
    CGRZReportRow* m_ownerRow = nullptr;       // not counted; cleared when the owner goes first
    CGRZReportRecord* m_ownerRecord = nullptr; // the owner row's record, its reference the row's
    // Whether any row was made to name this collection as its own (Add, InsertInTree,
    // SetAt): a list that never did, as the visible list, has no row to disown.
    bool m_namesItsRows = false;

    friend class CGRZReportRow; // makes its child collection and keeps its record there
};
