// CGRZReportNavigator: moves the control's focus between the body rows, the header-record
// rows and the footer-record rows. For now it keeps which area holds the focus; the
// keyboard steps join it with the control's input handling.
#pragma once

#include "framework/core/CmdTarget.h"

class CGRZReportControl;

class CGRZReportNavigator : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportNavigator)

public:
    explicit CGRZReportNavigator(CGRZReportControl* control) : m_control(control) {}

    // Attributes
    BOOL HasHeaderRecordFocus() const { return m_focusInHeaderRows; }
    BOOL HasFooterRecordFocus() const { return m_focusInFooterRows; }

    // Operations
    // Called on every focus change with the kind of the newly focused row.
    void NoteFocusArea(int kind);

private:
    // Implementation
    CGRZReportControl* m_control; // owner; not counted
    BOOL m_focusInHeaderRows = FALSE;
    BOOL m_focusInFooterRows = FALSE;
};
