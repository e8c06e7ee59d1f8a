/*
 * Owns the global work arrays of the load transfer from the storeys above a frame onto its top
 * storey, and runs that calculation. CalcWBeamLoad sizes and resets the arrays through InitData,
 * lets InitWBeamCalc and CalcTransLoad work on the shared settings, then hands the results to the
 * two storeys that meet there. The arrays stay filled afterwards until ClearData empties them or
 * the next InitData resets them.
 */
#include <sorelt/MyCompress.h>
#include <sorelt/WBeamData.h>
#include <sorelt/WBeamTransfer.h>

#include <GoxData/goxModelFloor.h>
#include <GoxData/goxProjectInfo.h>
#include <kivelt/qtFloor.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtProject.h>
#include <goxCmdMng/CommandFunc.h>

#include <afxstr.h>

#include <algorithm>

// Set to 1 as the last step of InitData and back to 0 as the first step of ClearData, so it is not
// 1 while the arrays are being emptied.
int MyCompress::s_bHaveData = 0;

TransferSettings gTransferSettings;
int gAxisJointCount = 0;
// A borrowed pointer: ClearData only sets it to null and does not delete the storey.
goxModelFloor* gUpperModelStorey = nullptr;

// The vectors below are empty until InitData runs and again after ClearData, so indexing them
// outside that span is out of range.
std::vector<float> gSpanMaxMomentDead, gSpanMaxMomentLive;
std::vector<float> gBeamLength, gBeamWallLoadDead, gBeamWallLoadLive;
std::vector<double> gWallDeadLoad, gWallLiveLoad;
std::vector<int> gWallOnBeamFlag;
std::vector<float> gBeamUniDead, gBeamUniLive;
std::vector<float> gBeamOwnDead, gBeamOwnLive;
std::vector<double> gWallOwnDead, gWallOwnLive;
std::vector<MemberRecords> gBeamOwnRecDead, gBeamOwnRecLive;
std::vector<MemberRecords> gWallOwnRecDead, gWallOwnRecLive;
std::vector<MemberRecords> gBeamLaidDead, gBeamLaidLive;
std::vector<MemberRecords> gWallLaidDead, gWallLaidLive;
std::vector<MemberRecords> gCarryRecDead, gCarryRecLive;
std::vector<float> gJointOwnDead, gJointOwnLive;
std::vector<std::vector<PlanPlace>> gBeamWallEnds, gJointWallEnds;
std::vector<std::array<int, 2>> gWallEndSpansSaid;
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
int gWBeamSpansChecked = 0, gWBeamSpansRelieved = 0;

namespace {

// Least capacities: spans of a unit, wall segments, main beams, main
// joints, axis-list entries. A storey with more members gets arrays of its
// own size, so no member's entry lies beyond its array.
constexpr size_t kSpans = 50;
constexpr size_t kWalls = 3000;
constexpr size_t kBeams = 4000;
constexpr size_t kJoints = 5000;
constexpr size_t kAxisList = 1000;

// The extra element keeps an index equal to the member count valid. For walls, 2999 members give
// 3000 entries, 3000 give 3001, and a negative count falls back to the least size.
size_t Capacity(size_t least, int members) {
    return std::max(least, static_cast<size_t>(std::max(0, members)) + 1);
}

// assign sets both the length and every value, so nothing from an earlier, larger storey remains.
template <class T>
void Refill(std::vector<T>& v, size_t n, const T& value) {
    v.assign(n, value);
}

}  // namespace

void MyCompress::InitData() { InitData(0, 0, 0, 0); }

