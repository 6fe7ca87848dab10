#include "sample/AboutDlg.h"

#include "framework/app/WinApp.h"
#include "framework/windows/DC.h"
#include "framework/windows/Dpi.h"
#include "sample/Resource.h"

#include <algorithm>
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
    DDX_Control(dx, IDC_ABOUT_BANNER, m_wndBanner);
}

BOOL CAboutDlg::OnInitDialog()
{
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
    ScaleBanner();
    return TRUE;
}

void CAboutDlg::ScaleBanner()
{
    const CDpi dpi = CDpi::ForWindow(m_hWnd);
    CBitmap banner;
    BITMAP info = {};
    if (dpi.IsDesign() || !banner.LoadBitmap(IDB_ABOUT_BANNER) || !banner.GetBitmap(&info))
        return;
    // Dialog units grow with the font, not exactly with the DPI: a banner scaled past its
    // control is made smaller, in proportion, to fit.
    CSize size = dpi.Scale(SIZE{info.bmWidth, info.bmHeight});
    CRect place;
    m_wndBanner.GetClientRect(&place);
    if (size.cx > place.Width() || size.cy > place.Height())
    {
        double fit = std::min(static_cast<double>(place.Width()) / size.cx, static_cast<double>(place.Height()) / size.cy);
        size = CSize(std::max(1, static_cast<int>(size.cx * fit)), std::max(1, static_cast<int>(size.cy * fit)));
    }
    CDC source;
    CDC target;
    if (!source.CreateCompatibleDC(nullptr) || !target.CreateCompatibleDC(nullptr))
        return;
    {
        CDCSelection sourceSelection(source, &banner);
        if (!m_scaledBanner.CreateCompatibleBitmap(&source, size.cx, size.cy))
            return;
        CDCSelection targetSelection(target, &m_scaledBanner);
        // A picture, not a glyph: smoothed rather than pixel by pixel.
        target.SetStretchBltMode(HALFTONE);
        ::SetBrushOrgEx(target, 0, 0, nullptr);
        target.StretchBlt(0, 0, size.cx, size.cy, &source, 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
    }
    // The control loaded the small banner itself and hands it back: it is ours to free.
    auto previous = reinterpret_cast<HBITMAP>(m_wndBanner.SendMessage(
        STM_SETIMAGE, IMAGE_BITMAP, reinterpret_cast<LPARAM>(static_cast<HBITMAP>(m_scaledBanner))));
    if (previous && previous != static_cast<HBITMAP>(m_scaledBanner))
        ::DeleteObject(previous);
}
