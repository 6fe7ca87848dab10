#include "report/control/ReportNavigator.h"

#include "report/control/ReportRow.h"

IMPLEMENT_DYNAMIC(CGRZReportNavigator, CCmdTarget)

void CGRZReportNavigator::NoteFocusArea(int kind)
{
    m_focusInHeaderRows = kind == CGRZReportRow::kindHeaderRecord;
    m_focusInFooterRows = kind == CGRZReportRow::kindFooterRecord;
}
