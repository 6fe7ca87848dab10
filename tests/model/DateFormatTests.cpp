// The date formatting is checked against what the locale functions give for the same
// value, so the tests hold in any user locale.
#include "ModelTestSupport.h"

#include "report/model/ReportRecordItemDateTime.h"

#include <ctime>

namespace
{
// Month, day, hour, minute and second are single digits, so padded and unpadded specifiers give
// different texts: "09" against "9" for the day.
const COleDateTime morning(2024, 2, 9, 7, 4, 3);
// The hour is after noon, so 24-hour and 12-hour specifiers differ: 22 against 10.
const COleDateTime evening(2023, 12, 31, 22, 45, 59);

// ASSERT_ macros need a function returning void, so a failed conversion is reported with EXPECT_
// and the zeroed structure is still returned.
SYSTEMTIME SystemTimeOf(const COleDateTime& value)
{
    SYSTEMTIME time = {};
    EXPECT_TRUE(value.GetAsSystemTime(time));
    return time;
}

// With a null picture the flags choose one of the locale's own layouts; with a picture they must
// stay 0. GetDateFormatA returns 0 on failure, which the check reports.
std::string DatePicture(const COleDateTime& value, const char* picture, DWORD flags = 0)
{
    SYSTEMTIME time = SystemTimeOf(value);
    char buffer[256] = {};
    EXPECT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, flags, &time, picture, buffer, sizeof(buffer)), 0);
    return buffer;
}

std::string TimePicture(const COleDateTime& value, const char* picture, DWORD flags = 0)
{
    SYSTEMTIME time = SystemTimeOf(value);
    char buffer[256] = {};
    EXPECT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &time, picture, buffer, sizeof(buffer)), 0);
    return buffer;
}

std::string Strftime(const COleDateTime& value, const char* format)
{
    struct tm fields = {};
    EXPECT_TRUE(value.GetAsTm(fields));
    char buffer[256] = {};
    strftime(buffer, sizeof(buffer), format, &fields);
    return buffer;
}

// Calls the static formatter directly, without the fallback to the default format that an item's
// GetCaption applies.
std::string Format(const COleDateTime& value, const char* format)
{
    return CGRZReportRecordItemDateTime::FormatDateTime(value, format).Str();
}

// timePart picks the helper, because GetDateFormatA and GetTimeFormatA each understand their own
// picture letters.
struct PictureCase
{
    const char* specifier;
    const char* picture;
    bool timePart;
};

class LocalePictureTest : public ::testing::TestWithParam<PictureCase>
{
};
} // namespace

TEST_P(LocalePictureTest, SpecifierIsWrittenByTheLocale)
{
    const PictureCase& test = GetParam();
    for (const COleDateTime& value : {morning, evening})
    {
        std::string expected =
            test.timePart ? TimePicture(value, test.picture) : DatePicture(value, test.picture);
        EXPECT_EQ(Format(value, test.specifier), expected) << test.specifier;
    }
}

// Letter case matters in pictures: "MM" is the month, "mm" the minute. The # form drops a leading
// zero, so for the morning value %m gives "02" and %#m gives "2".
INSTANTIATE_TEST_SUITE_P(
    Specifiers, LocalePictureTest,
    ::testing::Values(PictureCase{"%a", "ddd", false}, PictureCase{"%A", "dddd", false},
                      PictureCase{"%b", "MMM", false}, PictureCase{"%B", "MMMM", false},
                      PictureCase{"%d", "dd", false}, PictureCase{"%#d", "d", false}, PictureCase{"%m", "MM", false},
                      PictureCase{"%#m", "M", false}, PictureCase{"%y", "yy", false}, PictureCase{"%#y", "y", false},
                      PictureCase{"%Y", "yyyy", false}, PictureCase{"%H", "HH", true}, PictureCase{"%#H", "H", true},
                      PictureCase{"%I", "hh", true}, PictureCase{"%#I", "h", true}, PictureCase{"%M", "mm", true},
                      PictureCase{"%#M", "m", true}, PictureCase{"%S", "ss", true}, PictureCase{"%#S", "s", true},
                      PictureCase{"%p", "tt", true}));

TEST(DateFormatTest, DefaultFormatJoinsTheLocalesParts)
{
    // Each part is requested separately, since a locale may inflect a month name when the same
    // picture also holds the day. With English names the result is "Sun Dec/31/2023 10:45 PM".
    std::string expected = DatePicture(evening, "ddd") + " " + DatePicture(evening, "MMM") + "/" +
                           DatePicture(evening, "dd") + "/" + DatePicture(evening, "yyyy") + " " +
                           TimePicture(evening, "hh") + ":" + TimePicture(evening, "mm") + " " +
                           TimePicture(evening, "tt");
    EXPECT_EQ(Format(evening, CGRZReportRecordItemDateTime::defaultFormat), expected);

    auto* item = new CGRZReportRecordItemDateTime(evening);
    EXPECT_EQ(item->GetCaption(nullptr).Str(), expected);
    item->InternalRelease();
}

