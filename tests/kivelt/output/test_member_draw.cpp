// The members that draw themselves on the result plan, against hand-worked
// entities: the wall-beam load of a beam (type 31) and of a joint (type 32),
// the rebar text of a column (type 14) and the overturning joint forces of a
// bottom-frame tower with its caption (types 21 to 24).
#include <GoxData/builder.h>
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtBeam.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtColBarGroup.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtTower.h>

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "ArchiveIO.h"
#include "TempDir.h"
#include "bottom_frame_fixture.h"
#include "draw_test_util.h"

namespace {

using drawtest::IsLine;
using drawtest::Near;
using drawtest::PointsOf;
using drawtest::SamePoints;
using drawtest::Str;

const double kSin05 = std::sin(0.5);
const double kCos05 = std::cos(0.5);

// ---------------------------------------------------------------- beams

class BeamDraw : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmng::ResetDrawing();
        qtGlobalData::InitInstance();
    }
    void TearDown() override {
        qtGlobalData::ExitInstance();
        cmdmng::ResetDrawing();
    }

    // A beam from p1 to p2 with a wall-beam load of that kind and values,
    // read from its record (the way the result file gives it back).
    qtBeam MakeBeam(const gePoint2d& p1, const gePoint2d& p2, int kind, const std::vector<double>& values) {
        using testsupport::AppendDouble;
        using testsupport::AppendInt;
        std::vector<unsigned char> b;
        AppendInt(b, 0);
        for (double v : {p1.x, p1.y, p2.x, p2.y}) AppendDouble(b, v);
        AppendInt(b, kind);
        AppendInt(b, static_cast<int>(values.size()));
        for (double v : values) AppendDouble(b, v);
        for (int i = 0; i < 7; ++i) AppendInt(b, 0);
        qtBeam beam;
        testsupport::LoadFromBytes(dir, b, [&](CArchive& ar) { EXPECT_EQ(beam.SerializeForCreate(ar, nullptr), 1); });
        return beam;
    }

    static qtGlobalData& Global() { return *qtGlobalData::Global(); }

    testsupport::TempDir dir;
};

// Uniform 25.0 dead, 8.0 live on (0,0)-(6000,0), load-line ratio 5.0: an
// open outline 125 high over the whole beam on "BeamLoad", the label
// "25.00/8.00" centred above (3000, 125) on "BeamLoadFont"; only type 31.
TEST_F(BeamDraw, UniformWallBeamLoad) {
    Global().TestAddLayer();
    qtBeam beam = MakeBeam({0, 0}, {6000, 0}, 1, {25.0, 8.0});
    for (int type : {0, 14, 21, 32}) beam.Draw(type);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());

    beam.Draw(31);
    ASSERT_EQ(cmdmng::DrawingEntities().size(), 2u);
    const auto curves = drawtest::Curves();
    ASSERT_EQ(curves.size(), 1u);
    EXPECT_TRUE(SamePoints(PointsOf(*curves[0]), {{0, 0}, {0, 125}, {6000, 125}, {6000, 0}}));
    EXPECT_FALSE(curves[0]->Curve().IsClosed());
    EXPECT_EQ(curves[0]->LayerId(), Global().GetLayerID(5));
    const auto texts = drawtest::Texts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Str(texts[0]->TextString()), L"25.00/8.00");
    EXPECT_TRUE(Near(texts[0]->InsertPoint(), {3000, 125}));
    EXPECT_EQ(texts[0]->AlignMode(), 0x11);
    EXPECT_EQ(texts[0]->Rotation(), 0.0);
    EXPECT_EQ(texts[0]->Height(), 210.0);
    EXPECT_EQ(texts[0]->LayerId(), Global().GetLayerID(6));
    EXPECT_NE(Global().GetLayerID(5), Global().GetLayerID(6));
}

