// The sample's shell as the program starts it: main window, menu, accelerators,
// toolbar, status bar, view and about box. One start serves the whole suite, since
// nothing here changes the application.
#include "common/ImageManager.h"
#include "framework/windows/Dpi.h"
#include "framework/windows/Gdi.h"
#include "report/control/ReportPaintManager.h"
#include "sample/AboutDlg.h"
#include "sample/MessageRecord.h"
#include "sample/Resource.h"
#include "tests/app/MessageBoxWatcher.h"
#include "tests/support/Canvas.h"
#include "tests/support/Picture.h"
#include "tests/sample/TabulonStart.h"

#include <gtest/gtest.h>

#include <commctrl.h>

#include <ctime>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

namespace {

// The one spelling of the title that the main window, the application's name and the about box are
// all checked against.
const char kTitle[] = "Halvard Report Control Sample";

// The started program is held in a static member, because a new fixture object is made for each
// test. The test framework runs the suite's set-up and tear-down once per suite, also for the
// suites derived from this one: each of them starts the program anew and ends it before the next
// suite begins. A test must therefore leave the program as it found it for the tests that follow
// in its suite.
class ShellTest : public ::testing::Test
{
protected:
    static void SetUpTestSuite() { s_start = std::make_unique<TabulonStart>(); }
    // Ends the program with the suite rather than during the destruction of static objects at
    // exit.
    static void TearDownTestSuite() { s_start.reset(); }

    // A failed start stops each test here, before its body uses the frame, the view or the menus.
    void SetUp() override { ASSERT_TRUE(s_start->Started()); }

