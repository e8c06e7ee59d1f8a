// Big walls and host wall-segment links: the import of a host continuous
// wall with its small walls, joint and segment loads handed on to the small
// walls (checked by hand and for balance), self weights of segments, the
// small walls between joints and at a segment's sides, inner columns, grades
// from the small walls, and the records of the result file under each of
// their version gates.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>

#include <kivelt/KiveltFun.h>
#include <kivelt/qtAxis.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtPM2QTWall.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWallGHB.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "ArchiveIO.h"
#include "TempDir.h"

namespace {

using Bytes = std::vector<unsigned char>;
constexpr double kPi = 3.14159265358979323846;

// The version of the file being read, as the result-file reader sets it.
struct ReadVersion : qtGlobalData {
    static void Set(const qtVersion& v) { SetFileVersion(v.GetAt(0), v.GetAt(1), v.GetAt(2), v.GetAt(3), v.GetAt(4)); }
};

// A big wall whose small-wall list a test fills by hand.
struct BigWallProbe : qtBigWall {
    void Hold(std::vector<qtSmallWall>& walls) {
        m_vSmallWalls.clear();
        for (qtSmallWall& w : walls)
            m_vSmallWalls.push_back(&w);
    }
    void SetGeometry(double angle, double weight, double added, double ge) {
        m_dAngle = angle;
        m_dWallWeight = weight;
        m_dAddWeight = added;
        m_dGe = ge;
    }
};

int ReadInt(const Bytes& b, size_t at) {
    int v = 0;
    std::memcpy(&v, &b[at], 4);
    return v;
}
void PatchInt(Bytes& b, size_t at, int v) { std::memcpy(&b[at], &v, 4); }

double Sum(const std::vector<qtSmallWall*>& walls, double (qtSmallWall::*get)() const) {
    double s = 0.0;
    for (const qtSmallWall* w : walls)
        s += (w->*get)();
    return s;
}
double SumWeight(const std::vector<qtSmallWall*>& walls) {
    double s = 0.0;
    for (const qtSmallWall* w : walls)
        s += w->GetWallWeight(0);
    return s;
}

class BigWallTest : public ::testing::Test {
protected:
    void SetUp() override {
        qtGlobalData::InitInstance();
        g = qtGlobalData::Global();
        ASSERT_NE(g, nullptr);
        ReadVersion::Set(qtGlobalData::gVersionNo);
        m_savedSwitch = KiveltFun::WallLenConsiderCross();
        m_savedPEER = KiveltFun::UsePEERSet(1);
        g->GetProject().SetMatVolWeight({25.0, 78.5, 19.0, 12.0});
    }
    void TearDown() override {
        KiveltFun::SetWallLenConsiderCross(m_savedSwitch);
        KiveltFun::SetPEERSet(1, m_savedPEER);
        ReadVersion::Set(qtGlobalData::gVersionNo);
        qtGlobalData::ExitInstance();
        ruvcad::CloseProject();
        goxProjectInfo::ClearData();
        cmdmng::ResetAll();
    }

    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    }

    // Storey 0 of the masonry model bound to its host storey, with one joint
    // record per host joint and the host columns on their joints (the
    // columns are held by the test), one tower of ordinary masonry.
    qtFloor& MakeStorey() {
        g->GetFloorVector()->clear();
        g->GetFloorVector()->resize(1);
        g->GetTowerVector()->resize(1);
        qtFloor& floor = (*g->GetFloorVector())[0];
        floor.Init();
        floor.SetIndex(0);
        floor.ResetGoxModelPtr();
        host = floor.GetGoxModelFloor();
        EXPECT_NE(host, nullptr);
        if (!host)
            return floor;
        ruvRedlyr(host->StdFlrNo() + 1);
        std::vector<qtNode> nodes(static_cast<size_t>(host->NumJointMain()));
        for (int i = 0; i < host->NumJointMain(); ++i)
            nodes[static_cast<size_t>(i)].SetData(i, host->JointMainAt(i), 0, 0);
        floor.SetNodeVector(nodes);
        std::vector<qtNode>* held = floor.GetNodeVector();
        for (int i = 0; i < host->NumJointMain(); ++i) {
            goxColSeg* hostCol = host->ColSegAtJoint(i);
            if (!hostCol)
                continue;
            auto col = std::make_unique<qtCol>();
            col->SetData(100 + i, hostCol, &(*held)[static_cast<size_t>(i)], -1);
            (*held)[static_cast<size_t>(i)].SetCol(col.get());
            (*held)[static_cast<size_t>(i)].SetHaveCol(1);
            cols.push_back(std::move(col));
        }
        return floor;
    }

    // Host continuous wall `index` converted into big wall 0 of the storey,
    // its small walls in the storey's list (room for `room`).
    qtBigWall& Import(qtFloor& floor, int index = 0, size_t room = 30) {
        floor.GetBigWallVector()->assign(1, qtBigWall());
        floor.GetSmallWallVector()->assign(room, qtSmallWall());
        qtBigWall& bw = floor.GetBigWallVector()->front();
        int next = -1;
        EXPECT_EQ(bw.CoverDataFromGox(host, host->CntWallAt(index), index, 0, 0, *floor.GetSmallWallVector(), next),
                  1);
        EXPECT_EQ(next, bw.GetSWallCount());
        floor.GetSmallWallVector()->resize(static_cast<size_t>(std::max(next, 0)));
        for (size_t i = 0; i < floor.GetSmallWallVector()->size(); ++i)
            (*floor.GetSmallWallVector())[i].SetID(static_cast<int>(i));
        return bw;
    }

    // One link per host segment, with the small walls registered on them and
    // the big wall as their owner.
    std::vector<qtPM2QTWall> MakeLinks(qtBigWall& bw) {
        std::vector<qtPM2QTWall> links(static_cast<size_t>(host->NumWallSeg()));
        for (int i = 0; i < host->NumWallSeg(); ++i)
            links[static_cast<size_t>(i)].SetPMWall(host->WallSegAt(i));
        for (qtSmallWall* sw : *bw.GetSmallVec())
            sw->SetPM2QTWallData(links);
        bw.SetBigWallInPM2QTWall(links);
        return links;
    }

    template <class F>
    Bytes Store(F&& fill) {
        return testsupport::StoreToBytes(dir, std::forward<F>(fill));
    }
    template <class F>
    void Load(const Bytes& bytes, const qtVersion& version, F&& read) {
        ReadVersion::Set(version);
        testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { read(ar); });
        ReadVersion::Set(qtGlobalData::gVersionNo);
    }

    testsupport::TempDir dir;
    qtGlobalData* g = nullptr;
    goxModelFloor* host = nullptr;
    std::vector<std::unique_ptr<qtCol>> cols;
    int m_savedSwitch = 1;
    int m_savedPEER = 0;
};

// A wall A(0,0) - B(3000,0) - C(6000,0), 240 thick, 2800 high, with a
// 1000 x 1500 window on AB at `offset` from A (at 2750 it reaches 750 mm
// past B into BC), columns at A and C, and the grades M5/MU10 on AB and
// M10/MU15 on BC.
void LeverModel(GoxData::ModelBuilder& b, double offset = 2750.0) {
    const int a = b.Joint(0, 0), c = b.Joint(3000, 0), d = b.Joint(6000, 0);
    b.Wall(a, c, 240).Window(offset, 1000, 1500, 900).Masonry(5, 10);
    b.Wall(c, d, 240).Masonry(10, 15);
    b.Column(a, 240, 240);
    b.Column(d, 240, 240);
    b.Storeys(1, 0, 2800);
}

// ---------------------------------------------------------------- plain queries

