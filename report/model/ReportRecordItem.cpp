// Sections: attributes (back pointers, collections made on first use, the format
// check); overridables grouped by purpose: drawing and mouse input, captions and
// comparisons, attributes, editing; implementation (text comparison with the case rule
// of the records that hold the item).
#include "report/model/ReportRecordItem.h"

#include "framework/core/RefPtr.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportFilterWord.h"
#include "report/model/ReportColumn.h"
#include "report/model/ReportColumns.h"
#include "report/model/ReportHyperlink.h"
#include "report/model/ReportModelSite.h"
#include "report/model/ReportNotify.h"
#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItemControl.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportRecordItemExtras.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "report/model/ReportSchema.h"

#include <mbstring.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <new>
#include <typeinfo>

// Implements the base cell of a report record: drawing, mouse input, comparison, editing and
// saving of its attributes. Rarely used attributes sit in a block of extras that is made on the
// first write that needs it; reads go through GetExtra, which answers from shared defaults until
// then. Drawing and editing are passed on to the control, found from the call's arguments or
// through the record that holds the item. A click goes first to embedded item controls, then to
// the check box or the in-place editor, and then to the owner as a notification. An edit ends in
// OnEditCommit, which calls OnValueChanged or OnConstraintChanged before the owner hears of the
// result.
IMPLEMENT_SERIAL(CGRZReportRecordItem, CCmdTarget, GRZ_REPORT_CLASS_SCHEMA)

namespace
{
// Skips at most `limit` decimal digits; FALSE when more follow.
BOOL SkipDigits(const char*& at, int limit)
{
    // The limit is tested only while another digit is waiting, so with a limit of 3 "123" passes
    // and "1234" fails at the '4'. No digits at all also pass, which makes width and precision
    // optional.
    for (int count = 0; *at >= '0' && *at <= '9'; ++at, ++count)
        if (count == limit)
            return FALSE;
    return TRUE;
}

// One printf conversion after its '%': flags, width and precision as literals (at most
// three digits each, so no format asks for an absurd buffer), then the conversion.
BOOL IsSafeConversion(const char*& at, CGRZReportRecordItem::FormatKind kind)
{
    // Text formats take only the '-' flag and the 's' conversion; number formats take the wider
    // sets below.
    const bool text = kind == CGRZReportRecordItem::textFormat;
    // The test of *at must come first: strchr also finds the terminating zero of its string, so
    // without it the loop would run past the end of the format.
    while (*at && std::strchr(text ? "-" : "-+ #0", *at))
        ++at;
    if (!SkipDigits(at, 3))
        return FALSE;
    // For "%.2f" the flags and the width are empty, the point is stepped over, one digit is
    // skipped and 'f' remains for the last test. "%.f" passes too, as the precision may have no
    // digits.
    if (*at == '.')
    {
        ++at;
        if (!SkipDigits(at, 3))
            return FALSE;
    }
    // One 'l' is allowed before a number conversion: "%lf" passes, while "%llf" fails below
    // because its second 'l' is no conversion letter.
    if (!text && *at == 'l')
        ++at;
    // A format that ends inside the specifier, such as "%5", is refused here.
    if (!*at || !std::strchr(text ? "s" : "feEgG", *at))
        return FALSE;
    ++at;
    return TRUE;
}

// One specifier of the date formatting after its '%'.
BOOL IsKnownDateSpecifier(const char*& at)
{
    // The '#' form accepts fewer letters: "%#x" passes, "%#a" does not.
    const bool alternate = *at == '#';
    if (alternate)
        ++at;
    if (!*at || !std::strchr(alternate ? "dmyHIMScxjwUW" : "aAbBdmyYHIMSpcxXjwUWzZ", *at))
        return FALSE;
    // Leaves the position after the specifier, where IsSafeFormat goes on reading; the number
    // check does the same.
    ++at;
    return TRUE;
}

// Whether a click or a space may flip the item's check box; the owner is asked last.
BOOL MayToggleCheckbox(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_ARGS* args)
{
    // RequestEdit sends a notification to the owner, so it runs only when the item and the column
    // already permit the change. A missing column does not forbid it.
    return item->IsEditable() && item->GetHasCheckbox() && (!args->column || args->column->IsEditable()) &&
           item->RequestEdit(args);
}

// Flips the check box when the control toggles them itself, and tells the owner.
void ToggleCheckbox(CGRZReportModelSite* control, CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_ARGS* args,
                    const POINT* point)
{
    // Without automatic toggling the state stays as it is, and the notification below is what lets
    // the owner change it.
    if (control->GetAutoToggleCheckBoxes())
        item->SetChecked(!item->IsChecked());
    control->Redraw();
    // A copy, so that naming this item in the notification does not alter the caller's arguments.
    GRZ_REPORTRECORDITEM_ARGS cell = *args;
    cell.item = item;
    control->NotifyOwnerItem(cell, GRZN_CHECKTOGGLED, point, -1);
}
} // namespace

namespace
{
// The defaults of every rare attribute, read by items that have no extras.
const CGRZReportRecordItemExtras& NoExtras()
{
    // Never destroyed, as items may go during exit; not a data object, so not counted.
    alignas(CGRZReportRecordItemExtras) static unsigned char storage[sizeof(CGRZReportRecordItemExtras)];
    // The static initializer runs once, on the first call, and builds the object in the raw
    // storage. No destructor is registered for an object built this way.
    static const CGRZReportRecordItemExtras* defaults = ::new (storage) CGRZReportRecordItemExtras;
    return *defaults;
}

// The number of "%s", held for good.
unsigned TextFormatOfEveryItem()
{
    static const unsigned id = CGRZReportSharedText::Acquire("%s");
    return id;
}
} // namespace

CGRZReportRecordItem::CGRZReportRecordItem()
    : m_bold(FALSE), m_editable(TRUE), m_focusable(TRUE), m_checked(FALSE), m_hasCheckbox(FALSE),
      m_hasControl(FALSE), m_formatId(TextFormatOfEveryItem())
{
    // Each item has its own hold on its format text, given back in the destructor or when
    // SetOwnFormat replaces the text.
    CGRZReportSharedText::AddHold(m_formatId);
}

CGRZReportRecordItem::~CGRZReportRecordItem()
{
    CGRZReportSharedText::Release(m_formatId);
    if (!m_extras)
        return;
    // The capture was begun for this item, so it is ended through the site that began it, before
    // the extras that name both are deleted.
    if (m_extras->captureWnd)
        m_extras->captureSite->EndItemControlCapture(m_extras->captureWnd);
    if (m_extras->hyperlinks)
        m_extras->hyperlinks->InternalRelease();
    if (m_extras->itemControls)
    {
        // The list may outlive the item in someone else's hands.
        m_extras->itemControls->m_item = nullptr;
        m_extras->itemControls->InternalRelease();
    }
    if (m_extras->editOptions)
        m_extras->editOptions->InternalRelease();
    // Deleted last, because the steps above still read the pointers kept in the extras.
    delete m_extras;
}

// [SECTION] Attributes

