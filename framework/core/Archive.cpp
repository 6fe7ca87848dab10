/*
 * Streams numbers, strings, counts and class tags to or from a CFile through one buffer, in a
 * direction fixed at construction. When loading, the bytes between m_bufferPos and m_bufferEnd are
 * read but not yet consumed; when storing, those below m_bufferEnd wait to be written. The typed
 * operators end in Read or Write, which refill or empty the buffer as needed. Class tags are
 * numbered from a counter that must advance identically on both sides, so a loader has to repeat
 * the calls of the writer in the same order. Close has to come last, since it reports write errors
 * and puts a loading file back in position.
 */
#include "framework/core/Archive.h"

#include <cassert>
#include <cstring>
#include <string>

namespace {

const WORD kNewClassTag = 0xFFFF;    // a class written in full follows
const WORD kClassTag = 0x8000;       // bit of a 2-byte class index
const WORD kBigIndexTag = 0x7FFF;    // a 4-byte index follows
const DWORD kBigClassTag = 0x80000000; // bit of a 4-byte class index
// A class with this schema cannot go through an archive: WriteClass asserts against it and
// ReadClass answers badClass.
const WORD kNonPersistentSchema = 0xFFFF;

const BYTE kLongString = 0xFF;        // a 2-byte length follows
const WORD kWideString = 0xFFFE;      // after kLongString: UTF-16 characters, their prefix follows
const WORD kHugeString = 0xFFFF;      // after kLongString: a 4-byte length follows
const WORD kLongCount = 0xFFFF;       // a 4-byte count follows

// Checks what the stream or caller supplied by throwing, so unlike assert it still works in builds
// that define NDEBUG.
void Require(bool condition, int cause)
{
    if (!condition)
        throw CArchiveException(cause);
}

// The length prefix of a string; `wide` becomes true after the UTF-16 marker, which
// may come only once.
ULONGLONG ReadStringLength(CArchive& archive, bool& wide)
{
    BYTE shortLength;
    archive >> shortLength;
    if (shortLength != kLongString)
        return shortLength;
    WORD length;
    archive >> length;
    if (length == kWideString)
    {
        Require(!wide, CArchiveException::genericException);
        wide = true;
        // Goes one level deeper at most, because a second marker fails the check above. The bytes
        // FF FE FF 05 give wide = true and length 5.
        return ReadStringLength(archive, wide);
    }
    if (length != kHugeString)
        return length;
    DWORD hugeLength;
    archive >> hugeLength;
    return hugeLength;
}

} // namespace

// [SECTION] CArchiveException

BOOL CArchiveException::GetErrorMessage(LPSTR buffer, UINT maxLength) const
{
    // Indexed by Cause, so the texts must stay in the order of that enum.
    static const char* const texts[] = {
        "No error occurred.",
        "The stored data is damaged.",
        "Tried to write into data that is being read.",
        "Tried to read from data that is being written.",
        "The stored data ends unexpectedly.",
        "The stored data refers to something it does not contain.",
        "The stored data holds an object of an unknown or unexpected kind.",
        "The stored data holds an object of a version this program cannot read.",
    };
    int cause = (m_cause >= 0 && m_cause < static_cast<int>(sizeof(texts) / sizeof(texts[0]))) ? m_cause
                                                                                             : genericException;
    return CopyMessage(texts[cause], buffer, maxLength);
}

// [SECTION] CArchive: buffer

CArchive::CArchive(CFile* file, UINT mode, UINT bufferSize)
    : m_file(file), m_loading((mode & load) != 0), m_buffer(std::max(bufferSize, 1u))
{
    // A bufferSize of 0 has been raised to 1: with an empty buffer Write would loop forever and
    // Read would take the first refill for the end of the stream.
    assert(file);
}

CArchive::~CArchive()
{
    // After Close the file pointer is null and nothing is left to do. A loading archive destroyed
    // without Close leaves the file wherever the last refill ended, not at the first unconsumed
    // byte.
    if (!m_file || m_loading)
        return;
    try
    {
        WriteBuffer();
    }
    catch (const CException&)
    {
        // A destructor cannot report; Close does.
    }
}

UINT CArchive::Read(void* buffer, UINT count)
{
    assert(m_file && m_loading);
    Require(m_loading, CArchiveException::writeOnly);
    BYTE* target = static_cast<BYTE*>(buffer);
    UINT done = 0;
    while (done < count)
    {
        if (m_bufferPos == m_bufferEnd)
        {
            FillBuffer();
            // An empty refill is the end of the stream; the caller gets the short count and
            // decides whether that is an error.
            if (m_bufferEnd == 0)
                break;
        }
        size_t step = std::min<size_t>(count - done, m_bufferEnd - m_bufferPos);
        memcpy(target + done, m_buffer.data() + m_bufferPos, step);
        m_bufferPos += step;
        done += static_cast<UINT>(step);
    }
    return done;
}

