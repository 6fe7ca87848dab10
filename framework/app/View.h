// CView: a child window of a frame that shows a document. The frame creates it from
// the run-time class in its creation context and it joins the context's document in
// WM_CREATE. Commands reach the active view first; what it leaves unhandled goes to
// its document. A view is made with new and deletes itself when its window goes.
#pragma once

#include "framework/windows/Wnd.h"

#include <windows.h>

class CDocument;
class CFrameWnd;

class CView : public CWnd
{
    DECLARE_DYNAMIC(CView)
public:
    // Leaves the document.
    ~CView() override;

    // Attributes
    CDocument* GetDocument() const { return m_pDocument; }
    // The nearest frame among the parents, or null.
    CFrameWnd* GetParentFrame() const;

    // Overridables
    // After the frame and the document are ready, before the view first shows.
    virtual void OnInitialUpdate();
    // The document changed; repaints by default.
    virtual void OnUpdate(CView* sender, LPARAM hint, CObject* hintObject);
    virtual void OnDraw(CDC* dc) = 0;
    // A scroll bar control that stands in for the window's own bar (SB_VERT or SB_HORZ); null by default.
    virtual CScrollBar* GetScrollBarCtrl(int bar) const;
    // WS_BORDER becomes a client edge.
    BOOL PreCreateWindow(CREATESTRUCTA& createStruct) override;
    BOOL OnCmdMsg(UINT id, int code, void* extra, LRESULT* result = nullptr) override;
    void PostNcDestroy() override;

    // Creation sets this while the window is being made, so that a failed creation
    // leaves the object to its creator.
    BOOL m_bAutoDelete = TRUE;

protected:
    CView() = default;

    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // void OnPaint()
    void OnPaint();
    DECLARE_MESSAGE_MAP()

private:
    friend class CDocument;
    CDocument* m_pDocument = nullptr; // set by CDocument::AddView
};
