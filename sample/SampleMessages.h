// The eighteen messages the main view shows at start-up, and the hyperlinks over the
// addresses in their senders and previews.
#pragma once

#include "framework/ole/OleDateTime.h"

#include <vector>

class CGRZReportRecords;
class CMessageRecord;

const int sampleMessageCount = 18;

// The messages in their list order, dated back from `now`: later messages are older.
// Each comes with one reference, the caller's.
std::vector<CMessageRecord*> CreateSampleMessages(const COleDateTime& now);

// Marks the addresses of the sample messages as hyperlinks; `records` holds the messages
// in list order from position 0. Records that are missing or not messages are skipped.
void AddSampleHyperlinks(CGRZReportRecords* records);
