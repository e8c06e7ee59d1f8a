// Strengthening types: names, grade and bar tables, dialog rows, copies, the
// list record byte for byte and under every truncation, labels and the
// report block of a wall's strengthening.
#include <gtest/gtest.h>

#include <GoxData/goxGrade.h>
#include <afx/standin.h>
#include <goxCmdMng/standin.h>
#include <win/standin.h>

#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGGJSJMC.h>
#include <kivelt/qtJGGJXSJ.h>
#include <kivelt/qtJGHNTBQ.h>
#include <kivelt/qtJGSNSJMC.h>
#include <kivelt/qtJGType.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveIO.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::AppendDouble;
using testsupport::AppendInt;

std::wstring Blanks(size_t n) { return std::wstring(n, L' '); }
const std::wstring kIndent = Blanks(8);

// Bytes of a text in the report code page.
std::string Ansi(const wchar_t* text) {
    const int wide = static_cast<int>(std::wcslen(text));
    if (wide == 0)
        return {};
    const int n = WideCharToMultiByte(CP_THREAD_ACP, 0, text, wide, nullptr, 0, nullptr, nullptr);
    std::string out(static_cast<size_t>(n), '\0');
    WideCharToMultiByte(CP_THREAD_ACP, 0, text, wide, out.data(), n, nullptr, nullptr);
    return out;
}

// A list that deletes its types.
struct TypeList {
    std::vector<qtJGType*> v;
    TypeList() = default;
    TypeList(const TypeList&) = delete;
    TypeList& operator=(const TypeList&) = delete;
    ~TypeList() { qtJGType::ClearJGType(v); }
};

// A type of that code from a dialog row.
std::unique_ptr<qtJGType> Make(int code, std::initializer_list<int> rest, int id = 1, const wchar_t* name = L"") {
    int row[qtJGType::kRowSize] = {code - 1};
    int i = 1;
    for (int v : rest)
        row[i++] = v;
    std::unique_ptr<qtJGType> t(qtJGType::CreateByType(code));
    EXPECT_EQ(t->SetData(row), 1);
    t->SetID(id);
    t->SetName(name);
    return t;
}

std::vector<std::wstring> Lines(const CStringArray& a) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.emplace_back(a[i].GetString());
    return out;
}

class JGType : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AfxInitApps(), 0);
        g = qtGlobalData::Global();
        ASSERT_NE(g, nullptr);
    }
    void TearDown() override {
        if (g)
            qtJGType::ClearJGType(g->GetJGType());
        AfxTermApps();
        cmdmng::ResetAll();
    }

    Bytes StoreList(std::vector<qtJGType*>& types, int* result = nullptr) {
        return testsupport::StoreToBytes(dir, [&](CArchive& ar) {
            const int r = qtJGType::SerializeVec(types, ar);
            if (result)
                *result = r;
        });
    }
    // Loads a list; returns the result, -1 for an archive exception.
    int LoadList(const Bytes& bytes, std::vector<qtJGType*>& types) {
        int r = -2;
        testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) {
            try {
                r = qtJGType::SerializeVec(types, ar);
            } catch (const CArchiveException& e) {
                EXPECT_EQ(e.m_cause, CArchiveException::endOfFile);
                r = -1;
            }
        });
        return r;
    }

    testsupport::TempDir dir;
    qtGlobalData* g = nullptr;
};

// ---------------------------------------------------------------- names and tables

