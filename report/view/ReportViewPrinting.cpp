// The report view's printing.
//
// [SECTION] Job           OnPreparePrinting -> OnBeginPrinting (page count for "&P") -> pages -> OnEndPrinting
// [SECTION] Page          OnPrepareDC -> OnPrint (grayscale) -> PrintCurrentPage -> PrintPage
// [SECTION] Report body   PrintReport -> column header -> header records -> PrintRows -> rows' Draw
//                         -> footer records -> column footer -> frame
// [SECTION] Page count    Paginate (invisible pages behind "Calculating pages...")
// [SECTION] Page setup    OnFilePageSetup
//
// Pages are drawn in logical units of 1/96 inch, so that the control's own drawing
// (paint manager, rows, items) prints as it paints one screen pixel at 96 DPI; while a
// page is drawn the paint manager takes its fonts and sizes at 96, whatever the screen's.
#include "report/view/ReportView.h"

#include "framework/app/FrameWnd.h"
#include "framework/app/PrintInfo.h"
#include "framework/app/WinApp.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/parts/ReportHeader.h"
#include "report/view/PrintPageHeaderFooter.h"
#include "report/view/PrintingDialog.h"
#include "report/view/ReportPageSetupDialog.h"
#include "report/view/ReportViewPrintOptions.h"
#include "report/view/ReportViewResource.h"

#include <algorithm>
#include <climits>

namespace
{
// As a target for Paginate this means counting to the end of the report, where running out of rows
// is success and not failure.
const UINT allPages = 0xFFFF;
const COLORREF white = RGB(255, 255, 255);
} // namespace

// [SECTION] Job

BOOL CGRZReportView::OnPreparePrinting(CPrintInfo* info)
{
    // The print dialog offers its Selection choice only while this flag is clear, so it is cleared
    // just when there are selected rows to print.
    if (ReportControl().GetSelectedRows()->GetCount() > 0)
        info->m_pd.Flags &= ~PD_NOSELECTION;
    // Has to be set before DoPreparePrinting, which decides there whether to show the dialog.
    info->m_bDirect = m_printDirect;
    if (!DoPreparePrinting(info))
        return FALSE;
    // Known only once the dialog has closed. NextPrintedRow and PrintRows read it for the rest of
    // the job.
    m_printSelectionOnly = info->PrintSelection();
    return TRUE;
}

void CGRZReportView::OnBeginPrinting(CDC* dc, CPrintInfo* info)
{
    // Page 1 starts at row 0. From here on the vector's size is the number of the last page whose
    // start is known, and each page laid out at the end adds the start of the one after it.
    m_pageStarts.clear();
    m_pageStarts.push_back(0);
    if (m_printOptions->GetPageHeader()->GetFormatString().Find("&P") < 0 &&
        m_printOptions->GetPageFooter()->GetFormatString().Find("&P") < 0)
        return;
    // The total is printed on every page: count them all first.
    UINT currentPage = info->m_nCurPage;
    // Paginate takes its target page from m_nCurPage, so the caller's value is set aside and put
    // back below.
    info->m_nCurPage = allPages;
    // The last entry is where a further page would start, so it is not counted: starts of 0, 40,
    // 80 and 100 for 100 rows make three pages.
    if (Paginate(dc, info))
        info->SetMaxPage(static_cast<UINT>(m_pageStarts.size() - 1));
    info->m_nCurPage = currentPage;
}

void CGRZReportView::OnEndPrinting(CDC*, CPrintInfo*)
{
    // Page starts hold for one job only, since rows and paper may differ in the next.
    m_pageStarts.clear();
    m_printBitmap.DeleteObject();
    m_printBitmapSize = CSize();
}

// [SECTION] Page

