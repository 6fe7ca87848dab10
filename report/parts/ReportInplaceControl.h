// CGRZReportInplaceControl: what every in-place window (edit box, constraint list,
// editor button) keeps of the cell it works on. It holds references on the row, the
// column and the item, so that a record or column removed meanwhile stays alive until
// the window lets go of the cell.
#pragma once

#include "framework/core/RefPtr.h"
#include "report/model/ReportRecordItem.h"

class CGRZReportColumn;
class CGRZReportRow;

class CGRZReportInplaceControl
{
public:
    // Attributes
    // The cell; its pointers stay valid while it is attached.
    const GRZ_REPORTRECORDITEM_ARGS& GetCell() const { return m_cell; }
    CGRZReportRecordItem* GetItem() const { return m_cell.item; }
    CGRZReportControl* GetControl() const { return m_cell.control; }

    // Operations
    // Takes references on the new row, column and item, lets go of the old ones and copies
    // the rectangle; null lets go of everything.
    void AttachCell(const GRZ_REPORTRECORDITEM_ARGS* args);

protected:
    CGRZReportInplaceControl();
    ~CGRZReportInplaceControl();
    CGRZReportInplaceControl(const CGRZReportInplaceControl&) = delete;
    CGRZReportInplaceControl& operator=(const CGRZReportInplaceControl&) = delete;

private:
    GRZ_REPORTRECORDITEM_ARGS m_cell;   // the attached cell; empty when none
    CRefPtr<CGRZReportRow> m_row;       // references behind m_cell's pointers
    CRefPtr<CGRZReportColumn> m_column;
    CRefPtr<CGRZReportRecordItem> m_item;
};
