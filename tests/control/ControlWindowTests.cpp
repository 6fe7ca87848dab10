// The control as a window: its class, creation from a dialog template, painting through
// the cached image, notifications to the owner, input forwarded to rows, and lifetime.
#include "tests/support/ReportFixture.h"

#include "report/model/HeapObject.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/ReportRecordItem.h"
#include "report/parts/ReportHeader.h"
#include "tests/support/Picture.h"

#include <commctrl.h>

namespace {

// A COLORREF keeps red in its lowest byte, so this is 0x000000FF. The 32-bit bitmap pixels in the
// watermark tests keep red in the third byte and write the same colour as 0x00FF0000.
const COLORREF kRed = RGB(255, 0, 0);

// A control with one auto-size tree column and records A (child A1), B, C, rebuilt and painted.
class PaintedControlTest : public ControlTest
{
protected:
    // The base constructor has already created the control's window, so the column and the rows
    // get real client coordinates here. The records must be complete before RebuildRows, and
    // UpdateWindow must come last, because the tests use rectangles that painting sets.
    PaintedControlTest()
    {
        column = control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));
        column->SetTreeColumn(TRUE);
        for (const char* text : {"A", "B", "C"})
        {
            CGRZReportRecord* record = new CGRZReportRecord;
            record->AddItem(new CGRZReportRecordItemText(text));
            // Expanding matters for A: its child A1 enters the visible list only under an expanded
            // parent. B and C have no children, so the flag changes nothing visible for them.
            record->SetExpanded(TRUE);
            control.GetRecords()->Add(record);
        }
        CGRZReportRecord* child = new CGRZReportRecord;
        child->AddItem(new CGRZReportRecordItemText("A1"));
        control.GetRecords()->GetAt(0)->GetChildren()->Add(child);
        control.RebuildRows();
        control.UpdateWindow();
    }

    // The index is a position in the visible list: 0 is A, 1 is A1, 2 is B, 3 is C. Each call
    // looks the row up again, so after A is collapsed Row(1) is B.
    CGRZReportRow* Row(int index) const { return control.GetRows()->GetAt(index); }
    CPoint Center(CGRZReportRow* row) const { return CRect(row->GetRect()).CenterPoint(); }

    CGRZReportColumn* column = nullptr;
};

// [SECTION] Window class and creation

TEST(ControlWindowClass, ConstructionRegistersTheClassForDialogTemplates)
{
    CGRZReportControl control;
    // The initialiser sets cbSize, the first member, which GetClassInfoEx requires, and zeroes the
    // rest.
    WNDCLASSEXA info = {sizeof(info)};
    ASSERT_TRUE(::GetClassInfoExA(::GetModuleHandleA(nullptr), "GRZReport", &info));
    // Without CS_DBLCLKS Windows sends no double-click messages to the window. The null background
    // brush checked next means that Windows does not erase the client area before the control
    // paints.
    EXPECT_EQ(static_cast<UINT>(CS_DBLCLKS), info.style & CS_DBLCLKS);
    EXPECT_EQ(nullptr, info.hbrBackground);
    // Constructing the object registers the class but creates no window. That is what lets a
    // dialog template name the class while the object is still unattached.
    EXPECT_EQ(nullptr, control.GetSafeHwnd());
}

INT_PTR CALLBACK PlainDialogProc(HWND, UINT, WPARAM, LPARAM)
{
    // FALSE leaves each message to the default dialog handling. For WM_INITDIALOG it also means
    // that the dialog manager does not set the default focus.
    return FALSE;
}

