// One building, one finite-element answer: the same building drawn another
// way (mirrored about either axis, turned by 90, 180 or 270 degrees, every
// grid drawn from its other end, every wall cut at one or two joints where
// nothing else meets it) gives every pier the same finite-element
// stiffness, to the solver's round-off (1e-6 relative). The mesh of a wall
// is laid from the wall itself (its ends, openings and columns), not from
// the joints drawn along it or the direction of its grids.
//
// Each drawing is written as the host's model file, loaded, converted and
// run through the mesher and the finite-element library in this process;
// the piers are matched by where they stand, mapped back onto the plan as
// first drawn.
#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "DrawnAnotherWay.h"
#include "fea_host.h"

namespace {

using drawn::Json;
using drawn::Pt;
using featest::kByFinite;

// ---------------------------------------------------------------- cutting walls

// Standard storey s's grid g (a straight wall's or an arc wall's) cut at
// the given fractions of its length (ascending) by new joints; the wall
// (and a beam) on it drawn as one wall per piece with the same
// properties, top offsets interpolated, the opening on the piece that
// holds most of it among those at least as long as it (it may reach past
// the new joints); a load along the whole member on every piece; rooms
// list the new joints between the grid's two.
Json CutGrid(const Json& model, size_t s, size_t g, const std::vector<double>& fractions) {
    Json m = model;
    Json& storey = m.at("standardStoreys").at(s);
    Json& grids = storey.at("grids");
    const Json grid = grids.at(g);
    const auto [j1, j2] = drawn::GridJoints(grid);
    const Pt p1 = drawn::ReadPt(storey.at("joints").at(j1)), p2 = drawn::ReadPt(storey.at("joints").at(j2));
    const double length = drawn::GridLength(storey, grid);
    // The points of the cuts: along the chord, or round the arc's centre.
    const auto pointAt = [&](double f) {
        if (!drawn::IsArc(grid))
            return Pt{p1.x + f * (p2.x - p1.x), p1.y + f * (p2.y - p1.y)};
        const Pt c = drawn::ReadPt(grid.at("center"));
        const double r = 0.5 * (std::hypot(p1.x - c.x, p1.y - c.y) + std::hypot(p2.x - c.x, p2.y - c.y));
        const double a1 = std::atan2(p1.y - c.y, p1.x - c.x);
        const double sweep = length / r * (grid.value("clockwise", false) ? -1.0 : 1.0);
        return Pt{c.x + r * std::cos(a1 + f * sweep), c.y + r * std::sin(a1 + f * sweep)};
    };
    std::vector<int> chain{j1};
    for (double f : fractions) {
        storey["joints"].push_back(drawn::WritePt(pointAt(f)));
        if (Json* towers = drawn::Member(storey, "jointTowers"))
            towers->push_back(towers->at(static_cast<size_t>(j1)));
        chain.push_back(static_cast<int>(storey["joints"].size()) - 1);
    }
    chain.push_back(j2);
    std::vector<double> at{0.0};
    for (double f : fractions)
        at.push_back(f * length);
    at.push_back(length);
    std::vector<int> pieces{static_cast<int>(g)};
    drawn::SetGridJoints(grids.at(g), chain[0], chain[1]);
    for (size_t k = 1; k + 1 < chain.size(); ++k) {
        Json piece = grid;
        drawn::SetGridJoints(piece, chain[k], chain[k + 1]);
        grids.push_back(piece);
        pieces.push_back(static_cast<int>(grids.size()) - 1);
    }

    long long maxId = 0;
    bool usesIds = false;
    for (const char* list : {"walls", "columns", "beams"})
        if (const Json* l = drawn::Member(storey, list))
            for (const Json& item : *l)
                if (item.contains("id")) {
                    usesIds = true;
                    maxId = std::max(maxId, item["id"].get<long long>());
                }
    // The member on the grid as one member per piece; their indices.
    const auto cutMember = [&](const char* listName) {
        std::vector<int> out;
        Json* list = drawn::Member(storey, listName);
        if (!list)
            return out;
        size_t index = list->size();
        for (size_t i = 0; i < list->size(); ++i)
            if ((*list)[i].at("grid").get<size_t>() == g)
                index = i;
        if (index == list->size())
            return out;
        Json first = (*list)[index];
        std::optional<Json> opening;
        if (first.contains("opening")) {
            opening = first["opening"];
            first.erase("opening");
        }
        std::optional<std::array<double, 2>> top;
        if (const Json* t = drawn::Member(first, "topOffset"); t && t->is_array())
            top = std::array<double, 2>{(*t)[0].get<double>(), (*t)[1].get<double>()};
        for (size_t k = 0; k < pieces.size(); ++k) {
            Json member = first;
            member["grid"] = pieces[k];
            if (k > 0) {
                if (usesIds)
                    member["id"] = ++maxId;
                else
                    member.erase("id");
            }
            if (top) {
                const auto level = [&](double x) { return (*top)[0] + ((*top)[1] - (*top)[0]) * x / length; };
                member["topOffset"] = Json::array({drawn::Number(level(at[k])), drawn::Number(level(at[k + 1]))});
            }
            if (k == 0)
                (*list)[index] = member;
            else
                list->push_back(member);
            out.push_back(k == 0 ? static_cast<int>(index) : static_cast<int>(list->size()) - 1);
        }
        if (opening) {
            const double o = opening->value("offset", 0.0), w = opening->at("width").get<double>();
            size_t best = pieces.size();
            double overlap = -1.0;
            for (size_t k = 0; k < pieces.size(); ++k) {
                const double v = std::min(at[k + 1], o + w) - std::max(at[k], o);
                if (at[k + 1] - at[k] >= w && v > overlap) {
                    overlap = v;
                    best = k;
                }
            }
            EXPECT_LT(best, pieces.size()) << "an opening wider than every piece";
            if (best < pieces.size()) {
                Json moved = *opening;
                moved["offset"] = drawn::Number(o - at[best]);
                (*list)[static_cast<size_t>(out[best])]["opening"] = moved;
            }
        }
        return out;
    };
    const std::vector<int> walls = cutMember("walls");
    const std::vector<int> beams = cutMember("beams");

    if (Json* loads = drawn::Member(storey, "memberLoads")) {
        Json kept = Json::array();
        for (const Json& l : *loads) {
            const bool onWall = !walls.empty() && l.contains("wall") && l["wall"].get<int>() == walls.front();
            const bool onBeam = !beams.empty() && l.contains("beam") && l["beam"].get<int>() == beams.front();
            if (!onWall && !onBeam) {
                kept.push_back(l);
                continue;
            }
            EXPECT_EQ(l.value("kind", 1), 1) << "only a load along the whole member is cut";
            for (int piece : onWall ? walls : beams) {
                Json part = l;
                part[onWall ? "wall" : "beam"] = piece;
                kept.push_back(part);
            }
        }
        *loads = kept;
    }
    drawn::ListJointsAlongRoomEdges(storey, chain);
    return m;
}

// Every wall's grid of every standard storey cut at the given fractions of
// its length; a cut within 50 mm of a joint or of another cut is left out,
// and a cut inside an opening that would leave no piece long enough for it
// moves 100 mm beyond the opening's nearer side.
Json CutEveryWall(const Json& model, const std::vector<double>& fractions) {
    Json m = model;
    const size_t storeys = m.at("standardStoreys").size();
    for (size_t s = 0; s < storeys; ++s) {
        const size_t grids = m.at("standardStoreys").at(s).at("grids").size();
        for (size_t g = 0; g < grids; ++g) {
            const Json& storey = m.at("standardStoreys").at(s);
            const Json* wall = nullptr;
            if (const Json* walls = drawn::Member(storey, "walls"))
                for (const Json& w : *walls)
                    if (w.at("grid").get<size_t>() == g)
                        wall = &w;
            if (!wall)
                continue;
            const double length = drawn::GridLength(storey, storey.at("grids").at(g));
            std::vector<double> cuts;
            for (double f : fractions) {
                double x = f * length;
                if (const Json* o = drawn::Member(*wall, "opening")) {
                    const double a = o->value("offset", 0.0), w = o->at("width").get<double>();
                    if (x > a && x < a + w && x < w && length - x < w)
                        x = x - a < a + w - x ? a - 100.0 : a + w + 100.0;
                }
                const bool apart = std::all_of(cuts.begin(), cuts.end(), [&](double c) { return std::fabs(c - x) > 50.0; });
                if (x > 50.0 && x < length - 50.0 && apart)
                    cuts.push_back(x);
            }
            std::sort(cuts.begin(), cuts.end());
            std::vector<double> at;
            for (double c : cuts)
                at.push_back(c / length);
            if (!at.empty())
                m = CutGrid(m, s, g, at);
        }
    }
    return m;
}

// ---------------------------------------------------------------- drawings

// One way of drawing the building again, and where a point of its plan
// stands on the plan as first drawn.
struct Drawing {
    std::string name;
    std::function<Json(const Json&)> redraw;
    std::function<Pt(Pt)> back;
};

std::vector<Drawing> Drawings() {
    const auto same = [](Pt p) { return p; };
    const auto turned = [](const Json& m, int quarters) {
        Json t = m;
        for (int k = 0; k < quarters; ++k)
            t = drawn::Turned(t);
        return t;
    };
    return {
        {"mirrored about the y axis", [](const Json& m) { return drawn::Mirrored(m); },
         [](Pt p) { return Pt{-p.x, p.y}; }},
        {"mirrored about the x axis", [&](const Json& m) { return turned(drawn::Mirrored(m), 2); },
         [](Pt p) { return Pt{p.x, -p.y}; }},
        {"turned 90", [&](const Json& m) { return turned(m, 1); }, [](Pt p) { return Pt{p.y, -p.x}; }},
        {"turned 180", [&](const Json& m) { return turned(m, 2); }, [](Pt p) { return Pt{-p.x, -p.y}; }},
        {"turned 270", [&](const Json& m) { return turned(m, 3); }, [](Pt p) { return Pt{-p.y, p.x}; }},
        {"every grid reversed", [](const Json& m) { return drawn::Reversed(m); }, same},
        {"every wall cut at 0.41", [](const Json& m) { return CutEveryWall(m, {0.41}); }, same},
        {"every wall cut at 0.23 and 0.71", [](const Json& m) { return CutEveryWall(m, {0.23, 0.71}); }, same},
        {"every wall cut at 0.5, grids reversed",
         [](const Json& m) { return drawn::Reversed(CutEveryWall(m, {0.5})); }, same},
    };
}

// ---------------------------------------------------------------- the runs

// A pier by where it stands: storey and its two ends (mm, rounded),
// whichever way it is drawn.
using PierKey = std::array<long long, 5>;

PierKey KeyOf(int storey, Pt a, Pt b) {
    std::array<long long, 2> p{std::llround(a.x), std::llround(a.y)}, q{std::llround(b.x), std::llround(b.y)};
    if (q < p)
        std::swap(p, q);
    return {storey, p[0], p[1], q[0], q[1]};
}

std::string Name(const PierKey& k) {
    std::ostringstream s;
    s << "storey " << k[0] + 1 << " (" << k[1] << ", " << k[2] << ")-(" << k[3] << ", " << k[4] << ")";
    return s.str();
}

class FeaRedrawn : public featest::FeaHost {
protected:
    // The piers' finite-element stiffness (kN/m) of the model, drawn with
    // points that `back` maps onto the first drawing.
    std::map<PierKey, double> Run(const Json& model, const std::function<Pt(Pt)>& back) {
        Restart();
        std::map<PierKey, double> piers;
        std::ofstream(dir / "building.json", std::ios::binary) << model.dump(1) << "\n";
        EXPECT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        EXPECT_NO_FATAL_FAILURE(OpenProjectAndStore(true));
        EXPECT_NO_FATAL_FAILURE(ConvertOpenedModel());
        if (HasFatalFailure())
            return piers;
        StiffnessStep(true);
        EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
        for (int s = 0; s < Global().GetFloorNum(); ++s)
            for (const qtSmallWall& w : *Global().GetFloor(s)->GetSmallWallVector()) {
                const Pt a = back(Pt{w.GetStartPt().x, w.GetStartPt().y});
                const Pt b = back(Pt{w.GetEntPt().x, w.GetEntPt().y});
                piers[KeyOf(s, a, b)] += w.GetStiffness();
            }
        return piers;
    }

