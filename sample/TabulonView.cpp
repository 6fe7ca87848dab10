/*
 * Fills a report control with sample messages and puts its options on menu commands. OnCreate
 * builds the columns, records and default grouping and then lays the saved layout over them;
 * OnDestroy stores the layout again. Most options are a pair of handlers: the command changes a
 * value kept by the control, its header or its paint manager, and the update handler reads that
 * same value for the check mark. The multiline sample and automatic formatting are flags of the
 * view instead. The modeless test windows are tracked by pointer members, which are null while no
 * such window is open.
 */
#include "sample/TabulonView.h"

#include "framework/app/CmdUI.h"
#include "framework/app/FrameWnd.h"
#include "framework/app/WinApp.h"
#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/File.h"
#include "framework/windows/Dpi.h"
#include "framework/windows/Gdi.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "sample/HeaderContextMenu.h"
#include "sample/HeaderFooterFrame.h"
#include "sample/HeaderFooterView.h"
#include "sample/MainFrame.h"
#include "sample/MessageIcons.h"
#include "sample/PerformanceTestDlg.h"
#include "sample/PropertiesFrame.h"
#include "sample/PropertiesView.h"
#include "sample/TreeViewDlg.h"
#include "sample/MessageResource.h"
#include "sample/Resource.h"
#include "sample/SampleMessages.h"
#include "sample/TaskListFrame.h"
#include "sample/TaskListView.h"

#include <vector>

IMPLEMENT_DYNCREATE(CTabulonView, CGRZReportView)

BEGIN_MESSAGE_MAP(CTabulonView, CGRZReportView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
    // LRESULT OnDpiChangedAfterParent(WPARAM, LPARAM)
    ON_MESSAGE(WM_DPICHANGED_AFTERPARENT, OnDpiChangedAfterParent)
    ON_COMMAND(ID_REPORTCONTROL_GROUPBOX, ToggleGroupBox)
    ON_UPDATE_COMMAND_UI(ID_REPORTCONTROL_GROUPBOX, OnUpdateGroupBox)
    ON_COMMAND(ID_REPORTCONTROL_PREVIEWMODE, OnPreviewMode)
    ON_UPDATE_COMMAND_UI(ID_REPORTCONTROL_PREVIEWMODE, OnUpdatePreviewMode)
    ON_COMMAND(ID_REPORTCONTROL_MULTIPLESELECTION, OnMultipleSelection)
    ON_UPDATE_COMMAND_UI(ID_REPORTCONTROL_MULTIPLESELECTION, OnUpdateMultipleSelection)
    ON_COMMAND(ID_REPORTCONTROL_RIGHTTOLEFT, OnRightToLeft)
    ON_UPDATE_COMMAND_UI(ID_REPORTCONTROL_RIGHTTOLEFT, OnUpdateRightToLeft)
    ON_COMMAND(ID_REPORTCONTROL_MARKUP, OnMarkupSample)
    ON_UPDATE_COMMAND_UI(ID_REPORTCONTROL_MARKUP, OnUpdateMarkupSample)
    ON_COMMAND_RANGE(ID_FREEZECOLUMNS_NONE, ID_FREEZECOLUMNS_3, OnFreezeColumns)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FREEZECOLUMNS_NONE, ID_FREEZECOLUMNS_3, OnUpdateFreezeColumns)
    ON_COMMAND_RANGE(ID_FREEZEDIVIDER_NONE, ID_FREEZEDIVIDER_HEADER, OnFreezeDivider)
    ON_UPDATE_COMMAND_UI_RANGE(ID_FREEZEDIVIDER_NONE, ID_FREEZEDIVIDER_HEADER, OnUpdateFreezeDivider)
    ON_COMMAND(ID_REPORTHEADER_ALLOWCOLUMNREMOVE, OnAllowColumnRemove)
    ON_UPDATE_COMMAND_UI(ID_REPORTHEADER_ALLOWCOLUMNREMOVE, OnUpdateAllowColumnRemove)
    ON_COMMAND(ID_REPORTHEADER_ALLOWCOLUMNRESIZE, OnAllowColumnResize)
    ON_UPDATE_COMMAND_UI(ID_REPORTHEADER_ALLOWCOLUMNRESIZE, OnUpdateAllowColumnResize)
    ON_COMMAND(ID_REPORTHEADER_ALLOWCOLUMNREORDER, OnAllowColumnReorder)
    ON_UPDATE_COMMAND_UI(ID_REPORTHEADER_ALLOWCOLUMNREORDER, OnUpdateAllowColumnReorder)
    ON_COMMAND(ID_REPORTHEADER_AUTOCOLUMNSIZING, OnAutoColumnSizing)
    ON_UPDATE_COMMAND_UI(ID_REPORTHEADER_AUTOCOLUMNSIZING, OnUpdateAutoColumnSizing)
    ON_COMMAND(ID_REPORTHEADER_FULLCOLUMNSCROLLING, OnFullColumnScrolling)
    ON_UPDATE_COMMAND_UI(ID_REPORTHEADER_FULLCOLUMNSCROLLING, OnUpdateFullColumnScrolling)
    ON_COMMAND(ID_REPORTHEADER_SHOWITEMSINGROUPS, OnShowItemsInGroups)
    ON_UPDATE_COMMAND_UI(ID_REPORTHEADER_SHOWITEMSINGROUPS, OnUpdateShowItemsInGroups)
    ON_COMMAND_RANGE(ID_GRID_HORIZONTAL_NONE, ID_GRID_VERTICAL_SOLID, OnGridStyle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_GRID_HORIZONTAL_NONE, ID_GRID_VERTICAL_SOLID, OnUpdateGridStyle)
    ON_COMMAND_RANGE(ID_COLUMNSTYLE_SHADED, ID_COLUMNSTYLE_OFFICE2007, OnColumnStyle)
    ON_UPDATE_COMMAND_UI_RANGE(ID_COLUMNSTYLE_SHADED, ID_COLUMNSTYLE_OFFICE2007, OnUpdateColumnStyle)
    ON_COMMAND(ID_PAINTMANAGER_SHADEGROUPHEADINGS, OnShadeGroupHeadings)
    ON_UPDATE_COMMAND_UI(ID_PAINTMANAGER_SHADEGROUPHEADINGS, OnUpdateShadeGroupHeadings)
    ON_COMMAND(ID_PAINTMANAGER_BOLDGROUPROWS, OnBoldGroupRows)
    ON_UPDATE_COMMAND_UI(ID_PAINTMANAGER_BOLDGROUPROWS, OnUpdateBoldGroupRows)
    ON_COMMAND(ID_REPORTCONTROL_AUTOMATICFORMATTING, OnAutomaticFormatting)
    ON_UPDATE_COMMAND_UI(ID_REPORTCONTROL_AUTOMATICFORMATTING, OnUpdateAutomaticFormatting)
    ON_COMMAND(ID_REPORTCONTROL_MULTILINESAMPLE, ToggleMultilineSample)
    ON_UPDATE_COMMAND_UI(ID_REPORTCONTROL_MULTILINESAMPLE, OnUpdateMultilineSample)
    ON_COMMAND(ID_REPORTCONTROL_GROUPBYSENDER, ToggleGroupBySender)
    ON_UPDATE_COMMAND_UI(ID_REPORTCONTROL_GROUPBYSENDER, OnUpdateGroupBySender)
    ON_COMMAND(ID_TEST_TREEVIEW, OnTreeViewDialog)
    ON_COMMAND(ID_TEST_PERFORMANCE, OnPerformanceTest)
    ON_COMMAND(ID_TEST_PROPERTIES, OnPropertiesTest)
    ON_COMMAND(ID_TEST_TASKLIST, OnTestTaskList)
    ON_COMMAND(ID_TEST_HEADERFOOTER, OnTestHeaderFooter)
    ON_NOTIFY(NM_CLICK, reportControlId, OnReportClick)
    ON_NOTIFY(NM_DBLCLK, reportControlId, OnReportDoubleClick)
    ON_NOTIFY(NM_KEYDOWN, reportControlId, OnReportKeyDown)
    ON_NOTIFY(NM_RCLICK, reportControlId, OnReportRightClick)
    ON_NOTIFY(GRZN_COLUMNRCLICK, reportControlId, OnReportColumnRightClick)
    ON_NOTIFY(GRZN_PASTINGTEXTLINE, reportControlId, OnReportPastingTextLine)
