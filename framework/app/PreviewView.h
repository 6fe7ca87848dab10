// CPreviewView: the print preview of a view, shown in the view's frame in place of the
// view. A bar of buttons at the top, made from dialog template IDD_PREVIEW_BAR (Print,
// Next Page, Prev Page, One Page/Two Page, Zoom In, Zoom Out, Close), and below it one
// or two pages. Each page is printed by the view's own OnPrepareDC and OnPrint into an
// enhanced metafile made on the printer's DC, so that the page measures text as the
// printer does; the metafile is then played scaled into the window. A zoomed page larger
// than the window scrolls (scroll bars, wheel, arrow and page keys). Closing gives the
// frame its view back as it was and keeps the number of pages shown for the next preview.
#pragma once

#include "framework/app/PrintInfo.h"
#include "framework/windows/BufferedWnd.h"
#include "framework/windows/Wnd.h"

#include <windows.h>

#include <map>
#include <memory>

class CFrameWnd;
class CView;

class CPreviewView : public CBufferedWnd<CWnd>
{
    DECLARE_DYNAMIC(CPreviewView)
public:
    // Prepares the view's preview job and shows the preview in the frame; FALSE (and the
    // view left as it was) when there is no printer or the view declines.
    static BOOL Start(CFrameWnd* frame, CView* view);
    ~CPreviewView() override;

    // Attributes
    UINT GetCurrentPage() const { return m_currentPage; }
    int GetPagesShown() const { return m_pagesShown; }
    int GetZoom() const { return m_zoom; }
    // Whether the page was printed, printing it into the preview when not done yet.
    BOOL HasPage(UINT page);
    // Where the page is drawn in the client area (empty when it is not shown).
    CRect GetPageRect(int slot) const;
    // The part of the client area under the button bar where pages show, less the
    // scroll bars that are shown.
    CRect GetPageArea() const;
    // How far the zoomed page is scrolled, in pixels.
    CPoint GetScrollPosition() const { return m_scroll; }
    // The scroll bar control of that direction (SB_HORZ or SB_VERT).
    HWND GetScrollBarControl(int direction) const { return direction == SB_VERT ? m_verticalBar : m_horizontalBar; }
    // The button bar's window.
    HWND GetButtonBar() const;

    // Operations
    // Gives the frame its view back; the preview window is destroyed.
    void Close();

protected:
    CPreviewView(CFrameWnd* frame, CView* view);
    void PostNcDestroy() override;
    // The buttons' mnemonics (Alt+letter) and Escape, as in a dialog.
    BOOL PreTranslateMessage(MSG* msg) override;

    // Command handlers
    void OnPreviewClose();
    void OnPreviewPrint();
    void OnNextPage();
    void OnPrevPage();
    void OnNumPage();
    void OnZoomIn();
    void OnZoomOut();

    // Message handlers
    // void OnSize(UINT type, int cx, int cy)
    void OnSize(UINT type, int cx, int cy);
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    // UINT OnGetDlgCode()
    UINT OnGetDlgCode();
    // BOOL OnMouseWheel(UINT flags, short delta, CPoint point)
    BOOL OnMouseWheel(UINT flags, short delta, CPoint point);
    // void OnVScroll(UINT code, UINT pos, CScrollBar* bar)
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    // void OnHScroll(UINT code, UINT pos, CScrollBar* bar)
    void OnHScroll(UINT code, UINT pos, CScrollBar* bar);
    DECLARE_MESSAGE_MAP()

private:
    class CButtonBar;

    // The grey background and the pages shown.
    void DrawBuffered(CDC* dc) override;

    // The button bar from its template and the two scroll bar controls.
    BOOL CreateControls();
    int GetButtonBarHeight() const;
    // The size of one page as drawn at the current zoom, in pixels.
    CSize GetScaledPageSize() const;
    // Places the bar, shows the scroll bars the zoomed page needs and keeps the scroll
    // position within the page.
    void UpdateLayout();
    // Scrolls to `position` (clamped) in one direction (SB_HORZ or SB_VERT).
    void ScrollTo(int direction, int position);
    // The new position for a scroll bar code, from the current one.
    int ScrollTarget(int direction, UINT code) const;
    // The page printed into a metafile; null when the view has no such page.
    HENHMETAFILE RenderPage(UINT page);
    // Page numbers in the status bar, buttons enabled as they can act.
    void UpdateState();
    void ReleasePages();

    CFrameWnd* m_frame;                     // not owned
    CView* m_view;                          // not owned; hidden while the preview shows
    CPrintInfo m_info;                      // the preview job
    std::map<UINT, HENHMETAFILE> m_pages;   // printed pages; owned
    UINT m_lastPage = 0xFFFF;               // the last page once a page past it was asked for
    UINT m_currentPage = 1;                 // the first page shown
    int m_pagesShown = 1;                   // 1 or 2
    int m_zoom = 0;                         // 0: whole page; n: n + 1 times larger
    CPoint m_scroll;                        // scroll position of the zoomed page; 0 when not zoomed
    std::unique_ptr<CButtonBar> m_buttonBar; // a child window from the template
    HWND m_verticalBar = nullptr;           // scroll bar controls, children of this window
    HWND m_horizontalBar = nullptr;
    BOOL m_closing = FALSE;
};
