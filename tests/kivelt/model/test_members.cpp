// Columns, rebar groups, beams, joints and the wall-beam load records: bar
// texts, sections, strengths and self weights from the host members, and
// every record through an archive under each of its version gates.
#include <gtest/gtest.h>

#include <GoxData/builder.h>
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <afx/standin.h>
#include <goxCmdMng/standin.h>
#include <win/standin.h>

#include <kivelt/qtBeam.h>
#include <kivelt/qtCol.h>
#include <kivelt/qtColBarGroup.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtNode.h>
#include <kivelt/qtWBLoad.h>
#include <kivelt/qtWBNodeLoad.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "ArchiveIO.h"

namespace {

using testsupport::AppendDouble;
using testsupport::AppendInt;
using Bytes = std::vector<unsigned char>;

constexpr double kPi = 3.14159265358979323846;

// The version of the file being read, as the result-file reader sets it.
struct ReadVersion : qtGlobalData {
    static void Set(const qtVersion& v) { SetFileVersion(v.GetAt(0), v.GetAt(1), v.GetAt(2), v.GetAt(3), v.GetAt(4)); }
};

// Bar areas (mm^2): n x pi d^2 / 4.
const double k4d12 = 4 * kPi * 36.0;  // 452.389
const double k2d14 = 2 * kPi * 49.0;  // 307.876
const double k2d16 = 2 * kPi * 64.0;  // 402.124

class Members : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(AfxInitApps(), 0);
        g = qtGlobalData::Global();
        ASSERT_NE(g, nullptr);
        g->InitData();
        ReadVersion::Set(qtGlobalData::gVersionNo);
    }
    void TearDown() override {
        ReadVersion::Set(qtGlobalData::gVersionNo);
        winSetMessageBoxHandler(nullptr);
        AfxTermApps();
        cmdmng::ResetAll();
        goxProjectInfo::ClearData();
    }

    template <class F>
    Bytes Store(F&& fill) {
        return testsupport::StoreToBytes(dir, std::forward<F>(fill));
    }
    // Reads under a file version; `left` receives the bytes the record did not read.
    template <class F>
    void Load(const Bytes& bytes, const qtVersion& version, F&& read, unsigned long long* left = nullptr) {
        ReadVersion::Set(version);
        testsupport::LoadFromBytes(dir, bytes, [&](CArchive& ar) {
            read(ar);
            if (left)
                *left = ar.GetBytesLeft();
        });
        ReadVersion::Set(qtGlobalData::gVersionNo);
    }

    testsupport::TempDir dir;
    qtGlobalData* g = nullptr;
};

// ---------------------------------------------------------------- wall-beam load records

TEST(WBLoad, UniformAndDetailedLoadsReadBackByKind) {
    qtWBLoad load;
    float d = -1, l = -1, s[10], ends[4];
    EXPECT_EQ(load.GetLoad(d, l, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], ends), 0);

    load.SetUniform(12.5, 4.25);
    EXPECT_EQ(load.GetLoad(d, l, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], ends), 1);
    EXPECT_FLOAT_EQ(d, 12.5f);
    EXPECT_FLOAT_EQ(l, 4.25f);
    for (float v : s) EXPECT_EQ(v, 0.0f);
    EXPECT_EQ(load.GetEndLoad(0), 0.0);

    load.SetDetail(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14);
    EXPECT_EQ(load.GetLoad(d, l, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], ends), 2);
    EXPECT_EQ(d, 0.0f);
    EXPECT_EQ(l, 0.0f);
    for (int i = 0; i < 10; ++i) EXPECT_FLOAT_EQ(s[i], static_cast<float>(i + 1));
    for (int i = 0; i < 4; ++i) {
        EXPECT_FLOAT_EQ(ends[i], static_cast<float>(11 + i));
        EXPECT_DOUBLE_EQ(load.GetEndLoad(i), 11.0 + i);
    }
    EXPECT_EQ(load.GetEndLoad(-1), 0.0);
    EXPECT_EQ(load.GetEndLoad(4), 0.0);
}

TEST(WBNodeLoad, InterleavedSetsReadBackInBothPrecisions) {
    qtWBNodeLoad load;
    double a[3], b[3];
    EXPECT_EQ(load.GetData(a[0], a[1], a[2], b[0], b[1], b[2]), 0);
    load.SetData(1, 2, 3, 4, 5, 6);
    ASSERT_EQ(load.GetData(a[0], a[1], a[2], b[0], b[1], b[2]), 1);
    EXPECT_EQ(a[0], 1.0);
    EXPECT_EQ(a[1], 3.0);
    EXPECT_EQ(a[2], 5.0);
    EXPECT_EQ(b[0], 2.0);
    EXPECT_EQ(b[1], 4.0);
    EXPECT_EQ(b[2], 6.0);
    float fa[3], fb[3];
    ASSERT_EQ(load.GetData(fa[0], fa[1], fa[2], fb[0], fb[1], fb[2]), 1);
    EXPECT_EQ(fa[2], 5.0f);
    EXPECT_EQ(fb[2], 6.0f);
}

