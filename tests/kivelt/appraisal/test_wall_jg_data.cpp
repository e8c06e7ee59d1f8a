// Strengthening placements of small walls: the record byte for byte, the
// matching by end points (49 mm kept, 51 mm and a reversed wall dropped),
// the list functions, and the file "jgData.jg": read back whole, refused
// under every truncation and every count it cannot hold, and saves that
// never destroy the previous file.
#include <afx/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWall2JGType.h>
#include <win/standin.h>

#include <gtest/gtest.h>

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
using Recs = std::vector<qtWall2JGType>;

// A type of that code from a dialog row, with its ID.
qtJGType* Type(int code, std::initializer_list<int> rest, int id) {
    int row[qtJGType::kRowSize] = {code - 1};
    int i = 1;
    for (int v : rest)
        row[i++] = v;
    qtJGType* t = qtJGType::CreateByType(code);
    t->SetData(row);
    t->SetID(id);
    return t;
}

// A list that deletes its types.
struct TypeList {
    std::vector<qtJGType*> v;
    TypeList() = default;
    TypeList(const TypeList&) = delete;
    TypeList& operator=(const TypeList&) = delete;
    ~TypeList() { qtJGType::ClearJGType(v); }
    // 1: 40 mm mortar M10; 2: 80 mm concrete slab C20.
    void Fill() {
        v.push_back(Type(1, {40, 5, 20}, 1));
        v.push_back(Type(3, {80, 1, 25}, 2));
    }
};

// A type whose record cannot be written.
struct UnwritableType : qtJGType {
    UnwritableType() : qtJGType(kSNSJMC) { SetID(1); }
    int Serialize(CArchive& ar) override { return ar.IsStoring() ? 0 : 1; }
    double GetThick() const override { return 0; }
    double GetRM() const override { return 0; }
    void GetScriptString(CStringArray&, int) const override {}
    CString GetMCString() const override { return L""; }
    CString GetGJString() const override { return L""; }
};

qtSmallWall Wall(int storey, const gePoint2d& a, const gePoint2d& b, int type = 0, int faces = 0) {
    qtSmallWall w;
    w.SetFloorID(storey);
    w.SetPoint(a, b);
    w.SetJGTypeID(type);
    w.SetJGLoc(faces);
    return w;
}

qtWall2JGType Rec(int storey, int type, int both, const gePoint2d& a, const gePoint2d& b) {
    qtWall2JGType r;
    r.SetFloorID(storey);
    r.SetJGTypeID(type);
    r.SetDblJG(both);
    r.SetPoint(a, b);
    return r;
}

int32_t IntAt(const Bytes& b, size_t pos) {
    int32_t v = 0;
    std::memcpy(&v, b.data() + pos, 4);
    return v;
}

// ---------------------------------------------------------------- the record

TEST(WallJGRecord, RecordIs104BytesInItsOrder) {
    testsupport::TempDir dir;
    qtWall2JGType r = Rec(2, 1, 1, gePoint2d(1.5, -2.5), gePoint2d(4000, 250));
    const Bytes bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(r.Serialize(ar), 1); });
    Bytes expected;
    for (int v : {2, 1, 1})
        testsupport::AppendInt(expected, v);
    for (double d : {1.5, -2.5, 4000.0, 250.0})
        testsupport::AppendDouble(expected, d);
    for (int i = 0; i < 5; ++i)
        testsupport::AppendInt(expected, 0);
    for (int i = 0; i < 5; ++i)
        testsupport::AppendDouble(expected, 0.0);
    ASSERT_EQ(expected.size(), 104u);
    EXPECT_EQ(bytes, expected);

    // Read back; the reserved values are skipped whatever they hold.
    Bytes dirty = expected;
    dirty[44] = 7;
    dirty[70] = 0x40;
    qtWall2JGType back;
    testsupport::LoadFromBytes(dir, dirty, [&](CArchive& ar) { EXPECT_EQ(back.Serialize(ar), 1); });
    EXPECT_TRUE(back == r);
    EXPECT_EQ(back.GetStartPt().x, 1.5);
    EXPECT_EQ(back.GetEndPt().y, 250.0);
}

