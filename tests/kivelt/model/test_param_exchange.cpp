#include <gtest/gtest.h>

#include <kivelt/KiveltFun.h>
#include <kivelt/qtMatGrade.h>
#include <kivelt/qtOutput.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtWindPara.h>
#include <ruvSPre.h>
#include <win/standin.h>

#include <cstdlib>
#include <filesystem>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>
#include <optional>
#include <utility>
#include <variant>

#include "test_project_fixture.h"

using projecttest::ProjectHost;
using testsupport::WriteBytes;

namespace {

using Bytes = std::vector<unsigned char>;

void PutInt(Bytes& b, size_t at, int32_t v) { std::memcpy(b.data() + at, &v, sizeof v); }
void PutFloat(Bytes& b, size_t at, float v) { std::memcpy(b.data() + at, &v, sizeof v); }

// "ZHSJN.TMP": records of 256 bytes; the values stand in record 2.
Bytes Zhsjn(int kind, int stiff, float ratio, float embed, int quality, float hole, size_t size = 512) {
    Bytes b(std::max<size_t>(size, 512), 0xCD);
    PutInt(b, 256 + 0, kind);
    PutInt(b, 256 + 4, stiff);
    PutFloat(b, 256 + 16, ratio);
    PutFloat(b, 256 + 20, embed);
    PutInt(b, 256 + 28, quality);
    PutFloat(b, 256 + 32, hole);
    b.resize(size);
    return b;
}

// "DATI.PM": records of 40 bytes; the frame storeys at byte 12 of record 2.
Bytes Dati(int frames, size_t size = 80) {
    Bytes b(std::max<size_t>(size, 80), 0);
    PutInt(b, 40 + 12, frames);
    b.resize(size);
    return b;
}

const wchar_t* const kNoProject = L"工程未打开，请先打开工程";

}  // namespace

// ---------------------------------------------------------------- the store round trip

TEST_F(ProjectHost, ParametersRoundTripThroughTheStore) {
    OpenHostProject();
    qtProject p;
    p.SetSeismIntensity(30204);
    p.SetSiteType(30303);
    p.SetEModularRatio(2.5);
    p.SetConstructQuality(110203);
    p.SetHoleRatio(45.0);
    p.SetCalcBemLodByStd(1);
    p.SetRatioBemLodWithHole(0.75);
    p.SetRatioBemLodNoHole(0.5);
    p.SetSlopAddHeight(450.0);
    p.ConsiderBColStiff(0);
    p.SetMatVolWeight({24.0, 78.0, 19.0, 12.5});
    p.SeisZXC(1);
    p.SetValidfloor(1);
    p.SetZYXXS(1.1);
    p.CalcWind(0);
    p.CalcSeism(0);
    p.SetCalcBemLodByExp(1);
    p.SetInitTowerInfo(1, 1200.0, qtProject::kTypeBottomFrame, 110902, 1, 2);
    // Fields set without their host writes.
    qtProject q = p;
    q.SetCalcWallStiffByFinite(0);
    q.SetJDJG(1);  // appraisal values are not written back
    q.SetTopFlrFactor(0);
    q.CalcByTower(0);
    q.GetWindPara()->m_fW0 = 0.9f;  // nor are the wind values
    Put(1801, 0);
    Put(202, 0.35f);
    q.SetParaToPre();

    struct Expect {
        int no;
        double value;
    };
    const Expect ints[] = {{302, 30204}, {303, 30303}, {1102, 110203}, {1104, 1}, {1108, 0},   {1113, 1},
                           {1112, 111202}, {1812, 1}, {1120, 0},      {1118, 0}, {1117, 0},   {1116, 0},
                           {1115, 1},     {106, 1},   {101, 10112},   {1109, 110902}, {1110, 2}, {1801, 0}};
    for (const auto& e : ints)
        EXPECT_EQ(IntOf(e.no), static_cast<int>(e.value)) << e.no;
    const Expect floats[] = {{1101, 2.5}, {1103, 45.0}, {1105, 0.75}, {1106, 0.5},  {1107, 450.0}, {801, 24.0},
                             {803, 78.0}, {804, 19.0},  {805, 12.5},  {901, 1.1},   {1111, 1200.0}, {202, 0.35}};
    for (const auto& e : floats)
        EXPECT_FLOAT_EQ(FloatOf(e.no), static_cast<float>(e.value)) << e.no;

    // Read back into a fresh record: the same project.
    qtProject r;
    r.SetParaFromPre(0, 0);
    q.SetJDJG(0);
    q.GetWindPara()->m_fW0 = r.GetWindPara()->m_fW0;
    EXPECT_EQ(r.Equal(q), 1);
    EXPECT_EQ(r.GetFramNum(), 2);
    EXPECT_EQ(r.GetBaseNum(), 1);
    EXPECT_DOUBLE_EQ(r.GetRestrictH(), 1200.0);
    EXPECT_DOUBLE_EQ(r.GetMatVolWeight(4), 12.5);
    EXPECT_EQ(r.IsCalcByTower(), 0);
    EXPECT_EQ(r.GetProjectName(), CString(L"demo"));
}

// A block-masonry project (10110) keeps its type through the conversion,
// and each wall weighs by the unit weight of its own material, whatever
// the project's type: block masonry (material 2) by 805, brick (material
// 1) by 804. One storey, one wall 3600 x 240 mm, 3000 mm high, no opening:
// 3.6 m x 0.24 m x 3.0 m = 2.592 m3, so 2.592 x 14 = 36.288 kN with 805 =
// 14 kN/m3, and 2.592 x 22 = 57.024 kN with 804 = 22 kN/m3.
TEST_F(ProjectHost, WallsWeighByTheUnitWeightOfTheirOwnMaterial) {
    struct Case {
        int type;
        int material;
        double weight;  // kN
    };
    for (const Case& c : {Case{10110, 2, 36.288}, Case{10110, 1, 57.024}, Case{10111, 1, 57.024},
                          Case{10111, 2, 36.288}}) {
        SCOPED_TRACE(testing::Message() << c.type << " material " << c.material);
        GoxData::ModelBuilder b(L"demo");
        b.Wall(b.Joint(0, 0), b.Joint(3600, 0), 240).Material(c.material);
        b.Storeys(1, 0, 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_NO_FATAL_FAILURE(OpenFreshStore());
        ASSERT_EQ(ruvcad::OpenProject(dir.Path(), nullptr), true);
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
        Put(101, c.type);
        Put(804, 22.0f);
        Put(805, 14.0f);
        ASSERT_EQ(Global().SetProjectInfo(0), 1);
        EXPECT_EQ(Global().GetConstProject().GetStructType(), c.type);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 1);
        ASSERT_EQ(Global().GetTowerVector()->size(), 1u);
        EXPECT_EQ((*Global().GetTowerVector())[0].GetStructType(), c.type);
        Global().AfterCoverDataFromGox();
        EXPECT_NEAR((*Global().GetFloorVector())[0].GetWallWeight(0), c.weight, 1e-6);
        Global().ClearData();
    }
}

