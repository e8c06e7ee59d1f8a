// Concrete columns in the finite-element model: a column standing in a wall
// of its frame is part of the wall's strip (a transformed section of the
// wall's masonry over its footprint) and no member of its own; a column
// standing in no wall of the frame is a member as before.
#include <GoxData/builder.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <map>
#include <string>

#include "FileBytes.h"
#include "fea_host.h"

namespace {

using featest::kByFinite;

class TieColumns : public featest::FeaHost {
protected:
    void Run(GoxData::ModelBuilder& b) {
        ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
        StiffnessStep(true);
        ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    }

    // The text of the model file the run wrote.
    std::string ModelFile() const { return testsupport::ReadByteString(ModelPath()); }

    static int Count(const std::string& text, const std::string& what) {
        int n = 0;
        for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++n;
        return n;
    }
};

// The four 240 walls round the rectangle (x0, y0)-(x1, y1); the joints of
// its corners, counter-clockwise from (x0, y0).
std::array<int, 4> FourWalls(GoxData::ModelBuilder& b, double x0, double y0, double x1, double y1) {
    const std::array<int, 4> j{b.Joint(x0, y0), b.Joint(x1, y0), b.Joint(x1, y1), b.Joint(x0, y1)};
    for (size_t k = 0; k < j.size(); ++k)
        b.Wall(j[k], j[(k + 1) % j.size()], 240);
    return j;
}

// A room of 3360 x 5000 between the wall axes, walls 240 thick, fired brick
// MU10 on M5 mortar (E = 1600 x 1.50 = 2400 MPa), one storey of 2900 mm. The
// front wall reaches the outer faces of the side walls: 3600 mm long. With
// a C25 column (E = 2.80e4 MPa) `along` long in the wall's direction and
// 240 across it, set off by `offset` along the wall from its corner
// (3360, 0), the column fills the last `along` of the front wall (none for
// 0).
void Room(GoxData::ModelBuilder& b, double along, double offset) {
    const int a = b.Joint(0, 0), c = b.Joint(3360, 0), d = b.Joint(3360, 5000), e = b.Joint(0, 5000);
    b.StoreyMasonryGrades(5.0, 10.0);
    b.Wall(a, c, 240);
    b.Wall(c, d, 240);
    b.Wall(d, e, 240);
    b.Wall(e, a, 240);
    if (along > 0.0)
        b.Column(c, along, 240).Concrete(25).Offset(offset, 0.0);
    b.Storeys(1, 0, 2900);
}

}  // namespace

