// CWinApp
//
// [SECTION] Start-up        RunApp -> InitInstance (profile, template, command line) -> Run
// [SECTION] Message loop    PumpMessage, PreTranslateMessage, idle-time command UI
// [SECTION] Commands        new, open, recent files, print setup, exit
// [SECTION] Profile         HKEY_CURRENT_USER\Software\<registry key>\<application>\<section>
#include "framework/app/WinApp.h"

#include "framework/app/CmdUI.h"
#include "framework/app/CommandLineInfo.h"
#include "framework/app/Document.h"
#include "framework/app/FrameWnd.h"
#include "framework/app/SingleDocTemplate.h"
#include "framework/app/StandardIds.h"

#include <commdlg.h>
#include <ole2.h>
#include <shellapi.h>
#include <shlwapi.h>

#include <algorithm>
#include <cstring>
#include <string>

IMPLEMENT_DYNAMIC(CWinApp, CCmdTarget)

namespace {

// Set by the constructor and read through GetApp, so the application object has to exist before
// RunApp is called.
CWinApp* g_currentApp = nullptr;

const char kRecentFileSection[] = "Recent File List";
const char kRecentFileEntry[] = "File%d";
const char kSettingsSection[] = "Settings";
const char kPreviewPagesEntry[] = "PreviewPages";
// Profile values beyond this size are not believed.
const DWORD kMostProfileBytes = 16 * 1024 * 1024;
// The caret's blink timer, which says nothing about the user.
const UINT kCaretBlinkTimer = 0x0118;

// Runs for each top-level window of the thread. Windows that are not frames are skipped, and TRUE
// keeps the enumeration going.
BOOL CALLBACK UpdateFrameCmdUI(HWND hwnd, LPARAM)
{
    if (auto* frame = DynamicDowncast<CFrameWnd>(CWnd::FromHandlePermanent(hwnd)))
        frame->OnIdleUpdateCmdUI();
    return TRUE;
}

} // namespace

BEGIN_MESSAGE_MAP(CWinApp, CCmdTarget)
    ON_COMMAND(ID_APP_EXIT, OnAppExit)
    ON_COMMAND_RANGE(ID_FILE_MRU_FILE1, ID_FILE_MRU_LAST, OnOpenRecentFile)
    ON_UPDATE_COMMAND_UI(ID_FILE_MRU_FILE1, OnUpdateRecentFileMenu)
END_MESSAGE_MAP()

CWinApp* GetApp()
{
    return g_currentApp;
}

// [SECTION] Start-up

CWinApp::CWinApp() : m_hInstance(::GetModuleHandleA(nullptr))
{
    g_currentApp = this;
    // Without a title string the program's file name serves: C:\Tools\Paint.exe gives Paint. The
    // name is also part of the registry path, so changing it leaves the stored settings behind.
    if (!m_appName.LoadString(IDS_APP_TITLE))
    {
        char path[MAX_PATH] = "";
        ::GetModuleFileNameA(nullptr, path, MAX_PATH);
        ::PathRemoveExtensionA(path);
        m_appName = ::PathFindFileNameA(path);
    }
}

CWinApp::~CWinApp()
{
    // The documents go first, while GetApp still returns this object for any code their
    // destruction runs.
    m_templates.clear();
    if (m_devMode)
        ::GlobalFree(m_devMode);
    if (m_devNames)
        ::GlobalFree(m_devNames);
    if (g_currentApp == this)
        g_currentApp = nullptr;
}

// Hands the start-up values to the application object before InitInstance can use them.
// ExitInstance runs whether start-up fails or the loop ends, and gives the exit code; without an
// application object the result is -1.
int RunApp(HINSTANCE instance, LPSTR commandLine, int showCommand)
{
    CWinApp* app = GetApp();
    if (!app)
        return -1;
    app->m_hInstance = instance;
    SetResourceInstance(instance);
    app->m_lpCmdLine = commandLine ? commandLine : "";
    app->m_nCmdShow = showCommand;
    if (!app->InitInstance())
    {
        if (app->m_pMainWnd)
            app->m_pMainWnd->DestroyWindow();
        return app->ExitInstance();
    }
    return app->Run();
}

