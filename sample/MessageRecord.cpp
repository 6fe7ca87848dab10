/*
 * Defines the cells of a mail-like record and the record that holds them. Each cell type turns its
 * value into an icon, a sort or group priority, or a group caption. The record adds the cells in a
 * fixed order and keeps direct pointers to three of them, which other methods use to mark the
 * message read and to choose fonts and colors while drawing. Loading replaces the cells, so those
 * pointers are looked up again by position afterwards.
 */
#include "sample/MessageRecord.h"

#include "framework/windows/Wnd.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecordItemText.h"
#include "report/control/ReportRow.h"
#include "report/model/ReportSchema.h"
#include "sample/MessageResource.h"

#include <cstring>

IMPLEMENT_SERIAL(CMessageRecordItemImportance, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)
IMPLEMENT_SERIAL(CMessageRecordItemIcon, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)
IMPLEMENT_SERIAL(CMessageRecordItemAttachment, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)
IMPLEMENT_SERIAL(CMessageRecordItemCheck, CGRZReportRecordItem, GRZ_REPORT_CLASS_SCHEMA)
IMPLEMENT_SERIAL(CMessageRecordItemDate, CGRZReportRecordItemDateTime, GRZ_REPORT_CLASS_SCHEMA)
IMPLEMENT_SERIAL(CMessageRecordItemPrice, CGRZReportRecordItemNumber, GRZ_REPORT_CLASS_SCHEMA)
IMPLEMENT_SERIAL(CMessageRecord, CGRZReportRecord, GRZ_REPORT_CLASS_SCHEMA)

namespace
{
// The sign of a - b for two flags, whatever non-zero values they hold.
int CompareFlags(BOOL a, BOOL b)
{
    // Reduces both flags to 0 or 1 first, so 2 and 1 compare as equal, while 2 against 0 gives 1.
    return (a ? 1 : 0) - (b ? 1 : 0);
}

// Undelivered mail stands out in red under automatic formatting.
const char* const undeliverableMarker = "Undeliverable";
const COLORREF undeliverableColor = RGB(255, 0, 0);
const COLORREF oddRowColor = RGB(245, 245, 245);

// The text font with a line through it, made from the first paint manager that asks and
// kept for the rest of the run.
CFont* GetStrikeOutFont(CGRZReportPaintManager* paintManager)
{
    static CFont font;
    // The handle is null until the font is made, so the block runs on the first call, and again
    // later only if creation failed.
    if (!font.GetSafeHandle())
    {
        LOGFONTA logFont = {};
        // Starts from the text font's full description and changes only the strike-out, so face
        // and size stay the same.
        paintManager->GetTextFont()->GetLogFont(&logFont);
        logFont.lfStrikeOut = TRUE;
        font.CreateFontIndirect(&logFont);
    }
    return &font;
}
} // namespace

// [SECTION] Importance

CMessageRecordItemImportance::CMessageRecordItemImportance(int importance) : m_importance(importance)
{
    // Any value other than high or low counts as normal and sets no icon.
    int group = IDS_IMPORTANCE_NORMAL;
    if (importance == importanceHigh)
    {
        group = IDS_IMPORTANCE_HIGH;
        SetIconIndex(iconHighImportance);
    }
    else if (importance == importanceLow)
    {
        group = IDS_IMPORTANCE_LOW;
        SetIconIndex(iconLowImportance);
    }
    // The string id does three jobs: sort priority, group priority and tooltip text. The numeric
    // order of the three ids therefore decides the order of the messages, and renumbering them
    // would change it.
    SetSortPriority(group);
    SetGroupPriority(group);
    CString tooltip;
    tooltip.LoadString(group);
    SetTooltip(tooltip);
}

// The base state goes first and the item's own value follows, in the same order for saving and
// loading.
void CMessageRecordItemImportance::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeLong(px, "Importance", m_importance);
}

// [SECTION] Read flag

CMessageRecordItemIcon::CMessageRecordItemIcon(BOOL read) : m_read(read)
{
    SetIconIndex(read ? iconRead : iconUnread);
}

