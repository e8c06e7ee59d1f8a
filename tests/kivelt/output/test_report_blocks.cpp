// The member and tower blocks of the reports on hand-made walls and towers:
// the verdict texts of the seismic and compression checks and of the storey
// stiffness ratio of a bottom frame (GB 50011-2010 7.1.8), the name lines of
// big and small walls, the blocks a tool tip shows by drawing type, and the
// lines that depend on the seismic and wind switches.
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtLocPress.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtStdioFileEx.h>
#include <kivelt/qtTower.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cwchar>
#include <limits>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"
#include "report_test_util.h"
#include "qtReportText.h"

namespace {

using projecttest::ProjectHost;

std::vector<std::wstring> Lines(const CStringArray& a) {
    std::vector<std::wstring> out;
    for (INT_PTR i = 0; i < a.GetSize(); ++i)
        out.emplace_back(a[i].GetString());
    return out;
}

bool Has(const std::vector<std::wstring>& lines, const std::wstring& part) {
    for (const auto& l : lines)
        if (l.find(part) != std::wstring::npos)
            return true;
    return false;
}

const std::wstring kIndent(8, L' ');

// The verdict line of a block: the prefix, 34 blanks and the verdict.
std::wstring Verdict(const std::wstring& text) { return kIndent + std::wstring(34, L' ') + text + L"\n"; }

class WallBlocks : public ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        big.SetNoInFloor(5);
        for (int i = 0; i < 3; ++i) {
            small[i].SetBigWall(&big);
            small[i].SetIndexInBigWall(i);
            small[i].GetWallSeg().SetLength(1200.0);
            small[i].GetWallSeg().SetThick(240.0);
            big.GetSmallVec()->push_back(&small[i]);
        }
    }
    qtBigWall big;
    qtSmallWall small[3];
};

// The seismic verdict by the capacity Rv against the design shear 1.3 V.
TEST_F(WallBlocks, SeismicVerdicts) {
    struct Case {
        double shear, rv;
        int material;
        const wchar_t* verdict;
        bool steelLine;  // a failing small wall also shows WAs and zeta_s
    };
    const Case cases[] = {
        {100.0, 130.0, 1, L"  Rv >= V 抗震验算通过。", false},         // Rv = 1.3 V exactly
        {100.0, 129.9995, 1, L"  Rv >= V 抗震验算通过。", false},      // within the tolerance
        {100.0, 129.99, 1, L"Rv < V  抗震验算未通过！请注意！", true},  // below it
        {100.0, 500.0, 1, L"  Rv >= V 抗震验算通过。", false},
        {0.0, 0.0, 1, L"V = 0，不承担地震剪力。", false},  // no shear: no check, no Rv/V
        {0.0, 50.0, 1, L"V = 0，不承担地震剪力。", false},
        {100.0, 10.0, 6, L"混凝土墙不做抗震验算。", false},             // concrete: no check
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "V " << c.shear << " Rv " << c.rv << " material " << c.material);
        qtSmallWall& w = small[1];
        w.SetShearV(c.shear);
        w.SetResistanceV(c.rv);
        w.SetMatType(c.material);
        CStringArray a;
        w.OutputQTDetailV(a, 0);
        const auto lines = Lines(a);
        ASSERT_FALSE(lines.empty());
        EXPECT_EQ(lines.back(), Verdict(c.verdict));
        EXPECT_EQ(Has(lines, L"WAs  (mm2) ="), c.steelLine);
        CString v;
        v.Format(L"%sV     (KN) =   %12.2f      σo  (MPa) = %12.2f\n", kIndent.c_str(), 1.3 * c.shear, 0.0);
        EXPECT_TRUE(Has(lines, v.GetString()));
        // A ratio only over a shear: Rv alone where there is none.
        CString ratio;
        ratio.Format(L"Rv/V       = %12.2f\n", c.shear > 0.0 ? c.rv / (1.3 * c.shear) : 0.0);
        EXPECT_EQ(Has(lines, ratio.GetString()), c.shear > 0.0 || c.material == 6);
        CString rv;
        rv.Format(L"%sRv    (KN) =   %12.2f\n", kIndent.c_str(), c.rv);
        EXPECT_EQ(Has(lines, rv.GetString()), c.shear == 0.0 && c.material != 6);
    }
}

