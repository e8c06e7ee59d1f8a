// The storey's members: the member maps and lookups, the links of the host
// wall segments to the small walls, the walls' towers and mortar types, the
// joints' shares of the small walls, the wall-beam wall ratios, the
// wall-direction tables built from the walls, and the rebinding of every
// member to a reloaded host model.
#include <GoxData.h>
#include <RUVCad.h>
#include <ruvSPre.h>

#include <algorithm>
#include <optional>
#include <cmath>
#include <cstddef>
#include <functional>
#include <memory>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"

namespace {

// Structure type of a masonry building on a bottom frame.
constexpr int kTypeBottomFrame = 10112;
// Start value of the thinnest-wall search (mm).
constexpr double kNoThickness = 100000.0;
// The load diagrams of a tower hang this far below its lowest joint (mm).
constexpr double kBottomCenterDrop = 2000.0;
// Start values of the extent search.
constexpr double kHuge = 1e200;

double Tol() { return xTol::kTolDefault.Length(); }

// Position of p in list (by address); -1 when it points elsewhere.
template <class T>
std::ptrdiff_t PositionIn(const std::vector<T>& list, const T* p) {
    if (!p || list.empty())
        return -1;
    const std::less<const T*> before;
    if (before(p, list.data()) || !before(p, list.data() + list.size()))
        return -1;
    return p - list.data();
}

// Points p, a reference into `from`, at the same position of `to`; null
// past the end of `to`, and for a reference into neither.
template <class T>
void Repoint(T*& p, const std::vector<T>& from, std::vector<T>& to) {
    if (!p)
        return;
    const std::ptrdiff_t k = PositionIn(from, static_cast<const T*>(p));
    if (k < 0) {
        if (PositionIn(to, static_cast<const T*>(p)) < 0)
            p = nullptr;
        return;
    }
    p = static_cast<size_t>(k) < to.size() ? &to[static_cast<size_t>(k)] : nullptr;
}

// The small walls of a list of pointers repointed; the entries that become
// null are dropped, and with them the parallel shares when given.
void RepointList(std::vector<qtSmallWall*>& list, const std::vector<qtSmallWall>& from, std::vector<qtSmallWall>& to,
                 std::vector<double>* shares = nullptr) {
    size_t kept = 0;
    for (size_t i = 0; i < list.size(); ++i) {
        qtSmallWall* p = list[i];
        Repoint(p, from, to);
        if (!p)
            continue;
        list[kept] = p;
        if (shares && i < shares->size())
            (*shares)[kept] = (*shares)[i];
        ++kept;
    }
    list.resize(kept);
    if (shares && shares->size() > kept)
        shares->resize(kept);
}

}  // namespace

// ---------------------------------------------------------------- wall lists

void qtFloor::RelinkWalls(const std::vector<qtBigWall>& fromBig, const std::vector<qtSmallWall>& fromSmall) {
    for (qtBigWall& bw : m_vBigWalls) {
        std::vector<qtSmallWall*>& smalls = *bw.GetSmallVec();
        const size_t before = smalls.size();
        RepointList(smalls, fromSmall, m_vSmallWalls);
        if (smalls.size() != before)
            bw.SetSWallID();
    }
    for (qtSmallWall& sw : m_vSmallWalls) {
        qtBigWall* p = sw.GetBigWall();
        Repoint(p, fromBig, m_vBigWalls);
        sw.SetBigWall(p);
    }
    for (qtPM2QTWall& link : m_vPM2QTWalls) {
        qtBigWall* owner = link.GetBigWall();
        Repoint(owner, fromBig, m_vBigWalls);
        link.SetBigWall(owner);
        std::vector<qtSmallWall*>& smalls = *link.GetSmlWallVec();
        std::vector<qtSmallWall*> walls = smalls;
        std::vector<double> fractions = link.GetFractions();
        RepointList(walls, fromSmall, m_vSmallWalls, &fractions);
        if (walls.size() == smalls.size()) {
            smalls = walls;
            continue;
        }
        // A small wall that is gone takes its fraction with it: the link is
        // made again through its own append, so its two lists stay parallel.
        qtPM2QTWall fresh;
        fresh.SetPMWall(link.GetPMWall());
        fresh.SetID(link.GetID());
        fresh.SetDataOwner(const_cast<qtGlobalData*>(link.GetDataOwner()));
        fresh.SetBigWall(link.GetBigWall());
        double m = 0.0, mu = 0.0;
        link.GetMMU(m, mu);
        fresh.SetMMU(m, mu);
        for (size_t i = 0; i < walls.size(); ++i)
            fresh.AddSmallWall(i < fractions.size() ? fractions[i] : 0.0, walls[i]);
        link = fresh;
    }
    for (qtNode& node : m_vNodes)
        RepointList(node.GetSmallWalls(), fromSmall, m_vSmallWalls, &node.GetShares());
    // The host wall-segment map stays as it is: it names the host's objects.
    RefillWallMaps();
}

