// TestOwnerWindow: a real top-level window to parent the windows under test. It records
// every WM_NOTIFY it receives (code, sender and a copy of the argument record), and can
// be told what to answer and what to do to a record before answering.
#pragma once

#include "framework/windows/Wnd.h"

#include <windows.h>

#include <functional>
#include <map>
#include <stdexcept>
#include <vector>

// One WM_NOTIFY as the owner received it.
struct RecordedNotification
{
    int code;
    UINT_PTR idFrom;
    HWND hwndFrom;
    std::vector<BYTE> record; // the argument record as sent, as many bytes as registered for the code

    // The copy read as the record type; throws when fewer bytes were registered for the code.
    template <class T>
    const T& As() const
    {
        if (record.size() < sizeof(T))
            throw std::logic_error("the record was copied with a smaller size; call ExpectRecord for its code");
        return *reinterpret_cast<const T*>(record.data());
    }
};

class TestOwnerWindow : public CWnd
{
public:
    // A visible popup window of the given size at the screen origin.
    explicit TestOwnerWindow(int width = 640, int height = 480);
    ~TestOwnerWindow() override;

    // Attributes
    const std::vector<RecordedNotification>& Notifications() const { return m_notifications; }
    // The codes received, in order.
    std::vector<int> Codes() const;
    int CountOf(int code) const;
    // The last notification with the code, or null.
    const RecordedNotification* LastOf(int code) const;

    // Operations
    // How many bytes of the record to copy for `code` (sizeof(NMHDR) unless told).
    void ExpectRecord(int code, size_t size);
    // The message result for `code` (0 unless told).
    void AnswerWith(int code, LRESULT answer);
    // Runs on the sender's record when `code` arrives, after the copy was taken, so that
    // the test can fill answer fields (a cancel flag) the sender reads back.
    void OnNotification(int code, std::function<void(NMHDR*)> callback);
    void ClearNotifications() { m_notifications.clear(); }

protected:
    // Message handlers
    LRESULT OnNotifyMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::vector<RecordedNotification> m_notifications;
    std::map<int, size_t> m_recordSizes;
    std::map<int, LRESULT> m_answers;
    std::map<int, std::function<void(NMHDR*)>> m_callbacks;
};