TEST(BigWallPlain, TransverseByAngleUnlessSet) {
    struct Case {
        double degrees;
        int flag;
        int across;
    };
    const Case cases[] = {{46, -1, 1}, {134, -1, 1}, {44, -1, 0}, {136, -1, 0}, {-90, -1, 1},
                          {0, -1, 0},  {90, 0, 0},   {0, 1, 1}};
    for (const Case& c : cases) {
        BigWallProbe bw;
        bw.SetGeometry(c.degrees * kPi / 180.0, 0, 0, 0);
        bw.SetBAcrossWall(c.flag);
        EXPECT_EQ(bw.IsAcrossWall(), c.across) << c.degrees << " flag " << c.flag;
    }
}

TEST(BigWallPlain, EmptyWallAndRangesAnswerSafely) {
    qtBigWall bw;
    bw.CalcArea();
    EXPECT_EQ(bw.GetArea(), 0.0);
    EXPECT_EQ(bw.GetThick(), 0.0);
    std::vector<int> ids{7};
    bw.GetSWallIDs(ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(bw.GetSmallWall(0), nullptr);
    EXPECT_EQ(bw.GetSmallWall(-1), nullptr);
    EXPECT_EQ(bw.GetWallGHB(0), nullptr);
    EXPECT_EQ(bw.GetJoint(0), nullptr);
    EXPECT_EQ(bw.GetJointIDByIndex(-1), 0);
    EXPECT_EQ(bw.IsEndNode(3), 0);
    EXPECT_EQ(bw.GetAxisNum(), 0);
    bw.SetSWallStiff(5, 1.0);  // outside the list: nothing
    bw.CalcZXXS();
    EXPECT_EQ(bw.GetZXXS(), 1.0);
    bw.SetNodeIDVector({4, 9, 2});
    EXPECT_EQ(bw.IsEndNode(4), -1);
    EXPECT_EQ(bw.IsEndNode(2), 1);
    EXPECT_EQ(bw.IsEndNode(9), 0);
}

TEST(BigWallPlain, BearingUnlessOwnWeightAboveNineTenthsOfGe) {
    BigWallProbe bw;
    bw.SetGeometry(0, 80, 10, 100);  // 90 is not above 90
    EXPECT_EQ(bw.IsMainWall(), 1);
    bw.SetGeometry(0, 81, 10, 100);
    EXPECT_EQ(bw.IsMainWall(), 0);
    EXPECT_EQ(bw.GetWallWeight(1), 91.0);
    EXPECT_EQ(bw.GetWallWeight(0), 81.0);
}

TEST(BigWallPlain, SettersReachTheSmallWalls) {
    std::vector<qtSmallWall> walls(2);
    BigWallProbe bw;
    bw.Hold(walls);
    bw.SetIndexInFloor(4);
    bw.SetTowerID(2);
    bw.SetFloorID(3);
    bw.SetArcWall(1);
    bw.SetBHaveEndCol(1);
    bw.SetMatType(2, 1);
    bw.SetMortarType(0, 0);  // the big wall only
    bw.SetSWallStiff(1, 7.5);
    for (const qtSmallWall& w : walls) {
        EXPECT_EQ(w.GetBigWallID(), 4);
        EXPECT_EQ(w.GetTowerID(), 2);
        EXPECT_EQ(w.GetFloorID(), 3);
        EXPECT_EQ(w.IsArcWall(), 1);
        EXPECT_EQ(w.BHaveEndCol(), 1);
        EXPECT_EQ(w.GetMatType(), 2);
        EXPECT_EQ(w.GetMortarType(), 1);
    }
    EXPECT_EQ(bw.GetIndexInFloor(), 4);
    EXPECT_EQ(bw.GetMortarType(), 0);
    EXPECT_EQ(walls[1].GetStiffness(), 7.5);
    EXPECT_EQ(walls[0].GetStiffness(), 0.0);
}

TEST(BigWallPlain, TotalsFromTheSmallWallsAndGe) {
    qtGlobalData::InitInstance();
    std::vector<qtSmallWall> walls(2);
    walls[0].AddDeadLoad(20);
    walls[0].AddLiveLoad(10);
    walls[0].AddWallWeight(3);
    walls[0].SetAddWeight(1.5);
    walls[1].AddDeadLoad(8);
    walls[1].AddLiveLoad(4);
    walls[1].AddWallWeight(2);
    BigWallProbe bw;
    bw.Hold(walls);
    bw.CalcWallWeight();
    bw.CalcDeadLoad();
    bw.CalcLiveLoad();
    bw.CalcGe();
    EXPECT_DOUBLE_EQ(bw.GetWallWeight(0), 5.0);
    EXPECT_DOUBLE_EQ(bw.GetAddWeight(), 1.5);
    EXPECT_DOUBLE_EQ(bw.GetDeadLoad(), 28.0);
    EXPECT_DOUBLE_EQ(bw.GetLiveLoad(), 14.0);
    // Ge = dead + live / 2, the self weight not included (no strengthening run).
    EXPECT_DOUBLE_EQ(walls[0].GetGe(), 25.0);
    EXPECT_DOUBLE_EQ(walls[1].GetGe(), 10.0);
    EXPECT_DOUBLE_EQ(bw.GetGe(), 35.0);
    // Run again: totals are overwritten, not accumulated.
    bw.CalcDeadLoad();
    bw.CalcGe();
    EXPECT_DOUBLE_EQ(bw.GetDeadLoad(), 28.0);
    EXPECT_DOUBLE_EQ(bw.GetGe(), 35.0);
    bw.ResetLoad();
    EXPECT_EQ(bw.GetGe(), 0.0);
    EXPECT_EQ(bw.GetDeadLoad(), 0.0);
    EXPECT_EQ(bw.GetAddWeight(), 0.0);
    qtGlobalData::ExitInstance();
}

TEST(WallGHBRecord, RoundTripIn112Bytes) {
    testsupport::TempDir dir;
    qtWallGHB r;
    r.ID = 3;
    r.m_nNo = 1;
    r.m_nFloorID = 2;
    r.m_nBigWallID = 5;
    r.m_nJointI = 7;
    r.m_nJointJ = 9;
    r.m_dBeta = 12.5;
    r.m_dBetaAllow = 24.0;
    r.m_dMu1 = 1.2;
    r.m_dMu2 = 0.8;
    r.m_dMuc = 1.1;
    r.m_dH0 = 2800.0;
    r.m_dh = 240.0;
    r.m_dS = 3600.0;
    const Bytes bytes = testsupport::StoreToBytes(dir, [&](CArchive& ar) { EXPECT_EQ(r.Serialize(ar), 1); });
    ASSERT_EQ(bytes.size(), 112u);
    EXPECT_EQ(ReadInt(bytes, 8), 5);  // the big wall before the storey
    EXPECT_EQ(ReadInt(bytes, 12), 2);
    qtWallGHB back;
    testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) { EXPECT_EQ(back.Serialize(ar), 1); });
    EXPECT_EQ(back.ID, 3);
    EXPECT_EQ(back.m_nBigWallID, 5);
    EXPECT_EQ(back.m_nFloorID, 2);
    EXPECT_EQ(back.m_nJointJ, 9);
    EXPECT_EQ(back.m_dMu2, 0.8);
    EXPECT_EQ(back.m_dS, 3600.0);
}

// ---------------------------------------------------------------- import

