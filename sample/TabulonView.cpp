#include "sample/TabulonView.h"

#include "framework/app/WinApp.h"
#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/File.h"
#include "framework/windows/Gdi.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "sample/MainFrame.h"
#include "sample/MessageResource.h"
#include "sample/Resource.h"
#include "sample/SampleMessages.h"

#include <vector>

IMPLEMENT_DYNCREATE(CTabulonView, CGRZReportView)

BEGIN_MESSAGE_MAP(CTabulonView, CGRZReportView)
    ON_WM_CREATE()
    ON_WM_DESTROY()
END_MESSAGE_MAP()

namespace
{
// Where the layout is kept between runs.
const char profileSection[] = "ReportControl";
const char stateEntry[] = "State";
const char multilineEntry[] = "MultilineSample";

const UINT archiveBufferSize = 4096;
const UINT stateGrowBytes = 1024;

struct MessageColumn
{
    int itemIndex;
    const char* caption;
    int width;
    BOOL autoSize;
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
} // namespace

CTabulonView::~CTabulonView()
{
    if (m_imlIcons)
        ::ImageList_Destroy(m_imlIcons);
}

// [SECTION] Creation

int CTabulonView::OnCreate(LPCREATESTRUCTA createStruct)
{
    if (CGRZReportView::OnCreate(createStruct) == -1)
        return -1;
    CGRZReportControl& control = ReportControl();

    m_imlIcons = ::ImageList_Create(16, 16, ILC_COLOR24 | ILC_MASK, 0, 1);
    CBitmap icons;
    if (icons.LoadBitmap(IDB_MESSAGE_ICONS))
        ::ImageList_AddMasked(m_imlIcons, icons, RGB(255, 0, 255));
    control.AttachImageList(m_imlIcons);

    AddColumns();
    AddMessages();
    ToggleGroupBox();
    ToggleGroupBySender();
    control.RebuildRows();
    LoadState();
    return 0;
}

void CTabulonView::OnInitialUpdate()
{
    CGRZReportView::OnInitialUpdate();
    CWinApp* app = GetApp();
    auto* frame = DynamicDowncast<CMainFrame>(app ? app->m_pMainWnd : nullptr);
    if (!frame)
        return;
    CGRZReportHeader* header = ReportControl().GetReportHeader();
    if (!m_wndFieldChooserList.GetSafeHwnd() &&
        m_wndFieldChooserList.SubclassDlgItem(IDC_FIELDCHOOSER_LIST, &frame->m_wndFieldChooserBar))
        header->AttachFieldChooser(&m_wndFieldChooserList);
    if (!m_wndFilterEdit.GetSafeHwnd() && m_wndFilterEdit.SubclassDlgItem(IDC_FILTER_EDIT, &frame->m_wndFilterBar))
        header->AttachFilterEdit(&m_wndFilterEdit);
}

void CTabulonView::AddColumns()
{
    CGRZReportColumns* columns = ReportControl().GetColumns();
    for (const MessageColumn& c : messageColumns)
        columns->Add(new CGRZReportColumn(c.itemIndex, c.caption, c.width, c.autoSize, c.icon, TRUE, c.visible));
}

void CTabulonView::AddMessages()
{
    CGRZReportRecords* records = ReportControl().GetRecords();
    for (CMessageRecord* message : CreateSampleMessages(COleDateTime::GetCurrentTime()))
        records->Add(message);
    AddSampleHyperlinks(records);
    // This message cannot be edited.
    if (CGRZReportRecord* record = records->GetAt(3))
        record->SetEditable(FALSE);
}

// [SECTION] Operations

void CTabulonView::ToggleGroupBox()
{
    CGRZReportControl& control = ReportControl();
    control.SetShowGroupBox(!control.GetShowGroupBox());
    control.UpdateScrollBars(); // lays the control out first
}

void CTabulonView::ToggleGroupBySender()
{
    CGRZReportControl& control = ReportControl();
    CGRZReportColumnOrder* groups = control.GetColumns()->GetGroupsOrder();
    if (groups->GetCount() == 0)
    {
        if (CGRZReportColumn* sender = control.GetColumns()->FindColumn(CMessageRecord::itemFrom))
            groups->Add(sender);
    }
    else
    {
        groups->RemoveAll();
    }
    control.RebuildRows();
}

void CTabulonView::ToggleMultilineSample()
{
    m_bMultilineSample = !m_bMultilineSample;
    CGRZReportControl& control = ReportControl();
    CGRZReportColumns* columns = control.GetColumns();
    for (int index = 0; index < columns->GetCount(); ++index)
    {
        CGRZReportColumn* column = columns->GetAt(index);
        int alignment = column->GetAlignment();
        column->SetAlignment(m_bMultilineSample ? alignment | DT_WORDBREAK : alignment & ~DT_WORDBREAK);
    }
    CGRZReportPaintManager* paintManager = control.GetPaintManager();
    paintManager->SetUniformRowHeight(!m_bMultilineSample);
    // Header captions keep their columns' alignment from now on.
    paintManager->SetHeaderUsesColumnAlignment(TRUE);
    control.UpdateScrollBars();
}

// [SECTION] Saved state

void CTabulonView::LoadState()
{
    CWinApp* app = GetApp();
    std::vector<BYTE> state;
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
    ToggleMultilineSample();
}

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
        archive.Close();
    }
    catch (const CException&)
    {
        return; // the previous state stays stored
    }
    std::vector<BYTE> state = file.Detach();
    app->WriteProfileBinary(profileSection, stateEntry, state.data(), static_cast<UINT>(state.size()));
    app->WriteProfileInt(profileSection, multilineEntry, m_bMultilineSample);
}

// [SECTION] Message handlers

void CTabulonView::OnDestroy()
{
    // The control window still exists: children go after their parent's WM_DESTROY.
    SaveState();
    Default();
}
