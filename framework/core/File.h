// CFile: a Win32 file handle. CMemFile: the same interface over a block of memory,
// either growing as it is written or attached read-only to bytes the caller keeps.
// Failures throw CFileException by value (see Exception.h); Open reports instead.
#pragma once

#include "framework/core/Exception.h"
#include "framework/core/String.h"

#include <vector>

// Thrown when a file cannot be opened, read, written or moved in; m_cause says why.
class CFileException : public CException
{
public:
    enum Cause
    {
        none,
        genericException,
        fileNotFound,
        badPath,
        tooManyOpenFiles,
        accessDenied,
        badSeek,
        sharingViolation,
        lockViolation,
        diskFull,
    };

    explicit CFileException(int cause = none, LONG osError = 0, const char* fileName = nullptr);

    // "<file name>: <system text of the error>", or a text for the cause without an OS error.
    BOOL GetErrorMessage(LPSTR buffer, UINT maxLength) const override;

    int m_cause;
    LONG m_lOsError;       // Win32 error code, 0 when the failure has none
    CString m_strFileName; // empty for memory files
};

class CFile
{
public:
    enum OpenFlags
    {
        modeRead = 0x0000,
        modeWrite = 0x0001,
        modeReadWrite = 0x0002,
        shareExclusive = 0x0010, // also what no share flag means
        shareDenyWrite = 0x0020,
        shareDenyRead = 0x0030,
        shareDenyNone = 0x0040,
        modeCreate = 0x1000,     // create, emptying an existing file...
        modeNoTruncate = 0x2000, // ...unless this is given too
    };

    enum SeekPosition
    {
        begin = 0,
        current = 1,
        end = 2,
    };

    CFile() = default;
    // Opens the file or throws CFileException.
    CFile(const char* fileName, UINT openFlags);
    CFile(const CFile&) = delete;
    CFile& operator=(const CFile&) = delete;
    virtual ~CFile();

    // The absolute form of `path`; `path` itself when it has none.
    static CString GetFullPath(const char* path);

    // Attributes
    const CString& GetFilePath() const { return m_fileName; }
    virtual ULONGLONG GetPosition() const;
    virtual ULONGLONG GetLength() const;

    // Operations
    // FALSE on failure, with the reason in `error` when given.
    virtual BOOL Open(const char* fileName, UINT openFlags, CFileException* error = nullptr);
    // Returns the number of bytes read, less than `count` only at the end of the file.
    virtual UINT Read(void* buffer, UINT count);
    virtual void Write(const void* buffer, UINT count);
    // Returns the new position; a position before the start throws badSeek.
    virtual ULONGLONG Seek(LONGLONG offset, UINT from);
    ULONGLONG SeekToBegin() { return Seek(0, begin); }
    ULONGLONG SeekToEnd() { return Seek(0, end); }
    virtual void Flush();
    virtual void Close();

private:
    [[noreturn]] void ThrowLastError() const;

    HANDLE m_handle = INVALID_HANDLE_VALUE;
    CString m_fileName;
};

// A file in memory: grows as it is written, or reads bytes the caller keeps.
class CMemFile : public CFile
{
public:
    // An empty file that grows as it is written; the buffer grows geometrically, in
    // multiples of `growBytes`, so that writing a long stream costs linear time.
    explicit CMemFile(UINT growBytes = 1024);
    // A read-only file over `size` bytes at `buffer`, which must outlive the file.
    CMemFile(const BYTE* buffer, UINT size);

    // Attributes
    ULONGLONG GetPosition() const override { return m_position; }
    ULONGLONG GetLength() const override { return m_length; }

    // Operations
    // Makes the file a read-only view of `size` bytes at `buffer`, dropping what it held.
    void Attach(const BYTE* buffer, UINT size);
    // Hands over the file's bytes and leaves the file empty and growable.
    std::vector<BYTE> Detach();

    UINT Read(void* buffer, UINT count) override;
    // Writing to an attached file throws accessDenied.
    void Write(const void* buffer, UINT count) override;
    ULONGLONG Seek(LONGLONG offset, UINT from) override;
    void Flush() override {}
    // Drops the bytes; the file is empty and growable again.
    void Close() override;

private:
    const BYTE* Bytes() const { return m_attached ? m_attached : m_owned.data(); }

    std::vector<BYTE> m_owned;     // the bytes of a growable file
    const BYTE* m_attached = nullptr; // the caller's bytes of an attached file, else null
    ULONGLONG m_length = 0;
    ULONGLONG m_position = 0;
    UINT m_growBytes;
};
