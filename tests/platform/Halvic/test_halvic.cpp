// The wall mesher: reads the mesher input (metres) and writes one structured
// quad mesh per panel (millimetres in the panel's own plane).
#include <Halvic.h>
#include <Halvic/standin.h>

#include "TempDir.h"
#include "halvic_test_files.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <set>
#include <string>
#include <vector>

using namespace halvictest;
using testsupport::TempDir;

namespace {

// The single-frame input of a strip of two pieces, 3000 and 2000 mm long and
// 2800 mm high; the second has an opening 900 wide, 600 from its start, sill
// 900, 1500 high. Written as the system writes it: metres, three decimals.
std::string ExampleInput() {
    return Crlf({"6,7,2",
                 "*NODE",
                 "1 0.000 0.000 0.000", "      0",
                 "2 3.000 0.000 0.000", "      0",
                 "3 5.000 0.000 0.000", "      0",
                 "4 0.000 0.000 2.800", "      0",
                 "5 3.000 0.000 2.800", "      0",
                 "6 5.000 0.000 2.800", "      0",
                 "*LINE",
                 "1 1 2", "    1 1", "    0",
                 "2 2 3", "    1 2", "    0",
                 "3 4 5", "    1 1", "    0",
                 "4 5 6", "    1 2", "    0",
                 "5 1 4", "    1 1", "    0",
                 "6 2 5", "    2 1 2", "    0",
                 "7 3 6", "    1 2", "    0",
                 "*WALL",
                 "1", "4", "1 6 3 5", "0 0.000 0.000 0.000 0.000",
                 "2", "4", "2 7 4 6", "2 0.600 0.900 0.900 1.500"});
}

struct Hole {
    double x0 = 0, x1 = 0, y0 = 0, y1 = 0;
};

// Area of the mesh (shoelace per element, each must be counter-clockwise),
// checking on the way that every element edge is at most meshLength, no
// element lies inside the opening and every node belongs to an element.
double CheckedArea(const ResultMesh& mesh, double meshLength, const Hole& hole) {
    double total = 0;
    std::set<int> used;
    for (const auto& el : mesh.elements) {
        EXPECT_EQ(el.size(), 4u);
        double area = 0, cx = 0, cy = 0;
        for (std::size_t k = 0; k < el.size(); ++k) {
            const int a = el[k], b = el[(k + 1) % el.size()];
            EXPECT_TRUE(a >= 1 && a <= static_cast<int>(mesh.nodes.size())) << a;
            if (a < 1 || a > static_cast<int>(mesh.nodes.size()) || b < 1 || b > static_cast<int>(mesh.nodes.size()))
                return -1;
            used.insert(a);
            const auto& p = mesh.nodes[static_cast<std::size_t>(a - 1)];
            const auto& q = mesh.nodes[static_cast<std::size_t>(b - 1)];
            area += p.x * q.y - q.x * p.y;
            EXPECT_LE(std::hypot(q.x - p.x, q.y - p.y), meshLength + 1e-3);
            cx += p.x / 4;
            cy += p.y / 4;
        }
        EXPECT_GT(area, 0.0) << "element not counter-clockwise";
        EXPECT_FALSE(cx > hole.x0 && cx < hole.x1 && cy > hole.y0 && cy < hole.y1)
            << "element inside the opening at " << cx << ", " << cy;
        total += area / 2;
    }
    EXPECT_EQ(used.size(), mesh.nodes.size()) << "a node belongs to no element";
    return total;
}

// Marks by position: only panel corners carry one.
std::map<std::pair<double, double>, int> Marks(const ResultMesh& mesh) {
    std::map<std::pair<double, double>, int> marks;
    for (const auto& n : mesh.nodes)
        if (n.mark != 0)
            marks[{n.x, n.y}] = n.mark;
    return marks;
}

std::set<double> HeightsAt(const ResultMesh& mesh, double x) {
    std::set<double> ys;
    for (const auto& n : mesh.nodes)
        if (n.x == x)
            ys.insert(n.y);
    return ys;
}

class HalvicTest : public ::testing::Test {
protected:
    void Write(const std::string& text) { std::ofstream(m_dir / "ruvQTMesh.dat", std::ios::binary) << text; }
    void RunMesher(double meshLength) {
        std::wstring in = m_dir.WinPath("ruvQTMesh.dat"), out = m_dir.WinPath("ruvQTMeshResult.dat");
        halvicjlqwgzcx(meshLength, in.data(), out.data());
    }
    bool HasResult() const { return std::filesystem::exists(m_dir / "ruvQTMeshResult.dat"); }
    std::vector<ResultMesh> Result() const { return ReadResult(m_dir / "ruvQTMeshResult.dat"); }

