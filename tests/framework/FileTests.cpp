/*
 * Tests reading, writing, seeking and failing on CFile, which works on disk, and CMemFile, which
 * works in memory, and the CFileException both throw. The CFileTest fixture creates a temporary
 * file before a test and deletes it afterwards; WriteText and ReadText open that file by
 * themselves, so a test closes its own CFile before it calls them. Message turns an exception into
 * text, and Pattern supplies bytes whose order can be verified.
 */
#include "framework/core/File.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

namespace {

// A fresh empty file in the temporary folder, deleted afterwards.
class CFileTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        char folder[MAX_PATH];
        ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
        // With 0 as the number, Windows picks an unused name and also creates the empty file, so
        // m_path exists when the test begins.
        ASSERT_NE(GetTempFileNameA(folder, "tab", 0, m_path), 0u);
    }

    // Runs after the locals of the test body are destroyed, so their CFile objects no longer hold
    // the file open.
    void TearDown() override { DeleteFileA(m_path); }

    void WriteText(const char* text)
    {
        // modeCreate drops earlier content, so the file ends up with this text alone.
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
        file.Write(text, static_cast<UINT>(strlen(text)));
    }

    std::string ReadText()
    {
        CFile file(m_path, CFile::modeRead);
        std::string text(static_cast<size_t>(file.GetLength()), '\0');
        // EXPECT is used because the ASSERT macros return without a value, which a function
        // returning a string cannot do. For an empty file this is a read of 0 bytes.
        EXPECT_EQ(file.Read(&text[0], static_cast<UINT>(text.size())), text.size());
        return text;
    }

    // Zeroed so that TearDown, which runs even after a failed SetUp, finds a terminated string.
    char m_path[MAX_PATH] = {};
};

CString Message(const CException& error, UINT maxLength = 512)
{
    // Filled with '#' and not with zeros, so GetErrorMessage has to write the terminator itself
    // for the comparisons to hold.
    std::vector<char> buffer(maxLength + 1, '#');
    EXPECT_TRUE(error.GetErrorMessage(buffer.data(), maxLength));
    return CString(buffer.data());
}

std::vector<BYTE> Pattern(size_t size)
{
    // The i / 251 part breaks the cycle of 256 that i * 7 alone would have: index 0 gives 0, but
    // index 256 gives 1792 + 1, which is 1 as a byte. Blocks put back in the wrong place are
    // therefore noticed.
    std::vector<BYTE> bytes(size);
    for (size_t i = 0; i < size; ++i)
        bytes[i] = static_cast<BYTE>(i * 7 + i / 251);
    return bytes;
}

} // namespace

TEST_F(CFileTest, WritesReadsAndSeeks)
{
    CFile file(m_path, CFile::modeCreate | CFile::modeReadWrite);
    file.Write("abcdef", 6);
    EXPECT_EQ(file.GetLength(), 6u);
    EXPECT_EQ(file.GetPosition(), 6u);
    EXPECT_EQ(file.Seek(2, CFile::begin), 2u);
    // Zeroed and longer than the three bytes read, so it can be compared as a string.
    char buffer[8] = {};
    EXPECT_EQ(file.Read(buffer, 3), 3u);
    EXPECT_STREQ(buffer, "cde");
    // The read ended at 5, so one back is 4; one back from the end of 6 bytes is 5.
    EXPECT_EQ(file.Seek(-1, CFile::current), 4u);
    EXPECT_EQ(file.Seek(-1, CFile::end), 5u);
    // Asking for 8 bytes with one left returns 1, and at the end 0. Neither counts as an error.
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 1u);
    EXPECT_EQ(buffer[0], 'f');
    EXPECT_EQ(file.Read(buffer, sizeof(buffer)), 0u);
    EXPECT_EQ(file.SeekToBegin(), 0u);
    EXPECT_EQ(file.SeekToEnd(), 6u);
    file.Flush();
    EXPECT_STREQ(file.GetFilePath(), m_path);
    file.Close();
    EXPECT_EQ(ReadText(), "abcdef");
}