// Wall, beam and joint counts belong to the top frame storey. Only gQLWallSeismRatio and
// gQLWallIndex follow upperWallCount, as they describe walls of the storey above.
void MyCompress::InitData(int wallCount, int beamCount, int jointCount, int upperWallCount) {
    const size_t walls = Capacity(kWalls, wallCount);
    const size_t beams = Capacity(kBeams, beamCount);
    const size_t joints = Capacity(kJoints, jointCount);
    const size_t upperWalls = Capacity(kWalls, upperWallCount);

    Refill(gSpanMaxMomentDead, kSpans, 0.0f);
    Refill(gSpanMaxMomentLive, kSpans, 0.0f);
    // A new float array per beam needs an entry both here and in the list in ClearData.
    for (std::vector<float>* v : {&gBeamLength, &gBeamWallLoadDead, &gBeamWallLoadLive, &gBeamUniDead, &gBeamUniLive,
                                  &gBeamOwnDead, &gBeamOwnLive, &gBeamPart1StartDead, &gBeamPart1StartLive, &gBeamPart1EndDead, &gBeamPart1EndLive,
                                  &gBeamPart2StartDead, &gBeamPart2StartLive, &gBeamPart2EndDead, &gBeamPart2EndLive,
                                  &gBeamAxialDead, &gBeamAxialLive})
        Refill(*v, beams, 0.0f);
    Refill(gWallDeadLoad, walls, 0.0);
    Refill(gWallLiveLoad, walls, 0.0);
    Refill(gWallOwnDead, walls, 0.0);
    Refill(gWallOwnLive, walls, 0.0);
    Refill(gWallOnBeamFlag, walls, 0);
    Refill(gBeamPartPos, beams, _qtWBDis());
    Refill(gNodeLoadDead, joints, _qtNodeLoad());
    Refill(gNodeLoadLive, joints, _qtNodeLoad());
    Refill(gJointExtraDead, joints, 0.0f);
    Refill(gJointExtraLive, joints, 0.0f);
    Refill(gJointOwnDead, joints, 0.0f);
    Refill(gJointOwnLive, joints, 0.0f);
    for (std::vector<MemberRecords>* v : {&gBeamOwnRecDead, &gBeamOwnRecLive, &gBeamLaidDead, &gBeamLaidLive,
                                          &gCarryRecDead, &gCarryRecLive})
        Refill(*v, beams, MemberRecords());
    Refill(gWallLaidDead, walls, MemberRecords());
    Refill(gWallLaidLive, walls, MemberRecords());
    Refill(gWallOwnRecDead, walls, MemberRecords());
    Refill(gWallOwnRecLive, walls, MemberRecords());
    Refill(gBeamWallEnds, beams, std::vector<PlanPlace>());
    Refill(gJointWallEnds, joints, std::vector<PlanPlace>());
    gWallEndSpansSaid.clear();
    // Starts at 1.0, not 0: CalcWBeamLoad passes the whole array on, so entries the calculation
    // leaves alone arrive as 1.0.
    Refill(gQLWallSeismRatio, upperWalls, 1.0);
    Refill(gQLWallIndex, upperWalls, 0);
    Refill(gWBJointDead, joints, WBJointForce());
    Refill(gWBJointLive, joints, WBJointForce());
    Refill(gBeamCarryMark, beams, 0);
    Refill(gBeamLoadRatio, beams, 0.0);
    for (std::vector<float>& row : gWBCoef) Refill(row, kSpans, 1.0f);
    Refill(gDistFactor, kSpans, std::array<float, 2>{0.0f, 0.0f});
    Refill(gCarryDead, beams, 0.0);
    Refill(gCarryLive, beams, 0.0);
    Refill(gAxisJointList, kAxisList, 0);
    Refill(gAxisJointAux, kAxisList, 0);
    s_bHaveData = 1;
}

// clear() empties a vector but keeps its capacity, so a following InitData can reuse the memory.
void MyCompress::ClearData() {
    s_bHaveData = 0;
    for (std::vector<float>* v :
         {&gSpanMaxMomentDead, &gSpanMaxMomentLive, &gBeamLength, &gBeamWallLoadDead, &gBeamWallLoadLive,
          &gBeamUniDead, &gBeamUniLive, &gBeamOwnDead, &gBeamOwnLive, &gBeamPart1StartDead, &gBeamPart1StartLive, &gBeamPart1EndDead,
          &gBeamPart1EndLive, &gBeamPart2StartDead, &gBeamPart2StartLive, &gBeamPart2EndDead, &gBeamPart2EndLive,
          &gBeamAxialDead, &gBeamAxialLive, &gJointExtraDead, &gJointExtraLive, &gJointOwnDead, &gJointOwnLive})
        v->clear();
    for (std::vector<MemberRecords>* v : {&gBeamOwnRecDead, &gBeamOwnRecLive, &gBeamLaidDead, &gBeamLaidLive,
                                          &gWallLaidDead, &gWallLaidLive, &gWallOwnRecDead, &gWallOwnRecLive,
                                          &gCarryRecDead, &gCarryRecLive})
        v->clear();
    gBeamWallEnds.clear();
    gJointWallEnds.clear();
    gWallEndSpansSaid.clear();
    gWallDeadLoad.clear();
    gWallLiveLoad.clear();
    gWallOwnDead.clear();
    gWallOwnLive.clear();
    gWallOnBeamFlag.clear();
    gBeamPartPos.clear();
    gNodeLoadDead.clear();
    gNodeLoadLive.clear();
    gQLWallSeismRatio.clear();
    gQLWallIndex.clear();
    gWBJointDead.clear();
    gWBJointLive.clear();
    gBeamCarryMark.clear();
    gBeamLoadRatio.clear();
    // The outer std::array always has five rows; only their contents can be emptied.
    for (std::vector<float>& row : gWBCoef) row.clear();
    gDistFactor.clear();
    gCarryDead.clear();
    gCarryLive.clear();
    gAxisJointList.clear();
    gAxisJointAux.clear();
    gAxisJointCount = 0;
    // Nothing of the model is kept past the calculation's data.
    gUpperModelStorey = nullptr;
    // Only this pointer is dropped; the other transfer settings keep their values.
    gTransferSettings.storeyRelation = nullptr;
}