    static std::unique_ptr<TabulonStart> s_start;
};

std::unique_ptr<TabulonStart> ShellTest::s_start;

// Reads by position, because separators and items that open a submenu have no id of their own to
// ask for. The buffer starts out empty, so an item without text gives an empty string, as the
// tables below expect for separators. Longer texts are cut at 255 characters.
std::string MenuText(HMENU menu, int position)
{
    char text[256] = "";
    ::GetMenuStringA(menu, static_cast<UINT>(position), text, sizeof(text), MF_BYPOSITION);
    return text;
}

// The id is also looked for in the menu's submenus. For an id that is not found GetMenuState
// returns -1, with every bit set, so a missing item reads as grayed.
BOOL IsGrayed(HMENU menu, UINT id)
{
    return (::GetMenuState(menu, id, MF_BYCOMMAND) & MF_GRAYED) != 0;
}

TEST_F(ShellTest, MainWindowHasItsClassTitleAndIconWithoutAClientEdge)
{
    HWND frame = s_start->Frame()->GetSafeHwnd();
    char className[64] = "";
    ::GetClassNameA(frame, className, sizeof(className));
    EXPECT_STREQ(className, "GRZMainFrame");
    CString title;
    s_start->Frame()->GetWindowText(title);
    EXPECT_STREQ(title, CString("Untitled - ") + kTitle);
    EXPECT_FALSE(s_start->Frame()->GetExStyle() & WS_EX_CLIENTEDGE);
    // The icon is asked of the window class, not of the window.
    EXPECT_NE(::GetClassLongPtrA(frame, GCLP_HICON), 0);
    EXPECT_STREQ(s_start->App().GetAppName(), kTitle);
    EXPECT_TRUE(::IsWindowVisible(frame));
}

// The order matters beyond this test: the positions in PopupCase and SubmenuCase, and those given
// to OpenPopup, count along this bar, so 3 means "&Report Control".
TEST_F(ShellTest, MenuBarHasFivePopups)
{
    HMENU menu = ::GetMenu(s_start->Frame()->GetSafeHwnd());
    std::vector<std::string> popups;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
        popups.push_back(MenuText(menu, position));
    EXPECT_EQ(popups, (std::vector<std::string>{"&File", "&Edit", "&View", "&Report Control", "&Help"}));
}

// Popup position, then for each item its id (0: separator) and caption.
struct PopupCase
{
    // Counted from 0 along the menu bar.
    int popup;
    // The id is what GetMenuItemID returns: 0 for a separator and -1 for an item that opens a
    // submenu.
    std::vector<std::pair<UINT, std::string>> items;
};

class MenuItemTest : public ShellTest, public ::testing::WithParamInterface<PopupCase>
{
};

// Reads the popup in order and compares the whole list at once, so a missing, extra or moved item
// fails as well as a changed one. Had the popup not been found, the item count would be -1, the
// loop would not run and the empty list would not match.
TEST_P(MenuItemTest, ItemsFollowTheTable)
{
    HMENU popup = ::GetSubMenu(::GetMenu(s_start->Frame()->GetSafeHwnd()), GetParam().popup);
    std::vector<std::pair<UINT, std::string>> items;
    for (int position = 0; position < ::GetMenuItemCount(popup); ++position)
        items.emplace_back(::GetMenuItemID(popup, position), MenuText(popup, position));
    EXPECT_EQ(items, GetParam().items);
}

// The captions are compared exactly, with the ampersand of the access key and the tab before the
// shortcut's text. Separators take up positions too: "&Control Test" is item 10 of its popup only
// because three separators stand before it, and a new item above it moves the path {3, 10} used
// further down.
INSTANTIATE_TEST_SUITE_P(
    Popups, MenuItemTest,
    ::testing::Values(
        PopupCase{0,
                  {{ID_FILE_NEW, "&New\tCtrl+N"},
                   {ID_FILE_OPEN, "&Open...\tCtrl+O"},
                   {ID_FILE_SAVE, "&Save\tCtrl+S"},
                   {ID_FILE_SAVE_AS, "Save &As..."},
                   {0, ""},
                   {ID_FILE_PRINT, "&Print...\tCtrl+P"},
                   {ID_FILE_PRINT_PREVIEW, "Print Pre&view"},
                   {ID_FILE_PAGE_SETUP, "Pa&ge Setup..."},
                   {ID_FILE_PRINT_SETUP, "P&rint Setup..."},
                   {0, ""},
                   {ID_FILE_MRU_FILE1, "Recent File"},
                   {0, ""},
                   {ID_APP_EXIT, "E&xit"}}},
        PopupCase{1,
                  {{ID_EDIT_UNDO, "&Undo\tCtrl+Z"},
                   {0, ""},
                   {ID_EDIT_CUT, "Cu&t\tCtrl+X"},
                   {ID_EDIT_COPY, "&Copy\tCtrl+C"},
                   {ID_EDIT_PASTE, "&Paste\tCtrl+V"}}},
        PopupCase{2, {{ID_VIEW_TOOLBAR, "&Toolbar"}, {ID_VIEW_STATUS_BAR, "&Status Bar"}}},
        PopupCase{3,
                  {{static_cast<UINT>(-1), "Report &Control"},
                   {static_cast<UINT>(-1), "Report &Header"},
                   {static_cast<UINT>(-1), "Report &Paint Manager"},
                   {0, ""},
                   {ID_REPORTCONTROL_AUTOMATICFORMATTING, "Automatic formatting sample"},
                   {ID_REPORTCONTROL_MULTILINESAMPLE, "Multiline Sample"},
                   {0, ""},
                   {ID_VIEW_FILTERWINDOW, "&Filter window"},
                   {ID_VIEW_FIELDCHOOSER, "Field &chooser"},
                   {0, ""},
                   {static_cast<UINT>(-1), "&Control Test"}}},
        PopupCase{4, {{ID_APP_ABOUT, "&About Report Control Sample..."}}}));

// The "&Report Control" submenus, by their path from the menu bar.
struct SubmenuCase
{
    // One position for each level: {3, 0, 6} goes to "&Report Control", there to its first item,
    // "Report &Control", and there to item 6, "Freeze columns", with the separator at 5 counted.
    std::vector<int> path;
    std::vector<std::pair<UINT, std::string>> items;
};

class ReportControlMenuTest : public ShellTest, public ::testing::WithParamInterface<SubmenuCase>
{
};

TEST_P(ReportControlMenuTest, SubmenusFollowTheTable)
{
    HMENU menu = ::GetMenu(s_start->Frame()->GetSafeHwnd());
    // Goes one level down for each position. An item without a submenu gives null, and null stays
    // null for the rest of the path, so the check after the loop catches a wrong turn at any
    // level.
    for (int position : GetParam().path)
        menu = ::GetSubMenu(menu, position);
    ASSERT_NE(menu, nullptr);
    std::vector<std::pair<UINT, std::string>> items;
    for (int position = 0; position < ::GetMenuItemCount(menu); ++position)
        items.emplace_back(::GetMenuItemID(menu, position), MenuText(menu, position));
    EXPECT_EQ(items, GetParam().items);
}

// The id that GetMenuItemID reports for an item that opens a submenu.
const UINT kPopup = static_cast<UINT>(-1);

// An entry with kPopup tells only that the item opens a submenu. What is inside is checked by a
// case with a longer path, so a new submenu needs both an entry in its parent's list and a case of
// its own.
INSTANTIATE_TEST_SUITE_P(
    Submenus, ReportControlMenuTest,
    ::testing::Values(
        SubmenuCase{{3, 0},
                    {{ID_REPORTCONTROL_GROUPBOX, "Toggle Group By box"},
                     {ID_REPORTCONTROL_PREVIEWMODE, "&Toggle Preview Mode"},
                     {ID_REPORTCONTROL_MULTIPLESELECTION, "&Multiple Selection"},
                     {ID_REPORTCONTROL_RIGHTTOLEFT, "Right To Left"},
                     {ID_REPORTCONTROL_MARKUP, "Show Markup Sample"},
                     {0, ""},
                     {kPopup, "Freeze columns"},
                     {kPopup, "Freeze columns divider"},
                     {0, ""},
                     {ID_FREEZEDIVIDER_HEADER, "Header"}}},
        SubmenuCase{{3, 0, 6},
                    {{ID_FREEZECOLUMNS_NONE, "None (0)"},
                     {ID_FREEZECOLUMNS_1, "1"},
                     {ID_FREEZECOLUMNS_2, "2"},
                     {ID_FREEZECOLUMNS_3, "3"}}},
        SubmenuCase{{3, 0, 7},
                    {{ID_FREEZEDIVIDER_NONE, "None"},
                     {ID_FREEZEDIVIDER_THIN, "Thin"},
                     {ID_FREEZEDIVIDER_BOLD, "Bold"},
                     {ID_FREEZEDIVIDER_SHADE, "Shade"}}},
        SubmenuCase{{3, 1},
                    {{ID_REPORTHEADER_ALLOWCOLUMNREMOVE, "&Allow Columns Remove"},
                     {ID_REPORTHEADER_ALLOWCOLUMNRESIZE, "A&llow Column Resize"},
                     {ID_REPORTHEADER_ALLOWCOLUMNREORDER, "Allow Column Reorder"},
                     {0, ""},
                     {ID_REPORTHEADER_AUTOCOLUMNSIZING, "Automat&ic column sizing"},
                     {ID_REPORTHEADER_FULLCOLUMNSCROLLING, "Full column scroling"},
                     {ID_REPORTHEADER_SHOWITEMSINGROUPS, "A&utomatically group according to arragement"}}},
        SubmenuCase{{3, 2},
                    {{kPopup, "Grid Line Style"},
                     {kPopup, "Column Style"},
                     {0, ""},
                     {ID_PAINTMANAGER_SHADEGROUPHEADINGS, "Shade group headings"},
                     {ID_PAINTMANAGER_BOLDGROUPROWS, "Bold group rows"}}},
        SubmenuCase{{3, 2, 0, 0},
                    {{ID_GRID_HORIZONTAL_NONE, "No Grid Lines"},
                     {ID_GRID_HORIZONTAL_SMALLDOTS, "Small Dots"},
                     {ID_GRID_HORIZONTAL_LARGEDOTS, "Large Dots"},
                     {ID_GRID_HORIZONTAL_DASHES, "Dashes"},
                     {ID_GRID_HORIZONTAL_SOLID, "Solid"}}},
        SubmenuCase{{3, 2, 0, 1},
                    {{ID_GRID_VERTICAL_NONE, "No Grid Lines"},
                     {ID_GRID_VERTICAL_SMALLDOTS, "Small Dots"},
                     {ID_GRID_VERTICAL_LARGEDOTS, "Large Dots"},
                     {ID_GRID_VERTICAL_DASHES, "Dashes"},
                     {ID_GRID_VERTICAL_SOLID, "Solid"}}},
        SubmenuCase{{3, 2, 1},
                    {{ID_COLUMNSTYLE_SHADED, "Shaded"},
                     {ID_COLUMNSTYLE_FLAT, "Flat"},
                     {ID_COLUMNSTYLE_EXPLORER, "Explorer"},
                     {ID_COLUMNSTYLE_OFFICE2003, "Office 2003"},
                     {ID_COLUMNSTYLE_OFFICE2007, "Office 2007"}}},
        SubmenuCase{{3, 10},
                    {{ID_TEST_TREEVIEW, "Tree view dialog"},
                     {ID_TEST_TASKLIST, "Task List sample"},
                     {ID_TEST_PERFORMANCE, "Perfomance Test"},
                     {ID_TEST_PROPERTIES, "Properties Test"},
                     {ID_TEST_HEADERFOOTER, "HeaderFooter Test"}}}));

// The fixed expectations cover commands whose state does not depend on the data. Cut, copy and
// paste are compared with what the control answers at that moment, since the clipboard may hold
// anything when the tests run.
TEST_F(ShellTest, CommandsWithoutAHandlerYetAreDisabled)
{
    // OpenPopup takes a path of positions like SubmenuCase does: {0} is the file popup, {3, 10}
    // the test commands inside "&Report Control".
    HMENU file = s_start->OpenPopup({0});
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_SAVE_AS, ID_FILE_PRINT_SETUP, ID_APP_EXIT,
                    ID_FILE_PRINT, ID_FILE_PRINT_PREVIEW, ID_FILE_PAGE_SETUP})
        EXPECT_FALSE(IsGrayed(file, id)) << id;
    for (UINT id : {ID_FILE_MRU_FILE1})
        EXPECT_TRUE(IsGrayed(file, id)) << id;

    HMENU edit = s_start->OpenPopup({1});
    EXPECT_TRUE(IsGrayed(edit, ID_EDIT_UNDO));
    // The clipboard commands follow the selection and what the clipboard holds.
    CGRZReportControl& control = s_start->Control();
    // Grayed must be the opposite of possible. The double negation turns the BOOL into a bool, so
    // both sides have the same type.
    EXPECT_EQ(!!IsGrayed(edit, ID_EDIT_CUT), !control.CanCutSelection());
    EXPECT_EQ(!!IsGrayed(edit, ID_EDIT_COPY), !control.CanCopySelection());
    EXPECT_EQ(!!IsGrayed(edit, ID_EDIT_PASTE), !control.CanPasteRecords());

    HMENU reportControl = s_start->OpenPopup({3});
    EXPECT_FALSE(IsGrayed(reportControl, ID_VIEW_FILTERWINDOW));
    EXPECT_FALSE(IsGrayed(reportControl, ID_VIEW_FIELDCHOOSER));
    EXPECT_FALSE(IsGrayed(reportControl, ID_REPORTCONTROL_AUTOMATICFORMATTING));
    EXPECT_FALSE(IsGrayed(reportControl, ID_REPORTCONTROL_MULTILINESAMPLE));
    HMENU tests = s_start->OpenPopup({3, 10});
    EXPECT_FALSE(IsGrayed(tests, ID_TEST_TASKLIST));

    EXPECT_FALSE(IsGrayed(s_start->OpenPopup({4}), ID_APP_ABOUT));
}

