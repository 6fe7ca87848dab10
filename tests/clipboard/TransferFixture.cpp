/*
 * Fills two report windows with known records, drives mouse and drop input into them, and reads
 * back records, selection, focus, clipboard and notifications. A drag can be tested in halves:
 * PressAndDrag starts one at a source through window messages, while DeliverDrag calls a control's
 * drop target directly with a data object. The constructor registers the drag notifications with
 * both owners first, and LastDragDrop later reads what they recorded.
 */
#include "tests/clipboard/TransferFixture.h"

#include <cstring>

Bytes ClipboardData(UINT format)
{
    Bytes bytes;
    if (!::OpenClipboard(nullptr))
        return bytes;
    // The clipboard keeps ownership of this block, so it is copied while locked and never freed
    // here.
    if (HGLOBAL block = ::GetClipboardData(format))
    {
        if (const BYTE* data = static_cast<const BYTE*>(::GlobalLock(block)))
        {
            bytes.assign(data, data + ::GlobalSize(block));
            ::GlobalUnlock(block);
        }
    }
    ::CloseClipboard();
    return bytes;
}

std::string ClipboardText()
{
    Bytes bytes = ClipboardData(CF_TEXT);
    // GlobalSize can report more bytes than were asked for, so the text is cut at the first NUL;
    // no data gives an empty string.
    return std::string(bytes.begin(), std::find(bytes.begin(), bytes.end(), 0));
}

void PutOnClipboard(HWND owner, const std::vector<std::pair<UINT, Bytes>>& blocks)
{
    ASSERT_TRUE(::OpenClipboard(owner));
    ::EmptyClipboard();
    for (const auto& [format, bytes] : blocks)
    {
        // SetClipboardData wants a movable block and takes it over, so it is not freed here. At
        // least one byte is allocated because a movable block of size 0 has no memory to lock.
        HGLOBAL block = ::GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(bytes.size(), 1));
        std::memcpy(::GlobalLock(block), bytes.data(), bytes.size());
        ::GlobalUnlock(block);
        ::SetClipboardData(format, block);
    }
    ::CloseClipboard();
}

TransferTest::TransferTest()
{
    Fill(source, {"a", "b", "c", "d", "e"});
    Fill(target, {"v", "w", "x", "y", "z"});
    for (ReportWindow* window : {&source, &target})
    {
        window->owner.ExpectRecord(LVN_BEGINDRAG, sizeof(GRZ_NOTIFY_ITEM));
        // All five codes carry the same structure, the one LastDragDrop reads them back as.
        for (int code : {GRZN_DRAGSTARTING, GRZN_DRAGFINISHED, GRZN_DRAGHOVER, GRZN_DROPREQUEST, GRZN_DROPDONE})
            window->owner.ExpectRecord(code, sizeof(GRZ_NOTIFY_DRAGDROP));
        window->control.realRecordDrags = TRUE;
    }
}

void TransferTest::Fill(ReportWindow& window, const Names& names)
{
    for (const char* caption : {"Name", "Second", "Third"})
        window.AddColumn(caption, 100, FALSE);
    for (const std::string& name : names)
        window.AddRecord({name.c_str(), (name + "2").c_str(), (name + "3").c_str()});
    window.control.RebuildRows();
}

void TransferTest::Select(ReportWindow& window, std::initializer_list<int> indexes)
{
    window.control.GetSelectedRows()->Clear();
    for (int index : indexes)
        window.control.GetSelectedRows()->Add(window.Row(index));
}

Names TransferTest::RecordNames(ReportWindow& window)
{
    Names names;
    CGRZReportRecords* records = window.control.GetRecords();
    for (int index = 0; index < records->GetCount(); ++index)
        names.push_back(records->GetAt(index)->GetItem(0)->GetCaption(nullptr).Str());
    return names;
}

Names TransferTest::SelectedNames(ReportWindow& window)
{
    Names names;
    CGRZReportSelectedRows* selected = window.control.GetSelectedRows();
    for (int n = 0; n < selected->GetCount(); ++n)
        names.push_back(RowText(selected->GetAt(n)));
    return names;
}

std::string TransferTest::FocusedName(ReportWindow& window)
{
    CGRZReportRow* row = window.control.GetFocusedRow();
    return row ? RowText(row) : std::string("(none)");
}

CPoint TransferTest::RowPoint(ReportWindow& window, int index, int dy)
{
    CRect rect(window.Row(index)->GetRect());
    return CPoint((rect.left + rect.right) / 2, (rect.top + rect.bottom) / 2 + dy);
}

void TransferTest::PressAndDrag(ReportWindow& window, int index, UINT keys)
{
    CPoint point = RowPoint(window, index);
    HWND hwnd = window.control.GetSafeHwnd();
    // The keys go down after the press, which would otherwise change the selection.
    SendMouse(hwnd, WM_LBUTTONDOWN, point.x, point.y, MK_LBUTTON);
    // Two moves, 2 and then 6 pixels below the press.
    SendMouse(hwnd, WM_MOUSEMOVE, point.x, point.y + 2, MK_LBUTTON | keys);
    SendMouse(hwnd, WM_MOUSEMOVE, point.x, point.y + 6, MK_LBUTTON | keys);
}

DROPEFFECT TransferTest::DeliverDrag(ReportWindow& window, IDataObject* data, const std::vector<CPoint>& points,
                                     DWORD keys, DROPEFFECT allowed)
{
    IDropTarget* dropTarget = window.control.GetDropTarget();
    // Drop targets take screen coordinates; the point is passed by value, so the caller's list
    // keeps its client coordinates.
    auto screen = [&](CPoint point) {
        window.control.ClientToScreen(&point);
        return POINTL{point.x, point.y};
    };
    DWORD effect = allowed;
    dropTarget->DragEnter(data, keys | MK_LBUTTON, screen(points.front()), &effect);
    for (size_t n = 1; n < points.size(); ++n)
    {
        // The effect is both input and output: the previous step overwrote it with its answer, so
        // the allowed effects are put back before each call.
        effect = allowed;
        dropTarget->DragOver(keys | MK_LBUTTON, screen(points[n]), &effect);
    }
    // Only the last step decides: a refusal at an earlier point does not prevent the drop.
    if (effect == DROPEFFECT_NONE)
    {
        dropTarget->DragLeave();
        return DROPEFFECT_NONE;
    }
    effect = allowed;
    // The keys go without MK_LBUTTON, since releasing the button is what causes the drop.
    dropTarget->Drop(data, keys, screen(points.back()), &effect);
    return effect;
}

// Null when the owner recorded no such code. Not for LVN_BEGINDRAG, which is registered with a
// different structure.
const GRZ_NOTIFY_DRAGDROP* TransferTest::LastDragDrop(ReportWindow& window, int code)
{
    const RecordedNotification* notification = window.owner.LastOf(code);
    return notification ? &notification->As<GRZ_NOTIFY_DRAGDROP>() : nullptr;
}
