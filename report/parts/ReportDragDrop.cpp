// Records dragged out of and dropped onto the report control with OLE drag and drop: the
// records as the record stream under the owner's drag format, with their text as CF_TEXT.
//
// Source: BeginRecordDrag -> GRZN_DRAGSTARTING -> RunRecordDragLoop -> GRZN_DRAGFINISHED
//         (-> CutSelection after a move to another window)
// Target: HandleDragOver (entering, over..., leaving) -> HandleDrop -> GRZN_DROPREQUEST
//         -> insert or move -> GRZN_DROPDONE
#include "framework/ole/OleDataObject.h"
#include "framework/ole/OleDataSource.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordStream.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportDropTarget.h"
#include "report/parts/ReportRecordBlock.h"

namespace {

// Bits of the flags given to EnableRecordDragDrop, to be combined: 6 lets records be copied or
// moved out but accepts no drops.
const DWORD dragFlagAcceptDrops = 1;
const DWORD dragFlagCopyOut = 2;
const DWORD dragFlagMoveOut = 4;

// A plain list of records holding one reference to each while it lives.
class CHeldRecords
{
public:
    CHeldRecords() = default;
    CHeldRecords(const CHeldRecords&) = delete;
    CHeldRecords& operator=(const CHeldRecords&) = delete;
    // Gives back one reference per record, so whatever is in the list must carry one. Records read
    // from a block arrive with theirs; those filled in by CollectSelection get them from HoldAll.
    ~CHeldRecords() { ReleaseRecordList(&m_records); }

    CGRZReportRecords* Get() { return &m_records; }
    // References for records a caller put into the list.
    void HoldAll()
    {
        for (int index = 0; index < m_records.GetCount(); ++index)
            m_records.GetAt(index)->InternalAddRef();
    }

private:
    CGRZReportRecords m_records{FALSE};
};

} // namespace

// [SECTION] Enabling

CLIPFORMAT CGRZReportControl::EnableRecordDragDrop(const char* formatName, DWORD flags)
{
    if (m_dragFlags && m_dropTarget)
        m_dropTarget->Revoke();
    m_dragFlags = flags;
    // A format of 0 switches off both directions: BeginRecordDrag and the drop handlers test it.
    // It stays 0 when the flags are 0 or the name is null or empty.
    m_dragFormat = 0;
    if (flags && m_dropTarget && formatName && *formatName)
    {
        m_dragFormat = static_cast<CLIPFORMAT>(::RegisterClipboardFormatA(formatName));
        // OLE refuses to register a window that is already registered, so an earlier registration
        // has to go first.
        m_dropTarget->Revoke();
        if (GetSafeHwnd())
            m_dropTarget->Register(this);
    }
    return m_dragFormat;
}

void CGRZReportControl::EndRecordDragDrop()
{
    if (m_dropTarget)
        m_dropTarget->Revoke();
    // A list is still here if a drag entered the control and neither left nor dropped.
    if (m_draggedInRecords)
    {
        ReleaseRecordList(m_draggedInRecords);
        m_draggedInRecords->InternalRelease();
        m_draggedInRecords = nullptr;
    }
}

// [SECTION] Source

void CGRZReportControl::BeginRecordDrag(POINT point)
{
    // A nonzero answer from the owner stops the drag before anything is selected or stored.
    if (NotifyOwnerItem(nullptr, nullptr, nullptr, LVN_BEGINDRAG, &point) != 0 || !m_dragFormat)
        return;
    if (!m_selectedRows || !(m_dragFlags & (dragFlagCopyOut | dragFlagMoveOut)))
        return;

    // Dragging a group drags its records.
    for (int n = m_selectedRows->GetCount() - 1; n >= 0; --n)
    {
        CGRZReportRow* row = m_selectedRows->GetAt(n);
        if (!row || !row->IsGroupRow())
            continue;
        // The reference keeps the group row alive while it is expanded and its children are read.
        // The group stays expanded after the drag.
        CRefPtr<CGRZReportRow> group(row);
        if (!group->IsExpanded())
            group->SetExpanded(TRUE);
        CGRZReportRows* children = group->GetChildren();
        for (int child = 0; child < children->GetCount(); ++child)
            m_selectedRows->Add(children->GetAt(child));
    }

    CHeldRecords dragged;
    if (!CollectSelection(dragged.Get(), nullptr))
        return;
    // The owner's handlers and the drag loop run while this list is in use; the references keep
    // the records alive until GRZN_DRAGFINISHED has been sent and the list ends.
    dragged.HoldAll();
    // The stream is written before the owner hears of the drag, so changes it makes to the records
    // during GRZN_DRAGSTARTING do not reach the stream.
    HGLOBAL block = StoreRecordBlock(dragged.Get()->GetCount(), [&dragged](CGRZPropExchange* px) {
        WriteRecordStream(px, dragged.Get());
        return TRUE;
    });
    if (!block)
        return;

    GRZ_NOTIFY_DRAGDROP notification = {};
    notification.records = dragged.Get();
    // Tells DropRecords that a drop comes from this same control. It has to be set for the whole
    // drag loop and cleared on every way out.
    m_dragging = TRUE;
    if (NotifyOwner(GRZN_DRAGSTARTING, &notification.hdr) == -1)
    {
        // The owner answered -1: no data source has taken the block yet, so it is freed here.
        m_dragging = FALSE;
        ::GlobalFree(block);
        return;
    }

    COleDataSource source;
    source.CacheGlobalData(m_dragFormat, block);
    CString text;
    CopyRecordsAsText(text);
    source.CacheGlobalData(CF_TEXT, StoreTextBlock(text));
    // Flags 6 offer copy and move, flags 2 only copy.
    DROPEFFECT allowed = ((m_dragFlags & dragFlagCopyOut) ? DROPEFFECT_COPY : 0) |
                         ((m_dragFlags & dragFlagMoveOut) ? DROPEFFECT_MOVE : 0);
    DROPEFFECT effect = RunRecordDragLoop(&source, allowed);
    m_dragging = FALSE;

    GRZ_NOTIFY_DRAGDROP finished = {};
    finished.records = dragged.Get();
    finished.dropEffect = effect;
    NotifyOwner(GRZN_DRAGFINISHED, &finished.hdr);
    // A move into another window takes the records away from here.
    if (effect == DROPEFFECT_MOVE && (m_dragFlags & dragFlagMoveOut))
        CutSelection();
    // A drag that is cancelled or dropped elsewhere does not pass through HandleDrop, which stops
    // the timer too.
    StopAutoScrollTimer();
}

