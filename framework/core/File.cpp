#include "framework/core/File.h"

#include <algorithm>
#include <cstring>

namespace {

int OsErrorToCause(LONG osError)
{
    switch (osError)
    {
    case ERROR_FILE_NOT_FOUND:
        return CFileException::fileNotFound;
    case ERROR_PATH_NOT_FOUND:
    case ERROR_INVALID_NAME:
    case ERROR_BAD_PATHNAME:
    case ERROR_INVALID_DRIVE:
        return CFileException::badPath;
    case ERROR_TOO_MANY_OPEN_FILES:
        return CFileException::tooManyOpenFiles;
    case ERROR_ACCESS_DENIED:
    case ERROR_WRITE_PROTECT:
        return CFileException::accessDenied;
    case ERROR_NEGATIVE_SEEK:
    case ERROR_SEEK:
        return CFileException::badSeek;
    case ERROR_SHARING_VIOLATION:
        return CFileException::sharingViolation;
    case ERROR_LOCK_VIOLATION:
        return CFileException::lockViolation;
    case ERROR_DISK_FULL:
    case ERROR_HANDLE_DISK_FULL:
        return CFileException::diskFull;
    default:
        return CFileException::genericException;
    }
}

const char* CauseText(int cause)
{
    // Indexed by CFileException::Cause, so the order must match the enum: diskFull is 9 and picks
    // the tenth text.
    static const char* const texts[] = {
        "No error occurred.",
        "An unspecified error occurred while accessing the file.",
        "The file was not found.",
        "The path is not valid.",
        "Too many files are open.",
        "Access to the file was denied.",
        "The position is before the start of the file.",
        "The file is in use by another program.",
        "A part of the file is locked.",
        "The disk is full.",
    };
    if (cause < 0 || cause >= static_cast<int>(sizeof(texts) / sizeof(texts[0])))
        cause = CFileException::genericException;
    return texts[cause];
}

// The system's text for a Win32 error, without the line break it ends with.
CString SystemErrorText(LONG osError)
{
    char text[512];
    // FormatMessageA returns 0 when it finds no text, which leaves the message empty and makes
    // GetErrorMessage use the cause text instead.
    DWORD length = FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr,
                                  static_cast<DWORD>(osError), 0, text, sizeof(text), nullptr);
    CString message(text, static_cast<int>(length));
    message.TrimRight();
    return message;
}

} // namespace

// [SECTION] CFileException

CFileException::CFileException(int cause, LONG osError, const char* fileName)
    : m_cause(cause), m_lOsError(osError), m_strFileName(fileName)
{
}

BOOL CFileException::GetErrorMessage(LPSTR buffer, UINT maxLength) const
{
    CString message;
    if (m_lOsError != 0)
        message = SystemErrorText(m_lOsError);
    if (message.IsEmpty())
        message = CauseText(m_cause);
    // With a name, a cause-only diskFull on "a.dat" reads "a.dat: The disk is full."; memory files
    // have no name and get no prefix.
    if (!m_strFileName.IsEmpty())
        message = m_strFileName + ": " + message;
    return CopyMessage(message, buffer, maxLength);
}

// [SECTION] CFile

CFile::CFile(const char* fileName, UINT openFlags)
{
    CFileException error;
    if (!Open(fileName, openFlags, &error))
        throw error;
}

CFile::~CFile()
{
    // Calls CloseHandle directly because Close can throw, and an exception leaving a destructor
    // would end the program.
    if (m_handle != INVALID_HANDLE_VALUE)
        CloseHandle(m_handle);
}

BOOL CFile::Open(const char* fileName, UINT openFlags, CFileException* error)
{
    // Releases a handle from an earlier Open, which would otherwise leak when m_handle is
    // overwritten. If the new open then fails, the file stays closed.
    Close();

    DWORD access = GENERIC_READ;
    if ((openFlags & 3) == modeWrite)
        access = GENERIC_WRITE;
    else if ((openFlags & 3) == modeReadWrite)
        access = GENERIC_READ | GENERIC_WRITE;

    // Zero shares nothing, which covers both shareExclusive and the absence of a share flag.
    DWORD share = 0;
    switch (openFlags & 0x70)
    {
    case shareDenyWrite:
        share = FILE_SHARE_READ;
        break;
    case shareDenyRead:
        share = FILE_SHARE_WRITE;
        break;
    case shareDenyNone:
        share = FILE_SHARE_READ | FILE_SHARE_WRITE;
        break;
    }

    DWORD creation = OPEN_EXISTING;
    // modeNoTruncate matters only together with modeCreate: 0x3000 opens or creates and keeps the
    // contents, while 0x1000 alone empties an existing file.
    if (openFlags & modeCreate)
        creation = (openFlags & modeNoTruncate) ? OPEN_ALWAYS : CREATE_ALWAYS;

    HANDLE handle = CreateFileA(fileName, access, share, nullptr, creation, FILE_ATTRIBUTE_NORMAL, nullptr);
    if (handle == INVALID_HANDLE_VALUE)
    {
        if (error)
        {
            // Read before anything else, since later system calls may replace the thread's last
            // error.
            LONG osError = static_cast<LONG>(GetLastError());
            *error = CFileException(OsErrorToCause(osError), osError, fileName);
        }
        return FALSE;
    }
    m_handle = handle;
    m_fileName = fileName;
    return TRUE;
}

UINT CFile::Read(void* buffer, UINT count)
{
    DWORD read = 0;
    if (!ReadFile(m_handle, buffer, count, &read, nullptr))
        ThrowLastError();
    return read;
}

