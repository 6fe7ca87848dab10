// CMessageRecord: its items, marking read, the drawing metrics of its cells and its
// stored state.
#include "framework/core/Archive.h"
#include "framework/core/Exception.h"
#include "framework/core/File.h"
#include "report/control/ReportControl.h"
#include "report/control/ReportPaintManager.h"
#include "report/model/PropExchange.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecordItemText.h"
#include "report/model/ReportRecords.h"
#include "report/control/ReportRow.h"
#include "sample/MessageRecord.h"
#include "tests/support/TestOwnerWindow.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace
{
using Bytes = std::vector<BYTE>;

// Checks that a test leaves no record or item alive that it did not find.
class MessageRecordTest : public ::testing::Test
{
protected:
    // SetUp runs after the fixture's constructor and TearDown before its destructor, so objects
    // held by fixture members stand in both counts. What the body of a test creates must be
    // released by the time it returns.
    void SetUp() override { m_liveAtStart = CGRZReportDataAllocator::GetLiveCount(); }
    void TearDown() override { EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), m_liveAtStart); }

    long m_liveAtStart = 0;
};

// Records are reference counted, so a MessagePtr gives up its reference with InternalRelease
// instead of delete. A record handed to a collection must stay out of a MessagePtr, or the one
// reference from new would be released twice.
struct RecordRelease
{
    void operator()(CGRZReportRecord* record) const { record->InternalRelease(); }
};
using MessagePtr = std::unique_ptr<CMessageRecord, RecordRelease>;

// The flags, texts and size differ from those of a default message, so a lost value shows up. The
// default for `sent` is evaluated at each call and gives the current time. The caller owns the
// returned reference and must release it or pass it to a collection.
CMessageRecord* MakeMessage(BOOL read, const char* subject = "Hello", const COleDateTime& sent = COleDateTime::GetCurrentTime())
{
    COleDateTime received(2024, 3, 4, 5, 6, 7);
    COleDateTime created(2024, 3, 1, 0, 0, 0);
    // The constructor takes the received date before the created one, while the items stand the
    // other way round: created at 9, received at 10.
    return new CMessageRecord(CMessageRecordItemImportance::importanceHigh, TRUE, TRUE, "Ada", subject, sent, 42, read,
                              12.5, received, created, "conversation", "contacts", "message", "cc", "categories",
                              "forward", "archive", "due", "preview text");
}

// The exchange callback serves both directions: it writes here because the archive is opened for
// storing, and the same member function reads when Load calls it.
Bytes Store(const std::function<void(CGRZPropExchange*)>& exchange)
{
    CMemFile file;
    {
        CArchive archive(&file, CArchive::store);
        CGRZPropExchangeArchive px(archive);
        exchange(&px);
        // Closing flushes what the archive still buffers into the file. It has to happen before
        // Detach takes the bytes, or the end of the state could be missing.
        archive.Close();
    }
    return file.Detach();
}

// An exception thrown by the exchange passes through to the caller while archive and file are
// unwound. The test with shortened streams relies on this, and also calls with an empty vector.
void Load(const Bytes& bytes, const std::function<void(CGRZPropExchange*)>& exchange)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive archive(&file, CArchive::load);
    CGRZPropExchangeArchive px(archive);
    exchange(&px);
}

// Gives null both for an item of another class and for a null item, so one comparison checks
// presence and class together.
template <class T>
const T* ItemOf(const CGRZReportRecord* record, int index)
{
    return dynamic_cast<const T*>(record->GetItem(index));
}