int CGRZReportView::NextPrintedRow(int row)
{
    CGRZReportRows* rows = ReportControl().GetRows();
    // When everything prints, the index comes back unchanged, even past the end; with a selection,
    // the row count comes back if no selected row is left. Callers therefore compare the result
    // with the row count.
    if (!m_printSelectionOnly)
        return row;
    for (; row < rows->GetCount(); ++row)
        if (rows->GetAt(row) && rows->GetAt(row)->IsSelected())
            break;
    return row;
}

void CGRZReportView::OnPrepareDC(CDC* dc, CPrintInfo* info)
{
    // Without print info this is not a print job, and the device context keeps its mapping.
    if (!info)
        return;
    int rowCount = ReportControl().GetRows()->GetCount();
    UINT known = static_cast<UINT>(m_pageStarts.size());
    // A report without rows still prints one page, with its headers and footers.
    if (info->m_nCurPage == 1 && rowCount == 0)
        info->m_bContinuePrinting = TRUE;
    else if (info->m_nCurPage == known)
        // A page starts only where rows are left to print.
        info->m_bContinuePrinting = NextPrintedRow(static_cast<int>(m_pageStarts[known - 1])) < rowCount;
    else if (info->m_nCurPage > known)
        info->m_bContinuePrinting = Paginate(dc, info);

    // The mode must be set before the extents, which the fixed mapping modes ignore.
    dc->SetMapMode(MM_ANISOTROPIC);
    // Maps 96 logical units to one inch of device pixels: on a 600 DPI printer a row 16 units high
    // becomes 100 pixels.
    dc->SetViewportExt(dc->GetDeviceCaps(LOGPIXELSX), dc->GetDeviceCaps(LOGPIXELSY));
    dc->SetWindowExt(96, 96);
    dc->SetWindowOrg(0, 0);
    CGRZReportControl& control = ReportControl();
    if (control.GetSafeHwnd() && (control.GetExStyle() & WS_EX_RTLREADING))
        dc->SetTextAlign(dc->GetTextAlign() | TA_RTLREADING);
    // Mirrors the horizontal axis for the whole page, whereas the alignment flag above affects
    // only the reading order of text.
    if (control.GetSafeHwnd() && control.IsRightToLeft())
        ::SetLayout(*dc, LAYOUT_RTL);
}

