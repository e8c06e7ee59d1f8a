// The whole masonry calculation of a small building, as "CalcAll" runs it,
// against values worked by hand from the codes. Every step of the chain
// leaves its mark on a value checked here, so a step left out fails it.
//
// The building: two storeys of 3000 mm from one standard storey, a plan of
// 5400 x 4800 mm in 240 mm fired brick (MU10, M5 mixed mortar: f = 1.50 MPa,
// fv = 0.11 MPa, E = 1600 f = 2400 MPa; 22 kN/m3), C25 tie columns 240 x 240
// with 4 bars 12 of HRB400 at the corners a, c, d, e and at m in the middle
// of the south wall, a 250 x 500 C30 beam m - n carrying two rooms of
// 2700 x 4800 (5.0 dead, 2.0 live kN/m2); intensity 7, alpha_max 0.08,
// rigid floors.
//
//   e(0,4800) ---- n(2700,4800) -door- d(5400,4800)
//      |  vent          | beam               | window
//   a(0,0) ------- m(2700,0) ------------ c(5400,0)
//
//   south a-m-c  no opening                  pier SW 0 (-120 .. 5520): a
//                                            middle column m, columns at
//                                            both ends: composite
//   east c-d     window 1200 x 1500 at 1800  piers y -120..1800, 3000..4920
//   north d-n-e  door 1000 x 2100 at 900     piers x 4500..5520 and
//                 from d                     -120..3500 (passing n, no column)
//   west e-a     vent 600 x 400 (sill 2100)  piers y -120..2100, 2700..4920
//                 at 2100 from e
//
// Storey loads (kN). Walls 0.24 x (20.4 x 3 - 1.8 - 2.1 - 0.24) x 22 =
// 301.2768, columns 5 x 0.24^2 x 3 x (25 - 22) = 2.592: W = 303.8688. Floor
// D = 25.92 x 5.0 + the beam 0.25 x 0.5 x 25 x 4.8 = 144.6, L = 51.84.
// Ge1 = W + D + 0.5 L = 474.3888; Ge2 = 0.5 W + D = 296.5344 (the roof's
// live load is not counted, GB 50011-2010 5.1.3). FEk = 0.08 x 0.85 x
// 770.9232 = 52.42278; sum GH = 474.3888 x 3 + 296.5344 x 6 = 3202.3728,
// F2 = 1779.2064 / 3202.3728 x FEk = 29.12557 = V2, V1 = FEk.
//
// Wall loads. Each pier carries what stands on it. The 45-degree rule gives
// each 2700 wall a triangle of 1.8225 m2 (5 x the depth, rising to 6.75
// kN/m at its middle), each 4800 wall and each side of the beam a trapezoid
// of 4.6575 m2 (rising to 6.75 kN/m at 1350 mm from each end). A pier takes
// the slab and wall over its own length (15.84 kN/m of wall, 5.28 kN/m2 of
// face) and the reactions of the lintels beside it: the slab and the band
// of wall over the opening, borne by the opening's two sides. The wall
// under a window stands on the floor, on no pier. What comes down at a
// joint (the beam ends 30.7875 + 9.315 at m and n, the columns 0.5184, on
// storey 1 what storey 2's joints put down there) is shared by the walls'
// areas within one storey height of the joint: at a 240 x 3000 to SW 0
// against 240 x 2220 to the west pier, at c 3000 against 1920, at d 1920
// against 1020, at e 3000 against 2220; m and n have one pier each. So, on
// storey 2:
//   SW 0 carries 2 x (9.1125 + 42.768) + the beam end 30.7875 + 0.5184 +
//   0.5184 x (720000 / 1252800 + 720000 / 1180800) = 135.6809 dead and 2 x
//   3.645 + 9.315 = 16.605 live.
//   The east pier [0, 1800] of c-d: slab 4.55625 + 6.75 x 0.45 = 7.59375;
//   the window's lintel 6.75 x 1.2 / 2 = 4.05 of slab and 0.6 x 5.28 x 1.2
//   / 2 = 1.9008 of band; its wall 1.8 x 15.84 = 28.512; c's column 0.5184 x
//   1920 / 4920 = 0.2023: 42.2589 dead, 0.4 x (7.59375 + 4.05) = 4.6575
//   live.
//   The small north pier [0, 900] of d-n (door [900, 1900] from d): slab
//   2.025; the door's lintel over 5.4875 kN of slab (moment about d 7.620208
//   kN m) gives 2.806042 at 900, 2.681458 at 1900; the band 0.9 x 5.28 /
//   2 = 2.376; its wall 14.256; d's column 0.5184 x 1020 / 2940: 21.6429
//   dead, 1.9324 live. The large one takes the rest of d-n (1.6 of slab,
//   2.681458, 2.376, 12.672 of wall), all of n-e (9.1125 + 42.768), the beam
//   end at n and e's share of its column: 102.2954 dead, 14.6726 live.
//   The west piers each take half of e-a, the vent's lintel (6.75 x 0.6 /
//   2 of slab, 0.5 x 5.28 x 0.6 / 2 of band) and their joint's share of
//   its column: 45.9202 dead.
// On storey 1 each pier of storey 2 stands on the pier under it, and what
// stood under storey 2's window and vent (0.9 x 5.28 x 1.2 and 2.1 x 5.28 x
// 0.6) stands over storey 1's, whose lintels give half to each side: the
// east piers take 2.8512 more, the west ones 3.3264. SW 0 carries 271.3619.
// Each storey's walls carry its take-down but for the wall under its own
// window and vent, 5.7024 + 6.6528 = 12.3552 kN, which the storey keeps
// (checked below). The walls' Ge leaves the roof's live load out as well:
// all of it on storey 2, half of the live load of storey 1.
//
// Stiffness (GB 50011-2010 7.2.3; kN/m = E x 1000 x relative stiffness).
// Every wall is squat (h / l < 1): K = phi0 x E x Ae / (3 h), Ae = 0.3 n Ac
// + the wall less the columns' part, n = 28000 / 2400 (C25).
//   south: Ae = 0.3 x 11.6667 x 3 x 57600 + 240 x 5640 - 3 x 57600 =
//          1785600, K = 2400 x 1785600 / 9000 = 476160;
//   east:  opening 1200 / 5040 = 0.2381, phi0 = 0.917143 (Table 7.2.3),
//          Ae = 1497600, K = 366270.17;
//   north: the door's top at 0.7 h is within the table: 1000 / 5640,
//          phi0 = 0.949078, Ae = 1641600, K = 415468.39;
//   west:  600 / 5040, phi0 = 0.972381, K = 388330.06.
// X: 891628.39, Y: 754600.23. The piers of a wall share its shear by their
// own stiffness in it, each with its column, over the opening's clear
// height: north, the pier -120..3500 with e's column (shear only, 2100 /
// 3620): Ae = 201600 + 811200 = 1012800, 1012800 / 6300 / 1000 =
// 0.160762; the pier 4500..5520 with d's column at 900 from its start
// (2100 / 1020: shear and bending): Ae = 201600 + 187200 = 388800, shear
// 0.0617143; At = 672000 + 187200 = 859200, the masonry's S = 244800 x 510
// - 57600 x 900, I = 240 x 1020^3 / 12 + 244800 x 510^2 - 57600 x 900^2,
// the column 672000 at 900 with its own inertia in place of the wall's
// under it, (672000 - 57600) x 240^2 / 12 = 2.94912e9; yc = 788.883, I =
// 5.8256064e11 + 2.94912e9 - yc^2 At = 5.0798767e10; K = 0.0617143 / (1 +
// 0.4 x 388800 x 2100^2 / (14.4 I)) = 0.0617143 / 1.937582 = 0.0318512.
// Shares 0.160762 / 0.192613 = 0.834636 and 0.165364 (0.838653 and
// 0.161347 without the column's own inertia; bare masonry gave 0.895436
// and 0.104564, leaving d's column out of the small pier's share); the
// others are equal pairs. The north wall's shear, 415468.39 / 891628.39 of
// the storey's: 24.4273 kN on storey 1, 13.5715 on storey 2.
//
// Capacities. sigma0 at half the storey height (GB 50011-2010 7.2.6): (Ge
// - the pier's own weight below mid-height) / A: half of its strip's and
// its columns' weight (WW less the bands, shared between the walls by the
// same shares as its load); the bands over its openings, whose lintels'
// parts are in WW (the east piers 1.9008, the north ones 2.376, the west
// ones 0.792), lie wholly above mid-height and bear there: storey 2's
// small north pier (21.6429 - (16.8118 - 2.376) / 2) / 0.2448 = 58.9251
// kPa (half the band was taken off too: 54.0726); fvE =
// zeta_N fv (Table 7.2.6; fv x (0.7 + A) below 0.3 m2, GB 50003-2011
// 3.2.3); V_R = fvE A / gamma_RE, gamma_RE 1.0 for the piers with a column
// at one end only. SW 0 (7.2.7-3, middle column m at 2820 from each end:
// eta_c 1.1, zeta_c 0.5, ft 1.27, Ac 57600 below 0.25 A of an outer
// longitudinal wall, 452.39 mm2 of bars at 0.79 %, gamma_RE 0.9): storey 1
// Ge = 271.3619 + 0.25 x 33.21 = 279.6644, WW = 85.536 + 0.5184 x (0.574713
// + 1 + 0.609756) = 86.6684, sigma0 = (279.6644 - 43.3342) / 1.3536 =
// 174.5938 kPa, sigma0 / fv = 1.5872, zeta_N = 1.0663, fvE = 117.2972; V_R =
// [1.1 x 117.2972 x 1.296 + 0.5 x 1.27 x 57.6 + 0.08 x 360 x 452.39 / 1000]
// / 0.9 = 240.9152.
// N = max(1.35 D + 0.98 L, 1.2 D + 1.4 L). H0 (GB 50003-2011 Table 5.1.3,
// H = 3000): s = 5400 gives 0.4 s + 0.2 H = 2760, beta 11.5; s = 4800 gives
// 2520, beta 10.5; phi = 1 / (1 + 0.0015 beta^2). SW 0 is a composite wall
// (8.2.7): of the columns at a, m and c it takes 0.574713 + 1 + 0.609756 by
// the joints' shares, Ac = 125825.4, As = 988.23 (rho 0.073 %), phi_com
// (Table 8.2.3) 0.84345, eta = (1 / (2700 / 240 - 3))^0.25 = 0.590047:
// Rn = 0.84345 x [1.5 x (1353600 - 125825.4) + 0.590047 x (11.9 x 125825.4
// + 360 x 988.23)] = 2475.587.
// [beta] = 24 (M5) x mu2 x mu_c: south mu_c 1 + 1.5 x 240 / 2700 (the
// middle column) = 1.13333, 27.2; east mu2 = 1 - 0.4 x 1200 / 4800, 21.6;
// north 1 - 0.4 x 1000 / 5400, 22.2222; west 24 (the vent is no higher than
// H / 5, 6.1.4).
// Local compression under the beam end at n (GB 50003-2011 5.2.4): a0 = 10
// x sqrt(500 / 1.5) = 182.574, Al = 45643.55, A0 = (250 + 2 x 240) x 240 =
// 175200, A0 / Al > 3 so psi = 0, gamma = 1 + 0.35 sqrt(A0 / Al - 1) =
// 1.58967; N = 1.35 x 30.7875 + 0.98 x 9.315 = 50.6918, R = 0.7 x 1.58967 x
// 1.5 x 45643.55 = 76.186 on both storeys.
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>
#include <kivelt/qtWallGHB.h>

