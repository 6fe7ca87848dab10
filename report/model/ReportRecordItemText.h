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
    void SetValue(const char* text) { m_text = text; }

    // The caption is the text itself, and no derived class could have changed that.
    bool IsPlainText() const;

    // Overridables
    CString GetCaption(CGRZReportColumn* column) override;
    // The base rule; plain texts are compared without building their captions.
    int Compare(CGRZReportColumn* column, CGRZReportRecordItem* item) override;
    void OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text) override;
    // The base properties, then "Text".
    void ExchangeState(CGRZPropExchange* px) override;

protected:
    // Implementation
    CString m_text;
};