TEST(WallJGRecord, TakenFromAWall) {
    struct Case {
        int faces, both;
    };
    for (const Case c : {Case{0, 0}, Case{1, 0}, Case{2, 0}, Case{3, 1}}) {
        SCOPED_TRACE(c.faces);
        const qtSmallWall w = Wall(4, gePoint2d(100, 200), gePoint2d(100, 5200), 2, c.faces);
        const qtWall2JGType r(&w);
        EXPECT_EQ(r.GetFloorID(), 4);
        EXPECT_EQ(r.GetJGTypeID(), 2);
        EXPECT_EQ(r.IsDblJG(), c.both);
        EXPECT_TRUE(r.GetStartPt() == gePoint2d(100, 200));
        EXPECT_TRUE(r.GetEndPt() == gePoint2d(100, 5200));
    }
    qtWall2JGType none = Rec(3, 2, 1, gePoint2d(5, 5), gePoint2d(9, 9));
    none.SetByWall(nullptr);
    EXPECT_EQ(none.GetFloorID(), 0);
    EXPECT_EQ(none.GetJGTypeID(), 0);
    EXPECT_EQ(none.IsDblJG(), 0);
    EXPECT_TRUE(none.GetStartPt() == gePoint2d::kOrigin);
    EXPECT_TRUE(none.GetEndPt() == gePoint2d::kOrigin);
}

TEST(WallJGRecord, EndPointsWithin50mmAreTheSameWall) {
    const qtWall2JGType r = Rec(1, 1, 0, gePoint2d(0, 0), gePoint2d(6000, 0));
    struct Case {
        int storey;
        gePoint2d a, b;
        int sameRecord, sameWall;
    };
    const Case cases[] = {
        {1, gePoint2d(0, 0), gePoint2d(6000, 0), 1, 1},
        {1, gePoint2d(49, 0), gePoint2d(6000, -49), 1, 1},  // 49 mm off: kept
        {1, gePoint2d(51, 0), gePoint2d(6000, 0), 0, 0},    // 51 mm off: another wall
        {1, gePoint2d(6000, 0), gePoint2d(0, 0), 0, 0},     // drawn the other way round
        {2, gePoint2d(0, 0), gePoint2d(6000, 0), 0, 1},     // another storey, same plan line
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.storey << " " << c.a.x << "," << c.a.y);
        EXPECT_EQ(r.IsEquWallTo(Rec(c.storey, 1, 0, c.a, c.b)), c.sameRecord);
        const qtSmallWall w = Wall(c.storey, c.a, c.b);
        EXPECT_EQ(r.IsEquWallTo(&w), c.sameWall);
    }
    EXPECT_EQ(r.IsEquWallTo(nullptr), 0);
    // Equal records: same wall, type and faces.
    EXPECT_TRUE(r == Rec(1, 1, 0, gePoint2d(20, 0), gePoint2d(6000, 20)));
    EXPECT_FALSE(r == Rec(1, 2, 0, gePoint2d(0, 0), gePoint2d(6000, 0)));
    EXPECT_FALSE(r == Rec(1, 1, 1, gePoint2d(0, 0), gePoint2d(6000, 0)));
}

// ---------------------------------------------------------------- lists

