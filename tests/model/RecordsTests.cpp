/*
 * Checks the record collection from the outside: who owns a record, which index it carries, how it
 * is found, and when the collection reports a change. Most tests fill an owning collection,
 * perform one operation and compare Names, which shows order and stale indexes in one string.
 * Reference counts are read directly where ownership changes hands. Collections made with FALSE
 * are plain lists that hold records without adopting them, and MoveRecords takes such a list as
 * its argument. The last group runs one operation per case and looks only at whether the change
 * count moved.
 */
#include "ModelTestSupport.h"

#include "framework/ole/OleVariant.h"
#include "report/model/ReportRecordItem.h"
#include "report/model/ReportRecordItemPreview.h"

#include <functional>

using RecordsTest = ModelTest;

// The collection takes over the reference that MakeRecord returns, so the test releases nothing
// itself. Positions outside 0 to 2 give null, and adding null returns null and leaves the count at
// 3.
TEST_F(RecordsTest, AddNumbersAndAdoptsRecords)
{
    CGRZReportRecords records;
    FillRecords(records, 3);
    EXPECT_EQ(Names(records), "R0 R1 R2");
    EXPECT_EQ(records.GetAt(2)->GetRecords(), &records);
    EXPECT_EQ(records.GetAt(-1), nullptr);
    EXPECT_EQ(records.GetAt(3), nullptr);
    EXPECT_EQ(records.Add(nullptr), nullptr);
    EXPECT_EQ(records.GetCount(), 3);
}

TEST_F(RecordsTest, InsertAtFrontRenumbersTheFormerRecords)
{
    CGRZReportRecords records;
    FillRecords(records, 3);
    // All three former records move up by one. Had their indexes stayed behind, Names would give
    // "New R0@0 R1@1 R2@2".
    records.InsertAt(0, MakeRecord({"New"}));
    EXPECT_EQ(Names(records), "New R0 R1 R2");
    EXPECT_EQ(records.GetAt(1)->GetIndex(), 1);
    EXPECT_EQ(records.GetAt(3)->GetIndex(), 3);
    EXPECT_EQ(records.GetAt(0)->GetRecords(), &records);
}

TEST_F(RecordsTest, RemovingARecordThatIsNotHeldChangesNothing)
{
    CGRZReportRecords records;
    FillRecords(records, 3);
    // The stranger still has the single reference it was made with. A failed Remove must not touch
    // it, so the test has to give that reference back itself.
    CGRZReportRecord* stranger = MakeRecord({"Stranger"});
    EXPECT_EQ(records.Remove(stranger), -1);
    EXPECT_EQ(Names(records), "R0 R1 R2");
    EXPECT_EQ(stranger->GetRefCount(), 1u);
    stranger->InternalRelease();
}

TEST_F(RecordsTest, RemoveReleasesRenumbersAndForgetsTheCollection)
{
    CGRZReportRecords records;
    FillRecords(records, 4);
    CGRZReportRecord* removed = records.GetAt(1);
    removed->InternalAddRef(); // keep it to look at it afterwards
    EXPECT_EQ(records.Remove(removed), 1);
    EXPECT_EQ(Names(records), "R0 R2 R3");
    // The record had two references, the collection's and the one added above. One left shows that
    // Remove gave up exactly its own; without the added one the record would be gone by now.
    EXPECT_EQ(removed->GetRefCount(), 1u);
    EXPECT_EQ(removed->GetRecords(), nullptr);
    EXPECT_EQ(removed->GetIndex(), -1);
    removed->InternalRelease();
}

TEST_F(RecordsTest, SetSizeReleasesTheRecordsCutOff)
{
    CGRZReportRecords records;
    FillRecords(records, 4);
    // R3 is the last of the two records cut off. The extra reference keeps it readable after the
    // cut, and a count of 1 then proves that the collection let go of it.
    CGRZReportRecord* kept = records.GetAt(3);
    kept->InternalAddRef();
    records.SetSize(2);
    EXPECT_EQ(Names(records), "R0 R1");
    EXPECT_EQ(kept->GetRefCount(), 1u);
    kept->InternalRelease();

    records.SetSize(3); // the new position holds no record yet
    EXPECT_EQ(records.GetCount(), 3);
    EXPECT_EQ(records.GetAt(2), nullptr);
    // A negative size is ignored and the three positions stay. Names cannot be used at this point,
    // because the last position holds null.
    records.SetSize(-1);
    EXPECT_EQ(records.GetCount(), 3);
}

