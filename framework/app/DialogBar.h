// CDialogBar: a control bar made from a dialog template (a child dialog without
// WS_VISIBLE), as large as the template. Its controls are the template's; their
// commands go to the frame. Docked, a double click on the bar's own background floats
// it again where its tool window was last.
#pragma once

#include "framework/app/ControlBar.h"

#include <windows.h>

class CDialogBar : public CControlBar
{
    DECLARE_DYNAMIC(CDialogBar)
public:
    CDialogBar() = default;

    // Operations
    // The bar shows docked on the side of its CBRS_ALIGN_xxx style.
    BOOL Create(CWnd* parent, UINT templateId, DWORD style, UINT id);

    // Overridables
    CSize CalcFixedLayout(int length, BOOL horizontal) override;

protected:
    // Message handlers
    // void OnLButtonDblClk(UINT flags, CPoint point)
    void OnLButtonDblClk(UINT flags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    CSize m_templateSize; // the dialog's size in pixels
};
