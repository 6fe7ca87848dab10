#include "framework/app/MiniFrameWnd.h"

IMPLEMENT_DYNCREATE(CMiniFrameWnd, CFrameWnd)

BOOL CMiniFrameWnd::Create(const char* title, DWORD style, const RECT& rect, CWnd* parent, CCreateContext* context)
{
    SetTitle(title);
    m_syncActive = (style & MFS_SYNCACTIVE) != 0;
    m_bAutoDelete = FALSE;
    BOOL created = CreateEx(WS_EX_TOOLWINDOW, nullptr, title, style & ~MFS_SYNCACTIVE, rect, parent, 0, context);
    m_bAutoDelete = TRUE;
    return created;
}

BOOL CMiniFrameWnd::PreCreateWindow(CREATESTRUCTA& createStruct)
{
    if (!CFrameWnd::PreCreateWindow(createStruct))
        return FALSE;
    // A tool window keeps a plain border: no sunken client edge around its bars and view.
    createStruct.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}
