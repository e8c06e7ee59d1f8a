// The reports say what they print: lines of the reports that the host
// program writes for the example buildings, each read back from its code
// page and checked against a value worked by hand.
//
// The bottom-frame example is calculated once for the suite (by formula),
// with the masonry-wall bars of its storeys 2 and 3 in HRB335 (HPB300 in
// the example), so that the legend's bar grade shows which storey it
// belongs to.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "GbkReport.h"
#include "HostRun.h"
#include "TempDir.h"

namespace {

namespace fs = std::filesystem;
using testsupport::ReadGbkReport;
using testsupport::RunHost;

// The number after the first '=' or ':' that follows `label` in `text`
// from `from` on; NaN when the label is missing.
double ValueAfter(const std::wstring& text, const std::wstring& label, size_t from = 0) {
    const size_t at = text.find(label, from);
    if (at == std::wstring::npos)
        return std::nan("");
    const size_t p = text.find_first_of(L"=:", at + label.size());
    return p == std::wstring::npos ? std::nan("") : std::wcstod(text.c_str() + p + 1, nullptr);
}

// The line of `text` that holds `part` (from `from` on), without its line
// end; empty when none does.
std::wstring LineWith(const std::wstring& text, const std::wstring& part, size_t from = 0) {
    const size_t at = text.find(part, from);
    if (at == std::wstring::npos)
        return {};
    const size_t begin = text.rfind(L'\n', at) + 1;
    const size_t end = text.find_first_of(L"\r\n", at);
    return text.substr(begin, end - begin);
}

// A small wall's block of a storey report, from its name line to the next
// wall's line.
std::wstring SmallWallBlock(const std::wstring& report, const std::wstring& name) {
    const size_t at = report.find(L"\nSW=" + name + L" ");
    if (at == std::wstring::npos)
        return {};
    const size_t end = report.find(L"\n-----", at + 1);
    return report.substr(at + 1, end == std::wstring::npos ? std::wstring::npos : end - at - 1);
}

// The storey summary of storey `no` in a building report: from its heading
// to the next storey's heading or the end.
std::wstring StoreySummary(const std::wstring& total, int no) {
    const std::wstring frame = L"\n          |        ";
    wchar_t head[32];
    std::swprintf(head, 32, L"第 %2d 层", no);
    const size_t at = total.find(frame + head);
    if (at == std::wstring::npos)
        return {};
    const size_t from = at + frame.size(), next = total.find(frame + L"第 ", from);
    return total.substr(from, next == std::wstring::npos ? std::wstring::npos : next - from);
}

std::string Narrow(const std::wstring& w) {
    std::string s;
    for (wchar_t c : w)
        s += c < 128 ? static_cast<char>(c) : '?';
    return s;
}

class BottomFrameReports : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        s_dir = std::make_unique<testsupport::TempDir>();
        const fs::path project = s_dir->Path() / "bottom-frame";
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "bottom-frame", project, fs::copy_options::recursive);
        nlohmann::json model = nlohmann::json::parse(std::ifstream(project / "building.json"));
        // Standard storey 1 is built into storeys 2 and 3.
        model["standardStoreys"][1]["grades"]["wall"] = "HRB335";
        std::ofstream(project / "building.json") << model.dump(1);
        s_output = RunHost(project, "CalcAll");
        s_total = ReadGbkReport(project / "QTTotal.out");
        s_storey2 = ReadGbkReport(project / "QTDetail2.out");
        s_storey4 = ReadGbkReport(project / "QTDetail4.out");
    }
    static void TearDownTestSuite() { s_dir.reset(); }

    void SetUp() override {
        ASSERT_NE(s_output.find("rc=0"), std::string::npos) << s_output;
        ASSERT_FALSE(s_total.empty());
        ASSERT_FALSE(s_storey2.empty());
    }

    static std::unique_ptr<testsupport::TempDir> s_dir;
    static std::string s_output;
    static std::wstring s_total, s_storey2, s_storey4;
};

std::unique_ptr<testsupport::TempDir> BottomFrameReports::s_dir;
std::string BottomFrameReports::s_output;
std::wstring BottomFrameReports::s_total, BottomFrameReports::s_storey2, BottomFrameReports::s_storey4;

