#include "report/model/ReportFilterWord.h"

#include <mbctype.h>
#include <mbstring.h>

#include <algorithm>
#include <cstring>

namespace
{
// In a single-byte code page every byte lower-cases on its own, so texts fold through a
// table made with _mbslwr once per code page instead of through the runtime's locale
// lookups for every character. Used on the window thread only.
class CByteFolding
{
public:
    // The table for the active code page; null when that has lead bytes.
    const unsigned char* GetTable()
    {
        int codePage = _getmbcp();
        if (codePage != m_codePage)
        {
            m_codePage = codePage;
            m_singleByte = true;
            for (unsigned int byte = 0; byte < 256; ++byte)
            {
                m_singleByte = m_singleByte && !_ismbblead(byte);
                unsigned char text[2] = {static_cast<unsigned char>(byte), 0};
                _mbslwr(text);
                m_lower[byte] = text[0];
            }
        }
        return m_singleByte ? m_lower : nullptr;
    }

private:
    int m_codePage = -1; // the code page m_lower was made for
    bool m_singleByte = false;
    unsigned char m_lower[256] = {};
};

CByteFolding g_folding;
} // namespace

CGRZReportFilterWord::CGRZReportFilterWord(const char* word) : m_word(word)
{
    m_word.MakeLower();
}

BOOL CGRZReportFilterWord::IsIn(const char* text, std::size_t length) const
{
    const std::size_t wordLength = static_cast<std::size_t>(m_word.GetLength());
    const unsigned char* lower = g_folding.GetTable();
    if (!lower)
    {
        // Lead and trail bytes fold together: lower-case a copy as a whole.
        CString folded(text, static_cast<int>(length));
        folded.MakeLower();
        return _mbsstr(reinterpret_cast<const unsigned char*>(folded.GetString()),
                       reinterpret_cast<const unsigned char*>(m_word.GetString())) != nullptr;
    }
    // strstr stops at the first null: so does the search.
    length = static_cast<std::size_t>(std::find(text, text + length, '\0') - text);
    if (wordLength > length)
        return FALSE;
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
