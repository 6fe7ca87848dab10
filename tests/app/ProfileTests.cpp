// The registry profile and the recent-file list kept in it.
#include "framework/app/CmdUI.h"
#include "framework/app/RecentFileList.h"
#include "framework/app/StandardIds.h"
#include "framework/app/WinApp.h"

#include <gtest/gtest.h>

namespace {

// The fixture deletes the whole registry tree of this name, before and after each test. It must
// never be the name of a key that holds real settings.
const char kTestKey[] = "Tabulon Tests";

// An application whose profile starts empty, under its own registry key.
class ProfileTest : public ::testing::Test
{
protected:
    // Deleting here as well as in TearDown covers values left by a run that was broken off.
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, CString("Software\\") + kTestKey);
        m_app.SetRegistryKey(kTestKey);
    }
    void TearDown() override { ::RegDeleteTreeA(HKEY_CURRENT_USER, CString("Software\\") + kTestKey); }

    // Writes a raw value where the profile keeps `section`/`entry`.
    void WriteRaw(const char* section, const char* entry, DWORD type, const void* data, DWORD size)
    {
        // The path must match the one the application builds from registry key, application name
        // and section, or the raw values would not be found by the reads under test.
        CString path = CString("Software\\") + kTestKey + "\\" + m_app.GetAppName() + "\\" + section;
        HKEY key = nullptr;
        // A failed ASSERT returns from this helper only; the calling test goes on, though it is
        // marked as failed.
        ASSERT_EQ(::RegCreateKeyExA(HKEY_CURRENT_USER, path, 0, nullptr, 0, KEY_WRITE, nullptr, &key, nullptr),
                  ERROR_SUCCESS);
        ::RegSetValueExA(key, entry, 0, type, static_cast<const BYTE*>(data), size);
        ::RegCloseKey(key);
    }

    CWinApp m_app;
};

TEST_F(ProfileTest, ValuesComeBackAsWritten)
{
    EXPECT_TRUE(m_app.WriteProfileInt("Section", "Number", -7));
    EXPECT_TRUE(m_app.WriteProfileString("Section", "Text", "some text"));
    // The zeros at both ends show that the size counts: a reader that stops at a null byte would
    // lose data.
    const BYTE bytes[] = {0, 1, 2, 0xFF, 0};
    EXPECT_TRUE(m_app.WriteProfileBinary("Other", "Bytes", bytes, sizeof(bytes)));

    // GetProfileInt returns an unsigned value, so the cast is needed to see -7 again.
    EXPECT_EQ(static_cast<int>(m_app.GetProfileInt("Section", "Number", 5)), -7);
    EXPECT_STREQ(m_app.GetProfileString("Section", "Text"), "some text");
    std::vector<BYTE> read;
    EXPECT_TRUE(m_app.GetProfileBinary("Other", "Bytes", read));
    EXPECT_EQ(read, std::vector<BYTE>(bytes, bytes + sizeof(bytes)));
}

TEST_F(ProfileTest, MissingValuesGiveTheDefault)
{
    EXPECT_EQ(m_app.GetProfileInt("Nowhere", "Number", 42), 42u);
    EXPECT_STREQ(m_app.GetProfileString("Nowhere", "Text", "fallback"), "fallback");
    // The vector starts filled to prove that a failed read empties it and leaves no old bytes
    // behind.
    std::vector<BYTE> read = {1, 2, 3};
    EXPECT_FALSE(m_app.GetProfileBinary("Nowhere", "Bytes", read));
    EXPECT_TRUE(read.empty());
}

TEST_F(ProfileTest, ANullStringRemovesTheEntry)
{
    m_app.WriteProfileString("Section", "Text", "gone soon");
    EXPECT_TRUE(m_app.WriteProfileString("Section", "Text", nullptr));
    // The default comes back and not an empty string, so the entry is really gone.
    EXPECT_STREQ(m_app.GetProfileString("Section", "Text", "default"), "default");
}

TEST_F(ProfileTest, ValuesOfAnotherTypeAreNotBelieved)
{
    // The size of 3 counts the two digits and the null.
    WriteRaw("Section", "Number", REG_SZ, "12", 3);
    DWORD number = 12;
    WriteRaw("Section", "Bytes", REG_DWORD, &number, sizeof(number));
    WriteRaw("Section", "Text", REG_BINARY, "abc", 3);

    // The default of 1 differs from the stored "12", so a silent conversion from text to number
    // would show.
    EXPECT_EQ(m_app.GetProfileInt("Section", "Number", 1), 1u);
    std::vector<BYTE> read;
    EXPECT_FALSE(m_app.GetProfileBinary("Section", "Bytes", read));
    EXPECT_STREQ(m_app.GetProfileString("Section", "Text", "none"), "none");
}