void qtFloor::SetBigWallVector(const std::vector<qtBigWall>& walls) {
    std::vector<qtBigWall> old;
    old.swap(m_vBigWalls);
    m_vBigWalls = walls;
    RelinkWalls(old, m_vSmallWalls);
}

void qtFloor::SetSmallWallVector(const std::vector<qtSmallWall>& walls) {
    std::vector<qtSmallWall> old;
    old.swap(m_vSmallWalls);
    m_vSmallWalls = walls;
    RelinkWalls(m_vBigWalls, old);
}

int qtFloor::GetBigWallVectorOfTow(int towerID, std::vector<qtBigWall*>& out) {
    out.clear();
    const int t = GetTowerIndex(towerID);
    if (t < 0)
        return -1;
    for (qtBigWall& w : m_vBigWalls) {
        if (w.GetTowerID() == towerID)
            out.push_back(&w);
    }
    return t;
}

void qtFloor::SetSWallStiff(int i, double k) {
    if (i >= 0 && static_cast<size_t>(i) < m_vSmallWalls.size())
        m_vSmallWalls[static_cast<size_t>(i)].SetStiffness(k);
}

// ---------------------------------------------------------------- maps and lookups

void qtFloor::RefillWallMaps() {
    if (m_nSmallWallsMapped < 0 || !m_pBigWallMap)
        return;
    m_pBigWallMap->clear();
    // The first wall with a key wins. The keys mostly come in rising order:
    // each is tried at the map's end first.
    for (qtBigWall& w : m_vBigWalls)
        m_pBigWallMap->emplace_hint(m_pBigWallMap->end(), w.GetID(), &w);
    m_nSmallWallsMapped = static_cast<std::ptrdiff_t>(m_vSmallWalls.size());
}

void qtFloor::ResetWallMap() {
    if (m_nSmallWallsMapped < 0 || !m_pBigWallMap || !m_pPMWallMap)
        return;
    RefillWallMaps();
    m_pPMWallMap->clear();
    if (!m_pGoxFloor)
        return;
    const int n = m_pGoxFloor->NumWallSeg();
    for (int i = 0; i < n; ++i)
        m_pPMWallMap->emplace_hint(m_pPMWallMap->end(), i, m_pGoxFloor->WallSegAt(i));
}

qtSmallWall* qtFloor::GetSmallWall(int id) const {
    if (id < 0 || id >= m_nSmallWallsMapped || static_cast<size_t>(id) >= m_vSmallWalls.size())
        return nullptr;
    return const_cast<qtSmallWall*>(&m_vSmallWalls[static_cast<size_t>(id)]);
}

qtBigWall* qtFloor::GetBigWall(int id) const {
    if (!m_pBigWallMap)
        return nullptr;
    const auto it = m_pBigWallMap->find(id);
    return it == m_pBigWallMap->end() ? nullptr : it->second;
}

goxWallSeg* qtFloor::GetPMWall(int i) const {
    if (!m_pPMWallMap)
        return nullptr;
    const auto it = m_pPMWallMap->find(i);
    return it == m_pPMWallMap->end() ? nullptr : it->second;
}

qtBeam* qtFloor::GetBeam(int id) {
    if (id >= 0 && static_cast<size_t>(id) < m_vBeams.size() && m_vBeams[static_cast<size_t>(id)].GetID() == id)
        return &m_vBeams[static_cast<size_t>(id)];
    for (qtBeam& b : m_vBeams) {
        if (b.GetID() == id)
            return &b;
    }
    return nullptr;
}

