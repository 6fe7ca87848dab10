/*
 * A message hook on the current thread catches the first popup menu that opens and answers it with
 * posted keystrokes. The constructor installs the hook; on WM_INITMENUPOPUP, Hook hands the menu
 * to Answer, which records the items, starts a timeout and posts the keys for the popup's own
 * message loop. A hook callback carries no user data, so it finds its object through a file-level
 * pointer. The object must therefore be built before the popup is tracked, on the same thread, and
 * outlive it.
 */
#include "tests/sample/PopupMenuAnswer.h"

#include "tests/support/Input.h"

namespace
{
PopupMenuAnswer* waiting = nullptr;
const UINT closeAfterMilliseconds = 5000;

std::vector<PopupMenuAnswer::Item> ReadItems(HMENU menu)
{
    std::vector<PopupMenuAnswer::Item> items;
    int count = ::GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position)
    {
        PopupMenuAnswer::Item item;
        char caption[256] = {};
        MENUITEMINFOA info = {};
        info.cbSize = sizeof(info);
        info.fMask = MIIM_ID | MIIM_SUBMENU | MIIM_FTYPE | MIIM_STRING;
        info.dwTypeData = caption;
        info.cch = sizeof(caption) - 1;
        ::GetMenuItemInfoA(menu, static_cast<UINT>(position), TRUE, &info);
        if (info.fType & MFT_SEPARATOR)
            item.caption = "-";
        else
            item.caption = caption;
        // The item's flags tell disabled from greyed, which its MFS_ state does not.
        item.state = ::GetMenuState(menu, static_cast<UINT>(position), MF_BYPOSITION) &
                     (MF_CHECKED | MF_DISABLED | MF_GRAYED);
        if (info.hSubMenu)
            item.submenu = ReadItems(info.hSubMenu);
        else if (!(info.fType & MFT_SEPARATOR))
            item.id = info.wID;
        items.push_back(item);
    }
    return items;
}

// The arrow presses that move the highlight to `position`: separators are skipped,
// nothing is highlighted in the top popup when it opens, the first item in a submenu.
int DownPresses(const std::vector<PopupMenuAnswer::Item>& items, int position, bool submenu)
{
    // A submenu opened with the Right key already has its first item highlighted, hence the start
    // at -1. For the items A, separator, B, position 2 takes two presses in the top popup and one
    // in a submenu.
    int presses = submenu ? -1 : 0;
    for (int n = 0; n <= position && n < static_cast<int>(items.size()); ++n)
        presses += items[n].caption != "-";
    return presses;
}
} // namespace

PopupMenuAnswer::PopupMenuAnswer(std::vector<int> path) : m_path(std::move(path))
{
    waiting = this;
    m_hook = ::SetWindowsHookExA(WH_CALLWNDPROC, Hook, nullptr, ::GetCurrentThreadId());
}

PopupMenuAnswer::~PopupMenuAnswer()
{
    if (m_hook)
        ::UnhookWindowsHookEx(m_hook);
    if (m_timer)
        ::KillTimer(nullptr, m_timer);
    waiting = nullptr;
}

std::vector<std::string> PopupMenuAnswer::Captions() const
{
    std::vector<std::string> captions;
    for (const Item& item : m_items)
        captions.push_back(item.caption);
    return captions;
}

LRESULT CALLBACK PopupMenuAnswer::Hook(int code, WPARAM wParam, LPARAM lParam)
{
    auto* message = reinterpret_cast<const CWPSTRUCT*>(lParam);
    // A nonzero high word in lParam marks the window (system) menu, which is passed over. m_opened
    // lets later popups through unanswered, including the submenus that the posted keys open.
    if (code == HC_ACTION && waiting && !waiting->m_opened && message->message == WM_INITMENUPOPUP &&
        !HIWORD(message->lParam))
        waiting->Answer(message->hwnd, reinterpret_cast<HMENU>(message->wParam));
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

void CALLBACK PopupMenuAnswer::CloseLeftOpen(HWND, UINT, UINT_PTR, DWORD)
{
    ::EndMenu();
}

void PopupMenuAnswer::Answer(HWND owner, HMENU menu)
{
    m_opened = true;
    // With no window given, the system picks the timer id, which the destructor needs for
    // KillTimer. The callback runs when the popup's loop dispatches WM_TIMER.
    m_timer = ::SetTimer(nullptr, 0, closeAfterMilliseconds, CloseLeftOpen);
    m_items = ReadItems(menu);
    // Posted now, read by the popup's own loop once it shows.
    if (m_path.empty())
    {
        PostKey(owner, VK_ESCAPE);
        return;
    }
    const std::vector<Item>* items = &m_items;
    for (size_t level = 0; level < m_path.size(); ++level)
    {
        int position = m_path[level];
        for (int n = DownPresses(*items, position, level > 0); n > 0; --n)
            PostKey(owner, VK_DOWN);
        if (level + 1 < m_path.size())
        {
            PostKey(owner, VK_RIGHT);
            // Each position but the last must be that of an item with a submenu, since the next
            // level counts its presses in that list.
            items = &(*items)[position].submenu;
        }
    }
    PostKey(owner, VK_RETURN);
}
