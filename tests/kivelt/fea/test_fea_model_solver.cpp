// The finite-element library's models solved side by side and a model whose
// solve input repeats an earlier one's answered from that solve: every
// result, to the bit, that of the model solved alone.
#include <fea/model_solver.h>
#include <fea/solver.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <utility>
#include <vector>

#include "TempDir.h"
#include "fea_test_model.h"

namespace {

// A frame of a 3.6 m bay with a window between two 1.2 m piers and a 1.0 m
// solid pier, a column at its end; its numbers start at base.
featest::Frame Bay(int base) {
    featest::Frame f;
    f.base = base;
    f.modelId = base;
    f.height = 2.8;
    f.meshLength = 0.3;
    featest::Panel window;
    window.length = 3.6;
    window.hasOpening = true;
    window.opening = featest::Opening{1.2, 1.2, 0.9, 1.5};
    window.leftWall = 0;
    window.rightWall = 1;
    featest::Panel solid;
    solid.length = 1.0;
    solid.leftWall = 2;
    f.panels = {window, solid};
    f.sections = {featest::ColumnSection{0.24, 0.24}};
    f.columns = {featest::Column{2, 0, {1.0, 0.0}}};
    f.smallWalls = {0, 1, 2};
    return f;
}

bool SameBits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

void ExpectSameResult(const ruvfea::ModelResult& got, const ruvfea::ModelResult& alone) {
    EXPECT_EQ(got.id, alone.id);
    EXPECT_EQ(got.solved, alone.solved);
    EXPECT_TRUE(SameBits(got.K, alone.K)) << got.K << " " << alone.K;
    EXPECT_TRUE(SameBits(got.topForce, alone.topForce));
    EXPECT_EQ(got.dofs, alone.dofs);
    ASSERT_EQ(got.wallShares.size(), alone.wallShares.size());
    for (auto a = got.wallShares.begin(), b = alone.wallShares.begin(); a != got.wallShares.end(); ++a, ++b) {
        EXPECT_EQ(a->first, b->first);
        EXPECT_TRUE(SameBits(a->second, b->second)) << a->first;
    }
    ASSERT_EQ(got.columnShares.size(), alone.columnShares.size());
    for (auto a = got.columnShares.begin(), b = alone.columnShares.begin(); a != got.columnShares.end(); ++a, ++b) {
        EXPECT_EQ(a->first, b->first);
        EXPECT_TRUE(SameBits(a->second, b->second)) << a->first;
    }
}

TEST(FeaModelSolver, SideBySideAndRepeatedModelsGiveEachModelsOwnResultToTheBit) {
    // Five frames: the bay at three bases (numbers 100000, 200000 and
    // 400000 up: the same solve input), the bay with its window 1 mm
    // further along and the bay with piers 10 mm thicker (inputs of their own).
    std::vector<featest::Frame> frames{Bay(100000), Bay(200000), Bay(300000), Bay(400000), Bay(500000)};
    frames[2].panels[0].opening.x += 0.001;
    frames[4].panels[0].thick += 0.01;
    frames[4].panels[1].thick += 0.01;
    std::string text = featest::Header();
    for (const featest::Frame& f : frames) text += featest::WriteFrame(f);
    text += featest::End();

    ruvfea::ModelFile whole;
    ASSERT_TRUE(ruvfea::ParseModelText(text, whole));
    ASSERT_EQ(whole.models.size(), 5u);
    ASSERT_TRUE(whole.warnings.empty());
    std::vector<ruvfea::ModelResult> alone;
    for (const ruvfea::Model& m : whole.models) alone.push_back(ruvfea::SolveModel(m));
    ASSERT_TRUE(alone[0].solved) << alone[0].error;
    // The frames differ: another window place or thickness is another stiffness.
    EXPECT_NE(alone[2].K, alone[0].K);
    EXPECT_NE(alone[4].K, alone[0].K);
    EXPECT_EQ(alone[1].wallShares.count(200001 + 1), 1u);

    struct Case {
        unsigned threads;
        std::size_t memory;  // for the inputs kept for comparison
        std::size_t reused;
    };
    for (const Case c : {Case{1, ruvfea::ModelSolver::kKeptInputBytes, 2}, Case{4, ruvfea::ModelSolver::kKeptInputBytes, 2},
                         Case{4, 0, 0}}) {
        SCOPED_TRACE(testing::Message() << c.threads << " threads, " << c.memory << " bytes");
        ruvfea::ModelSolver solver(c.threads, c.memory);
        ruvfea::ModelFile file;
        ASSERT_TRUE(ruvfea::ParseModelText(text, file, nullptr,
                                           [&](int index, ruvfea::Model& m) { solver.Take(index, m); }));
        const std::vector<ruvfea::ModelResult> results = solver.Finish(file.models.size());
        ASSERT_EQ(results.size(), alone.size());
        EXPECT_EQ(solver.Reused(), c.reused);
        EXPECT_EQ(solver.Solved() + solver.Reused(), 5u);
        for (size_t i = 0; i < results.size(); ++i) {
            SCOPED_TRACE(i);
            ExpectSameResult(results[i], alone[i]);
        }
    }
}

TEST(FeaModelSolver, ACopyOfAModelWithARefusedColumnIsSolvedOnItsOwn) {
    // The bay at eight bases with its column given from a node to the same
    // node (the solve refuses the column and says so by its line), then
    // the sound bay at eight more. The copies of the first come while it is
    // being solved or after: either way each names its own line; the sound
    // bays' copies take their reference's solve.
    auto fine = [](int base) {
        featest::Frame f = Bay(base);
        f.meshLength = 0.06;  // so that the reference is still being solved when its copies come
        return f;
    };
    std::string text = featest::Header();
    for (int f = 0; f < 8; ++f) {
        std::string frame = featest::WriteFrame(fine(100000 * (f + 1)));
        const size_t n = frame.find("T=COLUMN N=") + 11, comma = frame.find(',', n), end = frame.find(' ', comma);
        frame.replace(comma + 1, end - comma - 1, frame.substr(n, comma - n));
        text += frame;
    }
    for (int f = 8; f < 16; ++f) text += featest::WriteFrame(fine(100000 * (f + 1)));
    text += featest::End();

    ruvfea::ModelFile whole;
    ASSERT_TRUE(ruvfea::ParseModelText(text, whole));
    ASSERT_EQ(whole.models.size(), 16u);
    ASSERT_TRUE(whole.warnings.empty());
    std::vector<ruvfea::ModelResult> alone;
    for (const ruvfea::Model& m : whole.models) alone.push_back(ruvfea::SolveModel(m));
    for (size_t i = 0; i < 8; ++i) {
        ASSERT_EQ(alone[i].warnings.size(), 1u) << i;
    }
    ASSERT_TRUE(alone[8].warnings.empty());

    for (unsigned threads : {1u, 4u}) {
        SCOPED_TRACE(testing::Message() << threads << " threads");
        for (int round = 0; round < 3; ++round) {
            // Handed on straight from memory, each copy comes well before
            // its reference's elements are all made.
            ruvfea::ModelSolver solver(threads);
            for (size_t i = 0; i < whole.models.size(); ++i) {
                ruvfea::Model m = whole.models[i];
                solver.Take(static_cast<int>(i), m);
            }
            const std::vector<ruvfea::ModelResult> results = solver.Finish(whole.models.size());
            ASSERT_EQ(results.size(), alone.size());
            EXPECT_EQ(solver.Solved(), 9u);
            EXPECT_EQ(solver.Reused(), 7u);
            for (size_t i = 0; i < results.size(); ++i) {
                SCOPED_TRACE(i);
                ExpectSameResult(results[i], alone[i]);
                ASSERT_EQ(results[i].warnings.size(), alone[i].warnings.size());
                for (size_t w = 0; w < alone[i].warnings.size(); ++w)
                    EXPECT_EQ(results[i].warnings[w].line, alone[i].warnings[w].line);
            }
        }
    }
}

TEST(FeaModelSolver, TheSolveInputNamesByFirstAppearanceAndKeepsEveryValue) {
    // The bay at two bases: one input, the walls' and column's names in
    // the same places; a thickness 1e-12 m off is another input.
    ruvfea::ModelFile file;
    ASSERT_TRUE(ruvfea::ParseModelText(featest::Header() + featest::WriteFrame(Bay(100000)) +
                                           featest::WriteFrame(Bay(700000)) + featest::End(),
                                       file));
    std::string a, b;
    std::vector<int> la, lb;
    ruvfea::ModelSolveInput(file.models[0], a, la);
    ruvfea::ModelSolveInput(file.models[1], b, lb);
    EXPECT_EQ(a, b);
    ASSERT_EQ(la.size(), lb.size());
    for (size_t i = 0; i < la.size(); ++i)
        EXPECT_EQ(lb[i] - la[i], la[i] > 0 ? 600000 : 0) << i;
    file.models[1].parts[0].elems[0].thick += 1e-12;
    ruvfea::ModelSolveInput(file.models[1], b, lb);
    EXPECT_NE(a, b);
}

// ReadModelFile reads the file ahead on another thread (lines joined,
// data lines' fields and numbers read) while the reader builds the models:
// on every file, whole or damaged, it gives what ParseModelText gives the
// same text, line for line and warning for warning.
TEST(FeaModelFileRead, AFileReadAheadGivesWhatItsTextGives) {
    // 60 frames, some 40 000 lines: several batches of lines read ahead.
    std::string whole = featest::Header();
    for (int f = 0; f < 60; ++f) whole += featest::WriteFrame(Bay(100000 * (f + 1)));
    whole += featest::End();
    std::vector<std::pair<std::string, std::string>> texts{{"whole", whole}, {"empty", ""}, {"blank lines", "\n\n \n"}};
    // Cut anywhere: the models before the cut, the one it falls in, none after.
    for (size_t k = 1; k < 24; ++k) texts.emplace_back("cut " + std::to_string(k), whole.substr(0, whole.size() * k / 24));
    auto edited = [&](const char* name, const std::string& from, const std::string& to, size_t nth) {
        std::string t = whole;
        size_t at = 0;
        for (size_t i = 0; i <= nth && at != std::string::npos; ++i)
            at = t.find(from, i == 0 ? 0 : at + 1);
        if (at != std::string::npos)
            t.replace(at, from.size(), to);
        texts.emplace_back(name, t);
    };
    edited("a junk line", "*PLANAR\n", "*PLANAR\nno data\n", 17);
    edited("a line continued into the next model line", "*ENDMODEL\n", "*ENDMODEL &\n", 20);
    edited("a model without its end", "*ENDMODEL\n", "", 30);
    edited("a number cut", ",", ",1x", 5000);
    edited("a repeated model ID", "ID=3000000", "ID=100000", 0);
    edited("text after the end line", "*END\n", "*END\nmore\n", 0);
    edited("no end line", "*END\n", "", 0);
    edited("CR LF line ends", "\n", "\r\n", 0);
    texts.emplace_back("the last line without its end", whole.substr(0, whole.size() - 1));

    const testsupport::TempDir dir;  // a folder of this test's own
    const std::filesystem::path path = dir / "fea_model_file_read_ahead.txt";
    for (const auto& [name, text] : texts) {
        SCOPED_TRACE(name);
        {
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out << text;
        }
        ruvfea::ModelFile fromText, fromFile;
        std::string textError, fileError;
        std::vector<std::pair<int, int>> textSunk, fileSunk;  // (index, elements of the model handed on)
        auto sink = [](std::vector<std::pair<int, int>>& sunk) {
            return [&sunk](int index, ruvfea::Model& m) {
                int elements = 0;
                for (const ruvfea::Part& p : m.parts) elements += static_cast<int>(p.elems.size());
                sunk.emplace_back(index, elements);
            };
        };
        const bool textRead = ruvfea::ParseModelText(text, fromText, &textError, sink(textSunk));
        // Every damage shows: the file refused or a line of it.
        const bool sound = name == "whole" || name == "CR LF line ends" || name == "the last line without its end";
        EXPECT_EQ(textRead && fromText.warnings.empty(), sound);
        const bool fileRead = ruvfea::ReadModelFile(path, fromFile, &fileError, sink(fileSunk));
        EXPECT_EQ(fileRead, textRead);
        EXPECT_EQ(fileError, textError);
        EXPECT_EQ(fileSunk, textSunk);
        EXPECT_EQ(fromFile.cutShort, fromText.cutShort);
        ASSERT_EQ(fromFile.models.size(), fromText.models.size());
        for (size_t i = 0; i < fromText.models.size(); ++i) {
            EXPECT_EQ(fromFile.models[i].id, fromText.models[i].id) << i;
            EXPECT_EQ(fromFile.models[i].line, fromText.models[i].line) << i;
            EXPECT_EQ(fromFile.models[i].damaged, fromText.models[i].damaged) << i;
        }
        ASSERT_EQ(fromFile.warnings.size(), fromText.warnings.size());
        for (size_t i = 0; i < fromText.warnings.size(); ++i) {
            EXPECT_EQ(fromFile.warnings[i].line, fromText.warnings[i].line) << i;
            EXPECT_EQ(fromFile.warnings[i].model, fromText.warnings[i].model) << i;
            EXPECT_TRUE(fromFile.warnings[i].what == fromText.warnings[i].what) << i;
        }
    }
    EXPECT_GT(std::count(whole.begin(), whole.end(), '\n'), 3 * 8192);
}

}  // namespace
