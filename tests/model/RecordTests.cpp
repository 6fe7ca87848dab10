/*
 * Checks how a record owns its items, preview and child collection, how lookups answer positions
 * that do not exist, and what is left of objects that outlive the record. A new object starts with
 * one reference, and the record or collection that accepts it takes that reference over. A test
 * that reads an object after its owner let go therefore takes an extra reference first and
 * releases it at the end.
 */
#include "ModelTestSupport.h"

#include "report/model/ReportColumn.h"
#include "report/model/ReportRecordItemPreview.h"

using RecordTest = ModelTest;

TEST_F(RecordTest, ItemsAreFoundByPositionColumnAndIdentity)
{
    CGRZReportRecord* record = MakeRecord({"a", "b", "c"});
    CGRZReportRecordItem* second = record->GetItem(1);
    EXPECT_EQ(second->GetRecord(), record);
    EXPECT_EQ(second->GetIndex(), 1);
    EXPECT_EQ(record->IndexOfItem(second), 1);
    EXPECT_EQ(record->GetItem(3), nullptr);
    EXPECT_EQ(record->GetItem(-1), nullptr);

    // Item position 2 is the last of three and 7 lies past them, so the second column finds no
    // item. Neither column joins a collection, which is why the test releases both itself.
    CGRZReportColumn* shown = new CGRZReportColumn(2, "Third", 50);
    CGRZReportColumn* missing = new CGRZReportColumn(7, "Missing", 50);
    EXPECT_EQ(record->GetItem(shown), record->GetItem(2));
    EXPECT_EQ(record->GetItem(missing), nullptr);
    EXPECT_EQ(record->GetItem(static_cast<const CGRZReportColumn*>(nullptr)), nullptr);
    EXPECT_EQ(record->AddItem(nullptr), nullptr);
    shown->InternalRelease();
    missing->InternalRelease();
    record->InternalRelease();
}

TEST_F(RecordTest, ReleasingTheRecordReleasesItsItemsPreviewAndChildren)
{
    CGRZReportRecord* record = MakeRecord({"a", "b"});
    CGRZReportRecordItem* survivor = record->GetItem(0);
    // Without this reference the item would go with the record, and the checks below would read
    // freed memory.
    survivor->InternalAddRef();
    record->SetPreviewItem(new CGRZReportRecordItemPreview("Preview"));
    record->GetChildren()->Add(MakeRecord({"child"}));
    CGRZReportRecords* children = record->GetChildren();
    children->InternalAddRef();

    record->InternalRelease();

    // What someone else still holds no longer points at the record.
    EXPECT_EQ(survivor->GetRecord(), nullptr);
    EXPECT_EQ(survivor->GetIndex(), -1);
    EXPECT_EQ(children->GetOwnerRecord(), nullptr);
    survivor->InternalRelease();
    children->InternalRelease();
}

TEST_F(RecordTest, SetPreviewItemReplacesAndReleases)
{
    CGRZReportRecord* record = new CGRZReportRecord;
    auto* first = new CGRZReportRecordItemPreview("first");
    record->SetPreviewItem(first);
    EXPECT_EQ(first->GetRecord(), record);
    record->SetPreviewItem(first); // the same item again must not release it
    EXPECT_EQ(first->GetRefCount(), 1u);

    // The count goes from 1 to 2 here and back to 1 when the second preview takes over, so the
    // first can still be read.
    first->InternalAddRef();
    record->SetPreviewItem(new CGRZReportRecordItemPreview("second"));
    EXPECT_EQ(first->GetRefCount(), 1u);
    EXPECT_EQ(first->GetRecord(), nullptr);
    EXPECT_STREQ(record->GetPreviewItem()->GetCaption(nullptr), "second");
    first->InternalRelease();

    record->RemoveAll();
    EXPECT_EQ(record->GetPreviewItem(), nullptr);
    record->InternalRelease();
}

TEST_F(RecordTest, SubtreeReferencesReachEveryDescendant)
{
    CGRZReportRecords records;
    records.Add(MakeRecord({"parent"}));
    CGRZReportRecord* parent = records.GetAt(0);
    parent->GetChildren()->Add(MakeRecord({"child"}));
    CGRZReportRecord* child = parent->GetChildren()->GetAt(0);
    child->GetChildren()->Add(MakeRecord({"grandchild"}));
    CGRZReportRecord* grandchild = child->GetChildren()->GetAt(0);

    parent->AddRefSubtree();
    EXPECT_EQ(parent->GetRefCount(), 2u);
    EXPECT_EQ(child->GetRefCount(), 2u);
    EXPECT_EQ(grandchild->GetRefCount(), 2u);

    // The subtree survives leaving its collection, as it does while it moves.
    records.Remove(parent);
    // Taking the parent out leaves the links further down as they were.
    EXPECT_EQ(grandchild->GetRecords(), child->GetChildren());
    parent->InternalAddRef(); // the reference the collection takes over
    records.Add(parent);
    // The parent holds two references here, one from AddRefSubtree and one for the collection;
    // this call takes all three records back to 1.
    parent->ReleaseSubtree();
    EXPECT_EQ(parent->GetRefCount(), 1u);
    EXPECT_EQ(child->GetRefCount(), 1u);
    EXPECT_EQ(grandchild->GetRefCount(), 1u);
    EXPECT_EQ(Names(records), "parent");
}

TEST_F(RecordTest, PersistentClassesAreCreatedByName)
{
    const CRuntimeClass* runtimeClass = CRuntimeClass::FromName("CGRZReportRecord");
    ASSERT_NE(runtimeClass, nullptr);
    // The mask compares the low 16 bits of the schema, so anything set above them does not affect
    // the check.
    EXPECT_EQ(runtimeClass->schema & 0xFFFF, 34u);
    CObject* object = runtimeClass->CreateObject();
    auto* record = DynamicDowncast<CGRZReportRecord>(object);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->GetItemCount(), 0);
    record->InternalRelease();
}
