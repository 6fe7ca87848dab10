/*
 * Builds the grid rows that show properties, each as three items in the order name, value, type. A
 * true or false value is an item of its own class, which keeps the number in Value and takes its
 * text from the constraint list filled in its constructor, while whole numbers use the stock
 * number item.
 */
#include "sample/PropertyRecords.h"

#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemText.h"

CRecordPropertyGroup::CRecordPropertyGroup(const char* name)
{
    AddItem(new CGRZReportRecordItemText(name));
    AddItem(new CGRZReportRecordItemText)->SetEditable(FALSE);
    AddItem(new CGRZReportRecordItemText);
}

// Any nonzero BOOL is stored as 1, since GetCaption looks for a constraint with exactly this
// value: 5 would match neither entry and show an empty caption.
CRecordPropertyBool::CPropertyItemBool::CPropertyItemBool(BOOL value) : Value(value ? 1 : 0)
{
    CGRZReportRecordItemEditOptions* options = GetEditOptions(nullptr);
    options->AppendConstraint("True", 1);
    options->AppendConstraint("False", 0);
    options->m_constraintsOnly = TRUE;
    options->AppendDropDownButton();
}

CString CRecordPropertyBool::CPropertyItemBool::GetCaption(CGRZReportColumn*)
{
    CGRZReportRecordItemConstraint* constraint =
        GetEditOptions(nullptr)->ConstraintByValue(static_cast<DWORD_PTR>(Value));
    return constraint ? constraint->GetCaption() : CString();
}

void CRecordPropertyBool::CPropertyItemBool::OnConstraintChanged(GRZ_REPORTRECORDITEM_ARGS*,
                                                                 CGRZReportRecordItemConstraint* constraint)
{
    // A null constraint leaves Value as it was.
    if (constraint)
        Value = constraint->GetValue() ? 1 : 0;
}

CRecordPropertyBool::CRecordPropertyBool(UINT id, const char* name, BOOL value)
{
    AddItem(new CGRZReportRecordItemText(name));
    AddItem(new CPropertyItemBool(value))->SetItemData(id);
    AddItem(new CGRZReportRecordItemText("bool"));
}

CRecordPropertyInt::CRecordPropertyInt(UINT id, const char* name, int value)
{
    AddItem(new CGRZReportRecordItemText(name));
    AddItem(new CGRZReportRecordItemNumber(value))->SetItemData(id);
    AddItem(new CGRZReportRecordItemText("int"));
}
