// The standard document command line.
#include "framework/app/CommandLineInfo.h"
#include "framework/app/WinApp.h"
#include "tests/app/AppTestsResource.h"
#include "tests/app/MessageBoxWatcher.h"
#include "tests/app/TestShell.h"

#include <gtest/gtest.h>

#include <commdlg.h>

namespace {

// One command line and the four values that parsing it must leave in the CCommandLineInfo.
struct CommandLineCase
{
    const char* line;
    CCommandLineInfo::ShellCommand command;
    const char* fileName;
    const char* printer;
    BOOL embedded;
};

class CommandLineTest : public ::testing::TestWithParam<CommandLineCase>
{
};

// A local application object is enough here, because parsing only reads m_lpCmdLine and fills in
// the info; no shell window is needed.
TEST_P(CommandLineTest, ParsesTheStandardArguments)
{
    CWinApp app;
    app.m_lpCmdLine = GetParam().line;
    CCommandLineInfo info;
    app.ParseCommandLine(info);
    EXPECT_EQ(info.m_nShellCommand, GetParam().command);
    EXPECT_STREQ(info.m_strFileName, GetParam().fileName);
    EXPECT_STREQ(info.m_strPrinterName, GetParam().printer);
    EXPECT_EQ(info.m_bRunEmbedded, GetParam().embedded);
}

// The lines show that a flag may start with a slash or a dash, that its case does not matter, and
// that quotes keep a path with spaces together. A bare file name turns the default FileNew into
// FileOpen, and an unknown flag is skipped without spoiling the file name after it.
INSTANTIATE_TEST_SUITE_P(
    Lines, CommandLineTest,
    ::testing::Values(CommandLineCase{"", CCommandLineInfo::FileNew, "", "", FALSE},
                      CommandLineCase{"report.tab", CCommandLineInfo::FileOpen, "report.tab", "", FALSE},
                      CommandLineCase{"\"C:\\My Files\\a b.tab\"", CCommandLineInfo::FileOpen, "C:\\My Files\\a b.tab", "", FALSE},
                      CommandLineCase{"/p report.tab", CCommandLineInfo::FilePrint, "report.tab", "", FALSE},
                      CommandLineCase{"/PT report.tab \"Office Printer\" winspool LPT1:", CCommandLineInfo::FilePrintTo,
                                      "report.tab", "Office Printer", FALSE},
                      CommandLineCase{"/Register", CCommandLineInfo::AppRegister, "", "", FALSE},
                      CommandLineCase{"-unregserver", CCommandLineInfo::AppUnregister, "", "", FALSE},
                      CommandLineCase{"/Embedding", CCommandLineInfo::FileNothing, "", "", TRUE},
                      CommandLineCase{"/whatever report.tab", CCommandLineInfo::FileOpen, "report.tab", "", FALSE}));

using ShellCommandTest = ShellTest;

// FALSE tells the caller not to go on to run the application. FileNothing gives the same result,
// so FALSE alone does not mean that a registration took place.
TEST_F(ShellCommandTest, RegisteringEndsTheApplication)
{
    CCommandLineInfo info;
    info.m_nShellCommand = CCommandLineInfo::AppRegister;
    EXPECT_FALSE(m_app->ProcessShellCommand(info));
    info.m_nShellCommand = CCommandLineInfo::FileNothing;
    EXPECT_FALSE(m_app->ProcessShellCommand(info));
}

// The printer has to be selected even though the command as a whole fails: the one message box
// reports the missing file, while the device names stay set.
TEST_F(ShellCommandTest, PrintingToANamedPrinterMakesItTheCurrentPrinter)
{
    CCommandLineInfo info;
    info.m_strPrinterName = "Office Printer";
    info.m_strDriverName = "winspool";
    info.m_strPortName = "LPT1:";
    info.m_nShellCommand = CCommandLineInfo::FilePrintTo;
    info.m_strFileName = "Z:\\no\\such\\file.tab";
    MessageBoxWatcher watcher; // the file is missing, so nothing is printed
    EXPECT_FALSE(m_app->ProcessShellCommand(info));
    EXPECT_EQ(watcher.Texts().size(), 1u);
    ASSERT_NE(m_app->GetDevNames(), nullptr);
    // DEVNAMES holds offsets from its own start, counted in characters. With ANSI strings these
    // are bytes, hence the char pointer as base. The memory handle must be locked before it can be
    // read.
    auto* names = static_cast<DEVNAMES*>(::GlobalLock(m_app->GetDevNames()));
    const char* base = reinterpret_cast<const char*>(names);
    EXPECT_STREQ(base + names->wDriverOffset, "winspool");
    EXPECT_STREQ(base + names->wDeviceOffset, "Office Printer");
    EXPECT_STREQ(base + names->wOutputOffset, "LPT1:");
    ::GlobalUnlock(m_app->GetDevNames());
}

} // namespace
