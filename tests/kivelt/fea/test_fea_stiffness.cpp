// The finite-element wall stiffness of small buildings, from the host model
// through the mesher and the finite-element library to the stiffness of
// each small wall and storey, against values worked by hand or against the
// same wall built another way.
#include <GoxData/builder.h>
#include <Halvic/standin.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFeaRun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "fea_host.h"

namespace {

using featest::kByFinite;
using featest::kByFormula;

class FeaBuilding : public featest::FeaHost {
protected:
    void Run(GoxData::ModelBuilder& b, bool byFea = true) {
        ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
        StiffnessStep(byFea);
    }

    // Every small wall's stiffness of storey 0, by the middle of the wall.
    static std::map<std::pair<long, long>, double> WallStiffnesses() {
        std::map<std::pair<long, long>, double> k;
        for (const qtSmallWall& s : *Storey().GetSmallWallVector()) {
            const gePoint2d a = s.GetStartPt(), c = s.GetEntPt();
            k[{std::lround((a.x + c.x) / 2.0), std::lround((a.y + c.y) / 2.0)}] = s.GetStiffness();
        }
        return k;
    }
};

// A building of two rooms, 12000 x 5000, walls 240 thick, one storey of
// 3000 mm. The front line (y = 0) is two grids meeting at the cross wall at
// x = 6000; its first grid carries a window of 1500 x `width` at `offset`
// from (0, 0), drawn from (0, 0) or, reversed, from (6000, 0).
void TwoRooms(GoxData::ModelBuilder& b, bool frontReversed, double offset, double width) {
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 5000), e = b.Joint(0, 5000);
    const int f = b.Joint(12000, 0), g = b.Joint(12000, 5000);
    if (frontReversed)
        b.Wall(c, a, 240).Window(6000.0 - offset - width, width);
    else
        b.Wall(a, c, 240).Window(offset, width);
    b.Wall(c, f, 240);
    b.Wall(f, g, 240);
    b.Wall(g, d, 240);
    b.Wall(d, e, 240);
    b.Wall(e, a, 240);
    b.Wall(c, d, 240);
    b.Storeys(1, 0, 3000);
}

// A grid drawn against its wall line gives its piers the shares of the same
// grid drawn with it: the pier IDs of a part and the slender-pier rule are
// taken in the frame's direction. Piers of 600 and 3600 mm beside an 1800 mm
// window; piers of 360 mm (1500 / 360 = 4.2: taken into the opening) and
// 1000 mm beside a 4640 mm window.
TEST_F(FeaBuilding, AGridDrawnAgainstItsLineSharesAsOneDrawnWithIt) {
    struct Case {
        double offset, width;
        double pierX;  // middle of the first pier that must keep its share
    } const cases[] = {{600.0, 1800.0, 300.0}, {360.0, 4640.0, 5500.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.width);
        std::map<std::pair<long, long>, double> k[2];
        double storeyK[2] = {};
        double pier[2] = {}, formula[2] = {};
        for (int rev = 0; rev < 2; ++rev) {
            Restart();
            GoxData::ModelBuilder b;
            TwoRooms(b, rev == 1, c.offset, c.width);
            ASSERT_NO_FATAL_FAILURE(Run(b));
            ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
            k[rev] = WallStiffnesses();
            storeyK[rev] = Storey().GetStiffX(0);
            const qtSmallWall& p = WallAt(c.pierX, 0.0);
            pier[rev] = p.GetStiffness();
            formula[rev] = FormulaStiffnessOfFeaUnits(Storey(), p);
        }
        ASSERT_EQ(k[0].size(), k[1].size());
        for (const auto& [at, value] : k[0]) {
            ASSERT_TRUE(k[1].count(at)) << at.first << "," << at.second;
            EXPECT_NEAR(k[1][at], value, 1e-6 * value) << at.first << "," << at.second;
        }
        EXPECT_NEAR(storeyK[1], storeyK[0], 1e-6 * storeyK[0]);
        // The pier has a finite-element value of its own, not its formula's.
        EXPECT_NE(pier[0], formula[0]);
        EXPECT_NE(pier[1], formula[1]);
    }
}

// A box of 6000 x 5000, walls 240 thick, one storey of `height` mm.
void Box(GoxData::ModelBuilder& b, double height = 3000.0) {
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 5000), e = b.Joint(0, 5000);
    b.Wall(a, c, 240);
    b.Wall(c, d, 240);
    b.Wall(d, e, 240);
    b.Wall(e, a, 240);
    b.Storeys(1, 0, height);
}

