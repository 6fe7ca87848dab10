/*
 * Counts references to command targets and routes messages to their handlers. OnCmdMsg packs a
 * command or notification into MessageArgs, and DispatchToMessageMap searches the maps from the
 * most derived class down to the empty map here. The count starts at one, and OnFinalRelease runs
 * when it reaches zero.
 */
#include "framework/core/CmdTarget.h"

IMPLEMENT_DYNAMIC(CCmdTarget, CObject)

ULONG CCmdTarget::InternalAddRef()
{
    return ++m_refCount;
}

ULONG CCmdTarget::InternalRelease()
{
    // A count already at zero stays there, so a release made during OnFinalRelease neither wraps
    // nor deletes twice.
    if (m_refCount == 0)
        return 0;
    // Kept in a local because the object may be gone after OnFinalRelease.
    ULONG remaining = --m_refCount;
    if (remaining == 0)
        OnFinalRelease();
    return remaining;
}

void CCmdTarget::OnFinalRelease()
{
    delete this;
}

const MessageMap* CCmdTarget::GetThisMessageMap()
{
    static const MessageMapEntry entries[] = {{0, 0, 0, 0, nullptr}};
    static const MessageMap map = {nullptr, entries};
    return &map;
}

const MessageMap* CCmdTarget::GetMessageMap() const
{
    return GetThisMessageMap();
}

BOOL CCmdTarget::DispatchToMessageMap(UINT message, int code, UINT id, const MessageArgs& args, LRESULT& result)
{
    for (const MessageMap* map = GetMessageMap(); map; map = map->baseMap ? map->baseMap() : nullptr)
    {
        for (const MessageMapEntry* entry = map->entries; entry->thunk; ++entry)
        {
            // A thunk returning FALSE lets the search continue.
            if (entry->message == message && entry->code == code && id >= entry->idFirst && id <= entry->idLast &&
                entry->thunk(this, args, result))
                return TRUE;
        }
    }
    return FALSE;
}

BOOL CCmdTarget::OnCmdMsg(UINT id, int code, void* extra, LRESULT* result)
{
    UINT message = (code == CN_COMMAND || code == CN_UPDATE_COMMAND_UI) ? WM_COMMAND : WM_NOTIFY;
    MessageArgs args = {message, 0, 0, id, code, extra};
    LRESULT scratch = 0;
    return DispatchToMessageMap(message, code, id, args, result ? *result : scratch);
}
