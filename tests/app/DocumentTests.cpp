// Documents on files: saving through a temporary file, protected files and unwritable
// folders, reading damaged files, the standard messages, saving before a new start.
#include "tests/app/AppTestsResource.h"
#include "tests/app/MessageBoxWatcher.h"
#include "tests/app/TemporaryFolder.h"
#include "tests/app/TestShell.h"

#include "framework/core/Archive.h"
#include "framework/core/File.h"

namespace {

// The system's text for a Win32 error, as a message box shows it.
std::string SystemText(DWORD error)
{
    char text[512] = "";
    DWORD length = ::FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, error, 0,
                                    text, sizeof(text), nullptr);
    // System texts end in a line break, which is cut off here. If no text was found,
    // find_last_not_of returns npos, npos + 1 wraps to 0, and the erase leaves an empty string.
    std::string message(text, length);
    message.erase(message.find_last_not_of(" \r\n") + 1);
    return message;
}

class DocumentFileTest : public ShellTest
{
protected:
    // A file as the test document writes it.
    CString SavedFile(const char* name, const char* text)
    {
        // Saving goes through the current document, so m_text still holds the text afterwards. A
        // test that wants to prove a file was read must first change m_text, by starting anew or
        // by opening another file.
        Document()->m_text = text;
        CString path = m_folder.PathOf(name);
        EXPECT_TRUE(Document()->OnSaveDocument(path));
        return path;
    }

    TemporaryFolder m_folder;
};

// The new start in between empties the document, so the text found after opening can only come
// from the file. The same document object is reused, and the final folder listing shows that no
// temporary file stayed behind.
TEST_F(DocumentFileTest, SavedDocumentOpensAgainWithItsContentAndName)
{
    CString path = SavedFile("first.tab", "the layout");
    ASSERT_NE(OpenDocument(nullptr), nullptr);
    EXPECT_STREQ(Document()->m_text, "");
    EXPECT_STREQ(Document()->GetTitle(), "Untitled");

    ASSERT_EQ(OpenDocument(path), Document());
    EXPECT_STREQ(Document()->m_text, "the layout");
    EXPECT_STREQ(Document()->GetTitle(), "first.tab");
    EXPECT_STREQ(Document()->GetPathName(), path);
    EXPECT_EQ(View()->m_initialUpdateCount, 3); // the fixture's start, the new start, the opening
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"first.tab"});
}

// The file holds "before" until the command runs, and SetPathName is what tells the command where
// to write. Reopening the file replaces m_text, so "after" must have reached the disk.
TEST_F(DocumentFileTest, SaveCommandWritesToTheDocumentsOwnFile)
{
    CString path = SavedFile("own.tab", "before");
    Document()->SetPathName(path, FALSE);
    Document()->m_text = "after";
    SendCommand(ID_FILE_SAVE);
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"own.tab"});
    ASSERT_NE(OpenDocument(path), nullptr);
    EXPECT_STREQ(Document()->m_text, "after");
}

// Saving through a temporary file could replace a protected file instead of writing into it, so
// the test checks the content, the attribute and the folder as well as the message.
TEST_F(DocumentFileTest, SavingOverAReadOnlyFileIsDeniedAndLeavesItAsItWas)
{
    CString path = SavedFile("protected.tab", "protected");
    ASSERT_TRUE(::SetFileAttributesA(path, FILE_ATTRIBUTE_READONLY));
    std::string before = ReadAll(path);
    Document()->SetPathName(path, FALSE);
    Document()->m_text = "newer";
    MessageBoxWatcher watcher;
    SendCommand(ID_FILE_SAVE);
    // The message is the general sentence, a blank line, then the chosen path and the system's
    // reason.
    EXPECT_EQ(watcher.Texts(), std::vector<std::string>{"Failed to save document.\n\n" + std::string(path) + ": " +
                                                        SystemText(ERROR_ACCESS_DENIED)});
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_NE(::GetFileAttributesA(path) & FILE_ATTRIBUTE_READONLY, 0u);
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"protected.tab"});
}

TEST_F(DocumentFileTest, FailedSaveKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    CString path = SavedFile("kept.tab", "previous");
    std::string before = ReadAll(path);
    Document()->m_text = "newer";
    // Makes the document fail while it is being stored, after the save has begun. This failure has
    // no system error behind it, so the message is the general sentence alone.
    Document()->m_failWhileStoring = TRUE;
    MessageBoxWatcher watcher;
    EXPECT_FALSE(Document()->OnSaveDocument(path));
    EXPECT_EQ(watcher.Texts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"kept.tab"});
}

