// One wall-beam unit: the experience ratios of its spans, the analysis of
// its carrying beam and the wall-beam check with the laying of its loads.
#include <sorelt/WBeamCoef.h>
#include <sorelt/WBeamGeometry.h>
#include <sorelt/WBeamUnit.h>

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <goxCmdMng/CommandFunc.h>
#include <kivelt/KiveltFun.h>
#include <kivelt/qtGlobalData.h>

#include <afxstr.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <utility>

namespace {

constexpr double kPi = 3.14159265358979323846;
constexpr unsigned kMemberMask = 4087;
// The check's tolerance: values within 1.0 mm of a limit pass.
constexpr double kCheckTol = 1.0;

double Cell(const WBeamHoleTable& t, int row, int k) {
    if (row < 0 || static_cast<size_t>(row) >= t.size())
        return 0.0;
    return WBeamGet(t[static_cast<size_t>(row)], k);
}
int TableCount(const WBeamHoleTable& t, int count) {
    size_t rows = t.empty() ? 0 : t[0].size();
    for (const auto& r : t)
        rows = std::min(rows, r.size());
    return std::clamp(count, 0, rows > 0 ? static_cast<int>(rows) - 1 : 0);
}
gePoint2d End1(const WBeamHoleTable& t, int k) { return gePoint2d(Cell(t, 0, k), Cell(t, 1, k)); }
gePoint2d End2(const WBeamHoleTable& t, int k) { return gePoint2d(Cell(t, 2, k), Cell(t, 3, k)); }

double FootEnd(const gePoint2d& a, const gePoint2d& b, const gePoint2d& p) {
    double d = 0.0;
    GetFootEndDist(d, a, b, p);
    return d;
}
double Signed(const gePoint2d& p1, const gePoint2d& p2, const gePoint2d& p) {
    double d = 0.0;
    GetSignedFootDist(p1, p2, p, d);
    return d;
}
// "Fails when x <= limit" / "x > limit", values within the tolerance pass.
bool FailLE(double x, double limit) { return std::fabs(x - limit) >= kCheckTol && x <= limit; }
bool FailGT(double x, double limit) { return std::fabs(x - limit) >= kCheckTol && x > limit; }

int Beam(const UnitBeamTable& unitBeams, int j, int u) {
    if (j < 0 || static_cast<size_t>(j) >= unitBeams.size())
        return 0;
    return WBeamGet(unitBeams[static_cast<size_t>(j)], u);
}

size_t SpanRows(int n) { return static_cast<size_t>(std::max(50, n + 1)); }

bool LoadStoreys(goxModelFloor*& upper, goxModelFloor*& frame) {
    upper = frame = nullptr;
    if (!goxProjectInfo::IsProjectLoaded())
        return false;
    const int f = gTransferSettings.frameStoreyCount;
    upper = goxProjectInfo::FloorAt(f);
    frame = goxProjectInfo::FloorAt(f - 1);
    if (upper)
        upper->RequestData(kMemberMask);
    if (frame)
        frame->RequestData(kMemberMask);
    return frame != nullptr;
}

goxColSeg* ColumnAt(goxModelFloor* storey, int joint) {
    goxJoint* j = storey->JointMainAt(joint - 1);
    if (!j)
        return nullptr;
    goxColSeg* c = storey->ColSegAtJoint(j);
    return c && c->Joint() == j ? c : nullptr;
}

// Whether a beam of span i of a unit stands on a wall of the frame storey
// (a concrete wall on the beam's grid): such a span is carried along its
// length and is no wall-beam.
bool SpanOnFrameWall(const goxModelFloor& frame, const UnitBeamTable& unitBeams, const std::vector<int>& unitBeamCount,
                     int i) {
    std::vector<goxGridSeg*> onGrid;
    for (int j = 1; j <= WBeamGet(unitBeamCount, i); ++j) {
        const goxBeamSeg* beam = frame.BeamSegMainAt(Beam(unitBeams, j, i) - 1);
        if (!beam)
            continue;
        frame.MembersOnGrid(beam->Grid(), onGrid);
        for (const goxGridSeg* m : onGrid)
            if (m && m->SegKind() == goxGridSeg::kWall)
                return true;
    }
    return false;
}

// Whether a wall of the first masonry storey (one of the unit's axis) stands
// on the span from A to B: its stretch along the span covers more than
// 10 mm of it, whether it ends inside the span or runs on past a support.
bool WallStandsOnSpan(const gePoint2d& A, const gePoint2d& B, const WBeamWallLine& wall) {
    const double l = A.DistanceTo(B);
    if (!(l > 0.0))
        return false;
    const double t1 = Signed(A, B, wall.w1), t2 = Signed(A, B, wall.w2);
    const double from = std::max(std::min(t1, t2), 0.0), to = std::min(std::max(t1, t2), l);
    return to - from > 10.0;
}

// GB 50003-2011 7.3.1, 7.3.12 and Table 7.3.2 for span i of a unit, beyond
// the geometry of CheckWBeamSpan: no beam of the span stands on a wall of the
// frame storey (a beam carried along its length is no wall-beam), its beams
// are of C30 or more, at most 18 m of masonry stands above its supports, and
// on a bearing wall-beam the walls standing on the span are of MU10 blocks
// in M10 mortar or more. The construction check of the calculation names
// what fails; here a failing span keeps its whole load.
bool MeetsWBeamConstruction(const goxModelFloor& frame, const UnitBeamTable& unitBeams,
                            const std::vector<int>& unitBeamCount, int i, const goxJoint& ja, const goxJoint& jb,
                            int bearing, const std::vector<int>& axisWalls, int axisWallCount,
                            const std::vector<WBeamWallLine>& walls, const gePoint2d& A, const gePoint2d& B) {
    constexpr int kMinConcrete = 30;
    constexpr double kMaxWallHeight = 18000.0;
    for (int j = 1; j <= WBeamGet(unitBeamCount, i); ++j) {
        const goxBeamSeg* beam = frame.BeamSegMainAt(Beam(unitBeams, j, i) - 1);
        if (beam && beam->ConcreteGrade().Grade() < kMinConcrete)
            return false;
    }
    if (SpanOnFrameWall(frame, unitBeams, unitBeamCount, i))
        return false;
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g)
        return true;
    if (std::max(g->GetMasonryHeightAboveFrame(&ja), g->GetMasonryHeightAboveFrame(&jb)) > kMaxWallHeight)
        return false;
    if (bearing == 0)
        return true;
    for (int k = 1; k <= axisWallCount && static_cast<size_t>(k - 1) < walls.size(); ++k) {
        const WBeamWallLine& w = walls[static_cast<size_t>(k - 1)];
        const double d1 = FootEnd(A, B, w.w1), d2 = FootEnd(A, B, w.w2);
        const bool onSpan = d1 < -10.0 || d2 < -10.0 || (d1 <= 10.0 && d2 <= 10.0);
        double M = 0.0, MU = 0.0;
        if (onSpan && g->CheckWBeamWallGrades(WBeamGet(axisWalls, k), M, MU) != 0)
            return false;
    }
    return true;
}