DROPEFFECT CGRZReportControl::RunRecordDragLoop(COleDataSource* source, DROPEFFECT allowedEffects)
{
    // Returns only when the drag is dropped or cancelled. While the mouse is over this control,
    // HandleDragOver and HandleDrop run inside this call.
    return source->DoDragDrop(allowedEffects);
}

// [SECTION] Target

DROPEFFECT CGRZReportControl::HandleDragOver(COleDataObject* data, DWORD keyState, POINT point, int phase)
{
    DROPEFFECT effect = (keyState & MK_CONTROL) ? DROPEFFECT_COPY : DROPEFFECT_MOVE;
    BOOL above = TRUE;
    CGRZReportRecord* targetRecord = nullptr;
    // On leaving, data is null, so nothing counts as offered, the effect becomes none and the drop
    // line disappears.
    BOOL offered = m_dragFormat && data && data->IsDataAvailable(m_dragFormat);
    if (!(m_dragFlags & dragFlagAcceptDrops) || !offered)
        effect = DROPEFFECT_NONE;

    int oldMarkerY = m_dropMarkerY;
    m_dropMarkerY = -1;
    if (effect != DROPEFFECT_NONE)
    {
        AutoScroll(m_mouseDownPoint, point);
        // A drop line only where the records' order is the rows' order.
        BOOL ordered = m_columns->GetSortOrder()->GetCount() == 0 && m_columns->GetGroupsOrder()->GetCount() == 0;
        CGRZReportRow* row = ordered ? RowAtPoint(point) : nullptr;
        if (row && row->GetRecord() && row->GetRowKind() == CGRZReportRow::kindBody)
        {
            CRect rect(row->GetRect());
            // The upper half of a row, its middle included, means before it. For a row from 100 to
            // 120, y = 105 puts the line at 99 and y = 115 puts it at 119.
            above = (rect.top + rect.bottom) / 2 >= point.y;
            targetRecord = row->GetRecord();
            m_dropMarkerY = (above ? rect.top : rect.bottom) - 1;
        }
    }

    if (phase == GRZ_NOTIFY_DRAGDROP::phaseEntering || phase == GRZ_NOTIFY_DRAGDROP::phaseLeaving)
    {
        // Entering clears the list as well, in case an earlier drag left one behind.
        if (m_draggedInRecords)
        {
            ReleaseRecordList(m_draggedInRecords);
            m_draggedInRecords->InternalRelease();
            m_draggedInRecords = nullptr;
        }
    }
    if (phase == GRZ_NOTIFY_DRAGDROP::phaseEntering && offered)
    {
        // The records are read once on entering and shown to the owner on every later hover, which
        // saves reading the stream at each mouse move.
        m_draggedInRecords = new CGRZReportRecords(FALSE);
        HGLOBAL block = data->GetGlobalData(m_dragFormat);
        LoadRecordBlock(block, m_draggedInRecords, [this](CGRZPropExchange* px, CGRZReportRecords* list) {
            return ReadPastedRecords(px, list);
        });
        // Unlike a clipboard handle, this block belongs to the caller.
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
    // The owner is told in every phase, even when the effect is none. The effect returned below is
    // the one worked out above; neither the owner's answer nor its changes to the structure are
    // read back.
    NotifyOwner(GRZN_DRAGHOVER, &notification.hdr);

    if (m_dropMarkerY != oldMarkerY)
        Redraw();
    return effect;
}

BOOL CGRZReportControl::HandleDrop(COleDataObject* data, DROPEFFECT dropEffect, POINT point)
{
    // OLE sends no leave event before a drop, so the hover list has to go here. DropRecords reads
    // the data afresh.
    if (m_draggedInRecords)
    {
        ReleaseRecordList(m_draggedInRecords);
        m_draggedInRecords->InternalRelease();
        m_draggedInRecords = nullptr;
    }
    StopAutoScrollTimer();
    // DropRecords returns from many places; keeping the lock and unlock here pairs them for all of
    // these.
    LockUpdates();
    BOOL taken = DropRecords(data, dropEffect, point);
    UnlockUpdates();
    return taken;
}

BOOL CGRZReportControl::DropRecords(COleDataObject* data, DROPEFFECT dropEffect, POINT point)
{
    int oldMarkerY = m_dropMarkerY;
    // The line is taken away before any check, so that a refused drop clears it too. The old value
    // is kept because a move inside the control depends on it.
    m_dropMarkerY = -1;
    if (oldMarkerY != -1)
        Redraw();

    if ((dropEffect != DROPEFFECT_COPY && dropEffect != DROPEFFECT_MOVE) || !m_dragFormat || !data ||
        !data->IsDataAvailable(m_dragFormat) || !(m_dragFlags & dragFlagAcceptDrops))
        return FALSE;

    // Where the records go: before or after the record of the row under the point, else at the end.
    int position = m_records->GetCount();
    BOOL above = TRUE;
    CRefPtr<CGRZReportRecord> targetRecord;
    CGRZReportRow* row = RowAtPoint(point);
    if (row && row->GetRowKind() == CGRZReportRow::kindBody)
    {
        CRect rect(row->GetRect());
        above = (rect.top + rect.bottom) / 2 >= point.y;
        if (row->GetRecord())
        {
            // The reference keeps the target alive while the owner handles the notifications.
            targetRecord = CRefPtr<CGRZReportRecord>(row->GetRecord());
            // Records go among the top-level records only; a child row's record is only named.
            if (targetRecord->GetRecords() == m_records)
                position = targetRecord->GetIndex() + (above ? 0 : 1);
        }
    }

    // One structure serves both GRZN_DROPREQUEST and GRZN_DROPDONE, so the owner sees the same
    // target in both.
    GRZ_NOTIFY_DRAGDROP notification = {};
    notification.targetRecord = targetRecord.Get();
    notification.above = above;

    // With the marker at -1 the move is given up. HandleDragOver sets a marker only over a body
    // row with a record, and only while no column sorts or groups, because elsewhere a new record
    // order would not show as the row order.
    if (m_dragging && dropEffect == DROPEFFECT_MOVE)
    {
        // A move inside this control. FALSE in every case, so that the source does not
        // remove what was moved.
        if (oldMarkerY == -1)
            return FALSE;
        CHeldRecords moved;
        if (!CollectSelection(moved.Get(), nullptr))
            return FALSE;
        moved.HoldAll();
        notification.records = moved.Get();
        notification.dropEffect = DROPEFFECT_MOVE;
        if (NotifyOwner(GRZN_DROPREQUEST, &notification.hdr) == -1)
            return FALSE;
        // Nothing has changed up to this point, so the owner's -1 above needs no undoing.
        m_records->MoveRecords(position, moved.Get());
        RebuildRows();
        SelectRecords(moved.Get());
        Redraw();
        NotifyOwner(GRZN_DROPDONE, &notification.hdr);
        return FALSE;
    }

    // Reached by drops from another window and by copies inside this control; both insert new
    // records read from the stream.
    HGLOBAL block = data->GetGlobalData(m_dragFormat);
    if (!block)
        return FALSE;
    CHeldRecords dropped;
    LoadRecordBlock(block, dropped.Get(), [this](CGRZPropExchange* px, CGRZReportRecords* list) {
        return ReadPastedRecords(px, list);
    });
    ::GlobalFree(block);

    notification.records = dropped.Get();
    notification.dropEffect = dropEffect;
    // On a refusal the list's destructor releases the records that were read.
    if (NotifyOwner(GRZN_DROPREQUEST, &notification.hdr) == -1)
        return FALSE;
    if (dropped.Get()->GetCount() > 0)
    {
        for (int index = 0; index < dropped.Get()->GetCount(); ++index)
        {
            CGRZReportRecord* record = dropped.Get()->GetAt(index);
            record->InternalAddRef(); // the records' own; the list keeps its reference until it ends
            // Counting the position up keeps the records in their dragged order: three records
            // dropped below record 4 are inserted at 5, 6 and 7.
            m_records->InsertAt(position++, record);
        }
        // SelectRecords finds only records that have rows, so the rebuild comes first.
        RebuildRows();
        SelectRecords(dropped.Get());
        Redraw();
        NotifyOwner(GRZN_DROPDONE, &notification.hdr);
    }
    return TRUE;
}
