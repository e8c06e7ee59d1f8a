// The project host of the finite-element tests on small buildings: the
// storey's small walls named by where they stand, the model file the run
// wrote, and a wall strengthened with a mortar layer.
#pragma once

#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include "../model/test_project_fixture.h"

namespace featest {

// The stiffness method the run used (qtGlobalData::GetWallStiffMethodUsed).
constexpr int kByFinite = 111201;
constexpr int kByFormula = 111202;

// The small wall of a storey whose middle lies nearest a point: the FE
// tests' way of naming a wall of a small building by where it stands.
inline const qtSmallWall& SmallWallAt(qtFloor& storey, double x, double y) {
    const qtSmallWall* best = nullptr;
    double bestD = 1e300;
    for (const qtSmallWall& s : *storey.GetSmallWallVector()) {
        const gePoint2d a = s.GetStartPt(), c = s.GetEntPt();
        const double d = std::hypot((a.x + c.x) / 2.0 - x, (a.y + c.y) / 2.0 - y);
        if (d < bestD) {
            bestD = d;
            best = &s;
        }
    }
    EXPECT_NE(best, nullptr);
    static const qtSmallWall none;
    return best ? *best : none;
}

class FeaHost : public projecttest::ProjectHost {
protected:
    void TearDown() override {
        qtGlobalData::SetTestFlag(2, 1);
        qtProcShow::TotalEnd();
        ProjectHost::TearDown();
    }

    // Starts again with an empty model object and host.
    void Restart() {
        TearDown();
        SetUp();
    }

    static qtFloor& Storey(int i = 0) { return *Global().GetFloor(i); }

    // The small wall of storey 0 whose middle lies nearest (x, y).
    static const qtSmallWall& WallAt(double x, double y) { return SmallWallAt(Storey(), x, y); }

    // The model file the run writes into the project folder.
    std::filesystem::path ModelPath() const { return dir / "ruvFiniteQT.txt"; }

    // Strengthens the wall with type 1, a cement-mortar layer 40 mm thick
    // (the dialog's row 40, 5, 20), in the building's strengthening model.
    static void StrengthenWithMortarLayer(qtSmallWall& wall) {
        Global().GetProject().SetJDJG(1);
        Global().GetProject().SetJGModel(1);
        Global().SetJDJGModelType(0);
        ASSERT_GT(Global().GetJDJGModelType(), 0);
        int row[qtJGType::kRowSize] = {qtJGType::kSNSJMC - 1, 40, 5, 20};
        qtJGType* type = qtJGType::CreateByType(qtJGType::kSNSJMC);
        ASSERT_EQ(type->SetData(row), 1);
        type->ID = 1;
        Global().GetJGType().push_back(type);
        wall.SetJGType(1, 1);
    }
};

}  // namespace featest
