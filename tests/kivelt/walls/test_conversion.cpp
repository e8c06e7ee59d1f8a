// The conversion of the host model into the masonry model: storeys from the
// top down with one progress step each, every storey's joints, columns,
// beams, big walls, small walls and host wall-segment links, their pointers
// into the storey's own lists, and the three example buildings end to end.
#include <Ferrox/standin.h>
#include <GoxData.h>
#include <GoxData/builder.h>
#include <GoxData/standin.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtBigWall.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtPM2QTWall.h>
#include <kivelt/qtProcShow.h>
#include <ruvSPara.h>
#include <kivelt/qtSmallWall.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../model/test_project_fixture.h"

namespace {

using projecttest::ProjectHost;

template <class T>
bool In(const std::vector<T>& list, const T* p) {
    return p && !list.empty() && !std::less<const T*>()(p, list.data()) &&
           std::less<const T*>()(p, list.data() + list.size());
}

// Every reference of the storey's members lies in its own lists, and the
// walls and links agree with each other and with the host storey.
void ExpectLinked(qtFloor& f) {
    std::vector<qtBigWall>& bigs = *f.GetBigWallVector();
    std::vector<qtSmallWall>& smalls = *f.GetSmallWallVector();
    std::vector<qtPM2QTWall>& links = *f.GetPM2QTWallVector();
    size_t held = 0;
    for (qtBigWall& bw : bigs) {
        EXPECT_EQ(f.GetBigWall(bw.GetID()), &bw);
        const std::vector<qtSmallWall*>& mine = *bw.GetSmallVec();
        held += mine.size();
        for (size_t i = 0; i < mine.size(); ++i) {
            ASSERT_TRUE(In(smalls, static_cast<const qtSmallWall*>(mine[i])));
            EXPECT_EQ(mine[i]->GetBigWall(), &bw);
            EXPECT_EQ(mine[i]->GetIndexInBigWall(), static_cast<int>(i));
            EXPECT_EQ(mine[i]->GetBigWallID(), bw.GetID());
        }
    }
    EXPECT_EQ(held, smalls.size());  // every small wall belongs to one big wall
    for (size_t k = 0; k < smalls.size(); ++k) {
        EXPECT_EQ(smalls[k].GetID(), static_cast<int>(k));
        EXPECT_EQ(f.GetSmallWall(static_cast<int>(k)), &smalls[k]);
        EXPECT_TRUE(In(bigs, static_cast<const qtBigWall*>(smalls[k].GetBigWall())));
    }
    const goxModelFloor* host = f.GetGoxModelFloor();
    ASSERT_NE(host, nullptr);
    ASSERT_EQ(links.size(), static_cast<size_t>(host->NumWallSeg()));
    for (size_t i = 0; i < links.size(); ++i) {
        const qtPM2QTWall& link = links[i];
        EXPECT_EQ(link.GetPMWall(), host->WallSegAt(static_cast<int>(i)));
        EXPECT_EQ(f.GetPMWall(static_cast<int>(i)), host->WallSegAt(static_cast<int>(i)));
        for (const qtSmallWall* w : *link.GetSmlWallVec())
            EXPECT_TRUE(In(smalls, w));
        if (link.GetBigWall()) {
            EXPECT_TRUE(In(bigs, static_cast<const qtBigWall*>(link.GetBigWall())));
            EXPECT_EQ(link.GetBigWall()->GetCntWallPtr(), link.GetPMWall()->CntWall());
        }
        // The small walls cover at most the whole segment.
        double covered = 0.0;
        for (double fr : link.GetFractions())
            covered += fr;
        EXPECT_LE(covered, 1.0 + 1e-9);
    }
    for (qtNode& n : *f.GetNodeVector()) {
        EXPECT_EQ(n.GetSmallWalls().size(), n.GetShares().size());
        for (const qtSmallWall* w : n.GetSmallWalls())
            EXPECT_TRUE(In(smalls, w));
    }
}

// ---------------------------------------------------------------- what the model describes

// The small walls of a host continuous wall as the model file describes
// them, worked out in millimetres along the wall: spans of the gaps and of
// the openings above 300 mm, spans within 10 mm joined, piers under 200 mm
// between spans dropped, the crossing walls' pieces at the two ends added.
struct Pier {
    double start = 0, end = 0;  // along the wall with the end pieces, mm
    double height = 0, leftHole = 0, rightHole = 0;
    std::vector<int> joints;
    gePoint2d p1, p2;
};

// The piece by which the walls meeting `joint` square to the wall (within
// 45 degrees) lengthen it: half their thickness plus their centre line's
// offset from their grid.
double EndPiece(const goxModelFloor& f, const goxJoint* joint, const goxWallSeg* own, const xAngle& along) {
    std::vector<goxWallSeg*> walls;
    f.FindWallsByJoint(joint, walls);
    double piece = 0.0;
    for (const goxWallSeg* w : walls) {
        if (w == own)
            continue;
        const xAngle dir = w->DirectionAtJT(joint);
        if (std::fabs(xAngle(dir - (along + xAngle::D90)).Value()) <= xAngle::D45 ||
            std::fabs(xAngle(dir - (along - xAngle::D90)).Value()) <= xAngle::D45)
            piece = std::max(piece, 0.5 * w->Thickness() + std::fabs(w->Eccentricity()));
    }
    return piece;
}

std::vector<Pier> Describe(const goxCntWall& w) {
    const int n = w.NumGrid();
    std::vector<double> at(static_cast<size_t>(n) + 1, 0.0);
    double weighted = 0.0, walled = 0.0;
    for (int i = 0; i < n; ++i) {
        at[static_cast<size_t>(i) + 1] = at[static_cast<size_t>(i)] + w.GridAt(i)->Length();
        if (const goxWallSeg* s = w.WallSegAt(i)) {
            weighted += s->Length() * (s->HeightJT1() + s->HeightJT2()) / 2;
            walled += s->Length();
        }
    }
    const double avg = weighted / walled;
    struct Span {
        double a, b, ha, hb;
    };
    std::vector<Span> spans;
    for (int i = 0; i < n; ++i) {
        const double g = at[static_cast<size_t>(i)], s = at[static_cast<size_t>(i) + 1];
        const goxWallSeg* seg = w.WallSegAt(i);
        if (!seg) {
            // A gap is no opening: minus the wall's height marks it.
            spans.push_back({g, s, -avg, -avg});
            continue;
        }
        if (!seg->HasHole() || (seg->HoleWidth() <= 300 && seg->HoleHeight() <= 300))
            continue;
        const double before = w.IsReversed(i) ? seg->SolidLengthAfter() : seg->SolidLengthBefore();
        const double after = w.IsReversed(i) ? seg->SolidLengthBefore() : seg->SolidLengthAfter();
        const Span sp{g + before, s - after, seg->HoleHeight(), seg->HoleHeight()};
        if (!spans.empty() && sp.a <= spans.back().b + 10) {
            spans.back().b = std::max(spans.back().b, sp.b);
            spans.back().hb = std::max(spans.back().hb, sp.hb);
        } else {
            spans.push_back(sp);
        }
    }
    for (size_t k = 1; k < spans.size();) {
        if (spans[k].a - spans[k - 1].b < 200) {
            spans[k - 1].b = spans[k].b;
            spans[k - 1].hb = spans[k].hb;
            spans.erase(spans.begin() + static_cast<std::ptrdiff_t>(k));
        } else {
            ++k;
        }
    }
    const goxModelFloor& f = *w.Floor();
    const double e0 = EndPiece(f, w.JointAt(0), w.WallSegAt(0), w.DirectionAtJT(0));
    const double e1 = EndPiece(f, w.JointAt(n), w.WallSegAt(n - 1), w.DirectionAtJT(n));
    const double shift = e0 > 1.0 ? e0 : 0.0;
    const double length = at.back() + e0 + e1;
    const double tol = 1e-3 * length;
    const goxWallSeg* last = w.WallSegAt(n - 1);
    const double endHeight = w.IsReversed(n - 1) ? last->HeightJT1() : last->HeightJT2();

    // Stretches between the spans, positions with the start piece. A pier
    // takes the height of the taller opening beside it; the wall's two ends
    // and its gaps are no openings; a pier with none beside it takes the
    // wall's average height beside a gap, else the lower of the wall's
    // average and its end height.
    std::vector<Pier> piers;
    double from = 0, fromH = avg;
    bool fromEnd = true;
    auto close = [&](double to, double toH, bool toEnd) {
        if (to - from > tol) {
            Pier p;
            p.start = from;
            p.end = to;
            const bool fromOpening = !fromEnd && fromH > 0, toOpening = !toEnd && toH > 0;
            p.height = fromOpening || toOpening ? std::max(fromOpening ? fromH : 0.0, toOpening ? toH : 0.0)
                       : !fromEnd               ? std::fabs(fromH)
                       : !toEnd                 ? std::fabs(toH)
                                                : std::min(fromH, toH);
            piers.push_back(p);
        }
    };
    for (size_t k = 0; k < spans.size(); ++k) {
        const double a = (k == 0 && std::fabs(spans[k].a) < 5) ? spans[k].a : spans[k].a + shift;
        close(a, spans[k].ha, false);
        from = spans[k].b + shift;
        fromH = spans[k].hb;
        fromEnd = false;
    }
    close(length, endHeight, true);

    // The point of a position along the wall, on the grid that holds it.
    auto pointAt = [&](double pos) {
        const double p = std::clamp(pos - shift, 0.0, at.back());
        int i = 0;
        while (i < n - 1 && p > at[static_cast<size_t>(i) + 1])
            ++i;
        double t = (p - at[static_cast<size_t>(i)]) / w.GridAt(i)->Length();
        if (w.IsReversed(i))
            t = 1 - t;
        return w.GridAt(i)->PointAt(t);
    };
    for (size_t k = 0; k < piers.size(); ++k) {
        Pier& p = piers[k];
        p.leftHole = p.start - (k == 0 ? 0.0 : piers[k - 1].end);
        p.rightHole = (k + 1 < piers.size() ? piers[k + 1].start : length) - p.end;
        for (int j = 0; j <= n; ++j) {
            const double t = at[static_cast<size_t>(j)] + shift;
            if (t >= p.start - tol && t <= p.end + tol)
                p.joints.push_back(w.JointAt(j)->ID());
        }
        p.p1 = pointAt(p.start);
        p.p2 = pointAt(p.end);
    }
    return piers;
}

// Compares every small wall of the storey with the model's description.
void ExpectAsDescribed(qtFloor& f) {
    const goxModelFloor& host = *f.GetGoxModelFloor();
    size_t expectedSmall = 0;
    for (const qtBigWall& bw : *f.GetBigWallVector()) {
        const goxCntWall* cnt = bw.GetCntWallPtr();
        ASSERT_NE(cnt, nullptr);
        EXPECT_EQ(cnt, host.CntWallAt(bw.GetID()));
        const std::vector<Pier> piers = Describe(*cnt);
        expectedSmall += piers.size();
        const double length = KiveltFun::GetCntWallLen(cnt, nullptr, nullptr, 3);
        const std::vector<qtSmallWall*>& mine = *bw.GetSmallVec();
        ASSERT_EQ(mine.size(), piers.size()) << "storey " << f.GetID() << " wall " << bw.GetID();
        for (size_t k = 0; k < mine.size(); ++k) {
            SCOPED_TRACE("storey " + std::to_string(f.GetID()) + " wall " + std::to_string(bw.GetID()) + " piece " +
                         std::to_string(k));
            const qtSmallWall& s = *mine[k];
            const Pier& p = piers[k];
            EXPECT_NEAR(s.GetParaStart() * length, p.start, 1e-3);
            EXPECT_NEAR(s.GetLength(), p.end - p.start, 1e-3);
            EXPECT_NEAR(s.GetWallSeg().GetHeight(), p.height, 1e-6);
            EXPECT_NEAR(s.GetWallSeg().GetLeftHoleLen(), p.leftHole, 1e-3);
            EXPECT_NEAR(s.GetWallSeg().GetRightHoleLen(), p.rightHole, 1e-3);
            for (const goxWallSeg* seg : *s.GetPMWallVector())
                EXPECT_NEAR(seg->Thickness(), s.GetThick(), 1e-9);
            EXPECT_EQ(s.GetJointIDVector(), p.joints);
            EXPECT_TRUE(s.GetStartPt().IsEqualTo(p.p1, xTol(1e-3, 1e-4)));
            EXPECT_TRUE(s.GetEntPt().IsEqualTo(p.p2, xTol(1e-3, 1e-4)));
            EXPECT_EQ(s.GetMatType(), cnt->Material());
        }
    }
    EXPECT_EQ(f.GetSmallWallVector()->size(), expectedSmall);
}

void WallMaterial(GoxData::WallRef w, int kind) {
    if (kind == 6)
        w.Concrete(30);
    else
        w.Material(kind);
}

// ---------------------------------------------------------------- fixture

class Conversion : public ProjectHost {
protected:
    void TearDown() override {
        ferrox::SetRecording(false);
        qtProcShow::TotalEnd();
        ProjectHost::TearDown();
    }

