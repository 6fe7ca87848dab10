// The report view's Cut, Copy and Paste commands and their enabling, sent as WM_COMMAND
// to a view in a test window.
#include "framework/app/CmdUI.h"
#include "framework/app/StandardIds.h"
#include "report/view/ReportView.h"
#include "tests/clipboard/TransferFixture.h"

namespace {

// Takes the answer of a command's update handler.
class CEnableProbe : public CCmdUI
{
public:
    explicit CEnableProbe(UINT id) { m_nID = id; }
    void Enable(BOOL on) override
    {
        // The base class still does its own work; the override only notes the answer as well.
        CCmdUI::Enable(on);
        enabled = on;
    }
    // Stays -1 when no handler answers. That is not zero, so a check that expects a disabled
    // command fails instead of passing by chance.
    BOOL enabled = -1;
};

// Builds a report view with one column and the records a, b and c. Commands and update requests go
// to the view's window, and the results are read from the control inside it.
class EditCommandTest : public ::testing::Test
{
protected:
    EditCommandTest()
    {
        m_view = new CGRZReportView;
        // A non-fatal check, because GoogleTest's fatal ones cannot be used in a constructor.
        EXPECT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_owner, 1));
        CGRZReportControl& control = m_view->ReportControl();
        control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100, FALSE, -1, TRUE, TRUE));
        for (const char* name : {"a", "b", "c"})
            control.AppendRecord(MakeRecord({name}));
        control.RebuildRows();
    }
    ~EditCommandTest() override { m_view->DestroyWindow(); } // the view deletes itself

    void Command(UINT id) { m_view->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }

    BOOL Enabled(UINT id)
    {
        CEnableProbe probe(id);
        // FALSE asks not to disable a command that has no handler, so the answer can only come
        // from a handler.
        probe.DoUpdate(m_view, FALSE);
        return probe.enabled;
    }

    Names RecordNames()
    {
        Names names;
        CGRZReportRecords* records = m_view->ReportControl().GetRecords();
        for (int index = 0; index < records->GetCount(); ++index)
            names.push_back(records->GetAt(index)->GetItem(0)->GetCaption(nullptr).Str());
        return names;
    }

    // A negative index only clears the selection.
    void SelectRow(int index)
    {
        CGRZReportControl& control = m_view->ReportControl();
        control.GetSelectedRows()->Clear();
        if (index >= 0)
            control.GetSelectedRows()->Add(control.GetRows()->GetAt(index));
    }

    // Parent of the view. As a member it is destroyed after the destructor's body, so it outlives
    // the view's window.
    TestOwnerWindow m_owner;
    // Valid until the destructor destroys the window; it must not be deleted here.
    CGRZReportView* m_view;
};

} // namespace

TEST_F(EditCommandTest, CutAndCopyNeedASelectionAndPasteRecordsOrText)
{
    SelectRow(-1);
    PutOnClipboard(m_owner.GetSafeHwnd(), {});
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_FALSE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));

    SelectRow(1);
    PutOnClipboard(m_owner.GetSafeHwnd(), {{CF_TEXT, TextBytes("t\r\n")}});
    EXPECT_TRUE(Enabled(ID_EDIT_CUT));
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_TRUE(Enabled(ID_EDIT_PASTE));

    // Row 1 and the text are still there, so the changed answers come from these two settings
    // alone. Copying has no part in them.
    m_view->SetAllowCut(FALSE);
    m_view->SetAllowPaste(FALSE);
    EXPECT_FALSE(Enabled(ID_EDIT_CUT));
    EXPECT_TRUE(Enabled(ID_EDIT_COPY));
    EXPECT_FALSE(Enabled(ID_EDIT_PASTE));
}

TEST_F(EditCommandTest, TheCommandsCutCopyAndPasteTheControlsRecords)
{
    SelectRow(1);
    Command(ID_EDIT_COPY);
    EXPECT_EQ(ClipboardText(), "b\r\n");
    Command(ID_EDIT_CUT);
    EXPECT_EQ(RecordNames(), (Names{"a", "c"}));
    // The cut has put "b" on the clipboard again, and the paste appends it, so it returns at the
    // end and not at its old place.
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(RecordNames(), (Names{"a", "c", "b"}));
}

TEST_F(EditCommandTest, CutAndPasteDoNothingWhileTheViewDisallowsThem)
{
    m_view->SetAllowCut(FALSE);
    m_view->SetAllowPaste(FALSE);
    SelectRow(0);
    // Copying stays allowed and gives the paste something it could insert. The text "a" at the end
    // fits a cut that did nothing, and the three records show that neither command took effect.
    Command(ID_EDIT_COPY);
    Command(ID_EDIT_CUT);
    Command(ID_EDIT_PASTE);
    EXPECT_EQ(RecordNames(), (Names{"a", "b", "c"}));
    EXPECT_EQ(ClipboardText(), "a\r\n");
}
