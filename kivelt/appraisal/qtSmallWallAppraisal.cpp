// The small wall's appraisal values and its strengthening factors.
#include "kivelt/qtBigWall.h"
#include "kivelt/qtSmallWall.h"

void qtSmallWall::InitJDData() {}
void qtSmallWall::InitJGData(int) {}
void qtSmallWall::InitJDJGData(int) {}
int qtSmallWall::HaveWindow() const { return 0; }
void qtSmallWall::CalcAreaOfFlrJD() {}
void qtSmallWall::CalcKsio() {}
void qtSmallWall::Jianding() {}
void qtSmallWall::JiaGu() {}
void qtSmallWall::CalcJGEta() {}
void qtSmallWall::CalcJGEtaCol() {}
void qtSmallWall::CalcJGEtak() {}
int qtSmallWall::IsJGAdd(int, int) const { return 0; }
double qtSmallWall::GetEta0ForShow() const { return m_dEta0; }
double qtSmallWall::GetEtaForShow() const { return m_dEta; }
double qtSmallWall::GetWallElevation(int, int, int) const { return 0.0; }
int qtSmallWall::GetHoleWallH(double& farH, double& nearH, int) const {
    farH = nearH = 0.0;
    return 0;
}
double qtSmallWall::CalcJGWeight() const { return 0.0; }
void qtSmallWall::ResetJGWeight() {}

void qtBigWall::CalcJGWeight() {}