void CGRZReportView::OnPrint(CDC* dc, CPrintInfo* info)
{
    CRect page = info->m_rectDraw;
    page.NormalizeRect();
    CRect margins = m_printOptions->GetMarginsLP(dc);
    page.DeflateRect(margins.left, margins.top, margins.right, margins.bottom);

    if (!m_printOptions->GetGrayscalePrinting())
    {
        PrintCurrentPage(dc, info, page);
        return;
    }

    // Grayscale: the page is drawn into a bitmap, turned grey, lightened and copied out.
    CSize size(std::max<int>(page.Width(), 1), std::max<int>(page.Height(), 1));
    // The bitmap is reused from page to page and made anew only when the size of the printed area
    // changes. It has one pixel per logical unit, so an area of 8 by 10 inches takes 768 by 960
    // pixels.
    if (!m_printBitmap.GetSafeHandle() || m_printBitmapSize != size)
    {
        m_printBitmap.DeleteObject();
        BITMAPINFO bitmapInfo = {};
        bitmapInfo.bmiHeader.biSize = sizeof(bitmapInfo.bmiHeader);
        bitmapInfo.bmiHeader.biWidth = size.cx;
        // A negative height stores the rows from the top down.
        bitmapInfo.bmiHeader.biHeight = -size.cy;
        bitmapInfo.bmiHeader.biPlanes = 1;
        // Four bytes per pixel leave no padding at the end of a row, so the loop below can walk
        // the bitmap as one run of pixels.
        bitmapInfo.bmiHeader.biBitCount = 32;
        void* bits = nullptr;
        m_printBitmap.Attach(::CreateDIBSection(nullptr, &bitmapInfo, DIB_RGB_COLORS, &bits, nullptr, 0));
        m_printBitmapSize = size;
    }
    // The pixel address is asked for on every page, because `bits` is gone when the bitmap is
    // reused.
    DIBSECTION section = {};
    if (!m_printBitmap.GetSafeHandle() || !::GetObjectA(m_printBitmap, sizeof(section), &section) ||
        !section.dsBm.bmBits)
    {
        // Without a usable bitmap the page is still printed, directly and in colour.
        PrintCurrentPage(dc, info, page);
        return;
    }
    {
        // The block ends this memory DC before the pixels are read and changed.
        CMemoryDC memory(dc, m_printBitmap);
        memory.SetPrinting(TRUE);
        memory.FillSolidRect(0, 0, size.cx, size.cy, white);
        PrintCurrentPage(&memory, info, CRect(0, 0, size.cx, size.cy));
    }
    ::GdiFlush();
    // 0 leaves the greys as they are and 255 turns everything white; the clamp keeps the sum below
    // within a byte.
    int lightness = std::clamp(m_printOptions->GetGrayscaleLightness(), 0, 255);
    auto* pixel = static_cast<BYTE*>(section.dsBm.bmBits);
    for (long n = 0; n < static_cast<long>(size.cx) * size.cy; ++n, pixel += 4)
    {
        // The bytes are in the order blue, green, red. The weights add up to 1000, so white stays
        // 255 and pure red becomes 76.
        int grey = (pixel[2] * 299 + pixel[1] * 587 + pixel[0] * 114) / 1000;
        // Moves the grey towards white by lightness/255 of the remaining distance: 76 with a
        // lightness of 51 becomes 76 + 179 * 51 / 255 = 111.
        grey = std::min(grey + (255 - grey) * lightness / 255, 255);
        pixel[0] = pixel[1] = pixel[2] = static_cast<BYTE>(grey);
    }
    CMemoryDC memory(dc, m_printBitmap);
    // The target is in logical units, so the printer's mapping enlarges the bitmap to its real
    // size on paper.
    dc->StretchBlt(page.left, page.top, page.Width(), page.Height(), &memory, 0, 0, size.cx, size.cy, SRCCOPY);
}

void CGRZReportView::PrintCurrentPage(CDC* dc, CPrintInfo* info, CRect rect)
{
    UINT page = info->m_nCurPage;
    // A page whose start is unknown prints nothing and records nothing.
    if (page < 1 || page > m_pageStarts.size())
        return;
    int next = PrintPage(dc, info, rect, static_cast<int>(m_pageStarts[page - 1]));
    // The row after this page is the start of the next. It is appended for the last known page and
    // overwritten when an earlier page is drawn again: page 2 writes entry 2, the start of page 3.
    if (page == m_pageStarts.size())
        m_pageStarts.push_back(static_cast<UINT>(next));
    else
        m_pageStarts[page] = static_cast<UINT>(next);
}

CString CGRZReportView::GetPrintWindowTitle() const
{
    CString title;
    // The frame's caption comes first, then the owner's; with neither, the title is empty.
    if (CFrameWnd* frame = GetParentFrame())
        frame->GetWindowText(title);
    else if (CWnd* owner = GetOwner())
        owner->GetWindowText(title);
    return title;
}