// A child dialog with one "GRZReport" control.
std::vector<WORD> DialogTemplateWithReport(WORD id)
{
    // The template is built as 16-bit words because its strings are UTF-16 even for the A
    // function. Each item must start on a DWORD boundary: the header takes 4 words of styles and 8
    // more, 24 bytes in all, so no padding is needed. A non-empty dialog title would change that
    // sum.
    std::vector<WORD> words;
    auto addDword = [&words](DWORD value) {
        // The low word goes first, as a DWORD lies in memory on little-endian Windows.
        words.push_back(LOWORD(value));
        words.push_back(HIWORD(value));
    };
    // DS_SETFONT is absent, so no font size and face name may follow the dialog's title. Adding
    // that style would require those fields as well.
    addDword(WS_CHILD | WS_VISIBLE | DS_CONTROL);
    addDword(0);
    words.insert(words.end(), {1, 0, 0, 200, 150, 0, 0, 0}); // one item, position, size, no menu, class, title
    addDword(WS_CHILD | WS_VISIBLE | WS_TABSTOP);
    addDword(0);
    words.insert(words.end(), {5, 5, 180, 130, id});
    for (const char* c = "GRZReport";; ++c)
    {
        // The character is stored before the test for the end, so the terminating zero is part of
        // the class name. The reader of the template needs it to find the title that follows.
        words.push_back(static_cast<WORD>(*c));
        if (!*c)
            break;
    }
    words.insert(words.end(), {0, 0}); // no title, no creation data
    return words;
}

TEST(ControlInDialog, ADialogTemplateCreatesTheControlAndTheMemberTakesItOver)
{
    TestOwnerWindow owner;
    CGRZReportControl control; // constructed before the dialog creates its children
    std::vector<WORD> dialogTemplate = DialogTemplateWithReport(300);
    // The dialog manager creates the child by its class name during this call, so the class must
    // be registered by then; the control constructed above has done that. With an unknown class
    // the call would return null and the assertion below would stop the test.
    HWND dialog = ::CreateDialogIndirectParamA(::GetModuleHandleA(nullptr),
                                               reinterpret_cast<LPCDLGTEMPLATEA>(dialogTemplate.data()), owner,
                                               PlainDialogProc, 0);
    ASSERT_NE(nullptr, dialog);
    // The window already exists at this point. Subclassing attaches the C++ object to it, so the
    // columns and records added below belong to the control that the dialog shows.
    ASSERT_TRUE(control.SubclassDlgItem(300, CWnd::FromHandle(dialog)));

    control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));
    for (const char* text : {"one", "two"})
    {
        CGRZReportRecord* record = new CGRZReportRecord;
        record->AddItem(new CGRZReportRecordItemText(text));
        control.GetRecords()->Add(record);
    }
    control.RebuildRows();
    // The focus must be set before painting. Without it the selected row takes the inactive
    // selection colour, and the pixel count below would look for the wrong one.
    control.SetFocus();
    control.UpdateWindow();

    ASSERT_EQ(2, control.GetScreenRows()->GetCount());
    Picture picture = CapturePicture(control);
    // The selection colours fill the cells of the selected row.
    CRect firstRow = control.GetScreenRows()->GetAt(0)->GetRect();
    // The cell is the column's horizontal extent crossed with the row's vertical one. Over half of
    // its pixels must have the selection colour, not all of them, since the text is drawn over it.
    CRect cell(control.GetColumns()->GetAt(0)->GetRect().left, firstRow.top,
               control.GetColumns()->GetAt(0)->GetRect().right, firstRow.bottom);
    EXPECT_GT(picture.CountPixels(control.GetPaintManager()->GetSelectedRowBackColor(), cell),
              cell.Width() * cell.Height() / 2);
    CRect header = control.GetAreaRect(GRZ_AREA_HEADERROW);
    EXPECT_GT(header.Height(), 0);
    EXPECT_GT(picture.CountPixels(control.GetPaintManager()->GetHeaderFaceColor(), header), 0);
    ::DestroyWindow(dialog);
    // Destroying the dialog destroys its child window too, and MFC then detaches the handle. The
    // control object itself is a local variable and outlives its window.
    EXPECT_EQ(nullptr, control.GetSafeHwnd());
}

// [SECTION] Notifications

TEST(ControlWithoutWindow, NotificationsAnswerZero)
{
    // This control never gets a window. The three calls without an expectation are covered by
    // returning at all: each must cope with a missing window handle.
    CGRZReportControl control;
    EXPECT_EQ(0, control.NotifyOwner(NM_CLICK));
    EXPECT_EQ(0, control.NotifyOwnerItem(nullptr, nullptr, nullptr, NM_DBLCLK));
    control.Redraw();
    control.UpdateScrollBars();
    control.UpdateLayout();
    EXPECT_EQ(CRect(), control.GetAreaRect(GRZ_AREA_BODY));
}

