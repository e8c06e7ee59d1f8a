// The calculation chain on the example buildings: conversion, loads,
// stiffness, shear distribution, capacities, overturning, compression,
// height-thickness ratio and local compression, in the driver's order; the
// balance of the storey shear; the bottom frame's stiffness ratio and shear
// amplification; the frame-storey tests; the once-per-conversion loads; the
// finite-element route without its library; the progress sections.
#include <Ferrox/standin.h>
#include <fea/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>
#include <ruvSPre.h>
#include <win/standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cwchar>
#include <string>
#include <tuple>
#include <optional>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

constexpr int kByFinite = 111201;
constexpr int kByFormula = 111202;

// Reaches the storey's check of its per-tower lists.
struct FloorLists : qtFloor {
    using qtFloor::IsTowVecSameSize;
    static int SameSize(const qtFloor& f) { return (f.*&FloorLists::IsTowVecSameSize)(); }
};

class Chain : public projecttest::ProjectHost {
protected:
    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // The example opened and converted as the driver does it, with the
    // project's wall-stiffness method set to `method` (0: as the example
    // gives it).
    void Convert(const std::string& example, int method = 0) {
        OpenExample(example);
        ASSERT_NO_FATAL_FAILURE(ConvertOpenedModel());
        if (method)
            Project().SetCalcWallStiffByFinite(method == kByFinite ? 1 : 0);
    }

    // The steps after the conversion, in the driver's order (no appraisal).
    static void RunChain() {
        qtGlobalData& g = Global();
        g.CalcWallStiffness();
        g.CalcShearV();
        g.CalcResistanceV();
        g.CalcOverturnM();
        g.CalcResistanceN();
        g.CalcGHB();
        g.CalcLocPress(1);
    }
};

// ---------------------------------------------------------------- the whole chain on each example

class ChainOnExample : public Chain, public ::testing::WithParamInterface<std::tuple<const char*, int>> {};

