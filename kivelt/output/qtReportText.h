// Shared pieces of the text reports: the verdict rule of the member checks,
// the guard that keeps a value that is not a number out of a report, and the
// writing of a whole report beside its target and into place.
#pragma once
#include <afx.h>

#include <functional>

class qtFloor;
class qtGlobalData;
class qtStdioFileEx;

namespace qtreport {

// "R >= S" of the member checks: R exceeds S, or they differ by less than
// the default length tolerance.
bool IsNotLess(double r, double s);

// The line with every printed "nan", "-nan", "inf" or "-inf" (a whole word)
// replaced by "--" right-aligned in the same columns. A value that is not a
// number never reaches a report as a number.
CString SafeLine(const CString& line);

// Appends the line, guarded as SafeLine does.
void AddLine(CStringArray& lines, const CString& line);

// Writes every line in order, guarded as SafeLine does.
void WriteLines(qtStdioFileEx& file, const CStringArray& lines);

// Runs `fill` on an empty line list whose lines go to `file` in large blocks
// instead of staying in the list: AddLine on that list appends the guarded
// line to one wide block, which is converted and written whole when it is
// full and at the end. Lines put into the list by other means (CStringArray::Add)
// are taken out and written, guarded, before the next AddLine, and by
// WriteLines(file, list), so the order stays the list's. The bytes are those
// of filling the list and writing it with WriteLines.
void WriteThrough(qtStdioFileEx& file, const std::function<void(CStringArray&)>& fill);

// Writes a whole report: `body` fills a new text file beside `path` (same
// folder, name + ".tmp"), which then replaces the report. A report that is
// read-only counts as one that cannot be opened. When the file cannot be
// opened, written or moved into place, the message "无法打开文件%s。"
// (or "无法写入文件%s。" once it was open) names the report in a message box
// and in the command window, the temporary file is removed, an existing
// report is left as it was, and 0 is returned; else 1. A report whose
// folder takes no new file (KiveltFun::FolderRefusal) is not opened for
// that reason, whatever its own mode: the message names the folder and why,
// "项目文件夹%s不能写入（%s），计算书未写出。", once in a report set, as every
// report of the folder fails alike.
int WriteReportFile(const CString& path, const std::function<void(qtStdioFileEx&)>& body);

// Begins a report set: the reports of one set of results, which a
// calculation opens with its building report (the storey reports follow,
// and are written again for the same results when the module is left), or
// one storey's report written on its own. A message said once in a set is
// said again in the next.
void BeginReportSet();

// "无法打开文件%s（%s）。" for a file that cannot be opened for writing at
// `path`, with why when that is known: "同名的是文件夹", "文件夹不能写入，拒绝访问",
// "文件夹不存在", "磁盘已满", "文件为只读"; "无法打开文件%s。" otherwise.
CString UnopenedMessage(const CString& path);

// Writes `count` reports side by side, `write(i)` each, on as many threads
// as the machine has cores (at most one per report). Every write must write
// only its own file and read, never change, the model: the reports of the
// storeys qualify. The messages that WriteReportFile gives for a report that
// cannot be written are held back and given on the calling thread once all
// are finished, in the order of the reports, as a loop would give them. An
// exception a write throws ends that report only; once every message is
// given, the first by report order is thrown again there. Returns 1 when
// every write returned 1.
int WriteReportsSideBySide(size_t count, const std::function<int(size_t)>& write);

// True when the model in hand is a strengthening model (its walls carry an
// added self-weight and strength-increase factors).
bool IsStrengtheningModel();

// True when the small walls of `storey` in `model` (the model in hand when
// null) hold their finite-element stiffness in kN/m, by which their big
// wall's shear is shared: the stiffness step ran by finite elements and
// did not give this storey the formula, or, before any step of this model
// (a result read back), the project asks for them
// (qtGlobalData::IsStoreyStiffnessByFea; a null storey asks for the
// building). Otherwise a small wall takes its part of its big wall's
// formula stiffness.
bool IsSmallWallStiffnessByFea(const qtGlobalData* model, const qtFloor* storey = nullptr);

// What a wall's identity block prints below its axis lines: end points (mm),
// section B*L (mm) and area (mm2), mortar and block grades, dead, live and
// self-weight loads and the gravity load (kN), and the self-weight added by
// strengthening (kN).
struct WallFigures {
    double x1 = 0.0, y1 = 0.0, x2 = 0.0, y2 = 0.0;
    double thick = 0.0, length = 0.0, area = 0.0;
    double gradeM = 0.0, gradeMU = 0.0;
    double dead = 0.0, live = 0.0, wallWeight = 0.0, ge = 0.0;
    double addWeight = 0.0;
};

// Appends the lines of WallFigures, each led by `pre`; the added
// self-weight only in a strengthening model.
void AddWallFigures(CStringArray& lines, const CString& pre, const WallFigures& f);

// The figures that open a wall's seismic shear check (GB 50011-2010 7.2.7):
// γRe, fve (MPa), ηc, ζ, ft and fy (MPa), the design shear V (kN) and σo
// (MPa).
struct SeismicFigures {
    double gammaRE = 0.0, fve = 0.0, etaC = 0.0, zetaC = 0.0;
    double ft = 0.0, fy = 0.0, V = 0.0, sigma0 = 0.0;
};

// Appends the four lines of SeismicFigures, each led by `pre`.
void AddSeismicFigures(CStringArray& lines, const CString& pre, const SeismicFigures& f);

// The same four lines in the wide layout of the older member report.
void AddSeismicFiguresWide(CStringArray& lines, const SeismicFigures& f);

// The line that tells, below a wall's Rv, the factor its capacity carries
// for standing on a wall-beam span of the bottom frame
// (GetRvWallBeamFactor) and Rv before it; nothing for a factor of 1 (or
// not a number in 0 .. 1), or without capacity. A factor above 0.9 is that
// of a wall only partly on such spans (the factors of its parts weighted
// by their areas).
void AddWallBeamFactorLine(CStringArray& lines, const CString& pre, double factor, double rv);

}  // namespace qtreport