    // Installs a builder model as the host project with its tower
    // information and an empty parameter store.
    void Install(GoxData::ModelBuilder& b) {
        std::string error;
        ASSERT_EQ(b.Install(&error, dir.Path()), 0) << error;
        std::filesystem::remove(dir / "Spara.par");
        ASSERT_TRUE(ruvspara::Open(dir / "Spara.par", {}, &error)) << error;
        ASSERT_TRUE(ruvcad::OpenProject(dir.Path(), &error)) << error;
        ASSERT_EQ(StructureTowerInfo::AutoGenExport(), 0);
    }

    // `byTower` switches the calculation by tower on first (parameter 1118).
    void OpenAndConvert(const std::string& example, bool byTower = false) {
        OpenExample(example);
        if (byTower)
            ruvSetSPara(1118, 1);
        ASSERT_EQ(Global().SetProjectInfo(1), 1);
        Global().CoverDataFromGox();
    }

    // The small walls of the big wall converted from the host's continuous
    // wall that holds wall segment `seg`.
    static std::vector<qtSmallWall*> PiecesOfWallSeg(qtFloor& f, int seg) {
        const goxCntWall* cnt = f.GetGoxModelFloor()->WallSegAt(seg)->CntWall();
        for (qtBigWall& bw : *f.GetBigWallVector()) {
            if (bw.GetCntWallPtr() == cnt)
                return *bw.GetSmallVec();
        }
        return {};
    }

