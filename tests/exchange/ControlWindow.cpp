#include "tests/exchange/ControlWindow.h"

#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"

ControlWindow::ControlWindow()
{
    control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 400, 300), &owner, 100);
    control.GetReportHeader()->SwitchAutoColumnSizing(FALSE);
    owner.ExpectRecord(GRZN_COLUMNSCHANGED, sizeof(GRZ_NOTIFY_COLUMN));
    for (const char* name : {"From", "Subject", "Size"})
        AddColumn(name, 60);
    for (const char* text : {"a", "b", "c"})
    {
        auto* record = new CGRZReportRecord;
        for (int index = 0; index < 3; ++index)
            record->AddItem(new CGRZReportRecordItemText(CString(text) + char('0' + index)));
        control.GetRecords()->Add(record);
    }
    control.RebuildRows();
}

CGRZReportColumn* ControlWindow::AddColumn(const char* name, int width)
{
    CGRZReportColumns* columns = control.GetColumns();
    auto* column = new CGRZReportColumn(columns->GetCount(), name, width);
    column->SetInternalName(name);
    return columns->Add(column);
}

CGRZReportColumn* ControlWindow::Column(const char* name)
{
    return control.GetColumns()->FindColumn(name);
}

std::vector<std::string> ControlWindow::DisplayOrder()
{
    std::vector<std::string> names;
    for (int index = 0; index < control.GetColumns()->GetCount(); ++index)
        names.push_back(control.GetColumns()->GetAt(index)->GetInternalName().Str());
    return names;
}

int ControlWindow::CountRecordRows()
{
    int count = 0;
    for (int index = 0; index < control.GetRows()->GetCount(); ++index)
        count += control.GetRows()->GetAt(index)->GetRecord() ? 1 : 0;
    return count;
}

Bytes ControlWindow::Store()
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    control.ArchiveState(archive);
    archive.Close();
    return file.Detach();
}

void ControlWindow::Load(const Bytes& bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    control.ArchiveState(archive);
}

void ControlWindowTest::SetUp()
{
    ExchangeTest::SetUp();
    m_rowsAtStart = CGRZReportRowAllocator::GetLiveCount();
    window = std::make_unique<ControlWindow>();
}

void ControlWindowTest::TearDown()
{
    window.reset();
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), m_rowsAtStart);
    ExchangeTest::TearDown();
}
