/*
 * Keeps a moment as an Automation DATE, a count of days from 30 December 1899, next to a status of
 * valid, null or invalid. Calendar fields, file times and time_t values all end in
 * SetFromSystemTime, which checks them by a round trip; raw and parsed dates are checked by
 * IsDateInRange. Reading fields goes back through SYSTEMTIME. Arithmetic and comparison first turn
 * the DATE into a linear count of days, and sums turn it back.
 */
#include "framework/ole/OleDateTime.h"

#include "framework/ole/OleVariant.h"

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

namespace {

// Below day 0 a DATE keeps its time of day as a positive fraction (-1.25 is 29 December
// 1899, 06:00), so arithmetic and ordering work on the continuous line of days instead.
double LinearFromDate(DATE dt)
{
    // For -1.25 the day is -1 and the fraction 0.25, which gives -0.75 on the line. From day 0 on,
    // the value stays as it is.
    double day = std::trunc(dt);
    return day + std::fabs(dt - day);
}

DATE DateFromLinear(double linear)
{
    if (linear >= 0)
        return linear;
    // The way back: -0.75 has the floor -1 and lies 0.25 above it, which gives -1.25.
    double day = std::floor(linear);
    return day - (linear - day);
}

// Valid when the platform can break it into calendar fields.
bool IsDateInRange(DATE dt)
{
    SYSTEMTIME time;
    // NaN and infinities are turned away before the platform sees them.
    return std::isfinite(dt) && VariantTimeToSystemTime(dt, &time);
}

bool SameCalendarFields(const SYSTEMTIME& a, const SYSTEMTIME& b)
{
    // The weekday is left out because the platform fills it in on the way back, while a caller
    // such as SetDateTime leaves it at 0.
    return a.wYear == b.wYear && a.wMonth == b.wMonth && a.wDay == b.wDay && a.wHour == b.wHour &&
           a.wMinute == b.wMinute && a.wSecond == b.wSecond;
}

// Dates and spans number their statuses alike: invalid wins over null, null over valid.
int CombineStatus(int a, int b)
{
    if (a == COleDateTime::invalid || b == COleDateTime::invalid)
        return COleDateTime::invalid;
    if (a == COleDateTime::null || b == COleDateTime::null)
        return COleDateTime::null;
    return COleDateTime::valid;
}

// Frees a BSTR that an Automation function handed over.
using BstrHolder = std::unique_ptr<OLECHAR, decltype(&SysFreeString)>;

} // namespace

COleDateTime::COleDateTime(DATE dt)
{
    if (IsDateInRange(dt))
        m_dt = dt;
    else
        m_status = invalid;
}

COleDateTime::COleDateTime(int year, int month, int day, int hour, int minute, int second)
{
    SetDateTime(year, month, day, hour, minute, second);
}

COleDateTime::COleDateTime(const SYSTEMTIME& time)
{
    SetFromSystemTime(time);
}

COleDateTime::COleDateTime(const FILETIME& time)
{
    SetFromUtcFileTime(time);
}

COleDateTime::COleDateTime(time_t time)
{
    // Seconds between 1 January 1601 (FILETIME) and 1 January 1970 (time_t).
    const long long epochOffset = 11644473600LL;
    // Years 1601..9999 in UTC; anything else cannot become a DATE.
    const long long lastSecond = 253402300799LL;
    // Checked before the arithmetic below: an earlier time would turn into a huge unsigned number.
    // The earliest one allowed gives exactly 0 ticks.
    if (time < -epochOffset || time > lastSecond) {
        m_status = invalid;
        return;
    }
    ULARGE_INTEGER ticks;
    // A FILETIME counts steps of 100 nanoseconds, ten million to the second; time 0 becomes
    // 116444736000000000.
    ticks.QuadPart = static_cast<ULONGLONG>(time + epochOffset) * 10000000ULL;
    FILETIME fileTime = {ticks.LowPart, ticks.HighPart};
    SetFromUtcFileTime(fileTime);
}