// The small wall's K says what it holds, in kN/m by either route: the
// finite elements' stiffness of the wall itself, or by formula its part of
// its big wall's K, by which the big wall's shear comes to it. The big wall
// here stands on no storey and has no parts to give: 0.00, not the small
// wall's own stored value (the line used to print that as "K(相对值)";
// test_pier_share_lines.cpp works the parts of a real wall by hand).
TEST_F(WallBlocks, SmallWallStiffnessLabelByRoute) {
    small[1].SetStiffness(222.10);
    for (const auto& [method, value] : {std::pair{111202, L"        0.00\n"}, std::pair{111201, L"      222.10\n"}}) {
        Project().SetCalcWallStiffByFinite(method == 111201);
        CStringArray a;
        small[1].OutputQTDetailV(a, 0);
        EXPECT_TRUE(Has(Lines(a), kIndent + L"K   (KN/m) =   " + value)) << method;
        EXPECT_FALSE(Has(Lines(a), L"相对值")) << method;
    }
}

// A pier more than four times as high as long takes no shear: by formula it
// counts no stiffness, by finite elements the mesh strip joins it to the
// opening beside it (no share, no stiffness). Its V is 0.00, and in place
// of an Rv/V of 0.00 over a pass the block gives its h/b and says why it
// takes no shear, by either route. A pier of h/b 4 exactly without shear
// says it takes none, with no ratio; one the finite elements gave a share
// keeps its ratio and verdict.
TEST_F(WallBlocks, PierAboveFourTimesAsHighAsLongTakesNoShear) {
    struct Case {
        int method;
        double height, shear;
        const wchar_t* rvLine;  // after the Rv column
        const wchar_t* verdict;
    };
    // Piers 1200 mm long, Rv 18.30 kN: 5000 / 1200 = 4.17, 4800 / 1200 = 4.
    const Case cases[] = {
        {111202, 5000.0, 0.0, L"      h/b        =         4.17\n", L"h/b > 4，不承担地震剪力。"},
        {111202, 4800.0, 0.0, L"\n", L"V = 0，不承担地震剪力。"},
        {111201, 5000.0, 0.0, L"      h/b        =         4.17\n", L"h/b > 4，不承担地震剪力。"},
        {111201, 5000.0, 10.0, L"      Rv/V       =         1.41\n", L"  Rv >= V 抗震验算通过。"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.method << " h " << c.height);
        Project().SetCalcWallStiffByFinite(c.method == 111201);
        qtSmallWall& w = small[1];
        w.GetWallSeg().SetSpanPara(0.2, 0.4, 0.2, 0.4, c.height, c.height);
        w.SetShearV(c.shear);
        w.SetResistanceV(18.30);
        CStringArray a;
        w.OutputQTDetailV(a, 0);
        const auto lines = Lines(a);
        ASSERT_FALSE(lines.empty());
        CString v;
        v.Format(L"%sV     (KN) =   %12.2f", kIndent.c_str(), 1.3 * c.shear);
        EXPECT_TRUE(Has(lines, v.GetString()));
        EXPECT_TRUE(Has(lines, kIndent + L"Rv    (KN) =          18.30" + c.rvLine));
        EXPECT_EQ(lines.back(), Verdict(c.verdict));
    }
}

// The line under Rv for a wall on a wall-beam span of the bottom frame: the
// factor and Rv before it; "partly" for a factor between 0.9 and 1 (a wall
// partly on such spans); nothing without a reduction or without capacity.
TEST(WallBeamFactorLine, FactorAndRvBeforeIt) {
    struct Case {
        double factor, rv;
        const wchar_t* line;  // null: no line
    };
    const Case cases[] = {
        {0.9, 181.26, L"墙体位于底框墙梁上，Rv已乘折减系数 0.90（折减前 Rv = 201.40 kN）\n"},
        {0.95, 1095.0, L"墙体部分位于底框墙梁上，Rv已乘折减系数 0.95（折减前 Rv = 1152.63 kN）\n"},
        {1.0, 200.0, nullptr},
        {0.9, 0.0, nullptr},
        {0.0, 200.0, nullptr},
        {std::nan(""), 200.0, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.factor << " " << c.rv);
        CStringArray a;
        qtreport::AddWallBeamFactorLine(a, CString(L"  "), c.factor, c.rv);
        if (!c.line) {
            EXPECT_EQ(a.GetSize(), 0);
            continue;
        }
        ASSERT_EQ(a.GetSize(), 1);
        EXPECT_EQ(std::wstring(a[0].GetString()), std::wstring(L"  ") + c.line);
    }
}

