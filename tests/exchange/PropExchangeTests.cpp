/*
 * Checks the archive exchange byte by byte: how each kind of value is stored, and what loading
 * makes of sound and of damaged streams. Tests of a stored form write the expected bytes out by
 * hand, compare them with what StoreExchange gives and read them back through LoadExchange.
 * Damaged streams go through LoadExchangeFailure for the cause of the error, with an allocation
 * probe where a length lies. A few small persistent classes show how classes, schemas and
 * ownership are handled. The locale belongs to the process, so the test that changes it has to put
 * it back.
 */
#include "report/model/PropExchange.h"
#include "tests/exchange/ExchangeStreams.h"
#include "tests/support/AllocationProbe.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// A persistent object with one property, and a class derived from it.
class CNote : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
    DECLARE_SERIAL(CNote)

public:
    // This long is the whole state of a note, 4 bytes after its class in the stream.
    virtual void ExchangeState(CGRZPropExchange* px) { ExchangeLong(px, "Value", m_value, 0); }

    long m_value = 0;
};
// VERSIONABLE_SCHEMA lets the archive accept a class stored with another schema, such as the 17 in
// ObjectsTakeTheSchemaOfTheirClass; without it that tag would be refused.
IMPLEMENT_SERIAL(CNote, CCmdTarget, VERSIONABLE_SCHEMA | 34)

class CLongNote : public CNote
{
    DECLARE_SERIAL(CLongNote)

public:
    void ExchangeState(CGRZPropExchange* px) override
    {
        // The base part comes first in both directions, so the order of the stream is fixed: value
        // 2 with the text "two" is 02 00 00 00 03 't' 'w' 'o'.
        CNote::ExchangeState(px);
        ExchangeString(px, "Text", m_text);
    }

    CString m_text;
};
IMPLEMENT_SERIAL(CLongNote, CNote, VERSIONABLE_SCHEMA | 34)

// Persistent, but not a note.
class CStranger : public CCmdTarget
{
    DECLARE_SERIAL(CStranger)
};
// Registered like the notes, so the archive can find the class by its name; a load that asks for a
// CNote has to refuse it by its type.
IMPLEMENT_SERIAL(CStranger, CCmdTarget, VERSIONABLE_SCHEMA | 34)

// Records the names of the sections opened through it.
class CNamingExchange : public CGRZPropExchangeArchive
{
public:
    CNamingExchange(CArchive& archive, std::vector<std::string>& names)
        : CGRZPropExchangeArchive(archive), m_names(names)
    {
    }

    // Enumerators open their element sections through this override as well, which makes their
    // numbered names visible to a test.
    CGRZPropExchange* OpenSection(const char* name) override
    {
        m_names.push_back(name);
        return CGRZPropExchangeArchive::OpenSection(name);
    }

private:
    // The caller's vector, which has to outlive the exchange.
    std::vector<std::string>& m_names;
};

long LiveObjects()
{
    return CGRZReportDataAllocator::GetLiveCount();
}

// The bytes a value of `type` is stored as, and the value read back from them into `read`.
Bytes StoreValue(VARTYPE type, const void* value)
{
    // The cast is needed because ExchangeValue takes one writable pointer for both directions.
    return StoreExchange([&](CGRZPropExchange* px) { px->ExchangeValue("Value", type, const_cast<void*>(value), value); });
}

void LoadValue(const Bytes& bytes, VARTYPE type, void* read)
{
    LoadExchange(bytes, [&](CGRZPropExchange* px) { px->ExchangeValue("Value", type, read, read); });
}

template <class T>
void ExpectRoundTrip(VARTYPE type, T value, const Bytes& expected)
{
    Bytes stored = StoreValue(type, &value);
    EXPECT_EQ(stored, expected);
    // Starts as zeros, which none of the tested values are, so a load that wrote nothing or too
    // little would show.
    T read{};
    LoadValue(stored, type, &read);
    // Compares raw bytes, so that structures such as CY, GUID and SIZE need no comparison
    // operator.
    EXPECT_EQ(memcmp(&read, &value, sizeof(T)), 0);
}

} // namespace

// [SECTION] Values

