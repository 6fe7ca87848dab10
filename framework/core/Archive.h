// CArchive: a buffered binary stream over a CFile, either storing or loading.
//
// Values are written in the memory order of the target, little-endian, at their natural
// size (BYTE 1, WORD and short 2, int, LONG, DWORD and float 4, double and 64-bit
// integers 8). Strings carry a length prefix; counts and class tags have their own
// short and long forms. Objects written with their class share one index counter with
// the classes: a class is written in full once and by its index afterwards.
//
// Loading never trusts the stream: a stream that ends early throws endOfFile, a length
// is only believed as far as bytes actually arrive, and class names and indexes are
// checked. Failures throw CArchiveException by value (see Exception.h); after one the
// archive is not used further.
#pragma once

#include "framework/core/Exception.h"
#include "framework/core/File.h"
#include "framework/core/Object.h"
#include "framework/core/String.h"

#include <algorithm>
#include <type_traits>
#include <unordered_map>
#include <vector>

static_assert(__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__, "archive values are stored in memory order");

// Schema bit of a persistent class that reads objects of any stored schema
// (IMPLEMENT_SERIAL(CMyRecord, CCmdTarget, VERSIONABLE_SCHEMA | 34)).
const UINT VERSIONABLE_SCHEMA = 0x80000000;

// Thrown when a stream cannot be read: cut short, damaged, or naming a class, index or
// schema the program does not know; m_cause says which.
class CArchiveException : public CException
{
public:
    enum Cause
    {
        none,
        genericException, // a malformed stream
        readOnly,         // writing to an archive that loads
        writeOnly,        // reading from an archive that stores
        endOfFile,        // the stream ends early
        badIndex,         // a class index that the stream has not defined
        badClass,         // an unknown class, or one that is not the class expected
        badSchema,        // a class stored with a schema the program's class does not read
    };

    explicit CArchiveException(int cause = none) : m_cause(cause) {}

    BOOL GetErrorMessage(LPSTR buffer, UINT maxLength) const override;

    int m_cause;
};

class CArchive
{
public:
    enum Mode
    {
        store = 0,
        load = 1,
    };

    // The archive uses `file` until Close; it does not own it.
    CArchive(CFile* file, UINT mode, UINT bufferSize = 4096);
    CArchive(const CArchive&) = delete;
    CArchive& operator=(const CArchive&) = delete;
    // Writes what is still buffered when storing; call Close to learn of write errors.
    ~CArchive();

    // Attributes
    BOOL IsLoading() const { return m_loading; }
    BOOL IsStoring() const { return !m_loading; }
    CFile* GetFile() const { return m_file; }

    // Operations
    // Returns the number of bytes read, less than `count` only at the end of the stream.
    UINT Read(void* buffer, UINT count);
    void Write(const void* buffer, UINT count);
    // Copies the next `count` bytes that Read would return without consuming them;
    // returns how many there are, less than `count` only at the end of the stream.
    UINT Peek(void* buffer, UINT count);
    // Storing: writes the buffer to the file. Loading: moves the file back to the first
    // byte not yet consumed, so that the file can be read on from there.
    void Flush();
    // Flushes and lets go of the file; the archive cannot be used afterwards.
    void Close();

    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    CArchive& operator<<(T value)
    {
        Write(&value, sizeof(value));
        return *this;
    }

    template <class T, class = std::enable_if_t<std::is_arithmetic_v<T>>>
    CArchive& operator>>(T& value)
    {
        ReadExact(&value, sizeof(value));
        return *this;
    }

    // A count: 2 bytes below 0xFFFF, else 0xFFFF and 4 bytes. A count read is a claim of
    // the stream: loop on it, but never reserve space for it.
    void WriteCount(DWORD_PTR count);
    DWORD_PTR ReadCount();

    // The class tag of an object about to be written. The first time: 0xFFFF, the low
    // word of the class's schema, the name's length as a WORD and its characters; the
    // class takes the next index. Afterwards: 0x8000 | index, or for an index of 0x7FFF
    // and above 0x7FFF and the DWORD 0x80000000 | index.
    void WriteClass(const CRuntimeClass* runtimeClass);
    // Reads a class tag. The class must be registered, persistent and derived from
    // `expected` (any persistent class when null), else badClass; an index that names no
    // class read before is badIndex; a non-versionable class stored with another schema
    // is badSchema. `schemaRead` receives the schema stored with the class.
    const CRuntimeClass* ReadClass(const CRuntimeClass* expected = nullptr, UINT* schemaRead = nullptr);
    // An object written or read after its class tag takes the next index of the counter,
    // storing and loading alike, so that later class indexes agree.
    void CountObject() { ++m_nextIndex; }

    // Reads `count` elements of a container of bytes or characters whose length came from
    // the stream. The container grows as data arrives, so a lying length costs at most the
    // bytes actually present before endOfFile is thrown.
    template <class TContainer>
    void ReadAnnounced(TContainer& into, ULONGLONG count);

private:
    // Reads exactly `count` bytes or throws endOfFile.
    void ReadExact(void* buffer, size_t count);
    void FillBuffer();
    void WriteBuffer();

    struct LoadedClass
    {
        const CRuntimeClass* runtimeClass;
        WORD schema; // as stored with the class
    };

    CFile* m_file;
    bool m_loading;
    std::vector<BYTE> m_buffer;
    size_t m_bufferPos = 0; // loading: next byte to hand out; storing: unused
    size_t m_bufferEnd = 0; // loading: bytes read into the buffer; storing: bytes waiting to be written

    DWORD m_nextIndex = 1; // index counter shared by classes and objects
    std::unordered_map<const CRuntimeClass*, DWORD> m_storedClasses; // storing: class -> index
    std::unordered_map<DWORD, LoadedClass> m_loadedClasses;          // loading: index -> class
};

// Strings: the length prefix (below 255: 1 byte; below 0xFFFE: 0xFF and 2 bytes;
// otherwise 0xFF, 0xFFFF and 4 bytes), then the ANSI characters without terminator.
// Loading also accepts 0xFF, 0xFFFE followed by a prefix and that many UTF-16
// characters, which become ANSI in the active code page.
CArchive& operator<<(CArchive& archive, const CString& text);
CArchive& operator>>(CArchive& archive, CString& text);

template <class TContainer>
void CArchive::ReadAnnounced(TContainer& into, ULONGLONG count)
{
    using Element = typename TContainer::value_type;
    const ULONGLONG chunk = 0x10000 / sizeof(Element);
    into.clear();
    while (into.size() < count)
    {
        size_t done = into.size();
        size_t step = static_cast<size_t>(std::min<ULONGLONG>(count - done, chunk));
        into.resize(done + step);
        ReadExact(&into[done], step * sizeof(Element));
    }
}
