// The mesh result file read back into wall meshes, and the corner, opening,
// rebasing, length and drawing operations of a mesh.
#include <gtest/gtest.h>

#include <goxCmdMng/qoiEntity.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtWallMesh.h>

#include <algorithm>
#include <cstdio>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "TempDir.h"

namespace {

// The frame of two panels, 3000 and 2000 mm long, strip height 2800 mm, the
// second with an opening 900 wide at 600 from its start, sill 900, height
// 1500, meshed with a mesh length of 1500 mm: y-levels 0, 900, 2400, 2800
// (the sill and the opening top of the plane); x-levels 0, 1500, 3000 in
// panel 1 and 0, 600, 1500, 2000 in panel 2 (its opening edges). Marks are
// the input node numbers at the panel corners (1 to 6 of the single-frame
// mesher input). Panel 2 lacks the quad inside the opening (6, 7, 11, 10).
// Written as the mesher writes it: fields separated by commas alone.
const char* const kTwoPanels =
    "2\r\n"
    "1\r\n"
    "12\r\n"
    "1,0,0,1\r\n"
    "2,1500,0,0\r\n"
    "3,3000,0,2\r\n"
    "4,0,900,0\r\n"
    "5,1500,900,0\r\n"
    "6,3000,900,0\r\n"
    "7,0,2400,0\r\n"
    "8,1500,2400,0\r\n"
    "9,3000,2400,0\r\n"
    "10,0,2800,4\r\n"
    "11,1500,2800,0\r\n"
    "12,3000,2800,5\r\n"
    "6\r\n"
    "1,4,1,2,5,4\r\n"
    "2,4,2,3,6,5\r\n"
    "3,4,4,5,8,7\r\n"
    "4,4,5,6,9,8\r\n"
    "5,4,7,8,11,10\r\n"
    "6,4,8,9,12,11\r\n"
    "2\r\n"
    "16\r\n"
    "1,0,0,2\r\n"
    "2,600,0,0\r\n"
    "3,1500,0,0\r\n"
    "4,2000,0,3\r\n"
    "5,0,900,0\r\n"
    "6,600,900,0\r\n"
    "7,1500,900,0\r\n"
    "8,2000,900,0\r\n"
    "9,0,2400,0\r\n"
    "10,600,2400,0\r\n"
    "11,1500,2400,0\r\n"
    "12,2000,2400,0\r\n"
    "13,0,2800,5\r\n"
    "14,600,2800,0\r\n"
    "15,1500,2800,0\r\n"
    "16,2000,2800,6\r\n"
    "8\r\n"
    "1,4,1,2,6,5\r\n"
    "2,4,2,3,7,6\r\n"
    "3,4,3,4,8,7\r\n"
    "4,4,5,6,10,9\r\n"
    "5,4,7,8,12,11\r\n"
    "6,4,9,10,14,13\r\n"
    "7,4,10,11,15,14\r\n"
    "8,4,11,12,16,15\r\n";

class WallMeshFile : public ::testing::Test {
protected:
    std::wstring Write(const std::string& text) {
        testsupport::WriteBytes(dir / "ruvQTMeshResult.dat", std::vector<unsigned char>(text.begin(), text.end()));
        return dir.WinPath("ruvQTMeshResult.dat");
    }
    testsupport::TempDir dir;
};

qtMeshNode Node(int no, int mark, double x, double y) {
    qtMeshNode n;
    n.nNo = no;
    n.nMark = mark;
    n.pt = gePoint2d(x, y);
    return n;
}

}  // namespace

TEST_F(WallMeshFile, ReadsTheTwoPanelsOfTheFrame) {
    std::vector<qtWallMesh> meshes;
    ASSERT_EQ(ReadWallMeshFile(CString(Write(kTwoPanels).c_str()), meshes, 2), 1);
    ASSERT_EQ(meshes.size(), 2u);

    const qtWallMesh& a = meshes[0];
    EXPECT_EQ(a.nWallNo, 1);
    ASSERT_EQ(a.vNodes.size(), 12u);
    EXPECT_EQ(a.vNodes[11].nNo, 12);
    EXPECT_EQ(a.vNodes[11].nMark, 5);
    EXPECT_DOUBLE_EQ(a.vNodes[11].pt.x, 3000.0);
    EXPECT_DOUBLE_EQ(a.vNodes[11].pt.y, 2800.0);
    ASSERT_EQ(a.vElems.size(), 6u);
    EXPECT_EQ(a.vElems[3].vNodes, (std::vector<int>{5, 6, 9, 8}));

    const qtWallMesh& b = meshes[1];
    EXPECT_EQ(b.nWallNo, 2);
    ASSERT_EQ(b.vNodes.size(), 16u);
    EXPECT_EQ(b.vNodes[1].nNo, 2);
    EXPECT_DOUBLE_EQ(b.vNodes[1].pt.x, 600.0);
    EXPECT_EQ(b.vNodes[0].nMark, 2);
    ASSERT_EQ(b.vElems.size(), 8u);
    EXPECT_EQ(b.vElems[4].nNo, 5);
    EXPECT_EQ(b.vElems[4].vNodes, (std::vector<int>{7, 8, 12, 11}));
    EXPECT_EQ(b.vElems[5].nNo, 6);
    EXPECT_EQ(b.vElems[5].vNodes, (std::vector<int>{9, 10, 14, 13}));
    // No element lies in the opening: none has both node 6 and node 11.
    for (const qtMeshElem& e : b.vElems) {
        const auto has = [&](int n) { return std::find(e.vNodes.begin(), e.vNodes.end(), n) != e.vNodes.end(); };
        EXPECT_FALSE(has(6) && has(11)) << "element " << e.nNo;
    }

    EXPECT_DOUBLE_EQ(a.GetLength(), 3000.0);
    EXPECT_DOUBLE_EQ(b.GetLength(), 2000.0);
}

