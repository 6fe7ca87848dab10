// Cut, copy and paste of records through the Windows clipboard: the records as the record
// stream under "GRZReport_CF_Records" together with their text as CF_TEXT.
#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportRecordBlock.h"

#include <algorithm>
#include <climits>
#include <unordered_map>

namespace {

// The wait cursor while it lives.
class CWaitCursorScope
{
public:
    // SetCursor returns the cursor it replaces. Scopes can nest: CopySelection called from
    // CutSelection saves the wait cursor and puts it back, and the outer scope then restores the
    // original one.
    CWaitCursorScope() : m_previous(::SetCursor(::LoadCursorA(nullptr, IDC_WAIT))) {}
    CWaitCursorScope(const CWaitCursorScope&) = delete;
    CWaitCursorScope& operator=(const CWaitCursorScope&) = delete;
    ~CWaitCursorScope() { ::SetCursor(m_previous); }

private:
    HCURSOR m_previous;
};

// The clipboard opened for a window while it lives.
class CClipboardScope
{
public:
    explicit CClipboardScope(HWND owner) : m_open(::OpenClipboard(owner)) {}
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    ~CClipboardScope()
    {
        // OpenClipboard fails while another window has the clipboard open; closing is due only
        // after a successful open.
        if (m_open)
            ::CloseClipboard();
    }

    BOOL IsOpen() const { return m_open; }
    // Hands the block to the clipboard, or frees it when the clipboard refuses it.
    void Put(UINT format, HGLOBAL block)
    {
        // After a successful SetClipboardData the system owns the block and it must not be freed
        // here. A null block is skipped, since passing null would announce a format to be rendered
        // later.
        if (block && !::SetClipboardData(format, block))
            ::GlobalFree(block);
    }

private:
    BOOL m_open;
};

} // namespace

CLIPFORMAT CGRZReportControl::GetClipboardRecordsFormat()
{
    // Windows gives the same number for the same name throughout a session, so registering once is
    // enough.
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("GRZReport_CF_Records"));
    return format;
}

BOOL CGRZReportControl::CanCopySelection() const
{
    return m_selectedRows && m_selectedRows->GetCount() > 0;
}

BOOL CGRZReportControl::CanCutSelection() const
{
    return CanCopySelection();
}

BOOL CGRZReportControl::CanPasteRecords() const
{
    // PasteRecords reads only CF_TEXT, but Windows converts CF_UNICODETEXT to it on request, so
    // Unicode text counts as well.
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT) ||
           ::IsClipboardFormatAvailable(GetClipboardRecordsFormat());
}

void CGRZReportControl::CopySelection()
{
    CWaitCursorScope wait;
    int rowCount = m_selectedRows ? m_selectedRows->GetCount() : 1;
    // Both forms of the data are made before the clipboard is opened, except for the text block
    // itself, so other programs are locked out only briefly.
    HGLOBAL records = StoreRecordBlock(rowCount, [this](CGRZPropExchange* px) { return WriteSelectedRecords(px); });
    CString text;
    CopyRecordsAsText(text);

    CClipboardScope clipboard(GetSafeHwnd());
    if (!clipboard.IsOpen())
    {
        // Put never saw this block, so it still belongs to this method.
        if (records)
            ::GlobalFree(records);
        return;
    }
    ::EmptyClipboard();
    clipboard.Put(CF_TEXT, StoreTextBlock(text));
    // When no record block could be made, Put skips the null and the text stands alone on the
    // clipboard.
    clipboard.Put(GetClipboardRecordsFormat(), records);
}

