// Index of this file:
// [SECTION] CGRZPropExchange
// [SECTION] CGRZPropExchangeEnumerator
// [SECTION] CGRZPropExchangeArchive: values
// [SECTION] CGRZPropExchangeArchive: classes, sections, counts
// [SECTION] Typed exchange
#include "report/model/PropExchange.h"

#include <cassert>
#include <climits>
#include <cstring>
#include <string>

namespace {

// ExchangeSchema writes this ahead of the schema number and peeks for it when loading. With
// another value here, data already marked would be taken for unmarked and read under the wrong
// schema.
const DWORD kSchemaMarker = 0x0FF0ADBF;
// The root exchange has depth 0 and OpenSection refuses at depth 1000, so the deepest section has
// depth 1000.
const int kMaxSectionDepth = 1000;

// Bytes of a variant value in the stream, for the types the stream holds besides text.
// By-reference and array variants are stored by their type alone.
const int kNotStored = -1;
// A result of 0 means the type tag says it all; kNotStored means the value has no fixed-size form.
// Text (VT_BSTR) also ends in kNotStored, so callers must handle it before they look at the size.
int StoredVariantSize(VARTYPE type)
{
    // Tested ahead of the switch because the flags are combined with an element type: VT_ARRAY |
    // VT_I4 matches no case below and would come out as kNotStored, which loading rejects.
    if (type & (VT_BYREF | VT_ARRAY))
        return 0;
    switch (type)
    {
    case VT_EMPTY:
    case VT_NULL:
        return 0;
    case VT_I1:
    case VT_UI1:
        return 1;
    case VT_I2:
    case VT_BOOL:
    case VT_UI2:
        return 2;
    case VT_I4:
    case VT_UI4:
    case VT_ERROR:
    case VT_R4:
        return 4;
    case VT_R8:
    case VT_DATE:
    case VT_CY:
    case VT_I8:
    case VT_UI8:
        return 8;
    default:
        return kNotStored;
    }
}

// Guards conditions that depend on the data, so it works in every build; the asserts in this code
// cover mistakes of the caller.
void Require(bool condition, int cause)
{
    if (!condition)
        throw CArchiveException(cause);
}

long g_locale = -1; // the locale of the data last loaded

} // namespace

// [SECTION] CGRZPropExchange

IMPLEMENT_DYNAMIC(CGRZPropExchange, CCmdTarget)

long CGRZPropExchange::GetLocale()
{
    return g_locale;
}

void CGRZPropExchange::ExchangeLocale()
{
    // One value serves the whole process: loading replaces it for every exchange, and a later
    // store writes back the number last loaded, or -1 when there was none.
    ExchangeLong(this, "Locale", g_locale, -1);
}

// [SECTION] CGRZPropExchangeEnumerator

CGRZPropExchangeEnumerator::CGRZPropExchangeEnumerator(CGRZPropExchange* exchange, const char* baseName)
    : m_exchange(exchange), m_baseName(baseName)
{
}

// Must run before GetNext, which relies on the m_count set here. Positions count from 1, leaving 0
// free to mean the end.
int CGRZPropExchangeEnumerator::HasNext(int& count, BOOL streamCount)
{
    if (!streamCount)
    {
        ExchangeLong(m_exchange, "Count", count, 0);
        Require(count >= 0, CArchiveException::genericException);
    }
    else if (m_exchange->IsLoading())
    {
        DWORD loaded = m_exchange->ReadCount();
        // A larger count would turn negative in the cast below and pass for an empty list, leaving
        // its elements unread in the stream.
        Require(loaded <= INT_MAX, CArchiveException::genericException);
        count = static_cast<int>(loaded);
    }
    else
    {
        m_exchange->WriteCount(static_cast<DWORD>(count));
    }
    m_count = count;
    return count > 0 ? 1 : 0;
}

CGRZPropExchange* CGRZPropExchangeEnumerator::GetNext(int& position)
{
    assert(position > 0 && position <= m_count);
    CString name;
    name.Format("%s%i", m_baseName.GetString(), position - 1);
    // With three elements the position goes 1, 2, 3, 0 while the names end in 0, 1, 2. It moves on
    // before the section is opened, so it has already advanced if OpenSection throws.
    position = position < m_count ? position + 1 : 0;
    return m_exchange->OpenSection(name);
}

// [SECTION] CGRZPropExchangeArchive: values

IMPLEMENT_DYNAMIC(CGRZPropExchangeArchive, CGRZPropExchange)

CGRZPropExchangeArchive::CGRZPropExchangeArchive(CArchive& archive)
    : CGRZPropExchangeArchive(archive, GRZ_REPORT_SCHEMA, 0)
{
}

CGRZPropExchangeArchive::CGRZPropExchangeArchive(CArchive& archive, int schema, int depth)
    : CGRZPropExchange(archive.IsLoading(), schema), m_archive(archive), m_depth(depth)
{
}

