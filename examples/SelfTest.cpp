/*
 * Checks a filled report by its rows and by its pixels, and checks that a saved layout can be
 * restored. CheckReport walks the rows for grouping and order, then has the control paint into a
 * CPicture and looks for text in the recipient cells. CheckLayoutRoundTrip saves one report's
 * layout, rearranges the other and loads the layout into it. Failures are gathered so that one run
 * can print several; a missing picture or an empty layout ends a check early.
 */
#include "SelfTest.h"

#include "ExampleReport.h"
#include "framework/ole/OleDateTime.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"

#include <algorithm>
#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace SelfTest
{
namespace
{
using ExampleReport::columnDue;
using ExampleReport::columnKind;
using ExampleReport::columnRecipient;

// Pixels of text a cell with a recipient's name holds at the least.
const int minimumInkPixels = 20;
// No control draws this colour: a pixel that keeps it was never painted.
const DWORD unpaintedPixel = 0x00FE01FE;

// Hands the condition back so that callers can gather results with &=. That is a bitwise AND, so
// the condition must be 0 or 1: a true value of 2 would turn passed into 0.
BOOL Check(BOOL condition, const char* report, const char* what)
{
    if (!condition)
        std::fprintf(stderr, "self-test: %s: %s\n", report, what);
    return condition;
}

std::string KindOf(CGRZReportRecord* record)
{
    auto* item = dynamic_cast<CGRZReportRecordItemText*>(record->GetItem(columnKind));
    return item ? std::string(item->GetValue()) : std::string();
}

COleDateTime DueOf(CGRZReportRecord* record)
{
    auto* item = dynamic_cast<CGRZReportRecordItemDateTime*>(record->GetItem(columnDue));
    return item ? item->GetValue() : COleDateTime();
}

// The control's client area drawn by WM_PRINTCLIENT into a 32-bit top-down DIB section.
class CPicture
{
public:
    // On failure the constructor returns with m_pixels still null, which IsMade reports; the
    // destructor frees whichever handles were made.
    explicit CPicture(CGRZReportControl& report)
    {
        CRect client;
        report.GetClientRect(&client);
        m_width = client.Width();
        m_height = client.Height();
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof(info.bmiHeader);
        info.bmiHeader.biWidth = m_width;
        // The negative height puts the top row first, and 32-bit rows need no padding, so pixel
        // (x, y) is at y * width + x: in a picture 500 pixels wide, (3, 2) is at 1003.
        info.bmiHeader.biHeight = -m_height;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        info.bmiHeader.biCompression = BI_RGB;
        void* bits = nullptr;
        m_dc = ::CreateCompatibleDC(nullptr);
        m_bitmap = ::CreateDIBSection(m_dc, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
        if (!m_dc || !m_bitmap || m_width <= 0 || m_height <= 0)
            return;
        m_pixels = static_cast<DWORD*>(bits);
        std::fill(m_pixels, m_pixels + m_width * m_height, unpaintedPixel);
        m_previous = ::SelectObject(m_dc, m_bitmap);
        // GDI may still hold batched drawing when the control has finished painting, so GdiFlush
        // has to run before the pixels are read directly.
        report.SendMessage(WM_PRINTCLIENT, reinterpret_cast<WPARAM>(m_dc), PRF_CLIENT | PRF_ERASEBKGND);
        ::GdiFlush();
    }
    ~CPicture()
    {
        // A bitmap cannot be deleted while it is selected into a DC, so the previous one goes back
        // first.
        if (m_previous)
            ::SelectObject(m_dc, m_previous);
        if (m_bitmap)
            ::DeleteObject(m_bitmap);
        if (m_dc)
            ::DeleteDC(m_dc);
    }
    CPicture(const CPicture&) = delete;
    CPicture& operator=(const CPicture&) = delete;

    BOOL IsMade() const { return m_pixels != nullptr; }

    // Needs a made picture, as CountInk does: both read m_pixels without a null test.
    int CountUnpainted() const
    {
        return static_cast<int>(std::count(m_pixels, m_pixels + m_width * m_height, unpaintedPixel));
    }

    // Pixels inside the rectangle other than its most common colour (the cell's background).
    int CountInk(const RECT& rect) const
    {
        CRect inside;
        const CRect bounds(0, 0, m_width, m_height);
        // Clipping keeps the pixel index inside the bitmap; a cell wholly outside the picture has
        // no ink.
        if (!::IntersectRect(&inside, &rect, &bounds))
            return 0;
        std::map<DWORD, int> colours;
        // The top byte is masked off because it carries no colour in a BI_RGB bitmap.
        for (int y = inside.top; y < inside.bottom; ++y)
            for (int x = inside.left; x < inside.right; ++x)
                ++colours[m_pixels[y * m_width + x] & 0x00FFFFFF];
        int background = 0;
        for (const auto& colour : colours)
            background = std::max(background, colour.second);
        // A 100 by 20 cell with 1900 pixels of its commonest colour has 2000 - 1900 = 100 ink
        // pixels; a cell of one colour has 0.
        return inside.Width() * inside.Height() - background;
    }

private:
    int m_width = 0;
    int m_height = 0;
    HDC m_dc = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_previous = nullptr;
    DWORD* m_pixels = nullptr;
};
} // namespace

BOOL CheckReport(CGRZReportControl& report, const char* name)
{
    BOOL passed = Check(report.GetRecords()->GetCount() == ExampleReport::deliveryCount, name,
                        "the report does not hold the example's deliveries");

    // The rows: one group row per kind, each delivery once, by kind and then by due date.
    CGRZReportRows* rows = report.GetRows();
    int groupRows = 0;
    std::set<CGRZReportRecord*> listed;
    std::set<std::string> kindsDone;
    CGRZReportRecord* previous = nullptr;
    for (int index = 0; index < rows->GetCount(); ++index)
    {
        CGRZReportRow* row = rows->GetAt(index);
        if (row->IsGroupRow())
        {
            ++groupRows;
            continue;
        }
        CGRZReportRecord* record = row->GetRecord();
        if (!record)
            continue;
        listed.insert(record);
        // A record that starts a new run must bring a kind not seen before: with Letter, Letter,
        // Parcel, Letter the last insert finds Letter already there and the check fails. Within a
        // run, equal due dates pass.
        if (previous && KindOf(previous) == KindOf(record))
            passed &= Check(DueOf(previous) <= DueOf(record), name, "a group is not sorted by due date");
        else
            passed &= Check(kindsDone.insert(KindOf(record)).second, name, "a kind is listed in two places");
        previous = record;
    }
    passed &= Check(groupRows == ExampleReport::kindCount, name, "the rows are not grouped by kind");
    passed &= Check(static_cast<int>(listed.size()) == ExampleReport::deliveryCount, name,
                    "not every delivery has a row");

    // The picture: the whole client area painted, and each delivery's recipient drawn in
    // its cell (painting places the rows on screen, so the cells are read after it).
    CPicture picture(report);
    if (!Check(picture.IsMade(), name, "no picture could be taken"))
        return FALSE;
    passed &= Check(picture.CountUnpainted() == 0, name, "the picture leaves part of the control unpainted");
    CGRZReportColumn* recipientColumn = report.GetColumns()->FindColumn(columnRecipient);
    CGRZReportRows* screenRows = report.GetScreenRows();
    std::set<CGRZReportRecord*> shown;
    for (int index = 0; index < screenRows->GetCount(); ++index)
    {
        CGRZReportRow* row = screenRows->GetAt(index);
        CGRZReportRecord* record = row->IsGroupRow() ? nullptr : row->GetRecord();
        if (!record)
            continue;
        const RECT cell = row->GetItemRect(record->GetItem(recipientColumn));
        // A blank cell does not clear passed here; it keeps the record out of shown, so the count
        // below fails. A control too small to show all nine deliveries fails the same way.
        if (Check(picture.CountInk(cell) >= minimumInkPixels, name, "a recipient's cell is blank in the picture"))
            shown.insert(record);
    }
    passed &= Check(static_cast<int>(shown.size()) == ExampleReport::deliveryCount, name,
                    "the picture does not show every delivery");
    return passed;
}

BOOL CheckLayoutRoundTrip(CGRZReportControl& source, CGRZReportControl& target)
{
    const char* name = "layout";
    std::vector<BYTE> layout = ExampleReport::SaveLayout(source);
    if (!Check(!layout.empty(), name, "the layout could not be saved"))
        return FALSE;

    // The target first gets no groups and a descending recipient sort, so a load that changes
    // nothing cannot pass the checks below.
    CGRZReportColumns* columns = target.GetColumns();
    columns->GetGroupsOrder()->RemoveAll();
    columns->GetSortOrder()->RemoveAll();
    columns->GetSortOrder()->Add(columns->FindColumn(columnRecipient), FALSE);
    target.RebuildRows();

    BOOL passed = Check(ExampleReport::LoadLayout(target, layout), name, "the saved layout could not be read");
    CGRZReportColumnOrder* groups = columns->GetGroupsOrder();
    CGRZReportColumnOrder* sort = columns->GetSortOrder();
    // The expected orders are the ones Fill sets, so the source must still have them. Testing the
    // count first keeps GetAt(0) off an empty order.
    passed &= Check(groups->GetCount() == 1 && groups->GetAt(0)->GetItemIndex() == columnKind, name,
                    "the group order did not come back");
    passed &= Check(sort->GetCount() == 1 && sort->GetAt(0)->GetItemIndex() == columnDue &&
                        sort->GetAt(0)->IsSortedIncreasing(),
                    name, "the sort order did not come back");
    return passed;
}
} // namespace SelfTest
