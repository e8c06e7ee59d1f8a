// The storey's operations of the appraisal and strengthening mode: the
// user's settings on its small walls and columns, copied to and from the
// position-keyed setting records.
#include <GoxData/goxJointSeg.h>
#include <GoxData/goxModelFloor.h>

#include <GoxData/goxGridSeg.h>
#include <RUVCad.h>

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "kivelt/qtColSet.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtNode.h"
#include "kivelt/qtPM2QTWall.h"
#include "kivelt/qtSWallSet.h"
#include "kivelt/qtSmallWall.h"
#include "kivelt/qtWall2JGType.h"

namespace {

// The column of the storey that a setting record refers to: the column at
// the record's position when its joint is at the record's point, else the
// column of the record's host column when its joint is there, else the
// first column whose joint is there. Null when none, or when the record
// belongs to another storey.
qtCol* ColByColSet(qtFloor& floor, const qtColSet& set) {
    if (set.m_nFloor != floor.GetID())
        return nullptr;
    const int n = static_cast<int>(floor.GetColNum());
    if (set.m_nCol >= 0 && set.m_nCol < n) {
        qtCol* c = floor.GetColAt(set.m_nCol);
        if (set.IsEquPtToCol(c))
            return c;
    }
    if (const goxModelFloor* host = floor.GetGoxModelFloor()) {
        if (const goxColSeg* hostCol = host->ColSegByID(set.m_nGoxCol)) {
            qtCol* c = floor.GetColAt(hostCol->Index());
            if (set.IsEquPtToCol(c))
                return c;
        }
    }
    for (int i = 0; i < n; ++i) {
        qtCol* c = floor.GetColAt(i);
        if (set.IsEquPtToCol(c))
            return c;
    }
    return nullptr;
}

}  // namespace

void qtFloor::GetSWallSet(std::vector<qtSWallSet>& out, int jg, int czq, int zhq, int add) const {
    out.clear();
    for (const qtSmallWall& w : m_vSmallWalls) {
        if (w.IsHaveUserSet(jg, czq, zhq, add))
            out.emplace_back(&w);
    }
}

void qtFloor::SetSWallSet(const std::vector<qtSWallSet>& sets, int jg, int czq, int zhq, int add) {
    if (sets.empty())
        return;
    std::vector<qtBigWall*> changed;
    std::vector<qtBigWall*> acrossSet;  // big walls of a user's transverse choice
    for (const qtSWallSet& s : sets) {
        if (s.m_nFloor != GetID())
            continue;
        for (qtSmallWall& w : m_vSmallWalls) {
            if (!s.IsEquWallTo(&w))
                continue;
            if (jg)
                w.SetJGType(s.m_nJGType, s.m_nJGSide);
            if (czq)
                w.SetBMainWall(s.m_nCZQ);
            if (zhq)
                w.SetBAcrossWall(s.m_nAcross);
            if (add)
                w.SetJGAdd(s.m_nJGAdd);
            if (s.m_nUserMat)
                w.SetUserMat(s.m_dM, s.m_dMU);
            else
                w.SetUserSetMat(0);
            qtBigWall* big = w.GetBigWall();
            if (big && std::find(changed.begin(), changed.end(), big) == changed.end())
                changed.push_back(big);
            if (big && zhq && s.m_nAcross >= 0 &&
                std::find(acrossSet.begin(), acrossSet.end(), big) == acrossSet.end())
                acrossSet.push_back(big);
        }
    }
    // A big wall whose small walls the user made agree takes their choice,
    // as the command that set them did.
    for (qtBigWall* big : acrossSet)
        big->SetAcrossBySmallWalls();
    // The big walls' grades are the area-weighted means of their pieces'.
    for (qtBigWall* big : changed)
        big->CalcMatGrade(0);
}

void qtFloor::ClearSWallSetOfWall(int jg, int czq, int zhq, int add) {
    for (qtSmallWall& w : m_vSmallWalls)
        w.ClearSWallSetOfWall(jg, czq, zhq, add);
}