END_MESSAGE_MAP()

namespace
{
// Where the layout is kept between runs.
const char profileSection[] = "ReportControl";
const char stateEntry[] = "State";
// The multiline sample is a flag of this view and not part of the control's archive, so it has an
// entry of its own.
const char multilineEntry[] = "MultilineSample";

const UINT archiveBufferSize = 4096;
const UINT stateGrowBytes = 1024;

// One line of the table below; AddColumns passes its fields to the column's constructor.
struct MessageColumn
{
    // The record item the column shows. It also identifies the column later, since positions can
    // change.
    int itemIndex;
    const char* caption;
    int width;
    BOOL autoSize;
    // Image index for the header, or -1 for a column that has none.
    int icon;
    BOOL visible;
};

// The message columns, left to right; the hidden ones wait in the field chooser.
const MessageColumn messageColumns[] = {
    {CMessageRecord::itemImportance, "Importance", 18, FALSE, iconImportance, TRUE},
    {CMessageRecord::itemIcon, "Message Class", 18, FALSE, iconPage, TRUE},
    {CMessageRecord::itemAttachment, "Attachment", 18, FALSE, iconAttachmentHeader, TRUE},
    {CMessageRecord::itemFrom, "From", 100, TRUE, -1, TRUE},
    {CMessageRecord::itemSubject, "Subject", 180, TRUE, -1, TRUE},
    {CMessageRecord::itemReceived, "Received", 80, TRUE, -1, TRUE},
    {CMessageRecord::itemSize, "Size", 55, FALSE, -1, TRUE},
    {CMessageRecord::itemChecked, "Checked", 18, FALSE, iconCheckedBox, TRUE},
    {CMessageRecord::itemPrice, "Price", 80, TRUE, -1, FALSE},
    {CMessageRecord::itemSent, "Sent", 150, TRUE, -1, FALSE},
    {CMessageRecord::itemCreated, "Created", 80, TRUE, -1, FALSE},
    {CMessageRecord::itemConversation, "Conversation", 30, TRUE, -1, FALSE},
    {CMessageRecord::itemContacts, "Contacts", 30, TRUE, -1, FALSE},
    {CMessageRecord::itemMessage, "Message", 80, TRUE, -1, FALSE},
    {CMessageRecord::itemCC, "CC", 80, TRUE, -1, FALSE},
    {CMessageRecord::itemCategories, "Categories", 30, TRUE, -1, FALSE},
    {CMessageRecord::itemAutoForward, "Auto Forward", 30, TRUE, -1, FALSE},
    {CMessageRecord::itemDoNotAutoarchive, "Do not autoarchive", 30, TRUE, -1, FALSE},
    {CMessageRecord::itemDueBy, "Due by", 30, TRUE, -1, FALSE},
};

// Opens a test window of the frame and view classes from its resources, or brings the
// open one to the front; `frame` holds it while it is open.
template <class TFrame>
void OpenTestWindow(CTabulonView* owner, TFrame*& frame, UINT resourceId, const CRuntimeClass* viewClass)
{
    // A pointer that is set means an open window: the frame has its owner forget it when it goes.
    if (frame)
    {
        frame->ActivateFrame();
        return;
    }
    auto* created = new TFrame(owner);
    CCreateContext context;
    // The context tells the frame which view to create inside itself while it loads.
    context.m_pNewViewClass = viewClass;
    if (!created->LoadFrame(resourceId, WS_OVERLAPPEDWINDOW, nullptr, &context))
    {
        delete created;
        return;
    }
    // Stored only once the window exists, so after a failed load the pointer is still null and the
    // next command tries again.
    frame = created;
    created->InitialUpdateFrame(TRUE);
}

// A system that mirrors layouts answers for the default layout of its windows.
BOOL SystemMirrorsLayouts()
{
    // The success of the call is the answer; the layout value it fills in is not used.
    DWORD layout = 0;
    return ::GetProcessDefaultLayout(&layout);
}
} // namespace

