// The appraisal and strengthening blocks of the reports on a hand-made
// storey whose appraisal lists are filled as the appraisal leaves them: the
// direction rows the blocks and the drawing summaries take, the γRE
// reduction factor as each block prints it, the strengthening block, and the
// blocks the reports and tool tips append only while appraisal results are
// shown.
#include <kivelt/KiveltFun.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

using projecttest::ProjectHost;

constexpr double kDeg = 3.14159265358979323846 / 180.0;

std::vector<std::wstring> Lines(const CStringArray& a) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.emplace_back(a[i].GetString());
    return out;
}

bool Has(const std::vector<std::wstring>& lines, const std::wstring& line) {
    for (const auto& l : lines)
        if (l == line)
            return true;
    return false;
}

bool HasPart(const std::vector<std::wstring>& lines, const std::wstring& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::wstring::npos)
            return true;
    return false;
}

class AppraisalBlocks : public ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        Project().SetJDJG(1);
        Project().SetSeismIntensity(30202);  // 7 degrees
    }

    // One storey holding tower 0 with a direction table of the given angles
    // (degrees). Row j holds A = (j + 1) × 1.1 m², ξ0 = 0.1 (j + 1),
    // β = 1.11 (j + 1), βc = 4.44 + 1.11 j, η = 1.2 + 0.1 j,
    // βs = 2.0 + 0.5 j: every printed value names its row.
    void Build(const std::vector<double>& anglesDeg, int modelType) {
        Project().SetJGModel(modelType > 0 ? 1 : 0);
        std::vector<qtFloor> floors(1);
        qtFloor& f = floors[0];
        f.SetIndex(0);
        f.SetTowerIDVector({0});
        f.ResizeTowerLists();
        std::vector<__WallAngArea> table;
        std::vector<double> area, ksio, beta, betaC, eta, betaS;
        for (size_t j = 0; j < anglesDeg.size(); ++j) {
            const double k = static_cast<double>(j);
            table.emplace_back(anglesDeg[j] * kDeg, 0.0, 0.0);
            area.push_back((k + 1.0) * 1.1e6);
            ksio.push_back(0.1 * (k + 1.0));
            beta.push_back(1.11 * (k + 1.0));
            betaC.push_back(4.44 + 1.11 * k);
            eta.push_back(1.2 + 0.1 * k);
            betaS.push_back(2.0 + 0.5 * k);
        }
        f.SetWallAngAreaVector(0, table);
        f.SetJDLists(1.0, {area}, {ksio}, {beta}, {betaC}, {eta}, {betaS});
        Global().SetFloorVector(floors);
        Global().SetDataOwner();
        Global().SetJDJGModelType(0);
        Global().SetShowJD(1);
    }

    qtFloor& Storey() { return (*Global().GetFloorVector())[0]; }
};

// Rows at 0°, 30° and 90°: 横向 takes row 2 (90°), 纵向 row 0 (0°), in the
// appraisal block and in the summary alike. ψ1 = ψ2 = 1 without a factor
// table; λ = 1.0 at 7 degrees (GB 50023-2009 Table 5.2.13).
TEST_F(AppraisalBlocks, AppraisalBlockAtZeroThirtyAndNinetyDegrees) {
    Build({0.0, 30.0, 90.0}, 0);
    ASSERT_EQ(Global().GetJDJGModelType(), -1);
    CStringArray a;
    Storey().OutputJDJDOfFloor(a, 0);
    EXPECT_EQ(Lines(a), (std::vector<std::wstring>{
                            L"     烈度影响系数                 =           1.00\n",
                            L"     承载力抗震调整系数的折减系数 =           1.00\n",
                            L"     本层横向体系影响系数ψ1:                    1.00\n",
                            L"     本层横向局部影响系数ψ2:                    1.00\n",
                            L"     本层横向1/2层高处墙总截面面积(M2):        3.3000\n",
                            L"     本层横向方向基准面积率:                   0.3000\n",
                            L"     本层横向平均抗震能力指数:                  3.330\n",
                            L"     本层横向综合抗震能力指数:                  6.660\n",
                            L"     本层纵向体系影响系数ψ1:                    1.00\n",
                            L"     本层纵向局部影响系数ψ2:                    1.00\n",
                            L"     本层纵向1/2层高处墙总截面面积(M2):        1.1000\n",
                            L"     本层纵向方向基准面积率:                   0.1000\n",
                            L"     本层纵向平均抗震能力指数:                  1.110\n",
                            L"     本层纵向综合抗震能力指数:                  4.440\n"}));
    EXPECT_EQ(std::wstring(Storey().GetJDResultString(0, 0).GetString()),
              L"楼层平均抗震能力指数 纵向： βi=1.11 Ai=1.10m2 ξoi=0.1000 Abi=0.00m2, λ=1.00 "
              L"横向： βi=3.33 Ai=3.30m2 ξoi=0.3000 Abi=0.00m2, λ=1.00");
    EXPECT_EQ(std::wstring(Storey().GetJDResultString(0, 1).GetString()),
              L"楼层综合抗震能力指数 纵向： βci=4.44 ψ1=1.00 ψ2=1.00 βi=1.11 横向： βci=6.66 ψ1=1.00 ψ2=1.00 βi=3.33");
    EXPECT_EQ(Storey().GetJDResultString(0, 2),
              Storey().GetJDResultString(0, 0) + L" " + Storey().GetJDResultString(0, 1));
}

