// The appraisal mode's model type, the existing building's model read back
// from its saved appraisal result, the storey and small-wall maps between
// the current model and that one, and the steps after a conversion that
// bring back the user settings and the appraisal model.
#include <GoxData/builder.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWall2JGType.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>
#include <win/standin.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "test_project_fixture.h"

namespace {

class AppraisalModel : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        Build(3);
    }

    // `storeys` storeys of one plan: an L of walls A(0,0) - B(4800,0) -
    // C(4800,3600) with a column on B.
    void Build(int storeys) {
        GoxData::ModelBuilder b(L"appraisal");
        const int a = b.Joint(0, 0), bj = b.Joint(4800, 0), c = b.Joint(4800, 3600);
        b.Wall(a, bj, 240);
        b.Wall(bj, c, 240);
        b.Column(bj, 240, 240);
        b.Storeys(storeys, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), storeys);
    }

    static qtFloor& F(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }
    static qtGlobalData& Old() { return *qtGlobalData::GlobalOld(); }

    static void Mode(int appraisal, int strengthening) {
        Project().SetJDJG(appraisal);
        Project().SetJGModel(strengthening);
    }

    static std::filesystem::path AppraisalFile() {
        return win::ToFsPath(Project().GetJDResultFilePathName().GetString());
    }

    // The current model saved as the existing building's appraisal result.
    void SaveAppraisal() {
        ASSERT_EQ(ruvSetModuleDataState(1000), 0);
        Global().SetCalced(0, 1);
        KiveltFun::CreateJDJGPath();
        ASSERT_EQ(Global().SaveResultToFile(Project().GetJDResultFilePathName()), 1);
        ASSERT_TRUE(std::filesystem::exists(AppraisalFile()));
    }

    // Something in the second model object, to see whether a step empties it.
    static void FillOld() {
        Old().SetFloorVector(*Global().GetFloorVector());
        ASSERT_GT(Old().GetFloorNum(), 0);
    }
};

// ---------------------------------------------------------------- the model type

TEST_F(AppraisalModel, ModelTypeFollowsTheSwitchesAndWhatIsStrengthened) {
    struct Case {
        const char* what;
        int appraisal, strengthening;
        std::function<void()> change;
        int type, showType;
    };
    const Case cases[] = {
        {"no appraisal", 0, 1, [] { F(1).GetSmallWallVector()->front().SetJGTypeID(3); }, 0, 0},
        {"appraisal of the existing building", 1, 0, [] { F(1).GetSmallWallVector()->front().SetJGTypeID(3); }, -1, 0},
        {"strengthening, nothing strengthened", 1, 1, [] {}, 2, 0},
        {"strengthening, a wall's type cleared to 0", 1, 1, [] { F(0).GetSmallWallVector()->front().SetJGTypeID(0); },
         2, 0},
        {"strengthening, not an added wall", 1, 1, [] { F(0).GetSmallWallVector()->front().SetJGAdd(0); }, 2, 0},
        {"strengthening, a strengthened wall on the top storey", 1, 1,
         [] { F(2).GetSmallWallVector()->back().SetJGTypeID(3); }, 1, 1},
        {"strengthening, an added wall", 1, 1, [] { F(1).GetSmallWallVector()->front().SetJGAdd(1); }, 1, 1},
        {"strengthening, a new column", 1, 1, [] { F(0).GetColAt(0)->SetJGAdd(1); }, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Build(3);
        ASSERT_EQ(F(0).GetColNum(), 1u);
        Mode(c.appraisal, c.strengthening);
        c.change();
        Global().ResetJDJGModelType();
        EXPECT_EQ(Global().GetJDJGModelType(), c.type);
        EXPECT_EQ(Global().GetShowJDType(), c.showType);
    }
}

// ---------------------------------------------------------------- reading the existing building's model

TEST_F(AppraisalModel, OutsideAStrengtheningModelNothingIsRead) {
    SaveAppraisal();
    FillOld();
    const int before = Old().GetFloorNum();
    Mode(0, 0);
    Global().ResetJDJGModelType();
    EXPECT_EQ(Global().ReadJDData(0), 0);
    Mode(1, 0);
    Global().ResetJDJGModelType();
    EXPECT_EQ(Global().ReadJDData(0), -1);
    EXPECT_EQ(Old().GetFloorNum(), before);
    EXPECT_TRUE(qtGlobalData::s_mapFlrID2Old.empty());
}

TEST_F(AppraisalModel, TheSavedAppraisalIsReadAndPairedWithTheModel) {
    SaveAppraisal();
    Mode(1, 1);
    F(0).GetSmallWallVector()->front().SetJGTypeID(1);
    Global().ResetJDJGModelType();
    ASSERT_EQ(Global().GetJDJGModelType(), 1);
    EXPECT_EQ(Global().ReadJDData(0), 1);
    EXPECT_EQ(Global().GetJDJGModelType(), 1);
    ASSERT_EQ(Old().GetFloorNum(), 3);
    // Storeys pair by position, small walls by their end points.
    ASSERT_EQ(qtGlobalData::s_mapFlrID2Old.size(), 3u);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(qtGlobalData::s_mapFlrID2Old[i], i);
        EXPECT_EQ(qtGlobalData::s_mapFlrID2New[i], i);
    }
    size_t walls = 0;
    for (int i = 0; i < 3; ++i) {
        for (const qtSmallWall& w : *F(i).GetSmallWallVector()) {
            ++walls;
            const qtMemID now(w.GetFloorID(), w.GetID());
            ASSERT_EQ(qtGlobalData::s_mapSWallID2Old.count(now), 1u);
            EXPECT_EQ(qtGlobalData::s_mapSWallID2Old[now], now);
        }
    }
    ASSERT_GT(walls, 0u);
    EXPECT_EQ(qtGlobalData::s_mapSWallID2Old.size(), walls);
    EXPECT_EQ(qtGlobalData::s_mapSWallID2New.size(), walls);

    // Forced, the appraisal model is read also outside a strengthening model.
    Old().ClearData();
    Mode(1, 0);
    Global().ResetJDJGModelType();
    EXPECT_EQ(Global().ReadJDData(1), 1);
    EXPECT_EQ(Old().GetFloorNum(), 3);
}