TEST_F(ControlTest, NotifyOwnerItemFillsTheRecordAndReturnsTheAnswer)
{
    // The fixture's constructor declares record sizes for several codes, but NM_CLICK is not among
    // them. The declaration must precede the notification for the test to read the record back
    // through As.
    owner.ExpectRecord(NM_CLICK, sizeof(GRZ_NOTIFY_ITEM));
    owner.AnswerWith(NM_CLICK, 7);
    CGRZReportColumn* column = control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));
    CGRZReportRow* row = AddRecordRow(nullptr, "A");
    CGRZReportRecordItem* item = row->GetRecord()->GetItem(0);
    POINT point = {3, 4};

    EXPECT_EQ(7, control.NotifyOwnerItem(row, item, column, NM_CLICK, &point, 2));

    const RecordedNotification* notification = owner.LastOf(NM_CLICK);
    ASSERT_NE(nullptr, notification);
    const auto& record = notification->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(control.GetSafeHwnd(), record.hdr.hwndFrom);
    EXPECT_EQ(controlId, record.hdr.idFrom);
    EXPECT_EQ(static_cast<UINT>(NM_CLICK), record.hdr.code);
    EXPECT_EQ(row, record.row);
    EXPECT_EQ(item, record.item);
    EXPECT_EQ(column, record.column);
    EXPECT_EQ(2, record.hyperlink);
    EXPECT_EQ(3, record.point.x);
    EXPECT_EQ(4, record.point.y);

    // Omitting the last two arguments gives a hyperlink of -1 and the point (0, 0), so an owner
    // can tell a click on no link from one on a numbered link.
    control.NotifyOwnerItem(nullptr, nullptr, nullptr, NM_CLICK);
    const auto& plain = owner.LastOf(NM_CLICK)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(-1, plain.hyperlink);
    EXPECT_EQ(0, plain.point.x);
    EXPECT_EQ(0, plain.point.y);
}

TEST_F(ControlTest, AddingAColumnReportsTheColumnChange)
{
    // The notifications are sent during Add, so they can be looked up as soon as it returns, with
    // no message loop in between.
    CGRZReportColumn* column = control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));

    const RecordedNotification* notification = owner.LastOf(GRZN_COLUMNSCHANGED);
    ASSERT_NE(nullptr, notification);
    EXPECT_EQ(column, notification->As<GRZ_NOTIFY_COLUMN>().column);
    EXPECT_EQ(0x0011, notification->As<GRZ_NOTIFY_COLUMN>().reasons);
    // The redistribution closes with a resize notification for no column.
    const RecordedNotification* resized = owner.LastOf(GRZN_COLUMNRESIZED);
    ASSERT_NE(nullptr, resized);
    EXPECT_EQ(nullptr, resized->As<GRZ_NOTIFY_COLUMNWIDTH>().column);
}

TEST_F(ControlTest, TheGroupByBoxGrowsByOneStepPerGroupAfterTheFirst)
{
    // The division drops a remainder. For a header row of 22 the step is 19 / 2 = 9, so the box is
    // 33 high with no group and with one, 42 with two and 51 with three.
    int step = (control.GetPaintManager()->GetHeaderRowHeight() - 3) / 2;
    CGRZReportHeader* header = control.GetReportHeader();
    EXPECT_EQ(2 * step + 15, header->GroupBoxHeight());
    for (int groups = 1; groups <= 3; ++groups)
    {
        CGRZReportColumn* column = control.GetColumns()->Add(new CGRZReportColumn(groups, "Group", 50));
        // A grouping column is added to the control's columns first and then listed in the groups
        // order. The box height follows the second list.
        control.GetColumns()->GetGroupsOrder()->Add(column);
        EXPECT_EQ(step * (groups + 1) + 15, header->GroupBoxHeight()) << groups << " groups";
    }
}

