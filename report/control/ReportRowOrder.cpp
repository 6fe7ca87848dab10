#include "report/control/ReportRowOrder.h"

#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportWorkers.h"

#include <mbstring.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <typeinfo>

namespace
{
// -r without overflowing at INT_MIN: item comparisons may return any int.
int Negate(int r)
{
    return r == INT_MIN ? INT_MAX : -r;
}

// A group row stands for its first row (through nested group rows); null when it has none.
CGRZReportRow* FirstBodyRow(CGRZReportRow* row)
{
    while (row && !row->GetRecord() && row->HasChildren())
        row = row->GetChildren()->GetAt(0);
    return row && row->GetRecord() ? row : nullptr;
}

// [SECTION] Sort keys
// Sorting compares every row about log2(n) times. The values those item comparisons read
// are taken out of the items once, as the keys the items give (GetKey); a column whose
// items give keys of different kinds, or none, compares its items as the comparison does.

enum class KeyKind
{
    number, // by value
    date,   // a valid date's day count, by value
    text,   // with the records' case rule
    items   // the items' own comparison
};

KeyKind KindOfKey(const GRZ_REPORTRECORDITEM_KEY& key)
{
    switch (key.kind)
    {
    case GRZ_REPORTRECORDITEM_KEY::byNumber:
        return KeyKind::number;
    case GRZ_REPORTRECORDITEM_KEY::byDays:
        return KeyKind::date;
    case GRZ_REPORTRECORDITEM_KEY::byText:
        return KeyKind::text;
    case GRZ_REPORTRECORDITEM_KEY::byItem:
        break;
    }
    return KeyKind::items;
}

union SortKey
{
    double number;
    size_t textOffset; // where the text starts in its piece's copy of the texts, while they grow
    const char* text;  // in that copy, once it is complete
    CGRZReportRecordItem* item;
};

struct KeyColumn
{
    CGRZReportColumn* column;
    BOOL grouping; // a group-order column: CompareForGrouping
    BOOL increasing;
    KeyKind kind;
};

// One row in the sort: the keys of its first two columns inline, those of later columns
// in a table by position. With byte-wise text comparison the first text key's first
// eight bytes stand inline too, so that most comparisons decide without reaching the text.
struct SortEntry
{
    SortKey keys[2];
    unsigned long long textPrefix; // big-endian, zero-padded after the text's end
    CGRZReportRow* row;
    int recordIndex;
    int position; // before the sort: ties the comparison leaves open keep it
};

// The text's first eight bytes as a number that orders as the bytes do.
unsigned long long TextPrefix(const char* text)
{
    unsigned long long prefix = 0;
    for (int n = 0; n < 8; ++n)
    {
        prefix <<= 8;
        if (*text)
            prefix |= static_cast<unsigned char>(*text++);
    }
    return prefix;
}

// How the records compare texts: the case rule of the collection that holds them.
enum class TextRule
{
    bytes,     // case-sensitive in a single-byte code page, where _mbscmp is strcmp
    multibyte, // _mbscmp
    noCase     // _mbsicmp
};

bool IsSingleByteCodePage()
{
    for (unsigned int c = 0; c < 256; ++c)
        if (_ismbblead(c))
            return false;
    return true;
}

// Four loads stand between a row and its first keys: the row, its record, the record's
// item array and the item. Before rows[index] is read, each is asked for a few rows
// ahead of its use, the row first (further ahead than what is read through it).
// With `builtInOnly`, only through rows of the built-in class.
void PrefetchKeysAhead(const std::vector<CGRZReportRow*>& rows, size_t index, const std::vector<KeyColumn>& columns,
                       size_t end, bool builtInOnly)
{
    auto recordAhead = [&](size_t distance) -> CGRZReportRecord* {
        if (index + distance >= end || !rows[index + distance])
            return nullptr;
        CGRZReportRow* row = rows[index + distance];
        return !builtInOnly || CGRZReportRowOrder::IsBuiltInBodyRow(row) ? row->GetRecord() : nullptr;
    };
    if (index + 16 < end)
        CGRZReportRows::Prefetch(rows[index + 16]);
    if (CGRZReportRecord* record = recordAhead(12))
        CGRZReportRows::Prefetch(record);
    if (CGRZReportRecord* record = recordAhead(8))
        CGRZReportRows::Prefetch(record->GetItemStorage());
    if (CGRZReportRecord* record = recordAhead(4))
        for (size_t c = 0; c < columns.size() && c < 2; ++c)
            CGRZReportRows::Prefetch(record->GetItem(columns[c].column));
}

// Puts into `rows` the rows of entries whose only key is a number or a day count (no
// NaN among them), sorted. The sort moves the key, the tie-breaks and the row alone,
// half an entry: it is bound by what it moves.
void SortByOneNumber(const std::vector<SortEntry>& entries, BOOL increasing, std::vector<CGRZReportRow*>& rows)
{
    struct NumberEntry
    {
        double key;
        int recordIndex;
        int position;
        CGRZReportRow* row;
    };
    std::vector<NumberEntry> numbers(entries.size());
    for (size_t n = 0; n < entries.size(); ++n)
        numbers[n] = {entries[n].keys[0].number, entries[n].recordIndex, entries[n].position, entries[n].row};
    auto tieBreak = [](const NumberEntry& a, const NumberEntry& b) {
        return a.recordIndex != b.recordIndex ? a.recordIndex < b.recordIndex : a.position < b.position;
    };
    if (increasing)
        CGRZReportWorkers::Sort(numbers, [&](const NumberEntry& a, const NumberEntry& b) {
            return a.key != b.key ? a.key < b.key : tieBreak(a, b);
        });
    else
        CGRZReportWorkers::Sort(numbers, [&](const NumberEntry& a, const NumberEntry& b) {
            return a.key != b.key ? a.key > b.key : tieBreak(a, b);
        });
    for (size_t n = 0; n < numbers.size(); ++n)
        rows[n] = numbers[n].row;
}

// What the key pass found over one piece of the rows.
struct KeyPiece
{
    explicit KeyPiece(size_t columnCount) : firstKind(columnCount, KeyKind::items), mixed(columnCount, FALSE) {}