// SW3-2 of storey 2, the first brick storey, stands on a wall-beam span:
// 3300 mm of the spine wall (y 5700) between the door of bay 1 and that of
// bay 2, 240 thick, one tie column 240 x 240 inside at x = 4200. Its Rv is
// 0.9 times the capacity of GB 50011-2010 7.2.7-3 and says so. By hand, from
// its loads as printed:
//   sigma0 = (Ge - WW_below) / A, at half the storey's height (7.2.6):
//   WW_below is half of WW less the bands over the doors beside it, which
//   lie wholly above (2 x 0.24 x 0.8 x 0.9 x 19 / 2 = 3.2832 kN of WW);
//   fv = 0.17 MPa (M10, GB 50003-2011 Table 3.2.2); zeta_N linear in Table
//   7.2.6 between sigma0/fv 1 (0.99) and 3 (1.25); fvE = zeta_N fv;
//   VR = [eta_c fvE (A - Ac) + zeta_c ft Ac + 0.08 fyc Asc] / gamma_RE with
//   eta_c 1.0, zeta_c 0.5 (one middle column), ft 1.27 (C25, GB 50010-2010
//   Table 4.1.4-2), Asc 4 phi 12 = 452.4 mm2 in HRB400 (fy 360), gamma_RE
//   1.0 (no columns at both of its ends);
// for the printed Ge 392.22 and WW 47.28: sigma0 0.4675, fvE 0.2070,
// VR = 152.00 + 36.58 + 13.03 = 201.60 kN, and Rv = 0.9 x 201.60 = 181.44.
TEST_F(BottomFrameReports, APierOnAWallBeamSpanGivesItsFactorBesideRv) {
    const std::wstring block = SmallWallBlock(s_storey2, L"3-2");
    ASSERT_FALSE(block.empty());
    const double ge = ValueAfter(block, L"Ge    (KN)"), ww = ValueAfter(block, L"WW    (KN)");
    const double A = 240.0 * 3300.0, Ac = 240.0 * 240.0;
    const double sigma0 = (ge - (ww - 3.2832) / 2.0) * 1000.0 / A;
    const double zetaN = 0.99 + (1.25 - 0.99) * (sigma0 / 0.17 - 1.0) / 2.0;
    const double fvE = zetaN * 0.17;
    const double asc = 4.0 * M_PI * 6.0 * 6.0;
    const double vr = (fvE * (A - Ac) + 0.5 * 1.27 * Ac + 0.08 * 360.0 * asc) / 1000.0;
    EXPECT_NEAR(vr, 201.60, 0.01);

    EXPECT_NEAR(ValueAfter(block, L"γRe"), 1.0, 1e-9);
    const double rv = ValueAfter(block, L"Rv    (KN)");
    EXPECT_NEAR(rv, 0.9 * vr, 0.01);
    const std::wstring line = LineWith(block, L"底框墙梁上");
    ASSERT_FALSE(line.empty()) << Narrow(block);
    // The line follows the Rv line and names the factor and Rv before it.
    EXPECT_NE(block.find(LineWith(block, L"Rv    (KN)") + L"\r\n" + line), std::wstring::npos);
    EXPECT_NE(line.find(L"墙体位于底框墙梁上，Rv已乘折减系数 0.90（折减前 Rv = "), std::wstring::npos);
    EXPECT_NEAR(ValueAfter(line, L"折减前 Rv"), vr, 0.01);

    // A pier of the upper storeys is on no wall-beam.
    const std::wstring upper = ReadGbkReport(s_dir->Path() / "bottom-frame" / "QTDetail3.out");
    EXPECT_EQ(upper.find(L"底框墙梁上"), std::wstring::npos);
}

// SW3-6 of storey 2: the 360 mm of the spine wall between the door of the
// last bay (2100 high) and the gable, 480 mm long with the gable's half
// thickness. h/b = 2100 / 480 = 4.375 > 4: no stiffness (GB 50011-2010
// 7.2.3), no shear. Its block gives V 0.00 and, in place of an Rv/V of 0.00
// over a pass, its h/b and that it takes no shear for it.
TEST_F(BottomFrameReports, APierAboveFourTimesAsHighAsLongSaysItTakesNoShear) {
    const std::wstring block = SmallWallBlock(s_storey2, L"3-6");
    ASSERT_FALSE(block.empty());
    EXPECT_NEAR(ValueAfter(block, L"X1    (mm)"), 24840.0, 1e-9);
    EXPECT_NEAR(ValueAfter(block, L"X2    (mm)"), 25200.0, 1e-9);
    EXPECT_NE(block.find(L"B*L   (mm) =   240 *    480"), std::wstring::npos);
    EXPECT_NEAR(ValueAfter(block, L"V     (KN)"), 0.0, 1e-9);
    const std::wstring rv = LineWith(block, L"Rv    (KN)");
    EXPECT_EQ(rv.find(L"Rv/V"), std::wstring::npos) << Narrow(rv);
    EXPECT_NEAR(ValueAfter(rv, L"h/b"), 2100.0 / 480.0, 0.005);
    EXPECT_NE(block.find(L"h/b > 4，不承担地震剪力。"), std::wstring::npos);
    EXPECT_EQ(block.find(L"抗震验算通过"), std::wstring::npos);
    // Its neighbour takes shear and keeps its ratio.
    EXPECT_NE(LineWith(SmallWallBlock(s_storey2, L"3-5"), L"Rv    (KN)").find(L"Rv/V"), std::wstring::npos);
}