// The strip height reaches the mesher to the millimetre: a strip of 2912.5
// keeps every node of its top edge at the top (a node lost there would
// leave the wall above it free: a third of the stiffness went so). Its
// stiffness lies between those of 2912 and 2913 (the mesher takes it as
// 2913).
TEST_F(FeaBuilding, AStripHeightOfHalfAMillimetreKeepsItsTopNodes) {
    double k[3] = {};
    const double heights[3] = {2912.0, 2912.5, 2913.0};
    for (int i = 0; i < 3; ++i) {
        Restart();
        GoxData::ModelBuilder b;
        Box(b, heights[i]);
        ASSERT_NO_FATAL_FAILURE(Run(b));
        ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
        k[i] = Storey().GetStiffX(0);
    }
    EXPECT_GT(k[0], k[2]);
    EXPECT_GE(k[0], k[1]);
    EXPECT_GE(k[1], k[2]);
}

// An arc wall meshed as two panels joined along their common edge is the
// arc wall in one panel: the panels stand side by side along the arc, where
// the strip's outline puts them.
TEST_F(FeaBuilding, AnArcWallInTwoPanelsIsTheArcWallInOne) {
    double k[2] = {};
    for (int split = 0; split < 2; ++split) {
        Restart();
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 5000), e = b.Joint(0, 5000);
        // The arc about (3000, 4000), radius 5000, bulging to y = -1000.
        if (split) {
            const int m = b.Joint(3000, -1000);
            b.ArcWall(a, m, 3000, 4000, 240);
            b.ArcWall(m, c, 3000, 4000, 240);
        } else {
            b.ArcWall(a, c, 3000, 4000, 240);
        }
        b.Wall(c, d, 240);
        b.Wall(d, e, 240);
        b.Wall(e, a, 240);
        b.Storeys(1, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(Run(b));
        ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
        k[split] = WallAt(3000, -1000).GetStiffness();
    }
    EXPECT_GT(k[0], 0.0);
    EXPECT_NEAR(k[1], k[0], 0.01 * k[0]);
}

// A column is counted once. The C30 240 x 240 column at the box's corner
// (6000, 0) stands in the front wall and in the side wall: it is part of
// both walls' strips and no member of its own, so the storey in X and in Y
// rises by just what the wall at the corner rises, and the other walls keep
// theirs. As a member beside the masonry meshed through its footprint it
// added its own 12 E I / (L^3 (1 + phi)) = 3619.68 kN/m on top of the walls
// (a column in no wall still does: TieColumns.OnlyAColumnInNoWallOfItsFrame-
// IsAMember); within the wall it stiffens the wall's section far more.
TEST_F(FeaBuilding, AColumnIsCountedOnce) {
    double kx[2] = {}, ky[2] = {};
    std::map<std::pair<long, long>, double> walls[2];
    for (int col = 0; col < 2; ++col) {
        Restart();
        GoxData::ModelBuilder b;
        Box(b);
        if (col)
            b.Column(b.Joint(6000, 0), 240, 240).Concrete(30);
        ASSERT_NO_FATAL_FAILURE(Run(b));
        ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
        kx[col] = Storey().GetStiffX(0);
        ky[col] = Storey().GetStiffY(0);
        walls[col] = WallStiffnesses();
    }
    ASSERT_EQ(walls[0].size(), walls[1].size());
    const std::pair<long, long> front{3000, 0}, side{6000, 2500};
    const double frontRise = walls[1][front] - walls[0][front], sideRise = walls[1][side] - walls[0][side];
    EXPECT_NEAR(kx[1] - kx[0], frontRise, 1e-6 * kx[0]);
    EXPECT_NEAR(ky[1] - ky[0], sideRise, 1e-6 * ky[0]);
    EXPECT_GT(frontRise, 3619.68);
    EXPECT_GT(sideRise, 3619.68);
    for (const auto& [at, k] : walls[0]) {
        if (at != front && at != side) {
            EXPECT_NEAR(walls[1][at], k, 1e-6 * k) << at.first << "," << at.second;
        }
    }
}

// The end pier reaches the wall's outer face: the front wall of the box,
// 6000 between the axes of the side walls, stands 6240 long between their
// outer faces and is as stiff as a free wall 6240 long.
TEST_F(FeaBuilding, AnEndPierReachesTheOuterFaceOfTheCrossWall) {
    double k[2] = {};
    for (int free = 0; free < 2; ++free) {
        Restart();
        GoxData::ModelBuilder b;
        if (free) {
            // The same wall standing clear of the others.
            b.Wall(b.Joint(-120, 0), b.Joint(6120, 0), 240);
            const int c = b.Joint(1000, 1000), d = b.Joint(5000, 1000), e = b.Joint(5000, 5000), f = b.Joint(1000, 5000);
            b.Wall(c, d, 240);
            b.Wall(d, e, 240);
            b.Wall(e, f, 240);
            b.Wall(f, c, 240);
            b.Storeys(1, 0, 3000);
        } else {
            Box(b);
        }
        ASSERT_NO_FATAL_FAILURE(Run(b));
        ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
        const qtSmallWall& w = WallAt(3000, 0);
        EXPECT_DOUBLE_EQ(w.GetLength(), 6240.0);
        k[free] = w.GetStiffness();
    }
    EXPECT_GT(k[0], 0.0);
    EXPECT_NEAR(k[0], k[1], 1e-6 * k[1]);
}

