// User settings of small walls and columns: the two setting records byte
// for byte, their matching by position (49 mm kept, 51 mm dropped), the
// per-storey lists, the settings file under each version gate and every
// truncation, saves that never destroy the previous file, reads that never
// leave half a file behind, and settings that survive a new conversion.
#include <GoxData/builder.h>
#include <GoxData/goxModelFloor.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtColBarGroup.h>
#include <kivelt/qtColSet.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGSNSJMC.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtSWallSet.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtUserSet.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveIO.h"
#include "test_project_fixture.h"

namespace {

using Bytes = std::vector<unsigned char>;
using testsupport::AppendDouble;
using testsupport::AppendInt;

// The version of the result file being read, as its reader sets it.
struct ReadVersion : qtGlobalData {
    static void Set(const qtVersion& v) { SetFileVersion(v.GetAt(0), v.GetAt(1), v.GetAt(2), v.GetAt(3), v.GetAt(4)); }
};

// A strengthening type whose record cannot be written.
class UnwritableType : public qtJGSNSJMC {
public:
    int Serialize(CArchive& ar) override { return ar.IsStoring() ? 0 : qtJGSNSJMC::Serialize(ar); }
};

qtJGType* MortarType(int id, int thick = 40) {
    qtJGType* t = qtJGType::CreateByType(1);
    const int row[qtJGType::kRowSize] = {0, thick, 5, 20};
    t->SetData(row);
    t->SetID(id);
    return t;
}

qtSmallWall Wall(int storey, const gePoint2d& a, const gePoint2d& b) {
    qtSmallWall w;
    w.SetFloorID(storey);
    w.SetPoint(a, b);
    return w;
}

qtSWallSet WallSet(int storey, const gePoint2d& a, const gePoint2d& b) {
    qtSWallSet s;
    s.m_nFloor = storey;
    s.m_ptStart = a;
    s.m_ptEnd = b;
    return s;
}

// The four lists of the settings file; the types are deleted with them.
struct Lists {
    std::vector<std::vector<qtSWallSet>> walls;
    std::vector<qtJGType*> types;
    std::vector<std::vector<qtColSet>> cols;
    std::vector<qtColBarGroup> groups;
    Lists() = default;
    Lists(const Lists&) = delete;
    Lists& operator=(const Lists&) = delete;
    ~Lists() { qtJGType::ClearJGType(types); }

    // One type, settings on storeys 0 and 2, a column setting and two groups.
    void Fill() {
        types.push_back(MortarType(1));
        qtSWallSet a = WallSet(0, gePoint2d(0, 0), gePoint2d(6000, 0));
        a.m_nJGType = 1;
        a.m_nJGSide = 3;
        a.m_nCZQ = 0;
        qtSWallSet b = WallSet(2, gePoint2d(0, 4000), gePoint2d(0, 0));
        b.SetUserMat(7.5, 15.0);
        walls = {{a}, {}, {b}};
        qtColSet c;
        c.m_nFloor = 1;
        c.m_nCol = 3;
        c.m_nGoxCol = 12;
        c.m_nBarID = 1;
        c.m_pt = gePoint2d(6000, 4000);
        cols = {{}, {c}};
        qtColBarGroup g0, g1;
        g0.SetAngBarByString(L"4A12");
        g0.SetBarGradeByFlr(1);
        g1.SetID(1);
        g1.SetAngBarByString(L"4C16");
        g1.SetBSideBarByString(L"2C14");
        groups = {g0, g1};
    }
};

// What a reader leaves: the lists compared field by field.
void ExpectSameLists(const Lists& a, const Lists& b) {
    ASSERT_EQ(a.walls.size(), b.walls.size());
    for (size_t i = 0; i < a.walls.size(); ++i) {
        ASSERT_EQ(a.walls[i].size(), b.walls[i].size()) << "storey " << i;
        for (size_t k = 0; k < a.walls[i].size(); ++k)
            EXPECT_TRUE(a.walls[i][k] == b.walls[i][k]) << "storey " << i << " entry " << k;
    }
    ASSERT_EQ(a.types.size(), b.types.size());
    for (size_t i = 0; i < a.types.size(); ++i) {
        EXPECT_EQ(a.types[i]->GetType(), b.types[i]->GetType());
        EXPECT_EQ(a.types[i]->GetID(), b.types[i]->GetID());
        EXPECT_EQ(a.types[i]->GetMCString(), b.types[i]->GetMCString());
    }
    ASSERT_EQ(a.cols.size(), b.cols.size());
    for (size_t i = 0; i < a.cols.size(); ++i) {
        ASSERT_EQ(a.cols[i].size(), b.cols[i].size());
        for (size_t k = 0; k < a.cols[i].size(); ++k) {
            EXPECT_TRUE(a.cols[i][k] == b.cols[i][k]);
            EXPECT_EQ(a.cols[i][k].m_nCol, b.cols[i][k].m_nCol);
            EXPECT_EQ(a.cols[i][k].m_nGoxCol, b.cols[i][k].m_nGoxCol);
        }
    }
    ASSERT_EQ(a.groups.size(), b.groups.size());
    for (size_t i = 0; i < a.groups.size(); ++i) {
        EXPECT_EQ(a.groups[i].GetID(), b.groups[i].GetID());
        EXPECT_EQ(a.groups[i].GetListString(), b.groups[i].GetListString());
        EXPECT_EQ(a.groups[i].IsBarGradeByFlr(), b.groups[i].IsBarGradeByFlr());
    }
}

void AppendVersion(Bytes& bytes, unsigned a, unsigned b) {
    for (unsigned v : {a, b, 0u, 0u, 0u})
        AppendInt(bytes, static_cast<int32_t>(v));
}

// ---------------------------------------------------------------- records

TEST(SettingRecords, WallSettingRecordIs132Bytes) {
    qtSWallSet s = WallSet(3, gePoint2d(1.5, -2.5), gePoint2d(4000, 250));
    s.m_nJGType = 2;
    s.m_nJGSide = 1;
    s.m_nAcross = 1;
    s.m_nCZQ = 0;
    s.m_nJGAdd = 1;
    s.SetUserMat(7.5, 15.0);
    testsupport::TempDir dir;
    const Bytes stored = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(s.Serialize(ar), 1); });
    Bytes expected;
    AppendInt(expected, 3);
    for (double d : {1.5, -2.5, 4000.0, 250.0})
        AppendDouble(expected, d);
    for (int v : {2, 1, 1, 0, 1, 1})
        AppendInt(expected, v);
    AppendDouble(expected, 7.5);
    AppendDouble(expected, 15.0);
    for (int i = 0; i < 4; ++i)
        AppendInt(expected, 0);
    for (int i = 0; i < 5; ++i)
        AppendDouble(expected, 0.0);
    ASSERT_EQ(expected.size(), 132u);
    EXPECT_EQ(stored, expected);

    qtSWallSet back;
    testsupport::LoadFromBytes(dir, stored, [&](CArchive& ar) {
        EXPECT_EQ(back.Serialize(ar), 1);
        EXPECT_EQ(ar.GetBytesLeft(), 0u);
    });
    EXPECT_TRUE(back == s);
    EXPECT_EQ(back.m_nAcross, 1);
}