    // Counts of each storey against the model file, every small wall against
    // its description, and every pointer.
    void ExpectWholeModel() {
        const GoxData::ModelDocument* doc = GoxData::CurrentModel();
        ASSERT_NE(doc, nullptr);
        ASSERT_EQ(Global().GetFloorNum(), static_cast<int>(doc->storeys.size()));
        for (int i = 0; i < Global().GetFloorNum(); ++i) {
            SCOPED_TRACE("storey " + std::to_string(i));
            qtFloor& f = (*Global().GetFloorVector())[static_cast<size_t>(i)];
            const int standard = doc->storeys[static_cast<size_t>(i)].standard;
            const GoxData::StandardStoreyData& st = doc->standardStoreys[static_cast<size_t>(standard)];
            EXPECT_EQ(f.GetID(), i);
            EXPECT_EQ(f.GetNodeVector()->size(), st.joints.size());
            EXPECT_EQ(f.GetColNum(), st.columns.size());
            const int beams = static_cast<int>(st.beams.size());
            EXPECT_EQ(f.GetBeamByIndex(beams), nullptr);
            if (beams > 0) {
                EXPECT_NE(f.GetBeamByIndex(beams - 1), nullptr);
            }
            EXPECT_EQ(f.GetBigWallVector()->size(), static_cast<size_t>(f.GetGoxModelFloor()->NumCntWall()));
            ExpectAsDescribed(f);
            ExpectLinked(f);
            // Every opening of the examples divides its wall and no pier is
            // dropped: each host segment is its openings plus what its
            // small walls cover.
            for (const qtPM2QTWall& link : *f.GetPM2QTWallVector()) {
                const goxWallSeg* seg = link.GetPMWall();
                double width = 0, height = 0, sill = 0, left = 0, right = 0;
                KiveltFun::GetHoleWidthHeightInWall(seg, 1, 0, width, height, sill, left, right);
                double covered = 0;
                for (double fr : link.GetFractions())
                    covered += fr * seg->Length();
                EXPECT_NEAR(covered + width, seg->Length(), 1e-6) << "segment " << seg->Index();
            }
        }
        EXPECT_EQ(Global().IsKiveltEqu2Model(), 1);
    }
};

TEST_F(Conversion, WithoutAHostProjectNothingChanges) {
    OpenHostProject(2);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 2);
    goxProjectInfo::ClearData();
    Global().CoverDataFromGox();
    EXPECT_EQ(Global().GetFloorNum(), 2);
    const auto& prints = console.Prints();
    ASSERT_FALSE(prints.empty());
    EXPECT_NE(prints.back().find(L"工程示打开，请先打开工程"), std::wstring::npos);
}

TEST_F(Conversion, OneProgressStepPerStoreyFromTheTop) {
    OpenHostProject(3);
    ferrox::SetRecording(true);
    qtProcShow::TotalStart();
    qtProcShow::StartSection(3, L"模型转换", 1, nullptr);
    ferrox::ClearEvents();
    Global().CoverDataFromGox();
    std::vector<std::wstring> logs;
    for (const ferrox::Event& e : ferrox::Events()) {
        if (e.op == "AddLogStr")
            logs.push_back(e.text);
    }
    EXPECT_EQ(logs, (std::vector<std::wstring>{L"    第 3 层 模型转换及荷载计算...", L"    第 2 层 模型转换及荷载计算...",
                                              L"    第 1 层 模型转换及荷载计算..."}));
    ASSERT_EQ(Global().GetFloorNum(), 3);
    for (int i = 0; i < 3; ++i) {
        qtFloor& f = (*Global().GetFloorVector())[static_cast<size_t>(i)];
        EXPECT_EQ(f.GetGoxModelFloor(), goxProjectInfo::FloorAt(i));
        EXPECT_EQ(f.IsBottomFloor(), i == 0 ? 1 : 0);
        EXPECT_EQ(f.GetBigWallVector()->size(), 1u);
        EXPECT_EQ(f.GetDataOwner(), &Global());
    }
    EXPECT_EQ(Global().IsKiveltEqu2Model(), 1);
    EXPECT_EQ(Global().GetTowerVector()->size(), 1u);
    EXPECT_EQ((*Global().GetTowerVector())[0].BHaveMember(), 1);
}

