// CGRZReportColumnLayout: the columns a row is drawn under, each with its place across
// the row (left edge and width), in the order the cells are drawn. On screen it is the
// header's layout: frozen columns stay put, the others scroll, and the frozen ones are
// drawn last so that they cover the scrolled cells beneath them. On a printed page the
// columns stand side by side from the page's left edge, drawn left to right, none frozen
// and nothing scrolled. One row painter draws under either.
#pragma once

#include "framework/windows/Geometry.h"

#include <climits>
#include <vector>

class CGRZReportColumn;
class CGRZReportControl;

class CGRZReportColumnLayout
{
public:
    struct Place
    {
        CGRZReportColumn* column; // not counted: the header or the page holds the columns
        int position;             // 0 for the leftmost column
        int left;
        int width;
    };

    // An empty page layout whose first column will start at `left`.
    explicit CGRZReportColumnLayout(int left = 0) : m_nextLeft(left) {}

    // The control's columns as its header laid them out, scrolled by its horizontal
    // offset; only cells across the body are drawn.
    static CGRZReportColumnLayout OfScreen(CGRZReportControl* control);

    // Attributes
    const std::vector<Place>& GetDrawingOrder() const { return m_places; }
    // The leading columns that do not scroll.
    int GetFrozenCount() const { return m_frozenCount; }
    // How far the scrolled columns and rows are moved left.
    int GetOffset() const { return m_offset; }
    // Where the columns end on a page: the left of the next column added.
    int GetRight() const { return m_nextLeft; }
    // Whether any of a cell spanning [left, right) is in view.
    bool Shows(int left, int right) const { return right > m_shownLeft && left < m_shownRight; }

    // Operations
    // Puts a column right of the last one, `width` wide (pages).
    void Add(CGRZReportColumn* column, int width);

private:
    std::vector<Place> m_places;
    int m_frozenCount = 0;
    int m_offset = 0;
    int m_nextLeft;
    int m_shownLeft = INT_MIN;
    int m_shownRight = INT_MAX;
};
