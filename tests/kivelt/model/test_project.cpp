#include <gtest/gtest.h>

#include <RUVCad.h>
#include <kivelt/qtMatGrade.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtWindPara.h>

#include <cmath>
#include <limits>

#include "test_project_fixture.h"

using projecttest::ProjectHost;

// ---------------------------------------------------------------- material grades

TEST(qtMatGrade, OutOfRangeGradesAreReplacedNeverKept) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        double v[4];
        double m, mu, cb;
        int type;
    };
    const Case cases[] = {
        {{60.0, 0.05, 150.0, 1.0}, 5.0, 10.0, 20.0, 1},
        {{0.1, 50.0, 100.0, 0.0}, 0.1, 50.0, 100.0, 0},   // the bounds belong to the ranges
        {{20.01, 100.01, 100.01, 0.95}, 5.0, 10.0, 20.0, 1},  // 0.95 rounds up to cement mortar
        {{-0.01, 0.09, -0.01, 0.0}, 5.0, 10.0, 20.0, 0},
        // M0 is a grade (fresh mortar, GB 50003-2011 3.2.4), Cb 0 masonry
        // that is not grouted; the upper bounds belong to the ranges.
        {{0.0, 10.0, 0.0, 0.0}, 0.0, 10.0, 0.0, 0},
        {{20.0, 100.0, 0.0, 1.0}, 20.0, 100.0, 0.0, 1},
        {{7.5, 15.0, 0.0, 2.0}, 7.5, 15.0, 0.0, 0},
        {{2.5, 7.5, 30.0, 1.95}, 2.5, 7.5, 30.0, 0},        // never carried to type 2
        {{2.5, 7.5, 30.0, -0.5}, 2.5, 7.5, 30.0, 0},
        {{nan, nan, nan, nan}, 5.0, 10.0, 20.0, 0},
        {{-5.0, 1e300, -1e300, 1e300}, 5.0, 10.0, 20.0, 0},
    };
    for (const auto& c : cases) {
        qtMatGrade g(2, 1);
        g.SetMatGrade(c.v);
        EXPECT_EQ(g.GetGradeM(), c.m) << c.v[0];
        EXPECT_EQ(g.GetGradeMu(), c.mu) << c.v[1];
        EXPECT_EQ(g.GetGradeCb(), c.cb) << c.v[2];
        EXPECT_EQ(g.GetMortarType(), c.type) << c.v[3];
        EXPECT_EQ(g.IsValid(), 1);
        EXPECT_EQ(g.GetFloor(), 2);
        EXPECT_EQ(g.GetTower(), 1);
    }
}

TEST(qtMatGrade, SettersReportWhetherTheValueWasKept) {
    qtMatGrade g;
    EXPECT_EQ(g.IsValid(), 0);  // no storey yet
    EXPECT_EQ(g.SetGradeM(10.0), 1);
    EXPECT_EQ(g.SetGradeM(51.0), 0);
    EXPECT_EQ(g.GetGradeM(), 5.0);
    EXPECT_EQ(g.SetGradeM(0.0), 1);
    EXPECT_EQ(g.GetGradeM(), 0.0);
    EXPECT_EQ(g.SetGradeM(20.5), 0);
    EXPECT_EQ(g.GetGradeM(), 5.0);
    EXPECT_EQ(g.SetGradeCb(100.0), 1);
    EXPECT_EQ(g.SetGradeCb(-1.0), 0);
    EXPECT_EQ(g.GetGradeCb(), 20.0);
    EXPECT_EQ(g.SetMortarType(3), 0);
    EXPECT_EQ(g.GetMortarType(), 0);

    g.SetData(1, 0, 60.0, 15.0, 25.0, 7);
    EXPECT_EQ(g.GetGradeM(), 5.0);
    EXPECT_EQ(g.GetGradeMu(), 15.0);
    EXPECT_EQ(g.GetMortarType(), 0);
    EXPECT_EQ(g.IsValid(), 1);

    qtMatGrade other(4, 2);
    other.CopyGrade(g);
    EXPECT_EQ(other.GetFloor(), 4);
    EXPECT_EQ(other.GetGradeMu(), 15.0);
    EXPECT_EQ(other.GetGradeCb(), 25.0);
}