TEST(WallJGLists, FindAndAddPlacements) {
    TypeList types;
    types.Fill();
    Recs recs;
    qtSmallWall a = Wall(0, gePoint2d(0, 0), gePoint2d(6000, 0), 1, 3);
    qtSmallWall b = Wall(1, gePoint2d(0, 0), gePoint2d(0, 4000), 2, 1);
    EXPECT_EQ(qtWall2JGType::GetJGIDBySmlWall(&a, recs), -1);
    EXPECT_EQ(qtWall2JGType::AddJGWall(&a, recs, types.v), 1);
    EXPECT_EQ(qtWall2JGType::AddJGWall(&b, recs, types.v), 1);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].IsDblJG(), 1);

    // The first wall again, now with type 2 on one face, seen from storey 5:
    // only the type of its record changes.
    a.SetJGTypeID(2);
    a.SetJGLoc(1);
    a.SetFloorID(5);
    EXPECT_EQ(qtWall2JGType::GetJGIDBySmlWall(&a, recs), 0);
    EXPECT_EQ(qtWall2JGType::AddJGWall(&a, recs, types.v), 2);
    ASSERT_EQ(recs.size(), 2u);
    EXPECT_EQ(recs[0].GetJGTypeID(), 2);
    EXPECT_EQ(recs[0].IsDblJG(), 1);
    EXPECT_EQ(recs[0].GetFloorID(), 0);

    // Refused: no wall, no type, a type not in the list.
    qtSmallWall bare = Wall(0, gePoint2d(0, 4000), gePoint2d(6000, 4000), 0);
    qtSmallWall stray = Wall(0, gePoint2d(0, 4000), gePoint2d(6000, 4000), 3);
    EXPECT_EQ(qtWall2JGType::AddJGWall(nullptr, recs, types.v), -1);
    EXPECT_EQ(qtWall2JGType::AddJGWall(&bare, recs, types.v), -1);
    EXPECT_EQ(qtWall2JGType::AddJGWall(&stray, recs, types.v), -1);
    EXPECT_EQ(recs.size(), 2u);
    // A reversed wall is not found.
    qtSmallWall reversed = Wall(1, gePoint2d(0, 4000), gePoint2d(0, 0));
    EXPECT_EQ(qtWall2JGType::GetJGIDBySmlWall(&reversed, recs), -1);
    EXPECT_EQ(qtWall2JGType::GetJGIDBySmlWall(nullptr, recs), -1);
}

TEST(WallJGLists, InvalidRecordsGoAndTheRestKeepTheirOrder) {
    TypeList only1;
    only1.v.push_back(Type(1, {40, 5, 20}, 1));
    const gePoint2d o(0, 0);
    Recs recs = {Rec(0, 1, 0, o, gePoint2d(1000, 0)), Rec(-1, 1, 0, o, gePoint2d(2000, 0)),
                 Rec(3, 2, 0, o, gePoint2d(3000, 0)), Rec(2, 0, 0, o, gePoint2d(4000, 0)),
                 Rec(4, 1, 1, o, gePoint2d(5000, 0))};
    Recs kept = recs;
    qtWall2JGType::ClearInvalidData(kept, only1.v);
    ASSERT_EQ(kept.size(), 2u);
    EXPECT_EQ(kept[0].GetEndPt().x, 1000.0);
    EXPECT_EQ(kept[1].GetEndPt().x, 5000.0);

    TypeList none;
    qtWall2JGType::ClearInvalidData(recs, none.v);
    EXPECT_TRUE(recs.empty());
}

// ---------------------------------------------------------------- the file

class JGDataFile : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        qtWall2JGType::s_fileVersion = qtVersion();
        AfxSetWaitCursorHook([this](AfxWaitCursorEvent e) {
            if (e == AfxWaitCursorEvent::Begin)
                ++cursorDepth;
            else if (e == AfxWaitCursorEvent::End)
                --cursorDepth;
        });
    }
    void TearDown() override {
        AfxSetWaitCursorHook(nullptr);
        ProjectHost::TearDown();
    }

    CString Path(const char* name = "jgData.jg") const { return dir.WinPath(name).c_str(); }
    Bytes FileBytes(const char* name = "jgData.jg") const { return testsupport::ReadBytes(dir / name); }
    void WriteFile(const Bytes& bytes, const char* name = "jgData.jg") const {
        testsupport::WriteBytes(dir / name, bytes);
    }

    // Two types and three placements: type 1 on both faces of a wall of
    // storey 0, type 2 on one face of two walls of storey 1.
    void Fill(Recs& recs, TypeList& types) {
        types.Fill();
        recs = {Rec(0, 1, 1, gePoint2d(0, 0), gePoint2d(6000, 0)),
                Rec(1, 2, 0, gePoint2d(0, 4000), gePoint2d(0, 0)),
                Rec(1, 2, 0, gePoint2d(6000, 0), gePoint2d(6000, 4000.5))};
    }
    Bytes SavedFile() {
        Recs recs;
        TypeList types;
        Fill(recs, types);
        EXPECT_EQ(qtWall2JGType::SaveDataToFile(recs, types.v, Path()), 1);
        return FileBytes();
    }

    // A read that must fail: 0, the message, both lists empty, the cursor
    // back where it was, the file closed (it can be opened exclusively).
    void ExpectRefused(const std::wstring& message = L"读取加固数据文件出错。") {
        Recs recs = {Rec(9, 1, 0, gePoint2d(1, 1), gePoint2d(2, 2))};
        TypeList types;
        types.Fill();
        EXPECT_EQ(qtWall2JGType::ReadDataFromFile(recs, types.v, Path()), 0);
        EXPECT_TRUE(recs.empty());
        EXPECT_TRUE(types.v.empty());
        EXPECT_TRUE(Printed(message));
        EXPECT_EQ(cursorDepth, 0);
        EXPECT_TRUE(qtWall2JGType::s_fileVersion == qtVersion());
        CFile again;
        EXPECT_TRUE(again.Open(Path(), CFile::modeRead | CFile::shareExclusive));
        console.Clear();
    }

    int cursorDepth = 0;
};

