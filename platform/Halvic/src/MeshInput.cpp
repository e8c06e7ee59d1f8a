// Reading the mesher input: a count line "nodes,lines,walls", then the
// sections *NODE, *LINE and *WALL with their fixed records, lengths in metres
// printed with three decimals. Only that layout is accepted; anything else
// (a missing keyword, a count that the records do not match, a field that is
// no number, a number that is not finite, a line whose two ends are one
// node, a wall naming one line twice) makes the whole input unusable.
//
// Fields are separated by spaces, the count line's by commas, as the writer
// writes them; every field is a number by the strict grammar of
// win/plain_number.h in its fixed form ([-]digits[.digits], no "+", no
// exponent), so a tab, a control byte or a NUL is no separator and no part
// of a number.
#include "Mesher.h"

#include <win/plain_number.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <unordered_map>

namespace halvic {
namespace {

// Coordinates beyond this (metres) are no building.
constexpr double kMaxCoordinate = 1.0e5;

class LineReader {
public:
    explicit LineReader(std::string_view text) : m_text(text) {}

    // The next line without its line end; false at the end of the text.
    bool Next(std::string_view& line) {
        if (m_pos >= m_text.size())
            return false;
        const auto eol = m_text.find('\n', m_pos);
        const auto end = eol == std::string_view::npos ? m_text.size() : eol;
        line = m_text.substr(m_pos, end - m_pos);
        if (!line.empty() && line.back() == '\r')
            line.remove_suffix(1);
        m_pos = end + 1;
        ++m_lineNo;
        return true;
    }
    int LineNo() const { return m_lineNo; }
    // True when only blank lines remain.
    bool OnlyBlankLeft() {
        std::string_view line;
        while (Next(line))
            if (line.find_first_not_of(" ") != std::string_view::npos)
                return false;
        return true;
    }

private:
    std::string_view m_text;
    std::size_t m_pos = 0;
    int m_lineNo = 0;
};

// The fields of a line between separators, into out (its room kept from
// line to line).
void Split(std::string_view line, std::string_view separators, std::vector<std::string_view>& out) {
    out.clear();
    std::size_t pos = 0;
    while (pos < line.size()) {
        const auto start = line.find_first_not_of(separators, pos);
        if (start == std::string_view::npos)
            break;
        auto end = line.find_first_of(separators, start);
        if (end == std::string_view::npos)
            end = line.size();
        out.push_back(line.substr(start, end - start));
        pos = end;
    }
}

std::string_view Trim(std::string_view s) {
    const auto a = s.find_first_not_of(' ');
    if (a == std::string_view::npos)
        return {};
    const auto b = s.find_last_not_of(' ');
    return s.substr(a, b - a + 1);
}

bool ToInt(std::string_view s, int& v) { return plainnum::Integer(s, v, plainnum::kFixed) == plainnum::Scan::kNumber; }

bool ToReal(std::string_view s, double& v) {
    return plainnum::Real(s, v, plainnum::kFixed) == plainnum::Scan::kNumber && std::fabs(v) <= kMaxCoordinate;
}

class Parser {
public:
    explicit Parser(std::string_view text) : m_reader(text) {}

