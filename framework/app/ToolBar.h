// CToolBar: a row of command buttons over the common toolbar control, loaded from a
// toolbar resource and the bitmap of the same id (images side by side, light grey
// RGB(192,192,192) showing as the button face). With CBRS_TOOLTIPS a button shows the
// tooltip part of its command's string ("prompt\ntooltip"); with CBRS_FLYBY the
// frame's status bar shows the prompt part while the mouse is over the button. Images,
// buttons and separators are sized for the bar's DPI; the images are enlarged pixel by
// pixel, so that their edges stay sharp.
#pragma once

#include "framework/app/ControlBar.h"
#include "framework/app/StandardIds.h"
#include "framework/windows/Gdi.h"

#include <windows.h>

class CToolBar : public CControlBar
{
    DECLARE_DYNAMIC(CToolBar)
public:
    CToolBar() = default;

    // Operations
    BOOL Create(CWnd* parent, DWORD style = WS_CHILD | WS_VISIBLE | CBRS_TOP, UINT id = IDW_TOOLBAR);
    // FALSE when the resource or its bitmap is missing or malformed.
    BOOL LoadToolBar(UINT resourceId);

    // Attributes
    int GetCount() const;
    // The command of a button, 0 for a separator.
    UINT GetItemID(int index) const;
    void GetItemRect(int index, LPRECT rect) const;
    // The index of the button with the command, or -1.
    int CommandToIndex(UINT id) const;
    // The button's TBSTATE_xxx bits.
    UINT GetButtonState(int index) const;

    // Overridables
    CSize CalcFixedLayout(int length, BOOL horizontal) override;
    void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler) override;
    void OnBarDpiChanged() override;

protected:
    // Message handlers
    // Tooltip texts (TTN_GETDISPINFO from the toolbar's tooltip window).
    LRESULT OnNotifyMessage(WPARAM wParam, LPARAM lParam);
    // void OnMouseMove(UINT flags, CPoint point)
    void OnMouseMove(UINT flags, CPoint point);
    // void OnMouseLeave()
    void OnMouseLeave();
    DECLARE_MESSAGE_MAP()

private:
    // Fly-by: the prompt of the button under the mouse (0: none) in the status bar.
    void ShowPromptOf(UINT id);
    // The images enlarged for the bar's DPI into m_bitmap, given to the control with the
    // image and button sizes; FALSE when the bitmap cannot be made.
    BOOL ApplyImages();

    CBitmap m_designBitmap;  // the button images as loaded, at 96 DPI
    CSize m_designImageSize; // of one image in m_designBitmap
    int m_imageCount = 0;
    CBitmap m_bitmap;        // the images for the bar's DPI; the control draws from it
    UINT m_promptShown = 0;  // command whose prompt the status bar shows, 0 for none
};