int CGRZReportView::PrintPage(CDC* dc, CPrintInfo* info, CRect rect, int startRow)
{
    // INT_MAX lies past every row, so OnPrepareDC finds nothing left for a following page.
    if (!dc || !dc->GetSafeHdc() || !info)
        return INT_MAX;
    // The screen's layout first, at the screen's DPI: the page shares out its widths.
    CGRZReportControl& control = ReportControl();
    if (control.GetReportHeader()->IsLayoutStale() && control.GetSafeHwnd())
        control.UpdateLayout();
    // Holds the paint manager at the page's metrics until this method returns, so it must come
    // after the screen layout above and cover all the drawing below.
    CGRZReportPaintManager::CPageMetrics pageMetrics(*control.GetPaintManager());

    CGRZPrintPageHeaderFooter* header = m_printOptions->GetPageHeader();
    CGRZPrintPageHeaderFooter* footer = m_printOptions->GetPageFooter();
    CString title = GetPrintWindowTitle();
    header->FormatTexts(info, title);
    footer->FormatTexts(info, title);

    dc->SetBkColor(white);
    // The footer goes first because the body can only be placed once footerRect.top is known. The
    // rectangle is set back to the full page before the footer is drawn after the body.
    CRect footerRect = rect;
    footer->Draw(dc, footerRect, TRUE);
    CRect headerRect = rect;
    header->Draw(dc, headerRect);

    // Leaves two units between the body and the page header and footer.
    CRect body(rect.left, headerRect.bottom + 2, rect.right, footerRect.top - 2);
    int next = PrintReport(dc, info, body, startRow);

    dc->SetBkColor(white);
    footerRect = rect;
    footer->Draw(dc, footerRect);
    return next;
}

// [SECTION] Report body

CGRZReportColumnLayout CGRZReportView::GetPrintColumns(int left, int width)
{
    CGRZReportHeader* header = ReportControl().GetReportHeader();
    // Fixed columns keep their width; the others share the rest as on screen, each at
    // least its minimum and the last taking what is left.
    CGRZReportColumnLayout columns(left);
    for (int n = 0; n < header->GetLaidOutCount(); ++n)
    {
        CGRZReportColumn* column = header->GetLaidOutColumn(n);
        columns.Add(column, column->GetAutoWidth(width));
    }
    return columns;
}

void CGRZReportView::PrintColumnHeaders(CDC* dc, CRect rect, const CGRZReportColumnLayout& columns)
{
    CGRZReportControl& control = ReportControl();
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    // The background covers the whole strip first, and the column cells are painted over it.
    paintManager->PaintHeaderBackground(dc, rect);
    for (const CGRZReportColumnLayout::Place& place : columns.GetDrawingOrder())
        paintManager->PaintColumnHeader(dc, place.column, control.GetReportHeader(),
                                        CRect(place.left, rect.top, place.left + place.width, rect.bottom), FALSE);
}

void CGRZReportView::PrintColumnFooters(CDC* dc, CRect rect, const CGRZReportColumnLayout& columns)
{
    CGRZReportControl& control = ReportControl();
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    paintManager->PaintHeaderBackground(dc, rect);
    // Uses the same places as the headers and rows, which keeps the footer cells under their
    // columns.
    for (const CGRZReportColumnLayout::Place& place : columns.GetDrawingOrder())
        paintManager->PaintColumnFooter(dc, place.column, control.GetReportHeader(),
                                        CRect(place.left, rect.top, place.left + place.width, rect.bottom));
}

int CGRZReportView::PrintFixedRows(CDC* dc, CGRZReportRows* rows, int left, int top, int right, int bottom,
                                   const CGRZReportColumnLayout& columns)
{
    int y = top;
    for (int n = 0; n < rows->GetCount(); ++n)
    {
        CGRZReportRow* row = rows->GetAt(n);
        // This height has no preview in it, and Draw is accordingly given a preview height of 0.
        int height = row->GetHeight(dc, right - left);
        // Stops at the first row that does not fit whole. With rows of 18 units and 50 units of
        // room, two print and 36 is returned.
        if (y + height > bottom)
            break;
        row->Draw(dc, CRect(left, y, right, y + height), 0, columns, FALSE);
        y += height;
    }
    return y - top;
}