// 40 bays of 3000 mm with a window each: 41 piers in one big wall, more
// than the thirty per wall a fixed list would hold.
TEST_F(Conversion, ALongWallOfManyPiecesKeepsThemAll) {
    GoxData::ModelBuilder b;
    int prev = b.Joint(0, 0);
    for (int i = 1; i <= 40; ++i) {
        const int next = b.Joint(3000.0 * i, 0);
        b.Wall(prev, next, 240).Window(1000, 1000, 1500, 900);
        prev = next;
    }
    b.Storeys(2, 0, 3000);
    Install(b);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 2);
    for (qtFloor& f : *Global().GetFloorVector()) {
        ASSERT_EQ(f.GetBigWallVector()->size(), 1u);
        EXPECT_EQ(f.GetSmallWallVector()->size(), 41u);
        EXPECT_EQ(f.GetBigWallVector()->front().GetSWallCount(), 41);
        ExpectAsDescribed(f);
        ExpectLinked(f);
        // Segment 7 (from 21000 to 24000): the pier [20000, 22000] covers
        // its first 1000, the pier [23000, 25000] its last 1000.
        std::vector<int> ids;
        f.GetSmallWallIDByPMWallID(7, ids);
        EXPECT_EQ(ids, (std::vector<int>{7, 8}));
        const qtPM2QTWall* link = f.GetPM2QTWall(7);
        ASSERT_NE(link, nullptr);
        ASSERT_EQ(link->GetFractions().size(), 2u);
        EXPECT_NEAR(link->GetFractions()[0], 1.0 / 3.0, 1e-9);
        EXPECT_NEAR(link->GetFractions()[1], 1.0 / 3.0, 1e-9);
    }
}

// A 6000 mm wall with a 2000 mm window from 2000 on: two piers, [0, 2000]
// and [4000, 6000]. The conversion takes the piers cut ahead for its own
// storey where they lie; a cut of another storey's walls does not fit and
// the storey is cut afresh.
TEST_F(Conversion, WallsCutAheadServeOnlyTheirOwnStorey) {
    GoxData::ModelBuilder b;
    b.Wall(b.Joint(0, 0), b.Joint(6000, 0), 240).Window(2000, 2000);
    b.Storeys(2, 0, 3000);
    Install(b);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 2);
    goxModelFloor* lower = goxProjectInfo::FloorAt(0);
    goxModelFloor* upper = goxProjectInfo::FloorAt(1);
    ASSERT_NE(lower->CntWallAt(0), upper->CntWallAt(0));

    auto expectPiers = [](const std::vector<qtSmallWall>& piers, const goxCntWall* wall) {
        ASSERT_EQ(piers.size(), 2u);
        EXPECT_NEAR(piers[0].GetParaStart(), 0.0, 1e-9);
        EXPECT_NEAR(piers[0].GetParaEnd(), 1.0 / 3.0, 1e-9);
        EXPECT_NEAR(piers[1].GetParaStart(), 2.0 / 3.0, 1e-9);
        EXPECT_NEAR(piers[1].GetParaEnd(), 1.0, 1e-9);
        for (const qtSmallWall& w : piers)
            EXPECT_EQ(w.GetWallSeg().GetCntWallPtr(), wall);
    };
    qtFloor::HostWallSplit ofLower, ofUpper;
    qtFloor::SplitHostWalls(lower, ofLower);
    expectPiers(ofLower.pieces, lower->CntWallAt(0));
    EXPECT_EQ(ofLower.first, std::vector<int>{0});
    EXPECT_EQ(ofLower.count, std::vector<int>{2});

    qtFloor& f = (*Global().GetFloorVector())[1];
    ASSERT_EQ(f.CoverDataFromGox(upper, &ofLower), 1);
    EXPECT_EQ(ofLower.pieces.size(), 2u);  // not taken
    expectPiers(*f.GetSmallWallVector(), upper->CntWallAt(0));
    ExpectLinked(f);

    qtFloor::SplitHostWalls(upper, ofUpper);
    ASSERT_EQ(f.CoverDataFromGox(upper, &ofUpper), 1);
    EXPECT_TRUE(ofUpper.pieces.empty());  // taken as the storey's list
    expectPiers(*f.GetSmallWallVector(), upper->CntWallAt(0));
    ExpectLinked(f);
}

// The walls' own grades come from the standard storey each storey is built
// from: two standard storeys whose walls have the same IDs and other own
// grades, stacked twice over. The conversion asks the host once per
// standard storey and wall and keeps the answers, so a kept answer of one
// standard storey must not reach the storeys of the other.
TEST_F(Conversion, OwnGradesComeFromEachStoreysStandardStorey) {
    GoxData::ModelBuilder b;
    b.StandardStorey(L"lower");
    {
        const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 4000);
        b.Wall(a, c, 240).Masonry(10.0, 15.0);
        b.Wall(c, d, 240).Masonry(7.5, 20.0);
    }
    b.StandardStorey(L"upper");
    {
        const int a = b.Joint(0, 0), c = b.Joint(6000, 0), d = b.Joint(6000, 4000);
        b.Wall(a, c, 240).Masonry(5.0, 10.0);
        b.Wall(c, d, 240);
    }
    b.Storey(0, 3000).Storey(1, 3000).Storey(0, 3000).Storey(1, 3000);
    Install(b);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 4);
    for (int s = 0; s < 4; ++s) {
        SCOPED_TRACE("storey " + std::to_string(s + 1));
        qtFloor& f = (*Global().GetFloorVector())[static_cast<size_t>(s)];
        const bool lower = s % 2 == 0;
        double mg = 0, mu = 0;
        f.GetPMWallMMU(0, mg, mu);
        EXPECT_EQ(mg, lower ? 10.0 : 5.0);
        EXPECT_EQ(mu, lower ? 15.0 : 10.0);
        f.GetPMWallMMU(1, mg, mu);
        EXPECT_EQ(mg, lower ? 7.5 : f.GetMatGradeM(0));
        EXPECT_EQ(mu, lower ? 20.0 : f.GetMatGradeMu(0));
        // The piers take the grades of their segments.
        const goxModelFloor* host = f.GetGoxModelFloor();
        const qtBigWall* wall = f.GetBigWall(f.GetBigWallIDByPMWallPtr(host->WallSegAt(0)));
        ASSERT_NE(wall, nullptr);
        ASSERT_NE(wall->GetSmallWall(0), nullptr);
        EXPECT_EQ(wall->GetSmallWall(0)->GetMatGradeM(), lower ? 10.0 : 5.0);
        EXPECT_EQ(wall->GetSmallWall(0)->GetMatGradeMu(), lower ? 15.0 : 10.0);
    }
}

