// Resizing columns: the widest width allowed, applying a width, best fit and the
// auto-sizing switch.
#include "tests/support/ReportFixture.h"

// The limit is the control's 400 pixels less the column's left edge and less the minimums of the
// visible columns after it. B has a minimum of 10, so A may take 360; B starts at 133 and may take
// 237; C starts at 266 and has nobody after it. The hidden column's 200 must not count.
TEST_F(HeaderTest, WidestAllowedLeavesTheMinimumsOfTheColumnsAfter)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    CGRZReportColumn* b = AddColumn("B", 100);
    CGRZReportColumn* c = AddColumn("C", 100);
    c->SetMinWidth(30);
    AddColumn("Hidden", 100, TRUE, FALSE)->SetMinWidth(200);
    EXPECT_EQ(header->WidestAllowed(a), 400 - 10 - 30);
    EXPECT_EQ(header->WidestAllowed(b), 400 - 133 - 30);
    EXPECT_EQ(header->WidestAllowed(c), 400 - 266);

    // Without auto sizing the columns need not fit the window, so the limit is a fixed number.
    header->SwitchAutoColumnSizing(FALSE);
    EXPECT_EQ(header->WidestAllowed(a), 32000);
}

TEST_F(HeaderTest, AutoSizeColumnsAfterTheResizedOneShareWhatItLeaves)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    AddColumn("B", 100);
    AddColumn("C", 100);
    // 400 / 3 is 133, and the last column takes the pixel left over.
    ASSERT_EQ(Widths(), (std::vector<int>{133, 133, 134}));
    owner.ClearNotifications();

    header->ApplyColumnWidth(a, 200);

    // A leaves 200 pixels, which B and C share in proportion to their 133 and 134: 200 * 133 / 267
    // is 99 after rounding down, and C takes the remaining 101.
    EXPECT_EQ(Widths(), (std::vector<int>{200, 99, 101}));
    // The widths are the new proportions.
    EXPECT_EQ(a->GetShownWidth(), 200);
    EXPECT_EQ(columns->GetAt(1)->GetShownWidth(), 99);
    EXPECT_GE(owner.CountOf(GRZN_COLUMNRESIZED), 3);
    const GRZ_NOTIFY_COLUMNWIDTH& first = owner.Notifications().front().As<GRZ_NOTIFY_COLUMNWIDTH>();
    EXPECT_EQ(first.column, a);
    // The old width is the one given to AddColumn, not the 133 pixels the column had on the
    // screen.
    EXPECT_EQ(first.oldWidth, 100);
    EXPECT_EQ(first.newWidth, 200);
}

TEST_F(HeaderTest, TheLastResizableColumnTakesUpTheChange)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    CGRZReportColumn* b = AddColumn("B", 100, FALSE);
    // A column without auto sizing is not resizable by default, so B needs this to be able to take
    // up the change.
    b->SetResizable(TRUE);
    AddColumn("Fixed", 100, FALSE);
    ASSERT_EQ(Widths(), (std::vector<int>{200, 100, 100}));

    header->ApplyColumnWidth(a, 150);

    // The 50 pixels A gives up go to B, although the fixed column stands last.
    EXPECT_EQ(Widths(), (std::vector<int>{150, 150, 100}));
}

TEST_F(HeaderTest, WithoutAutoSizingOnlyTheResizedColumnChanges)
{
    header->SwitchAutoColumnSizing(FALSE);
    CGRZReportColumn* a = AddColumn("A", 100);
    AddColumn("B", 100);
    header->ApplyColumnWidth(a, 250);
    EXPECT_EQ(Widths(), (std::vector<int>{250, 100}));
    EXPECT_EQ(header->GetTotalWidth(), 350);
}

TEST_F(HeaderTest, ApplyingAWidthToAHiddenColumnDoesNothing)
{
    AddColumn("A", 100);
    CGRZReportColumn* hidden = AddColumn("Hidden", 100, TRUE, FALSE);
    header->ApplyColumnWidth(hidden, 50);
    EXPECT_EQ(hidden->GetStaticWidth(), 100);
    EXPECT_EQ(Widths(), (std::vector<int>{400}));
}