// What a record read from a file holds, and which records are refused.
TEST_F(Members, LoadRecordsFromFiles) {
    struct Case {
        const char* what;
        bool node;  // joint load (else beam load)
        int kind;
        int count;
        int result;
        int getResult;  // GetLoad or GetData of what was read
    };
    const Case cases[] = {
        {"uniform", false, 1, 2, 1, 1},
        {"detailed", false, 2, 14, 1, 2},
        {"uniform kind with fourteen values", false, 1, 14, 1, 0},
        {"detailed kind with two values", false, 2, 2, 1, 0},
        {"no values", false, 1, 0, 1, 0},
        {"fifteen values", false, 2, 15, 0, 0},
        {"negative count", false, 1, -1, 0, 0},
        {"joint load", true, 1, 6, 1, 1},
        {"joint load not set", true, 0, 6, 1, 0},
        {"joint load marked set with three values", true, 1, 3, 1, 0},
        {"joint load of seven values", true, 1, 7, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Bytes bytes;
        AppendInt(bytes, c.kind);
        AppendInt(bytes, c.count);
        for (int i = 0; i < std::max(c.count, 0); ++i) AppendDouble(bytes, 1.5 * (i + 1));
        if (c.node) {
            qtWBNodeLoad load;
            Load(bytes, qtGlobalData::gVersionNo,
                 [&](CArchive& ar) { EXPECT_EQ(load.SerializeForCreate(ar), c.result); });
            if (!c.result) continue;
            EXPECT_EQ(load.GetKind(), c.kind);
            EXPECT_EQ(load.GetValues().size(), static_cast<size_t>(c.count));
            double a[3], b[3];
            EXPECT_EQ(load.GetData(a[0], a[1], a[2], b[0], b[1], b[2]), c.getResult);
            if (!c.getResult) {
                EXPECT_EQ(a[0] + a[1] + a[2] + b[0] + b[1] + b[2], 0.0);
            }
            // What was read writes back byte for byte.
            EXPECT_EQ(Store([&](CArchive& ar) { EXPECT_EQ(load.SerializeForCreate(ar), 1); }), bytes);
        } else {
            qtWBLoad load;
            Load(bytes, qtGlobalData::gVersionNo,
                 [&](CArchive& ar) { EXPECT_EQ(load.SerializeForCreate(ar), c.result); });
            if (!c.result) continue;
            EXPECT_EQ(load.GetKind(), c.kind);
            EXPECT_EQ(load.GetValues().size(), static_cast<size_t>(c.count));
            float d = -1, l = -1, s[10], ends[4];
            EXPECT_EQ(load.GetLoad(d, l, s[0], s[1], s[2], s[3], s[4], s[5], s[6], s[7], s[8], s[9], ends),
                      c.getResult);
            if (!c.getResult) {
                EXPECT_EQ(d + l + s[0] + s[9] + ends[3], 0.0f);
            }
            EXPECT_EQ(Store([&](CArchive& ar) { EXPECT_EQ(load.SerializeForCreate(ar), 1); }), bytes);
        }
    }
}

TEST_F(Members, OldOneArgumentFormsOnlyShowTheirMessage) {
    std::vector<std::wstring> shown;
    winSetMessageBoxHandler([&](std::wstring_view text, std::wstring_view, UINT) {
        shown.emplace_back(text);
        return IDOK;
    });
    qtWBLoad wb;
    qtWBNodeLoad wn;
    qtCol col;
    qtBeam beam;
    qtNode node;
    const Bytes bytes = Store([&](CArchive& ar) {
        EXPECT_EQ(wb.Serialize(ar), 1);
        EXPECT_EQ(wn.Serialize(ar), 1);
        EXPECT_EQ(col.Serialize(ar), 1);
        EXPECT_EQ(beam.Serialize(ar), 1);
        EXPECT_EQ(node.Serialize(ar), 1);
    });
    EXPECT_TRUE(bytes.empty());
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"To Del  qtWBLoad::Serialize", L"To Del  qtWBNodeLoad::Serialize",
                                                 L"To Del  qtCol::Serialize", L"To Del  qtBeam::Serialize",
                                                 L"To Del  qtNode::Serialize"}));
}

// ---------------------------------------------------------------- rebar groups

TEST(ColBarGroup, BarTextsParseAndFormatBack) {
    const struct {
        const wchar_t* text;
        const wchar_t* formatted;  // "" when the text leaves no bars
        int grade;
        double diameter;
        int count;
    } bars[] = {
        {L"4A12", L"4A12", 1, 12, 4},   {L"2C16", L"2C16", 3, 16, 2},  {L" 8 b 25 ", L"8B25", 2, 25, 8},
        {L"12F10", L"12F10", 6, 10, 12}, {L"", L"", 2, 0, 0},
    };
    for (const auto& c : bars) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\"");
        qtColBarGroup group;
        group.SetBSideBarByString(c.text);
        group.SetHSideBarByString(c.text);
        group.SetAngBarByString(c.text);
        for (const goxBarGroup* b : {&group.GetBSideBar(), &group.GetHSideBar(), &group.GetAngBar()}) {
            EXPECT_EQ(b->Format(0), c.formatted);
            EXPECT_EQ(b->Format(1), c.formatted);
            EXPECT_EQ(b->Grade().Code(), c.grade);
            EXPECT_EQ(b->Diameter(), c.diameter);
            EXPECT_EQ(b->Count(), c.count);
        }
    }
    const struct {
        const wchar_t* text;
        const wchar_t* formatted;
        double spacing, dense;
    } hoops[] = {
        {L"A6@200", L"A6@200", 200, 0},
        {L"A8@100/200", L"A8@100/200", 200, 100},
        {L"c10@150", L"C10@150", 150, 0},
    };
    for (const auto& c : hoops) {
        SCOPED_TRACE(::testing::Message() << "\"" << c.text << "\"");
        qtColBarGroup group;
        group.SetHoopBarByString(c.text);
        EXPECT_EQ(group.GetHoopBar().Format(0, 1), c.formatted);
        EXPECT_EQ(group.GetHoopBar().Spacing(), c.spacing);
        EXPECT_EQ(group.GetHoopBar().DenseSpacing(), c.dense);
    }
    // An empty side text keeps the grade the group had.
    qtColBarGroup group;
    group.SetBSideBarByString(L"2C16");
    group.SetBSideBarByString(L"");
    EXPECT_EQ(group.GetBSideBar().Grade().Code(), 3);
    EXPECT_EQ(group.GetBSideBar().Diameter(), 0.0);
    EXPECT_EQ(group.GetBSideBar().Count(), 0);
    // A text the bar library cannot read leaves the bars as they were.
    group.SetAngBarByString(L"4A12");
    group.SetAngBarByString(L"4X12");
    EXPECT_EQ(group.GetAngBar().Format(0), L"4A12");
}

TEST(ColBarGroup, ListAndDrawingTexts) {
    qtColBarGroup group;
    group.SetID(0);
    group.SetAngBarByString(L"4A12");
    group.SetHoopBarByString(L"A6@200");
    EXPECT_EQ(group.ListID(), L"1");
    EXPECT_EQ(group.GetListString(), L"4A12 A6@200");
    EXPECT_EQ(group.DrawString(), L"1\\P4A12\\PA6@200");

    group.SetID(4);
    group.SetBSideBarByString(L"2B14");
    group.SetHSideBarByString(L"2C16");
    EXPECT_EQ(group.GetListString(), L"4A12 B:2B14 H:2C16 A6@200");
    EXPECT_EQ(group.DrawString(), L"5\\P4A12\\PB:2B14\\PH:2C16\\PA6@200");

    qtColBarGroup bare;
    EXPECT_EQ(bare.GetListString(), L"");
    EXPECT_EQ(bare.DrawString(), L"1");
}