// The class of each item, by position.
void ExpectMessageItemClasses(const CGRZReportRecord* record)
{
    // A failed ASSERT returns from this helper alone; the calling test carries on with its next
    // statement.
    ASSERT_EQ(record->GetItemCount(), CMessageRecord::itemCount);
    EXPECT_NE(ItemOf<CMessageRecordItemImportance>(record, 0), nullptr);
    EXPECT_NE(ItemOf<CMessageRecordItemIcon>(record, 1), nullptr);
    EXPECT_NE(ItemOf<CMessageRecordItemAttachment>(record, 2), nullptr);
    EXPECT_NE(ItemOf<CGRZReportRecordItemText>(record, 3), nullptr);
    EXPECT_NE(ItemOf<CGRZReportRecordItemText>(record, 4), nullptr);
    EXPECT_NE(ItemOf<CMessageRecordItemDate>(record, 5), nullptr);
    // A cast would also accept a class derived from the number item; the runtime class name pins
    // the exact one.
    EXPECT_STREQ(record->GetItem(6)->GetRuntimeClass()->className, "CGRZReportRecordItemNumber");
    EXPECT_NE(ItemOf<CMessageRecordItemCheck>(record, 7), nullptr);
    EXPECT_NE(ItemOf<CMessageRecordItemPrice>(record, 8), nullptr);
    EXPECT_NE(ItemOf<CMessageRecordItemDate>(record, 9), nullptr);
    EXPECT_NE(ItemOf<CMessageRecordItemDate>(record, 10), nullptr);
    for (int index = 11; index < CMessageRecord::itemCount; ++index)
        EXPECT_NE(ItemOf<CGRZReportRecordItemText>(record, index), nullptr) << index;
    EXPECT_NE(record->GetPreviewItem(), nullptr);
}
} // namespace

// [SECTION] Items

TEST_F(MessageRecordTest, DefaultMessageIsReadAndDatedNow)
{
    // The clock is read on both sides of the constructor, so the message's own time must lie
    // between the two readings, ends included.
    COleDateTime before = COleDateTime::GetCurrentTime();
    MessagePtr message(new CMessageRecord);
    COleDateTime after = COleDateTime::GetCurrentTime();

    ExpectMessageItemClasses(message.get());
    EXPECT_TRUE(message->GetIconItem()->IsRead());
    EXPECT_EQ(message->GetIconItem(), message->GetItem(CMessageRecord::itemIcon));
    EXPECT_EQ(message->GetSentItem(), message->GetItem(CMessageRecord::itemSent));
    EXPECT_EQ(message->GetSizeItem(), message->GetItem(CMessageRecord::itemSize));
    const COleDateTime& sent = message->GetSentItem()->GetValue();
    EXPECT_TRUE(before <= sent && sent <= after);
    // Created and received must equal the sent date exactly, not just fall in the same interval.
    EXPECT_EQ(ItemOf<CMessageRecordItemDate>(message.get(), CMessageRecord::itemCreated)->GetValue(), sent);
    EXPECT_EQ(ItemOf<CMessageRecordItemDate>(message.get(), CMessageRecord::itemReceived)->GetValue(), sent);
    EXPECT_EQ(ItemOf<CMessageRecordItemImportance>(message.get(), 0)->GetImportance(), 0);
    EXPECT_FALSE(ItemOf<CMessageRecordItemAttachment>(message.get(), 2)->HasAttachment());
    EXPECT_FALSE(message->GetItem(CMessageRecord::itemChecked)->IsChecked());
    EXPECT_EQ(message->GetSizeItem()->GetValue(), 0);
    EXPECT_STREQ(message->GetItem(CMessageRecord::itemFrom)->GetCaption(nullptr), "");
    EXPECT_STREQ(message->GetPreviewItem()->GetCaption(nullptr), "");
}

