// The appraisal indices of the example buildings as the reports print
// them: each storey's base area ratio and indices recomputed from the
// printed wall values, and a strengthening of the brick residence (a slab
// wall on two walls of the ground storey, a wall of the second storey
// added in the host model) run through "JDCalc".
#include <nlohmann/json.hpp>

#include <kivelt/qtFloor.h>
#include <GoxGeo.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtSmallWall.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>
#include <map>
#include <regex>
#include <sstream>

#include "GbkReport.h"
#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;
namespace fs = std::filesystem;

using testsupport::ReadGbkReport;

// The number after the first occurrence of `label` from `from` on (the
// rest of the line after a ':' or '='); NaN when absent.
double ValueAfter(const std::wstring& text, const std::wstring& label, size_t from = 0) {
    const size_t at = text.find(label, from);
    if (at == std::wstring::npos)
        return NAN;
    size_t p = text.find_first_of(L":=", at + label.size());
    if (p == std::wstring::npos)
        return NAN;
    return std::wcstod(text.c_str() + p + 1, nullptr);
}

// What a storey report prints for one direction ("横向" or "纵向").
struct StoreyDirection {
    double psi1 = NAN, psi2 = NAN, area = NAN, ksi0 = NAN, beta = NAN, betaC = NAN;
    double eta = NAN, betaS = NAN;
};

StoreyDirection ReadDirection(const std::wstring& text, const std::wstring& d) {
    StoreyDirection r;
    r.psi1 = ValueAfter(text, L"本层" + d + L"体系影响系数ψ1");
    r.psi2 = ValueAfter(text, L"本层" + d + L"局部影响系数ψ2");
    r.area = ValueAfter(text, L"本层" + d + L"1/2层高处墙总截面面积(M2)");
    r.ksi0 = ValueAfter(text, L"本层" + d + L"方向基准面积率");
    r.beta = ValueAfter(text, L"本层" + d + L"平均抗震能力指数");
    r.betaC = ValueAfter(text, L"本层" + d + L"综合抗震能力指数");
    r.eta = ValueAfter(text, L"本层" + d + L"加固后楼层增强系数");
    r.betaS = ValueAfter(text, L"本层" + d + L"加固后楼层抗震能力指数");
    return r;
}

// Σ A and Σ A/ξw over the printed wall blocks of one direction class
// (longitudinal 纵墙 or transverse 横墙 by the wall's angle).
void SumWalls(const std::wstring& text, bool transverse, double& sumA, double& sumAOverKsi, int& walls) {
    sumA = sumAOverKsi = 0.0;
    walls = 0;
    const std::wstring head = L"-----------------第二级鉴定计算结果-----------------";
    size_t at = 0;
    while ((at = text.find(head, at)) != std::wstring::npos) {
        // The wall's angle is printed in its block above the appraisal lines.
        const size_t block = text.rfind(L"SW=", at);
        const double angle = ValueAfter(text, L"Ang(角度)", block);
        const bool isTransverse = angle >= 45.0 && angle <= 135.0;
        const double ratio = ValueAfter(text, L"本墙段高宽比", at);
        const double area = ValueAfter(text, L"本墙段1/2层高处的净截面面积", at);
        const double ksi = ValueAfter(text, L"本墙段基准面积率ξ0", at);
        at += head.size();
        if (isTransverse != transverse || ratio > 4.00001 || !(ksi > 0.0))
            continue;
        sumA += area;
        sumAOverKsi += area / ksi;
        ++walls;
    }
}

class AppraisalIndices : public TolvekHost {
protected:
    // The example with its building model changed by `edit`, opened in
    // appraisal mode.
    void Open(const std::string& example, const std::function<void(nlohmann::json&)>& edit = {}) {
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadExample(example, dir));
        if (edit) {
            nlohmann::json model;
            std::ifstream(dir.Path() / "building.json") >> model;
            edit(model);
            std::ofstream(dir.Path() / "building.json") << model.dump(1);
        }
        std::string error;
        ASSERT_TRUE(ruvspara::Open(dir / "design-parameters.json", testsupport::ModelParameterValues(), &error))
            << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(ruvSetModuleDataState(kRuvStateResultsValid), 0);
        ruvspara::Set(1801, 1);
        ruvSParaSave();
        EnterTab();
        ASSERT_TRUE(Project().IsJDJG());
    }
    std::wstring Detail(int no) const { return ReadGbkReport(dir.Path() / ("QTDetailJD" + std::to_string(no) + ".out")); }
};