// Rows at 20° and 100°: 100° is within 18° of 90°, so 横向 takes row 1;
// 20° is not within 18° of 0°, so 纵向 falls back to row 0. A row at 175°
// lies 5° from the long axis (0°, no model) and is the longitudinal one:
// 175° and 0° are one direction within 5°. (It was expected to fall back
// to row 0, the 90° row, and print the transverse walls as longitudinal.)
TEST_F(AppraisalBlocks, DirectionRowsAtTwentyAndHundredDegrees) {
    struct Case {
        std::vector<double> angles;
        const wchar_t* transverseArea;
        const wchar_t* longitudinalArea;
    };
    const Case cases[] = {
        {{20.0, 100.0}, L"2.2000", L"1.1000"},
        {{90.0, 175.0}, L"1.1000", L"2.2000"},
        {{45.0, 160.0, 75.0}, L"3.3000", L"1.1000"},
    };
    for (const Case& c : cases) {
        Build(c.angles, 0);
        CStringArray a;
        Storey().OutputJDJDOfFloor(a, 0);
        const auto lines = Lines(a);
        ASSERT_EQ(lines.size(), 14u);
        EXPECT_EQ(lines[4], std::wstring(L"     本层横向1/2层高处墙总截面面积(M2):        ") + c.transverseArea + L"\n")
            << c.angles[0];
        EXPECT_EQ(lines[10], std::wstring(L"     本层纵向1/2层高处墙总截面面积(M2):        ") + c.longitudinalArea + L"\n")
            << c.angles[0];
    }
    // The summaries take the nearest rows: at 20° and 100° the same rows.
    Build({20.0, 100.0}, 0);
    const std::wstring s = Storey().GetJDResultString(0, 0).GetString();
    EXPECT_NE(s.find(L"纵向： βi=1.11 Ai=1.10m2"), std::wstring::npos) << s;
    EXPECT_NE(s.find(L"横向： βi=2.22 Ai=2.20m2"), std::wstring::npos) << s;
}

// Host parameter 1803 = -0.5: the storey block's γRE reduction line prints
// 0.00, the wall's strengthening block the value as stored, -0.500.
TEST_F(AppraisalBlocks, NegativeReductionFactorOfGammaRE) {
    Project().SetReduceOfRe(-0.5);
    Build({0.0, 90.0}, 0);
    CStringArray a;
    Storey().OutputJDJDOfFloor(a, 0);
    ASSERT_GE(a.GetSize(), 2);
    EXPECT_EQ(std::wstring(a[1].GetString()), L"     承载力抗震调整系数的折减系数 =           0.00\n");

    Build({0.0, 90.0}, 1);
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    qtSmallWall w;
    w.SetFloorID(0);
    w.SetTowerID(0);
    w.SetAngle(0.0);
    Storey().SetSmallWallVector({w});
    Global().SetDataOwner();
    CStringArray b;
    (*Storey().GetSmallWallVector())[0].OutputQTDetailJDJG(b, 1);
    const auto lines = Lines(b);
    EXPECT_TRUE(Has(lines, L"承载力抗震调整系数的折减系数 =         -0.500\n")) << lines.size();
    // No wall of the existing building: its thickness and area print 0, the
    // resistance before strengthening is left out.
    EXPECT_TRUE(Has(lines, L"原墙体厚度(mm)               =           0.00\n"));
    EXPECT_TRUE(Has(lines, L"原墙段1/2层高处的净截面面积  =         0.0000\n"));
    EXPECT_FALSE(HasPart(lines, L"加固前抗力"));
    EXPECT_TRUE(HasPart(lines, L"加固后抗力"));
}

