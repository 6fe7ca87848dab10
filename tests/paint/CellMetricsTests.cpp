// The metric hooks of a cell in their order (defaults, record, item, owner) and the
// selection colours that follow them.
#include "tests/support/Input.h"
#include "tests/support/ReportFixture.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

const COLORREF red = RGB(220, 0, 0);
const COLORREF green = RGB(0, 180, 0);
const COLORREF blue = RGB(0, 0, 220);

// What one hook saw when it ran.
struct HookCall
{
    std::string hook;
    CFont* font;
    COLORREF textColor;
    COLORREF backgroundColor;
    UINT textFormat;
    int itemIcon;
    std::string caption;
};

// Records and items have no reference to the fixture, so their hooks reach its log through this
// pointer. While it is null, LogHook does nothing.
std::vector<HookCall>* hookLog = nullptr;

// Copies the values out of the metrics at the moment of the call, so changes made by a later hook
// to the same structure do not alter entries already logged.
void LogHook(const char* hook, const GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    if (hookLog)
        hookLog->push_back({hook, metrics->font, metrics->textColor, metrics->backgroundColor, metrics->textFormat,
                            metrics->itemIcon, metrics->caption.Str()});
}

class RecordingRecord : public CGRZReportRecord
{
public:
    // The value -1 means the record leaves the background as it got it; any other value is written
    // into the metrics.
    COLORREF background = (COLORREF)-1;

    void AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS*, GRZ_REPORTRECORDITEM_METRICS* metrics) override
    {
        // Logged before the record's own change, so the entry holds what the record was given. The
        // item and owner hooks keep the same order.
        LogHook("record", metrics);
        if (background != (COLORREF)-1)
            metrics->backgroundColor = background;
    }
};

class RecordingItem : public CGRZReportRecordItemText
{
public:
    explicit RecordingItem(const char* text) : CGRZReportRecordItemText(text) {}

    void AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) override
    {
        LogHook("item", metrics);
        // The base class still has to run: the override adds logging and leaves the item's normal
        // adjustment in place.
        CGRZReportRecordItemText::AdjustCellMetrics(drawArgs, metrics);
    }
};

// Shows one row with two text cells, "left" and "right", whose record, item and owner hooks write
// to one shared log.
class CellMetricsTest : public BodyTest
{
protected:
    CellMetricsTest()
    {
        hookLog = &calls;
        owner.ExpectRecord(GRZN_CELLMETRICS, sizeof(GRZ_NOTIFY_METRICS));
        owner.OnNotification(GRZN_CELLMETRICS, [this](NMHDR* header) {
            GRZ_NOTIFY_METRICS* notify = reinterpret_cast<GRZ_NOTIFY_METRICS*>(header);
            LogHook("owner", notify->metrics);
            // Looked up at each notification, so a test can set or replace the action after the
            // row is already shown.
            if (ownerAction)
                ownerAction(notify);
        });
        first = AddColumn("First", 120);
        second = AddColumn("Second", 120);
        // The second column keeps its default alignment, so the text format in a log entry also
        // tells the two cells apart.
        first->SetAlignment(DT_CENTER | DT_VCENTER);
        record = new RecordingRecord;
        record->AddItem(new RecordingItem("left"));
        record->AddItem(new RecordingItem("right"));
        control.GetRecords()->Add(record);
        control.GetPlainRows()->Add(MakeRow(record));
        ShowRows();
        row = control.GetRows()->GetAt(0);
    }
    // Runs before the members and the base fixture are destroyed, so a hook called during the rest
    // of the teardown cannot write into a vector that is gone.
    ~CellMetricsTest() override { hookLog = nullptr; }

    // The hooks of the first cell of one paint.
    std::vector<HookCall> FirstCellCalls()
    {
        // Drops entries from earlier painting, so index 0 is the first hook of this paint.
        calls.clear();
        Paint();
        // The limit keeps the range valid if fewer than three hooks ran; the caller's size
        // assertion then reports the failure.
        return std::vector<HookCall>(calls.begin(), calls.begin() + std::min<size_t>(calls.size(), 3));
    }

