// The print preview in a frame: its button bar, scrolling a zoomed page, and the number
// of pages shown kept in the profile. Pages are printed into the preview on the default
// printer (the PDF queue of CUPS).
#include "framework/app/FrameWnd.h"
#include "framework/app/PreviewView.h"
#include "framework/app/StandardIds.h"
#include "framework/app/WinApp.h"
#include "report/control/ReportControl.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "report/view/ReportView.h"
#include "report/view/ReportViewPrintOptions.h"
#include "tests/support/Picture.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace
{
const char kRegistryKey[] = "Tabulon Preview Tests";
const COLORREF white = RGB(255, 255, 255);

// An application with its own profile, and a frame whose view is a report of many rows.
// The frame stays hidden: other suites read the shared screen.
class PreviewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ::RegDeleteTreeA(HKEY_CURRENT_USER, CString("Software\\") + kRegistryKey);
        StartApp();
        frame = new CFrameWnd; // deletes itself with its window
        ASSERT_TRUE(frame->CreateEx(0, nullptr, "Preview Report", WS_OVERLAPPEDWINDOW,
                                    CRect(0, 0, 700, 520), nullptr, 0));
        view = new CGRZReportView; // deletes itself with its window
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 10, 10), frame, IDW_PANE_FIRST));
        frame->SetActiveView(view);
        frame->RecalcLayout();
        CGRZReportControl& control = view->ReportControl();
        control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 120));
        control.GetColumns()->Add(new CGRZReportColumn(1, "Value", 80));
        for (int n = 1; n <= 150; ++n)
            control.GetRecords()->Add(MakeRecord({("Row" + std::to_string(n)).c_str(), "x"}));
        control.RebuildRows();
    }

    void TearDown() override
    {
        if (frame && frame->GetSafeHwnd())
            frame->DestroyWindow();
        app.reset();
        ::RegDeleteTreeA(HKEY_CURRENT_USER, CString("Software\\") + kRegistryKey);
    }

    // A new application object reading the profile, as a new start of the program does.
    void StartApp()
    {
        app = std::make_unique<CWinApp>();
        app->SetRegistryKey(kRegistryKey);
        app->LoadStdProfileSettings(4);
    }

    // The preview standing in the view's place, after the Print Preview command.
    CPreviewView* OpenPreview()
    {
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_PREVIEW);
        return DynamicDowncast<CPreviewView>(frame->GetDlgItem(IDW_PANE_FIRST));
    }

    static void Press(CPreviewView* preview, UINT button)
    {
        ::SendMessageA(::GetDlgItem(preview->GetButtonBar(), button), BM_CLICK, 0, 0);
    }

    static void Key(CPreviewView* preview, UINT key) { preview->SendMessage(WM_KEYDOWN, key, 1); }

    // Shown within the preview (the frame itself is hidden).
    static BOOL Shown(HWND window) { return (::GetWindowLongA(window, GWL_STYLE) & WS_VISIBLE) != 0; }

    std::unique_ptr<CWinApp> app;
    CFrameWnd* frame = nullptr;
    CGRZReportView* view = nullptr;
};
} // namespace

TEST_F(PreviewTest, TheButtonBarComesFromItsTemplateAboveThePages)
{
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    HWND bar = preview->GetButtonBar();
    char className[16] = {};
    ::GetClassNameA(bar, className, sizeof(className));
    EXPECT_STREQ(className, "#32770");
    for (UINT id : {ID_PREVIEW_PRINT, ID_PREVIEW_NEXT, ID_PREVIEW_PREV, ID_PREVIEW_NUMPAGE, ID_PREVIEW_ZOOMIN,
                    ID_PREVIEW_ZOOMOUT, ID_PREVIEW_CLOSE})
        EXPECT_NE(::GetDlgItem(bar, id), nullptr) << id;
    CRect barRect;
    ::GetWindowRect(bar, &barRect);
    preview->ScreenToClient(&barRect);
    CRect client;
    preview->GetClientRect(&client);
    EXPECT_EQ(barRect.Width(), client.Width());
    EXPECT_EQ(preview->GetPageArea().top, barRect.bottom);

    // The bar's buttons act on the preview: Next Page, then Close gives the view back.
    Press(preview, ID_PREVIEW_NEXT);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    Press(preview, ID_PREVIEW_CLOSE);
    EXPECT_EQ(frame->GetDlgItem(IDW_PANE_FIRST), view);
    EXPECT_TRUE(Shown(*view));
}

