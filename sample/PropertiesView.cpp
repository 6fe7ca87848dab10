/*
 * Shows the options of the main view's report control as an editable tree and applies edits to
 * that control. OnCreate finds the control through the parent frame, builds the grid and has
 * AddProperties copy the current values into it. After an edit, OnReportValueChanged looks the
 * control up again, turns the cell into an integer and picks the setter by the cell's item data.
 * The two methods therefore have to agree on the PropertyId values. The remaining handlers keep
 * the grid filling the view and holding the focus.
 */
#include "sample/PropertiesView.h"

#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportNotify.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "sample/PropertiesFrame.h"
#include "sample/PropertyRecords.h"
#include "sample/TabulonView.h"

#include <cmath>

IMPLEMENT_DYNCREATE(CPropertiesView, CView)

BEGIN_MESSAGE_MAP(CPropertiesView, CView)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_SETFOCUS()
    ON_WM_ERASEBKGND()
    ON_NOTIFY(GRZN_CELLEDITED, reportControlId, OnReportValueChanged)
END_MESSAGE_MAP()

namespace
{
const DWORD gridStyle = 0x50010115; // WS_CHILD | WS_VISIBLE | WS_TABSTOP and the control's low bits
const int flatColumnStyle = 1;
const int shadedColumnStyle = 0;

// Adds `record` to `parent`'s children, or to the grid's top level when there is no parent.
CGRZReportRecord* AddTo(CGRZReportControl& grid, CGRZReportRecord* parent, CGRZReportRecord* record)
{
    if (!parent)
        return grid.AppendRecord(record);
    parent->GetChildren()->Add(record);
    return record;
}

// A number cell's value as a tree indent: truncated, and kept within [0, maximum].
int IndentFrom(double value, int maximum)
{
    // NaN has to be tested by itself, because every ordered comparison with it is false and it
    // would reach the cast.
    if (std::isnan(value) || value < 0)
        return 0;
    if (value > maximum)
        return maximum;
    // Only values within the range get here, so the cast cannot overflow: with a maximum of 1000,
    // 12.9 gives 12, 5000 gives 1000 and -3 gives 0.
    return static_cast<int>(value);
}

} // namespace

void CPropertiesView::OnDraw(CDC*)
{
    // The control covers the whole view.
}

// Looked up on each use instead of being stored, so the result follows the frame's current owner
// view.
CGRZReportControl* CPropertiesView::OwnerControl() const
{
    auto* frame = DynamicDowncast<CPropertiesFrame>(GetParentFrame());
    return frame && frame->m_pOwnerView ? &frame->m_pOwnerView->ReportControl() : nullptr;
}

int CPropertiesView::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CView::OnCreate(createStruct) == -1)
        return -1;
    CGRZReportControl* owner = OwnerControl();
    // Without an owner there are no values to show, so creation of the view fails. The grid starts
    // empty in size and gets its real one from OnSize.
    if (!owner || !m_wndReport.Create(gridStyle, CRect(0, 0, 0, 0), this, reportControlId))
        return -1;

    m_wndReport.GetReportHeader()->SetAllowColumnRemove(FALSE);
    CGRZReportColumns* columns = m_wndReport.GetColumns();
    columns->Add(new CGRZReportColumn(0, "Name", 200));
    columns->Add(new CGRZReportColumn(1, "Value", 150));
    columns->Add(new CGRZReportColumn(2, "Type", 100));
    // Values are read from the owner once, here; a later change made elsewhere is not copied into
    // the grid by this class.
    AddProperties(*owner);

    CGRZReportPaintManager* paintManager = m_wndReport.GetPaintManager();
    paintManager->SetColumnStyle(flatColumnStyle);
    paintManager->ReloadMetrics();
    m_wndReport.SetAllowEdit(TRUE);
    m_wndReport.SetEditOnClick(FALSE);
    m_wndReport.SetMultipleSelection(FALSE);
    m_wndReport.FocusRow(m_wndReport.GetFocusedRow(), FALSE);
    paintManager->SetTreeLevelIndent(10);
    m_wndReport.GetReportHeader()->SetAllowColumnSort(FALSE);
    m_wndReport.RebuildRows();
    return 0;
}