// The small walls' K of the formula route is each one's part of its big
// wall's K, in kN/m as the big wall's, by which the big wall's shear comes
// to it: SW3-2's printed V is BW3's by the ratio of their printed K (within
// the printing's rounding of the two V). The line used to print the bare
// strip of SW3-2 as "K(相对值)" 377.14, which shared nothing on the page.
// Every K line is in kN/m: a big wall's with its share of the storey
// shear, a small wall's alone.
TEST_F(BottomFrameReports, TheSmallWallsKIsItsPartOfItsWallsK) {
    const size_t at = s_storey2.find(L"\nBW=3 ");
    ASSERT_NE(at, std::wstring::npos);
    const std::wstring wall = s_storey2.substr(at, s_storey2.find(L"\nSW=", at) - at);
    const std::wstring block = SmallWallBlock(s_storey2, L"3-2");
    ASSERT_FALSE(block.empty());
    const double Kw = ValueAfter(wall, L"K   (KN/m)"), Vw = ValueAfter(wall, L"V     (KN)");
    const double K = ValueAfter(block, L"K   (KN/m)"), V = ValueAfter(block, L"V     (KN)");
    ASSERT_GT(Kw, 0.0);
    ASSERT_GT(Vw, 0.0);
    EXPECT_GT(K, 0.0);
    EXPECT_LT(K, Kw);
    EXPECT_NEAR(V, Vw * K / Kw, 0.011);
    size_t bigWalls = 0, smallWalls = 0, withRatio = 0, alone = 0;
    for (size_t p = s_storey2.find(L"\nBW="); p != std::wstring::npos; p = s_storey2.find(L"\nBW=", p + 1)) ++bigWalls;
    for (size_t p = s_storey2.find(L"\nSW="); p != std::wstring::npos; p = s_storey2.find(L"\nSW=", p + 1)) ++smallWalls;
    for (size_t p = s_storey2.find(L"K   (KN/m)"); p != std::wstring::npos; p = s_storey2.find(L"K   (KN/m)", p + 1))
        ++(LineWith(s_storey2, L"K   (KN/m)", p).find(L"V_Ratio") != std::wstring::npos ? withRatio : alone);
    EXPECT_GT(bigWalls, 0u);
    EXPECT_EQ(withRatio, bigWalls);
    EXPECT_EQ(alone, smallWalls);
    EXPECT_EQ(s_storey2.find(L"相对值"), std::wstring::npos);
    EXPECT_NE(s_storey2.find(L"K(小片墙)   --- 小片墙在所在大片墙刚度K中所占的部分(KN/m)，"), std::wstring::npos);
}

// The legend: WAs in the bars of the storey's masonry walls (HRB335 on
// storey 2 here, HPB300 on storey 4 as the example has it), No in kN, ft
// and fy once each in the seismic section, fy alone in the compression
// section, whose ratio is Rn/N.
TEST_F(BottomFrameReports, TheLegendGivesTheUnitsAndTheBarGradeInUse) {
    EXPECT_NE(s_storey2.find(L"WAs         --- 墙体水平钢筋面积(HRB335)(抗震验算未过时输出)(mm2)"), std::wstring::npos);
    EXPECT_NE(s_storey4.find(L"WAs         --- 墙体水平钢筋面积(HPB300)(抗震验算未过时输出)(mm2)"), std::wstring::npos);
    EXPECT_EQ(s_storey2.find(L"HPB235"), std::wstring::npos);
    EXPECT_NE(s_storey2.find(L"No          --- 上部荷载产生的轴力(kN)"), std::wstring::npos);
    const size_t seismic = s_storey2.find(L"抗震计算中"), compression = s_storey2.find(L"抗压计算中"),
                 slenderness = s_storey2.find(L"高厚比计算中");
    ASSERT_TRUE(seismic < compression && compression < slenderness && slenderness != std::wstring::npos);
    auto count = [&](const std::wstring& symbol, size_t from, size_t to) {
        size_t n = 0;
        for (size_t at = s_storey2.find(symbol, from); at < to; at = s_storey2.find(symbol, at + 1))
            ++n;
        return n;
    };
    EXPECT_EQ(count(L"*  ft          --- ", seismic, compression), 1u);
    EXPECT_EQ(count(L"*  fy          --- ", seismic, compression), 1u);
    EXPECT_EQ(count(L"*  ft          --- ", compression, slenderness), 0u);
    EXPECT_EQ(count(L"*  fy          --- ", compression, slenderness), 1u);
    EXPECT_NE(s_storey2.find(L"*  fy          --- 构造柱纵向钢筋抗拉强度设计值(MPa)"), std::wstring::npos);
    EXPECT_NE(s_storey2.find(L"*  Rn/N        --- 抗压抗力效应比(Rn/N >= 1表示受压验算通过)"), std::wstring::npos);
}