TEST(PropExchangeArchiveTest, PlainValuesAreStoredAtTheirSize)
{
    {
        SCOPED_TRACE("WORD");
        ExpectRoundTrip<WORD>(VT_I2, 0x1234, {0x34, 0x12});
    }
    {
        SCOPED_TRACE("long");
        ExpectRoundTrip<long>(VT_I4, -2, {0xFE, 0xFF, 0xFF, 0xFF});
    }
    {
        SCOPED_TRACE("float");
        // 1.5f is 0x3FC00000, with the low byte first in the stream.
        ExpectRoundTrip<float>(VT_R4, 1.5f, {0x00, 0x00, 0xC0, 0x3F});
    }
    {
        SCOPED_TRACE("double");
        // 2.5 is 0x4004000000000000, so its two bytes that are not zero come last.
        ExpectRoundTrip<double>(VT_R8, 2.5, {0, 0, 0, 0, 0, 0, 0x04, 0x40});
    }
    {
        SCOPED_TRACE("CY: low, then high");
        CY money;
        // Different halves, so that a stream with the high half first would not match.
        money.Lo = 1;
        money.Hi = 2;
        ExpectRoundTrip<CY>(VT_CY, money, {1, 0, 0, 0, 2, 0, 0, 0});
    }
    {
        SCOPED_TRACE("BYTE");
        ExpectRoundTrip<BYTE>(VT_UI1, 0xAB, {0xAB});
    }
    {
        SCOPED_TRACE("16 raw bytes");
        GUID id = {0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
        // The bytes are those of the structure in memory: the first three fields each have their
        // low byte first, and the last eight bytes keep their order.
        ExpectRoundTrip<GUID>(GRZ_PX_RAW16, id, {4, 3, 2, 1, 6, 5, 8, 7, 9, 10, 11, 12, 13, 14, 15, 16});
    }
    {
        SCOPED_TRACE("8 raw bytes: a SIZE as cx, then cy");
        SIZE size = {1, -1};
        ExpectRoundTrip<SIZE>(GRZ_PX_RAW8, size, {1, 0, 0, 0, 0xFF, 0xFF, 0xFF, 0xFF});
    }
}

TEST(PropExchangeArchiveTest, BoolsAreStoredAsZeroOrOne)
{
    struct Case
    {
        BOOL value;
        Bytes bytes;
        BOOL read;
    };
    // The 5 checks that storing reduces a BOOL to 0 or 1: the original number does not come back.
    const Case cases[] = {{FALSE, Long(0), FALSE}, {TRUE, Long(1), TRUE}, {5, Long(1), TRUE}};
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.value);
        BOOL value = test.value;
        EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { ExchangeBool(px, "On", value); }), test.bytes);
        // Neither FALSE nor TRUE, so a load that left the variable alone would fail in each case.
        BOOL read = -1;
        LoadExchange(test.bytes, [&](CGRZPropExchange* px) { ExchangeBool(px, "On", read); });
        EXPECT_EQ(read, test.read);
    }
    // Any other number stored counts as TRUE.
    BOOL read = FALSE;
    LoadExchange(Long(7), [&](CGRZPropExchange* px) { ExchangeBool(px, "On", read); });
    EXPECT_EQ(read, TRUE);
}

TEST(PropExchangeArchiveTest, StringsCarryTheArchivePrefix)
{
    CString text("abc");
    CString longText(CString('x', 300));
    // From 255 characters on, the length byte is 0xFF and a word follows: 300 is 0x012C, stored as
    // 2C 01. The short text comes first in the same stream, so the long one loads only if the
    // reader stopped exactly at its end.
    const Bytes expected = Str("abc") + Bytes{0xFF, 0x2C, 0x01} + Text(std::string(300, 'x'));
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) {
                  ExchangeString(px, "Short", text);
                  ExchangeString(px, "Long", longText);
              }),
              expected);
    // The old text has to be replaced, not added to.
    CString readShort("before"), readLong;
    LoadExchange(expected, [&](CGRZPropExchange* px) {
        ExchangeString(px, "Short", readShort);
        ExchangeString(px, "Long", readLong);
    });
    EXPECT_STREQ(readShort, "abc");
    EXPECT_TRUE(readLong == longText);
}

TEST(PropExchangeArchiveTest, DatesAreStatusThenDate)
{
    struct Case
    {
        const char* date;
        COleDateTime value;
        Bytes bytes;
    };
    // Set to null explicitly, because the status and not the number makes a date null.
    COleDateTime null;
    null.SetStatus(COleDateTime::null);
    // Noon on 2 January 2000 is 36527.5 days after 30 December 1899, which as a double is
    // 0x40E1D5F000000000. The null date and the impossible 30 February differ in their status
    // only, 2 and 1, and both store 0 as their number.
    const Case cases[] = {
        {"2 January 2000, noon", COleDateTime(2000, 1, 2, 12, 0, 0),
         Long(0) + Bytes{0x00, 0x00, 0x00, 0x00, 0xF0, 0xD5, 0xE1, 0x40}},
        {"null", null, Long(2) + Double(0)},
        {"invalid", COleDateTime(2000, 2, 30, 0, 0, 0), Long(1) + Double(0)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.date);
        COleDateTime value = test.value;
        Bytes stored = StoreExchange([&](CGRZPropExchange* px) { ExchangeDateTime(px, "When", value); });
        EXPECT_EQ(stored, test.bytes);
        // A valid date of another day, so that both the status and the number have to be replaced.
        COleDateTime read(1999, 1, 1, 0, 0, 0);
        LoadExchange(stored, [&](CGRZPropExchange* px) { ExchangeDateTime(px, "When", read); });
        EXPECT_EQ(read.GetStatus(), test.value.GetStatus());
        EXPECT_EQ(read.m_dt, test.value.m_dt);
    }
}

