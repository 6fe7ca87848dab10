// CGRZReportSharedText: a text that many items hold alike, such as the format string of
// every number in a column. Each distinct text is stored once, in a table of the texts
// in use, and counted; a holder costs one pointer. Thread-safe.
#pragma once

#include "framework/core/String.h"

class CGRZReportSharedText
{
public:
    // Attributes
    // The empty text holds nothing.
    CGRZReportSharedText() = default;
    explicit CGRZReportSharedText(const char* text);
    CGRZReportSharedText(const CGRZReportSharedText& other);
    CGRZReportSharedText& operator=(const CGRZReportSharedText& other);
    ~CGRZReportSharedText();

    // Valid while this holder keeps the same text.
    const CString& Get() const;
    const char* GetString() const { return Get().GetString(); }
    bool IsEmpty() const { return m_entry == nullptr; }
    bool operator==(const char* text) const { return Get() == (text ? text : ""); }
    bool operator!=(const char* text) const { return !(*this == text); }

    // Operations
    // A null text is the empty text.
    CGRZReportSharedText& operator=(const char* text);

    // Texts in the table now, for tests that check that unused texts go.
    static int GetTableSize();

private:
    struct Entry;
    static Entry* Acquire(const char* text);
    static void Release(Entry* entry);

    Entry* m_entry = nullptr; // null for the empty text
};