TEST_F(BigWallTest, ImportOfAHandSizedWall) {
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(host->NumCntWall(), 1);
    qtBigWall& bw = Import(floor);

    // The window from 2750 to 3750 divides the 6000 mm wall in two pieces.
    ASSERT_EQ(bw.GetSWallCount(), 2);
    EXPECT_DOUBLE_EQ(bw.GetLength(), 6000.0);
    const qtSmallWall* left = bw.GetSmallWall(0);
    const qtSmallWall* right = bw.GetSmallWall(1);
    EXPECT_NEAR(left->GetParaStart(), 0.0, 1e-9);
    EXPECT_NEAR(left->GetParaEnd(), 2750.0 / 6000.0, 1e-9);
    EXPECT_NEAR(right->GetParaStart(), 3750.0 / 6000.0, 1e-9);
    EXPECT_NEAR(right->GetParaEnd(), 1.0, 1e-9);
    EXPECT_EQ(left->GetIndexInBigWall(), 0);
    EXPECT_EQ(right->GetIndexInBigWall(), 1);
    EXPECT_EQ(left->GetBigWall(), &bw);
    EXPECT_EQ(right->GetBigWall(), &bw);
    // Area 240 x (2750 + 2250), thickness back to 240.
    EXPECT_NEAR(bw.GetArea(), 1200000.0, 1e-6);
    EXPECT_NEAR(bw.GetThick(), 240.0, 1e-9);
    EXPECT_NEAR(bw.GetLengthWithoutHole(), 5000.0, 1e-6);
    EXPECT_NEAR(bw.GetAllArea(), 240.0 * 6000.0, 1e-6);
    EXPECT_EQ(bw.GetNodeIDVector(), (std::vector<int>{0, 1, 2}));
    EXPECT_EQ(bw.GetPMWallIDVector(), (std::vector<int>{0, 1}));
    EXPECT_EQ(bw.GetJointPtrVector().size(), 3u);
    EXPECT_EQ(bw.GetCntWallPtr(), host->CntWallAt(0));
    EXPECT_EQ(bw.GetID(), 0);
    EXPECT_EQ(bw.GetNoInFloor(), 1);
    EXPECT_EQ(bw.GetMatType(), 1);
    EXPECT_EQ(bw.BHaveEndCol(), 1);
    EXPECT_EQ(left->BHaveEndCol(), 1);
    EXPECT_NEAR(bw.GetAngle(), 0.0, 1e-12);
    EXPECT_EQ(bw.GetStartPt(), gePoint2d(0, 0));
    EXPECT_EQ(bw.GetEndPt(), gePoint2d(6000, 0));
    EXPECT_EQ(bw.GetAxisNum(), 1);
    EXPECT_EQ(bw.GetOwnerFloor(), &floor);
    EXPECT_EQ(bw.GetJointIDByIndex(2), 2);
    EXPECT_EQ(bw.GetJoint(3), nullptr);
    int a = 0, c = 0;
    bw.GetCornerNodeID(a, c);
    EXPECT_EQ(a, 4);
    EXPECT_EQ(c, 6);
    // Openings: 1000 x 1500; columns 240 x 240 at both ends; mean height 2800.
    EXPECT_NEAR(bw.GetDKArea(), 1500000.0, 1e-6);
    double first = 0.0, last = 0.0;
    bw.GetBKZArea(first, last);
    EXPECT_NEAR(first, 57600.0, 1e-6);
    EXPECT_NEAR(last, 57600.0, 1e-6);
    EXPECT_NEAR(bw.GetAverageHeight(), 2800.0, 1e-9);

    // Grades: area-weighted, M = (5 x 660000 + 10 x 540000) / 1200000.
    EXPECT_NEAR(left->GetMatGradeM(), 5.0, 1e-12);
    EXPECT_NEAR(right->GetMatGradeMu(), 15.0, 1e-12);
    bw.CalcMatGrade(0);
    EXPECT_EQ(bw.GetMatGradeM(), 0.0);  // the stored grade is read only while there are no small walls
    BigWallProbe copy;
    static_cast<qtBigWall&>(copy) = bw;
    std::vector<qtSmallWall> empty;
    copy.Hold(empty);
    EXPECT_NEAR(copy.GetMatGradeM(), 7.25, 1e-9);
    EXPECT_NEAR(copy.GetMatGradeMu(), 12.25, 1e-9);
}

TEST_F(BigWallTest, WallWithEndCrossWallsIsLongerAndPositionsShift) {
    // A cross wall 240 thick meets the start joint: the wall gains 120 mm in
    // front, and joint positions shift by it.
    GoxData::ModelBuilder b;
    LeverModel(b);
    const int a = b.Joint(0, 0), up = b.Joint(0, 3000);
    b.Wall(a, up, 240);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    int index = -1;
    for (int i = 0; i < host->NumCntWall(); ++i) {
        if (host->CntWallAt(i)->NumGrid() == 2)
            index = i;
    }
    ASSERT_GE(index, 0);

    KiveltFun::SetWallLenConsiderCross(0);
    qtBigWall& off = Import(floor, index);
    EXPECT_DOUBLE_EQ(off.GetLength(), 6000.0);

    KiveltFun::SetWallLenConsiderCross(1);
    qtBigWall& on = Import(floor, index);
    ASSERT_EQ(on.GetSWallCount(), 2);
    EXPECT_NEAR(on.GetLength(), 6120.0, 1e-9);
    // Joint B at 3000 + 120 lies 250 mm into the opening 2870 .. 3870: a
    // quarter of the way, so the left piece takes three quarters.
    on.DistributeNodeLoadToSmlWall(host->JointMainAt(1), 0.0, 40.0, 0.0);
    EXPECT_NEAR(on.GetSmallWall(0)->GetDeadLoad(), 30.0, 1e-9);
    EXPECT_NEAR(on.GetSmallWall(1)->GetDeadLoad(), 10.0, 1e-9);
}

TEST_F(BigWallTest, MoreThanThirtyPiecesConvertWhenTheListHasRoom) {
    // 32 segments of 3000 mm, each with a window 1000 mm from its start: 33
    // pieces. A list one short is refused and left as it was.
    GoxData::ModelBuilder b;
    int prev = b.Joint(0, 0);
    for (int i = 1; i <= 32; ++i) {
        const int next = b.Joint(3000.0 * i, 0);
        b.Wall(prev, next, 240).Window(1000, 1000, 1500, 900);
        prev = next;
    }
    b.Storeys(1, 0, 2800);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);

    cmdmng::RecordingConsole console;
    cmdmng::ConsoleScope scope(console);
    std::vector<qtSmallWall> shortList(32);
    shortList[0].SetID(77);
    qtBigWall refused;
    int next = -5;
    EXPECT_EQ(refused.CoverDataFromGox(host, host->CntWallAt(0), 0, 0, 0, shortList, next), 0);
    EXPECT_EQ(next, -5);
    EXPECT_EQ(refused.GetSWallCount(), 0);
    EXPECT_EQ(refused.GetCntWallPtr(), nullptr);
    EXPECT_EQ(shortList[0].GetID(), 77);
    ASSERT_EQ(console.Prints().size(), 1u);
    EXPECT_NE(console.Prints()[0].find(L"第1层第1道墙"), std::wstring::npos);

    qtBigWall& bw = Import(floor, 0, 33);
    ASSERT_EQ(bw.GetSWallCount(), 33);
    for (int i = 0; i < 33; ++i)
        EXPECT_EQ(bw.GetSmallWall(i), &(*floor.GetSmallWallVector())[static_cast<size_t>(i)]);
    EXPECT_NEAR(bw.GetArea(), 240.0 * (96000.0 - 32000.0), 1e-3);
}

TEST_F(BigWallTest, MissingHostStoreySkipsTheWallWithAWarning) {
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    MakeStorey();
    ASSERT_NE(host, nullptr);
    cmdmng::RecordingConsole console;
    cmdmng::ConsoleScope scope(console);
    std::vector<qtSmallWall> list(10);
    qtBigWall bw;
    int next = -1;
    EXPECT_EQ(bw.CoverDataFromGox(nullptr, host->CntWallAt(0), 2, 4, 0, list, next), 0);
    EXPECT_EQ(bw.CoverDataFromGox(host, nullptr, 2, 4, 0, list, next), 0);
    EXPECT_EQ(next, -1);
    EXPECT_EQ(bw.GetCntWallPtr(), nullptr);
    EXPECT_TRUE(bw.GetJointPtrVector().empty());
    ASSERT_EQ(console.Prints().size(), 1u);
    EXPECT_NE(console.Prints()[0].find(L"第5层第3道墙"), std::wstring::npos);
    // A first slot past the list's end is refused too.
    EXPECT_EQ(bw.CoverDataFromGox(host, host->CntWallAt(0), 0, 0, 11, list, next), 0);
    EXPECT_EQ(next, -1);
}

