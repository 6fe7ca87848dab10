// Editor buttons: where they sit beside the edit box, and the spin button's steps, its
// repeat and acceleration driven by its timer messages, and the expand button's report.
#include "tests/editing/EditingFixture.h"

#include "report/model/ReportRecordItemText.h"

namespace {

// Finds buttons by their index among those shown at the moment, so the helpers are of use only
// while an edit is running; a missing button gives a null window.
class ButtonTest : public EditingTest
{
public:
    HWND ShownButton(int index) const
    {
        CGRZReportInplaceButton* button = control.GetShownButtons()->GetAt(index);
        return button ? button->GetSafeHwnd() : nullptr;
    }
    CRect ButtonRect(int index) const { return WindowRectIn(ShownButton(index), control); }
};

// Starts each test with the first row's cell in edit at 0 and a spin button beside it. The button
// is appended before the edit begins, because its window comes with the edit.
class SpinTest : public ButtonTest
{
public:
    SpinTest()
    {
        spin = other->GetEditOptions()->AppendSpinButton();
        static_cast<CGRZReportRecordItemText*>(Item(0, other))->SetValue("0");
        EditWithF2(0, other);
    }
    void PressUpper() { SendMouse(*spin, WM_LBUTTONDOWN, 5, 1, MK_LBUTTON); }
    // Two pixels above the bottom of the client area, well inside the lower half, just as y = 1 is
    // inside the upper one.
    void PressLower() { SendMouse(*spin, WM_LBUTTONDOWN, 5, Height() - 2, MK_LBUTTON); }
    // Delivers the repeat messages by hand, so a test decides the exact number of repeats and
    // never waits for a clock.
    void Tick(int times = 1)
    {
        for (int n = 0; n < times; ++n)
            ::SendMessageA(*spin, WM_TIMER, CGRZReportInplaceButton::repeatTimerId, 0);
    }
    int Height() const
    {
        CRect client;
        ::GetClientRect(*spin, &client);
        return client.Height();
    }
    // Reads the edit box and not the cell, as the spun value reaches the cell only on commit. Text
    // that is not a number makes stoi throw and the test fail.
    int Value() const { return std::stoi(EditText()); }

