#include "sample/TreeViewDlg.h"

#include "framework/ole/OleDateTime.h"
#include "framework/windows/Gdi.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "sample/MessageIcons.h"
#include "sample/MessageRecord.h"
#include "sample/MessageResource.h"
#include "sample/Resource.h"

BEGIN_MESSAGE_MAP(CTreeViewDlg, CDialog)
    ON_NOTIFY(NM_RCLICK, IDC_TEST_REPORT, OnReportRightClick)
END_MESSAGE_MAP()

namespace
{
struct TreeColumn
{
    int itemIndex;
    const char* caption;
    int width;
    BOOL autoSize;
    int icon;
};

const TreeColumn treeColumns[] = {
    {CMessageRecord::itemIcon, "", 18, FALSE, iconPage},
    {CMessageRecord::itemChecked, "", 18, FALSE, iconCheckedBox},
    {CMessageRecord::itemSubject, "Subject", 280, TRUE, -1},
    {CMessageRecord::itemFrom, "From", 180, TRUE, -1},
    {CMessageRecord::itemSent, "Sent", 150, TRUE, -1},
    {CMessageRecord::itemSize, "Size", 50, TRUE, -1},
    {CMessageRecord::itemPrice, "Price", 80, TRUE, -1},
};

// Where a message of a block goes: on top, or under an earlier message of the block.
const int topLevel = -1;

// A row may name only an earlier row as parent. AddMessages creates the records in table order, so
// the slot of a later row would still be null when the reply is attached.
struct TreeMessage
{
    int parent; // index in the block, or topLevel
    int importance;
    BOOL read;
    BOOL checked;
    BOOL hasAttachment;
    int size;
    double price;
    const char* from;
    const char* subject;
};

const int normal = CMessageRecordItemImportance::importanceNormal;
const int high = CMessageRecordItemImportance::importanceHigh;
const int low = CMessageRecordItemImportance::importanceLow;

// One block: two delivery-failure notices, then a conversation with a news group.
const TreeMessage blockMessages[] = {
    {topLevel, normal, TRUE, FALSE, FALSE, 7, 5.0, "postmaster@mail.harbourline.net", "Undeliverable: Weekly figures"},
    {topLevel, low, FALSE, FALSE, FALSE, 14, 4.3, "postmaster@mail.harbourline.net", "Undeliverable: Meeting notes"},
    {topLevel, normal, FALSE, TRUE, TRUE, 24, 56.0, "Priya Raman", "Sorting by two columns"},
    {2, high, TRUE, TRUE, FALSE, 14, 0.8, "Tomas Ekberg", "RE: Sorting by two columns"},
    {2, low, FALSE, FALSE, TRUE, 13, 1.345, "comp.reports.users", "RE: Sorting by two columns"},
    {2, normal, FALSE, TRUE, FALSE, 24, 0.8, "Ines Vidal", "RE: Sorting by two columns"},
    {5, high, TRUE, FALSE, FALSE, 14, 45.0, "Priya Raman", "RE: RE: Sorting by two columns"},
    {5, normal, TRUE, TRUE, FALSE, 13, 0.5, "comp.reports.users", "RE: RE: Sorting by two columns"},
    {topLevel, normal, TRUE, FALSE, TRUE, 7, 10.0, "Tomas Ekberg", "Layouts for the help desk"},
};
// Three passes over the nine rows make 27 messages, twelve of them top-level records.
const int blockCount = 3;

// Messages after the tenth are dated back by these steps in turn, in days.
const double sentSteps[] = {0.8, 0.8, 0.8, 0.8, 0.8, 0.8, 8, 8, 80};
const int undatedMessages = 10;

} // namespace

CTreeViewDlg::CTreeViewDlg(CWnd* parent) : CDialog(IDD_TREEVIEW, parent)
{
}

CTreeViewDlg::~CTreeViewDlg() = default;

void CTreeViewDlg::DoDataExchange(CDataExchange* dx)
{
    CDialog::DoDataExchange(dx);
    DDX_Control(dx, IDC_TEST_REPORT, m_wndReport);
}

BOOL CTreeViewDlg::OnInitDialog()
{
    CDialog::OnInitDialog();

    AttachMessageIcons(m_wndReport, CDpi::ForWindow(m_hWnd));

    m_wndReport.ModifyStyle(0, WS_CLIPSIBLINGS | WS_CLIPCHILDREN | WS_TABSTOP);
    m_wndReport.GetReportHeader()->SetAllowColumnRemove(FALSE);

    AddColumns();
    AddMessages();
    m_wndReport.GetColumns()->FindColumn(CMessageRecord::itemSubject)->SetTreeColumn(TRUE);
    m_wndReport.RebuildRows();
    return FALSE; // the focus stays where the system put it
}

void CTreeViewDlg::AddColumns()
{
    CGRZReportColumns* columns = m_wndReport.GetColumns();
    for (const TreeColumn& c : treeColumns)
        columns->Add(new CGRZReportColumn(c.itemIndex, c.caption, c.width, c.autoSize, c.icon));
}

void CTreeViewDlg::AddMessages()
{
    const COleDateTime now = COleDateTime::GetCurrentTime();
    COleDateTime sent = now;
    int created = 0;
    for (int block = 0; block < blockCount; ++block)
    {
        // A fresh array for each block lets the parent indexes start again at 0, so replies attach
        // to the messages of their own block.
        CMessageRecord* inBlock[sizeof(blockMessages) / sizeof(blockMessages[0])] = {};
        int index = 0;
        for (const TreeMessage& m : blockMessages)
        {
            auto* message = new CMessageRecord(m.importance, m.checked, m.hasAttachment, m.from, m.subject, sent,
                                               m.size, m.read, m.price, now, now, " ", " ", " ", " ", " ", " ",
                                               " ", " ", " ");
            inBlock[index++] = message;
            if (m.parent == topLevel)
                m_wndReport.AppendRecord(message);
            else
                inBlock[m.parent]->GetChildren()->Add(message);
            if (++created >= undatedMessages)
            {
                // The step is taken after a message is made and so dates the next one. The first
                // ten carry the current time; at created = 10 step 0 applies and the eleventh is
                // 0.8 days old. Messages 17, 18 and 19 are 12.8, 20.8 and 100.8 days old, then the
                // steps start over.
                const int steps = sizeof(sentSteps) / sizeof(sentSteps[0]);
                sent -= COleDateTimeSpan(sentSteps[(created - undatedMessages) % steps]);
            }
        }
    }
}

void CTreeViewDlg::OnReportRightClick(NMHDR*, LRESULT*)
{
}
