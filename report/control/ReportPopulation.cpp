// Index
// [SECTION] Filter                  IsRecordFiltered -> FilterRecordByText
// [SECTION] Row tree                BuildRowTree, SortRows, SortRowTree, BuildGroupTree
// [SECTION] Rebuilds                RebuildRows, ResortRows, header and footer rows
// [SECTION] Visible list            InsertRowAt, InsertChildRows, ExpandRow, CollapseRow, ReindexRows
// [SECTION] Incremental operations  AddRecordInPlace, RemoveRecordInPlace, RemoveRowInPlace, RepositionRecord
// [SECTION] Index shifts
//
// RebuildRows: filter and build the tree -> sort the top level -> group -> list the
// expanded tree -> number it and find the focused record -> header and footer rows ->
// layout -> focus and scroll.
#include "report/control/ReportPopulation.h"

#include "report/control/ReportBodyLayout.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportGroupRow.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRowOrder.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/control/ReportWorkers.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"

#include <mbctype.h>

#include <algorithm>
#include <clocale>
#include <functional>
#include <typeinfo>

namespace
{
// Before the record at `index` is tested: asks for the records ahead and, when the filter
// reads their items, for those too, a step of the chain record, item array, items at a
// time. A walk over the records otherwise waits on each of them in turn.
// `recordAt(n)` gives the record at position n of the walk, null past its end.
template <class RecordAt>
void PrefetchRecordsAhead(const RecordAt& recordAt, int index, bool items)
{
    CGRZReportRows::Prefetch(recordAt(index + CGRZReportRows::prefetchDistance));
    if (!items)
        return;
    if (CGRZReportRecord* record = recordAt(index + CGRZReportRows::prefetchDistance * 3 / 4))
        CGRZReportRows::Prefetch(record->GetItemStorage());
    if (CGRZReportRecord* record = recordAt(index + CGRZReportRows::prefetchDistance / 2))
        for (int item = 0; item < record->GetItemCount(); ++item)
            CGRZReportRows::Prefetch(record->GetItem(item));
}

// The text the record groups under at the column: its item's group caption, or "".
CString GroupTextOf(CGRZReportRecord* record, CGRZReportColumn* column)
{
    CGRZReportRecordItem* item = record ? record->GetItem(column) : nullptr;
    return item ? item->GetGroupCaption(column) : CString();
}

// A row's group caption at one column, built only when needed. An item whose key stands
// for its group caption gives the text after the column caption and ": ", which stands
// for the caption in comparisons (read in place where the item holds it).
struct GroupCaptionParts
{
    GroupCaptionParts(CGRZReportRecordItem* item, CGRZReportColumn* column) : item(item), column(column)
    {
        if (!item || !column)
            return;
        item->GetKey(column, GRZ_REPORTRECORDITEM_KEY::groupCaption, key);
        if (key.kind == GRZ_REPORTRECORDITEM_KEY::byText)
            itemCaption = key.text;
    }
    GroupCaptionParts(const GroupCaptionParts&) = delete;
    GroupCaptionParts& operator=(const GroupCaptionParts&) = delete;

    // The whole group caption (GetGroupCaption, or "" without an item).
    CString GetCaption() const
    {
        if (itemCaption)
            return column->GetCaption() + ": " + *itemCaption;
        return item ? item->GetGroupCaption(column) : CString();
    }

    CGRZReportRecordItem* item;
    CGRZReportColumn* column;
    GRZ_REPORTRECORDITEM_KEY key;
    const CString* itemCaption = nullptr; // set when the caption is built from it
};

// The group row a level of the grouping adds to, and the caption it was made with.
struct GroupLevel
{
    // Whether a row with these caption parts belongs to the group: equal captions, by the
    // records' comparison.
    BOOL Holds(const GroupCaptionParts& parts, CGRZReportRecords* records) const
    {
        if (byItemCaption && parts.itemCaption)
            return records->CompareStrings(itemCaption, *parts.itemCaption) == 0;
        return records->CompareStrings(caption, parts.GetCaption()) == 0;
    }

    CGRZReportRow* row = nullptr;
    CString caption;
    CString itemCaption;        // with byItemCaption: the item caption the caption was built from
    BOOL byItemCaption = FALSE;
};
} // namespace

// [SECTION] Filter

BOOL CGRZReportPopulation::IsRecordFiltered(CGRZReportRecord* record, const char* filterText, BOOL includePreview)
{
    if (!record)
        return FALSE;
    if (record->IsFiltered())
        return TRUE;
    if (!filterText || !*filterText)
        return FALSE;
    if (m_childFilterMode != GRZ_CHILDFILTER_NONE && record->HasChildren())
    {
        CGRZReportRecords* children = record->GetChildren();
        for (int index = 0; index < children->GetCount(); ++index)
        {
            CGRZReportRecord* child = children->GetAt(index);
            if (child && !m_control.IsRecordFiltered(child, filterText, includePreview))
                return FALSE;
        }
        if (m_childFilterMode == GRZ_CHILDFILTER_CHILDREN_ONLY)
            return TRUE;
    }
    return m_control.FilterRecordByText(record, filterText, includePreview);
}

const std::vector<CGRZReportFilterWord>& CGRZReportPopulation::GetFilterTokens(const char* filterText)
{
    if (m_filterTokensText.Compare(filterText) != 0)
    {
        m_filterTokensText = filterText;
        m_filterTokens.clear();
        int position = 0;
        for (CString token = m_filterTokensText.Tokenize(" \t", position); position != -1;
             token = m_filterTokensText.Tokenize(" \t", position))
        {
            if (!token.IsEmpty())
                m_filterTokens.emplace_back(token);
        }
    }
    return m_filterTokens;
}

