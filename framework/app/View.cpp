/*
 * Ties a view's window to its document from creation to destruction. OnCreate joins the document
 * and the destructor leaves it, so the document does not keep a pointer to a dead view. An update
 * only invalidates the window; the drawing follows when WM_PAINT reaches OnPaint, which calls
 * OnDraw.
 */
#include "framework/app/View.h"

#include "framework/app/CmdUI.h"
#include "framework/app/Document.h"
#include "framework/app/FrameWnd.h"

IMPLEMENT_DYNAMIC(CView, CWnd)

BEGIN_MESSAGE_MAP(CView, CWnd)
    ON_WM_CREATE()
    ON_WM_PAINT()
END_MESSAGE_MAP()

CView::~CView()
{
    if (m_pDocument)
        m_pDocument->RemoveView(this);
}

CFrameWnd* CView::GetParentFrame() const
{
    for (HWND parent = ::GetParent(m_hWnd); parent; parent = ::GetParent(parent))
    {
        // Parents that are not frames, such as a splitter, are passed over.
        if (CFrameWnd* frame = DynamicDowncast<CFrameWnd>(FromHandlePermanent(parent)))
            return frame;
    }
    return nullptr;
}

void CView::OnInitialUpdate()
{
    OnUpdate(nullptr, 0, nullptr);
}

void CView::OnUpdate(CView*, LPARAM, CObject*)
{
    Invalidate(TRUE);
}

CScrollBar* CView::GetScrollBarCtrl(int) const
{
    return nullptr;
}

BOOL CView::PreCreateWindow(CREATESTRUCTA& createStruct)
{
    if (createStruct.style & WS_BORDER)
    {
        createStruct.style &= ~WS_BORDER;
        createStruct.dwExStyle |= WS_EX_CLIENTEDGE;
    }
    return CWnd::PreCreateWindow(createStruct);
}

BOOL CView::OnCmdMsg(UINT id, int code, void* extra, LRESULT* result)
{
    // A query only looks the id up in the message map and runs no handler; a real command is
    // executed. Either goes on to the document when unhandled.
    BOOL handled = IsCommandHandlerQuery(code, extra) ? HandlesCommand(GetMessageMap(), id)
                                                        : CWnd::OnCmdMsg(id, code, extra, result);
    return handled || (m_pDocument && m_pDocument->OnCmdMsg(id, code, extra, result));
}

void CView::PostNcDestroy()
{
    if (m_bAutoDelete)
        delete this;
}

int CView::OnCreate(LPCREATESTRUCTA createStruct)
{
    // Returning -1 makes the window's creation fail, before the document learns of the view.
    if (Default() == -1)
        return -1;
    auto* context = static_cast<CCreateContext*>(createStruct->lpCreateParams);
    if (context && context->m_pCurrentDoc)
        context->m_pCurrentDoc->AddView(this);
    return 0;
}

void CView::OnPaint()
{
    CPaintDC dc(this);
    OnDraw(&dc);
}