TEST_F(HeaderTest, BestFitTakesTheWidestContentOfTheLastPaint)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    AddColumn("B", 100);
    AddColumn("C", 100);
    // Set by hand in place of a paint, which would record the widest content it drew.
    a->SetBestFitWidth(250);

    header->FitColumnToContent(a);

    EXPECT_EQ(a->GetWidth(), 250);
    std::vector<int> widths = Widths();
    EXPECT_EQ(widths[0] + widths[1] + widths[2], 400);
}

TEST_F(HeaderTest, BestFitStaysWithinWhatTheOtherColumnsLeave)
{
    CGRZReportColumn* a = AddColumn("A", 100);
    AddColumn("B", 100);
    AddColumn("C", 100);
    a->SetBestFitWidth(1000);
    header->FitColumnToContent(a);
    // 400 less the two minimums of 10 leaves 380 for A.
    EXPECT_EQ(Widths(), (std::vector<int>{380, 10, 10}));
}

TEST_F(HeaderTest, BestFitNotAboveTheMinimumLeavesTheColumnAlone)
{
    // The empty caption keeps the caption's own width from deciding the fit.
    CGRZReportColumn* a = AddColumn("", 100);
    AddColumn("B", 100);
    a->SetMinWidth(60);
    a->SetBestFitWidth(60);
    header->FitColumnToContent(a);
    // A fit equal to the minimum is not applied, so A stays at 200 and does not shrink to 60.
    EXPECT_EQ(Widths(), (std::vector<int>{200, 200}));
}

TEST_F(HeaderTest, BestFitRefusals)
{
    CGRZReportColumn* fixed = AddColumn("Fixed", 100, FALSE);
    CGRZReportColumn* a = AddColumn("A", 100);
    CGRZReportColumn* last = AddColumn("Last", 100);
    for (CGRZReportColumn* column : {fixed, a, last})
        column->SetBestFitWidth(200);
    std::vector<int> before = Widths();
    ASSERT_EQ(before, (std::vector<int>{100, 150, 150}));

    header->FitColumnToContent(fixed); // not resizable
    header->FitColumnToContent(last);  // the last visible column with auto sizing
    header->SetAllowColumnResize(FALSE);
    header->FitColumnToContent(a);
    EXPECT_EQ(Widths(), before);

    // The same call now works, which proves that the switch caused the last refusal.
    header->SetAllowColumnResize(TRUE);
    header->FitColumnToContent(a);
    EXPECT_EQ(Widths(), (std::vector<int>{100, 200, 100}));
}

TEST_F(HeaderTest, BestFitOfACaptionWithoutPaintedCells)
{
    header->SwitchAutoColumnSizing(FALSE);
    CGRZReportColumn* a = AddColumn("A rather long caption", 20);
    header->FitColumnToContent(a);
    EXPECT_EQ(a->GetWidth(), a->GetContentFitWidth());
    // Guards against a fit that merely keeps the 20 pixels the column started with.
    EXPECT_GT(a->GetWidth(), 60);
}

TEST_F(HeaderTest, SwitchingAutoSizingScrollsBackAndShares)
{
    header->SwitchAutoColumnSizing(FALSE);
    AddColumn("A", 300);
    AddColumn("B", 300);
    // The columns take 600 pixels in a control of 400, so there is room to scroll. Once they are
    // shared out to fit, an offset left at 50 would hide part of A.
    control.SetHorizontalOffset(50);
    ASSERT_EQ(control.GetHorizontalOffset(), 50);

    header->SwitchAutoColumnSizing(TRUE);
    EXPECT_TRUE(header->GetAutoColumnSizing());
    EXPECT_EQ(control.GetHorizontalOffset(), 0);
    EXPECT_EQ(Widths(), (std::vector<int>{200, 200}));
    EXPECT_EQ(header->GetTotalWidth(), controlWidth);
}