CTabulonView::~CTabulonView() = default;

// [SECTION] Creation

BOOL CTabulonView::PreCreateWindow(CREATESTRUCTA& createStruct)
{
    if (!CGRZReportView::PreCreateWindow(createStruct))
        return FALSE;
    // Cleared after the base class has had its turn, so an edge style set there goes as well.
    createStruct.dwExStyle &= ~WS_EX_CLIENTEDGE;
    return TRUE;
}

// The order matters: grouping by sender looks up a column that AddColumns must have added, and the
// saved layout comes after the defaults so that it replaces them.
int CTabulonView::OnCreate(LPCREATESTRUCTA createStruct)
{
    // Returning -1 makes the creation of the window fail.
    if (CGRZReportView::OnCreate(createStruct) == -1)
        return -1;
    CGRZReportControl& control = ReportControl();

    AttachMessageIcons(control, CDpi::ForWindow(m_hWnd));

    AddColumns();
    AddMessages();
    // Both calls flip what they find instead of setting a fixed state, so calling either one a
    // second time here would undo it.
    ToggleGroupBox();
    ToggleGroupBySender();
    control.RebuildRows();
    // Without a stored layout this changes nothing and the defaults set above stay.
    LoadState();
    // Records may be dragged out as copies or moves and dropped in.
    control.EnableRecordDragDrop("TabulonView",
                                 GRZ_RECORDDRAG_ACCEPTDROPS | GRZ_RECORDDRAG_COPYOUT | GRZ_RECORDDRAG_MOVEOUT);
    return 0;
}

LRESULT CTabulonView::OnDpiChangedAfterParent(WPARAM, LPARAM)
{
    // Child windows get this message after their top-level window has changed its DPI, so the DPI
    // read here is already the new one and the icons are attached again to match it.
    AttachMessageIcons(ReportControl(), CDpi::ForWindow(m_hWnd));
    return Default();
}

void CTabulonView::OnInitialUpdate()
{
    CGRZReportView::OnInitialUpdate();
    CWinApp* app = GetApp();
    // The field chooser and the filter box sit on bars of the main frame. With another kind of
    // main window, or none, the view goes on without them.
    auto* frame = DynamicDowncast<CMainFrame>(app ? app->m_pMainWnd : nullptr);
    if (!frame)
        return;
    CGRZReportHeader* header = ReportControl().GetReportHeader();
    // The handle test keeps a repeated initial update from subclassing the same list twice, and
    // the header is told about the list only if the dialog item was found. The filter box below
    // follows the same pattern.
    if (!m_wndFieldChooserList.GetSafeHwnd() &&
        m_wndFieldChooserList.SubclassDlgItem(IDC_FIELDCHOOSER_LIST, &frame->m_wndFieldChooserBar))
        header->AttachFieldChooser(&m_wndFieldChooserList);
    if (!m_wndFilterEdit.GetSafeHwnd() && m_wndFilterEdit.SubclassDlgItem(IDC_FILTER_EDIT, &frame->m_wndFilterBar))
        header->AttachFilterEdit(&m_wndFilterEdit);
}