BOOL CGRZReportPopulation::FilterRecordByText(CGRZReportRecord* record, const char* filterText, BOOL includePreview)
{
    if (!record)
        return FALSE;
    if (record->IsFiltered())
        return TRUE;
    if (!filterText || !*filterText)
        return FALSE;
    return !HoldsEveryWord(record, GetFilterTokens(filterText), GetSearchedColumns(), includePreview);
}

const std::vector<CGRZReportColumn*>& CGRZReportPopulation::GetSearchedColumns()
{
    m_searchedColumns.clear();
    for (int index = 0; index < m_control.m_columns->GetCount(); ++index)
    {
        CGRZReportColumn* column = m_control.m_columns->GetAt(index);
        if (column->IsFilterable() && (column->IsVisible() || m_filterHiddenColumns))
            m_searchedColumns.push_back(column);
    }
    return m_searchedColumns;
}

bool CGRZReportPopulation::HoldsEveryWord(CGRZReportRecord* record, const std::vector<CGRZReportFilterWord>& words,
                                          const std::vector<CGRZReportColumn*>& columns, BOOL includePreview)
{
    for (const CGRZReportFilterWord& word : words)
    {
        BOOL found = FALSE;
        for (size_t index = 0; index < columns.size() && !found; ++index)
            if (CGRZReportRecordItem* item = record->GetItem(columns[index]))
                found = item->CaptionHolds(columns[index], word);
        if (!found && includePreview && record->GetPreviewItem())
            found = record->GetPreviewItem()->CaptionHolds(nullptr, word);
        if (!found)
            return false;
    }
    return true;
}

template <class RecordAt>
std::vector<CGRZReportPopulation::FilterVerdict> CGRZReportPopulation::DecideFilterOnWorkers(const RecordAt& recordAt,
                                                                                             int count,
                                                                                             BOOL includePreview)
{
    // Read by the workers only: made here first.
    const std::vector<CGRZReportFilterWord>& words = GetFilterTokens(m_filterText);
    const std::vector<CGRZReportColumn*>& columns = GetSearchedColumns();
    std::vector<FilterVerdict> verdicts(static_cast<size_t>(count), FilterVerdict::askHere);
    // A few thousand records a thread at least: fewer cost less than starting it.
    CGRZReportWorkers::ForEachBlock(static_cast<size_t>(count), 4096, [&](size_t first, size_t last) {
        // Each thread keeps the locale's date texts of its own.
        CGRZReportRecordItemDateTime::CLocaleTextScope localeTexts;
        auto blockRecordAt = [&](int n) { return n < static_cast<int>(last) ? recordAt(n) : nullptr; };
        for (size_t index = first; index < last; ++index)
        {
            PrefetchRecordsAhead(blockRecordAt, static_cast<int>(index), true);
            CGRZReportRecord* record = recordAt(static_cast<int>(index));
            if (!record || CGRZReportFilterResult::IsTestedByDerivedCode(record))
                continue;
            // As IsRecordFiltered decides for a record of the built-in class.
            const bool shown =
                record->IsLocked() || (record->IsVisible() && HoldsEveryWord(record, words, columns, includePreview));
            verdicts[index] = shown ? FilterVerdict::shown : FilterVerdict::hidden;
        }
    });
    return verdicts;
}

// [SECTION] Row tree

void CGRZReportPopulation::BuildRowTree(CGRZReportRows* rows, CGRZReportRow* parentRow, CGRZReportRecords* records)
{
    if (!rows || !records)
        return;
    BOOL includePreview = m_control.m_paintManager->GetPreviewMode();
    const bool filtering = !m_filterText.IsEmpty();
    // The top level under the filter keeps its result for the next text; a text that only
    // narrows the last one searches the records that one kept.
    const bool topLevel = !parentRow && records == m_control.m_records;
    CGRZReportFilterResult::Conditions conditions;
    const bool keeping = topLevel && filtering && GetNarrowingConditions(includePreview, conditions);
    const std::vector<CGRZReportRecord*>* candidates = nullptr;
    if (keeping)
    {
        const std::vector<CGRZReportFilterWord>& words = GetFilterTokens(m_filterText);
        candidates = m_filterResult.GetCandidates(m_filterText, words, conditions);
        m_filterResult.Begin(m_filterText, words, conditions);
    }
    else if (topLevel)
    {
        m_filterResult.Forget();
    }

    const int count = candidates ? static_cast<int>(candidates->size()) : records->GetCount();
    auto recordAt = [&](int index) -> CGRZReportRecord* {
        if (!candidates)
            return records->GetAt(index);
        return index < count ? (*candidates)[static_cast<size_t>(index)] : nullptr;
    };
    // Where the control, the records and the filter are the built-in ones (as for a result
    // to narrow), the workers test the records that run no derived code; the calling
    // thread then tests the others in record order as it makes the rows.
    std::vector<FilterVerdict> verdicts;
    if (keeping)
        verdicts = DecideFilterOnWorkers(recordAt, count, includePreview);
    rows->Reserve(count);
    for (int index = 0; index < count; ++index)
    {
        const FilterVerdict verdict = verdicts.empty() ? FilterVerdict::askHere : verdicts[static_cast<size_t>(index)];
        PrefetchRecordsAhead(recordAt, index, filtering && verdict == FilterVerdict::askHere);
        CGRZReportRecord* record = recordAt(index);
        if (!record)
            continue;
        bool shown = verdict == FilterVerdict::shown;
        if (verdict == FilterVerdict::askHere)
            shown = AddRecordRow(rows, record, includePreview);
        else if (shown)
            AddRow(rows, record);
        // Records tested here run derived code, which may answer otherwise next time.
        if (keeping && (shown || verdict == FilterVerdict::askHere))
            m_filterResult.Keep(record);
    }
    if (keeping)
        m_filterResult.Finish();
}

