/*
 * Adds a status bar to a test window when it is created, and has the derived class detach it from
 * its owner view when it is destroyed.
 */
#include "sample/SampleTestFrame.h"

#include "sample/Resource.h"

namespace
{
const UINT indicators[] = {0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL};
} // namespace

BEGIN_MESSAGE_MAP(CSampleTestFrame, CFrameWnd)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

int CSampleTestFrame::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CFrameWnd::OnCreate(createStruct) == -1)
        return -1;
    if (!m_wndStatusBar.Create(this, WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, IDW_STATUS_BAR) ||
        !m_wndStatusBar.SetIndicators(indicators, ARRAYSIZE(indicators)))
        return -1;
    return 0;
}

void CSampleTestFrame::OnDestroy()
{
    if (m_pOwnerView)
        DetachFromOwner();
    // Cleared so that nothing reaches the view through this frame afterwards.
    m_pOwnerView = nullptr;
    Default();
}
