// An edit never outlives its row, item or column: rebuilding, removing the record,
// clearing the records and destroying the control all end it, applying the typed value,
// and leave no window and no object behind.
#include "tests/editing/EditingFixture.h"

#include "report/model/HeapObject.h"

#include <memory>

namespace {

TEST_F(EditingTest, RebuildingTheRowsAppliesTheTypedValue)
{
    EditWithF2(1, subject);
    TypeOver("rebuilt");
    // No Enter comes first: the rebuild itself has to commit. The caption is read through the new
    // row 1, so the value must have reached the record and not just the old row.
    control.RebuildRows();

    EXPECT_FALSE(control.IsEditorShown());
    EXPECT_EQ(nullptr, control.GetActiveEditItem());
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
    EXPECT_EQ("rebuilt", Caption(1, subject));
}

TEST_F(EditingTest, ScrollingEndsTheEdit)
{
    EditWithF2(0, subject);
    TypeOver("scrolled");
    // The row stays where it is and only the horizontal offset changes, yet the edit is ended and
    // committed instead of being moved along.
    control.SetHorizontalOffset(20);

    EXPECT_FALSE(control.IsEditorShown());
    EXPECT_EQ(1, owner.CountOf(GRZN_CELLEDITED));
}

// A report window made and destroyed within one test.
struct OwnReport : EditingTest
{
    // The base class leaves TestBody pure virtual; this empty body lets a test create the fixture
    // as an ordinary object and choose when it is destroyed.
    void TestBody() override {}
};

struct Removal
{
    const char* name;
    std::function<void(EditingTest&)> remove;
};

const Removal removals[] = {
    {"remove the record", [](EditingTest& test) { test.control.RemoveRecordInPlace(test.Row(0)->GetRecord()); }},
    {"clear the records", [](EditingTest& test) { test.control.ClearContent(); }},
    {"remove the column", [](EditingTest& test) { test.columns->RemoveAll(); }},
};

// Not derived from EditingTest: the only report is the one the test makes itself, between the two
// counts.
class EditRemovalTest : public ::testing::TestWithParam<int>
{
};

TEST_P(EditRemovalTest, LeavesNoWindowAndNoObject)
{
    const Removal& removal = removals[GetParam()];
    // Live objects are compared as before and after, not with zero, so objects that exist for
    // other reasons do not matter. The block must close before the second count, as its end
    // destroys the report.
    long before = CGRZReportDataAllocator::GetLiveCount();
    long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    {
        auto test = std::make_unique<OwnReport>();
        // Gives the edit a button to show; without one, the check for zero shown buttons would
        // prove nothing.
        test->subject->GetEditOptions()->AppendSpinButton();
        test->EditWithF2(0, test->subject);
        ASSERT_TRUE(test->Edit()) << removal.name;
        test->TypeOver("gone");
        removal.remove(*test);
        EXPECT_FALSE(test->control.IsEditorShown()) << removal.name;
        EXPECT_EQ(nullptr, test->control.GetInplaceEdit()->GetItem()) << removal.name;
        EXPECT_EQ(0, test->control.GetShownButtons()->GetCount()) << removal.name;
    }
    EXPECT_EQ(before, CGRZReportDataAllocator::GetLiveCount()) << removal.name;
    EXPECT_EQ(rowsBefore, CGRZReportRowAllocator::GetLiveCount()) << removal.name;
}

// Indexes 0 to 2, one for each entry of `removals`; a new entry needs a higher end.
INSTANTIATE_TEST_SUITE_P(Removals, EditRemovalTest, ::testing::Range(0, 3));

TEST(EditDestructionTest, DestroyingTheControlCommitsTheTypedValueAndLeavesNothing)
{
    long before = CGRZReportDataAllocator::GetLiveCount();
    long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    {
        auto test = std::make_unique<OwnReport>();
        test->EditWithF2(0, test->subject);
        ASSERT_TRUE(test->Edit());
        test->TypeOver("kept");
        // The reference keeps the item readable after the window is destroyed. Declared after
        // `test`, it is released first, and before the live objects are counted.
        CRefPtr<CGRZReportRecordItem> item(test->Item(0, test->subject));
        // Destroying just the window leaves the owner in place, so its record of the commit can
        // still be read.
        test->control.DestroyWindow();
        EXPECT_EQ("kept", item->GetCaption(nullptr).Str());
        EXPECT_EQ(1, test->owner.CountOf(GRZN_CELLEDITED));
    }
    EXPECT_EQ(before, CGRZReportDataAllocator::GetLiveCount());
    EXPECT_EQ(rowsBefore, CGRZReportRowAllocator::GetLiveCount());
}

TEST(EditDestructionTest, DestroyingTheControlWithItsListOpenLeavesNoWindow)
{
    long before = CGRZReportDataAllocator::GetLiveCount();
    HWND list = nullptr;
    {
        auto test = std::make_unique<OwnReport>();
        CGRZReportRecordItemEditOptions* options = test->other->GetEditOptions();
        options->AppendConstraint("only", 0);
        options->AppendDropDownButton();
        // With typing switched off, F2 goes straight to the list, as the assertion on its handle
        // confirms.
        options->m_textEditing = FALSE;
        test->EditWithF2(0, test->other);
        list = test->List();
        ASSERT_TRUE(list);
    }
    // The handle was copied out of the block because the report is gone by now; the system is
    // asked whether the window still exists.
    EXPECT_FALSE(::IsWindow(list));
    EXPECT_EQ(before, CGRZReportDataAllocator::GetLiveCount());
}

} // namespace
