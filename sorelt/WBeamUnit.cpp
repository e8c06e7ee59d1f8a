#include <sorelt/WBeamUnit.h>

void ProjectWBeamLoad(TransferSettings&, UnitBeamTable&, std::vector<int>&, std::vector<int>&, int, int,
                      std::vector<WBeamSpan>&) {}
void CalcTransferBeam(TransferSettings&, UnitBeamTable&, std::vector<int>&, int, std::vector<WBeamSpan>&,
                      std::vector<float>&, std::vector<float>&, double& averageSpan, double& wallHeight) {
    averageSpan = wallHeight = 0.0;
}
void CalcWBeamUnit(TransferSettings&, UnitBeamTable&, std::vector<int>&, std::vector<int>&, int, int,
                   std::vector<WBeamSpan>&) {}