TEST_F(RecordsTest, SetAtReplacesAndReleasesThePreviousRecord)
{
    CGRZReportRecords records;
    FillRecords(records, 3);
    CGRZReportRecord* replacement = MakeRecord({"New"});
    records.SetAt(1, replacement);
    EXPECT_EQ(Names(records), "R0 New R2");
    EXPECT_EQ(replacement->GetRecords(), &records);

    // The same record again must not release it.
    records.SetAt(1, replacement);
    // The count has to stay at 1. Giving up the old record before taking the new one would destroy
    // it here, as both are the same object.
    EXPECT_EQ(replacement->GetRefCount(), 1u);

    // Position 3 is one past the end and -1 lies before the start. SetAt takes no ownership in
    // either case, so the reference stays with the test, which releases it below. A null record
    // does not empty a position either.
    CGRZReportRecord* ignored = MakeRecord({"Ignored"});
    records.SetAt(3, ignored);
    records.SetAt(-1, ignored);
    records.SetAt(0, nullptr);
    EXPECT_EQ(Names(records), "R0 New R2");
    ignored->InternalRelease();
}

struct MoveRecordsCase
{
    // Target position, counted in the order before the move. Values below 0 or past the end are
    // part of the cases.
    int index;
    std::vector<int> listed; // positions of the listed records, in list order
    const char* expected;
};

class MoveRecordsTest : public RecordsTest, public ::testing::WithParamInterface<MoveRecordsCase>
{
};

TEST_P(MoveRecordsTest, MovesTheListedRecordsInListOrder)
{
    CGRZReportRecords records;
    FillRecords(records, 5);
    // The list must be a plain one. An owning list would adopt the records on Add and take them
    // away from the collection under test.
    CGRZReportRecords list(FALSE);
    for (int position : GetParam().listed)
        list.Add(records.GetAt(position));
    records.MoveRecords(GetParam().index, &list);
    EXPECT_EQ(Names(records), GetParam().expected);
}

// The target names a gap in the old order. With index 2 and records 0 and 4, the gap lies before
// R2; once R0 is taken out it shifts down by one, which gives "R1 R0 R4 R2 R3". Index 99 acts as
// the end and -3 as the front. A record listed twice moves once, and a record moved to its own
// position leaves the order as it was.
INSTANTIATE_TEST_SUITE_P(
    Positions, MoveRecordsTest,
    ::testing::Values(MoveRecordsCase{0, {3, 4}, "R3 R4 R0 R1 R2"}, MoveRecordsCase{0, {4, 3}, "R4 R3 R0 R1 R2"},
                      MoveRecordsCase{5, {0, 1}, "R2 R3 R4 R0 R1"}, MoveRecordsCase{99, {0}, "R1 R2 R3 R4 R0"},
                      MoveRecordsCase{2, {0, 4}, "R1 R0 R4 R2 R3"}, MoveRecordsCase{2, {2}, "R0 R1 R2 R3 R4"},
                      MoveRecordsCase{-3, {4}, "R4 R0 R1 R2 R3"}, MoveRecordsCase{1, {3, 3}, "R0 R3 R1 R2 R4"}));

TEST_F(RecordsTest, MoveRecordsLeavesRecordsOfOtherCollectionsAlone)
{
    CGRZReportRecords records;
    FillRecords(records, 3);
    CGRZReportRecords others;
    FillRecords(others, 2);
    CGRZReportRecords list(FALSE);
    // The foreign record comes first in the list, so the test also shows that it takes up no
    // place: R2 still lands at position 0.
    list.Add(others.GetAt(1));
    list.Add(records.GetAt(2));
    records.MoveRecords(0, &list);
    EXPECT_EQ(Names(records), "R2 R0 R1");
    EXPECT_EQ(Names(others), "R0 R1");
}

