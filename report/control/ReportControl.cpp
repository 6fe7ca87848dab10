// Index
// [SECTION] Construction          window class, owned objects, Create
// [SECTION] Focus and options     focused rows, switches with behaviour of their own
// [SECTION] Layout                areas of the client area, row heights, rows at a point
// [SECTION] Scrolling             forwarded to CGRZReportScrolling; WM_VSCROLL, WM_HSCROLL, the wheel
// [SECTION] Bringing into view    the focused column
// [SECTION] Redraw model          Redraw, LockUpdates, UnlockUpdates
// [SECTION] Population            forwarded to CGRZReportPopulation; the row factories
// [SECTION] Painting              WM_PAINT -> Draw -> header -> body rows -> record rows -> footer -> drop marker
// [SECTION] Watermark
// [SECTION] Auto-scroll
// [SECTION] Property exchange     the saved layout
// [SECTION] Record transfer       forwarded to CGRZReportRecordTransfer
// [SECTION] Notifications
// [SECTION] Model site
// [SECTION] Message handlers
//
// The population (filter, sort, group, rebuilds, the incremental record operations and
// the index shifts) is CGRZReportPopulation's work, scrolling CGRZReportScrolling's,
// clipboard and drag and drop of records CGRZReportRecordTransfer's; the mouse and keyboard are in ReportControlInput.cpp.
#include "report/control/ReportControl.h"

#include "report/control/ReportBodyLayout.h"
#include "report/control/ReportColumnLayout.h"

#include "report/control/ReportNavigator.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/control/ReportGroupRow.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/parts/ReportDropTarget.h"
#include "report/parts/ReportHeader.h"
#include "report/parts/ReportInplaceButton.h"
#include "report/parts/ReportInplaceEdit.h"
#include "report/parts/ReportInplaceList.h"
#include "report/parts/ToolTipContext.h"

#include <algorithm>
#include <cstdlib>

// Creation through the runtime class uses the default constructor, so that constructor has to
// leave a complete control that merely lacks its window.
IMPLEMENT_DYNCREATE(CGRZReportControl, CWnd)

BEGIN_MESSAGE_MAP(CGRZReportControl, CBufferedWnd<CWnd>)
    ON_WM_PAINT()
    ON_WM_SIZE()
    ON_WM_VSCROLL()
    ON_WM_HSCROLL()
    ON_WM_MOUSEWHEEL()
    ON_WM_TIMER()
    // int OnCreate(LPCREATESTRUCTA createStruct)
    ON_WM_CREATE()
    ON_WM_SYSCOLORCHANGE()
    // LRESULT OnDpiChanged(WPARAM dpi, LPARAM suggestedRect)
    ON_MESSAGE(WM_DPICHANGED, OnDpiChanged)
    // LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_WM_SETFOCUS()
    ON_WM_KILLFOCUS()
    ON_WM_STYLECHANGED()
    ON_WM_ENABLE()
    // void OnLButtonDown(UINT flags, CPoint point)
    ON_WM_LBUTTONDOWN()
    // void OnLButtonUp(UINT flags, CPoint point)
    ON_WM_LBUTTONUP()
    // void OnLButtonDblClk(UINT flags, CPoint point)
    ON_WM_LBUTTONDBLCLK()
    // void OnMouseMove(UINT flags, CPoint point)
    ON_WM_MOUSEMOVE()
    // void OnMouseLeave()
    ON_WM_MOUSELEAVE()
    // void OnContextMenu(CWnd* wnd, CPoint point)
    ON_WM_CONTEXTMENU()
    // void OnKeyDown(UINT key, UINT repeatCount, UINT flags)
    ON_WM_KEYDOWN()
    // void OnChar(UINT ch, UINT repeatCount, UINT flags)
    ON_WM_CHAR()
    // UINT OnGetDlgCode()
    ON_WM_GETDLGCODE()
    // BOOL OnSetCursor(CWnd* wnd, UINT hitTest, UINT message)
    ON_WM_SETCURSOR()
    // void OnCaptureChanged(CWnd* wnd)
    ON_WM_CAPTURECHANGED()
    // void OnDestroy()
    ON_WM_DESTROY()
    // LRESULT OnGetObject(WPARAM flags, LPARAM objectId)
    ON_MESSAGE(WM_GETOBJECT, OnGetObject)
    // void OnInplaceEditChange()
    ON_CONTROL(EN_CHANGE, 0, OnInplaceEditChange)
    // LRESULT OnCtlColorEdit(WPARAM wParam, LPARAM lParam)
    ON_MESSAGE(WM_CTLCOLOREDIT, OnCtlColorEdit)
END_MESSAGE_MAP()

const char* const CGRZReportControl::windowClassName = "GRZReport";

// [SECTION] Construction

CGRZReportControl::CGRZReportControl()
{
    // Without CS_DBLCLKS Windows would send no WM_LBUTTONDBLCLK to the control. Registering here
    // means the class exists before Create names it.
    RegisterWindowClass(windowClassName, CS_DBLCLKS, ::LoadCursorA(nullptr, IDC_ARROW));
    SetImageKept(TRUE);

    // The objects made with a plain new below are held by one reference apiece, which the
    // destructor gives back with InternalRelease; one added here needs its release there.
    m_records = new CGRZReportRecords(TRUE);
    m_headerRecords = new CGRZReportRecords(TRUE);
    m_footerRecords = new CGRZReportRecords(TRUE);
    m_columns = new CGRZReportColumns(this);
    m_rows = new CGRZReportRows;
    m_plainRows = new CGRZReportRows;
    m_headerRows = new CGRZReportRows;
    m_footerRows = new CGRZReportRows;
    m_bodyLayout = std::make_unique<CGRZReportBodyLayout>(this);
    m_selectedRows = new CGRZReportSelectedRows(this);
    m_paintManager = new CGRZReportPaintManager;
    m_paintManager->BindControl(this);
    // The header is built on the column collection, so the columns have to exist by now.
    m_header = new CGRZReportHeader(this, m_columns);
    m_navigator = new CGRZReportNavigator(this);
    m_imageManager = new CGRZImageManager;
    m_dropTarget = std::make_unique<CReportDropTarget>();
    m_inplaceEdit = std::make_unique<CGRZReportInplaceEdit>();
    m_inplaceList = std::make_unique<CGRZReportInplaceList>();
    m_shownButtons = new CGRZReportInplaceButtons;
    m_toolTipContext = new CGRZToolTipContext;
    m_accessible.reset(new CGRZReportAccessible(this));
}

CGRZReportControl::~CGRZReportControl()
{
    // The window goes first, so that no message reaches a half-destroyed control.
    if (GetSafeHwnd())
        DestroyWindow();
    // OnDestroy has done this for a window that was still there; this call covers a control that
    // never had one.
    BeginCellEdit(nullptr);
    m_accessible.reset();
    // Clearing touches the layout, the rows, the selection and the records, so it must run before
    // any of them is released below. FALSE keeps it from updating scroll bars and picture of a
    // control that is going away.
    ClearContent(FALSE);
    m_bodyLayout->Clear();
    m_rows->InternalRelease();
    m_plainRows->InternalRelease();
    m_headerRows->InternalRelease();
    m_footerRows->InternalRelease();
    m_selectedRows->InternalRelease();
    m_header->InternalRelease();
    m_navigator->InternalRelease();
    m_paintManager->InternalRelease();
    m_imageManager->InternalRelease();
    m_shownButtons->InternalRelease();
    m_toolTipContext->InternalRelease();
    m_records->InternalRelease();
    m_headerRecords->InternalRelease();
    m_footerRecords->InternalRelease();
    m_columns->InternalRelease();
}

void CGRZReportControl::OnDestroy()
{
    // The value typed so far is kept before the editors' windows go with this one.
    BeginCellEdit(nullptr);
    // Done while the window handle is still valid, before the default handling.
    EndRecordDragDrop();
    Default();
}

BOOL CGRZReportControl::Create(DWORD style, const RECT& rect, CWnd* parent, UINT id)
{
    return CWnd::Create(windowClassName, nullptr, style, rect, parent, id);
}

// [SECTION] Focus and options

CGRZReportRows* CGRZReportControl::GetRowsOfKind(int kind) const
{
    // A kind that is neither header nor footer records, even an unknown one, gets the body rows,
    // so the result is one of the three collections.
    switch (kind)
    {
    case CGRZReportRow::kindHeaderRecord:
        return m_headerRows;
    case CGRZReportRow::kindFooterRecord:
        return m_footerRows;
    default:
        return m_rows;
    }
}

