#include "kivelt/qtTower.h"

#include <GoxData/goxModelFloor.h>
#include <goxCmdMng/CommandFunc.h>
#include <ruvSPre.h>

#include <algorithm>
#include <cmath>
#include <initializer_list>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtTowIDPara.h"

namespace {

constexpr int kBottomFrame = 10112;
constexpr int kMasonry = 10111;
// A lower storey stiffer than this counts; below it the ratio is 0.
constexpr double kMinStiff = 0.001;

// The project record of the global model (the frame tests read it there).
const qtProject* GlobalProject() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g ? &g->GetConstProject() : nullptr;
}

int GlobalFrameCount() {
    const qtProject* p = GlobalProject();
    return p ? p->GetFramNum() : 0;
}

bool GlobalIsFrameModel() {
    const qtProject* p = GlobalProject();
    return p && p->GetStructType() == kBottomFrame;
}

double Ratio(double up, double down) { return down < kMinStiff ? 0.0 : up / down; }

// GB 50011-2010 7.2.4: the seismic shear of the frame storeys is
// amplified by 1.2 to 1.5, the more the stiffer the storey above them is
// against the frame (ratio r). The factor runs linearly from 1.2 at r = 1.0
// to 1.5 at the largest ratio 7.1.8 permits (KiveltFun::GetGDBMax: 2.5 at
// intensities 6 and 7, 2.0 at 8 with one frame storey; 2.0 and 1.5 above
// two), and is held at 1.2 and 1.5 outside that range.
constexpr double kMinAmplification = 1.2;
constexpr double kMaxAmplification = 1.5;
constexpr double kMinPermittedRatio = 1.0;

double ShearAmplification(double ratio) {
    const double rMax = KiveltFun::GetGDBMax();
    if (!(rMax > kMinPermittedRatio) || !std::isfinite(ratio))
        return kMinAmplification;
    const double t = (ratio - kMinPermittedRatio) / (rMax - kMinPermittedRatio);
    return std::clamp(kMinAmplification + (kMaxAmplification - kMinAmplification) * t, kMinAmplification,
                      kMaxAmplification);
}

// A storey's stiffness along angle for a tower: its table's row; for the X
// or the Y axis with no such row (no wall of the tower along it: a frame
// storey of columns and beams on a skewed grid) the X or Y stiffness its
// stiffness step gave, the one the ratio lines print.
double StiffAlong(const qtFloor& storey, int towerID, double angle) {
    std::vector<__WallAngArea> table;
    storey.GetWallAngAreaVector(towerID, table);
    const double tol = xTol::kTolDefault.Length();
    for (const __WallAngArea& row : table)
        if (std::fabs(row.m_dAngle - angle) < tol)
            return row.m_dStiff;
    const double a = std::fabs(angle);
    if (a < tol || std::fabs(a - xAngle::PI) < tol)
        return storey.GetStiffX(towerID);
    if (std::fabs(a - xAngle::D90) < tol)
        return storey.GetStiffY(towerID);
    return 0.0;
}

}  // namespace

int qtTower::Serialize(CArchive&) {
    CommandFunc::ScriptMessageBox(L"To Del  qtTower::Serialize", 0, -1);
    return 1;
}

void qtTower::GetInfo(int& base, double& restrictH, int& structType, int& floorType, int& fifth, int& frames) const {
    base = m_nBaseFloorNum;
    restrictH = m_dRestrictH;
    structType = m_nStructType;
    floorType = m_nFloorType;
    fifth = m_nValidfloor;
    frames = m_nFrameFloorNum;
}

void qtTower::SetInfo(int base, double restrictH, int structType, int floorType, int fifth, int frames) {
    m_nBaseFloorNum = base;
    m_dRestrictH = restrictH;
    m_nStructType = structType;
    m_nFloorType = floorType;
    m_nValidfloor = fifth;
    m_nFrameFloorNum = frames;
}

void qtTower::GetDKLoad(int& id, double& seisX, double& seisY, double& lowerSeisX, double& lowerSeisY, double& windX,
                        double& windY, double& lowerWindX, double& lowerWindY) const {
    id = ID;
    seisX = m_dSeismFX;
    seisY = m_dSeismFY;
    lowerSeisX = m_dLowerSeismFX;
    lowerSeisY = m_dLowerSeismFY;
    windX = m_dWindFX;
    windY = m_dWindFY;
    lowerWindX = m_dLowerWindFX;
    lowerWindY = m_dLowerWindFY;
}

