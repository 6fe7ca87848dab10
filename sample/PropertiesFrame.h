// CPropertiesFrame: the floating "Properties" window of the main view, with the main
// window's toolbar at its top and a CPropertiesView inside. It exists at most once: the
// main view keeps it in m_pPropertiesFrame, and it clears that member when it goes.
#pragma once

#include "framework/app/MiniFrameWnd.h"
#include "framework/app/ToolBar.h"

class CTabulonView;

class CPropertiesFrame : public CMiniFrameWnd
{
    DECLARE_DYNAMIC(CPropertiesFrame)
public:
    explicit CPropertiesFrame(CTabulonView* ownerView) : m_pOwnerView(ownerView) {}

    // Attributes
    CTabulonView* m_pOwnerView; // not owned
    CToolBar m_wndToolBar;

protected:
    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // void OnDestroy()
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