// Areas and yield forces by hand: bar area n pi d^2 / 4; fy 210 (A), 300 (B),
// 360 (C) N/mm^2 (GB 50010 Table 4.2.3-1); the side bars count twice in the
// yield force (two faces) and once in Area.
TEST(ColBarGroup, AreaAndYieldForce) {
    const struct {
        const char* what;
        const wchar_t *corner, *bSide, *hSide;
        double area, fyAs, fy, As, groupFy;
    } cases[] = {
        {"all three", L"4C12", L"2B14", L"2C16", k4d12 + k2d14 + k2d16,
         360 * k4d12 + 300 * 2 * k2d14 + 360 * 2 * k2d16, 360, k4d12 + 2 * k2d14 + 2 * k2d16, 360},
        {"B side only", L"", L"2B14", L"", k2d14, 300 * 2 * k2d14, 300, 2 * k2d14, 300},
        {"H side only", L"", L"", L"2C16", k2d16, 360 * 2 * k2d16, 360, 2 * k2d16, 360},
        {"corner and B side", L"4A12", L"2B14", L"", k4d12 + k2d14, 210 * k4d12 + 300 * 2 * k2d14, 300,
         k4d12 + 2 * k2d14, 210},
        {"no bars", L"", L"", L"", 0, 0, 0, 0, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        qtColBarGroup group;
        group.SetAngBarByString(c.corner);
        group.SetBSideBarByString(c.bSide);
        group.SetHSideBarByString(c.hSide);
        group.SetHoopBarByString(L"A8@100");  // hoops never count
        EXPECT_NEAR(group.Area(), c.area, 1e-3);
        double fy = -1, As = -1;
        EXPECT_NEAR(group.GetFyAs(&fy, &As), c.fyAs, 0.5);
        EXPECT_DOUBLE_EQ(fy, c.fy);
        EXPECT_NEAR(As, c.As, 1e-3);
        EXPECT_NEAR(group.GetFyAs(nullptr, nullptr), c.fyAs, 0.5);
        EXPECT_DOUBLE_EQ(group.GetFy(), c.groupFy);
    }
    // Corner bars whose count is 0 add nothing, whatever their diameter.
    qtColBarGroup group;
    group.SetAngBar(goxBarGroup(goxRebarGrade(3), 12.0, 0));
    group.SetHSideBarByString(L"2A10");
    EXPECT_NEAR(group.GetFyAs(nullptr, nullptr), 210 * 2 * (2 * kPi * 25.0), 0.5);
    EXPECT_EQ(group.GetFy(), 210.0);
}

TEST(ColBarGroup, GradeOfOneOrAllBarSets) {
    for (int which : {-1, 7}) {
        qtColBarGroup group;
        group.SetAngBarByString(L"4A12");
        group.SetBarGrade(goxRebarGrade(3), which);
        EXPECT_EQ(group.GetAngBar().Grade().Code(), 3);
        EXPECT_EQ(group.GetBSideBar().Grade().Code(), 3);
        EXPECT_EQ(group.GetHSideBar().Grade().Code(), 3);
        EXPECT_EQ(group.GetHoopBar().Grade().Code(), 3);
    }
    qtColBarGroup group;
    group.SetBarGrade(goxRebarGrade(5), 3);
    EXPECT_EQ(group.GetHoopBar().Grade().Code(), 5);
    EXPECT_EQ(group.GetAngBar().Grade().Code(), 2);
}

// The grade-by-storey flag is in files from 2016-02-20 on.
TEST_F(Members, RebarGroupRecordUnderItsGates) {
    qtColBarGroup group;
    group.SetID(6);
    group.SetAngBarByString(L"4C12");
    group.SetBSideBarByString(L"2B14");
    group.SetHoopBarByString(L"A8@100/200");
    group.SetBarGradeByFlr(1);
    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(group.Serialize(ar), 1); });
    // ID, four narrow texts behind their one-byte lengths, the flag.
    Bytes expected;
    AppendInt(expected, 6);
    for (const char* t : {"2B14", "", "4C12", "A8@100/200"}) {
        expected.push_back(static_cast<unsigned char>(std::string(t).size()));
        expected.insert(expected.end(), t, t + std::string(t).size());
    }
    AppendInt(expected, 1);
    EXPECT_EQ(bytes, expected);

    const struct {
        qtVersion version;
        bool hasFlag;
    } gates[] = {
        {qtVersion(2016, 225), true},
        {qtVersion(2016, 220), true},
        {qtVersion(2016, 202), false},
        {qtVersion(2015, 1226), false},
    };
    for (const auto& gate : gates) {
        SCOPED_TRACE(gate.version.GetAt(1));
        Bytes file = bytes;
        if (!gate.hasFlag) file.resize(file.size() - 4);  // an older writer stopped after the hoops
        qtColBarGroup back;
        unsigned long long left = 99;
        Load(file, gate.version, [&](CArchive& ar) { EXPECT_EQ(back.Serialize(ar), 1); }, &left);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(back.GetID(), 6);
        EXPECT_EQ(back.GetAngBar(), group.GetAngBar());
        EXPECT_EQ(back.GetBSideBar(), group.GetBSideBar());
        EXPECT_TRUE(back.GetHSideBar().IsEmpty());
        EXPECT_EQ(back.GetHoopBar(), group.GetHoopBar());
        EXPECT_EQ(back.IsBarGradeByFlr(), gate.hasFlag ? 1 : 0);
    }
}

// ---------------------------------------------------------------- columns

// A column record as a file holds it.
Bytes ColumnRecord(int id, int hostIndex, int bar, int joint, int material, int gouZao, double grade, double b,
                   double h, double rotation) {
    Bytes r;
    AppendInt(r, id);
    AppendInt(r, hostIndex);
    AppendInt(r, bar);
    AppendInt(r, joint);
    AppendInt(r, material);
    AppendInt(r, gouZao);
    AppendDouble(r, grade);
    AppendDouble(r, b);
    AppendDouble(r, h);
    AppendDouble(r, rotation);
    return r;
}

