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
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportRecords.h"
#include "report/model/ReportSchema.h"

#include <mbstring.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <typeinfo>

IMPLEMENT_SERIAL(CGRZReportRecordItem, CCmdTarget, GRZ_REPORT_CLASS_SCHEMA)

namespace
{
// Skips at most `limit` decimal digits; FALSE when more follow.
BOOL SkipDigits(const char*& at, int limit)
{
    for (int count = 0; *at >= '0' && *at <= '9'; ++at, ++count)
        if (count == limit)
            return FALSE;
    return TRUE;
}

// One printf conversion after its '%': flags, width and precision as literals (at most
// three digits each, so no format asks for an absurd buffer), then the conversion.
BOOL IsSafeConversion(const char*& at, CGRZReportRecordItem::FormatKind kind)
{
    const bool text = kind == CGRZReportRecordItem::textFormat;
    while (*at && std::strchr(text ? "-" : "-+ #0", *at))
        ++at;
    if (!SkipDigits(at, 3))
        return FALSE;
    if (*at == '.')
    {
        ++at;
        if (!SkipDigits(at, 3))
            return FALSE;
    }
    if (!text && *at == 'l')
        ++at;
    if (!*at || !std::strchr(text ? "s" : "feEgG", *at))
        return FALSE;
    ++at;
    return TRUE;
}

// One specifier of the date formatting after its '%'.
BOOL IsKnownDateSpecifier(const char*& at)
{
    const bool alternate = *at == '#';
    if (alternate)
        ++at;
    if (!*at || !std::strchr(alternate ? "dmyHIMScxjwUW" : "aAbBdmyYHIMSpcxXjwUWzZ", *at))
        return FALSE;
    ++at;
    return TRUE;
}

// Whether a click or a space may flip the item's check box; the owner is asked last.
BOOL MayToggleCheckbox(CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_ARGS* args)
{
    return item->IsEditable() && item->GetHasCheckbox() && (!args->column || args->column->IsEditable()) &&
           item->RequestEdit(args);
}

// Flips the check box when the control toggles them itself, and tells the owner.
void ToggleCheckbox(CGRZReportModelSite* control, CGRZReportRecordItem* item, GRZ_REPORTRECORDITEM_ARGS* args,
                    const POINT* point)
{
    if (control->GetAutoToggleCheckBoxes())
        item->SetChecked(!item->IsChecked());
    control->Redraw();
    GRZ_REPORTRECORDITEM_ARGS cell = *args;
    cell.item = item;
    control->NotifyOwnerItem(cell, GRZN_CHECKTOGGLED, point, -1);
}
} // namespace

CGRZReportRecordItem::CGRZReportRecordItem() = default;

CGRZReportRecordItem::~CGRZReportRecordItem()
{
    if (m_captureWnd)
        m_captureSite->EndItemControlCapture(m_captureWnd);
    if (m_hyperlinks)
        m_hyperlinks->InternalRelease();
    if (m_itemControls)
    {
        // The list may outlive the item in someone else's hands.
        m_itemControls->m_item = nullptr;
        m_itemControls->InternalRelease();
    }
    if (m_editOptions)
        m_editOptions->InternalRelease();
}

// [SECTION] Attributes

int CGRZReportRecordItem::GetIndex() const
{
    return m_record ? m_record->IndexOfItem(this) : -1;
}


CGRZReportHyperlinks* CGRZReportRecordItem::GetHyperlinks()
{
    if (!m_hyperlinks)
        m_hyperlinks = new CGRZReportHyperlinks;
    return m_hyperlinks;
}

CGRZReportRecordItemControls* CGRZReportRecordItem::GetItemControls()
{
    if (!m_itemControls)
        m_itemControls = new CGRZReportRecordItemControls(this);
    return m_itemControls;
}

CGRZReportRecordItemControl* CGRZReportRecordItem::ControlAtPoint(POINT point) const
{
    if (!m_itemControls)
        return nullptr;
    for (int index = 0; index < m_itemControls->GetCount(); ++index)
    {
        CGRZReportRecordItemControl* control = m_itemControls->GetAt(index);
        if (control && PtInRect(&control->GetRect(), point))
            return control;
    }
    return nullptr;
}

