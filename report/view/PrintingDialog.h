// CGRZPrintingDialog: the modeless "Calculating pages..." dialog shown while pages are
// counted, with the document's title, the printer and its port, the page reached and a
// Cancel button. Cancel sets a process-wide abort flag that a new dialog clears;
// PumpMessages lets the dialog answer between pages.
#pragma once

#include "framework/app/Dialog.h"

class CGRZPrintingDialog : public CDialog
{
    DECLARE_DYNAMIC(CGRZPrintingDialog)
public:
    explicit CGRZPrintingDialog(CWnd* parent);

    // Attributes
    static BOOL IsAborted() { return s_aborted; }

    // Operations
    // Dispatches the pending messages while printing is not cancelled; FALSE once it is.
    static BOOL PumpMessages();

    // Overridables
    BOOL OnInitDialog() override;
    void OnCancel() override;

private:
    static BOOL s_aborted;
};