// A detailed load on (0,0)-(6000,0), scale 5, text 210. Part 1 from 1000
// over 2000: ordinates qA (at x = 1000) and qB = 30 (at x = 3000, 150 high),
// labels 50 beyond the corners; part 2 zero (not drawn); the axial force
// 15/4 at M - n (50 + 210) = (3000, -260) on "BeamLoadZLFont".
TEST_F(BeamDraw, DetailedWallBeamLoad) {
    Global().TestAddLayer();
    struct Case {
        const char* what;
        double qA, axial;
        std::vector<gePoint2d> outline;
        std::vector<std::pair<const wchar_t*, gePoint2d>> labels;
    };
    const Case cases[] = {
        {"trapezoid and axial force", 20.0, 15.0, {{1000, 0}, {3000, 0}, {3000, 150}, {1000, 100}},
         {{L"20.00/6.00", {1000, 150}}, {L"30.00/9.00", {3000, 200}}, {L"15.00/4.00", {3000, -260}}}},
        // qA = 0: a triangle whose start corner lies on the beam line, the
        // end label alone; no axial force above 0, no axial label.
        {"triangle", 0.0, 0.0, {{1000, 0}, {3000, 0}, {3000, 150}, {1000, 0}}, {{L"30.00/9.00", {3000, 200}}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        qtBeam beam = MakeBeam({0, 0}, {6000, 0}, 2,
                               {c.qA, 6.0, 30.0, 9.0, 0.0, 0.0, 0.0, 0.0, c.axial, 4.0, 1000, 2000, 3000, 2000});
        beam.Draw(31);
        const auto curves = drawtest::Curves();
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_TRUE(SamePoints(PointsOf(*curves[0]), c.outline));
        EXPECT_TRUE(curves[0]->Curve().IsClosed());
        EXPECT_EQ(curves[0]->LayerId(), Global().GetLayerID(5));
        const auto texts = drawtest::Texts();
        ASSERT_EQ(texts.size(), c.labels.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(Str(texts[i]->TextString()), c.labels[i].first);
            EXPECT_TRUE(Near(texts[i]->InsertPoint(), c.labels[i].second));
            EXPECT_EQ(texts[i]->AlignMode(), 0x11);
            const bool axial = i == 2;
            EXPECT_EQ(texts[i]->LayerId(), Global().GetLayerID(axial ? 7 : 6));
        }
    }
}

// No drawing: a detailed load of 13 values, a uniform one of 3, no load, a
// beam shorter than the length tolerance.
TEST_F(BeamDraw, NothingForLoadsThatDoNotFitOrShortBeams) {
    const std::vector<double> thirteen(13, 5.0);
    qtBeam beams[] = {
        MakeBeam({0, 0}, {6000, 0}, 2, thirteen),
        MakeBeam({0, 0}, {6000, 0}, 1, {25.0, 8.0, 1.0}),
        MakeBeam({0, 0}, {6000, 0}, 0, {}),
        MakeBeam({0, 0}, {6000, 0}, 1, {}),
        MakeBeam({1000, 1000}, {1000.0005, 1000}, 1, {25.0, 8.0}),
        MakeBeam({1000, 1000}, {1000, 1000}, 2, {20, 6, 30, 9, 0, 0, 0, 0, 15, 4, 0, 0, 0, 0}),
    };
    for (const qtBeam& b : beams) b.Draw(31);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
}

// Without the model's layers the beam drawing puts everything on the
// default layer (id 0), whatever layer was current.
TEST_F(BeamDraw, MissingLayersAreTheDefaultLayer) {
    const qoiObjectID other = drawtest::MakeLayer(L"Other");
    GraphicFunc::SetCurrentLayer(other);
    MakeBeam({0, 0}, {6000, 0}, 2, {20, 6, 30, 9, 0, 0, 0, 0, 15, 4, 1000, 2000, 3000, 2000}).Draw(31);
    ASSERT_EQ(cmdmng::DrawingEntities().size(), 4u);
    for (const qoiEntity* e : cmdmng::DrawingEntities()) EXPECT_EQ(e->LayerId(), kQoiNullID);
}

// ---------------------------------------------------------------- joints and columns on a host storey

using framefixture::BottomFrame;

class MemberDraw : public BottomFrame {
protected:
    // The bottom frame of one storey under two masonry storeys: joints at
    // x = 0, 6000, 12000 and y = 0, 5000, in that order (index 4 is
    // (6000, 5000)).
    void BuildFrame() {
        ASSERT_NO_FATAL_FAILURE(InstallHost(1, 2));
        ASSERT_NO_FATAL_FAILURE(MakeModel(1));
    }
};

// The wall-beam load of joint 4 (6000, 5000): dead/live Fz 50/20 and My
// 3.5/1.25: an arrow 80 x 5.0 = 400 long on "BeamLoad" with its head at the
// joint, the block "Fz50.00/20.00" / "My3.50/1.25" centred above its top
// end on "BeamLoadFont". Only Mx: no arrow, the line 210 above the joint.
TEST_F(MemberDraw, JointWallBeamLoad) {
    ASSERT_NO_FATAL_FAILURE(BuildFrame());
    Global().TestAddLayer();
    qtNode& joint = *Floor(0).GetNodeByIndex(4);
    joint.GetWBNodeLoad().SetData(50.0, 20.0, 0.0, 0.0, 3.5, 1.25);
    for (int type : {0, 14, 31}) joint.Draw(type);
    Floor(0).GetNodeByIndex(0)->Draw(32);  // no load
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());

    joint.Draw(32);
    const gePoint2d J(6000, 5000);
    const auto lines = drawtest::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsLine(*lines[0], J, {6000, 5400}));
    EXPECT_TRUE(IsLine(*lines[1], J, {6000 - 100 * kSin05, 5000 + 100 * kCos05}));  // (5952.06, 5087.76)
    EXPECT_TRUE(IsLine(*lines[2], J, {6000 + 100 * kSin05, 5000 + 100 * kCos05}));
    for (const qoiLine* l : lines) EXPECT_EQ(l->LayerId(), Global().GetLayerID(5));
    auto texts = drawtest::MTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Str(texts[0]->TextString()), L"Fz50.00/20.00\\PMy3.50/1.25");
    EXPECT_TRUE(Near(texts[0]->Position(), {6000, 5400}));
    EXPECT_EQ(texts[0]->AlignMode(), 0x11);
    EXPECT_EQ(texts[0]->LineSpacingFactor(), 0.85);
    EXPECT_EQ(texts[0]->LayerId(), Global().GetLayerID(6));

    cmdmng::ResetDrawing();
    joint.GetWBNodeLoad().SetData(0.0, 0.0, 0.5, 0.2, 0.0, 0.0);
    joint.Draw(32);
    EXPECT_TRUE(drawtest::Lines().empty());
    texts = drawtest::MTexts();
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(Str(texts[0]->TextString()), L"Mx0.50/0.20");
    EXPECT_TRUE(Near(texts[0]->Position(), {6000, 5210}));
}

