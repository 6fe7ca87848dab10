// CGRZNamedWindowAccessible: a standard window (an edit box, a list) as the platform
// describes it, under the name its owner gives it. The platform names such a window by
// the label just before it; a window shown over a cell has none, so it answers
// WM_GETOBJECT with this object, which passes everything but the name on to the
// platform's own object for the window.
#pragma once

#include "common/Accessible.h"

class CGRZNamedWindowAccessible : public CGRZAccessible
{
public:
    // WM_GETOBJECT for the window: for OBJID_CLIENT the window's standard object named
    // `name`; 0 for other objects and for an empty name, to be handled by default.
    static LRESULT Answer(HWND window, WPARAM flags, LPARAM objectId, const CString& name);

    // CGRZAccessible
    IDispatch* GetParentObject() override;
    long GetChildCount() override;
    CString GetName(long child) override;
    CString GetValue(long child) override;
    CString GetDescription(long child) override;
    long GetRole(long child) override;
    long GetState(long child) override;
    BOOL GetLocation(long child, CRect& rect) override;
    long HitTest(CPoint point) override;
    long GetFocusedChild() override;
    CString GetDefaultAction(long child) override;
    HRESULT DoDefaultAction(long child) override;
    HRESULT Select(long flags, long child) override;

private:
    CGRZNamedWindowAccessible(IAccessible* standard, const CString& name);
    ~CGRZNamedWindowAccessible() override;
    CString AskText(HRESULT (STDMETHODCALLTYPE IAccessible::*get)(VARIANT, BSTR*), long child);
    // A child the standard object returns: its number, 0 for the object, noChild else.
    long ToChild(HRESULT result, VARIANT& answer);

    IAccessible* m_standard; // counted
    CString m_name;
};