TEST(JGTypeTables, NamesPlainAndPaddedToTwentyBytes) {
    struct Case {
        int code;
        const wchar_t* plain;
        size_t blanks;
    };
    const Case cases[] = {{1, L"水泥砂浆面层", 8},
                          {2, L"钢筋网砂浆面层", 6},
                          {3, L"钢筋混凝土板墙", 6},
                          {4, L"钢绞线网—聚合物砂浆", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_STREQ(qtJGType::GetTypeString(c.code, 0), c.plain);
        const std::wstring padded = qtJGType::GetTypeString(c.code, 1);
        EXPECT_EQ(padded, Blanks(c.blanks) + c.plain);
        EXPECT_EQ(Ansi(padded.c_str()).size(), 20u);
        std::unique_ptr<qtJGType> t(qtJGType::CreateByType(c.code));
        ASSERT_NE(t, nullptr);
        EXPECT_EQ(t->GetType(), c.code);
        EXPECT_STREQ(t->GetTypeString(), c.plain);
    }
    for (int code : {0, 5, -1}) {
        EXPECT_STREQ(qtJGType::GetTypeString(code, 0), L"");
        EXPECT_STREQ(qtJGType::GetTypeString(code, 1), L"");
        EXPECT_EQ(qtJGType::CreateByType(code), nullptr);
    }
}

TEST(JGTypeTables, GradesAndBarClassesFallBackOutsideTheirTables) {
    const int mortar[] = {10, 15, 30, 35};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(qtJGType::GetMCGradeMFromJG(i), mortar[i]);
        EXPECT_EQ(qtJGSNSJMC::GetRMByIndex(i), static_cast<float>(mortar[i]));
        EXPECT_EQ(qtJGGJXSJ::GetRMByIndex(i), static_cast<float>(mortar[i]));
    }
    const int concrete[] = {15, 20, 25, 30, 35};
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(qtJGHNTBQ::GetRMByIndex(i), static_cast<float>(concrete[i]));
    for (int other : {-1, 4, 9}) {
        EXPECT_EQ(qtJGType::GetMCGradeStringM(other), L"M10");
        EXPECT_EQ(qtJGSNSJMC::GetRMByIndex(other), 10.0f);
    }
    EXPECT_EQ(qtJGType::GetMCGradeStringM(0), L"M10");
    EXPECT_EQ(qtJGType::GetMCGradeStringM(3), L"M35");
    EXPECT_EQ(qtJGType::GetMCGradeStringC(4), L"C35");
    for (int other : {-1, 5, 9}) {
        EXPECT_EQ(qtJGType::GetMCGradeStringC(other), L"C20");
        EXPECT_EQ(qtJGType::GetMCGradeCFromJG(other), 20);
    }

    // Bar classes follow the host's grade codes (docs/host-model.md: 1
    // HPB235, 2 HRB335, 3 HRB400, 4 RRB400, 5 HRB500, 6 HPB300); the
    // dialog's bar list is HPB235, HRB335, HRB400 at positions 0..2.
    struct Bar {
        int barClass;
        int hostCode;
        const wchar_t* name;
    };
    const Bar table[] = {{0, 1, L"HPB235"}, {1, 2, L"HRB335"}, {2, 3, L"HRB400"}, {3, 4, L"RRB400"},
                         {4, 5, L"HRB500"}, {-1, 6, L"HPB300"}, {5, 6, L"HPB300"}, {9, 6, L"HPB300"}};
    for (const Bar& b : table) {
        EXPECT_EQ(qtJGType::GetGoxBarGradeFromJG(b.barClass), b.hostCode) << b.barClass;
        EXPECT_EQ(std::wstring(qtJGType::GetBarGradeString(b.barClass).GetString()), b.name) << b.barClass;
    }
}

// ---------------------------------------------------------------- dialog rows

TEST(JGTypeRows, RowsOfEachKindRoundTripWithTheirGradeOffset) {
    struct Case {
        int code;
        int gradeOffset;
        int lastPosition;  // positions written by GetData
    };
    const Case cases[] = {{1, 5, 3}, {2, 5, 9}, {3, 0, 9}, {4, 7, 9}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.code);
        const int in[qtJGType::kRowSize] = {c.code - 1, 40, c.gradeOffset + 2, 20, 6, 300, 1, 8, 250, 2};
        std::unique_ptr<qtJGType> t(qtJGType::CreateByType(c.code));
        ASSERT_EQ(t->SetData(in), 1);
        EXPECT_EQ(t->GetThick(), 40.0);
        int out[qtJGType::kRowSize];
        std::fill(out, out + qtJGType::kRowSize, -7);
        ASSERT_EQ(t->GetData(out), 1);
        for (int i = 0; i <= c.lastPosition; ++i)
            EXPECT_EQ(out[i], in[i]) << "position " << i;
        for (int i = c.lastPosition + 1; i < qtJGType::kRowSize; ++i)
            EXPECT_EQ(out[i], -7) << "position " << i;
    }
    // Grade index 2 is M30 for the mortar kinds and C25 for the slab wall.
    EXPECT_EQ(Make(1, {40, 7, 20})->GetRM(), 30.0);
    EXPECT_EQ(Make(3, {40, 2, 25})->GetRM(), 25.0);
    EXPECT_EQ(Make(4, {25, 9, 20})->GetRM(), 30.0);
}

