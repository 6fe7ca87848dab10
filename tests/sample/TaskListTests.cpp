// The task list window: its sample tasks, editing of status, percentage, importance and
// due date through the in-place editors and the month calendar, "Add Task" and the
// menu's options, and the window's life beside the main window.
#include "report/control/ReportGroupRow.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportInplaceButton.h"
#include "report/parts/ReportInplaceEdit.h"
#include "report/parts/ReportInplaceList.h"
#include "sample/Resource.h"
#include "sample/TabulonView.h"
#include "sample/TaskListFrame.h"
#include "sample/TaskListView.h"
#include "sample/TaskRecord.h"
#include "tests/sample/TabulonStart.h"
#include "tests/support/Input.h"
#include "tests/support/Picture.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <ostream>
#include <string>

namespace
{
// The colour the picture tests look for in the Subject cell to tell a completed task from an open
// one.
const COLORREF completedGrey = RGB(128, 128, 128);

// Answers the month calendar from inside its modal loop: a thread timer finds the
// calendar window and sends it what a person would.
class CalendarAnswer
{
public:
    // PrintTo uses these values as indexes into its list of names, so a new or moved action needs
    // the same change there.
    enum Action
    {
        pressEscape,
        pressEnter,
        clickDay,
        clickOutside
    };

    explicit CalendarAnswer(Action action) : m_action(action)
    {
        // A timer callback is given no object, so OnTimer finds this one through the static
        // pointer. For that reason just one CalendarAnswer may live at a time.
        s_current = this;
        // Without a window, SetTimer ignores the id passed in and returns a new one, which
        // KillTimer needs later. The callback then runs from whatever loop dispatches this
        // thread's messages, the calendar's own loop included.
        m_timer = ::SetTimer(nullptr, 0, 20, OnTimer);
    }
    ~CalendarAnswer()
    {
        ::KillTimer(nullptr, m_timer);
        // OnTimer tests for null, so a tick that is still delivered after this does nothing.
        s_current = nullptr;
    }

    // Becomes TRUE as soon as a visible calendar was found, before the action itself is carried
    // out.
    BOOL Answered() const { return m_answered; }
    // The day selected when the calendar showed, and the day clicked.
    const SYSTEMTIME& Shown() const { return m_shown; }
    // All zero unless clickDay found a day to click.
    const SYSTEMTIME& Clicked() const { return m_clicked; }
    BOOL Popup() const { return m_popup; }
    BOOL Topmost() const { return m_topmost; }

private:
    // Callback of EnumThreadWindows: returning FALSE ends the search with the window stored
    // through `found`, TRUE goes on to the next window.
    static BOOL CALLBACK FindCalendar(HWND hwnd, LPARAM found)
    {
        char className[64] = {};
        ::GetClassNameA(hwnd, className, sizeof(className));
        // A hidden calendar window is passed over, so the answer waits for one a person could see.
        if (lstrcmpiA(className, MONTHCAL_CLASSA) == 0 && ::IsWindowVisible(hwnd))
        {
            *reinterpret_cast<HWND*>(found) = hwnd;
            return FALSE;
        }
        return TRUE;
    }
    static void CALLBACK OnTimer(HWND, UINT, UINT_PTR, DWORD)
    {
        // The timer goes on ticking until the destructor, so without the flag each further tick
        // would answer again.
        if (s_current && !s_current->m_answered)
            s_current->Answer();
    }
    void Answer()
    {
        HWND calendar = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindCalendar, reinterpret_cast<LPARAM>(&calendar));
        // The calendar is not open yet; the next tick, 20 milliseconds on, tries again.
        if (!calendar)
            return;
        // Set before any message goes to the calendar, so that a tick handled in the meantime does
        // not start a second answer.
        m_answered = TRUE;
        ::SendMessageA(calendar, MCM_GETCURSEL, 0, reinterpret_cast<LPARAM>(&m_shown));
        // The styles and the selection are read before the action, since the action may close the
        // window.
        m_popup = (::GetWindowLongA(calendar, GWL_STYLE) & WS_POPUP) != 0;
        m_topmost = (::GetWindowLongA(calendar, GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        switch (m_action)
        {
        case pressEscape:
            PostKey(calendar, VK_ESCAPE);
            break;
        case pressEnter:
            PostKey(calendar, VK_RETURN);
            break;
        // The point -20, -20 is in client coordinates and lies above and to the left of the
        // calendar. The click is posted, not sent, so the modal loop meets it in the queue after
        // this callback has returned.
        case clickOutside:
            ::PostMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(-20, -20));
            break;
        case clickDay:
        {
            POINT day = {};
            if (FindOtherDay(calendar, day))
            {
                ::PostMessageA(calendar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(day.x, day.y));
                ::PostMessageA(calendar, WM_LBUTTONUP, 0, MAKELPARAM(day.x, day.y));
            }
            break;
        }
        }
    }
    // A day of the shown month other than the selected one.
    BOOL FindOtherDay(HWND calendar, POINT& point)
    {
        RECT client = {};
        ::GetClientRect(calendar, &client);
        // Tries points three pixels apart from the bottom right corner upwards and asks the
        // control what lies under each, so the test needs no knowledge of the calendar's size or
        // layout.
        for (int y = client.bottom - 1; y > 0; y -= 3)
            for (int x = client.right - 1; x > 0; x -= 3)
            {
                MCHITTESTINFO hit = {};
                // The control goes by the structure's size, so it must be set before the hit test
                // is sent.
                hit.cbSize = sizeof(hit);
                hit.pt = {x, y};
                ::SendMessageA(calendar, MCM_HITTEST, 0, reinterpret_cast<LPARAM>(&hit));
                // Dates of the neighbouring months give other hit codes, and the month is compared
                // as well because a large calendar can show several. With the 14th selected, the
                // 14th itself is passed over: clicking it could not be told from accepting the
                // selection.
                if (hit.uHit == MCHT_CALENDARDATE && hit.st.wDay != m_shown.wDay && hit.st.wMonth == m_shown.wMonth)
                {
                    m_clicked = hit.st;
                    point = hit.pt;
                    return TRUE;
                }
            }
        return FALSE;
    }

