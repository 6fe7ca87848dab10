// Hyperlinks in captions: their colour and layout, hit rectangles, the hand cursor, the
// click notification and ranges that do not fit the caption.
#include "tests/links/LinksFixture.h"

#include "framework/windows/DC.h"

#include <string>

namespace {

// Measures text in the paint manager's own font, so that the tests can work out where a link must
// lie and compare that with its hit rectangle and with counts of pixels in the link colour. The
// painting tests run in a fixed order: a caption and its links are set, the report is painted, and
// only then is a hit rectangle read. Some use the fixture's single window through ShowCaption,
// AddLink and ShowAndPaint. Others build a ReportWindow for each case, so that no layout, focus or
// selection carries over from the case before.
int TextWidth(CGRZReportPaintManager* paintManager, const char* text)
{
    // A null window gives the device context of the whole screen, so measuring needs no report
    // window.
    CClientDC dc(nullptr);
    CDCSelection font(dc, paintManager->GetTextFont());
    return dc.GetTextExtent(text).cx;
}

TEST_F(LinksTest, AOneLineLinkIsDrawnInTheLinkColourWhereItsHitRectangleIs)
{
    ShowCaption("write to someone@example.com today");
    // "write to " takes characters 0 to 8, so the link starts at 9 and its 19 characters end with
    // "com".
    CGRZReportHyperlink* link = AddLink(9, 19);
    Picture picture = ShowAndPaint();

    CRect hit = link->GetHitRect();
    CRect cell = CellRect();
    // The text starts two pixels inside the cell, so the link begins at that inset plus the width
    // of the words before it.
    EXPECT_EQ(cell.left + 2 + TextWidth(paintManager, "write to "), hit.left);
    EXPECT_EQ(TextWidth(paintManager, "someone@example.com"), hit.Width());
    EXPECT_GT(picture.CountPixels(linkColor, hit), 0);
    // These two strips cover the rest of the cell at full height. Link colour in either would mean
    // that neighbouring text was coloured too.
    CRect before(cell.left, cell.top, hit.left, cell.bottom);
    CRect after(hit.right, cell.top, cell.right, cell.bottom);
    EXPECT_EQ(0, picture.CountPixels(linkColor, before));
    EXPECT_EQ(0, picture.CountPixels(linkColor, after));
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 0), before), 0);
}

TEST_F(LinksTest, WordLayoutBreaksBeforeATwoWordLinkNeverInsideIt)
{
    const char* caption = "Mail to John Smith today";
    // The column has room for "Mail to John" with pixels to spare. A break at the last space that
    // fits would leave "John" on the first line, so only a layout that keeps the link together
    // moves both words down.
    int width = TextWidth(paintManager, "Mail to John") + 10;
    ShowCaption(caption, width + 4);
    paintManager->SetUniformRowHeight(FALSE);
    column->SetAlignment(DT_LEFT | DT_WORDBREAK);
    CGRZReportHyperlink* link = AddLink(8, 10);
    Picture picture = ShowAndPaint();

    CRect hit = link->GetHitRect();
    CRect cell = CellRect();
    // The height of a single space stands for one line of text. The first line starts one pixel
    // below the top of the cell, and the second one line height further down.
    int lineHeight = 0;
    {
        CClientDC dc(nullptr);
        CDCSelection font(dc, paintManager->GetTextFont());
        lineHeight = dc.GetTextExtent(" ", 1).cy;
    }
    // "Mail to" on the first line, the whole link starting the second.
    EXPECT_EQ(cell.top + 1 + lineHeight, hit.top);
    EXPECT_EQ(cell.left + 2, hit.left);
    EXPECT_EQ(TextWidth(paintManager, "John Smith"), hit.Width());
    EXPECT_GT(picture.CountPixels(linkColor, hit), 0);
    EXPECT_EQ(0, picture.CountPixels(linkColor, CRect(cell.left, cell.top, cell.right, hit.top)));
}

TEST_F(LinksTest, AOneCharacterLinkIsColouredOnOneLineAndPlainInTheWordLayout)
{
    struct Case
    {
        BOOL uniform;
        bool coloured;
    };
    for (Case test : {Case{TRUE, true}, Case{FALSE, false}})
    {
        ReportWindow window;
        window.FixColumnWidths();
        window.paintManager->SetHyperlinkColor(linkColor);
        // Only this setting differs between the two cases. The link covers just the "W" at index
        // 2, which is coloured on one line but stays plain in the other layout.
        window.paintManager->SetUniformRowHeight(test.uniform);
        window.AddColumn("Subject", 200, FALSE);
        CGRZReportRecord* one = window.AddRecord({"a W b"});
        one->GetItem(0)->AddHyperlink(new CGRZReportHyperlink(2, 1));
        window.control.GetPlainRows()->Add(window.MakeRow(one));
        window.ShowRows();
        Picture picture = window.Paint();
        CRect cell = ReportWindow::Cell(window.Row(0), window.Column("Subject"));
        EXPECT_EQ(test.coloured, picture.CountPixels(linkColor, cell) > 0) << "uniform " << test.uniform;
    }
}

