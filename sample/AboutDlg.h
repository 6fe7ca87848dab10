// CAboutDlg: the about box (dialog 100): the banner, enlarged to the dialog's DPI, the
// version line in bold, the sample's name, a notice with the current year, and the
// maker's addresses.
#pragma once

#include "framework/app/Dialog.h"
#include "framework/windows/Gdi.h"

class CAboutDlg : public CDialog
{
public:
    // Makes the bold font: the system's menu font at weight 700.
    CAboutDlg();

    // Attributes
    CWnd m_wndVersion;    // control 1003
    CWnd m_wndNotice;     // control 1002
    CWnd m_wndSampleName; // control 1004
    CWnd m_wndBanner;     // control 1005

    // Overridables
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* dx) override;

private:
    // Replaces the banner, drawn at 96 DPI, by a copy at the dialog's DPI.
    void ScaleBanner();

    CFont m_boldFont;
    CBitmap m_scaledBanner; // shown by the banner control at other DPIs than 96
};