void qtFloor::GetColSet(std::vector<qtColSet>& out) const {
    out.clear();
    for (const qtCol& c : m_vCols) {
        if (c.GetBarID() < 1)
            continue;
        qtColSet s;
        s.SetByCol(&c);
        out.push_back(s);
    }
}

void qtFloor::SetColSet(const std::vector<qtColSet>& sets) {
    for (const qtColSet& s : sets) {
        if (!s.IsValid() || !s.IsUserSet() || s.m_nFloor != GetID())
            continue;
        if (qtCol* c = ColByColSet(*this, s))
            c->SetBarID(s.GetBarID());
    }
}

void qtFloor::ClearColSetOfCol() {
    for (qtCol& c : m_vCols)
        c.SetBarID(0);
}

qtCol* qtFloor::GetColByColSet(const qtColSet& set) { return ColByColSet(*this, set); }

// ---------------------------------------------------------------- strengthening data

void qtFloor::ClearJGTypeOfWall() {
    for (qtSmallWall& w : m_vSmallWalls)
        w.SetJGType(0, 0);
}

void qtFloor::ClearJDJGData() {
    ClearJGTypeOfWall();
    for (auto* list : {&m_vvJDWallArea, &m_vvJDKsio0, &m_vvJDBeta, &m_vvJDBetaC, &m_vvJGEta, &m_vvJGBetaS}) {
        for (std::vector<double>& row : *list)
            std::fill(row.begin(), row.end(), 0.0);
    }
    std::fill(m_vJDTower.begin(), m_vJDTower.end(), 0.0);
}

namespace {

// 1 when the host answers for the member and says it is new. The flag is
// asked only of a member the host knows on its current standard storey: an
// unanswered query leaves the flag as it was, and a preset "new" would then
// mark an existing member.
// Within this share of its length a wall on new segments counts as new
// over its whole length.
constexpr double kNewLenTol = 1.0e-3;

bool HostSaysNew(int hostID) {
    int flag = 1;
    return ruvGetJGZF(hostID, &flag) == 0 && flag == 0;
}

}  // namespace

void qtFloor::ResetNewColWall() {
    const goxModelFloor* host = GetGoxModelFloor();
    if (!host)
        return;
    // The host answers for its current standard storey.
    ruvRedlyr(host->StdFlrNo() + 1);
    // Length of each small wall that lies on new host segments, and its
    // whole length on host segments (the links' covered fractions).
    std::map<const qtSmallWall*, std::pair<double, double>> cover;
    for (const qtPM2QTWall& l : m_vPM2QTWalls) {
        const goxWallSeg* seg = l.GetPMWall();
        if (!seg)
            continue;
        const std::vector<qtSmallWall*>& walls = *l.GetSmlWallVec();
        const std::vector<double>& fractions = l.GetFractions();
        for (size_t k = 0; k < walls.size() && k < fractions.size(); ++k)
            if (walls[k])
                cover[walls[k]].second += fractions[k] * seg->Length();
    }
    const int nWall = host->NumWallSeg();
    for (int i = 0; i < nWall; ++i) {
        const goxWallSeg* seg = host->WallSegAt(i);
        if (!seg || !HostSaysNew(seg->ID()))
            continue;
        // The link of the segment: at the segment's position when it is
        // this segment's, else the last link to it.
        qtPM2QTWall* link = nullptr;
        if (i < static_cast<int>(m_vPM2QTWalls.size()) && m_vPM2QTWalls[static_cast<size_t>(i)].GetPMWall() == seg)
            link = &m_vPM2QTWalls[static_cast<size_t>(i)];
        else {
            for (qtPM2QTWall& l : m_vPM2QTWalls) {
                if (l.GetPMWall() == seg)
                    link = &l;
            }
        }
        if (!link)
            continue;
        const std::vector<qtSmallWall*>& walls = *link->GetSmlWallVec();
        const std::vector<double>& fractions = link->GetFractions();
        for (size_t k = 0; k < walls.size() && k < fractions.size(); ++k)
            if (walls[k])
                cover[walls[k]].first += fractions[k] * seg->Length();
    }
    // A wall new over its whole length is an added wall; one that a new
    // segment only joins (a new wall closing a gap beside an existing
    // piece) keeps its existing part and counts the new part by length.
    // The user's own choice (0 or > 0) holds over the host's mark.
    for (qtSmallWall& w : m_vSmallWalls) {
        w.SetNewLenRatio(0.0);
        const auto it = cover.find(&w);
        if (it == cover.end() || !(it->second.first > 0.0) || !(it->second.second > 0.0) || w.GetJGAdd() != -1)
            continue;
        const double f = it->second.first / it->second.second;
        if (f >= 1.0 - kNewLenTol)
            w.MarkJGAddByHost();
        else
            w.SetNewLenRatio(f);
    }
    const int nCol = host->NumColSeg();
    for (int i = 0; i < nCol; ++i) {
        goxColSeg* seg = host->ColSegAt(i);
        if (!seg || !HostSaysNew(seg->ID()))
            continue;
        qtCol* col = nullptr;
        if (i < static_cast<int>(m_vCols.size()) && m_vCols[static_cast<size_t>(i)].GetGoxCol() == seg)
            col = &m_vCols[static_cast<size_t>(i)];
        else {
            for (qtCol& c : m_vCols) {
                if (c.GetGoxCol() == seg)
                    col = &c;
            }
        }
        if (col)
            col->SetJGAdd(1);
    }
}