TEST_F(LinksTest, TwoLineFeedsInARowMakeNoEmptyLine)
{
    ShowCaption("first\n\nsecond www", 300);
    paintManager->SetUniformRowHeight(FALSE);
    column->SetAlignment(DT_LEFT | DT_WORDBREAK);
    // The line feeds are characters 5 and 6 and "second" starts at 7, so "www" is at 14.
    CGRZReportHyperlink* link = AddLink(14, 3);
    ShowAndPaint();

    CClientDC dc(nullptr);
    CDCSelection font(dc, paintManager->GetTextFont());
    int lineHeight = dc.GetTextExtent(" ", 1).cy;
    // One line height below the first line, not two: the second line feed adds nothing.
    EXPECT_EQ(CellRect().top + 1 + lineHeight, link->GetHitRect().top);
}

TEST_F(LinksTest, ALinkWiderThanTheCellIsCutWithAnEllipsisOnALineOfItsOwn)
{
    ShowCaption("see averyveryverylonglinktext", 80);
    paintManager->SetUniformRowHeight(FALSE);
    column->SetAlignment(DT_LEFT | DT_WORDBREAK);
    // The 25 characters from index 4 reach the end of the caption, so the link is one unbroken
    // word too wide for the 80 pixel column.
    CGRZReportHyperlink* link = AddLink(4, 25);
    Picture picture = ShowAndPaint();

    CRect cell = CellRect();
    CRect hit = link->GetHitRect();
    // Lower than the first line, which is left to "see" alone.
    EXPECT_GT(hit.top, cell.top + 1);
    EXPECT_EQ(cell.left + 2, hit.left);
    // Nothing of the link is drawn past the cell.
    EXPECT_EQ(0, picture.CountPixels(linkColor, CRect(cell.right, cell.top, 400, cell.bottom)));
    EXPECT_GT(picture.CountPixels(linkColor, CRect(cell.left, hit.top, cell.right, hit.bottom)), 0);
}

TEST_F(LinksTest, SelectedRowsDrawLinksInTheSelectedTextColourExceptInTheFocusedColumn)
{
    struct Case
    {
        BOOL focused;
        BOOL focusedColumn;
        // False means that the link keeps its own colour. That holds when its column has the
        // focus, or when the control itself has lost it.
        bool selectedColour;
    };
    const COLORREF selectedText = RGB(0, 255, 0);
    for (Case test : {Case{TRUE, FALSE, true}, Case{TRUE, TRUE, false}, Case{FALSE, FALSE, false}})
    {
        ReportWindow window;
        window.FixColumnWidths();
        window.paintManager->SetHyperlinkColor(linkColor);
        window.paintManager->SetSelectedRowTextColor(selectedText);
        window.AddColumn("Subject", 200, FALSE);
        CGRZReportRecord* one = window.AddRecord({"www link"});
        one->GetItem(0)->AddHyperlink(new CGRZReportHyperlink(0, 3));
        window.control.GetPlainRows()->Add(window.MakeRow(one));
        window.ShowRows();
        window.control.SetFocusSubItems(TRUE);
        window.control.FocusRow(window.Row(0));
        window.Row(0)->SetSelected(TRUE);
        // Clears any column focus left by the calls above, so that the case alone decides whether
        // the column is focused.
        window.control.ClearFocusedColumn();
        if (test.focusedColumn)
            window.control.FocusColumn(window.Column("Subject"));
        // Setting the focus to null leaves no window with the keyboard focus, while the row stays
        // selected.
        if (test.focused)
            window.control.SetFocus();
        else
            ::SetFocus(nullptr);
        Picture picture = window.Paint();
        CRect hit = one->GetItem(0)->GetHyperlinkAt(0)->GetHitRect();
        EXPECT_EQ(test.selectedColour, picture.CountPixels(selectedText, hit) > 0)
            << "focused " << test.focused << ", focused column " << test.focusedColumn;
        // Together with the check above, this demands exactly one of the two colours inside the
        // link, never both and never neither.
        EXPECT_EQ(!test.selectedColour, picture.CountPixels(linkColor, hit) > 0);
    }
}

