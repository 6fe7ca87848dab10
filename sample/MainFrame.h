// CMainFrame: the sample's main window (class "GRZMainFrame"): the toolbar docked at the
// top, the status bar, and two tool windows that start hidden and floating: the field
// chooser (never docked) and the filter text box (docks at the top edge only). Each tool
// window is shown and hidden by the command with its bar's id.
#pragma once

#include "framework/app/DialogBar.h"
#include "framework/app/FrameWnd.h"
#include "framework/app/StatusBar.h"
#include "framework/app/ToolBar.h"

class CMainFrame : public CFrameWnd
{
    DECLARE_DYNCREATE(CMainFrame)
public:
    CMainFrame() = default;

    // Attributes
    CDialogBar m_wndFieldChooserBar; // list box 19601
    CDialogBar m_wndFilterBar;       // edit box 19602
    CStatusBar m_wndStatusBar;
    CToolBar m_wndToolBar;

    // Overridables
    BOOL PreCreateWindow(CREATESTRUCTA& createStruct) override;

protected:
    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    DECLARE_MESSAGE_MAP()
};