TEST(PropExchangeArchiveTest, DamagedDatesAreRefusedOrMadeInvalid)
{
    COleDateTime read(1999, 1, 1, 0, 0, 0);
    const ExchangeAction readDate = [&](CGRZPropExchange* px) { ExchangeDateTime(px, "When", read); };
    // The statuses run from 0 to 2. The values just outside, 3 and -1, fail, and the date being
    // read keeps its old value.
    EXPECT_EQ(LoadExchangeFailure(Long(3) + Double(1), readDate), CArchiveException::genericException);
    EXPECT_EQ(LoadExchangeFailure(Long(-1) + Double(1), readDate), CArchiveException::genericException);
    EXPECT_EQ(read, COleDateTime(1999, 1, 1, 0, 0, 0));

    // A valid status with a number no date has: invalid, and no wild number kept.
    LoadExchange(Long(0) + Double(1e300), readDate);
    EXPECT_EQ(read.GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(read.m_dt, 0.0);
    // A null status decides by itself: the date stays null instead of becoming invalid, and the
    // number is dropped.
    LoadExchange(Long(2) + Double(-1e300), readDate);
    EXPECT_EQ(read.GetStatus(), COleDateTime::null);
    EXPECT_EQ(read.m_dt, 0.0);
}

TEST(PropExchangeArchiveTest, SixtyFourBitNumbersStoreTheHighHalfFirst)
{
    ULONGLONG value = 0x0102030405060708;
    // The high half 0x01020304 comes first as 04 03 02 01, then the low half 0x05060708 as 08 07
    // 06 05. A plain 8-byte copy would have the halves the other way round.
    const Bytes expected = {0x04, 0x03, 0x02, 0x01, 0x08, 0x07, 0x06, 0x05};
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { ExchangeUInt64(px, "Data", value); }), expected);
    ULONGLONG read = 0;
    LoadExchange(expected, [&](CGRZPropExchange* px) { ExchangeUInt64(px, "Data", read); });
    EXPECT_EQ(read, value);
}

TEST(PropExchangeArchiveTest, TypedExchangesDoNothingWithoutAnExchange)
{
    long number = 5;
    CString text("kept");
    // The last arguments, 1 and an empty text, differ from what the variables hold, so a call that
    // assigned them would show.
    ExchangeLong(nullptr, "Number", number, 1);
    ExchangeString(nullptr, "Text", text, "");
    CNote* note = nullptr;
    ExchangeObject(nullptr, note);
    EXPECT_EQ(number, 5);
    EXPECT_STREQ(text, "kept");
    EXPECT_EQ(note, nullptr);
}

// [SECTION] Variants