int CGRZReportRecordItem::GetIndex() const
{
    return m_record ? m_record->IndexOfItem(this) : -1;
}

// The flag belongs to the item, the pointer to the record. An item that was not given a control
// answers null even when another item of the same record has set the shared pointer.
CGRZReportModelSite* CGRZReportRecordItem::GetControl() const
{
    if (!m_hasControl)
        return nullptr;
    return m_record ? m_record->m_itemSite : GetExtra(&CGRZReportRecordItemExtras::control);
}

// The items of a record are drawn by the control that shows the record: the record keeps
// it once for all of them.
void CGRZReportRecordItem::SetControl(CGRZReportModelSite* control)
{
    // Passing null only clears the flag. The pointer in the record is left alone, since other
    // items of the record may still rely on it.
    m_hasControl = control != nullptr;
    if (!control)
        return;
    if (m_record)
        m_record->m_itemSite = control;
    else
        MakeExtras().control = control;
}

void CGRZReportRecordItem::DetachFromRecord()
{
    // Read before m_record is cleared: while there is a record the control comes from it, and
    // afterwards GetControl looks in the extras. An item that someone else still holds therefore
    // keeps its control after it leaves the record.
    CGRZReportModelSite* control = GetControl();
    m_record = nullptr;
    // An item that goes with its record needs nothing kept.
    if (control && GetRefCount() > 1)
        MakeExtras().control = control;
}

const RECT& CGRZReportRecordItem::GetCheckboxRect() const
{
    return GetExtra(&CGRZReportRecordItemExtras::checkboxRect);
}

// Once the extras exist an empty rectangle is stored as well, so that one from an earlier drawing
// does not remain and take clicks.
void CGRZReportRecordItem::SetCheckboxRect(const RECT& rect)
{
    // Every drawing of a check box sets it: an item without one keeps no rectangle.
    if (m_extras || !::IsRectEmpty(&rect))
        MakeExtras().checkboxRect = rect;
}

COLORREF CGRZReportRecordItem::GetTextColor() const
{
    return GetExtra(&CGRZReportRecordItemExtras::textColor);
}

COLORREF CGRZReportRecordItem::GetBackgroundColor() const
{
    return GetExtra(&CGRZReportRecordItemExtras::backgroundColor);
}

// Makes the list on the first call. Code that only reads uses GetHyperlinksCount and
// GetHyperlinkAt, which leave an item without hyperlinks as small as it was.
CGRZReportHyperlinks* CGRZReportRecordItem::GetHyperlinks()
{
    CGRZReportRecordItemExtras& extras = MakeExtras();
    if (!extras.hyperlinks)
        extras.hyperlinks = new CGRZReportHyperlinks;
    return extras.hyperlinks;
}

// Also made on the first call. The list is given a plain pointer back to this item, which is why
// the destructor clears it before releasing the list.
CGRZReportRecordItemControls* CGRZReportRecordItem::GetItemControls()
{
    CGRZReportRecordItemExtras& extras = MakeExtras();
    if (!extras.itemControls)
        extras.itemControls = new CGRZReportRecordItemControls(this);
    return extras.itemControls;
}

// Looks at the lists through GetExtra, so that asking does not create them.
BOOL CGRZReportRecordItem::HasPlacedParts()
{
    CGRZReportRecordItemControls* controls = GetExtra(&CGRZReportRecordItemExtras::itemControls);
    return GetHasCheckbox() || GetHyperlinksCount() > 0 || (controls && controls->GetCount() > 0);
}

// Where rectangles overlap, the control that comes first in the list wins.
CGRZReportRecordItemControl* CGRZReportRecordItem::ControlAtPoint(POINT point) const
{
    CGRZReportRecordItemControls* controls = GetExtra(&CGRZReportRecordItemExtras::itemControls);
    if (!controls)
        return nullptr;
    for (int index = 0; index < controls->GetCount(); ++index)
    {
        CGRZReportRecordItemControl* control = controls->GetAt(index);
        if (control && PtInRect(&control->GetRect(), point))
            return control;
    }
    return nullptr;
}

// Not null only while a press on an item control is being followed, from OnControlMouseDown until
// the release or the cancellation.
CGRZReportRecordItemControlHookWnd* CGRZReportRecordItem::GetItemControlCapture() const
{
    return GetExtra(&CGRZReportRecordItemExtras::captureWnd);
}

// Looks for the item's own options, then the column's, and makes own options only when both are
// missing. The result may thus be the column's object, and a change made through it is then not
// limited to this item.
CGRZReportRecordItemEditOptions* CGRZReportRecordItem::GetEditOptions(CGRZReportColumn* column)
{
    if (CGRZReportRecordItemEditOptions* options = FindEditOptions(column))
        return options;
    // Reached only when the item has no options of its own, so the assignment below overwrites
    // nothing that needs releasing.
    CGRZReportRecordItemExtras& extras = MakeExtras();
    extras.editOptions = new CGRZReportRecordItemEditOptions;
    return extras.editOptions;
}

// A text or number format must contain exactly one conversion, to match a single printf argument.
// "%.1f%%" passes with one, "%s %s" fails with two and "100%%" fails with none. A date format may
// hold any number of known specifiers, even none.
BOOL CGRZReportRecordItem::IsSafeFormat(const char* format, FormatKind kind)
{
    if (!format)
        return FALSE;
    int conversions = 0;
    for (const char* at = format; *at;)
    {
        // The increment happens whatever the character is, so after a percent sign the position is
        // already on the character that decides what follows.
        if (*at++ != '%')
            continue;
        // A doubled percent sign prints one and takes no argument, so it is skipped without being
        // counted.
        if (*at == '%')
        {
            ++at;
            continue;
        }
        // Both checks move the position past the specifier they accept, so the loop goes on with
        // the text after it.
        if (kind == dateTimeFormat ? !IsKnownDateSpecifier(at) : !IsSafeConversion(at, kind))
            return FALSE;
        ++conversions;
    }
    return kind == dateTimeFormat || conversions == 1;
}

// [SECTION] Overridables: drawing and mouse input

// The control that shows the item draws it; an item without one draws nothing.
int CGRZReportRecordItem::Draw(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs)
{
    CGRZReportModelSite* control = drawArgs->control.GetSite();
    return control ? control->DrawItem(this, drawArgs) : 0;
}

void CGRZReportRecordItem::DrawCaption(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    if (CGRZReportModelSite* control = drawArgs->control.GetSite())
        control->DrawItemCaption(drawArgs, metrics);
}

void CGRZReportRecordItem::DrawCheckBox(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect)
{
    if (CGRZReportModelSite* control = drawArgs->control.GetSite())
        control->DrawItemCheckBox(this, drawArgs, rect);
}

void CGRZReportRecordItem::DrawControls(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect)
{
    CGRZReportModelSite* control = drawArgs->control.GetSite();
    CGRZReportRecordItemControls* controls = GetExtra(&CGRZReportRecordItemExtras::itemControls);
    if (!control || !controls)
        return;
    // Stops as soon as the rectangle has no width left; the remaining controls are not drawn.
    for (int index = 0; index < controls->GetCount() && rect.right - rect.left != 0; ++index)
        control->DrawItemControl(drawArgs, controls->GetAt(index), rect);
}

