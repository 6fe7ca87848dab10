/*
 * Manages the lifetime of a VARIANT so that a string, array or interface pointer in it is freed
 * once, by its owner. Constructors call VariantInit before they set vt and the matching union
 * member, and a failed copy or allocation ends in SetError. Assignment, ChangeType and Attach
 * finish alike: VariantClear drops the old value, then TakeOver moves the bits across and empties
 * the source.
 */
#include "framework/ole/OleVariant.h"

BSTR TextToBstr(const char* text)
{
    std::wstring wide = ToWide(text);
    // The explicit length makes empty text a real zero-length BSTR, so null is left to mean
    // failure.
    return SysAllocStringLen(wide.data(), static_cast<UINT>(wide.size()));
}

CString BstrToText(BSTR text)
{
    return FromWide(text, static_cast<int>(SysStringLen(text)));
}

COleVariant::COleVariant()
{
    VariantInit(this);
}

COleVariant::COleVariant(const VARIANT& source)
{
    VariantInit(this);
    // VariantCopy frees its destination first, so this variant must already be initialised. The
    // source is only read, hence the const_cast.
    HRESULT result = VariantCopy(this, const_cast<VARIANT*>(&source));
    if (FAILED(result))
        SetError(result);
}

COleVariant::COleVariant(const COleVariant& source) : COleVariant(static_cast<const VARIANT&>(source)) {}

COleVariant::COleVariant(COleVariant&& source) noexcept
{
    VariantInit(this);
    TakeOver(source);
}

COleVariant::COleVariant(const char* text)
{
    VariantInit(this);
    BSTR value = TextToBstr(text);
    if (!value) {
        SetError(E_OUTOFMEMORY);
        return;
    }
    vt = VT_BSTR;
    bstrVal = value;
}

COleVariant::COleVariant(const CString& text) : COleVariant(text.GetString()) {}

COleVariant::COleVariant(int value) : COleVariant(static_cast<long>(value)) {}

COleVariant::COleVariant(long value)
{
    VariantInit(this);
    vt = VT_I4;
    lVal = value;
}

COleVariant::COleVariant(short value)
{
    VariantInit(this);
    vt = VT_I2;
    iVal = value;
}

COleVariant::COleVariant(double value)
{
    VariantInit(this);
    vt = VT_R8;
    dblVal = value;
}

COleVariant::COleVariant(bool value)
{
    VariantInit(this);
    vt = VT_BOOL;
    // VARIANT_TRUE is -1, not 1, so the bool cannot be stored directly.
    boolVal = value ? VARIANT_TRUE : VARIANT_FALSE;
}

COleVariant::COleVariant(const COleDateTime& value)
{
    VariantInit(this);
    // Invalid and null dates both become VT_NULL; the difference between them is lost.
    if (value.GetStatus() == COleDateTime::valid) {
        vt = VT_DATE;
        date = value.m_dt;
    } else {
        vt = VT_NULL;
    }
}

COleVariant::~COleVariant()
{
    VariantClear(this);
}

CString COleVariant::ToText() const
{
    COleVariant text;
    // Converts into a scratch variant, so this one keeps its type: a VT_I4 of 42 gives "42" and
    // stays VT_I4.
    if (FAILED(text.ChangeType(VT_BSTR, this)))
        return CString();
    return BstrToText(text.bstrVal);
}

HRESULT COleVariant::Compare(const VARIANT& other, ULONG flags) const
{
    return VarCmp(const_cast<COleVariant*>(this), const_cast<VARIANT*>(&other), LOCALE_USER_DEFAULT, flags);
}

COleVariant& COleVariant::operator=(const COleVariant& source)
{
    return *this = static_cast<const VARIANT&>(source);
}

COleVariant& COleVariant::operator=(COleVariant&& source) noexcept
{
    if (this != &source) {
        VariantClear(this);
        TakeOver(source);
    }
    return *this;
}

COleVariant& COleVariant::operator=(const VARIANT& source)
{
    if (this != &source) {
        // Copy first: `source` may live inside what this variant holds.
        COleVariant copy(source);
        VariantClear(this);
        // `copy` is left VT_EMPTY, so its destructor frees nothing that now belongs here.
        TakeOver(copy);
    }
    return *this;
}

HRESULT COleVariant::ChangeType(VARTYPE type, const VARIANT* source)
{
    // Converted into a scratch variant so that a failure leaves this one untouched.
    COleVariant converted;
    HRESULT result = VariantChangeTypeEx(&converted, const_cast<VARIANT*>(source ? source : this),
                                         LOCALE_USER_DEFAULT, 0, type);
    if (SUCCEEDED(result)) {
        VariantClear(this);
        TakeOver(converted);
    }
    return result;
}

void COleVariant::Clear()
{
    VariantClear(this);
}

void COleVariant::Attach(VARIANT& source)
{
    // Without this check VariantClear would destroy the very value being taken over.
    if (&source == this)
        return;
    VariantClear(this);
    TakeOver(source);
}

VARIANT COleVariant::Detach()
{
    VARIANT result = *this;
    // Only the tag is reset; the caller's bitwise copy now owns the string or pointer, and
    // clearing here would free it.
    vt = VT_EMPTY;
    return result;
}

void COleVariant::SetError(HRESULT failure)
{
    VariantClear(this);
    vt = VT_ERROR;
    scode = failure;
}

// A bitwise move that frees nothing, so callers must have cleared or just initialised this
// variant. Emptying the source keeps the two from freeing the same value.
void COleVariant::TakeOver(VARIANT& source)
{
    *static_cast<VARIANT*>(this) = source;
    source.vt = VT_EMPTY;
}
