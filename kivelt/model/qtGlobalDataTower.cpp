// The organisation of the storeys into towers and the queries on the host's
// tower information.
#include <GoxData/goxProjectInfo.h>
#include <ruvSPara.h>
#include <ruvSPre.h>

#include <algorithm>
#include <set>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtBigWall.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"

namespace {

using STow = StructureTowerInfo::STow;

// The host tower numbers of storey number n (from 1), up to the first
// negative entry or the 50th.
std::vector<int> HostTowers(int storeyNo) {
    int buf[50];
    std::fill(std::begin(buf), std::end(buf), -1);
    StructureTowerInfo::GetFzTower(storeyNo, buf, 50);
    std::vector<int> out;
    for (int v : buf) {
        if (v < 1)
            break;
        out.push_back(v);
    }
    return out;
}

int HostInt(int no, int fallback) {
    const ruvSParaRecord* r = ruvGetSPara(no);
    if (!r)
        return fallback;
    return r->type == ruvSParaRecord::kFloat ? static_cast<int>(r->fVal) : r->iVal;
}

}  // namespace

// ---------------------------------------------------------------- organisation

void qtGlobalData::SetTowLinks() {
    std::vector<int> numbers;
    KiveltFun::GetPreTowerIDsFromPre(numbers);
    m_vTowLinks.assign(numbers.size(), qtTowLink());
    m_vTowerIDMap.clear();
    for (size_t i = 0; i < numbers.size(); ++i) {
        const int id = numbers[i] - 1;
        m_vTowerIDMap.emplace_back(id, numbers[i]);
        qtTowLink& link = m_vTowLinks[i];
        link.SetTowID(id);
        KiveltFun::GetTowIDsOnTow(link);
        link.SetDownTowID(-1);
    }
}

int qtGlobalData::SetTowerIDInFloor() {
    int count = 0;
    const bool byTower = m_project.IsCalcByTower() != 0;
    for (size_t i = 0; i < m_vFloors.size(); ++i) {
        qtFloor& f = m_vFloors[i];
        const int index = static_cast<int>(i);  // storey i is host storey i
        if (byTower) {
            std::vector<int> ids;
            for (int n : HostTowers(index + 1)) {
                ids.push_back(n - 1);
                count = std::max(count, n);
            }
            f.SetTowerIDVector(ids);
        } else {
            f.SetTowerIDVector({0});
        }
        f.SetID(index);
        f.SetIndex(index);
    }
    return byTower ? count : 1;
}

void qtGlobalData::ResetTowerFromPro() {
    int base = 0, structType = 0, floorType = 0, fifth = 0, frames = 0;
    double restrictH = 0.0;
    m_project.GetInitTowerInfo(base, restrictH, structType, floorType, fifth, frames);
    for (size_t i = 0; i < m_vTowers.size(); ++i) {
        m_vTowers[i].SetID(static_cast<int>(i));
        m_vTowers[i].SetInfo(base, restrictH, structType, floorType, fifth, frames);
    }
}

void qtGlobalData::ResetTowerFloor() {
    for (qtTower& t : m_vTowers)
        t.ClearFloor();
    for (qtFloor& f : m_vFloors) {
        for (int id : f.GetTowerIDs()) {
            if (id >= 0 && static_cast<size_t>(id) < m_vTowers.size())
                m_vTowers[static_cast<size_t>(id)].AddFloor(&f);
        }
    }
    for (qtTower& t : m_vTowers)
        t.SetLevelBottom();
}

void qtGlobalData::ResetTowerData() {
    SetTowLinks();
    const int count = SetTowerIDInFloor();
    m_vTowers.assign(static_cast<size_t>(std::max(count, 0)), qtTower());
    for (qtTower& t : m_vTowers)
        t.SetDataOwner(this);
    ResetTowerFromPro();
    ResetTowerFloor();
    CalcLongAxisOfTowers();
}

