#include "framework/app/PreviewView.h"

#include "framework/app/FrameWnd.h"
#include "framework/app/StandardIds.h"
#include "framework/app/View.h"
#include "framework/app/WinApp.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CPreviewView, CWnd)

BEGIN_MESSAGE_MAP(CPreviewView, CWnd)
    ON_COMMAND(ID_PREVIEW_CLOSE, OnPreviewClose)
    ON_COMMAND(IDCANCEL, OnPreviewClose)
    ON_COMMAND(ID_PREVIEW_PRINT, OnPreviewPrint)
    ON_COMMAND(ID_PREVIEW_NEXT, OnNextPage)
    ON_COMMAND(ID_PREVIEW_PREV, OnPrevPage)
    ON_COMMAND(ID_PREVIEW_NUMPAGE, OnNumPage)
    ON_COMMAND(ID_PREVIEW_ZOOMIN, OnZoomIn)
    ON_COMMAND(ID_PREVIEW_ZOOMOUT, OnZoomOut)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_SIZE()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace
{
// The view keeps this child id while the preview stands in its place.
const UINT hiddenViewId = IDW_PANE_FIRST + 0xFF;

struct PreviewButton
{
    UINT id;
    const char* text;
    int width;
};
const PreviewButton previewButtons[] = {
    {ID_PREVIEW_PRINT, "&Print...", 64},   {ID_PREVIEW_NEXT, "&Next Page", 72},   {ID_PREVIEW_PREV, "Pre&v Page", 72},
    {ID_PREVIEW_NUMPAGE, "&Two Page", 72}, {ID_PREVIEW_ZOOMIN, "Zoom &In", 64},   {ID_PREVIEW_ZOOMOUT, "Zoom &Out", 64},
    {ID_PREVIEW_CLOSE, "&Close", 56},
};
} // namespace

CPreviewView::CPreviewView(CFrameWnd* frame, CView* view) : m_frame(frame), m_view(view)
{
    m_info.m_bPreview = TRUE;
    CWinApp* app = GetApp();
    m_pagesShown = app && app->GetPreviewPageCount() == 2 ? 2 : 1;
    m_info.m_nNumPreviewPages = m_pagesShown;
}

CPreviewView::~CPreviewView()
{
    ReleasePages();
}

BOOL CPreviewView::Start(CFrameWnd* frame, CView* view)
{
    // One preview at a time: the command reaches the hidden view while one shows.
    if (DynamicDowncast<CPreviewView>(frame->GetDlgItem(IDW_PANE_FIRST)))
        return TRUE;
    auto* preview = new CPreviewView(frame, view);
    if (!view->OnPreparePrinting(&preview->m_info) || !preview->m_info.GetPrinterDC())
    {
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
        dc.Detach();
        if (meta)
            ::DeleteEnhMetaFile(::CloseEnhMetaFile(meta));
    }
    if (!preview->m_info.m_bContinuePrinting)
    {
        CDC dc;
        view->OnEndPrinting(&dc, &preview->m_info);
        delete preview;
        return TRUE; // the view ended its own job (a cancelled page count)
    }

    // The preview takes the view's place in the frame's layout.
    view->ShowWindow(SW_HIDE);
    ::SetWindowLongPtrA(view->GetSafeHwnd(), GWLP_ID, hiddenViewId);
    if (!preview->CreateEx(0, nullptr, "Print Preview", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                           frame, IDW_PANE_FIRST) ||
        !preview->CreateButtons())
    {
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
    preview->SetFocus();
    return TRUE;
}

BOOL CPreviewView::CreateButtons()
{
    int x = 4;
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    for (const PreviewButton& button : previewButtons)
    {
        HWND hwnd = ::CreateWindowExA(0, "BUTTON", button.text, WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, x, 4,
                                      button.width, buttonBarHeight - 8, m_hWnd,
                                      reinterpret_cast<HMENU>(static_cast<UINT_PTR>(button.id)), nullptr, nullptr);
        if (!hwnd)
            return FALSE;
        ::SendMessageA(hwnd, WM_SETFONT, reinterpret_cast<WPARAM>(font), FALSE);
        x += button.width + 4;
    }
    return TRUE;
}

BOOL CPreviewView::PreTranslateMessage(MSG* msg)
{
    if (msg->message < WM_KEYFIRST || msg->message > WM_KEYLAST)
        return FALSE;
    if (msg->hwnd != m_hWnd && !::IsChild(m_hWnd, msg->hwnd))
        return FALSE;
    return ::IsDialogMessageA(m_hWnd, msg);
}

void CPreviewView::PostNcDestroy()
{
    delete this;
}

void CPreviewView::ReleasePages()
{
    for (auto& page : m_pages)
        if (page.second)
            ::DeleteEnhMetaFile(page.second);
    m_pages.clear();
}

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
    m_info.m_bContinuePrinting = TRUE;
    m_view->OnPrepareDC(&dc, &m_info);
    BOOL printed = m_info.m_bContinuePrinting;
    if (printed)
    {
        m_info.m_rectDraw.SetRect(0, 0, width, height);
        dc.DPtoLP(&m_info.m_rectDraw);
        m_view->OnPrint(&dc, &m_info);
    }
    dc.Detach();
    HENHMETAFILE picture = ::CloseEnhMetaFile(meta);
    if (!printed && picture)
    {
        ::DeleteEnhMetaFile(picture);
        picture = nullptr;
    }
    return picture;
}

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
    m_pages[page] = picture;
    if (!picture)
        m_lastPage = page - 1;
    return picture != nullptr;
}

