// The mesher input against damaged bytes: cut 500 times and with 500 single
// bytes replaced (a fixed seed). A NUL or another control byte in a field,
// and a line whose two ends are one node, refuse the input; whatever is
// taken holds the values a clean reading of the same text by the numbers'
// grammar (fixed decimals, no "+", no exponent) gives.
#include "Mesher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

#include "ByteDamage.h"
#include "halvic_test_files.h"

namespace {

using testsupport::Damaged;

// The single-frame input of a strip of two pieces, 3.0 and 2.0 m long and
// 2.8 m high, the second with an opening; as the system writes it.
std::string Input() {
    return halvictest::Crlf({"6,7,2",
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

// The fields of a line between runs of spaces.
std::vector<std::string_view> Fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (std::string_view f : testsupport::SplitAt(line, ' '))
        if (!f.empty())
            out.push_back(f);
    return out;
}

// A clean reading of the input by the grammar; false where it has none.
// `repeats`: a line from a node to itself, or a wall naming a line twice.
bool InputByGrammar(const std::string& text, halvic::MeshInput& in, bool& repeats) {
    in = halvic::MeshInput{};
    repeats = false;
    const auto lines = testsupport::SplitLines(text, true);
    size_t at = 0;
    auto next = [&](std::vector<std::string_view>& f) {
        if (at >= lines.size())
            return false;
        f = Fields(lines[at++]);
        return true;
    };
    auto integer = [](std::string_view s, int& v) {
        long long w = 0;
        if (!testsupport::GrammarInt(s, w, false))
            return false;
        v = static_cast<int>(w);
        return true;
    };
    auto real = [](std::string_view s, double& v) { return testsupport::GrammarValue(s, v, false, false); };
    if (lines.empty())
        return false;
    const auto counts = testsupport::SplitAt(lines[at++], ',');
    int n[3] = {};
    if (counts.size() != 3)
        return false;
    for (int i = 0; i < 3; ++i) {
        const auto f = Fields(counts[static_cast<size_t>(i)]);
        if (f.size() != 1 || !integer(f[0], n[i]))
            return false;
    }
    std::vector<std::string_view> f;
    int one = 0;
    if (!next(f) || f.size() != 1 || f[0] != "*NODE")
        return false;
    for (int i = 0; i < n[0]; ++i) {
        halvic::InputNode node;
        if (!next(f) || f.size() != 4 || !integer(f[0], node.no) || !real(f[1], node.x) || !real(f[2], node.y) ||
            !real(f[3], node.z) || !next(f) || f.size() != 1 || !integer(f[0], one))
            return false;
        in.nodes.push_back(node);
    }
    if (!next(f) || f.size() != 1 || f[0] != "*LINE")
        return false;
    for (int i = 0; i < n[1]; ++i) {
        halvic::InputLine ln;
        if (!next(f) || f.size() != 3 || !integer(f[0], ln.no) || !integer(f[1], ln.n1) || !integer(f[2], ln.n2))
            return false;
        repeats = repeats || ln.n1 == ln.n2;
        if (!next(f) || f.empty() || !next(f) || f.size() != 1 || !integer(f[0], one))
            return false;
        in.lines.push_back(ln);
    }
    if (!next(f) || f.size() != 1 || f[0] != "*WALL")
        return false;
    for (int i = 0; i < n[2]; ++i) {
        halvic::InputWall w;
        int bounding = 0, ref = 0;
        if (!next(f) || f.size() != 1 || !integer(f[0], w.no) || !next(f) || f.size() != 1 ||
            !integer(f[0], bounding) || !next(f))
            return false;
        for (std::string_view l : f) {
            int v = 0;
            if (!integer(l, v))
                return false;
            repeats = repeats || std::find(w.lines.begin(), w.lines.end(), v) != w.lines.end();
            w.lines.push_back(v);
        }
        if (!next(f) || f.size() != 5 || !integer(f[0], ref) || !real(f[1], w.holeX) || !real(f[2], w.holeSill) ||
            !real(f[3], w.holeWidth) || !real(f[4], w.holeHeight))
            return false;
        in.walls.push_back(w);
    }
    return true;
}

TEST(HalvicDamagedBytes, TheInputTakesOnlyWhatItsGrammarReads) {
    const std::string sound = Input();
    {
        halvic::MeshInput in;
        ASSERT_EQ(halvic::ParseMeshInput(sound, in), "");
    }
    int refusedControls = 0, refusedRepeats = 0, taken = 0;
    for (const Damaged& d : testsupport::DamagedCopies(sound, 500, 500)) {
        SCOPED_TRACE((d.cut ? "cut at " : "byte replaced at ") + std::to_string(d.at) + " by " +
                     std::to_string(static_cast<unsigned char>(d.to)));
        halvic::MeshInput read;
        const std::string why = halvic::ParseMeshInput(d.text, read);
        const bool accepted = why.empty();
        // The numbers: every byte but the blanks, commas, line ends and keyword lines.
        const char was = d.cut ? ' ' : sound[d.at];
        const size_t lineStart = d.cut ? 0 : sound.rfind('\n', d.at == 0 ? 0 : d.at - 1);
        const bool keyword = !d.cut && sound[lineStart == std::string::npos ? 0 : lineStart + 1] == '*';
        if (!d.cut && !keyword && was != ' ' && was != ',' && was != '\r' && was != '\n' &&
            testsupport::IsControlByte(d.to)) {
            EXPECT_FALSE(accepted);
            refusedControls += accepted ? 0 : 1;
        }
        halvic::MeshInput byGrammar;
        bool repeats = false;
        const bool clean = InputByGrammar(d.text, byGrammar, repeats);
        if (clean && repeats) {
            EXPECT_FALSE(accepted);
            refusedRepeats += accepted ? 0 : 1;
        }
        if (!accepted)
            continue;
        ++taken;
        ASSERT_TRUE(clean);
        ASSERT_EQ(read.nodes.size(), byGrammar.nodes.size());
        for (size_t i = 0; i < read.nodes.size(); ++i) {
            EXPECT_EQ(read.nodes[i].no, byGrammar.nodes[i].no);
            EXPECT_EQ(read.nodes[i].x, byGrammar.nodes[i].x);
            EXPECT_EQ(read.nodes[i].y, byGrammar.nodes[i].y);
            EXPECT_EQ(read.nodes[i].z, byGrammar.nodes[i].z);
        }
        ASSERT_EQ(read.lines.size(), byGrammar.lines.size());
        for (size_t i = 0; i < read.lines.size(); ++i) {
            EXPECT_EQ(read.lines[i].no, byGrammar.lines[i].no);
            EXPECT_EQ(read.lines[i].n1, byGrammar.lines[i].n1);
            EXPECT_EQ(read.lines[i].n2, byGrammar.lines[i].n2);
        }
        ASSERT_EQ(read.walls.size(), byGrammar.walls.size());
        for (size_t i = 0; i < read.walls.size(); ++i) {
            EXPECT_EQ(read.walls[i].no, byGrammar.walls[i].no);
            EXPECT_EQ(read.walls[i].lines, byGrammar.walls[i].lines);
            EXPECT_EQ(read.walls[i].holeX, byGrammar.walls[i].holeX);
            EXPECT_EQ(read.walls[i].holeSill, byGrammar.walls[i].holeSill);
            EXPECT_EQ(read.walls[i].holeWidth, byGrammar.walls[i].holeWidth);
            EXPECT_EQ(read.walls[i].holeHeight, byGrammar.walls[i].holeHeight);
        }
    }
    // The damage reached the numbers and made repeats (the counts of the
    // fixed seed), and some damaged inputs were still taken.
    EXPECT_GT(refusedControls, 40);
    EXPECT_GT(refusedRepeats, 1);
    EXPECT_GT(taken, 20);
}

// A tab or a vertical tab is no separator, a NUL no part of a number, a line
// from a node to itself and a wall naming one line twice no panel's side:
// each refuses the input at its line.
TEST(HalvicDamagedBytes, TheFaultsAreRefusedAtTheirLines) {
    const std::string sound = Input();
    const struct {
        const char* line;
        std::string becomes;
        const char* what;  // empty: taken
    } cases[] = {
        {"2 3.000 0.000 0.000", "2\t3.000 0.000 0.000", "node record"},
        {"2 3.000 0.000 0.000", "2 3.000 0.000 \v0.000", "node record"},
        {"2 3.000 0.000 0.000", std::string("2 3.0\0", 6) + "00 0.000 0.000", "node record"},
        {"2 3.000 0.000 0.000", "2 3.000 0.000 0.000\f", "node record"},
        {"2 3.000 0.000 0.000", "2 3e0 0.000 0.000", "node record"},
        {"2 3.000 0.000 0.000", "2  3.000 0.000  0.000 ", ""},
        {"4 5 6", "4 5 5", "both ends are node 5"},
        {"2 7 4 6", "2 7 4 7", "bounding line 7 given twice"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.becomes);
        std::string text = sound;
        const size_t at = text.find(std::string("\n") + c.line + "\r") + 1;
        ASSERT_GT(at, 0u);
        text.replace(at, std::string(c.line).size(), c.becomes);
        const int line = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
        halvic::MeshInput in;
        const std::string why = halvic::ParseMeshInput(text, in);
        if (!*c.what) {
            EXPECT_EQ(why, "");
            continue;
        }
        EXPECT_EQ(why.rfind("input line " + std::to_string(line) + ": ", 0), 0u) << why;
        EXPECT_NE(why.find(c.what), std::string::npos) << why;
    }
}

}  // namespace
