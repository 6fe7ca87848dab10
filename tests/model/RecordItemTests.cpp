/*
 * Checks how a single record item answers from its own attributes and, where these are not set,
 * from its record, its column or the control that drew it. A test typically builds an item, sets a
 * few attributes, asks for the result and releases the item; an item placed in a record is
 * released with that record. Comparison, group captions and format checking are driven by tables
 * of cases, in which the order of the rules shows. Most checks pass a null column or null draw
 * arguments, which the item has to accept.
 */
#include "ModelTestSupport.h"

#include "report/model/ReportColumn.h"
#include "report/model/ReportHyperlink.h"
#include "report/model/ReportRecordItemControl.h"
#include "report/model/ReportRecordItemEditOptions.h"

#include <climits>

using RecordItemTest = ModelTest;

namespace
{
// An item whose caption and priorities a test sets.
CGRZReportRecordItem* MakeItem(const char* caption, int sortPriority = -1, int groupPriority = -1)
{
    // The caller holds the reference and has to release the item, unless it passes it on to a
    // record with AddItem. A priority of -1 stands for none.
    auto* item = new CGRZReportRecordItem;
    item->SetCaption(caption);
    item->SetSortPriority(sortPriority);
    item->SetGroupPriority(groupPriority);
    return item;
}

// A derived item that computes its group from its check state, as application items do.
class CheckStateItem : public CGRZReportRecordItem
{
public:
    // The checked state has the lower id, so checked items group before unchecked ones: 2004 -
    // 2005 is -1.
    int GetGroupCaptionResource(CGRZReportColumn*) override { return IsChecked() ? 2004 : 2005; }
};
} // namespace

TEST_F(RecordItemTest, SettersReturnThePreviousValueWhereTheyReportOne)
{
    CGRZReportRecordItem* item = new CGRZReportRecordItem;
    EXPECT_EQ(item->SetIconIndex(4), -1);
    EXPECT_EQ(item->SetIconIndex(5), 4);
    // The result is the previous setting and not a sign of success: TRUE here says that a new item
    // was editable.
    EXPECT_TRUE(item->SetEditable(FALSE));
    EXPECT_FALSE(item->SetEditable(TRUE));
    item->InternalRelease();
}

TEST_F(RecordItemTest, EditableNeedsAnEditableRecordItemAndFocus)
{
    CGRZReportRecord* record = MakeRecord({"a", "b"});
    CGRZReportRecordItem* first = record->GetItem(0);
    CGRZReportRecordItem* second = record->GetItem(1);
    EXPECT_TRUE(first->IsEditable());

    second->SetFocusable(FALSE);
    EXPECT_TRUE(first->IsEditable());
    EXPECT_FALSE(second->IsEditable());

    // The switch of the record overrides the items, whose own flags are still on at this point.
    record->SetEditable(FALSE);
    EXPECT_FALSE(first->IsEditable());

    // The record is made editable again first, so that the item's own flag is the one remaining
    // cause of the refusal.
    record->SetEditable(TRUE);
    first->SetEditable(FALSE);
    EXPECT_FALSE(first->IsEditable());
    record->InternalRelease();
}

struct CompareCase
{
    int sortPriority;
    const char* caption;
    int otherSortPriority;
    const char* otherCaption;
    int expected; // the sign only, for caption comparisons
    // Priorities give an exact difference to compare with, while a caption comparison promises no
    // more than its sign.
    bool exact;
};

// Adds the parameter to the existing fixture rather than using TestWithParam, so the check for
// objects left alive still runs after each case.
class ItemCompareTest : public RecordItemTest, public ::testing::WithParamInterface<CompareCase>
{
};

TEST_P(ItemCompareTest, SortPriorityOverridesCaptions)
{
    const CompareCase& test = GetParam();
    CGRZReportRecordItem* item = MakeItem(test.caption, test.sortPriority);
    CGRZReportRecordItem* other = MakeItem(test.otherCaption, test.otherSortPriority);
    int result = item->Compare(nullptr, other);
    // The other branch reduces a result to -1, 0 or 1 before comparing: a result of 25 gives 1 - 0
    // = 1.
    if (test.exact)
        EXPECT_EQ(result, test.expected);
    else
        EXPECT_EQ((result > 0) - (result < 0), test.expected);
    item->InternalRelease();
    other->InternalRelease();
}

