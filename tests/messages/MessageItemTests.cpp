// The item classes of the sample messages: icons, group captions from the string table,
// and their sort and group orders.
#include "report/model/ReportRecord.h"
#include "sample/MessageRecord.h"
#include "sample/MessageResource.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace
{
// Items are reference counted: the test releases its reference when done.
struct ItemRelease
{
    // Checks the sample message items without a report window: they are created, asked for
    // captions, icons and priorities, and compared with each other, with a null column passed
    // where one is expected. The parameterised suites hold factories instead of items, and each
    // test wraps what a factory returns in an ItemPtr, which gives the reference back through
    // InternalRelease and not through delete. Sorting and grouping are covered separately because
    // the two orders differ for some classes. Date groups are checked against a fixed moment, and
    // once against the clock.
    void operator()(CGRZReportRecordItem* item) const { item->InternalRelease(); }
};
using ItemPtr = std::unique_ptr<CGRZReportRecordItem, ItemRelease>;

// Holds a function that makes the item, not the item itself, since the parameters are created when
// the suite is registered and are copied. Each test thus gets a fresh item to release.
struct CaptionCase
{
    const char* name;
    std::function<CGRZReportRecordItem*()> make;
    const char* groupCaption;
    // The expected icon index; -1 stands for no icon.
    int icon;
};

// GoogleTest prints a parameter with this operator when a test fails; without it the message would
// show raw bytes.
std::ostream& operator<<(std::ostream& out, const CaptionCase& c)
{
    return out << c.name;
}

class GroupCaptionTest : public ::testing::TestWithParam<CaptionCase>
{
};

TEST_P(GroupCaptionTest, CaptionAndIcon)
{
    ItemPtr item(GetParam().make());
    // Wrapped in std::string so that the characters are compared and not two pointers.
    EXPECT_EQ(std::string(item->GetGroupCaption(nullptr)), GetParam().groupCaption);
    EXPECT_EQ(item->GetIconIndex(), GetParam().icon);
}

// Constants at namespace scope can be used in the factories below without a capture.
const int high = CMessageRecordItemImportance::importanceHigh;
const int normal = CMessageRecordItemImportance::importanceNormal;
const int low = CMessageRecordItemImportance::importanceLow;

// The price cases sit on both sides of each limit, and a limit belongs to the group below it:
// 20.01 is above 20 but 20 is in the middle group, 5.01 is in the middle group but 5 is in the
// cheap one. An importance that is none of the three known values, here 7, is treated as normal.
INSTANTIATE_TEST_SUITE_P(
    MessageItems, GroupCaptionTest,
    ::testing::Values(
        CaptionCase{"ImportanceHigh", [] { return new CMessageRecordItemImportance(high); }, "Importance: High", 6},
        CaptionCase{"ImportanceNormal", [] { return new CMessageRecordItemImportance(normal); },
                    "Importance: Normal", -1},
        CaptionCase{"ImportanceLow", [] { return new CMessageRecordItemImportance(low); }, "Importance: Low", 9},
        CaptionCase{"ImportanceUnknown", [] { return new CMessageRecordItemImportance(7); }, "Importance: Normal",
                    -1},
        CaptionCase{"Read", [] { return new CMessageRecordItemIcon(TRUE); }, "Message status: Read", 4},
        CaptionCase{"Unread", [] { return new CMessageRecordItemIcon(FALSE); }, "Message status: Unread", 3},
        CaptionCase{"WithAttachment", [] { return new CMessageRecordItemAttachment(TRUE); },
                    "Attachments: With Attachments", 8},
        CaptionCase{"NoAttachment", [] { return new CMessageRecordItemAttachment(FALSE); },
                    "Attachments: No Attachments", -1},
        CaptionCase{"Checked", [] { return new CMessageRecordItemCheck(TRUE); }, "Check State: Checked", -1},
        CaptionCase{"Unchecked", [] { return new CMessageRecordItemCheck(FALSE); }, "Check State: Unchecked", -1},
        CaptionCase{"PriceAbove20", [] { return new CMessageRecordItemPrice(20.01); }, "Record Price > 20", -1},
        CaptionCase{"Price20", [] { return new CMessageRecordItemPrice(20); }, "Record Price 5 - 20", -1},
        CaptionCase{"PriceAbove5", [] { return new CMessageRecordItemPrice(5.01); }, "Record Price 5 - 20", -1},
        CaptionCase{"Price5", [] { return new CMessageRecordItemPrice(5); }, "Record Price < 5", -1},
        CaptionCase{"PriceNegative", [] { return new CMessageRecordItemPrice(-3); }, "Record Price < 5", -1}),
    [](const ::testing::TestParamInfo<CaptionCase>& info) { return std::string(info.param.name); });

TEST(MessageItemTest, ImportanceTooltipNamesItsGroup)
{
    ItemPtr item(new CMessageRecordItemImportance(low));
    EXPECT_EQ(std::string(item->GetTooltip()), "Importance: Low");
    // The id of the caption's string doubles as sort and group priority, so the numbering of these
    // resource ids fixes the order of the items.
    EXPECT_EQ(item->GetSortPriority(), IDS_IMPORTANCE_LOW);
    EXPECT_EQ(item->GetGroupPriority(), IDS_IMPORTANCE_LOW);
}

TEST(MessageItemTest, CheckItemShowsItsStateInACheckBox)
{
    ItemPtr item(new CMessageRecordItemCheck(TRUE));
    EXPECT_TRUE(item->GetHasCheckbox());
    EXPECT_TRUE(item->IsChecked());
    // The caption has to follow the present check state, not the value given to the constructor.
    item->SetChecked(FALSE);
    EXPECT_EQ(std::string(item->GetGroupCaption(nullptr)), "Check State: Unchecked");
}

TEST(MessageItemTest, PriceShowsDollarsWithTwoDecimals)
{
    // Two decimals are always written: 12.3456 is rounded up to 12.35, and 0.5 is filled up to
    // 0.50.
    ItemPtr item(new CMessageRecordItemPrice(12.3456));
    EXPECT_EQ(std::string(item->GetCaption(nullptr)), "$ 12.35");
    ItemPtr half(new CMessageRecordItemPrice(0.5));
    EXPECT_EQ(std::string(half->GetCaption(nullptr)), "$ 0.50");
}

// Pairs of items where the first comes first in increasing order.
struct OrderCase
{
    const char* name;
    std::function<CGRZReportRecordItem*()> first;
    std::function<CGRZReportRecordItem*()> second;
};

std::ostream& operator<<(std::ostream& out, const OrderCase& c)
{
    return out << c.name;
}

// Shared by both order suites. The name becomes part of the test's name, so it must be unique
// within its suite and consist of letters, digits or underscores.
std::string CaseName(const ::testing::TestParamInfo<OrderCase>& info)
{
    return info.param.name;
}

// Sorting: high, normal, low; unread before read; unchecked before checked; with
// attachments before without.
class SortOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(SortOrderTest, FirstSortsBeforeSecond)
{
    ItemPtr first(GetParam().first());
    ItemPtr second(GetParam().second());
    // A second object with the same value, so that equality is shown to depend on the value and
    // not on comparing an item with itself.
    ItemPtr twin(GetParam().first());
    // Both directions are checked, as a comparison that is negative either way would break a sort.
    // Only the sign of the result counts.
    EXPECT_LT(first->Compare(nullptr, second.get()), 0);
    EXPECT_GT(second->Compare(nullptr, first.get()), 0);
    EXPECT_EQ(first->Compare(nullptr, twin.get()), 0);
}

// The prices 6 and 19 lie in the same price group, yet sorting tells them apart because it
// compares the values.
INSTANTIATE_TEST_SUITE_P(
    MessageItems, SortOrderTest,
    ::testing::Values(
        OrderCase{"HighBeforeNormal", [] { return new CMessageRecordItemImportance(high); },
                  [] { return new CMessageRecordItemImportance(normal); }},
        OrderCase{"NormalBeforeLow", [] { return new CMessageRecordItemImportance(normal); },
                  [] { return new CMessageRecordItemImportance(low); }},
        OrderCase{"UnreadBeforeRead", [] { return new CMessageRecordItemIcon(FALSE); },
                  [] { return new CMessageRecordItemIcon(TRUE); }},
        OrderCase{"UncheckedBeforeChecked", [] { return new CMessageRecordItemCheck(FALSE); },
                  [] { return new CMessageRecordItemCheck(TRUE); }},
        OrderCase{"AttachmentFirst", [] { return new CMessageRecordItemAttachment(TRUE); },
                  [] { return new CMessageRecordItemAttachment(FALSE); }},
        OrderCase{"CheaperFirst", [] { return new CMessageRecordItemPrice(6); },
                  [] { return new CMessageRecordItemPrice(19); }}),
    CaseName);

// Grouping: by the captions' string ids, or byte by byte by the captions themselves.
class GroupOrderTest : public ::testing::TestWithParam<OrderCase>
{
};

TEST_P(GroupOrderTest, FirstGroupsBeforeSecond)
{
    ItemPtr first(GetParam().first());
    ItemPtr second(GetParam().second());
    ItemPtr twin(GetParam().first());
    // Grouping has its own comparison, so a change to Compare does not show up here, and the other
    // way round.
    EXPECT_LT(first->CompareForGrouping(nullptr, second.get()), 0);
    EXPECT_GT(second->CompareForGrouping(nullptr, first.get()), 0);
    EXPECT_EQ(first->CompareForGrouping(nullptr, twin.get()), 0);
}

// Read and checked items come first here, the reverse of their sort order, while importance and
// attachments keep theirs. Prices do not follow their values either: 10 comes before 1.
INSTANTIATE_TEST_SUITE_P(
    MessageItems, GroupOrderTest,
    ::testing::Values(
        OrderCase{"HighBeforeNormal", [] { return new CMessageRecordItemImportance(high); },
                  [] { return new CMessageRecordItemImportance(normal); }},
        OrderCase{"NormalBeforeLow", [] { return new CMessageRecordItemImportance(normal); },
                  [] { return new CMessageRecordItemImportance(low); }},
        OrderCase{"ReadBeforeUnread", [] { return new CMessageRecordItemIcon(TRUE); },
                  [] { return new CMessageRecordItemIcon(FALSE); }},
        OrderCase{"CheckedBeforeUnchecked", [] { return new CMessageRecordItemCheck(TRUE); },
                  [] { return new CMessageRecordItemCheck(FALSE); }},
        OrderCase{"AttachmentFirst", [] { return new CMessageRecordItemAttachment(TRUE); },
                  [] { return new CMessageRecordItemAttachment(FALSE); }},
        // "Record Price 5 - 20" < "Record Price < 5" < "Record Price > 20": '5' < '<' < '>'.
        OrderCase{"MiddlePriceBeforeCheap", [] { return new CMessageRecordItemPrice(10); },
                  [] { return new CMessageRecordItemPrice(1); }},
        OrderCase{"CheapPriceBeforeDear", [] { return new CMessageRecordItemPrice(5); },
                  [] { return new CMessageRecordItemPrice(100); }}),
    CaseName);

TEST(MessageItemTest, PricesOfOneGroupGroupTogether)
{
    // Both prices have the caption "Record Price 5 - 20", so they count as equal here although
    // Compare orders them.
    ItemPtr cheaper(new CMessageRecordItemPrice(6));
    ItemPtr dearer(new CMessageRecordItemPrice(19));
    EXPECT_EQ(cheaper->CompareForGrouping(nullptr, dearer.get()), 0);
}

// Date groups, as seen at a fixed moment.
struct DateCase
{
    const char* name;
    COleDateTime date;
    // The string id of the expected group, or -1 where the date gets none.
    int group;
};

std::ostream& operator<<(std::ostream& out, const DateCase& c)
{
    return out << c.name;
}

class DateGroupTest : public ::testing::TestWithParam<DateCase>
{
};

TEST_P(DateGroupTest, GroupAtNoonOnTheFifteenthOfJune)
{
    // The present is passed in as an argument, so the expected groups do not depend on the day the
    // tests run.
    COleDateTime now(2024, 6, 15, 12, 0, 0);
    EXPECT_EQ(CMessageRecordItemDate::GetDateGroup(GetParam().date, now), GetParam().group);
}

// A function, because the status can only be set once the object exists, while the list of cases
// needs a finished value.
COleDateTime InvalidDate()
{
    COleDateTime date;
    date.SetStatus(COleDateTime::invalid);
    return date;
}

// The moment itself still counts as today, but one second later gives -1. 11 June shares year and
// month with 15 June 2024 and falls under this month, 28 February only the year. 31 December 2023
// is older, although it is less than six months back. An invalid date is grouped as older too.
INSTANTIATE_TEST_SUITE_P(
    MessageItems, DateGroupTest,
    ::testing::Values(DateCase{"EarlierToday", COleDateTime(2024, 6, 15, 8, 30, 0), IDS_GROUP_DATE_TODAY},
                      DateCase{"RightNow", COleDateTime(2024, 6, 15, 12, 0, 0), IDS_GROUP_DATE_TODAY},
                      DateCase{"LaterToday", COleDateTime(2024, 6, 15, 12, 0, 1), -1},
                      DateCase{"DaysAgo", COleDateTime(2024, 6, 11, 23, 0, 0), IDS_GROUP_DATE_THISMONTH},
                      DateCase{"EarlierMonth", COleDateTime(2024, 2, 28, 9, 0, 0), IDS_GROUP_DATE_THISYEAR},
                      DateCase{"LastYear", COleDateTime(2023, 12, 31, 23, 59, 59), IDS_GROUP_DATE_OLDER},
                      // Each part is compared alone: a later day of an earlier month is still "This year".
                      DateCase{"LaterDayEarlierMonth", COleDateTime(2024, 5, 30, 0, 0, 0),
                               IDS_GROUP_DATE_THISYEAR},
                      // A date to come in a later year falls by its month and day alone.
                      DateCase{"NextYearEarlierMonth", COleDateTime(2025, 1, 1, 0, 0, 0), IDS_GROUP_DATE_THISYEAR},
                      DateCase{"NextYearLaterMonth", COleDateTime(2025, 8, 20, 0, 0, 0), -1},
                      DateCase{"Invalid", InvalidDate(), IDS_GROUP_DATE_OLDER}),
    [](const ::testing::TestParamInfo<DateCase>& info) { return std::string(info.param.name); });

TEST(MessageItemTest, DateItemGroupsAtTheCurrentTime)
{
    // The item's time is taken before the caption looks at the clock, so it is not in the future,
    // where it would get no group.
    ItemPtr today(new CMessageRecordItemDate(COleDateTime::GetCurrentTime()));
    EXPECT_EQ(std::string(today->GetGroupCaption(nullptr)), "Date: Today");
    ItemPtr old(new CMessageRecordItemDate(COleDateTime(1999, 3, 1, 10, 0, 0)));
    EXPECT_EQ(std::string(old->GetGroupCaption(nullptr)), "Date: Older");
    // Grouping in increasing order puts older messages before those of today.
    EXPECT_LT(old->CompareForGrouping(nullptr, today.get()), 0);
}
} // namespace
