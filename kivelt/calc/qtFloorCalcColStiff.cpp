// Storey calculations: the D-value stiffness of the frame columns on the
// storey's continuous beam lines, spread over the wall directions; and the
// members of a tower's lines of lateral resistance (its walls and its beam
// lines with their columns) with their stiffnesses.
#include <GoxData/goxCntBeam.h>
#include <GoxData/goxJoint.h>
#include <GoxData/goxModelFloor.h>

#include <cmath>
#include <utility>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"

namespace {

// A continuous beam line of the host storey: its beams, the column at each
// of its joints (null where none) and its direction at each joint.
struct FrameLine {
    std::vector<goxBeamSeg*> beams;
    std::vector<qtCol*> cols;
    std::vector<xAngle> dirs;
    const qtNode* first = nullptr;  // the node of its first joint
};

FrameLine MakeLine(const qtFloor& floor, const goxCntBeam& line) {
    FrameLine out;
    for (int i = 0; i < line.NumSeg(); ++i)
        out.beams.push_back(line.SegAt(i));
    const int joints = line.NumJoint();
    for (int j = 0; j < joints; ++j) {
        const int index = line.NodeIndex(j);
        out.cols.push_back(floor.GetColByNodeID(index));
        out.dirs.push_back(line.DirectionAtJT(j));
        if (j == 0)
            out.first = floor.GetConstNodeByIndex(index);
    }
    return out;
}

}  // namespace

void qtFloor::CalcColStiffByDValue() {
    const goxModelFloor* host = m_pGoxFloor;
    if (!host || host->NumCntBeam() <= 0 || m_vTowerIDs.empty())
        return;
    std::vector<double> ratios;
    for (int id : m_vTowerIDs)
        ratios.push_back(GetEModularRatio(id));
    for (int b = 0; b < host->NumCntBeam(); ++b) {
        const goxCntBeam* cnt = host->CntBeamAt(b);
        if (!cnt)
            continue;
        const FrameLine line = MakeLine(*this, *cnt);
        int t = line.first ? GetTowerIndex(line.first->GetTowerID()) : -1;
        if (t < 0)
            t = 0;
        const size_t ti = static_cast<size_t>(t);
        for (size_t j = 0; j < line.cols.size(); ++j) {
            if (!line.cols[j])
                continue;
            const double dir = line.dirs[j];
            const double D = KiveltFun::CalcDValueOfFrame(line.beams, line.cols, static_cast<int>(j), ratios[ti], dir);
            if (ti < m_vWallAngAreas.size()) {
                for (__WallAngArea& row : m_vWallAngAreas[ti])
                    row.m_dStiff += std::fabs(std::cos(dir - row.m_dAngle)) * D;
            }
            if (ti < m_vStiffX.size())
                m_vStiffX[ti] += std::fabs(std::cos(dir)) * D;
            if (ti < m_vStiffY.size())
                m_vStiffY[ti] += std::fabs(std::cos(xAngle::D90 - dir)) * D;
        }
    }
}

int qtFloor::CalcColStiffByDValue(int towerID, const std::vector<double>& angles, std::vector<double>& k) {
    const goxModelFloor* host = m_pGoxFloor;
    if (angles.empty() || !BHaveTowerID(towerID) || !host || host->NumCntBeam() <= 0)
        return 0;
    k.assign(angles.size(), 0.0);
    const double e = GetEModularRatio(towerID);
    for (int b = 0; b < host->NumCntBeam(); ++b) {
        const goxCntBeam* cnt = host->CntBeamAt(b);
        if (!cnt)
            continue;
        const FrameLine line = MakeLine(*this, *cnt);
        if (!line.first || line.first->GetTowerID() != towerID)
            continue;
        for (size_t j = 0; j < line.cols.size(); ++j) {
            if (!line.cols[j])
                continue;
            const double dir = line.dirs[j];
            const double D = KiveltFun::CalcDValueOfFrame(line.beams, line.cols, static_cast<int>(j), e, dir);
            for (size_t i = 0; i < angles.size(); ++i)
                k[i] += std::fabs(std::cos(dir - angles[i])) * D;
        }
    }
    return 1;
}

