/*
 * Tests COleDateTime, a day number with a status, and COleDateTimeSpan, a length of time in days.
 * Day 0 is 30 December 1899 and the fraction is the time of day, which below zero still counts
 * forward within the day. The tests convert calendar fields, system times and text into dates and
 * back, then cover formatting, comparison and arithmetic, with the null and invalid statuses on
 * the way. MakeSystemTime builds inputs; UserShortDate and UserTime ask Windows for the expected
 * text, so the tests do not depend on one locale.
 */
#include "framework/ole/OleDateTime.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

// The fields are int so that values no SYSTEMTIME could hold, such as -1 or 65536 + 2024, reach
// the constructor.
struct CalendarCase
{
    int year, month, day, hour, minute, second;
    COleDateTime::DateTimeStatus status;
};

// Years run from 100 to 9999, and the rows on both sides of each limit fix that range. The others
// push one field at a time out of its range.
const CalendarCase calendarCases[] = {
    {2024, 2, 29, 0, 0, 0, COleDateTime::valid},    // leap year
    {2023, 2, 29, 0, 0, 0, COleDateTime::invalid},  // not a leap year
    {2000, 2, 29, 12, 0, 0, COleDateTime::valid},   // divisible by 400
    {1900, 2, 29, 12, 0, 0, COleDateTime::invalid}, // divisible by 100 only
    {2024, 4, 31, 0, 0, 0, COleDateTime::invalid},
    {2024, 13, 1, 0, 0, 0, COleDateTime::invalid},
    {2024, 0, 1, 0, 0, 0, COleDateTime::invalid},
    {2024, 1, 0, 0, 0, 0, COleDateTime::invalid},
    {2024, 1, 32, 0, 0, 0, COleDateTime::invalid},
    {2024, 1, 1, 24, 0, 0, COleDateTime::invalid},
    {2024, 1, 1, 0, 60, 0, COleDateTime::invalid},
    {2024, 1, 1, 0, 0, 60, COleDateTime::invalid},
    {2024, 1, 1, -1, 0, 0, COleDateTime::invalid},
    {99, 12, 31, 23, 59, 59, COleDateTime::invalid},
    {100, 1, 1, 0, 0, 0, COleDateTime::valid},
    {9999, 12, 31, 23, 59, 59, COleDateTime::valid},
    {10000, 1, 1, 0, 0, 0, COleDateTime::invalid},
    {65536 + 2024, 1, 1, 0, 0, 0, COleDateTime::invalid}, // must not wrap to 2024
    {1899, 12, 29, 18, 30, 15, COleDateTime::valid},      // before day 0
};

SYSTEMTIME MakeSystemTime(int year, int month, int day, int hour, int minute, int second)
{
    // The fields not set below, weekday and milliseconds, stay 0. The casts to WORD cut silently,
    // so callers pass values between 0 and 65535.
    SYSTEMTIME time = {};
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    return time;
}

CString UserShortDate(const SYSTEMTIME& time)
{
    char text[128] = {};
    // A result of 0 means failure. Windows formats dates from the year 1601 on, so Stamp serves
    // for earlier ones.
    EXPECT_GT(GetDateFormatA(LOCALE_USER_DEFAULT, DATE_SHORTDATE, &time, nullptr, text, sizeof(text)), 0);
    return text;
}

CString UserTime(const SYSTEMTIME& time)
{
    char text[128] = {};
    // Formats the time fields alone, so a day such as 30 December 1899 is accepted here.
    EXPECT_GT(GetTimeFormatA(LOCALE_USER_DEFAULT, 0, &time, nullptr, text, sizeof(text)), 0);
    return text;
}

// The calendar fields as text, for any year the date can hold.
CString Stamp(const COleDateTime& date)
{
    SYSTEMTIME time;
    // When this fails, time has not been filled and must not be read.
    if (!date.GetAsSystemTime(time))
        return "(not valid)";
    CString text;
    text.Format("%04d-%02d-%02d %02d:%02d:%02d", time.wYear, time.wMonth, time.wDay, time.wHour, time.wMinute,
                time.wSecond);
    return text;
}

} // namespace

