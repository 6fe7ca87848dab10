// Records and their text as global memory blocks (moveable, shareable, zeroed), the form
// in which the clipboard and drag and drop carry them. The records are the record stream
// written through an archive; reading one never trusts the block.
#pragma once

#include "framework/core/String.h"

#include <windows.h>

#include <functional>

class CGRZPropExchange;
class CGRZReportRecords;

// Writes the records with `write` through a storing archive into a new block that grows
// in steps fitting `rowCount` records. Null when `write` returns FALSE or throws an
// archive or file exception.
HGLOBAL StoreRecordBlock(int rowCount, const std::function<BOOL(CGRZPropExchange* px)>& write);

// Reads `block` through a loading archive with `read`, which fills the plain list
// `records`. FALSE, with `records` emptied and their references let go, when `read`
// returns FALSE or the data is damaged.
BOOL LoadRecordBlock(HGLOBAL block, CGRZReportRecords* records,
                     const std::function<BOOL(CGRZPropExchange* px, CGRZReportRecords* records)>& read);

// The text and its terminating NUL as a block; null when memory runs out.
HGLOBAL StoreTextBlock(const CString& text);

// The text of a block up to its first NUL, never past the block's end.
CString LoadTextBlock(HGLOBAL block);

// The same as UTF-16 text (CF_UNICODETEXT), converted from and to the active code page.
HGLOBAL StoreWideTextBlock(const CString& text);
CString LoadWideTextBlock(HGLOBAL block);

// Lets go of the reference a plain list holds of each record, and empties it.
void ReleaseRecordList(CGRZReportRecords* records);
