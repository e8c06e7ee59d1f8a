// The storey's seismic appraisal indices by tower and wall direction: the
// second-level appraisal of masonry buildings (GB 50023-2009 5.2.12 to
// 5.2.14) and, in a strengthening model, the storey increase factor of the
// strengthened walls.
//
// Every list holds one entry per tower of the storey's tower-ID list, and
// each entry one value per row of that tower's wall-direction table.
#include <GoxGeo.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtFloor.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtSmallWall.h"

namespace {

constexpr double kPi = 3.14159265358979323846;
// Half a degree, less a little: the rows are whole degrees apart.
constexpr double kDirTol = 0.5 * kPi / 180.0 - 1.0e-5;

using Lists = std::vector<std::vector<double>>;

// A wall counts in the storey sums while its height-to-length ratio is at
// most 4 (GB 50023-2009 5.2.13).
bool Qualifies(const qtSmallWall& w) { return !(w.GetGKRatio() > qtSmallWall::kSlenderRatio); }

// A list of the shape of the tables, all 0.
Lists ShapeOf(const std::vector<std::vector<__WallAngArea>>& tables, size_t n) {
    Lists out(n);
    for (size_t i = 0; i < n && i < tables.size(); ++i)
        out[i].assign(tables[i].size(), 0.0);
    return out;
}

Lists ZeroLike(const Lists& shape) {
    Lists out(shape.size());
    for (size_t i = 0; i < shape.size(); ++i)
        out[i].assign(shape[i].size(), 0.0);
    return out;
}

double Psi(int storey, int towerID, int cls, int which, int strengthened) {
    const double v = KiveltFun::GetJDXS(storey, towerID, cls, which, strengthened);
    return std::isfinite(v) ? v : 1.0;
}

// The long axis of the tower: a direction row within 45 degrees of it is
// longitudinal, the others transverse.
double LongAxis(const qtFloor& storey, int towerID) {
    const qtGlobalData* g = storey.DataOwner();
    return g ? g->GetLongAxisOfTow(towerID) : 0.0;
}

}  // namespace

void qtFloor::Jianding() {
    const qtGlobalData* g = qtGlobalData::Global();
    if (!g || !qtGlobalData::IsJDJG())
        return;
    // A storey of the bottom frame is appraised as a frame structure, not by
    // the masonry indices: it keeps no appraisal values, nor do its walls.
    if (IsOfFrameFloor()) {
        ClearJDResult();
        for (qtSmallWall& w : m_vSmallWalls)
            w.InitJDData();
        return;
    }
    const int type = g->GetJDJGModelType();
    if (type == -1) {
        CalcKsioOfTowForJD();
        CalcBetaJD();
    } else if (type > 0) {
        JiaGu();
    }
}

void qtFloor::CalcKsio() { CalcKsioOfTowForJD(); }

// A_i of GB 50023-2009 5.2.13, the net section of the storey's walls at
// half its height by direction: each wall's own (qtSmallWall::GetAreaJD),
// so that the piece where two walls meet counts once, in one direction or
// shared between the two.
void qtFloor::CalcWallAreaOfTowForJD() {
    const size_t n = std::min(m_vWallAngAreas.size(), m_vTowerIDs.size());
    m_vvJDWallArea = ShapeOf(m_vWallAngAreas, n);
    for (const qtSmallWall& w : m_vSmallWalls) {
        int i = 0, j = 0;
        if (!Qualifies(w) || !GetWallAreaIndexOfTow(i, j, w.GetTowerID(), w.GetAngle()))
            continue;
        m_vvJDWallArea[static_cast<size_t>(i)][static_cast<size_t>(j)] += w.GetAreaJD();
    }
}

void qtFloor::CalcKsioOfTowForJD() {
    CalcWallAreaOfTowForJD();
    for (qtSmallWall& w : m_vSmallWalls)
        w.Jianding();
    // xi_0 = sum A / sum (A / xi_w): the area-weighted harmonic mean of the
    // walls' own ratios (GB 50023-2009 5.2.13).
    m_vvJDKsio0 = ZeroLike(m_vvJDWallArea);
    Lists S = ZeroLike(m_vvJDWallArea);
    for (const qtSmallWall& w : m_vSmallWalls) {
        int i = 0, j = 0;
        if (!Qualifies(w) || !GetWallAreaIndexOfTow(i, j, w.GetTowerID(), w.GetAngle()))
            continue;
        const double ksi = w.GetKasioJD();
        // A wall without a ratio of its own (a storey outside the table)
        // gives no term; A / 0 is no number.
        if (ksi > 0.0 && std::isfinite(ksi) && i < static_cast<int>(S.size()) &&
            j < static_cast<int>(S[static_cast<size_t>(i)].size()))
            S[static_cast<size_t>(i)][static_cast<size_t>(j)] += w.GetAreaJD() / ksi;
    }
    for (size_t i = 0; i < S.size(); ++i) {
        for (size_t j = 0; j < S[i].size(); ++j) {
            m_vvJDKsio0[i][j] = S[i][j] >= KiveltFun::kUnitK_1 ? m_vvJDWallArea[i][j] / S[i][j] : 0.0;
        }
    }
}