bool CGRZReportPopulation::GetNarrowingConditions(BOOL includePreview, CGRZReportFilterResult::Conditions& conditions)
{
    // A derived control may filter its own way, children decide for their parents in the
    // child filter modes, and a derived collection may change its records unseen: then
    // a narrower text is no narrower result.
    if (typeid(m_control) != typeid(CGRZReportControl) || m_childFilterMode != GRZ_CHILDFILTER_NONE ||
        typeid(*m_control.m_records) != typeid(CGRZReportRecords))
        return false;
    conditions.records = m_control.m_records;
    conditions.recordsChanges = m_control.m_records->GetChangeCount();
    conditions.includePreview = includePreview;
    conditions.codePage = _getmbcp();
    conditions.numericLocale = std::setlocale(LC_NUMERIC, nullptr);
    for (CGRZReportColumn* column : GetSearchedColumns())
        conditions.searchedColumns.emplace_back(column, column->GetItemIndex());
    return true;
}

bool CGRZReportPopulation::AddRecordRow(CGRZReportRows* rows, CGRZReportRecord* record, BOOL includePreview)
{
    if (!record->IsLocked() && !(record->IsVisible() && !m_control.IsRecordFiltered(record, m_filterText, includePreview)))
        return false;
    AddRow(rows, record);
    return true;
}

void CGRZReportPopulation::AddRow(CGRZReportRows* rows, CGRZReportRecord* record)
{
    CGRZReportRow* row = m_recycler.Take(record);
    if (!row)
    {
        row = m_control.CreateRow();
        row->InitRow(&m_control, record);
    }
    rows->Add(row);
    if (record->HasChildren())
    {
        m_control.BuildRowTree(row->GetChildren(), row, record->GetChildren());
        if (m_sortChildRows)
        {
            m_control.SortRows(row->GetChildren());
            row->GetChildren()->RenumberChildren(FALSE);
        }
    }
}

void CGRZReportPopulation::SortRows(CGRZReportRows* rows)
{
    if (!rows || rows->GetCount() == 0)
        return;
    if (m_rowCompareFunction && m_rowCompareFunction != &CGRZReportRows::CompareRows)
        rows->SortWith(m_rowCompareFunction);
    else if (m_control.m_columns->GetSortOrder()->GetCount() > 0 || m_control.m_columns->GetGroupsOrder()->GetCount() > 0)
        rows->Sort();
}

void CGRZReportPopulation::SortRowTree(CGRZReportRows* rows)
{
    if (!rows)
        return;
    m_control.SortRows(rows);
    // Each row takes its new position as it is visited: one pass over rows that the sort
    // has scattered through memory.
    for (int index = 0; index < rows->GetCount(); ++index)
    {
        CGRZReportRows::Prefetch(rows->GetAt(index + CGRZReportRows::prefetchDistance));
        CGRZReportRow* row = rows->GetAt(index);
        if (!row)
            continue;
        row->SetChildIndex(index);
        if (row->HasChildren() && (row->IsGroupRow() || m_sortChildRows))
            m_control.SortRowTree(row->GetChildren());
    }
}

int CGRZReportPopulation::BuildGroupTree()
{
    CGRZReportColumnOrder* groupsOrder = m_control.m_columns->GetGroupsOrder();
    const int levels = groupsOrder->GetCount();
    CGRZReportRows* tree = new CGRZReportRows;
    tree->Reserve(std::max(m_control.m_records->GetCount() / (levels + 1), 300));
    // Rows whose items' keys stand for their group captions compare by those keys alone:
    // the captions share the column caption and ": " before them.

    // The group row each level adds to, as long as the rows' captions equal its caption.
    std::vector<GroupLevel> current(static_cast<size_t>(levels));
    int created = 0;
    // The rows' references pass from the old top level to their group rows.
    std::vector<CGRZReportRow*> sorted = m_control.m_plainRows->DetachAll();
    const std::vector<int> firstNewLevels = FindGroupStartsOnWorkers(sorted);
    for (size_t index = 0; index < sorted.size(); ++index)
    {
        CGRZReportRows::PrefetchAhead(sorted, index);
        CGRZReportRow* row = sorted[index];
        if (!row)
            continue;
        CGRZReportRecord* record = row->GetRecord();
        CGRZReportRow* parent = nullptr;
        BOOL newGroups = FALSE; // a level above started a group: every deeper level does too
        // The row is in its previous row's groups above this level, in new ones from it on;
        // -1 when that is to be found here.
        const int firstNewLevel = firstNewLevels.empty() ? -1 : firstNewLevels[index];
        for (int level = 0; level < levels; ++level)
        {
            GroupLevel& group = current[static_cast<size_t>(level)];
            if (firstNewLevel >= 0 && level < firstNewLevel)
            {
                parent = group.row;
                continue;
            }
            CGRZReportColumn* column = groupsOrder->GetAt(level);
            CGRZReportRecordItem* item = record ? record->GetItem(column) : nullptr;
            GroupCaptionParts parts(item, column);
            if (firstNewLevel < 0 && !newGroups && group.row && group.Holds(parts, m_control.m_records))
            {
                parent = group.row;
                continue;
            }
            group.row = m_control.CreateGroupRow();
            group.row->InitRow(&m_control, nullptr);
            group.caption = parts.GetCaption();
            group.itemCaption = parts.itemCaption ? *parts.itemCaption : CString();
            group.byItemCaption = parts.itemCaption != nullptr;
            if (auto* groupRow = DynamicDowncast<CGRZReportGroupRow>(group.row))
                groupRow->SetCaption(group.caption);
            group.row->SetTreeDepth(level);
            group.row->SetGroupLevel(level);
            if (parent)
                parent->AddChild(group.row);
            else
                tree->Add(group.row);
            parent = group.row;
            newGroups = TRUE;
            ++created;
        }
        parent->AddChild(row);
    }
    m_control.m_plainRows->InternalRelease();
    m_control.m_plainRows = tree;
    return created;
}