TEST_F(ProjectHost, ReadingRepairsAndNormalisesHostValues) {
    OpenHostProject(3, true);
    Put(101, 10110);
    Put(1102, 0);
    Put(634, 77);
    qtProject p;
    p.SetParaFromPre(0, 0);
    // Block masonry keeps its type, in the project and in the host.
    EXPECT_EQ(p.GetStructType(), qtProject::kTypeBlock);
    EXPECT_EQ(p.IsQKQT(), 1);
    EXPECT_EQ(p.GetStructTypeStr(), CString(L"砌体结构"));
    EXPECT_EQ(IntOf(101), 10110);
    EXPECT_EQ(p.GetConstructQuality(), 110202);
    EXPECT_EQ(IntOf(1102), 110202);  // repaired in the store
    EXPECT_EQ(IntOf(634), 1);        // by tower: basement + 1 written
    p.SetParaToPre();
    EXPECT_EQ(IntOf(101), qtProject::kTypeBlock);

    // A host project that is not masonry, read without the dialog: nothing
    // asked, values read, the tower switch not written.
    OpenHostProject(3, false);
    Put(101, 10101);
    Put(302, 30205);
    Put(634, 77);
    Put(1118, 0);
    Put(626, 5);
    qtProject n;
    n.SetParaFromPre(0, 0);
    EXPECT_TRUE(console.Questions().empty());
    EXPECT_EQ(n.GetSeismIntensity(), 30205);
    EXPECT_EQ(n.IsCalcByTower(), 0);
    EXPECT_EQ(IntOf(634), 77);
    EXPECT_EQ(IntOf(626), 5);
    EXPECT_EQ(ruvspara::DialogCount(), 0);
}