int CGRZReportControl::GetFocusedRowIndex(int kind) const
{
    return kind >= 0 && kind < 3 ? m_focusedRowIndex[kind] : -1;
}

// At most one kind of row holds the focus: every position is reset before the new one is stored,
// and GetFocusedRow relies on that by taking the first that is not -1. A kind outside 0 to 2, as
// in ClearContent's (-1, -1), just clears the focus and notifies nobody.
void CGRZReportControl::SetFocusedRowIndex(int kind, int index)
{
    std::fill(std::begin(m_focusedRowIndex), std::end(m_focusedRowIndex), -1);
    if (kind < 0 || kind >= 3)
        return;
    m_focusedRowIndex[kind] = index;
    m_navigator->NoteFocusArea(kind);
    NotifyAccessibility(EVENT_OBJECT_FOCUS, GetFocusedRow());
}

// The row is looked up by its position on every call. Code that inserts, removes or reorders rows
// must therefore move the stored index, or another row silently takes the focus.
CGRZReportRow* CGRZReportControl::GetFocusedRow() const
{
    for (int kind = 0; kind < 3; ++kind)
        if (m_focusedRowIndex[kind] != -1)
            return GetRowsOfKind(kind)->GetAt(m_focusedRowIndex[kind]);
    return nullptr;
}

BOOL CGRZReportControl::IsRightToLeft() const
{
    return GetSafeHwnd() && (GetExStyle() & WS_EX_LAYOUTRTL);
}

// The in-place editors are child windows, so focus in one of them counts as focus in the control.
BOOL CGRZReportControl::IsFocusInside() const
{
    HWND focus = ::GetFocus();
    return m_hWnd && focus && (focus == m_hWnd || ::IsChild(m_hWnd, focus));
}

void CGRZReportControl::SwitchRightToLeft(BOOL on)
{
    // The direction lives in the window's style, so a call before the window exists does nothing.
    if (!GetSafeHwnd())
        return;
    // The editors were laid out for the old direction.
    BeginCellEdit(nullptr);
    ModifyStyleEx(on ? 0 : WS_EX_LAYOUTRTL, on ? WS_EX_LAYOUTRTL : 0);
    m_imageManager->SetMirrorMode(on ? CGRZImageManager::mirrorAlways : CGRZImageManager::mirrorNever);
    UpdateLayout();
}

void CGRZReportControl::SwitchFullColumnScrolling(BOOL on)
{
    m_scrolling.SwitchFullColumnScrolling(on);
}

void CGRZReportControl::SetFreezeColumnsCount(int count)
{
    // Marking the header stale is enough: Draw and GetBodyLayout run UpdateLayout when they find
    // it so.
    m_freezeColumnsCount = count;
    m_header->InvalidateLayout();
}

void CGRZReportControl::SetAutoScrollInterval(UINT interval)
{
    m_scrolling.SetAutoScrollInterval(interval);
}

// [SECTION] Layout

CRect CGRZReportControl::GetAreaRect(int area) const
{
    return area >= 0 && area < GRZ_AREA_COUNT ? m_areaRects[area] : m_areaRects[GRZ_AREA_BODY];
}

// Stacks the areas from the top: group box, header row, header records with their divider, body,
// footer divider, footer records, footer row. The footer parts hang from the bottom edge unless
// the footer records are pinned under a short list. Areas are written before the header is laid
// out in them, and the body layout is marked stale last, since its rows may have moved. Needs a
// window; without one the areas keep their values.
void CGRZReportControl::UpdateLayout()
{
    if (!GetSafeHwnd())
        return;
    CRect client;
    GetClientRect(&client);
    int width = client.Width();
    int height = client.Height();
    // Read before the areas are overwritten, because the columns are distributed anew just when
    // this width has changed.
    int oldHeaderWidth = m_areaRects[GRZ_AREA_HEADERROW].Width();

    int groupBy = m_showGroupBox ? m_header->GroupBoxHeight() : 0;
    m_areaRects[GRZ_AREA_GROUPBY].SetRect(0, 0, width, groupBy);

    CClientDC dc(this);
    int header = m_showHeaderRow ? m_paintManager->MeasureHeaderRow(this, &dc) : 0;
    int footer = m_showFooterRow ? m_paintManager->MeasureFooterRow(this, &dc) : 0;
    int headerDivider = GetHeaderRecordsDividerHeight();
    int footerDivider = GetFooterRecordsDividerHeight();
    // Hidden header records take their divider with them, so the body moves up to the header row.
    int headerRecords = 0;
    if (m_showHeaderRecords)
        headerRecords = SumRowHeights(m_headerRows, width, -1);
    else
        headerDivider = 0;
    int footerRecords = m_showFooterRecords ? SumRowHeights(m_footerRows, width, -1) : 0;

    int recordsBottom = groupBy + header + headerRecords;
    m_areaRects[GRZ_AREA_HEADERROW].SetRect(0, groupBy, width, groupBy + header);
    m_areaRects[GRZ_AREA_HEADERRECORDS].SetRect(0, groupBy + header, width, recordsBottom);
    m_areaRects[GRZ_AREA_HEADERDIVIDER].SetRect(0, recordsBottom, width, recordsBottom + headerDivider);

    // The height left for body rows once every other area has its share.
    int available = height - footerDivider - headerDivider - footerRecords - headerRecords - footer - header - groupBy;
    BOOL pinned = FALSE;
    if (m_showFooterRecords && m_pinFooterRecords)
    {
        // Passing the limit stops the summing at the first row that goes past the space, so a long
        // list is not measured to its end; the sum is needed here just to tell whether all rows
        // fit.
        int rowsHeight = SumRowHeights(m_rows, width, available);
        if (rowsHeight < available)
        {
            // In a window 400 high with a header of 20, no header records, a footer divider of 4,
            // footer records of 40 and no footer row, 336 is available. Rows of 100 in all put the
            // footer records at 20 + 100 + 4 = 124 and the divider at 120, and the body becomes 20
            // to 120, exactly the height of its rows.
            int top = recordsBottom + rowsHeight + footerDivider + headerDivider;
            m_areaRects[GRZ_AREA_FOOTERRECORDS].SetRect(0, top, width, top + footerRecords);
            m_areaRects[GRZ_AREA_FOOTERDIVIDER].SetRect(0, top - footerDivider, width, top);
            pinned = TRUE;
        }
    }
    if (!pinned)
    {
        // With the same numbers but no pinning, the footer records stand at 400 - 40 = 360 and the
        // body ends at 356. When the window is too low for that, they start right below the header
        // records' divider instead, and the body is left without height.
        int top = height - footerRecords - footer;
        if (top > recordsBottom + headerDivider)
            m_areaRects[GRZ_AREA_FOOTERRECORDS].SetRect(0, top, width, height - footer);
        else
            m_areaRects[GRZ_AREA_FOOTERRECORDS].SetRect(0, recordsBottom + headerDivider, width,
                                                        recordsBottom + headerDivider + footerRecords);
        int recordsTop = m_areaRects[GRZ_AREA_FOOTERRECORDS].top;
        m_areaRects[GRZ_AREA_FOOTERDIVIDER].SetRect(0, recordsTop - footerDivider - 1, width, recordsTop);
    }
    m_areaRects[GRZ_AREA_FOOTERROW].SetRect(0, height - footer, width, height);
    // The footer records must have their final place by now, because the body's bottom is taken
    // from it in both cases.
    m_areaRects[GRZ_AREA_BODY].SetRect(0, recordsBottom + headerDivider, width,
                                       m_areaRects[GRZ_AREA_FOOTERRECORDS].top - footerDivider);

    const CRect& headerRow = m_areaRects[GRZ_AREA_HEADERROW];
    if (headerRow.Width() != oldHeaderWidth)
        m_header->DistributeWidths(headerRow.Width(), 0);
    // New column widths can make the old offset too large, so it is limited after the widths are
    // distributed and before the header places its columns with it.
    m_scrolling.ClampHorizontalOffset();
    m_header->Layout(&dc, headerRow, m_areaRects[GRZ_AREA_GROUPBY], m_scrolling.GetHorizontalOffset());
    m_bodyLayout->Invalidate();
}

