// Index
// [SECTION] Clipboard         cut, copy, paste, selecting what was pasted
// [SECTION] Records and text  the selection as the record stream and as text lines, and back
// [SECTION] Enabling          drag and drop on and off
// [SECTION] Source            BeginRecordDrag -> GRZN_DRAGSTARTING -> RunRecordDragLoop -> GRZN_DRAGFINISHED
//                             (-> CutSelection after a move to another window)
// [SECTION] Target            HandleDragOver (entering, over..., leaving) -> HandleDrop -> GRZN_DROPREQUEST
//                             -> insert or move -> GRZN_DROPDONE
#include "report/control/ReportRecordTransfer.h"

#include "framework/ole/OleDataObject.h"
#include "framework/ole/OleDataSource.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemVariant.h"
#include "report/model/ReportRecordStream.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportDropTarget.h"
#include "report/parts/ReportRecordBlock.h"

#include <algorithm>
#include <climits>
#include <cstring>
#include <string>
#include <unordered_map>
#include <unordered_set>

namespace {

// The wait cursor while it lives.
class CWaitCursorScope
{
public:
    // Scopes may nest: an inner one finds the wait cursor already set and puts that back, so the
    // earlier cursor returns when the outermost scope ends.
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
    // A copy would close the clipboard a second time, perhaps after another scope had opened it.
    CClipboardScope(const CClipboardScope&) = delete;
    CClipboardScope& operator=(const CClipboardScope&) = delete;
    ~CClipboardScope()
    {
        if (m_open)
            ::CloseClipboard();
    }

    BOOL IsOpen() const { return m_open; }
    // Hands the block to the clipboard, or frees it when the clipboard refuses it.
    void Put(UINT format, HGLOBAL block)
    {
        // After a successful SetClipboardData the system owns the block, and it must not be freed
        // or written here. A null block is skipped because Windows takes a null handle as a
        // promise to render the format later.
        if (block && !::SetClipboardData(format, block))
            ::GlobalFree(block);
    }

private:
    BOOL m_open;
};

// A plain list of records holding one reference to each while it lives.
class CHeldRecords
{
public:
    CHeldRecords() = default;
    CHeldRecords(const CHeldRecords&) = delete;
    CHeldRecords& operator=(const CHeldRecords&) = delete;
    // Gives back one reference per record, so each record in the list must have brought one:
    // either through HoldAll or, as in DropRecords, as a record newly read from a block.
    ~CHeldRecords() { ReleaseRecordList(&m_records); }

    CGRZReportRecords* Get() { return &m_records; }
    // References for records a caller put into the list.
    void HoldAll()
    {
        // Meant for a list filled with borrowed pointers, as CollectSelection and
        // CollectSelectedRecords fill it. Call it once, after filling: a second call would add
        // references that the destructor does not give back. Entries must not be null.
        for (int index = 0; index < m_records.GetCount(); ++index)
            m_records.GetAt(index)->InternalAddRef();
    }

private:
    CGRZReportRecords m_records{FALSE};
};

} // namespace

// [SECTION] Clipboard

CLIPFORMAT CGRZReportRecordTransfer::GetClipboardRecordsFormat()
{
    // Registered once per process. Windows gives the same number to every program that registers
    // the same name, so records can be pasted from another process.
    static const CLIPFORMAT format = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA("GRZReport_CF_Records"));
    return format;
}

BOOL CGRZReportRecordTransfer::CanCopySelection() const
{
    // A selected group row is enough, although it has no record of its own: CollectSelectedRecords
    // goes down to the records below it.
    return m_control.m_selectedRows && m_control.m_selectedRows->GetCount() > 0;
}

BOOL CGRZReportRecordTransfer::CanCutSelection() const
{
    return CanCopySelection();
}

BOOL CGRZReportRecordTransfer::CanPasteRecords() const
{
    // Tells only that a format is present, not that its content can be read. The test does not
    // need the clipboard to be open.
    return ::IsClipboardFormatAvailable(CF_TEXT) || ::IsClipboardFormatAvailable(CF_UNICODETEXT) ||
           ::IsClipboardFormatAvailable(GetClipboardRecordsFormat());
}

