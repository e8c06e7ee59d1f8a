// The finite-element stiffness runs: the mesher call and the read-back of a
// solved frame model that the whole-model and the per-storey routes share.
#pragma once
#include <afx.h>

#include <set>
#include <vector>

class RUVFeaResult;
class qtFeaFrame;
class qtFloor;
class qtSmallWall;
struct WallMeshReadError;

// Runs the wall mesher on inputFile (metres) and lets it write outputFile
// (millimetres) with the project's mesh length. When the mesher left no
// result because the disk filled up (its last error), the command window
// says so, naming the result file, and a CFileException (diskFull) ends the
// calculation, as when the model file cannot be written for that cause:
// the formula would be a quiet substitute for what the user asked, and the
// files after it could not be written either.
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

// A scratch file of the runs in the project folder (the mesher input
// "ruvQTMesh.dat", the mesher result "ruvQTMeshResult.dat", a model file
// "ruvFiniteQT.txt") that could not be written for another cause than a
// full disk, which ends the calculation instead (RunWallMesher): `what` says
// which ("不能写出网格划分数据ruvQTMesh.dat") and the line adds the cause,
// what stands under the file's name or why it could not be opened:
// "（同名的是文件夹）", "（同名的不是普通文件（是设备、管道或套接字））",
// "（文件为只读）", "（拒绝访问）", ... `error` is the last error the failed
// open left (0 when not known). The line ends as ReportFeaFailure's and the
// building takes the formula; the refusal is kept for the command that asked
// for finite elements (TakeFeaFileRefusal).
void ReportFeaFileRefusal(const CString& what, const CString& path, DWORD error);

// Removes the scratch file of an earlier run at `path` (nothing when there
// is none). A name that stays taken (a folder, a read-only file) is
// refused as above, `what` saying which file: false.
bool ClearScratchFile(const CString& path, const CString& what);

// The first scratch-file refusal since the last call, as its line gave it
// (without the line's end), taken by the call; empty when none. The
// calculation takes it after the stiffness step: the run goes on by the
// formula and writes its results and reports, but the command that asked
// for finite elements did not get them, for a cause outside the
// calculation, and fails.
CString TakeFeaFileRefusal();

// The words for a refused mesh result file: "网格划分结果文件<name>第N行有误
// （what）", or "...不完整或有误（what）" when no line is to blame.
CString WallMeshRefusal(const CString& fileName, const WallMeshReadError& error);

// The messages of one library Run: progress steps go to the progress
// window; every line of the model file that the library refuses is printed
// in the command window (the file, the line, what is wrong) and the model it
// lies in is kept, so that the caller gives that model's storey the formula
// stiffness; a failure the library names (a result file it may not write)
// is printed; what is wrong with a refused line of the older library's
// result file is kept for the caller's line. One log is active per thread
// while it lives; Callback() is the progress function to hand to Run.
class FeaRunLog {
public:
    explicit FeaRunLog(const CString& modelFileName);
    ~FeaRunLog();
    FeaRunLog(const FeaRunLog&) = delete;
    FeaRunLog& operator=(const FeaRunLog&) = delete;

    static int Callback(const wchar_t* source, const wchar_t* model, const wchar_t* message, int number);

    // The IDs of the models with a refused line.
    const std::set<int>& DamagedModels() const { return m_models; }
    // The IDs of the models the library read whole but could not solve
    // (each named in the command window with the library's reason).
    const std::set<int>& UnsolvedModels() const { return m_unsolved; }
    // A refused line named no model (outside every model, or a model line
    // that gives no ID).
    bool DamagedUnnamed() const { return m_unnamed; }
    bool Damaged() const { return m_unnamed || !m_models.empty(); }
    // What is wrong with the line of the older library's result file that
    // it refused last (RUVFEA_SOURCE_RESULT_LINE), not printed: the caller
    // names it with the line; empty when none was heard.
    const CString& ResultLineRefusal() const { return m_resultLine; }

private:
    CString m_file;
    std::set<int> m_models;
    std::set<int> m_unsolved;
    bool m_unnamed = false;
    CString m_resultLine;
    FeaRunLog* m_outer = nullptr;
};

// Why a storey takes the formula stiffness although the finite elements
// ran: a refused line in one of its frames' models, or a model of one of
// its frames that the library could not solve. A storey shares its shear
// by relative stiffness, so it takes one method for all its walls: the
// formula values of an unsolved frame's walls mixed with the finite-element
// values of the others would give them a share of another unit.
enum FeaStoreyFault : char { kFeaStoreySound = 0, kFeaStoreyRefusedLine = 1, kFeaStoreyUnsolved = 2 };

// The formula stiffness for a storey whose finite-element data is damaged
// (or unsolved): every small wall keeps the value PrepareFeaReadBack gave
// it, the command window says so for the storey and why.
void ReportStoreyFeaDamaged(const qtFloor& storey, FeaStoreyFault fault = kFeaStoreyRefusedLine);

// After a whole-building read-back: each damaged storey is said to be by
// formula, each other storey names its walls without a value. 1 when some
// storey is by finite elements.
int ReportFeaStoreys(const std::vector<qtFloor>& floors, const std::vector<char>& damaged,
                     const std::vector<std::vector<char>>& fea);

// Per storey (index into floors), its FeaStoreyFault: one of its valid
// frames' models had a refused line (its model key, modelKey, is among the
// log's damaged models, or, when a refused line named no model, its model
// answers no stiffness), else one of them is among the log's unsolved
// models.
std::vector<char> StoreysWithDamagedFea(std::vector<qtFloor>& floors, const std::vector<qtFeaFrame>& frames,
                                        const FeaRunLog& log, RUVFeaResult& result,
                                        int (*modelKey)(const qtFeaFrame&));
// The numbers (from 1) of the storeys that a FeaStoreyFault sends to the
// formula.
std::vector<int> StoreysByFormula(const std::vector<qtFloor>& floors, const std::vector<char>& damaged);
