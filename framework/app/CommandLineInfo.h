// CCommandLineInfo: what the standard document command line asks for. CWinApp's
// ParseCommandLine hands it each argument; ProcessShellCommand carries it out.
//
//   (nothing)                     a new document
//   FILE                          open FILE
//   /p FILE                       print FILE on the current printer and end
//   /pt FILE PRINTER DRIVER PORT  print FILE on the named printer and end
//   /register, /regserver         register with the system and end
//   /unregister, /unregserver     unregister and end
//   /embedding, /automation       started to serve objects
// Flags start with '/' or '-' and are not case-sensitive; unknown flags are ignored.
#pragma once

#include "framework/core/String.h"

#include <windows.h>

class CCommandLineInfo
{
public:
    enum ShellCommand
    {
        FileNew,
        FileOpen,
        FilePrint,
        FilePrintTo,
        AppRegister,
        AppUnregister,
        FileNothing,
    };

    virtual ~CCommandLineInfo() = default;

    // Attributes
    ShellCommand m_nShellCommand = FileNew;
    CString m_strFileName;
    CString m_strPrinterName; // of /pt
    CString m_strDriverName;
    CString m_strPortName;
    BOOL m_bRunEmbedded = FALSE;
    BOOL m_bRunAutomated = FALSE;

    // Overridables
    // One argument: `flag` when it started with '/' or '-' (removed from `param`);
    // `last` for the final argument.
    virtual void ParseParam(const char* param, BOOL flag, BOOL last);
};