// The way to the row places for painting and hit testing: it brings first the header and areas,
// then the rows up to date. References into the layout hold until the next pass, so don't keep
// them across anything that marks it stale.
CGRZReportBodyLayout& CGRZReportControl::GetBodyLayout()
{
    // The placing code asks for the layout while the pass is running. Returning it unfinished
    // keeps the pass from starting itself again.
    if (m_bodyLayout->IsMeasuring())
        return *m_bodyLayout;
    // The header comes first because the rows are placed by its areas and columns; UpdateLayout
    // also marks the rows stale, so the check below then runs the pass.
    if (GetSafeHwnd() && m_header->IsLayoutStale())
        UpdateLayout();
    if (m_bodyLayout->IsStale())
        m_bodyLayout->Update();
    return *m_bodyLayout;
}

CGRZReportRows* CGRZReportControl::GetScreenRows() const
{
    // A const reader may still have to trigger a pending pass, hence the cast.
    return const_cast<CGRZReportControl*>(this)->GetBodyLayout().GetScreenRows();
}

BOOL CGRZReportControl::IsLayingOutBody() const
{
    // Measuring for best fit also uses the painting code but places no rows, so it does not count
    // as laying out.
    return m_bodyLayout->IsMeasuring() && !m_bodyLayout->IsMeasuringWidths();
}

// Decides whether drawing code stores the rectangles of buttons and check boxes. The measuring
// pass does; so does a cell drawn on its own into a screen DC. While Draw runs outside a pass, or
// for a printer, the stored places stay as they are, so that printed positions never become click
// targets.
BOOL CGRZReportControl::RecordsPartsDrawnInto(const CDC* dc) const
{
    return m_bodyLayout->IsMeasuring() || (!m_drawing && dc && !dc->IsPrinting());
}

// A negative limit means none. Otherwise the sum stops once it exceeds the limit and includes the
// row that did so: rows of 20 with a limit of 50 give 60. Callers may compare such a result with
// the limit but must not take it for the full height.
int CGRZReportControl::SumRowHeights(CGRZReportRows* rows, int width, int limit)
{
    if (!rows || rows->GetCount() == 0)
        return 0;
    CClientDC dc(this);
    int sum = 0;
    for (int index = 0; index < rows->GetCount(); ++index)
    {
        if (CGRZReportRow* row = rows->GetAt(index))
            sum += row->GetHeight(&dc, width);
        if (limit >= 0 && sum > limit)
            break;
    }
    return sum;
}

int CGRZReportControl::GetHeaderRecordsDividerHeight()
{
    return m_paintManager->MeasureHeaderRecordsDivider();
}

int CGRZReportControl::GetFooterRecordsDividerHeight()
{
    return m_paintManager->MeasureFooterRecordsDivider();
}

// The areas are tested before the rows, because a row's band can run past the edge of its area:
// the hidden part of a last, partly shown row must not answer for a point below the body. Points
// on the headers, dividers or footer give null.
CGRZReportRow* CGRZReportControl::RowAtPoint(POINT point) const
{
    int kind;
    if (m_areaRects[GRZ_AREA_BODY].PtInRect(point))
        kind = CGRZReportRow::kindBody;
    else if (m_areaRects[GRZ_AREA_HEADERRECORDS].PtInRect(point))
        kind = CGRZReportRow::kindHeaderRecord;
    else if (m_areaRects[GRZ_AREA_FOOTERRECORDS].PtInRect(point))
        kind = CGRZReportRow::kindFooterRecord;
    else
        return nullptr;
    return const_cast<CGRZReportControl*>(this)->GetBodyLayout().RowAt(kind, point);
}

// [SECTION] Scroll bars

void CGRZReportControl::UpdateScrollBars()
{
    m_scrolling.UpdateScrollBars();
}

// [SECTION] Vertical scrolling

void CGRZReportControl::ScrollRowToTop(int index)
{
    m_scrolling.ScrollRowToTop(index);
}

int CGRZReportControl::GetPageRowCount(int start, BOOL downward)
{
    return m_scrolling.GetPageRowCount(start, downward);
}

void CGRZReportControl::OnVScroll(UINT code, UINT, CScrollBar* bar)
{
    // A bar is named when the message comes from a scroll bar control; the window's own bar passes
    // null and is the one handled here.
    if (bar)
    {
        Default();
        return;
    }
    m_scrolling.ScrollVertically(code);
}

BOOL CGRZReportControl::OnMouseWheel(UINT, short delta, CPoint)
{
    m_scrolling.ScrollByWheel(delta);
    return static_cast<BOOL>(Default());
}

// [SECTION] Horizontal scrolling

void CGRZReportControl::SetHorizontalOffset(int offset)
{
    m_scrolling.SetHorizontalOffset(offset);
}

void CGRZReportControl::OnHScroll(UINT code, UINT pos, CScrollBar* bar)
{
    if (bar)
    {
        Default();
        return;
    }
    ScrollHorizontally(code, pos);
}

void CGRZReportControl::ScrollHorizontally(UINT code, UINT pos)
{
    m_scrolling.ScrollHorizontally(code, pos);
}

// [SECTION] Bringing into view

void CGRZReportControl::EnsureRowVisible(CGRZReportRow* row)
{
    m_scrolling.EnsureRowVisible(row);
}

void CGRZReportControl::EnsureColumnVisible(CGRZReportColumn* column)
{
    m_scrolling.EnsureColumnVisible(column);
}

// Returns FALSE just when the owner refuses. The owner is asked, and the view scrolled, only while
// sub-items can take the focus and there is a column; otherwise the column is stored without a
// word.
BOOL CGRZReportControl::FocusColumn(CGRZReportColumn* column)
{
    if (column == m_focusedColumn)
        return TRUE;
    BOOL announce = m_focusSubItems && column;
    // Asked before anything is stored, so a refusal leaves the old column focused.
    if (announce && !AskFocusChange(nullptr, column))
        return FALSE;
    // Stored before the notifications go out, so that their receivers read the new column from the
    // control.
    m_focusedColumn = column;
    if (announce)
    {
        m_scrolling.ScrollColumnIntoView(column);
        NotifyAccessibility(EVENT_OBJECT_FOCUS, GetFocusedRow(), column);
        NotifyOwner(GRZN_SELECTIONCHANGED);
    }
    return TRUE;
}

// [SECTION] Redraw model

void CGRZReportControl::Redraw()
{
    // Both marks are set even while updates are locked: the next reader gets fresh places, and the
    // picture is drawn anew once painting is allowed. Only the request to repaint waits, and
    // UnlockUpdates makes it by calling Redraw.
    MarkImageStale();
    m_bodyLayout->Invalidate();
    if (m_lockCount == 0 && GetSafeHwnd())
        Invalidate(FALSE);
}

// Locks nest, and each needs its UnlockUpdates. Until the outermost one is lifted, painting shows
// the last picture.
void CGRZReportControl::LockUpdates()
{
    // Only the outermost lock starts a batch: an inner one must not drop a reindex that
    // the batch already asked for.
    if (m_lockCount++ == 0)
        m_population.BeginBatch();
}

// After two locks, the first unlock brings the count to 1 and merely marks the picture stale; the
// second brings it to 0, ends the batch and redraws. A surplus unlock cannot take the count below
// 0, though it still ends the batch and redraws.
void CGRZReportControl::UnlockUpdates()
{
    if (m_lockCount > 0)
        --m_lockCount;
    MarkImageStale();
    if (m_lockCount > 0)
        return;
    // The count is already 0 here, and the batch is finished before Redraw asks for a paint, so
    // that the picture shows the rows as the batch left them.
    m_population.EndBatch();
    Redraw();
}

// [SECTION] Population

CGRZReportRecord* CGRZReportControl::AppendRecord(CGRZReportRecord* record)
{
    return m_records->Add(record);
}

BOOL CGRZReportControl::IsRecordFiltered(CGRZReportRecord* record, const char* filterText, BOOL includePreview)
{
    return m_population.IsRecordFiltered(record, filterText, includePreview);
}

BOOL CGRZReportControl::FilterRecordByText(CGRZReportRecord* record, const char* filterText, BOOL includePreview)
{
    return m_population.FilterRecordByText(record, filterText, includePreview);
}

void CGRZReportControl::BuildRowTree(CGRZReportRows* rows, CGRZReportRow* parentRow, CGRZReportRecords* records)
{
    m_population.BuildRowTree(rows, parentRow, records);
}

