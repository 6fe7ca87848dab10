#include "common/NamedWindowAccessible.h"

namespace
{
VARIANT Child(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}
} // namespace

LRESULT CGRZNamedWindowAccessible::Answer(HWND window, WPARAM flags, LPARAM objectId, const CString& name)
{
    if (static_cast<LONG>(static_cast<DWORD>(objectId)) != OBJID_CLIENT || name.IsEmpty())
        return 0;
    IAccessible* standard = nullptr;
    if (FAILED(::CreateStdAccessibleObject(window, OBJID_CLIENT, __uuidof(IAccessible),
                                           reinterpret_cast<void**>(&standard))))
        return 0;
    auto* named = new CGRZNamedWindowAccessible(standard, name);
    standard->Release();
    LRESULT answer = ::LresultFromObject(__uuidof(IAccessible), flags, static_cast<IAccessible*>(named));
    named->Release();
    return answer;
}

CGRZNamedWindowAccessible::CGRZNamedWindowAccessible(IAccessible* standard, const CString& name)
    : m_standard(standard), m_name(name)
{
    m_standard->AddRef();
}

CGRZNamedWindowAccessible::~CGRZNamedWindowAccessible()
{
    m_standard->Release();
}

CString CGRZNamedWindowAccessible::AskText(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long child)
{
    BSTR text = nullptr;
    if (FAILED((m_standard->*get)(Child(child), &text)) || !text)
        return CString();
    CString result = FromWide(text);
    SysFreeString(text);
    return result;
}

long CGRZNamedWindowAccessible::ToChild(HRESULT result, VARIANT& answer)
{
    long child = noChild;
    if (result == S_OK && answer.vt == VT_I4)
        child = answer.lVal;
    else if (result == S_OK && answer.vt == VT_DISPATCH)
        child = CHILDID_SELF;
    VariantClear(&answer);
    return child;
}

IDispatch* CGRZNamedWindowAccessible::GetParentObject()
{
    IDispatch* parent = nullptr;
    return SUCCEEDED(m_standard->get_accParent(&parent)) ? parent : nullptr;
}

long CGRZNamedWindowAccessible::GetChildCount()
{
    long count = 0;
    return SUCCEEDED(m_standard->get_accChildCount(&count)) ? count : 0;
}

CString CGRZNamedWindowAccessible::GetName(long child)
{
    return child == CHILDID_SELF ? m_name : AskText(&IAccessible::get_accName, child);
}

CString CGRZNamedWindowAccessible::GetValue(long child)
{
    return AskText(&IAccessible::get_accValue, child);
}

CString CGRZNamedWindowAccessible::GetDescription(long child)
{
    return AskText(&IAccessible::get_accDescription, child);
}

long CGRZNamedWindowAccessible::GetRole(long child)
{
    VARIANT role;
    VariantInit(&role);
    long answer = SUCCEEDED(m_standard->get_accRole(Child(child), &role)) && role.vt == VT_I4 ? role.lVal : 0;
    VariantClear(&role);
    return answer;
}

long CGRZNamedWindowAccessible::GetState(long child)
{
    VARIANT state;
    VariantInit(&state);
    long answer = SUCCEEDED(m_standard->get_accState(Child(child), &state)) && state.vt == VT_I4 ? state.lVal : 0;
    VariantClear(&state);
    return answer;
}

BOOL CGRZNamedWindowAccessible::GetLocation(long child, CRect& rect)
{
    long left = 0, top = 0, width = 0, height = 0;
    if (m_standard->accLocation(&left, &top, &width, &height, Child(child)) != S_OK)
        return FALSE;
    rect = CRect(left, top, left + width, top + height);
    return TRUE;
}

long CGRZNamedWindowAccessible::HitTest(CPoint point)
{
    VARIANT answer;
    VariantInit(&answer);
    return ToChild(m_standard->accHitTest(point.x, point.y, &answer), answer);
}

long CGRZNamedWindowAccessible::GetFocusedChild()
{
    VARIANT answer;
    VariantInit(&answer);
    return ToChild(m_standard->get_accFocus(&answer), answer);
}

CString CGRZNamedWindowAccessible::GetDefaultAction(long child)
{
    return AskText(&IAccessible::get_accDefaultAction, child);
}

HRESULT CGRZNamedWindowAccessible::DoDefaultAction(long child)
{
    return m_standard->accDoDefaultAction(Child(child));
}

HRESULT CGRZNamedWindowAccessible::Select(long flags, long child)
{
    return m_standard->accSelect(flags, Child(child));
}
