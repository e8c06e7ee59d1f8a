// The structured mesh of the panels. Per plane one set of heights: the
// panels' bottoms and tops and every sill and opening top of that plane; per
// panel the positions along it: its ends and its opening's edges. Each band
// between neighbouring positions is cut into equal parts no longer than the
// mesh length, so panels side by side have their edge nodes at the same
// heights. Two refinements keep the stiffness near the converged value
// without a finer mesh everywhere (docs/fea.md, "Mesh length"):
//  - a pier band (between a panel end and its opening's edge) narrower than
//    four mesh lengths takes at least four parts;
//  - the part next to an opening edge that lies inside its panel is halved
//    three times towards that edge: the stress at the opening's corners is
//    singular, and equal parts there leave the wall some 7 % too stiff.
// No refinement makes a part narrower than a tenth of the mesh length, so a
// sliver of a band beside an opening stays one part.
// Quadrilaterals fill the grid except inside the opening; a node no element
// uses is left out (a corner taken by an opening has no node).
#include "Mesher.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iterator>

namespace halvic {
namespace {

// Sorted positions: the fixed ones (merged among themselves within kTol, the
// lower kept) and the optional ones that lie farther than kTol from every
// position kept.
std::vector<double> MergeLevels(std::vector<double> fixed, std::vector<double> optional) {
    std::sort(fixed.begin(), fixed.end());
    std::vector<double> kept;
    for (const double v : fixed)
        if (kept.empty() || v - kept.back() > kTol)
            kept.push_back(v);
    std::sort(optional.begin(), optional.end());
    std::vector<double> added;
    for (const double v : optional) {
        const auto it = std::lower_bound(kept.begin(), kept.end(), v);
        const bool nearKept = (it != kept.end() && *it - v <= kTol) || (it != kept.begin() && v - *(it - 1) <= kTol);
        const bool nearAdded = !added.empty() && v - added.back() <= kTol;
        if (!nearKept && !nearAdded)
            added.push_back(v);
    }
    std::vector<double> all;
    std::merge(kept.begin(), kept.end(), added.begin(), added.end(), std::back_inserter(all));
    return all;
}

// Index of the position nearest to v in a sorted, non-empty list.
std::size_t Nearest(const std::vector<double>& levels, double v) {
    const auto it = std::lower_bound(levels.begin(), levels.end(), v);
    if (it == levels.begin())
        return 0;
    if (it == levels.end())
        return levels.size() - 1;
    const auto i = static_cast<std::size_t>(it - levels.begin());
    return (*it - v) < (v - *(it - 1)) ? i : i - 1;
}

// How a band between two neighbouring coarse positions is cut.
struct BandRule {
    bool pier = false;                           // between a panel end and its opening
    bool gradedLow = false, gradedHigh = false;  // an opening edge at that end
};

// A pier band narrower than kPierParts mesh lengths takes at least
// kPierParts parts; the part next to an opening edge is halved
// kGradeHalvings times; neither makes a part narrower than kMinPart mesh
// lengths.
constexpr int kPierParts = 4;
constexpr int kGradeHalvings = 3;
constexpr double kMinPart = 0.1;

// The cut of one band: `parts` equal parts, then the part next to a graded
// end halved `low` / `high` times towards it.
struct BandCut {
    double parts = 1.0;
    int low = 0, high = 0;
    double Count() const { return parts + low + high - (parts == 1.0 && low > 0 && high > 0 ? 1.0 : 0.0); }
};

BandCut CutOf(double band, double meshLength, const BandRule& rule) {
    BandCut cut;
    cut.parts = std::max(1.0, std::ceil(band / meshLength - 1e-9));
    const double minPart = kMinPart * meshLength;
    if (rule.pier && band < kPierParts * meshLength)
        cut.parts = std::max(cut.parts, std::min<double>(kPierParts, std::floor(band / minPart + 1e-9)));
    int halvings = 0;
    for (double part = band / cut.parts / 2.0; halvings < kGradeHalvings && part >= minPart * (1.0 - 1e-9); part /= 2.0)
        ++halvings;
    cut.low = rule.gradedLow ? halvings : 0;
    cut.high = rule.gradedHigh ? halvings : 0;
    return cut;
}

// Cuts each band between neighbouring coarse positions by its rule (rules[c]
// for the band above coarse[c]). False when more than `limit` parts would be
// needed.
bool Subdivide(const std::vector<double>& coarse, const std::vector<BandRule>& rules, double meshLength, double limit,
               std::vector<double>& fine, std::vector<std::size_t>& fineOfCoarse) {
    fine.clear();
    fineOfCoarse.clear();
    double total = 0.0;
    for (std::size_t c = 0; c + 1 < coarse.size(); ++c) {
        total += CutOf(coarse[c + 1] - coarse[c], meshLength, rules[c]).Count();
        if (!(total <= limit))
            return false;
    }
    std::vector<double> inner;
    for (std::size_t c = 0; c < coarse.size(); ++c) {
        fineOfCoarse.push_back(fine.size());
        fine.push_back(coarse[c]);
        if (c + 1 == coarse.size())
            break;
        const double a = coarse[c], b = coarse[c + 1], band = b - a;
        const BandCut cut = CutOf(band, meshLength, rules[c]);
        const auto parts = static_cast<int>(cut.parts);
        const double part = band / parts;
        inner.clear();
        for (int k = 1; k < parts; ++k)
            inner.push_back(a + band * k / parts);
        double d = part;
        for (int k = 0; k < cut.low; ++k)
            inner.push_back(a + (d /= 2.0));
        d = part;
        for (int k = 0; k < cut.high; ++k)
            inner.push_back(b - (d /= 2.0));
        std::sort(inner.begin(), inner.end());
        // One band of one part halved from both ends meets in its middle once.
        const double same = 1e-9 * band;
        for (const double v : inner)
            if (fine.back() + same < v && v < b - same)
                fine.push_back(v);
    }
    return true;
}

// Whether a coarse position lies within kTol of one of the given positions.
std::vector<char> Marked(const std::vector<double>& coarse, const std::vector<double>& marks) {
    std::vector<char> marked(coarse.size(), 0);
    if (coarse.empty())
        return marked;
    for (const double v : marks) {
        const std::size_t i = Nearest(coarse, v);
        if (std::fabs(coarse[i] - v) <= kTol)
            marked[i] = 1;
    }
    return marked;
}

// The rules of the bands between the given coarse positions: graded at the
// marked ones.
std::vector<BandRule> GradedAt(const std::vector<char>& graded) {
    std::vector<BandRule> rules(graded.empty() ? 0 : graded.size() - 1);
    for (std::size_t c = 0; c < rules.size(); ++c) {
        rules[c].gradedLow = graded[c] != 0;
        rules[c].gradedHigh = graded[c + 1] != 0;
    }
    return rules;
}

void AppendInt(std::string& out, long long v) {
    char buf[24];
    const auto r = std::to_chars(buf, buf + sizeof buf, v);
    out.append(buf, r.ptr);
}

void AppendMm(std::string& out, double v) {
    if (std::fabs(v) < 0.0005)
        v = 0.0;  // never "-0.000"
    char buf[64];
    const auto r = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, 3);
    out.append(buf, r.ptr);
}

}  // namespace

