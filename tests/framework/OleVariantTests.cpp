/*
 * Exercises the conversions between ANSI text and BSTR, and the COleVariant wrapper around
 * VARIANT: construction, copying, moving, type changes, text output and comparison. The tests run
 * one operation and then read the VARIANT fields directly, where vt tells which union member is
 * valid. Ownership shows in the BSTR pointers: a copy must have a new one, a move must hand over
 * the same one. Texts that depend on regional settings are built from the user's locale at run
 * time, so the expectations hold on differently configured machines.
 */
#include "framework/ole/OleVariant.h"

#include <gtest/gtest.h>

#include <cstring>
#include <type_traits>

// Pointers convert implicitly to bool, so a bool constructor could accept this argument and
// quietly make a VT_BOOL. The check turns such a call into a compile error.
static_assert(!std::is_constructible_v<COleVariant, const wchar_t*>, "a wide text must not become a bool");
static_assert(!std::is_constructible_v<COleVariant, VARIANT*>, "a VARIANT* must not become a bool");
// Shutting out the other pointers must not shut out char*, which needs a qualification conversion
// to match a const char* parameter.
static_assert(std::is_constructible_v<COleVariant, char*>, "a writable ANSI text is still a text");

namespace {

// Uses EXPECT because the ASSERT macros need a function that returns void. GetLocaleInfoA returns
// 0 on failure; the test is then marked failed but goes on.
CString UserDecimalSeparator()
{
    char text[8] = {};
    EXPECT_GT(GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_SDECIMAL, text, sizeof(text)), 0);
    return text;
}

// Setting vt by hand is enough: VT_NULL carries no payload, and a default value is VT_EMPTY, so no
// text is lost by overwriting the type.
COleVariant MakeNull()
{
    COleVariant value;
    value.vt = VT_NULL;
    return value;
}

} // namespace

TEST(BstrTextTest, ConvertsBothWays)
{
    for (const char* text : {"", "x", "Report control", "tab\tand\r\nlines"}) {
        SCOPED_TRACE(text);
        BSTR wide = TextToBstr(text);
        ASSERT_NE(wide, nullptr);
        EXPECT_EQ(SysStringLen(wide), std::strlen(text));
        EXPECT_STREQ(BstrToText(wide), text);
        SysFreeString(wide);
    }
    // A null text gives an allocated BSTR of length 0, not a null pointer. In the other direction
    // a null BSTR reads as "", following the COM convention that null and empty mean the same.
    BSTR empty = TextToBstr(nullptr);
    ASSERT_NE(empty, nullptr);
    EXPECT_EQ(SysStringLen(empty), 0u);
    SysFreeString(empty);
    EXPECT_STREQ(BstrToText(nullptr), "");
}

TEST(BstrTextTest, KeepsEmbeddedNulls)
{
    // The length is given explicitly, since SysAllocString would stop at the first null and keep
    // only "a". The result is checked by length and index for the same reason: a C string
    // comparison would not see the 'b'.
    BSTR wide = SysAllocStringLen(L"a\0b", 3);
    CString text = BstrToText(wide);
    SysFreeString(wide);
    ASSERT_EQ(text.GetLength(), 3);
    EXPECT_EQ(text[1], '\0');
    EXPECT_EQ(text[2], 'b');
}