// The strengthening block of the storey and its summary: row values of η
// and βs by direction, with the strengthened ψ lines.
TEST_F(AppraisalBlocks, StrengtheningBlockAndSummary) {
    Build({0.0, 90.0}, 1);
    CStringArray a;
    Storey().OutputJDOfFloor(a, 0);
    const auto lines = Lines(a);
    ASSERT_EQ(lines.size(), 14u);
    EXPECT_EQ(lines[0], L"     本层加固后横向体系影响系数ψ1:              1.00\n");
    EXPECT_EQ(lines[1], L"     本层加固后横向局部影响系数ψ2:              1.00\n");
    EXPECT_EQ(lines[2], L"     由式(5.2.13) βi=Ai/(Abi*ξ0i*λ)计算得\n");
    EXPECT_EQ(lines[3], L"       本层横向平均抗震能力指数:                2.220\n");
    EXPECT_EQ(lines[4], L"     本层横向加固后楼层增强系数:                1.300\n");
    // βs is the strengthened index with η, not the appraisal's βci.
    EXPECT_EQ(lines[5], L"     由 βs=η*ψ1*ψ2*β 计算得\n");
    EXPECT_EQ(lines[6], L"       本层横向加固后楼层抗震能力指数:          2.500\n");
    EXPECT_EQ(lines[8], L"     本层加固后纵向局部影响系数ψ2:              1.00\n");
    EXPECT_EQ(lines[12], L"     由 βs=η*ψ1*ψ2*β 计算得\n");
    EXPECT_EQ(lines[13], L"       本层纵向加固后楼层抗震能力指数:          2.000\n");
    EXPECT_EQ(std::wstring(Storey().GetJGResultString(0, 0).GetString()),
              L"楼层综合抗震能力指数 纵向： βs=2.00 η=1.20 ψ1=1.00 ψ2=1.00 β0=1.11 "
              L"横向： βs=2.50 η=1.30 ψ1=1.00 ψ2=1.00 β0=2.22");
}

// The ψ1 (体系) and ψ2 (局部) lines each print their own factor: a factor
// table whose eight values all differ (storey 1, tower 1; p = 1, q = 8:
// ψ1 longitudinal, ψ1 transverse, ψ2 longitudinal, ψ2 transverse, then the
// same after strengthening).
TEST_F(AppraisalBlocks, PsiLinesPrintTheirOwnFactor) {
    Project().SetJDXSTable({0.f, 0.f, 1.f, 8.f, 0.f, 0.90f, 0.95f, 0.80f, 0.85f, 0.92f, 0.97f, 0.82f, 0.87f});
    Build({0.0, 90.0}, 0);
    CStringArray a;
    Storey().OutputJDJDOfFloor(a, 0);
    const auto appraisal = Lines(a);
    ASSERT_EQ(appraisal.size(), 14u);
    EXPECT_EQ(appraisal[2], L"     本层横向体系影响系数ψ1:                    0.95\n");
    EXPECT_EQ(appraisal[3], L"     本层横向局部影响系数ψ2:                    0.85\n");
    EXPECT_EQ(appraisal[8], L"     本层纵向体系影响系数ψ1:                    0.90\n");
    EXPECT_EQ(appraisal[9], L"     本层纵向局部影响系数ψ2:                    0.80\n");

    Build({0.0, 90.0}, 1);
    CStringArray b;
    Storey().OutputJDOfFloor(b, 0);
    const auto strengthening = Lines(b);
    ASSERT_EQ(strengthening.size(), 14u);
    EXPECT_EQ(strengthening[0], L"     本层加固后横向体系影响系数ψ1:              0.97\n");
    EXPECT_EQ(strengthening[1], L"     本层加固后横向局部影响系数ψ2:              0.87\n");
    EXPECT_EQ(strengthening[7], L"     本层加固后纵向体系影响系数ψ1:              0.92\n");
    EXPECT_EQ(strengthening[8], L"     本层加固后纵向局部影响系数ψ2:              0.82\n");
}