TEST(JGTypeRows, UnitWeightIsTruncatedOnTheWayThroughARow) {
    // A cement-mortar layer read from a file with a unit weight of 20.6.
    Bytes bytes;
    AppendInt(bytes, 1);
    AppendInt(bytes, 1);
    bytes.push_back(0);
    AppendInt(bytes, 1);  // grade index: M15
    AppendInt(bytes, 35);
    float w = 20.6f;
    unsigned char raw[4];
    std::memcpy(raw, &w, 4);
    bytes.insert(bytes.end(), raw, raw + 4);
    for (int i = 0; i < 5; ++i)
        AppendInt(bytes, 0);
    for (int i = 0; i < 5; ++i)
        AppendDouble(bytes, 0.0);
    testsupport::TempDir dir;
    qtJGSNSJMC t;
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { ASSERT_EQ(t.Serialize(ar), 1); });
    EXPECT_FLOAT_EQ(t.GetLayer().m_fWeight, 20.6f);

    int row[qtJGType::kRowSize] = {};
    t.GetData(row);
    qtJGSNSJMC back;
    back.SetData(row);
    EXPECT_EQ(back.GetLayer().m_nGrade, 1);
    EXPECT_EQ(back.GetLayer().m_nThick, 35);
    EXPECT_EQ(back.GetLayer().m_fWeight, 20.0f);
}

TEST(JGTypeRows, SetJGTypeSkipsRowsOfNoKindAndNumbersTheRest) {
    int rows[qtJGType::kMaxRows][qtJGType::kRowSize] = {};
    rows[0][0] = 0;
    rows[0][1] = 40;
    rows[1][0] = 7;
    rows[2][0] = 2;
    rows[2][1] = 60;
    TypeList list;
    list.v.push_back(qtJGType::CreateByType(1));  // replaced
    qtJGType::SetJGType(list.v, rows, 3);
    ASSERT_EQ(list.v.size(), 2u);
    EXPECT_EQ(list.v[0]->GetType(), 1);
    EXPECT_EQ(list.v[0]->GetID(), 1);
    EXPECT_EQ(list.v[0]->GetThick(), 40.0);
    EXPECT_EQ(list.v[1]->GetType(), 3);
    EXPECT_EQ(list.v[1]->GetID(), 2);
    EXPECT_EQ(list.v[1]->GetThick(), 60.0);

    qtJGType::SetJGType(list.v, rows, 0);
    EXPECT_TRUE(list.v.empty());
}

TEST(JGTypeRows, GetJGTypeFillsTheWholeTableAndStopsAtItsEnd) {
    int rows[qtJGType::kMaxRows][qtJGType::kRowSize];
    std::fill(&rows[0][0], &rows[0][0] + qtJGType::kMaxRows * qtJGType::kRowSize, 99);
    int n = -1;
    TypeList empty;
    qtJGType::GetJGType(rows, n, empty.v);
    EXPECT_EQ(n, 0);
    for (const auto& row : rows)
        for (int v : row)
            EXPECT_EQ(v, 0);

    // 25 types (as a file may hold): the first 20 have rows.
    TypeList many;
    for (int i = 0; i < 25; ++i)
        many.v.push_back(Make(1 + i % 4, {10 + i, 0, 20}, i + 1).release());
    qtJGType::GetJGType(rows, n, many.v);
    EXPECT_EQ(n, qtJGType::kMaxRows);
    EXPECT_EQ(rows[19][1], 29);
    EXPECT_EQ(rows[19][0], 3);

    // A null entry has no row: the rows stay in list order without a gap.
    TypeList gap;
    gap.v.push_back(Make(2, {30, 0, 20}).release());
    gap.v.push_back(nullptr);
    gap.v.push_back(Make(3, {70, 1, 25}).release());
    qtJGType::GetJGType(rows, n, gap.v);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(rows[1][0], 2);
    EXPECT_EQ(rows[1][1], 70);
    EXPECT_EQ(rows[2][0], 0);
}

