/*
 * Gives one print job its printer and DC, either from the default printer or through the print
 * dialog. Both ways begin with the printer handles the application holds and pass new ones back to
 * it, so with an application m_pd borrows hDevMode and hDevNames but owns hDC. Without an
 * application object the handles stay in m_pd and are freed with it. The page range and the
 * printer names are read back from the same record.
 */
#include "framework/app/PrintInfo.h"

#include "framework/app/WinApp.h"

CPrintInfo::CPrintInfo()
{
    m_pd = {};
    m_pd.lStructSize = sizeof(m_pd);
    m_pd.Flags = PD_ALLPAGES | PD_USEDEVMODECOPIESANDCOLLATE | PD_NOSELECTION | PD_HIDEPRINTTOFILE;
    m_pd.nMinPage = 1;
    m_pd.nMaxPage = 0xFFFF;
    m_pd.nFromPage = 1;
    m_pd.nToPage = 0xFFFF;
}

CPrintInfo::~CPrintInfo()
{
    if (m_pd.hDC)
        ::DeleteDC(m_pd.hDC);
    // The printer handles belong to the application unless it had none to give.
    CWinApp* app = GetApp();
    if (m_pd.hDevMode && !(app && app->GetDevMode() == m_pd.hDevMode))
        ::GlobalFree(m_pd.hDevMode);
    if (m_pd.hDevNames && !(app && app->GetDevNames() == m_pd.hDevNames))
        ::GlobalFree(m_pd.hDevNames);
}

UINT CPrintInfo::GetFromPage() const
{
    return (m_pd.Flags & PD_PAGENUMS) ? m_pd.nFromPage : m_pd.nMinPage;
}

UINT CPrintInfo::GetToPage() const
{
    return (m_pd.Flags & PD_PAGENUMS) ? m_pd.nToPage : m_pd.nMaxPage;
}

CString CPrintInfo::ReadDevName(WORD DEVNAMES::*offset) const
{
    CString name;
    if (!m_pd.hDevNames)
        return name;
    if (auto* names = static_cast<const DEVNAMES*>(::GlobalLock(m_pd.hDevNames)))
    {
        // The offset counts characters from the start of DEVNAMES, which are bytes in this ANSI
        // form. The ->* binds tighter than +, so the offset is read first and then added to the
        // base address.
        name = reinterpret_cast<const char*>(names) + names->*offset;
        ::GlobalUnlock(m_pd.hDevNames);
    }
    return name;
}

CString CPrintInfo::GetDeviceName() const
{
    return ReadDevName(&DEVNAMES::wDeviceOffset);
}

CString CPrintInfo::GetPortName() const
{
    return ReadDevName(&DEVNAMES::wOutputOffset);
}

BOOL CPrintInfo::UseDefaultPrinter(HWND owner)
{
    CWinApp* app = GetApp();
    if (!app || !app->GetDevNames())
    {
        // PD_RETURNDEFAULT shows no dialog and needs both handles null on entry, so a fresh record
        // is used and m_pd stays as it was on failure.
        PRINTDLGA defaults = {};
        defaults.lStructSize = sizeof(defaults);
        defaults.hwndOwner = owner;
        defaults.Flags = PD_RETURNDEFAULT;
        if (!::PrintDlgA(&defaults))
            return FALSE;
        if (app)
            app->SelectPrinter(defaults.hDevNames, defaults.hDevMode);
        else
        {
            m_pd.hDevMode = defaults.hDevMode;
            m_pd.hDevNames = defaults.hDevNames;
        }
    }
    if (app)
    {
        m_pd.hDevMode = app->GetDevMode();
        m_pd.hDevNames = app->GetDevNames();
    }
    CString driver = ReadDevName(&DEVNAMES::wDriverOffset);
    CString device = GetDeviceName();
    // The mode stays locked until the DC is made; with a null mode the driver uses its own
    // defaults.
    DEVMODEA* mode = m_pd.hDevMode ? static_cast<DEVMODEA*>(::GlobalLock(m_pd.hDevMode)) : nullptr;
    m_pd.hDC = ::CreateDCA(driver.IsEmpty() ? nullptr : driver.GetString(), device, nullptr, mode);
    if (mode)
        ::GlobalUnlock(m_pd.hDevMode);
    return m_pd.hDC != nullptr;
}

BOOL CPrintInfo::ShowPrintDialog(HWND owner)
{
    CWinApp* app = GetApp();
    m_pd.hwndOwner = owner;
    // Makes the dialog leave a DC for the chosen printer in hDC, which the destructor deletes.
    m_pd.Flags |= PD_RETURNDC;
    if (app)
    {
        m_pd.hDevMode = app->GetDevMode();
        m_pd.hDevNames = app->GetDevNames();
    }
    if (!::PrintDlgA(&m_pd))
        return FALSE;
    // The dialog may have made new handles for the printer chosen: the app keeps them.
    if (app && (m_pd.hDevNames != app->GetDevNames() || m_pd.hDevMode != app->GetDevMode()))
        app->SelectPrinter(m_pd.hDevNames, m_pd.hDevMode);
    return m_pd.hDC != nullptr;
}
