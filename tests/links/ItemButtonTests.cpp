// Buttons inside cells: where they are laid out, what the caption keeps, how a press is
// followed through the capture window and when the owner hears of a click.
#include "tests/links/LinksFixture.h"

namespace {

// Lays out and paints buttons placed in a report cell, then sends mouse messages to them and
// checks rectangles, pixels, states and owner notifications. The item comes from ShowCaption, so a
// button is added after that call, and its rectangle is valid once the cell has been drawn. A
// press moves the mouse capture to another window, and later moves and releases follow the capture
// there. The owner's recorded notifications tell whether the press ended as a click.
class ItemButtonTest : public LinksTest
{
protected:
    // ShowCaption has to run first, as the button goes into the item it creates. The button is
    // handed to the item's control list and is not deleted here; the returned pointer serves for
    // later checks and setters. With cy at 0 the button takes the full cell height.
    CGRZReportRecordItemButton* AddButton(int cx, int cy, int alignment = 0, BOOL enable = TRUE)
    {
        auto* button = new CGRZReportRecordItemButton("Go");
        button->SetType(1);
        button->SetSize(SIZE{cx, cy});
        button->SetAlignment(alignment);
        button->SetEnable(enable);
        item->GetItemControls()->InsertControl(button);
        return button;
    }

    // The caption rectangle the item gives editing and tips.
    CRect CaptionRect()
    {
        // Filled by hand with the rectangle of the cell, so the answer is in the same client
        // coordinates as CellRect and can be compared with it.
        GRZ_REPORTRECORDITEM_DRAWARGS args;
        args.control = &control;
        args.row = row;
        args.column = column;
        args.item = item;
        args.itemRect = CellRect();
        CRect rect;
        item->GetCaptionRect(&args, rect);
        return rect;
    }