    size_t first = 0;
    size_t last = 0;
    std::vector<char> texts;         // the piece's text keys, each with its null
    std::vector<KeyKind> firstKind;  // the kind of each column's key in the piece's first row
    std::vector<BOOL> mixed;         // a column whose keys differ from that kind (or from the case rule)
    int ignoreCase = -1;             // the case rule of the piece's first text key
    bool bodyRows = false;           // the first row is a body row
    bool failed = false;             // a row without a record, or body rows beside group rows
    bool derived = false;            // an item not of a built-in kind, when only those were to be asked
    BOOL numbersOrdered = TRUE;      // no number key is NaN
};

// Takes the keys of rows [first, last) into `entries` and `moreKeys`: the text keys'
// offsets are into the piece's buffer. With `builtInOnly`, stops at a row or an item of a
// class that is not built in (a group row among them), whose keys are then to be asked
// for on the calling thread.
void ExtractKeys(const std::vector<CGRZReportRow*>& rows, size_t first, size_t last,
                 const std::vector<KeyColumn>& columns, std::vector<SortEntry>& entries, std::vector<SortKey>& moreKeys,
                 bool builtInOnly, KeyPiece& piece)
{
    piece.first = first;
    piece.last = last;
    const size_t moreCount = columns.size() > 2 ? columns.size() - 2 : 0;
    for (size_t n = first; n < last; ++n)
    {
        PrefetchKeysAhead(rows, n, columns, last, builtInOnly);
        CGRZReportRow* row = rows[n];
        if (builtInOnly && !CGRZReportRowOrder::IsBuiltInBodyRow(row))
        {
            piece.derived = true;
            return;
        }
        CGRZReportRow* firstRow = row->GetRecord() ? row : FirstBodyRow(row);
        CGRZReportRecord* record = firstRow ? firstRow->GetRecord() : nullptr;
        if (n == first)
            piece.bodyRows = row->GetRecord() != nullptr;
        if (!record || piece.bodyRows != (row->GetRecord() != nullptr))
        {
            piece.failed = true;
            return;
        }
        SortEntry& entry = entries[n];
        entry.row = row;
        entry.recordIndex = record->GetIndex();
        entry.position = static_cast<int>(n);
        for (size_t c = 0; c < columns.size(); ++c)
        {
            const KeyColumn& column = columns[c];
            CGRZReportRecordItem* item = record->GetItem(column.column);
            if (builtInOnly && item && !item->IsOfBuiltInKind())
            {
                piece.derived = true;
                return;
            }
            GRZ_REPORTRECORDITEM_KEY itemKey;
            if (item)
                item->GetKey(column.column,
                             column.grouping ? GRZ_REPORTRECORDITEM_KEY::groupOrder : GRZ_REPORTRECORDITEM_KEY::sortOrder,
                             itemKey);
            KeyKind kind = KindOfKey(itemKey);
            if (kind == KeyKind::text)
            {
                if (piece.ignoreCase < 0)
                    piece.ignoreCase = itemKey.ignoreCase ? 1 : 0;
                else if ((piece.ignoreCase != 0) != (itemKey.ignoreCase != FALSE))
                    piece.mixed[c] = TRUE;
            }
            if (n == first)
                piece.firstKind[c] = kind;
            else if (kind != piece.firstKind[c])
                piece.mixed[c] = TRUE;
            if (piece.mixed[c])
                continue;
            SortKey& key = c < 2 ? entry.keys[c] : moreKeys[n * moreCount + c - 2];
            switch (kind)
            {
            case KeyKind::number:
                key.number = itemKey.number;
                piece.numbersOrdered = piece.numbersOrdered && key.number == key.number;
                break;
            case KeyKind::date:
                key.number = itemKey.number;
                break;
            case KeyKind::text:
            {
                const CString& text = *itemKey.text;
                key.textOffset = piece.texts.size();
                piece.texts.insert(piece.texts.end(), text.GetString(), text.GetString() + text.GetLength() + 1);
                break;
            }
            case KeyKind::items:
                key.item = item;
                break;
            }
        }
    }
}

class CKeyComparison
{
public:
    // `moreKeys`: the keys of the third and later columns by position; `prefixColumn`: the
    // column whose text prefix the entries hold, or -1.
    CKeyComparison(const std::vector<KeyColumn>& columns, const SortKey* moreKeys, TextRule rule, int prefixColumn)
        : m_columns(columns), m_moreKeys(moreKeys), m_moreCount(columns.size() > 2 ? columns.size() - 2 : 0),
          m_rule(rule), m_prefixColumn(prefixColumn)
    {
    }

