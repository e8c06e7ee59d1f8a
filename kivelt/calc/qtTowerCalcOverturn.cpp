// Tower calculations of a bottom-frame building: the storey wind forces of
// the load code, and what the masonry storeys hand down to the top frame
// storey: the seismic and wind overturning moments, the shears and forces of
// the frame storeys, and the vertical joint forces by which the joints of
// the top frame storey carry the moments; and the modulus ratio of the
// concrete walls of the top frame storey to the masonry above it.
//
// The moments go to the frame's lines of lateral resistance by their
// effective lateral stiffness (GB 50011-2010 7.2.5), and along each line to
// its joints like the stresses of a rigid section under bending, by
// effective area and distance from the centroid of the line's areas. Each
// tower's forces stay on its own joints.
//
// Levels and extents are in mm; the wind formula works in m; moments are
// held in kN mm.
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <goxCmdMng/CommandFunc.h>

#include <algorithm>
#include <cmath>

#include "WindCode.h"
#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtTowIDPara.h"
#include "kivelt/qtTower.h"
#include "kivelt/qtWindPara.h"

namespace {

constexpr int kEdition2001 = 22101;
constexpr int kEdition2012 = 22102;
constexpr int kRoughnessBase = 20100;  // host roughness 20101 .. 20104 = A .. D

// The wind parameters as the host store holds them on this call, and the
// wind-vibration switch of the project's own copy.
struct WindInput {
    qtWindPara para;     // 201 .. 207, 212 (at most 3 segments), 213, 214, 218
    int edition = 0;     // 221
    int kind = 0;        // 103, handed on to the vibration factor
    int roughness = 0;   // 201 - 20100: 1 .. 4 for A .. D
    int vibration = 1;   // the project's 206
};

WindInput ReadWind(const qtGlobalData* g) {
    WindInput in;
    KiveltFun::GetWindParaFromPre(in.para);
    KiveltFun::GetParaInt(221, in.edition);
    KiveltFun::GetParaInt(103, in.kind);
    in.roughness = in.para.m_nRoughness - kRoughnessBase;
    if (g)
        in.vibration = g->GetConstProject().GetWindPara()->m_nSwitch206;
    return in;
}

// The bottom level of the first host storey; 0 without project or storey.
double HostBaseLevel() {
    if (!goxProjectInfo::IsProjectLoaded() || goxProjectInfo::NumFloor() < 1)
        return 0.0;
    const goxModelFloor* f = goxProjectInfo::FloorAt(0);
    return f ? f->LevelBottom() : 0.0;
}

// The joints of the top frame storey that carry a share: the tower's own,
// with an effective area of at least the length tolerance.
std::vector<int> CarryingJoints(const std::vector<qtNode*>& nodes, const gePoint2dArray& points,
                                const std::vector<double>& areas, int towerID) {
    const double tol = xTol::kTolDefault.Length();
    const size_t n = std::min({areas.size(), nodes.size(), static_cast<size_t>(std::max(points.GetSize(), 0))});
    std::vector<int> out;
    for (size_t i = 0; i < n; ++i)
        if (nodes[i] && nodes[i]->GetTowerID() == towerID && std::fabs(areas[i]) >= tol)
            out.push_back(static_cast<int>(i));
    return out;
}

// A set of joints taken as a rigid section about the axis across the
// direction of the overturning (distances u along x, or along y): the
// centroid uc of the areas and the second moment I = sum(A d^2), d = u - uc.
// A distance below the length tolerance counts as 0, so that joints on one
// line take nothing across it instead of a round-off value.
struct Section {
    std::vector<int> joints;
    double uc = 0.0;
    double I = 0.0;
};

double Along(const gePoint2d& p, bool alongY) { return alongY ? p.y : p.x; }

double Snap(double d) { return std::fabs(d) < xTol::kTolDefault.Length() ? 0.0 : d; }

// False when the joints cannot carry a moment in that direction (no area,
// or all of them on one line across it).
bool MakeSection(const std::vector<int>& joints, const gePoint2dArray& points, const std::vector<double>& areas,
                 bool alongY, Section& s) {
    s.joints = joints;
    double S = 0.0, Su = 0.0;
    for (int i : joints) {
        S += areas[static_cast<size_t>(i)];
        Su += areas[static_cast<size_t>(i)] * Along(points[i], alongY);
    }
    if (!(std::fabs(S) >= xTol::kTolDefault.Length()))
        return false;
    s.uc = Su / S;
    s.I = 0.0;
    for (int i : joints) {
        const double d = Snap(Along(points[i], alongY) - s.uc);
        s.I += areas[static_cast<size_t>(i)] * d * d;
    }
    return s.I > 0.0;
}

// Joint i of the section takes M A_i d_i / I: the forces sum to 0 and their
// moment sum(F u) is M.
void AddShare(const Section& s, const gePoint2dArray& points, const std::vector<double>& areas, bool alongY,
              double M, std::vector<double>& out) {
    for (int i : s.joints) {
        const double d = Snap(Along(points[i], alongY) - s.uc);
        if (static_cast<size_t>(i) < out.size())
            out[static_cast<size_t>(i)] += M * areas[static_cast<size_t>(i)] * d / s.I;
    }
}

// The whole storey as one rigid section: the rule where the storey has no
// line of lateral resistance that can carry the moment.
void ShareOverStorey(const std::vector<int>& joints, const gePoint2dArray& points, const std::vector<double>& areas,
                     bool alongY, double M, std::vector<double>& out) {
    Section s;
    if (MakeSection(joints, points, areas, alongY, s))
        AddShare(s, points, areas, alongY, M, out);
}

// GB 50011-2010 7.2.5: the masonry above the bottom frame is taken as a
// rigid body, and the overturning moment is shared among the frame's lines
// of lateral resistance by their effective lateral stiffness: frames
// unreduced, concrete walls x 0.30, masonry (confined brick or block) walls
// x 0.20.
constexpr double kConcreteWallFactor = 0.30;
constexpr double kMasonryWallFactor = 0.20;
// Members lie on one line when their directions differ by less than the
// angle tolerance and the one's point lies within this of the other's line
// (mm).
constexpr double kSameLineOffset = 1.0;

double EffectiveFactor(int kind) {
    switch (kind) {
    case qtLateralMember::kConcreteWall: return kConcreteWallFactor;
    case qtLateralMember::kMasonryWall: return kMasonryWallFactor;
    default: return 1.0;
    }
}

// A line of lateral resistance: the collinear members of the tower on the
// top frame storey, the joints they span, and their effective stiffness
// along X and Y (kN/m).
struct Axis {
    double angle = 0.0;  // of the line, within [0, pi)
    gePoint2d point;
    std::vector<int> joints;
    double kx = 0.0;
    double ky = 0.0;
};

double FoldToHalfTurn(double a) {
    a = std::fmod(a, xAngle::PI);
    if (a < 0.0)
        a += xAngle::PI;
    if (xAngle::PI - a < xTol::kTolDefault.Angle())
        a = 0.0;
    return a;
}

bool OnLine(const Axis& axis, double angle, const gePoint2d& p) {
    const double turn = std::fabs(std::sin(angle - axis.angle));
    if (turn >= xTol::kTolDefault.Angle())
        return false;
    const double offset = (p.x - axis.point.x) * std::sin(axis.angle) - (p.y - axis.point.y) * std::cos(axis.angle);
    return std::fabs(offset) < kSameLineOffset;
}

std::vector<Axis> CollectAxes(const std::vector<qtLateralMember>& members) {
    std::vector<Axis> axes;
    for (const qtLateralMember& m : members) {
        const double angle = FoldToHalfTurn(m.angle);
        Axis* axis = nullptr;
        for (Axis& a : axes)
            if (OnLine(a, angle, m.point))
                axis = &a;
        if (!axis) {
            axes.emplace_back();
            axis = &axes.back();
            axis->angle = angle;
            axis->point = m.point;
        }
        const double f = EffectiveFactor(m.kind);
        axis->kx += f * m.kx;
        axis->ky += f * m.ky;
        axis->joints.insert(axis->joints.end(), m.joints.begin(), m.joints.end());
    }
    for (Axis& a : axes) {
        std::sort(a.joints.begin(), a.joints.end());
        a.joints.erase(std::unique(a.joints.begin(), a.joints.end()), a.joints.end());
    }
    return axes;
}

// A line works in the direction of the overturning (X or Y) when it runs
// within 45 degrees of it.
bool RunsAlong(const Axis& a, bool alongY) {
    const double c = alongY ? std::fabs(std::sin(a.angle)) : std::fabs(std::cos(a.angle));
    return c >= std::cos(xAngle::D45) - xTol::kTolDefault.Angle();
}

// The moment M of one direction shared among the lines running along it by
// their effective stiffness, and along each line over its carrying joints
// as a rigid section. A line without stiffness in the direction, or whose
// joints cannot carry a moment along it, takes no share; when no line can,
// the storey's joints carry M as one section.
void ShareByAxes(const std::vector<Axis>& axes, const std::vector<int>& carrying, const gePoint2dArray& points,
                 const std::vector<double>& areas, bool alongY, double M, std::vector<double>& out) {
    std::vector<char> carries(areas.size(), 0);
    for (int i : carrying)
        carries[static_cast<size_t>(i)] = 1;
    std::vector<Section> sections;
    std::vector<double> K;
    double sumK = 0.0;
    for (const Axis& a : axes) {
        const double k = alongY ? a.ky : a.kx;
        if (!RunsAlong(a, alongY) || !(k > 0.0))
            continue;
        std::vector<int> joints;
        for (int i : a.joints)
            if (i >= 0 && static_cast<size_t>(i) < carries.size() && carries[static_cast<size_t>(i)])
                joints.push_back(i);
        Section s;
        if (!MakeSection(joints, points, areas, alongY, s))
            continue;
        sections.push_back(std::move(s));
        K.push_back(k);
        sumK += k;
    }
    if (!(sumK > 0.0)) {
        ShareOverStorey(carrying, points, areas, alongY, M, out);
        return;
    }
    for (size_t a = 0; a < sections.size(); ++a)
        AddShare(sections[a], points, areas, alongY, M * K[a] / sumK, out);
}

}  // namespace

