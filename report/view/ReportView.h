// CGRZReportView: a document view hosting one report control as its child 100. The
// control fills the view (unless told not to follow the view's size), takes the
// keyboard focus the view gets and, when an external vertical scroll bar is set, is
// scrolled by it. The sample's views derive from it and reach the control only through
// ReportControl().
#pragma once

#include "framework/app/CmdUI.h"
#include "framework/app/View.h"
#include "report/control/ReportControl.h"

#include <windows.h>

#include <memory>

class CGRZReportView : public CView
{
    DECLARE_DYNCREATE(CGRZReportView)
public:
    static const UINT reportControlId = 100;

    CGRZReportView();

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
    DECLARE_MESSAGE_MAP()

private:
    CGRZReportControl m_control;                          // used unless there is an external control
    std::unique_ptr<CGRZReportControl> m_externalControl; // owned; replaces the embedded control
    CScrollBar* m_verticalScrollBar = nullptr;
    BOOL m_allowCut = TRUE;
    BOOL m_allowPaste = TRUE;
    BOOL m_resizeControlWithView = TRUE;
};