void CGRZReportControl::SortRows(CGRZReportRows* rows)
{
    m_population.SortRows(rows);
}

void CGRZReportControl::SortRowTree(CGRZReportRows* rows)
{
    m_population.SortRowTree(rows);
}

int CGRZReportControl::BuildGroupTree()
{
    return m_population.BuildGroupTree();
}

// Accessibility clients hear of the new order after the population is done, since they may ask for
// the rows at once. The same order is kept in the other operations here that change rows.
void CGRZReportControl::RebuildRows()
{
    m_population.RebuildRows();
    NotifyAccessibility(EVENT_OBJECT_REORDER);
}

void CGRZReportControl::ResortRows()
{
    m_population.ResortRows();
    NotifyAccessibility(EVENT_OBJECT_REORDER);
}

void CGRZReportControl::RebuildHeaderRecordRows()
{
    m_population.RebuildHeaderRecordRows();
}

void CGRZReportControl::RebuildFooterRecordRows()
{
    m_population.RebuildFooterRecordRows();
}

void CGRZReportControl::AddRecordInPlace(CGRZReportRecord* record, CGRZReportRecord* parentRecord, int rowIndex,
                                         int recordIndex)
{
    m_population.AddRecordInPlace(record, parentRecord, rowIndex, recordIndex);
    NotifyAccessibility(EVENT_OBJECT_REORDER);
}

BOOL CGRZReportControl::RemoveRecordInPlace(CGRZReportRecord* record, BOOL updateScrollBars, BOOL removeFromRecords)
{
    BOOL removed = m_population.RemoveRecordInPlace(record, updateScrollBars, removeFromRecords);
    // When nothing was removed the order is as before, so there is nothing to announce.
    if (removed)
        NotifyAccessibility(EVENT_OBJECT_REORDER);
    return removed;
}

BOOL CGRZReportControl::RemoveRowInPlace(CGRZReportRow* row, BOOL updateScrollBars)
{
    return m_population.RemoveRowInPlace(row, updateScrollBars);
}

void CGRZReportControl::RepositionRecord(CGRZReportRecord* record, BOOL force)
{
    m_population.RepositionRecord(record, force);
    NotifyAccessibility(EVENT_OBJECT_REORDER);
}

int CGRZReportControl::InsertRowAt(int index, CGRZReportRow* row)
{
    return m_population.InsertRowAt(index, row);
}

int CGRZReportControl::InsertChildRows(int index, CGRZReportRow* row)
{
    return m_population.InsertChildRows(index, row);
}

void CGRZReportControl::ExpandRow(CGRZReportRow* row)
{
    m_population.ExpandRow(row);
    NotifyAccessibility(EVENT_OBJECT_STATECHANGE, row);
}

void CGRZReportControl::CollapseRow(CGRZReportRow* row)
{
    m_population.CollapseRow(row);
    NotifyAccessibility(EVENT_OBJECT_STATECHANGE, row);
}

void CGRZReportControl::ReindexRows(BOOL updateScrollBars, BOOL reverse)
{
    m_population.ReindexRows(updateScrollBars, reverse);
}

void CGRZReportControl::RequestReindex(BOOL updateScrollBars, BOOL reverse)
{
    m_population.RequestReindex(updateScrollBars, reverse);
}

void CGRZReportControl::ExpandAll()
{
    m_population.ExpandAll();
}

void CGRZReportControl::CollapseAll()
{
    m_population.CollapseAll();
}

CGRZReportRow* CGRZReportControl::CreateRow()
{
    return new CGRZReportRow_Batch;
}

CGRZReportRow* CGRZReportControl::CreateGroupRow()
{
    return new CGRZReportGroupRow_Batch;
}

// Header and footer record rows are of the plain row class, whereas body rows and group rows come
// from the _Batch classes above.
CGRZReportRow* CGRZReportControl::CreateHeaderFooterRow()
{
    return new CGRZReportRow;
}

// Empties the body: rows, selection and body records. The header and footer records stay. The
// destructor calls it with FALSE, which leaves out the refresh at the end.
void CGRZReportControl::ClearContent(BOOL update)
{
    // An open editor belongs to a cell of these rows, so it is closed while they still exist.
    BeginCellEdit(nullptr);
    // The references kept beside the collections, for a pending click, the hovered row and the
    // layout, are dropped before the collections let go of the rows, so that no removed row is
    // used through them afterwards.
    m_pendingClickRow.Reset();
    m_hoverRow.Reset();
    m_bodyLayout->Clear();
    m_rows->RemoveAll(TRUE);
    m_plainRows->RemoveAll();
    m_population.ReleaseKeptRows();
    m_selectedRows->Clear();
    m_records->RemoveAll();
    // The focused positions named rows that are gone.
    SetFocusedRowIndex(-1, -1);
    if (!update)
        return;
    m_header->RefreshGroupedColumnCount();
    UpdateScrollBars();
    Redraw();
}

// An image's position in the list becomes its ID. An icon that cannot be extracted is skipped and
// the others keep their numbers; a null list stores nothing. ImageList_GetIcon creates a new icon
// each time, which has to be destroyed here.
void CGRZReportControl::AttachImageList(HIMAGELIST imageList)
{
    int count = imageList ? ImageList_GetImageCount(imageList) : 0;
    for (int index = 0; index < count; ++index)
    {
        HICON icon = ImageList_GetIcon(imageList, index, ILD_NORMAL);
        if (!icon)
            continue;
        m_imageManager->StoreImage(icon, static_cast<UINT>(index));
        ::DestroyIcon(icon);
    }
}

// [SECTION] Painting

void CGRZReportControl::OnPaint()
{
    // Made even while updates are locked: BeginPaint validates the window, and without it Windows
    // would send WM_PAINT over and over.
    CPaintDC paintDC(this);
    // A batch in progress shows the last image until it ends.
    PaintBuffered(&paintDC, m_lockCount == 0);
    // The lines of a column resize stand over the picture, never in it.
    m_header->PaintResizeLines(&paintDC);
}

// Makes the kept picture in layers. The disabled look is applied to the finished drawing and the
// watermark comes after it, so the watermark itself is not greyed.
void CGRZReportControl::DrawBuffered(CDC* dc)
{
    Draw(dc);
    CRect client;
    GetClientRect(&client);
    if (!IsWindowEnabled())
        CGRZImageManager::DisableBitmap(*dc, client, 0xFAFAFA, 0x808080);
    if (m_watermark.GetSafeHandle())
        PaintWatermark(dc, client);
}

void CGRZReportControl::Draw(CDC* dc)
{
    // Marks that painting is under way, which stops RecordsPartsDrawnInto from storing places. The
    // former value is put back when the scope ends, so a nested Draw does not clear the flag of
    // the outer one, and an exception does not leave it set.
    struct DrawingScope
    {
        BOOL& drawing;
        BOOL before;
        explicit DrawingScope(BOOL& flag) : drawing(flag), before(flag) { drawing = TRUE; }
        ~DrawingScope() { drawing = before; }
    } scope(m_drawing);
    CRect client;
    GetClientRect(&client);
    // The flag is added to the present alignment, so the other alignment bits survive.
    if (GetExStyle() & WS_EX_RTLREADING)
        dc->SetTextAlign(dc->GetTextAlign() | TA_RTLREADING);
    dc->FillSolidRect(&client, m_paintManager->GetControlBackColor());

    // Everything below draws into the area rectangles, so a stale layout has to be renewed first.
    if (m_header->IsLayoutStale())
        UpdateLayout();
    m_header->PaintHeaderRow(dc);
    m_header->PaintGroupBox(dc);
    PaintBodyRows(dc, m_areaRects[GRZ_AREA_BODY]);
    if (m_showHeaderRecords && m_headerRows->GetCount() > 0)
    {
        PaintRecordRows(dc, m_areaRects[GRZ_AREA_HEADERRECORDS], m_headerRows);
        m_paintManager->PaintRecordsDivider(dc, m_areaRects[GRZ_AREA_HEADERDIVIDER], this, TRUE, m_scrolling.IsVScrollShown());
    }
    if (m_showFooterRecords && m_footerRows->GetCount() > 0)
    {
        PaintRecordRows(dc, m_areaRects[GRZ_AREA_FOOTERRECORDS], m_footerRows);
        m_paintManager->PaintRecordsDivider(dc, m_areaRects[GRZ_AREA_FOOTERDIVIDER], this, FALSE, m_scrolling.IsVScrollShown());
    }
    if (m_areaRects[GRZ_AREA_FOOTERROW].Height() > 0)
        m_header->PaintFooterRow(dc, m_areaRects[GRZ_AREA_FOOTERROW]);
    // -1 means that no drop position is shown. The marker is drawn last, over the rows.
    if (m_dropMarkerY != -1)
        PaintDropLine(dc);
}

