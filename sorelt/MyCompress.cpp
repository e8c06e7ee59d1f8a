#include <sorelt/MyCompress.h>
#include <sorelt/WBeamData.h>

int MyCompress::s_bHaveData = 0;

TransferSettings gTransferSettings;
int gAxisJointCount = 0;
goxModelFloor* gUpperModelStorey = nullptr;

std::vector<float> gSpanMaxMomentDead, gSpanMaxMomentLive;
std::vector<float> gBeamLength, gBeamWallLoadDead, gBeamWallLoadLive;
std::vector<double> gWallDeadLoad, gWallLiveLoad;
std::vector<int> gWallOnBeamFlag;
std::vector<float> gBeamUniDead, gBeamUniLive;
std::vector<float> gBeamPart1StartDead, gBeamPart1StartLive, gBeamPart1EndDead, gBeamPart1EndLive;
std::vector<float> gBeamPart2StartDead, gBeamPart2StartLive, gBeamPart2EndDead, gBeamPart2EndLive;
std::vector<_qtWBDis> gBeamPartPos;
std::vector<float> gBeamAxialDead, gBeamAxialLive;
std::vector<_qtNodeLoad> gNodeLoadDead, gNodeLoadLive;
std::vector<float> gJointExtraDead, gJointExtraLive;
std::vector<double> gQLWallSeismRatio;
std::vector<int> gQLWallIndex;
std::vector<WBJointForce> gWBJointDead, gWBJointLive;
std::vector<int> gBeamCarryMark;
std::vector<double> gBeamLoadRatio;
std::array<std::vector<float>, 5> gWBCoef;
std::vector<std::array<float, 2>> gDistFactor;
std::vector<double> gCarryDead, gCarryLive;
std::vector<int> gAxisJointList, gAxisJointAux;

void MyCompress::InitData() { s_bHaveData = 1; }
void MyCompress::ClearData() { s_bHaveData = 0; }
int MyCompress::IsDKStruct() { return 0; }
void MyCompress::CalcWBeamLoad() {}
