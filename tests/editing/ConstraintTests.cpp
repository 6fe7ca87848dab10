// Constraint lists: constraint-only editing with the arrow keys and typed letters, and
// the drop-down list with its size, its place near the bottom of the screen, its search
// and how it applies or drops a choice.
#include "tests/editing/EditingFixture.h"

#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecordItemVariant.h"

namespace {

// Gives the column three constraints, High, Normal and Low, at the indexes 0, 1 and 2 that the
// list tests count on. All carry the value 0, so the text cells can be told apart by caption only.
// The first row starts at High and the second at Normal.
class ConstraintTest : public EditingTest
{
public:
    ConstraintTest()
    {
        options = other->GetEditOptions();
        for (const char* caption : {"High", "Normal", "Low"})
            options->AppendConstraint(caption, 0);
        SetOther(0, "High");
        SetOther(1, "Normal");
    }

    // The cast holds for rows whose item in this column is a text item; the variant record added
    // in a later test must not be passed here.
    void SetOther(int rowIndex, const char* text)
    {
        static_cast<CGRZReportRecordItemText*>(Item(rowIndex, other))->SetValue(text);
    }
    // The drop-down list opened at once: no edit box, one drop-down button.
    void UseDropDownOnly()
    {
        options->m_textEditing = FALSE;
        options->AppendDropDownButton();
    }
    int ListEntryHeight() const { return static_cast<int>(::SendMessageA(List(), LB_GETITEMHEIGHT, 0, 0)); }
    // Sending to a null window returns 0, which looks like the first entry being selected, so
    // tests assert that the list exists before they ask. With a list but no selection the result
    // is LB_ERR, which is -1.
    int ListSelection() const { return static_cast<int>(::SendMessageA(List(), LB_GETCURSEL, 0, 0)); }
    // Collects the captions of the choice notifications in the order they were sent, so tests can
    // check the path taken and not just the final choice.
    std::vector<std::string> ChoiceCaptions() const
    {
        std::vector<std::string> captions;
        for (const RecordedNotification& notification : owner.Notifications())
            if (notification.code == GRZN_CHOICECHANGED)
                captions.push_back(notification.As<GRZ_NOTIFY_CONSTRAINT>().constraint->GetCaption().Str());
        return captions;
    }