// Puts the selection on the clipboard in three forms: the record stream and the text in two
// encodings. Records and text are gathered before the clipboard is opened, so that the owner's
// copy notifications do not run while other programs are kept out of it.
void CGRZReportRecordTransfer::CopySelection()
{
    CWaitCursorScope wait;
    int rowCount = m_control.m_selectedRows ? m_control.m_selectedRows->GetCount() : 1;
    HGLOBAL records = StoreRecordBlock(rowCount, [this](CGRZPropExchange* px) { return m_control.WriteSelectedRecords(px); });
    CString text;
    m_control.CopyRecordsAsText(text);

    // Opened for the control's window because EmptyClipboard makes that window the clipboard's
    // owner; with no owner, SetClipboardData fails.
    CClipboardScope clipboard(m_control.GetSafeHwnd());
    if (!clipboard.IsOpen())
    {
        // Nothing has taken the block yet, so it is freed here. The earlier clipboard content
        // stays, as it has not been emptied.
        if (records)
            ::GlobalFree(records);
        return;
    }
    ::EmptyClipboard();
    // Both text forms: programs that read UTF-16 get any script whatever their code page.
    clipboard.Put(CF_UNICODETEXT, StoreWideTextBlock(text));
    clipboard.Put(CF_TEXT, StoreTextBlock(text));
    clipboard.Put(GetClipboardRecordsFormat(), records);
}

// Copies first, while the selection still exists, then removes the selected rows and puts focus
// and selection on a row near the gap.
void CGRZReportRecordTransfer::CutSelection()
{
    CWaitCursorScope wait;
    m_control.CopySelection();

    // A list of its own, because removing rows also changes the selection. Its references keep the
    // row objects usable until the loop is done.
    CRefPtr<CGRZReportRows> rows = CRefPtr<CGRZReportRows>::Adopt(new CGRZReportRows);
    int smallestIndex = INT_MAX;
    BOOL removed = FALSE;
    if (CollectSelection(nullptr, rows.Get()))
    {
        for (int n = rows->GetCount() - 1; n >= 0; --n)
        {
            CGRZReportRow* row = rows->GetAt(n);
            // Read just before the row's own removal. A negative index is kept out of the minimum,
            // where it would win over every real position.
            int index = row->GetIndex();
            if (index >= 0)
                smallestIndex = std::min(smallestIndex, index);
            // The |= makes the call for every row; a short-circuiting || would stop removing after
            // the first success. FALSE leaves the scroll bars to the one update at the end.
            removed |= m_control.RemoveRowInPlace(row, FALSE);
        }
    }
    m_control.m_selectedRows->Clear();
    if (removed)
    {
        int count = m_control.m_rows->GetCount();
        // The row that moved up into the gap, or the last row when the gap was at the end. Of ten
        // flat rows, cutting 4 and 6 leaves eight and focuses 4, the former row 5; cutting 8 and 9
        // leaves eight and focuses 7.
        int focusIndex = smallestIndex < count - 1 ? smallestIndex : count - 1;
        m_control.SetFocusedRowIndex(CGRZReportRow::kindBody, focusIndex);
        if (CGRZReportRow* row = m_control.GetFocusedRow())
        {
            m_control.FocusRow(row, FALSE);
            m_control.m_selectedRows->Add(row);
        }
    }
    m_control.UpdateScrollBars();
    m_control.Redraw();
}

