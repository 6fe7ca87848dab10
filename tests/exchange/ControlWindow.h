// A report control in a test owner window, holding three columns ("From", "Subject",
// "Size", item indexes 0..2) and three records of text items ("a0" "a1" "a2", "b0"...),
// with its rows built. Auto column sizing is off, so that the widths are the ones set.
#pragma once

#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "tests/exchange/ExchangeStreams.h"
#include "tests/support/TestOwnerWindow.h"

#include <memory>
#include <string>
#include <vector>

struct ControlWindow
{
    ControlWindow();

    CGRZReportColumn* AddColumn(const char* name, int width);
    CGRZReportColumn* Column(const char* name);
    std::vector<std::string> DisplayOrder();
    // Rows of the visible list that show records (group rows aside).
    int CountRecordRows();

    // The control's state through ArchiveState.
    Bytes Store();
    void Load(const Bytes& bytes);

    TestOwnerWindow owner{400, 300};
    CGRZReportControl control;
};

// Gives each test a new window in `window` and checks at its end that the window
// leaves no record, item or row behind.
class ControlWindowTest : public ExchangeTest
{
protected:
    void SetUp() override;
    void TearDown() override;

    std::unique_ptr<ControlWindow> window;
    long m_rowsAtStart = 0;
};
