#include "report/model/ReportRecordItemDateTime.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportSchema.h"

#include <climits>
#include <cmath>
#include <iterator>
#include <string>
#include <unordered_map>

IMPLEMENT_SERIAL(CGRZReportRecordItemDateTime, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)

namespace
{
// Specifiers that the locale writes from a date or time picture.
struct LocalePicture
{
    char conversion;
    bool alternate; // written with '#'
    bool timePart;  // GetTimeFormat rather than GetDateFormat
    const char* picture;
};

const LocalePicture localePictures[] = {
    {'a', false, false, "ddd"}, {'A', false, false, "dddd"}, {'b', false, false, "MMM"}, {'B', false, false, "MMMM"},
    {'d', false, false, "dd"},  {'d', true, false, "d"},     {'m', false, false, "MM"},  {'m', true, false, "M"},
    {'y', false, false, "yy"},  {'y', true, false, "y"},     {'Y', false, false, "yyyy"},
    {'H', false, true, "HH"},   {'H', true, true, "H"},      {'I', false, true, "hh"},   {'I', true, true, "h"},
    {'M', false, true, "mm"},   {'M', true, true, "m"},      {'S', false, true, "ss"},   {'S', true, true, "s"},
    {'p', false, true, "tt"},
};

// Appends the locale's text for a picture (or, without one, for the format flags);
// false when the locale cannot write it.
bool AppendLocaleText(CString& text, const SYSTEMTIME& time, bool timePart, const char* picture, DWORD flags)
{
    char buffer[256];
    int length = timePart ? GetTimeFormatA(LOCALE_USER_DEFAULT, flags, &time, picture, buffer, sizeof(buffer))
                          : GetDateFormatA(LOCALE_USER_DEFAULT, flags, &time, picture, buffer, sizeof(buffer));
    if (length <= 0)
        return false;
    text += buffer;
    return true;
}

// The locale's texts of the current CLocaleTextScope of the thread, by picture and value.
thread_local std::unordered_map<unsigned long long, std::string>* t_localeTexts = nullptr;

// Appends the text of a picture of the table, from the scope's texts when there is one.
bool AppendPictureText(CString& text, const SYSTEMTIME& time, size_t pictureIndex)
{
    const LocalePicture& entry = localePictures[pictureIndex];
    if (!t_localeTexts)
        return AppendLocaleText(text, time, entry.timePart, entry.picture, 0);
    // The fields a picture of its part can read.
    const unsigned long long value =
        entry.timePart ? (time.wHour * 60ull + time.wMinute) * 60ull + time.wSecond
                       : (time.wYear * 16ull + time.wMonth) * 32ull + time.wDay;
    const unsigned long long key = value * std::size(localePictures) + pictureIndex;
    auto found = t_localeTexts->find(key);
    if (found != t_localeTexts->end())
    {
        text += found->second.c_str();
        return true;
    }
    CString piece;
    if (!AppendLocaleText(piece, time, entry.timePart, entry.picture, 0))
        return false;
    t_localeTexts->emplace(key, piece.Str());
    text += piece;
    return true;
}

// Appends one specifier's text; false when it is not written (it then stays as written).
bool AppendSpecifier(CString& text, const COleDateTime& value, const SYSTEMTIME& time, char conversion, bool alternate)
{
    for (size_t n = 0; n < std::size(localePictures); ++n)
        if (localePictures[n].conversion == conversion && localePictures[n].alternate == alternate)
            return AppendPictureText(text, time, n);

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
} // namespace

CGRZReportRecordItemDateTime::CLocaleTextScope::CLocaleTextScope() : m_outermost(t_localeTexts == nullptr)
{
    if (m_outermost)
        t_localeTexts = new std::unordered_map<unsigned long long, std::string>;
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
    SYSTEMTIME time;
    if (!format || value.GetStatus() != COleDateTime::valid || !value.GetAsSystemTime(time))
        return CString();

    CString text;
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
        if (!AppendSpecifier(text, value, time, conversion, alternate))
            text += CString(at, static_cast<int>(next - at));
        at = next;
    }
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