std::vector<int> CGRZReportPopulation::FindGroupStartsOnWorkers(const std::vector<CGRZReportRow*>& sorted)
{
    // Equal captions compare equal by the records' comparison of texts, so a row whose
    // captions equal its previous row's is in that row's groups; a derived collection may
    // compare otherwise.
    CGRZReportRecords* records = m_control.m_records;
    if (typeid(*records) != typeid(CGRZReportRecords))
        return {};
    CGRZReportColumnOrder* groupsOrder = m_control.m_columns->GetGroupsOrder();
    const int levels = groupsOrder->GetCount();
    std::vector<CGRZReportColumn*> columns;
    for (int level = 0; level < levels; ++level)
        columns.push_back(groupsOrder->GetAt(level));
    std::vector<int> firstNewLevels(sorted.size(), -1);
    // The item caption a built-in item's key gives for its group caption, or null.
    auto itemCaption = [](CGRZReportRecordItem* item, CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY& key) {
        if (!item || !item->IsOfBuiltInKind())
            return static_cast<const CString*>(nullptr);
        item->GetKey(column, GRZ_REPORTRECORDITEM_KEY::groupCaption, key);
        return key.kind == GRZ_REPORTRECORDITEM_KEY::byText ? key.text : nullptr;
    };
    CGRZReportWorkers::ForEachBlock(sorted.size(), 8192, [&](size_t first, size_t last) {
        auto recordOf = [&](size_t index) {
            CGRZReportRow* row = index < last ? sorted[index] : nullptr;
            return row && CGRZReportRowOrder::IsBuiltInBodyRow(row) ? row->GetRecord() : nullptr;
        };
        for (size_t index = std::max<size_t>(first, 1); index < last; ++index)
        {
            // The row, its record, the item array and the items, each a step ahead.
            const size_t distance = CGRZReportRows::prefetchDistance;
            if (index + distance < last)
                CGRZReportRows::Prefetch(sorted[index + distance]);
            if (CGRZReportRecord* ahead = recordOf(index + distance * 3 / 4))
                CGRZReportRows::Prefetch(ahead);
            if (CGRZReportRecord* ahead = recordOf(index + distance / 2))
                CGRZReportRows::Prefetch(ahead->GetItemStorage());
            if (CGRZReportRecord* ahead = recordOf(index + distance / 4))
                for (CGRZReportColumn* column : columns)
                    CGRZReportRows::Prefetch(ahead->GetItem(column));
            CGRZReportRecord* previous = recordOf(index - 1);
            CGRZReportRecord* record = recordOf(index);
            if (!previous || !record)
                continue;
            int firstNew = levels;
            for (int level = 0; level < levels && firstNew == levels; ++level)
            {
                CGRZReportColumn* column = columns[static_cast<size_t>(level)];
                GRZ_REPORTRECORDITEM_KEY previousKey;
                GRZ_REPORTRECORDITEM_KEY key;
                const CString* previousCaption = itemCaption(previous->GetItem(column), column, previousKey);
                const CString* caption = itemCaption(record->GetItem(column), column, key);
                if (!previousCaption || !caption)
                {
                    firstNew = -1;
                    break;
                }
                if (records->CompareStrings(*previousCaption, *caption) != 0)
                    firstNew = level;
            }
            firstNewLevels[index] = firstNew;
        }
    });
    return firstNewLevels;
}

// [SECTION] Rebuilds

CRefPtr<CGRZReportRecord> CGRZReportPopulation::TakeFocusedRecord() const
{
    CGRZReportRow* row = m_control.GetFocusedRow();
    return CRefPtr<CGRZReportRecord>(row ? row->GetRecord() : nullptr);
}

void CGRZReportPopulation::ListRowTree(CGRZReportRecord* focusedRecord)
{
    m_control.m_focusedRowIndex[CGRZReportRow::kindBody] = -1;
    if (m_control.m_rows->GetCount() == 0)
        ForgetRowIndexShifts();
    // Each top-level row with its expanded descendants goes at the end of the visible list
    // in turn, as InsertRowAt would put them, a block of rows at a time: a block is listed
    // and searched for the focused record while its rows are still in the cache.
    const size_t blockRows = 512;
    std::vector<CGRZReportRow*> block;
    block.reserve(blockRows);
    for (int index = 0; index < m_control.m_plainRows->GetCount();)
    {
        block.clear();
        for (; index < m_control.m_plainRows->GetCount() && block.size() < blockRows; ++index)
        {
            CGRZReportRows::Prefetch(m_control.m_plainRows->GetAt(index + CGRZReportRows::prefetchDistance));
            CGRZReportRow* row = m_control.m_plainRows->GetAt(index);
            row->SetChildIndex(index);
            block.push_back(row);
            if (row->IsExpanded())
                CollectChildRows(row, block);
        }
        const int first = m_control.m_rows->GetCount();
        ListRows(first, block);
        for (size_t n = 0; focusedRecord && n < block.size(); ++n)
        {
            if (block[n]->GetRecord() != focusedRecord)
                continue;
            m_control.SetFocusedRowIndex(CGRZReportRow::kindBody, first + static_cast<int>(n));
            if (m_control.m_allowSelection)
                m_control.m_selectedRows->Select(block[n]);
        }
    }
}

bool CGRZReportPopulation::RecyclesRows() const
{
    return typeid(m_control) == typeid(CGRZReportControl);
}

