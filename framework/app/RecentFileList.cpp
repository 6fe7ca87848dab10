/*
 * Keeps the recent paths in one vector and moves them between the profile and a menu. ReadList
 * replaces the vector, Add and Remove edit it, WriteList stores it, and UpdateMenu rebuilds the
 * menu items from what it holds at that moment. Positions count from 0 in the vector but from 1 in
 * the profile and the menu.
 */
#include "framework/app/RecentFileList.h"

#include "framework/app/CmdUI.h"
#include "framework/app/StandardIds.h"
#include "framework/app/WinApp.h"
#include "framework/core/File.h"

#include <shlwapi.h>

#include <algorithm>

namespace {

const UINT kMostEntries = ID_FILE_MRU_LAST - ID_FILE_MRU_FILE1 + 1;
const UINT kShownPathLength = 48; // longer paths are shortened in the middle

// "&1 C:\...\name.ext": the number is the item's mnemonic; ampersands in the path are doubled.
CString MenuText(int number, const CString& path)
{
    char compacted[MAX_PATH];
    if (!::PathCompactPathExA(compacted, path, kShownPathLength, 0))
        lstrcpynA(compacted, path, MAX_PATH);
    CString shown(compacted);
    // Doubled after the shortening, so that the cut cannot split a pair and the added ampersands
    // do not count towards the length.
    shown.Replace("&", "&&");
    CString text;
    // From 10 on there is no mnemonic, as "&10" would claim the key of entry 1 again.
    text.Format(number < 10 ? "&%d %s" : "%d %s", number, shown.GetString());
    return text;
}

} // namespace

CRecentFileList::CRecentFileList(UINT maxEntries, const char* section, const char* entryFormat)
    : m_maxEntries(std::min(maxEntries, kMostEntries)), m_section(section), m_entryFormat(entryFormat)
{
}

void CRecentFileList::Add(const char* path)
{
    if (m_maxEntries == 0 || !path || !*path)
        return;
    CString full = CFile::GetFullPath(path);
    // The old entry goes before the new one is put in front, so a reopened file moves up instead
    // of appearing twice.
    m_paths.erase(std::remove_if(m_paths.begin(), m_paths.end(),
                                 [&](const CString& known) { return lstrcmpiA(known, full) == 0; }),
                  m_paths.end());
    m_paths.insert(m_paths.begin(), full);
    if (m_paths.size() > m_maxEntries)
        m_paths.resize(m_maxEntries);
}

void CRecentFileList::Remove(int index)
{
    if (index >= 0 && index < GetSize())
        m_paths.erase(m_paths.begin() + index);
}

void CRecentFileList::ReadList(const CWinApp& app)
{
    m_paths.clear();
    for (UINT number = 1; number <= m_maxEntries; ++number)
    {
        CString entry;
        entry.Format(m_entryFormat, number);
        CString path = app.GetProfileString(m_section, entry);
        // Empty values are skipped, so the paths after a gap move up.
        if (!path.IsEmpty())
            m_paths.push_back(path);
    }
}

void CRecentFileList::WriteList(CWinApp& app) const
{
    for (UINT number = 1; number <= m_maxEntries; ++number)
    {
        CString entry;
        entry.Format(m_entryFormat, number);
        // With 4 entries allowed and 2 paths held, numbers 3 and 4 are written with null.
        app.WriteProfileString(m_section, entry, number <= m_paths.size() ? m_paths[number - 1].GetString() : nullptr);
    }
}

void CRecentFileList::UpdateMenu(CCmdUI* commandUI)
{
    HMENU menu = commandUI->m_hMenu;
    if (!menu)
    {
        commandUI->Enable(!m_paths.empty());
        return;
    }
    // Read before a path first replaces the item; after that the menu no longer holds this text.
    if (m_originalText.IsEmpty())
    {
        char text[256] = "";
        ::GetMenuStringA(menu, commandUI->m_nIndex, text, sizeof(text), MF_BYPOSITION);
        m_originalText = text;
    }
    // Entries after the first, from an earlier update, go; the first item is reused.
    UINT firstId = commandUI->m_nID;
    for (UINT offset = 1; offset < kMostEntries; ++offset)
        ::DeleteMenu(menu, firstId + offset, MF_BYCOMMAND);

    if (m_paths.empty())
    {
        commandUI->SetText(m_originalText);
        commandUI->Enable(FALSE);
    }
    else
    {
        commandUI->SetText(MenuText(1, m_paths[0]));
        commandUI->Enable(TRUE);
        // With three files and the item at index 5, the others go in at 6 and 7 and m_nIndex ends
        // at 7.
        for (UINT offset = 1; offset < m_paths.size(); ++offset)
            ::InsertMenuA(menu, commandUI->m_nIndex + offset, MF_BYPOSITION | MF_STRING, firstId + offset,
                          MenuText(static_cast<int>(offset) + 1, m_paths[offset]));
        // The caller's loop carries on after the entries.
        commandUI->m_nIndex += static_cast<UINT>(m_paths.size()) - 1;
    }
    commandUI->m_nIndexMax = static_cast<UINT>(::GetMenuItemCount(menu));
}
