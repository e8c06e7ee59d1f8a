// The walls of a bottom frame's frame storey with windows and doors: the
// formula's stiffness (the wall as a frame of its stretches and bands, the
// frame columns its flanges) and the finite-element route's, each against a
// plane-stress solution of the same wall under the same bounds (base fixed,
// top moved one unit and held vertically; C30, E = 3.0e4 MPa, nu = 0.2;
// columns as concrete over their footprints), worked without the system by
// tools/fea_reference/frame_storey.cpp (part F), meshes refined to
// convergence.
#include <GoxData/builder.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "fea_host.h"

namespace {

struct Opening {
    double offset, width, height, sill;
};

struct FrameWallCase {
    const char* name;
    double axes;     // between the two columns' axes, mm
    double height;   // storey, mm
    double thick;    // wall, mm
    double column;   // square column, mm
    std::vector<Opening> openings;
    double planeStress;  // kN/m
};

class FrameWalls : public featest::FeaHost {
protected:
    // One frame storey holding the wall between two C30 columns, a brick
    // storey over it; 1108 as given.
    void Build(const FrameWallCase& c, int boundaryColumns) {
        GoxData::ModelBuilder b(L"frame wall");
        b.Param(101, 10112);
        b.Param(1110, 1);
        b.Param(1108, boundaryColumns);
        const int a = b.Joint(0, 0), e = b.Joint(c.axes, 0);
        b.Column(a, c.column, c.column).Concrete(30);
        b.Column(e, c.column, c.column).Concrete(30);
        // A grid holds one opening: a wall with more is drawn as grids
        // joined midway between its openings, where nothing else stands.
        std::vector<double> cuts{0.0};
        for (size_t i = 1; i < c.openings.size(); ++i)
            cuts.push_back(0.5 * (c.openings[i - 1].offset + c.openings[i - 1].width + c.openings[i].offset));
        cuts.push_back(c.axes);
        for (size_t i = 0; i + 1 < cuts.size(); ++i) {
            GoxData::WallRef w = b.Wall(b.Joint(cuts[i], 0), b.Joint(cuts[i + 1], 0), c.thick).Concrete(30);
            if (i < c.openings.size()) {
                const Opening& o = c.openings[i];
                w.Opening(o.offset - cuts[i], o.width, o.height, o.sill, o.sill > 0.0 ? 2 : 1);
            }
        }
        b.StoreyConcreteGrades(30, 30, 30);
        const int brick = b.StandardStorey(L"brick");
        b.Use(brick);
        b.Wall(b.Joint(0, 0), b.Joint(c.axes, 0), 240).Masonry(10, 10);
        b.Storey(0, c.height).Storey(brick, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b, true));
        ASSERT_NO_FATAL_FAILURE(ConvertOpenedModel());
        ASSERT_TRUE(Global().IsFrameStorey(Storey(0)));
    }
    static qtBigWall* FrameWall() {
        for (qtBigWall& w : *Storey(0).GetBigWallVector())
            return &w;
        return nullptr;
    }
};

const std::vector<FrameWallCase>& Cases() {
    static const std::vector<FrameWallCase> cases = {
        {"solid 4800", 4800, 4200, 200, 500, {}, 2655864},
        {"door in the middle", 4800, 4200, 200, 500, {{1800, 1200, 2700, 0}}, 1459285},
        {"door near an end", 4800, 4200, 200, 500, {{600, 1000, 2400, 0}}, 1810938},
        {"window in the middle", 4800, 4200, 200, 500, {{1200, 2400, 2100, 600}}, 896271},
        {"window near an end", 4800, 4200, 200, 500, {{600, 1500, 1800, 900}}, 1567532},
        {"two windows", 6000, 4200, 200, 500, {{900, 1500, 1800, 900}, {3600, 1500, 1800, 900}}, 1039458},
        {"a door and a window", 6000, 4200, 200, 500, {{700, 1000, 2700, 0}, {3000, 1800, 1800, 900}}, 1042178},
        {"coupled walls, deep lintel", 6000, 4200, 200, 500, {{2400, 1200, 2400, 0}}, 2297822},
        {"coupled walls, shallow lintel", 6000, 4200, 200, 500, {{2400, 1200, 3600, 0}}, 1852932},
        {"door 1500 in a 4000 grid", 4000, 4200, 200, 500, {{1250, 1500, 2700, 0}}, 859622},
    };
    return cases;
}

// Each wall by formula within 10 % of plane stress and by finite elements
// within 3 %, with the boundary-column switch (1108) on and off: the frame
// storey's columns are its walls' flanges either way, in both routes. The
// storey by formula: in X the wall (its two columns are its flanges), in Y
// the two columns on their own, 500^4 / 4200^3 x 30000 = 25307.8 kN/m in
// bending, over 1 + 2.88 x 500^2 / 4200^2 = 1.040816 for shear (G = E /
// 2.4, shear factor 1.2): 24315.3 kN/m each, as the finite-element route's
// column members.
TEST_F(FrameWalls, EachWallByBothRoutesLiesNearPlaneStressWhateverTheBoundaryColumnSwitch) {
    const double column = 24315.3;
    for (const FrameWallCase& c : Cases()) {
        double formula[2] = {}, fea[2] = {};
        for (int bc : {1, 0}) {
            SCOPED_TRACE(std::string(c.name) + (bc ? "" : ", 1108 = 0"));
            ASSERT_NO_FATAL_FAILURE(Build(c, bc));
            qtBigWall* w = FrameWall();
            ASSERT_NE(w, nullptr);
            StiffnessStep(false);
            formula[bc] = Storey(0).GetStiffX(0);
            EXPECT_NEAR(formula[bc], w->CalcKForShearV() * 3.0e7, 1e-6 * formula[bc]);
            EXPECT_NEAR(Storey(0).GetStiffY(0), 2.0 * column, 0.1);
            EXPECT_NEAR(formula[bc] / c.planeStress, 1.0, 0.10);
            StiffnessStep(true);
            ASSERT_EQ(Global().GetWallStiffMethodUsed(), featest::kByFinite);
            fea[bc] = Storey(0).GetStiffX(0);
            EXPECT_NEAR(fea[bc] / c.planeStress, 1.0, 0.03);
            Restart();
        }
        EXPECT_NEAR(formula[0], formula[1], 1e-9 * formula[1]) << c.name;
        EXPECT_NEAR(fea[0], fea[1], 1e-9 * fea[1]) << c.name;
    }
}

}  // namespace
