// Index
// [SECTION] Entries    attaching, refreshing, looking entries up
// [SECTION] Painting   off screen: header buttons, or the "no fields" text
// [SECTION] Dragging   press -> own capture loop -> drag start -> moves fed to the control -> drop or cancel
#include "report/parts/ReportSubListControl.h"

#include "framework/windows/Dpi.h"
#include "framework/windows/Gdi.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/parts/ReportHeader.h"
#include "report/parts/ReportHeaderDragWnd.h"

#include <windowsx.h>

#include <cstdlib>

IMPLEMENT_DYNCREATE(CGRZReportSubListControl, CListBox)

BEGIN_MESSAGE_MAP(CGRZReportSubListControl, CBufferedWnd<CListBox>)
    ON_WM_LBUTTONDOWN()
    ON_WM_KEYDOWN()
END_MESSAGE_MAP()

namespace
{
// A press that travels this far (across plus down, at 96 DPI) starts dragging the entry.
const int entryDragThreshold = 3;
// The caption starts this far right of the entry's left edge (at 96 DPI).
const int captionMargin = 4;

// Packs a point the way mouse messages carry it, for the messages this list sends to the control
// itself.
LPARAM PointParam(POINT point)
{
    // The casts keep the low 16 bits of each coordinate. A point left of the control, say x = -5,
    // travels as 0xFFFB and reads back as -5 when the receiver takes the word as signed.
    return MAKELPARAM(static_cast<WORD>(point.x), static_cast<WORD>(point.y));
}
} // namespace

// [SECTION] Entries

BOOL CGRZReportSubListControl::AttachControl(CGRZReportControl* control)
{
    if (!control)
        return FALSE;
    if (control != m_control)
    {
        // Entries store item indices of the old control's columns. The same numbers may name other
        // columns in the new control, and RefreshEntries would keep those entries, so the list is
        // emptied before m_control changes.
        if (GetSafeHwnd())
            ResetContent();
        m_control = control;
    }
    // The result is ignored on purpose of the contract: attaching succeeds even before the list
    // has a window, and a later refresh fills it.
    RefreshEntries();
    return TRUE;
}

CGRZReportColumn* CGRZReportSubListControl::GetColumnOfEntry(int entry) const
{
    if (!m_control || !GetSafeHwnd() || entry < 0 || entry >= GetCount())
        return nullptr;
    // The entry's data is a column's item index, not its position and not a pointer. Looking it up
    // on each call gives null for a column that has since been removed, which RefreshEntries
    // relies on to drop stale entries.
    return m_control->GetColumns()->FindColumn(static_cast<int>(GetItemData(entry)));
}

int CGRZReportSubListControl::FindEntry(int itemIndex) const
{
    if (!GetSafeHwnd())
        return -1;
    for (int entry = GetCount() - 1; entry >= 0; --entry)
        if (static_cast<int>(GetItemData(entry)) == itemIndex)
            return entry;
    return -1;
}

CString CGRZReportSubListControl::GetEntryText(int entry) const
{
    CString text;
    // Without a control or a window the text is empty. The range of the entry is checked here just
    // for a list without strings, through GetColumnOfEntry.
    if (!m_control || !GetSafeHwnd())
        return text;
    if (GetStyle() & LBS_HASSTRINGS)
        GetText(entry, text);
    else if (CGRZReportColumn* column = GetColumnOfEntry(entry))
        text = column->GetCaption();
    return text;
}

// The argument is a column's item index, not an entry position: PaintEntry and StartEntryDrag both
// pass GetItemIndex(). An override that expects a list position would disable the wrong entries.
BOOL CGRZReportSubListControl::IsEntryDisabled(int) const
{
    return FALSE;
}

BOOL CGRZReportSubListControl::RefreshEntries()
{
    if (!m_control || !GetSafeHwnd())
        return FALSE;

    {
        CClientDC dc(this);
        CDCSelection font(dc, m_control->GetPaintManager()->GetCaptionFont());
        int height = dc.GetTextExtent(" ", 1).cy + m_control->GetDpi().Scale(5);
        if (GetItemHeight(0) != height)
            SetItemHeight(0, height);
    }

    BOOL changed = FALSE;
    for (int entry = GetCount() - 1; entry >= 0; --entry)
    {
        CGRZReportColumn* column = GetColumnOfEntry(entry);
        if (!column || column->IsVisible() || !column->IsShowInFieldChooser())
        {
            DeleteString(entry);
            changed = TRUE;
        }
    }

    CGRZReportColumns* columns = m_control->GetColumns();
    for (int index = 0; index < columns->GetCount(); ++index)
    {
        CGRZReportColumn* column = columns->GetAt(index);
        if (column->IsVisible() || !column->IsShowInFieldChooser() || FindEntry(column->GetItemIndex()) >= 0)
            continue;
        int at = -1; // the end
        if (m_sortByCaption)
        {
            for (int entry = 0; entry < GetCount(); ++entry)
            {
                if (GetEntryText(entry).Compare(column->GetCaption()) > 0)
                {
                    at = entry;
                    break;
                }
            }
        }
        at = InsertString(at, column->GetCaption());
        if (at >= 0)
            SetItemData(at, static_cast<DWORD_PTR>(column->GetItemIndex()));
        changed = TRUE;
    }

    EnableWindow(GetCount() > 0);
    if (changed)
        Invalidate(FALSE);
    return TRUE;
}