// Reads records from the clipboard, appends them to the control's records, rebuilds the rows and
// selects the new ones. The record format is preferred to text, which carries only the captions of
// visible columns.
void CGRZReportRecordTransfer::PasteRecords()
{
    CWaitCursorScope wait;
    CGRZReportRecords pasted(FALSE); // one reference per record, handed on to the records
    {
        // This block ends the clipboard's opening before the rows are rebuilt, so other programs
        // need not wait for the rebuild.
        CClipboardScope clipboard(m_control.GetSafeHwnd());
        if (!clipboard.IsOpen())
            return;
        CLIPFORMAT recordsFormat = GetClipboardRecordsFormat();
        // The handles stay the clipboard's property: they are not freed here and must be read
        // before the scope closes it. If this one comes back null, the text is used.
        HGLOBAL records = ::IsClipboardFormatAvailable(recordsFormat) ? ::GetClipboardData(recordsFormat) : nullptr;
        // UTF-16 text keeps every letter; the ANSI form only those of the sender's code page.
        const BOOL wide = ::IsClipboardFormatAvailable(CF_UNICODETEXT);
        HGLOBAL text = wide                                  ? ::GetClipboardData(CF_UNICODETEXT)
                       : ::IsClipboardFormatAvailable(CF_TEXT) ? ::GetClipboardData(CF_TEXT)
                                                             : nullptr;
        if (records)
        {
            // A block that cannot be read pastes nothing: the text is not tried instead.
            LoadRecordBlock(records, &pasted, [this](CGRZPropExchange* px, CGRZReportRecords* list) {
                return m_control.ReadPastedRecords(px, list);
            });
        }
        else if (text)
        {
            // On failure, records already added are released, and the empty list then pastes
            // nothing.
            if (!m_control.RecordsFromText(wide ? LoadWideTextBlock(text) : LoadTextBlock(text), &pasted))
                ReleaseRecordList(&pasted);
        }
    }

    // Appending, rebuilding and selecting count as one update.
    m_control.LockUpdates();
    if (pasted.GetCount() > 0)
    {
        // AppendRecord takes over each record's reference, so the list is not released afterwards.
        // From here on its pointers are borrowed, which is enough for SelectRecords.
        for (int index = 0; index < pasted.GetCount(); ++index)
            if (CGRZReportRecord* record = pasted.GetAt(index))
                m_control.AppendRecord(record);
        // Must come before SelectRecords, which finds records through the rows of the visible
        // list.
        m_control.RebuildRows();
        SelectRecords(&pasted);
    }
    m_control.UnlockUpdates();
}

// Replaces the selection with the rows of the given records; a null list just clears it. Records
// without a visible row, such as those the filter hides, are passed over.
void CGRZReportRecordTransfer::SelectRecords(CGRZReportRecords* records)
{
    m_control.m_selectedRows->Clear();
    if (!records)
        return;
    // Built in one pass over the visible list, so that selecting many records does not search the
    // whole list again for each.
    std::unordered_map<const CGRZReportRecord*, CGRZReportRow*> rowOfRecord;
    for (int index = 0; index < m_control.m_rows->GetCount(); ++index)
    {
        CGRZReportRow* row = m_control.m_rows->GetAt(index);
        // Rows without a record are left out. Should a record have several rows, emplace keeps the
        // first.
        if (row && row->GetRecord())
            rowOfRecord.emplace(row->GetRecord(), row);
    }
    CGRZReportRow* last = nullptr;
    for (int index = 0; index < records->GetCount(); ++index)
    {
        auto found = rowOfRecord.find(records->GetAt(index));
        if (found == rowOfRecord.end())
            continue;
        m_control.m_selectedRows->Add(found->second);
        last = found->second;
    }
    // The last record found, in the order of the list, gets the focus. When none has a row, the
    // focus stays where it was.
    if (last)
        m_control.FocusRow(last, TRUE);
}

// [SECTION] Records and text

BOOL CGRZReportRecordTransfer::CollectSelection(CGRZReportRecords* records, CGRZReportRows* rows)
{
    // Either list may be null, but not both: CutSelection asks for rows, a move inside the control
    // for records.
    if (!m_control.m_selectedRows || m_control.m_selectedRows->IsEmpty() || (!records && !rows))
        return FALSE;
    for (int n = 0; n < m_control.m_selectedRows->GetCount(); ++n)
    {
        CGRZReportRow* row = m_control.m_selectedRows->GetAt(n);
        if (!row)
            continue;
        // Takes the selected rows as they stand: a row without a record adds none, and nothing
        // below it is visited, unlike in CollectSelectedRecords. The record gets no reference
        // here; a caller that needs one calls HoldAll.
        if (records && row->GetRecord())
            records->Add(row->GetRecord());
        if (rows)
        {
            // Kept as the visible list keeps rows: the row's own members stay as they are.
            row->InternalAddRef();
            rows->InsertAt(rows->GetCount(), row);
        }
    }
    // TRUE means that there was a selection, not that a record was found in it.
    return TRUE;
}

