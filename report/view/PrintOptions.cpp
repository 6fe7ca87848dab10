/*
 * Holds the page margins as plain numbers and converts them on request, first to HIMETRIC and then
 * to a DC's logical units. The unit is not stored with them: UsesInches asks the active locale at
 * each conversion. The header and footer are created with the options and released with them.
 */
#include "report/view/PrintOptions.h"

#include "framework/windows/DC.h"
#include "report/view/PrintPageHeaderFooter.h"

IMPLEMENT_DYNAMIC(CGRZPrintOptions, CCmdTarget)

CGRZPrintOptions::CGRZPrintOptions()
{
    // The default margins follow the user's own locale: half an inch, else 10 mm.
    int margin = LocaleUsesInches(LOCALE_USER_DEFAULT) ? 500 : 1000;
    m_margins.SetRect(margin, margin, margin, margin);
    m_pageHeader = new CGRZPrintPageHeaderFooter(this, TRUE);
    m_pageFooter = new CGRZPrintPageHeaderFooter(this, FALSE);
}

CGRZPrintOptions::~CGRZPrintOptions()
{
    m_pageHeader->InternalRelease();
    m_pageFooter->InternalRelease();
}

BOOL CGRZPrintOptions::LocaleUsesInches(LCID locale)
{
    char measure[4] = {};
    // A failed query counts as metric.
    if (!::GetLocaleInfoA(locale, LOCALE_IMEASURE, measure, 4))
        return FALSE;
    return atoi(measure) != 0;
}

BOOL CGRZPrintOptions::UsesInches()
{
    return LocaleUsesInches(GetActiveLCID());
}

CRect CGRZPrintOptions::GetMarginsHimetric()
{
    if (!UsesInches())
        return m_margins;
    // Thousandths of an inch become hundredths of a millimetre: 500 * 254 / 100 = 1270, which is
    // 12.7 mm. Multiplying first keeps the fraction until the final division.
    return CRect(m_margins.left * 254 / 100, m_margins.top * 254 / 100, m_margins.right * 254 / 100,
                 m_margins.bottom * 254 / 100);
}

CRect CGRZPrintOptions::GetMarginsLP(CDC* dc)
{
    if (!dc || !dc->GetSafeHdc())
        return CRect();
    CRect himetric = GetMarginsHimetric();
    CSize topLeft(himetric.left, himetric.top);
    CSize bottomRight(himetric.right, himetric.bottom);
    dc->HIMETRICtoLP(&topLeft);
    dc->HIMETRICtoLP(&bottomRight);
    return CRect(topLeft.cx, topLeft.cy, bottomRight.cx, bottomRight.cy);
}

LCID CGRZPrintOptions::GetActiveLCID()
{
    return LOCALE_USER_DEFAULT;
}