// Column texts hang right and down from corner 1 of the host outline: a
// circular column of D 400 at (0, 0) has its first corner at (200, 0); a
// 400 x 600 column turned 30 degrees at (6000, 0) at (6000, 0) + the corner
// (-200, -300) turned: (-200 cos30 + 300 sin30, -200 sin30 - 300 cos30) =
// (-23.2051, -359.8076). A column without host column hangs from its joint;
// one without either draws nothing. Any drawing type draws.
TEST_F(MemberDraw, ColumnBarTextFromCornerOne) {
    GoxData::ModelBuilder b(L"cols");
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(12000, 0);
    b.CircleColumn(a, 400);
    b.Column(c, 400, 600).Rotation(30);
    b.Wall(c, d, 240);
    b.Storeys(1, 0, 3000);
    std::string error;
    ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
    ASSERT_NO_FATAL_FAILURE(MakeModel(0));

    qtColBarGroup group;
    group.SetID(4);
    group.SetAngBarByString(L"4A12");
    group.SetBSideBarByString(L"2B14");
    group.SetHSideBarByString(L"2C16");
    group.SetHoopBarByString(L"A6@200");
    Global().SetColBarGroup({qtGlobalData::s_defColBarGroup, group});

    ASSERT_NE(Floor(0).GetColAt(1), nullptr);
    ASSERT_EQ(Floor(0).GetColAt(2), nullptr);
    qtCol loose;
    loose.SetNode(Floor(0).GetNodeByIndex(d));
    qtCol* withText[] = {Floor(0).GetColAt(0), Floor(0).GetColAt(1), &loose};
    const gePoint2d anchors[] = {{200, 0}, {6000 - 23.2050807569, -359.8076211353}, {12000, 0}};

    for (bool layers : {false, true}) {
        SCOPED_TRACE(layers);
        cmdmng::ResetDrawing();
        const qoiObjectID current = drawtest::MakeLayer(L"Mine");
        GraphicFunc::SetCurrentLayer(current);
        if (layers)
            Global().TestAddLayer();
        for (int i = 0; i < 3; ++i) {
            withText[i]->SetBarID(4);
            withText[i]->Draw(i == 1 ? 3 : 14);
        }
        qtCol().Draw(14);
        const auto texts = drawtest::MTexts();
        ASSERT_EQ(cmdmng::DrawingEntities().size(), 3u);
        ASSERT_EQ(texts.size(), 3u);
        for (int i = 0; i < 3; ++i) {
            SCOPED_TRACE(i);
            const qoiMText& t = *texts[static_cast<size_t>(i)];
            EXPECT_EQ(Str(t.TextString()), L"5\\P4A12\\PB:2B14\\PH:2C16\\PA6@200");
            EXPECT_TRUE(Near(t.Position(), anchors[i]));
            EXPECT_EQ(t.AlignMode(), 0x30);
            EXPECT_FALSE(t.HasHeight());
            EXPECT_EQ(t.LineSpacingStyle(), 1);
            EXPECT_EQ(t.LineSpacingFactor(), 0.85);
            // Layer 12 "qtCol" when the list has it, else the current layer.
            EXPECT_EQ(t.LayerId(), layers ? Global().GetLayerID(12) : current);
        }
        if (layers) {
            EXPECT_NE(Global().GetLayerID(12), current);
        }
    }
}