TEST_F(BigWallTest, PiecesAreAppendedWithinTheListsCapacity) {
    // An empty list with room reserved for both pieces receives them in
    // place; one without room is refused and left alone.
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    MakeStorey();
    ASSERT_NE(host, nullptr);
    cmdmng::RecordingConsole console;
    cmdmng::ConsoleScope scope(console);

    std::vector<qtSmallWall> tight;
    tight.reserve(1);
    qtBigWall refused;
    int next = -1;
    EXPECT_EQ(refused.CoverDataFromGox(host, host->CntWallAt(0), 0, 0, 0, tight, next), 0);
    EXPECT_TRUE(tight.empty());
    EXPECT_EQ(next, -1);

    std::vector<qtSmallWall> list(1);
    list.reserve(3);
    list[0].SetID(77);
    const qtSmallWall* storage = list.data();
    qtBigWall bw;
    ASSERT_EQ(bw.CoverDataFromGox(host, host->CntWallAt(0), 0, 0, 1, list, next), 1);
    EXPECT_EQ(next, 3);
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list.data(), storage);
    EXPECT_EQ(list[0].GetID(), 77);
    ASSERT_EQ(bw.GetSWallCount(), 2);
    EXPECT_EQ(bw.GetSmallWall(0), &list[1]);
    EXPECT_EQ(bw.GetSmallWall(1), &list[2]);
    EXPECT_NEAR(list[1].GetParaEnd(), 2750.0 / 6000.0, 1e-12);
    EXPECT_NEAR(list[2].GetParaStart(), 3750.0 / 6000.0, 1e-12);
}

// ---------------------------------------------------------------- loads

TEST_F(BigWallTest, JointPlacementFollowsTheLengthRulesAndTheBoundWall) {
    // The lever wall with a cross wall 370 thick at A: while the cross-wall
    // switch is on the wall is 6185 long and its positions start 185 in
    // front of A (120 under the end-piece compatibility rule); with the
    // switch off it is the host's 6000. The pieces stay where the
    // conversion (switch on) put them: the window spans 2935 .. 3935 of the
    // stored 6185. Joint B is placed by the rule in force each time, however
    // often the wall was asked before.
    GoxData::ModelBuilder b;
    LeverModel(b);
    const int a = b.Joint(0, 0), up = b.Joint(0, 3000);
    b.Wall(a, up, 370);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    int index = -1, cross = -1;
    for (int i = 0; i < host->NumCntWall(); ++i)
        (host->CntWallAt(i)->NumGrid() == 2 ? index : cross) = i;
    ASSERT_GE(index, 0);
    ASSERT_GE(cross, 0);

    KiveltFun::SetWallLenConsiderCross(1);
    KiveltFun::SetPEERSet(1, 0);
    qtBigWall& bw = Import(floor, index);
    ASSERT_EQ(bw.GetSWallCount(), 2);
    ASSERT_NEAR(bw.GetLength(), 6185.0, 1e-9);
    qtSmallWall* left = bw.GetSmallWall(0);
    qtSmallWall* right = bw.GetSmallWall(1);
    const goxJoint* jointB = host->JointMainAt(1);

    // The left piece's share of 40 kN at B, with B at `at` mm of the stored
    // length: the lever rule across the window.
    auto shareAt = [](double at) { return (3935.0 - at) / 1000.0; };
    auto placeB = [&] {
        left->ResetLoad();
        right->ResetLoad();
        EXPECT_EQ(bw.DistributeNodeLoadToSmlWall(jointB, 0.0, 40.0, 0.0), 1);
        EXPECT_NEAR(left->GetDeadLoad() + right->GetDeadLoad(), 40.0, 1e-9);
        return left->GetDeadLoad() / 40.0;
    };
    EXPECT_NEAR(placeB(), shareAt(3185.0), 1e-9);
    KiveltFun::SetWallLenConsiderCross(0);
    EXPECT_NEAR(placeB(), shareAt(3000.0 / 6000.0 * 6185.0), 1e-9);
    KiveltFun::SetWallLenConsiderCross(1);
    KiveltFun::SetPEERSet(1, 1);
    EXPECT_NEAR(placeB(), shareAt(3120.0 / 6120.0 * 6185.0), 1e-9);
    KiveltFun::SetPEERSet(1, 0);
    EXPECT_NEAR(placeB(), shareAt(3185.0), 1e-9);

    // Joint distances along the bound host wall, also after binding another
    // wall and binding this one again.
    EXPECT_DOUBLE_EQ(bw.GetJointDistance(1), 3000.0);
    EXPECT_DOUBLE_EQ(bw.GetJointDistance(2), 6000.0);
    bw.SetCntWallPtr(host->CntWallAt(cross));
    EXPECT_DOUBLE_EQ(bw.GetJointDistance(1), 3000.0);
    EXPECT_DOUBLE_EQ(bw.GetJointDistance(2), 0.0);
    bw.SetCntWallPtr(host->CntWallAt(index));
    EXPECT_DOUBLE_EQ(bw.GetJointDistance(2), 6000.0);
    EXPECT_NEAR(placeB(), shareAt(3185.0), 1e-9);
    bw.SetCntWallPtr(nullptr);
    EXPECT_DOUBLE_EQ(bw.GetJointDistance(1), 0.0);
    EXPECT_EQ(bw.DistributeNodeLoadToSmlWall(jointB, 0.0, 40.0, 0.0), 0);
}

TEST_F(BigWallTest, JointLoadsAddUpOnTheSmallWalls) {
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    qtBigWall& bw = Import(floor);
    ASSERT_EQ(bw.GetSWallCount(), 2);
    qtSmallWall* left = bw.GetSmallWall(0);
    qtSmallWall* right = bw.GetSmallWall(1);

    // A: wholly to the left piece. B (3000) lies in the opening 2750 ..
    // 3750, 250 from the left piece and 750 from the right: the left piece
    // takes 3/4. C: wholly to the right piece.
    struct JointLoad {
        int joint;
        double w, d, l;
    };
    const JointLoad loads[] = {{0, 2, 20, 6}, {1, 4, 40, 8}, {2, 0, 12, 0}};
    for (const JointLoad& jl : loads)
        EXPECT_EQ(bw.DistributeNodeLoadToSmlWall(host->JointMainAt(jl.joint), jl.w, jl.d, jl.l), 1);
    EXPECT_NEAR(left->GetDeadLoad(), 20 + 30, 1e-9);
    EXPECT_NEAR(right->GetDeadLoad(), 10 + 12, 1e-9);
    EXPECT_NEAR(left->GetLiveLoad(), 6 + 6, 1e-9);
    EXPECT_NEAR(right->GetLiveLoad(), 2, 1e-9);
    EXPECT_NEAR(left->GetWallWeight(0), 2 + 3, 1e-9);
    EXPECT_NEAR(right->GetWallWeight(0), 1, 1e-9);

    // Balance: what the joints gave is what the small walls and the big
    // wall's totals hold.
    bw.CalcWallWeight();
    bw.CalcDeadLoad();
    bw.CalcLiveLoad();
    bw.CalcGe();
    EXPECT_NEAR(bw.GetDeadLoad(), 20 + 40 + 12, 1e-9);
    EXPECT_NEAR(bw.GetLiveLoad(), 6 + 8, 1e-9);
    EXPECT_NEAR(bw.GetWallWeight(0), 6, 1e-9);
    EXPECT_NEAR(bw.GetGe(), 72 + 0.5 * 14, 1e-9);

    // A joint that is not on the wall places nothing.
    EXPECT_EQ(bw.DistributeNodeLoadToSmlWall(static_cast<const goxJoint*>(nullptr), 1, 1, 1), 0);
    EXPECT_NEAR(Sum(*bw.GetSmallVec(), &qtSmallWall::GetDeadLoad), 72.0, 1e-9);
}

