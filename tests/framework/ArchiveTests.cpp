/*
 * Checks the archive's stored format byte by byte, and its behaviour on damaged input. Store runs
 * an action on a storing archive over a memory file and returns the bytes; Load runs one on a
 * loading archive over given bytes, and LoadFailure turns the archive error it throws into a cause
 * that can be compared. The tests set these against streams written by hand, often with tiny
 * buffers so that values cross a refill. Class tags depend on a running number shared by classes
 * and objects, so both sides must count objects at the same points.
 */
#include "framework/core/Archive.h"
#include "framework/core/CmdTarget.h"
#include "tests/support/AllocationProbe.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<BYTE>;
using Action = std::function<void(CArchive&)>;

// Derives from CCmdTarget and not from CStoredItem, so it can stand for a class that exists but is
// not the one expected.
class CStoredRecord : public CCmdTarget
{
    DECLARE_SERIAL(CStoredRecord)
};
// The flag lets ReadClass accept other schemas than 34 and report the stored one. It is not
// written itself: the tag holds plain 34.
IMPLEMENT_SERIAL(CStoredRecord, CCmdTarget, VERSIONABLE_SCHEMA | 34)

class CStoredItem : public CCmdTarget
{
    DECLARE_SERIAL(CStoredItem)
};
IMPLEMENT_SERIAL(CStoredItem, CCmdTarget, VERSIONABLE_SCHEMA | 34)

class CStoredTextItem : public CStoredItem
{
    DECLARE_SERIAL(CStoredTextItem)
};
IMPLEMENT_SERIAL(CStoredTextItem, CStoredItem, VERSIONABLE_SCHEMA | 34)

// Reads only what was stored with schema 3.
class CFixedSchemaItem : public CStoredItem
{
    DECLARE_SERIAL(CFixedSchemaItem)
};
// Without the versionable flag, a stream with any schema but 3 ends in badSchema.
IMPLEMENT_SERIAL(CFixedSchemaItem, CStoredItem, 3)

// Creatable by name, but not persistent.
class CTransientItem : public CStoredItem
{
    DECLARE_DYNCREATE(CTransientItem)
};
IMPLEMENT_DYNCREATE(CTransientItem, CStoredItem)

Bytes Store(const Action& write, UINT bufferSize = 4096)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store, bufferSize);
    write(archive);
    // Writes out what is still buffered. Detach has to come after it, or the bytes returned would
    // lack the end of the stream.
    archive.Close();
    return file.Detach();
}

// Errors thrown by the action pass through to the caller. An empty vector is allowed and gives a
// file of length 0, where the first value read already fails.
void Load(const Bytes& bytes, const Action& read, UINT bufferSize = 4096)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load, bufferSize);
    read(archive);
}

// Must differ from the causes in CArchiveException, because the case tables hold either in the
// same field.
const int kNoFailure = -1;

// The cause of the archive error that reading throws, or kNoFailure.
int LoadFailure(const Bytes& bytes, const Action& read, UINT bufferSize = 4096)
{
    // Other exceptions are not caught here and fail the test that runs.
    try
    {
        Load(bytes, read, bufferSize);
    }
    catch (const CArchiveException& error)
    {
        return error.m_cause;
    }
    return kNoFailure;
}

// The first operand is a copy, so long sums leave the named pieces they start from unchanged.
Bytes operator+(Bytes first, const Bytes& second)
{
    first.insert(first.end(), second.begin(), second.end());
    return first;
}

Bytes Text(const std::string& text)
{
    // Neither a length nor a terminator is added. Nulls inside the string are kept, which the
    // class name test relies on.
    return Bytes(text.begin(), text.end());
}

// A class written in full: 0xFFFF, schema, name length, name.
Bytes NewClassTag(const std::string& name, WORD schema = 34)
{
    // The name must be shorter than 0x10000 characters to fit. "CStoredItem" with schema 34
    // becomes FF FF 22 00 0B 00 and its 11 characters.
    WORD length = static_cast<WORD>(name.size());
    return Bytes{0xFF, 0xFF, LOBYTE(schema), HIBYTE(schema), LOBYTE(length), HIBYTE(length)} + Text(name);
}

