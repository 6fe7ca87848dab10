// CRecentFileList: the most recently opened documents, newest first, kept in the
// profile and shown in the File menu in place of the item ID_FILE_MRU_FILE1.
#pragma once

#include "framework/core/String.h"

#include <windows.h>

#include <vector>

class CCmdUI;
class CWinApp;

class CRecentFileList
{
public:
    // `maxEntries` is at most 16, the ids ID_FILE_MRU_FILE1 to ID_FILE_MRU_LAST.
    // The profile holds the list in `section` as values named by `entryFormat` ("File%d",
    // numbered from 1).
    CRecentFileList(UINT maxEntries, const char* section, const char* entryFormat);

    // Attributes
    int GetSize() const { return static_cast<int>(m_paths.size()); }
    UINT GetMaxSize() const { return m_maxEntries; }
    const CString& operator[](int index) const { return m_paths.at(static_cast<size_t>(index)); }

    // Operations
    // Puts the file (as a full path) first; an entry for the same file moves up.
    void Add(const char* path);
    void Remove(int index);
    void ReadList(const CWinApp& app);
    void WriteList(CWinApp& app) const;
    // Replaces the menu item of `commandUI` (ID_FILE_MRU_FILE1) and the entries shown
    // after it by one item per file ("&1 name"), or by the original disabled item
    // when the list is empty.
    void UpdateMenu(CCmdUI* commandUI);

private:
    UINT m_maxEntries;
    CString m_section;
    CString m_entryFormat;
    std::vector<CString> m_paths;
    CString m_originalText; // the placeholder item's text, shown while the list is empty
};
