#include "kivelt/qtFloor.h"

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <GoxGeo.h>
#include <RUVCad.h>
#include <Tivon.h>
#include <goxCmdMng/CommandFunc.h>

#include <cmath>
#include <cstddef>
#include <functional>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"

namespace {

// The host's construction-quality codes 110201 to 110203 (grades A to C)
// less this give the library's class 1 to 3.
constexpr int kQualityBase = 110200;
constexpr int kQualityB = 110202;

}  // namespace

// ---------------------------------------------------------------- lifecycle

qtFloor::qtFloor() = default;

qtFloor::~qtFloor() = default;

qtFloor::qtFloor(const qtFloor& other)
    : qtObject(other),
      m_vNodes(other.m_vNodes),
      m_vCols(other.m_vCols),
      m_vBeams(other.m_vBeams),
      m_vBigWalls(other.m_vBigWalls),
      m_vSmallWalls(other.m_vSmallWalls),
      m_vPM2QTWalls(other.m_vPM2QTWalls),
      m_vLocPress(other.m_vLocPress),
      m_nIndex(other.m_nIndex),
      m_nBottom(other.m_nBottom),
      m_vHeight(other.m_vHeight),
      m_vWallWeight(other.m_vWallWeight),
      m_vDeadLoad(other.m_vDeadLoad),
      m_vLiveLoad(other.m_vLiveLoad),
      m_vTransDeadLoad(other.m_vTransDeadLoad),
      m_vTransLiveLoad(other.m_vTransLiveLoad),
      m_vSeismForce(other.m_vSeismForce),
      m_vShear(other.m_vShear),
      m_vGe(other.m_vGe),
      m_vStiffX(other.m_vStiffX),
      m_vStiffY(other.m_vStiffY),
      m_vFloorArea(other.m_vFloorArea),
      m_vAddWeight(other.m_vAddWeight),
      m_vNotMixMor(other.m_vNotMixMor),
      m_vGradeM(other.m_vGradeM),
      m_vGradeMU(other.m_vGradeMU),
      m_vGradeCb(other.m_vGradeCb),
      m_vGradeCBeam(other.m_vGradeCBeam),
      m_vGradeCCol(other.m_vGradeCCol),
      m_vGradeCWall(other.m_vGradeCWall),
      m_vWallAngAreas(other.m_vWallAngAreas),
      m_nReserved(other.m_nReserved),
      m_vTowerIDs(other.m_vTowerIDs),
      m_pGoxFloor(other.m_pGoxFloor),
      m_vvJDWallArea(other.m_vvJDWallArea),
      m_vvJDKsio0(other.m_vvJDKsio0),
      m_dJDLambda(other.m_dJDLambda),
      m_vJDTower(other.m_vJDTower),
      m_vvJDBeta(other.m_vvJDBeta),
      m_vvJDBetaC(other.m_vvJDBetaC),
      m_vvJGEta(other.m_vvJGEta),
      m_vvJGBetaS(other.m_vvJGBetaS) {
    m_nMatType = other.m_nMatType;
    CopyOwned(other);
    RelinkMembers(other);
    RelinkWalls(other.m_vBigWalls, other.m_vSmallWalls);
}