    // Belongs to the column and not to one cell, so a constraint or flag set here counts for each
    // of its rows.
    CGRZReportRecordItemEditOptions* options = nullptr;
};

// Each arrow key changes the edit box and notifies the owner at once, yet the cell is written only
// on commit. Escape therefore leaves High in place and sends the abandoned notification, not the
// edited one.
TEST_F(ConstraintTest, DownTwiceFromTheFirstConstraintShowsTheThirdAndEscapeChangesNothing)
{
    options->m_constraintsOnly = TRUE;
    EditWithF2(0, other);
    SendKey(Edit(), VK_DOWN);
    SendKey(Edit(), VK_DOWN);

    EXPECT_EQ("Low", EditText());
    EXPECT_EQ(std::vector<std::string>({"Normal", "Low"}), ChoiceCaptions());
    PressEscape(Edit());
    EXPECT_EQ("High", Caption(0, other));
    EXPECT_EQ(1, owner.CountOf(GRZN_EDITABANDONED));
    EXPECT_EQ(0, owner.CountOf(GRZN_CELLEDITED));
}

// One walk through the constraints: the cell's text before the edit, the key pressed, and the text
// the edit box must show afterwards.
struct ArrowCase
{
    const char* start;
    UINT key;
    const char* shown;
};

class ConstraintArrowTest : public ConstraintTest, public ::testing::WithParamInterface<ArrowCase>
{
};

TEST_P(ConstraintArrowTest, ArrowKeysWalkTheConstraints)
{
    options->m_constraintsOnly = TRUE;
    // Uses the third row, which the fixture's constructor leaves without a constraint's caption.
    SetOther(2, GetParam().start);
    EditWithF2(2, other);
    SendKey(Edit(), GetParam().key);

    EXPECT_EQ(GetParam().shown, EditText());
}

// Up at the first and Down at the last constraint stay put and do not wrap round. The cell's text
// is matched regardless of case, so "normal" moves up to High. Page Down and Page Up jump to the
// ends, and from a text that matches no constraint Down goes to the first.
INSTANTIATE_TEST_SUITE_P(Keys, ConstraintArrowTest,
                         ::testing::Values(ArrowCase{"High", VK_UP, "High"}, ArrowCase{"Low", VK_DOWN, "Low"},
                                           ArrowCase{"normal", VK_UP, "High"}, ArrowCase{"High", VK_NEXT, "Low"},
                                           ArrowCase{"Low", VK_PRIOR, "High"}, ArrowCase{"none", VK_DOWN, "High"}));

TEST_F(ConstraintTest, TypedLettersPickTheNextConstraintStartingWithThem)
{
    options->m_constraintsOnly = TRUE;
    EditWithF2(1, other);

    SendChar(Edit(), 'l');
    EXPECT_EQ("Low", EditText());
    // Low is the only constraint with this letter, so the search comes round to it again. Neither
    // this key nor the unmatched 'x' changes the choice, and so the owner hears of it just once.
    SendChar(Edit(), 'l');
    EXPECT_EQ("Low", EditText());
    SendChar(Edit(), 'x');
    EXPECT_EQ("Low", EditText());
    EXPECT_EQ(std::vector<std::string>({"Low"}), ChoiceCaptions());

    PressEnter(Edit());
    EXPECT_EQ("Low", Caption(1, other));
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
}

// With text editing off there is no edit box, and the list opens with the edit itself. Moving in
// the list already reports the choice; Return then writes it to the cell and closes the list.
TEST_F(ConstraintTest, ADropDownOnlyCellOpensItsListAtOnceAndAppliesThePick)
{
    UseDropDownOnly();
    EditWithF2(0, other);

    ASSERT_TRUE(List());
    EXPECT_FALSE(Edit());
    EXPECT_EQ(0, ListSelection()) << "the list starts at the cell's value";
    SendKey(List(), VK_DOWN);
    EXPECT_EQ(std::vector<std::string>({"Normal"}), ChoiceCaptions());
    SendKey(List(), VK_RETURN);

    EXPECT_EQ("Normal", Caption(0, other));
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
    EXPECT_FALSE(List());
}

TEST_F(ConstraintTest, EscapeInTheListKeepsTheValue)
{
    UseDropDownOnly();
    EditWithF2(0, other);
    ASSERT_TRUE(List());
    // Moves the selection to Normal first, so that Escape has a pending choice to drop.
    SendKey(List(), VK_DOWN);
    SendKey(List(), VK_ESCAPE);

    EXPECT_FALSE(List());
    EXPECT_EQ("High", Caption(0, other));
    EXPECT_EQ(0, owner.CountOf(GRZN_CELLEDITED));
}

// "low" fits both Low at index 2 and Lower at index 3; the fourth letter leaves only Lower. The
// letters add up to one search text, kept as typed, while the comparison ignores case.
TEST_F(ConstraintTest, TypingInTheListSearchesByPrefix)
{
    options->AppendConstraint("Lower", 0);
    UseDropDownOnly();
    EditWithF2(0, other);
    ASSERT_TRUE(List());
    SendChar(List(), 'l');
    SendChar(List(), 'o');
    SendChar(List(), 'w');
    SendChar(List(), 'e');

    EXPECT_EQ(3, ListSelection());
    EXPECT_EQ("lowe", control.GetInplaceList()->GetSearchText().Str());
}

TEST_F(ConstraintTest, TypedLettersOfAnyScriptPickTheConstraintStartingWithThem)
{
    // An ANSI window gets a character of several UTF-8 bytes as one WM_CHAR per byte.
    for (const char* caption : {u8"Łódź", u8"Ωmega", u8"Яблоко", u8"山田", u8"🎉 Party"})
        options->AppendConstraint(caption, 0);
    // The captions come after High, Normal and Low, so the Latin "l" has to choose Low and not the
    // caption that starts with a different letter, Ł.
    options->m_constraintsOnly = TRUE;
    EditWithF2(1, other);
    struct Case
    {
        const char* typed;
        const char* shown;
    } cases[] = {
        {u8"ł", u8"Łódź"}, {u8"ω", u8"Ωmega"}, {u8"я", u8"Яблоко"}, {u8"山", u8"山田"},
        {u8"🎉", u8"🎉 Party"}, {"l", "Low"}, {u8"Ł", u8"Łódź"}, {u8"ж", u8"Łódź"},
    };
    // The cases share one edit, and each starts from the choice the one before it left. The last
    // character begins no caption, so the expected text is simply what the previous case chose.
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.typed);
        SendText(Edit(), test.typed);
        EXPECT_EQ(test.shown, EditText());
    }
}

