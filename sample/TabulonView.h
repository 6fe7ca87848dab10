// CTabulonView: the main view. Its report control shows the sample messages under the
// nineteen message columns, grouped by sender in a shown group-by box, and keeps the
// layout in the profile ("ReportControl", "State") from one run to the next. The
// "Report Control" menu's commands switch the options of the control, its header, its
// columns and its paint manager; opening or reading a message marks it read, and right
// clicks on a group row or a column header open their context menus.
#pragma once

#include "report/parts/ReportFilterEditControl.h"
#include "report/parts/ReportSubListControl.h"
#include "report/view/ReportView.h"
#include "sample/MessageRecord.h"

#include <commctrl.h>

class CCmdUI;
class CHeaderFooterFrame;
class CTaskListFrame;
class CPropertiesFrame;

class CTabulonView : public CGRZReportView, public CMessageFormattingHost
{
    DECLARE_DYNCREATE(CTabulonView)
public:
    CTabulonView() = default;
    ~CTabulonView() override;

    // Attributes
    BOOL IsAutomaticFormatting() const override { return m_bAutomaticFormatting; }
    // The properties window while it exists; it clears this when it goes.
    CPropertiesFrame* m_pPropertiesFrame = nullptr;
    BOOL IsMultilineSample() const { return m_bMultilineSample; }
    // The test windows while they are open; each clears its member when it goes.
    CTaskListFrame* m_pTaskListFrame = nullptr;
    CHeaderFooterFrame* m_pHeaderFooterFrame = nullptr;

    // Operations
    // Shows or hides the group-by box.
    void ToggleGroupBox();
    // Groups by the sender when nothing is grouped, else ends the grouping.
    void ToggleGroupBySender();
    // Word-wrapped cells in rows that grow to fit them, or single lines in rows of one height.
    void ToggleMultilineSample();

    // Overridables
    // No client edge: the report reaches the edges of the view.
    BOOL PreCreateWindow(CREATESTRUCTA& createStruct) override;
    // Attaches the main frame's field chooser list and filter box to the control.
    void OnInitialUpdate() override;

protected:
    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM): the icons at the new DPI too.
    LRESULT OnDpiChangedAfterParent(WPARAM wParam, LPARAM lParam);
    // void OnDestroy()
    void OnDestroy();

    // Commands of the "Report Control" menu, each with the update handler of its check mark:
    // void OnCommand(), void OnCommandRange(UINT id), void OnUpdateCommand(CCmdUI* commandUI)
    void OnPreviewMode();
    void OnUpdatePreviewMode(CCmdUI* commandUI);
    void OnMultipleSelection();
    void OnUpdateMultipleSelection(CCmdUI* commandUI);
    void OnRightToLeft();
    void OnUpdateRightToLeft(CCmdUI* commandUI);
    void OnMarkupSample();
    void OnUpdateMarkupSample(CCmdUI* commandUI);
    void OnUpdateGroupBox(CCmdUI* commandUI);
    void OnUpdateGroupBySender(CCmdUI* commandUI);
    void OnFreezeColumns(UINT id);
    void OnUpdateFreezeColumns(CCmdUI* commandUI);
    void OnFreezeDivider(UINT id);
    void OnUpdateFreezeDivider(CCmdUI* commandUI);
    void OnAllowColumnRemove();
    void OnUpdateAllowColumnRemove(CCmdUI* commandUI);
    void OnAllowColumnResize();
    void OnUpdateAllowColumnResize(CCmdUI* commandUI);
    void OnAllowColumnReorder();
    void OnUpdateAllowColumnReorder(CCmdUI* commandUI);
    void OnAutoColumnSizing();
    void OnUpdateAutoColumnSizing(CCmdUI* commandUI);
    void OnFullColumnScrolling();
    void OnUpdateFullColumnScrolling(CCmdUI* commandUI);
    void OnShowItemsInGroups();
    void OnUpdateShowItemsInGroups(CCmdUI* commandUI);
    void OnGridStyle(UINT id);
    void OnUpdateGridStyle(CCmdUI* commandUI);
    void OnColumnStyle(UINT id);
    void OnUpdateColumnStyle(CCmdUI* commandUI);
    void OnShadeGroupHeadings();
    void OnUpdateShadeGroupHeadings(CCmdUI* commandUI);
    void OnBoldGroupRows();
    void OnUpdateBoldGroupRows(CCmdUI* commandUI);
    void OnAutomaticFormatting();
    void OnUpdateAutomaticFormatting(CCmdUI* commandUI);
    void OnUpdateMultilineSample(CCmdUI* commandUI);
    // Test windows: each opens once, or comes to the front when open.
    void OnTestTaskList();
    void OnTestHeaderFooter();

    // Commands of the "Control Test" menu: the tree view and performance test dialogs, and
    // the properties window (opened once, activated after that).
    void OnTreeViewDialog();
    void OnPerformanceTest();
    void OnPropertiesTest();

    // Notifications of the control
    // void OnNotify(NMHDR* header, LRESULT* result)
    void OnReportClick(NMHDR* header, LRESULT* result);
    void OnReportDoubleClick(NMHDR* header, LRESULT* result);
    void OnReportKeyDown(NMHDR* header, LRESULT* result);
    void OnReportRightClick(NMHDR* header, LRESULT* result);
    void OnReportColumnRightClick(NMHDR* header, LRESULT* result);
    void OnReportPastingTextLine(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

    // Implementation
    void AddColumns();
    void AddMessages();
    void LoadState();
    void SaveState();
    // Marks the row's message read and regroups when that changed it.
    void MarkRead(CGRZReportRow* row);

    CGRZReportSubListControl m_wndFieldChooserList; // list box 19601 of the field chooser bar
    CGRZReportFilterEditControl m_wndFilterEdit;    // edit box 19602 of the filter bar
    BOOL m_bAutomaticFormatting = FALSE;
    BOOL m_bMultilineSample = FALSE;
};
