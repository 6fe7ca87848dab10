// Sections: showing; keys and mouse; closing.
#include "report/parts/ReportInplaceList.h"

#include "framework/windows/DC.h"
#include "framework/windows/MessageMacros.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/model/ReportRecordItemEditOptions.h"

#include <algorithm>

// Runs a list box as a pop-up at a report cell, from filling to closing. Create binds the cell,
// loads the constraints, takes the focus and installs a mouse hook. Keys, typed letters and clicks
// then either move the selection, which ReportChoice passes on, or end in ApplySelection or
// Dismiss. Both give the focus back to the control; losing it leads to Close, where m_applied
// tells a finished edit from a cancelled one. OnDestroy then drops the hook and the cell.
CGRZReportInplaceList* CGRZReportInplaceList::s_hookedList = nullptr;

BEGIN_MESSAGE_MAP(CGRZReportInplaceList, CWnd)
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    ON_WM_KEYDOWN()
    // void OnSysKeyDown(UINT key, UINT repeatCount, UINT flags)
    ON_WM_SYSKEYDOWN()
    // void OnChar(UINT ch, UINT repeatCount, UINT flags)
    ON_WM_CHAR()
    // void OnLButtonUp(UINT flags, CPoint point)
    ON_WM_LBUTTONUP()
    // void OnKillFocus(CWnd* newWnd)
    ON_WM_KILLFOCUS()
    // LRESULT OnMouseActivate(WPARAM wParam, LPARAM lParam)
    ON_MESSAGE(WM_MOUSEACTIVATE, OnMouseActivate)
    // void OnDestroy()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

CGRZReportInplaceList::~CGRZReportInplaceList()
{
    // Destroying the window here, while this class's members and handlers still exist, lets
    // OnDestroy run and take out the mouse hook.
    if (GetSafeHwnd())
        DestroyWindow();
}

// [SECTION] Showing

