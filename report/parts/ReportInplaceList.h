// CGRZReportInplaceList: the list of constraints that a drop-down button opens under
// (or, near the bottom of the screen, above) an edited cell. It shows ten entries at most,
// searches incrementally by typed letters and applies the chosen constraint on Enter or a
// click; Escape, a click elsewhere or the loss of the focus closes it unchanged.
#pragma once

#include "framework/windows/Wnd.h"
#include "report/parts/ReportInplaceControl.h"

class CGRZReportRecordItemConstraints;

class CGRZReportInplaceList : public CWnd, public CGRZReportInplaceControl
{
public:
    static const int maxShownEntries = 10;
    static const DWORD searchPause = 1300; // ms after which typing starts a new search

    CGRZReportInplaceList() = default;
    ~CGRZReportInplaceList() override;

    // Attributes
    const CString& GetSearchText() const { return m_searchText; }
    BOOL IsApplied() const { return m_applied; }

    // Operations
    // Fills the list with the constraints, places it under the cell and shows it.
    void Create(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemConstraints* constraints);
    // Applies the selected constraint to the item; the focus goes back to the control.
    void ApplySelection();
    // Gives the focus back to the control without a change.
    void Dismiss();

protected:
    // Message handlers
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    // void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags)
    void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    // void OnChar(UINT ch, UINT repeatCount, UINT flags)
    void OnChar(UINT ch, UINT repeatCount, UINT flags);
    // void OnLButtonUp(UINT flags, CPoint point)
    void OnLButtonUp(UINT flags, CPoint point);
    // void OnKillFocus(CWnd* newWnd)
    void OnKillFocus(CWnd* newWnd);
    // LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam)
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    // void OnDestroy()
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

private:
    // Implementation
    // The focus leaves the list: unless a constraint was applied the edit is cancelled; the
    // window goes.
    void Close();
    // GRZN_CHOICECHANGED for the entry now selected, when the selection moved.
    void ReportChoice(int previousSelection);
    // The first entry after `after` (-1: from the top, wrapping past the last) whose
    // first characters are `prefix`, ignoring case in every script; -1 when none is.
    int FindEntryStartingWith(const CString& prefix, int after);
    CString GetEntryText(int index);
    static LRESULT CALLBACK MouseHookProc(int code, WPARAM wParam, LPARAM lParam);

    CString m_searchText;     // characters typed for the incremental search
    DWORD m_lastCharTime = 0; // tick count of the last typed character
    BOOL m_applied = FALSE;   // a selection was applied: losing the focus cancels nothing
    HHOOK m_mouseHook = nullptr;

    static CGRZReportInplaceList* s_hookedList; // the one list of the thread with a hook
};