// Lookups of a storey: a 10 m wall line A with a cross wall, a beam and a
// concrete column, one wall with its own grades and one without block grade.
TEST_F(Conversion, StoreyLookups) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 500), m = b.Joint(5000, 500), c = b.Joint(10000, 500), p = b.Joint(5000, 3000);
    b.Wall(a, m, 240).Masonry(7.5, 15);
    b.Wall(m, c, 240).Mortar(7.5).Door(1000, 1000, 2100);
    b.Wall(m, p, 190);
    b.Beam(c, p, 250, 500);
    b.Column(p, 240, 240);
    b.Storeys(1, 0, 3000);
    Install(b);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 1);
    qtFloor& f = (*Global().GetFloorVector())[0];
    ExpectLinked(f);
    ASSERT_EQ(f.GetBigWallVector()->size(), 2u);

    // Grades of the links: the wall's own, or the storey's when one is 0.
    double mg = 0, mu = 0;
    f.GetPMWallMMU(0, mg, mu);
    EXPECT_EQ(mg, 7.5);
    EXPECT_EQ(mu, 15.0);
    f.GetPMWallMMU(1, mg, mu);
    EXPECT_EQ(mg, f.GetMatGradeM(0));
    EXPECT_EQ(mu, f.GetMatGradeMu(0));
    f.GetPMWallMMU(9, mg, mu);
    EXPECT_EQ(mg, 0.0);

    // Line A: piers [0, 6000] and [7000, 10000] (no crossing wall at A or
    // C); segment AM lies wholly in the first, MC partly in both.
    const goxModelFloor* host = f.GetGoxModelFloor();
    const qtBigWall* lineA = f.GetBigWall(f.GetBigWallIDByPMWallPtr(host->WallSegAt(0)));
    ASSERT_NE(lineA, nullptr);
    EXPECT_EQ(lineA->GetCntWallPtr(), host->WallSegAt(0)->CntWall());
    EXPECT_EQ(f.GetBigWallIDByPMWallID(1), lineA->GetID());
    std::vector<int> ids;
    f.GetSmallWallIDByPMWallPtr(host->WallSegAt(1), ids);
    EXPECT_EQ(ids.size(), 2u);
    f.GetSmallWallIDByPMWallPtr(nullptr, ids);
    EXPECT_TRUE(ids.empty());
    EXPECT_EQ(f.GetBigWallIDByPMWallPtr(nullptr), -1);

    std::vector<qtSmallWall*> between;
    EXPECT_EQ(f.GetSWallsBy2Joints(host->JointMainAt(a), host->JointMainAt(m), between), 1);
    ASSERT_EQ(between.size(), 1u);
    EXPECT_EQ(between[0], lineA->GetSmallWall(0));
    EXPECT_EQ(f.GetSWallsBy2Joints(host->JointMainAt(a), host->JointMainAt(p), between), 0);
    EXPECT_EQ(f.GetSWallsBy2Joints(nullptr, host->JointMainAt(p), between), 0);

    std::vector<qtSmallWall*> byLinks;
    f.GetSWallsByPMWallIDs({1, 1, -1, 0, 99}, byLinks);
    EXPECT_EQ(byLinks.size(), 2u);  // MC's two piers; AM's pier is the first of them

    // Thinnest masonry wall: the 190 mm cross wall.
    int id = -2;
    EXPECT_EQ(f.GetMinThickQTWall(id), 190.0);
    EXPECT_EQ(f.GetSmallWall(id)->GetThick(), 190.0);
    EXPECT_EQ(f.GetMinThickConWall(id), 100000.0);
    EXPECT_EQ(id, -1);

    int beams = 0, cols = 0;
    EXPECT_EQ(f.BHaveConcreteMember(beams, cols), 1);
    EXPECT_EQ(beams, 1);
    EXPECT_EQ(cols, 1);
    EXPECT_EQ(f.BHaveMemberOfTow(0), 1);
    EXPECT_EQ(f.BHaveMemberOfTow(3), 0);
    EXPECT_EQ(Global().BHaveConcreteMember(), 1);

    // Joints of tower 0 from x 0 to 10000 and y from 500: (5000, -1500).
    const gePoint2d centre = f.GetBottomCenter(0);
    EXPECT_EQ(centre.x, 5000.0);
    EXPECT_EQ(centre.y, -1500.0);
    // A tower without joints here hangs its caption under the storey's
    // joints, not at the end of the number range.
    const gePoint2d none = f.GetBottomCenter(3);
    EXPECT_TRUE(std::isfinite(none.x) && std::isfinite(none.y));
    EXPECT_EQ(none.x, centre.x);
    EXPECT_EQ(none.y, centre.y);

    EXPECT_EQ(f.GetPM2QTWall(-1), nullptr);
    EXPECT_EQ(f.GetBeam(0), f.GetBeamByIndex(0));
    EXPECT_EQ(f.GetBeam(77), nullptr);
    EXPECT_EQ(f.GetSmallWall(-1), nullptr);
    EXPECT_EQ(f.GetBigWall(99), nullptr);

    // The joints know the small walls at them, each with a share of area.
    const qtNode* node = f.GetConstNodeByIndex(m);
    ASSERT_NE(node, nullptr);
    EXPECT_FALSE(node->GetSmallWalls().empty());
    for (double share : node->GetShares())
        EXPECT_GT(share, 0.0);
}

// A storey whose joints stand in no tower keeps its joints only; the storey
// above converts as usual. One message names the storey and what to do, and
// the model is not taken as converted, so no calculation runs on it.
TEST_F(Conversion, AStoreyWithoutTowersKeepsOnlyItsJointsAndIsRefusedOnce) {
    GoxData::ModelBuilder b;
    const int lower = b.StandardStorey(L"lower");
    const int a = b.Joint(0, 0), c = b.Joint(3600, 0);
    b.Wall(a, c, 240);
    b.Column(a, 240, 240);
    b.JointTower(a, 0).JointTower(c, 0);
    const int upper = b.StandardStorey(L"upper");
    b.Wall(b.Joint(0, 0), b.Joint(3600, 0), 240);
    b.Storey(lower, 3000).Storey(upper, 3000);
    Install(b);
    Global().CoverDataFromGox();
    ASSERT_EQ(Global().GetFloorNum(), 2);
    qtFloor& f = (*Global().GetFloorVector())[0];
    EXPECT_EQ(f.GetNodeVector()->size(), 2u);
    EXPECT_EQ(f.GetColNum(), 0u);
    EXPECT_TRUE(f.GetBigWallVector()->empty());
    EXPECT_TRUE(f.GetSmallWallVector()->empty());
    const auto questions = QuestionTexts();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].find(L"模型中第1层没有塔"), 0u);
    EXPECT_NE(questions[0].find(L"jointTowers"), std::wstring::npos);
    EXPECT_EQ(questions[0].find(L"NoTower"), std::wstring::npos);
    EXPECT_EQ(questions[0].find(L".rel"), std::wstring::npos);
    EXPECT_EQ(Global().IsKiveltEqu2Model(), 0);
    EXPECT_EQ((*Global().GetFloorVector())[1].GetBigWallVector()->size(), 1u);
}