TEST(PropExchangeArchiveTest, VariantsStoreTheirTypeThenTheirData)
{
    // Sets the type and copies the bytes to the start of the variant's data. It takes at most 8
    // bytes and suits only types that own no memory, since COleVariant frees what its type says it
    // owns.
    auto variant = [](VARTYPE type, const Bytes& data) {
        COleVariant value;
        value.vt = type;
        if (!data.empty())
            memcpy(&value.bVal, data.data(), data.size());
        return value;
    };
    struct Case
    {
        const char* type;
        COleVariant value;
        Bytes bytes;
    };
    // VT_BOOL stores true as the 16-bit -1, hence FF FF, unlike ExchangeBool with its 4-byte 1. A
    // VT_BSTR stores its length in bytes, not characters: "Hi" is two UTF-16 units, so 4 bytes
    // follow, without a terminator.
    const Case cases[] = {
        {"VT_EMPTY", COleVariant(), Word(VT_EMPTY)},
        {"VT_NULL", variant(VT_NULL, {}), Word(VT_NULL)},
        {"VT_I2", COleVariant(short(-2)), Word(VT_I2) + Bytes{0xFE, 0xFF}},
        {"VT_BOOL", COleVariant(true), Word(VT_BOOL) + Bytes{0xFF, 0xFF}},
        {"VT_UI2", variant(VT_UI2, {0x34, 0x12}), Word(VT_UI2) + Bytes{0x34, 0x12}},
        {"VT_I4", COleVariant(7), Word(VT_I4) + Long(7)},
        {"VT_UI4", variant(VT_UI4, {1, 2, 3, 4}), Word(VT_UI4) + Bytes{1, 2, 3, 4}},
        {"VT_ERROR", variant(VT_ERROR, {5, 0, 0x02, 0x80}), Word(VT_ERROR) + Bytes{5, 0, 0x02, 0x80}},
        {"VT_R4", variant(VT_R4, {0x00, 0x00, 0xC0, 0x3F}), Word(VT_R4) + Bytes{0x00, 0x00, 0xC0, 0x3F}},
        {"VT_R8", COleVariant(2.5), Word(VT_R8) + Double(2.5)},
        {"VT_DATE", variant(VT_DATE, Double(36527.5)), Word(VT_DATE) + Double(36527.5)},
        {"VT_CY", variant(VT_CY, {1, 0, 0, 0, 2, 0, 0, 0}), Word(VT_CY) + Bytes{1, 0, 0, 0, 2, 0, 0, 0}},
        {"VT_I8", variant(VT_I8, {1, 2, 3, 4, 5, 6, 7, 8}), Word(VT_I8) + Bytes{1, 2, 3, 4, 5, 6, 7, 8}},
        {"VT_UI8", variant(VT_UI8, {8, 7, 6, 5, 4, 3, 2, 1}), Word(VT_UI8) + Bytes{8, 7, 6, 5, 4, 3, 2, 1}},
        {"VT_I1", variant(VT_I1, {0x80}), Word(VT_I1) + Bytes{0x80}},
        {"VT_UI1", variant(VT_UI1, {0x7F}), Word(VT_UI1) + Bytes{0x7F}},
        {"VT_BSTR", COleVariant("Hi"), Word(VT_BSTR) + Long(4) + Bytes{'H', 0, 'i', 0}},
        {"empty VT_BSTR", COleVariant(""), Word(VT_BSTR) + Long(0)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type);
        COleVariant value = test.value;
        Bytes stored = StoreExchange([&](CGRZPropExchange* px) { ExchangeVariant(px, "Value", value); });
        EXPECT_EQ(stored, test.bytes);

        // What was read is stored as the same bytes again.
        COleVariant read(99);
        LoadExchange(stored, [&](CGRZPropExchange* px) { ExchangeVariant(px, "Value", read); });
        EXPECT_EQ(read.vt, test.value.vt);
        EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { ExchangeVariant(px, "Value", read); }), stored);
    }
    // The loop would also pass if a text were misread and written back the same wrong way, so one
    // text is looked at itself.
    COleVariant text;
    LoadExchange(Word(VT_BSTR) + Long(4) + Bytes{'H', 0, 'i', 0},
                 [&](CGRZPropExchange* px) { ExchangeVariant(px, "Value", text); });
    EXPECT_STREQ(BstrToText(text.bstrVal), "Hi");
}

TEST(PropExchangeArchiveTest, VariantsWithoutAStoredFormComeBackEmpty)
{
    long number = 3;
    COleVariant byReference;
    // Points at the local number, so this variant owns nothing.
    byReference.vt = VT_I4 | VT_BYREF;
    byReference.plVal = &number;
    COleVariant array;
    array.vt = VT_ARRAY | VT_I4;
    // The variant owns this array from here on, and its destructor destroys it by the VT_ARRAY
    // type.
    array.parray = SafeArrayCreateVector(VT_I4, 0, 2);
    COleVariant decimal(1.25);
    // Converts the double in place. The decimal case below would test another type if this failed,
    // so the test stops here.
    ASSERT_EQ(decimal.ChangeType(VT_DECIMAL), S_OK);

    struct Case
    {
        const char* type;
        COleVariant* value;
        Bytes bytes;
    };
    // The first two keep their type word but store no data, while the decimal does not keep even
    // its type. A loader therefore has to take a bare reference or array type as complete, without
    // waiting for data.
    const Case cases[] = {
        {"by reference: the type alone", &byReference, Word(VT_I4 | VT_BYREF)},
        {"array: the type alone", &array, Word(VT_ARRAY | VT_I4)},
        {"decimal: no stored form", &decimal, Word(VT_EMPTY)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.type);
        Bytes stored = StoreExchange([&](CGRZPropExchange* px) { ExchangeVariant(px, "Value", *test.value); });
        EXPECT_EQ(stored, test.bytes);
        // Starts as a VT_I4, so a load that left the variant alone could not pass as empty.
        COleVariant read(99);
        LoadExchange(stored, [&](CGRZPropExchange* px) { ExchangeVariant(px, "Value", read); });
        EXPECT_EQ(read.vt, VT_EMPTY);
    }
    byReference.vt = VT_EMPTY; // it does not own the number
}