// The big wall's verdict by the same rule, and its share of the storey
// shear when the wall has no storey (the divisor counts 1.0).
TEST_F(WallBlocks, BigWallSeismicVerdict) {
    big.SetShearV(50.0);
    CStringArray a;
    big.OutputQTDetailV(a, 1);
    auto lines = Lines(a);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines.back(), std::wstring(34, L' ') + L"Rv < V  抗震验算未通过！请注意！\n");
    EXPECT_TRUE(Has(lines, L"V_Ratio    =     5000.00%\n"));
    EXPECT_EQ(lines.front(), L"   --------------------抗震计算结果--------------------\n");
    // Without shear (all its piers above h/b 4, say): Rv alone and no pass;
    // a concrete wall keeps its line.
    big.SetShearV(0.0);
    a.RemoveAll();
    big.OutputQTDetailV(a, 1);
    lines = Lines(a);
    EXPECT_EQ(lines.back(), std::wstring(34, L' ') + L"V = 0，不承担地震剪力。\n");
    EXPECT_TRUE(Has(lines, L"Rv    (KN) =           0.00\n"));
    EXPECT_FALSE(Has(lines, L"Rv/V"));
    big.SetMatType(6, 0);
    a.RemoveAll();
    big.OutputQTDetailV(a, 1);
    lines = Lines(a);
    EXPECT_EQ(lines.back(), std::wstring(34, L' ') + L"混凝土墙不做抗震验算。\n");
}

TEST_F(WallBlocks, CompressionVerdicts) {
    struct Case {
        double length, N, Rn;
        int material;
        const wchar_t* verdict;  // null: no compression block
    };
    const Case cases[] = {
        {1200.0, 300.0, 300.0, 1, L"  Rn >= N 受压验算通过。"},
        {1200.0, 300.0, 299.99, 1, L"Rn < N  受压验算未通过！请注意！"},
        {250.0, 300.0, 400.0, 1, L"  Rn >= N 受压验算通过。"},  // 250 mm is long enough
        {249.9, 300.0, 400.0, 1, nullptr},                        // shorter walls are not checked
        {1200.0, 300.0, 400.0, 6, nullptr},                       // nor concrete walls
        {1200.0, 0.0, 400.0, 1, L"  Rn >= N 受压验算通过。"},  // no axial force: no Rn/N
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "length " << c.length << " N " << c.N << " Rn " << c.Rn);
        qtSmallWall& w = small[0];
        w.GetWallSeg().SetLength(c.length);
        w.SetForceN(c.N);
        w.SetResistanceN(c.Rn);
        w.SetMatType(c.material);
        CStringArray a;
        w.OutputQTDetailN(a, 0);
        const auto lines = Lines(a);
        if (!c.verdict) {
            EXPECT_TRUE(lines.empty());
            continue;
        }
        ASSERT_EQ(lines.size(), 11u);
        EXPECT_EQ(lines.front(), kIndent + L"   --------------------受压计算结果--------------------\n");
        EXPECT_EQ(lines.back(), Verdict(c.verdict));
        CString rn;
        if (c.N > 0.0)
            rn.Format(L"%sRn    (kN) =   %12.2f      Rn/N       = %12.2f\n", kIndent.c_str(), c.Rn, c.Rn / c.N);
        else
            rn.Format(L"%sRn    (kN) =   %12.2f\n", kIndent.c_str(), c.Rn);
        EXPECT_EQ(lines[9], std::wstring(rn.GetString()));
    }
}