TEST_F(RecordsTest, PlainListLeavesRecordsToTheirCollection)
{
    CGRZReportRecords records;
    FillRecords(records, 3);
    {
        // The list passes through R2, then R1 R2, then R1 R0, so Remove finds R1 at position 0.
        // After RemoveAll one record is added again, so that the list is not empty when it is
        // destroyed.
        CGRZReportRecords list(FALSE);
        list.Add(records.GetAt(2));
        list.InsertAt(0, records.GetAt(1));
        list.SetAt(1, records.GetAt(0));
        EXPECT_EQ(list.Remove(records.GetAt(1)), 0);
        list.RemoveAll();
        list.Add(records.GetAt(1));
    } // the list goes; the records must not point at it
    EXPECT_EQ(Names(records), "R0 R1 R2");
    for (int index = 0; index < records.GetCount(); ++index)
    {
        EXPECT_EQ(records.GetAt(index)->GetRecords(), &records);
        // Neither the list's operations nor its destructor may leave a reference behind or take
        // one away, so each record is back to the one reference of its collection.
        EXPECT_EQ(records.GetAt(index)->GetRefCount(), 1u);
    }
}

TEST_F(RecordsTest, CompareStringsFollowsTheCaseRule)
{
    CGRZReportRecords records;
    // A new collection is case-sensitive. "Apple" then sorts before "apple", and the two become
    // equal only after the switch below.
    EXPECT_TRUE(records.IsCaseSensitive());
    EXPECT_LT(records.CompareStrings("Apple", "apple"), 0);
    EXPECT_LT(records.CompareStrings("a", "b"), 0);
    records.SetCaseSensitive(FALSE);
    EXPECT_EQ(records.CompareStrings("Apple", "apple"), 0);
    EXPECT_GT(records.CompareStrings("b", "A"), 0);
}

TEST_F(RecordsTest, FindRecordByKeyComparesNumericValues)
{
    CGRZReportRecords records;
    FillRecords(records, 3);
    records.GetAt(0)->SetKey(COleVariant(7.5));
    records.GetAt(1)->SetKey(COleVariant(3L));
    // The child and the last record carry the same number, 9, once as a double and once as a long.
    // Which of them is returned therefore shows the search order, and that the type of the key
    // does not matter.
    CGRZReportRecord* child = MakeRecord({"Child"});
    child->SetKey(COleVariant(9.0));
    records.GetAt(1)->GetChildren()->Add(child);
    records.GetAt(2)->SetKey(COleVariant(9L));

    EXPECT_EQ(records.FindRecordByKey(COleVariant(7.5)), records.GetAt(0));
    EXPECT_EQ(records.FindRecordByKey(COleVariant(3.0)), records.GetAt(1));
    // A child is searched before the next record, unless children are not searched.
    EXPECT_EQ(records.FindRecordByKey(COleVariant(9L), TRUE), child);
    EXPECT_EQ(records.FindRecordByKey(COleVariant(9L), FALSE), records.GetAt(2));
    EXPECT_EQ(records.FindRecordByKey(COleVariant(4.0)), nullptr);
    // Text that is no number has to match nothing. It must not be taken for 0, which would find
    // records without a key.
    EXPECT_EQ(records.FindRecordByKey(COleVariant("not a number")), nullptr);
}

TEST_F(RecordsTest, FindRecordByKeyMatchesTheEmptyDefaultKeyAsZero)
{
    CGRZReportRecords records;
    FillRecords(records, 2);
    // Only the first record gets a key. Searching for 0 has to pass over its 1 and stop at the
    // second record, whose key was never set.
    records.GetAt(0)->SetKey(COleVariant(1L));
    EXPECT_EQ(records.FindRecordByKey(COleVariant(0L)), records.GetAt(1));
}

