/*
 * Exercises the kinds of report cell through a common interface: value, format, caption,
 * comparison and editing. A caption is generally built from the value through the item's format,
 * falling back to a default when the format does not suit the value, while an explicit caption or
 * a column's constraints can take its place. Comparison and editing differ by kind, so the tests
 * fix each kind's rules separately. Items created with new are released by the test, while items
 * added to records are left to those records. Calls with a null column or null arguments exercise
 * items outside a report control.
 */
#include "ModelTestSupport.h"

#include "report/model/ReportColumn.h"
#include "report/model/ReportRecordItemDateTime.h"
#include "report/model/ReportRecordItemEditOptions.h"
#include "report/model/ReportRecordItemNumber.h"
#include "report/model/ReportRecordItemPreview.h"
#include "report/model/ReportRecordItemVariant.h"

using ItemKindsTest = ModelTest;

namespace
{
// The format stays on the item after the call, so later GetCaption calls use it too until another
// one is set.
template <class TItem>
CString CaptionOf(TItem* item, const char* format)
{
    item->SetFormatString(format);
    return item->GetCaption(nullptr);
}

// A variant cell under a column whose edit options restrict the value to constraints.
struct ConstraintColumn
{
    ConstraintColumn() : column(new CGRZReportColumn(0, "Priority", 50))
    {
        CGRZReportRecordItemEditOptions* options = column->GetEditOptions();
        // With this flag set, a cell's value is looked up among the constraint numbers and the
        // matching caption is shown: 2 shows "High".
        options->m_constraintsOnly = TRUE;
        options->AppendConstraint("None", 0);
        options->AppendConstraint("Low", 1);
        options->AppendConstraint("High", 2);
    }
    ~ConstraintColumn() { column->InternalRelease(); }

    CGRZReportColumn* column;
};
} // namespace

TEST_F(ItemKindsTest, EmptyFormsAreCreatedByClassName)
{
    struct Expected
    {
        const char* className;
        const char* caption;
        const char* format;
    };
    const Expected kinds[] = {
        {"CGRZReportRecordItem", "", "%s"},
        {"CGRZReportRecordItemText", "", "%s"},
        {"CGRZReportRecordItemNumber", "0", "%0.f"},
        {"CGRZReportRecordItemDateTime", nullptr, "%a %b/%d/%Y %I:%M %p"},
        {"CGRZReportRecordItemVariant", "0", "%s"},
        {"CGRZReportRecordItemPreview", "", "%s"},
    };
    for (const Expected& kind : kinds)
    {
        const CRuntimeClass* runtimeClass = CRuntimeClass::FromName(kind.className);
        ASSERT_NE(runtimeClass, nullptr) << kind.className;
        // Only the low 16 bits are compared, so flag bits in the upper half do not affect the
        // check.
        EXPECT_EQ(runtimeClass->schema & 0xFFFF, 34u);
        auto* item = DynamicDowncast<CGRZReportRecordItem>(runtimeClass->CreateObject());
        ASSERT_NE(item, nullptr) << kind.className;
        // Shows that CreateObject built the named class itself and not one of its bases, which the
        // downcast alone would accept.
        EXPECT_STREQ(item->GetRuntimeClass()->className, kind.className);
        EXPECT_STREQ(item->GetFormatString(), kind.format) << kind.className;
        if (kind.caption)
        {
            EXPECT_STREQ(item->GetCaption(nullptr), kind.caption) << kind.className;
        }
        item->InternalRelease();
    }

    auto* date = new CGRZReportRecordItemDateTime;
    // A default date item holds day number 0 with valid status, not a null date, which would show
    // an empty caption.
    EXPECT_EQ(date->GetValue().GetStatus(), COleDateTime::valid);
    EXPECT_EQ(date->GetValue().m_dt, 0.0);
    auto* variant = new CGRZReportRecordItemVariant;
    EXPECT_EQ(variant->GetValue().vt, VT_I4);
    EXPECT_EQ(variant->GetValue().lVal, 0);
    date->InternalRelease();
    variant->InternalRelease();
}

