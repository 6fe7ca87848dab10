// CView: a child window of a frame that shows a document. The frame creates it from
// the run-time class in its creation context and it joins the context's document in
// WM_CREATE. Commands reach the active view first; what it leaves unhandled goes to
// its document. A view is made with new and deletes itself when its window goes.
#pragma once

#include "framework/windows/Wnd.h"

#include <windows.h>

class CDC;
class CDocument;
class CFrameWnd;
class CPrintInfo;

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

    // Overridables: printing (ViewPrinting.cpp). A job runs OnPreparePrinting, then
    // OnBeginPrinting, then for each page OnPrepareDC and OnPrint, then OnEndPrinting.
    // Shows the print dialog (DoPreparePrinting); FALSE ends the job.
    virtual BOOL OnPreparePrinting(CPrintInfo* info);
    virtual void OnBeginPrinting(CDC* dc, CPrintInfo* info);
    // Sets the DC up for a page; for a print job it may clear info->m_bContinuePrinting,
    // which ends the job before the page (without a job, info is null).
    virtual void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr);
    // Draws one page into info->m_rectDraw; OnDraw by default.
    virtual void OnPrint(CDC* dc, CPrintInfo* info);
    virtual void OnEndPrinting(CDC* dc, CPrintInfo* info);
    // The job's printer: without the dialog when the job is direct or a preview, else
    // from the print dialog. FALSE when cancelled or no printer can be opened.
    BOOL DoPreparePrinting(CPrintInfo* info);

    // Command handlers a derived view maps: print (ID_FILE_PRINT), print without the
    // dialog (ID_FILE_PRINT_DIRECT) and print preview (ID_FILE_PRINT_PREVIEW).
    void OnFilePrint();
    void OnFilePrintDirect();
    void OnFilePrintPreview();
    // Runs a whole print job; FALSE when it did not print (cancelled or failed).
    BOOL PrintJob(CPrintInfo& info);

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