TEST(qtMatGrade, ResizeKeepsGradesAndNumbersTheEntries) {
    std::vector<qtMatGrade> v(2);
    v[1].SetGradeM(7.5);
    qtMatGrade::ResizeMatGradeVector(v, 3, 2);
    ASSERT_EQ(v.size(), 6u);
    EXPECT_EQ(v[1].GetGradeM(), 7.5);
    for (int i = 0; i < 3; ++i)
        for (int j = 0; j < 2; ++j) {
            EXPECT_EQ(v[static_cast<size_t>(i * 2 + j)].GetFloor(), i);
            EXPECT_EQ(v[static_cast<size_t>(i * 2 + j)].GetTower(), j);
        }
    qtMatGrade::ResizeMatGradeVector(v, 0, 5);
    EXPECT_TRUE(v.empty());
}

// ---------------------------------------------------------------- wind parameters

TEST(qtWindPara, EqualWithinToleranceOverAllThreeSegments) {
    const qtWindPara a;
    qtWindPara b = a;
    b.m_fW0 += 0.0005f;
    EXPECT_EQ(a.Equal(b), 1);
    b.m_fW0 += 0.002f;
    EXPECT_EQ(a.Equal(b), 0);

    // Segment 3 counts even when only one segment is in use.
    b = a;
    b.m_fShapeCoef[2][2] = -0.4f;
    EXPECT_EQ(a.Equal(b), 0);
    b = a;
    b.m_nSegTopFloor[2] = 6;
    EXPECT_EQ(a.Equal(b), 0);
    b = a;
    b.m_nCrossWind = 1;
    EXPECT_EQ(a.Equal(b), 0);
}

// ---------------------------------------------------------------- the record

TEST(qtProject, EqualComparesOnlyWhatTheStructureTypeUses) {
    qtProject a;
    qtProject b;
    b.SetHoleRatio(30.0);
    b.GetWindPara()->m_fW0 = 0.7f;
    b.SetRatioBemLodNoHole(0.8);
    EXPECT_EQ(a.Equal(b), 1);  // masonry: hole ratio, wind and wall-beam values do not count

    qtProject frameA, frameB;
    frameA.SetInitTowerInfo(0, 0.0, qtProject::kTypeBottomFrame, 110901, 1, 1);
    frameB = frameA;
    frameB.GetWindPara()->m_fW0 = 0.7f;
    EXPECT_EQ(frameA.Equal(frameB), 0);
    frameA.CalcWind(0);
    frameB.CalcWind(0);
    EXPECT_EQ(frameA.Equal(frameB), 1);
    frameB.SetRatioBemLodWithHole(0.5);
    EXPECT_EQ(frameA.Equal(frameB), 0);

    qtProject blockA, blockB;
    blockA.SetInitTowerInfo(0, 0.0, qtProject::kTypeBlock, 110901, 1, 0);
    EXPECT_EQ(blockA.GetStructType(), qtProject::kTypeBlock);  // masonry, block masonry and bottom frame are kept
    qtProject other;
    other.SetInitTowerInfo(0, 0.0, 10101, 110901, 1, 0);
    EXPECT_EQ(other.GetStructType(), qtProject::kTypeMasonry);  // any other kind counts as masonry

    std::vector<double> w = {25.0, 0.0, 22.0, 0.0};
    blockB.SetMatVolWeight(w);
    EXPECT_EQ(blockA.Equal(blockB), 0);
    EXPECT_EQ(blockB.GetMatVolWeight(3), 22.0);
    EXPECT_EQ(blockB.GetMatVolWeight(0), 0.0);
    EXPECT_EQ(blockB.GetMatVolWeight(5), 0.0);
}

