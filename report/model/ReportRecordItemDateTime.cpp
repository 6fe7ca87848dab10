#include "report/model/ReportRecordItemDateTime.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportFilterWord.h"
#include "report/model/ReportSchema.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <unordered_map>
#include <vector>

IMPLEMENT_SERIAL(CGRZReportRecordItemDateTime, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)

namespace
{
// The one field of a date or time that a picture reads (with the Gregorian calendar).
enum class PictureField
{
    weekday,
    month,
    day,
    year,
    hour,
    minute,
    second
};

// Specifiers that the locale writes from a date or time picture.
struct LocalePicture
{
    char conversion;
    bool alternate; // written with '#'
    bool timePart;  // GetTimeFormat rather than GetDateFormat
    const char* picture;
    PictureField field;
};

using F = PictureField;
const LocalePicture localePictures[] = {
    {'a', false, false, "ddd", F::weekday}, {'A', false, false, "dddd", F::weekday},
    {'b', false, false, "MMM", F::month},   {'B', false, false, "MMMM", F::month},
    {'d', false, false, "dd", F::day},      {'d', true, false, "d", F::day},
    {'m', false, false, "MM", F::month},    {'m', true, false, "M", F::month},
    {'y', false, false, "yy", F::year},     {'y', true, false, "y", F::year},
    {'Y', false, false, "yyyy", F::year},
    {'H', false, true, "HH", F::hour},      {'H', true, true, "H", F::hour},
    {'I', false, true, "hh", F::hour},      {'I', true, true, "h", F::hour},
    {'M', false, true, "mm", F::minute},    {'M', true, true, "m", F::minute},
    {'S', false, true, "ss", F::second},    {'S', true, true, "s", F::second},
    {'p', false, true, "tt", F::hour},
};

unsigned FieldValue(const SYSTEMTIME& time, PictureField field)
{
    switch (field)
    {
    case PictureField::weekday:
        return time.wDayOfWeek;
    case PictureField::month:
        return time.wMonth;
    case PictureField::day:
        return time.wDay;
    case PictureField::year:
        return time.wYear;
    case PictureField::hour:
        return time.wHour;
    case PictureField::minute:
        return time.wMinute;
    case PictureField::second:
        return time.wSecond;
    }
    return 0;
}

// Whether the user's calendar is the Gregorian one, whose dates' pictures each read one
// field; in other calendars (eras, lunar months) they may read the whole date.
bool IsGregorianCalendar()
{
    char type[8] = {};
    if (GetLocaleInfoA(LOCALE_USER_DEFAULT, LOCALE_ICALENDARTYPE, type, sizeof(type)) <= 0)
        return false;
    const int calendar = std::atoi(type);
    return calendar == CAL_GREGORIAN || calendar == CAL_GREGORIAN_US;
}

// A text written into a buffer of a fixed size, as a CString would take it; Fits tells
// whether all of it went in.
class CBufferText
{
public:
    CBufferText(char* buffer, size_t size) : m_buffer(buffer), m_size(size) {}

    bool Fits() const { return m_fits; }
    size_t GetLength() const { return m_length; }

    CBufferText& operator+=(char ch) { return Append(&ch, 1); }
    CBufferText& operator+=(const char* text) { return Append(text, std::strlen(text)); }
    CBufferText& operator+=(const CString& text) { return Append(text.GetString(), static_cast<size_t>(text.GetLength())); }

private:
    CBufferText& Append(const char* text, size_t length)
    {
        if (!m_fits || length >= m_size - m_length)
        {
            m_fits = false;
            return *this;
        }
        std::memcpy(m_buffer + m_length, text, length);
        m_length += length;
        return *this;
    }

    char* m_buffer;
    size_t m_size;
    size_t m_length = 0;
    bool m_fits = true;
};

// Appends the locale's text for a picture (or, without one, for the format flags);
// false when the locale cannot write it.
template <class TText>
bool AppendLocaleText(TText& text, const SYSTEMTIME& time, bool timePart, const char* picture, DWORD flags)
{
    char buffer[256];
    int length = timePart ? GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &time, picture, buffer, sizeof(buffer))
                          : GetDateFormatA(LOCALE_USER_DEFAULT, flags, &time, picture, buffer, sizeof(buffer));
    if (length <= 0)
        return false;
    text += buffer;
    return true;
}