// TRUE means that an item control took the press, so the caller should not treat it as one on the
// cell.
BOOL CGRZReportRecordItem::OnControlMouseDown(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    CGRZReportRecordItemControl* pressed = clickArgs ? ControlAtPoint(clickArgs->point) : nullptr;
    if (!pressed)
        return FALSE;
    // The handler may run code that removes the control from the list, and the control is still
    // used below, so a reference is held until the end.
    CRefPtr<CGRZReportRecordItemControl> keep(pressed);
    pressed->HandleButtonDown(clickArgs);
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    if (!control)
        return TRUE;
    // The release must reach the pressed control wherever the mouse goes meanwhile.
    CGRZReportRecordItemExtras& extras = MakeExtras();
    extras.hotItemControl = keep;
    extras.insideHotItemControl = TRUE;
    // A capture that is already running is kept, so a second press, such as that of a double
    // click, does not open another.
    if (!extras.captureWnd)
    {
        extras.captureWnd = control->BeginItemControlCapture(this, *clickArgs, pressed->GetRect());
        // The site is remembered with the window because the capture has to be ended through the
        // same site, even if the item is later shown by another one.
        extras.captureSite = extras.captureWnd ? control : nullptr;
    }
    if (!extras.captureWnd)
    {
        // Without a capture window no release could reach the control: no press at all.
        extras.hotItemControl.Reset();
        // The release is placed one pixel to the left of the control. With a left edge of 20 the
        // point has x = 19, which PtInRect puts outside, so the control returns to normal without
        // a click.
        GRZ_REPORTRECORDITEM_CLICKARGS beside = *clickArgs;
        beside.point = POINT{pressed->GetRect().left - 1, pressed->GetRect().top};
        pressed->HandleButtonUp(&beside);
    }
    control->Redraw();
    return TRUE;
}

BOOL CGRZReportRecordItem::OnControlMouseUp(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    if (!clickArgs)
        return FALSE;
    // A running capture means that this release ends a press on an item control, and it is handled
    // completely in this branch.
    if (m_extras && m_extras->captureWnd)
    {
        // The capture window hands the release over in screen coordinates.
        CGRZReportRecordItemControlHookWnd* window = m_extras->captureWnd;
        CGRZReportModelSite* site = m_extras->captureSite;
        // Cleared before the capture is ended and before the handlers run: if
        // CancelItemControlPress is called meanwhile, it finds no capture and returns at once
        // instead of releasing the control twice.
        m_extras->captureWnd = nullptr;
        m_extras->captureSite = nullptr;
        // The control's handler may drop the item or the control. These two references keep both
        // until the function returns.
        CRefPtr<CGRZReportRecordItem> keepItem(this);
        CRefPtr<CGRZReportRecordItemControl> pressed = m_extras->hotItemControl;
        // A copy, because the conversion to client coordinates must not change the caller's point.
        GRZ_REPORTRECORDITEM_CLICKARGS release = *clickArgs;
        ::ScreenToClient(site->GetSiteWindow(), &release.point);
        site->EndItemControlCapture(window);
        if (pressed)
            pressed->HandleButtonUp(&release);
        site->Redraw();
        return TRUE;
    }
    // A release over a control that was not pressed (the press began elsewhere) is taken,
    // so that it is no ordinary click either, but it does not click the control: only a
    // press that the capture window followed does.
    return ControlAtPoint(clickArgs->point) != nullptr;
}

// Ends a press without a click; it does nothing when no press is being followed. Unlike
// OnControlMouseUp it only forgets the capture window and does not end the capture through the
// site.
void CGRZReportRecordItem::CancelItemControlPress()
{
    if (!m_extras || !m_extras->captureWnd)
        return;
    // Taken before the fields are cleared, as the site is needed for the redraw at the end.
    CGRZReportModelSite* site = m_extras->captureSite;
    m_extras->captureWnd = nullptr;
    m_extras->captureSite = nullptr;
    m_extras->insideHotItemControl = FALSE;
    // The reference is taken before the one in the extras is dropped, so that the control lives
    // through the handler below.
    CRefPtr<CGRZReportRecordItemControl> pressed = m_extras->hotItemControl;
    m_extras->hotItemControl.Reset();
    if (pressed)
    {
        // A release beside the control: back to normal, no click.
        GRZ_REPORTRECORDITEM_CLICKARGS beside;
        beside.point = POINT{pressed->GetRect().left - 1, pressed->GetRect().top};
        pressed->HandleButtonUp(&beside);
    }
    site->Redraw();
}

void CGRZReportRecordItem::OnClick(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    // The order counts: OnControlMouseUp comes before the test of the control and has to see each
    // release. When it takes the release, the cell gets no check box toggle, no edit and no click
    // notification.
    if (!clickArgs || OnControlMouseUp(clickArgs) || !clickArgs->control)
        return;
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    // The owner may let go of the item and column while it handles the notifications
    // (the row clicked keeps itself).
    CRefPtr<CGRZReportRecordItem> keptItem(clickArgs->item);
    CRefPtr<CGRZReportColumn> keptColumn(clickArgs->column);
    // The notifications below use this copy, which names this item whatever the arguments held.
    GRZ_REPORTRECORDITEM_ARGS cell = *clickArgs;
    cell.item = this;
    // The owner is asked for every click on a check box item, wherever it falls in the cell.
    if (MayToggleCheckbox(this, clickArgs) && PtInRect(&GetCheckboxRect(), clickArgs->point))
        ToggleCheckbox(control, this, clickArgs, &clickArgs->point);
    else if (IsEditAllowed(clickArgs) && control->GetEditOnClick())
        BeginEditAtClick(clickArgs);
    // Sent after the toggle or the start of the edit, so the owner sees the state that the click
    // has produced.
    control->NotifyOwnerItem(cell, NM_CLICK, &clickArgs->point, -1);
    // The hyperlinks are tested after the click notification, so changes that the owner made to
    // the list there already count. The index of the hyperlink goes along as the last argument,
    // where other notifications pass -1.
    int hyperlink = HitTestHyperlink(clickArgs->point);
    if (hyperlink >= 0)
        control->NotifyOwnerItem(cell, GRZN_LINKCLICKED, &clickArgs->point, hyperlink);
}

BOOL CGRZReportRecordItem::OnDblClick(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    if (!clickArgs)
        return FALSE;
    // Windows reports the second press of a double click as a double click message instead of a
    // button down, so an item control must get its press from here.
    if (OnControlMouseDown(clickArgs))
        return TRUE;
    if (!clickArgs->control)
        return FALSE;
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    CRefPtr<CGRZReportRecordItem> keptItem(this);
    // The double click opens the editor only where a single click does not, and leaves an editor
    // alone that is already open on this item.
    if (IsEditAllowed(clickArgs) && !control->GetEditOnClick() && control->GetActiveEditItem() != this)
        BeginEditAtClick(clickArgs);
    GRZ_REPORTRECORDITEM_ARGS cell = *clickArgs;
    cell.item = this;
    return control->NotifyOwnerItem(cell, NM_DBLCLK, &clickArgs->point, -1) != 0;
}

