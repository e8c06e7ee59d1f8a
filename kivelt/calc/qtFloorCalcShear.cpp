// Distribution of the storey seismic shear to the big walls of each tower
// (GB 50011-2010 5.2.6). The storey shear acts along every direction of the
// tower's wall-direction table in turn; along a direction at angle theta a
// wall at angle theta_w works with c = |cos(theta_w - theta)| (a curved wall
// with the mean of |cos| over its tangents along its length, and of cos^2
// where c^2 stands below):
//
//   stiffness weight  K = c x k         (k the wall's lateral stiffness, or
//                                        its plan area on the top frame
//                                        storey under formula stiffness;
//                                        times the modulus ratio for a
//                                        concrete wall)
//   gravity weight    G = c x Ge
//
//   rigid floor       share = V x K / sum(c^2 x k)
//   flexible floor    share = V x G / sum(G)
//   semi-rigid floor  share = (G / sum(G) + K / sum(c^2 x k)) x V / 2
//
// Each wall keeps the largest share over the directions, with that
// direction's angle.
//
// A rule whose weights all vanish along a direction would lose the storey
// shear of that direction. Rather than drop it, the distribution falls back
// to the other weight (gravity load when the walls have no stiffness,
// stiffness when they carry no gravity load) and says so in the command
// window; an unknown diaphragm code is shared by gravity load, also with a
// warning. Shear that no wall can take is reported, never dropped silently.
#include <goxCmdMng/CommandFunc.h>

#include <GoxGeo/xAngle.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtTower.h"

namespace {

// Floor diaphragm codes of the tower parameters.
constexpr int kRigidFloor = 110901;
constexpr int kSemiRigidFloor = 110902;
constexpr int kFlexibleFloor = 110903;

// Wall-stiffness option: stiffness by finite elements.
constexpr int kStiffByFiniteElements = 111201;

// A sum of share weights below this carries no shear.
constexpr double kMinWeightSum = 0.01;

// Concrete area (mm2) a wall needs in the strengthened distribution: above
// it the wall enables a direction, from it on it carries a share.
constexpr double kMinConcreteArea = 10.0;
// Cosine above which a wall counts as lying along a direction there.
constexpr double kAlongCos = 0.8;

enum class ShareRule { kStiffness, kGravity, kMean, kNone };

double Cos(const qtBigWall& w, double theta) { return std::fabs(std::cos(w.GetAngle() - theta)); }

int Degrees(double theta) { return static_cast<int>(std::lround(theta * xAngle::DEGREE)); }

void Warn(const CString& text) { CommandFunc::RefPrint(text.GetString(), 1); }

// What the storey distribution needs of the project and of the run: whether
// the storey's walls took finite-element stiffness (else the formula's, with
// the plan area on the top frame storey).
struct ProjectRules {
    int fe = 0;
    int topFrame = 0;
    int jd5383 = 0;
};

ProjectRules RulesOf(const qtGlobalData* g, const qtFloor& storey) {
    ProjectRules r;
    if (!g)
        return r;
    const qtProject& p = g->GetConstProject();
    const int nFrame = p.IsFrame() ? p.GetFramNum() : 0;
    r.fe = g->IsStoreyStiffnessByFea(&storey) ? 1 : 0;
    r.topFrame = p.IsFrame() && storey.GetIndex() == nFrame - 1 ? 1 : 0;
    r.jd5383 = p.IsJD5383();
    return r;
}

// Stiffness measure of a wall before the cosine: its lateral stiffness, or
// `topFrameMeasure` on the top frame storey under formula stiffness; times
// the modulus ratio for a concrete wall.
double StiffMeasure(const qtBigWall& w, const ProjectRules& rules, double topFrameMeasure, double ratio) {
    double k = rules.fe || !rules.topFrame ? w.GetStiffness() : topFrameMeasure;
    if (w.IsConcrete())
        k *= ratio;
    return k;
}

}  // namespace

