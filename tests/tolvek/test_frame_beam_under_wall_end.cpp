// A cross wall of the masonry that ends at mid-span of a frame beam, on the
// small building tests/buildings/frame-beam-under-wall-end.json: a
// bottom-frame storey of 4500 mm beams 250 x 600 (C30) on 400 x 400 columns
// at x = 0, 4500, 9000 and y = 0, 6000, a concrete wall under the beam at
// x = 0, rooms 5.0 + 2.0 kN/m2; two brick storeys of 2900 (240 walls at 20
// kN/m3, rooms 4.5 + 2.0 and a roof of 6.5 + 0.5 kN/m2) with walls on the
// frame's lines and a cross wall at x = 2250 from y = 0 to 6000, which
// stands on no wall or beam of the frame. "DKLoad.dat" as the frame design
// reads it, worked by hand.
#include <plunor/PlunorData.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "FrameLoadFile.h"
#include "FrameLoadReference.h"
#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

class FrameBeamUnderWallEnd : public TolvekHost {
protected:
    // The building copied into the project folder as its building.json
    // (edited when asked), opened as the host opens it, calculated, and its
    // load file read.
    void Calculate(const std::function<void(nlohmann::json&)>& edit = {}) {
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadModel("tests/buildings/frame-beam-under-wall-end.json", dir));
        if (edit) {
            nlohmann::json doc;
            std::ifstream(dir / "building.json") >> doc;
            edit(doc);
            std::ofstream(dir / "building.json") << doc.dump(1);
            ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        }
        ASSERT_NO_FATAL_FAILURE(OpenLoaded());
        EnterTab();
        console.Clear();
        ASSERT_TRUE(Run(L"CalcAll"));
        ASSERT_NO_FATAL_FAILURE(file.Read(Project()));
    }

    static const goxModelFloor& Frame() { return *goxProjectInfo::FloorAt(0); }

    // The records of main beam b in a load case.
    std::vector<qtLineLoad> BeamLoads(int b, int loadCase) const {
        for (const PlunorBeam& r : file.beams)
            if (r.GetIndex() == b)
                return r.GetLoad(loadCase);
        ADD_FAILURE() << "no record of beam " << b;
        return {};
    }
    static double Total(const std::vector<qtLineLoad>& loads, double L) {
        double sum = 0.0;
        for (const qtLineLoad& l : loads) sum += testsupport::LineLoadForce(l.m_dVal, L);
        return sum;
    }
    tolvektest::FrameLoadFile file;
};