// The frame storey (concrete frame and walls) is headed as a storey of the
// bottom frame and prints no block or mortar grade; the brick storey above
// prints its own.
TEST_F(BottomFrameReports, TheFrameStoreyPrintsNoMasonry) {
    const std::wstring frame = StoreySummary(s_total, 1), brick = StoreySummary(s_total, 2);
    ASSERT_FALSE(frame.empty());
    ASSERT_FALSE(brick.empty());
    EXPECT_EQ(frame.rfind(L"第  1 层底部框架结构计算结果", 0), 0u) << Narrow(frame);
    for (const wchar_t* masonry : {L"砌体", L"砂浆", L"块体"})
        EXPECT_EQ(frame.find(masonry), std::wstring::npos) << Narrow(masonry);
    EXPECT_EQ(brick.rfind(L"第  2 层砌体墙结构计算结果", 0), 0u);
    EXPECT_NEAR(ValueAfter(brick, L"砂浆强度等级 M"), 10.0, 1e-9);
    EXPECT_NEAR(ValueAfter(brick, L"块体强度等级MU"), 10.0, 1e-9);
}

// The tower's totals: its gravity line is the equivalent total gravity load
// of the base-shear method, 0.85 of the storeys' representative loads
// summed (GB 50011-2010 5.2.1), and its stiffness lines the sums of the
// storeys' stiffnesses, each under a name that says so.
TEST_F(BottomFrameReports, TheTowerNamesItsSums) {
    const size_t first = s_total.find(L"|        第  1 层");
    ASSERT_NE(first, std::wstring::npos);
    const size_t results = s_total.find(L"总体计算结果");
    ASSERT_LT(results, first);
    const std::wstring tower = s_total.substr(results, first - results);
    EXPECT_EQ(tower.find(L"重力荷载代表值"), std::wstring::npos);
    double sumG = 0.0, sumKx = 0.0, sumKy = 0.0;
    for (int no = 1; no <= 5; ++no) {
        const std::wstring s = StoreySummary(s_total, no);
        sumG += ValueAfter(s, L"重力荷载代表值(kN)");
        sumKx += ValueAfter(s, L"X向总刚度");
        sumKy += ValueAfter(s, L"Y向总刚度");
    }
    EXPECT_NEAR(ValueAfter(tower, L"等效总重力荷载Geq(kN)"), 0.85 * sumG, 0.01 + 0.85 * 5 * 0.005);
    EXPECT_NEAR(ValueAfter(tower, L"X向各层刚度之和"), sumKx, 5 * 0.005 + 0.01);
    EXPECT_NEAR(ValueAfter(tower, L"Y向各层刚度之和"), sumKy, 5 * 0.005 + 0.01);
    EXPECT_EQ(tower.find(L"X向总刚度"), std::wstring::npos);
}

// The same run by finite elements: the small walls' K is their own
// stiffness in kN/m, and the legend tells no part of a wall's K.
TEST(ReportLabelsHostRun, TheFiniteElementsGiveTheSmallWallsStiffnessInKNPerMetre) {
    testsupport::TempDir dir;
    const fs::path project = dir.Path() / "bottom-frame";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "bottom-frame", project, fs::copy_options::recursive);
    const std::string out = RunHost(project, "SetCalcByFea CalcAll");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
    const std::wstring storey2 = ReadGbkReport(project / "QTDetail2.out");
    const std::wstring block = SmallWallBlock(storey2, L"3-2");
    ASSERT_FALSE(block.empty());
    EXPECT_GT(ValueAfter(block, L"K   (KN/m)"), 1.0e4);
    EXPECT_EQ(storey2.find(L"K(相对值)"), std::wstring::npos);
    EXPECT_EQ(storey2.find(L"K(小片墙)"), std::wstring::npos);
}

