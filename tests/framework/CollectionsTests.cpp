/*
 * Checks the contents, sizes, returned indexes and range checks of the array collections. Most
 * operations sit in a table: each entry is applied to a fresh array of one to five, and the result
 * is compared as a std::vector. Separate tests cover misuse, the copying of strings, and pointers
 * that the array does not own.
 */
#include "framework/core/Collections.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

// For an empty array both pointers are equal, so the result is an empty vector.
std::vector<int> Contents(const CArray<int>& array)
{
    return std::vector<int>(array.GetData(), array.GetData() + array.GetSize());
}

// Clears the array first, so it ends up holding just the given values.
void Fill(CArray<int>& array, std::initializer_list<int> values)
{
    array.RemoveAll();
    for (int value : values)
        array.Add(value);
}

// The expected values are the whole array after the operation, not only the part it touched.
struct ArrayCase
{
    const char* operation;
    std::function<void(CArray<int>&)> apply;
    std::vector<int> expected;
};

} // namespace

TEST(CArrayTest, OperationsOnOneToFive)
{
    // In "InsertAt own element" and "Append itself" the input comes from the array being changed:
    // the 5 taken from a[4] must survive the shifting, and the append must stop after the original
    // five. SetSize fills new places with 0.
    const ArrayCase cases[] = {
        {"Add", [](CArray<int>& a) { a.Add(6); }, {1, 2, 3, 4, 5, 6}},
        {"InsertAt front", [](CArray<int>& a) { a.InsertAt(0, 9); }, {9, 1, 2, 3, 4, 5}},
        {"InsertAt middle, 3 copies", [](CArray<int>& a) { a.InsertAt(2, 7, 3); }, {1, 2, 7, 7, 7, 3, 4, 5}},
        {"InsertAt end, 2 copies", [](CArray<int>& a) { a.InsertAt(5, 9, 2); }, {1, 2, 3, 4, 5, 9, 9}},
        {"InsertAt own element", [](CArray<int>& a) { a.InsertAt(0, a[4], 2); }, {5, 5, 1, 2, 3, 4, 5}},
        {"RemoveAt first", [](CArray<int>& a) { a.RemoveAt(0); }, {2, 3, 4, 5}},
        {"RemoveAt last", [](CArray<int>& a) { a.RemoveAt(4); }, {1, 2, 3, 4}},
        {"RemoveAt three", [](CArray<int>& a) { a.RemoveAt(1, 3); }, {1, 5}},
        {"SetAt", [](CArray<int>& a) { a.SetAt(2, 0); }, {1, 2, 0, 4, 5}},
        {"ElementAt", [](CArray<int>& a) { a.ElementAt(4) = 8; }, {1, 2, 3, 4, 8}},
        {"operator[]", [](CArray<int>& a) { a[0] += 10; }, {11, 2, 3, 4, 5}},
        {"SetSize smaller", [](CArray<int>& a) { a.SetSize(2); }, {1, 2}},
        {"SetSize larger", [](CArray<int>& a) { a.SetSize(7); }, {1, 2, 3, 4, 5, 0, 0}},
        {"RemoveAll", [](CArray<int>& a) { a.RemoveAll(); }, {}},
        {"Append other", [](CArray<int>& a) { CArray<int> b; Fill(b, {7, 8}); a.Append(b); }, {1, 2, 3, 4, 5, 7, 8}},
        {"Append itself", [](CArray<int>& a) { a.Append(a); }, {1, 2, 3, 4, 5, 1, 2, 3, 4, 5}},
        {"Copy other", [](CArray<int>& a) { CArray<int> b; Fill(b, {7, 8}); a.Copy(b); }, {7, 8}},
        {"Copy itself", [](CArray<int>& a) { a.Copy(a); }, {1, 2, 3, 4, 5}},
    };
    for (const ArrayCase& test : cases)
    {
        SCOPED_TRACE(test.operation);
        CArray<int> array;
        Fill(array, {1, 2, 3, 4, 5});
        test.apply(array);
        EXPECT_EQ(Contents(array), test.expected);
        const INT_PTR size = static_cast<INT_PTR>(test.expected.size());
        EXPECT_EQ(array.GetSize(), size);
        EXPECT_EQ(array.GetCount(), size);
        // For an empty array, as after RemoveAll, the upper bound is -1.
        EXPECT_EQ(array.GetUpperBound(), size - 1);
        EXPECT_EQ(array.IsEmpty(), test.expected.empty());
    }
}

TEST(CArrayTest, AddAndAppendReturnIndexes)
{
    CArray<int> array;
    EXPECT_EQ(array.Add(10), 0);
    EXPECT_EQ(array.Add(11), 1);
    CArray<int> more;
    Fill(more, {12, 13});
    // Append returns the index of the first element it added: 2, after 10 and 11.
    EXPECT_EQ(array.Append(more), 2);
    int sum = 0;
    for (int value : array)
        sum += value;
    EXPECT_EQ(sum, 46);
}

TEST(CArrayTest, IndexesOutOfRangeThrowAndLeaveTheArrayAlone)
{
#ifndef NDEBUG
    GTEST_SKIP() << "debug builds stop at the assertion";
#endif
    CArray<int> array;
    Fill(array, {1, 2, 3});
    const CArray<int>& constant = array;
    // Inserting at 3, the end, would be valid, so 4 is the first bad position. RemoveAt(2, 2)
    // starts on an element but runs past the end. Negative counts are refused as well.
    const std::function<void()> misuses[] = {
        [&] { constant.GetAt(3); },
        [&] { constant.GetAt(-1); },
        [&] { array.ElementAt(3); },
        [&] { array[-1] = 0; },
        [&] { array.SetAt(3, 0); },
        [&] { array.InsertAt(4, 0); },
        [&] { array.InsertAt(-1, 0); },
        [&] { array.RemoveAt(2, 2); },
        [&] { array.RemoveAt(-1); },
        [&] { array.RemoveAt(0, -1); },
        [&] { array.InsertAt(0, 0, -1); },
        [&] { array.SetSize(-1); },
    };
    for (size_t i = 0; i < sizeof(misuses) / sizeof(misuses[0]); ++i)
    {
        SCOPED_TRACE(i);
        EXPECT_THROW(misuses[i](), std::out_of_range);
        // The misuses share one array, so this also makes sure that each starts from unchanged
        // contents.
        EXPECT_EQ(Contents(array), std::vector<int>({1, 2, 3}));
    }
}

TEST(CStringArrayTest, HoldsCopiesOfTheTexts)
{
    CStringArray texts;
    char buffer[] = "first";
    texts.Add(buffer);
    // Changing the buffer after Add must not reach the stored text.
    buffer[0] = 'F';
    texts.Add(CString("third"));
    texts.InsertAt(1, "second");
    ASSERT_EQ(texts.GetSize(), 3);
    EXPECT_STREQ(texts[0], "first");
    EXPECT_STREQ(texts[1], "second");
    EXPECT_STREQ(texts.GetAt(2), "third");
    texts.RemoveAt(0);
    EXPECT_STREQ(texts[0], "second");
}

TEST(CPtrArrayTest, HoldsPointersWithoutOwningThem)
{
    int a = 1, b = 2;
    CPtrArray pointers;
    pointers.Add(&a);
    pointers.InsertAt(0, &b);
    // Growing the array adds a null pointer at index 2.
    pointers.SetSize(3);
    EXPECT_EQ(pointers[0], &b);
    EXPECT_EQ(pointers[1], &a);
    EXPECT_EQ(pointers[2], nullptr);
}