// Builds one top group holding four values and two subgroups. A new property needs a record here
// with its own PropertyId and a matching case in OnReportValueChanged, otherwise an edit of it
// changes nothing in the owner.
void CPropertiesView::AddProperties(CGRZReportControl& owner)
{
    CGRZReportPaintManager* paintManager = owner.GetPaintManager();
    CGRZReportHeader* header = owner.GetReportHeader();

    CGRZReportRecord* control = AddTo(m_wndReport, nullptr, new CRecordPropertyGroup("Report Control"));
    control->SetExpanded(TRUE);
    AddTo(m_wndReport, control,
          new CRecordPropertyBool(propertyMultipleSelection, "Multiple Selection", owner.GetMultipleSelection()));
    AddTo(m_wndReport, control, new CRecordPropertyBool(propertyPreviewMode, "Preview Mode", paintManager->GetPreviewMode()));
    AddTo(m_wndReport, control,
          new CRecordPropertyBool(propertyGroupBoxVisible, "Group Box Visible", owner.GetShowGroupBox()));
    AddTo(m_wndReport, control, new CRecordPropertyBool(propertyFocusSubItems, "Focus Sub Items", owner.GetFocusSubItems()));

    CGRZReportRecord* headerGroup = AddTo(m_wndReport, control, new CRecordPropertyGroup("Report Header"));
    AddTo(m_wndReport, headerGroup,
          new CRecordPropertyBool(propertyAllowColumnRemove, "Allow Column Remove", header->GetAllowColumnRemove()));
    AddTo(m_wndReport, headerGroup,
          new CRecordPropertyBool(propertyAllowColumnReorder, "Allow Column Reorder", header->GetAllowColumnReorder()));
    AddTo(m_wndReport, headerGroup,
          new CRecordPropertyBool(propertyAllowColumnResize, "Allow Column Resize", header->GetAllowColumnResize()));

    CGRZReportRecord* paintGroup = AddTo(m_wndReport, control, new CRecordPropertyGroup("Report Paint Manager"));
    // Any style other than the flat one shows as off. Switching the property on and off again
    // leaves the shaded style 0, whatever the style was before.
    AddTo(m_wndReport, paintGroup,
          new CRecordPropertyBool(propertyFlatHeader, "Flat Header", paintManager->GetColumnStyle() == flatColumnStyle));
    AddTo(m_wndReport, paintGroup,
          new CRecordPropertyBool(propertyHideSelection, "Hide Selection", paintManager->GetSelectionNeedsFocus()));
    AddTo(m_wndReport, paintGroup,
          new CRecordPropertyInt(propertyTreeIndent, "Tree Indent", paintManager->GetTreeLevelIndent()));
}

void CPropertiesView::OnSize(UINT, int cx, int cy)
{
    Default();
    // A size message can arrive while the view is being created, before the grid has a window.
    if (m_wndReport.GetSafeHwnd())
        m_wndReport.MoveWindow(0, 0, cx, cy, TRUE);
}

void CPropertiesView::OnSetFocus(CWnd*)
{
    Default();
    // The view has nothing to type into, so it hands the focus on and keys reach the grid.
    if (m_wndReport.GetSafeHwnd())
        m_wndReport.SetFocus();
}

BOOL CPropertiesView::OnEraseBkgnd(CDC*)
{
    // TRUE tells Windows that the background is done; the grid covers the view, and erasing
    // underneath it would only add flicker.
    return TRUE;
}

void CPropertiesView::OnReportValueChanged(NMHDR* header, LRESULT*)
{
    auto* notify = reinterpret_cast<GRZ_NOTIFY_ITEM*>(header);
    CGRZReportControl* owner = OwnerControl();
    // An edit without a cell, or with no owner view left to receive it, is dropped.
    if (!notify->item || !owner)
        return;
    int value = 0;
    // Both kinds of cell end up as one integer: a flag as its BOOL, a number as a limited indent.
    // A cell of neither kind keeps 0.
    if (auto* boolItem = dynamic_cast<CRecordPropertyBool::CPropertyItemBool*>(notify->item))
        value = boolItem->Value;
    else if (auto* numberItem = dynamic_cast<CGRZReportRecordItemNumber*>(notify->item))
    {
        value = IndentFrom(numberItem->GetValue(), maxTreeIndent);
        // The grid shows the indent that was applied.
        numberItem->SetValue(value);
    }

    CGRZReportPaintManager* paintManager = owner->GetPaintManager();
    // The item data carries the PropertyId. Each case also does the follow-up its setting needs,
    // from nothing more than the setter up to a rebuild of the rows.
    switch (notify->item->GetItemData())
    {
    case propertyMultipleSelection:
        owner->SetMultipleSelection(value);
        owner->FocusRow(owner->GetFocusedRow(), FALSE);
        break;
    case propertyPreviewMode:
        paintManager->SetPreviewMode(value);
        owner->RebuildRows();
        break;
    case propertyGroupBoxVisible:
        owner->SetShowGroupBox(value);
        // The group box changes the room left for the rows, so the layout is updated before the
        // scroll bars, and the redraw comes last.
        owner->UpdateLayout();
        owner->UpdateScrollBars();
        owner->Redraw();
        break;
    case propertyFocusSubItems:
        owner->SetFocusSubItems(value);
        owner->FocusColumn(nullptr);
        break;
    case propertyAllowColumnRemove:
        owner->GetReportHeader()->SetAllowColumnRemove(value);
        break;
    case propertyAllowColumnReorder:
        owner->GetReportHeader()->SetAllowColumnReorder(value);
        break;
    case propertyAllowColumnResize:
        owner->GetReportHeader()->SetAllowColumnResize(value);
        break;
    case propertyFlatHeader:
        // The metrics are reloaded after the style is set, in the same order as for the grid
        // itself in OnCreate.
        paintManager->SetColumnStyle(value ? flatColumnStyle : shadedColumnStyle);
        paintManager->ReloadMetrics();
        break;
    case propertyHideSelection:
        paintManager->SetSelectionNeedsFocus(value);
        break;
    case propertyTreeIndent:
        paintManager->SetTreeLevelIndent(value);
        owner->Redraw();
        break;
    default:
        break;
    }
}