// One priority is enough to leave the captions aside, and the missing one counts as -1: -1 - 2 is
// -3. Differences that do not fit an int stop at its limits, so INT_MAX - (-1) stays INT_MAX and
// INT_MIN - 1 stays INT_MIN. "B" comes before "a" because upper case letters have the lower codes
// when case counts.
INSTANTIATE_TEST_SUITE_P(
    Priorities, ItemCompareTest,
    ::testing::Values(CompareCase{-1, "z", 2, "a", -3, true}, CompareCase{2, "a", -1, "z", 3, true},
                      CompareCase{0, "z", 0, "a", 0, true}, CompareCase{-1, "a", -1, "b", -1, false},
                      CompareCase{-1, "b", -1, "a", 1, false}, CompareCase{-1, "B", -1, "a", -1, false},
                      CompareCase{INT_MAX, "", -1, "", INT_MAX, true}, CompareCase{INT_MIN, "", 1, "", INT_MIN, true}));

TEST_F(RecordItemTest, CaptionsCompareWithTheCaseRuleOfTheRecords)
{
    CGRZReportRecords records;
    records.Add(MakeRecord({}));
    records.Add(MakeRecord({}));
    CGRZReportRecordItem* item = records.GetAt(0)->AddItem(MakeItem("Apple"));
    CGRZReportRecordItem* other = records.GetAt(1)->AddItem(MakeItem("apple"));
    EXPECT_LT(item->Compare(nullptr, other), 0);
    // The rule is looked up at the time of the comparison, so the same two items that just
    // differed now compare as equal.
    records.SetCaseSensitive(FALSE);
    EXPECT_EQ(item->Compare(nullptr, other), 0);
    EXPECT_EQ(item->Compare(nullptr, nullptr), 0);
}

struct GroupCaptionCase
{
    const char* groupCaption;
    // Doubles as the id of a string resource that supplies the group caption; -1 means none.
    int groupPriority;
    const char* columnCaption; // null: no column
    const char* expected;
};

class GroupCaptionTest : public RecordItemTest, public ::testing::WithParamInterface<GroupCaptionCase>
{
};

TEST_P(GroupCaptionTest, FirstRuleThatAppliesGivesTheCaption)
{
    const GroupCaptionCase& test = GetParam();
    CGRZReportRecordItem* item = MakeItem("Completed", -1, test.groupPriority);
    item->SetGroupCaption(test.groupCaption);
    // This column belongs to no collection, so the test has to release it itself.
    CGRZReportColumn* column = test.columnCaption ? new CGRZReportColumn(0, test.columnCaption, 50) : nullptr;
    EXPECT_STREQ(item->GetGroupCaption(column), test.expected);
    if (column)
        column->InternalRelease();
    item->InternalRelease();
}

// The cases follow the order of the rules: the item's own group caption, the string resource, the
// column caption joined with the item caption, the item caption alone. 2009 + 0x10000 is 67545;
// cut to 16 bits it would be 2009 again and wrongly give the attachments text.
INSTANTIATE_TEST_SUITE_P(
    Rules, GroupCaptionTest,
    ::testing::Values(GroupCaptionCase{"Later", 2009, "Status", "Later"},
                      GroupCaptionCase{"", 2009, "Status", "Attachments: With Attachments"},
                      GroupCaptionCase{"", 2999, "Status", "Status: Completed"}, // no such string
                      GroupCaptionCase{"", -1, "Status", "Status: Completed"},
                      GroupCaptionCase{"", 2009 + 0x10000, "Status", "Status: Completed"}, // not a string id
                      GroupCaptionCase{"", -1, nullptr, "Completed"}));

TEST_F(RecordItemTest, GroupComparisonTakesTheFirstRuleThatApplies)
{
    CGRZReportRecordItem* later = MakeItem("b");
    later->SetGroupCaption("Later");
    CGRZReportRecordItem* earlier = MakeItem("a");
    earlier->SetGroupCaption("Earlier");
    EXPECT_GT(later->CompareForGrouping(nullptr, earlier), 0);
    EXPECT_LT(earlier->CompareForGrouping(nullptr, later), 0);

    // A group priority of its own comes first; only this item's priority is tested.
    later->SetGroupPriority(5);
    earlier->SetGroupPriority(3);
    // The difference of the two priorities, 5 - 3, wins over the group captions, which are still
    // set.
    EXPECT_EQ(later->CompareForGrouping(nullptr, earlier), 2);
    earlier->SetGroupPriority(-1);
    // The other item's missing priority takes part as -1, hence 5 - (-1) = 6. In the opposite
    // direction the priority rule is skipped, so the two calls are decided by different rules.
    EXPECT_EQ(later->CompareForGrouping(nullptr, earlier), 6);
    EXPECT_LT(earlier->CompareForGrouping(nullptr, later), 0); // by caption "Earlier" < "Later"

    // Without a group caption, priority or resource, the sort comparison decides.
    CGRZReportRecordItem* plain = MakeItem("b", 1);
    CGRZReportRecordItem* plainOther = MakeItem("a", 4);
    // The sort priorities decide here, 1 - 4 = -3, although the caption "b" comes after "a".
    EXPECT_EQ(plain->CompareForGrouping(nullptr, plainOther), -3);
    EXPECT_EQ(plain->CompareForGrouping(nullptr, nullptr), 0);

    for (CGRZReportRecordItem* item : {later, earlier, plain, plainOther})
        item->InternalRelease();
}

