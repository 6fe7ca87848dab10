// CGRZReportRecordItemControlHookWnd: the hidden child of the report control that holds
// the mouse capture while an item control is pressed. It hands every mouse message of
// the press to the item, in screen coordinates, until the release ends the press.
#pragma once

#include "framework/core/RefPtr.h"
#include "framework/windows/Wnd.h"
#include "report/model/ReportRecordItem.h"

class CGRZReportRecordItemControlHookWnd : public CWnd
{
public:
    // Keeps references on the row, column and item the click names, for the whole press.
    CGRZReportRecordItemControlHookWnd(CGRZReportRecordItem* item, const GRZ_REPORTRECORDITEM_CLICKARGS& clickArgs);
    ~CGRZReportRecordItemControlHookWnd() override;

    // Operations
    // Creates the window over `rect` (client coordinates of the control) and captures
    // the mouse; FALSE when the window cannot be made.
    BOOL Create(CWnd* control, const RECT& rect);

protected:
    // Message handlers
    // void OnMouseMove(UINT flags, CPoint point)
    void OnMouseMove(UINT flags, CPoint point);
    // void OnLButtonDown(UINT flags, CPoint point)
    void OnLButtonDown(UINT flags, CPoint point);
    // void OnLButtonUp(UINT flags, CPoint point)
    void OnLButtonUp(UINT flags, CPoint point);
    // void OnCaptureChanged(CWnd* wnd)
    void OnCaptureChanged(CWnd* wnd);
    // void OnDestroy()
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Deletes the object with its window.
    void PostNcDestroy() override;

private:
    // Implementation
    // TRUE while the item's press is still this window's.
    BOOL IsPressOwner() const { return m_item->GetItemControlCapture() == this; }

    CRefPtr<CGRZReportRecordItem> m_item;
    CRefPtr<CGRZReportRow> m_row;
    CRefPtr<CGRZReportColumn> m_column;
    GRZ_REPORTRECORDITEM_CLICKARGS m_clickArgs; // the press; its pointers are held above
};
