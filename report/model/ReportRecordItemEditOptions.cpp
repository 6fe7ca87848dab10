/*
 * Builds and searches the list of constraints. The list is created together with the options, so
 * the lookups and AppendConstraint use it without a null check.
 */
#include "report/model/ReportRecordItemEditOptions.h"

CGRZReportRecordItemEditOptions::CGRZReportRecordItemEditOptions()
    : m_constraints(new CGRZReportRecordItemConstraints)
{
}

CGRZReportRecordItemEditOptions::~CGRZReportRecordItemEditOptions()
{
    m_constraints->InternalRelease();
}

CGRZReportRecordItemConstraint* CGRZReportRecordItemEditOptions::AppendConstraint(const char* caption, DWORD_PTR value)
{
    // The count is read before Add, so the index is the zero-based position: the first constraint
    // gets 0, the third gets 2.
    auto* constraint = new CGRZReportRecordItemConstraint(caption, value, m_constraints->GetCount());
    m_constraints->Add(constraint);
    return constraint;
}

CGRZReportRecordItemConstraint* CGRZReportRecordItemEditOptions::ConstraintByCaption(const char* caption) const
{
    for (int index = 0; index < m_constraints->GetCount(); ++index)
    {
        CGRZReportRecordItemConstraint* constraint = m_constraints->GetAt(index);
        // A null caption is searched as "", so it matches a constraint whose caption is empty.
        if (constraint && constraint->GetCaption().Str() == (caption ? caption : ""))
            return constraint;
    }
    return nullptr;
}

CGRZReportRecordItemConstraint* CGRZReportRecordItemEditOptions::ConstraintByValue(DWORD_PTR value) const
{
    for (int index = 0; index < m_constraints->GetCount(); ++index)
    {
        CGRZReportRecordItemConstraint* constraint = m_constraints->GetAt(index);
        if (constraint && constraint->GetValue() == value)
            return constraint;
    }
    return nullptr;
}
