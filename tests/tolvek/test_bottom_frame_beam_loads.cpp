// The loads of the masonry on the frame beams of examples/bottom-frame, as
// "DKLoad.dat" hands them to the frame design: each beam carries its own
// floor and weight and the wall standing on it, a beam without a wall on it
// only its own loads.
#include <plunor/PlunorData.h>
#include <plunor/qtDKStructLoad.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>

#include "FrameLoadFile.h"
#include "FrameLoadReference.h"
#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

// How a test edits the example.
struct Edit {
    int j1 = -1, j2 = -1;              // the walls above the frame on this grid taken out
    double mortar2 = 0.0;              // the mortar of storey 2 (the first masonry storey) when > 0
    int byCode = 1, byExperience = 0;  // 1104 and 1115
};

class FrameBeamLoads : public TolvekHost {
protected:

    // The example, edited as asked, calculated, and its load file read.
    void OpenFrameExample(const Edit& e = {}) {
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadExample("bottom-frame", dir));
        nlohmann::json doc;
        {
            std::ifstream in(dir / "building.json");
            in >> doc;
        }
        for (size_t s = 1; s < doc["standardStoreys"].size() && e.j1 >= 0; ++s) {
            auto& st = doc["standardStoreys"][s];
            auto& walls = st["walls"];
            for (size_t w = walls.size(); w-- > 0;) {
                const auto& g = st["grids"][walls[w]["grid"].get<size_t>()];
                const auto& js = g.is_array() ? g : g["joints"];
                const int a = js[0].get<int>(), b = js[1].get<int>();
                if ((a == e.j1 && b == e.j2) || (a == e.j2 && b == e.j1))
                    walls.erase(w);
            }
        }
        if (e.mortar2 > 0.0) {
            // Storey 2 is standard storey 1: its walls, its grades and its
            // record of parameter 1119 (storey, tower, M, MU, Cb, type).
            auto& st = doc["standardStoreys"][1];
            st["masonry"]["mortar"] = e.mortar2;
            for (auto& w : st["walls"]) w["mortar"] = e.mortar2;
            auto& list = doc["parameters"]["1119"];
            for (size_t i = 4; i + 5 < list.size(); i += 6)
                if (list[i].get<double>() == 2.0)
                    list[i + 2] = e.mortar2;
        }
        std::ofstream(dir / "building.json") << doc.dump(1);
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        ASSERT_NO_FATAL_FAILURE(OpenLoaded());
        ruvspara::Set(1104, e.byCode);
        ruvspara::Set(1115, e.byExperience);
        EnterTab();
        console.Clear();
        ASSERT_TRUE(Run(L"CalcAll"));
        ASSERT_NO_FATAL_FAILURE(file.Read(Project()));
    }

    // Everything the file puts on the top frame storey in a load case (kN).
    double FileTotal(int loadCase) const { return file.Total(loadCase, Frame()); }

    static const goxModelFloor& Frame() { return *goxProjectInfo::FloorAt(0); }
    static double Length(int b) { return testsupport::MemberLength(*Frame().BeamSegMainAt(b)); }

    // The dead load (kN) of the file's records on main beam b, and the number
    // of its partial (wall-beam pattern) records.
    // The dead load of beam b in the file; `relieved` counts its records
    // that carry a wall-beam's axial force (GB 50003-2011 7.3.6: the beam of
    // a relieved span is a tie), which only the wall-beam pattern has.
    double BeamDead(int b, int* relieved = nullptr) const {
        double sum = 0.0;
        if (relieved)
            *relieved = 0;
        for (const PlunorBeam& r : file.beams) {
            if (r.GetIndex() != b)
                continue;
            for (const qtLineLoad& l : r.GetLoad(1))
                sum += testsupport::LineLoadForce(l.m_dVal, Length(b));
            if (relieved && (r.GetForceN(0) != 0.0 || r.GetForceN(1) != 0.0))
                ++*relieved;
        }
        return sum;
    }

    // What the wall of storey 2 on grid j1-j2 carries down (kN, dead).
    static double WallAbove(int j1, int j2) {
        const goxModelFloor& upper = *goxProjectInfo::FloorAt(1);
        const size_t n = static_cast<size_t>(upper.NumWallSeg());
        std::vector<float> P(n), Q(n), R(n), T(n);
        EXPECT_EQ(StructModelTransLoad::GetLoadWall(2, P.data(), Q.data(), R.data(), T.data()), kTransLoadOk);
        for (size_t w = 0; w < n; ++w) {
            const goxWallSeg* s = upper.WallSegAt(static_cast<int>(w));
            const int a = s->Joint1()->Index(), b = s->Joint2()->Index();
            if ((a == j1 && b == j2) || (a == j2 && b == j1))
                return double(P[w]) + double(R[w]);
        }
        ADD_FAILURE() << "no wall on " << j1 << "-" << j2;
        return 0.0;
    }

    tolvektest::FrameLoadFile file;
};

