// Shared pieces of the text reports: the verdict rule of the member checks,
// the guard that keeps a value that is not a number out of a report, and the
// writing of a whole report beside its target and into place.
#pragma once
#include <afx.h>

#include <functional>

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

// Writes a whole report: `body` fills a new text file beside `path` (same
// folder, name + ".tmp"), which then replaces the report. When the file
// cannot be opened, written or moved into place, the message "无法打开文件%s。"
// (or "无法写入文件%s。" once it was open) names the report in a message box
// and in the command window, the temporary file is removed, an existing
// report is left as it was, and 0 is returned; else 1.
int WriteReportFile(const CString& path, const std::function<void(qtStdioFileEx&)>& body);

}  // namespace qtreport
