// CPerfomanceTestDlg: the modal dialog (template 140) whose plain three-column report
// holds a thousand generated records, to try filling, sorting and scrolling by hand.
#pragma once

#include "common/OfficeBorder.h"
#include "framework/app/Dialog.h"
#include "report/control/ReportControl.h"

class CPerfomanceTestDlg : public CDialog
{
public:
    static const int recordCount = 1000;

    explicit CPerfomanceTestDlg(CWnd* parent = nullptr);

    // Attributes
    CGRZOfficeBorder<CGRZReportControl, 0> m_wndReport; // control 1002

    // Overridables
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;
};