TEST_F(RecordsTest, FindTextInRecordsSearchesTheRectangle)
{
    CGRZReportRecords records;
    records.Add(MakeRecord({"alpha", "Beta"}));
    records.Add(MakeRecord({"gamma", "beta max"}));
    records.Add(MakeRecord({"delta", "BETA"}));

    // Packs the hit into one number, record index times ten plus item index, so 21 is record 2,
    // item 1. This stays unambiguous with the two items per record used here. -1 means that
    // nothing was found.
    auto found = [&](int first, int last, int start, const char* text, DWORD flags) {
        CGRZReportRecordItem* item = records.FindTextInRecords(first, last, 0, 1, start, text, flags);
        return item ? item->GetRecord()->GetIndex() * 10 + item->GetIndex() : -1;
    };
    EXPECT_EQ(found(0, 2, 0, "beta", 0), 1);
    EXPECT_EQ(found(0, 2, 0, "beta", GRZ_FIND_MATCHCASE), 11);
    EXPECT_EQ(found(0, 2, 0, "beta", GRZ_FIND_WHOLECAPTION), 1);
    // The search starts at record 1, whose "beta max" contains the text but is not equal to it,
    // and so goes on to "BETA" in record 2.
    EXPECT_EQ(found(0, 2, 1, "beta", GRZ_FIND_WHOLECAPTION), 21);
    EXPECT_EQ(found(0, 2, 2, "beta", GRZ_FIND_BACKWARD), 21);
    // Both records in range drop out for different reasons: "beta max" is longer than the text,
    // and "Beta" differs in case.
    EXPECT_EQ(found(0, 1, 1, "beta", GRZ_FIND_BACKWARD | GRZ_FIND_WHOLECAPTION | GRZ_FIND_MATCHCASE), -1);
    // "alpha" stands in record 0, outside the range 1 to 2. The start position 0 does not widen
    // the range.
    EXPECT_EQ(found(1, 2, 0, "alpha", 0), -1);
    EXPECT_EQ(found(0, 2, 0, "", 0), -1);
}

TEST_F(RecordsTest, FindTextInRecordsIgnoresCaseInEveryScript)
{
    CGRZReportRecords records;
    // The u8 prefix makes the captions UTF-8 whatever character set the compiler uses for plain
    // literals.
    records.Add(MakeRecord({u8"Lukasz", u8"Иван"}));
    records.Add(MakeRecord({u8"łukasz", u8"ИВАН Петров"}));
    records.Add(MakeRecord({u8"ŁUKASZ", u8"山田"}));

    auto found = [&](const char* text, DWORD flags) {
        CGRZReportRecordItem* item = records.FindTextInRecords(0, 2, 0, 1, 0, text, flags);
        return item ? item->GetRecord()->GetIndex() * 10 + item->GetIndex() : -1;
    };
    // The first record is passed over: its plain L is another letter than Ł, not another case of
    // it. With case matched, the lower-case record drops out as well and record 2 is found.
    EXPECT_EQ(found(u8"ŁUKASZ", 0), 10);
    EXPECT_EQ(found(u8"ŁUKASZ", GRZ_FIND_MATCHCASE), 20);
    EXPECT_EQ(found(u8"иван п", 0), 11);
    // "ИВАН Петров" cannot match as a whole caption, so the answer is the first record, whose
    // caption differs in case alone.
    EXPECT_EQ(found(u8"иван", GRZ_FIND_WHOLECAPTION), 1);
    EXPECT_EQ(found(u8"山田", 0), 21);
}

TEST_F(RecordsTest, ChildCollectionKnowsItsOwner)
{
    CGRZReportRecords records;
    FillRecords(records, 1);
    CGRZReportRecord* parent = records.GetAt(0);
    EXPECT_FALSE(parent->HasChildren());
    CGRZReportRecords* children = parent->GetChildren();
    EXPECT_EQ(parent->GetChildren(), children);
    // HasChildren asks for child records, not for a child collection: it stays false after
    // GetChildren has returned an empty one and turns true with the first Add.
    EXPECT_FALSE(parent->HasChildren());
    EXPECT_EQ(children->GetOwnerRecord(), parent);
    EXPECT_TRUE(children->IsOwning());
    children->Add(MakeRecord({"Child"}));
    EXPECT_TRUE(parent->HasChildren());
    EXPECT_EQ(children->GetAt(0)->GetRecords(), children);
}

// Each operation on a collection of three records, and whether it changes what a filter
// reads: the records held, their order, their visibility, lock, items and item values.
struct ChangeCountCase
{
    // Becomes the last part of the test's name, so it must be unique among the cases and made of
    // letters, digits or underscores, as googletest demands.
    const char* name;
    // Receives a freshly filled collection. Whatever it creates and does not hand over it has to
    // release itself, or the fixture's live count fails.
    std::function<void(CGRZReportRecords&)> operation;
    bool changes;
};

class ChangeCountTest : public RecordsTest, public ::testing::WithParamInterface<ChangeCountCase>
{
};

