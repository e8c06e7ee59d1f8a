#include "qtReportText.h"

#include <GoxGeo.h>
#include <goxCmdMng/CommandFunc.h>
#include <windows.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <cwchar>
#include <exception>
#include <string>
#include <string_view>
#include <vector>

#include "kivelt/KiveltFun.h"
#include "kivelt/qtGlobalData.h"
#include "kivelt/qtProject.h"
#include "kivelt/qtStdioFileEx.h"
#include "../model/SideBySide.h"

namespace qtreport {

namespace {

bool IsAsciiLetter(wchar_t c) { return (c >= L'a' && c <= L'z') || (c >= L'A' && c <= L'Z'); }

// Length of the non-number word starting at i ("nan", "inf", either
// lower or upper case, as the C library prints them); 0 when none starts
// there.
size_t NonNumberAt(std::wstring_view s, size_t i) {
    for (const wchar_t* word : {L"nan", L"inf"}) {
        size_t k = 0;
        while (word[k] && i + k < s.size() && (s[i + k] | 0x20) == word[k])
            ++k;
        if (!word[k])
            return k;
    }
    return 0;
}

// A message of the reports, and whether it is said once in a report set.
struct Message {
    CString text;
    bool once = false;
};

// The messages of a report written on a worker thread, held back for the
// calling thread (the command window and the message box are the host's,
// used from its user-interface thread only).
thread_local std::vector<Message>* t_heldMessages = nullptr;

// The messages said once in this report set; the calling thread's alone.
std::vector<CString> g_saidInSet;

void Show(const Message& m) {
    if (m.once) {
        if (std::find(g_saidInSet.begin(), g_saidInSet.end(), m.text) != g_saidInSet.end())
            return;
        g_saidInSet.push_back(m.text);
    }
    CommandFunc::RefPrint(m.text, 1);
    CommandFunc::ScriptMessageBox(m.text, 0, -1);
}

void Report(const Message& m) {
    if (t_heldMessages)
        t_heldMessages->push_back(m);
    else
        Show(m);
}

void Report(const wchar_t* format, const CString& path) {
    CString text;
    text.Format(format, path.GetString());
    Report(Message{text});
}

// The folder of a path, without its last separator ("." for a bare name).
CString FolderOf(const CString& path) {
    const int cut = std::max(path.ReverseFind(L'\\'), path.ReverseFind(L'/'));
    return cut > 0 ? path.Left(cut) : CString(L".");
}

// Why the folder of `path` takes no new file (KiveltFun::FolderRefusal);
// empty when it takes one, and when something stands at the place of the
// file's temporary file (that, not the folder, keeps the file from being
// made).
CString ReportFolderRefusal(const CString& path) {
    if (GetFileAttributesW(path + L".tmp") != INVALID_FILE_ATTRIBUTES)
        return CString();
    return KiveltFun::FolderRefusal(path);
}

// Why a file cannot be opened for writing at `path`, when that is known: a
// folder by its name, a folder that takes no file, the file's read-only
// mode; empty otherwise.
CString UnopenedCause(const CString& path) {
    const DWORD attributes = GetFileAttributesW(path);
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return L"同名的是文件夹";
    if (const CString why = ReportFolderRefusal(path); !why.IsEmpty())
        return why == L"拒绝访问" ? L"文件夹不能写入，拒绝访问" : why;
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return L"文件为只读";
    return CString();
}

}  // namespace

CString UnopenedMessage(const CString& path) {
    CString text;
    if (const CString why = UnopenedCause(path); !why.IsEmpty())
        text.Format(L"无法打开文件%s（%s）。", path.GetString(), why.GetString());
    else
        text.Format(L"无法打开文件%s。", path.GetString());
    return text;
}

void BeginReportSet() { g_saidInSet.clear(); }

bool IsNotLess(double r, double s) {
    if (!std::isfinite(r) || !std::isfinite(s))
        return false;
    return std::fabs(r - s) < xTol::kTolDefault.Length() || r > s;
}

namespace {

// Where the first printed "nan" or "inf" (a whole word, either case) starts in
// the text; npos when there is none. Almost every report line has none, so the
// scan looks for the three letters of either word side by side and checks the
// word's bounds only where it finds them.
// Four characters at once (GCC and Clang vector extensions).
using Lanes = std::int32_t __attribute__((vector_size(16)));
static_assert(sizeof(wchar_t) == sizeof(std::int32_t));

// Whether "nan" or "inf" (either case) starts at any of the 16 characters at
// p; p[0 .. 18) are read. Either word has an "n" among its three letters, and
// most report text has none: 18 characters without one are passed at once.
bool AnyWordStart16(const wchar_t* p) {
    Lanes n = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        Lanes c;
        std::memcpy(&c, p + 4 * k, sizeof c);
        n |= (c | 0x20) == 'n';
    }
    {
        Lanes c;
        std::memcpy(&c, p + 14, sizeof c);
        n |= (c | 0x20) == 'n';
    }
    std::uint64_t anyN[2];
    std::memcpy(anyN, &n, sizeof anyN);
    if ((anyN[0] | anyN[1]) == 0)
        return false;
    Lanes hit = {0, 0, 0, 0};
    for (int k = 0; k < 4; ++k) {
        Lanes c0, c1, c2;
        std::memcpy(&c0, p + 4 * k, sizeof c0);
        std::memcpy(&c1, p + 4 * k + 1, sizeof c1);
        std::memcpy(&c2, p + 4 * k + 2, sizeof c2);
        c0 |= 0x20;
        c1 |= 0x20;
        c2 |= 0x20;
        hit |= ((c0 == 'n') & (c1 == 'a') & (c2 == 'n')) | ((c0 == 'i') & (c1 == 'n') & (c2 == 'f'));
    }
    std::uint64_t half[2];
    std::memcpy(half, &hit, sizeof half);
    return (half[0] | half[1]) != 0;
}

size_t FirstNonNumber(std::wstring_view s) {
    const size_t n = s.size();
    size_t i = 0;
    while (i < n) {
        // Blocks of 16 starting places without such a word are passed whole.
        while (i + 18 <= n && !AnyWordStart16(s.data() + i))
            i += 16;
        const size_t stop = std::min(n, i + 16);
        for (; i < stop; ++i) {
            const wchar_t c = s[i] | 0x20;
            if (c != L'n' && c != L'i')
                continue;
            if (i > 0 && IsAsciiLetter(s[i - 1]))
                continue;
            const size_t len = NonNumberAt(s, i);
            if (len == 0 || (i + len < n && IsAsciiLetter(s[i + len])))
                continue;
            return i;
        }
    }
    return std::wstring_view::npos;
}

std::wstring_view View(const CString& line) {
    return std::wstring_view(line.GetString(), static_cast<size_t>(line.GetLength()));
}

// The guarded form of a line that holds a non-number word from `first` on.
CString Guarded(std::wstring_view line, size_t first) {
    std::wstring s(line);
    for (size_t i = first; i < s.size(); ++i) {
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
    }
    return CString(std::move(s));
}

// The block of a list being written through (WriteThrough): one per thread at
// a time, the outer one set aside while an inner one runs.
class BlockSink {
public:
    BlockSink(qtStdioFileEx& file, CStringArray& lines) : m_file(file), m_lines(lines), m_outer(t_current) {
        t_current = this;
        // The block keeps its capacity from one report to the next.
        m_block.swap(t_spare);
        m_block.clear();
    }
    ~BlockSink() {
        t_current = m_outer;
        m_block.swap(t_spare);
    }
    BlockSink(const BlockSink&) = delete;
    BlockSink& operator=(const BlockSink&) = delete;

