/*
 * Moves data between a dialog's controls and its members, one call per control. A failure is only
 * recorded in the shared exchange object, so the calls after it still run.
 */
#include "framework/app/DataExchange.h"

#include "framework/windows/Wnd.h"

CDataExchange::CDataExchange(CWnd* dialog, BOOL saveAndValidate)
    : m_bSaveAndValidate(saveAndValidate), m_pDlgWnd(dialog)
{
}

HWND CDataExchange::PrepareCtrl(int id)
{
    HWND control = ::GetDlgItem(m_pDlgWnd->GetSafeHwnd(), id);
    if (!control)
        Fail();
    return control;
}

void DDX_Control(CDataExchange* dx, int id, CWnd& control)
{
    if (control.GetSafeHwnd())
        return;
    HWND window = dx->PrepareCtrl(id);
    if (window && !control.SubclassWindow(window))
        dx->Fail();
}

void DDX_Text(CDataExchange* dx, int id, CString& value)
{
    HWND window = dx->PrepareCtrl(id);
    if (!window)
        return;
    if (dx->m_bSaveAndValidate)
    {
        int length = ::GetWindowTextLengthA(window);
        // The reported length can exceed the real text, so the count actually copied sets the
        // string's length.
        length = ::GetWindowTextA(window, value.GetBuffer(length + 1), length + 1);
        value.ReleaseBuffer(length);
    }
    else
        ::SetWindowTextA(window, value);
}
