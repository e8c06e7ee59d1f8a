// The storey record of the result file: header, storey index, one block of
// per-tower values per tower, the wall-direction tables, every member list
// (each member by its own record), the wall-beam wall seismic ratios, the
// appraisal values and a reserved tail. Reading binds the storey to the host
// storey of its ID, checks the member counts against the host storey and
// rebuilds the storey's maps and pointers.
//
// Every count read is bounded twice before anything is allocated: by its
// limit, and by what the rest of the file can still hold (a count larger
// than that is a file that ends early).
#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>

#include <memory>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtInputBounds.h"
#include "kivelt/qtLocPress.h"
#include "kivelt/qtVersion.h"

namespace {

// Limits of the record's counts.
constexpr unsigned kMaxTowers = 1000;
constexpr unsigned kMaxMembers = 10000000;
// The host storey prepares everything the member records bind to.
constexpr unsigned kHostDataMask = 0x3ff7;
// Reserved tail: 20 ints and 20 doubles.
constexpr int kReservedCount = 20;

// The smallest number of bytes a record of each kind takes in any version of
// the file; a count of records that the rest of the file cannot hold is an
// early end of the file.
constexpr unsigned long long kTowerBlockBytesOld = 4 + 8 * 12 + 4 + 8 * 6;  // 152
constexpr unsigned long long kTowerBlockBytes = kTowerBlockBytesOld + 8;   // 160
constexpr unsigned long long kMinBigWallBytes = 64;
constexpr unsigned long long kMinSmallWallBytes = 64;
constexpr unsigned long long kMinLinkBytes = 32;
constexpr unsigned long long kMinJointBytes = 40;
constexpr unsigned long long kMinColumnBytes = 16;
constexpr unsigned long long kMinBeamBytes = 8;
constexpr unsigned long long kMinLocPressBytes = 4;

// A count read from the file: 0 (refused) above the limit, compared unsigned
// so that a negative count is refused too; an end of file when the rest of
// the file cannot hold that many records of the smallest size.
bool LoadCount(CArchive& ar, unsigned limit, unsigned long long minBytes, int& n) {
    ar >> n;
    if (static_cast<unsigned>(n) > limit)
        return false;
    if (static_cast<unsigned long long>(n) > ar.GetBytesLeft() / minBytes)
        throw CArchiveException(CArchiveException::endOfFile);
    return true;
}

double At(const std::vector<double>& list, size_t i) { return i < list.size() ? list[i] : 0.0; }

// The model the file is being read into (the current model when none is
// named): a stored count that differs from the host storey marks it as no
// longer equal to the host model.
void MarkUnequalToHost() {
    qtGlobalData* model = qtGlobalData::GetPtrWhenReadFile();
    if (!model)
        model = qtGlobalData::Global();
    if (model)
        model->SetQTEquModel_Load(0);
}

// A list of members: its count, then each member by its own record with the
// host storey. Storing: 0 when a member cannot write its record.
template <class T>
int StoreMembers(CArchive& ar, std::vector<T>& list, const goxModelFloor* host) {
    ar << static_cast<int>(list.size());
    for (T& m : list) {
        if (!m.SerializeForCreate(ar, host))
            return 0;
    }
    return 1;
}

}  // namespace