#include <cmath>
#include <string>
#include <vector>

#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

class ChainByHand : public TolvekHost {
protected:
    void InstallAndCalculate() {
        GoxData::ModelBuilder b(L"hand");
        const int a = b.Joint(0, 0), m = b.Joint(2700, 0), c = b.Joint(5400, 0);
        const int d = b.Joint(5400, 4800), n = b.Joint(2700, 4800), e = b.Joint(0, 4800);
        b.Wall(a, m, 240);
        b.Wall(m, c, 240);
        b.Wall(c, d, 240).Window(1800, 1200);
        b.Wall(d, n, 240).Door(900, 1000);
        b.Wall(n, e, 240);
        b.Wall(e, a, 240).Opening(2100, 600, 400, 2100, 2);
        for (int j : {a, m, c, d, e})
            b.Column(j, 240, 240).Constructional();
        b.Beam(m, n, 250, 500);
        b.Room({a, m, n, e}, 5.0, 2.0);
        b.Room({m, c, d, n}, 5.0, 2.0);
        b.Storeys(2, 0, 3000);
        b.MasonryFlag(true);
        b.Param(101, 10111).Param(302, 30202).Param(313, 0.08).Param(1109, 110901);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        ASSERT_TRUE(ruvspara::Open(dir / "design-parameters.json", testsupport::ModelParameterValues(), &error))
            << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(ruvSetModuleDataState(kRuvStateResultsValid), 0);
        EnterTab();
        ASSERT_TRUE(Run(L"CalcAll"));
        ASSERT_EQ(Global().GetFloorNum(), 2);
    }