TEST_F(BigWallTest, SegmentLinksShareLoadsAndWeightsWithoutLoss) {
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    qtBigWall& bw = Import(floor);
    std::vector<qtPM2QTWall> links = MakeLinks(bw);
    ASSERT_EQ(links.size(), 2u);
    qtSmallWall* left = bw.GetSmallWall(0);
    qtSmallWall* right = bw.GetSmallWall(1);

    // AB carries the left piece over 2750 of its 3000 mm, BC the right piece
    // over 2250.
    ASSERT_EQ(links[0].GetSmallWallNum(), 1);
    ASSERT_EQ(links[1].GetSmallWallNum(), 1);
    EXPECT_EQ((*links[0].GetSmlWallVec())[0], left);
    EXPECT_EQ((*links[1].GetSmlWallVec())[0], right);
    EXPECT_NEAR(links[0].GetSWallLength(), 2750.0, 1e-6);
    EXPECT_NEAR(links[1].GetSWallLength(), 2250.0, 1e-6);
    EXPECT_NEAR(links[1].GetSWallArea(), 2250.0 * 240.0, 1e-3);
    EXPECT_EQ(links[0].GetBigWall(), &bw);
    EXPECT_EQ(links[1].GetBigWallID(), 0);
    EXPECT_EQ(links[0].GetTowerID(), 0);
    EXPECT_EQ(links[0].GetOwnerFloor(), &floor);

    // Self weights, 240 thick, 2800 high, 19 kN/m3: AB loses the 250 mm of
    // its opening that lies on it, BC the 750 mm that reach in; together
    // they lose the whole opening.
    const double wAB = links[0].CalcWallWeight();
    const double wBC = links[1].CalcWallWeight();
    EXPECT_NEAR(wAB, 240.0 * (3000.0 * 2800.0 - 1500.0 * 250.0) * 19.0, 1e-3);
    EXPECT_NEAR(wBC, 240.0 * (3000.0 * 2800.0 - 1500.0 * 750.0) * 19.0, 1e-3);
    EXPECT_NEAR(wAB + wBC, 240.0 * (2 * 3000.0 * 2800.0 - 1000.0 * 1500.0) * 19.0, 1e-3);

    // The storey's load step: half the segment's weight at each joint, and
    // the end loads of the segment at its joints. AB's second joint B lies
    // in the opening: the lever rule gives the left piece 3/4.
    const double g0 = wAB / 1.0e9 * 0.5;
    const double g1 = wBC / 1.0e9 * 0.5;
    EXPECT_EQ(links[0].DistributeLoadByNode(g0, g0, 10, 20, 2, 4), 1);
    EXPECT_EQ(links[1].DistributeLoadByNode(g1, g1, 8, 0, 0, 0), 1);
    // A negative end load (uplift) is placed as well.
    EXPECT_EQ(links[1].DistributeLoadByNode(0, 0, 0, -6, 0, 0), 1);
    EXPECT_NEAR(left->GetDeadLoad(), 10 + 15 + 6, 1e-9);
    EXPECT_NEAR(right->GetDeadLoad(), 5 + 2 - 6, 1e-9);
    EXPECT_NEAR(left->GetLiveLoad(), 2 + 3, 1e-9);
    EXPECT_NEAR(right->GetLiveLoad(), 1, 1e-9);
    EXPECT_NEAR(Sum(*bw.GetSmallVec(), &qtSmallWall::GetDeadLoad), 10 + 20 + 8 - 6, 1e-9);
    EXPECT_NEAR(SumWeight(*bw.GetSmallVec()), (wAB + wBC) / 1.0e9, 1e-9);

    // Sharing by covered fraction: one piece per link takes all of it.
    links[1].DistributeLoad(0.0, 9.0, 3.0);
    links[1].DistributeLoad(5.0, 2);
    links[1].DistributeLoad(5.0, 4);  // no such kind: nothing
    EXPECT_NEAR(right->GetDeadLoad(), 1 + 9 + 5, 1e-9);
    EXPECT_NEAR(right->GetLiveLoad(), 1 + 3, 1e-9);

    // Segment weights at the joints: A's to the left piece; B lies in the
    // opening, on no piece: the lever rule gives the left piece 3/4 of it.
    const double leftBefore = left->GetWallWeight(), rightBefore = right->GetWallWeight();
    EXPECT_EQ(links[0].DistributeLoadByNode(1.0, 2.0, 0, 0, 0, 0), 1);
    EXPECT_NEAR(left->GetWallWeight() - leftBefore, 1.0 + 1.5, 1e-12);
    EXPECT_NEAR(right->GetWallWeight() - rightBefore, 0.5, 1e-12);
}

TEST_F(BigWallTest, ASegmentInsideADoorHandsItsLoadsOnWithoutLoss) {
    // A(0,0) - B(3000,0) - C(4000,0) - D(7000,0): BC is wholly a door, so
    // no small wall lies on it; its weight and loads go to the next piece.
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(3000, 0), d = b.Joint(4000, 0), e = b.Joint(7000, 0);
    b.Wall(a, c, 240);
    b.Wall(c, d, 240).Door(0, 1000, 2100);
    b.Wall(d, e, 240);
    b.Storeys(1, 0, 2800);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    qtBigWall& bw = Import(floor);
    ASSERT_EQ(bw.GetSWallCount(), 2);
    *floor.GetPM2QTWallVector() = MakeLinks(bw);
    std::vector<qtPM2QTWall>& links = *floor.GetPM2QTWallVector();
    ASSERT_EQ(links.size(), 3u);
    EXPECT_EQ(links[1].GetSmallWallNum(), 0);
    EXPECT_EQ(links[1].GetBigWall(), &bw);
    qtSmallWall* left = bw.GetSmallWall(0);
    qtSmallWall* right = bw.GetSmallWall(1);

    // Half of each segment's weight at each of its joints: the door's
    // half at B to the left piece it closes, its half at C to the right
    // piece it opens.
    double total = 0.0;
    for (qtPM2QTWall& link : links) {
        const double w = link.CalcWallWeight() / 1.0e9;
        total += w;
        EXPECT_EQ(link.DistributeLoadByNode(0.5 * w, 0.5 * w, 0, 0, 0, 0), 1);
    }
    EXPECT_NEAR(total, 240.0 * 2800.0 * 7000.0 * 19.0 / 1.0e9 - 240.0 * 2100.0 * 1000.0 * 19.0 / 1.0e9, 1e-9);
    EXPECT_NEAR(SumWeight(*bw.GetSmallVec()), total, 1e-9);
    EXPECT_NEAR(left->GetWallWeight(0), 240.0 * (3000.0 * 2800.0 + 500.0 * 700.0) * 19.0 / 1.0e9, 1e-9);
    EXPECT_NEAR(right->GetWallWeight(0), 240.0 * (3000.0 * 2800.0 + 500.0 * 700.0) * 19.0 / 1.0e9, 1e-9);

    // BC's end loads: B closes the left piece, C opens the right one.
    EXPECT_EQ(links[1].DistributeLoadByNode(0, 0, 6, 9, 0, 0), 1);
    EXPECT_DOUBLE_EQ(left->GetDeadLoad(), 6.0);
    EXPECT_DOUBLE_EQ(right->GetDeadLoad(), 9.0);
    // A segment's loads through the big wall: by covered fraction, or to the
    // next piece for the door.
    bw.DistributePMWallLoad(1, 4.0, 2.0, 0.0);
    bw.DistributePMWallLoad(0, 1.0, 0.0, 0.0);
    bw.DistributePMWallLoad(7, 100.0, 0.0, 0.0);  // no such segment: nothing
    EXPECT_DOUBLE_EQ(left->GetDeadLoad(), 7.0);
    EXPECT_DOUBLE_EQ(right->GetDeadLoad(), 13.0);
    EXPECT_DOUBLE_EQ(right->GetLiveLoad(), 2.0);
    // The same through the link that has no small wall: not lost either.
    links[1].DistributeLoad(0.0, 3.0, 1.0);
    EXPECT_DOUBLE_EQ(left->GetDeadLoad(), 7.0);
    EXPECT_DOUBLE_EQ(right->GetDeadLoad(), 16.0);
    EXPECT_DOUBLE_EQ(right->GetLiveLoad(), 3.0);
    right->AddDeadLoad(-3.0);
    right->AddLiveLoad(-1.0);

    // Point loads: on a piece, else to the piece whose line passes nearest.
    EXPECT_EQ(bw.DistributeNodeLoadToSmlWall(gePoint2d(1500, 300), 1.0, 0.0), 1);
    EXPECT_EQ(bw.DistributeNodeLoadToSmlWall(gePoint2d(3700, 0), 2.0, 0.0), 1);
    EXPECT_DOUBLE_EQ(left->GetDeadLoad(), 8.0);
    EXPECT_DOUBLE_EQ(right->GetDeadLoad(), 15.0);
    EXPECT_EQ(bw.GetMinDisWallTo(gePoint2d(3200, 50)), left);
}