// ---------------------------------------------------------------- towers

// Totals of a tower record (kN mm for moments, kN for shears).
struct TowerTotals {
    double seisM = 0, seisFX = 0, seisFY = 0, windMX = 0, windMY = 0, windFX = 0, windFY = 0;
};

// A tower record: ID, `frames` frame storeys, the joint points with their
// seismic X, Y and wind X, Y forces, the totals; no storeys (they are added
// after reading).
std::vector<unsigned char> TowerRecord(int id, int frames, const std::vector<std::array<double, 6>>& joints,
                                       const TowerTotals& t) {
    using testsupport::AppendDouble;
    using testsupport::AppendInt;
    std::vector<unsigned char> b;
    AppendInt(b, id);
    AppendInt(b, 0);  // wall directions
    for (double v : {1.0, 0.0, 0.0, 0.0, 0.0, 0.0, t.seisM, t.seisFX, t.seisFY, 0.0, 0.0, 0.0, 0.0}) AppendDouble(b, v);
    AppendInt(b, 0);
    AppendDouble(b, 0.0);
    AppendInt(b, frames);
    AppendInt(b, 10112);
    AppendInt(b, 0);
    AppendInt(b, 0);
    AppendDouble(b, 0.0);
    AppendDouble(b, 0.0);
    AppendInt(b, static_cast<int>(joints.size()));
    for (const auto& j : joints)
        for (double v : j) AppendDouble(b, v);
    for (double v : {t.windMX, t.windMY, t.windFX, t.windFY, 1.2, 0.0, 0.0}) AppendDouble(b, v);
    AppendInt(b, 0);
    for (int i = 0; i < 5; ++i) AppendInt(b, 0);
    for (int i = 0; i < 5; ++i) AppendDouble(b, 0.0);
    return b;
}

class TowerDraw : public MemberDraw {
protected:
    void SetUp() override {
        MemberDraw::SetUp();
        ASSERT_NO_FATAL_FAILURE(BuildFrame());
        Global().TestAddLayer();
    }

    // The towers read from their records, standing on the first `storeys`
    // storeys of the model.
    void SetTowers(const std::vector<std::vector<unsigned char>>& records, int storeys = 3) {
        std::vector<qtTower> towers;
        for (const auto& r : records) {
            qtTower t;
            testsupport::LoadFromBytes(dir, r, [&](CArchive& ar) { EXPECT_EQ(t.SerializeForCreate(ar), 1); });
            for (int i = 0; i < storeys; ++i) t.AddFloor(&Floor(i));
            towers.push_back(t);
        }
        Global().SetTowerVector(towers);
        Global().SetDataOwner();
    }

    // Joints (0, 0), (6000, 0), (12000, 0) with their four forces.
    static std::vector<std::array<double, 6>> Joints() {
        return {{0, 0, 12.34, 0, 0, -1.04}, {6000, 0, -5.0, 0, 2.26, 0}, {12000, 0, 0, 7.5, 0, 0}};
    }
    static TowerTotals Totals() {
        TowerTotals t;
        t.seisM = 1.2e6;
        t.seisFX = 335.0;
        t.seisFY = 375.0;
        t.windMX = 87750.0;
        t.windMY = 210600.0;
        t.windFX = 32.5;
        t.windFY = 78.0;
        return t;
    }