TEST_F(WallMeshFile, FindsTheCornersOfEachPanelAndTheNodesOfItsOpening) {
    std::vector<qtWallMesh> meshes;
    ASSERT_EQ(ReadWallMeshFile(CString(Write(kTwoPanels).c_str()), meshes), 1);
    ASSERT_EQ(meshes.size(), 2u);
    // A new mesh has empty corners.
    EXPECT_EQ(meshes[0].CheckCorners(), 0);

    struct Expect {
        int nodes[4];   // lower start, lower end, upper end, upper start
        int marks[4];
    };
    const Expect expect[2] = {{{1, 3, 12, 10}, {1, 2, 5, 4}}, {{1, 4, 16, 13}, {2, 3, 6, 5}}};
    for (int m = 0; m < 2; ++m) {
        qtWallMesh& mesh = meshes[static_cast<size_t>(m)];
        mesh.FindCorners();
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(mesh.vCorners[static_cast<size_t>(c)].nNo, expect[m].nodes[c]) << m << "/" << c;
            EXPECT_EQ(mesh.vCorners[static_cast<size_t>(c)].nMark, expect[m].marks[c]) << m << "/" << c;
        }
        EXPECT_EQ(mesh.CheckCorners(), 1) << m;
    }
    // The upper end corner of panel 1 lies at (3000, 2800).
    EXPECT_DOUBLE_EQ(meshes[0].vCorners[qtWallMesh::kUpperEnd].pt.x, 3000.0);
    EXPECT_DOUBLE_EQ(meshes[0].vCorners[qtWallMesh::kUpperEnd].pt.y, 2800.0);

    // The opening of panel 2: (600, 900), (1500, 900), (1500, 2400), (600, 2400)
    // are nodes 6, 7, 11 and 10.
    qtWallMeshSeg seg;
    seg.dLength = 2000.0;
    seg.dHeight = 2800.0;
    seg.nHasHole = 1;
    seg.dHoleX = 600.0;
    seg.dHoleWidth = 900.0;
    seg.dHoleBottom = 900.0;
    seg.dHoleHeight = 1500.0;
    meshes[1].SetHole(seg);
    ASSERT_EQ(meshes[1].vHoles.size(), 1u);
    EXPECT_EQ(meshes[1].vHoles[0].nKind, 1);
    EXPECT_EQ(meshes[1].vHoles[0].vNodes, (std::vector<int>{6, 7, 11, 10}));
    EXPECT_EQ(meshes[1].vHoles[0].vValues, (std::vector<double>{600.0, 900.0, 900.0, 1500.0}));
    // Without an opening the record goes.
    seg.nHasHole = 0;
    meshes[1].SetHole(seg);
    EXPECT_TRUE(meshes[1].vHoles.empty());

    // Rebased to a region whose first wall is 1 and first node 1: panel 2
    // becomes wall 1, its corner marks 2, 3, 6, 5 become 1, 2, 5, 4; the
    // mesher's own nodes keep mark 0.
    meshes[1].OffsetNumbers(1, 1);
    EXPECT_EQ(meshes[1].nWallNo, 1);
    EXPECT_EQ(meshes[1].vNodes[0].nMark, 1);
    EXPECT_EQ(meshes[1].vNodes[3].nMark, 2);
    EXPECT_EQ(meshes[1].vNodes[15].nMark, 5);
    EXPECT_EQ(meshes[1].vNodes[12].nMark, 4);
    EXPECT_EQ(meshes[1].vNodes[1].nMark, 0);
}

