// The example's self-test (--self-test): checks in process that a report shows its
// records, through the control's API and through a WM_PRINTCLIENT picture of the control.
// Each failed check is written to the standard error.
#pragma once

#include "report/control/ReportControl.h"

namespace SelfTest
{
// TRUE when the report holds the example's deliveries, lists them in one group per kind
// sorted by due date, and its picture shows every delivery's recipient.
BOOL CheckReport(CGRZReportControl& report, const char* name);
// TRUE when a layout saved from `source` gives `target`, sorted otherwise, the same group
// and sort orders again.
BOOL CheckLayoutRoundTrip(CGRZReportControl& source, CGRZReportControl& target);
} // namespace SelfTest