TEST_F(ConstraintTest, TypingInTheListSearchesByWholeCharacters)
{
    for (const char* caption : {u8"Łódź", u8"Łomża", u8"Ωmega"})
        options->AppendConstraint(caption, 0);
    UseDropDownOnly();
    EditWithF2(0, other);
    ASSERT_TRUE(List());
    // Four bytes but three characters. The first alone fits index 3, and only the second, a plain
    // "o" where that caption has "ó", moves the search on to index 4.
    SendText(List(), u8"łom");

    EXPECT_EQ(4, ListSelection());
    EXPECT_EQ(u8"łom", control.GetInplaceList()->GetSearchText().Str());
    SendText(List(), u8"ż");
    EXPECT_EQ(4, ListSelection());
}

TEST_F(ConstraintTest, AClickOnAnEntryAppliesIt)
{
    UseDropDownOnly();
    EditWithF2(0, other);
    ASSERT_TRUE(List());
    int entry = ListEntryHeight();
    // The middle of the third entry: with entries 16 pixels high this is y = 40, inside the 32 to
    // 48 that Low covers.
    SendMouse(List(), WM_LBUTTONDOWN, 5, 2 * entry + entry / 2, MK_LBUTTON);
    SendMouse(List(), WM_LBUTTONUP, 5, 2 * entry + entry / 2);

    EXPECT_FALSE(List());
    EXPECT_EQ("Low", Caption(0, other));
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
}

TEST_F(ConstraintTest, AfterAPickTheEditRunsOnAndItsButtonOpensTheListAgain)
{
    CGRZReportInplaceButton* button = options->AppendDropDownButton();
    EditWithF2(0, other);
    ASSERT_TRUE(button->GetSafeHwnd());
    // For the click, `entry` gives the row to hit. The keyboard pick does not use it and reaches
    // its entry by moving up one.
    struct Pick
    {
        const char* how;
        int entry;
        const char* value;
    };
    // The order matters: the click leaves the cell at Low, so the list opens there the second time
    // and one Up arrives at Normal.
    for (const Pick& pick : {Pick{"click", 2, "Low"}, Pick{"Enter", 1, "Normal"}})
    {
        SendClick(*button, 3, 3);
        ASSERT_TRUE(List() && ::IsWindowVisible(List())) << pick.how << ": the button no longer opens the list";
        if (std::string(pick.how) == "click")
        {
            int entry = ListEntryHeight();
            SendClick(List(), 5, pick.entry * entry + entry / 2);
        }
        else
        {
            SendKey(List(), VK_UP);
            SendKey(List(), VK_RETURN);
        }
        EXPECT_EQ(pick.value, Caption(0, other)) << pick.how;
        EXPECT_FALSE(List()) << pick.how;
        // Holds for a hidden edit box as well as for a destroyed one, since IsWindowVisible is
        // FALSE for both.
        EXPECT_FALSE(::IsWindowVisible(Edit())) << pick.how << ": the committed edit box stays over the cell";
        EXPECT_EQ(control.GetSafeHwnd(), ::GetFocus()) << pick.how;
        EXPECT_EQ(Item(0, other), control.GetActiveEditItem()) << pick.how << ": the pick ended the edit";
        EXPECT_TRUE(button->GetSafeHwnd() && button->IsWindowVisible()) << pick.how << ": the button went";
    }
    EXPECT_EQ(2, owner.CountOf(GRZN_CELLEDITED));

    // The next edit takes the button along.
    EditWithF2(1, other);
    // It is the same button object, now tied to the second row's item; the count below shows that
    // none was left behind at the first cell.
    EXPECT_EQ(Item(1, other), button->GetItem());
    EXPECT_EQ(1, control.GetShownButtons()->GetCount());
}