qtBeam* qtFloor::GetBeamByIndex(int i) {
    return i >= 0 && static_cast<size_t>(i) < m_vBeams.size() ? &m_vBeams[static_cast<size_t>(i)] : nullptr;
}

void qtFloor::ResetBWallPtrInSWall() {
    for (qtBigWall& w : m_vBigWalls)
        w.SetWallPtr();
}

int qtFloor::BHaveConcreteMember(int& beamCount, int& columnCount) const {
    beamCount = 0;
    columnCount = 0;
    for (const qtBeam& b : m_vBeams) {
        if (!b.IsQL())
            ++beamCount;
    }
    for (const qtCol& c : m_vCols) {
        if (c.IsConcrete() && !c.IsGouZao())
            ++columnCount;
    }
    return beamCount > 0 || columnCount > 0 ? 1 : 0;
}

int qtFloor::BHaveMemberOfTow(int towerID) const {
    if (GetTowerIndex(towerID) < 0)
        return 0;
    for (const qtBigWall& w : m_vBigWalls) {
        if (w.GetTowerID() == towerID)
            return 1;
    }
    for (const qtCol& c : m_vCols) {
        const int t = c.GetNode() ? c.GetNode()->GetTowerID() : -1;
        if (t == towerID)
            return 1;
    }
    for (const qtBeam& b : m_vBeams) {
        if (b.GetTowerID() == towerID)
            return 1;
    }
    return 0;
}

double qtFloor::GetMinThickConWall(int& id) const {
    double thinnest = kNoThickness;
    id = -1;
    for (const qtSmallWall& w : m_vSmallWalls) {
        if (w.IsConcrete() && w.GetThick() < thinnest) {
            thinnest = w.GetThick();
            id = w.GetID();
        }
    }
    return thinnest;
}

double qtFloor::GetMinThickQTWall(int& id) const {
    double thinnest = kNoThickness;
    id = -1;
    for (const qtSmallWall& w : m_vSmallWalls) {
        if (!w.IsConcrete() && w.GetThick() < thinnest) {
            thinnest = w.GetThick();
            id = w.GetID();
        }
    }
    return thinnest;
}

int qtFloor::GetSWallsBy2Joints(const goxJoint* j1, const goxJoint* j2, std::vector<qtSmallWall*>& out) {
    out.clear();
    if (!j1 || !j2)
        return 0;
    const qtNode* n1 = GetConstNodeByIndex(j1->Index());
    const qtNode* n2 = GetConstNodeByIndex(j2->Index());
    if (!n1 || !n2)
        return 0;
    const qtBigWall* common = n1->GetCommonBigWall(n2);
    if (!common)
        return 0;
    return common->GetSmallWallsBetweenJoints(j1, j2, out) > 0 ? 1 : 0;
}

gePoint2d qtFloor::GetBottomCenter(int towerID) const {
    // Captions and titles hang from this point: a tower without a joint on
    // the storey takes the storey's joints, a storey without joints the
    // origin, so that no caption lands at the far end of the number range.
    const auto anchor = [this](auto&& take) {
        double minX = kHuge, maxX = -kHuge, minY = kHuge;
        for (const qtNode& n : m_vNodes) {
            if (!take(n))
                continue;
            const gePoint2d& p = n.GetJointPt();
            minX = std::min(minX, p.x);
            maxX = std::max(maxX, p.x);
            minY = std::min(minY, p.y);
        }
        return minX <= maxX ? std::optional<gePoint2d>(gePoint2d((minX + maxX) / 2.0, minY - kBottomCenterDrop))
                            : std::nullopt;
    };
    if (const auto p = anchor([towerID](const qtNode& n) { return n.GetTowerID() == towerID; }))
        return *p;
    if (const auto p = anchor([](const qtNode&) { return true; }))
        return *p;
    return gePoint2d(0.0, -kBottomCenterDrop);
}

// ---------------------------------------------------------------- local-compression points

qtLocPress* qtFloor::GetLocPressByID(int i) {
    if (i < 0 || static_cast<size_t>(i) >= m_vLocPress.size())
        return nullptr;
    return &m_vLocPress[static_cast<size_t>(i)];
}