// Name lines: "BW=12" filled to 8 characters, then the kind and the count of
// small walls; "SW=5-2" filled to 10.
TEST_F(WallBlocks, NameLines) {
    big.SetNoInFloor(12);
    CStringArray a;
    big.OutputQTDetailBasic(a, 0);
    auto lines = Lines(a);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], L"BW=12   " + std::wstring(13, L' ') + kIndent + L"砌体墙      小片墙数     " +
                            std::wstring(11, L' ') + L"3\n");

    big.SetNoInFloor(5);
    EXPECT_EQ(std::wstring(small[1].GetNoString().GetString()), L"5-2");
    CStringArray b;
    small[1].OutputQTDetailBasic(b, 1);
    lines = Lines(b);
    ASSERT_GE(lines.size(), 9u);
    EXPECT_EQ(lines[0], L"SW=5-2    " + std::wstring(11, L' ') + L"砌体墙\n");
    // A small wall without its big wall: number 0 and no axis name.
    qtSmallWall lone;
    lone.SetIndexInBigWall(0);
    EXPECT_EQ(std::wstring(lone.GetNoString().GetString()), L"0-1");
    CStringArray c;
    lone.OutputQTDetailBasic(c, 1);
    lines = Lines(c);
    ASSERT_GE(lines.size(), 2u);
    EXPECT_NE(lines[1].find(L"未编号"), std::wstring::npos);
}

TEST_F(WallBlocks, ConcreteBigWallEndsAfterItsName) {
    big.SetMatType(6, 0);
    CStringArray a;
    big.OutputQTDetailBasic(a, 0);
    const auto lines = Lines(a);
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], L"BW=5    " + std::wstring(11, L' ') + kIndent + L"混凝土墙      小片墙数     " +
                            std::wstring(11, L' ') + L"3\n");
    EXPECT_EQ(lines[1], L"\n");
    CStringArray v;
    big.OutputQTDetailV(v, 0);
    ASSERT_FALSE(v.IsEmpty());
    EXPECT_EQ(std::wstring(v[v.GetSize() - 1].GetString()), Verdict(L"混凝土墙不做抗震验算。"));
}

// Tool tips by drawing type: which block, and no indentation.
TEST_F(WallBlocks, ToolTipBlocksByDrawingType) {
    struct Case {
        int type;
        const wchar_t* bigFirst;    // first line of the big wall's tip, null: empty
        const wchar_t* smallFirst;  // of the small wall's tip
    };
    const Case cases[] = {
        {3, L"   --------------------抗震计算结果", L"   --------------------抗震计算结果"},
        {4, L"   --------------------抗震计算结果", L"   --------------------抗震计算结果"},
        {5, nullptr, L"   --------------------受压计算结果"},
        {6, nullptr, L"   --------------------受压计算结果"},
        {7, nullptr, nullptr},
        {8, nullptr, nullptr},
        {1, L"BW=5", L"SW=5-1"},
        {0, L"BW=5", L"SW=5-1"},
        {12, L"BW=5", L"SW=5-1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        CStringArray a, b;
        big.OutputQTDetail(c.type, a);
        small[0].OutputQTDetail(c.type, b);
        for (const auto& [lines, first] : {std::pair{Lines(a), c.bigFirst}, std::pair{Lines(b), c.smallFirst}}) {
            if (!first) {
                EXPECT_TRUE(lines.empty());
                continue;
            }
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines[0].rfind(first, 0), 0u) << lines[0];
        }
    }
    // The report lines of a block are the tool tip's behind the indent.
    small[0].SetShearV(10.0);
    CStringArray tip, report;
    small[0].OutputQTDetailV(tip, 1);
    small[0].OutputQTDetailV(report, 0);
    ASSERT_EQ(tip.GetSize(), report.GetSize());
    for (INT_PTR i = 0; i < tip.GetSize(); ++i)
        EXPECT_EQ(std::wstring(report[i].GetString()), kIndent + tip[i].GetString());
}