void qtGlobalData::CalcLongAxisOfTowers() {
    // A wall's tower is the one it was converted for; the storeys of the
    // bottom frame count with the masonry above (one building). An arc wall
    // counts by its chord.
    std::vector<std::vector<KiveltFun::PlanWall>> byTower(m_vTowers.size());
    std::vector<KiveltFun::PlanWall> building;
    for (qtFloor& f : m_vFloors) {
        for (const qtBigWall& w : *f.GetBigWallVector()) {
            const KiveltFun::PlanWall line{w.GetStartPt(), w.GetEndPt(), w.GetThick()};
            building.push_back(line);
            const int t = w.GetTowerID();
            if (t >= 0 && static_cast<size_t>(t) < byTower.size())
                byTower[static_cast<size_t>(t)].push_back(line);
        }
    }
    for (size_t t = 0; t < m_vTowers.size(); ++t)
        m_vTowers[t].SetLongAxis(KiveltFun::GetPlanLongAxis(byTower[t], building));
}

double qtGlobalData::GetLongAxisOfTow(int towerID) const {
    return towerID >= 0 && static_cast<size_t>(towerID) < m_vTowers.size()
               ? m_vTowers[static_cast<size_t>(towerID)].GetLongAxis()
               : 0.0;
}

void qtGlobalData::ResetTowerDKData() {
    for (qtTower& t : m_vTowers)
        t.ResetTowerDKData();
}

void qtGlobalData::SetBottomFloor() {
    if (!m_vFloors.empty())
        m_vFloors.front().SetBottomFloor(1);
}

void qtGlobalData::SetDataOwner() {
    for (qtTower& t : m_vTowers)
        t.SetDataOwner(this);
    for (qtFloor& f : m_vFloors)
        f.SetDataOwner(this);
}

void qtGlobalData::SetTowIDParas() {
    m_vTowIDParas.clear();
    if (m_vFloors.empty())
        return;
    std::vector<int> roots;
    if (s_instance && s_instance->m_project.IsCalcByTower())
        KiveltFun::GetTowIDsOfFloor(0, roots);
    else
        GetTowIDs(roots);
    m_vTowIDParas.assign(roots.size(), qtTowIDPara());
    for (size_t i = 0; i < roots.size(); ++i) {
        qtTowIDPara& root = m_vTowIDParas[i];
        root.SetTowID(roots[i]);
        root.SetFloorID(0);
        root.SetRatio(1.0);
        KiveltFun::GetUpTowIDPara(0, root);
        root.ResetParent();
    }
}

void qtGlobalData::AutoGenTowerInfo() {
    if (!s_instance)
        return;
    qtProject& project = s_instance->m_project;
    if (project.IsATowed())
        return;
    StructureTowerInfo::AutoGenExport();
    project.SetATowed();
}

// ---------------------------------------------------------------- queries

int qtGlobalData::IsSameTowsInFloor() const {
    if (m_vFloors.size() < 2)
        return 1;
    std::vector<int> bottom = m_vFloors.front().GetTowerIDs();
    std::sort(bottom.begin(), bottom.end());
    for (const qtFloor& f : m_vFloors) {
        std::vector<int> ids = f.GetTowerIDs();
        std::sort(ids.begin(), ids.end());
        if (ids != bottom)
            return 0;
    }
    return 1;
}

int qtGlobalData::IsAllTowDisconnect() const {
    const int storeys = goxProjectInfo::NumFloor();
    if (storeys < 2)
        return 1;
    std::set<const STow*> records;
    for (int f = 1; f <= storeys; ++f) {
        for (int n : HostTowers(f)) {
            if (const STow* r = StructureTowerInfo::GetSTow(f, n))
                records.insert(r);
        }
    }
    for (const STow* r : records) {
        if (KiveltFun::IsConnectToOtherTow(r, nullptr))
            return 0;
    }
    return 1;
}

