/*
 * Stores and loads the caption ranges of hyperlinks: the collection opens one section per
 * hyperlink, and each hyperlink exchanges its own two numbers there.
 */
#include "report/model/ReportHyperlink.h"

#include "framework/core/RefPtr.h"
#include "report/model/PropExchange.h"

#include <vector>

void CGRZReportHyperlink::ExchangeState(CGRZPropExchange* px)
{
    // Local copies, so that a damaged range throws before the members change.
    int begin = m_hyperTextBegin;
    int length = m_hyperTextLen;
    ExchangeLong(px, "HyperTextBegin", begin);
    ExchangeLong(px, "HyperTextLen", length);
    if (!px->IsLoading())
        return;
    // A range never starts before the caption or runs backwards: such numbers are damage.
    if (begin < 0 || length < 0)
        throw CArchiveException(CArchiveException::genericException);
    m_hyperTextBegin = begin;
    m_hyperTextLen = length;
}

void CGRZReportHyperlinks::ExchangeState(CGRZPropExchange* px)
{
    CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("Hyperlink"));
    if (!px->IsLoading())
    {
        // Packed first so that the count matches the sections written: three slots with one empty
        // give a count of 2.
        std::vector<CGRZReportHyperlink*> hyperlinks; // empty slots are left out
        for (int index = 0; index < GetCount(); ++index)
            if (CGRZReportHyperlink* hyperlink = GetAt(index))
                hyperlinks.push_back(hyperlink);
        int count = static_cast<int>(hyperlinks.size());
        int index = 0;
        for (int position = enumerator->HasNext(count, TRUE); position; ++index)
        {
            CGRZPropExchangeSection section(enumerator->GetNext(position));
            hyperlinks[index]->ExchangeState(section.get());
        }
        return;
    }

    RemoveAll();
    int count = 0;
    for (int position = enumerator->HasNext(count, TRUE); position;)
    {
        CGRZPropExchangeSection section(enumerator->GetNext(position));
        // The smart pointer releases the hyperlink if its ExchangeState throws; Detach then passes
        // that reference on to the collection.
        auto hyperlink = CRefPtr<CGRZReportHyperlink>::Adopt(new CGRZReportHyperlink(0, 0));
        hyperlink->ExchangeState(section.get());
        Add(hyperlink.Detach());
    }
}
