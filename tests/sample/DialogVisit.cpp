/*
 * Runs a callback inside a modal loop: a thread timer, dispatched by the dialog's own message
 * loop, looks for a visible dialog box and hands it to the visit. The object must exist before the
 * dialog is shown. Only one can be in use at a time, since the timer callback finds it through a
 * static pointer.
 */
#include "tests/sample/DialogVisit.h"

DialogVisit* DialogVisit::s_current = nullptr;

namespace
{
const UINT pollMilliseconds = 10;

BOOL CALLBACK FindDialog(HWND hwnd, LPARAM found)
{
    char className[16] = {};
    ::GetClassNameA(hwnd, className, sizeof(className));
    if (::IsWindowVisible(hwnd) && lstrcmpA(className, "#32770") == 0)
    {
        *reinterpret_cast<HWND*>(found) = hwnd;
        return FALSE;
    }
    return TRUE;
}

} // namespace

DialogVisit::DialogVisit(std::function<void(HWND dialog)> visit) : m_visit(std::move(visit))
{
    s_current = this;
    m_timer = ::SetTimer(nullptr, 0, pollMilliseconds, OnTimer);
}

DialogVisit::~DialogVisit()
{
    if (m_timer)
        ::KillTimer(nullptr, m_timer);
    s_current = nullptr;
}

void CALLBACK DialogVisit::OnTimer(HWND, UINT, UINT_PTR, DWORD)
{
    DialogVisit* self = s_current;
    if (!self || self->m_visited)
        return;
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    if (!dialog)
        return;
    ::KillTimer(nullptr, self->m_timer);
    // Timer and flag are settled before the visit, because a visit that pumps messages could
    // otherwise enter here again.
    self->m_timer = 0;
    self->m_visited = TRUE;
    HWND owner = ::GetWindow(dialog, GW_OWNER);
    self->m_ownerEnabled = owner && ::IsWindowEnabled(owner);
    self->m_visit(dialog);
    // What the OK button sends its dialog when it is clicked.
    ::SendMessageA(dialog, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), reinterpret_cast<LPARAM>(::GetDlgItem(dialog, IDOK)));
}
