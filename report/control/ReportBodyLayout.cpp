/*
 * Works out where the rows on screen stand and keeps those places for hit tests and lookups.
 * Update drops the old places and stacks the rows of each area from its top, measuring each one
 * and then running the painting code on an unseen context so that clickable parts get their
 * positions. RowAt and Find read the result, and MeasureWidestCell draws again at the same places,
 * so it sees just the rows of the last pass. A place holds a counted reference to its row, which
 * must be released when the place is dropped.
 */
#include "report/control/ReportBodyLayout.h"

#include "framework/windows/DC.h"
#include "report/control/ReportColumnLayout.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/parts/ReportHeader.h"

#include <algorithm>

CGRZReportBodyLayout::CGRZReportBodyLayout(CGRZReportControl* control)
    : m_control(control), m_screenRows(new CGRZReportRows)
{
}

CGRZReportBodyLayout::~CGRZReportBodyLayout()
{
    Clear();
    m_screenRows->InternalRelease();
}

namespace
{
// Emptying the vector alone would leave the rows' reference counts raised for good.
void ReleasePlaces(std::vector<CGRZReportBodyLayout::RowPlace>& places)
{
    for (CGRZReportBodyLayout::RowPlace& place : places)
        place.row->InternalRelease();
    places.clear();
}
} // namespace

const std::vector<CGRZReportBodyLayout::RowPlace>& CGRZReportBodyLayout::GetRowsOfKind(int kind) const
{
    // A kind outside 0 to 2, such as -1 or 3, gets list 0 instead of reading past the array.
    return m_places[kind >= 0 && kind < 3 ? kind : 0];
}

// Drops the places set aside as well. Update calls only ClearPlaces, so those outlast a new pass.
void CGRZReportBodyLayout::Clear()
{
    ClearPlaces();
    ReleasePlaces(m_placesAside);
}

void CGRZReportBodyLayout::ClearPlaces()
{
    m_screenRows->RemoveAll();
    for (std::vector<RowPlace>& places : m_places)
        ReleasePlaces(places);
    m_stale = TRUE;
}

// Gives a row outside the laid-out lists a place of its own, starting with top and height 0, and
// returns the same one when asked again. The reference holds only until another row is added,
// which may move the vector's contents.
CGRZReportBodyLayout::RowPlace& CGRZReportBodyLayout::PlaceAside(CGRZReportRow* row)
{
    for (RowPlace& place : m_placesAside)
        if (place.row == row)
            return place;
    row->InternalAddRef();
    m_placesAside.push_back(RowPlace{row, 0, 0});
    return m_placesAside.back();
}

CGRZReportRow* CGRZReportBodyLayout::RowAt(int kind, POINT point) const
{
    const std::vector<RowPlace>& places = GetRowsOfKind(kind);
    // The tops rise row by row: the last row starting at or above the point.
    auto after = std::upper_bound(places.begin(), places.end(), point.y,
                                  [](int y, const RowPlace& place) { return y < place.top; });
    // The point lies above the first row, or there are no rows. With tops 20, 40 and 60, y = 45
    // finds the row at 60, and one step back gives the row at 40.
    if (after == places.begin())
        return nullptr;
    const RowPlace& place = *(after - 1);
    // The point is below the end of the row found, as happens under the last one.
    if (point.y >= place.top + place.height)
        return nullptr;
    // The tops settle only the height; this also rules out a point beside the row.
    return ::PtInRect(&place.rect, point) ? place.row : nullptr;
}

const CGRZReportBodyLayout::RowPlace* CGRZReportBodyLayout::Find(const CGRZReportRow* row) const
{
    if (!row)
        return nullptr;
    const std::vector<RowPlace>& places = GetRowsOfKind(row->GetRowKind());
    if (row->GetRowKind() == CGRZReportRow::kindBody && !places.empty())
    {
        // Body rows stand at their index less the first laid-out row's.
        size_t at = static_cast<size_t>(row->GetIndex() - places.front().row->GetIndex());
        // With index 12 laid out first, the row at index 15 is tried at place 3. A row before the
        // first gives a negative difference, which as size_t is huge and fails the size test.
        // Comparing the row itself guards against an index that has changed since the pass.
        if (row->GetIndex() >= 0 && at < places.size() && places[at].row == row)
            return &places[at];
    }
    // Record rows, and body rows the shortcut did not find, are looked up one by one.
    for (const RowPlace& place : places)
        if (place.row == row)
            return &place;
    for (const RowPlace& place : m_placesAside)
        if (place.row == row)
            return &place;
    return nullptr;
}

