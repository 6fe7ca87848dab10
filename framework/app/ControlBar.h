// CControlBar: the base of the bars along a frame's edges (toolbar, status bar, dialog
// bars). A bar is docked (a child of its frame, laid out by the frame's RecalcLayout)
// or floating (a child of a small tool window owned by the frame). A floating bar docks
// when its tool window is dropped on the frame's top edge or its caption is double
// clicked, if both the bar and the frame allow the side (a docked dialog bar floats
// again on a double click, see CDialogBar).
//
// Commands from a bar's controls go to the frame, so that they are routed like menu
// commands.
//
// A bar's images, fonts and sizes are made for the DPI of the window it sits in, designed
// at 96 DPI: the frame (or the tool window of a floating bar) hands it a new DPI on
// WM_DPICHANGED, and docking or floating hands it the DPI of its new window.
#pragma once

#include "framework/windows/Dpi.h"
#include "framework/windows/Wnd.h"

#include <windows.h>

#include <memory>

class CFrameWnd;

// Bar styles: the CBRS_xxx bits of a bar's creation style (the rest are window styles).
#define CBRS_ALIGN_LEFT 0x1000L
#define CBRS_ALIGN_TOP 0x2000L
#define CBRS_ALIGN_RIGHT 0x4000L
#define CBRS_ALIGN_BOTTOM 0x8000L
#define CBRS_ALIGN_ANY 0xF000L
#define CBRS_LEFT CBRS_ALIGN_LEFT
#define CBRS_TOP CBRS_ALIGN_TOP
#define CBRS_RIGHT CBRS_ALIGN_RIGHT
#define CBRS_BOTTOM CBRS_ALIGN_BOTTOM
#define CBRS_TOOLTIPS 0x0010L     // buttons show their tooltip string
#define CBRS_FLYBY 0x0020L        // the status bar shows the prompt of the button under the mouse
#define CBRS_SIZE_DYNAMIC 0x0040L // kept in the style; the bars here keep one shape
#define CBRS_HIDE_INPLACE 0x0080L // kept in the style; a hidden floating bar always hides its tool window
#define CBRS_ALL 0xFFFFL

class CControlBar : public CWnd
{
    DECLARE_DYNAMIC(CControlBar)
public:
    ~CControlBar() override;

    // Attributes
    DWORD GetBarStyle() const { return m_barStyle; }
    void SetBarStyle(DWORD style) { m_barStyle = style & CBRS_ALL; }
    // Sides (CBRS_ALIGN_xxx) the bar may dock to; 0: it only floats.
    DWORD GetDockStyle() const { return m_dockStyle; }
    CFrameWnd* GetDockingFrame() const { return m_dockSite; }
    BOOL IsFloating() const { return m_floating; }
    // The bar is shown, docked or in its tool window (whatever the state of the frame).
    BOOL IsVisible() const;
    // The tool window of a floating bar, else null.
    CWnd* GetFloatingFrame() const;
    // The side a docked bar is on (one CBRS_ALIGN_xxx bit); 0 while floating.
    DWORD GetDockedSide() const { return m_floating ? 0 : (m_barStyle & CBRS_ALIGN_ANY); }
    // The DPI the bar's images, fonts and sizes are made for.
    CDpi GetDpi() const { return m_dpi; }

    // Operations
    void EnableDocking(DWORD dockStyle) { m_dockStyle = dockStyle & CBRS_ALIGN_ANY; }
    // Whether the bar and its frame both allow `side` (one CBRS_ALIGN_xxx bit).
    BOOL CanDockAt(DWORD side) const;
    // Remakes the bar for `dpi` when it was made for another; whoever lays it out does so
    // afterwards.
    void SetDpi(CDpi dpi);

    // Overridables
    // The size the bar wants: docked along an edge of `length` pixels (`horizontal`:
    // the top or bottom edge), or floating when `length` is 0.
    virtual CSize CalcFixedLayout(int length, BOOL horizontal) = 0;
    // Idle-time command UI of the bar's items, asked of `target`; bars without
    // command items leave it empty.
    virtual void OnUpdateCmdUI(CFrameWnd* target, BOOL disableIfNoHandler);
    // Remakes the bar's images, fonts and sizes for GetDpi(), which has just changed.
    virtual void OnBarDpiChanged() {}

protected:
    CControlBar();

    // The derived bars call this once their window exists as a child of `parent`.
    BOOL JoinFrame(CWnd* parent, DWORD barStyle);
    // Floats a docked bar where its tool window was last.
    void FloatAgain();

    // Message handlers
    // Commands from the bar's controls go on to the frame.
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam);
    // A new caption also titles the tool window.
    LRESULT OnSetTextMessage(WPARAM wParam, LPARAM lParam);
    // void OnDestroy()
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    friend class CFrameWnd;
    class CFloatingFrame;

    // Docking, floating and showing, for the frame, which lays out afterwards.
    void Dock(DWORD side);
    BOOL Float(CPoint point, DWORD style);
    void ShowBar(BOOL show);
    // True when a tool window with its top left corner at `point` (screen) is over the
    // frame's top bars.
    BOOL IsOverTopDockZone(CPoint point) const;
    // Sizes a floating bar and its tool window, whose top left corner goes to `point` (screen).
    void PlaceInFloatingFrame(CPoint point);

    DWORD m_barStyle = 0;                            // CBRS_xxx; the alignment is the docked side
    DWORD m_dockStyle = 0;
    CFrameWnd* m_dockSite = nullptr;                 // the frame; not owned
    BOOL m_floating = FALSE;
    std::unique_ptr<CFloatingFrame> m_floatingFrame; // made when the bar first floats, kept hidden while docked
    CPoint m_floatPoint = CPoint(100, 100);          // where the tool window was last
    CDpi m_dpi;                                      // of the window the bar sits in
};
