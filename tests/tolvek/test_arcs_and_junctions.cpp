// What a checking engineer reads off the page where walls meet and where a
// wall is curved, by the whole calculation ("CalcAll") of small buildings
// and an example, against values worked by hand: the angle an arc wall and
// its piers print, the walls above named as standing on nothing below (and
// those standing on the corner of the walls below not named), and the
// appraisal's net wall sections by direction, each junction counted once.
#include <nlohmann/json.hpp>

#include <cmath>
#include <fstream>
#include <functional>
#include <ostream>
#include <string>

#include "GbkReport.h"
#include "TolvekFixture.h"

namespace {

using testsupport::ReadGbkReport;
using tolvektest::TolvekHost;
namespace fs = std::filesystem;

// The number after the first '=' or ':' that follows `label` at or after
// `from`; NaN when absent.
double ValueAfter(const std::wstring& text, const std::wstring& label, size_t from = 0) {
    const size_t at = text.find(label, from);
    if (at == std::wstring::npos)
        return std::nan("");
    const size_t p = text.find_first_of(L":=", at + label.size());
    return p == std::wstring::npos ? std::nan("") : std::wcstod(text.c_str() + p + 1, nullptr);
}

class ArcsAndJunctions : public TolvekHost {
protected:
    // tests/buildings/<name>.json (or examples/<name>/building.json), changed
    // by `edit`, opened, in appraisal mode when asked, and calculated.
    void Calculate(const fs::path& relative, const std::function<void(nlohmann::json&)>& edit, bool appraisal) {
        ASSERT_NO_FATAL_FAILURE(testsupport::LoadModel(relative, dir));
        if (edit) {
            nlohmann::json model;
            std::ifstream(dir.Path() / "building.json") >> model;
            edit(model);
            std::ofstream(dir.Path() / "building.json") << model.dump(1);
        }
        ASSERT_NO_FATAL_FAILURE(OpenLoaded());
        if (appraisal) {
            ruvspara::Set(1801, 1);
            ruvSParaSave();
        }
        EnterTab();
        ASSERT_EQ(Project().IsJDJG(), appraisal ? 1 : 0);
        ASSERT_TRUE(Run(L"CalcAll"));
    }
    std::wstring Report(const std::string& name) const { return ReadGbkReport(dir.Path() / name); }
};

// ---------------------------------------------------------------- the arc's angle

// two-towers, storey 1: big wall 5 is the 90-degree arc about (14400, 7200),
// radius 5091.17, from (18000, 10800) over (14400, 12291.17) to (10800,
// 10800), the way it prints its ends; its chord runs at 180 degrees. The
// window C18 in its second half leaves two piers. By hand from their
// printed ends:
//   SW5-1 (18000, 10800) to (13309.22, 12172.95): its chord
//     atan2(1372.95, -4690.78) = 180 - 16.31 = 163.69 degrees, the tangent
//     at its middle (it turns from 135.00 to 192.37);
//   SW5-2 (11654.89, 11487.70) to (10800, 10800): atan2(-687.70, -854.89)
//     = -(180 - 38.81) = -141.19 (the tangent turns from 212.63 to 225.00),
//     the direction 38.81 (every direction prints in [0, 180)).
// The big wall's mean tangent: the direction theta of the largest mean of
// cos^2(theta - psi) over the piers' tangents psi, each pier by the part of
// the wall's K that shares the wall's shear. Over a pier whose tangent
// turns by D about its middle m the mean of cos 2psi is cos 2m sin D / D:
// SW5-1 D = 57.37 deg = 1.00134 rad, sin D / D = 0.84107; SW5-2 D = 12.37
// deg = 0.21592 rad, 0.99225. The parts before they are weighed by the
// mean |cos| of the piers' tangents along the shear's direction (0
// degrees: |sin 192.37 - sin 135| / 1.00134 = 0.92014 and |sin 225 -
// sin 212.63| / 0.21592 = 0.77767), from the printed K 466563.73 and
// 89780.75: 507057.3 and 115448.4. Then
//   C = 507057.3 x 0.84107 x cos 327.37 + 115448.4 x 0.99225 x cos 437.63
//     = 359160.9 + 24540.1 = 383701.0,
//   S = 507057.3 x 0.84107 x sin 327.37 + 115448.4 x 0.99225 x sin 437.63
//     = -229958.0 + 111894.3 = -118063.8,
//   theta = atan2(S, C) / 2 = -8.551 degrees, 171.449 the way the wall
// runs: between its piers, near the long one. (The line printed the chord,
// 180.00, for the wall and for both piers.) The wall's K, 556344.48 (gross
// x phi0 with its columns at both ends, shear only), is shared by the
// piers' own stiffness with their C25 columns (n = 28000 / 3024) over the
// window's 1500: SW5-1, 5218 long, shear only, 0.296296; SW5-2, 1219 long
// (h / l = 1.23), bends, and its column's own inertia (n Ac - Ac) x 240^2 /
// 12 raises it from 0.0670122 to 0.0674569: its part of the wall's K
// before the weighing 0.184450 -> 0.185447, printed 89284.15 -> 89780.75
// (the wall's stays), and theta -8.605 ->
// -8.551 degrees (171.395 without the column's own inertia).
TEST_F(ArcsAndJunctions, AnArcWallAndItsPiersPrintTheirMeanTangents) {
    ASSERT_NO_FATAL_FAILURE(Calculate(fs::path("examples") / "two-towers" / "building.json", {}, false));
    const std::wstring text = Report("QTDetail1.out");
    struct Case {
        const wchar_t* head;
        double angle;
    };
    for (const Case& c : {Case{L"BW=5 ", 171.449}, Case{L"SW=5-1 ", 163.69}, Case{L"SW=5-2 ", 38.81}}) {
        SCOPED_TRACE(std::wstring(c.head));
        const size_t at = text.find(c.head);
        ASSERT_NE(at, std::wstring::npos);
        EXPECT_NEAR(ValueAfter(text, L"Ang(角度)", at), c.angle, 0.0101);
    }
}

// The same arc with the window of its first half (offset 1099.297 on the
// clockwise grid from (10800, 10800)) mirrored into its second half (the
// same offset on the grid from (18000, 10800)): three piers alike each way
// of the top of the arc, so the big wall's mean tangent is its chord's
// direction, 0.00 (it runs at 180 degrees, which is the direction 0), and
// the middle pier's too; the outer piers' by the mirror, 180 - a and a.
TEST_F(ArcsAndJunctions, ASymmetricArcPrintsItsChord) {
    ASSERT_NO_FATAL_FAILURE(Calculate(fs::path("examples") / "two-towers" / "building.json",
                                      [](nlohmann::json& m) {
                                          auto& walls = m["standardStoreys"][0]["walls"];
                                          nlohmann::json window;
                                          for (const auto& w : walls)
                                              if (w["grid"] == 22)
                                                  window = w["opening"];
                                          for (auto& w : walls)
                                              if (w["grid"] == 23)
                                                  w["opening"] = window;
                                      },
                                      false));
    const std::wstring text = Report("QTDetail1.out");
    const size_t big = text.find(L"BW=5 ");
    ASSERT_NE(big, std::wstring::npos);
    EXPECT_DOUBLE_EQ(ValueAfter(text, L"Ang(角度)", big), 0.0);
    const double first = ValueAfter(text, L"Ang(角度)", text.find(L"SW=5-1 "));
    const double middle = ValueAfter(text, L"Ang(角度)", text.find(L"SW=5-2 "));
    const double last = ValueAfter(text, L"Ang(角度)", text.find(L"SW=5-3 "));
    EXPECT_NEAR(middle, 0.0, 0.0051);
    EXPECT_GT(first, 90.0);
    EXPECT_LT(last, 90.0);
    EXPECT_GT(last, 0.0);
    EXPECT_NEAR(first + last, 180.0, 0.0101);  // 180 - a and a
}

// ---------------------------------------------------------------- walls standing on nothing

// wall-flush-on-wider-wall: storey 1 a 6000 x 4000 box of 490 walls on its
// grid (faces at -245 and 6245 along x); storey 2 a box of 240 walls from
// x = -125, flush with the outer faces below, whose right joints are moved
// to x = `right`. The front and back walls above stand on the walls below
// to x = 6000 and over their corner to the side wall's outer face, 6245;
// the part beyond stands on nothing and is named when longer than half
// their thickness, 120 mm:
//   6125: 6125 - 6245 < 0, nothing named (their ends over the corners,
//         125 mm past the grid below at each end, were named before);
//   6400: 6400 - 6245 = 155 mm named on the front and the back wall;
//   6725: 6725 - 6245 = 480 mm.
// Their left ends (x -125) stand over the corner and are never named. A
// right wall at 6400 or 6725 stands wholly on nothing and says so.
struct Overhang {
    double right;
    int named;             // walls named as partly over nothing
    const wchar_t* text;   // what each says, when named
    int onNothing;         // walls named as wholly over nothing
};

void PrintTo(const Overhang& c, std::ostream* os) { *os << "right joints at x = " << c.right; }

class WallsOverNothing : public ArcsAndJunctions, public ::testing::WithParamInterface<Overhang> {};

TEST_P(WallsOverNothing, OnlyThePartPastTheCornerOfTheWallsBelowIsNamed) {
    const Overhang c = GetParam();
    ASSERT_NO_FATAL_FAILURE(Calculate(fs::path("tests") / "buildings" / "wall-flush-on-wider-wall.json",
                                      [&](nlohmann::json& m) {
                                          auto& joints = m["standardStoreys"][1]["joints"];
                                          joints[1][0] = c.right;
                                          joints[2][0] = c.right;
                                      },
                                      false));
    EXPECT_EQ(PrintedCount(L"坐落在下层无墙无梁处"), c.named);
    if (c.text) {
        EXPECT_EQ(PrintedCount(c.text), c.named);
    }
    EXPECT_EQ(PrintedCount(L"下方无墙无梁承托"), c.onNothing);
    EXPECT_EQ(PrintedCount(L"（-125,-125）-"), c.named > 0 ? 1 : 0);  // the front wall, named for its right end only
}

INSTANTIATE_TEST_SUITE_P(Cases, WallsOverNothing,
                         ::testing::Values(Overhang{6125.0, 0, nullptr, 0},
                                           Overhang{6400.0, 2, L"有155mm坐落在下层无墙无梁处", 1},
                                           Overhang{6725.0, 2, L"有480mm坐落在下层无墙无梁处", 1}),
                         [](const ::testing::TestParamInfo<Overhang>& param) {
                             return "RightJointsAt" + std::to_string(static_cast<int>(param.param.right));
                         });

// ---------------------------------------------------------------- the appraisal's wall sections

// cross-wall-on-slab in appraisal mode: storeys 1 and 3 a 6000 x 4000 box of
// 240 walls on its grid, storey 2 the same with a cross wall at x = 2000
// from the front wall to the back one; 3000 high, no openings (every wall
// within h/b 4 counts). GB 50023-2009 5.2.13 takes the net section of the
// walls at half the storey's height by direction, each piece of masonry
// once. By hand:
//   the box: the longitudinal walls 6000 each (to the corners' middles:
//     half of each 240 x 240 corner to each of the two walls meeting
//     there), 2 x 6.000 x 0.240 = 2.8800 m2; the transverse 2 x 4.000 x
//     0.240 = 1.9200 m2. The two add up to the box's masonry, 6.24 x 4.24
//     - 5.76 x 3.76 = 26.4576 - 21.6576 = 4.8000 m2.
//   storey 2: the longitudinal walls run through the cross wall's ends and
//     keep those junctions: 2.8800 m2 again; the cross wall stands between
//     their inner faces, 4000 - 240 = 3760: 1.9200 + 0.240 x 3.760 =
//     2.8224 m2 transverse; in all 4.8 + 0.9024 = 5.7024 m2 of masonry.
// Each wall prints its own: a front wall 1.4400, an end wall 0.9600, the
// cross wall 0.9024. (Before, every wall ran to the outer faces of the
// walls at its ends: 2.9952 and 2.0352 on the box, 4 % over its masonry,
// and 3.0528 transverse on storey 2.)
TEST_F(ArcsAndJunctions, TheAppraisalCountsEachJunctionOnce) {
    ASSERT_NO_FATAL_FAILURE(Calculate(fs::path("tests") / "buildings" / "cross-wall-on-slab.json", {}, true));
    struct Storey {
        int no;
        double transverse, longitudinal;
    };
    for (const Storey& s : {Storey{1, 1.92, 2.88}, Storey{2, 2.8224, 2.88}, Storey{3, 1.92, 2.88}}) {
        SCOPED_TRACE(s.no);
        const std::wstring text = Report("QTDetailJD" + std::to_string(s.no) + ".out");
        ASSERT_FALSE(text.empty());
        EXPECT_NEAR(ValueAfter(text, L"本层横向1/2层高处墙总截面面积(M2)"), s.transverse, 5e-5);
        EXPECT_NEAR(ValueAfter(text, L"本层纵向1/2层高处墙总截面面积(M2)"), s.longitudinal, 5e-5);
    }
    // Storey 2's walls, each by its ends.
    struct Wall {
        gePoint2d a, b;
        double area;  // m2
    };
    qtFloor* storey = Global().GetFloor(1);
    ASSERT_NE(storey, nullptr);
    for (const Wall& w : {Wall{{0, 0}, {6000, 0}, 1.44}, Wall{{0, 0}, {0, 4000}, 0.96}, Wall{{2000, 0}, {2000, 4000}, 0.9024}}) {
        int found = 0;
        for (const qtSmallWall& s : *storey->GetSmallWallVector()) {
            const gePoint2d p = s.GetStartPt(), q = s.GetEntPt();
            // The wall's ends lie on its line between the given ends (its
            // own ends may reach past them).
            const bool along = std::fabs((q - p).Cross(w.b - w.a)) < 1.0 &&
                               std::fabs((w.a - p).Cross(q - p)) < q.DistanceTo(p);
            if (!along)
                continue;
            ++found;
            EXPECT_NEAR(s.GetAreaJD() / 1.0e6, w.area, 1e-9);
        }
        EXPECT_EQ(found, 1);
    }
}

// cross-wall-on-slab with storey 2's rooms halved by an inner longitudinal
// wall at y = 2000 from the left end wall to the right one, crossing the
// cross wall at (2000, 2000); 240 walls on their grids. By hand, storey 2:
//   the inner longitudinal wall stops at the end walls' inner faces (they
//   run on past its ends) and shares the crossing with the cross wall, half
//   each: 6000 - 2 x 120 - 120 = 5640, 1.3536 m2; with the front and back
//   walls 2.8800: 4.2336 m2 longitudinal;
//   the cross wall stops at the front and back walls' inner faces and
//   takes half the crossing: 4000 - 240 - 120 = 3640, 0.8736 m2; with the
//   end walls 1.9200: 2.7936 m2 transverse;
// 7.0272 m2 in all, the storey's masonry: 6.24 x 4.24 less the four rooms
// 2 x 1.76 x 1.76 + 2 x 3.76 x 1.76 = 26.4576 - 19.4304.
TEST_F(ArcsAndJunctions, TwoWallsCrossingShareTheirCrossing) {
    ASSERT_NO_FATAL_FAILURE(Calculate(
        fs::path("tests") / "buildings" / "cross-wall-on-slab.json",
        [](nlohmann::json& m) {
            nlohmann::json& s = m["standardStoreys"][1];
            s["joints"] = nlohmann::json::parse(
                "[[0, 0], [2000, 0], [6000, 0], [6000, 4000], [2000, 4000], [0, 4000], [0, 2000], [2000, 2000], "
                "[6000, 2000]]");
            s["grids"] = nlohmann::json::parse(
                "[[0, 1], [1, 2], [2, 8], [8, 3], [3, 4], [4, 5], [5, 6], [6, 0], [1, 7], [7, 4], [6, 7], [7, 8]]");
            s["walls"] = nlohmann::json::array();
            for (int g = 0; g < 12; ++g)
                s["walls"].push_back({{"grid", g}, {"thickness", 240}});
            s["rooms"] = nlohmann::json::array();
            for (const char* r : {"[0, 1, 7, 6]", "[1, 2, 8, 7]", "[7, 8, 3, 4]", "[6, 7, 4, 5]"})
                s["rooms"].push_back({{"joints", nlohmann::json::parse(r)}, {"dead", 4.0}, {"live", 2.0}});
        },
        true));
    const std::wstring text = Report("QTDetailJD2.out");
    EXPECT_NEAR(ValueAfter(text, L"本层横向1/2层高处墙总截面面积(M2)"), 2.7936, 5e-5);
    EXPECT_NEAR(ValueAfter(text, L"本层纵向1/2层高处墙总截面面积(M2)"), 4.2336, 5e-5);
}

}  // namespace