TEST(PropExchangeArchiveTest, DamagedVariantsFail)
{
    // Shared by all the cases: each failed load has to leave the 99 in place for the next.
    COleVariant read(99);
    const ExchangeAction readVariant = [&](CGRZPropExchange* px) { ExchangeVariant(px, "Value", read); };
    struct Case
    {
        const char* stream;
        Bytes bytes;
        int cause;
    };
    // A type that cannot be stored is refused as such, while sound types fail where the bytes run
    // out: the VT_R8 has 3 bytes of its 8, the text has 2 of the 0xFFFFFFFF it claims, and the
    // last stream holds half a type word.
    const Case cases[] = {
        {"a type without a stored form", Word(VT_DECIMAL) + Bytes(16, 0), CArchiveException::genericException},
        {"an object", Word(VT_UNKNOWN) + Bytes(8, 0), CArchiveException::genericException},
        {"data cut short", Word(VT_R8) + Bytes{1, 2, 3}, CArchiveException::endOfFile},
        {"a text of 4 GB", Word(VT_BSTR) + Bytes{0xFF, 0xFF, 0xFF, 0xFF} + Bytes{'a', 0}, CArchiveException::endOfFile},
        {"no type", Bytes{0x03}, CArchiveException::endOfFile},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stream);
        CAllocationProbe probe;
        EXPECT_EQ(LoadExchangeFailure(test.bytes, readVariant), test.cause);
        EXPECT_LT(probe.GetLargestBlock(), 1u << 20);
        EXPECT_EQ(read.vt, VT_I4);
        EXPECT_EQ(read.lVal, 99);
    }

    // An odd number of text bytes is kept as it came.
    LoadExchange(Word(VT_BSTR) + Long(3) + Bytes{'a', 0, 'b'}, readVariant);
    // Three bytes are one and a half UTF-16 characters, so the length is asked for in bytes; a
    // length in characters would lose the odd one.
    ASSERT_EQ(read.vt, VT_BSTR);
    EXPECT_EQ(SysStringByteLen(read.bstrVal), 3u);
}

// [SECTION] Blobs, counts and enumerators

TEST(PropExchangeArchiveTest, BlobsAreAStreamCountThenTheBytes)
{
    std::vector<BYTE> data = {1, 2, 3};
    const Bytes expected = Word(3) + Bytes{1, 2, 3};
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { px->ExchangeBlob("Blob", data); }), expected);
    // Holds another byte beforehand, which the load has to replace rather than keep in front.
    std::vector<BYTE> read = {9};
    LoadExchange(expected, [&](CGRZPropExchange* px) { px->ExchangeBlob("Blob", read); });
    EXPECT_EQ(read, data);

    CAllocationProbe probe;
    // Claims 2147483647 bytes where two follow. The load has to run into the end of the stream
    // without first reserving the claimed size, and must leave the three bytes read before
    // untouched.
    EXPECT_EQ(LoadExchangeFailure(Word(0xFFFF) + Long(0x7FFFFFFF) + Bytes{1, 2},
                                  [&](CGRZPropExchange* px) { px->ExchangeBlob("Blob", read); }),
              CArchiveException::endOfFile);
    EXPECT_LT(probe.GetLargestBlock(), 1u << 20);
    EXPECT_EQ(read, data);
}

TEST(PropExchangeArchiveTest, StreamCountsUseTheLongFormFrom0xFFFF)
{
    struct Case
    {
        int count;
        Bytes bytes;
    };
    // 0xFFFE is the last count that fits the 2-byte form. 0xFFFF itself needs the long one, as
    // that word announces it, and so takes 6 bytes.
    const Case cases[] = {
        {0, Word(0)},
        {3, Word(3)},
        {0xFFFE, Word(0xFFFE)},
        {0xFFFF, Word(0xFFFF) + Long(0xFFFF)},
        {0x10000, Word(0xFFFF) + Long(0x10000)},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.count);
        // Each element stores one byte, so the loaded loop can be checked.
        Bytes stored = StoreExchange([&](CGRZPropExchange* px) {
            CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("Element"));
            int count = test.count;
            // HasNext writes the count and gives the first position, or 0 for an empty list.
            // GetNext moves the position on and makes it 0 after the last element, which ends the
            // loop.
            for (int position = enumerator->HasNext(count, TRUE); position;)
            {
                // Lives for one pass only, so each element's section is closed before the next one
                // is opened.
                CGRZPropExchangeSection section(enumerator->GetNext(position));
                BYTE value = 0x5A;
                section->ExchangeValue("Value", VT_UI1, &value, &value);
            }
        });
        // The count is followed by one 0x5A per element: a count of 3 gives 03 00 5A 5A 5A.
        EXPECT_EQ(stored, test.bytes + Bytes(test.count, 0x5A));

        int elements = 0;
        // Starts at -1, so that the case of no elements shows that HasNext set the count and did
        // not just leave a 0.
        int count = -1;
        LoadExchange(stored, [&](CGRZPropExchange* px) {
            CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("Element"));
            for (int position = enumerator->HasNext(count, TRUE); position;)
            {
                CGRZPropExchangeSection section(enumerator->GetNext(position));
                BYTE value = 0;
                section->ExchangeValue("Value", VT_UI1, &value, &value);
                // Only the stored byte counts, so a loop that started at the wrong place in the
                // stream would come out short.
                elements += value == 0x5A;
            }
        });
        EXPECT_EQ(count, test.count);
        EXPECT_EQ(elements, test.count);
    }
}

