/*
 * Turns what is typed into an edit box into the filter text of the attached report control and
 * rebuilds its rows. The reflected EN_CHANGE drives this, and it acts only when the text differs
 * from the control's. Painting has two ways in, WM_PAINT and WM_PRINTCLIENT; both ask IsCueShown
 * whether the edit control paints itself or PaintCue draws the cue. Focus changes repaint the
 * whole box because they can alter that answer.
 */
#include "report/parts/ReportFilterEditControl.h"

#include "report/control/ReportControl.h"
#include "report/control/ReportControlResource.h"

IMPLEMENT_DYNCREATE(CGRZReportFilterEditControl, CEdit)

BEGIN_MESSAGE_MAP(CGRZReportFilterEditControl, CEdit)
    ON_WM_PAINT()
    ON_WM_PRINTCLIENT()
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
END_MESSAGE_MAP()

CGRZReportFilterEditControl::CGRZReportFilterEditControl()
{
    m_cueText.LoadString(GRZ_IDS_REPORT_FILTERCUE);
}

BOOL CGRZReportFilterEditControl::AttachControl(CGRZReportControl* control)
{
    if (!control)
        return FALSE;
    m_control = control;
    return TRUE;
}

BOOL CGRZReportFilterEditControl::OnChildNotify(UINT message, WPARAM wParam, LPARAM, LRESULT*)
{
    if (message != WM_COMMAND || HIWORD(wParam) != EN_CHANGE)
        return FALSE;
    // TRUE also ends an EN_CHANGE that comes before a control is attached or while it has no
    // window. The text then reaches the control only with a later change.
    if (!m_control || !m_control->GetSafeHwnd())
        return TRUE;
    CString text;
    GetWindowText(text);
    if (text.Compare(m_control->GetFilterText()) != 0)
    {
        m_control->SetFilterText(text);
        m_control->RebuildRows();
    }
    return TRUE;
}

BOOL CGRZReportFilterEditControl::IsCueShown() const
{
    return GetWindowTextLength() == 0 && CWnd::GetFocus() != this;
}

void CGRZReportFilterEditControl::OnPaint()
{
    if (!IsCueShown())
    {
        Default();
        return;
    }
    CPaintDC dc(this);
    PaintCue(&dc);
}

LRESULT CGRZReportFilterEditControl::OnPrintClient(CDC* dc, UINT)
{
    if (!IsCueShown())
        return Default();
    PaintCue(dc);
    return 0;
}

void CGRZReportFilterEditControl::PaintCue(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
    CRect text;
    GetRect(&text);
    CDCSelection font(*dc, reinterpret_cast<HGDIOBJ>(GetFont()));
    dc->SetTextColor(::GetSysColor(COLOR_GRAYTEXT));
    dc->SetBkMode(TRANSPARENT);
    dc->DrawText(m_cueText, &text, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_EDITCONTROL);
}

void CGRZReportFilterEditControl::OnSetFocus(CWnd*)
{
    Default();
    Invalidate(); // the cue goes
}

void CGRZReportFilterEditControl::OnKillFocus(CWnd*)
{
    Default();
    Invalidate(); // the cue comes back on an empty box
}