// The locale's texts that a CLocaleTextScope keeps, by picture and value.
struct LocaleTexts
{
    // Pictures that read one field: by the field's value; "" until asked for.
    std::vector<std::string> byField[std::size(localePictures)];
    // Date pictures of other calendars: by picture and the whole date.
    std::unordered_map<unsigned long long, std::string> byDate;
    bool gregorian = IsGregorianCalendar();
};

// The texts of the current CLocaleTextScope of the thread.
thread_local LocaleTexts* t_localeTexts = nullptr;

// Appends the text of a picture of the table, from the scope's texts when there are any.
template <class TText>
bool AppendPictureText(TText& text, const SYSTEMTIME& time, size_t pictureIndex, LocaleTexts* localeTexts)
{
    const LocalePicture& entry = localePictures[pictureIndex];
    if (!localeTexts)
        return AppendLocaleText(text, time, entry.timePart, entry.picture, 0);
    std::string* kept = nullptr;
    if (entry.timePart || localeTexts->gregorian)
    {
        std::vector<std::string>& texts = localeTexts->byField[pictureIndex];
        const unsigned value = FieldValue(time, entry.field);
        if (value >= texts.size())
            texts.resize(value + 1);
        kept = &texts[value];
    }
    else
    {
        const unsigned long long date = (time.wYear * 16ull + time.wMonth) * 32ull + time.wDay;
        kept = &localeTexts->byDate[date * std::size(localePictures) + pictureIndex];
    }
    if (kept->empty())
    {
        CString piece;
        if (!AppendLocaleText(piece, time, entry.timePart, entry.picture, 0))
            return false;
        *kept = piece.Str();
    }
    text += kept->c_str();
    return true;
}

// Appends one specifier's text; false when it is not written (it then stays as written).
template <class TText>
bool AppendSpecifier(TText& text, const COleDateTime& value, const SYSTEMTIME& time, char conversion, bool alternate,
                     LocaleTexts* localeTexts)
{
    for (size_t n = 0; n < std::size(localePictures); ++n)
        if (localePictures[n].conversion == conversion && localePictures[n].alternate == alternate)
            return AppendPictureText(text, time, n, localeTexts);

    const DWORD dateFlags = alternate ? DATE_LONGDATE : DATE_SHORTDATE;
    switch (conversion)
    {
    case 'c':
        // "%c" is "%x %X", "%#c" is "%#x %X".
        if (!AppendLocaleText(text, time, false, nullptr, dateFlags))
            text += alternate ? "%#x" : "%x";
        text += ' ';
        if (!AppendLocaleText(text, time, true, nullptr, 0))
            text += "%X";
        return true;
    case 'x':
        return AppendLocaleText(text, time, false, nullptr, dateFlags);
    case 'X':
        return !alternate && AppendLocaleText(text, time, true, nullptr, 0);
    case 'j':
    case 'w':
    case 'U':
    case 'W':
    case 'z':
    case 'Z':
    {
        if (alternate && (conversion == 'z' || conversion == 'Z'))
            return false;
        const char single[] = {'%', alternate ? '#' : conversion, alternate ? conversion : '\0', '\0'};
        text += value.Format(single);
        return true;
    }
    default:
        return false;
    }
}

// FormatDateTime into `text`; false for an invalid or null date, which writes nothing.
template <class TText>
bool WriteDateTime(TText& text, const COleDateTime& value, const char* format)
{
    SYSTEMTIME time;
    if (!format || value.GetStatus() != COleDateTime::valid || !value.GetAsSystemTime(time))
        return false;
    LocaleTexts* localeTexts = t_localeTexts; // a thread's own variable costs a lookup each time
    for (const char* at = format; *at;)
    {
        if (*at != '%')
        {
            text += *at++;
            continue;
        }
        if (at[1] == '%')
        {
            text += '%';
            at += 2;
            continue;
        }
        const bool alternate = at[1] == '#';
        const char conversion = at[alternate ? 2 : 1];
        if (!conversion)
        {
            text += at;
            break;
        }
        const char* next = at + (alternate ? 3 : 2);
        if (!AppendSpecifier(text, value, time, conversion, alternate, localeTexts))
            text += CString(at, static_cast<int>(next - at));
        at = next;
    }
    return true;
}
} // namespace