std::string StructuredMesher::Prepare(const std::vector<Panel>& panels, double meshLength) {
    m_panels = &panels;
    m_meshLength = meshLength;
    m_planes.clear();
    if (!std::isfinite(meshLength) || !(meshLength > 0.0))
        return "the mesh length is not a positive number";
    std::vector<long long> planes;
    for (const auto& p : panels)
        if (p.valid)
            planes.push_back(p.plane);
    std::sort(planes.begin(), planes.end());
    planes.erase(std::unique(planes.begin(), planes.end()), planes.end());
    double rows = 0.0;
    for (const long long plane : planes) {
        std::vector<double> fixed, optional, edges;
        for (const auto& p : panels) {
            if (!p.valid || p.plane != plane)
                continue;
            fixed.push_back(p.z0);
            fixed.push_back(p.z0 + p.height);
            if (p.HasHole()) {
                optional.push_back(p.z0 + p.hy0);
                optional.push_back(p.z0 + p.hy1);
                // The sill and the opening top where they lie inside the panel
                // (a door's sill on the panel bottom is no corner of the wall).
                if (p.hy0 > kTol)
                    edges.push_back(p.z0 + p.hy0);
                if (p.height - p.hy1 > kTol)
                    edges.push_back(p.z0 + p.hy1);
            }
        }
        PlaneLevels levels;
        levels.plane = plane;
        levels.coarse = MergeLevels(std::move(fixed), std::move(optional));
        const auto rules = GradedAt(Marked(levels.coarse, edges));
        if (!Subdivide(levels.coarse, rules, meshLength, kMaxCells - rows, levels.fine, levels.fineOfCoarse))
            return "the planes need too many rows for the mesh length";
        rows += static_cast<double>(levels.fine.size());
        m_planes.push_back(std::move(levels));
    }
    return {};
}

const StructuredMesher::PlaneLevels* StructuredMesher::LevelsOf(long long plane) const {
    for (const auto& l : m_planes)
        if (l.plane == plane)
            return &l;
    return nullptr;
}