    CGRZReportInplaceButton* spin = nullptr;
};

// The press itself adds 1 and 19 repeats bring 20. The twentieth repeat already uses the tenfold
// step and gives 30; 19 more of 10 make 220, and the next, of 100, makes 320. Releasing ends the
// repeat and resets the step to 0.
TEST_F(SpinTest, HoldingTheUpperHalfStepsAtOnceThenRepeatsFasterAndFaster)
{
    ASSERT_TRUE(spin->GetSafeHwnd());
    PressUpper();
    EXPECT_EQ(1, Value());
    EXPECT_TRUE(spin->IsRepeating());

    Tick(19);
    EXPECT_EQ(20, Value());
    Tick();
    EXPECT_EQ(30, Value()) << "the twentieth repeat steps by 10";
    Tick(19);
    EXPECT_EQ(220, Value());
    Tick();
    EXPECT_EQ(320, Value()) << "twenty more and the step is 100";

    SendMouse(*spin, WM_LBUTTONUP, 5, 1);
    EXPECT_FALSE(spin->IsRepeating());
    EXPECT_EQ(0, spin->GetSpinDelta());
}

TEST_F(SpinTest, TheStepStopsGrowingAt100000)
{
    PressUpper();
    // Each round of twenty repeats multiplies the step by ten: 10, 100, 1000, 10000, 100000. The
    // 40 repeats after the loop would allow two more increases, but the step stays.
    for (int round = 0; round < 5; ++round)
        Tick(20);
    EXPECT_EQ(100000, spin->GetSpinDelta());
    Tick(40);
    EXPECT_EQ(100000, spin->GetSpinDelta());
}

// From 0 the press gives -1 and the repeats stop at -2. Going up from there, the press and ten
// repeats of 1 would reach 9, but the upper limit holds the value at 3.
TEST_F(SpinTest, TheLowerHalfStepsDownAndTheValueStaysWithinItsLimits)
{
    spin->m_spinMin = -2;
    PressLower();
    EXPECT_EQ(-1, Value());
    Tick(5);
    EXPECT_EQ(-2, Value());
    SendMouse(*spin, WM_LBUTTONUP, 5, Height() - 2);

    spin->m_spinMax = 3;
    PressUpper();
    Tick(10);
    EXPECT_EQ(3, Value());
}

TEST_F(SpinTest, LeavingThePressedHalfStopsTheRepeatAndComingBackResumesWithStepOne)
{
    PressUpper();
    // Past the twentieth repeat, so the step has grown to 10 and the later fall back to 1 can be
    // seen.
    Tick(25);
    ASSERT_EQ(10, std::abs(spin->GetSpinDelta()));

    // The button is still held but the pointer is now over the other half. That half must not
    // start stepping down: the repeats sent below leave the value alone.
    SendMouse(*spin, WM_MOUSEMOVE, 5, Height() - 2, MK_LBUTTON);
    EXPECT_FALSE(spin->IsRepeating());
    EXPECT_FALSE(spin->IsHot());
    int value = Value();
    Tick(3);
    EXPECT_EQ(value, Value());

    // Coming back does not step by itself; the value rises by 1 only with the next repeat.
    SendMouse(*spin, WM_MOUSEMOVE, 5, 1, MK_LBUTTON);
    EXPECT_TRUE(spin->IsRepeating());
    EXPECT_EQ(1, spin->GetSpinDelta());
    Tick();
    EXPECT_EQ(value + 1, Value());
}

TEST_F(SpinTest, TheCommittedValueIsTheSpunOne)
{
    PressUpper();
    SendMouse(*spin, WM_LBUTTONUP, 5, 1);
    PressEnter(Edit());

    EXPECT_EQ("1", Caption(0, other));
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
}

// The button takes the last 17 pixels of the cell: in a cell from 100 to 200 it covers 183 to 200,
// and the edit box has to end at 183 or before.
TEST_F(ButtonTest, AButtonInsideTheCellNarrowsTheEditBox)
{
    CGRZReportInplaceButton* button = subject->GetEditOptions()->AppendDropDownButton();
    button->m_insideCell = TRUE;
    EditWithF2(0, subject);

    CRect cell = Cell(Row(0), subject);
    CRect place = ButtonRect(0);
    EXPECT_EQ(cell.right, place.right);
    EXPECT_EQ(cell.right - 17, place.left);
    EXPECT_LE(EditRect().right, place.left);
}

// Without m_insideCell the button begins where the cell ends, so beside a cell ending at 200 it
// covers 200 to 217, at the cell's full height.
TEST_F(ButtonTest, AButtonOutsideTheCellSitsRightOfIt)
{
    subject->GetEditOptions()->AppendSpinButton();
    EditWithF2(0, subject);

    CRect cell = Cell(Row(0), subject);
    CRect place = ButtonRect(0);
    EXPECT_EQ(cell.right, place.left);
    EXPECT_EQ(cell.right + 17, place.right);
    EXPECT_EQ(cell.Height(), place.Height());
}

TEST_F(ButtonTest, NearTheRightEdgeAnOutsideButtonPushesTheEditBoxLeft)
{
    // The last column reaches the control's right edge.
    CRect client;
    control.GetClientRect(&client);
    // Gives the last column all the width the first one leaves, so its cell ends at the client
    // edge and there is no room for a button to the right.
    other->SetStaticWidth(client.Width() - CRect(subject->GetRect()).Width());
    control.UpdateLayout();
    Paint();
    other->GetEditOptions()->AppendDropDownButton();
    EditWithF2(0, other);

    CRect place = ButtonRect(0);
    ASSERT_EQ(client.right, Cell(Row(0), other).right);
    EXPECT_EQ(client.right, place.right);
    EXPECT_LE(EditRect().right, place.left);
}

TEST_F(ButtonTest, TheFixedButtonHeightAppliesWhenThePaintManagerAsks)
{
    paintManager->SetFixedEditorButtonHeight(TRUE);
    subject->GetEditOptions()->AppendSpinButton();
    EditWithF2(0, subject);

    EXPECT_EQ(19, ButtonRect(0).Height());
}

// The press alone sends no notification; it comes with the release, and only if the pointer is
// still over the button.
TEST_F(ButtonTest, AnExpandButtonReportsItsReleaseOverIt)
{
    auto* expand = subject->GetEditOptions()->AppendExpandButton();
    EditWithF2(0, subject);
    ASSERT_TRUE(expand->GetSafeHwnd());

    SendMouse(*expand, WM_LBUTTONDOWN, 3, 3, MK_LBUTTON);
    EXPECT_TRUE(expand->IsPressed());
    EXPECT_EQ(0, owner.CountOf(GRZN_EDITORBUTTON));
    SendMouse(*expand, WM_LBUTTONUP, 3, 3);
    EXPECT_FALSE(expand->IsPressed());
    ASSERT_EQ(1, owner.CountOf(GRZN_EDITORBUTTON));
    const auto& record = owner.LastOf(GRZN_EDITORBUTTON)->As<GRZ_NOTIFY_ITEMBUTTON>();
    EXPECT_EQ(Item(0, subject), record.item);
    EXPECT_EQ(static_cast<CCmdTarget*>(expand), record.button);

    // Released away from the button: nothing happens.
    SendMouse(*expand, WM_LBUTTONDOWN, 3, 3, MK_LBUTTON);
    SendMouse(*expand, WM_MOUSEMOVE, 300, 3, MK_LBUTTON);
    SendMouse(*expand, WM_LBUTTONUP, 300, 3);
    // Still the one from the first click, as the count runs over the whole test.
    EXPECT_EQ(1, owner.CountOf(GRZN_EDITORBUTTON));
}

// The end of the edit destroys the button's window and clears its item, but the button object
// stays with the column's edit options, which is why it can still be asked here.
TEST_F(ButtonTest, TheButtonsGoWhenTheEditEnds)
{
    auto* spin = subject->GetEditOptions()->AppendSpinButton();
    EditWithF2(0, subject);
    ASSERT_TRUE(spin->GetSafeHwnd());
    PressEnter(Edit());

    EXPECT_FALSE(spin->GetSafeHwnd());
    EXPECT_EQ(0, control.GetShownButtons()->GetCount());
    EXPECT_EQ(nullptr, spin->GetItem());
}

} // namespace
