#include "framework/core/String.h"

#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>
#include <vector>

namespace {

HINSTANCE g_resourceInstance = nullptr;

// The multibyte functions want unsigned bytes and a real string, so null text compares as empty
// text.
const unsigned char* Bytes(const char* text)
{
    return reinterpret_cast<const unsigned char*>(text ? text : "");
}

} // namespace

HINSTANCE GetResourceInstance()
{
    // Until a module is set, or after null is set, resources come from the program's own
    // executable.
    return g_resourceInstance ? g_resourceInstance : GetModuleHandleA(nullptr);
}

void SetResourceInstance(HINSTANCE instance)
{
    g_resourceInstance = instance;
}

CString::CString(const char* text) : m_text(text ? text : "") {}

// Takes exactly `length` bytes, embedded nulls included. Null text or a length of zero or less
// leaves the string empty.
CString::CString(const char* text, int length)
{
    if (text && length > 0)
        m_text.assign(text, static_cast<size_t>(length));
}

CString::CString(char ch, int repeat)
{
    if (repeat > 0)
        m_text.assign(static_cast<size_t>(repeat), ch);
}

CString& CString::operator=(const char* text)
{
    m_text = text ? text : "";
    return *this;
}

CString& CString::operator=(char ch)
{
    m_text.assign(1, ch);
    return *this;
}

CString& CString::operator+=(const char* text)
{
    if (text)
        m_text += text;
    return *this;
}

int CString::Compare(const char* text) const
{
    // Works on null-terminated text, so bytes behind an embedded null play no part. The operator==
    // for two CString objects differs: it compares the whole contents.
    return _mbscmp(Bytes(m_text.c_str()), Bytes(text));
}

namespace
{
// The runtime's multibyte rules fold ASCII letters only in UTF-8: other text there is
// compared and mapped by the platform, as UTF-16.
bool FoldsThroughUtf16(const char* text)
{
    return _getmbcp() == CP_UTF8 && text && std::any_of(text, text + strlen(text), [](char ch) {
               return static_cast<unsigned char>(ch) >= 0x80;
           });
}

std::string MapCase(const std::string& text, DWORD mapping)
{
    std::wstring wide = ToWide(text.c_str(), static_cast<int>(text.size()));
    int length = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, mapping, wide.c_str(), static_cast<int>(wide.size()),
                                 nullptr, 0, nullptr, nullptr, 0);
    std::wstring mapped(static_cast<size_t>(std::max(length, 0)), L'\0');
    if (length <= 0 || ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, mapping, wide.c_str(), static_cast<int>(wide.size()),
                                       &mapped[0], length, nullptr, nullptr, 0) != length)
        return text;
    return FromWide(mapped.c_str(), length).Str();
}
} // namespace

int CString::CompareNoCase(const char* text) const
{
    if (FoldsThroughUtf16(m_text.c_str()) || FoldsThroughUtf16(text))
    {
        const std::wstring a = ToWide(m_text.c_str(), GetLength());
        const std::wstring b = ToWide(text);
        return ::CompareStringOrdinal(a.c_str(), static_cast<int>(a.size()), b.c_str(), static_cast<int>(b.size()),
                                      TRUE) - CSTR_EQUAL;
    }
    return _mbsicmp(Bytes(m_text.c_str()), Bytes(text));
}

CString CString::Mid(int first) const
{
    return Mid(first, GetLength());
}

CString CString::Mid(int first, int count) const
{
    // A negative start moves to 0 without shortening the count: Mid(-2, 3) of "abcdef" gives
    // "abc".
    first = std::max(first, 0);
    if (first >= GetLength() || count <= 0)
        return CString();
    // Cuts the count to what is left, which also lets Mid(first) pass the full length as its
    // count.
    count = std::min(count, GetLength() - first);
    return CString(m_text.substr(static_cast<size_t>(first), static_cast<size_t>(count)));
}

CString CString::Left(int count) const
{
    return Mid(0, count);
}

CString CString::Right(int count) const
{
    // Clamped before the subtraction, so that the start cannot become negative: Right(10) of "abc"
    // starts at 0 and returns all three bytes.
    count = std::max(0, std::min(count, GetLength()));
    return Mid(GetLength() - count, count);
}

int CString::Find(char ch, int start) const
{
    char text[2] = {ch, 0};
    return Find(text, start);
}