TEST_F(MessageRecordTest, ValuesGoToTheirItems)
{
    // Sent, created and received are three different dates in this test, so two swapped date items
    // cannot pass.
    COleDateTime sent(2024, 3, 5, 10, 0, 0);
    MessagePtr message(MakeMessage(FALSE, "Subject line", sent));

    ExpectMessageItemClasses(message.get());
    EXPECT_EQ(ItemOf<CMessageRecordItemImportance>(message.get(), 0)->GetImportance(), 1);
    EXPECT_FALSE(message->GetIconItem()->IsRead());
    EXPECT_TRUE(ItemOf<CMessageRecordItemAttachment>(message.get(), 2)->HasAttachment());
    EXPECT_STREQ(message->GetItem(3)->GetCaption(nullptr), "Ada");
    EXPECT_STREQ(message->GetItem(4)->GetCaption(nullptr), "Subject line");
    EXPECT_EQ(message->GetSentItem()->GetValue(), sent);
    EXPECT_EQ(message->GetSizeItem()->GetValue(), 42);
    EXPECT_STREQ(message->GetSizeItem()->GetCaption(nullptr), "42");
    EXPECT_TRUE(message->GetItem(7)->IsChecked());
    EXPECT_EQ(ItemOf<CMessageRecordItemPrice>(message.get(), 8)->GetValue(), 12.5);
    EXPECT_EQ(ItemOf<CMessageRecordItemDate>(message.get(), 9)->GetValue(), COleDateTime(2024, 3, 1, 0, 0, 0));
    EXPECT_EQ(ItemOf<CMessageRecordItemDate>(message.get(), 10)->GetValue(), COleDateTime(2024, 3, 4, 5, 6, 7));
    // The loop reads texts[index - 11] up to itemCount, so this array needs itemCount - 11 entries
    // in item order. A text item added to the message needs its text here too.
    const char* texts[] = {"conversation", "contacts", "message", "cc", "categories", "forward", "archive", "due"};
    for (int index = 11; index < CMessageRecord::itemCount; ++index)
        EXPECT_STREQ(message->GetItem(index)->GetCaption(nullptr), texts[index - 11]);
    EXPECT_STREQ(message->GetPreviewItem()->GetCaption(nullptr), "preview text");
}

TEST_F(MessageRecordTest, MarkReadOpensTheEnvelopeOnce)
{
    // MarkRead reports whether it changed anything: TRUE on the step from unread to read, FALSE on
    // the second call, which leaves state and icon as they are.
    MessagePtr message(MakeMessage(FALSE));
    EXPECT_EQ(message->GetIconItem()->GetIconIndex(), iconUnread);

    EXPECT_TRUE(message->MarkRead());
    EXPECT_TRUE(message->GetIconItem()->IsRead());
    EXPECT_EQ(message->GetIconItem()->GetIconIndex(), iconRead);

    EXPECT_FALSE(message->MarkRead());
    EXPECT_TRUE(message->GetIconItem()->IsRead());
    EXPECT_EQ(message->GetIconItem()->GetIconIndex(), iconRead);
}

// [SECTION] Stored state

TEST_F(MessageRecordTest, LoadedMessagesKeepTheirClassesAndCachedItems)
{
    // The collection takes over the references of the messages added to it, which is why no
    // MessagePtr holds them.
    CGRZReportRecords records;
    records.Add(MakeMessage(FALSE));
    records.Add(new CMessageRecord);
    Bytes stored = Store([&](CGRZPropExchange* px) { records.ExchangeRoot(px); });

    CGRZReportRecords loaded;
    Load(stored, [&](CGRZPropExchange* px) { loaded.ExchangeRoot(px); });
    ASSERT_EQ(loaded.GetCount(), 2);
    // The collection builds the records itself while loading, so this cast succeeds only if the
    // class of the record was stored along with its state.
    auto* unread = dynamic_cast<CMessageRecord*>(loaded.GetAt(0));
    ASSERT_NE(unread, nullptr);
    ExpectMessageItemClasses(unread);
    // The cached pointers have to lead to the very items in the loaded list. Pointers to other
    // objects, even with equal values, would let MarkRead change an icon that is not drawn.
    EXPECT_EQ(unread->GetIconItem(), unread->GetItem(CMessageRecord::itemIcon));
    EXPECT_EQ(unread->GetSentItem(), unread->GetItem(CMessageRecord::itemSent));
    EXPECT_EQ(unread->GetSizeItem(), unread->GetItem(CMessageRecord::itemSize));
    EXPECT_FALSE(unread->GetIconItem()->IsRead());
    EXPECT_EQ(ItemOf<CMessageRecordItemImportance>(unread, 0)->GetImportance(), 1);
    EXPECT_TRUE(ItemOf<CMessageRecordItemAttachment>(unread, 2)->HasAttachment());
    EXPECT_TRUE(unread->GetItem(CMessageRecord::itemChecked)->GetHasCheckbox());
    EXPECT_TRUE(unread->GetItem(CMessageRecord::itemChecked)->IsChecked());
    // The caption shows that the price still formats its value after loading: 12.5 becomes "$
    // 12.50".
    EXPECT_STREQ(unread->GetItem(CMessageRecord::itemPrice)->GetCaption(nullptr), "$ 12.50");
    EXPECT_STREQ(unread->GetPreviewItem()->GetCaption(nullptr), "preview text");

    // MarkRead works on the loaded icon: the first call finds it unread, the second finds it read.
    EXPECT_TRUE(unread->MarkRead());
    EXPECT_FALSE(unread->MarkRead());
    // The second message came from the default constructor and is read from the start, so there is
    // nothing to mark.
    auto* read = dynamic_cast<CMessageRecord*>(loaded.GetAt(1));
    ASSERT_NE(read, nullptr);
    EXPECT_FALSE(read->MarkRead());
}