void qtFloor::CalcBetaJD() {
    m_dJDLambda = KiveltFun::GetLambdOfJD();
    m_vvJDBeta = m_vvJDKsio0;
    m_vvJDBetaC = m_vvJDKsio0;
    const int s = GetIndex();
    for (size_t i = 0; i < m_vvJDBeta.size(); ++i) {
        const double Ab = i < m_vFloorArea.size() ? m_vFloorArea[i] : 0.0;
        const int towerID = i < m_vTowerIDs.size() ? m_vTowerIDs[i] : 0;
        std::fill(m_vvJDBeta[i].begin(), m_vvJDBeta[i].end(), 0.0);
        for (size_t j = 0; j < m_vvJDBeta[i].size(); ++j) {
            // beta = A / (Ab xi_0 lambda) (GB 50023-2009 5.2.13), and the
            // comprehensive index beta_c = psi1 psi2 beta (5.2.14).
            const double d = Ab * m_vvJDKsio0[i][j] * m_dJDLambda;
            const double A = i < m_vvJDWallArea.size() && j < m_vvJDWallArea[i].size() ? m_vvJDWallArea[i][j] : 0.0;
            m_vvJDBeta[i][j] = d >= KiveltFun::kUnitK_1 ? A / d : 0.0;
            const double angle = i < m_vWallAngAreas.size() && j < m_vWallAngAreas[i].size()
                                     ? m_vWallAngAreas[i][j].m_dAngle
                                     : 0.0;
            const int cls = KiveltFun::GetJDDirectionClass(angle, LongAxis(*this, towerID));
            const double psi1 = Psi(s, towerID, cls, 1, 0);
            const double psi2 = Psi(s, towerID, cls, 0, 0);
            if (j < m_vvJDBetaC[i].size())
                m_vvJDBetaC[i][j] = psi2 * psi1 * m_vvJDBeta[i][j];
        }
    }
}

void qtFloor::JiaGu() {
    m_dJDLambda = KiveltFun::GetLambdOfJD();
    if (DataOwner() != qtGlobalData::Global())
        return;
    for (qtSmallWall& w : m_vSmallWalls)
        w.Jianding();
    const qtGlobalData* gOld = qtGlobalData::GlobalOld();
    const qtFloor* O = gOld ? gOld->GetConstFloor(qtGlobalData::GetFlrIDByNew(GetID())) : nullptr;
    if (!O)
        return;

    m_vvJGEta = ShapeOf(m_vWallAngAreas, m_vWallAngAreas.size());
    m_vvJGBetaS = m_vvJGEta;
    m_vvJDBetaC = m_vvJGEta;
    m_vvJDBeta = m_vvJGEta;
    m_vvJDWallArea = m_vvJGEta;
    m_vvJDKsio0 = m_vvJGEta;
    Lists S = m_vvJGEta;

    // The strengthened walls' added capacity: sum A (eta_all - 1).
    for (const qtSmallWall& w : m_vSmallWalls) {
        int i = 0, j = 0;
        if (!Qualifies(w) || !GetWallAreaIndexOfTow(i, j, w.GetTowerID(), w.GetAngle()))
            continue;
        const double e = std::max(w.GetEtaAll() - 1.0, 0.0);
        if (std::isfinite(e) && static_cast<size_t>(i) < S.size() &&
            static_cast<size_t>(j) < S[static_cast<size_t>(i)].size())
            S[static_cast<size_t>(i)][static_cast<size_t>(j)] += w.GetAreaJD() * e;
    }

    const int s = GetIndex();
    for (size_t i = 0; i < m_vvJGEta.size(); ++i) {
        const int t = i < m_vTowerIDs.size() ? m_vTowerIDs[i] : 0;
        for (size_t j = 0; j < m_vvJGEta[i].size(); ++j) {
            const double angle = m_vWallAngAreas[i][j].m_dAngle;
            int oi = 0, oj = 0;
            const bool inOld = O->GetWallAreaIndexOfTow(oi, oj, t, angle) != 0;
            const auto has = [&](const Lists& l) {
                return inOld && static_cast<size_t>(oi) < l.size() &&
                       static_cast<size_t>(oj) < l[static_cast<size_t>(oi)].size();
            };
            const auto at = [&](const Lists& l) { return l[static_cast<size_t>(oi)][static_cast<size_t>(oj)]; };
            const double Aold = has(O->m_vvJDWallArea) ? at(O->m_vvJDWallArea) : 0.0;
            // eta = 1 + sum A (eta_all - 1) / A of the existing building.
            m_vvJGEta[i][j] = Aold >= KiveltFun::kUnitK_1 ? 1.0 + S[i][j] / Aold : 1.0;
            const int cls = KiveltFun::GetJDDirectionClass(angle, LongAxis(*this, t));
            const double psi1 = Psi(s, t, cls, 1, 1);
            const double psi2 = Psi(s, t, cls, 0, 1);
            if (has(O->m_vvJDBeta) && has(O->m_vvJDBetaC) && has(O->m_vvJDWallArea) && has(O->m_vvJDKsio0)) {
                m_vvJDBeta[i][j] = at(O->m_vvJDBeta);
                m_vvJDBetaC[i][j] = at(O->m_vvJDBetaC);
                m_vvJDWallArea[i][j] = at(O->m_vvJDWallArea);
                m_vvJDKsio0[i][j] = at(O->m_vvJDKsio0);
            } else {
                // A direction the existing building did not have.
                m_vvJDKsio0[i][j] = m_vvJDBeta[i][j] = m_vvJDBetaC[i][j] = 1.0;
            }
            m_vvJGBetaS[i][j] = psi1 * m_vvJGEta[i][j] * psi2 * m_vvJDBeta[i][j];
        }
    }
}

