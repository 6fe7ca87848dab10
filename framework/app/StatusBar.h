// CStatusBar: the panes along the bottom of a frame, over the common status bar
// control. Pane 0 of the indicator list (id 0) is the message pane, which takes the
// room the others leave and shows the frame's messages and prompts; every other pane
// shows the string with its id and is as wide as that string. At idle time each pane
// asks for its state like a command: a disabled pane is blank (the key indicators
// CAP, NUM and SCRL show while their key is toggled on). The font and the panes are
// sized for the bar's DPI.
#pragma once

#include "framework/app/ControlBar.h"
#include "framework/app/StandardIds.h"
#include "framework/core/String.h"
#include "framework/windows/Gdi.h"

#include <windows.h>

#include <vector>

class CStatusBar : public CControlBar
{
    DECLARE_DYNAMIC(CStatusBar)
public:
    CStatusBar() = default;

    // Operations
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_BOTTOM, UINT id = IDW_STATUS_BAR);
    // One pane per id; FALSE when an indicator has no string.
    BOOL SetIndicators(const UINT* ids, int count);

    // Attributes
    int GetCount() const { return static_cast<int>(m_panes.size()); }
    UINT GetItemID(int index) const { return m_panes.at(static_cast<size_t>(index)).id; }
    // The index of the pane with the id, or -1.
    int CommandToIndex(UINT id) const;
    CString GetPaneText(int index) const;
    void SetPaneText(int index, const char* text);

    // Overridables
    CSize CalcFixedLayout(int length, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void OnBarDpiChanged() override;

protected:
    // Message handlers
    // void OnSize(UINT type, int cx, int cy)
    void OnSize(UINT type, int cx, int cy);
    DECLARE_MESSAGE_MAP()

private:
    // Hands the pane edges to the control.
    void UpdatePanes();
    // The indicators' widths for their texts in the bar's font.
    void MeasurePanes();

    struct Pane
    {
        UINT id;
        CString text; // an indicator's text when enabled
        int width;    // an indicator's width; the message pane stretches
    };
    std::vector<Pane> m_panes;
    CFont m_font; // the system's status font at the bar's DPI
};