// Flag and icon change together; setting m_read alone would leave the old picture in the cell.
void CMessageRecordItemIcon::SetRead(BOOL read)
{
    m_read = read;
    SetIconIndex(read ? iconRead : iconUnread);
}

// This text is also the grouping key, as CompareForGrouping works on captions alone.
CString CMessageRecordItemIcon::GetGroupCaption(CGRZReportColumn*)
{
    return m_read ? "Message status: Read" : "Message status: Unread";
}

int CMessageRecordItemIcon::CompareForGrouping(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    if (!item)
        return 0;
    // Both captions are temporaries that live until strcmp returns. "Read" sorts before "Unread"
    // because R comes before U.
    return std::strcmp(GetGroupCaption(column), item->GetGroupCaption(column));
}

int CMessageRecordItemIcon::Compare(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    // The cast gives null for a null item as well as for another type, and both cases go to the
    // base class. Between two of these items, unread (0) comes before read (1).
    auto* other = dynamic_cast<CMessageRecordItemIcon*>(item);
    return other ? CompareFlags(m_read, other->m_read) : CGRZReportRecordItem::Compare(column, item);
}

void CMessageRecordItemIcon::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeBool(px, "Read", m_read);
}

// [SECTION] Attachment

CMessageRecordItemAttachment::CMessageRecordItemAttachment(BOOL hasAttachment) : m_hasAttachment(hasAttachment)
{
    // With -1 the cell has no icon.
    SetIconIndex(hasAttachment ? iconAttachment : -1);
    int group = hasAttachment ? IDS_GROUP_WITHATTACHMENTS : IDS_GROUP_NOATTACHMENTS;
    // As with importance, the string ids serve as priorities, so their numeric order decides which
    // group comes first.
    SetSortPriority(group);
    SetGroupPriority(group);
}

void CMessageRecordItemAttachment::ExchangeState(CGRZPropExchange* px)
{
    CGRZReportRecordItem::ExchangeState(px);
    ExchangeBool(px, "HasAttachment", m_hasAttachment);
}

// [SECTION] Check box

CMessageRecordItemCheck::CMessageRecordItemCheck(BOOL checked)
{
    // The state is kept in the base item's check box and not in a field of this class, so captions
    // and comparisons below always see its current value.
    SetHasCheckbox(TRUE);
    SetChecked(checked);
}

int CMessageRecordItemCheck::GetGroupCaptionResource(CGRZReportColumn*)
{
    return IsChecked() ? IDS_GROUP_CHECKED : IDS_GROUP_UNCHECKED;
}

int CMessageRecordItemCheck::Compare(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    return item ? CompareFlags(IsChecked(), item->IsChecked()) : 0;
}

// [SECTION] Date

CMessageRecordItemDate::CMessageRecordItemDate(const COleDateTime& value) : CGRZReportRecordItemDateTime(value)
{
}

// The tests run from the coarsest field to the finest. With now at noon on 15 June 2024, 20
// December 2023 is older, 3 May 2024 is this year, 10 June is this month, 9:00 on 15 June is
// today, and 15:00 that day gives -1, no group. A date that is not valid has year -1 and lands in
// the oldest group.
int CMessageRecordItemDate::GetDateGroup(const COleDateTime& date, const COleDateTime& now)
{
    // The field getters give -1 for a date that is not valid.
    if (date.GetYear() < now.GetYear())
        return IDS_GROUP_DATE_OLDER;
    if (date.GetMonth() < now.GetMonth())
        return IDS_GROUP_DATE_THISYEAR;
    if (date.GetDay() < now.GetDay())
        return IDS_GROUP_DATE_THISMONTH;
    if (now >= date)
        return IDS_GROUP_DATE_TODAY;
    return -1;
}

int CMessageRecordItemDate::GetGroupCaptionResource(CGRZReportColumn*)
{
    // The current time is read on each call, so a message moves to another group as days pass
    // without its date being changed.
    return GetDateGroup(m_value, COleDateTime::GetCurrentTime());
}

