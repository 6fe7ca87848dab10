// Tooltips and the cell tip: which text the standard tooltip gets for headers, cells and
// group rows, and when and where the cell tip shows a cut-off caption.
#include "tests/links/LinksFixture.h"

#include "framework/windows/DC.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/parts/ToolTipContext.h"

#include <cstdlib>
#include <string>

namespace {

// Reads back two different windows: ToolText asks the standard tooltip control for its text, while
// TipShown and TipRect look at the cell tip, the control's own window for cut-off captions. The
// tests lay out and paint before they hover, as CellRect has nothing to point at until the row has
// been placed.
class TipTest : public LinksTest
{
protected:
    // The cell tip stays hidden while another top-level window is active, so the owner window has
    // to be in front before a test hovers.
    TipTest()
    {
        ::SetForegroundWindow(owner);
        ::SetActiveWindow(owner);
    }

    // Gives the caption's width in pixels as drawn in the control's text font, the number from
    // which expected tip widths are derived.
    int CaptionWidth(const char* text)
    {
        CClientDC dc(&control);
        // Without the text font selected, the DC would measure with its default font. Declared
        // after the DC, the selection is also destroyed before it.
        CDCSelection font(dc, paintManager->GetTextFont());
        return dc.GetTextExtent(text).cx;
    }

    // The text of the tool the tooltip context registered last; empty without one.
    std::string ToolText()
    {
        // An empty result can mean that no tooltip window exists, that no tool is registered, or
        // that the tool's text is empty; a test comparing with "" does not tell these apart.
        CGRZToolTipContext* context = control.GetToolTipContext();
        if (!context->GetToolTipWindow() || !context->GetLastTool().hwnd)
            return "";
        char buffer[256] = {};
        // TTM_GETTEXT finds the tool by the pair of window handle and id, so both must be those
        // the context registered. The control then copies the text into the buffer, which starts
        // zeroed and so reads as empty if nothing is written.
        TOOLINFOA info = {};
        info.cbSize = sizeof(info);
        info.hwnd = context->GetLastTool().hwnd;
        info.uId = context->GetLastTool().uId;
        info.lpszText = buffer;
        ::SendMessageA(context->GetToolTipWindow(), TTM_GETTEXTA, sizeof(buffer), reinterpret_cast<LPARAM>(&info));
        return buffer;
    }

    // The handle is tested first, so the visibility call is made only for a tip that already has a
    // window.
    BOOL TipShown() { return control.GetCellTip()->GetSafeHwnd() && control.GetCellTip()->IsWindowVisible(); }

    // In screen coordinates; a cell rectangle must go through ClientToScreen before it is compared
    // with this one.
    CRect TipRect()
    {
        CRect rect;
        control.GetCellTip()->GetWindowRect(rect);
        return rect;
    }

    CPoint CellCentre() { return CellRect().CenterPoint(); }