TEST_F(ProfileTest, AStringStoredWithoutItsNullReadsWhole)
{
    // Three bytes leave out the terminating null, which the registry permits. The reader has to
    // end the string itself.
    WriteRaw("Section", "Text", REG_SZ, "abc", 3);
    EXPECT_STREQ(m_app.GetProfileString("Section", "Text"), "abc");
}

// Without SetRegistryKey the application has no place for its profile: writes report failure and
// reads fall back to the default.
TEST(ProfileWithoutKeyTest, ReadsGiveTheDefaultAndWritesFail)
{
    CWinApp app;
    EXPECT_FALSE(app.WriteProfileInt("Section", "Number", 3));
    EXPECT_EQ(app.GetProfileInt("Section", "Number", 9), 9u);
    EXPECT_FALSE(app.WriteProfileBinary("Section", "Bytes", "x", 1));
}

TEST_F(ProfileTest, StandardSettingsReadTheRecentFilesAndThePreviewPages)
{
    // File1 is the newest entry. Loading must keep the stored order; adding the entries one after
    // the other from File1 on would turn it round.
    m_app.WriteProfileString("Recent File List", "File1", "C:\\b.tab");
    m_app.WriteProfileString("Recent File List", "File2", "C:\\a.tab");
    m_app.WriteProfileInt("Settings", "PreviewPages", 2);
    m_app.LoadStdProfileSettings(4);
    ASSERT_NE(m_app.GetRecentFileList(), nullptr);
    // The limit passed above is 4, but only the two stored entries count.
    ASSERT_EQ(m_app.GetRecentFileList()->GetSize(), 2);
    EXPECT_STREQ((*m_app.GetRecentFileList())[0], "C:\\b.tab");
    EXPECT_STREQ((*m_app.GetRecentFileList())[1], "C:\\a.tab");
    EXPECT_EQ(m_app.GetPreviewPageCount(), 2u);
}

TEST_F(ProfileTest, ExitWritesTheRecentFilesBack)
{
    m_app.LoadStdProfileSettings(4);
    m_app.AddToRecentFileList("C:\\first.tab");
    m_app.AddToRecentFileList("C:\\second.tab");
    // Leaving the application writes the list, newest first, so the path added last becomes File1.
    // Two entries fill two values, and File3 is not created.
    m_app.ExitInstance();
    EXPECT_STREQ(m_app.GetProfileString("Recent File List", "File1"), "C:\\second.tab");
    EXPECT_STREQ(m_app.GetProfileString("Recent File List", "File2"), "C:\\first.tab");
    EXPECT_STREQ(m_app.GetProfileString("Recent File List", "File3", "none"), "none");
}

TEST(RecentFileListTest, NewestFirstWithoutDuplicatesUpToTheLimit)
{
    CRecentFileList list(3, "Recent File List", "File%d");
    // Paths are compared without regard to case. After the third Add the list is ONE.TAB, two: the
    // new spelling replaces the old one and moves to the front. Then three.tab goes in front, and
    // four.tab pushes out two.tab, the oldest, at the limit of 3.
    for (const char* path : {"C:\\one.tab", "C:\\two.tab", "C:\\ONE.TAB", "C:\\three.tab", "C:\\four.tab"})
        list.Add(path);
    ASSERT_EQ(list.GetSize(), 3);
    EXPECT_STREQ(list[0], "C:\\four.tab");
    EXPECT_STREQ(list[1], "C:\\three.tab");
    EXPECT_STREQ(list[2], "C:\\ONE.TAB");

    list.Remove(1);
    // An index past the end is ignored; only the Remove before it shortens the list.
    list.Remove(7);
    ASSERT_EQ(list.GetSize(), 2);
    EXPECT_STREQ(list[1], "C:\\ONE.TAB");
}

TEST(RecentFileListTest, RelativeNamesAreKeptAsFullPaths)
{
    CRecentFileList list(4, "Recent File List", "File%d");
    list.Add("relative.tab");
    char expected[MAX_PATH];
    ::GetFullPathNameA("relative.tab", MAX_PATH, expected, nullptr);
    EXPECT_STREQ(list[0], expected);
}

