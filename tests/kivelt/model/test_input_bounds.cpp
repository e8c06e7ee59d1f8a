// The bounds of the material and strengthening input shared by the dialogs
// and the file readers: grades as engineers write them, the rows of the
// strengthening types by method, every reader taking back the extremes its
// writer writes, a record outside its bounds left out while the rest of the
// file is kept, and a settings file that could not be read whole kept aside
// before a save replaces it.
#include <kivelt/qtColBarGroup.h>
#include <kivelt/qtColSet.h>
#include <kivelt/qtInputBounds.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtSWallSet.h>
#include <kivelt/qtUserSet.h>
#include <kivelt/qtWall2JGType.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <array>
#include <cstring>
#include <filesystem>
#include <limits>
#include <string>
#include <vector>

#include "TempDir.h"
#include "test_project_fixture.h"

namespace {

namespace fs = std::filesystem;
using Row = std::array<int, qtJGType::kRowSize>;
using Bytes = std::vector<unsigned char>;

// ---------------------------------------------------------------- grades

TEST(InputBounds, GradesReadAsEngineersWriteThem) {
    using K = qtInputBounds::GradeKind;
    struct Case {
        const wchar_t* text;
        K kind;
        int reads;
        double value;
    };
    const Case cases[] = {
        {L"7.5", K::kMortar, 1, 7.5},     {L"M7.5", K::kMortar, 1, 7.5},  {L" m7.5 ", K::kMortar, 1, 7.5},
        {L"Mb7.5", K::kMortar, 1, 7.5},   {L"MS10", K::kMortar, 1, 10.0}, {L"M0", K::kMortar, 1, 0.0},
        {L"MU15", K::kBlock, 1, 15.0},    {L"mu7.5", K::kBlock, 1, 7.5},  {L"15", K::kBlock, 1, 15.0},
        {L"Cb20", K::kGrout, 1, 20.0},    {L"1e1", K::kMortar, 1, 10.0},  {L"-2", K::kMortar, 1, -2.0},
        // Another grade's letters, or no grade at all.
        {L"MU15", K::kMortar, 0, 0.0},    {L"M7.5", K::kBlock, 0, 0.0},   {L"Mb7.5", K::kBlock, 0, 0.0},
        {L"Cb20", K::kMortar, 0, 0.0},    {L"M", K::kMortar, 0, 0.0},     {L"M-5", K::kMortar, 0, 0.0},
        {L"M 7.5", K::kMortar, 0, 0.0},   {L"7.5MPa", K::kMortar, 0, 0.0}, {L"M7.5.1", K::kMortar, 0, 0.0},
        {L"", K::kMortar, 0, 0.0},        {L"abc", K::kBlock, 0, 0.0},    {L"inf", K::kMortar, 0, 0.0},
        {L"nan", K::kMortar, 0, 0.0},     {L"0x10", K::kMortar, 0, 0.0},  {L"1e400", K::kMortar, 0, 0.0},
        {L"M7,5", K::kMortar, 0, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(win::ToAnsi(c.text, CP_UTF8));
        double v = -99.0;
        EXPECT_EQ(qtInputBounds::ParseGrade(c.text, c.kind, v), c.reads);
        EXPECT_EQ(v, c.reads ? c.value : -99.0);
    }
}

TEST(InputBounds, MessagesNameTheFieldAndItsRange) {
    EXPECT_EQ(qtInputBounds::OutOfRangeText(qtInputBounds::kMortarM, 1e9),
              CString(L"砂浆强度等级M应在0～20之间（输入为1e+09）"));
    EXPECT_EQ(qtInputBounds::OutOfRangeText(qtInputBounds::kVBarSpacing, 0, L"网片间距(mm)"),
              CString(L"网片间距(mm)应在20～1000之间（输入为0）"));
    EXPECT_EQ(qtInputBounds::UnreadableGradeText(qtInputBounds::kBlock, L"M7.5"),
              CString(L"块体强度等级MU无法识别“M7.5”，请输入0～100之间的等级，如15或MU15。"));
    // The wall grades: both ends of each bound in, just beyond out.
    struct Case {
        double M, MU;
        int holds;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const Case c : {Case{0, 0, 1}, Case{20, 100, 1}, Case{20.001, 10, 0}, Case{-0.001, 10, 0},
                         Case{5, 100.01, 0}, Case{5, -1, 0}, Case{nan, 10, 0}, Case{5, nan, 0}}) {
        SCOPED_TRACE(testing::Message() << c.M << " / " << c.MU);
        CString why;
        EXPECT_EQ(qtInputBounds::CheckWallGrades(c.M, c.MU, &why), c.holds);
        EXPECT_EQ(why.IsEmpty(), c.holds == 1);
    }
}

// ---------------------------------------------------------------- strengthening rows

// A row at the lower or upper ends of every bound its method reads.
Row Low(int method) { return {method, 1, method == 2 ? 0 : 5, 1, 3, 20, 0, 3, 20, 0}; }
Row High(int method) { return {method, 300, method == 2 ? 4 : 6, 30, 50, 1000, 2, 50, 1000, 2}; }

TEST(InputBounds, StrengtheningRowsByTheFieldsTheirMethodReads) {
    struct Case {
        const char* what;
        Row row;
        const wchar_t* field;  // null: the row holds
    };
    const Case cases[] = {
        {"mortar, low ends", Low(0), nullptr},
        {"mesh, high ends", High(1), nullptr},
        {"slab wall, low ends", Low(2), nullptr},
        {"strand, high ends", High(3), nullptr},
        // A mortar layer has no bars: whatever its bar fields hold.
        {"mortar with bars of nothing", {0, 20, 5, 20, -6, 0, -1, -6, 0, -1}, nullptr},
        // A direction without bars passes (records made by program).
        {"slab wall without bars", {2, 80, 1, 25, 0, 0, 0, 0, 0, 0}, nullptr},
        {"100000 mm slab wall", {2, 100000, 1, 25, 8, 150, 0, 6, 200, 0}, L"面层厚度(mm)"},
        {"layer of 0 mm", {0, 0, 5, 20, 0, 0, 0, 0, 0, 0}, L"面层厚度(mm)"},
        {"negative unit weight", {0, 20, 5, -20, 0, 0, 0, 0, 0, 0}, L"面层容重(kN/m3)"},
        {"unit weight of steel", {2, 80, 1, 78, 8, 150, 0, 6, 200, 0}, L"面层容重(kN/m3)"},
        {"-6 mm vertical bars", {2, 80, 1, 25, -6, 150, 0, 6, 200, 0}, L"竖向钢筋直径(mm)"},
        {"0 mm vertical spacing", {2, 80, 1, 25, 8, 0, 0, 6, 200, 0}, L"竖向钢筋间距(mm)"},
        {"horizontal bars 5000 mm apart", {1, 35, 5, 20, 6, 300, 0, 6, 5000, 0}, L"水平钢筋间距(mm)"},
        {"horizontal bars of 60 mm", {1, 35, 5, 20, 6, 300, 0, 60, 300, 0}, L"水平钢筋直径(mm)"},
        {"strand spacing 0 with a strand", {3, 25, 7, 20, 3, 0, 0, 0, 0, 0}, L"网片间距(mm)"},
        // The grade is a position in the dialog's list of nine grades; a
        // damaged file's grade of 2^31 - 1 is refused, not added to.
        {"grade beyond the list", {0, 20, 9, 20, 0, 0, 0, 0, 0, 0}, L"面层强度等级序号"},
        {"grade of 2147483647", {2, 80, 2147483647, 25, 0, 0, 0, 0, 0, 0}, L"面层强度等级序号"},
        {"negative grade", {3, 25, -1, 20, 3, 80, 0, 0, 0, 0}, L"面层强度等级序号"},
        // The strand mesh reads no horizontal fields.
        {"strand with junk horizontals", {3, 25, 7, 20, 3, 80, 0, -6, 0, 0}, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        CString why;
        EXPECT_EQ(qtInputBounds::CheckJGRow(c.row.data(), &why), c.field ? 0 : 1);
        if (c.field)
            EXPECT_EQ(why.Find(c.field), 0) << win::ToAnsi(why.GetString(), CP_UTF8);
        else
            EXPECT_TRUE(why.IsEmpty());
    }
}

// ---------------------------------------------------------------- the files

class BoundsFiles : public projecttest::ProjectHost {
protected:
    void TearDown() override {
        qtJGType::ClearJGType(types);
        qtJGType::ClearJGType(back);
        ProjectHost::TearDown();
    }
    CString Path(const std::string& name = "qtUserSet.dat") const { return dir.WinPath(name).c_str(); }

    // The types of these rows, numbered 1, 2, ...
    void MakeTypes(const std::vector<Row>& rows) {
        int table[qtJGType::kMaxRows][qtJGType::kRowSize] = {};
        for (size_t i = 0; i < rows.size(); ++i)
            std::copy(rows[i].begin(), rows[i].end(), table[i]);
        qtJGType::SetJGType(types, table, static_cast<int>(rows.size()));
        ASSERT_EQ(types.size(), rows.size());
    }
    static std::vector<Row> RowsOf(const std::vector<qtJGType*>& list) {
        std::vector<Row> out;
        for (const qtJGType* t : list) {
            Row r{};
            t->GetData(r.data());
            out.push_back(r);
        }
        return out;
    }
    // A bearing wall of storey 0 along x, with a strengthening type on both
    // faces (none for 0).
    static qtSWallSet Wall(double x, int type) {
        qtSWallSet s;
        s.m_nFloor = 0;
        s.m_ptStart = gePoint2d(x, 0);
        s.m_ptEnd = gePoint2d(x, 3000);
        s.m_nJGType = type;
        s.m_nJGSide = type > 0 ? 3 : 0;
        s.m_nCZQ = 1;
        return s;
    }
    // The same with the user's grades.
    static qtSWallSet Wall(double x, int type, double M, double MU) {
        qtSWallSet s = Wall(x, type);
        s.SetUserMat(M, MU);
        return s;
    }
    int SaveSettings() {
        std::vector<std::vector<qtColSet>> cols;
        std::vector<qtColBarGroup> groups;
        return qtUserSet::SaveDataToFile(walls, types, cols, groups, Path());
    }
    int ReadSettings() {
        std::vector<std::vector<qtColSet>> cols;
        std::vector<qtColBarGroup> groups;
        return qtUserSet::ReadDataFromFile(backWalls, back, cols, groups, Path());
    }
    bool PrintedPart(const std::wstring& part) const {
        for (const auto& p : console.Prints())
            if (p.find(part) != std::wstring::npos)
                return true;
        return false;
    }
    std::vector<fs::path> KeptFiles() const {
        std::vector<fs::path> out;
        for (const auto& e : fs::directory_iterator(dir.Path()))
            if (e.path().extension() == ".bad")
                out.push_back(e.path());
        return out;
    }

    std::vector<qtJGType*> types, back;
    std::vector<std::vector<qtSWallSet>> walls, backWalls;
};

// Whatever the dialogs may store, at both ends of every bound, is read back
// by the settings file and by the placements file, value for value.
TEST_F(BoundsFiles, EveryReaderTakesBackTheExtremesItsWriterWrites) {
    std::vector<Row> rows;
    for (int method = 0; method < 4; ++method) {
        rows.push_back(Low(method));
        rows.push_back(High(method));
    }
    ASSERT_NO_FATAL_FAILURE(MakeTypes(rows));
    walls = {{Wall(0, 1, 0.0, 0.0), Wall(1000, 8, 20.0, 100.0), Wall(2000, 0, 7.5, 15.0)}};
    ASSERT_EQ(SaveSettings(), 1);
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(RowsOf(back), RowsOf(types));
    ASSERT_EQ(backWalls.size(), 1u);
    ASSERT_EQ(backWalls[0].size(), 3u);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_TRUE(backWalls[0][i] == walls[0][i]) << i;
    EXPECT_EQ(backWalls[0][1].m_dM, 20.0);
    EXPECT_EQ(backWalls[0][1].m_dMU, 100.0);
    EXPECT_FALSE(PrintedPart(L"已跳过"));
    EXPECT_TRUE(KeptFiles().empty());

    std::vector<qtWall2JGType> recs(2), backRecs;
    recs[1].SetJGTypeID(8);
    recs[0].SetJGTypeID(1);
    ASSERT_EQ(qtWall2JGType::SaveDataToFile(recs, types, Path("jgData.jg")), 1);
    qtJGType::ClearJGType(back);
    ASSERT_EQ(qtWall2JGType::ReadDataFromFile(backRecs, back, Path("jgData.jg")), 1);
    EXPECT_EQ(RowsOf(back), RowsOf(types));
    ASSERT_EQ(backRecs.size(), 2u);
    EXPECT_EQ(backRecs[1].GetJGTypeID(), 8);
    EXPECT_FALSE(PrintedPart(L"已跳过"));
}

// One wall setting with M 1e9 (as "SetMat" once stored it): that record is
// reported and left out, every other setting of the file is kept.
TEST_F(BoundsFiles, AWallSettingOutOfBoundsIsLeftOutAndTheRestKept) {
    ASSERT_NO_FATAL_FAILURE(MakeTypes({{0, 20, 5, 20, 0, 0, 0, 0, 0, 0}}));
    walls = {{Wall(0, 1), Wall(3300, 0, 1e9, 10.0), Wall(6600, 0, 7.5, 15.0)}, {Wall(0, 1, 10.0, 20.0)}};
    walls[1][0].m_nFloor = 1;
    ASSERT_EQ(SaveSettings(), 1);
    ASSERT_EQ(ReadSettings(), 1);
    ASSERT_EQ(backWalls.size(), 2u);
    ASSERT_EQ(backWalls[0].size(), 2u);
    EXPECT_TRUE(backWalls[0][0] == walls[0][0]);
    EXPECT_TRUE(backWalls[0][1] == walls[0][2]);
    ASSERT_EQ(backWalls[1].size(), 1u);
    EXPECT_TRUE(backWalls[1][0] == walls[1][0]);
    EXPECT_EQ(back.size(), 1u);
    EXPECT_TRUE(PrintedPart(L"用户数据文件中第1层小片墙(3300,0)-(3300,3000)的砂浆强度等级M应在0～20之间（输入为1e+09），"
                            L"该项已跳过。"));
}

// A type outside its bounds is left out; the others are numbered as the
// dialog numbers them and the walls follow, in both files.
TEST_F(BoundsFiles, ATypeOutOfBoundsIsLeftOutAndTheWallsFollowTheOthers) {
    const Row mortar{0, 20, 5, 20, 0, 0, 0, 0, 0, 0};
    const Row huge{2, 100000, 1, 25, -6, 0, 0, 6, 200, 0};
    const Row slab{2, 80, 1, 25, 8, 150, 0, 6, 200, 0};
    ASSERT_NO_FATAL_FAILURE(MakeTypes({mortar, huge, slab}));
    walls = {{Wall(0, 1), Wall(3300, 2), Wall(6600, 3)}};
    ASSERT_EQ(SaveSettings(), 1);
    ASSERT_EQ(ReadSettings(), 1);
    EXPECT_EQ(RowsOf(back), (std::vector<Row>{mortar, slab}));
    EXPECT_EQ(back[0]->GetID(), 1);
    EXPECT_EQ(back[1]->GetID(), 2);
    ASSERT_EQ(backWalls.size(), 1u);
    ASSERT_EQ(backWalls[0].size(), 3u);
    EXPECT_EQ(backWalls[0][0].m_nJGType, 1);
    // The wall of the type left out keeps its other settings.
    EXPECT_EQ(backWalls[0][1].m_nJGType, 0);
    EXPECT_EQ(backWalls[0][1].m_nJGSide, 0);
    EXPECT_EQ(backWalls[0][1].m_nCZQ, 1);
    EXPECT_EQ(backWalls[0][2].m_nJGType, 2);
    EXPECT_EQ(backWalls[0][2].m_nJGSide, 3);
    EXPECT_TRUE(PrintedPart(L"用户数据文件中第2种加固类型（钢筋混凝土板墙）面层厚度(mm)应在1～300之间（输入为100000），该项已跳过。"));

    std::vector<qtWall2JGType> recs(3), backRecs;
    for (int i = 0; i < 3; ++i)
        recs[static_cast<size_t>(i)].SetJGTypeID(i + 1);
    ASSERT_EQ(qtWall2JGType::SaveDataToFile(recs, types, Path("jgData.jg")), 1);
    qtJGType::ClearJGType(back);
    ASSERT_EQ(qtWall2JGType::ReadDataFromFile(backRecs, back, Path("jgData.jg")), 1);
    EXPECT_EQ(RowsOf(back), (std::vector<Row>{mortar, slab}));
    ASSERT_EQ(backRecs.size(), 2u);
    EXPECT_EQ(backRecs[0].GetJGTypeID(), 1);
    EXPECT_EQ(backRecs[1].GetJGTypeID(), 2);
    EXPECT_TRUE(PrintedPart(L"加固数据文件中第2种加固类型"));
}

// A damaged file may hold any float: a unit weight of no number or beyond
// every int is outside its bound too, and costs its type only.
TEST_F(BoundsFiles, AStoredWeightOfNoNumberOrBeyondEveryIntIsOutside) {
    ASSERT_NO_FATAL_FAILURE(MakeTypes({{0, 20, 5, 20, 0, 0, 0, 0, 0, 0}}));
    walls = {{Wall(0, 1)}};
    ASSERT_EQ(SaveSettings(), 1);
    const Bytes good = testsupport::ReadBytes(dir / "qtUserSet.dat");
    // Version (20), count (4), code (4), then the record: ID, code, an empty
    // name (1 byte), grade, thickness, and the weight as a float at 45.
    for (const float w : {std::numeric_limits<float>::quiet_NaN(), 1e30f, -1e30f, 31.0f}) {
        SCOPED_TRACE(w);
        Bytes bytes = good;
        std::memcpy(bytes.data() + 45, &w, sizeof w);
        testsupport::WriteBytes(dir / "qtUserSet.dat", bytes);
        console.Clear();
        ASSERT_EQ(ReadSettings(), 1);
        EXPECT_TRUE(back.empty());
        ASSERT_EQ(backWalls.size(), 1u);
        ASSERT_EQ(backWalls[0].size(), 1u);
        EXPECT_EQ(backWalls[0][0].m_nJGType, 0);  // the wall keeps its other settings
        EXPECT_EQ(backWalls[0][0].m_nCZQ, 1);
        EXPECT_TRUE(PrintedPart(L"面层容重(kN/m3)应在1～30之间"));
    }
}

// A settings file that could not be read whole is moved aside, byte for
// byte, before a save writes the settings in memory; the command window
// names both files. A file read whole is simply replaced.
TEST_F(BoundsFiles, AFileNotReadWholeIsKeptBeforeASaveReplacesIt) {
    ASSERT_NO_FATAL_FAILURE(MakeTypes({{0, 20, 5, 20, 0, 0, 0, 0, 0, 0}}));
    walls = {{Wall(0, 1, 7.5, 15.0), Wall(3300, 0, 1e9, 10.0)}};
    ASSERT_EQ(SaveSettings(), 1);
    const Bytes withBad = testsupport::ReadBytes(dir / "qtUserSet.dat");
    walls[0].pop_back();
    ASSERT_EQ(SaveSettings(), 1);  // over a file with a record left out
    Bytes newer = testsupport::ReadBytes(dir / "qtUserSet.dat");
    const Bytes good = newer;
    newer[4] = 0x2D;  // 2016.301
    newer[5] = 0x01;

    struct Case {
        const char* what;
        Bytes file;
        bool kept;
    };
    const Case cases[] = {
        {"a record out of bounds", withBad, true},
        {"damaged", Bytes(good.begin(), good.begin() + 40), true},
        {"of a newer version", newer, true},
        {"read whole", good, false},
        {"empty", Bytes(), false},
    };
    // The first save above already kept the file of the record left out.
    std::vector<fs::path> before = KeptFiles();
    ASSERT_EQ(before.size(), 1u);
    EXPECT_EQ(testsupport::ReadBytes(before[0]), withBad);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const fs::path& p : KeptFiles())
            fs::remove(p);
        console.Clear();
        testsupport::WriteBytes(dir / "qtUserSet.dat", c.file);
        ASSERT_EQ(SaveSettings(), 1);
        EXPECT_EQ(testsupport::ReadBytes(dir / "qtUserSet.dat"), good);
        const std::vector<fs::path> kept = KeptFiles();
        ASSERT_EQ(kept.size(), c.kept ? 1u : 0u);
        if (!c.kept)
            continue;
        EXPECT_EQ(testsupport::ReadBytes(kept[0]), c.file);
        const std::string name = kept[0].filename().string();
        EXPECT_EQ(name.rfind("qtUserSet.dat.", 0), 0u) << name;
        EXPECT_EQ(name.size(), std::string("qtUserSet.dat.20240501-120000.bad").size()) << name;
        const std::wstring line = L"用户数据文件" + std::wstring(Path().GetString()) + L"未能完整读取，已改名保留为" +
                                  std::wstring(Path(name).GetString()) + L"。";
        EXPECT_TRUE(PrintedPart(line));
    }
}

}  // namespace