void CGRZReportBodyLayout::Update()
{
    ClearPlaces();
    // Must follow ClearPlaces, which marks the layout stale. Set this early, it also holds for the
    // returns below, which leave a current layout without rows.
    m_stale = FALSE;
    if (!m_control->GetSafeHwnd())
        return;
    // Heights are measured as the window's context measures them; the parts are placed
    // by the painting code itself, drawing into a context nobody sees.
    CClientDC measure(m_control);
    CDC parts;
    if (!parts.CreateCompatibleDC(&measure))
        return;
    // Raised after the last early return, so it cannot stay on by mistake.
    m_measuring = TRUE;
    const CGRZReportColumnLayout columns = CGRZReportColumnLayout::OfScreen(m_control);
    // The body starts at the row scrolled to the top; the record rows further down start at index
    // 0.
    LayOutRows(CGRZReportRow::kindBody, m_control->GetRows(), m_control->GetAreaRect(GRZ_AREA_BODY),
               m_control->GetTopRowIndex(), &measure, &parts, columns);
    if (m_control->GetShowHeaderRecords())
        LayOutRows(CGRZReportRow::kindHeaderRecord, m_control->GetHeaderRows(),
                   m_control->GetAreaRect(GRZ_AREA_HEADERRECORDS), 0, &measure, &parts, columns);
    if (m_control->GetShowFooterRecords())
        LayOutRows(CGRZReportRow::kindFooterRecord, m_control->GetFooterRows(),
                   m_control->GetAreaRect(GRZ_AREA_FOOTERRECORDS), 0, &measure, &parts, columns);
    m_measuring = FALSE;
}

// Returns the largest width that drawing reports for the column's cells in the laid-out rows, or 0
// without a column, a window or a matching cell. Rows scrolled out of view do not count.
int CGRZReportBodyLayout::MeasureWidestCell(CGRZReportColumn* column)
{
    if (!column || !m_control->GetSafeHwnd())
        return 0;
    CClientDC measure(m_control);
    CDC parts;
    if (!parts.CreateCompatibleDC(&measure))
        return 0;
    // Drawn into a context nobody sees, at the places the pass gave the rows.
    m_measuring = TRUE;
    m_measuringWidths = TRUE;
    const CGRZReportColumnLayout columns = CGRZReportColumnLayout::OfScreen(m_control);
    int left = m_control->GetAreaRect(GRZ_AREA_BODY).left;
    int width = m_control->GetReportHeader()->GetTotalWidth();
    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.dc = &parts;
    int widest = 0;
    for (const std::vector<RowPlace>& places : m_places)
    {
        for (const RowPlace& place : places)
        {
            CGRZReportRow* row = place.row;
            // Group rows and rows without a record have no cells to measure.
            if (row->IsGroupRow() || !row->GetRecord())
                continue;
            drawArgs.row = row;
            CRect rect(left, place.top, left + width, place.top + place.height);
            row->VisitCells(rect, row->GetPreviewHeight(), columns,
                            [&](int, CGRZReportColumn* cellColumn, CGRZReportRecordItem* item, const CRect& cell) {
                                // The visit passes through all the row's cells; just those of the
                                // wanted column are drawn.
                                if (!item || cellColumn != column)
                                    return;
                                drawArgs.column = cellColumn;
                                drawArgs.item = item;
                                drawArgs.itemRect = cell;
                                drawArgs.textFormat = cellColumn->GetAlignment();
                                // Draw returns the width the cell needs: 40, 95 and 60 in turn
                                // give 95.
                                widest = std::max(widest, item->Draw(&drawArgs));
                            });
        }
    }
    m_measuringWidths = FALSE;
    m_measuring = FALSE;
    return widest;
}