qtFloor& qtFloor::operator=(const qtFloor& other) {
    if (this == &other)
        return *this;
    qtObject::operator=(other);
    m_nIndex = other.m_nIndex;
    m_nBottom = other.m_nBottom;
    m_vHeight = other.m_vHeight;
    m_vWallWeight = other.m_vWallWeight;
    m_vDeadLoad = other.m_vDeadLoad;
    m_vLiveLoad = other.m_vLiveLoad;
    m_vTransDeadLoad = other.m_vTransDeadLoad;
    m_vTransLiveLoad = other.m_vTransLiveLoad;
    m_vSeismForce = other.m_vSeismForce;
    m_vShear = other.m_vShear;
    m_vGe = other.m_vGe;
    m_vStiffX = other.m_vStiffX;
    m_vStiffY = other.m_vStiffY;
    m_vFloorArea = other.m_vFloorArea;
    m_vAddWeight = other.m_vAddWeight;
    m_vNotMixMor = other.m_vNotMixMor;
    m_vGradeM = other.m_vGradeM;
    m_vGradeMU = other.m_vGradeMU;
    m_vGradeCb = other.m_vGradeCb;
    m_vGradeCBeam = other.m_vGradeCBeam;
    m_vGradeCCol = other.m_vGradeCCol;
    m_vGradeCWall = other.m_vGradeCWall;
    m_vWallAngAreas = other.m_vWallAngAreas;
    m_nMatType = other.m_nMatType;
    m_nReserved = other.m_nReserved;
    m_vTowerIDs = other.m_vTowerIDs;
    m_pGoxFloor = other.m_pGoxFloor;
    m_vvJDWallArea = other.m_vvJDWallArea;
    m_vvJDKsio0 = other.m_vvJDKsio0;
    m_dJDLambda = other.m_dJDLambda;
    m_vJDTower = other.m_vJDTower;
    m_vvJDBeta = other.m_vvJDBeta;
    m_vvJDBetaC = other.m_vvJDBetaC;
    m_vvJGEta = other.m_vvJGEta;
    m_vvJGBetaS = other.m_vvJGBetaS;
    m_vNodes = other.m_vNodes;
    m_vCols = other.m_vCols;
    m_vBeams = other.m_vBeams;
    m_vBigWalls = other.m_vBigWalls;
    m_vSmallWalls = other.m_vSmallWalls;
    m_vPM2QTWalls = other.m_vPM2QTWalls;
    m_vLocPress = other.m_vLocPress;
    CopyOwned(other);
    RelinkMembers(other);
    RelinkWalls(other.m_vBigWalls, other.m_vSmallWalls);
    return *this;
}

void qtFloor::CopyOwned(const qtFloor& other) {
    m_pQLWallSeismRatios.reset(other.m_pQLWallSeismRatios
                                   ? new std::vector<double>(*other.m_pQLWallSeismRatios)
                                   : nullptr);
    // The host segments are the host's: their map can be copied. The wall
    // maps point into the source's own wall lists and start empty here.
    m_pPMWallMap.reset(other.m_pPMWallMap ? new std::map<int, goxWallSeg*>(*other.m_pPMWallMap) : nullptr);
    m_nSmallWallsMapped = other.m_nSmallWallsMapped < 0 ? -1 : 0;
    m_pBigWallMap.reset(other.m_pBigWallMap ? new std::map<int, qtBigWall*>() : nullptr);
    m_pFeaFrames.reset();
}

namespace {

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

}  // namespace

void qtFloor::RelinkMembers(const qtFloor& source) {
    for (qtNode& n : m_vNodes) {
        const std::ptrdiff_t k = PositionIn(source.m_vCols, static_cast<const qtCol*>(n.GetCol()));
        if (k >= 0)
            n.SetCol(&m_vCols[static_cast<size_t>(k)]);
    }
    for (qtCol& c : m_vCols) {
        const std::ptrdiff_t k = PositionIn(source.m_vNodes, static_cast<const qtNode*>(c.GetNode()));
        if (k >= 0)
            c.SetNode(&m_vNodes[static_cast<size_t>(k)]);
    }
}

int qtFloor::Serialize(CArchive&) {
    CommandFunc::ScriptMessageBox(L"To Del  qtFloor::Serialize", 0, -1);
    return 1;
}

void qtFloor::SetDataOwner(qtGlobalData* owner) {
    m_pOwner = owner;
    for (qtBigWall& w : m_vBigWalls)
        w.SetDataOwner(owner);
    for (qtSmallWall& w : m_vSmallWalls)
        w.SetDataOwner(owner);
    for (qtNode& n : m_vNodes)
        n.SetDataOwner(owner);
    for (qtCol& c : m_vCols)
        c.SetDataOwner(owner);
    for (qtBeam& b : m_vBeams)
        b.SetDataOwner(owner);
    for (qtPM2QTWall& l : m_vPM2QTWalls)
        l.SetDataOwner(owner);
}

