// Wall meshes: the reader of the mesher's result file, the corner and opening
// nodes of a panel's mesh, its rebasing to a region and its drawing.
#include "kivelt/qtWallMesh.h"

#include <goxCmdMng/GraphicFunc.h>

#include <algorithm>
#include <cerrno>
#include <cmath>
#include <cwchar>
#include <cwctype>
#include <string>
#include <tuple>
#include <utility>

namespace {

// ---- Numbers of the result file -------------------------------------------
// Every field is read whole: blanks around it are allowed, the number must
// run from its first to its last character (the strtol/strtod end pointer at
// the field's end), and a field without a number is refused.

struct ReadContext {
    int line = 0;                      // lines read so far
    WallMeshReadError* error = nullptr;
};
thread_local ReadContext* t_read = nullptr;

// Records the first refusal with the line it concerns; returns 0.
int Refuse(const wchar_t* what, bool atCurrentLine = true) {
    if (t_read && t_read->error && t_read->error->what.IsEmpty()) {
        t_read->error->line = atCurrentLine ? t_read->line : 0;
        t_read->error->what = what;
    }
    return 0;
}

std::pair<const wchar_t*, const wchar_t*> Trimmed(const wchar_t* s, const wchar_t* end) {
    while (s < end && std::iswspace(static_cast<wint_t>(*s)))
        ++s;
    while (end > s && std::iswspace(static_cast<wint_t>(end[-1])))
        --end;
    return {s, end};
}

// Only decimal digits, signs, a point and an exponent: no "inf", "nan" or
// hexadecimal forms.
bool DecimalText(const wchar_t* s, const wchar_t* end) {
    if (s == end)
        return false;
    for (const wchar_t* p = s; p < end; ++p)
        if (!((*p >= L'0' && *p <= L'9') || *p == L'+' || *p == L'-' || *p == L'.' || *p == L'e' || *p == L'E'))
            return false;
    return true;
}

bool WholeInt(const wchar_t* s, const wchar_t* end, int& value) {
    std::tie(s, end) = Trimmed(s, end);
    if (!DecimalText(s, end))
        return false;
    const std::wstring text(s, end);
    wchar_t* stop = nullptr;
    errno = 0;
    const long long v = std::wcstoll(text.c_str(), &stop, 10);
    if (stop != text.c_str() + text.size() || errno == ERANGE || v < std::numeric_limits<int>::min() ||
        v > std::numeric_limits<int>::max())
        return false;
    value = static_cast<int>(v);
    return true;
}

bool WholeReal(const wchar_t* s, const wchar_t* end, double& value) {
    std::tie(s, end) = Trimmed(s, end);
    if (!DecimalText(s, end))
        return false;
    const std::wstring text(s, end);
    wchar_t* stop = nullptr;
    value = std::wcstod(text.c_str(), &stop);
    return stop == text.c_str() + text.size() && std::isfinite(value);
}

// The fields of a line, split at every comma.
std::vector<std::pair<const wchar_t*, const wchar_t*>> Fields(const CString& line) {
    std::vector<std::pair<const wchar_t*, const wchar_t*>> fields;
    const wchar_t* s = line.GetString();
    const wchar_t* end = s + line.GetLength();
    const wchar_t* start = s;
    for (const wchar_t* p = s; p < end; ++p) {
        if (*p == L',') {
            fields.emplace_back(start, p);
            start = p + 1;
        }
    }
    fields.emplace_back(start, end);
    return fields;
}

// A count line: one whole number from 0 up.
bool CountLine(const CString& line, int& n) {
    return WholeInt(line.GetString(), line.GetString() + line.GetLength(), n) && n >= 0;
}

// ---- Bounds ----------------------------------------------------------------

// Bytes of the file not read yet: every line still to come takes at least one.
unsigned long long BytesLeft(const CStdioFile& file) {
    const ULONGLONG length = file.GetLength();
    const ULONGLONG pos = file.GetPosition();
    return length > pos ? length - pos : 0;
}

// Coordinates of a panel lie within 100 km (millimetres), the mesher's own
// bound of its input.
constexpr double kMaxCoordinate = 1.0e8;

bool NextLine(CStdioFile& file, CString& line) {
    if (file.ReadString(line) == FALSE)
        return Refuse(L"文件在记录中间结束", false) != 0;
    if (t_read)
        ++t_read->line;
    return true;
}

}  // namespace