    TempDir m_dir;
};

TEST_F(HalvicTest, ExampleStripCornersSharedEdgeOpeningAndArea) {
    for (const double meshLength : {500.0, 1000.0, 300.0, 2000.0}) {
        SCOPED_TRACE(meshLength);
        Write(ExampleInput());
        RunMesher(meshLength);
        ASSERT_TRUE(HasResult()) << halvicLastError();
        EXPECT_EQ(halvicLastError(), "");
        const auto meshes = Result();
        ASSERT_EQ(meshes.size(), 2u);
        EXPECT_EQ(meshes[0].wallNo, 1);
        EXPECT_EQ(meshes[1].wallNo, 2);
        // Corners at the panel's own corners, marked with the input's corner nodes.
        using Corner = std::map<std::pair<double, double>, int>;
        EXPECT_EQ(Marks(meshes[0]), (Corner{{{0, 0}, 1}, {{3000, 0}, 2}, {{3000, 2800}, 5}, {{0, 2800}, 4}}));
        EXPECT_EQ(Marks(meshes[1]), (Corner{{{0, 0}, 2}, {{2000, 0}, 3}, {{2000, 2800}, 6}, {{0, 2800}, 5}}));
        // The shared edge has its nodes at the same heights on both sides; the
        // plane's heights include the sill (900) and the opening top (2400).
        const auto left = HeightsAt(meshes[0], 3000), right = HeightsAt(meshes[1], 0);
        EXPECT_EQ(left, right);
        EXPECT_TRUE(left.count(900) && left.count(2400) && left.count(0) && left.count(2800));
        // 3000 x 2800 = 8 400 000; 2000 x 2800 - 900 x 1500 = 5 600 000 - 1 350 000 = 4 250 000 mm2.
        EXPECT_NEAR(CheckedArea(meshes[0], meshLength, {}), 8.4e6, 1.0);
        EXPECT_NEAR(CheckedArea(meshes[1], meshLength, {600, 1500, 900, 2400}), 4.25e6, 1.0);
    }
}

// The heights of plane 1 of the example at mesh length 500 (sill 900,
// opening top 2400, strip 2800; the smallest part is 50): band 900 in 2 parts
// of 450, the upper one halved three times towards the sill (225, 112.5,
// 56.25); band 1500 in 3 parts of 500, halved three times at both ends (250,
// 125, 62.5); band 400 in 1 part, halved three times towards the opening top
// (200, 100, 50).
const std::set<double> kExampleHeights{0,    450,  675,  787.5, 843.75, 900,    962.5, 1025, 1150, 1400,
                                       1900, 2150, 2275, 2337.5, 2400,  2450,   2500,  2600, 2800};

TEST_F(HalvicTest, ExampleStripHandCountedGridAtMeshLength500) {
    // Heights: kExampleHeights, 19 levels, 18 rows.
    // Piece 1 along: 3000 in 6 parts; 7 x 19 = 133 nodes, 6 x 18 = 108 elements.
    // Piece 2 along (opening 600 .. 1500):
    //   pier 600 (< 4 x 500): 4 parts of 150, the last halved once towards the
    //     opening (75; 37.5 would be below 50): 0 150 300 450 525 600;
    //   opening band 900: 2 parts of 450, halved three times at both ends
    //     (225, 112.5, 56.25): 656.25 712.5 825 1050 1275 1387.5 1443.75 1500;
    //   pier 500: 4 parts of 125, the first halved once (62.5): 1562.5 1625 1750 1875 2000.
    // 19 x 19 = 361 grid nodes less the 7 x 8 inside the opening = 305;
    // 18 x 18 = 324 cells less 8 x 9 in the opening = 252 elements.
    Write(ExampleInput());
    RunMesher(500.0);
    const auto meshes = Result();
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(HeightsAt(meshes[0], 3000), kExampleHeights);
    EXPECT_EQ(meshes[0].nodes.size(), 133u);
    EXPECT_EQ(meshes[0].elements.size(), 108u);
    std::set<double> xs;
    for (const auto& n : meshes[1].nodes)
        xs.insert(n.x);
    EXPECT_EQ(xs, (std::set<double>{0, 150, 300, 450, 525, 600, 656.25, 712.5, 825, 1050, 1275, 1387.5, 1443.75, 1500,
                                    1562.5, 1625, 1750, 1875, 2000}));
    EXPECT_EQ(meshes[1].nodes.size(), 305u);
    EXPECT_EQ(meshes[1].elements.size(), 252u);
    EXPECT_EQ(HeightsAt(meshes[1], 1050), (std::set<double>{0, 450, 675, 787.5, 843.75, 900, 2400, 2450, 2500, 2600, 2800}));
}

// Positions along a piece 2000 x 2800 at mesh length 250 (the smallest part
// 25): the pier bands beside the opening take at least four parts when they
// are narrower than 1000, the parts next to an opening edge inside the piece
// are halved three times towards it, and no refinement goes below 25 mm.
TEST_F(HalvicTest, PiersAndOpeningEdgesRefinedAtMeshLength250) {
    struct Case {
        const char* what;
        Piece piece;
        std::set<double> xs;
    };
    const Case cases[] = {
        // Pier 360: 4 parts of 90, the last halved once (45; 22.5 is below 25).
        // Opening 900: 4 parts of 225, halved three times at both ends (112.5,
        // 56.25, 28.125). Pier 740: 3 parts would do, 4 of 185 are taken, the
        // first halved twice (92.5, 46.25).
        {"narrow piers",
         {2000, 360, 900, 900, 1500},
         {0, 90, 180, 270, 315, 360, 388.125, 416.25, 472.5, 585, 810, 1035, 1147.5, 1203.75, 1231.875, 1260,
          1306.25, 1352.5, 1445, 1630, 1815, 2000}},
        // A sliver of 40 beside the opening stays one part (two would be
        // below 25); the opening band 1000 in 4 parts of 250 halved three
        // times at both ends (125, 62.5, 31.25); pier 960 in 4 parts of 240,
        // the first halved three times (120, 60, 30).
        {"sliver pier",
         {2000, 40, 900, 1000, 1500},
         {0, 40, 71.25, 102.5, 165, 290, 540, 790, 915, 977.5, 1008.75, 1040, 1070, 1100, 1160, 1280, 1520, 1760,
          2000}},
        // A door at the piece's start: its start edge is the piece's end, no
        // opening corner, so nothing is refined there. Door band 900 in 4
        // parts of 225, halved three times towards 900; pier 1100 (not
        // narrower than 1000) in 5 parts of 220, the first halved three times
        // (110, 55, 27.5).
        {"door at the start",
         {2000, 0, 0, 900, 2000},
         {0, 225, 450, 675, 787.5, 843.75, 871.875, 900, 927.5, 955, 1010, 1120, 1340, 1560, 1780, 2000}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Write(StripsInput({{{c.piece}, 2800}}));
        RunMesher(250.0);
        ASSERT_TRUE(HasResult()) << halvicLastError();
        const auto meshes = Result();
        ASSERT_EQ(meshes.size(), 1u);
        std::set<double> xs;
        for (const auto& n : meshes[0].nodes)
            xs.insert(n.x);
        EXPECT_EQ(xs, c.xs);
        const Piece& p = c.piece;
        EXPECT_NEAR(CheckedArea(meshes[0], 250, {p.x, p.x + p.w, p.sill, p.sill + p.h}), 2000.0 * 2800 - p.w * p.h, 1.0);
        double shortest = 1e9;
        for (const auto& el : meshes[0].elements)
            for (std::size_t k = 0; k < el.size(); ++k) {
                const auto& a = meshes[0].nodes[static_cast<std::size_t>(el[k] - 1)];
                const auto& b = meshes[0].nodes[static_cast<std::size_t>(el[(k + 1) % el.size()] - 1)];
                shortest = std::min(shortest, std::hypot(b.x - a.x, b.y - a.y));
            }
        EXPECT_GE(shortest, 25.0 - 1e-3);
    }
    // The door's heights at the piece's end: its sill on the piece's bottom
    // is no corner; band 2000 in 8 parts of 250, the last halved three times
    // towards the door top (125, 62.5, 31.25); band 800 in 4 parts of 200,
    // the first halved three times (100, 50, 25).
    const auto meshes = Result();
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(HeightsAt(meshes[0], 2000), (std::set<double>{0, 250, 500, 750, 1000, 1250, 1500, 1750, 1875, 1937.5,
                                                            1968.75, 2000, 2025, 2050, 2100, 2200, 2400, 2600, 2800}));
}

TEST_F(HalvicTest, WholeModelFileKeepsPlanesApartAndNumbersOnAcrossRegions) {
    // Region 0: one plain piece 3000 x 2800; region 1 (plane 1): pieces 2000
    // (opening 600 / 900 / 900 / 1500) and 1000, numbered on: nodes from
    // 2 x 1 + 3 = 5, walls from 2.
    for (const bool bigWallOrder : {false, true}) {
        SCOPED_TRACE(bigWallOrder);
        Write(StripsInput({{{{3000}}, 2800}, {{{2000, 600, 900, 900, 1500}, {1000}}, 2800}}, bigWallOrder));
        RunMesher(500.0);
        ASSERT_TRUE(HasResult()) << halvicLastError();
        const auto meshes = Result();
        ASSERT_EQ(meshes.size(), 3u);
        EXPECT_EQ(meshes[0].wallNo, 1);
        EXPECT_EQ(meshes[1].wallNo, 2);
        EXPECT_EQ(meshes[2].wallNo, 3);
        using Corner = std::map<std::pair<double, double>, int>;
        EXPECT_EQ(Marks(meshes[0]), (Corner{{{0, 0}, 1}, {{3000, 0}, 2}, {{3000, 2800}, 4}, {{0, 2800}, 3}}));
        EXPECT_EQ(Marks(meshes[1]), (Corner{{{0, 0}, 5}, {{2000, 0}, 6}, {{2000, 2800}, 9}, {{0, 2800}, 8}}));
        EXPECT_EQ(Marks(meshes[2]), (Corner{{{0, 0}, 6}, {{1000, 0}, 7}, {{1000, 2800}, 10}, {{0, 2800}, 9}}));
        // Plane 0 knows nothing of plane 1's opening: 2800 in 6 equal rows.
        const auto plain = HeightsAt(meshes[0], 0);
        ASSERT_EQ(plain.size(), 7u);
        EXPECT_NEAR(*std::next(plain.begin()), 466.667, 1e-3);
        EXPECT_EQ(plain.count(900), 0u);
        // In plane 1 the opening's heights, with their refinement towards the
        // sill and the opening top, reach the plain neighbour's far edge too.
        EXPECT_EQ(HeightsAt(meshes[2], 1000), kExampleHeights);
        EXPECT_EQ(HeightsAt(meshes[1], 2000), HeightsAt(meshes[2], 0));
        // 2000 x 2800 - 900 x 1500 = 4 250 000; 1000 x 2800 = 2 800 000 mm2.
        EXPECT_NEAR(CheckedArea(meshes[1], 500, {600, 1500, 900, 2400}), 4.25e6, 1.0);
        EXPECT_NEAR(CheckedArea(meshes[2], 500, {}), 2.8e6, 1.0);
    }
}

TEST_F(HalvicTest, OpeningAtCornersAndEdges) {
    // A door at the start of a 2000 x 2800 piece (offset 0, sill 0, 900 x 2100)
    // and a passage under a beam over the whole of a 1500 piece (sill 0, 2400
    // high): the corners taken by an opening have no node.
    Write(StripsInput({{{{2000, 0, 0, 900, 2100}, {1500, 0, 0, 1500, 2400}}, 2800}}));
    RunMesher(500.0);
    ASSERT_TRUE(HasResult()) << halvicLastError();
    const auto meshes = Result();
    ASSERT_EQ(meshes.size(), 2u);
    using Corner = std::map<std::pair<double, double>, int>;
    // Nodes 1 2 3 along the bottom, 4 5 6 along the top.
    EXPECT_EQ(Marks(meshes[0]), (Corner{{{2000, 0}, 2}, {{2000, 2800}, 5}, {{0, 2800}, 4}}));
    EXPECT_EQ(Marks(meshes[1]), (Corner{{{1500, 2800}, 6}, {{0, 2800}, 5}}));
    // 2000 x 2800 - 900 x 2100 = 5 600 000 - 1 890 000 = 3 710 000; 1500 x 400 = 600 000 mm2.
    EXPECT_NEAR(CheckedArea(meshes[0], 500, {0, 900, 0, 2100}), 3.71e6, 1.0);
    EXPECT_NEAR(CheckedArea(meshes[1], 500, {0, 1500, 0, 2400}), 6.0e5, 1.0);
    // Beside the passage the first piece's end edge keeps the plane's heights:
    // band 2100 in 5 parts of 420, the last halved three times towards the
    // door top (210, 105, 52.5); band 300 in 2 parts of 150, halved once at
    // both ends (75; 37.5 is below 50); band 400 halved three times towards
    // the passage top (200, 100, 50). The door's sill lies on the panel
    // bottom, which is no opening corner: the first band is not refined there.
    EXPECT_EQ(HeightsAt(meshes[0], 2000), (std::set<double>{0, 420, 840, 1260, 1680, 1890, 1995, 2047.5, 2100, 2175,
                                                            2250, 2325, 2400, 2450, 2500, 2600, 2800}));
}

TEST_F(HalvicTest, DegenerateWallsKeepTheirEmptyBlock) {
    // Piece 2 has no length (its end prints as the start, 0.4 mm); piece 3's
    // opening covers it whole. Both still give their block, so counts match.
    Write(StripsInput({{{{3000}, {0.4}, {1000, 0, 0, 1000, 2800}}, 2800}}));
    RunMesher(500.0);
    ASSERT_TRUE(HasResult()) << halvicLastError();
    const auto meshes = Result();
    ASSERT_EQ(meshes.size(), 3u);
    EXPECT_EQ(meshes[0].elements.size(), 36u);
    for (const std::size_t i : {1u, 2u}) {
        EXPECT_EQ(meshes[i].wallNo, static_cast<int>(i) + 1);
        EXPECT_TRUE(meshes[i].nodes.empty());
        EXPECT_TRUE(meshes[i].elements.empty());
    }
}

TEST_F(HalvicTest, BadInputLeavesNoResultFile) {
    const std::string good = ExampleInput();
    auto replace = [&](const std::string& from, const std::string& to) {
        std::string s = good;
        s.replace(s.find(from), from.size(), to);
        return s;
    };
    struct Case {
        const char* what;
        std::string text;
        double meshLength;
    };
    const std::vector<Case> cases{
        {"count line not matching the records", replace("6,7,2", "6,7,3"), 500},
        {"count line without commas", replace("6,7,2", "6 7 2"), 500},
        {"a coordinate that is no number", replace("2 3.000 0.000 0.000", "2 3.0x0 0.000 0.000"), 500},
        {"a coordinate that is not finite", replace("2 3.000 0.000 0.000", "2 nan 0.000 0.000"), 500},
        {"a missing keyword", replace("*LINE", "LINE"), 500},
        {"a line naming an unknown node", replace("7 3 6", "7 3 16"), 500},
        {"a wall naming an unknown line", replace("2 7 4 6", "2 7 4 9"), 500},
        {"a truncated file", good.substr(0, good.size() - 30), 500},
        {"text after the last wall", good + "3\r\n", 500},
        {"an empty file", "", 500},
        {"a mesh length of 0", good, 0},
        {"a negative mesh length", good, -500},
        {"a mesh length that is no number", good, std::nan("")},
        {"a mesh length too fine for the walls", good, 1e-3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::ofstream(m_dir / "ruvQTMeshResult.dat") << "1\r\nan older result\r\n";
        Write(c.text);
        RunMesher(c.meshLength);
        EXPECT_FALSE(HasResult());
        EXPECT_NE(halvicLastError(), "");
        EXPECT_TRUE(std::filesystem::is_empty(m_dir.Path()) ||
                    std::filesystem::directory_iterator(m_dir.Path())->path().filename() == "ruvQTMesh.dat");
    }
    // No input file at all, and null names.
    std::filesystem::remove(m_dir / "ruvQTMesh.dat");
    RunMesher(500);
    EXPECT_FALSE(HasResult());
    halvicjlqwgzcx(500, nullptr, nullptr);
    EXPECT_EQ(halvicLastError(), "no file name");
}

}  // namespace
