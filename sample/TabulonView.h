// CTabulonView: the main view. Its report control shows the sample messages under the
// nineteen message columns, grouped by sender in a shown group-by box, and keeps the
// layout in the profile ("ReportControl", "State") from one run to the next.
#pragma once

#include "report/parts/ReportFilterEditControl.h"
#include "report/parts/ReportSubListControl.h"
#include "report/view/ReportView.h"
#include "sample/MessageRecord.h"

#include <commctrl.h>

class CTabulonView : public CGRZReportView, public CMessageFormattingHost
{
    DECLARE_DYNCREATE(CTabulonView)
public:
    CTabulonView() = default;
    ~CTabulonView() override;

    // Attributes
    BOOL IsAutomaticFormatting() const override { return m_bAutomaticFormatting; }
    BOOL IsMultilineSample() const { return m_bMultilineSample; }

    // Operations
    // Shows or hides the group-by box.
    void ToggleGroupBox();
    // Groups by the sender when nothing is grouped, else ends the grouping.
    void ToggleGroupBySender();
    // Word-wrapped cells in rows that grow to fit them, or single lines in rows of one height.
    void ToggleMultilineSample();

    // Overridables
    // Attaches the main frame's field chooser list and filter box to the control.
    void OnInitialUpdate() override;

protected:
    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // void OnDestroy()
    void OnDestroy();
    DECLARE_MESSAGE_MAP()

    // Implementation
    void AddColumns();
    void AddMessages();
    void LoadState();
    void SaveState();

    HIMAGELIST m_imlIcons = nullptr; // the message icons; the control keeps copies
    CGRZReportSubListControl m_wndFieldChooserList; // list box 19601 of the field chooser bar
    CGRZReportFilterEditControl m_wndFilterEdit;    // edit box 19602 of the filter bar
    BOOL m_bAutomaticFormatting = FALSE;
    BOOL m_bMultilineSample = FALSE;
};