// The ends of walls of the first masonry storey that bear on span i of a
// unit as concentrated loads (gBeamWallEnds of its beams, and gJointWallEnds
// of the joints between its beams where the wall leaves the joint across
// the span), each with the 1-based number of the beam it bears on.
std::vector<std::pair<int, PlanPlace>> SpanWallEnds(const goxModelFloor& frame, const UnitBeamTable& unitBeams,
                                                    const std::vector<int>& unitBeamCount, int i) {
    std::vector<std::pair<int, PlanPlace>> out;
    const int count = WBeamGet(unitBeamCount, i);
    for (int j = 1; j <= count; ++j) {
        const int b = Beam(unitBeams, j, i);
        for (const PlanPlace& e : WBeamGet(gBeamWallEnds, b))
            out.emplace_back(b, e);
        const goxBeamSeg* seg = frame.BeamSegMainAt(b - 1);
        const goxBeamSeg* next = j < count ? frame.BeamSegMainAt(Beam(unitBeams, j + 1, i) - 1) : nullptr;
        if (!seg || !next)
            continue;
        // The joint between this beam and the next one.
        const goxJoint* inner = nullptr;
        for (const goxJoint* a : {seg->Joint1(), seg->Joint2()})
            if (a && (a == next->Joint1() || a == next->Joint2()))
                inner = a;
        if (!inner)
            continue;
        const double ux = seg->PointJT2().x - seg->PointJT1().x, uy = seg->PointJT2().y - seg->PointJT1().y;
        const double len = std::hypot(ux, uy);
        for (const PlanPlace& e : WBeamGet(gJointWallEnds, inner->Index() + 1))
            if (len > 0.0 && std::fabs(ux * e.dy - uy * e.dx) / len >= 1.0e-3)
                out.emplace_back(b, e);
    }
    return out;
}