void qtFloor::ClearJDResult() {
    for (Lists* l : {&m_vvJDWallArea, &m_vvJDKsio0, &m_vvJDBeta, &m_vvJDBetaC, &m_vvJGEta, &m_vvJGBetaS})
        l->clear();
    m_dJDLambda = 0.0;
}

int qtFloor::IsJDJGDataValid(int) const {
    const size_t T = m_vWallAngAreas.size();
    const Lists* lists[] = {&m_vvJDWallArea, &m_vvJDKsio0, &m_vvJDBeta, &m_vvJDBetaC};
    for (const Lists* l : lists) {
        if (l->size() != T)
            return 0;
        for (size_t i = 0; i < T; ++i)
            if ((*l)[i].size() != m_vWallAngAreas[i].size())
                return 0;
    }
    return 1;
}

int qtFloor::GetWallAreaIndexOfTow(int& i, int& j, int towerID, double angle) const {
    i = j = 0;
    const size_t n = std::min(m_vWallAngAreas.size(), m_vTowerIDs.size());
    size_t ti = n;
    for (size_t k = 0; k < n; ++k) {
        if (m_vTowerIDs[k] == towerID) {
            ti = k;
            break;
        }
    }
    if (ti >= n)
        return 0;
    i = static_cast<int>(ti);
    const double a = KiveltFun::GetJDDirection(angle);
    if (a < 0.0)
        return 0;
    const std::vector<__WallAngArea>& table = m_vWallAngAreas[ti];
    for (size_t r = 0; r < table.size(); ++r) {
        const double d = std::fabs(KiveltFun::GetJDDirection(table[r].m_dAngle) - a);
        // 179.9 degrees and 0 degrees are one direction.
        if (d < kDirTol || kPi - d < kDirTol) {
            j = static_cast<int>(r);
            return 1;
        }
    }
    return 0;
}

double qtFloor::GetWallAreaOfTow(int towerID, double angle, int kind) const {
    int i = 0, j = 0;
    if (!GetWallAreaIndexOfTow(i, j, towerID, angle))
        return 0.0;
    const size_t si = static_cast<size_t>(i), sj = static_cast<size_t>(j);
    if (kind == 0)
        return m_vWallAngAreas[si][sj].m_dArea;
    if (kind == 1 && si < m_vvJDWallArea.size() && sj < m_vvJDWallArea[si].size())
        return m_vvJDWallArea[si][sj];
    return 0.0;
}

double qtFloor::GetWallAreaOfTowForJD(int towerID, double angle) const { return GetWallAreaOfTow(towerID, angle, 1); }

double qtFloor::GetWallAreaOfTowForJDBySMWall(const qtSmallWall* w) const {
    if (!w || w->GetFloorID() != GetID())
        return 1.0;
    return GetWallAreaOfTow(w->GetTowerID(), w->GetAngle(), 1);
}

double qtFloor::GetKsioOfTowForJD(int towerID, double angle) const {
    int i = 0, j = 0;
    if (!GetWallAreaIndexOfTow(i, j, towerID, angle))
        return 0.0;
    const size_t si = static_cast<size_t>(i), sj = static_cast<size_t>(j);
    return si < m_vvJDKsio0.size() && sj < m_vvJDKsio0[si].size() ? m_vvJDKsio0[si][sj] : 0.0;
}