TEST_P(ChangeCountTest, GrowsWhenTheRecordsOrTheirOrderChange)
{
    CGRZReportRecords records;
    FillRecords(records, 3);
    // Taken after filling, since each Add may already have moved the count. The test compares for
    // inequality only, so an operation may raise it by more than one.
    const unsigned before = records.GetChangeCount();
    GetParam().operation(records);
    EXPECT_EQ(records.GetChangeCount() != before, GetParam().changes);
}

// Several cases come in pairs that mark the border. Replacing a record counts, but setting the
// same record again does not; hiding or locking one counts, but expanding it does not; a new
// caption counts, but bold type does not.
INSTANTIATE_TEST_SUITE_P(
    Cases, ChangeCountTest,
    ::testing::Values(
        ChangeCountCase{"Add", [](CGRZReportRecords& r) { r.Add(MakeRecord({"New"})); }, true},
        ChangeCountCase{"AddNull", [](CGRZReportRecords& r) { r.Add(nullptr); }, false},
        ChangeCountCase{"InsertAt", [](CGRZReportRecords& r) { r.InsertAt(1, MakeRecord({"New"})); }, true},
        ChangeCountCase{"Remove", [](CGRZReportRecords& r) { r.Remove(r.GetAt(1)); }, true},
        ChangeCountCase{"RemoveAStranger",
                        [](CGRZReportRecords& r) {
                            // Remove does not hold this record and so releases nothing; the
                            // operation gives back the reference itself.
                            CGRZReportRecord* stranger = MakeRecord({"Stranger"});
                            r.Remove(stranger);
                            stranger->InternalRelease();
                        },
                        false},
        ChangeCountCase{"RemoveAll", [](CGRZReportRecords& r) { r.RemoveAll(); }, true},
        ChangeCountCase{"SetSizeSmaller", [](CGRZReportRecords& r) { r.SetSize(1); }, true},
        ChangeCountCase{"SetAt", [](CGRZReportRecords& r) { r.SetAt(0, MakeRecord({"New"})); }, true},
        ChangeCountCase{"SetAtTheSameRecord", [](CGRZReportRecords& r) { r.SetAt(0, r.GetAt(0)); }, false},
        ChangeCountCase{"MoveRecords",
                        [](CGRZReportRecords& r) {
                            // Being a plain list, it adds and drops the record without altering
                            // the collection, so the move alone accounts for the change.
                            CGRZReportRecords list(FALSE);
                            list.Add(r.GetAt(2));
                            r.MoveRecords(0, &list);
                        },
                        true},
        ChangeCountCase{"RenumberRecords", [](CGRZReportRecords& r) { r.RenumberRecords(0); }, false},
        ChangeCountCase{"RecordHidden", [](CGRZReportRecords& r) { r.GetAt(0)->SetVisible(FALSE); }, true},
        ChangeCountCase{"RecordLocked", [](CGRZReportRecords& r) { r.GetAt(0)->SetLocked(TRUE); }, true},
        ChangeCountCase{"RecordExpanded", [](CGRZReportRecords& r) { r.GetAt(0)->SetExpanded(TRUE); }, false},
        ChangeCountCase{"ItemAdded", [](CGRZReportRecords& r) { r.GetAt(0)->AddItem(new CGRZReportRecordItemText("x")); },
                        true},
        ChangeCountCase{"PreviewSet",
                        [](CGRZReportRecords& r) { r.GetAt(0)->SetPreviewItem(new CGRZReportRecordItemPreview("x")); },
                        true},
        ChangeCountCase{"TextValueSet",
                        [](CGRZReportRecords& r) {
                            // The cast is unchecked. It relies on MakeRecord building the first
                            // item as a CGRZReportRecordItemText.
                            static_cast<CGRZReportRecordItemText*>(r.GetAt(0)->GetItem(0))->SetValue("x");
                        },
                        true},
        ChangeCountCase{"CaptionSet", [](CGRZReportRecords& r) { r.GetAt(0)->GetItem(0)->SetCaption("x"); }, true},
        ChangeCountCase{"FormatSet", [](CGRZReportRecords& r) { r.GetAt(0)->GetItem(0)->SetFormatString("<%s>"); },
                        true},
        ChangeCountCase{"ItemMadeBold", [](CGRZReportRecords& r) { r.GetAt(0)->GetItem(0)->SetBold(TRUE); }, false}),
    [](const auto& info) { return std::string(info.param.name); });