// Every small wall of every storey gets its stiffness but one more slender
// than 4 (its height, the clear height beside it, over its length), which
// has none and takes no shear (GB 50011-2010 7.2.3); every masonry wall
// its share of the storey shear, its shear capacity, its axial force and
// compression capacity, and every masonry big wall its height-thickness
// records (concrete walls have no masonry checks, and the capacity step
// keeps a concrete wall's stiffness only on the first storey above a bottom
// frame). The storey shear of each tower is balanced by the shears of its
// walls in both directions, and each big wall's shear by its small walls'.
TEST_P(ChainOnExample, EveryWallIsCheckedAndTheStoreyShearBalances) {
    const auto [example, method] = GetParam();
    ASSERT_NO_FATAL_FAILURE(Convert(example, method));
    Global().CalcWallStiffness();
    auto slender = [](const qtSmallWall& s) {
        return s.GetWallSeg().GetHeight() > KiveltFun::kPierMaxRatio * s.GetLength();
    };
    for (int i = 0; i < Global().GetFloorNum(); ++i) {
        for (const qtSmallWall& s : *Floor(i).GetSmallWallVector())
            EXPECT_EQ(s.GetStiffness() > 0.0, !slender(s))
                << example << " storey " << i + 1 << " small wall " << s.GetID();
    }
    Global().CalcShearV();
    Global().CalcResistanceV();
    Global().CalcOverturnM();
    Global().CalcResistanceN();
    Global().CalcGHB();
    Global().CalcLocPress(1);
    int concrete = 0;
    for (int i = 0; i < Global().GetFloorNum(); ++i) {
        qtFloor& f = Floor(i);
        SCOPED_TRACE(std::string(example) + " storey " + std::to_string(i + 1));
        for (const qtSmallWall& s : *f.GetSmallWallVector()) {
            SCOPED_TRACE("small wall " + std::to_string(s.GetID()));
            EXPECT_EQ(s.GetShearV() > 0.0, !slender(s) || s.IsConcrete());
            if (s.IsConcrete()) {
                ++concrete;
                EXPECT_EQ(s.GetStiffness() > 0.0, f.IsFrameUpFloor() == 1);
                EXPECT_EQ(s.GetResistanceN(), 0.0);
                continue;
            }
            EXPECT_EQ(s.GetStiffness() > 0.0, !slender(s));
            EXPECT_GT(s.GetResistanceV(), 0.0);
            EXPECT_GT(s.GetForceN(), 0.0);
            EXPECT_GT(s.GetResistanceN(), 0.0);
        }
        EXPECT_EQ(FloorLists::SameSize(f), 1);
        for (const qtBigWall& w : *f.GetBigWallVector()) {
            SCOPED_TRACE("big wall " + std::to_string(w.GetID()));
            EXPECT_EQ(w.GetWallGHBVector().empty(), w.IsConcrete() == 1);
            double sum = 0.0;
            for (const qtSmallWall* s : *w.GetSmallVec()) sum += s->GetShearV();
            EXPECT_NEAR(sum, w.GetShearV(), 1e-9 * w.GetShearV());
        }
        for (int t : f.GetTowerIDs()) {
            SCOPED_TRACE("tower " + std::to_string(t));
            std::vector<qtBigWall*> walls;
            f.GetBigWallVectorOfTow(t, walls);
            // Along each axis the walls' forces make up the storey shear: a
            // straight wall's shear acts along it; a curved wall's shear is
            // the sum of its pieces' along their tangents, and its force
            // along the direction of its shear is that times c2 / c1 (the
            // means of cos^2 and |cos| over its tangents). A curved wall
            // keeps the shear of one direction only, so along the other the
            // straight walls carry less than the storey's shear.
            double along[2] = {0.0, 0.0};
            bool curvedKept[2] = {false, false}, curved = false;
            for (const qtBigWall* w : walls) {
                // The examples' walls (and curved walls' chords) lie along
                // the axes.
                ASSERT_NEAR(std::sin(2.0 * w->GetAngle()), 0.0, 1e-9);
                const int axis = std::fabs(std::cos(w->GetAngle())) > 0.5 ? 0 : 1;
                if (!w->IsArcWall()) {
                    along[axis] += w->GetShearV();
                    continue;
                }
                curved = true;
                const double theta = w->GetMaxShearAng();
                const int kept = std::fabs(std::cos(theta)) > 0.5 ? 0 : 1;
                double c1 = 0.0, c2 = 0.0;
                w->DirectionFactors(theta, method == kByFinite ? 1 : 0, c1, c2);
                along[kept] += w->GetShearV() * c2 / c1;
                curvedKept[kept] = true;
            }
            const double V = f.GetShear(t);
            EXPECT_GT(V, 0.0);
            for (int axis = 0; axis < 2; ++axis) {
                if (curved && !curvedKept[axis]) {
                    EXPECT_LE(along[axis], V * (1.0 + 1e-9)) << "axis " << axis;
                    EXPECT_GT(along[axis], 0.5 * V) << "axis " << axis;
                } else {
                    EXPECT_NEAR(along[axis], V, 1e-9 * V) << "axis " << axis;
                }
            }
        }
    }
    // No storey shear was left without walls to take it.
    EXPECT_FALSE(Printed(L"未分配"));
    // Only the bottom frame has concrete walls.
    EXPECT_EQ(concrete > 0, std::string(example) == "bottom-frame");
}

INSTANTIATE_TEST_SUITE_P(Buildings, ChainOnExample,
                         ::testing::Combine(::testing::Values("brick-residence", "bottom-frame", "two-towers"),
                                            ::testing::Values(0, kByFormula)),
                         [](const ::testing::TestParamInfo<ChainOnExample::ParamType>& p) {
                             std::string name = std::get<0>(p.param);
                             for (char& c : name)
                                 if (c == '-')
                                     c = '_';
                             return name + (std::get<1>(p.param) == kByFormula ? "_ByFormula" : "_AsGiven");
                         });

// The bottom-frame example after the chain: the storey stiffness ratio of
// the first brick storey over the frame storey and the frame's shear
// amplification (GB 50011-2010 7.2.4: 1.2 to 1.5, rising with the ratio)
// come out in both directions. At intensity 7 with one frame storey the
// ratio may run from 1.0 to 2.5, and the factor runs from 1.2 to 1.5 with
// it: 1.2 + 0.3 (r - 1.0) / 1.5 = 1.2 + 0.2 (r - 1.0) within that range.
TEST_F(Chain, BottomFrameStiffnessRatioAndShearAmplification) {
    ASSERT_NO_FATAL_FAILURE(Convert("bottom-frame"));
    RunChain();
    qtTower* tower = Global().GetTower(0);
    ASSERT_NE(tower, nullptr);
    ASSERT_EQ(tower->IsFrame(), 1);
    for (double angle : {0.0, xAngle::D90}) {
        SCOPED_TRACE(angle);
        const double ratio = tower->GetGDBByAngle(angle);
        EXPECT_TRUE(std::isfinite(ratio));
        EXPECT_GT(ratio, 0.0);
        const double amp = tower->GetDKShearRatioByAngle(angle);
        EXPECT_TRUE(std::isfinite(amp));
        ASSERT_GE(ratio, 1.0);
        ASSERT_LE(ratio, 2.5);
        EXPECT_NEAR(amp, 1.2 + 0.2 * (ratio - 1.0), 1e-12);
    }
    EXPECT_NEAR(tower->GetGDBX(), Floor(1).GetStiffX(0) / Floor(0).GetStiffX(0), 1e-12);
    EXPECT_NEAR(tower->GetGDBY(), Floor(1).GetStiffY(0) / Floor(0).GetStiffY(0), 1e-12);
}