    // Every drawing of the model against the model as given.
    void ExpectEveryDrawingAlike(const Json& model) {
        const std::map<PierKey, double> given = Run(model, [](Pt p) { return p; });
        ASSERT_FALSE(given.empty());
        for (const Drawing& d : Drawings()) {
            SCOPED_TRACE(d.name);
            const std::map<PierKey, double> other = Run(d.redraw(model), d.back);
            EXPECT_EQ(other.size(), given.size());
            for (const auto& [key, k] : given) {
                const auto it = other.find(key);
                if (it == other.end()) {
                    ADD_FAILURE() << Name(key) << ": no pier there";
                    continue;
                }
                EXPECT_LE(std::fabs(it->second - k), 1e-6 * std::fabs(k))
                    << Name(key) << ": K " << k << " as given, " << it->second << " drawn so ("
                    << (it->second / k - 1.0) * 100.0 << " %)";
            }
        }
    }

    // The builder's model as the host's model file holds it.
    Json ModelOf(GoxData::ModelBuilder& b) {
        std::string error;
        EXPECT_TRUE(b.WriteProject(dir.Path(), &error)) << error;
        std::ifstream in(dir / "building.json", std::ios::binary);
        return Json::parse(in);
    }
};

}  // namespace

// The test building with arcs, corner columns and doors. A pier beside a
// door at a corner column (the south wall's west pier, 0 to 1300 on
// y = 6000) took 6.7 % more when the building was mirrored or turned, the
// east wall's south pier 4.1 % more with every grid drawn from its other
// end: the mesh line moved onto the column's face was the first one the
// drawing's order came to.
TEST_F(FeaRedrawn, TheBuildingWithArcsAndCornerColumnsGivesEveryPierTheSameStiffness) {
    const char* source = std::getenv("MASONRY_SOURCE_DIR");
    ASSERT_NE(source, nullptr);
    std::ifstream in(std::filesystem::path(source) / "tests/buildings/arcs-corner-columns-doors.json",
                     std::ios::binary);
    ExpectEveryDrawingAlike(Json::parse(in));
}