// Follows two cases. During a capture only the pressed control gets the moves, and the point comes
// in screen coordinates; otherwise the control under the mouse becomes the hot one, and the point
// is used as it comes.
void CGRZReportRecordItem::OnMouseMove(UINT flags, POINT point, CGRZReportControl*)
{
    CGRZReportRecordItemControlHookWnd* captureWnd = GetItemControlCapture();
    // During a capture the site that opened it must be used, as its window is the one the
    // coordinates are converted to.
    CGRZReportModelSite* control = captureWnd ? m_extras->captureSite : GetControl();
    if (!captureWnd && HitTestHyperlink(point) >= 0)
    {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return;
    }
    if (!control)
        return;
    CGRZReportRecordItemControl* hot = GetExtra(&CGRZReportRecordItemExtras::hotItemControl).Get();
    if (captureWnd && hot && (flags & MK_LBUTTON))
    {
        // From the capture window, in screen coordinates.
        ::ScreenToClient(control->GetSiteWindow(), &point);
        BOOL inside = PtInRect(&hot->GetRect(), point);
        // Only a crossing of the edge sends leave or enter; a move that stays on one side is
        // passed on as a plain move. The flag remembers the side between calls.
        if (m_extras->insideHotItemControl && !inside)
        {
            hot->HandleMouseLeave(flags, point);
            m_extras->insideHotItemControl = FALSE;
        }
        else if (!m_extras->insideHotItemControl && inside)
        {
            hot->HandleMouseEnter(flags, point);
            m_extras->insideHotItemControl = TRUE;
        }
        else
        {
            hot->HandleMouseMove(flags, point);
        }
        control->Redraw();
        return;
    }
    // A capture without the left button down, or without a hot control, changes nothing and does
    // not make another control hot.
    if (captureWnd)
        return;

    CGRZReportRecordItemControl* under = ControlAtPoint(point);
    if (!under && !hot)
        return;
    // A control under the mouse or a hot one means the item has its extras.
    if (under && under != hot)
    {
        // The old control is left before the new one is entered, so two controls are not hot at
        // once.
        if (hot)
            hot->HandleMouseLeave(flags, point);
        under->HandleMouseEnter(flags, point);
        m_extras->insideHotItemControl = TRUE;
    }
    if (under)
    {
        under->HandleMouseMove(flags, point);
    }
    else
    {
        hot->HandleMouseLeave(flags, point);
        m_extras->insideHotItemControl = FALSE;
    }
    // Assigned after the handlers have run, because until then this reference is what keeps the
    // old hot control alive for the plain pointer used above. With nothing under the mouse it
    // becomes empty.
    m_extras->hotItemControl = CRefPtr<CGRZReportRecordItemControl>(under);
    control->Redraw();
}

void CGRZReportRecordItem::GetCaptionRect(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect)
{
    // Set first, so that without a control the caption gets the whole cell.
    rect = drawArgs->itemRect;
    CGRZReportModelSite* control = drawArgs->control.GetSite();
    if (!control)
        return;
    control->GetItemCaptionRect(this, drawArgs, rect);
    CGRZReportRecordItemControls* controls = GetExtra(&CGRZReportRecordItemExtras::itemControls);
    if (!controls)
        return;
    // The space drawing gives the controls; a width of 0 reserves nothing here.
    for (int index = 0; index < controls->GetCount() && rect.right - rect.left > 0; ++index)
    {
        CGRZReportRecordItemControl* itemControl = controls->GetAt(index);
        if (!itemControl)
            continue;
        // A negative width asks for all that is left, and other widths are cut to what is left, so
        // the rectangle cannot turn inside out. From 0 to 100, a left control of width 16 leaves
        // 16 to 100; a right one of width -1 then takes 84, leaves nothing and ends the loop.
        int width = itemControl->GetSize().cx < 0 ? rect.right - rect.left
                                                  : std::min<int>(itemControl->GetSize().cx, rect.right - rect.left);
        if (itemControl->GetAlignment() == DT_RIGHT)
            rect.right -= width;
        else
            rect.left += width;
    }
}

// [SECTION] Overridables: captions and comparisons

CString CGRZReportRecordItem::GetCaption(CGRZReportColumn*)
{
    return GetOwnCaption();
}

// The first source that yields a text wins: the item's own group caption, a string resource, then
// the column and item captions joined, such as "City: Oslo". Without a column the item caption
// stands alone.
CString CGRZReportRecordItem::GetGroupCaption(CGRZReportColumn* column)
{
    if (!GetOwnGroupCaption().IsEmpty())
        return GetOwnGroupCaption();

    // String ids are 16-bit; a larger number would alias another entry.
    int resource = GetGroupCaptionResource(column);
    CString loaded;
    // An id that is out of range or cannot be loaded is no error; the caption is then built below.
    if (resource > 0 && resource <= 0xFFFF && loaded.LoadString(static_cast<UINT>(resource)))
        return loaded;

    if (!column)
        return GetCaption(column);
    return column->GetCaption() + ": " + GetCaption(column);
}

// In this class the group priority doubles as the string id. The value -1 means that none is set,
// and GetGroupCaption ignores ids that are not above 0.
int CGRZReportRecordItem::GetGroupCaptionResource(CGRZReportColumn*)
{
    return GetOwnGroupPriority();
}

// Tries group priority, own group caption, string resource and finally the sort comparison. A
// missing item compares as equal.
int CGRZReportRecordItem::CompareForGrouping(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    if (!item)
        return 0;
    if (GetOwnGroupPriority() != -1)
        return PriorityDifference(GetOwnGroupPriority(), item->GetOwnGroupPriority());
    if (!GetOwnGroupCaption().IsEmpty())
        return CompareStrings(GetOwnGroupCaption(), item->GetOwnGroupCaption());
    // At this point the group priority is -1, so this class finds no resource here; the step works
    // for derived classes that override GetGroupCaptionResource.
    int resource = GetGroupCaptionResource(column);
    if (resource > 0)
        return PriorityDifference(resource, item->GetGroupCaptionResource(column));
    return Compare(column, item);
}

int CGRZReportRecordItem::Compare(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    if (!item)
        return 0;
    // One priority is enough to decide, and an unset one takes part as -1. An item with priority 0
    // thus comes after one without: 0 - (-1) = 1.
    if (GetOwnSortPriority() != -1 || item->GetOwnSortPriority() != -1)
        return PriorityDifference(GetOwnSortPriority(), item->GetOwnSortPriority());
    // Inserting rows compares captions very often: items whose key is their caption give
    // it without a copy.
    GRZ_REPORTRECORDITEM_KEY key;
    GRZ_REPORTRECORDITEM_KEY otherKey;
    GetKey(column, GRZ_REPORTRECORDITEM_KEY::sortOrder, key);
    item->GetKey(column, GRZ_REPORTRECORDITEM_KEY::sortOrder, otherKey);
    // Both items must have given a text key. If either one left its key alone, the comparison uses
    // the captions from GetCaption, which derived classes can override.
    if (key.kind == GRZ_REPORTRECORDITEM_KEY::byText && otherKey.kind == GRZ_REPORTRECORDITEM_KEY::byText)
        return CompareStrings(*key.text, *otherKey.text);
    return CompareStrings(GetCaption(column), item->GetCaption(column));
}