TEST_F(AppraisalIndices, PrintedStoreyIndicesFollowFromThePrintedWallValues) {
    ASSERT_NO_FATAL_FAILURE(Open("brick-residence"));
    ASSERT_TRUE(Run(L"CalcQT"));
    for (int no = 1; no <= 6; ++no) {
        SCOPED_TRACE(no);
        const std::wstring text = Detail(no);
        ASSERT_FALSE(text.empty());
        const double ab = ValueAfter(text, L"当前塔当前层面积(m2)");
        const double lambda = ValueAfter(text, L"烈度影响系数");
        ASSERT_GT(ab, 0.0);
        ASSERT_GT(lambda, 0.0);
        for (const bool transverse : {true, false}) {
            const StoreyDirection s = ReadDirection(text, transverse ? L"横向" : L"纵向");
            double sumA = 0.0, sumAOverKsi = 0.0;
            int walls = 0;
            SumWalls(text, transverse, sumA, sumAOverKsi, walls);
            ASSERT_GT(walls, 0);
            // The storey's wall area is the sum of its walls' (each printed
            // to 0.0001 m2).
            EXPECT_NEAR(s.area, sumA, 0.0001 * walls + 0.0001);
            // ξ0 = ΣA / Σ(A/ξw): each ξw is printed to 4 decimals (about
            // 0.2 % of 0.03), the storey's ξ0 too.
            EXPECT_NEAR(s.ksi0, sumA / sumAOverKsi, 0.004 * s.ksi0 + 0.00005);
            // β = A / (Ab ξ0 λ) with the printed ξ0 (0.00005 of about 0.03).
            EXPECT_NEAR(s.beta, s.area / (ab * s.ksi0 * lambda), 0.003 * s.beta + 0.0005);
            // βc = ψ1 ψ2 β.
            EXPECT_NEAR(s.betaC, s.psi1 * s.psi2 * s.beta, 0.0005 + 0.005 * s.betaC);
        }
    }
}

