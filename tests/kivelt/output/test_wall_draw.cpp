// The wall labels of the result plan read back from the drawing database:
// where a big wall's and a small wall's label stands and how it is turned,
// its text and colour entry by drawing type, the height-thickness labels
// with their picking sets, the strengthening lines of the layout and of the
// overlay with their line types by name, the host eccentricity of the
// overlay lines, the appraisal detail text and the short label builder.
// Every expected value is worked by hand in the comments; the project's
// label distance is 20 and its text size 210.
#include <GoxData.h>
#include <GoxData/builder.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtJGType.h>
#include <kivelt/qtProject.h>
#include <kivelt/qtSmallWall.h>
#include <kivelt/qtWallGHB.h>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

#include "draw_test_util.h"
#include "../model/test_project_fixture.h"

namespace {

using drawtest::Lines;
using drawtest::MTexts;
using drawtest::Texts;


constexpr double kDeg = xAngle::PI / 180.0;
constexpr double kEps = 1e-6;

// A big wall with its plan and results set by hand.
struct BigWall : qtBigWall {
    BigWall(double x1, double y1, double x2, double y2, double thick = 240.0) {
        m_ptStart = gePoint2d(x1, y1);
        m_ptEnd = gePoint2d(x2, y2);
        m_dThick = thick;
        m_dLength = m_ptStart.DistanceTo(m_ptEnd);
        SetAngle(m_ptStart.DirectionTo(m_ptEnd));
    }
    void SetResistance(double vr) { m_dResistanceV = vr; }
    void SetLoads(double dead, double live, double ge, double weight) {
        m_dDeadLoad = dead;
        m_dLiveLoad = live;
        m_dWallWeight = weight;
        SetGe(ge);
    }
};

// A small wall from a to b: its end points, thickness and length.
void Place(qtSmallWall& w, gePoint2d a, gePoint2d b, double thick = 240.0) {
    w.SetPoint(a, b);
    w.GetWallSeg().SetThick(thick);
    w.GetWallSeg().SetLength(a.DistanceTo(b));
}

// The colour entry an entity was given: -1 for the layer's colour, else
// the first of the entries 11, 12 and 15 that matches.
int ColourEntry(const qoiEntity& e) {
    if (e.Color().IsByLayer())
        return -1;
    for (int i : {11, 12, 15})
        if (e.Color() == qoiColor::ColorCFG[i])
            return i;
    return -2;
}

void ExpectPoint(const gePoint2d& got, double x, double y) {
    EXPECT_NEAR(got.x, x, 1e-3);
    EXPECT_NEAR(got.y, y, 1e-3);
}

void ExpectLine(const qoiLine* l, double x1, double y1, double x2, double y2) {
    ASSERT_NE(l, nullptr);
    ExpectPoint(l->StartPoint(), x1, y1);
    ExpectPoint(l->EndPoint(), x2, y2);
}

class WallDraw : public projecttest::ProjectHost {
protected:
    void SetUp() override {
        ProjectHost::SetUp();
        cmdmng::ResetDrawing();
        Project().SetDisLine(20.0);
        Project().SetFontSize(210.0);
        Global().TestAddLayer();
    }

    // Strengthening type `id` of type code `code` in the model's list.
    static qtJGType* AddType(int id, int code) {
        qtJGType* t = qtJGType::CreateByType(code);
        t->SetID(id);
        Global().GetJGType().push_back(t);
        return t;
    }