TEST(OleDateTimeTest, DefaultIsValidDayZero)
{
    COleDateTime date;
    EXPECT_EQ(date.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date.m_dt, 0.0);
    EXPECT_EQ(date.GetYear(), 1899);
    EXPECT_EQ(date.GetMonth(), 12);
    EXPECT_EQ(date.GetDay(), 30);
    EXPECT_EQ(date.GetHour(), 0);
}

TEST(OleDateTimeTest, CalendarFieldsAreCheckedOnConstruction)
{
    for (const CalendarCase& c : calendarCases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day << " " << c.hour << ":"
                                        << c.minute << ":" << c.second);
        COleDateTime date(c.year, c.month, c.day, c.hour, c.minute, c.second);
        EXPECT_EQ(date.GetStatus(), c.status);
        // An invalid date has no fields to compare with the row.
        if (c.status != COleDateTime::valid)
            continue;
        EXPECT_EQ(date.GetYear(), c.year);
        EXPECT_EQ(date.GetMonth(), c.month);
        EXPECT_EQ(date.GetDay(), c.day);
        EXPECT_EQ(date.GetHour(), c.hour);
        EXPECT_EQ(date.GetMinute(), c.minute);
        EXPECT_EQ(date.GetSecond(), c.second);
    }
}

TEST(OleDateTimeTest, SetDateTimeReportsTheNewStatus)
{
    COleDateTime date;
    EXPECT_EQ(date.SetDateTime(2024, 2, 30, 0, 0, 0), COleDateTime::invalid);
    EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
    // A valid date replaces the invalid status; nothing of the failed call remains.
    EXPECT_EQ(date.SetDate(2024, 3, 1), COleDateTime::valid);
    EXPECT_EQ(date.m_dt, 45352.0);
    // SetTime does not keep the date: 18 of 24 hours is 0.75 on day 0, and the 45352 is gone.
    EXPECT_EQ(date.SetTime(18, 0, 0), COleDateTime::valid);
    EXPECT_EQ(date.m_dt, 0.75);
}

TEST(OleDateTimeTest, DateNumbersMapToTheOleCalendar)
{
    // In -1.25 the whole part names 29 December 1899 and the fraction 0.25 is 06:00 of that day.
    // In the last row 1 / 96 of a day is 15 minutes. The rows for the years 100 and 9999 use the
    // first and last day of the calendar.
    struct
    {
        DATE dt;
        int year, month, day, hour, minute;
    } const cases[] = {
        {0.0, 1899, 12, 30, 0, 0},      {2.0, 1900, 1, 1, 0, 0},      {45351.5, 2024, 2, 29, 12, 0},
        {-1.25, 1899, 12, 29, 6, 0},    {-657434.0, 100, 1, 1, 0, 0}, {2958465.75, 9999, 12, 31, 18, 0},
        {36526.0 + 1.0 / 96, 2000, 1, 1, 0, 15},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.dt);
        COleDateTime date(c.dt);
        ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
        EXPECT_EQ(date.GetYear(), c.year);
        EXPECT_EQ(date.GetMonth(), c.month);
        EXPECT_EQ(date.GetDay(), c.day);
        EXPECT_EQ(date.GetHour(), c.hour);
        EXPECT_EQ(date.GetMinute(), c.minute);
        // The way back from the fields must give the same number, so the negative rows check both
        // directions.
        EXPECT_DOUBLE_EQ(COleDateTime(c.year, c.month, c.day, c.hour, c.minute, 0).m_dt, c.dt);
    }
}

TEST(OleDateTimeTest, DateNumbersOutsideTheCalendarAreInvalid)
{
    // Starts with the whole days just beyond either end of the calendar. The not-a-number value
    // needs its own case because every ordering comparison with it is false, so a test for "too
    // small" or "too large" does not catch it.
    for (DATE dt : {-657435.0, 2958466.0, 1e300, -1e300, std::nan(""), HUGE_VAL}) {
        SCOPED_TRACE(dt);
        COleDateTime date(dt);
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(date.GetYear(), -1);
    }
}