// ---------------------------------------------------------------- copies and IDs

TEST(JGTypeCopy, CopyKeepsEveryFieldButNotTheOwner) {
    auto src = Make(2, {40, 6, 20, 6, 300, 1, 8, 250, 2}, 3, L"面层A");
    src->SetDataOwner(qtGlobalData::Global());
    std::unique_ptr<qtJGType> copy(qtJGType::CreateCopy(src.get()));
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->GetType(), 2);
    EXPECT_EQ(copy->GetID(), 3);
    EXPECT_EQ(copy->GetName(), L"面层A");
    EXPECT_EQ(copy->GetGJString(), src->GetGJString());
    EXPECT_EQ(copy->GetMCString(), src->GetMCString());
    EXPECT_EQ(copy->GetDataOwner(), nullptr);

    EXPECT_EQ(copy->CopyFrom(copy.get()), 1);
    EXPECT_EQ(copy->CopyFrom(nullptr), 0);
    // Another kind: refused, and the object keeps what it had.
    auto slab = Make(3, {80, 1, 25}, 9, L"板墙");
    EXPECT_EQ(copy->CopyFrom(slab.get()), 0);
    EXPECT_EQ(copy->GetID(), 3);
    EXPECT_EQ(copy->GetName(), L"面层A");

    EXPECT_EQ(qtJGType::CreateCopy(nullptr), nullptr);

    TypeList from, to;
    from.v.push_back(src.release());
    from.v.push_back(slab.release());
    to.v.push_back(qtJGType::CreateByType(4));
    qtJGType::CopyJGType(to.v, from.v);
    ASSERT_EQ(to.v.size(), 2u);
    EXPECT_NE(to.v[0], from.v[0]);
    EXPECT_EQ(to.v[1]->GetType(), 3);
    EXPECT_EQ(to.v[1]->GetID(), 9);
    EXPECT_EQ(to.v[1]->GetMCString(), L"80/C20");
}

TEST(JGTypeCopy, ValidIDsAreOneAndAboveOnNonNullEntries) {
    TypeList list;
    list.v.push_back(Make(1, {40, 0, 20}, 0).release());
    list.v.push_back(nullptr);
    list.v.push_back(Make(1, {40, 0, 20}, 2).release());
    EXPECT_EQ(qtJGType::IsValidID(0, list.v), 0);
    EXPECT_EQ(qtJGType::IsValidID(-1, list.v), 0);
    EXPECT_EQ(qtJGType::IsValidID(1, list.v), 0);
    EXPECT_EQ(qtJGType::IsValidID(2, list.v), 1);
}

// ---------------------------------------------------------------- the list record

TEST_F(JGType, ListRecordHasTheDocumentedBytes) {
    TypeList list;
    list.v.push_back(Make(1, {40, 6, 20}, 1, L"加固A").release());
    list.v.push_back(Make(3, {80, 1, 25, 8, 200, 1, 6, 250, 2}, 2).release());
    int r = 0;
    const Bytes stored = StoreList(list.v, &r);
    EXPECT_EQ(r, 1);

    Bytes expected;
    AppendInt(expected, 2);  // count
    // Code-1 entry: code, ID, code, name, grade, thickness, weight, reserved.
    AppendInt(expected, 1);
    AppendInt(expected, 1);
    AppendInt(expected, 1);
    const std::string name = Ansi(L"加固A");
    ASSERT_EQ(name.size(), 5u);
    expected.push_back(5);
    expected.insert(expected.end(), name.begin(), name.end());
    auto appendFloat = [&](float f) {
        unsigned char raw[4];
        std::memcpy(raw, &f, 4);
        expected.insert(expected.end(), raw, raw + 4);
    };
    AppendInt(expected, 1);  // grade index (row 6 - 5)
    AppendInt(expected, 40);
    appendFloat(20.0f);
    for (int i = 0; i < 5; ++i)
        AppendInt(expected, 0);
    for (int i = 0; i < 5; ++i)
        AppendDouble(expected, 0.0);
    // Code-3 entry with its bars.
    AppendInt(expected, 3);
    AppendInt(expected, 2);
    AppendInt(expected, 3);
    expected.push_back(0);
    AppendInt(expected, 1);
    AppendInt(expected, 80);
    appendFloat(25.0f);
    appendFloat(8.0f);
    AppendInt(expected, 200);
    AppendInt(expected, 1);
    appendFloat(6.0f);
    AppendInt(expected, 250);
    AppendInt(expected, 2);
    for (int i = 0; i < 5; ++i)
        AppendInt(expected, 0);
    for (int i = 0; i < 5; ++i)
        AppendDouble(expected, 0.0);
    EXPECT_EQ(stored, expected);
}

