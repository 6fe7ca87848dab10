// CHeaderFooterView: the task grid with two header records fixed above the body rows and
// two footer records below them, and a menu that switches every option of those areas.
#pragma once

#include "report/view/ReportView.h"

class CHeaderFooterView : public CGRZReportView
{
    DECLARE_DYNCREATE(CHeaderFooterView)
public:
    CHeaderFooterView() = default;

protected:
    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);

    // Commands of the "Report Control" menu with their update handlers
    // void OnCommand(), void OnCommandRange(UINT id), void OnUpdateCommand(CCmdUI* commandUI)
    void OnShowHeaderRecords();
    void OnUpdateShowHeaderRecords(CCmdUI* commandUI);
    void OnShowFooterRecords();
    void OnUpdateShowFooterRecords(CCmdUI* commandUI);
    void OnHeaderRecordsEditable();
    void OnUpdateHeaderRecordsEditable(CCmdUI* commandUI);
    void OnFooterRecordsEditable();
    void OnUpdateFooterRecordsEditable(CCmdUI* commandUI);
    void OnColumnStyle(UINT id);
    void OnUpdateColumnStyle(CCmdUI* commandUI);
    void OnHeaderDivider(UINT id);
    void OnUpdateHeaderDivider(CCmdUI* commandUI);
    void OnFooterDivider(UINT id);
    void OnUpdateFooterDivider(CCmdUI* commandUI);
    void OnPinFooterRecords();
    void OnUpdatePinFooterRecords(CCmdUI* commandUI);
    void OnDrawGridForEmptySpace();
    void OnUpdateDrawGridForEmptySpace(CCmdUI* commandUI);
    void OnFocusHeaderRows();
    void OnUpdateFocusHeaderRows(CCmdUI* commandUI);
    void OnFocusFooterRows();
    void OnUpdateFocusFooterRows(CCmdUI* commandUI);

    // Notifications of the control
    // void OnNotify(NMHDR* header, LRESULT* result)
    void OnEditorButton(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()
};