void CFile::Write(const void* buffer, UINT count)
{
    DWORD written = 0;
    if (!WriteFile(m_handle, buffer, count, &written, nullptr))
        ThrowLastError();
    // A short write that still reports success has no system error, so 0 is passed and the message
    // comes from the cause.
    if (written != count)
        throw CFileException(CFileException::diskFull, 0, m_fileName);
}

ULONGLONG CFile::Seek(LONGLONG offset, UINT from)
{
    LARGE_INTEGER distance;
    distance.QuadPart = offset;
    LARGE_INTEGER position;
    // The values of SeekPosition equal FILE_BEGIN, FILE_CURRENT and FILE_END, so `from` passes
    // through unchanged.
    if (!SetFilePointerEx(m_handle, distance, &position, from))
        ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetPosition() const
{
    LARGE_INTEGER zero = {};
    LARGE_INTEGER position;
    // Moving by zero from the current position reports it without changing it.
    if (!SetFilePointerEx(m_handle, zero, &position, FILE_CURRENT))
        ThrowLastError();
    return static_cast<ULONGLONG>(position.QuadPart);
}

ULONGLONG CFile::GetLength() const
{
    LARGE_INTEGER size;
    if (!GetFileSizeEx(m_handle, &size))
        ThrowLastError();
    return static_cast<ULONGLONG>(size.QuadPart);
}

void CFile::Flush()
{
    if (!FlushFileBuffers(m_handle))
        ThrowLastError();
}

void CFile::Close()
{
    if (m_handle == INVALID_HANDLE_VALUE)
        return;
    HANDLE handle = m_handle;
    // Cleared before CloseHandle so that, if this throws, the destructor does not close the same
    // handle again.
    m_handle = INVALID_HANDLE_VALUE;
    if (!CloseHandle(handle))
        ThrowLastError();
}

void CFile::ThrowLastError() const
{
    LONG osError = static_cast<LONG>(GetLastError());
    throw CFileException(OsErrorToCause(osError), osError, m_fileName);
}

// [SECTION] CMemFile

CMemFile::CMemFile(UINT growBytes) : m_growBytes(std::max(growBytes, 1u))
{
}

CMemFile::CMemFile(const BYTE* buffer, UINT size) : m_growBytes(1)
{
    Attach(buffer, size);
}

void CMemFile::Attach(const BYTE* buffer, UINT size)
{
    Close();
    m_attached = buffer;
    // A null buffer gives length 0 and leaves m_attached null, so the file is then empty and
    // growable.
    m_length = buffer ? size : 0;
}

std::vector<BYTE> CMemFile::Detach()
{
    // Attached bytes are copied because the caller still owns them; owned bytes are moved out
    // without copying.
    std::vector<BYTE> bytes = m_attached ? std::vector<BYTE>(m_attached, m_attached + m_length) : std::move(m_owned);
    Close();
    return bytes;
}

UINT CMemFile::Read(void* buffer, UINT count)
{
    // A seek may have put the position beyond the end, and the unsigned subtraction below would
    // then wrap.
    if (m_position >= m_length)
        return 0;
    UINT read = static_cast<UINT>(std::min<ULONGLONG>(count, m_length - m_position));
    memcpy(buffer, Bytes() + m_position, read);
    m_position += read;
    return read;
}

void CMemFile::Write(const void* buffer, UINT count)
{
    // Tested before the count, so even an empty write to an attached file throws.
    if (m_attached)
        throw CFileException(CFileException::accessDenied);
    if (count == 0)
        return;
    ULONGLONG end = m_position + count;
    if (end > m_owned.capacity())
    {
        // Takes the larger of the needed size and double the capacity, rounded up to a multiple of
        // m_growBytes. With 1024, a first write of 10 bytes reserves 1024; at capacity 1024, an
        // end of 1025 reserves 2048.
        ULONGLONG wanted = std::max<ULONGLONG>(end, 2 * m_owned.capacity());
        m_owned.reserve((wanted + m_growBytes - 1) / m_growBytes * m_growBytes);
    }
    if (end > m_owned.size())
        m_owned.resize(end); // a gap left by seeking past the end reads as zeros
    memcpy(m_owned.data() + m_position, buffer, count);
    m_position = end;
    // Taken from the vector rather than from `end`, so overwriting bytes in the middle does not
    // shorten the file.
    m_length = m_owned.size();
}

ULONGLONG CMemFile::Seek(LONGLONG offset, UINT from)
{
    LONGLONG base = 0;
    if (from == current)
        base = static_cast<LONGLONG>(m_position);
    else if (from == end)
        base = static_cast<LONGLONG>(m_length);
    // Compared before adding, so the sum cannot be negative: from position 10, an offset of -10
    // reaches 0 and -11 throws. Positions past the end are accepted.
    if (offset < -base)
        throw CFileException(CFileException::badSeek);
    m_position = static_cast<ULONGLONG>(base + offset);
    return m_position;
}

void CMemFile::Close()
{
    // Assigning a new vector releases the storage, whereas clear() would keep the capacity.
    m_owned = std::vector<BYTE>();
    m_attached = nullptr;
    m_length = 0;
    m_position = 0;
}

CString CFile::GetFullPath(const char* path)
{
    char buffer[MAX_PATH];
    DWORD length = ::GetFullPathNameA(path, MAX_PATH, buffer, nullptr);
    return length > 0 && length < MAX_PATH ? CString(buffer) : CString(path);
}
