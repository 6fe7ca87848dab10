// Moving the focus with the keys between the body rows and the header- and footer-record
// rows, and the navigator's area switches.
#include "tests/support/ReportFixture.h"

#include "report/control/ReportNavigator.h"
#include "tests/support/Input.h"

namespace {

// 30 body rows scrolled so that row 10 is the top row, two header records and two
// footer records, all shown and focusable.
class AreaNavigationTest : public ControlTest
{
protected:
    // Records go in before the three rebuild calls, which turn them into body, header and footer
    // rows. The scroll comes last because row 10 has to exist by then, and it makes "first body
    // row" (0) and "top row on screen" (10) two different answers in the tests below.
    AreaNavigationTest()
    {
        control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 150));
        for (int n = 0; n < 30; ++n)
            control.GetRecords()->Add(MakeRecord("body"));
        for (int n = 0; n < 2; ++n)
        {
            control.GetHeaderRecords()->Add(MakeRecord("header"));
            control.GetFooterRecords()->Add(MakeRecord("footer"));
        }
        control.SetShowHeaderRecords(TRUE);
        control.SetShowFooterRecords(TRUE);
        control.RebuildRows();
        control.RebuildHeaderRecordRows();
        control.RebuildFooterRecordRows();
        control.ScrollRowToTop(10);
        control.UpdateWindow();
    }

    static CGRZReportRecord* MakeRecord(const char* text)
    {
        CGRZReportRecord* record = new CGRZReportRecord;
        record->AddItem(new CGRZReportRecordItemText(text));
        return record;
    }

    // The focused row as (kind, index).
    std::pair<int, int> Focus() const
    {
        // Kind 0 is the body, 1 the header records and 2 the footer records. The first kind with a
        // focused row wins, and (-1, -1) means that no area holds the focus.
        for (int kind = 0; kind < 3; ++kind)
            if (control.GetFocusedRowIndex(kind) != -1)
                return {kind, control.GetFocusedRowIndex(kind)};
        return {-1, -1};
    }

    void Key(UINT key) { SendKey(control.GetSafeHwnd(), key); }

    // With TRUE, GetPageRowCount answers one less than the number of rows that fit, so adding it
    // to the top row gives an index. With top row 10 and 5 fitting rows that is 10 + 4 = 14. This
    // holds only while more rows follow below the page.
    int LastFullyVisible() { return control.GetTopRowIndex() + control.GetPageRowCount(control.GetTopRowIndex(), TRUE); }
};

TEST_F(AreaNavigationTest, DownOnTheLastHeaderRecordGoesToTheTopRowOnScreen)
{
    // The focus starts on the first of two header rows, so the first Down stays in the area at (1,
    // 1) and only the second one leaves it.
    control.FocusRow(control.GetHeaderRows()->GetAt(0));
    Key(VK_DOWN);
    EXPECT_EQ(std::make_pair(1, 1), Focus());
    EXPECT_TRUE(control.GetNavigator()->HasHeaderRecordFocus());

    Key(VK_DOWN);
    EXPECT_EQ(std::make_pair(0, 10), Focus());
    EXPECT_FALSE(control.GetNavigator()->HasHeaderRecordFocus());
}

TEST_F(AreaNavigationTest, UpOnTheFirstFooterRecordGoesToTheLastFullyVisibleRow)
{
    // Read before the key is sent, so that a scroll caused by the move could not shift the
    // expected index.
    int expected = LastFullyVisible();
    control.FocusRow(control.GetFooterRows()->GetAt(0));
    Key(VK_UP);
    EXPECT_EQ(std::make_pair(0, expected), Focus());
}

TEST_F(AreaNavigationTest, TheBodyEndsLeadIntoTheRecordsOnlyWhenTheyAreShownAndFocusable)
{
    control.FocusRow(control.GetRows()->GetAt(29));
    Key(VK_DOWN);
    EXPECT_EQ(std::make_pair(2, 0), Focus());

    // The switches add up from here on: with header rows not focusable, Up on row 0 has nowhere to
    // go and stays. Hiding the footer records then does the same to Down on row 29, which led to
    // (2, 0) above.
    control.SetHeaderRowsFocusable(FALSE);
    control.FocusRow(control.GetRows()->GetAt(0));
    Key(VK_UP);
    EXPECT_EQ(std::make_pair(0, 0), Focus());

    control.SetShowFooterRecords(FALSE);
    control.FocusRow(control.GetRows()->GetAt(29));
    Key(VK_DOWN);
    EXPECT_EQ(std::make_pair(0, 29), Focus());
}