// Expects 16-bit wchar_t, as on Windows. A character above U+FFFF is then already a surrogate pair
// in the literal and gives four bytes.
Bytes Utf16(const std::wstring& text)
{
    Bytes bytes;
    for (wchar_t ch : text)
    {
        bytes.push_back(LOBYTE(ch));
        bytes.push_back(HIBYTE(ch));
    }
    return bytes;
}

CString Letters(size_t length)
{
    std::string text(length, '\0');
    // The repeating alphabet makes lost or shifted pieces visible, which a run of one letter would
    // hide; index 26 is 'a' again.
    for (size_t i = 0; i < length; ++i)
        text[i] = static_cast<char>('a' + i % 26);
    return CString(text);
}

CString ReadString(const Bytes& bytes)
{
    CString text;
    Load(bytes, [&](CArchive& archive) { archive >> text; });
    return text;
}

} // namespace

// [SECTION] Values and counts

TEST(CArchiveTest, ValuesAreLittleEndianAtTheirNaturalSize)
{
    const Bytes expected = {
        0x12,                                           // BYTE
        0x56, 0x34,                                     // WORD
        0xFE, 0xFF, 0xFF, 0xFF,                         // int -2
        0xDE, 0xBC, 0x9A, 0x78,                         // LONG
        0x98, 0xBA, 0xDC, 0xFE,                         // DWORD
        0x00, 0x00, 0x80, 0x3F,                         // float 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0xBF, // double -1
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // ULONGLONG
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // LONGLONG -1
    };
    Bytes stored = Store([](CArchive& archive) {
        // The operand's type selects the stored width, hence the casts: a bare 0x12 would be an
        // int and take four bytes instead of one.
        archive << BYTE(0x12) << WORD(0x3456) << -2 << LONG(0x789ABCDE) << DWORD(0xFEDCBA98) << 1.0f << -1.0
                << ULONGLONG(0x0102030405060708) << LONGLONG(-1);
    });
    EXPECT_EQ(stored, expected);

    BYTE byteValue;
    WORD wordValue;
    int intValue;
    LONG longValue;
    DWORD dwordValue;
    float floatValue;
    double doubleValue;
    ULONGLONG unsignedValue;
    LONGLONG signedValue;
    // The stream holds no type information, so values must be read in the order and with the types
    // they were written.
    Load(stored, [&](CArchive& archive) {
        archive >> byteValue >> wordValue >> intValue >> longValue >> dwordValue >> floatValue >> doubleValue >>
            unsignedValue >> signedValue;
    });
    EXPECT_EQ(byteValue, 0x12);
    EXPECT_EQ(wordValue, 0x3456);
    EXPECT_EQ(intValue, -2);
    EXPECT_EQ(longValue, 0x789ABCDE);
    EXPECT_EQ(dwordValue, 0xFEDCBA98u);
    EXPECT_EQ(floatValue, 1.0f);
    EXPECT_EQ(doubleValue, -1.0);
    EXPECT_EQ(unsignedValue, 0x0102030405060708u);
    EXPECT_EQ(signedValue, -1);
}

TEST(CArchiveTest, CountsUseTheLongFormFrom0xFFFF)
{
    struct Case
    {
        DWORD_PTR count;
        Bytes bytes;
    };
    // A count below 0xFFFF takes one WORD. 0xFFFF announces a DWORD, so that count itself already
    // needs the long form: FF FF, then FF FF 00 00.
    const Case cases[] = {
        {0, {0x00, 0x00}},
        {0xFFFE, {0xFE, 0xFF}},
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345, {0xFF, 0xFF, 0x45, 0x23, 0x01, 0x00}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.count);
        EXPECT_EQ(Store([&](CArchive& archive) { archive.WriteCount(test.count); }), test.bytes);
        DWORD_PTR read = 0;
        Load(test.bytes, [&](CArchive& archive) { read = archive.ReadCount(); });
        EXPECT_EQ(read, test.count);
    }
}