// Draws the rows where the layout pass put them and measures nothing itself, so that picture and
// hit testing cannot drift apart.
void CGRZReportControl::PaintBodyRows(CDC* dc, const CRect& rect)
{
    dc->SetBkMode(TRANSPARENT);
    // Comes before the column check, so the text also appears in a control without visible
    // columns.
    if (m_rows->GetCount() == 0)
        PaintNoItemsText(dc, rect);
    if (m_columns->GetVisibleCount() == 0)
        return;
    CDCSavedState savedState(*dc);
    dc->IntersectClipRect(&rect);
    int width = m_header->GetTotalWidth();
    int y = rect.top;
    int lastHeight = 0;
    // This refers to the layout's own list, so drawing a row must not cause another pass while the
    // loop runs.
    const std::vector<CGRZReportBodyLayout::RowPlace>& places = GetBodyLayout().GetBodyRows();
    const CGRZReportColumnLayout columns = CGRZReportColumnLayout::OfScreen(this);
    for (const CGRZReportBodyLayout::RowPlace& place : places)
    {
        // The rectangle starts at the body's left edge whatever the scroll position; the column
        // layout carries the offset to the cells.
        place.row->Draw(dc, CRect(rect.left, place.top, rect.left + width, place.top + place.height),
                        place.row->GetPreviewHeight(), columns, TRUE);
        y = place.top + place.height;
        lastHeight = place.height;
    }
    // The grid goes on from the bottom of the last row in steps of its height: with that row
    // ending at 160, a height of 20 and a body down to 200, lines are drawn for 160 and 180.
    // Without rows the height is 0 and nothing is drawn.
    if (m_paintManager->GetDrawGridForEmptySpace() && y < rect.bottom)
        PaintEmptySpaceGrid(dc, rect.left, y, rect.right, rect.bottom, lastHeight, m_scrolling.GetHorizontalOffset());
}

void CGRZReportControl::PaintNoItemsText(CDC* dc, const CRect& rect)
{
    const CString& text = m_paintManager->GetNoItemsText();
    if (text.IsEmpty())
        return;
    CRect textRect = rect;
    textRect.DeflateRect(5, 5);
    COLORREF previousColor = dc->SetTextColor(m_paintManager->GetTextColor());
    CDCSelection fontSelection(*dc, m_paintManager->GetTextFont());
    // DT_EDITCONTROL leaves out a last line that would show only in part.
    dc->DrawText(text, textRect,
                 DT_CENTER | DT_WORDBREAK | DT_NOPREFIX | DT_EDITCONTROL | DT_END_ELLIPSIS | DT_WORD_ELLIPSIS);
    dc->SetTextColor(previousColor);
}

void CGRZReportControl::PaintEmptySpaceGrid(CDC* dc, int left, int top, int right, int bottom, int rowHeight,
                                             int offset)
{
    // A height of 0 would keep the loop below from ever ending.
    if (rowHeight <= 0)
        return;
    int frozenCount = m_header->GetFrozenCount();
    // The first grouping level adds no indent: three grouped columns at 16 per level give 2 * 16 =
    // 32, one or none gives 0.
    int indent = std::max(m_header->GetGroupedColumnCount() - 1, 0) *
                 m_paintManager->Scale(m_paintManager->GetTreeLevelIndent());
    // With frozen columns the indent stays put along with them; otherwise it moves left with the
    // scrolled content.
    int rowLeft = frozenCount > 0 ? left : left - offset;
    const CRect& body = m_areaRects[GRZ_AREA_BODY];
    for (int y = top; y < bottom; y += rowHeight)
    {
        // Frozen columns last, so that they cover the scrolled cells beneath them.
        m_header->VisitFrozenFirst(-1, TRUE, [&](int n) {
            CRect column = m_header->GetColumnRect(n);
            CRect cell(column.left, y, column.right, y + rowHeight);
            // The leftmost column gives up the indent's width. If nothing of the cell remains, the
            // test below skips it.
            if (n == 0)
                cell.left = std::max<LONG>(cell.left, rowLeft + indent);
            if (cell.right <= body.left || cell.left >= body.right || cell.IsRectEmpty())
                return true;
            // The fill hides the lines of scrolled cells that were drawn beneath the frozen
            // column.
            if (n < frozenCount)
                dc->FillSolidRect(cell, m_paintManager->ResolveBackColor(this));
            m_paintManager->PaintGridLines(dc, FALSE, CRect(cell.left, cell.top, cell.right, cell.bottom - 1));
            m_paintManager->PaintGridLines(dc, TRUE, CRect(cell.left - 1, cell.top, cell.right, cell.bottom));
            if (n == frozenCount - 1)
                m_paintManager->PaintFreezeDivider(dc, cell, this, nullptr);
            return true;
        });
        if (indent > 0)
            m_paintManager->PaintIndent(dc, CRect(rowLeft, y, rowLeft + indent, y + rowHeight));
    }
}

void CGRZReportControl::PaintRecordRows(CDC* dc, const CRect& area, CGRZReportRows* rows)
{
    dc->SetBkMode(TRANSPARENT);
    if (!rows || rows->GetCount() == 0 || m_columns->GetVisibleCount() == 0)
        return;
    CDCSavedState savedState(*dc);
    dc->IntersectClipRect(&area);
    int width = m_header->GetTotalWidth();
    // The collection passed in picks the layout's list by identity: whatever is not the footer
    // rows is drawn as header record rows, so this is no painter for body rows.
    int kind = rows == m_footerRows ? CGRZReportRow::kindFooterRecord : CGRZReportRow::kindHeaderRecord;
    const std::vector<CGRZReportBodyLayout::RowPlace>& places = GetBodyLayout().GetRowsOfKind(kind);
    const CGRZReportColumnLayout columns = CGRZReportColumnLayout::OfScreen(this);
    for (const CGRZReportBodyLayout::RowPlace& place : places)
        place.row->Draw(dc, CRect(area.left, place.top, area.left + width, place.top + place.height),
                        place.row->GetPreviewHeight(), columns, TRUE);
}

// A line one pixel high across the body with an arrowhead at either end pointing inwards. With the
// body's left at 0 and the marker at 100, the left arrow runs from x 0 to its tip at (7, 100).
void CGRZReportControl::PaintDropLine(CDC* dc)
{
    const CRect& body = m_areaRects[GRZ_AREA_BODY];
    int y = m_dropMarkerY;
    int left = body.left;
    int right = body.right - 1;
    COLORREF color = m_paintManager->GetDropMarkerColor();
    CPen pen;
    pen.CreatePen(PS_SOLID, 1, color);
    CBrush brush;
    brush.CreateSolidBrush(color);
    // The selections are declared after the pen and brush and so are undone first; GDI objects
    // must not be deleted while they are selected.
    CDCSelection penSelection(*dc, &pen);
    CDCSelection brushSelection(*dc, &brush);
    dc->FillSolidRect(left, y, body.Width(), 1, color);
    POINT leftArrow[] = {{left, y - 2},      {left + 2, y - 2}, {left + 2, y - 5}, {left + 7, y},
                         {left + 2, y + 5},  {left + 2, y + 2}, {left, y + 2}};
    POINT rightArrow[] = {{right, y - 2},     {right - 2, y - 2}, {right - 2, y - 5}, {right - 7, y},
                          {right - 2, y + 5}, {right - 2, y + 2}, {right, y + 2}};
    dc->Polygon(leftArrow, 7);
    dc->Polygon(rightArrow, 7);
}

// [SECTION] Watermark

void CGRZReportControl::DeleteWatermark()
{
    // Size and alpha flag are reset along with the bitmap they describe.
    m_watermark.DeleteObject();
    m_watermarkSize = CSize();
    m_watermarkHasAlpha = FALSE;
}

