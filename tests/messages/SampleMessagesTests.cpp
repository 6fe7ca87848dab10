// The eighteen sample messages: their flags, values, dates and hyperlinks.
#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecords.h"
#include "sample/MessageRecord.h"
#include "sample/MessageResource.h"
#include "sample/SampleMessages.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstring>
#include <set>
#include <string>

namespace
{
class SampleMessagesTest : public ::testing::Test
{
protected:
    SampleMessagesTest()
    {
        // The collection takes over each message's reference and releases it with the fixture.
        for (CMessageRecord* message : CreateSampleMessages(now))
            records.Add(message);
    }

    // The unchecked cast holds because the constructor adds nothing but messages to this
    // collection.
    CMessageRecord* Message(int index) { return static_cast<CMessageRecord*>(records.GetAt(index)); }
    std::string Text(int index, int item) { return Message(index)->GetItem(item)->GetCaption(nullptr).Str(); }
    std::string Preview(int index) { return Message(index)->GetPreviewItem()->GetCaption(nullptr).Str(); }

    // Gives null for an item of another class. Callers use the result directly, so T must match
    // the item's position.
    template <class T>
    T* Item(int index, int item)
    {
        return dynamic_cast<T*>(Message(index)->GetItem(item));
    }

    // The indexes of the messages for which `test` holds.
    template <class Test>
    std::set<int> Where(Test test)
    {
        // Comparing the whole set catches a message that lacks the flag as well as one that has it
        // wrongly.
        std::set<int> found;
        for (int index = 0; index < records.GetCount(); ++index)
            if (test(index))
                found.insert(index);
        return found;
    }

    // Members are initialised before the constructor's body runs, so the messages are built from
    // this instant. The date test compares against the same value instead of a later clock
    // reading.
    COleDateTime now = COleDateTime::GetCurrentTime();
    CGRZReportRecords records;
};

// Characters that may stand in an address.
bool IsAddressChar(char ch)
{
    // isalnum is undefined for negative values, hence the cast to unsigned char. A full stop
    // counts as part of an address, so the end of a sentence needs its own case in the hyperlink
    // test.
    return std::isalnum(static_cast<unsigned char>(ch)) || std::strchr(".@-_/", ch) != nullptr;
}
} // namespace

TEST_F(SampleMessagesTest, FlagsOfTheEighteenMessages)
{
    // A wrong count stops the test here, before fixed indexes are used. The constant is pinned as
    // well, so changing it together with the data is still noticed.
    ASSERT_EQ(records.GetCount(), sampleMessageCount);
    ASSERT_EQ(sampleMessageCount, 18);
    EXPECT_EQ(Where([&](int i) { return Message(i)->GetIconItem()->IsRead(); }), (std::set<int>{0, 3, 6, 7, 8, 9}));
    EXPECT_EQ(Where([&](int i) { return Item<CMessageRecordItemImportance>(i, 0)->GetImportance() == 1; }),
              (std::set<int>{4}));
    EXPECT_EQ(Where([&](int i) { return Item<CMessageRecordItemImportance>(i, 0)->GetImportance() == 2; }),
              (std::set<int>{3, 5}));
    EXPECT_EQ(Where([&](int i) { return Message(i)->GetItem(CMessageRecord::itemChecked)->IsChecked(); }),
              (std::set<int>{2, 3, 5, 7}));
    EXPECT_EQ(Where([&](int i) { return Item<CMessageRecordItemAttachment>(i, 2)->HasAttachment(); }),
              (std::set<int>{3, 6}));
    EXPECT_EQ(Where([&](int i) { return Text(i, CMessageRecord::itemSubject).find("Undeliverable") != std::string::npos; }),
              (std::set<int>{0, 8}));
}

TEST_F(SampleMessagesTest, SizesPricesAndPreviews)
{
    std::set<std::string> priceGroups;
    for (int index = 0; index < records.GetCount(); ++index)
    {
        double size = Message(index)->GetSizeItem()->GetValue();
        // Sizes are held as double; comparing with the truncated value demands whole numbers.
        EXPECT_TRUE(size >= 4 && size <= 67 && size == static_cast<int>(size)) << index;
        auto* price = Item<CMessageRecordItemPrice>(index, CMessageRecord::itemPrice);
        EXPECT_TRUE(price->GetValue() >= 0.5 && price->GetValue() <= 720) << index;
        // The set keeps distinct captions, so its size is the number of price groups the samples
        // fall into, which must be exactly three.
        priceGroups.insert(price->GetGroupCaption(nullptr).Str());
        EXPECT_LE(Preview(index).size(), 560u) << index;
    }
    EXPECT_EQ(priceGroups.size(), 3u);
    EXPECT_EQ(Preview(0), "Simple Preview Text");
    for (int index = 1; index <= 5; ++index)
        EXPECT_GE(Preview(index).size(), 76u) << index;
}