double qtTower::GetStiffByIndex(int i) const {
    if (i < 0 || static_cast<size_t>(i) >= m_vWallAreas.size())
        return 0.0;
    return m_vWallAreas[static_cast<size_t>(i)].m_dStiff;
}

double qtTower::GetStiffByAngle(double angle) const {
    for (const __WallAngArea& row : m_vWallAreas) {
        if (std::fabs(row.m_dAngle - angle) < xTol::kTolDefault.Length())
            return row.m_dStiff;
    }
    return 0.0;
}

// ---------------------------------------------------------------- storeys

const qtFloor* qtTower::FloorAt(int k) const {
    if (k < 0 || static_cast<size_t>(k) >= m_vFloors.size())
        return nullptr;
    return m_vFloors[static_cast<size_t>(k)];
}

int qtTower::GetBottomFloorID() const {
    const qtFloor* f = GetBottomFloor();
    return f ? f->GetID() : 0;
}

int qtTower::GetTopFloorID() const {
    const qtFloor* f = GetTopFloor();
    return f ? f->GetID() : 0;
}

void qtTower::ResetFloorPtr() {
    qtGlobalData* source = DataOwner();
    if (!source || m_vFloorIDs.empty())
        return;
    m_vFloors.clear();
    for (int id : m_vFloorIDs)
        m_vFloors.push_back(source->GetFloor(id));
    m_vFloorIDs.clear();
}

void qtTower::SetLevelBottom() {
    m_dLevelBottom = 0.0;
    const qtFloor* first = GetBottomFloor();
    if (!first)
        return;
    const qtGlobalData* global = DataOwner();
    const bool byTower = global && global->GetConstProject().IsCalcByTower();
    if (byTower) {
        float level = 0.0f, top = 0.0f;
        StructureTowerInfo::GetTowerQ(first->GetIndex() + 1, ID + 1, level, top);
        m_dLevelBottom = static_cast<double>(level) * KiveltFun::kUnitK1;
        return;
    }
    if (first->GetGoxModelFloor()) {
        m_dLevelBottom = first->GetLevelBottom();
        return;
    }
    // No host storey: the lowest base the tower information gives for the
    // towers of that storey.
    int towers[50];
    std::fill(std::begin(towers), std::end(towers), -1);
    const int n = StructureTowerInfo::GetFzTower(first->GetIndex() + 1, towers, 50);
    bool any = false;
    float least = 0.0f;
    for (int i = 0; i < n && i < 50 && towers[i] >= 1; ++i) {
        float level = 0.0f, top = 0.0f;
        if (!StructureTowerInfo::GetTowerQ(first->GetIndex() + 1, towers[i], level, top))
            continue;
        if (!any || level < least)
            least = level;
        any = true;
    }
    m_dLevelBottom = static_cast<double>(least) * KiveltFun::kUnitK1;
}

void qtTower::ResetTowerDKData() {
    const qtGlobalData* global = DataOwner();
    const bool frameModel = global && global->GetConstProject().IsFrame();
    const qtFloor* bottom = GetBottomFloor();
    if (frameModel && bottom) {
        m_dLevelBottom = bottom->GetLevelBottom();
        m_nFrameFloorNum = global->GetConstProject().GetFramNum() - bottom->GetIndex();
        if (m_nFrameFloorNum > 0) {
            m_nStructType = kBottomFrame;
            return;
        }
    }
    m_nFrameFloorNum = 0;
    // A tower without frame storeys is masonry; of block masonry when the
    // project is (its walls then weigh by the block unit weight, 805).
    m_nStructType = global && global->GetConstProject().IsQKQT() ? qtProject::kTypeBlock : kMasonry;
}

// ---------------------------------------------------------------- bottom frame

int qtTower::IsFrame() const {
    const bool frameModel = GlobalIsFrameModel();
    if (m_vFloors.empty())
        return frameModel ? 1 : 0;
    const qtFloor* first = m_vFloors.front();
    if (!first)
        return 0;
    const int frames = frameModel ? GlobalFrameCount() : 0;
    return first->GetIndex() < frames && m_nFrameFloorNum >= 1 ? 1 : 0;
}

int qtTower::IsOfFrameFloor(int storeyID) const {
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g || !GlobalIsFrameModel())
        return 0;
    const qtFloor* f = g->GetConstFloor(storeyID);
    return f && f->GetIndex() < GlobalFrameCount() ? 1 : 0;
}

int qtTower::IsOfFrameFloor(const qtFloor* storey) const { return storey ? IsOfFrameFloor(storey->GetIndex()) : 0; }