// The name and the default are ignored: only the type code decides how many bytes move. A caller's
// code must therefore match the member behind the pointer, and changing a code changes the format.
void CGRZPropExchangeArchive::ExchangeValue(const char*, VARTYPE type, void* value, const void*)
{
    switch (type)
    {
    case VT_UI1:
        ExchangeBytes(value, 1);
        break;
    case VT_I2:
        ExchangeBytes(value, 2);
        break;
    case VT_I4:
    case VT_R4:
        ExchangeBytes(value, 4);
        break;
    case VT_R8:
    case VT_CY: // its low 4 bytes, then the high 4
    case GRZ_PX_RAW8:
        ExchangeBytes(value, 8);
        break;
    case GRZ_PX_RAW16:
        ExchangeBytes(value, 16);
        break;
    case VT_BOOL:
        ExchangeBoolValue(*static_cast<BOOL*>(value));
        break;
    case VT_DATE:
        ExchangeDateTimeValue(*static_cast<COleDateTime*>(value));
        break;
    case VT_VARIANT:
        ExchangeVariantValue(*static_cast<COleVariant*>(value));
        break;
    case VT_LPSTR:
        if (m_loading)
            m_archive >> *static_cast<CString*>(value);
        else
            m_archive << *static_cast<const CString*>(value);
        break;
    default:
        // A type code without an encoding would leave the stream out of step.
        assert(!"ExchangeValue: unknown type code");
        // Still reached where assert is compiled out, so an unknown code fails at once when
        // storing as well as when loading.
        throw CArchiveException(CArchiveException::genericException);
    }
}

void CGRZPropExchangeArchive::ExchangeBytes(void* value, UINT size)
{
    if (!m_loading)
    {
        m_archive.Write(value, size);
        return;
    }
    // Read aside first, so that a stream cut short leaves the member as it was.
    BYTE loaded[16];
    assert(size <= sizeof(loaded));
    // Read throws on a short stream before the copy below. A size of 0 is legitimate: empty and
    // null variants come through here with no data.
    Read(loaded, size);
    memcpy(value, loaded, size);
}

void CGRZPropExchangeArchive::ExchangeBoolValue(BOOL& value)
{
    if (!m_loading)
    {
        // Any true value is stored as 1, so a BOOL of 5 comes back as TRUE (1), not as 5.
        m_archive << static_cast<long>(value ? 1 : 0);
        return;
    }
    long loaded;
    m_archive >> loaded;
    value = loaded != 0;
}

void CGRZPropExchangeArchive::ExchangeDateTimeValue(COleDateTime& value)
{
    if (!m_loading)
    {
        m_archive << static_cast<long>(value.m_status) << value.m_dt;
        return;
    }
    long status;
    DATE dt;
    m_archive >> status >> dt;
    // Checked while still a plain number, so that the cast below can only produce one of the three
    // named states.
    Require(status == COleDateTime::valid || status == COleDateTime::invalid || status == COleDateTime::null,
            CArchiveException::genericException);
    // The constructor keeps only a DATE in range, so a damaged number cannot reach the
    // date arithmetic; a value that was valid but is out of range becomes invalid.
    COleDateTime loaded(dt);
    // A stored null or invalid state overrides the constructor's: a null date whose number is in
    // range would otherwise load as valid.
    if (status != COleDateTime::valid)
        loaded.m_status = static_cast<COleDateTime::DateTimeStatus>(status);
    value = loaded;
}