// Keeps a 32-bit copy, so the caller still owns its bitmap. The old picture is dropped first:
// after a failure there is no watermark, and a null bitmap is the way to remove one, which counts
// as success. The alpha value is stored in every case.
BOOL CGRZReportControl::SetWatermarkPicture(HBITMAP bitmap, BYTE alpha)
{
    m_watermarkAlpha = alpha;
    DeleteWatermark();
    if (!bitmap)
        return TRUE;
    BITMAP info = {};
    if (!::GetObjectA(bitmap, sizeof(info), &info) || info.bmWidth <= 0 || info.bmHeight == 0)
        return FALSE;
    int width = info.bmWidth;
    // A bitmap's height may be given as negative, so the row count is its absolute value.
    int height = std::abs(info.bmHeight);
    DWORD* pixels = nullptr;
    CBitmap copy;
    if (!copy.CreateTopDownDIB(width, height, &pixels))
        return FALSE;
    // 32-bit pixels come over unchanged; other depths are converted.
    BITMAPINFO request = TopDownDibInfo(width, height);
    CClientDC screen(nullptr);
    // GetDIBits returns the number of rows copied. Anything short of the full height is a failure,
    // and the partial copy is freed with its wrapper.
    if (::GetDIBits(screen, bitmap, 0, static_cast<UINT>(height), pixels, &request, DIB_RGB_COLORS) != height)
        return FALSE;
    // A picture with an alpha channel of its own keeps it, premultiplied for blending.
    BOOL hasAlpha = FALSE;
    // An alpha byte of 0 in every pixel means that the channel is unused, as is common in 32-bit
    // bitmaps. Such a picture is treated as opaque instead of as wholly invisible.
    if (info.bmBitsPixel == 32)
        for (int n = 0; n < width * height && !hasAlpha; ++n)
            hasAlpha = (pixels[n] >> 24) != 0;
    if (hasAlpha)
    {
        // AlphaBlend expects colours already multiplied by their alpha: a red of 200 at alpha 128
        // becomes 200 * 128 / 255 = 100.
        for (int n = 0; n < width * height; ++n)
        {
            DWORD a = pixels[n] >> 24;
            DWORD r = ((pixels[n] >> 16) & 0xFF) * a / 255;
            DWORD g = ((pixels[n] >> 8) & 0xFF) * a / 255;
            DWORD b = (pixels[n] & 0xFF) * a / 255;
            pixels[n] = (a << 24) | (r << 16) | (g << 8) | b;
        }
    }
    // The handle changes owner here, so the local wrapper no longer deletes it. The member was
    // emptied above and is free to take it.
    m_watermark.Attach(copy.Detach());
    m_watermarkSize = CSize(width, height);
    m_watermarkHasAlpha = hasAlpha;
    return TRUE;
}

BOOL CGRZReportControl::SetWatermarkPicture(const char* name, BYTE alpha)
{
    if (!name || !*name)
        return SetWatermarkPicture(static_cast<HBITMAP>(nullptr), alpha);
    // The name is tried as a file first, then as a bitmap resource of the executable.
    // LR_CREATEDIBSECTION keeps the bitmap's own colour depth, which the test for 32-bit alpha
    // depends on.
    HANDLE loaded = ::LoadImageA(nullptr, name, IMAGE_BITMAP, 0, 0, LR_LOADFROMFILE | LR_CREATEDIBSECTION);
    if (!loaded)
        loaded = ::LoadImageA(::GetModuleHandleA(nullptr), name, IMAGE_BITMAP, 0, 0, LR_CREATEDIBSECTION);
    if (!loaded)
    {
        // Leaves the same state as a failure in the other overload: the new alpha value stored and
        // no picture.
        m_watermarkAlpha = alpha;
        DeleteWatermark();
        return FALSE;
    }
    // The other overload copies the pixels, so the loaded bitmap can be deleted right after,
    // whether it succeeded or not.
    BOOL result = SetWatermarkPicture(static_cast<HBITMAP>(loaded), alpha);
    ::DeleteObject(loaded);
    return result;
}

// Lays the picture under the drawn image. A scratch bitmap gets the background colour, then the
// blended picture, then the drawn image without its background pixels, and is copied back. The
// picture thus shows only where the image still has exactly the control's background colour.
void CGRZReportControl::PaintWatermark(CDC* dc, const CRect& client)
{
    CRect initial = m_areaRects[GRZ_AREA_BODY];
    if (m_showHeaderRecords)
        initial.top = m_areaRects[GRZ_AREA_HEADERROW].top;
    if (m_showFooterRecords)
        initial.bottom = m_areaRects[GRZ_AREA_FOOTERROW].bottom;
    CRect target = initial;
    CRect source(0, 0, m_watermarkSize.cx, m_watermarkSize.cy);
    // The low four bits align horizontally and the next four vertically; 0x100 turns stretching
    // on, and the higher bits say how the stretching is limited. For example 0x922 stretches
    // (0x100), keeps the proportions (0x08 in `fit`) and centres both ways (0x02 and 0x20).
    int flags = m_watermarkAlignment;
    BOOL stretch = (flags & 0x100) != 0;
    int fit = (flags >> 8) & 0xFF;
    auto cropSource = [&]() {
        source.right = std::min<LONG>(source.right, target.Width());
        source.bottom = std::min<LONG>(source.bottom, target.Height());
    };
    auto shrinkTarget = [&]() {
        target.right = target.left + std::min<LONG>(target.Width(), m_watermarkSize.cx);
        target.bottom = target.top + std::min<LONG>(target.Height(), m_watermarkSize.cy);
    };
    // Unstretched, source and target end up the same size: a picture 500 wide in an area of 300 is
    // cut to 300, one 200 wide gets a target of 200.
    if (!stretch)
    {
        cropSource();
        shrinkTarget();
    }
    else
    {
        if (fit & 0x02)
            cropSource();
        if (fit & 0x04)
            shrinkTarget();
        // Fits the picture inside the target without distorting it. For a target of 400 by 300 and
        // a picture of 200 by 100, the width is min(400, 600) = 400 and the height min(300, 200) =
        // 200. The size checks guard the divisions.
        if ((fit & 0x08) && m_watermarkSize.cx > 0 && m_watermarkSize.cy > 0)
        {
            int width = std::min<int>(target.Width(), target.Height() * m_watermarkSize.cx / m_watermarkSize.cy);
            int height = std::min<int>(target.Height(), width * m_watermarkSize.cy / m_watermarkSize.cx);
            target.right = target.left + width;
            target.bottom = target.top + height;
        }
    }
    // The space left over decides the alignment: with 200 free across, centring moves the target
    // 100 to the right and right alignment 200.
    int freeX = initial.Width() - target.Width();
    int freeY = initial.Height() - target.Height();
    int horizontal = flags & 0x0F;
    int vertical = flags & 0xF0;
    target.MoveToX(initial.left + (horizontal == 2 ? freeX / 2 : horizontal == 4 ? freeX : 0));
    target.MoveToY(initial.top + (vertical == 0x20 ? freeY / 2 : vertical == 0x40 ? freeY : 0));
    if (target.IsRectEmpty() || source.IsRectEmpty())
        return;

    COLORREF background = m_paintManager->GetControlBackColor();
    CBitmap scratch;
    DWORD* pixels = nullptr;
    CDC picture;
    if (!scratch.CreateTopDownDIB(client.Width(), client.Height(), &pixels) || !picture.CreateCompatibleDC(dc))
        return;
    CMemoryDC scratchDC(dc, scratch);
    // The scratch needs this colour beneath the picture, because the picture is blended with
    // whatever lies there.
    scratchDC.FillSolidRect(&client, background);
    CDCSelection bitmapSelection(picture, m_watermark.GetSafeHandle());

    // An alpha format of 0 means that the constant alpha alone sets the strength. The per-pixel
    // channel is switched on below, for unstretched pictures that have one.
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, m_watermarkAlpha, 0};
    if (stretch)
    {
        // Stretched with halftone onto white first, then blended from there.
        CBitmap stretched;
        if (stretched.CreateTopDownDIB(client.Width(), client.Height(), &pixels))
        {
            CMemoryDC stretchedDC(dc, stretched);
            stretchedDC.FillSolidRect(&client, RGB(255, 255, 255));
            stretchedDC.SetStretchBltMode(HALFTONE);
            stretchedDC.StretchBlt(target.left, target.top, target.Width(), target.Height(), &picture, source.left,
                                   source.top, source.Width(), source.Height(), SRCCOPY);
            ::AlphaBlend(scratchDC, target.left, target.top, target.Width(), target.Height(), stretchedDC,
                         target.left, target.top, target.Width(), target.Height(), blend);
        }
    }
    else
    {
        // Per-pixel blending needs premultiplied colours, which SetWatermarkPicture prepared for
        // pictures marked this way.
        if (m_watermarkHasAlpha)
            blend.AlphaFormat = AC_SRC_ALPHA;
        ::AlphaBlend(scratchDC, target.left, target.top, target.Width(), target.Height(), picture, source.left,
                     source.top, source.Width(), source.Height(), blend);
    }
    // Only the background pixels of the drawn image let the picture through.
    ::TransparentBlt(scratchDC, 0, 0, client.Width(), client.Height(), *dc, 0, 0, client.Width(), client.Height(),
                     background);
    dc->BitBlt(0, 0, client.Width(), client.Height(), &scratchDC, 0, 0, SRCCOPY);
}