int qtTower::IsFrameUpFloor(int storeyID) const {
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g || !GlobalIsFrameModel())
        return 0;
    const qtFloor* f = g->GetConstFloor(storeyID);
    return f && f->GetIndex() == GlobalFrameCount() ? 1 : 0;
}

int qtTower::IsFrameUpFloor(const qtFloor* storey) const { return storey ? IsFrameUpFloor(storey->GetIndex()) : 0; }

double qtTower::GetGDBX() const {
    const int f = m_nFrameFloorNum;
    if (f < 1 || static_cast<size_t>(f) >= m_vFloors.size())
        return 1.0;
    const qtFloor* up = FloorAt(f);
    const qtFloor* down = FloorAt(f - 1);
    if (!up || !down)
        return 0.0;
    return Ratio(up->GetStiffX(ID), down->GetStiffX(ID));
}

double qtTower::GetGDBY() const {
    const int f = m_nFrameFloorNum;
    if (f < 1 || static_cast<size_t>(f) >= m_vFloors.size())
        return 1.0;
    const qtFloor* up = FloorAt(f);
    const qtFloor* down = FloorAt(f - 1);
    if (!up || !down)
        return 0.0;
    return Ratio(up->GetStiffY(ID), down->GetStiffY(ID));
}

int qtTower::IsGDBChecked() const {
    const int f = m_nFrameFloorNum;
    return m_nHaveMember && m_nStructType == qtProject::kTypeBottomFrame && f >= 1 &&
                   m_vFloors.size() > static_cast<size_t>(f)
               ? 1
               : 0;
}

int qtTower::GDBPasses(int dir, double& ratio) const {
    double kUp = 0.0, kDown = 0.0;
    return GDBPasses(dir, ratio, kUp, kDown);
}

int qtTower::GDBPasses(int dir, double& ratio, double& kUp, double& kDown) const {
    return CheckGDB(dir, false, ratio, kUp, kDown);
}

int qtTower::GDBPassesByFormula(int dir, double& ratio, double& kUp, double& kDown) const {
    return CheckGDB(dir, true, ratio, kUp, kDown);
}

int qtTower::CheckGDB(int dir, bool byFormula, double& ratio, double& kUp, double& kDown) const {
    ratio = kUp = kDown = 0.0;
    const int f = m_nFrameFloorNum;
    if (f < 1 || static_cast<size_t>(f) >= m_vFloors.size())
        return 0;
    // A storey's stiffness in the direction: as the run left it, or by the
    // formula route.
    auto stiffness = [&](const qtFloor& storey) {
        if (!byFormula)
            return dir == 0 ? storey.GetStiffX(ID) : storey.GetStiffY(ID);
        double kx = 0.0, ky = 0.0;
        storey.GetFormulaStiffXY(ID, kx, ky);
        return dir == 0 ? kx : ky;
    };
    const qtFloor* down = FloorAt(f - 1);
    if (!down || !down->BHaveTowerID(ID))
        return 0;
    kDown = stiffness(*down);
    const qtFloor* up = FloorAt(f);
    kUp = up && up->BHaveTowerID(ID) ? stiffness(*up) : 0.0;
    if (kDown < kMinStiff)
        return 0;
    ratio = kUp / kDown;
    return ratio >= kMinPermittedRatio && ratio <= KiveltFun::GetGDBMax() ? 1 : 0;
}

double qtTower::GetGDBByAngle(double angle) const {
    const int f = m_nFrameFloorNum;
    if (!IsFrame() || f < 1)
        return 0.0;
    const size_t n = m_vFloors.size();
    if (n < static_cast<size_t>(f))
        return 0.0;
    if (n == static_cast<size_t>(f))
        return 1.0;
    const qtFloor* up = FloorAt(f);
    const qtFloor* down = FloorAt(f - 1);
    const qtGlobalData* g = DataOwner();
    if (!up || !down || !g)
        return 0.0;
    const qtTowIDPara* node = g->GetConstTowPara(ID, down->GetID());
    if (!node)
        return 0.0;
    // The upper storey of every tower standing on this one counts.
    std::vector<int> ids;
    node->GetAllTowIDs(ids);
    double kUp = 0.0;
    for (int id : ids) {
        if (up->BHaveTowerID(id))
            kUp += StiffAlong(*up, id, angle);
    }
    return Ratio(kUp, StiffAlong(*down, ID, angle));
}

