// The line of the strengthened-wall block that says why a steel-mesh layer
// earns nothing: the mesh is judged direction by direction, as the factor
// (qtJGType::IsMeshQualified), so a mesh whose horizontal bars stand 5000 mm
// apart is named, and one whose bars all qualify is not.
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

using projecttest::ProjectHost;

class MeshBarsReport : public ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        Project().SetJDJG(1);
        Project().SetJGModel(1);
        Project().SetSeismIntensity(30202);
    }

    // One storey with one 240 brick wall carrying a steel-mesh layer of
    // 35 mm on both faces, with these bars; the wall earned no factor (as
    // a wall on M10 mortar, where the table gives nothing).
    std::vector<std::wstring> Block(int vDia, int vDist, int hDia, int hDist) {
        int rows[qtJGType::kMaxRows][qtJGType::kRowSize] = {{1, 35, 5, 20, vDia, vDist, 0, hDia, hDist, 0}};
        Global().SetJGType(rows, 1);
        std::vector<qtFloor> floors(1);
        floors[0].SetIndex(0);
        floors[0].SetTowerIDVector({0});
        floors[0].ResizeTowerLists();
        Global().SetFloorVector(floors);
        qtSmallWall w;
        w.SetFloorID(0);
        w.SetMatType(1);
        w.SetJGType(1, 3);
        (*Global().GetFloorVector())[0].SetSmallWallVector({w});
        Global().SetDataOwner();
        Global().SetJDJGModelType(1);
        CStringArray lines;
        (*Global().GetFloorVector())[0].GetSmallWallVector()->front().OutputQTDetailJDJG(lines, 1);
        std::vector<std::wstring> out;
        for (INT_PTR i = 0; i < lines.GetSize(); ++i)
            out.emplace_back(lines[i].GetString());
        return out;
    }
    static bool Has(const std::vector<std::wstring>& lines, const std::wstring& part) {
        for (const auto& l : lines)
            if (l.find(part) != std::wstring::npos)
                return true;
        return false;
    }
};

TEST_F(MeshBarsReport, TheReasonLineJudgesEachDirectionByItsOwnBars) {
    const std::wstring bars = L"无加固提高：钢筋网钢筋直径小于6mm或间距大于300mm";
    struct Case {
        const char* what;
        std::array<int, 4> bars;  // vertical diameter, spacing, horizontal diameter, spacing
        bool named;
    };
    const Case cases[] = {
        {"6@300 both ways", {6, 300, 6, 300}, false},
        {"horizontal at 5000", {6, 300, 6, 5000}, true},
        {"vertical at 5000", {6, 5000, 6, 300}, true},
        {"thin horizontal bars", {8, 100, 5, 300}, true},
        {"no horizontal bars", {6, 300, 0, 0}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const auto lines = Block(c.bars[0], c.bars[1], c.bars[2], c.bars[3]);
        ASSERT_TRUE(Has(lines, L"加固后墙肢抗震鉴定结果"));
        EXPECT_EQ(Has(lines, bars), c.named);
        // A qualified mesh that earns nothing says why by the mortar.
        EXPECT_EQ(Has(lines, L"无增强系数"), !c.named);
    }
}

}  // namespace
