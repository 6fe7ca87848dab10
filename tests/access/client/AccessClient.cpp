// A screen reader's view of Tabulon.exe, from another process: finds the program's report
// window, walks its accessible objects through AccessibleObjectFromWindow and prints
// them, then writes every focus and selection event the program raises until the stop
// file appears. It runs on the program's desktop, so it writes to a log file; one line
// each:
//   client <role> <child count> <name>
//   header <child count> <name>
//   column <child> <name>
//   row <child> <role> <name>
//   ready
//   focus <object id> <child id> <name>      (for a cell: the row's name, then " / " and the cell's)
//   selection <event> <object id> <child id> <name>
//   done
//
// Usage: AccessClient.exe LOG_FILE STOP_FILE
#include <windows.h>
#include <oleacc.h>

#include <cstdio>
#include <string>

namespace
{
// Null until FindReport succeeds. main polls it to know when to stop searching, and OnEvent
// compares against it to drop events from the process's other windows.
HWND g_report = nullptr;

// Measures first, then converts. With a length of -1 the count includes the terminating null, so
// "ab" measures 3 and the string gets 2 characters; the second call's null lands on the string's
// own terminator. A null name or a failed measurement gives an empty string.
std::string Narrow(BSTR text)
{
    if (!text)
        return std::string();
    int length = ::WideCharToMultiByte(CP_UTF8, 0, text, -1, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(length > 0 ? length - 1 : 0), '\0');
    if (length > 1)
        ::WideCharToMultiByte(CP_UTF8, 0, text, -1, &narrow[0], length, nullptr, nullptr);
    return narrow;
}

// CHILDID_SELF (0) addresses the object itself, a positive id one of its children counted from 1.
// A VT_I4 variant owns no memory, so callers need not clear it.
VARIANT Child(long id)
{
    VARIANT child;
    VariantInit(&child);
    child.vt = VT_I4;
    child.lVal = id;
    return child;
}

// An object without a name may answer S_FALSE and a null string, which is logged as empty;
// "(failed)" is kept for real errors. The caller owns the returned BSTR, hence the free.
std::string Name(IAccessible* object, long child)
{
    BSTR name = nullptr;
    if (FAILED(object->get_accName(Child(child), &name)))
        return "(failed)";
    std::string text = Narrow(name);
    SysFreeString(name);
    return text;
}

// A role may also be returned as a string, so a variant that is not VT_I4 gives -1, just as a
// failed call does.
long Role(IAccessible* object, long child)
{
    VARIANT role;
    VariantInit(&role);
    if (FAILED(object->get_accRole(Child(child), &role)) || role.vt != VT_I4)
        return -1;
    return role.lVal;
}

// The count stays -1 if the call fails without writing it, and the loops in Walk then run zero
// times.
long ChildCount(IAccessible* object)
{
    long count = -1;
    object->get_accChildCount(&count);
    return count;
}

// Compares with S_OK because S_FALSE means that the child is a simple element without an object of
// its own. The result is null or a reference that the caller must release.
IAccessible* ChildObject(IAccessible* parent, long child)
{
    IDispatch* dispatch = nullptr;
    IAccessible* object = nullptr;
    if (parent->get_accChild(Child(child), &dispatch) == S_OK && dispatch)
    {
        dispatch->QueryInterface(__uuidof(IAccessible), reinterpret_cast<void**>(&object));
        dispatch->Release();
    }
    return object;
}

// Called by EnumWindows for top-level windows and by its own EnumChildWindows for those below.
// Returning FALSE stops only the current enumeration, so the last line passes the find upwards to
// stop the outer ones too.
BOOL CALLBACK FindReport(HWND window, LPARAM)
{
    char className[32] = {};
    ::GetClassNameA(window, className, sizeof(className));
    if (lstrcmpA(className, "GRZReport") == 0 && ::IsWindowVisible(window))
    {
        g_report = window;
        return FALSE;
    }
    ::EnumChildWindows(window, FindReport, 0);
    return g_report == nullptr;
}

// Child 1 is taken as the header and children from 2 on as rows. The limit of 12 keeps the log
// short: with a count of 50, children 2 to 11 are printed, with a count of 4, children 2 to 4.
void Walk(IAccessible* client)
{
    long count = ChildCount(client);
    std::printf("client %ld %ld %s\n", Role(client, CHILDID_SELF), count, Name(client, CHILDID_SELF).c_str());
    if (IAccessible* header = ChildObject(client, 1))
    {
        long columns = ChildCount(header);
        std::printf("header %ld %s\n", columns, Name(header, CHILDID_SELF).c_str());
        for (long column = 1; column <= columns; ++column)
            std::printf("column %ld %s\n", column, Name(header, column).c_str());
        header->Release();
    }
    for (long child = 2; child <= count && child < 12; ++child)
    {
        if (IAccessible* row = ChildObject(client, child))
        {
            std::printf("row %ld %ld %s\n", child, Role(row, CHILDID_SELF), Name(row, CHILDID_SELF).c_str());
            row->Release();
        }
        else
        {
            std::printf("row %ld (no object)\n", child);
        }
    }
    // Output to a file is buffered, so it is flushed for anyone reading the log while the client
    // still runs.
    std::fflush(stdout);
}

// Runs on main's thread while its loop retrieves messages. The hooked range starts at the focus
// event, so whatever is not focus is one of the selection events, printed in hex: 8006 for a plain
// selection.
void CALLBACK OnEvent(HWINEVENTHOOK, DWORD event, HWND window, LONG object, LONG child, DWORD, DWORD)
{
    if (window != g_report)
        return;
    IAccessible* accessible = nullptr;
    VARIANT which;
    VariantInit(&which);
    HRESULT result = ::AccessibleObjectFromEvent(window, static_cast<DWORD>(object), static_cast<DWORD>(child),
                                                 &accessible, &which);
    std::string name = "(no object)";
    if (SUCCEEDED(result) && accessible)
    {
        name = Name(accessible, CHILDID_SELF);
        // An id other than CHILDID_SELF means the element has no object of its own and must be
        // asked for through its parent.
        if (which.vt == VT_I4 && which.lVal != CHILDID_SELF)
            name += " / " + Name(accessible, which.lVal);
        accessible->Release();
    }
    else
    {
        char code[16];
        std::snprintf(code, sizeof(code), "%08lx", static_cast<unsigned long>(result));
        name += " ";
        name += code;
    }
    if (event == EVENT_OBJECT_FOCUS)
        std::printf("focus %ld %ld %s\n", object, child, name.c_str());
    else
        std::printf("selection %lx %ld %ld %s\n", event, object, child, name.c_str());
    std::fflush(stdout);
}
} // namespace

