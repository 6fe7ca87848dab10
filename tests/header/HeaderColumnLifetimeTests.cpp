// Columns that go while the header still points at them: the owner empties the columns
// while one is hot under the mouse or dragged, and the mouse goes on over the header
// before the next layout. No column the header hands out may have been destroyed, and
// none is kept once the header has moved on.
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include <set>

namespace
{
// A column that notes its own destruction.
class WatchedColumn : public CGRZReportColumn
{
public:
    WatchedColumn(int itemIndex, const char* caption, std::set<const void*>* destroyed)
        : CGRZReportColumn(itemIndex, caption, 100, FALSE), m_destroyed(destroyed)
    {
        SetInternalName(caption);
    }
    ~WatchedColumn() override { m_destroyed->insert(this); }

private:
    std::set<const void*>* m_destroyed;
};

class HeaderColumnLifetimeTest : public HeaderTest
{
protected:
    HeaderColumnLifetimeTest()
    {
        FixColumnWidths();
        for (const char* caption : {"A", "B", "C"})
            columns->Add(new WatchedColumn(columns->GetCount(), caption, &destroyed));
        AddRecord({"a", "b", "c"});
        control.RebuildRows();
        // A style that highlights the column under the mouse.
        paintManager->SetColumnStyle(CGRZReportPaintManager::columnOffice2003);
        paintManager->SetHotColumnHighlight(TRUE);
        Paint();
    }

    HWND Window() const { return control.GetSafeHwnd(); }
    void Move(int x, UINT keys = 0) { SendMouse(Window(), WM_MOUSEMOVE, x, InHeader(x).y, keys); }
    BOOL IsDestroyed(const CGRZReportColumn* column) const { return destroyed.count(column) != 0; }

    // Every column the header would hand out now is still alive.
    void ExpectNoDestroyedColumnInTheHeader()
    {
        EXPECT_FALSE(IsDestroyed(header->GetHotColumn()));
        EXPECT_FALSE(IsDestroyed(header->GetPressedColumn()));
        EXPECT_FALSE(IsDestroyed(header->ColumnAtPoint(InHeader(150))));
        for (int position = 0; position < header->GetLaidOutCount(); ++position)
            EXPECT_FALSE(IsDestroyed(header->GetLaidOutColumn(position))) << "laid out at " << position;
    }

    std::set<const void*> destroyed;
};
} // namespace

TEST_F(HeaderColumnLifetimeTest, AHotColumnThatGoesStaysSafeUntilTheMouseMovesOn)
{
    Move(150);
    ASSERT_EQ(header->GetHotColumn(), Column("B"));

    columns->RemoveAll();
    ExpectNoDestroyedColumnInTheHeader();
    Move(250); // over the header as last laid out
    ExpectNoDestroyedColumnInTheHeader();

    Paint();
    SendMessageA(Window(), WM_MOUSELEAVE, 0, 0);
    EXPECT_EQ(header->GetHotColumn(), nullptr);
    EXPECT_EQ(header->GetLaidOutCount(), 0);
    EXPECT_EQ(destroyed.size(), 3u) << "nothing kept once the header moved on";
}

TEST_F(HeaderColumnLifetimeTest, AColumnThatGoesMidDragIsDroppedNowhere)
{
    SendMouse(Window(), WM_LBUTTONDOWN, 150, InHeader(150).y, MK_LBUTTON);
    Move(160, MK_LBUTTON);
    Move(260, MK_LBUTTON);
    ASSERT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::dragging);

    columns->RemoveAll();
    Move(280, MK_LBUTTON);
    ExpectNoDestroyedColumnInTheHeader();
    SendMouse(Window(), WM_LBUTTONUP, 280, InHeader(280).y);

    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::idle);
    EXPECT_EQ(header->GetPressedColumn(), nullptr);
    EXPECT_EQ(header->GetDragWnd(), nullptr);
    EXPECT_EQ(header->GetDropWnd(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
    EXPECT_EQ(columns->GetCount(), 0) << "no column came back";

    // The header works on with new columns.
    AddColumn("D", 100);
    AddColumn("E", 100);
    control.RebuildRows();
    Paint();
    SendMouse(Window(), WM_LBUTTONDOWN, 50, InHeader(50).y, MK_LBUTTON);
    Move(60, MK_LBUTTON);
    Move(190, MK_LBUTTON);
    SendMouse(Window(), WM_LBUTTONUP, 190, InHeader(190).y);
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"E", "D"}));
}