double qtTower::GetGDBByIndex(int i) const {
    const int f = m_nFrameFloorNum;
    if (!IsFrame() || f < 1)
        return 0.0;
    const size_t n = m_vFloors.size();
    if (n < static_cast<size_t>(f) || i < 0 || static_cast<size_t>(i) >= m_vWallAreas.size())
        return 0.0;
    // All storeys frame storeys: no transition, as the form by angle.
    if (n == static_cast<size_t>(f))
        return 1.0;
    const qtFloor* up = FloorAt(f);
    const qtFloor* down = FloorAt(f - 1);
    if (!up || !down)
        return 0.0;
    const double angle = m_vWallAreas[static_cast<size_t>(i)].m_dAngle;
    return Ratio(up->GetStiffByAngle(ID, angle), down->GetStiffByAngle(ID, angle));
}

double qtTower::GetDKShearRatioByIndex(int i) const { return ShearAmplification(GetGDBByIndex(i)); }

double qtTower::GetDKShearRatioByAngle(double angle) const { return ShearAmplification(GetGDBByAngle(angle)); }

double qtTower::GetStuctBottom() const {
    const qtGlobalData* g = DataOwner();
    return g ? g->GetStuctBottom() : 0.0;
}

// ---------------------------------------------------------------- record

namespace {

void StoreDoubles(CArchive& ar, std::initializer_list<double> values) {
    for (double v : values)
        ar << v;
}

}  // namespace