TEST_F(Members, ColumnRecordUnderItsGates) {
    const Bytes bytes = ColumnRecord(3, 0, 2, 5, 5, 1, 40.0, 300.0, 400.0, 0.5);
    ASSERT_EQ(bytes.size(), 56u);
    const struct {
        qtVersion version;
        bool material;  // material, constructional flag and grade read
        bool section;   // B, H and rotation read
    } gates[] = {
        {qtVersion(2016, 225), true, true},     {qtVersion(2015, 1225), true, true},
        {qtVersion(1, 0, 0, 0, 2), true, true}, {qtVersion(1, 0, 0, 0, 1), true, false},
        {qtVersion(1, 0, 0, 0, 0), false, false}, {qtVersion(0, 0, 0, 0, 9), false, false},
    };
    for (const auto& gate : gates) {
        SCOPED_TRACE(testing::Message() << gate.version.GetAt(0) << "," << gate.version.GetAt(1) << ",0,0,"
                                        << gate.version.GetAt(4));
        qtCol col;
        unsigned long long left = 0;
        Load(bytes, gate.version, [&](CArchive& ar) { EXPECT_EQ(col.SerializeForCreate(ar, nullptr), 1); }, &left);
        EXPECT_EQ(left, 56u - 16u - (gate.material ? 16u : 0u) - (gate.section ? 24u : 0u));
        EXPECT_EQ(col.GetID(), 3);
        EXPECT_EQ(col.GetBarID(), 2);
        EXPECT_EQ(col.GetGoxCol(), nullptr);  // no host storey given
        EXPECT_EQ(col.GetNode(), nullptr);
        EXPECT_EQ(col.Material(), gate.material ? 5 : 6);
        EXPECT_EQ(col.IsGouZao(), gate.material ? 1 : 0);
        // fc of C40 19.1, of C30 14.3 N/mm^2 (GB 50010 Table 4.1.4-1).
        EXPECT_NEAR(col.GetFc(), gate.material ? 19.1 : 14.3, 1e-5);
        EXPECT_EQ(col.GetB(), gate.section ? 300.0 : 0.0);
        EXPECT_EQ(col.GetH(), gate.section ? 400.0 : 0.0);
        EXPECT_EQ(col.GetRotation(), gate.section ? 0.5 : 0.0);
    }
}

TEST_F(Members, ColumnWithoutHostColumnOrJoint) {
    qtCol col;
    EXPECT_EQ(col.GetBarID(), -1);
    EXPECT_EQ(col.IsHaveUserSet(), 0);
    col.SetBarID(0);
    EXPECT_EQ(col.IsHaveUserSet(), 0);  // the conversion's group
    Load(ColumnRecord(1, 0, 4, 0, 6, 0, 30.0, 300.0, 400.0, 0.0), qtGlobalData::gVersionNo,
         [&](CArchive& ar) { EXPECT_EQ(col.SerializeForCreate(ar, nullptr), 1); });
    EXPECT_EQ(col.IsHaveUserSet(), 1);
    EXPECT_EQ(col.IsRect(), 1);
    EXPECT_EQ(col.GetAc(), 120000.0);
    EXPECT_EQ(col.GetArea(), 120000.0);
    EXPECT_EQ(col.GetEArea(2.5), 300000.0);
    EXPECT_EQ(col.GetMaterial(), 6);
    EXPECT_EQ(col.GradeConcrete(), 0.0);
    int type = 0;
    double grade = -1;
    col.GetMat(type, grade);
    EXPECT_EQ(type, 6);
    EXPECT_EQ(grade, 0.0);
    EXPECT_EQ(col.GetColCenterPt(), gePoint2d::kOrigin);
    EXPECT_EQ(col.GetJointPt(), gePoint2d::kOrigin);
    EXPECT_EQ(col.GetTowerID(), -1);
    EXPECT_EQ(col.GetFlrIndex(), -1);
    EXPECT_EQ(col.GetOwnerFloor(), nullptr);

    // C30 of the record: fc 14.3, ft 1.43 N/mm^2 (GB 50010 Table 4.1.4-1, -2).
    EXPECT_NEAR(col.GetFc(), 14.3, 1e-5);
    EXPECT_NEAR(col.GetFt(), 1.43, 1e-6);
    // Group 4 is not in the model's list: the default group, 4A12 (HPB235,
    // fy 210) with A6@200, without storey grades.
    const qtColBarGroup group = col.BarGroup();
    EXPECT_EQ(group.GetAngBar().Format(0), L"4A12");
    EXPECT_EQ(group.GetHoopBar().Format(0, 1), L"A6@200");
    EXPECT_NEAR(col.GetAs(), k4d12, 1e-3);
    EXPECT_NEAR(col.GetFyAs(), 210 * k4d12, 0.01);
    EXPECT_EQ(col.GetFy(), 210.0);
    double As, fy, Ac, ft, fyAs, ftAc;
    col.GetMidColAsfyAcft(As, fy, Ac, ft, fyAs, ftAc);
    EXPECT_NEAR(As, k4d12, 1e-3);
    EXPECT_EQ(fy, 210.0);
    EXPECT_EQ(Ac, 120000.0);
    EXPECT_NEAR(ft, 1.43, 1e-6);
    EXPECT_NEAR(fyAs, 210 * k4d12, 0.01);
    EXPECT_NEAR(ftAc, 120000.0 * 1.43, 0.1);

    // A group of the model's list by its ID.
    qtColBarGroup own;
    own.SetID(4);
    own.SetAngBarByString(L"4C16");
    std::vector<qtColBarGroup> groups = g->GetColBarGroup();
    groups.push_back(own);
    g->SetColBarGroup(groups);
    EXPECT_EQ(col.BarGroup().GetAngBar().Format(0), L"4C16");
    EXPECT_NEAR(col.GetAs(), 4 * kPi * 64.0, 1e-3);

    std::vector<qtCol*> list{nullptr};
    EXPECT_EQ(qtCol::BHaveCol(list, col), 0);
    qtCol other;
    other.SetID(1);
    list.push_back(&other);
    EXPECT_EQ(qtCol::BHaveCol(list, col), 1);
}

TEST_F(Members, ColumnWithoutHostColumnOrJointIsNotWritten) {
    qtCol col;
    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(col.SerializeForCreate(ar, nullptr), 0); });
    EXPECT_TRUE(bytes.empty());
}

// ---------------------------------------------------------------- members from the host model

// A storey plan 6 m x 4.5 m with a column at each corner and two beams:
//   a (0, 0)      240 x 240 constructional column, C25 (the host's default)
//   b (6000, 0)   400 x 500 C30, rotated 30 degrees, 50 mm off the joint in x
//   c (6000, 4500) round D 400, C35
//   d (0, 4500)   300 x 300 steel (material 5)
//   e (3000, 4500) no column
// Beams a-b (250 x 500, 100 mm eccentric) and b-c; storeys of 3000 mm; joints
// of tower 2 except a (tower 1).
class HostMembers : public Members {
protected:
    void SetUp() override {
        Members::SetUp();
        GoxData::ModelBuilder b(L"members");
        b.Tower(1).Tower(2);
        a = b.Joint(0, 0);
        bj = b.Joint(6000, 0);
        c = b.Joint(6000, 4500);
        d = b.Joint(0, 4500);
        e = b.Joint(3000, 4500);
        b.Wall(d, e, 240);
        b.JointTower(a, 1);
        for (int j : {bj, c, d, e}) b.JointTower(j, 2);
        b.Column(a, 240, 240).Constructional();
        b.Column(bj, 400, 500).Concrete(30).Rotation(30).Offset(50, 0);
        b.CircleColumn(c, 400).Concrete(35);
        b.Column(d, 300, 300).Material(5);
        b.Beam(a, bj, 250, 500).Eccentricity(100);
        b.Beam(bj, c, 250, 600);
        b.Storeys(2, 0, 3000);
        std::string error;
        ASSERT_EQ(b.Install(&error), 0) << error;
        host = goxProjectInfo::FloorAt(1);
        ASSERT_NE(host, nullptr);
        ASSERT_EQ(host->RequestData(0xFF7), 0);
        g->GetProject().SetMatVolWeight({25.0, 78.0, 22.0, 20.0});
    }