// The storey report's container: "=" line, blocks with blank lines, each
// small wall under its "-" line.
TEST_F(WallBlocks, BigWallContainer) {
    CStringArray a;
    big.OutputQTDetail(a);
    const auto lines = Lines(a);
    ASSERT_FALSE(lines.empty());
    EXPECT_EQ(lines[0], std::wstring(77, L'=') + L"\n");
    int dashes = 0;
    for (const auto& l : lines)
        dashes += l == std::wstring(77, L'-') + L"\n" ? 1 : 0;
    EXPECT_EQ(dashes, 3);
    for (const auto& l : lines)
        EXPECT_FALSE(reporttest::HasNonNumber(l)) << l;
    // The member information lists: the same blocks without blank lines.
    CStringArray mem;
    big.OutputMemDetail(mem);
    const auto memLines = Lines(mem);
    size_t blanks = 0;
    for (const auto& l : lines)
        blanks += l == L"\n" ? 1 : 0;
    EXPECT_EQ(memLines.size() + blanks, lines.size());
    for (const auto& l : memLines)
        EXPECT_NE(l, L"\n");
}

// A value that is not a number is shown as "--" in its column.
TEST_F(WallBlocks, NoNonNumbersInBlocks) {
    small[2].SetShearV(std::nan(""));
    small[2].SetResistanceV(std::numeric_limits<double>::infinity());
    small[2].SetStiffness(-std::numeric_limits<double>::infinity());
    CStringArray a;
    small[2].OutputQTDetail(a);
    const auto lines = Lines(a);
    for (const auto& l : lines)
        EXPECT_FALSE(reporttest::HasNonNumber(l)) << l;
    EXPECT_TRUE(Has(lines, kIndent + L"K   (KN/m) =   " + std::wstring(10, L' ') + L"--\n"));
}

using ProjectHostDetail = ProjectHost;

// ---------------------------------------------------------------- tower block

class TowerBlock : public ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        Project().SetProjectPath(CString(dir.WinFolder().c_str()));
    }

    // A bottom-frame tower of `frames` frame storeys and one storey above,
    // with the frame storey's and the upper storey's stiffness.
    void Build(int frames, int intensity, double kUp, double kDown) {
        Project().SetInitTowerInfo(0, 0.0, qtProject::kTypeBottomFrame, 0, 0, frames);
        Project().SetSeismIntensity(intensity);
        std::vector<qtFloor> floors(static_cast<size_t>(frames) + 1);
        for (size_t i = 0; i < floors.size(); ++i) {
            floors[i].SetIndex(static_cast<int>(i));
            floors[i].SetTowerIDVector({0});
            floors[i].ResizeTowerLists();
        }
        floors[static_cast<size_t>(frames) - 1].SetStiffX(0, kDown);
        floors[static_cast<size_t>(frames) - 1].SetStiffY(0, kDown);
        floors[static_cast<size_t>(frames)].SetStiffX(0, kUp);
        floors[static_cast<size_t>(frames)].SetStiffY(0, kUp);
        Global().SetFloorVector(floors);
        qtTower t;
        t.SetID(0);
        t.SetInfo(0, 0.0, qtProject::kTypeBottomFrame, 0, 0, frames);
        for (qtFloor& f : *Global().GetFloorVector())
            t.AddFloor(&f);
        Global().SetTowerVector({t});
        Global().SetDataOwner();
    }

    std::vector<std::wstring> TowerLines() {
        const std::wstring path = dir.WinPath("tower.out");
        {
            qtStdioFileEx file;
            EXPECT_TRUE(file.Open(path.c_str(), CFile::modeCreate | CFile::modeWrite | CFile::typeText));
            Global().GetTower(0)->OutputQTTotal(file);
            file.Close();
        }
        std::vector<std::wstring> out;
        for (const auto& b : reporttest::ReadLines(dir / "tower.out").bytes)
            out.push_back(reporttest::Text(b));
        return out;
    }
};

