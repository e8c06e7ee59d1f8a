// Masonry in fresh mortar (M0, GB 50003-2011 3.2.4) through the whole
// calculation ("CalcAll"), worked by hand, on tests/buildings/
// door-wall-two-storeys: a 6000 x 4000 room of 240 fired-brick walls, MU10,
// two storeys of 3000. Storey 1 is given M0 in each of the ways a grade is
// set. Its side wall on x = 6000 is one pier without an opening:
//
//   L = 4000 between the axes of the front and back walls + 2 x 120 (half
//   their thickness) = 4240; A = 240 x 4240 = 1,017,600 mm2 = 1.0176 m2
//   (>= 0.3 m2: no small-section factor); quality B.
//   f = 0.67 MPa = 670 kN/m2: MU10 at mortar strength 0, the zero column of
//   Table 3.2.1-1.
//   H = 3000, s = 4000 (front and back walls): H < s <= 2H, so H0 = 0.4 s
//   + 0.2 H = 1600 + 600 = 2200 (Table 5.1.3).
//   beta = H0 / h = 2200 / 240 = 9.16667; alpha = 0.009 for mortar strength
//   0 (D.0.1): phi = 1 / (1 + 0.009 x 84.02778) = 1 / 1.75625 = 0.569395.
//   Rn = phi f A = 0.569395 x 670 x 1.0176 = 388.209 kN.
//   Height-thickness of the wall's one stretch (S 4000): beta = H0 / (h +
//   0.01) = 2200 / 240.01 = 9.16628; [beta] = mu1 mu2 muc [beta]0 = 1 x 1
//   x 1 x 14 (Table 6.1.1 note 3: walls in fresh mortar 14).
//
// (Before, M0 gave f 0 and [beta] 0: Rn 0 and both checks failed on every
// wall in fresh mortar.)
//
// A unit grade that fired brick's table does not hold (MU5) typed into
// "SetMat" changes no picked wall and says why.
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWallGHB.h>
#include <win/standin.h>
#include <windows.h>

#include <TolvekWallDialogs.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <functional>
#include <string>

#include "FileBytes.h"
#include "TolvekFixture.h"

namespace {

namespace fs = std::filesystem;
using nlohmann::json;
using tolvektest::TolvekHost;

constexpr double kSideX = 6000.0;
// 1119: the record of storey 1 starts after the header of four values;
// storey, tower, M, MU, Cb, type.
constexpr size_t kStorey1M = 4 + 2;

class FreshMortarByHand : public TolvekHost {
protected:
    void TearDown() override {
        AfxSetModelessHook({});
        TolvekHost::TearDown();
    }

    // The test building edited, written to the project folder and opened.
    void Open(const std::function<void(json&)>& edit) {
        std::ifstream in(fs::path(std::getenv("MASONRY_SOURCE_DIR")) / "tests" / "buildings" /
                         "door-wall-two-storeys.json");
        json model = json::parse(in);
        edit(model);
        std::ofstream(dir / "building.json") << model.dump(1);
        ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
        ASSERT_NO_FATAL_FAILURE(OpenLoaded());
        EnterTab();
    }

    // "SetMat" with the grades typed into its dialog, then one pick on the
    // side wall of storey 1.
    void SetMat(const wchar_t* M, const wchar_t* MU) {
        AfxSetModelessHook([=](CDialog& dialog, UINT id) {
            if (id != IDD_MAT_SET)
                return;
            EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_M, M));
            EXPECT_TRUE(AfxTypeDlgItemText(dialog, CDlgMatSet::IDC_MU, MU));
        });
        Global().SetCurrentFloorID(0);
        console.PushPickAt(gePoint2d(kSideX, 2000.0));
        console.PushPickEnd();
        Run(L"SetMat");
        AfxSetModelessHook({});
    }

    // The pier of storey 1 on the side wall.
    static const qtSmallWall* SidePier() {
        for (const qtSmallWall& s : *Global().GetFloor(0)->GetSmallWallVector())
            if (std::fabs(s.GetStartPt().x - kSideX) < 1.0 && std::fabs(s.GetEntPt().x - kSideX) < 1.0)
                return &s;
        return nullptr;
    }
};