TEST_F(BigWallTest, FractionsShareALoadByCoveredLength) {
    std::vector<qtSmallWall> walls(2);
    qtPM2QTWall link;
    link.AddSmallWall(0.25, &walls[0]);
    link.AddSmallWall(0.75, &walls[1]);
    link.DistributeLoad(4.0, 8.0, 12.0);
    EXPECT_DOUBLE_EQ(walls[0].GetWallWeight(0), 1.0);
    EXPECT_DOUBLE_EQ(walls[1].GetWallWeight(0), 3.0);
    EXPECT_DOUBLE_EQ(walls[0].GetDeadLoad(), 2.0);
    EXPECT_DOUBLE_EQ(walls[1].GetDeadLoad(), 6.0);
    EXPECT_DOUBLE_EQ(walls[0].GetLiveLoad(), 3.0);
    EXPECT_DOUBLE_EQ(walls[1].GetLiveLoad(), 9.0);
    // Without owner big wall or segment the joint form changes nothing.
    EXPECT_EQ(link.DistributeLoadByNode(1, 1, 1, 1, 1, 1), 1);
    EXPECT_DOUBLE_EQ(walls[0].GetDeadLoad(), 2.0);
    EXPECT_EQ(link.DistributeLoadByNode(0, 0, 0, 0, 0, 0), 1);
    // Fractions that sum to nothing share equally instead of losing the load.
    std::vector<qtSmallWall> flat(2);
    qtPM2QTWall zero;
    zero.AddSmallWall(0.0, &flat[0]);
    zero.AddSmallWall(0.0, &flat[1]);
    zero.DistributeLoad(0.0, 10.0, 0.0);
    EXPECT_DOUBLE_EQ(flat[0].GetDeadLoad() + flat[1].GetDeadLoad(), 10.0);
}

TEST_F(BigWallTest, SegmentWeightOfTheCodeExample) {
    // 3000 mm long, 2800 high, 240 thick, a 1000 x 1500 opening: 240 x
    // (3000 x 2800 - 1500 x 1000) x u, by the wall's own material whatever
    // the tower's type: u = 19 for masonry, 12 for block masonry, 25 for a
    // concrete wall.
    struct Case {
        int material;
        int structType;
        double unit;
    };
    const Case cases[] = {{1, 10111, 19.0}, {1, 10110, 19.0}, {2, 10111, 12.0}, {3, 10110, 12.0}, {6, 10111, 25.0}};
    for (const Case& c : cases) {
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), e = b.Joint(3000, 0);
        auto wall = b.Wall(a, e, 240).Window(1000, 1000, 1500, 900);
        if (c.material == 6)
            wall.Concrete(30);
        else
            wall.Material(c.material);
        b.Storeys(1, 0, 2800);
        Install(b);
        MakeStorey();
        ASSERT_NE(host, nullptr);
        (*g->GetTowerVector())[0].SetStructType(c.structType);
        qtPM2QTWall link;
        link.SetPMWall(host->WallSegAt(0));
        EXPECT_NEAR(link.CalcWallWeight(), 240.0 * (3000.0 * 2800.0 - 1500.0 * 1000.0) * c.unit, 1e-3)
            << c.material << " " << c.structType;
        double h = 0, sill = 0, top = 0;
        EXPECT_EQ(link.GetHoleHeightTop(h, sill, top), 1);
        EXPECT_EQ(h, 1500.0);
        EXPECT_EQ(sill, 900.0);
        EXPECT_EQ(top, 2400.0);
        EXPECT_EQ(link.BHaveHole(), 1);
        goxProjectInfo::ClearData();
    }
    qtPM2QTWall bare;
    EXPECT_EQ(bare.CalcWallWeight(), 0.0);
    EXPECT_EQ(bare.HaveExHole(), 0);
    EXPECT_EQ(bare.BHaveHole(), 0);
    EXPECT_EQ(bare.GetPMWallID(), 0);
}

TEST_F(BigWallTest, OpeningsReachingOverJointsAndTheSmallWallsAtASegmentsSides) {
    // AB's window reaches 750 mm past B into BC.
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    qtBigWall& bw = Import(floor);
    std::vector<qtPM2QTWall> links = MakeLinks(bw);
    EXPECT_EQ(links[0].HaveExHole(), 0);
    EXPECT_EQ(links[1].HaveExHole(), -1);  // over BC's first joint

    int id1 = 9, id2 = 9;
    double len1 = -1, len2 = -1;
    // AB: its own opening leaves 2750 solid before it and none after.
    links[0].GetSWallIDLen(id1, len1, id2, len2, 0);
    EXPECT_EQ(id1, 0);
    EXPECT_NEAR(len1, 2750.0, 1e-9);
    EXPECT_EQ(id2, -1);
    // BC: the opening at its start leaves 2250 after it.
    links[1].GetSWallIDLen(id1, len1, id2, len2, 1);
    EXPECT_EQ(id1, -1);
    EXPECT_EQ(id2, 1);
    EXPECT_NEAR(len2, 2250.0, 1e-9);
    EXPECT_EQ(len1, 0.0);
    links[1].GetSWallIDOfFloorLen(id1, len1, id2, len2, 0);
    EXPECT_EQ(id2, bw.GetSmallWall(1)->GetID());

    // An opening of BC reaching back over B into AB: AB is reached over its
    // second joint.
    GoxData::ModelBuilder back;
    const int a = back.Joint(0, 0), c = back.Joint(3000, 0), d = back.Joint(6000, 0);
    back.Wall(a, c, 240);
    back.Wall(c, d, 240).Window(-250, 1000, 1500, 900);
    back.Storeys(1, 0, 2800);
    goxProjectInfo::ClearData();
    Install(back);
    MakeStorey();
    ASSERT_NE(host, nullptr);
    qtPM2QTWall ab, bc;
    ab.SetPMWall(host->WallSegAt(0));
    bc.SetPMWall(host->WallSegAt(1));
    EXPECT_EQ(ab.HaveExHole(), 1);
    EXPECT_EQ(bc.HaveExHole(), 0);
}

// ---------------------------------------------------------------- walls between joints, inner columns

