// CGRZReportRecordItemNumber: a cell holding a number, shown through a printf format
// with one floating conversion and sorted by value.
#pragma once

#include "report/model/ReportRecordItem.h"

class CGRZReportRecordItemNumber : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CGRZReportRecordItemNumber)

public:
    // The default format shows the value rounded to an integer.
    static constexpr const char* defaultFormat = "%0.f";

    explicit CGRZReportRecordItemNumber(double value = 0, const char* format = defaultFormat);

    // Writes `value` through `format` (a format IsSafeFormat accepts as a number format)
    // into `buffer`, as snprintf writes it, without the runtime's formatting: that takes a
    // lock shared by every thread. Returns the length, or -1 when the text does not fit or
    // the value or format is one it leaves to snprintf (not finite, "#" with g or G, a
    // locale whose decimal point is not ".").
    static int WriteCaption(char* buffer, int size, const char* format, double value);

    // Attributes
    double GetValue() const { return m_value; }
    void SetValue(double value)
    {
        m_value = value;
        NoteChange();
    }

    // Overridables
    CString GetCaption(CGRZReportColumn* column) override;
    // By value: -1, 0 or 1; 0 against an item of another kind.
    int Compare(CGRZReportColumn* column, CGRZReportRecordItem* item) override;
    // The value becomes atof(text): 0 for a text that is not a number.
    void OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text) override;
    // The base properties, then "Value".
    void ExchangeState(CGRZPropExchange* px) override;
    // The value; the caption for the group caption.
    void GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use, GRZ_REPORTRECORDITEM_KEY& key) override;
    // Searches the caption written into a buffer on the stack.
    BOOL CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word) override;

protected:
    // Implementation
    double m_value;
};
