// CGRZReportBodyLayout: where the control's rows are, as the layout pass measured them.
// It holds the body rows from the top row down to the body's bottom, and the header and
// footer record rows, each with its top and height; every row's rectangle, expand
// button and preview band, and the check boxes, hyperlinks and item controls of its
// cells, are placed by the same code that paints them, run against a measuring context.
// Painting, hit testing and tips only read it.
//
// Anything that moves rows (a rebuild, scrolling, a resize, an expansion, a Redraw) marks
// it stale; the control runs the pass again before the next reader, so that input that
// arrives before a paint is tested against the rows as they are now.
#pragma once

#include "framework/windows/Geometry.h"

#include <windows.h>

#include <vector>

class CDC;
class CGRZReportColumn;
class CGRZReportColumnLayout;
class CGRZReportControl;
class CGRZReportRow;
class CGRZReportRows;

class CGRZReportBodyLayout
{
public:
    // One laid-out row: its top and height in client coordinates, and the parts the row
    // placed (CGRZReportRow::SetRect, SetExpandButtonRect, GetHeight's preview band).
    struct RowPlace
    {
        CGRZReportRow* row; // holds a reference while in the layout
        int top;
        int height;
        RECT rect = {};
        RECT expandButton = {};
        int previewHeight = 0;
    };

    explicit CGRZReportBodyLayout(CGRZReportControl* control);
    ~CGRZReportBodyLayout();
    CGRZReportBodyLayout(const CGRZReportBodyLayout&) = delete;
    CGRZReportBodyLayout& operator=(const CGRZReportBodyLayout&) = delete;

    // Attributes
    BOOL IsStale() const { return m_stale; }
    // TRUE while the pass runs: the shared placing code records the parts it places.
    BOOL IsMeasuring() const { return m_measuring; }
    // TRUE while best fit measures cells: they are drawn as painting draws them, with
    // what the owner makes of their metrics.
    BOOL IsMeasuringWidths() const { return m_measuringWidths; }
    // Body rows from the top row on, in display order.
    const std::vector<RowPlace>& GetBodyRows() const { return m_places[0]; }
    // Rows of a kind (CGRZReportRow::kindBody, kindHeaderRecord, kindFooterRecord).
    const std::vector<RowPlace>& GetRowsOfKind(int kind) const;
    // The body rows as a row collection, for callers that list them.
    CGRZReportRows* GetScreenRows() const { return m_screenRows; }
    // The row whose band holds the point's y among the rows of a kind; null for none.
    CGRZReportRow* RowAt(int kind, POINT point) const;
    // The place of a laid-out row of the kind, or the place set aside for it; null when
    // it has neither.
    const RowPlace* Find(const CGRZReportRow* row) const;
    // For a row the pass did not lay out whose expand button is placed by hand: its place
    // aside, kept until the rows go away (Clear), made when it has none.
    RowPlace& PlaceAside(CGRZReportRow* row);

    // Operations
    // What the pass itself changes while it measures does not move the rows it lays out.
    void Invalidate()
    {
        if (!m_measuring)
            m_stale = TRUE;
    }
    // Lets go of every row (the rows are going away); stale until the next pass.
    void Clear();
    // The layout pass over the rows: measures the visible ones and places their parts.
    void Update();
    // The widest content of the column's cells in the laid-out record rows, as the cell
    // painting code measures it (0 without such cells): what best fit gives the column.
    int MeasureWidestCell(CGRZReportColumn* column);

private:
    // Lets go of the laid-out rows; stale until the next pass.
    void ClearPlaces();
    void LayOutRows(int kind, CGRZReportRows* rows, const CRect& area, int first, CDC* measure, CDC* parts,
                    const CGRZReportColumnLayout& columns);
    void PlaceRow(CGRZReportRow* row, const CRect& rect, CDC* parts, const CGRZReportColumnLayout& columns);

    CGRZReportControl* m_control; // the owner; not counted
    std::vector<RowPlace> m_places[3];
    std::vector<RowPlace> m_placesAside;
    CGRZReportRows* m_screenRows;
    BOOL m_stale = TRUE;
    BOOL m_measuring = FALSE;
    BOOL m_measuringWidths = FALSE;
};
