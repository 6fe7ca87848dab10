// CGRZReportHeaderDropWnd: the marker that shows where a dragged column would land, two
// arrows pointing at the insertion line from above and below. The window's region is
// the arrows' shape; it deletes itself when destroyed.
#pragma once

#include "framework/windows/Dpi.h"
#include "framework/windows/Wnd.h"

#include <windows.h>

class CGRZReportHeaderDropWnd : public CWnd
{
public:
    // At 96 DPI; the marker is scaled to the control's DPI.
    static const int markerWidth = 12;

    explicit CGRZReportHeaderDropWnd(COLORREF color) : m_color(color) {}

    // Attributes
    int GetMarkerHeight() const { return m_height; }

    // Operations
    // A hidden popup at (0, 0) for a header row `headerHeight` pixels high, drawn for `dpi`.
    BOOL Create(int headerHeight, const CDpi& dpi);
    // Shows the marker with its arrows pointing at the screen point.
    void SetPos(POINT screenPoint);

protected:
    // Message handlers
    // BOOL OnEraseBkgnd(CDC* dc)
    BOOL OnEraseBkgnd(CDC* dc);
    // void OnPaint()
    void OnPaint();
    DECLARE_MESSAGE_MAP()

    void PostNcDestroy() override;

private:
    COLORREF m_color;
    int m_width = markerWidth;
    int m_height = 0; // the header row's height plus room for the arrows
};
