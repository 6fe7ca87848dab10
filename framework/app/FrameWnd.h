// CFrameWnd: a top-level window with a menu, control bars around its edges and one
// view filling the rest. LoadFrame takes the title, menu, accelerators and icon from
// resources of one id; the view comes from the creation context.
//
// Commands (menus, accelerators, toolbar buttons) are routed: active view -> its
// document -> the frame -> the application. Command UI is asked the same way: menu
// items when their popup opens, bar buttons and panes at idle time.
//
// Control bars register with the frame when they are made. Docked bars are laid out
// along the edges in the order they were made (top and bottom first, then left and
// right); floating bars live in small tool windows owned by the frame. A bar's id is
// also the command that shows or hides it (OnBarCheck, OnUpdateControlBarMenu). Moved
// to a monitor of another DPI, the frame remakes its docked bars for it and lays out.
//
// A frame is made with new and deletes itself when its window goes. Destroying the
// application's main window ends the message loop.
#pragma once

#include "framework/app/ControlBar.h"
#include "framework/app/StandardIds.h"
#include "framework/windows/Wnd.h"

#include <windows.h>

#include <vector>

class CCmdUI;
class CDocument;
class CSingleDocTemplate;
class CView;

// Frame styles, in the frame window's style bits: the document's title is added to the
// frame's title, before it with FWS_PREFIXTITLE ("Untitled - Application").
#define FWS_ADDTOTITLE 0x00008000L
#define FWS_PREFIXTITLE 0x00004000L

// What a new frame is to make: a view of this class for this document (either may be null).
struct CCreateContext
{
    const CRuntimeClass* m_pNewViewClass = nullptr;
    CDocument* m_pCurrentDoc = nullptr;
    CSingleDocTemplate* m_pNewDocTemplate = nullptr;
};

class CFrameWnd : public CWnd
{
    DECLARE_DYNCREATE(CFrameWnd)
public:
    CFrameWnd() = default;

    // Attributes
    // The view that gets commands first; null once it is destroyed.
    CView* GetActiveView() const;
    void SetActiveView(CView* view);
    CDocument* GetActiveDocument() const;
    const CString& GetTitle() const { return m_title; }
    void SetTitle(const char* title) { m_title = title; }
    // Commands that no target handles are disabled in menus and bars.
    BOOL m_bAutoMenuEnable = TRUE;
    // Creation sets this while the window is being made, so that a failed creation
    // leaves the object to its creator.
    BOOL m_bAutoDelete = TRUE;

    // Operations: creation
    // Title (first line of string `resourceId`), menu, accelerators and icon with the
    // id. FALSE when the window cannot be made; the object is then the caller's to delete.
    virtual BOOL LoadFrame(UINT resourceId, DWORD style = WS_OVERLAPPEDWINDOW | FWS_ADDTOTITLE,
                           CWnd* parent = nullptr, CCreateContext* context = nullptr);
    // A view of the context's class as child `id`, attached to the context's document.
    CView* CreateView(CCreateContext* context, UINT id = IDW_PANE_FIRST);
    // Gives the views their initial update, makes the first one active and, with
    // `makeVisible`, shows the frame (the application's show command for the main window).
    void InitialUpdateFrame(BOOL makeVisible);
    // Shows the frame (-1: restored and normal) and, unless the command keeps the
    // activation where it is, brings it to the top.
    virtual void ActivateFrame(int showCommand = -1);
    // Lays out the docked bars and the view in the client area.
    virtual void RecalcLayout();

    // Operations: control bars
    // Sides (CBRS_ALIGN_xxx) where bars may dock.
    void EnableDocking(DWORD dockStyle);
    // Docks the bar on its own side when both allow it, else on the first side they share.
    void DockControlBar(CControlBar* bar);
    // Floats the bar in a tool window whose top left corner is at `point` (screen).
    void FloatControlBar(CControlBar* bar, CPoint point, DWORD style = CBRS_ALIGN_TOP);
    void ShowControlBar(CControlBar* bar, BOOL show);
    // The bar with this child id, docked or floating; null when there is none.
    CControlBar* GetControlBar(UINT id) const;
    // The frame's dock sides (CBRS_ALIGN_xxx).
    DWORD GetDockStyle() const { return m_dockStyle; }

