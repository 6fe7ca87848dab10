// What the report control tells its owner window: WM_NOTIFY messages with a negative
// code and an argument record that begins with the NMHDR. Standard codes (NM_CLICK,
// NM_DBLCLK, NM_RCLICK, NM_KEYDOWN, NM_CHAR, LVN_BEGINDRAG) are used where the meaning
// matches; the control's own codes follow. Pointers in a record are the control's own
// objects, valid only during the notification.
#pragma once

#include "framework/core/String.h"

#include <windows.h>
#include <commctrl.h>

class CCmdTarget;
class CGRZReportColumn;
class CGRZReportRecord;
class CGRZReportRecordItem;
class CGRZReportRecordItemConstraint;
class CGRZReportRecords;
class CGRZReportRow;
class CStringArray;
struct GRZ_REPORTRECORDITEM_DRAWARGS;
class GRZ_REPORTRECORDITEM_METRICS;

const int GRZN_COLUMNRCLICK = -51;      // GRZ_NOTIFY_ITEM: column, screen point
const int GRZN_SELECTIONCHANGED = -52;  // NMHDR
const int GRZN_CHECKTOGGLED = -53;      // GRZ_NOTIFY_ITEM
const int GRZN_LINKCLICKED = -54;       // GRZ_NOTIFY_ITEM with the hyperlink index
const int GRZN_COLUMNSCHANGED = -55;    // GRZ_NOTIFY_COLUMN
const int GRZN_RESORTED = -56;          // NMHDR
const int GRZN_CELLEDITED = -57;        // GRZ_NOTIFY_ITEM
const int GRZN_EDITORBUTTON = -58;      // GRZ_NOTIFY_ITEMBUTTON; 1 = handled
const int GRZN_ROWTOGGLED = -59;        // GRZ_NOTIFY_ITEM: row only
const int GRZN_ROWPRESSED = -60;        // GRZ_NOTIFY_ITEM; non-zero = handled
const int GRZN_CELLMETRICS = -61;       // GRZ_NOTIFY_METRICS
const int GRZN_CELLCHANGEREQUEST = -62; // GRZ_NOTIFY_ITEMREQUEST; cancel flag
const int GRZN_COPYINGRECORD = -63;     // GRZ_NOTIFY_RECORDTEXT; non-zero = skip
const int GRZN_PASTINGTEXTLINE = -64;   // GRZ_NOTIFY_RECORDTEXT
const int GRZN_PASTINGRECORD = -65;     // GRZ_NOTIFY_RECORD; non-zero = skip
const int GRZN_RESORTING = -67;         // NMHDR
const int GRZN_COLUMNRESIZED = -68;     // GRZ_NOTIFY_COLUMNWIDTH
const int GRZN_KEYPREVIEW = -69;        // GRZ_NOTIFY_KEY; cancel flag
const int GRZN_DRAGSTARTING = -70;      // GRZ_NOTIFY_DRAGDROP; -1 = no drag
const int GRZN_DROPREQUEST = -71;       // GRZ_NOTIFY_DRAGDROP; -1 = refuse
const int GRZN_EDITABANDONED = -72;     // GRZ_NOTIFY_ITEM
const int GRZN_CHOICECHANGED = -73;     // GRZ_NOTIFY_CONSTRAINT
const int GRZN_CELLTOOLTIP = -74;       // GRZ_NOTIFY_TOOLTIP
const int GRZN_DROPDONE = -75;          // GRZ_NOTIFY_DRAGDROP
const int GRZN_FOCUSREQUEST = -76;      // GRZ_NOTIFY_ITEMREQUEST; cancel flag
const int GRZN_DRAGFINISHED = -77;      // GRZ_NOTIFY_DRAGDROP with the drop effect
const int GRZN_EDITSTARTED = -78;       // GRZ_NOTIFY_ITEM
const int GRZN_SELECTIONDELTA = -80;    // GRZ_NOTIFY_ROWSELECTION
const int GRZN_DRAGHOVER = -81;         // GRZ_NOTIFY_DRAGDROP
const int GRZN_GROUPINGCHANGED = -82;   // GRZ_NOTIFY_COLUMN
const int GRZN_CELLBUTTONCLICK = -83;   // GRZ_NOTIFY_ITEMBUTTON

