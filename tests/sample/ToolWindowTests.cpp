// The field chooser and the filter window: hidden floating tool windows at start,
// shown and hidden by their commands, docking only where they may.
#include "sample/Resource.h"
#include "tests/sample/TabulonStart.h"

#include <gtest/gtest.h>

namespace {

class ToolWindowTest : public ::testing::Test
{
protected:
    // A fatal failure in SetUp makes GoogleTest skip the test body, so no test touches the frame
    // of a program that did not start.
    void SetUp() override { ASSERT_TRUE(m_start.Started()); }

    // Reads the check mark from the opened popup. For an id the popup lacks, GetMenuState returns
    // -1, which contains the MF_CHECKED bit, so an expected FALSE also needs the item to be there.
    BOOL IsChecked(UINT id) const
    {
        HMENU popup = m_start.OpenPopup({3});
        return (::GetMenuState(popup, id, MF_BYCOMMAND) & MF_CHECKED) != 0;
    }

    TabulonStart m_start;
};

struct ToolWindowCase
{
    // A pointer to member, because the table of cases is built before any frame exists; the test
    // binds it to its own frame with ->*.
    CDialogBar CMainFrame::*bar;
    UINT id;
    int left;
    const char* caption;
    UINT controlId;
};

class ToolWindowStartTest : public ToolWindowTest, public ::testing::WithParamInterface<ToolWindowCase>
{
};

TEST_P(ToolWindowStartTest, StartsHiddenAndFloatingAThirdOfTheWayDownTheScreen)
{
    CDialogBar& bar = m_start.Frame()->*GetParam().bar;
    EXPECT_EQ(static_cast<UINT>(bar.GetDlgCtrlID()), GetParam().id);
    EXPECT_TRUE(bar.IsFloating());
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(IsChecked(GetParam().id));
    CWnd* toolWindow = bar.GetFloatingFrame();
    // Fatal, since the lines below use the pointer.
    ASSERT_NE(toolWindow, nullptr);
    EXPECT_FALSE(toolWindow->GetStyle() & WS_VISIBLE);
    CRect window;
    toolWindow->GetWindowRect(&window);
    // Both bars share the height and differ in the left edge: on a screen 1080 pixels high they
    // start at (100, 360) and (400, 360).
    EXPECT_EQ(window.TopLeft(), CPoint(GetParam().left, ::GetSystemMetrics(SM_CYSCREEN) / 3));
    CString caption;
    toolWindow->GetWindowText(caption);
    EXPECT_STREQ(caption, GetParam().caption);
    EXPECT_NE(::GetDlgItem(bar.GetSafeHwnd(), static_cast<int>(GetParam().controlId)), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Bars, ToolWindowStartTest,
    ::testing::Values(ToolWindowCase{&CMainFrame::m_wndFieldChooserBar, ID_VIEW_FIELDCHOOSER, 100, "Field Chooser",
                                     IDC_FIELDCHOOSER_LIST},
                      ToolWindowCase{&CMainFrame::m_wndFilterBar, ID_VIEW_FILTERWINDOW, 400, "Filter text",
                                     IDC_FILTER_EDIT}));

// Sends the same command twice, so the second one must undo the first. The bar, its floating frame
// and the menu are asked separately, because each keeps its own state.
TEST_F(ToolWindowTest, FieldChooserCommandShowsAndHidesItWithACheckMark)
{
    CDialogBar& bar = m_start.Frame()->m_wndFieldChooserBar;
    m_start.SendCommand(ID_VIEW_FIELDCHOOSER);
    EXPECT_TRUE(bar.IsVisible());
    EXPECT_TRUE(bar.GetFloatingFrame()->GetStyle() & WS_VISIBLE);
    EXPECT_TRUE(IsChecked(ID_VIEW_FIELDCHOOSER));
    // The other window's mark must stay off, which shows that the two commands do not share a
    // state.
    EXPECT_FALSE(IsChecked(ID_VIEW_FILTERWINDOW));

    m_start.SendCommand(ID_VIEW_FIELDCHOOSER);
    EXPECT_FALSE(bar.IsVisible());
    EXPECT_FALSE(IsChecked(ID_VIEW_FIELDCHOOSER));
}

TEST_F(ToolWindowTest, FieldChooserNeverDocksTheFilterWindowDocksOnlyAtTheTop)
{
    CMainFrame* frame = m_start.Frame();
    for (DWORD side : {CBRS_ALIGN_TOP, CBRS_ALIGN_BOTTOM, CBRS_ALIGN_LEFT, CBRS_ALIGN_RIGHT})
    {
        EXPECT_FALSE(frame->m_wndFieldChooserBar.CanDockAt(side)) << side;
        // True is expected for one of the four sides only; the streamed side tells which pass of
        // the loop failed.
        EXPECT_EQ(frame->m_wndFilterBar.CanDockAt(side), side == CBRS_ALIGN_TOP) << side;
    }
    m_start.SendCommand(ID_VIEW_FIELDCHOOSER);
    m_start.SendCommand(ID_VIEW_FILTERWINDOW);
    // A double click on the caption asks a floating bar to dock. Each floating frame is fetched
    // while its bar still floats, and both bars are shown first.
    frame->m_wndFieldChooserBar.GetFloatingFrame()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION);
    frame->m_wndFilterBar.GetFloatingFrame()->SendMessage(WM_NCLBUTTONDBLCLK, HTCAPTION);
    EXPECT_TRUE(frame->m_wndFieldChooserBar.IsFloating());
    // Fatal, because the side and the positions checked below mean something only for a docked
    // bar.
    ASSERT_FALSE(frame->m_wndFilterBar.IsFloating());
    EXPECT_EQ(frame->m_wndFilterBar.GetDockedSide(), static_cast<DWORD>(CBRS_ALIGN_TOP));

    // Docked under the toolbar, above the view.
    CRect toolBar;
    CRect filter;
    CRect view;
    frame->m_wndToolBar.GetWindowRect(&toolBar);
    frame->m_wndFilterBar.GetWindowRect(&filter);
    m_start.View()->GetWindowRect(&view);
    // All three rectangles are in screen coordinates and their bottom edge is exclusive, so equal
    // values mean that the windows touch without gap or overlap.
    EXPECT_EQ(filter.top, toolBar.bottom);
    EXPECT_EQ(view.top, filter.bottom);
    EXPECT_TRUE(IsChecked(ID_VIEW_FILTERWINDOW));
}

} // namespace
