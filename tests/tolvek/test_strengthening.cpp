// Strengthening types, their placement on small walls, their removal and
// reset, and the storey copy dialog, driven as the user drives them: the
// dialogs through the modal hook, picks from the console's queue.
#include <RUVGridView/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtSmallWall.h>

#include <TolvekStrengthening.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <functional>

#include "TolvekFixture.h"

namespace {

namespace fs = std::filesystem;
using tolvektest::TolvekHost;

using Record = std::array<int, 10>;

class Strengthening : public TolvekHost {
protected:
    struct Box {
        std::wstring text, caption;
        UINT type;
    };
    void SetUp() override {
        TolvekHost::SetUp();
        winSetMessageBoxHandler([this](std::wstring_view text, std::wstring_view caption, UINT type) {
            boxes.push_back({std::wstring(text), std::wstring(caption), type});
            return (type & MB_TYPEMASK) == MB_YESNO ? IDYES : IDOK;
        });
    }
    void TearDown() override {
        winSetMessageBoxHandler({});
        TolvekHost::TearDown();
    }
    // A message box with that text (and caption, when given) was shown.
    bool Boxed(const std::wstring& text, const wchar_t* caption = nullptr) const {
        for (const Box& b : boxes)
            if (b.text == text && (!caption || b.caption == caption))
                return true;
        return Asked(text);  // the command service's message box
    }
    std::vector<Box> boxes;

    // The example opened as a strengthening model (appraisal switch 1801
    // and strengthening model 1818 on), the existing building appraised
    // first: a strengthening model is calculated against its appraisal.
    void OpenStrengtheningModel(const std::string& example) {
        OpenStrengtheningModelOf(fs::path("examples") / example / "building.json");
    }
    void OpenStrengtheningModelOf(const fs::path& model) {
        ASSERT_NO_FATAL_FAILURE(OpenModel(model));
        ruvspara::Set(1801, 1);
        ruvSParaSave();
        EnterTab();
        ASSERT_TRUE(Project().IsJDJG());
        ASSERT_TRUE(Run(L"CalcQT"));
        ruvspara::Set(1818, 1);
        ruvSParaSave();
        LeaveTab();
        EnterTab();
        ASSERT_GT(Global().GetJDJGModelType(), 0);
        StrengtheningTypeTable() = JGTypeTable();
    }

    // The types dialog, each time it shows, is worked by the next function
    // of the list, which returns the button to press (IDCANCEL: 退出).
    void WorkTypesDialog(std::vector<std::function<int(CDialog&)>> steps) {
        m_steps = std::move(steps);
        m_next = 0;
        AfxSetModalHook([this](CDialog& d, UINT id, int round) -> int {
            if (round > 0)
                return IDCANCEL;
            if (id != IDD_JG_TYPE || m_next >= m_steps.size())
                return IDOK;
            return m_steps[m_next++](d);
        });
    }

    // "JGSet" places the first type of the list on both faces of the walls
    // picked at `picks`, then leaves the dialog.
    void PlaceFirstTypeOnBothFaces(const std::vector<gePoint2d>& picks) {
        WorkTypesDialog({[](CDialog& d) {
                             AfxClickDlgItem(d, CDlgJGType::IDC_BOTH_FACES);
                             EXPECT_TRUE(AfxSelectListRows(d, CDlgJGType::IDC_LIST, {0}));
                             AfxClickDlgItem(d, CDlgJGType::IDC_PLACE);
                             return 0;
                         },
                         [](CDialog&) { return static_cast<int>(IDCANCEL); }});
        for (const gePoint2d& p : picks)
            console.PushPickAt(p);
        console.PushPickEnd(kQoiInputNone);  // back to the dialog
    }


    static void SetModelTypes(const std::vector<Record>& records) {
        int rows[20][10] = {};
        for (size_t i = 0; i < records.size(); ++i)
            std::memcpy(rows[i], records[i].data(), sizeof rows[i]);
        Global().SetJGType(rows, static_cast<int>(records.size()));
        ASSERT_EQ(ModelTypes().size(), records.size());
        Global().SaveUserSet2File();  // a conversion reads the types back
    }

    static CListCtrl* List(CDialog& d) { return dynamic_cast<CListCtrl*>(d.GetDlgItem(CDlgJGType::IDC_LIST)); }