TEST_F(JGType, ListOfEveryKindReadsBackFieldForField) {
    TypeList list;
    list.v.push_back(Make(1, {40, 6, 20}, 1, L"水泥砂浆").release());
    list.v.push_back(Make(2, {45, 5, 22, 6, 300, 0, 6, 250, 1}, 2, L"钢筋网").release());
    list.v.push_back(Make(3, {80, 3, 25, 10, 200, 2, 8, 150, 1}, 3).release());
    list.v.push_back(Make(4, {25, 8, 21, 3, 50, 1, 2, 40, 0}, 4, L"GJX").release());
    const Bytes stored = StoreList(list.v);

    qtGlobalData model;
    qtGlobalData::SetPtrWhenReadFile(&model);
    TypeList back;
    back.v.push_back(qtJGType::CreateByType(2));  // emptied by the read
    const int r = LoadList(stored, back.v);
    qtGlobalData::SetPtrWhenReadFile(nullptr);
    ASSERT_EQ(r, 1);
    ASSERT_EQ(back.v.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        const qtJGType* a = list.v[i];
        const qtJGType* b = back.v[i];
        ASSERT_NE(b, nullptr);
        EXPECT_EQ(b->GetType(), a->GetType());
        EXPECT_EQ(b->GetID(), a->GetID());
        EXPECT_EQ(b->GetName(), a->GetName());
        EXPECT_EQ(b->GetDataOwner(), &model);
        int ra[qtJGType::kRowSize] = {}, rb[qtJGType::kRowSize] = {};
        a->GetData(ra);
        b->GetData(rb);
        for (int k = 0; k < qtJGType::kRowSize; ++k)
            EXPECT_EQ(ra[k], rb[k]) << "position " << k;
    }
    // The same list stored again gives the same bytes.
    EXPECT_EQ(StoreList(back.v), stored);
}

TEST_F(JGType, EveryTruncationOfAListFailsCleanly) {
    TypeList list;
    list.v.push_back(Make(2, {45, 5, 22, 6, 300, 0, 6, 250, 1}, 1, L"钢筋网").release());
    list.v.push_back(Make(4, {25, 8, 21, 3, 50, 1, 2, 40, 0}, 2).release());
    const Bytes stored = StoreList(list.v);
    for (size_t n = 0; n < stored.size(); ++n) {
        SCOPED_TRACE(n);
        TypeList back;
        const Bytes cut(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(n));
        const int r = LoadList(cut, back.v);
        EXPECT_TRUE(r == -1 || r == 0) << r;
        // Whatever stayed is a whole object or null; never more than stored.
        EXPECT_LE(back.v.size(), 2u);
    }
}