// ---------------------------------------------------------------- members

qtNode* qtFloor::GetNodeByIndex(int i) {
    return i >= 0 && static_cast<size_t>(i) < m_vNodes.size() ? &m_vNodes[static_cast<size_t>(i)] : nullptr;
}

const qtNode* qtFloor::GetConstNodeByIndex(int i) const {
    return i >= 0 && static_cast<size_t>(i) < m_vNodes.size() ? &m_vNodes[static_cast<size_t>(i)] : nullptr;
}

qtCol* qtFloor::GetColByNodeID(int i) const {
    const qtNode* n = GetConstNodeByIndex(i);
    return n ? n->GetCol() : nullptr;
}

qtCol* qtFloor::GetColAt(int i) {
    return i >= 0 && static_cast<size_t>(i) < m_vCols.size() ? &m_vCols[static_cast<size_t>(i)] : nullptr;
}

const qtCol* qtFloor::GetColAt(int i) const {
    return i >= 0 && static_cast<size_t>(i) < m_vCols.size() ? &m_vCols[static_cast<size_t>(i)] : nullptr;
}

void qtFloor::Init() {
    m_nBottom = 0;
    m_nSmallWallsMapped = 0;
    m_pBigWallMap = std::make_unique<std::map<int, qtBigWall*>>();
    m_pPMWallMap = std::make_unique<std::map<int, goxWallSeg*>>();
}


int qtFloor::GetStdFlrIndex() const { return m_pGoxFloor ? m_pGoxFloor->StdFlrNo() : 0; }
double qtFloor::GetLevelTop() const { return m_pGoxFloor ? m_pGoxFloor->LevelTop() : 0.0; }
double qtFloor::GetLevelBottom() const { return m_pGoxFloor ? m_pGoxFloor->LevelBottom() : 0.0; }

// ---------------------------------------------------------------- towers

int qtFloor::GetTowerIndex(int towerID) const {
    for (size_t i = 0; i < m_vTowerIDs.size(); ++i) {
        if (m_vTowerIDs[i] == towerID)
            return static_cast<int>(i);
    }
    return -1;
}

void qtFloor::ResizeTowerLists() {
    const size_t n = m_vTowerIDs.size();
    for (auto* list : {&m_vHeight, &m_vWallWeight, &m_vDeadLoad, &m_vLiveLoad, &m_vTransDeadLoad, &m_vTransLiveLoad,
                       &m_vSeismForce, &m_vShear, &m_vGe, &m_vStiffX, &m_vStiffY, &m_vFloorArea, &m_vAddWeight,
                       &m_vGradeCBeam, &m_vGradeCCol, &m_vGradeCWall})
        list->resize(n, 0.0);
    m_vNotMixMor.resize(n, 0);
    m_vGradeM.resize(n, qtMatGrade::kDefaultM);
    m_vGradeMU.resize(n, qtMatGrade::kDefaultMu);
    m_vGradeCb.resize(n, qtMatGrade::kDefaultCb);
    m_vWallAngAreas.resize(n);
}

void qtFloor::InitParaOfTower() {
    const size_t n = m_vTowerIDs.size();
    for (auto* list : {&m_vHeight, &m_vWallWeight, &m_vDeadLoad, &m_vLiveLoad, &m_vTransDeadLoad, &m_vTransLiveLoad,
                       &m_vSeismForce, &m_vShear, &m_vGe, &m_vStiffX, &m_vStiffY, &m_vFloorArea, &m_vAddWeight,
                       &m_vGradeM, &m_vGradeMU, &m_vGradeCb, &m_vGradeCBeam, &m_vGradeCCol, &m_vGradeCWall})
        list->assign(n, 0.0);
    m_vNotMixMor.assign(n, 0);
    m_vWallAngAreas.assign(n, std::vector<__WallAngArea>());
}