TEST_F(ShellTest, AcceleratorsFollowTheTable)
{
    // A table loaded from the resources is freed by the system when the process ends, so it is not
    // destroyed here.
    HACCEL table = ::LoadAcceleratorsA(GetResourceInstance(), MAKEINTRESOURCEA(IDR_MAINFRAME));
    ASSERT_NE(table, nullptr);
    // At most 32 entries are copied. The expected table has 14, so there is room for extra ones to
    // show up as a difference; past 32 they would be cut off unseen.
    ACCEL entries[32];
    int count = ::CopyAcceleratorTableA(table, entries, 32);
    std::vector<std::tuple<int, int, int>> keys;
    // FNOINVERT is masked out because it has no bearing on which keys trigger the command.
    for (int index = 0; index < count; ++index)
        keys.emplace_back(entries[index].fVirt & ~FNOINVERT, entries[index].key, entries[index].cmd);
    // The letters are virtual keys here, whose codes equal the capital letters, so 'N' with this
    // flag means Ctrl+N whatever the state of Caps Lock.
    const int ctrl = FVIRTKEY | FCONTROL;
    const int shift = FVIRTKEY | FSHIFT;
    // The order counts as well. Several commands have two shortcuts, such as Ctrl+X and
    // Shift+Delete for cut, and each has an entry of its own.
    EXPECT_EQ(keys, (std::vector<std::tuple<int, int, int>>{
                        {ctrl, 'N', ID_FILE_NEW},           {ctrl, 'O', ID_FILE_OPEN},
                        {ctrl, 'S', ID_FILE_SAVE},          {ctrl, 'P', ID_FILE_PRINT},
                        {ctrl, 'Z', ID_EDIT_UNDO},          {FVIRTKEY | FALT, VK_BACK, ID_EDIT_UNDO},
                        {ctrl, 'X', ID_EDIT_CUT},           {shift, VK_DELETE, ID_EDIT_CUT},
                        {ctrl, 'C', ID_EDIT_COPY},          {ctrl, VK_INSERT, ID_EDIT_COPY},
                        {ctrl, 'V', ID_EDIT_PASTE},         {shift, VK_INSERT, ID_EDIT_PASTE},
                        {FVIRTKEY, VK_F6, ID_NEXT_PANE},    {shift, VK_F6, ID_PREV_PANE}}));
}