    goxColSeg* ColAt(int joint) const { return host->ColSegAtJoint(joint); }

    int a = 0, bj = 0, c = 0, d = 0, e = 0;
    goxModelFloor* host = nullptr;
};

TEST_F(HostMembers, ColumnsTakeSectionMaterialAndGradeFromTheHost) {
    const struct {
        const char* what;
        int joint;
        double B, H, rotation;
        int material, gouZao, rect;
        double grade, area, fc, ft;
    } cases[] = {
        // fc, ft: GB 50010 Table 4.1.4-1 and -2 (C25 11.9 / 1.27, C30 14.3 /
        // 1.43, C35 16.7 / 1.57).
        {"constructional", a, 240, 240, 0.0, 6, 1, 1, 25, 57600, 11.9, 1.27},
        {"rotated rectangle", bj, 400, 500, 30.0 * kPi / 180.0, 6, 0, 1, 30, 200000, 14.3, 1.43},
        // A round section counts as the square of equal area: sqrt(pi 200^2).
        {"round", c, 354.49077, 354.49077, 0.0, 6, 0, 0, 35, kPi * 40000.0, 16.7, 1.57},
        {"steel", d, 300, 300, 0.0, 5, 0, 1, 25, 90000, 11.9, 1.27},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        goxColSeg* seg = ColAt(k.joint);
        ASSERT_NE(seg, nullptr);
        qtNode node;
        node.SetData(k.joint, host->JointMainAt(k.joint), 1, 0);
        qtCol col;
        col.SetData(seg->Index(), seg, &node, 0);
        EXPECT_EQ(col.GetID(), seg->Index());
        EXPECT_EQ(col.GetGoxCol(), seg);
        EXPECT_EQ(col.GetNode(), &node);
        EXPECT_EQ(col.GetBarID(), 0);
        EXPECT_NEAR(col.GetB(), k.B, 1e-4);
        EXPECT_NEAR(col.GetH(), k.H, 1e-4);
        EXPECT_NEAR(col.GetRotation(), k.rotation, 1e-12);
        EXPECT_EQ(col.Material(), k.material);
        EXPECT_EQ(col.GetMaterial(), k.material);
        EXPECT_EQ(col.IsConcrete(), k.material == 6 ? 1 : 0);
        EXPECT_EQ(col.IsGouZao(), k.gouZao);
        EXPECT_EQ(col.IsRect(), k.rect);
        EXPECT_EQ(col.GradeConcrete(), k.grade);
        EXPECT_NEAR(col.GetAc(), k.area, 1e-6);
        EXPECT_NEAR(col.GetFc(), k.fc, 1e-5);
        EXPECT_NEAR(col.GetFt(), k.ft, 1e-6);
        int type = 0;
        double grade = -1;
        col.GetMat(type, grade);
        EXPECT_EQ(type, k.material);
        EXPECT_EQ(grade, k.material == 6 ? k.grade : 0.0);
        // Modulus ratio 2.5 for concrete, the project's for steel.
        g->GetProject().SetEModularRatio(7.0);
        EXPECT_NEAR(col.GetEArea(2.5), k.area * (k.material == 6 ? 2.5 : 7.0), 1e-6);
        EXPECT_EQ(col.GetJointPt(), host->JointMainAt(k.joint)->Point());
        EXPECT_EQ(col.GetColCenterPt(), seg->PointAnchor());
    }
    // The column's centre is its anchor point, off the joint by the offset.
    qtCol col;
    col.SetGoxCol(ColAt(bj));
    EXPECT_EQ(col.GetColCenterPt(), gePoint2d(6050, 0));
    // Unbinding clears the section and keeps material and grade.
    col.SetGoxCol(nullptr);
    EXPECT_EQ(col.GetB(), 0.0);
    EXPECT_EQ(col.GetH(), 0.0);
    EXPECT_EQ(col.GetRotation(), 0.0);
    EXPECT_NEAR(col.GetFc(), 14.3, 1e-5);
}

TEST_F(HostMembers, ColumnOnAStoreyOfTheModel) {
    std::vector<qtFloor> floors(2);
    for (int i = 0; i < 2; ++i) floors[static_cast<size_t>(i)].SetIndex(i);
    g->SetFloorVector(floors);
    qtNode node;
    node.SetData(bj, host->JointMainAt(bj), 1, 3);
    qtCol col;
    col.SetData(0, ColAt(bj), &node, 0);
    EXPECT_EQ(col.GetTowerID(), 3);
    EXPECT_EQ(col.GetOwnerFloor(), g->GetFloor(1));
    EXPECT_EQ(col.GetFlrIndex(), 1);
    // A group that takes its grades by storey gets the host storey's bars.
    g->GetFloor(1)->ResetGoxModelPtr();
    qtColBarGroup own;
    own.SetID(2);
    own.SetAngBarByString(L"4A12");
    own.SetBarGradeByFlr(1);
    std::vector<qtColBarGroup> groups = g->GetColBarGroup();
    groups.push_back(own);
    g->SetColBarGroup(groups);
    col.SetBarID(2);
    EXPECT_EQ(col.BarGroup().GetAngBar().Grade(), host->BarGrade());
    EXPECT_EQ(col.GetFy(), host->BarGrade().Fy());

    node.SetData(bj, host->JointMainAt(bj), 7, 3);  // a storey the model does not have
    EXPECT_EQ(col.GetOwnerFloor(), nullptr);
    EXPECT_EQ(col.GetFlrIndex(), -1);
}