TEST_F(RecordItemTest, GroupComparisonUsesTheGroupResourceOfDerivedItems)
{
    auto* checked = new CheckStateItem;
    checked->SetChecked(TRUE);
    auto* unchecked = new CheckStateItem;
    EXPECT_EQ(checked->CompareForGrouping(nullptr, unchecked), -1);
    EXPECT_EQ(unchecked->CompareForGrouping(nullptr, checked), 1);
    checked->InternalRelease();
    unchecked->InternalRelease();
}

TEST_F(RecordItemTest, CellMetricsTakeTheItemsOwnAttributes)
{
    FakeModelSite site;
    CGRZReportRecordItem* item = new CGRZReportRecordItem;
    auto* metrics = new GRZ_REPORTRECORDITEM_METRICS;
    // Colours that differ from the ones set later, so that a value left alone can be told from one
    // written by the item.
    metrics->textColor = RGB(1, 1, 1);
    metrics->backgroundColor = RGB(2, 2, 2);

    item->AdjustCellMetrics(nullptr, metrics);
    EXPECT_EQ(metrics->textColor, RGB(1, 1, 1));
    EXPECT_EQ(metrics->backgroundColor, RGB(2, 2, 2));
    EXPECT_EQ(metrics->font, nullptr);

    // Bold needs the paint manager's bold font, which only a control has.
    item->SetBold();
    item->AdjustCellMetrics(nullptr, metrics);
    EXPECT_EQ(metrics->font, nullptr);
    item->SetControl(&site);
    item->AdjustCellMetrics(nullptr, metrics);
    EXPECT_EQ(metrics->font, &site.boldFont);

    CFont custom;
    // The item's own font goes before the bold one, although the item is still bold and still has
    // its control. The font has to live as long as the item may hand out its address.
    item->SetFont(&custom);
    item->SetTextColor(RGB(10, 20, 30));
    item->SetBackgroundColor(RGB(40, 50, 60));
    item->AdjustCellMetrics(nullptr, metrics);
    EXPECT_EQ(metrics->font, &custom);
    EXPECT_EQ(metrics->textColor, RGB(10, 20, 30));
    EXPECT_EQ(metrics->backgroundColor, RGB(40, 50, 60));

    metrics->InternalRelease();
    item->InternalRelease();
}

TEST_F(RecordItemTest, EditOptionsAreTheItemsOwnElseTheColumns)
{
    auto* column = new CGRZReportColumn(0, "Column", 50);
    CGRZReportRecordItem* item = new CGRZReportRecordItem;
    // Must come before the call with a null column: that call gives the item options of its own,
    // and from then on the column's are no longer returned.
    EXPECT_EQ(item->GetEditOptions(column), column->GetEditOptions());

    CGRZReportRecordItemEditOptions* own = item->GetEditOptions(nullptr);
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, column->GetEditOptions());
    EXPECT_EQ(item->GetEditOptions(nullptr), own);
    EXPECT_EQ(item->GetEditOptions(column), own);
    item->InternalRelease();
    column->InternalRelease();
}