TEST_F(AppraisalIndices, AStrengthenedGroundStoreyAndAnAddedWallRaiseTheIndices) {
    // One wall of standard storey 1 (the second storey only) is added in
    // the host model: the first of its walls without an opening, the gable's
    // first 4800 mm (x = 0, y 0 to 4800), which stands in one piece with the
    // gable's existing 6000 mm.
    ASSERT_NO_FATAL_FAILURE(Open("brick-residence", [](nlohmann::json& m) {
        for (auto& w : m["standardStoreys"][1]["walls"]) {
            if (!w.contains("opening")) {
                w["status"] = "new";
                break;
            }
        }
    }));
    ASSERT_TRUE(Run(L"CalcQT"));  // the existing building, backed up
    ASSERT_TRUE(fs::exists(dir.Path() / "JDJG" / "JDJG.qt"));
    const StoreyDirection before = ReadDirection(Detail(1), L"横向");
    const StoreyDirection before2 = ReadDirection(Detail(2), L"横向");

    // The strengthening model: a concrete slab wall (60 mm, C20, 8@200 both
    // ways) on both faces of two walls of the ground storey (M10).
    ruvspara::Set(1818, 1);
    ruvSParaSave();
    LeaveTab();
    EnterTab();
    int rows[20][10] = {{2, 60, 1, 25, 8, 200, 1, 8, 200, 1}};
    Global().SetJGType(rows, 1);
    ASSERT_EQ(Global().GetJGType().size(), 1u);
    ASSERT_EQ(Global().GetJGType()[0]->GetType(), qtJGType::kHNTBQ);
    const int typeID = Global().GetJGType()[0]->GetID();
    qtFloor& ground = Global().GetFloorVector()->at(0);
    int placed = 0;
    for (qtSmallWall& w : *ground.GetSmallWallVector()) {
        // Two transverse walls.
        const double deg = std::fmod(std::fabs(w.GetAngle()) * 180.0 / M_PI, 180.0);
        if (placed < 2 && deg > 45.0 && deg < 135.0) {
            w.SetJGType(typeID, 3);
            ++placed;
        }
    }
    ASSERT_EQ(placed, 2);
    Global().ResetUserSetData();
    ASSERT_EQ(Global().SaveUserSet2File(), 1);

    console.Clear();
    ASSERT_TRUE(Run(L"JDCalc"));
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    EXPECT_EQ(Global().GetJDJGModelType(), 1);
    // The gable is new over 4800 of its 10800 mm: not an added wall, its new
    // part counted by length.
    EXPECT_EQ(Global().GetFloorVector()->at(1).GetNewSmallWallNum(), 0);
    int partly = 0;
    for (const qtSmallWall& w : *Global().GetFloorVector()->at(1).GetSmallWallVector()) {
        if (w.GetNewLenRatio() > 0.0) {
            ++partly;
            EXPECT_NEAR(w.GetNewLenRatio(), 4800.0 / 10800.0, 1e-9);
            EXPECT_NEAR(w.GetStartPt().x, 0.0, 1.0);
        }
    }
    EXPECT_EQ(partly, 1);
    for (size_t i = 2; i < Global().GetFloorVector()->size(); ++i)
        EXPECT_EQ(Global().GetFloorVector()->at(i).GetNewSmallWallNum(), 0) << i;

    // The ground storey's transverse walls are strengthened: η > 1 and
    // βs = ψ1 η ψ2 β with β that of the existing building.
    const StoreyDirection s = ReadDirection(Detail(1), L"横向");
    EXPECT_GT(s.eta, 1.0);
    EXPECT_NEAR(s.beta, before.beta, 0.0005);
    const double psi1 = ValueAfter(Detail(1), L"本层加固后横向体系影响系数ψ1");
    const double psi2 = ValueAfter(Detail(1), L"本层加固后横向局部影响系数ψ2");
    EXPECT_NEAR(s.betaS, psi1 * s.eta * psi2 * s.beta, 0.0005 + 0.003 * s.betaS);
    EXPECT_GT(s.betaS, before.betaC);
    // The longitudinal direction of the ground storey is not strengthened.
    EXPECT_NEAR(ReadDirection(Detail(1), L"纵向").eta, 1.0, 0.0005);
    // The new 4800 mm of the second storey's gable raise its transverse
    // walls by their own area, 0.37 x 4.8 = 1.776 m2 (a fired-brick new wall
    // counts eta 2.0, JGJ 116-2009), and by no more: the gable's existing
    // 6000 mm were in the storey already. The gable's piece carries its
    // corner too (11300 mm for 10800 between axes), so 5 % either way.
    const double eta2 = ReadDirection(Detail(2), L"横向").eta;
    EXPECT_NEAR(eta2 - 1.0, 1.776 / before2.area, 0.05 * 1.776 / before2.area);
    EXPECT_NEAR(ReadDirection(Detail(2), L"纵向").eta, 1.0, 0.0005);
}

// The part of a building report that belongs to storey `no`: from its
// header (a masonry storey's, or a frame storey's) to the next storey's (or
// the end).
std::wstring StoreyPart(const std::wstring& text, int no) {
    size_t at = std::wstring::npos;
    for (const wchar_t* kind : {L"砌体墙", L"底部框架"}) {
        wchar_t head[32];
        swprintf(head, 32, L"第 %2d 层%ls结构计算结果", no, kind);
        at = std::min(at, text.find(head));
    }
    if (at == std::wstring::npos)
        return {};
    const size_t next = text.find(L"结构计算结果", text.find(L"结构计算结果", at) + 1);
    return text.substr(at, next == std::wstring::npos ? std::wstring::npos : next - at);
}

size_t Count(const std::wstring& text, const std::wstring& part) {
    size_t n = 0;
    for (size_t at = text.find(part); at != std::wstring::npos; at = text.find(part, at + part.size()))
        ++n;
    return n;
}

