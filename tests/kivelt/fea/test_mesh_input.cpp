// The mesher input file: the exact text of a strip, the numbering across
// regions and planes, and the file read by the mesher and its result read
// back.
#include <Halvic.h>
#include <Halvic/standin.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtFeaRun.h>
#include <kivelt/qtFeaFrame.h>
#include <kivelt/qtMeshFiles.h>
#include <kivelt/qtMeshRegion.h>
#include <kivelt/qtWallMesh.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "FileBytes.h"
#include "TempDir.h"

namespace {

using testsupport::ReadByteString;

using testsupport::TempDir;

std::string Crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

qtWallMeshSeg Piece(double length, double height, double x = 0, double w = 0, double sill = 0, double h = 0) {
    qtWallMeshSeg s;
    s.dLength = length;
    s.dHeight = height;
    if (w > 0) {
        s.nHasHole = 1;
        s.dHoleX = x;
        s.dHoleWidth = w;
        s.dHoleBottom = sill;
        s.dHoleHeight = h;
    }
    return s;
}

qtMeshRegion Region(std::vector<qtWallMeshSeg> segs, double height) {
    qtMeshRegion r;
    r.m_vecSeg = std::move(segs);
    MakeMeshStripOutline(r.m_vecSeg, 0.0, height, r.m_outline);
    return r;
}

// Two pieces of 3000 and 2000 mm, 2800 high, the second with an opening 900
// wide at 600, sill 900, 1500 high, in metres.
const std::vector<std::string> kExample = {
    "6,7,2", "*NODE",
    "1 0.000 0.000 0.000", "      0", "2 3.000 0.000 0.000", "      0", "3 5.000 0.000 0.000", "      0",
    "4 0.000 0.000 2.800", "      0", "5 3.000 0.000 2.800", "      0", "6 5.000 0.000 2.800", "      0",
    "*LINE",
    "1 1 2", "    1 1", "    0", "2 2 3", "    1 2", "    0", "3 4 5", "    1 1", "    0",
    "4 5 6", "    1 2", "    0", "5 1 4", "    1 1", "    0", "6 2 5", "    2 1 2", "    0",
    "7 3 6", "    1 2", "    0",
    "*WALL",
    "1", "4", "1 6 3 5", "0 0.000 0.000 0.000 0.000",
    "2", "4", "2 7 4 6", "2 0.600 0.900 0.900 1.500"};

qtMeshRegion ExampleRegion() {
    return Region({Piece(3000, 2800), Piece(2000, 2800, 600, 900, 900, 1500)}, 2800);
}

TEST(MeshInput, ExampleTextExactly) {
    TempDir dir;
    const std::vector<qtMeshRegion> regions{ExampleRegion()};
    const std::vector<qtFeaFrame> frames(1);
    ASSERT_EQ(WriteRegionsMeshFile(dir.WinPath("in.dat").c_str(), regions, frames, 2, 7, 6), 1);
    EXPECT_EQ(ReadByteString(dir / "in.dat"), Crlf(kExample));
}

// One piece: 4 nodes, 4 lines, 1 wall; both verticals bound wall 1 alone;
// an opening whose flag was cleared writes zeros.
TEST(MeshInput, OnePieceAndAClearedOpening) {
    TempDir dir;
    qtMeshRegion r = Region({Piece(1500, 3000, 200, 900, 900, 1500)}, 3000);
    r.m_vecSeg[0].nHasHole = 0;
    ASSERT_EQ(WriteRegionsMeshFile(dir.WinPath("one.dat").c_str(), {r}, std::vector<qtFeaFrame>(1), 1, 4, 4), 1);
    EXPECT_EQ(ReadByteString(dir / "one.dat"),
              Crlf({"4,4,1", "*NODE", "1 0.000 0.000 0.000", "      0", "2 1.500 0.000 0.000", "      0",
                    "3 0.000 0.000 3.000", "      0", "4 1.500 0.000 3.000", "      0", "*LINE", "1 1 2",
                    "    1 1", "    0", "2 3 4", "    1 1", "    0", "3 1 3", "    1 1", "    0", "4 2 4", "    1 1",
                    "    0", "*WALL", "1", "4", "1 4 2 3", "0 0.000 0.000 0.000 0.000"}));
}

// Three regions, the middle one failed (no pieces, no outline): the third
// numbers on from the first (m = 1 piece: nodes from 2m + 3 = 5, lines from
// 3m + 2 = 5, walls from m + 1 = 2) and keeps plane 2; its opening refers
// to its own first bottom node 5 + 1 = 6 for its second piece.
TEST(MeshInput, NumbersRunOnAcrossRegionsAndPlanes) {
    TempDir dir;
    std::vector<qtMeshRegion> regions(3);
    regions[0] = Region({Piece(1500, 3000)}, 3000);
    regions[2] = ExampleRegion();
    regions[2].m_nFirstSeg = 1;
    regions[2].m_nFirstLine = 4;
    regions[2].m_nFirstNode = 4;
    ASSERT_EQ(WriteRegionsMeshFile(dir.WinPath("all.dat").c_str(), regions, std::vector<qtFeaFrame>(3), 3, 11, 10),
              1);
    const std::string text = ReadByteString(dir / "all.dat");
    for (const char* line : {"10,11,3\r\n", "\r\n4 1.500 0.000 3.000\r\n", "\r\n5 0.000 2.000 0.000\r\n",
                             "\r\n10 5.000 2.000 2.800\r\n", "\r\n5 5 6\r\n    1 2\r\n",
                             "\r\n10 6 9\r\n    2 2 3\r\n", "\r\n3\r\n4\r\n6 11 8 10\r\n6 0.600 0.900 0.900 1.500\r\n"})
        EXPECT_NE(text.find(line), std::string::npos) << line;
    EXPECT_EQ(text.find(" 1.000 "), std::string::npos);  // the failed region writes nothing
}

TEST(MeshInput, ListsOfDifferentLengthWriteNothing) {
    TempDir dir;
    EXPECT_EQ(WriteRegionsMeshFile(dir.WinPath("x.dat").c_str(), {ExampleRegion()}, {}, 2, 7, 6), 0);
    EXPECT_FALSE(std::filesystem::exists(dir / "x.dat"));
    EXPECT_EQ(WriteRegionsMeshFile(dir.WinPath("no/such/x.dat").c_str(), {ExampleRegion()},
                                   std::vector<qtFeaFrame>(1), 2, 7, 6),
              0);
}

// An input the mesher refuses (damaged after it was written) is named as
// such: the run used to say only that the result file was not given, as
// if the result had been lost.
TEST(MeshInput, AnInputTheMesherRefusesIsNamed) {
    TempDir dir;
    ASSERT_EQ(WriteRegionsMeshFile(dir.WinPath("ruvQTMesh.dat").c_str(), {ExampleRegion()},
                                   std::vector<qtFeaFrame>(1), 2, 7, 6),
              1);
    std::string text = ReadByteString(dir / "ruvQTMesh.dat");
    text.replace(text.find("\r\n") + 2, 1, "x");
    std::ofstream(dir / "ruvQTMesh.dat", std::ios::binary | std::ios::trunc) << text;
    cmdmng::RecordingConsole console;
    cmdmng::ConsoleScope scope(console);
    RunWallMesher(dir.WinPath("ruvQTMesh.dat").c_str(), dir.WinPath("ruvQTMeshResult.dat").c_str());
    EXPECT_FALSE(std::filesystem::exists(dir / "ruvQTMeshResult.dat"));
    EXPECT_EQ(console.Prints(),
              std::vector<std::wstring>{L"网格划分数据ruvQTMesh.dat不完整或格式不符，网格划分程序未能读入。"})
        << halvicLastError();
}

// The example through the mesher: every panel has its corners at (0, 0),
// (L, 0), (L, 2800), (0, 2800) mm of its own plane, no element inside the
// opening, element areas summing to the panel less the opening
// (2000 x 2800 - 900 x 1500 = 4 250 000 mm2), no edge over the mesh length.
TEST(MeshInput, TheMesherReadsTheExample) {
    TempDir dir;
    ASSERT_EQ(WriteRegionsMeshFile(dir.WinPath("ruvQTMesh.dat").c_str(), {ExampleRegion()},
                                   std::vector<qtFeaFrame>(1), 2, 7, 6),
              1);
    std::wstring in = dir.WinPath("ruvQTMesh.dat"), out = dir.WinPath("ruvQTMeshResult.dat");
    const double meshLen = 500.0;
    halvicjlqwgzcx(meshLen, in.data(), out.data());
    ASSERT_TRUE(halvicLastError().empty()) << halvicLastError();
    std::vector<qtWallMesh> meshes;
    ASSERT_EQ(ReadWallMeshFile(out.c_str(), meshes, 2), 1);
    ASSERT_EQ(meshes.size(), 2u);
    const double lengths[] = {3000.0, 2000.0};
    const double areas[] = {3000.0 * 2800.0, 2000.0 * 2800.0 - 900.0 * 1500.0};
    for (std::size_t m = 0; m < 2; ++m) {
        SCOPED_TRACE(m);
        qtWallMesh& mesh = meshes[m];
        mesh.ResetCorners();
        mesh.FindCorners();
        ASSERT_EQ(mesh.vCorners.size(), 4u);
        const double L = lengths[m];
        const gePoint2d want[] = {{0, 0}, {L, 0}, {L, 2800}, {0, 2800}};
        for (int c = 0; c < 4; ++c) {
            EXPECT_NEAR(mesh.vCorners[static_cast<std::size_t>(c)].pt.x, want[c].x, 1e-6) << c;
            EXPECT_NEAR(mesh.vCorners[static_cast<std::size_t>(c)].pt.y, want[c].y, 1e-6) << c;
        }
        double area = 0.0;
        for (const qtMeshElem& e : mesh.vElems) {
            double a = 0.0, cx = 0.0, cy = 0.0;
            const std::size_t k = e.vNodes.size();
            for (std::size_t i = 0; i < k; ++i) {
                const gePoint2d& p = mesh.vNodes[static_cast<std::size_t>(e.vNodes[i] - 1)].pt;
                const gePoint2d& q = mesh.vNodes[static_cast<std::size_t>(e.vNodes[(i + 1) % k] - 1)].pt;
                a += p.x * q.y - q.x * p.y;
                cx += p.x / static_cast<double>(k);
                cy += p.y / static_cast<double>(k);
                EXPECT_LE(std::hypot(q.x - p.x, q.y - p.y), meshLen + 1e-6);
            }
            area += std::fabs(a) / 2.0;
            if (m == 1) {  // no element centre inside the opening
                EXPECT_FALSE(cx > 600 && cx < 1500 && cy > 900 && cy < 2400) << cx << " " << cy;
            }
        }
        EXPECT_NEAR(area, areas[m], 1e-3);
    }
    // The shared edge x = 3000 of panel 1 and x = 0 of panel 2: same heights.
    std::vector<double> left, right;
    for (const qtMeshNode& n : meshes[0].vNodes)
        if (std::fabs(n.pt.x - 3000.0) < 1e-6)
            left.push_back(n.pt.y);
    for (const qtMeshNode& n : meshes[1].vNodes)
        if (std::fabs(n.pt.x) < 1e-6)
            right.push_back(n.pt.y);
    std::sort(left.begin(), left.end());
    std::sort(right.begin(), right.end());
    EXPECT_EQ(left, right);
}

}  // namespace