TEST_F(AppraisalModel, AnUnreadableAppraisalEmptiesTheOldModelAndSetsTheType) {
    struct Case {
        const char* what;
        int appraisal, strengthening;
        bool file;  // a damaged file is there
        int type;
    };
    const Case cases[] = {
        {"no file, strengthening", 1, 1, false, 2},
        {"a damaged file, strengthening", 1, 1, true, 1},
        {"no file, appraisal", 1, 0, false, -1},
        {"a damaged file, no appraisal", 0, 0, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove_all(AppraisalFile().parent_path());
        if (c.file) {
            KiveltFun::CreateJDJGPath();
            std::ofstream(AppraisalFile(), std::ios::binary) << "not a result file";
        }
        FillOld();
        Mode(c.appraisal, c.strengthening);
        EXPECT_EQ(Global().ReadJDData(1), 2);
        EXPECT_EQ(Old().GetFloorNum(), 0);
        EXPECT_EQ(Global().GetJDJGModelType(), c.type);
        EXPECT_EQ(Global().GetFloorNum(), 3);  // the current model is untouched
    }
}

// ---------------------------------------------------------------- the maps

TEST_F(AppraisalModel, MapsPairStoreysByPositionAndWallsByEndPointsInOrder) {
    // The existing building: the first two storeys of the current model,
    // with one wall of storey 1 drawn the other way round.
    std::vector<qtFloor> floors(Global().GetFloorVector()->begin(), Global().GetFloorVector()->begin() + 2);
    Old().SetFloorVector(floors);
    qtSmallWall& reversed = Old().GetFloorVector()->at(1).GetSmallWallVector()->front();
    const gePoint2d a = reversed.GetStartPt(), b = reversed.GetEntPt();
    reversed.SetPoint(b, a);

    qtGlobalData::ResetIndexOfFlr(1);
    qtGlobalData::ResetIndexOfSmallWall(1);
    ASSERT_EQ(qtGlobalData::s_mapFlrID2Old.size(), 2u);
    EXPECT_EQ(qtGlobalData::s_mapFlrID2Old.count(2), 0u);  // the third storey has no counterpart
    const qtSmallWall& now = F(1).GetSmallWallVector()->front();
    EXPECT_EQ(qtGlobalData::s_mapSWallID2Old.count(qtMemID(now.GetFloorID(), now.GetID())), 0u);
    const size_t paired = F(0).GetSmallWallVector()->size() + F(1).GetSmallWallVector()->size() - 1;
    EXPECT_EQ(qtGlobalData::s_mapSWallID2Old.size(), paired);
    for (const auto& [n, o] : qtGlobalData::s_mapSWallID2Old) {
        EXPECT_LT(n.m_nFloorID, 2);
        EXPECT_EQ(qtGlobalData::s_mapSWallID2New[o], n);
    }

    // Without rebuilding, maps already built stay as they are.
    Old().ClearData();
    qtGlobalData::s_mapFlrID2Old[7] = 7;
    qtGlobalData::ResetIndexOfFlr(0);
    EXPECT_EQ(qtGlobalData::s_mapFlrID2Old.size(), 1u);
    // Rebuilt against an empty existing building: nothing pairs.
    qtGlobalData::ResetIndexOfFlr(1);
    qtGlobalData::ResetIndexOfSmallWall(1);
    EXPECT_TRUE(qtGlobalData::s_mapFlrID2Old.empty());
    EXPECT_TRUE(qtGlobalData::s_mapSWallID2Old.empty());
}

// ---------------------------------------------------------------- after a conversion or an opening

TEST_F(AppraisalModel, SettingsTypeAndAppraisalModelComeBackTogether) {
    SaveAppraisal();
    qtJGType* t = qtJGType::CreateByType(1);
    // A cement-mortar layer the types dialog accepts (20 mm, M10, 20 kN/m3):
    // the settings file leaves out a type outside the input bounds.
    const int row[qtJGType::kRowSize] = {0, 20, 5, 20};
    t->SetData(row);
    t->SetID(1);
    Global().GetJGType().push_back(t);
    qtSmallWall& w = F(2).GetSmallWallVector()->front();
    w.SetJGType(1, 3);
    Global().ResetUserSetData();
    ASSERT_EQ(Global().SaveUserSet2File(), 1);

    // A new conversion: the wall lost its setting, the type is stale.
    Global().CoverDataFromGox();
    Old().ClearData();
    Mode(1, 1);
    Global().ResetJDJGModelType();
    F(2).GetSmallWallVector()->front().SetJGType(0, 0);
    Global().ResetJDJGModelType();
    ASSERT_EQ(Global().GetJDJGModelType(), 2);

    Global().ReadJGDataAll();
    EXPECT_EQ(F(2).GetSmallWallVector()->front().GetJGTypeID(), 1);
    EXPECT_EQ(F(2).GetSmallWallVector()->front().GetJGLoc(), 3);
    EXPECT_EQ(Global().GetJDJGModelType(), 1);
    EXPECT_EQ(Global().GetShowJDType(), 1);
    EXPECT_EQ(Old().GetFloorNum(), 3);
    EXPECT_EQ(qtGlobalData::s_mapFlrID2Old.size(), 3u);
}

// ---------------------------------------------------------------- lookups of the mode and the maps

TEST_F(AppraisalModel, LookupsThroughTheMapsAnswerOnlyForCounterparts) {
    // The current model has 5 storeys, the existing building 4.
    Build(5);
    Mode(1, 1);
    std::vector<qtFloor> floors(Global().GetFloorVector()->begin(), Global().GetFloorVector()->begin() + 4);
    Old().SetFloorVector(floors);
    // One wall of the old second storey drawn the other way round.
    qtSmallWall& reversed = Old().GetFloorVector()->at(1).GetSmallWallVector()->front();
    const gePoint2d a = reversed.GetStartPt(), b = reversed.GetEntPt();
    reversed.SetPoint(b, a);
    qtGlobalData::ResetIndexOfFlr(1);
    qtGlobalData::ResetIndexOfSmallWall(1);

    EXPECT_EQ(qtGlobalData::GetFlrIDByNew(3), 3);
    EXPECT_EQ(qtGlobalData::GetFlrIDByNew(4), -1);
    EXPECT_EQ(qtGlobalData::GetFlrByNew(&F(4)), nullptr);
    EXPECT_EQ(qtGlobalData::GetFlrByNew(&F(2)), &Old().GetFloorVector()->at(2));
    EXPECT_EQ(qtGlobalData::GetFlrByOld(&Old().GetFloorVector()->at(2)), &F(2));
    EXPECT_EQ(qtGlobalData::GetFlrByNew(nullptr), nullptr);

    const qtSmallWall& now = F(1).GetSmallWallVector()->front();
    EXPECT_EQ(qtGlobalData::GetSmallWallByNew(&now), nullptr);  // reversed: no counterpart
    const qtSmallWall& other = F(1).GetSmallWallVector()->back();
    const qtSmallWall* was = qtGlobalData::GetSmallWallByNew(&other);
    ASSERT_NE(was, nullptr);
    EXPECT_TRUE(was->GetStartPt().IsEqualTo(other.GetStartPt()));
    EXPECT_EQ(qtGlobalData::GetSmallWallByOld(was), &other);
    int s = 0, w = 0;
    EXPECT_EQ(qtGlobalData::GetSmallWallIDByNew(s, w, other.GetFloorID(), other.GetID()), 1);
    EXPECT_EQ(s, was->GetFloorID());
    EXPECT_EQ(w, was->GetID());
    EXPECT_EQ(qtGlobalData::GetSmallWallIDByNew(s, w, 4, 0), 0);
    EXPECT_EQ(s, -1);
    EXPECT_EQ(w, -1);
    EXPECT_EQ(qtGlobalData::GetSmallWallIDByNew(-1, 0), qtMemID(-1, -1));
    EXPECT_EQ(Global().GetSmallWallByID(5, 0), nullptr);
    EXPECT_EQ(Global().GetSmallWallByID(qtMemID(0, -1)), nullptr);
}

TEST_F(AppraisalModel, ModeStaticsStoreyCountAndTypeList) {
    Build(1);
    Mode(1, 0);
    Project().SetValidfloor(1);
    // One storey whose top is not appraised still counts one.
    EXPECT_EQ(qtGlobalData::GetJDFlrNum(), 1);
    Build(3);
    Mode(1, 0);
    Project().SetValidfloor(1);
    EXPECT_EQ(qtGlobalData::GetJDFlrNum(), 2);
    Project().SetValidfloor(0);
    EXPECT_EQ(qtGlobalData::GetJDFlrNum(), 3);

    Global().SetJDJGModelType(0);
    EXPECT_EQ(qtGlobalData::IsJDModel(), 1);
    EXPECT_EQ(qtGlobalData::IsJGModel(), 0);
    Mode(0, 1);
    Global().SetJDJGModelType(0);
    EXPECT_EQ(qtGlobalData::IsNotJDJGModel(), 1);
    Global().SetShowJD(1);
    EXPECT_EQ(Global().IsShowJD(), 0);
    Mode(1, 1);
    Global().SetJDJGModelType(0);  // no appraisal result saved
    int full = -1;
    EXPECT_EQ(qtGlobalData::IsJGModel(&full), 1);
    EXPECT_EQ(full, 0);

    // The type list: lookups by index and by ID.
    int rows[qtJGType::kMaxRows][10] = {};
    rows[0][0] = 0;  // cement mortar layer
    rows[1][0] = 3;  // steel-bar mesh concrete layer
    Global().SetJGType(rows, 2);
    ASSERT_EQ(Global().GetJGType().size(), 2u);
    EXPECT_EQ(Global().GetJGTypeIDByIndex(-1), -1);
    EXPECT_EQ(Global().GetJGTypeIDByIndex(2), -1);
    EXPECT_EQ(Global().GetJGTypeIDByIndex(1), 2);
    EXPECT_EQ(Global().IsJGTypeIDValid(2), 1);
    EXPECT_EQ(Global().IsJGTypeIDValid(3), 0);
    EXPECT_EQ(Global().GetJGTypeEnumByID(2), Global().GetJGType()[1]->GetType());
    EXPECT_EQ(Global().GetJGTypeEnumByID(9), 0);
    int back[qtJGType::kMaxRows][10] = {};
    int n = 0;
    Global().GetJGType(back, n);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(back[1][0], 3);
}

// ---------------------------------------------------------------- storey strengthening data

TEST_F(AppraisalModel, StoreyCountsPlacementsAndClearing) {
    Mode(1, 1);
    qtFloor& f = F(1);
    EXPECT_EQ(f.HaveJGMember(1), 0);
    f.GetSmallWallVector()->front().SetJGAdd(1);
    EXPECT_EQ(f.GetNewSmallWallNum(), 1);
    EXPECT_EQ(f.HaveNewWallCol(), 1);
    EXPECT_EQ(f.HaveJGMember(1), 1);
    EXPECT_EQ(f.HaveJGMember(0), 0);
    f.GetColAt(0)->SetJGAdd(1);
    EXPECT_EQ(f.GetNewColNum(), 1);

    // Placements as records and back onto the walls of the same storey only.
    qtSmallWall& w = f.GetSmallWallVector()->back();
    w.SetJGType(2, 3);
    std::vector<qtWall2JGType> recs;
    f.GetWall2JGType(recs);
    ASSERT_EQ(recs.size(), 1u);
    EXPECT_EQ(recs[0].GetJGTypeID(), 2);
    EXPECT_EQ(recs[0].IsDblJG(), 1);
    EXPECT_EQ(f.HaveJGMember(0), 1);
    f.ClearJGTypeOfWall();
    EXPECT_EQ(w.GetJGTypeID(), 0);
    EXPECT_EQ(w.GetJGLoc(), 0);
    F(0).SetJGType2Wall(recs);  // another storey's records
    EXPECT_EQ(F(0).HaveJGMember(0), 0);
    f.SetJGType2Wall(recs);
    EXPECT_EQ(w.GetJGTypeID(), 2);
    EXPECT_EQ(w.GetJGLoc(), 3);

    // Per-tower values: Ge per storey area in kN/m2. 14.4 m2 and 216 kN
    // give 15 kN/m2; a tower without storey area gives 0, not a division
    // by zero.
    const int tower = f.GetTowerIDs().front();
    f.SetGe(tower, 216.0);
    f.SetFloorArea(tower, 14.4e6);
    EXPECT_NEAR(f.GetGePerArea(tower), 15.0, 1e-9);
    EXPECT_DOUBLE_EQ(f.GetAreaOfTow(tower), 14.4e6);
    EXPECT_DOUBLE_EQ(f.GetAreaOfTow(tower + 7), 14.4e6);  // unknown tower: the first entry
    EXPECT_EQ(f.GetGePerArea(tower + 7), 0.0);
    f.SetFloorArea(tower, 0.0);
    EXPECT_EQ(f.GetGePerArea(tower), 0.0);

    // Clearing keeps the lengths of the appraisal lists.
    f.ClearJDJGData();
    EXPECT_EQ(w.GetJGTypeID(), 0);
    EXPECT_EQ(f.GetJDWallArea().size(), f.GetJDBeta().size());
}

TEST_F(AppraisalModel, HostNewWallsCountAsAddedUnlessTheUserSaysOtherwise) {
    // Standard storey 0 carries storey 0; standard storey 1, with one wall
    // and the column marked new, carries storeys 1 and 2. The host's cursor
    // is left on standard storey 0.
    GoxData::ModelBuilder b(L"appraisal");
    const int a = b.Joint(0, 0), bj = b.Joint(4800, 0), c = b.Joint(4800, 3600);
    b.Wall(a, bj, 240);
    b.Wall(bj, c, 240);
    b.Column(bj, 240, 240);
    b.StandardStorey();
    const int a1 = b.Joint(0, 0), b1 = b.Joint(4800, 0), c1 = b.Joint(4800, 3600);
    b.Wall(a1, b1, 240);
    b.Wall(b1, c1, 240).New();
    b.Column(b1, 240, 240).New();
    b.Storey(0, 3000);
    b.Storeys(2, 1, 3000);
    b.Param(1801, 1);
    b.Param(1818, 1);
    ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b, true));
    ASSERT_EQ(Global().SetProjectInfo(1), 1);
    ASSERT_EQ(Project().IsJDJG(), 1);
    ruvRedlyr(1);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 3);
    EXPECT_EQ(F(0).GetNewSmallWallNum(), 0);
    EXPECT_EQ(F(0).GetNewColNum(), 0);
    for (int i : {1, 2}) {
        SCOPED_TRACE(i);
        EXPECT_GE(F(i).GetNewSmallWallNum(), 1);
        EXPECT_EQ(F(i).GetNewColNum(), 1);
        // Only the small walls of the new wall are marked.
        EXPECT_LT(F(i).GetNewSmallWallNum(), static_cast<int>(F(i).GetSmallWallVector()->size()));
    }
    // Counted by the model type (without a saved appraisal the reading of
    // the existing building then sets it to 2).
    Global().ResetJDJGModelType();
    EXPECT_EQ(Global().GetJDJGModelType(), 1);

    // The user's own "not added" on those walls holds after a new
    // conversion.
    for (qtSmallWall& w : *F(1).GetSmallWallVector()) {
        if (w.GetJGAdd() > 0)
            w.SetJGAdd(0);
    }
    Global().ResetUserSetData();
    ASSERT_EQ(Global().SaveUserSet2File(), 1);
    Global().CoverDataFromGox();
    EXPECT_EQ(F(1).GetNewSmallWallNum(), 0);
    EXPECT_GE(F(2).GetNewSmallWallNum(), 1);

    // Outside appraisal mode nothing is marked.
    Mode(0, 0);
    Global().ReadJGDataAll();
    EXPECT_EQ(F(2).GetNewSmallWallNum(), 0);
}

}  // namespace