    // The three helpers take points in the control's client coordinates. MK_LBUTTON is set while
    // the button is down and already clear in the release, as in real mouse input.
    void Press(CPoint point) { SendToMouseTarget(WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON); }
    void Drag(CPoint point) { SendToMouseTarget(WM_MOUSEMOVE, point.x, point.y, MK_LBUTTON); }
    void Release(CPoint point) { SendToMouseTarget(WM_LBUTTONUP, point.x, point.y, 0); }
};

TEST_F(ItemButtonTest, RightAlignedButtonsStackFromTheRightEdge)
{
    ShowCaption("text", 200);
    // Insertion order decides the place. With a cell ending at 200, the first button covers 180 to
    // 200, the second 150 to 180, and the caption keeps what lies left of 150.
    auto* first = AddButton(20, 0, DT_RIGHT);
    auto* second = AddButton(30, 0, DT_RIGHT);
    ShowAndPaint();

    CRect cell = CellRect();
    EXPECT_EQ(CRect(cell.right - 20, cell.top, cell.right, cell.bottom), CRect(first->GetRect()));
    EXPECT_EQ(CRect(cell.right - 50, cell.top, cell.right - 20, cell.bottom), CRect(second->GetRect()));
    EXPECT_EQ(CRect(cell.left, cell.top, cell.right - 50, cell.bottom), CaptionRect());
}

TEST_F(ItemButtonTest, WidthZeroTakesTheRestWhenDrawnButReservesNothingForTheCaption)
{
    struct Case
    {
        int cx;
        bool captionKeepsCell;
    };
    // Both widths fill the cell when drawn. They differ in the caption rectangle: 0 leaves it the
    // whole cell, -1 leaves it empty.
    for (Case test : {Case{0, true}, Case{-1, false}})
    {
        ReportWindow window;
        window.FixColumnWidths();
        window.AddColumn("Subject", 200, FALSE);
        CGRZReportRecord* one = window.AddRecord({"caption text"});
        CGRZReportRecordItem* cellItem = one->GetItem(0);
        // The button has no caption of its own, so black text in the picture could only be the
        // item's caption.
        auto* button = new CGRZReportRecordItemButton("");
        button->SetType(1);
        button->SetSize(SIZE{test.cx, 0});
        cellItem->GetItemControls()->InsertControl(button);
        window.control.GetPlainRows()->Add(window.MakeRow(one));
        window.ShowRows();
        window.paintManager->SetTextColor(RGB(0, 0, 0));
        Picture picture = window.Paint();

        CRect cell = ReportWindow::Cell(window.Row(0), window.Column("Subject"));
        EXPECT_EQ(cell, CRect(button->GetRect())) << test.cx;
        // The 3 pixels cut from each side keep the button's edges out of the count.
        EXPECT_EQ(0, picture.CountPixels(RGB(0, 0, 0), CRect(cell.left + 3, cell.top + 3, cell.right - 3,
                                                             cell.bottom - 3)))
            << "no caption over the button, width " << test.cx;
        GRZ_REPORTRECORDITEM_DRAWARGS args;
        args.control = &window.control;
        args.row = window.Row(0);
        args.column = window.Column("Subject");
        args.item = cellItem;
        args.itemRect = cell;
        CRect caption;
        cellItem->GetCaptionRect(&args, caption);
        EXPECT_EQ(test.captionKeepsCell, caption == cell) << test.cx;
        EXPECT_EQ(!test.captionKeepsCell, caption.IsRectEmpty()) << test.cx;
    }
}

TEST_F(ItemButtonTest, AButtonLowerThanTheCellIsCentredVertically)
{
    ShowCaption("text", 200);
    paintManager->SetUniformRowHeight(FALSE);
    auto* button = AddButton(40, 12);
    ShowRows();
    // A row of 20 pixels: the cell is its height less the grid line.
    CRect cell = CellRect();
    // The fixed height makes the result computable: 20 - 12 leaves 8 pixels, 4 above and 4 below,
    // so the button spans top + 4 to top + 16.
    cell.bottom = cell.top + 20;
    GRZ_REPORTRECORDITEM_DRAWARGS args;
    CClientDC dc(&control);
    args.control = &control;
    args.dc = &dc;
    args.row = row;
    args.column = column;
    args.item = item;
    args.itemRect = cell;
    CRect rest = cell;
    // DrawControls places the button and also shrinks the rectangle it is given, which therefore
    // has to start as the whole cell. The 40-pixel button at the left moves its left edge by 40.
    item->DrawControls(&args, rest);

    EXPECT_EQ(CRect(cell.left, cell.top + 4, cell.left + 40, cell.top + 16), CRect(button->GetRect()));
    EXPECT_EQ(cell.left + 40, rest.left);
}

TEST_F(ItemButtonTest, AButtonWiderThanTheCellStaysInsideIt)
{
    ShowCaption("text", 60);
    // The width of 500 is cut to the cell of the 60-pixel column, so the button ends up as the
    // cell itself and does not reach into a neighbour.
    auto* button = AddButton(500, 0, DT_RIGHT);
    ShowAndPaint();
    CRect cell = CellRect();
    EXPECT_EQ(cell, CRect(button->GetRect()));
}

TEST_F(ItemButtonTest, PressDragOffAndBackAndReleaseClicksOnce)
{
    ShowCaption("text", 200);
    auto* button = AddButton(40, 0);
    ShowAndPaint();
    CPoint inside = CRect(button->GetRect()).CenterPoint();
    // Still in the same cell, but far right of the 40-pixel button at its left edge.
    CPoint outside(CellRect().right - 10, inside.y);

    Press(inside);
    EXPECT_EQ(CGRZReportRecordItemControl::statePushed, button->GetState());
    EXPECT_NE(nullptr, ::GetCapture());
    // The capture belongs to neither nobody nor the control, so the following Drag and Release
    // reach the capture window through SendToMouseTarget.
    EXPECT_NE(control.GetSafeHwnd(), ::GetCapture());
    EXPECT_EQ(0, owner.CountOf(GRZN_ROWPRESSED));

    // While the press lasts, the pushed state follows the cursor: off the button it is normal,
    // back on it pushed again.
    Drag(outside);
    EXPECT_EQ(CGRZReportRecordItemControl::stateNormal, button->GetState());
    Drag(inside);
    EXPECT_EQ(CGRZReportRecordItemControl::statePushed, button->GetState());
    Release(inside);

    EXPECT_EQ(CGRZReportRecordItemControl::stateNormal, button->GetState());
    EXPECT_EQ(nullptr, ::GetCapture());
    EXPECT_EQ(nullptr, item->GetItemControlCapture());
    // A fatal check, because the record read next exists only if the notification arrived.
    ASSERT_EQ(1, owner.CountOf(GRZN_CELLBUTTONCLICK));
    const auto& click = owner.LastOf(GRZN_CELLBUTTONCLICK)->As<GRZ_NOTIFY_ITEMBUTTON>();
    EXPECT_EQ(button, click.button);
    EXPECT_EQ(item, click.item);
    EXPECT_EQ(row, click.row);
    EXPECT_EQ(column, click.column);
    // The point is reported in the control's client coordinates, although the release was sent to
    // the capture window in that window's own coordinates.
    EXPECT_EQ(inside.x, click.point.x);
    EXPECT_EQ(inside.y, click.point.y);
    EXPECT_EQ(0, owner.CountOf(NM_CLICK));
}

TEST_F(ItemButtonTest, PressDragOffAndReleaseSendsNothing)
{
    ShowCaption("text", 200);
    auto* button = AddButton(40, 0);
    ShowAndPaint();
    CPoint inside = CRect(button->GetRect()).CenterPoint();
    CPoint outside(CellRect().right - 10, inside.y);

    Press(inside);
    Drag(outside);
    // Where the button is released decides: state and capture are reset as after a click, but the
    // owner is told nothing.
    Release(outside);

    EXPECT_EQ(CGRZReportRecordItemControl::stateNormal, button->GetState());
    EXPECT_EQ(0, owner.CountOf(GRZN_CELLBUTTONCLICK));
    EXPECT_EQ(nullptr, ::GetCapture());

    // A later drag over the button from elsewhere does not push it.
    MoveMouse(outside.x, outside.y);
    // No window holds the capture now, so the move goes to the control. A held mouse button alone
    // does not start a press.
    Drag(inside);
    EXPECT_EQ(CGRZReportRecordItemControl::stateNormal, button->GetState());
}

TEST_F(ItemButtonTest, ADisabledButtonNeverShowsPushedButStillReportsItsClick)
{
    ShowCaption("text", 200);
    auto* button = AddButton(40, 0, 0, FALSE);
    ShowAndPaint();
    CPoint inside = CRect(button->GetRect()).CenterPoint();

    Press(inside);
    EXPECT_NE(CGRZReportRecordItemControl::statePushed, button->GetState());
    Release(inside);

    EXPECT_EQ(CGRZReportRecordItemControl::stateDisabled, button->GetState());
    // Disabling changes the look, not the notification, so an owner that wants to ignore such
    // clicks has to look at the button's enabled flag in the record, as done below.
    ASSERT_EQ(1, owner.CountOf(GRZN_CELLBUTTONCLICK));
    EXPECT_FALSE(reinterpret_cast<CGRZReportRecordItemControl*>(
                     owner.LastOf(GRZN_CELLBUTTONCLICK)->As<GRZ_NOTIFY_ITEMBUTTON>().button)
                     ->GetEnable());
}

TEST_F(ItemButtonTest, ALostCaptureEndsThePressWithoutAClick)
{
    ShowCaption("text", 200);
    auto* button = AddButton(40, 0);
    ShowAndPaint();
    CPoint inside = CRect(button->GetRect()).CenterPoint();

    Press(inside);
    ASSERT_NE(nullptr, item->GetItemControlCapture());
    // When another window takes the capture, the system sends WM_CAPTURECHANGED to the window that
    // loses it. The press has to end there, without a button-up message.
    owner.SetCapture();

    EXPECT_EQ(nullptr, item->GetItemControlCapture());
    EXPECT_EQ(CGRZReportRecordItemControl::stateNormal, button->GetState());
    ::ReleaseCapture();
    // With the capture free again this release goes to the control, right over the button, and
    // must not complete the press that was broken off.
    Release(inside);
    EXPECT_EQ(0, owner.CountOf(GRZN_CELLBUTTONCLICK));
}

TEST_F(ItemButtonTest, PushedAndDisabledButtonsLookDifferent)
{
    ShowCaption("", 200);
    auto* button = AddButton(60, 0);
    Picture normal = ShowAndPaint();
    CRect rect = button->GetRect();
    // The dark shadow colour tells the looks apart: a raised button has it on the right edge, a
    // pushed one on the left. The right edge is read at right - 1, since a rectangle's right side
    // is exclusive.
    const COLORREF dark = ::GetSysColor(COLOR_3DDKSHADOW);
    const int middle = rect.CenterPoint().y;
    // Normal: the dark edge at the right, none at the left.
    EXPECT_EQ(dark, normal.At(rect.right - 1, middle));
    EXPECT_NE(dark, normal.At(rect.left, middle));

    button->SetState(CGRZReportRecordItemControl::statePushed);
    Picture pushed = Paint();
    EXPECT_EQ(dark, pushed.At(rect.left, middle));
    EXPECT_NE(dark, pushed.At(rect.right - 1, middle));

    // Disabled straight after being pushed, so the check would fail if the pushed edge were still
    // drawn.
    button->SetEnable(FALSE);
    Picture disabled = Paint();
    EXPECT_NE(dark, disabled.At(rect.left, middle));
}

TEST_F(ItemButtonTest, AnIconForStateZeroIsDrawnInEveryState)
{
    ShowCaption("", 200);
    auto* button = AddButton(40, 0);
    // Only state 0 gets an icon, so a state without one of its own has to fall back to it.
    button->SetStateIcon(0, 1);
    for (int state : {CGRZReportRecordItemControl::stateNormal, CGRZReportRecordItemControl::statePushed})
    {
        button->SetState(state);
        Picture picture = ShowAndPaint();
        EXPECT_GT(picture.CountPixels(iconColors[1], button->GetRect()), 0) << state;
    }
    // An id without an image draws none and keeps the caption.
    button->SetStateIcon(0, 40);
    button->SetCaption("Go");
    // Blue marks the button's caption, so counting blue pixels shows whether the text was drawn.
    button->SetCaptionColor(RGB(0, 0, 255));
    Picture picture = Paint();
    EXPECT_EQ(0, picture.CountPixels(iconColors[1], button->GetRect()));
    EXPECT_GT(picture.CountPixels(RGB(0, 0, 255), button->GetRect()), 0);
}

TEST_F(ItemButtonTest, ControlsThatAreNotButtonsTakeTheirPlaceButAreNotDrawn)
{
    ShowCaption("", 200);
    // Two ways of not being a drawn button: this one has type 1 but the base class, the next is of
    // the button class but has type 2. Each still takes its 30 pixels, in insertion order.
    auto* plain = new CGRZReportRecordItemControl("x");
    plain->SetType(1);
    plain->SetSize(SIZE{30, 0});
    item->GetItemControls()->InsertControl(plain);
    auto* other = AddButton(30, 0);
    other->SetType(2);
    Picture picture = ShowAndPaint();

    CRect cell = CellRect();
    EXPECT_EQ(CRect(cell.left, cell.top, cell.left + 30, cell.bottom), CRect(plain->GetRect()));
    EXPECT_EQ(CRect(cell.left + 30, cell.top, cell.left + 60, cell.bottom), CRect(other->GetRect()));
    // A drawn button would leave dark shadow pixels along its right edge.
    EXPECT_EQ(0, picture.CountPixels(::GetSysColor(COLOR_3DDKSHADOW), CRect(cell.left, cell.top, cell.left + 60,
                                                                             cell.bottom - 1)));
}

} // namespace
