/*
 * Exercises the array classes on short lists whose contents can be followed by hand. Each test
 * carries one array through a chain of calls, so every expected value depends on the steps before
 * it. Between them they cover growth past the end, self-append, refused indexes and pointer
 * elements.
 */
#include <afx.h>

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<CString> Items(const CStringArray& a) { return {a.begin(), a.end()}; }

TEST(CStringArray, ListOperations) {
    CStringArray lines;
    EXPECT_TRUE(lines.IsEmpty());
    EXPECT_EQ(lines.Add(L"第一行\n"), 0);
    EXPECT_EQ(lines.Add(CString(L"second\n")), 1);
    lines.InsertAt(1, L"middle\n");
    lines.InsertAt(5, L"far\n");  // past the end: the array grows to the index first
    EXPECT_EQ(lines.GetSize(), 6);
    EXPECT_EQ(lines.GetUpperBound(), 5);
    EXPECT_TRUE(lines[3].IsEmpty());
    EXPECT_EQ(lines.GetAt(5), L"far\n");
    // Drops the two empty strings, at 3 and 4, that the insertion at 5 had created.
    lines.RemoveAt(3, 2);
    EXPECT_EQ(Items(lines), (std::vector<CString>{L"第一行\n", L"middle\n", L"second\n", L"far\n"}));

    CStringArray more;
    more.Add(L"x");
    EXPECT_EQ(lines.Append(more), 4);
    // Returns the index of the first appended element, which is the old size, 5.
    EXPECT_EQ(lines.Append(lines), 5);  // appending itself doubles it
    EXPECT_EQ(lines.GetCount(), 10);
    lines.SetAt(0, L"first");
    lines[1] = L"mid";
    EXPECT_EQ(lines[0], L"first");
    EXPECT_EQ(lines[6], L"middle\n");  // the appended copy is its own
    lines.SetSize(2);
    EXPECT_EQ(Items(lines), (std::vector<CString>{L"first", L"mid"}));
    lines.RemoveAll();
    EXPECT_EQ(lines.GetSize(), 0);
}

TEST(CStringArray, IndexErrorsThrow) {
    CStringArray a;
    a.Add(L"only");
    EXPECT_THROW(a.GetAt(1), CInvalidArgException);
    EXPECT_THROW(a[-1], CInvalidArgException);
    EXPECT_THROW(a.SetAt(2, L"x"), CInvalidArgException);
    EXPECT_THROW(a.RemoveAt(0, 2), CInvalidArgException);
    EXPECT_THROW(a.InsertAt(-1, L"x"), CInvalidArgException);
    EXPECT_THROW(a.SetSize(-1), CInvalidArgException);
    // None of the refused calls may have changed the array.
    EXPECT_EQ(a.GetSize(), 1);
}

TEST(CArray, ValuesAndPointers) {
    CArray<int> v;
    v.SetSize(3);
    v.SetAt(2, 7);
    v.InsertAt(0, 5, 2);
    // The argument refers to an element of the array itself, so its value must survive any move of
    // the storage while the array grows.
    EXPECT_EQ(v.Add(v[0]), 5);
    const std::vector<int> expected{5, 5, 0, 0, 7, 5};
    EXPECT_EQ(std::vector<int>(v.GetData(), v.GetData() + v.GetSize()), expected);
    // Index 8 lies past the six elements, so the array grows to 9.
    v.SetAtGrow(8, 1);
    EXPECT_EQ(v.GetSize(), 9);
    EXPECT_THROW(v.GetAt(9), CInvalidArgException);

    CStdioFile a, b;
    CArray<CStdioFile*> files;
    files.Add(&a);
    files.Add(&b);
    EXPECT_EQ(files[1], &b);
    files.RemoveAt(0);
    EXPECT_EQ(files.GetAt(0), &b);
}

}  // namespace