// Lists the selected records in selection order, replacing each group row by the records below it,
// however deep the groups nest. Child rows of a record row are not followed. The records are added
// without a reference.
BOOL CGRZReportRecordTransfer::CollectSelectedRecords(CGRZReportRecords* records)
{
    CGRZReportSelectedRows* selection = m_control.m_selectedRows;
    if (!selection || selection->IsEmpty())
        return FALSE;
    // A record can be reached twice, by its own row and through its group. With a group of a and b
    // selected together with b, the group yields a and b, and the later b is skipped.
    std::unordered_set<const CGRZReportRecord*> taken;
    std::vector<CGRZReportRow*> pending; // rows still to visit, the next one last
    for (int n = 0; n < selection->GetCount(); ++n)
    {
        pending.assign(1, selection->GetAt(n));
        while (!pending.empty())
        {
            CGRZReportRow* row = pending.back();
            pending.pop_back();
            if (!row)
                continue;
            if (row->IsGroupRow())
            {
                CGRZReportRows* children = row->GetChildren();
                // Pushed last to first, so that the first child is popped first and the records
                // keep their display order.
                for (int child = children->GetCount() - 1; child >= 0; --child)
                    pending.push_back(children->GetAt(child));
            }
            else if (row->GetRecord() && taken.insert(row->GetRecord()).second)
            {
                records->Add(row->GetRecord());
            }
        }
    }
    return TRUE;
}

// Writes one line per record, the captions of the visible columns separated by tabs and ended by
// CR LF. RecordsFromText and RecordFromTextLine split text by the same marks.
void CGRZReportRecordTransfer::CopyRecordsAsText(CString& text)
{
    text.Empty();
    CGRZReportRecords selected(FALSE);
    if (!CollectSelectedRecords(&selected))
        return;
    for (int index = 0; index < selected.GetCount(); ++index)
    {
        CGRZReportRecord* record = selected.GetAt(index);
        CStringArray texts;
        for (int n = 0; n < m_control.m_columns->GetVisibleCount(); ++n)
        {
            CGRZReportColumn* column = m_control.m_columns->GetVisibleAt(n);
            CGRZReportRecordItem* item = record->GetItem(column);
            // A missing item still takes its place, so that later captions stay under their
            // columns: without an item in the second of three columns, the line has two tabs in a
            // row.
            texts.Add(item ? item->GetCaption(column) : CString());
        }
        // The owner gets the fields before they are joined; a nonzero answer leaves the record
        // out.
        if (m_control.NotifyCopyingRecord(record, texts))
            continue;
        for (INT_PTR n = 0; n < texts.GetSize(); ++n)
        {
            if (n > 0)
                text += '\t';
            text += texts[n];
        }
        text += "\r\n";
    }
}

BOOL CGRZReportRecordTransfer::RecordsFromText(const char* text, CGRZReportRecords* records)
{
    if (!text || !records)
        return FALSE;
    for (const char* line = text; *line;)
    {
        // Only CR LF ends a line, and the last line may lack it. "ab\r\n\r\nc" gives lengths 2, 0
        // and 1: two records, the blank line being skipped.
        const char* end = std::strstr(line, "\r\n");
        size_t length = end ? static_cast<size_t>(end - line) : std::strlen(line);
        if (length > 0)
            if (CGRZReportRecord* record = m_control.RecordFromTextLine(CString(std::string(line, length))))
                records->Add(record);
        // The two extra characters are added only when a line end was found; otherwise the step
        // would pass the terminating null.
        line += end ? length + 2 : length;
    }
    return TRUE;
}