// GB 50003-2011 7.3.2: a wall-beam carries the wall standing along it; a
// span on which a wall of the first masonry storey ends (a concentrated load
// of that wall on the carrying beam, not the continuous wall above the span
// that the wall-beam rules assume) is no wall-beam span and keeps its whole
// load. True for such a span; the command window says it once per span.
bool SpanCarriesWallEnds(const goxModelFloor& frame, const UnitBeamTable& unitBeams,
                         const std::vector<int>& unitBeamCount, int i, const WBeamSpan& span) {
    const std::vector<std::pair<int, PlanPlace>> ends = SpanWallEnds(frame, unitBeams, unitBeamCount, i);
    if (ends.empty())
        return false;
    const std::array<int, 2> key{span.jointA, span.jointB};
    if (std::find(gWallEndSpansSaid.begin(), gWallEndSpansSaid.end(), key) != gWallEndSpansSaid.end())
        return true;
    gWallEndSpansSaid.push_back(key);
    CString places;
    for (size_t k = 0; k < ends.size(); ++k) {
        CString place;
        place.Format(L"%s（%.0f,%.0f）", k > 0 ? L"、" : L"", ends[k].second.x, ends[k].second.y);
        places += place;
    }
    CString text;
    text.Format(L"墙梁荷载：第%d层第%d号梁跨中有上层墙端%s的集中荷载，该跨不按墙梁计算。",
                gTransferSettings.frameStoreyCount, ends.front().first, places.GetString());
    CommandFunc::RefPrint(text.GetString(), 1);
    return true;
}

}  // namespace

int WBeamSpanHoleState(const gePoint2d& p1, const gePoint2d& p2, double L, const WBeamHoleTable& openings,
                       int openingCount, const WBeamHoleTable& gaps, int gapCount) {
    int s = 0;
    for (int g = 1; g <= TableCount(gaps, gapCount); ++g) {
        const gePoint2d g1 = End1(gaps, g), g2 = End2(gaps, g);
        const double d1 = FootEnd(p1, p2, g1), d2 = FootEnd(p1, p2, g2);
        if (d1 < -10.0 || d2 < -10.0)
            s = 5;
        if (d1 >= -10.0 && d2 >= -10.0 && FootEnd(g1, g2, p1) < 11.0 && FootEnd(g1, g2, p2) < 11.0)
            s = 5;
    }
    for (int o = 1; o <= TableCount(openings, openingCount); ++o) {
        const double d1 = FootEnd(p1, p2, End1(openings, o)), d2 = FootEnd(p1, p2, End2(openings, o));
        if ((d1 < -10.0 && d2 > -10.0) || (d2 < -10.0 && d1 > -10.0)) {
            s = 5;
        } else if (d1 >= -10.0 && d2 >= -10.0) {
            if (Cell(openings, 4, o) >= L - 20.0)
                s = 5;
        } else {
            ++s;
            if (s >= 2)
                break;
        }
    }
    return s;
}