// ---------------------------------------------------------------- wind

void qtTower::GetDKWindOfFloorNew(int storeyPos, double& x, double& y, const std::vector<int>& towerIDs) const {
    x = 0.0;
    y = 0.0;
    const qtFloor* storey = FloorAt(storeyPos);
    if (!m_nHaveMember || !storey)
        return;
    const double base = HostBaseLevel() + m_dRestrictH;
    const double z = (storey->GetLevelTop() - base) * KiveltFun::kUnitK_1;
    if (!(z > 0.0001))
        return;
    const qtFloor* top = GetTopFloor();
    const double H = ((top ? top->GetLevelTop() : 0.0) - base) * KiveltFun::kUnitK_1;

    const WindInput in = ReadWind(DataOwner());
    // The segments name storeys by number, counted from 1 at the bottom.
    const double mus = WindShapeCoefficient(in.para, storey->GetIndex() + 1);
    double muZ = 0.0;
    if (in.edition == kEdition2001)
        muZ = WindMuZ2001(z * KiveltFun::kUnitK1, in.roughness);
    else if (in.edition == kEdition2012)
        muZ = WindMuZ2012(z, in.roughness);
    if (!(mus > 0.0) || !(muZ > 0.0))
        return;

    double B0y = 0.0, B0x = 0.0, Bky = 0.0, Bkx = 0.0;
    if (const qtFloor* first = GetBottomFloor())
        first->GetDKWindLayerMaxWidth(towerIDs, B0y, B0x, 0);
    storey->GetDKWindLayerMaxWidth(towerIDs, Bky, Bkx, 0);
    const double w0 = in.para.m_fW0;

    double betaX = 1.0, betaY = 1.0;
    if (in.vibration) {
        betaX = KiveltFun::GetDKWindBetaZ(in.edition, w0, in.roughness, muZ, in.kind, H, z, Bky * KiveltFun::kUnitK_1,
                                          B0y * KiveltFun::kUnitK_1, in.para.m_fT1, 0.0);
        betaY = KiveltFun::GetDKWindBetaZ(in.edition, w0, in.roughness, muZ, in.kind, H, z, Bkx * KiveltFun::kUnitK_1,
                                          B0x * KiveltFun::kUnitK_1, in.para.m_fT2, 0.0);
    }
    // A storey reaching below the base is loaded over its part above it.
    double h = storey->GetHeight(ID);
    if (storey->GetLevelBottom() < base)
        h = storey->GetLevelTop() - base;
    h *= KiveltFun::kUnitK_1;
    // Wind along X acts on the width across Y, wind along Y on the width across X.
    x = mus * betaX * muZ * w0 * (Bky * KiveltFun::kUnitK_1) * h;
    y = mus * betaY * muZ * w0 * (Bkx * KiveltFun::kUnitK_1) * h;
}