int qtGlobalData::IsDisTowUnderBase() const {
    if (!goxProjectInfo::IsProjectLoaded())
        return 1;
    const int storeys = goxProjectInfo::NumFloor();
    const int base = HostInt(106, 0);
    if (base >= storeys)
        return 1;
    for (int f = std::max(base, 0); f < storeys; ++f) {
        for (int n : HostTowers(f + 1)) {
            std::vector<int> on;
            KiveltFun::GetUpFloorTowsOnTow(f, n - 1, on);
            if (on.size() > 1)
                return 0;
        }
    }
    return 1;
}

int qtGlobalData::BHaveTowsUnderOneTow() const {
    if (!goxProjectInfo::IsProjectLoaded())
        return 0;
    const int storeys = goxProjectInfo::NumFloor();
    for (int f = 1; f <= storeys; ++f) {
        for (int n : HostTowers(f)) {
            const STow* r = StructureTowerInfo::GetSTow(f, n);
            if (r && r->towsUnder.size() > 1)
                return 1;
        }
    }
    return 0;
}

const qtTowIDPara* qtGlobalData::GetConstTowPara(int towerID, int storeyID) const {
    for (const qtTowIDPara& root : m_vTowIDParas) {
        if (const qtTowIDPara* node = root.FindPara(towerID, storeyID))
            return node;
    }
    return nullptr;
}

int qtGlobalData::GetTowIDsOnTowFloorByTowIDPara(int towerID, int storeyID, std::vector<int>& out) const {
    out.clear();
    if (const qtTowIDPara* node = GetConstTowPara(towerID, storeyID))
        node->GetAllTowIDs(out);
    return static_cast<int>(out.size());
}

int qtGlobalData::GetTowIDsOnTowByTowIDPara(int towerID, std::vector<int>& out) const {
    out.clear();
    for (const qtFloor& f : m_vFloors) {
        if (GetConstTowPara(towerID, f.GetID()))
            return GetTowIDsOnTowFloorByTowIDPara(towerID, f.GetID(), out);
    }
    return 0;
}

int qtGlobalData::GetTowIDsOnTowByTowLink(int towerID, std::vector<int>& out) const {
    out.clear();
    for (const qtTowLink& link : m_vTowLinks) {
        if (link.GetTowID() == towerID) {
            out = link.GetConstUpTowIDs();
            break;
        }
    }
    return static_cast<int>(out.size());
}

namespace {

// The towers whose storey above counts: with calculation by tower, the
// tower itself and those standing on it higher up (by the tree's shares),
// else the tower alone.
std::vector<int> TowersCarried(const qtGlobalData& g, int storeyID, int towerID) {
    std::vector<int> ids;
    if (!g.GetConstProject().IsCalcByTower()) {
        ids.push_back(towerID);
        return ids;
    }
    const qtTowIDPara* node = g.GetConstTowPara(towerID, storeyID);
    if (!node)
        return ids;
    std::vector<qtTowIDPara> list(1);
    list[0].SetTowID(node->GetTowID());
    list[0].SetRatio(1.0);
    node->DistributeRatio(list);
    // The flat list can name a tower twice (it stands on the tower by two
    // branches of the tree); its wall weight counts once.
    for (const qtTowIDPara& e : list)
        KiveltFun::AddID2Vector(ids, e.GetTowID());
    return ids;
}

}  // namespace

double qtGlobalData::GetUpFloorWallWeight(int storeyID, int towerID) const {
    // The storey above need not hold the tower itself: a podium that is a
    // tower of its own carries the towers standing on it.
    const qtFloor* up = GetConstFloor(storeyID + 1);
    if (!up)
        return 0.0;
    double sum = 0.0;
    for (int id : TowersCarried(*this, storeyID, towerID))
        sum += up->GetWallWeightOfTow(id);
    return sum;
}

double qtGlobalData::GetUpFloorWallWeightAdd(int storeyID, int towerID) const {
    // As GetUpFloorWallWeight.
    const qtFloor* up = GetConstFloor(storeyID + 1);
    if (!up)
        return 0.0;
    double sum = 0.0;
    for (int id : TowersCarried(*this, storeyID, towerID))
        sum += up->GetAddWeightOfTow(id);
    return sum;
}
