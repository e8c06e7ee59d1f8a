// The transfer of the masonry loads onto the top frame storey: set-up, the
// transfer driver and the wall-beam units along the axes.
#pragma once
#include <sorelt/WBeamData.h>

// Copies the project's switches into the settings, prepares the two
// storeys, builds the sorted axis-joint list of the top frame storey and
// the storey relation.
void InitWBeamCalc(TransferSettings& settings);
// Axis `axisNumber` (from 1) in the axis-joint list: position of its header
// entry, its joint count and its first joint; firstJoint 0 when absent.
void FindAxisInList(TransferSettings& settings, int axisNumber, int unused, int& firstJoint, int& jointCount,
                    int& position);
// The loads of the first masonry storey onto the beams, joints and walls of
// the top frame storey.
void CalcTransLoad(TransferSettings& settings);
// Marks the main beams of column-to-column chains (gBeamCarryMark).
void MarkCarryingBeams(TransferSettings& settings);
// Walks the wall-beam units of every axis: mode 1 projects the experience
// ratios, mode 2 runs the wall-beam check.
void CalcWBeamUnits(TransferSettings& settings, int mode);
// The main beams ahead of and behind the k-th joint of an axis (1-based
// main-beam numbers, 0 when none).
void GetJointMembers(TransferSettings& settings, int n, int base, int k, int joint, int& ahead, int& behind);
// 1 when a load-bearing wall of the first masonry storey lies between the
// span's two upper joints.
int HasMainWallBetween(const WBeamSpan& span);
