/*
 * Pins down how the string class slices, searches, splits, compares and formats text, loads it
 * from resources and converts it to and from wide text. The cases stand alone and share no state.
 * Those with text in several scripts need char text to be UTF-8, which a case of its own checks;
 * when that one fails, look there first.
 */
#include "framework/core/String.h"
#include "tests/support/Scripts.h"

#include <gtest/gtest.h>

TEST(CStringTest, SlicesClampToTheText)
{
    CString text("Report");
    EXPECT_STREQ(text.Left(3), "Rep");
    EXPECT_STREQ(text.Right(3), "ort");
    EXPECT_STREQ(text.Mid(2, 2), "po");
    EXPECT_STREQ(text.Mid(4), "rt");
    // A count past the end takes the whole text, a start past the end gives empty text, and a
    // negative count acts as zero.
    EXPECT_STREQ(text.Left(20), "Report");
    EXPECT_STREQ(text.Mid(10), "");
    EXPECT_STREQ(text.Right(-1), "");
}

TEST(CStringTest, FindAndReplace)
{
    CString text("a,b,,c");
    EXPECT_EQ(text.Find(','), 1);
    // The second argument is the index where the search starts, yet the result still counts from
    // the start of the text.
    EXPECT_EQ(text.Find(',', 2), 3);
    EXPECT_EQ(text.Find("x"), -1);
    EXPECT_EQ(text.ReverseFind(','), 4);
    // Replace returns the number of matches, Remove the number of characters taken out: three
    // commas become six semicolons.
    EXPECT_EQ(text.Replace(",", ";;"), 3);
    EXPECT_STREQ(text, "a;;b;;;;c");
    EXPECT_EQ(text.Remove(';'), 6);
    EXPECT_STREQ(text, "abc");
}

TEST(CStringTest, TokenizeSkipsEmptyTokens)
{
    CString text(" one  two ");
    // pos carries the scan from one call to the next, so the same variable must be passed each
    // time. It becomes -1 when no token is left.
    int pos = 0;
    EXPECT_STREQ(text.Tokenize(" ", pos), "one");
    EXPECT_STREQ(text.Tokenize(" ", pos), "two");
    EXPECT_STREQ(text.Tokenize(" ", pos), "");
    EXPECT_EQ(pos, -1);
}

TEST(CStringTest, CompareFollowsMultibyteRules)
{
    EXPECT_EQ(CString("abc").Compare("abc"), 0);
    EXPECT_LT(CString("abc").Compare("abd"), 0);
    EXPECT_EQ(CString("ABC").CompareNoCase("abc"), 0);
    EXPECT_GT(CString("b").CompareNoCase("A"), 0);
    EXPECT_TRUE(CString("x") == "x");
}

TEST(CStringTest, CaseMappingAndTrim)
{
    CString text("  MiXed Case\t");
    text.Trim();
    EXPECT_STREQ(text, "MiXed Case");
    EXPECT_STREQ(CString(text).MakeLower(), "mixed case");
    EXPECT_STREQ(CString(text).MakeUpper(), "MIXED CASE");
}

TEST(CStringTest, FormatUsesPrintfRules)
{
    CString text;
    // %2.0f pads 7 with a space to two places, and %.4i pads 12 with zeros to four digits.
    text.Format("Item %2.0f / %.4i / %s", 7.0, 12, "x");
    EXPECT_STREQ(text, "Item  7 / 0012 / x");
    text.AppendFormat("%c", '!');
    EXPECT_STREQ(text, "Item  7 / 0012 / x!");
}

TEST(CStringTest, LoadStringReadsTheStringTable)
{
    CString text;
    EXPECT_TRUE(text.LoadString(101));
    EXPECT_STREQ(text, "Loaded from the table");
    EXPECT_FALSE(text.LoadString(4242));
}

TEST(CStringTest, BufferRoundTrip)
{
    CString text;
    char* buffer = text.GetBuffer(16);
    strcpy(buffer, "filled");
    // ReleaseBuffer takes the new length from the terminating zero, so the text must be terminated
    // before this call.
    text.ReleaseBuffer();
    EXPECT_EQ(text.GetLength(), 6);
    EXPECT_STREQ(text, "filled");
}

// The programs set UTF-8 as their active code page in their manifest; the suites carry
// the same manifest, so char text here is UTF-8 as it is in the program.
TEST(CodePageTest, ProgramsRunWithUtf8AsTheirActiveCodePage)
{
    EXPECT_EQ(GetACP(), static_cast<UINT>(CP_UTF8));
}

class ScriptConversionTest : public ::testing::TestWithParam<ScriptSample>
{
};

TEST_P(ScriptConversionTest, AnsiAndWideTextConvertWithoutLoss)
{
    EXPECT_EQ(ToWide(GetParam().text), std::wstring(GetParam().wide));
    EXPECT_STREQ(FromWide(GetParam().wide), GetParam().text);
}

INSTANTIATE_TEST_SUITE_P(Scripts, ScriptConversionTest, ::testing::ValuesIn(kScriptSamples),
                         [](const ::testing::TestParamInfo<ScriptSample>& info) { return std::string(info.param.script); });

TEST(CStringTest, CaseRulesHoldInEveryScript)
{
    // Letters are mapped one by one: the capital sigma that ends the Greek name becomes the
    // ordinary small sigma, not the form used at the end of a word.
    struct Case
    {
        const char* upper;
        const char* lower;
    } cases[] = {
        {u8"ŁUKASZ ŻÓŁĆ", u8"łukasz żółć"},
        {u8"ΔΗΜΉΤΡΗΣ", u8"δημήτρησ"},
        {u8"ИВАН ПЕТРОВ", u8"иван петров"},
        {u8"山田 ABC", u8"山田 abc"},
        {u8"PARTY 🎉", u8"party 🎉"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.lower);
        EXPECT_STREQ(CString(test.upper).MakeLower(), test.lower);
        EXPECT_STREQ(CString(test.lower).MakeUpper(), test.upper);
        EXPECT_EQ(CString(test.upper).CompareNoCase(test.lower), 0);
        EXPECT_NE(CString(test.upper).Compare(test.lower), 0);
    }
    EXPECT_LT(CString(u8"łukasz").CompareNoCase(u8"ŁUKASZA"), 0);
    EXPECT_GT(CString(u8"żółwie").CompareNoCase(u8"ŻÓŁW"), 0);
    // The stroke makes a different letter, not a different case, so ignoring case does not make
    // these equal.
    EXPECT_NE(CString(u8"Łukasz").CompareNoCase("Lukasz"), 0);
}
