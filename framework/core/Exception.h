// Framework exceptions are C++ exceptions thrown by value and caught by const reference:
//
//     try { ... } catch (const CArchiveException& e) { if (e.m_cause == CArchiveException::badClass) ... }
//
// Nothing is deleted by the catcher. `catch (const CException&)` catches every kind.
#pragma once

#include <windows.h>

class CString;

// The base of the framework's exceptions: each can say what went wrong in a message for the user.
class CException
{
public:
    virtual ~CException() = default;

    // Copies a message for the user into `buffer`, cut to fit and always terminated.
    // FALSE when the buffer has no room at all.
    virtual BOOL GetErrorMessage(LPSTR buffer, UINT maxLength) const = 0;

protected:
    static BOOL CopyMessage(const CString& message, LPSTR buffer, UINT maxLength);
};
