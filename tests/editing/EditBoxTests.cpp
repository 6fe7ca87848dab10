// The edit box: how editing starts (F2, click, double click, a typed character), what
// Enter, Escape, Tab and the loss of the focus do, and how the item and the owner may
// refuse a text or the whole edit.
#include "tests/editing/EditingFixture.h"

namespace {

TEST_F(EditingTest, F2ShowsTheCellTextOverTheCellAfterAskingTheOwner)
{
    EditWithF2(1, subject);

    ASSERT_TRUE(Edit());
    EXPECT_TRUE(control.IsEditorShown());
    EXPECT_EQ("beta", EditText());
    EXPECT_EQ(Edit(), ::GetFocus());
    CRect cell = Cell(Row(1), subject);
    CRect edit = EditRect();
    // PtInRect leaves out a rectangle's right and bottom edges, so the box has to start inside the
    // cell, while its right edge may coincide with the cell's.
    EXPECT_TRUE(cell.PtInRect(edit.TopLeft())) << "edit at " << edit.left << "," << edit.top;
    EXPECT_LE(edit.right, cell.right);
    // Other codes are filtered out, so the comparison rests on the order of these two alone: the
    // owner is asked while it can still refuse, and told of the start afterwards.
    std::vector<int> expected = {GRZN_CELLCHANGEREQUEST, GRZN_EDITSTARTED};
    std::vector<int> codes;
    for (int code : owner.Codes())
        if (code == GRZN_CELLCHANGEREQUEST || code == GRZN_EDITSTARTED)
            codes.push_back(code);
    EXPECT_EQ(expected, codes);
    EXPECT_EQ(Item(1, subject), owner.LastOf(GRZN_EDITSTARTED)->As<GRZ_NOTIFY_ITEM>().item);
}

TEST_F(EditingTest, F2PutsTheCaretAtTheEndOrSelectsAllWhenTheOptionsSaySo)
{
    // Both ends start at 99, beyond any position in a four-letter text, so a message that nobody
    // answers cannot pass for a selection.
    auto selection = [this] {
        DWORD start = 99;
        DWORD end = 99;
        ::SendMessageA(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
        return std::make_pair(start, end);
    };
    EditWithF2(1, subject);
    // "beta" has four characters: 4 and 4 is a bare caret behind the last one, 0 and 4 further
    // down is the whole text selected.
    EXPECT_EQ(std::make_pair(DWORD(4), DWORD(4)), selection());
    // The first edit has to end here, so that the next F2 opens a new one under the changed
    // option.
    PressEscape(Edit());

    subject->GetEditOptions()->m_selectAllOnClick = TRUE;
    EditWithF2(1, subject);
    EXPECT_EQ(std::make_pair(DWORD(0), DWORD(4)), selection());
}

TEST_F(EditingTest, EnterAfterANewTextChangesTheCellAndReportsIt)
{
    EditWithF2(0, subject);
    TypeOver("delta");
    PressEnter(Edit());

    EXPECT_EQ("delta", Caption(0, subject));
    EXPECT_FALSE(control.IsEditorShown());
    EXPECT_FALSE(Edit());
    // An assertion rather than an expectation, because the next line dereferences the last
    // recorded notification. An edit ends with either this code or GRZN_EDITABANDONED, not both.
    ASSERT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
    const auto& edited = owner.LastOf(GRZN_CELLEDITED)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(Row(0), edited.row);
    EXPECT_EQ(subject, edited.column);
    EXPECT_EQ(Item(0, subject), edited.item);
    EXPECT_EQ(0, owner.CountOf(GRZN_EDITABANDONED));
}

TEST_F(EditingTest, EscapeRestoresTheFirstTextAndAbandonsTheEdit)
{
    EditWithF2(0, subject);
    TypeOver("changed");
    PressEscape(Edit());

    EXPECT_EQ("alpha", Caption(0, subject));
    EXPECT_FALSE(control.IsEditorShown());
    EXPECT_EQ(0, owner.CountOf(GRZN_CELLEDITED));
    EXPECT_EQ(1, owner.CountOf(GRZN_EDITABANDONED));
}

// The typed text is compared with the old one exactly. A comparison that ignored case would take
// "ALPHA" for "alpha" and abandon the edit.
TEST_F(EditingTest, TheSameTextInAnotherLetterCaseIsAChange)
{
    EditWithF2(0, subject);
    TypeOver("ALPHA");
    PressEnter(Edit());

    EXPECT_EQ("ALPHA", Caption(0, subject));
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
}

// Enter alone does not make a commit: with "alpha" still in the box the edit ends as Escape would
// end it, and the owner hears of no change.
TEST_F(EditingTest, TheUnchangedTextIsAbandoned)
{
    EditWithF2(0, subject);
    PressEnter(Edit());

    EXPECT_EQ(0, owner.CountOf(GRZN_CELLEDITED));
    EXPECT_EQ(1, owner.CountOf(GRZN_EDITABANDONED));
}

TEST_F(EditingTest, TheOwnersRefusalShowsNothing)
{
    // The handler writes through the header pointer into the sender's own structure, where the
    // control finds the flag once the notification returns.
    owner.OnNotification(GRZN_CELLCHANGEREQUEST,
                         [](NMHDR* header) { reinterpret_cast<GRZ_NOTIFY_ITEMREQUEST*>(header)->cancel = TRUE; });
    EditWithF2(0, subject);

    EXPECT_FALSE(control.IsEditorShown());
    EXPECT_EQ(0, owner.CountOf(GRZN_EDITSTARTED));
}

struct Refusal
{
    // Printed with each failed check, since the test parameter is a bare index.
    const char* name;
    std::function<void(EditingTest&)> apply;
};

// The parameter is an index into `refusals`. Each run gets a fixture of its own, so one refusal
// does not carry over into the next.
class EditRefusalTest : public EditingTest, public ::testing::WithParamInterface<int>
{
};

// Each entry forbids one thing and leaves the other three allowed, which shows that any one of
// them is enough to keep the editor closed.
const Refusal refusals[] = {
    {"edit not allowed", [](EditingTest& test) { test.control.SetAllowEdit(FALSE); }},
    {"column not editable", [](EditingTest& test) { test.subject->SetEditable(FALSE); }},
    {"record not editable", [](EditingTest& test) { test.Row(0)->GetRecord()->SetEditable(FALSE); }},
    {"item not focusable", [](EditingTest& test) { test.Item(0, test.subject)->SetFocusable(FALSE); }},
};

TEST_P(EditRefusalTest, NoEditorOpens)
{
    const Refusal& refusal = refusals[GetParam()];
    refusal.apply(*this);
    // Both keyboard ways in are tried, F2 and then a character, on the row and column that
    // EditWithF2 has asked to focus.
    EditWithF2(0, subject);
    SendChar(control, 'x');

    EXPECT_FALSE(control.IsEditorShown()) << refusal.name;
    EXPECT_EQ("alpha", Caption(0, subject)) << refusal.name;
    EXPECT_EQ(0, owner.CountOf(GRZN_EDITSTARTED)) << refusal.name;
}

// The end of the range is exclusive: 0 to 3 for the four entries. An entry added to the table runs
// only if this number grows too.
INSTANTIATE_TEST_SUITE_P(Refusals, EditRefusalTest, ::testing::Range(0, 4));

TEST_F(EditingTest, ATypedCharacterStartsEditingAndReplacesTheText)
{
    // The focus is set without F2, so the character has to open the editor by itself. It also
    // becomes the first text: "gamma" turns into "z", not "gammaz".
    control.FocusRow(Row(2));
    control.FocusColumn(subject);
    SendChar(control, 'z');

    ASSERT_TRUE(control.IsEditorShown());
    EXPECT_EQ("z", EditText());
    PressEnter(Edit());
    EXPECT_EQ("z", Caption(2, subject));
}

TEST_F(EditingTest, AClickOnACellStartsEditingWithTheTextSelected)
{
    subject->GetEditOptions()->m_selectAllOnClick = TRUE;
    CRect cell = Cell(Row(1), subject);
    SendClick(control, cell.left + 20, cell.CenterPoint().y);

    ASSERT_TRUE(control.IsEditorShown());
    EXPECT_EQ(Item(1, subject), control.GetActiveEditItem());
    // Start and end begin at 1 and 0, both different from the expected 0 and 4, so values left
    // untouched would fail.
    DWORD start = 1;
    DWORD end = 0;
    ::SendMessageA(Edit(), EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(0u, start);
    EXPECT_EQ(4u, end);
}

TEST_F(EditingTest, WithoutEditOnClickADoubleClickStartsEditing)
{
    control.SetEditOnClick(FALSE);
    subject->GetEditOptions()->m_selectAllOnClick = TRUE;
    CRect cell = Cell(Row(1), subject);
    SendClick(control, cell.left + 20, cell.CenterPoint().y);
    EXPECT_FALSE(control.IsEditorShown());

    // Windows sends the second press of a double click as this message in place of another
    // WM_LBUTTONDOWN. The single click before it must have opened nothing.
    SendMouse(control, WM_LBUTTONDBLCLK, cell.left + 20, cell.CenterPoint().y, MK_LBUTTON);
    EXPECT_TRUE(control.IsEditorShown());
    EXPECT_EQ("beta", EditText());
}

// No key ends this edit. Moving the focus to the owner's window is the only cause of the commit.
TEST_F(EditingTest, LosingTheFocusCommitsAndHides)
{
    EditWithF2(0, subject);
    TypeOver("lost");
    ::SetFocus(owner);

    EXPECT_EQ("lost", Caption(0, subject));
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
    EXPECT_FALSE(control.IsEditorShown());
    // The edit that ends later finds nothing left to commit.
    control.BeginCellEdit(nullptr);
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
    EXPECT_EQ(0, owner.CountOf(GRZN_EDITABANDONED));
}

TEST_F(EditingTest, TabCommitsAndMovesToTheNextCell)
{
    // Set before the edit, so that the focus can go from cell to cell within a row; Tab then leads
    // from `subject` to `other`.
    control.SetFocusSubItems(TRUE);
    EditWithF2(0, subject);
    TypeOver("tabbed");
    SendKey(Edit(), VK_TAB);

    EXPECT_EQ("tabbed", Caption(0, subject));
    EXPECT_EQ(other, control.GetFocusedColumn());
    EXPECT_FALSE(control.IsEditorShown());
}

// Refuses digits while typing; changes a text of "up" to upper case.
class CheckedTextItem : public CGRZReportRecordItemText
{
public:
    using CGRZReportRecordItemText::CGRZReportRecordItemText;
    // `text` is the whole proposed text, and it may be rewritten in place. Digits are looked for
    // first, so "up1" is refused and never reaches the comparison with "up".
    BOOL OnEditChanging(GRZ_REPORTRECORDITEM_ARGS*, CString& text) override
    {
        if (text.Str().find_first_of("0123456789") != std::string::npos)
            return FALSE;
        if (text.Str() == "up")
            text = "UP";
        return TRUE;
    }
};

TEST_F(EditingTest, TheItemRefusesOrChangesTextWhileItIsTyped)
{
    auto* record = new CGRZReportRecord;
    record->AddItem(new CheckedTextItem("start"));
    record->AddItem(new CGRZReportRecordItemText("four"));
    control.AppendRecord(record);
    // The new record has no row until the rows are rebuilt. It then has index 3, behind the
    // fixture's three records.
    control.RebuildRows();
    Paint();
    EditWithF2(3, subject);
    TypeOver("ab");
    // SendText does not select first as TypeOver does, so the proposed text is "ab1". The refusal
    // drops that change alone and leaves "ab" standing.
    SendText(Edit(), "1");
    EXPECT_EQ("ab", EditText());
    EXPECT_EQ("ab", control.GetInplaceEdit()->GetLastValidText().Str());

    // The "u" passes as it is; only with the "p" does the text match and come back as "UP".
    TypeOver("up");
    EXPECT_EQ("UP", EditText());
}

TEST_F(EditingTest, TheTextLimitRefusesLongerText)
{
    subject->GetEditOptions()->m_textLimit = 3;
    EditWithF2(0, subject);
    // The limit does not reject the input as a whole: "abc" fits, and the characters from "d" on
    // are refused.
    TypeOver("abcdef");

    EXPECT_EQ("abc", EditText());
}

TEST_F(EditingTest, ADoubleClickInTheEditBoxReachesTheRowFirst)
{
    // The fixture does not register this code, so the size of its structure is given here, before
    // the first one can arrive.
    owner.ExpectRecord(NM_DBLCLK, sizeof(GRZ_NOTIFY_ITEM));
    EditWithF2(0, subject);
    // Opening the edit has left notifications behind; without them the count below belongs to the
    // double click alone.
    owner.ClearNotifications();
    SendMouse(Edit(), WM_LBUTTONDBLCLK, 5, 5, MK_LBUTTON);

    ASSERT_EQ(1, owner.CountOf(NM_DBLCLK));
    EXPECT_EQ(Item(0, subject), owner.LastOf(NM_DBLCLK)->As<GRZ_NOTIFY_ITEM>().item);
    EXPECT_TRUE(control.IsEditorShown());
}

TEST_F(EditingTest, TheEditBoxFollowsTheColumnsAlignment)
{
    // Left alignment has no style bit of its own in an edit control, so it shows as the absence of
    // the other two.
    const std::pair<int, DWORD> cases[] = {{DT_LEFT, 0}, {DT_RIGHT, ES_RIGHT}, {DT_CENTER, ES_CENTER}};
    for (const auto& [alignment, style] : cases)
    {
        subject->SetAlignment(alignment);
        Paint();
        EditWithF2(0, subject);
        ASSERT_TRUE(Edit());
        EXPECT_EQ(style, static_cast<DWORD>(::GetWindowLongA(Edit(), GWL_STYLE)) & (ES_RIGHT | ES_CENTER))
            << "alignment " << alignment;
        // Ends the edit so that the next pass opens a new one, whose style then reflects the next
        // alignment.
        PressEscape(Edit());
    }
}

TEST_F(EditingTest, TheEditBoxPaintsTheCellTextColourOnTheWindowColour)
{
    Item(0, subject)->SetTextColor(RGB(200, 0, 0));
    EditWithF2(0, subject);

    EXPECT_EQ(RGB(200, 0, 0), control.GetInplaceEdit()->GetTextColor());
}

} // namespace