void qtTower::GetDKWindOfFloor(int storeyPos, double& x, double& y, const std::vector<int>& towerIDs) const {
    x = 0.0;
    y = 0.0;
    const qtFloor* storey = FloorAt(storeyPos);
    if (!m_nHaveMember || !storey)
        return;
    const double base = HostBaseLevel() + m_dRestrictH;
    const double z = (storey->GetLevelTop() - base) * KiveltFun::kUnitK_1;
    if (!(z > 0.0001))
        return;
    const qtFloor* top = GetTopFloor();
    const double H = ((top ? top->GetLevelTop() : 0.0) - base) * KiveltFun::kUnitK_1;

    const WindInput in = ReadWind(DataOwner());
    const double mus = WindShapeCoefficient(in.para, storey->GetIndex() + 1);
    const double muZ = WindMuZ2001(z * KiveltFun::kUnitK1, in.roughness);
    if (!(mus > 0.0) || !(muZ > 0.0))
        return;

    double By = 0.0, Bx = 0.0;
    storey->GetDKWindLayerMaxWidth(towerIDs, By, Bx, 0);
    const double w0 = in.para.m_fW0;
    double betaX = 1.0, betaY = 1.0;
    if (in.vibration) {
        betaX = KiveltFun::GetDKWindBetaZ2002(w0, in.roughness, muZ, in.kind, H * KiveltFun::kUnitK1,
                                              z * KiveltFun::kUnitK1, By, in.para.m_fT1);
        betaY = KiveltFun::GetDKWindBetaZ2002(w0, in.roughness, muZ, in.kind, H * KiveltFun::kUnitK1,
                                              z * KiveltFun::kUnitK1, Bx, in.para.m_fT2);
    }
    double h = storey->GetHeight(ID);
    if (storey->GetLevelBottom() < base)
        h = storey->GetLevelTop() - base;
    h *= KiveltFun::kUnitK_1;
    x = mus * betaX * muZ * w0 * (By * KiveltFun::kUnitK_1) * h;
    y = mus * betaY * muZ * w0 * (Bx * KiveltFun::kUnitK_1) * h;
}