// A model whose every joint stands in tower 0: one refusal saying the model
// has no tower, not one box per storey, and no converted model.
TEST_F(Conversion, AModelWithoutAnyTowerIsRefusedOnce) {
    GoxData::ModelBuilder b;
    const int only = b.StandardStorey(L"only");
    const int a = b.Joint(0, 0), c = b.Joint(3600, 0), d = b.Joint(3600, 4000);
    b.Wall(a, c, 240);
    b.Wall(c, d, 240);
    b.JointTower(a, 0).JointTower(c, 0).JointTower(d, 0);
    for (int i = 0; i < 4; ++i)
        b.Storey(only, 3000);
    Install(b);
    Global().CoverDataFromGox();
    const auto questions = QuestionTexts();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].find(L"模型中没有塔"), 0u);
    EXPECT_NE(questions[0].find(L"jointTowers"), std::wstring::npos);
    EXPECT_EQ(Global().IsKiveltEqu2Model(), 0);
}

// The storey's material is the kind of most of its wall segments, each kind
// compared with fired brick: with 2, 3 and 3 segments of kinds 1, 2 and 3
// it is 3; concrete walls do not count.
TEST_F(Conversion, TheStoreyMaterialFromItsWallSegments) {
    struct Case {
        std::vector<int> kinds;
        int type;
    };
    for (const Case& k : {Case{{1, 1, 2, 2, 2, 3, 3, 3}, 3}, Case{{6, 6, 6}, 1}, Case{{17, 17, 1}, 17}, Case{{2, 1}, 1}}) {
        GoxData::ModelBuilder b;
        for (size_t i = 0; i < k.kinds.size(); ++i) {
            const double y = 3000.0 * static_cast<double>(i);
            WallMaterial(b.Wall(b.Joint(0, y), b.Joint(3600, y), 240), k.kinds[i]);
        }
        b.Storeys(1, 0, 3000);
        Install(b);
        Global().CoverDataFromGox();
        double m = 0, mu = 0;
        int mortar = 0, type = 0;
        (*Global().GetFloorVector())[0].GetMatKivelt(0, m, mu, mortar, type);
        EXPECT_EQ(type, k.type) << k.kinds.size();
        goxProjectInfo::ClearData();
    }
}

// One wall along y (3600 x 240) and one along x with a door: the storey's
// table holds the two directions with the walls' areas; renumbering by
// position gives the wall along y (a column wall) the number 1.
TEST_F(Conversion, WallDirectionsAndNumbersOfAStorey) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), c = b.Joint(6000, 0), p = b.Joint(6000, 3600);
    b.Wall(a, c, 240).Door(1000, 1000, 2100);
    b.Wall(c, p, 240);
    b.Storeys(1, 0, 3000);
    Install(b);
    Global().CoverDataFromGox();
    qtFloor& f = (*Global().GetFloorVector())[0];
    std::vector<__WallAngArea> table;
    f.GetWallAngAreaVector(0, table);
    ASSERT_EQ(table.size(), 2u);
    const qtBigWall* alongX = f.GetBigWall(f.GetBigWallIDByPMWallID(0));
    const qtBigWall* alongY = f.GetBigWall(f.GetBigWallIDByPMWallID(1));
    ASSERT_NE(alongX, nullptr);
    ASSERT_NE(alongY, nullptr);
    EXPECT_NEAR(table[0].m_dAngle, 0.0, 1e-12);
    EXPECT_NEAR(table[0].m_dArea, alongX->GetArea(), 1e-6);
    EXPECT_NEAR(table[1].m_dAngle, xAngle::PI / 2, 1e-12);
    EXPECT_NEAR(table[1].m_dArea, alongY->GetArea(), 1e-6);
    EXPECT_EQ(table[1].m_dStiff, 0.0);
    // The x wall: 6000 less the 1000 door, plus the y wall's 120 mm at C.
    EXPECT_NEAR(alongX->GetArea(), 240.0 * (6000 - 1000 + 120), 1e-6);

    // The same table given back with stiffnesses: areas again, stiffness 0.
    table[0].m_dStiff = 5.0;
    table[1].m_dArea = 1.0;
    f.ResetWallAngArea(0, table);
    std::vector<__WallAngArea> again;
    f.GetWallAngAreaVector(0, again);
    EXPECT_NEAR(again[1].m_dArea, alongY->GetArea(), 1e-6);
    EXPECT_EQ(again[0].m_dStiff, 0.0);

    f.SortWallNo();
    EXPECT_EQ(alongY->GetNoInFloor(), 1);
    EXPECT_EQ(alongX->GetNoInFloor(), 2);
    EXPECT_EQ(alongX->GetShearV(), 0.0);
}

// A copy of a storey, and its lists replaced: references follow into the
// copy's own lists.
TEST_F(Conversion, CopiesAndReplacedListsKeepTheirOwnReferences) {
    GoxData::ModelBuilder b;
    const int a = b.Joint(0, 0), m = b.Joint(3600, 0), c = b.Joint(7200, 0);
    b.Wall(a, m, 240).Window(900, 1500);
    b.Wall(m, c, 240).Door(600, 900);
    b.Wall(m, b.Joint(3600, 3000), 240);
    b.Storeys(1, 0, 3000);
    Install(b);
    Global().CoverDataFromGox();
    qtFloor& f = (*Global().GetFloorVector())[0];
    ExpectLinked(f);

    qtFloor copy(f);
    ExpectLinked(copy);
    EXPECT_NE(copy.GetSmallWall(0), f.GetSmallWall(0));
    qtFloor assigned;
    assigned = f;
    ExpectLinked(assigned);

    // A shorter small-wall list: nothing points past its end.
    std::vector<qtSmallWall> fewer(f.GetSmallWallVector()->begin(), f.GetSmallWallVector()->begin() + 2);
    copy.SetSmallWallVector(fewer);
    size_t held = 0;
    for (qtBigWall& bw : *copy.GetBigWallVector()) {
        for (const qtSmallWall* w : *bw.GetSmallVec()) {
            EXPECT_TRUE(In(*copy.GetSmallWallVector(), w));
            ++held;
        }
    }
    EXPECT_EQ(held, 2u);
    for (const qtPM2QTWall& link : *copy.GetPM2QTWallVector()) {
        EXPECT_EQ(link.GetSmlWallVec()->size(), link.GetFractions().size());
        for (const qtSmallWall* w : *link.GetSmlWallVec())
            EXPECT_TRUE(In(*copy.GetSmallWallVector(), w));
    }
    EXPECT_EQ(copy.GetSmallWall(2), nullptr);
}