TEST_F(CFileTest, CreateEmptiesTheFileUnlessNoTruncateIsGiven)
{
    WriteText("old text");
    {
        CFile file(m_path, CFile::modeCreate | CFile::modeNoTruncate | CFile::modeWrite);
        // Without this the write would begin at the start and replace the 'o'.
        file.SeekToEnd();
        file.Write("!", 1);
    }
    EXPECT_EQ(ReadText(), "old text!");
    {
        CFile file(m_path, CFile::modeCreate | CFile::modeWrite);
        EXPECT_EQ(file.GetLength(), 0u);
    }
    EXPECT_EQ(ReadText(), "");
}

TEST_F(CFileTest, OpenFailuresTellTheCause)
{
    struct Case
    {
        std::string path;
        UINT flags;
        int cause;
    };
    // Takes the characters before the last backslash, which gives the temporary folder, known to
    // exist.
    std::string folder(m_path, strrchr(m_path, '\\'));
    // The first path lacks just the file, the second its folder. The second asks for creation, so
    // a missing file alone could not make it fail.
    const Case cases[] = {
        {folder + "\\no such file.dat", CFile::modeRead, CFileException::fileNotFound},
        {folder + "\\no such folder\\file.dat", CFile::modeCreate | CFile::modeWrite, CFileException::badPath},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.path);
        CFile file;
        CFileException error;
        EXPECT_FALSE(file.Open(test.path.c_str(), test.flags, &error));
        EXPECT_EQ(error.m_cause, test.cause);
        EXPECT_NE(error.m_lOsError, 0);
        EXPECT_STREQ(error.m_strFileName, test.path.c_str());
        CString message = Message(error);
        EXPECT_EQ(message.Find(test.path.c_str()), 0) << message.GetString();
        // The message starts with the path and goes on after it: the 2 stands for the colon and
        // space, and more text must follow.
        EXPECT_GT(message.GetLength(), static_cast<int>(test.path.size()) + 2) << message.GetString();

        try
        {
            // Open reports failure by its result and the error object; the constructor has no
            // result, so it throws the same cause.
            CFile thrown(test.path.c_str(), test.flags);
            ADD_FAILURE() << "opened";
        }
        catch (const CFileException& thrownError)
        {
            EXPECT_EQ(thrownError.m_cause, test.cause);
        }
    }
}

TEST_F(CFileTest, ExclusiveOpenKeepsOthersOut)
{
    CFile first(m_path, CFile::modeReadWrite | CFile::shareExclusive);
    CFile second;
    CFileException error;
    // The second open denies nothing, so the refusal comes from the exclusive mode of the first.
    // Once that is closed, the same CFile object can be opened.
    EXPECT_FALSE(second.Open(m_path, CFile::modeRead | CFile::shareDenyNone, &error));
    EXPECT_EQ(error.m_cause, CFileException::sharingViolation);
    first.Close();
    EXPECT_TRUE(second.Open(m_path, CFile::modeRead | CFile::shareDenyNone, &error));
}

TEST_F(CFileTest, FailedOperationsThrow)
{
    CFile file(m_path, CFile::modeRead);
    try
    {
        file.Write("x", 1);
        ADD_FAILURE() << "wrote into a file opened for reading";
    }
    catch (const CFileException& error)
    {
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
        EXPECT_STREQ(error.m_strFileName, m_path);
    }
    try
    {
        // The failed write leaves the file open, so the same object serves for the bad seek.
        file.Seek(-1, CFile::begin);
        ADD_FAILURE() << "seeked before the start";
    }
    catch (const CFileException& error)
    {
        EXPECT_EQ(error.m_cause, CFileException::badSeek);
    }
}

TEST(CFileExceptionTest, MessagesAreCutToTheBuffer)
{
    CFileException error(CFileException::diskFull);
    EXPECT_STREQ(Message(error), "The disk is full.");
    // The length includes the terminator: 5 leaves room for four characters, "The " with its
    // space.
    EXPECT_STREQ(Message(error, 5), "The ");
    char untouched = '#';
    // With no room even for a terminator, the call fails and must leave the buffer alone.
    EXPECT_FALSE(error.GetErrorMessage(&untouched, 0));
    EXPECT_EQ(untouched, '#');
    // An exception that knows its file puts the name and a colon before the text.
    EXPECT_STREQ(Message(CFileException(CFileException::badSeek, 0, "C:\\a.dat")),
                 "C:\\a.dat: The position is before the start of the file.");
}

