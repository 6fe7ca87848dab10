// The field chooser and the filter edit attached to a control: their entries and text
// follow the columns and the filter; entries are dragged to the header and the group-by
// box with real mouse messages (the list runs its own loop over the posted ones).
#include "report/parts/ReportFilterEditControl.h"
#include "report/parts/ReportSubListControl.h"
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

namespace
{
// A field chooser in a tool window of its own beside the control (screen x 450 on).
class FieldChooserTest : public HeaderTest
{
protected:
    static constexpr int listLeft = 450;

    // A and B are visible and 100 pixels wide each, so B starts at 100 in the header; the drop
    // targets rely on this. The list is created but not attached, which lets each test prepare the
    // columns first.
    FieldChooserTest()
    {
        FixColumnWidths();
        AddColumn("A", 100);
        AddColumn("B", 100);
        AddColumn("Hidden1", 100, TRUE, FALSE);
        AddColumn("Hidden2", 100, TRUE, FALSE);
        AddRecord({"apple", "x", "h1", "h2"});
        AddRecord({"banana", "y", "h1", "h2"});
        AddRecord({"cherry", "x", "h1", "h2"});
        control.RebuildRows();
        Paint();
        list.CreateEx(WS_EX_TOOLWINDOW, "LISTBOX", "",
                      WS_POPUP | WS_VISIBLE | WS_BORDER | LBS_OWNERDRAWFIXED | LBS_HASSTRINGS | LBS_NOINTEGRALHEIGHT,
                      CRect(listLeft, 0, listLeft + 150, 200), nullptr, 0);
        // What the set-up sent is dropped, so counts and the last notification belong to the test
        // alone.
        owner.ClearNotifications();
        // Each case starts from the arrow, whatever cursor an earlier case left.
        ::SetCursor(::LoadCursorA(nullptr, IDC_ARROW));
    }

    // Read by index, so comparing the result checks the order of the entries as well as their
    // text.
    std::vector<std::string> Entries() const
    {
        std::vector<std::string> texts;
        for (int entry = 0; entry < list.GetCount(); ++entry)
            texts.push_back(list.GetEntryText(entry).Str());
        return texts;
    }

    // A point of the control's client area in the list's client coordinates.
    CPoint ListPointOf(CPoint controlPoint) const
    {
        // The control and the list are separate windows, so the point goes by way of the screen. A
        // point left of the list comes out with a negative x.
        control.ClientToScreen(&controlPoint);
        list.ScreenToClient(&controlPoint);
        return controlPoint;
    }

    // Presses on the entry and lets the list's loop run over the moves (list client
    // coordinates) posted before, ending with `ending` (WM_LBUTTONUP or Escape).
    void DragEntry(int entry, std::initializer_list<CPoint> moves, CPoint release, UINT ending = WM_LBUTTONUP,
                   UINT keys = 0)
    {
        CRect item;
        list.GetItemRect(entry, &item);
        CPoint press = item.CenterPoint();
        // Everything is posted before the press, because the press does not return until the
        // list's loop has met its ending. Without a posted ending the loop would have nothing to
        // stop it.
        for (CPoint move : moves)
            ::PostMessageA(list.GetSafeHwnd(), WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(move.x, move.y));
        // An ending other than WM_LBUTTONUP posts Escape, and the release point is then unused.
        if (ending == WM_LBUTTONUP)
            ::PostMessageA(list.GetSafeHwnd(), WM_LBUTTONUP, keys, MAKELPARAM(release.x, release.y));
        else
            PostKey(list.GetSafeHwnd(), VK_ESCAPE);
        // Sent and not posted: the whole drag runs inside this call, so the tests can check the
        // outcome as soon as it returns.
        SendMouse(list.GetSafeHwnd(), WM_LBUTTONDOWN, press.x, press.y, MK_LBUTTON);
    }

    // The same point that DragEntry presses, so a test can give its moves as distances from the
    // press.
    CPoint EntryCentre(int entry) const
    {
        CRect item;
        list.GetItemRect(entry, &item);
        return item.CenterPoint();
    }

    CGRZReportSubListControl list;
};
} // namespace