void CGRZReportRecordItem::GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use,
                                  GRZ_REPORTRECORDITEM_KEY& key)
{
    // Only an object of exactly this class may offer its stored caption: a derived class may
    // override GetCaption, and the stored text would then differ from the one shown. Otherwise the
    // key is left as it came in.
    if (IsOfClassItself(typeid(CGRZReportRecordItem)) && IsKeyedByCaption(column, use))
        SetTextKey(key, &GetOwnCaption());
}

BOOL CGRZReportRecordItem::CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word)
{
    // Searches the caption as given for this column, so a derived item is matched by the text its
    // GetCaption returns.
    return word.IsIn(GetCaption(column));
}

// [SECTION] Overridables: attributes

void CGRZReportRecordItem::SetFont(CFont* font)
{
    // Only the pointer is kept, so the font object must live for as long as the item may be drawn
    // with it.
    SetExtra(&CGRZReportRecordItemExtras::font, font);
}

CFont* CGRZReportRecordItem::GetFont()
{
    return GetExtra(&CGRZReportRecordItemExtras::font);
}

CString CGRZReportRecordItem::GetTooltip()
{
    return GetExtra(&CGRZReportRecordItemExtras::tooltip);
}

void CGRZReportRecordItem::SetTooltip(const char* tooltip)
{
    SetExtra(&CGRZReportRecordItemExtras::tooltip, CString(tooltip));
}

void CGRZReportRecordItem::SetTextColor(COLORREF color)
{
    SetExtra(&CGRZReportRecordItemExtras::textColor, color);
}

void CGRZReportRecordItem::SetBold(BOOL bold)
{
    m_bold = bold != FALSE;
}

BOOL CGRZReportRecordItem::IsBold()
{
    return m_bold;
}

void CGRZReportRecordItem::SetBackgroundColor(COLORREF color)
{
    SetExtra(&CGRZReportRecordItemExtras::backgroundColor, color);
}

CString CGRZReportRecordItem::GetFormatString()
{
    return GetOwnFormat();
}

void CGRZReportRecordItem::SetFormatString(const char* format)
{
    SetOwnFormat(format);
    // The format can shape the text that a filter reads, so the holding collection has to learn of
    // the change.
    NoteChange();
}

void CGRZReportRecordItem::NoteChange() const
{
    // An item outside a record has no collection to tell.
    if (m_record)
        m_record->NoteChange();
}

// Combines the record's flag, the item's own flag and the focus rule; an item without a record is
// not editable. SetEditable changes and returns the item's own flag only, so its result can differ
// from this one.
BOOL CGRZReportRecordItem::IsEditable()
{
    return m_record && m_record->IsEditable() && m_editable && IsFocusable();
}

BOOL CGRZReportRecordItem::SetEditable(BOOL editable)
{
    BOOL previous = m_editable;
    m_editable = editable != FALSE;
    return previous;
}

int CGRZReportRecordItem::AddHyperlink(CGRZReportHyperlink* hyperlink)
{
    return GetHyperlinks()->Add(hyperlink);
}

int CGRZReportRecordItem::GetHyperlinksCount()
{
    // Read without creating the list, so counting the hyperlinks of an item that has none costs no
    // memory.
    CGRZReportHyperlinks* hyperlinks = GetExtra(&CGRZReportRecordItemExtras::hyperlinks);
    return hyperlinks ? hyperlinks->GetCount() : 0;
}

CGRZReportHyperlink* CGRZReportRecordItem::GetHyperlinkAt(int index)
{
    CGRZReportHyperlinks* hyperlinks = GetExtra(&CGRZReportRecordItemExtras::hyperlinks);
    return hyperlinks ? hyperlinks->GetAt(index) : nullptr;
}

void CGRZReportRecordItem::RemoveHyperlinkAt(int index)
{
    if (CGRZReportHyperlinks* hyperlinks = GetExtra(&CGRZReportRecordItemExtras::hyperlinks))
        hyperlinks->RemoveAt(index);
}

void CGRZReportRecordItem::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS*, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    // The color -1 means that the item sets none, and the metrics then keep the color they came
    // with.
    if (GetTextColor() != (COLORREF)-1)
        metrics->textColor = GetTextColor();
    if (GetBackgroundColor() != (COLORREF)-1)
        metrics->backgroundColor = GetBackgroundColor();
    // A font of the item's own wins over the bold flag. The bold font comes from the control, so
    // without a control the flag has no effect here.
    if (CFont* font = GetExtra(&CGRZReportRecordItemExtras::font))
        metrics->font = font;
    else if (m_bold && GetControl())
        metrics->font = GetControl()->GetBoldTextFont();
}

BOOL CGRZReportRecordItem::IsPreviewItem()
{
    return FALSE;
}

int CGRZReportRecordItem::GetIconIndex()
{
    return GetExtra(&CGRZReportRecordItemExtras::iconIndex);
}

int CGRZReportRecordItem::SetIconIndex(int index)
{
    int previous = GetExtra(&CGRZReportRecordItemExtras::iconIndex);
    SetExtra(&CGRZReportRecordItemExtras::iconIndex, index);
    return previous;
}

int CGRZReportRecordItem::GetSortPriority()
{
    return GetOwnSortPriority();
}

void CGRZReportRecordItem::SetSortPriority(int priority)
{
    SetExtra(&CGRZReportRecordItemExtras::sortPriority, priority);
}

int CGRZReportRecordItem::GetGroupPriority()
{
    return GetOwnGroupPriority();
}

void CGRZReportRecordItem::SetGroupPriority(int priority)
{
    SetExtra(&CGRZReportRecordItemExtras::groupPriority, priority);
}

void CGRZReportRecordItem::SetGroupCaption(const char* caption)
{
    SetExtra(&CGRZReportRecordItemExtras::groupCaption, CString(caption));
}

void CGRZReportRecordItem::SetCaption(const char* caption)
{
    // Null counts as the empty caption. An equal text is not stored again, but the change is still
    // noted below.
    if (GetOwnCaption() != (caption ? caption : ""))
        SetExtra(&CGRZReportRecordItemExtras::caption, CString(caption));
    NoteChange();
}

void CGRZReportRecordItem::SetChecked(BOOL checked)
{
    m_checked = checked != FALSE;
}

BOOL CGRZReportRecordItem::IsChecked()
{
    return m_checked;
}

void CGRZReportRecordItem::SetHasCheckbox(BOOL hasCheckbox)
{
    m_hasCheckbox = hasCheckbox != FALSE;
}

BOOL CGRZReportRecordItem::GetHasCheckbox()
{
    return m_hasCheckbox;
}

DWORD_PTR CGRZReportRecordItem::GetItemData()
{
    return GetExtra(&CGRZReportRecordItemExtras::itemData);
}

