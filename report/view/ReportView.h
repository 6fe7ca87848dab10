// CGRZReportView: a document view hosting one report control as its child 100. The
// control fills the view (unless told not to follow the view's size), takes the
// keyboard focus the view gets and, when an external vertical scroll bar is set, is
// scrolled by it. The sample's views derive from it and reach the control only through
// ReportControl().
#pragma once

#include "framework/app/CmdUI.h"
#include "framework/app/View.h"
#include "report/control/ReportColumnLayout.h"
#include "report/control/ReportControl.h"

#include <windows.h>

#include <memory>
#include <vector>

class CGRZReportViewPrintOptions;
class CPrintInfo;

class CGRZReportView : public CView
{
    DECLARE_DYNCREATE(CGRZReportView)
public:
    static const UINT reportControlId = 100;

    CGRZReportView();
    ~CGRZReportView() override;

    // Attributes
    // The control in use: the external one when set, else the embedded one.
    virtual CGRZReportControl& ReportControl();
    // Replaces the embedded control by `control` (a derived control, say), which the view
    // owns from now on. Set it before the view's window is created.
    void SetExternalControl(CGRZReportControl* control);
    CGRZReportControl* GetExternalControl() const { return m_externalControl.get(); }
    // A scroll bar at the view's right edge that scrolls the control's rows; not owned, null for none.
    void SetVerticalScrollBar(CScrollBar* bar) { m_verticalScrollBar = bar; }
    CScrollBar* GetVerticalScrollBar() const { return m_verticalScrollBar; }
    // Whether the edit commands may cut and paste records.
    BOOL GetAllowCut() const { return m_allowCut; }
    void SetAllowCut(BOOL allow) { m_allowCut = allow; }
    BOOL GetAllowPaste() const { return m_allowPaste; }
    void SetAllowPaste(BOOL allow) { m_allowPaste = allow; }
    // Whether the control follows the view's size.
    BOOL GetResizeControlWithView() const { return m_resizeControlWithView; }
    void SetResizeControlWithView(BOOL resize) { m_resizeControlWithView = resize; }

    // Attributes: printing (ReportViewPrinting.cpp)
    // The view's print settings; they live as long as the view.
    CGRZReportViewPrintOptions* GetPrintOptions() const { return m_printOptions; }
    // Whether the print command without the dialog really skips it.
    BOOL GetPrintDirect() const { return m_printDirect; }
    void SetPrintDirect(BOOL direct) { m_printDirect = direct; }
    // Entry n: the row list index of the first row of page n + 1, during a job.
    const std::vector<UINT>& GetPageStarts() const { return m_pageStarts; }
    BOOL GetPrintSelectionOnly() const { return m_printSelectionOnly; }

    // Overridables: printing
    BOOL OnPreparePrinting(CPrintInfo* info) override;
    void OnBeginPrinting(CDC* dc, CPrintInfo* info) override;
    void OnPrepareDC(CDC* dc, CPrintInfo* info = nullptr) override;
    void OnPrint(CDC* dc, CPrintInfo* info) override;
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override;
    // One page: page header, report body, page footer. Returns the first row not printed.
    virtual int PrintPage(CDC* dc, CPrintInfo* info, CRect rect, int startRow);
    // Column header, header records, rows, footer records and column footer, framed.
    virtual int PrintReport(CDC* dc, CPrintInfo* info, CRect rect, int startRow);
    virtual void PrintColumnHeaders(CDC* dc, CRect rect, const CGRZReportColumnLayout& columns);
    virtual void PrintColumnFooters(CDC* dc, CRect rect, const CGRZReportColumnLayout& columns);
    // The rows from startRow that fit, each drawn by the row itself under the page's
    // columns; `height` receives the height printed. Returns the first row not printed. A
    // group row that would end the page goes to the next one with its first row, unless
    // it is the first row of the page.
    virtual int PrintRows(CDC* dc, int left, int top, int right, int bottom, int startRow, int* height,
                          const CGRZReportColumnLayout& columns);
    // Counts pages up to the job's current page (all with 0xFFFF); FALSE when cancelled
    // or when the report ends before that page.
    virtual BOOL Paginate(CDC* dc, CPrintInfo* info);
    virtual void PrintCurrentPage(CDC* dc, CPrintInfo* info, CRect rect);

    // Overridables
    // The control covers the view, which paints nothing itself.
    void OnDraw(CDC* dc) override;
    CScrollBar* GetScrollBarCtrl(int bar) const override;

protected:
    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // void OnSize(UINT type, int cx, int cy)
    void OnSize(UINT type, int cx, int cy);
    // void OnSetFocus(CWnd* oldWnd)
    void OnSetFocus(CWnd* oldWnd);
    // BOOL OnEraseBkgnd(CDC* dc)
    BOOL OnEraseBkgnd(CDC* dc);
    // void OnVScroll(UINT code, UINT pos, CScrollBar* bar)
    void OnVScroll(UINT code, UINT pos, CScrollBar* bar);
    // Edit commands: the control's records through the clipboard
    // void OnEditCut()
    void OnEditCut();
    // void OnUpdateEditCut(CCmdUI* cmdUI)
    void OnUpdateEditCut(CCmdUI* cmdUI);
    // void OnEditCopy()
    void OnEditCopy();
    // void OnUpdateEditCopy(CCmdUI* cmdUI)
    void OnUpdateEditCopy(CCmdUI* cmdUI);
    // void OnEditPaste()
    void OnEditPaste();
    // void OnUpdateEditPaste(CCmdUI* cmdUI)
    void OnUpdateEditPaste(CCmdUI* cmdUI);
    // Command handlers
    // The page setup dialog on the print options; OK makes its printer the app's.
    void OnFilePageSetup();
    DECLARE_MESSAGE_MAP()

    // Implementation: printing
    // The visible columns in display order from `left`, sharing `width` as the columns
    // share a header's width.
    CGRZReportColumnLayout GetPrintColumns(int left, int width);
    // Header or footer record rows from the top while they fit; returns the height used.
    int PrintFixedRows(CDC* dc, CGRZReportRows* rows, int left, int top, int right, int bottom,
                       const CGRZReportColumnLayout& columns);
    // A body row's printed height for `width`, its preview included; the preview's part
    // goes to `previewHeight` when given.
    int GetPrintedRowHeight(CDC* dc, CGRZReportRow* row, int width, int* previewHeight = nullptr);
    // Whether the group rows from `index` down to the first row they hold fit above
    // `bottom` when the group row starts at `top`; TRUE for any other row.
    BOOL FitsWithItsFirstRow(CDC* dc, int index, int top, int bottom, int width);
    // The first row at or after `row` that the job prints (all, or the selected ones).
    int NextPrintedRow(int row);
    // The title the "&w" code stands for.
    CString GetPrintWindowTitle() const;

private:
    CGRZReportControl m_control;                          // used unless there is an external control
    std::unique_ptr<CGRZReportControl> m_externalControl; // owned; replaces the embedded control
    CScrollBar* m_verticalScrollBar = nullptr;
    BOOL m_allowCut = TRUE;
    BOOL m_allowPaste = TRUE;
    BOOL m_resizeControlWithView = TRUE;

    // Printing
    std::vector<UINT> m_pageStarts;              // during a job; see GetPageStarts
    BOOL m_printSelectionOnly = FALSE;
    CGRZReportViewPrintOptions* m_printOptions;  // owned (one reference)
    BOOL m_printDirect = FALSE;
    CBitmap m_printBitmap;                       // the grayscale page, kept while its size holds
    CSize m_printBitmapSize;
};