TEST_F(HostMembers, BeamsFromTheHostBeamSegments) {
    qtFloor storey;
    storey.SetIndex(1);
    const goxBeamSeg* seg = host->BeamSegMainAt(0);
    ASSERT_NE(seg, nullptr);
    qtBeam beam;
    beam.CoverDataFromGoxBeam(seg, nullptr);  // nothing without a storey
    EXPECT_EQ(beam.GetGoxBeam(), nullptr);
    beam.CoverDataFromGoxBeam(seg, &storey);
    EXPECT_EQ(beam.GetGoxBeam(), seg);
    EXPECT_EQ(beam.GetID(), seg->Index());
    EXPECT_EQ(beam.GetCntBeamID(), seg->Index());
    EXPECT_EQ(beam.GetFloorID(), 1);
    EXPECT_EQ(beam.GetJoint1(), a);
    EXPECT_EQ(beam.GetJoint2(), bj);
    // The beam's own centre line, 100 mm to the left of the grid a -> b.
    EXPECT_TRUE(beam.GetPoint1().IsEqualTo(gePoint2d(0, 100)));
    EXPECT_TRUE(beam.GetPoint2().IsEqualTo(gePoint2d(6000, 100)));
    EXPECT_EQ(beam.GetTowerID(), 0);  // the storey holds no joints

    beam.ResetGoxModelPtr(nullptr);
    EXPECT_EQ(beam.GetGoxBeam(), nullptr);
    beam.ResetGoxModelPtr(host);
    EXPECT_EQ(beam.GetGoxBeam(), seg);
}

TEST_F(HostMembers, BeamRecordRoundTrip) {
    qtFloor storey;
    storey.SetIndex(1);
    qtBeam beam;
    beam.CoverDataFromGoxBeam(host->BeamSegMainAt(1), &storey);
    beam.SetTowerID(2);
    beam.SetOnWall(1);
    beam.SetQL(1);
    beam.GetWBLoad().SetUniform(18.5, 6.0);
    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(beam.SerializeForCreate(ar, host), 1); });
    // ID, two points, load (kind, count, two values), seven ints.
    ASSERT_EQ(bytes.size(), 4u + 32u + 24u + 28u);
    for (const goxModelFloor* floor :
         {static_cast<const goxModelFloor*>(host), static_cast<const goxModelFloor*>(nullptr)}) {
        qtBeam back;
        unsigned long long left = 99;
        Load(bytes, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, floor), 1); },
             &left);
        EXPECT_EQ(left, 0u);
        EXPECT_EQ(back.GetID(), 1);
        EXPECT_EQ(back.GetGoxBeam(), floor ? host->BeamSegMainAt(1) : nullptr);
        EXPECT_EQ(back.GetPoint1(), beam.GetPoint1());
        EXPECT_EQ(back.GetPoint2(), beam.GetPoint2());
        EXPECT_EQ(back.GetTowerID(), 2);
        EXPECT_EQ(back.GetFloorID(), 1);
        EXPECT_EQ(back.GetCntBeamID(), 1);
        EXPECT_EQ(back.GetJoint1(), beam.GetJoint1());
        EXPECT_EQ(back.GetJoint2(), beam.GetJoint2());
        EXPECT_EQ(back.IsOnWall(), 1);
        EXPECT_EQ(back.IsQL(), 1);
        EXPECT_EQ(back.GetWBLoad().GetValues(), (std::vector<double>{18.5, 6.0}));
        EXPECT_EQ(Store([&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, floor), 1); }), bytes);
    }
    // A load record the reader refuses fails the beam record.
    Bytes bad(bytes.begin(), bytes.begin() + 36);
    AppendInt(bad, 2);
    AppendInt(bad, 15);
    qtBeam back;
    Load(bad, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, host), 0); });
}

TEST_F(HostMembers, JointPointAndColumnWeight) {
    qtNode node;
    EXPECT_EQ(node.GetPoint(), gePoint2d::kOrigin);
    EXPECT_EQ(node.GetColWeight(0), 0.0);
    node.SetData(bj, host->JointMainAt(bj), 1, 0);
    EXPECT_EQ(node.GetID(), bj);
    EXPECT_EQ(node.GetGoxJoint(), host->JointMainAt(bj));
    EXPECT_EQ(node.GetJointPt(), gePoint2d(6000, 0));
    EXPECT_EQ(node.GetPoint(), gePoint2d(6000, 0));
    qtCol col;
    col.SetData(1, ColAt(bj), &node, 0);
    node.SetCol(&col);
    node.SetHaveCol(1);
    EXPECT_EQ(node.GetPoint(), gePoint2d(6050, 0));  // the column's centre

    // Self weight = area x unit weight x storey height (3 m); unit weights
    // 25 concrete, 78 steel, 22 masonry kN/m^3. In kN after / 1e9.
    const struct {
        const char* what;
        int joint, net;
        double kN;
    } cases[] = {
        {"concrete 400 x 500", bj, 0, 0.2 * 3.0 * 25.0},
        // No wall ends at bj: the column stands in none and weighs its
        // whole section even in a masonry storey.
        {"concrete in no wall, masonry storey", bj, 1, 0.2 * 3.0 * 25.0},
        {"steel 300 x 300", d, 0, 0.09 * 3.0 * 78.0},
        {"steel net of masonry", d, 1, 0.09 * 3.0 * 78.0},
        {"no column", e, 0, 0.0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.what);
        qtNode n;
        n.SetData(k.joint, host->JointMainAt(k.joint), 1, 0);
        EXPECT_NEAR(n.GetColWeight(k.net) / 1.0e9, k.kN, 1e-9);
    }
    // In the comparison calculation the height is the storey's for the
    // joint's tower (2.8 m here).
    std::vector<qtFloor> floors(2);
    for (int i = 0; i < 2; ++i) {
        floors[static_cast<size_t>(i)].SetIndex(i);
        floors[static_cast<size_t>(i)].SetTowerIDVector({0});
        floors[static_cast<size_t>(i)].ResizeTowerLists();
        floors[static_cast<size_t>(i)].SetHeight(0, 2800.0);
    }
    g->SetFloorVector(floors);
    g->GetProject().SetCalcForCompare(1);
    EXPECT_NEAR(node.GetColWeight(0) / 1.0e9, 0.2 * 2.8 * 25.0, 1e-9);
}

// A concrete column of a masonry storey is net of masonry where it stands
// in a wall (a wall ends at its joint: the wall's volume, joint to joint,
// already counts masonry there), whole where it stands in none: unit
// weights 25 and 19 kN/m3, 240 x 240 columns of 3 m.
TEST(ColumnWeight, ConcreteNetOfMasonryOnlyInAWall) {
    ASSERT_EQ(AfxInitApps(), 0);
    qtGlobalData::Global()->GetProject().SetMatVolWeight({25.0, 78.0, 19.0, 20.0});
    GoxData::ModelBuilder b(L"free column");
    const int p = b.Joint(0, 0), q = b.Joint(3000, 0), r = b.Joint(1500, 2000), s = b.Joint(1500, 4000);
    b.Wall(p, q, 240);
    b.Beam(r, s, 250, 500);
    b.Column(p, 240, 240);
    b.Column(r, 240, 240);
    b.Storeys(1, 0, 3000);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    goxModelFloor* host = goxProjectInfo::FloorAt(0);
    host->RequestData(0xFF7);
    qtNode inWall, free;
    inWall.SetData(p, host->JointMainAt(p), 0, 0);
    free.SetData(r, host->JointMainAt(r), 0, 0);
    EXPECT_NEAR(inWall.GetColWeight(1) / 1.0e9, 0.0576 * 3.0 * (25.0 - 19.0), 1e-9);
    EXPECT_NEAR(free.GetColWeight(1) / 1.0e9, 0.0576 * 3.0 * 25.0, 1e-9);
    EXPECT_NEAR(inWall.GetColWeight(0) / 1.0e9, 0.0576 * 3.0 * 25.0, 1e-9);
    AfxTermApps();
    goxProjectInfo::ClearData();
}