TEST_F(JGType, DamagedListsAreRefused) {
    TypeList list;
    list.v.push_back(Make(1, {40, 6, 20}, 1).release());
    list.v.push_back(Make(3, {80, 1, 25, 8, 200, 1, 6, 250, 2}, 2).release());
    const Bytes stored = StoreList(list.v);
    const size_t secondCode = 4 + 4 + 4 + 4 + 1 + 12 + 60;

    {  // A second entry of code 7: the first stays, the second is null.
        Bytes bad = stored;
        bad[secondCode] = 7;
        TypeList back;
        EXPECT_EQ(LoadList(bad, back.v), 0);
        ASSERT_EQ(back.v.size(), 2u);
        ASSERT_NE(back.v[0], nullptr);
        EXPECT_EQ(back.v[0]->GetType(), 1);
        EXPECT_EQ(back.v[1], nullptr);
    }
    {  // The record's own code disagrees with the code before it.
        Bytes bad = stored;
        bad[secondCode + 8] = 2;
        TypeList back;
        EXPECT_EQ(LoadList(bad, back.v), 0);
    }
    {  // A count the file cannot hold: nothing is made.
        Bytes bad = stored;
        bad[0] = 0xFF;
        bad[1] = 0xFF;
        bad[2] = 0xFF;
        bad[3] = 0x7F;
        TypeList back;
        EXPECT_EQ(LoadList(bad, back.v), 0);
        EXPECT_TRUE(back.v.empty());
    }
    {  // A negative count reads as an empty list.
        Bytes bad;
        AppendInt(bad, -3);
        TypeList back;
        EXPECT_EQ(LoadList(bad, back.v), 1);
        EXPECT_TRUE(back.v.empty());
    }
}

TEST_F(JGType, AGradeOfTheLargestIntIsLeftOutWithItsReason) {
    // A slab wall whose grade index reads 2^31 - 1: turning it into the
    // dialog's grade position must not overflow; the type is refused with a
    // line naming it and the grade, and the mortar layer after it is kept.
    TypeList list;
    list.v.push_back(Make(3, {80, 1, 25, 8, 200, 1, 6, 250, 2}, 1).release());
    list.v.push_back(Make(1, {40, 6, 20}, 2).release());
    Bytes bytes = StoreList(list.v);
    const size_t grade = 4 + 4 + 4 + 4 + 1;  // count, code, ID, code, empty name
    for (const size_t offset : {size_t{0}, size_t{1}, size_t{2}})
        bytes[grade + offset] = 0xFF;
    bytes[grade + 3] = 0x7F;
    for (const int code : {1, 2, 4}) {
        SCOPED_TRACE(code);
        // The mortar kinds add their offset to the grade: the same refusal.
        TypeList one;
        one.v.push_back(code == 2 ? Make(2, {45, 5, 22, 6, 300, 0, 6, 250, 1}, 1).release()
                                  : Make(code, {25, 7, 21, 3, 50, 1, 2, 40, 0}, 1).release());
        Bytes b = StoreList(one.v);
        for (size_t k = 0; k < 3; ++k)
            b[grade + k] = 0xFF;
        b[grade + 3] = 0x7F;
        std::vector<CString> skipped;
        TypeList back;
        testsupport::LoadFromBytes(dir, b, [&](CArchive& ar) { EXPECT_EQ(qtJGType::SerializeVec(back.v, ar, &skipped), 1); });
        EXPECT_TRUE(back.v.empty());
        ASSERT_EQ(skipped.size(), 1u);
        EXPECT_NE(skipped[0].Find(L"面层强度等级序号"), -1);
    }
    std::vector<CString> skipped;
    std::vector<int> skippedIDs;
    TypeList back;
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) {
        EXPECT_EQ(qtJGType::SerializeVec(back.v, ar, &skipped, &skippedIDs), 1);
    });
    ASSERT_EQ(back.v.size(), 1u);
    EXPECT_EQ(back.v[0]->GetType(), 1);
    EXPECT_EQ(back.v[0]->GetID(), 2);
    ASSERT_EQ(skipped.size(), 1u);
    const std::wstring line = skipped[0].GetString();
    EXPECT_NE(line.find(L"第1种加固类型"), std::wstring::npos) << win::ToAnsi(line, CP_UTF8);
    EXPECT_NE(line.find(L"面层强度等级序号应在0～8之间"), std::wstring::npos) << win::ToAnsi(line, CP_UTF8);
    EXPECT_EQ(skippedIDs, std::vector<int>{1});
}