TEST_F(ControlTest, AutoColumnSizingSharesTheHeaderWidth)
{
    // The FALSE keeps this column out of the automatic sizing: its 40 pixels are taken off before
    // the other two share the rest in the ratio of their widths, 100 to 50.
    control.GetColumns()->Add(new CGRZReportColumn(0, "Fixed", 40, FALSE));
    control.GetColumns()->Add(new CGRZReportColumn(1, "Wide", 100));
    control.GetColumns()->Add(new CGRZReportColumn(2, "Narrow", 50));
    int available = control.GetAreaRect(GRZ_AREA_HEADERROW).Width() - 40;

    EXPECT_EQ(available * 100 / 150, control.GetColumns()->GetAt(1)->GetWidth());
    // The last column gets what is left, so rounding leaves no gap. With 360 available the shares
    // are 240 and 120; with 361 they would be 240 and 121, still filling the header.
    EXPECT_EQ(available - available * 100 / 150, control.GetColumns()->GetAt(2)->GetWidth());
    EXPECT_EQ(ownerWidth, control.GetReportHeader()->GetTotalWidth());
    EXPECT_EQ(40, control.GetColumns()->GetAt(1)->GetRect().left);
}

TEST_F(ControlTest, FocusColumnAsksTheOwnerFirst)
{
    CGRZReportColumn* column = control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));
    CGRZReportRow* row = AddRecordRow(nullptr, "A");
    ListTopRows();
    // The request checked below names the focused row and its item, so a row must have the focus
    // before FocusColumn is called.
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 0);
    control.SetFocusSubItems(TRUE);
    bool refuse = true;
    // The lambda holds refuse by reference, so changing the variable later changes the owner's
    // answer. It writes into the live structure, which the control reads after the notification
    // returns.
    owner.OnNotification(GRZN_FOCUSREQUEST, [&refuse](NMHDR* header) {
        reinterpret_cast<GRZ_NOTIFY_ITEMREQUEST*>(header)->cancel = refuse;
    });

    EXPECT_FALSE(control.FocusColumn(column));
    EXPECT_EQ(nullptr, control.GetFocusedColumn());
    const auto& request = owner.LastOf(GRZN_FOCUSREQUEST)->As<GRZ_NOTIFY_ITEMREQUEST>();
    EXPECT_EQ(row, request.row);
    EXPECT_EQ(column, request.column);
    EXPECT_EQ(row->GetRecord()->GetItem(0), request.item);
    EXPECT_EQ(0, request.cancel); // copied before the owner answered
    // The count covers the test from its start: neither focusing the row above nor the refused
    // request has reported a selection change.
    EXPECT_EQ(0, owner.CountOf(GRZN_SELECTIONCHANGED));

    refuse = false;
    EXPECT_TRUE(control.FocusColumn(column));
    EXPECT_EQ(column, control.GetFocusedColumn());
    EXPECT_EQ(1, owner.CountOf(GRZN_SELECTIONCHANGED));
    EXPECT_TRUE(control.FocusColumn(column)); // already focused: no question
    // The refused and the accepted call each asked once; the third call sent nothing, which leaves
    // two.
    EXPECT_EQ(2, owner.CountOf(GRZN_FOCUSREQUEST));
}

// [SECTION] Rows from records

TEST_F(PaintedControlTest, RebuildRowsListsTheRecordsAndFocusesTheFirstRow)
{
    // The list runs depth first: a child stands directly after its parent, before the parent's
    // next sibling.
    EXPECT_EQ(std::vector<std::string>({"A", "A1", "B", "C"}), VisibleCaptions());
    EXPECT_EQ(std::vector<int>({0, 1, 2, 3}), VisibleIndexes());
    EXPECT_EQ(Row(0), control.GetFocusedRow());
    EXPECT_TRUE(Row(0)->IsSelected());
    EXPECT_EQ(1, Row(1)->GetTreeDepth());
}

TEST_F(PaintedControlTest, RebuildRowsKeepsTheFocusedRecord)
{
    control.SetFocusedRowIndex(CGRZReportRow::kindBody, 2);
    // The record is kept for the comparison because it is what carries the focus across a rebuild.
    // Index 2 is B, not the first row, so falling back to row 0 would fail the test.
    CGRZReportRecord* focused = Row(2)->GetRecord();

    control.RebuildRows();

    ASSERT_NE(nullptr, control.GetFocusedRow());
    EXPECT_EQ(focused, control.GetFocusedRow()->GetRecord());
    EXPECT_TRUE(control.GetFocusedRow()->IsSelected());
    // A count of one shows that the rebuild leaves no older selection beside the restored row.
    EXPECT_EQ(1, control.GetSelectedRows()->GetCount());
}