void CGRZReportPopulation::ReleaseRowTree()
{
    const bool recycling = RecyclesRows();
    // The visible list's references first: the tree still holds every row it lists.
    std::vector<CGRZReportRow*> listed = m_control.m_rows->DetachAll();
    for (size_t n = 0; n < listed.size(); ++n)
    {
        if (n + CGRZReportRows::prefetchDistance < listed.size())
            CGRZReportRows::Prefetch(listed[n + CGRZReportRows::prefetchDistance]);
        if (CGRZReportRow* row = listed[n])
        {
            row->SetVisible(FALSE);
            row->SetIndex(-1);
            row->InternalRelease();
        }
    }
    // Then the tree, a level at a time: a row's children leave it before its last
    // reference goes, so that no row frees a subtree by recursion. Each level goes in
    // address order: the freed blocks then come back in that order for the next rows,
    // which a rebuild makes in record order and walks in it again.
    std::vector<CGRZReportRow*> level = m_control.m_plainRows->DetachAll();
    std::vector<CGRZReportRow*> nextLevel;
    while (!level.empty())
    {
        // The pool hands freed blocks back last first: a rebuild's rows mostly lie in
        // falling address order, which reversing puts in order at less cost than sorting.
        if (std::is_sorted(level.begin(), level.end(), std::greater<CGRZReportRow*>()))
            std::reverse(level.begin(), level.end());
        else
            std::sort(level.begin(), level.end());
        for (size_t n = 0; n < level.size(); ++n)
        {
            CGRZReportRows::PrefetchAhead(level, n);
            CGRZReportRow* row = level[n];
            if (!row)
                continue;
            if (row->HasChildren())
            {
                std::vector<CGRZReportRow*> children = row->GetChildren()->DetachAll();
                nextLevel.insert(nextLevel.end(), children.begin(), children.end());
            }
            row->SetVisible(FALSE);
            row->SetIndex(-1);
            if (recycling && CGRZReportRowRecycler::IsReusable(row, m_control.m_records))
                m_recycler.Keep(row);
            else
                row->InternalRelease();
        }
        level.swap(nextLevel);
        nextLevel.clear();
    }
}

void CGRZReportPopulation::RebuildRows()
{
    m_control.BeginCellEdit(nullptr);
    m_control.LockUpdates();
    CRefPtr<CGRZReportRecord> focusedRecord = TakeFocusedRecord();

    m_control.m_selectedRows->Clear();
    m_control.SetFocusedRowIndex(-1, -1);
    m_control.m_bodyLayout->Clear();
    if (RecyclesRows())
        m_recycler.Begin(m_control.m_records);
    ReleaseRowTree();
    m_control.m_headerRows->RemoveAll();
    m_control.m_footerRows->RemoveAll();

    {
        // The filter writes the captions of every record.
        CGRZReportRecordItemDateTime::CLocaleTextScope localeTexts;
        m_control.BuildRowTree(m_control.m_plainRows, nullptr, m_control.m_records);
    }
    m_recycler.End();
    m_topLevelRowCount = m_control.m_plainRows->GetCount();
    m_control.SortRows(m_control.m_plainRows);
    int groupRows = m_control.m_columns->GetGroupsOrder()->GetCount() > 0 ? m_control.BuildGroupTree() : 0;
    m_control.m_rows->Reserve(m_control.m_records->GetCount() + groupRows + 10);
    ListRowTree(focusedRecord.Get());

    BuildRecordRows(m_control.m_headerRows, m_control.m_headerRecords, CGRZReportRow::kindHeaderRecord);
    BuildRecordRows(m_control.m_footerRows, m_control.m_footerRecords, CGRZReportRow::kindFooterRecord);
    m_control.m_header->RefreshGroupedColumnCount();
    m_control.UpdateScrollBars(); // lays the control out first
    m_control.m_header->RefreshFieldChooser();

    if (m_control.GetFocusedRowIndex(CGRZReportRow::kindBody) == -1)
    {
        m_control.ScrollRowToTop(0);
        if (CGRZReportRow* first = m_control.m_rows->GetAt(0))
        {
            m_control.SetFocusedRowIndex(CGRZReportRow::kindBody, 0);
            if (m_control.m_allowSelection)
                m_control.m_selectedRows->Select(first);
        }
    }
    else
    {
        m_control.EnsureRowVisible(m_control.GetFocusedRow());
    }
    if (!m_control.m_focusedColumn && m_control.m_focusSubItems)
        m_control.m_focusedColumn = m_control.m_columns->GetFirstVisibleColumn();
    m_control.UnlockUpdates();
}

void CGRZReportPopulation::ResortRows()
{
    m_control.BeginCellEdit(nullptr);
    m_control.SortRowTree(m_control.m_plainRows);
    CRefPtr<CGRZReportRecord> focusedRecord = TakeFocusedRecord();
    m_control.m_rows->RemoveAll(TRUE);
    m_control.m_bodyLayout->Clear();
    ListRowTree(focusedRecord.Get());
    m_control.m_header->RefreshGroupedColumnCount();
    m_control.UpdateLayout();
    m_control.Redraw();
}

void CGRZReportPopulation::BuildRecordRows(CGRZReportRows* rows, CGRZReportRecords* records, int kind)
{
    rows->RemoveAll();
    for (int index = 0; index < records->GetCount(); ++index)
    {
        CGRZReportRow* row = m_control.CreateHeaderFooterRow();
        row->InitRow(&m_control, records->GetAt(index));
        row->SetIndex(index);
        row->SetRowKind(kind);
        row->SetGroupLevel(0);
        rows->Add(row);
    }
}

