/*
 * Builds a report window with three columns and three records, and moves its control's state to
 * and from bytes through one ArchiveState call whose direction the archive decides.
 */
#include "tests/exchange/ControlWindow.h"

#include <string>

ControlWindow::ControlWindow()
{
    FixColumnWidths();
    for (const char* name : {"From", "Subject", "Size"})
        AddColumn(name, 60);
    for (std::string text : {"a", "b", "c"})
        AddRecord({(text + "0").c_str(), (text + "1").c_str(), (text + "2").c_str()});
    control.RebuildRows();
}

Bytes ControlWindow::Store()
{
    CMemFile file;
    CArchive archive(&file, CArchive::store);
    control.ArchiveState(archive);
    // Flushes what the archive still buffers; bytes taken from the file before this could be
    // incomplete.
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
    // The window goes before the count is compared, as its rows live as long as it does.
    window.reset();
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), m_rowsAtStart);
    ExchangeTest::TearDown();
}