// [SECTION] Painting and input on painted rows

TEST_F(PaintedControlTest, PaintingPlacesTheScreenRowsUnderTheHeader)
{
    ASSERT_EQ(4, control.GetScreenRows()->GetCount());
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    int height = control.GetPaintManager()->MeasureRowFixed(nullptr, Row(0));
    EXPECT_EQ(CRect(0, body.top, ownerWidth, body.top + height), CRect(Row(0)->GetRect()));
    EXPECT_EQ(Row(2), control.RowAtPoint(Center(Row(2))));
    // The four rows end well above the body's lower edge, so a point in the empty space there must
    // give null, not the last row.
    EXPECT_EQ(nullptr, control.RowAtPoint(CPoint(10, body.bottom - 2)));
}

TEST_F(PaintedControlTest, ASelectedRowIsPaintedInTheSelectionColour)
{
    control.SetFocus();
    control.Redraw();
    control.UpdateWindow();
    Picture picture = CapturePicture(control);
    COLORREF selected = control.GetPaintManager()->GetSelectedRowBackColor();
    CRect first = Row(0)->GetRect();
    CRect second = Row(1)->GetRect();
    // The selection colours fill the cells of the selected row.
    CRect cell(column->GetRect().left, first.top, column->GetRect().right, first.bottom);
    EXPECT_GT(picture.CountPixels(selected, cell), cell.Width() * cell.Height() / 2);
    EXPECT_EQ(0, picture.CountPixels(selected, second));
}

TEST_F(PaintedControlTest, AClickOnTheTreeColumnsExpandButtonCollapsesTheRow)
{
    // The rectangle comes from the last paint and is in client coordinates, which OnClick takes
    // directly. No mouse message is involved.
    CRect button = Row(0)->GetExpandButtonRect();
    ASSERT_FALSE(button.IsRectEmpty());

    Row(0)->OnClick(button.CenterPoint());

    EXPECT_FALSE(Row(0)->IsExpanded());
    EXPECT_EQ(std::vector<std::string>({"A", "B", "C"}), VisibleCaptions());
    EXPECT_EQ(1, owner.CountOf(GRZN_ROWTOGGLED));
}

TEST_F(PaintedControlTest, HitTestReportsTheTreeColumnButNoItemInTheIndentation)
{
    CGRZReportColumn* hitColumn = nullptr;
    RECT itemRect = {};
    // A1 is at depth 1, so its item starts to the right of the indentation. Two pixels from the
    // left edge there is a column but no item; five pixels from the right edge both are hit.
    CRect row = Row(1)->GetRect();
    EXPECT_EQ(nullptr, Row(1)->HitTest(CPoint(row.left + 2, row.top + 2), &itemRect, &hitColumn));
    EXPECT_EQ(column, hitColumn);
    EXPECT_EQ(Row(1)->GetRecord()->GetItem(0), Row(1)->HitTest(CPoint(row.right - 5, row.top + 2), &itemRect, &hitColumn));
    EXPECT_EQ(row.right, itemRect.right);
}

TEST_F(PaintedControlTest, ADoubleClickBesideEveryItemReportsTheRow)
{
    CRect row = Row(1)->GetRect();
    Row(1)->OnDblClick(CPoint(row.left + 2, row.top + 2));

    const RecordedNotification* notification = owner.LastOf(NM_DBLCLK);
    ASSERT_NE(nullptr, notification);
    EXPECT_EQ(Row(1), notification->As<GRZ_NOTIFY_ITEM>().row);
    EXPECT_EQ(nullptr, notification->As<GRZ_NOTIFY_ITEM>().item);
}

TEST_F(PaintedControlTest, ARightClickIsReportedInScreenCoordinates)
{
    CPoint point = Center(Row(2));
    Row(2)->NotifyRightClick(point);

    const RecordedNotification* notification = owner.LastOf(NM_RCLICK);
    ASSERT_NE(nullptr, notification);
    const auto& record = notification->As<GRZ_NOTIFY_ITEM>();
    // ClientToScreen converts in place, so a copy is used. The row takes the client point and
    // converts it for the owner, unlike GRZN_ROWPRESSED, whose record keeps the client point.
    CPoint screen = point;
    control.ClientToScreen(&screen);
    EXPECT_EQ(screen.x, record.point.x);
    EXPECT_EQ(screen.y, record.point.y);
    EXPECT_EQ(Row(2), record.row);
    EXPECT_EQ(Row(2)->GetRecord()->GetItem(0), record.item);
    EXPECT_EQ(column, record.column);
}