void CGRZPropExchangeArchive::ExchangeVariantValue(COleVariant& value)
{
    if (!m_loading)
    {
        VARTYPE type = value.vt;
        int size = StoredVariantSize(type);
        // This test has to precede the size test, since StoredVariantSize answers kNotStored for
        // text and the string would be written as empty.
        if (type == VT_BSTR)
        {
            // The length is in bytes, not characters: three characters give 6. A null BSTR has
            // length 0 and loads back as an allocated empty string.
            DWORD byteCount = SysStringByteLen(value.bstrVal);
            m_archive << type << byteCount;
            m_archive.Write(value.bstrVal, byteCount);
        }
        else if (size == kNotStored)
        {
            // Objects, decimals and the like have no stored form: they come back empty.
            m_archive << static_cast<VARTYPE>(VT_EMPTY);
        }
        else
        {
            m_archive << type;
            // The members of the variant's union share one address, so `size` bytes from bVal are
            // the value whatever its type: 4 for VT_I4, 8 for VT_R8, none for VT_EMPTY.
            m_archive.Write(&value.bVal, static_cast<UINT>(size));
        }
        return;
    }

    VARTYPE type;
    m_archive >> type;
    VARIANT loaded = {};
    VariantInit(&loaded);
    if (type == VT_BSTR)
    {
        DWORD byteCount;
        m_archive >> byteCount;
        std::string bytes;
        // The bytes go first into a string, which frees itself if reading throws; the BSTR, which
        // would not, is made only once they are all there.
        m_archive.ReadAnnounced(bytes, byteCount);
        loaded.bstrVal = SysAllocStringByteLen(bytes.data(), byteCount);
        if (!loaded.bstrVal)
            throw std::bad_alloc();
        loaded.vt = VT_BSTR;
    }
    else
    {
        int size = StoredVariantSize(type);
        // The size of a type the stream does not hold is unknown: nothing after it can be read.
        Require(size != kNotStored, CArchiveException::genericException);
        // By-reference and array types carry no data: they load empty, never as a
        // variant pointing nowhere.
        if (!(type & (VT_BYREF | VT_ARRAY)))
        {
            // The type is set only after the bytes have arrived. For VT_NULL no bytes are read,
            // but setting the type keeps it distinct from VT_EMPTY.
            ExchangeBytes(&loaded.bVal, static_cast<UINT>(size));
            loaded.vt = type;
        }
    }
    // Reached only with a complete variant, so a failure above leaves `value` as it was. Attach
    // takes over the BSTR, which is why `loaded` is not cleared here.
    value.Attach(loaded);
}

void CGRZPropExchangeArchive::ExchangeBlob(const char*, std::vector<BYTE>& data)
{
    if (!m_loading)
    {
        WriteCount(static_cast<DWORD>(data.size()));
        m_archive.Write(data.data(), static_cast<UINT>(data.size()));
        return;
    }
    DWORD size = ReadCount();
    std::vector<BYTE> loaded;
    m_archive.ReadAnnounced(loaded, size);
    // Swapped in only after the whole blob was read; the former bytes are freed with `loaded` on
    // return.
    data.swap(loaded);
}

// [SECTION] CGRZPropExchangeArchive: classes, sections, counts

void CGRZPropExchangeArchive::ExchangeClass(const char*, const CRuntimeClass*& runtimeClass,
                                            const CRuntimeClass* expected)
{
    if (!m_loading)
    {
        assert(runtimeClass && (!expected || runtimeClass->IsDerivedFrom(expected)));
        m_archive.WriteClass(runtimeClass);
        return;
    }
    UINT schema = 0;
    runtimeClass = m_archive.ReadClass(expected, &schema);
    // From here on this exchange selects optional properties by the stored class's schema.
    // Sections opened later inherit it; sections already open keep the schema they were created
    // with.
    m_schema = static_cast<int>(schema);
}

void CGRZPropExchangeArchive::ExchangeObject(CObject*& object, const CRuntimeClass* expected)
{
    if (!m_loading)
    {
        assert(object);
        const CRuntimeClass* runtimeClass = object->GetRuntimeClass();
        ExchangeClass("Class", runtimeClass, expected);
        // Loading makes the same call right after its class tag. The two must stay paired, or the
        // archive's counts would differ between writing and reading.
        m_archive.CountObject();
        return;
    }
    const CRuntimeClass* runtimeClass = nullptr;
    ExchangeClass("Class", runtimeClass, expected);
    CObject* created = runtimeClass->CreateObject();
    // CreateObject gives null for a class that cannot be created dynamically. The caller's pointer
    // is still untouched at this point.
    Require(created != nullptr, CArchiveException::badClass);
    m_archive.CountObject();
    object = created;
}

CArchive* CGRZPropExchangeArchive::OpenArchive(const char*)
{
    // The caller gets the live stream at its current position, so it must read back exactly the
    // bytes it wrote or every later property is misread. The archive is borrowed and must not be
    // deleted.
    return &m_archive;
}

void CGRZPropExchangeArchive::CloseArchive(const char*, CArchive*)
{
    // The archive is this exchange's own stream: nothing to hand back.
}

CGRZPropExchange* CGRZPropExchangeArchive::OpenSection(const char*)
{
    Require(m_depth < kMaxSectionDepth, CArchiveException::genericException);
    // The section reads and writes the same stream but has its own copy of the schema: a class tag
    // loaded inside it does not change the parent's.
    return new CGRZPropExchangeArchive(m_archive, m_schema, m_depth + 1);
}

int CGRZPropExchangeArchive::GetMaxDepth()
{
    return kMaxSectionDepth;
}

void CGRZPropExchangeArchive::ApplyDefaultsOnLoad()
{
    // Every property is in the stream: none is left to take its default.
}

void CGRZPropExchangeArchive::WriteCount(DWORD count)
{
    m_archive.WriteCount(count);
}

DWORD CGRZPropExchangeArchive::ReadCount()
{
    return static_cast<DWORD>(m_archive.ReadCount());
}