COleDateTime COleDateTime::GetCurrentTime()
{
    SYSTEMTIME now;
    GetLocalTime(&now);
    // The clock is read as local time already, so the fields go in without a time zone conversion.
    return COleDateTime(now);
}

BOOL COleDateTime::GetAsSystemTime(SYSTEMTIME& time) const
{
    // The field getters rely on this test: a null or invalid date makes them return -1.
    return m_status == valid && VariantTimeToSystemTime(m_dt, &time);
}

BOOL COleDateTime::GetAsTm(struct tm& time) const
{
    SYSTEMTIME fields;
    if (!GetAsSystemTime(fields))
        return FALSE;
    time = {};
    // struct tm counts years from 1900, and months and days of the year from 0: 1 March 2024 gives
    // 124, 2 and 60.
    time.tm_year = fields.wYear - 1900;
    time.tm_mon = fields.wMonth - 1;
    time.tm_mday = fields.wDay;
    time.tm_hour = fields.wHour;
    time.tm_min = fields.wMinute;
    time.tm_sec = fields.wSecond;
    time.tm_wday = fields.wDayOfWeek;
    time.tm_yday = GetDayOfYear() - 1;
    return TRUE;
}

int COleDateTime::GetYear() const
{
    SYSTEMTIME time;
    return GetAsSystemTime(time) ? time.wYear : -1;
}

int COleDateTime::GetMonth() const
{
    SYSTEMTIME time;
    return GetAsSystemTime(time) ? time.wMonth : -1;
}

int COleDateTime::GetDay() const
{
    SYSTEMTIME time;
    return GetAsSystemTime(time) ? time.wDay : -1;
}

int COleDateTime::GetHour() const
{
    SYSTEMTIME time;
    return GetAsSystemTime(time) ? time.wHour : -1;
}

int COleDateTime::GetMinute() const
{
    SYSTEMTIME time;
    return GetAsSystemTime(time) ? time.wMinute : -1;
}

int COleDateTime::GetSecond() const
{
    SYSTEMTIME time;
    return GetAsSystemTime(time) ? time.wSecond : -1;
}

int COleDateTime::GetDayOfWeek() const
{
    SYSTEMTIME time;
    // SYSTEMTIME counts from Sunday as 0; here Sunday is 1 and Saturday 7.
    return GetAsSystemTime(time) ? time.wDayOfWeek + 1 : -1;
}

int COleDateTime::GetDayOfYear() const
{
    UDATE fields;
    // SYSTEMTIME carries no day of the year, so it is taken from the Automation breakdown instead.
    if (m_status != valid || FAILED(VarUdateFromDate(m_dt, 0, &fields)))
        return -1;
    return fields.wDayOfYear;
}

int COleDateTime::SetDateTime(int year, int month, int day, int hour, int minute, int second)
{
    // The round trip in SetFromSystemTime rejects the days a month lacks.
    if (year < 100 || year > 9999 || month < 1 || month > 12 || day < 1 || day > 31 || hour < 0 || hour > 23 ||
        minute < 0 || minute > 59 || second < 0 || second > 59) {
        m_dt = 0;
        m_status = invalid;
        return m_status;
    }
    SYSTEMTIME time = {};
    // The range test above keeps these casts from wrapping a negative or oversized number into a
    // plausible field.
    time.wYear = static_cast<WORD>(year);
    time.wMonth = static_cast<WORD>(month);
    time.wDay = static_cast<WORD>(day);
    time.wHour = static_cast<WORD>(hour);
    time.wMinute = static_cast<WORD>(minute);
    time.wSecond = static_cast<WORD>(second);
    SetFromSystemTime(time);
    return m_status;
}

int COleDateTime::SetDate(int year, int month, int day)
{
    return SetDateTime(year, month, day, 0, 0, 0);
}

int COleDateTime::SetTime(int hour, int minute, int second)
{
    // 30 December 1899 is day 0, so the value is the time of day alone: 06:00 is stored as 0.25.
    return SetDateTime(1899, 12, 30, hour, minute, second);
}

