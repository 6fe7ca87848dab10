#include "report/model/ReportRecordItemText.h"

#include "report/model/ReportSchema.h"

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

void CGRZReportRecordItemText::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS*, const char* text)
{
    m_text = text;
}