// The cell holds the number 2 and shows High, because a constraint's value and not its caption is
// matched here. Choosing the next entry must store that entry's number, 3, in the cell.
TEST_F(ConstraintTest, AVariantCellPicksItsConstraintByValue)
{
    auto* record = new CGRZReportRecord;
    auto* priority = new CGRZReportRecordItemVariant(COleVariant(2L));
    record->AddItem(new CGRZReportRecordItemText("variant"));
    record->AddItem(priority);
    control.AppendRecord(record);
    // The fixture's constraints all have the value 0 and would not match the numbers stored in the
    // cell.
    options->GetConstraints()->RemoveAll();
    options->AppendConstraint("Low", 1);
    options->AppendConstraint("High", 2);
    options->AppendConstraint("Urgent", 3);
    options->m_constraintsOnly = TRUE;
    UseDropDownOnly();
    // The appended record gets its row, the fourth, only when the rows are rebuilt.
    control.RebuildRows();
    Paint();
    EXPECT_EQ("High", Caption(3, other));

    EditWithF2(3, other);
    ASSERT_TRUE(List());
    EXPECT_EQ(1, ListSelection());
    SendKey(List(), VK_DOWN);
    SendKey(List(), VK_RETURN);

    EXPECT_EQ("Urgent", Caption(3, other));
    EXPECT_EQ(3, COleVariant(priority->GetValue()).lVal);
}

// The number of constraints given to the column and the number of entries the list's height must
// have room for.
struct ListSize
{
    int constraints;
    int shownEntries;
};

// Built on the plain editing fixture, as the three constraints of the other one would add to the
// count under test.
class ListSizeTest : public EditingTest, public ::testing::WithParamInterface<ListSize>
{
};

TEST_P(ListSizeTest, TheListShowsTenEntriesAtMost)
{
    CGRZReportRecordItemEditOptions* options = other->GetEditOptions();
    for (int n = 0; n < GetParam().constraints; ++n)
        options->AppendConstraint(("choice " + std::to_string(n)).c_str(), static_cast<DWORD_PTR>(n));
    options->m_textEditing = FALSE;
    options->AppendDropDownButton();
    EditWithF2(0, other);
    ASSERT_TRUE(List());

    CRect list;
    ::GetWindowRect(List(), &list);
    int entry = static_cast<int>(::SendMessageA(List(), LB_GETITEMHEIGHT, 0, 0));
    // With entries 16 pixels high, three constraints need 3 * 16 + 2 = 50 pixels, and eleven stop
    // at 10 * 16 + 2 = 162.
    EXPECT_EQ(GetParam().shownEntries * entry + 2, list.Height());
    SCROLLINFO info = {sizeof(info), SIF_ALL};
    // nMax is the last position counted from 0, so the content exceeds the page once nMax reaches
    // nPage: eleven entries with ten to a page give 10 and 10. A list without scroll data makes
    // GetScrollInfo fail, and a page of 0 is not counted as scrolling.
    BOOL scrolls = ::GetScrollInfo(List(), SB_VERT, &info) && info.nMax >= static_cast<int>(info.nPage) &&
                   info.nPage > 0;
    EXPECT_EQ(GetParam().constraints > 10, scrolls);
}