TEST_F(ShellTest, ToolbarButtonsAndTheirState)
{
    CToolBar& toolBar = s_start->Frame()->m_wndToolBar;
    std::vector<UINT> ids;
    for (int index = 0; index < toolBar.GetCount(); ++index)
        ids.push_back(toolBar.GetItemID(index));
    // A 0 stands for a separator, which has an index of its own among the buttons.
    EXPECT_EQ(ids, (std::vector<UINT>{ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, 0, ID_EDIT_CUT, ID_EDIT_COPY,
                                      ID_EDIT_PASTE, 0, ID_FILE_PRINT, 0, ID_APP_ABOUT}));
    CRect button;
    toolBar.GetItemRect(0, &button);
    EXPECT_EQ(button.Width(), 16 + 7);

    // No message loop is waiting for input in this test, so an idle pass is run by hand before the
    // buttons' states are read.
    s_start->App().OnIdle(0);
    // The states are asked by index, so the id is first turned into the button's position. The
    // comparison with 0 makes a bool of the flag, which is why the BOOL answers below get a double
    // negation.
    auto enabled = [&](UINT id) { return (toolBar.GetButtonState(toolBar.CommandToIndex(id)) & TBSTATE_ENABLED) != 0; };
    for (UINT id : {ID_FILE_NEW, ID_FILE_OPEN, ID_FILE_SAVE, ID_FILE_PRINT, ID_APP_ABOUT})
        EXPECT_TRUE(enabled(id)) << id;
    // The clipboard buttons follow the selection and what the clipboard holds.
    CGRZReportControl& control = s_start->Control();
    EXPECT_EQ(enabled(ID_EDIT_CUT), !!control.CanCutSelection());
    EXPECT_EQ(enabled(ID_EDIT_COPY), !!control.CanCopySelection());
    EXPECT_EQ(enabled(ID_EDIT_PASTE), !!control.CanPasteRecords());
}

