// CGRZReportInplaceEdit: the single-line edit box shown over a cell being edited. It
// remembers the text the edit began with and the last text the item accepted while
// typing, steps through the constraints in constraint-only editing, and commits when it
// loses the focus. Enter ends the edit, Escape restores the first text so that the end
// changes nothing, Tab hands the key to the control.
#pragma once

#include "framework/windows/Gdi.h"
#include "framework/windows/Wnd.h"
#include "report/parts/ReportInplaceControl.h"

class CGRZReportRecordItemConstraint;
class CGRZReportRecordItemConstraints;

class CGRZReportInplaceEdit : public CWnd, public CGRZReportInplaceControl
{
public:
    CGRZReportInplaceEdit() = default;

    // Attributes
    const CString& GetInitialText() const { return m_initialText; }
    const CString& GetLastValidText() const { return m_lastValidText; }
    CGRZReportRecordItemConstraint* GetSelectedConstraint() const { return m_selectedConstraint; }
    COLORREF GetTextColor() const { return m_textColor; }

    // Operations
    // Shows the edit box over the caption of the cell, with its text, font and alignment.
    void Create(GRZ_REPORTRECORDITEM_ARGS* args);
    // Sets the text without treating it as typed; it becomes the last valid text.
    void PutText(const CString& text);
    // Hides the window and lets go of the cell.
    void HideEditor();
    // The text changed (EN_CHANGE, which the control receives as the parent).
    void OnTextChanged();

protected:
    // Message handlers
    // UINT OnGetDlgCode()
    UINT OnGetDlgCode();
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    // void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags)
    void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags);
    // void OnChar(UINT ch, UINT repeatCount, UINT flags)
    void OnChar(UINT ch, UINT repeatCount, UINT flags);
    // void OnKillFocus(CWnd* newWnd)
    void OnKillFocus(CWnd* newWnd);
    // void OnSetFocus(CWnd* oldWnd)
    void OnSetFocus(CWnd* oldWnd);
    // LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam)
    LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam);
    // void OnLButtonDblClk(UINT flags, CPoint point)
    void OnLButtonDblClk(UINT flags, CPoint point);
    // LRESULT OnGetObject(WPARAM flags, LPARAM objectId): named by the edited column
    LRESULT OnGetObject(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    // Implementation
    // The constraints of a constraint-only edit, or null.
    CGRZReportRecordItemConstraints* GetOnlyConstraints() const;
    // Up, Down, Page Up, Page Down among the constraints.
    void MoveAmongConstraints(UINT key);
    // The constraint whose caption starts with the character, after the current one.
    void SelectByFirstLetter(UINT ch);
    // Shows the constraint as the text and reports a change of choice.
    void ShowConstraint(CGRZReportRecordItemConstraint* constraint, const CString& previousText);

    CString m_initialText;    // the cell's text when the edit began
    CString m_lastValidText;  // the last text the item accepted
    CFont m_editFont;         // a copy of the cell's font
    CGRZReportRecordItemConstraint* m_selectedConstraint = nullptr; // held by the edit options
    CString m_typedCharacter; // the bytes of the last character typed, while it comes
    COLORREF m_textColor = 0;
    BOOL m_settingText = FALSE; // the edit changes its own text: not typing
};