// ---------------------------------------------------------------- frame-storey tests

struct FrameCase {
    int structType;
    int frames;
    std::vector<int> ofFrame, top, up;  // per storey, 5 storeys
};

TEST_F(Chain, FrameStoreyTests) {
    const std::vector<FrameCase> cases = {
        {qtProject::kTypeMasonry, 0, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        // A frame count left over from a bottom-frame setting means nothing
        // for a masonry building.
        {qtProject::kTypeMasonry, 2, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}, {0, 0, 0, 0, 0}},
        {qtProject::kTypeBottomFrame, 1, {1, 0, 0, 0, 0}, {1, 0, 0, 0, 0}, {0, 1, 0, 0, 0}},
        {qtProject::kTypeBottomFrame, 2, {1, 1, 0, 0, 0}, {0, 1, 0, 0, 0}, {0, 0, 1, 0, 0}},
    };
    std::vector<qtFloor> floors(5);
    for (int i = 0; i < 5; ++i) {
        floors[static_cast<size_t>(i)].SetIndex(i);
        floors[static_cast<size_t>(i)].SetTowerIDVector({0});
    }
    Global().SetFloorVector(floors);
    for (const FrameCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.structType) + " with " + std::to_string(c.frames) + " frame storeys");
        Project().SetInitTowerInfo(0, 0.0, c.structType, 0, 0, c.frames);
        for (int i = 0; i < 5; ++i) {
            SCOPED_TRACE("storey " + std::to_string(i));
            const qtFloor& f = Floor(i);
            const size_t k = static_cast<size_t>(i);
            EXPECT_EQ(f.IsOfFrameFloor(), c.ofFrame[k]);
            EXPECT_EQ(f.IsOfFrameFloor(0), c.ofFrame[k]);
            EXPECT_EQ(f.IsOfFrameFloor(1), 0);  // a tower the storey does not hold
            EXPECT_EQ(f.IsFrameFloor(), c.top[k]);
            EXPECT_EQ(f.IsFrameUpFloor(), c.up[k]);
        }
    }
}

// Every per-tower list follows the tower list.
TEST_F(Chain, PerTowerListsFollowTheTowerList) {
    qtFloor f;
    f.SetTowerIDVector({0, 1});
    EXPECT_EQ(FloorLists::SameSize(f), 0);
    f.ResizeTowerLists();
    EXPECT_EQ(FloorLists::SameSize(f), 1);
    f.SetTowerIDVector({0, 1, 2});
    EXPECT_EQ(FloorLists::SameSize(f), 0);
    f.ResizeTowerLists();
    EXPECT_EQ(FloorLists::SameSize(f), 1);
    f.SetWallAngAreaVectorsSize(2);  // one table short
    EXPECT_EQ(FloorLists::SameSize(f), 0);
}

// ---------------------------------------------------------------- loads once per conversion

// A second call after one conversion keeps the storey loads as they are
// (here a changed Ge) and only forms the tower values again from them; a new
// conversion computes the loads anew.
TEST_F(Chain, StoreyLoadsAreBuiltOncePerConversion) {
    ASSERT_NO_FATAL_FAILURE(Convert("brick-residence"));
    EXPECT_EQ(Global().IsLoadsBuilt(), 1);
    qtFloor& f = Floor(0);
    const int t = f.GetTowerIDs().front();
    const double ge = f.GetGe(t), dead = f.GetDeadLoad(t), force = f.GetSeismForce(t);
    ASSERT_GT(ge, 0.0);
    f.SetGe(t, 2.0 * ge);
    Global().AfterCoverDataFromGox();
    EXPECT_EQ(f.GetGe(t), 2.0 * ge);
    EXPECT_EQ(f.GetDeadLoad(t), dead);
    EXPECT_NE(f.GetSeismForce(t), force);  // the tower step used the changed Ge

    Global().CoverDataFromGox();
    EXPECT_EQ(Global().IsLoadsBuilt(), 0);
    Global().AfterCoverDataFromGox();
    EXPECT_EQ(Global().IsLoadsBuilt(), 1);
    EXPECT_NEAR(Floor(0).GetGe(t), ge, 1e-9 * ge);
    EXPECT_NEAR(Floor(0).GetSeismForce(t), force, 1e-9 * force);
}