// The storey stiffness ratio of GB 50011-2010 7.1.8 states the route of the
// stiffnesses that make it and the two storeys' stiffnesses beside it, so
// that the ratio can be worked from the page; a run by finite elements also
// gives the formula's ratio and says where the two verdicts differ. The
// bottom frame: by formula X 5763192.06 / 5091025.86 = 1.13 and Y 7703084.65
// / 6305361.40 = 1.22 (both within 1.0 .. 2.5; the frame storey's walls
// with doors as frames of their stretches and bands, its free columns with
// their shear deformation, the brick storey's tie columns with their own
// inertia: ExampleStiffnessRatio.TheFrameStoreyByFormulaIsWithinTenPercentOfPlaneStress);
// by finite elements X 0.91, which fails, and Y 1.30: the X verdicts
// differ, the Y ones do not.
TEST(ReportLabelsHostRun, TheStiffnessRatioNamesItsRouteAndItsStoreys) {
    struct Run {
        const char* commands;
        const wchar_t* route;
    } const runs[] = {{"CalcAll", L"常规算法"}, {"SetCalcByFea CalcAll", L"有限元法"}};
    for (const Run& r : runs) {
        SCOPED_TRACE(r.commands);
        testsupport::TempDir dir;
        const fs::path project = dir.Path() / "bottom-frame";
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "bottom-frame", project, fs::copy_options::recursive);
        const std::string out = RunHost(project, r.commands);
        ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
        const std::wstring total = ReadGbkReport(project / "QTTotal.out");
        for (const wchar_t* axis : {L"X", L"Y"}) {
            const std::wstring up = std::wstring(L"第2层") + axis + L"向刚度(" + r.route + L",kN/m)";
            const std::wstring down = std::wstring(L"第1层") + axis + L"向刚度(" + r.route + L",kN/m)";
            const double kUp = ValueAfter(total, up), kDown = ValueAfter(total, down);
            ASSERT_GT(kDown, 0.0) << Narrow(down);
            // The storeys' own lines give the same stiffnesses.
            EXPECT_NEAR(kUp, ValueAfter(StoreySummary(total, 2), std::wstring(axis) + L"向总刚度"), 0.005);
            EXPECT_NEAR(kDown, ValueAfter(StoreySummary(total, 1), std::wstring(axis) + L"向总刚度"), 0.005);
            const std::wstring label = std::wstring(L"\n     ") + axis + L"向层间侧向刚度比";
            EXPECT_NEAR(ValueAfter(total, label), kUp / kDown, 0.005);
        }
        const std::wstring formulaX = LineWith(total, L"X向层间侧向刚度比(常规算法)");
        const std::wstring differs = L"两种算法结论不同";
        if (r.route == std::wstring(L"常规算法")) {
            EXPECT_NEAR(ValueAfter(total, L"\n     X向层间侧向刚度比"), 1.13, 0.005);
            EXPECT_NEAR(ValueAfter(total, L"\n     Y向层间侧向刚度比"), 1.22, 0.005);
            EXPECT_TRUE(formulaX.empty()) << Narrow(formulaX);
            EXPECT_EQ(total.find(differs), std::wstring::npos);
            continue;
        }
        EXPECT_NE(LineWith(total, L"\n     X向层间侧向刚度比:").find(L"不满足"), std::wstring::npos);
        EXPECT_NE(formulaX.find(L"5763192.06 / 5091025.86 = 1.13    满足"), std::wstring::npos) << Narrow(formulaX);
        EXPECT_NE(LineWith(total, L"Y向层间侧向刚度比(常规算法)").find(L"7703084.65 / 6305361.40 = 1.22    满足"),
                  std::wstring::npos);
        EXPECT_EQ(LineWith(total, differs), L"     X向层间侧向刚度比按有限元法不满足、按常规算法满足，两种算法结论不同");
        EXPECT_EQ(total.find(L"Y向层间侧向刚度比按"), std::wstring::npos);
    }
}

// The bottom frame appraised (1801 = 1), then calculated as a strengthening
// model (1818 = 1) with nothing placed: SW3-2 of storey 2 keeps the
// capacity of the existing wall (eta 1), which carries the wall-beam's 0.9,
// and its report says so as the appraisal's does.
TEST(ReportLabelsHostRun, AStrengthenedWallKeepsTheWallBeamFactorOfItsExistingWall) {
    testsupport::TempDir dir;
    const fs::path project = dir.Path() / "bottom-frame";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "bottom-frame", project, fs::copy_options::recursive);
    auto run = [&](int strengthening) {
        std::ofstream(project / "design-parameters.json")
            << R"({"values": [{"no": 1801, "int": 1}, {"no": 1818, "int": )" << strengthening << "}]}";
        const std::string out = RunHost(project, "CalcAll");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
        return SmallWallBlock(ReadGbkReport(project / "QTDetail2.out"), L"3-2");
    };
    const std::wstring existing = run(0), strengthened = run(1);
    const std::wstring line = LineWith(existing, L"底框墙梁上");
    ASSERT_NE(line.find(L"Rv已乘折减系数 0.90"), std::wstring::npos) << Narrow(existing);
    EXPECT_NEAR(ValueAfter(existing, L"Rv    (KN)"), 0.9 * ValueAfter(line, L"折减前 Rv"), 0.01);
    EXPECT_EQ(LineWith(strengthened, L"Rv    (KN)"), LineWith(existing, L"Rv    (KN)"));
    EXPECT_EQ(LineWith(strengthened, L"底框墙梁上"), line);
}