BOOL CWinApp::InitInstance()
{
    return TRUE;
}

int CWinApp::ExitInstance()
{
    if (m_recentFiles)
        m_recentFiles->WriteList(*this);
    // Zero means that no page count was stored or chosen, so nothing is written for it.
    if (m_previewPages != 0)
        WriteProfileInt(kSettingsSection, kPreviewPagesEntry, static_cast<int>(m_previewPages));
    // Documents are deleted before OLE is shut down, in case they still hold OLE objects.
    m_templates.clear();
    if (m_oleInitialized)
    {
        ::OleUninitialize();
        m_oleInitialized = FALSE;
    }
    return m_exitCode;
}

BOOL CWinApp::InitOle()
{
    // Repeated calls initialize OLE once, which matches the single OleUninitialize in
    // ExitInstance.
    if (!m_oleInitialized)
        m_oleInitialized = SUCCEEDED(::OleInitialize(nullptr));
    return m_oleInitialized;
}

void CWinApp::SetRegistryKey(const char* key)
{
    m_registryKey = key;
}

// Call SetRegistryKey first: with an empty key no section can be opened, and the reads give their
// defaults.
void CWinApp::LoadStdProfileSettings(UINT maxRecentFiles)
{
    m_recentFiles = std::make_unique<CRecentFileList>(maxRecentFiles, kRecentFileSection, kRecentFileEntry);
    m_recentFiles->ReadList(*this);
    m_previewPages = GetProfileInt(kSettingsSection, kPreviewPagesEntry, 0);
}

void CWinApp::AddDocTemplate(CSingleDocTemplate* docTemplate)
{
    // The list takes ownership of the template, so the caller must not delete it.
    m_templates.emplace_back(docTemplate);
}

CSingleDocTemplate* CWinApp::GetDocTemplate() const
{
    return m_templates.empty() ? nullptr : m_templates.front().get();
}

void CWinApp::ParseCommandLine(CCommandLineInfo& info)
{
    // CommandLineToArgvW reads its first word as a program's name, by other rules.
    std::wstring line = L"program " + ToWide(m_lpCmdLine);
    int count = 0;
    LPWSTR* words = ::CommandLineToArgvW(line.c_str(), &count);
    if (!words)
        return;
    // Starts at 1 to skip the made-up program name. For /p "C:\My Files\a.txt" the first call gets
    // p as a flag and the second gets the path, unquoted, marked as the last word.
    for (int index = 1; index < count; ++index)
    {
        CString word = FromWide(words[index]);
        BOOL flag = !word.IsEmpty() && (word[0] == '/' || word[0] == '-');
        info.ParseParam(flag ? word.Mid(1) : word, flag, index == count - 1);
    }
    ::LocalFree(words);
}

// TRUE means that the program should go on to its message loop. Printing returns FALSE even when
// it worked, because the program is then done.
BOOL CWinApp::ProcessShellCommand(CCommandLineInfo& info)
{
    switch (info.m_nShellCommand)
    {
    case CCommandLineInfo::FileNew:
        // A mapped handler for the new-file command takes precedence; OnFileNew is the fallback
        // when nothing handles it.
        if (!OnCmdMsg(ID_FILE_NEW, CN_COMMAND, nullptr))
            OnFileNew();
        return m_pMainWnd != nullptr;

    case CCommandLineInfo::FileOpen:
        return OpenDocumentFile(info.m_strFileName) != nullptr;

    case CCommandLineInfo::FilePrintTo:
        SelectPrinter(info);
        [[fallthrough]];
    case CCommandLineInfo::FilePrint:
        // Prints without showing the main window, then ends.
        m_nCmdShow = SW_HIDE;
        if (OpenDocumentFile(info.m_strFileName) && m_pMainWnd)
        {
            // SendMessage returns only after the command has been handled, so the window is not
            // closed before the print job has run.
            m_pMainWnd->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
            m_pMainWnd->SendMessage(WM_CLOSE);
        }
        return FALSE;

    default:
        // The program registers no file types and serves no objects, so these end it.
        return FALSE;
    }
}