void CGRZReportRecordItem::SetItemData(DWORD_PTR data)
{
    SetExtra(&CGRZReportRecordItemExtras::itemData, data);
}

BOOL CGRZReportRecordItem::IsFocusable()
{
    return m_focusable;
}

void CGRZReportRecordItem::SetFocusable(BOOL focusable)
{
    m_focusable = focusable != FALSE;
}

// Saves and loads through the same calls: when saving, the local copies are the source; when
// loading, they receive the values and are written back afterwards.
void CGRZReportRecordItem::ExchangeState(CGRZPropExchange* px)
{
    // Through copies: the flags are bits and the rare attributes may not exist yet.
    COLORREF textColor = GetTextColor();
    COLORREF backgroundColor = GetBackgroundColor();
    BOOL bold = m_bold;
    CString format = GetOwnFormat();
    BOOL editable = m_editable;
    int iconIndex = GetExtra(&CGRZReportRecordItemExtras::iconIndex);
    int sortPriority = GetOwnSortPriority();
    int groupPriority = GetOwnGroupPriority();
    CString groupCaption = GetOwnGroupCaption();
    BOOL focusable = m_focusable;
    BOOL checked = m_checked;
    BOOL hasCheckbox = m_hasCheckbox;
    // Exchanged as 64 bits whatever the size of a pointer; the cast on loading brings it back to
    // the size of the running program.
    ULONGLONG data = GetExtra(&CGRZReportRecordItemExtras::itemData);
    CString tooltip = GetExtra(&CGRZReportRecordItemExtras::tooltip);
    CString caption = GetOwnCaption();
    // The defaults passed here match a newly made item, for instance the format "%s" and TRUE for
    // editable and focusable.
    ExchangeLong(px, "TextColor", textColor, (COLORREF)-1);
    ExchangeLong(px, "BackgroundColor", backgroundColor, (COLORREF)-1);
    ExchangeBool(px, "BoldText", bold);
    ExchangeString(px, "Format", format, "%s");
    ExchangeBool(px, "Editable", editable, TRUE);
    ExchangeLong(px, "IconIndex", iconIndex, -1);
    ExchangeLong(px, "SortPriority", sortPriority, -1);
    ExchangeLong(px, "GroupPriority", groupPriority, -1);
    ExchangeString(px, "GroupCaption", groupCaption);
    ExchangeBool(px, "Focusable", focusable, TRUE);
    ExchangeBool(px, "Checked", checked);
    ExchangeBool(px, "HasCheckbox", hasCheckbox);
    ExchangeUInt64(px, "Data", data);
    ExchangeString(px, "Tooltip", tooltip);
    // Data of an older schema holds no caption. The local copy then still has the item's present
    // caption, and writing it back below changes nothing.
    if (px->GetSchema() >= GRZ_REPORT_SCHEMA_ITEM_CAPTION)
        ExchangeString(px, "Caption", caption);
    if (px->IsLoading())
    {
        // SetExtra skips values equal to the default while there are no extras, so loading a plain
        // item does not create them.
        SetExtra(&CGRZReportRecordItemExtras::textColor, textColor);
        SetExtra(&CGRZReportRecordItemExtras::backgroundColor, backgroundColor);
        m_bold = bold != FALSE;
        // Sets the format directly, not through SetFormatString, so neither an override of it nor
        // the change count is involved in loading.
        SetOwnFormat(format);
        m_editable = editable != FALSE;
        SetExtra(&CGRZReportRecordItemExtras::iconIndex, iconIndex);
        SetExtra(&CGRZReportRecordItemExtras::sortPriority, sortPriority);
        SetExtra(&CGRZReportRecordItemExtras::groupPriority, groupPriority);
        SetExtra(&CGRZReportRecordItemExtras::groupCaption, groupCaption);
        m_focusable = focusable != FALSE;
        m_checked = checked != FALSE;
        m_hasCheckbox = hasCheckbox != FALSE;
        SetExtra(&CGRZReportRecordItemExtras::itemData, static_cast<DWORD_PTR>(data));
        SetExtra(&CGRZReportRecordItemExtras::tooltip, tooltip);
        SetExtra(&CGRZReportRecordItemExtras::caption, caption);
    }

    // Both lists go through a copy: a list loaded empty empties the item's own, and a
    // list that fails half way leaves the item's own as it was.
    {
        CGRZReportHyperlinks* own = GetExtra(&CGRZReportRecordItemExtras::hyperlinks);
        CGRZPropExchangeSection section(px->OpenSection("Hyperlinks"));
        CGRZReportHyperlinks hyperlinks;
        // When saving, the temporary list must first be filled from the item's own, as it is the
        // one that gets written.
        if (!px->IsLoading() && own)
            hyperlinks.CopyFrom(*own);
        hyperlinks.ExchangeState(section.get());
        // GetHyperlinks creates the list if needed, so it is called only when something was
        // loaded; an empty result just clears a list that already exists.
        if (px->IsLoading() && hyperlinks.GetCount() > 0)
            GetHyperlinks()->CopyFrom(hyperlinks);
        else if (px->IsLoading() && own)
            own->RemoveAll();
    }
    // Data of an older schema has no section for item controls, and the item's present ones stay
    // untouched.
    if (px->GetSchema() >= GRZ_REPORT_SCHEMA_ITEM_CONTROLS)
    {
        CGRZReportRecordItemControls* own = GetExtra(&CGRZReportRecordItemExtras::itemControls);
        CGRZPropExchangeSection section(px->OpenSection("ItemControls"));
        // The temporary list belongs to no item, so it is given no back pointer.
        CGRZReportRecordItemControls controls(nullptr);
        if (!px->IsLoading() && own)
            controls.CopyControls(*own);
        controls.ExchangeState(section.get());
        if (px->IsLoading() && controls.GetCount() > 0)
            GetItemControls()->CopyControls(controls);
        else if (px->IsLoading() && own)
            own->DeleteAll();
    }
}

int CGRZReportRecordItem::HitTestHyperlink(POINT point)
{
    for (int index = 0; index < GetHyperlinksCount(); ++index)
    {
        CGRZReportHyperlink* hyperlink = GetHyperlinkAt(index);
        if (hyperlink && PtInRect(&hyperlink->GetHitRect(), point))
            return index;
    }
    return -1;
}

// [SECTION] Overridables: editing

void CGRZReportRecordItem::OnBeginEdit(GRZ_REPORTRECORDITEM_ARGS* args)
{
    // The owner is asked last, so it gets no request for an item that could not be edited anyway.
    if (!args || !args->control || !IsEditable() || !RequestEdit(args))
        return;
    args->control.GetSite()->ShowItemEditors(args, GetEditOptions(args->column));
}

