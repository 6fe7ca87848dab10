// Documents on files: saving through a temporary file, reading damaged files, the
// standard messages, saving before a new start.
#include "tests/app/AppTestsResource.h"
#include "tests/app/MessageBoxWatcher.h"
#include "tests/app/TemporaryFolder.h"
#include "tests/app/TestShell.h"

#include "framework/core/Archive.h"
#include "framework/core/File.h"

namespace {

class DocumentFileTest : public ShellTest
{
protected:
    // A file as the test document writes it.
    CString SavedFile(const char* name, const char* text)
    {
        Document()->m_text = text;
        CString path = m_folder.PathOf(name);
        EXPECT_TRUE(Document()->OnSaveDocument(path));
        return path;
    }

    TemporaryFolder m_folder;
};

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

TEST_F(DocumentFileTest, SaveCommandWritesToTheDocumentsOwnFile)
{
    CString path = SavedFile("own.tab", "before");
    Document()->SetPathName(path, FALSE);
    Document()->m_text = "after";
    SendCommand(ID_FILE_SAVE);
    ASSERT_NE(OpenDocument(path), nullptr);
    EXPECT_STREQ(Document()->m_text, "after");
}

TEST_F(DocumentFileTest, FailedSaveKeepsThePreviousFileAndLeavesNoTemporaryFile)
{
    CString path = SavedFile("kept.tab", "previous");
    std::string before = ReadAll(path);
    Document()->m_text = "newer";
    Document()->m_failWhileStoring = TRUE;
    MessageBoxWatcher watcher;
    EXPECT_FALSE(Document()->OnSaveDocument(path));
    EXPECT_EQ(watcher.Texts(), std::vector<std::string>{"Failed to save document."});
    EXPECT_EQ(ReadAll(path), before);
    EXPECT_EQ(m_folder.Files(), std::vector<std::string>{"kept.tab"});
}

TEST_F(DocumentFileTest, SavingIntoAMissingFolderFailsWithTheStandardMessage)
{
    MessageBoxWatcher watcher;
    EXPECT_FALSE(Document()->OnSaveDocument(m_folder.PathOf("missing\\file.tab")));
    ASSERT_EQ(watcher.Texts().size(), 1u);
    EXPECT_EQ(watcher.Texts()[0].rfind("Failed to save document.", 0), 0u) << watcher.Texts()[0];
}

struct DamagedFileCase
{
    const char* name;
    std::string bytes;
};

class DamagedFileTest : public DocumentFileTest, public ::testing::WithParamInterface<DamagedFileCase>
{
};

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

INSTANTIATE_TEST_SUITE_P(Files, DamagedFileTest,
                         ::testing::Values(DamagedFileCase{"Empty", ""},
                                           DamagedFileCase{"PlainText", "This is not a layout.\r\n"},
                                           DamagedFileCase{"Truncated", TruncatedFile()}),
                         [](const ::testing::TestParamInfo<DamagedFileCase>& info) { return info.param.name; });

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
        m_app->LoadStdProfileSettings(4);
    }

    std::string FileMenuItem(int index)
    {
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

struct SaveModifiedCase
{
    int answer;
    BOOL result;
};

class SaveModifiedTest : public DocumentFileTest, public ::testing::WithParamInterface<SaveModifiedCase>
{
};

TEST_P(SaveModifiedTest, AModifiedDocumentAsksFirst)
{
    Document()->SetModifiedFlag(TRUE);
    MessageBoxWatcher watcher(GetParam().answer);
    EXPECT_EQ(Document()->SaveModified(), GetParam().result);
    EXPECT_EQ(watcher.Texts(), std::vector<std::string>{"Save changes to Untitled?"});
}

INSTANTIATE_TEST_SUITE_P(Answers, SaveModifiedTest,
                         ::testing::Values(SaveModifiedCase{IDNO, TRUE}, SaveModifiedCase{IDCANCEL, FALSE}));

TEST_F(DocumentFileTest, AnUnmodifiedDocumentStartsAnewWithoutAsking)
{
    MessageBoxWatcher watcher;
    int before = Document()->m_newDocumentCount;
    ASSERT_NE(OpenDocument(nullptr), nullptr);
    EXPECT_TRUE(watcher.Texts().empty());
    EXPECT_EQ(Document()->m_newDocumentCount, before + 1);
}

} // namespace