TEST_F(ShellTest, ToolbarTooltipsComeFromTheStringTable)
{
    // The request that a tooltip control would send, built by hand so that no pointer has to hover
    // over a button. The second header field carries the command whose text is wanted.
    NMTTDISPINFOA info = {};
    info.hdr = {nullptr, ID_FILE_OPEN, TTN_GETDISPINFOA};
    // SendMessage returns only after the notification was handled, so the structure can live on
    // the stack and its text is read right afterwards.
    s_start->Frame()->m_wndToolBar.SendMessage(WM_NOTIFY, 0, reinterpret_cast<LPARAM>(&info));
    EXPECT_STREQ(info.lpszText, "Open");
}

TEST_F(ShellTest, StatusBarHasTheMessagePaneAndTheKeyIndicators)
{
    CStatusBar& statusBar = s_start->Frame()->m_wndStatusBar;
    std::vector<UINT> ids;
    for (int index = 0; index < statusBar.GetCount(); ++index)
        ids.push_back(statusBar.GetItemID(index));
    // The message pane is the one with id 0, and the test reads its text by index 0.
    EXPECT_EQ(ids, (std::vector<UINT>{0, ID_INDICATOR_CAPS, ID_INDICATOR_NUM, ID_INDICATOR_SCRL}));
    EXPECT_STREQ(statusBar.GetPaneText(0), "Ready");
}