// Two rooms of 4500 x 6000 side by side, walls of 240 on M5/MU10, two
// storeys of 2900 mm: a west wall of 6000 with two tie columns inside its
// one pier (at its third points, where nothing else meets it), a south
// wall with a door 1000 wide 1300 from a corner column 240 x 370 set 60 mm
// in along the wall and 65 mm out across it (both faces of the column fall
// inside the door's pier, nearest to one node column of the mesh), a
// window in each south-east and north bay, a middle wall with a door at
// its north end, and an opening too small for the mesh (a vent 300 x 200)
// between two piers.
TEST_F(FeaRedrawn, TwoRoomsWithTieColumnsInsideAPierGiveEveryPierTheSameStiffness) {
    GoxData::ModelBuilder b;
    b.StoreyMasonryGrades(5.0, 10.0);
    const int sw = b.Joint(0, 0), sm = b.Joint(4500, 0), se = b.Joint(9000, 0);
    const int nw = b.Joint(0, 6000), nm = b.Joint(4500, 6000), ne = b.Joint(9000, 6000);
    const int w1 = b.Joint(0, 2000), w2 = b.Joint(0, 4000);
    b.Wall(sw, sm, 240).Door(1300, 1000);
    b.Wall(sm, se, 240).Window(1500, 1500);
    b.Wall(nw, nm, 240).Window(1200, 1800);
    b.Wall(nm, ne, 240).Opening(2000, 300, 200, 1800);
    b.Wall(sw, w1, 240);
    b.Wall(w1, w2, 240);
    b.Wall(w2, nw, 240);
    b.Wall(sm, nm, 240).Door(4100, 900);
    b.Wall(se, ne, 240).Window(2000, 1500);
    b.Column(sw, 240, 370).Concrete(25).Offset(60.0, -65.0);
    b.Column(se, 240, 240).Concrete(25);
    b.Column(nw, 240, 240).Concrete(25);
    b.Column(ne, 240, 240).Concrete(25);
    b.Column(nm, 240, 240).Concrete(25);
    b.Column(w1, 240, 240).Concrete(25);
    b.Column(w2, 240, 240).Concrete(25);
    b.Room({sw, sm, nm, nw}, 4.0, 2.0);
    b.Room({sm, se, ne, nm}, 4.0, 2.0);
    b.Storeys(2, 0, 2900);
    const Json model = ModelOf(b);
    ASSERT_FALSE(HasFatalFailure());
    ExpectEveryDrawingAlike(model);
}

