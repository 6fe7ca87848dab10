// CTreeViewDlg: the modal dialog (template 135) whose report shows messages as a tree:
// replies are child records of their message, indented under an expand button in the
// "Subject" column. Its data is built each time it opens.
#pragma once

#include "common/OfficeBorder.h"
#include "framework/app/Dialog.h"
#include "report/control/ReportControl.h"

#include <commctrl.h>

class CTreeViewDlg : public CDialog
{
public:
    explicit CTreeViewDlg(CWnd* parent = nullptr);
    ~CTreeViewDlg() override;

    // Attributes
    CGRZOfficeBorder<CGRZReportControl, 0> m_wndReport; // control 1002

    // Overridables
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

protected:
    // No context menu.
    // void OnNotify(NMHDR* header, LRESULT* result)
    void OnReportRightClick(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    void AddColumns();
    void AddMessages();

};
