/*
 * Compares the captions that the number item writes itself with those of snprintf, byte for byte
 * and length for length. The first test runs each generated format against each value and also
 * pins down which combinations the writer may decline by returning -1. The second test feeds it
 * values and widths it must decline, then checks that GetCaption still returns the printf text for
 * them. WriteCaption and GetCaption thus belong together: a negative length is no error but the
 * signal to fall back.
 */
#include "ModelTestSupport.h"

#include "report/model/ReportRecordItemNumber.h"

#include <cfloat>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

using NumberCaptionTest = ModelTest;

namespace
{
// Every number format an item accepts, built from flags, widths, precisions and
// conversions, with text around some of them.
std::vector<std::string> NumberFormats()
{
    // The loops follow the order printf requires: flags, width, precision, conversion. They give
    // 11 * 5 * 10 * 8 = 4400 formats, and the seven below add text before and after the conversion
    // and doubled percent signs.
    std::vector<std::string> formats;
    for (const char* flags : {"", "-", "+", " ", "#", "0", "+0", "- ", "-#", " 0", "-+0#"})
        for (const char* width : {"", "1", "2", "12", "40"})
            for (const char* precision : {"", ".", ".0", ".1", ".2", ".3", ".6", ".12", ".17", ".30"})
                for (const char* conversion : {"f", "e", "E", "g", "G", "lf", "le", "lg"})
                    formats.push_back(std::string("%") + flags + width + precision + conversion);
    for (const char* format : {"Item %2.0f", "%%%.2f%%", "$ %.2f", "x%0.fy", "%0.f", "100%% %g of", "%e%%"})
        formats.push_back(format);
    return formats;
}

// Chosen for the places where writers go wrong. 0.5, 1.5 and 2.5 are exact ties at no decimals,
// 999.9995 carries into a new digit at three, and -0.0 must keep its sign. 999999 and 1e6 lie on
// either side of the point where %g turns to an exponent ("999999", "1e+06"), as do 0.0001 and
// 1e-5. 5e-324 and DBL_MAX are the ends of the range.
const double numberValues[] = {0.0,
                               -0.0,
                               1,
                               -1,
                               0.5,
                               1.5,
                               2.5,
                               -2.5,
                               0.125,
                               0.1,
                               2.0 / 3.0,
                               9.5,
                               99.5,
                               999.9995,
                               123456.789,
                               -123.456,
                               1e-5,
                               0.0001,
                               1e15,
                               1e16,
                               123456789012345678.0,
                               1e21,
                               1e100,
                               1e300,
                               -1e-300,
                               5e-324,
                               DBL_MIN,
                               DBL_MAX,
                               720,
                               999999,
                               1e6};
} // namespace

// The caption is written as the runtime's printf writes it, for every accepted format.
TEST_F(NumberCaptionTest, WrittenAsPrintfWritesIt)
{
    // Large enough for the longest result: DBL_MAX with 30 decimals takes 309 digits, a point and
    // the decimals, 340 characters before any sign.
    static char expected[4096];
    static char written[4096];
    int compared = 0;
    for (const std::string& format : NumberFormats())
    {
        // Stops the test at the first refused format, before that string is handed to snprintf.
        ASSERT_TRUE(CGRZReportRecordItem::IsSafeFormat(format.c_str(), CGRZReportRecordItem::numberFormat)) << format;
        // The last character is the conversion in all formats from the loops, "lg" included. The
        // formats with text around them contain no '#', so they never count as alternate.
        const bool alternateGeneral = format.find('#') != std::string::npos &&
                                      (format.back() == 'g' || format.back() == 'G');
        for (double value : numberValues)
        {
            const int expectedLength = std::snprintf(expected, sizeof(expected), format.c_str(), value);
            const int length = CGRZReportRecordItemNumber::WriteCaption(written, sizeof(written), format.c_str(), value);
            if (alternateGeneral)
            {
                // Left to printf.
                EXPECT_EQ(length, -1) << format;
                continue;
            }
            if (length < 0)
            {
                // Left to printf: only g conversions padded around a whole number that ends in zeros.
                EXPECT_TRUE(format.back() == 'g' || format.back() == 'G') << format;
                // Blanks behind the number come from the '-' flag and have to go before the last
                // digit can be read. For 720, "%-12g" gives "720" and nine blanks, which leaves
                // "720": no point, no exponent and a final 0, so declining it is allowed.
                std::string digits = expected;
                digits.erase(digits.find_last_not_of(' ') + 1);
                EXPECT_EQ(digits.find_first_of(".eE"), std::string::npos) << format << " " << expected;
                EXPECT_EQ(digits.back(), '0') << format << " " << expected;
                continue;
            }
            ASSERT_EQ(length, expectedLength) << format << " " << expected;
            ASSERT_STREQ(written, expected) << format;
            ++compared;
        }
    }
    // Without this the test would also pass if the writer declined everything it is permitted to
    // decline and no text were ever compared.
    EXPECT_GT(compared, 0);
}

// Values and texts it does not write are left to printf, which the caption then comes from.
TEST_F(NumberCaptionTest, LeavesToPrintfWhatItDoesNotWrite)
{
    // Kept small on purpose: 123456789012345.00 needs 18 characters and "%40f" needs 40, so
    // neither fits into 16.
    char written[16];
    struct Case
    {
        const char* format;
        double value;
    };
    const Case cases[] = {
        {"%f", std::numeric_limits<double>::infinity()},
        {"%f", -std::numeric_limits<double>::infinity()},
        {"%g", std::numeric_limits<double>::quiet_NaN()},
        {"%#g", 1.5},
        {"%.2f", 123456789012345.0}, // longer than the buffer
        {"%40f", 1.0},               // padded past the buffer
    };
    for (const Case& test : cases)
        EXPECT_EQ(CGRZReportRecordItemNumber::WriteCaption(written, sizeof(written), test.format, test.value), -1)
            << test.format;

    char text[64];
    for (const Case& test : cases)
    {
        // The new item starts with one reference, which the release below gives back; without it
        // the fixture's live count would fail. The caption is compared before that release, while
        // the item that supplies it still exists.
        auto* item = new CGRZReportRecordItemNumber(test.value, test.format);
        std::snprintf(text, sizeof(text), test.format, test.value);
        EXPECT_STREQ(item->GetCaption(nullptr), text) << test.format;
        item->InternalRelease();
    }
}
