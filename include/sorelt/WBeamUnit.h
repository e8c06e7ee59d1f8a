// One wall-beam unit: experience ratios, the carrying-beam analysis, the
// wall-beam check with its coefficients, the laying of the loads onto beams
// and joints, and the unit's openings and gaps.
#pragma once
#include <sorelt/WBeamData.h>

// gBeamLoadRatio of every main beam of the unit's spans.
void ProjectWBeamLoad(TransferSettings& settings, UnitBeamTable& unitBeams, std::vector<int>& axisWalls,
                      std::vector<int>& unitBeamCount, int axisWallCount, int spanCount,
                      std::vector<WBeamSpan>& spans);
// The unit's spans as a continuous beam on columns: mean span loads,
// distribution factors, largest span moments; the wall height.
void CalcTransferBeam(TransferSettings& settings, UnitBeamTable& unitBeams, std::vector<int>& unitBeamCount, int n,
                      std::vector<WBeamSpan>& spans, std::vector<float>& qDead, std::vector<float>& qLive,
                      double& averageSpan, double& wallHeight);
// The wall-beam check of one unit and the laying of its loads.
void CalcWBeamUnit(TransferSettings& settings, UnitBeamTable& unitBeams, std::vector<int>& axisWalls,
                   std::vector<int>& unitBeamCount, int axisWallCount, int spanCount, std::vector<WBeamSpan>& spans);
// The openings and the gaps of the walls standing on the unit.
void GetWBeamHoles(TransferSettings& settings, std::vector<int>& axisWalls, int axisWallCount, int n,
                   std::vector<WBeamSpan>& spans, WBeamHoleTable& openings, WBeamHoleTable& gaps, int& openingCount,
                   int& gapCount);