    // Expects the arrow of joint (x, 0) as three red lines from the lines
    // at `first`: for a force pressing down on the joint the shaft from
    // (x, 800) down to the joint and the head at the joint; for an uplift
    // the shaft from the joint up to (x, 800) and the head there.
    void ExpectArrow(const std::vector<const qoiLine*>& lines, size_t first, double x, bool down) {
        ASSERT_GE(lines.size(), first + 3);
        const gePoint2d p(x, 0), top(x, 800);
        if (down) {
            EXPECT_TRUE(IsLine(*lines[first], top, p));
            EXPECT_TRUE(IsLine(*lines[first + 1], {x - 100, 200}, p));
            EXPECT_TRUE(IsLine(*lines[first + 2], {x + 100, 200}, p));
        } else {
            EXPECT_TRUE(IsLine(*lines[first], p, top));
            EXPECT_TRUE(IsLine(*lines[first + 1], {x - 100, 600}, top));
            EXPECT_TRUE(IsLine(*lines[first + 2], {x + 100, 600}, top));
        }
        for (size_t k = first; k < first + 3; ++k) {
            EXPECT_EQ(cmdmng::ShownColor(*lines[k]), qoiColor::ColorCFG[12]);
            EXPECT_EQ(lines[k]->LayerId(), Global().GetLayerID(4));
        }
    }
};