// Packs the three names into one DEVNAMES block, the form the print dialog uses. On failure the
// printer chosen before stays.
void CWinApp::SelectPrinter(const CCommandLineInfo& info)
{
    const CString* names[] = {&info.m_strDriverName, &info.m_strPrinterName, &info.m_strPortName};
    size_t bytes = sizeof(DEVNAMES);
    for (const CString* name : names)
        bytes += static_cast<size_t>(name->GetLength()) + 1;
    // DEVNAMES locates its strings with 16-bit offsets.
    if (bytes > 0xFFFF)
        return;
    HGLOBAL handle = ::GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, bytes);
    auto* devNames = handle ? static_cast<DEVNAMES*>(::GlobalLock(handle)) : nullptr;
    if (!devNames)
    {
        if (handle)
            ::GlobalFree(handle);
        return;
    }
    WORD* offsets[] = {&devNames->wDriverOffset, &devNames->wDeviceOffset, &devNames->wOutputOffset};
    // The strings follow the 8 byte header, each with its null. For "winspool", "Office" and
    // "LPT1:" the offsets are 8, 17 and 24, and the block takes 30 bytes.
    WORD offset = sizeof(DEVNAMES);
    for (size_t index = 0; index < 3; ++index)
    {
        *offsets[index] = offset;
        memcpy(reinterpret_cast<char*>(devNames) + offset, names[index]->GetString(), names[index]->GetLength() + 1);
        offset = static_cast<WORD>(offset + names[index]->GetLength() + 1);
    }
    ::GlobalUnlock(handle);
    // The old block is freed only now that the new one is complete.
    if (m_devNames)
        ::GlobalFree(m_devNames);
    m_devNames = handle;
    // The named printer starts with its own defaults.
    if (m_devMode)
        ::GlobalFree(m_devMode);
    m_devMode = nullptr;
}

// Takes over both handles, which the destructor will free. The handles held before are not freed
// here, so the caller must have dealt with them.
void CWinApp::SelectPrinter(HGLOBAL devNames, HGLOBAL devMode)
{
    m_devNames = devNames;
    m_devMode = devMode;
}

// [SECTION] Message loop

int CWinApp::Run()
{
    MSG msg;
    BOOL idle = TRUE;
    LONG idleCount = 0;
    for (;;)
    {
        while (idle && !::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE))
        {
            if (!OnIdle(idleCount++))
                idle = FALSE;
        }
        do
        {
            if (!PumpMessage(msg))
                return ExitInstance();
            if (IsIdleMessage(msg))
            {
                idle = TRUE;
                idleCount = 0;
            }
        } while (::PeekMessageW(&msg, nullptr, 0, 0, PM_NOREMOVE));
    }
}

BOOL CWinApp::PumpMessage(MSG& msg)
{
    // Taken wide, so that a typed character arrives whole in any script (see DispatchQueuedMessage).
    BOOL result = ::GetMessageW(&msg, nullptr, 0, 0);
    if (result <= 0)
    {
        m_exitCode = result == 0 ? static_cast<int>(msg.wParam) : -1;
        return FALSE;
    }
    CWnd::DispatchQueuedMessage(msg, [this](MSG* queued) { return PreTranslateMessage(queued); });
    return TRUE;
}

BOOL CWinApp::IsIdleMessage(const MSG& msg)
{
    // Windows also sends mouse moves when the pointer has not moved. Comparing the position keeps
    // those from starting an idle round each time.
    if (msg.message == WM_MOUSEMOVE || msg.message == WM_NCMOUSEMOVE)
    {
        if (m_lastMousePosition == msg.pt)
            return FALSE;
        m_lastMousePosition = msg.pt;
        return TRUE;
    }
    // Painting and the caret's blinking do not change the state of commands, so no update is
    // needed after them.
    return msg.message != WM_PAINT && msg.message != kCaretBlinkTimer;
}

BOOL CWinApp::PreTranslateMessage(MSG* msg)
{
    return CWnd::WalkPreTranslateTree(nullptr, msg);
}

BOOL CWinApp::OnIdle(LONG count)
{
    // The work is done in the first call of a round, and the FALSE below asks for no more.
    // Temporary window objects are dropped here, so code must not keep a pointer to one between
    // messages.
    if (count == 0)
    {
        ::EnumThreadWindows(::GetCurrentThreadId(), UpdateFrameCmdUI, 0);
        CWnd::DeleteTempMap();
    }
    return FALSE;
}