int CGRZReportView::PrintReport(CDC* dc, CPrintInfo*, CRect rect, int startRow)
{
    CGRZReportControl& control = ReportControl();
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    // A hidden header or footer row has height 0, which also serves below as the sign not to paint
    // it.
    int headerHeight = control.GetShowHeaderRow() ? paintManager->MeasureHeaderRow(&control, dc) : 0;
    int footerHeight = control.GetShowFooterRow() ? paintManager->MeasureFooterRow(&control, dc) : 0;

    // Keeps one unit free on each side for the frame drawn at the end.
    CRect inner = rect;
    inner.DeflateRect(1, 1);
    // Computed once per page and shared by headers, records, rows and footers, so that their
    // columns line up.
    const CGRZReportColumnLayout columns = GetPrintColumns(inner.left, inner.Width());
    // A body with less room than it needs prints what fits.
    CDCSavedState state(*dc);
    dc->IntersectClipRect(&rect);
    int top = inner.top;
    if (headerHeight > 0)
    {
        PrintColumnHeaders(dc, CRect(inner.left, top, inner.right, top + headerHeight), columns);
        top += headerHeight;
    }
    // Room for the column footer is taken off before anything else is placed.
    int bottom = inner.bottom - footerHeight;

    CGRZReportRows* headerRows = control.GetHeaderRows();
    // Without the repeat option the header records appear only on the page that starts at row 0.
    if (control.GetShowHeaderRecords() && headerRows->GetCount() > 0 &&
        (startRow == 0 || m_printOptions->GetRepeatHeaderRecords()))
    {
        top += PrintFixedRows(dc, headerRows, inner.left, top, inner.right, bottom, columns);
        int divider = control.GetHeaderRecordsDividerHeight();
        paintManager->PaintRecordsDivider(dc, CRect(inner.left, top, inner.right, top + divider), &control, TRUE,
                                          FALSE);
        top += divider;
    }

    CGRZReportRows* footerRows = control.GetFooterRows();
    BOOL hasFooterRecords = control.GetShowFooterRecords() && footerRows->GetCount() > 0;
    int footerRecordsHeight = 0;
    if (hasFooterRecords)
    {
        for (int n = 0; n < footerRows->GetCount(); ++n)
            footerRecordsHeight += footerRows->GetAt(n)->GetHeight(dc, inner.Width());
        footerRecordsHeight += control.GetFooterRecordsDividerHeight();
    }
    // Footer records get reserved room only when they repeat: with a bottom of 900 and 60 units of
    // records and divider, the rows end at 840. Otherwise the rows may use the whole space.
    int rowsBottom = bottom - (hasFooterRecords && m_printOptions->GetRepeatFooterRecords() ? footerRecordsHeight : 0);

    int printedHeight = 0;
    int next = PrintRows(dc, inner.left, top, inner.right, rowsBottom, startRow, &printedHeight, columns);
    int y = top + printedHeight;
    // A page without room for any row still takes one, clipped away, so that the job ends.
    int first = NextPrintedRow(startRow);
    // With a selection the forced step counts from the first selected row: for a start at 10 and
    // the first selected row at 14, the next page begins at 15.
    if (next <= first && first < control.GetRows()->GetCount())
        next = first + 1;

    // The footer records print only if all of them fit with their divider, directly below the last
    // row and not at the bottom of the body.
    if (hasFooterRecords && y + footerRecordsHeight <= bottom)
    {
        int divider = control.GetFooterRecordsDividerHeight();
        paintManager->PaintRecordsDivider(dc, CRect(inner.left, y, inner.right, y + divider), &control, FALSE, FALSE);
        PrintFixedRows(dc, footerRows, inner.left, y + divider, inner.right, bottom, columns);
    }
    if (footerHeight > 0)
        PrintColumnFooters(dc, CRect(inner.left, inner.bottom - footerHeight, inner.right, inner.bottom), columns);

    // The frame comes last, over whatever was drawn at the edges, and lies in the unit that
    // `inner` left free.
    CBrush black;
    black.CreateSolidBrush(RGB(0, 0, 0));
    dc->FrameRect(&rect, &black);
    return next;
}

