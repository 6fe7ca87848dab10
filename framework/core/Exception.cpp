/*
 * Copies exception text into the caller's buffer; with maxLength 5, "abcdef" becomes "abcd".
 */
#include "framework/core/Exception.h"

#include "framework/core/String.h"

BOOL CException::CopyMessage(const CString& message, LPSTR buffer, UINT maxLength)
{
    if (!buffer || maxLength == 0)
        return FALSE;
    lstrcpynA(buffer, message, static_cast<int>(maxLength));
    return TRUE;
}
