// Sections: creating buttons for edit options; placing; mouse and repeat.
#include "report/parts/ReportInplaceButton.h"

#include "framework/windows/DC.h"
#include "framework/windows/MessageMacros.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportRecordItemEditOptions.h"

#include <cstdlib>

// [SECTION] Creating buttons for edit options (declared with the options in the model,
// which knows no window class)

CGRZReportInplaceButton* CGRZReportRecordItemEditOptions::AppendExpandButton()
{
    // Only the object exists at this point; its window is created the first time Place runs with a
    // live control.
    auto* button = new CGRZReportInplaceButton(CGRZReportInplaceButton::expandButton);
    AddButton(button);
    return button;
}

CGRZReportInplaceButton* CGRZReportRecordItemEditOptions::AppendDropDownButton()
{
    auto* button = new CGRZReportInplaceButton(CGRZReportInplaceButton::dropDownButton);
    AddButton(button);
    return button;
}

CGRZReportInplaceButton* CGRZReportRecordItemEditOptions::AppendSpinButton()
{
    auto* button = new CGRZReportInplaceButton(CGRZReportInplaceButton::spinButton);
    AddButton(button);
    return button;
}

// [SECTION] Placing

BEGIN_MESSAGE_MAP(CGRZReportInplaceButton, CWnd)
    // void OnPaint()
    ON_WM_PAINT()
    // void OnLButtonDown(UINT flags, CPoint point)
    ON_WM_LBUTTONDOWN()
    // void OnLButtonDblClk(UINT flags, CPoint point)
    ON_WM_LBUTTONDBLCLK()
    // void OnLButtonUp(UINT flags, CPoint point)
    ON_WM_LBUTTONUP()
    // void OnMouseMove(UINT flags, CPoint point)
    ON_WM_MOUSEMOVE()
    // void OnTimer(UINT_PTR id)
    ON_WM_TIMER()
    // void OnCaptureChanged(CWnd* wnd)
    ON_WM_CAPTURECHANGED()
END_MESSAGE_MAP()

CGRZReportInplaceButton::CGRZReportInplaceButton(int buttonId) : m_buttonId(buttonId)
{
}

