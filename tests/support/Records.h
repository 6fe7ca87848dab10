// Records for tests, built from their texts.
#pragma once

#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemText.h"

#include <initializer_list>

// A new record with one text item per text, in order, not yet in any collection.
inline CGRZReportRecord* MakeRecord(std::initializer_list<const char*> texts)
{
    auto* record = new CGRZReportRecord;
    for (const char* text : texts)
        record->AddItem(new CGRZReportRecordItemText(text));
    return record;
}
