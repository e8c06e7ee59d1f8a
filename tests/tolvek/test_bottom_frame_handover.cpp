// The bottom-frame hand-over of a whole calculation of examples/bottom-frame:
// "DKLoad.dat" read back through the frame design's flat queries, the
// overturning joint forces against the towers' moments, the storey shears
// against the towers' values, the drawing of the file's loads, and a second
// calculation after the model file changed and the model was re-bound.
#include <plunor/PlunorData.h>
#include <kivelt/qtBeam.h>
#include <plunor/qtDKStructLoad.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "FrameLoadFile.h"
#include "FrameLoadReference.h"
#include "TolvekFixture.h"

namespace {

using tolvektest::TolvekHost;

struct Rows {
    std::vector<int> ids, counts, starts;
    std::vector<float> rows;
    int n = -1;
};

constexpr int kMaxRecords = 10000;
constexpr int kMaxRows = 60000;

Rows NodeLoads(int storeyNo, int loadCase) {
    Rows r;
    r.ids.resize(kMaxRecords);
    r.counts.resize(kMaxRecords);
    r.starts.resize(kMaxRecords);
    r.rows.resize(static_cast<size_t>(kMaxRows) * 6);
    r.n = qtDKStructLoad::GetNodeLoad(storeyNo, loadCase, r.ids.data(), r.counts.data(), r.starts.data(),
                                      r.rows.data(), kMaxRecords, kMaxRows);
    return r;
}

// Σ Fz of record j (component 0 of each of its point loads).
double Fz(const Rows& r, size_t j) {
    double s = 0.0;
    for (int i = 0; i < r.counts[j]; ++i)
        s += static_cast<double>(r.rows[static_cast<size_t>(r.starts[j] + i) * 6]);
    return s;
}

int PositionInStorey(const qtFloor& storey, const qtNode* node) {
    std::vector<qtNode>& nodes = *const_cast<qtFloor&>(storey).GetNodeVector();
    for (size_t i = 0; i < nodes.size(); ++i)
        if (&nodes[i] == node)
            return static_cast<int>(i);
    return -1;
}

// One node record per joint of the top frame storey. Per tower, case 3 (the
// seismic overturning in X) sums to 0 and its moment Σ Fz·x about any point
// equals the tower's overturning moment (kN·mm); case 4 the same with y;
// cases 5 and 6 with the wind moments in X and Y. One shear record per
// tower of the storey, holding the tower's eight values.
TEST_F(TolvekHost, BottomFrameHandOverFileBalancesTheOverturning) {
    OpenExample("bottom-frame");
    EnterTab();
    console.Clear();
    ASSERT_TRUE(Run(L"CalcAll"));
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    ASSERT_TRUE(qtGlobalData::IsFrame());

    qtGlobalData& g = Global();
    const int f = g.GetFrameNum();
    ASSERT_GE(f, 1);
    const qtFloor& storey = *g.GetFloor(f - 1);
    const size_t nJoint = const_cast<qtFloor&>(storey).GetNodeVector()->size();
    ASSERT_GT(nJoint, 0u);

    ASSERT_EQ(qtDKStructLoad::ReadDKLoad(Project().GetProjectPath(), Project().GetProjectName()), 1);
    struct Case {
        int loadCase;
        bool alongY;
        double (*moment)(const qtTower&);
    };
    const Case cases[] = {
        {3, false, [](const qtTower& t) { return t.GetSeismOverturnM(); }},
        {4, true, [](const qtTower& t) { return t.GetSeismOverturnM(); }},
        {5, false, [](const qtTower& t) { return t.GetWindOverturnMX(); }},
        {6, true, [](const qtTower& t) { return t.GetWindOverturnMY(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loadCase);
        const Rows r = NodeLoads(f, c.loadCase);
        ASSERT_EQ(r.n, static_cast<int>(nJoint));
        int towersWithJoints = 0;
        for (const qtTower& t : *g.GetTowerVector()) {
            const auto& list = t.GetNodePtrVec();
            const auto& outline = t.GetOutline();
            ASSERT_EQ(static_cast<int>(list.size()), outline.GetSize());
            double sum = 0.0, moment = 0.0;
            for (size_t k = 0; k < list.size(); ++k) {
                if (!list[k] || list[k]->GetTowerID() != t.GetID())
                    continue;
                const int j = PositionInStorey(storey, list[k]);
                ASSERT_GE(j, 0);
                const double fz = Fz(r, static_cast<size_t>(j));
                const gePoint2d p = outline[static_cast<int>(k)];
                sum += fz;
                moment += fz * (c.alongY ? p.y : p.x);
            }
            if (list.empty())
                continue;
            ++towersWithJoints;
            const double m = c.moment(t);
            EXPECT_NEAR(sum, 0.0, 1e-3 * (1.0 + std::fabs(m) / 1e6));
            EXPECT_NEAR(moment, m, 1e-4 * std::fabs(m) + 1.0);
        }
        EXPECT_GE(towersWithJoints, 1);
    }

    // The corner column at (0, 0), host joint 0, in case 4 (seismic Y), by
    // hand (GB 50011-2010 7.2.5: the moment shared among the lines along y
    // by effective stiffness, then along the line as a rigid section):
    //  M = 191.21 x 2.9 + 266.14 x 5.8 + 341.07 x 8.7 + 324.58 x 11.6
    //    = 8830.6 kN m (the brick storeys' seismic forces, their tops above
    //    the frame top).
    //  Columns 500 x 500 C30, h = 4500: ic = 1.15741e6 mm3; beams 300 x 700
    //    over 5700 and 6300: ib = 1.50439e6 and 1.36111e6. D = alpha x 12 x
    //    30000 x ic / h^2 = alpha x 20576.1 kN/m: K = 1.2998, 2.4758, 1.1760
    //    give 11222.7 + 13680.3 + 10858.2 = 35761.3 a line along y.
    //  The three lines with C30 walls (x = 0, 12.6, 25.2 m), alike: the
    //    frame of three stretches beside the 3800 mm doors, each with its
    //    frame column as a flange (the end ones 2500 to the columns' outer
    //    faces, the middle one 2250 across its column), and the 700 mm band
    //    over the doors (docs/code-formulas.md; the wall of
    //    ExampleStiffnessRatio.TheFrameStoreyByFormulaIsWithinTenPercentOfPlaneStress):
    //    0.0674103 x 3.0e7 = 2022309 kN/m a line as the storey counts it,
    //    x 0.30 + 35761.3 = 642453.9. (The strips of 7.2.3 gave 2109861,
    //    and 2110934 on x = 12.6.)
    //  Share of x = 0: 642453.9 / (3 x 642453.9 + 4 x 35761.3) = 0.310303.
    //  Along x = 0 three joints at y = 0, 5700, 12000, each a column 250000
    //    and a wall pier 450000 mm2: yc = 5900, I = 700000 (5900^2 + 200^2 +
    //    6100^2) = 5.0442e13; joint 0: -8830.6e3 x 0.310303 x 700000 x 5900
    //    / 5.0442e13 = -224.35 kN (-224.93 by the strips). (Shared over the
    //    storey's joint areas as one section it was -152.7.)
    {
        const Rows r = NodeLoads(f, 4);
        ASSERT_GT(r.n, 0);
        EXPECT_NEAR(Fz(r, 0), -224.35, 0.5);
    }

    int storeyNo = 0;
    std::vector<int> ids(64);
    std::vector<float> first(64 * 4), second(64 * 4);
    const int nV = qtDKStructLoad::GetFloorV(storeyNo, ids.data(), first.data(), second.data());
    EXPECT_EQ(storeyNo, f);
    ASSERT_EQ(nV, static_cast<int>(storey.GetTowerIDs().size()));
    for (int v = 0; v < nV; ++v) {
        const qtTower* tower = nullptr;
        for (const qtTower& t : *g.GetTowerVector())
            if (t.GetID() == storey.GetTowerIDs()[static_cast<size_t>(v)])
                tower = &t;
        ASSERT_NE(tower, nullptr);
        int id = 0;
        double x[8] = {};
        tower->GetDKLoad(id, x[0], x[1], x[2], x[3], x[4], x[5], x[6], x[7]);
        EXPECT_EQ(ids[static_cast<size_t>(v)], id + 1);
        for (int i = 0; i < 4; ++i) {
            EXPECT_FLOAT_EQ(first[static_cast<size_t>(v * 4 + i)], static_cast<float>(x[i]));
            EXPECT_FLOAT_EQ(second[static_cast<size_t>(v * 4 + i)], static_cast<float>(x[4 + i]));
        }
    }
    qtDKStructLoad::ReleaseDKLoad();
    LeaveTab();
}

// Drawing types 41 and 42 after the calculation show the values of the
// file's load cases 1 and 2 as "%0.1f": each line load's first value, a
// linear part load's end value too, and a point load's value; a part load
// that starts or ends at 0 has no label there. Some beam of the example
// carries a point load (an opening's side of the wall standing on it). The
// values are the file's doubles, as the drawing reads them: the flat
// queries' floats round differently at a half (19.95 is 19.9500008 as a
// float, "20.0", and 19.9499999 as a double, "19.9").
TEST_F(TolvekHost, BottomFrameLoadDrawingsShowTheFileValues) {
    OpenExample("bottom-frame");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    qtGlobalData& g = Global();
    for (int type : {41, 42}) {
        SCOPED_TRACE(type);
        tolvektest::FrameLoadFile file;
        ASSERT_NO_FATAL_FAILURE(file.Read(Project()));
        std::vector<std::wstring> wanted;
        int points = 0;
        for (const std::vector<PlunorBeam>* members : {&file.beams, &file.walls})
            for (const PlunorBeam& member : *members)
                for (const qtLineLoad& load : member.GetLoad(type - 40)) {
                    const double* row = load.m_dVal;
                    const bool linear = std::lround(row[0]) == 11;
                    points += std::lround(row[0]) == 4 ? 1 : 0;
                    for (int k = 1; k <= (linear ? 2 : 1); ++k) {
                        const double value = row[k];
                        if (linear && !(value > 0.0))
                            continue;
                        CString s;
                        s.Format(L"%0.1f", value);
                        wanted.emplace_back(s.GetString());
                    }
                }
        EXPECT_GT(points, 0);

        cmdmng::ResetDrawing();
        g.SetDrawFlag(type);
        g.Draw(0);
        std::wstring text;
        for (const qoiEntity* e : cmdmng::DrawingEntities()) {
            if (e->Type() == qoiEntity::Kind::Text)
                text += static_cast<const qoiText*>(e)->TextString();
            else if (e->Type() == qoiEntity::Kind::MText)
                text += static_cast<const qoiMText*>(e)->TextString();
            text += L"|";
        }
        for (const std::wstring& w : wanted)
            EXPECT_NE(text.find(w), std::wstring::npos) << "value " << win::ToAnsi(w.c_str(), CP_UTF8);
        PlunorData::GlobalData()->ClearData();
    }
    LeaveTab();
}

// A calculation, a changed model file, the model re-bound to the reloaded
// host model, and a second calculation: both complete and write the file
// (under the address sanitizer this catches storeys freed by the reload).
TEST_F(TolvekHost, BottomFrameCalculatesAgainAfterTheModelFileChanged) {
    OpenExample("bottom-frame");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    const std::filesystem::path file = dir.Path() / "DKLoad.dat";
    ASSERT_TRUE(std::filesystem::exists(file));
    std::filesystem::remove(file);

    const std::filesystem::path model = dir.Path() / "building.json";
    std::stringstream text;
    text << std::ifstream(model).rdbuf();
    std::string json = text.str();
    const std::string from = "{\"name\": \"F5\", \"standard\": 3, \"height\": 2900}";
    const size_t at = json.find(from);
    ASSERT_NE(at, std::string::npos);
    json.replace(at, from.size(), "{\"name\": \"F5\", \"standard\": 3, \"height\": 3100}");
    std::ofstream(model, std::ios::trunc) << json;

    // The model re-bound to the reloaded host model, and the modelling
    // module left properly after the edit.
    Global().ResetGoxModelPtr();
    ASSERT_EQ(ruvSetModuleDataState(kRuvStateResultsValid), 0);
    console.Clear();
    const bool ran = Run(L"CalcAll");
    std::wstring said;
    for (const std::wstring& p : console.Transcript()) said += p + L"\n";
    ASSERT_TRUE(ran) << win::ToAnsi(said.c_str(), CP_UTF8);
    EXPECT_FALSE(PrintedPart(L"功能尚未提供"));
    EXPECT_TRUE(std::filesystem::exists(file));
    LeaveTab();
}

// The loads of the masonry reach the frame whole, whatever the wall-beam
// switches say (1104 by the code's wall-beam check, 1115 by experience):
// what "DKLoad.dat" puts on the top frame storey in the dead and the live
// case (beam and wall line and point loads, joint forces) adds up to what
// the host's take-down puts on top of that storey (what leaves the storey
// above, the storey's own floor, member loads and joint loads), within
// 0.1 kN in all: the joint forces are kept as they are, not in whole kN.
class FrameBalance : public TolvekHost, public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(FrameBalance, TheLoadFileCarriesWhatTheTakeDownPutsOnTheFrame) {
    const auto [byCode, byExperience] = GetParam();
    // The example with loads of the frame storey's own: at joint 4 12.5
    // dead and 3.25 live, on beam 2 a point load of 20 kN dead at 1.5 m and
    // a part load of 3 kN/m live over its first 2 m.
    ASSERT_NO_FATAL_FAILURE(testsupport::LoadExample("bottom-frame", dir));
    {
        nlohmann::json doc;
        std::ifstream(dir / "building.json") >> doc;
        auto& frameStorey = doc["standardStoreys"][0];
        frameStorey["jointLoads"] = nlohmann::json::parse(
            R"([{"joint": 4, "case": "dead", "fz": 12.5}, {"joint": 4, "case": "live", "fz": 3.25}])");
        frameStorey["memberLoads"] = nlohmann::json::parse(
            R"([{"beam": 2, "case": "dead", "kind": 4, "p": [20.0, 1.5]},
                {"beam": 2, "case": "live", "kind": 2, "p": [3.0, 2.0]}])");
        std::ofstream(dir / "building.json") << doc.dump(1);
    }
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(dir.WinFolder().c_str()), 0) << GoxData::LastError();
    ASSERT_NO_FATAL_FAILURE(OpenLoaded());
    ruvspara::Set(1104, byCode);
    ruvspara::Set(1115, byExperience);
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    ASSERT_EQ(Project().IsCalcBemLodByStd(), byCode);
    ASSERT_EQ(Project().IsCalcBemLodByExp(), byExperience);
    const int f = Global().GetFrameNum();
    ASSERT_GE(f, 1);
    const goxModelFloor* frame = goxProjectInfo::FloorAt(f - 1);
    ASSERT_NE(frame, nullptr);
    const std::array<double, 2> top = testsupport::LoadOnTopOf(f, *frame);
    ASSERT_GT(top[0], 1000.0);
    const std::array<double, 2> own = testsupport::OwnJointLoads(f, *frame);
    EXPECT_NEAR(own[0], 12.5, 1e-3);
    EXPECT_NEAR(own[1], 3.25, 1e-3);

    tolvektest::FrameLoadFile file;
    ASSERT_NO_FATAL_FAILURE(file.Read(Project()));
    for (int c = 1; c <= 2; ++c)
        EXPECT_NEAR(file.Total(c, *frame), top[static_cast<size_t>(c - 1)], 0.1) << (c == 1 ? "dead" : "live");
    LeaveTab();
}

INSTANTIATE_TEST_SUITE_P(Switches, FrameBalance,
                         ::testing::Values(std::pair{1, 0}, std::pair{0, 1}, std::pair{1, 1}, std::pair{0, 0}));

// The wall-beam loads handed to the top frame storey are the ones its
// drawing of type 31 shows: every beam with a uniform wall-beam load shows
// "dead/live" of it, and some beam of the example carries one.
TEST_F(TolvekHost, TheBeamsOfTheFrameShowTheirWallBeamLoads) {
    OpenExample("bottom-frame");
    EnterTab();
    ASSERT_TRUE(Run(L"CalcAll"));
    qtGlobalData& g = Global();
    qtFloor* frame = g.GetFrameFloor();
    ASSERT_NE(frame, nullptr);
    g.SetDrawFlag(31);
    g.Draw(0);
    std::wstring text;
    for (const qoiEntity* e : cmdmng::DrawingEntities())
        if (e->Type() == qoiEntity::Kind::Text)
            text += std::wstring(static_cast<const qoiText*>(e)->TextString()) + L"|";
    int loaded = 0;
    for (int i = 0; qtBeam* beam = frame->GetBeamByIndex(i); ++i) {
        const qtWBLoad& load = beam->GetWBLoad();
        if (load.GetKind() != 1 || load.GetValues().size() != 2 || !(load.GetValues()[0] > 0.0))
            continue;
        CString label;
        label.Format(L"%0.2f/%0.2f", load.GetValues()[0], load.GetValues()[1]);
        EXPECT_NE(text.find(std::wstring(label.GetString()) + L"|"), std::wstring::npos) << i;
        ++loaded;
    }
    EXPECT_GT(loaded, 0);
    LeaveTab();
}

}  // namespace