TEST(SettingRecords, ColumnSettingRecordIs92Bytes) {
    qtColSet c;
    c.m_nFloor = 2;
    c.m_nCol = 7;
    c.m_nGoxCol = 31;
    c.m_nBarID = 4;
    c.m_pt = gePoint2d(3600, -1200.25);
    testsupport::TempDir dir;
    const Bytes stored = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(c.Serialize(ar), 1); });
    Bytes expected;
    for (int v : {2, 7, 31, 4})
        AppendInt(expected, v);
    AppendDouble(expected, 3600.0);
    AppendDouble(expected, -1200.25);
    for (int i = 0; i < 5; ++i)
        AppendInt(expected, 0);
    for (int i = 0; i < 5; ++i)
        AppendDouble(expected, 0.0);
    ASSERT_EQ(expected.size(), 92u);
    EXPECT_EQ(stored, expected);
}

TEST(SettingRecords, InitialValues) {
    const qtSWallSet s;
    EXPECT_EQ(s.m_nFloor, 0);
    EXPECT_EQ(s.m_nJGType, 0);
    EXPECT_EQ(s.m_nAcross, -1);
    EXPECT_EQ(s.m_nCZQ, -1);
    EXPECT_EQ(s.m_nJGAdd, -1);
    EXPECT_EQ(s.m_nUserMat, 0);
    EXPECT_EQ(s.m_dM, 5.0);
    EXPECT_EQ(s.m_dMU, 10.0);

    // The column setting: host column 0 as constructed, -1 after Init.
    qtColSet c;
    EXPECT_EQ(c.m_nFloor, -1);
    EXPECT_EQ(c.m_nGoxCol, 0);
    EXPECT_EQ(c.IsUserSet(), 0);
    c.SetBarID(3);
    c.Init();
    EXPECT_EQ(c.m_nGoxCol, -1);
    EXPECT_EQ(c.GetBarID(), -1);
    c.SetByCol(nullptr);
    EXPECT_EQ(c.m_nCol, -1);
    EXPECT_EQ(c.IsValid(), 0);
}

// ---------------------------------------------------------------- matching by position

TEST(SettingMatch, EndPointsWithin50mmAreTheSameWall) {
    const qtSWallSet s = WallSet(1, gePoint2d(0, 0), gePoint2d(6000, 0));
    struct Case {
        double dx, dy;
        int same;
    };
    const Case cases[] = {{0, 49, 1}, {0, -49, 1}, {34.6, 34.6, 1}, {0, 51, 0}, {51, 0, 0}, {36, 36, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.dx << ", " << c.dy);
        const qtSmallWall moved = Wall(1, gePoint2d(c.dx, c.dy), gePoint2d(6000 + c.dx, c.dy));
        EXPECT_EQ(s.IsEquWallTo(&moved), c.same);
        EXPECT_EQ(s.IsEquWallTo(WallSet(1, moved.GetStartPt(), moved.GetEntPt())), c.same);
        // The storey counts between settings only.
        const qtSmallWall other = Wall(2, moved.GetStartPt(), moved.GetEntPt());
        EXPECT_EQ(s.IsEquWallTo(&other), c.same);
        EXPECT_EQ(s.IsEquWallTo(WallSet(2, moved.GetStartPt(), moved.GetEntPt())), 0);

        qtColSet col;
        col.m_pt = gePoint2d(100, 100);
        EXPECT_EQ(col.IsEquPtTo(gePoint2d(100 + c.dx, 100 + c.dy)), c.same);
    }
    // The wall the other way round is another wall.
    const qtSmallWall reversed = Wall(1, gePoint2d(6000, 0), gePoint2d(0, 0));
    EXPECT_EQ(s.IsEquWallTo(&reversed), 0);
    EXPECT_EQ(s.IsEquWallTo(static_cast<const qtSmallWall*>(nullptr)), 0);
}

TEST(SettingMatch, EqualSettingsCompareGradesOnlyWhenTheUsers) {
    qtSWallSet a = WallSet(0, gePoint2d(0, 0), gePoint2d(3000, 0));
    qtSWallSet b = a;
    b.m_dM = 7.5;  // not the user's: not compared
    EXPECT_TRUE(a == b);
    a.SetUserMat(7.5, 10.0);
    b.SetUserMat(7.5004, 10.0);
    EXPECT_TRUE(a == b);
    b.SetUserMat(7.502, 10.0);
    EXPECT_FALSE(a == b);
    b = a;
    b.m_nJGSide = 2;
    EXPECT_FALSE(a == b);
}

TEST(SettingMatch, SettingsTakenFromAWall) {
    qtSmallWall w = Wall(4, gePoint2d(10, 20), gePoint2d(3010, 20));
    w.SetJGType(2, 3);
    w.SetBAcrossWall(0);
    w.SetBMainWall(1);
    w.SetJGAdd(1);
    qtSWallSet s(&w);
    EXPECT_EQ(s.m_nFloor, 4);
    EXPECT_EQ(s.m_nJGType, 2);
    EXPECT_EQ(s.m_nJGSide, 3);
    EXPECT_EQ(s.m_nAcross, 0);
    EXPECT_EQ(s.m_nCZQ, 1);
    EXPECT_EQ(s.m_nJGAdd, 1);
    EXPECT_EQ(s.m_nUserMat, 0);
    EXPECT_EQ(s.m_dM, 5.0);
    w.SetUserMat(10.0, 20.0);
    s.SetByWall(&w);
    EXPECT_EQ(s.m_nUserMat, 1);
    EXPECT_EQ(s.m_dM, 10.0);
    EXPECT_EQ(s.m_dMU, 20.0);
    s.SetByWall(nullptr);
    EXPECT_TRUE(s == qtSWallSet());
    EXPECT_EQ(s.m_nCZQ, -1);
}