void CGRZPropExchangeArchive::Write(const void* data, UINT size)
{
    m_archive.Write(data, size);
}

void CGRZPropExchangeArchive::Read(void* data, UINT size)
{
    // The buffer may be partly filled when this throws, which is why ExchangeBytes reads into a
    // local one.
    Require(m_archive.Read(data, size) == size, CArchiveException::endOfFile);
}

BOOL CGRZPropExchangeArchive::CanOmitDefaults()
{
    // With no names in the stream a left-out property could not be noticed: the reader would take
    // the next property's bytes for it.
    return FALSE;
}

BOOL CGRZPropExchangeArchive::IsSequential()
{
    return TRUE;
}

void CGRZPropExchangeArchive::BeforeExchange()
{
    // The stream needs no preparation between objects.
}

CGRZPropExchangeEnumerator* CGRZPropExchangeArchive::CreateEnumerator(const char* baseName)
{
    return new CGRZPropExchangeEnumerator(this, baseName);
}

void CGRZPropExchangeArchive::ExchangeSchema()
{
    if (!m_loading)
    {
        m_archive << kSchemaMarker << static_cast<long>(m_schema);
        return;
    }
    DWORD marker = 0;
    // Peek leaves the bytes in place, so unmarked data is still read from its first byte. A stream
    // with fewer than four bytes left also counts as unmarked.
    if (m_archive.Peek(&marker, sizeof(marker)) == sizeof(marker) && marker == kSchemaMarker)
    {
        long schema;
        m_archive >> marker >> schema;
        m_schema = schema;
    }
    else
    {
        m_schema = GRZ_REPORT_SCHEMA_UNMARKED;
    }
}

// [SECTION] Typed exchange

void ExchangeLong(CGRZPropExchange* px, const char* name, long& value, long defaultValue)
{
    if (px)
        px->ExchangeValue(name, VT_I4, &value, &defaultValue);
}

void ExchangeLong(CGRZPropExchange* px, const char* name, int& value, int defaultValue)
{
    static_assert(sizeof(int) == sizeof(long), "int and long are both stored in 4 bytes");
    if (px)
        px->ExchangeValue(name, VT_I4, &value, &defaultValue);
}

void ExchangeLong(CGRZPropExchange* px, const char* name, DWORD& value, DWORD defaultValue)
{
    if (px)
        px->ExchangeValue(name, VT_I4, &value, &defaultValue);
}

void ExchangeBool(CGRZPropExchange* px, const char* name, BOOL& value, BOOL defaultValue)
{
    if (px)
        px->ExchangeValue(name, VT_BOOL, &value, &defaultValue);
}

void ExchangeString(CGRZPropExchange* px, const char* name, CString& value, const char* defaultValue)
{
    if (!px)
        return;
    // The default has to be a CString because VT_LPSTR stands for a CString on both pointers, not
    // for a char pointer.
    const CString defaultText(defaultValue);
    px->ExchangeValue(name, VT_LPSTR, &value, &defaultText);
}

void ExchangeDouble(CGRZPropExchange* px, const char* name, double& value, double defaultValue)
{
    if (px)
        px->ExchangeValue(name, VT_R8, &value, &defaultValue);
}

void ExchangeDateTime(CGRZPropExchange* px, const char* name, COleDateTime& value, const COleDateTime& defaultValue)
{
    if (px)
        px->ExchangeValue(name, VT_DATE, &value, &defaultValue);
}

void ExchangeVariant(CGRZPropExchange* px, const char* name, COleVariant& value, const COleVariant& defaultValue)
{
    if (px)
        px->ExchangeValue(name, VT_VARIANT, &value, &defaultValue);
}

void ExchangeSize(CGRZPropExchange* px, const char* name, SIZE& value, SIZE defaultValue)
{
    static_assert(sizeof(SIZE) == 8, "a SIZE is stored as cx, then cy");
    if (px)
        px->ExchangeValue(name, GRZ_PX_RAW8, &value, &defaultValue);
}

void ExchangeUInt64(CGRZPropExchange* px, const char* name, ULONGLONG& value, ULONGLONG defaultValue)
{
    if (!px)
        return;
    // Split by hand because the platform keeps the low half first in memory: 0x0000000100000002
    // becomes {1, 2}, and the raw 8 bytes then hold the high half first.
    DWORD halves[2] = {static_cast<DWORD>(value >> 32), static_cast<DWORD>(value)};
    const DWORD defaultHalves[2] = {static_cast<DWORD>(defaultValue >> 32), static_cast<DWORD>(defaultValue)};
    px->ExchangeValue(name, GRZ_PX_RAW8, halves, defaultHalves);
    // When storing, this puts the same number back together. When loading fails, the exception
    // skips it and `value` keeps its old content.
    value = (static_cast<ULONGLONG>(halves[0]) << 32) | halves[1];
}