int qtFloor::GetNewSmallWallNum() const {
    return static_cast<int>(std::count_if(m_vSmallWalls.begin(), m_vSmallWalls.end(), [](const qtSmallWall& w) { return w.GetJGAdd() > 0; }));
}

int qtFloor::GetNewColNum() const {
    return static_cast<int>(std::count_if(m_vCols.begin(), m_vCols.end(), [](const qtCol& c) { return c.IsJGAdd() != 0; }));
}

int qtFloor::HaveNewWallCol() const { return GetNewColNum() > 0 || GetNewSmallWallNum() > 0 ? 1 : 0; }

int qtFloor::HaveJGMember(int withNew) const {
    if (withNew && HaveNewWallCol())
        return 1;
    for (const qtSmallWall& w : m_vSmallWalls) {
        if (w.GetJGTypeID() > 0)
            return 1;
    }
    return 0;
}

double qtFloor::GetGePerArea(int towerID) const {
    const int i = GetTowerIndex(towerID);
    if (i < 0 || i >= static_cast<int>(m_vGe.size()) || i >= static_cast<int>(m_vFloorArea.size()))
        return 0.0;
    const double area = m_vFloorArea[static_cast<size_t>(i)];
    // A tower without storey area carries no load per area (and no
    // division by zero reaches the appraisal).
    if (!(area > 0.0))
        return 0.0;
    // kN over mm2, in kN/m2.
    return m_vGe[static_cast<size_t>(i)] / area * 1.0e6;
}

double qtFloor::GetAreaOfTow(int towerID) const {
    const int i = GetTowerIndex(towerID);
    if (i >= 0 && i < static_cast<int>(m_vFloorArea.size()))
        return m_vFloorArea[static_cast<size_t>(i)];
    return m_vFloorArea.empty() ? 0.0 : m_vFloorArea.front();
}

void qtFloor::CalcJGEtak() {
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g || !qtGlobalData::IsJDJG() || g->GetJDJGModelType() < 1)
        return;
    for (qtSmallWall& w : m_vSmallWalls)
        w.CalcJGEtak();
}

void qtFloor::SetJGType2Wall(const std::vector<qtWall2JGType>& recs) {
    for (const qtWall2JGType& r : recs) {
        if (r.GetFloorID() != GetID())
            continue;
        for (qtSmallWall& w : m_vSmallWalls) {
            if (!r.IsEquWallTo(&w))
                continue;
            // A record does not keep which single face was strengthened:
            // one face is given as face 1.
            w.SetJGType(r.GetJGTypeID(), r.IsDblJG() ? 3 : 1);
        }
    }
}

void qtFloor::GetWall2JGType(std::vector<qtWall2JGType>& out) const {
    out.clear();
    for (const qtSmallWall& w : m_vSmallWalls) {
        if (w.GetJGTypeID() > 0)
            out.emplace_back(&w);
    }
}
