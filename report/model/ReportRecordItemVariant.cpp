/*
 * Wraps a VARIANT as a cell value and derives its caption, its sort order and the effect of an
 * edit. Much depends on whether the edit options in force are constraint-only: the value then
 * stands for a constraint's number, otherwise it is converted to and from text. Edits pass
 * OnValidateValue and are converted to the type the value already has; a refusal or a failed
 * conversion leaves the old value in place.
 */
#include "report/model/ReportRecordItemVariant.h"

#include "report/model/PropExchange.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportSchema.h"

IMPLEMENT_SERIAL(CGRZReportRecordItemVariant, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)

CGRZReportRecordItemVariant::CGRZReportRecordItemVariant() : m_value(0L)
{
}

CGRZReportRecordItemVariant::CGRZReportRecordItemVariant(const VARIANT& value)
{
    SetValue(value);
}

void CGRZReportRecordItemVariant::SetValue(const VARIANT& value)
{
    // For a VT_BYREF | VT_I4 value the copy still holds only the pointer. The ChangeType to plain
    // VT_I4 below reads the number now, so later writes to that memory do not reach the cell.
    m_value = value;
    // A by-reference value points at memory the item does not own: keep the value it
    // points at, or nothing.
    if ((m_value.vt & VT_BYREF) && FAILED(m_value.ChangeType(static_cast<VARTYPE>(m_value.vt & ~VT_BYREF))))
        m_value.Clear();
    NoteChange();
}

// The first source that applies wins: the item's own caption, the caption of the matching
// constraint, a date through a date format, then the value as text. A value that cannot be
// converted gives an empty caption.
CString CGRZReportRecordItemVariant::GetCaption(CGRZReportColumn* column)
{
    if (!GetOwnCaption().IsEmpty())
        return GetOwnCaption();

    if (IsConstraintMode(column))
    {
        // A null value counts as 0.
        LONG number = 0;
        // VT_NULL does not convert to VT_I4, so without this test a null cell would come out empty
        // and not with the caption of constraint 0.
        if (m_value.vt != VT_NULL)
        {
            COleVariant converted;
            if (FAILED(converted.ChangeType(VT_I4, &m_value)))
                return CString();
            number = converted.lVal;
        }
        // IsConstraintMode has already found the options, so the pointer is not null here. The
        // cast through LONG_PTR extends the sign: -1 becomes a DWORD_PTR with all bits set, the
        // same form GetChosenConstraintData returns.
        CGRZReportRecordItemConstraint* constraint =
            FindEditOptions(column)->ConstraintByValue(static_cast<DWORD_PTR>(static_cast<LONG_PTR>(number)));
        return constraint ? constraint->GetCaption() : CString();
    }

    // "%s" would only reproduce the text, so it counts as no format.
    const bool formatted = GetOwnFormat() != "%s";
    if (m_value.vt == VT_DATE && formatted && IsSafeFormat(GetOwnFormat().GetString(), dateTimeFormat))
        return CGRZReportRecordItemDateTime::FormatDateTime(COleDateTime(m_value.date), GetOwnFormat().GetString());
    if (m_value.vt == VT_NULL)
        return CString();

    COleVariant converted;
    if (FAILED(converted.ChangeType(VT_BSTR, &m_value)))
        return CString();
    CString text = BstrToText(converted.bstrVal);
    // Format receives exactly one string argument, so a format that IsSafeFormat does not accept
    // for text is left out and the plain text shown.
    if (!formatted || !IsSafeFormat(GetOwnFormat().GetString(), textFormat))
        return text;
    CString caption;
    caption.Format(GetOwnFormat().GetString(), text.GetString());
    return caption;
}

int CGRZReportRecordItemVariant::Compare(CGRZReportColumn*, CGRZReportRecordItem* item)
{
    if (!item)
        return 0;
    // Values are compared only when both priorities are -1; a priority on either item settles the
    // order before the values are looked at.
    if (GetOwnSortPriority() != -1 || item->GetSortPriority() != -1)
        return PriorityDifference(GetOwnSortPriority(), item->GetSortPriority());
    auto* other = DynamicDowncast<CGRZReportRecordItemVariant>(item);
    if (!other)
        return 0;
    // VARCMP_LT..VARCMP_NULL become -1..2; values that cannot be compared are equal.
    HRESULT result = m_value.Compare(other->m_value, IsCaseSensitive() ? 0 : NORM_IGNORECASE);
    return FAILED(result) ? 0 : static_cast<int>(result) - 1;
}

void CGRZReportRecordItemVariant::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text)
{
    // The validator gets the typed text before its conversion and, through the reference, may
    // replace it.
    COleVariant edited(text);
    if (!OnValidateValue(args, edited))
        return;
    // With a VT_I4 value, "42" is stored as the integer 42, while "abc" fails to convert and
    // changes nothing.
    COleVariant converted;
    if (SUCCEEDED(converted.ChangeType(m_value.vt, &edited)))
        m_value = converted;
}

void CGRZReportRecordItemVariant::OnConstraintChanged(GRZ_REPORTRECORDITEM_ARGS* args,
                                                      CGRZReportRecordItemConstraint* constraint)
{
    if (!constraint)
        return;
    // Outside constraint mode, choosing a constraint has the same effect as typing its caption.
    if (!IsConstraintMode(args ? args->column : nullptr))
    {
        OnValueChanged(args, constraint->GetCaption());
        return;
    }
    COleVariant chosen(static_cast<long>(constraint->GetValue()));
    COleVariant converted;
    // Here the validator sees the value after its conversion, unlike in OnValueChanged.
    if (SUCCEEDED(converted.ChangeType(m_value.vt, &chosen)) && OnValidateValue(args, converted))
        m_value = converted;
}

DWORD_PTR CGRZReportRecordItemVariant::GetChosenConstraintData(GRZ_REPORTRECORDITEM_ARGS* args)
{
    COleVariant converted;
    if (!IsConstraintMode(args ? args->column : nullptr) || FAILED(converted.ChangeType(VT_I4, &m_value)))
        return static_cast<DWORD_PTR>(-1);
    return static_cast<DWORD_PTR>(static_cast<LONG_PTR>(converted.lVal));
}

BOOL CGRZReportRecordItemVariant::OnValidateValue(GRZ_REPORTRECORDITEM_ARGS*, COleVariant&)
{
    return TRUE;
}

BOOL CGRZReportRecordItemVariant::IsConstraintMode(CGRZReportColumn* column) const
{
    CGRZReportRecordItemEditOptions* options = FindEditOptions(column);
    return options && options->m_constraintsOnly;
}

void CGRZReportRecordItemVariant::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeVariant(px, "Value", m_value, COleVariant(""));
}