void CTabulonView::AddColumns()
{
    // The table order is only the starting order, as a loaded layout may move columns. Code that
    // needs a certain column therefore looks for its item index, as ToggleGroupBySender does, and
    // not for its position.
    CGRZReportColumns* columns = ReportControl().GetColumns();
    for (const MessageColumn& c : messageColumns)
        columns->Add(new CGRZReportColumn(c.itemIndex, c.caption, c.width, c.autoSize, c.icon, TRUE, c.visible));
}

void CTabulonView::AddMessages()
{
    // The collection has to be empty at this point: AddSampleHyperlinks and the position 3 used
    // below both count the messages from 0.
    CGRZReportRecords* records = ReportControl().GetRecords();
    for (CMessageRecord* message : CreateSampleMessages(COleDateTime::GetCurrentTime()))
        records->Add(message);
    // Comes after the loop because it finds the messages through the collection, by their
    // position.
    AddSampleHyperlinks(records);
    // This message cannot be edited.
    if (CGRZReportRecord* record = records->GetAt(3))
        record->SetEditable(FALSE);
}

// [SECTION] Operations

void CTabulonView::ToggleGroupBox()
{
    // The box takes its room from the rest of the control, so the new setting needs a fresh layout
    // and not just a repaint.
    CGRZReportControl& control = ReportControl();
    control.SetShowGroupBox(!control.GetShowGroupBox());
    control.UpdateScrollBars(); // lays the control out first
}

// Any grouping counts as switched on. If the rows are grouped by Subject, the first call removes
// that group, and a second call then groups by sender.
void CTabulonView::ToggleGroupBySender()
{
    CGRZReportControl& control = ReportControl();
    CGRZReportColumnOrder* groups = control.GetColumns()->GetGroupsOrder();
    if (groups->GetCount() == 0)
    {
        // If the sender column is missing, no group is added and the rows stay ungrouped.
        if (CGRZReportColumn* sender = control.GetColumns()->FindColumn(CMessageRecord::itemFrom))
            groups->Add(sender);
    }
    else
    {
        groups->RemoveAll();
    }
    // Group rows are made when the rows are built, so a changed group order shows only after a
    // rebuild.
    control.RebuildRows();
}

// Flips the flag first and then brings the columns and the paint manager into line with it.
// LoadState relies on this to restore a stored setting.
void CTabulonView::ToggleMultilineSample()
{
    m_bMultilineSample = !m_bMultilineSample;
    CGRZReportControl& control = ReportControl();
    CGRZReportColumns* columns = control.GetColumns();
    // Goes through the whole collection, hidden columns included, so a column shown later wraps
    // like the others.
    for (int index = 0; index < columns->GetCount(); ++index)
    {
        CGRZReportColumn* column = columns->GetAt(index);
        int alignment = column->GetAlignment();
        // Only the word-break bit changes and the rest of the alignment is kept: DT_RIGHT (2)
        // becomes 0x12 with DT_WORDBREAK (0x10) and goes back to 2.
        column->SetAlignment(m_bMultilineSample ? alignment | DT_WORDBREAK : alignment & ~DT_WORDBREAK);
    }
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    // Wrapped captions need rows of different heights, so uniform height is on exactly when the
    // sample is off.
    paintManager->SetUniformRowHeight(!m_bMultilineSample);
    // Header captions keep their columns' alignment from now on.
    paintManager->SetHeaderUsesColumnAlignment(TRUE);
    // The row heights may have changed, and with them the scroll range.
    control.UpdateScrollBars();
}

// [SECTION] Saved state

void CTabulonView::LoadState()
{
    CWinApp* app = GetApp();
    std::vector<BYTE> state;
    // On a first run there is nothing stored. The multiline entry is then not read either, and the
    // sample keeps its initial setting.
    if (!app || !app->GetProfileBinary(profileSection, stateEntry, state) || state.empty())
        return;
    CMemFile file(state.data(), static_cast<UINT>(state.size()));
    try
    {
        CArchive archive(&file, CArchive::load, archiveBufferSize);
        ReportControl().ArchiveState(archive);
    }
    catch (const CException&)
    {
        // A damaged state is ignored from where it fails; what was read stays.
    }
    // Stored as the flag, restored by switching the sample from its opposite.
    m_bMultilineSample = !app->GetProfileInt(profileSection, multilineEntry, 0);
    // A stored 1 makes the flag FALSE above and the toggle turns it to TRUE, wrapping the columns.
    // With 0 or no entry the toggle ends at FALSE and takes word break out of the alignments. It
    // has to follow ArchiveState, because it works on the columns as they were loaded.
    ToggleMultilineSample();
}

// Writes the layout to memory first and touches the profile only when that has succeeded as a
// whole.
void CTabulonView::SaveState()
{
    CWinApp* app = GetApp();
    if (!app)
        return;
    CMemFile file(stateGrowBytes);
    try
    {
        CArchive archive(&file, CArchive::store, archiveBufferSize);
        ReportControl().ArchiveState(archive);
        // Closing writes out what the archive still buffers. Done inside the try block, a failure
        // of that last write is caught too, and Detach below gets the complete bytes.
        archive.Close();
    }
    catch (const CException&)
    {
        return; // the previous state stays stored
    }
    std::vector<BYTE> state = file.Detach();
    app->WriteProfileBinary(profileSection, stateEntry, state.data(), static_cast<UINT>(state.size()));
    // Stored next to the layout on each save, so the two entries belong to the same run.
    app->WriteProfileInt(profileSection, multilineEntry, m_bMultilineSample);
}