TEST(PropExchangeArchiveTest, EnumeratorsCountWithAPropertyOrAStreamCount)
{
    auto enumerate = [](CGRZPropExchange* px, int& count, BOOL streamCount) {
        CGRZPropExchangeEnumeratorPtr enumerator(px->CreateEnumerator("Column"));
        int visited = 0;
        // The temporary section closes at the end of its own statement. Nothing is exchanged
        // through it, so the count is all that the stream contains.
        for (int position = enumerator->HasNext(count, streamCount); position; ++visited)
            CGRZPropExchangeSection(enumerator->GetNext(position));
        return visited;
    };
    int count = 2;
    // The same count takes 4 bytes as a property and 2 as a stream count, so the loader has to
    // pass the same flag as the writer did.
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { enumerate(px, count, FALSE); }), Long(2));
    EXPECT_EQ(StoreExchange([&](CGRZPropExchange* px) { enumerate(px, count, TRUE); }), Word(2));

    int visited = 0;
    // count still holds 2 here; the load has to replace it with the 3 of the stream before the
    // loop runs.
    LoadExchange(Long(3), [&](CGRZPropExchange* px) { visited = enumerate(px, count, FALSE); });
    EXPECT_EQ(count, 3);
    EXPECT_EQ(visited, 3);

    // A negative count is damage, not an empty list.
    EXPECT_EQ(LoadExchangeFailure(Long(-1), [&](CGRZPropExchange* px) { enumerate(px, count, FALSE); }),
              CArchiveException::genericException);
    // A stream count above what an int holds cannot be real.
    EXPECT_EQ(LoadExchangeFailure(Word(0xFFFF) + Long(0x80000000),
                                  [&](CGRZPropExchange* px) { enumerate(px, count, TRUE); }),
              CArchiveException::genericException);
}

TEST(PropExchangeArchiveTest, EnumeratorSectionsAreNumberedFromZero)
{
    std::vector<std::string> names;
    // Set up by hand, because StoreExchange makes a plain archive exchange, which keeps no names.
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    CNamingExchange px(archive, names);
    CGRZPropExchangeEnumeratorPtr enumerator(px.CreateEnumerator("Hyperlink"));
    int count = 3;
    for (int position = enumerator->HasNext(count, TRUE); position;)
        CGRZPropExchangeSection(enumerator->GetNext(position));
    EXPECT_EQ(names, (std::vector<std::string>{"Hyperlink0", "Hyperlink1", "Hyperlink2"}));
}

// [SECTION] Sections and the schema

TEST(PropExchangeArchiveTest, SectionsAddNoBytesAndKeepTheSchema)
{
    Bytes stored = StoreExchange([](CGRZPropExchange* px) {
        // Set before the section is opened: the section has to take the schema over from the
        // exchange it came from.
        px->SetSchema(21);
        CGRZPropExchangeSection section(px->OpenSection("Header"));
        EXPECT_FALSE(section->IsLoading());
        EXPECT_EQ(section->GetSchema(), 21);
        long value = 4;
        ExchangeLong(section.get(), "Value", value);
    });
    // The long is all there is: neither the section's name nor the schema 21 reaches the stream.
    // That is why the load below reports GRZ_REPORT_SCHEMA and not 21.
    EXPECT_EQ(stored, Long(4));

    LoadExchange(stored, [](CGRZPropExchange* px) {
        CGRZPropExchangeSection section(px->OpenSection("Header"));
        EXPECT_TRUE(section->IsLoading());
        EXPECT_EQ(section->GetSchema(), static_cast<int>(GRZ_REPORT_SCHEMA));
    });
}

TEST(PropExchangeArchiveTest, SectionsNestOnlySoDeep)
{
    // Each level is held until the end, as a nested reader holds its sections.
    auto open = [](CGRZPropExchange* px, int levels) {
        std::vector<CGRZPropExchangeSection> sections;
        CGRZPropExchange* current = px;
        for (int level = 0; level < levels; ++level)
        {
            sections.emplace_back(current->OpenSection("Children"));
            current = sections.back().get();
        }
    };
    // The limit itself still has to open; one level more has to fail. Opening sections reads
    // nothing, so an empty stream will do for both.
    const int deepest = CGRZPropExchangeArchive::GetMaxDepth();
    long live = LiveObjects();
    EXPECT_EQ(LoadExchangeFailure(Bytes{}, [&](CGRZPropExchange* px) { open(px, deepest); }), kNoFailure);
    EXPECT_EQ(LoadExchangeFailure(Bytes{}, [&](CGRZPropExchange* px) { open(px, deepest + 1); }),
              CArchiveException::genericException);
    // When the last level throws, the vector is unwound and lets go of the sections it held, so no
    // counted object may remain.
    EXPECT_EQ(LiveObjects(), live);
}

