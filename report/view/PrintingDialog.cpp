/*
 * Centres the progress dialog and carries its Cancel button to the code that is printing. OnCancel
 * only raises the shared flag, and PumpMessages reports it to its caller, who has to stop the
 * work. The constructor clears the flag, so it must run before the first PumpMessages of a job.
 */
#include "report/view/PrintingDialog.h"

#include "report/view/ReportViewResource.h"

IMPLEMENT_DYNAMIC(CGRZPrintingDialog, CDialog)

BOOL CGRZPrintingDialog::s_aborted = FALSE;

CGRZPrintingDialog::CGRZPrintingDialog(CWnd* parent) : CDialog(GRZ_IDD_PRINTING, parent)
{
    s_aborted = FALSE;
}

BOOL CGRZPrintingDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    // Centred on its owner (else the screen).
    CRect dialog;
    GetWindowRect(&dialog);
    CRect over;
    HWND owner = ::GetWindow(m_hWnd, GW_OWNER);
    if (owner)
        ::GetWindowRect(owner, &over);
    else
        ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &over, 0);
    int x = over.left + (over.Width() - dialog.Width()) / 2;
    int y = over.top + (over.Height() - dialog.Height()) / 2;
    ::SetWindowPos(m_hWnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return TRUE;
}

// The base class is not called, so the dialog stays open until its creator closes it.
void CGRZPrintingDialog::OnCancel()
{
    s_aborted = TRUE;
}

BOOL CGRZPrintingDialog::PumpMessages()
{
    MSG msg;
    // The flag is tested before each message, so nothing more is dispatched after a Cancel.
    while (!s_aborted && ::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        if (msg.message == WM_QUIT)
        {
            // The loop that runs the program ends it, not this one.
            ::PostQuitMessage(static_cast<int>(msg.wParam));
            s_aborted = TRUE;
            break;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return !s_aborted;
}