void CGRZReportPopulation::RebuildHeaderRecordRows()
{
    m_control.BeginCellEdit(nullptr);
    m_control.LockUpdates();
    BuildRecordRows(m_control.m_headerRows, m_control.m_headerRecords, CGRZReportRow::kindHeaderRecord);
    FinishRecordRowsRebuild();
}

void CGRZReportPopulation::RebuildFooterRecordRows()
{
    m_control.BeginCellEdit(nullptr);
    m_control.LockUpdates();
    BuildRecordRows(m_control.m_footerRows, m_control.m_footerRecords, CGRZReportRow::kindFooterRecord);
    FinishRecordRowsRebuild();
}

void CGRZReportPopulation::FinishRecordRowsRebuild()
{
    m_control.m_header->RefreshGroupedColumnCount();
    m_control.UpdateScrollBars(); // lays the control out first
    m_control.m_header->RefreshFieldChooser();
    m_control.UnlockUpdates();
}

// [SECTION] Visible list

int CGRZReportPopulation::InsertRowAt(int index, CGRZReportRow* row)
{
    if (!row)
        return 0;
    std::vector<CGRZReportRow*> block = {row};
    if (row->IsExpanded())
        CollectChildRows(row, block);
    ListRows(index, block);
    return static_cast<int>(block.size());
}

int CGRZReportPopulation::InsertChildRows(int index, CGRZReportRow* row)
{
    if (!row || !row->HasChildren())
        return 0;
    std::vector<CGRZReportRow*> block;
    CollectChildRows(row, block);
    ListRows(index + 1, block);
    return static_cast<int>(block.size());
}

void CGRZReportPopulation::CollectChildRows(CGRZReportRow* row, std::vector<CGRZReportRow*>& block)
{
    if (!row->HasChildren())
        return;
    CGRZReportRows* children = row->GetChildren();
    for (int n = 0; n < children->GetCount(); ++n)
    {
        CGRZReportRows::Prefetch(children->GetAt(n + CGRZReportRows::prefetchDistance));
        CGRZReportRow* child = children->GetAt(n);
        child->SetTreeDepth(row->GetTreeDepth() + 1);
        child->SetGroupLevel(row->GetGroupLevel() + (row->IsGroupRow() ? 1 : 0));
        block.push_back(child);
        if (child->IsExpanded())
            CollectChildRows(child, block);
    }
}

void CGRZReportPopulation::ListRows(int index, const std::vector<CGRZReportRow*>& block)
{
    // One insertion for the whole block: row by row, the rows after it would move once per row.
    m_control.m_rows->InsertRows(index, block);
    for (size_t n = 0; n < block.size(); ++n)
    {
        if (n + CGRZReportRows::prefetchDistance < block.size())
            CGRZReportRows::Prefetch(block[n + CGRZReportRows::prefetchDistance]);
        CGRZReportRow* row = block[n];
        row->InternalAddRef();
        row->SetVisible(TRUE);
        row->SetIndex(index++);
    }
}

void CGRZReportPopulation::ExpandRow(CGRZReportRow* row)
{
    if (!row || row->GetIndex() < 0)
        return;
    int index = row->GetIndex();
    int inserted = m_control.InsertChildRows(index, row);
    if (inserted == 0)
        return;
    m_control.m_selectedRows->InsertShift(index, inserted);
    int& focused = m_control.m_focusedRowIndex[CGRZReportRow::kindBody];
    if (focused > index)
        focused += inserted;
}

void CGRZReportPopulation::CollapseRow(CGRZReportRow* row)
{
    if (!row || row->GetIndex() < 0)
        return;
    int index = row->GetIndex();
    int removed = 0;
    for (CGRZReportRow* next; (next = m_control.m_rows->GetAt(index + 1 + removed)) != nullptr && next->HasAncestor(row);
         ++removed)
    {
        next->SetVisible(FALSE);
        next->SetIndex(-1);
    }
    if (removed == 0)
        return;
    m_control.m_rows->RemoveRange(index + 1, removed);
    m_control.m_selectedRows->RemoveShift(index, removed);
    int& focused = m_control.m_focusedRowIndex[CGRZReportRow::kindBody];
    if (focused >= index + 1)
        focused = std::max(focused - removed, index);
}

// The selection already holds positions of the visible list (expansion and collapse
// shift it), so renumbering gives each row its position and leaves the selection alone.
void CGRZReportPopulation::ReindexRows(BOOL updateScrollBars, BOOL reverse)
{
    int count = m_control.m_rows->GetCount();
    for (int n = 0; n < count; ++n)
    {
        int position = reverse ? count - 1 - n : n;
        if (CGRZReportRow* row = m_control.m_rows->GetAt(position))
            row->SetIndex(position);
    }
    ForgetRowIndexShifts();
    if (updateScrollBars)
        m_control.UpdateScrollBars();
}

void CGRZReportPopulation::RequestReindex(BOOL updateScrollBars, BOOL reverse)
{
    if (!m_control.IsUpdateLocked())
        m_control.ReindexRows(updateScrollBars, reverse);
    else
        m_reindexPending = TRUE;
}

void CGRZReportPopulation::EndBatch()
{
    if (!m_reindexPending)
        return;
    m_reindexPending = FALSE;
    m_control.ReindexRows(TRUE, FALSE);
}

void CGRZReportPopulation::ExpandAll()
{
    SetAllExpanded(TRUE);
}

void CGRZReportPopulation::CollapseAll()
{
    SetAllExpanded(FALSE);
}

void CGRZReportPopulation::SetAllExpanded(BOOL expanded)
{
    m_control.LockUpdates();
    // From the last row up: rows that open or close below the walk are not visited.
    for (int index = m_control.m_rows->GetCount() - 1; index >= 0; --index)
        if (CGRZReportRow* row = m_control.m_rows->GetAt(index))
            row->SetExpanded(expanded);
    m_control.UnlockUpdates();
    m_control.EnsureRowVisible(m_control.GetFocusedRow());
}

