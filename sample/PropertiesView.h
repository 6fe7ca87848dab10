// CPropertiesView: the properties window's view. Its report control is a property grid
// of the main view's control options, in a small tree of groups; a value changed in the
// grid is applied to the main view's control at once.
#pragma once

#include "framework/app/View.h"
#include "report/control/ReportControl.h"

class CPropertiesView : public CView
{
    DECLARE_DYNCREATE(CPropertiesView)
public:
    // The properties, by the item data of their value cells.
    enum PropertyId
    {
        propertyMultipleSelection = 1,
        propertyPreviewMode = 2,
        propertyGroupBoxVisible = 3,
        propertyFocusSubItems = 4,
        propertyAllowColumnRemove = 5,
        propertyAllowColumnReorder = 6,
        propertyAllowColumnResize = 7,
        propertyFlatHeader = 8,
        propertyHideSelection = 9,
        propertyTreeIndent = 10
    };
    // Tree indents outside this range are brought into it.
    static const int maxTreeIndent = 1000;
    static const UINT reportControlId = 100;

    CPropertiesView() = default;

    // Attributes
    CGRZReportControl m_wndReport;

    // Overridables
    void OnDraw(CDC* dc) override;

protected:
    // Message handlers
    // int OnCreate(LPCREATESTRUCTA createStruct)
    int OnCreate(LPCREATESTRUCTA createStruct);
    // void OnSize(UINT type, int cx, int cy)
    void OnSize(UINT type, int cx, int cy);
    // void OnSetFocus(CWnd* oldWnd)
    void OnSetFocus(CWnd* oldWnd);
    // BOOL OnEraseBkgnd(CDC* dc)
    BOOL OnEraseBkgnd(CDC* dc);
    // GRZN_CELLEDITED: applies the cell's value to the main view's control.
    // void OnNotify(NMHDR* header, LRESULT* result)
    void OnReportValueChanged(NMHDR* header, LRESULT* result);
    DECLARE_MESSAGE_MAP()

private:
    // The main view's control, through the frame's owner view; null when there is none.
    CGRZReportControl* OwnerControl() const;
    void AddProperties(CGRZReportControl& owner);
};
