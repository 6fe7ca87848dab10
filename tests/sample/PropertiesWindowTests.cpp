// The properties window: a property grid of the main view's control options, opened once
// from the main view, whose edits reach the main view's control at once.
#include "framework/windows/Dpi.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecordItem.h"
#include "report/parts/ReportHeader.h"
#include "report/parts/ReportInplaceEdit.h"
#include "sample/PropertiesFrame.h"
#include "sample/PropertiesView.h"
#include "sample/Resource.h"
#include "sample/TabulonView.h"
#include "tests/sample/TabulonStart.h"
#include "tests/support/Canvas.h"
#include "tests/support/Input.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <string>
#include <vector>

namespace {

// These indexes serve both records and columns: Caption passes them to GetItem, CellCenter to the
// columns' GetAt. A third item, read below with a plain 2, holds the type's name, such as "bool"
// or "int".
const int nameItem = 0;
const int valueItem = 1;

// A new fixture object, and with it a newly started program, serves each test, so options changed
// through one grid do not carry over to the next test. The helpers find a row by its caption, turn
// it into a point in the grid and send input there; Main() then tells what reached the control.
// Rows are looked up by name at each use because opening a group moves the rows below it.
class PropertiesWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp keeps the test body from running, so the tests use the program
        // without checking again that it started.
        ASSERT_TRUE(m_start.Started());
        Open();
    }

    // Sets m_frame and m_grid from what the main view holds now. A test that closes the window
    // must call this again before it uses Grid() or m_frame, since both pointers belong to the
    // window that was closed.
    void Open()
    {
        m_start.SendCommand(ID_TEST_PROPERTIES);
        m_frame = MainView()->m_pPropertiesFrame;
        ASSERT_NE(m_frame, nullptr);
        auto* view = DynamicDowncast<CPropertiesView>(m_frame->GetActiveView());
        ASSERT_NE(view, nullptr);
        // The grid is a member of the view, so this pointer is good only as long as that view
        // lives.
        m_grid = &view->m_wndReport;
        // The window comes up as a person sees it: activated, its queue run.
        PumpMessages();
        ::UpdateWindow(m_grid->GetSafeHwnd());
    }

    CTabulonView* MainView() const { return dynamic_cast<CTabulonView*>(m_start.View()); }
    CGRZReportControl& Main() const { return m_start.Control(); }
    CGRZReportControl& Grid() const { return *m_grid; }
    HWND GridWindow() const { return m_grid->GetSafeHwnd(); }

    // The row is an index among the rows shown at the moment, and it must be in range and have a
    // record: neither is checked here.
    std::string Caption(int row, int item) const
    {
        return Grid().GetRows()->GetAt(row)->GetRecord()->GetItem(item)->GetCaption(nullptr).Str();
    }
    std::vector<std::string> Names() const
    {
        std::vector<std::string> names;
        for (int i = 0; i < Grid().GetRows()->GetCount(); ++i)
            names.push_back(Caption(i, nameItem));
        return names;
    }
    // Gives the first shown row with this caption, or -1. A property inside a closed group has no
    // row and gives -1 too, so its group must be opened before Value, StartEdit or Type is called
    // for it.
    int RowNamed(const char* name) const
    {
        for (int i = 0; i < Grid().GetRows()->GetCount(); ++i)
        {
            if (Caption(i, nameItem) == name)
                return i;
        }
        return -1;
    }
    std::string Value(const char* name) const { return Caption(RowNamed(name), valueItem); }

    // Takes x from the column and y from the row, in the grid's client coordinates: a column from
    // 100 to 200 and a row from 40 to 60 give (150, 50). The pending paint is run first, so the
    // rectangles are read after the grid has drawn its current rows.
    CPoint CellCenter(int row, int item) const
    {
        ::UpdateWindow(GridWindow());
        CRect rowRect = Grid().GetRows()->GetAt(row)->GetRect();
        CRect column = Grid().GetColumns()->GetAt(item)->GetRect();
        return CPoint(column.CenterPoint().x, rowRect.CenterPoint().y);
    }
    // A click on the group's name, then the Right key.
    void ExpandGroup(const char* name)
    {
        int row = RowNamed(name);
        // Stops at -1 before CellCenter would ask the grid for a row that is not there.
        ASSERT_GE(row, 0) << name;
        CPoint at = CellCenter(row, nameItem);
        SendClick(GridWindow(), at.x, at.y);
        // The click only brings the focus to the group's row; it is this key, sent to the grid,
        // that opens it.
        SendKey(GridWindow(), VK_RIGHT);
    }
    HWND Edit() const { return Grid().GetInplaceEdit()->GetSafeHwnd(); }
    // A box that was destroyed and one that was only hidden both count as not editing.
    BOOL Editing() const { return ::IsWindow(Edit()) && ::IsWindowVisible(Edit()); }
    // Double clicks the property's value cell; FALSE when no edit box came up. As with a
    // person's mouse, the press activates the window and the pointer stands over the cell.
    BOOL StartEdit(const char* name)
    {
        ::SetForegroundWindow(m_frame->GetSafeHwnd());
        CPoint at = CellCenter(RowNamed(name), valueItem);
        // ClientToScreen overwrites the point it is given. The copy goes to the pointer in screen
        // coordinates, while the click below still needs the client ones.
        CPoint screen = at;
        ::ClientToScreen(GridWindow(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        SendDoubleClick(GridWindow(), at.x, at.y);
        return Editing();
    }
    // A real Enter reaches a window as a key and then, through TranslateMessage, as a character.
    // Both are sent here, and Edit() is asked again for the second, as the first may already have
    // ended the edit.
    void PressEnter()
    {
        SendKey(Edit(), VK_RETURN);
        SendChar(Edit(), '\r');
    }
    // Edits the property's value: the typed characters replace the text, Enter commits.
    void Type(const char* name, const char* text)
    {
        ASSERT_TRUE(StartEdit(name)) << name;
        ::SendMessageA(Edit(), EM_SETSEL, 0, -1);
        // With the whole text selected, the first character replaces the old value. For a boolean
        // one letter is enough: "f" ends as "False" and "t" as "True".
        SendText(Edit(), text);
        PressEnter();
        EXPECT_FALSE(Editing());
    }

    // Declared first and so destroyed last. The two pointers below own nothing; the windows they
    // point to belong to the program started here.
    TabulonStart m_start;
    CPropertiesFrame* m_frame = nullptr;
    CGRZReportControl* m_grid = nullptr;
};

// Spells a value as the grid shows it, for exact comparison. Any nonzero value gives "True".
const char* TrueFalse(BOOL value)
{
    return value ? "True" : "False";
}

TEST_F(PropertiesWindowTest, OpensOnceAsAFloatingPropertiesWindowWithTheToolbar)
{
    CString caption;
    m_frame->GetWindowText(caption);
    EXPECT_STREQ(caption, "Properties");
    CRect window;
    m_frame->GetWindowRect(&window);
    // 400 by 350 at 96 DPI.
    EXPECT_EQ(window.Size(), CSize(CDpi::ForWindow(m_frame->GetSafeHwnd()).Scale(SIZE{400, 350})));
    EXPECT_TRUE(m_frame->IsWindowVisible());
    // An owned window stays above its owner and is destroyed with it, which
    // PropertiesWindowLifetimeTest relies on.
    EXPECT_EQ(::GetWindow(m_frame->GetSafeHwnd(), GW_OWNER), m_start.Frame()->GetSafeHwnd());
    EXPECT_GT(m_frame->m_wndToolBar.GetCount(), 0);

    // The second command must leave the very same frame object in place, so the pointers are
    // compared and not just the window's looks.
    CPropertiesFrame* first = m_frame;
    m_start.SendCommand(ID_TEST_PROPERTIES);
    EXPECT_EQ(MainView()->m_pPropertiesFrame, first);

    // Closed, it lets go of the main view, and the command makes a new one.
    m_frame->SendMessage(WM_CLOSE);
    EXPECT_EQ(MainView()->m_pPropertiesFrame, nullptr);
    Open();
    EXPECT_TRUE(m_frame->IsWindowVisible());
}

// How a top-level window's caption shows: TRUE when, in a copy of the window's pixels,
// more pixels along the middle of its caption band lie nearer the active caption colours
// than the inactive ones.
BOOL CaptionShowsActive(HWND window)
{
    ::RedrawWindow(window, nullptr, nullptr, RDW_FRAME | RDW_INVALIDATE | RDW_UPDATENOW);
    // GetWindowInfo needs the structure's size filled in before the call.
    WINDOWINFO info = {};
    info.cbSize = sizeof(info);
    ::GetWindowInfo(window, &info);
    Canvas canvas(info.rcWindow.right - info.rcWindow.left, info.rcWindow.bottom - info.rcWindow.top);
    // This DC covers the whole window with its caption and borders, from the window's top left
    // corner, so the canvas has the size of the window's rectangle and not of its client area.
    HDC windowDC = ::GetWindowDC(window);
    ::BitBlt(canvas.GetSafeHdc(), 0, 0, canvas.Width(), canvas.Height(), windowDC, 0, 0, SRCCOPY);
    ::ReleaseDC(window, windowDC);
    Picture picture = canvas.Snapshot();

    // A tool window has a lower caption with a metric of its own; the wrong height would move the
    // sampled line off the caption's middle.
    int captionHeight = ::GetSystemMetrics((info.dwExStyle & WS_EX_TOOLWINDOW) ? SM_CYSMCAPTION : SM_CYCAPTION);
    int y = static_cast<int>(info.cyWindowBorders) + captionHeight / 2;
    // Adds up the differences of the three channels, from 0 for equal colours to 765 for black
    // against white. RGB(10, 20, 30) and RGB(20, 10, 30) are 10 + 10 + 0 = 20 apart.
    auto distance = [](COLORREF a, COLORREF b) {
        return std::abs(GetRValue(a) - GetRValue(b)) + std::abs(GetGValue(a) - GetGValue(b)) +
               std::abs(GetBValue(a) - GetBValue(b));
    };
    // A caption may be painted as a gradient between two system colours, so each state has two and
    // a pixel is measured against the nearer one.
    const COLORREF active[] = {::GetSysColor(COLOR_ACTIVECAPTION), ::GetSysColor(COLOR_GRADIENTACTIVECAPTION)};
    const COLORREF inactive[] = {::GetSysColor(COLOR_INACTIVECAPTION), ::GetSysColor(COLOR_GRADIENTINACTIVECAPTION)};
    int nearerActive = 0;
    int nearerInactive = 0;
    // The side borders are left out at both ends. Pixels of the title's text and the buttons are
    // counted like the rest; the majority along the line settles the answer.
    for (int x = static_cast<int>(info.cxWindowBorders); x < picture.Width() - static_cast<int>(info.cxWindowBorders); ++x)
    {
        COLORREF pixel = picture.At(x, y);
        int toActive = std::min(distance(pixel, active[0]), distance(pixel, active[1]));
        int toInactive = std::min(distance(pixel, inactive[0]), distance(pixel, inactive[1]));
        // A pixel equally far from both states counts for neither.
        if (toActive < toInactive)
            ++nearerActive;
        else if (toInactive < toActive)
            ++nearerInactive;
    }
    return nearerActive > nearerInactive;
}

// The floating window of the main window: while either of the two is active, as a click
// on it makes it, both captions show active; another window takes both. (That a click on
// the main window leaves the floating window above it, the dialogs' end-to-end script
// sees on the screen.)
TEST_F(PropertiesWindowTest, BothCaptionsShowActiveWhileEitherWindowIsActive)
{
    HWND main = m_start.Frame()->GetSafeHwnd();
    HWND properties = m_frame->GetSafeHwnd();
    ::SetForegroundWindow(properties);
    // Lets both windows handle the messages of the change of activation before their captions are
    // looked at.
    PumpMessages();
    // A fatal check, because the captions prove nothing when the activation itself did not happen.
    ASSERT_EQ(::GetActiveWindow(), properties);
    EXPECT_TRUE(CaptionShowsActive(properties));
    EXPECT_TRUE(CaptionShowsActive(main));

    ::SetForegroundWindow(main);
    PumpMessages();
    ASSERT_EQ(::GetActiveWindow(), main);
    EXPECT_TRUE(CaptionShowsActive(main));
    EXPECT_TRUE(CaptionShowsActive(properties));

    // Without a parent or owner this window stands outside the pair, yet it belongs to the same
    // thread, which is what lets GetActiveWindow report it.
    CWnd other;
    CWnd::RegisterWindowClass("TabulonOtherWindow", 0);
    ASSERT_TRUE(other.CreateEx(0, "TabulonOtherWindow", "Other", WS_OVERLAPPEDWINDOW | WS_VISIBLE,
                               CRect(700, 500, 900, 600), nullptr, 0));
    ::SetForegroundWindow(other.GetSafeHwnd());
    PumpMessages();
    ASSERT_EQ(::GetActiveWindow(), other.GetSafeHwnd());
    EXPECT_FALSE(CaptionShowsActive(main));
    EXPECT_FALSE(CaptionShowsActive(properties));
    other.DestroyWindow();
}

// The names are compared in order, and the two closed sub groups count as one row each. The
// expected values are read from the main control, so the test does not depend on its default
// options.
TEST_F(PropertiesWindowTest, ShowsTheControlGroupExpandedWithTheMainControlsValues)
{
    EXPECT_EQ(Names(), (std::vector<std::string>{"Report Control", "Multiple Selection", "Preview Mode",
                                                 "Group Box Visible", "Focus Sub Items", "Report Header",
                                                 "Report Paint Manager"}));
    EXPECT_EQ(Value("Multiple Selection"), TrueFalse(Main().GetMultipleSelection()));
    EXPECT_EQ(Value("Preview Mode"), TrueFalse(Main().GetPaintManager()->GetPreviewMode()));
    EXPECT_EQ(Value("Group Box Visible"), TrueFalse(Main().GetShowGroupBox()));
    EXPECT_EQ(Value("Focus Sub Items"), TrueFalse(Main().GetFocusSubItems()));
    EXPECT_EQ(Value("Report Control"), "");
    EXPECT_EQ(Caption(RowNamed("Preview Mode"), 2), "bool");
    EXPECT_EQ(Grid().GetColumns()->GetTreeColumn(), nullptr);
}

TEST_F(PropertiesWindowTest, SubGroupsOpenFromTheKeyboardWithoutExpandButtons)
{
    // This index stays right after the group opens, since its children are inserted below it: the
    // first one is at header + 1.
    int header = RowNamed("Report Header");
    EXPECT_TRUE(CRect(Grid().GetRows()->GetAt(header)->GetExpandButtonRect()).IsRectEmpty());
    // A click does not open them.
    CPoint at = CellCenter(header, nameItem);
    SendClick(GridWindow(), at.x, at.y);
    EXPECT_EQ(Grid().GetRows()->GetCount(), 7);

    // Goes to the row that the click above has focused.
    SendKey(GridWindow(), VK_RIGHT);
    EXPECT_EQ(Names()[header + 1], "Allow Column Remove");
    EXPECT_EQ(Value("Allow Column Reorder"), TrueFalse(Main().GetReportHeader()->GetAllowColumnReorder()));
    EXPECT_EQ(Value("Allow Column Resize"), TrueFalse(Main().GetReportHeader()->GetAllowColumnResize()));

    ExpandGroup("Report Paint Manager");
    // The 7 rows from before, plus the six properties of the two opened groups.
    EXPECT_EQ(Grid().GetRows()->GetCount(), 13);
    // Only column style 1 counts as flat; any other style shows as "False".
    EXPECT_EQ(Value("Flat Header"), TrueFalse(Main().GetPaintManager()->GetColumnStyle() == 1));
    EXPECT_EQ(Value("Hide Selection"), TrueFalse(Main().GetPaintManager()->GetSelectionNeedsFocus()));
    EXPECT_EQ(Value("Tree Indent"), std::to_string(Main().GetPaintManager()->GetTreeLevelIndent()));
    EXPECT_EQ(Caption(RowNamed("Tree Indent"), 2), "int");
}

TEST_F(PropertiesWindowTest, EditingStartsOnADoubleClickAndTheHeaderDoesNotSort)
{
    CPoint at = CellCenter(RowNamed("Preview Mode"), valueItem);
    SendClick(GridWindow(), at.x, at.y);
    EXPECT_FALSE(Editing());
    EXPECT_TRUE(StartEdit("Preview Mode"));
    // Commits the unchanged text, so that no edit is open when the header is clicked.
    PressEnter();

    CPoint header = CRect(Grid().GetColumns()->GetAt(nameItem)->GetRect()).CenterPoint();
    SendClick(GridWindow(), header.x, header.y);
    EXPECT_EQ(Names()[0], "Report Control");
    EXPECT_FALSE(Grid().GetColumns()->GetAt(nameItem)->IsSorted());
}

TEST_F(PropertiesWindowTest, GroupBoxVisibleShowsAndHidesTheMainGroupBoxAtOnce)
{
    // The test turns the option from whatever it is to the opposite and back, so it passes from
    // either starting state.
    BOOL shown = Main().GetShowGroupBox();
    Type("Group Box Visible", shown ? "f" : "t");
    EXPECT_EQ(Main().GetShowGroupBox(), !shown);
    EXPECT_EQ(Value("Group Box Visible"), TrueFalse(!shown));
    // The area is empty exactly when the box is hidden, so after the change its emptiness equals
    // the old state: shown before means empty now.
    EXPECT_EQ(Main().GetAreaRect(GRZ_AREA_GROUPBY).IsRectEmpty(), shown);

    Type("Group Box Visible", shown ? "t" : "f");
    EXPECT_EQ(Main().GetShowGroupBox(), shown);
}

TEST_F(PropertiesWindowTest, BooleansTakeOnlyTrueOrFalse)
{
    BOOL preview = Main().GetPaintManager()->GetPreviewMode();
    ASSERT_TRUE(StartEdit("Preview Mode"));
    ::SendMessageA(Edit(), EM_SETSEL, 0, -1);
    // The whole text is selected, so an accepted letter would have replaced it. That the old word
    // is still there shows that the letters were refused, not just corrected on Enter.
    SendText(Edit(), "xyz");
    char text[32] = {};
    ::GetWindowTextA(Edit(), text, sizeof(text));
    EXPECT_STREQ(text, TrueFalse(preview));
    PressEnter();
    EXPECT_EQ(Main().GetPaintManager()->GetPreviewMode(), preview);
    EXPECT_EQ(Value("Preview Mode"), TrueFalse(preview));

    Type("Preview Mode", preview ? "f" : "t");
    EXPECT_EQ(Main().GetPaintManager()->GetPreviewMode(), !preview);
}

// What is typed and the indent that must result: a fraction is cut off, text that is no number
// gives 0, and the result is held between 0 and CPropertiesView::maxTreeIndent.
struct IndentCase
{
    const char* typed;
    int indent;
};

// The fixture already derives from ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class TreeIndentTest : public PropertiesWindowTest, public ::testing::WithParamInterface<IndentCase>
{
};

TEST_P(TreeIndentTest, TypedIndentReachesTheMainControl)
{
    // The indent's row does not exist until its group is open.
    ExpandGroup("Report Paint Manager");
    Type("Tree Indent", GetParam().typed);
    EXPECT_EQ(Main().GetPaintManager()->GetTreeLevelIndent(), GetParam().indent);
    // The grid must show the value that was taken, not the text that was typed: "12.9" reads back
    // as "12".
    EXPECT_EQ(Value("Tree Indent"), std::to_string(GetParam().indent));
}

// Negative and huge indents would draw rows far outside their cells.
INSTANTIATE_TEST_SUITE_P(Cases, TreeIndentTest,
                         ::testing::Values(IndentCase{"40", 40}, IndentCase{"abc", 0}, IndentCase{"12.9", 12},
                                           IndentCase{"-5", 0}, IndentCase{"1e12", CPropertiesView::maxTreeIndent}));

TEST_F(PropertiesWindowTest, FlatHeaderFalseGivesTheShadedStyleWhateverItWas)
{
    const int office2003 = 3;
    // Set on the control directly and not through the grid. The window is then closed and opened
    // again, so that it comes up with this style already in force.
    Main().GetPaintManager()->SetColumnStyle(office2003);
    m_frame->SendMessage(WM_CLOSE);
    Open();
    ExpandGroup("Report Paint Manager");
    EXPECT_EQ(Value("Flat Header"), "False");

    Type("Flat Header", "t");
    EXPECT_EQ(Main().GetPaintManager()->GetColumnStyle(), 1);
    Type("Flat Header", "f");
    // False gives style 0 and does not bring back the 3 from before the edits.
    EXPECT_EQ(Main().GetPaintManager()->GetColumnStyle(), 0);
}

TEST_F(PropertiesWindowTest, MultipleSelectionFalseLeavesOnlyTheFocusedRowSelected)
{
    CGRZReportControl& main = Main();
    main.SetMultipleSelection(TRUE);
    m_frame->SendMessage(WM_CLOSE);
    Open();
    ASSERT_EQ(Value("Multiple Selection"), "True");

    // Three rows selected with Shift+Down in the main view.
    HWND mainWindow = main.GetSafeHwnd();
    ::UpdateWindow(mainWindow);
    // Rows without a record are passed over, so that the selection begins on a record's row.
    int first = 0;
    while (first < main.GetRows()->GetCount() && !main.GetRows()->GetAt(first)->GetRecord())
        ++first;
    // The click and two steps down need the rows first to first + 2; with first at 1 the view must
    // have at least four rows.
    ASSERT_LT(first + 2, main.GetRows()->GetCount());
    CRect row = main.GetRows()->GetAt(first)->GetRect();
    SendClick(mainWindow, row.CenterPoint().x, row.CenterPoint().y);
    {
        // Shift is held only within this block; it must be up again before anything is typed into
        // the grid.
        HeldKeys shift({VK_SHIFT});
        SendKey(mainWindow, VK_DOWN);
        SendKey(mainWindow, VK_DOWN);
    }
    // With fewer rows selected, the drop to one below would prove nothing.
    ASSERT_EQ(main.GetSelectedRows()->GetCount(), 3);

    Type("Multiple Selection", "f");
    EXPECT_FALSE(main.GetMultipleSelection());
    EXPECT_EQ(main.GetSelectedRows()->GetCount(), 1);
    EXPECT_TRUE(main.GetSelectedRows()->Contains(main.GetFocusedRow()));
}

TEST(PropertiesWindowLifetimeTest, ClosingTheMainWindowTakesThePropertiesWindowAlong)
{
    // Only the handle is kept past the block. The frame object may be gone by then, while IsWindow
    // can still be asked about a handle.
    HWND properties = nullptr;
    {
        TabulonStart start;
        ASSERT_TRUE(start.Started());
        start.SendCommand(ID_TEST_PROPERTIES);
        auto* view = dynamic_cast<CTabulonView*>(start.View());
        ASSERT_NE(view->m_pPropertiesFrame, nullptr);
        properties = view->m_pPropertiesFrame->GetSafeHwnd();
    }
    EXPECT_FALSE(::IsWindow(properties));
}

} // namespace