    // The sink that takes the lines of `lines`, if any.
    static BlockSink* For(const CStringArray& lines) {
        BlockSink* s = t_current;
        return s && &s->m_lines == &lines ? s : nullptr;
    }
    bool Writes(const qtStdioFileEx& file) const { return &m_file == &file; }

    // Appends the line as the text file writes it: guarded, up to a NUL.
    void Add(const CString& line) {
        TakeListed();
        Append(View(line));
    }
    // Takes the lines the list holds, in order.
    void TakeListed() {
        const INT_PTR n = m_lines.GetSize();
        if (n == 0)
            return;
        for (INT_PTR i = 0; i < n; ++i)
            Append(View(m_lines[i]));
        m_lines.RemoveAll();
    }
    void Finish() {
        TakeListed();
        Flush();
    }

private:
    // About 256 KiB of text a write.
    static constexpr size_t kBlockChars = 64 * 1024;
    static constexpr size_t kScanPad = 18;

    void Append(std::wstring_view line) {
        // The text file writes a line up to its first NUL.
        if (const wchar_t* nul = std::wmemchr(line.data(), L'\0', line.size()))
            line = line.substr(0, static_cast<size_t>(nul - line.data()));
        const size_t at = m_block.size();
        const size_t n = line.size();
        m_block.append(line);
        // Blanks behind the line let the scan read whole blocks of 16
        // starting places (and the two letters after each) to its end.
        m_block.append(kScanPad, L' ');
        bool candidate = false;
        for (size_t i = at; i < at + n && !candidate; i += 16)
            candidate = AnyWordStart16(m_block.data() + i);
        m_block.resize(at + n);
        if (candidate) {
            const std::wstring_view added(m_block.data() + at, n);
            const size_t first = FirstNonNumber(added);
            if (first != std::wstring_view::npos) {
                // The guarded line has the same length.
                const CString guarded = Guarded(added, first);
                std::copy_n(guarded.GetString(), n, m_block.begin() + static_cast<std::ptrdiff_t>(at));
            }
        }
        if (m_block.size() >= kBlockChars)
            Flush();
    }
    void Flush() {
        if (m_block.empty())
            return;
        m_file.WriteString(m_block.c_str());
        m_block.clear();
    }

