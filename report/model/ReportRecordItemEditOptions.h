// CGRZReportRecordItemEditOptions: how the cells of a column (or one item) may be
// edited, with the list of allowed values (constraints) that the drop-down list offers
// and that constraint-only editing restricts the value to.
#pragma once

#include "framework/core/CmdTarget.h"
#include "framework/core/String.h"
#include "report/model/ArrayT.h"

class CGRZReportInplaceButton;

// One allowed value: the text shown and a value the owner chooses.
class CGRZReportRecordItemConstraint : public CCmdTarget
{
public:
    CGRZReportRecordItemConstraint(const char* caption, DWORD_PTR value, int index)
        : m_caption(caption), m_value(value), m_index(index)
    {
    }

    // Attributes
    const CString& GetCaption() const { return m_caption; }
    DWORD_PTR GetValue() const { return m_value; }
    // Position in the list when it was added.
    int GetIndex() const { return m_index; }

private:
    CString m_caption;
    DWORD_PTR m_value;
    int m_index;
};

class CGRZReportRecordItemConstraints : public CGRZArrayT<CGRZReportRecordItemConstraint>
{
};

class CGRZReportRecordItemEditOptions : public CCmdTarget
{
public:
    CGRZReportRecordItemEditOptions();
    ~CGRZReportRecordItemEditOptions() override;

    // Attributes
    BOOL m_textEditing = TRUE;       // an edit box is shown; FALSE shows only the buttons
    BOOL m_constraintsOnly = FALSE;  // only the constraints are valid values
    BOOL m_selectAllOnClick = FALSE; // a click that starts editing selects the whole text
    DWORD m_editBoxStyle = ES_AUTOHSCROLL;
    int m_textLimit = 0;             // 0 leaves the edit box's own maximum

    CGRZReportRecordItemConstraints* GetConstraints() const { return m_constraints; }
    // The buttons shown beside the edit box, in order. They are in-place button windows
    // (CGRZReportInplaceButton), which this layer knows only as command targets.
    int GetButtonCount() const { return m_buttons.GetCount(); }
    CCmdTarget* GetButtonAt(int index) const { return m_buttons.GetAt(index); }

    // Operations
    // Appends a constraint whose index is the number of constraints before it.
    CGRZReportRecordItemConstraint* AppendConstraint(const char* caption, DWORD_PTR value);
    // First constraint with exactly this caption (case-sensitive), or null.
    CGRZReportRecordItemConstraint* ConstraintByCaption(const char* caption) const;
    // First constraint with this value, or null.
    CGRZReportRecordItemConstraint* ConstraintByValue(DWORD_PTR value) const;
    // Appends a new button (ids 100, 101, 102) and returns it. Defined with the button
    // window class (report/parts/ReportInplaceButton.cpp).
    CGRZReportInplaceButton* AppendExpandButton();
    CGRZReportInplaceButton* AppendDropDownButton();
    CGRZReportInplaceButton* AppendSpinButton();
    // Takes over the caller's reference on the button.
    void AddButton(CCmdTarget* button) { m_buttons.Add(button); }

private:
    // Implementation
    CGRZReportRecordItemConstraints* m_constraints; // owned: one reference
    CGRZArrayT<CCmdTarget> m_buttons;               // one reference each
};