// Masonry columns by their own material: fired brick (1) at 804 = 19, an
// autoclaved brick column (2) at 805 = 20 kN/m3. (The autoclaved column
// was once expected to weigh nothing, as no unit weight was looked up for
// materials 2, 3 and 17: 0.37 x 0.37 x 3 x 20 = 8.214 kN is its weight.)
TEST(ColumnWeight, MasonryAndOtherMaterials) {
    ASSERT_EQ(AfxInitApps(), 0);
    qtGlobalData::Global()->GetProject().SetMatVolWeight({25.0, 78.0, 19.0, 20.0});
    GoxData::ModelBuilder b(L"piers");
    const int p = b.Joint(0, 0), q = b.Joint(3000, 0);
    b.Wall(p, q, 240);
    b.Column(p, 490, 490).Material(1);
    b.Column(q, 370, 370).Material(2);
    b.Storeys(1, 0, 3000);
    std::string error;
    ASSERT_EQ(b.Install(&error), 0) << error;
    goxModelFloor* host = goxProjectInfo::FloorAt(0);
    host->RequestData(0xFF7);
    qtNode brick, other;
    brick.SetData(p, host->JointMainAt(p), 0, 0);
    other.SetData(q, host->JointMainAt(q), 0, 0);
    EXPECT_NEAR(brick.GetColWeight(1) / 1.0e9, 0.49 * 0.49 * 3.0 * 19.0, 1e-9);
    EXPECT_NEAR(other.GetColWeight(0) / 1.0e9, 0.37 * 0.37 * 3.0 * 20.0, 1e-9);
    AfxTermApps();
    goxProjectInfo::ClearData();
}

TEST_F(HostMembers, JointRecordUnderItsGates) {
    qtNode node;
    node.SetData(bj, host->JointMainAt(bj), 1, 2);
    node.GetShares() = {0.25, 0.75};
    node.GetWBNodeLoad().SetData(10, 4, 1, 0.5, 2, 0.25);
    qtCol col;
    col.SetData(1, ColAt(bj), &node, 0);
    node.SetCol(&col);
    node.SetHaveCol(1);
    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(node.SerializeForCreate(ar, host), 1); });
    // ID, point, joint load (kind, count, six values), host index, storey,
    // tower, two shares, no small walls, column marker, has-column flag.
    Bytes expected;
    AppendInt(expected, bj);
    AppendDouble(expected, 6000.0);
    AppendDouble(expected, 0.0);
    AppendInt(expected, 1);
    AppendInt(expected, 6);
    for (double v : {10.0, 4.0, 1.0, 0.5, 2.0, 0.25}) AppendDouble(expected, v);
    AppendInt(expected, bj);
    AppendInt(expected, 1);
    AppendInt(expected, 2);
    AppendInt(expected, 2);
    AppendDouble(expected, 0.25);
    AppendDouble(expected, 0.75);
    AppendInt(expected, 0);
    AppendInt(expected, bj + 1);
    AppendInt(expected, 1);
    EXPECT_EQ(bytes, expected);

    const struct {
        qtVersion version;
        bool hasColFlag;
    } gates[] = {
        {qtVersion(2016, 225), true},
        {qtVersion(1, 0, 0, 0, 5), true},
        {qtVersion(1, 0, 0, 0, 4), false},
    };
    for (const auto& gate : gates) {
        SCOPED_TRACE(gate.version.GetAt(4));
        for (const goxModelFloor* floor :
             {static_cast<const goxModelFloor*>(host), static_cast<const goxModelFloor*>(nullptr)}) {
            qtNode back;
            unsigned long long left = 99;
            Load(bytes, gate.version, [&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, floor), 1); }, &left);
            EXPECT_EQ(left, gate.hasColFlag ? 0u : 4u);
            EXPECT_EQ(back.GetID(), bj);
            EXPECT_EQ(back.GetJointPt(), gePoint2d(6000, 0));
            EXPECT_EQ(back.GetGoxJoint(), floor ? host->JointMainAt(bj) : nullptr);
            EXPECT_EQ(back.GetFloorNum(), 1);
            EXPECT_EQ(back.GetTowerID(), 2);
            EXPECT_EQ(back.GetShares(), (std::vector<double>{0.25, 0.75}));
            EXPECT_TRUE(back.GetSmallWalls().empty());
            EXPECT_EQ(back.GetCol(), nullptr);  // the column records bind it
            EXPECT_EQ(back.IsHaveCol(), gate.hasColFlag ? 1 : 0);
            EXPECT_EQ(back.GetWBNodeLoad().GetValues(), node.GetWBNodeLoad().GetValues());
        }
    }
}

