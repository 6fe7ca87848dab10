// CGRZPropExchange: saves and restores the state of the persistent report objects. Each
// object has one ExchangeState(px) that works both ways: every property is one call that
// writes the member when storing and reads it back into the member when loading.
// Nested objects go into sections, lists into numbered sections counted by an
// enumerator, polymorphic objects carry their class so that loading recreates them.
//
// CGRZPropExchangeArchive: the exchange over a CArchive. Property names and defaults do
// not appear in the stream: the order of the calls is the format.
// CGRZPropExchangeEnumerator: the numbered sections of a list ("Record0", "Record1"...).
//
// Loaded data comes from outside the program: every reader throws CArchiveException on
// a stream that is short or lies, and counts read are only looped on, never reserved.
#pragma once

#include "framework/core/Archive.h"
#include "framework/core/CmdTarget.h"
#include "report/model/HeapObject.h"
#include "framework/core/String.h"
#include "framework/ole/OleDateTime.h"
#include "framework/ole/OleVariant.h"
#include "report/model/ReportSchema.h"

#include <memory>
#include <vector>

class CGRZPropExchangeEnumerator;

// Type codes of ExchangeValue. Where a VARTYPE exists it is the code: VT_I2 (WORD),
// VT_I4 (long or int), VT_R4 (float), VT_R8 (double), VT_CY, VT_DATE (COleDateTime),
// VT_BOOL (BOOL, 4 bytes), VT_VARIANT (COleVariant), VT_UI1 (BYTE), VT_LPSTR (CString).
const VARTYPE GRZ_PX_RAW16 = 100; // 16 bytes as they lie in memory
const VARTYPE GRZ_PX_RAW8 = 101;  // 8 bytes as they lie in memory (a SIZE: cx, cy)

class CGRZPropExchange : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
    DECLARE_DYNAMIC(CGRZPropExchange)

public:
    // Attributes
    BOOL IsLoading() const { return m_loading; }
    // Selects the optional properties: one that schema n first stored (ReportSchema.h)
    // is exchanged only when the schema is n or later.
    int GetSchema() const { return m_schema; }
    void SetSchema(int schema) { m_schema = schema; }

    // The locale stored with the data: -1 until an exchange loads one.
    static long GetLocale();

    // Operations
    // Exchanges "Locale" (long, default -1) with the process-wide locale value.
    void ExchangeLocale();

    // Overridables (the order of the slots is part of the interface)
    // One property of the given type code, pointing at a member of that type; the
    // default matters only to exchanges that may leave defaults out.
    virtual void ExchangeValue(const char* name, VARTYPE type, void* value, const void* defaultValue) = 0;
    // Raw bytes of any length: a stream count, then the bytes.
    virtual void ExchangeBlob(const char* name, std::vector<BYTE>& data) = 0;
    // A class tag. Loading sets `runtimeClass` to a class derived from `expected` and
    // makes the schema of this exchange the one stored with the class.
    virtual void ExchangeClass(const char* name, const CRuntimeClass*& runtimeClass,
                               const CRuntimeClass* expected) = 0;
    // The class tag of `object`. Loading creates an empty object of the stored class into
    // `object` (one reference, the caller's); the object's properties follow. Use the
    // ExchangeObject template below, which also exchanges them.
    virtual void ExchangeObject(CObject*& object, const CRuntimeClass* expected) = 0;
    // An archive to read or write a property in the platform's own way; hand it back with
    // CloseArchive.
    virtual CArchive* OpenArchive(const char* name) = 0;
    virtual void CloseArchive(const char* name, CArchive* archive) = 0;
    // A new exchange for the properties of a nested object (one reference, the caller's:
    // hold it in a CGRZPropExchangeSection).
    virtual CGRZPropExchange* OpenSection(const char* name) = 0;
    // Loading: properties missing from the data take their defaults.
    virtual void ApplyDefaultsOnLoad() = 0;
    virtual void WriteCount(DWORD count) = 0;
    virtual DWORD ReadCount() = 0;
    virtual void Write(const void* data, UINT size) = 0;
    // Reads exactly `size` bytes or throws.
    virtual void Read(void* data, UINT size) = 0;
    // Whether properties equal to their default may be left out of the data.
    virtual BOOL CanOmitDefaults() = 0;
    // Whether properties must be read in the order they were written.
    virtual BOOL IsSequential() = 0;
    // Called before the properties of an object exchanged with its class.
    virtual void BeforeExchange() = 0;
    // An enumerator of the sections "<baseName>0", "<baseName>1"... (one reference, the
    // caller's: hold it in a CGRZPropExchangeEnumeratorPtr).
    virtual CGRZPropExchangeEnumerator* CreateEnumerator(const char* baseName) = 0;
    // The schema marker: storing writes the schema; loading reads it, or takes the
    // schema of unmarked data.
    virtual void ExchangeSchema() = 0;

protected:
    CGRZPropExchange(BOOL loading, int schema) : m_loading(loading), m_schema(schema) {}

    // Implementation
    BOOL m_loading;
    int m_schema;
};