TEST(CArchiveTest, PeekShowsTheNextBytesWithoutConsumingThem)
{
    const Bytes stored = {1, 2, 3, 4, 5, 6, 7};
    // A 3-byte buffer makes the peek reach past what is buffered.
    for (UINT bufferSize : {3u, 4096u})
    {
        SCOPED_TRACE(bufferSize);
        CMemFile file(stored.data(), static_cast<UINT>(stored.size()));
        CArchive archive(&file, CArchive::load, bufferSize);
        BYTE first;
        archive >> first;
        BYTE peeked[5] = {};
        // One byte is consumed, so the peek shows 2 to 6. With the 3-byte buffer this is more than
        // the buffer can hold at once. The read below must still start at 2.
        EXPECT_EQ(archive.Peek(peeked, 5), 5u);
        EXPECT_EQ(Bytes(peeked, peeked + 5), (Bytes{2, 3, 4, 5, 6}));
        BYTE read[4] = {};
        EXPECT_EQ(archive.Read(read, 4), 4u);
        EXPECT_EQ(Bytes(read, read + 4), (Bytes{2, 3, 4, 5}));

        // Near the end fewer bytes are there; the file goes on after the last byte read.
        EXPECT_EQ(archive.Peek(peeked, 5), 2u);
        EXPECT_EQ(peeked[0], 6);
        EXPECT_EQ(peeked[1], 7);
        // Hands unread bytes back to the file: one byte and then four were consumed, so the
        // position becomes 5 although the archive had looked ahead to the end.
        archive.Flush();
        EXPECT_EQ(file.GetPosition(), 5u);
    }
}

// [SECTION] Strings

TEST(CArchiveTest, StringPrefixesAtEachBoundary)
{
    struct Case
    {
        size_t length;
        Bytes prefix;
    };
    // Lengths up to 254 take one byte. FF announces a WORD, good up to 0xFFFD, because 0xFFFE
    // there marks a wide string and 0xFFFF announces a DWORD. A length of 0xFFFE therefore needs
    // the seven-byte form.
    const Case cases[] = {
        {0, {0x00}},
        {3, {0x03}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.length);
        const CString text = Letters(test.length);
        // With 16 bytes of buffer the longer strings are spread over many flushes and refills; the
        // stored bytes must not depend on that.
        for (UINT bufferSize : {16u, 4096u})
        {
            SCOPED_TRACE(bufferSize);
            Bytes stored = Store([&](CArchive& archive) { archive << text; }, bufferSize);
            EXPECT_EQ(stored, test.prefix + Text(text.Str()));

            // Old contents must be replaced, by the empty string too.
            CString read("previous");
            Load(stored, [&](CArchive& archive) { archive >> read; }, bufferSize);
            EXPECT_TRUE(read == text);
        }
    }
}

// The writer picks the shortest prefix, but the reader must take a length of 3 in the WORD and
// DWORD forms as well.
TEST(CArchiveTest, LongPrefixesAreReadForShortStringsToo)
{
    EXPECT_STREQ(ReadString(Bytes{0xFF, 0x03, 0x00} + Text("abc")), "abc");
    EXPECT_STREQ(ReadString(Bytes{0xFF, 0xFF, 0xFF, 0x03, 0x00, 0x00, 0x00} + Text("abc")), "abc");
}

TEST(CArchiveTest, AnsiStringsAreReadAsTheyWereWritten)
{
    // Files written in another code page keep their bytes: a Windows-1252 "caf\xE9" is
    // not taken for UTF-8 and changed; UTF-8 text reads back whole.
    EXPECT_STREQ(ReadString(Bytes{0x04} + Text("caf\xE9")), "caf\xE9");
    // The length counts bytes, not characters: 2 for the first letter, 5 for the next five, 1 for
    // the space and 4 for the last character make 0x0C.
    EXPECT_STREQ(ReadString(Bytes{0x0C} + Text(u8"\u0141ukasz \U0001F389")), u8"\u0141ukasz \U0001F389");
}