TEST_F(WallMeshFile, RefusesATruncatedOrOversizedFile) {
    const std::string good = kTwoPanels;
    const auto cut = [&](const char* marker) { return good.substr(0, good.find(marker)); };
    struct Case {
        const char* name;
        std::string text;
        size_t maxMeshes;
    };
    const Case cases[] = {
        {"ends inside the elements of panel 2", cut("7,4,10,11"), kWallMeshNoLimit},
        {"ends inside the nodes of panel 2", cut("9,0,2400"), kWallMeshNoLimit},
        {"ends before panel 2", cut("2\r\n16\r\n"), kWallMeshNoLimit},
        {"more meshes than walls given", good, 1},
        {"negative mesh count", "-1\r\n1\r\n0\r\n0\r\n", kWallMeshNoLimit},
        {"more meshes than the file can hold", "1000000\r\n1\r\n0\r\n0\r\n", kWallMeshNoLimit},
        {"more nodes than the file can hold", "1\r\n1\r\n999999999\r\n1,0,0,0\r\n0\r\n", kWallMeshNoLimit},
        {"more elements than the file can hold", "1\r\n1\r\n1\r\n1,0,0,0\r\n2000000000\r\n1,1,1\r\n", kWallMeshNoLimit},
        {"an element of too many nodes", "1\r\n1\r\n1\r\n1,0,0,0\r\n1\r\n1,9,1,1,1,1,1,1,1,1,1\r\n", kWallMeshNoLimit},
        {"an element naming a node the mesh lacks", "1\r\n1\r\n1\r\n1,0,0,0\r\n1\r\n1,3,1,1,2\r\n", kWallMeshNoLimit},
        {"a coordinate beyond a double", "1\r\n1\r\n1\r\n1,1e999,0,0\r\n0\r\n", kWallMeshNoLimit},
        {"an empty file", "", kWallMeshNoLimit},
    };
    for (const Case& c : cases) {
        std::vector<qtWallMesh> meshes(3);
        EXPECT_EQ(ReadWallMeshFile(CString(Write(c.text).c_str()), meshes, c.maxMeshes), 0) << c.name;
        EXPECT_TRUE(meshes.empty()) << c.name;
    }
    // A missing file likewise.
    std::vector<qtWallMesh> meshes(1);
    EXPECT_EQ(ReadWallMeshFile(CString(dir.WinPath("none.dat").c_str()), meshes), 0);
    EXPECT_TRUE(meshes.empty());
    // The whole file within its limit reads.
    EXPECT_EQ(ReadWallMeshFile(CString(Write(good).c_str()), meshes, 2), 1);
    EXPECT_EQ(meshes.size(), 2u);
}

TEST_F(WallMeshFile, ReadsEmptyMeshesAndAFileAnnouncingNone) {
    std::vector<qtWallMesh> meshes(2);
    // A first line of 0 announces no mesh: read whole, empty.
    EXPECT_EQ(ReadWallMeshFile(CString(Write("0\r\n").c_str()), meshes), 1);
    EXPECT_TRUE(meshes.empty());
    // A node count of 0 is followed directly by the element count line; the
    // last line may lack its line end; blank lines may follow the last record.
    ASSERT_EQ(ReadWallMeshFile(CString(Write("2\r\n7\r\n0\r\n0\r\n8\r\n2\r\n1,250.5,0,0\r\n2,3,4,0\r\n0\r\n\r\n").c_str()),
                               meshes),
              1);
    ASSERT_EQ(meshes.size(), 2u);
    EXPECT_EQ(meshes[0].nWallNo, 7);
    EXPECT_TRUE(meshes[0].vNodes.empty());
    EXPECT_TRUE(meshes[0].vElems.empty());
    EXPECT_DOUBLE_EQ(meshes[0].GetLength(), 0.0);
    ASSERT_EQ(meshes[1].vNodes.size(), 2u);
    EXPECT_DOUBLE_EQ(meshes[1].vNodes[0].pt.x, 250.5);
    EXPECT_DOUBLE_EQ(meshes[1].vNodes[1].pt.y, 4.0);
    ASSERT_EQ(ReadWallMeshFile(CString(Write("1\r\n3\r\n2\r\n1,0,0,0\r\n2,5,0,0\r\n1\r\n1,2,1,2").c_str()), meshes), 1);
    ASSERT_EQ(meshes[0].vElems.size(), 1u);
    EXPECT_EQ(meshes[0].vElems[0].vNodes, (std::vector<int>{1, 2}));
}