    bool operator()(const SortEntry& a, const SortEntry& b) const
    {
        for (size_t n = 0; n < m_columns.size(); ++n)
        {
            const SortKey& keyA = n < 2 ? a.keys[n] : m_moreKeys[static_cast<size_t>(a.position) * m_moreCount + n - 2];
            const SortKey& keyB = n < 2 ? b.keys[n] : m_moreKeys[static_cast<size_t>(b.position) * m_moreCount + n - 2];
            int r = static_cast<int>(n) == m_prefixColumn ? ComparePrefixedTexts(a, b, keyA, keyB)
                                                         : CompareKeys(m_columns[n], keyA, keyB);
            if (r != 0)
                return (m_columns[n].increasing ? r : Negate(r)) < 0;
        }
        if (a.recordIndex != b.recordIndex)
            return a.recordIndex < b.recordIndex;
        return a.position < b.position;
    }

private:
    // strcmp, read from the inline prefixes as far as they reach.
    static int ComparePrefixedTexts(const SortEntry& a, const SortEntry& b, const SortKey& keyA, const SortKey& keyB)
    {
        if (a.textPrefix != b.textPrefix)
            return a.textPrefix < b.textPrefix ? -1 : 1;
        // Equal prefixes that end inside the eight bytes are equal texts.
        if ((a.textPrefix & 0xFF) == 0)
            return 0;
        return std::strcmp(keyA.text + 8, keyB.text + 8);
    }