TEST_F(ShellTest, TheViewHostsAReportControlThatFillsIt)
{
    CGRZReportView* view = s_start->View();
    ASSERT_NE(view, nullptr);
    // The control is looked up by its child id, 100, and then compared with the one the helper
    // hands out. This ties the checks below to the window that really sits in the view.
    HWND control = ::GetDlgItem(view->GetSafeHwnd(), 100);
    ASSERT_EQ(control, s_start->Control().GetSafeHwnd());
    char className[32] = "";
    ::GetClassNameA(control, className, sizeof(className));
    EXPECT_STREQ(className, "GRZReport");
    CRect viewClient;
    CRect controlRect;
    view->GetClientRect(&viewClient);
    s_start->Control().GetWindowRect(&controlRect);
    // GetWindowRect gives screen coordinates, while the client rectangle starts at (0, 0). With
    // the view's client area at (200, 150) on the screen, a control at (200, 150) becomes (0, 0),
    // and only then can the two be compared.
    view->ScreenToClient(&controlRect);
    EXPECT_EQ(controlRect, viewClient);
    EXPECT_EQ(view->GetDocument(), s_start->Document());
}

TEST_F(ShellTest, AboutCommandShowsTheVersionTheSampleAndTheYear)
{
    // Must be in place before the command is sent, because the box comes up and is gone again
    // before SendCommand returns.
    MessageBoxWatcher watcher;
    s_start->SendCommand(ID_APP_ABOUT);
    // Exactly one box may have come up. The check is fatal because the lines below read the first
    // entry.
    ASSERT_EQ(watcher.Texts().size(), 1u);
    EXPECT_EQ(watcher.Captions()[0], std::string("About ") + kTitle);
    const std::string& text = watcher.Texts()[0];
    std::time_t now = std::time(nullptr);
    // tm_year counts from 1900, so 124 stands for 2024. The year is taken from the clock, so the
    // test holds in any year.
    std::string year = std::to_string(std::localtime(&now)->tm_year + 1900);
    // Each piece is searched for in the text, so their order and the line breaks between them are
    // free. A failure prints the piece together with the whole text.
    for (std::string expected : {std::string("Vantor Report Control v12.1.1"), std::string(kTitle) + " Application",
                                 year, std::string("samples@halvard.example"), std::string("www.halvard.example")})
        EXPECT_NE(text.find(expected), std::string::npos) << expected << " in\n" << text;
}