void qtTower::CalcDKWind(std::vector<double>& x, std::vector<double>& y, const std::vector<int>& towerIDs) const {
    if (!m_nHaveMember)
        return;
    x.assign(m_vFloors.size(), 0.0);
    y.assign(m_vFloors.size(), 0.0);
    // Parameters the load code cannot take are reported, and no wind is put
    // on the tower.
    const WindInput in = ReadWind(DataOwner());
    if (in.edition == kEdition2001 || in.edition == kEdition2012) {
        CString message;
        double zeta = 0.0;
        if (in.roughness < 1 || in.roughness > 4) {
            message.Format(L"风荷载参数错误：地面粗糙度类别（参数201）应为A、B、C、D类之一，当前为%d。第%d塔的风荷载未计算。",
                           in.para.m_nRoughness, ID + 1);
        } else if (in.vibration && !WindDampingRatio(zeta)) {
            float percent = 0.0f;
            KiveltFun::GetParaFloat(205, percent);
            message.Format(L"风荷载参数错误：风荷载计算用的结构阻尼比（参数205，%%）应大于0，当前为%g。第%d塔的风荷载未计算。",
                           static_cast<double>(percent), ID + 1);
        }
        if (!message.IsEmpty()) {
            CommandFunc::ScriptMessageBox(message, 0, -1);
            return;
        }
    }
    for (size_t k = 0; k < m_vFloors.size(); ++k)
        GetDKWindOfFloorNew(static_cast<int>(k), x[k], y[k], towerIDs);
}

