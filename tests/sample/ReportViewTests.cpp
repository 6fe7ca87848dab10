// The report view: its control as child 100, sizes, focus, the external scroll bar and
// the external control.
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "report/view/ReportView.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

namespace {

// A report view of 300 by 200 pixels in a test window; the view deletes itself with
// its window.
class ReportViewTest : public ::testing::Test
{
protected:
    void SetUp() override { m_view = new CGRZReportView; }

    // A view with a window is deleted through DestroyWindow, and a delete on top of that would
    // free it twice. A view whose window was never created, or could not be, has nothing to
    // trigger this and is deleted directly.
    void TearDown() override
    {
        if (m_view->GetSafeHwnd())
            m_view->DestroyWindow();
        else
            delete m_view;
    }

    // Kept apart from SetUp so that a test can set up the view before its window exists, as the
    // one with the external control does.
    void CreateView()
    {
        ASSERT_TRUE(m_view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &m_owner, 1));
    }

    // Gives the control's rectangle in the view's client coordinates, so the expected numbers do
    // not depend on where the test window stands on the screen.
    CRect ControlRect()
    {
        CRect rect;
        m_view->ReportControl().GetWindowRect(&rect);
        m_view->ScreenToClient(&rect);
        return rect;
    }

    TestOwnerWindow m_owner;
    CGRZReportView* m_view = nullptr;
};

TEST_F(ReportViewTest, TheControlIsChild100AndFillsTheView)
{
    CreateView();
    CGRZReportControl& control = m_view->ReportControl();
    EXPECT_EQ(::GetDlgItem(m_view->GetSafeHwnd(), 100), control.GetSafeHwnd());
    EXPECT_EQ(control.GetStyle() & (WS_CHILD | WS_VISIBLE | WS_TABSTOP), DWORD(WS_CHILD | WS_VISIBLE | WS_TABSTOP));
    EXPECT_EQ(ControlRect(), CRect(0, 0, 300, 200));

    m_view->MoveWindow(0, 0, 250, 120);
    EXPECT_EQ(ControlRect(), CRect(0, 0, 250, 120));
}

TEST_F(ReportViewTest, WithoutResizingTheControlKeepsItsSize)
{
    CreateView();
    m_view->SetResizeControlWithView(FALSE);
    // The same resize as in the test above, but now the control must stay at the size it got on
    // creation.
    m_view->MoveWindow(0, 0, 250, 120);
    EXPECT_EQ(ControlRect(), CRect(0, 0, 300, 200));
}

TEST_F(ReportViewTest, FocusGivenToTheViewGoesToTheControl)
{
    CreateView();
    m_view->SetFocus();
    EXPECT_EQ(::GetFocus(), m_view->ReportControl().GetSafeHwnd());
}

TEST_F(ReportViewTest, AnExternalScrollBarTakesTheRightEdgeAndScrollsTheRows)
{
    CreateView();
    CScrollBar bar;
    ASSERT_TRUE(bar.Create("SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, CRect(0, 0, 10, 10), m_view, 2));
    m_view->SetVerticalScrollBar(&bar);
    EXPECT_EQ(m_view->GetScrollBarCtrl(SB_VERT), &bar);
    EXPECT_EQ(m_view->GetScrollBarCtrl(SB_HORZ), nullptr);

    m_view->MoveWindow(0, 0, 320, 180);
    // The bar's width is a system setting, so it is asked for: at 17 pixels the control would be
    // 303 wide and the bar would span 303 to 320.
    int barWidth = ::GetSystemMetrics(SM_CXVSCROLL);
    EXPECT_EQ(ControlRect(), CRect(0, 0, 320 - barWidth, 180));
    CRect barRect;
    bar.GetWindowRect(&barRect);
    m_view->ScreenToClient(&barRect);
    EXPECT_EQ(barRect, CRect(320 - barWidth, 0, 320, 180));

    CGRZReportControl& control = m_view->ReportControl();
    control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));
    // Fifty rows are far more than 180 pixels can show, which leaves room to scroll.
    for (int index = 0; index < 50; ++index)
    {
        auto* record = new CGRZReportRecord;
        record->AddItem(new CGRZReportRecordItemText("row"));
        control.GetRecords()->Add(record);
    }
    control.RebuildRows();
    ASSERT_EQ(control.GetTopRowIndex(), 0);
    // The message goes to the view, as from a real bar, with the bar's handle in lParam to tell it
    // from a window's own scroll bar.
    m_view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_LINEDOWN, 0), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
    EXPECT_EQ(control.GetTopRowIndex(), 1);

    SCROLLINFO info = {};
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    // Positions 0 to 49 with a page of 5 allow a thumb position up to 45, so 20 is not cut. The
    // bar and the message carry the same position.
    info.nMax = 49;
    info.nPage = 5;
    info.nPos = 20;
    bar.SetScrollInfo(SB_CTL, &info);
    m_view->SendMessage(WM_VSCROLL, MAKEWPARAM(SB_THUMBPOSITION, 20), reinterpret_cast<LPARAM>(bar.GetSafeHwnd()));
    EXPECT_EQ(control.GetTopRowIndex(), 20);
    // The bar is a local variable and is destroyed before TearDown destroys the view, so the view
    // must let go of it here.
    m_view->SetVerticalScrollBar(nullptr);
}

TEST_F(ReportViewTest, AnExternalControlIsUsedInsteadOfTheEmbeddedOne)
{
    auto* external = new CGRZReportControl;
    // Must come before the window is created, so that the view takes this control, under the same
    // child id, in place of its own.
    m_view->SetExternalControl(external);
    CreateView();
    EXPECT_EQ(&m_view->ReportControl(), external);
    EXPECT_EQ(::GetDlgItem(m_view->GetSafeHwnd(), 100), external->GetSafeHwnd());
    EXPECT_EQ(m_view->GetExternalControl(), external);
}

} // namespace