TEST_F(AreaNavigationTest, HomeAndEndFromAHeaderRecordGoToTheBodyEnds)
{
    control.FocusRow(control.GetHeaderRows()->GetAt(1));
    Key(VK_HOME);
    EXPECT_EQ(std::make_pair(0, 0), Focus());

    // Home has moved the focus into the body, so the header row must be focused again for End to
    // start from it.
    control.FocusRow(control.GetHeaderRows()->GetAt(1));
    Key(VK_END);
    EXPECT_EQ(std::make_pair(0, 29), Focus());
}

TEST_F(AreaNavigationTest, AShiftRangeDoesNotReachAcrossAreas)
{
    control.FocusRow(control.GetHeaderRows()->GetAt(1));
    // Shift counts as held while this object lives, so it must be created before the key is sent.
    HeldKeys shift({VK_SHIFT});
    Key(VK_DOWN);

    EXPECT_EQ(std::make_pair(0, 10), Focus());
    EXPECT_EQ(CGRZReportRow::kindBody, control.GetSelectedRows()->GetRowKind());
    // A block is a begin and an end that is not included: {10, 11} is row 10 alone. The header row
    // the range started from is no longer selected.
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{10, 11}}), SelectedBlocks());
}

TEST_F(AreaNavigationTest, TheRecordFocusSwitchesMoveBetweenTheAreas)
{
    CGRZReportNavigator* navigator = control.GetNavigator();
    navigator->SetFooterRecordFocus(TRUE);
    EXPECT_EQ(std::make_pair(2, 0), Focus());
    EXPECT_TRUE(navigator->HasFooterRecordFocus());

    navigator->SetHeaderRecordFocus(TRUE);
    EXPECT_EQ(std::make_pair(1, 0), Focus());
    EXPECT_FALSE(navigator->HasFooterRecordFocus());

    // Switching the header focus off returns to the top row on screen, 10, and not to row 0.
    navigator->SetHeaderRecordFocus(FALSE);
    EXPECT_EQ(std::make_pair(0, 10), Focus());

    control.SetShowHeaderRecords(FALSE);
    navigator->SetHeaderRecordFocus(TRUE);
    EXPECT_FALSE(navigator->HasHeaderRecordFocus());
    EXPECT_EQ(std::make_pair(0, 10), Focus());
}

TEST_F(AreaNavigationTest, APressOnAHeaderRecordThatMayNotFocusOnlyReachesTheRow)
{
    control.SetHeaderRowsFocusable(FALSE);
    control.FocusRow(control.GetRows()->GetAt(12));
    // Cleared after the focus call, so the counts below come from the click alone.
    owner.ClearNotifications();
    CRect rect = control.GetHeaderRows()->GetAt(0)->GetRect();
    ASSERT_FALSE(rect.IsRectEmpty());

    SendClick(control.GetSafeHwnd(), rect.CenterPoint().x, rect.CenterPoint().y);

    EXPECT_EQ(std::make_pair(0, 12), Focus());
    EXPECT_EQ(1, owner.CountOf(GRZN_ROWPRESSED));
    EXPECT_EQ(0, owner.CountOf(GRZN_FOCUSREQUEST));
}

TEST_F(AreaNavigationTest, HeaderRecordsAreSelectedOnlyWhenSelectable)
{
    control.SetHeaderRowsSelectable(FALSE);
    control.FocusRow(control.GetRows()->GetAt(12));
    control.FocusRow(control.GetHeaderRows()->GetAt(0));

    EXPECT_EQ(std::make_pair(1, 0), Focus());
    // The focus moves to the header row while the selection stays behind on body row 12, so the
    // two must not be assumed to agree.
    EXPECT_EQ(std::vector<SELECTED_BLOCK>({{12, 13}}), SelectedBlocks());
}

} // namespace