TEST(SettingMatch, WhatCountsAsAUserSetting) {
    std::vector<qtJGType*> types{MortarType(1)};
    struct Case {
        const char* what;
        int type, side, across, czq, add, mat, storey;
        int userSet, valid;
    };
    const Case cases[] = {
        {"nothing", 0, 0, -1, -1, -1, 0, 0, 0, 0},
        {"type on a side", 1, 1, -1, -1, -1, 0, 0, 1, 1},
        {"type without a side", 1, 0, -1, -1, -1, 0, 0, 0, 1},
        {"type not in the list", 5, 3, -1, -1, -1, 0, 0, 0, 0},
        {"transverse 0", 0, 0, 0, -1, -1, 0, 0, 1, 0},
        {"bearing 1", 0, 0, -1, 1, -1, 0, 0, 1, 0},
        {"bearing 2 is no choice", 0, 0, -1, 2, -1, 0, 0, 0, 0},
        {"added wall", 0, 0, -1, -1, 0, 0, 0, 1, 0},
        {"grades", 0, 0, -1, -1, -1, 1, 0, 1, 0},
        {"negative storey", 1, 3, 1, 1, 1, 1, -1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        qtSWallSet s = WallSet(c.storey, gePoint2d(0, 0), gePoint2d(1, 0));
        s.m_nJGType = c.type;
        s.m_nJGSide = c.side;
        s.m_nAcross = c.across;
        s.m_nCZQ = c.czq;
        s.m_nJGAdd = c.add;
        s.m_nUserMat = c.mat;
        EXPECT_EQ(s.IsUserSet(types), c.userSet);
        EXPECT_EQ(s.IsValid(types), c.valid);
    }
    qtJGType::ClearJGType(types);
}

// ---------------------------------------------------------------- lists

TEST(SettingLists, InvalidEntriesGoAndTheRestKeepTheirOrder) {
    std::vector<qtJGType*> types{MortarType(1)};
    std::vector<qtSWallSet> list;
    for (int i = 0; i < 5; ++i)
        list.push_back(WallSet(0, gePoint2d(1000.0 * i, 0), gePoint2d(1000.0 * i + 900, 0)));
    list[0].m_nCZQ = 1;
    list[2].m_nJGType = 1;
    list[2].m_nJGSide = 2;
    list[3].m_nJGType = 7;  // a type that is gone
    list[3].m_nJGSide = 2;
    list[4].m_nUserMat = 1;
    std::vector<std::vector<qtSWallSet>> lists{list, {}, list};
    qtSWallSet::ClearInvalidData(lists, types);
    for (const auto& l : lists) {
        if (l.empty())
            continue;
        ASSERT_EQ(l.size(), 3u);
        EXPECT_EQ(l[0].m_ptStart.x, 0.0);
        EXPECT_EQ(l[1].m_ptStart.x, 2000.0);
        EXPECT_EQ(l[2].m_ptStart.x, 4000.0);
    }
    EXPECT_TRUE(lists[1].empty());
    qtJGType::ClearJGType(types);
}

TEST(SettingLists, FindAndAddStrengthenedWalls) {
    std::vector<qtJGType*> types{MortarType(1), MortarType(2)};
    std::vector<qtSWallSet> list;
    qtSmallWall w = Wall(0, gePoint2d(0, 0), gePoint2d(3000, 0));
    EXPECT_EQ(qtSWallSet::GetJGIDBySmlWall(nullptr, list), 0);
    EXPECT_EQ(qtSWallSet::GetJGIDBySmlWall(&w, list), -1);

    w.SetJGType(3, 1);  // no such type
    EXPECT_EQ(qtSWallSet::AddJGWall(&w, list, types), -1);
    EXPECT_EQ(qtSWallSet::AddJGWall(nullptr, list, types), -1);
    EXPECT_TRUE(list.empty());

    list.push_back(WallSet(0, gePoint2d(20, 0), gePoint2d(3020, 0)));
    list.push_back(WallSet(0, gePoint2d(0, 3000), gePoint2d(3000, 3000)));
    w.SetJGType(2, 3);
    EXPECT_EQ(qtSWallSet::GetJGIDBySmlWall(&w, list), 0);
    EXPECT_EQ(qtSWallSet::AddJGWall(&w, list, types), 2);
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].m_nJGType, 2);

    qtSmallWall other = Wall(0, gePoint2d(0, 6000), gePoint2d(3000, 6000));
    other.SetJGType(1, 1);
    EXPECT_EQ(qtSWallSet::AddJGWall(&other, list, types), 1);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[2].m_nJGType, 1);
    EXPECT_EQ(list[2].m_nJGSide, 1);
    qtJGType::ClearJGType(types);
}

TEST(SettingLists, FlatListToStoreyListsAndBack) {
    std::vector<qtSWallSet> flat{WallSet(2, gePoint2d(1, 0), gePoint2d(2, 0)), WallSet(0, gePoint2d(3, 0), gePoint2d(4, 0)),
                                 WallSet(2, gePoint2d(5, 0), gePoint2d(6, 0))};
    std::vector<std::vector<qtSWallSet>> lists{{WallSet(9, gePoint2d(), gePoint2d())}};
    EXPECT_EQ(qtSWallSet::SetData2FlrVec(lists, flat, 0), 1);
    ASSERT_EQ(lists.size(), 3u);
    ASSERT_EQ(lists[0].size(), 1u);
    EXPECT_EQ(lists[0][0].m_ptStart.x, 3.0);
    EXPECT_TRUE(lists[1].empty());
    ASSERT_EQ(lists[2].size(), 2u);
    EXPECT_EQ(lists[2][0].m_ptStart.x, 1.0);
    EXPECT_EQ(lists[2][1].m_ptStart.x, 5.0);

    // n given: n + 1 lists, more when an entry needs them; a negative
    // storey has no list.
    flat.push_back(WallSet(-1, gePoint2d(7, 0), gePoint2d(8, 0)));
    qtSWallSet::SetData2FlrVec(lists, flat, 4);
    EXPECT_EQ(lists.size(), 5u);
    qtSWallSet::SetData2FlrVec(lists, flat, 1);
    EXPECT_EQ(lists.size(), 3u);

    std::vector<qtSWallSet> back;
    EXPECT_EQ(qtSWallSet::SetDataByFlrVec(back, lists), 1);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[0].m_ptStart.x, 3.0);
    EXPECT_EQ(back[2].m_ptStart.x, 5.0);
    EXPECT_EQ(qtSWallSet::UseSWallJG(), 1);
}

// ---------------------------------------------------------------- the settings file

class SettingsFile : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        qtUserSet::s_fileVersion = qtVersion(2016, 101, 0, 0, 0);
        ReadVersion::Set(qtGlobalData::gVersionNo);
    }
    void TearDown() override {
        ReadVersion::Set(qtGlobalData::gVersionNo);
        if (qtGlobalData::Global())
            qtJGType::ClearJGType(Global().GetJGType());
        ProjectHost::TearDown();
    }

    CString Path(const char* name = "qtUserSet.dat") const { return dir.WinPath(name).c_str(); }
    Bytes FileBytes(const char* name = "qtUserSet.dat") const { return testsupport::ReadBytes(dir / name); }
    void WriteFile(const Bytes& bytes, const char* name = "qtUserSet.dat") const {
        testsupport::WriteBytes(dir / name, bytes);
    }

    // The whole-file bytes of a save of `lists`.
    Bytes Saved(Lists& lists, const char* name = "qtUserSet.dat") {
        EXPECT_EQ(qtUserSet::SaveDataToFile(lists.walls, lists.types, lists.cols, lists.groups, Path(name)), 1);
        return FileBytes(name);
    }
};

TEST_F(SettingsFile, LayoutOfAFileAndItsReadBack) {
    Lists lists;
    lists.Fill();
    const Bytes bytes = Saved(lists);
    EXPECT_FALSE(std::filesystem::exists(dir / "qtUserSet.dat.tmp"));

    // Version, the types (count, code, 81-byte record), three wall lists
    // (1, 0 and 1 records), two column lists (0 and 1 record), two groups.
    size_t at = 0;
    auto intAt = [&](size_t pos) {
        int32_t v = 0;
        std::memcpy(&v, bytes.data() + pos, 4);
        return v;
    };
    EXPECT_EQ(intAt(0), 2016);
    EXPECT_EQ(intAt(4), 201);
    EXPECT_EQ(intAt(8), 0);
    at = 20;
    EXPECT_EQ(intAt(at), 1);
    EXPECT_EQ(intAt(at + 4), 1);
    at += 8 + 81;
    EXPECT_EQ(intAt(at), 3);
    EXPECT_EQ(intAt(at + 4), 1);
    EXPECT_EQ(intAt(at + 8), 0);  // first record's storey
    at += 8 + 132;
    EXPECT_EQ(intAt(at), 0);
    EXPECT_EQ(intAt(at + 4), 1);
    at += 8 + 132;
    EXPECT_EQ(intAt(at), 2);
    EXPECT_EQ(intAt(at + 4), 0);
    EXPECT_EQ(intAt(at + 8), 1);
    at += 12 + 92;
    EXPECT_EQ(intAt(at), 2);
    EXPECT_EQ(intAt(at + 4), 0);  // first group's ID

    Lists back;
    back.types.push_back(MortarType(9));  // replaced by the read
    ASSERT_EQ(qtUserSet::ReadDataFromFile(back.walls, back.types, back.cols, back.groups, Path()), 1);
    EXPECT_TRUE(qtUserSet::s_fileVersion == qtVersion(2016, 201, 0, 0, 0));
    ExpectSameLists(lists, back);
    EXPECT_TRUE(Printed(L"正在读取用户数据，请稍候..."));

    // What was read saves to the same bytes, and so does a second save.
    EXPECT_EQ(Saved(back, "again.dat"), bytes);
    EXPECT_EQ(Saved(lists, "again.dat"), bytes);
}

