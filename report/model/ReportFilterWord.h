// CGRZReportFilterWord: one word of a filter text, lower-cased, and the search for it in
// captions lower-cased the same way: in UTF-8 by the platform's case mapping of every
// script ("ŁUKASZ" finds "łukasz"), in other code pages by their multibyte rules
// (_mbslwr). Items search their own texts for it in place, copying only captions that
// are not ASCII in UTF-8.
#pragma once

#include "framework/core/String.h"

#include <cstddef>
#include <string>

class CGRZReportFilterWord
{
public:
    // `word` is lower-cased here.
    explicit CGRZReportFilterWord(const char* word);

    // Attributes
    const CString& GetText() const { return m_word; }

    // Operations
    // Whether the first `length` bytes of `text`, lower-cased, hold the word.
    BOOL IsIn(const char* text, std::size_t length) const;
    BOOL IsIn(const CString& text) const { return IsIn(text.GetString(), static_cast<std::size_t>(text.GetLength())); }

private:
    CString m_word;
    std::wstring m_wideWord; // in UTF-8, the word as UTF-16 for captions that are not ASCII
};