    int CompareKeys(const KeyColumn& column, const SortKey& a, const SortKey& b) const
    {
        switch (column.kind)
        {
        case KeyKind::number:
            return a.number > b.number ? 1 : (a.number < b.number ? -1 : 0);
        case KeyKind::date:
            return a.number == b.number ? 0 : (b.number < a.number ? 1 : -1);
        case KeyKind::text:
            return CompareTexts(a.text, b.text);
        case KeyKind::items:
            break;
        }
        if (!a.item || !b.item)
            return 0;
        return column.grouping ? a.item->CompareForGrouping(column.column, b.item) : a.item->Compare(column.column, b.item);
    }

    int CompareTexts(const char* a, const char* b) const
    {
        const auto* bytesA = reinterpret_cast<const unsigned char*>(a);
        const auto* bytesB = reinterpret_cast<const unsigned char*>(b);
        switch (m_rule)
        {
        case TextRule::bytes:
            return std::strcmp(a, b);
        case TextRule::multibyte:
            return _mbscmp(bytesA, bytesB);
        case TextRule::noCase:
            break;
        }
        return _mbsicmp(bytesA, bytesB);
    }

    const std::vector<KeyColumn>& m_columns;
    const SortKey* m_moreKeys;
    size_t m_moreCount;
    TextRule m_rule;
    int m_prefixColumn;
};
} // namespace

CGRZReportRowOrder::CGRZReportRowOrder(CGRZReportControl* control)
{
    if (!control)
        return;
    m_groupsOrder = control->GetColumns()->GetGroupsOrder();
    m_sortOrder = control->GetColumns()->GetSortOrder();
}

bool CGRZReportRowOrder::IsBuiltInBodyRow(const CGRZReportRow* row)
{
    const std::type_info& rowClass = typeid(*row);
    return rowClass == typeid(CGRZReportRow_Batch) || rowClass == typeid(CGRZReportRow);
}

BOOL CGRZReportRowOrder::IsEmpty() const
{
    return (!m_groupsOrder || m_groupsOrder->GetCount() == 0) && (!m_sortOrder || m_sortOrder->GetCount() == 0);
}

int CGRZReportRowOrder::Compare(CGRZReportRow* a, CGRZReportRow* b) const
{
    CGRZReportRecord* recordA = a->GetRecord();
    CGRZReportRecord* recordB = b->GetRecord();
    if (!recordA && !recordB)
    {
        if (!a->HasChildren() || !b->HasChildren())
            return 0;
        return Compare(a->GetChildren()->GetAt(0), b->GetChildren()->GetAt(0));
    }
    if (recordA == recordB || !recordA || !recordB)
        return 0;
    if (int r = CompareItems(recordA, recordB, FALSE))
        return r;
    return recordA->GetIndex() > recordB->GetIndex() ? 1 : -1;
}

int CGRZReportRowOrder::CompareForInsert(CGRZReportRow* a, CGRZReportRow* b) const
{
    a = FirstBodyRow(a);
    b = FirstBodyRow(b);
    if (!a || !b)
        return 0;
    CGRZReportRecord* recordA = a->GetRecord();
    CGRZReportRecord* recordB = b->GetRecord();
    if (int r = CompareItems(recordA, recordB, TRUE))
        return r;
    if (recordA->GetIndex() == recordB->GetIndex())
        return 0;
    return recordA->GetIndex() > recordB->GetIndex() ? 1 : -1;
}

