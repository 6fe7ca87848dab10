// CGRZReportFilterResult: the records the last filter text kept, so that a text that only
// narrows it (every old word lies within one of the new words) searches those records
// alone: a record the old words hid, the new words hide too. The result holds only while
// the records and what the filter reads of them (their records' change count), the
// searched columns, the preview and the runtime's locale stay as they were; a record whose
// test runs code of a derived class stays among the kept whatever it showed, since that
// code may answer otherwise next time.
#pragma once

#include "framework/core/String.h"
#include "report/model/ReportFilterWord.h"

#include <utility>
#include <vector>

class CGRZReportColumn;
class CGRZReportRecord;
class CGRZReportRecords;

class CGRZReportFilterResult
{
public:
    // What a filter searched: a result taken under other conditions is not used.
    struct Conditions
    {
        const CGRZReportRecords* records = nullptr;
        unsigned recordsChanges = 0; // the records' GetChangeCount
        BOOL includePreview = FALSE;
        // The searched columns in column order, each with its item index.
        std::vector<std::pair<const CGRZReportColumn*, int>> searchedColumns;
        int codePage = 0;      // the runtime's multibyte code page, which case folding follows
        CString numericLocale; // the runtime's numeric conventions, which numbers are written in

        bool operator==(const Conditions& other) const;
    };

    // The records to search for `text` split into `words`, in record order: those the
    // last result kept when the text differs from its text, the words narrow its words
    // and the conditions are the same; null when every record is to be searched.
    const std::vector<CGRZReportRecord*>* GetCandidates(const CString& text, const std::vector<CGRZReportFilterWord>& words,
                                                        const Conditions& conditions) const;

    // A new result: Keep adds records in record order until Finish. The last result's
    // candidates stay readable until then.
    void Begin(const CString& text, const std::vector<CGRZReportFilterWord>& words, const Conditions& conditions);
    void Keep(CGRZReportRecord* record) { m_next.push_back(record); }
    void Finish();
    // No result: the next filter searches every record.
    void Forget();

    // Whether the record's filter test runs code of a derived class: the record or one of
    // its items is not of the built-in class it is.
    static bool IsTestedByDerivedCode(CGRZReportRecord* record);

private:
    // Whether every word of the last result lies within one of `words`.
    bool IsNarrowedBy(const std::vector<CGRZReportFilterWord>& words) const;

    bool m_valid = false;
    CString m_text;
    std::vector<CGRZReportFilterWord> m_words;
    Conditions m_conditions;
    std::vector<CGRZReportRecord*> m_kept; // not counted: the conditions hold while the records hold them
    std::vector<CGRZReportRecord*> m_next; // the result being taken

    // The result being taken, until Finish.
    CString m_nextText;
    std::vector<CGRZReportFilterWord> m_nextWords;
    Conditions m_nextConditions;
};