TEST_F(FieldChooserTest, ListsTheHiddenColumnsOnceAttached)
{
    EXPECT_FALSE(header->AttachFieldChooser(nullptr));
    ASSERT_TRUE(header->AttachFieldChooser(&list));
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Hidden1", "Hidden2"}));
    // The lookup works both ways: from an entry to its column, and from a column's item index to
    // its entry.
    EXPECT_EQ(list.GetColumnOfEntry(1), Column("Hidden2"));
    EXPECT_EQ(list.FindEntry(Column("Hidden1")->GetItemIndex()), 0);
    EXPECT_TRUE(list.IsWindowEnabled());
    EXPECT_EQ(list.GetItemHeight(0) > 5, true);
}

TEST_F(FieldChooserTest, FollowsTheColumnsAsTheyChange)
{
    header->AttachFieldChooser(&list);
    // A change of visibility shows in the list at once, with no rebuild in between.
    Column("A")->SetVisible(FALSE);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Hidden1", "Hidden2", "A"})) << "a newly hidden column is appended";
    Column("Hidden1")->SetVisible(TRUE);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Hidden2", "A"}));
    Column("Hidden2")->SetShowInFieldChooser(FALSE);
    control.RebuildRows();
    EXPECT_EQ(Entries(), std::vector<std::string>{"A"}) << "the rebuild refreshes the list too";
}

TEST_F(FieldChooserTest, WithoutHiddenColumnsTheListIsDisabledAndSaysSo)
{
    // Both hidden columns are shown before the list is attached, so it is empty from the start.
    Column("Hidden1")->SetVisible(TRUE);
    Column("Hidden2")->SetVisible(TRUE);
    header->AttachFieldChooser(&list);
    EXPECT_EQ(list.GetCount(), 0);
    EXPECT_FALSE(list.IsWindowEnabled());

    CRect client;
    list.GetClientRect(&client);
    Picture picture = CapturePicture(list.GetSafeHwnd());
    // The message is looked for in a band 16 pixels high around the middle. The top 10 rows must
    // hold none of its colour, so it is not drawn where a first entry would stand.
    CRect middle(0, client.Height() / 2 - 8, client.Width(), client.Height() / 2 + 8);
    EXPECT_GT(picture.CountPixels(::GetSysColor(COLOR_3DSHADOW), middle), 10) << "\"(no fields available)\"";
    EXPECT_EQ(picture.CountPixels(::GetSysColor(COLOR_3DSHADOW), CRect(0, 0, client.Width(), 10)), 0);
}

TEST_F(FieldChooserTest, SortByCaptionKeepsTheEntriesInCaptionOrder)
{
    // The captions reverse the order in which the columns were added, so sorting by caption cannot
    // be mistaken for that order.
    Column("Hidden1")->SetCaption("zeta");
    Column("Hidden2")->SetCaption("Beta");
    AddColumn("Alpha", 50, TRUE, FALSE);
    list.SetSortByCaption(TRUE);
    header->AttachFieldChooser(&list);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Alpha", "Beta", "zeta"}));
    // With sorting on, a newly hidden column goes to its place by caption and not to the end.
    Column("A")->SetVisible(FALSE);
    EXPECT_EQ(Entries(), (std::vector<std::string>{"A", "Alpha", "Beta", "zeta"}));
}

TEST_F(FieldChooserTest, AHeaderDroppedOnTheListHidesItsColumn)
{
    header->AttachFieldChooser(&list);
    CPoint from = CRect(Column("B")->GetRect()).CenterPoint();
    // A screen point over the list, turned into the control's coordinates: the control took the
    // press, so the later moves and the release are sent to it too, even with the pointer outside
    // it.
    CPoint overList(listLeft + 40, 50);
    control.ScreenToClient(&overList);
    SendMouse(control.GetSafeHwnd(), WM_LBUTTONDOWN, from.x, from.y, MK_LBUTTON);
    SendMouse(control.GetSafeHwnd(), WM_MOUSEMOVE, from.x + 10, from.y, MK_LBUTTON);
    SendMouse(control.GetSafeHwnd(), WM_MOUSEMOVE, overList.x, overList.y, MK_LBUTTON);
    // Read while the button is still down, as the release ends the drag.
    EXPECT_EQ(header->GetDragMode(), CGRZReportHeader::dragFieldChooser);
    SendMouse(control.GetSafeHwnd(), WM_LBUTTONUP, overList.x, overList.y);

    EXPECT_FALSE(Column("B")->IsVisible());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Hidden1", "Hidden2", "B"}));
    const RecordedNotification* changed = owner.LastOf(GRZN_COLUMNSCHANGED);
    ASSERT_NE(changed, nullptr);
    // The reasons are flags: one notification tells both that the order changed and that a drop on
    // the field chooser did it.
    EXPECT_EQ(changed->As<GRZ_NOTIFY_COLUMN>().reasons, GRZ_COLUMNS_ORDERCHANGED | GRZ_COLUMNS_FIELDCHOOSERDROP);
}

