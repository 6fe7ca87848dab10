/*
 * Implements a group's row: its caption, a cached sort key for it, expansion by mouse, and
 * drawing. Draw fills the metrics in a fixed order, first the caption, then the paint manager's
 * defaults, then NotifyCellMetrics, so the later steps can change what the earlier ones set before
 * PaintGroupRow reads it. OnClick toggles on the expand button and OnDblClick everywhere else on
 * the row.
 */
#include "report/control/ReportGroupRow.h"

#include "framework/core/RefPtr.h"
#include "framework/windows/DC.h"
#include "report/control/ReportColumnLayout.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportRecordItem.h"

IMPLEMENT_DYNAMIC(CGRZReportGroupRow, CGRZReportRow)
IMPLEMENT_DYNAMIC(CGRZReportGroupRow_Batch, CGRZReportGroupRow)

BOOL CGRZReportGroupRow::IsGroupRow() const
{
    return TRUE;
}

CString CGRZReportGroupRow::GetCaption() const
{
    return m_caption;
}

const std::string& CGRZReportGroupRow::GetCaptionSortKey(BOOL ignoreCase) const
{
    // An empty slot means not made yet, so a key that cannot be made is tried again at the next
    // call. SetCaption clears the slots; a derived GetCaption must not change its text without
    // that.
    std::string& key = m_sortKeys[ignoreCase ? 1 : 0];
    if (key.empty())
        key = MakeSortKey(GetCaption(), ignoreCase);
    return key;
}

std::string CGRZReportGroupRow::MakeSortKey(const char* text, BOOL ignoreCase)
{
    // From UTF-16, as the ANSI form reads the text in the system's code page under Wine.
    const std::wstring wide = ToWide(text);
    const int length = static_cast<int>(wide.size());
    const DWORD flags = LCMAP_SORTKEY | (ignoreCase ? NORM_IGNORECASE : 0);
    // A sort key is bytes, whatever the type of the output.
    int size = ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, wide.c_str(), length, nullptr, 0, nullptr, nullptr, 0);
    // A failed size query gives 0 and leaves the key empty. An empty text ends the same way, as
    // LCMapStringEx refuses a length of 0.
    std::string key(static_cast<size_t>(std::max(size, 0)), '\0');
    if (size <= 0 || ::LCMapStringEx(LOCALE_NAME_USER_DEFAULT, flags, wide.c_str(), length,
                                     reinterpret_cast<LPWSTR>(&key[0]), size, nullptr, nullptr, 0) != size)
        key.clear();
    return key;
}

BOOL CGRZReportGroupRow::HasPreview() const
{
    return FALSE;
}

void CGRZReportGroupRow::OnClick(POINT point)
{
    if (PtInRect(&GetExpandButtonRect(), point))
        SetExpanded(!IsExpanded());
}

BOOL CGRZReportGroupRow::OnDblClick(POINT point)
{
    // The button is left out here, because OnClick toggles for it.
    if (!PtInRect(&GetExpandButtonRect(), point))
        SetExpanded(!IsExpanded());
    return CGRZReportRow::OnDblClick(point);
}

void CGRZReportGroupRow::Draw(CDC* dc, const RECT& rect, int, const CGRZReportColumnLayout& columns, BOOL forScreen)
{
    dc->SetBkMode(TRANSPARENT);
    // A group row does not scroll horizontally while columns are frozen.
    CRect row = ShiftedRect(rect, columns.GetOffset());

    GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
    drawArgs.control = m_control;
    drawArgs.row = this;
    drawArgs.dc = dc;
    auto metrics = CRefPtr<GRZ_REPORTRECORDITEM_METRICS>::Adopt(new GRZ_REPORTRECORDITEM_METRICS);
    metrics->caption = GetCaption();
    CGRZReportPaintManager* paintManager = m_control->GetPaintManager();
    paintManager->PrepareGroupRowMetrics(this, metrics.Get(), !forScreen);
    NotifyCellMetrics(&drawArgs, metrics.Get());
    paintManager->PaintGroupRow(dc, this, row, metrics.Get());
}

