// Answers the message boxes (and other dialog boxes) this thread shows while the watcher
// lives: each box is ended with `answer` as soon as its texts are in place, and the
// texts are kept.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class MessageBoxWatcher
{
public:
    explicit MessageBoxWatcher(int answer = IDOK);
    ~MessageBoxWatcher();
    MessageBoxWatcher(const MessageBoxWatcher&) = delete;
    MessageBoxWatcher& operator=(const MessageBoxWatcher&) = delete;

    // The text of each box (its static texts, one per line) and its caption, in the
    // order they came.
    const std::vector<std::string>& Texts() const { return m_texts; }
    const std::vector<std::string>& Captions() const { return m_captions; }

private:
    static LRESULT CALLBACK HookProc(int code, WPARAM wParam, LPARAM lParam);
    static LRESULT CALLBACK BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);

    int m_answer;
    HHOOK m_hook;
    WNDPROC m_boxProc = nullptr; // the box's own procedure
    std::vector<std::string> m_texts;
    std::vector<std::string> m_captions;
};