// [SECTION] Commands

BOOL CWinApp::OnCmdMsg(UINT id, int code, void* extra, LRESULT* result)
{
    // A query is answered from the message map alone, without running the handler.
    if (IsCommandHandlerQuery(code, extra))
        return HandlesCommand(GetMessageMap(), id);
    return CCmdTarget::OnCmdMsg(id, code, extra, result);
}

CDocument* CWinApp::OpenDocumentFile(const char* path)
{
    CSingleDocTemplate* docTemplate = GetDocTemplate();
    return docTemplate ? docTemplate->OpenDocumentFile(path) : nullptr;
}

void CWinApp::AddToRecentFileList(const char* path)
{
    if (m_recentFiles)
        m_recentFiles->Add(path);
}

void CWinApp::OnFileNew()
{
    if (CSingleDocTemplate* docTemplate = GetDocTemplate())
        docTemplate->OpenDocumentFile(nullptr);
}

void CWinApp::OnFileOpen()
{
    CSingleDocTemplate* docTemplate = GetDocTemplate();
    CString path;
    if (docTemplate && docTemplate->PromptFileName(path, TRUE))
        OpenDocumentFile(path);
}

void CWinApp::OnFilePrintSetup()
{
    PRINTDLGA dialog = {};
    dialog.lStructSize = sizeof(dialog);
    dialog.hwndOwner = m_pMainWnd ? m_pMainWnd->GetSafeHwnd() : nullptr;
    dialog.hDevMode = m_devMode;
    dialog.hDevNames = m_devNames;
    dialog.Flags = PD_PRINTSETUP;
    // The dialog may free or replace the blocks it was given, so the handles it returns are the
    // ones to keep. When it is cancelled the members stay as they are.
    if (::PrintDlgA(&dialog))
    {
        m_devMode = dialog.hDevMode;
        m_devNames = dialog.hDevNames;
    }
}

void CWinApp::OnAppExit()
{
    // Goes through WM_CLOSE, so leaving by the menu takes the same path as closing the window.
    if (m_pMainWnd)
        m_pMainWnd->SendMessage(WM_CLOSE);
}

void CWinApp::OnOpenRecentFile(UINT id)
{
    // The ids run in step with the list: 0xE112 is entry 2. An id past the end of the list is
    // ignored.
    int index = static_cast<int>(id - ID_FILE_MRU_FILE1);
    if (!m_recentFiles || index >= m_recentFiles->GetSize())
        return;
    // A copy of the path is kept, as opening a file may reorder the list.
    CString path = (*m_recentFiles)[index];
    if (!OpenDocumentFile(path))
        m_recentFiles->Remove(index);
}

void CWinApp::OnUpdateRecentFileMenu(CCmdUI* commandUI)
{
    if (m_recentFiles)
        m_recentFiles->UpdateMenu(commandUI);
    else
        commandUI->Enable(FALSE);
}

// Works before there is an application object or a main window: the box then has no owner, and no
// application name as its title if the object is missing.
int AppMessageBox(const char* text, UINT type)
{
    CWinApp* app = GetApp();
    HWND owner = app && app->m_pMainWnd ? app->m_pMainWnd->GetSafeHwnd() : nullptr;
    // Over the window the user works in: a dialog open on the main window, or the window itself.
    if (owner)
        owner = ::GetLastActivePopup(owner);
    return ::MessageBoxA(owner, text, app ? app->GetAppName().GetString() : "", type);
}

// [SECTION] Profile

CWinApp::RegistryKey CWinApp::OpenSectionKey(const char* section, BOOL create) const
{
    // No registry key means no stored profile: reads then return their defaults and writes return
    // FALSE.
    if (m_registryKey.IsEmpty())
        return nullptr;
    CString path = "Software\\" + m_registryKey + "\\" + m_appName + "\\" + section;
    HKEY key = nullptr;
    LONG status = create ? ::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_READ | KEY_WRITE, nullptr,
                                             &key, nullptr)
                         : ::RegOpenKeyExA(HKEY_CURRENT_USER, path, 0, KEY_READ, &key);
    return RegistryKey(status == ERROR_SUCCESS ? key : nullptr);
}

