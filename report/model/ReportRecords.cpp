/*
 * Keeps an ordered array of record pointers, either owning or as a plain list. An owning
 * collection writes itself and the position into each record it takes in, and clears them and
 * releases its reference when the record leaves; a plain list touches neither. Operations that
 * shift positions renumber the records from the point of change, which lets MoveRecords find a
 * record through its index without a search. Loading runs through RemoveAll and Add and so follows
 * the same rules. Slots may be null after SetSize, so loops over the records test for it.
 */
#include "report/model/ReportRecords.h"

#include "framework/ole/OleVariant.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"

#include <mbstring.h>

#include <algorithm>
#include <vector>

IMPLEMENT_DYNAMIC(CGRZReportRecords, CCmdTarget)

namespace
{
const unsigned char* Bytes(const char* text)
{
    // The _mbs functions need a valid pointer, so null is read as an empty string.
    return reinterpret_cast<const unsigned char*>(text ? text : "");
}

// A key's numeric value. Only the value counts, whatever the key's type: reading the
// raw 8 bytes of a 4-byte key would compare bytes that nobody set.
BOOL ReadKeyValue(const VARIANT& key, double& value)
{
    // A VT_DATE is stored as a double in the same place as a VT_R8, so both are read without a
    // conversion.
    if (key.vt == VT_R8 || key.vt == VT_DATE)
    {
        value = key.dblVal;
        return TRUE;
    }
    // Conversion lets keys of different types meet: the string "12" and the integer 12 both give
    // 12.0.
    COleVariant number;
    if (FAILED(number.ChangeType(VT_R8, &key)))
        return FALSE;
    value = number.dblVal;
    return TRUE;
}

// Whether a caption holds (or, whole, equals) the text; both already in the same case.
bool CaptionMatches(const CString& caption, const CString& text, bool whole)
{
    if (whole)
        return caption == text;
    // _mbsstr steps by whole characters, so the second byte of a double-byte character is not
    // mistaken for the start of a match.
    return _mbsstr(Bytes(caption), Bytes(text)) != nullptr;
}
} // namespace

CGRZReportRecords::CGRZReportRecords(BOOL owning) : m_owning(owning)
{
}

CGRZReportRecords::CGRZReportRecords(CGRZReportRecord* ownerRecord) : m_owning(TRUE), m_ownerRecord(ownerRecord)
{
}

CGRZReportRecords::~CGRZReportRecords()
{
    RemoveAll();
}

// [SECTION] Attributes

CGRZReportRecord* CGRZReportRecords::GetAt(int index) const
{
    return index >= 0 && index < GetCount() ? m_records[index] : nullptr;
}

// [SECTION] Operations

CGRZReportRecord* CGRZReportRecords::Add(CGRZReportRecord* record)
{
    if (!record)
        return nullptr;
    ++m_changes;
    // The count before the append is the position the record is about to get, so this has to
    // precede m_records.Add.
    if (m_owning)
        Adopt(record, GetCount());
    m_records.Add(record);
    return record;
}

void CGRZReportRecords::InsertAt(int index, CGRZReportRecord* record)
{
    if (!record)
        return;
    index = std::clamp(index, 0, GetCount());
    ++m_changes;
    m_records.InsertAt(index, record);
    // A plain list leaves the record to the collection that holds it.
    if (m_owning)
    {
        record->m_records = this;
        // Starting at the insertion point numbers the new record itself as well as those pushed up
        // behind it.
        RenumberRecords(index);
    }
}

int CGRZReportRecords::Remove(CGRZReportRecord* record)
{
    // Only the first occurrence goes: a plain list that holds the record twice keeps the second.
    for (int index = 0; index < GetCount(); ++index)
    {
        if (m_records[index] != record)
            continue;
        ++m_changes;
        m_records.RemoveAt(index);
        // The release may destroy the record, so it has left the array before this and is not used
        // after it.
        if (m_owning)
            Disown(record);
        RenumberRecords(index);
        return index;
    }
    return -1;
}

void CGRZReportRecords::RemoveAll()
{
    // The pointers are set aside and the array emptied before the first release, so that whatever
    // runs when a record is destroyed finds an empty collection and not pointers to records
    // already gone.
    CArray<CGRZReportRecord*> removed;
    removed.Copy(m_records);
    ++m_changes;
    m_records.RemoveAll();
    if (!m_owning)
        return;
    for (INT_PTR index = removed.GetSize() - 1; index >= 0; --index)
        if (removed[index])
            Disown(removed[index]);
}

