#include "report/model/ReportRecord.h"

#include "report/model/ReportColumn.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecords.h"
#include "report/model/ReportSchema.h"

IMPLEMENT_SERIAL(CGRZReportRecord, CCmdTarget, GRZ_REPORT_CLASS_SCHEMA)

CGRZReportRecord::CGRZReportRecord() = default;

CGRZReportRecord::~CGRZReportRecord()
{
    RemoveAll();
    if (m_children)
    {
        // The collection may outlive this record in someone else's hands.
        m_children->m_ownerRecord = nullptr;
        m_children->InternalRelease();
    }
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

BOOL CGRZReportRecord::HasChildren() const
{
    return m_children && m_children->GetCount() > 0;
}

CGRZReportRecords* CGRZReportRecord::GetChildren()
{
    if (!m_children)
        m_children = new CGRZReportRecords(this);
    return m_children;
}

// [SECTION] Operations

CGRZReportRecordItem* CGRZReportRecord::AddItem(CGRZReportRecordItem* item)
{
    if (!item)
        return nullptr;
    m_items.Add(item);
    item->m_record = this;
    return item;
}

void CGRZReportRecord::RemoveAll()
{
    for (int index = GetItemCount() - 1; index >= 0; --index)
    {
        // An item may outlive the record in someone else's hands.
        m_items[index]->m_record = nullptr;
        m_items[index]->InternalRelease();
    }
    m_items.RemoveAll();
    SetPreviewItem(nullptr);
}

void CGRZReportRecord::SetPreviewItem(CGRZReportRecordItemPreview* preview)
{
    if (preview == m_previewItem)
        return;
    if (m_previewItem)
    {
        m_previewItem->m_record = nullptr;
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
    InternalRelease();
}

// [SECTION] Overridables

void CGRZReportRecord::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS*, GRZ_REPORTRECORDITEM_METRICS*)
{
}

BOOL CGRZReportRecord::IsFiltered()
{
    return FALSE;
}

void CGRZReportRecord::ExchangeState(CGRZPropExchange*)
{
}