int qtFloor::CalcColStiffByDValue(int towerID, std::vector<__WallAngArea>& table) {
    if (!BHaveTowerID(towerID) || table.empty() || !m_pGoxFloor)
        return 0;
    std::vector<double> angles;
    for (__WallAngArea& row : table) {
        row.m_dStiff = 0.0;
        angles.push_back(row.m_dAngle);
    }
    std::vector<double> k;
    if (!CalcColStiffByDValue(towerID, angles, k))
        return 0;
    for (size_t i = 0; i < table.size(); ++i)
        table[i].m_dStiff = k[i];
    return 1;
}

void qtFloor::GetLateralMembers(int towerID, std::vector<qtLateralMember>& members) {
    members.clear();
    if (!BHaveTowerID(towerID))
        return;
    std::vector<qtBigWall*> walls;
    GetBigWallVectorOfTow(towerID, walls);
    for (const qtBigWall* w : walls) {
        if (!w)
            continue;
        qtLateralMember m;
        m.kind = w->IsConcrete() ? qtLateralMember::kConcreteWall : qtLateralMember::kMasonryWall;
        m.joints = w->GetNodeIDVector();
        const double k = GetWallLateralStiff(*w, 1);
        m.kx = std::fabs(std::cos(w->GetAngle())) * k;
        m.ky = std::fabs(std::sin(w->GetAngle())) * k;
        // The wall's line through its joints, as a beam line's runs (an
        // eccentric wall stands on the same line as the beams of its grid).
        const qtNode* first = m.joints.empty() ? nullptr : GetConstNodeByIndex(m.joints.front());
        const qtNode* last = m.joints.empty() ? nullptr : GetConstNodeByIndex(m.joints.back());
        if (first && last && first->GetJointPt().DistanceTo(last->GetJointPt()) >= xTol::kTolDefault.Length()) {
            m.point = first->GetJointPt();
            m.angle = first->GetJointPt().DirectionTo(last->GetJointPt()).Value();
        } else {
            m.point = w->GetStartPt();
            m.angle = w->GetAngle();
        }
        members.push_back(std::move(m));
    }

    // The frames: the columns of each beam line by their D-values, with the
    // modulus of the column concrete (MPa), which makes them kN/m as the
    // walls are.
    const goxModelFloor* host = m_pGoxFloor;
    if (!host)
        return;
    double Ec = 0.0;
    KiveltFun::GetConcreteStrength(static_cast<float>(GetMatGradeCCol(towerID)), nullptr, nullptr, nullptr, nullptr,
                                   &Ec);
    for (int b = 0; b < host->NumCntBeam(); ++b) {
        const goxCntBeam* cnt = host->CntBeamAt(b);
        if (!cnt || cnt->NumJoint() < 2)
            continue;
        const FrameLine line = MakeLine(*this, *cnt);
        qtLateralMember m;
        m.kind = qtLateralMember::kFrame;
        bool hasColumn = false;
        for (size_t j = 0; j < line.cols.size(); ++j) {
            const qtCol* col = line.cols[j];
            const qtNode* node = col ? col->GetNode() : nullptr;
            if (!node || node->GetTowerID() != towerID)
                continue;
            hasColumn = true;
            const double dir = line.dirs[j];
            const double D = KiveltFun::CalcDValueOfFrame(line.beams, line.cols, static_cast<int>(j), Ec, dir);
            m.kx += std::fabs(std::cos(dir)) * D;
            m.ky += std::fabs(std::sin(dir)) * D;
        }
        if (!hasColumn)
            continue;
        for (int j = 0; j < cnt->NumJoint(); ++j)
            m.joints.push_back(cnt->NodeIndex(j));
        const goxJoint* first = cnt->FirstJoint();
        const goxJoint* last = cnt->LastJoint();
        if (!first || !last)
            continue;
        m.point = first->Point();
        m.angle = first->Point().DirectionTo(last->Point()).Value();
        members.push_back(std::move(m));
    }
}