    // The colour of the cell's right part, where no text is drawn.
    COLORREF CellBackground(const Picture& picture, CGRZReportColumn* column)
    {
        // A Paint() passed as the argument has finished by now, so the cell's rectangle is read
        // after that paint.
        CRect cell = Cell(row, column);
        return picture.At(cell.right - 4, cell.top + 3);
    }

    std::vector<HookCall> calls;
    std::function<void(GRZ_NOTIFY_METRICS*)> ownerAction;
    CGRZReportColumn* first = nullptr;
    CGRZReportColumn* second = nullptr;
    RecordingRecord* record = nullptr;
    CGRZReportRow* row = nullptr;
};

TEST_F(CellMetricsTest, HooksRunInOrderFromTheDefaults)
{
    std::vector<HookCall> cell = FirstCellCalls();
    ASSERT_EQ(cell.size(), 3u);
    EXPECT_EQ(cell[0].hook, "record");
    EXPECT_EQ(cell[1].hook, "item");
    EXPECT_EQ(cell[2].hook, "owner");
    // The record sees the defaults; the second column is visited first (last to first).
    EXPECT_EQ(cell[0].font, paintManager->GetTextFont());
    EXPECT_EQ(cell[0].textColor, paintManager->GetTextColor());
    EXPECT_EQ(cell[0].backgroundColor, (COLORREF)-1);
    EXPECT_EQ(cell[0].textFormat, UINT(DT_LEFT));
    EXPECT_EQ(cell[0].itemIcon, -1);
    EXPECT_EQ(cell[0].caption, "right");
    // Every cell runs the three hooks.
    EXPECT_EQ(calls.size(), 6u);
    // Entries 0 to 2 belong to the second column's cell, so entry 3 is the record hook of the
    // first column's cell, with the centred format set in the fixture.
    EXPECT_EQ(calls[3].caption, "left");
    EXPECT_EQ(calls[3].textFormat, UINT(DT_CENTER | DT_VCENTER));
}

// The stages build on each other without undoing the earlier ones: the record's red stays set when
// the item turns green, and both stay set when the owner turns the cell blue.
TEST_F(CellMetricsTest, LaterHooksWin)
{
    record->background = red;
    EXPECT_EQ(CellBackground(Paint(), second), red);

    // Item 1 is the cell in the second column; the item of the first column gets no colour of its
    // own.
    record->GetItem(1)->SetBackgroundColor(green);
    EXPECT_EQ(CellBackground(Paint(), second), green);

    ownerAction = [](GRZ_NOTIFY_METRICS* notify) { notify->metrics->backgroundColor = blue; };
    Picture picture = Paint();
    EXPECT_EQ(CellBackground(picture, second), blue);
    // The owner's action does not look at the column, so it recolours the first cell too.
    EXPECT_EQ(CellBackground(picture, first), blue);
}

TEST_F(CellMetricsTest, TheOwnersTextFormatIsUsedForDrawing)
{
    Picture plain = Paint();
    CRect cell = Cell(row, second);
    CRect leftHalf(cell.left, cell.top, cell.CenterPoint().x, cell.bottom - 1);
    CRect rightHalf(cell.CenterPoint().x, cell.top, cell.right, cell.bottom - 1);
    COLORREF text = paintManager->GetTextColor();
    // These two checks make the later ones meaningful: with the default format, the text must lie
    // entirely in the left half before the owner moves it.
    ASSERT_GT(plain.CountPixels(text, leftHalf), 0);
    ASSERT_EQ(plain.CountPixels(text, rightHalf), 0);

    ownerAction = [](GRZ_NOTIFY_METRICS* notify) {
        // DT_LEFT is 0, so adding the DT_RIGHT bit is enough to turn this cell's format into right
        // alignment.
        notify->metrics->textFormat |= DT_RIGHT;
        notify->metrics->textColor = RGB(0, 0, 1);
    };
    Picture right = Paint();
    EXPECT_EQ(right.CountPixels(RGB(0, 0, 1), leftHalf), 0);
    EXPECT_GT(right.CountPixels(RGB(0, 0, 1), rightHalf), 0);
}