TEST(OleDateTimeTest, SystemTimeRoundTrips)
{
    // Covers the last second of a day, times on and just before day 0, and both ends of the
    // calendar.
    const SYSTEMTIME times[] = {
        MakeSystemTime(2024, 2, 29, 23, 59, 59), MakeSystemTime(1899, 12, 30, 0, 0, 1),
        MakeSystemTime(1899, 12, 29, 6, 30, 0),  MakeSystemTime(100, 1, 1, 0, 0, 0),
        MakeSystemTime(9999, 12, 31, 23, 59, 59), MakeSystemTime(1970, 1, 1, 12, 34, 56),
    };
    for (const SYSTEMTIME& time : times) {
        SCOPED_TRACE(testing::Message() << time.wYear << "-" << time.wMonth << "-" << time.wDay);
        COleDateTime date(time);
        ASSERT_EQ(date.GetStatus(), COleDateTime::valid);
        SYSTEMTIME back;
        ASSERT_TRUE(date.GetAsSystemTime(back));
        EXPECT_EQ(back.wYear, time.wYear);
        EXPECT_EQ(back.wMonth, time.wMonth);
        EXPECT_EQ(back.wDay, time.wDay);
        EXPECT_EQ(back.wHour, time.wHour);
        EXPECT_EQ(back.wMinute, time.wMinute);
        EXPECT_EQ(back.wSecond, time.wSecond);
        // Building the date again from the returned fields must give exactly the same number, so
        // repeated conversion does not drift.
        EXPECT_EQ(COleDateTime(back).m_dt, date.m_dt);
    }
    // A SYSTEMTIME can hold a day that does not exist; it is checked like separate fields.
    SYSTEMTIME impossible = MakeSystemTime(2023, 2, 29, 0, 0, 0);
    EXPECT_EQ(COleDateTime(impossible).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTimeTest, DayOfWeekAndDayOfYear)
{
    struct
    {
        // Weekdays count from 1 for Sunday to 7 for Saturday, and days of the year from 1: 1 March
        // is 31 + 29 + 1 = 61 in 2024 and 31 + 28 + 1 = 60 in 2023.
        int year, month, day, dayOfWeek, dayOfYear;
    } const cases[] = {
        {2024, 3, 1, 6, 61},    // Friday, after 29 February
        {2023, 3, 1, 4, 60},    // Wednesday
        {2023, 12, 31, 1, 365}, // Sunday
        {2024, 12, 31, 3, 366}, // Tuesday
        {1899, 12, 29, 6, 363}, // Friday, before day 0
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.year << "-" << c.month << "-" << c.day);
        // An hour other than 0 gives each date a fraction, which for the row before day 0 must not
        // shift the day.
        COleDateTime date(c.year, c.month, c.day, 15, 0, 0);
        EXPECT_EQ(date.GetDayOfWeek(), c.dayOfWeek);
        EXPECT_EQ(date.GetDayOfYear(), c.dayOfYear);
        struct tm fields;
        ASSERT_TRUE(date.GetAsTm(fields));
        // struct tm counts years from 1900 and months, weekdays and days of the year from 0, hence
        // the differences of one. For 1899 the year is -1.
        EXPECT_EQ(fields.tm_year, c.year - 1900);
        EXPECT_EQ(fields.tm_mon, c.month - 1);
        EXPECT_EQ(fields.tm_mday, c.day);
        EXPECT_EQ(fields.tm_hour, 15);
        EXPECT_EQ(fields.tm_wday, c.dayOfWeek - 1);
        EXPECT_EQ(fields.tm_yday, c.dayOfYear - 1);
    }
}

