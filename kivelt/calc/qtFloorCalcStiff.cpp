// Storey stiffness by formula: the stiffness column of each tower's
// wall-direction table from the walls' and columns' stiffnesses, the X and
// Y stiffness of each tower, and the same after a finite-element run.
#include <algorithm>
#include <cmath>
#include <set>
#include <utility>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtCol.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtSmallWall.h"

namespace {

// A concrete wall in a masonry storey counts this many times stiffer than
// masonry.
constexpr double kConcreteWallFactor = 8.0;
// Angle tolerance (rad) by which a table row is the X or the Y direction.
constexpr double kAxisTol = 0.015;

// A rectangular concrete column's shear deformation over its bending: 12 E
// (B^3 H / 12) x 1.2 / (E / 2.4 x B H h^2) = 2.88 B^2 / h^2.
constexpr double kColumnShear = 12.0 * 1.2 * 2.4 / 12.0;

// A column fixed at both ends of a storey h high, in E x mm (times the
// modulus it is the stiffness): bending along its B side with B^3 H and
// along its H side with H^3 B, turned by its rotation; each with its shear
// deformation, 1 + 12 E I kappa / (G A h^2) = 1 + 2.88 B^2 / h^2 for
// concrete (G = E / 2.4, GB 50010-2010 4.1.8; kappa = 1.2), as the
// finite-element route's column members.
void ColumnAxisStiffness(const qtCol& c, double h, double& kx, double& ky) {
    const double h3 = h * h * h;
    const double B = c.GetB(), H = c.GetH();
    const double kb = B * B * B * H / h3 / (1.0 + kColumnShear * B * B / (h * h));
    const double khh = H * H * H * B / h3 / (1.0 + kColumnShear * H * H / (h * h));
    const double co = std::cos(c.GetRotation()), si = std::sin(c.GetRotation());
    kx = kb * co * co + khh * si * si;
    ky = kb * si * si + khh * co * co;
}

// Which of the column directions a direction falls in, as the storey's
// tables take a column (Projection::At): 1 (Y) above 45 and up to 135
// degrees of a half turn, else 0 (X); and how far it lies from that axis.
int ColumnAxisOf(double angle, double& deviation) {
    double a = std::fmod(angle, xAngle::PI);
    if (a < 0.0)
        a += xAngle::PI;
    if (a > xAngle::D45 && a <= xAngle::D45 + xAngle::D90) {
        deviation = std::fabs(a - xAngle::D90);
        return 1;
    }
    deviation = std::min(a, xAngle::PI - a);
    return 0;
}

// How much of a wall's lateral stiffness counts along a direction: |cos|
// of the angle between for a straight wall; for a curved one the mean of
// cos^2 over its tangents along its length (a point of the arc slips along
// its tangent by the cosine of the angle to the direction).
double Along(const qtBigWall& w, double angle, int byFinite) {
    double c1 = 0.0, c2 = 0.0;
    w.DirectionFactors(angle, byFinite, c1, c2);
    return w.IsArcWall() ? c2 : c1;
}

// The lateral stiffness of a set of walls (each with its stiffness) and of
// the columns (kx, ky) in one direction: each wall projected by Along, the
// columns' x stiffness up to 45 degrees and from 135 degrees, their y
// stiffness between.
struct Projection {
    std::vector<std::pair<const qtBigWall*, double>> walls;
    double kcx = 0.0;
    double kcy = 0.0;

    double At(double angle) const {
        double k = 0.0;
        for (const auto& [wall, kw] : walls)
            k += Along(*wall, angle, 0) * kw;
        const double a = angle < 0.0 ? -angle : angle;
        k += a > xAngle::D45 && a <= xAngle::D45 + xAngle::D90 ? kcy : kcx;
        return k;
    }
};

}  // namespace

void qtFloor::CalcKForGDB() {
    // A storey whose walls took finite-element stiffness has its tables from
    // them (CalcFloorStiffAfterModelFea); any other, also one a
    // finite-element run gave the formula, from the formula.
    const qtGlobalData* g = DataOwner();
    if (g && g->IsStoreyStiffnessByFea(this))
        return;
    for (size_t i = 0; i < m_vTowerIDs.size() && i < m_vWallAngAreas.size(); ++i)
        CalcKForGDB(m_vTowerIDs[i], m_vWallAngAreas[i], 1);
    CalcXYStiffness();
}

void qtFloor::CalcKForGDB(int towerID, std::vector<__WallAngArea>& table, int useStored) {
    if (!BHaveTowerID(towerID))
        return;
    Projection p;
    ProjectTower(towerID, useStored, p.walls, p.kcx, p.kcy);
    for (__WallAngArea& row : table)
        row.m_dStiff = p.At(row.m_dAngle);
    // X and Y by the same rule, also for a tower without a wall along an axis
    // (its table then has no 0 or 90 degree row).
    SetStiffX(towerID, p.At(0.0));
    SetStiffY(towerID, p.At(xAngle::D90));
}

void qtFloor::GetFormulaStiffXY(int towerID, double& kx, double& ky) const {
    kx = ky = 0.0;
    if (!BHaveTowerID(towerID))
        return;
    Projection p;
    ProjectTower(towerID, 0, p.walls, p.kcx, p.kcy);
    kx = p.At(0.0);
    ky = p.At(xAngle::D90);
}