TEST_F(MessageRecordTest, ItemsOfTheWrongClassLeaveTheCachedPointersEmpty)
{
    // A plain record's state, with plain items where a message keeps its own classes.
    CGRZReportRecord* plain = new CGRZReportRecord;
    // Seven items reach positions 0 to 6, which include the icon at 1, the sent date at 5 and the
    // size at 6. The null pointers expected below therefore come from the wrong class, not from a
    // list that is too short.
    for (int index = 0; index < 7; ++index)
        plain->AddItem(new CGRZReportRecordItemText("x"));
    Bytes stored = Store([&](CGRZPropExchange* px) { plain->ExchangeState(px); });
    plain->InternalRelease();

    // The new message starts with its full set of items and with cached pointers into them.
    // Loading must replace the items and reset the pointers, or they would still lead to items of
    // the old list.
    MessagePtr message(new CMessageRecord);
    Load(stored, [&](CGRZPropExchange* px) { message->ExchangeState(px); });
    EXPECT_EQ(message->GetItemCount(), 7);
    EXPECT_EQ(message->GetIconItem(), nullptr);
    EXPECT_EQ(message->GetSentItem(), nullptr);
    EXPECT_EQ(message->GetSizeItem(), nullptr);
    // With no icon item there is nothing to mark, and MarkRead must answer FALSE without using the
    // null pointer.
    EXPECT_FALSE(message->MarkRead());
}

TEST_F(MessageRecordTest, ShortStreamsFailCleanlyAndLeaveNoStalePointer)
{
    MessagePtr original(MakeMessage(FALSE));
    Bytes stored = Store([&](CGRZPropExchange* px) { original->ExchangeState(px); });
    // More than 40 bytes guarantee at least six cuts below, at 0, 7, 14, 21, 28 and 35.
    ASSERT_GT(stored.size(), 40u);

    // Each length stays below the full size, so at least one byte is missing and loading must
    // throw. Steps of 7 shift the cut within a group of four bytes (0, 3, 2, 1), so streams end at
    // different alignments.
    for (size_t length = 0; length < stored.size(); length += 7)
    {
        Bytes shortened(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(length));
        MessagePtr message(new CMessageRecord);
        EXPECT_THROW(Load(shortened, [&](CGRZPropExchange* px) { message->ExchangeState(px); }), CArchiveException)
            << length;
        // Whatever was read, the cached items are among the record's own items.
        EXPECT_EQ(message->GetIconItem(), dynamic_cast<CMessageRecordItemIcon*>(message->GetItem(1))) << length;
        // Where GetItem gives null the cast gives null as well, so a missing item must go together
        // with a null cached pointer.
        EXPECT_EQ(message->GetSentItem(), dynamic_cast<CMessageRecordItemDate*>(message->GetItem(5))) << length;
        EXPECT_EQ(message->GetSizeItem(), dynamic_cast<CGRZReportRecordItemNumber*>(message->GetItem(6))) << length;
        // The result does not matter here. The call goes through the cached icon after a failed
        // load, where a stale pointer would touch a released item.
        message->MarkRead();
    }
}