// Asks the owner first. It may supply a record of its own, or answer nonzero without one to drop
// the line; otherwise a standard record is built. The caller's list takes over the returned
// record's reference.
CGRZReportRecord* CGRZReportRecordTransfer::RecordFromTextLine(const CString& line)
{
    CStringArray fields;
    for (int start = 0;;)
    {
        int tab = line.Find('\t', start);
        // Empty fields are kept, so positions still match columns. For "a\t\tc" the calls are
        // Mid(0, 1), Mid(2, 0) and Mid(3, 1), giving three fields.
        fields.Add(line.Mid(start, tab < 0 ? line.GetLength() - start : tab - start));
        if (tab < 0)
            break;
        start = tab + 1;
    }

    CGRZReportRecord* record = nullptr;
    LRESULT answer = m_control.NotifyPastingTextLine(fields, record);
    if (record || answer)
        return record;

    record = new CGRZReportRecord;
    // One item for every column, hidden ones included, since a visible column's item may lie
    // anywhere among them.
    for (int index = 0; index < m_control.m_columns->GetCount(); ++index)
        record->AddItem(new CGRZReportRecordItemVariant(COleVariant("")));
    for (int n = 0; n < m_control.m_columns->GetVisibleCount(); ++n)
    {
        auto* item = DynamicDowncast<CGRZReportRecordItemVariant>(record->GetItem(m_control.m_columns->GetVisibleAt(n)));
        // Fields go to the visible columns by position, the order CopyRecordsAsText writes. With
        // three visible columns, a line of two fields leaves the third item as created, and a line
        // of five loses its last two.
        if (item && n < fields.GetSize())
            item->SetValue(COleVariant(fields[n]));
    }
    return record;
}

BOOL CGRZReportRecordTransfer::WriteSelectedRecords(CGRZPropExchange* px)
{
    // The list holds borrowed pointers, which is enough because it is used only during this write.
    CGRZReportRecords selected(FALSE);
    if (!CollectSelectedRecords(&selected))
        return FALSE;
    WriteRecordStream(px, &selected);
    return TRUE;
}

BOOL CGRZReportRecordTransfer::ReadPastedRecords(CGRZPropExchange* px, CGRZReportRecords* records)
{
    // The callback decides on each record read: it returns the record itself, the one the owner
    // put in its place, or null to leave it out.
    return ReadRecordStream(px, records, [this](CGRZReportRecord* record) -> CGRZReportRecord* {
        CGRZReportRecord* kept = record;
        if (!m_control.NotifyPastingRecord(kept))
            return kept;
        // Skipped: a record the owner stored anyway is not used either.
        if (kept && kept != record)
            kept->InternalRelease();
        return nullptr;
    });
}

// [SECTION] Enabling

CLIPFORMAT CGRZReportRecordTransfer::EnableRecordDragDrop(const char* formatName, DWORD flags)
{
    // Any earlier registration goes first, so that a call with no flags or no format name switches
    // dropping off.
    if (m_dragFlags && m_control.GetDropTarget())
        m_control.GetDropTarget()->Revoke();
    m_dragFlags = flags;
    // Zero means that no format is in force: BeginRecordDrag, HandleDragOver and DropRecords all
    // stop or refuse on it.
    m_dragFormat = 0;
    if (flags && m_control.GetDropTarget() && formatName && *formatName)
    {
        // Programs that register the same name get the same format and can exchange records by
        // dragging.
        m_dragFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(formatName));
        // A window can have just one registered drop target, so a registration left by other means
        // must go before Register. The Revoke above runs only when flags were already set.
        m_control.GetDropTarget()->Revoke();
        if (m_control.GetSafeHwnd())
            m_control.GetDropTarget()->Register(&m_control);
    }
    return m_dragFormat;
}

void CGRZReportRecordTransfer::EndRecordDragDrop()
{
    if (m_control.GetDropTarget())
        m_control.GetDropTarget()->Revoke();
    ReleaseDraggedInRecords();
}

void CGRZReportRecordTransfer::ReleaseDraggedInRecords()
{
    // Can be called at any time and repeatedly, as the null pointer marks that nothing is held.
    // The records' references go before the list that names them.
    if (m_draggedInRecords)
    {
        ReleaseRecordList(m_draggedInRecords);
        m_draggedInRecords->InternalRelease();
        m_draggedInRecords = nullptr;
    }
}