TEST_F(RecordItemTest, EditOptionsFindConstraintsByCaptionAndValue)
{
    auto* options = new CGRZReportRecordItemEditOptions;
    EXPECT_TRUE(options->m_textEditing);
    EXPECT_FALSE(options->m_constraintsOnly);
    EXPECT_FALSE(options->m_selectAllOnClick);
    EXPECT_EQ(options->m_editBoxStyle, static_cast<DWORD>(ES_AUTOHSCROLL));
    EXPECT_EQ(options->m_textLimit, 0);

    CGRZReportRecordItemConstraint* low = options->AppendConstraint("Low", 0);
    CGRZReportRecordItemConstraint* high = options->AppendConstraint("High", 2);
    EXPECT_EQ(low->GetIndex(), 0);
    EXPECT_EQ(high->GetIndex(), 1);
    EXPECT_EQ(options->GetConstraints()->GetCount(), 2);
    EXPECT_EQ(options->ConstraintByCaption("High"), high);
    // The search by caption respects case, so "high" does not find "High".
    EXPECT_EQ(options->ConstraintByCaption("high"), nullptr);
    EXPECT_EQ(options->ConstraintByValue(0), low);
    EXPECT_EQ(options->ConstraintByValue(1), nullptr);
    options->InternalRelease();
}

TEST_F(RecordItemTest, HyperlinksAreCreatedOnFirstUseAndHitTested)
{
    CGRZReportRecordItem* item = new CGRZReportRecordItem;
    item->RemoveHyperlinkAt(0); // nothing to remove yet
    EXPECT_EQ(item->AddHyperlink(new CGRZReportHyperlink(0, 4)), 0);
    EXPECT_EQ(item->AddHyperlink(new CGRZReportHyperlink(6, 3)), 1);
    EXPECT_EQ(item->GetHyperlinksCount(), 2);
    EXPECT_EQ(item->GetHyperlinkAt(1)->GetBegin(), 6);
    EXPECT_EQ(item->GetHyperlinkAt(2), nullptr);

    // The test sets the rectangles itself, as nothing is drawn here. They leave a gap from 30 to
    // 40, so x = 45 hits the second link and x = 35 hits none.
    item->GetHyperlinkAt(0)->SetHitRect(RECT{0, 0, 30, 10});
    item->GetHyperlinkAt(1)->SetHitRect(RECT{40, 0, 60, 10});
    EXPECT_EQ(item->HitTestHyperlink(POINT{45, 5}), 1);
    EXPECT_EQ(item->HitTestHyperlink(POINT{35, 5}), -1);

    item->RemoveHyperlinkAt(0);
    EXPECT_EQ(item->GetHyperlinksCount(), 1);
    // The length 3 identifies the former second link, which has moved up to index 0.
    EXPECT_EQ(item->GetHyperlinkAt(0)->GetLength(), 3);
    item->InternalRelease();
}

TEST_F(RecordItemTest, ItemControlsAreCreatedOnFirstUseAndRenumbered)
{
    CGRZReportRecordItem* item = new CGRZReportRecordItem;
    CGRZReportRecordItemControls* controls = item->GetItemControls();
    EXPECT_EQ(item->GetItemControls(), controls);
    EXPECT_EQ(controls->GetItem(), item);

    auto* first = controls->InsertControl(new CGRZReportRecordItemControl("First"));
    // Position 0 pushes "First" back to index 1, and position 9 in the next call lies past the end
    // and appends. The order becomes Second, First, Third.
    auto* second = controls->InsertControl(new CGRZReportRecordItemControl("Second"), 0);
    auto* third = controls->InsertControl(new CGRZReportRecordItemControl("Third"), 9);
    EXPECT_EQ(controls->InsertControl(nullptr), nullptr);
    EXPECT_EQ(second->GetIndex(), 0);
    EXPECT_EQ(first->GetIndex(), 1);
    EXPECT_EQ(third->GetIndex(), 2);

    controls->DeleteControl(0);
    // An index past the end is ignored, so the count drops by one and not by two.
    controls->DeleteControl(5);
    EXPECT_EQ(controls->GetCount(), 2);
    EXPECT_EQ(first->GetIndex(), 0);
    EXPECT_EQ(third->GetIndex(), 1);

    EXPECT_EQ(first->GetStateIcon(CGRZReportRecordItemControl::statePushed), -1);
    first->SetStateIcon(0, 7);
    first->SetStateIcon(CGRZReportRecordItemControl::statePushed, 8);
    EXPECT_EQ(first->GetStateIcon(CGRZReportRecordItemControl::statePushed), 8);
    EXPECT_EQ(first->GetStateIcon(CGRZReportRecordItemControl::stateNormal), 7);
    item->InternalRelease();
}