// Example: with A B C D E, a list of D, B and index 3, only B stood before the index, so the block
// goes to 3 - 1 = 2 among the remaining A C E, giving A C D B E. Only an owning collection enters
// itself in m_records, so a plain list moves nothing.
void CGRZReportRecords::MoveRecords(int index, const CGRZReportRecords* list)
{
    if (!list)
        return;
    const int count = GetCount();
    index = std::clamp(index, 0, count);

    // The listed records that this collection holds, each once, in list order.
    std::vector<char> moving(static_cast<size_t>(count), 0);
    std::vector<CGRZReportRecord*> moved;
    int movedBefore = 0; // of them, those that stood before `index`
    for (int listed = 0; listed < list->GetCount(); ++listed)
    {
        CGRZReportRecord* record = list->GetAt(listed);
        if (!record || record->m_records != this)
            continue;
        // The index is checked against the array before use; a record that does not stand where
        // its index says is passed over.
        int position = record->m_index;
        if (position < 0 || position >= count || m_records[position] != record)
            continue;
        // A record listed twice would otherwise enter the new order twice and push another one
        // out.
        if (moving[static_cast<size_t>(position)])
            continue;
        moving[static_cast<size_t>(position)] = 1;
        moved.push_back(record);
        if (position < index)
            ++movedBefore;
    }
    if (moved.empty())
        return;
    ++m_changes;

    // The records that stay keep their order; the moved block goes where `index` points
    // once the moved records have been taken out.
    const int blockAt = index - movedBefore;
    std::vector<CGRZReportRecord*> reordered;
    reordered.reserve(static_cast<size_t>(count));
    for (int position = 0; position < count; ++position)
    {
        // The block is not empty, so inserting it takes the size past blockAt and this can happen
        // only once.
        if (static_cast<int>(reordered.size()) == blockAt)
            reordered.insert(reordered.end(), moved.begin(), moved.end());
        if (!moving[static_cast<size_t>(position)])
            reordered.push_back(m_records[position]);
    }
    // Reached when the block belongs at the very end: moving A of A B C D E to index 5 gives
    // blockAt 4, a size the loop reaches only with its last step.
    if (static_cast<int>(reordered.size()) == blockAt)
        reordered.insert(reordered.end(), moved.begin(), moved.end());

    for (int position = 0; position < count; ++position)
        m_records[position] = reordered[static_cast<size_t>(position)];
    RenumberRecords(0);
}

// [SECTION] Overridables

void CGRZReportRecords::ExchangeRoot(CGRZPropExchange* px)
{
    px->ExchangeSchema();
    ExchangeState(px);
}

int CGRZReportRecords::CompareStrings(const char* a, const char* b) const
{
    return m_caseSensitive ? _mbscmp(Bytes(a), Bytes(b)) : _mbsicmp(Bytes(a), Bytes(b));
}

void CGRZReportRecords::SetSize(int size, int)
{
    if (size < 0)
        return;
    // Resizing forgets the pointers beyond the new end, so they are collected first and released
    // once the array has its new size. Going from 5 to 3 releases position 4, then 3.
    CArray<CGRZReportRecord*> cut;
    for (int index = size; index < GetCount(); ++index)
        cut.Add(m_records[index]);
    ++m_changes;
    m_records.SetSize(size);
    if (!m_owning)
        return;
    for (INT_PTR index = cut.GetSize() - 1; index >= 0; --index)
        if (cut[index])
            Disown(cut[index]);
}

void CGRZReportRecords::SetAt(int index, CGRZReportRecord* record)
{
    if (!record || index < 0 || index >= GetCount())
        return;
    CGRZReportRecord* previous = m_records[index];
    // Without this return, Disown would clear the members Adopt had just set and release a record
    // that is still in the slot.
    if (previous == record)
        return;
    ++m_changes;
    m_records[index] = record;
    if (!m_owning)
        return;
    // No other record shifts, so setting this one's index is enough and no renumbering follows.
    Adopt(record, index);
    if (previous)
        Disown(previous);
}

void CGRZReportRecords::RenumberRecords(int start)
{
    // A plain list leaves the records the indexes of the collection that holds them.
    if (!m_owning)
        return;
    for (int index = std::max(start, 0); index < GetCount(); ++index)
        if (m_records[index])
            m_records[index]->m_index = index;
}