// A File menu whose placeholder item stands between two others.
class RecentFileMenuTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        m_menu = ::CreatePopupMenu();
        ::AppendMenuA(m_menu, MF_STRING, ID_FILE_NEW, "&New");
        ::AppendMenuA(m_menu, MF_STRING | MF_GRAYED, ID_FILE_MRU_FILE1, "Recent File");
        ::AppendMenuA(m_menu, MF_STRING, ID_APP_EXIT, "E&xit");
    }
    void TearDown() override { ::DestroyMenu(m_menu); }

    // What the frame's loop does for the placeholder; returns the index after the update.
    UINT Update(CRecentFileList& list)
    {
        CCmdUI commandUI;
        commandUI.m_hMenu = m_menu;
        commandUI.m_nID = ID_FILE_MRU_FILE1;
        // The placeholder stands at index 1, between New and Exit.
        commandUI.m_nIndex = 1;
        commandUI.m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(m_menu));
        list.UpdateMenu(&commandUI);
        // UpdateMenu changes the number of items, and a caller that loops up to m_nIndexMax needs
        // the new count to reach the items behind the list.
        EXPECT_EQ(commandUI.m_nIndexMax, static_cast<UINT>(::GetMenuItemCount(m_menu)));
        // The index is left on the last entry, so that the next step of a loop goes on with the
        // item after the list.
        return commandUI.m_nIndex;
    }

    std::string TextAt(int index) const
    {
        char text[256] = "";
        ::GetMenuStringA(m_menu, static_cast<UINT>(index), text, sizeof(text), MF_BYPOSITION);
        return text;
    }

    HMENU m_menu = nullptr;
};

TEST_F(RecentFileMenuTest, EntriesReplaceThePlaceholder)
{
    CRecentFileList list(4, "Recent File List", "File%d");
    list.Add("C:\\data\\a&b.tab");
    list.Add("C:\\data\\second.tab");
    // The two entries stand at indexes 1 and 2, so the update ends at 2.
    EXPECT_EQ(Update(list), 2u);
    ASSERT_EQ(::GetMenuItemCount(m_menu), 4);
    EXPECT_EQ(TextAt(1), "&1 C:\\data\\second.tab");
    // The first ampersand marks the digit as the access key. The one in the file name is doubled,
    // because a menu would otherwise take it for another mark.
    EXPECT_EQ(TextAt(2), "&2 C:\\data\\a&&b.tab");
    EXPECT_EQ(::GetMenuItemID(m_menu, 1), static_cast<UINT>(ID_FILE_MRU_FILE1));
    EXPECT_EQ(::GetMenuItemID(m_menu, 2), static_cast<UINT>(ID_FILE_MRU_FILE1 + 1));
    // The placeholder was grayed, and the entry that takes its place must not inherit that.
    EXPECT_FALSE(::GetMenuState(m_menu, 1, MF_BYPOSITION) & MF_GRAYED);
    EXPECT_EQ(TextAt(3), "E&xit");
}

TEST_F(RecentFileMenuTest, AnEmptyListShowsThePlaceholderDisabledAgain)
{
    CRecentFileList list(4, "Recent File List", "File%d");
    list.Add("C:\\one.tab");
    list.Add("C:\\two.tab");
    // This first update overwrites the placeholder, so the second one has to bring back its text
    // as well as its gray state.
    Update(list);
    list.Remove(0);
    // After the first removal the other entry has moved to index 0.
    list.Remove(0);
    EXPECT_EQ(Update(list), 1u);
    ASSERT_EQ(::GetMenuItemCount(m_menu), 3);
    EXPECT_EQ(TextAt(1), "Recent File");
    EXPECT_TRUE(::GetMenuState(m_menu, 1, MF_BYPOSITION) & MF_GRAYED);
}

TEST_F(RecentFileMenuTest, LongPathsAreShortened)
{
    CRecentFileList list(4, "Recent File List", "File%d");
    list.Add("C:\\a very long folder name\\another long folder name\\yet another folder\\report.tab");
    Update(list);
    std::string text = TextAt(1);
    // The full path has 81 characters. The bound covers the "&1 " in front too, and the file name
    // has to survive the shortening.
    EXPECT_LT(text.size(), 60u);
    EXPECT_NE(text.find("report.tab"), std::string::npos) << text;
}

} // namespace
