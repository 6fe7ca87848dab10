/*
 * Funnels WM_NOTIFY into one handler that copies the sender's record, runs the callback registered
 * for its code and returns the registered answer. Three maps keyed by code steer those steps, and
 * the query methods read the list of copies. Settings apply only to notifications that arrive
 * afterwards, so a test registers them before provoking the control.
 */
#include "tests/support/TestOwnerWindow.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(TestOwnerWindow, CWnd)
    ON_MESSAGE(WM_NOTIFY, OnNotifyMessage)
END_MESSAGE_MAP()

TestOwnerWindow::TestOwnerWindow(int width, int height)
{
    if (!CreateEx(0, nullptr, "Test owner", WS_POPUP | WS_CLIPCHILDREN, CRect(0, 0, width, height), nullptr, 0))
        throw std::runtime_error("the test owner window could not be created");
    // Shown without activation: an activated top-level window is handed to the window
    // manager, and with none running its destruction waits for one to answer.
    SetWindowPos(HWND_TOP, 0, 0, 0, 0, SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
}

TestOwnerWindow::~TestOwnerWindow()
{
    // Destroyed here, while this class still handles its messages.
    if (GetSafeHwnd())
        DestroyWindow();
}

std::vector<int> TestOwnerWindow::Codes() const
{
    std::vector<int> codes;
    for (const RecordedNotification& notification : m_notifications)
        codes.push_back(notification.code);
    return codes;
}

int TestOwnerWindow::CountOf(int code) const
{
    return static_cast<int>(std::count_if(m_notifications.begin(), m_notifications.end(),
                                          [code](const RecordedNotification& n) { return n.code == code; }));
}

const RecordedNotification* TestOwnerWindow::LastOf(int code) const
{
    // Searching from the back finds the newest match first: with codes -2, -12, -2 it stops at the
    // third entry.
    auto found = std::find_if(m_notifications.rbegin(), m_notifications.rend(),
                              [code](const RecordedNotification& n) { return n.code == code; });
    // The pointer refers into the vector, so it must not be kept across another notification or
    // ClearNotifications.
    return found == m_notifications.rend() ? nullptr : &*found;
}

void TestOwnerWindow::ExpectRecord(int code, size_t size)
{
    m_recordSizes[code] = size;
}

void TestOwnerWindow::AnswerWith(int code, LRESULT answer)
{
    m_answers[code] = answer;
}

void TestOwnerWindow::OnNotification(int code, std::function<void(NMHDR*)> callback)
{
    m_callbacks[code] = std::move(callback);
}

LRESULT TestOwnerWindow::OnNotifyMessage(WPARAM, LPARAM lParam)
{
    auto* header = reinterpret_cast<NMHDR*>(lParam);
    if (!header)
        return 0;
    // The header's code is unsigned; the cast turns 0xFFFFFFFE into -2, matching the int keys of
    // the maps.
    int code = static_cast<int>(header->code);
    auto size = m_recordSizes.find(code);
    const BYTE* bytes = reinterpret_cast<const BYTE*>(header);
    // The bytes are read straight from the sender's memory, so a registered size must not exceed
    // the real record. Appending before the callback runs keeps arrival order even if the callback
    // triggers further notifications.
    m_notifications.push_back(RecordedNotification{
        code, header->idFrom, header->hwndFrom,
        std::vector<BYTE>(bytes, bytes + (size == m_recordSizes.end() ? sizeof(NMHDR) : size->second))});

    auto callback = m_callbacks.find(code);
    if (callback != m_callbacks.end())
        callback->second(header);
    // Looked up after the callback, which may therefore still set the answer through AnswerWith.
    auto answer = m_answers.find(code);
    return answer == m_answers.end() ? 0 : answer->second;
}
