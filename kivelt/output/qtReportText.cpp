#include "qtReportText.h"

#include <GoxGeo.h>
#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <cmath>
#include <exception>
#include <string>

#include "kivelt/qtGlobalData.h"
#include "kivelt/qtStdioFileEx.h"

namespace qtreport {

namespace {

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Length of the non-number word starting at i ("nan", "inf", either
// lower or upper case, as the C library prints them); 0 when none starts
// there.
size_t NonNumberAt(const std::wstring& s, size_t i) {
    for (const wchar_t* word : {L"nan", L"inf"}) {
        size_t k = 0;
        while (word[k] && i + k < s.size() && (s[i + k] | 0x20) == word[k])
            ++k;
        if (!word[k])
            return k;
    }
    return 0;
}

void Report(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path);
    CommandFunc::RefPrint(text, 1);
    CommandFunc::ScriptMessageBox(text, 0, -1);
}

}  // namespace

bool IsNotLess(double r, double s) {
    if (!std::isfinite(r) || !std::isfinite(s))
        return false;
    return std::fabs(r - s) < xTol::kTolDefault.Length() || r > s;
}

CString SafeLine(const CString& line) {
    std::wstring s(line.GetString());
    bool changed = false;
    for (size_t i = 0; i < s.size(); ++i) {
        if (i > 0 && IsAsciiLetter(s[i - 1]))
            continue;
        const size_t n = NonNumberAt(s, i);
        if (n == 0 || (i + n < s.size() && IsAsciiLetter(s[i + n])))
            continue;
        // The sign in front belongs to the printed value.
        size_t from = i;
        if (from > 0 && (s[from - 1] == L'-' || s[from - 1] == L'+'))
            --from;
        const size_t width = i + n - from;
        s.replace(from, width, std::wstring(width - 2, L' ') + L"--");
        i = from + width - 1;
        changed = true;
    }
    return changed ? CString(s) : line;
}

void AddLine(CStringArray& lines, const CString& line) { lines.Add(SafeLine(line)); }

void WriteLines(qtStdioFileEx& file, const CStringArray& lines) {
    for (INT_PTR i = 0; i < lines.GetSize(); ++i)
        file.WriteString(SafeLine(lines[i]));
}

int WriteReportFile(const CString& path, const std::function<void(qtStdioFileEx&)>& body) {
    // A report the user made read-only is not opened, so it is not replaced
    // either: it stays as it is.
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0) {
        Report(L"无法打开文件%s。", path);
        return 0;
    }
    const CString temp = path + L".tmp";
    qtStdioFileEx file;
    if (!file.Open(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::typeText)) {
        Report(L"无法打开文件%s。", path);
        return 0;
    }
    bool ok = false;
    try {
        body(file);
        file.Close();
        ok = MoveFileExW(temp, path, MOVEFILE_REPLACE_EXISTING) != FALSE;
    } catch (const std::exception&) {
        ok = false;
    }
    if (!ok) {
        file.Abort();
        DeleteFileW(temp);
        Report(L"无法写入文件%s。", path);
        return 0;
    }
    return 1;
}

bool IsStrengtheningModel() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g && g->GetJDJGModelType() > 0;
}

void AddWallFigures(CStringArray& lines, const CString& pre, const WallFigures& f) {
    CString line;
    line.Format(L"%sX1    (mm) =   %12.2f      Y1    (mm) = %12.2f\n", pre, f.x1, f.y1);
    AddLine(lines, line);
    line.Format(L"%sX2    (mm) =   %12.2f      Y2    (mm) = %12.2f\n", pre, f.x2, f.y2);
    AddLine(lines, line);
    line.Format(L"%sB*L   (mm) = %5.0f * %6.0f      A    (mm2) = %12.0f\n", pre, f.thick, f.length, f.area);
    AddLine(lines, line);
    line.Format(L"%sM          =   %12.2f      MU         = %12.2f\n", pre, f.gradeM, f.gradeMU);
    AddLine(lines, line);
    line.Format(L"%sDL    (KN) =   %12.2f      LL    (KN) = %12.2f\n", pre, f.dead, f.live);
    AddLine(lines, line);
    line.Format(L"%sWW    (KN) =   %12.2f      Ge    (KN) = %12.2f\n", pre, f.wallWeight, f.ge);
    AddLine(lines, line);
    if (IsStrengtheningModel()) {
        line.Format(L"%sWWADD (KN) =   %12.2f\n", pre, f.addWeight);
        AddLine(lines, line);
    }
}

void AddSeismicFigures(CStringArray& lines, const CString& pre, const SeismicFigures& f) {
    CString line;
    line.Format(L"%sγRe       =   %12.2f      fve  (MPa) = %12.2f\n", pre, f.gammaRE, f.fve);
    AddLine(lines, line);
    line.Format(L"%sηc        =   %12.2f      ζ         = %12.2f\n", pre, f.etaC, f.zetaC);
    AddLine(lines, line);
    line.Format(L"%sft   (MPa) =   %12.2f      fy   (MPa) = %12.2f\n", pre, f.ft, f.fy);
    AddLine(lines, line);
    line.Format(L"%sV     (KN) =   %12.2f      σo  (MPa) = %12.2f\n", pre, f.V, f.sigma0);
    AddLine(lines, line);
}

void AddSeismicFiguresWide(CStringArray& lines, const SeismicFigures& f) {
    CString line;
    line.Format(L"        γRe     =   %12.2f          fve(MPa) = %12.2f\n", f.gammaRE, f.fve);
    AddLine(lines, line);
    line.Format(L"        ηc      =   %12.2f          ζ       = %12.2f\n", f.etaC, f.zetaC);
    AddLine(lines, line);
    line.Format(L"        ft (MPa) =   %12.2f          fy (MPa) = %12.2f\n", f.ft, f.fy);
    AddLine(lines, line);
    line.Format(L"        V   (KN) =   %12.2f          σo(MPa) = %12.2f\n", f.V, f.sigma0);
    AddLine(lines, line);
}

}  // namespace qtreport
