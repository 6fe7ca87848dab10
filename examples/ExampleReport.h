// The example's report content: four columns and nine deliveries of three kinds (letters,
// parcels, pallets), grouped by kind and sorted by due date; only the recipient is edited
// in place. The layout (columns, widths, sort and group orders) is saved as bytes.
#pragma once

#include "report/control/ReportControl.h"

#include <windows.h>

#include <vector>

namespace ExampleReport
{
// Item indexes of the columns, in each record's item order.
enum Column
{
    columnKind,
    columnRecipient,
    columnWeight,
    columnDue,
};

// The deliveries the report starts with.
constexpr int deliveryCount = 9;
constexpr int kindCount = 3;

// Adds the columns and the records, groups and sorts them and builds the rows.
void Fill(CGRZReportControl& report);

// The report's layout as the control's archive writes it; empty when it cannot be written.
std::vector<BYTE> SaveLayout(CGRZReportControl& report);
// Applies a saved layout; FALSE (keeping what was read) when it is damaged.
BOOL LoadLayout(CGRZReportControl& report, const std::vector<BYTE>& layout);
} // namespace ExampleReport
