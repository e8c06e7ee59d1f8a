#include <gtest/gtest.h>

#include <kivelt/qtGlobalData.h>
#include <kivelt/qtObject.h>
#include <kivelt/qtVersion.h>

#include "ArchiveIO.h"

using testsupport::TempDir;

TEST(qtVersion, CompareToDecidesOnTheFirstDifferingField) {
    struct Case {
        qtVersion a, b;
        _COMPARE_RESULT expected;
    };
    const Case cases[] = {
        {qtVersion(2016, 120), qtVersion(2015, 1226), COMPARE_GREATER},  // year decides, not 120 < 1226
        {qtVersion(2015, 1226), qtVersion(2016, 120), COMPARE_LESS},
        {qtVersion(2016, 225), qtVersion(2016, 225), COMPARE_EQUAL},
        {qtVersion(2016, 225), qtVersion(2016, 220), COMPARE_GREATER},
        {qtVersion(1, 0, 0, 0, 5), qtVersion(1, 0, 0, 0, 6), COMPARE_LESS},
        {qtVersion(0, 0, 0, 0, 9), qtVersion(1, 0, 0, 0, 3), COMPARE_LESS},  // first number 0 is older
        {qtVersion(0xFFFFFFFFu, 0), qtVersion(1, 0), COMPARE_GREATER},      // compared unsigned
        {qtVersion(2016, 225), qtVersion(1, 0, 0, 0, 9), COMPARE_GREATER},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.a.CompareTo(c.b), c.expected) << c.a.GetAt(0) << "," << c.a.GetAt(1) << " vs " << c.b.GetAt(0);
}

TEST(qtVersion, BuiltFromADateNumber) {
    EXPECT_EQ(qtVersion(20151225), qtVersion(2015, 1225, 0, 0, 0));
    EXPECT_EQ(qtVersion(20160225), kVer2016_225);
    EXPECT_EQ(qtGlobalData::gVersionNo, kVer2016_225);
}

TEST(qtVersion, SerializesFiveLittleEndianWords) {
    TempDir dir;
    qtVersion v(2016, 225, 1, 2, 3);
    const auto bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) { v.Serialize(ar); });
    const std::vector<unsigned char> expected = {0xE0, 0x07, 0, 0, 0xE1, 0, 0, 0, 1, 0, 0, 0, 2, 0, 0, 0, 3, 0, 0, 0};
    EXPECT_EQ(bytes, expected);
    qtVersion back;
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { back.Serialize(ar); });
    EXPECT_EQ(back, v);
}

class qtObjectTest : public ::testing::Test {
protected:
    void SetUp() override { qtGlobalData::InitInstance(); }
    void TearDown() override {
        qtGlobalData::SetPtrWhenReadFile(nullptr);
        qtGlobalData::ExitInstance();
    }
    TempDir dir;
};

TEST_F(qtObjectTest, SerializeRefusesADifferentStoredIdAndKeepsItsOwn) {
    qtObject stored;
    stored.SetID(7);
    const auto bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(stored.Serialize(ar), 1); });
    ASSERT_EQ(bytes.size(), 4u);

    qtObject same;
    same.SetID(7);
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { EXPECT_EQ(same.Serialize(ar), 1); });

    qtObject other;
    other.SetID(3);
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { EXPECT_EQ(other.Serialize(ar), 0); });
    EXPECT_EQ(other.GetID(), 3);
}

TEST_F(qtObjectTest, SerializeForCreateTakesTheModelBeingReadAsOwner) {
    qtObject stored;
    stored.SetID(42);
    const auto bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) { stored.SerializeForCreate(ar); });

    // No model is being read: the owner stays null and DataOwner answers the current model.
    qtObject a;
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { EXPECT_EQ(a.SerializeForCreate(ar), 1); });
    EXPECT_EQ(a.GetID(), 42);
    EXPECT_EQ(a.GetDataOwner(), nullptr);
    EXPECT_EQ(a.DataOwner(), qtGlobalData::Global());
    ASSERT_NE(qtGlobalData::Global(), nullptr);

    qtGlobalData reading;
    qtGlobalData::SetPtrWhenReadFile(&reading);
    qtObject b;
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { b.SerializeForCreate(ar); });
    EXPECT_EQ(b.GetDataOwner(), &reading);
    EXPECT_EQ(b.DataOwner(), &reading);
}

TEST_F(qtObjectTest, CopyKeepsIdAndOwner) {
    qtGlobalData owner;
    qtObject a;
    a.SetID(5);
    a.SetDataOwner(&owner);
    qtObject b(a);
    qtObject c;
    c = a;
    EXPECT_EQ(b.GetID(), 5);
    EXPECT_EQ(c.GetDataOwner(), &owner);
}

TEST(qtObjectString, PrefixFormsAtTheirBoundaries) {
    TempDir dir;
    struct Case {
        size_t length;
        std::vector<unsigned char> prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {1, {0x01}},
        {254, {0xFE}},
        {255, {0xFF, 0xFF, 0x00}},
        {65533, {0xFF, 0xFD, 0xFF}},
        {65534, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}},
        {70000, {0xFF, 0xFF, 0xFF, 0x70, 0x11, 0x01, 0x00}},
    };
    for (const auto& c : cases) {
        CString text(std::wstring(c.length, L'a').c_str());
        const auto bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) { qtObject::SerializeString(ar, text); });
        ASSERT_EQ(bytes.size(), c.prefix.size() + c.length) << c.length;
        EXPECT_EQ(std::vector<unsigned char>(bytes.begin(), bytes.begin() + static_cast<long>(c.prefix.size())), c.prefix)
            << c.length;
        CString back(L"previous");
        testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { qtObject::SerializeString(ar, back); });
        EXPECT_EQ(back, text) << c.length;
    }
}

TEST(qtObjectString, StoresAnsiBytesAndReadsTheWideFormToo) {
    TempDir dir;
    CString text(L"墙A1");
    const auto narrow = testsupport::StoreToBytes(dir, [&](CArchive& ar) { qtObject::SerializeString(ar, text); });
    // GBK: 墙 = C7 BD.
    const std::vector<unsigned char> expected = {0x04, 0xC7, 0xBD, 'A', '1'};
    EXPECT_EQ(narrow, expected);

    // A text stored in the archive's wide form loads as well.
    const auto wide = testsupport::StoreToBytes(dir, [&](CArchive& ar) { ar << text; });
    ASSERT_GE(wide.size(), 3u);
    EXPECT_EQ(wide[0], 0xFF);
    CString back;
    testsupport::LoadFromBytes(dir, wide, [&](CArchive& ar) { qtObject::SerializeString(ar, back); });
    EXPECT_EQ(back, text);
}

TEST(qtObjectString, UnconvertibleNarrowTextLoadsEmpty) {
    TempDir dir;
    // 0x81 0x20 is not a GBK character.
    const std::vector<unsigned char> bytes = {0x02, 0x81, 0x20};
    CString back(L"previous");
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { qtObject::SerializeString(ar, back); });
    EXPECT_TRUE(back.IsEmpty());
}

TEST(qtObjectString, TruncatedTextRaisesEndOfFile) {
    TempDir dir;
    const std::vector<unsigned char> bytes = {0x05, 'a', 'b'};
    CString back;
    EXPECT_THROW(testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { qtObject::SerializeString(ar, back); }),
                 CArchiveException);
}
