// COleDateTime: a point in time held as an OLE Automation DATE (days since 30 December
// 1899, the fraction the time of day) with a status; COleDateTimeSpan: a length of time
// in days. Conversions, parsing and formatting go through the Automation functions of
// oleaut32, so they follow the locale the caller names.
#pragma once

#include "framework/core/String.h"

#include <windows.h>
#include <oleauto.h>

#include <ctime>

// winbase.h maps GetCurrentTime() to GetTickCount(); the name belongs to COleDateTime here.
#ifdef GetCurrentTime
#undef GetCurrentTime
#endif

class COleDateTimeSpan;

class COleDateTime
{
public:
    enum DateTimeStatus
    {
        valid = 0,
        invalid = 1, // out of range, or the result of a failed conversion or parse
        null = 2     // no value
    };

    // Attributes
    DATE m_dt = 0;
    DateTimeStatus m_status = valid;

    // A default date is valid: 30 December 1899, midnight.
    COleDateTime() = default;
    // A DATE outside years 100..9999 (or not a number) gives an invalid date.
    COleDateTime(DATE dt);
    // Invalid when any field is out of range, including days the month lacks.
    COleDateTime(int year, int month, int day, int hour, int minute, int second);
    // Milliseconds and the day of the week are ignored.
    explicit COleDateTime(const SYSTEMTIME& time);
    // A FILETIME and a time_t are moments in UTC; the date holds the local time.
    explicit COleDateTime(const FILETIME& time);
    explicit COleDateTime(time_t time);

    static COleDateTime GetCurrentTime();

    DateTimeStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeStatus status) { m_status = status; }

    // Fields of a valid date; -1 for a date that is not valid.
    int GetYear() const;
    int GetMonth() const;      // 1..12
    int GetDay() const;        // 1..31
    int GetHour() const;       // 0..23
    int GetMinute() const;     // 0..59
    int GetSecond() const;     // 0..59
    int GetDayOfWeek() const;  // 1 = Sunday .. 7 = Saturday
    int GetDayOfYear() const;  // 1..366

    // FALSE for a date that is not valid.
    BOOL GetAsSystemTime(SYSTEMTIME& time) const;
    // Fills every field strftime reads (tm_isdst is 0).
    BOOL GetAsTm(struct tm& time) const;

    // Operations
    // These return the new status: 0 (valid) when the value was set.
    int SetDateTime(int year, int month, int day, int hour, int minute, int second);
    int SetDate(int year, int month, int day);    // midnight of that day
    int SetTime(int hour, int minute, int second); // that time on 30 December 1899

    // Parses with VarDateFromStr; flags are its VAR_... and LOCALE_NOUSEROVERRIDE flags.
    // A text that does not parse makes the date invalid and returns FALSE.
    BOOL ParseDateTime(const char* text, DWORD flags = 0, LCID lcid = LOCALE_USER_DEFAULT);
    // Formats with VarBstrFromDate (VAR_DATEVALUEONLY, VAR_TIMEVALUEONLY...): the short
    // date and the time, where midnight shows the date only and day 0 the time only;
    // "" for a date that is not valid.
    CString Format(DWORD flags = 0, LCID lcid = LOCALE_USER_DEFAULT) const;
    // strftime of the date's struct tm, in the C runtime's locale; "" for a date that is
    // not valid, a year before 1900 (the C runtime refuses those) or a format that
    // IsValidFormat rejects.
    CString Format(const char* format) const;

    // TRUE when every '%' in the format starts a conversion strftime knows
    // (a A b B c d H I j m M p S U w W x X y Y z Z %, each with an optional '#').
    static BOOL IsValidFormat(const char* format);

    // Both valid with the same time, or both with the same other status.
    bool operator==(const COleDateTime& other) const;
    bool operator!=(const COleDateTime& other) const { return !(*this == other); }
    // Orderings compare the times only; check the statuses first.
    bool operator<(const COleDateTime& other) const;
    bool operator>(const COleDateTime& other) const { return other < *this; }
    bool operator<=(const COleDateTime& other) const { return !(other < *this); }
    bool operator>=(const COleDateTime& other) const { return !(*this < other); }

    // An invalid operand gives an invalid result, else a null operand a null result;
    // a result outside years 100..9999 is invalid.
    COleDateTime operator+(const COleDateTimeSpan& span) const;
    COleDateTime operator-(const COleDateTimeSpan& span) const;
    COleDateTimeSpan operator-(const COleDateTime& other) const;
    COleDateTime& operator+=(const COleDateTimeSpan& span) { return *this = *this + span; }
    COleDateTime& operator-=(const COleDateTimeSpan& span) { return *this = *this - span; }

private:
    // Implementation
    void SetFromSystemTime(const SYSTEMTIME& time);
    void SetFromUtcFileTime(const FILETIME& time);
};

// A length of time in days, the fraction the time of day.
class COleDateTimeSpan
{
public:
    enum DateTimeSpanStatus
    {
        valid = 0,
        invalid = 1,
        null = 2
    };

    // Attributes
    double m_span = 0; // days, negative for a span backwards
    DateTimeSpanStatus m_status = valid;

    COleDateTimeSpan() = default;
    // A span that is not a finite number is invalid.
    COleDateTimeSpan(double days);
    COleDateTimeSpan(long days, int hours, int minutes, int seconds);

    DateTimeSpanStatus GetStatus() const { return m_status; }
    void SetStatus(DateTimeSpanStatus status) { m_status = status; }

    // Parts of the span rounded to whole seconds; all carry the span's sign.
    long GetDays() const;
    int GetHours() const;   // -23..23
    int GetMinutes() const; // -59..59
    int GetSeconds() const; // -59..59

    double GetTotalDays() const { return m_span; }
    double GetTotalHours() const { return m_span * 24; }
    double GetTotalMinutes() const { return m_span * 24 * 60; }
    double GetTotalSeconds() const { return m_span * 24 * 60 * 60; }

    // Operations
    void SetDateTimeSpan(long days, int hours, int minutes, int seconds);

    // Both valid with the same length, or both with the same other status.
    bool operator==(const COleDateTimeSpan& other) const;
    bool operator!=(const COleDateTimeSpan& other) const { return !(*this == other); }
    // Orderings compare the lengths only; check the statuses first.
    bool operator<(const COleDateTimeSpan& other) const { return m_span < other.m_span; }
    bool operator>(const COleDateTimeSpan& other) const { return other < *this; }
    bool operator<=(const COleDateTimeSpan& other) const { return !(other < *this); }
    bool operator>=(const COleDateTimeSpan& other) const { return !(*this < other); }

    // Statuses combine as for dates: invalid wins over null, null over valid.
    COleDateTimeSpan operator+(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-(const COleDateTimeSpan& other) const;
    COleDateTimeSpan operator-() const;
    COleDateTimeSpan& operator+=(const COleDateTimeSpan& other) { return *this = *this + other; }
    COleDateTimeSpan& operator-=(const COleDateTimeSpan& other) { return *this = *this - other; }

private:
    // Implementation
    long long GetRoundedSeconds() const;
};
