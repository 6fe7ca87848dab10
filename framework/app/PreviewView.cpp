/*
 * Shows a view's printed pages on screen by running the view's own printing calls against enhanced
 * metafiles made for the printer. Start prepares the print job, hides the view, gives its child id
 * in the frame to the preview and builds the controls; Close reverses this and ends the job. Pages
 * are recorded on demand by RenderPage, cached in m_pages by HasPage, and played back by
 * DrawBuffered. Commands and keys change the page, page count or zoom and then call UpdateState,
 * which refreshes the buttons and calls UpdateLayout. Scroll bars and m_scroll must be settled by
 * UpdateLayout before GetPageRect can place a page.
 */
#include "framework/app/PreviewView.h"

#include "framework/app/Dialog.h"
#include "framework/app/FrameWnd.h"
#include "framework/app/StandardIds.h"
#include "framework/app/View.h"
#include "framework/app/WinApp.h"
#include "framework/windows/Dpi.h"

#include <algorithm>
#include <climits>

IMPLEMENT_DYNAMIC(CPreviewView, CWnd)

BEGIN_MESSAGE_MAP(CPreviewView, CBufferedWnd<CWnd>)
    ON_COMMAND(ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(IDCANCEL, OnPreviewClose)
    ON_COMMAND(ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(ID_PREVIEW_NUMPAGE, OnNumPage)
    ON_COMMAND(ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
    ON_WM_GETDLGCODE()
    ON_WM_MOUSEWHEEL()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
END_MESSAGE_MAP()

namespace
{
// The view keeps this child id while the preview stands in its place.
const UINT hiddenViewId = IDW_PANE_FIRST + 0xFF;
// Space around the pages, in pixels at 96 DPI.
const int designPageGap = 8;
// One arrow key or one wheel line scrolls the zoomed page this far, in pixels at 96 DPI.
const int designScrollLine = 24;
// How far a page's shadow falls, in pixels at 96 DPI.
const int designShadowOffset = 3;
// Multiplied by the scroll line for one full wheel notch: at 96 DPI that is 3 * 24 = 72 pixels.
const int wheelLines = 3;

// Whether a control of the preview is shown in it, whether or not the frame is on screen.
BOOL IsShown(HWND control)
{
    // Reads the control's own style bit, because IsWindowVisible would also need every parent
    // window to be visible. A control that is not made yet counts as hidden.
    return control && (::GetWindowLongA(control, GWL_STYLE) & WS_VISIBLE) != 0;
}
} // namespace

// The button bar: a child window made from the template; its buttons' commands go on to
// the preview.
class CPreviewView::CButtonBar : public CWnd
{
public:
    BOOL Create(CPreviewView* preview) { return CDialog::CreateFromTemplate(this, IDD_PREVIEW_BAR, *preview); }

protected:
    LRESULT OnCommandMessage(WPARAM wParam, LPARAM lParam)
    {
        // Passes both parameters on unchanged, so the preview's message map sees the button's id
        // as if the button were its direct child.
        return GetParent()->SendMessage(WM_COMMAND, wParam, lParam);
    }
    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CPreviewView::CButtonBar, CWnd)
    ON_MESSAGE(WM_COMMAND, OnCommandMessage)
END_MESSAGE_MAP()

CPreviewView::CPreviewView(CFrameWnd* frame, CView* view) : m_frame(frame), m_view(view)
{
    m_info.m_bPreview = TRUE;
    CWinApp* app = GetApp();
    // Two pages are shown only for a stored count of exactly 2; no application object or another
    // count gives one page.
    m_pagesShown = app && app->GetPreviewPageCount() == 2 ? 2 : 1;
    m_info.m_nNumPreviewPages = m_pagesShown;
}

CPreviewView::~CPreviewView()
{
    // The recorded metafiles belong to this object and are system handles, so they must be
    // released explicitly.
    ReleasePages();
}

// Returns TRUE when a preview shows, was already showing, or the view itself stopped the job in
// OnBeginPrinting; FALSE when preparation yields no printer DC or the windows cannot be made. Once
// its window exists, the preview is deleted through the destruction of that window, not by a
// direct delete.
BOOL CPreviewView::Start(CFrameWnd* frame, CView* view)
{
    // One preview at a time: the command reaches the hidden view while one shows.
    if (DynamicDowncast<CPreviewView>(frame->GetDlgItem(IDW_PANE_FIRST)))
        return TRUE;
    auto* preview = new CPreviewView(frame, view);
    if (!view->OnPreparePrinting(&preview->m_info) || !preview->m_info.GetPrinterDC())
    {
        // There is no window yet, so PostNcDestroy will not run and the object is deleted here.
        delete preview;
        // Declining (a cancelled dialog) is no failure; a missing printer is.
        return FALSE;
    }
    {
        // The job starts on a DC that measures as the printer does and draws nowhere.
        HDC meta = ::CreateEnhMetaFileA(preview->m_info.GetPrinterDC(), nullptr, nullptr, nullptr);
        CDC dc;
        dc.Attach(meta);
        dc.SetPrinting(TRUE);
        view->OnBeginPrinting(&dc, &preview->m_info);
        // The handle is taken back from the wrapper because a metafile DC has to be ended with
        // CloseEnhMetaFile.
        dc.Detach();
        if (meta)
            ::DeleteEnhMetaFile(::CloseEnhMetaFile(meta));
    }
    if (!preview->m_info.m_bContinuePrinting)
    {
        // The job did begin, so the view gets its matching OnEndPrinting, here with a DC object
        // that has no device attached.
        CDC dc;
        view->OnEndPrinting(&dc, &preview->m_info);
        delete preview;
        return TRUE; // the view ended its own job (a cancelled page count)
    }

    // The preview takes the view's place in the frame's layout.
    view->ShowWindow(SW_HIDE);
    ::SetWindowLongPtrA(view->GetSafeHwnd(), GWLP_ID, hiddenViewId);
    // The empty rectangle is enough, since the frame's RecalcLayout below gives the window its
    // place. The view must have given up IDW_PANE_FIRST before this, or two children of the frame
    // would share the id.
    if (!preview->CreateEx(0, nullptr, "Print Preview", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                           frame, IDW_PANE_FIRST) ||
        !preview->CreateControls())
    {
        // With a window, Close restores the view and destroying the window deletes the preview.
        // Without one, the view's id and visibility are put back by hand.
        if (preview->GetSafeHwnd())
            preview->Close();
        else
        {
            ::SetWindowLongPtrA(view->GetSafeHwnd(), GWLP_ID, IDW_PANE_FIRST);
            view->ShowWindow(SW_SHOW);
            delete preview;
        }
        return FALSE;
    }
    frame->RecalcLayout();
    preview->UpdateState();
    // Keys go to the focus window, so the preview takes the focus for paging and scrolling.
    preview->SetFocus();
    return TRUE;
}

// Runs after the window exists. Sizing messages can arrive before this has finished, which is why
// the layout code accepts a missing button bar and null scroll bars.
BOOL CPreviewView::CreateControls()
{
    m_buttonBar = std::make_unique<CButtonBar>();
    if (!m_buttonBar->Create(this))
        return FALSE;
    m_buttonBar->ShowWindow(SW_SHOWNA);
    for (HWND* bar : {&m_verticalBar, &m_horizontalBar})
    {
        // WS_VISIBLE is left out: the bars stay hidden until UpdateLayout finds that a zoomed page
        // needs them.
        DWORD style = WS_CHILD | (bar == &m_verticalBar ? SBS_VERT : SBS_HORZ);
        *bar = ::CreateWindowExA(0, "SCROLLBAR", nullptr, style, 0, 0, 0, 0, m_hWnd, nullptr, nullptr, nullptr);
        if (!*bar)
            return FALSE;
    }
    UpdateLayout();
    return TRUE;
}

HWND CPreviewView::GetButtonBar() const
{
    return m_buttonBar ? m_buttonBar->GetSafeHwnd() : nullptr;
}

// Measures the bar's actual window, whose height comes from the template. Returns 0 until the bar
// is made, so that the pages then get the whole client area.
int CPreviewView::GetButtonBarHeight() const
{
    if (!m_buttonBar || !m_buttonBar->GetSafeHwnd())
        return 0;
    CRect bar;
    m_buttonBar->GetWindowRect(&bar);
    return bar.Height();
}

// Lets the preview work like a dialog for keyboard messages sent to it or its children: Tab moves
// between the buttons, their mnemonics work, and Esc arrives as an IDCANCEL command, which the
// message map sends to OnPreviewClose.
BOOL CPreviewView::PreTranslateMessage(MSG* msg)
{
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return IsDialogMessage(m_hWnd, msg);
}

void CPreviewView::PostNcDestroy()
{
    // Nothing may touch the object after its window is destroyed; Close copies the members it
    // still needs beforehand.
    delete this;
}

void CPreviewView::ReleasePages()
{
    // Null entries mark pages that could not be produced and have no handle to delete.
    for (auto& page : m_pages)
        if (page.second)
            ::DeleteEnhMetaFile(page.second);
    m_pages.clear();
}

// Records one page as a metafile the caller must delete, or returns null when the metafile cannot
// be made or the view ends the job in OnPrepareDC. For example, 4800 dots at 600 DPI give a frame
// 4800 * 2540 / 600 = 20320 wide, which is 203.2 mm.
HENHMETAFILE CPreviewView::RenderPage(UINT page)
{
    HDC printer = m_info.GetPrinterDC();
    int width = ::GetDeviceCaps(printer, HORZRES);
    int height = ::GetDeviceCaps(printer, VERTRES);
    int dpiX = std::max(::GetDeviceCaps(printer, LOGPIXELSX), 1);
    int dpiY = std::max(::GetDeviceCaps(printer, LOGPIXELSY), 1);
    // The metafile's frame, in hundredths of a millimetre, is the printable area.
    CRect frame(0, 0, ::MulDiv(width, 2540, dpiX), ::MulDiv(height, 2540, dpiY));
    HDC meta = ::CreateEnhMetaFileA(printer, nullptr, &frame, nullptr);
    if (!meta)
        return nullptr;
    CDC dc;
    dc.Attach(meta);
    dc.SetPrinting(TRUE);
    m_info.m_nCurPage = page;
    // Set again for each page, because a view that stopped at an earlier page has left it FALSE.
    m_info.m_bContinuePrinting = TRUE;
    m_view->OnPrepareDC(&dc, &m_info);
    BOOL printed = m_info.m_bContinuePrinting;
    if (printed)
    {
        // The printable area in device units is converted with the mapping OnPrepareDC has just
        // set, so this has to come after that call.
        m_info.m_rectDraw.SetRect(0, 0, width, height);
        dc.DPtoLP(&m_info.m_rectDraw);
        m_view->OnPrint(&dc, &m_info);
    }
    dc.Detach();
    HENHMETAFILE picture = ::CloseEnhMetaFile(meta);
    // The metafile has to be closed even when nothing was printed; the empty picture is then
    // dropped so that the page counts as missing.
    if (!printed && picture)
    {
        ::DeleteEnhMetaFile(picture);
        picture = nullptr;
    }
    return picture;
}

// Tells whether a page exists by rendering it, so the first call for a page may be slow and later
// ones are a lookup. On an empty cache, HasPage(3) renders 1, 2 and 3. If page 2 fails, m_lastPage
// becomes 1 and higher pages are refused at once without asking the view again.
BOOL CPreviewView::HasPage(UINT page)
{
    if (page < 1 || page > m_lastPage || page > m_info.GetMaxPage())
        return FALSE;
    auto found = m_pages.find(page);
    if (found != m_pages.end())
        return found->second != nullptr;
    // Pages are discovered in order, as a print job would.
    for (UINT earlier = 1; earlier < page; ++earlier)
        if (!HasPage(earlier))
            return FALSE;
    HENHMETAFILE picture = RenderPage(page);
    // Failures are stored as null too; this is why a found entry is still tested above.
    m_pages[page] = picture;
    if (!picture)
        m_lastPage = page - 1;
    return picture != nullptr;
}

// Fits the page into the client area below the button bar, then multiplies by zoom + 1. With 1000
// by 800 pixels, a gap of 8 and a page of 768 by 1008, the height is min(784, 1292) = 784 and the
// width 597; at zoom 1 the page is 1195 by 1568. An area with no room beyond the gaps gives an
// empty size.
CSize CPreviewView::GetScaledPageSize() const
{
    const int pageGap = CDpi::ForWindow(m_hWnd).Scale(designPageGap);
    CRect client;
    GetClientRect(&client);
    client.top += GetButtonBarHeight();
    if (client.Height() <= 2 * pageGap || client.Width() <= 2 * pageGap)
        return CSize();
    HDC printer = m_info.GetPrinterDC();
    // Each axis is divided by its own resolution, so a printer with different horizontal and
    // vertical DPI keeps its page proportions. The inner and outer minimum of 1 prevent division
    // by zero here and below.
    int pageWidth = std::max(::MulDiv(::GetDeviceCaps(printer, HORZRES), 96, std::max(::GetDeviceCaps(printer, LOGPIXELSX), 1)), 1);
    int pageHeight = std::max(::MulDiv(::GetDeviceCaps(printer, VERTRES), 96, std::max(::GetDeviceCaps(printer, LOGPIXELSY), 1)), 1);
    // The whole page (or both pages) fits the window; zooming enlarges it from there,
    // measured without scroll bars so that showing them does not change the zoom.
    int shown = m_zoom > 0 ? 1 : m_pagesShown;
    int available = (client.Width() - pageGap * (shown + 1)) / shown;
    int height = client.Height() - 2 * pageGap;
    int scaledHeight = std::min(height, ::MulDiv(available, pageHeight, pageWidth)) * (m_zoom + 1);
    return CSize(::MulDiv(scaledHeight, pageWidth, pageHeight), scaledHeight);
}

// Depends on which scroll bars are shown at the moment, so it is right only after UpdateLayout has
// shown or hidden them.
CRect CPreviewView::GetPageArea() const
{
    CRect area;
    GetClientRect(&area);
    area.top = std::min(area.top + GetButtonBarHeight(), area.bottom);
    if (IsShown(m_verticalBar))
        area.right -= ::GetSystemMetrics(SM_CXVSCROLL);
    if (IsShown(m_horizontalBar))
        area.bottom -= ::GetSystemMetrics(SM_CYHSCROLL);
    return area;
}

// Gives the place of the page in a slot, counted from 0 at the left, in client coordinates with
// scrolling applied. The result is empty for a slot that is not in use, including the second one
// while zoomed.
CRect CPreviewView::GetPageRect(int slot) const
{
    const int pageGap = CDpi::ForWindow(m_hWnd).Scale(designPageGap);
    CSize size = GetScaledPageSize();
    if (slot >= m_pagesShown || (m_zoom > 0 && slot > 0) || size.cx <= 0 || size.cy <= 0)
        return CRect();
    CRect area = GetPageArea();
    int shown = m_zoom > 0 ? 1 : m_pagesShown;
    // Centres the pages as a group: in an area 1000 wide, two pages of 400 with a gap of 8 start
    // at 96 and 504. A page too wide for the area starts one gap in, so that scrolling to 0
    // reveals its left edge.
    int left = area.left + std::max<int>((area.Width() - shown * size.cx - pageGap * (shown - 1)) / 2, pageGap);
    int top = m_zoom > 0 ? area.top + pageGap : area.top + (area.Height() - size.cy) / 2;
    left += slot * (size.cx + pageGap) - m_scroll.x;
    top -= m_scroll.y;
    return CRect(left, top, left + size.cx, top + size.cy);
}

void CPreviewView::UpdateLayout()
{
    const int pageGap = CDpi::ForWindow(m_hWnd).Scale(designPageGap);
    CRect client;
    GetClientRect(&client);
    int buttonBarHeight = GetButtonBarHeight();
    if (buttonBarHeight > 0)
        m_buttonBar->MoveWindow(CRect(client.left, client.top, client.right, client.top + buttonBarHeight));
    CRect area(client.left, std::min(client.top + buttonBarHeight, client.bottom), client.right, client.bottom);

    // A zoomed page with its gaps larger than the area scrolls; one scroll bar may make
    // room short enough to need the other.
    CSize page = GetScaledPageSize();
    CSize content(page.cx + 2 * pageGap, page.cy + 2 * pageGap);
    int scrollBarWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    int scrollBarHeight = ::GetSystemMetrics(SM_CYHSCROLL);
    // Each bar takes room from the other direction. With bars of 17, content of 990 by 1584 in an
    // area of 1000 by 800 needs the vertical bar, which leaves 983 across and so calls for the
    // horizontal one too. The vertical test is repeated for the opposite case.
    BOOL vertical = m_zoom > 0 && content.cy > area.Height();
    BOOL horizontal = m_zoom > 0 && content.cx > area.Width() - (vertical ? scrollBarWidth : 0);
    vertical = vertical || (m_zoom > 0 && content.cy > area.Height() - (horizontal ? scrollBarHeight : 0));
    CRect pages = area;
    if (vertical)
        pages.right = std::max(pages.right - scrollBarWidth, pages.left);
    if (horizontal)
        pages.bottom = std::max(pages.bottom - scrollBarHeight, pages.top);

    struct Direction
    {
        HWND bar;
        BOOL shown;
        LONG CPoint::*position;
        int contentSize;
        int pageSize;
        CRect place;
    };
    // Both bars stop at the edge of the pages area, so they do not overlap in the corner when both
    // are shown.
    const Direction directions[] = {
        {m_verticalBar, vertical, &CPoint::y, content.cy, pages.Height(),
         CRect(pages.right, area.top, pages.right + scrollBarWidth, pages.bottom)},
        {m_horizontalBar, horizontal, &CPoint::x, content.cx, pages.Width(),
         CRect(area.left, pages.bottom, pages.right, pages.bottom + scrollBarHeight)},
    };
    for (const Direction& direction : directions)
    {
        LONG& position = m_scroll.*direction.position;
        // Zooming out or enlarging the window can leave the old position beyond the end, so it is
        // clamped again; without a bar it returns to 0, or the page would stay shifted with no way
        // back.
        position = direction.shown ? std::clamp<LONG>(position, 0, std::max(direction.contentSize - direction.pageSize, 0)) : 0;
        if (!direction.bar)
            continue;
        if (direction.shown)
        {
            SCROLLINFO info = {};
            info.cbSize = sizeof(info);
            info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
            // The range is inclusive. Content of 1584 with 783 visible gives nMax 1583 and a last
            // position of 1583 - 783 + 1 = 801, the same limit that ScrollTo computes.
            info.nMax = direction.contentSize - 1;
            info.nPage = static_cast<UINT>(direction.pageSize);
            info.nPos = position;
            ::SetScrollInfo(direction.bar, SB_CTL, &info, TRUE);
            ::MoveWindow(direction.bar, direction.place.left, direction.place.top, direction.place.Width(),
                         direction.place.Height(), TRUE);
        }
        ::ShowWindow(direction.bar, direction.shown ? SW_SHOWNA : SW_HIDE);
    }
    // No erase is needed, since DrawBuffered fills the whole client area itself.
    Invalidate(FALSE);
}

// Turns a scroll code into a wanted position, which may lie outside the range; ScrollTo clamps it.
// The vertical SB_ codes serve both directions because the horizontal ones have the same values.
int CPreviewView::ScrollTarget(int direction, UINT code) const
{
    const int scrollLine = CDpi::ForWindow(m_hWnd).Scale(designScrollLine);
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_ALL;
    ::GetScrollInfo(GetScrollBarControl(direction), SB_CTL, &info);
    int position = direction == SB_VERT ? m_scroll.y : m_scroll.x;
    switch (code)
    {
    case SB_LINEUP:
        return position - scrollLine;
    case SB_LINEDOWN:
        return position + scrollLine;
    case SB_PAGEUP:
        return position - static_cast<int>(info.nPage);
    case SB_PAGEDOWN:
        return position + static_cast<int>(info.nPage);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
        // Taken from the scroll bar because the position carried in the scroll message has only 16
        // bits.
        return info.nTrackPos;
    case SB_TOP:
        return 0;
    case SB_BOTTOM:
        return INT_MAX;
    default:
        // Codes such as SB_ENDSCROLL keep the position, and ScrollTo then does nothing.
        return position;
    }
}

// Does nothing while the bar is hidden, so arrow, Home and End keys have no effect on pages shown
// whole.
void CPreviewView::ScrollTo(int direction, int position)
{
    HWND bar = GetScrollBarControl(direction);
    if (!IsShown(bar))
        return;
    SCROLLINFO info = {};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE;
    ::GetScrollInfo(bar, SB_CTL, &info);
    int limit = std::max(info.nMax - info.nMin + 1 - static_cast<int>(info.nPage), 0);
    position = std::clamp(position, 0, limit);
    LONG& current = direction == SB_VERT ? m_scroll.y : m_scroll.x;
    if (current == position)
        return;
    current = position;
    ::SetScrollPos(bar, SB_CTL, position, TRUE);
    Invalidate(FALSE);
}

void CPreviewView::OnVScroll(UINT code, UINT, CScrollBar*)
{
    ScrollTo(SB_VERT, ScrollTarget(SB_VERT, code));
}

void CPreviewView::OnHScroll(UINT code, UINT, CScrollBar*)
{
    ScrollTo(SB_HORZ, ScrollTarget(SB_HORZ, code));
}

// A notch towards the user has a delta of -120, which moves a zoomed page down by three scroll
// lines; smaller deltas scroll in proportion.
BOOL CPreviewView::OnMouseWheel(UINT, short delta, CPoint)
{
    const int scrollLine = CDpi::ForWindow(m_hWnd).Scale(designScrollLine);
    // The wheel scrolls a zoomed page; over whole pages it turns them.
    if (IsShown(m_verticalBar))
        ScrollTo(SB_VERT, m_scroll.y - delta * wheelLines * scrollLine / WHEEL_DELTA);
    else if (delta < 0)
        OnNextPage();
    else if (delta > 0)
        OnPrevPage();
    return TRUE;
}

UINT CPreviewView::OnGetDlgCode()
{
    // Without this, IsDialogMessage would use the arrow keys to move the focus between controls
    // and OnKeyDown would not get them.
    return DLGC_WANTARROWS;
}

void CPreviewView::DrawBuffered(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    dc->FillSolidRect(&client, ::GetSysColor(COLOR_APPWORKSPACE));
    const int shadow = CDpi::ForWindow(m_hWnd).Scale(designShadowOffset);
    for (int slot = 0; slot < m_pagesShown; ++slot)
    {
        UINT page = m_currentPage + slot;
        CRect rect = GetPageRect(slot);
        // HasPage also renders the page if needed, which ensures that the cache holds a valid
        // metafile for the playback below.
        if (rect.IsRectEmpty() || !HasPage(page))
            continue;
        // The shadow goes first so that the page covers all but its right and bottom edges. The
        // white fill stands for the paper, which the recorded page need not paint.
        dc->FillSolidRect(rect.left + shadow, rect.top + shadow, rect.Width(), rect.Height(), RGB(0, 0, 0));
        dc->FillSolidRect(&rect, RGB(255, 255, 255));
        ::PlayEnhMetaFile(*dc, m_pages[page], &rect);
    }
}

void CPreviewView::OnSize(UINT, int, int)
{
    UpdateLayout();
}

void CPreviewView::OnKeyDown(UINT key, UINT, UINT)
{
    switch (key)
    {
    case VK_ESCAPE:
        // This deletes the object, so no member may be used after it.
        OnPreviewClose();
        break;
    case VK_NEXT:
    case VK_PRIOR:
        // Page keys scroll a zoomed page that does not fit, else turn the pages.
        if (IsShown(m_verticalBar))
            OnVScroll(key == VK_NEXT ? SB_PAGEDOWN : SB_PAGEUP, 0, nullptr);
        else if (key == VK_NEXT)
            OnNextPage();
        else
            OnPrevPage();
        break;
    case VK_UP:
    case VK_DOWN:
        OnVScroll(key == VK_DOWN ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
        break;
    case VK_LEFT:
    case VK_RIGHT:
        OnHScroll(key == VK_RIGHT ? SB_LINEDOWN : SB_LINEUP, 0, nullptr);
        break;
    case VK_HOME:
    case VK_END:
        OnVScroll(key == VK_END ? SB_BOTTOM : SB_TOP, 0, nullptr);
        break;
    default:
        Default();
    }
}

// Called after every change of page, page count or zoom. It looks one page past those on show,
// which renders that page ahead of time: with pages 3 and 4 shown it asks for 5, but zoomed on 3
// it asks for 4.
void CPreviewView::UpdateState()
{
    BOOL hasNext = HasPage(m_currentPage + static_cast<UINT>(m_zoom > 0 ? 1 : m_pagesShown));
    HWND bar = GetButtonBar();
    // A button that goes grey would keep the focus from the keys.
    if (::IsChild(bar, ::GetFocus()))
        SetFocus();
    ::EnableWindow(::GetDlgItem(bar, ID_PREVIEW_NEXT), hasNext);
    ::EnableWindow(::GetDlgItem(bar, ID_PREVIEW_PREV), m_currentPage > 1);
    ::EnableWindow(::GetDlgItem(bar, ID_PREVIEW_ZOOMIN), m_zoom < 2);
    ::EnableWindow(::GetDlgItem(bar, ID_PREVIEW_ZOOMOUT), m_zoom > 0);
    ::SetDlgItemTextA(bar, ID_PREVIEW_NUMPAGE, m_pagesShown == 2 ? "&One Page" : "&Two Page");
    // Large enough for the longest text: two ten-digit page numbers with their words take 27
    // characters.
    char text[64];
    if (m_pagesShown == 2 && m_zoom == 0 && HasPage(m_currentPage + 1))
        wsprintfA(text, "Pages %u-%u", m_currentPage, m_currentPage + 1);
    else
        wsprintfA(text, "Page %u", m_currentPage);
    m_frame->SetMessageText(text);
    UpdateLayout();
}

void CPreviewView::OnNextPage()
{
    // Advances by a single page even when two are shown, so pages 3-4 become 4-5.
    if (HasPage(m_currentPage + 1))
        ++m_currentPage;
    UpdateState();
}

void CPreviewView::OnPrevPage()
{
    if (m_currentPage > 1)
        --m_currentPage;
    UpdateState();
}

void CPreviewView::OnNumPage()
{
    m_pagesShown = m_pagesShown == 1 ? 2 : 1;
    // The print info is kept in step because the view receives it with each page it prepares and
    // prints.
    m_info.m_nNumPreviewPages = m_pagesShown;
    UpdateState();
}

void CPreviewView::OnZoomIn()
{
    // Zoom runs from 0 to 2, for one, two and three times the fitted size.
    m_zoom = std::min(m_zoom + 1, 2);
    UpdateState();
}

void CPreviewView::OnZoomOut()
{
    m_zoom = std::max(m_zoom - 1, 0);
    UpdateState();
}

void CPreviewView::OnPreviewClose()
{
    Close();
}

void CPreviewView::OnPreviewPrint()
{
    // Copied first because Close deletes this object. The print command is sent only after the
    // view is back in its place and active.
    CView* view = m_view;
    Close();
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

// Ends the print job and puts the view back. The order matters: the view gets OnEndPrinting while
// m_info still exists, and its id is restored only when the preview's window no longer holds it.
void CPreviewView::Close()
{
    // Destroying the window or the view's OnEndPrinting could lead back here; the flag keeps the
    // job from being ended twice.
    if (m_closing)
        return;
    m_closing = TRUE;
    if (CWinApp* app = GetApp())
        app->SetPreviewPageCount(static_cast<UINT>(m_pagesShown));
    CDC dc;
    m_view->OnEndPrinting(&dc, &m_info);
    // Local copies, since the members are gone once DestroyWindow returns.
    CView* view = m_view;
    CFrameWnd* frame = m_frame;
    DestroyWindow(); // deletes this
    ::SetWindowLongPtrA(view->GetSafeHwnd(), GWLP_ID, IDW_PANE_FIRST);
    view->ShowWindow(SW_SHOW);
    frame->SetActiveView(view);
    frame->RecalcLayout();
    frame->SetMessageText(IDS_IDLE_MESSAGE);
    view->SetFocus();
}