int qtFloor::SetLocPressBlock(const qtLocPress& point) {
    if (point.GetFloorID() != ID)
        return 0;
    // The point at its own position, when that is still the point of its
    // joint; else the first point of the joint.
    qtLocPress* target = GetLocPressByID(point.GetID());
    if (!target || target->GetJoint() != point.GetJoint()) {
        const auto it = std::find_if(m_vLocPress.begin(), m_vLocPress.end(),
                                     [&](const qtLocPress& p) { return p.GetJoint() == point.GetJoint(); });
        target = it != m_vLocPress.end() ? &*it : nullptr;
    }
    if (!target)
        return 0;
    target->SetBlockData(point);
    return 1;
}

// ---------------------------------------------------------------- host wall-segment links

void qtFloor::ResetPM2QtWallVec() { ResetPM2QtWallVec(true); }

void qtFloor::LinkWallsToSegments() {
    for (qtSmallWall& w : m_vSmallWalls)
        w.SetPM2QTWallData(m_vPM2QTWalls);
    for (qtBigWall& w : m_vBigWalls)
        w.SetBigWallInPM2QTWall(m_vPM2QTWalls);
}

void qtFloor::ResetPM2QtWallVec(bool withWalls) {
    m_vPM2QTWalls.clear();
    if (!m_pGoxFloor)
        return;
    const int n = m_pGoxFloor->NumWallSeg();
    if (n <= 0)
        return;
    m_vPM2QTWalls.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        qtPM2QTWall& link = m_vPM2QTWalls[static_cast<size_t>(i)];
        link.SetPMWall(m_pGoxFloor->WallSegAt(i));
        link.SetID(i);
    }
    if (withWalls)
        LinkWallsToSegments();

    // Grades: the segment's own, else the storey's of its first tower. A
    // segment without either of its own grades (the host gives no value:
    // kind 0) takes both of the storey's; its own M0 (fresh mortar) is a
    // grade.
    const double storeyM = m_vGradeM.empty() ? 0.0 : m_vGradeM.front();
    const double storeyMU = m_vGradeMU.empty() ? 0.0 : m_vGradeMU.front();
    for (qtPM2QTWall& link : m_vPM2QTWalls) {
        double m = 0.0, mu = 0.0;
        int kindM = 0, kindMU = 0;
        if (const goxWallSeg* seg = link.GetPMWall()) {
            int count = 0, other = 0;
            kindM = 1;
            ruvGetLayerProperty(seg->ID(), L"qtsjqd", &count, &other, &m, &kindM);
            kindMU = 1;
            ruvGetLayerProperty(seg->ID(), L"qtsjktqd", &count, &other, &mu, &kindMU);
        }
        if (kindM != kRuvPropDouble || kindMU != kRuvPropDouble || std::fabs(mu) < Tol()) {
            m = storeyM;
            mu = storeyMU;
        }
        link.SetMMU(m, mu);
    }
}

qtPM2QTWall* qtFloor::GetPM2QTWall(int i) {
    return i >= 0 && static_cast<size_t>(i) < m_vPM2QTWalls.size() ? &m_vPM2QTWalls[static_cast<size_t>(i)] : nullptr;
}

int qtFloor::GetBigWallIDByPMWallID(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_vPM2QTWalls.size())
        return 0;
    return m_vPM2QTWalls[static_cast<size_t>(i)].GetBigWallID();
}

void qtFloor::GetSmallWallIDByPMWallID(int i, std::vector<int>& out) const {
    out.clear();
    if (i < 0 || static_cast<size_t>(i) >= m_vPM2QTWalls.size())
        return;
    m_vPM2QTWalls[static_cast<size_t>(i)].GetSmallWallIDs(out);
}

namespace {

// The first link holding seg: the link at the segment's host index when it
// holds it (the links are in host order), else the first in list order.
template <class Links>
auto FindLink(Links& links, const goxWallSeg* seg) -> decltype(&links[0]) {
    if (!seg)
        return nullptr;
    const int i = seg->Index();
    if (i >= 0 && static_cast<size_t>(i) < links.size() && links[static_cast<size_t>(i)].GetPMWall() == seg) {
        bool earlier = false;
        for (size_t k = 0; k < static_cast<size_t>(i) && !earlier; ++k)
            earlier = links[k].GetPMWall() == seg;
        if (!earlier)
            return &links[static_cast<size_t>(i)];
    }
    for (auto& link : links) {
        if (link.GetPMWall() == seg)
            return &link;
    }
    return nullptr;
}

}  // namespace

