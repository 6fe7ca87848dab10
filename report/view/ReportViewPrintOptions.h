// CGRZReportViewPrintOptions: the report view's print settings, with whether the
// header and footer records print on every page.
#pragma once

#include "report/view/PrintOptions.h"

class CGRZReportViewPrintOptions : public CGRZPrintOptions
{
    DECLARE_DYNAMIC(CGRZReportViewPrintOptions)
public:
    CGRZReportViewPrintOptions() = default;

    // Attributes
    BOOL GetRepeatHeaderRecords() const { return m_repeatHeaderRecords; }
    void SetRepeatHeaderRecords(BOOL repeat) { m_repeatHeaderRecords = repeat; }
    BOOL GetRepeatFooterRecords() const { return m_repeatFooterRecords; }
    void SetRepeatFooterRecords(BOOL repeat) { m_repeatFooterRecords = repeat; }

    // Overridables
    LCID GetActiveLCID() override;
    // Margins, header, footer, grayscale settings and the repeat flags.
    virtual void CopyFrom(const CGRZReportViewPrintOptions* source);

private:
    BOOL m_repeatHeaderRecords = FALSE;
    BOOL m_repeatFooterRecords = FALSE;
};
