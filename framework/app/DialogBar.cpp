/*
 * Builds a control bar from a dialog template and gives it a fixed size. Create makes the window
 * first, then measures it, joins the frame and shows it.
 */
#include "framework/app/DialogBar.h"

#include "framework/app/Dialog.h"

IMPLEMENT_DYNAMIC(CDialogBar, CControlBar)

BEGIN_MESSAGE_MAP(CDialogBar, CControlBar)
    ON_WM_LBUTTONDBLCLK()
END_MESSAGE_MAP()

BOOL CDialogBar::Create(CWnd* parent, UINT templateId, DWORD style, UINT id)
{
    if (!CDialog::CreateFromTemplate(this, templateId, parent->GetSafeHwnd()))
        return FALSE;
    ::SetWindowLongPtrA(m_hWnd, GWLP_ID, static_cast<LONG_PTR>(id));
    ModifyStyle(0, WS_CLIPSIBLINGS);
    CRect rect;
    GetWindowRect(&rect);
    // Measured before the bar joins the frame; CalcFixedLayout returns it for every edge and
    // length.
    m_templateSize = rect.Size();
    if (!JoinFrame(parent, style))
        return FALSE;
    ShowWindow(SW_SHOWNA);
    return TRUE;
}

CSize CDialogBar::CalcFixedLayout(int, BOOL)
{
    return m_templateSize;
}

void CDialogBar::OnLButtonDblClk(UINT, CPoint)
{
    FloatAgain();
}