// A strengthened wall is stiffer by its factor eta_k in the finite-element
// model as in the formula: a cement-mortar layer of 40 mm on one face of
// the box's side wall (one wall in its frame, so its whole frame is that
// much stiffer). The layer earns the factor on M2.5 masonry (JGJ 116-2009
// 5.3.2).
TEST_F(FeaBuilding, AStrengthenedWallIsStifferByItsFactor) {
    double k[2] = {}, eta = 1.0;
    for (int strengthened = 0; strengthened < 2; ++strengthened) {
        Restart();
        GoxData::ModelBuilder b;
        Box(b);
        ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
        const_cast<qtSmallWall&>(WallAt(0, 2500)).SetUserMat(2.5, 10.0);
        if (strengthened) {
            ASSERT_NO_FATAL_FAILURE(StrengthenWithMortarLayer(const_cast<qtSmallWall&>(WallAt(0, 2500))));
        }
        StiffnessStep();
        ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
        k[strengthened] = WallAt(0, 2500).GetStiffness();

        eta = WallAt(0, 2500).GetEtaK();
    }
    EXPECT_GT(eta, 1.05);
    EXPECT_NEAR(k[1], eta * k[0], 1e-6 * k[1]);
}

// The storey-by-storey route: a storey whose mesher input cannot be written
// takes the formula, says so, and the building reports the formula.
TEST_F(FeaBuilding, AStoreyWhoseMesherInputIsNotWrittenTakesTheFormula) {
    GoxData::ModelBuilder b;
    Box(b);
    ASSERT_NO_FATAL_FAILURE(Run(b, false));
    const std::map<std::pair<long, long>, double> formula = WallStiffnesses();
    // A folder where the mesher input would go.
    std::filesystem::create_directory(dir / "ruvQTMesh.dat");
    qtGlobalData::SetTestFlag(2, 0);
    console.Clear();
    StiffnessStep();
    EXPECT_TRUE(Printed(L"不能写出网格划分数据ruvQTMesh.dat（同名的是文件夹），墙刚度按公式计算。"));
    EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
    EXPECT_EQ(WallStiffnesses(), formula);
}

// The mesh result is read mesh by mesh and each frame's model written as
// soon as its meshes are in: a result refused near its end, after the
// models of the earlier frames were written, leaves no model file, and the
// building takes the formula as for a result refused at its start.
TEST_F(FeaBuilding, AMeshResultRefusedAfterTheFirstFramesLeavesNoModelFile) {
    struct Case {
        const char* name;
        std::function<void(std::string&)> damage;
        const wchar_t* said;
    };
    const Case cases[] = {
        {"text after the last mesh", [](std::string& t) { t += "x\r\n"; }, L"最后一个墙片之后还有内容"},
        {"the last element line lost",
         [](std::string& t) { t.erase(t.rfind('\n', t.size() - 2) + 1); },
         L"文件在记录中间结束"},
        {"the last element's node 0",
         [](std::string& t) { t.replace(t.rfind(',') + 1, std::string::npos, "0\r\n"); },
         L"单元的结点不是本墙片的结点"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GoxData::ModelBuilder b;
        Box(b);
        ASSERT_NO_FATAL_FAILURE(Run(b, false));
        const std::map<std::pair<long, long>, double> formula = WallStiffnesses();
        halvicSetAfterResult([&](const std::filesystem::path& path) {
            std::ifstream in(path, std::ios::binary);
            std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            in.close();
            c.damage(text);
            std::ofstream(path, std::ios::binary | std::ios::trunc) << text;
        });
        qtGlobalData::SetTestFlag(2, 1);  // the whole-model run
        console.Clear();
        StiffnessStep();
        halvicSetAfterResult(nullptr);
        EXPECT_TRUE(Printed(L"网格划分结果文件ruvQTMeshResult.dat"));
        EXPECT_TRUE(Printed(c.said));
        EXPECT_TRUE(Printed(L"墙刚度按公式计算。"));
        EXPECT_FALSE(std::filesystem::exists(ModelPath()));
        EXPECT_EQ(Global().GetWallStiffMethodUsed(), kByFormula);
        EXPECT_EQ(WallStiffnesses(), formula);
        Restart();
    }
}

}  // namespace