    std::string Run(MeshInput& out) {
        int counts[3] = {0, 0, 0};
        std::string_view line;
        if (!m_reader.Next(line))
            return "empty input";
        {
            std::vector<std::string_view> fields;
            Split(line, ",", fields);
            if (line.find(',') == std::string_view::npos || fields.size() != 3 ||
                std::count(line.begin(), line.end(), ',') != 2)
                return Fail("count line \"nodes,lines,walls\" expected");
            for (int i = 0; i < 3; ++i)
                if (!ToInt(Trim(fields[static_cast<std::size_t>(i)]), counts[i]) || counts[i] < 0)
                    return Fail("count line \"nodes,lines,walls\" expected");
        }
        if (auto e = Keyword("*NODE"); !e.empty())
            return e;
        for (int i = 0; i < counts[0]; ++i) {
            InputNode node;
            if (!Record(line) || !Fields(line, " ", 4) || !ToInt(m_fields[0], node.no) || node.no < 1 ||
                !ToReal(m_fields[1], node.x) || !ToReal(m_fields[2], node.y) || !ToReal(m_fields[3], node.z))
                return Fail("node record \"number x y z\" expected");
            if (auto e = OneInteger(); !e.empty())
                return e;
            out.nodes.push_back(node);
        }
        if (auto e = Keyword("*LINE"); !e.empty())
            return e;
        for (int i = 0; i < counts[1]; ++i) {
            InputLine ln;
            if (!Record(line) || !Fields(line, " ", 3) || !ToInt(m_fields[0], ln.no) || ln.no < 1 ||
                !ToInt(m_fields[1], ln.n1) || !ToInt(m_fields[2], ln.n2))
                return Fail("line record \"number node node\" expected");
            if (ln.n1 == ln.n2)
                return Fail("line record: both ends are node " + std::to_string(ln.n1));
            int walls = 0;
            if (!Record(line) || !Fields(line, " ", 0) || m_fields.empty() || !ToInt(m_fields[0], walls) ||
                walls < 0 || m_fields.size() != static_cast<std::size_t>(walls) + 1)
                return Fail("line record: count and wall numbers expected");
            for (std::size_t k = 1; k < m_fields.size(); ++k) {
                int w = 0;
                if (!ToInt(m_fields[k], w))
                    return Fail("line record: wall number expected");
            }
            if (auto e = OneInteger(); !e.empty())
                return e;
            out.lines.push_back(ln);
        }
        if (auto e = Keyword("*WALL"); !e.empty())
            return e;
        for (int i = 0; i < counts[2]; ++i) {
            InputWall wall;
            int bounding = 0;
            if (!Record(line) || !Fields(line, " ", 1) || !ToInt(m_fields[0], wall.no) || wall.no < 1)
                return Fail("wall number expected");
            if (!Record(line) || !Fields(line, " ", 1) || !ToInt(m_fields[0], bounding) || bounding < 1 ||
                bounding > 64)
                return Fail("number of bounding lines expected");
            if (!Record(line) || !Fields(line, " ", static_cast<std::size_t>(bounding)))
                return Fail("bounding line numbers expected");
            for (const auto f : m_fields) {
                int l = 0;
                if (!ToInt(f, l))
                    return Fail("bounding line number expected");
                if (std::find(wall.lines.begin(), wall.lines.end(), l) != wall.lines.end())
                    return Fail("bounding line " + std::to_string(l) + " given twice");
                wall.lines.push_back(l);
            }
            int ref = 0;
            if (!Record(line) || !Fields(line, " ", 5) || !ToInt(m_fields[0], ref) ||
                !ToReal(m_fields[1], wall.holeX) || !ToReal(m_fields[2], wall.holeSill) ||
                !ToReal(m_fields[3], wall.holeWidth) || !ToReal(m_fields[4], wall.holeHeight))
                return Fail("opening record \"reference offset sill width height\" expected");
            out.walls.push_back(std::move(wall));
        }
        if (!m_reader.OnlyBlankLeft())
            return Fail("text after the last wall");
        return {};
    }

private:
    std::string Fail(const std::string& what) const {
        return "input line " + std::to_string(m_reader.LineNo()) + ": " + what;
    }
    bool Record(std::string_view& line) { return m_reader.Next(line); }
    // Splits `line` into m_fields; true when it holds `count` fields (any
    // number for count 0).
    bool Fields(std::string_view line, std::string_view separators, std::size_t count) {
        Split(line, separators, m_fields);
        return count == 0 || m_fields.size() == count;
    }
    std::string Keyword(std::string_view keyword) {
        std::string_view line;
        if (!m_reader.Next(line) || Trim(line) != keyword) {
            // Appended, not (literal + string): GCC 12 reports a false
            // overlap (-Wrestrict) for a literal prepended to a moved string.
            std::string what = "\"";
            what += keyword;
            what += "\" expected";
            return Fail(what);
        }
        return {};
    }
    std::string OneInteger() {
        std::string_view line;
        int v = 0;
        if (!m_reader.Next(line) || !Fields(line, " ", 1) || !ToInt(m_fields[0], v))
            return Fail("a single integer expected");
        return {};
    }

