// Answers the next popup menu this thread tracks as a person would with the keyboard:
// the popup's items are read when it opens, then the arrow keys walk a path of item
// positions (through submenus) and Enter chooses the last one; an empty path leaves the
// popup with Escape. A popup still open after a few seconds is closed, so that a wrong
// path fails the test instead of stopping it. Only one answer may wait at a time.
#pragma once

#include <windows.h>

#include <string>
#include <vector>

class PopupMenuAnswer
{
public:
    struct Item
    {
        UINT id = 0;       // 0 for separators and submenus
        std::string caption;
        UINT state = 0;    // MF_CHECKED, MF_DISABLED, MF_GRAYED
        std::vector<Item> submenu;
    };

    explicit PopupMenuAnswer(std::vector<int> path);
    ~PopupMenuAnswer();
    PopupMenuAnswer(const PopupMenuAnswer&) = delete;
    PopupMenuAnswer& operator=(const PopupMenuAnswer&) = delete;

    // Whether a popup opened, and its items as it opened.
    bool Opened() const { return m_opened; }
    const std::vector<Item>& Items() const { return m_items; }
    // The top popup's captions, "-" for separators.
    std::vector<std::string> Captions() const;

private:
    static LRESULT CALLBACK Hook(int code, WPARAM wParam, LPARAM lParam);
    static void CALLBACK CloseLeftOpen(HWND, UINT, UINT_PTR, DWORD);
    void Answer(HWND owner, HMENU menu);

    std::vector<int> m_path;
    HHOOK m_hook = nullptr;
    UINT_PTR m_timer = 0;
    bool m_opened = false;
    std::vector<Item> m_items;
};
