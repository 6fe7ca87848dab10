// Printing a report on the real printer: jobs go to the default printer (the PDF queue
// of CUPS) with their output written to a PostScript file, which Ghostscript reads back
// as text and pictures per page.
#include "framework/app/PrintInfo.h"
#include "framework/app/StandardIds.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportGroupRow.h"
#include "report/control/ReportPaintManager.h"
#include "report/control/ReportRow.h"
#include "report/control/ReportRows.h"
#include "report/control/ReportSelectedRows.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumnOrder.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecords.h"
#include "report/parts/ReportHeader.h"
#include "report/view/PrintPageHeaderFooter.h"
#include "report/view/ReportView.h"
#include "report/view/ReportViewPrintOptions.h"
#include "report/view/ReportViewResource.h"
#include "tests/printing/PrintedOutput.h"
#include "tests/support/Canvas.h"
#include "tests/support/Picture.h"
#include "tests/support/Records.h"

#include <gtest/gtest.h>

#include <dlgs.h>

#include <algorithm>
#include <climits>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

namespace
{
// Rows of one known height, so that a page holds a known number of them; group rows
// too when groupRowHeight is set.
class FixedRowsControl : public CGRZReportControl
{
public:
    int rowHeight = 20;     // 0: the rows' own height
    int groupRowHeight = 0; // 0: the group rows' own height

protected:
    CGRZReportRow* CreateRow() override { return new FixedRow(this); }
    CGRZReportRow* CreateGroupRow() override { return new FixedGroupRow(this); }

private:
    class FixedRow : public CGRZReportRow_Batch
    {
    public:
        explicit FixedRow(FixedRowsControl* control) : m_owner(control) {}
        int GetHeight(CDC* dc, int width) override
        {
            return m_owner->rowHeight ? m_owner->rowHeight : CGRZReportRow_Batch::GetHeight(dc, width);
        }

    private:
        FixedRowsControl* m_owner;
    };
    class FixedGroupRow : public CGRZReportGroupRow_Batch
    {
    public:
        explicit FixedGroupRow(FixedRowsControl* control) : m_owner(control) {}
        int GetHeight(CDC* dc, int width) override
        {
            return m_owner->groupRowHeight ? m_owner->groupRowHeight : CGRZReportGroupRow_Batch::GetHeight(dc, width);
        }

    private:
        FixedRowsControl* m_owner;
    };
};

// The view under test: its jobs print into a file, and it keeps the page starts of its
// last job (the view forgets them when the job ends).
class FilePrintingView : public CGRZReportView
{
public:
    std::string outputFile;
    std::vector<UINT> lastPageStarts;
    UINT lastMaxPage = 0;
    int pagesPrinted = 0;      // counted pages included
    int pageLimit = INT_MAX;   // a job that gets past it runs away and is stopped there
    bool ranAway = false;

    BOOL OnPreparePrinting(CPrintInfo* info) override
    {
        if (!CGRZReportView::OnPreparePrinting(info))
            return FALSE;
        info->m_strOutputFile = outputFile.c_str();
        return TRUE;
    }
    void OnPrepareDC(CDC* dc, CPrintInfo* info) override
    {
        CGRZReportView::OnPrepareDC(dc, info);
        if (info && pagesPrinted >= pageLimit)
        {
            info->m_bContinuePrinting = FALSE;
            ranAway = true;
        }
    }
    void OnPrint(CDC* dc, CPrintInfo* info) override
    {
        CGRZReportView::OnPrint(dc, info);
        ++pagesPrinted;
    }
    void OnEndPrinting(CDC* dc, CPrintInfo* info) override
    {
        lastPageStarts = GetPageStarts();
        lastMaxPage = info->GetMaxPage();
        CGRZReportView::OnEndPrinting(dc, info);
    }
};

// A titled top-level window holding the view, as a frame would.
class PrintingTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CWnd::RegisterWindowClass("TabulonPrintingOwner", 0);
        owner.CreateEx(0, "TabulonPrintingOwner", "Quarterly Report", WS_OVERLAPPEDWINDOW, CRect(0, 0, 600, 400),
                       nullptr, 0);
        view = new FilePrintingView;
        control = new FixedRowsControl;
        view->SetExternalControl(control);
        view->SetPrintDirect(TRUE);
        ASSERT_TRUE(view->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, 600, 400), &owner, 1));
        control->GetColumns()->Add(new CGRZReportColumn(0, "Name", 120));
        control->GetColumns()->Add(new CGRZReportColumn(1, "Value", 80));
    }

    void TearDown() override
    {
        owner.DestroyWindow(); // the view deletes itself with its window
    }

    void AddRows(int count)
    {
        for (int n = 1; n <= count; ++n)
        {
            char name[32];
            std::snprintf(name, sizeof(name), "Row%03d", n);
            control->GetRecords()->Add(MakeRecord({name, "x"}));
        }
        control->RebuildRows();
    }

    // Prints with the print command that skips the dialog; the pages' texts.
    std::vector<std::string> PrintDirect(const std::string& name)
    {
        view->outputFile = PrintOutputPath(name + ".ps");
        ::DeleteFileA(view->outputFile.c_str());
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT_DIRECT);
        return PrintedPageTexts(view->outputFile);
    }

    CGRZPrintPageHeaderFooter* Footer() { return view->GetPrintOptions()->GetPageFooter(); }
    CGRZPrintPageHeaderFooter* Header() { return view->GetPrintOptions()->GetPageHeader(); }

    CWnd owner;
    FilePrintingView* view = nullptr;  // owned by its window
    FixedRowsControl* control = nullptr; // owned by the view
};

