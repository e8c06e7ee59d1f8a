// The bottom-frame example meets GB 50011-2010 clause 7.1.8 by the model's
// own stiffness: the first brick storey is 1.0 to 2.5 times as stiff as the
// frame storey in X and in Y (intensity 7, one frame storey), with the
// storeys' masonry grades as the project gives them.
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtTower.h>

#include <gtest/gtest.h>

#include "../model/test_project_fixture.h"

namespace {

class ExampleStiffnessRatio : public projecttest::ProjectHost {};

TEST_F(ExampleStiffnessRatio, BottomFrameExampleIsWithinClause718) {
    OpenExample("bottom-frame");
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    Project().GetMatGradesFromPre(0, 0, 0);
    Global().CoverDataFromGox();
    Global().SetTowIDParas();
    Project().SetCalcWallStiffByFinite(0);
    ASSERT_EQ(Project().GetStructType(), qtProject::kTypeBottomFrame);
    ASSERT_EQ(Project().GetFramNum(), 1);
    for (qtFloor& f : *Global().GetFloorVector()) {
        for (qtSmallWall& s : *f.GetSmallWallVector()) s.CalcStiffness(1);
        for (qtBigWall& w : *f.GetBigWallVector()) w.CalcStiffness(1);
        f.CalcKForGDB();
    }
    qtTower& tower = *Global().GetTower(0);
    ASSERT_EQ(tower.GetFrameFloorNum(), 1);
    // The first brick storey is laid in M10 with MU10 bricks: Ec / Em =
    // 30000 / (1600 x 1.89) for the C30 frame walls.
    EXPECT_NEAR(tower.GetEModularRatio(), 3.0e4 / (1600.0 * 1.89), 1e-3);
    const double limit = KiveltFun::GetGDBMax();
    EXPECT_EQ(limit, 2.5);
    for (const double ratio : {tower.GetGDBX(), tower.GetGDBY()}) {
        EXPECT_GE(ratio, 1.0);
        EXPECT_LE(ratio, limit);
    }
}

}  // namespace