// The bottom-frame example (one frame storey under four brick storeys): the
// frame storey's block in the building's appraisal report is the one line
// saying it is appraised as a frame (it printed β of its concrete walls
// before), in the appraisal of the existing building and in the
// strengthening model; the four brick storeys print their indices.
TEST_F(AppraisalIndices, TheFrameStoreyOfABottomFrameBuildingIsLeftToTheFrameAppraisal) {
    const std::wstring line = L"本层为底部框架层，其抗震鉴定按框架结构另行进行，不计算砌体抗震能力指数。";
    ASSERT_NO_FATAL_FAILURE(Open("bottom-frame"));
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_EQ(Project().GetFramNum(), 1);
    ASSERT_EQ(Global().GetFloorNum(), 5);
    std::wstring total = ReadGbkReport(dir.Path() / "QTTotalJD.out");
    ASSERT_FALSE(total.empty());
    std::wstring frame = StoreyPart(total, 1);
    ASSERT_FALSE(frame.empty());
    EXPECT_EQ(Count(frame, line), 1u);
    EXPECT_EQ(Count(frame, L"抗震能力指数:"), 0u);
    EXPECT_EQ(Count(frame, L"影响系数"), 0u);
    EXPECT_EQ(Count(total, line), 1u);
    EXPECT_EQ(Count(total, L"本层横向平均抗震能力指数:"), 4u);
    EXPECT_EQ(Count(StoreyPart(total, 2), L"本层纵向综合抗震能力指数:"), 1u);
    EXPECT_TRUE(Global().GetFloorVector()->at(0).GetJDBeta().empty());
    // No storey report of its own.
    EXPECT_FALSE(fs::exists(dir.Path() / "QTDetailJD1.out"));

    // The strengthening model on the existing building's appraisal.
    ruvspara::Set(1818, 1);
    ruvSParaSave();
    LeaveTab();
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    total = ReadGbkReport(dir.Path() / "QTTotalJD.out");
    frame = StoreyPart(total, 1);
    EXPECT_EQ(Count(frame, line), 1u);
    EXPECT_EQ(Count(frame, L"增强系数"), 0u);
    EXPECT_EQ(Count(frame, L"抗震能力指数:"), 0u);
    EXPECT_EQ(Count(total, L"本层横向加固后楼层抗震能力指数:"), 4u);
    EXPECT_TRUE(Global().GetFloorVector()->at(0).GetJGBetaS().empty());
}

TEST_F(AppraisalIndices, ABottomFrameBuildingWithoutNewWallsHasNoAddedWall) {
    ASSERT_NO_FATAL_FAILURE(Open("bottom-frame"));
    ASSERT_TRUE(Run(L"CalcQT"));  // the existing building, backed up
    ruvspara::Set(1818, 1);
    ruvSParaSave();
    LeaveTab();
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_GT(Global().GetFloorNum(), 0);
    for (const qtFloor& f : *Global().GetFloorVector())
        EXPECT_EQ(f.GetNewSmallWallNum(), 0) << f.GetID();
}

// The ground storey's transverse 240 walls that run from y = 0 across the
// corridor wall at 4800 to the door at 5250 (tie columns at 0 and 4800),
// found by their line.
qtSmallWall* GroundWallAt(qtGlobalData& g, double x) {
    for (qtSmallWall& w : *g.GetFloorVector()->at(0).GetSmallWallVector()) {
        const gePoint2d a = w.GetStartPt(), b = w.GetEntPt();
        if (std::fabs(a.x - x) < 1.0 && std::fabs(b.x - x) < 1.0 && std::fabs(std::min(a.y, b.y)) < 1.0 &&
            std::fabs(std::max(a.y, b.y) - 5250.0) < 1.0)
            return &w;
    }
    return nullptr;
}

// The lines of one small wall's blocks in a storey report: from its name to
// the next wall's.
std::wstring WallBlock(const std::wstring& text, const qtSmallWall& w) {
    const std::wstring name = L"SW=" + std::wstring(w.GetNoString().GetString()) + L" ";
    const size_t at = text.find(name);
    if (at == std::wstring::npos)
        return {};
    const size_t end = std::min(text.find(L"SW=", at + 1), text.find(L"BW=", at + 1));
    return text.substr(at, end == std::wstring::npos ? std::wstring::npos : end - at);
}

