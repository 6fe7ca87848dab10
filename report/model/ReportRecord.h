// CGRZReportRecord: one row of data. It holds one item per data field (the item at
// position i is shown by every column whose item index is i), an optional preview
// item, and optional child records that make the records a tree.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/Collections.h"
#include "report/model/HeapObject.h"
#include "framework/ole/OleVariant.h"

class CGRZPropExchange;
class CGRZReportModelSite;
class CGRZReportColumn;
class CGRZReportRecordItem;
class CGRZReportRecordItemPreview;
class CGRZReportRecords;
struct GRZ_REPORTRECORDITEM_DRAWARGS;
class GRZ_REPORTRECORDITEM_METRICS;

class CGRZReportRecord : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
    DECLARE_SERIAL(CGRZReportRecord)

public:
    CGRZReportRecord();
    ~CGRZReportRecord() override;

    // Attributes
    int GetItemCount() const { return m_itemCount; }
    // Null outside the items.
    CGRZReportRecordItem* GetItem(int index) const;
    // The item at the column's item index; null for no column or an index outside the items.
    CGRZReportRecordItem* GetItem(const CGRZReportColumn* column) const;
    int IndexOfItem(const CGRZReportRecordItem* item) const;
    // Where the item pointers lie, for walks over many records that ask for memory ahead.
    const void* GetItemStorage() const { return m_items; }

    CGRZReportRecordItemPreview* GetPreviewItem() const { return m_previewItem; }

    BOOL HasChildren() const;
    // Created on first call: an owning collection whose owner record is this record.
    CGRZReportRecords* GetChildren();

    BOOL IsVisible() const { return m_visible; }
    void SetVisible(BOOL visible)
    {
        m_visible = visible != FALSE;
        NoteChange();
    }
    BOOL IsLocked() const { return m_locked; }
    void SetLocked(BOOL locked)
    {
        m_locked = locked != FALSE;
        NoteChange();
    }
    BOOL IsEditable() const { return m_editable; }
    void SetEditable(BOOL editable) { m_editable = editable != FALSE; }
    BOOL IsExpanded() const { return m_expanded; }
    void SetExpanded(BOOL expanded) { m_expanded = expanded != FALSE; }

    // Position in the holding collection and that collection; -1 and null outside one.
    int GetIndex() const { return m_index; }
    CGRZReportRecords* GetRecords() const { return m_records; }

    const COleVariant& GetKey() const;
    void SetKey(const VARIANT& key);

    // Operations
    // Takes over the caller's reference. Returns the item.
    CGRZReportRecordItem* AddItem(CGRZReportRecordItem* item);
    // Releases the items, last first, and the preview item.
    void RemoveAll();
    // Takes over the caller's reference and releases the previous preview item.
    void SetPreviewItem(CGRZReportRecordItemPreview* preview);

    // One more reference on this record and every descendant record, and back. They
    // keep a subtree alive while it moves between collections.
    void AddRefSubtree();
    void ReleaseSubtree();

    // What a filter reads of the record changed: the holding collection counts it.
    void NoteChange();

    // Overridables
    // Hook for derived records: change the metrics of any of their cells.
    virtual void AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics);
    // A derived record returns TRUE to hide itself from the rows.
    virtual BOOL IsFiltered();
    // Loading replaces the items and the preview item, and the children when the schema
    // holds them.
    virtual void ExchangeState(CGRZPropExchange* px);

private:
    // Implementation
    // Flags first: they fill the space the reference count leaves before the rest.
    unsigned m_visible : 1;
    unsigned m_locked : 1;                  // shown even when hidden or filtered out
    unsigned m_expanded : 1;
    unsigned m_editable : 1;
    int m_index = -1;                       // kept by the holding collection
    int m_itemCount = 0;
    CGRZReportRecordItem** m_items = nullptr; // one reference each; from the block pool, ItemCapacity(m_itemCount) long
    CGRZReportRecords* m_records = nullptr; // the holding collection; not counted
    CGRZReportRecordItemPreview* m_previewItem = nullptr; // one reference
    CGRZReportRecords* m_children = nullptr; // one reference, created on first use
    COleVariant* m_key = nullptr;           // owned; null while the key is empty
    CGRZReportModelSite* m_itemSite = nullptr; // the control that last drew or measured one of the items

    friend class CGRZReportRecords;    // keeps m_index and m_records
    friend class CGRZReportRecordItem; // keeps m_itemSite
};
