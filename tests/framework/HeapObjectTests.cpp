/*
 * Checks that CGRZHeapObjectT objects are counted by the allocator named as their second template
 * argument, from creation until they are deleted. The counts are static and outlive a single test,
 * so each test reads them first and compares against that start value.
 */
#include "framework/core/CmdTarget.h"
#include "framework/core/Collections.h"
#include "framework/core/HeapObject.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace {

class CDataObject : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
};

class CLabelledTarget : public CCmdTarget
{
public:
    // Takes arguments so that forwarding them can be tested. In the initialisers the name in
    // brackets is the parameter, which hides the member of the same name.
    CLabelledTarget(int number, const char* label) : number(number), label(label) {}
    int number;
    CString label;
};

class CFailingTarget : public CCmdTarget
{
public:
    // Throws when the memory for the object has already been taken.
    CFailingTarget() { throw std::runtime_error("construction fails"); }
};

} // namespace

TEST(HeapObjectTest, LiveCountFollowsReferenceCounting)
{
    const long dataBefore = CGRZReportDataAllocator::GetLiveCount();
    const long rowsBefore = CGRZReportRowAllocator::GetLiveCount();

    CDataObject* first = new CDataObject;
    CCmdTarget* second = new CDataObject;
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), dataBefore + 2);
    // The two allocators count apart, so data objects leave the row count alone.
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), rowsBefore);

    // An object starts with one reference. This pair goes to 2 and back to 1, so the object lives;
    // the next release deletes it.
    first->InternalAddRef();
    first->InternalRelease();
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), dataBefore + 2);
    first->InternalRelease();
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), dataBefore + 1);
    second->InternalRelease(); // deleted through the base class
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), dataBefore);
}

TEST(HeapObjectTest, ConstructorsOfTheBaseAreForwarded)
{
    const long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    auto* row = new CGRZHeapObjectT<CLabelledTarget, CGRZReportRowAllocator>(7, "seven");
    EXPECT_EQ(row->number, 7);
    EXPECT_STREQ(row->label, "seven");
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), rowsBefore + 1);
    row->InternalRelease();
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), rowsBefore);
}

TEST(HeapObjectTest, ArraysCanBeHeapObjects)
{
    const long rowsBefore = CGRZReportRowAllocator::GetLiveCount();
    auto* rows = new CGRZHeapObjectT<CArray<int>, CGRZReportRowAllocator>;
    rows->Add(1);
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), rowsBefore + 1);
    // A CArray is not reference counted, so it is deleted directly.
    delete rows;
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), rowsBefore);
}

TEST(HeapObjectTest, AFailedConstructionGivesItsBlockBack)
{
    const long dataBefore = CGRZReportDataAllocator::GetLiveCount();
    using CFailingObject = CGRZHeapObjectT<CFailingTarget, CGRZReportDataAllocator>;
    // No pointer comes back from the failed new, so the test could not free the block. The
    // language calls the matching operator delete itself, and the count must return to its start.
    EXPECT_THROW(new CFailingObject, std::runtime_error);
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), dataBefore);
}