int CGRZReportView::GetPrintedRowHeight(CDC* dc, CGRZReportRow* row, int width, int* previewHeight)
{
    int preview = 0;
    // A row without a record has no preview item to measure, so its preview counts as 0.
    if (row->HasPreview() && row->GetRecord())
        preview = ReportControl().MeasurePreviewHeight(row->GetRecord()->GetPreviewItem(), dc, row, width);
    if (previewHeight)
        *previewHeight = preview;
    // PrintRows and FitsWithItsFirstRow both advance by this sum, which keeps their idea of what
    // fits the same.
    return row->GetHeight(dc, width) + preview;
}

BOOL CGRZReportView::FitsWithItsFirstRow(CDC* dc, int index, int top, int bottom, int width)
{
    CGRZReportRows* rows = ReportControl().GetRows();
    CGRZReportRow* row = rows->GetAt(index);
    int y = top + GetPrintedRowHeight(dc, row, width);
    // Down through nested group rows to the first row that is not one.
    while (row->IsGroupRow())
    {
        // Rows the job does not print are passed over, so a group is judged by the first row that
        // will really appear below it.
        index = NextPrintedRow(index + 1);
        CGRZReportRow* next = index < rows->GetCount() ? rows->GetAt(index) : nullptr;
        // A row no deeper in the tree than the group lies outside it, and only the group row
        // itself has to fit.
        if (!next || next->GetTreeDepth() <= row->GetTreeDepth())
            return y <= bottom; // collapsed or holding nothing printed
        y += GetPrintedRowHeight(dc, next, width);
        // For example, a group at 700 and a nested group, 20 units each, followed by a row of 18
        // reach 758; with a bottom of 750 the groups move to the next page.
        if (y > bottom)
            return FALSE;
        row = next;
    }
    return y <= bottom;
}

int CGRZReportView::PrintRows(CDC* dc, int left, int top, int right, int bottom, int startRow, int* height,
                              const CGRZReportColumnLayout& columns)
{
    CGRZReportRows* rows = ReportControl().GetRows();
    int y = top;
    int index = startRow;
    BOOL printedAny = FALSE;
    for (; index < rows->GetCount(); ++index)
    {
        CGRZReportRow* row = rows->GetAt(index);
        // Skipped rows take no room, but the index still moves past them.
        if (!row || (m_printSelectionOnly && !row->IsSelected()))
            continue;
        int previewHeight = 0;
        int rowHeight = GetPrintedRowHeight(dc, row, right - left, &previewHeight);
        if (y + rowHeight > bottom)
        {
            // A row taller than the whole body prints clipped on a page of its own;
            // otherwise no page could ever hold it.
            if (printedAny || y >= bottom)
                break;
            CDCSavedState state(*dc);
            dc->IntersectClipRect(left, y, right, bottom);
            row->Draw(dc, CRect(left, y, right, y + rowHeight), previewHeight, columns, FALSE);
            // The page counts as full, and the index moves on so that the clipped row is not
            // printed again.
            y = bottom;
            ++index;
            break;
        }
        // The test for printedAny matters: a group that opens a page prints even if its first row
        // does not fit, because moving it on again would never get further.
        if (printedAny && row->IsGroupRow() && !FitsWithItsFirstRow(dc, index, y, bottom, right - left))
            break;
        row->Draw(dc, CRect(left, y, right, y + rowHeight), previewHeight, columns, FALSE);
        printedAny = TRUE;
        y += rowHeight;
    }
    if (height)
        *height = y - top;
    // Either the first row that did not fit or, at the end of the report, the row count.
    return index;
}

// [SECTION] Page count