// The rejected formats do not fit a single text argument: "%s %s" asks for a second one, "%*s"
// takes its width from the arguments, and "%d" reads the text as a number.
TEST_F(ItemKindsTest, TextShowsThroughItsFormatUnlessItHasACaption)
{
    auto* item = new CGRZReportRecordItemText("Bob");
    EXPECT_STREQ(item->GetCaption(nullptr), "Bob");
    EXPECT_STREQ(CaptionOf(item, "Name: %s!"), "Name: Bob!");
    EXPECT_STREQ(CaptionOf(item, "[%-5s]"), "[Bob  ]");
    // A format that is not safe for a text falls back to the plain text.
    for (const char* unsafe : {"%s %s", "%d", "%n", "%*s", "%x%s"})
        EXPECT_STREQ(CaptionOf(item, unsafe), "Bob") << unsafe;

    item->SetFormatString("Name: %s");
    // From here the explicit caption hides both the text and its format; the edit below still
    // changes the stored value.
    item->SetCaption("Shown instead");
    EXPECT_STREQ(item->GetCaption(nullptr), "Shown instead");
    item->OnValueChanged(nullptr, "Alice");
    EXPECT_STREQ(item->GetValue(), "Alice");
    item->InternalRelease();
}

TEST_F(ItemKindsTest, TextsCompareByTheirCaptions)
{
    // A derived text whose caption is not its text.
    class ReversedText : public CGRZReportRecordItemText
    {
    public:
        using CGRZReportRecordItemText::CGRZReportRecordItemText;
        // Compare must call GetCaption virtually on both operands for this to count: "ab" then
        // compares as "ba".
        CString GetCaption(CGRZReportColumn* column) override
        {
            return CGRZReportRecordItemText::GetCaption(column).MakeReverse();
        }
    };

    CGRZReportRecords records;
    records.Add(MakeRecord({"b", "Apple"}));
    records.Add(MakeRecord({"a", "apple"}));
    // Both pointers are borrowed from the records, so they are not released at the end, unlike the
    // two reversed texts.
    CGRZReportRecordItem* b = records.GetAt(0)->GetItem(0);
    CGRZReportRecordItem* a = records.GetAt(1)->GetItem(0);
    EXPECT_GT(b->Compare(nullptr, a), 0);
    // Case counts by default, and "A" (65) comes before "a" (97). The rule is set on the records
    // collection, not on the item.
    EXPECT_LT(records.GetAt(0)->GetItem(1)->Compare(nullptr, records.GetAt(1)->GetItem(1)), 0);
    records.SetCaseSensitive(FALSE);
    EXPECT_EQ(records.GetAt(0)->GetItem(1)->Compare(nullptr, records.GetAt(1)->GetItem(1)), 0);

    a->SetSortPriority(0);
    // The result is the difference of the sort priorities: b has the default -1 and a has 0, so -1
    // - 0 = -1, although "b" follows "a" as text. Setting -1 again brings back the comparison by
    // caption.
    EXPECT_EQ(b->Compare(nullptr, a), -1);
    a->SetSortPriority(-1);
    a->SetFormatString("z%s");
    EXPECT_LT(b->Compare(nullptr, a), 0); // "b" < "za"
    a->SetFormatString("%s");
    b->SetCaption("0");
    EXPECT_LT(b->Compare(nullptr, a), 0); // "0" < "a"

    auto* ab = new ReversedText("ab");
    auto* ba = new ReversedText("ba");
    EXPECT_GT(ab->Compare(nullptr, ba), 0); // "ba" > "ab"
    EXPECT_LT(a->Compare(nullptr, ab), 0);  // "a" < "ba"
    ab->InternalRelease();
    ba->InternalRelease();
}