TEST(OleVariantTest, ConstructorsSetTypeAndValue)
{
    EXPECT_EQ(COleVariant().vt, VT_EMPTY);

    COleVariant text("abc");
    ASSERT_EQ(text.vt, VT_BSTR);
    EXPECT_STREQ(text.bstrVal, L"abc");
    COleVariant fromString(CString("def"));
    ASSERT_EQ(fromString.vt, VT_BSTR);
    EXPECT_STREQ(fromString.bstrVal, L"def");
    COleVariant fromNull(static_cast<const char*>(nullptr));
    ASSERT_EQ(fromNull.vt, VT_BSTR);
    // SysStringLen also gives 0 for a null BSTR, so this settles the type and the length but not
    // whether a string was allocated.
    EXPECT_EQ(SysStringLen(fromNull.bstrVal), 0u);

    COleVariant fromInt(7);
    EXPECT_EQ(fromInt.vt, VT_I4);
    EXPECT_EQ(fromInt.lVal, 7);
    // -70000 lies below the 16-bit minimum of -32768, so a value narrowed to a short on the way
    // would show here.
    COleVariant fromLong(-70000L);
    EXPECT_EQ(fromLong.vt, VT_I4);
    EXPECT_EQ(fromLong.lVal, -70000);
    COleVariant fromShort(static_cast<short>(-3));
    EXPECT_EQ(fromShort.vt, VT_I2);
    EXPECT_EQ(fromShort.iVal, -3);
    COleVariant fromDouble(2.25);
    EXPECT_EQ(fromDouble.vt, VT_R8);
    EXPECT_EQ(fromDouble.dblVal, 2.25);
    COleVariant fromTrue(true);
    EXPECT_EQ(fromTrue.vt, VT_BOOL);
    // VARIANT_TRUE is -1, not 1, so a C++ bool stored without translation would fail.
    EXPECT_EQ(fromTrue.boolVal, VARIANT_TRUE);
    EXPECT_EQ(COleVariant(false).boolVal, VARIANT_FALSE);

    COleDateTime day(2024, 2, 29, 12, 0, 0);
    COleVariant fromDate(day);
    EXPECT_EQ(fromDate.vt, VT_DATE);
    EXPECT_EQ(fromDate.date, day.m_dt);
    // The status decides the type: a date marked null becomes VT_NULL, although it started as a
    // copy of a valid day.
    COleDateTime nullDay = day;
    nullDay.SetStatus(COleDateTime::null);
    EXPECT_EQ(COleVariant(nullDay).vt, VT_NULL);
}

// A BSTR has one owner that frees it, so two values sharing a pointer would free it twice. The
// copy constructor, assignment from a variant and construction from a raw VARIANT are checked for
// a separate pointer.
TEST(OleVariantTest, CopiesOwnTheirText)
{
    COleVariant original("shared?");
    COleVariant copy(original);
    ASSERT_EQ(copy.vt, VT_BSTR);
    EXPECT_NE(copy.bstrVal, original.bstrVal);
    EXPECT_STREQ(copy.bstrVal, L"shared?");

    COleVariant assigned(5);
    assigned = original;
    ASSERT_EQ(assigned.vt, VT_BSTR);
    EXPECT_NE(assigned.bstrVal, original.bstrVal);

    VARIANT raw;
    VariantInit(&raw);
    raw.vt = VT_BSTR;
    raw.bstrVal = SysAllocString(L"raw");
    COleVariant fromRaw(raw);
    EXPECT_NE(fromRaw.bstrVal, raw.bstrVal);
    assigned = raw;
    EXPECT_STREQ(assigned.bstrVal, L"raw");
    // This frees the raw text. That fromRaw can still be read afterwards shows it does not lean on
    // raw's memory.
    VariantClear(&raw);
    EXPECT_STREQ(fromRaw.bstrVal, L"raw");

    // An assignment that cleared its target before copying would free the very text it is about to
    // copy.
    assigned = assigned;
    EXPECT_STREQ(assigned.bstrVal, L"raw");
}

// One BSTR travels through source, target, other, detached and attached without being reallocated.
// The giver is left VT_EMPTY at each step, so there is one owner at a time.
TEST(OleVariantTest, MovesAndDetachHandOverTheText)
{
    COleVariant source("moved");
    BSTR text = source.bstrVal;
    COleVariant target(std::move(source));
    EXPECT_EQ(source.vt, VT_EMPTY);
    EXPECT_EQ(target.bstrVal, text);

    COleVariant other(1.5);
    other = std::move(target);
    EXPECT_EQ(target.vt, VT_EMPTY);
    ASSERT_EQ(other.vt, VT_BSTR);
    EXPECT_EQ(other.bstrVal, text);

    // The result is a plain VARIANT without a destructor; its text would leak if it were neither
    // attached again nor cleared.
    VARIANT detached = other.Detach();
    EXPECT_EQ(other.vt, VT_EMPTY);
    EXPECT_EQ(detached.bstrVal, text);

    COleVariant attached(3);
    attached.Attach(detached);
    EXPECT_EQ(detached.vt, VT_EMPTY);
    ASSERT_EQ(attached.vt, VT_BSTR);
    EXPECT_EQ(attached.bstrVal, text);

    attached.Clear();
    EXPECT_EQ(attached.vt, VT_EMPTY);
}

// A constructor cannot return an HRESULT, so the failure is kept in the value: the type becomes
// VT_ERROR and scode holds the failing code.
TEST(OleVariantTest, ACopyThatFailsHoldsTheError)
{
    VARIANT bad;
    VariantInit(&bad);
    bad.vt = 0x7FF; // no such type
    COleVariant copy(bad);
    EXPECT_EQ(copy.vt, VT_ERROR);
    EXPECT_TRUE(FAILED(copy.scode));
}