CRect CPreviewView::GetPageRect(int slot) const
{
    CRect client;
    GetClientRect(&client);
    client.top += buttonBarHeight;
    HDC printer = m_info.GetPrinterDC();
    int pageWidth = std::max(::MulDiv(::GetDeviceCaps(printer, HORZRES), 96, std::max(::GetDeviceCaps(printer, LOGPIXELSX), 1)), 1);
    int pageHeight = std::max(::MulDiv(::GetDeviceCaps(printer, VERTRES), 96, std::max(::GetDeviceCaps(printer, LOGPIXELSY), 1)), 1);
    if (slot >= m_pagesShown || client.Height() <= 16 || client.Width() <= 16)
        return CRect();
    // The whole page (or both pages) fits the window; zooming enlarges it from there.
    int shown = m_zoom > 0 ? 1 : m_pagesShown;
    int available = (client.Width() - 8 * (shown + 1)) / shown;
    int height = client.Height() - 16;
    int scaledHeight = std::min(height, ::MulDiv(available, pageHeight, pageWidth)) * (m_zoom + 1);
    int scaledWidth = ::MulDiv(scaledHeight, pageWidth, pageHeight);
    if (m_zoom > 0 && slot > 0)
        return CRect();
    int left = client.left + (client.Width() - shown * scaledWidth - 8 * (shown - 1)) / 2;
    left = std::max<int>(left, client.left + 8);
    int top = m_zoom > 0 ? client.top + 8 : client.top + (client.Height() - scaledHeight) / 2;
    left += slot * (scaledWidth + 8);
    return CRect(left, top, left + scaledWidth, top + scaledHeight);
}

void CPreviewView::OnPaint()
{
    CPaintDC paintDC(this);
    CRect client;
    GetClientRect(&client);
    CBitmap bitmap;
    bitmap.CreateCompatibleBitmap(&paintDC, std::max<int>(client.Width(), 1), std::max<int>(client.Height(), 1));
    CMemoryDC dc(&paintDC, bitmap);
    dc.FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
    dc.FillSolidRect(client.left, client.top + buttonBarHeight, client.Width(), client.Height() - buttonBarHeight,
                     ::GetSysColor(COLOR_APPWORKSPACE));
    for (int slot = 0; slot < m_pagesShown; ++slot)
    {
        UINT page = m_currentPage + slot;
        CRect rect = GetPageRect(slot);
        if (rect.IsRectEmpty() || !HasPage(page))
            continue;
        dc.FillSolidRect(rect.left + 3, rect.top + 3, rect.Width(), rect.Height(), RGB(0, 0, 0));
        dc.FillSolidRect(&rect, RGB(255, 255, 255));
        ::PlayEnhMetaFile(dc, m_pages[page], &rect);
    }
    paintDC.BitBlt(0, 0, client.Width(), client.Height(), &dc, 0, 0, SRCCOPY);
}

BOOL CPreviewView::OnEraseBkgnd(CDC*)
{
    return TRUE;
}

void CPreviewView::OnSize(UINT, int, int)
{
    Invalidate(FALSE);
}

void CPreviewView::OnKeyDown(UINT key, UINT, UINT)
{
    switch (key)
    {
    case VK_ESCAPE:
        OnPreviewClose();
        break;
    case VK_NEXT:
        OnNextPage();
        break;
    case VK_PRIOR:
        OnPrevPage();
        break;
    default:
        Default();
    }
}

void CPreviewView::UpdateState()
{
    BOOL hasNext = HasPage(m_currentPage + static_cast<UINT>(m_zoom > 0 ? 1 : m_pagesShown));
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_NEXT), hasNext);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_PREV), m_currentPage > 1);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_ZOOMIN), m_zoom < 2);
    ::EnableWindow(::GetDlgItem(m_hWnd, ID_PREVIEW_ZOOMOUT), m_zoom > 0);
    ::SetDlgItemTextA(m_hWnd, ID_PREVIEW_NUMPAGE, m_pagesShown == 2 ? "&One Page" : "&Two Page");
    char text[64];
    if (m_pagesShown == 2 && m_zoom == 0 && HasPage(m_currentPage + 1))
        wsprintfA(text, "Pages %u-%u", m_currentPage, m_currentPage + 1);
    else
        wsprintfA(text, "Page %u", m_currentPage);
    m_frame->SetMessageText(text);
    Invalidate(FALSE);
}

void CPreviewView::OnNextPage()
{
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
    m_info.m_nNumPreviewPages = m_pagesShown;
    UpdateState();
}

void CPreviewView::OnZoomIn()
{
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
    CView* view = m_view;
    Close();
    view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
}

void CPreviewView::Close()
{
    if (m_closing)
        return;
    m_closing = TRUE;
    CDC dc;
    m_view->OnEndPrinting(&dc, &m_info);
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