// The frame storey's own load on a beam (Q1, GB 50003-2011 7.3.4): its
// floor by the 45-degree rule (5.0 kN/m2) and its weight, 0.3 x 0.7 x 25 =
// 5.25 kN/m. A 4.2 m beam between two rooms 4.2 m wide takes a triangle of
// 4.2 x 2.1 / 2 = 4.41 m2 from each: 44.1 + 22.05 = 66.15 kN; a front beam
// has one room: 22.05 + 22.05 = 44.1 kN (10.5 kN/m). The 6.3 m beam 4-5
// between two rooms 4.2 x 6.3 takes a trapezoid of (6.3 + 2.1) / 2 x 2.1 =
// 8.82 m2 from each: 88.2 + 33.075 = 121.275 kN.
constexpr double kOwnBeam47 = 66.15, kOwnBeam03 = 44.1, kOwnBeam45 = 121.275;

// Each beam carries its own floor and weight and the wall standing on it,
// whole, when the wall-beam rules are not applied: the front beam 0-3 10.5
// + the front wall's 261.1 kN (62.2 kN/m) = 72.67 kN/m; the 6.3 m beam 4-5
// 121.275 + 686.0 of the transverse wall = 807.3 kN. Without the wall above
// it, beam 4-7 carries only its own 66.15 kN.
TEST_F(FrameBeamLoads, EachBeamCarriesItsOwnFloorAndTheWallOnIt) {
    ASSERT_NO_FATAL_FAILURE(OpenFrameExample({.byCode = 0}));
    EXPECT_NEAR(BeamDead(0), kOwnBeam03 + WallAbove(0, 3), 0.05);
    EXPECT_NEAR(BeamDead(0) / Length(0), 72.6, 0.1 * 72.6);
    EXPECT_NEAR(BeamDead(21), kOwnBeam45 + WallAbove(4, 5), 0.05);
    EXPECT_NEAR(BeamDead(21), 807.0, 0.1 * 807.0);
    EXPECT_NEAR(BeamDead(7), kOwnBeam47 + WallAbove(4, 7), 0.05);
    LeaveTab();
}

TEST_F(FrameBeamLoads, ABeamWithNoWallOnItCarriesOnlyItsOwnLoads) {
    ASSERT_NO_FATAL_FAILURE(OpenFrameExample({.j1 = 4, .j2 = 7}));
    EXPECT_NEAR(BeamDead(7), kOwnBeam47, 0.05);
    LeaveTab();
}

// With the code's wall-beam rules (1104, as the example sets them), the
// transverse wall-beam 4-5 (6.3 m, a bearing wall without opening in M10 /
// MU10 on a C30 beam 700 deep: it meets 7.3.2) takes beta_V of the wall's
// load on the beam and the rest goes to its columns: beta_V = 0.7 x 1.10
// (the frame's grade 二 at intensity 7) + 0.04 (the last span of the
// two-span wall-beam 3-4-5) = 0.81. Its own floor and weight stay whole.
// In M7.5 the first masonry storey breaks 7.3.12: no span is relieved, the
// beams carry the whole load, and the run's warning names the mortar.
TEST_F(FrameBeamLoads, WallBeamReliefOnlyWhereTheCodeAllowsIt) {
    ASSERT_NO_FATAL_FAILURE(OpenFrameExample());
    int relievedBeam = 0;
    EXPECT_NEAR(BeamDead(21, &relievedBeam), kOwnBeam45 + 0.81 * WallAbove(4, 5), 0.1);
    EXPECT_GT(relievedBeam, 0);
    int relieved = -1, checked = -1;
    Global().GetWBeamSpanCounts(relieved, checked);
    EXPECT_GT(relieved, 0);
    EXPECT_GE(checked, relieved);
    LeaveTab();

    ASSERT_NO_FATAL_FAILURE(OpenFrameExample({.mortar2 = 7.5}));
    EXPECT_NEAR(BeamDead(21, &relievedBeam), kOwnBeam45 + WallAbove(4, 5), 0.1);
    EXPECT_EQ(relievedBeam, 0);
    for (int b = 0; b < Frame().NumBeamSegMain(); ++b) {
        BeamDead(b, &relievedBeam);
        EXPECT_EQ(relievedBeam, 0) << b;
    }
    Global().GetWBeamSpanCounts(relieved, checked);
    EXPECT_EQ(relieved, 0);
    EXPECT_GT(checked, 0);
    // The run's warning names the walls and their mortar; the command window
    // says that no span was relieved.
    ASSERT_NE(MenuManager().GetMsgShowDlg(), nullptr);
    const std::wstring warning = MenuManager().GetMsgShowDlg()->m_strText.GetString();
    EXPECT_NE(warning.find(L"第2层第1道墙砂浆M7.5<M10"), std::wstring::npos) << std::string(warning.begin(), warning.end());
    EXPECT_NE(warning.find(L"不满足墙梁构造"), std::wstring::npos);
    EXPECT_TRUE(PrintedPart(L"按墙梁计算0跨"));
    // Nothing is lost either way: the file carries what the take-down puts
    // on top of the frame storey, within 0.5 kN a joint (whole-kN joints).
    const std::array<double, 2> top = testsupport::LoadOnTopOf(1, Frame());
    EXPECT_NEAR(FileTotal(1), top[0], 0.5 * Frame().NumJointMain());
    EXPECT_NEAR(FileTotal(2), top[1], 0.5 * Frame().NumJointMain());
    LeaveTab();
}

}  // namespace
