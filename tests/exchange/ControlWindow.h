// The exchange tests' report window: three columns ("From", "Subject", "Size", item
// indexes 0..2) and three records of text items ("a0" "a1" "a2", "b0"...), with its rows
// built. Auto column sizing is off, so that the widths are the ones set.
#pragma once

#include "tests/exchange/ExchangeStreams.h"
#include "tests/support/ReportFixture.h"

#include <memory>

struct ControlWindow : ReportWindow
{
    ControlWindow();

    // The control's state through ArchiveState.
    Bytes Store();
    void Load(const Bytes& bytes);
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
