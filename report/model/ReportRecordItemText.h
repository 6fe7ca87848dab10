// CGRZReportRecordItemText: a cell holding a text, shown through its format string.
#pragma once

#include "report/model/ReportRecordItem.h"

class CGRZReportRecordItemText : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CGRZReportRecordItemText)

public:
    explicit CGRZReportRecordItemText(const char* text = "");

    // Attributes
    const CString& GetValue() const { return m_text; }
    void SetValue(const char* text)
    {
        m_text = text;
        NoteChange();
    }

    // Overridables
    CString GetCaption(CGRZReportColumn* column) override;
    void OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text) override;
    // The base properties, then "Text".
    void ExchangeState(CGRZPropExchange* px) override;
    // The caption, read in place when it is the text itself.
    void GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use, GRZ_REPORTRECORDITEM_KEY& key) override;
    // Searches the text in place when it is the caption.
    BOOL CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word) override;

protected:
    // Implementation
    CString m_text;
};
