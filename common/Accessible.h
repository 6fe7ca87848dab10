// CGRZAccessible: the one IAccessible implementation of the objects a screen reader walks.
// A derived object answers through the virtuals below, for itself (child 0, CHILDID_SELF)
// and for its children numbered from 1. A child is a simple element the object answers
// for, or an object of its own that GetChildObject returns; the base hands either out as
// the interface expects (VT_I4 or VT_DISPATCH), and a selection of several children as an
// enumeration.
//
// The object is counted as COM expects and lives as long as its clients hold it, which may
// be longer than what it describes: the owner calls Disconnect when that goes away, and from
// then on every call answers CO_E_OBJNOTCONNECTED without calling a virtual. A derived
// object may also report itself gone (IsAlive) when what it stands for left its owner.
//
// Name the interface as __uuidof(IAccessible), never IID_IAccessible: mingw-w64's oleacc
// import library exports that name as a code thunk, and a link that meets it before the
// uuid library's definition compares and marshals the thunk's bytes as the IID.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/Geometry.h"

#include <windows.h>
#include <oleacc.h>

#include <vector>

class CGRZAccessible : public IAccessible
{
public:
    CGRZAccessible(const CGRZAccessible&) = delete;
    CGRZAccessible& operator=(const CGRZAccessible&) = delete;

    // What it describes went away: every later call answers CO_E_OBJNOTCONNECTED.
    virtual void Disconnect() { m_connected = FALSE; }
    BOOL IsConnected() const { return m_connected && IsAlive(); }

    // IUnknown
    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;

    // IDispatch: no type information; clients call the interface's methods directly.
    STDMETHODIMP GetTypeInfoCount(UINT* count) override;
    STDMETHODIMP GetTypeInfo(UINT index, LCID locale, ITypeInfo** info) override;
    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID locale, DISPID* ids) override;
    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID locale, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argumentError) override;

    // IAccessible
    STDMETHODIMP get_accParent(IDispatch** parent) override;
    STDMETHODIMP get_accChildCount(long* count) override;
    STDMETHODIMP get_accChild(VARIANT child, IDispatch** object) override;
    STDMETHODIMP get_accName(VARIANT child, BSTR* name) override;
    STDMETHODIMP get_accValue(VARIANT child, BSTR* value) override;
    STDMETHODIMP get_accDescription(VARIANT child, BSTR* description) override;
    STDMETHODIMP get_accRole(VARIANT child, VARIANT* role) override;
    STDMETHODIMP get_accState(VARIANT child, VARIANT* state) override;
    STDMETHODIMP get_accHelp(VARIANT child, BSTR* help) override;
    STDMETHODIMP get_accHelpTopic(BSTR* helpFile, VARIANT child, long* topic) override;
    STDMETHODIMP get_accKeyboardShortcut(VARIANT child, BSTR* shortcut) override;
    STDMETHODIMP get_accFocus(VARIANT* child) override;
    STDMETHODIMP get_accSelection(VARIANT* children) override;
    STDMETHODIMP get_accDefaultAction(VARIANT child, BSTR* action) override;
    STDMETHODIMP accSelect(long flags, VARIANT child) override;
    STDMETHODIMP accLocation(long* left, long* top, long* width, long* height, VARIANT child) override;
    STDMETHODIMP accNavigate(long direction, VARIANT start, VARIANT* end) override;
    STDMETHODIMP accHitTest(long left, long top, VARIANT* child) override;
    STDMETHODIMP accDoDefaultAction(VARIANT child) override;
    STDMETHODIMP put_accName(VARIANT child, BSTR name) override;
    STDMETHODIMP put_accValue(VARIANT child, BSTR value) override;

    // A child that answers nothing: no object, no focus, no hit.
    static const long noChild = -1;

    // Overridables, called only while connected; `child` is 0 for the object itself, else 1 to GetChildCount.
    // FALSE once what the object stands for has left its owner.
    virtual BOOL IsAlive() const { return TRUE; }
    // The parent object with a reference for the caller, or null.
    virtual IDispatch* GetParentObject() = 0;
    virtual long GetChildCount() { return 0; }
    // The child as an object of its own, with a reference for the caller; null when the
    // child is a simple element.
    virtual CGRZAccessible* GetChildObject(long) { return nullptr; }
    virtual CString GetName(long child) = 0;
    virtual CString GetValue(long) { return CString(); }
    virtual CString GetDescription(long) { return CString(); }
    virtual long GetRole(long child) = 0;
    virtual long GetState(long child) = 0;
    // Screen coordinates; FALSE when the child has no place on screen now.
    virtual BOOL GetLocation(long child, CRect& rect) = 0;
    // The child under a screen point, 0 for the object itself, noChild outside it.
    virtual long HitTest(CPoint) { return noChild; }
    // The focused child, 0 for the object itself, noChild when the focus is elsewhere.
    virtual long GetFocusedChild() { return noChild; }
    virtual std::vector<long> GetSelectedChildren() { return {}; }
    // Among the object's own children: the first and last child from the object, the next
    // and previous child (DOWN and RIGHT as next, UP and LEFT as previous) from a child.
    virtual long Navigate(long start, long direction);
    // Empty when the child has none.
    virtual CString GetDefaultAction(long) { return CString(); }
    virtual HRESULT DoDefaultAction(long) { return DISP_E_MEMBERNOTFOUND; }
    virtual HRESULT Select(long, long) { return DISP_E_MEMBERNOTFOUND; }

protected:
    CGRZAccessible() = default;
    virtual ~CGRZAccessible() = default;

private:
    // S_OK with the child number, E_INVALIDARG for anything but 0 to GetChildCount.
    HRESULT CheckChild(const VARIANT& child, long& number);
    // A child as the interface returns it: the object, else its number; VT_EMPTY for noChild.
    void ToVariant(long child, VARIANT* result);
    using TextGetter = CString (CGRZAccessible::*)(long child);
    // A text property of a child as the interface answers it: S_FALSE with no string when
    // the text is empty.
    HRESULT AnswerText(const VARIANT& child, BSTR* result, TextGetter getter);
    using NumberGetter = long (CGRZAccessible::*)(long child);
    // A number property of a child (role, state) as the interface answers it.
    HRESULT AnswerNumber(const VARIANT& child, VARIANT* result, NumberGetter getter);

    LONG m_references = 1;
    BOOL m_connected = TRUE;
};