int CString::Find(const char* text, int start) const
{
    // A start equal to the length is allowed: no byte is left there, but empty text is still found
    // at that position.
    if (start < 0 || start > GetLength() || !text)
        return -1;
    size_t pos = m_text.find(text, static_cast<size_t>(start));
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::ReverseFind(char ch) const
{
    size_t pos = m_text.rfind(ch);
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

int CString::FindOneOf(const char* chars) const
{
    size_t pos = m_text.find_first_of(chars ? chars : "");
    return pos == std::string::npos ? -1 : static_cast<int>(pos);
}

CString& CString::MakeUpper()
{
    if (FoldsThroughUtf16(m_text.c_str()))
        m_text = MapCase(m_text, LCMAP_UPPERCASE);
    else if (!m_text.empty())
        _mbsupr(reinterpret_cast<unsigned char*>(&m_text[0]));
    return *this;
}

CString& CString::MakeLower()
{
    if (FoldsThroughUtf16(m_text.c_str()))
        m_text = MapCase(m_text, LCMAP_LOWERCASE);
    else if (!m_text.empty())
        _mbslwr(reinterpret_cast<unsigned char*>(&m_text[0]));
    return *this;
}

CString& CString::MakeReverse()
{
    // Reverses by characters, not bytes: a double-byte character keeps its lead byte in front of
    // its trail byte.
    if (!m_text.empty())
        _mbsrev(reinterpret_cast<unsigned char*>(&m_text[0]));
    return *this;
}

CString& CString::Trim()
{
    // Cutting the right end first leaves fewer bytes for the left trim to shift.
    return TrimRight().TrimLeft();
}

CString& CString::TrimLeft()
{
    return TrimLeft(" \t\r\n\v\f");
}

CString& CString::TrimRight()
{
    return TrimRight(" \t\r\n\v\f");
}

CString& CString::Trim(const char* chars)
{
    return TrimRight(chars).TrimLeft(chars);
}

CString& CString::TrimLeft(const char* chars)
{
    size_t pos = m_text.find_first_not_of(chars ? chars : "");
    // No position found means that every character belongs to the set, or that the text is empty;
    // either way nothing remains.
    m_text.erase(0, pos == std::string::npos ? m_text.size() : pos);
    return *this;
}

CString& CString::TrimRight(const char* chars)
{
    size_t pos = m_text.find_last_not_of(chars ? chars : "");
    // Keeps everything up to the last character outside the set: for "ab  " that is position 1, so
    // the erase starts at 2. With an empty set the last character itself is found and nothing
    // goes.
    m_text.erase(pos == std::string::npos ? 0 : pos + 1);
    return *this;
}

int CString::Replace(char oldCh, char newCh)
{
    int count = 0;
    for (char& ch : m_text)
    {
        if (ch == oldCh)
        {
            ch = newCh;
            ++count;
        }
    }
    return count;
}

int CString::Replace(const char* oldText, const char* newText)
{
    // Empty search text would match at every position and the loop below would never end.
    if (!oldText || !*oldText)
        return 0;
    // Copies, because either argument may point into m_text, which the loop changes.
    const std::string from(oldText), to(newText ? newText : "");
    int count = 0;
    // The search resumes behind the inserted text, so a replacement that contains the search text
    // is not replaced again: "a" by "aa" turns "aba" into "aabaa" and returns 2.
    for (size_t pos = m_text.find(from); pos != std::string::npos; pos = m_text.find(from, pos + to.size()))
    {
        m_text.replace(pos, from.size(), to);
        ++count;
    }
    return count;
}

int CString::Remove(char ch)
{
    size_t before = m_text.size();
    // std::remove only moves the kept bytes to the front; the erase then cuts off the leftover
    // tail.
    m_text.erase(std::remove(m_text.begin(), m_text.end(), ch), m_text.end());
    return static_cast<int>(before - m_text.size());
}

int CString::Insert(int index, const char* text)
{
    // A position beyond the end appends, a negative one inserts at the front.
    index = std::max(0, std::min(index, GetLength()));
    m_text.insert(static_cast<size_t>(index), text ? text : "");
    return GetLength();
}

int CString::Delete(int index, int count)
{
    // An index outside the text changes nothing; a count that reaches past the end deletes up to
    // the end.
    if (index >= 0 && index < GetLength() && count > 0)
        m_text.erase(static_cast<size_t>(index), static_cast<size_t>(count));
    return GetLength();
}

CString CString::Tokenize(const char* delimiters, int& start) const
{
    const char* delims = delimiters ? delimiters : "";
    if (start >= 0 && start < GetLength())
    {
        // Runs of delimiters are skipped, so there are no empty tokens. For "a,,b" with ",": the
        // first call returns "a" and sets start to 2, the second returns "b" and sets it to 5, the
        // third finds 5 beyond the end and sets -1. The last token therefore still comes with a
        // positive start, and a caller's loop has to test start after each call, before using the
        // token.
        size_t first = m_text.find_first_not_of(delims, static_cast<size_t>(start));
        if (first != std::string::npos)
        {
            size_t last = m_text.find_first_of(delims, first);
            if (last == std::string::npos)
                last = m_text.size();
            start = static_cast<int>(last) + 1;
            return CString(m_text.substr(first, last - first));
        }
    }
    start = -1;
    return CString();
}

void CString::Format(const char* format, ...)
{
    va_list args;
    va_start(args, format);
    FormatV(format, args);
    va_end(args);
}

// m_text is assigned only after the formatting is done, so the arguments may point into this
// string's own text.
void CString::FormatV(const char* format, va_list args)
{
    // Most texts fit a small buffer: formatted once, without a heap block.
    char small[256];
    va_list measure;
    // vsnprintf uses up the list it is given; the second pass below needs `args` untouched.
    va_copy(measure, args);
    int length = vsnprintf(small, sizeof(small), format ? format : "", measure);
    va_end(measure);
    // Zero is an empty result and a negative value a formatting error; both leave the string
    // empty.
    if (length <= 0)
    {
        m_text.clear();
        return;
    }
    // The length excludes the terminating null, so 255 characters still fit, while 256 were cut
    // off and need the second pass.
    if (static_cast<size_t>(length) < sizeof(small))
    {
        m_text.assign(small, static_cast<size_t>(length));
        return;
    }
    std::vector<char> buffer(static_cast<size_t>(length) + 1);
    vsnprintf(buffer.data(), buffer.size(), format, args);
    m_text.assign(buffer.data(), static_cast<size_t>(length));
}

void CString::AppendFormat(const char* format, ...)
{
    // Formatted apart from m_text, so arguments that point into this string stay valid until the
    // append.
    CString tail;
    va_list args;
    va_start(args, format);
    tail.FormatV(format, args);
    va_end(args);
    m_text += tail.m_text;
}

BOOL CString::LoadString(UINT id)
{
    // A string table entry is at most 4097 characters long.
    char buffer[4100];
    int length = ::LoadStringA(GetResourceInstance(), id, buffer, static_cast<int>(sizeof(buffer)));
    // On failure the string keeps its previous text.
    if (length <= 0)
        return FALSE;
    m_text.assign(buffer, static_cast<size_t>(length));
    return TRUE;
}

char* CString::GetBuffer(int minLength)
{
    // Grows but never shrinks, and new bytes are null. From here until ReleaseBuffer, GetLength
    // reports the enlarged size, not the length of the text.
    if (minLength > GetLength())
        m_text.resize(static_cast<size_t>(minLength));
    return &m_text[0];
}

char* CString::GetBufferSetLength(int length)
{
    m_text.resize(static_cast<size_t>(std::max(length, 0)));
    return &m_text[0];
}

void CString::ReleaseBuffer(int newLength)
{
    // Without a length the text ends at its first null: after GetBuffer(260) and a call that fills
    // in "abc", the size goes from 260 to 3.
    if (newLength < 0)
        newLength = static_cast<int>(strlen(m_text.c_str()));
    // Can only shorten, so a length larger than the buffer adds nothing.
    m_text.resize(static_cast<size_t>(std::min(newLength, GetLength())));
}

CString operator+(const CString& a, const CString& b)
{
    return CString(a.Str() + b.Str());
}

CString operator+(const CString& a, const char* b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const char* a, const CString& b)
{
    CString result(a);
    result += b;
    return result;
}

CString operator+(const CString& a, char b)
{
    CString result(a);
    result += b;
    return result;
}

std::wstring ToWide(const char* text, int length)
{
    if (!text)
        return std::wstring();
    if (length < 0)
        length = static_cast<int>(strlen(text));
    // The first call only measures and the second fills. With an explicit length no terminating
    // null is counted or written; std::wstring keeps its own. Empty text measures 0 and skips the
    // second call.
    int wideLength = ::MultiByteToWideChar(CP_ACP, 0, text, length, nullptr, 0);
    std::wstring wide(static_cast<size_t>(std::max(wideLength, 0)), L'\0');
    if (wideLength > 0)
        ::MultiByteToWideChar(CP_ACP, 0, text, length, &wide[0], wideLength);
    return wide;
}

CString FromWide(const wchar_t* text, int length)
{
    if (!text)
        return CString();
    if (length < 0)
        length = static_cast<int>(wcslen(text));
    // Characters that the code page lacks come out as the system's default character.
    int narrowLength = ::WideCharToMultiByte(CP_ACP, 0, text, length, nullptr, 0, nullptr, nullptr);
    std::string narrow(static_cast<size_t>(std::max(narrowLength, 0)), '\0');
    if (narrowLength > 0)
        ::WideCharToMultiByte(CP_ACP, 0, text, length, &narrow[0], narrowLength, nullptr, nullptr);
    return CString(std::move(narrow));
}

int CharacterSize(char lead)
{
    const unsigned char byte = static_cast<unsigned char>(lead);
    const UINT codePage = ::GetACP();
    if (codePage != CP_UTF8)
        return ::IsDBCSLeadByteEx(codePage, byte) ? 2 : 1;
    if (byte >= 0xF0 && byte <= 0xF4)
        return 4;
    if (byte >= 0xE0)
        return byte <= 0xEF ? 3 : 1;
    return byte >= 0xC2 ? 2 : 1;
}

BOOL SameTextIgnoringCase(const char* a, int lengthA, const char* b, int lengthB)
{
    const std::wstring wideA = ToWide(a, lengthA);
    const std::wstring wideB = ToWide(b, lengthB);
    return ::CompareStringEx(LOCALE_NAME_USER_DEFAULT, NORM_IGNORECASE, wideA.c_str(), static_cast<int>(wideA.size()),
                             wideB.c_str(), static_cast<int>(wideB.size()), nullptr, nullptr, 0) == CSTR_EQUAL;
}