void qtFloor::ResetParaOfTower() {
    InitParaOfTower();
    if (m_vTowerIDs.empty()) {
        m_vTowerIDs.push_back(1);
        InitParaOfTower();
    }

    double height = 0.0, bottom = 0.0;
    ruvGetLayerBT(&height, &bottom);
    // Concrete grades in tenths: [4] columns, [5] beams, [6] walls.
    double gradeCol = 0.0, gradeBeam = 0.0, gradeWall = 0.0;
    int* block = nullptr;
    ruvGetLayerPara(&block);
    if (block && kRuvLayerParaSize > 6) {
        gradeCol = block[4] / 10.0;
        gradeBeam = block[5] / 10.0;
        gradeWall = block[6] / 10.0;
    }

    // Each tower its own grade record; a list of one record per storey (the
    // host model's) serves every tower of the storey.
    const qtGlobalData* owner = DataOwner();
    for (size_t i = 0; i < m_vTowerIDs.size(); ++i) {
        qtMatGrade grade;
        grade.SetData(m_nIndex, 0, qtMatGrade::kDefaultM, qtMatGrade::kDefaultMu, qtMatGrade::kDefaultCb,
                      qtMatGrade::kDefaultMortarType);
        if (owner)
            KiveltFun::GetQTMatGrade(grade, m_nIndex, m_vTowerIDs[i], owner->GetConstProject().GetMatGrades());
        m_vHeight[i] = height;
        m_vGradeM[i] = grade.GetGradeM();
        m_vGradeMU[i] = grade.GetGradeMu();
        m_vGradeCb[i] = grade.GetGradeCb();
        m_vNotMixMor[i] = grade.GetMortarType();
        m_vGradeCWall[i] = gradeWall;
        m_vGradeCBeam[i] = gradeBeam;
        m_vGradeCCol[i] = gradeCol;
    }
}

// ---------------------------------------------------------------- per-tower values

double qtFloor::Get(const std::vector<double>& list, int towerID) const {
    const int i = GetTowerIndex(towerID);
    return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : 0.0;
}

void qtFloor::Set(std::vector<double>& list, int towerID, double v) {
    const int i = GetTowerIndex(towerID);
    if (i >= 0 && static_cast<size_t>(i) < list.size())
        list[static_cast<size_t>(i)] = v;
}

double qtFloor::GetWallWeightOfTow(int towerID) const {
    for (size_t i = 0; i < m_vTowerIDs.size() && i < m_vWallWeight.size(); ++i) {
        if (m_vTowerIDs[i] == towerID)
            return m_vWallWeight[i];
    }
    return 0.0;
}

double qtFloor::GetAddWeightOfTow(int towerID) const {
    for (size_t i = 0; i < m_vTowerIDs.size() && i < m_vAddWeight.size(); ++i) {
        if (m_vTowerIDs[i] == towerID)
            return m_vAddWeight[i];
    }
    return 0.0;
}

int qtFloor::GetNotMixMor(int towerID) const {
    const int i = GetTowerIndex(towerID);
    return i >= 0 && static_cast<size_t>(i) < m_vNotMixMor.size() ? m_vNotMixMor[static_cast<size_t>(i)] : 0;
}

void qtFloor::SetNotMixMor(int towerID, int v) {
    const int i = GetTowerIndex(towerID);
    if (i >= 0 && static_cast<size_t>(i) < m_vNotMixMor.size())
        m_vNotMixMor[static_cast<size_t>(i)] = v;
}

void qtFloor::GetTransLoadOfTow(int towerID, double& dead, double& live) const {
    dead = Get(m_vTransDeadLoad, towerID);
    live = Get(m_vTransLiveLoad, towerID);
}