std::string StructuredMesher::Mesh(std::size_t index, PanelMesh& mesh) const {
    mesh = PanelMesh{};
    const Panel& p = (*m_panels)[index];
    const PlaneLevels* levels = p.valid ? LevelsOf(p.plane) : nullptr;
    if (levels == nullptr)
        return {};

    // Heights: the plane's rows from the panel's bottom to its top.
    const std::size_t fb = levels->fineOfCoarse[Nearest(levels->coarse, p.z0)];
    const std::size_t ft = levels->fineOfCoarse[Nearest(levels->coarse, p.z0 + p.height)];
    if (ft <= fb)
        return {};
    const std::size_t ny = ft - fb;
    std::vector<double> ys(ny + 1);
    for (std::size_t j = 1; j < ny; ++j)
        ys[j] = levels->fine[fb + j] - p.z0;
    ys[0] = 0.0;
    ys[ny] = p.height;

    // Positions along the panel: its ends and its opening's edges; the bands
    // between an end and an opening edge inside the panel are its piers.
    const bool startPier = p.HasHole() && p.hx0 > kTol, endPier = p.HasHole() && p.length - p.hx1 > kTol;
    std::vector<double> xFixed{0.0, p.length}, xOptional, xEdges;
    if (p.HasHole())
        xOptional = {p.hx0, p.hx1};
    if (startPier)
        xEdges.push_back(p.hx0);
    if (endPier)
        xEdges.push_back(p.hx1);
    const auto xCoarse = MergeLevels(std::move(xFixed), std::move(xOptional));
    auto xRules = GradedAt(Marked(xCoarse, xEdges));
    if (!xRules.empty()) {
        xRules.front().pier = startPier;
        xRules.back().pier = endPier;
    }
    std::vector<double> xs;
    std::vector<std::size_t> xFineOfCoarse;
    if (!Subdivide(xCoarse, xRules, m_meshLength, kMaxCells, xs, xFineOfCoarse))
        return "wall " + std::to_string(p.wallNo) + " needs too many elements for the mesh length";
    const std::size_t nx = xs.size() - 1;
    xs.front() = 0.0;
    xs.back() = p.length;
    if (static_cast<double>(nx) * static_cast<double>(ny) > kMaxCells)
        return "wall " + std::to_string(p.wallNo) + " needs too many elements for the mesh length";

    // The opening as grid cells [ix0, ix1) x [jy0, jy1).
    std::size_t ix0 = 0, ix1 = 0, jy0 = 0, jy1 = 0;
    if (p.HasHole()) {
        ix0 = xFineOfCoarse[Nearest(xCoarse, p.hx0)];
        ix1 = xFineOfCoarse[Nearest(xCoarse, p.hx1)];
        const std::size_t a = levels->fineOfCoarse[Nearest(levels->coarse, p.z0 + p.hy0)];
        const std::size_t b = levels->fineOfCoarse[Nearest(levels->coarse, p.z0 + p.hy1)];
        jy0 = std::clamp(a, fb, ft) - fb;
        jy1 = std::clamp(b, fb, ft) - fb;
    }
    auto inHole = [&](std::size_t i, std::size_t j) { return i >= ix0 && i < ix1 && j >= jy0 && j < jy1; };

    const std::size_t rowNodes = nx + 1;
    std::vector<int> number((ny + 1) * rowNodes, 0);
    for (std::size_t j = 0; j < ny; ++j)
        for (std::size_t i = 0; i < nx; ++i)
            if (!inHole(i, j)) {
                number[j * rowNodes + i] = number[j * rowNodes + i + 1] = 1;
                number[(j + 1) * rowNodes + i] = number[(j + 1) * rowNodes + i + 1] = 1;
            }
    for (std::size_t j = 0; j <= ny; ++j)
        for (std::size_t i = 0; i <= nx; ++i) {
            int& n = number[j * rowNodes + i];
            if (n == 0)
                continue;
            MeshNode node{xs[i], ys[j], 0};
            if (j == 0 && i == 0)
                node.mark = p.cornerNodes[0];
            else if (j == 0 && i == nx)
                node.mark = p.cornerNodes[1];
            else if (j == ny && i == nx)
                node.mark = p.cornerNodes[2];
            else if (j == ny && i == 0)
                node.mark = p.cornerNodes[3];
            mesh.nodes.push_back(node);
            n = static_cast<int>(mesh.nodes.size());
        }
    for (std::size_t j = 0; j < ny; ++j)
        for (std::size_t i = 0; i < nx; ++i)
            if (!inHole(i, j))
                mesh.elements.push_back({number[j * rowNodes + i], number[j * rowNodes + i + 1],
                                         number[(j + 1) * rowNodes + i + 1], number[(j + 1) * rowNodes + i]});
    return {};
}

void AppendMeshRecord(int wallNo, const PanelMesh& mesh, std::string& out) {
    AppendInt(out, wallNo);
    out += "\r\n";
    AppendInt(out, static_cast<long long>(mesh.nodes.size()));
    out += "\r\n";
    long long no = 0;
    for (const auto& n : mesh.nodes) {
        AppendInt(out, ++no);
        out += ',';
        AppendMm(out, n.x);
        out += ',';
        AppendMm(out, n.y);
        out += ',';
        AppendInt(out, n.mark);
        out += "\r\n";
    }
    AppendInt(out, static_cast<long long>(mesh.elements.size()));
    out += "\r\n";
    no = 0;
    for (const auto& e : mesh.elements) {
        AppendInt(out, ++no);
        out += ",4";
        for (const int v : e) {
            out += ',';
            AppendInt(out, v);
        }
        out += "\r\n";
    }
}

}  // namespace halvic