// By type: the joint values with their own sign ("%.1f" of v, positive
// downwards as in the load file) centred above (x, 800), an arrow down onto
// the joint for a positive value and up from it for a negative one, zero
// values left out; the caption with M / 1000 (kN m, as the title says) and
// the shear at the bottom centre of the top frame storey (6000, -2000)
// lowered by 800 + 1.32 x 210: (6000, -3077.2), 1.2 x 210 = 252 high. One
// tower: no tower prefix.
TEST_F(TowerDraw, JointForcesAndCaptionByType) {
    SetTowers({TowerRecord(0, 1, Joints(), Totals())});
    struct Value {
        double x;
        const wchar_t* text;
        bool down;
    };
    struct Case {
        int type;
        std::vector<Value> values;
        const wchar_t* caption;
    };
    const Case cases[] = {
        // 12.34 -> "12.3" pressing down, -5.0 -> "-5.0" lifting, 0 nothing.
        {21, {{0, L"12.3", true}, {6000, L"-5.0", false}},
         L"底框地震 EX 简图 (单位 : KN, KN*m)\\PM = 1200.00  V = 335.00"},
        // The same moment in Y, the Y shear.
        {22, {{12000, L"7.5", true}}, L"底框地震 EY 简图 (单位 : KN, KN*m)\\PM = 1200.00  V = 375.00"},
        {23, {{6000, L"2.3", true}}, L"底框风荷载 WX 简图 (单位 : KN, KN*m)\\PM = 87.75  V = 32.50"},
        {24, {{0, L"-1.0", false}}, L"底框风荷载 WY 简图 (单位 : KN, KN*m)\\PM = 210.60  V = 78.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        cmdmng::ResetDrawing();
        Global().TestAddLayer();
        Global().GetTower(0)->Draw(c.type);
        const auto lines = drawtest::Lines();
        const auto texts = drawtest::MTexts();
        ASSERT_EQ(lines.size(), 3 * c.values.size());
        ASSERT_EQ(texts.size(), c.values.size() + 1);
        for (size_t i = 0; i < c.values.size(); ++i) {
            ExpectArrow(lines, 3 * i, c.values[i].x, c.values[i].down);
            EXPECT_EQ(Str(texts[i]->TextString()), c.values[i].text);
            EXPECT_TRUE(Near(texts[i]->Position(), {c.values[i].x, 800}));
            EXPECT_EQ(texts[i]->Height(), 210.0);
            EXPECT_EQ(texts[i]->AlignMode(), 0x11);
            EXPECT_EQ(texts[i]->LayerId(), Global().GetLayerID(4));
        }
        const qoiMText& caption = *texts.back();
        EXPECT_EQ(Str(caption.TextString()), c.caption);
        EXPECT_TRUE(Near(caption.Position(), {6000, -3077.2}));
        EXPECT_NEAR(caption.Height(), 252.0, 1e-9);
        EXPECT_EQ(caption.AlignMode(), 0x11);
        EXPECT_EQ(caption.LineSpacingStyle(), 1);
        EXPECT_EQ(caption.LineSpacingFactor(), 0.85);
        EXPECT_EQ(caption.LayerId(), Global().GetLayerID(4));
    }
    // Other types draw nothing.
    cmdmng::ResetDrawing();
    for (int type : {0, 20, 25, 31}) Global().GetTower(0)->Draw(type);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
}

// Two towers: each caption starts with its tower ("第1塔 ", "第2塔 ") before
// the title. Tower 2 holds joint 5 (12000, 5000) of the frame storey: its
// caption stands at (12000, 5000 - 2000 - 800 - 277.2) = (12000, 1922.8).
TEST_F(TowerDraw, TowerPrefixWithMoreThanOneTower) {
    framefixture::SetJointTower(Floor(0), 5, 1);
    SetTowers({TowerRecord(0, 1, Joints(), Totals()), TowerRecord(1, 1, {{12000, 5000, 4.0, 0, 0, 0}}, Totals())});
    ASSERT_EQ(Global().GetTowNum(), 2);
    Global().GetTower(0)->Draw(21);
    Global().GetTower(1)->Draw(21);
    const auto texts = drawtest::MTexts();
    ASSERT_EQ(texts.size(), 5u);
    EXPECT_EQ(Str(texts[2]->TextString()), L"第1塔 底框地震 EX 简图 (单位 : KN, KN*m)\\PM = 1200.00  V = 335.00");
    EXPECT_TRUE(Near(texts[2]->Position(), {6000, -3077.2}));
    EXPECT_EQ(Str(texts[3]->TextString()), L"4.0");
    EXPECT_EQ(Str(texts[4]->TextString()), L"第2塔 底框地震 EX 简图 (单位 : KN, KN*m)\\PM = 1200.00  V = 335.00");
    EXPECT_TRUE(Near(texts[4]->Position(), {12000, 1922.8}));
}

// Nothing for a tower whose frame-storey count is its storey count, one
// without frame storeys, one of a masonry building, one without joints.
TEST_F(TowerDraw, NothingWithoutAFrameUnderMasonry) {
    const auto draw = [&](const std::vector<unsigned char>& record, int storeys) {
        cmdmng::ResetDrawing();
        SetTowers({record}, storeys);
        for (int type = 21; type <= 24; ++type) Global().GetTower(0)->Draw(type);
        return cmdmng::DrawingEntities().size();
    };
    EXPECT_EQ(draw(TowerRecord(0, 1, Joints(), Totals()), 1), 0u);
    EXPECT_EQ(draw(TowerRecord(0, 0, Joints(), Totals()), 3), 0u);
    EXPECT_EQ(draw(TowerRecord(0, 1, {}, Totals()), 3), 0u);
    EXPECT_EQ(draw(TowerRecord(0, 3, Joints(), Totals()), 3), 0u);
    Global().GetProject().SetStructType(0);
    EXPECT_EQ(draw(TowerRecord(0, 1, Joints(), Totals()), 3), 0u);
}

// What the overturning step leaves in the tower is what is drawn: seismic
// forces 100 and 150 kN on the masonry storeys 3000 and 6000 above the frame
// give M = 1.2e6 kN mm; the two frame lines along x share it alike, M / 2
// over three equal joints 6000 apart: the joints at x = 0 take
// -6e5 / 12000 = -50 kN (lifted) and those at x = 12000 +50 kN, the middle
// ones nothing; the frame shear 250 x 1.4 (stiffness ratio 2.0 at intensity
// 6: 1.2 + 0.3 x (2.0 - 1.0) / (2.5 - 1.0)).
TEST_F(TowerDraw, DrawsTheForcesOfTheOverturningStep) {
    Floor(0).SetSeismForceShear(0, 40.0, 250.0);
    Floor(1).SetSeismForceShear(0, 100.0, 250.0);
    Floor(2).SetSeismForceShear(0, 150.0, 150.0);
    SetStiffness(0, 1000.0, 1000.0);
    SetStiffness(1, 2000.0, 3000.0);
    Tower().CalcOverturnM();
    Tower().Draw(21);
    const auto texts = drawtest::MTexts();
    ASSERT_EQ(texts.size(), 5u);
    const std::pair<gePoint2d, const wchar_t*> values[] = {
        {{0, 800}, L"-50.0"}, {{12000, 800}, L"50.0"}, {{0, 5800}, L"-50.0"}, {{12000, 5800}, L"50.0"}};
    for (size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(Str(texts[i]->TextString()), values[i].second);
        EXPECT_TRUE(Near(texts[i]->Position(), values[i].first));
    }
    EXPECT_EQ(Str(texts[4]->TextString()), L"底框地震 EX 简图 (单位 : KN, KN*m)\\PM = 1200.00  V = 350.00");
    EXPECT_EQ(drawtest::Lines().size(), 12u);
}

}  // namespace