// [SECTION] Drawing metrics

namespace
{
// The main view's part: a window that switches the automatic formatting.
class FormattingHostWindow : public TestOwnerWindow, public CMessageFormattingHost
{
public:
    // Off by default, so tests that leave the switch alone see the metrics without shading,
    // strikeout or red text.
    BOOL IsAutomaticFormatting() const override { return m_automaticFormatting; }

    BOOL m_automaticFormatting = FALSE;
};

// A body row at a given position of the visible list.
class ListedRow : public CGRZReportRow
{
public:
    // The index is fixed by the test, so odd and even rows can be tried without filling the
    // control.
    explicit ListedRow(int index) : m_index(index) {}
    int GetIndex() const override { return m_index; }

private:
    int m_index;
};

class CellMetricsTest : public MessageRecordTest
{
protected:
    CellMetricsTest() { control.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 300, 200), &host, 100); }

    // The metrics the record gives the cell of `item` in a row at `rowIndex`.
    GRZ_REPORTRECORDITEM_METRICS* Adjust(CMessageRecord* message, CGRZReportRecordItem* item, int rowIndex)
    {
        // Row and arguments live on the stack for this one call, so nothing may keep a pointer to
        // them after AdjustCellMetrics returns.
        ListedRow row(rowIndex);
        GRZ_REPORTRECORDITEM_DRAWARGS drawArgs;
        drawArgs.control = &control;
        drawArgs.row = &row;
        drawArgs.item = item;
        // Replaces the metrics of the previous call, so a returned pointer is good until the next
        // Adjust. Tests take a null font or a colour of -1 to mean that the record asks for
        // nothing special.
        m_metrics = std::make_unique<GRZ_REPORTRECORDITEM_METRICS>();
        message->AdjustCellMetrics(&drawArgs, m_metrics.get());
        return m_metrics.get();
    }

    // Compared by pointer: the record must hand out the paint manager's own bold font, not an
    // equal copy.
    CFont* BoldFont() { return control.GetPaintManager()->GetTextBoldFont(); }

    // A null font or a failed GetLogFont counts as not struck out.
    static BOOL IsStruckOut(CFont* font)
    {
        LOGFONTA logFont = {};
        return font && font->GetLogFont(&logFont) && logFont.lfStrikeOut;
    }

    // Declared before the control because it is the control's parent window: it is built first and
    // destroyed last.
    FormattingHostWindow host;
    CGRZReportControl control;
    std::unique_ptr<GRZ_REPORTRECORDITEM_METRICS> m_metrics;
};
} // namespace

TEST_F(CellMetricsTest, UnreadMessagesAreBoldExceptTheirPreview)
{
    // Bold covers the item cells, the icon's included, but not the preview. It is decided anew at
    // each call, so MarkRead takes effect at the next one.
    MessagePtr unread(MakeMessage(FALSE));
    EXPECT_EQ(Adjust(unread.get(), unread->GetItem(CMessageRecord::itemSubject), 0)->font, BoldFont());
    EXPECT_EQ(Adjust(unread.get(), unread->GetItem(CMessageRecord::itemIcon), 0)->font, BoldFont());
    EXPECT_EQ(Adjust(unread.get(), unread->GetPreviewItem(), 0)->font, nullptr);

    unread->MarkRead();
    EXPECT_EQ(Adjust(unread.get(), unread->GetItem(CMessageRecord::itemSubject), 0)->font, nullptr);
}

TEST_F(CellMetricsTest, WithoutAutomaticFormattingOnlyTheBoldFontChanges)
{
    // This message meets each condition of the automatic formatting: an odd row, the word
    // "Undeliverable" and an old date. It is also read, so with the switch off nothing at all may
    // be set.
    MessagePtr message(MakeMessage(TRUE, "Undeliverable Mail", COleDateTime(2001, 1, 1, 0, 0, 0)));
    GRZ_REPORTRECORDITEM_METRICS* metrics = Adjust(message.get(), message->GetItem(CMessageRecord::itemSubject), 1);
    EXPECT_EQ(metrics->font, nullptr);
    EXPECT_EQ(metrics->textColor, (COLORREF)-1);
    EXPECT_EQ(metrics->backgroundColor, (COLORREF)-1);
}