TEST_F(ItemKindsTest, NumberShowsThroughItsFormat)
{
    auto* item = new CGRZReportRecordItemNumber(2.25);
    // The default format "%0.f" has no decimals, so 2.25 shows as "2".
    EXPECT_STREQ(item->GetCaption(nullptr), "2");
    EXPECT_STREQ(CaptionOf(item, "$ %.2f"), "$ 2.25");
    EXPECT_STREQ(CaptionOf(item, "Item %2.0f"), "Item  2");
    // "%%" consumes no argument, so the format still takes exactly one number and is accepted.
    EXPECT_STREQ(CaptionOf(item, "%.3f%%"), "2.250%");
    // A number needs exactly one floating-point specifier: "%f %f" asks for two values, "%.*f"
    // takes its precision from the arguments, and "%d" expects another type.
    for (const char* unsafe : {"%s", "%d", "%f %f", "%n", "%.*f", "%"})
        EXPECT_STREQ(CaptionOf(item, unsafe), "2") << unsafe;

    auto* price = new CGRZReportRecordItemNumber(720, "$ %.2f");
    EXPECT_STREQ(price->GetCaption(nullptr), "$ 720.00");
    price->InternalRelease();
    item->InternalRelease();
}

TEST_F(ItemKindsTest, NumbersCompareByValueNotByCaption)
{
    auto* ten = new CGRZReportRecordItemNumber(10);
    auto* nine = new CGRZReportRecordItemNumber(9);
    auto* text = new CGRZReportRecordItemText("1");
    // As texts "10" would sort before "9"; by value it follows.
    EXPECT_EQ(ten->Compare(nullptr, nine), 1);
    EXPECT_EQ(nine->Compare(nullptr, ten), -1);
    EXPECT_EQ(ten->Compare(nullptr, ten), 0);
    // An item of another kind, or a null one, compares as equal rather than failing.
    EXPECT_EQ(ten->Compare(nullptr, text), 0);
    EXPECT_EQ(ten->Compare(nullptr, nullptr), 0);
    // The sort priority does not count for numbers.
    nine->SetSortPriority(5);
    EXPECT_EQ(ten->Compare(nullptr, nine), 1);

    ten->OnValueChanged(nullptr, "12.5");
    EXPECT_EQ(ten->GetValue(), 12.5);
    // Text without a leading number becomes 0 and replaces the earlier 12.5, whereas a variant
    // item keeps its old value.
    ten->OnValueChanged(nullptr, "abc");
    EXPECT_EQ(ten->GetValue(), 0.0);
    // The casts give the braced list a single element type, which the range loop needs to deduce
    // it.
    for (CGRZReportRecordItem* item : {static_cast<CGRZReportRecordItem*>(ten), static_cast<CGRZReportRecordItem*>(nine),
                                       static_cast<CGRZReportRecordItem*>(text)})
        item->InternalRelease();
}

TEST_F(ItemKindsTest, DateTimesCompareByTimeAndStatus)
{
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    // Setting the status leaves the day number 2.75 in place, and the comparison cases below rely
    // on that.
    COleDateTime invalidDate(2.75);
    invalidDate.SetStatus(COleDateTime::invalid);

    struct Case
    {
        COleDateTime value;
        COleDateTime other;
        int expected;
    };
    // Two valid dates give -1, 0 or 1. Once one of them is null or invalid, the day numbers are
    // subtracted and truncated: 2.75 - 0.5 = 2.25 gives 2.
    const Case cases[] = {
        {COleDateTime(2024, 3, 1, 10, 0, 0), COleDateTime(2024, 3, 1, 9, 0, 0), 1},
        {COleDateTime(2024, 3, 1, 9, 0, 0), COleDateTime(2024, 3, 1, 10, 0, 0), -1},
        {COleDateTime(2024, 3, 1, 9, 0, 0), COleDateTime(2024, 3, 1, 9, 0, 0), 0},
        {nullDate, nullDate, 0},
        {COleDateTime(5.5), nullDate, 5},   // raw day numbers, truncated
        {invalidDate, COleDateTime(0.5), 2},
        {invalidDate, invalidDate, 0},
    };
    for (const Case& test : cases)
    {
        auto* item = new CGRZReportRecordItemDateTime(test.value);
        auto* other = new CGRZReportRecordItemDateTime(test.other);
        EXPECT_EQ(item->Compare(nullptr, other), test.expected) << test.value.m_dt << " " << test.other.m_dt;
        item->InternalRelease();
        other->InternalRelease();
    }
}