// ---------------------------------------------------------------- finite elements without their library

// The stiffness results of the model: every small and big wall, every
// storey's X and Y per tower, every tower's totals.
std::vector<double> StiffnessResults(qtGlobalData& g) {
    std::vector<double> out;
    for (qtFloor& f : *g.GetFloorVector()) {
        for (const qtSmallWall& s : *f.GetSmallWallVector()) out.push_back(s.GetStiffness());
        for (const qtBigWall& w : *f.GetBigWallVector()) out.push_back(w.GetStiffness());
        for (int t : f.GetTowerIDs()) {
            out.push_back(f.GetStiffX(t));
            out.push_back(f.GetStiffY(t));
        }
    }
    for (const qtTower& t : *g.GetTowerVector()) {
        out.push_back(t.GetStiffX());
        out.push_back(t.GetStiffY());
    }
    return out;
}

struct Section {
    std::wstring title;
    int range = 0;
    int steps = 0;
};

// The progress sections recorded: title, range and the steps made in it.
std::vector<Section> Sections() {
    std::vector<Section> out;
    for (const ferrox::Event& e : ferrox::Events()) {
        if (e.op == "SetProcessBar")
            out.push_back({L"", e.b, 0});
        else if (e.op == "SetStageInfo" && !out.empty() && out.back().title.empty())
            out.back().title = e.text;
        else if (e.op == "StepIt" && !out.empty())
            ++out.back().steps;
    }
    return out;
}

// With the finite-element method and a finite-element library that lacks
// its entry point, the route names the failure and every wall, storey and
// tower gets the formula stiffness; the storey section keeps its n + 2
// steps.
// The built finite-element library keeps an entry point to itself for the
// length of a test.
struct FeaLibraryWithoutEntry {
    explicit FeaLibraryWithoutEntry(unsigned faults = ruvfea::standin::kNoOldEntry | ruvfea::standin::kNoCreateEntry) {
        ruvfea::standin::SetFaults(faults);
    }
    ~FeaLibraryWithoutEntry() { ruvfea::standin::SetFaults(ruvfea::standin::kNone); }
};

TEST_F(Chain, FiniteElementsWithoutTheirLibraryUseTheFormula) {
    ASSERT_NO_FATAL_FAILURE(Convert("bottom-frame", kByFormula));
    Global().CalcWallStiffness();
    const std::vector<double> formula = StiffnessResults(Global());
    for (double k : formula) EXPECT_TRUE(std::isfinite(k));
    const int n = Global().GetFloorNum();

    struct Case {
        int wholeModel;  // developer switch 2
        unsigned fault;  // the entry point the library keeps to itself
        const wchar_t* message;
    };
    for (const Case& c : {Case{0, ruvfea::standin::kNoOldEntry, L"ruvfea.dll缺少入口GetRUVFeaInterface"},
                          Case{1, ruvfea::standin::kNoCreateEntry, L"ruvfea64.dll缺少入口GetRUVFeaInterfaceEx"}}) {
        SCOPED_TRACE(c.wholeModel);
        const FeaLibraryWithoutEntry noEntry(c.fault);
        qtGlobalData::SetTestFlag(2, c.wholeModel);
        Project().SetCalcWallStiffByFinite(1);
        ASSERT_EQ(Project().IsCalcWallStiffByFinite(), kByFinite);
        for (qtFloor& f : *Global().GetFloorVector()) {
            for (qtSmallWall& s : *f.GetSmallWallVector()) s.SetStiffness(-1.0);
            for (qtBigWall& w : *f.GetBigWallVector()) w.SetStiffness(-1.0);
        }
        console.Clear();
        ferrox::SetRecording(true);
        qtProcShow::TotalStart();
        Global().CalcWallStiffness();
        qtProcShow::TotalEnd();
        const std::vector<Section> sections = Sections();
        ferrox::SetRecording(false);
        qtGlobalData::SetTestFlag(2, 1);

        EXPECT_TRUE(Printed(c.message));
        EXPECT_TRUE(Printed(L"墙刚度按公式计算"));
        EXPECT_EQ(StiffnessResults(Global()), formula);
        EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
        ASSERT_FALSE(sections.empty());
        EXPECT_EQ(sections.back().title, L"各层刚度计算");
        EXPECT_EQ(sections.back().range, n + 2);
        EXPECT_EQ(sections.back().steps, n + 1);  // the storeys and the towers
    }
}

