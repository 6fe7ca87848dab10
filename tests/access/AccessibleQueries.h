// What a screen reader asks of an accessible object, as the suites of this folder ask
// it: children, texts, role, state and location, with the references held by ComPtr.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/Geometry.h"

#include <windows.h>
#include <oleacc.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <string>

using Microsoft::WRL::ComPtr;

inline VARIANT Child(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

inline ComPtr<IAccessible> ClientObject(HWND window)
{
    ComPtr<IAccessible> object;
    EXPECT_EQ(S_OK, AccessibleObjectFromWindow(window, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                               reinterpret_cast<void**>(object.GetAddressOf())));
    return object;
}

// The child object `id` of `parent`, or null when it is a simple element.
inline ComPtr<IAccessible> ChildObject(IAccessible* parent, long id)
{
    ComPtr<IDispatch> dispatch;
    ComPtr<IAccessible> object;
    if (parent->get_accChild(Child(id), dispatch.GetAddressOf()) == S_OK)
        dispatch.As(&object);
    return object;
}

inline ComPtr<IAccessible> FromVariant(const VARIANT& value)
{
    ComPtr<IAccessible> object;
    if (value.vt == VT_DISPATCH && value.pdispVal)
        value.pdispVal->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(object.GetAddressOf()));
    return object;
}

inline std::string Text(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), IAccessible* object, long child = 0)
{
    BSTR text = nullptr;
    (object->*get)(Child(child), &text);
    std::string result = text ? FromWide(text).Str() : std::string();
    SysFreeString(text);
    return result;
}

inline std::string Name(IAccessible* object, long child = 0)
{
    return Text(&IAccessible::get_accName, object, child);
}

inline std::string Value(IAccessible* object, long child = 0)
{
    return Text(&IAccessible::get_accValue, object, child);
}

inline std::string DefaultAction(IAccessible* object, long child = 0)
{
    return Text(&IAccessible::get_accDefaultAction, object, child);
}

inline long Role(IAccessible* object, long child = 0)
{
    VARIANT role;
    VariantInit(&role);
    EXPECT_EQ(S_OK, object->get_accRole(Child(child), &role));
    return role.lVal;
}

inline long State(IAccessible* object, long child = 0)
{
    VARIANT state;
    VariantInit(&state);
    EXPECT_EQ(S_OK, object->get_accState(Child(child), &state));
    return state.lVal;
}

inline long ChildCount(IAccessible* object)
{
    long count = -1;
    EXPECT_EQ(S_OK, object->get_accChildCount(&count));
    return count;
}

inline CRect Location(IAccessible* object, long child = 0)
{
    long left = 0, top = 0, width = 0, height = 0;
    EXPECT_EQ(S_OK, object->accLocation(&left, &top, &width, &height, Child(child)));
    return CRect(left, top, left + width, top + height);
}