    static std::vector<qtSmallWall*> WallsWithType(int id) {
        std::vector<qtSmallWall*> out;
        for (qtFloor& f : *Global().GetFloorVector())
            for (qtSmallWall& w : *f.GetSmallWallVector())
                if (w.GetJGTypeID() == id)
                    out.push_back(&w);
        return out;
    }

    static gePoint2d Mid(const qtSmallWall& w) {
        return gePoint2d((w.GetStartPt().x + w.GetEntPt().x) / 2, (w.GetStartPt().y + w.GetEntPt().y) / 2);
    }

    std::vector<std::function<int(CDialog&)>> m_steps;
    size_t m_next = 0;
};

// Cement mortar M10 20 mm; a steel-mesh mortar layer; a concrete slab wall.
// The model hands a cement-mortar layer's bar classes back as 0.
const Record kMortar{0, 20, 5, 20, 0, 0, 0, 0, 0, 0};
const Record kMesh{1, 35, 5, 20, 6, 300, 0, 6, 300, 0};
const Record kSlab{2, 80, 1, 25, 8, 150, 0, 6, 200, 0};

TEST_F(Strengthening, TheTypesDialogAppliesTheConstructionRules) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel("brick-residence"));
    WorkTypesDialog({[this](CDialog& d) {
        // With no type yet: the defaults of a concrete slab wall.
        auto* self = dynamic_cast<CDlgJGType*>(&d);
        EXPECT_NE(self, nullptr);
        CString text;
        d.GetDlgItemText(CDlgJGType::IDC_THICK, text);
        EXPECT_EQ(text, CString(L"80"));

        struct Case {
            const char* what;
            int method, material;
            const wchar_t* thick;
            const wchar_t* message;  // null: no message
            size_t count;            // types afterwards
        };
        const Case cases[] = {
            {"cement mortar with C20", 0, 1, L"20", L"加固方法与面层材料强度不符!", 0},
            {"steel mesh with C35", 1, 4, L"35", L"加固方法与面层材料强度不符!", 0},
            {"slab wall with M10", 2, 5, L"80", L"加固方法与面层材料强度不符!", 0},
            {"cement mortar 19 mm", 0, 5, L"19", L"面层厚度不够，宜≥20mm!", 0},
            {"cement mortar M10 20 mm", 0, 5, L"20", nullptr, 1},
            {"the same again", 0, 5, L"20", L"该类型已添加!", 1},
            {"steel mesh 29 mm", 1, 5, L"29", L"面层厚度不够，宜≥30mm!", 1},
            {"slab wall 35 mm", 2, 1, L"35", L"板墙厚度不够，宜≥60mm! 最小为40mm!", 1},
            {"slab wall 50 mm: warned, added", 2, 1, L"50", L"板墙厚度不够，宜≥60mm! 最小为40mm!", 2},
        };
        for (const Case& c : cases) {
            SCOPED_TRACE(c.what);
            boxes.clear();
            AfxSelectDlgItem(d, CDlgJGType::IDC_METHOD, c.method);
            AfxSelectDlgItem(d, CDlgJGType::IDC_MATERIAL, c.material);
            AfxTypeDlgItemText(d, CDlgJGType::IDC_THICK, c.thick);
            AfxClickDlgItem(d, CDlgJGType::IDC_NEW);
            if (c.message)
                EXPECT_TRUE(Boxed(c.message));
            else
                EXPECT_TRUE(boxes.empty());
            EXPECT_EQ(ModelTypes().size(), c.count);
            EXPECT_EQ(List(d)->GetItemCount(), static_cast<int>(c.count));
        }
        // Bars: 5 mm is too thin, 310 mm too far apart.
        AfxSelectDlgItem(d, CDlgJGType::IDC_METHOD, 1);
        AfxTypeDlgItemText(d, CDlgJGType::IDC_V_DIA, L"5");
        console.Clear();
        AfxClickDlgItem(d, CDlgJGType::IDC_NEW);
        EXPECT_TRUE(Boxed(L"钢筋直径至少为6mm!"));
        AfxTypeDlgItemText(d, CDlgJGType::IDC_V_DIA, L"6");
        AfxTypeDlgItemText(d, CDlgJGType::IDC_V_SPACE, L"310");
        AfxClickDlgItem(d, CDlgJGType::IDC_NEW);
        EXPECT_TRUE(Boxed(L"钢筋网间距不宜超过300mm!"));
        EXPECT_EQ(ModelTypes().size(), 2u);

        // "修改" on the mortar layer as shown: nothing changed.
        EXPECT_TRUE(AfxSelectListRows(d, CDlgJGType::IDC_LIST, {0}));
        d.GetDlgItemText(CDlgJGType::IDC_THICK, text);
        EXPECT_EQ(text, CString(L"20"));
        console.Clear();
        AfxClickDlgItem(d, CDlgJGType::IDC_CHANGE);
        EXPECT_TRUE(Boxed(L"未作任何修改!", L"警告"));
        // 25 mm: changed.
        AfxTypeDlgItemText(d, CDlgJGType::IDC_THICK, L"25");
        AfxClickDlgItem(d, CDlgJGType::IDC_CHANGE);
        EXPECT_TRUE(Boxed(L"修改成功!", L"提示"));
        return static_cast<int>(IDCANCEL);
    }});
    EXPECT_TRUE(Run(L"JGSet"));
    const std::vector<Record> types = ModelTypes();
    ASSERT_EQ(types.size(), 2u);
    EXPECT_EQ(types[0], (Record{0, 25, 5, 20, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(types[1], (Record{2, 50, 1, 25, 8, 150, 0, 6, 200, 0}));
}

TEST_F(Strengthening, DeletingATypeMovesTheLaterOnesUpOnListAndWalls) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel("brick-residence"));
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_NO_FATAL_FAILURE(SetModelTypes({kMortar, kMesh, kSlab}));
    std::vector<qtSmallWall>& walls = *Global().GetFloor(0)->GetSmallWallVector();
    ASSERT_GE(walls.size(), 3u);
    walls[0].SetJGType(1, 1);
    walls[1].SetJGType(2, 3);
    walls[2].SetJGType(3, 2);
    WorkTypesDialog({[](CDialog& d) {
        EXPECT_TRUE(AfxSelectListRows(d, CDlgJGType::IDC_LIST, {1}));
        AfxClickDlgItem(d, CDlgJGType::IDC_DELETE);  // the question is consented to
        EXPECT_EQ(List(d)->GetItemCount(), 2);
        return static_cast<int>(IDCANCEL);
    }});
    EXPECT_TRUE(Run(L"JGSet"));
    EXPECT_TRUE(Boxed(L"被删除的构件将自动从各层中删除，并不能恢复，请确认是否删除", L"警告"));
    EXPECT_EQ(ModelTypes(), (std::vector<Record>{kMortar, kSlab}));
    EXPECT_EQ(walls[0].GetJGTypeID(), 1);
    EXPECT_EQ(walls[1].GetJGTypeID(), -1);
    EXPECT_EQ(walls[1].GetJGLoc(), 0);
    EXPECT_EQ(walls[2].GetJGTypeID(), 2);
    EXPECT_EQ(walls[2].GetJGLoc(), 2);
}