// [SECTION] Message handlers

void CTabulonView::OnDestroy()
{
    // The control window still exists: children go after their parent's WM_DESTROY.
    SaveState();
    // The frames hold plain pointers back to this view, so they must go while it still exists.
    // Each one clears its member as it is destroyed, which is why the members are not reset here.
    if (m_pPropertiesFrame)
        m_pPropertiesFrame->DestroyWindow();
    if (m_pTaskListFrame)
        m_pTaskListFrame->DestroyWindow();
    if (m_pHeaderFooterFrame)
        m_pHeaderFooterFrame->DestroyWindow();
    // The default handling comes last, when the layout is stored and the test windows are gone.
    Default();
}

// [SECTION] Control Test commands

void CTabulonView::OnTreeViewDialog()
{
    // A modal dialog ends before the function returns, so it can live on the stack and needs no
    // member to track it, unlike the test frames.
    CTreeViewDlg dialog(this);
    dialog.DoModal();
}

void CTabulonView::OnPerformanceTest()
{
    CPerfomanceTestDlg dialog(this);
    dialog.DoModal();
}

void CTabulonView::OnPropertiesTest()
{
    // At most one properties window exists; the command brings an open one forward.
    if (m_pPropertiesFrame)
    {
        m_pPropertiesFrame->ActivateFrame();
        return;
    }
    CCreateContext context;
    context.m_pNewViewClass = RUNTIME_CLASS(CPropertiesView);
    auto* frame = new CPropertiesFrame(this);
    // Set before Create, so the member already names the frame while its window and view are being
    // made. A failed Create takes it back.
    m_pPropertiesFrame = frame;
    // 400 by 350 pixels at 96 DPI.
    const CSize size = CDpi::ForWindow(m_hWnd).Scale(SIZE{400, 350});
    // This view is the parent, and MFS_SYNCACTIVE ties the activation of the small frame to that
    // of its parent.
    if (!frame->Create("Properties", WS_OVERLAPPEDWINDOW | MFS_SYNCACTIVE, CRect(CPoint(0, 0), size), this, &context))
    {
        m_pPropertiesFrame = nullptr;
        delete frame;
        return;
    }
    // FALSE leaves the window hidden, so it is moved to its place before the user sees it.
    frame->InitialUpdateFrame(FALSE);
    // Centred over this view.
    CRect view;
    GetWindowRect(&view);
    CRect window;
    frame->GetWindowRect(&window);
    // Half the window's size is taken off the view's centre: with a view from x = 100 to 900 the
    // centre is 500, and a window 400 wide starts at 300. SWP_NOSIZE makes the two zeros for the
    // size irrelevant.
    frame->SetWindowPos(nullptr, view.CenterPoint().x - window.Width() / 2, view.CenterPoint().y - window.Height() / 2,
                        0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    frame->ShowWindow(SW_SHOW);
}

void CTabulonView::OnTestTaskList()
{
    // The member is passed by reference, so OpenTestWindow can both test it and set it.
    OpenTestWindow(this, m_pTaskListFrame, IDR_TASKLIST, RUNTIME_CLASS(CTaskListView));
}

void CTabulonView::OnTestHeaderFooter()
{
    OpenTestWindow(this, m_pHeaderFooterFrame, IDR_HEADERFOOTER, RUNTIME_CLASS(CHeaderFooterView));
}

// [SECTION] Report Control commands

void CTabulonView::OnUpdateGroupBox(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetShowGroupBox());
}

void CTabulonView::OnUpdateGroupBySender(CCmdUI* commandUI)
{
    // The same test that ToggleGroupBySender makes, so a check mark means that the next command
    // removes the grouping, whichever column it is by.
    commandUI->SetCheck(ReportControl().GetColumns()->GetGroupsOrder()->GetCount() > 0);
}

void CTabulonView::OnPreviewMode()
{
    CGRZReportPaintManager* paintManager = ReportControl().GetPaintManager();
    paintManager->SetPreviewMode(!paintManager->GetPreviewMode());
    // The preview belongs to the layout of the rows, so they are built again and not merely
    // repainted.
    ReportControl().RebuildRows();
}

void CTabulonView::OnUpdatePreviewMode(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPaintManager()->GetPreviewMode());
}

void CTabulonView::OnMultipleSelection()
{
    CGRZReportControl& control = ReportControl();
    // The focus call that follows runs in both directions, but it matters when the mode goes off:
    // otherwise several rows could stay selected in a control that allows one.
    control.SetMultipleSelection(!control.GetMultipleSelection());
    // The selection shrinks to the focused row.
    control.FocusRow(control.GetFocusedRow(), FALSE);
}

void CTabulonView::OnUpdateMultipleSelection(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetMultipleSelection());
}