// ---------------------------------------------------------------- overturning

void qtTower::CalcOverturnM() {
    if (!m_nHaveMember || !IsFrame())
        return;
    // The joint list goes with the four per-joint lists: they are rebuilt
    // together, so that they never fall out of step.
    m_vNodes.clear();
    m_outline.RemoveAll();
    m_vSeismFX.clear();
    m_vSeismFY.clear();
    m_vWindFX.clear();
    m_vWindFY.clear();
    DistributeOverturnM(m_vNodes, m_outline, m_vSeismFX, m_vSeismFY, m_vWindFX, m_vWindFY);
}

void qtTower::DistributeOverturnM(std::vector<qtNode*>& nodes, gePoint2dArray& outline, std::vector<double>& seisX,
                                  std::vector<double>& seisY, std::vector<double>& windX,
                                  std::vector<double>& windY) {
    m_dSeismOverturnM = 0.0;
    m_dSeismFX = 0.0;
    m_dSeismFY = 0.0;
    m_dLowerSeismFX = 0.0;
    m_dLowerSeismFY = 0.0;
    m_dWindOverturnMX = 0.0;
    m_dWindOverturnMY = 0.0;
    m_dWindFX = 0.0;
    m_dWindFY = 0.0;
    m_dLowerWindFX = 0.0;
    m_dLowerWindFY = 0.0;

    const int f = m_nFrameFloorNum;
    const int n = static_cast<int>(m_vFloors.size());
    qtGlobalData* g = DataOwner();
    qtFloor* frameTop = (f > 0 && f < n) ? m_vFloors[static_cast<size_t>(f - 1)] : nullptr;
    const qtTowIDPara* tree = (g && frameTop) ? g->GetConstTowPara(ID, frameTop->GetID()) : nullptr;
    if (!m_nHaveMember || !IsFrame() || !tree || !g->GetFrameFloor()) {
        nodes.clear();
        outline.RemoveAll();
        seisX.clear();
        seisY.clear();
        windX.clear();
        windY.clear();
        return;
    }
    // This tower and every tower standing on it.
    std::vector<int> towers;
    tree->GetAllTowIDs(towers);
    const double frameLevel = frameTop->GetLevelTop();

    std::vector<double> wx, wy;
    CalcDKWind(wx, wy, towers);
    wx.resize(m_vFloors.size(), 0.0);
    wy.resize(m_vFloors.size(), 0.0);

    // The masonry storeys, top first: moments about the top of the frame.
    for (int k = n - 1; k >= f; --k) {
        const qtFloor* storey = m_vFloors[static_cast<size_t>(k)];
        if (!storey)
            continue;
        const double h = storey->GetLevelTop() - frameLevel;
        double F = 0.0;
        for (int id : towers) {
            if (storey->BHaveTowerID(id))
                F += storey->GetSeismForce(id);
        }
        const size_t ks = static_cast<size_t>(k);
        m_dSeismOverturnM += F * h;
        m_dWindOverturnMX += h * wx[ks];
        m_dWindOverturnMY += h * wy[ks];
        m_dWindFX += wx[ks];
        m_dWindFY += wy[ks];
    }

    // The top frame storey: its seismic shear amplified by the frame's
    // shear ratio per direction; its own wind joins the wind shear.
    const double ratioX = GetDKShearRatioByAngle(0.0);
    const double ratioY = GetDKShearRatioByAngle(xAngle::D90);
    const double V = frameTop->GetShear(ID);
    m_dSeismFX = V * ratioX;
    m_dSeismFY = V * ratioY;
    m_dWindFX += wx[static_cast<size_t>(f - 1)];
    m_dWindFY += wy[static_cast<size_t>(f - 1)];
    // The frame storey below it.
    if (f > 1) {
        const size_t lower = static_cast<size_t>(f - 2);
        m_dLowerWindFX = wx[lower];
        m_dLowerWindFY = wy[lower];
        if (const qtFloor* below = m_vFloors[lower]) {
            const double F = below->GetSeismForce(ID);
            m_dLowerSeismFX = F * ratioX;
            m_dLowerSeismFY = F * ratioY;
        }
    }

    // The joints of the tower on the top frame storey carry the moments,
    // line by line of lateral resistance.
    std::vector<double> areas;
    frameTop->GetNodeEArea(ID, nodes, outline, areas);
    seisX.assign(nodes.size(), 0.0);
    seisY.assign(nodes.size(), 0.0);
    windX.assign(nodes.size(), 0.0);
    windY.assign(nodes.size(), 0.0);
    const std::vector<int> carrying = CarryingJoints(nodes, outline, areas, ID);
    std::vector<qtLateralMember> members;
    frameTop->GetLateralMembers(ID, members);
    const std::vector<Axis> axes = CollectAxes(members);
    ShareByAxes(axes, carrying, outline, areas, false, m_dSeismOverturnM, seisX);
    ShareByAxes(axes, carrying, outline, areas, true, m_dSeismOverturnM, seisY);
    ShareByAxes(axes, carrying, outline, areas, false, m_dWindOverturnMX, windX);
    ShareByAxes(axes, carrying, outline, areas, true, m_dWindOverturnMY, windY);
}