// [SECTION] Price

CMessageRecordItemPrice::CMessageRecordItemPrice(double price) : CGRZReportRecordItemNumber(price, "$ %.2f")
{
}

CString CMessageRecordItemPrice::GetGroupCaption(CGRZReportColumn*)
{
    // The limit belongs to the lower band: 20.00 falls under "5 - 20", and 20.01 is the first cent
    // above it.
    if (m_value > 20)
        return "Record Price > 20";
    if (m_value > 5)
        return "Record Price 5 - 20";
    return "Record Price < 5";
}

int CMessageRecordItemPrice::CompareForGrouping(CGRZReportColumn* column, CGRZReportRecordItem* item)
{
    if (!item)
        return 0;
    // Compares the band captions, not the prices, so 7.50 and 19.99 count as equal and share one
    // group.
    return std::strcmp(GetGroupCaption(column), item->GetGroupCaption(column));
}

// [SECTION] Message record

CMessageRecord::CMessageRecord()
{
    CreateItems();
}

CMessageRecord::CMessageRecord(int importance, BOOL checked, BOOL hasAttachment, const char* from,
                               const char* subject, const COleDateTime& sent, int size, BOOL read, double price,
                               const COleDateTime& received, const COleDateTime& created, const char* conversation,
                               const char* contacts, const char* message, const char* cc, const char* categories,
                               const char* autoForward, const char* doNotAutoarchive, const char* dueBy,
                               const char* preview)
{
    // The order of the AddItem calls fixes each cell's position. FindCachedItems later looks cells
    // up by these positions, and CreateItems has to add the same kinds in the same order.
    AddItem(new CMessageRecordItemImportance(importance));
    // The pointer kept here refers to the cell just added to the record, so the static cast to its
    // own type is exact.
    m_iconItem = static_cast<CMessageRecordItemIcon*>(AddItem(new CMessageRecordItemIcon(read)));
    AddItem(new CMessageRecordItemAttachment(hasAttachment));
    AddItem(new CGRZReportRecordItemText(from));
    AddItem(new CGRZReportRecordItemText(subject));
    m_sentItem = static_cast<CMessageRecordItemDate*>(AddItem(new CMessageRecordItemDate(sent)));
    m_sizeItem = static_cast<CGRZReportRecordItemNumber*>(AddItem(new CGRZReportRecordItemNumber(size)));
    AddItem(new CMessageRecordItemCheck(checked));
    AddItem(new CMessageRecordItemPrice(price));
    AddItem(new CMessageRecordItemDate(created));
    AddItem(new CMessageRecordItemDate(received));
    for (const char* text : {conversation, contacts, message, cc, categories, autoForward, doNotAutoarchive, dueBy})
        AddItem(new CGRZReportRecordItemText(text));
    // The preview is set separately and takes no position among the cells.
    SetPreviewItem(new CGRZReportRecordItemPreview(preview));
}

// Builds a blank record with the same layout as the full constructor. The time is read once, so
// its three dates are identical.
void CMessageRecord::CreateItems()
{
    COleDateTime now = COleDateTime::GetCurrentTime();
    AddItem(new CMessageRecordItemImportance(CMessageRecordItemImportance::importanceNormal));
    // A blank record counts as read, so AdjustCellMetrics doesn't draw it in bold.
    m_iconItem = static_cast<CMessageRecordItemIcon*>(AddItem(new CMessageRecordItemIcon(TRUE)));
    AddItem(new CMessageRecordItemAttachment(FALSE));
    AddItem(new CGRZReportRecordItemText(""));
    AddItem(new CGRZReportRecordItemText(""));
    m_sentItem = static_cast<CMessageRecordItemDate*>(AddItem(new CMessageRecordItemDate(now)));
    m_sizeItem = static_cast<CGRZReportRecordItemNumber*>(AddItem(new CGRZReportRecordItemNumber(0)));
    AddItem(new CMessageRecordItemCheck(FALSE));
    AddItem(new CMessageRecordItemPrice(0));
    AddItem(new CMessageRecordItemDate(now));
    AddItem(new CMessageRecordItemDate(now));
    // Fills the remaining positions up to itemCount with empty texts, matching the text list at
    // the end of the full constructor.
    for (int index = itemConversation; index < itemCount; ++index)
        AddItem(new CGRZReportRecordItemText(""));
    SetPreviewItem(new CGRZReportRecordItemPreview(""));
}

