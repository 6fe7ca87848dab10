// Input that arrives right after a change, before any paint: a rebuild, a scroll or a
// resize moves the rows, and a click must land on the rows as they are now, not as the
// last paint left them.
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include "report/model/ReportRecordItem.h"

#include <functional>
#include <string>

namespace {

class ClickBeforePaintTest : public ReportTest
{
protected:
    ClickBeforePaintTest()
    {
        name = AddColumn("Name", 200);
        done = AddColumn("Done", 200);
        name->SetTreeColumn(TRUE);
        SortBy(name);
        // Every record has one collapsed child, so that every top-level row has an expand button.
        for (int n = 0; n < 30; ++n)
        {
            std::string text = "r" + std::string(n < 10 ? "0" : "") + std::to_string(n);
            CGRZReportRecord* record = AddRecord({text.c_str(), ""});
            record->GetItem(1)->SetHasCheckbox(TRUE);
            record->SetExpanded(FALSE);
            AddChild(record, {(text + " child").c_str(), ""});
        }
        control.RebuildRows();
        // The last paint saw the rows before the change.
        Paint();
        owner.ClearNotifications();
    }

    // Where the row at `position` below the top row is, worked out from the row height
    // rather than read from the control.
    int RowMiddle(int position) const
    {
        int height = paintManager->MeasureRowFixed(nullptr, Row(0));
        return control.GetAreaRect(GRZ_AREA_BODY).top + position * height + height / 2;
    }
    CSize Glyph(int glyph) const { return paintManager->PaintGlyph(nullptr, CRect(0, 0, 100, 100), glyph); }
    std::string RecordText(int index) const { return RowText(Row(index)); }

    CGRZReportColumn* name = nullptr;
    CGRZReportColumn* done = nullptr;
};

struct ChangeCase
{
    const char* what;
    std::function<void(ClickBeforePaintTest&, CGRZReportControl&)> change;
    // The record of the row at an index of the visible list after the change.
    std::string (*recordAt)(int index);
};

std::string Ascending(int n)
{
    return "r" + std::string(n < 10 ? "0" : "") + std::to_string(n);
}

const ChangeCase kChanges[] = {
    {"a rebuild in the other order",
     [](ClickBeforePaintTest&, CGRZReportControl& control) {
         control.GetColumns()->GetSortOrder()->RemoveAll();
         control.GetColumns()->GetSortOrder()->Add(control.GetColumns()->GetAt(0), FALSE);
         control.RebuildRows();
     },
     [](int index) { return Ascending(29 - index); }},
    {"a scroll", [](ClickBeforePaintTest&, CGRZReportControl& control) { control.ScrollRowToTop(5); },
     [](int index) { return Ascending(index); }},
    {"a resize that narrows the columns",
     [](ClickBeforePaintTest&, CGRZReportControl& control) { control.MoveWindow(0, 0, 250, 300); },
     [](int index) { return Ascending(index); }},
};

TEST_F(ClickBeforePaintTest, AClickRightAfterAChangeHitsTheRowTheCheckBoxAndTheExpandButtonShownNow)
{
    for (const ChangeCase& change : kChanges)
    {
        SCOPED_TRACE(change.what);
        // Back to the first state, painted, then changed with no paint after.
        SortBy(name);
        control.MoveWindow(0, 0, controlWidth, controlHeight);
        control.RebuildRows();
        control.ScrollRowToTop(0);
        for (int n = 0; n < control.GetRecords()->GetCount(); ++n)
            control.GetRecords()->GetAt(n)->GetItem(1)->SetChecked(FALSE);
        Paint();

        change.change(*this, control);
        // Where the change left the top row is scroll state, not geometry.
        int top = control.GetTopRowIndex();

        // The check box of the row one below the top: the box sits 2 pixels into the cell.
        CSize box = Glyph(CGRZReportPaintManager::glyphUnchecked);
        SendClick(control, done->GetRect().left + 2 + box.cx / 2, RowMiddle(1));
        for (int n = 0; n < control.GetRows()->GetCount(); ++n)
        {
            CGRZReportRecord* record = Row(n)->GetRecord();
            EXPECT_EQ(RowText(Row(n)) == change.recordAt(top + 1), record->GetItem(1)->IsChecked() != FALSE)
                << RowText(Row(n));
        }

        // A click on the text of the row three below the top focuses that row.
        SendClick(control, name->GetRect().left + 100, RowMiddle(3));
        ASSERT_NE(control.GetFocusedRow(), nullptr);
        EXPECT_EQ(RowText(control.GetFocusedRow()), change.recordAt(top + 3));

        // The expand button of the row two below the top opens that row.
        CSize glyph = Glyph(CGRZReportPaintManager::glyphCollapsed);
        SendClick(control, name->GetRect().left + glyph.cx / 2, RowMiddle(2));
        EXPECT_EQ(RecordText(top + 2), change.recordAt(top + 2));
        EXPECT_TRUE(Row(top + 2)->IsExpanded());
        EXPECT_EQ(RecordText(top + 3), change.recordAt(top + 2) + " child");
        Row(top + 2)->SetExpanded(FALSE);
    }
}

// Group rows of two levels: their expand buttons sit after the indentation of their
// depth, where the glyph is painted, and answer a click that comes before any paint.
class GroupClickBeforePaintTest : public ReportTest
{
protected:
    GroupClickBeforePaintTest()
    {
        city = AddColumn("City", 150);
        sender = AddColumn("Sender", 150);
        for (const char* cityName : {"Bonn", "Graz"})
            for (const char* senderName : {"Ann", "Bob"})
                AddRecord({cityName, senderName});
        GroupBy(city);
        GroupBy(sender);
        control.RebuildRows();
        Paint();
    }