TEST_F(ProjectHost, StructureTypeQuestionBeforeTheDialog) {
    const std::wstring question = L"非砌体/底框结构，继续将按砌体/底框结构强制修改部分参数，是否继续？";
    struct Case {
        const char* name;
        int answer;  // 0: a script runs
        bool goesOn;
    };
    const Case cases[] = {{"yes", cmdmng::kIdYes, true}, {"no", cmdmng::kIdNo, false}, {"script", 0, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenHostProject(3, false);
        console.Clear();
        Put(101, 10101);
        Put(302, 30206);
        Put(606, 0);
        const int before = ruvspara::DialogCount();
        int dialogType = 0;
        ruvspara::SetDialogHook([&](int type) { dialogType = type; });
        if (c.answer)
            console.PushAnswer(c.answer);
        cmdmng::SetScriptRunning(c.answer == 0);
        qtProject p;
        p.SetParaFromPre(1, 0);
        cmdmng::SetScriptRunning(false);
        ruvspara::SetDialogHook(nullptr);

        ASSERT_EQ(console.Questions().size(), 1u);
        EXPECT_EQ(console.Questions()[0].text, question);
        EXPECT_EQ(console.Questions()[0].type, 4u);
        EXPECT_EQ(console.Questions()[0].byScript, c.answer == 0);
        if (c.goesOn) {
            EXPECT_EQ(IntOf(101), qtProject::kTypeMasonry);
            EXPECT_EQ(IntOf(606), 1);
            EXPECT_EQ(ruvspara::DialogCount(), before + 1);
            EXPECT_EQ(dialogType, qtProject::kTypeMasonry);
            EXPECT_EQ(p.GetSeismIntensity(), 30206);
            EXPECT_EQ(IntOf(1118), 1);  // the forced masonry project writes its tower switch
        } else {
            EXPECT_EQ(IntOf(101), 10101);
            EXPECT_EQ(IntOf(606), 0);
            EXPECT_EQ(ruvspara::DialogCount(), before);
            EXPECT_EQ(p.GetSeismIntensity(), 30201);  // nothing read
        }
    }
}

TEST_F(ProjectHost, AppraisalTableTakesOnlyWhatTheStoreHolds) {
    OpenHostProject();
    // p = 2, q = 3: index = 3 (2a + b) + (c ? 5 : 6) + (d ? 0 : 2) + (e ? 4 : 0).
    std::vector<float> table = {19.0f, 0.0f, 2.0f, 3.0f};
    for (int i = 4; i < 20; ++i)
        table.push_back(100.0f + static_cast<float>(i));
    Put(1808, table);
    qtProject p;
    p.SetParaFromPre(0, 0);
    ASSERT_EQ(p.GetJDXSTable().size(), 20u);
    struct Case {
        int a, b, c, d, e;
        float expected;
    };
    const Case cases[] = {
        {1, 0, 1, 1, 0, 111.0f},  // 6 + 5
        {0, 0, 0, 0, 1, 112.0f},  // 6 + 2 + 4
        {0, 1, 1, 0, 1, 114.0f},  // 3 + 5 + 2 + 4
        {1, 1, 0, 0, 1, 1.0f},    // 9 + 12 = 21: outside the table
        {-2, 0, 1, 1, 0, 1.0f},   // negative index
    };
    for (const auto& c : cases)
        EXPECT_EQ(p.GetJDXS(c.a, c.b, c.c, c.d, c.e), c.expected) << c.a << c.b << c.c << c.d << c.e;

    // Three values or fewer: no table.
    Put(1808, std::vector<float>{3.0f, 1.0f, 2.0f, 3.0f});
    p.SetParaFromPre(0, 0);
    EXPECT_TRUE(p.GetJDXSTable().empty());
    EXPECT_EQ(p.GetJDXS(0, 0, 0, 0, 0), 1.0f);
    Put(1808, std::vector<float>{7.0f, 1, 2, 3, 4, 5, 6, 7});
    p.SetParaFromPre(0, 0);
    EXPECT_EQ(p.GetJDXSTable().size(), 8u);
    // A count that rounds above what the store keeps is cut to the stored values.
    Put(1808, std::vector<float>{7.6f, 1, 2, 3, 4, 5, 6, 7});
    p.SetParaFromPre(0, 0);
    EXPECT_EQ(p.GetJDXSTable().size(), 8u);
}

// ---------------------------------------------------------------- wind

TEST_F(ProjectHost, WindSegmentsAreReadWithinTheHostArrays) {
    OpenHostProject();
    Put(201, 20103);
    Put(202, 0.55f);
    Put(207, 1);
    struct Case {
        const char* name;
        int segments;
        std::vector<int> tops;
        std::vector<float> coefs;
        int top[3];
        float coef0[3];  // first coefficient of each segment
        float coef3[3];  // fourth
    };
    const std::vector<float> full = {12.0f, 1.0f, 0.8f, -0.5f, -0.7f, 1.1f, 0.9f, -0.6f, -0.8f, 1.2f, 1.0f, -0.4f, -0.9f};
    const Case cases[] = {
        {"three of five", 5, {4, 3, 7, 12}, full, {3, 7, 12}, {1.0f, 1.1f, 1.2f}, {-0.7f, -0.8f, -0.9f}},
        {"two", 2, {4, 3, 7, 12}, full, {3, 7, 0}, {1.0f, 1.1f, 0.0f}, {-0.7f, -0.8f, 0.0f}},
        // The arrays hold one segment; the count says three.
        {"short arrays", 3, {2, 9}, {4.0f, 1.3f, 0.7f, -0.5f, -0.6f}, {9, 0, 0}, {1.3f, 0, 0}, {-0.6f, 0, 0}},
        // Half a segment of coefficients.
        {"cut coefficients", 2, {3, 4, 8}, {6.0f, 1.0f, 0.8f, -0.5f, -0.7f, 1.4f, 0.6f}, {4, 8, 0},
         {1.0f, 1.4f, 0.0f}, {-0.7f, 0.0f, 0.0f}},
        {"none", 0, {4, 3, 7, 12}, full, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"negative", -2, {4, 3, 7, 12}, full, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Put(212, c.segments);
        Put(213, c.tops);
        Put(214, c.coefs);
        qtProject p;
        p.SetParaFromPre(0, 0);
        const qtWindPara& w = *p.GetWindPara();
        EXPECT_EQ(w.m_nRoughness, 20103);
        EXPECT_FLOAT_EQ(w.m_fW0, 0.55f);
        EXPECT_EQ(w.m_nCrossWind, 1);
        // The record keeps 0 to 3 segments.
        EXPECT_EQ(w.m_nSegNum, std::clamp(c.segments, 0, 3));
        for (int s = 0; s < 3; ++s) {
            EXPECT_EQ(w.m_nSegTopFloor[s], c.top[s]) << s;
            EXPECT_FLOAT_EQ(w.m_fShapeCoef[0][s], c.coef0[s]) << s;
            EXPECT_FLOAT_EQ(w.m_fShapeCoef[3][s], c.coef3[s]) << s;
        }
    }

    // Arrays stored as scalars count as missing: the segments stay cleared.
    Put(212, 2);
    Put(213, 5);
    Put(214, 1.0f);
    qtWindPara w;
    KiveltFun::GetWindParaFromPre(w);
    EXPECT_EQ(w.m_nSegTopFloor[0], 0);
    EXPECT_EQ(w.m_fShapeCoef[0][0], 0.0f);
}

TEST_F(ProjectHost, WindParametersWrittenAndReadBack) {
    OpenHostProject();
    qtWindPara w;
    w.m_nRoughness = 20104;
    w.m_fW0 = 0.45f;
    w.m_fT1 = 0.35f;
    w.m_fT2 = 0.3f;
    w.m_fDamping = 0.02f;
    w.m_nSwitch206 = 0;
    w.m_nCrossWind = 1;
    w.m_nSwitch218 = 1;
    w.m_nSegNum = 3;
    const int tops[3] = {2, 5, 9};
    for (int s = 0; s < 3; ++s) {
        w.m_nSegTopFloor[s] = tops[s];
        for (int c = 0; c < 4; ++c)
            w.m_fShapeCoef[c][s] = 0.1f * static_cast<float>(10 * s + c + 1);
    }
    KiveltFun::SetWindParaToPre(w);
    EXPECT_EQ(IntsOf(213), (std::vector<int>{4, 2, 5, 9}));
    const std::vector<float> coefs = FloatsOf(214);
    ASSERT_EQ(coefs.size(), 13u);
    EXPECT_EQ(coefs[0], 12.0f);
    EXPECT_FLOAT_EQ(coefs[5], 1.1f);   // segment 2, first coefficient
    EXPECT_FLOAT_EQ(coefs[12], 2.4f);  // segment 3, fourth
    qtWindPara r;
    KiveltFun::GetWindParaFromPre(r);
    EXPECT_EQ(r.Equal(w), 1);
}

// ---------------------------------------------------------------- checks before a calculation

TEST_F(ProjectHost, CheckParaOnBottomFrameStoreyCounts) {
    const std::wstring zero = L"底框结构中底框层数不能为0。";
    const std::wstring warn = L"底框结构中底框层数减去地下室层数大于2，计算结果仅供参考。";
    const std::wstring tooMany = L"底框结构中底框层数应该小于总楼层数。";
    struct Case {
        int storeys, frames, base;
        int result;
        std::vector<std::wstring> messages;
    };
    const Case cases[] = {
        {5, 0, 0, 0, {zero}},
        {5, 3, 0, 1, {warn}},
        {3, 3, 0, 0, {warn, tooMany}},
        {3, 2, 1, 1, {}},
        {4, 4, 1, 0, {warn, tooMany}},
        {5, 4, 2, 1, {}},
    };
    for (const auto& c : cases) {
        OpenHostProject(c.storeys);
        console.Clear();
        qtProject p;
        p.CalcByTower(0);
        p.SetInitTowerInfo(c.base, 0.0, qtProject::kTypeBottomFrame, 110901, 1, c.frames);
        EXPECT_EQ(p.CheckPara(), c.result) << c.storeys << " " << c.frames << " " << c.base;
        EXPECT_EQ(QuestionTexts(), c.messages) << c.storeys << " " << c.frames << " " << c.base;
        for (const auto& q : console.Questions())
            EXPECT_EQ(q.type, 0u);
    }
    // Masonry: nothing to check.
    qtProject m;
    m.CalcByTower(0);
    console.Clear();
    EXPECT_EQ(m.CheckPara(), 1);
    EXPECT_TRUE(console.Questions().empty());
}

TEST_F(ProjectHost, CheckParaWithoutHostProjectStopsQuietly) {
    qtProject p;
    p.CalcByTower(0);
    p.SetInitTowerInfo(0, 0.0, qtProject::kTypeBottomFrame, 110901, 1, 1);
    EXPECT_EQ(p.CheckPara(), 0);
    EXPECT_TRUE(console.Questions().empty());
}

// ---------------------------------------------------------------- plan-module files

TEST_F(ProjectHost, PlanModuleFilesFillTheRecordAndTheStore) {
    OpenHostProject();
    qtProject p;
    p.ResetProjPathName();
    WriteBytes(dir / "ZHSJN.TMP", Zhsjn(2, 3, 2.5f, 800.0f, 1, 35.0f));
    WriteBytes(dir / "DATI.PM", Dati(2));
    p.ReadPMPara();
    EXPECT_EQ(p.GetStructType(), qtProject::kTypeBottomFrame);
    EXPECT_EQ(p.GetFloorStiffType(), 110903);
    EXPECT_DOUBLE_EQ(p.GetEModularRatio(), 2.5);
    EXPECT_DOUBLE_EQ(p.GetRestrictH(), 800.0);
    EXPECT_EQ(p.GetConstructQuality(), 110201);
    EXPECT_DOUBLE_EQ(p.GetHoleRatio(), 35.0);
    EXPECT_EQ(p.GetFramNum(), 2);
    EXPECT_EQ(IntOf(101), 10112);
    EXPECT_EQ(IntOf(1109), 110903);
    EXPECT_FLOAT_EQ(FloatOf(1101), 2.5f);
    EXPECT_FLOAT_EQ(FloatOf(1111), 800.0f);
    EXPECT_EQ(IntOf(1102), 110201);
    EXPECT_FLOAT_EQ(FloatOf(1103), 35.0f);
    EXPECT_EQ(IntOf(1110), 2);
    EXPECT_TRUE(console.Prints().empty());

    // Unknown kinds fall back to masonry, rigid floors and quality B; a
    // negative frame count is none; records longer than needed are fine.
    WriteBytes(dir / "ZHSJN.TMP", Zhsjn(9, 0, 3.0f, 0.0f, 7, 50.0f, 2048));
    WriteBytes(dir / "DATI.PM", Dati(-3, 400));
    p.ReadPMPara();
    EXPECT_EQ(p.GetStructType(), qtProject::kTypeMasonry);
    EXPECT_EQ(p.GetFloorStiffType(), 110901);
    EXPECT_EQ(p.GetConstructQuality(), 110202);
    EXPECT_EQ(p.GetFramNum(), 0);
    EXPECT_EQ(IntOf(1110), 0);
}

TEST_F(ProjectHost, PlanModuleFilesThatCannotBeUsedChangeNothing) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const std::wstring zMissing = L"未找到文件ZHSJN.TMP，相关参数保持原值。";
    const std::wstring zBad = L"文件ZHSJN.TMP不完整或数据有误，相关参数保持原值。";
    const std::wstring dMissing = L"未找到文件DATI.PM，相关参数保持原值。";
    const std::wstring dBad = L"文件DATI.PM不完整或数据有误，相关参数保持原值。";
    const Bytes goodZ = Zhsjn(2, 2, 2.0f, 500.0f, 3, 40.0f);
    const Bytes goodD = Dati(1);
    struct Case {
        const char* name;
        std::optional<Bytes> z, d;
        bool zRead;  // the values of the good "ZHSJN.TMP" arrive
        std::vector<std::wstring> prints;
    };
    const Case cases[] = {
        {"no ZHSJN.TMP", std::nullopt, goodD, false, {zMissing}},
        {"ZHSJN.TMP without record 2", Zhsjn(2, 2, 2.0f, 500.0f, 3, 40.0f, 256), goodD, false, {zBad}},
        {"ZHSJN.TMP cut inside record 2", Zhsjn(2, 2, 2.0f, 500.0f, 3, 40.0f, 300), goodD, false, {zBad}},
        {"ZHSJN.TMP empty", Bytes{}, goodD, false, {zBad}},
        {"ZHSJN.TMP with no number", Zhsjn(2, 2, nan, 500.0f, 3, 40.0f), goodD, false, {zBad}},
        {"ZHSJN.TMP with a hole ratio of 250 %", Zhsjn(2, 2, 2.0f, 500.0f, 3, 250.0f), goodD, false, {zBad}},
        {"no DATI.PM", goodZ, std::nullopt, true, {dMissing}},
        {"DATI.PM cut", goodZ, Dati(1, 60), true, {dBad}},
        {"DATI.PM without record 2", goodZ, Dati(1, 40), true, {dBad}},
        {"DATI.PM with a million frames", goodZ, Dati(1000000), true, {dBad}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenHostProject();
        std::filesystem::remove(dir / "ZHSJN.TMP");
        std::filesystem::remove(dir / "DATI.PM");
        if (c.z)
            WriteBytes(dir / "ZHSJN.TMP", *c.z);
        if (c.d)
            WriteBytes(dir / "DATI.PM", *c.d);
        console.Clear();
        qtProject p;
        p.SetParaFromPre(0, 0);
        const qtProject before = p;
        const auto storeBefore = ruvspara::Snapshot();
        p.ReadPMPara();
        EXPECT_EQ(console.Prints(), c.prints);
        EXPECT_EQ(p.GetFramNum(), 0);
        EXPECT_EQ(IntOf(1110), 0);
        if (c.zRead) {
            EXPECT_EQ(p.GetStructType(), qtProject::kTypeBottomFrame);
            EXPECT_EQ(p.GetConstructQuality(), 110203);
            EXPECT_EQ(IntOf(101), qtProject::kTypeBottomFrame);
        } else {
            EXPECT_EQ(p.Equal(before), 1);
            EXPECT_EQ(p.GetStructType(), qtProject::kTypeMasonry);
            EXPECT_DOUBLE_EQ(p.GetHoleRatio(), before.GetHoleRatio());
            EXPECT_DOUBLE_EQ(p.GetRestrictH(), 0.0);
            EXPECT_TRUE(ruvspara::Snapshot() == storeBefore);
        }
    }
}

TEST_F(ProjectHost, PlanModuleFilesForTheStoreOnly) {
    OpenHostProject();
    struct Case {
        const char* name;
        std::optional<Bytes> z, d;
        int result, type, frames;
        int store101, store1110;  // after SetPMDKParaToFile
    };
    const Case cases[] = {
        {"both", Zhsjn(3, 1, 3.0f, 0.0f, 2, 50.0f), Dati(2), 1, 10110, 2, 10110, 2},
        {"unknown kind", Zhsjn(5, 1, 3.0f, 0.0f, 2, 50.0f), Dati(1), 1, -1, 1, 10111, 1},
        {"only DATI.PM", std::nullopt, Dati(1), 1, -1, 1, 10111, 1},
        {"no DATI.PM", Zhsjn(2, 1, 3.0f, 0.0f, 2, 50.0f), std::nullopt, 0, 10112, 0, 10112, 0},
        {"damaged ZHSJN.TMP", Zhsjn(2, 1, 3.0f, 0.0f, 2, 50.0f, 400), Dati(1), 0, -1, 0, 10111, 7},
        {"damaged DATI.PM", Zhsjn(2, 1, 3.0f, 0.0f, 2, 50.0f), Dati(1, 50), 0, 10112, 0, 10111, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove(dir / "ZHSJN.TMP");
        std::filesystem::remove(dir / "DATI.PM");
        if (c.z)
            WriteBytes(dir / "ZHSJN.TMP", *c.z);
        if (c.d)
            WriteBytes(dir / "DATI.PM", *c.d);
        int type = -1, frames = -1;
        EXPECT_EQ(qtProject::GetQtParaFromPM(type, frames), c.result);
        EXPECT_EQ(type, c.type);
        EXPECT_EQ(frames, c.frames);
        ruvSetSPara(101, 10111);
        ruvSetSPara(1110, 7);
        qtProject::SetPMDKParaToFile();
        EXPECT_EQ(IntOf(101), c.store101);
        EXPECT_EQ(IntOf(1110), c.store1110);
    }
}

// ---------------------------------------------------------------- material grades (host parameter 1119)

TEST(MatGradeArray, DefaultArrayLayout) {
    std::vector<float> v;
    KiveltFun::InitQTMatGrades(2, 3, v);
    const std::vector<float> expected = {39, 3, 2, 6,                                   //
                                         1, 1, 5, 10, 20, 0, 1, 2, 5, 10, 20, 0,        //
                                         2, 1, 5, 10, 20, 0, 2, 2, 5, 10, 20, 0,        //
                                         3, 1, 5, 10, 20, 0, 3, 2, 5, 10, 20, 0};
    EXPECT_EQ(v, expected);
}

TEST(MatGradeArray, GradesToArrayAndBack) {
    std::vector<qtMatGrade> grades;
    qtMatGrade::ResizeMatGradeVector(grades, 2, 2);
    grades[1].SetData(0, 1, 7.5, 15.0, 25.0, 1);
    grades[2].SetData(1, 0, 2.5, 20.0, 30.0, 0);
    std::vector<float> v;
    KiveltFun::CoverQTMatGrade2Float(v, grades);
    const std::vector<float> expected = {27, 2, 2, 6,                                  //
                                         1, 1, 5, 10, 20, 0, 1, 2, 7.5f, 15, 25, 1,    //
                                         2, 1, 2.5f, 20, 30, 0, 2, 2, 5, 10, 20, 0};
    EXPECT_EQ(v, expected);
    std::vector<qtMatGrade> back;
    KiveltFun::CoverFloat2QTMatGrade(back, v);
    ASSERT_EQ(back.size(), 4u);
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(back[i].GetFloor(), grades[i].GetFloor());
        EXPECT_EQ(back[i].GetTower(), grades[i].GetTower());
        EXPECT_EQ(back[i].GetGradeM(), grades[i].GetGradeM());
        EXPECT_EQ(back[i].GetGradeMu(), grades[i].GetGradeMu());
        EXPECT_EQ(back[i].GetGradeCb(), grades[i].GetGradeCb());
        EXPECT_EQ(back[i].GetMortarType(), grades[i].GetMortarType());
    }

    KiveltFun::CoverQTMatGrade2Float(v, {});
    EXPECT_EQ(v, (std::vector<float>{3, 0, 0, 6}));
}

TEST(MatGradeArray, ArrayToGradesClampsAndStaysInsideTheArray) {
    struct Case {
        const char* name;
        std::vector<float> values;
        size_t count;
        double m1, mu1, cb1;  // the second record's grades
        int type1;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const Case cases[] = {
        {"seven values a record", {17, 2, 1, 7, 1, 1, 7.5f, 15, 25, 1, 99, 2, 1, 2.5f, 20, 30, 0, 99}, 2, 2.5, 20, 30, 0},
        {"out of range", {15, 2, 1, 6, 1, 1, 5, 10, 20, 0, 2, 1, 60, 0.05f, 150, 2}, 2, 5, 10, 20, 0},
        {"no numbers", {15, 2, 1, 6, 1, 1, 5, 10, 20, 0, 2, 1, nan, nan, nan, nan}, 2, 5, 10, 20, 0},
        {"second record missing", {9, 2, 1, 6, 1, 1, 7.5f, 15, 25, 1}, 2, 5, 10, 20, 0},
        {"five values a record", {13, 2, 1, 5, 1, 1, 7.5f, 15, 25, 2, 1, 2.5f, 20, 30}, 2, 2.5, 20, 30, 0},
        {"header only", {3, 0, 0, 6}, 0, 0, 0, 0, 0},
        {"too short", {3, 1, 1}, 0, 0, 0, 0, 0},
        {"absurd storey count", {9, 1e12f, 1, 6, 1, 1, 5, 10, 20, 0}, 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::vector<qtMatGrade> g(5);
        KiveltFun::CoverFloat2QTMatGrade(g, c.values);
        ASSERT_EQ(g.size(), c.count);
        if (c.count < 2)
            continue;
        EXPECT_EQ(g[1].GetFloor(), 1);
        EXPECT_EQ(g[1].GetGradeM(), c.m1);
        EXPECT_EQ(g[1].GetGradeMu(), c.mu1);
        EXPECT_EQ(g[1].GetGradeCb(), c.cb1);
        EXPECT_EQ(g[1].GetMortarType(), c.type1);
        for (const auto& e : g)
            EXPECT_EQ(e.IsValid(), 1);
    }
}

TEST_F(ProjectHost, GradesThroughParameter1119) {
    OpenHostProject();
    std::vector<qtMatGrade> grades;
    qtMatGrade::ResizeMatGradeVector(grades, 3, 1);
    grades[2].SetData(2, 0, 10.0, 15.0, 20.0, 1);
    KiveltFun::SetQTMatGrade2Pre(grades);
    const std::vector<float> stored = FloatsOf(1119);
    ASSERT_EQ(stored.size(), 22u);
    EXPECT_EQ(stored[0], 21.0f);
    std::vector<qtMatGrade> back;
    KiveltFun::GetQTMatGradeFromPre(back);
    ASSERT_EQ(back.size(), 3u);
    EXPECT_EQ(back[2].GetGradeM(), 10.0);
    EXPECT_EQ(back[2].GetMortarType(), 1);

    struct Case {
        const char* name;
        std::vector<float> values;
    };
    const Case refused[] = {
        {"four values a record", {11, 2, 1, 4, 1, 1, 5, 10, 2, 1, 5, 10}},
        {"more records than values", {15, 3, 1, 6, 1, 1, 5, 10, 20, 0, 2, 1, 5, 10, 20, 0}},
        {"no storeys", {9, 0, 1, 6, 1, 1, 5, 10, 20, 0}},
        {"header only", {3, 1, 1, 6}},
    };
    for (const auto& c : refused) {
        Put(1119, c.values);
        KiveltFun::GetQTMatGradeFromPre(back);
        EXPECT_TRUE(back.empty()) << c.name;
    }
    Put(1119, 5);  // not an array at all
    KiveltFun::GetQTMatGradeFromPre(back);
    EXPECT_TRUE(back.empty());
}

// The model file's checks refuse grades beyond the masonry tables; a host
// whose modelling module holds such grades gives them all the same (here
// through the stand-in's override), and the storeys get the defaults with
// one warning per standard storey.
TEST_F(ProjectHost, GradesFromTheHostModelWithWarnings) {
    GoxData::ModelBuilder b(L"grades");
    b.Wall(b.Joint(0, 0), b.Joint(3600, 0), 240);
    b.StandardStorey(L"2");
    b.Wall(b.Joint(0, 0), b.Joint(3600, 0), 240);
    b.StandardStorey(L"3");
    b.Wall(b.Joint(0, 0), b.Joint(3600, 0), 240);
    b.StoreyMasonryGrades(10.0, 15.0, 30.0, 1);
    b.Storey(0, 3000).Storey(0, 3000).Storey(1, 3000).Storey(1, 3000).Storey(2, 3000);
    std::string error;
    ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
    ruvcad::OverrideStoreyMasonry(1, 60.0, 10.0, 20.0, 0);   // bad M
    ruvcad::OverrideStoreyMasonry(2, 7.5, 0.05, -1.0, 0);    // bad MU and Cb
    struct Restore {
        ~Restore() { ruvcad::ClearStoreyMasonryOverrides(); }
    } restore;

    std::vector<qtMatGrade> g;
    EXPECT_EQ(KiveltFun::GetQTMatGradeFromModel(g, 1), 1);
    ASSERT_EQ(g.size(), 5u);
    const double m[5] = {5.0, 5.0, 7.5, 7.5, 10.0}, mu[5] = {10, 10, 10, 10, 15}, cb[5] = {20, 20, 20, 20, 30};
    const int type[5] = {0, 0, 0, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(g[i].GetFloor(), i);
        EXPECT_EQ(g[i].GetTower(), 0);
        EXPECT_EQ(g[i].GetGradeM(), m[i]) << i;
        EXPECT_EQ(g[i].GetGradeMu(), mu[i]) << i;
        EXPECT_EQ(g[i].GetGradeCb(), cb[i]) << i;
        EXPECT_EQ(g[i].GetMortarType(), type[i]) << i;
    }
    // Each standard storey reported once, all in one box.
    ASSERT_EQ(console.Questions().size(), 1u);
    EXPECT_EQ(console.Questions()[0].text,
              L"建模模型中第1标准层数据砂浆M有错，请核查。\n"
              L"建模模型中第2标准层数据块体Mu, 灌孔砼Cb有错，请核查。");
    EXPECT_EQ(console.Questions()[0].type, 0u);

    console.Clear();
    std::vector<float> values;
    EXPECT_EQ(KiveltFun::GetQTMatGradeFromModel(values, 0), 1);
    EXPECT_EQ(values.size(), 4u + 30u);
    EXPECT_TRUE(console.Questions().empty());

    // The project takes them from the host model when 1119 is empty, and
    // writes them to 1119.
    qtProject p;
    EXPECT_EQ(p.GetMatGradesFromPre(0, 0, 1), 1);
    EXPECT_EQ(std::as_const(p).GetMatGrades().size(), 5u);
    EXPECT_EQ(FloatsOf(1119).size(), 34u);
    // Now 1119 answers, the host model is not asked again. (Its MU was 7.5,
    // which the fired brick of these walls has no strength for: GB
    // 50003-2011 Table 3.2.1-1 starts at MU10, and such a 1119 is refused.)
    std::vector<float> five = {33, 5, 1, 6};
    for (int s = 1; s <= 5; ++s)
        five.insert(five.end(), {static_cast<float>(s), 1, s == 1 ? 2.5f : 5.0f, 15.0f, 20, 0});
    Put(1119, five);
    EXPECT_EQ(p.GetMatGradesFromPre(0, 1, 1), 1);
    ASSERT_EQ(std::as_const(p).GetMatGrades().size(), 5u);
    EXPECT_EQ(std::as_const(p).GetMatGrades()[0].GetGradeM(), 2.5);
    EXPECT_TRUE(console.Questions().empty());
}

// Parameter 1119 is the user's: one that does not fit the model's five
// storeys and one tower, or holds a grade beyond the masonry tables, is
// refused with a message saying why; the project takes no other grades in
// its place (not M5 for an M100) and the parameter stays as it was.
TEST_F(ProjectHost, Parameter1119ThatDoesNotFitTheModelIsRefused) {
    GoxData::ModelBuilder b(L"grades");
    b.Wall(b.Joint(0, 0), b.Joint(3600, 0), 240);
    b.StoreyMasonryGrades(10.0, 15.0, 20.0, 0);
    b.Storeys(5, 0, 3000);
    std::string error;
    ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
    auto grid = [](int storeys, int towers) {
        std::vector<float> v = {static_cast<float>(6 * storeys * towers + 3), static_cast<float>(storeys),
                                static_cast<float>(towers), 6};
        for (int s = 1; s <= storeys; ++s)
            for (int t = 1; t <= towers; ++t)
                v.insert(v.end(), {static_cast<float>(s), static_cast<float>(t), 7.5f, 10, 20, 0});
        return v;
    };
    struct Case {
        const char* name;
        std::vector<float> values;
        const wchar_t* why;  // null: taken
    };
    std::vector<Case> cases = {
        {"fits", grid(5, 1), nullptr},
        {"three storeys", grid(3, 1), L"的层数为3，模型有5层"},
        {"two towers", grid(5, 2), L"的塔数为2，模型有1个塔"},
        {"2^31 towers", grid(5, 1), L"的塔数为2.14748e+09"},
        {"count word short", grid(5, 1), L"的个数为20，5层1塔应为33"},
        {"M100", grid(5, 1), L"中第2层第1塔的砂浆强度等级M应在0～20之间（读入为100）"},
        {"MU -1", grid(5, 1), L"中第5层第1塔的块体强度等级MU应在0.1～100之间（读入为-1）"},
        {"MU 0 with M and Cb", grid(5, 1), L"中第3层第1塔的块体强度等级MU应在0.1～100之间（读入为0）"},
        {"M 20.5", grid(5, 1), L"中第4层第1塔的砂浆强度等级M应在0～20之间（读入为20.5）"},
        {"storey numbers swapped", grid(5, 1), L"第1条记录的层号、塔号为2、1，应为1、1"},
        {"mortar type 7", grid(5, 1), L"中第1层第1塔的砂浆类型为7"},
    };
    cases[3].values[2] = 2147483648.0f;
    cases[4].values[0] = 20;
    cases[5].values[4 + 6 + 2] = 100;
    cases[6].values[4 + 24 + 3] = -1;
    cases[7].values[4 + 12 + 3] = 0;
    cases[8].values[4 + 18 + 2] = 20.5f;
    cases[9].values[4] = 2;
    cases[10].values[4 + 5] = 7;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        console.Clear();
        Put(1119, c.values);
        const std::vector<float> before = FloatsOf(1119);
        qtProject p;
        EXPECT_EQ(p.GetMatGradesFromPre(0, 1, 1), c.why ? 0 : 1);
        EXPECT_EQ(FloatsOf(1119), before);
        if (!c.why) {
            ASSERT_EQ(std::as_const(p).GetMatGrades().size(), 5u);
            EXPECT_EQ(std::as_const(p).GetMatGrades()[4].GetGradeM(), 7.5);
            EXPECT_TRUE(console.Questions().empty());
            continue;
        }
        EXPECT_TRUE(std::as_const(p).GetMatGrades().empty());
        ASSERT_EQ(console.Questions().size(), 1u);
        const std::wstring& text = console.Questions()[0].text;
        EXPECT_EQ(text.find(L"设计参数1119（各层各塔砌体材料强度等级）"), 0u) << win::ToAnsi(text, CP_UTF8);
        EXPECT_NE(text.find(c.why), std::wstring::npos) << win::ToAnsi(text, CP_UTF8);
    }
}

TEST_F(ProjectHost, GradesWithoutHostProject) {
    std::vector<qtMatGrade> g(3);
    EXPECT_EQ(KiveltFun::GetQTMatGradeFromModel(g, 1), 0);
    EXPECT_TRUE(g.empty());
    EXPECT_EQ(console.Prints(), std::vector<std::wstring>{kNoProject});
}

// ---------------------------------------------------------------- entry points of the model object

TEST_F(ProjectHost, ModelObjectEntryPoints) {
    EXPECT_EQ(Global().SetProjectInfo(1), 0);
    Global().SetProjectParaToPre();
    EXPECT_EQ(console.Prints(), (std::vector<std::wstring>{kNoProject, kNoProject}));

    OpenHostProject();
    Put(1801, 1);
    Put(302, 30203);
    console.Clear();
    EXPECT_EQ(Global().SetProjectInfo(1), 1);
    EXPECT_EQ(Project().GetSeismIntensity(), 30203);
    EXPECT_EQ(Global().IsShowJD(), 1);  // the appraisal display follows the appraisal switch
    EXPECT_TRUE(console.Prints().empty());

    Project().SetSiteType(30304);
    Global().SetProjectParaToPre();
    EXPECT_EQ(IntOf(303), 30304);

    ruvspara::SetDialogHook([](int) {
        ruvSetSPara(1801, 0);
        ruvSetSPara(1812, 1);
        ruvSParaSave();
    });
    const int before = ruvspara::DialogCount();
    Global().ShowParaDlg();
    ruvspara::SetDialogHook(nullptr);
    EXPECT_EQ(ruvspara::DialogCount(), before + 1);
    EXPECT_EQ(Project().IsValidfloor(), 1);
    EXPECT_EQ(Global().IsShowJD(), 0);
    EXPECT_EQ(std::as_const(Project()).GetMatGrades().size(), 3u);  // from the host model, one per storey
    EXPECT_EQ(FloatsOf(1119).size(), 4u + 18u);
}

// ---------------------------------------------------------------- an example project

TEST_F(ProjectHost, TwoTowersExampleParametersAndGrades) {
    OpenExample("two-towers");
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    const qtProject& p = Project();
    EXPECT_EQ(p.GetSeismIntensity(), 30203);
    // Calculated as one building: the calculation by tower does not take
    // two towers on the podium.
    EXPECT_EQ(p.IsCalcByTower(), 0);
    EXPECT_DOUBLE_EQ(p.GetMatVolWeight(3), 19.0);
    EXPECT_FLOAT_EQ(p.GetWindPara()->m_fW0, 0.45f);
    EXPECT_EQ(p.GetWindPara()->m_nSegTopFloor[0], 4);

    // Four storeys by two towers; the podium's slot for tower 2 holds no
    // grades (zeros): it takes the podium's grades of the host model (M10,
    // MU10, Cb20), not defaults, and not M0.
    EXPECT_EQ(Project().GetMatGradesFromPre(0, 0, 0), 1);
    const std::vector<qtMatGrade>& g = p.GetMatGrades();
    ASSERT_EQ(g.size(), 8u);
    EXPECT_EQ(g[0].GetGradeM(), 10.0);
    EXPECT_EQ(g[1].GetTower(), 1);
    EXPECT_EQ(g[1].GetGradeM(), 10.0);
    EXPECT_EQ(g[1].GetGradeMu(), 10.0);
    EXPECT_EQ(g[1].GetGradeCb(), 20.0);
    EXPECT_EQ(g[7].GetFloor(), 3);
    EXPECT_EQ(g[7].GetGradeM(), 7.5);
    for (const auto& e : g)
        EXPECT_EQ(e.IsValid(), 1);
}

// The user's or a script's Yes switches calculation by tower off and saves
// 1118 = 0 (and 626); No keeps it on and fails the check; consent that
// nobody gave (a script without an answer, a terminal that cannot ask)
// switches it off for this session's calculations only, says so, and
// leaves 1118 and 626 on in the store, so the next check asks again. While
// it holds, the record reads the switch off from the store and writes it
// back as saved; setting the switch ends it.
TEST_F(ProjectHost, TowersOnAPodiumQuestionTheTowerSwitch) {
    const std::wstring question =
        L"当前结构地面以上部分存在塔上托多个塔的情况，目前暂不支持此类结构的自动分塔计算。\n是否改为不自动分塔计算？";
    const std::wstring forThisRun =
        L"未得到回答（无终端，也无脚本输入），按同意处理：本次运行的计算不自动分塔，设计参数1118（自动分塔计算）未改，仍保存为1。";
    struct Case {
        const char* name;
        int answer;  // 0: none given
        bool script;
        int result;
        int saved;  // 1118 and 626 in the store after
    };
    const Case cases[] = {{"yes", cmdmng::kIdYes, false, 1, 0},
                          {"no", cmdmng::kIdNo, false, 0, 1},
                          {"a script without an answer", 0, true, 1, 1},
                          {"nobody to ask", 0, false, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        OpenExample("two-towers");
        // The example leaves the switch off; a user switches it on.
        ruvSetSPara(1118, 1);
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        ASSERT_EQ(Project().IsCalcByTower(), 1);
        console.Clear();
        if (c.answer)
            console.PushAnswer(c.answer);
        cmdmng::SetScriptRunning(c.script);
        EXPECT_EQ(Global().CheckPara(), c.result);
        cmdmng::SetScriptRunning(false);
        EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{question});
        const bool forRun = c.result && c.saved;
        EXPECT_EQ(Project().IsCalcByTower(), c.result ? 0 : 1);
        EXPECT_EQ(Project().IsByTowerOffForRun(), forRun ? 1 : 0);
        EXPECT_EQ(IntOf(1118), c.saved);
        EXPECT_EQ(IntOf(626), c.saved);
        EXPECT_EQ(std::count(console.Prints().begin(), console.Prints().end(), forThisRun), forRun ? 1 : 0);
        if (forRun) {
            // Read again and written back: off in the record, on as saved.
            Global().SetProjectInfo(0);
            EXPECT_EQ(Project().IsCalcByTower(), 0);
            Global().SetProjectParaToPre();
            EXPECT_EQ(IntOf(1118), 1);
            // The next check asks again.
            console.Clear();
            console.PushAnswer(cmdmng::kIdNo);
            EXPECT_EQ(Global().CheckPara(), 0);
            EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{question});
            EXPECT_EQ(Project().IsCalcByTower(), 1);
            EXPECT_EQ(Project().IsByTowerOffForRun(), 0);
        } else if (c.result) {
            // Answered: the next check asks nothing.
            console.Clear();
            EXPECT_EQ(Global().CheckPara(), 1);
            EXPECT_TRUE(console.Questions().empty());
        }
    }
}

// ---------------------------------------------------------------- every number the record reads

namespace {

// A number of the host store, the field of the record that mirrors it, and
// whether the field keeps its value when the store has no such value.
struct ReadNumber {
    int no;
    ruvspara::Value value;  // a value different from the record's and the store's defaults
    double (*field)(const qtProject&);
    bool whenPresent;
};

double AsDouble(const ruvspara::Value& v) {
    if (const int* i = std::get_if<int>(&v))
        return *i;
    if (const float* f = std::get_if<float>(&v))
        return static_cast<double>(*f);
    return std::nan("");
}

const ReadNumber kReadNumbers[] = {
    {302, 30205, [](const qtProject& p) -> double { return p.GetSeismIntensity(); }, false},
    {303, 30304, [](const qtProject& p) -> double { return p.GetSiteType(); }, false},
    {1101, 2.25f, [](const qtProject& p) { return p.GetEModularRatio(); }, false},
    {1102, 110201, [](const qtProject& p) -> double { return p.GetConstructQuality(); }, false},
    {1103, 37.5f, [](const qtProject& p) { return p.GetHoleRatio(); }, false},
    {1104, 1, [](const qtProject& p) -> double { return p.IsCalcBemLodByStd(); }, false},
    {1105, 0.85f, [](const qtProject& p) { return p.GetRatioBemLodWithHole(); }, false},
    {1106, 0.65f, [](const qtProject& p) { return p.GetRatioBemLodNoHole(); }, false},
    {1107, 600.0f, [](const qtProject& p) { return p.GetSlopAddHeight(); }, false},
    {1108, 0, [](const qtProject& p) -> double { return p.IsConsiderBColStiff(); }, false},
    {801, 24.5f, [](const qtProject& p) { return p.GetMatVolWeight(1); }, false},
    {803, 77.0f, [](const qtProject& p) { return p.GetMatVolWeight(2); }, false},
    {804, 18.5f, [](const qtProject& p) { return p.GetMatVolWeight(3); }, false},
    {805, 11.5f, [](const qtProject& p) { return p.GetMatVolWeight(4); }, false},
    {1113, 1, [](const qtProject& p) -> double { return p.IsSeisZXC(); }, false},
    {1112, 111202, [](const qtProject& p) -> double { return p.IsCalcWallStiffByFinite(); }, false},
    {1812, 1, [](const qtProject& p) -> double { return p.IsValidfloor(); }, false},
    {901, 1.1f, [](const qtProject& p) { return p.GetZYXXS(); }, false},
    {1118, 0, [](const qtProject& p) -> double { return p.IsCalcByTower(); }, true},
    {1117, 0, [](const qtProject& p) -> double { return p.IsCalcWind(); }, true},
    {1116, 0, [](const qtProject& p) -> double { return p.IsCalcSeism(); }, true},
    {1115, 1, [](const qtProject& p) -> double { return p.IsCalcBemLodByExp(); }, true},
    {1120, 0, [](const qtProject& p) -> double { return p.IsTopFlrFactor(); }, true},
    {106, 1, [](const qtProject& p) -> double { return p.GetBaseNum(); }, false},
    {1111, 750.0f, [](const qtProject& p) { return p.GetRestrictH(); }, false},
    {101, 10112, [](const qtProject& p) -> double { return p.GetStructType(); }, false},
    {1109, 110903, [](const qtProject& p) -> double { return p.GetFloorStiffType(); }, false},
    {1813, 3, [](const qtProject& p) -> double { return p.GetTowerInfo5(); }, false},
    {1110, 2, [](const qtProject& p) -> double { return p.GetFramNum(); }, false},
    {1801, 1, [](const qtProject& p) -> double { return p.IsJDJG(); }, true},
    {1802, 160202, [](const qtProject& p) -> double { return p.GetAppraiserCriterion(); }, true},
    {1803, 0.9f, [](const qtProject& p) { return p.GetReduceOfRe(); }, true},
    {1805, 0.8f, [](const qtProject& p) { return p.GetRatioOfCalcBar(); }, true},
    {1814, 0, [](const qtProject& p) -> double { return p.IsJDBZUseGe(); }, true},
    {1815, 1, [](const qtProject& p) -> double { return p.IsJD5216(); }, true},
    {1817, 1, [](const qtProject& p) -> double { return p.IsJD5383(); }, true},
    {1816, 1, [](const qtProject& p) -> double { return p.IsNewWallShareV(); }, true},
    {1818, 1, [](const qtProject& p) -> double { return p.IsJGModel(); }, true},
    {201, 20104, [](const qtProject& p) -> double { return p.GetWindPara()->m_nRoughness; }, true},
    {202, 0.6f, [](const qtProject& p) -> double { return p.GetWindPara()->m_fW0; }, true},
    {203, 0.45f, [](const qtProject& p) -> double { return p.GetWindPara()->m_fT1; }, true},
    {204, 0.4f, [](const qtProject& p) -> double { return p.GetWindPara()->m_fT2; }, true},
    {205, 3.5f, [](const qtProject& p) -> double { return p.GetWindPara()->m_fDamping; }, true},
    {206, 0, [](const qtProject& p) -> double { return p.GetWindPara()->m_nSwitch206; }, true},
    {207, 1, [](const qtProject& p) -> double { return p.GetWindPara()->m_nCrossWind; }, true},
    {218, 1, [](const qtProject& p) -> double { return p.GetWindPara()->m_nSwitch218; }, true},
    {212, 2, [](const qtProject& p) -> double { return p.GetWindPara()->m_nSegNum; }, true},
};

// The numbers that SetParaToPre writes, in its order.
const int kWrittenNumbers[] = {302, 303, 1101, 1102, 1103, 1104, 1105, 1106, 1107, 1108, 801, 803, 804,
                               805, 1113, 1112, 1812, 901, 1120, 1118, 1117, 1116, 1115, 106, 1111, 101,
                               1109, 1110};

}  // namespace

TEST_F(ProjectHost, EveryReadNumberReachesItsField) {
    OpenHostProject();
    for (const auto& n : kReadNumbers)
        Put(n.no, n.value);
    qtProject p;
    p.SetParaFromPre(0, 0);
    for (const auto& n : kReadNumbers)
        EXPECT_DOUBLE_EQ(n.field(p), AsDouble(n.value)) << n.no;

    // Now the store holds none of them as a value the record can take (an
    // array stands where a number should): the fields read "when present"
    // keep what they had; the others take the new values written beside.
    for (const auto& n : kReadNumbers) {
        if (n.whenPresent)
            Put(n.no, std::vector<int>{1});
    }
    Put(302, 30203);
    Put(1110, 3);
    Put(1109, 110902);
    const qtProject before = p;
    p.SetParaFromPre(0, 0);
    for (const auto& n : kReadNumbers) {
        if (n.whenPresent) {
            EXPECT_DOUBLE_EQ(n.field(p), n.field(before)) << n.no;
        }
    }
    EXPECT_EQ(p.GetSeismIntensity(), 30203);
    EXPECT_EQ(p.GetFramNum(), 3);
    EXPECT_EQ(p.GetFloorStiffType(), 110902);
}

TEST_F(ProjectHost, ExampleProjectsRoundTripThroughTheStore) {
    struct Case {
        const char* example;
        int type, frames, intensity, byTower, storeys;
        double masonryWeight;
    };
    const Case cases[] = {
        {"brick-residence", qtProject::kTypeMasonry, 0, 30202, 0, 6, 19.0},
        {"bottom-frame", qtProject::kTypeBottomFrame, 1, 30202, 0, 5, 19.0},
        {"two-towers", qtProject::kTypeMasonry, 0, 30203, 0, 4, 19.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.example);
        OpenExample(c.example);
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        const qtProject& p = Project();
        EXPECT_EQ(p.GetStructType(), c.type);
        EXPECT_EQ(p.GetFramNum(), c.frames);
        EXPECT_EQ(p.GetSeismIntensity(), c.intensity);
        EXPECT_EQ(p.IsCalcByTower(), c.byTower);
        EXPECT_DOUBLE_EQ(p.GetMatVolWeight(3), c.masonryWeight);
        EXPECT_EQ(goxProjectInfo::NumFloor(), c.storeys);

        // Every number the record reads holds the store's value.
        const ruvspara::Values store = ruvspara::Snapshot();
        for (const auto& n : kReadNumbers) {
            const auto it = store.find(n.no);
            ASSERT_NE(it, store.end()) << n.no;
            EXPECT_DOUBLE_EQ(n.field(p), AsDouble(it->second)) << n.no;
        }

        // Written back unchanged: the store is the same, number by number.
        Global().SetProjectParaToPre();
        const ruvspara::Values after = ruvspara::Snapshot();
        for (int no : kWrittenNumbers)
            EXPECT_TRUE(after.at(no) == store.at(no)) << no;
        EXPECT_TRUE(after == store);

        // And read again into a fresh record: the same project.
        qtProject r;
        r.SetParaFromPre(0, 0);
        EXPECT_EQ(r.Equal(p), 1);
        EXPECT_EQ(r.GetWindPara()->Equal(*p.GetWindPara()), 1);
        EXPECT_EQ(r.GetJDXSTable(), p.GetJDXSTable());
    }
}

TEST_F(ProjectHost, PathsFollowTheHostProjectFolder) {
    OpenHostProject(3, true, L"宿舍楼");
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    const qtProject& p = Project();
    const CString folder = goxProjectInfo::ProjectPath();
    ASSERT_EQ(folder.Right(1), L"\\");
    EXPECT_EQ(p.GetProjectPath(), folder);
    EXPECT_EQ(p.GetProjectName(), CString(L"宿舍楼"));
    EXPECT_EQ(p.GetProResultFileName(), folder + L"宿舍楼.qt");
    EXPECT_EQ(p.GetProjectJDPath(), folder + L"JDJG\\");
    EXPECT_EQ(p.GetJDResultFilePathName(), folder + L"JDJG\\JDJG.qt");
    // The project folder is the process's current folder.
    EXPECT_TRUE(std::filesystem::equivalent(std::filesystem::current_path(), dir.Path()));

    // The debug channel, once the test switch is on, writes there.
    Global().SetTestPara(1);
    ASSERT_EQ(qtQTOutput()->OpenFile(0, 1), 1);
    qtQTOutput()->CloseFile(0);
    Global().SetTestPara(0);
    EXPECT_TRUE(std::filesystem::exists(dir / "qtout.txt"));
}

// ---------------------------------------------------------------- the tower questions of CheckPara

namespace {

// One block of a storey plan: a rectangle 6 m deep from x0 to x1, of one tower.
struct Block {
    double x0, x1;
    int tower;
};

}  // namespace

TEST_F(ProjectHost, TowersStandingOnSeveralTowersQuestionTheTowerSwitch) {
    const std::wstring underOne =
        L"当前结构存在多个塔共同托一个塔的情况，目前暂不支持此类结构的自动分塔计算。\n是否改为不自动分塔计算？";
    const std::vector<Block> two = {{0, 6000, 1}, {14000, 20000, 2}};
    const std::vector<Block> one = {{0, 20000, 1}};
    struct Case {
        const char* name;
        std::vector<std::vector<Block>> storeys;  // bottom up, one standard storey each
        int answer;                               // 0: a script runs
        int result;
    };
    const Case cases[] = {
        // Two towers carry one storey that spans both.
        {"two under one, yes", {two, one}, cmdmng::kIdYes, 1},
        {"two under one, no", {two, one}, cmdmng::kIdNo, 0},
        {"two under one, script", {two, one}, 0, 1},
        // The spanning storey carries two towers again: both cases hold, and
        // the question of the towers under one tower is the one asked.
        {"both", {two, one, two}, cmdmng::kIdYes, 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        GoxData::ModelBuilder b(L"towers");
        b.Tower(1, L"A").Tower(2, L"B");
        for (size_t s = 0; s < c.storeys.size(); ++s) {
            if (s > 0)
                b.StandardStorey();
            for (const Block& k : c.storeys[s]) {
                const int j[4] = {b.Joint(k.x0, 0), b.Joint(k.x1, 0), b.Joint(k.x1, 6000), b.Joint(k.x0, 6000)};
                for (int i = 0; i < 4; ++i) {
                    b.Wall(j[i], j[(i + 1) % 4], 240);
                    b.JointTower(j[i], k.tower);
                }
            }
        }
        for (size_t s = 0; s < c.storeys.size(); ++s)
            b.Storey(static_cast<int>(s), 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        std::filesystem::remove(dir / "Spara.par");
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);

        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        ASSERT_EQ(Project().IsCalcByTower(), 1);
        EXPECT_EQ(Global().BHaveTowsUnderOneTow(), 1);
        EXPECT_EQ(Global().IsDisTowUnderBase(), c.storeys.size() > 2 ? 0 : 1);
        console.Clear();
        if (c.answer)
            console.PushAnswer(c.answer);
        cmdmng::SetScriptRunning(c.answer == 0);
        EXPECT_EQ(Global().CheckPara(), c.result);
        cmdmng::SetScriptRunning(false);
        EXPECT_EQ(QuestionTexts(), std::vector<std::wstring>{underOne});
        EXPECT_EQ(Project().IsCalcByTower(), c.result ? 0 : 1);
        // A script's consent without an answer holds for this session only.
        EXPECT_EQ(IntOf(1118), c.result && c.answer ? 0 : 1);
        EXPECT_EQ(IntOf(626), c.result && c.answer ? 0 : 1);
        Project().StartSession();
    }
}