TEST_F(ItemKindsTest, NullAndInvalidDatesShowNothing)
{
    COleDateTime nullDate;
    nullDate.SetStatus(COleDateTime::null);
    auto* item = new CGRZReportRecordItemDateTime(nullDate);
    EXPECT_STREQ(item->GetCaption(nullptr), "");
    // Text that cannot be parsed does not keep the earlier date: the item takes an invalid one,
    // which also shows as empty.
    item->OnValueChanged(nullptr, "not a date at all");
    EXPECT_EQ(item->GetValue().GetStatus(), COleDateTime::invalid);
    EXPECT_STREQ(item->GetCaption(nullptr), "");
    item->InternalRelease();
}

TEST_F(ItemKindsTest, EditedDateTextIsParsedInTheUsersLocale)
{
    COleDateTime moment(2023, 11, 5, 14, 30, 0);
    auto* item = new CGRZReportRecordItemDateTime;
    // The text is written in the same locale that parses it, so day and month cannot swap: 5
    // November might otherwise be read as 11 May.
    item->OnValueChanged(nullptr, moment.Format(0, LOCALE_USER_DEFAULT));
    EXPECT_EQ(item->GetValue(), moment);
    item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantShowsItsValueAsText)
{
    auto* item = new CGRZReportRecordItemVariant(COleVariant("Ada"));
    EXPECT_STREQ(item->GetCaption(nullptr), "Ada");
    EXPECT_STREQ(CaptionOf(item, "Name: %s"), "Name: Ada");
    // Two specifiers for one value make the format unusable, so the plain text is shown. The
    // format remains set, which is why "%s" is given again for the number below.
    EXPECT_STREQ(CaptionOf(item, "%s and %s"), "Ada");
    item->SetValue(COleVariant(42L));
    EXPECT_STREQ(CaptionOf(item, "%s"), "42");
    item->SetCaption("Explicit");
    EXPECT_STREQ(item->GetCaption(nullptr), "Explicit");
    item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantDateWithADateFormatShowsLikeADateTime)
{
    COleDateTime moment(2021, 7, 4, 8, 5, 9);
    auto* item = new CGRZReportRecordItemVariant(COleVariant(moment));
    CString expected = CGRZReportRecordItemDateTime::FormatDateTime(moment, "%Y|%#m|%#d");
    // Guards the next check, which would also pass if both texts were empty. The expected text is
    // "2021|7|4".
    EXPECT_FALSE(expected.IsEmpty());
    EXPECT_STREQ(CaptionOf(item, "%Y|%#m|%#d"), expected);
    // "%s" is a text format, so the date is converted to text as a whole instead of going through
    // the date formatter.
    EXPECT_STREQ(CaptionOf(item, "%s"), COleVariant(moment).ToText());
    item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantNullShowsNothingOrTheConstraintOfZero)
{
    COleVariant nullValue;
    // The type can be set directly because a newly made variant is empty and owns nothing that
    // would need freeing.
    nullValue.vt = VT_NULL;
    auto* item = new CGRZReportRecordItemVariant(nullValue);
    EXPECT_STREQ(item->GetCaption(nullptr), "");
    ConstraintColumn constrained;
    // Under constraints a null value is looked up as 0, which is the number of "None".
    EXPECT_STREQ(item->GetCaption(constrained.column), "None");
    item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantInConstraintModeShowsTheConstraintCaption)
{
    ConstraintColumn constrained;
    auto* item = new CGRZReportRecordItemVariant(COleVariant(2L));
    EXPECT_STREQ(item->GetCaption(constrained.column), "High");
    // The text "1" is converted to the integer 1 before the lookup. A number without a constraint,
    // such as 7, or text that is no number shows nothing; the raw value does not appear.
    item->SetValue(COleVariant("1"));
    EXPECT_STREQ(item->GetCaption(constrained.column), "Low");
    item->SetValue(COleVariant(7L));
    EXPECT_STREQ(item->GetCaption(constrained.column), "");
    item->SetValue(COleVariant("many"));
    EXPECT_STREQ(item->GetCaption(constrained.column), "");
    item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantKeepsItsValueWhenEditedTextDoesNotConvert)
{
    auto* item = new CGRZReportRecordItemVariant(COleVariant(5L));
    // Edited text is converted to the type the value already has. "letters" is no integer, so 5
    // stays; "42" converts and is stored as a VT_I4, not as text.
    item->OnValueChanged(nullptr, "letters");
    EXPECT_EQ(item->GetValue().vt, VT_I4);
    EXPECT_EQ(item->GetValue().lVal, 5);
    item->OnValueChanged(nullptr, "42");
    EXPECT_EQ(item->GetValue().vt, VT_I4);
    EXPECT_EQ(item->GetValue().lVal, 42);
    item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantEditsAreRefusedByValidation)
{
    class RejectingItem : public CGRZReportRecordItemVariant
    {
    public:
        using CGRZReportRecordItemVariant::CGRZReportRecordItemVariant;
        BOOL OnValidateValue(GRZ_REPORTRECORDITEM_ARGS*, COleVariant& value) override
        {
            // Accepts the proposed value either as text or as an integer, so the test does not
            // depend on whether validation runs before or after the conversion. Returning FALSE
            // leaves the old value in place.
            return value.vt == VT_BSTR ? BstrToText(value.bstrVal) != "13" : value.lVal != 13;
        }
    };
    auto* item = new RejectingItem(COleVariant(5L));
    item->OnValueChanged(nullptr, "13");
    EXPECT_EQ(item->GetValue().lVal, 5);
    item->OnValueChanged(nullptr, "12");
    EXPECT_EQ(item->GetValue().lVal, 12);
    item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantConstraintChoice)
{
    ConstraintColumn constrained;
    CGRZReportRecordItemEditOptions* options = constrained.column->GetEditOptions();
    GRZ_REPORTRECORDITEM_ARGS args;
    args.column = constrained.column;

    // In constraint mode the constraint's value, converted to the current type.
    auto* item = new CGRZReportRecordItemVariant(COleVariant("0"));
    EXPECT_EQ(item->GetChosenConstraintData(&args), 0u);
    // The constraint's number 2 is stored as the text "2" because the item held text before; the
    // lookup then turns it back into 2.
    item->OnConstraintChanged(&args, options->ConstraintByCaption("High"));
    EXPECT_EQ(item->GetValue().vt, VT_BSTR);
    EXPECT_STREQ(BstrToText(item->GetValue().bstrVal), "2");
    EXPECT_EQ(item->GetChosenConstraintData(&args), 2u);

    // Without it, the constraint's caption is edited in as text.
    options->m_constraintsOnly = FALSE;
    item->OnConstraintChanged(&args, options->ConstraintByCaption("Low"));
    EXPECT_STREQ(BstrToText(item->GetValue().bstrVal), "Low");
    // All bits set is the answer for no chosen constraint, distinct from 0, which is the number of
    // "None".
    EXPECT_EQ(item->GetChosenConstraintData(&args), static_cast<DWORD_PTR>(-1));

    // A value that is no integer has no constraint value.
    options->m_constraintsOnly = TRUE;
    EXPECT_EQ(item->GetChosenConstraintData(&args), static_cast<DWORD_PTR>(-1));
    item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantComparesWithTheRecordsCaseRule)
{
    CGRZReportRecords records;
    records.Add(MakeRecord({}));
    records.Add(MakeRecord({}));
    // The records start without items, so each added variant is the first in its record. It
    // reaches the case rule through that record and is not released by the test.
    CGRZReportRecordItem* upper = records.GetAt(0)->AddItem(new CGRZReportRecordItemVariant(COleVariant("APPLE")));
    CGRZReportRecordItem* lower = records.GetAt(1)->AddItem(new CGRZReportRecordItemVariant(COleVariant("apple")));
    EXPECT_NE(upper->Compare(nullptr, lower), 0);
    records.SetCaseSensitive(FALSE);
    EXPECT_EQ(upper->Compare(nullptr, lower), 0);

    auto* ten = new CGRZReportRecordItemVariant(COleVariant(10L));
    auto* nine = new CGRZReportRecordItemVariant(COleVariant(9L));
    auto* text = new CGRZReportRecordItemText("x");
    COleVariant nullValue;
    nullValue.vt = VT_NULL;
    auto* null = new CGRZReportRecordItemVariant(nullValue);
    EXPECT_EQ(ten->Compare(nullptr, nine), 1);
    EXPECT_EQ(nine->Compare(nullptr, ten), -1);
    // The results match VarCmp's codes less VARCMP_EQ: greater is 2 - 1 = 1, less is 0 - 1 = -1,
    // and a null operand is 3 - 1 = 2.
    EXPECT_EQ(ten->Compare(nullptr, null), 2);
    EXPECT_EQ(ten->Compare(nullptr, text), 0);
    nine->SetSortPriority(4);
    // Priorities are decided before values: the default -1 less 4 gives -5, although 10 is greater
    // than 9. Number items ignore the priority.
    EXPECT_EQ(ten->Compare(nullptr, nine), -5);
    for (CGRZReportRecordItem* item : std::initializer_list<CGRZReportRecordItem*>{ten, nine, text, null})
        item->InternalRelease();
}