// Without global data the answer is 0, the same as for a project that is not a frame.
int MyCompress::IsDKStruct() {
    qtGlobalData* g = qtGlobalData::Global();
    return g && g->GetProject().IsFrame() ? 1 : 0;
}

void MyCompress::CalcWBeamLoad() {
    qtGlobalData* g = qtGlobalData::Global();
    if (!g || !g->GetProject().IsFrame())
        return;
    // f counts the frame storeys and is also the index of the first storey above them. With 2
    // frame storeys out of 6, index 1 is the top of the frame and index 2 the storey it carries.
    // With no frame, or nothing above it, the function returns before InitData and earlier results
    // stay in place.
    const int f = g->GetFrameNum();
    if (f <= 0 || f >= g->GetFloorNum())
        return;

    // Arrays sized by the two storeys that meet at the top of the frame.
    const goxModelFloor* frame = goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::FloorAt(f - 1) : nullptr;
    // Without a loaded project both pointers are null and InitData receives zeros, which gives the
    // least sizes.
    const goxModelFloor* upper = goxProjectInfo::IsProjectLoaded() ? goxProjectInfo::FloorAt(f) : nullptr;
    InitData(frame ? frame->NumWallSeg() : 0, frame ? frame->NumBeamSegMain() : 0,
             frame ? frame->NumJointMain() : 0, upper ? upper->NumWallSeg() : 0);

    InitWBeamCalc(gTransferSettings);
    // The counters are globals that outlive a run, so they are zeroed before CalcTransLoad to keep
    // an earlier run's spans out of the report.
    gWBeamSpansChecked = gWBeamSpansRelieved = 0;
    CalcTransLoad(gTransferSettings);
    // How many spans the code's wall-beam action relieves: the building
    // report and the command window say it.
    if (gTransferSettings.byCode == 1) {
        g->SetWBeamSpanCounts(gWBeamSpansRelieved, gWBeamSpansChecked);
        CString text;
        // The text names the relieved spans first and the total second, and says that in the
        // remaining spans the supporting beam carries the full load above it.
        text.Format(L"墙梁荷载：按墙梁计算%d跨，共%d跨；其余各跨托梁承担其上全部荷载。", gWBeamSpansRelieved,
                    gWBeamSpansChecked);
        CommandFunc::RefPrint(text.GetString(), 1);
    } else {
        // -1 cannot be a real count, so it keeps this case apart from a run by the code that
        // relieved 0 spans.
        g->SetWBeamSpanCounts(-1, -1);
    }

    // Results split by storey: the wall ratios go to the storey above, the beam and joint loads to
    // the top frame storey. Either one is skipped if its floor is missing.
    if (qtFloor* first = g->GetFloor(f))
        first->SetQLWallSeismRatio(gQLWallSeismRatio);
    // The first twelve arguments are all float vectors, so swapping two of them still compiles;
    // keep dead before live and start before end.
    if (qtFloor* top = g->GetFloor(f - 1))
        top->SetWBLoad(gBeamUniDead, gBeamUniLive, gBeamPart1StartDead, gBeamPart1StartLive, gBeamPart1EndDead,
                       gBeamPart1EndLive, gBeamPart2StartDead, gBeamPart2StartLive, gBeamPart2EndDead,
                       gBeamPart2EndLive, gBeamAxialDead, gBeamAxialLive, gBeamPartPos, gNodeLoadDead, gNodeLoadLive,
                       1);
}