TEST_F(Strengthening, ATwentyFirstTypeIsRefused) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel("brick-residence"));
    std::vector<Record> twenty;
    for (int i = 0; i < 20; ++i)
        twenty.push_back(Record{0, 20 + i, 5, 20, 0, 0, 0, 0, 0, 0});
    ASSERT_NO_FATAL_FAILURE(SetModelTypes(twenty));
    WorkTypesDialog({[](CDialog& d) {
        EXPECT_EQ(List(d)->GetItemCount(), 20);
        AfxSelectDlgItem(d, CDlgJGType::IDC_METHOD, 0);
        AfxTypeDlgItemText(d, CDlgJGType::IDC_THICK, L"50");
        AfxClickDlgItem(d, CDlgJGType::IDC_NEW);
        EXPECT_EQ(List(d)->GetItemCount(), 20);
        return static_cast<int>(IDCANCEL);
    }});
    EXPECT_TRUE(Run(L"JGSet"));
    EXPECT_TRUE(Boxed(L"加固类型最多20种，不能再添加!"));
    EXPECT_EQ(ModelTypes(), twenty);
}

TEST_F(Strengthening, PlacedTypesAndTheirResetSurviveANewCalculation) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel("brick-residence"));
    ASSERT_TRUE(Run(L"CalcAll"));
    Global().SetDrawFlag(4);
    Global().SetCurrentFloorID(0);
    ASSERT_NO_FATAL_FAILURE(SetModelTypes({kMortar}));
    // Two walls of storey 1 on the plan: x = 0 and x = 3300, 0 to 4800.
    PlaceFirstTypeOnBothFaces({{0, 2400}, {3300, 2400}});
    EXPECT_TRUE(Run(L"JGSet"));
    EXPECT_EQ(Global().GetDrawFlag(), 4);  // the drawing type is put back
    std::vector<qtSmallWall*> placed = WallsWithType(1);
    ASSERT_EQ(placed.size(), 2u);
    for (const qtSmallWall* w : placed) {
        EXPECT_EQ(w->GetJGLoc(), 3);
        // The small walls on x = 0 and x = 3300 through the picked y = 2400.
        EXPECT_NEAR(w->GetStartPt().x, w->GetEntPt().x, 1.0);
        EXPECT_TRUE(std::abs(w->GetStartPt().x) < 1.0 || std::abs(w->GetStartPt().x - 3300) < 1.0);
        EXPECT_LE(std::min(w->GetStartPt().y, w->GetEntPt().y), 2400.0);
        EXPECT_GE(std::max(w->GetStartPt().y, w->GetEntPt().y), 2400.0);
    }
    EXPECT_TRUE(fs::exists(dir.Path() / "qtUserSet.dat"));
    ASSERT_TRUE(Run(L"CalcAll"));
    EXPECT_EQ(WallsWithType(1).size(), 2u);

    // A wall of storey 2 too; "当前层" clears storey 1 only.
    (*Global().GetFloor(1)->GetSmallWallVector())[0].SetJGType(1, 1);
    Global().ResetWall2JGData();
    Global().SaveJGData2File();
    AfxSetModalHook([](CDialog&, UINT id, int) {
        EXPECT_EQ(id, static_cast<UINT>(IDD_JG_RESET));
        return static_cast<int>(IDOK);
    });
    EXPECT_TRUE(Run(L"JGReset"));
    placed = WallsWithType(1);
    ASSERT_EQ(placed.size(), 1u);
    EXPECT_EQ(placed[0], &(*Global().GetFloor(1)->GetSmallWallVector())[0]);
    // "全楼": none left, also after a new calculation.
    AfxSetModalHook([](CDialog& d, UINT, int round) {
        if (round == 0)
            AfxClickDlgItem(d, CDlgJGReset::IDC_ALL);
        return static_cast<int>(IDOK);
    });
    EXPECT_TRUE(Run(L"JGReset"));
    EXPECT_TRUE(WallsWithType(1).empty());
    ASSERT_TRUE(Run(L"CalcAll"));
    EXPECT_TRUE(WallsWithType(1).empty());
    EXPECT_EQ(ModelTypes().size(), 1u);  // the type itself stays defined
}

