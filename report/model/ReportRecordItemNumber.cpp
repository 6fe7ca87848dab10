/*
 * Formats, compares, parses, stores and keys the double held by a number cell. GetCaption and
 * CaptionHolds both hand a checked printf-style format to WriteCaption, which reads each
 * conversion with ReadConversion and writes it through WriteConversion into a caller's buffer,
 * using std::to_chars. Where that path cannot match the runtime's printf or runs out of room it
 * gives -1, and the caller falls back to CString::Format or the base class. The two paths must
 * give the same text, or a filter would search something other than what the cell shows.
 */
#include "report/model/ReportRecordItemNumber.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportFilterWord.h"
#include "report/model/ReportSchema.h"

#include <algorithm>
#include <charconv>
#include <clocale>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

IMPLEMENT_SERIAL(CGRZReportRecordItemNumber, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)

namespace
{
// How many digits the runtime's printf writes an exponent with at least (2, or 3 where it
// follows the older runtime's convention), asked once.
int ExponentDigits()
{
    // Skips 'e' and the exponent's sign before counting: "1.000000e+00" gives 2, "1.000000e+000"
    // gives 3.
    static const int digits = [] {
        char text[32];
        std::snprintf(text, sizeof(text), "%e", 1.0);
        const char* exponent = std::strchr(text, 'e');
        return exponent ? static_cast<int>(std::strlen(exponent + 2)) : 2;
    }();
    return digits;
}

// One conversion of a number format after its '%'.
struct NumberConversion
{
    bool left = false;      // '-'
    bool plus = false;      // '+'
    bool space = false;     // ' '
    bool alternate = false; // '#'
    bool zeros = false;     // '0'
    int width = 0;
    // What printf uses when the format gives no precision.
    int precision = 6;
    char conversion = 'f';
};

// Starts just after the '%' and returns the position after the conversion letter; "-8.2f" sets
// left, width 8, precision 2 and 'f'.
const char* ReadConversion(const char* at, NumberConversion& wanted)
{
    for (;; ++at)
    {
        if (*at == '-')
            wanted.left = true;
        else if (*at == '+')
            wanted.plus = true;
        else if (*at == ' ')
            wanted.space = true;
        else if (*at == '#')
            wanted.alternate = true;
        else if (*at == '0')
            wanted.zeros = true;
        else
            break;
    }
    for (; *at >= '0' && *at <= '9'; ++at)
        wanted.width = wanted.width * 10 + (*at - '0');
    if (*at == '.')
    {
        // A point without digits means precision 0, so "%.f" writes no decimals.
        wanted.precision = 0;
        for (++at; *at >= '0' && *at <= '9'; ++at)
            wanted.precision = wanted.precision * 10 + (*at - '0');
    }
    // An 'l' changes nothing for a double.
    if (*at == 'l')
        ++at;
    wanted.conversion = *at;
    // Stays on the terminator when the format ends early, so that WriteCaption's loop cannot run
    // past it.
    return *at ? at + 1 : at;
}

// The conversion of `value` (finite) with its flags and width; the length, or -1 when it
// does not fit `size`.
int WriteConversion(char* out, int size, const NumberConversion& wanted, double value)
{
    // Up to 309 digits before the point and 999 after it.
    char digits[1400];
    const bool upper = wanted.conversion == 'E' || wanted.conversion == 'G';
    std::to_chars_result written{};
    switch (wanted.conversion)
    {
    case 'f':
        written = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::fixed, wanted.precision);
        break;
    case 'e':
    case 'E':
        written = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::scientific, wanted.precision);
        break;
    case 'g':
    case 'G':
        written = std::to_chars(digits, digits + sizeof(digits), value, std::chars_format::general,
                                wanted.precision == 0 ? 1 : wanted.precision);
        break;
    default:
        // Also reached with '\0', when the format ended before a conversion letter.
        return -1;
    }
    if (written.ec != std::errc())
        return -1;
    // The digits, an exponent after them: sign, mantissa, "e", exponent sign and digits.
    const char* mantissa = digits;
    // Taken from the text rather than the value, so that -0.4 through "%.0f" keeps its sign as
    // "-0".
    const bool negative = *mantissa == '-';
    if (negative)
        ++mantissa;
    // Equals written.ptr when there is no exponent; the tests below rely on that.
    const char* exponent = std::find(mantissa, static_cast<const char*>(written.ptr), 'e');
    // "#" keeps the point of a conversion without decimals.
    const bool point = wanted.alternate && std::find(mantissa, exponent, '.') == exponent;
    // The 2 stands for 'e' and its sign: "e+06" has two digits, and gets one zero more where the
    // runtime writes three.
    const int exponentDigits = exponent == written.ptr ? 0 : static_cast<int>(written.ptr - exponent) - 2;
    const int exponentZeros = exponent == written.ptr ? 0 : std::max(ExponentDigits() - exponentDigits, 0);

    const char* sign = negative ? "-" : wanted.plus ? "+" : wanted.space ? " " : "";
    const int signLength = static_cast<int>(std::strlen(sign));
    // For -1234.5 through "%10.2f" this is 1 + 7 = 8, which leaves a padding of 2.
    const int length = signLength + static_cast<int>(written.ptr - mantissa) + (point ? 1 : 0) + exponentZeros;
    const int padding = wanted.width > length ? wanted.width - length : 0;
    // An exact fit is refused too, because WriteCaption still has to add the terminator.
    if (length + padding >= size)
        return -1;
    // The runtime pads a g conversion written without point or exponent whose digits end
    // in zeros by rules of its own (1e6 through "%12.12g" has none): left to it.
    const bool general = wanted.conversion == 'g' || wanted.conversion == 'G';
    // Without an exponent, exponent[-1] is the last digit. A padded 0 or 100 is left to the
    // runtime as well, while 105 is written here.
    if (general && padding > 0 && exponent == written.ptr && !point && std::find(mantissa, exponent, '.') == exponent &&
        exponent[-1] == '0')
        return -1;
    char* at = out;
    // Spaces go before the sign but zeros after it: -3.5 through "%08.2f" becomes "-0003.50". A
    // '-' flag overrides '0'.
    if (!wanted.left && !wanted.zeros)
        at = std::fill_n(at, padding, ' ');
    at = std::copy(sign, sign + signLength, at);
    if (!wanted.left && wanted.zeros)
        at = std::fill_n(at, padding, '0');
    at = std::copy(mantissa, exponent, at);
    if (point)
        *at++ = '.';
    if (exponent != written.ptr)
    {
        *at++ = upper ? 'E' : 'e';
        *at++ = exponent[1];
        at = std::fill_n(at, exponentZeros, '0');
        at = std::copy(exponent + 2, static_cast<const char*>(written.ptr), at);
    }
    if (wanted.left)
        at = std::fill_n(at, padding, ' ');
    return static_cast<int>(at - out);
}
} // namespace

