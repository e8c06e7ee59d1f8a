// The bottom-frame load file "DKLoad.dat" of one building drawn another
// way: tests/buildings/frame-wall-beam-moments.json (a frame storey of
// 250 x 700 beams on a parallelogram plan, its back row on a named axis
// drawn towards -x, two brick storeys that make wall-beams of the frame's
// beams) with that axis drawn the other way, mirrored, turned by 90, 180,
// 270 and 17.3 degrees, and with walls above split at joints along them.
// Every joint keeps its loads, its wall-beam moments turned and mirrored
// with the plan (an axial vector: x -> -x keeps Mx and turns My), every
// beam its loads at their places, and no file holds a record of no load.
#include <plunor/PlunorData.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <map>
#include <memory>
#include <numbers>
#include <string>
#include <utility>
#include <vector>

#include "FrameLoadFile.h"
#include "FrameLoadReference.h"
#include "TolvekFixture.h"

namespace {

using nlohmann::json;
using tolvektest::TolvekHost;

struct Vec {
    double x = 0.0, y = 0.0;
};

// A way of drawing the building: mirrored (x -> -x) and then turned
// counter-clockwise by `turn` degrees; its back row's axis drawn towards
// +x; walls of the typical storey split.
struct Drawing {
    const char* what;
    bool mirrored = false;
    double turn = 0.0;
    bool axisEast = false;
    bool split = false;