int CGRZReportRowOrder::CompareItems(CGRZReportRecord* a, CGRZReportRecord* b, BOOL insertion) const
{
    for (int n = 0; m_groupsOrder && n < m_groupsOrder->GetCount(); ++n)
    {
        CGRZReportColumn* column = m_groupsOrder->GetAt(n);
        if (!column->IsOrderingGroups())
            continue;
        CGRZReportRecordItem* itemA = a->GetItem(column);
        CGRZReportRecordItem* itemB = b->GetItem(column);
        if (!itemA || !itemB)
            continue;
        if (int r = itemA->CompareForGrouping(column, itemB))
        {
            if (insertion && n > 0)
                return -1;
            return column->IsSortedIncreasing() ? r : Negate(r);
        }
    }
    for (int n = 0; m_sortOrder && n < m_sortOrder->GetCount(); ++n)
    {
        CGRZReportColumn* column = m_sortOrder->GetAt(n);
        CGRZReportRecordItem* itemA = a->GetItem(column);
        CGRZReportRecordItem* itemB = b->GetItem(column);
        if (!itemA || !itemB)
            continue;
        if (int r = itemA->Compare(column, itemB))
            return column->IsSortedIncreasing() ? r : Negate(r);
    }
    return 0;
}

void CGRZReportRowOrder::Sort(std::vector<CGRZReportRow*>& rows) const
{
    // Empty entries have no place in the order: they go last.
    auto end = std::stable_partition(rows.begin(), rows.end(), [](CGRZReportRow* row) { return row != nullptr; });
    const size_t count = static_cast<size_t>(end - rows.begin());
    auto sortByComparison = [&] {
        std::stable_sort(rows.begin(), end, [this](CGRZReportRow* a, CGRZReportRow* b) { return Compare(a, b) < 0; });
    };

    std::vector<KeyColumn> columns;
    for (int n = 0; m_groupsOrder && n < m_groupsOrder->GetCount(); ++n)
    {
        CGRZReportColumn* column = m_groupsOrder->GetAt(n);
        if (column->IsOrderingGroups())
            columns.push_back({column, TRUE, column->IsSortedIncreasing(), KeyKind::items});
    }
    for (int n = 0; m_sortOrder && n < m_sortOrder->GetCount(); ++n)
    {
        CGRZReportColumn* column = m_sortOrder->GetAt(n);
        columns.push_back({column, FALSE, column->IsSortedIncreasing(), KeyKind::items});
    }

    // One pass over the rows takes each row's record (a group row's through its first
    // row) and the key each item gives; a column whose items differ in kind compares
    // its items instead. Texts are copied together into a buffer a piece of the rows,
    // so that compared texts lie close together instead of all over the items. Items of
    // the built-in kinds give their keys on several threads; the keys of any other item
    // are asked for on the calling thread, in row order.
    const size_t moreCount = columns.size() > 2 ? columns.size() - 2 : 0;
    std::vector<SortKey> moreKeys(count * moreCount);
    std::vector<SortEntry> entries(count);
    std::vector<KeyPiece> pieces;
    auto extract = [&](size_t pieceCount, bool builtInOnly) {
        pieces.assign(pieceCount, KeyPiece(columns.size()));
        CGRZReportWorkers::ForEachBlock(pieceCount, 1, [&](size_t first, size_t last) {
            for (size_t p = first; p < last; ++p)
                ExtractKeys(rows, count * p / pieceCount, count * (p + 1) / pieceCount, columns, entries, moreKeys,
                            builtInOnly, pieces[p]);
        });
    };
    const size_t leastPerPiece = 8192;
    extract(std::max<size_t>(std::min<size_t>(CGRZReportWorkers::GetThreadCount(), count / leastPerPiece), 1), true);
    if (std::any_of(pieces.begin(), pieces.end(), [](const KeyPiece& piece) { return piece.derived; }))
        extract(1, false);

    // The pieces together, as one pass over every row would have found them.
    std::vector<BOOL> mixed(columns.size(), FALSE);
    int ignoreCase = -1; // the case rule of the first text key; texts of another rule compare as items
    BOOL numbersOrdered = TRUE; // no number key is NaN, which equals everything
    bool byComparison = false;
    for (const KeyPiece& piece : pieces)
    {
        // Keys serve only when all rows are body rows or all are group rows with rows.
        byComparison = byComparison || piece.failed || piece.bodyRows != pieces.front().bodyRows;
        if (piece.ignoreCase >= 0)
        {
            // A rule that differs from the first piece's was not checked against it.
            byComparison = byComparison || (ignoreCase >= 0 && piece.ignoreCase != ignoreCase);
            ignoreCase = piece.ignoreCase;
        }
        numbersOrdered = numbersOrdered && piece.numbersOrdered;
        for (size_t c = 0; c < columns.size(); ++c)
            mixed[c] = mixed[c] || piece.mixed[c] || piece.firstKind[c] != pieces.front().firstKind[c];
    }
    if (byComparison)
    {
        sortByComparison();
        return;
    }
    for (size_t c = 0; c < columns.size(); ++c)
        columns[c].kind = pieces.front().firstKind[c];

    // Text keys compare as CGRZReportRecords::CompareStrings does with their case rule.
    TextRule rule = IsSingleByteCodePage() ? TextRule::bytes : TextRule::multibyte;
    if (ignoreCase > 0)
        rule = TextRule::noCase;
    BOOL allKeys = numbersOrdered;
    for (size_t c = 0; c < columns.size(); ++c)
    {
        KeyColumn& column = columns[c];
        if (mixed[c])
        {
            // The items compare themselves.
            column.kind = KeyKind::items;
            for (size_t n = 0; n < count; ++n)
            {
                CGRZReportRow* row = entries[n].row;
                CGRZReportRow* first = row->GetRecord() ? row : FirstBodyRow(row);
                SortKey& key = c < 2 ? entries[n].keys[c] : moreKeys[n * moreCount + c - 2];
                key.item = first->GetRecord()->GetItem(column.column);
            }
        }
        allKeys = allKeys && column.kind != KeyKind::items;
    }

    int prefixColumn = -1;
    for (size_t c = 0; c < columns.size() && c < 2 && prefixColumn < 0; ++c)
        if (columns[c].kind == KeyKind::text && rule == TextRule::bytes)
            prefixColumn = static_cast<int>(c);
    for (const KeyPiece& piece : pieces)
    {
        for (size_t n = piece.first; n < piece.last; ++n)
        {
            SortEntry& entry = entries[n];
            for (size_t c = 0; c < columns.size(); ++c)
            {
                if (columns[c].kind != KeyKind::text)
                    continue;
                SortKey& key = c < 2 ? entry.keys[c] : moreKeys[n * moreCount + c - 2];
                key.text = piece.texts.data() + key.textOffset;
            }
            entry.textPrefix = prefixColumn >= 0 ? TextPrefix(entry.keys[prefixColumn].text) : 0;
        }
    }

    if (allKeys && columns.size() == 1 && columns[0].kind != KeyKind::text)
    {
        SortByOneNumber(entries, columns[0].increasing, rows);
        return;
    }

    // Keys order strictly (ties fall back on record index, then position), so the
    // in-place sort serves, on several threads, as it calls no item; items' own
    // comparisons may be inconsistent, which only the merge sort survives unharmed.
    CKeyComparison comparison(columns, moreKeys.data(), rule, prefixColumn);
    if (allKeys)
        CGRZReportWorkers::Sort(entries, comparison);
    else
        std::stable_sort(entries.begin(), entries.end(), comparison);
    for (size_t n = 0; n < count; ++n)
        rows[n] = entries[n].row;
}