TEST(CArchiveTest, WideStringsBecomeAnsi)
{
    // FF leaves the one-byte form and the WORD 0xFFFE switches to 2-byte characters. After it an
    // ordinary length prefix starts afresh.
    const Bytes wideMarker = {0xFF, 0xFE, 0xFF};
    EXPECT_STREQ(ReadString(wideMarker + Bytes{0x00}), "");
    EXPECT_STREQ(ReadString(wideMarker + Bytes{0x04} + Utf16(L"Wide")), "Wide");
    // FF 2C 01 is the WORD form of 0x012C, 300 characters and so 600 bytes.
    EXPECT_TRUE(ReadString(wideMarker + Bytes{0xFF, 0x2C, 0x01} + Utf16(std::wstring(300, L'x'))) ==
                CString('x', 300));
    EXPECT_STREQ(ReadString(wideMarker + Bytes{0xFF, 0xFF, 0xFF, 0x02, 0x00, 0x00, 0x00} + Utf16(L"ok")), "ok");
    // In the programs' code page, UTF-8, wide text of any script arrives whole.
    EXPECT_STREQ(ReadString(wideMarker + Bytes{0x04} + Utf16(L"caf\u00E9")), u8"caf\u00E9");
    // Wide lengths count 16-bit units: two letters, a space and a surrogate pair make 5, while the
    // UTF-8 result is longer.
    EXPECT_STREQ(ReadString(wideMarker + Bytes{0x05} + Utf16(L"\u5C71\u7530 \U0001F389")), u8"\u5C71\u7530 \U0001F389");

    // The marker may announce 2-byte characters only once.
    EXPECT_EQ(LoadFailure(wideMarker + wideMarker + Bytes{0x01} + Utf16(L"x"),
                          [](CArchive& archive) {
                              CString text;
                              archive >> text;
                          }),
              CArchiveException::genericException);
}

TEST(CArchiveTest, HugeAnnouncedLengthsFailWithoutBeingAllocated)
{
    CString text;
    const Action readString = [&](CArchive& archive) { archive >> text; };
    const Action readClass = [](CArchive& archive) { archive.ReadClass(); };
    struct Case
    {
        const char* stream;
        Bytes bytes;
        Action read;
    };
    // Each stream announces far more than the few bytes that follow. The UTF-16 case announces
    // 0x7FFFFFFF units, which doubles to nearly 4 GB of bytes.
    const Case cases[] = {
        {"ANSI string of 4 GB", Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF} + Text("abc"), readString},
        {"UTF-16 string of 4 GB", Bytes{0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x7F} + Utf16(L"ab"),
         readString},
        {"class name of 64 KB", Bytes{0xFF, 0xFF, 0x22, 0x00, 0xFF, 0xFF} + Text("CStored"), readClass},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stream);
        CAllocationProbe probe;
        EXPECT_EQ(LoadFailure(test.bytes, test.read), CArchiveException::endOfFile);
        // A string reader that reserved the announced length before looking for the data would
        // exceed this 1 MB limit.
        EXPECT_LT(probe.GetLargestBlock(), 1u << 20);
    }
}

// [SECTION] Class tags

TEST(CArchiveTest, ClassesAreWrittenOnceThenByIndex)
{
    const CRuntimeClass* const written[] = {RUNTIME_CLASS(CStoredRecord), RUNTIME_CLASS(CStoredTextItem),
                                            RUNTIME_CLASS(CStoredTextItem), RUNTIME_CLASS(CStoredRecord)};
    Bytes stored = Store([&](CArchive& archive) {
        for (const CRuntimeClass* runtimeClass : written)
        {
            archive.WriteClass(runtimeClass);
            // The object takes the next number after its class. Leaving this call out on one side
            // only would make later indexes point to the wrong entries.
            archive.CountObject();
        }
    });
    // Record takes index 1, its object 2, the text item 3, its object 4.
    const Bytes byIndex = {0x03, 0x80, 0x01, 0x80};
    EXPECT_EQ(stored, NewClassTag("CStoredRecord") + NewClassTag("CStoredTextItem") + byIndex);

    // A base class is enough to accept a stored class, as CStoredItem does for the text item, and
    // null accepts any class.
    const CRuntimeClass* const expected[] = {RUNTIME_CLASS(CStoredRecord), RUNTIME_CLASS(CStoredItem),
                                             RUNTIME_CLASS(CStoredItem), nullptr};
    Load(stored, [&](CArchive& archive) {
        for (int i = 0; i < 4; ++i)
        {
            // Set to 0 again for each tag, so that a class read by index must report its schema
            // too.
            UINT schema = 0;
            EXPECT_EQ(archive.ReadClass(expected[i], &schema), written[i]) << i;
            EXPECT_EQ(schema, 34u) << i;
            archive.CountObject();
        }
    });
}