void qtFloor::ProjectTower(int towerID, int useStored, std::vector<std::pair<const qtBigWall*, double>>& walls,
                           double& kcx, double& kcy) const {
    walls.clear();
    const qtGlobalData* g = DataOwner();
    const bool bottomFrame = g && g->GetConstProject().GetStructType() == qtProject::kTypeBottomFrame;
    const int nFrame = bottomFrame ? g->GetConstProject().GetFramNum() : 0;
    const int frameStorey = bottomFrame && m_nIndex < nFrame ? 1 : 0;

    // In a frame storey the columns count with their concrete's own modulus
    // (GB 50010-2010 Table 4.1.5), as the concrete walls do.
    double EcCol = 0.0;
    if (frameStorey)
        KiveltFun::GetConcreteStrength(static_cast<float>(GetMatGradeCCol(towerID)), nullptr, nullptr, nullptr,
                                       nullptr, &EcCol);
    for (const qtBigWall& w : m_vBigWalls)
        if (w.GetTowerID() == towerID)
            walls.emplace_back(&w, GetWallLateralStiff(w, useStored));
    double kx = 0.0, ky = 0.0;
    CalcKofColForGDB(towerID, frameStorey, kx, ky);
    // Columns of a masonry storey: the masonry modulus times the project's
    // modulus ratio.
    const double f = frameStorey ? EcCol * KiveltFun::kUnitK1
                                 : GetQTEc(towerID) * KiveltFun::kUnitK1 * GetEModularRatio(towerID);
    kcx = kx * f;
    kcy = ky * f;
}

double qtFloor::GetWallLateralStiff(const qtBigWall& w, int useStored) const {
    const qtGlobalData* g = DataOwner();
    const bool bottomFrame = g && g->GetConstProject().GetStructType() == qtProject::kTypeBottomFrame;
    const int frameStorey = bottomFrame && m_nIndex < g->GetConstProject().GetFramNum() ? 1 : 0;
    if (w.IsConcrete() && frameStorey) {
        // A concrete wall of a frame storey counts with its concrete's own
        // modulus (GB 50010-2010 Table 4.1.5), so the storey's stiffness and
        // its ratio to the masonry above (GB 50011-2010 7.1.8) do not hang on
        // the masonry grade the storey happens to carry.
        double Ec = 0.0;
        KiveltFun::GetConcreteStrength(static_cast<float>(GetMatGradeCWall(w.GetTowerID())), nullptr, nullptr,
                                       nullptr, nullptr, &Ec);
        return w.CalcKForShearV() * Ec * KiveltFun::kUnitK1;
    }
    // The formula's stiffness in kN/m, as qtBigWall::CalcStiffness stores
    // it: the modulus of the wall's masonry (the storey's for a concrete
    // wall) times its relative stiffness.
    double k = w.GetStiffness();
    if (!useStored) {
        double E = !w.IsConcrete() ? KiveltFun::GetMasonryEOfBWall(&w) : 0.0;
        if (!(E > 0.0))
            E = GetQTEc(w.GetTowerID());
        k = E * w.CalcKForShearV() * KiveltFun::kUnitK1;
    }
    return w.IsConcrete() ? k * kConcreteWallFactor : k;
}

void qtFloor::CalcKofColForGDB(int towerID, int allColumns, double& kx, double& ky) const {
    kx = ky = 0.0;
    if (!BHaveTowerID(towerID))
        return;
    const double h = GetHeight(towerID);
    if (!(h > 0.0))
        return;
    // In a frame storey the walls take the frame columns at their joints as
    // flanges (whatever parameter 1108 says: the frame's columns are cast
    // with its walls): such a column is its wall's along the wall's
    // direction and counts on its own only across it. Each column counts
    // once.
    std::set<const qtCol*> inX, inY;
    if (allColumns) {
        for (const qtBigWall& w : m_vBigWalls) {
            std::set<const qtCol*>& in = KiveltFun::IsAcrossWall(w.GetAngle()) ? inY : inX;
            for (const qtSmallWall* s : *w.GetSmallVec()) {
                if (!s)
                    continue;
                std::vector<qtCol*> cols;
                KiveltFun::GetColsFromJoints(GetID(), s->GetJointPtrVector(), cols);
                in.insert(cols.begin(), cols.end());
            }
        }
    }
    for (const qtCol& c : m_vCols) {
        // A column belongs to the tower of its joint; in a masonry storey
        // only a free-standing column (no wall at its joint) counts.
        const qtNode* node = c.GetNode();
        if (!node || node->GetTowerID() != towerID)
            continue;
        if (!allColumns && !node->GetSmallWalls().empty())
            continue;
        double cx = 0.0, cy = 0.0;
        ColumnAxisStiffness(c, h, cx, cy);
        if (!inX.count(&c))
            kx += cx;
        if (!inY.count(&c))
            ky += cy;
    }
    kx /= KiveltFun::kUnitK1;
    ky /= KiveltFun::kUnitK1;
}