TEST_F(CellMetricsTest, AutomaticFormattingShadesOddRows)
{
    // Row indexes count from 0, so the second row is the first one shaded. The preview keeps its
    // background even in an odd row.
    host.m_automaticFormatting = TRUE;
    MessagePtr message(MakeMessage(TRUE));
    CGRZReportRecordItem* subject = message->GetItem(CMessageRecord::itemSubject);
    EXPECT_EQ(Adjust(message.get(), subject, 0)->backgroundColor, (COLORREF)-1);
    EXPECT_EQ(Adjust(message.get(), subject, 1)->backgroundColor, RGB(245, 245, 245));
    EXPECT_EQ(Adjust(message.get(), subject, 2)->backgroundColor, (COLORREF)-1);
    EXPECT_EQ(Adjust(message.get(), message->GetPreviewItem(), 1)->backgroundColor, (COLORREF)-1);
}

TEST_F(CellMetricsTest, AutomaticFormattingStrikesOutMessagesOlderThanThisMonth)
{
    host.m_automaticFormatting = TRUE;
    MessagePtr old(MakeMessage(FALSE, "Old", COleDateTime(2001, 1, 1, 0, 0, 0)));
    MessagePtr recent(MakeMessage(FALSE, "Recent", COleDateTime::GetCurrentTime()));

    // The old message is unread, yet it gets the strikeout font in place of the bold one. The font
    // pointer is compared after later Adjust calls, so the font must not belong to the metrics
    // object.
    CFont* struck = Adjust(old.get(), old->GetItem(CMessageRecord::itemSubject), 0)->font;
    EXPECT_TRUE(IsStruckOut(struck));
    EXPECT_EQ(Adjust(old.get(), old->GetItem(CMessageRecord::itemFrom), 0)->font, struck);
    EXPECT_EQ(Adjust(old.get(), old->GetPreviewItem(), 0)->font, nullptr);
    EXPECT_EQ(Adjust(recent.get(), recent->GetItem(CMessageRecord::itemSubject), 0)->font, BoldFont());

    // One font for every cell and record.
    MessagePtr another(MakeMessage(TRUE, "Another", COleDateTime(1999, 5, 5, 0, 0, 0)));
    EXPECT_EQ(Adjust(another.get(), another->GetItem(CMessageRecord::itemSubject), 0)->font, struck);
}

TEST_F(CellMetricsTest, OnlyCellsSayingUndeliverableTurnRed)
{
    host.m_automaticFormatting = TRUE;
    COleDateTime now = COleDateTime::GetCurrentTime();
    // Each cell is judged by its own text: subject and preview contain the word and turn red,
    // sender and size do not. Unlike bold, strikeout and shading, this rule reaches the preview.
    MessagePtr message(new CMessageRecord(0, FALSE, FALSE, "postmaster", "Undeliverable Mail", now, 4, TRUE, 1, now,
                                          now, "", "", "", "", "", "", "", "", "Undeliverable: mailbox full"));
    EXPECT_EQ(Adjust(message.get(), message->GetItem(CMessageRecord::itemSubject), 0)->textColor, RGB(255, 0, 0));
    EXPECT_EQ(Adjust(message.get(), message->GetPreviewItem(), 0)->textColor, RGB(255, 0, 0));
    EXPECT_EQ(Adjust(message.get(), message->GetItem(CMessageRecord::itemFrom), 0)->textColor, (COLORREF)-1);
    EXPECT_EQ(Adjust(message.get(), message->GetItem(CMessageRecord::itemSize), 0)->textColor, (COLORREF)-1);

    // The match is case-sensitive.
    MessagePtr lower(MakeMessage(TRUE, "undeliverable mail"));
    EXPECT_EQ(Adjust(lower.get(), lower->GetItem(CMessageRecord::itemSubject), 0)->textColor, (COLORREF)-1);
}