void qtFloor::GetLoadOfTower(int towerID, double& ge, double& wallWeight, double& dead, double& live) const {
    ge = Get(m_vGe, towerID);
    wallWeight = Get(m_vWallWeight, towerID);
    dead = Get(m_vDeadLoad, towerID);
    live = Get(m_vLiveLoad, towerID);
}

void qtFloor::GetMatKivelt(int towerID, double& m, double& mu, int& mortarFlag, int& matType) const {
    m = 0.0;
    mu = 0.0;
    mortarFlag = 0;
    matType = 0;
    if (GetTowerIndex(towerID) < 0)
        return;
    // The grades the tower's masonry walls are laid in (each wall's own, or
    // the storey's where it has none), weighted by area; the storey's
    // grades when the tower has no masonry wall.
    double sumM = 0.0, sumMU = 0.0, sumA = 0.0;
    for (const qtSmallWall& s : m_vSmallWalls) {
        if (s.GetTowerID() != towerID || !(KiveltFun::GetMasonryEOfSWall(&s) > 0.0) || !(s.GetArea() > 0.0) ||
            !std::isfinite(s.GetMatGradeM()) || !std::isfinite(s.GetMatGradeMu()))
            continue;
        sumM += s.GetMatGradeM() * s.GetArea();
        sumMU += s.GetMatGradeMu() * s.GetArea();
        sumA += s.GetArea();
    }
    if (sumA > 0.0) {
        m = sumM / sumA;
        mu = sumMU / sumA;
    } else {
        m = Get(m_vGradeM, towerID);
        mu = Get(m_vGradeMU, towerID);
    }
    mortarFlag = GetNotMixMor(towerID);
    matType = m_nMatType;
}

// ---------------------------------------------------------------- material grades and moduli

double qtFloor::GetMatGradeM(int) const { return First(m_vGradeM); }
double qtFloor::GetMatGradeMu(int) const { return First(m_vGradeMU); }
double qtFloor::GetMatGradeCb(int) const { return First(m_vGradeCb); }
double qtFloor::GetMatGradeCWall(int) const { return First(m_vGradeCWall); }

void qtFloor::GetMatGradeM(int, double& m, double& mu) const {
    m = First(m_vGradeM);
    mu = First(m_vGradeMU);
}

void qtFloor::GetMatGradesFromFlr(std::vector<qtMatGrade>& out) const {
    out.clear();
    // A storey without towers holds no grades: its record keeps the
    // defaults (M0 is a grade, so 0 cannot stand for none).
    qtMatGrade grade(m_nIndex, 0);
    if (!m_vGradeM.empty()) {
        const int mortar = m_vNotMixMor.empty() ? 0 : m_vNotMixMor.front();
        grade.SetData(m_nIndex, 0, First(m_vGradeM), First(m_vGradeMU), First(m_vGradeCb), mortar);
    }
    out.push_back(grade);
}