void ProjectWBeamLoad(TransferSettings& settings, UnitBeamTable& unitBeams, std::vector<int>& axisWalls,
                      std::vector<int>& unitBeamCount, int axisWallCount, int spanCount,
                      std::vector<WBeamSpan>& spans) {
    goxModelFloor *upper = nullptr, *frame = nullptr;
    if (!LoadStoreys(upper, frame) || spanCount < 1)
        return;
    WBeamHoleTable openings(6, std::vector<double>(100, 0.0)), gaps(5, std::vector<double>(100, 0.0));
    int openingCount = 0, gapCount = 0;
    GetWBeamHoles(settings, axisWalls, axisWallCount, spanCount, spans, openings, gaps, openingCount, gapCount);
    std::vector<int> state(SpanRows(spanCount), 0);
    for (int u = 1; u <= spanCount; ++u) {
        double L = 0.0;
        goxBeamSeg* last = nullptr;
        for (int i = 1; i <= WBeamGet(unitBeamCount, u); ++i)
            if (goxBeamSeg* b = frame->BeamSegMainAt(Beam(unitBeams, i, u) - 1)) {
                L += b->PointJT1().DistanceTo(b->PointJT2());
                last = b;
            }
        const WBeamSpan span = WBeamGet(spans, u);
        const int nJ = frame->NumJointMain();
        goxJoint* ja = span.jointA >= 1 && span.jointA <= nJ ? frame->JointMainAt(span.jointA - 1) : nullptr;
        goxJoint* jb = span.jointB >= 1 && span.jointB <= nJ ? frame->JointMainAt(span.jointB - 1) : nullptr;
        gePoint2d p1, p2;
        if (ja && jb) {
            p1 = ja->Point();
            p2 = jb->Point();
        } else if (last) {
            p1 = last->PointJT1();
            p2 = last->PointJT2();
        } else {
            continue;
        }
        state[static_cast<size_t>(u)] = WBeamSpanHoleState(p1, p2, L, openings, openingCount, gaps, gapCount);
        // A span that carries a wall end is no wall-beam: no reduction.
        if (SpanCarriesWallEnds(*frame, unitBeams, unitBeamCount, u, span))
            state[static_cast<size_t>(u)] = 5;
    }
    for (int u = 1; u <= spanCount; ++u) {
        const int s = state[static_cast<size_t>(u)];
        const double ratio = s == 0 ? settings.ratioNoHole : s == 1 ? settings.ratioWithHole : 1.0;
        for (int i = 1; i <= WBeamGet(unitBeamCount, u); ++i) {
            const int b = Beam(unitBeams, i, u);
            if (b >= 1)
                WBeamAt(gBeamLoadRatio, b) = ratio;
        }
    }
}