// The storey reports of a project folder, in storey order.
std::vector<std::wstring> StoreyReports(const fs::path& project) {
    std::vector<std::wstring> reports;
    for (int no = 1;; ++no) {
        const fs::path file = project / ("QTDetail" + std::to_string(no) + ".out");
        if (!fs::exists(file)) {
            if (no > 2)  // a bottom frame's storey 1 has none
                break;
            continue;
        }
        reports.push_back(ReadGbkReport(file));
    }
    return reports;
}

// Every ratio a storey report prints (Rv/V, Rn/N) stands under the verdict
// it supports: at least 1 (as printed) over a pass, below 1 (1.00 at most
// as printed) over a failure; no wall that takes no shear prints a ratio. The number of ratios checked.
int ExpectRatiosSupportTheirVerdicts(const std::wstring& report) {
    int checked = 0;
    for (const wchar_t* ratio : {L"Rv/V       =", L"Rn/N       ="}) {
        for (size_t at = report.find(ratio); at != std::wstring::npos; at = report.find(ratio, at + 1)) {
            const double r = ValueAfter(report, std::wstring(ratio, 4), at);
            // The verdict: the first after the ratio, within three lines
            // (the wall-beam factor and the steel a failing wall lacks may
            // stand between).
            size_t verdict = std::wstring::npos;
            for (const wchar_t* word : {L"验算通过", L"验算未通过", L"不承担地震剪力", L"不做抗震验算"})
                verdict = std::min(verdict, report.find(word, at));
            size_t within = at;
            for (int n = 0; n < 4 && within != std::wstring::npos; ++n) within = report.find(L'\n', within + 1);
            const std::wstring line = LineWith(report, L"", verdict);
            SCOPED_TRACE(Narrow(LineWith(report, ratio, at)) + " / " + Narrow(line));
            EXPECT_LT(verdict, within);
            if (verdict >= within || line.find(L"不做抗震验算") != std::wstring::npos)
                continue;
            EXPECT_EQ(line.find(L"不承担地震剪力"), std::wstring::npos);
            if (line.find(L"未通过") != std::wstring::npos)
                EXPECT_LE(r, 1.0);  // 0.995 up to 1 prints 1.00
            else
                EXPECT_GE(r, 1.0);
            ++checked;
        }
    }
    return checked;
}

// A pier that takes no shear for being more than four times as high as it
// is long (GB 50011-2010 7.2.3) says so by either route, with its h/b, and
// prints neither an Rv/V nor a pass. By finite elements the mesh strip joins
// such a pier to the opening beside it: it has no share of its frame, V
// 0.00 and K 0.00, and it printed "Rv/V = 0.00" over "Rv >= V 抗震验算通过。".
// The brick residence at 8 degrees (0.20 g, alpha max 0.16): the 360 mm
// piers SW14-3, 14-8, 15-4 and 15-9 beside the 2100 mm doors of every
// storey, h/b = 2100 / 360 = 5.83 (24 blocks); the bottom frame's SW3-6 of
// storeys 2 to 5, 2100 / 480 = 4.38. Every other ratio of the reports
// stands under the verdict it supports.
TEST(ReportLabelsHostRun, ASlenderPierSaysItTakesNoShearByEitherRoute) {
    struct Case {
        const char* example;
        const char* commands;
        std::vector<const wchar_t*> piers;
        double ratio;
        int storeys;  // those with the piers, from the first brick storey
    };
    const Case cases[] = {
        {"brick-residence", "CalcAll", {L"14-3", L"14-8", L"15-4", L"15-9"}, 2100.0 / 360.0, 6},
        {"brick-residence", "SetCalcByFea CalcAll", {L"14-3", L"14-8", L"15-4", L"15-9"}, 2100.0 / 360.0, 6},
        {"bottom-frame", "CalcAll", {L"3-6"}, 2100.0 / 480.0, 4},
        {"bottom-frame", "SetCalcByFea CalcAll", {L"3-6"}, 2100.0 / 480.0, 4},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.example) + " " + c.commands);
        testsupport::TempDir dir;
        const fs::path project = dir.Path() / c.example;
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / c.example, project, fs::copy_options::recursive);
        nlohmann::json model = nlohmann::json::parse(std::ifstream(project / "building.json"));
        model["parameters"]["302"] = 30204;
        model["parameters"]["313"] = 0.16;
        std::ofstream(project / "building.json") << model.dump(1);
        const std::string out = RunHost(project, c.commands);
        ASSERT_NE(out.find("rc=0"), std::string::npos) << out;
        const std::vector<std::wstring> reports = StoreyReports(project);
        ASSERT_EQ(reports.size(), static_cast<size_t>(c.storeys));
        int blocks = 0, ratios = 0;
        for (const std::wstring& report : reports) {
            for (const wchar_t* name : c.piers) {
                SCOPED_TRACE(Narrow(name));
                const std::wstring block = SmallWallBlock(report, name);
                ASSERT_FALSE(block.empty());
                EXPECT_NEAR(ValueAfter(block, L"V     (KN)"), 0.0, 1e-9);
                EXPECT_NEAR(ValueAfter(block, L"K   (KN/m)"), 0.0, 1e-9);
                const std::wstring rv = LineWith(block, L"Rv    (KN)");
                EXPECT_EQ(rv.find(L"Rv/V"), std::wstring::npos) << Narrow(rv);
                EXPECT_NEAR(ValueAfter(rv, L"h/b"), c.ratio, 0.005);
                EXPECT_NE(block.find(L"h/b > 4，不承担地震剪力。"), std::wstring::npos);
                EXPECT_EQ(block.find(L"抗震验算"), std::wstring::npos);
                ++blocks;
            }
            ratios += ExpectRatiosSupportTheirVerdicts(report);
        }
        EXPECT_EQ(blocks, static_cast<int>(c.piers.size()) * c.storeys);
        EXPECT_GT(ratios, 100);
    }
}

