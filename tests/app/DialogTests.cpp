// Dialogs from templates with data exchange.
#include "framework/app/Dialog.h"
#include "tests/app/AppTestsResource.h"

#include <gtest/gtest.h>

namespace {

// Scripts a user: after the normal initialisation it types a text and presses buttons, so that
// even a modal dialog runs through without input.
class CTestDialog : public CDialog
{
public:
    CTestDialog() : CDialog(IDD_TEST_DIALOG) {}

    CWnd m_edit;
    CString m_text = "initial";
    BOOL m_bindMissingControl = FALSE;
    // Runs in OnInitDialog: the text to type, and the buttons to press (IDOK, IDCANCEL).
    const char* m_typed = nullptr;
    std::vector<int> m_pressed;
    CString m_textAtInit;

    BOOL OnInitDialog() override
    {
        // The base call runs the exchange that attaches m_edit and shows m_text. Reading the
        // control afterwards, but before typing, gives the initial text.
        CDialog::OnInitDialog();
        m_edit.GetWindowText(m_textAtInit);
        if (m_typed)
            m_edit.SetWindowText(m_typed);
        // Pressed before the dialog shows, so a modal one ends without appearing.
        for (int button : m_pressed)
            SendMessage(WM_COMMAND, static_cast<WPARAM>(button));
        return TRUE;
    }

    void DoDataExchange(CDataExchange* dx) override
    {
        DDX_Control(dx, IDC_TEST_EDIT, m_edit);
        DDX_Text(dx, IDC_TEST_EDIT, m_text);
        if (m_bindMissingControl)
        {
            // The exchange fails on the absent control, so the target variable never matters.
            CString unused;
            DDX_Text(dx, IDC_TEST_MISSING, unused);
        }
    }
};

TEST(DialogTest, InitialisationPutsTheMembersIntoTheControls)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    EXPECT_STREQ(dialog.m_textAtInit, "initial");
    EXPECT_EQ(dialog.m_edit.GetSafeHwnd(), ::GetDlgItem(dialog.GetSafeHwnd(), IDC_TEST_EDIT));
    EXPECT_EQ(CWnd::FromHandlePermanent(dialog.GetSafeHwnd()), &dialog);
    dialog.DestroyWindow();
}

// Typing changes only the control; the member follows when IDOK runs the exchange in the saving
// direction. A modeless dialog is then destroyed by the test itself.
TEST(DialogTest, OkSavesTheControlsIntoTheMembers)
{
    CTestDialog dialog;
    ASSERT_TRUE(dialog.Create());
    dialog.m_edit.SetWindowText("changed");
    dialog.SendMessage(WM_COMMAND, IDOK);
    EXPECT_STREQ(dialog.m_text, "changed");
    dialog.DestroyWindow();
}

// The window is gone once DoModal returns, so the typed text can be read only from the member.
TEST(DialogTest, ModalDialogReturnsTheButtonPressed)
{
    CTestDialog dialog;
    dialog.m_typed = "typed";
    dialog.m_pressed = {IDOK};
    EXPECT_EQ(dialog.DoModal(), IDOK);
    EXPECT_STREQ(dialog.m_text, "typed");
    EXPECT_EQ(dialog.GetSafeHwnd(), nullptr);
}

TEST(DialogTest, CancelKeepsTheMembers)
{
    CTestDialog dialog;
    dialog.m_typed = "typed";
    dialog.m_pressed = {IDCANCEL};
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
    EXPECT_STREQ(dialog.m_text, "initial");
}

// IDCANCEL follows as the way out: once OK is refused, nothing else would end the modal loop.
TEST(DialogTest, AFailedExchangeKeepsTheDialogOpenOnOk)
{
    CTestDialog dialog;
    dialog.m_bindMissingControl = TRUE;
    dialog.m_pressed = {IDOK, IDCANCEL};
    // Had OK ended it, the result would be IDOK.
    EXPECT_EQ(dialog.DoModal(), IDCANCEL);
}

// No template has this id, so the modal call reports -1 and the modeless one FALSE.
TEST(DialogTest, AMissingTemplateFails)
{
    CDialog dialog(4711);
    EXPECT_EQ(dialog.DoModal(), -1);
    EXPECT_FALSE(dialog.Create());
}

} // namespace
