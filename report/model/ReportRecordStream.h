// The record stream: how records travel on the clipboard and in drag and drop. It holds
// "Version" (long, 1), the locale, and the section "ReportRecords" with the records as a
// record collection stores them; it carries no schema marker.
#pragma once

#include <windows.h>

#include <functional>

class CGRZPropExchange;
class CGRZReportRecord;
class CGRZReportRecords;

const long GRZ_RECORD_STREAM_VERSION = 1;

// Decides what becomes of a record just read: returns that record, another one to take
// its place (whose reference passes with it), or null to drop it. The record read is
// released unless it is returned.
using GRZRecordStreamFilter = std::function<CGRZReportRecord*(CGRZReportRecord* record)>;

void WriteRecordStream(CGRZPropExchange* px, CGRZReportRecords* records);

// Empties `records`, then appends each record read that `filter` keeps (all of them
// without a filter). An owning collection holds what it gets; a plain list leaves the
// reference of each record with the caller. FALSE, with `records` emptied again, when
// the version is not 1 or the stream is damaged.
BOOL ReadRecordStream(CGRZPropExchange* px, CGRZReportRecords* records, const GRZRecordStreamFilter& filter = {});
