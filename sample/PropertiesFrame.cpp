/*
 * Docks a toolbar at the top while the frame is being created, and on destruction clears the owner
 * view's pointer to the frame, so that the view does not keep the address of a window that is
 * gone.
 */
#include "sample/PropertiesFrame.h"

#include "sample/Resource.h"
#include "sample/TabulonView.h"

IMPLEMENT_DYNAMIC(CPropertiesFrame, CMiniFrameWnd)

BEGIN_MESSAGE_MAP(CPropertiesFrame, CMiniFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CPropertiesFrame::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CMiniFrameWnd::OnCreate(createStruct) == -1)
        return -1;
    if (!m_wndToolBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_TOP, IDW_TOOLBAR) ||
        !m_wndToolBar.LoadToolBar(IDR_MAINFRAME))
        return -1;
    EnableDocking(CBRS_ALIGN_TOP);
    m_wndToolBar.EnableDocking(CBRS_ALIGN_TOP);
    DockControlBar(&m_wndToolBar);
    return 0;
}

void CPropertiesFrame::OnDestroy()
{
    if (m_pOwnerView)
        m_pOwnerView->m_pPropertiesFrame = nullptr;
    Default();
}
