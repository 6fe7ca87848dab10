// Runs a check inside the modal loop of the next dialog box this thread shows: once the
// dialog is up, `visit` gets its window, then the dialog's OK button is clicked.
#pragma once

#include <windows.h>

#include <functional>

class DialogVisit
{
public:
    explicit DialogVisit(std::function<void(HWND dialog)> visit);
    ~DialogVisit();
    DialogVisit(const DialogVisit&) = delete;
    DialogVisit& operator=(const DialogVisit&) = delete;

    // Attributes
    BOOL Visited() const { return m_visited; }
    // Whether the dialog's owner took input while the dialog was up.
    BOOL OwnerEnabled() const { return m_ownerEnabled; }

private:
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD);
    static DialogVisit* s_current;

    std::function<void(HWND)> m_visit;
    UINT_PTR m_timer = 0;
    BOOL m_visited = FALSE;
    BOOL m_ownerEnabled = TRUE;
};
