/*
 * Copies print settings between two option objects and answers with the user's locale.
 */
#include "report/view/ReportViewPrintOptions.h"

#include "report/view/PrintPageHeaderFooter.h"

IMPLEMENT_DYNAMIC(CGRZReportViewPrintOptions, CGRZPrintOptions)

LCID CGRZReportViewPrintOptions::GetActiveLCID()
{
    // The program's resources carry no language of their own: the user's locale.
    return LOCALE_USER_DEFAULT;
}

void CGRZReportViewPrintOptions::CopyFrom(const CGRZReportViewPrintOptions* source)
{
    // A null source or the object itself leaves every setting unchanged.
    if (!source || source == this)
        return;
    m_margins = source->m_margins;
    // Header and footer are copied into the existing objects, so pointers already taken from
    // GetPageHeader stay valid.
    m_pageHeader->CopyFrom(source->m_pageHeader);
    m_pageFooter->CopyFrom(source->m_pageFooter);
    m_grayscalePrinting = source->m_grayscalePrinting;
    m_grayscaleLightness = source->m_grayscaleLightness;
    m_repeatHeaderRecords = source->m_repeatHeaderRecords;
    m_repeatFooterRecords = source->m_repeatFooterRecords;
}
