// The wall-beam unit: coefficients and load pattern of a span, the
// carrying-beam analysis, the wall-beam checks, the experience ratios and
// the laying of the loads, against values worked by hand.
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <sorelt/WBeamCoef.h>
#include <sorelt/WBeamGeometry.h>
#include <sorelt/WBeamUnit.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "TempDir.h"

namespace {

// The geometry operations are another routine's; tests that need their
// distances run only once they measure (a 0/1/2 line points up at 90).
bool GeometryMeasures() {
    double angle = 0.0;
    GetLineAngle(angle, gePoint2d(0.0, 0.0), gePoint2d(0.0, 1000.0));
    return std::fabs(angle - 90.0) < 1e-9;
}

void ResetGlobals() {
    for (auto* v : {&gBeamUniDead, &gBeamUniLive, &gBeamLength, &gBeamWallLoadDead, &gBeamWallLoadLive,
                    &gBeamPart1StartDead, &gBeamPart1StartLive, &gBeamPart1EndDead, &gBeamPart1EndLive,
                    &gBeamPart2StartDead, &gBeamPart2StartLive, &gBeamPart2EndDead, &gBeamPart2EndLive,
                    &gBeamAxialDead, &gBeamAxialLive, &gJointExtraDead, &gJointExtraLive, &gSpanMaxMomentDead,
                    &gSpanMaxMomentLive})
        v->clear();
    gBeamPartPos.clear();
    gWBJointDead.clear();
    gWBJointLive.clear();
    gBeamCarryMark.clear();
    gBeamLoadRatio.clear();
    gCarryDead.clear();
    gCarryLive.clear();
    for (auto* v : {&gCarryRecDead, &gCarryRecLive, &gBeamLaidDead, &gBeamLaidLive}) v->clear();
    gBeamWallEnds.clear();
    gJointWallEnds.clear();
    gWallEndSpansSaid.clear();
    gQLWallSeismRatio.assign(3000, 1.0);
    gQLWallIndex.assign(3000, 0);
    for (auto& row : gWBCoef)
        row.assign(50, 1.0f);
    gDistFactor.assign(50, {0.0f, 0.0f});
    gTransferSettings = TransferSettings();
    gTransferSettings.frameStoreyCount = 1;
}

// A table of n rows of 100 zeros.
WBeamHoleTable Table(int rows) { return WBeamHoleTable(static_cast<size_t>(rows), std::vector<double>(100, 0.0)); }
void SetEntry(WBeamHoleTable& t, int k, std::vector<double> values) {
    for (size_t r = 0; r < values.size(); ++r)
        t[r][static_cast<size_t>(k)] = values[r];
}

}  // namespace

// ---- coefficients (GB 50003-2011 7.3.6) ----------------------------------

TEST(WBeamCoef, SpanCoefficientsByHand) {
    struct Case {
        const char* what;
        double l0, hw, hb, a;
        int intensity, n, i;
        double alphaS, alphaM, betaV, etaN;
    } cases[] = {
        // hb/l0 = 0.2 is used as 1/7: aM = 2.7/7 - 0.08 = 0.305714;
        // etaN = (0.8 + 2.6 * 3000/6000) / (3000 + 600) * 1000 = 0.583333.
        // The seismic raise by the frame's grade (GB 50011-2010 7.1.9, GB
        // 50003-2011 10.4): intensity 6, grade 三, x 1.05: aS 0.42, aM
        // 0.321, bV 0.735.
        {"no opening", 6000, 3000, 1200, 0, 30201, 1, 1, 0.42, 0.321, 0.735, 0.583333},
        // a/l0 = 0.4 is used as 0.35: 3.8 - 8 * 0.35 = 1.0, aS = 0.75 - 0.35;
        // x 1.05: aS 0.42, aM 0.321, bV 0.84
        {"opening far from support", 6000, 3000, 1200, 2400, 30201, 1, 1, 0.42, 0.321, 0.84, 0.583333},
        // intensity 9 (as 8, grade 一): x 1.15: aS 0.46, aM 0.351571, bV 0.805
        // + 0.04 (first of two)
        {"intensity 30206, first of two", 6000, 3000, 1200, 0, 30206, 2, 1, 0.46, 0.351571, 0.845, 0.583333},
        // intensity 8 (0.20 g), grade 一: x 1.15, an only span: bV 0.805
        {"intensity 30204, only span", 6000, 3000, 1200, 0, 30204, 1, 1, 0.46, 0.351571, 0.805, 0.583333},
        // intensity 7 (0.15 g), grade 二: x 1.10, inner span of three: bV 0.77
        // without the end raise
        {"intensity 30203, inner span", 6000, 3000, 1200, 0, 30203, 3, 2, 0.44, 0.336286, 0.77, 0.583333},
        // intensity 7 (0.10 g): x 1.10, last of two: bV 0.77 + 0.04
        {"intensity 30202, last of two", 6000, 3000, 1200, 0, 30202, 2, 2, 0.44, 0.336286, 0.81, 0.583333},
        // hw/l0 = 7/6 is used as 1: (0.8 + 2.6) / (7000 + 300) * 1000 = 0.465753;
        // aM = 2.7 * 0.1 - 0.08 = 0.19, x 1.05 = 0.1995
        {"hw over l0 held at 1", 6000, 7000, 600, 0, 30201, 1, 1, 0.42, 0.1995, 0.735, 0.465753},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WBeamSpanCoef k = CalcWBeamCoef(c.l0, c.hw, c.hb, c.a, c.intensity, c.n, c.i);
        EXPECT_NEAR(k.alphaS, c.alphaS, 1e-6);
        EXPECT_NEAR(k.alphaM, c.alphaM, 1e-6);
        EXPECT_NEAR(k.betaV, c.betaV, 1e-9);
        EXPECT_NEAR(k.etaN, c.etaN, 1e-6);
    }
    // No span at all stays a plain beam with finite values.
    const WBeamSpanCoef none = CalcWBeamCoef(0.0, 3000, 500, 0, 30201, 1, 1);
    EXPECT_EQ(none.betaV, 1.0);
}

