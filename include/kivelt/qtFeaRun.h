// The finite-element stiffness runs: the mesher call and the read-back of a
// solved frame model that the whole-model and the per-storey routes share.
#pragma once
#include <afx.h>

#include <vector>

class RUVFeaResult;
class qtFeaFrame;
class qtFloor;
class qtSmallWall;

// Runs the wall mesher on inputFile (metres) and lets it write outputFile
// (millimetres) with the project's mesh length.
void RunWallMesher(const wchar_t* inputFile, const wchar_t* outputFile);

// Reads one solved frame model back: K under modelKey, the share of small
// wall w under memberBase + 1 + w and of column j under memberBase + 1 + j.
// K is dealt over the frame's small walls in proportion to their shares
// (nothing when the shares sum to 1e-5 or less); each column's K x share
// goes to the small wall holding it, else to the storey's direction table.
// fea[i] becomes 1 for every small wall (vector index) given a value.
void ReadBackFeaFrame(RUVFeaResult& result, const qtFeaFrame& frame, qtFloor& storey, int modelKey,
                      int memberBase, std::vector<char>& fea);

// The valid frames of every storey in storey order, appended to frames;
// stepEach takes one progress step per storey.
void CollectValidFeaFrames(std::vector<qtFloor>& floors, std::vector<qtFeaFrame>& frames, bool stepEach);
// A small wall's formula stiffness in the finite-element values' units
// (kN/m): t / (rho^3 + 3 rho) times the modulus of its material.
double FormulaStiffnessOfFeaUnits(const qtFloor& storey, const qtSmallWall& wall);
// Every small wall of the storey takes its formula stiffness in those units
// (the value a wall keeps when the run gives it none); fea is sized to the
// walls, all 0.
void PrepareFeaReadBack(qtFloor& storey, std::vector<char>& fea);

// Tells the command window how many small walls of the storey kept their
// formula stiffness; returns that number.
int ReportWallsWithoutFea(const qtFloor& storey, const std::vector<char>& fea);

// One command-window line naming a route's failure; the run then takes the
// formula stiffness.
void ReportFeaFailure(const CString& what);