// Returns TRUE only when the state really changed, so a caller can tell whether anything needs
// refreshing. A missing icon cell counts as nothing to do.
BOOL CMessageRecord::MarkRead()
{
    if (!m_iconItem || m_iconItem->IsRead())
        return FALSE;
    m_iconItem->SetRead(TRUE);
    return TRUE;
}

// Applies the rules from general to special, and a later one overwrites an earlier one. Bold for
// unread messages always applies; the rest needs a parent window that offers automatic formatting
// and has it switched on.
void CMessageRecord::AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics)
{
    CGRZReportControl* control = drawArgs->control;
    if (!control || !drawArgs->item)
        return;
    BOOL preview = drawArgs->item->IsPreviewItem();
    CGRZReportPaintManager* paintManager = control->GetPaintManager();
    if (m_iconItem && !m_iconItem->IsRead() && !preview)
        metrics->font = paintManager->GetTextBoldFont();

    // The parent is asked for only when the control has a window. A parent that is no
    // CMessageFormattingHost gives null, and the cell keeps the metrics set so far.
    auto* host = dynamic_cast<CMessageFormattingHost*>(control->GetSafeHwnd() ? control->GetParent() : nullptr);
    if (!host || !host->IsAutomaticFormatting())
        return;
    // Rows with index 1, 3, 5 and so on get the light gray background; the preview text keeps its
    // own.
    if (drawArgs->row && drawArgs->row->GetIndex() % 2 == 1 && !preview)
        metrics->backgroundColor = oddRowColor;
    // The test compares string ids, so it depends on how the date groups are numbered. The
    // strike-out font replaces the bold one, so a message that is both unread and old is struck
    // out but not bold.
    if (m_sentItem && m_sentItem->GetGroupCaptionResource(nullptr) <= IDS_GROUP_DATE_THISYEAR && !preview)
        metrics->font = GetStrikeOutFont(paintManager);
    // Find gives the position of the match, which is 0 when the caption starts with the marker,
    // and -1 when it is absent; hence the test for >= 0. Only the cell holding the text turns red,
    // and this rule covers the preview as well.
    if (drawArgs->item->GetCaption(drawArgs->column).Find(undeliverableMarker) >= 0)
        metrics->textColor = undeliverableColor;
}

void CMessageRecord::ExchangeState(CGRZPropExchange* px)
{
    // Saving leaves the cells in place, so the kept pointers stay valid and need no new lookup.
    if (!px->IsLoading())
    {
        CGRZReportRecord::ExchangeState(px);
        return;
    }
    // Loading replaces the items: the cached pointers follow even when it fails half way.
    try
    {
        CGRZReportRecord::ExchangeState(px);
    }
    catch (...)
    {
        // The pointers are renewed before the exception goes on, because whoever catches it may
        // still draw or use this record and would otherwise reach cells that are gone.
        FindCachedItems();
        throw;
    }
    FindCachedItems();
}

// A position that is empty or holds another type gives null instead of a wrong pointer. MarkRead
// and AdjustCellMetrics test for that before using the icon and sent cells.
void CMessageRecord::FindCachedItems()
{
    m_iconItem = dynamic_cast<CMessageRecordItemIcon*>(GetItem(itemIcon));
    m_sentItem = dynamic_cast<CMessageRecordItemDate*>(GetItem(itemSent));
    m_sizeItem = dynamic_cast<CGRZReportRecordItemNumber*>(GetItem(itemSize));
}