    // The row showing the text, which must be listed.
    CGRZReportRow* Listed(const std::string& text) const
    {
        int index = IndexOf(text);
        EXPECT_GE(index, 0) << text;
        return index >= 0 ? Row(index) : nullptr;
    }

    // Where the glyph of a group row at `depth` starts, worked out from the indentation
    // rather than read from the control.
    int GlyphLeft(int depth) const
    {
        return control.GetAreaRect(GRZ_AREA_BODY).left + depth * paintManager->GetTreeLevelIndent() + 2;
    }

    CGRZReportColumn* city = nullptr;
    CGRZReportColumn* sender = nullptr;
};

TEST_F(GroupClickBeforePaintTest, AGroupRowOpensFromItsExpandButtonAtItsDepthBeforeAnyPaint)
{
    {
        HeldKeys held({VK_CONTROL});
        SendKey(control, VK_SUBTRACT);
    }
    ASSERT_EQ(VisibleRows(), (std::vector<std::string>{"[City: Bonn]", "[City: Graz]"}));

    struct Case
    {
        const char* group;
        int depth;
        std::vector<std::string> rowsAfter;
    };
    const Case cases[] = {
        {"[City: Graz]", 0, {"[City: Bonn]", "[City: Graz]", "[Sender: Ann]", "[Sender: Bob]"}},
        {"[Sender: Bob]", 1, {"[City: Bonn]", "[City: Graz]", "[Sender: Ann]", "[Sender: Bob]", "Graz"}},
    };
    CSize glyph = paintManager->PaintGlyph(nullptr, CRect(0, 0, 100, 100), CGRZReportPaintManager::glyphCollapsed);
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.group);
        CGRZReportRow* group = Listed(c.group);
        ASSERT_NE(group, nullptr);
        CRect rect = group->GetRect();
        // Just right of the glyph is the caption, which opens nothing on a single click.
        SendClick(control, GlyphLeft(c.depth) + glyph.cx + 3, rect.bottom - 4);
        EXPECT_FALSE(group->IsExpanded());
        SendClick(control, GlyphLeft(c.depth) + glyph.cx / 2, rect.bottom - 4);
        EXPECT_TRUE(group->IsExpanded());
        EXPECT_EQ(VisibleRows(), c.rowsAfter);
    }

    // Painted, the open glyph of the inner group is drawn inside the button the click hit.
    Picture picture = Paint();
    CRect button = Listed("[Sender: Bob]")->GetExpandButtonRect();
    EXPECT_EQ(button.left, GlyphLeft(1));
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 0), button), 0);
    EXPECT_EQ(picture.CountPixels(RGB(0, 0, 0), CRect(GlyphLeft(1) - paintManager->GetTreeLevelIndent(), button.top,
                                                       GlyphLeft(1) - 2, button.bottom)),
              0);
}

} // namespace