int main(int argc, char** argv)
{
    // The argument count is tested first, so argv[1] is not opened when missing. Binary mode keeps
    // line ends as a bare newline.
    if (argc < 3 || !std::freopen(argv[1], "wb", stdout))
    {
        std::fprintf(stderr, "usage: AccessClient LOG_FILE STOP_FILE\n");
        return 2;
    }
    ::CoInitialize(nullptr);
    // Up to 300 tries with 100 ms between them give the program about 30 seconds to show its
    // window.
    for (int tries = 0; tries < 300 && !g_report; ++tries)
    {
        ::EnumWindows(FindReport, 0);
        if (!g_report)
            ::Sleep(100);
    }
    if (!g_report)
    {
        // Failures also end the log with "done", so a reader waiting for that line does not hang;
        // the exit code tells the cases apart.
        std::printf("no report window\ndone\n");
        return 1;
    }
    IAccessible* client = nullptr;
    HRESULT result = ::AccessibleObjectFromWindow(g_report, static_cast<DWORD>(OBJID_CLIENT), __uuidof(IAccessible),
                                                  reinterpret_cast<void**>(&client));
    if (FAILED(result) || !client)
    {
        std::printf("AccessibleObjectFromWindow failed %08lx\ndone\n", static_cast<unsigned long>(result));
        return 1;
    }
    Walk(client);
    client->Release();

    DWORD process = 0;
    ::GetWindowThreadProcessId(g_report, &process);
    // Limited to the report's process but to all its threads. Out of context, the callback runs in
    // this process and needs a message loop on this thread.
    HWINEVENTHOOK focus = ::SetWinEventHook(EVENT_OBJECT_FOCUS, EVENT_OBJECT_SELECTIONWITHIN, nullptr, OnEvent, process,
                                            0, WINEVENT_OUTOFCONTEXT);
    if (!focus)
    {
        std::printf("SetWinEventHook failed\ndone\n");
        return 1;
    }
    // Written only once the hook is in place, so whoever waits for this line can act without
    // losing events.
    std::printf("ready\n");
    std::fflush(stdout);
    // Each round waits until a message arrives or 100 ms pass, then empties the queue, so events
    // are logged promptly and the stop file is still noticed when nothing happens.
    while (::GetFileAttributesA(argv[2]) == INVALID_FILE_ATTRIBUTES)
    {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        MSG message;
        while (::PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE))
            ::DispatchMessageA(&message);
    }
    ::UnhookWinEvent(focus);
    ::CoUninitialize();
    std::printf("done\n");
    return 0;
}
