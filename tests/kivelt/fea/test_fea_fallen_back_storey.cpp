// A storey that a finite-element run gives the formula (its model could not
// be solved) is the formula's throughout: its walls' stiffness, the shares
// of its walls and piers, its tables and its report are those of a formula
// run, while the other storey keeps its finite-element values.
#include <GoxData/builder.h>
#include <fea/standin.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProcShow.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../model/box_with_corner_column.h"
#include "../model/test_project_fixture.h"
#include "FileBytes.h"

namespace {

constexpr int kByFinite = 111201;

namespace ctl = ruvfea::standin;

class FallenBackStorey : public projecttest::ProjectHost {
protected:
    void TearDown() override {
        ctl::SetModelTextEdit({});
        qtGlobalData::SetTestFlag(2, 1);
        qtProcShow::TotalEnd();
        ProjectHost::TearDown();
    }

    // Two storeys of the box of test_pier_share_lines.cpp: 6000 x 5000,
    // 240 walls of M5 / MU10, storeys of 3000, a C25 column 240 x 240 at the
    // front's corner A and a window 1500 x 1500 (sill 900) 2000 from A.
    void Open() {
        GoxData::ModelBuilder b(L"fallen back");
        projecttest::BuildBoxWithCornerColumn(b, 2);
        ASSERT_NO_FATAL_FAILURE(InstallAndConvert(b));
        ASSERT_EQ(Global().GetFloorNum(), 2);
    }

    // The chain after the stiffness step, and the storey reports.
    static void RestOfTheChain() {
        qtGlobalData& g = Global();
        g.CalcShearV();
        g.CalcResistanceV();
        g.CalcOverturnM();
        g.CalcResistanceN();
        g.CalcGHB();
        g.CalcLocPress(1);
        ASSERT_EQ(g.OutputQTDetail(), 1);
    }

    // Every small wall's shear of a storey, in list order.
    static std::vector<double> Shears(int storey) {
        std::vector<double> v;
        for (const qtSmallWall& s : *Global().GetFloor(storey)->GetSmallWallVector()) v.push_back(s.GetShearV());
        return v;
    }

    // The front wall of a storey (along y = 0).
    static const qtBigWall* Front(int storey) {
        for (const qtBigWall& w : *Global().GetFloor(storey)->GetBigWallVector())
            if (std::fabs(w.GetStartPt().y) < 1.0 && std::fabs(w.GetEndPt().y) < 1.0)
                return &w;
        return nullptr;
    }
};

// The data lines after the first "*BOTNODE" keyword line of the block of
// model `model` erased: the model has no support and the library cannot
// solve it.
void TakeAwaySupport(std::string& text, int model) {
    const size_t from = text.find("*MODEL ID=" + std::to_string(model) + " ");
    if (from == std::string::npos)
        return;
    const size_t key = text.find("\n*BOTNODE\r\n", from);
    if (key == std::string::npos || key > text.find("*ENDMODEL", from))
        return;
    const size_t data = key + 11;
    text.erase(data, text.find("\n*", data) + 1 - data);
}

// Storey 2's first model unsolved: storey 2 takes the formula, storey 1
// keeps the finite elements. Storey 2's piers share its walls' shear by
// the formula's parts: the front's pier with the column takes 0.509363 of
// the front's shear (its own 0.0781706 of K 0.1534674, worked in
// test_pier_share_lines.cpp), not the 0.447 of the bare strips in the
// finite-element units (0.1130667 : 0.1397333) that the fallen-back storey
// used to share by; and its report is a formula run's byte for byte.
TEST_F(FallenBackStorey, SharesAndReportsAsAFormulaRun) {
    ASSERT_NO_FATAL_FAILURE(Open());
    // The formula run.
    StiffnessStep(false);
    ASSERT_NO_FATAL_FAILURE(RestOfTheChain());
    const std::vector<double> formula1 = Shears(0), formula2 = Shears(1);
    const std::string report2 = testsupport::ReadByteString(dir / "QTDetail2.out");
    const std::string report1 = testsupport::ReadByteString(dir / "QTDetail1.out");

    // A sound run, for the number of models: storey 2's first one follows
    // storey 1's, which are as many.
    StiffnessStep();
    ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    ASSERT_TRUE(Global().GetStoreysByFormulaStiffness().empty());
    const std::string sound = testsupport::ReadByteString(dir / "ruvFiniteQT.txt");
    size_t models = 0;
    for (size_t at = sound.find("*MODEL "); at != std::string::npos; at = sound.find("*MODEL ", at + 1)) ++models;
    ASSERT_EQ(models % 2, 0u);
    const int model = static_cast<int>(models / 2 + 1) * 100000;

    ctl::SetModelTextEdit([model](std::string& text) { TakeAwaySupport(text, model); });
    console.Clear();
    StiffnessStep();
    ctl::SetModelTextEdit({});
    ASSERT_EQ(Global().GetWallStiffMethodUsed(), kByFinite);
    ASSERT_EQ(Global().GetStoreysByFormulaStiffness(), std::vector<int>{2});
    EXPECT_TRUE(Global().IsStoreyStiffnessByFea(Global().GetFloor(0)));
    EXPECT_FALSE(Global().IsStoreyStiffnessByFea(Global().GetFloor(1)));
    ASSERT_NO_FATAL_FAILURE(RestOfTheChain());

    const qtBigWall* front = Front(1);
    ASSERT_NE(front, nullptr);
    ASSERT_EQ(front->GetSWallCount(), 2);
    ASSERT_GT(front->GetShearV(), 0.0);
    EXPECT_NEAR(front->GetSmallWall(0)->GetShearV() / front->GetShearV(), 0.509363, 1e-5);
    EXPECT_NEAR(front->GetSmallWall(1)->GetShearV() / front->GetShearV(), 0.490637, 1e-5);
    const std::vector<double> fea2 = Shears(1);
    ASSERT_EQ(fea2.size(), formula2.size());
    for (size_t i = 0; i < fea2.size(); ++i) EXPECT_NEAR(fea2[i], formula2[i], 1e-9 * formula2[i]) << "wall " << i;
    EXPECT_TRUE(testsupport::ReadByteString(dir / "QTDetail2.out") == report2) << "storey 2's report differs";
    // Storey 1 stays by finite elements.
    EXPECT_NE(Shears(0), formula1);
    EXPECT_FALSE(testsupport::ReadByteString(dir / "QTDetail1.out") == report1) << "storey 1's report is the formula's";
}

}  // namespace