TEST(CArchiveTest, ClassIndexesFrom0x7FFFTakeFourBytes)
{
    // The record takes index 1; after 0x7FFC objects the text item takes 0x7FFE and the
    // fixed-schema item 0x7FFF.
    const int objects = 0x7FFC;
    const CRuntimeClass* const written[] = {RUNTIME_CLASS(CStoredTextItem), RUNTIME_CLASS(CFixedSchemaItem),
                                            RUNTIME_CLASS(CStoredTextItem), RUNTIME_CLASS(CFixedSchemaItem),
                                            RUNTIME_CLASS(CStoredRecord)};
    Bytes stored = Store([&](CArchive& archive) {
        archive.WriteClass(RUNTIME_CLASS(CStoredRecord));
        for (int i = 0; i < objects; ++i)
            archive.CountObject();
        // No objects are counted between these classes, so the second new one directly follows the
        // first. Repeated classes take no new number.
        for (const CRuntimeClass* runtimeClass : written)
            archive.WriteClass(runtimeClass);
    });
    // A short tag is the index with 0x8000 added: 0x7FFE gives FE FF. For 0x7FFF that would be
    // FFFF, the mark of a new class, so the WORD 0x7FFF announces a DWORD with the top bit set: FF
    // 7F, then FF 7F 00 80.
    const Bytes tail = NewClassTag("CStoredTextItem") + NewClassTag("CFixedSchemaItem", 3) +
                       Bytes{0xFE, 0xFF, 0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80, 0x01, 0x80};
    EXPECT_EQ(stored, NewClassTag("CStoredRecord") + tail);

    Load(stored, [&](CArchive& archive) {
        EXPECT_EQ(archive.ReadClass(), RUNTIME_CLASS(CStoredRecord));
        // The reader has to count the same objects, or the indexes at the end would not match its
        // table.
        for (int i = 0; i < objects; ++i)
            archive.CountObject();
        for (const CRuntimeClass* runtimeClass : written)
            EXPECT_EQ(archive.ReadClass(), runtimeClass);
    });
}

TEST(CArchiveTest, UnknownAndUnsuitableClassesAreRefused)
{
    struct Case
    {
        const char* stream;
        Bytes bytes;
        int cause;
    };
    // The name must match over its whole stored length. The std::string is built with length 13 to
    // keep the null; a comparison stopping there would wrongly find CStoredItem.
    const Case cases[] = {
        {"unknown name", NewClassTag("CNoSuchItem"), CArchiveException::badClass},
        {"not derived from the expected class", NewClassTag("CStoredRecord"), CArchiveException::badClass},
        {"not persistent", NewClassTag("CTransientItem"), CArchiveException::badClass},
        {"name with a null inside", NewClassTag(std::string("CStoredItem\0X", 13)), CArchiveException::badClass},
        {"name cut short", NewClassTag("CStoredIte"), CArchiveException::badClass},
        {"fixed schema, another schema", NewClassTag("CFixedSchemaItem", 4), CArchiveException::badSchema},
        {"fixed schema, its schema", NewClassTag("CFixedSchemaItem", 3), kNoFailure},
        {"versionable, any schema", NewClassTag("CStoredTextItem", 7), kNoFailure},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stream);
        EXPECT_EQ(LoadFailure(test.bytes, [](CArchive& archive) { archive.ReadClass(RUNTIME_CLASS(CStoredItem)); }),
                  test.cause);
    }

    // The schema reported is the stored 7, not the 34 that the class declares.
    UINT schema = 0;
    Load(NewClassTag("CStoredTextItem", 7), [&](CArchive& archive) { archive.ReadClass(nullptr, &schema); });
    EXPECT_EQ(schema, 7u);

    // A known index whose class is not the one expected.
    EXPECT_EQ(LoadFailure(NewClassTag("CStoredRecord") + Bytes{0x01, 0x80},
                          [](CArchive& archive) {
                              archive.ReadClass(RUNTIME_CLASS(CStoredRecord));
                              archive.CountObject();
                              archive.ReadClass(RUNTIME_CLASS(CStoredItem));
                          }),
              CArchiveException::badClass);
}

