// Sections: showing and hiding; typing; keys and mouse; constraint-only editing.
#include "report/parts/ReportInplaceEdit.h"

#include "common/NamedWindowAccessible.h"
#include "framework/windows/DC.h"
#include "framework/windows/MessageMacros.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/parts/ReportInplaceButton.h"

#include <algorithm>

BEGIN_MESSAGE_MAP(CGRZReportInplaceEdit, CWnd)
    // UINT OnGetDlgCode()
    ON_WM_GETDLGCODE()
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    ON_WM_KEYDOWN()
    // void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags)
    ON_WM_SYSKEYDOWN()
    // void OnChar(UINT ch, UINT repeatCount, UINT flags)
    ON_WM_CHAR()
    // void OnKillFocus(CWnd* newWnd)
    ON_WM_KILLFOCUS()
    // void OnSetFocus(CWnd* oldWnd)
    ON_WM_SETFOCUS()
    // LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
    // void OnLButtonDblClk(UINT flags, CPoint point)
    ON_WM_LBUTTONDBLCLK()
    // LRESULT OnGetObject(WPARAM flags, LPARAM objectId)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
END_MESSAGE_MAP()

// [SECTION] Showing and hiding

void CGRZReportInplaceEdit::Create(GRZ_REPORTRECORDITEM_ARGS* args)
{
    CGRZReportControl* control = args ? static_cast<CGRZReportControl*>(args->control) : nullptr;
    if (!control || !control->GetSafeHwnd() || !args->row || !args->item)
        return;
    AttachCell(args);
    m_selectedConstraint = nullptr;
    CGRZReportRecordItem* item = args->item;
    CGRZReportPaintManager* paintManager = control->GetPaintManager();

    CRefPtr<GRZ_REPORTRECORDITEM_METRICS> metrics =
        CRefPtr<GRZ_REPORTRECORDITEM_METRICS>::Adopt(new GRZ_REPORTRECORDITEM_METRICS);
    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = args->control;
    drawArgs.row = args->row;
    drawArgs.column = args->column;
    drawArgs.item = item;
    drawArgs.itemRect = args->itemRect;
    drawArgs.textFormat = args->column ? args->column->GetAlignment() : 0;
    metrics->caption = item->GetCaption(args->column);
    args->row->AdjustCellMetrics(&drawArgs, metrics.Get());
    CString text = item->IsPreviewItem() ? metrics->caption : item->GetCaption(args->column);

    CRect rect(args->itemRect);
    item->GetCaptionRect(&drawArgs, rect);
    const CDpi& dpi = paintManager->GetDpi();
    rect.DeflateRect(dpi.Scale(2), dpi.Scale(1), dpi.Scale(2), dpi.Scale(2));

    // The edit paints on the window colour: a selected row's text colour would vanish there.
    m_textColor = metrics->textColor;
    if (args->row->IsSelected() && (m_textColor == paintManager->GetSelectedRowTextColor() ||
                                    m_textColor == paintManager->GetInactiveSelectedTextColor()))
        m_textColor = item->GetTextColor() != (COLORREF)-1 ? item->GetTextColor() : paintManager->GetTextColor();
    m_initialText = m_lastValidText = text;

    CGRZReportRecordItemEditOptions* options = item->GetEditOptions(args->column);
    DWORD style = (options->m_editBoxStyle & ~static_cast<DWORD>(ES_CENTER | ES_RIGHT)) | WS_CHILD;
    if (paintManager->GetEditorUsesCellAlignment())
    {
        UINT alignment = metrics->textFormat & (DT_CENTER | DT_RIGHT);
        style |= alignment == DT_RIGHT ? ES_RIGHT : (alignment == DT_CENTER ? ES_CENTER : 0);
    }
    const DWORD compared = WS_CHILD | WS_VISIBLE | ES_READONLY;
    if (GetSafeHwnd() && (GetStyle() & compared) != (style & compared))
        DestroyWindow();
    if (!GetSafeHwnd())
    {
        DWORD exStyle = control->GetExStyle() & WS_EX_RTLREADING;
        CreateEx(exStyle, "EDIT", "", style, rect, control, 0);
    }
    SendMessage(EM_LIMITTEXT, static_cast<WPARAM>(options->m_textLimit > 0 ? options->m_textLimit : 0));
    SetFocus();
    m_editFont.DeleteObject();
    LOGFONTA logFont = {};
    CFont* cellFont = metrics->font ? metrics->font : paintManager->GetTextFont();
    if (cellFont->GetLogFont(&logFont) && m_editFont.CreateFontIndirect(&logFont))
        SetFont(m_editFont, FALSE);
    PutText(text);
    if (rect.Width() > 0)
        SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                     SWP_NOZORDER | SWP_SHOWWINDOW);
    else
        HideEditor();
    SendMessage(EM_SETMARGINS, EC_LEFTMARGIN | EC_RIGHTMARGIN, 0);
}