TEST_F(TowerBlock, StiffnessRatioVerdicts) {
    struct Case {
        int frames, intensity;
        double kUp, kDown;
        const wchar_t* limits;
        const wchar_t* ratio;
        bool pass;
    };
    const Case cases[] = {
        {1, 30203, 100.0, 100.0, L"[1.00 -- 2.50]", L"1.00", true},   // lower limit included
        {1, 30203, 250.0, 100.0, L"[1.00 -- 2.50]", L"2.50", true},   // upper limit included
        {1, 30203, 251.0, 100.0, L"[1.00 -- 2.50]", L"2.51", false},
        {1, 30203, 99.0, 100.0, L"[1.00 -- 2.50]", L"0.99", false},
        {1, 30204, 210.0, 100.0, L"[1.00 -- 2.00]", L"2.10", false},  // intensity 8
        {2, 30203, 200.0, 100.0, L"[1.00 -- 2.00]", L"2.00", true},   // two frame storeys
        {2, 30206, 160.0, 100.0, L"[1.00 -- 1.50]", L"1.60", false},
        {2, 30205, 150.0, 100.0, L"[1.00 -- 1.50]", L"1.50", true},
        {1, 30203, 100.0, 0.0005, L"[1.00 -- 2.50]", L"0.00", false},  // no frame stiffness
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.frames << " frames, " << c.intensity << ", " << c.kUp << "/" << c.kDown);
        Build(c.frames, c.intensity, c.kUp, c.kDown);
        const auto lines = TowerLines();
        EXPECT_TRUE(Has(lines, std::wstring(L"     层间侧向刚度比限值为:             ") + c.limits));
        for (const wchar_t* dir : {L"X", L"Y"}) {
            std::wstring expect = std::wstring(L"     ") + dir + L"向层间侧向刚度比:            ";
            expect += std::wstring(10 - std::wcslen(c.ratio), L' ') + c.ratio + L"  ";
            expect += c.pass ? L"  满足" : L"不满足";
            EXPECT_TRUE(Has(lines, expect)) << "missing: " << testing::PrintToString(expect);
        }
    }
}

TEST_F(TowerBlock, SwitchesAndMembers) {
    Build(1, 30203, 150.0, 100.0);
    Project().CalcSeism(1);
    Project().CalcWind(0);
    auto lines = TowerLines();
    EXPECT_TRUE(Has(lines, L"     水平地震作用标准值(kN):"));
    EXPECT_TRUE(Has(lines, L"     底框地震作用倾覆力矩(kN*m):"));
    EXPECT_FALSE(Has(lines, L"风荷载"));
    // The shear amplification of the frame: 1 + 0.17 ratio within 1.2 .. 1.5.
    EXPECT_TRUE(Has(lines, L"     地震底框层剪力增大系数X向:                  1.20"));

    Project().CalcSeism(0);
    Project().CalcWind(1);
    lines = TowerLines();
    // The tower's own lines end where its first storey summary begins (the
    // storey blocks always show their seismic force).
    std::vector<std::wstring> own;
    for (const auto& l : lines) {
        if (l.rfind(L"          ---", 0) == 0)
            break;
        own.push_back(l);
    }
    EXPECT_FALSE(Has(own, L"水平地震作用标准值"));
    EXPECT_FALSE(Has(lines, L"底框地震"));
    EXPECT_TRUE(Has(lines, L"     底框风荷载作用剪力Y向(kN):"));
    // Every storey of the tower gets its summary, frame storey included,
    // which is headed as a storey of the bottom frame, not of masonry.
    EXPECT_TRUE(Has(lines, L"          |        第  1 层底部框架结构计算结果          |"));
    EXPECT_FALSE(Has(lines, L"          |        第  1 层砌体墙结构计算结果            |"));
    EXPECT_TRUE(Has(lines, L"          |        第  2 层砌体墙结构计算结果            |"));

    Global().GetTower(0)->SetHaveMember(0);
    EXPECT_TRUE(TowerLines().empty());
}

// A storey summary for a tower the storey does not hold: the header alone.
// The block of the frame storey (no masonry wall) prints no block or mortar
// grade, that of the brick storey above all 18 lines.
TEST_F(TowerBlock, StoreyWithoutTheTower) {
    Build(1, 30203, 150.0, 100.0);
    CStringArray a;
    (*Global().GetFloorVector())[1].OutputQTTotal(a, 7);
    EXPECT_EQ(Lines(a), (std::vector<std::wstring>{
                            L"          ------------------------------------------------\n",
                            L"          |        第  2 层砌体墙结构计算结果            |\n",
                            L"          ------------------------------------------------\n", L"\n"}));
    CStringArray b;
    (*Global().GetFloorVector())[1].OutputQTTotal(b, 0);
    EXPECT_EQ(b.GetSize(), 4 + 18);
    EXPECT_TRUE(Has(Lines(b), L"     砂浆强度等级 M:"));
    CStringArray c;
    (*Global().GetFloorVector())[0].OutputQTTotal(c, 0);
    EXPECT_EQ(c.GetSize(), 4 + 15);
    for (const wchar_t* masonry : {L"砂浆", L"块体", L"砌体"})
        EXPECT_FALSE(Has(Lines(c), masonry)) << testing::PrintToString(std::wstring(masonry));
}