void CalcTransferBeam(TransferSettings& settings, UnitBeamTable& unitBeams, std::vector<int>& unitBeamCount, int n,
                      std::vector<WBeamSpan>& spans, std::vector<float>& qDead, std::vector<float>& qLive,
                      double& averageSpan, double& wallHeight) {
    const size_t rows = SpanRows(n);
    qDead.assign(rows, 0.0f);
    qLive.assign(rows, 0.0f);
    gSpanMaxMomentDead.assign(std::max(rows, gSpanMaxMomentDead.size()), 0.0f);
    gSpanMaxMomentLive.assign(std::max(rows, gSpanMaxMomentLive.size()), 0.0f);
    if (gDistFactor.size() < rows)
        gDistFactor.resize(rows, {0.0f, 0.0f});
    averageSpan = wallHeight = 0.0;
    goxModelFloor *upper = nullptr, *frame = nullptr;
    if (!LoadStoreys(upper, frame) || n < 1)
        return;
    std::vector<double> l(rows, 0.0), iB(rows, 0.0), iC(rows, 0.0), e(rows, 0.0), len(rows, 0.0);
    // Beam direction from the supports of the first span.
    double theta = 90.0;
    {
        const WBeamSpan s1 = WBeamGet(spans, 1);
        goxJoint* a = frame->JointMainAt(s1.jointA - 1);
        goxJoint* b = frame->JointMainAt(s1.jointB - 1);
        if (a && b && std::fabs(a->Point().x - b->Point().x) >= 0.001)
            theta = std::atan((b->Point().y - a->Point().y) / (b->Point().x - a->Point().x)) * 180.0 / kPi;
    }
    const double dx = std::cos(theta * kPi / 180.0), dy = std::sin(theta * kPi / 180.0);
    const double H = frame->Height() / KiveltFun::kUnitK1;
    const double columnFactor = settings.frameStoreyCount > 1 ? 0.9 : 1.0;
    auto column = [&](int joint, size_t k) {
        goxColSeg* c = ColumnAt(frame, joint);
        if (!c)
            return;  // no column: no restraint, no offset
        // The section's depth in the plane of the frame (along the beam)
        // carries the cube: with the B side turned less than 45 degrees from
        // the beam, B lies along it.
        double diff = std::fmod(std::fabs(c->Rotation() * xAngle::DEGREE - theta), 180.0);
        if (diff > 90.0)
            diff = 180.0 - diff;
        const double b = c->B() / KiveltFun::kUnitK1, h = c->H() / KiveltFun::kUnitK1;
        const double I = diff < 45.0 ? b * b * b * h : h * h * h * b;
        iC[k] = H > 0.0 ? I / H * columnFactor : 0.0;
        e[k] = dx * c->Offset().x + dy * c->Offset().y;
    };
    double total = 0.0;
    for (int u = 1; u <= n; ++u) {
        const size_t uk = static_cast<size_t>(u);
        column(WBeamGet(spans, u).jointA, uk - 1);
        if (u == n)
            column(WBeamGet(spans, u).jointB, uk);
        double L = 0.0;
        goxBeamSeg* last = nullptr;
        for (int i = 1; i <= WBeamGet(unitBeamCount, u); ++i) {
            const int b = Beam(unitBeams, i, u);
            goxBeamSeg* seg = frame->BeamSegMainAt(b - 1);
            if (!seg)
                continue;
            const double li = seg->PointJT1().DistanceTo(seg->PointJT2());
            L += li;
            qDead[uk] += static_cast<float>(li * WBeamGet(gCarryDead, b - 1) / KiveltFun::kUnitK1);
            qLive[uk] += static_cast<float>(li * WBeamGet(gCarryLive, b - 1) / KiveltFun::kUnitK1);
            last = seg;
        }
        total += L;
        len[uk] = L;
        if (last && L > 0.0) {
            const double h = last->H() / KiveltFun::kUnitK1, b = last->B() / KiveltFun::kUnitK1;
            iB[uk] = h * h * h * b / L * KiveltFun::kUnitK1;
        }
        qDead[uk] = L > 0.0 ? static_cast<float>(static_cast<double>(qDead[uk]) / L * KiveltFun::kUnitK1) : 0.0f;
        qLive[uk] = L > 0.0 ? static_cast<float>(static_cast<double>(qLive[uk]) / L * KiveltFun::kUnitK1) : 0.0f;
    }
    for (int u = 1; u <= n; ++u) {
        const size_t uk = static_cast<size_t>(u);
        l[uk] = std::max(0.0, (len[uk] - e[uk - 1] + e[uk]) / KiveltFun::kUnitK1);
    }
    averageSpan = total / n;
    wallHeight = upper ? std::min(upper->Height(), averageSpan) : averageSpan;

    const size_t nk = static_cast<size_t>(n);
    auto ratio = [](double part, double sum) { return sum > 0.0 ? static_cast<float>(part / sum) : 0.0f; };
    gDistFactor[0] = {0.0f, ratio(iB[1], iC[0] + iB[1])};
    gDistFactor[nk] = {ratio(iB[nk], iC[nk] + iB[nk]), 0.0f};
    for (size_t k = 1; k < nk; ++k) {
        const double sum = iB[k] + iB[k + 1] + iC[k];
        gDistFactor[k] = {ratio(iB[k], sum), ratio(iB[k + 1], sum)};
    }
    auto left = [&](int k) { return static_cast<double>(gDistFactor[static_cast<size_t>(k)][0]); };
    auto right = [&](int k) { return static_cast<double>(gDistFactor[static_cast<size_t>(k)][1]); };

    for (int pass = 0; pass < 2; ++pass) {
        const std::vector<float>& q = pass == 0 ? qDead : qLive;
        std::vector<float>& out = pass == 0 ? gSpanMaxMomentDead : gSpanMaxMomentLive;
        auto ql2 = [&](int k) {
            const size_t kk = static_cast<size_t>(k);
            return static_cast<double>(q[kk]) * l[kk] * l[kk];
        };
        // Fixed-end (unbalanced) moments at the supports.
        std::vector<double> M(rows, 0.0);
        M[0] = -ql2(1) / 12.0;
        M[nk] = ql2(n) / 12.0;
        for (int k = 1; k < n; ++k)
            M[static_cast<size_t>(k)] = (ql2(k) - ql2(k + 1)) / 12.0;
        for (int u = 1; u <= n; ++u) {
            const size_t uk = static_cast<size_t>(u);
            double mA = M[uk - 1], mB = M[uk];
            if (u > 1)
                mA -= right(u - 2) * M[uk - 2] * 0.5;
            if (u < n)
                mB -= left(u + 1) * M[uk + 1] * 0.5;
            const double a = right(u - 1), c = left(u);
            const double m1 = -a * mA - (1.0 - a) * (0.5 * c * mB - 0.25 * a * c * mA);
            const double m2 = -c * mB - (1.0 - c) * (0.5 * a * mA - 0.25 * a * c * mB);
            const double fixed = ql2(u) / 12.0;
            const double MA = fixed - m1, MB = m2 + fixed;
            const double qu = q[uk], lu = l[uk];
            double best = -999999.0;
            for (int i = 1; i <= 9; ++i) {
                const double x = i * lu / 10.0;
                best = std::max(best, qu * x * (lu - x) / 2.0 - ((10 - i) * MA + i * MB) / 10.0);
            }
            out[uk] = static_cast<float>(best);
        }
    }
}

