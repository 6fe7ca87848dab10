/*
 * Builds the list of column places that rows are drawn under, either as a snapshot of the header's
 * current layout for the screen or column by column for a page.
 */
#include "report/control/ReportColumnLayout.h"

#include "report/control/ReportControl.h"
#include "report/parts/ReportHeader.h"

CGRZReportColumnLayout CGRZReportColumnLayout::OfScreen(CGRZReportControl* control)
{
    CGRZReportColumnLayout layout;
    const CGRZReportHeader* header = control->GetReportHeader();
    CRect body = control->GetAreaRect(GRZ_AREA_BODY);
    layout.m_frozenCount = header->GetFrozenCount();
    layout.m_offset = control->GetHorizontalOffset();
    layout.m_shownLeft = body.left;
    layout.m_shownRight = body.right;
    layout.m_places.reserve(static_cast<size_t>(header->GetLaidOutCount()));
    // The visiting order becomes the drawing order, so the stored position, not the list index,
    // tells where a column stands.
    header->VisitFrozenFirst(-1, TRUE, [&](int n) {
        CRect place = header->GetColumnRect(n);
        layout.m_places.push_back(Place{header->GetLaidOutColumn(n), n, place.left, place.Width()});
        return true;
    });
    return layout;
}

void CGRZReportColumnLayout::Add(CGRZReportColumn* column, int width)
{
    m_places.push_back(Place{column, static_cast<int>(m_places.size()), m_nextLeft, width});
    m_nextLeft += width;
}