CGRZReportRecordItemNumber::CGRZReportRecordItemNumber(double value, const char* format) : m_value(value)
{
    SetOwnFormat(format);
}

// Returns the length without the terminator. After -1 the buffer may hold an unterminated part of
// the text and must not be used.
int CGRZReportRecordItemNumber::WriteCaption(char* buffer, int size, const char* format, double value)
{
    // std::to_chars writes '.' whatever the locale, whereas printf follows the locale's decimal
    // point; infinities and NaN are also left to printf.
    if (!std::isfinite(value) || std::strcmp(std::localeconv()->decimal_point, ".") != 0)
        return -1;
    int length = 0;
    for (const char* at = format; *at;)
    {
        if (*at != '%' || at[1] == '%')
        {
            if (length + 1 >= size)
                return -1;
            buffer[length++] = *at;
            // "%%" writes one '%' and moves on by two characters.
            at += *at == '%' ? 2 : 1;
            continue;
        }
        NumberConversion wanted;
        at = ReadConversion(at + 1, wanted);
        // With '#', printf keeps the trailing zeros of a g conversion, which std::to_chars drops.
        if (wanted.alternate && (wanted.conversion == 'g' || wanted.conversion == 'G'))
            return -1;
        const int written = WriteConversion(buffer + length, size - length, wanted, value);
        if (written < 0)
            return -1;
        length += written;
    }
    buffer[length] = '\0';
    return length;
}

CString CGRZReportRecordItemNumber::GetCaption(CGRZReportColumn*)
{
    if (!GetOwnCaption().IsEmpty())
        return GetOwnCaption();
    // Format below receives exactly one double, so a format that IsSafeFormat refuses gives way to
    // the default.
    const char* format = IsSafeFormat(GetOwnFormat().GetString(), numberFormat) ? GetOwnFormat().GetString() : defaultFormat;
    char written[128];
    const int length = WriteCaption(written, sizeof(written), format, m_value);
    // Zero is a valid length, that of an empty caption; a negative one sends the value to Format.
    if (length >= 0)
        return CString(written, length);
    CString caption;
    caption.Format(format, m_value);
    return caption;
}

int CGRZReportRecordItemNumber::Compare(CGRZReportColumn*, CGRZReportRecordItem* item)
{
    auto* other = DynamicDowncast<CGRZReportRecordItemNumber>(item);
    // A null item or one of another kind counts as equal.
    if (!other)
        return 0;
    if (m_value > other->m_value)
        return 1;
    // NaN on either side fails both tests and so compares as equal.
    return m_value < other->m_value ? -1 : 0;
}

void CGRZReportRecordItemNumber::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS*, const char* text)
{
    // Text that does not start with a number gives 0, and anything after the number is ignored:
    // "12abc" gives 12.
    m_value = std::atof(text ? text : "");
}

void CGRZReportRecordItemNumber::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeDouble(px, "Value", m_value);
}

void CGRZReportRecordItemNumber::GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use,
                                         GRZ_REPORTRECORDITEM_KEY& key)
{
    // A derived class may override the caption or the comparison, so its items get no key here and
    // `key` stays untouched.
    if (!IsOfClassItself(typeid(CGRZReportRecordItemNumber)) || !IsKeyedByValue(column, use))
        return;
    if (use == GRZ_REPORTRECORDITEM_KEY::groupCaption)
    {
        // The key is given a pointer to the text, so the text is first stored in the key itself.
        // Values that look alike share a group caption: 1.001 and 1.004 are both "1.00" through
        // "%.2f".
        key.ownText = GetCaption(column);
        SetTextKey(key, &key.ownText);
        return;
    }
    key.kind = GRZ_REPORTRECORDITEM_KEY::byNumber;
    key.number = m_value;
}

BOOL CGRZReportRecordItemNumber::CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word)
{
    // An own caption replaces the formatted number, and a derived class may write its caption
    // differently; the base class handles both.
    if (!IsOfClassItself(typeid(CGRZReportRecordItemNumber)) || !GetOwnCaption().IsEmpty())
        return CGRZReportRecordItem::CaptionHolds(column, word);
    // GetCaption's text, written into a buffer on the stack.
    const CString& format = GetOwnFormat();
    char caption[128];
    const int length = WriteCaption(caption, sizeof(caption),
                                    IsSafeFormat(format, numberFormat) ? format.GetString() : defaultFormat, GetValue());
    // Covers captions that do not fit the buffer as well as formats and values that WriteCaption
    // leaves to printf.
    if (length < 0)
        return CGRZReportRecordItem::CaptionHolds(column, word);
    return word.IsIn(caption, static_cast<std::size_t>(length));
}
