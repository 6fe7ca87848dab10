#include "report/model/ReportRecordItemText.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportSchema.h"

#include <typeinfo>

IMPLEMENT_SERIAL(CGRZReportRecordItemText, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)

CGRZReportRecordItemText::CGRZReportRecordItemText(const char* text) : m_text(text)
{
}

CString CGRZReportRecordItemText::GetCaption(CGRZReportColumn*)
{
    if (!m_caption.IsEmpty())
        return m_caption;
    if (m_formatString == "%s" || !IsSafeFormat(m_formatString, textFormat))
        return m_text;
    CString caption;
    caption.Format(m_formatString, m_text.GetString());
    return caption;
}

int CGRZReportRecordItemText::Compare(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    auto* other = item && typeid(*item) == typeid(CGRZReportRecordItemText) ? static_cast<CGRZReportRecordItemText*>(item)
                                                                           : nullptr;
    if (!other || !IsPlainText() || !other->IsPlainText() || m_sortPriority != -1 || other->m_sortPriority != -1)
        return CGRZReportRecordItem::Compare(column, item);
    return CompareStrings(m_text, other->m_text);
}

void CGRZReportRecordItemText::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS*, const char* text)
{
    m_text = text;
}

bool CGRZReportRecordItemText::IsPlainText() const
{
    return typeid(*this) == typeid(CGRZReportRecordItemText) && m_caption.IsEmpty() && m_formatString == "%s";
}

void CGRZReportRecordItemText::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeString(px, "Text", m_text);
}