int CheckWBeamSpan(const WBeamSpanInput& in, const WBeamHoleTable& openings, int openingCount,
                   const WBeamHoleTable& gaps, int gapCount, const std::vector<WBeamWallLine>& walls, double& a) {
    a = 0.0;
    const gePoint2d &A = in.a, &B = in.b;
    const double l0 = in.l0;
    auto d = [&](const gePoint2d& p) { return FootEnd(A, B, p); };
    // Gaps: the wall must run on without a break over the span.
    for (int g = 1; g <= TableCount(gaps, gapCount); ++g) {
        const gePoint2d g1 = End1(gaps, g), g2 = End2(gaps, g);
        if (d(g1) < -10.0 || d(g2) < -10.0)
            return 0;
        if (FootEnd(g1, g2, A) < 11.0 && FootEnd(g1, g2, B) < 11.0)
            return 0;
    }
    // Openings: at most one per span, wholly inside it.
    const bool edgeSpan = in.edgeA || in.edgeB;
    int count = 0;
    for (int h = 1; h <= TableCount(openings, openingCount); ++h) {
        const gePoint2d p1 = End1(openings, h), p2 = End2(openings, h);
        const double w = Cell(openings, 4, h), top = Cell(openings, 5, h);
        const double d1 = d(p1), d2 = d(p2);
        if ((d1 < -10.0 && d2 > -10.0) || (d2 < -10.0 && d1 > -10.0))
            return 0;
        if (d1 >= -10.0 && d2 >= -10.0) {
            if (w >= l0 - 20.0)
                return 0;
            continue;
        }
        if (++count >= 2)
            return 0;
        const double sA = std::min(Signed(A, B, p1), Signed(A, B, p2));
        const double sB = std::min(Signed(B, A, p1), Signed(B, A, p2));
        // The distance to the nearer edge support, where the span has one.
        const double e = in.edgeA && in.edgeB ? std::min(sA, sB) : in.edgeA ? sA : sB;
        a = std::min(sA, sB);
        if (in.bearing == 0) {
            if (FailLE(in.storeyH - top, 500.0) || (edgeSpan && FailLE(e, 0.1 * l0)) || FailGT(w, 0.8 * l0))
                return 0;
        } else {
            if (FailGT(top, 5.0 * in.hw / 6.0) || FailLE(in.hw - top, 400.0) || FailGT(w, 0.3 * l0))
                return 0;
        }
        // Distance of the opening's edge to the supports' centres (GB
        // 50003-2011 7.3.2 item 3): at least 0.15 l0 from an edge support of
        // the wall-beam and 0.07 l0 from an inner one, whatever the column.
        const double toA = in.edgeA ? 0.15 : 0.07, toB = in.edgeB ? 0.15 : 0.07;
        if (FailLE(sA, toA * l0) || FailLE(sB, toB * l0))
            return 0;
    }
    // Span limits (strict).
    const double lc = l0 - 1.0;
    if (!(lc > 0.0))
        return 0;
    const bool self = in.bearing == 0;
    if (lc > (self ? 12000.0 : 9000.0) || in.hw / lc < (self ? 0.3333 : 0.4) || in.hb / lc < (self ? 0.0666 : 0.1))
        return 0;
    // Thickness of the walls that cross a support.
    for (const WBeamWallLine& wall : walls) {
        const double d1 = d(wall.w1), d2 = d(wall.w2);
        const double lw = wall.w1.DistanceTo(wall.w2);
        const bool crosses = (d1 < -10.0 && d2 > -10.0) || (d2 < -10.0 && d1 > -10.0) ||
                             (d1 >= -10.0 && d2 >= -10.0 && lw >= l0 - 20.0 &&
                              FootEnd(wall.w1, wall.w2, A) < 11.0 && FootEnd(wall.w1, wall.w2, B) < 11.0);
        if (!crosses)
            continue;
        if ((in.upperMatType == 1 && wall.thickness < 239.0) || in.upperMatType == 2 ||
            (in.upperMatType == 3 && wall.thickness < 189.0))
            return 0;
    }
    if (count == 0)
        a = 0.0;
    return 1;
}

