// A pick that hits no member, in every picking command: the command window
// says "未选中构件", the pick is asked again and the next pick is taken as
// usual; nothing of the missed pick reaches the model.
//
// First storey of examples/brick-residence: (-5000, -5000) lies outside the
// building, where nothing is drawn; (3300, 2400) is on the first small wall
// of BW 5 (x = 3300, starting at y = 0); the column on joint (3300, 4800)
// is 240 x 240, its outline passes through (3420, 4920); the
// local-compression point of joint 45 lies at (6900, 3300).
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtSmallWall.h>
#include <win/standin.h>
#include <windows.h>

#include <TolvekColBar.h>
#include <TolvekStrengthening.h>
#include <TolvekWallDialogs.h>

#include "TolvekFixture.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>

namespace {

using tolvektest::TolvekHost;

const gePoint2d kNothing(-5000, -5000);
const gePoint2d kWall(3300, 2400);
const gePoint2d kColumnCorner(3420, 4920);
const gePoint2d kPoint45(6900, 3300);

class PickMisses : public TolvekHost {
protected:
    void SetUp() override {
        TolvekHost::SetUp();
        ASSERT_NO_FATAL_FAILURE(OpenExample("brick-residence"));
        EnterTab();
        ASSERT_TRUE(Run(L"CalcQT"));
        Global().SetCurrentFloorID(0);
    }
    void TearDown() override {
        AfxSetModelessHook({});
        TolvekHost::TearDown();
    }

    static qtSmallWall* WallAt(double x, double y) {
        qtFloor* storey = Global().GetFloor(0);
        for (qtSmallWall& w : *storey->GetSmallWallVector())
            if (std::fabs(w.GetStartPt().x - x) < 1.0 && std::fabs(w.GetStartPt().y - y) < 1.0)
                return &w;
        return nullptr;
    }
    // The column whose outline the pick at kColumnCorner meets.
    static qtCol* ColumnAt3300x4800() {
        qtFloor* storey = Global().GetFloor(0);
        for (size_t i = 0; i < storey->GetColNum(); ++i) {
            qtCol* c = storey->GetColAt(static_cast<int>(i));
            const gePoint2d p = c ? c->GetColCenterPt() : gePoint2d(0, 0);
            if (c && std::fabs(p.x - 3300) < 1.0 && std::fabs(p.y - 4800) < 1.0)
                return c;
        }
        return nullptr;
    }
    int Said(const std::wstring& line) const {
        return static_cast<int>(std::count(console.Prints().begin(), console.Prints().end(), line));
    }
    void Miss() { console.PushPickAt(kNothing); }
};

// One picking command: what it is started with and what the pick after the
// miss must have done.
struct PickCase {
    const char* what;
    std::function<void()> run;
    std::function<bool()> done;
};

TEST_F(PickMisses, EveryPickingCommandSaysSoAndAsksAgain) {
    qtSmallWall* wall = WallAt(3300, 0);
    qtCol* column = ColumnAt3300x4800();
    ASSERT_TRUE(wall && column);
    int padDialogs = 0;
    int shellCalls = 0;

    const PickCase cases[] = {
        {"SetCZQ (small walls, multiple selection)",
         [&] {
             wall->SetBMainWall(1);
             console.PushInt(2);
             Miss();
             console.PushPickAt(kWall);
             console.PushPickEnd();
             EXPECT_TRUE(Run(L"SetCZQ"));
         },
         [&] { return wall->GetMainWall() == 0; }},
        {"SetMat (small walls, with its modeless dialog)",
         [&] {
             SetCurrentGrades(7.5, 15.0);
             Miss();
             console.PushPickAt(kWall);
             console.PushPickEnd();
             EXPECT_TRUE(Run(L"SetMat"));
         },
         [&] { return wall->IsUserSetMat() == 1 && wall->GetMatGradeM() == 7.5; }},
        {"JGDel pick (small walls of a strengthening type)",
         [&] {
             wall->SetJGType(2, 1);
             Miss();
             console.PushPickAt(kWall);
             console.PushPickEnd();
             PlaceStrengthening(-1, 0, 0);
         },
         [&] { return wall->GetJGTypeID() == -1; }},
        {"NewWall pick (one member under the cursor)",
         [&] {
             wall->SetJGAdd(-1);
             Miss();
             console.PushPickAt(kWall);
             console.PushPickEnd();
             SwitchNewWalls();
         },
         [&] { return wall->GetJGAdd() == 1; }},
        {"InputPressBlock (a local-compression point)",
         [&] {
             AfxSetModalHook([&](CDialog& d, UINT id, int) {
                 if (id == IDD_BLOCK_INPUT && static_cast<CDlgBlockInput&>(d).GetPoint().GetJoint() == 44)
                     ++padDialogs;
                 return IDCANCEL;
             });
             console.PushAnswer(IDYES);
             Miss();
             console.PushPickAt(kPoint45);
             EXPECT_TRUE(Run(L"InputPressBlock"));
         },
         [&] { return padDialogs == 1; }},
        {"ColBar 指定 (columns, multiple selection)",
         [&] {
             column->SetBarID(0);
             qtColBarGroup g;
             g.SetID(1);
             g.SetAngBarByString(L"4C14");
             Global().SetColBarGroup({Global().GetColBarGroup()[0], g});
             EXPECT_TRUE(Run(L"ColBar"));
             CDlgColBarList* w = ColBarListWindow();
             ASSERT_NE(w, nullptr);
             Miss();
             console.PushPickAt(kColumnCorner);
             console.PushPickEnd(kQoiInputNone);
             EXPECT_TRUE(AfxSelectListRows(*w, CDlgColBarList::IDC_LIST, {1}));
             EXPECT_TRUE(AfxClickDlgItem(*w, CDlgColBarList::IDC_ASSIGN));
         },
         [&] { return column->GetBarID() == 1; }},
        {"构件信息 of the display bar (one member under the cursor)",
         [&] {
             EXPECT_TRUE(Run(L"ShowShear"));
             CDlgShowPara* bar = MenuManager().GetShowParaDlg();
             ASSERT_NE(bar, nullptr);
             EXPECT_TRUE(AfxClickDlgItem(*bar, CDlgShowPara::IDC_SMALL_WALL));
             winClearShellCalls();
             Miss();
             console.PushPickAt(kWall);
             EXPECT_TRUE(AfxClickDlgItem(*bar, CDlgShowPara::IDC_MEMBER_INFO));
             shellCalls = static_cast<int>(winShellCalls().size());
         },
         [&] { return shellCalls == 1; }},
    };
    for (const PickCase& pc : cases) {
        SCOPED_TRACE(pc.what);
        console.Clear();
        pc.run();
        EXPECT_EQ(Said(L"未选中构件"), 1);
        EXPECT_TRUE(pc.done());
        EXPECT_EQ(console.Unused(), 0);
        AfxSetModalHook({});
        ruvsmw::RunLifeCleaners();
    }
}

}  // namespace
