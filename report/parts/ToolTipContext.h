// CGRZToolTipContext: drives one tooltip window of the platform's common tooltip control
// for a window. The window hands it every message before dispatching it; on mouse
// messages the context asks the window's tool hit test which tool lies under the cursor,
// keeps that one tool registered and relays the message to the tooltip window, and
// clicks and keys put the tooltip away.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/windows/Gdi.h"

#include <windows.h>
#include <commctrl.h>

class CWnd;

class CGRZToolTipContext : public CCmdTarget
{
public:
    enum
    {
        tipStandard = 0, // the common tooltip control
        tipBalloon = 1   // the same with the balloon look
    };

    CGRZToolTipContext();
    ~CGRZToolTipContext() override;

    // Attributes
    int GetTipStyle() const { return m_tipStyle; }
    void SetTipStyle(int style) { m_tipStyle = style; }
    // Null until the first relayed mouse message.
    HWND GetToolTipWindow() const { return m_toolTip; }
    // The tool registered with the tooltip window; its text is not kept.
    const TOOLINFOA& GetLastTool() const { return m_lastTool; }
    int GetMaxTipWidth() const { return m_maxTipWidth; }
    CFont* GetFont() { return &m_font; }
    CFont* GetBoldFont() { return &m_boldFont; }

    // Operations
    // Called for every message of `window` before it is dispatched.
    void RelayControlMessage(CWnd* window, UINT message, WPARAM wParam, LPARAM lParam);
    // Fills a tool of `window` for a hit test when `info` is a TOOLINFO the hit test may
    // write (size field at least 40): the rectangle in the window's client coordinates,
    // `tool` as id and a copy of the text that the context frees after use.
    static void FillToolInfo(TOOLINFOA* info, HWND window, const RECT& rect, const void* tool, const char* text);

    // Overridables
    // Makes the tooltip window for the tip style, owned by `owner`; FALSE when it cannot be made.
    virtual BOOL CreateTipWindow(HWND owner);

protected:
    // Implementation
    void Activate(BOOL active);
    void DeleteTool(const TOOLINFOA& tool);
    // TTM_RELAYEVENT with the point in the client coordinates of the window under the cursor.
    void Relay(UINT message, WPARAM wParam, POINT cursor);

    int m_tipStyle = tipStandard;
    HWND m_toolTip = nullptr;         // owned; made on first need
    int m_maxTipWidth;                // half the primary screen, taken at construction
    RECT m_margins = {};
    DWORD m_extraStyle = TTS_NOPREFIX;
    COLORREF m_backColor = (COLORREF)-1;
    COLORREF m_textColor = (COLORREF)-1;
    int m_initialDelay = -1;
    int m_reshowDelay = -1;
    int m_popDelay = -1;
    BOOL m_showTitle = FALSE;
    int m_titleIcon = 1;
    CFont m_font;                     // the status-bar font, given to the tooltip window
    CFont m_boldFont;                 // the same at weight 700
    TOOLINFOA m_lastTool = {};        // the registered tool; cleared while none is
};