// Every line is read whole: a damaged line refuses the file, and the
// refusal names the line. Each case damages one line of the two panels
// (the line that starts with `line` at its first occurrence after `after`).
TEST_F(WallMeshFile, RefusesEveryDamagedLineAndNamesIt) {
    const std::string good = kTwoPanels;
    struct Case {
        const char* name;
        const char* after;  // the damaged line is the first one after this text that starts with `line`
        const char* line;
        std::string becomes;
    };
    const Case cases[] = {
        {"trailing garbage on a coordinate", "2\r\n16\r\n", "2,600,0,0", "2,600T3931.57,0,0"},
        {"a blank after a comma", "2\r\n16\r\n", "2,600,0,0", "2, 600,0,0"},
        {"a NUL inside a coordinate", "2\r\n16\r\n", "2,600,0,0", std::string("2,60\0", 5) + "0,0,0"},
        {"trailing garbage on a count", "6,4,8,9,12,11\r\n", "2", "2x"},
        {"a text line before a panel", "6,4,8,9,12,11\r\n", "2", "mesh of wall 2"},
        {"a node line with a field missing", "2\r\n16\r\n", "3,1500,0,0", "3,1500,0"},
        {"a node line with a field too many", "2\r\n16\r\n", "3,1500,0,0", "3,1500,0,0,0"},
        {"a node numbered out of its place", "2\r\n16\r\n", "3,1500,0,0", "33,1500,0,0"},
        {"NaN", "2\r\n16\r\n", "3,1500,0,0", "3,nan,0,0"},
        {"a coordinate beyond 100 km", "2\r\n16\r\n", "3,1500,0,0", "3,1e9,0,0"},
        {"a negative mark", "2\r\n16\r\n", "3,1500,0,0", "3,1500,0,-1"},
        {"an element of count 0", "4,4,5,6,10,9\r\n", "5,4,7,8,12,11", "5,0"},
        {"a zero among the element's nodes", "4,4,5,6,10,9\r\n", "6,4,9,10,14,13", "6,4,9,0,10,14"},
        {"an element line shorter than its count", "4,4,5,6,10,9\r\n", "6,4,9,10,14,13", "6,4,9,10,14"},
        {"an element naming no node of its mesh", "4,4,5,6,10,9\r\n", "6,4,9,10,14,13", "6,4,9,10,14,17"},
        {"an element numbered out of its place", "4,4,5,6,10,9\r\n", "6,4,9,10,14,13", "9,4,9,10,14,13"},
        {"a vertical tab before an element's node", "4,4,5,6,10,9\r\n", "6,4,9,10,14,13", "6,4,\v9,10,14,13"},
        {"an element repeating a node", "4,4,5,6,10,9\r\n", "6,4,9,10,14,13", "6,4,9,10,14,14"},
        {"text after the last record", "7,4,10,11,15,14\r\n", "8,4,11,12,16,15", "8,4,11,12,16,15\r\nmore"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const size_t after = good.find(c.after);
        ASSERT_NE(after, std::string::npos);
        const size_t at = good.find(std::string("\n") + c.line, after + std::string(c.after).size() - 1) + 1;
        ASSERT_GT(at, 0u);
        std::string text = good;
        text.replace(at, std::string(c.line).size(), c.becomes);
        // The damaged line, or for text after the last record the line after it.
        int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
        if (std::string(c.name) == "text after the last record")
            ++line;
        std::vector<qtWallMesh> meshes(1);
        WallMeshReadError error;
        EXPECT_EQ(ReadWallMeshFile(CString(Write(text).c_str()), meshes, 2, &error), 0);
        EXPECT_TRUE(meshes.empty());
        EXPECT_EQ(error.line, line);
        EXPECT_FALSE(error.what.IsEmpty());
    }
    // The sound file reads without an error.
    std::vector<qtWallMesh> meshes;
    WallMeshReadError error;
    EXPECT_EQ(ReadWallMeshFile(CString(Write(good).c_str()), meshes, 2, &error), 1);
    EXPECT_EQ(error.line, 0);
    EXPECT_TRUE(error.what.IsEmpty());
}

// A field of a node number that is no number by the grammar is refused as
// such, not as a node out of its place or one the mesh lacks (a letter in
// an element's node field used to read "单元的结点不是本墙片的结点"); a
// number is checked as a node.
TEST_F(WallMeshFile, ANodeFieldThatIsNoNumberIsRefusedAsSuch) {
    const std::string good = kTwoPanels;
    struct Case {
        const char* line;
        const char* becomes;
        const wchar_t* said;
    };
    const Case cases[] = {
        {"6,4,9,10,14,13", "6,4,9,10,14,1x", L"单元的结点编号不是整数"},
        {"6,4,9,10,14,13", "6,4,9,10,\v14,13", L"单元的结点编号不是整数"},
        {"6,4,9,10,14,13", "6,4,9,10,14,17", L"单元的结点不是本墙片的结点"},
        {"6,4,9,10,14,13", "6,4,9,10,14,99999999999", L"单元的结点不是本墙片的结点"},
        {"6,4,9,10,14,13", "6x,4,9,10,14,13", L"单元编号不是整数"},
        {"6,4,9,10,14,13", "9,4,9,10,14,13", L"单元编号不是其序号"},
        {"6,4,9,10,14,13", "6,four,9,10,14,13", L"单元结点数不是整数"},
        {"3,1500,0,0", "3a,1500,0,0", L"结点编号不是整数"},
        {"3,1500,0,0", "33,1500,0,0", L"结点编号不是其序号"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.becomes);
        // In the second panel.
        const size_t at = good.find(std::string("\n") + c.line, good.find("2\r\n16\r\n")) + 1;
        ASSERT_GT(at, 0u);
        std::string text = good;
        text.replace(at, std::string(c.line).size(), c.becomes);
        std::vector<qtWallMesh> meshes;
        WallMeshReadError error;
        EXPECT_EQ(ReadWallMeshFile(CString(Write(text).c_str()), meshes, 2, &error), 0);
        EXPECT_EQ(error.line, static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1);
        EXPECT_EQ(std::wstring(error.what.GetString()), c.said);
    }
}

// The file is read in chunks of 4 MiB: a mesh of 20 000 x 30 cells (about
// 16 MB, without line ends on its last line) has lines across every chunk
// boundary. Node k (1-based) of row j = (k - 1) / 20001, column
// i = (k - 1) % 20001 stands at (0.5 i, 100 j); element e = 20000 j + i + 1
// runs k, k + 1, k + 20002, k + 20001 with k = 20001 j + i + 1. The last
// node is 20001 * 31 = 620031 at (10000, 3000), the last element 600000
// (j = 29, i = 19999, k = 600029).
TEST_F(WallMeshFile, ReadsALargeFileLineByLineAcrossItsChunks) {
    constexpr int kCols = 20000, kRows = 30, kRowNodes = kCols + 1;
    std::string text = "1\r\n7\r\n" + std::to_string(kRowNodes * (kRows + 1)) + "\r\n";
    char line[96];
    for (int j = 0; j <= kRows; ++j)
        for (int i = 0; i <= kCols; ++i) {
            std::snprintf(line, sizeof line, "%d,%.1f,%d,0\r\n", j * kRowNodes + i + 1, 0.5 * i, 100 * j);
            text += line;
        }
    text += std::to_string(kCols * kRows) + "\r\n";
    for (int j = 0; j < kRows; ++j)
        for (int i = 0; i < kCols; ++i) {
            const int k = j * kRowNodes + i + 1;
            std::snprintf(line, sizeof line, "%d,4,%d,%d,%d,%d\r\n", j * kCols + i + 1, k, k + 1, k + kRowNodes + 1,
                          k + kRowNodes);
            text += line;
        }
    text.resize(text.size() - 2);
    ASSERT_GT(text.size(), 3u * (4u << 20));
    std::vector<qtWallMesh> meshes;
    WallMeshReadError error;
    ASSERT_EQ(ReadWallMeshFile(CString(Write(text).c_str()), meshes, 1, &error), 1) << error.line;
    ASSERT_EQ(meshes.size(), 1u);
    const qtWallMesh& m = meshes[0];
    EXPECT_EQ(m.nWallNo, 7);
    ASSERT_EQ(m.vNodes.size(), 620031u);
    EXPECT_EQ(m.vNodes.back().nNo, 620031);
    EXPECT_DOUBLE_EQ(m.vNodes.back().pt.x, 10000.0);
    EXPECT_DOUBLE_EQ(m.vNodes.back().pt.y, 3000.0);
    // Node 300000: row 14, column 299999 - 14 * 20001 = 19985.
    EXPECT_DOUBLE_EQ(m.vNodes[299999].pt.x, 9992.5);
    EXPECT_DOUBLE_EQ(m.vNodes[299999].pt.y, 1400.0);
    ASSERT_EQ(m.vElems.size(), 600000u);
    EXPECT_EQ(m.vElems.back().vNodes, (std::vector<int>{600029, 600030, 620031, 620030}));
}

// The read mesh by mesh (the whole-model run's): the count first, then
// every mesh in file order on the calling thread, as the list read gives
// them; a taker that throws gets its own exception back and is handed no
// further mesh, and the file is not taken for refused.
TEST_F(WallMeshFile, HandsEachMeshOnInFileOrderOnTheCallingThread) {
    // 200 copies of the two panels' records, numbered 1 to 400.
    std::string text = "400\r\n";
    const std::string records = std::string(kTwoPanels).substr(std::string(kTwoPanels).find('\n') + 1);
    for (int k = 0; k < 200; ++k) text += records;
    const CString path(Write(text).c_str());
    std::vector<qtWallMesh> listed;
    ASSERT_EQ(ReadWallMeshFile(path, listed), 1);
    ASSERT_EQ(listed.size(), 400u);

    const std::thread::id caller = std::this_thread::get_id();
    std::vector<std::size_t> order;
    std::size_t counted = 0;
    bool elsewhere = false;
    WallMeshReadError error;
    ASSERT_EQ(ReadWallMeshFileEach(
                  path, kWallMeshNoLimit, &error,
                  [&](std::size_t m) {
                      counted = m;
                      elsewhere |= std::this_thread::get_id() != caller;
                  },
                  [&](std::size_t i, qtWallMesh& mesh) {
                      elsewhere |= std::this_thread::get_id() != caller || order.size() != i;
                      EXPECT_EQ(mesh.nWallNo, listed[i].nWallNo);
                      EXPECT_EQ(mesh.vNodes.size(), listed[i].vNodes.size());
                      EXPECT_EQ(mesh.vElems.back().vNodes, listed[i].vElems.back().vNodes);
                      order.push_back(i);
                  }),
              1);
    EXPECT_EQ(counted, 400u);
    EXPECT_EQ(order.size(), 400u);
    EXPECT_FALSE(elsewhere);

    std::size_t taken = 0;
    EXPECT_THROW(ReadWallMeshFileEach(path, kWallMeshNoLimit, &error, nullptr,
                                      [&](std::size_t i, qtWallMesh&) {
                                          ++taken;
                                          if (i == 5)
                                              throw std::runtime_error("the taker fails");
                                      }),
                 std::runtime_error);
    EXPECT_EQ(taken, 6u);
    EXPECT_TRUE(error.what.IsEmpty());
}

// The file is cut into parts of whole records read side by side: a file of
// 400 records (several parts) damaged in record 300 or the last, in the
// lines the cutting reads (a count) and those it does not, hands on the
// meshes before that record and is refused at the damaged line, as the
// read of the whole file on one thread refuses it.
TEST_F(WallMeshFile, AFileReadInPartsIsRefusedWhereTheWholeReadRefusesIt) {
    const std::string records = std::string(kTwoPanels).substr(std::string(kTwoPanels).find('\n') + 1);
    const std::string first = records.substr(0, records.find("2\r\n16\r\n"));
    const std::string second = records.substr(first.size());
    auto lines = [](const std::string& t) { return static_cast<int>(std::count(t.begin(), t.end(), '\n')); };
    // Line k (0-based) of record r becomes `becomes`; the number of that line.
    struct Damaged {
        std::string text;
        int line;
    };
    auto damage = [&](int r, int k, const std::string& becomes) {
        std::string text = "400\r\n";
        for (int c = 0; c < 200; ++c) text += records;
        const size_t recordAt = 5 + static_cast<size_t>(r / 2) * records.size() + (r % 2 ? first.size() : 0);
        size_t at = recordAt;
        for (int i = 0; i < k; ++i) at = text.find('\n', at) + 1;
        text.replace(at, text.find('\r', at) - at, becomes);
        return Damaged{text, 1 + (r / 2) * lines(records) + (r % 2 ? lines(first) : 0) + k + 1};
    };
    struct Case {
        const char* name;
        Damaged damaged;
        size_t before;  // meshes handed on before the refusal
        int refusedAt;  // the line refused, from the damaged one (-1: the file as a whole, line 0)
    };
    Damaged cut = damage(300, 0, "1");
    cut.text.resize(cut.text.find("5,1500,900,0", 5 + 150 * records.size()));
    Damaged trailing = damage(399, 0, "2");
    trailing.text += "more\r\n";
    trailing.line = lines(trailing.text);
    const Case cases[] = {
        {"a wall number that is no number", damage(300, 0, "x"), 300, 0},
        {"a node count that is no number", damage(300, 1, "12x"), 300, 0},
        {"a node count beyond the file", damage(300, 1, "99999999"), 300, 0},
        // The 12th node line read as the element count; the element count
        // read as a 13th node line.
        {"a node count one short", damage(300, 1, "11"), 300, 12},
        {"a node count one over", damage(300, 1, "13"), 300, 13},
        {"a node line a field short", damage(300, 6, "5,1500,900"), 300, 0},
        {"an element count below 0", damage(300, 14, "-6"), 300, 0},
        {"an element count beyond the file", damage(300, 14, "2000000000"), 300, 0},
        {"an element naming no node of its mesh", damage(301, 20, "2,4,2,3,7,17"), 301, 0},
        {"an element line of the last record", damage(399, 26, "8,4,11,12,16"), 399, 0},
        {"the file cut inside record 300", cut, 300, -1},
        {"text after the last record", trailing, 400, 0},
    };
    const CString path(Write("0").c_str());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write(c.damaged.text);
        std::vector<std::size_t> taken;
        WallMeshReadError error;
        EXPECT_EQ(ReadWallMeshFileEach(path, kWallMeshNoLimit, &error, nullptr,
                                       [&](std::size_t i, qtWallMesh&) { taken.push_back(i); }),
                  0);
        EXPECT_EQ(taken.size(), c.before);
        for (size_t i = 0; i < taken.size(); ++i)
            ASSERT_EQ(taken[i], i);
        EXPECT_EQ(error.line, c.refusedAt < 0 ? 0 : c.damaged.line + c.refusedAt);
        EXPECT_FALSE(error.what.IsEmpty());
    }
    // Undamaged, every record is read.
    Write(damage(0, 0, "1").text);
    std::vector<qtWallMesh> meshes;
    ASSERT_EQ(ReadWallMeshFile(path, meshes), 1);
    ASSERT_EQ(meshes.size(), 400u);
    EXPECT_EQ(meshes[399].nWallNo, 2);
    EXPECT_EQ(meshes[399].vElems.back().vNodes, (std::vector<int>{11, 12, 16, 15}));
}