TEST_F(FreshMortarByHand, AWallInM0HasTheZeroColumnsStrengthAndAnAllowedRatioOf14) {
    auto walls = [](json& m) -> json& { return m["standardStoreys"][0]["walls"]; };
    struct Case {
        const char* name;
        std::function<void(json&)> edit;
        bool setMat;  // M0 given by "SetMat" on the pier
    };
    const Case cases[] = {
        {"1119 gives storey 1 M0", [](json& m) { m["parameters"]["1119"][kStorey1M] = 0.0; }, false},
        {"the wall's own mortar M0",
         [&](json& m) { walls(m)[1].update({{"mortar", "M0"}, {"block", "MU10"}}); }, false},
        {"the storey's masonry M0, no 1119",
         [](json& m) {
             m["parameters"].erase("1119");
             m["standardStoreys"][0]["masonry"]["mortar"] = "M0";
         },
         false},
        // The height-thickness stretch takes the mortar of its piers, the
        // user's among them (it took the host segments' and missed SetMat).
        {"SetMat M0 / MU10 on the pier", [](json&) {}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NO_FATAL_FAILURE(Open(c.edit));
        if (c.setMat) {
            ASSERT_TRUE(Run(L"CalcQT"));
            SetMat(L"M0", L"MU10");
        }
        ASSERT_TRUE(Run(L"CalcAll"));
        const qtSmallWall* pier = SidePier();
        ASSERT_NE(pier, nullptr);
        EXPECT_EQ(pier->GetMatGradeM(), 0.0);
        EXPECT_EQ(pier->GetMatGradeMu(), 10.0);
        EXPECT_NEAR(pier->GetArea(), 1017600.0, 1e-6);
        EXPECT_NEAR(pier->Getf(), 670.0, 1e-6);
        EXPECT_NEAR(pier->GetH0(), 2200.0, 1e-6);
        EXPECT_NEAR(pier->GetBeta(), 9.16667, 1e-5);
        EXPECT_NEAR(pier->GetResistanceN(), 388.209, 1e-3);
        EXPECT_EQ(pier->GetFv(), 0.0);
        const qtBigWall* wall = pier->GetBigWall();
        ASSERT_NE(wall, nullptr);
        ASSERT_EQ(wall->GetWallGHBVector().size(), 1u);
        const qtWallGHB& stretch = wall->GetWallGHBVector()[0];
        EXPECT_NEAR(stretch.m_dS, 4000.0, 1e-6);
        EXPECT_NEAR(stretch.m_dBeta, 9.16628, 1e-5);
        EXPECT_NEAR(stretch.m_dBetaAllow, 14.0, 1e-9);
        EXPECT_TRUE(stretch.IsPassed());
        TearDown();
        for (const auto& e : fs::directory_iterator(dir.Path()))
            fs::remove_all(e.path());
        SetUp();
    }
}

TEST_F(FreshMortarByHand, SetMatRefusesAUnitBelowThePickedWallsTable) {
    std::vector<std::wstring> boxes;
    winSetMessageBoxHandler([&boxes](std::wstring_view text, std::wstring_view, UINT) {
        boxes.emplace_back(text);
        return IDOK;
    });
    ASSERT_NO_FATAL_FAILURE(Open([](json&) {}));
    ASSERT_TRUE(Run(L"CalcQT"));
    const auto before = testsupport::FolderBytes(dir.Path());
    SetMat(L"M5", L"MU5");
    winSetMessageBoxHandler({});
    EXPECT_EQ(std::count(boxes.begin(), boxes.end(),
                         std::wstring(L"块体强度等级MU5低于烧结普通砖和烧结多孔砖的最低等级MU10（GB 50003-2011表3.2.1-1），"
                                      L"所选的墙未修改，请重新输入。")),
              1);
    const qtSmallWall* pier = SidePier();
    ASSERT_NE(pier, nullptr);
    EXPECT_EQ(pier->IsUserSetMat(), 0);
    EXPECT_EQ(pier->GetMatGradeM(), 10.0);
    EXPECT_EQ(pier->GetMatGradeMu(), 10.0);
    EXPECT_TRUE(testsupport::FolderBytes(dir.Path()) == before);
}

}  // namespace
