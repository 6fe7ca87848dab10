/*
 * Fills the report of a dialog once the base OnInitDialog has run DoDataExchange, which attaches
 * m_report to the template's control.
 */
#include "ReportDialog.h"

#include "ExampleReport.h"
#include "Resource.h"

CReportDialog::CReportDialog(CWnd* owner) : CDialog(IDD_REPORT_DIALOG, owner)
{
}

void CReportDialog::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_REPORT, m_report);
}

BOOL CReportDialog::OnInitDialog()
{
    CDialog::OnInitDialog();
    ExampleReport::Fill(m_report);
    return TRUE;
}

void CReportDialog::OnCancel()
{
    DestroyWindow();
}