TEST(CArchiveTest, IndexesMustNameAClassReadBefore)
{
    // The item class takes index 1, its object index 2.
    struct Case
    {
        const char* stream;
        Bytes tag;
        int cause;
    };
    // In a two-byte tag 0x8000 marks a class, in a four-byte tag 0x80000000 does; without the bit
    // the number refers to an object. So 01 80 names the class, 01 00 is refused, and 02 80 fails
    // because number 2 is an object.
    const Case cases[] = {
        {"index 0", {0x00, 0x80}, CArchiveException::badIndex},
        {"index of an object", {0x02, 0x80}, CArchiveException::badIndex},
        {"index not yet given", {0x03, 0x80}, CArchiveException::badIndex},
        {"highest index", {0xFE, 0xFF}, CArchiveException::badIndex},
        {"object reference", {0x01, 0x00}, CArchiveException::badIndex},
        {"4-byte object reference", {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x00}, CArchiveException::badIndex},
        {"4-byte index of an object", {0xFF, 0x7F, 0x02, 0x00, 0x00, 0x80}, CArchiveException::badIndex},
        {"4-byte index not given", {0xFF, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF}, CArchiveException::badIndex},
        {"index of the class", {0x01, 0x80}, kNoFailure},
        {"4-byte index of the class", {0xFF, 0x7F, 0x01, 0x00, 0x00, 0x80}, kNoFailure},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stream);
        EXPECT_EQ(LoadFailure(NewClassTag("CStoredItem") + test.tag,
                              [](CArchive& archive) {
                                  archive.ReadClass();
                                  archive.CountObject();
                                  // Checked only when the second tag is accepted; for the refused
                                  // tags ReadClass throws first.
                                  EXPECT_EQ(archive.ReadClass(), RUNTIME_CLASS(CStoredItem));
                              }),
                  test.cause);
    }
}

// [SECTION] Streams that end early

TEST(CArchiveTest, EveryCutOfAStreamThrowsEndOfFile)
{
    const CString longText = Letters(300);
    const Action write = [&](CArchive& archive) {
        archive << BYTE(1) << WORD(2) << 3 << 4.5 << ULONGLONG(6);
        archive.WriteCount(7);
        archive.WriteCount(0x10000);
        archive << CString() << CString("abc") << longText;
        // Written raw because the writer would choose a shorter prefix for "de". The literal is
        // split because d and e are hexadecimal digits and would otherwise join the \x00 escape.
        archive.Write("\xFF\xFF\xFF\x02\x00\x00\x00" "de", 9); // 4-byte prefix
        // Three marker bytes, the length 2 and two 16-bit characters make the 8 bytes.
        archive.Write("\xFF\xFE\xFF\x02" "f\0g\0", 8);         // UTF-16
        archive.WriteClass(RUNTIME_CLASS(CStoredTextItem));
        archive.CountObject();
        archive.WriteClass(RUNTIME_CLASS(CStoredTextItem));
        // A last value after the class tags, so that even a cut of one byte takes away something
        // the reader asks for.
        archive << BYTE(8);
    };
    const Action read = [&](CArchive& archive) {
        BYTE byteValue;
        WORD wordValue;
        int intValue;
        double doubleValue;
        ULONGLONG bigValue;
        archive >> byteValue >> wordValue >> intValue >> doubleValue >> bigValue;
        // 1 + 2 + 3 + 4.5 + 6 is 16.5, which a double holds exactly.
        EXPECT_EQ(byteValue + wordValue + intValue + doubleValue + bigValue, 16.5);
        EXPECT_EQ(archive.ReadCount(), 7u);
        EXPECT_EQ(archive.ReadCount(), 0x10000u);
        CString empty, abc, text, de, fg;
        archive >> empty >> abc >> text >> de >> fg;
        EXPECT_TRUE(empty.IsEmpty() && abc == "abc" && text == longText && de == "de" && fg == "fg");
        EXPECT_EQ(archive.ReadClass(RUNTIME_CLASS(CStoredItem)), RUNTIME_CLASS(CStoredTextItem));
        archive.CountObject();
        EXPECT_EQ(archive.ReadClass(RUNTIME_CLASS(CStoredItem)), RUNTIME_CLASS(CStoredTextItem));
        archive >> byteValue;
        EXPECT_EQ(byteValue, 8);
    };

    const Bytes stored = Store(write);
    // With five bytes of buffer, the eight-byte values cannot be served from one filling.
    for (UINT bufferSize : {5u, 4096u})
    {
        SCOPED_TRACE(bufferSize);
        // The whole stream has to load first; otherwise a failure at a cut would prove nothing
        // about the cut.
        ASSERT_EQ(LoadFailure(stored, read, bufferSize), kNoFailure);
        for (size_t cut = 0; cut < stored.size(); ++cut)
        {
            SCOPED_TRACE(cut);
            EXPECT_EQ(LoadFailure(Bytes(stored.begin(), stored.begin() + cut), read, bufferSize),
                      CArchiveException::endOfFile);
        }
    }
}