// A storey of the bottom frame (storey 1 of a building with one frame
// storey) is appraised as a frame: its block is one line and its drawing
// summary a short note, whatever its lists hold, in the appraisal and in a
// strengthening model; a tower it does not hold prints nothing. The same
// storey as the first masonry storey prints its indices.
TEST_F(AppraisalBlocks, AFrameStoreyPrintsOneLineInPlaceOfItsIndices) {
    const std::wstring line = L"     本层为底部框架层，其抗震鉴定按框架结构另行进行，不计算砌体抗震能力指数。\n";
    const std::wstring note = L"底部框架层：抗震鉴定按框架结构另行进行";
    Project().SetStructType(-1);
    Build({0.0, 90.0}, 0);
    ASSERT_EQ(Global().GetJDJGModelType(), -1);
    CStringArray a;
    Storey().OutputJDOfFloor(a, 0);
    EXPECT_EQ(Lines(a), std::vector<std::wstring>{line});
    EXPECT_EQ(std::wstring(Storey().GetJDResultString(0, 0).GetString()), note);
    EXPECT_TRUE(Storey().GetJDResultString(0, 1).IsEmpty());
    EXPECT_EQ(std::wstring(Storey().GetJDResultString(0, 2).GetString()), note);
    CStringArray plain, shown;
    Global().SetShowJD(0);
    Storey().OutputQTTotal(plain, 0);
    Global().SetShowJD(1);
    Storey().OutputJDAll(shown, 0);
    EXPECT_EQ(shown.GetSize(), plain.GetSize() + 1);
    CStringArray other;
    Storey().OutputJDJDOfFloor(other, 5);
    EXPECT_EQ(other.GetSize(), 0);
    EXPECT_TRUE(Storey().GetJDResultString(5, 0).IsEmpty());

    Build({0.0, 90.0}, 1);
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    CStringArray b;
    Storey().OutputJDOfFloor(b, 0);
    EXPECT_EQ(Lines(b), std::vector<std::wstring>{line});
    EXPECT_EQ(std::wstring(Storey().GetJGResultString(0, 0).GetString()), note);

    // Storey 2 stands on the frame: its own indices.
    Storey().SetIndex(1);
    CStringArray c;
    Storey().OutputJDOfFloor(c, 0);
    EXPECT_EQ(c.GetSize(), 14);
    EXPECT_FALSE(HasPart(Lines(c), L"底部框架层"));
    EXPECT_NE(std::wstring(Storey().GetJGResultString(0, 0).GetString()).find(L"βs=2.50"), std::wstring::npos);
}

// Lists that do not fit the direction tables, a tower the storey does not
// hold, and appraisal results not shown: no block, no summary, and the
// storey summary ends after its ordinary block.
TEST_F(AppraisalBlocks, NothingWithoutValidListsOrWhileNotShown) {
    Build({0.0, 90.0}, 0);
    CStringArray plain;
    Global().SetShowJD(0);
    Storey().OutputQTTotal(plain, 0);
    CStringArray shown;
    Global().SetShowJD(1);
    Storey().OutputJDAll(shown, 0);
    EXPECT_EQ(shown.GetSize(), plain.GetSize() + 14);

    CStringArray other;
    Storey().OutputJDJDOfFloor(other, 5);
    EXPECT_EQ(other.GetSize(), 0);
    EXPECT_TRUE(Storey().GetJDResultString(5, 2).IsEmpty());

    // One ξ0 value short of the table.
    Storey().SetJDLists(1.0, {{1.0e6, 2.0e6}}, {{0.1}}, {{1.0, 2.0}}, {{1.0, 2.0}}, {}, {});
    CStringArray cut;
    Storey().OutputJDAll(cut, 0);
    EXPECT_EQ(cut.GetSize(), plain.GetSize());
    EXPECT_TRUE(Storey().GetJDResultString(0, 2).IsEmpty());
    EXPECT_TRUE(Storey().GetJGResultString(0, 0).IsEmpty());
}

