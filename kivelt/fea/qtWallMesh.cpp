// Wall meshes: the reader of the mesher's result file, the corner and opening
// nodes of a panel's mesh, its rebasing to a region and its drawing.
#include "kivelt/qtWallMesh.h"

#include <goxCmdMng/GraphicFunc.h>

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cwctype>
#include <string>
#include <utility>

namespace {

// ---- Numbers of the result file -------------------------------------------
// A number is parsed from the start of its field: blanks are skipped, the
// number ends at the first character that does not belong to it, and a field
// without a number gives 0.

const wchar_t* SkipBlanks(const wchar_t* s, const wchar_t* end) {
    while (s < end && std::iswspace(static_cast<wint_t>(*s)))
        ++s;
    return s;
}

int LeadingInt(const wchar_t* s, const wchar_t* end) {
    s = SkipBlanks(s, end);
    bool negative = false;
    if (s < end && (*s == L'+' || *s == L'-')) {
        negative = *s == L'-';
        ++s;
    }
    long long value = 0;
    for (; s < end && *s >= L'0' && *s <= L'9'; ++s) {
        // Saturates: a count this large is refused by the bounds anyway.
        if (value < 10'000'000'000LL)
            value = value * 10 + (*s - L'0');
    }
    if (negative)
        value = -value;
    return static_cast<int>(std::clamp<long long>(value, std::numeric_limits<int>::min(),
                                                  std::numeric_limits<int>::max()));
}

// false when the number does not fit a double (the reading then refuses).
bool LeadingReal(const wchar_t* s, const wchar_t* end, double& value) {
    s = SkipBlanks(s, end);
    std::string text;
    if (s < end && (*s == L'+' || *s == L'-')) {
        if (*s == L'-')
            text += '-';
        ++s;
    }
    const auto digits = [&] {
        size_t n = 0;
        for (; s < end && *s >= L'0' && *s <= L'9'; ++s, ++n)
            text += static_cast<char>(*s);
        return n;
    };
    size_t mantissa = digits();
    if (s < end && *s == L'.') {
        text += '.';
        ++s;
        mantissa += digits();
    }
    value = 0.0;
    if (mantissa == 0)
        return true;
    if (s < end && (*s == L'e' || *s == L'E')) {
        const wchar_t* back = s;
        std::string exponent = "e";
        ++s;
        if (s < end && (*s == L'+' || *s == L'-'))
            exponent += static_cast<char>(*s++);
        if (s < end && *s >= L'0' && *s <= L'9') {
            text += exponent;
            digits();
        } else {
            s = back;
        }
    }
    const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    (void)ptr;
    return ec == std::errc() && std::isfinite(value);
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

int LineInt(const CString& line) { return LeadingInt(line.GetString(), line.GetString() + line.GetLength()); }

// ---- Bounds ----------------------------------------------------------------

// Bytes of the file not read yet: every line still to come takes at least one.
unsigned long long BytesLeft(const CStdioFile& file) {
    const ULONGLONG length = file.GetLength();
    const ULONGLONG pos = file.GetPosition();
    return length > pos ? length - pos : 0;
}

bool NextLine(CStdioFile& file, CString& line) { return file.ReadString(line) != FALSE; }

}  // namespace

// ---- Reading -----------------------------------------------------------------

int ReadWallMeshNodes(CStdioFile& file, std::vector<qtMeshNode>& nodes) {
    nodes.clear();
    CString line;
    if (!NextLine(file, line))
        return 0;
    const int n = LineInt(line);
    if (n <= 0)
        return 1;
    // Each node line takes at least one byte, and the element count line follows.
    if (static_cast<unsigned long long>(n) + 1 > BytesLeft(file))
        return 0;
    nodes.reserve(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        if (!NextLine(file, line))
            return 0;
        qtMeshNode node;
        const auto fields = Fields(line);
        // Number, x, y, and the mark from all that follows the third comma.
        if (fields.size() > 0)
            node.nNo = LeadingInt(fields[0].first, fields[0].second);
        if (fields.size() > 1 && !LeadingReal(fields[1].first, fields[1].second, node.pt.x))
            return 0;
        if (fields.size() > 2 && !LeadingReal(fields[2].first, fields[2].second, node.pt.y))
            return 0;
        if (fields.size() > 3)
            node.nMark = LeadingInt(fields[3].first, line.GetString() + line.GetLength());
        nodes.push_back(node);
    }
    return 1;
}

int ReadWallMeshElems(CStdioFile& file, std::vector<qtMeshElem>& elems, std::size_t nodeNum) {
    elems.clear();
    CString line;
    if (!NextLine(file, line))
        return 0;
    const int n = LineInt(line);
    if (n < 1)
        return 1;
    if (static_cast<unsigned long long>(n) > BytesLeft(file))
        return 0;
    elems.reserve(static_cast<size_t>(n));
    while (elems.size() < static_cast<size_t>(n)) {
        if (!NextLine(file, line))
            return 0;
        const auto fields = Fields(line);
        qtMeshElem elem;
        elem.nNo = LeadingInt(fields[0].first, fields[0].second);
        const int count = fields.size() > 1 ? LeadingInt(fields[1].first, fields[1].second) : 0;
        // A line whose count is below 1 makes no element: the next line is
        // read in its place.
        if (count < 1)
            continue;
        if (count > kWallMeshElemMaxNodes)
            return 0;
        elem.vNodes.assign(static_cast<size_t>(count), 0);
        size_t filled = 0;
        // Numbers below 1 are skipped; a short line leaves zeros at the end.
        for (size_t f = 2; f < fields.size() && filled < elem.vNodes.size(); ++f) {
            const int node = LeadingInt(fields[f].first, fields[f].second);
            if (node < 1)
                continue;
            if (static_cast<size_t>(node) > nodeNum)
                return 0;
            elem.vNodes[filled++] = node;
        }
        elems.push_back(std::move(elem));
    }
    return 1;
}

int ReadWallMesh(CStdioFile& file, qtWallMesh& mesh) {
    CString line;
    // Lines before the panel number (blank lines, text) are skipped.
    int wallNo = 0;
    do {
        if (!NextLine(file, line))
            return 0;
        wallNo = LineInt(line);
    } while (wallNo < 1);
    mesh.nWallNo = wallNo;
    if (!ReadWallMeshNodes(file, mesh.vNodes))
        return 0;
    return ReadWallMeshElems(file, mesh.vElems, mesh.vNodes.size());
}

int ReadWallMeshFile(CString path, std::vector<qtWallMesh>& meshes, std::size_t maxMeshes) {
    meshes.clear();
    CFileFind find;
    if (!find.FindFile(path))
        return 0;
    find.Close();
    CStdioFile file;
    if (!file.Open(path, CFile::modeRead | CFile::typeText))
        return 0;
    int result = 0;
    try {
        CString line;
        if (NextLine(file, line)) {
            const int m = LineInt(line);
            // Each record takes at least three lines of at least one byte.
            if (m == 0) {
                result = 1;
            } else if (m > 0 && static_cast<std::size_t>(m) <= maxMeshes &&
                       3ULL * static_cast<unsigned long long>(m) <= BytesLeft(file)) {
                meshes.reserve(static_cast<size_t>(m));
                result = 1;
                for (int i = 0; i < m && result; ++i) {
                    meshes.emplace_back();
                    result = ReadWallMesh(file, meshes.back());
                }
            }
        }
    } catch (const CException&) {
        result = 0;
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
