// CCmdTarget: reference counting of the report data objects and the one message-map
// mechanism that windows (window messages) and command targets (commands, command UI,
// notifications) share.
#pragma once

#include "framework/core/Object.h"

class CCmdTarget;
class CCmdUI;

// What a message-map entry's handler receives. For window messages `message`, `wParam`
// and `lParam` are the message's; for commands `id` and `code` identify the command and
// `extra` carries the command-UI object or the NMHDR pointer.
struct MessageArgs
{
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    UINT id;
    int code;
    void* extra;
};

// A handler thunk calls the member function with unpacked arguments. It returns FALSE
// when the entry declines the message (for example a command-UI handler that is not
// for this id), TRUE when handled; `result` is the message result.
using MessageThunk = BOOL (*)(CCmdTarget* target, const MessageArgs& args, LRESULT& result);

// One entry of a message map: the message, code and id range it takes, and the thunk that
// calls the handler.
struct MessageMapEntry
{
    UINT message;   // window message, or WM_COMMAND / WM_NOTIFY for commands
    int code;       // notification or command code (0 for plain commands)
    UINT idFirst;   // command or control id range; 0..0 for window messages
    UINT idLast;
    MessageThunk thunk; // null ends the map
};

// A class's message map: its entries and the way to its base class's map.
struct MessageMap
{
    const MessageMap* (*baseMap)();
    const MessageMapEntry* entries;
};

// Notification code used to ask a command target for the state of a command.
const int CN_COMMAND = 0;
const int CN_UPDATE_COMMAND_UI = -1;

class CCmdTarget : public CObject
{
public:
    DECLARE_DYNAMIC(CCmdTarget)

    CCmdTarget() = default;
    ~CCmdTarget() override = default;

    // Reference counting: a new object holds one reference; releasing the last deletes it.
    ULONG InternalAddRef();
    ULONG InternalRelease();
    ULONG GetRefCount() const { return m_refCount; }

    // Routes a command (CN_COMMAND), a command-UI query (CN_UPDATE_COMMAND_UI, extra is
    // the CCmdUI) or a WM_NOTIFY from a control (code is the notification code, extra
    // the NMHDR) through this target's message map.
    virtual BOOL OnCmdMsg(UINT id, int code, void* extra, LRESULT* result = nullptr);

protected:
    // Called when the last reference goes; deletes the object.
    virtual void OnFinalRelease();

    // Runs the first entry of the map chain that matches and accepts.
    BOOL DispatchToMessageMap(UINT message, int code, UINT id, const MessageArgs& args, LRESULT& result);

    static const MessageMap* GetThisMessageMap();
    virtual const MessageMap* GetMessageMap() const;

private:
    ULONG m_refCount = 1;
};

#define DECLARE_MESSAGE_MAP()                                                                                         \
protected:                                                                                                            \
    static const MessageMap* GetThisMessageMap();                                                                     \
    const MessageMap* GetMessageMap() const override;

// Entries between these two macros may use ThisClass; handlers may be private.
#define BEGIN_MESSAGE_MAP(theClass, baseClass)                                                                        \
    const MessageMap* theClass::GetMessageMap() const { return GetThisMessageMap(); }                                 \
    const MessageMap* theClass::GetThisMessageMap()                                                                   \
    {                                                                                                                 \
        using ThisClass = theClass;                                                                                   \
        using TheBaseClass = baseClass;                                                                               \
        static const MessageMapEntry entries[] = {

#define END_MESSAGE_MAP()                                                                                             \
        {0, 0, 0, 0, nullptr}};                                                                                       \
        static const MessageMap map = {&TheBaseClass::GetThisMessageMap, entries};                                   \
        return &map;                                                                                                  \
    }

// Command entries. Window-message entries live with CWnd.

// void OnCommand()
#define ON_COMMAND(id, memberFn)                                                                                      \
    {WM_COMMAND, CN_COMMAND, (id), (id),                                                                              \
     [](CCmdTarget* target, const MessageArgs&, LRESULT&) -> BOOL {                                                   \
         static_cast<ThisClass*>(target)->memberFn();                                                                 \
         return TRUE;                                                                                                 \
     }},

// void OnCommandRange(UINT id)
#define ON_COMMAND_RANGE(idFirst, idLast, memberFn)                                                                   \
    {WM_COMMAND, CN_COMMAND, (idFirst), (idLast),                                                                     \
     [](CCmdTarget* target, const MessageArgs& args, LRESULT&) -> BOOL {                                              \
         static_cast<ThisClass*>(target)->memberFn(args.id);                                                          \
         return TRUE;                                                                                                 \
     }},

// void OnUpdateCommand(CCmdUI* commandUI)
#define ON_UPDATE_COMMAND_UI(id, memberFn)                                                                            \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (id), (id),                                                                    \
     [](CCmdTarget* target, const MessageArgs& args, LRESULT&) -> BOOL {                                              \
         static_cast<ThisClass*>(target)->memberFn(static_cast<CCmdUI*>(args.extra));                                 \
         return TRUE;                                                                                                 \
     }},

// void OnUpdateCommandRange(CCmdUI* commandUI)
#define ON_UPDATE_COMMAND_UI_RANGE(idFirst, idLast, memberFn)                                                         \
    {WM_COMMAND, CN_UPDATE_COMMAND_UI, (idFirst), (idLast),                                                           \
     [](CCmdTarget* target, const MessageArgs& args, LRESULT&) -> BOOL {                                              \
         static_cast<ThisClass*>(target)->memberFn(static_cast<CCmdUI*>(args.extra));                                 \
         return TRUE;                                                                                                 \
     }},

// void OnNotify(NMHDR* header, LRESULT* result)
#define ON_NOTIFY(notifyCode, id, memberFn)                                                                           \
    {WM_NOTIFY, static_cast<int>(notifyCode), (id), (id),                                                            \
     [](CCmdTarget* target, const MessageArgs& args, LRESULT& result) -> BOOL {                                       \
         static_cast<ThisClass*>(target)->memberFn(static_cast<NMHDR*>(args.extra), &result);                         \
         return TRUE;                                                                                                 \
     }},