TEST_F(SettingsFile, GradeByStoreyFlagIsReadWhateverResultFileWasReadLast) {
    Lists lists;
    lists.Fill();
    lists.groups[1].SetBarGradeByFlr(1);
    Saved(lists);
    // A result file of the early layout was read last: its gate would skip
    // the flag of the result file's groups, never of this file's.
    ReadVersion::Set(qtVersion(1, 0, 0, 0, 9));
    Lists back;
    ASSERT_EQ(qtUserSet::ReadDataFromFile(back.walls, back.types, back.cols, back.groups, Path()), 1);
    ExpectSameLists(lists, back);
    EXPECT_EQ(back.groups[1].IsBarGradeByFlr(), 1);
}

TEST_F(SettingsFile, AnOlderFileHasNoColumnSettingsOrGroups) {
    // Version 2016.120: the types and the wall settings only.
    Bytes bytes;
    AppendVersion(bytes, 2016, 120);
    AppendInt(bytes, 0);  // no types
    AppendInt(bytes, 1);  // one storey list
    AppendInt(bytes, 1);
    Lists one;
    one.walls = {{WallSet(0, gePoint2d(0, 0), gePoint2d(3000, 0))}};
    one.walls[0][0].m_nCZQ = 0;
    const Bytes record = testsupport::StoreToBytes(dir, [&](CArchive& ar) { one.walls[0][0].Serialize(ar); });
    bytes.insert(bytes.end(), record.begin(), record.end());
    WriteFile(bytes);

    Lists back;
    back.Fill();
    ASSERT_EQ(qtUserSet::ReadDataFromFile(back.walls, back.types, back.cols, back.groups, Path()), 1);
    EXPECT_TRUE(qtUserSet::s_fileVersion == qtVersion(2016, 120, 0, 0, 0));
    ASSERT_EQ(back.walls.size(), 1u);
    ASSERT_EQ(back.walls[0].size(), 1u);
    EXPECT_TRUE(back.walls[0][0] == one.walls[0][0]);
    EXPECT_TRUE(back.types.empty());
    EXPECT_TRUE(back.cols.empty());
    EXPECT_TRUE(back.groups.empty());
}

TEST_F(SettingsFile, FailedTypesLeaveTheWallSettingsOut) {
    Lists lists;
    lists.Fill();
    qtJGType::ClearJGType(lists.types);
    lists.types.push_back(new UnwritableType());
    EXPECT_EQ(qtUserSet::SaveDataToFile(lists.walls, lists.types, lists.cols, lists.groups, Path()), 0);
    const Bytes bytes = FileBytes();
    // Version, the type count and the first code, then item 4 at once.
    Bytes expected;
    AppendVersion(expected, 2016, 201);
    AppendInt(expected, 1);
    AppendInt(expected, 1);
    AppendInt(expected, 2);  // column lists
    ASSERT_GE(bytes.size(), expected.size());
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(expected.size())), expected);
}

TEST_F(SettingsFile, MissingFileMeansNoSettings) {
    Lists lists;
    lists.Fill();
    EXPECT_EQ(qtUserSet::ReadDataFromFile(lists.walls, lists.types, lists.cols, lists.groups, Path()), -1);
    EXPECT_TRUE(lists.walls.empty());
    EXPECT_TRUE(lists.types.empty());
    EXPECT_TRUE(lists.cols.empty());
    // The rebar groups are definitions, not settings: they stay.
    EXPECT_EQ(lists.groups.size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir / "qtUserSet.dat"));
    EXPECT_TRUE(console.Prints().empty());
}

