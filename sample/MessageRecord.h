// CMessageRecord: one e-mail-like message of the sample, a record of 19 items and a
// preview text. Six item classes of its own give the kit's items the message icons,
// captions, sort orders and the date, check, importance, attachment and price groups.
// The record makes unread messages bold and, while its host asks for it, formats its
// cells automatically (shaded odd rows, struck-out old messages, red undeliverables).
#pragma once

#include "report/model/ReportRecord.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemNumber.h"

// Images of the sample's icon list (bitmap IDB_MESSAGE_ICONS), by index.
enum MessageIcon
{
    iconPage = 0,            // header of "Message Class"
    iconImportance = 1,      // header of "Importance"
    iconCheckedBox = 2,      // header of "Checked"
    iconUnread = 3,          // closed envelope
    iconRead = 4,            // open envelope
    iconReplied = 5,         // open envelope with an arrow
    iconHighImportance = 6,  // red exclamation mark
    iconAttachmentHeader = 7,
    iconAttachment = 8,      // grey paper clip
    iconLowImportance = 9    // blue down arrow
};

// The window a control of messages lives in when it can switch their automatic
// formatting on (the main view). Records look for it as the control's parent.
class CMessageFormattingHost
{
public:
    virtual BOOL IsAutomaticFormatting() const = 0;

protected:
    ~CMessageFormattingHost() = default;
};

class CMessageRecordItemImportance : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CMessageRecordItemImportance)

public:
    enum
    {
        importanceNormal = 0,
        importanceHigh = 1,
        importanceLow = 2
    };

    // Icon, sort and group priority and tooltip follow the importance.
    explicit CMessageRecordItemImportance(int importance = importanceNormal);

    // Attributes
    int GetImportance() const { return m_importance; }

    // Overridables
    void ExchangeState(CGRZPropExchange* px) override;

private:
    int m_importance;
};

class CMessageRecordItemIcon : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CMessageRecordItemIcon)

public:
    explicit CMessageRecordItemIcon(BOOL read = TRUE);

    // Attributes
    BOOL IsRead() const { return m_read; }
    // The envelope icon follows the flag.
    void SetRead(BOOL read);

    // Overridables
    CString GetGroupCaption(CGRZReportColumn* column) override;
    // Group captions compared byte by byte.
    int CompareForGrouping(CGRZReportColumn* column, CGRZReportRecordItem* item) override;
    // Unread before read in increasing order.
    int Compare(CGRZReportColumn* column, CGRZReportRecordItem* item) override;
    void ExchangeState(CGRZPropExchange* px) override;

private:
    BOOL m_read;
};

class CMessageRecordItemAttachment : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CMessageRecordItemAttachment)

public:
    // Icon and sort and group priority follow the flag.
    explicit CMessageRecordItemAttachment(BOOL hasAttachment = FALSE);

    // Attributes
    BOOL HasAttachment() const { return m_hasAttachment; }

    // Overridables
    void ExchangeState(CGRZPropExchange* px) override;

private:
    BOOL m_hasAttachment;
};

// Keeps its state in the item's check box.
class CMessageRecordItemCheck : public CGRZReportRecordItem
{
    DECLARE_SERIAL(CMessageRecordItemCheck)

public:
    explicit CMessageRecordItemCheck(BOOL checked = FALSE);

    // Overridables
    int GetGroupCaptionResource(CGRZReportColumn* column) override;
    // Unchecked before checked in increasing order.
    int Compare(CGRZReportColumn* column, CGRZReportRecordItem* item) override;
};

class CMessageRecordItemDate : public CGRZReportRecordItemDateTime
{
    DECLARE_SERIAL(CMessageRecordItemDate)

public:
    explicit CMessageRecordItemDate(const COleDateTime& value = COleDateTime());

    // The date group of `date` seen at `now`: "Date: Older", "This year", "This month"
    // or "Today", or -1 for a time still to come. The calendar parts are compared one
    // by one, each without looking at the parts above it; an invalid date counts as -1
    // in every part.
    static int GetDateGroup(const COleDateTime& date, const COleDateTime& now);

    // Overridables
    // The date group at the current local time.
    int GetGroupCaptionResource(CGRZReportColumn* column) override;
};

class CMessageRecordItemPrice : public CGRZReportRecordItemNumber
{
    DECLARE_SERIAL(CMessageRecordItemPrice)

public:
    explicit CMessageRecordItemPrice(double price = 0);

    // Overridables
    // "Record Price > 20", "Record Price 5 - 20" or "Record Price < 5".
    CString GetGroupCaption(CGRZReportColumn* column) override;
    // Group captions compared byte by byte.
    int CompareForGrouping(CGRZReportColumn* column, CGRZReportRecordItem* item) override;
};

class CMessageRecord : public CGRZReportRecord
{
    DECLARE_SERIAL(CMessageRecord)

public:
    // Item positions, which the columns of the main view refer to.
    enum
    {
        itemImportance = 0,
        itemIcon = 1,
        itemAttachment = 2,
        itemFrom = 3,
        itemSubject = 4,
        itemSent = 5,
        itemSize = 6,
        itemChecked = 7,
        itemPrice = 8,
        itemCreated = 9,
        itemReceived = 10,
        itemConversation = 11,
        itemContacts = 12,
        itemMessage = 13,
        itemCC = 14,
        itemCategories = 15,
        itemAutoForward = 16,
        itemDoNotAutoarchive = 17,
        itemDueBy = 18,
        itemCount = 19
    };

    // A read message of normal importance dated now, with empty texts.
    CMessageRecord();
    CMessageRecord(int importance, BOOL checked, BOOL hasAttachment, const char* from, const char* subject,
                   const COleDateTime& sent, int size, BOOL read, double price, const COleDateTime& received,
                   const COleDateTime& created, const char* conversation, const char* contacts,
                   const char* message, const char* cc, const char* categories, const char* autoForward,
                   const char* doNotAutoarchive, const char* dueBy, const char* preview);

    // Attributes
    CMessageRecordItemIcon* GetIconItem() const { return m_iconItem; }
    CMessageRecordItemDate* GetSentItem() const { return m_sentItem; }
    CGRZReportRecordItemNumber* GetSizeItem() const { return m_sizeItem; }

    // Operations
    // FALSE when the message was read already (or has no read flag).
    BOOL MarkRead();

    // Overridables
    void AdjustCellMetrics(GRZ_REPORTRECORDITEM_DRAWARGS* drawArgs, GRZ_REPORTRECORDITEM_METRICS* metrics) override;
    // Loading finds the cached items again among the loaded ones.
    void ExchangeState(CGRZPropExchange* px) override;

private:
    // Implementation
    void CreateItems();
    // The cached item pointers from the items at their positions, where they have the right class.
    void FindCachedItems();

    CMessageRecordItemIcon* m_iconItem = nullptr;    // item 1; owned by the items
    CMessageRecordItemDate* m_sentItem = nullptr;    // item 5
    CGRZReportRecordItemNumber* m_sizeItem = nullptr; // item 6
};