void CalcWBeamUnit(TransferSettings& settings, UnitBeamTable& unitBeams, std::vector<int>& axisWalls,
                   std::vector<int>& unitBeamCount, int axisWallCount, int spanCount, std::vector<WBeamSpan>& spans) {
    const int n = spanCount;
    const size_t rows = SpanRows(n);
    for (auto& row : gWBCoef)
        row.assign(rows, 1.0f);
    gDistFactor.assign(rows, {0.0f, 0.0f});
    std::vector<float> lenM(rows, 0.0f), qD(rows, 0.0f), qL(rows, 0.0f);
    WBeamHoleTable openings(6, std::vector<double>(100, 0.0)), gaps(5, std::vector<double>(100, 0.0));
    int openingCount = 0, gapCount = 0;
    GetWBeamHoles(settings, axisWalls, axisWallCount, n, spans, openings, gaps, openingCount, gapCount);
    double averageSpan = 0.0, hw = 0.0;
    CalcTransferBeam(settings, unitBeams, unitBeamCount, n, spans, qD, qL, averageSpan, hw);
    goxModelFloor *upper = nullptr, *frame = nullptr;
    if (!LoadStoreys(upper, frame) || !upper || n < 1)
        return;
    const double H = upper->Height();

    std::vector<WBeamWallLine> walls;
    for (int k = 1; k <= axisWallCount; ++k)
        if (goxWallSeg* w = upper->WallSegAt(WBeamGet(axisWalls, k)))
            walls.push_back({w->PointJT1(), w->PointJT2(), w->Thickness()});
        else
            walls.push_back({});

    // What stands on each span and what it stands on: a wall of the first
    // masonry storey on it, its beams on a wall of the frame storey.
    std::vector<char> carriesWall(rows, 0), onFrameWall(rows, 0);
    for (int i = 1; i <= n; ++i) {
        const size_t ik = static_cast<size_t>(i);
        const WBeamSpan span = WBeamGet(spans, i);
        const goxJoint* ja = frame->JointMainAt(span.jointA - 1);
        const goxJoint* jb = frame->JointMainAt(span.jointB - 1);
        if (ja && jb)
            carriesWall[ik] = std::any_of(walls.begin(), walls.end(), [&](const WBeamWallLine& w) {
                return WallStandsOnSpan(ja->Point(), jb->Point(), w);
            });
        onFrameWall[ik] = SpanOnFrameWall(*frame, unitBeams, unitBeamCount, i);
    }
    // The wall-beam runs on over a support only into a span that is of the
    // same wall-beam: a wall stands on it and its beams stand on no frame
    // wall. The end of the beam line, a span on a frame wall (carried along
    // its length, no wall-beam) and a span without a wall (the wall above
    // stops at the support) end it there: that support is an edge support
    // of GB 50003-2011 7.3.2, whatever the beam does beyond it.
    auto runsOnInto = [&](int k) {
        return k >= 1 && k <= n && carriesWall[static_cast<size_t>(k)] != 0 &&
               onFrameWall[static_cast<size_t>(k)] == 0;
    };

    // Check pass.
    for (int i = 1; i <= n; ++i) {
        const size_t ik = static_cast<size_t>(i);
        float l0 = 0.0f;
        goxBeamSeg* last = nullptr;
        for (int j = 1; j <= WBeamGet(unitBeamCount, i); ++j) {
            const int b = Beam(unitBeams, j, i);
            goxBeamSeg* seg = frame->BeamSegMainAt(b - 1);
            if (!seg)
                continue;
            const float len = static_cast<float>(seg->PointJT1().DistanceTo(seg->PointJT2()));
            WBeamAt(gBeamLength, b) = len;
            l0 += len;
        }
        {
            const int b = Beam(unitBeams, WBeamGet(unitBeamCount, i), i);
            last = frame->BeamSegMainAt(b - 1);
        }
        lenM[ik] = static_cast<float>(static_cast<double>(l0) / KiveltFun::kUnitK1);
        const WBeamSpan span = WBeamGet(spans, i);
        goxJoint* ja = frame->JointMainAt(span.jointA - 1);
        goxJoint* jb = frame->JointMainAt(span.jointB - 1);
        if (!ja || !jb || !last)
            continue;
        WBeamSpanInput in;
        in.a = ja->Point();
        in.b = jb->Point();
        in.l0 = l0;
        in.column = GetMaxJointSize(span);
        in.storeyH = H;
        in.hw = hw;
        in.hb = last->H();
        in.bearing = span.bearing;
        in.edgeA = !runsOnInto(i - 1);
        in.edgeB = !runsOnInto(i + 1);
        in.upperMatType = settings.upperMatType;
        double a = 0.0;
        ++gWBeamSpansChecked;
        if (SpanCarriesWallEnds(*frame, unitBeams, unitBeamCount, i, span))
            continue;
        // A span without a wall standing on it is no wall-beam: there is no
        // wall to act with the beam and nothing to relieve; its beams keep
        // what stands on them.
        if (carriesWall[ik] == 0)
            continue;
        if (!CheckWBeamSpan(in, openings, openingCount, gaps, gapCount, walls, a) ||
            !MeetsWBeamConstruction(*frame, unitBeams, unitBeamCount, i, *ja, *jb, span.bearing, axisWalls,
                                    axisWallCount, walls, in.a, in.b))
            continue;
        // The walls standing on a wall-beam span act with it.
        for (int k = 1; k <= axisWallCount; ++k) {
            const WBeamWallLine& w = walls[static_cast<size_t>(k - 1)];
            const double d1 = FootEnd(in.a, in.b, w.w1), d2 = FootEnd(in.a, in.b, w.w2);
            if (d1 < -10.0 || d2 < -10.0 || (d1 <= 10.0 && d2 <= 10.0)) {
                const int wi = WBeamGet(axisWalls, k);
                WBeamAt(gQLWallSeismRatio, wi) = 0.9;
                WBeamAt(gQLWallIndex, wi) = wi;
            }
        }
        ++gWBeamSpansRelieved;
        const WBeamSpanCoef c = CalcWBeamCoef(l0, hw, in.hb, a, settings.seismIntensity, n, i);
        gWBCoef[0][ik] = static_cast<float>(c.alphaS);
        gWBCoef[1][ik] = static_cast<float>(c.alphaM);
        gWBCoef[3][ik] = static_cast<float>(c.betaV);
        gWBCoef[4][ik] = static_cast<float>(c.etaN);
    }

    // Distribution pass.
    for (int i = 1; i <= n; ++i) {
        const size_t ik = static_cast<size_t>(i);
        if (gWBCoef[3][ik] >= 1.0f) {
            LayPlainSpan(unitBeams, unitBeamCount, spans, i);
            continue;
        }
        const double alphaM = CorrectWBeamMoment(i, n, gWBCoef[1][ik], lenM, qD);
        gWBCoef[1][ik] = static_cast<float>(alphaM);
        const double l = static_cast<double>(lenM[ik]) * KiveltFun::kUnitK1;
        const WBeamPattern pattern = CalcWBeamPattern(alphaM, gWBCoef[3][ik], l);
        gWBCoef[2][ik] = static_cast<float>(pattern.lambda);
        LayWBeamSpan(unitBeams, unitBeamCount, spans, i, pattern, l, qD, qL);
    }
    LayWBeamJointMoments(spans, n, lenM, qD, qL);
}