int qtFloor::GetBigWallIDByPMWallPtr(const goxWallSeg* seg) const {
    const qtPM2QTWall* link = FindLink(m_vPM2QTWalls, seg);
    return link ? link->GetBigWallID() : -1;
}

void qtFloor::GetSmallWallIDByPMWallPtr(const goxWallSeg* seg, std::vector<int>& out) const {
    out.clear();
    if (const qtPM2QTWall* link = FindLink(m_vPM2QTWalls, seg))
        link->GetSmallWallIDs(out);
}

void qtFloor::GetSWallIDLenOfPMWall(int i, int& id1, double& len1, int& id2, double& len2, int side) const {
    if (i < 0 || static_cast<size_t>(i) >= m_vPM2QTWalls.size())
        return;
    m_vPM2QTWalls[static_cast<size_t>(i)].GetSWallIDLen(id1, len1, id2, len2, side);
}

void qtFloor::GetSWallIDOfFloorLenOfPMWall(int i, int& id1, double& len1, int& id2, double& len2, int side) const {
    if (i < 0 || static_cast<size_t>(i) >= m_vPM2QTWalls.size())
        return;
    m_vPM2QTWalls[static_cast<size_t>(i)].GetSWallIDOfFloorLen(id1, len1, id2, len2, side);
}

void qtFloor::GetPMWallMMU(int i, double& M, double& MU) const {
    M = 0.0;
    MU = 0.0;
    if (i >= 0 && static_cast<size_t>(i) < m_vPM2QTWalls.size())
        m_vPM2QTWalls[static_cast<size_t>(i)].GetMMU(M, MU);
}

void qtFloor::GetSWallsByPMWallIDs(const std::vector<int>& positions, std::vector<qtSmallWall*>& out) {
    out.clear();
    for (int i : positions) {
        if (i < 0 || static_cast<size_t>(i) >= m_vPM2QTWalls.size())
            continue;
        for (qtSmallWall* w : *m_vPM2QTWalls[static_cast<size_t>(i)].GetSmlWallVec()) {
            if (w && std::find(out.begin(), out.end(), w) == out.end())
                out.push_back(w);
        }
    }
}

// ---------------------------------------------------------------- towers and mortar of the walls

void qtFloor::SetTowerIDofWall() {
    const qtGlobalData* owner = DataOwner();
    if (!owner || !owner->GetConstProject().IsCalcByTower()) {
        for (qtBigWall& w : m_vBigWalls)
            w.SetTowerID(0);
        return;
    }
    for (qtBigWall& w : m_vBigWalls) {
        const goxCntWall* cnt = w.GetCntWallPtr();
        if (!cnt || cnt->NumJoint() < 1 || !cnt->FirstJoint())
            continue;
        const int n = StructureTowerInfo::GetJDTower(m_nIndex + 1, cnt->FirstJoint()->ID());
        if (n >= 1)
            w.SetTowerID(n - 1);
    }
}

void qtFloor::SetMortarTypeOfWall() {
    for (qtBigWall& w : m_vBigWalls) {
        const int t = GetTowerIndex(w.GetTowerID());
        if (t >= 0 && static_cast<size_t>(t) < m_vNotMixMor.size())
            w.SetMortarType(m_vNotMixMor[static_cast<size_t>(t)], 1);
    }
}

// ---------------------------------------------------------------- small walls at the joints

void qtFloor::SetSmallWallIDofNode() {
    for (qtSmallWall& w : m_vSmallWalls)
        w.SetSmallWallIDofNode(m_vNodes);
}

// ---------------------------------------------------------------- wall-beam walls

void qtFloor::SetQLWallSeismRatio(const std::vector<double>& ratios) {
    const qtGlobalData* owner = DataOwner();
    if (!owner)
        return;
    const qtProject& project = owner->GetConstProject();
    if (project.GetStructType() != kTypeBottomFrame || project.GetFramNum() <= 0 || m_nIndex != project.GetFramNum())
        return;
    auto list = std::make_unique<std::vector<double>>(ratios);
    list->resize(m_vPM2QTWalls.size(), 0.0);
    m_pQLWallSeismRatios = std::move(list);
}

