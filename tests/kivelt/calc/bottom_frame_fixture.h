// A small bottom-frame building for the wind and overturning tests, with
// dimensions easy to follow by hand:
//
//   plan     6 joints at x = 0, 6000, 12000 and y = 0, 5000 (mm), one tower
//   frame    `frames` storeys of `frameHeight` mm (4000 unless given): a
//            400 x 400 concrete column on
//            every joint, beams 250 x 500 along both rows and all columns
//   masonry  `masonry` storeys of 3000 mm above, with the same beam lines
//
// so that every storey's plan is 12000 x 5000 mm between its axes (to the
// members' faces, which the wind takes: 12400 x 5400 over the frame's 400
// columns, 12250 x 5250 over the masonry storeys' 250 beams). The masonry
// model holds one storey per host storey, its joints and columns bound to
// the host's (tower 0), and one tower over all storeys with its
// tower-on-tower node on the top frame storey.
#pragma once
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtTowIDPara.h>
#include <kivelt/qtTower.h>
#include <ruvSPara/standin.h>

#include <memory>
#include <string>
#include <vector>

#include "TempDir.h"

namespace framefixture {

constexpr double kPi = 3.14159265358979323846;

// Reaches the storey's member lists, as the storey conversion fills them.
class FloorProbe : public qtFloor {
public:
    using qtFloor::GetNodeEArea;
    using qtFloor::ResetParaOfTower;

    // One joint per host joint (all of tower `tower`), a column on every
    // host column.
    void BindMembers(int tower) {
        const goxModelFloor* host = GetGoxModelFloor();
        ASSERT_NE(host, nullptr);
        m_vNodes.assign(static_cast<size_t>(host->NumJointMain()), qtNode());
        for (int i = 0; i < host->NumJointMain(); ++i)
            m_vNodes[static_cast<size_t>(i)].SetData(i, host->JointMainAt(i), GetIndex(), tower);
        m_vCols.assign(static_cast<size_t>(host->NumColSeg()), qtCol());
        for (int c = 0; c < host->NumColSeg(); ++c) {
            goxColSeg* col = host->ColSegAt(c);
            qtNode& node = m_vNodes[static_cast<size_t>(col->Joint()->ID())];
            m_vCols[static_cast<size_t>(c)].SetData(c, col, &node, -1);
            node.SetCol(&m_vCols[static_cast<size_t>(c)]);
            node.SetHaveCol(1);
        }
    }
    // The four-argument joint areas of a storey of the model (which is a
    // qtFloor, not a probe: called through a member pointer).
    static void NodeEArea(qtFloor& f, int tower, std::vector<qtNode*>& joints, gePoint2dArray& points,
                          std::vector<double>& areas) {
        using Fn = void (qtFloor::*)(int, std::vector<qtNode*>&, gePoint2dArray&, std::vector<double>&);
        const Fn fn = &FloorProbe::GetNodeEArea;
        (f.*fn)(tower, joints, points, areas);
    }
};

// Moves a joint of a storey of the model to another tower.
inline void SetJointTower(qtFloor& f, int joint, int tower) {
    f.GetNodeVector()->at(static_cast<size_t>(joint)).SetTowerID(tower);
}

class BottomFrame : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmng::ResetAll();
        m_scope = std::make_unique<cmdmng::ConsoleScope>(console);
        ruvspara::Close();
        qtGlobalData::InitInstance();
    }
    void TearDown() override {
        m_scope.reset();
        cmdmng::ResetAll();
        ruvspara::Close();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        qtGlobalData::ExitInstance();
    }

    static qtGlobalData& Global() { return *qtGlobalData::Global(); }
    qtFloor& Floor(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }
    qtTower& Tower() { return *Global().GetTower(0); }

    // The host model of the building (installed as the current project).
    // With `wall`, the frame storeys also hold a 200 mm wall from (0, 0) to
    // (6000, 0).
    void InstallHost(int frames, int masonry, double frameHeight = 4000.0, bool wall = false) {
        GoxData::ModelBuilder b(L"frame");
        const double xs[3] = {0.0, 6000.0, 12000.0}, ys[2] = {0.0, 5000.0};
        int j[2][3];
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) j[r][c] = b.Joint(xs[c], ys[r]);
        auto beams = [&] {
            for (int r = 0; r < 2; ++r)
                for (int c = 0; c < 2; ++c) b.Beam(j[r][c], j[r][c + 1], 250, 500);
            for (int c = 0; c < 3; ++c) b.Beam(j[0][c], j[1][c], 250, 500);
        };
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) b.Column(j[r][c], 400, 400);
        beams();
        if (wall)
            b.Wall(j[0][0], j[0][1], 200);
        const int upper = b.StandardStorey(L"masonry");
        for (int r = 0; r < 2; ++r)
            for (int c = 0; c < 3; ++c) j[r][c] = b.Joint(xs[c], ys[r]);
        beams();
        for (int i = 0; i < frames; ++i) b.Storey(0, frameHeight);
        for (int i = 0; i < masonry; ++i) b.Storey(upper, 3000.0);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    }

    // The masonry model over the host model: storeys with their heights and
    // grades from the host, one tower, the project a bottom frame of
    // `frames` storeys (0: a masonry building).
    void MakeModel(int frames) {
        const int n = goxProjectInfo::NumFloor();
        std::vector<qtFloor> floors;
        for (int i = 0; i < n; ++i) {
            FloorProbe f;
            f.SetIndex(i);
            f.ResetGoxModelPtr();
            f.SetTowerIDVector({0});
            ASSERT_EQ(ruvRedlyr(goxProjectInfo::FloorAt(i)->StdFlrNo() + 1), 0);
            f.ResetParaOfTower();
            f.BindMembers(0);
            floors.push_back(f);
        }
        Global().SetFloorVector(floors);
        Global().GetProject().SetStructType(-frames);
        qtTower t;
        t.ID = 0;
        t.SetFrameFloorNum(frames);
        t.SetHaveMember(1);
        for (int i = 0; i < n; ++i) t.AddFloor(&Floor(i));
        Global().SetTowerVector({t});
        Global().SetDataOwner();
        if (frames > 0) {
            qtTowIDPara node;
            node.SetTowID(0);
            node.SetFloorID(frames - 1);
            Global().GetTowIDParas() = {node};
        }
    }

    // Rows at 0 and 90 degrees of the tower's table on storey i.
    void SetStiffness(int i, double kx, double ky) {
        Floor(i).SetWallAngAreaVector(0, {__WallAngArea(0.0, 1.0, kx), __WallAngArea(kPi / 2.0, 1.0, ky)});
    }

    // Wind: edition, roughness (host code), w0, and the project's
    // wind-vibration switch.
    void SetWind(int edition, int roughness, float w0, int vibration) {
        ruvspara::Set(221, edition);
        ruvspara::Set(201, roughness);
        ruvspara::Set(202, w0);
        Global().GetProject().GetWindPara()->m_nSwitch206 = vibration;
    }

    testsupport::TempDir dir;
    cmdmng::ScriptedConsole console;

private:
    std::unique_ptr<cmdmng::ConsoleScope> m_scope;
};

}  // namespace framefixture
