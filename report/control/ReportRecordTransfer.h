// CGRZReportRecordTransfer: records leaving and entering the report control, through the
// Windows clipboard (cut, copy, paste) and by OLE drag and drop. Records travel as the
// record stream, under "GRZReport_CF_Records" on the clipboard and under the owner's drag
// format in a drag, together with their text as CF_UNICODETEXT and CF_TEXT (a paste
// prefers the first). The control owns it and its drop target, and forwards its
// transfer operations here; every step a derived control may replace
// (WriteSelectedRecords, ReadPastedRecords, CopyRecordsAsText, the owner's
// notifications, ...) is still called through the control's own virtual.
#pragma once

#include "framework/core/String.h"

#include <windows.h>
#include <ole2.h>

class COleDataObject;
class COleDataSource;
class CGRZPropExchange;
class CGRZReportControl;
class CGRZReportRecord;
class CGRZReportRecords;
class CGRZReportRows;

// EnableRecordDragDrop's flags; the values are stored and passed by owners.
enum GRZReportRecordDragFlags : DWORD
{
    GRZ_RECORDDRAG_ACCEPTDROPS = 1, // records dragged from elsewhere may be dropped here
    GRZ_RECORDDRAG_COPYOUT = 2,     // records may be dragged out as a copy
    GRZ_RECORDDRAG_MOVEOUT = 4      // records may be dragged out as a move
};

class CGRZReportRecordTransfer
{
public:
    explicit CGRZReportRecordTransfer(CGRZReportControl& control) : m_control(control) {}
    CGRZReportRecordTransfer(const CGRZReportRecordTransfer&) = delete;
    CGRZReportRecordTransfer& operator=(const CGRZReportRecordTransfer&) = delete;

    // "GRZReport_CF_Records".
    static CLIPFORMAT GetClipboardRecordsFormat();

    // Drag and drop state
    CLIPFORMAT EnableRecordDragDrop(const char* formatName, DWORD flags);
    CLIPFORMAT GetDragFormat() const { return m_dragFormat; }
    DWORD GetDragFlags() const { return m_dragFlags; }
    // The control is the source of the running record drag.
    BOOL IsDragSource() const { return m_dragSource; }
    void EndRecordDragDrop();

    // The clipboard
    BOOL CanCutSelection() const;
    BOOL CanCopySelection() const;
    BOOL CanPasteRecords() const;
    void CutSelection();
    void CopySelection();
    void PasteRecords();
    void SelectRecords(CGRZReportRecords* records);

    // The records and their text
    BOOL CollectSelection(CGRZReportRecords* records, CGRZReportRows* rows);
    void CopyRecordsAsText(CString& text);
    BOOL RecordsFromText(const char* text, CGRZReportRecords* records);
    CGRZReportRecord* RecordFromTextLine(const CString& line);
    BOOL WriteSelectedRecords(CGRZPropExchange* px);
    BOOL ReadPastedRecords(CGRZPropExchange* px, CGRZReportRecords* records);

    // Drag and drop
    void BeginRecordDrag(POINT pressPoint);
    DROPEFFECT RunRecordDragLoop(COleDataSource* source, DROPEFFECT allowedEffects);
    DROPEFFECT HandleDragOver(COleDataObject* data, DWORD keyState, POINT point, int phase);
    BOOL HandleDrop(COleDataObject* data, DROPEFFECT dropEffect, POINT point);
    BOOL DropRecords(COleDataObject* data, DROPEFFECT dropEffect, POINT point);

private:
    // The records the selection stands for, each once, in display order: a row's record,
    // and for a group row every record in its group. FALSE when nothing is selected.
    BOOL CollectSelectedRecords(CGRZReportRecords* records);
    // Lets go of the records read when a drag entered.
    void ReleaseDraggedInRecords();

    CGRZReportControl& m_control;
    CLIPFORMAT m_dragFormat = 0;                      // records dragged in and out; 0: drag and drop off
    DWORD m_dragFlags = 0;                            // GRZReportRecordDragFlags
    BOOL m_dragSource = FALSE;                        // this control is the source of a record drag
    CGRZReportRecords* m_draggedInRecords = nullptr;  // read when a drag entered; a plain list holding one reference per record
};
