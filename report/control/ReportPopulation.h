// CGRZReportPopulation: how the report control turns its records into rows. It filters
// the records, builds, sorts and groups the row tree, lists it as the visible list, keeps
// that list as rows open, close, come and go, and moves the rows' indexes in recorded
// shifts. The control owns it and forwards its population operations here; every step a
// derived control may replace (CreateRow, BuildRowTree, SortRows, IsRecordFiltered, ...)
// is still called through the control's own virtual.
#pragma once

#include "framework/core/RefPtr.h"
#include "framework/core/String.h"
#include "report/control/ReportFilterResult.h"
#include "report/control/ReportRowRecycler.h"
#include "report/model/ReportFilterWord.h"

#include <windows.h>

#include <vector>

class CGRZReportColumn;
class CGRZReportControl;
class CGRZReportRecord;
class CGRZReportRecords;
class CGRZReportRow;
class CGRZReportRows;

// How child records take part in the filter.
enum GRZReportChildFilterMode
{
    GRZ_CHILDFILTER_NONE = 0,          // children are not tested
    GRZ_CHILDFILTER_ANY_CHILD = 1,     // a record with a child that passes passes
    GRZ_CHILDFILTER_CHILDREN_ONLY = 2  // a record with children passes only through a child that passes
};

class CGRZReportPopulation
{
public:
    // Compares two row pointers (pointers to CGRZReportRow*), as qsort expects.
    using RowCompareFunc = int (*)(const void* a, const void* b);

    explicit CGRZReportPopulation(CGRZReportControl& control) : m_control(control) {}
    CGRZReportPopulation(const CGRZReportPopulation&) = delete;
    CGRZReportPopulation& operator=(const CGRZReportPopulation&) = delete;

    // Options; changes show at the next rebuild.
    const CString& GetFilterText() const { return m_filterText; }
    void SetFilterText(const char* text) { m_filterText = text; }
    BOOL GetFilterHiddenColumns() const { return m_filterHiddenColumns; }
    void SetFilterHiddenColumns(BOOL filter) { m_filterHiddenColumns = filter; }
    // A GRZReportChildFilterMode.
    int GetChildFilterMode() const { return m_childFilterMode; }
    void SetChildFilterMode(int mode) { m_childFilterMode = mode; }
    BOOL GetSortChildRows() const { return m_sortChildRows; }
    void SetSortChildRows(BOOL sort) { m_sortChildRows = sort; }
    void SetRowCompareFunction(RowCompareFunc compare) { m_rowCompareFunction = compare; }
    int GetTopLevelRowCount() const { return m_topLevelRowCount; }

    // Filter
    BOOL IsRecordFiltered(CGRZReportRecord* record, const char* filterText, BOOL includePreview);
    BOOL FilterRecordByText(CGRZReportRecord* record, const char* filterText, BOOL includePreview);

    // Row tree
    void BuildRowTree(CGRZReportRows* rows, CGRZReportRow* parentRow, CGRZReportRecords* records);
    void SortRows(CGRZReportRows* rows);
    void SortRowTree(CGRZReportRows* rows);
    int BuildGroupTree();

    // Rebuilds
    void RebuildRows();
    void ResortRows();
    void RebuildHeaderRecordRows();
    void RebuildFooterRecordRows();

    // Incremental record operations
    void AddRecordInPlace(CGRZReportRecord* record, CGRZReportRecord* parentRecord, int rowIndex, int recordIndex);
    BOOL RemoveRecordInPlace(CGRZReportRecord* record, BOOL updateScrollBars, BOOL removeFromRecords);
    BOOL RemoveRowInPlace(CGRZReportRow* row, BOOL updateScrollBars);
    void RepositionRecord(CGRZReportRecord* record, BOOL force);

    // The visible list: rows put in, opened and closed, renumbered
    int InsertRowAt(int index, CGRZReportRow* row);
    int InsertChildRows(int index, CGRZReportRow* row);
    void ExpandRow(CGRZReportRow* row);
    void CollapseRow(CGRZReportRow* row);
    void ExpandAll();
    void CollapseAll();
    void ReindexRows(BOOL updateScrollBars, BOOL reverse);
    // Releases the rows kept for records the last rebuilds did not show.
    void ReleaseKeptRows() { m_recycler.Clear(); }
    // Renumbers now, or when the control's outermost update lock ends.
    void RequestReindex(BOOL updateScrollBars, BOOL reverse);
    // A batch of updates starts: a renumbering asked for before it is the batch's to do.
    void BeginBatch() { m_reindexPending = FALSE; }
    // The batch ends: a renumbering asked for during it runs now.
    void EndBatch();

