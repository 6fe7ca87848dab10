// What a click, a double click or a typed space does to one cell: the check box, the
// owner's veto and the click, double-click and hyperlink notifications.
#include "tests/support/ReportFixture.h"

#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecordItem.h"

namespace {

// The Windows headers define NM_CLICK as an unsigned value, which cannot stand in a braced list of
// int without this cast.
const int kClick = static_cast<int>(NM_CLICK);

class ItemInputTest : public ControlTest
{
protected:
    // The tests call the item's handlers directly instead of sending window messages, so the
    // constructor prepares by hand what those handlers need.
    ItemInputTest()
    {
        column = control.GetColumns()->Add(new CGRZReportColumn(0, "Done", 100));
        row = AddRecordRow(nullptr, "task");
        ListTopRows();
        item = row->GetRecord()->GetItem(0);
        item->SetHasCheckbox(TRUE);
        // No paint has placed the check box, so its hit rectangle is set here. The point 5, 35
        // lies inside it and 60, 35 lies to its right, which is what the tests below rely on.
        item->SetCheckboxRect(CRect(2, 30, 14, 42));
        for (int code : {kClick, GRZN_CHECKTOGGLED, GRZN_LINKCLICKED})
            owner.ExpectRecord(code, sizeof(GRZ_NOTIFY_ITEM));
        owner.ExpectRecord(GRZN_CELLCHANGEREQUEST, sizeof(GRZ_NOTIFY_ITEMREQUEST));
        owner.ClearNotifications();
    }

    // Fills the arguments for a click on the one cell, with the point in the same coordinates as
    // the check box rectangle.
    GRZ_REPORTRECORDITEM_CLICKARGS ClickAt(int x, int y)
    {
        GRZ_REPORTRECORDITEM_CLICKARGS clickArgs;
        clickArgs.control = &control;
        clickArgs.row = row;
        clickArgs.column = column;
        clickArgs.item = item;
        clickArgs.point = {x, y};
        return clickArgs;
    }

    void Click(int x, int y)
    {
        GRZ_REPORTRECORDITEM_CLICKARGS clickArgs = ClickAt(x, y);
        item->OnClick(&clickArgs);
    }

    // The owner answers GRZN_CELLCHANGEREQUEST with this cancel flag.
    void VetoChanges(BOOL veto)
    {
        // The flag is captured by value because the handler runs after this function has returned.
        owner.OnNotification(GRZN_CELLCHANGEREQUEST, [veto](NMHDR* header) {
            reinterpret_cast<GRZ_NOTIFY_ITEMREQUEST*>(header)->cancel = veto;
        });
    }