// A layer placed between "CalcAll" and "JDCalc" of one session weighs on
// its wall and on its storey, as it does when "JDCalc" runs in a session of
// its own. tests/buildings/door-wall-two-storeys.json: one 6000 x 4000 room
// of 240 brick walls, two storeys of 3000 mm. Cement mortar 20 mm at
// 20 kN/m3 on both faces of the cross wall x = 6000 of storey 1, which has
// no opening: it runs 4000 between the axes and 4240 over the halves of the
// walls at its ends (its B*L), the storey's full height. By hand:
//   layer weight = 2 faces x 0.020 m x 4.240 m x 3.000 m x 20 kN/m3
//                = 10.176 kN (WWADD);
//   the wall's Ge = its Ge without the layer + 10.176;
//   sigma0 at half height carries half of the wall and its layer:
//     + 10.176 / 2 = 5.088 kN on 0.240 x 4.240 = 1.0176 m2, + 5.0 kN/m2;
//   storey 1: added weight 10.176 kN, Ge + 0.5 x 10.176 = + 5.088 kN.
TEST_F(Strengthening, ALayerPlacedInTheSessionWeighsOnItsWallAndStorey) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModelOf(fs::path("tests") / "buildings" / "door-wall-two-storeys.json"));
    ASSERT_TRUE(Run(L"CalcAll"));
    Global().SetCurrentFloorID(0);
    qtSmallWall* wall = WallAt(6000, 0);
    ASSERT_NE(wall, nullptr);
    ASSERT_NEAR(wall->GetLength(), 4240.0, 0.5);
    qtFloor& storey = *Global().GetFloor(0);
    const int tower = storey.GetTowerIDs().front();
    EXPECT_EQ(wall->GetAddWeight(), 0.0);
    EXPECT_EQ(storey.GetAddWeightOfTow(tower), 0.0);
    const double wallGe = wall->GetGe(), sigma0 = wall->GetSigma0(), storeyGe = storey.GetGe(tower);
    ASSERT_GT(wallGe, 0.0);

    ASSERT_NO_FATAL_FAILURE(SetModelTypes({kMortar}));
    PlaceFirstTypeOnBothFaces({{6000, 2000}});
    ASSERT_TRUE(Run(L"JGSet"));
    ASSERT_EQ(WallsWithType(1), std::vector<qtSmallWall*>{wall});
    ASSERT_EQ(wall->GetJGLoc(), 3);
    ASSERT_TRUE(Run(L"JDCalc"));

    // The wall objects of the conversion stay: "JDCalc" recalculates them.
    ASSERT_EQ(WallAt(6000, 0), wall);
    const double layer = 10.176;
    EXPECT_NEAR(wall->GetAddWeight(), layer, 1e-9);
    EXPECT_NEAR(wall->GetGe(), wallGe + layer, 1e-9);
    EXPECT_NEAR(wall->GetSigma0(), sigma0 + 5.0, 1e-9);  // kN/m2
    EXPECT_NEAR(storey.GetAddWeightOfTow(tower), layer, 1e-9);
    EXPECT_NEAR(storey.GetGe(tower), storeyGe + 0.5 * layer, 1e-9);
}

