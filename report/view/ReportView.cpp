/*
 * Hosts a report control as a child that fills the view, and passes size, focus, scrolling and
 * edit commands on to it. Handlers reach the control through ReportControl, which prefers an
 * external control to the built-in one. OnCreate creates the window of whichever control is
 * current then, so an external control has to be set before that to be created here.
 */
#include "report/view/ReportView.h"

#include "framework/app/StandardIds.h"
#include "report/view/ReportViewPrintOptions.h"

#include <algorithm>

IMPLEMENT_DYNCREATE(CGRZReportView, CView)

BEGIN_MESSAGE_MAP(CGRZReportView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_WM_VSCROLL()
    ON_COMMAND(ID_EDIT_CUT, OnEditCut)
    ON_UPDATE_COMMAND_UI(ID_EDIT_CUT, OnUpdateEditCut)
    ON_COMMAND(ID_EDIT_COPY, OnEditCopy)
    ON_UPDATE_COMMAND_UI(ID_EDIT_COPY, OnUpdateEditCopy)
    ON_COMMAND(ID_EDIT_PASTE, OnEditPaste)
    ON_UPDATE_COMMAND_UI(ID_EDIT_PASTE, OnUpdateEditPaste)
    ON_COMMAND(ID_FILE_PRINT, OnFilePrint)
    ON_COMMAND(ID_FILE_PRINT_DIRECT, OnFilePrintDirect)
    ON_COMMAND(ID_FILE_PRINT_PREVIEW, OnFilePrintPreview)
    ON_COMMAND(ID_FILE_PAGE_SETUP, OnFilePageSetup)
END_MESSAGE_MAP()

CGRZReportView::CGRZReportView() : m_printOptions(new CGRZReportViewPrintOptions)
{
}

CGRZReportView::~CGRZReportView()
{
    m_printOptions->InternalRelease();
}

CGRZReportControl& CGRZReportView::ReportControl()
{
    return m_externalControl ? *m_externalControl : m_control;
}

// The view's smart pointer takes the control over. Null returns the view to its built-in control.
void CGRZReportView::SetExternalControl(CGRZReportControl* control)
{
    m_externalControl.reset(control);
}

void CGRZReportView::OnDraw(CDC*)
{
}

CScrollBar* CGRZReportView::GetScrollBarCtrl(int bar) const
{
    return bar == SB_VERT ? m_verticalScrollBar : nullptr;
}

int CGRZReportView::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CView::OnCreate(createStruct) == -1)
        return -1;
    // Created with an empty rectangle; OnSize gives the control its place. Returning -1 makes the
    // creation of the view fail too.
    return ReportControl().Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP, CRect(0, 0, 0, 0), this, reportControlId) ? 0
                                                                                                              : -1;
}

void CGRZReportView::OnSize(UINT, int cx, int cy)
{
    Default();
    int width = cx;
    if (m_verticalScrollBar && m_verticalScrollBar->GetSafeHwnd())
    {
        int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
        // With a width of 800 and a bar of 17, the control gets 783 and the bar starts at 783. A
        // view narrower than the bar gives the control a width of 0, not a negative one.
        width = std::max(cx - barWidth, 0);
        m_verticalScrollBar->MoveWindow(width, 0, barWidth, cy);
    }
    if (m_resizeControlWithView && ReportControl().GetSafeHwnd())
        ReportControl().MoveWindow(0, 0, width, cy);
}

void CGRZReportView::OnSetFocus(CWnd*)
{
    Default();
    if (ReportControl().GetSafeHwnd())
        ReportControl().SetFocus();
}

// Reports the background as erased without painting it, which avoids flicker behind the control.
BOOL CGRZReportView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CGRZReportView::OnVScroll(UINT code, UINT, CScrollBar* bar)
{
    CScrollBar* external = GetScrollBarCtrl(SB_VERT);
    // Window handles are compared because two CScrollBar objects may stand for the same window.
    if (bar && external && bar->GetSafeHwnd() == external->GetSafeHwnd() && ReportControl().GetSafeHwnd())
    {
        // The thumb position is used as the row to bring to the top. Other codes, such as line and
        // page steps, are sent on as if they came from the control's own bar.
        if (code == SB_THUMBTRACK || code == SB_THUMBPOSITION)
        {
            // The thumb's place is the bar's, not the control's own scroll bar's.
            SCROLLINFO info;
            if (external->GetScrollInfo(SB_CTL, &info, SIF_TRACKPOS))
                ReportControl().ScrollRowToTop(info.nTrackPos);
        }
        else
            ReportControl().SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
    }
    Default();
}

// [SECTION] Edit commands

void CGRZReportView::OnEditCut()
{
    // Checked here as well as in the update handler, so a command that arrives directly cuts
    // nothing while cutting is off.
    if (m_allowCut)
        ReportControl().CutSelection();
}

void CGRZReportView::OnUpdateEditCut(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_allowCut && ReportControl().CanCutSelection());
}

// Copying leaves the records unchanged and has no switch of its own, unlike cut and paste.
void CGRZReportView::OnEditCopy()
{
    ReportControl().CopySelection();
}

void CGRZReportView::OnUpdateEditCopy(CCmdUI* cmdUI)
{
    cmdUI->Enable(ReportControl().CanCopySelection());
}

void CGRZReportView::OnEditPaste()
{
    if (m_allowPaste)
        ReportControl().PasteRecords();
}

void CGRZReportView::OnUpdateEditPaste(CCmdUI* cmdUI)
{
    cmdUI->Enable(m_allowPaste && ReportControl().CanPasteRecords());
}
