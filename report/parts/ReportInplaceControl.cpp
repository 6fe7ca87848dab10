/*
 * Switches the cell an in-place window works on, together with the references that keep its row,
 * column and item alive. Null arguments leave an empty cell.
 */
#include "report/parts/ReportInplaceControl.h"

#include "report/control/ReportRow.h"
#include "report/model/ReportColumn.h"

CGRZReportInplaceControl::CGRZReportInplaceControl() = default;

CGRZReportInplaceControl::~CGRZReportInplaceControl() = default;

void CGRZReportInplaceControl::AttachCell(const GRZ_REPORTRECORDITEM_ARGS* args)
{
    // The new references first: the old cell may be the only holder of the new one.
    CRefPtr<CGRZReportRow> row(args ? args->row : nullptr);
    CRefPtr<CGRZReportColumn> column(args ? args->column : nullptr);
    CRefPtr<CGRZReportRecordItem> item(args ? args->item : nullptr);
    GRZ_REPORTRECORDITEM_ARGS cell;
    if (args)
    {
        cell.control = args->control;
        cell.row = args->row;
        cell.column = args->column;
        cell.item = args->item;
        cell.itemRect = args->itemRect;
    }
    m_cell = cell;
    // The swaps leave the old references in the locals, which drop them on return, when m_cell
    // already describes the new cell.
    std::swap(m_row, row);
    std::swap(m_column, column);
    std::swap(m_item, item);
}
