// CDialog: a dialog box from a dialog template in the program's resources, modal
// (DoModal) or modeless (Create). The object takes over the dialog window from its
// WM_INITDIALOG on, so its message map sees the dialog's messages from then; OK and
// Cancel end the dialog through OnOK and OnCancel.
#pragma once

#include "framework/app/DataExchange.h"
#include "framework/windows/Wnd.h"

#include <windows.h>

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    // `parent` owns the dialog; null: the application's main window.
    explicit CDialog(UINT templateId, CWnd* parent = nullptr);

    // Operations
    // Runs the dialog; its result (IDOK, IDCANCEL, ...), or -1 when it cannot be made.
    virtual INT_PTR DoModal();
    // A modeless dialog; destroy it with DestroyWindow.
    BOOL Create(CWnd* parent = nullptr);
    void EndDialog(int result);
    // Exchanges data between the controls and the members; FALSE when a control is missing.
    BOOL UpdateData(BOOL saveAndValidate = TRUE);
    // Makes a window from a dialog template for an object that is not a dialog (a dialog
    // bar): `wnd` takes over the window at its WM_INITDIALOG. FALSE when it cannot be made.
    static BOOL CreateFromTemplate(CWnd* wnd, UINT templateId, HWND parent);

    // Overridables
    // Exchanges data towards the controls; TRUE lets the system set the focus.
    virtual BOOL OnInitDialog();
    virtual void DoDataExchange(CDataExchange* dx);
    // Saves the data and ends the dialog with IDOK; a failed exchange keeps it open.
    virtual void OnOK();
    virtual void OnCancel();
    // Dialog keys (Tab, Enter, Escape) of a modeless dialog.
    BOOL PreTranslateMessage(MSG* msg) override;

protected:
    DECLARE_MESSAGE_MAP()

private:
    static INT_PTR CALLBACK DialogProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    HWND ParentWindow(CWnd* parent) const;

    UINT m_templateId;
    CWnd* m_parent; // not owned
    BOOL m_modal = FALSE;
};