// A file that cannot be read gives no settings at all: the lists held before
// the read (another project's, say) are emptied, never applied. Only the
// rebar groups, which no member takes without a column setting, stay.
TEST_F(SettingsFile, FailedReadsLeaveNoSettings) {
    Lists source;
    source.Fill();
    const Bytes good = Saved(source);
    const qtVersion before(2016, 101, 0, 0, 0);

    auto expectEmptied = [&](int expected, const std::wstring& message) {
        Lists lists;
        lists.Fill();
        const int r = qtUserSet::ReadDataFromFile(lists.walls, lists.types, lists.cols, lists.groups, Path());
        EXPECT_EQ(r, expected);
        EXPECT_TRUE(lists.walls.empty());
        EXPECT_TRUE(lists.types.empty());
        EXPECT_TRUE(lists.cols.empty());
        Lists fresh;
        fresh.Fill();
        ASSERT_EQ(lists.groups.size(), fresh.groups.size());
        EXPECT_EQ(lists.groups[1].GetListString(), fresh.groups[1].GetListString());
        EXPECT_TRUE(qtUserSet::s_fileVersion == before);
        EXPECT_TRUE(Printed(message)) << win::ToAnsi(message, CP_UTF8);
        console.Clear();
    };

    // Every truncation, the empty file included.
    for (size_t n = 0; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        WriteFile(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
        expectEmptied(0, n == 0 ? L"用户数据文件中无数据。" : L"读取用户数据文件出错。");
    }

    // A newer program's file: its message names both versions.
    Bytes newer = good;
    newer[4] = 0x2D;  // 2016.301
    newer[5] = 0x01;
    WriteFile(newer);
    expectEmptied(0, L"用户数据文件" + std::wstring(Path().GetString()) +
                         L"由更新版本的程序保存（文件版本2016.301.0.0.0，本程序可读到版本2016.201.0.0.0），无法读取。");
    EXPECT_FALSE(Printed(L"读取用户数据文件出错。"));

    // A type code of no kind; a wall count the file cannot hold.
    Bytes badCode = good;
    badCode[24] = 9;
    WriteFile(badCode);
    expectEmptied(0, L"读取用户数据文件出错。");
    Bytes badCount = good;
    const size_t wallCount = 20 + 8 + 81 + 4;
    badCount[wallCount + 3] = 0x10;
    WriteFile(badCount);
    expectEmptied(0, L"读取用户数据文件出错。");

    // A file another program holds open.
    WriteFile(good);
    {
        CFile holder;
        ASSERT_TRUE(holder.Open(Path(), CFile::modeRead | CFile::shareExclusive));
        expectEmptied(-2, L"无法打开用户数据文件" + std::wstring(Path().GetString()));
    }
}

// The grades of a wall setting are bounded (qtInputBounds): mortar M 0 to 20
// MPa, block MU 0 to 100 MPa, both ends included. A record whose grades lie
// outside, or are no number, is reported and left out; the rest of the file
// is read as written.
TEST_F(SettingsFile, GradesOutOfRangeLeaveTheirRecordOutAndKeepTheRest) {
    struct Case {
        double M, MU;
        int kept;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const Case cases[] = {{20.0, 100.0, 1}, {0.0, 0.0, 1},   {7.5, 15.0, 1}, {20.5, 10.0, 0},
                          {5.0, 100.5, 0},  {-0.5, 10.0, 0}, {5.0, -1.0, 0}, {nan, 10.0, 0},
                          {5.0, inf, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.M << " / " << c.MU);
        Lists lists;
        lists.Fill();
        lists.walls[2][0].SetUserMat(c.M, c.MU);
        Saved(lists);
        Lists back;
        EXPECT_EQ(qtUserSet::ReadDataFromFile(back.walls, back.types, back.cols, back.groups, Path()), 1);
        ASSERT_EQ(back.walls.size(), 3u);
        ASSERT_EQ(back.walls[0].size(), 1u);
        EXPECT_TRUE(back.walls[0][0] == lists.walls[0][0]);
        EXPECT_EQ(back.types.size(), 1u);
        EXPECT_EQ(back.cols.size(), lists.cols.size());
        EXPECT_EQ(back.groups.size(), lists.groups.size());
        EXPECT_FALSE(Printed(L"读取用户数据文件出错。"));
        if (c.kept) {
            ASSERT_EQ(back.walls[2].size(), 1u);
            EXPECT_EQ(back.walls[2][0].m_dM, c.M);
            EXPECT_EQ(back.walls[2][0].m_dMU, c.MU);
        } else {
            EXPECT_TRUE(back.walls[2].empty());
            bool said = false;
            for (const auto& p : console.Prints())
                said = said || (p.find(L"用户数据文件中第3层小片墙") == 0 && p.find(L"该项已跳过。") != std::wstring::npos);
            EXPECT_TRUE(said);
        }
        console.Clear();
    }
}

// Every field of a setting record is bounded: the storey is the one of the
// list the record stands in, the points lie within 10 km of the origin (as
// the host model's loader takes them), a strengthening type or rebar group
// is one the file holds, the face is 0 to 3 and the choices -1, 0 or 1. A
// record that fails a field is left out with a line naming it and the
// field; the good record beside it is read as written.
TEST_F(SettingsFile, ARecordWithAnImpossibleFieldIsLeftOutAndItsNeighbourKept) {
    struct Case {
        const char* name;
        void (*damage)(Lists&);
        const wchar_t* line;  // the line printed, after "用户数据文件中"
    };
    // The record damaged is the second wall of storey 1 or the column of
    // storey 2; the first wall of storey 1 stands beside it.
    const Case cases[] = {
        {"storey", [](Lists& l) { l.walls[0][1].m_nFloor = 14811136; },
         L"第1层小片墙(0,4000)-(3000,4000)的楼层号(14811136)与所在楼层不符，该项已跳过。"},
        {"type", [](Lists& l) { l.walls[0][1].m_nJGType = 7; },
         L"第1层小片墙(0,4000)-(3000,4000)的加固类型(7)不存在，该项已跳过。"},
        {"face", [](Lists& l) { l.walls[0][1].m_nJGSide = 4; },
         L"第1层小片墙(0,4000)-(3000,4000)的加固面(4)应为0～3，该项已跳过。"},
        {"bearing", [](Lists& l) { l.walls[0][1].m_nCZQ = 2; },
         L"第1层小片墙(0,4000)-(3000,4000)的承重墙设置(2)应为-1、0或1，该项已跳过。"},
        {"transverse", [](Lists& l) { l.walls[0][1].m_nAcross = -2; },
         L"第1层小片墙(0,4000)-(3000,4000)的横墙设置(-2)应为-1、0或1，该项已跳过。"},
        {"added", [](Lists& l) { l.walls[0][1].m_nJGAdd = 5; },
         L"第1层小片墙(0,4000)-(3000,4000)的新增墙设置(5)应为-1、0或1，该项已跳过。"},
        {"user material flag", [](Lists& l) { l.walls[0][1].m_nUserMat = 2; },
         L"第1层小片墙(0,4000)-(3000,4000)的自定义材料标记(2)应为0或1，该项已跳过。"},
        {"start 7e123", [](Lists& l) { l.walls[0][1].m_ptStart.x = 7e123; },
         L"第1层第2条小片墙设置的起点坐标(mm)应在-10000000～10000000之间（读入为7e+123），该项已跳过。"},
        {"end 10 km and 1 mm", [](Lists& l) { l.walls[0][1].m_ptEnd.y = -10000001.0; },
         L"第1层第2条小片墙设置的终点坐标(mm)应在-10000000～10000000之间（读入为-1e+07），该项已跳过。"},
        {"end no number", [](Lists& l) { l.walls[0][1].m_ptEnd.x = std::numeric_limits<double>::quiet_NaN(); },
         L"第1层第2条小片墙设置的终点坐标(mm)应在-10000000～10000000之间"},
        {"rebar group", [](Lists& l) { l.cols[1][0].m_nBarID = 5; },
         L"第2层柱(6000,4000)的配筋组(5)不存在，该项已跳过。"},
        {"column storey", [](Lists& l) { l.cols[1][0].m_nFloor = 3; },
         L"第2层柱(6000,4000)的楼层号(3)与所在楼层不符，该项已跳过。"},
        {"column point", [](Lists& l) { l.cols[1][0].m_pt.y = -2e7; },
         L"第2层第1条柱设置的节点坐标(mm)应在-10000000～10000000之间（读入为-2e+07），该项已跳过。"},
        {"column ID", [](Lists& l) { l.cols[1][0].m_nCol = -5; },
         L"第2层柱(6000,4000)的柱编号(-5)无效，该项已跳过。"},
        {"host column ID", [](Lists& l) { l.cols[1][0].m_nGoxCol = -9; },
         L"第2层柱(6000,4000)的模型柱编号(-9)无效，该项已跳过。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lists lists;
        lists.Fill();
        qtSWallSet second = WallSet(0, gePoint2d(0, 4000), gePoint2d(3000, 4000));
        second.m_nCZQ = 1;
        lists.walls[0].push_back(second);
        c.damage(lists);
        Saved(lists);
        console.Clear();
        Lists back;
        ASSERT_EQ(qtUserSet::ReadDataFromFile(back.walls, back.types, back.cols, back.groups, Path()), 1);
        EXPECT_TRUE(Printed(std::wstring(L"用户数据文件中") + c.line)) << win::ToAnsi(c.line, CP_UTF8);
        EXPECT_EQ(console.Prints().size(), 2u);  // the reading line and this one
        // The first wall of storey 1 and the wall of storey 3 as written.
        ASSERT_EQ(back.walls.size(), 3u);
        ASSERT_GE(back.walls[0].size(), 1u);
        EXPECT_TRUE(back.walls[0][0] == lists.walls[0][0]);
        ASSERT_EQ(back.walls[2].size(), 1u);
        EXPECT_TRUE(back.walls[2][0] == lists.walls[2][0]);
        EXPECT_EQ(back.types.size(), 1u);
        EXPECT_EQ(back.groups.size(), 2u);
        ASSERT_EQ(back.cols.size(), 2u);
        const bool wallDamaged = !(lists.walls[0][1] == second);
        EXPECT_EQ(back.walls[0].size(), wallDamaged ? 1u : 2u);
        EXPECT_EQ(back.cols[1].size(), wallDamaged ? 1u : 0u);
    }
}

TEST_F(SettingsFile, ARebarGroupWhoseBarTextDoesNotReadIsRefusedByName) {
    // The corner bars of group 2 ("4C16") damaged to "4A1" and a stray byte:
    // read as no bars at all they would give the tie column fy = 0. The
    // group is left out with a line naming it and its text, and so is the
    // column that names it; group 1 is kept.
    Lists lists;
    lists.Fill();
    Bytes bytes = Saved(lists);
    const std::string good = "4C16";
    const auto at = std::search(bytes.begin(), bytes.end(), good.begin(), good.end());
    ASSERT_NE(at, bytes.end());
    const std::string bad = "4A1\x85";
    std::copy(bad.begin(), bad.end(), at);
    WriteFile(bytes);
    console.Clear();
    Lists back;
    ASSERT_EQ(qtUserSet::ReadDataFromFile(back.walls, back.types, back.cols, back.groups, Path()), 1);
    EXPECT_TRUE(Printed(L"用户数据文件中第2组柱配筋的角筋“4A1\\x85”无法识别，该项已跳过。"));
    EXPECT_TRUE(Printed(L"第2层柱(6000,4000)的配筋组(1)不存在，该项已跳过。"));
    ASSERT_EQ(back.groups.size(), 1u);
    EXPECT_EQ(back.groups[0].GetID(), 0);
    EXPECT_GT(back.groups[0].GetFy(), 0.0);
    ASSERT_EQ(back.cols.size(), 2u);
    EXPECT_TRUE(back.cols[1].empty());
    // The file is not one a save may replace: it keeps the user's bytes.
    EXPECT_EQ(FileBytes(), bytes);
}

// The ends of the bounds are kept: a point 10 km from the origin, a column
// without a group of the user (-1) or with the default group (0), a face
// of 3 and the three choices at -1 and 1.
TEST_F(SettingsFile, FieldsAtTheEndsOfTheirBoundsAreKept) {
    Lists lists;
    lists.Fill();
    qtSWallSet far = WallSet(0, gePoint2d(-1.0e7, 1.0e7), gePoint2d(1.0e7, -1.0e7));
    far.m_nJGType = 1;
    far.m_nJGSide = 3;
    far.m_nCZQ = 1;
    far.m_nAcross = -1;
    far.m_nJGAdd = 1;
    lists.walls[0].push_back(far);
    qtColSet none = lists.cols[1][0];
    none.m_pt = gePoint2d(1.0e7, 1.0e7);
    none.m_nBarID = -1;
    qtColSet byDefault = lists.cols[1][0];
    byDefault.m_pt = gePoint2d(0, 0);
    byDefault.m_nBarID = 0;
    lists.cols[1].push_back(none);
    lists.cols[1].push_back(byDefault);
    Saved(lists);
    console.Clear();
    Lists back;
    ASSERT_EQ(qtUserSet::ReadDataFromFile(back.walls, back.types, back.cols, back.groups, Path()), 1);
    ExpectSameLists(lists, back);
    EXPECT_FALSE(Printed(L"该项已跳过"));
}

// A file with bytes after its last record is not the file it claims to be:
// it is refused whole (no settings), its name said, and left on disk as it
// is; so is a storey list count beyond the 1000 storeys a model holds.
TEST_F(SettingsFile, TrailingBytesOrTooManyStoreysRefuseTheFile) {
    Lists source;
    source.Fill();
    const Bytes good = Saved(source);
    for (size_t extra : {1u, 4u, 132u}) {
        SCOPED_TRACE(extra);
        Bytes bytes = good;
        bytes.insert(bytes.end(), extra, 0);
        WriteFile(bytes);
        console.Clear();
        Lists lists;
        lists.Fill();
        EXPECT_EQ(qtUserSet::ReadDataFromFile(lists.walls, lists.types, lists.cols, lists.groups, Path()), 0);
        EXPECT_TRUE(lists.walls.empty());
        EXPECT_TRUE(lists.types.empty());
        EXPECT_TRUE(lists.cols.empty());
        EXPECT_TRUE(Printed(L"读取用户数据文件出错：" + std::wstring(Path().GetString()) +
                            L"的最后一项数据之后还有多余内容，文件未读取。"));
        EXPECT_EQ(FileBytes(), bytes);
    }

    // 1001 empty storey lists of wall settings.
    Bytes many;
    AppendVersion(many, 2016, 120);
    AppendInt(many, 0);
    AppendInt(many, 1001);
    for (int i = 0; i < 1001; ++i)
        AppendInt(many, 0);
    WriteFile(many);
    console.Clear();
    Lists lists;
    EXPECT_EQ(qtUserSet::ReadDataFromFile(lists.walls, lists.types, lists.cols, lists.groups, Path()), 0);
    EXPECT_TRUE(Printed(L"读取用户数据文件出错。"));
    // 1000 are read.
    many.resize(many.size() - 4);
    many[24] = 0xE8;  // 1000
    many[25] = 0x03;
    WriteFile(many);
    EXPECT_EQ(qtUserSet::ReadDataFromFile(lists.walls, lists.types, lists.cols, lists.groups, Path()), 1);
    EXPECT_EQ(lists.walls.size(), 1000u);
}

TEST_F(SettingsFile, FailedSavesKeepThePreviousFile) {
    Lists lists;
    lists.Fill();
    // No such folder: named in the line and a box with the same words.
    EXPECT_EQ(qtUserSet::SaveDataToFile(lists.walls, lists.types, lists.cols, lists.groups,
                                        Path("nofolder\\qtUserSet.dat")),
              0);
    EXPECT_TRUE(Asked(L"nofolder不能写入（文件夹不存在），文件"));
    console.Clear();

    // The target cannot be replaced (a folder of that name stands there):
    // nothing changes and no temporary file stays behind.
    std::filesystem::create_directory(dir / "blocked.dat");
    EXPECT_EQ(qtUserSet::SaveDataToFile(lists.walls, lists.types, lists.cols, lists.groups, Path("blocked.dat")), 0);
    EXPECT_TRUE(Asked(L"无法打开用户数据文件，保存失败。"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "blocked.dat"));
    EXPECT_FALSE(std::filesystem::exists(dir / "blocked.dat.tmp"));

    // A save over an existing file replaces it whole.
    WriteFile(Bytes(1000, 0xAB));
    const Bytes bytes = Saved(lists);
    EXPECT_NE(bytes.size(), 1000u);
    Lists back;
    EXPECT_EQ(qtUserSet::ReadDataFromFile(back.walls, back.types, back.cols, back.groups, Path()), 1);
}

TEST_F(SettingsFile, DefaultPathIsTheProjectFolder) {
    OpenHostProject(1);
    EXPECT_EQ(qtUserSet::GetUserDataFileName(), L"qtUserSet.dat");
    EXPECT_EQ(std::wstring(qtUserSet::GetUserDataFilePath().GetString()), dir.WinFolder() + L"qtUserSet.dat");
    Lists lists;
    lists.Fill();
    EXPECT_EQ(qtUserSet::SaveDataToFile(lists.walls, lists.types, lists.cols, lists.groups, L"x"), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "qtUserSet.dat"));
}

// ---------------------------------------------------------------- storeys filled by hand

class HandFilled : public SettingsFile {
protected:
    // Two storeys of three walls each: along y = 0 and y = 4000, and one
    // across at x = 0.
    void Make() {
        std::vector<qtFloor> floors(2);
        for (int i = 0; i < 2; ++i) {
            floors[static_cast<size_t>(i)].Init();
            floors[static_cast<size_t>(i)].SetIndex(i);
            floors[static_cast<size_t>(i)].SetSmallWallVector(
                {Wall(i, gePoint2d(0, 0), gePoint2d(6000, 0)), Wall(i, gePoint2d(0, 4000), gePoint2d(6000, 4000)),
                 Wall(i, gePoint2d(0, 0), gePoint2d(0, 4000))});
        }
        Global().SetFloorVector(floors);
        Global().GetJGType().push_back(MortarType(1));
    }
    qtSmallWall& W(int storey, int i) {
        return (*(*Global().GetFloorVector())[static_cast<size_t>(storey)].GetSmallWallVector())[static_cast<size_t>(i)];
    }
};

TEST_F(HandFilled, ListsFromTheWallsAndBack) {
    Make();
    W(0, 0).SetJGType(1, 3);
    W(0, 1).SetBMainWall(0);
    W(1, 2).SetUserMat(10.0, 15.0);
    W(1, 0).SetJGType(1, 0);  // no side: no setting
    Global().ResetUserSetData();
    auto& lists = Global().GetSWallSets();
    ASSERT_EQ(lists.size(), 2u);
    ASSERT_EQ(lists[0].size(), 2u);
    EXPECT_EQ(lists[0][0].m_nJGSide, 3);
    EXPECT_EQ(lists[0][1].m_nCZQ, 0);
    ASSERT_EQ(lists[1].size(), 1u);
    EXPECT_EQ(lists[1][0].m_dMU, 15.0);
    EXPECT_EQ(Global().GetColSets().size(), 2u);

    // The walls lose their settings and get them back from the lists.
    Global().ClearSWallSetOfWall(1, 1, 1, 1);
    EXPECT_EQ(W(0, 0).GetJGTypeID(), 0);
    EXPECT_EQ(W(0, 1).GetMainWall(), -1);
    EXPECT_EQ(W(1, 2).IsUserSetMat(), 1);  // grades are not cleared
    W(1, 2).SetUserSetMat(0);
    Global().SetJGType2Wall();
    EXPECT_EQ(W(0, 0).GetJGTypeID(), 1);
    EXPECT_EQ(W(0, 0).GetJGLoc(), 3);
    EXPECT_EQ(W(0, 1).GetMainWall(), 0);
    EXPECT_EQ(W(1, 2).IsUserSetMat(), 1);
    EXPECT_EQ(W(1, 2).GetMatGradeMu(), 15.0);
    EXPECT_EQ(W(1, 0).GetJGTypeID(), 0);
}

TEST_F(HandFilled, SwitchesAndStoreysOfTheRecords) {
    Make();
    qtSWallSet s = WallSet(0, gePoint2d(0, 0), gePoint2d(6000, 0));
    s.m_nJGType = 1;
    s.m_nJGSide = 2;
    s.m_nCZQ = 1;
    s.m_nAcross = 0;
    s.SetUserMat(7.5, 10.0);
    qtFloor& f0 = (*Global().GetFloorVector())[0];
    qtFloor& f1 = (*Global().GetFloorVector())[1];

    // Only jg: type and side, and the grades all the same.
    f0.SetSWallSet({s}, 1, 0, 0, 0);
    EXPECT_EQ(W(0, 0).GetJGTypeID(), 1);
    EXPECT_EQ(W(0, 0).GetJGLoc(), 2);
    EXPECT_EQ(W(0, 0).GetMainWall(), -1);
    EXPECT_EQ(W(0, 0).GetAcrossWall(), -1);
    EXPECT_EQ(W(0, 0).IsUserSetMat(), 1);
    EXPECT_EQ(W(0, 0).GetMatGradeM(), 7.5);
    // A record of another storey changes nothing.
    f1.SetSWallSet({s}, 1, 1, 1, 1);
    EXPECT_EQ(W(1, 0).GetJGTypeID(), -1);
    EXPECT_EQ(W(1, 0).IsUserSetMat(), 0);
    // The record's grades off turn the wall's off.
    s.m_nUserMat = 0;
    f0.SetSWallSet({s}, 0, 1, 1, 0);
    EXPECT_EQ(W(0, 0).IsUserSetMat(), 0);
    EXPECT_EQ(W(0, 0).GetMainWall(), 1);
    EXPECT_EQ(W(0, 0).GetAcrossWall(), 0);

    // Clearing the stored entries by kind; all four empties every list.
    Global().ResetUserSetData();
    auto& lists = Global().GetSWallSets();
    ASSERT_EQ(lists[0].size(), 1u);
    Global().ClearSWallSetData(0, 1, 0, 0);
    EXPECT_EQ(lists[0][0].m_nCZQ, -1);
    EXPECT_EQ(lists[0][0].m_nAcross, 0);
    Global().ClearJGType();
    EXPECT_EQ(lists[0][0].m_nJGType, 0);
    EXPECT_EQ(lists[0][0].m_nJGSide, 0);
    Global().ClearSWallSetData(1, 1, 1, 1);
    EXPECT_EQ(lists.size(), 2u);
    EXPECT_TRUE(lists[0].empty());

    // One storey's walls only; a position outside the list changes nothing.
    W(0, 1).SetJGType(1, 1);
    W(1, 1).SetJGType(1, 1);
    Global().ClearSWallSetOfWallOfFlr(1, 1, 0, 0, 0);
    Global().ClearSWallSetOfWallOfFlr(2, 1, 0, 0, 0);
    Global().ClearSWallSetOfWallOfFlr(-1, 1, 0, 0, 0);
    EXPECT_EQ(W(0, 1).GetJGTypeID(), 1);
    EXPECT_EQ(W(1, 1).GetJGTypeID(), 0);
    Global().ClearJGTypeOfWall();
    EXPECT_EQ(W(0, 1).GetJGTypeID(), 0);
}

TEST_F(HandFilled, SettingsSurviveRebuiltStoreysThroughTheFile) {
    OpenHostProject(1);
    Make();
    W(0, 0).SetJGType(1, 3);
    W(1, 2).SetBAcrossWall(1);
    W(1, 1).SetJGAdd(1);
    Global().ResetUserSetData();
    ASSERT_EQ(Global().SaveUserSet2File(), 1);
    const Bytes saved = FileBytes();

    // New walls: one moved by 49 mm (kept), one by 51 mm (dropped).
    Make();
    qtJGType::ClearJGType(Global().GetJGType());
    W(0, 0).SetPoint(gePoint2d(0, 49), gePoint2d(6000, 49));
    W(1, 2).SetPoint(gePoint2d(51, 0), gePoint2d(51, 4000));
    Global().GetSWallSets().clear();
    ASSERT_EQ(Global().ReadUserSetFromFile(1), 1);
    EXPECT_EQ(W(0, 0).GetJGTypeID(), 1);
    EXPECT_EQ(W(0, 0).GetJGLoc(), 3);
    EXPECT_EQ(W(1, 2).GetAcrossWall(), -1);
    EXPECT_EQ(W(1, 1).GetJGAdd(), 1);
    ASSERT_EQ(Global().GetJGType().size(), 1u);
    EXPECT_EQ(Global().GetJGType()[0]->GetDataOwner(), &Global());
    EXPECT_EQ(FileBytes(), saved);

    // A damaged file: no settings, whatever the lists and walls held before
    // the read; the file stays as it is.
    Bytes damaged = saved;
    damaged.resize(saved.size() - 3);
    WriteFile(damaged);
    EXPECT_EQ(Global().ReadUserSetFromFile(1), 0);
    EXPECT_EQ(W(0, 0).GetJGTypeID(), 0);
    EXPECT_EQ(W(1, 1).GetJGAdd(), -1);
    for (const auto& l : Global().GetSWallSets())
        EXPECT_TRUE(l.empty());
    EXPECT_TRUE(Global().GetJGType().empty());
    EXPECT_EQ(FileBytes(), damaged);
    EXPECT_TRUE(Printed(L"读取用户数据文件出错。"));

    // Without apply the walls are left alone.
    Global().ClearSWallSetOfWall(1, 1, 1, 1);
    WriteFile(saved);
    EXPECT_EQ(Global().ReadJGDataFromFile(0), 1);
    EXPECT_EQ(W(0, 0).GetJGTypeID(), 0);

    // No file: no settings anywhere.
    std::filesystem::remove(dir / "qtUserSet.dat");
    W(0, 0).SetJGType(1, 3);
    EXPECT_EQ(Global().ReadUserSetFromFile(1), -1);
    EXPECT_EQ(W(0, 0).GetJGTypeID(), 0);
    for (const auto& l : Global().GetSWallSets())
        EXPECT_TRUE(l.empty());
    EXPECT_EQ(Global().GetColSets().size(), 2u);
    EXPECT_FALSE(std::filesystem::exists(dir / "qtUserSet.dat"));
}

// The previous project's settings in the lists, the walls of a new
// conversion without settings: a settings file that is empty, of a newer
// version or locked gives the walls nothing.
TEST_F(HandFilled, AnUnreadableFileNeverAppliesTheSettingsHeldBefore) {
    OpenHostProject(1);
    Make();
    W(0, 0).SetJGType(1, 3);
    W(0, 1).SetBMainWall(0);
    W(1, 2).SetUserMat(2.5, 7.5);
    Global().ResetUserSetData();
    ASSERT_EQ(Global().SaveUserSet2File(), 1);
    const Bytes good = FileBytes();
    Bytes newer = good;
    newer[4] = 0x2D;  // 2016.301
    newer[5] = 0x01;

    enum class Kind { kEmpty, kNewer, kLocked };
    for (Kind kind : {Kind::kEmpty, Kind::kNewer, Kind::kLocked}) {
        SCOPED_TRACE(static_cast<int>(kind));
        // The lists as the previous project left them; the walls as new.
        Make();
        Global().ResetUserSetData();
        W(0, 0).SetJGType(1, 3);
        W(0, 1).SetBMainWall(0);
        W(1, 2).SetUserMat(2.5, 7.5);
        Global().ResetUserSetData();
        Global().ClearSWallSetOfWall(1, 1, 1, 1);
        W(1, 2).SetUserSetMat(0);
        WriteFile(kind == Kind::kEmpty ? Bytes() : kind == Kind::kNewer ? newer : good);
        CFile holder;
        if (kind == Kind::kLocked) {
            ASSERT_TRUE(holder.Open(Path(), CFile::modeRead | CFile::shareExclusive));
        }
        EXPECT_EQ(Global().ReadUserSetFromFile(1), kind == Kind::kLocked ? -2 : 0);
        if (kind == Kind::kLocked)
            holder.Close();
        EXPECT_EQ(W(0, 0).GetJGTypeID(), 0);
        EXPECT_EQ(W(0, 0).GetJGLoc(), 0);
        EXPECT_EQ(W(0, 1).GetMainWall(), -1);
        EXPECT_EQ(W(1, 2).IsUserSetMat(), 0);
        for (const auto& l : Global().GetSWallSets())
            EXPECT_TRUE(l.empty());
        EXPECT_TRUE(Global().GetJGType().empty());
        EXPECT_EQ(Global().GetColSets().size(), 2u);  // one empty list per storey
        for (const auto& l : Global().GetColSets())
            EXPECT_TRUE(l.empty());
    }
}

// ---------------------------------------------------------------- through a new conversion

class AfterConversion : public SettingsFile {
protected:
    // A 6000 x 4000 room of four walls on two storeys, a column at its
    // corner (6000, 4000), and a wall apart from it (segment 4); the wall
    // along y = 0 (segment 0) and the column shifted by dy.
    void Build(double dy) {
        GoxData::ModelBuilder b(L"settings");
        const int a = b.Joint(0, dy), c = b.Joint(6000, dy), d = b.Joint(6000, 4000 + dy), e = b.Joint(0, 4000);
        b.Wall(a, c, 240);
        b.Wall(c, d, 240);
        b.Wall(d, e, 240);
        b.Wall(e, a, 240);
        b.Wall(b.Joint(0, 9000), b.Joint(6000, 9000), 240);
        b.Column(d, 240, 240);
        b.Storeys(2, 0, 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        std::filesystem::remove(dir / "Spara.par");
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
    }
    void Convert() {
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 2);
        // The user settings as every conversion ends.
        Global().ReadUserSetFromFile(1);
    }
    qtFloor& F(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }
    // The small wall on host wall segment `seg` of storey i.
    qtSmallWall* WallOnSeg(int i, int seg) {
        std::vector<int> ids;
        F(i).GetSmallWallIDByPMWallID(seg, ids);
        return ids.size() == 1 ? F(i).GetSmallWall(ids[0]) : nullptr;
    }
};

TEST_F(AfterConversion, SettingsSurviveAndFollowAWallMovedBy49mmButNot51mm) {
    Build(0);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 2);
    qtSmallWall* w = WallOnSeg(0, 0);
    qtSmallWall* up = WallOnSeg(1, 4);
    ASSERT_NE(w, nullptr);
    ASSERT_NE(up, nullptr);
    ASSERT_EQ(F(0).GetColNum(), 1u);
    Global().GetJGType().push_back(MortarType(1, 35));
    w->SetJGType(1, 3);
    w->SetBMainWall(0);
    w->SetBAcrossWall(1);
    w->SetJGAdd(1);
    w->SetUserMat(10.0, 15.0);
    up->SetBMainWall(1);
    std::vector<qtColBarGroup> groups = Global().GetColBarGroup();
    qtColBarGroup g;
    g.SetID(1);
    g.SetAngBarByString(L"4C18");
    groups.push_back(g);
    Global().SetColBarGroup(groups);
    F(0).GetColAt(0)->SetBarID(1);
    Global().ResetUserSetData();
    ASSERT_EQ(Global().SaveUserSet2File(), 1);

    struct Case {
        double dy;
        bool kept;
    };
    for (const Case& c : {Case{0, true}, Case{49, true}, Case{51, false}}) {
        SCOPED_TRACE(c.dy);
        Build(c.dy);
        Convert();
        qtSmallWall* moved = WallOnSeg(0, 0);
        ASSERT_NE(moved, nullptr);
        EXPECT_EQ(moved->GetJGTypeID(), c.kept ? 1 : 0);
        EXPECT_EQ(moved->GetJGLoc(), c.kept ? 3 : 0);
        EXPECT_EQ(moved->GetMainWall(), c.kept ? 0 : -1);
        EXPECT_EQ(moved->GetAcrossWall(), c.kept ? 1 : -1);
        EXPECT_EQ(moved->GetJGAdd(), c.kept ? 1 : -1);
        EXPECT_EQ(moved->IsUserSetMat(), c.kept ? 1 : 0);
        if (c.kept) {
            EXPECT_EQ(moved->GetMatGradeM(), 10.0);
            EXPECT_EQ(moved->GetMatGradeMu(), 15.0);
        }
        // The wall apart on the storey above did not move.
        ASSERT_NE(WallOnSeg(1, 4), nullptr);
        EXPECT_EQ(WallOnSeg(1, 4)->GetMainWall(), 1);
        // Nothing else took a setting.
        EXPECT_EQ(WallOnSeg(0, 1)->GetMainWall(), -1);
        EXPECT_EQ(WallOnSeg(1, 0)->GetJGTypeID(), 0);
        // The column moved with its joint.
        ASSERT_EQ(F(0).GetColNum(), 1u);
        EXPECT_EQ(F(0).GetColAt(0)->GetBarID(), c.kept ? 1 : 0);
        // The strengthening types and the rebar groups came back.
        ASSERT_EQ(Global().GetJGType().size(), 1u);
        EXPECT_EQ(Global().GetJGTypeByID(1)->GetThick(), 35.0);
        ASSERT_EQ(Global().GetColBarGroup().size(), 2u);
        EXPECT_EQ(Global().GetColBarGroup()[1].GetListString(), L"4C18");
    }
}

}  // namespace