namespace {

// The room of the tie-column tests as the host's model file holds it:
// 3360 x 5000 between the wall axes, walls 240 thick of fired brick MU10 on
// M5 (E = 2400 MPa), one storey of 2900 mm; its front wall (0, 0)-(3360, 0)
// reaches the side walls' outer faces, 3600 long. `opening` on the front
// wall (offset from (0, 0)); with `column`, a C25 column 240 x 240 at the
// corner (3360, 0), set 60 mm along the wall towards (0, 0).
struct FrontOpening {
    double offset, width, height, sill;
};

void Room(GoxData::ModelBuilder& b, const FrontOpening& o, bool column) {
    b.StoreyMasonryGrades(5.0, 10.0);
    const int a = b.Joint(0, 0), c = b.Joint(3360, 0), d = b.Joint(3360, 5000), e = b.Joint(0, 5000);
    b.Wall(a, c, 240).Opening(o.offset, o.width, o.height, o.sill);
    b.Wall(c, d, 240);
    b.Wall(d, e, 240);
    b.Wall(e, a, 240);
    if (column)
        b.Column(c, 240, 240).Concrete(25).Offset(-60.0, 0.0);
    b.Storeys(1, 0, 2900);
}

// The front wall's stiffness: the sum of its piers' (kN/m).
double FrontWall(const std::map<PierKey, double>& piers) {
    double k = 0.0;
    for (const auto& [key, v] : piers)
        if (key[2] == 0 && key[4] == 0)
            k += v;
    return k;
}

}  // namespace