    // Operations: status bar text
    void SetMessageText(const char* text);
    // The prompt of a command: string `id` up to its first newline.
    void SetMessageText(UINT id);
    // Idle time: command UI of the bars, the title bar.
    void OnIdleUpdateCmdUI();

    // Overridables
    virtual void OnUpdateFrameTitle(BOOL addToTitle);
    BOOL OnCmdMsg(UINT id, int code, void* extra, LRESULT* result = nullptr) override;
    BOOL PreCreateWindow(CREATESTRUCTA& createStruct) override;
    // Accelerators, for keys sent to the frame and the windows it owns (not to edit boxes,
    // which keep their own clipboard keys).
    BOOL PreTranslateMessage(MSG* msg) override;
    void PostNcDestroy() override;
    // TRUE for a floating tool window that shows its caption active together with its
    // owner's, and keeps the owner's active with it.
    virtual BOOL SyncsActivationWithOwner() const { return FALSE; }

protected:
    // Creates the view of the context.
    virtual BOOL OnCreateClient(LPCREATESTRUCTA createStruct, CCreateContext* context);

    // Command handlers
    // Shows the bar whose id is the command if hidden, hides it if shown.
    void OnBarCheck(UINT id);
    // Checks the item while the bar with the command's id is visible.
    void OnUpdateControlBarMenu(CCmdUI* commandUI);
    void OnUpdateKeyIndicator(CCmdUI* commandUI);

    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // void OnSize(UINT type, int cx, int cy)
    void OnSize(UINT type, int cx, int cy);
    // void OnSetFocus(CWnd* oldWnd)
    void OnSetFocus(CWnd* oldWnd);
    // BOOL OnEraseBkgnd(CDC* dc)
    BOOL OnEraseBkgnd(CDC* dc);
    // WM_CLOSE: asks the document to save, then destroys the frame.
    LRESULT OnCloseMessage(WPARAM wParam, LPARAM lParam);
    // WM_INITMENUPOPUP: command UI of the popup's items.
    LRESULT OnInitMenuPopup(WPARAM wParam, LPARAM lParam);
    // WM_MENUSELECT: the item's prompt in the status bar.
    LRESULT OnMenuSelect(WPARAM wParam, LPARAM lParam);
    // WM_ACTIVATE: an activated frame keeps the windows it owns above it; the captions of
    // its activation group stay active while the activation moves inside the group.
    LRESULT OnActivateMessage(WPARAM wParam, LPARAM lParam);
    // WM_DPICHANGED: the docked bars are remade for the new DPI, the frame takes the
    // place the system suggests and lays the bars and the view out again.
    LRESULT OnDpiChangedMessage(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    friend class CControlBar;
    void AddControlBar(CControlBar* bar);
    void RemoveControlBar(CControlBar* bar);
    // The windows whose captions show active together: the owner of a frame that syncs
    // with it (else the frame itself) and the owner's windows that sync with it.
    std::vector<HWND> ActivationGroup() const;
    // The shown top-level windows this frame owns, bottom first.
    std::vector<HWND> OwnedWindows() const;

    CString m_title;                        // the application part of the title
    HACCEL m_accelerators = nullptr;        // from the resources; freed by the system
    HMENU m_menuToLoad = nullptr;           // the menu handed to the window at creation
    HWND m_activeView = nullptr;            // kept as a window, so that a destroyed view is gone
    std::vector<CControlBar*> m_controlBars; // in the order made; not owned
    DWORD m_dockStyle = 0;
    BOOL m_inRecalcLayout = FALSE;
    CString m_messageText;                  // what the status bar's message pane shows
};
