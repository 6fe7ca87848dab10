// CGRZReportRecords: an ordered collection of records. An owning collection (the
// control's records, a record's children) holds one reference on each record and keeps
// each record's index and holding-collection pointer; a plain list (the records being
// copied or dragged) only points at records that are held elsewhere.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/Collections.h"
#include "report/model/HeapObject.h"

#include <oleauto.h>

class CGRZPropExchange;
class CGRZReportRecord;
class CGRZReportRecordItem;

// Flags of FindTextInRecords.
const DWORD GRZ_FIND_WHOLECAPTION = 0x1; // the caption equals the text
const DWORD GRZ_FIND_MATCHCASE = 0x2;    // upper and lower case differ
const DWORD GRZ_FIND_BACKWARD = 0x4;     // from the start position towards the first record

class CGRZReportRecords : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
    DECLARE_DYNAMIC(CGRZReportRecords)

public:
    // A top-level collection: owning, or a plain list.
    explicit CGRZReportRecords(BOOL owning = TRUE);
    // The child collection of a record.
    explicit CGRZReportRecords(CGRZReportRecord* ownerRecord);
    ~CGRZReportRecords() override;

    // Attributes
    int GetCount() const { return static_cast<int>(m_records.GetSize()); }
    // Null outside 0..count-1.
    CGRZReportRecord* GetAt(int index) const;
    BOOL IsOwning() const { return m_owning; }
    BOOL IsCaseSensitive() const { return m_caseSensitive; }
    void SetCaseSensitive(BOOL caseSensitive) { m_caseSensitive = caseSensitive; }
    // For a child collection, the record whose children it holds.
    CGRZReportRecord* GetOwnerRecord() const { return m_ownerRecord; }
    // Grows whenever the records held, their order or what a filter reads of them change
    // (visibility, lock, items and their values, captions and formats), so that a result
    // taken from the records can tell whether it still holds.
    unsigned GetChangeCount() const { return m_changes; }

    // Operations
    // Appends, taking over the caller's reference. Returns the record.
    CGRZReportRecord* Add(CGRZReportRecord* record);
    // Inserts before `index` (clamped to 0..count), taking over the caller's reference.
    void InsertAt(int index, CGRZReportRecord* record);
    // Removes the record (found by identity) and returns its former position; -1 when absent.
    int Remove(CGRZReportRecord* record);
    void RemoveAll();
    // Moves the records of `list` that this collection holds to `index`, in list order.
    void MoveRecords(int index, const CGRZReportRecords* list);

    // Overridables
    // The schema marker, then ExchangeState.
    virtual void ExchangeRoot(CGRZPropExchange* px);
    // _mbscmp, or _mbsicmp when the collection is not case-sensitive.
    virtual int CompareStrings(const char* a, const char* b) const;
    // An owning collection releases the records cut off; new positions hold null.
    virtual void SetSize(int size, int growBy = -1);
    virtual void SetAt(int index, CGRZReportRecord* record);
    virtual void RenumberRecords(int start = 0);
    // First record, in collection order, whose key has the same numeric value; with
    // searchChildren the children of a record are searched before the next record.
    virtual CGRZReportRecord* FindRecordByKey(const VARIANT& key, BOOL searchChildren = TRUE);
    // Searches the item captions of records first..last, items firstItem..lastItem,
    // beginning at record `start`; the GRZ_FIND_... flags. Null when not found.
    virtual CGRZReportRecordItem* FindTextInRecords(int first, int last, int firstItem, int lastItem, int start,
                                                    const char* text, DWORD flags);
    // One "Record" section per record, each with its class. Loading replaces the records;
    // a plain list does not hold what it reads, so each record read keeps one reference
    // that the caller releases.
    virtual void ExchangeState(CGRZPropExchange* px);

private:
    // Implementation
    // Sets the holding-collection members of a record placed at `index`.
    void Adopt(CGRZReportRecord* record, int index);
    // Clears them and drops this collection's reference.
    void Disown(CGRZReportRecord* record);

    CArray<CGRZReportRecord*> m_records; // one reference each when owning
    BOOL m_owning = TRUE;
    BOOL m_caseSensitive = TRUE;
    CGRZReportRecord* m_ownerRecord = nullptr; // not counted
    unsigned m_changes = 0;

    friend class CGRZReportRecord; // clears m_ownerRecord when the owner goes
};