TEST(CMemFileTest, GrowsWhileWrittenAndReadsBack)
{
    const std::vector<BYTE> bytes = Pattern(7000);
    CMemFile file(16);
    // 7000 is a multiple of 7, so the last of the 1000 writes stays inside the vector.
    for (size_t i = 0; i < bytes.size(); i += 7)
        file.Write(&bytes[i], 7);
    EXPECT_EQ(file.GetLength(), bytes.size());
    EXPECT_EQ(file.GetPosition(), bytes.size());

    EXPECT_EQ(file.Seek(0, CFile::begin), 0u);
    // Ten bytes too many are asked for, to see that Read stops at the end and returns 7000.
    std::vector<BYTE> read(bytes.size() + 10);
    EXPECT_EQ(file.Read(read.data(), static_cast<UINT>(read.size())), bytes.size());
    read.resize(bytes.size());
    EXPECT_EQ(read, bytes);

    // Detach hands over the content and leaves an empty file at position 0 that can be written
    // again.
    EXPECT_EQ(file.Detach(), bytes);
    EXPECT_EQ(file.GetLength(), 0u);
    EXPECT_EQ(file.GetPosition(), 0u);
    file.Write("z", 1);
    EXPECT_EQ(file.Detach(), std::vector<BYTE>({'z'}));
}

TEST(CMemFileTest, OverwritesAndFillsGapsWithZeros)
{
    CMemFile file;
    file.Write("abcd", 4);
    file.Seek(-3, CFile::end);
    file.Write("XY", 2);
    // The overwrite put X and Y at 1 and 2, so the length is still 4 and two past the end is 6.
    // The write there fills 4 and 5 with zeros.
    EXPECT_EQ(file.Seek(2, CFile::end), 6u);
    file.Write("!", 1);
    EXPECT_EQ(file.Detach(), std::vector<BYTE>({'a', 'X', 'Y', 'd', 0, 0, '!'}));
}

TEST(CMemFileTest, AttachedBytesAreReadOnly)
{
    const BYTE data[] = {1, 2, 3, 4, 5};
    CMemFile file(data, sizeof(data));
    EXPECT_EQ(file.GetLength(), 5u);
    BYTE read[3] = {};
    EXPECT_EQ(file.Read(read, 3), 3u);
    EXPECT_EQ(read[2], 3);
    try
    {
        file.Write("x", 1);
        ADD_FAILURE() << "wrote into attached bytes";
    }
    catch (const CFileException& error)
    {
        EXPECT_EQ(error.m_cause, CFileException::accessDenied);
    }
    // Seeking past the end is allowed even on attached bytes; a read from there returns nothing,
    // and Detach still gives the five bytes.
    EXPECT_EQ(file.Seek(10, CFile::begin), 10u);
    EXPECT_EQ(file.Read(read, 3), 0u);
    EXPECT_EQ(file.Detach(), std::vector<BYTE>(data, data + 5));
    EXPECT_EQ(data[0], 1);
}

TEST(CMemFileTest, SeekBeforeTheStartThrows)
{
    CMemFile file;
    file.Write("abc", 3);
    // Length and position are both 3, so -4 lands before the start from each origin. The position
    // must still be 3 after the failure, or the next round would start elsewhere.
    for (UINT from : {CFile::begin, CFile::current, CFile::end})
    {
        SCOPED_TRACE(from);
        try
        {
            file.Seek(-4, from);
            ADD_FAILURE() << "seeked before the start";
        }
        catch (const CFileException& error)
        {
            EXPECT_EQ(error.m_cause, CFileException::badSeek);
        }
        EXPECT_EQ(file.GetPosition(), 3u);
    }
}