double qtFloor::GetQTEc(int towerID) const {
    const int t = GetTowerIndex(towerID);
    if (t < 0 || static_cast<size_t>(t) >= m_vGradeM.size() || static_cast<size_t>(t) >= m_vGradeMU.size() ||
        static_cast<size_t>(t) >= m_vNotMixMor.size())
        return 0.0;
    // The masonry the tower's walls are laid in: their moduli by their own
    // grades (GB 50003-2011 Table 3.2.5-1), weighted by area.
    double sumEA = 0.0, sumA = 0.0;
    for (const qtSmallWall& s : m_vSmallWalls) {
        if (s.GetTowerID() != towerID || !(s.GetArea() > 0.0))
            continue;
        const double E = KiveltFun::GetMasonryEOfSWall(&s);
        if (E > 0.0) {
            sumEA += E * s.GetArea();
            sumA += s.GetArea();
        }
    }
    if (sumA > 0.0)
        return sumEA / sumA;
    // A tower without masonry walls: the storey's grades.
    const size_t i = static_cast<size_t>(t);
    float m = static_cast<float>(m_vGradeM[i]);
    float mu = static_cast<float>(m_vGradeMU[i]);
    int mortarFlag = m_vNotMixMor[i];
    const qtGlobalData* owner = DataOwner();
    int quality = (owner ? owner->GetConstProject().GetConstructQuality() : kQualityB) - kQualityBase;

    // The library's table ranges: M from 0 (fresh mortar) to 20, MU 10 to 30.
    if (m < 0.01f)
        m = 0.0f;
    if (m > 20.0f)
        m = 20.0f;
    if (mu < 10.0f)
        mu = 10.0f;
    if (mu > 30.0f)
        mu = 30.0f;
    // Kinds: 1 fired clay brick, 2 autoclaved brick, 3 concrete block,
    // 4 concrete brick (the storey's material code 17).
    int kind = m_nMatType;
    if (kind == 17)
        kind = 4;
    else if (kind != 1 && kind != 2 && kind != 3)
        kind = 1;

    float f = 0.0f;
    masonry_f(&kind, &mu, &m, &mortarFlag, &quality, &f);
    // The modulus is a multiple of the strength before the cement-mortar
    // reduction (GB 50003-2011 clause 3.2.3) that masonry_f applies below M5.
    if (mortarFlag == 1 && m < 5.0f)
        f = f / 0.9f;
    float e = 0.0f, g = 0.0f;
    get_masonry_ec(&m, &f, &kind, &e, &g);
    return static_cast<double>(e);
}

// ---------------------------------------------------------------- wall-direction tables

void qtFloor::GetWallAngAreaVector(int towerID, std::vector<__WallAngArea>& out) const {
    const int t = GetTowerIndex(towerID);
    if (t < 0 || static_cast<size_t>(t) >= m_vWallAngAreas.size()) {
        out.clear();
        return;
    }
    out = m_vWallAngAreas[static_cast<size_t>(t)];
}

void qtFloor::SetWallAngAreaVector(int towerID, const std::vector<__WallAngArea>& table) {
    const int t = GetTowerIndex(towerID);
    if (t >= 0 && static_cast<size_t>(t) < m_vWallAngAreas.size())
        m_vWallAngAreas[static_cast<size_t>(t)] = table;
}

void qtFloor::SetWallAngAreaVectorsSize(int n) { m_vWallAngAreas.resize(n > 0 ? static_cast<size_t>(n) : 0u); }

void qtFloor::ResetStiff() {
    for (auto& table : m_vWallAngAreas)
        for (auto& row : table)
            row.m_dStiff = 0.0;
    m_mFeaFrameColumns.clear();
}

void qtFloor::AddStiffToFloor(const int& towerID, const double& angle, const double& k) {
    if (m_vTowerIDs.empty())
        return;
    int t = GetTowerIndex(towerID);
    if (t < 0)
        t = 0;
    if (static_cast<size_t>(t) >= m_vWallAngAreas.size())
        return;
    for (auto& row : m_vWallAngAreas[static_cast<size_t>(t)])
        row.m_dStiff += std::fabs(std::cos(angle - row.m_dAngle)) * k;
}

double qtFloor::GetStiffByIndex(int towerID, int row) const {
    const int t = GetTowerIndex(towerID);
    if (t < 0 || static_cast<size_t>(t) >= m_vWallAngAreas.size())
        return 0.0;
    const auto& table = m_vWallAngAreas[static_cast<size_t>(t)];
    if (row < 0 || static_cast<size_t>(row) >= table.size())
        return 0.0;
    return table[static_cast<size_t>(row)].m_dStiff;
}

double qtFloor::GetStiffByAngle(int towerID, double angle) const {
    const int t = GetTowerIndex(towerID);
    if (t < 0 || static_cast<size_t>(t) >= m_vWallAngAreas.size())
        return 0.0;
    for (const auto& row : m_vWallAngAreas[static_cast<size_t>(t)]) {
        if (std::fabs(row.m_dAngle - angle) < xTol::kTolDefault.Length())
            return row.m_dStiff;
    }
    return 0.0;
}