void CGRZReportInplaceEdit::PutText(const CString& text)
{
    // SetWindowText can set off the same change notification as typing; the flag makes
    // OnTextChanged ignore it, so the item is not asked about text the program put in.
    m_settingText = TRUE;
    if (GetSafeHwnd())
        SetWindowText(text);
    m_settingText = FALSE;
    m_lastValidText = text;
}

void CGRZReportInplaceEdit::HideEditor()
{
    // The cell goes first: a loss of focus caused by hiding then finds no item and commits
    // nothing.
    AttachCell(nullptr);
    if (GetSafeHwnd())
        ShowWindow(SW_HIDE);
}

// [SECTION] Typing

void CGRZReportInplaceEdit::OnTextChanged()
{
    CGRZReportRecordItem* item = GetItem();
    if (m_settingText || !item || !GetSafeHwnd())
        return;
    CString text;
    GetWindowText(text);
    CString accepted = text;
    GRZ_REPORTRECORDITEM_ARGS cell = GetCell();
    BOOL valid = item->OnEditChanging(&cell, accepted);
    // There are three outcomes: text accepted as typed is remembered, text the item altered
    // replaces what was typed, and refused text gives way to the last valid one. If 12 was valid
    // and 12a is refused, the box shows 12 again.
    if (valid && accepted.Str() == text.Str())
    {
        m_lastValidText = text;
        return;
    }
    // Replacing the text resets the selection, so it is read before and put back after; otherwise
    // the caret would jump to the start during typing.
    DWORD start = 0;
    DWORD end = 0;
    SendMessage(EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    PutText(valid ? accepted : m_lastValidText);
    SendMessage(EM_SETSEL, start, end);
    SendMessage(EM_SCROLLCARET);
}

// [SECTION] Keys and mouse

UINT CGRZReportInplaceEdit::OnGetDlgCode()
{
    // Keeps a surrounding dialog from taking Tab, Enter, Escape and the arrows for its own
    // navigation.
    return DLGC_WANTALLKEYS;
}

void CGRZReportInplaceEdit::OnKeyDown(UINT key, UINT repeatCount, UINT flags)
{
    CGRZReportControl* control = GetControl();
    if (!control)
    {
        Default();
        return;
    }
    // A refused key goes no further, neither to the cases below nor to the edit control.
    if (!control->AskKeyPreview(key, repeatCount, flags))
        return;
    switch (key)
    {
    case VK_TAB:
        // Taking the focus away commits the text through OnKillFocus, so the control handles the
        // tab with the edit already committed.
        control->SetFocus();
        control->SendMessage(WM_CHAR, '\t', MAKELPARAM(repeatCount, flags));
        return;
    case VK_ESCAPE:
        // The edit goes on for now; the Escape character that follows ends it in OnChar.
        PutText(m_initialText);
        m_selectedConstraint = nullptr;
        return;
    case VK_UP:
    case VK_DOWN:
    case VK_PRIOR:
    case VK_NEXT:
        if (CGRZReportRecordItemConstraints* constraints = GetOnlyConstraints())
        {
            // With fewer than two constraints there is nothing to step through, and the key keeps
            // its usual meaning in the edit control.
            if (constraints->GetCount() > 1)
            {
                MoveAmongConstraints(key);
                return;
            }
        }
        break;
    default:
        break;
    }
    DefWindowProc(WM_KEYDOWN, key, MAKELPARAM(repeatCount, flags));
}

void CGRZReportInplaceEdit::OnSysKeyDown(UINT key, UINT, UINT)
{
    CGRZReportControl* control = GetControl();
    if (control && (key == VK_UP || key == VK_DOWN))
    {
        CGRZReportInplaceButton* first = control->GetShownButtons()->GetAt(0);
        CGRZReportRecordItem* item = GetItem();
        // Alt with Up or Down works the first shown button, provided that it belongs to the item
        // being edited.
        if (first && item && first->GetItem() == item)
        {
            item->OnEditorButtonDown(first);
            // The button's action may have destroyed this window, and then there is nothing left
            // to pass the key to.
            if (!GetSafeHwnd())
                return;
        }
    }
    Default();
}

void CGRZReportInplaceEdit::OnChar(UINT ch, UINT, UINT)
{
    CGRZReportControl* control = GetControl();
    // OnKeyDown has already sent the tab to the control, so its character is dropped here.
    if (ch == '\t')
        return;
    if (ch == '\r' || ch == 27)
    {
        // Escape's key-down restored the first text, so this end finds no change.
        if (control)
            control->BeginCellEdit(nullptr);
        return;
    }
    CGRZReportRecordItemConstraints* constraints = GetOnlyConstraints();
    // With constraints to choose from, a character selects an entry and is not inserted. An empty
    // list leaves ordinary typing in place.
    if (constraints && constraints->GetCount() > 0)
    {
        SelectByFirstLetter(ch);
        return;
    }
    Default();
}

void CGRZReportInplaceEdit::OnKillFocus(CWnd*)
{
    Default();
    if (CGRZReportRecordItem* item = GetItem())
    {
        // The commit may let go of the cell and with it the last reference to the item, whose
        // method is still running.
        CRefPtr<CGRZReportRecordItem> keepAlive(item);
        GRZ_REPORTRECORDITEM_ARGS cell = GetCell();
        item->OnEditCommit(&cell);
    }
    // The commit may also have destroyed the window, hence the check.
    if (GetSafeHwnd())
        ShowWindow(SW_HIDE);
}

void CGRZReportInplaceEdit::OnSetFocus(CWnd*)
{
    Default();
    // A pop-up that hands the focus back to the window it took it from finds this box
    // committed and hidden: the focus belongs to the control, beside the edit's buttons.
    CWnd* control = GetParent();
    if (!GetItem() && control)
        control->SetFocus();
}

LRESULT CGRZReportInplaceEdit::OnMouseActivate(WPARAM, LPARAM)
{
    // The click still reaches the box, but does not activate its window.
    return MA_NOACTIVATE;
}

void CGRZReportInplaceEdit::OnLButtonDblClk(UINT, CPoint point)
{
    CGRZReportControl* control = GetControl();
    CGRZReportRow* row = GetCell().row;
    if (control && row)
    {
        // The row's handler may end the edit and drop the cell's reference to the row while it is
        // still running.
        CRefPtr<CGRZReportRow> keepAlive(row);
        MapWindowPoints(m_hWnd, *control, &point, 1);
        row->OnDblClick(point);
    }
    // If the edit ended meanwhile, the usual word selection has no text to work on and is skipped.
    if (GetSafeHwnd() && GetItem())
        Default();
}

// [SECTION] Constraint-only editing

CGRZReportRecordItemConstraints* CGRZReportInplaceEdit::GetOnlyConstraints() const
{
    CGRZReportRecordItem* item = GetItem();
    if (!item)
        return nullptr;
    CGRZReportRecordItemEditOptions* options = item->GetEditOptions(GetCell().column);
    return options->m_constraintsOnly ? options->GetConstraints() : nullptr;
}

void CGRZReportInplaceEdit::MoveAmongConstraints(UINT key)
{
    CGRZReportRecordItemConstraints* constraints = GetOnlyConstraints();
    int count = constraints->GetCount();
    CString text;
    GetWindowText(text);
    // The first entry is the choice for Page Up, and for Up or Down when the text matches no
    // caption. With five entries and a match at 2, Up gives 1 and Down 3; at 4, Down stays at 4.
    int index = 0;
    if (key == VK_NEXT)
    {
        index = count - 1;
    }
    else if (key != VK_PRIOR)
    {
        int match = -1;
        for (int n = 0; n < count && match < 0; ++n)
            if (constraints->GetAt(n) && constraints->GetAt(n)->GetCaption().CompareNoCase(text) == 0)
                match = n;
        if (match >= 0)
            index = key == VK_UP ? std::max(match - 1, 0) : std::min(match + 1, count - 1);
    }
    CGRZReportRecordItemConstraint* constraint = constraints->GetAt(index);
    if (!constraint)
        return;
    if (CGRZReportControl* control = GetControl())
        SetFont(*control->GetPaintManager()->GetTextFont(), FALSE);
    ShowConstraint(constraint, text);
}

void CGRZReportInplaceEdit::SelectByFirstLetter(UINT ch)
{
    // A character of several bytes comes as one WM_CHAR per byte: it is looked for whole.
    const char byte = static_cast<char>(ch);
    if (CharacterSize(byte) > 1 ||
        (!m_typedCharacter.IsEmpty() && m_typedCharacter.GetLength() >= CharacterSize(m_typedCharacter[0])))
        m_typedCharacter.Empty();
    m_typedCharacter += byte;
    if (m_typedCharacter.GetLength() < CharacterSize(m_typedCharacter[0]))
        return;
    const CString typed = m_typedCharacter;

    CGRZReportRecordItemConstraints* constraints = GetOnlyConstraints();
    int count = constraints->GetCount();
    CString text;
    GetWindowText(text);
    CGRZReportRecordItemConstraint* current = m_selectedConstraint;
    if (!current)
        current = GetItem()->GetEditOptions(GetCell().column)->ConstraintByCaption(text);
    int start = current ? constraints->IndexOf(current) + 1 : 0;
    for (int step = 0; step < count; ++step)
    {
        CGRZReportRecordItemConstraint* candidate = constraints->GetAt((start + step) % count);
        if (!candidate || candidate->GetCaption().IsEmpty())
            continue;
        const CString& caption = candidate->GetCaption();
        if (SameTextIgnoringCase(caption, std::min(CharacterSize(caption[0]), caption.GetLength()), typed,
                                 typed.GetLength()))
        {
            ShowConstraint(candidate, text);
            return;
        }
    }
}

void CGRZReportInplaceEdit::ShowConstraint(CGRZReportRecordItemConstraint* constraint, const CString& previousText)
{
    m_selectedConstraint = constraint;
    PutText(constraint->GetCaption());
    SendMessage(EM_SETSEL, 0, -1);
    SendMessage(EM_SCROLLCARET);
    CGRZReportControl* control = GetControl();
    // Choosing the entry already shown, or one differing just in case, is not reported. That is
    // why callers read the previous text before PutText overwrites it.
    if (control && constraint->GetCaption().CompareNoCase(previousText) != 0)
        control->NotifyConstraintChanged(GetCell(), constraint);
}

LRESULT CGRZReportInplaceEdit::OnGetObject(WPARAM wParam, LPARAM lParam)
{
    CGRZReportColumn* column = GetCell().column;
    CString name = column ? column->GetCaption() : CString();
    if (LRESULT answer = CGRZNamedWindowAccessible::Answer(GetSafeHwnd(), wParam, lParam, name))
        return answer;
    return Default();
}
