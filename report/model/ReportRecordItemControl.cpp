#include "report/model/ReportRecordItemControl.h"

#include "report/model/ReportSchema.h"

IMPLEMENT_SERIAL(CGRZReportRecordItemControl, CCmdTarget, GRZ_REPORT_CLASS_SCHEMA)

CGRZReportRecordItemControl::CGRZReportRecordItemControl(const char* caption)
    : m_caption(caption), m_captionColor(GetSysColor(COLOR_BTNTEXT))
{
}

int CGRZReportRecordItemControl::GetStateIcon(int state) const
{
    auto found = m_stateIcons.find(state);
    if (found == m_stateIcons.end())
        found = m_stateIcons.find(0);
    return found != m_stateIcons.end() ? found->second : -1;
}

CGRZReportRecordItemControl* CGRZReportRecordItemControls::InsertControl(CGRZReportRecordItemControl* control,
                                                                         int position)
{
    if (!control)
        return nullptr;
    if (position < 0 || position >= GetCount())
        position = GetCount();
    InsertAt(position, control);
    RenumberControls(position);
    return control;
}

void CGRZReportRecordItemControls::DeleteControl(int position)
{
    if (position < 0 || position >= GetCount())
        return;
    RemoveAt(position);
    RenumberControls(position);
}

void CGRZReportRecordItemControls::RenumberControls(int start)
{
    for (int index = start; index < GetCount(); ++index)
        if (CGRZReportRecordItemControl* control = GetAt(index))
            control->m_index = index;
}