int qtFloor::SerializeForCreate(CArchive& ar) {
    // The appraisal values in file order, in either direction; false when a
    // list is refused.
    auto appraisalValues = [this, &ar]() {
        return KiveltFun::SerializeArrayVecForCreat(m_vvJDWallArea, ar) &&
               KiveltFun::SerializeArrayVecForCreat(m_vvJDKsio0, ar) &&
               KiveltFun::SerializeArrayForCreat(m_vJDTower, ar) &&
               KiveltFun::SerializeArrayVecForCreat(m_vvJDBeta, ar) &&
               KiveltFun::SerializeArrayVecForCreat(m_vvJDBetaC, ar) &&
               KiveltFun::SerializeArrayVecForCreat(m_vvJGEta, ar) &&
               KiveltFun::SerializeArrayVecForCreat(m_vvJGBetaS, ar);
    };
    if (ar.IsStoring()) {
        // A list the reader would refuse is not written: the file stays
        // readable, and the caller keeps the previous one.
        if (m_vTowerIDs.size() > kMaxTowers)
            return 0;
        if (m_vBigWalls.size() > kMaxMembers || m_vSmallWalls.size() > kMaxMembers ||
            m_vPM2QTWalls.size() > kMaxMembers || m_vNodes.size() > kMaxMembers || m_vCols.size() > kMaxMembers ||
            m_vBeams.size() > kMaxMembers || m_vLocPress.size() > kMaxMembers ||
            (m_pQLWallSeismRatios && m_pQLWallSeismRatios->size() > kMaxMembers))
            return 0;

        qtObject::SerializeForCreate(ar);
        ar << m_nIndex;
        ar << static_cast<int>(m_vTowerIDs.size());
        for (size_t i = 0; i < m_vTowerIDs.size(); ++i) {
            ar << m_vTowerIDs[i];
            ar << At(m_vHeight, i) << At(m_vWallWeight, i) << At(m_vDeadLoad, i) << At(m_vLiveLoad, i)
               << At(m_vTransDeadLoad, i) << At(m_vTransLiveLoad, i) << At(m_vSeismForce, i) << At(m_vShear, i)
               << At(m_vGe, i) << At(m_vStiffX, i) << At(m_vStiffY, i) << At(m_vFloorArea, i);
            ar << (i < m_vNotMixMor.size() ? m_vNotMixMor[i] : 0);
            ar << At(m_vGradeM, i) << At(m_vGradeMU, i) << At(m_vGradeCb, i) << At(m_vGradeCBeam, i)
               << At(m_vGradeCCol, i) << At(m_vGradeCWall, i);
            ar << At(m_vAddWeight, i);
        }
        if (!KiveltFun::SerializeWallAngAreaVecsForCreat(m_vWallAngAreas, ar))
            return 0;
        ar << m_nReserved;
        const goxModelFloor* host = m_pGoxFloor;
        if (!StoreMembers(ar, m_vBigWalls, host) || !StoreMembers(ar, m_vSmallWalls, host) ||
            !StoreMembers(ar, m_vPM2QTWalls, host) || !StoreMembers(ar, m_vNodes, host) ||
            !StoreMembers(ar, m_vCols, host) || !StoreMembers(ar, m_vBeams, host))
            return 0;
        ar << static_cast<int>(m_vLocPress.size());
        for (qtLocPress& p : m_vLocPress) {
            if (!p.SerializeForCreate(ar))
                return 0;
        }
        if (m_pQLWallSeismRatios) {
            ar << static_cast<int>(m_pQLWallSeismRatios->size());
            for (double r : *m_pQLWallSeismRatios)
                ar << r;
        } else {
            ar << 0;
        }
        ar << 0;
        ar << m_dJDLambda;
        if (!appraisalValues())
            return 0;
        for (int i = 0; i < kReservedCount; ++i)
            ar << 0;
        for (int i = 0; i < kReservedCount; ++i)
            ar << 0.0;
        return 1;
    }

    // ---------------------------------------------------------------- loading
    qtObject::SerializeForCreate(ar);
    int n = 0;
    ar >> m_nIndex >> n;
    m_pGoxFloor = goxProjectInfo::FloorAt(ID);
    if (!m_pGoxFloor)
        return 0;
    m_pGoxFloor->RequestData(kHostDataMask);

    const bool addedWeight = qtGlobalData::FileVersionFrom(kVer2016_130);
    if (static_cast<unsigned>(n) > kMaxTowers)
        return 0;
    if (static_cast<unsigned long long>(n) >
        ar.GetBytesLeft() / (addedWeight ? kTowerBlockBytes : kTowerBlockBytesOld))
        throw CArchiveException(CArchiveException::endOfFile);
    const size_t towers = static_cast<size_t>(n);
    m_vTowerIDs.assign(towers, 0);
    for (auto* list : {&m_vHeight, &m_vWallWeight, &m_vDeadLoad, &m_vLiveLoad, &m_vTransDeadLoad, &m_vTransLiveLoad,
                       &m_vSeismForce, &m_vShear, &m_vGe, &m_vStiffX, &m_vStiffY, &m_vFloorArea, &m_vAddWeight,
                       &m_vGradeM, &m_vGradeMU, &m_vGradeCb, &m_vGradeCBeam, &m_vGradeCCol, &m_vGradeCWall})
        list->assign(towers, 0.0);
    m_vNotMixMor.assign(towers, 0);
    for (size_t i = 0; i < towers; ++i) {
        ar >> m_vTowerIDs[i];
        ar >> m_vHeight[i] >> m_vWallWeight[i] >> m_vDeadLoad[i] >> m_vLiveLoad[i] >> m_vTransDeadLoad[i] >>
            m_vTransLiveLoad[i] >> m_vSeismForce[i] >> m_vShear[i] >> m_vGe[i] >> m_vStiffX[i] >> m_vStiffY[i] >>
            m_vFloorArea[i];
        ar >> m_vNotMixMor[i];
        ar >> m_vGradeM[i] >> m_vGradeMU[i] >> m_vGradeCb[i] >> m_vGradeCBeam[i] >> m_vGradeCCol[i] >> m_vGradeCWall[i];
        if (addedWeight)
            ar >> m_vAddWeight[i];
        // The storey's height where a model can have it, its loads and
        // forces what a building can carry, numbers everywhere else.
        using B = qtInputBounds;
        qtReadValues v(L"第%d层第%d塔", ID + 1, m_vTowerIDs[i] + 1);
        const bool ok = v.Bound(B::kCoordinate, m_vHeight[i], L"层高") &&
                        v.Bound(B::kForce, m_vWallWeight[i], L"墙自重") &&
                        v.Bound(B::kForce, m_vDeadLoad[i], L"恒载") &&
                        v.Bound(B::kForce, m_vLiveLoad[i], L"活载") &&
                        v.Bound(B::kForce, m_vTransDeadLoad[i], L"传递恒载") &&
                        v.Bound(B::kForce, m_vTransLiveLoad[i], L"传递活载") &&
                        v.Bound(B::kForce, m_vSeismForce[i], L"地震作用") && v.Bound(B::kForce, m_vShear[i], L"剪力") &&
                        v.Bound(B::kForce, m_vGe[i], L"Ge") && v.Bound(B::kForce, m_vAddWeight[i], L"附加重量") &&
                        v.Finite(m_vStiffX[i], L"X向刚度") && v.Finite(m_vStiffY[i], L"Y向刚度") &&
                        v.Finite(m_vFloorArea[i], L"楼层面积") && v.Finite(m_vGradeM[i], L"砂浆强度等级") &&
                        v.Finite(m_vGradeMU[i], L"块体强度等级") && v.Finite(m_vGradeCb[i], L"灌孔混凝土强度等级") &&
                        v.Finite(m_vGradeCBeam[i], L"梁混凝土强度等级") &&
                        v.Finite(m_vGradeCCol[i], L"柱混凝土强度等级") &&
                        v.Finite(m_vGradeCWall[i], L"墙混凝土强度等级");
        if (!ok)
            return 0;
    }
    if (!KiveltFun::SerializeWallAngAreaVecsForCreat(m_vWallAngAreas, ar))
        return 0;
    ar >> m_nReserved;

    goxModelFloor* host = m_pGoxFloor;
    // Big walls, then small walls; both lists are filled in place and not
    // moved again, as the maps and the walls' pointers into each other need.
    int count = 0;
    if (!LoadCount(ar, kMaxMembers, kMinBigWallBytes, count))
        return 0;
    if (count != host->NumCntWall())
        MarkUnequalToHost();
    m_vBigWalls.clear();
    m_vBigWalls.resize(static_cast<size_t>(count));
    for (qtBigWall& w : m_vBigWalls) {
        if (!w.SerializeForCreate(ar, host))
            return 0;
    }
    if (!LoadCount(ar, kMaxMembers, kMinSmallWallBytes, count))
        return 0;
    m_vSmallWalls.clear();
    m_vSmallWalls.resize(static_cast<size_t>(count));
    for (qtSmallWall& w : m_vSmallWalls) {
        if (!w.SerializeForCreate(ar, host))
            return 0;
    }

    // The maps over the walls, the owner, and the big walls' small walls:
    // the link and joint records below look the walls up through them.
    Init();
    ResetWallMap();
    qtGlobalData* owner = qtGlobalData::GetPtrWhenReadFile();
    SetDataOwner(owner ? owner : qtGlobalData::Global());
    ResetBWallPtrInSWall();

    if (!LoadCount(ar, kMaxMembers, kMinLinkBytes, count))
        return 0;
    if (count != host->NumWallSeg())
        MarkUnequalToHost();
    m_vPM2QTWalls.clear();
    m_vPM2QTWalls.resize(static_cast<size_t>(count));
    for (qtPM2QTWall& l : m_vPM2QTWalls) {
        if (!l.SerializeForCreate(ar, host))
            return 0;
    }

    if (!LoadCount(ar, kMaxMembers, kMinJointBytes, count))
        return 0;
    if (count != host->NumJointMain())
        MarkUnequalToHost();
    m_vNodes.clear();
    m_vNodes.resize(static_cast<size_t>(count));
    for (qtNode& j : m_vNodes) {
        if (!j.SerializeForCreate(ar, host))
            return 0;
    }

    // Columns and beams never fail the storey.
    if (!LoadCount(ar, kMaxMembers, kMinColumnBytes, count))
        return 0;
    if (count != host->NumColSeg())
        MarkUnequalToHost();
    m_vCols.clear();
    m_vCols.resize(static_cast<size_t>(count));
    for (qtCol& c : m_vCols)
        c.SerializeForCreate(ar, host);

    if (!LoadCount(ar, kMaxMembers, kMinBeamBytes, count))
        return 0;
    if (count != host->NumBeamSegMain())
        MarkUnequalToHost();
    m_vBeams.clear();
    m_vBeams.resize(static_cast<size_t>(count));
    for (qtBeam& b : m_vBeams)
        b.SerializeForCreate(ar, host);
    // A column or beam record reads on whatever it holds, but the values
    // themselves are bounded as every other record's: the beams' ends and
    // the columns' sections where a model can have them, the wall-beam
    // loads what a building can carry, the joints' shares numbers.
    for (const qtCol& c : m_vCols) {
        qtReadValues v(L"第%d层第%d号柱", ID + 1, c.GetID() + 1);
        if (!(v.Bound(qtInputBounds::kCoordinate, c.GetB(), L"截面宽") &&
              v.Bound(qtInputBounds::kCoordinate, c.GetH(), L"截面高") && v.Finite(c.GetRotation(), L"转角")))
            return 0;
    }
    for (const qtBeam& b : m_vBeams) {
        qtReadValues v(L"第%d层第%d号梁", ID + 1, b.GetID() + 1);
        const gePoint2d& p1 = b.GetPoint1();
        const gePoint2d& p2 = b.GetPoint2();
        using B = qtInputBounds;
        if (!(v.Bound(B::kCoordinate, p1.x, L"起点x") && v.Bound(B::kCoordinate, p1.y, L"起点y") &&
              v.Bound(B::kCoordinate, p2.x, L"终点x") && v.Bound(B::kCoordinate, p2.y, L"终点y")))
            return 0;
        for (double load : b.GetWBLoad().GetValues()) {
            if (!v.Bound(qtInputBounds::kForce, load, L"墙梁荷载"))
                return 0;
        }
    }
    for (const qtNode& j : m_vNodes) {
        qtReadValues v(L"第%d层第%d号节点", ID + 1, j.GetID() + 1);
        for (double share : j.GetShares()) {
            if (!v.Finite(share, L"分配系数"))
                return 0;
        }
    }

    if (!LoadCount(ar, kMaxMembers, kMinLocPressBytes, count))
        return 0;
    m_vLocPress.assign(static_cast<size_t>(count), qtLocPress());
    for (qtLocPress& p : m_vLocPress) {
        if (!p.SerializeForCreate(ar))
            return 0;
    }

    if (!LoadCount(ar, kMaxMembers, sizeof(double), count))
        return 0;
    if (count > 0) {
        auto ratios = std::make_unique<std::vector<double>>(static_cast<size_t>(count), 0.0);
        qtReadValues v(L"第%d层", ID + 1);
        for (double& r : *ratios) {
            ar >> r;
            if (!v.Finite(r, L"墙梁墙体地震作用分配系数"))
                return 0;
        }
        m_pQLWallSeismRatios = std::move(ratios);
    }

    int reserved = 0;
    ar >> reserved;
    if (static_cast<unsigned>(reserved) > kMaxMembers)
        return 0;

    if (qtGlobalData::FileVersionFrom(kVer2015_1225)) {
        ar >> m_dJDLambda;
        if (!appraisalValues())
            return 0;
    }
    int spareInt = 0;
    for (int i = 0; i < kReservedCount; ++i)
        ar >> spareInt;
    double spareDouble = 0.0;
    for (int i = 0; i < kReservedCount; ++i)
        ar >> spareDouble;
    return 1;
}