// A door beside a column whose two faces fall in the door's pier, both
// nearest to one node column of the mesh: the room's front wall with a
// door 1000 x 2100 at 1060 and the corner column set 60 mm in (its faces
// 300 and 60 mm from the strip's end at the side wall's outer face; the
// mesher cuts the 1420 mm pier in parts of 236.7 mm). Each face gets a node
// column of its own, however the wall is drawn: 111319.1 kN/m, +1.04 %
// over the plane-stress wall (tools/fea_reference/tie_column_wall.cpp,
// extrapolated 110171.2). The node column used to go to the face the
// drawing's order came to first, the other face taking the mix of both
// materials over its element: 116861.2 (+6.1 %) as drawn, mirrored or
// turned, 111363.5 with the grids reversed, 116849.3 with the wall cut at
// 2800.
TEST_F(FeaRedrawn, ADoorBesideAColumnIsMeshedAlikeHoweverDrawnAndNearThePlaneStressWall) {
    GoxData::ModelBuilder b;
    Room(b, {1060, 1000, 2100, 0}, true);
    const Json model = ModelOf(b);
    ASSERT_FALSE(HasFatalFailure());
    const auto same = [](Pt p) { return p; };
    const double given = FrontWall(Run(model, same));
    RecordProperty("K_door_beside_column", std::to_string(given));
    EXPECT_NEAR(given, 110171.2, 0.02 * 110171.2);
    const Drawing drawings[] = {
        {"mirrored", [](const Json& m) { return drawn::Mirrored(m); }, [](Pt p) { return Pt{-p.x, p.y}; }},
        {"turned 180", [](const Json& m) { return drawn::Turned(drawn::Turned(m)); },
         [](Pt p) { return Pt{-p.x, -p.y}; }},
        {"reversed", [](const Json& m) { return drawn::Reversed(m); }, same},
        {"cut at 2800", [](const Json& m) { return CutGrid(m, 0, 0, {2800.0 / 3360.0}); }, same},
    };
    for (const Drawing& d : drawings) {
        SCOPED_TRACE(d.name);
        EXPECT_NEAR(FrontWall(Run(d.redraw(model), d.back)), given, 1e-6 * given);
    }
}

// A wall drawn in pieces where nothing meets it is meshed as one: the
// room's front wall with a window 1500 x 1500 (sill 900) at 1200, as one
// grid, cut at 600, at 1800 (inside the window, which then reaches past the
// joint) or at 600 and 2800, or drawn from its other end: 69234.4 kN/m
// every way, +1.5 % over the plane-stress wall (extrapolated 68191.1). The
// joints used to be edges of the mesh's panels: 69269.5 cut at 600,
// 69214.5 cut at 1800.
TEST_F(FeaRedrawn, AWallDrawnInPiecesIsMeshedAsOneAndNearThePlaneStressWall) {
    GoxData::ModelBuilder b;
    Room(b, {1200, 1500, 1500, 900}, false);
    const Json model = ModelOf(b);
    ASSERT_FALSE(HasFatalFailure());
    const auto same = [](Pt p) { return p; };
    const double given = FrontWall(Run(model, same));
    RecordProperty("K_window_wall", std::to_string(given));
    EXPECT_NEAR(given, 68191.1, 0.02 * 68191.1);
    const std::vector<std::vector<double>> cuts = {{600.0}, {1800.0}, {600.0, 2800.0}};
    for (const auto& c : cuts) {
        SCOPED_TRACE(testing::Message() << c.size() << " cuts from " << c.front());
        std::vector<double> f;
        for (double x : c)
            f.push_back(x / 3360.0);
        EXPECT_NEAR(FrontWall(Run(CutGrid(model, 0, 0, f), same)), given, 1e-6 * given);
    }
    EXPECT_NEAR(FrontWall(Run(drawn::Reversed(model), same)), given, 1e-6 * given);
}