TEST_F(PaintedControlTest, APressNotTakenByAnItemControlAsksTheOwner)
{
    GRZ_REPORTRECORDITEM_CLICKARGS clickArgs;
    clickArgs.control = &control;
    clickArgs.row = Row(2);
    clickArgs.column = column;
    clickArgs.item = Row(2)->GetRecord()->GetItem(0);
    clickArgs.point = Center(Row(2));

    // The text item does not take the press and the owner answers zero so far, so the result is
    // FALSE. A non-zero answer from the owner turns it into TRUE.
    EXPECT_FALSE(Row(2)->HandleButtonDown(&clickArgs));
    owner.AnswerWith(GRZN_ROWPRESSED, 1);
    EXPECT_TRUE(Row(2)->HandleButtonDown(&clickArgs));

    const auto& record = owner.LastOf(GRZN_ROWPRESSED)->As<GRZ_NOTIFY_ITEM>();
    EXPECT_EQ(Row(2), record.row);
    EXPECT_EQ(clickArgs.item, record.item);
    EXPECT_EQ(column, record.column);
    EXPECT_EQ(clickArgs.point.y, record.point.y);
}

TEST_F(PaintedControlTest, ADisabledControlIsPaintedInItsDisabledColours)
{
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    CPoint empty(body.left + 5, body.bottom - 5); // below the rows
    // Checking the enabled colour at the same point first proves that the later difference comes
    // from disabling the control.
    ASSERT_EQ(control.GetPaintManager()->GetControlBackColor(), CapturePicture(control).At(empty.x, empty.y));

    control.EnableWindow(FALSE);
    // UpdateWindow paints only when part of the window is invalid, and the test does not call
    // Redraw here.
    control.UpdateWindow();

    EXPECT_EQ(RGB(0xFA, 0xFA, 0xFA), CapturePicture(control).At(empty.x, empty.y));
}

TEST_F(PaintedControlTest, TheDropMarkerIsALineAcrossTheBody)
{
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    int y = body.bottom - 20;
    control.SetDropMarker(y);
    control.Redraw();
    control.UpdateWindow();

    Picture picture = CapturePicture(control);
    // The samples lie 30 pixels in from each end to stay clear of the arrow heads. The line is
    // checked to stop above y + 1, while the arrow head near the left edge reaches at least 3
    // pixels above it.
    EXPECT_EQ(kRed, picture.At(body.left + 30, y));
    EXPECT_EQ(kRed, picture.At(body.right - 30, y));
    EXPECT_NE(kRed, picture.At(body.left + 30, y + 1));
    EXPECT_EQ(kRed, picture.At(body.left + 3, y - 3)); // the arrow head
}

TEST_F(PaintedControlTest, AWatermarkShowsOnlyThroughTheBackground)
{
    // The top byte of each pixel is zero, yet the picture must come out fully red: the opacity
    // comes from the 255 passed to SetWatermarkPicture, not from the pixels.
    DWORD redPixels[4] = {0x00FF0000, 0x00FF0000, 0x00FF0000, 0x00FF0000};
    CBitmap picture;
    ASSERT_TRUE(picture.CreateBitmap(2, 2, 1, 32, redPixels));
    ASSERT_TRUE(control.SetWatermarkPicture(static_cast<HBITMAP>(picture), 255));
    control.Redraw();
    control.UpdateWindow();

    Picture painted = CapturePicture(control);
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    // A picture of 2 by 2 pixels reaches this point because it is drawn larger than its own size
    // when no alignment has been set.
    EXPECT_EQ(kRed, painted.At(body.left + 5, body.bottom - 5));
    // Pixels of other colours keep theirs: the selected cell's (the control has no focus)
    // and the header's faces.
    CRect selected = Row(0)->GetRect();
    EXPECT_EQ(control.GetPaintManager()->GetInactiveSelectedBackColor(),
              painted.At(column->GetRect().right - 3, selected.top + 3));
    CRect header = control.GetAreaRect(GRZ_AREA_HEADERROW);
    EXPECT_EQ(control.GetPaintManager()->GetHeaderFaceColor(), painted.At(header.right - 60, header.CenterPoint().y));

    // The cast picks the overload that takes a bitmap handle; a bare nullptr would also fit the
    // one that takes a file name. A null handle removes the picture and counts as success.
    EXPECT_TRUE(control.SetWatermarkPicture(static_cast<HBITMAP>(nullptr), 100));
    control.Redraw();
    control.UpdateWindow();
    EXPECT_EQ(0, CapturePicture(control).CountPixels(kRed, body));
}

