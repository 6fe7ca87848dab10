/*
 * Keeps the records one filter pass let through and offers them as the only ones to search when
 * the next text narrows the last. Begin stores the new text, words and conditions beside the old
 * ones, records are then added, and Finish swaps them in, so a list handed out by GetCandidates
 * can be read until that swap. After Forget, GetCandidates returns null until the next Finish.
 */
#include "report/control/ReportFilterResult.h"

#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemPreview.h"

#include <algorithm>
#include <typeinfo>

bool CGRZReportFilterResult::Conditions::operator==(const Conditions& other) const
{
    return records == other.records && recordsChanges == other.recordsChanges &&
           includePreview == other.includePreview && searchedColumns == other.searchedColumns &&
           codePage == other.codePage && numericLocale == other.numericLocale;
}

const std::vector<CGRZReportRecord*>* CGRZReportFilterResult::GetCandidates(
    const CString& text, const std::vector<CGRZReportFilterWord>& words, const Conditions& conditions) const
{
    // The same text again searches all: an owner rebuilds with it after changes that no
    // change count follows.
    if (!m_valid || text.IsEmpty() || text.Compare(m_text) == 0 || !(conditions == m_conditions))
        return nullptr;
    return IsNarrowedBy(words) ? &m_kept : nullptr;
}

bool CGRZReportFilterResult::IsNarrowedBy(const std::vector<CGRZReportFilterWord>& words) const
{
    // Old words "ab" and "cd" are narrowed by "abc" and "cde", but not by "abc" alone, as nothing
    // in it holds "cd".
    return std::all_of(m_words.begin(), m_words.end(), [&](const CGRZReportFilterWord& old) {
        return std::any_of(words.begin(), words.end(),
                           [&](const CGRZReportFilterWord& word) { return old.IsIn(word.GetText()); });
    });
}

void CGRZReportFilterResult::Begin(const CString& text, const std::vector<CGRZReportFilterWord>& words,
                                   const Conditions& conditions)
{
    m_next.clear();
    m_nextText = text;
    m_nextWords = words;
    m_nextConditions = conditions;
}

void CGRZReportFilterResult::Finish()
{
    // Here the list handed out as candidates ends: the old records move to m_next and are cleared.
    m_kept.swap(m_next);
    m_next.clear();
    m_text = m_nextText;
    m_words.swap(m_nextWords);
    m_conditions = m_nextConditions;
    m_valid = true;
}

void CGRZReportFilterResult::Forget()
{
    m_valid = false;
    // Swapping with an empty vector gives the memory back too, which clear() does not promise.
    std::vector<CGRZReportRecord*>().swap(m_kept);
    std::vector<CGRZReportRecord*>().swap(m_next);
    m_words.clear();
    m_text.Empty();
}

bool CGRZReportFilterResult::IsTestedByDerivedCode(CGRZReportRecord* record)
{
    // typeid compares the object's real class, so a derived record counts even when it overrides
    // nothing.
    if (typeid(*record) != typeid(CGRZReportRecord))
        return true;
    for (int index = 0; index < record->GetItemCount(); ++index)
        if (CGRZReportRecordItem* item = record->GetItem(index))
            if (!item->IsOfBuiltInKind())
                return true;
    CGRZReportRecordItemPreview* preview = record->GetPreviewItem();
    return preview && typeid(*preview) != typeid(CGRZReportRecordItemPreview);
}
