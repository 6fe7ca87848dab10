// CCmdUI: asks the command targets on a route for the state of one command and applies
// the answer to what shows the command (a menu item here; toolbar buttons and status
// panes derive their own). Handlers receive it through ON_UPDATE_COMMAND_UI.
//
// A command without an update handler is enabled when some target on the route handles
// it. Targets answer that question without running the handler: OnCmdMsg with
// CN_COMMAND and the command-handler query as `extra` (see IsCommandHandlerQuery).
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"

#include <windows.h>

class CWnd;

class CCmdUI
{
public:
    CCmdUI() = default;
    CCmdUI(const CCmdUI&) = delete;
    CCmdUI& operator=(const CCmdUI&) = delete;
    virtual ~CCmdUI() = default;

    // Attributes
    UINT m_nID = 0;
    UINT m_nIndex = 0;        // position of the item in its menu or bar
    UINT m_nIndexMax = 0;     // items in the menu or bar; handlers that insert items raise it
    HMENU m_hMenu = nullptr;  // the popup holding a menu item, else null
    CWnd* m_pOther = nullptr; // the bar holding a button or pane, else null

    // Operations: the answer
    virtual void Enable(BOOL on = TRUE);
    // 0 unchecked, 1 checked, 2 indeterminate (buttons only).
    virtual void SetCheck(int check = 1);
    virtual void SetRadio(BOOL on = TRUE);
    virtual void SetText(const char* text);

    // Runs the update handler that `target` routes the command to; then, unless the
    // handler enabled or disabled the command, enables it exactly when a target handles
    // it (only with `disableIfNoHandler`). TRUE when an update handler ran.
    BOOL DoUpdate(CCmdTarget* target, BOOL disableIfNoHandler);

protected:
    BOOL m_bEnableChanged = FALSE; // the update handler called Enable
};

// The two parts of a command's string `id` ("prompt\ntooltip"): the status bar prompt
// and the tooltip; empty when the string or the part is missing.
CString GetCommandPrompt(UINT id);
CString GetCommandTooltip(UINT id);

// The `extra` of a CN_COMMAND that asks whether a handler exists instead of running it.
void* CommandHandlerQuery();
BOOL IsCommandHandlerQuery(int code, void* extra);
// TRUE when the map chain has a command entry for `id`. Routing targets answer the
// query from their own map with it: `return HandlesCommand(GetMessageMap(), id);`
BOOL HandlesCommand(const MessageMap* map, UINT id);