// What the process's manifest tells the system about one setting, as the system reads it.
std::wstring ManifestSetting(const wchar_t* schema, const wchar_t* name)
{
    wchar_t value[128] = L"";
    SIZE_T length = 0;
    // The buffer's size is given in characters, not bytes. A setting that cannot be read comes
    // back as "(none)", which makes a failed comparison readable.
    if (!::QueryActCtxSettingsW(0, nullptr, schema, name, value, ARRAYSIZE(value), &length))
        return L"(none)";
    return value;
}

// The program's windows are drawn for each monitor's DPI, not stretched by the system:
// per monitor v2 where the system has it, per monitor on 8.1, the system's DPI before.
// (Wine makes every process per-monitor aware and tells the versions apart nowhere, so
// the windows' awareness alone cannot show what the manifest asks for.)
TEST_F(ShellTest, TheProgramIsPerMonitorDpiAware)
{
    // The list is in order of preference: a system that does not know the first value takes the
    // second. Systems that do not know this setting read the older one checked next.
    EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2016/WindowsSettings", L"dpiAwareness"),
              L"PerMonitorV2, PerMonitor");
    EXPECT_EQ(ManifestSetting(L"http://schemas.microsoft.com/SMI/2005/WindowsSettings", L"dpiAware"), L"true/pm");

    using GetContextFunction = DPI_AWARENESS_CONTEXT(WINAPI*)(HWND);
    using AwarenessFunction = DPI_AWARENESS(WINAPI*)(DPI_AWARENESS_CONTEXT);
    // This library is already loaded in a process with windows, so the handle adds no reference
    // that would have to be released.
    HMODULE user32 = ::GetModuleHandleA("user32.dll");
    // Looked up at run time, so that the test program has no fixed import that would keep it from
    // loading on a system without the function. The step through void* avoids a compiler warning
    // about casting between unlike function types.
    auto windowContext = reinterpret_cast<GetContextFunction>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "GetWindowDpiAwarenessContext")));
    auto awareness = reinterpret_cast<AwarenessFunction>(
        reinterpret_cast<void*>(::GetProcAddress(user32, "GetAwarenessFromDpiAwarenessContext")));
    ASSERT_TRUE(windowContext && awareness);
    // Both versions of per-monitor awareness give this same value, so the check does not tell them
    // apart; the manifest's text above does that.
    for (CWnd* window : {static_cast<CWnd*>(s_start->Frame()), static_cast<CWnd*>(s_start->View())})
        EXPECT_EQ(awareness(windowContext(window->GetSafeHwnd())), DPI_AWARENESS_PER_MONITOR_AWARE);
}

// The rows grow with the DPI, and so do their icons: the 16-pixel ones stay for the pages,
// which print at 96 DPI, and a copy enlarged to the window's DPI is the one drawn there.
TEST_F(ShellTest, TheMessageIconsComeAtTheWindowsDpi)
{
    CGRZReportControl& control = s_start->Control();
    const CDpi dpi = CDpi::ForWindow(control);
    CGRZImageManager* images = control.GetImageManager();
    for (int icon : {iconPage, iconUnread, iconAttachment, iconLowImportance})
    {
        // Asking for size 0 gives the 16-pixel icon, as the width check below confirms.
        CGRZImageManagerIcon* smallest = images->LookupImage(static_cast<UINT>(icon), 0);
        // Goes through the paint manager, which picks the size for this control's DPI.
        CGRZImageManagerIcon* drawn = control.GetPaintManager()->LookupControlImage(&control, icon);
        ASSERT_TRUE(smallest && drawn) << icon;
        EXPECT_EQ(smallest->GetWidth(), 16) << icon;
        // At 144 DPI this is 24 pixels. At 96 DPI it is 16, and the two lookups then give icons of
        // the same size.
        EXPECT_EQ(drawn->GetWidth(), dpi.Scale(16)) << icon;
        EXPECT_EQ(drawn->GetHeight(), dpi.Scale(16)) << icon;
        // The strip's corners are its transparent colour: drawn on white they stay white.
        Canvas canvas(drawn->GetWidth(), drawn->GetHeight());
        // Drawn on a fresh canvas, whose white ground must still show at the two upper corners. An
        // enlarged copy that had lost its transparency would paint them over.
        drawn->Draw(canvas.GetSafeHdc(), 0, 0);
        Picture picture = canvas.Snapshot();
        EXPECT_EQ(picture.At(0, 0), RGB(255, 255, 255)) << icon;
        EXPECT_EQ(picture.At(drawn->GetWidth() - 1, 0), RGB(255, 255, 255)) << icon;
    }
}