// [SECTION] Incremental operations

void CGRZReportPopulation::AddRecordInPlace(CGRZReportRecord* record, CGRZReportRecord* parentRecord, int rowIndex,
                                         int recordIndex)
{
    if (!record)
        return;
    CGRZReportRecords* collection = parentRecord ? parentRecord->GetChildren() : m_control.m_records;
    if (record->GetRecords() != collection)
    {
        if (recordIndex >= 0 && recordIndex < collection->GetCount())
            collection->InsertAt(recordIndex, record);
        else
            collection->Add(record);
    }
    if (!record->IsVisible())
        return;

    CGRZReportRow* parentRow = nullptr;
    if (parentRecord)
    {
        // A parent without a row shows none of its children either.
        parentRow = m_control.m_plainRows->SearchRowTree(parentRecord);
        if (!parentRow)
            return;
    }
    CGRZReportRow* row = m_control.CreateRow();
    row->InitRow(&m_control, record);
    CGRZReportRow* placed = row; // what enters the tree: the row, or its top new group row

    if (parentRow)
    {
        CGRZReportRows* children = parentRow->GetChildren();
        children->InsertInTree(rowIndex >= 0 && rowIndex < children->GetCount() ? rowIndex : children->GetCount(), row);
        row->SetTreeDepth(parentRow->GetTreeDepth() + 1);
        row->SetGroupLevel(parentRow->GetGroupLevel());
    }
    else
    {
        BOOL insertAfter = FALSE;
        CGRZReportRow* position = m_control.m_plainRows->FindInsertPosition(row, insertAfter);
        CGRZReportColumnOrder* groupsOrder = m_control.m_columns->GetGroupsOrder();
        const int levels = groupsOrder->GetCount();
        if (levels > 0 && (!position || position->IsGroupRow()))
        {
            // New group rows from the level the position stands at down to the last level.
            CGRZReportRow* parent = nullptr;
            for (int level = position ? position->GetGroupLevel() : 0; level < levels; ++level)
            {
                CGRZReportRow* group = m_control.CreateGroupRow();
                group->InitRow(&m_control, nullptr);
                CGRZReportColumn* column = groupsOrder->GetAt(level);
                if (auto* groupRow = DynamicDowncast<CGRZReportGroupRow>(group))
                    groupRow->SetCaption(GroupTextOf(record, column));
                group->SetTreeDepth(level);
                group->SetGroupLevel(level);
                if (parent)
                    parent->AddChild(group);
                else
                    placed = group;
                parent = group;
            }
            // A group tree deeper than the order (changed without a rebuild) needs no new
            // group row here: the row then goes beside the position like any other.
            if (parent)
            {
                parent->AddChild(row);
                row->SetTreeDepth(levels);
                row->SetGroupLevel(levels);
            }
        }
        if (position)
        {
            CGRZReportRows* siblings = position->GetParentRows();
            if (placed == row)
            {
                row->SetTreeDepth(position->GetTreeDepth());
                row->SetGroupLevel(position->GetGroupLevel());
            }
            siblings->InsertInTree(position->GetChildIndex() + (insertAfter ? 1 : 0), placed);
        }
        else
        {
            m_control.m_plainRows->InsertInTree(m_control.m_plainRows->GetCount(), placed);
        }
    }

    // Into the visible list when every ancestor is expanded: before the row that follows
    // it in the tree, or at the end.
    NumberPendingRows();
    BOOL listed = TRUE;
    for (CGRZReportRow* ancestor = placed->GetParentRow(); ancestor && listed; ancestor = ancestor->GetParentRow())
        listed = ancestor->IsExpanded() && ancestor->IsVisible();
    if (listed)
    {
        int index = m_control.m_rows->GetCount();
        for (CGRZReportRow* from = placed; from; from = from->GetParentRow())
        {
            CGRZReportRow* next = from->HasNextSibling();
            if (next && next->IsVisible())
            {
                index = next->GetIndex();
                break;
            }
        }
        int inserted = m_control.InsertRowAt(index, placed);
        m_control.m_selectedRows->InsertShift(index - 1, inserted);
        ShiftRowIndexes(index, inserted);
        // The new rows were listed at their places: the shift is not theirs.
        for (int position = index; position < index + inserted; ++position)
            m_control.m_rows->GetAt(position)->SetIndex(position);
    }

    if (record->HasChildren())
    {
        CGRZReportRecords* children = record->GetChildren();
        for (int index = 0; index < children->GetCount(); ++index)
            m_control.AddRecordInPlace(children->GetAt(index), record, -1, -1);
    }
}

int CGRZReportPopulation::UnlistRow(CGRZReportRow* row)
{
    int index = row->GetIndex();
    if (!row->IsVisible() || m_control.m_rows->GetAt(index) != row)
        return -1;
    int count = 1;
    while (CGRZReportRow* next = m_control.m_rows->GetAt(index + count))
    {
        if (!next->HasAncestor(row))
            break;
        ++count;
    }
    for (int position = index; position < index + count; ++position)
    {
        CGRZReportRow* listed = m_control.m_rows->GetAt(position);
        if (m_control.m_selectedRows->Contains(listed))
            m_control.m_selectedRows->Remove(listed);
        listed->SetVisible(FALSE);
        listed->SetIndex(-1);
    }
    m_control.m_rows->RemoveRange(index, count);
    m_control.m_selectedRows->RemoveShift(index - 1, count);
    ShiftRowIndexes(index + count, -count);
    return index;
}

void CGRZReportPopulation::NumberPendingRows()
{
    if (m_reindexPending)
        m_control.ReindexRows(FALSE, FALSE);
}