// ---- Reading -----------------------------------------------------------------

int ReadWallMeshNodes(CStdioFile& file, std::vector<qtMeshNode>& nodes) {
    nodes.clear();
    CString line;
    if (!NextLine(file, line))
        return 0;
    int n = 0;
    if (!CountLine(line, n))
        return Refuse(L"结点数不是非负整数");
    // Each node line takes at least one byte, and the element count line follows.
    if (static_cast<unsigned long long>(n) + 1 > BytesLeft(file))
        return Refuse(L"结点数超过文件所能容纳");
    nodes.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!NextLine(file, line))
            return 0;
        // "no,x,y,mark": the number is the node's position in its mesh (the
        // elements name nodes by it), the mark 0 or an input node.
        qtMeshNode node;
        const auto fields = Fields(line);
        if (fields.size() != 4)
            return Refuse(L"结点行不是4个字段");
        if (!WholeInt(fields[0].first, fields[0].second, node.nNo) || node.nNo != i + 1)
            return Refuse(L"结点编号不是其序号");
        if (!WholeReal(fields[1].first, fields[1].second, node.pt.x) ||
            !WholeReal(fields[2].first, fields[2].second, node.pt.y) || std::fabs(node.pt.x) > kMaxCoordinate ||
            std::fabs(node.pt.y) > kMaxCoordinate)
            return Refuse(L"结点坐标不是完整的数值或超出100 km");
        if (!WholeInt(fields[3].first, fields[3].second, node.nMark) || node.nMark < 0)
            return Refuse(L"结点标记不是非负整数");
        nodes.push_back(node);
    }
    return 1;
}

int ReadWallMeshElems(CStdioFile& file, std::vector<qtMeshElem>& elems, std::size_t nodeNum) {
    elems.clear();
    CString line;
    if (!NextLine(file, line))
        return 0;
    int n = 0;
    if (!CountLine(line, n))
        return Refuse(L"单元数不是非负整数");
    if (static_cast<unsigned long long>(n) > BytesLeft(file))
        return Refuse(L"单元数超过文件所能容纳");
    elems.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!NextLine(file, line))
            return 0;
        // "no,count,n1,...,ncount": numbered in order, 1 to 8 nodes of the mesh.
        const auto fields = Fields(line);
        qtMeshElem elem;
        int count = 0;
        if (fields.size() < 2 || !WholeInt(fields[0].first, fields[0].second, elem.nNo) || elem.nNo != i + 1)
            return Refuse(L"单元编号不是其序号");
        if (!WholeInt(fields[1].first, fields[1].second, count) || count < 1 || count > kWallMeshElemMaxNodes)
            return Refuse(L"单元结点数不在1到8之间");
        if (fields.size() != static_cast<size_t>(count) + 2)
            return Refuse(L"单元行的结点个数与结点数不符");
        elem.vNodes.assign(static_cast<size_t>(count), 0);
        for (int k = 0; k < count; ++k) {
            int node = 0;
            const auto& f = fields[static_cast<size_t>(k) + 2];
            if (!WholeInt(f.first, f.second, node) || node < 1 || static_cast<size_t>(node) > nodeNum)
                return Refuse(L"单元的结点不是本墙片的结点");
            elem.vNodes[static_cast<size_t>(k)] = node;
        }
        elems.push_back(std::move(elem));
    }
    return 1;
}

int ReadWallMesh(CStdioFile& file, qtWallMesh& mesh) {
    CString line;
    if (!NextLine(file, line))
        return 0;
    int wallNo = 0;
    if (!CountLine(line, wallNo) || wallNo < 1)
        return Refuse(L"墙片编号不是正整数");
    mesh.nWallNo = wallNo;
    if (!ReadWallMeshNodes(file, mesh.vNodes))
        return 0;
    return ReadWallMeshElems(file, mesh.vElems, mesh.vNodes.size());
}