    static qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }

    // The small wall of the storey whose plan line (joint or opening edge to
    // joint or opening edge) has its middle at (x, y).
    static const qtSmallWall* PierAt(qtFloor& f, double x, double y) {
        for (const qtSmallWall& s : *f.GetSmallWallVector()) {
            const gePoint2d p = s.GetStartPt(), q = s.GetEntPt();
            if (std::fabs(0.5 * (p.x + q.x) - x) < 1.0 && std::fabs(0.5 * (p.y + q.y) - y) < 1.0)
                return &s;
        }
        return nullptr;
    }
};

// Close to a hand value given to four or five significant places.
void ExpectHand(double got, double hand, const char* what) {
    EXPECT_NEAR(got, hand, 2.0e-4 * std::max(1.0, std::fabs(hand))) << what;
}

TEST_F(ChainByHand, StoreysWallsAndChecksMatchTheHandCalculation) {
    ASSERT_NO_FATAL_FAILURE(InstallAndCalculate());

    // Storeys: W, D, L, Ge, seismic force and shear; stiffness by direction.
    struct StoreyRow {
        double ge, force, shear;
    };
    const StoreyRow storeys[] = {{474.3888, 23.29721, 52.42278}, {296.5344, 29.12557, 29.12557}};
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE("storey " + std::to_string(i + 1));
        qtFloor& f = Floor(i);
        ExpectHand(f.GetWallWeight(0), 303.8688, "W");
        ExpectHand(f.GetDeadLoad(0), 144.6, "D");
        ExpectHand(f.GetLiveLoad(0), 51.84, "L");
        ExpectHand(f.GetGe(0), storeys[i].ge, "Ge");
        ExpectHand(f.GetSeismForce(0), storeys[i].force, "F");
        ExpectHand(f.GetShear(0), storeys[i].shear, "V");
        ExpectHand(f.GetStiffX(0), 891628.39, "K x");
        ExpectHand(f.GetStiffY(0), 754600.23, "K y");
    }

    // Every pier: its loads, its share of its wall's shear, V, sigma0, fvE,
    // gamma_RE, V_R, N, phi, Rn and beta.
    struct PierRow {
        int storey;
        double x, y;
        double dead, live, share, V, Ge, sigma0, fvE, gammaRE, Rv, N, phi, Rn, beta;
    };
    const PierRow piers[] = {
        {1, 2700, 0, 271.3619, 33.2100, 1.000000, 27.9956, 279.6644, 174.5938, 117.2972, 0.90, 240.9152, 398.8843, 0.84345, 2475.5873, 11.5},
        {1, 5400, 900, 87.3689, 9.3150, 0.500000, 12.7226, 89.6977, 163.4994, 115.8549, 1.00, 53.3859, 127.0767, 0.85809, 593.1138, 10.5},
        {1, 5400, 3900, 87.6414, 9.3150, 0.500000, 12.7226, 89.9701, 163.9429, 115.9126, 1.00, 53.4125, 127.4446, 0.85809, 593.1138, 10.5},
        {1, 1750, 4800, 204.5908, 29.3452, 0.834636, 20.3879, 211.9271, 211.8532, 122.1409, 1.00, 106.1160, 304.9558, 0.83446, 1087.4726, 11.5},
        {1, 4950, 4800, 43.2858, 3.8648, 0.165364, 4.0394, 44.2520, 151.2829, 109.0449, 1.00, 26.6942, 62.2234, 0.83446, 289.5008, 11.5},
        {1, 0, 1050, 95.1668, 9.3150, 0.500000, 13.4888, 97.4956, 151.5641, 114.3033, 1.00, 60.9008, 137.6039, 0.85809, 685.7878, 10.5},
        {1, 0, 3750, 95.1668, 9.3150, 0.500000, 13.4888, 97.4956, 151.5641, 114.3033, 1.00, 60.9008, 137.6039, 0.85809, 685.7878, 10.5},
        {2, 2700, 0, 135.6809, 16.6050, 1.000000, 15.5541, 135.6809, 68.2230, 100.9624, 0.90, 215.0409, 199.4422, 0.84345, 2475.5873, 11.5},
        {2, 5400, 900, 42.2589, 4.6575, 0.500000, 7.0685, 42.2589, 60.5506, 99.5046, 1.00, 45.8517, 61.6138, 0.85809, 593.1138, 10.5},
        {2, 5400, 3900, 42.3951, 4.6575, 0.500000, 7.0685, 42.3951, 60.6984, 99.5327, 1.00, 45.8647, 61.7977, 0.85809, 593.1138, 10.5},
        {2, 1750, 4800, 102.2954, 14.6726, 0.834636, 11.3273, 102.2954, 85.6658, 104.2765, 1.00, 90.5954, 152.4779, 0.83446, 1087.4726, 11.5},
        {2, 4950, 4800, 21.6429, 1.9324, 0.165364, 2.2442, 21.6429, 58.9255, 94.3383, 1.00, 23.0940, 31.1117, 0.83446, 289.5008, 11.5},
        {2, 0, 1050, 45.9202, 4.6575, 0.500000, 7.4943, 45.9202, 54.7634, 98.4051, 1.00, 52.4302, 66.5566, 0.85809, 685.7878, 10.5},
        {2, 0, 3750, 45.9202, 4.6575, 0.500000, 7.4943, 45.9202, 54.7634, 98.4051, 1.00, 52.4302, 66.5566, 0.85809, 685.7878, 10.5},
    };
    for (const PierRow& r : piers) {
        SCOPED_TRACE("storey " + std::to_string(r.storey) + " pier at (" + std::to_string(r.x) + ", " +
                     std::to_string(r.y) + ")");
        qtFloor& f = Floor(r.storey - 1);
        const qtSmallWall* s = PierAt(f, r.x, r.y);
        ASSERT_NE(s, nullptr);
        const qtBigWall* w = s->GetBigWall();
        ASSERT_NE(w, nullptr);
        ExpectHand(s->GetDeadLoad(), r.dead, "dead");
        ExpectHand(s->GetLiveLoad(), r.live, "live");
        ExpectHand(s->GetShearV() / w->GetShearV(), r.share, "share of the wall's shear");
        ExpectHand(s->GetShearV(), r.V, "V");
        ExpectHand(s->GetGe(), r.Ge, "Ge");
        ExpectHand(s->GetSigma0(), r.sigma0, "sigma0");
        ExpectHand(s->GetFve(), r.fvE, "fvE");
        ExpectHand(s->GetGamaRE(), r.gammaRE, "gamma_RE");
        ExpectHand(s->GetResistanceV(), r.Rv, "V_R");
        ExpectHand(s->GetForceN(), r.N, "N");
        ExpectHand(s->GetCompressFai(), r.phi, "phi");
        ExpectHand(s->GetResistanceN(), r.Rn, "Rn");
        ExpectHand(s->GetBeta(), r.beta, "beta");
    }

    // Walls: stiffness, shear, and the height-thickness record of the one
    // stretch between the cross walls at their ends.
    struct WallRow {
        double x, y;  // a point on the wall's line
        bool alongX;
        double K, share, s, H0, allowed;
    };
    const WallRow walls[] = {
        {0, 0, true, 476160.0, 476160.0 / 891628.39, 5400, 2760, 27.2},
        {0, 4800, true, 415468.39, 415468.39 / 891628.39, 5400, 2760, 22.2222},
        {5400, 0, false, 366270.17, 366270.17 / 754600.23, 4800, 2520, 21.6},
        {0, 0, false, 388330.06, 388330.06 / 754600.23, 4800, 2520, 24.0},
    };
    for (int i = 0; i < 2; ++i) {
        qtFloor& f = Floor(i);
        for (const WallRow& r : walls) {
            SCOPED_TRACE("storey " + std::to_string(i + 1) + " wall through (" + std::to_string(r.x) + ", " +
                         std::to_string(r.y) + ")");
            const qtBigWall* found = nullptr;
            for (const qtBigWall& w : *f.GetBigWallVector()) {
                const gePoint2d p = w.GetStartPt();
                const bool x = std::fabs(std::cos(w.GetAngle())) > 0.5;
                if (x == r.alongX && std::fabs(x ? p.y - r.y : p.x - r.x) < 1.0)
                    found = &w;
            }
            ASSERT_NE(found, nullptr);
            ExpectHand(found->GetStiffness(), r.K, "K");
            ExpectHand(found->GetShearV(), r.share * f.GetShear(0), "V");
            ASSERT_EQ(found->GetWallGHBVector().size(), 1u);
            const qtWallGHB& g = found->GetWallGHBVector()[0];
            ExpectHand(g.m_dS, r.s, "s");
            ExpectHand(g.m_dH0, r.H0, "H0");
            ExpectHand(g.m_dBeta, r.H0 / 240.0, "beta");
            ExpectHand(g.m_dBetaAllow, r.allowed, "[beta]");
        }

        // The storey's walls carry its loads: the dead loads add up to what
        // this storey and the one above weigh and hold, less the wall under
        // this storey's window and vent, which stands on its floor.
        double dead = 0.0, live = 0.0;
        for (const qtSmallWall& s : *f.GetSmallWallVector()) {
            dead += s.GetDeadLoad();
            live += s.GetLiveLoad();
        }
        ExpectHand(dead, (2 - i) * (303.8688 + 144.6) - 12.3552, "dead load of the walls");
        ExpectHand(live, (2 - i) * 51.84, "live load of the walls");

        // Local compression under the beam end at n, the one bearing on a
        // wall without a column.
        ASSERT_NE(f.GetLocPressByID(0), nullptr);
        EXPECT_EQ(f.GetLocPressByID(1), nullptr);
        ExpectHand(f.GetLocPressByID(0)->GetN(), 50.6918, "local compression N");
        ExpectHand(f.GetLocPressByID(0)->GetR(), 76.186, "local compression R");
    }
}

// The overturning step on a bottom-frame building: the masonry storeys'
// seismic forces about the top of the frame, M = sum F_k (z_k - Hf)
// (GB 50011-2010 7.2.5), z_k the storey tops.
TEST_F(ChainByHand, BottomFrameOverturningMomentOfTheMasonryStoreys) {
    OpenExample("bottom-frame");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    const qtTower* tower = Global().GetTower(0);
    ASSERT_NE(tower, nullptr);
    const int frames = Global().GetConstProject().GetFramNum();
    ASSERT_GT(frames, 0);
    const double Hf = Floor(frames - 1).GetLevelTop();
    double M = 0.0;
    for (int k = frames; k < Global().GetFloorNum(); ++k)
        M += Floor(k).GetSeismForce(0) * (Floor(k).GetLevelTop() - Hf);
    ASSERT_GT(M, 0.0);
    EXPECT_NEAR(tower->GetSeismOverturnM(), M, 1e-9 * M);
}

}  // namespace
