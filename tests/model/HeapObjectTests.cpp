/*
 * Checks that heap objects are counted by the allocator they are built on, and that the block pool
 * under test hands out separate, aligned blocks. Creating an object through CGRZHeapObjectT raises
 * its allocator's live count, and destroying it, by release or by delete, lowers the count again.
 * The counts are shared state, so each counting test reads a starting value first and compares
 * against that. The pool test fills blocks with byte patterns and looks for damage after others
 * are freed and reallocated.
 */
#include "framework/core/CmdTarget.h"
#include "framework/core/Collections.h"
#include "report/model/HeapObject.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <random>
#include <stdexcept>
#include <utility>
#include <vector>

namespace {

class CDataObject : public CGRZHeapObjectT<CCmdTarget, CGRZReportDataAllocator>
{
};

// It has no default constructor, so the heap wrapper can be built only if it passes both arguments
// on.
class CLabelledTarget : public CCmdTarget
{
public:
    CLabelledTarget(int number, const char* label) : number(number), label(label) {}
    int number;
    CString label;
};

// Throws after operator new has already supplied the memory, which is the moment the failure test
// needs.
class CFailingTarget : public CCmdTarget
{
public:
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
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), rowsBefore);

    // A new object starts with one reference: this pair goes to 2 and back to 1, so the count
    // holds until the next release reaches 0.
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
    // A CArray is destroyed with plain delete, not by a release. Its element storage is not
    // counted: the count rose by one although Add had run.
    delete rows;
    EXPECT_EQ(CGRZReportRowAllocator::GetLiveCount(), rowsBefore);
}

TEST(HeapObjectTest, AFailedConstructionGivesItsBlockBack)
{
    const long dataBefore = CGRZReportDataAllocator::GetLiveCount();
    using CFailingObject = CGRZHeapObjectT<CFailingTarget, CGRZReportDataAllocator>;
    // No pointer reaches the test, so it cannot free the block itself; the language calls the
    // matching operator delete when the constructor throws.
    EXPECT_THROW(new CFailingObject, std::runtime_error);
    EXPECT_EQ(CGRZReportDataAllocator::GetLiveCount(), dataBefore);
}

TEST(BlockPoolTest, BlocksOfEverySizeStayApartAndAlignedUntilFreedInAnyOrder)
{
    // Free takes the size as well as the address, so each block keeps the size it was allocated
    // with.
    struct Block
    {
        unsigned char* bytes;
        std::size_t size;
    };
    std::vector<Block> blocks;
    // Sizes on both sides of every size step and of the largest pooled block, several
    // chunks' worth of them.
    for (int round = 0; round < 40; ++round)
        for (std::size_t size = 1; size <= CGRZBlockPool::largestPooledBlock + 40; size += 7)
            blocks.push_back({static_cast<unsigned char*>(CGRZBlockPool::Allocate(size)), size});
    for (std::size_t n = 0; n < blocks.size(); ++n)
    {
        ASSERT_EQ(0u, reinterpret_cast<std::uintptr_t>(blocks[n].bytes) % 16) << blocks[n].size;
        // The fill byte is the index modulo 256, so block 257 holds 1 and neighbours in allocation
        // order differ.
        std::memset(blocks[n].bytes, static_cast<int>(n & 0xFF), blocks[n].size);
    }
    // The fixed seed repeats the same shuffle on each run, which keeps a failure reproducible.
    std::mt19937 random(7);
    std::shuffle(blocks.begin(), blocks.end(), random);
    // Half go, come back as new blocks of other sizes, then all go: none overwrote another.
    std::vector<Block> kept(blocks.begin(), blocks.begin() + blocks.size() / 2);
    std::vector<std::pair<Block, unsigned char>> checked;
    for (std::size_t n = blocks.size() / 2; n < blocks.size(); ++n)
        CGRZBlockPool::Free(blocks[n].bytes, blocks[n].size);
    // The shuffle loses the original index, so the fill byte is read back from the block's first
    // byte.
    for (std::size_t n = 0; n < kept.size(); ++n)
        checked.push_back({kept[n], kept[n].bytes[0]});
    std::vector<Block> again;
    // Sizes 3, 14, 25 and so on up to 300 make 28 new blocks while the kept half is still in use.
    for (std::size_t size = 3; size <= 300; size += 11)
    {
        again.push_back({static_cast<unsigned char*>(CGRZBlockPool::Allocate(size)), size});
        std::memset(again.back().bytes, 0xEE, size);
    }
    for (const auto& entry : checked)
        for (std::size_t at = 0; at < entry.first.size; ++at)
            ASSERT_EQ(entry.second, entry.first.bytes[at]) << entry.first.size;
    for (const Block& block : again)
        CGRZBlockPool::Free(block.bytes, block.size);
    for (const Block& block : kept)
        CGRZBlockPool::Free(block.bytes, block.size);
}