TEST_F(BigWallTest, SmallWallsBetweenJoints) {
    struct Case {
        double offset;  // of the window on AB
        int from, to;
        std::vector<int> pieces;
    };
    const Case cases[] = {
        {2750, 0, 1, {0}},    {2750, 1, 0, {0}},   {2750, 1, 2, {1}}, {2750, 2, 1, {1}},
        {2750, 0, 2, {0, 1}}, {1000, 0, 1, {0, 1}}, {1000, 1, 2, {1}},
        // The second piece starts 3 mm before B and runs on past it: not
        // between A and B.
        {1997, 0, 1, {0}},
    };
    for (const Case& c : cases) {
        GoxData::ModelBuilder b;
        LeverModel(b, c.offset);
        Install(b);
        qtFloor& floor = MakeStorey();
        ASSERT_NE(host, nullptr);
        qtBigWall& bw = Import(floor);
        std::vector<qtSmallWall*> out;
        const size_t n = bw.GetSmallWallsBetweenJoints(host->JointMainAt(c.from), host->JointMainAt(c.to), out);
        ASSERT_EQ(n, c.pieces.size()) << c.offset << ": " << c.from << " - " << c.to;
        for (size_t i = 0; i < n; ++i)
            EXPECT_EQ(out[i], bw.GetSmallWall(c.pieces[i]));
        goxProjectInfo::ClearData();
        cols.clear();
    }
}

// A pier that passes both joints of a short segment lies between them: a
// 6 m wall with joints at 0, 2000, 4000 and 6000 and windows [500, 1500]
// and [4500, 5500] has one pier [1500, 4500] across the middle segment.
TEST_F(BigWallTest, APierReachingPastBothJointsLiesBetweenThem) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), j1 = b.Joint(2000, 0), j2 = b.Joint(4000, 0), d = b.Joint(6000, 0);
    b.Wall(a, j1, 240).Window(500, 1000, 1500, 900);
    b.Wall(j1, j2, 240);
    b.Wall(j2, d, 240).Window(500, 1000, 1500, 900);
    b.Storeys(1, 0, 2800);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    qtBigWall& bw = Import(floor);
    ASSERT_EQ(bw.GetSWallCount(), 3);
    std::vector<qtSmallWall*> out;
    ASSERT_EQ(bw.GetSmallWallsBetweenJoints(host->JointMainAt(j1), host->JointMainAt(j2), out), 1u);
    EXPECT_EQ(out[0], bw.GetSmallWall(1));
    ASSERT_EQ(bw.GetSmallWallsBetweenJoints(host->JointMainAt(a), host->JointMainAt(j1), out), 2u);
    EXPECT_EQ(out[0], bw.GetSmallWall(0));
    EXPECT_EQ(out[1], bw.GetSmallWall(1));
}

TEST_F(BigWallTest, InnerColumnsByTheSizeRule) {
    // Joints A .. E at 3000 mm; inner columns B 240 x 190 with its 240 side
    // along the wall, C the same turned by 90 degrees, D 240 x 240.
    struct Case {
        double thickness;
        int inner, sizeRule;
        std::vector<int> joints;
    };
    const Case cases[] = {
        {190, 1, 1, {1, 3}},
        {240, 1, 1, {3}},
        {190, 1, 0, {1, 2, 3}},
        {190, 0, 1, {0, 1, 2, 3, 4}},
    };
    for (const Case& c : cases) {
        GoxData::ModelBuilder b;
        int j[5];
        for (int i = 0; i < 5; ++i)
            j[i] = b.Joint(3000.0 * i, 0);
        for (int i = 0; i < 4; ++i)
            b.Wall(j[i], j[i + 1], c.thickness);
        b.Column(j[0], 240, 240);
        b.Column(j[1], 240, 190);
        b.Column(j[2], 240, 190).Rotation(90);
        b.Column(j[3], 240, 240);
        b.Column(j[4], 240, 240);
        b.Storeys(1, 0, 2800);
        Install(b);
        qtFloor& floor = MakeStorey();
        ASSERT_NE(host, nullptr);
        qtBigWall& bw = Import(floor);
        std::vector<qtCol*> out;
        bw.GetMidCol(out, c.inner, c.sizeRule);
        ASSERT_EQ(out.size(), c.joints.size()) << c.thickness << " " << c.inner << c.sizeRule;
        for (size_t i = 0; i < out.size(); ++i)
            EXPECT_EQ(out[i], floor.GetColByNodeID(c.joints[i]));
        goxProjectInfo::ClearData();
        cols.clear();
    }
}

// ---------------------------------------------------------------- records

TEST_F(BigWallTest, RecordRoundTripAndItsVersionGates) {
    GoxData::ModelBuilder b;
    b.Axis(L"A", 0, 0, 6000, 0);
    LeverModel(b);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    qtBigWall& bw = Import(floor);
    bw.SetTowerID(1);
    bw.SetAxialID(3);
    bw.SetStiffness(1234.5);
    bw.SetMaxShearAng(0.5);
    bw.SetShearV(11.0);
    bw.SetForceN(22.0);
    bw.SetGe(33.0);
    bw.SetAddWeight(4.5);
    bw.SetZXXS(0.85);
    bw.SetBAcrossWall(1);
    qtWallGHB r;
    r.m_nNo = 0;
    r.m_dBeta = 11.7;
    bw.GetWallGHBVector().push_back(r);
    bw.SetSWallID();
    ASSERT_EQ(std::wstring(bw.GetAxisName()), L"A");

    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(bw.SerializeForCreate(ar, host), 1); });
    // 292 bytes of fixed fields come before the count of records.
    ASSERT_GT(bytes.size(), 296u);
    EXPECT_EQ(ReadInt(bytes, 292), 1);

    auto check = [&](const qtBigWall& w) {
        EXPECT_EQ(w.GetID(), 0);
        EXPECT_EQ(w.GetStartPt(), gePoint2d(0, 0));
        EXPECT_EQ(w.GetEndPt(), gePoint2d(6000, 0));
        EXPECT_EQ(w.GetTowerID(), 1);
        EXPECT_EQ(w.GetAxialID(), 3);
        EXPECT_DOUBLE_EQ(w.GetLength(), 6000.0);
        EXPECT_DOUBLE_EQ(w.GetArea(), bw.GetArea());
        EXPECT_DOUBLE_EQ(w.GetStiffness(), 1234.5);
        EXPECT_DOUBLE_EQ(w.GetShearV(), 11.0);
        EXPECT_DOUBLE_EQ(w.GetGe(), 33.0);
        EXPECT_EQ(w.BHaveEndCol(), 1);
        EXPECT_EQ(w.GetCntWallPtr(), host->CntWallAt(0));
        EXPECT_EQ(w.GetNodeIDVector(), bw.GetNodeIDVector());
        EXPECT_EQ(w.GetJointPtrVector(), bw.GetJointPtrVector());
        EXPECT_EQ(w.GetPMWallIDVector(), bw.GetPMWallIDVector());
        EXPECT_EQ(*w.GetPMWallVector(), *bw.GetPMWallVector());
        std::vector<int> ids;
        w.GetSmallWallIDVector(ids);
        EXPECT_EQ(ids, (std::vector<int>{0, 1}));
        ASSERT_NE(w.GetWallGHB(0), nullptr);
        EXPECT_DOUBLE_EQ(w.GetWallGHB(0)->m_dBeta, 11.7);
        EXPECT_EQ(w.GetSWallCount(), 0);  // bound later by SetWallPtr
    };

    qtBigWall now;
    Load(bytes, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(now.SerializeForCreate(ar, host), 1); });
    check(now);
    EXPECT_DOUBLE_EQ(now.GetAddWeight(), 4.5);
    EXPECT_DOUBLE_EQ(now.GetZXXS(), 0.85);
    EXPECT_EQ(now.IsAcrossWall(), 1);
    EXPECT_EQ(now.GetNoInFloor(), 1);
    EXPECT_EQ(std::wstring(now.GetAxisName()), L"A");
    EXPECT_EQ(g->IsQTEquModel_Load(), 1);

    // (2016, 201): no spare int and no strength reduction; the transverse
    // flag becomes automatic.
    Bytes v201 = bytes;
    v201.erase(v201.begin() + 280, v201.begin() + 292);
    qtBigWall old201;
    Load(v201, kVer2016_201, [&](CArchive& ar) { EXPECT_EQ(old201.SerializeForCreate(ar, host), 1); });
    check(old201);
    EXPECT_DOUBLE_EQ(old201.GetAddWeight(), 4.5);
    EXPECT_DOUBLE_EQ(old201.GetZXXS(), 1.0);
    EXPECT_EQ(old201.IsAcrossWall(), 0);  // automatic: the wall runs along x

    // (1, 0, 0, 0, 7): none of the dated fields; number = ID + 1.
    Bytes v7 = bytes;
    v7.erase(v7.begin() + 272, v7.begin() + 292);
    PatchInt(v7, 36, 9);  // a stored number that the reader replaces
    qtBigWall old7;
    Load(v7, qtVersion(1, 0, 0, 0, 7), [&](CArchive& ar) { EXPECT_EQ(old7.SerializeForCreate(ar, host), 1); });
    check(old7);
    EXPECT_EQ(old7.GetNoInFloor(), 1);
    EXPECT_EQ(old7.GetAddWeight(), 0.0);
    EXPECT_EQ(std::wstring(old7.GetAxisName()), L"A");

    // (1, 0, 0, 0, 0): no axis name either (its two bytes sit before the 60
    // bytes of zeros at the end).
    Bytes v0 = v7;
    v0.erase(v0.end() - 62, v0.end() - 60);
    qtBigWall old0;
    Load(v0, qtVersion(1, 0, 0, 0, 0), [&](CArchive& ar) { EXPECT_EQ(old0.SerializeForCreate(ar, host), 1); });
    check(old0);
    EXPECT_EQ(std::wstring(old0.GetAxisName()), L"");

    // Without host storey the read stops after the numbers.
    qtBigWall noHost;
    Load(bytes, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(noHost.SerializeForCreate(ar, nullptr), 0); });
    EXPECT_EQ(noHost.GetTowerID(), 1);

    // A count of records over the limit fails the read.
    Bytes tooMany = bytes;
    PatchInt(tooMany, 292, 10000001);
    qtBigWall refused;
    Load(tooMany, qtGlobalData::gVersionNo,
         [&](CArchive& ar) { EXPECT_EQ(refused.SerializeForCreate(ar, host), 0); });
    PatchInt(tooMany, 292, -1);
    Load(tooMany, qtGlobalData::gVersionNo,
         [&](CArchive& ar) { EXPECT_EQ(refused.SerializeForCreate(ar, host), 0); });

    // The small walls are bound from their IDs in the storey.
    floor.SetSmallWallVector(std::vector<qtSmallWall>(*floor.GetSmallWallVector()));
    now.SetFloorID(0);
    now.SetWallPtr();
    ASSERT_EQ(now.GetSWallCount(), 2);
    EXPECT_EQ(now.GetSmallWall(1), floor.GetSmallWall(1));
    EXPECT_EQ(now.GetSmallWall(1)->GetBigWall(), &now);
}