void CTabulonView::OnRightToLeft()
{
    ReportControl().SwitchRightToLeft(!ReportControl().IsRightToLeft());
}

void CTabulonView::OnUpdateRightToLeft(CCmdUI* commandUI)
{
    // Where the system cannot mirror layouts the command is greyed and shown unchecked, whatever
    // the control reports.
    BOOL supported = SystemMirrorsLayouts();
    commandUI->Enable(supported);
    commandUI->SetCheck(supported && ReportControl().IsRightToLeft());
}

void CTabulonView::OnMarkupSample()
{
    // The control draws captions as plain text: it has no markup rendering to switch on.
}

void CTabulonView::OnUpdateMarkupSample(CCmdUI* commandUI)
{
    // The command changes nothing, so its item is never shown as checked.
    commandUI->SetCheck(0);
}

void CTabulonView::OnFreezeColumns(UINT id)
{
    CGRZReportControl& control = ReportControl();
    // The distance from the first command is the number of columns: ID_FREEZECOLUMNS_NONE gives 0
    // and the id three above it gives 3. The ids must therefore stay consecutive.
    control.SetFreezeColumnsCount(static_cast<int>(id - ID_FREEZECOLUMNS_NONE));
    // Whole-column scrolling counts its steps after the frozen columns.
    if (control.GetFullColumnScrolling())
        control.SwitchFullColumnScrolling(TRUE);
    control.Redraw();
}

void CTabulonView::OnUpdateFreezeColumns(CCmdUI* commandUI)
{
    // Each item compares its own distance with the current count, so at most one item of the range
    // is checked.
    commandUI->SetCheck(ReportControl().GetFreezeColumnsCount() == static_cast<int>(commandUI->m_nID - ID_FREEZECOLUMNS_NONE));
}

// The style is a set of bits. Thin and bold exclude each other, while shade and header are
// switched independently of them and of each other.
void CTabulonView::OnFreezeDivider(UINT id)
{
    CGRZReportPaintManager* paintManager = ReportControl().GetPaintManager();
    int style = paintManager->GetFreezeDividerStyle();
    switch (id)
    {
    case ID_FREEZEDIVIDER_NONE:
        // Keeps the header bit alone: bold, shade and header together become just header.
        style &= CGRZReportPaintManager::freezeHeader;
        break;
    case ID_FREEZEDIVIDER_THIN:
        // Sets one line bit and clears the other, leaving shade and header as they are. Choosing
        // thin again changes nothing, as this is not a toggle.
        style = (style | CGRZReportPaintManager::freezeThin) & ~CGRZReportPaintManager::freezeBold;
        break;
    case ID_FREEZEDIVIDER_BOLD:
        style = (style | CGRZReportPaintManager::freezeBold) & ~CGRZReportPaintManager::freezeThin;
        break;
    case ID_FREEZEDIVIDER_SHADE:
        // Exclusive or flips this one bit, so the same command switches the shade on and off.
        style ^= CGRZReportPaintManager::freezeShade;
        break;
    case ID_FREEZEDIVIDER_HEADER:
        style ^= CGRZReportPaintManager::freezeHeader;
        break;
    default:
        // Another id in the range leaves the style alone and causes no redraw.
        return;
    }
    paintManager->SetFreezeDividerStyle(style);
    ReportControl().Redraw();
}

void CTabulonView::OnUpdateFreezeDivider(CCmdUI* commandUI)
{
    int style = ReportControl().GetPaintManager()->GetFreezeDividerStyle();
    switch (commandUI->m_nID)
    {
    case ID_FREEZEDIVIDER_NONE:
        // The header bit is masked out because the command for no divider leaves it standing; with
        // only that bit set, the item for none and the item for the header are both checked.
        commandUI->SetCheck((style & ~CGRZReportPaintManager::freezeHeader) == 0);
        break;
    case ID_FREEZEDIVIDER_THIN:
        commandUI->SetCheck((style & CGRZReportPaintManager::freezeThin) != 0);
        break;
    case ID_FREEZEDIVIDER_BOLD:
        commandUI->SetCheck((style & CGRZReportPaintManager::freezeBold) != 0);
        break;
    case ID_FREEZEDIVIDER_SHADE:
        commandUI->SetCheck((style & CGRZReportPaintManager::freezeShade) != 0);
        break;
    case ID_FREEZEDIVIDER_HEADER:
        commandUI->SetCheck((style & CGRZReportPaintManager::freezeHeader) != 0);
        break;
    default:
        break;
    }
}

void CTabulonView::OnAllowColumnRemove()
{
    // Permission to remove, resize and reorder columns is kept by the header, not by the control.
    // These are header options, so they travel with the saved layout.
    CGRZReportHeader* header = ReportControl().GetReportHeader();
    header->SetAllowColumnRemove(!header->GetAllowColumnRemove());
}

void CTabulonView::OnUpdateAllowColumnRemove(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetReportHeader()->GetAllowColumnRemove());
}

void CTabulonView::OnAllowColumnResize()
{
    CGRZReportHeader* header = ReportControl().GetReportHeader();
    header->SetAllowColumnResize(!header->GetAllowColumnResize());
}

