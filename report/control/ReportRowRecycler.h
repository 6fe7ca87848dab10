// CGRZReportRowRecycler: the body rows a rebuild takes over from the last one. Rows the
// control's own factory made for top-level records are kept, by their records' positions,
// instead of being freed and made again; a rebuild that shows a record again takes its
// row back. Rows whose records the filter hides stay kept for a later rebuild, so that
// records coming back through a wider filter find their rows. Only the control's own
// class recycles: a derived control may make its rows its own way, and sees every
// CreateRow and InitRow call it saw before.
#pragma once

#include <vector>

class CGRZReportRecord;
class CGRZReportRecords;
class CGRZReportRow;

class CGRZReportRowRecycler
{
public:
    CGRZReportRowRecycler() = default;
    ~CGRZReportRowRecycler();
    CGRZReportRowRecycler(const CGRZReportRowRecycler&) = delete;
    CGRZReportRowRecycler& operator=(const CGRZReportRowRecycler&) = delete;

    // Whether the row may be kept for the records: of the control factory's own class,
    // showing one of them, and held by nothing but the caller.
    static bool IsReusable(const CGRZReportRow* row, const CGRZReportRecords* records);

    // A rebuild of rows for `records` starts: the rows kept from earlier rebuilds are
    // sorted to their records' positions (the others are released). While the records
    // are as the last rebuild left them, the kept rows stand where they were.
    void Begin(CGRZReportRecords* records);
    // Takes over the caller's reference to a row that IsReusable says may be kept.
    void Keep(CGRZReportRow* row);
    // The kept row of the record, with the reference the recycler held, made as new (see
    // CGRZReportRow::ResetForRecord); null when none is kept.
    CGRZReportRow* Take(CGRZReportRecord* record);
    // The rebuild is done with its rows: those not taken stay kept for the next one.
    void End();
    // Releases every kept row.
    void Clear();

private:
    CGRZReportRecords* m_records = nullptr;    // between Begin and End
    CGRZReportRecords* m_placedFor = nullptr;  // the records the table's positions are of
    unsigned m_placedAtChange = 0;             // their change count when the table was left
    std::vector<CGRZReportRow*> m_byPosition;  // by record position, one reference each
    size_t m_keptCount = 0;                    // rows in the table
};
