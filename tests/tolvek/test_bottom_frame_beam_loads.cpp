// The loads of the masonry on the frame beams of examples/bottom-frame, as
// "DKLoad.dat" hands them to the frame design: each beam carries its own
// floor and weight and the wall standing on it, a beam without a wall on it
// only its own loads.
#include <plunor/PlunorData.h>
#include <plunor/qtDKStructLoad.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cmath>
#include <fstream>
#include <vector>

#include "FrameLoadFile.h"
#include "FrameLoadReference.h"
#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

// How a test edits the example.
struct Edit {
    std::vector<std::array<int, 2>> bare = {};  // the walls above the frame on these grids (joint pairs) taken out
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
        for (size_t s = 1; s < doc["standardStoreys"].size(); ++s) {
            auto& st = doc["standardStoreys"][s];
            auto& walls = st["walls"];
            for (size_t w = walls.size(); w-- > 0;) {
                const auto& g = st["grids"][walls[w]["grid"].get<size_t>()];
                const auto& js = g.is_array() ? g : g["joints"];
                const int a = js[0].get<int>(), b = js[1].get<int>();
                for (const auto& [j1, j2] : e.bare)
                    if ((a == j1 && b == j2) || (a == j2 && b == j1)) {
                        walls.erase(w);
                        break;
                    }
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

using Rows = std::vector<std::array<double, 5>>;

// Force (kN) and moment about the first joint (kN m) of the loads over
// [0, x] of line-load rows {kind, p1 .. p4} (kN/m, kN, mm) on a member of
// length L (m): kinds 1, 2, 3 uniform over the member or a part from an
// end, 4 a point load, 10 uniform p1 over p3 from p2 (the take-down's
// records), 11 linear over a part.
void LoadsUpTo(const Rows& rows, double L, double x, double& F, double& M) {
    F = M = 0.0;
    for (const auto& r : rows) {
        double a = 0.0, b = 0.0, qa = r[1], qb = r[1];
        switch (std::lround(r[0])) {
        case 1: b = L; break;
        case 2: b = r[2] / 1000.0; break;
        case 3: a = L - r[2] / 1000.0, b = L; break;
        case 4:
            if (r[2] / 1000.0 <= x)
                F += r[1], M += r[1] * r[2] / 1000.0;
            continue;
        case 10: a = r[2] / 1000.0, b = a + r[3] / 1000.0; break;
        case 11: a = r[3] / 1000.0, b = a + r[4] / 1000.0, qb = r[2]; break;
        default: continue;
        }
        const double e = std::min(b, x);
        if (!(e > a))
            continue;
        const double qe = qa + (qb - qa) * (e - a) / (b - a), h = e - a;
        F += (qa + qe) / 2.0 * h;
        M += a * (qa + qe) / 2.0 * h + h * h * (qa / 6.0 + qe / 3.0);
    }
}

// The bending moment (kN m) at s (m from the first joint) of the member
// simply supported.
double MomentAt(const Rows& rows, double L, double s) {
    double F = 0.0, M = 0.0, Fs = 0.0, Ms = 0.0;
    LoadsUpTo(rows, L, L, F, M);
    LoadsUpTo(rows, L, s, Fs, Ms);
    return (F - M / L) * s - (Fs * s - Ms);
}

// The take-down's member-top records of main beam b of storey n, dead or
// live: the loads its joints took.
Rows BeamTopRecords(int n, int b, bool dead) {
    const int nB = goxProjectInfo::FloorAt(n - 1)->NumBeamSegMain();
    const size_t m = static_cast<size_t>(nB);
    std::vector<int> dc(m), df(m), lc(m), lf(m);
    std::vector<float[5]> dr(m * kTransLoadRecordsPerMember), lr(dr.size());
    EXPECT_EQ(StructModelTransLoad::GetLoadWallTop(n, kTransLoadBeams, dc.data(), df.data(), dr.data(), lc.data(),
                                                   lf.data(), lr.data(), nB),
              kTransLoadOk);
    const size_t k = static_cast<size_t>(b);
    Rows out;
    for (int i = 0; i < (dead ? dc : lc)[k]; ++i) {
        const float* v = (dead ? dr : lr)[static_cast<size_t>((dead ? df : lf)[k] - 1 + i)];
        out.push_back({v[0], v[1], v[2], v[3], v[4]});
    }
    return out;
}

// The frame storey's own floor reaches its beams by its 45-degree faces,
// so the frame design's mid-span moment is the face's, not that of a
// uniform load of the same total. With the walls above beams 4-7 and 4-5 taken out, each carries
// only its own floor and weight, read back through the frame design's
// flat queries:
//  - 4-7 (L = 4.2 m) between two rooms 4.2 m wide: a triangle 0 -> 2 x
//    2.1 x q -> 0 from the two rooms. Live (2.0 kN/m2): W = 2 x 4.41 x 2.0
//    = 17.64 kN, M = W L / 6 = 12.348 kN m (uniform 4.2 kN/m: 9.261, 25 %
//    low). Dead (5.0 kN/m2 and the weight 0.3 x 0.7 x 25 = 5.25 kN/m): W
//    = 44.1 kN, 44.1 x 4.2 / 6 + 5.25 x 4.2^2 / 8 = 30.87 + 11.576 =
//    42.446 kN m.
//  - 4-5 (L = 6.3 m) between two rooms 4.2 x 6.3: a trapezoid rising over
//    a = 2.1 m at each end to 2 x 2.1 x q. Live: 8.4 kN/m, W = 8.4 x (6.3
//    + 2.1) / 2 = 35.28 kN; at mid-span 17.64 x 3.15 - 8.82 x (3.15 - 1.4)
//    - 8.4 x 1.05 x 0.525 = 35.5005 kN m (uniform 5.6 kN/m: 27.783, 22 %
//    low). Dead: 21 kN/m of faces, 35.5005 x 2.5 = 88.751, and 5.25 x
//    6.3^2 / 8 = 26.047: 114.798 kN m.
// Their totals and end loads are those of the take-down's records, which
// the joints took: nothing moves between the beam and its columns.
TEST_F(FrameBeamLoads, TheFrameStoreysOwnFloorLiesOnItsBeamsByItsFaces) {
    ASSERT_NO_FATAL_FAILURE(OpenFrameExample({.bare = {{4, 7}, {4, 5}}}));
    ASSERT_EQ(qtDKStructLoad::ReadDKLoad(Project().GetProjectPath(), Project().GetProjectName()), 1);
    const goxModelFloor& frame = Frame();
    const int nB = frame.NumBeamSegMain();
    std::vector<int> ids(static_cast<size_t>(nB)), counts(ids.size()), starts(ids.size());
    const struct {
        int beam;
        double live, dead;
    } cases[] = {{7, 12.348, 42.446}, {21, 35.5005, 114.798}};
    for (int c = 1; c <= 2; ++c) {
        int nRows = 0;
        ASSERT_EQ(qtDKStructLoad::GetBeamLoadSize(1, c, nRows), nB);
        std::vector<float> rows(static_cast<size_t>(nRows) * 5);
        ASSERT_EQ(qtDKStructLoad::GetBeamLoad(1, c, ids.data(), counts.data(), starts.data(), rows.data(), nB, nRows),
                  nB);
        for (const auto& k : cases) {
            SCOPED_TRACE(testing::Message() << "beam " << k.beam << " case " << c);
            const goxBeamSeg& beam = *frame.BeamSegMainAt(k.beam);
            const auto at = std::find(ids.begin(), ids.end(), beam.ID());
            ASSERT_NE(at, ids.end());
            const size_t i = static_cast<size_t>(at - ids.begin());
            Rows own;
            for (int r = 0; r < counts[i]; ++r) {
                const float* v = &rows[static_cast<size_t>(starts[i] + r) * 5];
                own.push_back({v[0], v[1], v[2], v[3], v[4]});
            }
            const double L = Length(k.beam);
            EXPECT_NEAR(MomentAt(own, L, L / 2.0), c == 1 ? k.dead : k.live, 0.005);
            // The same total and end loads as the take-down's records.
            double F = 0.0, M = 0.0, Fr = 0.0, Mr = 0.0;
            LoadsUpTo(own, L, L, F, M);
            LoadsUpTo(BeamTopRecords(1, k.beam, c == 1), L, L, Fr, Mr);
            EXPECT_NEAR(F, Fr, 1e-3);
            EXPECT_NEAR(M / L, Mr / L, 1e-3);
        }
    }
    qtDKStructLoad::ReleaseDKLoad();
    LeaveTab();
}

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
    ASSERT_NO_FATAL_FAILURE(OpenFrameExample({.bare = {{4, 7}}}));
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
