// CString: ANSI text in the active code page, with value semantics.
// Comparisons and case mapping follow the multibyte rules of the C runtime
// (_mbscmp, _mbsicmp, _mbslwr, _mbsupr), so lead and trail bytes of a
// double-byte character are never split; in UTF-8, text beyond ASCII is folded and
// mapped by the platform instead, letter by letter in every script.
#pragma once

#include <windows.h>

#include <cstdarg>
#include <string>
#include <utility>

class CString
{
public:
    // Attributes
    CString() = default;
    CString(const char* text);
    CString(const char* text, int length);
    CString(char ch, int repeat = 1);
    CString(const std::string& text) : m_text(text) {}
    CString(std::string&& text) : m_text(std::move(text)) {}

    int GetLength() const { return static_cast<int>(m_text.size()); }
    bool IsEmpty() const { return m_text.empty(); }
    void Empty() { m_text.clear(); }
    char GetAt(int index) const { return m_text.at(static_cast<size_t>(index)); }
    void SetAt(int index, char ch) { m_text.at(static_cast<size_t>(index)) = ch; }
    char operator[](int index) const { return GetAt(index); }
    operator const char*() const { return m_text.c_str(); }
    const char* GetString() const { return m_text.c_str(); }
    const std::string& Str() const { return m_text; }

    // Operations
    CString& operator=(const char* text);
    CString& operator=(char ch);
    CString& operator+=(const CString& text) { m_text += text.m_text; return *this; }
    CString& operator+=(const char* text);
    CString& operator+=(char ch) { m_text += ch; return *this; }

    // Multibyte comparisons: <0, 0, >0 like _mbscmp / _mbsicmp.
    int Compare(const char* text) const;
    int CompareNoCase(const char* text) const;

    CString Mid(int first) const;
    CString Mid(int first, int count) const;
    CString Left(int count) const;
    CString Right(int count) const;

    // Searches return a byte index or -1.
    int Find(char ch, int start = 0) const;
    int Find(const char* text, int start = 0) const;
    int ReverseFind(char ch) const;
    int FindOneOf(const char* chars) const;

    CString& MakeUpper();
    CString& MakeLower();
    CString& MakeReverse();
    CString& Trim();
    CString& TrimLeft();
    CString& TrimRight();
    CString& Trim(const char* chars);
    CString& TrimLeft(const char* chars);
    CString& TrimRight(const char* chars);

    int Replace(char oldCh, char newCh);
    int Replace(const char* oldText, const char* newText);
    int Remove(char ch);
    int Insert(int index, const char* text);
    int Delete(int index, int count = 1);
    // Next token after `start` delimited by any of `delimiters`; start becomes -1 at the end.
    CString Tokenize(const char* delimiters, int& start) const;

    // printf rules; the caller owns the format.
    void Format(const char* format, ...);
    void FormatV(const char* format, va_list args);
    void AppendFormat(const char* format, ...);

    // Loads a string from the program's string table; FALSE when it has none.
    BOOL LoadString(UINT id);

    // Direct access to the buffer for Win32 calls that fill text.
    char* GetBuffer(int minLength);
    char* GetBufferSetLength(int length);
    void ReleaseBuffer(int newLength = -1);

private:
    std::string m_text;
};

CString operator+(const CString& a, const CString& b);
CString operator+(const CString& a, const char* b);
CString operator+(const char* a, const CString& b);
CString operator+(const CString& a, char b);

inline bool operator==(const CString& a, const CString& b) { return a.Str() == b.Str(); }
inline bool operator==(const CString& a, const char* b) { return a.Compare(b) == 0; }
inline bool operator==(const char* a, const CString& b) { return b.Compare(a) == 0; }
inline bool operator!=(const CString& a, const CString& b) { return !(a == b); }
inline bool operator!=(const CString& a, const char* b) { return !(a == b); }
inline bool operator!=(const char* a, const CString& b) { return !(a == b); }
inline bool operator<(const CString& a, const CString& b) { return a.Compare(b) < 0; }

// Text in the active code page to UTF-16 and back, for the wide-only Win32 and OLE calls.
// `length` counts the characters to convert (embedded nulls included), -1 up to the
// terminating null; null text gives an empty result.
std::wstring ToWide(const char* text, int length = -1);
CString FromWide(const wchar_t* text, int length = -1);

// Bytes of the character that `lead` begins in the active code page: 1 to 4 in UTF-8, 2
// for a lead byte of a double-byte code page, otherwise (and for a byte inside a
// character) 1. Text is cut and searched at these steps, never inside a character.
int CharacterSize(char lead);

// Whether two texts are the same ignoring case, letter by letter in every script.
BOOL SameTextIgnoringCase(const char* a, int lengthA, const char* b, int lengthB);

// Module whose string table, dialogs and bitmaps the framework loads from.
HINSTANCE GetResourceInstance();
void SetResourceInstance(HINSTANCE instance);