TEST_F(Strengthening, RemovalTakesTheTypeOffPickedWalls) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel("brick-residence"));
    ASSERT_TRUE(Run(L"CalcQT"));
    Global().SetCurrentFloorID(0);
    ASSERT_NO_FATAL_FAILURE(SetModelTypes({kMortar}));
    for (qtSmallWall& w : *Global().GetFloor(0)->GetSmallWallVector())
        w.SetJGType(1, 3);
    const size_t all = WallsWithType(1).size();
    console.PushPickAt({0, 2400});
    EXPECT_TRUE(Run(L"JGDel"));
    EXPECT_EQ(WallsWithType(1).size(), all - 1);
    EXPECT_EQ(console.Picks().front().prompt, L"请选择要删除的小片墙：");
}

TEST_F(Strengthening, AConcreteWallOfTheBottomFrameIsLeftUnchanged) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel("bottom-frame"));
    ASSERT_TRUE(Run(L"CalcQT"));
    ASSERT_NO_FATAL_FAILURE(SetModelTypes({kMortar}));
    // The first storey with a concrete small wall, and a masonry one of
    // that storey when there is one.
    qtSmallWall* concrete = nullptr;
    qtSmallWall* masonry = nullptr;
    int storey = -1;
    for (int i = 0; i < Global().GetFloorNum() && storey < 0; ++i) {
        for (qtSmallWall& w : *Global().GetFloor(i)->GetSmallWallVector())
            if (w.IsConcrete() && w.GetLength() > 1000) {
                concrete = &w;
                storey = i;
                break;
            }
    }
    ASSERT_GE(storey, 0) << "no concrete wall";
    for (qtSmallWall& w : *Global().GetFloor(storey)->GetSmallWallVector())
        if (!w.IsConcrete() && w.GetLength() > 1000 && !masonry)
            masonry = &w;
    Global().SetCurrentFloorID(storey);
    const int before = concrete->GetJGTypeID();
    WorkTypesDialog({[](CDialog& d) {
                         EXPECT_TRUE(AfxSelectListRows(d, CDlgJGType::IDC_LIST, {0}));
                         AfxClickDlgItem(d, CDlgJGType::IDC_PLACE);
                         return 0;
                     },
                     [](CDialog&) { return static_cast<int>(IDCANCEL); }});
    console.PushPickAt(Mid(*concrete));
    if (masonry)
        console.PushPickAt(Mid(*masonry));
    console.PushPickEnd(kQoiInputNone);
    EXPECT_TRUE(Run(L"JGSet"));
    EXPECT_EQ(concrete->GetJGTypeID(), before);
    EXPECT_EQ(concrete->GetJGLoc(), 0);
    if (masonry) {
        EXPECT_EQ(masonry->GetJGTypeID(), 1);  // the pick itself works
    }
    EXPECT_EQ(console.Picks().size(), masonry ? 3u : 2u);
}