    static CalendarAnswer* s_current;
    Action m_action;
    UINT_PTR m_timer = 0;
    BOOL m_answered = FALSE;
    BOOL m_popup = FALSE;
    BOOL m_topmost = FALSE;
    SYSTEMTIME m_shown = {};
    SYSTEMTIME m_clicked = {};
};

CalendarAnswer* CalendarAnswer::s_current = nullptr;

class TaskListTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests can use the
        // three pointers without checking them.
        ASSERT_TRUE(start.Started());
        start.SendCommand(ID_TEST_TASKLIST);
        frame = MainView().m_pTaskListFrame;
        ASSERT_NE(frame, nullptr);
        view = DynamicDowncast<CTaskListView>(frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        control = &view->ReportControl();
        // Paints at once; the tests run no message loop that would deliver the paint message
        // later.
        control->UpdateWindow();
    }

    CTabulonView& MainView() const { return *DynamicDowncast<CTabulonView>(start.View()); }
    CGRZReportColumn* Column(int itemIndex) const { return control->GetColumns()->FindColumn(itemIndex); }
    CGRZReportRow* Row(int index) const { return control->GetRows()->GetAt(index); }
    // The index is a row position. It equals the record's position just as long as the list is not
    // grouped, sorted or filtered. The result is null if the row's record is no task.
    CTaskRecord* Task(int index) const { return dynamic_cast<CTaskRecord*>(Row(index)->GetRecord()); }
    std::string Caption(int index, int itemIndex) const
    {
        CGRZReportColumn* column = Column(itemIndex);
        return Task(index)->GetItem(column)->GetCaption(column).Str();
    }
    int Percent(int index) const { return static_cast<int>(Task(index)->GetCompleteItem()->GetValue()); }
    int Status(int index) const { return Task(index)->GetStatusItem()->GetStatus(); }

    // Goes to the task list's own frame, whereas start.SendCommand goes to the main window.
    void SendFrameCommand(UINT id) const { frame->SendMessage(WM_COMMAND, MAKEWPARAM(id, 0), 0); }
    // The state of a menu item of the frame when the user opens its popup.
    UINT FrameMenuState(int popupPosition, UINT id) const
    {
        HMENU popup = ::GetSubMenu(::GetMenu(frame->GetSafeHwnd()), popupPosition);
        // This message makes the frame bring the items up to date; without it GetMenuState would
        // report whatever state the popup had last.
        frame->SendMessage(WM_INITMENUPOPUP, reinterpret_cast<WPARAM>(popup), MAKELPARAM(popupPosition, FALSE));
        return ::GetMenuState(popup, id, MF_BYCOMMAND);
    }

