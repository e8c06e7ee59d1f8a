// Picking on the result plan after redraws: the strengthening overlay makes
// its own picking set and line type current for every small wall; neither
// may stick to the host plan of the next redraw, or a pick on a plan wall
// would name the overlay's wall kind instead of the wall picked.
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtSmallWall.h>

#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

TEST_F(TolvekHost, WithTheStrengtheningOverlayTwoRedrawsStillLetAPlanWallBePicked) {
    OpenExample("brick-residence");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_TRUE(Run(L"ShowWallNo"));
    qtGlobalData& g = Global();
    g.GetProject().SetJDJG(1);
    g.SetShowJDType(1);
    ASSERT_EQ(g.GetShowJDType(), 1);
    g.SetCurrentFloorID(1);

    qtFloor* storey = g.GetFloor(1);
    ASSERT_NE(storey, nullptr);
    // The longest small wall of the storey: its midpoint lies on a plan wall
    // piece and far from any other wall. It gets a steel-mesh layer on both
    // faces, drawn by the overlay in a line type of its own.
    qtSmallWall* wall = nullptr;
    for (qtSmallWall& w : *storey->GetSmallWallVector())
        if (!wall || w.GetLength() > wall->GetLength())
            wall = &w;
    ASSERT_NE(wall, nullptr);
    ASSERT_GT(wall->GetLength(), 2000.0);
    qtJGType* mesh = qtJGType::CreateByType(qtJGType::kGJSJMC);
    mesh->SetID(1);
    g.GetJGType().push_back(mesh);
    wall->SetJGType(1, 3);
    g.Draw(0);
    g.Draw(0);
    int overlayLines = 0;
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        const qoiXData::Int* set = e->XData().Find(L"qtXData");
        if (set && set->size() == 4 && (*set)[0] == 128 && e->Type() == qoiEntity::Kind::Line) {
            EXPECT_EQ(e->LineTypeId(), GraphicFunc::GetLineTypeIDByName(L"点划线"));
            ++overlayLines;
        }
    }
    EXPECT_EQ(overlayLines, 2);
    const gePoint2d a = wall->GetStartPt(), b = wall->GetEntPt();
    const gePoint2d mid((a.x + b.x) / 2.0, (a.y + b.y) / 2.0);

    // No host plan entity carries a set of the module's own.
    int planWalls = 0, found = 0;
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        if (!e->XData().Find(L"STPLAN"))
            continue;
        EXPECT_EQ(e->XData().Find(L"qtXData"), nullptr);
        EXPECT_EQ(e->LineTypeId(), kQoiNullID);
        ++planWalls;
    }
    EXPECT_GT(planWalls, 0);
    // Nor do the wall labels drawn after the overlay of the first redraw take
    // its line type.
    int labels = 0;
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        const qoiXData::Int* set = e->XData().Find(L"qtXData");
        if (set && set->size() == 4 && ((*set)[0] == 4 || (*set)[0] == 8)) {
            EXPECT_EQ(e->LineTypeId(), kQoiNullID);
            ++labels;
        }
    }
    EXPECT_GT(labels, 0);
    for (qoiObjectID id : cmdmng::EntitiesAt(mid)) {
        const qoiEntity* e = cmdmng::DrawingEntity(id);
        if (!e || !e->XData().Find(L"STPLAN"))
            continue;
        qtFloor* f = nullptr;
        qtBigWall* bw = nullptr;
        qtSmallWall* sw = nullptr;
        qtLocPress* lp = nullptr;
        qtWallGHB* rec = nullptr;
        qtCol* col = nullptr;
        const int kind = KiveltFun::GetQTXDataType(id, gePoint3d(mid.x, mid.y, 0.0), f, bw, sw, lp, rec, col);
        if (kind == 0)
            continue;  // a column or a crossing wall near the point
        EXPECT_EQ(kind, 8);
        EXPECT_EQ(f, storey);
        EXPECT_EQ(sw, wall);
        ++found;
    }
    EXPECT_GE(found, 1);
}

}  // namespace