TEST_F(JGDataFile, RoundTripOfTwoTypesAndThreePlacements) {
    Recs recs;
    TypeList types;
    Fill(recs, types);
    ASSERT_EQ(qtWall2JGType::SaveDataToFile(recs, types.v, Path()), 1);
    EXPECT_FALSE(std::filesystem::exists(dir / "jgData.jg.tmp"));
    const Bytes bytes = FileBytes();

    // The version (1, 0, 0, 0, 1) as five little-endian uint32.
    const Bytes head = {1, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0};
    ASSERT_GE(bytes.size(), 20u);
    EXPECT_EQ(Bytes(bytes.begin(), bytes.begin() + 20), head);
    // Then the type count and the first code; the file ends with the count
    // 3 and three records of 104 bytes.
    EXPECT_EQ(IntAt(bytes, 20), 2);
    EXPECT_EQ(IntAt(bytes, 24), 1);
    const size_t count = bytes.size() - 3 * 104 - 4;
    EXPECT_EQ(IntAt(bytes, count), 3);
    EXPECT_EQ(IntAt(bytes, count + 4), 0);        // storey of the first record
    EXPECT_EQ(IntAt(bytes, count + 4 + 104), 1);  // storey of the second

    Recs back = {Rec(7, 1, 0, gePoint2d(), gePoint2d(1, 0))};
    TypeList backTypes;
    backTypes.v.push_back(Type(4, {10, 0, 20}, 5));  // replaced by the read
    ASSERT_EQ(qtWall2JGType::ReadDataFromFile(back, backTypes.v, Path()), 1);
    EXPECT_TRUE(qtWall2JGType::s_fileVersion == qtVersion(1, 0, 0, 0, 1));
    EXPECT_TRUE(Printed(L"正在读取数据，请稍候..."));
    EXPECT_EQ(cursorDepth, 0);
    ASSERT_EQ(back.size(), 3u);
    for (size_t i = 0; i < 3; ++i) {
        EXPECT_TRUE(back[i] == recs[i]) << i;
        EXPECT_EQ(back[i].GetEndPt().y, recs[i].GetEndPt().y) << i;
    }
    ASSERT_EQ(backTypes.v.size(), 2u);
    EXPECT_EQ(backTypes.v[0]->GetType(), 1);
    EXPECT_EQ(backTypes.v[1]->GetType(), 3);
    EXPECT_EQ(backTypes.v[0]->GetMCString(), L"40/M10");
    EXPECT_EQ(backTypes.v[1]->GetMCString(), L"80/C20");
    EXPECT_EQ(backTypes.v[1]->GetID(), 2);

    // What was read saves to the same bytes.
    ASSERT_EQ(qtWall2JGType::SaveDataToFile(back, backTypes.v, Path("again.jg")), 1);
    EXPECT_EQ(FileBytes("again.jg"), bytes);
}