UINT CArchive::Peek(void* buffer, UINT count)
{
    assert(m_file && m_loading);
    Require(m_loading, CArchiveException::writeOnly);
    // With position 4090 and end 4096, a request for 10 bytes moves the 6 unread ones to the front
    // and reads more behind them. If enough is already buffered, nothing moves.
    if (m_bufferEnd - m_bufferPos < count)
    {
        // Keep the unread bytes at the front and top the buffer up behind them.
        memmove(m_buffer.data(), m_buffer.data() + m_bufferPos, m_bufferEnd - m_bufferPos);
        m_bufferEnd -= m_bufferPos;
        m_bufferPos = 0;
        if (m_buffer.size() < count)
            m_buffer.resize(count);
        // The file may deliver less than asked, so reading goes on until the request is covered or
        // the file gives nothing.
        while (m_bufferEnd < count)
        {
            UINT read = m_file->Read(m_buffer.data() + m_bufferEnd, static_cast<UINT>(m_buffer.size() - m_bufferEnd));
            if (read == 0)
                break;
            m_bufferEnd += read;
        }
    }
    UINT available = static_cast<UINT>(std::min<size_t>(count, m_bufferEnd - m_bufferPos));
    // m_bufferPos stays put, so the next Read delivers these bytes again.
    memcpy(buffer, m_buffer.data() + m_bufferPos, available);
    return available;
}

void CArchive::ReadExact(void* buffer, size_t count)
{
    Require(Read(buffer, static_cast<UINT>(count)) == count, CArchiveException::endOfFile);
}

void CArchive::Write(const void* buffer, UINT count)
{
    assert(m_file && !m_loading);
    Require(!m_loading, CArchiveException::readOnly);
    const BYTE* source = static_cast<const BYTE*>(buffer);
    while (count > 0)
    {
        // The buffer is emptied only when another byte needs room, so a completely full buffer can
        // remain pending until Flush.
        if (m_bufferEnd == m_buffer.size())
            WriteBuffer();
        size_t step = std::min<size_t>(count, m_buffer.size() - m_bufferEnd);
        memcpy(m_buffer.data() + m_bufferEnd, source, step);
        m_bufferEnd += step;
        source += step;
        count -= static_cast<UINT>(step);
    }
}

void CArchive::FillBuffer()
{
    m_bufferPos = 0;
    m_bufferEnd = m_file->Read(m_buffer.data(), static_cast<UINT>(m_buffer.size()));
}

void CArchive::WriteBuffer()
{
    if (m_bufferEnd == 0)
        return;
    UINT pending = static_cast<UINT>(m_bufferEnd);
    // Cleared before the write: if the file throws, the destructor finds nothing pending and does
    // not attempt the same bytes again.
    m_bufferEnd = 0;
    m_file->Write(m_buffer.data(), pending);
}

void CArchive::Flush()
{
    assert(m_file);
    if (m_loading)
    {
        // The file is ahead of the consumer by the unread bytes: with 4096 buffered and 100
        // consumed it moves back 3996.
        if (m_bufferPos < m_bufferEnd)
            m_file->Seek(-static_cast<LONGLONG>(m_bufferEnd - m_bufferPos), CFile::current);
        m_bufferPos = m_bufferEnd = 0;
    }
    else
    {
        WriteBuffer();
    }
}

void CArchive::Close()
{
    if (!m_file)
        return;
    // Must precede the reset of m_file, which it uses. If it throws, the archive still holds the
    // file.
    Flush();
    m_file = nullptr;
}

// [SECTION] CArchive: counts and class tags

void CArchive::WriteCount(DWORD_PTR count)
{
    // 0xFFFF itself takes the long form, because as a short count it would read as the marker.
    if (count < kLongCount)
    {
        *this << static_cast<WORD>(count);
        return;
    }
    assert(count <= 0xFFFFFFFF);
    *this << kLongCount << static_cast<DWORD>(count);
}

DWORD_PTR CArchive::ReadCount()
{
    WORD count;
    *this >> count;
    if (count != kLongCount)
        return count;
    DWORD longCount;
    *this >> longCount;
    return longCount;
}

