#include "sample/AboutDlg.h"

#include "framework/app/WinApp.h"
#include "sample/Resource.h"

#include <ctime>

namespace {

const char kControlName[] = "Vantor Report Control";
const int kVersionMajor = 12;
const int kVersionMinor = 1;
const int kVersionBuild = 1;
const char kNotice[] = "Copyright (C) %d Halvard Software. All rights reserved.";

// The current year on the local calendar, -1 when the clock cannot be read as a date.
int CurrentYear()
{
    std::time_t now = std::time(nullptr);
    const std::tm* local = std::localtime(&now);
    // tm_year counts from 1900, so 124 means 2024.
    return local ? local->tm_year + 1900 : -1;
}

} // namespace

CAboutDlg::CAboutDlg() : CDialog(IDD_ABOUTBOX)
{
    NONCLIENTMETRICSA metrics = {};
    // Windows checks the structure size, so it must be set before the call.
    metrics.cbSize = sizeof(metrics);
    ::SystemParametersInfoA(SPI_GETNONCLIENTMETRICS, sizeof(metrics), &metrics, 0);
    LOGFONTA font = metrics.lfMenuFont;
    font.lfWeight = FW_BOLD;
    m_boldFont.CreateFontIndirect(&font);
}

void CAboutDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_ABOUT_VERSION, m_wndVersion);
    DDX_Control(dx, IDC_ABOUT_NOTICE, m_wndNotice);
    DDX_Control(dx, IDC_ABOUT_SAMPLE_NAME, m_wndSampleName);
}

BOOL CAboutDlg::OnInitDialog()
{
    // The base class call comes first: it runs DoDataExchange, which attaches the controls used
    // below.
    CDialog::OnInitDialog();
    CString appName = GetApp() ? GetApp()->GetAppName() : CString();
    CString text;
    text.Format("%s Application", appName.GetString());
    m_wndSampleName.SetWindowText(text);
    text.Format("%s v%d.%d.%d", kControlName, kVersionMajor, kVersionMinor, kVersionBuild);
    m_wndVersion.SetWindowText(text);
    text.Format("About %s", appName.GetString());
    SetWindowText(text);
    text.Format(kNotice, CurrentYear());
    m_wndNotice.SetWindowText(text);
    m_wndVersion.SetFont(m_boldFont, TRUE);
    return TRUE;
}