void CTabulonView::OnUpdateAllowColumnResize(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetReportHeader()->GetAllowColumnResize());
}

void CTabulonView::OnAllowColumnReorder()
{
    CGRZReportHeader* header = ReportControl().GetReportHeader();
    header->SetAllowColumnReorder(!header->GetAllowColumnReorder());
}

void CTabulonView::OnUpdateAllowColumnReorder(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetReportHeader()->GetAllowColumnReorder());
}

void CTabulonView::OnAutoColumnSizing()
{
    CGRZReportHeader* header = ReportControl().GetReportHeader();
    // The Switch methods take the wanted state and do not flip it themselves, so the opposite of
    // the current value has to be passed.
    header->SwitchAutoColumnSizing(!header->GetAutoColumnSizing());
}

void CTabulonView::OnUpdateAutoColumnSizing(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetReportHeader()->GetAutoColumnSizing());
}

void CTabulonView::OnFullColumnScrolling()
{
    // Also takes the wanted state; OnFreezeColumns passes TRUE while the mode is already on, to
    // have its steps counted again.
    ReportControl().SwitchFullColumnScrolling(!ReportControl().GetFullColumnScrolling());
}

void CTabulonView::OnUpdateFullColumnScrolling(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetFullColumnScrolling());
}

void CTabulonView::OnShowItemsInGroups()
{
    CGRZReportControl& control = ReportControl();
    CGRZReportHeader* header = control.GetReportHeader();
    header->SwitchShowItemsInGroups(!header->GetShowItemsInGroups());
    // Asked again after the switch, so this is the new state. Turning the option off also drops
    // the current groups and rebuilds the rows without them; turning it on leaves the groups as
    // the header has set them.
    if (!header->GetShowItemsInGroups())
    {
        control.GetColumns()->GetGroupsOrder()->RemoveAll();
        control.RebuildRows();
    }
}

void CTabulonView::OnUpdateShowItemsInGroups(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetReportHeader()->GetShowItemsInGroups());
}

void CTabulonView::OnGridStyle(UINT id)
{
    // One handler serves both directions. The horizontal ids must all lie below
    // ID_GRID_VERTICAL_NONE, which divides the range.
    BOOL vertical = id >= ID_GRID_VERTICAL_NONE;
    // The style is the distance from the first id of its own direction, so ID_GRID_VERTICAL_NONE
    // gives vertical style 0 and the id after it gives 1. The order of the ids must match the
    // paint manager's style numbers.
    int style = static_cast<int>(id - (vertical ? ID_GRID_VERTICAL_NONE : ID_GRID_HORIZONTAL_NONE));
    ReportControl().GetPaintManager()->ChangeGridStyle(vertical, style);
    // A horizontal line adds a pixel to every row.
    ReportControl().UpdateScrollBars();
}

void CTabulonView::OnUpdateGridStyle(CCmdUI* commandUI)
{
    CGRZReportPaintManager* paintManager = ReportControl().GetPaintManager();
    // Splits the range and counts the style as OnGridStyle does; the two have to change together.
    BOOL vertical = commandUI->m_nID >= ID_GRID_VERTICAL_NONE;
    int style = vertical ? paintManager->GetVerticalGridStyle() : paintManager->GetHorizontalGridStyle();
    UINT first = vertical ? ID_GRID_VERTICAL_NONE : ID_GRID_HORIZONTAL_NONE;
    commandUI->SetCheck(style == static_cast<int>(commandUI->m_nID - first));
}

void CTabulonView::OnColumnStyle(UINT id)
{
    CGRZReportPaintManager* paintManager = ReportControl().GetPaintManager();
    // The ids run in the order of the paint manager's styles, with ID_COLUMNSTYLE_SHADED as 0.
    paintManager->SetColumnStyle(static_cast<int>(id - ID_COLUMNSTYLE_SHADED));
    // Follows the change of style and precedes the redraw, so that the control is drawn with
    // metrics loaded for the new style.
    paintManager->ReloadMetrics();
    ReportControl().Redraw();
}

void CTabulonView::OnUpdateColumnStyle(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPaintManager()->GetColumnStyle() ==
                        static_cast<int>(commandUI->m_nID - ID_COLUMNSTYLE_SHADED));
}

void CTabulonView::OnShadeGroupHeadings()
{
    CGRZReportPaintManager* paintManager = ReportControl().GetPaintManager();
    paintManager->SetShadeGroupHeadings(!paintManager->GetShadeGroupHeadings());
    // Shading asks for a new layout, whereas bold group rows make do with a repaint.
    ReportControl().UpdateScrollBars();
}

void CTabulonView::OnUpdateShadeGroupHeadings(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPaintManager()->GetShadeGroupHeadings());
}

void CTabulonView::OnBoldGroupRows()
{
    CGRZReportPaintManager* paintManager = ReportControl().GetPaintManager();
    paintManager->SetBoldGroupRows(!paintManager->GetBoldGroupRows());
    ReportControl().Redraw();
}

void CTabulonView::OnUpdateBoldGroupRows(CCmdUI* commandUI)
{
    commandUI->SetCheck(ReportControl().GetPaintManager()->GetBoldGroupRows());
}