BOOL CGRZReportRecordItem::OnChar(GRZ_REPORTRECORDITEM_ARGS* args, UINT ch)
{
    if (!args)
        return FALSE;
    // On an item whose check box may change, a space toggles it and is used up. If the box may not
    // change, for instance because the owner refuses, the space goes on to start an edit like
    // other characters.
    if (ch == ' ' && MayToggleCheckbox(this, args))
    {
        if (args->control)
            ToggleCheckbox(args->control.GetSite(), this, args, nullptr);
        return TRUE;
    }
    if (!args->control || !IsEditAllowed(args))
        return FALSE;
    // Starting an edit can run the owner's code, and the item is still needed to find its editor
    // afterwards.
    CRefPtr<CGRZReportRecordItem> keptItem(this);
    CGRZReportModelSite* control = args->control.GetSite();
    control->BeginCellEdit(args);
    // There may be no editor after BeginCellEdit. The character still counts as handled.
    if (HWND editor = control->GetItemEditor(this))
    {
        ::SetFocus(editor);
        ::SendMessageA(editor, EM_SETSEL, 0, -1);
        ::SendMessageA(editor, EM_SCROLLCARET, 0, 0);
        // With the whole text selected, the character sent here replaces it, as typing would. A
        // tab only opens the editor with its text selected and is not typed into it.
        if (ch != '\t')
            ::SendMessageA(editor, WM_CHAR, ch, 0);
    }
    return TRUE;
}

void CGRZReportRecordItem::OnEndEdit(CGRZReportControlRef control, BOOL apply)
{
    if (control)
        control.GetSite()->HideItemEditors(this, apply);
}

void CGRZReportRecordItem::OnEditCommit(GRZ_REPORTRECORDITEM_ARGS* args)
{
    // The control in the arguments comes first; the one known to the item serves when none was
    // passed.
    CGRZReportModelSite* control = args && args->control ? args->control.GetSite() : GetControl();
    if (!control)
        return;
    CRefPtr<CGRZReportRecordItem> keptItem(this);
    GRZ_REPORTRECORDITEM_ARGS cell;
    CString text;
    CGRZReportRecordItemConstraint* constraint = nullptr;
    // Released only when the function returns, after the last notification that uses the cell.
    CRefPtr<CCmdTarget> rowHold;
    // Detaches the edit box first, so that a second commit of the same edit does nothing.
    if (!control->TakeEditedText(this, cell, text, constraint, rowHold))
        return;
    // The handlers and the owner may drop the column or the constraint while both are still in use
    // here.
    CRefPtr<CGRZReportColumn> keptColumn(cell.column);
    CRefPtr<CGRZReportRecordItemConstraint> keptConstraint(constraint);
    BOOL changed = FALSE;
    // In this mode the typed text is ignored and only a chosen constraint counts; without one the
    // edit is treated as canceled.
    if (GetEditOptions(cell.column)->m_constraintsOnly)
    {
        if ((changed = constraint != nullptr))
            OnConstraintChanged(&cell, constraint);
    }
    else if ((changed = text.Str() != GetCaption(cell.column).Str()))
    {
        OnValueChanged(&cell, text);
    }
    // Leaving the text as the caption already shows it is no edit: the item gets OnEditCanceled
    // and the owner is told that the edit was abandoned. Otherwise the owner hears of the edit
    // after the value handler has run.
    if (!changed)
    {
        OnEditCanceled(&cell);
        control->NotifyOwnerItem(cell, GRZN_EDITABANDONED, nullptr, -1);
        return;
    }
    control->Redraw();
    control->NotifyOwnerItem(cell, GRZN_CELLEDITED, nullptr, -1);
}

// This class stores nothing, so a typed text has an effect only in derived classes that override
// this.
void CGRZReportRecordItem::OnValueChanged(GRZ_REPORTRECORDITEM_ARGS*, const char*)
{
}

BOOL CGRZReportRecordItem::OnEditChanging(GRZ_REPORTRECORDITEM_ARGS*, CString&)
{
    return TRUE;
}

void CGRZReportRecordItem::OnEditCanceled(GRZ_REPORTRECORDITEM_ARGS*)
{
}

// A chosen constraint is handled like typed text: its caption goes to OnValueChanged, so a derived
// class needs to override only that one unless it wants the constraint itself.
void CGRZReportRecordItem::OnConstraintChanged(GRZ_REPORTRECORDITEM_ARGS* args, CGRZReportRecordItemConstraint* constraint)
{
    if (constraint)
        OnValueChanged(args, constraint->GetCaption());
}

DWORD_PTR CGRZReportRecordItem::GetChosenConstraintData(GRZ_REPORTRECORDITEM_ARGS*)
{
    return static_cast<DWORD_PTR>(-1);
}

void CGRZReportRecordItem::OnEditorButtonDown(CGRZReportInplaceButton* button)
{
    if (button && GetControl())
        GetControl()->RunEditorButton(this, button);
}

BOOL CGRZReportRecordItem::RequestEdit(GRZ_REPORTRECORDITEM_ARGS* args)
{
    CGRZReportModelSite* control = args && args->control ? args->control.GetSite() : GetControl();
    // With no control there is no owner to ask, and the change is allowed. IsEditAllowed decides
    // the other way, because an editor cannot open without a control.
    if (!control)
        return TRUE;
    // Zeroed, so that an owner that does not answer the request has not canceled it.
    GRZ_NOTIFY_ITEMREQUEST request = {};
    request.row = args ? args->row : nullptr;
    request.item = this;
    request.column = args ? args->column : nullptr;
    control->NotifyOwner(GRZN_CELLCHANGEREQUEST, &request.hdr);
    return !request.cancel;
}

CGRZReportColumn* CGRZReportRecordItem::GetColumn()
{
    CGRZReportColumns* columns = GetControl() ? GetControl()->GetColumns() : nullptr;
    return columns ? columns->GetAt(GetIndex()) : nullptr;
}

// Answers from the present state and does not ask the owner, unlike RequestEdit. When a column is
// given, its flag decides; otherwise the item needs options of its own that turn text editing on.
BOOL CGRZReportRecordItem::IsEditAllowed(GRZ_REPORTRECORDITEM_ARGS* args)
{
    CGRZReportModelSite* control = args && args->control ? args->control.GetSite() : GetControl();
    if (!control || !control->IsRecordEditAllowed(m_record) || !IsEditable())
        return FALSE;
    if (args && args->column)
        return args->column->IsEditable();
    CGRZReportRecordItemEditOptions* options = GetOwnEditOptions();
    return options && options->m_textEditing;
}

void CGRZReportRecordItem::ClickEditor()
{
    // The press goes to the window of this thread under the cursor, as a click there would.
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    HWND target = ::WindowFromPoint(cursor);
    // Messages go only to windows of this thread; a SendMessage to another thread would wait until
    // that thread handles it.
    if (!target || ::GetWindowThreadProcessId(target, nullptr) != ::GetCurrentThreadId())
        return;
    ::ScreenToClient(target, &cursor);
    // Mouse messages carry the position in client coordinates, hence the conversion just before.
    LPARAM position = MAKELPARAM(cursor.x, cursor.y);
    ::SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, position);
    ::SendMessageA(target, WM_LBUTTONUP, 0, position);
}

