// COleVariant: a VARIANT that owns what it holds (VariantInit / VariantCopy /
// VariantClear), with the conversions and comparisons of OLE Automation in the user's
// default locale. Also the one pair of conversions between ANSI text and BSTRs.
#pragma once

#include "framework/core/String.h"
#include "framework/ole/OleDateTime.h"

#include <windows.h>
#include <oleauto.h>

// ANSI text (active code page) to a new BSTR that the caller frees with SysFreeString;
// null text gives an empty BSTR, null is returned only when memory runs out.
BSTR TextToBstr(const char* text);
// A BSTR (all of its SysStringLen characters) to ANSI text; null gives "".
CString BstrToText(BSTR text);

class COleVariant : public tagVARIANT
{
public:
    // Attributes
    COleVariant();                        // VT_EMPTY
    COleVariant(const VARIANT& source);   // VariantCopy; see the note on failed copies
    COleVariant(const COleVariant& source);
    COleVariant(COleVariant&& source) noexcept;
    COleVariant(const char* text);        // VT_BSTR; null text gives an empty text
    COleVariant(const CString& text);     // VT_BSTR
    COleVariant(int value);               // VT_I4
    COleVariant(long value);              // VT_I4
    COleVariant(short value);             // VT_I2
    COleVariant(double value);            // VT_R8
    COleVariant(bool value);              // VT_BOOL
    COleVariant(const COleDateTime& value); // VT_DATE; VT_NULL for a date that is not valid
    // Any other pointer (a wide text, a VARIANT*) would silently become a bool.
    template <typename T>
    COleVariant(const T*) = delete;
    ~COleVariant();

    // A copy or a text that cannot be made (out of memory, a type VariantCopy rejects)
    // leaves VT_ERROR with the failure code in scode.

    // Display text: the value converted to VT_BSTR in the user's default locale;
    // "" when it does not convert (VT_NULL, VT_ERROR, arrays...).
    CString ToText() const;

    // VarCmp with the user's default locale; flags are NORM_... compare flags such as
    // NORM_IGNORECASE. Returns VARCMP_LT, VARCMP_EQ, VARCMP_GT or VARCMP_NULL (0..3),
    // or a failure HRESULT (negative) when the two values cannot be compared.
    HRESULT Compare(const VARIANT& other, ULONG flags = 0) const;

    // Operations
    COleVariant& operator=(const COleVariant& source);
    COleVariant& operator=(COleVariant&& source) noexcept;
    COleVariant& operator=(const VARIANT& source);

    // Converts `source` (this variant when null) to `vt` with VariantChangeTypeEx in the
    // user's default locale and stores the result here. Never throws: on failure the
    // variant is left as it was and the failure HRESULT returned.
    HRESULT ChangeType(VARTYPE vt, const VARIANT* source = nullptr);

    void Clear();
    // Takes over what `source` holds; `source` becomes VT_EMPTY.
    void Attach(VARIANT& source);
    // Hands what this variant holds to the caller, who must VariantClear it; this
    // variant becomes VT_EMPTY.
    VARIANT Detach();

private:
    // Implementation
    void SetError(HRESULT failure);
    void TakeOver(VARIANT& source);
};