TEST_F(FieldChooserTest, AnEntryDroppedOnTheHeaderShowsItsColumnAtTheMarker)
{
    header->AttachFieldChooser(&list);
    CPoint start = EntryCentre(1);
    // B covers 100..200, so 110 is nearer its left edge and the dropped column lands between A and
    // B.
    CPoint target = ListPointOf(InHeader(110)); // the left half of B
    // The first move, 5 pixels from the press, is enough to start a drag; the second goes to the
    // header.
    DragEntry(1, {CPoint(start.x + 5, start.y), target}, target);

    EXPECT_TRUE(Column("Hidden2")->IsVisible());
    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "Hidden2", "B", "Hidden1"}));
    EXPECT_EQ(Entries(), std::vector<std::string>{"Hidden1"});
    EXPECT_EQ(owner.LastOf(GRZN_COLUMNSCHANGED)->As<GRZ_NOTIFY_COLUMN>().reasons,
              GRZ_COLUMNS_ORDERCHANGED | GRZ_COLUMNS_HEADERDROP);
    // The drop has to clear the press, the drop window and the mouse capture, or later mouse
    // messages could still act on the finished drag.
    EXPECT_FALSE(header->IsTrackingPress());
    EXPECT_EQ(header->GetPressedColumn(), nullptr);
    EXPECT_EQ(header->GetDropWnd(), nullptr);
    EXPECT_EQ(::GetCapture(), nullptr);
}

TEST_F(FieldChooserTest, AnEntryDroppedInTheGroupByBoxGroupsAndStaysHidden)
{
    control.SetShowGroupBox(TRUE);
    // The group-by box must be laid out before its rectangle is read below for the drop target.
    control.UpdateScrollBars();
    Paint();
    header->AttachFieldChooser(&list);
    CRect box = control.GetAreaRect(GRZ_AREA_GROUPBY);
    CPoint target = ListPointOf(CPoint(40, box.bottom - 3));
    DragEntry(0, {CPoint(EntryCentre(0).x + 5, EntryCentre(0).y), target}, target);

    ASSERT_EQ(columns->GetGroupsOrder()->GetCount(), 1);
    EXPECT_EQ(columns->GetGroupsOrder()->GetAt(0), Column("Hidden1"));
    EXPECT_FALSE(Column("Hidden1")->IsVisible());
    // The rows are grouped at once: the first is the group row for h1, the value all three records
    // share.
    EXPECT_EQ(VisibleRows().front(), "[Hidden1: h1]");
}

struct ListGestureCase
{
    const char* name;
    int dx;      // the last move from the press, across
    UINT ending; // WM_LBUTTONUP or Escape
};

class FieldChooserNoDropTest : public FieldChooserTest, public ::testing::WithParamInterface<ListGestureCase>
{
};

