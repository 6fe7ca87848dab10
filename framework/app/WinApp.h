// CWinApp: the one application object of the program. It runs the message loop (with
// PreTranslateMessage, accelerators and idle-time command-UI updates), keeps the
// profile in the registry under the key given to SetRegistryKey, owns the document
// template and the recent-file list, and processes the standard command line.
//
// Start-up: WinMain calls RunApp, which calls InitInstance and then Run until the
// main window goes; ExitInstance gives the exit code.
//
// Command routing ends here: frames pass the commands their views, documents and
// they themselves leave unhandled to the application's map.
#pragma once

#include "framework/app/RecentFileList.h"
#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"
#include "framework/windows/Geometry.h"

#include <windows.h>

#include <memory>
#include <type_traits>
#include <vector>

class CCmdUI;
class CCommandLineInfo;
class CDocument;
class CSingleDocTemplate;
class CWnd;

class CWinApp : public CCmdTarget
{
    DECLARE_DYNAMIC(CWinApp)
public:
    // Becomes the current application. The name is string IDS_APP_TITLE, else the
    // program file's name.
    CWinApp();
    ~CWinApp() override;

    // Attributes
    HINSTANCE m_hInstance;
    CString m_lpCmdLine;           // the arguments after the program's name
    int m_nCmdShow = SW_SHOWDEFAULT; // how the main window shows first; -1 once used
    CWnd* m_pMainWnd = nullptr;    // set when the first frame is made; cleared when it goes

    const CString& GetAppName() const { return m_appName; }
    // The key under HKEY_CURRENT_USER\Software holding the profile; empty: no profile.
    const CString& GetRegistryKey() const { return m_registryKey; }
    // Pages shown side by side in print preview, from the profile; the preview sets it
    // when it closes and ExitInstance writes it back.
    UINT GetPreviewPageCount() const { return m_previewPages; }
    void SetPreviewPageCount(UINT pages) { m_previewPages = pages; }
    // Null until LoadStdProfileSettings asks for a list.
    CRecentFileList* GetRecentFileList() const { return m_recentFiles.get(); }
    CSingleDocTemplate* GetDocTemplate() const;
    // The printer chosen in print setup, as PrintDlg handles (null: the default printer).
    HGLOBAL GetDevMode() const { return m_devMode; }
    HGLOBAL GetDevNames() const { return m_devNames; }
    // Makes the printer of the handles a print or page setup dialog returned the app's;
    // the app owns them from now on. The dialog has freed any handle it replaced.
    void SelectPrinter(HGLOBAL devNames, HGLOBAL devMode);

    // Operations: start-up
    // Initialises OLE for this thread until ExitInstance; FALSE when OLE refuses.
    BOOL InitOle();
    // Profile under HKEY_CURRENT_USER\Software\<key>\<application name>.
    void SetRegistryKey(const char* key);
    // Reads the recent-file list of `maxRecentFiles` entries (section "Recent File
    // List", values "File%d") and the print preview page count (section "Settings",
    // value "PreviewPages").
    void LoadStdProfileSettings(UINT maxRecentFiles = 4);
    // The application owns the template from now on.
    void AddDocTemplate(CSingleDocTemplate* docTemplate);
    // Parses m_lpCmdLine with the Win32 rules of command-line quoting.
    void ParseCommandLine(CCommandLineInfo& info);
    // Carries out what the command line asks; FALSE when the application should end.
    BOOL ProcessShellCommand(CCommandLineInfo& info);

    // Operations: documents
    // Opens the file in the document; null when it cannot be opened (the user was told).
    CDocument* OpenDocumentFile(const char* path);
    void AddToRecentFileList(const char* path);

    // Operations: profile. Without a registry key reads give the default and writes fail.
    UINT GetProfileInt(const char* section, const char* entry, int defaultValue) const;
    BOOL WriteProfileInt(const char* section, const char* entry, int value);
    CString GetProfileString(const char* section, const char* entry, const char* defaultValue = "") const;
    // A null value removes the entry.
    BOOL WriteProfileString(const char* section, const char* entry, const char* value);
    // FALSE (and `data` empty) when the value is missing, not binary or implausibly large.
    BOOL GetProfileBinary(const char* section, const char* entry, std::vector<BYTE>& data) const;
    BOOL WriteProfileBinary(const char* section, const char* entry, const void* data, UINT size);

    // Overridables
    virtual BOOL InitInstance();
    // Saves the recent-file list and the preview page count, closes the document and
    // OLE; returns the exit code.
    virtual int ExitInstance();
    // The message loop; returns ExitInstance's result after WM_QUIT.
    virtual int Run();
    // Idle work between messages; FALSE when there is no more to do.
    virtual BOOL OnIdle(LONG count);
    virtual BOOL PreTranslateMessage(MSG* msg);
    BOOL OnCmdMsg(UINT id, int code, void* extra, LRESULT* result = nullptr) override;

protected:
    // Command handlers that a derived application maps (ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_PRINT_SETUP)
    void OnFileNew();
    void OnFileOpen();
    void OnFilePrintSetup();
    // Handlers of the application's own map
    void OnAppExit();
    void OnOpenRecentFile(UINT id);
    void OnUpdateRecentFileMenu(CCmdUI* commandUI);
    DECLARE_MESSAGE_MAP()

private:
    struct RegistryKeyCloser
    {
        void operator()(HKEY key) const { ::RegCloseKey(key); }
    };
    using RegistryKey = std::unique_ptr<std::remove_pointer_t<HKEY>, RegistryKeyCloser>;

    // Takes the next message and dispatches it; FALSE on WM_QUIT.
    BOOL PumpMessage(MSG& msg);
    // Whether the message means that something happened, so that idle work is due again.
    BOOL IsIdleMessage(const MSG& msg);
    // The printer named on a /pt command line becomes the current printer.
    void SelectPrinter(const CCommandLineInfo& info);
    // The registry key of a profile section; null without a registry key (or, when
    // reading, without the section).
    RegistryKey OpenSectionKey(const char* section, BOOL create) const;

    CString m_appName;
    CString m_registryKey;
    UINT m_previewPages = 0;
    std::unique_ptr<CRecentFileList> m_recentFiles;
    std::vector<std::unique_ptr<CSingleDocTemplate>> m_templates;
    HGLOBAL m_devMode = nullptr;
    HGLOBAL m_devNames = nullptr;
    BOOL m_oleInitialized = FALSE;
    int m_exitCode = 0;
    CPoint m_lastMousePosition; // of the last mouse move, so that a repeat does not count as input
};

// The current application object, or null.
CWinApp* GetApp();

// Runs the current application with WinMain's arguments; returns the exit code.
int RunApp(HINSTANCE instance, LPSTR commandLine, int showCommand);

// A message box over the main window with the application's name as caption.
int AppMessageBox(const char* text, UINT type = MB_OK | MB_ICONEXCLAMATION);
