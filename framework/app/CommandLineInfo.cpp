/*
 * Turns the command line, one argument per call, into a shell command, a file name and printer
 * details. Flags pick the command; other arguments fill the first string still empty, so the
 * result depends on earlier calls.
 */
#include "framework/app/CommandLineInfo.h"

void CCommandLineInfo::ParseParam(const char* param, BOOL flag, BOOL last)
{
    if (flag)
    {
        CString name(param);
        if (name.CompareNoCase("p") == 0)
            m_nShellCommand = FilePrint;
        else if (name.CompareNoCase("pt") == 0)
            m_nShellCommand = FilePrintTo;
        else if (name.CompareNoCase("register") == 0 || name.CompareNoCase("regserver") == 0)
            m_nShellCommand = AppRegister;
        else if (name.CompareNoCase("unregister") == 0 || name.CompareNoCase("unregserver") == 0)
            m_nShellCommand = AppUnregister;
        else if (name.CompareNoCase("embedding") == 0)
        {
            m_bRunEmbedded = TRUE;
            // Not FileNew, so the last step leaves it alone even with a file name.
            m_nShellCommand = FileNothing;
        }
        else if (name.CompareNoCase("automation") == 0)
        {
            m_bRunAutomated = TRUE;
            m_nShellCommand = FileNothing;
        }
    }
    else if (m_strFileName.IsEmpty())
        m_strFileName = param;
    else if (m_nShellCommand == FilePrintTo)
    {
        // Taken by position, and only once /pt has been seen; extra arguments are dropped.
        if (m_strPrinterName.IsEmpty())
            m_strPrinterName = param;
        else if (m_strDriverName.IsEmpty())
            m_strDriverName = param;
        else if (m_strPortName.IsEmpty())
            m_strPortName = param;
    }

    // FILE alone is still FileNew here and becomes FileOpen; /p FILE stays FilePrint.
    if (last && m_nShellCommand == FileNew && !m_strFileName.IsEmpty())
        m_nShellCommand = FileOpen;
}