TEST_F(ControlTest, AnUnstretchedWatermarkKeepsItsSizeAndItsAlignment)
{
    std::vector<DWORD> redPixels(4 * 4, 0x00FF0000);
    CBitmap picture;
    ASSERT_TRUE(picture.CreateBitmap(4, 4, 1, 32, redPixels.data()));
    ASSERT_TRUE(control.SetWatermarkPicture(static_cast<HBITMAP>(picture), 255));

    struct Case
    {
        int alignment;
        int left; // where the picture lands inside the body
        int top;
    };
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    // Each case pairs an alignment value with the corner where the picture must land. For the
    // centred one in a body 400 wide, the offset is (400 - 4) / 2 = 198.
    for (Case alignment : {Case{0x00, body.left, body.top}, Case{0x44, body.right - 4, body.bottom - 4},
                           Case{0x22, body.left + (body.Width() - 4) / 2, body.top + (body.Height() - 4) / 2}})
    {
        control.SetWatermarkAlignment(alignment.alignment);
        control.Redraw();
        control.UpdateWindow();
        Picture painted = CapturePicture(control);
        // Sixteen red pixels in the whole body rule out stretching, clipping and repetition. The
        // same count inside the expected square then proves that none lies elsewhere.
        EXPECT_EQ(16, painted.CountPixels(kRed, body)) << std::hex << alignment.alignment;
        EXPECT_EQ(16, painted.CountPixels(kRed, CRect(alignment.left, alignment.top, alignment.left + 4,
                                                      alignment.top + 4)))
            << std::hex << alignment.alignment;
    }
}

TEST_F(ControlTest, AMissingWatermarkFileKeepsNoPicture)
{
    EXPECT_FALSE(control.SetWatermarkPicture("no such picture.bmp", 100));
    EXPECT_TRUE(control.SetWatermarkPicture("", 100));
}

// [SECTION] Auto-scroll

TEST_F(ControlTest, AutoScrollMovesOneRowInTheZonesAtTheBodysEdges)
{
    control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));
    // Thirty rows of 20 make 600 pixels, twice the height of the owner, so there is room to
    // scroll.
    AddFixedRows(30, 20);
    control.UpdateWindow(); // auto-scrolling works on the rows of the last paint
    CRect body = control.GetAreaRect(GRZ_AREA_BODY);
    CPoint press(50, body.top + 100);

    // Five pixels from the lower edge is inside the scroll zone. The call itself moves one row and
    // starts the timer; the test pumps no messages, so no timer tick adds further rows.
    control.AutoScroll(press, CPoint(50, body.bottom - 5));
    EXPECT_EQ(1, control.GetTopRowIndex());
    EXPECT_TRUE(control.IsAutoScrollTimerRunning());

    control.AutoScroll(press, CPoint(50, body.top + 5));
    EXPECT_EQ(0, control.GetTopRowIndex());
    control.AutoScroll(press, CPoint(50, body.top + 5)); // already at the top
    EXPECT_EQ(0, control.GetTopRowIndex());

    // Sixty pixels below the top is outside both zones, and the same call that would scroll stops
    // the timer instead.
    control.AutoScroll(press, CPoint(50, body.top + 60));
    EXPECT_FALSE(control.IsAutoScrollTimerRunning());
}

TEST_F(ControlTest, ChangingTheAutoScrollIntervalDoesNotStartAStoppedTimer)
{
    control.SetAutoScrollInterval(50);
    EXPECT_EQ(50u, control.GetAutoScrollInterval());
    EXPECT_FALSE(control.IsAutoScrollTimerRunning());
}

