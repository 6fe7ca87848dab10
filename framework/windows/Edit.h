// CEdit: an edit control. Its text is the window text.
#pragma once

#include "framework/windows/Wnd.h"

#include <windows.h>

class CEdit : public CWnd
{
    DECLARE_DYNCREATE(CEdit)
public:
    CEdit() = default;

    // Attributes
    // The formatting rectangle, where the text is drawn (EM_GETRECT).
    void GetRect(LPRECT rect) const;
    int GetWindowTextLength() const;
};