// The numbered sections of a list ("Record0", "Record1"...) and their count.
class CGRZPropExchangeEnumerator : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
public:
    // `exchange` must outlive the enumerator.
    CGRZPropExchangeEnumerator(CGRZPropExchange* exchange, const char* baseName);

    // Overridables
    // Exchanges the count, as the long property "Count" or, with `streamCount`, as a
    // stream count. Returns the position of the first element, 0 when there is none.
    // A loaded count is a claim of the data: loop on it, never reserve space for it.
    virtual int HasNext(int& count, BOOL streamCount = FALSE);
    // The section of the element at `position` (one reference, the caller's), and moves
    // the position on: to 0 after the last element.
    virtual CGRZPropExchange* GetNext(int& position);

protected:
    // Implementation
    CGRZPropExchange* m_exchange; // not counted
    CString m_baseName;
    int m_count = 0;
};

// The property exchange over a CArchive: the order of the calls is the stream's format.
class CGRZPropExchangeArchive : public CGRZPropExchange
{
    DECLARE_DYNAMIC(CGRZPropExchangeArchive)

public:
    // Loads when the archive loads; the schema starts at GRZ_REPORT_SCHEMA. The archive must
    // outlive the exchange and its sections.
    explicit CGRZPropExchangeArchive(CArchive& archive);

    // Overridables
    void ExchangeValue(const char* name, VARTYPE type, void* value, const void* defaultValue) override;
    void ExchangeBlob(const char* name, std::vector<BYTE>& data) override;
    void ExchangeClass(const char* name, const CRuntimeClass*& runtimeClass, const CRuntimeClass* expected) override;
    void ExchangeObject(CObject*& object, const CRuntimeClass* expected) override;
    CArchive* OpenArchive(const char* name) override;
    void CloseArchive(const char* name, CArchive* archive) override;
    // Sections add no bytes. Nesting deeper than GetMaxDepth() throws, so that a stream
    // cannot recurse the reader off its stack.
    CGRZPropExchange* OpenSection(const char* name) override;
    void ApplyDefaultsOnLoad() override;
    void WriteCount(DWORD count) override;
    DWORD ReadCount() override;
    void Write(const void* data, UINT size) override;
    void Read(void* data, UINT size) override;
    BOOL CanOmitDefaults() override;
    BOOL IsSequential() override;
    void BeforeExchange() override;
    CGRZPropExchangeEnumerator* CreateEnumerator(const char* baseName) override;
    void ExchangeSchema() override;

    // Sections that may be nested inside one another.
    static int GetMaxDepth();

private:
    // Implementation
    CGRZPropExchangeArchive(CArchive& archive, int schema, int depth);

    void ExchangeBytes(void* value, UINT size);
    void ExchangeBoolValue(BOOL& value);
    void ExchangeDateTimeValue(COleDateTime& value);
    void ExchangeVariantValue(COleVariant& value);

    CArchive& m_archive;
    int m_depth; // sections between this exchange and the root
};

// Holders of what OpenSection and CreateEnumerator hand out.
struct CGRZPropExchangeRelease
{
    void operator()(CCmdTarget* target) const { target->InternalRelease(); }
};
using CGRZPropExchangeSection = std::unique_ptr<CGRZPropExchange, CGRZPropExchangeRelease>;
using CGRZPropExchangeEnumeratorPtr = std::unique_ptr<CGRZPropExchangeEnumerator, CGRZPropExchangeRelease>;

// Typed exchange of one property, by name. Each does nothing when `px` is null.
void ExchangeLong(CGRZPropExchange* px, const char* name, long& value, long defaultValue = 0);
void ExchangeLong(CGRZPropExchange* px, const char* name, int& value, int defaultValue = 0);
// 32-bit words such as colours, stored like a long.
void ExchangeLong(CGRZPropExchange* px, const char* name, DWORD& value, DWORD defaultValue = 0);
void ExchangeBool(CGRZPropExchange* px, const char* name, BOOL& value, BOOL defaultValue = FALSE);
void ExchangeString(CGRZPropExchange* px, const char* name, CString& value, const char* defaultValue = "");
void ExchangeDouble(CGRZPropExchange* px, const char* name, double& value, double defaultValue = 0);
void ExchangeDateTime(CGRZPropExchange* px, const char* name, COleDateTime& value,
                      const COleDateTime& defaultValue = COleDateTime());
void ExchangeVariant(CGRZPropExchange* px, const char* name, COleVariant& value,
                     const COleVariant& defaultValue = COleVariant());
void ExchangeSize(CGRZPropExchange* px, const char* name, SIZE& value, SIZE defaultValue = {});
// Stored as 8 bytes, the high 4 first.
void ExchangeUInt64(CGRZPropExchange* px, const char* name, ULONGLONG& value, ULONGLONG defaultValue = 0);

// An object with its class, then its ExchangeState. Storing writes `object`; loading
// replaces `object` with a new object of the stored class (one reference, the caller's)
// without touching what it pointed to; when reading it fails, the new object is released.
template <class T>
void ExchangeObject(CGRZPropExchange* px, T*& object)
{
    if (!px)
        return;
    CObject* exchanged = object;
    px->ExchangeObject(exchanged, T::GetThisClass());
    T* target = static_cast<T*>(exchanged); // the class tag was checked against T
    px->BeforeExchange();
    if (!px->IsLoading())
    {
        target->ExchangeState(px);
        return;
    }
    try
    {
        target->ExchangeState(px);
    }
    catch (...)
    {
        target->InternalRelease();
        throw;
    }
    object = target;
}
