// A window with two report controls side by side, for a drag with the real pointer. It
// is run by tests/sample/ClipboardEndToEnd.sh, which reads the points printed here and
// drags with xdotool; on its own the test would wait for a pointer that never comes, so
// it is disabled in the ordinary run.
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include <cstdio>

namespace {

const int controlWidth = 300;
const int controlHeight = 260;
const int gap = 40;

// A control of three records' rows in the owner window at `left`.
void CreateFilledControl(CGRZReportControl& control, TestOwnerWindow& owner, UINT id, int left,
                         std::initializer_list<const char*> names)
{
    control.Create(WS_CHILD | WS_VISIBLE, CRect(left, 0, left + controlWidth, controlHeight), &owner, id);
    control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 150, FALSE, -1, TRUE, TRUE));
    for (const char* name : names)
        control.AppendRecord(MakeRecord({name}));
    control.RebuildRows();
    control.EnableRecordDragDrop("TabulonPointerDrag", 7);
    control.RedrawWindow();
    control.UpdateWindow();
}

CPoint ScreenPointOfRow(CGRZReportControl& control, int index, int dy)
{
    CRect rect(control.GetRows()->GetAt(index)->GetRect());
    CPoint point((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 + dy);
    control.ClientToScreen(&point);
    return point;
}

std::vector<std::string> FirstCaptions(CGRZReportControl& control)
{
    std::vector<std::string> names;
    for (int index = 0; index < control.GetRecords()->GetCount(); ++index)
        names.push_back(control.GetRecords()->GetAt(index)->GetItem(0)->GetCaption(nullptr).Str());
    return names;
}

} // namespace

TEST(PointerDragTest, DISABLED_ARecordDraggedWithThePointerMovesToTheOtherControl)
{
    TestOwnerWindow owner(2 * controlWidth + gap, controlHeight);
    owner.SetWindowText("Tabulon Pointer Drag");
    owner.SetWindowPos(nullptr, 100, 100, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    CGRZReportControl left;
    CGRZReportControl right;
    CreateFilledControl(left, owner, 1, 0, {"a", "b", "c"});
    CreateFilledControl(right, owner, 2, controlWidth + gap, {"x", "y", "z"});
    PumpMessages();

    // From the row of "b" to the lower half of the row of "y": "b" goes between "y" and "z".
    CPoint from = ScreenPointOfRow(left, 1, 0);
    CPoint to = ScreenPointOfRow(right, 1, 3);
    std::printf("DRAG %ld %ld %ld %ld\n", from.x, from.y, to.x, to.y);
    std::fflush(stdout);

    DWORD deadline = ::GetTickCount() + 60000;
    while (owner.CountOf(GRZN_DROPDONE) == 0 && ::GetTickCount() < deadline)
    {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 100, QS_ALLINPUT);
        PumpMessages();
    }
    // The source removes what was moved once the drag loop returns.
    for (int n = 0; n < 20 && left.GetRecords()->GetCount() == 3; ++n)
    {
        ::Sleep(50);
        PumpMessages();
    }

    EXPECT_EQ(owner.CountOf(GRZN_DRAGSTARTING), 1);
    EXPECT_EQ(FirstCaptions(right), (std::vector<std::string>{"x", "y", "b", "z"}));
    EXPECT_EQ(FirstCaptions(left), (std::vector<std::string>{"a", "c"}));
}