    double Cos() const { return std::cos(turn * std::numbers::pi / 180.0); }
    double Sin() const { return std::sin(turn * std::numbers::pi / 180.0); }
    Vec Point(Vec p) const {
        if (mirrored)
            p.x = -p.x;
        return {p.x * Cos() - p.y * Sin(), p.x * Sin() + p.y * Cos()};
    }
    Vec PointBack(Vec p) const {
        Vec q{p.x * Cos() + p.y * Sin(), -p.x * Sin() + p.y * Cos()};
        if (mirrored)
            q.x = -q.x;
        return q;
    }
    // A moment of the drawing as the building's as drawn.
    Vec MomentBack(Vec m) const {
        Vec q{m.x * Cos() + m.y * Sin(), -m.x * Sin() + m.y * Cos()};
        if (mirrored)
            q.y = -q.y;
        return q;
    }
    // The overturning cases, where the drawing's X and Y are the
    // building's: the building's case and the sign of the drawing's force
    // in it (3 seismic X, 4 seismic Y, 5 wind X, 6 wind Y); 0 where they
    // are not (a turn that lines up with neither axis).
    std::pair<int, double> CaseBack(int c) const {
        if (c < 3)
            return {c, 1.0};
        const bool x = c == 3 || c == 5;
        const int other = c == 3 ? 4 : c == 4 ? 3 : c == 5 ? 6 : 5;
        const double mirrorX = mirrored ? -1.0 : 1.0;
        // The drawing's +X and +Y as the building's directions.
        if (turn == 0.0)
            return {c, x ? mirrorX : 1.0};
        if (turn == 180.0)
            return {c, x ? -mirrorX : -1.0};
        if (turn == 90.0)  // +X is the building's -Y, +Y its +X
            return {other, x ? -1.0 : mirrorX};
        if (turn == 270.0)  // +X is the building's +Y, +Y its -X
            return {other, x ? 1.0 : -mirrorX};
        return {0, 0.0};
    }
};

double Round6(double v) { return std::round(v * 1.0e6) / 1.0e6; }

json Redrawn(json m, const Drawing& d) {
    auto point = [&](json& p) {
        const Vec q = d.Point({p[0].get<double>(), p[1].get<double>()});
        p = json::array({Round6(q.x), Round6(q.y)});
    };
    json empty = json::array();
    for (json& st : m["standardStoreys"]) {
        for (json& p : st["joints"])
            point(p);
        for (json& ax : st.contains("axes") ? st["axes"] : empty) {
            if (d.axisEast)
                std::swap(ax["from"], ax["to"]);
            point(ax["from"]);
            point(ax["to"]);
        }
        for (json& col : st.contains("columns") ? st["columns"] : empty)
            col["rotation"] = (d.mirrored ? -col.value("rotation", 0.0) : col.value("rotation", 0.0)) + d.turn;
        if (d.mirrored)
            for (json& r : st.contains("rooms") ? st["rooms"] : empty) {
                json corners = json::array();
                for (auto it = r["joints"].rbegin(); it != r["joints"].rend(); ++it)
                    corners.push_back(*it);
                r["joints"] = corners;
            }
    }
    if (d.turn == 90.0 || d.turn == 270.0)
        std::swap(m["parameters"]["203"], m["parameters"]["204"]);
    if (d.split) {
        // The typical storey's front wall 1 - 2 (grid 1, its window from
        // 1500 to 3000) at one joint, 3700 mm along, and the inclined wall
        // 0 - 4 (grid 6) at two, 0.2 and 0.77 of its length along.
        json& st = m["standardStoreys"][1];
        auto split = [&](int grid, std::vector<double> at) {
            const json& g = st["grids"][grid];
            const json& ends = g.is_array() ? g : g["joints"];
            const int a = ends[0].get<int>(), b = ends[1].get<int>();
            const Vec A{st["joints"][a][0].get<double>(), st["joints"][a][1].get<double>()};
            const Vec B{st["joints"][b][0].get<double>(), st["joints"][b][1].get<double>()};
            int from = a;
            json wall;
            for (const json& w : st["walls"])
                if (w["grid"] == grid)
                    wall = w;
            wall.erase("opening");  // the window stays on the first piece
            for (size_t k = 0; k <= at.size(); ++k) {
                int to = b;
                if (k < at.size()) {
                    st["joints"].push_back(json::array({Round6(A.x + (B.x - A.x) * at[k]), Round6(A.y + (B.y - A.y) * at[k])}));
                    to = static_cast<int>(st["joints"].size()) - 1;
                }
                if (k == 0) {
                    st["grids"][grid] = json::array({from, to});
                } else {
                    st["grids"].push_back(json::array({from, to}));
                    json w = wall;
                    w["grid"] = st["grids"].size() - 1;
                    st["walls"].push_back(w);
                }
                from = to;
            }
        };
        split(1, {3700.0 / 4500.0});
        split(6, {0.2, 0.77});
    }
    return m;
}

class FrameLoadsRedrawn : public TolvekHost {
protected:
    // The building drawn so, calculated in a folder of its own; its load
    // file and its model.
    void Calculate(const Drawing& d, tolvektest::FrameLoadFile& file, json& model,
                   const char* source = "tests/buildings/frame-wall-beam-moments.json") {
        std::ifstream in(std::filesystem::path(std::getenv("MASONRY_SOURCE_DIR")) / source);
        json original;
        in >> original;
        model = Redrawn(original, d);
        folders.push_back(std::make_unique<testsupport::TempDir>());
        const testsupport::TempDir& folder = *folders.back();
        std::ofstream(folder / "building.json") << model.dump(1);
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(folder.WinFolder().c_str()), 0) << GoxData::LastError();
        ASSERT_NO_FATAL_FAILURE(OpenLoadedIn(folder, kRuvStateResultsValid));
        EnterTab();
        ASSERT_TRUE(Run(L"CalcAll"));
        ASSERT_NO_FATAL_FAILURE(file.Read(Project()));
        LeaveTab();
    }
    std::vector<std::unique_ptr<testsupport::TempDir>> folders;
};

// A joint's place as drawn, to the millimetre: the key of its record.
std::string Key(const Drawing& d, const json& model, int joint) {
    const json& p = model["standardStoreys"][0]["joints"][joint];
    const Vec q = d.PointBack({p[0].get<double>(), p[1].get<double>()});
    return std::to_string(std::lround(q.x)) + "," + std::to_string(std::lround(q.y));
}

// What a record list puts at a joint in one case: Fz, Mx, My.
std::array<double, 3> Sum(const std::vector<qtPtLoad>& loads) {
    std::array<double, 3> s{0.0, 0.0, 0.0};
    for (const qtPtLoad& p : loads)
        for (int k = 0; k < 3; ++k)
            s[static_cast<size_t>(k)] += p.m_dVal[k];
    return s;
}