// The rows named on a printed page, in order.
std::vector<std::string> RowsOn(const std::string& page)
{
    std::vector<std::string> rows;
    for (size_t at = page.find("Row"); at != std::string::npos; at = page.find("Row", at + 3))
        rows.push_back(page.substr(at, 6));
    return rows;
}

std::vector<std::string> RowNames(int first, int last)
{
    std::vector<std::string> names;
    for (int n = first; n <= last; ++n)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "Row%03d", n);
        names.push_back(name);
    }
    return names;
}
} // namespace

TEST_F(PrintingTest, ShortReportPrintsOnePageWithItsRows)
{
    AddRows(3);
    Header()->SetFormatString("&w");
    std::vector<std::string> pages = PrintDirect("short");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(RowsOn(pages[0]), RowNames(1, 3));
    EXPECT_NE(pages[0].find("Quarterly Report"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("Name"), std::string::npos);
}

TEST_F(PrintingTest, PageCountIsKnownBeforeThePagesPrint)
{
    AddRows(120);
    Footer()->SetFormatString("&bPage &p of &P");
    std::vector<std::string> pages = PrintDirect("page-count");
    ASSERT_EQ(pages.size(), 3u);
    EXPECT_EQ(view->lastMaxPage, 3u);
    std::vector<std::string> printed;
    for (size_t n = 0; n < pages.size(); ++n)
    {
        std::string footer = "Page " + std::to_string(n + 1) + " of 3";
        EXPECT_NE(pages[n].find(footer), std::string::npos) << pages[n];
        std::vector<std::string> rows = RowsOn(pages[n]);
        EXPECT_FALSE(rows.empty());
        printed.insert(printed.end(), rows.begin(), rows.end());
    }
    // Every row once, in order, each page going on where the last one ended.
    EXPECT_EQ(printed, RowNames(1, 120));
    ASSERT_EQ(view->lastPageStarts.size(), 4u);
    EXPECT_EQ(view->lastPageStarts[3], 120u);
    EXPECT_TRUE(RenderPrintedPage(view->outputFile, 2, PrintOutputPath("page-count-2.png")));
}

TEST_F(PrintingTest, EmptyReportPrintsOnePageWithTheColumnHeader)
{
    AddRows(0);
    Header()->SetFormatString("Page &p of &P");
    std::vector<std::string> pages = PrintDirect("empty");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Name"), std::string::npos);
    EXPECT_NE(pages[0].find("Page 1 of 1"), std::string::npos) << pages[0];
    EXPECT_TRUE(RowsOn(pages[0]).empty());
}

TEST_F(PrintingTest, HeaderRecordsRepeatOnlyWhenAsked)
{
    AddRows(120);
    control->GetHeaderRecords()->Add(MakeRecord({"Pinned", "y"}));
    control->SetShowHeaderRecords(TRUE);
    control->RebuildHeaderRecordRows();
    struct Case
    {
        BOOL repeat;
        std::vector<bool> pinnedOnPage;
    };
    for (const Case& c : {Case{FALSE, {true, false, false}}, Case{TRUE, {true, true, true}}})
    {
        view->GetPrintOptions()->SetRepeatHeaderRecords(c.repeat);
        std::vector<std::string> pages = PrintDirect(c.repeat ? "repeat-header" : "first-header");
        ASSERT_EQ(pages.size(), c.pinnedOnPage.size()) << "repeat " << c.repeat;
        for (size_t n = 0; n < pages.size(); ++n)
            EXPECT_EQ(pages[n].find("Pinned") != std::string::npos, c.pinnedOnPage[n])
                << "repeat " << c.repeat << ", page " << n + 1;
    }
}

TEST_F(PrintingTest, WideReportIsSqueezedIntoThePage)
{
    control->GetColumns()->Add(new CGRZReportColumn(2, "Wide", 1500));
    control->GetColumns()->Add(new CGRZReportColumn(3, "Last", 1500));
    control->GetRecords()->Add(MakeRecord({"Row001", "x", "middle", "EndCell"}));
    control->RebuildRows();
    std::vector<std::string> pages = PrintDirect("wide");
    ASSERT_EQ(pages.size(), 1u);
    // The last column's caption and cell reach the paper.
    EXPECT_NE(pages[0].find("Last"), std::string::npos) << pages[0];
    EXPECT_NE(pages[0].find("EndCell"), std::string::npos) << pages[0];
}

namespace
{
// Presses Cancel in "Calculating pages..." as soon as it shows (during the page count).
void CALLBACK CancelPageCount(HWND, UINT, UINT_PTR timer, DWORD)
{
    HWND dialog = ::FindWindowA(nullptr, "Calculating pages...");
    if (!dialog)
        return;
    ::KillTimer(nullptr, timer);
    ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
}
} // namespace

TEST_F(PrintingTest, CancellingThePageCountEndsTheJobWithoutPrinting)
{
    AddRows(120);
    Footer()->SetFormatString("&p/&P");
    // A row taller than the page on every page: the count is still going when Cancel is
    // pressed, however fast a page is counted.
    control->rowHeight = 5000;
    UINT_PTR timer = ::SetTimer(nullptr, 0, USER_TIMER_MINIMUM, CancelPageCount);
    std::vector<std::string> pages = PrintDirect("cancelled");
    ::KillTimer(nullptr, timer);
    EXPECT_TRUE(pages.empty());
    EXPECT_EQ(::GetFileAttributesA(view->outputFile.c_str()), INVALID_FILE_ATTRIBUTES);
    EXPECT_EQ(::FindWindowA(nullptr, "Calculating pages..."), nullptr);

    // The view prints normally afterwards.
    control->rowHeight = 20;
    EXPECT_EQ(PrintDirect("after-cancel").size(), 3u);
}

namespace
{
// Answers the print dialog of this thread: notes whether "Selection" is offered, picks
// it when asked, and presses OK.
struct PrintDialogAnswer
{
    static bool chooseSelection;
    static int selectionOffered; // -1 until a dialog was seen

    static BOOL CALLBACK FindDialog(HWND window, LPARAM found)
    {
        char className[16] = {};
        ::GetClassNameA(window, className, sizeof(className));
        if (std::string(className) == "#32770" && ::IsWindowVisible(window) && ::GetDlgItem(window, rad2))
        {
            *reinterpret_cast<HWND*>(found) = window;
            return FALSE;
        }
        return TRUE;
    }

    static void CALLBACK Answer(HWND, UINT, UINT_PTR timer, DWORD)
    {
        HWND dialog = nullptr;
        ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
        if (!dialog)
            return;
        ::KillTimer(nullptr, timer);
        HWND selection = ::GetDlgItem(dialog, rad2);
        selectionOffered = ::IsWindowEnabled(selection) ? 1 : 0;
        if (chooseSelection && selectionOffered)
            ::SendMessageA(selection, BM_CLICK, 0, 0);
        ::SendMessageA(::GetDlgItem(dialog, IDOK), BM_CLICK, 0, 0);
    }
};
bool PrintDialogAnswer::chooseSelection = false;
int PrintDialogAnswer::selectionOffered = -1;
} // namespace

TEST_F(PrintingTest, SelectionIsOfferedAndPrintedOnlyWithSelectedRows)
{
    view->SetPrintDirect(FALSE); // the print dialog offers the selection
    AddRows(6);
    struct Case
    {
        std::vector<int> selected;
        int offered;
        std::vector<std::string> printed;
    };
    const Case cases[] = {
        {{}, 0, RowNames(1, 6)},
        {{1, 4}, 1, {"Row002", "Row005"}},
    };
    for (const Case& c : cases)
    {
        control->GetSelectedRows()->Clear();
        for (int row : c.selected)
            control->GetSelectedRows()->Add(control->GetRows()->GetAt(row));
        PrintDialogAnswer::chooseSelection = true;
        PrintDialogAnswer::selectionOffered = -1;
        view->outputFile = PrintOutputPath("selection.ps");
        ::DeleteFileA(view->outputFile.c_str());
        UINT_PTR timer = ::SetTimer(nullptr, 0, 50, PrintDialogAnswer::Answer);
        view->SendMessage(WM_COMMAND, ID_FILE_PRINT);
        ::KillTimer(nullptr, timer);
        std::vector<std::string> pages = PrintedPageTexts(view->outputFile);
        EXPECT_EQ(PrintDialogAnswer::selectionOffered, c.offered) << c.selected.size() << " selected";
        ASSERT_EQ(pages.size(), 1u) << c.selected.size() << " selected";
        EXPECT_EQ(RowsOn(pages[0]), c.printed);
        EXPECT_EQ(view->GetPrintSelectionOnly(), !c.selected.empty());
    }
}

TEST_F(PrintingTest, CheckBoxesAndGroupRowsPrint)
{
    // Glyphs are images with masks, which the printer takes only as plain pixels.
    AddRows(4);
    for (int n = 0; n < control->GetRecords()->GetCount(); ++n)
    {
        CGRZReportRecordItem* item = control->GetRecords()->GetAt(n)->GetItem(1);
        item->SetHasCheckbox(TRUE);
        item->SetChecked(n % 2);
    }
    control->GetColumns()->GetGroupsOrder()->Add(control->GetColumns()->GetAt(1));
    control->RebuildRows();
    std::vector<std::string> pages = PrintDirect("check-boxes");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_EQ(RowsOn(pages[0]), (std::vector<std::string>{"Row001", "Row002", "Row003", "Row004"}));
    EXPECT_NE(pages[0].find("Value: x"), std::string::npos) << pages[0];
    EXPECT_TRUE(RenderPrintedPage(view->outputFile, 1, PrintOutputPath("check-boxes.png")));
}

namespace
{
bool IsGrey(COLORREF color)
{
    return GetRValue(color) == GetGValue(color) && GetGValue(color) == GetBValue(color);
}

// Pixels that are not grey, and the darkest grey level, of a whole picture.
struct Greyness
{
    int colouredPixels = 0;
    int darkest = 255;
};

Greyness MeasureGreyness(const Picture& picture)
{
    Greyness result;
    for (int y = 0; y < picture.Height(); ++y)
        for (int x = 0; x < picture.Width(); ++x)
        {
            COLORREF color = picture.At(x, y);
            if (!IsGrey(color))
                ++result.colouredPixels;
            else
                result.darkest = std::min<int>(result.darkest, GetRValue(color));
        }
    return result;
}
} // namespace

TEST_F(PrintingTest, GrayscalePrintingTurnsColouredCellsGreyAndLightensThem)
{
    AddRows(3);
    control->GetRecords()->GetAt(0)->GetItem(0)->SetBackgroundColor(RGB(255, 0, 0));
    struct Case
    {
        BOOL grayscale;
        int lightness;
        COLORREF cell;  // the red cell as printed
        int darkest;    // the black frame as printed (grey pages only)
    };
    // Red is grey 76; lightness L raises a grey g to g + (255 - g) * L / 255; too large a
    // lightness counts as 255.
    const Case cases[] = {
        {FALSE, 0, RGB(255, 0, 0), 0},
        {TRUE, 0, RGB(76, 76, 76), 0},
        {TRUE, 128, RGB(165, 165, 165), 128},
        {TRUE, 400, RGB(255, 255, 255), 255},
    };
    for (const Case& c : cases)
    {
        view->GetPrintOptions()->SetGrayscalePrinting(c.grayscale);
        view->GetPrintOptions()->SetGrayscaleLightness(c.lightness);
        std::string name = "grayscale-" + std::to_string(c.grayscale) + "-" + std::to_string(c.lightness);
        ASSERT_EQ(PrintDirect(name).size(), 1u) << name;
        Picture page = PrintedPagePicture(view->outputFile, 1);
        ASSERT_GT(page.Width(), 0) << name;
        CRect whole(0, 0, page.Width(), page.Height());
        // The cell is 120 by 20 units; its text covers a little of it.
        EXPECT_GT(page.CountPixels(c.cell, whole), 1500) << name;
        Greyness greyness = MeasureGreyness(page);
        if (!c.grayscale)
        {
            EXPECT_GT(greyness.colouredPixels, 0) << name;
            continue;
        }
        EXPECT_EQ(greyness.colouredPixels, 0) << name;
        EXPECT_EQ(greyness.darkest, c.darkest) << name;
    }
    EXPECT_TRUE(RenderPrintedPage(PrintOutputPath("grayscale-1-0.ps"), 1, PrintOutputPath("grayscale.png")));
}

namespace
{
// Where two pictures of one size differ: in which columns (x) and rows (y).
struct PictureDifference
{
    std::set<int> columns;
    std::set<int> rows;
};

PictureDifference Compare(const Picture& a, const Picture& b)
{
    PictureDifference difference;
    for (int y = 0; y < std::min(a.Height(), b.Height()); ++y)
        for (int x = 0; x < std::min(a.Width(), b.Width()); ++x)
            if (a.At(x, y) != b.At(x, y))
            {
                difference.columns.insert(x);
                difference.rows.insert(y);
            }
    return difference;
}
} // namespace

TEST_F(PrintingTest, AColumnThatHidesItsGridLineInRecordRowsHidesItOnScreenAndOnPaper)
{
    AddRows(3);
    control->GetHeaderRecords()->Add(MakeRecord({"Pinned", "y"}));
    control->GetFooterRecords()->Add(MakeRecord({"Total", "z"}));
    control->SetShowHeaderRecords(TRUE);
    control->SetShowFooterRecords(TRUE);
    control->RebuildHeaderRecordRows();
    control->RebuildFooterRecordRows();
    control->GetPaintManager()->ChangeGridStyle(TRUE, CGRZReportPaintManager::gridSolid);
    CGRZReportColumn* name = control->GetColumns()->GetAt(0);
    struct Case
    {
        const char* rows;
        void (CGRZReportColumn::*setGridLine)(BOOL);
        CGRZReportRow* recordRow;
    };
    const Case cases[] = {
        {"header", &CGRZReportColumn::SetHeaderRecordsGridLine, control->GetHeaderRows()->GetAt(0)},
        {"footer", &CGRZReportColumn::SetFooterRecordsGridLine, control->GetFooterRows()->GetAt(0)},
    };
    for (const Case& c : cases)
    {
        std::vector<Picture> screen;
        std::vector<Picture> paper;
        for (BOOL drawn : {TRUE, FALSE})
        {
            (name->*c.setGridLine)(drawn);
            control->Redraw();
            screen.push_back(CapturePicture(*control));
            PrintDirect(std::string("grid-") + c.rows + (drawn ? "-drawn" : "-hidden"));
            paper.push_back(PrintedPagePicture(view->outputFile, 1));
        }
        (name->*c.setGridLine)(TRUE);
        ASSERT_GT(paper[0].Width(), 0) << c.rows;
        // Only the line beside the record row's first cell goes: one unit wide (on paper
        // it may fall on two pixels of the picture) and as high as the row (on paper give
        // or take a unit of the printer's font metrics); the body rows keep theirs.
        int rowHeight = CRect(c.recordRow->GetRect()).Height();
        ASSERT_GT(rowHeight, 0) << c.rows;
        for (const auto& pictures : {std::make_pair("screen", &screen), std::make_pair("paper", &paper)})
        {
            PictureDifference difference = Compare((*pictures.second)[0], (*pictures.second)[1]);
            ASSERT_FALSE(difference.columns.empty()) << c.rows << " on " << pictures.first;
            int width = *difference.columns.rbegin() - *difference.columns.begin() + 1;
            EXPECT_LE(width, pictures.second == &screen ? 1 : 2) << c.rows << " on " << pictures.first;
            int height = *difference.rows.rbegin() - *difference.rows.begin() + 1;
            EXPECT_NEAR(height, rowHeight, 2) << c.rows << " on " << pictures.first;
            EXPECT_EQ(static_cast<int>(difference.rows.size()), height) << c.rows << " on " << pictures.first;
        }
    }
}

namespace
{
// Looks at the format buttons of the page setup dialog of this thread, then cancels it.
struct PageSetupLook
{
    static int iconButtons;    // buttons showing the codes icon
    static int iconPixels;     // black pixels of the icon drawn on the buttons
    static bool seen;

    static void CALLBACK Inspect(HWND, UINT, UINT_PTR timer, DWORD)
    {
        HWND dialog = ::FindWindowA(nullptr, "Page Setup");
        if (!dialog || !::IsWindowVisible(dialog))
            return;
        ::KillTimer(nullptr, timer);
        seen = true;
        HANDLE icon = ::LoadImageA(::GetModuleHandleA(nullptr), MAKEINTRESOURCEA(GRZ_IDI_PAGEFORMAT_CODES), IMAGE_ICON,
                                   16, 16, LR_SHARED);
        for (int id : {GRZ_IDC_HEADER_FORMAT_BUTTON, GRZ_IDC_FOOTER_FORMAT_BUTTON})
        {
            HWND button = ::GetDlgItem(dialog, id);
            if (icon && (::GetWindowLongA(button, GWL_STYLE) & BS_ICON) &&
                reinterpret_cast<HANDLE>(::SendMessageA(button, BM_GETIMAGE, IMAGE_ICON, 0)) == icon)
                ++iconButtons;
            Picture picture = CapturePicture(button);
            CRect inside(3, 3, picture.Width() - 3, picture.Height() - 3);
            iconPixels += picture.CountPixels(RGB(0, 0, 0), inside);
        }
        ::SendMessageA(::GetDlgItem(dialog, IDCANCEL), BM_CLICK, 0, 0);
    }
};
int PageSetupLook::iconButtons = 0;
int PageSetupLook::iconPixels = 0;
bool PageSetupLook::seen = false;
} // namespace

TEST_F(PrintingTest, PageSetupFormatButtonsShowTheCodesIcon)
{
    Header()->SetFormatString("&w");
    UINT_PTR timer = ::SetTimer(nullptr, 0, 50, PageSetupLook::Inspect);
    view->SendMessage(WM_COMMAND, ID_FILE_PAGE_SETUP);
    ::KillTimer(nullptr, timer);
    ASSERT_TRUE(PageSetupLook::seen);
    EXPECT_EQ(PageSetupLook::iconButtons, 2);
    // The arrow of each button: far more than a caption's few black pixels.
    EXPECT_GT(PageSetupLook::iconPixels, 2 * 20);
    // Cancelled: the format stays.
    EXPECT_STREQ(Header()->GetFormatString(), "&w");
}

TEST_F(PrintingTest, ThePrintDialogShowsExactlyWhenTheViewDoesNotPrintDirect)
{
    AddRows(2);
    struct Case
    {
        UINT command;
        BOOL direct;
        bool dialog;
    };
    const Case cases[] = {
        {ID_FILE_PRINT, FALSE, true},
        {ID_FILE_PRINT, TRUE, false},
        {ID_FILE_PRINT_DIRECT, FALSE, true},
        {ID_FILE_PRINT_DIRECT, TRUE, false},
    };
    for (const Case& c : cases)
    {
        std::string name = std::string(c.command == ID_FILE_PRINT ? "print" : "print-direct") +
                           (c.direct ? " with PrintDirect" : " without PrintDirect");
        view->SetPrintDirect(c.direct);
        PrintDialogAnswer::chooseSelection = false;
        PrintDialogAnswer::selectionOffered = -1;
        view->outputFile = PrintOutputPath("direct.ps");
        ::DeleteFileA(view->outputFile.c_str());
        UINT_PTR timer = ::SetTimer(nullptr, 0, 50, PrintDialogAnswer::Answer);
        view->SendMessage(WM_COMMAND, c.command);
        ::KillTimer(nullptr, timer);
        EXPECT_EQ(c.dialog, PrintDialogAnswer::selectionOffered != -1) << name;
        EXPECT_EQ(PrintedPageTexts(view->outputFile).size(), 1u) << name;
    }
}

namespace
{
bool IsDark(COLORREF color)
{
    return GetRValue(color) + GetGValue(color) + GetBValue(color) < 200;
}

// The first and last lines of a printed page that are dark over a third of its width:
// the top and bottom of the report's frame.
std::pair<int, int> FrameLines(const Picture& page)
{
    std::vector<int> lines;
    for (int y = 0; y < page.Height(); ++y)
    {
        int dark = 0;
        for (int x = 0; x < page.Width(); ++x)
            dark += IsDark(page.At(x, y));
        if (dark > page.Width() / 3)
            lines.push_back(y);
    }
    return lines.empty() ? std::make_pair(-1, -1) : std::make_pair(lines.front(), lines.back());
}
} // namespace

TEST_F(PrintingTest, AClearedPageHeaderAndFooterPrintNothingAndGiveTheirRoomBack)
{
    AddRows(3);
    ASSERT_EQ(PrintDirect("never-headed").size(), 1u);
    std::pair<int, int> plain = FrameLines(PrintedPagePicture(view->outputFile, 1));
    ASSERT_GE(plain.first, 0);

    Header()->SetFormatString("Cleared header");
    Footer()->SetFormatString("Cleared footer");
    std::vector<std::string> headed = PrintDirect("headed");
    ASSERT_EQ(headed.size(), 1u);
    EXPECT_NE(headed[0].find("Cleared header"), std::string::npos) << headed[0];
    std::pair<int, int> narrowed = FrameLines(PrintedPagePicture(view->outputFile, 1));
    EXPECT_GT(narrowed.first, plain.first);
    EXPECT_LT(narrowed.second, plain.second);

    Header()->SetFormatString("");
    Footer()->SetFormatString("");
    std::vector<std::string> cleared = PrintDirect("cleared");
    ASSERT_EQ(cleared.size(), 1u);
    EXPECT_EQ(cleared[0].find("Cleared"), std::string::npos) << cleared[0];
    EXPECT_EQ(RowsOn(cleared[0]), RowNames(1, 3));
    EXPECT_EQ(FrameLines(PrintedPagePicture(view->outputFile, 1)), plain) << "the body stays pushed in";
}

TEST_F(PrintingTest, APageWithNoRoomForARowPrintsOneRowPerPageAndTheJobEnds)
{
    AddRows(3);
    // The printable height of the default printer's page, in units of the report.
    char printer[256] = {};
    DWORD size = sizeof(printer);
    ASSERT_TRUE(::GetDefaultPrinterA(printer, &size));
    HDC printerDC = ::CreateDCA(nullptr, printer, nullptr, nullptr);
    ASSERT_TRUE(printerDC);
    int pageHeight = ::MulDiv(::GetDeviceCaps(printerDC, VERTRES), 96, ::GetDeviceCaps(printerDC, LOGPIXELSY));
    ::DeleteDC(printerDC);

    CGRZReportViewPrintOptions* options = view->GetPrintOptions();
    const CRect defaultMargins = options->GetMargins();
    // A top margin that leaves 12 units of the page: less than the column header needs.
    int leftOver = pageHeight - 12;
    int topMargin = options->UsesInches() ? leftOver * 1000 / 96 : leftOver * 2540 / 96;
    std::string tallHeader;
    for (int line = 0; line < 150; ++line)
        tallHeader += "Header line\\n";
    struct Case
    {
        const char* name;
        bool tallHeader;
        const char* footer;
    };
    const Case cases[] = {
        {"tall-header", true, ""},
        {"tall-header-counted", true, "&p of &P"},
        {"narrow-margins", false, ""},
        {"narrow-margins-counted", false, "&p of &P"},
    };
    for (const Case& c : cases)
    {
        Header()->SetFormatString(c.tallHeader ? tallHeader.c_str() : "");
        Footer()->SetFormatString(c.footer);
        CRect margins = defaultMargins;
        if (!c.tallHeader)
            margins.SetRect(defaultMargins.left, topMargin, defaultMargins.right, 0);
        options->SetMargins(margins);
        view->pagesPrinted = 0;
        view->pageLimit = 40;
        view->ranAway = false;
        std::vector<std::string> pages = PrintDirect(c.name);
        EXPECT_FALSE(view->ranAway) << c.name << ": the job did not end by itself";
        EXPECT_EQ(pages.size(), 3u) << c.name;
        EXPECT_EQ(view->lastPageStarts, (std::vector<UINT>{0, 1, 2, 3})) << c.name;
    }
    EXPECT_TRUE(RenderPrintedPage(PrintOutputPath("narrow-margins.ps"), 1, PrintOutputPath("narrow-margins.png")));
}

TEST_F(PrintingTest, AutoSizedColumnsPrintAtTheWidthsTheyShareInTheHeader)
{
    // 10, 200 and 200 in 41 units: the first keeps its minimum of 10, and what it did not
    // take goes on to the others, 15 and the remaining 16.
    control->GetColumns()->RemoveAll();
    for (int n = 0; n < 3; ++n)
        control->GetColumns()->Add(new CGRZReportColumn(n, "", n == 0 ? 10 : 200));
    control->GetRecords()->Add(MakeRecord({"", "", ""}));
    control->RebuildRows();
    control->GetPaintManager()->ChangeGridStyle(TRUE, CGRZReportPaintManager::gridSolid);

    // A page of 43 units: a frame unit on each side leaves 41 for the columns.
    Canvas page(43, 120);
    page.GetDC()->SetPrinting(TRUE);
    CPrintInfo info;
    info.m_nCurPage = 1;
    view->PrintPage(page.GetDC(), &info, CRect(0, 0, 43, 120), 0);

    // The row's vertical grid lines stand in the last unit of each column.
    int rowMiddle = 3 + control->GetPaintManager()->MeasureHeaderRow(control, page.GetDC()) + control->rowHeight / 2;
    Picture picture = page.Snapshot();
    std::vector<int> rightEdges;
    for (int x = 1; x < 42; ++x)
        if (picture.At(x, rowMiddle) != RGB(255, 255, 255))
            rightEdges.push_back(x + 1);
    ASSERT_EQ(rightEdges.size(), 3u) << Trace(picture, 0, rowMiddle, 1, 0, 43, RGB(255, 255, 255));
    std::vector<int> widths = {rightEdges[0] - 1, rightEdges[1] - rightEdges[0], rightEdges[2] - rightEdges[1]};
    EXPECT_EQ(widths, (std::vector<int>{10, 15, 16}));
}

namespace
{
// What a printed page shows from top to bottom: "Row..." for a row, "Value: ..." for a
// group caption.
std::vector<std::string> LinesOn(const std::string& page)
{
    std::vector<std::pair<size_t, std::string>> found;
    for (size_t at = page.find("Row"); at != std::string::npos; at = page.find("Row", at + 3))
        found.emplace_back(at, page.substr(at, 6));
    for (size_t at = page.find("Value: "); at != std::string::npos; at = page.find("Value: ", at + 7))
        found.emplace_back(at, page.substr(at, 10));
    std::sort(found.begin(), found.end());
    std::vector<std::string> lines;
    for (const auto& line : found)
        lines.push_back(line.second);
    return lines;
}
} // namespace

TEST_F(PrintingTest, AGroupCaptionIsNeverLeftAloneAtTheBottomOfAPage)
{
    control->groupRowHeight = control->rowHeight;
    control->GetColumns()->GetGroupsOrder()->Add(control->GetColumns()->GetAt(1));
    // Groups of one row after a first group of one or of two: with rows and captions of one
    // height, one of the two puts a caption where a page would break.
    for (int firstGroup : {1, 2})
    {
        control->GetRecords()->RemoveAll();
        int row = 0;
        for (int group = 1; group <= 80; ++group)
            for (int n = 0; n < (group == 1 ? firstGroup : 1); ++n)
            {
                char name[16];
                char key[16];
                std::snprintf(name, sizeof(name), "Row%03d", ++row);
                std::snprintf(key, sizeof(key), "g%02d", group);
                control->GetRecords()->Add(MakeRecord({name, key}));
            }
        control->RebuildRows();
        std::string job = "groups-" + std::to_string(firstGroup);
        std::vector<std::string> pages = PrintDirect(job);
        ASSERT_GE(pages.size(), 2u) << job;
        std::vector<std::string> printed;
        for (size_t n = 0; n < pages.size(); ++n)
        {
            std::vector<std::string> lines = LinesOn(pages[n]);
            ASSERT_FALSE(lines.empty()) << job << ", page " << n + 1;
            EXPECT_EQ(lines.back().rfind("Row", 0), 0u) << job << ": page " << n + 1 << " ends on " << lines.back();
            std::vector<std::string> rows = RowsOn(pages[n]);
            printed.insert(printed.end(), rows.begin(), rows.end());
        }
        EXPECT_EQ(printed, RowNames(1, row)) << job;
        EXPECT_TRUE(RenderPrintedPage(view->outputFile, 1, PrintOutputPath(job + ".png")));
    }
}

TEST_F(PrintingTest, AWrappedRowPrintsWholeAtTheHeightItsPrintedWidthNeeds)
{
    // A name column much wider than the page: it prints squeezed, so its text wraps into
    // more lines on paper than at its own width.
    control->rowHeight = 0;
    control->GetColumns()->RemoveAll();
    CGRZReportColumn* name = control->GetColumns()->Add(new CGRZReportColumn(0, "Name", 400));
    control->GetColumns()->Add(new CGRZReportColumn(1, "Value", 80));
    name->SetAlignment(DT_LEFT | DT_WORDBREAK);
    CGRZReportPaintManager* paintManager = control->GetPaintManager();
    paintManager->SetUniformRowHeight(FALSE);
    paintManager->ChangeGridStyle(FALSE, CGRZReportPaintManager::gridSolid);
    paintManager->ChangeGridStyle(TRUE, CGRZReportPaintManager::gridSolid);
    const char* text = "The quarterly figures were gathered from every branch office and checked twice "
                       "before they went into this summary for the board of directors";
    control->GetRecords()->Add(MakeRecord({text, "x"}));
    control->GetRecords()->Add(MakeRecord({"Second", "y"}));
    control->RebuildRows();
    Header()->SetFormatString("");
    Footer()->SetFormatString("");

    // A page of 202 units: a frame unit on each side leaves 200 for the columns.
    const int pageWidth = 202;
    Canvas page(pageWidth, 400);
    CDC* dc = page.GetDC();
    dc->SetPrinting(TRUE);
    CPrintInfo info;
    info.m_nCurPage = 1;
    view->PrintPage(dc, &info, CRect(0, 0, pageWidth, 400), 0);
    Picture picture = page.Snapshot();

    // What the text needs at the printed width: its caption has 2 units of room on
    // either side.
    int nameWidth = name->GetAutoWidth(pageWidth - 2);
    ASSERT_LT(nameWidth, name->GetWidth());
    CRect needed(0, 0, nameWidth - 4, 0);
    int lineHeight = 0;
    {
        CDCSelection font(*dc, paintManager->GetTextFont());
        dc->DrawText(text, needed, DT_CALCRECT | DT_WORDBREAK | DT_NOPREFIX);
        TEXTMETRICA metrics = {};
        ::GetTextMetricsA(*dc, &metrics);
        lineHeight = metrics.tmHeight;
    }
    int lines = needed.Height() / lineHeight;
    ASSERT_GE(lines, 4) << "the text should wrap on paper";

    // The row's bottom grid line, found down the right end of the value column.
    const COLORREF grid = paintManager->GetGridColor();
    int rowTop = 3 + paintManager->MeasureHeaderRow(control, dc);
    int probeX = pageWidth - 5;
    int rowBottomLine = -1;
    for (int y = rowTop; y < picture.Height() && rowBottomLine < 0; ++y)
        if (picture.At(probeX, y) == grid)
            rowBottomLine = y;
    ASSERT_GT(rowBottomLine, rowTop) << Trace(picture, probeX, rowTop, 0, 1, 150, grid);
    int expectedHeight = std::max(paintManager->GetRowHeight(), needed.Height() + 5) + 1;
    EXPECT_EQ(rowBottomLine + 1 - rowTop, expectedHeight);

    // Every line of the text is inked above that grid line, one band of ink per line,
    // and the next row's text starts below it.
    auto inkedRows = [&](int top, int bottom) {
        std::vector<bool> inked;
        for (int y = top; y < bottom; ++y)
        {
            bool any = false;
            for (int x = 3; x < 1 + nameWidth - 2 && !any; ++x)
            {
                COLORREF colour = picture.At(x, y);
                any = colour != RGB(255, 255, 255) && colour != grid;
            }
            inked.push_back(any);
        }
        return inked;
    };
    std::vector<bool> firstRow = inkedRows(rowTop, rowBottomLine);
    int bands = 0;
    for (size_t y = 0; y < firstRow.size(); ++y)
        if (firstRow[y] && (y == 0 || !firstRow[y - 1]))
            ++bands;
    EXPECT_EQ(bands, lines);
    std::vector<bool> secondRow = inkedRows(rowBottomLine + 1, rowBottomLine + 1 + paintManager->GetRowHeight());
    EXPECT_TRUE(std::find(secondRow.begin(), secondRow.end(), true) != secondRow.end())
        << "the second row's text should stand below the first row";

    // The same report through a real job on a page squeezed by its margins, to look at.
    CGRZReportViewPrintOptions* options = view->GetPrintOptions();
    int side = options->UsesInches() ? 270 * 1000 / 96 : 270 * 2540 / 96;
    CRect margins = options->GetMargins();
    options->SetMargins(CRect(side, margins.top, side, margins.bottom));
    std::vector<std::string> pages = PrintDirect("wrapped");
    ASSERT_EQ(pages.size(), 1u);
    EXPECT_NE(pages[0].find("Second"), std::string::npos) << pages[0];
    EXPECT_TRUE(RenderPrintedPage(view->outputFile, 1, PrintOutputPath("wrapped.png")));
}

namespace
{
// What the pages of a report look like: where each page of a real job starts, and the
// first page drawn on a canvas of 1/96-inch units (row heights and column widths on
// paper, by its grid lines).
struct PageLayout
{
    std::vector<UINT> pageStarts;
    Picture firstPage{0, 0, {}};
};

// The sizes the control paints its screen with.
struct ScreenMetrics
{
    int rowHeight;
    int headerRowHeight;
    LONG textFontHeight;
    LONG captionFontHeight;
    bool operator==(const ScreenMetrics& other) const
    {
        return rowHeight == other.rowHeight && headerRowHeight == other.headerRowHeight &&
               textFontHeight == other.textFontHeight && captionFontHeight == other.captionFontHeight;
    }
};

LONG FontHeight(CFont* font)
{
    LOGFONTA logFont = {};
    font->GetLogFont(&logFont);
    return logFont.lfHeight;
}

ScreenMetrics MetricsOf(CGRZReportPaintManager* paintManager)
{
    return {paintManager->GetRowHeight(), paintManager->GetHeaderRowHeight(),
            FontHeight(paintManager->GetTextFont()), FontHeight(paintManager->GetCaptionFont())};
}
} // namespace

TEST_F(PrintingTest, PagesLayOutAsAt96DpiWhateverTheScreensDpi)
{
    // Rows of the paint manager's own height, in groups, under grid lines. The columns
    // keep the widths they are given, which the screen would share out again at each DPI.
    control->rowHeight = 0;
    control->GetReportHeader()->SwitchAutoColumnSizing(FALSE);
    control->GetColumns()->GetGroupsOrder()->Add(control->GetColumns()->GetAt(1));
    for (int n = 1; n <= 150; ++n)
    {
        char name[16];
        std::snprintf(name, sizeof(name), "Row%03d", n);
        control->GetRecords()->Add(MakeRecord({name, n % 3 == 0 ? "third" : "other"}));
    }
    control->RebuildRows();
    CGRZReportPaintManager* paintManager = control->GetPaintManager();
    paintManager->ChangeGridStyle(FALSE, CGRZReportPaintManager::gridSolid);
    paintManager->ChangeGridStyle(TRUE, CGRZReportPaintManager::gridSolid);
    Header()->SetFormatString("&w");
    Footer()->SetFormatString("&bPage &p of &P");

    auto layOut = [&](const std::string& job) {
        PageLayout layout;
        EXPECT_GE(PrintDirect(job).size(), 2u) << job;
        layout.pageStarts = view->lastPageStarts;
        Canvas page(400, 600);
        page.GetDC()->SetPrinting(TRUE);
        CPrintInfo info;
        info.m_nCurPage = 1;
        view->PrintPage(page.GetDC(), &info, CRect(0, 0, 400, 600), 0);
        layout.firstPage = page.Snapshot();
        EXPECT_TRUE(RenderPrintedPage(view->outputFile, 1, PrintOutputPath(job + ".png")));
        return layout;
    };

    const CDpi screenDpi = control->GetDpi();
    EXPECT_EQ(screenDpi, CDpi::ForWindow(*control));
    const ScreenMetrics screen = MetricsOf(paintManager);
    // Named after the screen's DPI: the runs at other DPIs write beside this one.
    const std::string job = "dpi-" + std::to_string(screenDpi.Get());
    PageLayout atScreenDpi = layOut(job);
    EXPECT_TRUE(MetricsOf(paintManager) == screen) << "printing left the screen's sizes changed";

    control->ApplyDpi(CDpi());
    // The page header's own font is the system's at 96 DPI too, as the rows' is there.
    EXPECT_EQ(Header()->GetFont().lfHeight, FontHeight(paintManager->GetTextFont()));
    PageLayout atDesignDpi = layOut(job + "-at-96");
    control->ApplyDpi(screenDpi);
    EXPECT_TRUE(MetricsOf(paintManager) == screen);

    EXPECT_EQ(atScreenDpi.pageStarts, atDesignDpi.pageStarts) << "rows per page differ at " << screenDpi.Get();
    EXPECT_TRUE(atScreenDpi.firstPage == atDesignDpi.firstPage)
        << "the first page is drawn otherwise at " << screenDpi.Get() << " DPI than at 96";
}