BOOL COleDateTime::ParseDateTime(const char* text, DWORD flags, LCID lcid)
{
    // Invalid from the start, so that a failed parse does not leave the earlier date in place.
    m_dt = 0;
    m_status = invalid;
    if (!text)
        return FALSE;
    std::wstring wide = ToWide(text);
    DATE dt = 0;
    if (FAILED(VarDateFromStr(wide.data(), lcid, flags, &dt)) || !IsDateInRange(dt))
        return FALSE;
    m_dt = dt;
    m_status = valid;
    return TRUE;
}

CString COleDateTime::Format(DWORD flags, LCID lcid) const
{
    BSTR text = nullptr;
    if (m_status != valid || FAILED(VarBstrFromDate(m_dt, lcid, flags, &text)))
        return CString();
    // Frees the text on return, and also if the conversion throws.
    BstrHolder holder(text, &SysFreeString);
    return BstrToText(text);
}

CString COleDateTime::Format(const char* format) const
{
    struct tm fields;
    // The format is checked before strftime sees it, because an unknown conversion also ends in
    // the runtime's invalid-parameter handler.
    if (!format || !*format || !IsValidFormat(format) || !GetAsTm(fields))
        return CString();
    // The C runtime's strftime takes years from 1900 on; it hands earlier ones to its
    // invalid-parameter handler, which may end the program.
    if (fields.tm_year < 0)
        return CString();
    // No conversion expands to more than a long date or a time zone name.
    std::vector<char> buffer(std::strlen(format) * 128 + 256);
    // strftime returns 0 when the result does not fit, which gives empty text.
    size_t length = strftime(buffer.data(), buffer.size(), format, &fields);
    return CString(buffer.data(), static_cast<int>(length));
}

BOOL COleDateTime::IsValidFormat(const char* format)
{
    if (!format)
        return FALSE;
    for (const char* at = format; *at; ++at) {
        if (*at != '%')
            continue;
        // Steps onto the conversion letter, past an optional '#'. For "%%" it lands on the second
        // percent sign, which therefore does not start a conversion of its own.
        ++at;
        if (*at == '#')
            ++at;
        // The test for the end is needed: strchr also finds the terminating null, so a lone "%" at
        // the end would pass and the loop would then step past the text.
        if (!*at || !std::strchr("aAbBcdHIjmMpSUwWxXyYzZ%", *at))
            return FALSE;
    }
    return TRUE;
}

bool COleDateTime::operator==(const COleDateTime& other) const
{
    if (m_status != other.m_status)
        return false;
    // Two null dates are equal, and so are two invalid ones. On the line of days -0.25 and 0.25
    // are equal too, as both mean 06:00 on day 0.
    return m_status != valid || LinearFromDate(m_dt) == LinearFromDate(other.m_dt);
}

bool COleDateTime::operator<(const COleDateTime& other) const
{
    // Looks at the stored days only and not at the status, so the order has a meaning only between
    // valid dates.
    return LinearFromDate(m_dt) < LinearFromDate(other.m_dt);
}

COleDateTime COleDateTime::operator+(const COleDateTimeSpan& span) const
{
    int status = CombineStatus(m_status, span.m_status);
    // Adding half a day to -1.25 gives -0.75 + 0.5 = -0.25, stored as -1.75: 29 December 1899,
    // 18:00. The constructor marks a sum outside the calendar range as invalid.
    if (status == valid)
        return COleDateTime(DateFromLinear(LinearFromDate(m_dt) + span.m_span));
    COleDateTime result;
    result.m_status = static_cast<DateTimeStatus>(status);
    return result;
}

COleDateTime COleDateTime::operator-(const COleDateTimeSpan& span) const
{
    return *this + -span;
}

COleDateTimeSpan COleDateTime::operator-(const COleDateTime& other) const
{
    COleDateTimeSpan result;
    result.m_status = static_cast<COleDateTimeSpan::DateTimeSpanStatus>(CombineStatus(m_status, other.m_status));
    // From -1.25 to 1.25 is 1.25 + 0.75 = 2 days; subtracting the raw values would give 2.5.
    if (result.m_status == COleDateTimeSpan::valid)
        result.m_span = LinearFromDate(m_dt) - LinearFromDate(other.m_dt);
    return result;
}