// A beam's load in one case: its force (kN) and where its resultant lies
// in the plan as drawn (mm).
struct Resultant {
    double F = 0.0;
    Vec at;
};
Resultant BeamResultant(const Drawing& d, const json& model, int beam, const std::vector<qtLineLoad>& loads) {
    const json& st = model["standardStoreys"][0];
    const json& g = st["grids"][st["beams"][beam]["grid"].get<int>()];
    const json& ends = g.is_array() ? g : g["joints"];
    const json& a = st["joints"][ends[0].get<int>()];
    const json& b = st["joints"][ends[1].get<int>()];
    const Vec A = d.PointBack({a[0].get<double>(), a[1].get<double>()});
    const Vec B = d.PointBack({b[0].get<double>(), b[1].get<double>()});
    const double L = std::hypot(B.x - A.x, B.y - A.y);
    double F = 0.0, M = 0.0;  // M about the first joint, kN mm
    for (const qtLineLoad& l : loads) {
        const double f = testsupport::LineLoadForce(l.m_dVal, L / 1000.0);
        const double* p = l.m_dVal;
        double x = L / 2.0;
        switch (std::lround(p[0])) {
        case 2: x = p[2] / 2.0; break;
        case 3: x = L - p[2] / 2.0; break;
        case 4: x = p[2]; break;
        case 11: x = p[1] + p[2] != 0.0 ? p[3] + p[4] * (p[1] + 2.0 * p[2]) / (3.0 * (p[1] + p[2])) : p[3] + p[4] / 2.0; break;
        default: break;
        }
        F += f;
        M += f * x;
    }
    const double x = F != 0.0 ? M / F : L / 2.0;
    return {F, {A.x + (B.x - A.x) * x / L, A.y + (B.y - A.y) * x / L}};
}

// Records that carry no load: a point load of no force, a line load of no
// intensity or over no length.
int RecordsOfNoLoad(const tolvektest::FrameLoadFile& f) {
    int n = 0;
    for (const auto* list : {&f.beams, &f.walls})
        for (const PlunorBeam& b : *list)
            for (int c = 1; c <= 6; ++c)
                for (const qtLineLoad& l : b.GetLoad(c)) {
                    const double* p = l.m_dVal;
                    const long kind = std::lround(p[0]);
                    n += (kind == 11 && (p[4] < 1e-3 || (p[1] == 0.0 && p[2] == 0.0))) ||
                         (kind != 11 && std::fabs(p[1]) < 1e-9);
                }
    for (const PlunorNode& j : f.nodes)
        for (int c = 1; c <= 2; ++c)
            for (const qtPtLoad& p : j.GetLoad(c))
                n += std::fabs(p.m_dVal[0]) < 1e-9 && std::fabs(p.m_dVal[1]) < 1e-9 && std::fabs(p.m_dVal[2]) < 1e-9;
    return n;
}