    CGRZReportColumn* column = nullptr;
    CGRZReportRow* row = nullptr;
    CGRZReportRecordItem* item = nullptr;
};

// The order matters: the owner is asked before the box changes, told of the toggle next and of the
// click last. The toggle carries the point of the click, and hyperlink is -1 when no link was hit.
TEST_F(ItemInputTest, AClickOnTheCheckBoxAsksTogglesAndReports)
{
    Click(5, 35);

    EXPECT_TRUE(item->IsChecked());
    EXPECT_EQ(std::vector<int>({GRZN_CELLCHANGEREQUEST, GRZN_CHECKTOGGLED, kClick}), owner.Codes());
    const auto& request = owner.LastOf(GRZN_CELLCHANGEREQUEST)->As<GRZ_NOTIFY_ITEMREQUEST>();
    EXPECT_EQ(row, request.row);
    EXPECT_EQ(item, request.item);
    EXPECT_EQ(column, request.column);
    const auto& toggled = owner.LastOf(GRZN_CHECKTOGGLED)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(item, toggled.item);
    EXPECT_EQ(5, toggled.point.x);
    EXPECT_EQ(35, toggled.point.y);
    const auto& click = owner.LastOf(NM_CLICK)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(row, click.row);
    EXPECT_EQ(column, click.column);
    EXPECT_EQ(-1, click.hyperlink);
}

// A veto removes the toggle and its notification, but the click is still reported.
TEST_F(ItemInputTest, TheOwnerCanVetoTheToggle)
{
    VetoChanges(TRUE);
    Click(5, 35);

    EXPECT_FALSE(item->IsChecked());
    EXPECT_EQ(std::vector<int>({GRZN_CELLCHANGEREQUEST, kClick}), owner.Codes());
}

// With automatic toggling off the owner still gets GRZN_CHECKTOGGLED, while the item keeps its old
// state.
TEST_F(ItemInputTest, WithoutAutoToggleTheOwnerIsToldButTheBoxStays)
{
    control.SetAutoToggleCheckBoxes(FALSE);
    Click(5, 35);

    EXPECT_FALSE(item->IsChecked());
    EXPECT_EQ(1, owner.CountOf(GRZN_CHECKTOGGLED));
}

// The request is sent even though 60 is right of the box, which ends at 14, so
// GRZN_CELLCHANGEREQUEST does not mean that a toggle will follow.
TEST_F(ItemInputTest, AClickBesideTheCheckBoxAsksButDoesNotToggle)
{
    Click(60, 35);

    EXPECT_FALSE(item->IsChecked());
    EXPECT_EQ(std::vector<int>({GRZN_CELLCHANGEREQUEST, kClick}), owner.Codes());
}

// One way to make the check box unusable. The lambdas capture nothing, so they convert to the
// plain function pointer.
struct LockedCase
{
    const char* name;
    void (*lock)(CGRZReportRecordItem* item, CGRZReportColumn* column);
};

class LockedCheckboxTest : public ItemInputTest, public ::testing::WithParamInterface<LockedCase>
{
};

// The click lands on the box, yet a locked cell must skip the request as well as the toggle. The
// click alone is reported.
TEST_P(LockedCheckboxTest, ALockedCheckBoxNeitherAsksNorToggles)
{
    GetParam().lock(item, column);
    Click(5, 35);

    EXPECT_FALSE(item->IsChecked());
    EXPECT_EQ(std::vector<int>({kClick}), owner.Codes());
}

// Each case takes away a single condition on the record, the item or the column and leaves the
// rest as the fixture set them, so one lock must be enough.
INSTANTIATE_TEST_SUITE_P(
    Items, LockedCheckboxTest,
    ::testing::Values(
        LockedCase{"ReadOnlyRecord", [](CGRZReportRecordItem* item, CGRZReportColumn*) { item->GetRecord()->SetEditable(FALSE); }},
        LockedCase{"ReadOnlyItem", [](CGRZReportRecordItem* item, CGRZReportColumn*) { item->SetEditable(FALSE); }},
        LockedCase{"NotFocusable", [](CGRZReportRecordItem* item, CGRZReportColumn*) { item->SetFocusable(FALSE); }},
        LockedCase{"ReadOnlyColumn", [](CGRZReportRecordItem*, CGRZReportColumn* column) { column->SetEditable(FALSE); }},
        LockedCase{"NoCheckBox", [](CGRZReportRecordItem* item, CGRZReportColumn*) { item->SetHasCheckbox(FALSE); }}),
    [](const ::testing::TestParamInfo<LockedCase>& info) { return info.param.name; });

// OnChar returns whether the item took the character: false for x, true for a space that toggled
// the box. A typed space has no mouse position, so the notification carries the point 0, 0.
TEST_F(ItemInputTest, ASpaceFlipsTheCheckBoxOnceAndOtherCharactersDoNothing)
{
    GRZ_REPORTRECORDITEM_ARGS args;
    args.control = &control;
    args.row = row;
    args.column = column;
    args.item = item;

    EXPECT_FALSE(item->OnChar(&args, 'x'));
    EXPECT_FALSE(item->IsChecked());
    EXPECT_TRUE(item->OnChar(&args, ' '));
    EXPECT_TRUE(item->IsChecked());

    const auto& toggled = owner.LastOf(GRZN_CHECKTOGGLED)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(0, toggled.point.x);
    EXPECT_EQ(0, toggled.point.y);
    EXPECT_EQ(1, owner.CountOf(GRZN_CHECKTOGGLED));
}

// A refused space returns false, as a character the item has no use for does, and the box stays
// unchecked.
TEST_F(ItemInputTest, ASpaceTheOwnerRefusesIsNotTaken)
{
    VetoChanges(TRUE);
    GRZ_REPORTRECORDITEM_ARGS args;
    args.control = &control;
    args.row = row;
    args.item = item;

    EXPECT_FALSE(item->OnChar(&args, ' '));
    EXPECT_FALSE(item->IsChecked());
}

// The owner's nonzero answer to NM_DBLCLK comes back as the result of OnDblClick, so a caller can
// tell that it was handled.
TEST_F(ItemInputTest, ADoubleClickReturnsTheOwnersAnswer)
{
    owner.ExpectRecord(NM_DBLCLK, sizeof(GRZ_NOTIFY_ITEM));
    owner.AnswerWith(NM_DBLCLK, 1);
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs = ClickAt(60, 35);

    EXPECT_TRUE(item->OnDblClick(&clickArgs));
    const auto& record = owner.LastOf(NM_DBLCLK)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(item, record.item);
    EXPECT_EQ(60, record.point.x);
}

// The point 60, 35 falls in the second link's rectangle, 50 to 80 across, so index 1 is reported,
// counted from 0 in the order of adding. The plain click comes first. With the check box off, no
// change request is sent.
TEST_F(ItemInputTest, AClickOnAHyperlinkReportsItsIndex)
{
    item->SetHasCheckbox(FALSE);
    item->AddHyperlink(new CGRZReportHyperlink(0, 2));
    CGRZReportHyperlink* second = new CGRZReportHyperlink(3, 2);
    second->SetHitRect(CRect(50, 30, 80, 42));
    item->AddHyperlink(second);

    Click(60, 35);

    EXPECT_EQ(std::vector<int>({kClick, GRZN_LINKCLICKED}), owner.Codes());
    EXPECT_EQ(1, owner.LastOf(GRZN_LINKCLICKED)->As<GRZ_NOTIFY_ITEM>().hyperlink);
}

TEST_F(ItemInputTest, TheRowPassesAClickOnACellToItsItem)
{
    control.UpdateWindow(); // lays the row and the column out
    CRect cell = row->GetRect();
    item->SetHasCheckbox(FALSE);

    // Here the row gets a bare point and must find the column and item under it, which the other
    // tests pass in themselves. The check box is off so that the click has nothing to toggle.
    row->OnClick(CPoint(cell.right - 10, cell.top + 3));

    const RecordedNotification* click = owner.LastOf(NM_CLICK);
    ASSERT_NE(nullptr, click);
    EXPECT_EQ(item, click->As<GRZ_NOTIFY_ITEM>().item);
    EXPECT_EQ(column, click->As<GRZ_NOTIFY_ITEM>().column);
}

} // namespace
