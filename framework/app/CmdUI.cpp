/*
 * Applies a command's state to its menu item and works out whether the command is enabled.
 * DoUpdate first routes an update request carrying this object, on which the handler may call the
 * setters. If none of them was Enable, it can route a query instead, which HandlesCommand answers
 * from the message maps.
 */
#include "framework/app/CmdUI.h"

namespace {

// Only its address matters.
char g_commandHandlerQuery;

} // namespace

void CCmdUI::Enable(BOOL on)
{
    // Set even without a menu, because DoUpdate reads it; an override that leaves it unset lets
    // DoUpdate call Enable again.
    m_bEnableChanged = TRUE;
    if (m_hMenu)
        ::EnableMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (on ? MF_ENABLED : MF_GRAYED));
}

void CCmdUI::SetCheck(int check)
{
    if (m_hMenu)
        ::CheckMenuItem(m_hMenu, m_nIndex, MF_BYPOSITION | (check ? MF_CHECKED : MF_UNCHECKED));
}

void CCmdUI::SetRadio(BOOL on)
{
    if (!m_hMenu)
        return;
    MENUITEMINFOA info = {sizeof(info)};
    info.fMask = MIIM_FTYPE | MIIM_STATE;
    if (!::GetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info))
        return;
    // The flags were read first so the item's other type and state bits survive the write.
    info.fType |= MFT_RADIOCHECK;
    info.fState = on ? (info.fState | MFS_CHECKED) : (info.fState & ~MFS_CHECKED);
    ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

void CCmdUI::SetText(const char* text)
{
    if (!m_hMenu)
        return;
    MENUITEMINFOA info = {sizeof(info)};
    info.fMask = MIIM_STRING;
    info.dwTypeData = const_cast<char*>(text);
    ::SetMenuItemInfoA(m_hMenu, m_nIndex, TRUE, &info);
}

BOOL CCmdUI::DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler)
{
    if (m_nID == 0)
        return TRUE; // separators
    m_bEnableChanged = FALSE;
    BOOL updated = target->OnCmdMsg(m_nID, CN_UPDATE_COMMAND_UI, this);
    if (disableIfNoHandler && !m_bEnableChanged)
        Enable(target->OnCmdMsg(m_nID, CN_COMMAND, CommandHandlerQuery()));
    return updated;
}

CString GetCommandPrompt(UINT id)
{
    CString text;
    if (!text.LoadString(id))
        return CString();
    int newline = text.Find('\n');
    return newline < 0 ? text : text.Left(newline);
}

CString GetCommandTooltip(UINT id)
{
    CString text;
    if (!text.LoadString(id))
        return CString();
    int newline = text.Find('\n');
    // "Save file\nSave" gives "Save"; a string without a newline is all prompt, so its tooltip is
    // empty.
    return newline < 0 ? CString() : text.Mid(newline + 1);
}

void* CommandHandlerQuery()
{
    return &g_commandHandlerQuery;
}

BOOL IsCommandHandlerQuery(int code, void* extra)
{
    return code == CN_COMMAND && extra == &g_commandHandlerQuery;
}

BOOL HandlesCommand(const MessageMap* map, UINT id)
{
    for (; map; map = map->baseMap ? map->baseMap() : nullptr)
    {
        // A null thunk ends each table, so every map needs that closing entry.
        for (const MessageMapEntry* entry = map->entries; entry->thunk; ++entry)
        {
            if (entry->message == WM_COMMAND && entry->code == CN_COMMAND && id >= entry->idFirst &&
                id <= entry->idLast)
                return TRUE;
        }
    }
    return FALSE;
}
