/*
 * Ties a CDialog object to a window the system builds from a template, and moves data between the
 * two. DoModal and Create both pass the object as the creation parameter; DialogProc picks it up
 * at WM_INITDIALOG, subclasses the window and calls OnInitDialog, which fills the controls. OK
 * copies the controls back into the members before the dialog ends. m_modal decides whether ending
 * leaves the modal loop or hides the window.
 */
#include "framework/app/Dialog.h"

#include "framework/app/WinApp.h"

IMPLEMENT_DYNAMIC(CDialog, CWnd)

BEGIN_MESSAGE_MAP(CDialog, CWnd)
    ON_COMMAND(IDOK, OnOK)
    ON_COMMAND(IDCANCEL, OnCancel)
END_MESSAGE_MAP()

CDialog::CDialog(UINT templateId, CWnd* parent) : m_templateId(templateId), m_parent(parent)
{
}

INT_PTR CALLBACK CDialog::DialogProc(HWND hwnd, UINT message, WPARAM, LPARAM lParam)
{
    if (message != WM_INITDIALOG)
        return FALSE;
    auto* wnd = reinterpret_cast<CWnd*>(lParam);
    // On failure the window stays unattached; CreateFromTemplate then sees that the handles differ
    // and destroys it.
    if (!wnd->SubclassWindow(hwnd))
        return TRUE;
    // Other windows made from templates (dialog bars) leave the focus where it is.
    CDialog* dialog = DynamicDowncast<CDialog>(wnd);
    return dialog ? dialog->OnInitDialog() : FALSE;
}

HWND CDialog::ParentWindow(CWnd* parent) const
{
    if (parent)
        return parent->GetSafeHwnd();
    CWinApp* app = GetApp();
    return app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
}

INT_PTR CDialog::DoModal()
{
    // Set before the call, because OnInitDialog runs inside it and may already call EndDialog.
    m_modal = TRUE;
    INT_PTR result = ::DialogBoxParamW(GetResourceInstance(), MAKEINTRESOURCEW(m_templateId), ParentWindow(m_parent),
                                       DialogProc, reinterpret_cast<LPARAM>(this));
    m_modal = FALSE;
    return result;
}

BOOL CDialog::Create(CWnd* parent)
{
    if (parent)
        m_parent = parent;
    m_modal = FALSE;
    return CreateFromTemplate(this, m_templateId, ParentWindow(m_parent));
}

BOOL CDialog::CreateFromTemplate(CWnd* wnd, UINT templateId, HWND parent)
{
    HWND hwnd = ::CreateDialogParamW(GetResourceInstance(), MAKEINTRESOURCEW(templateId), parent, DialogProc,
                                     reinterpret_cast<LPARAM>(wnd));
    if (hwnd && wnd->GetSafeHwnd() != hwnd)
    {
        // The object already had a window, so nobody would own this one.
        ::DestroyWindow(hwnd);
        return FALSE;
    }
    return hwnd != nullptr;
}

void CDialog::EndDialog(int result)
{
    // A modeless dialog keeps its window and controls after OK or Cancel, so it can be shown
    // again.
    if (m_modal)
        ::EndDialog(m_hWnd, result);
    else
        ShowWindow(SW_HIDE);
}

BOOL CDialog::UpdateData(BOOL saveAndValidate)
{
    CDataExchange exchange(this, saveAndValidate);
    DoDataExchange(&exchange);
    return !exchange.HasFailed();
}

BOOL CDialog::OnInitDialog()
{
    UpdateData(FALSE);
    return TRUE;
}

void CDialog::DoDataExchange(CDataExchange*)
{
}

void CDialog::OnOK()
{
    if (UpdateData(TRUE))
        EndDialog(IDOK);
}

void CDialog::OnCancel()
{
    EndDialog(IDCANCEL);
}

BOOL CDialog::PreTranslateMessage(MSG* msg)
{
    // The system's loop inside DialogBoxParamW handles these keys for a modal dialog.
    return !m_modal && msg->message >= WM_KEYFIRST && msg->message <= WM_KEYLAST && IsDialogMessage(m_hWnd, msg);
}
