// After a conversion of the host model the model object puts the user's
// settings back on the new walls, sets the appraisal model kind anew from
// the project's switches and what the restored settings strengthen, and
// reads the existing building's model from its saved appraisal result.
#include <GoxData/builder.h>
#include <RUVCad.h>
#include <RUVCad/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <ruvSPara/standin.h>
#include <ruvSPre.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "test_project_fixture.h"

namespace {

class ConversionAppraisal : public projecttest::ProjectHost {
protected:
    // Three storeys of an L of walls A(0,0) - B(4800,0) - C(4800,3600),
    // converted.
    void Build() {
        GoxData::ModelBuilder b(L"appraisal");
        const int a = b.Joint(0, 0), bj = b.Joint(4800, 0), c = b.Joint(4800, 3600);
        b.Wall(a, bj, 240);
        b.Wall(bj, c, 240);
        b.Storeys(3, 0, 3000);
        ASSERT_NO_FATAL_FAILURE(InstallAndOpen(b));
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 3);
    }

    static qtFloor& F(int i) { return (*Global().GetFloorVector())[static_cast<size_t>(i)]; }
    static qtGlobalData& Old() { return *qtGlobalData::GlobalOld(); }
};

// Each pair of switches with a saved appraisal result and a strengthening
// type set by the user on a top-storey wall. Before the conversion the
// model kind is made stale on purpose (nothing strengthened yet); after it
// the kind follows the switches and the restored setting, and only a
// strengthening model reads the existing building back (its three storeys,
// paired with the new ones).
TEST_F(ConversionAppraisal, TheModelKindIsSetAnewAndTheExistingBuildingRead) {
    struct Case {
        const char* what;
        int appraisal, strengthening;
        int type, showType;
        int oldStoreys;
    };
    // Model kinds: 0 no appraisal, -1 appraisal of the existing building,
    // 1 strengthening with something strengthened, 2 with nothing.
    const Case cases[] = {
        {"no appraisal", 0, 1, 0, 0, 0},
        {"appraisal of the existing building", 1, 0, -1, 0, 0},
        {"strengthening, a strengthened wall", 1, 1, 1, 1, 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TearDown();
        SetUp();
        Build();
        // The existing building's result, saved in strengthening mode.
        Project().SetJDJG(1);
        Project().SetJGModel(1);
        ASSERT_EQ(ruvSetModuleDataState(1000), 0);
        Global().SetCalced(0, 1);
        KiveltFun::CreateJDJGPath();
        ASSERT_EQ(Global().SaveResultToFile(Project().GetJDResultFilePathName()), 1);

        // The user strengthens a wall of the top storey; the settings file
        // keeps it. The kind is left as it was before (a settings file of
        // the case before may have put the type back on the wall already).
        F(2).GetSmallWallVector()->front().SetJGType(0, 0);
        Global().ResetJDJGModelType();
        ASSERT_EQ(Global().GetJDJGModelType(), 2);
        qtJGType* t = qtJGType::CreateByType(1);
        // A cement-mortar layer the types dialog accepts (20 mm, M10, 20 kN/m3):
        // the settings file leaves out a type outside the input bounds.
        const int row[qtJGType::kRowSize] = {0, 20, 5, 20};
        t->SetData(row);
        t->SetID(1);
        Global().GetJGType().push_back(t);
        F(2).GetSmallWallVector()->front().SetJGType(1, 3);
        Global().ResetUserSetData();
        ASSERT_EQ(Global().SaveUserSet2File(), 1);
        Old().ClearData();
        ASSERT_EQ(Old().GetFloorNum(), 0);

        Project().SetJDJG(c.appraisal);
        Project().SetJGModel(c.strengthening);
        Global().CoverDataFromGox();
        ASSERT_EQ(Global().GetFloorNum(), 3);
        EXPECT_EQ(F(2).GetSmallWallVector()->front().GetJGTypeID(), 1);
        EXPECT_EQ(F(2).GetSmallWallVector()->front().GetJGLoc(), 3);
        EXPECT_EQ(Global().GetJDJGModelType(), c.type);
        EXPECT_EQ(Global().GetShowJDType(), c.showType);
        EXPECT_EQ(Old().GetFloorNum(), c.oldStoreys);
        EXPECT_EQ(qtGlobalData::s_mapFlrID2Old.size(), static_cast<size_t>(c.oldStoreys));
        EXPECT_EQ(Global().IsKiveltEqu2Model(), 1);
    }
}

}  // namespace
