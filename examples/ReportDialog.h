// CReportDialog: a modeless dialog whose template holds the report control by its
// window class, "GRZReport"; the member takes the control over when the dialog starts.
#pragma once

#include "framework/app/Dialog.h"
#include "report/control/ReportControl.h"

class CReportDialog : public CDialog
{
public:
    explicit CReportDialog(CWnd* owner);

    CGRZReportControl& Report() { return m_report; }

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
    // Close and Escape destroy the modeless dialog.
    void OnCancel() override;

private:
    // Constructed before the dialog, so the window class is registered when the template
    // is read.
    CGRZReportControl m_report;
};
