// The storey gravity loads of the whole model and the seismic action of the
// towers by the base-shear method (GB 50011-2010 clause 5.2.1): equivalent
// gravity load 0.85 x sum G (the full G for a single storey), FEk = alpha1 x
// Geq with alpha1 = alpha_max, storey forces Fi = Gi Hi / sum Gj Hj x FEk and
// storey shears summed from the top; the top-storey factor of towers whose
// top storey is small in plan; the tower totals.
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <RUVCad.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvSPara.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloorLoad.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtTowIDPara.h"

namespace {

// The two developer switches, both on at start.
int g_testFlags[2] = {1, 1};

constexpr int kCriterionA = 160201;  // appraisal after the 1995 standard: 0.75 of the action
constexpr int kCriterionB = 160202;  // appraisal for a 40-year service life: 0.88

// Host parameter 313, the maximum seismic influence coefficient.
double HostAlphaMax(const qtProject& project) {
    if (const ruvSParaRecord* r = ruvGetSPara(313)) {
        if (r->type == ruvSParaRecord::kFloat)
            return static_cast<double>(r->fVal);
        if (r->type == ruvSParaRecord::kInt)
            return r->iVal;
    }
    // Without the parameter: the code's value for the project's intensity.
    double alpha = 0.0, rare = 0.0;
    KiveltFun::AlphaMax(project.GetSeismIntensity(), alpha, rare);
    return alpha;
}

}  // namespace

int qtGlobalData::GetTestFlag(int which) {
    return which == 1 || which == 2 ? g_testFlags[which - 1] : 0;
}

void qtGlobalData::SetTestFlag(int which, int value) {
    if (which == 1 || which == 2)
        g_testFlags[which - 1] = value;
}

// ---------------------------------------------------------------- storey loads

void qtGlobalData::CalcLoadOfFloor() {
    if (m_nLoadsBuilt == 1)
        return;
    // Every storey's transferred loads first: each storey's own floor load
    // subtracts those of the storey above.
    qtFloor::CalcAllLoadOfWalls(m_vFloors);
    for (qtFloor& f : m_vFloors)
        f.CalcLoadOfFloor();
    // The roof's live load reaches each storey's walls only when every own
    // floor load above is known.
    for (qtFloor& f : m_vFloors)
        f.CalcWallGeWithoutRoofLive();
}

// ---------------------------------------------------------------- seismic action of the towers

