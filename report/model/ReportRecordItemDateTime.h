// CGRZReportRecordItemDateTime: a cell holding a date and time, shown through a
// strftime-style format whose parts are written by the user's locale.
#pragma once

#include "framework/ole/OleDateTime.h"
#include "report/model/ReportRecordItem.h"

class CGRZReportRecordItemDateTime : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CGRZReportRecordItemDateTime)

public:
    // Abbreviated weekday, month abbreviation/day/year, 12-hour time and AM/PM.
    static constexpr const char* defaultFormat = "%a %b/%d/%Y %I:%M %p";

    explicit CGRZReportRecordItemDateTime(const COleDateTime& value = COleDateTime());

    // Attributes
    const COleDateTime& GetValue() const { return m_value; }
    void SetValue(const COleDateTime& value)
    {
        m_value = value;
        NoteChange();
    }

    // Operations
    // Writes a date with a strftime-style format: the date and time specifiers through
    // GetDateFormat/GetTimeFormat in the user's default locale, %c/%x/%X as the locale's
    // short or long date and time, %j %w %U %W %z %Z through strftime, "%%" as "%".
    // A specifier that fails to format, or that is not one of these, stays as written.
    // "" for an invalid or null date.
    static CString FormatDateTime(const COleDateTime& value, const char* format);

    // While one lives, FormatDateTime on its thread asks the locale once for each part
    // of a date or time it writes (weekday, month, hour...) with the same value, and
    // reuses the text: a rebuild writes the dates of many records that share days and
    // hours. Scopes nest; the outermost one keeps the texts.
    class CLocaleTextScope
    {
    public:
        CLocaleTextScope();
        ~CLocaleTextScope();
        CLocaleTextScope(const CLocaleTextScope&) = delete;
        CLocaleTextScope& operator=(const CLocaleTextScope&) = delete;

    private:
        bool m_outermost;
    };

    // Overridables
    CString GetCaption(CGRZReportColumn* column) override;
    // Later is greater; two null dates are equal; 0 against an item of another kind.
    int Compare(CGRZReportColumn* column, CGRZReportRecordItem* item) override;
    // Parses the text in the user's locale; a text that does not parse leaves the value invalid.
    void OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text) override;
    // The base properties, then "Value".
    void ExchangeState(CGRZPropExchange* px) override;
    // A valid date's day count; the caption for the group caption.
    void GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use, GRZ_REPORTRECORDITEM_KEY& key) override;
    // Searches the caption written into a buffer on the stack.
    BOOL CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word) override;

protected:
    // Implementation
    COleDateTime m_value;
};