    // F2 on a cell, as a person focuses a row and a column and presses the key.
    void EditWithF2(int index, int itemIndex)
    {
        control->FocusRow(Row(index));
        control->FocusColumn(Column(itemIndex));
        SendKey(*control, VK_F2);
    }
    HWND Edit() const { return control->GetInplaceEdit()->GetSafeHwnd(); }
    HWND List() const { return control->GetInplaceList()->GetSafeHwnd(); }
    HWND Button(int index) const
    {
        CGRZReportInplaceButton* button = control->GetShownButtons()->GetAt(index);
        return button ? button->GetSafeHwnd() : nullptr;
    }
    void PressEnter(HWND hwnd)
    {
        SendKey(hwnd, VK_RETURN);
        SendChar(hwnd, '\r');
    }
    void TypeOver(const char* text)
    {
        ::SendMessageA(Edit(), EM_SETSEL, 0, -1);
        SendText(Edit(), text);
    }
    // Types the first letter of a status into the constraint-only status cell and commits it.
    void ChooseStatus(int index, char firstLetter)
    {
        EditWithF2(index, CTaskRecord::itemStatus);
        ASSERT_TRUE(Edit());
        SendChar(Edit(), firstLetter);
        PressEnter(Edit());
    }
    void CommitPercent(int index, const char* text)
    {
        EditWithF2(index, CTaskRecord::itemComplete);
        ASSERT_TRUE(Edit());
        TypeOver(text);
        PressEnter(Edit());
    }
    // Opens the due date's calendar with its drop-down button while `answer` waits for it.
    void PressDueDateButton(int index)
    {
        EditWithF2(index, CTaskRecord::itemDueDate);
        ASSERT_TRUE(Button(0));
        ASSERT_TRUE(::IsWindowVisible(Edit())) << "the date's edit box shows before the button is pressed";
        SendClick(Button(0), 3, 3);
    }
    // What a person sees over the cell once a drop-down gave the focus back: no edit box or
    // list over it and the focus on the control itself, while the edit of the cell runs on
    // with its drop-down button beside it.
    void ExpectNoEditorOverTheCell(int index, int itemIndex) const
    {
        EXPECT_FALSE(Edit() && ::IsWindowVisible(Edit())) << "the edit box stays over the cell";
        EXPECT_FALSE(List() && ::IsWindowVisible(List()));
        EXPECT_FALSE(control->IsEditorShown());
        EXPECT_EQ(control->GetSafeHwnd(), ::GetFocus());
        EXPECT_EQ(Task(index)->GetItem(Column(itemIndex)), control->GetActiveEditItem()) << "the edit ended";
        EXPECT_TRUE(Button(0) && ::IsWindowVisible(Button(0))) << "the drop-down button went before the edit ended";
    }
    // A left click on an entry of the open constraint list.
    void ClickListEntry(int entry)
    {
        RECT rect = {};
        ASSERT_NE(LB_ERR, ::SendMessageA(List(), LB_GETITEMRECT, entry, reinterpret_cast<LPARAM>(&rect)));
        SendClick(List(), (rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2);
    }

    // As a member it starts the application before SetUp runs and ends it when the fixture is
    // destroyed, once per test.
    TabulonStart start;
    CTaskListFrame* frame = nullptr;
    CTaskListView* view = nullptr;
    CGRZReportControl* control = nullptr;
};

// [SECTION] Opening

TEST_F(TaskListTest, OpensWithElevenTasksInCreationOrderAndFiveStruckOutInGrey)
{
    ASSERT_EQ(11, control->GetRows()->GetCount());
    for (int index = 0; index < 11; ++index)
        EXPECT_EQ(control->GetRecords()->GetAt(index), Row(index)->GetRecord()) << index;
    // Position 0 means that the caption begins with these words, not just that it contains them.
    EXPECT_TRUE(Caption(2, CTaskRecord::itemSubject).find("Feature request") == 0);

    CString title;
    frame->GetWindowText(title);
    EXPECT_STREQ("Task List", title);
    EXPECT_TRUE(control->GetFocusSubItems());
    EXPECT_TRUE(control->GetAllowEdit());
    EXPECT_EQ(4, control->GetPaintManager()->GetVerticalGridStyle());

    Picture picture = CapturePicture(*control);
    CGRZReportColumn* subject = Column(CTaskRecord::itemSubject);
    int struckOut = 0;
    for (int index = 0; index < 11; ++index)
    {
        CRect row = Row(index)->GetRect();
        // The column gives the left and right edges and the row gives the top and bottom, which
        // together make the cell.
        CRect cell(subject->GetRect().left, row.top, subject->GetRect().right, row.bottom);
        // One pixel of the exact colour is enough. Comparing this with IsCompleted row by row
        // catches both an open task in grey and a completed one without it.
        BOOL grey = picture.CountPixels(completedGrey, cell) > 0;
        EXPECT_EQ(grey, Task(index)->IsCompleted()) << index;
        // The comparison above yields 1 or 0, so adding it up counts the grey rows.
        struckOut += grey;
    }
    EXPECT_EQ(5, struckOut);
    EXPECT_EQ("In Progress", Caption(9, CTaskRecord::itemStatus));
    // The blank before the 0 belongs to the caption.
    EXPECT_EQ(" 0%", Caption(9, CTaskRecord::itemComplete));
    EXPECT_EQ("None", Caption(0, CTaskRecord::itemDueDate));
}

TEST_F(TaskListTest, TheStatusBarHasTheMainFramesFourPanes)
{
    ASSERT_TRUE(frame->m_wndStatusBar.GetSafeHwnd());
    // With no array to fill, the message simply returns the number of panes.
    EXPECT_EQ(4, static_cast<int>(::SendMessageA(frame->m_wndStatusBar, SB_GETPARTS, 0, 0)));
}

// [SECTION] Status and percentage

struct StatusCase
{
    // A position in the ungrouped list; the cases use tasks from the samples.
    int row;
    int percentBefore; // -1 keeps the sample's
    char letter;
    int status;
    int percent;
};

class TaskStatusTest : public TaskListTest, public ::testing::WithParamInterface<StatusCase>
{
};

TEST_P(TaskStatusTest, ChoosingAStatusKeepsThePercentageConsistent)
{
    const StatusCase& c = GetParam();
    // Set on the item directly, so that the status chosen afterwards is the one edit made through
    // the cell.
    if (c.percentBefore >= 0)
        Task(c.row)->GetCompleteItem()->SetValue(c.percentBefore);
    ChooseStatus(c.row, c.letter);
    EXPECT_EQ(c.status, Status(c.row));
    EXPECT_EQ(c.percent, Percent(c.row));
}

// Completed lifts the 40 of row 0 to 100, while Waiting leaves that row's sample value of 70
// alone. Row 3 has to stand at 0 after Deferred and after In Progress.
INSTANTIATE_TEST_SUITE_P(
    Statuses, TaskStatusTest,
    ::testing::Values(StatusCase{0, 40, 'C', CTaskRecord::statusCompleted, 100},
                      StatusCase{3, -1, 'D', CTaskRecord::statusDeferred, 0},
                      StatusCase{0, -1, 'W', CTaskRecord::statusWaiting, 70},
                      StatusCase{3, -1, 'I', CTaskRecord::statusInProgress, 0}));

TEST_F(TaskListTest, AChosenCompletedTaskIsStruckOutInGrey)
{
    ChooseStatus(1, 'C');
    control->FocusRow(Row(0)); // the selected row has colours of its own
    // The picture is taken from what is painted, so the new colours have to be drawn first.
    control->UpdateWindow();
    Picture picture = CapturePicture(*control);
    CRect row = Row(1)->GetRect();
    CGRZReportColumn* subject = Column(CTaskRecord::itemSubject);
    EXPECT_GT(picture.CountPixels(completedGrey, CRect(subject->GetRect().left, row.top, subject->GetRect().right,
                                                       row.bottom)),
              0);
}

struct PercentCase
{
    int row;
    const char* typed;
    int percent;
    int status;
};

class TaskPercentTest : public TaskListTest, public ::testing::WithParamInterface<PercentCase>
{
};

TEST_P(TaskPercentTest, ATypedPercentageSetsTheStatus)
{
    const PercentCase& c = GetParam();
    CommitPercent(c.row, c.typed);
    EXPECT_EQ(c.percent, Percent(c.row));
    EXPECT_EQ(c.status, Status(c.row));
}

// Too large a number is cut to the limit, so 250 ends as 100 and completes the task, while -5 is
// kept as typed. Text that is no number, such as "done", gives 0. The same -5 leaves row 1 at Not
// Started but row 3 at In Progress, so the status depends on the task as well as on the number.
INSTANTIATE_TEST_SUITE_P(
    Percentages, TaskPercentTest,
    ::testing::Values(PercentCase{0, "100", 100, CTaskRecord::statusCompleted},
                      PercentCase{3, "99", 99, CTaskRecord::statusInProgress},
                      PercentCase{1, "250", 100, CTaskRecord::statusCompleted},
                      PercentCase{3, "-5", -5, CTaskRecord::statusInProgress},
                      PercentCase{1, "-5", -5, CTaskRecord::statusNotStarted},
                      PercentCase{3, "done", 0, CTaskRecord::statusInProgress}));

TEST_F(TaskListTest, SpinningToAHundredCompletesTheTask)
{
    // One step below the limit, so a single press has to reach 100.
    Task(0)->GetCompleteItem()->SetValue(99);
    EditWithF2(0, CTaskRecord::itemComplete);
    ASSERT_TRUE(Button(0));
    // The point lies one pixel below the button's top edge, in the part that counts upwards.
    SendMouse(Button(0), WM_LBUTTONDOWN, 5, 1, MK_LBUTTON);
    SendMouse(Button(0), WM_LBUTTONUP, 5, 1);
    char text[32] = {};
    ::GetWindowTextA(Edit(), text, sizeof(text));
    // Spinning changes the text in the edit box; the Enter that follows commits it to the task.
    EXPECT_STREQ("100", text);
    PressEnter(Edit());

    EXPECT_EQ(100, Percent(0));
    EXPECT_EQ(CTaskRecord::statusCompleted, Status(0));
}

// [SECTION] Importance, type and attachments

TEST_F(TaskListTest, TheImportanceListOpensAtOnceOnTheCurrentValueAndHighGroupsUnderItsCaption)
{
    EditWithF2(0, CTaskRecord::itemImportance);
    ASSERT_TRUE(List());
    // This cell has no edit box at all: the list is the editor, unlike in the status cell, where a
    // button opens it.
    EXPECT_FALSE(Edit());
    EXPECT_EQ(1, static_cast<int>(::SendMessageA(List(), LB_GETCURSEL, 0, 0))) << "Normal";
    // Moves from entry 1, Normal, to entry 2, High, which Enter then commits.
    SendKey(List(), VK_DOWN);
    SendKey(List(), VK_RETURN);

    CTaskRecord* task = Task(0);
    EXPECT_EQ(CTaskRecord::importanceHigh, task->GetImportanceItem()->GetImportance());
    EXPECT_EQ(6, task->GetImportanceItem()->GetIconIndex());

    control->GetColumns()->GetGroupsOrder()->Add(Column(CTaskRecord::itemImportance));
    control->RebuildRows();
    // Grouping puts group rows between the tasks, so the old row index no longer fits and the row
    // is looked up by its record.
    CGRZReportRow* row = control->GetRows()->FindRow(task);
    ASSERT_NE(row, nullptr);
    auto* group = dynamic_cast<CGRZReportGroupRow*>(row->GetParentRow());
    ASSERT_NE(group, nullptr);
    EXPECT_STREQ("Importance: High", group->GetCaption());
}

TEST_F(TaskListTest, TypeAndAttachmentCellsNeverStartAnEdit)
{
    // Makes sure that clicks would start an edit in a cell that allows one; otherwise the clicks
    // below would prove nothing.
    control->SetEditOnClick(TRUE);
    for (int itemIndex : {CTaskRecord::itemType, CTaskRecord::itemAttachment})
    {
        CRect row = Row(1)->GetRect();
        CRect cell(Column(itemIndex)->GetRect().left, row.top, Column(itemIndex)->GetRect().right, row.bottom);
        SendClick(*control, cell.CenterPoint().x, cell.CenterPoint().y);
        // The second click meets a cell that already has the focus, which could start an edit
        // where the first one did not.
        SendClick(*control, cell.CenterPoint().x, cell.CenterPoint().y);
        SendKey(*control, VK_F2);
        EXPECT_FALSE(Edit()) << itemIndex;
        EXPECT_FALSE(List()) << itemIndex;
    }
}

// [SECTION] Due date calendar

TEST_F(TaskListTest, EscapeInTheCalendarKeepsNone)
{
    CalendarAnswer answer(CalendarAnswer::pressEscape);
    PressDueDateButton(0);
    ASSERT_TRUE(answer.Answered());
    SYSTEMTIME today = {};
    ::GetLocalTime(&today);
    // The item holds no date, so the calendar has to fall back to the current day.
    EXPECT_EQ(today.wDay, answer.Shown().wDay) << "a task without a due date opens on today";
    EXPECT_EQ(today.wMonth, answer.Shown().wMonth);
    EXPECT_TRUE(answer.Popup());
    EXPECT_TRUE(answer.Topmost());
    EXPECT_EQ("None", Caption(0, CTaskRecord::itemDueDate));
}

TEST_F(TaskListTest, AClickOnADaySetsTheDueDate)
{
    CalendarAnswer answer(CalendarAnswer::clickDay);
    PressDueDateButton(0);
    ASSERT_TRUE(answer.Answered());
    ASSERT_NE(0, answer.Clicked().wDay);

    COleDateTime value = Task(0)->GetDueDateItem()->GetValue();
    EXPECT_EQ(answer.Clicked().wDay, value.GetDay());
    EXPECT_EQ(answer.Clicked().wMonth, value.GetMonth());
    EXPECT_EQ(answer.Clicked().wYear, value.GetYear());
    COleDateTime clicked(answer.Clicked().wYear, answer.Clicked().wMonth, answer.Clicked().wDay, 0, 0, 0);
    // The expected text comes from the same formatting function, so the test does not depend on
    // the language of the weekday names.
    EXPECT_STREQ(CGRZReportRecordItemDateTime::FormatDateTime(clicked, "%a %m/%d/%Y"),
                 Caption(0, CTaskRecord::itemDueDate).c_str());
    // A calendar window that still exists but is hidden counts as closed.
    HWND calendar = ::FindWindowA(MONTHCAL_CLASSA, nullptr);
    EXPECT_TRUE(!calendar || !::IsWindowVisible(calendar)) << "the calendar closed";
}

TEST_F(TaskListTest, AClickOutsideTheCalendarAcceptsTheSelectedDay)
{
    // The time of 9:30 matters: clicking outside accepts the same 14 March, so the lost time is
    // what tells an accepted day from an untouched value.
    COleDateTime due(2026, 3, 14, 9, 30, 0);
    Task(1)->GetDueDateItem()->SetValue(due);
    CalendarAnswer answer(CalendarAnswer::clickOutside);
    PressDueDateButton(1);
    ASSERT_TRUE(answer.Answered());
    EXPECT_EQ(14, answer.Shown().wDay);

    COleDateTime value = Task(1)->GetDueDateItem()->GetValue();
    EXPECT_EQ(2026, value.GetYear());
    EXPECT_EQ(3, value.GetMonth());
    EXPECT_EQ(14, value.GetDay());
    EXPECT_EQ(0, value.GetHour()) << "the picked day has no time";
}

struct CalendarCloseCase
{
    CalendarAnswer::Action action;
    BOOL accepted; // the due date leaves "None"
};

// GoogleTest finds this function through the type of its argument and uses it to show a case by
// name instead of by its bytes.
void PrintTo(const CalendarCloseCase& c, std::ostream* out)
{
    const char* names[] = {"Escape", "Enter", "a day click", "a click outside"};
    *out << names[c.action];
}

class CalendarCloseTest : public TaskListTest, public ::testing::WithParamInterface<CalendarCloseCase>
{
};

// The calendar gives the focus back to the control; the date's edit box must not be left
// over the cell, whichever way the calendar closed.
TEST_P(CalendarCloseTest, NoEditBoxStaysOverTheCellOnceTheCalendarCloses)
{
    const CalendarCloseCase& c = GetParam();
    {
        CalendarAnswer answer(c.action);
        PressDueDateButton(0);
        ASSERT_TRUE(answer.Answered());
    }
    ExpectNoEditorOverTheCell(0, CTaskRecord::itemDueDate);
    EXPECT_EQ(c.accepted, Caption(0, CTaskRecord::itemDueDate) != "None");

    // The button stays with the edit and opens the calendar again.
    CalendarAnswer again(CalendarAnswer::pressEscape);
    ASSERT_TRUE(Button(0));
    SendClick(Button(0), 3, 3);
    EXPECT_TRUE(again.Answered());
    ExpectNoEditorOverTheCell(0, CTaskRecord::itemDueDate);
}

// Escape is the one way out that keeps "None". Enter and a click outside both accept the day the
// calendar opened on.
INSTANTIATE_TEST_SUITE_P(Closes, CalendarCloseTest,
                         ::testing::Values(CalendarCloseCase{CalendarAnswer::clickDay, TRUE},
                                           CalendarCloseCase{CalendarAnswer::pressEscape, FALSE},
                                           CalendarCloseCase{CalendarAnswer::clickOutside, TRUE},
                                           CalendarCloseCase{CalendarAnswer::pressEnter, TRUE}));

// [SECTION] Constraint lists

TEST_F(TaskListTest, AStatusPickedWithTheMouseFromItsListLeavesNoEditBoxAndTheListOpensAgain)
{
    EditWithF2(1, CTaskRecord::itemStatus);
    ASSERT_TRUE(Edit() && ::IsWindowVisible(Edit()));
    ASSERT_TRUE(Button(0));
    SendClick(Button(0), 3, 3);
    ASSERT_TRUE(List());
    ClickListEntry(CTaskRecord::statusWaiting);
    ExpectNoEditorOverTheCell(1, CTaskRecord::itemStatus);
    EXPECT_EQ(CTaskRecord::statusWaiting, Status(1));

    ASSERT_TRUE(Button(0));
    SendClick(Button(0), 3, 3);
    ASSERT_TRUE(List() && ::IsWindowVisible(List())) << "the drop-down button no longer opens the list";
    ClickListEntry(CTaskRecord::statusInProgress);
    ExpectNoEditorOverTheCell(1, CTaskRecord::itemStatus);
    EXPECT_EQ(CTaskRecord::statusInProgress, Status(1));
}

TEST_F(TaskListTest, EscapeInTheStatusListLeavesNoEditBoxAndKeepsTheStatus)
{
    EditWithF2(1, CTaskRecord::itemStatus);
    ASSERT_TRUE(Button(0));
    SendClick(Button(0), 3, 3);
    ASSERT_TRUE(List());
    SendKey(List(), VK_DOWN);
    SendKey(List(), VK_ESCAPE);
    ExpectNoEditorOverTheCell(1, CTaskRecord::itemStatus);
    EXPECT_EQ(CTaskRecord::statusNotStarted, Status(1));
}

TEST_F(TaskListTest, AnImportancePickedWithTheMouseLeavesNoEditor)
{
    EditWithF2(0, CTaskRecord::itemImportance);
    ASSERT_TRUE(List());
    ClickListEntry(2); // "High"
    ExpectNoEditorOverTheCell(0, CTaskRecord::itemImportance);
    EXPECT_EQ(CTaskRecord::importanceHigh, Task(0)->GetImportanceItem()->GetImportance());
}

TEST_F(TaskListTest, ReleasingTheButtonOutsideTheImportanceListClosesItWithoutAChange)
{
    EditWithF2(0, CTaskRecord::itemImportance);
    ASSERT_TRUE(List());
    SendKey(List(), VK_UP);
    SendMouse(List(), WM_LBUTTONUP, -5, -5);
    ExpectNoEditorOverTheCell(0, CTaskRecord::itemImportance);
    EXPECT_EQ(CTaskRecord::importanceNormal, Task(0)->GetImportanceItem()->GetImportance());
}

// [SECTION] Commands

TEST_F(TaskListTest, AddTaskAppendsAnEmptyTaskAndEditsItsSubject)
{
    SendFrameCommand(ID_TASKLIST_ADDTASK);
    ASSERT_EQ(12, control->GetRecords()->GetCount());
    // The samples take positions 0 to 11 less one, so the new task at the end is number 11.
    auto* task = dynamic_cast<CTaskRecord*>(control->GetRecords()->GetAt(11));
    ASSERT_NE(task, nullptr);
    EXPECT_EQ(CTaskRecord::statusNotStarted, task->GetStatusItem()->GetStatus());
    ASSERT_TRUE(Edit());
    // The editor has to be open on the new task's subject, not on the cell that had the focus
    // before.
    EXPECT_EQ(control->GetActiveEditItem(), task->GetItem(CTaskRecord::itemSubject));

    SendText(Edit(), "Call the printer vendor");
    PressEnter(Edit());
    EXPECT_STREQ("Call the printer vendor",
                 task->GetItem(CTaskRecord::itemSubject)->GetCaption(Column(CTaskRecord::itemSubject)));
}

TEST_F(TaskListTest, AddTaskUnderAFilterThatHidesItStartsNoEdit)
{
    // One sample task matches this text. The new task is empty and cannot match, so it gets a
    // record but no row, and without a row there is no cell to edit.
    control->SetFilterText("Crash");
    control->RebuildRows();
    SendFrameCommand(ID_TASKLIST_ADDTASK);
    EXPECT_EQ(12, control->GetRecords()->GetCount());
    EXPECT_EQ(1, control->GetRows()->GetCount());
    EXPECT_FALSE(Edit());
    EXPECT_EQ(nullptr, control->GetActiveEditItem());
}

TEST_F(TaskListTest, AllowEditOffUnchecksAndDisablesEditOnClick)
{
    // Position of the popup in the frame's menu bar, counted from 0.
    const int reportControlPopup = 2;
    EXPECT_TRUE(FrameMenuState(reportControlPopup, ID_TASKLIST_ALLOWEDIT) & MF_CHECKED);
    EXPECT_TRUE(FrameMenuState(reportControlPopup, ID_TASKLIST_EDITONCLICK) & MF_CHECKED);
    EXPECT_FALSE(FrameMenuState(reportControlPopup, ID_TASKLIST_EDITONCLICK) & MF_GRAYED);

    SendFrameCommand(ID_TASKLIST_ALLOWEDIT);
    EXPECT_FALSE(control->GetAllowEdit());
    EXPECT_TRUE(control->GetEditOnClick()) << "its own state stays";
    EXPECT_FALSE(FrameMenuState(reportControlPopup, ID_TASKLIST_ALLOWEDIT) & MF_CHECKED);
    UINT editOnClick = FrameMenuState(reportControlPopup, ID_TASKLIST_EDITONCLICK);
    // The menu item reflects both settings: the control's own flag is still TRUE, yet the item
    // shows no check mark while editing is off altogether.
    EXPECT_FALSE(editOnClick & MF_CHECKED);
    EXPECT_TRUE(editOnClick & MF_GRAYED);

    // Sent straight to the frame, the command runs although its menu item is greyed, and flips the
    // flag that was kept.
    SendFrameCommand(ID_TASKLIST_EDITONCLICK);
    EXPECT_FALSE(control->GetEditOnClick());
}

TEST_F(TaskListTest, FocusSubItemsClearsTheFocusedColumnAndFlips)
{
    // Gives the control a focused column first, so that the null found below is the command's
    // doing.
    control->FocusColumn(Column(CTaskRecord::itemSubject));
    SendFrameCommand(ID_TASKLIST_FOCUSSUBITEMS);
    EXPECT_FALSE(control->GetFocusSubItems());
    EXPECT_EQ(nullptr, control->GetFocusedColumn());
    EXPECT_FALSE(FrameMenuState(2, ID_TASKLIST_FOCUSSUBITEMS) & MF_CHECKED);
    SendFrameCommand(ID_TASKLIST_FOCUSSUBITEMS);
    EXPECT_TRUE(control->GetFocusSubItems());
    EXPECT_TRUE(FrameMenuState(2, ID_TASKLIST_FOCUSSUBITEMS) & MF_CHECKED);
}

// [SECTION] Life of the window

TEST_F(TaskListTest, TheCommandWhileOpenKeepsTheOneWindow)
{
    HWND first = frame->GetSafeHwnd();
    start.SendCommand(ID_TEST_TASKLIST);
    // Comparing window handles shows that the existing window was kept; a second one would have
    // another handle.
    EXPECT_EQ(first, MainView().m_pTaskListFrame->GetSafeHwnd());
}

TEST_F(TaskListTest, ClosingAndReopeningGivesAFreshWindowWithTheSampleTasks)
{
    // Both changes are there to be lost: a list that survived the closing would show 12 tasks and
    // a completed first one.
    ChooseStatus(0, 'C');
    SendFrameCommand(ID_TASKLIST_ADDTASK);
    HWND first = frame->GetSafeHwnd();
    // Sent rather than posted, so the window is already destroyed on return. From here on `frame`,
    // `view` and `control` must not be used until they are set again.
    frame->SendMessage(WM_CLOSE);
    EXPECT_FALSE(::IsWindow(first));
    EXPECT_EQ(nullptr, MainView().m_pTaskListFrame);

    start.SendCommand(ID_TEST_TASKLIST);
    frame = MainView().m_pTaskListFrame;
    ASSERT_NE(frame, nullptr);
    // Status and Percent read through `control`, so it has to point into the new window before
    // they are called.
    control = &DynamicDowncast<CTaskListView>(frame->GetActiveView())->ReportControl();
    EXPECT_EQ(11, control->GetRecords()->GetCount());
    EXPECT_EQ(CTaskRecord::statusInProgress, Status(0));
    EXPECT_EQ(70, Percent(0));
}

TEST_F(TaskListTest, ClosingTheMainWindowDestroysTheTaskList)
{
    // The handle is kept because `frame` cannot be asked for it once the window is gone.
    HWND taskList = frame->GetSafeHwnd();
    start.Frame()->DestroyWindow();
    EXPECT_FALSE(::IsWindow(taskList));
}
} // namespace