int qtTower::SerializeForCreate(CArchive& ar) {
    if (ar.IsStoring()) {
        qtObject::SerializeForCreate(ar);
        // A table the archive primitive refuses would leave the record
        // without its count: the record fails rather than write a broken file.
        if (!KiveltFun::SerializeWallAngAreaVecForCreat(m_vWallAreas, ar))
            return 0;
        StoreDoubles(ar, {m_dTopSeismFactor, m_dGe, m_dWallWeight, m_dDeadLoad, m_dLiveLoad, m_dShear,
                          m_dSeismOverturnM, m_dSeismFX, m_dSeismFY, m_dStiffX, m_dStiffY, m_dLowerSeismFX,
                          m_dLowerSeismFY});
        ar << m_nBaseFloorNum << m_dRestrictH << m_nFrameFloorNum << m_nStructType << m_nFloorType << m_nValidfloor
           << m_dLevelBottom << m_dReserve;
        // The outline and its four lists are parallel; a list shorter than
        // the outline writes 0 for the points it lacks.
        const int n = m_outline.GetSize();
        ar << n;
        auto at = [](const std::vector<double>& v, int i) {
            return static_cast<size_t>(i) < v.size() ? v[static_cast<size_t>(i)] : 0.0;
        };
        for (int i = 0; i < n; ++i)
            StoreDoubles(ar, {m_outline[i].x, m_outline[i].y, at(m_vSeismFX, i), at(m_vSeismFY, i), at(m_vWindFX, i),
                              at(m_vWindFY, i)});
        StoreDoubles(ar, {m_dWindOverturnMX, m_dWindOverturnMY, m_dWindFX, m_dWindFY, m_dReserve2, m_dLowerWindFX,
                          m_dLowerWindFY});
        // A tower read back and not yet bound still holds its storeys as IDs.
        std::vector<int> ids = m_vFloorIDs;
        if (!m_vFloors.empty()) {
            ids.clear();
            for (const qtFloor* f : m_vFloors)
                ids.push_back(f ? f->GetID() : -1);
        }
        ar << static_cast<int>(ids.size());
        for (int id : ids)
            ar << id;
        for (int i = 0; i < 5; ++i)
            ar << 0;
        for (int i = 0; i < 5; ++i)
            ar << 0.0;
        return 1;
    }

    if (!qtObject::SerializeForCreate(ar))
        return 0;
    if (!KiveltFun::SerializeWallAngAreaVecForCreat(m_vWallAreas, ar))
        return 0;
    ar >> m_dTopSeismFactor >> m_dGe >> m_dWallWeight >> m_dDeadLoad >> m_dLiveLoad >> m_dShear >> m_dSeismOverturnM >>
        m_dSeismFX >> m_dSeismFY >> m_dStiffX >> m_dStiffY >> m_dLowerSeismFX >> m_dLowerSeismFY;
    ar >> m_nBaseFloorNum >> m_dRestrictH >> m_nFrameFloorNum >> m_nStructType >> m_nFloorType >> m_nValidfloor >>
        m_dLevelBottom >> m_dReserve;
    int n = 0;
    ar >> n;
    if (static_cast<unsigned>(n) > kMaxRecordCount)
        return 0;
    // Six doubles a point: a count the file cannot hold ends the file before
    // anything is allocated.
    if (static_cast<unsigned long long>(n) * 48u > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    m_outline.SetSize(n);
    for (auto* list : {&m_vSeismFX, &m_vSeismFY, &m_vWindFX, &m_vWindFY})
        list->assign(static_cast<size_t>(n), 0.0);
    for (int i = 0; i < n; ++i) {
        const size_t k = static_cast<size_t>(i);
        ar >> m_outline[i].x >> m_outline[i].y >> m_vSeismFX[k] >> m_vSeismFY[k] >> m_vWindFX[k] >> m_vWindFY[k];
    }
    ar >> m_dWindOverturnMX >> m_dWindOverturnMY >> m_dWindFX >> m_dWindFY >> m_dReserve2 >> m_dLowerWindFX >>
        m_dLowerWindFY;
    // The tower's outline where a model can have it, its loads and forces
    // what a building can carry, numbers everywhere else.
    {
        using B = qtInputBounds;
        qtReadValues v(L"第%d塔", ID + 1);
        bool ok = v.Bound(B::kForce, m_dGe, L"Ge") && v.Bound(B::kForce, m_dWallWeight, L"墙自重") &&
                  v.Bound(B::kForce, m_dDeadLoad, L"恒载") && v.Bound(B::kForce, m_dLiveLoad, L"活载") &&
                  v.Bound(B::kForce, m_dShear, L"剪力") && v.Bound(B::kForce, m_dSeismFX, L"X向地震作用") &&
                  v.Bound(B::kForce, m_dSeismFY, L"Y向地震作用") &&
                  v.Bound(B::kForce, m_dLowerSeismFX, L"X向地震作用") &&
                  v.Bound(B::kForce, m_dLowerSeismFY, L"Y向地震作用") &&
                  v.Bound(B::kForce, m_dWindFX, L"X向风荷载") && v.Bound(B::kForce, m_dWindFY, L"Y向风荷载") &&
                  v.Bound(B::kForce, m_dLowerWindFX, L"X向风荷载") &&
                  v.Bound(B::kForce, m_dLowerWindFY, L"Y向风荷载") &&
                  v.Bound(B::kCoordinate, m_dLevelBottom, L"底标高") &&
                  v.Finite(m_dTopSeismFactor, L"顶部附加地震作用系数") &&
                  v.Finite(m_dSeismOverturnM, L"地震倾覆弯矩") && v.Finite(m_dWindOverturnMX, L"风倾覆弯矩") &&
                  v.Finite(m_dWindOverturnMY, L"风倾覆弯矩") && v.Finite(m_dStiffX, L"X向刚度") &&
                  v.Finite(m_dStiffY, L"Y向刚度") && v.Finite(m_dRestrictH, L"限高");
        for (int i = 0; ok && i < n; ++i) {
            const size_t k = static_cast<size_t>(i);
            ok = v.Bound(B::kCoordinate, m_outline[i].x, L"轮廓点x") &&
                 v.Bound(B::kCoordinate, m_outline[i].y, L"轮廓点y") &&
                 v.Bound(B::kForce, m_vSeismFX[k], L"楼层X向地震作用") &&
                 v.Bound(B::kForce, m_vSeismFY[k], L"楼层Y向地震作用") &&
                 v.Bound(B::kForce, m_vWindFX[k], L"楼层X向风荷载") &&
                 v.Bound(B::kForce, m_vWindFY[k], L"楼层Y向风荷载");
        }
        if (!ok)
            return 0;
    }
    int m = 0;
    ar >> m;
    if (m < 0 || static_cast<unsigned>(m) > kMaxRecordCount)
        return 0;
    if (static_cast<unsigned long long>(m) * 4u > ar.GetBytesLeft())
        throw CArchiveException(CArchiveException::endOfFile);
    // The IDs wait for ResetFloorPtr; no pointer is made of them before.
    m_vFloors.clear();
    m_vFloorIDs.assign(static_cast<size_t>(m), 0);
    for (int& id : m_vFloorIDs)
        ar >> id;
    int reservedInt = 0;
    double reservedDouble = 0.0;
    for (int i = 0; i < 5; ++i)
        ar >> reservedInt;
    for (int i = 0; i < 5; ++i)
        ar >> reservedDouble;
    m_vNodes.clear();
    return 1;
}
