// CPrintInfo: the state of one print or print preview job, shared by the view's
// printing overridables. It holds the print dialog's record (page range, flags, the
// chosen printer), the page being printed, the rectangle to draw it in and whether
// the job goes on. The printer DC that the dialog or the defaults returned is deleted
// with the object.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/Geometry.h"

#include <windows.h>
#include <commdlg.h>

class CPrintInfo
{
public:
    CPrintInfo();
    ~CPrintInfo();
    CPrintInfo(const CPrintInfo&) = delete;
    CPrintInfo& operator=(const CPrintInfo&) = delete;

    // Attributes: the page range. Pages are numbered from 1; 0xFFFF is "not known yet".
    void SetMinPage(UINT page) { m_pd.nMinPage = static_cast<WORD>(page); }
    void SetMaxPage(UINT page) { m_pd.nMaxPage = static_cast<WORD>(page); }
    UINT GetMinPage() const { return m_pd.nMinPage; }
    UINT GetMaxPage() const { return m_pd.nMaxPage; }
    // The first and last page to print: the dialog's range when pages were chosen, else all.
    UINT GetFromPage() const;
    UINT GetToPage() const;
    BOOL PrintSelection() const { return (m_pd.Flags & PD_SELECTION) != 0; }
    // The printer DC of the job; null until DoPreparePrinting found a printer.
    HDC GetPrinterDC() const { return m_pd.hDC; }
    // The printer's device and port names ("" when unknown).
    CString GetDeviceName() const;
    CString GetPortName() const;

    // Operations
    // Takes the app's printer, or the system's default printer, without a dialog.
    BOOL UseDefaultPrinter(HWND owner);
    // Shows the print dialog on the app's printer; FALSE when cancelled or when no printer
    // could be opened. The chosen printer becomes the app's.
    BOOL ShowPrintDialog(HWND owner);

    PRINTDLGA m_pd;                   // the dialog's record; hDC is owned by this object
    BOOL m_bDirect = FALSE;           // print without the dialog
    BOOL m_bPreview = FALSE;          // the job draws into the print preview
    BOOL m_bContinuePrinting = TRUE;  // cleared by OnPrepareDC (or the page count) to end the job
    UINT m_nCurPage = 1;              // the page being prepared or printed
    UINT m_nNumPreviewPages = 1;      // pages the preview shows side by side
    CRect m_rectDraw;                 // the page in logical units, for OnPrint
    CString m_strOutputFile;          // DOCINFO.lpszOutput: a file instead of the printer when set

private:
    CString ReadDevName(WORD DEVNAMES::*offset) const;
};