TEST(WBeamCoef, LoadPatternByHand) {
    struct Case {
        double alphaM, beta, l;
        double ap, p, m, lambda, endShare;
    } cases[] = {
        // x = sqrt(0.5 / 1.6) = 0.559 > 0.5: trapezoids, p = 3*0.8 - 2*0.5,
        // m = 2*0.5 - 0.8, lambda = (0.5 + 0.8)/2, e_s = (6000 - 1.6*3000)/2
        {0.5, 0.8, 6000, 3000, 1.4, 0.2, 0.65, 600},
        // x = sqrt(0.2 / 1.6) = 0.353553: triangles of 2121.32 mm,
        // p = 0.8 / 0.353553 = 2.262742, lambda = (2 - x) x 0.8 = 0.465685,
        // e_s = (1 - 0.8) * 6000 / 2
        {0.2, 0.8, 6000, 2121.320344, 2.262742, 0.0, 0.465685, 600},
    };
    for (const Case& c : cases) {
        const WBeamPattern pt = CalcWBeamPattern(c.alphaM, c.beta, c.l);
        EXPECT_NEAR(pt.ap, c.ap, 1e-5);
        EXPECT_NEAR(pt.p, c.p, 1e-6);
        EXPECT_NEAR(pt.m, c.m, 1e-9);
        EXPECT_NEAR(pt.lambda, c.lambda, 1e-6);
        EXPECT_NEAR(pt.endShare, c.endShare, 1e-6);
        // The pattern and the two end shares carry the whole span load.
        EXPECT_NEAR((pt.p + pt.m) * pt.ap + 2.0 * pt.endShare, c.l, 1e-6);
    }
}

TEST(WBeamCoef, ContinuityCorrection) {
    ResetGlobals();
    // One span, factors 0.5 at both supports, aS 0.4, aM 0.5:
    // c1 = c2 = 0.125 * 0.25 + 0.25 * 0.5 = 0.15625;
    // delta = c1 * 2 (0.5 - 0.2)(-Q) / Q + c2 * 2 (0.2 - 0.5) Q / Q = -0.1875;
    // aM = 0.5 + 0.1875 = 0.6875.
    gDistFactor[0] = {0.0f, 0.5f};
    gDistFactor[1] = {0.5f, 0.0f};
    gWBCoef[0][1] = 0.4f;
    gSpanMaxMomentDead.assign(50, 0.0f);
    gSpanMaxMomentDead[1] = 12.0f;
    std::vector<float> lenM(50, 0.0f), qD(50, 0.0f);
    lenM[1] = 6.0f;
    qD[1] = 10.0f;
    EXPECT_NEAR(CorrectWBeamMoment(1, 1, 0.5, lenM, qD), 0.6875, 1e-6);
    // No dead wall load: Q = 0 gives no correction (no division by zero),
    // only the limits [0.2, 1.0].
    qD[1] = 0.0f;
    EXPECT_DOUBLE_EQ(CorrectWBeamMoment(1, 1, 0.5, lenM, qD), 0.5);
    EXPECT_DOUBLE_EQ(CorrectWBeamMoment(1, 1, 0.1, lenM, qD), 0.2);
    // A span without positive moment keeps its aM.
    qD[1] = 10.0f;
    gSpanMaxMomentDead[1] = 0.0f;
    EXPECT_DOUBLE_EQ(CorrectWBeamMoment(1, 1, 0.5, lenM, qD), 0.5);
}

// ---- the check's limits and tolerances ------------------------------------

// A span from (0, 0) along x of length l0 in a 3000 mm storey.
WBeamSpanInput SpanInput(double l0, double hw, double hb, int bearing) {
    WBeamSpanInput in;
    in.a = gePoint2d(0, 0);
    in.b = gePoint2d(l0, 0);
    in.l0 = l0;
    in.storeyH = 3000;
    in.hw = hw;
    in.hb = hb;
    in.bearing = bearing;
    return in;
}