void CGRZReportRecordItem::BeginEditAtClick(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    control->BeginCellEdit(clickArgs);
    HWND editor = control->GetItemEditor(this);
    // BeginCellEdit may leave the item without a visible editor, and then there is nothing to
    // click.
    if (!editor || !::IsWindowVisible(editor))
        return;
    RECT rect = {};
    ::GetWindowRect(editor, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(editor), reinterpret_cast<POINT*>(&rect), 2);
    // The editor's rectangle has been brought into its parent's coordinates to match the click. If
    // the click fell beside the editor, it opens without a selection or caret change from here.
    if (!::PtInRect(&rect, clickArgs->point))
        return;
    if (GetEditOptions(clickArgs->column)->m_selectAllOnClick)
    {
        ::SendMessageA(editor, EM_SETSEL, 0, -1);
        ::SendMessageA(editor, EM_SCROLLCARET, 0, 0);
    }
    else
    {
        // Repeating the click inside the editor puts the caret where the user clicked.
        ClickEditor();
    }
}

// [SECTION] Implementation

int CGRZReportRecordItem::PriorityDifference(int a, int b)
{
    // Computed in 64 bits and cut to the range of int. For INT_MAX and -1 the difference is one
    // more than an int can hold; without the cut it would overflow and could turn the order round.
    long long difference = static_cast<long long>(a) - b;
    return difference > INT_MAX ? INT_MAX : (difference < INT_MIN ? INT_MIN : static_cast<int>(difference));
}

// The item's own options hide the column's completely; the two are not merged. Null means that
// neither exists.
CGRZReportRecordItemEditOptions* CGRZReportRecordItem::FindEditOptions(CGRZReportColumn* column) const
{
    if (CGRZReportRecordItemEditOptions* options = GetOwnEditOptions())
        return options;
    return column ? column->GetEditOptions() : nullptr;
}

const CString& CGRZReportRecordItem::GetOwnCaption() const
{
    return GetExtra(&CGRZReportRecordItemExtras::caption);
}

const CString& CGRZReportRecordItem::GetOwnGroupCaption() const
{
    return GetExtra(&CGRZReportRecordItemExtras::groupCaption);
}

int CGRZReportRecordItem::GetOwnSortPriority() const
{
    return GetExtra(&CGRZReportRecordItemExtras::sortPriority);
}

int CGRZReportRecordItem::GetOwnGroupPriority() const
{
    return GetExtra(&CGRZReportRecordItemExtras::groupPriority);
}

CGRZReportRecordItemEditOptions* CGRZReportRecordItem::GetOwnEditOptions() const
{
    return GetExtra(&CGRZReportRecordItemExtras::editOptions);
}

void CGRZReportRecordItem::SetOwnFormat(const char* format)
{
    // The new text is acquired before the old one is released, so that setting the same text again
    // does not drop the last hold on it in between.
    const unsigned id = CGRZReportSharedText::Acquire(format);
    CGRZReportSharedText::Release(m_formatId);
    m_formatId = id;
}

// Nothing in these methods frees the extras before the destructor, so the reference stays good
// through later calls.
CGRZReportRecordItemExtras& CGRZReportRecordItem::MakeExtras()
{
    if (!m_extras)
        m_extras = new CGRZReportRecordItemExtras;
    return *m_extras;
}

template <class TValue>
void CGRZReportRecordItem::SetExtra(TValue CGRZReportRecordItemExtras::*member, const TValue& value)
{
    // Writing a default to an item without extras would change nothing, so it allocates nothing.
    // With extras the value is always stored, as it may replace a different one. Member and value
    // must have the same type, hence the CString made by callers that start from a plain pointer.
    if (m_extras || !(value == NoExtras().*member))
        MakeExtras().*member = value;
}

template <class TValue>
const TValue& CGRZReportRecordItem::GetExtra(TValue CGRZReportRecordItemExtras::*member) const
{
    // The reference may point into the shared defaults. Such a reference does not follow the item
    // once it gets extras, so it should not be held across a call that sets an attribute.
    return (m_extras ? *m_extras : NoExtras()).*member;
}

BOOL CGRZReportRecordItem::IsOfBuiltInKind() const
{
    // Compares the exact class, so an item derived from one of these kinds is not built-in, as it
    // may override what they do.
    const std::type_info& kind = typeid(*this);
    return kind == typeid(CGRZReportRecordItemText) || kind == typeid(CGRZReportRecordItemNumber) ||
           kind == typeid(CGRZReportRecordItemDateTime) || kind == typeid(CGRZReportRecordItem);
}

BOOL CGRZReportRecordItem::IsOfClassItself(const std::type_info& itemClass) const
{
    return typeid(*this) == itemClass;
}

BOOL CGRZReportRecordItem::IsKeyedByValue(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use) const
{
    // An item's own group caption replaces its value in grouping, both for the order and for the
    // caption. Only the sort order still goes by the value.
    if (!GetOwnGroupCaption().IsEmpty())
        return use == GRZ_REPORTRECORDITEM_KEY::sortOrder;
    switch (use)
    {
    case GRZ_REPORTRECORDITEM_KEY::sortOrder:
        return TRUE;
    case GRZ_REPORTRECORDITEM_KEY::groupOrder:
        // A set group priority decides the order of groups before the value is looked at.
        return GetOwnGroupPriority() == -1;
    case GRZ_REPORTRECORDITEM_KEY::groupCaption:
        // A group priority above 0 names a string resource of the caption.
        return column && GetOwnGroupPriority() <= 0;
    }
    return FALSE;
}

BOOL CGRZReportRecordItem::IsKeyedByCaption(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use) const
{
    // A sort priority comes before the caption in Compare, which grouping also falls back on, so
    // it rules out a caption key for both orders. The text of a group caption does not depend on
    // it.
    return IsKeyedByValue(column, use) && (use == GRZ_REPORTRECORDITEM_KEY::groupCaption || GetOwnSortPriority() == -1);
}

void CGRZReportRecordItem::SetTextKey(GRZ_REPORTRECORDITEM_KEY& key, const CString* text) const
{
    // A collection of a derived class may compare texts its own way.
    const CGRZReportRecords* records = GetHoldingRecords();
    // The key stays as it was, and Compare then goes through the collection's own CompareStrings.
    if (records && typeid(*records) != typeid(CGRZReportRecords))
        return;
    key.kind = GRZ_REPORTRECORDITEM_KEY::byText;
    // Only the pointer is passed on, so the key is good only while the string it points to exists
    // unchanged.
    key.text = text;
    key.ignoreCase = !IsCaseSensitive();
}

const CGRZReportRecords* CGRZReportRecordItem::GetHoldingRecords() const
{
    return m_record ? m_record->GetRecords() : nullptr;
}

int CGRZReportRecordItem::CompareStrings(const char* a, const char* b) const
{
    const CGRZReportRecords* records = GetHoldingRecords();
    if (records)
        return records->CompareStrings(a, b);
    // Without a collection there is no case rule to ask, and _mbscmp distinguishes case.
    // IsCaseSensitive answers TRUE for the same situation, and the two must stay in step.
    return _mbscmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b));
}

BOOL CGRZReportRecordItem::IsCaseSensitive() const
{
    const CGRZReportRecords* records = GetHoldingRecords();
    return records ? records->IsCaseSensitive() : TRUE;
}