// Numbers read whole by their grammar (win/plain_number.h): a leading '+'
// and an exponent are numbers; a blank or a tab around a field is not (the
// mesher separates fields by commas alone), nor is a count line with a
// comma or an exponent beyond any double.
TEST_F(WallMeshFile, ReadsEveryFieldWholeByTheGrammar) {
    std::vector<qtWallMesh> meshes;
    ASSERT_EQ(ReadWallMeshFile(CString(Write("+1\r\n3\r\n2\r\n1,1.5e3,-0.25,+0\r\n2,1E-1,2e+0,4\r\n0").c_str()), meshes),
              1);
    ASSERT_EQ(meshes.size(), 1u);
    EXPECT_EQ(meshes[0].nWallNo, 3);
    ASSERT_EQ(meshes[0].vNodes.size(), 2u);
    EXPECT_DOUBLE_EQ(meshes[0].vNodes[0].pt.x, 1500.0);
    EXPECT_DOUBLE_EQ(meshes[0].vNodes[0].pt.y, -0.25);
    EXPECT_EQ(meshes[0].vNodes[0].nMark, 0);
    EXPECT_DOUBLE_EQ(meshes[0].vNodes[1].pt.x, 0.1);
    EXPECT_DOUBLE_EQ(meshes[0].vNodes[1].pt.y, 2.0);
    EXPECT_EQ(meshes[0].vNodes[1].nMark, 4);
    const struct {
        const char* text;
        int line;
    } refused[] = {
        {"1,\r\n", 1},                                  // a count line with a comma
        {"1\r\n1\r\n1\r\n1,0x10,0,0\r\n0\r\n", 4},   // hexadecimal
        {"1\r\n1\r\n1\r\n1,1e400,0,0\r\n0\r\n", 4},  // beyond a double
        {"1\r\n1\r\n1\r\n1,0,0,+-1\r\n0\r\n", 4},    // two signs
        {"1\r\n1\r\n2147483648\r\n", 3},              // a count beyond the int range
        {"1\r\n 3\r\n0\r\n0\r\n", 2},                 // a blank before a number
        {"1\r\n3\t\r\n0\r\n0\r\n", 2},               // a tab after one
        {"1\r\n1\r\n1\r\n1, 1.5e3,0,0\r\n0\r\n", 4}, // a blank after a comma
        {"1\r\n1\r\n1\r\n1,0e1000,0,0\r\n0\r\n", 4}, // an exponent of four digits
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.text);
        WallMeshReadError error;
        EXPECT_EQ(ReadWallMeshFile(CString(Write(c.text).c_str()), meshes, kWallMeshNoLimit, &error), 0);
        EXPECT_EQ(error.line, c.line);
    }
}