    // Index shifts: body rows apply them when their index is read (CGRZReportRow::GetIndex),
    // so that adding or removing one row does not visit every row after it.
    BOOL HasRowIndexShifts() const { return !m_indexShifts.empty(); }
    // The position now of a listed body row whose index was last `index`; `index` itself
    // when the row is not listed.
    int FindShiftedRowIndex(const CGRZReportRow* row, int index) const;

private:
    // Opens or closes every row of the visible list, then keeps the focused row in view.
    void SetAllExpanded(BOOL expanded);
    const std::vector<CGRZReportFilterWord>& GetFilterTokens(const char* filterText);
    // What the top-level filter searches under, for its result to narrow the next one;
    // false when no result of it can.
    bool GetNarrowingConditions(BOOL includePreview, CGRZReportFilterResult::Conditions& conditions);
    // The columns the filter searches, in column order (kept in m_searchedColumns).
    const std::vector<CGRZReportColumn*>& GetSearchedColumns();
    // Whether every word lies in the caption of one of the columns' items or, with
    // `includePreview`, in the preview text.
    static bool HoldsEveryWord(CGRZReportRecord* record, const std::vector<CGRZReportFilterWord>& words,
                               const std::vector<CGRZReportColumn*>& columns, BOOL includePreview);
    // What the filter shows of each of `count` records, decided on the worker threads for
    // the records whose test runs no code of a derived class; the others are left to the
    // calling thread, in record order.
    enum class FilterVerdict : unsigned char
    {
        hidden,
        shown,
        askHere
    };
    template <class RecordAt>
    std::vector<FilterVerdict> DecideFilterOnWorkers(const RecordAt& recordAt, int count, BOOL includePreview);
    // A row for the record (and its child rows) at the end of `rows` unless the filter
    // hides it; whether it got one.
    bool AddRecordRow(CGRZReportRows* rows, CGRZReportRecord* record, BOOL includePreview);
    // A row for the record (and its child rows) at the end of `rows`, the one kept for
    // the record when the recycler has it.
    void AddRow(CGRZReportRows* rows, CGRZReportRecord* record);
    // For each of the rows a grouping sorted, the first group level at which it leaves its
    // previous row's groups (the number of levels when it stays in all of them), found on
    // the worker threads where both rows' items are of the built-in kinds and give their
    // group captions' texts as keys; -1 where that is to be found on the calling thread.
    // Empty when no row's can be.
    std::vector<int> FindGroupStartsOnWorkers(const std::vector<CGRZReportRow*>& sorted);
    CRefPtr<CGRZReportRecord> TakeFocusedRecord() const;
    void ListRowTree(CGRZReportRecord* focusedRecord);
    // Only the control's own class: a derived one gets a CreateRow and InitRow call for
    // every row a rebuild shows.
    bool RecyclesRows() const;
    // Empties the row tree and the visible list, releasing their rows or, between the
    // recycler's Begin and End, keeping the reusable ones there.
    void ReleaseRowTree();
    void BuildRecordRows(CGRZReportRows* rows, CGRZReportRecords* records, int kind);
    void FinishRecordRowsRebuild();
    // Appends the row's children to `block` in display order, each followed by the rows
    // below it while it is expanded; their depth and group level follow the row's.
    void CollectChildRows(CGRZReportRow* row, std::vector<CGRZReportRow*>& block);
    // Puts the rows into the visible list at `index`, each with a reference of the list
    // and its position there as index (rows after the block keep theirs until renumbered).
    void ListRows(int index, const std::vector<CGRZReportRow*>& block);
    // Takes the row and its listed descendants out of the visible list and the selection,
    // the rows after them moving up; returns the row's former position, or -1 when it was
    // not listed.
    int UnlistRow(CGRZReportRow* row);
    // Numbers the visible list when a collapse or expansion while updates were locked left
    // it unnumbered: the incremental operations find positions by the rows' indexes.
    void NumberPendingRows();
    // Gives the rows from position `first` on their positions; those before keep theirs.
    void RenumberRows(int first);
    // The rows listed at `from` and after move by `by` (less than 0 when rows before them
    // left the list). Recorded for the rows to apply; a long record is applied at once.
    void ShiftRowIndexes(int from, int by);
    // Every listed row has its position as index: the recorded shifts are done with.
    void ForgetRowIndexShifts();

    CGRZReportControl& m_control;

    CString m_filterText;
    BOOL m_filterHiddenColumns = FALSE;
    int m_childFilterMode = GRZ_CHILDFILTER_NONE;
    BOOL m_sortChildRows = FALSE;
    RowCompareFunc m_rowCompareFunction = nullptr;
    int m_topLevelRowCount = 0;                        // top-level rows before grouping, from the last rebuild
    CString m_filterTokensText;                        // the filter text m_filterTokens were split from
    std::vector<CGRZReportFilterWord> m_filterTokens;  // its words; stale when another text is asked about
    CGRZReportFilterResult m_filterResult;             // what the last top-level filter kept
    std::vector<CGRZReportColumn*> m_searchedColumns;  // GetSearchedColumns' list
    CGRZReportRowRecycler m_recycler;                  // the rows a rebuild may take over

    BOOL m_reindexPending = FALSE;
    struct RowIndexShift
    {
        int from; // rows at this index and after move
        int by;
    };
    std::vector<RowIndexShift> m_indexShifts; // shifts some rows may not have applied yet, oldest first
};