    static thread_local BlockSink* t_current;
    static thread_local std::wstring t_spare;

    qtStdioFileEx& m_file;
    CStringArray& m_lines;
    BlockSink* const m_outer;
    std::wstring m_block;
};

thread_local BlockSink* BlockSink::t_current = nullptr;
thread_local std::wstring BlockSink::t_spare;

}  // namespace

CString SafeLine(const CString& line) {
    const size_t first = FirstNonNumber(View(line));
    return first == std::wstring_view::npos ? line : Guarded(View(line), first);
}

void AddLine(CStringArray& lines, const CString& line) {
    if (BlockSink* sink = BlockSink::For(lines)) {
        sink->Add(line);
        return;
    }
    const size_t first = FirstNonNumber(View(line));
    if (first == std::wstring_view::npos)
        lines.Add(line);
    else
        lines.Add(Guarded(View(line), first));
}

void WriteLines(qtStdioFileEx& file, const CStringArray& lines) {
    if (BlockSink* sink = BlockSink::For(lines); sink && sink->Writes(file)) {
        sink->TakeListed();
        return;
    }
    for (INT_PTR i = 0; i < lines.GetSize(); ++i) {
        const CString& line = lines[i];
        const size_t first = FirstNonNumber(View(line));
        if (first == std::wstring_view::npos)
            file.WriteString(line);
        else
            file.WriteString(Guarded(View(line), first));
    }
}

void WriteThrough(qtStdioFileEx& file, const std::function<void(CStringArray&)>& fill) {
    CStringArray lines;
    BlockSink sink(file, lines);
    fill(lines);
    sink.Finish();
}

int WriteReportFile(const CString& path, const std::function<void(qtStdioFileEx&)>& body) {
    // A report the user made read-only is not opened, so it is not replaced
    // either: it stays as it is.
    const DWORD attributes = GetFileAttributesW(path);
    const bool readOnly = attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0;
    const CString temp = path + L".tmp";
    qtStdioFileEx file;
    if (readOnly || !file.Open(temp, CFile::modeCreate | CFile::modeReadWrite | CFile::typeText)) {
        // A folder that takes no file refuses every report alike: said once
        // for the set, naming the folder and why, before the file's own mode
        // (which does not matter then).
        if (const CString why = ReportFolderRefusal(path); !why.IsEmpty()) {
            CString text;
            text.Format(L"项目文件夹%s不能写入（%s），计算书未写出。", FolderOf(path).GetString(), why.GetString());
            Report(Message{text, true});
        } else {
            Report(L"无法打开文件%s。", path);
        }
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

int WriteReportsSideBySide(size_t count, const std::function<int(size_t)>& write) {
    struct Outcome {
        int written = 0;
        std::vector<Message> messages;
    };
    std::vector<Outcome> outcomes(count);
    std::exception_ptr error;
    try {
        sidebyside::ForEach(count, [&](size_t i) {
            // The report's messages are held for as long as it is written.
            struct Hold {
                explicit Hold(std::vector<Message>& messages) { t_heldMessages = &messages; }
                ~Hold() { t_heldMessages = nullptr; }
            } hold(outcomes[i].messages);
            outcomes[i].written = write(i);
        });
    } catch (...) {
        error = std::current_exception();
    }
    int all = 1;
    for (const Outcome& o : outcomes) {
        for (const Message& m : o.messages)
            Show(m);
        if (o.written != 1)
            all = 0;
    }
    if (error)
        std::rethrow_exception(error);
    return all;
}

bool IsStrengtheningModel() {
    const qtGlobalData* g = qtGlobalData::Global();
    return g && g->GetJDJGModelType() > 0;
}

bool IsSmallWallStiffnessByFea(const qtGlobalData* model, const qtFloor* storey) {
    const qtGlobalData* g = model ? model : qtGlobalData::Global();
    return g && g->IsStoreyStiffnessByFea(storey);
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

void AddWallBeamFactorLine(CStringArray& lines, const CString& pre, double factor, double rv) {
    // The factor of the walls on a wall-beam span (sorelt's seismic ratio).
    constexpr double kOnWallBeam = 0.9;
    if (!(factor > 0.0 && factor < 1.0 - 1.0e-9) || !(rv > 0.0))
        return;
    CString line;
    line.Format(L"%s墙体%s位于底框墙梁上，Rv已乘折减系数 %.2f（折减前 Rv = %.2f kN）\n", pre,
                factor > kOnWallBeam + 1.0e-6 ? L"部分" : L"", factor, rv / factor);
    AddLine(lines, line);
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