void qtGlobalData::CalcLoadOfTowerNew() {
    if (m_vFloors.empty() || m_vTowers.empty())
        return;
    ResetTowerDKData();
    std::vector<int> T;
    GetTowIDs(T);
    std::vector<int> counts(T.size(), 0);

    const double ground = GetLevelBase() / KiveltFun::kUnitK1;
    const size_t nF = m_vFloors.size();
    std::vector<qtFloorLoad> loads(nF);
    for (size_t i = 0; i < nF; ++i)
        loads[i].SetData(&m_vFloors[i], ground, T);

    // Each tower's gravity share of every storey, through the tower-on-tower
    // tree: a tower that carries towers above shares its storey's load with
    // them.
    for (size_t i = 0; i < nF; ++i) {
        const qtFloor& f = m_vFloors[i];
        for (int t : f.GetTowerIDs()) {
            const qtTowIDPara* node = GetConstTowPara(t, f.GetID());
            if (!node)
                continue;
            const double G = f.GetGe(t);
            std::vector<qtTowIDPara> list(1);
            list[0].SetTowID(node->GetTowID());
            list[0].SetFloorID(0);
            list[0].SetRatio(1.0);
            node->DistributeRatio(list);
            if (G > 0.0)
                loads[i].AddLoadByTowIDParas(G, list);
        }
    }

    double alpha = HostAlphaMax(m_project);
    if (m_project.IsJDJG()) {
        if (m_project.GetAppraiserCriterion() == kCriterionA)
            alpha *= 0.75;
        else if (m_project.GetAppraiserCriterion() == kCriterionB)
            alpha *= 0.88;
    }
    const double slope = m_project.GetSlopAddHeight() / KiveltFun::kUnitK1;

    for (size_t k = 0; k < T.size(); ++k) {
        const int t = T[k];
        const int p = loads.front().GetTowLoadIndex(t);
        int top = static_cast<int>(nF) - 1;
        if (const qtTower* tower = GetTower(t)) {
            const qtFloor* last = tower->GetTopFloor();
            if (last && last->GetIndex() >= 0 && last->GetIndex() < static_cast<int>(nF))
                top = last->GetIndex();
        }
        auto height = [&](size_t j) {
            return loads[j].GetLevel() + (static_cast<int>(j) == top ? slope : 0.0);
        };
        auto gravity = [&](size_t j) {
            const qtTowLoad* l = loads[j].GetTowLoadOfTow(t);
            return l ? l->GetValue(qtTowLoad::kGravity) : 0.0;
        };
        double sumGH = 0.0, sumG = 0.0;
        int count = 0;
        for (size_t j = 0; j <= static_cast<size_t>(top); ++j) {
            const double H = height(j), G = p >= 0 ? gravity(j) : 0.0;
            if (H > 0.0 && G > 0.0) {
                ++count;
                sumGH += G * H;
                sumG += G;
            }
        }
        counts[k] = count;
        if (count > 1)
            sumG *= 0.85;
        // No storey of the tower above ground carries a load: there is no
        // distribution, and the tower gets no seismic force.
        double c = 0.0;
        if (sumGH > 0.0 && std::isfinite(sumGH)) {
            c = sumG * alpha / sumGH;
        } else {
            CString text;
            text.Format(L"第%d塔没有位于地面以上且有重力荷载的楼层，地震作用取0。\n", t + 1);
            CommandFunc::RefPrint(text.GetString(), 1);
        }
        double V = 0.0;
        for (size_t j = nF; j-- > 0;) {
            const double H = height(j);
            const double F = H > 0.0 ? gravity(j) * H * c : 0.0;
            V += F;
            if (qtTowLoad* l = loads[j].GetTowLoadOfTow(t)) {
                l->SetValue(qtTowLoad::kSeismForce, F);
                l->SetValue(qtTowLoad::kShear, V);
            }
        }
    }

    // The storey force and shear of a tower are those of the tower and of
    // every tower it carries.
    for (size_t i = 0; i < nF; ++i) {
        qtFloor& f = m_vFloors[i];
        for (int t : f.GetTowerIDs()) {
            const qtTowIDPara* node = GetConstTowPara(t, f.GetID());
            if (!node)
                continue;
            std::vector<int> set;
            node->GetAllTowIDs(set);
            double F = 0.0, V = 0.0;
            for (int id : set) {
                if (const qtTowLoad* l = loads[i].GetTowLoadOfTow(id)) {
                    F += l->GetValue(qtTowLoad::kSeismForce);
                    V += l->GetValue(qtTowLoad::kShear);
                }
            }
            f.SetSeismForceShear(t, F, V);
        }
    }

    CalcTopSeismFactor();
    for (qtTower& tower : m_vTowers) {
        tower.ResetTopFloorShearByFactor();
        tower.CalcWallAreaVector();
    }

    // Tower totals.
    const qtFloor* groundFloor = GetConstFloor(GetFloorIDOnGround());
    if (!groundFloor)
        groundFloor = &m_vFloors.front();
    for (size_t k = 0; k < m_vTowers.size(); ++k) {
        qtTower& tower = m_vTowers[k];
        const int t = tower.GetID();
        std::vector<int> carried;
        GetTowIDsOnTowByTowIDPara(t, carried);
        if (carried.empty())
            carried.push_back(t);
        double ge = 0.0, wall = 0.0, dead = 0.0, live = 0.0;
        for (const qtFloor& f : m_vFloors) {
            for (int id : carried) {
                if (!f.BHaveTowerID(id))
                    continue;
                double g = 0.0, w = 0.0, d = 0.0, l = 0.0;
                f.GetLoadOfTower(id, g, w, d, l);
                ge += g;
                wall += w;
                dead += d;
                live += l;
            }
        }
        if (k < counts.size() && counts[k] > 1)
            ge *= 0.85;
        tower.SetLoad(ge, wall, dead, live);
        double shear = 0.0;
        if (groundFloor->BHaveTowerID(t)) {
            shear = groundFloor->GetShear(t);
        } else {
            const int g = groundFloor->GetID();
            if (g >= 0 && static_cast<size_t>(g) < nF) {
                if (const qtTowLoad* l = loads[static_cast<size_t>(g)].GetTowLoadOfTow(t))
                    shear = l->GetValue(qtTowLoad::kShear);
            }
        }
        tower.SetShear(shear);
    }
}

void qtGlobalData::CalcTopSeismFactor() {
    std::vector<char> done(m_vTowers.size(), 0);
    for (qtTower& tower : m_vTowers)
        tower.SetTopSeismFactor(1.0);
    if (!m_project.IsTopFlrFactor())
        return;
    for (size_t k = 0; k < m_vTowers.size(); ++k) {
        if (done[k])
            continue;
        const qtFloor* top = m_vTowers[k].GetTopFloor();
        if (!top)
            continue;
        const qtTowIDPara* node = GetConstTowPara(m_vTowers[k].GetID(), top->GetID());
        const qtTowIDPara* parent = node ? node->GetParent() : nullptr;
        if (!parent)
            continue;
        const qtFloor* below = GetConstFloor(parent->GetFloorID());
        if (!below)
            continue;
        const double areaBelow = below->GetRoomAreasOfTower(parent->GetTowID());
        std::vector<int> ids;
        parent->GetAllTowIDs(ids);
        double areaTop = 0.0;
        for (int id : ids)
            areaTop += top->GetRoomAreasOfTower(id);
        if (!(areaBelow > 0.0))
            continue;
        const double f = std::clamp((1.0 - areaTop / areaBelow) * 3.5, 1.0, 3.0);
        for (int id : ids) {
            if (qtTower* t = GetTower(id)) {
                t->SetTopSeismFactor(f);
                done[static_cast<size_t>(id)] = 1;
            }
        }
    }
}