    // The model as a strengthening model (type 1) or the existing building
    // in an appraisal (type -1): one storey whose wall carries a type.
    void MakeAppraisalModel(bool strengthening) {
        Project().SetJDJG(1);
        Project().SetJGModel(strengthening ? 1 : 0);
        qtFloor f;
        f.SetIndex(0);
        qtSmallWall w;
        w.SetJGType(1, 3);
        f.SetSmallWallVector({w});
        Global().SetFloorVector({f});
        Global().ResetJDJGModelType();
        ASSERT_EQ(Global().GetJDJGModelType(), strengthening ? 1 : -1);
    }
};

// ---------------------------------------------------------------- big walls

// The label beyond the left end of a near-horizontal wall, or the lower end
// of any other, at gap = 1.1 x 20 + 240 / 2 + 60 = 202 along the wall line.
TEST_F(WallDraw, BigWallLabelStandsBeyondTheLeftOrLowerEnd) {
    const double c5 = std::cos(5 * kDeg), s5 = std::sin(5 * kDeg);
    const double c10 = std::cos(10 * kDeg), s10 = std::sin(10 * kDeg);
    struct Case {
        const char* name;
        double x1, y1, x2, y2;
        double tx, ty, rotationDeg;
        int align;
    };
    const Case cases[] = {
        // 180 degrees folds to 0: P = (0, 0), T = (-202, 0), the text across.
        {"horizontal, drawn leftwards", 6000, 0, 0, 0, -202.0, 0.0, 90.0, 0x11},
        // 90 degrees: P = (0, 0), T = (0, -202).
        {"vertical, upwards", 0, 0, 0, 5000, 0.0, -202.0, 0.0, 0x31},
        // -90 degrees turns to 90: the same label.
        {"vertical, downwards", 0, 5000, 0, 0, 0.0, -202.0, 0.0, 0x31},
        // 5 degrees is near-horizontal: T = 202 (cos 185, sin 185) =
        // (-201.2313, -17.6054), rotation 95.
        {"5 degrees", 0, 0, 5000 * c5, 5000 * s5, -201.2313, -17.6054, 95.0, 0x11},
        // 10 degrees is not: below its lower end, T = 202 (cos 190, sin 190)
        // = (-198.9312, -35.0769), rotation -80.
        {"10 degrees", 0, 0, 5000 * c10, 5000 * s10, -198.9312, -35.0769, -80.0, 0x31},
        // -10 degrees turns to 170: P = the lower end (4924.0388, -868.2409),
        // T = P + 202 (cos 350, sin 350) = (5122.9700, -903.3178), rotation 80.
        {"-10 degrees", 0, 0, 5000 * c10, -5000 * s10, 5122.9700, -903.3178, 80.0, 0x31},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        BigWall w(c.x1, c.y1, c.x2, c.y2);
        w.SetNoInFloor(7);
        w.Draw(1);
        const auto texts = MTexts();
        ASSERT_EQ(texts.size(), 1u);
        const qoiMText& t = *texts[0];
        EXPECT_EQ(std::wstring(t.TextString()), L"7");
        ExpectPoint(t.Position(), c.tx, c.ty);
        EXPECT_NEAR(t.Rotation(), c.rotationDeg * kDeg, kEps);
        EXPECT_EQ(t.AlignMode(), c.align);
        EXPECT_NEAR(t.Height(), 231.0, kEps);  // 1.1 x 210
        EXPECT_EQ(t.LineSpacingStyle(), 1);
        EXPECT_DOUBLE_EQ(t.LineSpacingFactor(), 0.85);
        EXPECT_EQ(t.LayerId(), Global().GetLayerID(0));
        EXPECT_EQ(ColourEntry(t), -1);
    }
}

// Label text and colour by drawing type on a wall 6000 long.
TEST_F(WallDraw, BigWallLabelTextAndColourByType) {
    struct Case {
        const char* name;
        int type;
        double V, VR, N;
        int material;
        const wchar_t* text;  // null: no label
        int colour;
    };
    const Case cases[] = {
        // r = 130 / (1.3 x 100) = 1.00, passed.
        {"seismic passed", 3, 100, 130, 0, 1, L"1.00", -1},
        // r = 120 / 130 = 0.923, failed.
        {"seismic failed", 3, 100, 120, 0, 1, L"0.92", 12},
        // Rv short of 1.3 V by less than the tolerance passes, as in the report.
        {"seismic at the tolerance", 3, 100, 129.9995, 0, 1, L"1.00", -1},
        // A concrete wall shows its design shear 1.3 x 50 = 65.
        {"concrete design shear", 3, 50, 0, 0, 6, L"65.00", 15},
        {"no shear", 3, 0, 130, 0, 1, nullptr, 0},
        {"no resistance", 3, 100, 0, 0, 1, nullptr, 0},
        // 1.3 x 100.
        {"wall shear", 4, 100, 0, 0, 1, L"130.00", -1},
        // 300 kN / 6000 mm x 1000 = 50 kN/m.
        {"axial force per metre", 6, 0, 0, 300, 1, L"50.00", -1},
        {"compression check", 5, 100, 130, 300, 1, nullptr, 0},
        {"height-thickness type", 7, 100, 130, 300, 1, nullptr, 0},
        {"bearing walls", 12, 100, 130, 300, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        BigWall w(0, 0, 6000, 0);
        w.SetShearV(c.V);
        w.SetResistance(c.VR);
        w.SetForceN(c.N);
        w.SetMatType(c.material, 0);
        w.Draw(c.type);
        const auto texts = MTexts();
        if (!c.text) {
            EXPECT_TRUE(cmdmng::DrawingEntities().empty());
            continue;
        }
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(std::wstring(texts[0]->TextString()), c.text);
        EXPECT_EQ(ColourEntry(*texts[0]), c.colour);
    }
}

// The load label: two lines, the strengthening weight only in a
// strengthening model.
TEST_F(WallDraw, BigWallLoadLabel) {
    BigWall w(0, 0, 6000, 0);
    w.SetLoads(100.0, 40.0, 120.0, 80.0);  // Ge = 100 + 0.5 x 40
    w.SetAddWeight(12.5);
    w.Draw(2);
    ASSERT_EQ(MTexts().size(), 1u);
    EXPECT_EQ(std::wstring(MTexts()[0]->TextString()), L"D100.00,L40.00\\PG120.00, W80.00");

    ASSERT_NO_FATAL_FAILURE(MakeAppraisalModel(true));
    cmdmng::ResetDrawing();
    Global().TestAddLayer();
    w.Draw(2);
    ASSERT_EQ(MTexts().size(), 1u);
    EXPECT_EQ(std::wstring(MTexts()[0]->TextString()), L"D100.00,L40.00\\PG120.00, W80.00+12.50");
}

// A wall shorter than the length tolerance, or with values that are not
// numbers, adds nothing to the drawing (and so no NaN point or rotation).
TEST_F(WallDraw, BigWallWithoutLengthOrWithBadValuesDrawsNothing) {
    BigWall shortWall(100, 100, 100.0005, 100);
    shortWall.SetShearV(100);
    shortWall.SetResistance(130);
    shortWall.SetForceN(300);
    qtWallGHB rec;
    rec.m_dBeta = rec.m_dBetaAllow = rec.m_dMu1 = rec.m_dMu2 = rec.m_dMuc = 1.0;
    rec.m_dH0 = rec.m_dh = rec.m_dS = 1.0;
    shortWall.GetWallGHBVector().push_back(rec);
    for (int type : {1, 2, 3, 4, 6, 256})
        shortWall.Draw(type);
    shortWall.DrawGHB(GraphicFunc::GetOverrideXDataDict());

    BigWall bad(0, 0, 6000, 0);
    bad.SetShearV(std::nan(""));
    bad.SetForceN(std::numeric_limits<double>::infinity());
    bad.SetResistance(130);
    for (int type : {3, 4, 6})
        bad.Draw(type);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
}

// ---------------------------------------------------------------- height-thickness labels

class WallDrawGHB : public WallDraw {
protected:
    // One storey with one wall along y = 0 from (0, 0) over (3000, 0) to
    // (6000, 0), converted.
    qtBigWall* Build() {
        GoxData::ModelBuilder b;
        const int a = b.Joint(0, 0), m = b.Joint(3000, 0), e = b.Joint(6000, 0);
        b.Wall(a, m, 240);
        b.Wall(m, e, 240);
        b.Storeys(1, 0, 3000);
        InstallAndOpen(b);
        Global().CoverDataFromGox();
        qtFloor* f = Global().GetFloor(0);
        if (!f || f->GetBigWallVector()->size() != 1)
            return nullptr;
        return &f->GetBigWallVector()->front();
    }

    static qtWallGHB Record(int i, int j, double beta, double allowed) {
        qtWallGHB r;
        r.m_nFloorID = 0;
        r.m_nJointI = i;
        r.m_nJointJ = j;
        r.m_dBeta = beta;
        r.m_dBetaAllow = allowed;
        r.m_dMu1 = 1.0;
        r.m_dMu2 = 1.0;
        r.m_dMuc = 1.0;
        r.m_dH0 = 3000.0;
        r.m_dh = 240.0;
        r.m_dS = 3000.0;
        return r;
    }
};

// Each complete record gets beta/[beta] at the middle of its stretch,
// 20 + 180 = 200 to the left of the wall, with its own picking set
// {16, storey, wall, place in the list}; a record with a missing value
// (here mu2 = 0) gets none.
TEST_F(WallDrawGHB, LabelsWithTheirColourAndPickingSet) {
    qtBigWall* w = Build();
    ASSERT_NE(w, nullptr);
    ASSERT_TRUE(w->GetStartPt().IsEqualTo(gePoint2d(0, 0)));
    ASSERT_TRUE(w->GetEndPt().IsEqualTo(gePoint2d(6000, 0)));
    cmdmng::ResetDrawing();
    Global().TestAddLayer();

    std::vector<qtWallGHB>& recs = w->GetWallGHBVector();
    recs.clear();
    recs.push_back(Record(0, 1, 18.5, 18.5));     // equal: passed, entry 11
    qtWallGHB missing = Record(0, 1, 30.0, 18.5);
    missing.m_dMu2 = 0.0;
    recs.push_back(missing);
    recs.push_back(Record(1, 2, 19.0, 18.5));     // beta above [beta]: entry 12
    recs.push_back(Record(1, 2, 18.5005, 18.5));  // within the tolerance: entry 11

    w->DrawGHB(GraphicFunc::GetOverrideXDataDict());
    const auto texts = Texts();
    ASSERT_EQ(texts.size(), 3u);
    struct Want {
        const wchar_t* text;
        double x, y;
        int align, colour, record;
    };
    // The last record is of the same stretch as the one before: its place
    // is taken, and the stretch (3000) leaves it no room to slide past a
    // label 11 x 0.6 x 210 = 1386 wide (807 either way within the
    // stretch), so it hangs as far below the wall.
    const Want want[] = {
        {L"18.50/18.50", 1500, 200, 0x11, 11, 0},
        {L"19.00/18.50", 4500, 200, 0x11, 12, 2},
        {L"18.50/18.50", 4500, -200, 0x31, 11, 3},
    };
    for (size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const qoiText& t = *texts[i];
        EXPECT_EQ(std::wstring(t.TextString()), want[i].text);
        ExpectPoint(t.InsertPoint(), want[i].x, want[i].y);
        ExpectPoint(t.AlignPoint(), want[i].x, want[i].y);
        EXPECT_EQ(t.AlignMode(), want[i].align);
        EXPECT_NEAR(t.Rotation(), 0.0, kEps);
        EXPECT_DOUBLE_EQ(t.Height(), 210.0);
        EXPECT_EQ(ColourEntry(t), want[i].colour);
        EXPECT_EQ(t.LayerId(), Global().GetLayerID(0));
        const qoiXData::Int* set = t.XData().Find(L"qtXData");
        ASSERT_NE(set, nullptr);
        EXPECT_EQ(set->Values(), (std::vector<std::int32_t>{16, 0, w->GetIndexInFloor(), want[i].record}));
    }
}

// ---------------------------------------------------------------- small walls

// The label stands at the middle, 20 + 240 / 2 + 60 = 200 to the left of
// the wall as the text reads (a wall running leftwards or down past 99
// degrees is read from its end).
TEST_F(WallDraw, SmallWallLabelReadsFromLeftToRight) {
    const double c98 = std::cos(98 * kDeg), s98 = std::sin(98 * kDeg);
    const double c100 = std::cos(100 * kDeg), s100 = std::sin(100 * kDeg);
    struct Case {
        const char* name;
        gePoint2d a, b;
        double x, y, rotationDeg;
    };
    const Case cases[] = {
        {"rightwards", {0, 0}, {1000, 0}, 500, 200, 0},
        // Swapped: read from (-1000, 0) to (0, 0), the label on +y.
        {"leftwards", {0, 0}, {-1000, 0}, -500, 200, 0},
        // 98 degrees is kept: mid (-69.5866, 495.1341) + 200 (cos 188,
        // sin 188) = (-267.6402, 467.2994).
        {"98 degrees", {0, 0}, {1000 * c98, 1000 * s98}, -267.6402, 467.2994, 98},
        // 100 degrees is swapped to -80: mid (-86.8241, 492.4039) +
        // 200 (cos 10, sin 10) = (110.1375, 527.1335).
        {"100 degrees", {0, 0}, {1000 * c100, 1000 * s100}, 110.1375, 527.1335, -80},
        // Straight down (-90 degrees) is kept: mid (0, 500) + (200, 0).
        {"downwards", {0, 1000}, {0, 0}, 200, 500, -90},
    };
    qtBigWall big;
    big.SetNoInFloor(5);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        qtSmallWall w;
        Place(w, c.a, c.b);
        w.SetBigWall(&big);
        w.SetIndexInBigWall(1);
        w.Draw(1);
        const auto texts = MTexts();
        ASSERT_EQ(texts.size(), 1u);
        const qoiMText& t = *texts[0];
        EXPECT_EQ(std::wstring(t.TextString()), L"5-2");
        ExpectPoint(t.Position(), c.x, c.y);
        EXPECT_NEAR(t.Rotation(), c.rotationDeg * kDeg, kEps);
        EXPECT_EQ(t.AlignMode(), 0x11);
        EXPECT_FALSE(t.HasHeight());
        EXPECT_EQ(t.LineSpacingStyle(), 1);
        EXPECT_DOUBLE_EQ(t.LineSpacingFactor(), 0.85);
        EXPECT_EQ(t.LayerId(), Global().GetLayerID(1));
    }
}

// Label text and colour by drawing type on a wall (0, 0)-(length, 0).
TEST_F(WallDraw, SmallWallLabelTextAndColourByType) {
    struct Case {
        const char* name;
        int type;
        double length, V, VR, N, RN;
        int material;
        const wchar_t* text;  // null: no label
        int colour;
    };
    const Case cases[] = {
        // 120 / 100 / 1.3 = 0.923 with the steel area by calculation 150.
        {"seismic failed", 3, 1000, 100, 120, 0, 0, 1, L"0.92 (150)", 12},
        // 130 / 100 / 1.3 = 1.00.
        {"seismic passed", 3, 1000, 100, 130, 0, 0, 1, L"1.00", -1},
        // 0.0015 lies within 0.001 of 0.001: no shear.
        {"seismic, negligible shear", 3, 1000, 0.0015, 130, 0, 0, 1, nullptr, 0},
        // A concrete wall outside a strengthening model: empty label.
        {"seismic, concrete", 3, 1000, 100, 120, 0, 0, 6, nullptr, 0},
        // 1.3 x 100.
        {"wall shear", 4, 1000, 100, 0, 0, 0, 1, L"130.00", -1},
        {"wall shear, none", 4, 1000, 0.0005, 0, 0, 0, 1, nullptr, 0},
        // Below 250 mm no compression label; 400 / 300 = 1.33 at 250.
        {"compression, 240 long", 5, 240, 0, 0, 300, 400, 1, nullptr, 0},
        {"compression, 250 long", 5, 250, 0, 0, 300, 400, 1, L"1.33", -1},
        // 240 / 300 = 0.80 fails.
        {"compression failed", 5, 1000, 0, 0, 300, 240, 1, L"0.80", 12},
        {"compression, concrete", 5, 1000, 0, 0, 300, 400, 6, nullptr, 0},
        // 150 kN / 2500 mm x 1000 = 60 kN/m.
        {"axial force per metre", 6, 2500, 0, 0, 150, 0, 1, L"60.00", -1},
        // Outside an appraisal the ratio after strengthening keeps its 1.0.
        {"appraisal", 9, 1000, 0, 0, 0, 0, 1, L"1.00", -1},
        {"appraisal, 240 long", 9, 240, 0, 0, 0, 0, 1, nullptr, 0},
        {"masonry grades", 16, 1000, 0, 0, 0, 0, 1, L"M5.0/Mu10.0", -1},
        {"masonry grades, concrete", 16, 1000, 0, 0, 0, 0, 6, nullptr, 0},
        {"other type", 11, 1000, 100, 130, 300, 400, 1, nullptr, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        qtSmallWall w;
        Place(w, {0, 0}, {c.length, 0});
        w.SetShearV(c.V);
        w.SetResistanceV(c.VR);
        w.SetSteelAsByCalc(150.0);
        w.SetForceN(c.N);
        w.SetResistanceN(c.RN);
        w.SetMatType(c.material);
        w.SetUserMat(5.0, 10.0);
        w.Draw(c.type);
        if (!c.text) {
            EXPECT_TRUE(cmdmng::DrawingEntities().empty());
            continue;
        }
        const auto texts = MTexts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(std::wstring(texts[0]->TextString()), c.text);
        EXPECT_EQ(ColourEntry(*texts[0]), c.colour);
    }
}

// The word labels: bearing, transverse and new walls.
TEST_F(WallDraw, SmallWallWordLabels) {
    struct Case {
        int type, flag;
        const wchar_t* text;
    };
    const Case cases[] = {
        {12, 1, L"承重墙"}, {12, 0, L"自承重墙"}, {13, 1, L"横墙"},
        {13, 0, L"纵墙"},   {15, 1, L"新增墙"},   {15, -1, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "type " << c.type << " flag " << c.flag);
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        qtSmallWall w;
        Place(w, {0, 0}, {1000, 0});
        w.SetBMainWall(c.flag);
        w.SetBAcrossWall(c.flag);
        w.SetJGAdd(c.flag);
        w.Draw(c.type);
        const auto texts = MTexts();
        ASSERT_EQ(texts.size(), c.text ? 1u : 0u);
        if (c.text) {
            EXPECT_EQ(std::wstring(texts[0]->TextString()), c.text);
        }
    }
}

// The load label carries the strengthening weight only in a strengthening
// model; the short builder adds it into W.
TEST_F(WallDraw, SmallWallLoadLabel) {
    qtSmallWall w;
    Place(w, {0, 0}, {1000, 0});
    w.AddDeadLoad(100.0);
    w.SetLiveLoad(40.0);
    w.SetGe(120.0);
    w.SetWallWeight(80.0);
    w.SetAddWeight(10.0);
    w.Draw(2);
    ASSERT_EQ(MTexts().size(), 1u);
    EXPECT_EQ(std::wstring(MTexts()[0]->TextString()), L"D100.00,L40.00\\PG120.00, W80.00");
    CString s;
    int failed = -1;
    EXPECT_EQ(w.GetShowString(s, failed, 2), 1);
    EXPECT_EQ(std::wstring(s.GetString()), L"D100.00,L40.00\\PG120.00, W90.00");  // 80 + 10

    ASSERT_NO_FATAL_FAILURE(MakeAppraisalModel(true));
    cmdmng::ResetDrawing();
    Global().TestAddLayer();
    w.Draw(2);
    ASSERT_EQ(MTexts().size(), 1u);
    EXPECT_EQ(std::wstring(MTexts()[0]->TextString()), L"D100.00,L40.00\\PG120.00, W80.00+10.00");
}

// A wall without length draws nothing for any type, strengthening lines
// included.
TEST_F(WallDraw, SmallWallWithoutLengthDrawsNothing) {
    AddType(1, qtJGType::kSNSJMC);
    qtSmallWall w;
    Place(w, {100, 100}, {100, 100.0005});
    w.SetShearV(100);
    w.SetResistanceV(120);
    w.SetForceN(300);
    w.SetResistanceN(400);
    w.SetJGType(1, 3);
    for (int type = 0; type <= 16; ++type) {
        w.Draw(type);
        w.DrawJGWall(type);
    }
    gePoint2d p1(1, 1), p2(2, 2);
    EXPECT_EQ(OffsetSmallWallLine(&w, p1, p2), 0);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
}

// ---------------------------------------------------------------- strengthening lines

// Lines 240 / 2 + 50 = 170 outside the faces of a wall (0, 0)-(1000, 0),
// whose left side is +y. The layout (type 10) draws one face on +y whatever
// the location (both for location 3); the overlay draws location 1 on +y,
// 2 on -y, 3 on both and nothing else.
TEST_F(WallDraw, StrengtheningLinesOfTheLayoutAndOfTheOverlay) {
    AddType(1, qtJGType::kSNSJMC);
    struct Case {
        int location;
        std::vector<double> layout, overlay;  // y of each line, in order
    };
    const Case cases[] = {
        {1, {170}, {170}},
        {2, {170}, {-170}},
        {3, {170, -170}, {170, -170}},
        {0, {170}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "location " << c.location);
        qtSmallWall w;
        Place(w, {0, 0}, {1000, 0});
        w.SetJGType(1, c.location);
        for (bool overlay : {false, true}) {
            cmdmng::ResetDrawing();
            Global().TestAddLayer();
            if (overlay)
                w.DrawJGWall(10);
            else
                w.Draw(10);
            const auto lines = Lines();
            const std::vector<double>& want = overlay ? c.overlay : c.layout;
            ASSERT_EQ(lines.size(), want.size()) << (overlay ? "overlay" : "layout");
            for (size_t i = 0; i < want.size(); ++i)
                ExpectLine(lines[i], 0, want[i], 1000, want[i]);
            EXPECT_TRUE(MTexts().empty());
        }
    }
    // The overlay acts for type 10 only; the layout's lines stand on layer 1.
    cmdmng::ResetDrawing();
    Global().TestAddLayer();
    qtSmallWall w;
    Place(w, {0, 0}, {1000, 0});
    w.SetJGType(1, 3);
    w.DrawJGWall(3);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
    w.Draw(10);
    ASSERT_EQ(Lines().size(), 2u);
    EXPECT_EQ(Lines()[0]->LayerId(), Global().GetLayerID(1));
    EXPECT_EQ(Lines()[0]->LineTypeId(), kQoiNullID);
}

// A wall without a strengthening type, or whose type has the code 0, has no
// strengthening lines.
TEST_F(WallDraw, NoStrengtheningLinesWithoutAType) {
    // A type whose code reads 0.
    struct NoCode : qtJGType {
        NoCode() : qtJGType(0) { SetID(2); }
        double GetThick() const override { return 40.0; }
        double GetRM() const override { return 10.0; }
        void GetScriptString(CStringArray&, int) const override {}
        CString GetMCString() const override { return L""; }
        CString GetGJString() const override { return L""; }
    };
    Global().GetJGType().push_back(new NoCode());
    for (int id : {0, 2, 7}) {
        SCOPED_TRACE(testing::Message() << "type ID " << id);
        qtSmallWall w;
        Place(w, {0, 0}, {1000, 0});
        w.SetJGType(id, 3);
        w.Draw(10);
        w.DrawJGWall(10);
        EXPECT_TRUE(cmdmng::DrawingEntities().empty());
    }
}

// The overlay's line type is looked up by name for the type's code (1
// "实线", 2 "点划线", 3 "虚线3", 4 "虚线2"), whatever the order of the
// model's list, and the layer's line type is back after the wall.
TEST_F(WallDraw, OverlayLineTypeByName) {
    const wchar_t* names[] = {L"实线", L"点划线", L"虚线3", L"虚线2"};
    for (int code = 1; code <= 4; ++code) {
        SCOPED_TRACE(testing::Message() << "code " << code);
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        qtJGType::ClearJGType(Global().GetJGType());
        AddType(1, code);
        qtSmallWall w;
        Place(w, {0, 0}, {1000, 0});
        w.SetJGType(1, 3);
        w.DrawJGWall(10);
        const auto lines = Lines();
        ASSERT_EQ(lines.size(), 2u);
        const qoiObjectID want = GraphicFunc::GetLineTypeIDByName(names[code - 1]);
        ASSERT_NE(want, kQoiNullID);
        for (const qoiLine* l : lines) {
            EXPECT_EQ(l->LineTypeId(), want);
            const qoiLineType* lt = cmdmng::FindLineType(l->LineTypeId());
            ASSERT_NE(lt, nullptr);
            EXPECT_EQ(std::wstring(lt->Name()), names[code - 1]);
        }
        EXPECT_EQ(cmdmng::OverrideLineType(), kQoiNullID);
    }

    // A drawing without the name: the line type is left as it stands.
    cmdmng::ResetDrawing();
    qoiLineType dashed(L"虚线", L"Dashed", {400.0, -200.0});
    const qoiObjectID other = GraphicFunc::AddLineType(dashed);
    GraphicFunc::SetOverrideLineTypeID(other);
    qtJGType::ClearJGType(Global().GetJGType());
    AddType(1, 2);
    qtSmallWall w;
    Place(w, {0, 0}, {1000, 0});
    w.SetJGType(1, 1);
    w.DrawJGWall(10);
    ASSERT_EQ(Lines().size(), 1u);
    EXPECT_EQ(Lines()[0]->LineTypeId(), other);
    EXPECT_EQ(cmdmng::OverrideLineType(), other);
}

// ---------------------------------------------------------------- host eccentricity

class WallOffset : public WallDraw {
protected:
    // The host storey's wall segments: 0 on the grid (0, 0) -> (0, 1000),
    // 1 on (2000, 1000) -> (2000, 0), 2 on (0, 3000) -> (1000, 3000), each
    // 50 to the left of its grid; 3 on (0, 5000) -> (1000, 5000) on its grid.
    void SetUp() override {
        WallDraw::SetUp();
        GoxData::ModelBuilder b;
        b.Wall(b.Joint(0, 0), b.Joint(0, 1000), 240).Eccentricity(50);
        b.Wall(b.Joint(2000, 1000), b.Joint(2000, 0), 240).Eccentricity(50);
        b.Wall(b.Joint(0, 3000), b.Joint(1000, 3000), 240).Eccentricity(50);
        b.Wall(b.Joint(0, 5000), b.Joint(1000, 5000), 240);
        b.Storeys(1, 0, 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        host = goxProjectInfo::FloorAt(0);
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host->RequestData(0x3FF7), 0);
        ASSERT_EQ(host->NumWallSeg(), 4);
    }
    goxModelFloor* host = nullptr;
};

// The host draws a wall segment's centre line its eccentricity to the left
// of its grid's direction; the overlay lines follow it whichever way the
// small wall runs along the grid.
TEST_F(WallOffset, LinesFollowTheHostCentreLine) {
    struct Case {
        const char* name;
        std::vector<int> segs;
        gePoint2d a, b;
        int result;
        double x1, y1, x2, y2;
    };
    const Case cases[] = {
        // Left of (0, 1) is -x: x = -50 both ways.
        {"vertical, upwards", {0}, {0, 0}, {0, 1000}, 1, -50, 0, -50, 1000},
        {"vertical, downwards", {0}, {0, 1000}, {0, 0}, 1, -50, 1000, -50, 0},
        // Left of the downward grid (0, -1) is +x: x = 2050 both ways.
        {"grid downwards", {1}, {2000, 0}, {2000, 1000}, 1, 2050, 0, 2050, 1000},
        {"grid downwards, wall downwards", {1}, {2000, 1000}, {2000, 0}, 1, 2050, 1000, 2050, 0},
        // Left of (1, 0) is +y: y = 3050, also for a wall drawn leftwards.
        {"horizontal", {2}, {0, 3000}, {1000, 3000}, 1, 0, 3050, 1000, 3050},
        {"horizontal, leftwards", {2}, {1000, 3000}, {0, 3000}, 1, 1000, 3050, 0, 3050},
        // No eccentricity: the wall's own points.
        {"on its grid", {3}, {0, 5000}, {1000, 5000}, 0, 0, 5000, 1000, 5000},
        // The first segment that lies off its grid counts.
        {"second segment", {3, 2}, {0, 3000}, {1000, 3000}, 1, 0, 3050, 1000, 3050},
        {"no segment", {}, {0, 3000}, {1000, 3000}, 0, 0, 3000, 1000, 3000},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qtSmallWall w;
        Place(w, c.a, c.b);
        for (int i : c.segs)
            w.AddPMWallPtr(host->WallSegAt(i));
        gePoint2d p1, p2;
        EXPECT_EQ(OffsetSmallWallLine(&w, p1, p2), c.result);
        ExpectPoint(p1, c.x1, c.y1);
        ExpectPoint(p2, c.x2, c.y2);
    }
    gePoint2d p1(1, 2), p2(3, 4);
    EXPECT_EQ(OffsetSmallWallLine(nullptr, p1, p2), 0);
    EXPECT_EQ(p1, gePoint2d(0, 0));
    EXPECT_EQ(p2, gePoint2d(0, 0));

    // The overlay of location 1 on the upward vertical wall: 170 to its left
    // (-x) of the centre line x = -50, so x = -220.
    AddType(1, qtJGType::kSNSJMC);
    qtSmallWall w;
    Place(w, {0, 0}, {0, 1000});
    w.AddPMWallPtr(host->WallSegAt(0));
    w.SetJGType(1, 1);
    cmdmng::ResetDrawing();
    Global().TestAddLayer();
    w.DrawJGWall(10);
    ASSERT_EQ(Lines().size(), 1u);
    ExpectLine(Lines()[0], -220, 0, -220, 1000);
}

// ---------------------------------------------------------------- appraisal detail

// The detail text by the six switches (appraisal switch on): the type's
// label (s1..s3), the seismic ratio (s6, failing in colour 12 and put back
// after it), the number (s4); the appraisal ratio (s5) only with one.
TEST_F(WallDraw, AppraisalDetailBySwitches) {
    qtJGType* type = AddType(1, qtJGType::kSNSJMC);
    qtBigWall big;
    big.SetNoInFloor(5);
    qtSmallWall w;
    Place(w, {0, 0}, {1000, 0});
    w.SetBigWall(&big);
    w.SetIndexInBigWall(1);
    w.SetJGType(1, 3);
    w.SetShearV(100.0);
    w.SetResistanceV(120.0);  // 120 / 130 = 0.92
    w.SetSteelAsByCalc(150.0);

    EXPECT_TRUE(w.GetShowJGDetail().IsEmpty());  // appraisal switch off
    Project().SetJDJG(1);
    const std::wstring red = L"\\C255|0|0;", back = L"\\C*;";
    const std::wstring typeText = type->GetShowString(1, 0, 0).GetString();
    ASSERT_FALSE(typeText.empty());
    struct Case {
        int s[6];
        std::wstring text;
    };
    const Case cases[] = {
        {{0, 0, 0, 0, 0, 0}, L""},
        {{1, 0, 0, 0, 0, 0}, typeText},
        {{0, 0, 0, 1, 0, 0}, L"5-2"},
        {{0, 0, 0, 0, 0, 1}, red + L"KZ:0.92 (150)" + back},
        {{1, 0, 0, 1, 0, 1}, typeText + L"\\P" + red + L"KZ:0.92 (150)" + back + L"\\P5-2"},
        // No appraisal ratio was worked out: s5 adds nothing.
        {{0, 0, 0, 0, 1, 0}, L""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::PrintToString(std::vector<int>(c.s, c.s + 6)));
        Global().SetShowJDDetail(c.s[0], c.s[1], c.s[2], c.s[3], c.s[4], c.s[5]);
        EXPECT_EQ(std::wstring(w.GetShowJGDetail().GetString()), c.text);
    }

    // 130 / 130 passes: no colour.
    w.SetResistanceV(130.0);
    Global().SetShowJDDetail(0, 0, 0, 0, 0, 1);
    EXPECT_EQ(std::wstring(w.GetShowJGDetail().GetString()), L"KZ:1.00");

    // The detail takes the place of the seismic label, in the layer's colour
    // (its failing parts carry their own).
    w.SetResistanceV(120.0);
    Global().SetShowJDDetail(0, 0, 0, 1, 0, 1);
    w.Draw(3);
    ASSERT_EQ(MTexts().size(), 1u);
    EXPECT_EQ(std::wstring(MTexts()[0]->TextString()), red + L"KZ:0.92 (150)" + back + L"\\P5-2");
    EXPECT_EQ(ColourEntry(*MTexts()[0]), -1);
    // ... but not of the wall numbers.
    cmdmng::ResetDrawing();
    Global().TestAddLayer();
    w.Draw(1);
    ASSERT_EQ(MTexts().size(), 1u);
    EXPECT_EQ(std::wstring(MTexts()[0]->TextString()), L"5-2");
}

// The short label builder: its text, failing flag and result by type.
TEST_F(WallDraw, ShortLabelBuilder) {
    struct Case {
        const char* name;
        int type;
        double V, VR, N, RN;
        int material;
        int result;
        const wchar_t* text;
        int failed;
    };
    const Case cases[] = {
        {"seismic failed", 3, 100, 120, 0, 0, 1, 1, L"0.92 (150)", 1},
        {"seismic passed", 3, 100, 130, 0, 0, 1, 1, L"1.00", 0},
        {"seismic, concrete", 3, 100, 130, 0, 0, 6, 0, L"", 0},
        {"shear", 4, 100, 0, 0, 0, 1, 1, L"130.00", 0},
        {"shear, none", 4, 0, 0, 0, 0, 1, 0, L"", 0},
        // 400 / 300 = 1.33; 240 / 300 = 0.80 fails.
        {"compression", 5, 0, 0, 300, 400, 1, 1, L"1.33", 0},
        {"compression failed", 5, 0, 0, 300, 240, 1, 1, L"0.80", 1},
        // 300 kN over 1000 mm.
        {"axial force", 6, 0, 0, 300, 0, 1, 1, L"300.00", 0},
        {"axial force, none", 6, 0, 0, 0, 0, 1, 0, L"", 0},
        // No appraisal ratio before strengthening.
        {"appraisal", 9, 0, 0, 0, 0, 1, 0, L"", 0},
        {"other", 7, 100, 130, 300, 400, 1, 1, L"", 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        qtSmallWall w;
        Place(w, {0, 0}, {1000, 0});
        w.SetShearV(c.V);
        w.SetResistanceV(c.VR);
        w.SetSteelAsByCalc(150.0);
        w.SetForceN(c.N);
        w.SetResistanceN(c.RN);
        w.SetMatType(c.material);
        CString text = L"old";
        int failed = -1;
        EXPECT_EQ(w.GetShowString(text, failed, c.type), c.result);
        EXPECT_EQ(std::wstring(text.GetString()), c.text);
        EXPECT_EQ(failed, c.failed);
    }
}

// ---------------------------------------------------------------- the examples

bool Finite(const gePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

bool HasNonNumber(const std::wstring& text) {
    for (const wchar_t* word : {L"nan", L"inf", L"NAN", L"INF"})
        if (text.find(word) != std::wstring::npos)
            return true;
    return false;
}

class ExampleWallDraw : public WallDraw, public ::testing::WithParamInterface<const char*> {};

// Every wall of the calculated examples draws for every type without a
// point, rotation or text that is not a number; with the wall numbers every
// big wall and every small wall carries exactly one label, and every
// complete height-thickness record one label.
TEST_P(ExampleWallDraw, EveryWallDrawsFiniteLabels) {
    ASSERT_NO_FATAL_FAILURE(OpenExample(GetParam()));
    qtGlobalData& g = Global();
    ASSERT_EQ(g.SetProjectInfo(0), 1);
    g.CoverDataFromGox();
    ASSERT_GT(g.GetFloorNum(), 0);
    g.AfterCoverDataFromGox();
    g.ResetFloorAreaByTower();
    g.CalcWallStiffness();
    g.CalcShearV();
    g.CalcResistanceV();
    g.CalcResistanceN();
    g.CalcGHB();

    size_t walls = 0, ghbLabels = 0;
    for (qtFloor& f : *g.GetFloorVector()) {
        SCOPED_TRACE(testing::Message() << "storey " << f.GetIndex() + 1);
        for (int type : {1, 2, 3, 4, 5, 6, 9, 10, 12, 13, 15, 16, 256}) {
            SCOPED_TRACE(testing::Message() << "type " << type);
            cmdmng::ResetDrawing();
            g.TestAddLayer();
            for (const qtBigWall& w : *f.GetBigWallVector())
                w.Draw(type);
            for (const qtSmallWall& w : *f.GetSmallWallVector()) {
                w.Draw(type);
                w.DrawJGWall(type);
            }
            if (type == 1) {
                EXPECT_EQ(MTexts().size(), f.GetBigWallVector()->size() + f.GetSmallWallVector()->size());
            }
            for (const qoiMText* t : MTexts()) {
                EXPECT_TRUE(Finite(t->Position()));
                EXPECT_TRUE(std::isfinite(t->Rotation()));
                EXPECT_FALSE(HasNonNumber(t->TextString())) << std::wstring(t->TextString());
            }
            for (const qoiLine* l : Lines())
                EXPECT_TRUE(Finite(l->StartPoint()) && Finite(l->EndPoint()));
        }

        cmdmng::ResetDrawing();
        g.TestAddLayer();
        size_t complete = 0;
        for (const qtBigWall& w : *f.GetBigWallVector()) {
            for (const qtWallGHB& r : w.GetWallGHBVector()) {
                bool ok = true;
                for (double v : {r.m_dBeta, r.m_dBetaAllow, r.m_dMu1, r.m_dMu2, r.m_dMuc, r.m_dH0, r.m_dh, r.m_dS})
                    ok = ok && v >= 0.001;
                complete += ok ? 1 : 0;
            }
            w.DrawGHB(GraphicFunc::GetOverrideXDataDict());
        }
        EXPECT_EQ(Texts().size(), complete);
        walls += f.GetBigWallVector()->size();
        ghbLabels += Texts().size();
        for (const qoiText* t : Texts()) {
            EXPECT_TRUE(Finite(t->InsertPoint()));
            EXPECT_FALSE(HasNonNumber(t->TextString()));
        }
    }
    EXPECT_GT(walls, 0u);
    EXPECT_GT(ghbLabels, 0u);
}

INSTANTIATE_TEST_SUITE_P(Examples, ExampleWallDraw, ::testing::Values("brick-residence", "two-towers", "bottom-frame"),
                         [](const testing::TestParamInfo<const char*>& param) {
                             std::string n = param.param;
                             for (char& c : n)
                                 if (c == '-')
                                     c = '_';
                             return n;
                         });

}  // namespace