TEST(OleVariantTest, NumbersToTextAndBackInTheUserLocale)
{
    CString separator = UserDecimalSeparator();
    COleVariant value(2.5);
    // Where the separator is a comma, 2.5 must read "2,5".
    EXPECT_EQ(value.ToText(), "2" + separator + "5");
    ASSERT_EQ(value.ChangeType(VT_BSTR), S_OK);
    ASSERT_EQ(value.vt, VT_BSTR);
    ASSERT_EQ(value.ChangeType(VT_R8), S_OK);
    EXPECT_EQ(value.dblVal, 2.5);

    COleVariant typed(CString("1") + separator + "25");
    COleVariant number;
    // The two-argument form reads from typed and stores the result in number, whereas the
    // one-argument form converts a value in place.
    ASSERT_EQ(number.ChangeType(VT_R8, &typed), S_OK);
    EXPECT_EQ(number.dblVal, 1.25);
    EXPECT_EQ(typed.vt, VT_BSTR); // the source is left alone

    EXPECT_STREQ(COleVariant(1234).ToText(), "1234");
    EXPECT_STREQ(COleVariant(static_cast<short>(-12)).ToText(), "-12");
    COleVariant fromText("42");
    ASSERT_EQ(fromText.ChangeType(VT_I4), S_OK);
    EXPECT_EQ(fromText.lVal, 42);
}

// On failure the destination keeps its type and value, both when converting from another variant
// and in place, so a caller can try a conversion without saving the old value first.
TEST(OleVariantTest, AFailedConversionLeavesTheValue)
{
    COleVariant number(17);
    COleVariant letters("letters");
    EXPECT_TRUE(FAILED(number.ChangeType(VT_I4, &letters)));
    ASSERT_EQ(number.vt, VT_I4);
    EXPECT_EQ(number.lVal, 17);

    EXPECT_TRUE(FAILED(letters.ChangeType(VT_R8)));
    ASSERT_EQ(letters.vt, VT_BSTR);
    EXPECT_STREQ(letters.bstrVal, L"letters");
}

TEST(OleVariantTest, TextToDateInTheUserLocale)
{
    SYSTEMTIME time = {};
    time.wYear = 2024;
    time.wMonth = 3;
    time.wDay = 15;
    char text[64] = {};
    // The system's own formatter supplies the text, so day, month and separators come in the order
    // the locale expects when it is parsed back.
    ASSERT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, sizeof(text)), 0);
    COleVariant value(text);
    ASSERT_EQ(value.ChangeType(VT_DATE), S_OK);
    EXPECT_EQ(value.date, COleDateTime(2024, 3, 15, 0, 0, 0).m_dt);
    // Midnight has no fractional part in a date value, so the text shows no time and equals the
    // short date.
    EXPECT_STREQ(value.ToText(), text);
}

// With VT_BYREF the variant holds a pointer to the caller's long, which must stay alive while it
// is read. ChangeType yields a plain VT_I4 with the value 99 itself.
TEST(OleVariantTest, ByReferenceValuesAreReadThroughTheReference)
{
    long target = 99;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_BYREF | VT_I4;
    reference.plVal = &target;
    COleVariant value;
    ASSERT_EQ(value.ChangeType(VT_I4, &reference), S_OK);
    EXPECT_EQ(value.vt, VT_I4);
    EXPECT_EQ(value.lVal, 99);
    EXPECT_STREQ(COleVariant(reference).ToText(), "99");
}

// Empty converts to a default, "" or 0, while null refuses conversion with a failure code. ToText
// returns just a text, so for null it gives "".
TEST(OleVariantTest, EmptyAndNullValues)
{
    COleVariant empty;
    EXPECT_STREQ(empty.ToText(), "");
    COleVariant number;
    ASSERT_EQ(number.ChangeType(VT_I4, &empty), S_OK);
    EXPECT_EQ(number.lVal, 0);

    COleVariant null = MakeNull();
    EXPECT_STREQ(null.ToText(), "");
    EXPECT_TRUE(FAILED(number.ChangeType(VT_I4, &null)));
    EXPECT_EQ(number.lVal, 0);
    EXPECT_TRUE(FAILED(null.ChangeType(VT_BSTR)));
    EXPECT_EQ(null.vt, VT_NULL);

    COleVariant copy(null);
    EXPECT_EQ(copy.vt, VT_NULL);
}