// [SECTION] Source

void CGRZReportRecordTransfer::BeginRecordDrag(POINT point)
{
    // The owner hears of the drag even when record dragging is off, and a nonzero answer stops it
    // here.
    if (m_control.NotifyOwnerItem(nullptr, nullptr, nullptr, LVN_BEGINDRAG, &point) != 0 || !m_dragFormat)
        return;
    if (!m_control.m_selectedRows || !(m_dragFlags & (GRZ_RECORDDRAG_COPYOUT | GRZ_RECORDDRAG_MOVEOUT)))
        return;

    // Dragging a group drags its records.
    for (int n = m_control.m_selectedRows->GetCount() - 1; n >= 0; --n)
    {
        CGRZReportRow* row = m_control.m_selectedRows->GetAt(n);
        if (!row || !row->IsGroupRow())
            continue;
        // Held because opening the group and extending the selection may change what refers to the
        // row.
        CRefPtr<CGRZReportRow> group(row);
        if (!group->IsExpanded())
            group->SetExpanded(TRUE);
        CGRZReportRows* children = group->GetChildren();
        for (int child = 0; child < children->GetCount(); ++child)
            m_control.m_selectedRows->Add(children->GetAt(child));
    }

    // The owner's handlers and the drag loop run other code, which may remove records. These
    // references keep the records valid until after GRZN_DRAGFINISHED.
    CHeldRecords dragged;
    if (!CollectSelectedRecords(dragged.Get()))
        return;
    dragged.HoldAll();
    // Written once, before the loop, so a target receives the records as they were when the drag
    // began.
    HGLOBAL block = StoreRecordBlock(dragged.Get()->GetCount(), [&dragged](CGRZPropExchange* px) {
        WriteRecordStream(px, dragged.Get());
        return TRUE;
    });
    if (!block)
        return;

    GRZ_NOTIFY_DRAGDROP notification = {};
    notification.records = dragged.Get();
    // While set, DropRecords can tell a move inside this control from one that comes from
    // elsewhere. It must be cleared on every way out.
    m_dragSource = TRUE;
    if (m_control.NotifyOwner(GRZN_DRAGSTARTING, &notification.hdr) == -1)
    {
        // The data source has not been given the block yet, so a cancelled drag frees it here.
        m_dragSource = FALSE;
        ::GlobalFree(block);
        return;
    }

    COleDataSource source;
    // From here the data source owns the block; it is not freed after the loop.
    source.CacheGlobalData(m_dragFormat, block);
    CString text;
    m_control.CopyRecordsAsText(text);
    source.CacheGlobalData(CF_UNICODETEXT, StoreWideTextBlock(text));
    source.CacheGlobalData(CF_TEXT, StoreTextBlock(text));
    DROPEFFECT allowed = ((m_dragFlags & GRZ_RECORDDRAG_COPYOUT) ? DROPEFFECT_COPY : 0) |
                         ((m_dragFlags & GRZ_RECORDDRAG_MOVEOUT) ? DROPEFFECT_MOVE : 0);
    // Returns when the drag is dropped or cancelled. Meanwhile HandleDragOver and HandleDrop of
    // this same object may run, if the pointer is over this control.
    DROPEFFECT effect = m_control.RunRecordDragLoop(&source, allowed);
    m_dragSource = FALSE;

    GRZ_NOTIFY_DRAGDROP finished = {};
    finished.records = dragged.Get();
    finished.dropEffect = effect;
    // Sent before any cut, so the owner is told while the moved records are still in the control.
    m_control.NotifyOwner(GRZN_DRAGFINISHED, &finished.hdr);
    // A move into another window takes the records away from here.
    if (effect == DROPEFFECT_MOVE && (m_dragFlags & GRZ_RECORDDRAG_MOVEOUT))
        m_control.CutSelection();
    m_control.StopAutoScrollTimer();
}