bool qtGlobalData::IsStoreyStiffnessByFea(const qtFloor* storey) const {
    // A model read back from its result file has had no stiffness step.
    if (m_nWallStiffMethodUsed == 0)
        return m_project.IsCalcWallStiffByFinite() == kStiffByFiniteElements;
    if (m_nWallStiffMethodUsed != kStiffByFiniteElements)
        return false;
    // A storey the finite-element run gave the formula is the formula's.
    return !storey || std::find(m_vStoreysByFormula.begin(), m_vStoreysByFormula.end(), storey->GetIndex() + 1) ==
                          m_vStoreysByFormula.end();
}

void qtFloor::CalcBigWallShearV() {
    qtGlobalData* g = DataOwner();
    const ProjectRules rules = RulesOf(g, *this);
    std::vector<qtBigWall*> walls;
    std::vector<double> K, G, share;

    for (size_t i = 0; i < m_vTowerIDs.size(); ++i) {
        const int towerID = m_vTowerIDs[i];
        const double ratio = GetEModularRatio(towerID);
        GetBigWallVectorOfTow(towerID, walls);
        for (qtBigWall* w : walls) w->SetShearV(0.0);
        if (walls.empty())
            continue;

        const double V = GetShear(towerID);
        const qtTower* tower = g ? g->GetTower(towerID) : nullptr;
        std::vector<__WallAngArea> rows;
        if (tower)
            tower->GetWallAreaVector(rows);
        if (rows.empty()) {
            if (V > 0.0) {
                CString text;
                text.Format(L"第%d层第%d塔：没有墙体方向表，层剪力%.2fkN未分配到墙。\n", m_nIndex + 1, towerID + 1, V);
                Warn(text);
            }
            continue;
        }

        const int floorType = tower->GetFloorType();
        ShareRule wanted = ShareRule::kGravity;
        if (floorType == kRigidFloor) {
            wanted = ShareRule::kStiffness;
        } else if (floorType == kSemiRigidFloor) {
            wanted = ShareRule::kMean;
        } else if (floorType != kFlexibleFloor) {
            CString text;
            text.Format(L"第%d层第%d塔：楼盖类型%d无法识别，墙剪力按重力荷载代表值分配。\n", m_nIndex + 1, towerID + 1,
                        floorType);
            Warn(text);
        }

        K.assign(walls.size(), 0.0);
        G.assign(walls.size(), 0.0);
        share.assign(walls.size(), 0.0);
        for (const __WallAngArea& row : rows) {
            const double theta = row.m_dAngle;
            double sumK = 0.0, sumG = 0.0;
            for (size_t w = 0; w < walls.size(); ++w) {
                // A curved wall works along the direction by its tangents:
                // the mean |cos| and cos^2 over its length.
                double c = 0.0, c2 = 0.0;
                walls[w]->DirectionFactors(theta, rules.fe, c, c2);
                const double k = StiffMeasure(*walls[w], rules, walls[w]->GetArea(), ratio);
                K[w] = c * k;
                G[w] = c * walls[w]->GetGe();
                // The wall's share acts along the wall: its component along
                // the direction carries the cosine once more.
                sumK += c2 * k;
                sumG += G[w];
            }
            const bool haveK = sumK >= kMinWeightSum;
            const bool haveG = sumG >= kMinWeightSum;

            ShareRule rule = wanted;
            const wchar_t* why = nullptr;
            if (!haveK && !haveG) {
                rule = ShareRule::kNone;
            } else if (rule == ShareRule::kStiffness && !haveK) {
                rule = ShareRule::kGravity;
                why = L"墙体无侧向刚度，墙剪力按重力荷载代表值分配";
            } else if (rule == ShareRule::kGravity && !haveG) {
                rule = ShareRule::kStiffness;
                why = L"墙体无重力荷载代表值，墙剪力按刚度分配";
            } else if (rule == ShareRule::kMean && !haveK) {
                rule = ShareRule::kGravity;
                why = L"墙体无侧向刚度，墙剪力按重力荷载代表值分配";
            } else if (rule == ShareRule::kMean && !haveG) {
                rule = ShareRule::kStiffness;
                why = L"墙体无重力荷载代表值，墙剪力按刚度分配";
            }
            if (V > 0.0 && (why || rule == ShareRule::kNone)) {
                CString text;
                if (rule == ShareRule::kNone)
                    text.Format(L"第%d层第%d塔%d度方向：墙体既无侧向刚度也无重力荷载代表值，层剪力%.2fkN未分配到墙。\n",
                                m_nIndex + 1, towerID + 1, Degrees(theta), V);
                else
                    text.Format(L"第%d层第%d塔%d度方向：%s。\n", m_nIndex + 1, towerID + 1, Degrees(theta), why);
                Warn(text);
            }
            if (rule == ShareRule::kNone)
                continue;

            for (size_t w = 0; w < walls.size(); ++w) {
                switch (rule) {
                case ShareRule::kStiffness: share[w] = V / sumK * K[w]; break;
                case ShareRule::kGravity: share[w] = V / sumG * G[w]; break;
                case ShareRule::kMean: share[w] = (G[w] / sumG + K[w] / sumK) * 0.5 * V; break;
                case ShareRule::kNone: share[w] = 0.0; break;
                }
            }
            // A later direction with an equal share keeps the earlier angle.
            for (size_t w = 0; w < walls.size(); ++w) {
                if (share[w] > walls[w]->GetShearV()) {
                    walls[w]->SetShearV(share[w]);
                    walls[w]->SetMaxShearAng(theta);
                }
            }
        }
    }
}