TEST(PropExchangeArchiveTest, SchemaMarkerIsWrittenBeforeTheState)
{
    EXPECT_EQ(StoreExchange([](CGRZPropExchange* px) { px->ExchangeSchema(); }), Marker(34));

    int schema = 0;
    long next = 0;
    // Reads a long after the schema, to show that exactly the marker and the schema, 8 bytes, were
    // used up.
    const ExchangeAction readMarked = [&](CGRZPropExchange* px) {
        px->ExchangeSchema();
        schema = px->GetSchema();
        ExchangeLong(px, "Next", next);
    };
    // 23 differs from the schema stored above, so it can only come from the stream.
    LoadExchange(Marker(23) + Long(5), readMarked);
    EXPECT_EQ(schema, 23);
    EXPECT_EQ(next, 5);
}

TEST(PropExchangeArchiveTest, DataWithoutTheMarkerLoadsWithSchema17)
{
    struct Case
    {
        const char* stream;
        Bytes bytes;
        std::vector<BYTE> rest; // what can still be read after the schema
    };
    // Long(0x0FF0ADBE) lies in the stream as BE AD F0 0F and differs from the marker in its first
    // byte only. The second case is the marker without its last byte, which must not count as one.
    const Case cases[] = {
        {"a long follows", Long(0x0FF0ADBE), Bytes{0xBE, 0xAD, 0xF0, 0x0F}},
        {"fewer than 4 bytes", Bytes{0xBF, 0xAD, 0xF0}, Bytes{0xBF, 0xAD, 0xF0}},
        {"nothing", Bytes{}, Bytes{}},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stream);
        LoadExchange(test.bytes, [&](CGRZPropExchange* px) {
            px->ExchangeSchema();
            EXPECT_EQ(px->GetSchema(), static_cast<int>(GRZ_REPORT_SCHEMA_UNMARKED));
            // ExchangeSchema has to look at the bytes to know that they are no marker, so reading
            // them again here shows that none of them was lost.
            std::vector<BYTE> rest(test.rest.size());
            if (!rest.empty())
                px->Read(rest.data(), static_cast<UINT>(rest.size()));
            EXPECT_EQ(rest, test.rest);
            BYTE beyond;
            // One byte more has to fail, which shows that nothing was given back twice.
            EXPECT_THROW(px->Read(&beyond, 1), CArchiveException);
        });
    }
}

// [SECTION] Objects with their class

TEST(PropExchangeArchiveTest, ClassesAreWrittenOnceThenByIndex)
{
    CNote note;
    note.m_value = 1;
    CLongNote longNote;
    longNote.m_value = 2;
    longNote.m_text = "two";
    Bytes stored = StoreExchange([&](CGRZPropExchange* px) {
        // Each object is written twice. Only its class is shortened the second time; its state is
        // stored again in full, with no reference to the first copy.
        CNote* notes[] = {&note, &longNote, &note, &longNote};
        for (CNote* written : notes)
            ExchangeObject(px, written);
    });
    // The note class takes index 1 and its object 2; the long note class 3, its object 4.
    const Bytes expected = NewClassTag("CNote") + Long(1) + NewClassTag("CLongNote") + Long(2) + Str("two") +
                           ClassIndex(1) + Long(1) + ClassIndex(3) + Long(2) + Str("two");
    EXPECT_EQ(stored, expected);

    long live = LiveObjects();
    // The loads fill these pointers, each with a new object of the class the stream names.
    std::vector<CNote*> read(4, nullptr);
    LoadExchange(stored, [&](CGRZPropExchange* px) {
        for (CNote*& loaded : read)
            ExchangeObject(px, loaded);
    });
    // Four separate objects, although only two were stored, twice each: a load does not restore
    // which entries were the same object. The test stops if the number is wrong, since the lines
    // below use all four.
    ASSERT_EQ(LiveObjects(), live + 4);
    EXPECT_EQ(read[0]->GetRuntimeClass(), RUNTIME_CLASS(CNote));
    EXPECT_EQ(read[1]->GetRuntimeClass(), RUNTIME_CLASS(CLongNote));
    EXPECT_EQ(read[2]->m_value, 1);
    EXPECT_STREQ(static_cast<CLongNote*>(read[3])->m_text, "two");
    // The caller holds a reference to each loaded object and has to give it back; without this the
    // live count below would not return to its start.
    for (CNote* loaded : read)
        loaded->InternalRelease();
    EXPECT_EQ(LiveObjects(), live);
}