// The record's red stays set throughout, so the sampled pixel tells whether a selection colour or
// the hook's colour won.
TEST_F(CellMetricsTest, SelectionColoursOverrideTheHooksWhileFocused)
{
    record->background = red;
    row->SetSelected(TRUE);
    control.SetFocus();
    // The first expectation depends on real keyboard focus, so the test stops here if the control
    // did not get it.
    ASSERT_TRUE(control.IsFocusInside());
    EXPECT_EQ(CellBackground(Paint(), second), paintManager->GetSelectedRowBackColor());

    // Without the focus: the inactive colours, or the hook's with SelectionNeedsFocus.
    owner.SetFocus();
    paintManager->SetInactiveSelectedBackColor(RGB(1, 2, 3));
    EXPECT_EQ(CellBackground(Paint(), second), RGB(1, 2, 3));
    paintManager->SetSelectionNeedsFocus(TRUE);
    EXPECT_EQ(CellBackground(Paint(), second), red);
}

// Both cells are in the same selected row, yet just the first shows the selection colour; the
// focused cell shows the control's plain background.
TEST_F(CellMetricsTest, TheFocusedCellKeepsItsColoursInFocusSubItemsMode)
{
    control.SetFocusSubItems(TRUE);
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 0);
    ASSERT_TRUE(control.FocusColumn(second));
    row->SetSelected(TRUE);
    control.SetFocus();
    Picture picture = Paint();
    EXPECT_EQ(CellBackground(picture, first), paintManager->GetSelectedRowBackColor());
    EXPECT_EQ(CellBackground(picture, second), paintManager->GetControlBackColor());
}

// A group row has no cells of its own, so the owner gets one call for the whole row, with null
// column and item, although the control has two columns.
TEST_F(CellMetricsTest, GroupRowsAskTheOwnerWithTheRowOnly)
{
    CGRZReportRow* group = AddGroupRow("Group", {});
    control.InsertRowAt(control.GetRows()->GetCount(), group);
    control.ReindexRows(TRUE, FALSE);
    std::vector<GRZ_REPORTRECORDITEM_DRAWARGS> groupArgs;
    ownerAction = [&](GRZ_NOTIFY_METRICS* notify) {
        // The record row's cells notify the owner during the same paint, so they are filtered out
        // here.
        if (notify->drawArgs->row == group)
        {
            // Copied by value, because the expectations run after the paint has returned.
            groupArgs.push_back(*notify->drawArgs);
            notify->metrics->textColor = RGB(0, 0, 1);
        }
    };
    Picture picture = Paint();
    ASSERT_EQ(groupArgs.size(), 1u);
    EXPECT_EQ(groupArgs[0].control, &control);
    EXPECT_EQ(groupArgs[0].column, nullptr);
    EXPECT_EQ(groupArgs[0].item, nullptr);
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 1), group->GetRect()), 10);
}

TEST_F(CellMetricsTest, BestFitMeasuresTheCaptionTheOwnerGives)
{
    const CString longer = "a caption the owner gives, longer than the column";
    ownerAction = [&](GRZ_NOTIFY_METRICS* notify) {
        if (notify->drawArgs->column == first)
            notify->metrics->caption = longer;
    };
    CClientDC dc(&control);
    HFONT previous = dc.SelectObject(paintManager->GetTextFont());
    int widest = dc.GetTextExtent(longer).cx + 7;
    dc.SelectObject(previous);
    ASSERT_GT(widest, 120);

    first->SetResizable(TRUE);
    CPoint divider(CRect(first->GetRect()).right, InHeader(0).y);
    SendMouse(control.GetSafeHwnd(), WM_MOUSEMOVE, divider.x, divider.y);
    SendDoubleClick(control.GetSafeHwnd(), divider.x, divider.y);
    EXPECT_EQ(first->GetWidth(), widest);
}

} // namespace