TEST_F(JGType, NullEntriesAreLeftOutOfTheRecord) {
    TypeList list;
    list.v.push_back(nullptr);
    list.v.push_back(Make(1, {40, 6, 20}, 2).release());
    int r = 0;
    const Bytes stored = StoreList(list.v, &r);
    EXPECT_EQ(r, 1);
    TypeList back;
    ASSERT_EQ(LoadList(stored, back.v), 1);
    ASSERT_EQ(back.v.size(), 1u);
    EXPECT_EQ(back.v[0]->GetID(), 2);
}

// ---------------------------------------------------------------- labels

TEST(JGTypeLabels, LayerBarAndShowStrings) {
    auto mortar = Make(1, {40, 5, 20}, 2);
    EXPECT_EQ(mortar->GetMCString(), L"40/M10");
    EXPECT_EQ(mortar->GetGJString(), L"");
    EXPECT_EQ(mortar->GetShowString(1, 1, 1), L"2/40/M10");
    EXPECT_EQ(mortar->GetShowString(0, 0, 0), L"");
    EXPECT_EQ(mortar->GetShowString(0, 1, 1), L"");

    auto mesh = Make(2, {45, 6, 22, 6, 300, 0, 6, 250, 1}, 3, L"甲");
    EXPECT_EQ(mesh->GetMCString(), L"45/M15");
    EXPECT_EQ(mesh->GetGJString(), L"V6@300 H6@250");
    EXPECT_EQ(mesh->GetShowString(1, 1, 1), L"3/45/M15\\PV6@300 H6@250\\P甲");
    EXPECT_EQ(mesh->GetShowString(0, 1, 0), L"V6@300 H6@250");
    std::vector<CString> parts;
    mesh->GetShowString(parts, 1, 0, 1);
    ASSERT_EQ(parts.size(), 2u);
    EXPECT_EQ(parts[0], L"3/45/M15");
    EXPECT_EQ(parts[1], L"甲");

    EXPECT_EQ(Make(3, {60, 1, 25, 8, 200, 1, 8, 200, 1}, 1)->GetMCString(), L"60/C20");
    auto strand = Make(4, {25, 8, 21, 3, 50, 1, 2, 40, 0}, 4);
    EXPECT_EQ(strand->GetMCString(), L"25");
    EXPECT_EQ(strand->GetGJString(), L"");
    EXPECT_EQ(strand->GetShowString(1, 1, 0), L"4/25");
    EXPECT_DOUBLE_EQ(dynamic_cast<qtJGGJXSJ*>(strand.get())->GetBarDist(), 50.0);
}

// ---------------------------------------------------------------- report block

TEST(JGTypeReport, WallWithoutStrengtheningHasTwoLines) {
    CStringArray lines;
    qtJGType::GetScriptString(lines, static_cast<const qtJGType*>(nullptr), 0, 1);
    EXPECT_EQ(Lines(lines), (std::vector<std::wstring>{kIndent + L"墙段加固信息:\n", kIndent + L"本墙段未加固\n"}));
    lines.RemoveAll();
    qtJGType::GetScriptString(lines, static_cast<const qtJGType*>(nullptr), 1, 0);
    EXPECT_EQ(Lines(lines), (std::vector<std::wstring>{L"墙段加固信息:\n", L"本墙段未加固\n"}));
}