void CGRZReportPopulation::RenumberRows(int first)
{
    for (int position = std::max(first, 0); position < m_control.m_rows->GetCount(); ++position)
    {
        CGRZReportRows::Prefetch(m_control.m_rows->GetAt(position + CGRZReportRows::prefetchDistance));
        m_control.m_rows->GetAt(position)->SetIndex(position);
    }
}

BOOL CGRZReportPopulation::RemoveRecordInPlace(CGRZReportRecord* record, BOOL updateScrollBars, BOOL removeFromRecords)
{
    m_control.BeginCellEdit(nullptr);
    if (!record || !m_control.m_records)
        return FALSE;
    BOOL removed = FALSE;
    if (record->HasChildren())
    {
        CGRZReportRecords* children = record->GetChildren();
        for (int index = children->GetCount() - 1; index >= 0; --index)
            if (CGRZReportRecord* child = children->GetAt(index))
                m_control.RemoveRecordInPlace(child, updateScrollBars, FALSE);
    }

    NumberPendingRows();
    if (CGRZReportRow* row = m_control.m_plainRows->SearchRowTree(record))
    {
        // A group row left empty goes too, and so on upwards.
        CGRZReportRows* affected = nullptr;
        for (;;)
        {
            CGRZReportRow* parent = row->GetParentRow();
            affected = row->GetParentRows();
            UnlistRow(row);
            if (affected)
            {
                if (affected->GetAt(row->GetChildIndex()) == row)
                    affected->RemoveAt(row->GetChildIndex());
                else
                    affected->Remove(row);
            }
            if (!parent || !parent->IsGroupRow() || parent->HasChildren())
                break;
            row = parent;
        }
        if (affected)
            affected->RenumberChildren(FALSE);
        removed = TRUE;
    }

    if (removeFromRecords && record->GetRecords() && record->GetRecords()->Remove(record) != -1)
        removed = TRUE;

    int& focused = m_control.m_focusedRowIndex[CGRZReportRow::kindBody];
    focused = std::min(focused, m_control.m_rows->GetCount() - 1);
    if (removed && updateScrollBars)
        m_control.UpdateScrollBars();
    return removed;
}

BOOL CGRZReportPopulation::RemoveRowInPlace(CGRZReportRow* row, BOOL updateScrollBars)
{
    m_control.BeginCellEdit(nullptr);
    if (!row)
        return FALSE;
    if (!row->IsGroupRow())
        return m_control.RemoveRecordInPlace(row->GetRecord(), updateScrollBars, TRUE);

    HCURSOR previousCursor = ::SetCursor(::LoadCursorA(nullptr, IDC_WAIT));
    // The group row goes with its last row; keep it until the loop is done.
    CRefPtr<CGRZReportRow> keepAlive(row);
    CGRZReportRows* children = row->GetChildren();
    for (int index = children->GetCount() - 1; index >= 0; --index)
        if (index < children->GetCount())
            m_control.RemoveRowInPlace(children->GetAt(index), updateScrollBars);
    ::SetCursor(previousCursor);
    return TRUE;
}

void CGRZReportPopulation::RepositionRecord(CGRZReportRecord* record, BOOL force)
{
    CGRZReportRecords* holder = record ? record->GetRecords() : nullptr;
    CGRZReportRecord* parentRecord = holder ? holder->GetOwnerRecord() : nullptr;
    if (!holder || (parentRecord && !force))
    {
        m_control.Redraw();
        return;
    }
    record->AddRefSubtree();
    CGRZReportRow* row = m_control.m_plainRows->SearchRowTree(record);
    int childIndex = row ? row->GetChildIndex() : -1;
    int recordIndex = record->GetIndex();
    m_control.RemoveRecordInPlace(record, FALSE, TRUE);
    record->InternalAddRef(); // the collection's, handed back with the record
    m_control.AddRecordInPlace(record, parentRecord, childIndex, recordIndex);
    record->ReleaseSubtree();
    m_control.Redraw();
}

// [SECTION] Index shifts

int CGRZReportPopulation::FindShiftedRowIndex(const CGRZReportRow* row, int index) const
{
    // When the shifts were last forgotten every listed row's index was its position,
    // whether it was renumbered then or stood before every row that had moved, and a row
    // numbered since had its position then: the shifts recorded after that moment give
    // its position now. The row does not keep the moment, but only the right shifts (or
    // ones that agree with them) put it where it stands, the newest moment tried first.
    const CGRZReportRows* rows = m_control.m_rows;
    for (size_t first = m_indexShifts.size() + 1; first-- > 0;)
    {
        int candidate = index;
        for (size_t n = first; n < m_indexShifts.size() && candidate >= 0; ++n)
            if (candidate >= m_indexShifts[n].from)
                candidate += m_indexShifts[n].by;
        if (rows->GetAt(candidate) == row)
            return candidate;
    }
    return index;
}

void CGRZReportPopulation::ShiftRowIndexes(int from, int by)
{
    // Each recorded shift costs every later index read a step; past this many, renumbering
    // the rows from the first that moved costs less.
    const size_t longestRecord = 64;
    // Nothing when no row stood at `from` or after before the change.
    if (by == 0 || from >= m_control.m_rows->GetCount() - by)
        return;
    m_indexShifts.push_back({from, by});
    if (m_indexShifts.size() < longestRecord)
        return;
    int firstMoved = m_control.m_rows->GetCount();
    for (const RowIndexShift& shift : m_indexShifts)
        firstMoved = std::min(firstMoved, shift.from + std::min(shift.by, 0));
    RenumberRows(firstMoved);
    ForgetRowIndexShifts();
}

void CGRZReportPopulation::ForgetRowIndexShifts()
{
    m_indexShifts.clear();
}
