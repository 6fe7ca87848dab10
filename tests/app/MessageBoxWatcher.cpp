/*
 * A CBT hook on the current thread catches top-level dialog boxes as they are created and puts
 * BoxProc in place of their window procedure. BoxProc lets the box handle WM_INITDIALOG first,
 * since its texts are set there, then stores the texts and caption and ends the box with the
 * preset answer. Both callbacks are static, so they reach the watcher through g_watcher, which is
 * set only while a watcher lives.
 */
#include "tests/app/MessageBoxWatcher.h"

#include <stdexcept>

namespace {

MessageBoxWatcher* g_watcher = nullptr;

BOOL CALLBACK CollectStaticText(HWND child, LPARAM lParam)
{
    char className[16] = "";
    char text[1024] = "";
    ::GetClassNameA(child, className, sizeof(className));
    // An icon is a Static control too, but has no text, so it adds no empty line.
    if (lstrcmpiA(className, "Static") == 0 && ::GetWindowTextA(child, text, sizeof(text)) > 0)
    {
        auto* collected = reinterpret_cast<std::string*>(lParam);
        if (!collected->empty())
            *collected += "\n";
        *collected += text;
    }
    return TRUE;
}

} // namespace

MessageBoxWatcher::MessageBoxWatcher(int answer) : m_answer(answer)
{
    // The check comes before the hook is installed, so a refused second watcher leaves the first
    // one working.
    if (g_watcher)
        throw std::logic_error("one message box watcher at a time");
    m_hook = ::SetWindowsHookExA(WH_CBT, HookProc, nullptr, ::GetCurrentThreadId());
    g_watcher = this;
}

MessageBoxWatcher::~MessageBoxWatcher()
{
    ::UnhookWindowsHookEx(m_hook);
    g_watcher = nullptr;
}

LRESULT CALLBACK MessageBoxWatcher::HookProc(int code, WPARAM wParam, LPARAM lParam)
{
    if (code == HCBT_CREATEWND && g_watcher)
    {
        auto* create = reinterpret_cast<CBT_CREATEWNDA*>(lParam);
        HWND box = reinterpret_cast<HWND>(wParam);
        char className[16] = "";
        ::GetClassNameA(box, className, sizeof(className));
        // "#32770" is the system's window class for dialog boxes. Child dialogs, such as a bar
        // inside a frame, are passed over.
        if (lstrcmpA(className, "#32770") == 0 && !(create->lpcs->style & WS_CHILD))
        {
            g_watcher->m_boxProc = reinterpret_cast<WNDPROC>(
                ::SetWindowLongPtrA(box, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&MessageBoxWatcher::BoxProc)));
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}

LRESULT CALLBACK MessageBoxWatcher::BoxProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam)
{
    LRESULT result = ::CallWindowProcA(g_watcher->m_boxProc, hwnd, message, wParam, lParam);
    if (message == WM_INITDIALOG)
    {
        std::string text;
        ::EnumChildWindows(hwnd, CollectStaticText, reinterpret_cast<LPARAM>(&text));
        g_watcher->m_texts.push_back(text);
        char caption[256] = "";
        ::GetWindowTextA(hwnd, caption, sizeof(caption));
        g_watcher->m_captions.push_back(caption);
        ::EndDialog(hwnd, g_watcher->m_answer);
    }
    return result;
}