int ReadWallMeshFile(CString path, std::vector<qtWallMesh>& meshes, std::size_t maxMeshes, WallMeshReadError* error) {
    meshes.clear();
    WallMeshReadError local;
    ReadContext context{0, error ? error : &local};
    *context.error = WallMeshReadError();
    ReadContext* const outer = t_read;
    t_read = &context;
    struct Restore {
        ReadContext* outer;
        ~Restore() { t_read = outer; }
    } restore{outer};

    CFileFind find;
    if (!find.FindFile(path))
        return Refuse(L"文件不存在", false);
    find.Close();
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText))
        return Refuse(L"文件无法打开", false);
    int result = 0;
    try {
        CString line;
        int m = 0;
        if (!NextLine(file, line)) {
            result = Refuse(L"文件为空", false);
        } else if (!CountLine(line, m)) {
            result = Refuse(L"墙片数不是非负整数");
        } else if (static_cast<std::size_t>(m) > maxMeshes) {
            result = Refuse(L"墙片数多于交给网格划分的墙数");
        } else if (3ULL * static_cast<unsigned long long>(m) > BytesLeft(file)) {
            // Each record takes at least three lines of at least one byte.
            result = Refuse(L"墙片数超过文件所能容纳");
        } else {
            meshes.reserve(static_cast<size_t>(m));
            result = 1;
            for (int i = 0; i < m && result; ++i) {
                meshes.emplace_back();
                result = ReadWallMesh(file, meshes.back());
            }
            // Nothing but blank lines after the last record.
            while (result && file.ReadString(line)) {
                ++context.line;
                if (!line.Trim().IsEmpty())
                    result = Refuse(L"最后一个墙片之后还有内容");
            }
        }
    } catch (const CException&) {
        result = Refuse(L"文件读取失败", false);
    }
    file.Close();
    if (!result)
        meshes.clear();
    return result;
}

// ---- The mesh record ---------------------------------------------------------

qtWallMesh::qtWallMesh() : vCorners(kCornerNum) {}

void qtWallMesh::Swap(qtWallMesh& other) noexcept {
    using std::swap;
    swap(nWallNo, other.nWallNo);
    swap(vNodes, other.vNodes);
    swap(vElems, other.vElems);
    swap(vHoles, other.vHoles);
    swap(vHoles2, other.vHoles2);
    swap(ptOffset, other.ptOffset);
    swap(vCorners, other.vCorners);
}

void qtWallMesh::ResetCorners() { vCorners.assign(kCornerNum, qtMeshNode()); }

int qtWallMesh::CheckCorners() const {
    if (vCorners.size() != kCornerNum)
        return 0;
    for (const qtMeshNode& c : vCorners)
        if (c.nNo < 1 || c.nMark < 1)
            return 0;
    const gePoint2d& ls = vCorners[kLowerStart].pt;
    const gePoint2d& le = vCorners[kLowerEnd].pt;
    const gePoint2d& ue = vCorners[kUpperEnd].pt;
    const gePoint2d& us = vCorners[kUpperStart].pt;
    return std::fabs(ls.x - us.x) < kCornerTol && std::fabs(le.x - ue.x) < kCornerTol &&
                   std::fabs(ls.y - le.y) < kCornerTol && std::fabs(ue.y - us.y) < kCornerTol
               ? 1
               : 0;
}