TEST(WBeamCheck, SpanLimitsAreStrict) {
    struct Case {
        const char* what;
        int bearing;
        double l0, hw, hb;
        int pass;
    } cases[] = {
        // self-bearing: lc = l0 - 1 must not exceed 12000
        {"self-bearing 12001.0", 0, 12001.0, 4100, 900, 1},
        {"self-bearing 12001.5", 0, 12001.5, 4100, 900, 0},
        // bearing: lc <= 9000, hw/lc >= 0.4, hb/lc >= 0.1
        {"bearing 9001.0", 1, 9001.0, 3700, 950, 1},
        {"bearing 9001.5", 1, 9001.5, 3700, 950, 0},
        {"bearing hw/lc 2399/5999 < 0.4", 1, 6000, 2399, 700, 0},
        {"bearing hb/lc 599/5999 < 0.1", 1, 6000, 3000, 599, 0},
        {"zero span", 1, 0.0, 3000, 700, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WBeamSpanInput in = SpanInput(c.l0, c.hw, c.hb, c.bearing);
        double a = -1.0;
        EXPECT_EQ(CheckWBeamSpan(in, Table(6), 0, Table(5), 0, {}, a), c.pass);
    }
}

TEST(WBeamCheck, OpeningRulesWithinOneMillimetre) {
    ASSERT_TRUE(GeometryMeasures()) << "the plane geometry operations measure nothing";
    // Span A (0,0) - B (6000,0), self-bearing, storey 3000 high; an opening
    // of 1000 mm from x = 2500 to 3500 (a = 2500 from either support).
    struct Case {
        const char* what;
        int bearing;
        double x1, x2, top, hw;
        int pass;
        double a;
    } cases[] = {
        {"self-bearing: 499.5 mm of wall above", 0, 2500, 3500, 2500.5, 3000, 1, 2500},
        {"self-bearing: 498.9 mm of wall above", 0, 2500, 3500, 2501.1, 3000, 0, 0},
        // bearing: hTop <= 5 hw / 6 = 2500 and hw - hTop >= 400
        {"bearing: top 2500.9 within 5/6 hw", 1, 2500, 3500, 2500.9, 3000, 1, 2500},
        {"bearing: top 2601 above 5/6 hw", 1, 2500, 3500, 2601, 3000, 0, 0},
        // one end inside (20 mm), the other outside (5 mm before A)
        {"straddles support A", 0, -5, 20, 2000, 3000, 0, 0},
        // 0.07 l0 = 420: an opening 300 mm from A fails on the end span
        {"too close to the support", 0, 300, 1300, 2000, 3000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const WBeamSpanInput in = SpanInput(6000, c.hw, 700, c.bearing);
        WBeamHoleTable openings = Table(6);
        SetEntry(openings, 1, {c.x1, 0, c.x2, 0, c.x2 - c.x1, c.top});
        double a = -1.0;
        EXPECT_EQ(CheckWBeamSpan(in, openings, 1, Table(5), 0, {}, a), c.pass);
        if (c.pass) {
            EXPECT_NEAR(a, c.a, 1e-6);
        }
    }
}

// GB 50003-2011 7.3.2 item 3: an opening's edge lies at least 0.15 l0 from
// an edge support of the wall-beam and 0.07 l0 from an inner one, column or
// not. l0 = 6000: 900 and 420 mm. A bearing span, the opening 1000 wide.
TEST(WBeamCheck, OpeningDistanceToEdgeAndInnerSupports) {
    struct Case {
        const char* what;
        bool edgeA, edgeB;
        double column, x1;
        int pass;
    } cases[] = {
        {"inner support, 300 mm, a 500 mm column", false, false, 500, 300, 0},
        {"inner support, 500 mm", false, false, 500, 500, 1},
        {"inner support, 500 mm, no column size", false, false, 0, 500, 1},
        {"edge support A, 500 mm", true, false, 500, 500, 0},
        {"edge support A, 950 mm", true, false, 500, 950, 1},
        {"edge support B, 500 mm from B", false, true, 500, 4500, 0},
        {"inner support A, edge support B, 500 mm from A", false, true, 500, 500, 1},
        {"a single span, 500 mm from B", true, true, 500, 4500, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WBeamSpanInput in = SpanInput(6000, 3000, 700, 1);
        in.column = c.column;
        in.edgeA = c.edgeA;
        in.edgeB = c.edgeB;
        WBeamHoleTable openings = Table(6);
        SetEntry(openings, 1, {c.x1, 0, c.x1 + 1000, 0, 1000, 2100});
        double a = -1.0;
        EXPECT_EQ(CheckWBeamSpan(in, openings, 1, Table(5), 0, {}, a), c.pass);
    }
}

TEST(WBeamCheck, ExperienceRatioStates) {
    ASSERT_TRUE(GeometryMeasures()) << "the plane geometry operations measure nothing";
    const gePoint2d p1(0, 0), p2(6000, 0);
    struct Case {
        const char* what;
        std::vector<std::vector<double>> openings, gaps;
        int state;
    } cases[] = {
        {"continuous wall", {}, {}, 0},
        {"one window inside", {{2000, 0, 3000, 0, 1000, 2400}}, {}, 1},
        {"two windows inside", {{1000, 0, 2000, 0, 1000, 2400}, {4000, 0, 5000, 0, 1000, 2400}}, {}, 2},
        {"door across the column", {{5500, 0, 6500, 0, 1000, 2100}}, {}, 5},
        {"gap inside the span", {}, {{2000, 0, 2100, 0, 100}}, 5},
        {"opening over the whole span", {{-10, 0, 6010, 0, 6020, 2400}}, {}, 5},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        WBeamHoleTable o = Table(6), g = Table(5);
        for (size_t k = 0; k < c.openings.size(); ++k)
            SetEntry(o, static_cast<int>(k) + 1, c.openings[k]);
        for (size_t k = 0; k < c.gaps.size(); ++k)
            SetEntry(g, static_cast<int>(k) + 1, c.gaps[k]);
        EXPECT_EQ(WBeamSpanHoleState(p1, p2, 6000, o, static_cast<int>(c.openings.size()), g,
                                     static_cast<int>(c.gaps.size())),
                  c.state);
    }
}

// ---- units on a host model ---------------------------------------------

namespace {

// A row of joints along y = 0 at `xs` (mm) on a frame storey of 4000 mm
// with a column on every joint and a beam between neighbours, and a
// 3000 mm masonry storey above with 240 mm walls on the same lines when
// asked. `reversed` lists spans (from 1) whose beam runs from right to left,
// `onFrameWall` spans whose beam stands on a 200 mm C30 wall of the frame
// storey, `withoutWall` spans with no masonry wall on them; `doors` puts a
// door (2100 high) in the wall of a span, its offset from the span's left.
struct RowModel {
    struct Door {
        int span;
        double offset, width;
    };
    std::vector<double> xs;
    double colB = 400, colH = 400, colRotation = 0;
    double beamB = 250, beamH = 700;
    bool walls = true;
    std::vector<int> reversed, onFrameWall, withoutWall;
    std::vector<Door> doors;
};

bool Listed(const std::vector<int>& spans, int span) {
    return std::find(spans.begin(), spans.end(), span) != spans.end();
}

class WBeamHost : public ::testing::Test {
protected:
    void SetUp() override { ResetGlobals(); }
    void TearDown() override { goxProjectInfo::ClearData(); }

    void Install(const RowModel& m) {
        GoxData::ModelBuilder b(L"wbeam");
        std::vector<int> j;
        for (double x : m.xs) j.push_back(b.Joint(x, 0.0));
        for (int k : j) b.Column(k, m.colB, m.colH).Rotation(m.colRotation);
        for (size_t k = 0; k + 1 < j.size(); ++k) {
            const int span = static_cast<int>(k) + 1;
            if (Listed(m.reversed, span))
                b.Beam(j[k + 1], j[k], m.beamB, m.beamH);
            else
                b.Beam(j[k], j[k + 1], m.beamB, m.beamH);
            if (Listed(m.onFrameWall, span))
                b.Wall(j[k], j[k + 1], 200).Concrete(30);
        }
        const int upper = b.StandardStorey(L"masonry");
        std::vector<int> u;
        for (double x : m.xs) u.push_back(b.Joint(x, 0.0));
        std::vector<int> upperWalls;
        for (size_t k = 0; m.walls && k + 1 < u.size(); ++k) {
            const int span = static_cast<int>(k) + 1;
            if (Listed(m.withoutWall, span))
                continue;
            GoxData::WallRef w = b.Wall(u[k], u[k + 1], 240);
            for (const RowModel::Door& d : m.doors)
                if (d.span == span)
                    w.Door(d.offset, d.width);
            upperWalls.push_back(w.Index());
        }
        b.Storey(0, 4000.0);
        b.Storey(upper, 3000.0);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        n = static_cast<int>(m.xs.size()) - 1;
        // One beam per span, spans between neighbouring columns.
        beams.assign(2, std::vector<int>(static_cast<size_t>(n) + 1, 0));
        counts.assign(static_cast<size_t>(n) + 1, 0);
        spans.assign(static_cast<size_t>(n) + 1, WBeamSpan());
        for (int s = 1; s <= n; ++s) {
            beams[1][static_cast<size_t>(s)] = s;  // host beam s - 1
            counts[static_cast<size_t>(s)] = 1;
            spans[static_cast<size_t>(s)].jointA = s;
            spans[static_cast<size_t>(s)].jointB = s + 1;
        }
        // The walls along the row, in order, from entry 1.
        walls.assign(static_cast<size_t>(n) + 1, 0);
        for (size_t k = 0; k < upperWalls.size(); ++k) walls[k + 1] = upperWalls[k];
        wallCount = static_cast<int>(upperWalls.size());
    }
    void Carry(double dead, double live) {
        gCarryDead.assign(4000, 0.0);
        gCarryLive.assign(4000, 0.0);
        for (int b = 0; b < n; ++b) {
            gCarryDead[static_cast<size_t>(b)] = dead;
            gCarryLive[static_cast<size_t>(b)] = live;
        }
    }
    // Everything the unit laid, kN: uniform and partial beam loads over
    // their lengths, the support forces (N -> kN) and the joint extras.
    static double Laid(bool dead) {
        double sum = 0.0;
        const auto& uni = dead ? gBeamUniDead : gBeamUniLive;
        const auto& s1 = dead ? gBeamPart1StartDead : gBeamPart1StartLive;
        const auto& e1 = dead ? gBeamPart1EndDead : gBeamPart1EndLive;
        const auto& s2 = dead ? gBeamPart2StartDead : gBeamPart2StartLive;
        const auto& e2 = dead ? gBeamPart2EndDead : gBeamPart2EndLive;
        for (int b = 1; b < static_cast<int>(gBeamLength.size()); ++b) {
            const double L = WBeamF(gBeamLength, b);
            const _qtWBDis pos = WBeamGet(gBeamPartPos, b);
            sum += WBeamF(uni, b) * L / 1000.0;
            sum += (WBeamF(s1, b) + WBeamF(e1, b)) / 2.0 * static_cast<double>(pos.length1) / 1000.0;
            sum += (WBeamF(s2, b) + WBeamF(e2, b)) / 2.0 * static_cast<double>(pos.length2) / 1000.0;
        }
        for (const WBJointForce& f : dead ? gWBJointDead : gWBJointLive) sum += static_cast<double>(f.F) / 1000.0;
        for (float f : dead ? gJointExtraDead : gJointExtraLive) sum += static_cast<double>(f);
        return sum;
    }
    void RunUnit() { CalcWBeamUnit(gTransferSettings, beams, walls, counts, wallCount, n, spans); }

    testsupport::TempDir dir;
    int n = 0;
    UnitBeamTable beams;
    std::vector<int> counts, walls;
    std::vector<WBeamSpan> spans;
    int wallCount = 0;
};

}  // namespace

TEST_F(WBeamHost, CarryingBeamOneSpan) {
    struct Case {
        const char* what;
        double colB, colH, rotation;
        double farRight;  // gDistFactor[0] right
        double maxMoment;
    } cases[] = {
        // Stiff columns (2000 x 2000): iC = 2^3 * 2 / 4 = 4, iB = 0.7^3 * 0.25 / 6
        // = 0.014292, a = c = 0.003560; MA = MB = 30 - 0.053 = 29.95,
        // max = 10 * 3 * 3 / 2 - 29.95 = 15.05 (about q l^2/8 - q l^2/12 = 15)
        {"stiff columns", 2000, 2000, 0, 0.003560, 15.05},
        // Columns 50 x 50: iC = 0.05^4 / 4 = 1.5625e-6, a = c = 0.999891, end
        // moments vanish, max = q l^2/8 = 45
        {"flexible columns", 50, 50, 0, 0.999891, 45.0},
        // 400 x 1200, B along the beam: I = 0.4^3 * 1.2 = 0.0768, iC = 0.0192,
        // a = 0.014292 / 0.033492 = 0.426720
        {"deep side across the beam", 400, 1200, 0, 0.426720, -1},
        // turned 90 degrees, H along the beam: I = 1.2^3 * 0.4, iC = 0.1728,
        // a = 0.014292 / 0.187092 = 0.076389
        {"deep side along the beam", 400, 1200, 90, 0.076389, -1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGlobals();
        RowModel m;
        m.xs = {0, 6000};
        m.colB = c.colB;
        m.colH = c.colH;
        m.colRotation = c.rotation;
        Install(m);
        Carry(10.0, 2.0);
        std::vector<float> qD, qL;
        double avg = 0.0, hw = 0.0;
        CalcTransferBeam(gTransferSettings, beams, counts, n, spans, qD, qL, avg, hw);
        EXPECT_NEAR(qD[1], 10.0, 1e-5);
        EXPECT_NEAR(qL[1], 2.0, 1e-5);
        EXPECT_NEAR(avg, 6000.0, 1e-9);
        EXPECT_NEAR(hw, 3000.0, 1e-9);  // min(storey 3000, average span 6000)
        EXPECT_NEAR(gDistFactor[0][1], c.farRight, 2e-5);
        EXPECT_NEAR(gDistFactor[1][0], c.farRight, 2e-5);
        if (c.maxMoment > 0) {
            EXPECT_NEAR(gSpanMaxMomentDead[1], c.maxMoment, 0.01);
            EXPECT_NEAR(gSpanMaxMomentLive[1], c.maxMoment / 5.0, 0.01);
        }
    }
}

TEST_F(WBeamHost, TwoEqualSpansHaveEqualMoments) {
    RowModel m;
    m.xs = {0, 6000, 12000};
    Install(m);
    Carry(10.0, 0.0);
    std::vector<float> qD, qL;
    double avg = 0.0, hw = 0.0;
    CalcTransferBeam(gTransferSettings, beams, counts, n, spans, qD, qL, avg, hw);
    // The middle support is balanced (MD[1] = 0): both spans alike.
    EXPECT_NEAR(gSpanMaxMomentDead[1], gSpanMaxMomentDead[2], 1e-4);
    EXPECT_NEAR(gDistFactor[1][0], gDistFactor[1][1], 1e-7);
}

TEST_F(WBeamHost, WallBeamSpanByHand) {
    // One bearing span of 6000 mm, beam 250 x 700, columns 400 x 400, brick
    // wall 240 on it, q = 10 dead / 2 live.
    // iB = 0.7^3 * 0.25 / 6 = 0.014292, iC = 0.4^4 / 4 = 0.0064,
    // a = c = 0.014292 / 0.020692 = 0.690702.
    // aM = 2.7 * 700/6000 - 0.08 = 0.235, aS = 0.4, bV = 0.7;
    // c1 = c2 = 0.125 a^2 + 0.25 a = 0.232310,
    // delta = 2 c1 * 2 * (0.2 - 0.235) = -0.032523, aM = 0.267523;
    // x = sqrt(0.267523 / 1.4) = 0.437136 <= 0.5: triangles of
    // ap = 2622.82 mm, p = 0.7 / x = 1.601334, lambda = (2 - x) x 0.7 = 0.478229;
    // end share (1 - 0.7) * 6000 / 2 = 900 mm: 9000 N dead, 1800 N live.
    RowModel m;
    m.xs = {0, 6000};
    Install(m);
    Carry(10.0, 2.0);
    RunUnit();
    EXPECT_NEAR(gWBCoef[1][1], 0.267523, 2e-5);
    EXPECT_NEAR(gWBCoef[2][1], 0.478229, 2e-5);
    EXPECT_NEAR(gWBCoef[3][1], 0.7, 1e-6);
    EXPECT_NEAR(gWBJointDead[1].F, 9000.0, 0.05);
    EXPECT_NEAR(gWBJointDead[2].F, 9000.0, 0.05);
    EXPECT_NEAR(gWBJointLive[1].F, 1800.0, 0.01);
    EXPECT_NEAR(gBeamPartPos[1].start1, 0.0, 1e-3);
    EXPECT_NEAR(gBeamPartPos[1].length1, 2622.82, 0.05);
    EXPECT_NEAR(gBeamPartPos[1].start2, 6000.0 - 2622.82, 0.05);
    EXPECT_NEAR(gBeamPart1StartDead[1], 16.01334, 2e-3);
    EXPECT_NEAR(gBeamPart1EndDead[1], 0.0, 1e-6);
    EXPECT_NEAR(gBeamPart2EndDead[1], 16.01334, 2e-3);
    EXPECT_NEAR(gBeamWallLoadDead[1], 10.0, 1e-5);
    // First support: M = (lambda - aS) q l^2 / 12 = 0.078229 * 30 = 2.34687,
    // half of it about the axis across the beam (phi = -90: all in My).
    EXPECT_NEAR(gWBJointDead[1].My, -0.5 * 2.34687, 1e-3);
    EXPECT_NEAR(gWBJointDead[2].My, 0.5 * 2.34687, 1e-3);
    EXPECT_NEAR(gWBJointDead[1].Mx, 0.0, 1e-6);
    // The wall on the span acts with it.
    EXPECT_DOUBLE_EQ(gQLWallSeismRatio[0], 0.9);
}

// GB 50003-2011 7.3.2 item 3 in a row of three spans of l0 = 4200 mm
// (bearing, hw = 3000, beams 250 x 700, q = 10 dead / 3 live): an opening's
// edge lies at least 0.15 l0 = 630 mm from an edge support of the wall-beam
// and 0.07 l0 = 294 mm from an inner one. The middle span's wall has a door
// 900 wide whose edge lies 360 mm from one of its supports. Where the span
// beyond that support is a wall-beam span too, the support is inner: 360 >
// 294, the middle span is relieved with the coefficients of a span with an
// opening, an inner span without seismic raise: betaV = 0.8 (7.3.6), and
// all three spans count. Where the span beyond stands on a concrete wall of
// the frame storey, or carries no wall, the wall-beam ends at that support:
// 360 < 630, the middle span is no wall-beam and its beam keeps its whole
// 10 / 3 kN/m; only the third span's other neighbour, a wall-beam span,
// stays relieved, so 1 of 3 counts.
TEST_F(WBeamHost, AnOpeningNearTheSupportWhereTheWallBeamEnds) {
    ASSERT_TRUE(GeometryMeasures()) << "the plane geometry operations measure nothing";
    struct Case {
        const char* what;
        double doorOffset;  // from the middle span's left support at x = 4200
        std::vector<int> onFrameWall, withoutWall;
        double betaV;
        int relieved;
    } cases[] = {
        {"door 360 mm from x = 8400, the next span a wall-beam span", 2940, {}, {}, 0.8, 3},
        {"door 360 mm from x = 8400, the next span on a concrete wall", 2940, {3}, {}, 1.0, 1},
        {"door 360 mm from x = 8400, the next span without a wall", 2940, {}, {3}, 1.0, 1},
        {"door 360 mm from x = 4200, the span before a wall-beam span", 360, {}, {}, 0.8, 3},
        {"door 360 mm from x = 4200, the span before on a concrete wall", 360, {1}, {}, 1.0, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGlobals();
        gWBeamSpansChecked = gWBeamSpansRelieved = 0;
        RowModel m;
        m.xs = {0, 4200, 8400, 12600};
        m.onFrameWall = c.onFrameWall;
        m.withoutWall = c.withoutWall;
        m.doors = {{2, c.doorOffset, 900}};
        Install(m);
        Carry(10.0, 3.0);
        RunUnit();
        EXPECT_NEAR(gWBCoef[3][2], c.betaV, 1e-6);
        EXPECT_EQ(gWBeamSpansRelieved, c.relieved);
        EXPECT_EQ(gWBeamSpansChecked, 3);
        // The door's wall, the second of the row, acts with a wall-beam only.
        EXPECT_DOUBLE_EQ(WBeamGet(gQLWallSeismRatio, walls[2]), c.betaV < 1.0 ? 0.9 : 1.0);
        if (c.betaV >= 1.0) {
            EXPECT_NEAR(WBeamF(gBeamUniDead, 2), 10.0, 1e-5);
            EXPECT_NEAR(WBeamF(gBeamUniLive, 2), 3.0, 1e-5);
            EXPECT_EQ(WBeamF(gBeamAxialDead, 2), 0.0);
        }
        EXPECT_NEAR(Laid(true), 10.0 * 12.6, 1e-3);
    }
}

// A beam line of three 4200 mm spans whose middle span carries no wall: it
// is no wall-beam (nothing stands on it to act with the beam) and is not
// counted among the relieved spans: 2 of 3. Its beam keeps what it carries,
// 10 kN/m, and has no wall-beam coefficients (betaV 1.0). The two outer
// spans end the wall-beam at the middle span's supports and are relieved
// without an opening, edge spans of the beam line: betaV = 0.7 + 0.04 =
// 0.74 (7.3.6). The unit lays 10 x 12.6 = 126 kN dead in all.
TEST_F(WBeamHost, ASpanWithoutAWallIsNotCountedAsRelieved) {
    ASSERT_TRUE(GeometryMeasures()) << "the plane geometry operations measure nothing";
    gWBeamSpansChecked = gWBeamSpansRelieved = 0;
    RowModel m;
    m.xs = {0, 4200, 8400, 12600};
    m.withoutWall = {2};
    Install(m);
    Carry(10.0, 3.0);
    RunUnit();
    EXPECT_EQ(gWBeamSpansRelieved, 2);
    EXPECT_EQ(gWBeamSpansChecked, 3);
    EXPECT_NEAR(gWBCoef[3][1], 0.74, 1e-6);
    EXPECT_NEAR(gWBCoef[3][3], 0.74, 1e-6);
    EXPECT_EQ(gWBCoef[3][2], 1.0f);
    EXPECT_EQ(gWBCoef[1][2], 1.0f);
    EXPECT_NEAR(WBeamF(gBeamUniDead, 2), 10.0, 1e-5);
    EXPECT_NEAR(WBeamF(gBeamUniLive, 2), 3.0, 1e-5);
    EXPECT_EQ(WBeamF(gBeamAxialDead, 2), 0.0);
    EXPECT_NEAR(Laid(true), 126.0, 1e-3);
    EXPECT_NEAR(Laid(false), 3.0 * 12.6, 1e-3);
}

TEST_F(WBeamHost, ReversedBeamMirrorsItsParts) {
    RowModel m;
    m.xs = {0, 6000};
    m.reversed = {1};
    Install(m);
    Carry(10.0, 2.0);
    RunUnit();
    // Measured from the beam's own first joint (x = 6000): part 1 now lies
    // at the far end and rises from 0 to p q, part 2 at the start falls.
    EXPECT_NEAR(gBeamPartPos[1].start1, 6000.0 - 2622.82, 0.05);
    EXPECT_NEAR(gBeamPartPos[1].length1, 2622.82, 0.05);
    EXPECT_NEAR(gBeamPart1StartDead[1], 0.0, 1e-6);
    EXPECT_NEAR(gBeamPart1EndDead[1], 16.01334, 2e-3);
    EXPECT_NEAR(gBeamPartPos[1].start2, 0.0, 1e-3);
    EXPECT_NEAR(gBeamPart2StartDead[1], 16.01334, 2e-3);
    EXPECT_NEAR(gBeamPart2EndDead[1], 0.0, 1e-6);
}

TEST_F(WBeamHost, PlainSpanRatioGoesToTheColumns) {
    // No wall: a plain span. Ratio 0.6: the beam takes 0.6 q = 6 kN/m, each
    // column 0.2 q L = 0.2 * 10 * 6 = 12 kN. A ratio of 0.005 counts as 1.0.
    struct Case {
        double ratio, uni, joint;
    } cases[] = {{0.6, 6.0, 12.0}, {0.005, 10.0, 0.0}};
    for (const Case& c : cases) {
        ResetGlobals();
        RowModel m;
        m.xs = {0, 6000};
        m.walls = false;
        Install(m);
        Carry(10.0, 0.0);
        gBeamLoadRatio.assign(10, 0.0);
        gBeamLoadRatio[1] = c.ratio;
        RunUnit();
        EXPECT_NEAR(gBeamUniDead[1], c.uni, 1e-5);
        EXPECT_NEAR(WBeamF(gJointExtraDead, 1), c.joint, 1e-4);
        EXPECT_NEAR(WBeamF(gJointExtraDead, 2), c.joint, 1e-4);
    }
}

// A plain span lays on its beam the beam's own shape times its share r and
// sends the rest to its two columns by the lever rule along the span. The
// beam (6000 mm, the span) carries 60 kN at 1500 mm from its first joint
// and 12 rising to 24 kN/m over its last 2000 mm: 36 kN whose centroid lies
// 2000 x (12 + 2 x 24) / (3 x 36) = 1111.1 mm into the part, at x =
// 5111.1 mm. With r = 0.6 the beam keeps 36 kN at 1500 and 7.2 -> 14.4
// kN/m, 0.6 x 96 / 6 = 9.6 kN/m its equivalent; the rest, 0.4 x 60 = 24
// and 0.4 x 36 = 14.4, goes to A (the span's first column) by (6000 - x) /
// 6000 and to B by x / 6000: A 24 x 0.75 + 14.4 x 0.148148 = 20.1333, B 6 +
// 12.2667 = 18.2667. A beam laid from B to A measures from B: its loads
// lie mirrored along the span, A 18.2667, B 20.1333.
TEST_F(WBeamHost, PlainSpanLaysTheBeamsShapeAndSendsTheRestByTheLever) {
    struct Case {
        bool reversed;
        double atA, atB;
    } cases[] = {{false, 20.1333, 18.2667}, {true, 18.2667, 20.1333}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.reversed);
        ResetGlobals();
        RowModel m;
        m.xs = {0, 6000};
        m.walls = false;
        if (c.reversed)
            m.reversed = {1};
        Install(m);
        Carry(96.0 / 6.0, 0.0);
        gCarryRecDead.assign(4000, {});
        gCarryRecDead[0] = {{4.0, 60.0, 1500.0, 0.0, 0.0}, {11.0, 12.0, 24.0, 4000.0, 2000.0}};
        gBeamLoadRatio.assign(10, 0.0);
        gBeamLoadRatio[1] = 0.6;
        RunUnit();
        ASSERT_EQ(gBeamLaidDead.size() > 1 ? gBeamLaidDead[1].size() : 0u, 2u);
        const MemberRecord point{4.0, 36.0, 1500.0, 0.0, 0.0}, line{11.0, 7.2, 14.4, 4000.0, 2000.0};
        for (int v = 0; v < 5; ++v) {
            EXPECT_NEAR(gBeamLaidDead[1][0][static_cast<size_t>(v)], point[static_cast<size_t>(v)], 1e-9);
            EXPECT_NEAR(gBeamLaidDead[1][1][static_cast<size_t>(v)], line[static_cast<size_t>(v)], 1e-9);
        }
        EXPECT_NEAR(gBeamUniDead[1], 9.6, 1e-5);
        EXPECT_NEAR(WBeamF(gJointExtraDead, 1), c.atA, 1e-3);
        EXPECT_NEAR(WBeamF(gJointExtraDead, 2), c.atB, 1e-3);
        EXPECT_NEAR(Laid(true), 96.0 * 0.4 + 9.6 * 6.0, 1e-3);
    }
}

TEST_F(WBeamHost, UnitConservesTheWallLoad) {
    struct Case {
        const char* what;
        std::vector<double> xs;
        bool walls;
        double ratio;
        std::vector<int> reversed;
    } cases[] = {
        {"one wall-beam span", {0, 6000}, true, 0.0, {}},
        {"three wall-beam spans, one reversed", {0, 5000, 11000, 15500}, true, 0.0, {2}},
        {"plain spans with ratio 0.7", {0, 6000, 12000}, false, 0.7, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ResetGlobals();
        RowModel m;
        m.xs = c.xs;
        m.walls = c.walls;
        m.reversed = c.reversed;
        Install(m);
        Carry(10.0, 3.0);
        gBeamLoadRatio.assign(10, c.ratio);
        RunUnit();
        // Wall load given: q times the row's length.
        const double length = (c.xs.back() - c.xs.front()) / 1000.0;
        EXPECT_NEAR(Laid(true), 10.0 * length, 1e-3);
        EXPECT_NEAR(Laid(false), 3.0 * length, 1e-3);
    }
}

TEST_F(WBeamHost, SixtySpansFitTheirTables) {
    // 61 columns 1000 mm apart: 60 plain spans in one unit, each beam keeps
    // its load and nothing is written past a table.
    RowModel m;
    for (int k = 0; k <= 60; ++k) m.xs.push_back(1000.0 * k);
    m.walls = false;
    m.beamH = 500;
    Install(m);
    Carry(4.0, 1.0);
    RunUnit();
    ASSERT_GE(gBeamUniDead.size(), 61u);
    for (int b = 1; b <= 60; ++b) EXPECT_NEAR(gBeamUniDead[static_cast<size_t>(b)], 4.0, 1e-5) << b;
    EXPECT_GE(gSpanMaxMomentDead.size(), 61u);
    EXPECT_NEAR(Laid(true), 240.0, 1e-3);
}

TEST_F(WBeamHost, NoProjectLeavesEverythingFinite) {
    std::vector<float> qD, qL;
    double avg = -1, hw = -1;
    UnitBeamTable none(2, std::vector<int>(50, 0));
    std::vector<int> counts0(50, 0), walls0(50, 0);
    std::vector<WBeamSpan> spans0(50);
    CalcTransferBeam(gTransferSettings, none, counts0, 1, spans0, qD, qL, avg, hw);
    EXPECT_EQ(avg, 0.0);
    EXPECT_EQ(hw, 0.0);
    EXPECT_EQ(qD.size(), 50u);
    CalcWBeamUnit(gTransferSettings, none, walls0, counts0, 0, 1, spans0);
    EXPECT_TRUE(gBeamUniDead.empty());
}

TEST_F(WBeamHost, ContinuousWallsTakeTheNoOpeningRatio) {
    // Two spans under continuous walls without openings: every beam of the
    // unit gets ratioNoHole.
    RowModel m;
    m.xs = {0, 6000, 12000};
    Install(m);
    gTransferSettings.ratioNoHole = 0.8;
    gTransferSettings.ratioWithHole = 0.6;
    ProjectWBeamLoad(gTransferSettings, beams, walls, counts, wallCount, n, spans);
    EXPECT_DOUBLE_EQ(WBeamGet(gBeamLoadRatio, 1), 0.8);
    EXPECT_DOUBLE_EQ(WBeamGet(gBeamLoadRatio, 2), 0.8);
    EXPECT_DOUBLE_EQ(WBeamGet(gBeamLoadRatio, 3), 0.0);
}