// [SECTION] Painting

void CGRZReportSubListControl::DrawBuffered(CDC* dc)
{
    CRect client;
    GetClientRect(&client);
    CGRZReportPaintManager* paintManager = m_control ? m_control->GetPaintManager() : nullptr;
    COLORREF background = !IsWindowEnabled() ? ::GetSysColor(COLOR_3DFACE)
                          : paintManager    ? paintManager->GetControlBackColor()
                                            : ::GetSysColor(COLOR_WINDOW);
    dc->FillSolidRect(&client, background);
    if (!paintManager)
        return;

    CDCSelection font(*dc, paintManager->GetCaptionFont());
    dc->SetBkMode(TRANSPARENT);
    if (GetCount() == 0)
    {
        dc->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
        CRect text = client;
        dc->DrawText(paintManager->GetNoFieldsText(), &text, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    }
    for (int entry = GetTopIndex(); entry >= 0 && entry < GetCount(); ++entry)
    {
        CRect rect;
        if (GetItemRect(entry, &rect) == LB_ERR || rect.top >= client.bottom)
            break;
        PaintEntry(dc, entry, rect);
    }
}

void CGRZReportSubListControl::PaintEntry(CDC* dc, int entry, const CRect& rect)
{
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    CGRZReportColumn* column = GetColumnOfEntry(entry);
    BOOL selected = GetCurSel() == entry;
    BOOL disabled = column && IsEntryDisabled(column->GetItemIndex());

    dc->FillSolidRect(&rect, selected ? ::GetSysColor(COLOR_3DFACE) : paintManager->GetHeaderFaceColor());
    if (GetExStyle() & WS_EX_STATICEDGE)
        dc->Draw3dRect(&rect, paintManager->GetHeaderShadowColor(), paintManager->GetHeaderShadowColor());
    else
        dc->Draw3dRect(&rect, paintManager->GetHeaderLightColor(), paintManager->GetHeaderShadowColor());
    if (selected)
        ::InvertRect(*dc, &rect);

    CRect text = rect;
    text.DeflateRect(paintManager->Scale(captionMargin), 0);
    const UINT format = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
    CString caption = GetEntryText(entry);
    if (selected)
    {
        dc->SetTextColor(::GetSysColor(COLOR_3DHIGHLIGHT));
    }
    else if (disabled)
    {
        CRect etched = text;
        etched.OffsetRect(1, 1);
        dc->SetTextColor(::GetSysColor(COLOR_3DHIGHLIGHT));
        dc->DrawText(caption, &etched, format);
        dc->SetTextColor(::GetSysColor(COLOR_3DSHADOW));
    }
    else
    {
        dc->SetTextColor(paintManager->GetCaptionTextColor());
    }
    dc->DrawText(caption, &text, format);
}

// [SECTION] Dragging

void CGRZReportSubListControl::NotifySelectionChange()
{
    // A list box sends no LBN_SELCHANGE for a selection set by code, so the parent is told here,
    // under the same LBS_NOTIFY condition the list box itself uses.
    if ((GetStyle() & LBS_NOTIFY) && GetParent())
        GetParent()->SendMessage(WM_COMMAND, MAKEWPARAM(GetDlgCtrlID(), LBN_SELCHANGE),
                                 reinterpret_cast<LPARAM>(m_hWnd));
}

void CGRZReportSubListControl::OnKeyDown(UINT, UINT, UINT)
{
    // The list box must handle the key first, so that the repaint shows the new selection.
    Default();
    Invalidate(FALSE); // the selection moved
}

void CGRZReportSubListControl::OnLButtonDown(UINT, CPoint point)
{
    int entry = ItemFromPoint(point);
    if (entry < 0)
    {
        Default();
        return;
    }
    // A press on an entry is not passed to the list box, whose own mouse tracking would compete
    // with the drag loop. Focus, selection and notification are therefore done by hand.
    SetFocus();
    SetCurSel(entry);
    Invalidate(FALSE);
    NotifySelectionChange();
    TrackEntryDrag(entry, point);
}

void CGRZReportSubListControl::TrackEntryDrag(int entry, CPoint pressPoint)
{
    SetCapture();
    BOOL started = FALSE;
    BOOL drop = FALSE;
    UINT keyFlags = 0;
    CPoint last = pressPoint;
    const int threshold = CDpi::ForWindow(m_hWnd).Scale(entryDragThreshold);
    MSG msg;
    while (CWnd::GetCapture() == this)
    {
        if (::GetMessageA(&msg, nullptr, 0, 0) <= 0)
        {
            ::PostQuitMessage(static_cast<int>(msg.wParam)); // the application's loop ends too
            break;
        }
        if (msg.message == WM_KEYDOWN && msg.wParam == VK_ESCAPE)
            break;
        CPoint point(GET_X_LPARAM(msg.lParam), GET_Y_LPARAM(msg.lParam));
        if (msg.message == WM_LBUTTONUP)
        {
            drop = TRUE;
            keyFlags = static_cast<UINT>(msg.wParam);
            last = point;
            break;
        }
        if (msg.message == WM_MOUSEMOVE && msg.hwnd == m_hWnd)
        {
            if (point == last)
                continue;
            last = point;
            const int travel = std::abs(point.x - pressPoint.x) + std::abs(point.y - pressPoint.y);
            if (!started && travel >= threshold)
                started = StartEntryDrag(entry);
            if (started)
                FollowEntryDrag(point);
            continue;
        }
        ::TranslateMessage(&msg);
        ::DispatchMessageA(&msg);
    }
    if (CWnd::GetCapture() == this)
        CWnd::ReleaseCapture();
    if (started)
        EndEntryDrag(drop, keyFlags, last);
}

BOOL CGRZReportSubListControl::StartEntryDrag(int entry)
{
    CGRZReportColumn* column = GetColumnOfEntry(entry);
    if (!m_control || !m_control->GetSafeHwnd() || !column || IsEntryDisabled(column->GetItemIndex()))
        return FALSE;
    CGRZReportHeader* header = m_control->GetReportHeader();
    header->BeginExternalDrag(column);
    if (m_control->GetReportHeader()->GetGesture() != CGRZReportHeader::Gesture::dragging)
        return FALSE;

    CRect client;
    GetClientRect(&client);
    m_dragRect.SetRect(0, 0, client.Width(), GetItemHeight(0));
    auto* dragWnd = new CGRZReportHeaderDragWnd;
    if (dragWnd->Create(m_dragRect, header, m_control->GetPaintManager(), column))
        m_dragWnd = dragWnd;
    else if (!dragWnd->GetSafeHwnd())
        delete dragWnd; // never a window: nothing else deletes it

    GetWindowRect(&m_listRect);
    m_targetRect = m_control->GetAreaRect(GRZ_AREA_HEADERROW);
    if (column->IsGroupable())
        m_targetRect.UnionRect(m_targetRect, m_control->GetAreaRect(GRZ_AREA_GROUPBY));
    m_control->ClientToScreen(&m_targetRect);
    return TRUE;
}

void CGRZReportSubListControl::FollowEntryDrag(CPoint point)
{
    CPoint screen = point;
    ClientToScreen(&screen);
    if (m_dragWnd)
        m_dragWnd->CentreOn(screen);
    // The point goes from the list through the screen to the control. With the list's client area
    // at (500, 300) and the control's at (100, 100), (10, 20) becomes (510, 320) and then (410,
    // 220).
    CPoint inControl = screen;
    m_control->ScreenToClient(&inControl);
    // The list holds the capture, so the control sees the drag only through these messages.
    m_control->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, PointParam(inControl));
    // This picks the cursor shape and nothing more. EndEntryDrag sends the release wherever the
    // mouse is, and the control decides what it does.
    BOOL onTarget = m_listRect.PtInRect(screen) || m_targetRect.PtInRect(screen);
    ::SetCursor(::LoadCursorA(nullptr, onTarget ? IDC_ARROW : IDC_NO));
}

void CGRZReportSubListControl::EndEntryDrag(BOOL drop, UINT keyFlags, CPoint point)
{
    CGRZReportHeaderDragWnd* dragWnd = m_dragWnd;
    // Cleared before the window is destroyed, because the drag window deletes itself and the
    // member would be left dangling.
    m_dragWnd = nullptr;
    if (dragWnd)
        dragWnd->DestroyWindow();
    // The drag loop dispatches other messages, so the control's window can be gone by now.
    if (!m_control || !m_control->GetSafeHwnd())
        return;
    if (!drop)
    {
        m_control->GetReportHeader()->AbortMouseAction();
        return;
    }
    CPoint screen = point;
    ClientToScreen(&screen);
    CPoint inControl = screen;
    m_control->ScreenToClient(&inControl);
    m_control->SendMessage(WM_LBUTTONUP, keyFlags, PointParam(inControl));
    NotifySelectionChange();
}
