// The view's side of printing: the print job loop and its default overridables. The
// print preview (PreviewView.cpp) runs the same overridables on its own pages.
#include "framework/app/View.h"

#include "framework/app/Document.h"
#include "framework/app/FrameWnd.h"
#include "framework/app/PreviewView.h"
#include "framework/app/PrintInfo.h"
#include "framework/app/WinApp.h"
#include "framework/windows/DC.h"

namespace
{
// Lets the program answer (a Cancel button, say) while the spooler works.
BOOL CALLBACK PumpWhilePrinting(HDC, int)
{
    MSG msg;
    while (::PeekMessageA(&msg, nullptr, 0, 0, PM_REMOVE))
    {
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    return TRUE;
}
} // namespace

BOOL CView::OnPreparePrinting(CPrintInfo* info)
{
    return DoPreparePrinting(info);
}

void CView::OnBeginPrinting(CDC*, CPrintInfo*)
{
}

void CView::OnPrepareDC(CDC*, CPrintInfo* info)
{
    // Without a known last page, a view that does not paginate prints one page.
    if (info && info->GetMaxPage() == 0xFFFF && info->m_nCurPage > 1)
        info->m_bContinuePrinting = FALSE;
}

void CView::OnPrint(CDC* dc, CPrintInfo*)
{
    OnDraw(dc);
}

void CView::OnEndPrinting(CDC*, CPrintInfo*)
{
}

BOOL CView::DoPreparePrinting(CPrintInfo* info)
{
    if (info->m_bDirect || info->m_bPreview)
        return info->UseDefaultPrinter(m_hWnd);
    return info->ShowPrintDialog(m_hWnd);
}

void CView::OnFilePrint()
{
    CPrintInfo info;
    PrintJob(info);
}

void CView::OnFilePrintDirect()
{
    CPrintInfo info;
    info.m_bDirect = TRUE;
    PrintJob(info);
}

BOOL CView::PrintJob(CPrintInfo& info)
{
    if (!OnPreparePrinting(&info))
        return FALSE;
    if (!info.GetPrinterDC())
        return FALSE;

    CDC dc;
    dc.Attach(info.GetPrinterDC());
    dc.SetPrinting(TRUE);
    OnBeginPrinting(&dc, &info);

    CString title = m_pDocument ? m_pDocument->GetTitle() : CString();
    if (title.IsEmpty())
        if (CFrameWnd* frame = GetParentFrame())
            title = frame->GetTitle();
    DOCINFOA docInfo = {};
    docInfo.cbSize = sizeof(docInfo);
    docInfo.lpszDocName = title;
    docInfo.lpszOutput = info.m_strOutputFile.IsEmpty() ? nullptr : info.m_strOutputFile.GetString();
    ::SetAbortProc(dc, PumpWhilePrinting);

    BOOL printed = FALSE;
    if (info.m_bContinuePrinting && ::StartDocA(dc, &docInfo) > 0)
    {
        BOOL failed = FALSE;
        UINT last = info.GetToPage();
        for (info.m_nCurPage = info.GetFromPage(); info.m_nCurPage <= last; ++info.m_nCurPage)
        {
            OnPrepareDC(&dc, &info);
            if (!info.m_bContinuePrinting)
                break;
            if (::StartPage(dc) <= 0)
            {
                failed = TRUE;
                break;
            }
            // Starting a page resets the DC on some printers: set it up again.
            OnPrepareDC(&dc, &info);
            info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
            dc.DPtoLP(&info.m_rectDraw);
            OnPrint(&dc, &info);
            if (::EndPage(dc) <= 0)
            {
                failed = TRUE;
                break;
            }
            last = info.GetToPage(); // the page count may have become known meanwhile
        }
        if (failed)
            ::AbortDoc(dc);
        else
            printed = ::EndDoc(dc) > 0;
        if (failed)
            AppMessageBox("The document could not be printed.");
    }
    else if (info.m_bContinuePrinting)
        AppMessageBox("The print job could not be started.");

    OnEndPrinting(&dc, &info);
    dc.Detach(); // the job's DC is deleted with the print info
    return printed;
}

void CView::OnFilePrintPreview()
{
    CFrameWnd* frame = GetParentFrame();
    if (!frame || !CPreviewView::Start(frame, this))
        AppMessageBox("Command failed.");
}