TEST_F(JGDataFile, EveryTruncationIsRefused) {
    const Bytes good = SavedFile();
    WriteFile({});
    ExpectRefused(L"加固数据文件中无数据。");
    for (size_t n = 1; n < good.size(); ++n) {
        SCOPED_TRACE(n);
        WriteFile(Bytes(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(n)));
        ExpectRefused();
    }
}

TEST_F(JGDataFile, CountsAndPointsTheFileCannotHoldAreRefused) {
    const Bytes good = SavedFile();
    const size_t count = good.size() - 3 * 104 - 4;
    auto withCount = [&](int32_t n) {
        Bytes b = good;
        std::memcpy(b.data() + count, &n, 4);
        return b;
    };
    // 4 records in a file that holds 3; a count no file could hold; a
    // negative count.
    for (int32_t n : {4, std::numeric_limits<int32_t>::max(), -1}) {
        SCOPED_TRACE(n);
        WriteFile(withCount(n));
        ExpectRefused();
    }
    // A type count over its bound.
    Bytes types = good;
    types[23] = 0x40;
    WriteFile(types);
    ExpectRefused();
    // A plan point that is no number.
    Bytes nan = good;
    const double q = std::numeric_limits<double>::quiet_NaN();
    std::memcpy(nan.data() + count + 4 + 104 + 12, &q, 8);
    WriteFile(nan);
    ExpectRefused();
    // Fewer records than the file holds: the bytes after the last record
    // make it a file the program did not write, refused whole.
    WriteFile(withCount(2));
    ExpectRefused(L"读取加固数据文件出错：" + std::wstring(Path().GetString()) +
                  L"的最后一项数据之后还有多余内容，文件未读取。");
}

