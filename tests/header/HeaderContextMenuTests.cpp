// A right click on the header asks the owner for a column's menu: real context-menu
// requests at the header's painted positions.
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

namespace
{
// Two columns of 100 pixels and an empty header right of them; the group-by box shown.
class HeaderContextMenuTest : public HeaderTest
{
protected:
    HeaderContextMenuTest()
    {
        owner.ExpectRecord(GRZN_COLUMNRCLICK, sizeof(GRZ_NOTIFY_ITEM));
        FixColumnWidths();
        a = AddColumn("A", 100);
        b = AddColumn("B", 100);
        AddRecord({"1", "2"});
        control.SetShowGroupBox(TRUE);
        control.RebuildRows();
        Paint();
        owner.ClearNotifications();
    }

    // WM_CONTEXTMENU as a right button release at a client point sends it.
    void RightClick(CPoint point)
    {
        control.ClientToScreen(&point);
        control.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(control.GetSafeHwnd()),
                            MAKELPARAM(point.x, point.y));
    }

    CGRZReportColumn* a = nullptr;
    CGRZReportColumn* b = nullptr;
};
} // namespace

TEST_F(HeaderContextMenuTest, ARightClickOnAColumnHeaderNamesTheColumnAndTheScreenPoint)
{
    CPoint at = InHeader(150);
    RightClick(at);

    ASSERT_EQ(1, owner.CountOf(GRZN_COLUMNRCLICK));
    const GRZ_NOTIFY_ITEM& notify = owner.LastOf(GRZN_COLUMNRCLICK)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(b, notify.column);
    EXPECT_EQ(nullptr, notify.row);
    CPoint screen = at;
    control.ClientToScreen(&screen);
    EXPECT_EQ(screen, CPoint(notify.point));
}

TEST_F(HeaderContextMenuTest, NoMenuIsAskedForOutsideTheColumns)
{
    RightClick(InHeader(300)); // the empty header right of the columns
    CRect groupBy = control.GetAreaRect(GRZ_AREA_GROUPBY);
    ASSERT_GT(groupBy.Height(), 0);
    RightClick(groupBy.CenterPoint());

    EXPECT_EQ(0, owner.CountOf(GRZN_COLUMNRCLICK));
}

TEST_F(HeaderContextMenuTest, NoMenuIsAskedForWhileTheMouseResizesAColumn)
{
    CPoint divider = InHeader(100);
    HWND window = control.GetSafeHwnd();
    SendMouse(window, WM_MOUSEMOVE, divider.x, divider.y, 0);
    SendMouse(window, WM_LBUTTONDOWN, divider.x, divider.y, MK_LBUTTON);
    SendMouse(window, WM_MOUSEMOVE, divider.x + 20, divider.y, MK_LBUTTON);
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::resizing);
    RightClick(InHeader(50));
    SendMouse(window, WM_LBUTTONUP, divider.x + 20, divider.y, 0);

    EXPECT_EQ(0, owner.CountOf(GRZN_COLUMNRCLICK));
}

TEST_F(HeaderContextMenuTest, AColumnRemovedByTheOwnersMenuLeavesTheHeaderUsable)
{
    owner.OnNotification(GRZN_COLUMNRCLICK, [this](NMHDR*) { columns->RemoveAll(); });
    RightClick(InHeader(50));

    EXPECT_EQ(1, owner.CountOf(GRZN_COLUMNRCLICK));
    EXPECT_EQ(0, columns->GetCount());
    Paint();
}
