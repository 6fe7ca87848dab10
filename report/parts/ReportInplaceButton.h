// CGRZReportInplaceButton: a small button beside an in-place edit box: a drop-down
// button that opens the constraint list, a spin button that steps a number (acting on
// the press and repeating while held, faster and faster) or an expand button whose
// meaning the owner supplies. Edit options hold the buttons; a button's window exists
// while it is shown beside an edited cell. CGRZReportInplaceButtons is a list of them
// holding references.
#pragma once

#include "framework/windows/Wnd.h"
#include "report/model/ArrayT.h"
#include "report/parts/ReportInplaceControl.h"

class CGRZReportInplaceButton : public CWnd, public CGRZReportInplaceControl
{
public:
    enum
    {
        expandButton = 100,
        dropDownButton = 101,
        spinButton = 102,
    };
    static const UINT_PTR repeatTimerId = 1;
    static const UINT firstRepeatDelay = 500; // ms from the press to the first repeat
    static const UINT repeatDelay = 100;      // ms between later repeats

    explicit CGRZReportInplaceButton(int buttonId);

    // Attributes
    int GetButtonId() const { return m_buttonId; }
    BOOL IsPressed() const { return m_pressed; }
    BOOL IsHot() const { return m_hot; }
    int GetSpinPart() const { return m_spinPart; }
    int GetSpinDelta() const { return m_spinDelta; }
    BOOL IsRepeating() const { return m_timerId != 0; }

    int m_width = 17;           // at 96 DPI, as the height; placed scaled to the control's DPI
    int m_height = 19;          // used when the paint manager fixes the editor button height
    BOOL m_insideCell = FALSE;  // inside the cell's right edge, or just beyond it
    int m_iconIndex = -1;       // icon of an expand button; -1 none
    int m_spinMin = INT_MIN;
    int m_spinMax = INT_MAX;
    int m_spinStep = 1;

    // Operations
    // Attaches the button to the cell and shows it at the anchor's left edge (inside the
    // cell) or right edge (beyond it), moving that edge by the button's width.
    void Place(const GRZ_REPORTRECORDITEM_ARGS* args, RECT& anchor);
    // Lets go of the window and of the cell.
    void Remove();

protected:
    // Message handlers
    // void OnPaint()
    void OnPaint();
    // void OnLButtonDown(UINT flags, CPoint point)
    void OnLButtonDown(UINT flags, CPoint point);
    // void OnLButtonDblClk(UINT flags, CPoint point)
    void OnLButtonDblClk(UINT flags, CPoint point);
    // void OnLButtonUp(UINT flags, CPoint point)
    void OnLButtonUp(UINT flags, CPoint point);
    // void OnMouseMove(UINT flags, CPoint point)
    void OnMouseMove(UINT flags, CPoint point);
    // void OnTimer(UINT_PTR id)
    void OnTimer(UINT_PTR id);
    // void OnCaptureChanged(CWnd* wnd)
    void OnCaptureChanged(CWnd* wnd);
    DECLARE_MESSAGE_MAP()

private:
    // Implementation
    void Press(CPoint point);
    // The spin half under the point: 1 upper, 2 lower.
    int SpinPartAt(CPoint point) const;
    void StartRepeat(UINT delay);
    void StopRepeat();
    void Act();

    int m_buttonId;
    BOOL m_pressed = FALSE;  // the left button went down on it
    BOOL m_hot = FALSE;      // the cursor is over it (over the pressed half of a spin button)
    int m_spinPart = 0;      // 1 upper, 2 lower, 0 none
    int m_repeatTicks = 0;   // timer ticks since the last acceleration
    UINT_PTR m_timerId = 0;  // 0 when no repeat runs
    int m_spinDelta = 0;     // change the next spin step applies
};

class CGRZReportInplaceButtons : public CGRZArrayT<CGRZReportInplaceButton>
{
};