TEST(qtProject, FileNamesStandInTheProjectFolder) {
    qtProject p;
    p.SetProjectName(L"宿舍楼");
    // Only the stored text matters here; the folder need not exist.
    p.SetProjectPath(L"D:\\工程\\宿舍楼\\");
    EXPECT_EQ(p.GetProResultFileName(), CString(L"D:\\工程\\宿舍楼\\宿舍楼.qt"));
    EXPECT_EQ(p.GetProResultFileNameOld(), CString(L"D:\\工程\\宿舍楼\\宿舍楼.qtdat"));
    EXPECT_EQ(p.GetProjectJDPath(), CString(L"D:\\工程\\宿舍楼\\JDJG\\"));
    EXPECT_EQ(p.GetJDResultFilePathName(), CString(L"D:\\工程\\宿舍楼\\JDJG\\JDJG.qt"));
    std::vector<CString> names = {L"keep"};
    EXPECT_EQ(p.GetModelFileNames(names), 1);
    const std::vector<CString> expected = {L"keep",      L"宿舍楼.ruv", L"宿舍楼.pre",      L"宿舍楼.rel",
                                           L"宿舍楼.rwb", L"Spara.par", L"ruvTransLoad.sav"};
    EXPECT_EQ(names, expected);
}

// The finite-element mesh length is 250 mm unless a caller sets another; at
// this length the walls' stiffness lies within 2 % of the converged values
// (HalvicStiffness).
TEST(qtProject, MeshLengthIs250mmByDefault) {
    qtProject p;
    EXPECT_EQ(p.GetMeshLen(), 250.0);
}

TEST(qtProject, RememberedTowerGenerationIgnoresCase) {
    qtProject p;
    p.SetProjectName(L"Demo");
    p.InitATowState();
    EXPECT_EQ(p.IsATowed(), 0);  // switch 1 against a remembered 0
    p.SetATowed();
    EXPECT_EQ(p.IsATowed(), 1);
    p.SetProjectName(L"DEMO");
    EXPECT_EQ(p.IsATowed(), 1);
    p.SetProjectName(L"Demo2");
    EXPECT_EQ(p.IsATowed(), 0);
}

// ---------------------------------------------------------------- with a host

TEST_F(ProjectHost, SettersWriteTheirHostParameters) {
    OpenHostProject();
    struct Case {
        int type, base, frames, on;
        int expect634;  // -1: not written
    };
    const Case cases[] = {
        {qtProject::kTypeBottomFrame, 2, 4, 1, 4},
        {qtProject::kTypeBottomFrame, 2, 1, 1, 3},
        {qtProject::kTypeMasonry, 2, 4, 1, 3},
        {qtProject::kTypeMasonry, 0, 0, 0, -1},
    };
    for (const auto& c : cases) {
        ruvSetSPara(634, 99);
        qtProject p;
        p.SetInitTowerInfo(c.base, 0.0, c.type, 110901, 1, c.frames);
        p.CalcByTower(c.on);
        EXPECT_EQ(p.IsCalcByTower(), c.on);
        EXPECT_EQ(IntOf(634), c.expect634 < 0 ? 99 : c.expect634) << c.type << " " << c.base << " " << c.frames;
        EXPECT_EQ(IntOf(1118), c.on);
        EXPECT_EQ(IntOf(626), c.on);
    }

    qtProject p;
    p.SetStructType(-2);
    EXPECT_EQ(p.IsFrame(), 1);
    EXPECT_EQ(p.GetFramNum(), 2);
    EXPECT_EQ(IntOf(101), qtProject::kTypeBottomFrame);
    EXPECT_EQ(IntOf(1110), 2);
    EXPECT_EQ(p.GetStructTypeStr(), CString(L"底框结构"));
    p.SetStructType(3);  // no change, no write
    EXPECT_EQ(p.IsFrame(), 1);
    EXPECT_EQ(IntOf(101), qtProject::kTypeBottomFrame);
    p.SetStructType(0);
    EXPECT_EQ(IntOf(101), qtProject::kTypeMasonry);
    EXPECT_EQ(p.GetFramNum(), 2);
    EXPECT_EQ(p.GetStructTypeStr(), CString(L"砌体结构"));

    p.SetTopFlrFactor(0);
    EXPECT_EQ(IntOf(1120), 0);

    // The stiffness method reaches the host only from a script.
    ruvSetSPara(1112, 111202);
    p.SetCalcWallStiffByFinite(1);
    EXPECT_EQ(p.IsCalcWallStiffByFinite(), 111201);
    EXPECT_EQ(IntOf(1112), 111202);
    cmdmng::SetScriptRunning(true);
    p.SetCalcWallStiffByFinite(0);
    p.SetCalcWallStiffByFinite(1);
    cmdmng::SetScriptRunning(false);
    EXPECT_EQ(IntOf(1112), 111201);
}

