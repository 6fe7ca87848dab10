// Dialog data exchange: DoDataExchange lists the dialog's controls and the members
// bound to them; UpdateData runs it towards the controls (initialisation) or towards
// the members (saving, on OK).
//
//     void CMyDlg::DoDataExchange(CDataExchange* dx)
//     {
//         DDX_Control(dx, IDC_LIST, m_wndList); // the member takes over the control
//         DDX_Text(dx, IDC_NAME, m_name);       // the control's text and the member
//     }
#pragma once

#include "framework/core/String.h"

#include <windows.h>

class CWnd;

// One run of DoDataExchange: which dialog, which direction, and whether a control was missing.
class CDataExchange
{
public:
    CDataExchange(CWnd* dialog, BOOL saveAndValidate);

    // Attributes
    BOOL m_bSaveAndValidate; // TRUE: controls -> members; FALSE: members -> controls
    CWnd* m_pDlgWnd;
    BOOL HasFailed() const { return m_failed; }

    // Operations
    // The dialog's control `id`; null (and the exchange failed) when there is none.
    HWND PrepareCtrl(int id);
    void Fail() { m_failed = TRUE; }

private:
    BOOL m_failed = FALSE;
};

// Subclasses control `id` with `control` the first time; later exchanges keep it.
void DDX_Control(CDataExchange* dx, int id, CWnd& control);
void DDX_Text(CDataExchange* dx, int id, CString& value);
