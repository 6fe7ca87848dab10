/*
 * Writes records to a property stream and reads them back, with a filter able to drop or replace
 * each record on the way in. Both directions go through version, locale and record section in the
 * same order, which has to stay matched.
 */
#include "report/model/ReportRecordStream.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecords.h"

namespace {

// Empties a collection that a failed read filled part of the way.
void DiscardRead(CGRZReportRecords* records)
{
    // RemoveAll releases records only for an owning collection; for a plain list the references
    // from reading must be dropped here, while the pointers are still listed.
    if (!records->IsOwning())
        for (int index = 0; index < records->GetCount(); ++index)
            records->GetAt(index)->InternalRelease();
    records->RemoveAll();
}

} // namespace

void WriteRecordStream(CGRZPropExchange* px, CGRZReportRecords* records)
{
    long version = GRZ_RECORD_STREAM_VERSION;
    ExchangeLong(px, "Version", version);
    px->ExchangeLocale();
    CGRZPropExchangeSection section(px->OpenSection("ReportRecords"));
    records->ExchangeState(section.get());
}

BOOL ReadRecordStream(CGRZPropExchange* px, CGRZReportRecords* records, const GRZRecordStreamFilter& filter)
{
    records->RemoveAll();
    try
    {
        long version = 0;
        ExchangeLong(px, "Version", version);
        // The version is checked before anything else is read, as the rest is laid out according
        // to it.
        if (version != GRZ_RECORD_STREAM_VERSION)
            return FALSE;
        px->ExchangeLocale();

        CGRZPropExchangeSection section(px->OpenSection("ReportRecords"));
        CGRZPropExchangeEnumeratorPtr enumerator(section->CreateEnumerator("Record"));
        int count = 0;
        // The position is 0 when no record is left, and GetNext moves it on.
        for (int position = enumerator->HasNext(count, TRUE); position;)
        {
            CGRZPropExchangeSection recordSection(enumerator->GetNext(position));
            CGRZReportRecord* record = nullptr;
            ExchangeObject(recordSection.get(), record);
            CGRZReportRecord* kept = filter ? filter(record) : record;
            // A dropped or replaced record loses the reference that reading gave it; a returned
            // one passes that reference to the list.
            if (kept != record)
                record->InternalRelease();
            if (kept)
                records->Add(kept);
        }
    }
    catch (const CArchiveException&)
    {
        DiscardRead(records);
        return FALSE;
    }
    return TRUE;
}