TEST(WallMeshCorners, SquareWithinTenMillimetres) {
    // A 3000 x 2800 panel whose upper start corner is moved by d in x or in y.
    struct Case {
        double dx, dy;
        int square;
    };
    const Case cases[] = {{0.0, 0.0, 1}, {9.0, 0.0, 1}, {-9.0, 0.0, 1}, {0.0, 9.0, 1},
                          {10.0, 0.0, 0}, {0.0, -10.0, 0}, {0.0, 10.0, 0}};
    for (const Case& c : cases) {
        qtWallMesh mesh;
        mesh.vCorners = {Node(1, 1, 0, 0), Node(2, 2, 3000, 0), Node(3, 3, 3000, 2800),
                         Node(4, 4, c.dx, 2800 + c.dy)};
        EXPECT_EQ(mesh.CheckCorners(), c.square) << c.dx << ", " << c.dy;
    }
    // A corner without mark is not complete.
    qtWallMesh mesh;
    mesh.vCorners = {Node(1, 1, 0, 0), Node(2, 2, 3000, 0), Node(3, 0, 3000, 2800), Node(4, 4, 0, 2800)};
    EXPECT_EQ(mesh.CheckCorners(), 0);
    mesh.ResetCorners();
    ASSERT_EQ(mesh.vCorners.size(), 4u);
    EXPECT_EQ(mesh.vCorners[2].nNo, 0);
    EXPECT_DOUBLE_EQ(mesh.vCorners[2].pt.x, 0.0);
}

