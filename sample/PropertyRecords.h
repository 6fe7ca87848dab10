// The records of the properties window's grid. Each has three items: the name, the
// value (its item data is the property's id) and the type.
#pragma once

#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"

// A group row: its name and an empty, read-only value.
class CRecordPropertyGroup : public CGRZReportRecord
{
public:
    explicit CRecordPropertyGroup(const char* name);
};

// A true or false property, chosen from a "True"/"False" list.
class CRecordPropertyBool : public CGRZReportRecord
{
public:
    // The value cell: one of its own constraints, and nothing else, can be chosen.
    class CPropertyItemBool : public CGRZReportRecordItem
    {
    public:
        explicit CPropertyItemBool(BOOL value);

        // Attributes
        int Value = 0; // 0 or 1

        // Overridables
        // The caption of the constraint whose value is Value.
        CString GetCaption(CGRZReportColumn* column) override;
        void OnConstraintChanged(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemConstraint* constraint) override;
    };

    CRecordPropertyBool(UINT id, const char* name, BOOL value);
};

// A whole-number property, typed in.
class CRecordPropertyInt : public CGRZReportRecord
{
public:
    CRecordPropertyInt(UINT id, const char* name, int value);
};