// [SECTION] Auto-scroll

void CGRZReportControl::StartAutoScrollTimer()
{
    m_scrolling.StartAutoScrollTimer();
}

void CGRZReportControl::StopAutoScrollTimer()
{
    m_scrolling.StopAutoScrollTimer();
}

void CGRZReportControl::AutoScroll(POINT pressPoint, POINT point)
{
    m_scrolling.AutoScroll(pressPoint, point);
}

// [SECTION] Property exchange

namespace
{
// The largest horizontal scroll step a stored layout may give.
const int maxLoadedScrollStep = 0x7FFF;
} // namespace

void CGRZReportControl::ArchiveState(CArchive& archive)
{
    CGRZPropExchangeArchive px(archive);
    ExchangeState(&px);
}

// One sequence serves both loading and saving, so the order of the calls is the order of the
// stored values. A value added later needs a schema check like the one below, or older layouts
// would be read out of step.
void CGRZReportControl::ExchangeState(CGRZPropExchange* px)
{
    try
    {
        // The schema comes first, because the test further down depends on it.
        px->ExchangeSchema();
        {
            // The braces close the columns' section before the next value is exchanged.
            CGRZPropExchangeSection section(px->OpenSection("Columns"));
            m_columns->ExchangeState(section.get());
        }
        ExchangeBool(px, "ShowGroupBox", m_showGroupBox);
        // Exchanged through a local so that a negative count from stored data becomes 0 before it
        // reaches the member.
        int freezeColumnsCount = m_freezeColumnsCount;
        ExchangeLong(px, "FreezeColumnsCount", freezeColumnsCount);
        m_freezeColumnsCount = std::max(freezeColumnsCount, 0);
        // Layouts stored under a lower schema lack these values, and the control then keeps its
        // present settings.
        if (px->GetSchema() >= GRZ_REPORT_SCHEMA_FULL_COLUMN_SCROLLING)
        {
            BOOL fullColumnScrolling = m_scrolling.GetFullColumnScrolling();
            ExchangeBool(px, "FullColumnScrolling", fullColumnScrolling);
            m_scrolling.SetFullColumnScrolling(fullColumnScrolling);
            // The step is added to and taken from the scroll offset.
            int hScrollStep = m_scrolling.GetHScrollStep();
            ExchangeLong(px, "HScrollStep", hScrollStep, 7);
            m_scrolling.SetHScrollStep(std::clamp(hScrollStep, 1, maxLoadedScrollStep));
        }
        CGRZPropExchangeSection section(px->OpenSection("Header"));
        m_header->ExchangeState(section.get());
    }
    catch (const CArchiveException&)
    {
        // Damaged or short data ends the exchange; what was read stays.
    }
    // Runs after damaged data too: the columns may have been changed in part before the exchange
    // stopped, and the rows must match them.
    if (px->IsLoading())
    {
        m_header->ColumnsChanged(GRZ_COLUMNS_ORDERCHANGED | GRZ_COLUMNS_LOADED, nullptr);
        RebuildRows();
    }
}

// [SECTION] Record transfer

CLIPFORMAT CGRZReportControl::GetClipboardRecordsFormat()
{
    return CGRZReportRecordTransfer::GetClipboardRecordsFormat();
}

CLIPFORMAT CGRZReportControl::EnableRecordDragDrop(const char* formatName, DWORD flags)
{
    return m_recordTransfer.EnableRecordDragDrop(formatName, flags);
}

void CGRZReportControl::EndRecordDragDrop()
{
    m_recordTransfer.EndRecordDragDrop();
}

BOOL CGRZReportControl::CanCutSelection() const
{
    return m_recordTransfer.CanCutSelection();
}

BOOL CGRZReportControl::CanCopySelection() const
{
    return m_recordTransfer.CanCopySelection();
}

BOOL CGRZReportControl::CanPasteRecords() const
{
    return m_recordTransfer.CanPasteRecords();
}

void CGRZReportControl::CutSelection()
{
    m_recordTransfer.CutSelection();
}

void CGRZReportControl::CopySelection()
{
    m_recordTransfer.CopySelection();
}

void CGRZReportControl::PasteRecords()
{
    m_recordTransfer.PasteRecords();
}

void CGRZReportControl::SelectRecords(CGRZReportRecords* records)
{
    m_recordTransfer.SelectRecords(records);
}

BOOL CGRZReportControl::CollectSelection(CGRZReportRecords* records, CGRZReportRows* rows)
{
    return m_recordTransfer.CollectSelection(records, rows);
}

void CGRZReportControl::CopyRecordsAsText(CString& text)
{
    m_recordTransfer.CopyRecordsAsText(text);
}

BOOL CGRZReportControl::RecordsFromText(const char* text, CGRZReportRecords* records)
{
    return m_recordTransfer.RecordsFromText(text, records);
}

CGRZReportRecord* CGRZReportControl::RecordFromTextLine(const CString& line)
{
    return m_recordTransfer.RecordFromTextLine(line);
}

BOOL CGRZReportControl::WriteSelectedRecords(CGRZPropExchange* px)
{
    return m_recordTransfer.WriteSelectedRecords(px);
}

BOOL CGRZReportControl::ReadPastedRecords(CGRZPropExchange* px, CGRZReportRecords* records)
{
    return m_recordTransfer.ReadPastedRecords(px, records);
}

void CGRZReportControl::BeginRecordDrag(POINT pressPoint)
{
    m_recordTransfer.BeginRecordDrag(pressPoint);
}

DROPEFFECT CGRZReportControl::RunRecordDragLoop(COleDataSource* source, DROPEFFECT allowedEffects)
{
    return m_recordTransfer.RunRecordDragLoop(source, allowedEffects);
}

DROPEFFECT CGRZReportControl::HandleDragOver(COleDataObject* data, DWORD keyState, POINT point, int phase)
{
    return m_recordTransfer.HandleDragOver(data, keyState, point, phase);
}

BOOL CGRZReportControl::HandleDrop(COleDataObject* data, DROPEFFECT dropEffect, POINT point)
{
    return m_recordTransfer.HandleDrop(data, dropEffect, point);
}

BOOL CGRZReportControl::DropRecords(COleDataObject* data, DROPEFFECT dropEffect, POINT point)
{
    return m_recordTransfer.DropRecords(data, dropEffect, point);
}

// [SECTION] Notifications

LRESULT CGRZReportControl::NotifyOwner(int code, NMHDR* record)
{
    // The record is filled in here and sent synchronously, so callers can keep it on their stack
    // and read the owner's changes afterwards. `record` may be the header inside a larger
    // structure, which the owner recognises by the code. Without a window or an owner the answer
    // is 0, the same as from an owner that does nothing.
    if (!GetSafeHwnd())
        return 0;
    NMHDR plain = {};
    if (!record)
        record = &plain;
    record->hwndFrom = GetSafeHwnd();
    record->idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
    record->code = static_cast<UINT>(code);
    CWnd* owner = GetOwner();
    if (!owner || !owner->GetSafeHwnd())
        return 0;
    return ::SendMessageA(owner->GetSafeHwnd(), WM_NOTIFY, record->idFrom, reinterpret_cast<LPARAM>(record));
}