TEST_F(ItemKindsTest, VariantDereferencesAByReferenceValue)
{
    LONG target = 77;
    VARIANT reference;
    VariantInit(&reference);
    reference.vt = VT_I4 | VT_BYREF;
    reference.plVal = &target;
    auto* item = new CGRZReportRecordItemVariant(reference);
    // Changed after construction on purpose: the item must have copied 77 and dropped VT_BYREF, or
    // it would now show 0 and depend on a local variable.
    target = 0;
    EXPECT_EQ(item->GetValue().vt, VT_I4);
    EXPECT_EQ(item->GetValue().lVal, 77);
    item->InternalRelease();
}

TEST_F(ItemKindsTest, PreviewCaptionIsAlwaysThePreviewText)
{
    auto* preview = new CGRZReportRecordItemPreview("Preview text");
    EXPECT_TRUE(preview->IsPreviewItem());
    // The qualified call bypasses the preview's own SetCaption and stores a caption in the base
    // class, which GetCaption must ignore. The plain call below replaces the preview text itself.
    preview->CGRZReportRecordItem::SetCaption("Base caption");
    EXPECT_STREQ(preview->GetCaption(nullptr), "Preview text");
    preview->SetCaption("New preview");
    EXPECT_STREQ(preview->GetPreviewText(), "New preview");
    EXPECT_STREQ(preview->GetCaption(nullptr), "New preview");
    preview->InternalRelease();
}

TEST_F(ItemKindsTest, PreviewMetricsComeFromThePaintManager)
{
    FakeModelSite site;
    auto* preview = new CGRZReportRecordItemPreview("Preview text");
    auto* metrics = new GRZ_REPORTRECORDITEM_METRICS;
    // The item gets its colour and font through the control, so this must come before
    // AdjustCellMetrics.
    preview->SetControl(&site);
    preview->AdjustCellMetrics(nullptr, metrics);
    EXPECT_EQ(metrics->textColor, site.previewColor);
    // The metrics hold the address of the site's font, not a copy, so the site has to outlive
    // their use.
    EXPECT_EQ(metrics->font, &site.previewFont);
    metrics->InternalRelease();
    preview->InternalRelease();
}