void qtFloor::SetQLWallSeismRatio(const double* ratios) {
    const qtGlobalData* owner = DataOwner();
    if (!owner || !ratios)
        return;
    const qtProject& project = owner->GetConstProject();
    if (project.GetStructType() != kTypeBottomFrame || project.GetFramNum() <= 0 || m_nIndex != project.GetFramNum())
        return;
    m_pQLWallSeismRatios = std::make_unique<std::vector<double>>(ratios, ratios + m_vPM2QTWalls.size());
}

double qtFloor::GetQLWallSeismRatioByID(int i) const {
    if (!m_pQLWallSeismRatios || i < 0 || static_cast<size_t>(i) >= m_pQLWallSeismRatios->size() ||
        m_pQLWallSeismRatios->size() != m_vPM2QTWalls.size())
        return 1.0;
    return (*m_pQLWallSeismRatios)[static_cast<size_t>(i)];
}

// ---------------------------------------------------------------- wall-direction tables of the walls

void qtFloor::CalcWallAngArea() {
    if (m_vTowerIDs.empty())
        return;
    if (m_vWallAngAreas.size() != m_vTowerIDs.size()) {
        m_vWallAngAreas.clear();
        m_vWallAngAreas.resize(m_vTowerIDs.size());
    }
    KiveltFun::InitWallAngAreaVector(m_vTowerIDs.size(), m_vWallAngAreas);
    for (const qtBigWall& w : m_vBigWalls) {
        const int t = GetTowerIndex(w.GetTowerID());
        if (t >= 0 && static_cast<size_t>(t) < m_vWallAngAreas.size())
            KiveltFun::AddWallAngAreaToVector(w.GetAngle(), w.GetArea(), m_vWallAngAreas[static_cast<size_t>(t)]);
    }
    KiveltFun::Del0AreaWallAng(m_vWallAngAreas);
}

void qtFloor::ResetWallAngArea(int towerID, const std::vector<__WallAngArea>& table) {
    const int t = GetTowerIndex(towerID);
    if (t < 0 || static_cast<size_t>(t) >= m_vWallAngAreas.size())
        return;
    std::vector<__WallAngArea>& own = m_vWallAngAreas[static_cast<size_t>(t)];
    own = table;
    for (__WallAngArea& row : own) {
        row.m_dArea = 0.0;
        row.m_dStiff = 0.0;
    }
    std::vector<qtBigWall*> walls;
    GetBigWallVectorOfTow(towerID, walls);
    for (const qtBigWall* w : walls)
        KiveltFun::AddWallAreaToVector(w->GetAngle(), w->GetArea(), own);
}

// ---------------------------------------------------------------- rebinding to the host model

void qtFloor::ResetGoxModelPtr() {
    m_pGoxFloor = goxProjectInfo::FloorAt(ID);
    if (!m_pGoxFloor)
        return;
    m_pGoxFloor->RequestData(0x3ff7);
    for (qtBigWall& w : m_vBigWalls)
        w.ResetGoxModelPtr(m_pGoxFloor);
    for (qtSmallWall& w : m_vSmallWalls)
        w.ResetGoxModelPtr(m_pGoxFloor);
    for (qtNode& n : m_vNodes)
        n.SetData(n.GetID(), m_pGoxFloor->JointMainAt(n.GetID()), n.GetFloorNum(), n.GetTowerID());
    for (qtBeam& b : m_vBeams)
        b.SetGoxBeam(m_pGoxFloor->BeamSegMainAt(b.GetCntBeamID()));
    for (qtPM2QTWall& l : m_vPM2QTWalls)
        l.ResetGoxModelPtr(m_pGoxFloor);
    // Columns through their joints.
    for (int i = 0; i < m_pGoxFloor->NumColSeg(); ++i) {
        goxColSeg* col = m_pGoxFloor->ColSegAt(i);
        const goxJoint* j = col ? col->Joint() : nullptr;
        if (!j || j->Index() < 0 || static_cast<size_t>(j->Index()) >= m_vNodes.size())
            continue;
        if (qtCol* c = m_vNodes[static_cast<size_t>(j->Index())].GetCol())
            c->SetGoxColOnlyPtr(col);
    }
}