TEST_F(Strengthening, OutsideAStrengtheningModelNothingOpens) {
    OpenExample("brick-residence");
    EnterTab();
    int shown = 0;
    AfxSetModalHook([&shown](CDialog&, UINT, int) {
        ++shown;
        return static_cast<int>(IDCANCEL);
    });
    for (const wchar_t* command : {L"JGSet", L"JGDel", L"JGReset", L"JGCopy"}) {
        SCOPED_TRACE(command);
        console.Clear();
        EXPECT_FALSE(Run(command));
        EXPECT_TRUE(PrintedPart(L"当前不是加固模型，请先到参数的鉴定加固页勾选鉴定加固，并指定为加固模型。") ||
                    Boxed(L"当前不是加固模型，请先到参数的鉴定加固页勾选鉴定加固，并指定为加固模型。"));
    }
    EXPECT_EQ(shown, 0);
}

TEST_F(Strengthening, TheCopyDialogOffersEveryOtherStoreyAndCopiesNothing) {
    ASSERT_NO_FATAL_FAILURE(OpenStrengtheningModel("brick-residence"));
    std::vector<int> chosen;
    AfxSetModalHook([&chosen](CDialog& d, UINT id, int round) {
        EXPECT_EQ(id, static_cast<UINT>(IDD_JG_COPY));
        auto* copy = dynamic_cast<CDlgJGCopy*>(&d);
        if (!copy || round > 0)
            return static_cast<int>(IDCANCEL);
        RUVGridView* grid = RUVGridFind(d, CDlgJGCopy::IDC_GRID);
        EXPECT_EQ(grid, &copy->m_grid);
        if (!grid)
            return static_cast<int>(IDCANCEL);
        // Six storeys: the title row and storeys 2 to 6, all checked.
        EXPECT_EQ(grid->GetGvAllRowCount(), 6);
        EXPECT_EQ(grid->GetGvCellText(0, 1), CString(L"楼层"));
        EXPECT_EQ(grid->GetGvCellText(1, 1), CString(L"第2层"));
        EXPECT_EQ(grid->GetGvCellText(5, 1), CString(L"第6层"));
        for (int r = 1; r < 6; ++r)
            EXPECT_EQ(grid->GetGvCheckBoxStat(r, 1), 1);
        EXPECT_EQ(grid->GetGvCheckBoxStat(0, 1), -1);  // the title has no box
        AfxClickDlgItem(d, CDlgJGCopy::IDC_INVERT);
        for (int r = 1; r < 6; ++r)
            EXPECT_EQ(grid->GetGvCheckBoxStat(r, 1), 0);
        AfxClickDlgItem(d, CDlgJGCopy::IDC_CHECK_ALL);
        EXPECT_TRUE(RUVGridToggleCheckBox(d, CDlgJGCopy::IDC_GRID, 2, 1));  // storey 3 off
        EXPECT_FALSE(RUVGridToggleCheckBox(d, CDlgJGCopy::IDC_GRID, 0, 1));
        AfxClickDlgItem(d, CDlgJGCopy::IDC_PART_COPY);
        AfxClickDlgItem(d, IDOK);
        chosen = copy->m_vChosen;
        EXPECT_EQ(copy->m_nMode, 1);
        return 0;
    });
    EXPECT_TRUE(Run(L"JGCopy"));
    EXPECT_EQ(chosen, (std::vector<int>{1, 3, 4, 5}));
    EXPECT_TRUE(PrintedPart(L"没有复制任何楼层"));
    // Clearing leaves nothing chosen.
    AfxSetModalHook([&chosen](CDialog& d, UINT, int round) {
        if (round > 0)
            return static_cast<int>(IDCANCEL);
        AfxClickDlgItem(d, CDlgJGCopy::IDC_CLEAR);
        AfxClickDlgItem(d, IDOK);
        chosen = dynamic_cast<CDlgJGCopy&>(d).m_vChosen;
        return 0;
    });
    EXPECT_TRUE(Run(L"JGCopy"));
    EXPECT_TRUE(chosen.empty());
}

}  // namespace