TEST(OleVariantTest, CompareOrdersValuesOfMixedTypes)
{
    // A VT_DATE counts days from 30 December 1899: 1 January 2024 is 45292.0, and the following
    // day is 45293.0 and so compares greater. An empty value equals both 0 and "".
    struct
    {
        COleVariant left;
        COleVariant right;
        ULONG flags;
        HRESULT expected;
    } const cases[] = {
        {COleVariant(1), COleVariant(2), 0, VARCMP_LT},
        {COleVariant(2.5), COleVariant(2), 0, VARCMP_GT},
        {COleVariant(2L), COleVariant(2.0), 0, VARCMP_EQ},
        {COleVariant(static_cast<short>(-1)), COleVariant(0.5), 0, VARCMP_LT},
        {COleVariant(true), COleVariant(0), 0, VARCMP_LT}, // VARIANT_TRUE is -1
        {COleVariant(COleDateTime(2024, 1, 1, 0, 0, 0)), COleVariant(45292.0), 0, VARCMP_EQ},
        {COleVariant(COleDateTime(2024, 1, 2, 0, 0, 0)), COleVariant(45292.0), 0, VARCMP_GT},
        {COleVariant("abc"), COleVariant("abd"), 0, VARCMP_LT},
        {COleVariant("abc"), COleVariant("ABC"), NORM_IGNORECASE, VARCMP_EQ},
        {COleVariant("abd"), COleVariant("ABC"), NORM_IGNORECASE, VARCMP_GT},
        {COleVariant(""), COleVariant("a"), 0, VARCMP_LT},
        {COleVariant(11), COleVariant("10"), 0, VARCMP_LT}, // a number sorts before any text
        {COleVariant(COleDateTime(2024, 1, 1, 0, 0, 0)), COleVariant("1"), 0, VARCMP_LT},
        {COleVariant(), COleVariant(0), 0, VARCMP_EQ},
        {COleVariant(), COleVariant(""), 0, VARCMP_EQ},
        {MakeNull(), COleVariant(1), 0, VARCMP_NULL},
        {COleVariant("x"), MakeNull(), 0, VARCMP_NULL},
    };
    for (const auto& c : cases) {
        // The type is printed too, because the text alone cannot tell the number 1 from the text
        // "1".
        SCOPED_TRACE(testing::Message() << c.left.ToText().GetString() << " (" << c.left.vt << ") vs "
                                        << c.right.ToText().GetString() << " (" << c.right.vt << ")");
        EXPECT_EQ(c.left.Compare(c.right, c.flags), c.expected);
        // Swapping the operands turns less into greater and back; equal and null results stay the
        // same.
        HRESULT reversed = c.expected == VARCMP_LT ? VARCMP_GT : c.expected == VARCMP_GT ? VARCMP_LT : c.expected;
        EXPECT_EQ(c.right.Compare(c.left, c.flags), reversed);
    }
}

TEST(OleVariantTest, CompareWithoutIgnoreCaseTellsCaseApart)
{
    COleVariant lower("abc");
    COleVariant upper("ABC");
    HRESULT result = lower.Compare(upper);
    EXPECT_TRUE(result == VARCMP_LT || result == VARCMP_GT);
    // VARCMP_LT is 0 and VARCMP_GT is 2, so subtracting from their sum gives the opposite result:
    // 2 - 0 = 2 and 2 - 2 = 0. Which case sorts first is left open.
    EXPECT_EQ(upper.Compare(lower), VARCMP_LT + VARCMP_GT - result);
    EXPECT_EQ(lower.Compare(upper, NORM_IGNORECASE), VARCMP_EQ);
}

TEST(OleVariantTest, CompareReportsValuesItCannotCompare)
{
    VARIANT raw;
    VariantInit(&raw);
    raw.vt = VT_ARRAY | VT_I4;
    raw.parray = SafeArrayCreateVector(VT_I4, 0, 2);
    ASSERT_NE(raw.parray, nullptr);
    COleVariant array;
    // Attach hands the safe array over to the variant, so raw must not be cleared as well.
    array.Attach(raw);
    // The VARCMP results are not failure codes, so FAILED tells "cannot compare" from any
    // ordering, whichever side the array is on.
    EXPECT_TRUE(FAILED(array.Compare(COleVariant(1))));
    EXPECT_TRUE(FAILED(COleVariant(1).Compare(array)));
    EXPECT_STREQ(array.ToText(), "");
}
