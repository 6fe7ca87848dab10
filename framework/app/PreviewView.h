// CPreviewView: the print preview of a view, shown in the view's frame in place of the
// view. A row of buttons at the top (Print, Next Page, Prev Page, One Page/Two Page,
// Zoom In, Zoom Out, Close) and below it one or two pages. Each page is printed by the
// view's own OnPrepareDC and OnPrint into an enhanced metafile made on the printer's
// DC, so that the page measures text as the printer does; the metafile is then played
// scaled into the window. Closing gives the frame its view back as it was.
#pragma once

#include "framework/app/PrintInfo.h"
#include "framework/windows/Wnd.h"

#include <windows.h>

#include <map>
#include <memory>

class CFrameWnd;
class CView;

class CPreviewView : public CWnd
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
    // void OnPaint()
    void OnPaint();
    // BOOL OnEraseBkgnd(CDC* dc)
    BOOL OnEraseBkgnd(CDC* dc);
    // void OnSize(UINT type, int cx, int cy)
    void OnSize(UINT type, int cx, int cy);
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    static const int buttonBarHeight = 30;

    BOOL CreateButtons();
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
    BOOL m_closing = FALSE;
};
