// CSampleTestFrame: a top-level test window of the sample opened from the main view: its
// one view and a status bar with the main frame's panes, no toolbar. Derived frames tell
// the main view when they go, so that its command opens a new one.
#pragma once

#include "framework/app/FrameWnd.h"
#include "framework/app/StatusBar.h"

class CTabulonView;

class CSampleTestFrame : public CFrameWnd
{
public:
    // Attributes
    CTabulonView* m_pOwnerView = nullptr; // the main view that opened it; not owned
    CStatusBar m_wndStatusBar;

protected:
    explicit CSampleTestFrame(CTabulonView* owner) : m_pOwnerView(owner) {}

    // Overridables
    // The owner forgets this frame.
    virtual void DetachFromOwner() = 0;

    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // void OnDestroy()
    void OnDestroy();
    DECLARE_MESSAGE_MAP()
};