TEST(WallMeshCorners, ALowNodeInTheBottomRowTakesBothLowerCorners) {
    // A 2000 x 1000 rectangle of six nodes; the middle of the bottom row lies
    // 15 mm below the row, so the bottom row is that node alone.
    qtWallMesh mesh;
    mesh.vNodes = {Node(1, 1, 0, 0),    Node(2, 0, 1000, -15), Node(3, 2, 2000, 0),
                   Node(4, 4, 0, 1000), Node(5, 0, 1000, 1000), Node(6, 3, 2000, 1000)};
    mesh.FindCorners();
    EXPECT_EQ(mesh.vCorners[qtWallMesh::kLowerStart].nNo, 2);
    EXPECT_EQ(mesh.vCorners[qtWallMesh::kLowerEnd].nNo, 2);
    EXPECT_EQ(mesh.vCorners[qtWallMesh::kUpperEnd].nNo, 6);
    EXPECT_EQ(mesh.vCorners[qtWallMesh::kUpperStart].nNo, 4);

    // Within 10 mm of the row the outermost node wins: 5 mm lower is the same row.
    mesh.vNodes[1].pt.y = -5.0;
    mesh.ResetCorners();
    mesh.FindCorners();
    EXPECT_EQ(mesh.vCorners[qtWallMesh::kLowerStart].nNo, 1);
    EXPECT_EQ(mesh.vCorners[qtWallMesh::kLowerEnd].nNo, 3);

    // A complete corner is kept; a mesh without nodes leaves the missing ones empty.
    qtWallMesh empty;
    empty.vCorners[0] = Node(9, 9, 5, 5);
    empty.FindCorners();
    EXPECT_EQ(empty.vCorners[0].nNo, 9);
    EXPECT_EQ(empty.vCorners[1].nNo, 0);
    EXPECT_DOUBLE_EQ(empty.vCorners[1].pt.y, 0.0);
}

