// The mesher's result file against damaged bytes: cut 500 times and with 500
// single bytes replaced (a fixed seed). A NUL or another control byte in a
// field, and an element whose corners repeat a node, refuse the file;
// whatever is taken holds the values a clean reading of the same text by
// the numbers' grammar gives.
#include <gtest/gtest.h>

#include <kivelt/qtWallMesh.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "ByteDamage.h"
#include "TempDir.h"

namespace {

using testsupport::Damaged;

// Two panels as the mesher writes them (CR LF, fields separated by commas
// alone, millimetres with three decimals): a 3000 x 2800 panel of two
// elements and a 1200 x 2800 panel of one.
const char* const kTwoMeshes =
    "2\r\n"
    "1\r\n"
    "6\r\n"
    "1,0.000,0.000,1\r\n"
    "2,1500.000,0.000,0\r\n"
    "3,3000.000,0.000,2\r\n"
    "4,0.000,2800.000,4\r\n"
    "5,1500.000,2800.000,0\r\n"
    "6,3000.000,2800.000,5\r\n"
    "2\r\n"
    "1,4,1,2,5,4\r\n"
    "2,4,2,3,6,5\r\n"
    "2\r\n"
    "4\r\n"
    "1,0.000,0.000,2\r\n"
    "2,1200.000,0.000,3\r\n"
    "3,0.000,2800.000,5\r\n"
    "4,1200.000,2800.000,6\r\n"
    "1\r\n"
    "1,4,1,2,4,3\r\n";

// A mesh as a clean reading of the file by the grammar gives it.
struct MeshByGrammar {
    int wall = 0;
    std::vector<qtMeshNode> nodes;
    std::vector<std::pair<int, std::vector<int>>> elems;  // number, nodes
};

// A clean reading of the file by the grammar; false where it has no such
// reading (a field that is no number, a line of other fields, the text
// ending inside a record).
bool MeshesByGrammar(const std::string& text, std::vector<MeshByGrammar>& out, bool& repeats) {
    out.clear();
    repeats = false;
    const auto lines = testsupport::SplitLines(text, false);
    size_t at = 0;
    auto count = [&](long long& n) {
        return at < lines.size() && testsupport::GrammarInt(lines[at++], n) && n >= 0 && n < 100000;
    };
    long long m = 0;
    if (!count(m))
        return false;
    for (long long i = 0; i < m; ++i) {
        MeshByGrammar mesh;
        long long wall = 0, n = 0, e = 0;
        if (!count(wall) || !count(n))
            return false;
        mesh.wall = static_cast<int>(wall);
        for (long long k = 0; k < n; ++k) {
            if (at >= lines.size())
                return false;
            const auto f = testsupport::SplitAt(lines[at++], ',');
            long long no = 0, mark = 0;
            qtMeshNode node;
            if (f.size() != 4 || !testsupport::GrammarInt(f[0], no) || !testsupport::GrammarValue(f[1], node.pt.x) ||
                !testsupport::GrammarValue(f[2], node.pt.y) || !testsupport::GrammarInt(f[3], mark))
                return false;
            node.nNo = static_cast<int>(no);
            node.nMark = static_cast<int>(mark);
            mesh.nodes.push_back(node);
        }
        if (!count(e))
            return false;
        for (long long k = 0; k < e; ++k) {
            if (at >= lines.size())
                return false;
            const auto f = testsupport::SplitAt(lines[at++], ',');
            long long no = 0, v = 0;
            if (f.size() < 2 || !testsupport::GrammarInt(f[0], no))
                return false;
            std::vector<int> nodes;
            for (size_t j = 2; j < f.size(); ++j) {
                if (!testsupport::GrammarInt(f[j], v))
                    return false;
                nodes.push_back(static_cast<int>(v));
            }
            std::vector<int> sorted = nodes;
            std::sort(sorted.begin(), sorted.end());
            repeats = repeats || std::adjacent_find(sorted.begin(), sorted.end()) != sorted.end();
            mesh.elems.emplace_back(static_cast<int>(no), nodes);
        }
        out.push_back(mesh);
    }
    return true;
}

class WallMeshDamagedBytes : public ::testing::Test {
protected:
    CString Write(const std::string& text) {
        testsupport::WriteBytes(dir / "ruvQTMeshResult.dat", std::vector<unsigned char>(text.begin(), text.end()));
        return CString(dir.WinPath("ruvQTMeshResult.dat").c_str());
    }
    testsupport::TempDir dir;
};

TEST_F(WallMeshDamagedBytes, TheFileTakesOnlyWhatItsGrammarReads) {
    const std::string sound = kTwoMeshes;
    int refusedControls = 0, refusedRepeats = 0, taken = 0;
    for (const Damaged& d : testsupport::DamagedCopies(sound, 500, 500)) {
        SCOPED_TRACE((d.cut ? "cut at " : "byte replaced at ") + std::to_string(d.at) + " by " +
                     std::to_string(static_cast<unsigned char>(d.to)));
        std::vector<qtWallMesh> meshes;
        WallMeshReadError error;
        const bool accepted = ReadWallMeshFile(Write(d.text), meshes, kWallMeshNoLimit, &error) == 1;
        // Every byte but the commas and the line ends belongs to a number.
        const char was = d.cut ? '\0' : sound[d.at];
        if (!d.cut && was != ',' && was != '\r' && was != '\n' && testsupport::IsControlByte(d.to)) {
            EXPECT_FALSE(accepted);
            refusedControls += accepted ? 0 : 1;
        }
        std::vector<MeshByGrammar> byGrammar;
        bool repeats = false;
        const bool clean = MeshesByGrammar(d.text, byGrammar, repeats);
        if (clean && repeats) {
            EXPECT_FALSE(accepted);
            refusedRepeats += accepted ? 0 : 1;
        }
        if (!accepted) {
            EXPECT_TRUE(meshes.empty());
            EXPECT_FALSE(error.what.IsEmpty());
            continue;
        }
        ++taken;
        ASSERT_TRUE(clean);
        ASSERT_EQ(meshes.size(), byGrammar.size());
        for (size_t i = 0; i < meshes.size(); ++i) {
            EXPECT_EQ(meshes[i].nWallNo, byGrammar[i].wall);
            ASSERT_EQ(meshes[i].vNodes.size(), byGrammar[i].nodes.size());
            for (size_t k = 0; k < meshes[i].vNodes.size(); ++k) {
                const qtMeshNode& a = meshes[i].vNodes[k];
                const qtMeshNode& b = byGrammar[i].nodes[k];
                EXPECT_EQ(a.nNo, b.nNo);
                EXPECT_EQ(a.pt.x, b.pt.x);
                EXPECT_EQ(a.pt.y, b.pt.y);
                EXPECT_EQ(a.nMark, b.nMark);
            }
            ASSERT_EQ(meshes[i].vElems.size(), byGrammar[i].elems.size());
            for (size_t k = 0; k < meshes[i].vElems.size(); ++k) {
                const qtMeshElem& e = meshes[i].vElems[k];
                EXPECT_EQ(e.nNo, byGrammar[i].elems[k].first);
                EXPECT_EQ(std::vector<int>(e.vNodes.begin(), e.vNodes.end()), byGrammar[i].elems[k].second);
            }
        }
    }
    // The damage reached the numbers and made repeats (the counts of the
    // fixed seed), and some damaged files were still taken.
    EXPECT_GT(refusedControls, 100);
    EXPECT_GT(refusedRepeats, 1);
    EXPECT_GT(taken, 20);
}

// The faults as found: a vertical tab before a node number read the node, a
// NUL ended a coordinate, an element repeating a corner was taken; each now
// refuses the file at its line. An exponent of more than three digits is
// no number; "+" and an exponent that a double holds are.
TEST_F(WallMeshDamagedBytes, TheFaultsAsFoundAreRefusedAtTheirLines) {
    const std::string sound = kTwoMeshes;
    const struct {
        const char* line;  // of the first mesh
        std::string becomes;
        bool taken;
    } cases[] = {
        {"2,4,2,3,6,5", "2,4,\v2,3,6,5", false},
        {"2,4,2,3,6,5", "2,4,2,3,6,6", false},
        {"2,4,2,3,6,5", "2,4,2,3,3,5", false},
        {"2,4,2,3,6,5", "2,4,2,3,6,5\t", false},
        {"2,4,2,3,6,5", "2,4, 2,3,6,5", false},
        {"2,4,2,3,6,5", "2,4,+2,3,6,5", true},
        {"5,1500.000,2800.000,0", std::string("5,1500.0\0", 9) + "00,2800.000,0", false},
        {"5,1500.000,2800.000,0", "5,1500.000,2800.000,0\f", false},
        {"5,1500.000,2800.000,0", "5,0.e4828153,2800.000,0", false},
        {"5,1500.000,2800.000,0", "5,1.5e3,2800.000,0", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.becomes);
        std::string text = sound;
        const size_t at = text.find(std::string("\n") + c.line + "\r") + 1;
        ASSERT_GT(at, 0u);
        text.replace(at, std::string(c.line).size(), c.becomes);
        const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
        std::vector<qtWallMesh> meshes;
        WallMeshReadError error;
        EXPECT_EQ(ReadWallMeshFile(Write(text), meshes, kWallMeshNoLimit, &error), c.taken ? 1 : 0);
        EXPECT_EQ(error.line, c.taken ? 0 : line);
        if (c.taken) {
            ASSERT_EQ(meshes.size(), 2u);
            EXPECT_EQ(meshes[0].vNodes[4].pt.x, 1500.0);
            EXPECT_EQ(meshes[0].vElems[1].vNodes, (std::vector<int>{2, 3, 6, 5}));
        }
    }
}

}  // namespace