void qtFloor::CalcXYStiffness() {
    // A table row on the X or Y axis gives that stiffness; a tower whose
    // table lacks the row keeps the value its stiffness step projected on
    // the axis by the same rule.
    for (size_t i = 0; i < m_vTowerIDs.size() && i < m_vWallAngAreas.size(); ++i) {
        for (const __WallAngArea& row : m_vWallAngAreas[i]) {
            const double a = std::fabs(row.m_dAngle);
            if (a < kAxisTol || std::fabs(a - xAngle::PI) < kAxisTol)
                SetStiffX(m_vTowerIDs[i], row.m_dStiff);
            else if (std::fabs(a - xAngle::D90) < kAxisTol)
                SetStiffY(m_vTowerIDs[i], row.m_dStiff);
        }
    }
}

void qtFloor::NoteFeaFrameColumn(const qtCol* col, double angle, double k) {
    if (!col || m_vCols.empty() || col < m_vCols.data() || col >= m_vCols.data() + m_vCols.size() ||
        !(std::isfinite(k) && k >= 0.0))
        return;
    double dev = 0.0;
    const int axis = ColumnAxisOf(angle, dev);
    FeaFrameColumn& rec = m_mFeaFrameColumns[static_cast<size_t>(col - m_vCols.data())];
    // Along frames on both sides of an axis, the one nearest the axis.
    if (rec.dev[axis] < 0.0 || dev < rec.dev[axis]) {
        rec.dev[axis] = dev;
        rec.k[axis] = k;
    }
}

void qtFloor::CalcFloorStiffAfterModelFea() {
    for (qtBigWall& w : m_vBigWalls)
        w.CalcStiffness(0);
    for (int id : m_vTowerIDs) {
        SetStiffX(id, 0.0);
        SetStiffY(id, 0.0);
    }
    if (!m_vTowerIDs.empty()) {
        // The free columns, each once along X and once along Y by its
        // member's stiffness along the frame nearest that axis, as the
        // formula counts a column (Projection::At): a column met along
        // frames near both axes counted by both would be counted twice in
        // one direction and lost in the other. A column that no frame near
        // an axis meets (a column at the end of a beam along X) takes along
        // that axis the part of its member's stiffness its section gives
        // (the formula's ratio of its two axes), unless a wall at its joint
        // runs along that axis.
        std::vector<double> colX(m_vTowerIDs.size(), 0.0), colY(m_vTowerIDs.size(), 0.0);
        for (const auto& [index, rec] : m_mFeaFrameColumns) {
            if (index >= m_vCols.size())
                continue;
            const qtCol& c = m_vCols[index];
            const qtNode* node = c.GetNode();
            int t = GetTowerIndex(node ? node->GetTowerID() : -1);
            if (t < 0)
                t = 0;
            // A wall at its joint along an axis takes it there (a tie column).
            bool inWall[2] = {false, false};
            if (node)
                for (const qtSmallWall* s : node->GetSmallWalls()) {
                    double dev = 0.0;
                    if (s)
                        inWall[ColumnAxisOf(s->GetAngle(), dev)] = true;
                }
            double k[2] = {rec.k[0], rec.k[1]};
            for (int axis = 0; axis < 2; ++axis) {
                const int other = 1 - axis;
                if (rec.dev[axis] >= 0.0 || inWall[axis] || rec.dev[other] < 0.0)
                    continue;
                const double h = GetHeight(node ? node->GetTowerID() : m_vTowerIDs[0]);
                double fx = 0.0, fy = 0.0;
                if (h > 0.0)
                    ColumnAxisStiffness(c, h, fx, fy);
                const double f[2] = {fx, fy};
                k[axis] = f[other] > 0.0 ? rec.k[other] * f[axis] / f[other] : 0.0;
            }
            colX[static_cast<size_t>(t)] += k[0];
            colY[static_cast<size_t>(t)] += k[1];
        }
        for (size_t t = 0; t < m_vTowerIDs.size(); ++t) {
            SetStiffX(m_vTowerIDs[t], colX[t]);
            SetStiffY(m_vTowerIDs[t], colY[t]);
            if (t < m_vWallAngAreas.size())
                for (__WallAngArea& row : m_vWallAngAreas[t]) {
                    double dev = 0.0;
                    row.m_dStiff += ColumnAxisOf(row.m_dAngle, dev) == 1 ? colY[t] : colX[t];
                }
        }
        for (const qtBigWall& w : m_vBigWalls) {
            int t = GetTowerIndex(w.GetTowerID());
            if (t < 0)
                t = 0;
            const double k = w.GetStiffness();
            if (static_cast<size_t>(t) < m_vWallAngAreas.size())
                for (__WallAngArea& row : m_vWallAngAreas[static_cast<size_t>(t)])
                    row.m_dStiff += Along(w, row.m_dAngle, 1) * k;
            const int id = m_vTowerIDs[static_cast<size_t>(t)];
            SetStiffX(id, GetStiffX(id) + Along(w, 0.0, 1) * k);
            SetStiffY(id, GetStiffY(id) + Along(w, xAngle::D90, 1) * k);
        }
    }
    CalcXYStiffness();
}
