// CGRZReportNavigator: moves the control's focus with the keyboard: row by row, by
// pages and to the ends of the body rows, between the body rows and the header- and
// footer-record rows, and from cell to cell with Tab. Every move ends in the control's
// SelectRowWithKeys or FocusRow, so the owner may refuse it.
#pragma once

#include "framework/core/CmdTarget.h"

class CGRZReportControl;
class CGRZReportRow;

class CGRZReportNavigator : public CCmdTarget
{
    DECLARE_DYNAMIC(CGRZReportNavigator)

public:
    explicit CGRZReportNavigator(CGRZReportControl* control) : m_control(control) {}

    // Attributes
    BOOL HasHeaderRecordFocus() const { return m_focusInHeaderRows; }
    BOOL HasFooterRecordFocus() const { return m_focusInFooterRows; }

    // Operations: rows. Expanded group rows are passed over with SkipExpandedGroups.
    void StepDown(BOOL shift, BOOL ctrl);
    void StepUp(BOOL shift, BOOL ctrl);
    // These four always move in the body rows, also from a header or footer record.
    // To the row that would be the last fully visible one below the focused row at the top.
    void StepPageDown(BOOL shift, BOOL ctrl);
    // To the row that would be the first fully visible one above the focused row at the bottom.
    void StepPageUp(BOOL shift, BOOL ctrl);
    void JumpToFirstRow(BOOL shift, BOOL ctrl);
    void JumpToLastRow(BOOL shift, BOOL ctrl);

    // Operations: areas. kind: 0 the body rows (the top row on screen, or at the end the
    // last fully visible row), 1 the header-record rows, 2 the footer-record rows.
    void EnterAreaAtStart(int kind);
    void EnterAreaAtEnd(int kind);
    // Moves the focus into the header (footer) records when they are shown and focusable,
    // or back to the body rows.
    void SetHeaderRecordFocus(BOOL on);
    void SetFooterRecordFocus(BOOL on);

    // Operations: cells
    // The next (back: previous) focusable cell, continuing in the next (previous) row.
    void StepToNextCell(BOOL back, BOOL shift, BOOL ctrl);
    // Starts editing the focused cell when its item allows it.
    void EditFocusedCell();

    // Called on every focus change with the kind of the newly focused row.
    void NoteFocusArea(int kind);

private:
    // Implementation
    // Focuses `target` with the modifiers; nothing for null.
    void MoveTo(CGRZReportRow* target, BOOL shift, BOOL ctrl);
    // The body row at `index`, clamped to the list; null for an empty list.
    CGRZReportRow* BodyRowAt(int index) const;
    // The focused body index, 0 when no body row is focused.
    int FocusedBodyIndexOrZero() const;

    CGRZReportControl* m_control; // owner; not counted
    BOOL m_focusInHeaderRows = FALSE;
    BOOL m_focusInFooterRows = FALSE;
};