// One count well under the limit of ten and one just above it, where the list has to begin
// scrolling.
INSTANTIATE_TEST_SUITE_P(Counts, ListSizeTest, ::testing::Values(ListSize{3, 3}, ListSize{11, 10}));

// With only 60 pixels between the owner's top and the end of the work area, the list has no room
// under the cell. Its bottom must then touch the cell's top.
TEST_F(ConstraintTest, NearTheBottomOfTheWorkAreaTheListOpensAboveTheCell)
{
    RECT work = {};
    ::SystemParametersInfoA(SPI_GETWORKAREA, 0, &work, 0);
    // The owner's top row sits a little above the work area's bottom.
    ::SetWindowPos(owner, nullptr, 0, work.bottom - 60, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    UseDropDownOnly();
    EditWithF2(0, other);
    ASSERT_TRUE(List());

    CRect list;
    ::GetWindowRect(List(), &list);
    CRect cell = Cell(Row(0), other);
    // The cell is in the control's client coordinates and the list's rectangle in screen
    // coordinates, so one has to be converted before they are compared.
    control.ClientToScreen(&cell);
    EXPECT_EQ(cell.top, list.bottom);
    EXPECT_LE(list.bottom, work.bottom);
}

TEST_F(ConstraintTest, AwayFromTheBottomTheListOpensUnderTheCell)
{
    UseDropDownOnly();
    EditWithF2(0, other);
    ASSERT_TRUE(List());

    CRect list;
    ::GetWindowRect(List(), &list);
    CRect cell = Cell(Row(0), other);
    control.ClientToScreen(&cell);
    EXPECT_EQ(cell.bottom, list.top);
}

// Sent as a system key with a repeat count of 1 and bit 29 set, which marks Alt as held. The list
// opens at the second row's value, Normal, and the owner is notified as for a click on the button.
TEST_F(ConstraintTest, AltDownInTheEditBoxOpensTheDropDownList)
{
    options->AppendDropDownButton();
    EditWithF2(1, other);
    ASSERT_TRUE(Edit());
    ::SendMessageA(Edit(), WM_SYSKEYDOWN, VK_DOWN, 1 | (1 << 29));

    ASSERT_TRUE(List());
    EXPECT_EQ(1, ListSelection());
    EXPECT_EQ(1, owner.CountOf(GRZN_EDITORBUTTON));
}

TEST_F(ConstraintTest, AnOwnerThatHandlesTheButtonKeepsTheListClosed)
{
    // Has to be set before the edit starts, because a drop-down-only cell asks the owner while it
    // opens. The answer 1 keeps the list closed, though the notification itself is still sent.
    owner.AnswerWith(GRZN_EDITORBUTTON, 1);
    UseDropDownOnly();
    EditWithF2(0, other);

    EXPECT_FALSE(List());
    EXPECT_EQ(1, owner.CountOf(GRZN_EDITORBUTTON));
}

} // namespace

namespace {

TEST_F(ConstraintTest, TheOwnerMayReplaceOrDropAKeyBeforeTheEditBoxSeesIt)
{
    options->m_constraintsOnly = TRUE;
    // The handler works on the notification's own record: the control reads the key and the cancel
    // flag back from it afterwards, so a change made here decides what the edit box receives.
    owner.OnNotification(GRZN_KEYPREVIEW, [](NMHDR* header) {
        auto* key = reinterpret_cast<GRZ_NOTIFY_KEY*>(header);
        if (key->key == VK_DOWN)
            key->key = VK_NEXT;
        else if (key->key == VK_UP)
            key->cancel = TRUE;
    });
    EditWithF2(1, other);

    SendKey(Edit(), VK_DOWN);
    EXPECT_EQ("Low", EditText()) << "Down became Page Down";
    // Up would lead from Low back to Normal, so an unchanged text shows that the cancelled key
    // never arrived.
    SendKey(Edit(), VK_UP);
    EXPECT_EQ("Low", EditText()) << "Up was dropped";
}

} // namespace