UINT CWinApp::GetProfileInt(const char* section, const char* entry, int defaultValue) const
{
    // Reading does not create the section. A missing entry, another type or a wrong size gives the
    // default, and a default of -1 comes back as 0xFFFFFFFF because the result is unsigned.
    RegistryKey key = OpenSectionKey(section, FALSE);
    DWORD value = 0;
    DWORD type = 0;
    DWORD size = sizeof(value);
    if (!key || ::RegQueryValueExA(key.get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&value), &size) !=
                    ERROR_SUCCESS ||
        type != REG_DWORD || size != sizeof(value))
        return static_cast<UINT>(defaultValue);
    return value;
}

BOOL CWinApp::WriteProfileInt(const char* section, const char* entry, int value)
{
    RegistryKey key = OpenSectionKey(section, TRUE);
    DWORD data = static_cast<DWORD>(value);
    return key && ::RegSetValueExA(key.get(), entry, 0, REG_DWORD, reinterpret_cast<const BYTE*>(&data),
                                   sizeof(data)) == ERROR_SUCCESS;
}

CString CWinApp::GetProfileString(const char* section, const char* entry, const char* defaultValue) const
{
    RegistryKey key = OpenSectionKey(section, FALSE);
    DWORD type = 0;
    DWORD size = 0;
    // The first query asks only for type and size, so that the buffer can be made to fit.
    if (!key || ::RegQueryValueExA(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_SZ || size > kMostProfileBytes)
        return defaultValue;
    // The extra byte guarantees a null. "abc" stored with its null has size 4 and is cut to 3
    // characters below; stored without it, it has size 3 and comes out the same.
    std::string text(size + 1, '\0');
    if (::RegQueryValueExA(key.get(), entry, nullptr, &type, reinterpret_cast<BYTE*>(&text[0]), &size) !=
        ERROR_SUCCESS)
        return defaultValue;
    // The stored value need not end with a null.
    text.resize(strnlen(text.c_str(), size));
    return CString(std::move(text));
}

BOOL CWinApp::WriteProfileString(const char* section, const char* entry, const char* value)
{
    RegistryKey key = OpenSectionKey(section, TRUE);
    if (!key)
        return FALSE;
    // A null value deletes the entry, and an entry that was not there counts as deleted.
    if (!value)
    {
        LONG status = ::RegDeleteValueA(key.get(), entry);
        return status == ERROR_SUCCESS || status == ERROR_FILE_NOT_FOUND;
    }
    return ::RegSetValueExA(key.get(), entry, 0, REG_SZ, reinterpret_cast<const BYTE*>(value),
                            static_cast<DWORD>(strlen(value) + 1)) == ERROR_SUCCESS;
}

BOOL CWinApp::GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data) const
{
    // Cleared first, so every failure leaves the caller with an empty vector. An entry of zero
    // bytes is a success with empty data.
    data.clear();
    RegistryKey key = OpenSectionKey(section, FALSE);
    DWORD type = 0;
    DWORD size = 0;
    if (!key || ::RegQueryValueExA(key.get(), entry, nullptr, &type, nullptr, &size) != ERROR_SUCCESS ||
        type != REG_BINARY || size > kMostProfileBytes)
        return FALSE;
    data.resize(size);
    if (::RegQueryValueExA(key.get(), entry, nullptr, &type, data.data(), &size) != ERROR_SUCCESS)
    {
        data.clear();
        return FALSE;
    }
    // The second query reports the bytes it really read, which can be fewer if the value shrank in
    // between.
    data.resize(size);
    return TRUE;
}

// Stores the bytes as they are, with no header or version. Readers must check the size themselves,
// and GetProfileBinary refuses values above kMostProfileBytes.
BOOL CWinApp::WriteProfileBinary(const char* section, const char* entry, const void* data, UINT size)
{
    RegistryKey key = OpenSectionKey(section, TRUE);
    return key && ::RegSetValueExA(key.get(), entry, 0, REG_BINARY, static_cast<const BYTE*>(data), size) ==
                      ERROR_SUCCESS;
}