void COleDateTime::SetFromSystemTime(const SYSTEMTIME& time)
{
    // The platform rolls impossible fields over (30 February becomes 2 March); a round
    // trip that changes a field means the time was out of range.
    SYSTEMTIME request = time;
    // Fractions of a second are dropped.
    request.wMilliseconds = 0;
    SYSTEMTIME check;
    DATE dt = 0;
    if (SystemTimeToVariantTime(&request, &dt) && VariantTimeToSystemTime(dt, &check) &&
        SameCalendarFields(request, check)) {
        m_dt = dt;
        m_status = valid;
    } else {
        m_dt = 0;
        m_status = invalid;
    }
}

void COleDateTime::SetFromUtcFileTime(const FILETIME& time)
{
    SYSTEMTIME utc;
    SYSTEMTIME local;
    // Null stands for the machine's current time zone; daylight saving is applied as of the given
    // date, not as of today.
    if (FileTimeToSystemTime(&time, &utc) && SystemTimeToTzSpecificLocalTime(nullptr, &utc, &local)) {
        SetFromSystemTime(local);
    } else {
        m_dt = 0;
        m_status = invalid;
    }
}

COleDateTimeSpan::COleDateTimeSpan(double days)
{
    if (std::isfinite(days))
        m_span = days;
    else
        m_status = invalid;
}

COleDateTimeSpan::COleDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    SetDateTimeSpan(days, hours, minutes, seconds);
}

void COleDateTimeSpan::SetDateTimeSpan(long days, int hours, int minutes, int seconds)
{
    // The parts need not stay within their units and may be negative: 1 day and 36 hours make 2.5
    // days. The divisors are floating-point, so that 6 hours count as 0.25 and not as 0.
    m_span = days + hours / 24.0 + minutes / (24.0 * 60) + seconds / (24.0 * 60 * 60);
    m_status = valid;
}

long COleDateTimeSpan::GetDays() const
{
    // The four getters split the same rounded number of seconds. For 1.5 days that is 129600: 1
    // day, then 36 hours modulo 24 leave 12. Division truncates towards zero, so -1.5 days gives
    // -1 and -12.
    return static_cast<long>(GetRoundedSeconds() / (24 * 60 * 60));
}

int COleDateTimeSpan::GetHours() const
{
    return static_cast<int>(GetRoundedSeconds() / (60 * 60) % 24);
}

int COleDateTimeSpan::GetMinutes() const
{
    return static_cast<int>(GetRoundedSeconds() / 60 % 60);
}

int COleDateTimeSpan::GetSeconds() const
{
    return static_cast<int>(GetRoundedSeconds() % 60);
}

bool COleDateTimeSpan::operator==(const COleDateTimeSpan& other) const
{
    if (m_status != other.m_status)
        return false;
    // Compares the exact values, so spans whose getters agree can still differ by a fraction of a
    // second.
    return m_status != valid || m_span == other.m_span;
}

COleDateTimeSpan COleDateTimeSpan::operator+(const COleDateTimeSpan& other) const
{
    COleDateTimeSpan result;
    result.m_status = static_cast<DateTimeSpanStatus>(CombineStatus(m_status, other.m_status));
    // Goes through the constructor, which marks a sum that overflows to infinity as invalid.
    if (result.m_status == valid)
        result = COleDateTimeSpan(m_span + other.m_span);
    return result;
}

COleDateTimeSpan COleDateTimeSpan::operator-(const COleDateTimeSpan& other) const
{
    return *this + -other;
}

COleDateTimeSpan COleDateTimeSpan::operator-() const
{
    // The copy keeps the status, so a null or invalid span stays so when negated, and the
    // subtractions that add a negated span combine statuses correctly.
    COleDateTimeSpan result(*this);
    result.m_span = -m_span;
    return result;
}

long long COleDateTimeSpan::GetRoundedSeconds() const
{
    // Most times of day have no exact binary fraction; plain truncation could show one hour as 59
    // minutes and 59 seconds.
    return std::llround(m_span * 24 * 60 * 60);
}