// Puts the button beside `anchor` and moves that edge of `anchor` past it, so the next button
// placed with the same rectangle lines up instead of overlapping. Inside the cell, an anchor
// starting at 200 and a scaled width of 16 give a button from 184 to 200 and leave the anchor
// starting at 184. Outside, the right edge grows in the same way. Without a control window nothing
// changes.
void CGRZReportInplaceButton::Place(const GRZ_REPORTRECORDITEM_ARGS* args, RECT& anchor)
{
    CGRZReportControl* control = args ? static_cast<CGRZReportControl*>(args->control) : nullptr;
    if (!control || !control->GetSafeHwnd())
        return;
    AttachCell(args);
    const CDpi& dpi = control->GetDpi();
    CRect rect(anchor);
    if (m_insideCell)
    {
        rect.right = anchor.left;
        rect.left = anchor.left = anchor.left - dpi.Scale(m_width);
    }
    else
    {
        rect.left = anchor.right;
        rect.right = anchor.right = anchor.right + dpi.Scale(m_width);
    }
    if (control->GetPaintManager()->GetFixedEditorButtonHeight())
        rect.bottom = rect.top + dpi.Scale(m_height);
    // An existing window is reused and only moved below. SS_NOTIFY is needed because a static
    // control without it lets mouse input fall through to its parent.
    if (!GetSafeHwnd())
        CreateEx(0, "STATIC", "", WS_CHILD | SS_NOTIFY, rect, control, 0xFFFF);
    // A press or repeat left from the previous cell must not carry on in the new one.
    StopRepeat();
    m_pressed = m_hot = FALSE;
    m_spinPart = m_spinDelta = m_repeatTicks = 0;
    SetWindowPos(nullptr, rect.left, rect.top, rect.Width(), rect.Height(),
                 SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
}

void CGRZReportInplaceButton::Remove()
{
    if (GetSafeHwnd())
        DestroyWindow();
    // Destroying the window also ended its timer, so only the record of it needs clearing.
    m_timerId = 0;
    m_pressed = m_hot = FALSE;
    m_spinPart = m_spinDelta = 0;
    AttachCell(nullptr);
}

// [SECTION] Mouse and repeat

void CGRZReportInplaceButton::OnPaint()
{
    CPaintDC dc(this);
    CGRZReportControl* control = GetControl();
    if (!control)
        return;
    GRZ_EDITORBUTTON_STATE state;
    state.hwnd = m_hWnd;
    GetClientRect(&state.rect);
    state.buttonId = m_buttonId;
    state.iconIndex = m_iconIndex;
    state.pressed = m_pressed;
    state.hot = m_hot;
    state.spinPart = m_spinPart;
    control->GetPaintManager()->PaintEditorButton(&dc, state);
}

void CGRZReportInplaceButton::OnLButtonDown(UINT, CPoint point)
{
    Press(point);
}

void CGRZReportInplaceButton::OnLButtonDblClk(UINT, CPoint point)
{
    // A quick second press of a spin button steps again; the others act on release.
    if (m_buttonId == spinButton)
        Press(point);
}

// A spin button acts at once and then starts repeating, while other buttons only show as pressed
// and wait for the release. Without an item there is nothing to act on, and the press is ignored.
void CGRZReportInplaceButton::Press(CPoint point)
{
    if (!GetItem())
        return;
    m_pressed = m_hot = TRUE;
    // Capture keeps moves and the release coming here even when the cursor leaves the button.
    SetCapture();
    if (m_buttonId != spinButton)
    {
        Invalidate(FALSE);
        return;
    }
    m_spinPart = SpinPartAt(point);
    m_spinDelta = m_spinPart == 1 ? m_spinStep : -m_spinStep;
    Invalidate(FALSE);
    Act();
    m_repeatTicks = 0;
    StartRepeat(firstRepeatDelay);
}

// Part 1 is the upper half and part 2 the lower. At a height of 17 the division gives 8, so y 7 is
// part 1 and y 8 is part 2.
int CGRZReportInplaceButton::SpinPartAt(CPoint point) const
{
    CRect client;
    GetClientRect(&client);
    return point.y < client.Height() / 2 ? 1 : 2;
}

void CGRZReportInplaceButton::OnMouseMove(UINT, CPoint point)
{
    if (!m_pressed)
        return;
    CRect client;
    GetClientRect(&client);
    BOOL inside = client.PtInRect(point);
    if (m_buttonId != spinButton)
    {
        if (inside != m_hot)
        {
            m_hot = inside;
            Invalidate(FALSE);
        }
        return;
    }
    // A spin button is hot only over the half that was pressed; sliding onto the other half pauses
    // the repeat rather than reversing it.
    BOOL hot = inside && SpinPartAt(point) == m_spinPart;
    if (hot == m_hot)
        return;
    m_hot = hot;
    if (hot)
    {
        // Coming back resumes from the smallest step.
        m_spinDelta = m_spinPart == 1 ? 1 : -1;
        m_repeatTicks = 0;
        StartRepeat(firstRepeatDelay);
    }
    else
    {
        StopRepeat();
        m_spinDelta = 0;
    }
    Invalidate(FALSE);
}

void CGRZReportInplaceButton::OnLButtonUp(UINT, CPoint)
{
    if (!m_pressed)
        return;
    // Decided before the state is cleared below. Releasing outside the button cancels the click,
    // and a spin button has already acted on the press.
    BOOL act = m_buttonId != spinButton && m_hot;
    StopRepeat();
    // Cleared before the capture is released, since ReleaseCapture calls OnCaptureChanged
    // synchronously, which then finds no press to end.
    m_pressed = m_hot = FALSE;
    m_spinPart = m_spinDelta = 0;
    Invalidate(FALSE);
    if (GetCapture() == this)
        ReleaseCapture();
    if (act)
        Act();
}

void CGRZReportInplaceButton::OnTimer(UINT_PTR id)
{
    // A timer message already queued can still arrive after the timer is killed; the zero id
    // filters it out.
    if (id != repeatTimerId || !m_timerId)
        return;
    // The first tick comes after the longer initial delay, and from here on the timer runs at the
    // repeat rate.
    if (m_repeatTicks == 0 && std::abs(m_spinDelta) < 10)
        StartRepeat(repeatDelay);
    // Every twentieth tick multiplies the step by ten before acting. From a step of 1, ticks 1 to
    // 19 act with 1, ticks 20 to 39 with 10, and tick 40 with 100. Growth from 1 stops at 100000.
    if (++m_repeatTicks >= 20 && std::abs(m_spinDelta) < 100000)
    {
        m_spinDelta *= 10;
        m_repeatTicks = 0;
    }
    Act();
}

// Also reached when something else takes the capture mid-press; the press then ends without a
// click.
void CGRZReportInplaceButton::OnCaptureChanged(CWnd*)
{
    StopRepeat();
    if (m_pressed)
        Invalidate(FALSE);
    m_pressed = FALSE;
    m_spinPart = m_spinDelta = 0;
}

void CGRZReportInplaceButton::StartRepeat(UINT delay)
{
    // Setting a timer under an id already running replaces it, so a change of delay needs no
    // KillTimer.
    m_timerId = SetTimer(repeatTimerId, delay);
}

void CGRZReportInplaceButton::StopRepeat()
{
    if (m_timerId && GetSafeHwnd())
        KillTimer(repeatTimerId);
    m_timerId = 0;
}

void CGRZReportInplaceButton::Act()
{
    // The action may end the edit and take the button's window and cell away.
    CRefPtr<CGRZReportInplaceButton> keepAlive(this);
    if (CGRZReportRecordItem* item = GetItem())
        item->OnEditorButtonDown(this);
}