    // Moves the real cursor as well as sending the message. `keys` takes MK_ flags, which travel
    // with the mouse message.
    void HoverCell(UINT keys = 0) { MoveMouse(CellCentre().x, CellCentre().y, keys); }
};

TEST_F(TipTest, AHeaderTooltipOffersToSortByTheColumn)
{
    ShowCaption("text");
    ShowAndPaint();
    // A point inside the header, 20 pixels along it, which falls within the 200 pixel wide column.
    CPoint point = InHeader(20);
    MoveMouse(point.x, point.y);
    EXPECT_EQ("Sort by: Subject", ToolText());
    // The column's address serves as the tool's id, so a different header is a different tool to
    // the tooltip control.
    EXPECT_EQ(reinterpret_cast<UINT_PTR>(column), control.GetToolTipContext()->GetLastTool().uId);
}

TEST_F(TipTest, ACellTooltipComesFromTheItemAndTheOwnerMayChangeIt)
{
    ShowCaption("text");
    item->SetTooltip("from the item");
    ShowAndPaint();
    HoverCell();
    EXPECT_EQ("from the item", ToolText());
    // Stops the test here if the owner was not asked, since the next lines read the last
    // notification's record.
    ASSERT_GT(owner.CountOf(GRZN_CELLTOOLTIP), 0);
    const auto& asked = owner.LastOf(GRZN_CELLTOOLTIP)->As<GRZ_NOTIFY_TOOLTIP>();
    EXPECT_EQ(item, asked.item);
    EXPECT_EQ(row, asked.row);

    // Installed after the first hover, so the item's own text has been seen before the owner
    // starts to replace it. The handler writes through the record's `text` pointer, and what it
    // leaves there is what the tooltip shows.
    owner.OnNotification(GRZN_CELLTOOLTIP, [](NMHDR* header) {
        *reinterpret_cast<GRZ_NOTIFY_TOOLTIP*>(header)->text = "from the owner";
    });
    // One pixel to the right is still the same cell and the same tool, so this move alone is not
    // expected to bring the new text.
    MoveMouse(CellCentre().x + 1, CellCentre().y);
    // The same tool keeps its text until it changes; another cell asks again.
    CPoint header = InHeader(20);
    MoveMouse(header.x, header.y);
    HoverCell();
    EXPECT_EQ("from the owner", ToolText());
}

TEST_F(TipTest, AGroupRowShowsItsCaptionAsTooltip)
{
    // ShowCaption is not used here, so the fixture's column, row and item stay null and CellRect
    // must not be called; the test goes through Row(0) instead.
    AddColumn("Subject", 200);
    AddGroupRow("From: Ann", {MakeRecord({"one"})});
    ShowRows();
    Paint();
    CRect rect = Row(0)->GetRect();
    MoveMouse(rect.left + 50, rect.CenterPoint().y);
    EXPECT_EQ("From: Ann", ToolText());
    // The caption of a group row reaches the tooltip without the owner being asked, unlike a
    // cell's text.
    EXPECT_EQ(0, owner.CountOf(GRZN_CELLTOOLTIP));
}

TEST_F(TipTest, ACaptionOnePixelTooWideGetsATipOnePixelOutAndSixWiderThanItsText)
{
    const char* caption = "A subject long enough";
    struct Case
    {
        // With 4 spare pixels the text just fits; with 3 it is one pixel short and counts as cut
        // off. A text 120 wide thus needs a column of 124.
        int extra; // column width less the text width
        bool tip;
    };
    for (Case test : {Case{4, false}, Case{3, true}})
    {
        // Each case gets a window of its own, since the column width is set from a measurement
        // made in that window and a tip left by the previous case would spoil the result.
        ReportWindow window;
        // Away from the screen's edge, which would move the tip.
        window.owner.SetWindowPos(nullptr, 50, 50, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
        ::SetForegroundWindow(window.owner);
        // One pixel decides the outcome, so the column must keep exactly the width computed below
        // and not be stretched to fill the control.
        window.FixColumnWidths();
        int textWidth = 0;
        {
            // The inner block releases the DC and its font selection before the columns are added.
            CClientDC dc(&window.control);
            CDCSelection font(dc, window.paintManager->GetTextFont());
            textWidth = dc.GetTextExtent(caption).cx;
        }
        window.AddColumn("Subject", textWidth + test.extra, FALSE);
        window.AddColumn("Other", 100, FALSE);
        window.control.GetPlainRows()->Add(window.MakeRow(window.AddRecord({caption, "x"})));
        window.ShowRows();
        window.Paint();
        CRect cell = ReportWindow::Cell(window.Row(0), window.Column("Subject"));
        POINT screen = cell.CenterPoint();
        ::ClientToScreen(window.control, &screen);
        ::SetCursorPos(screen.x, screen.y);
        SendMouse(window.control, WM_MOUSEMOVE, cell.CenterPoint().x, cell.CenterPoint().y);

        CGRZReportTip* tip = window.control.GetCellTip();
        BOOL shown = tip->GetSafeHwnd() && tip->IsWindowVisible();
        EXPECT_EQ(test.tip, shown != FALSE) << "extra " << test.extra;
        if (!shown)
            continue;
        // The cell is in client coordinates and the tip's rectangle in screen ones, so a copy is
        // converted for the comparison.
        CRect screenCell = cell;
        window.control.ClientToScreen(screenCell);
        CRect rect;
        tip->GetWindowRect(rect);
        // A cell at screen point 100, 200 with a text 120 wide gets a tip from 99, 199 that is 126
        // wide and so ends at 225. The bottom edge stays level with the cell's.
        EXPECT_EQ(screenCell.left - 1, rect.left);
        EXPECT_EQ(screenCell.top - 1, rect.top);
        EXPECT_EQ(textWidth + 6, rect.Width());
        EXPECT_EQ(screenCell.bottom, rect.bottom);
        EXPECT_STREQ(caption, tip->GetText());
        // It paints itself in the tooltip colours: a frame in the text colour around the
        // background colour.
        PumpMessages();
        // Pixels are read from the screen itself, in the same coordinates as the tip's rectangle.
        // The messages pumped just before let the tip paint first.
        HDC screenDC = ::GetDC(nullptr);
        COLORREF frame = ::GetPixel(screenDC, rect.left, rect.top + rect.Height() / 2);
        // One pixel in from both edges lies just past the one pixel frame, in the corner, where
        // the background shows.
        COLORREF inside = ::GetPixel(screenDC, rect.left + 1, rect.top + 1);
        ::ReleaseDC(nullptr, screenDC);
        EXPECT_EQ(::GetSysColor(COLOR_INFOTEXT), frame);
        EXPECT_EQ(::GetSysColor(COLOR_INFOBK), inside);
    }
}

TEST_F(TipTest, NoCellTipWithShiftOrCtrlForWrappedColumnsOrWithATooltipText)
{
    const char* caption = "A subject far too long for its narrow column";
    struct Case
    {
        const char* name;
        UINT keys;
        int alignment;
        const char* tooltip;
        bool tip;
    };
    // Each later case differs from the plain one in a single setting. The plain case proves that
    // this caption does get a tip in this column, so a missing tip elsewhere comes from that one
    // setting.
    const Case cases[] = {
        {"plain", 0, DT_LEFT, "", true},
        {"shift", MK_SHIFT, DT_LEFT, "", false},
        {"ctrl", MK_CONTROL, DT_LEFT, "", false},
        {"word break", 0, DT_LEFT | DT_WORDBREAK, "", false},
        {"tooltip text", 0, DT_LEFT, "short", false},
        {"one space", 0, DT_LEFT, " ", false},
    };
    for (const Case& test : cases)
    {
        ReportWindow window;
        ::SetForegroundWindow(window.owner);
        window.FixColumnWidths();
        window.AddColumn("Subject", 80, FALSE)->SetAlignment(test.alignment);
        CGRZReportRecord* one = window.AddRecord({caption});
        one->GetItem(0)->SetTooltip(test.tooltip);
        window.control.GetPlainRows()->Add(window.MakeRow(one));
        window.ShowRows();
        window.Paint();
        CRect cell = ReportWindow::Cell(window.Row(0), window.Column("Subject"));
        POINT screen = cell.CenterPoint();
        ::ClientToScreen(window.control, &screen);
        ::SetCursorPos(screen.x, screen.y);
        // Shift and Ctrl are given as the message's key flags, together with the move that would
        // otherwise bring up the tip.
        SendMouse(window.control, WM_MOUSEMOVE, cell.CenterPoint().x, cell.CenterPoint().y, test.keys);
        CGRZReportTip* tip = window.control.GetCellTip();
        EXPECT_EQ(test.tip, tip->GetSafeHwnd() && tip->IsWindowVisible()) << test.name;
    }
}

TEST_F(TipTest, NoCellTipWhileAnEditRunsEvenWithOnlyButtonsAndNoEditBox)
{
    enum Editor
    {
        noEdit,
        expandButton,
        spinButton,
        editBox,
    };
    struct Case
    {
        const char* name;
        Editor editor;
        bool tip;
    };
    // The first case is the control: the same cut-off subject does get its tip as long as no edit
    // has been started.
    const Case cases[] = {
        {"no edit", noEdit, true},
        {"expand button only", expandButton, false},
        {"spin button only", spinButton, false},
        {"edit box", editBox, false},
    };
    for (const Case& test : cases)
    {
        ReportWindow window;
        ::SetForegroundWindow(window.owner);
        window.FixColumnWidths();
        CGRZReportColumn* subject = window.AddColumn("Subject", 80, FALSE);
        CGRZReportColumn* other = window.AddColumn("Other", 80, FALSE);
        window.control.GetPlainRows()->Add(window.MakeRow(window.AddRecord({"A subject far too long", "short"})));
        window.control.SetAllowEdit(TRUE);
        CGRZReportRecordItemEditOptions* options = other->GetEditOptions();
        if (test.editor == expandButton)
            options->AppendExpandButton();
        if (test.editor == spinButton)
            options->AppendSpinButton();
        // With text editing off, the button cases start an edit that has no edit box, so a check
        // for an edit box alone would miss them.
        options->m_textEditing = test.editor == editBox;
        window.ShowRows();
        window.Paint();
        if (test.editor != noEdit)
        {
            // Row first, then column, then F2: the key starts the edit in the focused cell, so
            // both must be in place before it is sent.
            window.control.FocusRow(window.Row(0));
            window.control.FocusColumn(other);
            SendKey(window.control, VK_F2);
            // Separates an edit that did not start from a tip that wrongly showed during one.
            ASSERT_NE(nullptr, window.control.GetActiveEditItem()) << test.name;
        }
        // The cut-off subject beside the edited cell.
        CRect cell = ReportWindow::Cell(window.Row(0), subject);
        POINT screen = cell.CenterPoint();
        ::ClientToScreen(window.control, &screen);
        ::SetCursorPos(screen.x, screen.y);
        SendMouse(window.control, WM_MOUSEMOVE, cell.CenterPoint().x, cell.CenterPoint().y);
        CGRZReportTip* tip = window.control.GetCellTip();
        EXPECT_EQ(test.tip, tip->GetSafeHwnd() && tip->IsWindowVisible()) << test.name;
    }
}

TEST_F(TipTest, OneSpaceFromTheOwnerSuppressesTheTooltipAndTheTip)
{
    ShowCaption("A subject far too long for its narrow column", 80);
    item->SetTooltip("has a tooltip");
    // The item has a text and the caption is cut off, so either could show something. A single
    // space from the owner holds back both, where an empty text would let the cell tip through.
    owner.OnNotification(GRZN_CELLTOOLTIP, [](NMHDR* header) {
        *reinterpret_cast<GRZ_NOTIFY_TOOLTIP*>(header)->text = " ";
    });
    ShowAndPaint();
    HoverCell();
    EXPECT_EQ("", ToolText());
    EXPECT_FALSE(TipShown());
}

TEST_F(TipTest, AnOwnerThatEmptiesTheTooltipMakesTheCellTipShow)
{
    ShowCaption("A subject far too long for its narrow column", 80);
    item->SetTooltip("has a tooltip");
    // The handler must be in place before the hover, because the owner is asked at that moment.
    // Emptying the text removes the tooltip, and the cut-off caption then gets its cell tip.
    owner.OnNotification(GRZN_CELLTOOLTIP, [](NMHDR* header) {
        reinterpret_cast<GRZ_NOTIFY_TOOLTIP*>(header)->text->Empty();
    });
    ShowAndPaint();
    HoverCell();
    EXPECT_EQ("", ToolText());
    EXPECT_TRUE(TipShown());
}

TEST_F(TipTest, AClickHidesTheTipUntilTheMouseReachesAnotherCell)
{
    ShowCaption("A subject far too long for its narrow column", 80);
    // The second column and its item come after ShowCaption has added the row but before the
    // layout, so both cells are placed and painted together.
    AddColumn("Other", 80);
    record->AddItem(new CGRZReportRecordItemText("another subject far too long"));
    ShowAndPaint();
    HoverCell();
    ASSERT_TRUE(TipShown());

    // The click goes straight to the control at the point already hovered, so hiding the tip is
    // due to the buttons and not to a move.
    SendMouse(control, WM_LBUTTONDOWN, CellCentre().x, CellCentre().y, MK_LBUTTON);
    SendMouse(control, WM_LBUTTONUP, CellCentre().x, CellCentre().y);
    EXPECT_FALSE(TipShown());
    // A further move over the same cell must not bring the tip back; the click's effect lasts
    // until another cell is reached.
    HoverCell();
    EXPECT_FALSE(TipShown());

    CRect other = Cell(row, Column("Other"));
    MoveMouse(other.CenterPoint().x, other.CenterPoint().y);
    EXPECT_TRUE(TipShown());
    EXPECT_STREQ("another subject far too long", control.GetCellTip()->GetText());
}

TEST_F(TipTest, AClickThatReachesTheTipGoesOnToTheCellBelow)
{
    ShowCaption("A subject far too long for its narrow column", 80);
    ShowAndPaint();
    HoverCell();
    ASSERT_TRUE(TipShown());
    HWND tip = control.GetCellTip()->GetSafeHwnd();

    // Sent to the tip's own window in its client coordinates. The tip starts one pixel up and left
    // of the cell, so 5, 5 is still over the cell's corner.
    SendMouse(tip, WM_LBUTTONDOWN, 5, 5, MK_LBUTTON);
    SendMouse(tip, WM_LBUTTONUP, 5, 5);
    EXPECT_FALSE(TipShown());
    // Selection and focus show that the control handled the click as if the tip had not been in
    // the way.
    EXPECT_TRUE(row->IsSelected());
    EXPECT_EQ(row, control.GetFocusedRow());
}

TEST_F(TipTest, TheTipHidesWhenTheCursorLeavesTheCell)
{
    ShowCaption("A subject far too long for its narrow column", 80);
    ShowAndPaint();
    HoverCell();
    ASSERT_TRUE(TipShown());
    CPoint header = InHeader(20);
    MoveMouse(header.x, header.y);
    EXPECT_FALSE(TipShown());
    // Leaving the cell clears the tip's text as well as hiding its window.
    EXPECT_STREQ("", control.GetCellTip()->GetText());
}

TEST_F(TipTest, NoCellTipWhileAnotherTopLevelWindowIsActive)
{
    ShowCaption("A subject far too long for its narrow column", 80);
    ShowAndPaint();
    TestOwnerWindow other(50, 50);
    ::SetForegroundWindow(other);
    // Windows may refuse a request to change the foreground window; the test means nothing unless
    // this one was granted.
    ASSERT_EQ(other.GetSafeHwnd(), ::GetForegroundWindow());
    HoverCell();
    EXPECT_FALSE(TipShown());
}

TEST_F(TipTest, ATipPastTheWorkAreaIsShiftedToEndAtItsEdge)
{
    // The initializer fills cbSize, the first member, which GetMonitorInfo requires before the
    // call.
    MONITORINFO monitor = {sizeof(monitor)};
    ::GetMonitorInfoA(::MonitorFromWindow(owner, MONITOR_DEFAULTTOPRIMARY), &monitor);
    const RECT& work = monitor.rcWork;
    ShowCaption("A subject far too long for its narrow column", 80);
    // With a work area ending at 1920 the owner starts at 1860, so a tip for a long caption that
    // begins near there would run past the edge. The window moves before the hover, which is when
    // the tip is placed.
    owner.SetWindowPos(nullptr, work.right - 60, 0, 0, 0, SWP_NOSIZE | SWP_NOZORDER);
    ShowAndPaint();
    HoverCell();
    ASSERT_TRUE(TipShown());
    EXPECT_EQ(work.right, TipRect().right);
    // The tip is moved, not narrowed: it keeps the full text width plus 6.
    EXPECT_EQ(CaptionWidth("A subject far too long for its narrow column") + 6, TipRect().Width());
}

TEST_F(TipTest, ALongPreviewGetsAWrappedTipAsHighAsTheWholeText)
{
    ShowCaption("subject", 200);
    paintManager->SetPreviewMode(TRUE);
    // One line of preview leaves most of the long text cut off, which is what calls for the tip.
    paintManager->SetPreviewLineLimit(1);
    auto* preview = new CGRZReportRecordItemPreview("one two three four five six seven eight nine ten eleven twelve "
                                                    "thirteen fourteen fifteen sixteen seventeen eighteen");
    record->SetPreviewItem(preview);
    ShowAndPaint();
    CRect band = row->GetItemRect(preview);
    // An empty band would mean the preview was not laid out, and the hover point taken from it
    // would be meaningless.
    ASSERT_FALSE(band.IsRectEmpty());
    MoveMouse(band.CenterPoint().x, band.CenterPoint().y);

    ASSERT_TRUE(TipShown());
    EXPECT_TRUE(control.GetCellTip()->GetWrapText());
    const CRect& indent = paintManager->GetPreviewIndent();
    CRect screenBand = band;
    control.ClientToScreen(screenBand);
    // The tip covers the band between its indents and one pixel more on each side: a band from 0
    // to 200 with indents 20 and 10 gives 19 to 191.
    EXPECT_EQ(screenBand.left + indent.left - 1, TipRect().left);
    EXPECT_EQ(screenBand.right - indent.right + 1, TipRect().right);
    EXPECT_GT(TipRect().Height(), band.Height());
}

// The standard tooltip of a header and of a group row, once it shows, is as big as its one
// line of text, with that text in the middle, not a tall box with the text at its bottom.
TEST_F(TipTest, AStandardTooltipIsAsBigAsItsTextWithTheTextInTheMiddle)
{
    AddColumn("Subject", 200);
    AddGroupRow("From: Ann", {MakeRecord({"one"})});
    ShowRows();
    Paint();
    CGRZToolTipContext* context = control.GetToolTipContext();
    struct Case
    {
        CPoint point;
        const char* text;
    };
    // The points are computed after the layout, since both the header and the group row get their
    // rectangles from it.
    const Case cases[] = {{InHeader(20), "Sort by: Subject"},
                          {CPoint(50, CRect(Row(0)->GetRect()).CenterPoint().y), "From: Ann"}};
    for (const Case& test : cases)
    {
        MoveMouse(test.point.x, test.point.y);
        ASSERT_EQ(test.text, ToolText());
        HWND tooltip = context->GetToolTipWindow();
        // The tooltip control shows the tip after its own delay.
        for (int wait = 0; wait < 300 && !::IsWindowVisible(tooltip); ++wait)
        {
            ::Sleep(10);
            // The tooltip's delay is a timer that arrives as a message, so sleeping without
            // pumping would not bring it up. 300 rounds of 10 ms allow about three seconds.
            PumpMessages();
        }
        ASSERT_TRUE(::IsWindowVisible(tooltip)) << test.text;
        // Lets the tooltip finish painting before its picture is taken.
        PumpMessages();

        CSize text;
        {
            CClientDC dc(&control);
            // Measured in the tooltip's own font, which need not be the control's text font.
            CDCSelection font(dc, context->GetFont());
            text = dc.GetTextExtent(test.text);
        }
        CRect tip;
        ::GetWindowRect(tooltip, &tip);
        // A text 80 by 13 allows a tip at most 23 high and between 80 and 96 wide.
        EXPECT_LE(tip.Height(), text.cy + 10) << test.text;
        EXPECT_LE(tip.Width(), text.cx + 16) << test.text;
        EXPECT_GE(tip.Width(), text.cx) << test.text;

        // The rows holding ink of the text, between the frame lines at top and bottom.
        Picture picture = CapturePicture(tooltip);
        const COLORREF ink = ::GetSysColor(COLOR_INFOTEXT);
        int first = -1;
        int last = -1;
        for (int y = 1; y < picture.Height() - 1; ++y)
        {
            // The frame may share the text's colour, so the first and last rows and two pixels at
            // each side are left out; otherwise each row would seem to hold ink.
            if (picture.CountPixels(ink, CRect(2, y, picture.Width() - 2, y + 1)) == 0)
                continue;
            if (first < 0)
                first = y;
            last = y;
        }
        ASSERT_GE(first, 0) << test.text;
        // Blank rows on both sides, counted to the window's edge: in a picture 20 high with ink in
        // rows 4 to 14 there are 4 above and 5 below, which is within the 3 pixels of slack.
        int above = first;
        int below = picture.Height() - 1 - last;
        EXPECT_LE(std::abs(above - below), 3) << test.text << ": " << above << " above, " << below << " below";
    }
}

} // namespace
