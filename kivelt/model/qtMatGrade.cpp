#include "kivelt/qtMatGrade.h"

#include <cmath>

namespace {

// The mortar type held as a double: taken when it truncates to 0 or 1, rounded
// up from 0.9 (so 0.95 is cement mortar); anything else, and a value such as
// 1.95 that the rounding would carry to 2, is mixed mortar.
int MortarTypeOf(double v) {
    if (!(v > -1.0 && v < 2.0))
        return qtMatGrade::kDefaultMortarType;
    const int t = static_cast<int>(v + 0.1);
    return qtMatGrade::IsMortarTypeValid(t) ? t : qtMatGrade::kDefaultMortarType;
}

}  // namespace

void qtMatGrade::CopyGrade(const qtMatGrade& o) {
    m_dM = o.m_dM;
    m_dMu = o.m_dMu;
    m_dCb = o.m_dCb;
    m_nMortarType = o.m_nMortarType;
}

void qtMatGrade::SetFlrTow(int storey, int tower) {
    m_nFloor = storey;
    m_nTower = tower;
}

// NaN fails every comparison and so falls outside each range.
int qtMatGrade::IsGradeMValid(double m) { return m >= kMinM && m <= kMaxM ? 1 : 0; }
int qtMatGrade::IsGradeMuValid(double mu) { return mu >= kMinMu && mu <= kMaxMu ? 1 : 0; }
int qtMatGrade::IsGradeCbValid(double cb) { return cb >= kMinCb && cb <= kMaxCb ? 1 : 0; }
int qtMatGrade::IsMortarTypeValid(int type) { return type == 0 || type == 1 ? 1 : 0; }

int qtMatGrade::SetGradeM(double m) {
    const int ok = IsGradeMValid(m);
    m_dM = ok ? m : kDefaultM;
    return ok;
}

int qtMatGrade::SetGradeMu(double mu) {
    const int ok = IsGradeMuValid(mu);
    m_dMu = ok ? mu : kDefaultMu;
    return ok;
}

int qtMatGrade::SetGradeCb(double cb) {
    const int ok = IsGradeCbValid(cb);
    m_dCb = ok ? cb : kDefaultCb;
    return ok;
}

int qtMatGrade::SetMortarType(int type) {
    const int ok = IsMortarTypeValid(type);
    m_nMortarType = ok ? type : kDefaultMortarType;
    return ok;
}

void qtMatGrade::SetMatGrade(const double v[4]) {
    SetGradeM(v[0]);
    SetGradeMu(v[1]);
    SetGradeCb(v[2]);
    m_nMortarType = MortarTypeOf(v[3]);
}

void qtMatGrade::SetData(int storey, int tower, const double v[4]) {
    SetMatGrade(v);
    SetFlrTow(storey, tower);
}

void qtMatGrade::SetData(int storey, int tower, double m, double mu, double cb, int type) {
    SetFlrTow(storey, tower);
    SetGradeM(m);
    SetGradeMu(mu);
    SetGradeCb(cb);
    SetMortarType(type);
}

int qtMatGrade::IsValid() const {
    return m_nFloor >= 0 && m_nTower >= 0 && IsGradeMValid(m_dM) && IsGradeMuValid(m_dMu) && IsGradeCbValid(m_dCb) &&
                   IsMortarTypeValid(m_nMortarType)
               ? 1
               : 0;
}

void qtMatGrade::ResizeMatGradeVector(std::vector<qtMatGrade>& v, int storeys, int towers) {
    if (storeys < 1 || towers < 1) {
        v.clear();
        return;
    }
    v.resize(static_cast<size_t>(storeys) * static_cast<size_t>(towers));
    for (int i = 0; i < storeys; ++i)
        for (int j = 0; j < towers; ++j)
            v[static_cast<size_t>(i) * static_cast<size_t>(towers) + static_cast<size_t>(j)].SetFlrTow(i, j);
}