// The front wall's stiffness against plane-stress solutions of the same wall
// worked without the system's mesher and library (tools/fea_reference/
// tie_column_wall.cpp): 3600 x 2900 x 240, fixed base, rigid top, plain
// bilinear quadrilaterals on meshes of equal parts of about 120, 60, 30 and
// 15 mm over the masonry and over the column, so that a mesh line falls on
// the column's inner face, the three finest extrapolated (observed order
// 1.7 to 1.8). The composite wall takes the column as concrete (E 2.80e7
// kN/m2, nu 0.2) over its last 240 or 370 mm, the masonry 2.4e6 kN/m2, nu
// 0.25. The model has the column inside the wall: within 2 %; the wall
// without column likewise (the same setting checked without the column).
// The 370 mm column, set 65 mm back along the wall so that it ends at the
// wall's end, has its inner face 130 mm into the element next to the last one
// of the mesher's parts of 240 mm: the mesh's node column there is moved onto
// the face before the model is written, so that each element lies wholly
// over the column or wholly beside it (+0.52 %). Left where the mesher put
// it, with that element taking the mix of both materials, the wall came out
// 5.3 % stiffer than the composite wall: the mix keeps the column's
// transformed area but joins it to the wall across the whole element.
// (Meshed as masonry through its footprint and added again as a member, the
// column gave the wall 206568 kN/m and the storey 3735 kN/m on top: 14 %
// below the composite wall, and not on the wall's share.)
TEST_F(TieColumns, AColumnInItsWallMatchesTheCompositeWall) {
    struct Case {
        double along, offset;  // mm; along 0: no column
        double reference;      // kN/m, extrapolated
        double tolerance;      // relative
        const char* name;
    } const cases[] = {{0.0, 0.0, 205296.9, 0.02, "K_without_column"},
                       {240.0, 0.0, 244397.8, 0.02, "K_with_column_240"},
                       {370.0, -65.0, 258941.3, 0.02, "K_with_column_370"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const bool column = c.along > 0.0;
        Restart();
        GoxData::ModelBuilder b;
        Room(b, c.along, c.offset);
        ASSERT_NO_FATAL_FAILURE(Run(b));
        const std::string model = ModelFile();
        // The moduli the reference takes are those of the model file.
        EXPECT_NE(model.find(" P=2.4e+06,"), std::string::npos);
        if (column) {
            EXPECT_NE(model.find(" P=2.8e+07,"), std::string::npos);
            // In the front wall and in the side wall: no member anywhere.
            EXPECT_EQ(Count(model, "T=COLUMN"), 0);
        }
        const double k = WallAt(1680.0, 0.0).GetStiffness();
        RecordProperty(c.name, std::to_string(k));
        EXPECT_NEAR(k, c.reference, c.tolerance * c.reference);
        // The front and back walls carry the whole storey in X: the column
        // adds nothing on top of its wall.
        const double walls = k + WallAt(1680.0, 5000.0).GetStiffness();
        EXPECT_NEAR(Storey().GetStiffX(0), walls, 1e-6 * walls);
    }
}

// The column at the wall's corner c stands in the front wall and in the side
// wall: neither model writes it as a member. A column at the far end f of a
// beam that continues the front line stands in no wall of the front frame
// (only in the cross wall of the frame x = 6000): the front frame writes it
// as its one member, on its third joint, and its own stiffness goes to the
// storey in X on top of the walls: C30 240 x 240, L = 3 m, E = 3.0e7 kN/m2,
// I = 0.24^4 / 12 = 2.7648e-4 m4, 12 E I / L^3 = 3686.4 kN/m; G = E / 2.4
// (nu 0.2), A_s = 0.0576 / 1.2 = 0.048 m2, phi = 12 E I / (G A_s L^2) =
// 0.018432; K = 3686.4 / 1.018432 = 3619.68 kN/m. In Y the walls carry the
// whole storey.
TEST_F(TieColumns, OnlyAColumnInNoWallOfItsFrameIsAMember) {
    GoxData::ModelBuilder b;
    const auto [a, c, d, e] = FourWalls(b, 0, 0, 3360, 5000);
    const int f = b.Joint(6000, 0), g = b.Joint(6000, 5000);
    b.Wall(f, g, 240);
    b.Wall(d, g, 240);
    b.Beam(c, f, 240, 500);
    b.Column(c, 240, 240).Concrete(30);
    b.Column(f, 240, 240).Concrete(30);
    b.Storeys(1, 0, 3000);
    ASSERT_NO_FATAL_FAILURE(Run(b));
    const std::string model = ModelFile();
    EXPECT_EQ(Count(model, "T=COLUMN"), 1);
    const size_t at = model.find("T=COLUMN");
    ASSERT_NE(at, std::string::npos);
    const std::string line = model.substr(at, model.find('\n', at) - at);
    const size_t n = line.find("N=");
    ASSERT_NE(n, std::string::npos);
    // Region nodes 3 (the joint's bottom) and 2 + 3 + 1 (its top) of a frame
    // of two grids.
    EXPECT_EQ(std::stoi(line.substr(n + 2)) % 100000, 3);
    EXPECT_EQ(std::stoi(line.substr(line.find(',', n) + 1)) % 100000, 6);

    double wallsX = 0.0, wallsY = 0.0;
    for (const qtSmallWall& s : *Storey().GetSmallWallVector()) {
        const gePoint2d p = s.GetStartPt(), q = s.GetEntPt();
        (std::fabs(p.y - q.y) < 1.0 ? wallsX : wallsY) += s.GetStiffness();
    }
    EXPECT_NEAR(Storey().GetStiffX(0) - wallsX, 3619.68, 0.05);
    EXPECT_NEAR(Storey().GetStiffY(0), wallsY, 1e-6 * wallsY);
}


// A column at a free wall end (no cross wall there) stands on its joint, as
// the formula's transformed section has it: half of it beyond the wall's
// end. The strip reaches the column's outer face and the column fills the
// strip's last 240 mm. A free wall of fired brick MU10 on M5, 3480 mm between
// its joints, 240 thick, 2900 high, with a C25 column 240 x 240 centred on
// its end joint is the 3600 mm wall of AColumnInItsWallMatchesTheCompositeWall
// with its column (masonry up to the column's inner face at 3360, the
// column on to 3600): reference 244397.8 kN/m (tools/fea_reference/
// tie_column_wall.cpp). Moved inside the wall's 3480 mm, as the column was
// before, it stood 120 mm nearer the wall's middle and the wall came out
// 234817.8 kN/m by the same reference, 3.9 % softer (the model gave
// 235946.6). The same wall whose end is a joint under a beam that runs on to
// a column: the wall's piece takes its 120 mm from the beam's grid (before,
// the column's outer half over that grid was lost: 230789.3, 5.6 % below
// the reference); the beam's band (C30 240 x 500, free at the top but over
// the columns) ties the wall's end to the far column. The reference of that
// line (tools/fea_reference/frame_storey.cpp, E), less the far column
// alone: 259468.7 - 3741.0 = 255727.7 kN/m. (With the band held along its
// whole top, as it was, the model gave 250642.2 against the wall alone.)
TEST_F(TieColumns, AColumnAtAFreeWallEndStandsOnItsJoint) {
    struct Case {
        bool beamRunsOn;
        double reference;
        const char* name;
    } const cases[] = {{false, 244397.8, "K_free_end"}, {true, 255727.7, "K_end_under_a_beam"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Restart();
        GoxData::ModelBuilder b;
        b.StoreyMasonryGrades(5.0, 10.0);
        const int p = b.Joint(0, 0), q = b.Joint(3480, 0);
        b.Wall(p, q, 240);
        b.Column(q, 240, 240).Concrete(25);
        if (c.beamRunsOn) {
            const int r = b.Joint(6000, 0);
            b.Beam(q, r, 240, 500);
            b.Column(r, 240, 240).Concrete(25);
        }
        // A room clear of the wall.
        FourWalls(b, 1000, 2000, 5000, 6000);
        b.Storeys(1, 0, 2900);
        ASSERT_NO_FATAL_FAILURE(Run(b));
        // The column in the wall is no member; one at the beam's far end is.
        EXPECT_EQ(Count(ModelFile(), "T=COLUMN"), c.beamRunsOn ? 1 : 0);
        const double k = WallAt(1740.0, 0.0).GetStiffness();
        RecordProperty(c.name, std::to_string(k));
        EXPECT_NEAR(k, c.reference, 0.01 * c.reference);
    }
}

// A strengthened wall keeps its layer over its column's footprint: the
// layer runs over the column's faces too, and the formula's transformed
// section takes the column's concrete on top of the strengthened masonry
// under it (the masonry x eta_k less the column's b t). The front wall of
// the room with its C25 corner column, a cement-mortar layer 40 mm thick
// on M2.5 masonry (eta_k = 1.29 in a 240 mm wall, JGJ 116-2009 5.3.2): its
// masonry elements are 240 x 1.29 = 309.6 mm thick, those over the column
// 240 x 2.8e7 / 2.4e6 + 240 x 0.29 = 2800 + 69.6 = 2869.6 mm; the side
// wall, not strengthened, keeps 2800 over the same column. The wall's K
// against the reference with the layer as masonry beside the column's
// concrete (tools/fea_reference/tie_column_wall.cpp): 310892.1 kN/m. (The
// footprint without the layer gave 311862.0, the same 2 % band: the
// thicknesses are the check.)
TEST_F(TieColumns, AStrengthenedWallKeepsItsLayerOverItsColumn) {
    GoxData::ModelBuilder b;
    Room(b, 240.0, 0.0);
    ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
    qtSmallWall& front = const_cast<qtSmallWall&>(WallAt(1680.0, 0.0));
    front.SetUserMat(2.5, 10.0);
    ASSERT_NO_FATAL_FAILURE(StrengthenWithMortarLayer(front));
    StiffnessStep();
    ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    ASSERT_NEAR(front.GetEtaK(), 1.29, 1e-9);

    // The element thicknesses the model file writes (m), counted.
    const std::string model = ModelFile();
    std::map<std::string, int> thickness;
    for (size_t at = model.find(" H="); at != std::string::npos; at = model.find(" H=", at + 1))
        ++thickness[model.substr(at + 3, model.find_first_of("\r\n", at) - at - 3)];
    EXPECT_GT(thickness["0.3096"], 0);
    EXPECT_GT(thickness["2.8696"], 0);
    EXPECT_GT(thickness["2.8000"], 0);
    // Every element of the front wall is strengthened.
    for (const auto& [h, n] : thickness)
        EXPECT_TRUE(h == "0.2400" || h == "0.3096" || h == "2.8000" || h == "2.8696") << h << " x" << n;

    const double k = front.GetStiffness();
    RecordProperty("K_strengthened", std::to_string(k));
    EXPECT_NEAR(k, 310892.1, 0.02 * 310892.1);
}

// A column in no wall of a curved line works along the line's tangent at
// its joint, not along the line's mean direction. An arc wall about (0, 0),
// radius 5000, from (-3000, -4000) to (3000, -4000) (its chord along X); a
// beam on the same circle on to (4000, -3000), where a C30 column 240 x 240,
// 3000 high, stands: 12 E I / (L^3 (1 + phi)) = 3619.68 kN/m (see
// OnlyAColumnInNoWallOfItsFrameIsAMember). The tangent there is at right
// angles to the radius (0.8, -0.6): (0.6, 0.8), 53.13 degrees, so the frame
// finds the column's stiffness along Y's side of the half turn; the storey
// counts a square column fixed at both ends once along X and once along Y,
// 3619.68 kN/m each, as the formula does (by the chord it gained all of it
// in X and none in Y; by |cos| of the tangent 2171.81 in X and 2895.74 in
// Y, as if the column moved across its frame took nothing). The beam's band, free
// at the top but over the column, also ties the wall's end to the column:
// the wall's own stiffness grows with the column, so the column's part is
// the storey's stiffness less what the walls give along each direction by
// their own tangents.
TEST_F(TieColumns, AColumnOnACurvedLineWorksAlongItsTangent) {
    double kx[2] = {}, ky[2] = {};
    auto walls = [&](double theta) {
        double k = 0.0;
        for (const qtBigWall& w : *Storey().GetBigWallVector()) {
            double c1 = 0.0, c2 = 0.0;
            w.DirectionFactors(theta, 1, c1, c2);
            k += (w.IsArcWall() ? c2 : c1) * w.GetStiffness();
        }
        return k;
    };
    for (int column = 0; column < 2; ++column) {
        Restart();
        GoxData::ModelBuilder b;
        const int p = b.Joint(-3000, -4000), q = b.Joint(3000, -4000), r = b.Joint(4000, -3000);
        b.ArcWall(p, q, 0, 0, 240);
        b.BeamOnGrid(b.ArcGrid(q, r, 0, 0), 240, 500);
        if (column)
            b.Column(r, 240, 240).Concrete(30);
        FourWalls(b, -2000, 6000, 2000, 9000);
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(Run(b));
        kx[column] = Storey().GetStiffX(0) - walls(0.0);
        ky[column] = Storey().GetStiffY(0) - walls(xAngle::D90);
    }
    EXPECT_NEAR(kx[0], 0.0, 1e-6);
    EXPECT_NEAR(ky[0], 0.0, 1e-6);
    EXPECT_NEAR(kx[1], 3619.68, 0.05);
    EXPECT_NEAR(ky[1], 3619.68, 0.05);
}
