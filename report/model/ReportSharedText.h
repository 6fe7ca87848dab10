// CGRZReportSharedText: texts that many items hold alike, such as the format string of
// every number in a column. Each distinct text in use is stored once, counted, and known
// by a small number, so that a holder keeps no more than that number (`idBits` bits; 0
// is the empty text). Thread-safe.
#pragma once

#include "framework/core/String.h"

class CGRZReportSharedText
{
public:
    static const int idBits = 24;

    // Attributes
    // The text of a number that is held.
    static const CString& Get(unsigned id);
    // Texts in the table now, for tests that check that unused texts go.
    static int GetTableSize();

    // Operations
    // One more hold on the number of the text (a null text is the empty one); throws
    // std::bad_alloc when every number is taken.
    static unsigned Acquire(const char* text);
    // One more hold on a number already held.
    static void AddHold(unsigned id);
    // Lets one hold go; the text goes with the last one.
    static void Release(unsigned id);
};