TEST_F(LinksTest, ClickingALinkReportsItsIndexAndPlainTextReportsNone)
{
    ShowCaption("one two three", 300);
    AddLink(0, 3);
    CGRZReportHyperlink* second = AddLink(8, 5);
    ShowAndPaint();
    control.FocusRow(row);
    CRect hit = second->GetHitRect();

    SendClick(control, hit.CenterPoint().x, hit.CenterPoint().y);
    ASSERT_EQ(1, owner.CountOf(GRZN_LINKCLICKED));
    const auto& clicked = owner.LastOf(GRZN_LINKCLICKED)->As<GRZ_NOTIFY_ITEM>();
    // Indexes count from zero in the order the links were added, so the link on "three" is 1.
    EXPECT_EQ(1, clicked.hyperlink);
    EXPECT_EQ(item, clicked.item);

    // Without this the count below would still include the first click.
    owner.ClearNotifications();
    CRect cell = CellRect();
    // Five pixels from the right edge of a 300 pixel column is well past the short caption but
    // still inside the cell.
    SendClick(control, cell.right - 5, cell.CenterPoint().y);
    EXPECT_EQ(0, owner.CountOf(GRZN_LINKCLICKED));
    EXPECT_EQ(-1, item->HitTestHyperlink(CPoint(cell.right - 5, cell.CenterPoint().y)));
}

TEST_F(LinksTest, TheCursorIsTheHandOverALinkButNotOverAButtonInTheSameCell)
{
    ShowCaption("www rest", 300);
    CGRZReportHyperlink* link = AddLink(0, 3);
    auto* button = new CGRZReportRecordItemButton("B");
    button->SetType(1);
    button->SetSize(SIZE{30, 0});
    button->SetAlignment(DT_RIGHT);
    item->GetItemControls()->InsertControl(button);
    ShowAndPaint();
    // The system cursor is shared and loading it again gives the same handle, so comparing handles
    // is enough.
    HCURSOR hand = ::LoadCursor(nullptr, IDC_HAND);

    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // The arrow was set just before, so a hand found after the move can only come from the move
    // itself.
    CPoint onLink = CRect(link->GetHitRect()).CenterPoint();
    MoveMouse(onLink.x, onLink.y);
    EXPECT_EQ(hand, ::GetCursor());

    ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
    // The cursor was reset again, because the hand from the link would otherwise remain and hide
    // whether the button changes it.
    CPoint onButton = CRect(button->GetRect()).CenterPoint();
    MoveMouse(onButton.x, onButton.y);
    EXPECT_NE(hand, ::GetCursor());
}

TEST_F(LinksTest, RangesOutsideTheCaptionDrawNothingOutOfBoundsAndKeepTheirRectangle)
{
    struct Case
    {
        int begin;
        int length;
        // True only where the range starts inside the caption and has a positive length. {-3, 5}
        // would reach characters 0 and 1 but draws nothing, while {4, 100} starts at the "d" and
        // is drawn although it runs past the end.
        bool drawn;
    };
    // "abc def" has 7 characters.
    const Case cases[] = {{-3, 5, false}, {4, 100, true}, {7, 2, false}, {50, 3, false}, {2, 0, false}, {0, -4, false}};
    for (const Case& test : cases)
    {
        ReportWindow window;
        window.FixColumnWidths();
        window.paintManager->SetHyperlinkColor(linkColor);
        window.AddColumn("Subject", 200, FALSE);
        CGRZReportRecord* one = window.AddRecord({"abc def"});
        auto* link = new CGRZReportHyperlink(test.begin, test.length);
        one->GetItem(0)->AddHyperlink(link);
        window.control.GetPlainRows()->Add(window.MakeRow(one));
        // Both layouts run on the same window and link, so the second pass also shows that a hit
        // rectangle is right after a change of layout. The rows are shown once; the second pass
        // only needs a new layout.
        for (BOOL uniform : {TRUE, FALSE})
        {
            window.paintManager->SetUniformRowHeight(uniform);
            window.Column("Subject")->SetAlignment(uniform ? DT_LEFT : DT_LEFT | DT_WORDBREAK);
            if (uniform)
                window.ShowRows();
            else
                window.control.UpdateLayout();
            Picture picture = window.Paint();
            CRect cell = ReportWindow::Cell(window.Row(0), window.Column("Subject"));
            // A link that is not drawn must have an empty hit rectangle, so no point can fall on
            // it.
            EXPECT_EQ(test.drawn, !CRect(link->GetHitRect()).IsRectEmpty())
                << test.begin << "," << test.length << " uniform " << uniform;
            EXPECT_EQ(test.drawn, picture.CountPixels(linkColor, cell) > 0)
                << test.begin << "," << test.length << " uniform " << uniform;
            // The whole caption still shows: its last word is drawn in plain text or as the link.
            EXPECT_GT(picture.CountPixels(RGB(0, 0, 0), cell) + picture.CountPixels(linkColor, cell), 0);
        }
    }
}