// two-towers turned about the origin by `degrees`: its plan points, its
// arcs' centres, its columns' rotation and the joints' moments.
void Turn(nlohmann::json& model, double degrees) {
    const double a = degrees * M_PI / 180.0, c = std::cos(a), s = std::sin(a);
    const auto turned = [&](const nlohmann::json& p) {
        const double x = p.at(0).get<double>(), y = p.at(1).get<double>();
        return nlohmann::json::array({x * c - y * s, x * s + y * c});
    };
    for (nlohmann::json& storey : model.at("standardStoreys")) {
        for (nlohmann::json& joint : storey.at("joints")) joint = turned(joint);
        if (storey.contains("axes"))
            for (nlohmann::json& axis : storey["axes"])
                for (const char* k : {"from", "to", "center"})
                    if (axis.contains(k))
                        axis[k] = turned(axis[k]);
        for (nlohmann::json& grid : storey.at("grids"))
            if (grid.is_object() && grid.contains("center"))
                grid["center"] = turned(grid["center"]);
        if (storey.contains("columns"))
            for (nlohmann::json& column : storey["columns"]) {
                column["rotation"] = column.value("rotation", 0.0) + degrees;
                if (column.contains("offset"))
                    column["offset"] = turned(column["offset"]);
            }
        if (storey.contains("jointLoads"))
            for (nlohmann::json& load : storey["jointLoads"])
                if (load.contains("mx") || load.contains("my")) {
                    const nlohmann::json m = turned(nlohmann::json::array({load.value("mx", 0.0), load.value("my", 0.0)}));
                    load["mx"] = m[0];
                    load["my"] = m[1];
                }
    }
}

// The directions of the walls the storey reports print ("Ang(角度)"), and
// every other direction they print, which must lie in [0, 180) too.
std::vector<double> PrintedDirections(const fs::path& project, int& others) {
    std::vector<double> walls;
    for (const std::wstring& report : StoreyReports(project)) {
        for (size_t at = report.find(L"Ang(角度)"); at != std::wstring::npos; at = report.find(L"Ang(角度)", at + 1))
            walls.push_back(ValueAfter(report, L"Ang(角度)", at));
        const std::wstring force = L"产生最大剪力的地震力角度";
        for (size_t at = report.find(force); at != std::wstring::npos; at = report.find(force, at + 1)) {
            const double a = std::wcstod(report.c_str() + at + force.size(), nullptr);
            EXPECT_GE(a, 0.0);
            EXPECT_LT(a, 180.0);
            ++others;
        }
    }
    const std::wstring total = ReadGbkReport(project / "QTTotal.out");
    const std::wstring table = L"各方向角墙体面积和:          角度       面积(m2)\r\n";
    for (size_t at = total.find(table); at != std::wstring::npos; at = total.find(table, at + 1))
        for (size_t row = at + table.size(); total.compare(row, 20, std::wstring(20, L' ')) == 0;
             row = total.find(L'\n', row) + 1) {
            const double a = std::wcstod(total.c_str() + row, nullptr);
            EXPECT_GE(a, 0.0);
            EXPECT_LT(a, 180.0);
            ++others;
        }
    return walls;
}