TEST_F(BigWallTest, HostItemsThatNoLongerResolveClearTheModelFlag) {
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    MakeStorey();
    ASSERT_NE(host, nullptr);
    qtBigWall bw;
    bw.SetNodeIDVector({0, 999});
    bw.SetSmallWallIDVector({});
    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(bw.SerializeForCreate(ar, host), 1); });
    qtBigWall back;
    g->SetQTEquModel_Load(1);
    Load(bytes, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, host), 1); });
    ASSERT_EQ(back.GetJointPtrVector().size(), 2u);
    EXPECT_EQ(back.GetJointPtrVector()[0], host->JointMainAt(0));
    EXPECT_EQ(back.GetJointPtrVector()[1], nullptr);
    EXPECT_EQ(g->IsQTEquModel_Load(), 0);

    // Rebinding after a reload: the stored indices again, all null without
    // a host storey.
    back.ResetGoxModelPtr(nullptr);
    EXPECT_EQ(back.GetJointPtrVector()[0], nullptr);
    back.ResetGoxModelPtr(host);
    EXPECT_EQ(back.GetJointPtrVector()[0], host->JointMainAt(0));
    EXPECT_EQ(back.GetCntWallPtr(), host->CntWallAt(0));
}

TEST_F(BigWallTest, LinkRecordRoundTrip) {
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    Import(floor);
    // The storey's own lists, with their maps.
    floor.SetSmallWallVector(std::vector<qtSmallWall>(*floor.GetSmallWallVector()));
    qtBigWall& bw = floor.GetBigWallVector()->front();
    std::vector<qtPM2QTWall> links = MakeLinks(bw);
    links[0].SetMMU(7.5, 10.0);
    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(links[0].SerializeForCreate(ar, host), 1); });
    // ID, index, 1 wall ID, 1 fraction, owner, M, MU.
    EXPECT_EQ(bytes.size(), 4u + 4 + 4 + 4 + 4 + 8 + 4 + 16);

    qtPM2QTWall back;
    Load(bytes, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(back.GetID(), 0);
    EXPECT_EQ(back.GetPMWall(), host->WallSegAt(0));
    ASSERT_EQ(back.GetSmallWallNum(), 1);
    EXPECT_EQ((*back.GetSmlWallVec())[0], floor.GetSmallWall(0));
    EXPECT_NEAR(back.GetFractions()[0], 2750.0 / 3000.0, 1e-12);
    EXPECT_EQ(back.GetBigWall(), &bw);
    EXPECT_EQ(back.GetM(), 7.5);

    // Owner -1 restores a link without big wall.
    Bytes noOwner = bytes;
    PatchInt(noOwner, 28, -1);
    qtPM2QTWall loose;
    Load(noOwner, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(loose.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(loose.GetBigWall(), nullptr);

    // A storey the model does not hold: 0 after the segment index.
    g->GetFloorVector()->front().SetIndex(5);
    qtPM2QTWall lost;
    Load(bytes, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(lost.SerializeForCreate(ar, host), 0); });

    // A link without segment is not written.
    qtPM2QTWall empty;
    Store([&](CArchive& ar) { EXPECT_EQ(empty.SerializeForCreate(ar, host), 0); });
}

TEST_F(BigWallTest, AxisRunsOfAWall) {
    GoxData::ModelBuilder b;
    LeverModel(b);
    Install(b);
    qtFloor& floor = MakeStorey();
    ASSERT_NE(host, nullptr);
    qtBigWall& bw = Import(floor);
    std::vector<qtAxis> runs;
    bw.GetQTAxis(runs);
    ASSERT_EQ(runs.size(), 1u);
    ASSERT_EQ(runs[0].m_vGrids.size(), 2u);
    EXPECT_EQ(runs[0].m_vGrids[0], host->CntWallAt(0)->GridAt(0));
    EXPECT_EQ(runs[0].m_pAxis, host->CntWallAt(0)->GridAt(0)->Axis());
    qtBigWall none;
    none.GetQTAxis(runs);
    EXPECT_TRUE(runs.empty());
}

TEST_F(BigWallTest, AxisRunAgainstItsAxisIsReversed) {
    // The run is reversed when the wall's order runs against the direction
    // in which its axis is drawn.
    for (const bool backwards : {false, true}) {
        GoxData::ModelBuilder b;
        if (backwards)
            b.Axis(L"1", 6000, 0, 0, 0);
        else
            b.Axis(L"1", 0, 0, 6000, 0);
        LeverModel(b, 1000);
        Install(b);
        qtFloor& floor = MakeStorey();
        ASSERT_NE(host, nullptr);
        qtBigWall& bw = Import(floor);
        std::vector<qtAxis> runs;
        bw.GetQTAxis(runs);
        ASSERT_EQ(runs.size(), 1u);
        const goxAxis* axis = runs[0].m_pAxis;
        ASSERT_NE(axis, nullptr);
        const double along = std::cos(bw.GetAngle() - static_cast<double>(axis->Direction()));
        EXPECT_EQ(runs[0].m_nReversed, along < 0.0 ? 1 : 0) << backwards;
        goxProjectInfo::ClearData();
    }
}

}  // namespace
