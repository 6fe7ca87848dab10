// CGRZReportModelSite: what records, items and columns ask of the control that shows
// them. The control implements it by forwarding to its header and paint manager; the
// model keeps only this interface, so it builds and works without any window code.
// Objects that are not (yet) shown by a control have no site and skip these calls.
#pragma once

#include <windows.h>

// Reason bits of ColumnsChanged.
const int GRZ_COLUMNS_ORDERCHANGED = 0x0001;       // order of the columns or of the visible set
const int GRZ_COLUMNS_GROUPSCHANGED = 0x0002;      // the groups order
const int GRZ_COLUMNS_ADDED = 0x0010;              // sent with GRZ_COLUMNS_ORDERCHANGED
const int GRZ_COLUMNS_LOADED = 0x0040;             // sent with GRZ_COLUMNS_ORDERCHANGED
const int GRZ_COLUMNS_CAPTIONCHANGED = 0x0080;
const int GRZ_COLUMNS_SHOWN = 0x0200;              // sent with GRZ_COLUMNS_ORDERCHANGED
const int GRZ_COLUMNS_HIDDEN = 0x0400;             // sent with GRZ_COLUMNS_ORDERCHANGED
const int GRZ_COLUMNS_GROUPBOXADDED = 0x1000;      // dragged into the group-by box
const int GRZ_COLUMNS_GROUPBOXCHANGED = 0x2000;    // dragged out of or inside the group-by box
const int GRZ_COLUMNS_FIELDCHOOSERDROP = 0x4000;   // the drag ended over the field chooser
const int GRZ_COLUMNS_HEADERDROP = 0x8000;         // a drag from outside the header row ended in it

class CFont;
class CGRZReportColumn;
class CGRZReportColumns;
class CGRZReportControl;

class CGRZReportModelSite
{
public:
    // Attributes
    virtual CGRZReportControl* GetControl() = 0;
    virtual CGRZReportColumns* GetColumns() = 0;

    // Header
    virtual BOOL HasHeader() = 0;
    // The header's cached number of group-order columns.
    virtual int GetGroupedColumnCount() = 0;
    // reasons: the header's column-change bits; column may be null (all columns).
    virtual void ColumnsChanged(int reasons, CGRZReportColumn* column) = 0;
    // Header caption width in the column's header font (the caption font without one).
    virtual int GetHeaderCaptionWidth(CGRZReportColumn* column) = 0;
    // Width the header icon drawing reports when asked to measure only.
    virtual int GetHeaderIconWidth(CGRZReportColumn* column) = 0;

    // Control
    virtual void EnsureColumnVisible(CGRZReportColumn* column) = 0;
    virtual void ClearFocusedColumn() = 0;

    // Paint manager
    virtual int GetTreeLevelIndent() = 0;
    virtual BOOL IsMirrorColumnAlignment() = 0;
    virtual BOOL IsHeaderUsesColumnAlignment() = 0;
    virtual CFont* GetBoldTextFont() = 0;
    virtual CFont* GetPreviewTextFont() = 0;
    // The preview text colour, already resolved to the default colour when unset.
    virtual COLORREF GetPreviewTextColor() = 0;

protected:
    ~CGRZReportModelSite() = default;
};