void CGRZReportControl::CutSelection()
{
    CWaitCursorScope wait;
    CopySelection();

    CRefPtr<CGRZReportRows> rows = CRefPtr<CGRZReportRows>::Adopt(new CGRZReportRows);
    int smallestIndex = INT_MAX;
    BOOL removed = FALSE;
    if (CollectSelection(nullptr, rows.Get()))
    {
        // The walk goes from the last row to the first: in an ascending list, removing a later row
        // leaves the indexes of the earlier ones as they were. The index is read before the row
        // goes.
        for (int n = rows->GetCount() - 1; n >= 0; --n)
        {
            CGRZReportRow* row = rows->GetAt(n);
            int index = row->GetIndex();
            if (index >= 0)
                smallestIndex = std::min(smallestIndex, index);
            removed |= RemoveRowInPlace(row, FALSE);
        }
    }
    m_selectedRows->Clear();
    if (removed)
    {
        int count = m_rows->GetCount();
        // The focus goes to the row that moved up into the gap, or to the last row when the cut
        // reached the end. Of 10 rows, cutting 4 to 6 leaves 7 and focuses 4; cutting 8 and 9
        // leaves 8 and focuses 7.
        int focusIndex = smallestIndex < count - 1 ? smallestIndex : count - 1;
        SetFocusedRowIndex(CGRZReportRow::kindBody, focusIndex);
        if (CGRZReportRow* row = GetFocusedRow())
        {
            FocusRow(row, FALSE);
            m_selectedRows->Add(row);
        }
    }
    UpdateScrollBars();
    Redraw();
}

void CGRZReportControl::PasteRecords()
{
    CWaitCursorScope wait;
    CGRZReportRecords pasted(FALSE); // one reference per record, handed on to the records
    {
        CClipboardScope clipboard(GetSafeHwnd());
        if (!clipboard.IsOpen())
            return;
        CLIPFORMAT recordsFormat = GetClipboardRecordsFormat();
        // The clipboard keeps ownership of both handles, so they are not freed here, and they must
        // be read before the scope closes the clipboard.
        HGLOBAL records = ::IsClipboardFormatAvailable(recordsFormat) ? ::GetClipboardData(recordsFormat) : nullptr;
        HGLOBAL text = ::IsClipboardFormatAvailable(CF_TEXT) ? ::GetClipboardData(CF_TEXT) : nullptr;
        if (records)
        {
            // A block that cannot be read pastes nothing: the text is not tried instead.
            LoadRecordBlock(records, &pasted, [this](CGRZPropExchange* px, CGRZReportRecords* list) {
                return ReadPastedRecords(px, list);
            });
        }
        else if (text)
        {
            // A failed parse may have put some records into the list already; their references are
            // given back and the list adds nothing below.
            if (!RecordsFromText(LoadTextBlock(text), &pasted))
                ReleaseRecordList(&pasted);
        }
    }

    LockUpdates();
    if (pasted.GetCount() > 0)
    {
        for (int index = 0; index < pasted.GetCount(); ++index)
            if (CGRZReportRecord* record = pasted.GetAt(index))
                AppendRecord(record);
        // The rows must be rebuilt before the selection, because SelectRecords looks for the new
        // records among the rows.
        RebuildRows();
        SelectRecords(&pasted);
    }
    UnlockUpdates();
}

void CGRZReportControl::SelectRecords(CGRZReportRecords* records)
{
    m_selectedRows->Clear();
    if (!records)
        return;
    // One pass over the rows builds the map, which spares a search through all rows for each
    // record. If a record has several rows, emplace keeps the first.
    std::unordered_map<const CGRZReportRecord*, CGRZReportRow*> rowOfRecord;
    for (int index = 0; index < m_rows->GetCount(); ++index)
    {
        CGRZReportRow* row = m_rows->GetAt(index);
        if (row && row->GetRecord())
            rowOfRecord.emplace(row->GetRecord(), row);
    }
    CGRZReportRow* last = nullptr;
    for (int index = 0; index < records->GetCount(); ++index)
    {
        auto found = rowOfRecord.find(records->GetAt(index));
        // A record without a row is left out of the selection.
        if (found == rowOfRecord.end())
            continue;
        m_selectedRows->Add(found->second);
        last = found->second;
    }
    // If no record had a row, the focus stays where it was, although the selection has been
    // cleared.
    if (last)
        FocusRow(last, TRUE);
}