    LineReader m_reader;
    std::vector<std::string_view> m_fields;
};

}  // namespace

std::string ParseMeshInput(std::string_view text, MeshInput& out) {
    out = MeshInput{};
    return Parser(text).Run(out);
}

std::string BuildPanels(const MeshInput& input, std::vector<Panel>& panels) {
    panels.clear();
    std::unordered_map<int, const InputNode*> nodes;
    for (const auto& n : input.nodes)
        if (!nodes.emplace(n.no, &n).second)
            return "node " + std::to_string(n.no) + " is given twice";
    std::unordered_map<int, const InputLine*> lines;
    for (const auto& l : input.lines) {
        if (!lines.emplace(l.no, &l).second)
            return "line " + std::to_string(l.no) + " is given twice";
        if (!nodes.count(l.n1) || !nodes.count(l.n2))
            return "line " + std::to_string(l.no) + " names a node that is not given";
    }
    std::set<int> wallNos;
    for (const auto& w : input.walls) {
        if (!wallNos.insert(w.no).second)
            return "wall " + std::to_string(w.no) + " is given twice";
        for (const int l : w.lines)
            if (!lines.count(l))
                return "wall " + std::to_string(w.no) + " names a line that is not given";
    }

    for (const auto& w : input.walls) {
        Panel p;
        p.wallNo = w.no;
        panels.push_back(p);
        Panel& panel = panels.back();
        if (w.lines.size() != 4)
            continue;
        // The four corner nodes, by number.
        std::map<int, const InputNode*> corners;
        for (const int l : w.lines) {
            const InputLine& ln = *lines.at(l);
            corners.emplace(ln.n1, nodes.at(ln.n1));
            corners.emplace(ln.n2, nodes.at(ln.n2));
        }
        if (corners.size() != 4)
            continue;
        const double plane = corners.begin()->second->y;
        double x0 = 1e300, x1 = -1e300, z0 = 1e300, z1 = -1e300;
        bool onePlane = true;
        for (const auto& [no, n] : corners) {
            onePlane = onePlane && n->y == plane;
            x0 = std::min(x0, n->x * 1000.0);
            x1 = std::max(x1, n->x * 1000.0);
            z0 = std::min(z0, n->z * 1000.0);
            z1 = std::max(z1, n->z * 1000.0);
        }
        if (!onePlane || x1 - x0 <= kTol || z1 - z0 <= kTol)
            continue;
        // Each node at its own corner: 0 lower start, 1 lower end, 2 upper end, 3 upper start.
        auto cornerOf = [&](const InputNode& n) {
            const double x = n.x * 1000.0, z = n.z * 1000.0;
            const bool atStart = std::fabs(x - x0) <= kTol, atEnd = std::fabs(x - x1) <= kTol;
            const bool atBottom = std::fabs(z - z0) <= kTol, atTop = std::fabs(z - z1) <= kTol;
            if (atBottom)
                return atStart ? 0 : atEnd ? 1 : -1;
            if (atTop)
                return atEnd ? 2 : atStart ? 3 : -1;
            return -1;
        };
        std::array<int, 4> at{};
        bool rectangle = true;
        std::unordered_map<int, int> cornerOfNode;
        for (const auto& [no, n] : corners) {
            const int c = cornerOf(*n);
            if (c < 0 || at[static_cast<std::size_t>(c)] != 0) {
                rectangle = false;
                break;
            }
            at[static_cast<std::size_t>(c)] = no;
            cornerOfNode[no] = c;
        }
        // The four lines are the four sides: neighbouring corners, each side once.
        std::set<int> sides;
        for (const int l : w.lines) {
            if (!rectangle)
                break;
            const InputLine& ln = *lines.at(l);
            const int a = cornerOfNode[ln.n1], b = cornerOfNode[ln.n2];
            const int lo = std::min(a, b), hi = std::max(a, b);
            if (hi - lo == 1)
                sides.insert(lo);
            else if (lo == 0 && hi == 3)
                sides.insert(3);
            else
                rectangle = false;
        }
        if (!rectangle || sides.size() != 4)
            continue;

        panel.valid = true;
        panel.plane = std::llround(plane * 1000.0);
        panel.x0 = x0;
        panel.z0 = z0;
        panel.length = x1 - x0;
        panel.height = z1 - z0;
        panel.cornerNodes = at;
        if (w.holeWidth * 1000.0 > kTol && w.holeHeight * 1000.0 > kTol) {
            panel.hx0 = std::clamp(w.holeX * 1000.0, 0.0, panel.length);
            panel.hx1 = std::clamp((w.holeX + w.holeWidth) * 1000.0, 0.0, panel.length);
            panel.hy0 = std::clamp(w.holeSill * 1000.0, 0.0, panel.height);
            panel.hy1 = std::clamp((w.holeSill + w.holeHeight) * 1000.0, 0.0, panel.height);
        }
        if (!panel.HasHole())
            panel.hx0 = panel.hx1 = panel.hy0 = panel.hy1 = 0.0;
    }
    return {};
}

}  // namespace halvic