CGRZReportRecordItemEditOptions* CGRZReportRecordItem::GetEditOptions(CGRZReportColumn* column)
{
    if (CGRZReportRecordItemEditOptions* options = FindEditOptions(column))
        return options;
    m_editOptions = new CGRZReportRecordItemEditOptions;
    return m_editOptions;
}

BOOL CGRZReportRecordItem::IsSafeFormat(const char* format, FormatKind kind)
{
    if (!format)
        return FALSE;
    int conversions = 0;
    for (const char* at = format; *at;)
    {
        if (*at++ != '%')
            continue;
        if (*at == '%')
        {
            ++at;
            continue;
        }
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
    if (!control || !m_itemControls)
        return;
    for (int index = 0; index < m_itemControls->GetCount() && rect.right - rect.left != 0; ++index)
        control->DrawItemControl(drawArgs, m_itemControls->GetAt(index), rect);
}

BOOL CGRZReportRecordItem::OnControlMouseDown(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    CGRZReportRecordItemControl* pressed = clickArgs ? ControlAtPoint(clickArgs->point) : nullptr;
    if (!pressed)
        return FALSE;
    CRefPtr<CGRZReportRecordItemControl> keep(pressed);
    pressed->HandleButtonDown(clickArgs);
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    if (!control)
        return TRUE;
    // The release must reach the pressed control wherever the mouse goes meanwhile.
    m_hotItemControl = keep;
    m_insideHotItemControl = TRUE;
    if (!m_captureWnd)
    {
        m_captureWnd = control->BeginItemControlCapture(this, *clickArgs, pressed->GetRect());
        m_captureSite = m_captureWnd ? control : nullptr;
    }
    if (!m_captureWnd)
    {
        // Without a capture window no release could reach the control: no press at all.
        m_hotItemControl.Reset();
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
    if (m_captureWnd)
    {
        // The capture window hands the release over in screen coordinates.
        CGRZReportRecordItemControlHookWnd* window = m_captureWnd;
        CGRZReportModelSite* site = m_captureSite;
        m_captureWnd = nullptr;
        m_captureSite = nullptr;
        CRefPtr<CGRZReportRecordItem> keepItem(this);
        CRefPtr<CGRZReportRecordItemControl> pressed = m_hotItemControl;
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

void CGRZReportRecordItem::CancelItemControlPress()
{
    if (!m_captureWnd)
        return;
    CGRZReportModelSite* site = m_captureSite;
    m_captureWnd = nullptr;
    m_captureSite = nullptr;
    m_insideHotItemControl = FALSE;
    CRefPtr<CGRZReportRecordItemControl> pressed = m_hotItemControl;
    m_hotItemControl.Reset();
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
    if (!clickArgs || OnControlMouseUp(clickArgs) || !clickArgs->control)
        return;
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    // The owner may let go of the item and column while it handles the notifications
    // (the row clicked keeps itself).
    CRefPtr<CGRZReportRecordItem> keptItem(clickArgs->item);
    CRefPtr<CGRZReportColumn> keptColumn(clickArgs->column);
    GRZ_REPORTRECORDITEM_ARGS cell = *clickArgs;
    cell.item = this;
    // The owner is asked for every click on a check box item, wherever it falls in the cell.
    if (MayToggleCheckbox(this, clickArgs) && PtInRect(&m_checkboxRect, clickArgs->point))
        ToggleCheckbox(control, this, clickArgs, &clickArgs->point);
    else if (IsEditAllowed(clickArgs) && control->GetEditOnClick())
        BeginEditAtClick(clickArgs);
    control->NotifyOwnerItem(cell, NM_CLICK, &clickArgs->point, -1);
    int hyperlink = HitTestHyperlink(clickArgs->point);
    if (hyperlink >= 0)
        control->NotifyOwnerItem(cell, GRZN_LINKCLICKED, &clickArgs->point, hyperlink);
}

BOOL CGRZReportRecordItem::OnDblClick(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    if (!clickArgs)
        return FALSE;
    if (OnControlMouseDown(clickArgs))
        return TRUE;
    if (!clickArgs->control)
        return FALSE;
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    CRefPtr<CGRZReportRecordItem> keptItem(this);
    if (IsEditAllowed(clickArgs) && !control->GetEditOnClick() && control->GetActiveEditItem() != this)
        BeginEditAtClick(clickArgs);
    GRZ_REPORTRECORDITEM_ARGS cell = *clickArgs;
    cell.item = this;
    return control->NotifyOwnerItem(cell, NM_DBLCLK, &clickArgs->point, -1) != 0;
}

void CGRZReportRecordItem::OnMouseMove(UINT flags, POINT point, CGRZReportControl*)
{
    CGRZReportModelSite* control = m_captureWnd ? m_captureSite : m_control;
    if (!m_captureWnd && HitTestHyperlink(point) >= 0)
    {
        ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
        return;
    }
    if (!control)
        return;
    CGRZReportRecordItemControl* hot = m_hotItemControl.Get();
    if (m_captureWnd && hot && (flags & MK_LBUTTON))
    {
        // From the capture window, in screen coordinates.
        ::ScreenToClient(control->GetSiteWindow(), &point);
        BOOL inside = PtInRect(&hot->GetRect(), point);
        if (m_insideHotItemControl && !inside)
        {
            hot->HandleMouseLeave(flags, point);
            m_insideHotItemControl = FALSE;
        }
        else if (!m_insideHotItemControl && inside)
        {
            hot->HandleMouseEnter(flags, point);
            m_insideHotItemControl = TRUE;
        }
        else
        {
            hot->HandleMouseMove(flags, point);
        }
        control->Redraw();
        return;
    }
    if (m_captureWnd)
        return;

    CGRZReportRecordItemControl* under = ControlAtPoint(point);
    if (!under && !hot)
        return;
    if (under && under != hot)
    {
        if (hot)
            hot->HandleMouseLeave(flags, point);
        under->HandleMouseEnter(flags, point);
        m_insideHotItemControl = TRUE;
    }
    if (under)
    {
        under->HandleMouseMove(flags, point);
    }
    else
    {
        hot->HandleMouseLeave(flags, point);
        m_insideHotItemControl = FALSE;
    }
    m_hotItemControl = CRefPtr<CGRZReportRecordItemControl>(under);
    control->Redraw();
}

void CGRZReportRecordItem::GetCaptionRect(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, RECT& rect)
{
    rect = drawArgs->itemRect;
    CGRZReportModelSite* control = drawArgs->control.GetSite();
    if (!control)
        return;
    control->GetItemCaptionRect(this, drawArgs, rect);
    if (!m_itemControls)
        return;
    // The space drawing gives the controls; a width of 0 reserves nothing here.
    for (int index = 0; index < m_itemControls->GetCount() && rect.right - rect.left > 0; ++index)
    {
        CGRZReportRecordItemControl* itemControl = m_itemControls->GetAt(index);
        if (!itemControl)
            continue;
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
    return m_caption;
}

CString CGRZReportRecordItem::GetGroupCaption(CGRZReportColumn* column)
{
    if (!m_groupCaption.IsEmpty())
        return m_groupCaption;

    // String ids are 16-bit; a larger number would alias another entry.
    int resource = GetGroupCaptionResource(column);
    CString loaded;
    if (resource > 0 && resource <= 0xFFFF && loaded.LoadString(static_cast<UINT>(resource)))
        return loaded;

    if (!column)
        return GetCaption(column);
    return column->GetCaption() + ": " + GetCaption(column);
}

int CGRZReportRecordItem::GetGroupCaptionResource(CGRZReportColumn*)
{
    return m_groupPriority;
}

int CGRZReportRecordItem::CompareForGrouping(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    if (!item)
        return 0;
    if (m_groupPriority != -1)
        return PriorityDifference(m_groupPriority, item->m_groupPriority);
    if (!m_groupCaption.IsEmpty())
        return CompareStrings(m_groupCaption, item->m_groupCaption);
    int resource = GetGroupCaptionResource(column);
    if (resource > 0)
        return PriorityDifference(resource, item->GetGroupCaptionResource(column));
    return Compare(column, item);
}

int CGRZReportRecordItem::Compare(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    if (!item)
        return 0;
    if (m_sortPriority != -1 || item->m_sortPriority != -1)
        return PriorityDifference(m_sortPriority, item->m_sortPriority);
    // Inserting rows compares captions very often: items whose key is their caption give
    // it without a copy.
    GRZ_REPORTRECORDITEM_KEY key;
    GRZ_REPORTRECORDITEM_KEY otherKey;
    GetKey(column, GRZ_REPORTRECORDITEM_KEY::sortOrder, key);
    item->GetKey(column, GRZ_REPORTRECORDITEM_KEY::sortOrder, otherKey);
    if (key.kind == GRZ_REPORTRECORDITEM_KEY::byText && otherKey.kind == GRZ_REPORTRECORDITEM_KEY::byText)
        return CompareStrings(*key.text, *otherKey.text);
    return CompareStrings(GetCaption(column), item->GetCaption(column));
}

void CGRZReportRecordItem::GetKey(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use,
                                  GRZ_REPORTRECORDITEM_KEY& key)
{
    if (IsOfClassItself(typeid(CGRZReportRecordItem)) && IsKeyedByCaption(column, use))
        SetTextKey(key, &m_caption);
}

BOOL CGRZReportRecordItem::CaptionHolds(CGRZReportColumn* column, const CGRZReportFilterWord& word)
{
    return word.IsIn(GetCaption(column));
}

// [SECTION] Overridables: attributes

void CGRZReportRecordItem::SetFont(CFont* font)
{
    m_font = font;
}

CFont* CGRZReportRecordItem::GetFont()
{
    return m_font;
}

CString CGRZReportRecordItem::GetTooltip()
{
    return m_tooltip;
}

void CGRZReportRecordItem::SetTooltip(const char* tooltip)
{
    m_tooltip = tooltip;
}

void CGRZReportRecordItem::SetTextColor(COLORREF color)
{
    m_textColor = color;
}

void CGRZReportRecordItem::SetBold(BOOL bold)
{
    m_bold = bold;
}

BOOL CGRZReportRecordItem::IsBold()
{
    return m_bold;
}

void CGRZReportRecordItem::SetBackgroundColor(COLORREF color)
{
    m_backgroundColor = color;
}

CString CGRZReportRecordItem::GetFormatString()
{
    return m_formatString;
}

void CGRZReportRecordItem::SetFormatString(const char* format)
{
    m_formatString = format;
}

BOOL CGRZReportRecordItem::IsEditable()
{
    return m_record && m_record->IsEditable() && m_editable && IsFocusable();
}

BOOL CGRZReportRecordItem::SetEditable(BOOL editable)
{
    BOOL previous = m_editable;
    m_editable = editable;
    return previous;
}

int CGRZReportRecordItem::AddHyperlink(CGRZReportHyperlink* hyperlink)
{
    return GetHyperlinks()->Add(hyperlink);
}

int CGRZReportRecordItem::GetHyperlinksCount()
{
    return m_hyperlinks ? m_hyperlinks->GetCount() : 0;
}

CGRZReportHyperlink* CGRZReportRecordItem::GetHyperlinkAt(int index)
{
    return m_hyperlinks ? m_hyperlinks->GetAt(index) : nullptr;
}

void CGRZReportRecordItem::RemoveHyperlinkAt(int index)
{
    if (m_hyperlinks)
        m_hyperlinks->RemoveAt(index);
}

void CGRZReportRecordItem::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS*, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    if (m_textColor != (COLORREF)-1)
        metrics->textColor = m_textColor;
    if (m_backgroundColor != (COLORREF)-1)
        metrics->backgroundColor = m_backgroundColor;
    if (m_font)
        metrics->font = m_font;
    else if (m_bold && m_control)
        metrics->font = m_control->GetBoldTextFont();
}

BOOL CGRZReportRecordItem::IsPreviewItem()
{
    return FALSE;
}

int CGRZReportRecordItem::GetIconIndex()
{
    return m_iconIndex;
}

int CGRZReportRecordItem::SetIconIndex(int index)
{
    int previous = m_iconIndex;
    m_iconIndex = index;
    return previous;
}

int CGRZReportRecordItem::GetSortPriority()
{
    return m_sortPriority;
}

void CGRZReportRecordItem::SetSortPriority(int priority)
{
    m_sortPriority = priority;
}

int CGRZReportRecordItem::GetGroupPriority()
{
    return m_groupPriority;
}

void CGRZReportRecordItem::SetGroupPriority(int priority)
{
    m_groupPriority = priority;
}

void CGRZReportRecordItem::SetGroupCaption(const char* caption)
{
    m_groupCaption = caption;
}

void CGRZReportRecordItem::SetCaption(const char* caption)
{
    if (m_caption != (caption ? caption : ""))
        m_caption = caption;
}

void CGRZReportRecordItem::SetChecked(BOOL checked)
{
    m_checked = checked;
}

BOOL CGRZReportRecordItem::IsChecked()
{
    return m_checked;
}

void CGRZReportRecordItem::SetHasCheckbox(BOOL hasCheckbox)
{
    m_hasCheckbox = hasCheckbox;
}

BOOL CGRZReportRecordItem::GetHasCheckbox()
{
    return m_hasCheckbox;
}

DWORD_PTR CGRZReportRecordItem::GetItemData()
{
    return m_itemData;
}

void CGRZReportRecordItem::SetItemData(DWORD_PTR data)
{
    m_itemData = data;
}

BOOL CGRZReportRecordItem::IsFocusable()
{
    return m_focusable;
}

void CGRZReportRecordItem::SetFocusable(BOOL focusable)
{
    m_focusable = focusable;
}

void CGRZReportRecordItem::ExchangeState(CGRZPropExchange* px)
{
    ExchangeLong(px, "TextColor", m_textColor, (COLORREF)-1);
    ExchangeLong(px, "BackgroundColor", m_backgroundColor, (COLORREF)-1);
    ExchangeBool(px, "BoldText", m_bold);
    ExchangeString(px, "Format", m_formatString, "%s");
    ExchangeBool(px, "Editable", m_editable, TRUE);
    ExchangeLong(px, "IconIndex", m_iconIndex, -1);
    ExchangeLong(px, "SortPriority", m_sortPriority, -1);
    ExchangeLong(px, "GroupPriority", m_groupPriority, -1);
    ExchangeString(px, "GroupCaption", m_groupCaption);
    ExchangeBool(px, "Focusable", m_focusable, TRUE);
    ExchangeBool(px, "Checked", m_checked);
    ExchangeBool(px, "HasCheckbox", m_hasCheckbox);
    ULONGLONG data = m_itemData;
    ExchangeUInt64(px, "Data", data);
    m_itemData = static_cast<DWORD_PTR>(data);
    ExchangeString(px, "Tooltip", m_tooltip);
    if (px->GetSchema() >= GRZ_REPORT_SCHEMA_ITEM_CAPTION)
        ExchangeString(px, "Caption", m_caption);

    // Both lists go through a copy: a list loaded empty empties the item's own, and a
    // list that fails half way leaves the item's own as it was.
    {
        CGRZPropExchangeSection section(px->OpenSection("Hyperlinks"));
        CGRZReportHyperlinks hyperlinks;
        if (!px->IsLoading() && m_hyperlinks)
            hyperlinks.CopyFrom(*m_hyperlinks);
        hyperlinks.ExchangeState(section.get());
        if (px->IsLoading() && hyperlinks.GetCount() > 0)
            GetHyperlinks()->CopyFrom(hyperlinks);
        else if (px->IsLoading() && m_hyperlinks)
            m_hyperlinks->RemoveAll();
    }
    if (px->GetSchema() >= GRZ_REPORT_SCHEMA_ITEM_CONTROLS)
    {
        CGRZPropExchangeSection section(px->OpenSection("ItemControls"));
        CGRZReportRecordItemControls controls(nullptr);
        if (!px->IsLoading() && m_itemControls)
            controls.CopyControls(*m_itemControls);
        controls.ExchangeState(section.get());
        if (px->IsLoading() && controls.GetCount() > 0)
            GetItemControls()->CopyControls(controls);
        else if (px->IsLoading() && m_itemControls)
            m_itemControls->DeleteAll();
    }
}

int CGRZReportRecordItem::HitTestHyperlink(POINT point)
{
    for (int index = 0; index < GetHyperlinksCount(); ++index)
    {
        CGRZReportHyperlink* hyperlink = m_hyperlinks->GetAt(index);
        if (hyperlink && PtInRect(&hyperlink->GetHitRect(), point))
            return index;
    }
    return -1;
}

// [SECTION] Overridables: editing

void CGRZReportRecordItem::OnBeginEdit(GRZ_REPORTRECORDITEM_ARGS* args)
{
    if (!args || !args->control || !IsEditable() || !RequestEdit(args))
        return;
    args->control.GetSite()->ShowItemEditors(args, GetEditOptions(args->column));
}

BOOL CGRZReportRecordItem::OnChar(GRZ_REPORTRECORDITEM_ARGS* args, UINT ch)
{
    if (!args)
        return FALSE;
    if (ch == ' ' && MayToggleCheckbox(this, args))
    {
        if (args->control)
            ToggleCheckbox(args->control.GetSite(), this, args, nullptr);
        return TRUE;
    }
    if (!args->control || !IsEditAllowed(args))
        return FALSE;
    CRefPtr<CGRZReportRecordItem> keptItem(this);
    CGRZReportModelSite* control = args->control.GetSite();
    control->BeginCellEdit(args);
    if (HWND editor = control->GetItemEditor(this))
    {
        ::SetFocus(editor);
        ::SendMessageA(editor, EM_SETSEL, 0, -1);
        ::SendMessageA(editor, EM_SCROLLCARET, 0, 0);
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
    CGRZReportModelSite* control = args && args->control ? args->control.GetSite() : m_control;
    if (!control)
        return;
    CRefPtr<CGRZReportRecordItem> keptItem(this);
    GRZ_REPORTRECORDITEM_ARGS cell;
    CString text;
    CGRZReportRecordItemConstraint* constraint = nullptr;
    CRefPtr<CCmdTarget> rowHold;
    // Detaches the edit box first, so that a second commit of the same edit does nothing.
    if (!control->TakeEditedText(this, cell, text, constraint, rowHold))
        return;
    CRefPtr<CGRZReportColumn> keptColumn(cell.column);
    CRefPtr<CGRZReportRecordItemConstraint> keptConstraint(constraint);
    BOOL changed = FALSE;
    if (GetEditOptions(cell.column)->m_constraintsOnly)
    {
        if ((changed = constraint != nullptr))
            OnConstraintChanged(&cell, constraint);
    }
    else if ((changed = text.Str() != GetCaption(cell.column).Str()))
    {
        OnValueChanged(&cell, text);
    }
    if (!changed)
    {
        OnEditCanceled(&cell);
        control->NotifyOwnerItem(cell, GRZN_EDITABANDONED, nullptr, -1);
        return;
    }
    control->Redraw();
    control->NotifyOwnerItem(cell, GRZN_CELLEDITED, nullptr, -1);
}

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
    if (button && m_control)
        m_control->RunEditorButton(this, button);
}

BOOL CGRZReportRecordItem::RequestEdit(GRZ_REPORTRECORDITEM_ARGS* args)
{
    CGRZReportModelSite* control = args && args->control ? args->control.GetSite() : m_control;
    if (!control)
        return TRUE;
    GRZ_NOTIFY_ITEMREQUEST request = {};
    request.row = args ? args->row : nullptr;
    request.item = this;
    request.column = args ? args->column : nullptr;
    control->NotifyOwner(GRZN_CELLCHANGEREQUEST, &request.hdr);
    return !request.cancel;
}

CGRZReportColumn* CGRZReportRecordItem::GetColumn()
{
    CGRZReportColumns* columns = m_control ? m_control->GetColumns() : nullptr;
    return columns ? columns->GetAt(GetIndex()) : nullptr;
}

BOOL CGRZReportRecordItem::IsEditAllowed(GRZ_REPORTRECORDITEM_ARGS* args)
{
    CGRZReportModelSite* control = args && args->control ? args->control.GetSite() : m_control;
    if (!control || !control->IsRecordEditAllowed(m_record) || !IsEditable())
        return FALSE;
    if (args && args->column)
        return args->column->IsEditable();
    return m_editOptions && m_editOptions->m_textEditing;
}

void CGRZReportRecordItem::ClickEditor()
{
    // The press goes to the window of this thread under the cursor, as a click there would.
    POINT cursor = {};
    ::GetCursorPos(&cursor);
    HWND target = ::WindowFromPoint(cursor);
    if (!target || ::GetWindowThreadProcessId(target, nullptr) != ::GetCurrentThreadId())
        return;
    ::ScreenToClient(target, &cursor);
    LPARAM position = MAKELPARAM(cursor.x, cursor.y);
    ::SendMessageA(target, WM_LBUTTONDOWN, MK_LBUTTON, position);
    ::SendMessageA(target, WM_LBUTTONUP, 0, position);
}

void CGRZReportRecordItem::BeginEditAtClick(GRZ_REPORTRECORDITEM_CLICKARGS* clickArgs)
{
    CGRZReportModelSite* control = clickArgs->control.GetSite();
    control->BeginCellEdit(clickArgs);
    HWND editor = control->GetItemEditor(this);
    if (!editor || !::IsWindowVisible(editor))
        return;
    RECT rect = {};
    ::GetWindowRect(editor, &rect);
    ::MapWindowPoints(HWND_DESKTOP, ::GetParent(editor), reinterpret_cast<POINT*>(&rect), 2);
    if (!::PtInRect(&rect, clickArgs->point))
        return;
    if (GetEditOptions(clickArgs->column)->m_selectAllOnClick)
    {
        ::SendMessageA(editor, EM_SETSEL, 0, -1);
        ::SendMessageA(editor, EM_SCROLLCARET, 0, 0);
    }
    else
    {
        ClickEditor();
    }
}

// [SECTION] Implementation

int CGRZReportRecordItem::PriorityDifference(int a, int b)
{
    long long difference = static_cast<long long>(a) - b;
    return difference > INT_MAX ? INT_MAX : (difference < INT_MIN ? INT_MIN : static_cast<int>(difference));
}

CGRZReportRecordItemEditOptions* CGRZReportRecordItem::FindEditOptions(CGRZReportColumn* column) const
{
    if (m_editOptions)
        return m_editOptions;
    return column ? column->GetEditOptions() : nullptr;
}

BOOL CGRZReportRecordItem::IsOfClassItself(const std::type_info& itemClass) const
{
    return typeid(*this) == itemClass;
}

BOOL CGRZReportRecordItem::IsKeyedByValue(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use) const
{
    if (!m_groupCaption.IsEmpty())
        return use == GRZ_REPORTRECORDITEM_KEY::sortOrder;
    switch (use)
    {
    case GRZ_REPORTRECORDITEM_KEY::sortOrder:
        return TRUE;
    case GRZ_REPORTRECORDITEM_KEY::groupOrder:
        return m_groupPriority == -1;
    case GRZ_REPORTRECORDITEM_KEY::groupCaption:
        // A group priority above 0 names a string resource of the caption.
        return column && m_groupPriority <= 0;
    }
    return FALSE;
}

BOOL CGRZReportRecordItem::IsKeyedByCaption(CGRZReportColumn* column, GRZ_REPORTRECORDITEM_KEY::Use use) const
{
    return IsKeyedByValue(column, use) && (use == GRZ_REPORTRECORDITEM_KEY::groupCaption || m_sortPriority == -1);
}

void CGRZReportRecordItem::SetTextKey(GRZ_REPORTRECORDITEM_KEY& key, const CString* text) const
{
    // A collection of a derived class may compare texts its own way.
    const CGRZReportRecords* records = GetHoldingRecords();
    if (records && typeid(*records) != typeid(CGRZReportRecords))
        return;
    key.kind = GRZ_REPORTRECORDITEM_KEY::byText;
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
    return _mbscmp(reinterpret_cast<const unsigned char*>(a), reinterpret_cast<const unsigned char*>(b));
}

BOOL CGRZReportRecordItem::IsCaseSensitive() const
{
    const CGRZReportRecords* records = GetHoldingRecords();
    return records ? records->IsCaseSensitive() : TRUE;
}