void CArchive::WriteClass(const CRuntimeClass* runtimeClass)
{
    assert(runtimeClass && runtimeClass->schema != kNonPersistentSchema);
    auto stored = m_storedClasses.find(runtimeClass);
    if (stored != m_storedClasses.end())
    {
        DWORD index = stored->second;
        // Index 5 becomes 0x8005. Index 0x7FFF cannot use this form, since 0x8000 | 0x7FFF is
        // 0xFFFF, the tag of a new class.
        if (index < kBigIndexTag)
            *this << static_cast<WORD>(kClassTag | index);
        else
            *this << kBigIndexTag << (kBigClassTag | index);
        return;
    }

    // The cast to WORD below drops the VERSIONABLE_SCHEMA bit, so a schema of VERSIONABLE_SCHEMA |
    // 34 is stored as 34.
    size_t nameLength = strlen(runtimeClass->className);
    assert(nameLength <= 0xFFFF);
    *this << kNewClassTag << static_cast<WORD>(runtimeClass->schema) << static_cast<WORD>(nameLength);
    Write(runtimeClass->className, static_cast<UINT>(nameLength));
    // If each object is counted after its class tag, the first class gets 1, its object 2 and the
    // next new class 3.
    m_storedClasses[runtimeClass] = m_nextIndex++;
}

const CRuntimeClass* CArchive::ReadClass(const CRuntimeClass* expected, UINT* schemaRead)
{
    WORD tag;
    *this >> tag;

    LoadedClass loaded;
    // Tested first because 0xFFFF also contains the kClassTag bit and would otherwise pass for an
    // index.
    if (tag == kNewClassTag)
    {
        WORD nameLength;
        *this >> loaded.schema >> nameLength;
        std::string name;
        ReadAnnounced(name, nameLength);
        // The lookup takes a C string, so an embedded null would cut the name short and could
        // match a different class.
        Require(name.find('\0') == std::string::npos, CArchiveException::badClass);
        loaded.runtimeClass = CRuntimeClass::FromName(name.c_str());
        Require(loaded.runtimeClass && loaded.runtimeClass->schema != kNonPersistentSchema,
                CArchiveException::badClass);
        Require((loaded.runtimeClass->schema & VERSIONABLE_SCHEMA) ||
                    loaded.schema == static_cast<WORD>(loaded.runtimeClass->schema),
                CArchiveException::badSchema);
        // Registered before the check against `expected`, under the number WriteClass gave it.
        m_loadedClasses[m_nextIndex++] = loaded;
    }
    else
    {
        DWORD index;
        if (tag == kBigIndexTag)
        {
            DWORD bigTag;
            *this >> bigTag;
            Require((bigTag & kBigClassTag) != 0, CArchiveException::badIndex);
            index = bigTag & ~kBigClassTag;
        }
        else
        {
            Require((tag & kClassTag) != 0, CArchiveException::badIndex);
            index = tag & ~kClassTag;
        }
        auto found = m_loadedClasses.find(index);
        // Indexes taken by CountObject are not in the map, so a tag that points at an object fails
        // here too.
        Require(found != m_loadedClasses.end(), CArchiveException::badIndex);
        loaded = found->second;
    }

    // Comes before schemaRead is set, so a class of the wrong kind leaves the caller's variable
    // unchanged.
    Require(!expected || loaded.runtimeClass->IsDerivedFrom(expected), CArchiveException::badClass);
    if (schemaRead)
        *schemaRead = loaded.schema;
    return loaded.runtimeClass;
}

// [SECTION] Strings

CArchive& operator<<(CArchive& archive, const CString& text)
{
    DWORD length = static_cast<DWORD>(text.GetLength());
    // Length 300 is written as FF 2C 01. Lengths 0xFFFE and 0xFFFF need the 4-byte form because
    // their 2-byte values are markers.
    if (length < kLongString)
        archive << static_cast<BYTE>(length);
    else if (length < kWideString)
        archive << kLongString << static_cast<WORD>(length);
    else
        archive << kLongString << kHugeString << length;
    archive.Write(text.GetString(), length);
    return archive;
}

CArchive& operator>>(CArchive& archive, CString& text)
{
    bool wide = false;
    ULONGLONG length = ReadStringLength(archive, wide);
    if (wide)
    {
        std::wstring characters;
        // The length counts UTF-16 units, not bytes. `text` is assigned only after all of them
        // have arrived, so a stream that ends early leaves it as it was.
        archive.ReadAnnounced(characters, length);
        text = FromWide(characters.data(), static_cast<int>(characters.size()));
    }
    else
    {
        std::string characters;
        archive.ReadAnnounced(characters, length);
        text = CString(std::move(characters));
    }
    return archive;
}