CGRZReportRecordItemDateTime::CLocaleTextScope::CLocaleTextScope() : m_outermost(t_localeTexts == nullptr)
{
    if (m_outermost)
        t_localeTexts = new LocaleTexts;
}

CGRZReportRecordItemDateTime::CLocaleTextScope::~CLocaleTextScope()
{
    if (!m_outermost)
        return;
    delete t_localeTexts;
    t_localeTexts = nullptr;
}

CGRZReportRecordItemDateTime::CGRZReportRecordItemDateTime(const COleDateTime& value) : m_value(value)
{
    SetOwnFormat(defaultFormat);
}

CString CGRZReportRecordItemDateTime::FormatDateTime(const COleDateTime& value, const char* format)
{
    CString text;
    WriteDateTime(text, value, format);
    return text;
}

CString CGRZReportRecordItemDateTime::GetCaption(CGRZReportColumn*)
{
    if (!GetOwnCaption().IsEmpty())
        return GetOwnCaption();
    return FormatDateTime(m_value, IsSafeFormat(GetOwnFormat().GetString(), dateTimeFormat) ? GetOwnFormat().GetString()
                                                                                 : defaultFormat);
}

int CGRZReportRecordItemDateTime::Compare(CGRZReportColumn*, CGRZReportRecordItem* item)
{
    auto* other = DynamicDowncast<CGRZReportRecordItemDateTime>(item);
    if (!other)
        return 0;
    const COleDateTime::DateTimeStatus status = m_value.GetStatus();
    const COleDateTime::DateTimeStatus otherStatus = other->m_value.GetStatus();
    if (status == otherStatus && (status == COleDateTime::null || (status == COleDateTime::valid && m_value == other->m_value)))
        return 0;
    if (status == COleDateTime::valid && otherStatus == COleDateTime::valid)
        return m_value > other->m_value ? 1 : -1;
    // Either one is not valid: the raw day numbers, which come from stored documents
    // and so may be anything, truncated into the int range.
    const double difference = m_value.m_dt - other->m_value.m_dt;
    if (std::isnan(difference))
        return 0;
    if (difference >= INT_MAX)
        return INT_MAX;
    if (difference <= INT_MIN)
        return INT_MIN;
    return static_cast<int>(difference);
}

void CGRZReportRecordItemDateTime::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS*, const char* text)
{
    m_value.ParseDateTime(text ? text : "", 0, LANG_USER_DEFAULT);
}

void CGRZReportRecordItemDateTime::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeDateTime(px, "Value", m_value);
}

void CGRZReportRecordItemDateTime::GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use,
                                           GRZ_REPORTRECORDITEM_KEY& key)
{
    if (!IsOfClassItself(typeid(CGRZReportRecordItemDateTime)) || !IsKeyedByValue(column, use))
        return;
    if (use == GRZ_REPORTRECORDITEM_KEY::groupCaption)
    {
        key.ownText = GetCaption(column);
        SetTextKey(key, &key.ownText);
        return;
    }
    // Dates that are not valid compare by their raw numbers, truncated: no key.
    if (m_value.GetStatus() != COleDateTime::valid)
        return;
    key.kind = GRZ_REPORTRECORDITEM_KEY::byDays;
    key.number = (m_value - COleDateTime()).GetTotalDays();
}

BOOL CGRZReportRecordItemDateTime::CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word)
{
    if (!IsOfClassItself(typeid(CGRZReportRecordItemDateTime)) || !GetOwnCaption().IsEmpty())
        return CGRZReportRecordItem::CaptionHolds(column, word);
    // GetCaption's text, written into a buffer on the stack.
    const CString& format = GetOwnFormat();
    char caption[256];
    CBufferText text(caption, sizeof(caption));
    WriteDateTime(text, GetValue(), IsSafeFormat(format, dateTimeFormat) ? format.GetString() : defaultFormat);
    if (!text.Fits())
        return CGRZReportRecordItem::CaptionHolds(column, word);
    return word.IsIn(caption, text.GetLength());
}