TEST_F(PreviewTest, AZoomedPageScrollsToItsEdgesWithTheBarWheelAndKeys)
{
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    HWND vertical = preview->GetScrollBarControl(SB_VERT);
    CRect whole = preview->GetPageRect(0);
    CRect area = preview->GetPageArea();
    EXPECT_FALSE(Shown(vertical));
    EXPECT_FALSE(Shown(preview->GetScrollBarControl(SB_HORZ)));
    EXPECT_EQ(whole & area, whole); // the whole page fits

    // Over a whole page the wheel turns the pages.
    CPoint centre = area.CenterPoint();
    preview->ClientToScreen(&centre);
    auto wheel = [&](short delta) {
        preview->SendMessage(WM_MOUSEWHEEL, MAKEWPARAM(0, static_cast<WORD>(delta)), MAKELPARAM(centre.x, centre.y));
    };
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(preview->GetCurrentPage(), 2u);
    wheel(WHEEL_DELTA);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);

    Press(preview, ID_PREVIEW_ZOOMIN);
    ASSERT_EQ(preview->GetZoom(), 1);
    ASSERT_TRUE(Shown(vertical));
    area = preview->GetPageArea();
    CRect page = preview->GetPageRect(0);
    EXPECT_EQ(page.Height(), 2 * whole.Height());
    EXPECT_GT(page.bottom, area.bottom); // without scrolling the lower half would stay hidden
    int top = page.top;

    // Over a zoomed page the wheel towards the user scrolls down, and the bar follows.
    wheel(-WHEEL_DELTA);
    EXPECT_EQ(preview->GetCurrentPage(), 1u);
    int scrolled = preview->GetScrollPosition().y;
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(::GetScrollPos(vertical, SB_CTL), scrolled);
    EXPECT_EQ(preview->GetPageRect(0).top, top - scrolled);

    // End shows the page's lower edge with the background below it; the picture shows it.
    Key(preview, VK_END);
    page = preview->GetPageRect(0);
    EXPECT_EQ(page.bottom + 8, area.bottom);
    Picture picture = CapturePicture(*preview);
    EXPECT_EQ(picture.At(page.CenterPoint().x, page.bottom - 2), white);
    EXPECT_EQ(picture.At(page.CenterPoint().x, area.bottom - 2), ::GetSysColor(COLOR_APPWORKSPACE));

    // Home goes back to the top; the arrow keys move a line.
    Key(preview, VK_HOME);
    EXPECT_EQ(preview->GetPageRect(0).top, top);
    Key(preview, VK_DOWN);
    EXPECT_GT(preview->GetScrollPosition().y, 0);
    Key(preview, VK_UP);
    EXPECT_EQ(preview->GetScrollPosition().y, 0);

    // Back to the whole page: no scroll bars, no scrolling.
    Press(preview, ID_PREVIEW_ZOOMOUT);
    EXPECT_FALSE(Shown(vertical));
    EXPECT_EQ(preview->GetScrollPosition(), CPoint(0, 0));
    EXPECT_EQ(preview->GetPageRect(0), whole);
}

TEST_F(PreviewTest, TheLargestZoomScrollsSidewaysToThePagesRightEdge)
{
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    Press(preview, ID_PREVIEW_ZOOMIN);
    Press(preview, ID_PREVIEW_ZOOMIN);
    ASSERT_EQ(preview->GetZoom(), 2);
    HWND horizontal = preview->GetScrollBarControl(SB_HORZ);
    ASSERT_TRUE(Shown(horizontal));
    CRect area = preview->GetPageArea();
    CRect page = preview->GetPageRect(0);
    EXPECT_GT(page.right, area.right);

    Key(preview, VK_RIGHT);
    int scrolled = preview->GetScrollPosition().x;
    EXPECT_GT(scrolled, 0);
    EXPECT_EQ(preview->GetPageRect(0).left, page.left - scrolled);

    // A page down from the vertical scroll bar moves by the height of the area.
    HWND vertical = preview->GetScrollBarControl(SB_VERT);
    preview->SendMessage(WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(vertical));
    EXPECT_EQ(preview->GetScrollPosition().y, area.Height());
    EXPECT_EQ(::GetScrollPos(vertical, SB_CTL), area.Height());

    preview->SendMessage(WM_HSCROLL, SB_RIGHT, reinterpret_cast<LPARAM>(horizontal));
    EXPECT_EQ(preview->GetPageRect(0).right + 8, area.right);
    // Scrolling past the end stays at the end.
    Key(preview, VK_RIGHT);
    EXPECT_EQ(preview->GetPageRect(0).right + 8, area.right);
}

TEST_F(PreviewTest, ThePagesShownAreStoredInTheProfileAndComeBack)
{
    CPreviewView* preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPagesShown(), 1);
    Press(preview, ID_PREVIEW_NUMPAGE);
    EXPECT_EQ(preview->GetPagesShown(), 2);
    EXPECT_FALSE(preview->GetPageRect(1).IsRectEmpty());
    char caption[32] = {};
    ::GetDlgItemTextA(preview->GetButtonBar(), ID_PREVIEW_NUMPAGE, caption, sizeof(caption));
    EXPECT_STREQ(caption, "&One Page");
    Press(preview, ID_PREVIEW_CLOSE);

    app->ExitInstance();
    EXPECT_EQ(app->GetProfileInt("Settings", "PreviewPages", 0), 2u);

    StartApp();
    EXPECT_EQ(app->GetPreviewPageCount(), 2u);
    preview = OpenPreview();
    ASSERT_NE(preview, nullptr);
    EXPECT_EQ(preview->GetPagesShown(), 2);
    EXPECT_FALSE(preview->GetPageRect(1).IsRectEmpty());
}

TEST_F(PreviewTest, AGreyPageShowsGreyInThePreview)
{
    view->ReportControl().GetRecords()->GetAt(0)->GetItem(0)->SetBackgroundColor(RGB(255, 0, 0));
    struct Case
    {
        BOOL grayscale;
        COLORREF absent;  // the colour the first cell must not show in
    };
    for (const Case& c : {Case{FALSE, RGB(76, 76, 76)}, Case{TRUE, RGB(255, 0, 0)}})
    {
        view->GetPrintOptions()->SetGrayscalePrinting(c.grayscale);
        CPreviewView* preview = OpenPreview();
        ASSERT_NE(preview, nullptr);
        Press(preview, ID_PREVIEW_ZOOMIN); // so that the cell covers whole pixels
        Picture picture = CapturePicture(*preview);
        CRect page = preview->GetPageRect(0) & preview->GetPageArea();
        COLORREF shown = c.grayscale ? RGB(76, 76, 76) : RGB(255, 0, 0);
        EXPECT_GT(picture.CountPixels(shown, page), 200) << "grayscale " << c.grayscale;
        EXPECT_EQ(picture.CountPixels(c.absent, page), 0) << "grayscale " << c.grayscale;
        Press(preview, ID_PREVIEW_CLOSE);
    }
}