// A Unix folder as Wine shows it; empty where the program does not run under Wine.
CString UnixFolder(const char* unixPath)
{
    using ToDosName = WCHAR*(CDECL*)(const char*);
    // Only Wine's kernel32 exports this function; on Windows the lookup gives null and the caller
    // gets an empty string. The step through void* avoids compiler warnings about casting between
    // unlike function types.
    auto toDosName = reinterpret_cast<ToDosName>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleA("kernel32.dll"), "wine_get_dos_file_name")));
    WCHAR* wide = toDosName ? toDosName(unixPath) : nullptr;
    if (!wide)
        return CString();
    // The returned string lives on the process heap and belongs to the caller, so it is converted
    // first and then freed.
    CString folder = FromWide(wide);
    ::HeapFree(::GetProcessHeap(), 0, wide);
    return folder;
}

// Folders no save can write into, whoever runs it.
struct UnwritableFolderCase
{
    // Becomes the last part of the test's name, so it may contain only letters, digits and
    // underscores.
    const char* name;
    const char* folder;  // in the test folder...
    const char* unixFolder; // ...or, when given, this Unix folder
};

class UnwritableFolderTest : public DocumentFileTest, public ::testing::WithParamInterface<UnwritableFolderCase>
{
};

// The save writes a temporary file first, so an error could easily name that file. The user must
// instead see the path that was chosen, and the document must keep its old path name.
TEST_P(UnwritableFolderTest, SaveNamesTheChosenFileAndLeavesNoTemporaryFile)
{
    // Also serves as the "folder" of one case: a path below plain.txt cannot exist, because
    // plain.txt is a file.
    WriteAll(m_folder.PathOf("plain.txt"), "a file, not a folder");
    CString folder = m_folder.PathOf(GetParam().folder);
    if (GetParam().unixFolder)
    {
        folder = UnixFolder(GetParam().unixFolder);
        if (folder.IsEmpty())
            GTEST_SKIP() << "no Unix file system outside Wine";
    }
    CString chosen = folder + "\\layout.tab";
    CString pathBefore = Document()->GetPathName();
    MessageBoxWatcher watcher;
    EXPECT_FALSE(Document()->DoSave(chosen));
    ASSERT_EQ(watcher.Texts().size(), 1u);
    const std::string& text = watcher.Texts()[0];
    // With start position 0, rfind returns 0 only if the text begins with the given string. The
    // system's reason after it differs from case to case and is left open.
    EXPECT_EQ(text.rfind("Failed to save document.\n\n" + std::string(chosen) + ": ", 0), 0u) << text;
    EXPECT_EQ(text.find(".tmp"), std::string::npos) << text;
    WIN32_FIND_DATAA found;
    EXPECT_EQ(::FindFirstFileA(folder + "\\*.tmp", &found), INVALID_HANDLE_VALUE) << found.cFileName;
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"plain.txt"});
    EXPECT_STREQ(Document()->GetPathName(), pathBefore);
}

INSTANTIATE_TEST_SUITE_P(Folders, UnwritableFolderTest,
                         ::testing::Values(UnwritableFolderCase{"Missing", "missing", nullptr},
                                           UnwritableFolderCase{"AFile", "plain.txt", nullptr},
                                           // sysfs refuses new files even to root
                                           UnwritableFolderCase{"RefusingNewFiles", "", "/sys"}),
                         [](const ::testing::TestParamInfo<UnwritableFolderCase>& info) { return info.param.name; });

struct DamagedFileCase
{
    const char* name;
    // A std::string rather than a char pointer, because the truncated archive may contain zero
    // bytes.
    std::string bytes;
};

class DamagedFileTest : public DocumentFileTest, public ::testing::WithParamInterface<DamagedFileCase>
{
};

// Opening a good file first gives the document a text, a path and a window title, which the failed
// opening must leave untouched.
TEST_P(DamagedFileTest, OpeningShowsUnexpectedFormatAndChangesNothing)
{
    CString good = SavedFile("good.tab", "current");
    ASSERT_NE(OpenDocument(good), nullptr);
    CString damaged = m_folder.PathOf("damaged.tab");
    WriteAll(damaged, GetParam().bytes);

    MessageBoxWatcher watcher;
    EXPECT_EQ(OpenDocument(damaged), nullptr);
    EXPECT_EQ(watcher.Texts(), std::vector<std::string>{"Unexpected file format."});
    EXPECT_STREQ(Document()->m_text, "current");
    EXPECT_STREQ(Document()->GetPathName(), good);
    CString title;
    Frame()->GetWindowText(title);
    EXPECT_STREQ(title, "good.tab - Frame Tests");
}

// Builds a file that begins correctly and ends too soon. The inner scope closes the archive, which
// flushes its buffer into the memory file before Detach takes the bytes. The five bytes dropped
// come out of the second string, which has 22 characters, so the first stays whole.
std::string TruncatedFile()
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        archive << CString("TABULON-TEST") << CString("a text that is cut off");
    }
    std::vector<BYTE> bytes = file.Detach();
    return std::string(bytes.begin(), bytes.end() - 5);
}