TEST_P(FieldChooserNoDropTest, ChangesNothingButTheSelection)
{
    header->AttachFieldChooser(&list);
    CPoint start = EntryCentre(1);
    // A dx of 0 aims at the header, where a release would show the column, so Escape alone must
    // prevent it. A dx of 2 stays on the list, two pixels from the press.
    CPoint target = GetParam().dx == 0 ? ListPointOf(InHeader(110)) : CPoint(start.x + GetParam().dx, start.y);
    DragEntry(1, {CPoint(start.x + 1, start.y), target}, target, GetParam().ending);

    EXPECT_EQ(DisplayOrder(), (std::vector<std::string>{"A", "B", "Hidden1", "Hidden2"}));
    EXPECT_FALSE(Column("Hidden2")->IsVisible());
    EXPECT_EQ(Entries(), (std::vector<std::string>{"Hidden1", "Hidden2"}));
    // The press still selects its entry, although no drag came of it.
    EXPECT_EQ(list.GetCurSel(), 1) << "the press selects the entry";
    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::idle);
    EXPECT_EQ(header->GetPressedColumn(), nullptr);
    EXPECT_EQ(header->GetDropWnd(), nullptr);
    EXPECT_EQ(owner.CountOf(GRZN_COLUMNSCHANGED), 0);
    EXPECT_EQ(::GetCapture(), nullptr);
    // The fixture set the arrow before the test, so a different cursor here would be one the drag
    // left behind.
    EXPECT_EQ(::GetCursor(), ::LoadCursorA(nullptr, IDC_ARROW));
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldChooserNoDropTest,
                         ::testing::Values(ListGestureCase{"TwoPixelsAreNoDrag", 2, WM_LBUTTONUP},
                                           ListGestureCase{"EscapeOverTheHeader", 0, WM_KEYDOWN}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(FieldChooserTest, WithoutAControlTheListShowsNothingAndRefusesDrags)
{
    EXPECT_FALSE(list.RefreshEntries());
    // Added straight to the list box, this entry belongs to no column, so its text is reported as
    // empty below.
    list.AddString("stray");
    CPoint start = EntryCentre(0);
    // Twenty pixels would be enough for a drag in an attached list; here the gesture must stay
    // idle.
    DragEntry(0, {CPoint(start.x + 20, start.y)}, CPoint(start.x + 20, start.y));
    EXPECT_EQ(header->GetGesture(), CGRZReportHeader::Gesture::idle);
    EXPECT_EQ(list.GetEntryText(0), "");
}

namespace
{
// A filter edit in a window of its own, attached to the control.
class FilterEditTest : public FieldChooserTest
{
protected:
    FilterEditTest()
    {
        edit.CreateEx(0, "EDIT", "", WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(0, 0, 150, 24), &host, 1);
    }

    // Declared before edit, so it is built first and destroyed last: the edit is its child window.
    TestOwnerWindow host{200, 30};
    CGRZReportFilterEditControl edit;
};
} // namespace

TEST_F(FilterEditTest, EveryKeystrokeFiltersTheRows)
{
    EXPECT_FALSE(header->AttachFilterEdit(nullptr));
    ASSERT_TRUE(header->AttachFilterEdit(&edit));
    EXPECT_EQ(control.GetFilterText(), "");
    // An a occurs in the apple and banana records but in no field of cherry; with the n added,
    // only banana still matches.
    SendChar(edit.GetSafeHwnd(), 'a');
    EXPECT_EQ(control.GetFilterText(), "a");
    EXPECT_EQ(VisibleCaptions(), (std::vector<std::string>{"apple", "banana"}));
    SendChar(edit.GetSafeHwnd(), 'n');
    EXPECT_EQ(VisibleCaptions(), std::vector<std::string>{"banana"});
    // Text set from code filters as typing does, and empty text brings every row back.
    edit.SetWindowText("");
    EXPECT_EQ(VisibleCaptions(), (std::vector<std::string>{"apple", "banana", "cherry"}));
}

TEST_F(FilterEditTest, WithoutAControlChangesAreIgnored)
{
    // The edit was not attached, so what is typed stays in it and all three rows remain.
    SendText(edit.GetSafeHwnd(), "zzz");
    EXPECT_EQ(control.GetFilterText(), "");
    EXPECT_EQ(control.GetRows()->GetCount(), 3);
}

TEST_F(FilterEditTest, TheCueShowsOnlyWhileEmptyAndUnfocused)
{
    header->AttachFilterEdit(&edit);
    EXPECT_EQ(edit.GetCueText(), "Enter filter text here");
    CRect client;
    edit.GetClientRect(&client);
    COLORREF grey = ::GetSysColor(COLOR_GRAYTEXT);
    // The cue is drawn in the system's grey, so counting that colour finds it. The count is a
    // lower bound because the exact number depends on the font.
    EXPECT_GT(CapturePicture(edit.GetSafeHwnd()).CountPixels(grey, client), 10);

    edit.SetFocus();
    EXPECT_EQ(CapturePicture(edit.GetSafeHwnd()).CountPixels(grey, client), 0) << "focused";
    // The focus leaves the edit before the text is set, so only the text can be what hides the
    // cue.
    control.SetFocus();
    edit.SetWindowText("x");
    EXPECT_EQ(CapturePicture(edit.GetSafeHwnd()).CountPixels(grey, client), 0) << "not empty";
}