TEST(AboutBoxTest, TheBannerIsEnlargedToTheDialogsDpi)
{
    // Loaded a second time from the resources, only to learn the banner's size before any
    // enlarging.
    CBitmap banner;
    ASSERT_TRUE(banner.LoadBitmap(IDB_ABOUT_BANNER));
    CAboutDlg about;
    // Creates the dialog without running it modally, so the test goes on and must destroy the
    // window itself at the end.
    ASSERT_TRUE(about.Create());
    const CDpi dpi = CDpi::ForWindow(about);
    // The message hands out the bitmap the control is showing. It stays in use there, so the test
    // only measures it and does not delete it.
    HBITMAP shown = reinterpret_cast<HBITMAP>(about.GetDlgItem(IDC_ABOUT_BANNER)->SendMessage(STM_GETIMAGE, IMAGE_BITMAP));
    BITMAP shownInfo = {};
    ASSERT_TRUE(shown && ::GetObjectA(shown, sizeof(shownInfo), &shownInfo));
    // Larger by the DPI's factor, less what the dialog's font left its control short of it.
    CSize design = banner.GetSize();
    // For a banner 300 wide at 144 DPI the full size is 450, and any width from 405 to 450 passes.
    EXPECT_GE(shownInfo.bmWidth, dpi.Scale(design.cx) * 9 / 10);
    EXPECT_GE(shownInfo.bmHeight, dpi.Scale(design.cy) * 9 / 10);
    EXPECT_LE(shownInfo.bmWidth, dpi.Scale(design.cx));
    // Works out the height that belongs to the shown width: a design of 300 by 100 shown 420 wide
    // must be 140 high. One pixel either way is allowed for rounding.
    EXPECT_NEAR(shownInfo.bmWidth * design.cy / design.cx, shownInfo.bmHeight, 1) << "kept in proportion";
    // The control shows all of it.
    CRect place;
    // The client rectangle is the area the picture can take up, so a bitmap larger than it would
    // be cut off.
    about.GetDlgItem(IDC_ABOUT_BANNER)->GetClientRect(&place);
    EXPECT_GE(place.Width(), shownInfo.bmWidth);
    EXPECT_GE(place.Height(), shownInfo.bmHeight);
    about.DestroyWindow();
}

// Compares the fonts the two controls really use, once the dialog exists.
TEST(AboutBoxTest, VersionLineIsBold)
{
    CAboutDlg about;
    ASSERT_TRUE(about.Create());
    LOGFONTA versionFont = {};
    LOGFONTA nameFont = {};
    ::GetObjectA(about.m_wndVersion.GetFont(), sizeof(versionFont), &versionFont);
    ::GetObjectA(about.m_wndSampleName.GetFont(), sizeof(nameFont), &nameFont);
    EXPECT_EQ(versionFont.lfWeight, FW_BOLD);
    // The name's line must be lighter, which shows that the bold weight belongs to the version
    // line and not to the dialog's font as a whole.
    EXPECT_LT(nameFont.lfWeight, FW_BOLD);
    about.DestroyWindow();
}

} // namespace