TEST_F(HostMembers, JointRecordsThatAreRefused) {
    // Without a host joint the record has no joint index to write.
    qtNode bare;
    EXPECT_TRUE(Store([&](CArchive& ar) { EXPECT_EQ(bare.SerializeForCreate(ar, host), 0); }).empty());

    auto head = [&](int shares) {
        Bytes r;
        AppendInt(r, 0);
        AppendDouble(r, 0.0);
        AppendDouble(r, 0.0);
        AppendInt(r, 0);  // joint load: kind 0, no values
        AppendInt(r, 0);
        AppendInt(r, 0);  // host joint index
        AppendInt(r, 0);  // storey
        AppendInt(r, 0);  // tower
        AppendInt(r, shares);
        return r;
    };
    // A count over the limit fails; one the file cannot hold ends the file
    // before anything is allocated.
    for (int count : {10000001, -1}) {
        qtNode n;
        Load(head(count), qtGlobalData::gVersionNo,
             [&](CArchive& ar) { EXPECT_EQ(n.SerializeForCreate(ar, host), 0); });
    }
    qtNode n;
    EXPECT_THROW(Load(head(5000000), qtGlobalData::gVersionNo, [&](CArchive& ar) { n.SerializeForCreate(ar, host); }),
                 CArchiveException);
    EXPECT_TRUE(n.GetShares().empty());
    Bytes walls = head(0);
    AppendInt(walls, 10000001);
    Load(walls, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(n.SerializeForCreate(ar, host), 0); });
    // Small walls named in a file that the model has no storey for: the
    // entries stay empty, and are written back as -1 (naming no wall).
    Bytes named = head(1);
    AppendDouble(named, 1.0);
    AppendInt(named, 2);
    AppendInt(named, 4);
    AppendInt(named, 9);
    AppendInt(named, 0);
    AppendInt(named, 0);
    qtNode withWalls;
    Load(named, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(withWalls.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(withWalls.GetSmallWalls(), (std::vector<qtSmallWall*>{nullptr, nullptr}));
    EXPECT_EQ(withWalls.GetGoxJoint(), host->JointMainAt(0));
    Bytes written(named.begin(), named.begin() + static_cast<std::ptrdiff_t>(named.size() - 16));
    AppendInt(written, -1);
    AppendInt(written, -1);
    AppendInt(written, 0);
    AppendInt(written, 0);
    EXPECT_EQ(Store([&](CArchive& ar) { EXPECT_EQ(withWalls.SerializeForCreate(ar, host), 1); }), written);
    // A joint load the reader refuses fails the joint record.
    Bytes load;
    AppendInt(load, 0);
    AppendDouble(load, 0.0);
    AppendDouble(load, 0.0);
    AppendInt(load, 1);
    AppendInt(load, 7);
    Load(load, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(n.SerializeForCreate(ar, host), 0); });
}

// ---------------------------------------------------------------- members on the model's storeys

// The model's two storeys bound to the host storeys, storey 1 holding one
// joint per host main joint as a conversion makes them (ID and position =
// host index, the host tower number - 1).
class StoreyMembers : public HostMembers {
protected:
    void SetUp() override {
        HostMembers::SetUp();
        std::vector<qtFloor> floors(2);
        for (int i = 0; i < 2; ++i) {
            floors[static_cast<size_t>(i)].SetIndex(i);
            floors[static_cast<size_t>(i)].ResetGoxModelPtr();
        }
        std::vector<qtNode> nodes(static_cast<size_t>(host->NumJointMain()));
        for (int i = 0; i < host->NumJointMain(); ++i) {
            goxJoint* j = host->JointMainAt(i);
            nodes[static_cast<size_t>(i)].SetData(i, j, 1, j->TowerNo() - 1);
        }
        floors[1].SetNodeVector(nodes);
        g->SetFloorVector(floors);
        storey = g->GetFloor(1);
        ASSERT_NE(storey, nullptr);
    }
    qtFloor* storey = nullptr;
};

TEST_F(StoreyMembers, ColumnsAndBeamsStandOnTheStoreysJoints) {
    // Columns as the conversion makes them: one per host column segment.
    std::vector<qtCol> cols(static_cast<size_t>(host->NumColSeg()));
    for (int i = 0; i < host->NumColSeg(); ++i) {
        goxColSeg* seg = host->ColSegAt(i);
        qtNode* node = storey->GetNodeByIndex(seg->Joint()->Index());
        ASSERT_NE(node, nullptr);
        cols[static_cast<size_t>(i)].SetData(i, seg, node, 0);
        node->SetCol(&cols[static_cast<size_t>(i)]);
        node->SetHaveCol(1);
    }
    ASSERT_EQ(cols.size(), 4u);
    const qtCol& atB = *storey->GetColByNodeID(bj);
    EXPECT_EQ(atB.GetGoxCol(), ColAt(bj));
    EXPECT_EQ(atB.GetTowerID(), 1);  // host tower 2
    EXPECT_EQ(atB.GetFlrIndex(), 1);
    EXPECT_EQ(storey->GetConstNodeByIndex(bj)->GetPoint(), gePoint2d(6050, 0));
    EXPECT_EQ(storey->GetColByNodeID(a)->GetTowerID(), 0);

    // Beams take the tower of the joint at their first end.
    for (int i = 0; i < host->NumBeamSegMain(); ++i) {
        qtBeam beam;
        beam.CoverDataFromGoxBeam(host->BeamSegMainAt(i), storey);
        EXPECT_EQ(beam.GetTowerID(), storey->GetNodeByIndex(beam.GetJoint1())->GetTowerID()) << i;
    }
    qtBeam ab;
    ab.CoverDataFromGoxBeam(host->BeamSegMainAt(0), storey);
    EXPECT_EQ(ab.GetTowerID(), 0);
}

TEST_F(StoreyMembers, ColumnRecordBindsItsHostColumnAndJoint) {
    qtCol col;
    col.SetData(1, ColAt(bj), storey->GetNodeByIndex(bj), 3);
    const Bytes bytes = Store([&](CArchive& ar) { EXPECT_EQ(col.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(bytes, ColumnRecord(1, ColAt(bj)->Index(), 3, bj, 6, 0, 30.0, 400.0, 500.0, ColAt(bj)->Rotation()));

    qtCol back;
    Load(bytes, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(back.GetGoxCol(), ColAt(bj));
    EXPECT_EQ(back.GetNode(), storey->GetNodeByIndex(bj));
    EXPECT_EQ(storey->GetColByNodeID(bj), &back);
    EXPECT_EQ(storey->GetConstNodeByIndex(bj)->IsHaveCol(), 1);
    EXPECT_EQ(Store([&](CArchive& ar) { EXPECT_EQ(back.SerializeForCreate(ar, host), 1); }), bytes);

    // A joint the storey does not have, or a host storey the model does not
    // have, leaves the column without joint.
    for (int joint : {-1, 99}) {
        qtCol none;
        Load(ColumnRecord(0, 0, 0, joint, 6, 0, 30.0, 240.0, 240.0, 0.0), qtGlobalData::gVersionNo,
             [&](CArchive& ar) { EXPECT_EQ(none.SerializeForCreate(ar, host), 1); });
        EXPECT_EQ(none.GetNode(), nullptr) << joint;
        EXPECT_EQ(none.GetGoxCol(), host->ColSegAt(0)) << joint;
    }
    qtCol other;
    Load(bytes, qtGlobalData::gVersionNo,
         [&](CArchive& ar) { EXPECT_EQ(other.SerializeForCreate(ar, goxProjectInfo::FloorAt(0)), 1); });
    EXPECT_EQ(other.GetNode(), nullptr);  // storey 0 of the model holds no joints
    // A host column index the host storey does not have binds none.
    Bytes far = bytes;
    far[4] = 77;
    Load(far, qtGlobalData::gVersionNo, [&](CArchive& ar) { EXPECT_EQ(other.SerializeForCreate(ar, host), 1); });
    EXPECT_EQ(other.GetGoxCol(), nullptr);
}

}  // namespace