void CGRZReportInplaceList::Create(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemConstraints* constraints)
{
    CGRZReportControl* control = args ? static_cast<CGRZReportControl*>(args->control) : nullptr;
    if (!control || !control->GetSafeHwnd() || !args->item || !constraints)
        return;
    AttachCell(args);
    m_applied = FALSE;
    m_searchText = "";
    if (!GetSafeHwnd())
    {
        DWORD exStyle = WS_EX_TOOLWINDOW | (control->GetExStyle() & WS_EX_LAYOUTRTL);
        if (!CreateEx(exStyle, "LISTBOX", "", WS_CHILD | WS_BORDER | WS_VSCROLL | LBS_NOTIFY, CRect(0, 0, 0, 0),
                      control, 0))
            return;
    }
    CFont* font = control->GetPaintManager()->GetTextFont();
    // Set before LB_GETITEMHEIGHT is asked below, since the height of the entries follows from the
    // font.
    SetFont(*font, FALSE);
    SendMessage(LB_RESETCONTENT);

    CGRZReportRecordItem* item = args->item;
    CString current = item->GetCaption(args->column);
    DWORD_PTR data = item->GetChosenConstraintData(args);
    CRect cell(args->itemRect);
    int width = cell.Width() + 1;
    CClientDC dc(this);
    CDCSelection selectFont(dc, font);
    int count = constraints->GetCount();
    for (int index = 0; index < count; ++index)
    {
        CGRZReportRecordItemConstraint* constraint = constraints->GetAt(index);
        if (!constraint)
            continue;
        int entry = static_cast<int>(SendMessage(LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(constraint->GetCaption().Str().c_str())));
        // Null constraints are skipped, so an entry's index can differ from its constraint's: of
        // A, null, C the last is entry 1 but index 2. The pointer kept here lets ApplySelection do
        // without the index.
        SendMessage(LB_SETITEMDATA, entry, reinterpret_cast<LPARAM>(constraint));
        int needed = dc.GetTextExtent(constraint->GetCaption()).cx + ::GetSystemMetrics(SM_CXHTHUMB);
        if (needed >= width)
            width = needed;
        // Data of -1 means matching by the cell's caption, with case; other data is compared with
        // the constraint's value. If several entries match, the last one stays selected.
        BOOL chosen = data == static_cast<DWORD_PTR>(-1) ? constraint->GetCaption().Str() == current.Str()
                                                          : constraint->GetValue() == data;
        if (chosen)
            SendMessage(LB_SETCURSEL, entry);
    }
    int entries = static_cast<int>(SendMessage(LB_GETCOUNT));
    // With 14 entries of 16 pixels this is 10 * 16 + 2 = 162; the 2 covers the top and bottom
    // border.
    int height = std::min(entries, maxShownEntries) * static_cast<int>(SendMessage(LB_GETITEMHEIGHT, 0)) + 2;

    CRect rect(cell.right - width, cell.bottom, cell.right, cell.bottom + height);
    control->ClientToScreen(&rect);
    MONITORINFO monitor = {};
    monitor.cbSize = sizeof(monitor);
    CRect work(0, 0, ::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
    if (::GetMonitorInfoA(::MonitorFromRect(&rect, MONITOR_DEFAULTTONEAREST), &monitor))
        work = monitor.rcWork;
    // The list flips above the cell only if it runs off the bottom and starts in the lower half.
    // With a work area from 0 to 768, a cell from 700 to 718 and a height of 162, it would span
    // 718 to 880; moved up by 162 + 18 it spans 538 to 700, ending at the cell's top.
    if (rect.bottom > work.bottom && rect.top > (work.top + work.bottom) / 2)
        rect.OffsetRect(0, -(height + cell.Height()));
    if (rect.left < work.left)
        rect.OffsetRect(work.left - rect.left, 0);
    else if (rect.right > work.right)
        rect.OffsetRect(work.right - rect.right, 0);

    SetFocus();
    // A pop-up owned by the control, so that it may leave the control's client area.
    ModifyStyle(WS_CHILD, WS_POPUP);
    ::SetParent(m_hWnd, nullptr);
    ::SetWindowLongPtrA(m_hWnd, GWLP_HWNDPARENT, reinterpret_cast<LONG_PTR>(control->GetSafeHwnd()));
    SetWindowPos(HWND_TOPMOST, rect.left, rect.top, rect.Width(), rect.Height(), SWP_SHOWWINDOW | SWP_NOACTIVATE);
    // A second hook on a window still open would overwrite the first handle, which could then not
    // be removed. The hook procedure gets no object pointer, so s_hookedList names the list to
    // serve.
    if (!m_mouseHook)
    {
        m_mouseHook = ::SetWindowsHookExA(WH_MOUSE, MouseHookProc, nullptr, ::GetCurrentThreadId());
        s_hookedList = this;
    }
}

// [SECTION] Keys and mouse

void CGRZReportInplaceList::OnKeyDown(UINT key, UINT, UINT)
{
    // Taken before Default moves the selection, so that ReportChoice can see whether it changed.
    int before = static_cast<int>(SendMessage(LB_GETCURSEL));
    switch (key)
    {
    case VK_RETURN:
    case VK_F4:
        ApplySelection();
        return;
    case VK_ESCAPE:
        Dismiss();
        return;
    case VK_PRIOR:
    case VK_NEXT:
    case VK_END:
    case VK_HOME:
    case VK_UP:
    case VK_DOWN:
        m_searchText = "";
        Default();
        ReportChoice(before);
        return;
    default:
        Default();
        return;
    }
}

void CGRZReportInplaceList::OnSysKeyDown(UINT key, UINT, UINT)
{
    if (key == VK_UP || key == VK_DOWN)
        ApplySelection();
    else
        Default();
}

void CGRZReportInplaceList::OnChar(UINT ch, UINT, UINT)
{
    if (ch < ' ')
        return;
    DWORD now = ::GetTickCount();
    if (now - m_lastCharTime > searchPause)
        m_searchText = "";
    m_lastCharTime = now;
    m_searchText += static_cast<char>(ch);
    // A character of several bytes comes as one WM_CHAR per byte: the list is searched
    // once it is whole.
    int end = 0;
    while (end < m_searchText.GetLength())
        end += CharacterSize(m_searchText[end]);
    if (end > m_searchText.GetLength())
        return;
    int before = static_cast<int>(SendMessage(LB_GETCURSEL));
    int found = FindEntryStartingWith(m_searchText, before);
    if (found < 0)
        return;
    SendMessage(LB_SETCURSEL, found);
    ReportChoice(before);
}

int CGRZReportInplaceList::FindEntryStartingWith(const CString& prefix, int after)
{
    // LB_FINDSTRING ignores the case of ASCII letters only under Wine: the entries are
    // compared here, as many whole characters of each as the prefix has.
    int characters = 0;
    for (int at = 0; at < prefix.GetLength(); at += CharacterSize(prefix[at]))
        ++characters;
    const int count = static_cast<int>(SendMessage(LB_GETCOUNT));
    for (int step = 1; step <= count; ++step)
    {
        const int index = ((after < 0 ? -1 : after) + step) % count;
        CString entry = GetEntryText(index);
        int length = 0;
        for (int n = 0; n < characters && length < entry.GetLength(); ++n)
            length += CharacterSize(entry[length]);
        if (SameTextIgnoringCase(entry, std::min(length, entry.GetLength()), prefix, prefix.GetLength()))
            return index;
    }
    return -1;
}

CString CGRZReportInplaceList::GetEntryText(int index)
{
    int length = static_cast<int>(SendMessage(LB_GETTEXTLEN, index));
    if (length < 0)
        return CString();
    std::string buffer(static_cast<size_t>(length) + 1, '\0');
    SendMessage(LB_GETTEXT, index, reinterpret_cast<LPARAM>(&buffer[0]));
    return CString(buffer.c_str());
}

void CGRZReportInplaceList::OnLButtonUp(UINT, CPoint point)
{
    // The list box first finishes its own click handling, which sets the selection and releases
    // the mouse capture. A button pressed on the list but let go outside it cancels.
    Default();
    CRect client;
    GetClientRect(&client);
    if (client.PtInRect(point))
        ApplySelection();
    else
        Dismiss();
}

LRESULT CGRZReportInplaceList::OnMouseActivate(WPARAM, LPARAM)
{
    return MA_NOACTIVATE;
}

void CGRZReportInplaceList::ReportChoice(int previousSelection)
{
    int selection = static_cast<int>(SendMessage(LB_GETCURSEL));
    CGRZReportControl* control = GetControl();
    if (selection == LB_ERR || selection == previousSelection || !control)
        return;
    CString text = GetEntryText(selection);
    CGRZReportRecordItem* item = GetItem();
    if (!item)
        return;
    CGRZReportRecordItemConstraints* constraints = item->GetEditOptions(GetCell().column)->GetConstraints();
    for (int index = 0; index < constraints->GetCount(); ++index)
    {
        CGRZReportRecordItemConstraint* constraint = constraints->GetAt(index);
        if (constraint && constraint->GetCaption().CompareNoCase(text) == 0)
        {
            control->NotifyConstraintChanged(GetCell(), constraint);
            return;
        }
    }
}

// [SECTION] Closing

void CGRZReportInplaceList::ApplySelection()
{
    CGRZReportControl* control = GetControl();
    int selection = static_cast<int>(SendMessage(LB_GETCURSEL));
    CGRZReportRecordItem* item = GetItem();
    if (selection != LB_ERR && item && control)
    {
        // Set before SetFocus, because losing the focus runs Close at once, which would otherwise
        // cancel the edit. With nothing selected it stays FALSE and the edit is cancelled.
        m_applied = TRUE;
        auto* constraint = reinterpret_cast<CGRZReportRecordItemConstraint*>(SendMessage(LB_GETITEMDATA, selection));
        // The local references and the copied cell last through the calls below, even if the list
        // closes meanwhile and OnDestroy lets go of its cell.
        CRefPtr<CGRZReportRecordItem> keepItem(item);
        CRefPtr<CGRZReportRecordItemConstraint> keepConstraint(constraint);
        GRZ_REPORTRECORDITEM_ARGS cell = GetCell();
        CRefPtr<CGRZReportRow> keepRow(cell.row);
        item->OnConstraintChanged(&cell, constraint);
        control->Redraw();
        control->NotifyOwnerItem(cell, GRZN_CELLEDITED);
    }
    if (control && control->GetSafeHwnd())
        control->SetFocus();
    // Without the focus the list got no word of losing it.
    if (GetSafeHwnd())
        Close();
}

void CGRZReportInplaceList::Dismiss()
{
    m_applied = FALSE;
    CGRZReportControl* control = GetControl();
    if (control && control->GetSafeHwnd())
        control->SetFocus();
    if (GetSafeHwnd())
        Close();
}

void CGRZReportInplaceList::OnKillFocus(CWnd*)
{
    Default();
    Close();
}

void CGRZReportInplaceList::Close()
{
    if (!GetSafeHwnd())
        return;
    if (!m_applied)
    {
        // The item is told before DestroyWindow, because OnDestroy detaches the cell.
        if (CGRZReportRecordItem* item = GetItem())
        {
            CRefPtr<CGRZReportRecordItem> keepItem(item);
            GRZ_REPORTRECORDITEM_ARGS cell = GetCell();
            item->OnEditCanceled(&cell);
        }
    }
    DestroyWindow();
}

void CGRZReportInplaceList::OnDestroy()
{
    if (m_mouseHook)
        ::UnhookWindowsHookEx(m_mouseHook);
    m_mouseHook = nullptr;
    if (s_hookedList == this)
        s_hookedList = nullptr;
    AttachCell(nullptr);
    Default();
}

LRESULT CALLBACK CGRZReportInplaceList::MouseHookProc(int code, WPARAM wParam, LPARAM lParam)
{
    CGRZReportInplaceList* list = s_hookedList;
    if (code == HC_ACTION && list && list->GetSafeHwnd())
    {
        switch (wParam)
        {
        case WM_LBUTTONDOWN:
        case WM_RBUTTONDOWN:
        case WM_MBUTTONDOWN:
        case WM_NCLBUTTONDOWN:
        case WM_NCRBUTTONDOWN:
        case WM_NCMBUTTONDOWN:
        {
            CRect rect;
            list->GetWindowRect(&rect);
            // Point and rectangle are both in screen coordinates. The window rectangle includes
            // the border and scroll bar, so scrolling does not close the list.
            if (!rect.PtInRect(reinterpret_cast<MOUSEHOOKSTRUCT*>(lParam)->pt))
            {
                if (CGRZReportControl* control = list->GetControl())
                    control->SetFocus();
                // A nonzero result swallows the click, so the press that closes the list does not
                // also act on what lies under it.
                return 1;
            }
            break;
        }
        default:
            break;
        }
    }
    return ::CallNextHookEx(nullptr, code, wParam, lParam);
}