// After the host model is loaded again, every member is bound to the new
// host objects.
TEST_F(Conversion, RebindingToAReloadedHostModel) {
    OpenAndConvert("brick-residence");
    goxProjectInfo::ClearData();
    ASSERT_EQ(goxProjectInfo::LoadProjectInfo(nullptr), 0);
    for (qtFloor& f : *Global().GetFloorVector()) {
        f.ResetGoxModelPtr();
        const goxModelFloor* host = goxProjectInfo::FloorAt(f.GetID());
        ASSERT_EQ(f.GetGoxModelFloor(), host);
        for (const qtBigWall& bw : *f.GetBigWallVector())
            EXPECT_EQ(bw.GetCntWallPtr(), host->CntWallAt(bw.GetID()));
        for (const qtSmallWall& sw : *f.GetSmallWallVector()) {
            for (const goxWallSeg* s : *sw.GetPMWallVector())
                EXPECT_EQ(s->Floor(), host);
            for (const goxJoint* j : sw.GetJointPtrVector())
                EXPECT_EQ(j->Floor(), host);
        }
        for (const qtNode& n : *f.GetNodeVector())
            EXPECT_EQ(n.GetGoxJoint(), host->JointMainAt(n.GetID()));
        for (size_t i = 0; i < f.GetColNum(); ++i)
            EXPECT_EQ(f.GetColAt(static_cast<int>(i))->GetGoxCol(), host->ColSegAt(static_cast<int>(i)));
        for (const qtPM2QTWall& l : *f.GetPM2QTWallVector())
            EXPECT_EQ(l.GetPMWall(), host->WallSegAt(l.GetID()));
    }
}

// ---------------------------------------------------------------- the examples

// Brick residence, ground floor (3400 mm). Axis D (y = 10800) runs from
// joint 3 with 370 mm walls 65 mm outside it: the gable at joint 3 adds
// 185 + 65 = 250 mm. Its first bays: window C12 at 1050 (1200 wide), window
// C12 at 3300 + 1200, entrance door M15 at 6900 + 600 (1500 wide, 2400 high).
// Axis B (y = 4800) runs through the staircases as gaps (landing beams on
// 6900 to 9600 and 23400 to 26100): the pier from the door at 5640 + 900
// to the gap at 6900 is 360 mm long.
TEST_F(Conversion, BrickResidence) {
    OpenAndConvert("brick-residence");
    ExpectWholeModel();
    qtFloor& f = (*Global().GetFloorVector())[0];
    EXPECT_EQ(f.GetBigWallVector()->size(), 15u);

    const std::vector<qtSmallWall*> d = PiecesOfWallSeg(f, 10);
    ASSERT_GE(d.size(), 3u);
    struct Case {
        double length, height, left, right;
        int joint;
    };
    // Each pier as high as the taller opening beside it: the third between
    // a window and the 2400 mm door.
    const Case dCases[] = {{1300, 1500, 0, 1200, 3}, {2250, 1500, 1200, 1200, 7}, {1800, 2400, 1200, 1500, 11}};
    for (size_t k = 0; k < 3; ++k) {
        SCOPED_TRACE("axis D pier " + std::to_string(k));
        EXPECT_NEAR(d[k]->GetLength(), dCases[k].length, 1e-6);
        EXPECT_NEAR(d[k]->GetWallSeg().GetHeight(), dCases[k].height, 1e-6);
        EXPECT_NEAR(d[k]->GetWallSeg().GetLeftHoleLen(), dCases[k].left, 1e-6);
        EXPECT_NEAR(d[k]->GetWallSeg().GetRightHoleLen(), dCases[k].right, 1e-6);
        EXPECT_EQ(d[k]->GetJointIDVector(), std::vector<int>{dCases[k].joint});
        EXPECT_NEAR(d[k]->GetThick(), 370.0, 1e-9);
    }
    EXPECT_TRUE(d[0]->GetStartPt().IsEqualTo(gePoint2d(0, 10800)));
    EXPECT_TRUE(d[2]->GetEntPt().IsEqualTo(gePoint2d(7500, 10800)));

    // Axis B: piers [0, 2040], [2940, 5640], [6540, 6900] | gap | [9600, 11940] ...
    const std::vector<qtSmallWall*> bLine = PiecesOfWallSeg(f, 53);
    ASSERT_GE(bLine.size(), 4u);
    EXPECT_NEAR(bLine[0]->GetLength(), 2040 + 250, 1e-6);
    EXPECT_NEAR(bLine[2]->GetLength(), 360, 1e-6);
    // A gap is no opening: the pier takes the 2100 mm door on its other side.
    EXPECT_NEAR(bLine[2]->GetWallSeg().GetHeight(), 2100, 1e-6);
    EXPECT_NEAR(bLine[2]->GetWallSeg().GetRightHoleLen(), 2700, 1e-6);
    EXPECT_EQ(bLine[2]->GetJointIDVector(), std::vector<int>{9});
    EXPECT_NEAR(bLine[3]->GetWallSeg().GetLeftHoleLen(), 2700, 1e-6);
    EXPECT_EQ(bLine[3]->GetJointIDVector(), std::vector<int>{13});
    EXPECT_NEAR(bLine[3]->GetLength(), 11940 - 9600, 1e-6);
    EXPECT_EQ(bLine[2]->GetPMWallVector()->size(), 1u);
    EXPECT_EQ(bLine[3]->GetPMWallVector()->size(), 1u);

    // Without calculation by tower every wall is on tower 0.
    ASSERT_EQ(Global().GetConstProject().IsCalcByTower(), 0);
    for (const qtBigWall& bw : *f.GetBigWallVector())
        EXPECT_EQ(bw.GetTowerID(), 0);

    // Beams on the landings: the model holds concrete members.
    EXPECT_EQ(Global().BHaveConcreteMember(), 1);
    // Fired brick throughout.
    int mortar = 0, type = 0;
    double m = 0, mu = 0;
    f.GetMatKivelt(0, m, mu, mortar, type);
    EXPECT_EQ(type, 1);
}