TEST_F(FrameLoadsRedrawn, EveryJointAndBeamKeepsItsLoadsAndMomentsHoweverTheBuildingIsDrawn) {
    const Drawing asDrawn{"as drawn"};
    tolvektest::FrameLoadFile reference;
    json refModel;
    ASSERT_NO_FATAL_FAILURE(Calculate(asDrawn, reference, refModel));
    EXPECT_EQ(RecordsOfNoLoad(reference), 0);
    // The reference joints by place, and the wall-beam moments it holds.
    std::map<std::string, const PlunorNode*> joints;
    int withMoments = 0;
    for (const PlunorNode& j : reference.nodes) {
        joints[Key(asDrawn, refModel, j.GetIndex())] = &j;
        const auto s = Sum(j.GetLoad(1));
        withMoments += std::hypot(s[1], s[2]) > 1.0;
    }
    EXPECT_EQ(withMoments, 8);  // every support of the two rows

    const Drawing drawings[] = {
        {"the back row's axis drawn towards +x", false, 0.0, true},
        {"mirrored", true},
        {"turned 90 degrees", false, 90.0},
        {"turned 180 degrees", false, 180.0},
        {"turned 270 degrees", false, 270.0},
        {"mirrored and turned 90 degrees", true, 90.0},
        {"turned 17.3 degrees", false, 17.3},
        {"walls above split at joints along them", false, 0.0, false, true},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.what);
        tolvektest::FrameLoadFile file;
        json model;
        ASSERT_NO_FATAL_FAILURE(Calculate(d, file, model));
        EXPECT_EQ(RecordsOfNoLoad(file), 0);
        ASSERT_EQ(file.nodes.size(), reference.nodes.size());
        for (const PlunorNode& j : file.nodes) {
            const std::string key = Key(d, model, j.GetIndex());
            SCOPED_TRACE("joint at " + key);
            ASSERT_EQ(joints.count(key), 1u);
            const PlunorNode& r = *joints[key];
            for (int c = 1; c <= 6; ++c) {
                const auto [back, sign] = d.CaseBack(c);
                if (back == 0)
                    continue;
                const auto got = Sum(j.GetLoad(c));
                const auto want = Sum(r.GetLoad(back));
                EXPECT_NEAR(sign * got[0], want[0], 0.01 + 1e-5 * std::fabs(want[0])) << "case " << c << " Fz";
                const Vec m = d.MomentBack({got[1], got[2]});
                EXPECT_NEAR(m.x, want[1], 1e-3) << "case " << c << " Mx";
                EXPECT_NEAR(m.y, want[2], 1e-3) << "case " << c << " My";
            }
        }
        ASSERT_EQ(file.beams.size(), reference.beams.size());
        // The frame storey is drawn alike in every drawing: beam b is beam b.
        for (size_t b = 0; b < file.beams.size(); ++b)
            for (int c = 1; c <= 2; ++c) {
                SCOPED_TRACE("beam " + std::to_string(b) + " case " + std::to_string(c));
                const Resultant got = BeamResultant(d, model, static_cast<int>(b), file.beams[b].GetLoad(c));
                const Resultant want = BeamResultant(asDrawn, refModel, static_cast<int>(b), reference.beams[b].GetLoad(c));
                EXPECT_NEAR(got.F, want.F, 0.01 + 1e-5 * std::fabs(want.F));
                EXPECT_NEAR(got.at.x, want.at.x, 0.5);
                EXPECT_NEAR(got.at.y, want.at.y, 0.5);
            }
    }
}

// The bottom-frame example turned by 17.3 degrees: its load file holds no
// record of no load (it once held, on its frame beams, line loads over
// 1.07e-6 mm and point loads of 1.2e-13 kN, the round-off of the turn), and
// its dead and live loads are those of the example as drawn.
TEST_F(FrameLoadsRedrawn, AnExampleTurnedByAnOddAngleWritesNoRecordOfNoLoad) {
    const Drawing asDrawn{"as drawn"}, turned{"turned 17.3 degrees", false, 17.3};
    tolvektest::FrameLoadFile reference, file;
    json refModel, model;
    ASSERT_NO_FATAL_FAILURE(Calculate(asDrawn, reference, refModel, "examples/bottom-frame/building.json"));
    ASSERT_NO_FATAL_FAILURE(Calculate(turned, file, model, "examples/bottom-frame/building.json"));
    EXPECT_EQ(RecordsOfNoLoad(reference), 0);
    EXPECT_EQ(RecordsOfNoLoad(file), 0);
    ASSERT_EQ(file.beams.size(), reference.beams.size());
    for (size_t b = 0; b < file.beams.size(); ++b)
        for (int c = 1; c <= 2; ++c) {
            SCOPED_TRACE("beam " + std::to_string(b) + " case " + std::to_string(c));
            const Resultant got = BeamResultant(turned, model, static_cast<int>(b), file.beams[b].GetLoad(c));
            const Resultant want = BeamResultant(asDrawn, refModel, static_cast<int>(b), reference.beams[b].GetLoad(c));
            EXPECT_NEAR(got.F, want.F, 0.01 + 1e-5 * std::fabs(want.F));
        }
}

}  // namespace