// The front beam (0,0)-(4500,0), main beam 0, by hand, dead:
//   its own floor and weight (Q1): the room's triangle 4.5 x 2.25 / 2 =
//     5.0625 m2 x 5.0 = 25.3125, and 0.25 x 0.6 x 25 x 4.5 = 16.875: 42.19;
//   the walls standing on it, storeys 2 and 3: 2 x 4.5 x 2.9 x 0.24 x 20 =
//     125.28, their rooms' triangles (two rooms 2250 wide) 2 x 2.25 x
//     1.125 / 2 = 2.53125 m2 x 4.5 = 11.39 and x 6.5 = 16.45: 153.13;
//   the cross wall's end at x = 2250: the cross wall 2 x 6.0 x 2.9 x 0.24 x
//     20 = 167.04 and its two rooms' trapezoids 2 x (6.0 + 3.75) / 2 x
//     1.125 = 10.96875 m2 x (4.5 + 6.5) = 120.66: 287.70, half at each end:
//     143.85, a point load at 2250 mm;
//   339.17 in all (it was 42.19: the walls went to the columns and the
//   cross wall's end with them).
// Live: 5.0625 x 2.0 = 10.125; 2.53125 x (2.0 + 0.5) = 6.33; 10.96875 x 2.5
// / 2 = 13.71 at 2250: 30.16. The back beam (0,6000)-(4500,6000), main beam
// 2, is its mirror image.
TEST_F(FrameBeamUnderWallEnd, TheBeamCarriesTheCrossWallsEndAsAPointLoadAndIsNoWallBeam) {
    ASSERT_NO_FATAL_FAILURE(Calculate());
    struct Case {
        int beam;
        const wchar_t* line;
    } cases[] = {
        {0, L"墙梁荷载：第1层第1号梁跨中有上层墙端（2250,0）的集中荷载，该跨不按墙梁计算。"},
        {2, L"墙梁荷载：第1层第3号梁跨中有上层墙端（2250,6000）的集中荷载，该跨不按墙梁计算。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.beam);
        const double L = testsupport::MemberLength(*Frame().BeamSegMainAt(c.beam));
        ASSERT_NEAR(L, 4.5, 1e-9);
        for (const auto& [loadCase, total, point] : {std::tuple{1, 339.17, 143.85}, std::tuple{2, 30.16, 13.71}}) {
            SCOPED_TRACE(loadCase);
            const std::vector<qtLineLoad> loads = BeamLoads(c.beam, loadCase);
            EXPECT_NEAR(Total(loads, L), total, 0.02 * total);
            // The wall's end stays a point load at its place.
            int points = 0;
            for (const qtLineLoad& l : loads) {
                if (std::lround(l.m_dVal[0]) != 4)
                    continue;
                ++points;
                EXPECT_NEAR(l.m_dVal[1], point, 0.005 * point);
                EXPECT_NEAR(l.m_dVal[2], 2250.0, 0.5);
            }
            EXPECT_EQ(points, 1);
        }
        // No wall-beam pattern: no axial force of a wall-beam.
        for (const PlunorBeam& r : file.beams)
            if (r.GetIndex() == c.beam) {
                EXPECT_EQ(r.GetForceN(0), 0.0);
                EXPECT_EQ(r.GetForceN(1), 0.0);
            }
        EXPECT_EQ(PrintedCount(c.line), 1);
    }
    // Seven spans from column to column: the one at x = 0 stands on the
    // frame's wall (GB 50003-2011 7.3.1), the two under the cross wall's
    // ends carry a concentrated load; the other four meet 7.3.2 (C30 beams
    // 600 deep over at most 6 m, walls 2900 high of MU10 in M10, 5.8 m of
    // masonry) and are relieved.
    int relieved = -1, checked = -1;
    Global().GetWBeamSpanCounts(relieved, checked);
    EXPECT_EQ(relieved, 4);
    EXPECT_EQ(checked, 7);
    EXPECT_EQ(PrintedCount(L"墙梁荷载：按墙梁计算4跨，共7跨"), 1);
    LeaveTab();
}

// Nothing of what the take-down puts on the frame storey is lost or counted
// twice: the file's dead and live totals (beam and wall records, joint
// forces) are what leaves the brick storeys plus the frame storey's own
// floor, within 0.1 kN.
TEST_F(FrameBeamUnderWallEnd, TheLoadFileCarriesWhatTheTakeDownPutsOnTheFrame) {
    ASSERT_NO_FATAL_FAILURE(Calculate());
    const std::array<double, 2> top = testsupport::LoadOnTopOf(1, Frame());
    for (int c = 1; c <= 2; ++c)
        EXPECT_NEAR(file.Total(c, Frame()), top[static_cast<size_t>(c - 1)], 0.1) << (c == 1 ? "dead" : "live");
    LeaveTab();
}

// The cross wall split by joints drawn along it, where nothing else meets
// it and nothing stands under it, is the same wall: its ends still bear on
// the front and back beams at 2250 mm with 143.85 kN dead and 13.71 live
// (above), and the load file is the file of the wall drawn as one grid,
// record for record. (Split at 2460 mm in the typical storey, the piece
// from the front once handed its reaction at the joint to the frame joint
// at (0, 0): the front beam's point load fell to 52.89 kN and that joint's
// dead load rose from 1.67 to 155.84 kN.)
TEST_F(FrameBeamUnderWallEnd, TheCrossWallSplitAlongItGivesTheSameLoadFile) {
    ASSERT_NO_FATAL_FAILURE(Calculate());
    const tolvektest::FrameLoadFile drawn = file;
    LeaveTab();
    // The cross wall is wall 9 on grid 9, joints 6 (2250, 0) and 7 (2250,
    // 6000), of the typical storey (1) and the roof (2).
    auto split = [](nlohmann::json& storey, std::vector<double> at) {
        nlohmann::json& joints = storey["joints"];
        int from = 6;
        for (size_t k = 0; k <= at.size(); ++k) {
            int to = 7;
            if (k < at.size()) {
                joints.push_back(nlohmann::json::array({2250, at[k]}));
                to = static_cast<int>(joints.size()) - 1;
            }
            if (k == 0) {
                storey["grids"][9] = nlohmann::json::array({from, to});
            } else {
                storey["grids"].push_back(nlohmann::json::array({from, to}));
                storey["walls"].push_back({{"grid", storey["grids"].size() - 1}, {"thickness", 240}});
            }
            from = to;
        }
    };
    struct Case {
        const char* what;
        std::vector<double> typical, roof;
    } cases[] = {
        {"typical storey split at 2460", {2460}, {}},
        {"both split, at 1000 and 4200 and at 5990", {1000, 4200}, {5990}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_NO_FATAL_FAILURE(Calculate([&](nlohmann::json& doc) {
            ASSERT_EQ(doc["standardStoreys"][1]["walls"][9]["grid"], 9);
            split(doc["standardStoreys"][1], c.typical);
            if (!c.roof.empty())
                split(doc["standardStoreys"][2], c.roof);
        }));
        ASSERT_EQ(file.beams.size(), drawn.beams.size());
        ASSERT_EQ(file.nodes.size(), drawn.nodes.size());
        for (size_t b = 0; b < drawn.beams.size(); ++b)
            for (int loadCase = 1; loadCase <= 6; ++loadCase) {
                const std::vector<qtLineLoad>& x = drawn.beams[b].GetLoad(loadCase);
                const std::vector<qtLineLoad>& y = file.beams[b].GetLoad(loadCase);
                ASSERT_EQ(x.size(), y.size()) << "beam " << b << " case " << loadCase;
                for (size_t r = 0; r < x.size(); ++r)
                    for (int v = 0; v < 5; ++v)
                        EXPECT_NEAR(x[r].m_dVal[v], y[r].m_dVal[v], 1e-6) << "beam " << b << " case " << loadCase;
            }
        for (size_t j = 0; j < drawn.nodes.size(); ++j)
            for (int loadCase = 1; loadCase <= 6; ++loadCase) {
                const std::vector<qtPtLoad>& x = drawn.nodes[j].GetLoad(loadCase);
                const std::vector<qtPtLoad>& y = file.nodes[j].GetLoad(loadCase);
                ASSERT_EQ(x.size(), y.size()) << "joint " << j << " case " << loadCase;
                for (size_t r = 0; r < x.size(); ++r)
                    for (int v = 0; v < 6; ++v)
                        EXPECT_NEAR(x[r].m_dVal[v], y[r].m_dVal[v], 1e-6) << "joint " << j << " case " << loadCase;
            }
        for (const int b : {0, 2})
            for (const qtLineLoad& l : BeamLoads(b, 1))
                if (std::lround(l.m_dVal[0]) == 4) {
                    EXPECT_NEAR(l.m_dVal[1], 143.85, 0.005);
                    EXPECT_NEAR(l.m_dVal[2], 2250.0, 1e-6);
                }
        LeaveTab();
    }
}

// The wall-beam construction check (GB 50003-2011 7.3.12) finds the walls
// standing on a beam where they lie, not by their joints: the front walls
// (0,0)-(2250,0) and (2250,0)-(4500,0) stand on the front beam though the
// frame has no joint at (2250,0). With that beam of C25 it is named.
TEST_F(FrameBeamUnderWallEnd, TheConstructionCheckFindsTheWallsOnABeamWithoutTheirJoints) {
    ASSERT_NO_FATAL_FAILURE(Calculate([](nlohmann::json& doc) { doc["standardStoreys"][0]["beams"][0]["concrete"] = "C25"; }));
    CStringArray messages;
    EXPECT_EQ(Global().CheckDKWallBeam(messages), 0);
    ASSERT_EQ(messages.GetSize(), 1);
    EXPECT_EQ(std::wstring(messages[0].GetString()), L"第1层第1号托梁混凝土C25<C30");
    LeaveTab();
}

}  // namespace