TEST_F(RecordItemTest, ColumnIsTheControlsColumnAtTheItemsPosition)
{
    FakeModelSite site;
    CGRZReportColumns columns(&site);
    // The link is needed both ways: the collection reports to the site, and the item finds its
    // column by asking the site for the collection.
    site.columns = &columns;
    columns.Add(new CGRZReportColumn(0, "First", 50));
    columns.Add(new CGRZReportColumn(1, "Second", 50));
    CGRZReportRecord* record = MakeRecord({"a", "b", "c"});
    CGRZReportRecordItem* item = record->GetItem(1);
    EXPECT_EQ(item->GetColumn(), nullptr); // not drawn by a control yet
    item->SetControl(&site);
    EXPECT_EQ(item->GetColumn(), columns.GetAt(1));
    // The third item stands at position 2 while there are two columns, so it has no column even
    // with a control.
    record->GetItem(2)->SetControl(&site);
    EXPECT_EQ(record->GetItem(2)->GetColumn(), nullptr);
    record->InternalRelease();
}

TEST_F(RecordItemTest, ConstraintChoiceSetsTheConstraintsCaption)
{
    CGRZReportRecord* record = MakeRecord({"old"});
    auto* options = new CGRZReportRecordItemEditOptions;
    record->GetItem(0)->OnConstraintChanged(nullptr, options->AppendConstraint("chosen", 3));
    EXPECT_STREQ(record->GetItem(0)->GetCaption(nullptr), "chosen");
    // The options were not attached to the item, so the test still owns them and the constraint
    // they hold.
    options->InternalRelease();
    record->InternalRelease();
}

struct FormatCase
{
    const char* format;
    CGRZReportRecordItem::FormatKind kind;
    bool safe;
};

// IsSafeFormat is static and is called without an item, so the fixture that counts live objects is
// not used.
class SafeFormatTest : public ::testing::TestWithParam<FormatCase>
{
};

TEST_P(SafeFormatTest, OnlyTheKindsOneConversionPasses)
{
    EXPECT_EQ(CGRZReportRecordItem::IsSafeFormat(GetParam().format, GetParam().kind), GetParam().safe ? TRUE : FALSE)
        << GetParam().format;
}

constexpr auto text = CGRZReportRecordItem::textFormat;
constexpr auto number = CGRZReportRecordItem::numberFormat;
constexpr auto date = CGRZReportRecordItem::dateTimeFormat;

// Text and number formats need exactly one conversion of their kind, while a date format may have
// none or several; "%%" counts as plain text. A "*" is refused, as it would read a further
// argument, and so are four-digit widths like 9999 and 1000, a lone "%" at the end and a null
// format. For dates "#" passes with some letters only: "%#d" does, "%#a" does not.
INSTANTIATE_TEST_SUITE_P(
    Formats, SafeFormatTest,
    ::testing::Values(
        FormatCase{"%s", text, true}, FormatCase{"Name: %s", text, true}, FormatCase{"%-20s|", text, true},
        FormatCase{"%.5s", text, true}, FormatCase{"100%% %s", text, true}, FormatCase{"", text, false},
        FormatCase{"plain", text, false}, FormatCase{"%s %s", text, false}, FormatCase{"%d", text, false},
        FormatCase{"%n", text, false}, FormatCase{"%*s", text, false}, FormatCase{"%9999s", text, false},
        FormatCase{"%ls", text, false}, FormatCase{"%s%", text, false}, FormatCase{nullptr, text, false},
        FormatCase{"%0.f", number, true}, FormatCase{"$ %.2f", number, true}, FormatCase{"Item %2.0f", number, true},
        FormatCase{"%+08.3e", number, true}, FormatCase{"%g%%", number, true}, FormatCase{"%lf", number, true},
        FormatCase{"%s", number, false}, FormatCase{"%d", number, false}, FormatCase{"%f %f", number, false},
        FormatCase{"%.*f", number, false}, FormatCase{"%n%f", number, false}, FormatCase{"%1000f", number, false},
        FormatCase{"%Lf", number, false}, FormatCase{"%a %b/%d/%Y %I:%M %p", date, true},
        FormatCase{"%#d.%#m.%y %H:%M:%S", date, true}, FormatCase{"%c %#c %x %#x %X", date, true},
        FormatCase{"%j %#j %w %U %W %z %Z", date, true}, FormatCase{"no specifiers, 100%%", date, true},
        FormatCase{"%s", date, false}, FormatCase{"%n", date, false}, FormatCase{"%#a", date, false},
        FormatCase{"%#X", date, false}, FormatCase{"%d%", date, false}, FormatCase{"%e", date, false}));