// [SECTION] Files, buffering and misuse

TEST(CArchiveTest, RoundTripThroughAFileAndPositionAfterClose)
{
    char folder[MAX_PATH], path[MAX_PATH];
    ASSERT_NE(GetTempPathA(MAX_PATH, folder), 0u);
    ASSERT_NE(GetTempFileNameA(folder, "tab", 0, path), 0u);
    {
        // Declared before the archive and therefore destroyed after it, so the file is still open
        // when the archive writes its buffer.
        CFile file(path, CFile::modeCreate | CFile::modeWrite);
        CArchive archive(&file, CArchive::store);
        archive << CString("state") << 42;
        EXPECT_TRUE(archive.IsStoring());
        EXPECT_EQ(archive.GetFile(), &file);
    } // the archive's destructor writes what is buffered
    {
        CFile file(path, CFile::modeRead);
        // One length byte, five characters and a four-byte int.
        EXPECT_EQ(file.GetLength(), 10u);
        CArchive archive(&file, CArchive::load);
        EXPECT_TRUE(archive.IsLoading());
        CString text;
        archive >> text;
        EXPECT_STREQ(text, "state");
        // The archive may have read ahead to the end. Closing sets the file back to the first byte
        // not consumed, 6 after the string, and the file itself can read the number from there.
        archive.Close();
        EXPECT_EQ(file.GetPosition(), 6u);
        int number = 0;
        EXPECT_EQ(file.Read(&number, sizeof(number)), sizeof(number));
        EXPECT_EQ(number, 42);
    }
    // Comes after the inner blocks, when the file objects are gone.
    DeleteFileA(path);
}

TEST(CArchiveTest, ReadReturnsWhatTheStreamHolds)
{
    // Zeroed, so the three bytes read are followed by a terminator for the string comparison.
    char buffer[8] = {};
    Load(Text("abc"), [&](CArchive& archive) {
        // A short Read returns the number of bytes it got, and 0 at the end, where the >>
        // operators throw endOfFile.
        EXPECT_EQ(archive.Read(buffer, sizeof(buffer)), 3u);
        EXPECT_EQ(archive.Read(buffer, sizeof(buffer)), 0u);
    });
    EXPECT_STREQ(buffer, "abc");
}

TEST(CArchiveTest, WrongDirectionIsRefused)
{
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds stop at the assertion";
#endif
    EXPECT_EQ(LoadFailure(Text("abc"), [](CArchive& archive) { archive << BYTE(1); }), CArchiveException::readOnly);
    // LoadFailure covers loading only, so the storing direction catches its error here.
    try
    {
        Store([](CArchive& archive) {
            BYTE value;
            archive >> value;
        });
        ADD_FAILURE() << "read from an archive that stores";
    }
    catch (const CArchiveException& error)
    {
        EXPECT_EQ(error.m_cause, CArchiveException::writeOnly);
    }
}

TEST(CArchiveExceptionTest, EachCauseHasItsOwnMessage)
{
    std::vector<std::string> messages;
    // Relies on the causes being consecutive from none to badSchema; a cause added behind
    // badSchema would need a new upper bound.
    for (int cause = CArchiveException::none; cause <= CArchiveException::badSchema; ++cause)
    {
        char buffer[256];
        ASSERT_TRUE(CArchiveException(cause).GetErrorMessage(buffer, sizeof(buffer)));
        EXPECT_GT(strlen(buffer), 10u) << cause;
        // Each message is compared with those collected so far, so every pair is checked once.
        for (const std::string& other : messages)
            EXPECT_NE(other, buffer) << cause;
        messages.push_back(buffer);
    }
}
