// CGRZReportTip: the cell tip, a borderless popup that never takes activation or mouse
// input and shows the whole text of a cut-off cell (or of a long preview) exactly over
// the cell. The report control owns one; its window is made on first use.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/Gdi.h"
#include "framework/windows/Wnd.h"

class CGRZReportRecordItem;

class CGRZReportTip : public CWnd
{
public:
    CGRZReportTip() = default;

    // Attributes
    CWnd* GetOwnerControl() const { return m_owner; }
    const CString& GetText() const { return m_text; }
    void SetText(const char* text) { m_text = text; }
    const RECT& GetCellRect() const { return m_cellRect; }
    BOOL GetWrapText() const { return m_wrapText; }
    CFont* GetFont() { return &m_font; }
    // The cell the tip was last prepared for; the item is not counted and only compared.
    CGRZReportRecordItem* GetShownItem() const { return m_shownItem; }
    int GetShownRowIndex() const { return m_shownRowIndex; }
    void SetShownCell(CGRZReportRecordItem* item, int rowIndex)
    {
        m_shownItem = item;
        m_shownRowIndex = rowIndex;
    }

    // Operations
    // Creates the popup for the owner the first time; TRUE when the window exists.
    BOOL Create(CWnd* owner);
    // A copy of the font, for the tip's text.
    void CopyFont(CFont* font);
    // Moves the window over `rect` (screen coordinates), which becomes the cell rectangle.
    void PlaceOver(const RECT& rect);
    // Shows the tip (sized to the text unless it wraps, kept on the monitor's work area)
    // without activating it, or hides it.
    void ShowTip(BOOL show, BOOL wrap);
    // Hides a visible tip when the cursor left its cell or the message is a click, a key
    // or the wheel. The cell is remembered, so the tip does not come back over it.
    void HideIfNeeded(UINT message);

protected:
    // Message handlers
    // void OnPaint()
    void OnPaint();
    // BOOL OnEraseBkgnd(CDC* dc)
    BOOL OnEraseBkgnd(CDC* dc);
    // LRESULT OnNcHitTest(CPoint point)
    LRESULT OnNcHitTest(CPoint point);
    DECLARE_MESSAGE_MAP()
    // Mouse input that still reaches the tip (where the window system does not pass it
    // through) goes on to the owner, at the same place on the screen; activation never
    // comes to the tip.
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    // Implementation
    BOOL IsOwnerRightToLeft() const;

    RECT m_cellRect = {};                     // screen rectangle the tip was last placed over
    CWnd* m_owner = nullptr;                  // the report control; set by Create
    CString m_text;
    CGRZReportRecordItem* m_shownItem = nullptr; // not counted
    int m_shownRowIndex = -1;
    CFont m_font;
    BOOL m_wrapText = FALSE;
};