void CGRZReportBodyLayout::LayOutRows(int kind, CGRZReportRows* rows, const CRect& area, int first, CDC* measure,
                                      CDC* parts, const CGRZReportColumnLayout& columns)
{
    if (!rows || m_control->GetColumns()->GetVisibleCount() == 0)
        return;
    std::vector<RowPlace>& places = m_places[kind];
    int width = m_control->GetReportHeader()->GetTotalWidth();
    int offset = m_control->GetHorizontalOffset();
    // Body rows stop at the first one that starts below the body; record rows at the
    // first below their area's bottom, as painting draws them.
    int y = area.top;
    // A negative first index is taken as 0.
    for (int index = std::max(first, 0); index < rows->GetCount(); ++index)
    {
        // With the area from 50 to 90 and rows 20 high, rows start at 50 and 70. A body row at 90
        // is left out, while a record row at 90 is still placed.
        if (kind == CGRZReportRow::kindBody ? y >= area.bottom : y > area.bottom)
            break;
        CGRZReportRow* row = rows->GetAt(index);
        if (!row)
            continue;
        // In the layout before it is measured: the row keeps its preview band's height there.
        row->InternalAddRef();
        places.push_back(RowPlace{row, y, 0});
        int height = row->GetHeight(measure, width);
        places.back().height = height;
        if (kind == CGRZReportRow::kindBody)
        {
            m_screenRows->InsertAt(m_screenRows->GetCount(), row);
            // A second reference, for the screen list, beside the one the row's place holds.
            row->InternalAddRef();
        }
        CRect rect(area.left, y, area.left + width, y + height);
        // The row keeps its rectangle shifted by the horizontal scroll, while PlaceRow gets the
        // unshifted one and shifts it where needed.
        row->SetRect(row->ShiftedRect(rect, offset));
        PlaceRow(row, rect, parts, columns);
        y += height;
    }
}

void CGRZReportBodyLayout::PlaceRow(CGRZReportRow* row, const CRect& rect, CDC* parts,
                                    const CGRZReportColumnLayout& columns)
{
    // Cleared first, so a row that no longer has a button does not keep a clickable spot from an
    // earlier pass.
    row->SetExpandButtonRect(CRect());
    if (row->IsGroupRow())
    {
        // Its glyph is the only part a click hits, and its place needs no drawing.
        GRZ_REPORTRECORDITEM_METRICS metrics;
        m_control->GetPaintManager()->PrepareGroupRowMetrics(row, &metrics, FALSE);
        // The glyph is worked out from the shifted rectangle, because clicks arrive where the row
        // appears on screen.
        row->SetExpandButtonRect(m_control->GetPaintManager()->GetGroupRowGlyphRect(
            row, row->ShiftedRect(rect, m_control->GetHorizontalOffset()), &metrics));
        return;
    }
    CGRZReportRecord* record = row->GetRecord();
    if (!record)
        return;
    // Only cells with parts a click can hit are drawn here; the rest need nothing placed.
    CGRZReportColumn* treeColumn = m_control->GetColumns()->GetTreeColumn();
    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.row = row;
    drawArgs.dc = parts;
    row->VisitCells(rect, row->GetPreviewHeight(), columns,
                    [&](int, CGRZReportColumn* column, CGRZReportRecordItem* item, const CRect& cell) {
                        // The tree column's cell is drawn for a row with children even if its item
                        // has no parts, because the expand button stands there.
                        if (!item || (!item->HasPlacedParts() && !(column == treeColumn && row->HasChildren())))
                            return;
                        drawArgs.column = column;
                        drawArgs.item = item;
                        drawArgs.itemRect = cell;
                        drawArgs.textFormat = column->GetAlignment();
                        item->Draw(&drawArgs);
                    });
    CGRZReportRecordItemPreview* preview = row->HasPreview() ? record->GetPreviewItem() : nullptr;
    if (preview && preview->HasPlacedParts())
    {
        // The preview belongs to no column, so the column and text format left from the last cell
        // must be reset.
        drawArgs.column = nullptr;
        drawArgs.item = preview;
        drawArgs.itemRect = row->GetPreviewRect();
        drawArgs.textFormat = 0;
        preview->Draw(&drawArgs);
    }
}