// NM_CLICK, NM_DBLCLK, NM_RCLICK, GRZN_CHECKTOGGLED, GRZN_LINKCLICKED, ...
struct GRZ_NOTIFY_ITEM
{
    NMHDR hdr;
    CGRZReportRow* row;       // may be null
    CGRZReportRecordItem* item; // may be null
    CGRZReportColumn* column; // may be null
    int hyperlink;            // -1 when none
    POINT point;              // client coordinates unless the code says otherwise
};

// GRZN_CELLCHANGEREQUEST, GRZN_FOCUSREQUEST: the step goes ahead while cancel stays 0.
struct GRZ_NOTIFY_ITEMREQUEST : GRZ_NOTIFY_ITEM
{
    BOOL cancel;
};

// GRZN_EDITORBUTTON, GRZN_CELLBUTTONCLICK: an in-place button or an item control.
struct GRZ_NOTIFY_ITEMBUTTON : GRZ_NOTIFY_ITEM
{
    CCmdTarget* button;
};

// GRZN_CHOICECHANGED
struct GRZ_NOTIFY_CONSTRAINT : GRZ_NOTIFY_ITEM
{
    CGRZReportRecordItemConstraint* constraint;
};

// GRZN_CELLTOOLTIP: row and item filled; the owner may change the text.
struct GRZ_NOTIFY_TOOLTIP : GRZ_NOTIFY_ITEM
{
    CString* text;
};

// GRZN_COLUMNSCHANGED, GRZN_GROUPINGCHANGED: reasons are the header's column-change bits.
struct GRZ_NOTIFY_COLUMN
{
    NMHDR hdr;
    CGRZReportColumn* column; // may be null
    int reasons;
};

// GRZN_COLUMNRESIZED
struct GRZ_NOTIFY_COLUMNWIDTH
{
    NMHDR hdr;
    CGRZReportColumn* column; // null for the one that closes a redistribution
    int oldWidth;
    int newWidth;
};

// GRZN_SELECTIONDELTA
struct GRZ_NOTIFY_ROWSELECTION
{
    enum
    {
        actionAdded = 0,
        actionRemoved = 1,
        actionCleared = 2,
    };

    NMHDR hdr;
    CGRZReportRow* row; // null when the selection was cleared
    int action;
};

// GRZN_CELLMETRICS: the owner may change the metrics.
struct GRZ_NOTIFY_METRICS
{
    NMHDR hdr;
    GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs;
    GRZ_REPORTRECORDITEM_METRICS* metrics;
};

// GRZN_KEYPREVIEW: the owner may replace the key or cancel it.
struct GRZ_NOTIFY_KEY
{
    NMHDR hdr;
    UINT key;
    UINT repeatCount;
    UINT flags; // the high word of the key message's lParam
    BOOL cancel;
};

// GRZN_DRAGSTARTING, GRZN_DROPREQUEST, GRZN_DROPDONE, GRZN_DRAGFINISHED, GRZN_DRAGHOVER.
struct GRZ_NOTIFY_DRAGDROP
{
    enum
    {
        phaseEntering = 0,
        phaseLeaving = 1,
        phaseOver = 2,
    };

    NMHDR hdr;
    CGRZReportRecords* records;
    CGRZReportRecord* targetRecord; // may be null
    BOOL above;                     // the drop goes above the target row
    DWORD dropEffect;               // DROPEFFECT bits
    int x;
    int y;
    int phase;
};

// GRZN_COPYINGRECORD, GRZN_PASTINGTEXTLINE
struct GRZ_NOTIFY_RECORDTEXT
{
    NMHDR hdr;
    CGRZReportRecord** record;
    CStringArray* texts;
};

// GRZN_PASTINGRECORD: the owner may replace the record.
struct GRZ_NOTIFY_RECORD
{
    NMHDR hdr;
    CGRZReportRecord** record;
};
