// CGRZReportRecordItemVariant: a cell holding an Automation value of any type. It
// shows the value as text (or, with constraint-only edit options, as the caption of the
// constraint whose value it holds) and compares values with VarCmp.
#pragma once

#include "framework/ole/OleVariant.h"
#include "report/model/ReportRecordItem.h"

class CGRZReportRecordItemVariant : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CGRZReportRecordItemVariant)

public:
    // Holds the 4-byte integer 0.
    CGRZReportRecordItemVariant();
    explicit CGRZReportRecordItemVariant(const VARIANT& value);

    // Attributes
    const COleVariant& GetValue() const { return m_value; }
    // Stores a copy; a by-reference value is dereferenced.
    void SetValue(const VARIANT& value);

    // Overridables
    CString GetCaption(CGRZReportColumn* column) override;
    int Compare(CGRZReportColumn* column, CGRZReportRecordItem* item) override;
    // Converts the text to the type of the current value, if OnValidateValue agrees.
    void OnValueChanged(GRZ_REPORTRECORDITEM_ARGS* args, const char* text) override;
    void OnConstraintChanged(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemConstraint* constraint) override;
    DWORD_PTR GetChosenConstraintData(GRZ_REPORTRECORDITEM_ARGS* args) override;
    // The base properties, then "Value".
    void ExchangeState(CGRZPropExchange* px) override;
    // Lets a derived kind reject an edited value; TRUE accepts it.
    virtual BOOL OnValidateValue(GRZ_REPORTRECORDITEM_ARGS* args, COleVariant& value);

protected:
    // Implementation
    // The edit options in force restrict the value to their constraints.
    BOOL IsConstraintMode(CGRZReportColumn* column) const;

    COleVariant m_value;
};