DROPEFFECT CGRZReportRecordTransfer::RunRecordDragLoop(COleDataSource* source, DROPEFFECT allowedEffects)
{
    return source->DoDragDrop(allowedEffects);
}

// [SECTION] Target

DROPEFFECT CGRZReportRecordTransfer::HandleDragOver(COleDataObject* data, DWORD keyState, POINT point, int phase)
{
    DROPEFFECT effect = (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    BOOL above = TRUE;
    CGRZReportRecord* targetRecord = nullptr;
    // Kept apart from the accept flag: the owner is shown the records on offer even where a drop
    // is refused.
    BOOL offered = m_dragFormat && data && data->IsDataAvailable(m_dragFormat);
    if (!(m_dragFlags & GRZ_RECORDDRAG_ACCEPTDROPS) || !offered)
        effect = DROPEFFECT_NONE;

    // The line's position is worked out anew on each call, and the old one is kept so that the
    // control is redrawn only when it changes.
    int oldMarkerY = m_control.m_dropMarkerY;
    m_control.m_dropMarkerY = -1;
    if (effect != DROPEFFECT_NONE)
    {
        m_control.AutoScroll(m_control.m_mouseDownPoint, point);
        // A drop line only where the records' order is the rows' order.
        BOOL ordered = m_control.m_columns->GetSortOrder()->GetCount() == 0 && m_control.m_columns->GetGroupsOrder()->GetCount() == 0;
        CGRZReportRow* row = ordered ? m_control.RowAtPoint(point) : nullptr;
        if (row && row->GetRecord() && row->GetRowKind() == CGRZReportRow::kindBody)
        {
            CRect rect(row->GetRect());
            // The upper half, middle included, means before the row. For a row from 40 to 60, y 45
            // puts the line at 39 and y 55 puts it at 59.
            above = (rect.top + rect.bottom) / 2 >= point.y;
            targetRecord = row->GetRecord();
            m_control.m_dropMarkerY = (above ? rect.top : rect.bottom) - 1;
        }
    }

    // The records are read once on entering and reused for each move over the control. On leaving
    // they are released first, so that notification carries none.
    if (phase == GRZ_NOTIFY_DRAGDROP::phaseEntering || phase == GRZ_NOTIFY_DRAGDROP::phaseLeaving)
        ReleaseDraggedInRecords();
    if (phase == GRZ_NOTIFY_DRAGDROP::phaseEntering && offered)
    {
        m_draggedInRecords = new CGRZReportRecords(FALSE);
        HGLOBAL block = data->GetGlobalData(m_dragFormat);
        LoadRecordBlock(block, m_draggedInRecords, [this](CGRZPropExchange* px, CGRZReportRecords* list) {
            return m_control.ReadPastedRecords(px, list);
        });
        if (block)
            ::GlobalFree(block);
    }

    GRZ_NOTIFY_DRAGDROP notification = {};
    notification.records = m_draggedInRecords;
    notification.targetRecord = targetRecord;
    notification.above = above;
    notification.dropEffect = effect;
    notification.x = point.x;
    notification.y = point.y;
    notification.phase = phase;
    m_control.NotifyOwner(GRZN_DRAGHOVER, &notification.hdr);

    if (m_control.m_dropMarkerY != oldMarkerY)
        m_control.Redraw();
    return effect;
}

BOOL CGRZReportRecordTransfer::HandleDrop(COleDataObject* data, DROPEFFECT dropEffect, POINT point)
{
    // A drop ends the drag without a leaving phase, so the records read on entering are released
    // here.
    ReleaseDraggedInRecords();
    m_control.StopAutoScrollTimer();
    // The lock sits outside DropRecords, whose many early returns then need no unlock of their
    // own.
    m_control.LockUpdates();
    BOOL taken = DropRecords(data, dropEffect, point);
    m_control.UnlockUpdates();
    return taken;
}

BOOL CGRZReportRecordTransfer::DropRecords(COleDataObject* data, DROPEFFECT dropEffect, POINT point)
{
    // Saved before it is cleared, because a move inside the control still needs to know whether a
    // drop line was showing.
    int oldMarkerY = m_control.m_dropMarkerY;
    m_control.m_dropMarkerY = -1;
    if (oldMarkerY != -1)
        m_control.Redraw();

    if ((dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE) || !m_dragFormat || !data ||
        !data->IsDataAvailable(m_dragFormat) || !(m_dragFlags & GRZ_RECORDDRAG_ACCEPTDROPS))
        return FALSE;

    // Where the records go: before or after the record of the row under the point, else at the end.
    int position = m_control.m_records->GetCount();
    BOOL above = TRUE;
    CRefPtr<CGRZReportRecord> targetRecord;
    CGRZReportRow* row = m_control.RowAtPoint(point);
    if (row && row->GetRowKind() == CGRZReportRow::kindBody)
    {
        CRect rect(row->GetRect());
        above = (rect.top + rect.bottom) / 2 >= point.y;
        if (row->GetRecord())
        {
            // Held because the rebuild may discard the row, while GRZN_DROPDONE still names this
            // record. For a top-level target at index 3, the upper half gives position 3 and the
            // lower half 4.
            targetRecord = CRefPtr<CGRZReportRecord>(row->GetRecord());
            // Records go among the top-level records only; a child row's record is only named.
            if (targetRecord->GetRecords() == m_control.m_records)
                position = targetRecord->GetIndex() + (above ? 0 : 1);
        }
    }

    GRZ_NOTIFY_DRAGDROP notification = {};
    notification.targetRecord = targetRecord.Get();
    notification.above = above;

    // A copy inside the control does not come this way: it goes through the block below, which
    // yields new records.
    if (m_dragSource && dropEffect == DROPEFFECT_MOVE)
    {
        // A move inside this control. FALSE in every case, so that the source does not
        // remove what was moved.
        if (oldMarkerY == -1)
            return FALSE;
        CHeldRecords moved;
        if (!CollectSelection(moved.Get(), nullptr))
            return FALSE;
        // Keeps the records alive through the owner's handler, the move and the rebuild.
        moved.HoldAll();
        notification.records = moved.Get();
        notification.dropEffect = DROPEFFECT_MOVE;
        // Asked before anything changes, so a refusal with -1 leaves records and rows as they
        // were.
        if (m_control.NotifyOwner(GRZN_DROPREQUEST, &notification.hdr) == -1)
            return FALSE;
        m_control.m_records->MoveRecords(position, moved.Get());
        m_control.RebuildRows();
        SelectRecords(moved.Get());
        m_control.Redraw();
        m_control.NotifyOwner(GRZN_DROPDONE, &notification.hdr);
        return FALSE;
    }

    // Read anew from the data object, since HandleDrop has already released the records read on
    // entering. The block belongs to this method, which frees it after loading.
    HGLOBAL block = data->GetGlobalData(m_dragFormat);
    if (!block)
        return FALSE;
    CHeldRecords dropped;
    LoadRecordBlock(block, dropped.Get(), [this](CGRZPropExchange* px, CGRZReportRecords* list) {
        return m_control.ReadPastedRecords(px, list);
    });
    ::GlobalFree(block);

    notification.records = dropped.Get();
    notification.dropEffect = dropEffect;
    // On a refusal the records just read are released as `dropped` ends.
    if (m_control.NotifyOwner(GRZN_DROPREQUEST, &notification.hdr) == -1)
        return FALSE;
    if (dropped.Get()->GetCount() > 0)
    {
        for (int index = 0; index < dropped.Get()->GetCount(); ++index)
        {
            CGRZReportRecord* record = dropped.Get()->GetAt(index);
            record->InternalAddRef(); // the records' own; the list keeps its reference until it ends
            // Advancing the position keeps the dropped order: three records dropped at 4 land at
            // 4, 5 and 6.
            m_control.m_records->InsertAt(position++, record);
        }
        m_control.RebuildRows();
        SelectRecords(dropped.Get());
        m_control.Redraw();
        m_control.NotifyOwner(GRZN_DROPDONE, &notification.hdr);
    }
    return TRUE;
}