// Every direction the reports print lies in [0, 180): a wall and the same
// wall drawn the other way are one direction. two-towers, whose storey 1
// holds a 90-degree arc with a window in its second half: its pier SW5-2,
// from (11654.89, 11487.70) to (10800, 10800), printed its chord the way
// the wall runs, atan2(-687.70, -854.89) = -141.19, where its direction is
// 38.81. Turned by 30 and by 150 degrees about the origin (straight walls
// at 30 and 120, 150 and 60 degrees, the arc's chords and tangents with
// them), every wall prints the untouched building's direction turned by as
// much, modulo 180.
TEST(ReportLabelsHostRun, EveryDirectionPrintedLiesInAHalfTurnAndTurnsWithTheBuilding) {
    const auto run = [](double degrees, int& others) {
        testsupport::TempDir dir;
        const fs::path project = dir.Path() / "two-towers";
        fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "two-towers", project, fs::copy_options::recursive);
        nlohmann::json model = nlohmann::json::parse(std::ifstream(project / "building.json"));
        Turn(model, degrees);
        std::ofstream(project / "building.json") << model.dump(1);
        const std::string out = RunHost(project, "CalcAll");
        EXPECT_NE(out.find("rc=0"), std::string::npos) << out;
        std::vector<double> walls = PrintedDirections(project, others);
        std::sort(walls.begin(), walls.end());
        return walls;
    };
    int others = 0;
    const std::vector<double> untouched = run(0.0, others);
    ASSERT_GT(untouched.size(), 100u);
    EXPECT_NE(std::find(untouched.begin(), untouched.end(), 38.81), untouched.end());
    EXPECT_NE(std::find(untouched.begin(), untouched.end(), 163.69), untouched.end());
    for (const double degrees : {30.0, 150.0}) {
        SCOPED_TRACE(degrees);
        std::vector<double> expected;
        for (const double a : untouched) expected.push_back(std::fmod(a + degrees, 180.0));
        std::sort(expected.begin(), expected.end());
        const std::vector<double> turned = run(degrees, others);
        ASSERT_EQ(turned.size(), expected.size());
        for (size_t i = 0; i < turned.size(); ++i) {
            EXPECT_GE(turned[i], 0.0);
            EXPECT_LT(turned[i], 180.0);
            EXPECT_NEAR(turned[i], expected[i], 0.0101) << i;
        }
    }
    EXPECT_GT(others, 100);
}

// The brick residence: the tower's Geq is 0.85 of its six storeys' loads,
// 0.85 x (5936.75 + 4 x 5618.93 + 4408.41) = 0.85 x 32820.88 = 27897.75
// (27897.74 from the unrounded loads). In the appraisal (1801 = 1), the
// appraisal block of SW1-1 gives the mean stress its base area ratio xi0 is
// worked at under that name: a bearing longitudinal wall 0.16 MPa a storey,
// six storeys from the ground storey up, 0.96; the wall's own sigma0, which
// its seismic block prints, takes off its own weight below mid-height (GB
// 50011-2010 7.2.6): half of WW but for the lintel's part of the band over
// the C12 window beside it (1200 x 1000 above the window's 2400 mm top,
// 370 thick, 19 kN/m3: 0.37 x 1.0 x 1.2 x 19 / 2 = 4.218 kN), which lies
// wholly above: (223.69 - (30.09 - 4.218) / 2) kN / 481000 mm2 = 0.44 MPa.
TEST(ReportLabelsHostRun, TheBrickResidencesGeqAndTheAppraisalsStressOfXi0) {
    testsupport::TempDir dir;
    const fs::path project = dir.Path() / "brick-residence";
    fs::copy(fs::path(MASONRY_SOURCE_DIR) / "examples" / "brick-residence", project, fs::copy_options::recursive);
    std::ofstream(project / "design-parameters.json") << R"({"values": [{"no": 1801, "int": 1}]})";
    const std::string out = RunHost(project, "CalcAll");
    ASSERT_NE(out.find("rc=0"), std::string::npos) << out;

    const std::wstring total = ReadGbkReport(project / "QTTotal.out");
    EXPECT_NEAR(ValueAfter(total, L"     等效总重力荷载Geq(kN)"), 0.85 * 32820.88, 0.02);

    const std::wstring report = ReadGbkReport(project / "QTDetailJD1.out");
    const std::wstring block = SmallWallBlock(report, L"1-1");
    ASSERT_FALSE(block.empty());
    EXPECT_NEAR(ValueAfter(block, L"ξ0计算用平均压应力σo(MPa)"), 6 * 0.16, 1e-9);
    EXPECT_NEAR(ValueAfter(block, L"σo  (MPa)"), (223.69 - (30.09 - 4.218) / 2.0) / 481.0, 0.005);
    EXPECT_NEAR(ValueAfter(block, L"σo  (MPa)"), 0.44, 1e-9);
    EXPECT_EQ(report.find(L"        平均压应力σo(MPa)"), std::wstring::npos);
}

}  // namespace