TEST_F(AppraisalIndices, EachStrengthenedWallCarriesItsExistingCapacityTimesItsOwnFactor) {
    // Ground storey, transverse 240 walls from y = 0 to 5250: x = 13200 laid
    // in M2.5, x = 16500 in M7.5, the rest M10; the tie columns at y = 0
    // (an end column) and 4800 (an inner one) of the wall at x = 3300 were
    // added by the strengthening.
    ASSERT_NO_FATAL_FAILURE(Open("brick-residence", [](nlohmann::json& m) {
        auto& ground = m["standardStoreys"][0];
        for (auto& w : ground["walls"]) {
            if (w["grid"] == 35 || w["grid"] == 36)
                w["mortar"] = "M2.5";
            if (w["grid"] == 38 || w["grid"] == 39)
                w["mortar"] = "M7.5";
        }
        for (auto& c : ground["columns"])
            if (c["joint"] == 4 || c["joint"] == 5)
                c["status"] = "new";
    }));
    ASSERT_TRUE(Run(L"CalcQT"));
    const double xs[] = {13200.0, 16500.0, 19800.0, 3300.0, 29700.0};
    std::map<double, double> before;
    for (const double x : xs) {
        const qtSmallWall* w = GroundWallAt(Global(), x);
        ASSERT_NE(w, nullptr) << x;
        before[x] = w->GetResistanceV();
        ASSERT_GT(before[x], 0.0) << x;
    }

    ruvspara::Set(1818, 1);
    ruvSParaSave();
    LeaveTab();
    EnterTab();
    // Type 1: steel-mesh mortar layer 40 mm, 6@200 both ways; type 2: concrete
    // slab wall 60 mm, 8@200 both ways. Both on both faces.
    int rows[20][10] = {{1, 40, 1, 20, 6, 200, 0, 6, 200, 0}, {2, 60, 1, 25, 8, 200, 1, 8, 200, 1}};
    Global().SetJGType(rows, 2);
    ASSERT_EQ(Global().GetJGType().size(), 2u);
    const int mesh = Global().GetJGType()[0]->GetID();
    const int slab = Global().GetJGType()[1]->GetID();
    ASSERT_EQ(Global().GetJGType()[0]->GetType(), qtJGType::kGJSJMC);
    ASSERT_EQ(Global().GetJGType()[1]->GetType(), qtJGType::kHNTBQ);
    GroundWallAt(Global(), 13200.0)->SetJGType(mesh, 3);
    GroundWallAt(Global(), 16500.0)->SetJGType(slab, 3);
    GroundWallAt(Global(), 19800.0)->SetJGType(mesh, 3);
    Global().ResetUserSetData();
    ASSERT_EQ(Global().SaveUserSet2File(), 1);
    ASSERT_TRUE(Run(L"JDCalc"));
    ASSERT_EQ(Global().GetJDJGModelType(), 1);

    // eta by hand from JGJ 116-2009 (a 240 wall: eta = eta0):
    //  13200: steel-mesh layer, both faces, d 40, M2.5: 1.65 (table 5.3.1);
    //  16500: slab wall, M7.5: 2.0;
    //  19800: the same mesh on M10: the table's line runs below 1.0, so 1.0;
    //   its existing end columns earn nothing;
    //  3300: no layer, an added end and inner column, M10 > M2.5: eta_c 1.1
    //   (5.3.14);
    //  29700: nothing: its existing capacity.
    const std::map<double, double> eta = {{13200.0, 1.65}, {16500.0, 2.0}, {19800.0, 1.0}, {3300.0, 1.1}, {29700.0, 1.0}};
    const std::wstring report = Detail(1);
    for (const auto& [x, e] : eta) {
        SCOPED_TRACE(x);
        const qtSmallWall* w = GroundWallAt(Global(), x);
        ASSERT_NE(w, nullptr);
        EXPECT_NEAR(w->GetEtaAll(), e, 1e-9);
        EXPECT_NEAR(w->GetResistanceV(), e * before[x], 0.005 * e * before[x]);
        // The report prints both, and one eta_p in both blocks.
        const std::wstring block = WallBlock(report, *w);
        ASSERT_FALSE(block.empty());
        EXPECT_NEAR(ValueAfter(block, L"本墙体加固前抗力"), before[x], 0.001);
        EXPECT_NEAR(ValueAfter(block, L"本墙体加固后抗力"), w->GetResistanceV(), 0.001);
        EXPECT_NEAR(ValueAfter(block, L"Rv    (KN)"), w->GetResistanceV(), 0.005);
        EXPECT_NEAR(ValueAfter(block, L"ηp        "), ValueAfter(block, L"墙加固抗震能力增强系数ηp"), 0.005);
    }
    EXPECT_NEAR(GroundWallAt(Global(), 19800.0)->GetColJGRatio(), 1.0, 1e-12);
    EXPECT_NE(WallBlock(report, *GroundWallAt(Global(), 19800.0)).find(L"无加固提高：原墙砂浆强度M10.0时双面钢筋网砂浆面层无增强系数"),
              std::wstring::npos);
    EXPECT_EQ(WallBlock(report, *GroundWallAt(Global(), 13200.0)).find(L"无加固提高"), std::wstring::npos);
}

}  // namespace
