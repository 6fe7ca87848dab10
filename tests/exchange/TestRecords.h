// Records of the exchange tests: a record class and an item class of the program's own,
// and a rich set of records that holds every kind of stored object.
#pragma once

#include "report/model/PropExchange.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"

class CTaggedRecord : public CGRZReportRecord
{
    DECLARE_SERIAL(CTaggedRecord)

public:
    void ExchangeState(CGRZPropExchange* px) override;

    long m_tag = 0;
};

class CFlaggedItem : public CGRZReportRecordItemText
{
    DECLARE_SERIAL(CFlaggedItem)

public:
    void ExchangeState(CGRZPropExchange* px) override;

    BOOL m_flag = FALSE;
};

// Appends records with children and grandchildren, previews, every item kind, hyperlinks,
// item controls with state icons, and the classes above.
void BuildRichRecords(CGRZReportRecords& records);

// Reads every caption, group caption and comparison of the records and their children,
// as showing and sorting them would.
void UseRecords(CGRZReportRecords& records);