TEST(DateFormatTest, DoubledPercentIsALiteralPercent)
{
    EXPECT_EQ(Format(morning, "%%d"), "%d");
    EXPECT_EQ(Format(morning, "100%%"), "100%");
    // Pairs are consumed from left to right: the first two signs give "%", then %d gives "09",
    // then the last pair gives "%", which makes "%09%".
    EXPECT_EQ(Format(morning, "%%%d%%"), "%" + DatePicture(morning, "dd") + "%");
    EXPECT_EQ(Format(morning, "%%%%Y"), "%%Y");
}

TEST(DateFormatTest, LocaleDateAndTimeShortcuts)
{
    std::string shortDate = DatePicture(morning, nullptr, DATE_SHORTDATE);
    std::string longDate = DatePicture(morning, nullptr, DATE_LONGDATE);
    std::string time = TimePicture(morning, nullptr);
    EXPECT_EQ(Format(morning, "%x"), shortDate);
    EXPECT_EQ(Format(morning, "%#x"), longDate);
    EXPECT_EQ(Format(morning, "%X"), time);
    EXPECT_EQ(Format(morning, "%c"), shortDate + " " + time);
    EXPECT_EQ(Format(morning, "%#c"), longDate + " " + time);
}

TEST(DateFormatTest, RemainingSpecifiersGoThroughStrftime)
{
    for (const char* specifier : {"%j", "%#j", "%w", "%#w", "%U", "%#U", "%W", "%#W", "%z", "%Z"})
        EXPECT_EQ(Format(evening, specifier), Strftime(evening, specifier)) << specifier;
    EXPECT_EQ(Format(evening, "day %j of %Y"),
              "day " + Strftime(evening, "%j") + " of " + DatePicture(evening, "yyyy"));
}

TEST(DateFormatTest, UnknownSpecifiersStayAsWritten)
{
    // strftime would turn %n into a newline, but it is kept as written, as are %#a and a lone
    // percent sign at the end.
    EXPECT_EQ(Format(morning, "%q %#a %n %"), "%q %#a %n %");
}

TEST(DateFormatTest, UnsafeFormatOfAnItemFallsBackToTheDefault)
{
    auto* item = new CGRZReportRecordItemDateTime(morning);
    const std::string standard = Format(morning, CGRZReportRecordItemDateTime::defaultFormat);
    // One unsupported specifier rejects the whole format: "%Y %n" shows the default text, not the
    // year followed by "%n".
    for (const char* unsafe : {"%s", "%Y %n", "%d%", "%e"})
    {
        item->SetFormatString(unsafe);
        EXPECT_EQ(item->GetCaption(nullptr).Str(), standard) << unsafe;
    }
    // The fallback does not stick: after four rejected formats a supported one takes effect and
    // gives "2024-02-09".
    item->SetFormatString("%Y-%m-%d");
    EXPECT_EQ(item->GetCaption(nullptr).Str(),
              DatePicture(morning, "yyyy") + "-" + DatePicture(morning, "MM") + "-" + DatePicture(morning, "dd"));
    item->InternalRelease();
    // This is an absolute count, so items from tests run earlier in the same process must have
    // been released too.
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), 0);
}

// Inside a scope the locale's texts are reused by value: dates that share only some
// fields (the day, the month, the hour) must not take each other's texts.
TEST(LocaleTextScopeTest, ReusedTextsAreThoseOfTheSameValue)
{
    const char* format = "%a %A %b %B %d %#d %m %y %Y %H %#H %I %M %S %p|%c|%x|%j";
    const COleDateTime values[] = {morning,
                                   evening,
                                   COleDateTime(2024, 2, 10, 7, 4, 3),   // the next day, same time
                                   COleDateTime(2024, 3, 9, 7, 4, 3),    // the next month
                                   COleDateTime(2025, 2, 9, 7, 4, 3),    // the next year
                                   COleDateTime(2024, 2, 9, 19, 4, 3),   // the same hour after noon
                                   COleDateTime(2024, 2, 9, 7, 5, 3),    // the next minute
                                   COleDateTime(2024, 2, 9, 7, 4, 4)};   // the next second
    // The expected texts must be produced before the scope below opens, so that they come from
    // formatting without reuse.
    std::vector<std::string> unscoped;
    for (const COleDateTime& value : values)
        unscoped.push_back(Format(value, format));
    CGRZReportRecordItemDateTime::CLocaleTextScope scope;
    for (int pass = 0; pass < 2; ++pass)
    {
        // The nested scope closes after each pass while the outer one stays open, so the second
        // pass formats the same values after an inner scope has ended.
        CGRZReportRecordItemDateTime::CLocaleTextScope inner;
        for (size_t n = 0; n < unscoped.size(); ++n)
            EXPECT_EQ(unscoped[n], Format(values[n], format)) << "value " << n << ", pass " << pass;
    }
}