LRESULT CGRZReportControl::NotifyOwnerItem(CGRZReportRow* row, CGRZReportRecordItem* item, CGRZReportColumn* column,
                                           int code, const POINT* point, int hyperlink)
{
    GRZ_NOTIFY_ITEM record = {};
    record.row = row;
    record.item = item;
    record.column = column;
    record.hyperlink = hyperlink;
    if (point)
        record.point = *point;
    // The owner is told before accessibility clients, so that these find the cell as the owner's
    // handler left it.
    LRESULT answer = NotifyOwner(code, &record.hdr);
    if (code == GRZN_CHECKTOGGLED || code == GRZN_CELLEDITED)
        NotifyAccessibility(code == GRZN_CHECKTOGGLED ? EVENT_OBJECT_STATECHANGE : EVENT_OBJECT_NAMECHANGE, row, column);
    return answer;
}

LRESULT CGRZReportControl::NotifyOwnerItem(const GRZ_REPORTRECORDITEM_ARGS& cell, int code, const POINT* point,
                                           int hyperlink)
{
    return NotifyOwnerItem(cell.row, cell.item, cell.column, code, point, hyperlink);
}

// A null row or column stands for the one focused now, so a caller names just the part that
// changes. The record starts zeroed: without an owner, or when the owner leaves `cancel` alone,
// the change is allowed.
BOOL CGRZReportControl::AskFocusChange(CGRZReportRow* row, CGRZReportColumn* column)
{
    if (!row)
        row = GetFocusedRow();
    if (!column)
        column = m_focusedColumn;
    GRZ_NOTIFY_ITEMREQUEST record = {};
    record.row = row;
    record.column = column;
    // A row without a record, or a request without a column, has no item to report.
    record.item = row && row->GetRecord() && column ? row->GetRecord()->GetItem(column) : nullptr;
    NotifyOwner(GRZN_FOCUSREQUEST, &record.hdr);
    return !record.cancel;
}

// `record` is a copy of the caller's pointer, so an owner that replaces it changes nothing for the
// caller; the texts are shared and can be edited.
LRESULT CGRZReportControl::NotifyCopyingRecord(CGRZReportRecord* record, CStringArray& texts)
{
    GRZ_NOTIFY_RECORDTEXT notification = {};
    notification.record = &record;
    notification.texts = &texts;
    return NotifyOwner(GRZN_COPYINGRECORD, &notification.hdr);
}

// Here the pointer itself is passed by reference: a record that the owner puts into the
// notification reaches the caller.
LRESULT CGRZReportControl::NotifyPastingTextLine(CStringArray& texts, CGRZReportRecord*& record)
{
    GRZ_NOTIFY_RECORDTEXT notification = {};
    notification.record = &record;
    notification.texts = &texts;
    return NotifyOwner(GRZN_PASTINGTEXTLINE, &notification.hdr);
}

LRESULT CGRZReportControl::NotifyPastingRecord(CGRZReportRecord*& record)
{
    GRZ_NOTIFY_RECORD notification = {};
    notification.record = &record;
    return NotifyOwner(GRZN_PASTINGRECORD, &notification.hdr);
}

// [SECTION] Model site

int CGRZReportControl::GetGroupedColumnCount()
{
    return m_header->GetGroupedColumnCount();
}

void CGRZReportControl::ColumnLayoutChanged()
{
    m_header->InvalidateLayout();
}

void CGRZReportControl::ColumnsChanged(int reasons, CGRZReportColumn* column)
{
    // The editor stands in a cell whose column may be about to move or go, so it is closed before
    // the header reacts.
    BeginCellEdit(nullptr);
    m_header->ColumnsChanged(reasons, column);
}

int CGRZReportControl::GetHeaderCaptionWidth(CGRZReportColumn* column)
{
    if (!column)
        return 0;
    // Before the window exists the screen's DC is used, so captions can be measured at any time.
    CClientDC dc(GetSafeHwnd() ? this : nullptr);
    CFont* font = column->GetHeaderFont() ? column->GetHeaderFont() : m_paintManager->GetCaptionFont();
    CDCSelection fontSelection(dc, font);
    // The model measures columns in 96-DPI units.
    return GetDpi().Unscale(dc.GetTextExtent(column->GetCaption()).cx);
}

int CGRZReportControl::GetHeaderIconWidth(CGRZReportColumn* column)
{
    if (!column || column->GetIconID() < 0)
        return 0;
    CGRZImageManagerIcon* icon = m_paintManager->LookupControlImage(this, column->GetIconID());
    return icon ? GetDpi().Unscale(icon->GetWidth()) : 0;
}

// The value is not scaled for DPI; the drawing code passes it through Scale itself.
int CGRZReportControl::GetTreeLevelIndent()
{
    return m_paintManager->GetTreeLevelIndent();
}

BOOL CGRZReportControl::IsMirrorColumnAlignment()
{
    return m_paintManager->GetMirrorColumnAlignment();
}

BOOL CGRZReportControl::IsHeaderUsesColumnAlignment()
{
    return m_paintManager->GetHeaderUsesColumnAlignment();
}

CFont* CGRZReportControl::GetBoldTextFont()
{
    return m_paintManager->GetTextBoldFont();
}

CFont* CGRZReportControl::GetPreviewTextFont()
{
    return m_paintManager->GetPreviewFont();
}

COLORREF CGRZReportControl::GetPreviewTextColor()
{
    return m_paintManager->GetTextColor();
}

// [SECTION] Message handlers

void CGRZReportControl::OnSize(UINT, int, int)
{
    Default();
    UpdateScrollBars();
}

void CGRZReportControl::OnTimer(UINT_PTR id)
{
    // Other timers go to the default handling, and so does a tick that was already queued when the
    // auto-scroll timer was stopped.
    if (id != autoScrollTimerId || !m_scrolling.IsAutoScrollTimerRunning())
    {
        Default();
        return;
    }
    // The position is asked for afresh, because a mouse held still sends no move messages while
    // scrolling has to go on.
    POINT point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    AutoScroll(m_mouseDownPoint, point);
}

// -1 is passed on, since it makes Windows abandon the window. The DPI is applied here because it
// can be asked of a window only once there is one.
int CGRZReportControl::OnCreate(LPCREATESTRUCTA)
{
    if (Default() == -1)
        return -1;
    ApplyDpi(CDpi::ForWindow(m_hWnd));
    return 0;
}

const CDpi& CGRZReportControl::GetDpi() const
{
    return m_paintManager->GetDpi();
}

// Shared by creation and both DPI messages. An unchanged DPI costs nothing. Without a window the
// paint manager alone takes the new value, as there is nothing yet to lay out.
void CGRZReportControl::ApplyDpi(const CDpi& dpi)
{
    if (dpi == GetDpi())
        return;
    // The editors and tips were placed and sized for the old DPI.
    BeginCellEdit(nullptr);
    m_paintManager->SetDpi(dpi);
    if (!GetSafeHwnd())
        return;
    // Widths are kept in 96-DPI units: the same header row holds other units now.
    m_header->DistributeWidths(GetAreaRect(GRZ_AREA_HEADERROW).Width(), 0);
    // The client width in pixels may be the same as before, in which case UpdateLayout does not
    // distribute the columns; that is why it was done explicitly just above.
    UpdateLayout();
    UpdateScrollBars();
    Redraw();
}

LRESULT CGRZReportControl::OnDpiChanged(WPARAM wParam, LPARAM)
{
    ApplyDpi(CDpi::FromDpiChanged(wParam));
    return 0;
}

LRESULT CGRZReportControl::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    // This message reaches child windows and carries no DPI, so the value is asked of the window
    // itself.
    ApplyDpi(CDpi::ForWindow(m_hWnd));
    return 0;
}

void CGRZReportControl::OnSysColorChange()
{
    Default();
    // Reloaded before the layout is marked stale and redrawn, so that both work with the new
    // values.
    m_paintManager->ReloadMetrics();
    // The header's heights follow the metrics.
    m_header->InvalidateLayout();
    Redraw();
}

void CGRZReportControl::OnSetFocus(CWnd*)
{
    Default();
    Redraw();
    NotifyAccessibility(EVENT_OBJECT_FOCUS);
}

void CGRZReportControl::OnKillFocus(CWnd*)
{
    Default();
    // Scrolling by timer belongs to a mouse drag in this control and must not run on once the
    // focus has gone elsewhere.
    StopAutoScrollTimer();
    Redraw();
}

void CGRZReportControl::OnStyleChanged(int, LPSTYLESTRUCT)
{
    Default();
    Redraw();
}

void CGRZReportControl::OnEnable(BOOL)
{
    UpdateScrollBars();
}