CGRZReportRecord* CGRZReportRecords::FindRecordByKey(const VARIANT& key, BOOL searchChildren)
{
    double wanted = 0;
    if (!ReadKeyValue(key, wanted))
        return nullptr;
    for (int index = 0; index < GetCount(); ++index)
    {
        CGRZReportRecord* record = m_records[index];
        if (!record)
            continue;
        double value = 0;
        // A record whose own key has no numeric value cannot match, but its children are still
        // searched below.
        if (ReadKeyValue(record->GetKey(), value) && value == wanted)
            return record;
        if (searchChildren && record->HasChildren())
            if (CGRZReportRecord* found = record->GetChildren()->FindRecordByKey(key, searchChildren))
                return found;
    }
    return nullptr;
}

CGRZReportRecordItem* CGRZReportRecords::FindTextInRecords(int first, int last, int firstItem, int lastItem, int start,
                                                           const char* text, DWORD flags)
{
    if (!text || !*text)
        return nullptr;
    first = std::max(first, 0);
    last = std::min(last, GetCount() - 1);
    firstItem = std::max(firstItem, 0);
    // An empty collection makes `last` -1 and ends here, before std::clamp, which needs its bounds
    // in order.
    if (first > last || firstItem > lastItem)
        return nullptr;

    const bool matchCase = (flags & GRZ_FIND_MATCHCASE) != 0;
    const bool whole = (flags & GRZ_FIND_WHOLECAPTION) != 0;
    const int step = (flags & GRZ_FIND_BACKWARD) ? -1 : 1;
    CString wanted(text);
    if (!matchCase)
        wanted.MakeLower();

    // The search does not wrap around: for records 0..9 and start 4 it visits 4 to 9 forward, or 4
    // down to 0 backward.
    for (int index = std::clamp(start, first, last); index >= first && index <= last; index += step)
    {
        CGRZReportRecord* record = m_records[index];
        if (!record)
            continue;
        // The end is worked out per record, as item counts may differ. If a record has too few
        // items it falls below `firstItem`, and the inner loop does not run in either direction.
        const int itemEnd = std::min(lastItem, record->GetItemCount() - 1);
        for (int position = step > 0 ? firstItem : itemEnd; position >= firstItem && position <= itemEnd;
             position += step)
        {
            CGRZReportRecordItem* item = record->GetItem(position);
            if (!item)
                continue;
            CString caption = item->GetCaption(nullptr);
            if (!matchCase)
                caption.MakeLower();
            if (CaptionMatches(caption, wanted, whole))
                return item;
        }
    }
    return nullptr;
}

void CGRZReportRecords::ExchangeState(CGRZPropExchange* px)
{
    CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("Record"));
    if (!px->IsLoading())
    {
        std::vector<CGRZReportRecord*> records; // empty slots are left out
        for (CGRZReportRecord* record : m_records)
            if (record)
                records.push_back(record);
        // Counting only the filled slots closes gaps: A, null, B is stored as two records and
        // loads back at positions 0 and 1.
        int count = static_cast<int>(records.size());
        int index = 0;
        for (int position = enumerator->HasNext(count, TRUE); position; ++index)
        {
            CGRZPropExchangeSection section(enumerator->GetNext(position));
            ExchangeObject(section.get(), records[static_cast<size_t>(index)]);
        }
        return;
    }

    RemoveAll();
    int count = 0;
    for (int position = enumerator->HasNext(count, TRUE); position;)
    {
        CGRZPropExchangeSection section(enumerator->GetNext(position));
        CGRZReportRecord* record = nullptr;
        ExchangeObject(section.get(), record);
        // Add takes over the reference and sets the index in an owning collection; if `record` is
        // still null, it is passed over and leaves no empty slot.
        Add(record);
    }
}

// [SECTION] Implementation

void CGRZReportRecords::Adopt(CGRZReportRecord* record, int index)
{
    record->m_index = index;
    record->m_records = this;
}

// The members are cleared only while they still name this collection, so a record that another
// owning collection has adopted in the meantime keeps that one's pointer and index.
void CGRZReportRecords::Disown(CGRZReportRecord* record)
{
    // The record may outlive this collection in someone else's hands.
    if (record->m_records == this)
    {
        record->m_records = nullptr;
        record->m_index = -1;
    }
    // Comes last because it may destroy the record.
    record->InternalRelease();
}