// Every placement names a type the file holds, a storey of a model (0 to
// 999), a faces flag of 0 or 1 and plan points within 10 km of the origin;
// a file with one placement that does not is refused whole, with a line
// naming the file, the placement and the field, and left on disk as it is.
TEST_F(JGDataFile, APlacementWithAnImpossibleFieldRefusesTheFile) {
    struct Case {
        const char* name;
        qtWall2JGType rec;
        const wchar_t* what;
    };
    const Case cases[] = {
        {"type the file lacks", Rec(1, 7, 0, gePoint2d(0, 4000), gePoint2d(0, 0)), L"加固类型(7)不存在"},
        {"type 0", Rec(1, 0, 0, gePoint2d(0, 4000), gePoint2d(0, 0)), L"加固类型(0)不存在"},
        {"storey -1", Rec(-1, 2, 0, gePoint2d(0, 4000), gePoint2d(0, 0)), L"楼层号(-1)无效"},
        {"storey 14811136", Rec(14811136, 2, 0, gePoint2d(0, 4000), gePoint2d(0, 0)), L"楼层号(14811136)无效"},
        {"faces 2", Rec(1, 2, 2, gePoint2d(0, 4000), gePoint2d(0, 0)), L"双面加固标记(2)应为0或1"},
        {"start 7e123", Rec(1, 2, 0, gePoint2d(7e123, 4000), gePoint2d(0, 0)),
         L"起点坐标(mm)应在-10000000～10000000之间（读入为7e+123）"},
        {"end 20 km", Rec(1, 2, 0, gePoint2d(0, 4000), gePoint2d(0, -2e7)),
         L"终点坐标(mm)应在-10000000～10000000之间（读入为-2e+07）"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Recs recs;
        TypeList types;
        Fill(recs, types);
        recs[1] = c.rec;
        ASSERT_EQ(qtWall2JGType::SaveDataToFile(recs, types.v, Path()), 1);
        const Bytes bytes = FileBytes();
        console.Clear();
        ExpectRefused(L"读取加固数据文件出错：" + std::wstring(Path().GetString()) + L"中第2条加固布置的" + c.what +
                      L"，文件未读取。");
        EXPECT_EQ(FileBytes(), bytes);
    }

    // The ends of the bounds read back.
    Recs recs;
    TypeList types;
    Fill(recs, types);
    recs[1] = Rec(999, 2, 1, gePoint2d(-1e7, 1e7), gePoint2d(1e7, -1e7));
    ASSERT_EQ(qtWall2JGType::SaveDataToFile(recs, types.v, Path()), 1);
    Recs back;
    TypeList backTypes;
    ASSERT_EQ(qtWall2JGType::ReadDataFromFile(back, backTypes.v, Path()), 1);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_TRUE(back[1] == recs[1]);
}

TEST_F(JGDataFile, MissingAndLockedFiles) {
    Recs recs = {Rec(0, 1, 0, gePoint2d(), gePoint2d(1, 0))};
    TypeList types;
    types.Fill();
    EXPECT_EQ(qtWall2JGType::ReadDataFromFile(recs, types.v, Path()), -1);
    EXPECT_TRUE(recs.empty());
    EXPECT_TRUE(types.v.empty());
    EXPECT_TRUE(console.Prints().empty());

    SavedFile();
    CFile holder;
    ASSERT_TRUE(holder.Open(Path(), CFile::modeRead | CFile::shareExclusive));
    EXPECT_EQ(qtWall2JGType::ReadDataFromFile(recs, types.v, Path()), -2);
    EXPECT_TRUE(Printed(L"无法打开加固数据文件" + std::wstring(Path().GetString()) + L"。"));
}

TEST_F(JGDataFile, FailedSavesKeepThePreviousFile) {
    const Bytes old = SavedFile();
    Recs recs = {Rec(3, 1, 0, gePoint2d(), gePoint2d(1, 0))};
    TypeList types;
    types.v.push_back(Type(1, {40, 5, 20}, 1));

    // A folder that cannot be written to (a path under a file): named in
    // the line and a box with the same words.
    EXPECT_EQ(qtWall2JGType::SaveDataToFile(recs, types.v, Path("jgData.jg\\sub.jg")), 0);
    EXPECT_TRUE(Asked(L"jgData.jg不能写入（文件夹不存在），文件"));
    console.Clear();
    // The target cannot be replaced (a folder of that name stands there).
    std::filesystem::create_directory(dir / "blocked.jg");
    EXPECT_EQ(qtWall2JGType::SaveDataToFile(recs, types.v, Path("blocked.jg")), 0);
    EXPECT_TRUE(Asked(L"无法打开加固数据文件，保存失败。"));
    EXPECT_TRUE(std::filesystem::is_directory(dir / "blocked.jg"));
    EXPECT_FALSE(std::filesystem::exists(dir / "blocked.jg.tmp"));
    console.Clear();
    // A type that cannot be stored: the file would not read back.
    TypeList bad;
    bad.v.push_back(new UnwritableType());
    EXPECT_EQ(qtWall2JGType::SaveDataToFile(recs, bad.v, Path()), 0);
    EXPECT_TRUE(Asked(L"无法打开加固数据文件，保存失败。"));
    EXPECT_FALSE(std::filesystem::exists(dir / "jgData.jg.tmp"));

    EXPECT_EQ(FileBytes(), old);
    Recs back;
    TypeList backTypes;
    EXPECT_EQ(qtWall2JGType::ReadDataFromFile(back, backTypes.v, Path()), 1);
    EXPECT_EQ(back.size(), 3u);
}

TEST_F(JGDataFile, DefaultPathIsTheProjectFolder) {
    OpenHostProject(1);
    EXPECT_EQ(std::wstring(qtWall2JGType::GetJGDataFileName()), L"jgData.jg");
    EXPECT_EQ(std::wstring(qtWall2JGType::GetJGDataFilePath().GetString()), dir.WinFolder() + L"jgData.jg");
    Recs recs;
    TypeList types;
    Fill(recs, types);
    EXPECT_EQ(qtWall2JGType::SaveDataToFile(recs, types.v, L""), 1);
    EXPECT_TRUE(std::filesystem::exists(dir / "jgData.jg"));
    Recs back;
    TypeList backTypes;
    EXPECT_EQ(qtWall2JGType::ReadDataFromFile(back, backTypes.v, L"x"), 1);
    EXPECT_EQ(back.size(), 3u);
}

}  // namespace