void qtTower::DistributeOverturnM(std::vector<qtNode*>& nodes, std::vector<double>& seisX,
                                  std::vector<double>& seisY) {
    m_dSeismOverturnM = 0.0;
    seisX.clear();
    seisY.clear();
    const int f = m_nFrameFloorNum;
    const int n = static_cast<int>(m_vFloors.size());
    qtFloor* frameTop = (f > 0 && f < n) ? m_vFloors[static_cast<size_t>(f - 1)] : nullptr;
    if (!m_nHaveMember || !IsFrame() || !frameTop) {
        nodes.clear();
        return;
    }
    const double frameLevel = frameTop->GetLevelTop();
    for (int k = n - 1; k >= f; --k) {
        const qtFloor* storey = m_vFloors[static_cast<size_t>(k)];
        if (storey)
            m_dSeismOverturnM += storey->GetSeismForce(ID) * (storey->GetLevelTop() - frameLevel);
    }
    std::vector<double> areas;
    frameTop->GetNodeEArea(ID, nodes, areas);
    gePoint2dArray points;
    for (const qtNode* node : nodes)
        points.Add(node ? node->GetJointPt() : gePoint2d::kOrigin);
    seisX.assign(nodes.size(), 0.0);
    seisY.assign(nodes.size(), 0.0);
    std::vector<int> carrying;
    for (size_t i = 0; i < nodes.size(); ++i)
        if (std::fabs(areas[i]) >= xTol::kTolDefault.Length())
            carrying.push_back(static_cast<int>(i));
    ShareOverStorey(carrying, points, areas, false, m_dSeismOverturnM, seisX);
    ShareOverStorey(carrying, points, areas, true, m_dSeismOverturnM, seisY);
}

// ---------------------------------------------------------------- modulus ratio at the transition

double qtTower::GetEModularRatio() const {
    const qtGlobalData* g = DataOwner();
    const double projectRatio = g ? g->GetConstProject().GetEModularRatio() : 3.0;
    const int f = m_nFrameFloorNum;
    if (!IsFrame() || f <= 0 || static_cast<size_t>(f) >= m_vFloors.size())
        return projectRatio;
    const qtFloor* masonry = m_vFloors[static_cast<size_t>(f)];
    const qtFloor* frameTop = m_vFloors[static_cast<size_t>(f - 1)];
    if (!masonry || !frameTop)
        return projectRatio;
    // The masonry of the first storey above the frame: the modulus its walls
    // are laid in, as its stiffness takes it (0 when the storey does not
    // hold the tower).
    const double Em = masonry->GetQTEc(ID);
    // The concrete walls of the top frame storey.
    double Ec = 0.0;
    KiveltFun::GetConcreteStrength(frameTop->GetMatGradeCWall(ID), nullptr, nullptr, nullptr, nullptr, &Ec);
    if (Em == 0.0)
        return projectRatio;
    return Ec / Em;
}
