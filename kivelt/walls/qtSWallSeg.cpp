// The place of a small wall on the host model: covered lengths and area per
// host wall segment, heights, end points, the shares at the joints, the
// registration on the host wall-segment links, grades and strength reduction
// from the host's per-segment values, and the segment record.
#include "kivelt/qtSWallSeg.h"

#include <GoxData.h>
#include <RUVCad.h>
#include <afxwin.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <unordered_map>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtVersion.h"

namespace {

// Tolerance of the cover codes: a piece end within 5 mm of a joint is at it.
constexpr double kCoverTol = 5.0;

bool NearZero(double v) { return xTol::IsZero(v, xTol::kTolDefault); }

double WallLength(const goxCntWall* wall, double* e0 = nullptr, double* e1 = nullptr) {
    return qtSWallSeg::GetCntWallLength(wall, e0, e1);
}

// The start piece e0 by the switch (0 while it is off).
double StartPiece(const goxCntWall* wall) {
    double e0 = 0.0;
    WallLength(wall, &e0);
    return e0;
}

double EndPiece(const goxCntWall* wall) {
    double e1 = 0.0;
    WallLength(wall, nullptr, &e1);
    return e1;
}

// Grid index of a segment in its continuous wall, -1 when it is not one of
// its segments.
int GridOf(const goxCntWall* wall, const goxWallSeg* seg) { return wall && seg ? wall->SegPos(seg) : -1; }

bool Reversed(const goxCntWall* wall, int grid) { return wall && grid >= 0 && wall->IsReversed(grid); }

// The model a record being read belongs to.
qtGlobalData* ModelBeingRead() {
    qtGlobalData* g = qtGlobalData::GetPtrWhenReadFile();
    return g ? g : qtGlobalData::Global();
}

void MarkNotEqualToHost() {
    if (qtGlobalData* g = ModelBeingRead())
        g->SetQTEquModel_Load(0);
}

// The link of a host segment: the storey keeps one per host segment at the
// segment's index, so that position is tried first; a list in another order
// is searched.
qtPM2QTWall* LinkOf(std::vector<qtPM2QTWall>& links, const goxWallSeg* seg) {
    if (!seg)
        return nullptr;
    const int i = seg->Index();
    if (i >= 0 && static_cast<size_t>(i) < links.size() && links[static_cast<size_t>(i)].GetPMWall() == seg)
        return &links[static_cast<size_t>(i)];
    for (qtPM2QTWall& link : links)
        if (link.GetPMWall() == seg)
            return &link;
    return nullptr;
}

void Register(qtPM2QTWall* link, double fraction, qtBigWall* bigWall, qtSmallWall* wall) {
    if (!link)
        return;
    link->AddSmallWall(fraction, wall);
    link->SetBigWall(bigWall);
}

// A host property value of a member of the current standard storey; 0 when
// the host has none.
double HostProperty(int memberID, const wchar_t* key) {
    int count = 0, other = 0, kind = 1;
    double value = 0.0;
    if (ruvGetLayerProperty(memberID, key, &count, &other, &value, &kind) < 0)
        return 0.0;
    return value;
}

// The host's answers kept by a grade scope: by standard storey, member
// and key (0 mortar, 1 block), whether it gave a grade and which.
struct GradeAnswer {
    bool given = false;
    double value = 0.0;
};
using GradeAnswers = std::unordered_map<std::uint64_t, GradeAnswer>;
std::unique_ptr<GradeAnswers>& ThreadGrades() {
    thread_local std::unique_ptr<GradeAnswers> answers;
    return answers;
}

// A grade the host gives the member as its own: false when it gives none
// (no value, kind 0). 0 is a grade (mortar M0, fresh mortar). `which`
// tells the keys apart in a grade scope.
bool HostGrade(int memberID, const wchar_t* key, int which, double& value) {
    GradeAnswers* kept = ThreadGrades().get();
    std::uint64_t at = 0;
    if (kept) {
        const auto standard = static_cast<std::uint32_t>(goxProjectInfo::CurrentStdFlr());
        at = (static_cast<std::uint64_t>(standard) << 33) | (static_cast<std::uint64_t>(static_cast<std::uint32_t>(memberID)) << 1) |
             static_cast<std::uint64_t>(which & 1);
        const auto it = kept->find(at);
        if (it != kept->end()) {
            value = it->second.value;
            return it->second.given;
        }
    }
    int count = 0, other = 0, kind = 1;
    value = 0.0;
    const bool given = ruvGetLayerProperty(memberID, key, &count, &other, &value, &kind) >= 0 && kind == kRuvPropDouble;
    if (kept)
        kept->emplace(at, GradeAnswer{given, value});
    return given;
}

// Mixes per-segment values: the first when all are equal, else the mean
// weighted by the covered areas.
double MixValues(const std::vector<double>& values, const std::vector<double>& areas) {
    if (values.empty())
        return 0.0;
    bool allEqual = true;
    for (double v : values)
        allEqual = allEqual && xTol::IsEqual(v, values.front(), xTol::kTolDefault);
    if (allEqual)
        return values.front();
    double sum = 0.0, weight = 0.0;
    for (size_t i = 0; i < values.size(); ++i) {
        sum += areas[i] * values[i];
        weight += areas[i];
    }
    return weight > 0.0 ? sum / weight : values.front();
}

int JointID(const goxJoint* j) { return j ? j->ID() : -1; }

// A count read from the file: refused above the limit (unsigned, so a
// negative count too); one that the rest of the file cannot hold is an end of
// file before anything is allocated.
bool LoadCount(CArchive& ar, unsigned limit, unsigned elementSize, int& n) {
    ar >> n;
    if (static_cast<unsigned>(n) > limit)
        return false;
    if (static_cast<unsigned long long>(n) * elementSize > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    return true;
}

}  // namespace

double qtSWallSeg::GetCntWallLength(const goxCntWall* wall, double* e0, double* e1) {
    double s = 0.0, e = 0.0;
    const double L = wall ? KiveltFun::GetCntWallLenEx(wall, s, e) : 0.0;
    if (e0) *e0 = wall ? s : 0.0;
    if (e1) *e1 = wall ? e : 0.0;
    return L;
}

// ---------------------------------------------------------------- placement

void qtSWallSeg::SetSpanPara(double startF, double endF, double startP, double endP, double leftH, double rightH) {
    m_dParaStart = startF;
    m_dParaEnd = endF;
    m_dStartPara = startP;
    m_dEndPara = endP;
    m_dLeftH = std::fabs(leftH);
    m_dRightH = std::fabs(rightH);
    // The pier's height is the clear height of the openings beside it (GB
    // 50011-2010 7.2.3, note: 门窗洞边的小墙段 takes 洞净高), the taller of
    // the two where it has one on each side. A side at the wall's end or at
    // a gap in the wall line (a negative height) is no opening; a piece with
    // no opening beside it takes the wall's height.
    const bool atStart = std::fabs(startF) < 1.0e-9, atEnd = std::fabs(endF - 1.0) < 1.0e-9;
    const bool leftOpening = !atStart && leftH > 0.0, rightOpening = !atEnd && rightH > 0.0;
    if (leftOpening || rightOpening)
        m_dHeight = std::max(leftOpening ? leftH : 0.0, rightOpening ? rightH : 0.0);
    else if (!atStart)
        m_dHeight = m_dLeftH;
    else if (!atEnd)
        m_dHeight = m_dRightH;
    else
        m_dHeight = std::min(m_dLeftH, m_dRightH);
    if (m_pCntWall && m_pCntWall->NumJoint() > 1)
        m_dLength = (endF - startF) * WallLength(m_pCntWall);
}

void qtSWallSeg::CalcThick() {
    if (m_dLength > 0.0) {
        m_dThick = CalcArea() / m_dLength;
    } else if (!m_vPMWalls.empty() && m_vPMWalls.front()) {
        m_dThick = m_vPMWalls.front()->Thickness();
    } else if (const goxWallSeg* first = m_pCntWall ? m_pCntWall->WallSegAt(0) : nullptr) {
        m_dThick = first->Thickness();
    } else {
        m_dThick = kDefaultThick;
    }
}

int qtSWallSeg::IsAvailable() const {
    if (!m_pCntWall || m_vPMWalls.empty())
        return 0;
    if (std::fabs(m_dParaStart - m_dParaEnd) < xTol::kTolDefault.Length())
        return 0;
    if (m_vPMWalls.size() == 1 && std::fabs(m_dStartPara - m_dEndPara) < xTol::kTolDefault.Length())
        return 0;
    return m_dLength >= 1.0 && m_dThick >= 1.0 ? 1 : 0;
}

void qtSWallSeg::GetStartPt(gePoint2d& pt) const {
    if (!m_vPMWalls.empty() && m_vPMWalls.front())
        pt = m_vPMWalls.front()->PointAtGrid(m_dStartPara);
}

void qtSWallSeg::GetEndPt(gePoint2d& pt) const {
    if (!m_vPMWalls.empty() && m_vPMWalls.back())
        pt = m_vPMWalls.back()->PointAtGrid(m_dEndPara);
}

// ---------------------------------------------------------------- lengths, heights, area

double qtSWallSeg::GetSpanLength() const {
    if (m_vPMWalls.size() > 1)
        return GetStartSegLength();
    if (!m_pCntWall || m_vPMWalls.empty() || !m_vPMWalls.front())
        return 0.0;
    return std::fabs(m_dParaEnd - m_dParaStart) * WallLength(m_pCntWall);
}

double qtSWallSeg::GetStartSegLength() const {
    if (!m_pCntWall || m_vPMWalls.empty())
        return 0.0;
    if (m_vPMWalls.size() == 1)
        return GetSpanLength();
    const goxWallSeg* s = m_vPMWalls.front();
    if (!s)
        return 0.0;
    const bool rev = Reversed(m_pCntWall, GridOf(m_pCntWall, s));
    double len = s->Length() * (rev ? m_dStartPara : 1.0 - m_dStartPara);
    if (KiveltFun::s_bWallLenConsiderCross && IsHaveCntWallStartEnd(0))
        len += StartPiece(m_pCntWall);
    return len;
}

double qtSWallSeg::GetEndSegLength() const {
    if (!m_pCntWall || m_vPMWalls.empty())
        return 0.0;
    if (m_vPMWalls.size() == 1)
        return GetSpanLength();
    const goxWallSeg* s = m_vPMWalls.back();
    if (!s)
        return 0.0;
    const bool rev = Reversed(m_pCntWall, GridOf(m_pCntWall, s));
    double len = s->Length() * (rev ? 1.0 - m_dEndPara : m_dEndPara);
    if (KiveltFun::s_bWallLenConsiderCross && IsHaveCntWallStartEnd(1))
        len += EndPiece(m_pCntWall);
    return len;
}

int qtSWallSeg::IsHaveCntWallStartEnd(int atEnd) const {
    if (!m_pCntWall || m_vPMWalls.empty())
        return 0;
    const int n = m_pCntWall->NumGrid();
    const goxWallSeg* s = atEnd ? m_vPMWalls.back() : m_vPMWalls.front();
    if (GridOf(m_pCntWall, s) != (atEnd ? n - 1 : 0))
        return 0;
    const double hostLength = m_pCntWall->Length(0, n);
    if (hostLength <= 0.0)
        return 0;
    const double r = kCntWallEndReach / hostLength;
    const double tol = xTol::kTolDefault.Length();
    if (atEnd)
        return m_dParaEnd > 1.0 - r || std::fabs(m_dParaEnd - (1.0 - r)) < tol ? 1 : 0;
    return m_dParaStart < r || std::fabs(m_dParaStart - r) < tol ? 1 : 0;
}

double qtSWallSeg::GetLeftH() const {
    const goxWallSeg* s = m_vPMWalls.empty() ? nullptr : m_vPMWalls.front();
    if (!s)
        return m_dLeftH;
    return s->HeightJT1() + (s->HeightJT2() - s->HeightJT1()) * m_dStartPara;
}

double qtSWallSeg::GetRightH() const {
    const goxWallSeg* s = m_vPMWalls.empty() ? nullptr : m_vPMWalls.back();
    if (!s)
        return m_dRightH;
    return s->HeightJT1() + (s->HeightJT2() - s->HeightJT1()) * m_dEndPara;
}

double qtSWallSeg::CoveredLength(size_t i) const {
    const goxWallSeg* s = i < m_vPMWalls.size() ? m_vPMWalls[i] : nullptr;
    if (!s)
        return 0.0;
    if (i == 0)
        return GetStartSegLength();
    if (i + 1 == m_vPMWalls.size())
        return GetEndSegLength();
    return s->Length();
}

double qtSWallSeg::CalcArea() const {
    double area = 0.0;
    for (size_t i = 0; i < m_vPMWalls.size(); ++i)
        if (m_vPMWalls[i])
            area += m_vPMWalls[i]->Thickness() * CoveredLength(i);
    return area;
}

// ---------------------------------------------------------------- host segment shares

int qtSWallSeg::GetCoverCode(const goxCntWall* wall, const goxWallSeg* seg, double startF, double endF) {
    if (!wall || !seg)
        return 0;
    double e0 = 0.0;
    const double L = WallLength(wall, &e0);
    const double a = L * startF - e0;
    const double b = L * endF - e0;
    const goxJoint* j1 = seg->Joint1();
    const goxJoint* j2 = seg->Joint2();
    if (!j1 || !j2)
        return 0;
    const int i1 = wall->JointPos(j1);
    const int i2 = wall->JointPos(j2);
    if (i1 < 0 || i2 < 0)
        return 0;
    const int lo = i1 < i2 ? i1 : i2;
    const int hi = i1 < i2 ? i2 : i1;
    const double dlo = wall->Length(0, lo);
    const double dhi = wall->Length(0, hi);
    auto side = [](double x, double d) { return std::fabs(x - d) < kCoverTol ? 0 : (x > d ? 1 : -1); };
    const int cs = side(a, dlo);
    const int ce = side(b, dhi);
    if (cs == 1)
        return i1 <= i2 ? 2 : 1;
    if (ce == -1)
        return i1 <= i2 ? 1 : 2;
    return 0;
}

void qtSWallSeg::GetPMWallIDVector(std::vector<int>& ids, std::vector<int>& codes) const {
    const size_t n = m_vPMWalls.size();
    ids.assign(n, -1);
    codes.assign(n, 0);
    for (size_t i = 0; i < n; ++i)
        if (m_vPMWalls[i])
            ids[i] = m_vPMWalls[i]->ID();
    if (n == 0)
        return;
    // The first and the last segment may be covered in part; those between
    // are covered whole.
    codes.front() = GetCoverCode(m_pCntWall, m_vPMWalls.front(), m_dParaStart, m_dParaEnd);
    if (n > 1)
        codes.back() = GetCoverCode(m_pCntWall, m_vPMWalls.back(), m_dParaStart, m_dParaEnd);
}

void qtSWallSeg::GetPMWallAreaID(std::vector<int>& numbers, std::vector<double>& areas) const {
    const size_t n = m_vPMWalls.size();
    numbers.assign(n, -1);
    areas.assign(n, 0.0);
    if (n == 1) {
        if (m_vPMWalls.front())
            numbers.front() = m_vPMWalls.front()->Index();
        areas.front() = CalcArea();
        return;
    }
    for (size_t i = 0; i < n; ++i) {
        const goxWallSeg* s = m_vPMWalls[i];
        if (!s)
            continue;
        numbers[i] = s->Index();
        areas[i] = s->Thickness() * CoveredLength(i);
    }
}

void qtSWallSeg::GetNodeArea(const std::vector<goxJoint*>& joints, std::vector<int>& ids,
                             std::vector<double>& areas) const {
    gePoint2dArray points;
    GetNodeArea(joints, ids, points, areas);
}

void qtSWallSeg::GetNodeArea(const std::vector<goxJoint*>& joints, std::vector<int>& ids, gePoint2dArray& points,
                             std::vector<double>& areas) const {
    ids.clear();
    areas.clear();
    points.RemoveAll();
    if (m_vPMWalls.empty())
        return;
    if (m_vPMWalls.size() == 1) {
        const goxWallSeg* s = m_vPMWalls.front();
        if (!s)
            return;
        const double area = CalcArea();
        if (joints.empty() || joints.size() == 2) {
            ids = {JointID(s->Joint1()), JointID(s->Joint2())};
            areas = {area / 2.0, area / 2.0};
            points.Add(KiveltFun::GetWallCenterPtAtJoint(s, s->Joint1()));
            points.Add(KiveltFun::GetWallCenterPtAtJoint(s, s->Joint2()));
        } else if (joints.size() == 1) {
            ids = {JointID(joints.front())};
            areas = {area};
            points.Add(KiveltFun::GetWallCenterPtAtJoint(s, joints.front()));
        }
        return;
    }
    const size_t nj = joints.size();
    if (nj == 0)
        return;
    for (const goxJoint* j : joints)
        ids.push_back(JointID(j));
    areas.assign(nj, 0.0);
    points.SetSize(static_cast<int>(nj));

    const size_t count = m_vPMWalls.size();
    gePoint2d start, end;
    GetStartPt(start);
    GetEndPt(end);
    // The partial first and last pieces go wholly to the joint they reach;
    // every segment between two of the wall's joints is shared in halves.
    size_t f = 0;
    const goxWallSeg* first = m_vPMWalls.front();
    if (first && joints.front() && !(start == joints.front()->Point())) {
        f = 1;
        areas[0] += first->Thickness() * GetStartSegLength();
        points[0] = KiveltFun::GetWallCenterPtAtJoint(first, joints.front());
    }
    size_t k = count - 1;
    const goxWallSeg* last = m_vPMWalls.back();
    if (last && joints.back() && !(end == joints.back()->Point())) {
        areas[nj - 1] += last->Thickness() * GetEndSegLength();
        points[static_cast<int>(nj - 1)] = KiveltFun::GetWallCenterPtAtJoint(last, joints.back());
        k = count - 2;
    }
    for (size_t m = f; m <= k && m < count; ++m) {
        const goxWallSeg* s = m_vPMWalls[m];
        const size_t a = m - f;
        if (!s || a + 1 >= nj)
            continue;
        const double half = s->Thickness() * s->Length() / 2.0;
        areas[a] += half;
        areas[a + 1] += half;
        points[static_cast<int>(a)] = KiveltFun::GetWallCenterPtAtJoint(s, joints[a]);
        points[static_cast<int>(a + 1)] = KiveltFun::GetWallCenterPtAtJoint(s, joints[a + 1]);
    }
}

void qtSWallSeg::GetNodeAreaConsiderCol(const qtFloor* floor, const std::vector<goxJoint*>& joints,
                                        std::vector<int>& ids, gePoint2dArray& points,
                                        std::vector<double>& areas) const {
    ids.clear();
    areas.clear();
    points.RemoveAll();
    if (m_vPMWalls.empty())
        return;
    gePoint2d start, end;
    GetStartPt(start);
    GetEndPt(end);
    auto piece = [floor](const goxWallSeg* s, const gePoint2d& a, const gePoint2d& b, const goxJoint* ja,
                         const goxJoint* jb, gePoint2d* outA, gePoint2d* outB) {
        return s ? KiveltFun::GetWallLengthConsiderColPX(floor, s, a, b, ja, jb, outA, outB) * s->Thickness() : 0.0;
    };
    if (m_vPMWalls.size() == 1) {
        const goxWallSeg* s = m_vPMWalls.front();
        if (!s)
            return;
        if (joints.empty() || joints.size() == 2) {
            // Each end of the piece with the segment's joint at it: the
            // segment may run either way along the wall.
            const goxJoint* ja = s->Joint1();
            const goxJoint* jb = s->Joint2();
            if (ja && jb && start.DistanceTo(jb->Point()) < start.DistanceTo(ja->Point()))
                std::swap(ja, jb);
            gePoint2d p0, p1;
            const double area = piece(s, start, end, ja, jb, &p0, &p1);
            ids = {JointID(ja), JointID(jb)};
            areas = {area / 2.0, area / 2.0};
            points.Add(p0);
            points.Add(p1);
        } else if (joints.size() == 1) {
            const goxJoint* j = joints.front();
            gePoint2d p0, other;
            double area = 0.0;
            if (j && j->Point() == start)
                area = piece(s, start, end, j, nullptr, &p0, &other);
            else
                area = piece(s, start, end, nullptr, j, &other, &p0);
            ids = {JointID(j)};
            areas = {area};
            points.Add(p0);
        }
        return;
    }
    const size_t nj = joints.size();
    if (nj == 0)
        return;
    for (const goxJoint* j : joints)
        ids.push_back(JointID(j));
    areas.assign(nj, 0.0);
    points.SetSize(static_cast<int>(nj));

    const size_t count = m_vPMWalls.size();
    size_t f = 0;
    const goxJoint* j0 = joints.front();
    if (j0 && !(start == j0->Point())) {
        f = 1;
        gePoint2d unused, p;
        areas[0] += piece(m_vPMWalls.front(), start, j0->Point(), nullptr, j0, &unused, &p);
        points[0] = p;
    }
    size_t k = count - 1;
    const goxJoint* jn = joints.back();
    if (jn && !(end == jn->Point())) {
        gePoint2d p, unused;
        areas[nj - 1] += piece(m_vPMWalls.back(), jn->Point(), end, jn, nullptr, &p, &unused);
        points[static_cast<int>(nj - 1)] = p;
        k = count - 2;
    }
    for (size_t m = f; m <= k && m < count; ++m) {
        const size_t a = m - f;
        if (a + 1 >= nj || !joints[a] || !joints[a + 1])
            continue;
        gePoint2d pa, pb;
        const double half =
            piece(m_vPMWalls[m], joints[a]->Point(), joints[a + 1]->Point(), joints[a], joints[a + 1], &pa, &pb) / 2.0;
        areas[a] += half;
        areas[a + 1] += half;
        points[static_cast<int>(a)] = pa;
        points[static_cast<int>(a + 1)] = pb;
    }
}

void qtSWallSeg::SetPM2QTWallData(qtBigWall* bigWall, qtSmallWall* wall, std::vector<qtPM2QTWall>& links) const {
    const size_t count = m_vPMWalls.size();
    if (count == 0)
        return;
    if (count == 1) {
        Register(LinkOf(links, m_vPMWalls.front()), std::fabs(m_dEndPara - m_dStartPara), bigWall, wall);
        return;
    }
    const double tol = xTol::kTolDefault.Length();
    const goxCntWall* W = m_pCntWall;
    const int n = W ? W->NumGrid() : 0;
    // Whether the continuous wall holds `seg` on a grid from g upwards (or
    // downwards).
    auto onGridFrom = [W, n](const goxWallSeg* seg, int g, int step) {
        for (int i = g; W && seg && i >= 0 && i < n; i += step)
            if (W->WallSegAt(i) == seg)
                return true;
        return false;
    };

    // The start: at a joint the first segment is covered whole; inside a
    // segment it is covered from the start to its end along the wall.
    size_t first = 1;
    {
        size_t g = 0;
        double t = 0.0;
        KiveltFun::GetParaOfGrid(W, m_dParaStart, g, t);
        const int gi = static_cast<int>(g);
        const bool rev = Reversed(W, gi);
        const bool atJoint = (std::fabs(t) < tol && rev) || (std::fabs(t - 1.0) < tol && !rev);
        if (atJoint && onGridFrom(m_vPMWalls.front(), gi, 1)) {
            first = 0;
        } else {
            const double fraction = rev ? t : 1.0 - t;
            if (fraction > 0.0 && fraction <= 1.0)
                Register(LinkOf(links, m_vPMWalls.front()), fraction, bigWall, wall);
        }
    }
    // The end, likewise.
    size_t last = count - 2;
    {
        size_t g = 0;
        double t = 0.0;
        KiveltFun::GetParaOfGrid(W, m_dParaEnd, g, t);
        const int gi = static_cast<int>(g);
        const bool rev = Reversed(W, gi);
        const bool atJoint = (std::fabs(t) < tol && !rev) || (std::fabs(t - 1.0) < tol && rev);
        if (atJoint && onGridFrom(m_vPMWalls.back(), gi, -1)) {
            last = count - 1;
        } else {
            const double fraction = rev ? 1.0 - t : t;
            if (fraction > 0.0 && fraction <= 1.0)
                Register(LinkOf(links, m_vPMWalls.back()), fraction, bigWall, wall);
        }
    }
    for (size_t m = first; m <= last && m < count; ++m)
        Register(LinkOf(links, m_vPMWalls[m]), 1.0, bigWall, wall);
}

// ---------------------------------------------------------------- host properties

void qtSWallSeg::CalcZXXS(const qtFloor* floor, int /*towerID*/, double /*area*/, double& reduction) const {
    if (!floor || m_vPMWalls.empty())
        return;
    // The thread's lists, kept with their room from one piece to the next.
    thread_local std::vector<double> values, areas;
    values.clear();
    areas.clear();
    for (size_t i = 0; i < m_vPMWalls.size(); ++i) {
        const goxWallSeg* s = m_vPMWalls[i];
        if (!s)
            continue;
        // The reduction factor of the masonry's shear strength the model
        // gives the segment (not its mortar grade); 1.0 when it gives none.
        double v = HostProperty(s->ID(), L"qtkjzjxs");
        if (NearZero(v))
            v = 1.0;
        values.push_back(v);
        areas.push_back(s->Thickness() * CoveredLength(i));
    }
    if (!values.empty())
        reduction = MixValues(values, areas);
}

void qtSWallSeg::CalcMatGrade(const qtFloor* floor, int towerID, double /*area*/, double& M, double& MU) const {
    if (!floor || m_vPMWalls.empty())
        return;
    // The thread's lists, kept with their room from one piece to the next.
    thread_local std::vector<double> ms, mus, areas;
    ms.clear();
    mus.clear();
    areas.clear();
    for (size_t i = 0; i < m_vPMWalls.size(); ++i) {
        const goxWallSeg* s = m_vPMWalls[i];
        if (!s)
            continue;
        double m = 0.0, mu = 0.0;
        // A segment without grades of its own takes the storey's; its own
        // M0 (fresh mortar) is a grade.
        if (!HostGrade(s->ID(), L"qtsjqd", 0, m))
            m = floor->GetMatGradeM(towerID);
        if (!HostGrade(s->ID(), L"qtsjktqd", 1, mu) || NearZero(mu))
            mu = floor->GetMatGradeMu(towerID);
        ms.push_back(m);
        mus.push_back(mu);
        areas.push_back(s->Thickness() * CoveredLength(i));
    }
    if (ms.empty())
        return;
    M = MixValues(ms, areas);
    MU = MixValues(mus, areas);
}

// ---------------------------------------------------------------- grade scope

qtHostGradeScope::qtHostGradeScope() {
    if (!ThreadGrades()) {
        ThreadGrades() = std::make_unique<GradeAnswers>();
        m_owner = true;
    }
}

qtHostGradeScope::~qtHostGradeScope() {
    if (m_owner)
        ThreadGrades().reset();
}

// ---------------------------------------------------------------- host binding

void qtSWallSeg::ResetGoxWallID() {
    m_vPMWallIDs.assign(m_vPMWalls.size(), -1);
    for (size_t i = 0; i < m_vPMWalls.size(); ++i)
        if (m_vPMWalls[i])
            m_vPMWallIDs[i] = m_vPMWalls[i]->Index();
}

void qtSWallSeg::ResetGoxModelPtr(const goxModelFloor* floor) {
    m_vPMWalls.assign(m_vPMWallIDs.size(), nullptr);
    if (!floor)
        return;
    for (size_t i = 0; i < m_vPMWallIDs.size(); ++i)
        m_vPMWalls[i] = floor->WallSegAt(m_vPMWallIDs[i]);
}

// ---------------------------------------------------------------- record

int qtSWallSeg::Serialize(CArchive&) {
    AfxMessageBox(L"To Del  qtSWallSeg::Serialize");
    return 1;
}

int qtSWallSeg::Serialize(CArchive& ar, const goxModelFloor* floor) {
    if (ar.IsStoring()) {
        ar << (m_pCntWall ? m_pCntWall->Index() : -1);
        ar << m_dParaStart << m_dParaEnd << m_dStartPara << m_dEndPara << m_dHeight << m_dLength << m_dThick;
        // The numbers belong to the segments; a list out of step with them
        // is rebuilt for the record.
        std::vector<int> numbers = m_vPMWallIDs;
        if (numbers.size() != m_vPMWalls.size()) {
            numbers.assign(m_vPMWalls.size(), -1);
            for (size_t i = 0; i < m_vPMWalls.size(); ++i)
                if (m_vPMWalls[i])
                    numbers[i] = m_vPMWalls[i]->Index();
        }
        ar << static_cast<int>(numbers.size());
        for (int number : numbers)
            ar << number;
        ar << m_dLeftH << m_dRightH << m_dLeftHoleLen << m_dRightHoleLen;
        return 1;
    }
    int wallIndex = -1;
    ar >> wallIndex;
    if (!floor)
        return 0;
    m_pCntWall = floor->CntWallAt(wallIndex);
    ar >> m_dParaStart >> m_dParaEnd >> m_dStartPara >> m_dEndPara >> m_dHeight >> m_dLength >> m_dThick;
    int n = 0;
    if (!LoadCount(ar, kMaxRecordCount, 4, n))
        return 0;
    m_vPMWallIDs.assign(static_cast<size_t>(n), -1);
    m_vPMWalls.assign(static_cast<size_t>(n), nullptr);
    bool missing = false;
    for (int i = 0; i < n; ++i) {
        ar >> m_vPMWallIDs[static_cast<size_t>(i)];
        m_vPMWalls[static_cast<size_t>(i)] = floor->WallSegAt(m_vPMWallIDs[static_cast<size_t>(i)]);
        missing = missing || !m_vPMWalls[static_cast<size_t>(i)];
    }
    if (qtGlobalData::FileVersionFrom(kVer2016_120)) {
        ar >> m_dLeftH >> m_dRightH >> m_dLeftHoleLen >> m_dRightHoleLen;
    } else {
        m_dLeftH = m_dRightH = m_dHeight;
    }
    if (missing || !m_pCntWall)
        MarkNotEqualToHost();
    return 1;
}