BOOL CGRZReportView::Paginate(CDC* dc, CPrintInfo* info)
{
    CFrameWnd* frame = GetParentFrame();
    CGRZPrintingDialog dialog(frame ? static_cast<CWnd*>(frame) : this);
    // If the dialog cannot be created, the count goes on without it.
    BOOL dialogShown = dialog.Create(frame ? static_cast<CWnd*>(frame) : this);
    if (dialogShown)
    {
        CString title = GetPrintWindowTitle();
        ::SetDlgItemTextA(dialog, GRZ_IDC_PRINTING_TITLE, title);
        ::SetDlgItemTextA(dialog, GRZ_IDC_PRINTING_DEVICE, info->GetDeviceName());
        ::SetDlgItemTextA(dialog, GRZ_IDC_PRINTING_PORT, info->GetPortName());
        dialog.ShowWindow(SW_SHOW);
        dialog.UpdateWindow();
    }

    UINT target = info->m_nCurPage;
    CRect savedDraw = info->m_rectDraw;
    BOOL savedGrayscale = m_printOptions->GetGrayscalePrinting();
    // Counted pages are invisible, so the detour through the grayscale bitmap is skipped; the
    // setting is restored before returning.
    m_printOptions->SetGrayscalePrinting(FALSE);
    BOOL cancelled = FALSE;
    BOOL reached = FALSE;
    {
        CDCSavedState savedState(*dc);
        // Nothing of the counted pages reaches the paper.
        CRgn nothing;
        // An empty clip region lets the normal drawing code run and measure without leaving a
        // mark.
        nothing.CreateRectRgn(0, 0, 0, 0);
        dc->SelectClipRgn(&nothing);
        // Begins with the last page whose start is known, since laying it out yields the next
        // start. From a single known start and a target of 5, pages 1 to 4 are laid out and the
        // start of page 5 is found.
        UINT page = static_cast<UINT>(m_pageStarts.size());
        for (; page < target; ++page)
        {
            info->m_nCurPage = page;
            OnPrepareDC(dc, info);
            // The rows ran out before the target, which leaves `reached` FALSE.
            if (!info->m_bContinuePrinting)
                break;
            char number[16];
            wsprintfA(number, "%u", page);
            if (dialogShown)
                ::SetDlgItemTextA(dialog, GRZ_IDC_PRINTING_PAGE, number);
            // The device's printable area in pixels, converted to logical units; this needs the
            // mapping OnPrepareDC has just set.
            info->m_rectDraw.SetRect(0, 0, dc->GetDeviceCaps(HORZRES), dc->GetDeviceCaps(VERTRES));
            dc->DPtoLP(&info->m_rectDraw);
            // Selected again after OnPrepareDC, so that clipping changed there cannot let a
            // counted page show.
            dc->SelectClipRgn(&nothing);
            OnPrint(dc, info);
            // Gives the Cancel button its chance once per page, after the page's successor has
            // been recorded.
            if (!CGRZPrintingDialog::PumpMessages())
            {
                cancelled = TRUE;
                break;
            }
        }
        // Only a loop that ran to its end gets here with page equal to the target; both breaks
        // leave it lower.
        reached = page >= target;
    }
    if (dialogShown)
        dialog.DestroyWindow();

    // Running out of rows is a failure when one particular page was wanted, but the expected end
    // when counting all pages.
    BOOL result = !cancelled && (reached || target == allPages);
    m_printOptions->SetGrayscalePrinting(savedGrayscale);
    info->m_nCurPage = target;
    info->m_rectDraw = savedDraw;
    // Tells the print loop whether to go on, replacing the value the last counted page left
    // behind.
    info->m_bContinuePrinting = result;
    return result;
}

// [SECTION] Page setup

void CGRZReportView::OnFilePageSetup()
{
    CGRZReportPageSetupDialog dialog(m_printOptions, this);
    dialog.m_psd.Flags |= PSD_MARGINS;
    CWinApp* app = GetApp();
    if (app)
    {
        // Opens the dialog on the application's current printer; without an application object the
        // handles stay null and the system's default printer is used.
        dialog.m_psd.hDevMode = app->GetDevMode();
        dialog.m_psd.hDevNames = app->GetDevNames();
    }
    if (dialog.DoModal() != IDOK)
        return;
    // The handles are read back from the record because the dialog may have changed them. Formats
    // and margins are already stored by DoModal.
    if (app)
        app->SelectPrinter(dialog.m_psd.hDevNames, dialog.m_psd.hDevMode);
}