TEST(OleDateTimeTest, DatesThatAreNotValidHaveNoFields)
{
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    COleDateTime invalidDate(2023, 2, 29, 0, 0, 0);
    // The list holds copies, so the status has to travel with a copied date.
    for (const COleDateTime& date : {nullDate, invalidDate}) {
        SCOPED_TRACE(date.GetStatus());
        SYSTEMTIME time;
        struct tm fields;
        EXPECT_FALSE(date.GetAsSystemTime(time));
        EXPECT_FALSE(date.GetAsTm(fields));
        // -1 stands for "no value" in every getter, since 0 is a real hour, minute and second.
        EXPECT_EQ(date.GetYear(), -1);
        EXPECT_EQ(date.GetSecond(), -1);
        EXPECT_EQ(date.GetDayOfWeek(), -1);
        EXPECT_EQ(date.GetDayOfYear(), -1);
        EXPECT_STREQ(date.Format(), "");
        EXPECT_STREQ(date.Format("%Y"), "");
    }
}

TEST(OleDateTimeTest, TimeTAndFileTimeGiveLocalTime)
{
    const time_t moment = 1709208000; // 29 February 2024, 12:00 UTC
    // localtime returns storage that its next call overwrites, so no other moment may be converted
    // while these fields are in use.
    struct tm* local = localtime(&moment);
    ASSERT_NE(local, nullptr);
    // Compared with the C library and not with fixed hours, so the test holds in any time zone.
    COleDateTime fromTimeT(moment);
    ASSERT_EQ(fromTimeT.GetStatus(), COleDateTime::valid);
    EXPECT_EQ(fromTimeT.GetYear(), local->tm_year + 1900);
    EXPECT_EQ(fromTimeT.GetMonth(), local->tm_mon + 1);
    EXPECT_EQ(fromTimeT.GetDay(), local->tm_mday);
    EXPECT_EQ(fromTimeT.GetHour(), local->tm_hour);
    EXPECT_EQ(fromTimeT.GetMinute(), local->tm_min);

    SYSTEMTIME utc = MakeSystemTime(2024, 2, 29, 12, 0, 0);
    FILETIME fileTime;
    ASSERT_TRUE(SystemTimeToFileTime(&utc, &fileTime));
    // The same moment given as a UTC FILETIME must arrive at the same local time.
    EXPECT_EQ(COleDateTime(fileTime), fromTimeT);

    // One second before 1 January 1601 UTC, where FILETIME begins; the next value is the first
    // second of the year 10000 UTC.
    EXPECT_EQ(COleDateTime(static_cast<time_t>(-11644473601LL)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ(COleDateTime(static_cast<time_t>(253402300800LL)).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTimeTest, CurrentTimeIsTheLocalTime)
{
    SYSTEMTIME before;
    GetLocalTime(&before);
    // The clock moves on during the test, so the value is held between a reading before and one
    // after it instead of being compared with one of them.
    COleDateTime now = COleDateTime::GetCurrentTime();
    SYSTEMTIME after;
    GetLocalTime(&after);
    ASSERT_EQ(now.GetStatus(), COleDateTime::valid);
    EXPECT_LE(COleDateTime(before), now);
    EXPECT_LE(now, COleDateTime(after));
}

TEST(OleDateTimeTest, ParsesWhatTheUserLocaleFormats)
{
    // 4 July can be read as 7 April if day and month are swapped, so the parser must use the order
    // of the user's locale. 13 November and 29 February have days that cannot be months.
    const SYSTEMTIME times[] = {
        MakeSystemTime(2024, 2, 29, 13, 5, 9),
        MakeSystemTime(1999, 12, 31, 23, 59, 58),
        MakeSystemTime(2003, 7, 4, 0, 0, 1),
        MakeSystemTime(2012, 11, 13, 8, 45, 30),
    };
    for (const SYSTEMTIME& time : times) {
        COleDateTime expected(time);
        CString text = UserShortDate(time) + " " + UserTime(time);
        SCOPED_TRACE(text.GetString());
        COleDateTime parsed;
        EXPECT_TRUE(parsed.ParseDateTime(text));
        EXPECT_EQ(parsed, expected);

        COleDateTime dateOnly;
        // With VAR_DATEVALUEONLY the result is midnight of that day.
        EXPECT_TRUE(dateOnly.ParseDateTime(UserShortDate(time), VAR_DATEVALUEONLY));
        EXPECT_EQ(dateOnly, COleDateTime(time.wYear, time.wMonth, time.wDay, 0, 0, 0));

        COleDateTime timeOnly;
        // With VAR_TIMEVALUEONLY there is no date, so the time falls on day 0.
        EXPECT_TRUE(timeOnly.ParseDateTime(UserTime(time), VAR_TIMEVALUEONLY));
        EXPECT_EQ(timeOnly, COleDateTime(1899, 12, 30, time.wHour, time.wMinute, time.wSecond));
    }
}

TEST(OleDateTimeTest, TextThatIsNoDateLeavesTheValueInvalid)
{
    // Goes from null, empty and blank text to times out of range, too many parts, and a good time
    // followed by other text, which must not be accepted for its first half.
    for (const char* text : {static_cast<const char*>(nullptr), "", "   ", "not a date", "25:61:00", "1/2/3/4/5",
                             "12:00 xyz"}) {
        SCOPED_TRACE(text ? text : "(null)");
        // Starts out valid, so the invalid status afterwards comes from the failed parse and the
        // old date is not kept.
        COleDateTime date(2024, 1, 1, 0, 0, 0);
        EXPECT_FALSE(date.ParseDateTime(text));
        EXPECT_EQ(date.GetStatus(), COleDateTime::invalid);
        EXPECT_EQ(date.GetYear(), -1);
    }
}

TEST(OleDateTimeTest, FormatUsesTheLocaleOfTheCaller)
{
    SYSTEMTIME time = MakeSystemTime(2012, 11, 13, 8, 45, 30);
    COleDateTime date(time);
    EXPECT_STREQ(date.Format(VAR_DATEVALUEONLY), UserShortDate(time));
    EXPECT_STREQ(date.Format(VAR_TIMEVALUEONLY), UserTime(time));

    COleDateTime parsed;
    // The default format has to carry both date and time down to the second, or the parsed value
    // would differ.
    EXPECT_TRUE(parsed.ParseDateTime(date.Format()));
    EXPECT_EQ(parsed, date);

    // Midnight shows the date alone, day 0 the time alone.
    EXPECT_STREQ(COleDateTime(2012, 11, 13, 0, 0, 0).Format(), UserShortDate(time));
    SYSTEMTIME dayZero = MakeSystemTime(1899, 12, 30, 8, 45, 30);
    EXPECT_STREQ(COleDateTime(dayZero).Format(), UserTime(dayZero));
}

TEST(OleDateTimeTest, StrftimeFormatOfTheFields)
{
    COleDateTime date(2024, 2, 29, 13, 5, 9);
    // The # flag drops leading zeros, so the month prints as 2. 13 hours is 01 on the 12-hour
    // clock, 29 February is day 31 + 29 = 60, padded to 060, and %w counts from Sunday as 0, which
    // makes Thursday 4.
    struct
    {
        const char* format;
        const char* expected;
    } const cases[] = {
        {"%Y-%m-%d %H:%M:%S", "2024-02-29 13:05:09"},
        {"%y/%#m/%#d %I %p", "24/2/29 01 PM"},
        {"day %j, weekday %w", "day 060, weekday 4"},
        {"%%d", "%d"},
        {"no conversions", "no conversions"},
        {"", ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.format);
        EXPECT_STREQ(date.Format(c.format), c.expected);
    }
    // 9999 is not a leap year, so its last day is 365.
    EXPECT_STREQ(COleDateTime(9999, 12, 31, 0, 0, 0).Format("%Y %j"), "9999 365");
    // The first day of 1900 is the earliest that this kind of format takes; the next test covers
    // the years before.
    EXPECT_STREQ(COleDateTime(1900, 1, 1, 0, 0, 0).Format("%Y %j"), "1900 001");
}

TEST(OleDateTimeTest, StrftimeFormatRefusesYearsTheRuntimeCannotTake)
{
    // The first date is the last second before 1900, the second the first day of the calendar.
    for (const COleDateTime& date : {COleDateTime(1899, 12, 31, 23, 59, 59), COleDateTime(100, 1, 1, 0, 0, 0)}) {
        SCOPED_TRACE(Stamp(date).GetString());
        EXPECT_STREQ(date.Format("%d"), "");
        // Refused although it contains no conversion: the year decides, not the format.
        EXPECT_STREQ(date.Format("text"), "");
        EXPECT_NE(date.Format(VAR_DATEVALUEONLY), ""); // the locale formatting takes every year
    }
}

TEST(OleDateTimeTest, FormatsStrftimeDoesNotKnowAreRefused)
{
    const char* valid[] = {"%a %A %b %B %c %d %H %I %j %m %M %p %S %U %w %W %x %X %y %Y %z %Z %%", "%#c %#x %#d",
                           "plain", ""};
    for (const char* format : valid)
        EXPECT_TRUE(COleDateTime::IsValidFormat(format)) << format;

    // An unknown letter, a percent sign at the end, the # flag without a letter, and prefixes or
    // widths that other runtimes accept.
    const char* refused[] = {"%s", "%n", "%Q", "%", "100%", "%#", "%-d", "%Ey", "%5d"};
    COleDateTime date(2024, 2, 29, 13, 5, 9);
    for (const char* format : refused) {
        SCOPED_TRACE(format);
        EXPECT_FALSE(COleDateTime::IsValidFormat(format));
        // The format is turned down before strftime sees it, since the Microsoft runtime treats an
        // unknown conversion as an invalid parameter instead of returning an error.
        EXPECT_STREQ(date.Format(format), "");
    }
    EXPECT_FALSE(COleDateTime::IsValidFormat(nullptr));
    EXPECT_STREQ(date.Format(static_cast<const char*>(nullptr)), "");
}

TEST(OleDateTimeTest, ComparisonsFollowTheTimeLine)
{
    // Below day 0 the raw numbers run backwards within a day: -1.25 is 06:00 and
    // -1.75 is 18:00 of 29 December 1899.
    COleDateTime morning(-1.25);
    COleDateTime evening(-1.75);
    // As plain numbers -1.75 is less than -1.25, so comparing m_dt directly would put the evening
    // first.
    EXPECT_LT(morning, evening);
    EXPECT_GT(evening, morning);
    EXPECT_LT(evening, COleDateTime(0.0));
    EXPECT_EQ(COleDateTime(-0.5), COleDateTime(0.5)); // both noon of day 0

    COleDateTime a(2024, 2, 29, 0, 0, 0);
    COleDateTime b(2024, 3, 1, 0, 0, 0);
    EXPECT_TRUE(a < b && a <= b && b > a && b >= a && a != b);
    EXPECT_TRUE(a <= a && a >= a && a == a);

    // The two hold different numbers: for dates that are null the status decides, and they are
    // equal to each other but not to a valid date with the same number.
    COleDateTime null1(1.0);
    null1.SetStatus(COleDateTime::null);
    COleDateTime null2(2.0);
    null2.SetStatus(COleDateTime::null);
    EXPECT_EQ(null1, null2);
    EXPECT_NE(null1, COleDateTime(1.0));
    EXPECT_NE(COleDateTime(2023, 2, 29, 0, 0, 0), null1);
}

TEST(OleDateTimeTest, SpanArithmeticCrossesMonthsYearsAndDayZero)
{
    // Two rows cross day 0, where adding to the raw number goes wrong: 0 minus 6 hours is -0.25,
    // which would read as 06:00 of 30 December, while the right result, 18:00 of the 29th, is
    // stored as -1.75. The last row goes back 366 days because 29 February 2024 lies between.
    struct
    {
        COleDateTime start;
        COleDateTimeSpan span;
        COleDateTime expected;
    } const cases[] = {
        {COleDateTime(2024, 2, 28, 12, 0, 0), COleDateTimeSpan(1, 0, 0, 0), COleDateTime(2024, 2, 29, 12, 0, 0)},
        {COleDateTime(2023, 2, 28, 12, 0, 0), COleDateTimeSpan(1, 0, 0, 0), COleDateTime(2023, 3, 1, 12, 0, 0)},
        {COleDateTime(2023, 12, 31, 23, 59, 30), COleDateTimeSpan(0, 0, 0, 45), COleDateTime(2024, 1, 1, 0, 0, 15)},
        {COleDateTime(1899, 12, 30, 0, 0, 0), COleDateTimeSpan(0, -6, 0, 0), COleDateTime(1899, 12, 29, 18, 0, 0)},
        {COleDateTime(1899, 12, 29, 18, 0, 0), COleDateTimeSpan(0, 12, 0, 0), COleDateTime(1899, 12, 30, 6, 0, 0)},
        {COleDateTime(2024, 3, 1, 0, 0, 0), COleDateTimeSpan(-366, 0, 0, 0), COleDateTime(2023, 3, 1, 0, 0, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(Stamp(c.expected).GetString());
        COleDateTime sum = c.start + c.span;
        ASSERT_EQ(sum.GetStatus(), COleDateTime::valid);
        // Compared as text in whole seconds, because most times of day are not exact as fractions
        // and the raw numbers may differ in their last digits.
        EXPECT_STREQ(Stamp(sum), Stamp(c.expected));
        EXPECT_STREQ(Stamp(sum - c.span), Stamp(c.start));
        COleDateTimeSpan difference = c.expected - c.start;
        // The difference of two dates must give back the span, within a thousandth of a second for
        // the same rounding.
        EXPECT_NEAR(difference.GetTotalSeconds(), c.span.GetTotalSeconds(), 1e-3);
        COleDateTime moved = c.start;
        moved += c.span;
        EXPECT_STREQ(Stamp(moved), Stamp(c.expected));
        moved -= c.span;
        EXPECT_STREQ(Stamp(moved), Stamp(c.start));
    }
    // A result outside the years 100 to 9999 becomes invalid and is not held at the limit.
    EXPECT_EQ((COleDateTime(9999, 12, 31, 12, 0, 0) + COleDateTimeSpan(1.0)).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((COleDateTime(100, 1, 1, 0, 0, 0) - COleDateTimeSpan(0, 0, 0, 1)).GetStatus(), COleDateTime::invalid);
}

TEST(OleDateTimeTest, ArithmeticCarriesStatuses)
{
    COleDateTime validDate(2024, 1, 1, 0, 0, 0);
    COleDateTime nullDate = validDate;
    nullDate.SetStatus(COleDateTime::null);
    COleDateTime invalidDate(2024, 1, 32, 0, 0, 0);
    COleDateTimeSpan validSpan(1.0);
    // Keeps its number of 1.0, so the results below depend on the status and not on a missing
    // value.
    COleDateTimeSpan nullSpan(1.0);
    nullSpan.SetStatus(COleDateTimeSpan::null);
    COleDateTimeSpan invalidSpan(std::nan(""));

    // The worse status wins: null beats valid, and invalid beats null, whichever side it is on.
    // Differences of dates and sums of spans follow the same order.
    EXPECT_EQ((validDate + nullSpan).GetStatus(), COleDateTime::null);
    EXPECT_EQ((nullDate + validSpan).GetStatus(), COleDateTime::null);
    EXPECT_EQ((nullDate + invalidSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((invalidDate - validSpan).GetStatus(), COleDateTime::invalid);
    EXPECT_EQ((validDate - nullDate).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((invalidDate - nullDate).GetStatus(), COleDateTimeSpan::invalid);
    EXPECT_EQ((validSpan + nullSpan).GetStatus(), COleDateTimeSpan::null);
    EXPECT_EQ((nullSpan - invalidSpan).GetStatus(), COleDateTimeSpan::invalid);
}

TEST(OleDateTimeSpanTest, PartsAndTotals)
{
    // The parts of a negative span all carry the minus sign, so -(1 day 2:03:04) gives -1, -2, -3
    // and -4. 47:59:60 carries up to 48 hours, which is 2 days. 0.99999999 days is 86399.999
    // seconds, so the parts round to one full day while the total hours stay unrounded.
    struct
    {
        COleDateTimeSpan span;
        long days;
        int hours, minutes, seconds;
        double totalHours;
    } const cases[] = {
        {COleDateTimeSpan(1, 2, 3, 4), 1, 2, 3, 4, 26 + 3 / 60.0 + 4 / 3600.0},
        {-COleDateTimeSpan(1, 2, 3, 4), -1, -2, -3, -4, -(26 + 3 / 60.0 + 4 / 3600.0)},
        {COleDateTimeSpan(1.0 / 3), 0, 8, 0, 0, 8},
        {COleDateTimeSpan(0, 47, 59, 60), 2, 0, 0, 0, 48},  // fields carry over
        {COleDateTimeSpan(0.99999999), 1, 0, 0, 0, 23.99999976}, // rounds to whole seconds
        {COleDateTimeSpan(), 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.span.m_span);
        EXPECT_EQ(c.span.GetStatus(), COleDateTimeSpan::valid);
        EXPECT_EQ(c.span.GetDays(), c.days);
        EXPECT_EQ(c.span.GetHours(), c.hours);
        EXPECT_EQ(c.span.GetMinutes(), c.minutes);
        EXPECT_EQ(c.span.GetSeconds(), c.seconds);
        // The tolerance widens with the unit, since an error in hours is 60 times as large in
        // minutes and 3600 times in seconds.
        EXPECT_NEAR(c.span.GetTotalHours(), c.totalHours, 1e-9);
        EXPECT_NEAR(c.span.GetTotalMinutes(), c.totalHours * 60, 1e-7);
        EXPECT_NEAR(c.span.GetTotalSeconds(), c.totalHours * 3600, 1e-5);
        EXPECT_DOUBLE_EQ(c.span.GetTotalDays(), c.span.m_span);
    }
}

TEST(OleDateTimeSpanTest, ArithmeticAndComparisons)
{
    COleDateTimeSpan day(1, 0, 0, 0);
    // More than 24 hours is allowed and carries into days: 36 hours is 1.5 days, so the sum with
    // one day is 2.5 and the difference -0.5.
    COleDateTimeSpan hours(0, 36, 0, 0);
    EXPECT_EQ(day + hours, COleDateTimeSpan(2.5));
    EXPECT_EQ(day - hours, COleDateTimeSpan(-0.5));
    EXPECT_EQ(-day, COleDateTimeSpan(-1.0));
    EXPECT_TRUE(day < hours && day <= hours && hours > day && hours >= day && day != hours);

    COleDateTimeSpan total = day;
    total += hours;
    total -= COleDateTimeSpan(0, 12, 0, 0);
    // 1 + 1.5 - 0.5 = 2 days.
    EXPECT_EQ(total, COleDateTimeSpan(2.0));

    // Replaces the two days instead of adding to them; 90 minutes become 1 hour and 30 minutes.
    total.SetDateTimeSpan(0, 0, 90, 0);
    EXPECT_EQ(total.GetHours(), 1);
    EXPECT_EQ(total.GetMinutes(), 30);

    EXPECT_EQ(COleDateTimeSpan(HUGE_VAL).GetStatus(), COleDateTimeSpan::invalid);
    COleDateTimeSpan null1(1.0);
    null1.SetStatus(COleDateTimeSpan::null);
    COleDateTimeSpan null2(2.0);
    null2.SetStatus(COleDateTimeSpan::null);
    // As with dates, null spans are equal whatever number they hold, and differ from a valid span
    // with the same number.
    EXPECT_EQ(null1, null2);
    EXPECT_NE(null1, COleDateTimeSpan(1.0));
}