// The building report names the method the stiffness step used, not the
// one asked for: finite elements asked for but not available give the
// formula stiffness, and the report says "常规算法".
TEST_F(Chain, TheReportNamesTheStiffnessMethodUsed) {
    const FeaLibraryWithoutEntry noLibrary;
    ASSERT_NO_FATAL_FAILURE(Convert("brick-residence", kByFinite));
    const std::string formula = "     墙刚度计算方法:                              常规算法";
    const std::string finite = "     墙刚度计算方法:                              有限元法";
    auto reportLine = [this]() {
        const std::vector<unsigned char> bytes = testsupport::ReadBytes(dir / "QTTotal.out");
        const std::wstring text = win::FromAnsi(std::string(bytes.begin(), bytes.end()), 936);
        const size_t at = text.find(L"     墙刚度计算方法:");
        return at == std::wstring::npos ? std::string() : win::ToAnsi(text.substr(at, text.find(L'\r', at) - at), CP_UTF8);
    };
    struct Case {
        int wholeModel;  // developer switch 2: either route of the finite elements
    };
    for (const Case& c : {Case{0}, Case{1}}) {
        SCOPED_TRACE(c.wholeModel);
        qtGlobalData::SetTestFlag(2, c.wholeModel);
        Project().SetCalcWallStiffByFinite(1);
        Global().CalcWallStiffness();
        qtGlobalData::SetTestFlag(2, 1);
        EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
        ASSERT_EQ(Global().OutputQTTotal(), 1);
        EXPECT_EQ(reportLine(), formula);
    }
    // A model that has not run the stiffness step shows the setting.
    Global().ClearData();
    EXPECT_EQ(Global().GetWallStiffMethodUsed(), 0);
    ASSERT_EQ(Global().OutputQTTotal(), 1);
    EXPECT_EQ(reportLine(), finite);
}

// ---------------------------------------------------------------- progress

// Each storey step opens its section of one step per storey; the stiffness
// step has one more for the towers and names each storey; overturning has
// no section.
TEST_F(Chain, ProgressSections) {
    ASSERT_NO_FATAL_FAILURE(Convert("two-towers", kByFormula));
    const int n = Global().GetFloorNum();
    ferrox::SetRecording(true);
    qtProcShow::TotalStart();
    RunChain();
    qtProcShow::TotalEnd();
    const std::vector<Section> sections = Sections();
    std::vector<std::wstring> logs;
    for (const ferrox::Event& e : ferrox::Events())
        if (e.op == "AddLogStr")
            logs.push_back(e.text);
    ferrox::SetRecording(false);

    const std::vector<std::wstring> titles = {L"墙刚度计算", L"墙剪力分配计算", L"抗震计算",
                                              L"墙受压计算", L"墙高厚比计算", L"局部受压计算"};
    ASSERT_EQ(sections.size(), titles.size());
    for (size_t i = 0; i < titles.size(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(sections[i].title, titles[i]);
        EXPECT_EQ(sections[i].range, i == 0 ? n + 1 : n);
        EXPECT_EQ(sections[i].steps, i == 0 ? n + 1 : n);
    }
    std::vector<std::wstring> expected = {L"墙刚度计算"};
    for (int k = 1; k <= n; ++k) {
        wchar_t line[64];
        std::swprintf(line, 64, L"    第%2d 层 墙刚度计算...", k);
        expected.push_back(line);
    }
    expected.push_back(L"    各塔刚度计算...");
    expected.push_back(L"墙刚度计算结束！");
    ASSERT_GE(logs.size(), expected.size());
    EXPECT_EQ(std::vector<std::wstring>(logs.begin(), logs.begin() + static_cast<long>(expected.size())), expected);
}

// A model without storeys: each storey step only opens and closes its
// section.
TEST_F(Chain, StepsOnAnEmptyModelOnlyOpenAndCloseTheirSections) {
    ferrox::SetRecording(true);
    qtProcShow::TotalStart();
    Global().CalcShearV();
    Global().CalcGHB();
    Global().CalcOverturnM();
    Global().ResetFloorAreaByTower();
    qtProcShow::TotalEnd();
    const std::vector<Section> sections = Sections();
    ferrox::SetRecording(false);
    ASSERT_EQ(sections.size(), 2u);
    for (const Section& s : sections) {
        EXPECT_EQ(s.range, 0);
        EXPECT_EQ(s.steps, 0);
    }
}

}  // namespace