void qtFloor::CalcBigWallShearVForJDJGHNT() {
    qtGlobalData* g = DataOwner();
    const ProjectRules rules = RulesOf(g, *this);
    std::vector<qtBigWall*> walls;
    std::vector<double> c, H, K;

    for (size_t i = 0; i < m_vTowerIDs.size(); ++i) {
        const int towerID = m_vTowerIDs[i];
        const double ratio = GetEModularRatio(towerID);
        GetBigWallVectorOfTow(towerID, walls);
        if (walls.empty())
            continue;
        const qtTower* tower = g ? g->GetTower(towerID) : nullptr;
        std::vector<__WallAngArea> rows;
        if (tower)
            tower->GetWallAreaVector(rows);
        // No direction leaves the ordinary step's shears in place.
        if (rows.empty())
            continue;

        const double V = GetShear(towerID);
        H.assign(walls.size(), 0.0);
        for (size_t w = 0; w < walls.size(); ++w) H[w] = walls[w]->GetAreaOfHNT(rules.jd5383);
        c.assign(walls.size(), 0.0);
        K.assign(walls.size(), 0.0);

        for (const __WallAngArea& row : rows) {
            const double theta = row.m_dAngle;
            bool enabled = false;
            for (size_t w = 0; w < walls.size(); ++w) {
                c[w] = Cos(*walls[w], theta);
                if (c[w] > kAlongCos && H[w] > kMinConcreteArea)
                    enabled = true;
            }
            if (!enabled)
                continue;

            double sumK = 0.0;
            for (size_t w = 0; w < walls.size(); ++w) {
                K[w] = H[w] >= kMinConcreteArea ? c[w] * StiffMeasure(*walls[w], rules, H[w], ratio) : 0.0;
                sumK += c[w] * K[w];
            }
            // The concrete-area walls cannot take the shear: the walls along
            // the direction keep the shears of the ordinary distribution.
            if (sumK < kMinWeightSum) {
                if (V > 0.0) {
                    CString text;
                    text.Format(L"第%d层第%d塔%d度方向：有混凝土面积的墙体无侧向刚度，墙剪力保留一般分配的结果。\n",
                                m_nIndex + 1, towerID + 1, Degrees(theta));
                    Warn(text);
                }
                continue;
            }

            for (size_t w = 0; w < walls.size(); ++w) {
                if (c[w] > kAlongCos)
                    walls[w]->SetShearV0();
            }
            for (size_t w = 0; w < walls.size(); ++w) {
                const double s = V / sumK * K[w];
                if (s > walls[w]->GetShearV()) {
                    walls[w]->SetShearV(s);
                    walls[w]->SetMaxShearAng(theta);
                }
            }
        }
    }
}

void qtFloor::CalcWallShearV() {
    CalcBigWallShearV();
    for (qtBigWall& w : m_vBigWalls) w.CalcSmallWallShearV();
}

void qtFloor::CalcWallShearVForJDJGHNT() {
    CalcBigWallShearVForJDJGHNT();
    for (qtBigWall& w : m_vBigWalls) w.CalcSmallWallShearVForJDJGHNT();
}