TEST(PropExchangeArchiveTest, ObjectsTakeTheSchemaOfTheirClass)
{
    int schema = 0;
    CNote* read = nullptr;
    // The stream as a whole says 34 and the class tag says 17, so the two can be told apart in the
    // section that read the object.
    LoadExchange(Marker(34) + NewClassTag("CNote", 17) + Long(8), [&](CGRZPropExchange* px) {
        px->ExchangeSchema();
        CGRZPropExchangeSection section(px->OpenSection("Note"));
        ExchangeObject(section.get(), read);
        // Asked after the load, because the schema of the class is known only once its tag has
        // been read.
        schema = section->GetSchema();
    });
    EXPECT_EQ(schema, 17);
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->m_value, 8);
    read->InternalRelease();
}

TEST(PropExchangeArchiveTest, UnsuitableObjectsFailAndLeaveNothingBehind)
{
    struct Case
    {
        const char* stream;
        Bytes bytes;
        int cause;
    };
    // The first three name a class that is unknown, is no CNote or cannot be created by name.
    // ClassIndex(1) comes before any class was written. In the cut streams the text claims 5
    // characters and has one, and the second note has one byte of its 4. Only the last case loads
    // a first object.
    const Case cases[] = {
        {"unknown class", NewClassTag("CNoSuchNote") + Long(1), CArchiveException::badClass},
        {"another persistent class", NewClassTag("CStranger"), CArchiveException::badClass},
        {"a class that is not persistent", NewClassTag("CGRZPropExchangeArchive"), CArchiveException::badClass},
        {"an index never given", ClassIndex(1), CArchiveException::badIndex},
        {"properties cut short", NewClassTag("CLongNote") + Long(1) + Bytes{5, 'a'}, CArchiveException::endOfFile},
        {"second object cut short", NewClassTag("CNote") + Long(1) + ClassIndex(1) + Bytes{1},
         CArchiveException::endOfFile},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.stream);
        long live = LiveObjects();
        CNote* first = nullptr;
        CNote* second = nullptr;
        EXPECT_EQ(LoadExchangeFailure(test.bytes,
                                      [&](CGRZPropExchange* px) {
                                          ExchangeObject(px, first);
                                          ExchangeObject(px, second);
                                      }),
                  test.cause);
        // An object whose state was cut short may not be handed out: the pointer stays null, and
        // the reader has to release what it had created.
        EXPECT_EQ(second, nullptr);
        // A first object that came through whole belongs to this test, even though the load failed
        // after it.
        if (first)
            first->InternalRelease();
        EXPECT_EQ(LiveObjects(), live);
    }
}

// [SECTION] The rest of the interface

TEST(PropExchangeArchiveTest, LocaleIsOneValueForTheProcess)
{
    // The rest of the test builds on the unset value -1, so it stops if something earlier in the
    // process left another locale.
    ASSERT_EQ(CGRZPropExchange::GetLocale(), -1);
    EXPECT_EQ(StoreExchange([](CGRZPropExchange* px) { px->ExchangeLocale(); }), Long(-1));

    LoadExchange(Long(1033), [](CGRZPropExchange* px) { px->ExchangeLocale(); });
    EXPECT_EQ(CGRZPropExchange::GetLocale(), 1033);
    EXPECT_EQ(StoreExchange([](CGRZPropExchange* px) { px->ExchangeLocale(); }), Long(1033));

    // Besides testing a load of -1, this puts the process back to where the test found it; later
    // tests would otherwise see 1033.
    LoadExchange(Long(-1), [](CGRZPropExchange* px) { px->ExchangeLocale(); });
    EXPECT_EQ(CGRZPropExchange::GetLocale(), -1);
}

TEST(PropExchangeArchiveTest, ArchiveExchangeIsSequentialAndKeepsEveryProperty)
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    CGRZPropExchangeArchive px(archive);
    // The archive holds no names, so a property left out for being at its default would shift all
    // that follow it. Each one is therefore stored, and has to be read in the order it was
    // written.
    EXPECT_FALSE(px.CanOmitDefaults());
    EXPECT_TRUE(px.IsSequential());
    // For this exchange the opened archive is the one it writes to itself, so bytes put there
    // directly fall in line with its own output.
    CArchive* opened = px.OpenArchive("Raw");
    EXPECT_EQ(opened, &archive);
    *opened << WORD(0x0102);
    // Must leave the archive open for use: the count and the text below still go through it.
    px.CloseArchive("Raw", opened);
    px.WriteCount(0x10000);
    px.Write("ab", 2);
    // Flushes the archive; the file could otherwise lack the last bytes when they are taken.
    archive.Close();
    EXPECT_EQ(file.Detach(), Word(0x0102) + Word(0xFFFF) + Long(0x10000) + Text("ab"));
}