// Two towers: the podium's south wall, and on the podium the curved wall
// of two arc grids, the second drawn clockwise against the wall (reversed),
// with a window of 1800 in its middle. The towers' walls carry their towers.
TEST_F(Conversion, TwoTowers) {
    // The example is calculated as one building; the walls carry their
    // towers when the calculation goes by tower.
    OpenAndConvert("two-towers", true);
    ExpectWholeModel();
    qtFloor& podium = (*Global().GetFloorVector())[0];

    // South wall from joint 0; the wall on axis x = 0 adds 120 at the start.
    const std::vector<qtSmallWall*> south = PiecesOfWallSeg(podium, 0);
    ASSERT_GE(south.size(), 2u);
    EXPECT_NEAR(south[0]->GetLength(), 1050 + 120, 1e-6);
    EXPECT_NEAR(south[0]->GetWallSeg().GetHeight(), 2100, 1e-6);
    EXPECT_NEAR(south[1]->GetLength(), 4650 - 2550, 1e-6);
    EXPECT_EQ(south[1]->GetJointIDVector(), std::vector<int>{3});

    const goxCntWall* arc = podium.GetGoxModelFloor()->WallSegAt(22)->CntWall();
    ASSERT_EQ(arc->NumGrid(), 2);
    ASSERT_TRUE(arc->IsArc());
    ASSERT_TRUE(arc->IsReversed(1));
    const std::vector<qtSmallWall*> curved = PiecesOfWallSeg(podium, 22);
    ASSERT_EQ(curved.size(), 2u);
    double e0 = 0, e1 = 0;
    const double length = KiveltFun::GetCntWallLen(arc, &e0, &e1, 3);
    const double quarter = 5091.169 * xAngle::PI / 4;  // each grid, to the model's 1e-3
    EXPECT_NEAR(curved[0]->GetLength(), quarter + (quarter - 1800) / 2 + e0, 0.01);
    EXPECT_NEAR(curved[1]->GetLength(), (quarter - 1800) / 2 + e1, 0.01);
    EXPECT_NEAR((curved[1]->GetParaStart() - curved[0]->GetParaEnd()) * length, 1800, 1e-6);
    EXPECT_EQ(curved[0]->IsArcWall(), 1);

    // Towers: on the tower storeys the east block stands on tower 2.
    ASSERT_EQ(Global().GetConstProject().IsCalcByTower(), 1);
    qtFloor& upper = (*Global().GetFloorVector())[1];
    const goxModelFloor* host = upper.GetGoxModelFloor();
    for (const qtBigWall& bw : *upper.GetBigWallVector()) {
        const int first = bw.GetCntWallPtr()->FirstJoint()->ID();
        EXPECT_EQ(bw.GetTowerID(), host->JointMainAt(first)->TowerNo() - 1) << bw.GetID();
    }
    std::vector<qtBigWall*> east;
    EXPECT_GE(upper.GetBigWallVectorOfTow(1, east), 0);
    EXPECT_FALSE(east.empty());
    EXPECT_EQ(upper.GetBigWallVectorOfTow(7, east), -1);
    EXPECT_TRUE(east.empty());
}

// Bottom frame: the frame storey has concrete walls (two with a fire door)
// between its 32 beams; the masonry storeys above have no beams, so the
// model holds no concrete members. Along y = 12000 from joint 8: a door at
// 1600 (1000 wide), a gap from 4200 to 8400, a door at 8400 + 1600.
TEST_F(Conversion, BottomFrame) {
    OpenAndConvert("bottom-frame");
    ExpectWholeModel();
    qtFloor& frame = (*Global().GetFloorVector())[0];
    EXPECT_EQ(frame.GetBeamByIndex(31)->GetID(), 31);
    const std::vector<qtSmallWall*> north = PiecesOfWallSeg(frame, 6);
    ASSERT_EQ(north.size(), 4u);
    struct Case {
        double length, height, left, right;
        std::vector<int> joints;
    };
    // The piers between the gap and a door take the door's height: a gap
    // is no opening.
    const Case cases[] = {{1600, 2400, 0, 1000, {8}},
                          {1600, 2400, 1000, 4200, {11}},
                          {1600, 2400, 4200, 1000, {14}},
                          {1600, 2400, 1000, 0, {17}}};
    for (size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE("north pier " + std::to_string(k));
        EXPECT_NEAR(north[k]->GetLength(), cases[k].length, 1e-6);
        EXPECT_NEAR(north[k]->GetWallSeg().GetHeight(), cases[k].height, 1e-6);
        EXPECT_NEAR(north[k]->GetWallSeg().GetLeftHoleLen(), cases[k].left, 1e-6);
        EXPECT_NEAR(north[k]->GetWallSeg().GetRightHoleLen(), cases[k].right, 1e-6);
        EXPECT_EQ(north[k]->GetJointIDVector(), cases[k].joints);
        EXPECT_EQ(north[k]->IsConcrete(), 1);
        EXPECT_NEAR(north[k]->GetThick(), 200, 1e-9);
    }
    EXPECT_EQ(Global().BHaveConcreteMember(), 0);

    // Wall-beam ratios: only on the first masonry storey, one per link.
    ASSERT_EQ(Global().GetConstProject().IsFrame(), 1);
    ASSERT_EQ(Global().GetConstProject().GetFramNum(), 1);
    qtFloor& first = (*Global().GetFloorVector())[1];
    qtFloor& second = (*Global().GetFloorVector())[2];
    const size_t links = first.GetPM2QTWallVector()->size();
    ASSERT_GT(links, 3u);
    first.SetQLWallSeismRatio(std::vector<double>{0.5, 0.25, 0.125});
    ASSERT_EQ(first.BHaveQLWallSeismRatios(), 1);
    EXPECT_EQ(first.GetQLWallSeismRatios()->size(), links);
    EXPECT_EQ(first.GetQLWallSeismRatioByID(1), 0.25);
    EXPECT_EQ(first.GetQLWallSeismRatioByID(3), 0.0);
    EXPECT_EQ(first.GetQLWallSeismRatioByID(-1), 1.0);
    EXPECT_EQ(first.GetQLWallSeismRatioByID(static_cast<int>(links)), 1.0);
    second.SetQLWallSeismRatio(std::vector<double>{0.5});
    EXPECT_EQ(second.BHaveQLWallSeismRatios(), 0);
    frame.SetQLWallSeismRatio(std::vector<double>{0.5});
    EXPECT_EQ(frame.BHaveQLWallSeismRatios(), 0);
    const std::vector<double> all(links, 0.75);
    first.SetQLWallSeismRatio(all.data());
    EXPECT_EQ(first.GetQLWallSeismRatioByID(static_cast<int>(links) - 1), 0.75);
}

}  // namespace
