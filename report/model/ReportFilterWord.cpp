#include "report/model/ReportFilterWord.h"

#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <cstring>

namespace
{
// How captions fold for the search, by the runtime's multibyte code page.
enum class EFolding
{
    byByte,  // a single-byte code page: every byte lower-cases on its own
    byUtf16, // UTF-8: ASCII by byte, other letters by the platform's case mapping
    byMbcs   // a double-byte code page: lead and trail bytes fold together (_mbslwr)
};

// In a single-byte code page every byte lower-cases on its own, so texts fold through a
// table made with _mbslwr once per code page instead of through the runtime's locale
// lookups for every character; in UTF-8 the table folds the ASCII letters. Made on the
// window thread, where the words are made; threads that search for them only read it.
class CByteFolding
{
public:
    EFolding GetFolding()
    {
        int codePage = _getmbcp();
        if (codePage != m_codePage)
        {
            m_codePage = codePage;
            bool singleByte = true;
            for (unsigned int byte = 0; byte < 256; ++byte)
            {
                singleByte = singleByte && !_ismbblead(byte);
                unsigned char text[2] = {static_cast<unsigned char>(byte), 0};
                if (codePage != CP_UTF8 || byte < 0x80)
                    _mbslwr(text);
                m_lower[byte] = text[0];
            }
            m_folding = codePage == CP_UTF8 ? EFolding::byUtf16 : singleByte ? EFolding::byByte : EFolding::byMbcs;
        }
        return m_folding;
    }

    const unsigned char* GetTable() const { return m_lower; }

private:
    int m_codePage = -1; // the code page m_lower was made for
    EFolding m_folding = EFolding::byByte;
    unsigned char m_lower[256] = {};
};

CByteFolding g_folding;

// The platform's lower case of UTF-16 text, letter by letter in any script.
std::wstring LowerCase(std::wstring text)
{
    if (!text.empty())
        ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, LCMAP_LOWERCASE, text.c_str(), static_cast<int>(text.size()), &text[0],
                        static_cast<int>(text.size()), nullptr, nullptr, 0);
    return text;
}

bool IsAscii(const char* text, std::size_t length)
{
    return std::all_of(text, text + length, [](char ch) { return static_cast<unsigned char>(ch) < 0x80; });
}
} // namespace

CGRZReportFilterWord::CGRZReportFilterWord(const char* word) : m_word(word)
{
    if (g_folding.GetFolding() == EFolding::byUtf16)
    {
        m_wideWord = LowerCase(ToWide(word));
        m_word = FromWide(m_wideWord.c_str(), static_cast<int>(m_wideWord.size()));
    }
    else
        m_word.MakeLower();
}

BOOL CGRZReportFilterWord::IsIn(const char* text, std::size_t length) const
{
    // strstr stops at the first null: so does the search.
    length = static_cast<std::size_t>(std::find(text, text + length, '\0') - text);
    const EFolding folding = g_folding.GetFolding();
    if (folding == EFolding::byMbcs)
    {
        // Lead and trail bytes fold together: lower-case a copy as a whole.
        CString folded(text, static_cast<int>(length));
        folded.MakeLower();
        return _mbsstr(reinterpret_cast<const unsigned char*>(folded.GetString()),
                       reinterpret_cast<const unsigned char*>(m_word.GetString())) != nullptr;
    }
    if (folding == EFolding::byUtf16 && !IsAscii(text, length))
        return LowerCase(ToWide(text, static_cast<int>(length))).find(m_wideWord) != std::wstring::npos;

    const std::size_t wordLength = static_cast<std::size_t>(m_word.GetLength());
    if (wordLength > length)
        return FALSE;
    const unsigned char* lower = g_folding.GetTable();
    const unsigned char* word = reinterpret_cast<const unsigned char*>(m_word.GetString());
    const unsigned char* at = reinterpret_cast<const unsigned char*>(text);
    for (std::size_t start = 0; start + wordLength <= length; ++start)
    {
        std::size_t matched = 0;
        while (matched < wordLength && lower[at[start + matched]] == word[matched])
            ++matched;
        if (matched == wordLength)
            return TRUE;
    }
    return FALSE;
}