TEST_F(ProjectHost, ProjectIdentityFollowsTheHost) {
    qtProject p;
    EXPECT_EQ(p.IsProjChanged(), 0);  // no host project
    p.SetProjectPath(L"");
    p.SetProjectName(L"old");
    p.ResetProjPathName();
    EXPECT_TRUE(p.GetProjectName().IsEmpty());

    OpenHostProject(3, true, L"C:\\work\\demo");
    EXPECT_EQ(p.IsProjChanged(), 1);
    p.ResetProjPathName();
    EXPECT_EQ(p.GetProjectName(), CString(L"demo"));
    EXPECT_EQ(p.GetProjectPath(), CString(dir.WinFolder()));
    EXPECT_EQ(p.IsProjChanged(), 0);
    p.SetProjectName(L"DEMO");
    EXPECT_EQ(p.IsProjChanged(), 1);  // case counts here

    // A name without a folder is kept whole.
    GoxData::ModelBuilder b(L"plain");
    b.Wall(b.Joint(0, 0), b.Joint(3000, 0), 240);
    ASSERT_EQ(b.Install(nullptr, dir.Path()), 0);
    p.ResetProjPathName();
    EXPECT_EQ(p.GetProjectName(), CString(L"plain"));
}

TEST_F(ProjectHost, ModuleStateChecks) {
    OpenHostProject();
    struct Case {
        int state, changed, pre, designed;
    };
    const Case cases[] = {{0, 1, 0, 0}, {999, 1, 0, 0}, {1000, 0, 0, 0}, {1999, 0, 0, 0},
                          {2000, 0, 1, 0}, {3499, 0, 1, 0}, {3500, 0, 1, 1}};
    for (const auto& c : cases) {
        qtProject::SetModuleDataState(c.state);
        EXPECT_EQ(qtProject::GetModuleDataState(), c.state);
        EXPECT_EQ(qtProject::IsRUVModelChanged(), c.changed) << c.state;
        EXPECT_EQ(qtProject::IsPreDone(), c.pre) << c.state;
        EXPECT_EQ(qtProject::IsHNTDesignDone(), c.designed) << c.state;
    }
}

TEST_F(ProjectHost, MasonryFlagOrStructureTypeMakesAMasonryProject) {
    struct Case {
        bool flag;
        int type;
        int para, mdlPara;
    };
    const Case cases[] = {{true, 10101, 0, 1},
                          {false, 10110, 1, 1},
                          {false, 10112, 1, 1},
                          {false, 10101, 0, 0}};
    for (const auto& c : cases) {
        OpenHostProject(3, c.flag);
        ruvSetSPara(101, c.type);
        EXPECT_EQ(qtProject::IsMdlQTDKStruct(), c.flag ? 1 : 0);
        EXPECT_EQ(qtProject::IsRuvParaQTDKStruct(), c.para) << c.type;
        EXPECT_EQ(qtProject::IsMdlParaQTDKStruct(), c.mdlPara) << c.type;
    }
}

TEST_F(ProjectHost, CurrentStoreyAndAppraisalStoreyCount) {
    OpenHostProject(3);
    MakeModelStoreys();
    qtProject& p = Project();
    p.SetCurrentFloorID(2);
    EXPECT_EQ(p.GetCurrentFloorID(), 2);
    p.SetCurrentFloorID(5);
    EXPECT_EQ(p.GetCurrentFloorID(), 0);

    EXPECT_EQ(p.GetJDFlrNum(), 3);
    p.SetJDJG(1);
    p.SetValidfloor(1);
    EXPECT_EQ(p.GetJDFlrNum(), 2);

    OpenHostProject(1);
    MakeModelStoreys();
    EXPECT_EQ(Project().GetJDFlrNum(), 1);  // never below one storey
}