// [SECTION] Content and lifetime

TEST_F(PaintedControlTest, ClearContentEmptiesRowsSelectionAndRecords)
{
    control.ClearContent();

    EXPECT_EQ(0, control.GetRows()->GetCount());
    EXPECT_EQ(0, control.GetPlainRows()->GetCount());
    EXPECT_EQ(0, control.GetScreenRows()->GetCount());
    EXPECT_EQ(0, control.GetRecords()->GetCount());
    EXPECT_TRUE(control.GetSelectedRows()->IsEmpty());
    EXPECT_EQ(nullptr, control.GetFocusedRow());
}

TEST(ControlLifetime, DestroyingAControlLeavesNoReportObjectsAlive)
{
    // The counts are compared with their values before the test, not with zero, so objects alive
    // elsewhere do not disturb the result.
    long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    long dataBefore = CGRZReportDataAllocator::GetLiveCount();
    {
        // The owner is declared before the control, so at the end of the block the control is
        // destroyed first, while its parent window still exists.
        TestOwnerWindow owner;
        CGRZReportControl control;
        ASSERT_TRUE(control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &owner, 1));
        control.GetColumns()->Add(new CGRZReportColumn(0, "Name", 100));
        for (int n = 0; n < 5; ++n)
        {
            CGRZReportRecord* record = new CGRZReportRecord;
            record->AddItem(new CGRZReportRecordItemText("text"));
            record->GetChildren()->Add(new CGRZReportRecord);
            record->SetExpanded(TRUE);
            control.GetRecords()->Add(record);
        }
        control.GetFooterRecords()->Add(new CGRZReportRecord);
        control.SetShowFooterRecords(TRUE);
        control.RebuildRows();
        control.UpdateWindow();
        control.GetRows()->GetAt(3)->SetExpanded(FALSE);
        // These two checks prove that the counters do move. Without them, counters stuck at one
        // value would pass the final comparison.
        EXPECT_GT(CGRZReportRowAllocator::GetLiveCount(), rowsBefore);
        EXPECT_GT(CGRZReportDataAllocator::GetLiveCount(), dataBefore);
    }
    EXPECT_EQ(rowsBefore, CGRZReportRowAllocator::GetLiveCount());
    EXPECT_EQ(dataBefore, CGRZReportDataAllocator::GetLiveCount());
}

TEST_F(ControlTest, AttachImageListStoresEachImageByItsPosition)
{
    HIMAGELIST list = ImageList_Create(16, 16, ILC_COLOR32, 2, 0);
    CBitmap strip;
    std::vector<DWORD> pixels(32 * 16, 0xFF00FF00);
    ASSERT_TRUE(strip.CreateBitmap(32, 16, 1, 32, pixels.data()));
    // ImageList_Add cuts the strip by the list's image width: 32 pixels give two images of 16, and
    // the result 0 is the index of the first.
    ASSERT_EQ(0, ImageList_Add(list, strip, nullptr));

    control.AttachImageList(list);
    // The list is destroyed before the lookups, so the icons found below must not depend on it.
    ImageList_Destroy(list);

    for (UINT number : {0u, 1u})
    {
        CGRZImageManagerIcon* icon = control.GetImageManager()->LookupImage(number, 0);
        ASSERT_NE(nullptr, icon);
        EXPECT_EQ(16, icon->GetWidth());
    }
    EXPECT_EQ(nullptr, control.GetImageManager()->LookupImage(2, 0));
}

TEST_F(ControlTest, RightToLeftLayoutMirrorsTheImages)
{
    control.SwitchRightToLeft(TRUE);
    EXPECT_TRUE(control.IsRightToLeft());
    EXPECT_EQ(CGRZImageManager::mirrorAlways, control.GetImageManager()->GetMirrorMode());
    // Switching back matters as much as switching on: the mirror mode has to return to
    // mirrorNever, or images would stay mirrored in a left-to-right control.
    control.SwitchRightToLeft(FALSE);
    EXPECT_FALSE(control.IsRightToLeft());
    EXPECT_EQ(CGRZImageManager::mirrorNever, control.GetImageManager()->GetMirrorMode());
}

} // namespace