// A caption in one column with one link, painted on one line or in the word layout.
struct LinkedCaption
{
    const char* caption;
    int begin;
    int length;
};

struct LinkedCaptionPicture
{
    Picture picture;
    CRect hit;
};

// Each call builds its own window, so two calls with the same caption, width and layout differ
// only in the link range and their pictures can be compared pixel by pixel.
LinkedCaptionPicture PaintLinkedCaption(const LinkedCaption& text, int width, BOOL uniform, COLORREF linkColor)
{
    ReportWindow window;
    window.FixColumnWidths();
    window.paintManager->SetHyperlinkColor(linkColor);
    window.paintManager->SetUniformRowHeight(uniform);
    window.AddColumn("Subject", width, FALSE)->SetAlignment(uniform ? DT_LEFT : DT_LEFT | DT_WORDBREAK);
    CGRZReportRecord* one = window.AddRecord({text.caption});
    auto* link = new CGRZReportHyperlink(text.begin, text.length);
    one->GetItem(0)->AddHyperlink(link);
    window.control.GetPlainRows()->Add(window.MakeRow(one));
    window.ShowRows();
    Picture picture = window.Paint();
    // The rectangle is copied into the result before the window is destroyed at the end of the
    // function.
    return {picture, link->GetHitRect()};
}

TEST_F(LinksTest, ARangeCuttingACharacterOfSeveralBytesCoversItWhole)
{
    struct Case
    {
        LinkedCaption cut;
        // The start moves back and the end moves forward to whole characters. In the first case
        // bytes 9 to 12 begin in the middle of Ż and end in the middle of ł, so the range becomes
        // 8 to 13, six bytes.
        int wholeBegin; // the range in whole characters
        int wholeLength;
        int width;
        BOOL uniform;
    };
    // Ranges count bytes of UTF-8: "Łukasz Żółć" holds Ż at 8-9, ó 10-11, ł 12-13;
    // "山田太郎 mail" 田 at 3-5; "Party 🎉 time" 🎉 at 6-9; "Żółć gęślą jaźń" ę at 10-11,
    // ą at 15-16, and its narrow column cuts the link "ęślą" with an ellipsis.
    const Case cases[] = {
        {{u8"Łukasz Żółć", 9, 4}, 8, 6, 200, TRUE},
        {{u8"Łukasz Żółć", 9, 4}, 8, 6, 200, FALSE},
        {{u8"山田太郎 mail", 4, 5}, 3, 6, 200, TRUE},
        {{u8"山田太郎 mail", 4, 5}, 3, 6, 200, FALSE},
        {{u8"Party 🎉 time", 0, 8}, 0, 10, 200, TRUE},
        {{u8"Żółć gęślą jaźń", 11, 5}, 10, 7, 30, FALSE},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(std::string(test.cut.caption) + " uniform " + std::to_string(test.uniform));
        LinkedCaptionPicture cut = PaintLinkedCaption(test.cut, test.width, test.uniform, linkColor);
        LinkedCaptionPicture whole = PaintLinkedCaption({test.cut.caption, test.wholeBegin, test.wholeLength},
                                                        test.width, test.uniform, linkColor);
        // Makes sure that a link was drawn at all; otherwise two pictures without one would pass
        // as equal.
        EXPECT_GT(whole.picture.CountPixels(linkColor, whole.hit), 0);
        EXPECT_EQ(whole.hit, cut.hit);
        // Compares the whole pictures, so a difference outside the hit rectangle, such as a
        // shifted caption or another ellipsis, is found too.
        EXPECT_TRUE(cut.picture == whole.picture) << "drawn apart from the range in whole characters";
    }
}

TEST_F(LinksTest, ProtectingLinkTextTouchesOnlySpacesInsideTheCaption)
{
    ShowCaption("a b c d");
    AddLink(2, 3);   // "b c"
    AddLink(5, 40);  // " d" and past the end
    AddLink(-2, 3);  // before the start: "a"
    AddLink(7, 2);   // at the end
    CString text = "a b c d";
    // The string is changed in place. The spaces are at 1, 3 and 5: the first link covers 3 and
    // the second 5, while 1 lies in no range and stays.
    paintManager->PrepareHyperlinkText(item, text, '_');
    EXPECT_STREQ("a b_c_d", text);

    // One character longer than the item's own caption. The added space at 7 is replaced as well,
    // so the ranges are limited by the string passed in, not by the caption.
    CString longer = "a b c d ";
    paintManager->PrepareHyperlinkText(item, longer, '_');
    EXPECT_STREQ("a b_c_d_", longer);
    // A null item must be accepted; the test asks only that the call returns.
    paintManager->PrepareHyperlinkText(nullptr, text, '_');
}

} // namespace
