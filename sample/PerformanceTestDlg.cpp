/*
 * Fills the report of a dialog with generated records. The base OnInitDialog runs DoDataExchange,
 * which attaches m_wndReport to the template's control, so the report can be set up only after
 * that call. Columns come first, then the records, and the rows are built once at the end.
 */
#include "sample/PerformanceTestDlg.h"

#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemText.h"
#include "report/parts/ReportHeader.h"
#include "sample/Resource.h"

CPerfomanceTestDlg::CPerfomanceTestDlg(CWnd* parent) : CDialog(IDD_PERFORMANCETEST, parent)
{
}

void CPerfomanceTestDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEST_REPORT, m_wndReport);
}

BOOL CPerfomanceTestDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    m_wndReport.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP);
    m_wndReport.GetReportHeader()->SetAllowColumnRemove(FALSE);

    CGRZReportColumns* columns = m_wndReport.GetColumns();
    columns->Add(new CGRZReportColumn(0, "Column 1", 50));
    columns->Add(new CGRZReportColumn(1, "Column 2", 50));
    columns->Add(new CGRZReportColumn(2, "Column 3", 50));

    for (int i = 0; i < recordCount; ++i)
    {
        CGRZReportRecord* record = m_wndReport.AppendRecord(new CGRZReportRecord);
        record->AddItem(new CGRZReportRecordItemNumber(i, "Item %2.0f"));
        CString text;
        text.Format("Item %i", i);
        record->AddItem(new CGRZReportRecordItemText(text));
        // Four digits make text order match number order: "Item 0009" comes before "Item 0010",
        // while the unpadded "Item 10" comes before "Item 9".
        text.Format("Item %.4i", i);
        record->AddItem(new CGRZReportRecordItemText(text));
    }

    CGRZReportPaintManager* paintManager = m_wndReport.GetPaintManager();
    paintManager->SetColumnStyle(1);
    paintManager->ReloadMetrics();
    // One rebuild after the loop serves all the appended records.
    m_wndReport.RebuildRows();
    return TRUE;
}
