// Painting of the body through WM_PRINTCLIENT: rows, group rows, trees, previews, icons,
// check boxes, grid lines, frozen columns, selection and focus.
#include "tests/paint/BodyFixture.h"
#include "tests/paint/PngFile.h"

#include <gtest/gtest.h>

namespace {

const COLORREF black = RGB(0, 0, 0);

// The sample a person looks at: two groups, a record tree, previews, icons and check boxes.
class SampleBodyTest : public BodyTest
{
protected:
    SampleBodyTest()
    {
        icon = AddColumn("Icon", 22);
        subject = AddColumn("Subject", 170);
        from = AddColumn("From", 90);
        done = AddColumn("Done", 40);
        size = AddColumn("Size", 60);
        subject->SetTreeColumn(TRUE);
        size->SetAlignment(DT_RIGHT);
        done->SetAlignment(CGRZReportPaintManager::imageCentre);
        GroupBy(from);

        report = Message(0, "Quarterly report", "Ann", TRUE, "12 KB");
        report->SetPreviewItem(new CGRZReportRecordItemPreview("Figures for the third quarter are attached; "
                                                               "please look at the summary before Friday."));
        report->SetExpanded(TRUE);
        lunch = Message(1, "Lunch", "Ann", FALSE, "1 KB");
        build = Message(2, "Build broken", "Bob", FALSE, "3 KB");
        build->SetPreviewItem(new CGRZReportRecordItemPreview("The nightly build failed in the tests."));
        annGroup = AddGroupRow("From: Ann", {report, lunch});
        bobGroup = AddGroupRow("From: Bob", {build});
        reportRow = annGroup->GetChildren()->GetAt(0);
        reply = AddChildRow(reportRow, {"", "Re: Quarterly report", "Ann", "", "2 KB"});
        figures = AddChildRow(reportRow, {"", "Figures", "Ann", "", "8 KB"});
        paintManager->SetPreviewMode(TRUE);
        ShowRows();
        lunchRow = annGroup->GetChildren()->GetAt(1);
        lunchRow->SetSelected(TRUE);
        control.SetFocusedRowIndex(CGRZReportRow::kindBody, lunchRow->GetIndex());
        control.SetFocus();
    }

    CGRZReportRecord* Message(int iconIndex, const char* text, const char* sender, BOOL checked, const char* bytes)
    {
        CGRZReportRecord* record = MakeRecord({"", text, sender, "", bytes});
        record->GetItem(0)->SetIconIndex(iconIndex);
        record->GetItem(3)->SetHasCheckbox(TRUE);
        record->GetItem(3)->SetChecked(checked);
        return record;
    }

    CGRZReportColumn* icon = nullptr;
    CGRZReportColumn* subject = nullptr;
    CGRZReportColumn* from = nullptr;
    CGRZReportColumn* done = nullptr;
    CGRZReportColumn* size = nullptr;
    CGRZReportRecord* report = nullptr;
    CGRZReportRecord* lunch = nullptr;
    CGRZReportRecord* build = nullptr;
    CGRZReportRow* annGroup = nullptr;
    CGRZReportRow* bobGroup = nullptr;
    CGRZReportRow* reportRow = nullptr;
    CGRZReportRow* lunchRow = nullptr;
    CGRZReportRow* reply = nullptr;
    CGRZReportRow* figures = nullptr;
};

TEST_F(SampleBodyTest, EveryPartOfTheSampleIsPainted)
{
    Picture picture = Paint();
    EXPECT_TRUE(SavePng(picture, L"report-body.png"));
    ASSERT_EQ(control.GetScreenRows()->GetCount(), 7);

    // Group rows: the line under each, the caption in the group text colour.
    for (CGRZReportRow* group : {annGroup, bobGroup})
    {
        CRect rect = group->GetRect();
        EXPECT_EQ(picture.At(rect.left + 200, rect.bottom - 1), paintManager->GetGroupLineColor());
        EXPECT_EQ(picture.At(rect.left + 200, rect.bottom - 2), paintManager->GetGroupLineColor());
        EXPECT_GT(picture.CountPixels(paintManager->GetGroupTextColor(), CRect(rect.left + 20, rect.top, rect.right,
                                                                               rect.bottom - 2)),
                  20);
    }

    // The tree: an expanded glyph on the parent, the line down to the children.
    CRect button = reportRow->GetExpandButtonRect();
    ASSERT_FALSE(button.IsRectEmpty());
    int glyphTop = button.top + (button.Height() - 12) / 2;
    EXPECT_EQ(picture.At(button.left + 1 + 6, glyphTop + 6), black);         // the minus
    EXPECT_NE(picture.At(button.left + 1 + 6, glyphTop + 4), black);         // no plus
    int lineX = subject->GetRect().left + paintManager->GetTreeLevelIndent(); // the children's content left
    EXPECT_EQ(picture.At(lineX, CRect(reply->GetRect()).CenterPoint().y - 3), paintManager->GetTextColor());
    EXPECT_EQ(picture.At(lineX, figures->GetRect().top + 1), paintManager->GetTextColor());

    // Icons in the first column, one pixel in.
    CRect iconCell = Cell(reportRow, icon);
    EXPECT_EQ(picture.At(iconCell.left + 1 + 8, iconCell.top + 8), iconColors[0]);
    EXPECT_EQ(picture.At(Cell(bobGroup->GetChildren()->GetAt(0), icon).left + 9,
                         Cell(bobGroup->GetChildren()->GetAt(0), icon).top + 8),
              iconColors[2]);

    // Check boxes: the checked glyph's mark and the box the item remembers.
    CRect box = report->GetItem(3)->GetCheckboxRect();
    ASSERT_FALSE(box.IsRectEmpty());
    EXPECT_TRUE(Cell(reportRow, done).PtInRect(box.TopLeft()));
    EXPECT_EQ(picture.At(box.left + 1, box.top), RGB(128, 128, 128));
    EXPECT_EQ(picture.At(box.left + 1 + 2, box.top + 5), black);

    // The preview band under the report row carries its text.
    int previewHeight = reportRow->GetPreviewHeight();
    EXPECT_GT(previewHeight, 0);
    CRect preview(subject->GetRect().left, reportRow->GetRect().bottom - previewHeight, 400,
                  reportRow->GetRect().bottom);
    EXPECT_GT(picture.CountPixels(paintManager->GetTextColor(), preview), 30);

    // The selected row while the control has the focus.
    CRect selected = Cell(lunchRow, size);
    EXPECT_GT(picture.CountPixels(paintManager->GetSelectedRowBackColor(), selected), selected.Width() * 10);
}

} // namespace