TEST(WallMeshHole, PointsAndNodesNearTheCorners) {
    qtWallMeshHole hole;
    gePoint2dArray pts;
    hole.vValues = {600.0, 900.0};
    hole.GetPoints(pts);
    EXPECT_EQ(pts.GetSize(), 0);
    hole.vValues = {600.0, 900.0, 900.0, 1500.0};
    hole.GetPoints(pts);
    ASSERT_EQ(pts.GetSize(), 4);
    EXPECT_EQ(pts[2], gePoint2d(1500.0, 2400.0));
    EXPECT_EQ(pts[3], gePoint2d(600.0, 2400.0));

    // Corner (600, 900): node 1 at 180 mm in x is in reach, node 2 nearer
    // (100 mm) wins; node 3 at 181 mm in y is out of reach of (1500, 900);
    // (1500, 2400) and (600, 2400) find no node and refer to none.
    qtWallMesh mesh;
    mesh.vNodes = {Node(1, 0, 420, 900), Node(2, 0, 600, 1000), Node(3, 0, 1500, 1081)};
    qtWallMeshSeg seg;
    seg.nHasHole = 1;
    seg.dHoleX = 600.0;
    seg.dHoleWidth = 900.0;
    seg.dHoleBottom = 900.0;
    seg.dHoleHeight = 1500.0;
    mesh.SetHole(seg);
    ASSERT_EQ(mesh.vHoles.size(), 1u);
    EXPECT_EQ(mesh.vHoles[0].vNodes, (std::vector<int>{2, 0, 0, 0}));
}

TEST(WallMeshDraw, ElementOutlinesAtTheOffset) {
    cmdmng::ResetDrawing();
    // A quad and a two-node element, drawn 3000 to the right: the quad's
    // three sides and its closing side, the bar once; an element naming a
    // node the mesh lacks draws only its lines between real nodes.
    qtWallMesh mesh;
    mesh.vNodes = {Node(1, 0, 0, 0), Node(2, 0, 1000, 0), Node(3, 0, 1000, 500), Node(4, 0, 0, 500)};
    qtMeshElem quad;
    quad.vNodes = {1, 2, 3, 4};
    qtMeshElem bar;
    bar.vNodes = {1, 3};
    qtMeshElem broken;
    broken.vNodes = {1, 2, 0};
    mesh.vElems = {quad, bar, broken};
    mesh.Draw(3000.0);
    const auto entities = cmdmng::DrawingEntities();
    ASSERT_EQ(entities.size(), 6u);
    const auto line = [&](size_t i) { return dynamic_cast<const qoiLine*>(entities[i]); };
    ASSERT_NE(line(0), nullptr);
    EXPECT_EQ(line(0)->StartPoint(), gePoint2d(3000.0, 0.0));
    EXPECT_EQ(line(0)->EndPoint(), gePoint2d(4000.0, 0.0));
    ASSERT_NE(line(3), nullptr);
    EXPECT_EQ(line(3)->StartPoint(), gePoint2d(3000.0, 0.0));
    EXPECT_EQ(line(3)->EndPoint(), gePoint2d(3000.0, 500.0));
    ASSERT_NE(line(4), nullptr);
    EXPECT_EQ(line(4)->EndPoint(), gePoint2d(4000.0, 500.0));
    ASSERT_NE(line(5), nullptr);
    EXPECT_EQ(line(5)->EndPoint(), gePoint2d(4000.0, 0.0));
    cmdmng::ResetDrawing();
}

TEST(WallMeshRecord, CopiesAndSwapsEveryMember) {
    qtWallMesh a;
    a.nWallNo = 3;
    a.vNodes = {Node(1, 1, 0, 0)};
    a.vHoles2.resize(1);
    a.ptOffset = gePoint2d(500, 0);
    qtWallMesh b = a;
    EXPECT_EQ(b.nWallNo, 3);
    EXPECT_EQ(b.vHoles2.size(), 1u);
    EXPECT_EQ(b.ptOffset, gePoint2d(500, 0));
    qtWallMesh c;
    swap(b, c);
    EXPECT_EQ(b.nWallNo, 0);
    EXPECT_EQ(b.vCorners.size(), 4u);
    EXPECT_TRUE(b.vNodes.empty());
    EXPECT_EQ(c.nWallNo, 3);
    EXPECT_EQ(c.vNodes.size(), 1u);
}