// A frame storey that holds a masonry wall (a brick seismic wall of the
// frame, GB 50011-2010 7.1.8 at intensity 6) keeps its masonry grades.
TEST_F(TowerBlock, FrameStoreyWithAMasonryWallKeepsItsGrades) {
    Build(1, 30203, 150.0, 100.0);
    qtFloor& frame = (*Global().GetFloorVector())[0];
    std::vector<qtBigWall> walls(2);
    walls[0].SetMatType(6, 0);
    walls[1].SetMatType(1, 0);
    for (qtBigWall& w : walls)
        w.SetTowerID(0);
    frame.SetBigWallVector({walls[0]});
    CStringArray concrete;
    frame.OutputQTTotal(concrete, 0);
    EXPECT_FALSE(Has(Lines(concrete), L"     砂浆强度等级 M:"));
    frame.SetBigWallVector(walls);
    CStringArray masonry;
    frame.OutputQTTotal(masonry, 0);
    EXPECT_TRUE(Has(Lines(masonry), L"     块体强度等级MU:"));
    EXPECT_TRUE(Has(Lines(masonry), L"     砂浆强度等级 M:"));
    EXPECT_TRUE(Has(Lines(masonry), L"     砂浆类型:"));
    EXPECT_TRUE(Has(Lines(masonry), L"          |        第  1 层底部框架结构计算结果          |\n"));
}


// ---------------------------------------------------------------- storey detail

// Two towers on one storey: a box for each with the storey's tower count,
// each tower's big walls under its own box by ascending number, and the
// local-compression heading only under the tower that has points.
TEST_F(ProjectHostDetail, TwoTowersWallsByNumberAndLocalCompression) {
    qtFloor f;
    f.SetIndex(0);
    f.SetTowerIDVector({0, 1});
    f.ResizeTowerLists();
    std::vector<qtBigWall> walls(4);
    const int numbers[4] = {3, 1, 9, 2};
    const int towers[4] = {0, 0, 1, 0};
    for (int i = 0; i < 4; ++i) {
        walls[static_cast<size_t>(i)].SetIndexInFloor(i);
        walls[static_cast<size_t>(i)].SetNoInFloor(numbers[i]);
        walls[static_cast<size_t>(i)].SetTowerID(towers[i]);
    }
    f.SetBigWallVector(walls);
    std::vector<qtNode> nodes(2);
    nodes[0].SetTowerID(0);
    nodes[1].SetTowerID(1);
    f.SetNodeVector(nodes);
    qtLocPress point;
    point.SetJointBeamWall(1, 0, 2);
    f.GetLocPressVector()->push_back(point);

    CStringArray a;
    f.OutputQTDetail(a);
    std::vector<std::wstring> order;
    for (const auto& l : Lines(a)) {
        if (l.rfind(L"*                              第", 0) == 0)
            order.push_back(L"tower");
        else if (l.rfind(L"BW=", 0) == 0)
            order.push_back(l.substr(0, l.find(L' ')));
        else if (l.find(L"局压计算结果            |") != std::wstring::npos)
            order.push_back(L"local compression");
    }
    EXPECT_EQ(order, (std::vector<std::wstring>{L"tower", L"BW=1", L"BW=2", L"BW=3", L"tower", L"BW=9",
                                                L"local compression"}));
    EXPECT_TRUE(Has(Lines(a), L"*                              第  1 塔  共  2 塔                           *\n"));
    EXPECT_TRUE(Has(Lines(a), L"*                              第  2 塔  共  2 塔                           *\n"));
    EXPECT_TRUE(Has(Lines(a), L"                |         第  1 层局压计算结果            |\n"));
}

}  // namespace