// TruncatedFile runs when the tests are registered, before any fixture exists, so it must not
// depend on the document or the test folder.
INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(DamagedFileCase{"Empty", ""},
                                           DamagedFileCase{"PlainText", "This is not a layout.\r\n"},
                                           DamagedFileCase{"Truncated", TruncatedFile()}),
                         [](const ::testing::TestParamInfo<DamagedFileCase>& info) { return info.param.name; });

// Only the start of the message and the file name are compared, since the wording of the reason
// comes from the system.
TEST_F(DocumentFileTest, OpeningAMissingFileNamesTheFileAndTheReason)
{
    MessageBoxWatcher watcher;
    CString missing = m_folder.PathOf("nowhere.tab");
    EXPECT_EQ(OpenDocument(missing), nullptr);
    ASSERT_EQ(watcher.Texts().size(), 1u);
    const std::string& text = watcher.Texts()[0];
    EXPECT_EQ(text.rfind("Failed to open document.", 0), 0u) << text;
    EXPECT_NE(text.find("nowhere.tab"), std::string::npos) << text;
    EXPECT_STREQ(Document()->GetTitle(), "Untitled");
}

class RecentFileCommandTest : public DocumentFileTest
{
protected:
    void SetUp() override
    {
        DocumentFileTest::SetUp();
        // The recent file list keeps up to four names.
        m_app->LoadStdProfileSettings(4);
    }

    std::string FileMenuItem(int index)
    {
        // The recent files are written into the menu when the popup opens, so the message must be
        // sent before the text is read. Positions count from 0, and the first recent file is at
        // position 3.
        HMENU file = ::GetSubMenu(::GetMenu(Frame()->GetSafeHwnd()), 0);
        Frame()->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(file), 0);
        char text[256] = "";
        ::GetMenuStringA(file, static_cast<UINT>(index), text, sizeof(text), MF_BYPOSITION);
        return text;
    }
};

TEST_F(RecentFileCommandTest, OpenedFilesAppearInTheFileMenuAndOpenFromThere)
{
    CString first = SavedFile("first.tab", "one");
    CString second = SavedFile("second.tab", "two");
    ASSERT_NE(OpenDocument(first), nullptr);
    ASSERT_NE(OpenDocument(second), nullptr);
    EXPECT_EQ(FileMenuItem(3).substr(0, 3), "&1 ");
    EXPECT_NE(FileMenuItem(3).find("second.tab"), std::string::npos);
    EXPECT_NE(FileMenuItem(4).find("first.tab"), std::string::npos);

    SendCommand(ID_FILE_MRU_FILE1 + 1);
    EXPECT_STREQ(Document()->m_text, "one");
    EXPECT_STREQ((*m_app->GetRecentFileList())[0], first);
}

// The file is deleted only after it was opened, so that it is in the list. The failed command
// shows one message and removes the entry; the list is then empty and the menu shows its
// placeholder text again.
TEST_F(RecentFileCommandTest, AFileThatNoLongerOpensLeavesTheList)
{
    CString path = SavedFile("vanishing.tab", "soon gone");
    ASSERT_NE(OpenDocument(path), nullptr);
    ASSERT_TRUE(::DeleteFileA(path));
    MessageBoxWatcher watcher;
    SendCommand(ID_FILE_MRU_FILE1);
    EXPECT_EQ(watcher.Texts().size(), 1u);
    EXPECT_EQ(m_app->GetRecentFileList()->GetSize(), 0);
    EXPECT_EQ(FileMenuItem(3), "Recent File");
}

// The button pressed in the question, and whether the caller may go on: No drops the changes and
// continues, Cancel stops.
struct SaveModifiedCase
{
    int answer;
    BOOL result;
};

class SaveModifiedTest : public DocumentFileTest, public ::testing::WithParamInterface<SaveModifiedCase>
{
};

// The document has no file yet, so the question uses its title, "Untitled".
TEST_P(SaveModifiedTest, AModifiedDocumentAsksFirst)
{
    Document()->SetModifiedFlag(TRUE);
    MessageBoxWatcher watcher(GetParam().answer);
    EXPECT_EQ(Document()->SaveModified(), GetParam().result);
    EXPECT_EQ(watcher.Texts(), std::vector<std::string>{"Save changes to Untitled?"});
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveModifiedTest,
                         ::testing::Values(SaveModifiedCase{IDNO, TRUE}, SaveModifiedCase{IDCANCEL, FALSE}));

// The count is compared with its earlier value because the fixture has already started a document
// of its own.
TEST_F(DocumentFileTest, AnUnmodifiedDocumentStartsAnewWithoutAsking)
{
    MessageBoxWatcher watcher;
    int before = Document()->m_newDocumentCount;
    ASSERT_NE(OpenDocument(nullptr), nullptr);
    EXPECT_TRUE(watcher.Texts().empty());
    EXPECT_EQ(Document()->m_newDocumentCount, before + 1);
}

} // namespace
