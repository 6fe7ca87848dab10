/*
 * Holds one record's cells, optional preview item, key and child records, and saves or loads them
 * through a property exchange. Items sit in a pooled pointer array whose size is never stored but
 * worked out from the item count, so allocating, growing and freeing all go through the same
 * capacity rule. The record owns one reference to each item, to the preview and to the child
 * collection, and clears their back pointers before letting go. Loading empties the record first,
 * then refills it through the same add and set methods that callers use.
 */
#include "report/model/ReportRecord.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecords.h"
#include "report/model/ReportSchema.h"

#include <algorithm>

IMPLEMENT_SERIAL(CGRZReportRecord, CCmdTarget, GRZ_REPORT_CLASS_SCHEMA)

namespace
{
// Places for item pointers in an array holding `count` of them: whole pool granules
// while records are small, doubling beyond, so that adding items one by one copies
// little and a record of five wastes one pointer.
int ItemCapacity(int count)
{
    // Rounds up to an even count: 0 gives 0, 5 gives 6, 16 stays 16. From 17 on the sizes are 32,
    // 64 and so on.
    if (count <= 16)
        return (count + 1) & ~1;
    int capacity = 32;
    while (capacity < count)
        capacity *= 2;
    return capacity;
}

std::size_t ItemBytes(int capacity)
{
    return static_cast<std::size_t>(capacity) * sizeof(CGRZReportRecordItem*);
}
} // namespace

CGRZReportRecord::CGRZReportRecord() : m_visible(TRUE), m_locked(FALSE), m_expanded(FALSE), m_editable(TRUE)
{
}

CGRZReportRecord::~CGRZReportRecord()
{
    RemoveAll();
    if (m_children)
    {
        // The collection may outlive this record in someone else's hands.
        m_children->m_ownerRecord = nullptr;
        m_children->InternalRelease();
    }
    delete m_key;
}

// [SECTION] Attributes

CGRZReportRecordItem* CGRZReportRecord::GetItem(int index) const
{
    return index >= 0 && index < GetItemCount() ? m_items[index] : nullptr;
}

CGRZReportRecordItem* CGRZReportRecord::GetItem(const CGRZReportColumn* column) const
{
    return column ? GetItem(column->GetItemIndex()) : nullptr;
}

int CGRZReportRecord::IndexOfItem(const CGRZReportRecordItem* item) const
{
    for (int index = 0; index < GetItemCount(); ++index)
        if (m_items[index] == item)
            return index;
    return -1;
}

const COleVariant& CGRZReportRecord::GetKey() const
{
    // Callers get a reference, so a record without a key needs a shared empty value that outlives
    // them.
    static const COleVariant* empty = new COleVariant; // never destroyed
    return m_key ? *m_key : *empty;
}

void CGRZReportRecord::SetKey(const VARIANT& key)
{
    // An empty key allocates nothing if none was set; an existing key object is kept and
    // overwritten.
    if (m_key)
        *m_key = key;
    else if (key.vt != VT_EMPTY)
        m_key = new COleVariant(key);
}

BOOL CGRZReportRecord::HasChildren() const
{
    return m_children && m_children->GetCount() > 0;
}

// Creates the collection on first use. HasChildren does not, so test with that to avoid allocating
// one for every leaf record.
CGRZReportRecords* CGRZReportRecord::GetChildren()
{
    if (!m_children)
        m_children = new CGRZReportRecords(this);
    return m_children;
}

// [SECTION] Operations

CGRZReportRecordItem* CGRZReportRecord::AddItem(CGRZReportRecordItem* item)
{
    // Null is refused, so the other loops can use stored pointers unchecked.
    if (!item)
        return nullptr;
    const int capacity = ItemCapacity(m_itemCount);
    // The block is full exactly when the count equals its own capacity: with 2 items the capacity
    // is 2, so the third moves them to a block of 4; with 3 items a place is still free.
    if (m_itemCount == capacity)
    {
        const int grown = ItemCapacity(m_itemCount + 1);
        auto** items = static_cast<CGRZReportRecordItem**>(CGRZBlockPool::Allocate(ItemBytes(grown)));
        std::copy_n(m_items, m_itemCount, items);
        CGRZBlockPool::Free(m_items, ItemBytes(capacity));
        m_items = items;
    }
    // The caller's reference is taken over, with none added here; RemoveAll releases it.
    m_items[m_itemCount++] = item;
    item->m_record = this;
    NoteChange();
    return item;
}

