// CGRZReportFilterEditControl: an edit box whose text is the attached report control's
// filter text. Every change of the text filters the rows again; while it is empty and
// without the focus it shows a cue ("Enter filter text here"). The host creates or
// subclasses the edit box and attaches it through the control's header.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/Edit.h"

class CGRZReportControl;

class CGRZReportFilterEditControl : public CEdit
{
    DECLARE_DYNCREATE(CGRZReportFilterEditControl)
public:
    CGRZReportFilterEditControl();

    // Attributes
    CGRZReportControl* GetReportControl() const { return m_control; }
    const CString& GetCueText() const { return m_cueText; }
    void SetCueText(const char* text) { m_cueText = text; }

    // Operations
    // FALSE for null. The edit keeps its text: it does not take the control's.
    BOOL AttachControl(CGRZReportControl* control);

    // Overridables
    // EN_CHANGE: the text becomes the control's filter text.
    BOOL OnChildNotify(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* result) override;

protected:
    // Message handlers
    // void OnPaint()
    void OnPaint();
    // LRESULT OnPrintClient(CDC* dc, UINT flags)
    LRESULT OnPrintClient(CDC* dc, UINT flags);
    // void OnSetFocus(CWnd* oldWnd)
    void OnSetFocus(CWnd* oldWnd);
    // void OnKillFocus(CWnd* newWnd)
    void OnKillFocus(CWnd* newWnd);
    DECLARE_MESSAGE_MAP()

private:
    // Implementation
    BOOL IsCueShown() const;
    // The window colour with the cue text in grey, where the text would stand.
    void PaintCue(CDC* dc);

    CGRZReportControl* m_control = nullptr; // not owned; outlives the attachment
    CString m_cueText;
};
