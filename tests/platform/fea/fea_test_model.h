// Model files for the finite-element library's tests, written line by line in
// the form the stiffness run writes them: one frame of wall panels side by
// side (region nodes, *TOPNODE/*BOTNODE, *FRAME columns at joints, one *PART
// per panel with its structured mesh, *OUTNODE links of its edge nodes,
// *CORNER, *HOLE, *WCOL, *MEMBER), numbers offset by the model base.
#pragma once

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

namespace featest {

// The offsets are local to the panel: x runs from its left edge and sill from the wall's foot. A
// window at x 0.9 in a panel starting at 2.4 lies at 3.3 in the frame.
struct Opening {
    double x = 0.0, width = 0.0, sill = 0.0, height = 0.0;  // m, in the panel's plane
};

// Panels stand in list order from left to right, so a panel starts at the sum of the lengths
// before it.
struct Panel {
    double length = 1.0;  // m
    double thick = 0.24;  // m
    bool hasOpening = false;
    Opening opening;
    int leftWall = -1, rightWall = -1;  // small-wall IDs of the end piers (-1 none)
};

// A frame of n panels has joints 0 to n, where joint j is the left edge of panel j and joint n the
// right end of the last one.
struct Column {
    int joint = 0;
    int section = 0;            // index in sections
    double dir[2] = {1.0, 0.0};
};

struct ColumnSection {
    double b = 0.24, h = 0.24;  // m, along the section's local x and y
};

struct Frame {
    int base = 0;       // B
    int modelId = 0;    // the *MODEL ID (B for the whole-model form)
    double height = 2.8;
    // An upper bound for the size of a mesh piece, not its exact size. It must be above zero
    // because Levels divides by it.
    double meshLength = 0.25;
    double E = 1.0e6, nu = 0.25;        // wall material
    double colE = 3.0e7, colNu = 0.2;   // column material
    bool triangles = false;             // split every quad into two triangles
    std::vector<Panel> panels;
    std::vector<Column> columns;
    std::vector<ColumnSection> sections;
    // Counted from 0 like leftWall and rightWall. ID w is written as base + w + 1, so a *WCOL line
    // and its *MEMBER line agree only when the same ID is used in both.
    std::vector<int> smallWalls;        // IDs written as *MEMBER lines
};

// Levels 0 .. end through the given cuts, each band cut into equal pieces no
// longer than len.
inline std::vector<double> Levels(double end, std::vector<double> cuts, double len) {
    // The cuts may come unsorted and repeated, but they must lie within 0 and end, since the
    // levels run through whatever is listed, even beyond end.
    cuts.push_back(0.0);
    cuts.push_back(end);
    std::sort(cuts.begin(), cuts.end());
    std::vector<double> out{0.0};
    for (size_t i = 1; i < cuts.size(); ++i) {
        const double a = cuts[i - 1], b = cuts[i];
        // Two openings with the same sill, or a cut at 0 or at end, leave a band of no height.
        // Without the skip it would still count as one piece and repeat a level, giving flat
        // elements.
        if (b - a < 1e-9)
            continue;
        // The small subtraction keeps a quotient that rounding lifts just over a whole number from
        // costing an extra piece. With end 2.8, cuts 0.9 and 2.4 and len 1.5, the middle band
        // counts as one piece, and the levels are 0, 0.9, 2.4 and 2.8.
        const int n = std::max(1, static_cast<int>(std::ceil((b - a) / len - 1e-9)));
        for (int k = 1; k <= n; ++k)
            out.push_back(a + (b - a) * k / n);
    }
    return out;
}

inline std::string Header() {
    return "*VERSION\nVERSION=0.88\n*PROJINFO\nPROJECT=\n*UNIT\nUNIT=0,0,0\n*STRUCTURE\n"
           "T=MASONRY IMAS=0 GRAV=9.806 K=1.0E20 WDIR=0,0,-1\n";
}

// The end line after the last model: a file without it is cut short.
inline std::string End() { return "*END\n"; }

// The parts go into a string of their own first, because meshing them adds region nodes, and the
// *NODE list that has to hold those nodes stands before the parts in the output.
inline std::string WriteFrame(const Frame& f) {
    const int B = f.base;
    const int n = static_cast<int>(f.panels.size());
    std::string s;
    char line[256];
    // The two CP numbers are the first and last top joints: for one panel they are base + 3 and
    // base + 4, after the two bottom joints.
    std::snprintf(line, sizeof line, "*MODEL ID=%d CP=%d,%d\n", f.modelId, B + n + 2, B + 2 * n + 2);
    s += line;
    s += "*SECTION\n";
    for (size_t k = 0; k < f.sections.size(); ++k) {
        const auto& c = f.sections[k];
        const double A = c.b * c.h, Ix = c.b * c.h * c.h * c.h / 12.0, Iy = c.h * c.b * c.b * c.b / 12.0;
        std::snprintf(line, sizeof line, "%d P=%g,%E,%E,%g,%g,%g CM=%g,%g,%g\n", B + static_cast<int>(k) + 1, A, Ix, Iy,
                      Ix + Iy, 1.2 * A, 1.2 * A, c.b, c.h, 0.0);
        s += line;
    }
    s += "*MATERIAL\n";
    // Material base + 1 is the wall's and base + 2 the columns'. The *PLANAR and *FRAME lines
    // below refer to them by these numbers.
    std::snprintf(line, sizeof line, "%d P=%g,%E,%E,%g,%g\n", B + 1, f.E, f.nu, 22.0, 22.0, 1e-5);
    s += line;
    std::snprintf(line, sizeof line, "%d P=%g,%E,%E,%g,%g\n", B + 2, f.colE, f.colNu, 25.0, 25.0, 1e-5);
    s += line;

    // Region nodes: joints at the bottom 1..n+1, at the top n+2..2n+2, then
    // the panels' edge nodes as they are met.
    struct RNode {
        double x, z;
    };
    // A node's number is its index here plus one, so nodes may only be appended. Inserting or
    // sorting would break the links already written into the parts.
    std::vector<RNode> region;
    std::vector<double> joints{0.0};
    for (const auto& p : f.panels)
        joints.push_back(joints.back() + p.length);
    for (double x : joints)
        region.push_back({x, 0.0});
    for (double x : joints)
        region.push_back({x, f.height});
    // Gives the number of the region node at this place, adding one if there is none. Neighbouring
    // panels thus get the same number for a node on their shared edge, which is what joins them.
    auto findRegion = [&](double x, double z) {
        for (size_t k = 0; k < region.size(); ++k)
            if (std::abs(region[k].x - x) < 1e-6 && std::abs(region[k].z - z) < 1e-6)
                return static_cast<int>(k) + 1;
        region.push_back({x, z});
        return static_cast<int>(region.size());
    };

    // The sills and heads of all openings cut every panel, so that the nodes on both sides of a
    // shared edge lie at the same heights and findRegion can match them.
    std::vector<double> cutsY;
    for (const auto& p : f.panels)
        if (p.hasOpening) {
            cutsY.push_back(p.opening.sill);
            cutsY.push_back(p.opening.sill + p.opening.height);
        }
    const std::vector<double> ys = Levels(f.height, cutsY, f.meshLength);

    std::string parts;
    for (int i = 0; i < n; ++i) {
        const Panel& p = f.panels[static_cast<size_t>(i)];
        std::vector<double> cutsX;
        if (p.hasOpening) {
            cutsX.push_back(p.opening.x);
            cutsX.push_back(p.opening.x + p.opening.width);
        }
        const std::vector<double> xs = Levels(p.length, cutsX, f.meshLength);
        // Takes the centre of a mesh cell. The levels run through the opening's edges, so a cell
        // lies wholly inside or wholly outside, and its centre is never near the border.
        auto inOpening = [&](double cx, double cy) {
            const Opening& o = p.opening;
            return p.hasOpening && cx > o.x && cx < o.x + o.width && cy > o.sill && cy < o.sill + o.height;
        };
        // Maps a grid position to its node number, counted from 1 in the order the elements first
        // use it. Grid points strictly inside an opening belong to no element and so get no number
        // and no line.
        std::map<std::pair<size_t, size_t>, int> number;
        std::vector<std::pair<size_t, size_t>> nodes;
        auto node = [&](size_t a, size_t b) {
            auto it = number.find({a, b});
            if (it != number.end())
                return it->second;
            nodes.push_back({a, b});
            return number[{a, b}] = static_cast<int>(nodes.size());
        };
        std::vector<std::vector<int>> elems;
        for (size_t b = 0; b + 1 < ys.size(); ++b)
            for (size_t a = 0; a + 1 < xs.size(); ++a) {
                if (inOpening((xs[a] + xs[a + 1]) / 2, (ys[b] + ys[b + 1]) / 2))
                    continue;
                // The corners go anticlockwise from the bottom left. The triangles below share the
                // diagonal n1 to n3 and keep that sense.
                const int n1 = node(a, b), n2 = node(a + 1, b), n3 = node(a + 1, b + 1), n4 = node(a, b + 1);
                if (f.triangles) {
                    elems.push_back({n1, n2, n3});
                    elems.push_back({n1, n3, n4});
                } else {
                    elems.push_back({n1, n2, n3, n4});
                }
            }
        std::snprintf(line, sizeof line, "*PART\n%d T=MASONRY\n*NODE\n", B + i + 1);
        parts += line;
        for (size_t k = 0; k < nodes.size(); ++k) {
            std::snprintf(line, sizeof line, "%d C=%0.5f,%0.5f,%0.5f\n", B + static_cast<int>(k) + 1, xs[nodes[k].first],
                          ys[nodes[k].second], 0.0);
            parts += line;
        }
        parts += "*OUTNODE\n";
        const size_t lastX = xs.size() - 1, lastY = ys.size() - 1;
        for (size_t k = 0; k < nodes.size(); ++k) {
            const auto [a, b] = nodes[k];
            const bool sx = a == 0, ex = a == lastX, by = b == 0, ty = b == lastY;
            int mark = 0;
            // Corners are tested before edges because they also satisfy the edge tests. They link
            // to the joints by number: with two panels, the second one's corners are 2 and 3 at
            // the bottom, 6 and 5 at the top.
            if (sx && by)
                mark = i + 1;
            else if (ex && by)
                mark = i + 2;
            else if (ex && ty)
                mark = n + 3 + i;
            else if (sx && ty)
                mark = n + 2 + i;
            else if (sx || ex || by || ty)
                mark = findRegion(joints[static_cast<size_t>(i)] + xs[a], ys[b]);
            if (mark > 0) {
                std::snprintf(line, sizeof line, "%d N=%d\n", B + static_cast<int>(k) + 1, B + mark);
                parts += line;
            }
        }
        parts += "*PLANAR\n";
        // Elements count from 1 in each part, without the base, unlike the nodes they name. Each
        // node number is followed by a comma, the last one too, and the ampersand joins the
        // material line to the element.
        for (size_t e = 0; e < elems.size(); ++e) {
            std::snprintf(line, sizeof line, "%d T=S N=", static_cast<int>(e) + 1);
            parts += line;
            for (int v : elems[e]) {
                std::snprintf(line, sizeof line, "%d,", B + v);
                parts += line;
            }
            parts += " &\n";
            std::snprintf(line, sizeof line, "M=%d H=%0.4f\n", B + 1, p.thick);
            parts += line;
        }
        // Each corner must belong to an element, since the map's lookup would add a missing
        // position with number 0.
        std::snprintf(line, sizeof line, "*CORNER\nN=%d,%d,%d,%d\n", B + number[{0, 0}], B + number[{lastX, 0}],
                      B + number[{lastX, lastY}], B + number[{0, lastY}]);
        parts += line;
        parts += "*HOLE\n";
        if (p.hasOpening) {
            const Opening& o = p.opening;
            // Finds the node on a corner of the opening. One is there because the levels were cut
            // at the opening's edges.
            auto at = [&](double x, double y) {
                for (size_t k = 0; k < nodes.size(); ++k)
                    if (std::abs(xs[nodes[k].first] - x) < 1e-6 && std::abs(ys[nodes[k].second] - y) < 1e-6)
                        return static_cast<int>(k) + 1;
                return 0;
            };
            std::snprintf(line, sizeof line, "%d N=%d,%d,%d,%d,&\n", B + 1, B + at(o.x, o.sill), B + at(o.x + o.width, o.sill),
                          B + at(o.x + o.width, o.sill + o.height), B + at(o.x, o.sill + o.height));
            parts += line;
            std::snprintf(line, sizeof line, "POS=%0.4f,%0.4f,%0.4f,%0.4f\n", o.x, o.width, o.sill, o.height);
            parts += line;
        }
        // An absent pier is written as ID 0. LH holds the full panel length, and RH repeats it
        // only for a panel with an opening.
        std::snprintf(line, sizeof line, "*WCOL\nLID=%d LH=%0.4f RID=%d RH=%0.4f\n*ENDPART\n",
                      p.leftWall >= 0 ? B + p.leftWall + 1 : 0, p.length, p.rightWall >= 0 ? B + p.rightWall + 1 : 0,
                      p.hasOpening ? p.length : 0.0);
        parts += line;
    }

    s += "*NODE\n";
    std::vector<int> top, bottom;
    for (size_t k = 0; k < region.size(); ++k) {
        std::snprintf(line, sizeof line, "%d C=%0.4f,%0.4f,%0.4f\n", B + static_cast<int>(k) + 1, region[k].x, 0.0, region[k].z);
        s += line;
        // Sorting by height also catches the edge nodes that findRegion added, so the top and
        // bottom lists hold more than the joints when a panel is cut along its length.
        if (std::abs(region[k].z) < 1e-6)
            bottom.push_back(static_cast<int>(k) + 1);
        else if (std::abs(region[k].z - f.height) < 1e-6)
            top.push_back(static_cast<int>(k) + 1);
    }
    auto list = [&](const char* key, const std::vector<int>& v) {
        s += key;
        for (size_t k = 0; k < v.size(); ++k) {
            std::snprintf(line, sizeof line, k == 0 ? "%d" : ",%d", B + v[k]);
            s += line;
        }
        if (!v.empty())
            s += "\n";
    };
    list("*TOPNODE\n", top);
    list("*BOTNODE\n", bottom);
    s += "*FRAME\n";
    for (size_t c = 0; c < f.columns.size(); ++c) {
        const auto& col = f.columns[c];
        // A column runs from a bottom joint to the top joint above it, n + 1 numbers further on:
        // joint 2 of a two-panel frame gives nodes 3 and 6.
        std::snprintf(line, sizeof line, "%d T=COLUMN N=%d,%d M=%d SEC=%d DIR=%0.3f,%0.3f,%0.3f\n", B + static_cast<int>(c) + 1,
                      B + col.joint + 1, B + n + 1 + col.joint + 1, B + 2, B + col.section + 1, col.dir[0], col.dir[1], 0.0);
        s += line;
    }
    s += parts;
    s += "*MEMBER\n";
    for (int w : f.smallWalls) {
        // Every small wall names the same two nodes, the first and the last bottom joint.
        std::snprintf(line, sizeof line, "%d T=WC N=%d,%d\n", B + w + 1, B + 1, B + n + 1);
        s += line;
    }
    s += "*ENDMODEL\n";
    return s;
}

// A frame of one solid pier b x h, small wall 0.
inline Frame Pier(double b, double h, double t, double meshLength, int base = 100000) {
    Frame f;
    f.base = base;
    f.modelId = base;
    f.height = h;
    f.meshLength = meshLength;
    Panel p;
    p.length = b;
    p.thick = t;
    // Matches the single entry of smallWalls below, so LID and the *MEMBER line both become base +
    // 1.
    p.leftWall = 0;
    f.panels.push_back(p);
    f.smallWalls = {0};
    return f;
}

}  // namespace featest