void CGRZReportRecord::RemoveAll()
{
    for (int index = GetItemCount() - 1; index >= 0; --index)
    {
        // An item may outlive the record in someone else's hands.
        m_items[index]->DetachFromRecord();
        m_items[index]->InternalRelease();
    }
    // Must run before the count is reset, because the block's size is derived from it.
    CGRZBlockPool::Free(m_items, ItemBytes(ItemCapacity(m_itemCount)));
    m_items = nullptr;
    m_itemCount = 0;
    SetPreviewItem(nullptr);
}

void CGRZReportRecord::SetPreviewItem(CGRZReportRecordItemPreview* preview)
{
    // Setting the same preview again must stop here, or the release below could destroy the object
    // being stored.
    if (preview == m_previewItem)
        return;
    NoteChange();
    if (m_previewItem)
    {
        m_previewItem->DetachFromRecord();
        m_previewItem->InternalRelease();
    }
    m_previewItem = preview;
    if (m_previewItem)
        m_previewItem->m_record = this;
}

void CGRZReportRecord::AddRefSubtree()
{
    InternalAddRef();
    for (int index = 0; m_children && index < m_children->GetCount(); ++index)
        if (CGRZReportRecord* child = m_children->GetAt(index))
            child->AddRefSubtree();
}

void CGRZReportRecord::ReleaseSubtree()
{
    for (int index = 0; m_children && index < m_children->GetCount(); ++index)
        if (CGRZReportRecord* child = m_children->GetAt(index))
            child->ReleaseSubtree();
    // Own reference last: releasing it may destroy this record, and the loop still needs its
    // children.
    InternalRelease();
}

// [SECTION] Overridables

void CGRZReportRecord::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS*, GRZ_REPORTRECORDITEM_METRICS*)
{
}

void CGRZReportRecord::NoteChange()
{
    if (m_records)
        ++m_records->m_changes;
}

BOOL CGRZReportRecord::IsFiltered()
{
    return FALSE;
}

void CGRZReportRecord::ExchangeState(CGRZPropExchange* px)
{
    BOOL locked = m_locked;
    BOOL editable = m_editable;
    ExchangeBool(px, "Locked", locked);
    ExchangeBool(px, "Editable", editable, TRUE);
    m_locked = locked != FALSE;
    m_editable = editable != FALSE;
    BOOL hasPreview = m_previewItem != nullptr;
    ExchangeBool(px, "Preview", hasPreview);
    // What is loaded replaces the items and the preview item.
    if (px->IsLoading())
        RemoveAll();

    CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("Item"));
    // Taken after the clearing above, so it is 0 when loading and the enumerator decides how many
    // items follow.
    int count = GetItemCount();
    int index = 0;
    for (int position = enumerator->HasNext(count, TRUE); position; ++index)
    {
        CGRZPropExchangeSection section(enumerator->GetNext(position));
        CGRZReportRecordItem* item = px->IsLoading() ? nullptr : m_items[index];
        ExchangeObject(section.get(), item);
        if (px->IsLoading())
            AddItem(item);
    }

    if (hasPreview)
    {
        CGRZPropExchangeSection section(px->OpenSection("PreviewItem"));
        CGRZReportRecordItemPreview* preview = px->IsLoading() ? nullptr : m_previewItem;
        ExchangeObject(section.get(), preview);
        if (px->IsLoading())
            SetPreviewItem(preview);
    }

    // Archives with an older schema carry no child data, so existing children are then left as
    // they are.
    if (px->GetSchema() >= GRZ_REPORT_SCHEMA_RECORD_CHILDREN)
    {
        BOOL hasChildren = HasChildren();
        ExchangeBool(px, "HasChildren", hasChildren);
        if (hasChildren)
        {
            CGRZPropExchangeSection section(px->OpenSection("Children"));
            GetChildren()->ExchangeState(section.get());
        }
        else if (px->IsLoading() && m_children)
        {
            // The collection is emptied, not deleted, so pointers to it stay valid.
            m_children->RemoveAll();
        }
    }
}