void CTabulonView::OnAutomaticFormatting()
{
    // A flag of the view, so the control's archive does not hold it. SaveState does not write it
    // either, and each run starts with its initial value.
    m_bAutomaticFormatting = !m_bAutomaticFormatting;
    ReportControl().Redraw();
}

void CTabulonView::OnUpdateAutomaticFormatting(CCmdUI* commandUI)
{
    commandUI->SetCheck(m_bAutomaticFormatting);
}

void CTabulonView::OnUpdateMultilineSample(CCmdUI* commandUI)
{
    commandUI->SetCheck(m_bMultilineSample);
}

// [SECTION] Notifications of the control

void CTabulonView::MarkRead(CGRZReportRow* row)
{
    // A missing row, a row without a record and a record that is not a message all end up as null
    // here and are ignored.
    auto* message = row ? dynamic_cast<CMessageRecord*>(row->GetRecord()) : nullptr;
    // The rows are rebuilt only if the message reports TRUE, which spares a rebuild when a message
    // is opened again.
    if (message && message->MarkRead())
        ReportControl().RebuildRows();
}

void CTabulonView::OnReportClick(NMHDR* header, LRESULT*)
{
    // The control sends this notification with its larger item structure, which begins with the
    // plain header. The cast holds because the message map ties the handler to the control's own
    // id.
    auto* notify = reinterpret_cast<GRZ_NOTIFY_ITEM*>(header);
    // The click may have just switched the check box that sorting and grouping look at.
    if (notify->row && notify->column && notify->column->GetItemIndex() == CMessageRecord::itemChecked)
        ReportControl().RebuildRows();
}

void CTabulonView::OnReportDoubleClick(NMHDR* header, LRESULT*)
{
    MarkRead(reinterpret_cast<GRZ_NOTIFY_ITEM*>(header)->row);
}

void CTabulonView::OnReportKeyDown(NMHDR* header, LRESULT*)
{
    // Enter does for the focused row what a double click does for the row under the mouse.
    if (reinterpret_cast<NMKEY*>(header)->nVKey == VK_RETURN)
        MarkRead(ReportControl().GetFocusedRow());
}

void CTabulonView::OnReportRightClick(NMHDR* header, LRESULT*)
{
    auto* notify = reinterpret_cast<GRZ_NOTIFY_ITEM*>(header);
    // Clicks beside the rows come without a row, and ordinary rows have no menu here.
    if (!notify->row || !notify->row->IsGroupRow())
        return;
    HMENU menu = ::LoadMenuA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_GROUPROW_POPUP));
    if (!menu)
        return;
    // TPM_RETURNCMD hands back the chosen id instead of sending a command. A menu that is
    // dismissed gives 0, which matches neither branch below. The point must be in screen
    // coordinates.
    UINT command = static_cast<UINT>(::TrackPopupMenu(::GetSubMenu(menu, 0),
                                                      TPM_LEFTALIGN | TPM_RIGHTBUTTON | TPM_RETURNCMD,
                                                      notify->point.x, notify->point.y, 0, m_hWnd, nullptr));
    ::DestroyMenu(menu);
    if (command == ID_GROUPROW_COLLAPSEALL)
        ReportControl().CollapseAll();
    else if (command == ID_GROUPROW_EXPANDALL)
        ReportControl().ExpandAll();
}

void CTabulonView::OnReportColumnRightClick(NMHDR* header, LRESULT*)
{
    auto* notify = reinterpret_cast<GRZ_NOTIFY_ITEM*>(header);
    // The menu acts on one column, so a click on the header away from the columns shows none.
    if (!notify->column)
        return;
    CHeaderContextMenu menu(ReportControl(), notify->column);
    // Track only lets the user choose; Apply then carries the choice out, with the parent frame
    // for what concerns more than the control.
    UINT command = menu.Track(m_hWnd, notify->point);
    menu.Apply(command, GetParentFrame());
}

void CTabulonView::OnReportPastingTextLine(NMHDR* header, LRESULT* result)
{
    auto* notify = reinterpret_cast<GRZ_NOTIFY_RECORDTEXT*>(header);
    // With no place for the new record or no texts to fill it, the handler leaves the result
    // untouched.
    if (!notify->record || !notify->texts)
        return;
    auto* message = new CMessageRecord();
    // Copied text holds the visible columns in display order: the n-th field belongs to
    // the n-th visible column, wherever the columns stand in the collection now.
    CGRZReportColumns* columns = ReportControl().GetColumns();
    int fields = static_cast<int>(notify->texts->GetSize());
    // Stops at the shorter of the two: three fields for eight visible columns fill the first
    // three, and the other items stay as the constructor made them. Surplus fields are dropped.
    for (int n = 0; n < columns->GetVisibleCount() && n < fields; ++n)
    {
        // The column found by position leads to the item through its item index. A field whose
        // record has no such item is skipped, and the next one still goes to its own column.
        if (CGRZReportRecordItem* item = message->GetItem(columns->GetVisibleAt(n)))
            item->SetCaption(notify->texts->GetAt(n));
    }
    *notify->record = message; // the control takes over the reference
    *result = 1;
}