TEST_F(SampleMessagesTest, LaterMessagesAreOlderAndFallIntoSeveralDateGroups)
{
    std::set<int> receivedGroups;
    for (int index = 0; index < records.GetCount(); ++index)
    {
        for (int item : {CMessageRecord::itemSent, CMessageRecord::itemReceived, CMessageRecord::itemCreated})
        {
            const COleDateTime& date = Item<CMessageRecordItemDate>(index, item)->GetValue();
            EXPECT_TRUE(date <= now) << index;
            if (index > 0)
            {
                // Each kind of date is compared with the same kind in the message before; equal
                // dates are allowed.
                EXPECT_TRUE(date <= Item<CMessageRecordItemDate>(index - 1, item)->GetValue()) << index;
            }
        }
        // Groups are worked out relative to the fixture's `now`, the instant from which the
        // messages were dated.
        receivedGroups.insert(CMessageRecordItemDate::GetDateGroup(
            Item<CMessageRecordItemDate>(index, CMessageRecord::itemReceived)->GetValue(), now));
    }
    EXPECT_EQ(Message(0)->GetSentItem()->GetValue(), now);
    EXPECT_GE(receivedGroups.size(), 2u);
    EXPECT_EQ(receivedGroups.count(IDS_GROUP_DATE_TODAY), 1u);
    // Messages received 80 days back or more fall in an earlier month.
    EXPECT_GE(receivedGroups.count(IDS_GROUP_DATE_OLDER) + receivedGroups.count(IDS_GROUP_DATE_THISYEAR), 1u);
}

TEST_F(SampleMessagesTest, HyperlinksCoverWholeAddresses)
{
    // The links are added after the fixture has built the messages, so this call has to come
    // before the counts are read.
    AddSampleHyperlinks(&records);

    struct Expected
    {
        int record;
        BOOL preview;
        int count;
    };
    // Counts the links actually examined. The expected counts add up to 1 + 2 + 2 + 1 = 6, checked
    // at the end.
    int linked = 0;
    for (Expected expected : {Expected{3, FALSE, 1}, Expected{3, TRUE, 2}, Expected{5, TRUE, 2}, Expected{8, FALSE, 1}})
    {
        CGRZReportRecordItem* item = expected.preview ? Message(expected.record)->GetPreviewItem()
                                                      : Message(expected.record)->GetItem(CMessageRecord::itemFrom);
        ASSERT_EQ(item->GetHyperlinksCount(), expected.count) << expected.record;
        std::string text = item->GetCaption(nullptr).Str();
        for (int n = 0; n < item->GetHyperlinksCount(); ++n)
        {
            CGRZReportHyperlink* link = item->GetHyperlinkAt(n);
            // Checked before substr, which would silently shorten a range running past the end and
            // so hide a link that is too long.
            ASSERT_LE(static_cast<size_t>(link->GetBegin() + link->GetLength()), text.size());
            std::string address = text.substr(static_cast<size_t>(link->GetBegin()), static_cast<size_t>(link->GetLength()));
            SCOPED_TRACE(address);
            EXPECT_TRUE(std::all_of(address.begin(), address.end(), IsAddressChar));
            EXPECT_TRUE(address.find('.') != std::string::npos);
            // Nothing of the address is left outside the link.
            EXPECT_TRUE(link->GetBegin() == 0 || !IsAddressChar(text[static_cast<size_t>(link->GetBegin() - 1)]));
            // The link may end at the end of the text, before a character that cannot stand in an
            // address, or before a full stop, which may close the sentence.
            size_t end = static_cast<size_t>(link->GetBegin() + link->GetLength());
            EXPECT_TRUE(end == text.size() || !IsAddressChar(text[end]) || text[end] == '.');
            ++linked;
        }
    }
    EXPECT_EQ(linked, 6);
    // Twelve characters stand before the address, which is 26 long. The sender of message 8 is a
    // bare address, so its link has to start at 0.
    EXPECT_EQ(Text(3, CMessageRecord::itemFrom).substr(12, 26), "ines.vidal@harbourline.net");
    EXPECT_EQ(Text(8, CMessageRecord::itemFrom), "postmaster@lakeview-mail.com");
}

TEST_F(SampleMessagesTest, HyperlinksSkipRecordsThatAreNotMessages)
{
    // One plain record without items covers two cases: a record of another class, and a collection
    // too short for the indexes of the linked messages. Neither may fail or gain items.
    CGRZReportRecords plain;
    plain.Add(new CGRZReportRecord);
    AddSampleHyperlinks(&plain);
    EXPECT_EQ(plain.GetAt(0)->GetItemCount(), 0);
}
