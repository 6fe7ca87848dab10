// CGRZReportSubListControl: the field chooser, a list box of the attached report
// control's hidden columns. An entry dragged onto the header row shows its column where
// the marker points, onto the group-by box groups by it; a header dragged onto the list
// hides its column. The host creates or subclasses an owner-drawn, fixed-height list box
// that keeps its strings and attaches it through the control's header; the control
// refreshes the entries whenever its columns change.
#pragma once

#include "framework/core/String.h"
#include "framework/windows/BufferedWnd.h"
#include "framework/windows/ListBox.h"

class CGRZReportColumn;
class CGRZReportControl;
class CGRZReportHeaderDragWnd;

class CGRZReportSubListControl : public CBufferedWnd<CListBox>
{
    DECLARE_DYNCREATE(CGRZReportSubListControl)
public:
    CGRZReportSubListControl() = default;

    // Attributes
    CGRZReportControl* GetReportControl() const { return m_control; }
    // Entries in caption order (case-sensitive) instead of column order.
    BOOL GetSortByCaption() const { return m_sortByCaption; }
    void SetSortByCaption(BOOL sort) { m_sortByCaption = sort; }
    // The first column of the control with the entry's item index, or null.
    CGRZReportColumn* GetColumnOfEntry(int entry) const;
    // The entry of a column's item index, searched from the last; -1 for none.
    int FindEntry(int itemIndex) const;
    // The list's string of the entry, or the column's caption when it keeps no strings.
    CString GetEntryText(int entry) const;

    // Operations
    // FALSE for null. Another control empties the list first; then the entries are refreshed.
    BOOL AttachControl(CGRZReportControl* control);
    // Lists exactly the hidden columns that may show here; FALSE without a control or window.
    BOOL RefreshEntries();

    // Overridables
    // A disabled entry is drawn etched and cannot be dragged.
    virtual BOOL IsEntryDisabled(int itemIndex) const;

protected:
    // Message handlers
    // void OnLButtonDown(UINT flags, CPoint point)
    void OnLButtonDown(UINT flags, CPoint point);
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    void OnKeyDown(UINT key, UINT repeatCount, UINT flags);
    DECLARE_MESSAGE_MAP()

private:
    // Implementation
    // The whole client area: background, then the entries or the "no fields" text.
    void DrawBuffered(CDC* dc) override;
    void PaintEntry(CDC* dc, int entry, const CRect& rect);
    void NotifySelectionChange();
    // Holds the capture in a loop of its own until the button goes up (a drop), Escape
    // (a cancel) or the capture is lost; the entry's column is dragged once the mouse
    // travels far enough.
    void TrackEntryDrag(int entry, CPoint pressPoint);
    // The entry's column becomes the control's dragged column; FALSE when it may not.
    BOOL StartEntryDrag(int entry);
    void FollowEntryDrag(CPoint point);
    void EndEntryDrag(BOOL drop, UINT keyFlags, CPoint point);

    CGRZReportControl* m_control = nullptr;          // not owned; outlives the attachment
    CGRZReportHeaderDragWnd* m_dragWnd = nullptr;    // while an entry is dragged; it deletes itself
    CRect m_dragRect;                                // the drag picture: the list's width, one entry high
    CRect m_listRect;                                // screen; the list while dragging
    CRect m_targetRect;                              // screen; where the entry may be dropped
    BOOL m_sortByCaption = FALSE;
};