TEST(JGTypeReport, BlocksOfEachKind) {
    const std::wstring& in = kIndent;
    auto head = [&](int code, const wchar_t* faces) {
        return std::vector<std::wstring>{in + L"墙段加固信息:\n",
                                         in + L"加固方式:" + Blanks(16) + qtJGType::GetTypeString(code, 1) + L"\n",
                                         in + L"加固面数:" + Blanks(32) + faces + L"\n"};
    };
    auto bars = [&](const std::wstring& dir, const wchar_t* grade, const wchar_t* dia, const wchar_t* dist,
                    size_t distBlanks) {
        return std::vector<std::wstring>{in + dir + L"钢筋类别:" + Blanks(26) + grade + L"\n",
                                         in + dir + L"钢筋直径:" + Blanks(28) + dia + L"mm\n",
                                         in + dir + L"钢筋间距:" + Blanks(distBlanks) + dist + L"mm\n"};
    };
    auto join = [](std::initializer_list<std::vector<std::wstring>> parts) {
        std::vector<std::wstring> out;
        for (const auto& p : parts)
            out.insert(out.end(), p.begin(), p.end());
        return out;
    };
    // Bar classes 0, 1, 2 are the dialog's HPB235, HRB335, HRB400.
    const std::wstring g0 = L"HPB235", g1 = L"HRB335", g2 = L"HRB400";

    CStringArray lines;
    auto mortar = Make(1, {40, 6, 20});
    qtJGType::GetScriptString(lines, mortar.get(), 0, 0);
    EXPECT_EQ(Lines(lines), join({head(1, L"单面"),
                                  {in + L"面层材料强度等级:" + Blanks(25) + L"M15\n",
                                   in + L"面层厚度:" + Blanks(31) + L" 40mm\n"}}));

    lines.RemoveAll();
    auto mesh = Make(2, {45, 5, 22, 6, 300, 0, 8, 50, 1});
    qtJGType::GetScriptString(lines, mesh.get(), 0, 1);
    EXPECT_EQ(Lines(lines), join({head(2, L"双面"),
                                  {in + L"面层材料强度等级:" + Blanks(25) + L"M10\n",
                                   in + L"面层厚度:" + Blanks(29) + L" 45mm\n"},
                                  bars(L"竖向", g0.c_str(), L" 6", L"300", 25),
                                  bars(L"水平", g1.c_str(), L" 8", L" 50", 25)}));

    lines.RemoveAll();
    auto slab = Make(3, {100, 3, 25, 12, 200, 2, 10, 150, 1});
    qtJGType::GetScriptString(lines, slab.get(), 0, 1);
    EXPECT_EQ(Lines(lines), join({head(3, L"双面"),
                                  {in + L"面层材料强度等级:" + Blanks(25) + L"C30\n",
                                   in + L"面层厚度:" + Blanks(31) + L"100mm\n"},
                                  bars(L"竖向", g2.c_str(), L"12", L"200", 27),
                                  bars(L"水平", g1.c_str(), L"10", L"150", 27)}));

    lines.RemoveAll();
    auto strand = Make(4, {25, 8, 21, 3, 50, 1, 2, 40, 0});
    qtJGType::GetScriptString(lines, strand.get(), 1, 0);
    EXPECT_EQ(Lines(lines), (std::vector<std::wstring>{
                                L"墙段加固信息:\n",
                                L"加固方式:" + Blanks(16) + L"钢绞线网—聚合物砂浆\n",
                                L"加固面数:" + Blanks(32) + L"单面\n",
                                L"面层厚度:" + Blanks(33) + L" 25mm\n",
                                L"钢筋网片直径:" + Blanks(20) + L"2.4(6×7+IWS)\n",
                                L"钢筋网间距:" + Blanks(31) + L" 50mm\n"}));

    // Strand class 3 has no strand description: the label and its blanks only.
    lines.RemoveAll();
    auto other = Make(4, {25, 8, 21, 3, 50, 3, 2, 40, 0});
    other->GetScriptString(lines, 0);
    ASSERT_EQ(lines.GetSize(), 3);
    EXPECT_EQ(std::wstring(lines[1].GetString()), in + L"钢筋网片直径:" + Blanks(20) + L"\n");
}

TEST_F(JGType, BlockByIDLooksInTheCurrentModel) {
    auto& types = g->GetJGType();
    qtJGType::ClearJGType(types);
    types.push_back(Make(1, {40, 5, 20}, 1).release());
    types.push_back(Make(3, {60, 1, 25, 8, 200, 1, 8, 200, 1}, 2).release());
    EXPECT_EQ(g->GetJGTypeByID(2), types[1]);
    EXPECT_EQ(g->GetJGTypeByID(3), nullptr);

    CStringArray lines;
    qtJGType::GetScriptString(lines, 2, 1, 1);
    ASSERT_GE(lines.GetSize(), 3);
    EXPECT_EQ(std::wstring(lines[1].GetString()), L"加固方式:" + Blanks(16) + L"      钢筋混凝土板墙\n");
    lines.RemoveAll();
    qtJGType::GetScriptString(lines, 5, 1, 1);
    EXPECT_EQ(lines.GetSize(), 2);
}

}  // namespace