void qtWallMesh::FindCorners() {
    if (vCorners.size() != kCornerNum)
        vCorners.resize(kCornerNum);
    constexpr double kFar = 999999999.0;
    // Where the search of each corner starts: beyond every node.
    const gePoint2d start[kCornerNum] = {{kFar, kFar}, {0.0, kFar}, {0.0, 0.0}, {kFar, 0.0}};
    bool missing[kCornerNum] = {};
    bool found[kCornerNum] = {};
    for (int c = 0; c < kCornerNum; ++c) {
        missing[c] = vCorners[c].nMark < 1 || vCorners[c].nNo < 1;
        if (missing[c])
            vCorners[c].pt = start[c];
    }
    for (const qtMeshNode& node : vNodes) {
        for (int c = 0; c < kCornerNum; ++c) {
            if (!missing[c])
                continue;
            const gePoint2d& corner = vCorners[c].pt;
            const bool lower = c == kLowerStart || c == kLowerEnd;
            const bool startSide = c == kLowerStart || c == kUpperStart;
            bool wins = false;
            if (std::fabs(node.pt.y - corner.y) < kCornerTol) {
                // Same row: the outermost node, the later one within the tolerance.
                wins = std::fabs(node.pt.x - corner.x) < kCornerTol ||
                       (startSide ? node.pt.x <= corner.x : node.pt.x > corner.x);
            } else {
                wins = lower ? node.pt.y <= corner.y : node.pt.y > corner.y;
            }
            if (wins) {
                vCorners[c] = node;
                found[c] = true;
            }
        }
    }
    for (int c = 0; c < kCornerNum; ++c)
        if (missing[c] && !found[c])
            vCorners[c] = qtMeshNode();
}

void qtWallMeshHole::GetPoints(gePoint2dArray& pts) const {
    pts.RemoveAll();
    if (vValues.size() != 4)
        return;
    const double x = vValues[0];
    const double w = vValues[1];
    const double b = vValues[2];
    const double h = vValues[3];
    pts.Add(gePoint2d(x, b));
    pts.Add(gePoint2d(x + w, b));
    pts.Add(gePoint2d(x + w, b + h));
    pts.Add(gePoint2d(x, b + h));
}

void qtWallMesh::SetHole(const qtWallMeshSeg& seg) {
    vHoles.clear();
    if (seg.nHasHole == 0)
        return;
    qtWallMeshHole hole;
    hole.nKind = 1;
    hole.vValues = {seg.dHoleX, seg.dHoleWidth, seg.dHoleBottom, seg.dHoleHeight};
    gePoint2dArray pts;
    hole.GetPoints(pts);
    for (const gePoint2d& p : pts) {
        int best = 0;
        double bestDist = 0.0;
        bool any = false;
        for (const qtMeshNode& node : vNodes) {
            if (std::fabs(node.pt.x - p.x) >= kHoleNodeReach || std::fabs(node.pt.y - p.y) >= kHoleNodeReach)
                continue;
            const double d = node.pt.DistanceTo(p);
            if (!any || d < bestDist) {
                any = true;
                bestDist = d;
                best = node.nNo;
            }
        }
        hole.vNodes.push_back(best);
    }
    vHoles.push_back(std::move(hole));
}

void qtWallMesh::OffsetNumbers(int wallShift, int markShift) {
    nWallNo -= wallShift;
    for (qtMeshNode& node : vNodes)
        if (node.nMark > 0)
            node.nMark -= markShift;
}

void qtWallMesh::Draw(double xOffset) const {
    const auto point = [&](int pos, gePoint2d& p) {
        if (pos < 1 || static_cast<size_t>(pos) > vNodes.size())
            return false;
        p = vNodes[static_cast<size_t>(pos) - 1].pt;
        p.x += xOffset;
        return true;
    };
    for (const qtMeshElem& elem : vElems) {
        const std::vector<int>& ids = elem.vNodes;
        gePoint2d a;
        gePoint2d b;
        for (size_t i = 1; i < ids.size(); ++i)
            if (point(ids[i - 1], a) && point(ids[i], b))
                GraphicFunc::AddLine2d(a, b, nullptr);
        if (ids.size() > 2 && point(ids.front(), a) && point(ids.back(), b))
            GraphicFunc::AddLine2d(a, b, nullptr);
    }
}

double qtWallMesh::GetLength() const {
    if (vNodes.empty())
        return 0.0;
    const auto [lo, hi] = std::minmax_element(vNodes.begin(), vNodes.end(),
                                              [](const qtMeshNode& a, const qtMeshNode& b) { return a.pt.x < b.pt.x; });
    return hi->pt.x - lo->pt.x;
}
