// CGRZReportPageSetupDialog: the system's page setup dialog on a custom template with
// the page header and footer formats above the paper, orientation and margin controls.
// The buttons beside the two format boxes insert a code from the code menu. OK stores
// the formats and the margins in the print options; Cancel changes nothing.
#pragma once

#include <windows.h>
#include <commdlg.h>

class CGRZPrintOptions;
class CWnd;

class CGRZReportPageSetupDialog
{
public:
    CGRZReportPageSetupDialog(CGRZPrintOptions* options, CWnd* parent);
    CGRZReportPageSetupDialog(const CGRZReportPageSetupDialog&) = delete;
    CGRZReportPageSetupDialog& operator=(const CGRZReportPageSetupDialog&) = delete;

    // Operations
    // IDOK or IDCANCEL.
    INT_PTR DoModal();

    // The system dialog's record; the printer handles stay the caller's.
    PAGESETUPDLGA m_psd;

protected:
    // Overridables
    virtual BOOL OnInitDialog(HWND dialog);
    // The format buttons: the code chosen from the menu replaces the box's selection.
    virtual void OnFormatButton(HWND dialog, int editId, int buttonId);
    // Keeps the formats until the dialog has accepted the margins too.
    virtual void OnOK(HWND dialog);
    // "Margins (inches)" or "Margins (millimeters)", by the options' units.
    void CaptionMarginsGroup(HWND dialog);

private:
    static UINT_PTR CALLBACK HookProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);

    CGRZPrintOptions* m_options; // not owned
    char m_headerFormat[1024] = {};
    char m_footerFormat[1024] = {};
};