// The small wall's appraisal block: its own values, the fvm/fvk line only
// for masonry, and the tool tip of drawing type 9 only while shown.
TEST_F(AppraisalBlocks, WallAppraisalBlockAndToolTip) {
    Build({0.0, 90.0}, 0);
    qtSmallWall brick;
    brick.SetFloorID(0);
    brick.SetAngle(90.0 * kDeg);
    qtSmallWall concrete = brick;
    concrete.SetMatType(6);
    Storey().SetSmallWallVector({brick, concrete});
    Global().SetDataOwner();
    const qtSmallWall& b = (*Storey().GetSmallWallVector())[0];
    const qtSmallWall& c = (*Storey().GetSmallWallVector())[1];

    CStringArray tip;
    b.OutputQTDetail(9, tip);
    const auto lines = Lines(tip);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], L"   -----------------第二级鉴定计算结果-----------------\n");
    EXPECT_TRUE(Has(lines, L"烈度影响系数λ               =           1.00\n"));
    EXPECT_TRUE(HasPart(lines, L"砖砌体抗剪强度 fvm ="));
    CStringArray ctip;
    c.OutputQTDetail(9, ctip);
    EXPECT_FALSE(HasPart(Lines(ctip), L"fvm"));
    EXPECT_EQ(ctip.GetSize() + 1, tip.GetSize());

    Global().SetShowJD(0);
    CStringArray hidden;
    b.OutputQTDetail(9, hidden);
    EXPECT_EQ(hidden.GetSize(), 0);
    CStringArray report;
    b.OutputQTDetail(report);
    EXPECT_FALSE(HasPart(Lines(report), L"第二级鉴定计算结果"));
    Global().SetShowJD(1);
    CStringArray reportShown;
    b.OutputQTDetail(reportShown);
    EXPECT_TRUE(HasPart(Lines(reportShown), L"第二级鉴定计算结果"));
}

// A pier higher than four times its length takes no part in the storey's
// indices: its blocks print no β0 of its own but say why; an added wall
// says it is new instead of "not strengthened".
TEST_F(AppraisalBlocks, AStubPrintsNoIndexAndAnAddedWallSaysItIsNew) {
    Build({0.0, 90.0}, 0);
    qtSmallWall pier;
    pier.SetFloorID(0);
    pier.SetAngle(90.0 * kDeg);
    pier.GetWallSeg().SetSpanPara(0.0, 1.0, 0.0, 1.0, 2800.0, 2800.0);
    pier.GetWallSeg().SetLength(1000.0);  // h / l = 2.8: counted
    qtSmallWall stub = pier;
    stub.GetWallSeg().SetLength(500.0);  // 5.6: not counted
    Storey().SetSmallWallVector({pier, stub});
    Global().SetDataOwner();
    const std::wstring why = L"本墙段高宽比大于4，不计入楼层抗震能力指数\n";
    CStringArray a, b;
    (*Storey().GetSmallWallVector())[0].OutputQTDetailJDJD(a, 1);
    (*Storey().GetSmallWallVector())[1].OutputQTDetailJDJD(b, 1);
    EXPECT_TRUE(HasPart(Lines(a), L"本墙段抗震能力指数β0"));
    EXPECT_FALSE(Has(Lines(a), why));
    EXPECT_FALSE(HasPart(Lines(b), L"β0"));
    EXPECT_FALSE(HasPart(Lines(b), L"综合抗震能力指数β"));
    EXPECT_TRUE(Has(Lines(b), why));

    Build({0.0, 90.0}, 1);
    ASSERT_GT(Global().GetJDJGModelType(), 0);
    qtSmallWall added = pier;
    added.SetJGAdd(1);
    Storey().SetSmallWallVector({added, stub});
    Global().SetDataOwner();
    CStringArray c, d;
    (*Storey().GetSmallWallVector())[0].OutputQTDetailJDJG(c, 1);
    (*Storey().GetSmallWallVector())[1].OutputQTDetailJDJG(d, 1);
    EXPECT_TRUE(Has(Lines(c), L"新增墙体\n"));
    EXPECT_FALSE(HasPart(Lines(c), L"本墙段未加固"));
    EXPECT_FALSE(HasPart(Lines(d), L"原墙段抗震能力指数β0"));
    EXPECT_TRUE(Has(Lines(d), why));
}

}  // namespace
