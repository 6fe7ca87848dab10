// CGRZReportHeaderDragWnd: the floating picture of a column header while it is dragged,
// painted off screen. While the control can scroll sideways it scrolls the columns when
// the picture reaches past the control's edge. It deletes itself when destroyed.
#pragma once

#include "framework/core/RefPtr.h"
#include "framework/windows/BufferedWnd.h"
#include "framework/windows/Wnd.h"

#include <windows.h>

class CGRZReportColumn;
class CGRZReportHeader;
class CGRZReportPaintManager;

class CGRZReportHeaderDragWnd : public CBufferedWnd<CWnd>
{
public:
    static const UINT_PTR autoScrollTimerId = 1;
    static const UINT firstAutoScrollInterval = 100;

    CGRZReportHeaderDragWnd() = default;

    // Operations
    // A hidden top-most popup at `rect` (screen coordinates; one header row high when it
    // has no height) showing the column's header. The three objects must outlive the
    // window.
    BOOL Create(const RECT& rect, CGRZReportHeader* header, CGRZReportPaintManager* paintManager,
                CGRZReportColumn* column);
    // Shows the picture centred on the screen point, above every window, not activated.
    // Auto-scrolling follows the point of the last call, where the drag last saw the cursor.
    void CentreOn(POINT screenPoint);

protected:
    // Message handlers
    // void OnTimer(UINT_PTR id)
    void OnTimer(UINT_PTR id);
    DECLARE_MESSAGE_MAP()

    void PostNcDestroy() override;
    // A detached header button on the header row's background.
    void DrawBuffered(CDC* dc) override;

private:
    // Implementation
    // One step of scrolling towards the edge the picture reaches past; TRUE when it scrolled.
    BOOL AutoScroll();
    void RestartTimer(UINT interval);

    CGRZReportHeader* m_header = nullptr;
    CGRZReportPaintManager* m_paintManager = nullptr;
    CRefPtr<CGRZReportColumn> m_column;   // kept for the picture, even if the drag is abandoned first
    CPoint m_dragPoint;                   // screen; the point of the last CentreOn
    BOOL m_placed = FALSE;                // CentreOn ran: m_dragPoint holds a point of the drag
};
