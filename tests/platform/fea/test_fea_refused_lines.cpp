// Damaged lines of the library's two files: the model file's refused lines
// named with their line and model (the model is not solved, the others
// are), the older library's result file read line by line and whole, and a
// result file that is read-only never replaced.
#include "fea_test_model.h"

#include <fea/solver.h>
#include <fea/standin.h>
#include <ruvFeaInterface.h>
#include <win/standin.h>
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

namespace fs = std::filesystem;
namespace ctl = ruvfea::standin;

// Two piers, models 100000 and 200000.
std::string TwoPiers() {
    return featest::Header() + featest::WriteFrame(featest::Pier(1.0, 2.8, 0.24, 0.35, 100000)) +
           featest::WriteFrame(featest::Pier(1.2, 2.8, 0.24, 0.35, 200000)) + featest::End();
}

// The text with its line `line` (1-based) replaced.
std::string WithLine(const std::string& text, int line, const std::string& replacement) {
    size_t pos = 0;
    for (int k = 1; k < line; ++k) pos = text.find('\n', pos) + 1;
    const size_t end = text.find('\n', pos);
    return text.substr(0, pos) + replacement + text.substr(end);
}

// The 1-based number of the first line that starts with `start` after the
// first line that starts with `after` within the block of model 200000.
int LineOf(const std::string& text, const std::string& after, const std::string& start) {
    std::istringstream in(text);
    std::string l;
    int n = 0;
    int stage = 0;  // 0: before the model, 1: before `after`, 2: looking for `start`
    while (std::getline(in, l)) {
        ++n;
        if (stage == 0 && l.rfind("*MODEL ID=200000", 0) == 0)
            stage = after.empty() ? 2 : 1;
        else if (stage == 1 && l.rfind(after, 0) == 0)
            stage = 2;
        else if (stage == 2 && l.rfind(start, 0) == 0)
            return n;
    }
    return 0;
}

std::string LineText(const std::string& text, int line) {
    std::istringstream in(text);
    std::string l;
    for (int k = 0; k < line && std::getline(in, l); ++k) {
    }
    return l;
}

struct ModelDamage {
    const char* name;
    const char* after;    // the keyword line the damaged one follows in model 200000's block ("" any)
    const char* start;    // the damaged line starts so
    const char* replace;  // the damaged line as it becomes
};

const ModelDamage kModelDamages[] = {
    // Region node 200002 lies at (1.2, 0, 0).
    {"trailing garbage", "", "200002 C=", "200002 C=1.2000,0.0000,0.0000T3931.57"},
    {"trailing garbage after a field", "", "200002 C=", "200002 C=1.2000,0.0000,0.0000 x"},
    {"a missing field", "", "200002 C=", "200002 C=1.2000,0.0000"},
    {"NaN", "", "200001 P=", "200001 P=nan,2.500000E-01"},
    {"a number that overflows", "", "200002 C=", "200002 C=1e400,0.0000,0.0000"},
    {"a coordinate beyond 100 km", "", "200002 C=", "200002 C=123456.0,0.0000,0.0000"},
    {"an ID beyond the int range", "", "200002 C=", "99999999999 C=1.2000,0.0000,0.0000"},
    {"a Poisson ratio of 0.5", "", "200001 P=", "200001 P=1e+06,0.5"},
    {"a thickness of 0", "", "M=200001 H=", "M=200001 H=0.0000"},
    {"an ID that names no wall", "", "LID=", "LID=200007 LH=1.2000 RID=0 RH=0.0000"},
    {"an element node that is not given", "", "1 T=S N=", "1 T=S N=200001,200002,200099,200004, &"},
    {"an unknown material", "", "M=200001 H=", "M=200009 H=0.2400"},
    {"a link to no region node", "*OUTNODE", "200001 N=", "200001 N=200777"},
};

TEST(FeaRefusedLines, EachDamagedLineIsNamedAndOnlyItsModelIsLeftUnsolved) {
    const std::string sound = TwoPiers();
    ruvfea::ModelFile file;
    ASSERT_TRUE(ruvfea::ParseModelText(sound, file));
    ASSERT_TRUE(file.warnings.empty()) << file.warnings.front().line;
    ASSERT_EQ(file.models.size(), 2u);
    ASSERT_TRUE(ruvfea::SolveModel(file.models[1]).solved);

    for (const ModelDamage& d : kModelDamages) {
        SCOPED_TRACE(d.name);
        const int line = LineOf(sound, d.after, d.start);
        ASSERT_GT(line, 0);
        ASSERT_EQ(LineText(sound, line).rfind(d.start, 0), 0u) << LineText(sound, line);
        // The element line's "&" joins it to the next: that line is named
        // by its first line, which the cases name.
        const std::string damaged = WithLine(sound, line, d.replace);
        ruvfea::ModelFile bad;
        ASSERT_TRUE(ruvfea::ParseModelText(damaged, bad));
        ASSERT_EQ(bad.models.size(), 2u);
        int named = 0;
        for (const auto& w : bad.warnings) {
            EXPECT_EQ(w.model, 1);
            EXPECT_FALSE(w.what.empty());
            if (w.line == line || w.line == line - 1)
                ++named;
        }
        EXPECT_GE(named, 1);
        EXPECT_EQ(bad.models[0].damaged, 0);
        EXPECT_GT(bad.models[1].damaged, 0);
        EXPECT_TRUE(ruvfea::SolveModel(bad.models[0]).solved);
        EXPECT_FALSE(ruvfea::SolveModel(bad.models[1]).solved);
    }
}

// Two models of one ID: neither can be told from the other, both refused.
TEST(FeaRefusedLines, AModelIdGivenTwiceRefusesBothModels) {
    std::string text = TwoPiers();
    const size_t at = text.find("*MODEL ID=200000");
    text.replace(at, 16, "*MODEL ID=100000");
    ruvfea::ModelFile file;
    ASSERT_TRUE(ruvfea::ParseModelText(text, file));
    EXPECT_GT(file.models[0].damaged, 0);
    EXPECT_GT(file.models[1].damaged, 0);
    EXPECT_FALSE(ruvfea::SolveModel(file.models[0]).solved);
}

// A model block must be closed by its *ENDMODEL: one that the next model
// or the end line closes has lost a line (at least its last), so it is
// refused and named at its *MODEL line; the other model is solved. A file
// whose end line is followed by more than blank lines is no whole file.
TEST(FeaRefusedLines, AnUnclosedModelIsRefusedAndTheEndLineEndsTheFile) {
    const std::string sound = TwoPiers();
    const size_t first = sound.find("*ENDMODEL\n"), second = sound.rfind("*ENDMODEL\n");
    ASSERT_NE(first, second);
    struct Case {
        const char* name;
        size_t drop;  // where "*ENDMODEL\n" is taken out
        int refused;  // the model refused (index)
        const char* model;
    };
    const Case cases[] = {
        {"closed by the next model", first, 0, "*MODEL ID=100000"},
        {"closed by the end line", second, 1, "*MODEL ID=200000"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::string text = sound;
        text.erase(c.drop, 10);
        ruvfea::ModelFile file;
        ASSERT_TRUE(ruvfea::ParseModelText(text, file));
        ASSERT_EQ(file.models.size(), 2u);
        ASSERT_EQ(file.warnings.size(), 1u);
        const size_t modelAt = text.find(c.model);
        const int modelLine = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(modelAt), '\n')) + 1;
        EXPECT_EQ(file.warnings[0].line, modelLine);
        EXPECT_EQ(file.warnings[0].model, c.refused);
        EXPECT_EQ(file.warnings[0].what, L"模型没有以*ENDMODEL结束");
        EXPECT_FALSE(ruvfea::SolveModel(file.models[static_cast<size_t>(c.refused)]).solved);
        EXPECT_TRUE(ruvfea::SolveModel(file.models[static_cast<size_t>(1 - c.refused)]).solved);
    }
    // Blank lines may follow the end line; anything else makes it no end.
    ruvfea::ModelFile file;
    EXPECT_TRUE(ruvfea::ParseModelText(sound + "\n  \r\n", file));
    EXPECT_EQ(file.models.size(), 2u);
    EXPECT_FALSE(ruvfea::ParseModelText(sound + "*MODEL ID=300000\n", file));
    EXPECT_GT(file.cutShort, 0);
    EXPECT_TRUE(ruvfea::ParseModelText(sound + "*VERSION\n*END\n", file));
    ASSERT_EQ(file.warnings.size(), 1u);
    EXPECT_EQ(file.warnings[0].what, L"结尾行*END之后还有内容");
    EXPECT_EQ(file.warnings[0].model, -1);
}

// A number is read whole by the numbers' grammar (win/plain_number.h),
// from its first to its last character: region node 200002 (1.2, 0, 0) of
// model 200000 written in other forms, read or refused with the message its
// field gives ("inf" is no number of the grammar).
TEST(FeaRefusedLines, NumbersAreReadWholeByTheirGrammar) {
    const std::string sound = TwoPiers();
    const int line = LineOf(sound, "", "200002 C=");
    ASSERT_GT(line, 0);
    const struct {
        const char* becomes;
        const wchar_t* what;  // nullptr: read
    } cases[] = {
        {"200002 C=+1.2,0,0", nullptr},
        {"+200002 C=1.2,0,0", nullptr},
        {"200002 C=1.2,0 0", nullptr},               // a value list broken by a blank
        {"200002 c=12e-1,0.0e0,-0", nullptr},
        {"200002 C=1.2,0,1e400", L"字段C的值“1e400”超出范围"},
        {"200002 C=1.2,0,inf", L"字段C的值“inf”不是完整的数值"},
        {"200002 C=1.2,0,2e15", L"字段C的值“2e15”超出范围"},
        {"200002 C=1.2,0,0T3", L"字段C的值“0T3”不是完整的数值"},
        {"200002 C=1.2,,0,", L"结点行缺少编号或3个坐标"},  // empty items are no items
        {"-1 C=1.2,0,0", L"编号“-1”超出范围"},
        {"2147483648 C=1.2,0,0", L"编号“2147483648”超出范围"},
        {"2000o2 C=1.2,0,0", L"编号“2000o2”不是完整的整数"},
        {"200002 C=1.2,0,0 c=1", L"字段“c=1”无名或重复"},
        {"200002 C=1.2,0,0 =1", L"字段“=1”无名或重复"},
        {"200002 C=1.2,0,0 T=X 5", L"无法识别“5”"},
        {"200002 N=1.5 C=1.2,0,0", L"字段N的值不是非负整数"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.becomes);
        ruvfea::ModelFile file;
        ASSERT_TRUE(ruvfea::ParseModelText(WithLine(sound, line, c.becomes), file));
        ASSERT_EQ(file.models.size(), 2u);
        if (!c.what) {
            EXPECT_TRUE(file.warnings.empty()) << (file.warnings.empty() ? 0 : file.warnings[0].line);
            EXPECT_TRUE(ruvfea::SolveModel(file.models[1]).solved);
            continue;
        }
        ASSERT_EQ(file.warnings.size(), 1u);
        EXPECT_EQ(file.warnings[0].line, line);
        EXPECT_EQ(file.warnings[0].model, 1);
        EXPECT_EQ(file.warnings[0].what, c.what);
        EXPECT_EQ(file.models[0].damaged, 0);
        EXPECT_GT(file.models[1].damaged, 0);
    }
}

// The decimal forms the writers use are read directly; every one, however
// many digits it has, gives the double strtod gives, to the bit: region
// node 200002's height written in some 3,000 forms.
TEST(FeaRefusedLines, EveryDecimalGivesTheBitsStrtodGives) {
    const std::string sound = TwoPiers();
    const int line = LineOf(sound, "", "200002 C=");
    ASSERT_GT(line, 0);
    std::vector<std::string> forms{"0", "-0", "-0.000", "5.", ".5", "-.5", "00012.50", "0.1", "0.3", "2.675",
                                   "99999.99999999999", "12345.678901234567", "0.00000000000000000000001",
                                   "0.000000000000000000000001", "90071.99254740993", "9007.199254740992"};
    unsigned seed = 12345;
    auto next = [&seed](unsigned n) {
        seed = seed * 1103515245u + 12345u;
        return (seed >> 8) % n;
    };
    for (int i = 0; i < 3000; ++i) {
        std::string f = next(4) == 0 ? "-" : "";
        const unsigned whole = next(6), decimals = next(20);
        for (unsigned k = 0; k < whole; ++k) f.push_back(static_cast<char>('0' + next(10)));
        if (decimals > 0 || whole == 0) {
            f.push_back('.');
            for (unsigned k = 0; k < std::max(decimals, 1u); ++k) f.push_back(static_cast<char>('0' + next(10)));
        }
        forms.push_back(f);
    }
    for (const std::string& form : forms) {
        SCOPED_TRACE(form);
        ruvfea::ModelFile file;
        ASSERT_TRUE(ruvfea::ParseModelText(WithLine(sound, line, "200002 C=1.2,0," + form), file));
        ASSERT_TRUE(file.warnings.empty());
        const auto& nodes = file.models[1].nodes;
        const auto node = std::find_if(nodes.begin(), nodes.end(), [](const auto& n) { return n.id == 200002; });
        ASSERT_NE(node, nodes.end());
        const double want = std::strtod(form.c_str(), nullptr);
        EXPECT_EQ(std::memcmp(&node->z, &want, sizeof want), 0) << node->z << " " << want;
    }
}

class FeaResultFile : public ::testing::Test {
protected:
    void SetUp() override {
        ctl::SetFaults(ctl::kNone);
        dir = fs::temp_directory_path() / ("fea_refused_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override {
        ctl::SetModelTextEdit({});
        fs::permissions(dir, fs::perms::owner_all, fs::perm_options::add);
        for (const auto& e : fs::directory_iterator(dir))
            fs::permissions(e.path(), fs::perms::owner_write, fs::perm_options::add);
        fs::remove_all(dir);
    }
    std::string Read(const fs::path& p) const {
        std::ifstream in(p, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::wstring Write(const std::string& name, const std::string& text) {
        std::ofstream(dir / name, std::ios::binary) << text;
        return win::FromFsPath(dir / name);
    }
    fs::path dir;
};

// A file is read in chunks of 4 MiB and each model handed over when its
// block ends: 160 models of a pier meshed at 0.1 m (5.6 MB, after a header
// line of 5 MB longer than a chunk; a refused line in the 100th model, the
// last model repeating the first one's ID) give the warnings, models and
// stiffnesses that reading the whole text gives; the two models of one ID
// are handed over whole and are damaged once the file is read.
TEST_F(FeaResultFile, AFileReadInChunksGivesWhatItsTextGives) {
    std::string text = featest::Header() + "*VERSION\n" + std::string(5u << 20, 'x') + "\n";
    for (int k = 1; k <= 160; ++k)
        text += featest::WriteFrame(featest::Pier(1.0, 2.8, 0.24, 0.1, (k == 160 ? 1 : k) * 100000));
    text += featest::End();
    const size_t damaged = text.find("C=", text.find("*MODEL ID=10000000"));
    ASSERT_NE(damaged, std::string::npos);
    text.insert(damaged + 2, "0T");
    ASSERT_GT(text.size(), 10u << 20);
    ruvfea::ModelFile whole;
    ASSERT_TRUE(ruvfea::ParseModelText(text, whole));
    ASSERT_EQ(whole.models.size(), 160u);

    Write("ruvFiniteQT.txt", text);
    ruvfea::ModelFile read;
    std::vector<int> handed;
    std::vector<ruvfea::ModelResult> results;
    ASSERT_TRUE(ruvfea::ReadModelFile(dir / "ruvFiniteQT.txt", read, nullptr, [&](int index, ruvfea::Model& m) {
        handed.push_back(index);
        // Solved as the library solves them; a few are enough to compare.
        if (index < 2 || index == 99 || index == 159)
            results.push_back(ruvfea::SolveModel(m));
    }));
    ASSERT_EQ(handed.size(), 160u);
    for (int i = 0; i < 160; ++i)
        EXPECT_EQ(handed[static_cast<size_t>(i)], i);
    ASSERT_EQ(read.warnings.size(), whole.warnings.size());
    ASSERT_EQ(whole.warnings.size(), 3u);  // the refused line, the ID given twice in both models
    for (size_t i = 0; i < whole.warnings.size(); ++i) {
        EXPECT_EQ(read.warnings[i].line, whole.warnings[i].line);
        EXPECT_EQ(read.warnings[i].model, whole.warnings[i].model);
        EXPECT_EQ(read.warnings[i].what, whole.warnings[i].what);
    }
    EXPECT_EQ(whole.warnings[0].model, 99);
    for (size_t i = 0; i < 160; ++i) {
        EXPECT_EQ(read.models[i].id, whole.models[i].id);
        EXPECT_EQ(read.models[i].line, whole.models[i].line);
        EXPECT_EQ(read.models[i].damaged > 0, i == 0 || i == 99 || i == 159) << i;
        EXPECT_TRUE(read.models[i].parts.empty());  // handed over, not kept
    }
    ASSERT_EQ(results.size(), 4u);
    // Model 2 was handed over undamaged: the same stiffness as the whole text's.
    const ruvfea::ModelResult second = ruvfea::SolveModel(whole.models[1]);
    ASSERT_TRUE(results[1].solved);
    EXPECT_EQ(results[1].K, second.K);
    EXPECT_TRUE(results[0].solved);   // its ID turns up again only later
    EXPECT_FALSE(results[2].solved);  // the refused line
    EXPECT_TRUE(results[3].solved);
    EXPECT_FALSE(ruvfea::SolveModel(read.models[0]).solved);
    EXPECT_FALSE(ruvfea::SolveModel(read.models[159]).solved);
}

// The result file read whole, line by line: "12T3931.57" is no stiffness
// of 12; any line that is not "TAG key value" with nothing after it, the
// key an int, the value in its range, refuses the file and names the line.
TEST_F(FeaResultFile, EveryLineIsReadWholeAndARefusedLineIsNamed) {
    const std::string head = "SFEA-RESULT 1\r\n";
    struct Case {
        const char* name;
        std::string body;
        int badLine;  // 0: read
    };
    const Case cases[] = {
        {"sound", "MODEL 100000 3931.57\r\nW 100001 0.75\r\nC 100001 0.25\r\n", 0},
        {"trailing garbage", "MODEL 100000 12T3931.57\r\nW 100001 0.75\r\n", 2},
        {"a field after the value", "MODEL 100000 3931.57\r\nW 100001 0.75 1\r\n", 3},
        {"a key with garbage", "MODEL 100000 3931.57\r\nW 100001x 0.75\r\n", 3},
        {"a missing value", "MODEL 100000 3931.57\r\nW 100001\r\n", 3},
        {"NaN", "MODEL 100000 nan\r\n", 2},
        {"a stiffness of 0", "MODEL 100000 0\r\n", 2},
        {"a stiffness that overflows", "MODEL 100000 1e400\r\n", 2},
        {"a share out of range", "MODEL 100000 3931.57\r\nW 100001 6e78\r\n", 3},
        {"a key beyond the int range", "MODEL 100000 3931.57\r\nW 99999999999 0.75\r\n", 3},
        {"a share before any model", "W 100001 0.75\r\n", 2},
        {"a key given twice", "MODEL 100000 3931.57\r\nW 100001 0.75\r\nW 100001 0.25\r\n", 4},
        {"an unknown tag", "MODEL 100000 3931.57\r\nX 1 1\r\n", 3},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("SFEA-RESULT.DAT", head + c.body + "END\r\n");
        std::vector<ruvfea::ModelResult> r;
        int bad = -7;
        std::wstring why = L"?";
        const int n = ruvfea::ReadResultFile(dir / "SFEA-RESULT.DAT", r, &bad, &why);
        // A refused line says what is wrong with it.
        EXPECT_EQ(why.empty(), c.badLine == 0);
        if (c.badLine == 0) {
            ASSERT_EQ(n, 1);
            EXPECT_EQ(bad, 0);
            EXPECT_DOUBLE_EQ(r[0].K, 3931.57);
            EXPECT_DOUBLE_EQ(r[0].wallShares.at(100001), 0.75);
            EXPECT_DOUBLE_EQ(r[0].columnShares.at(100001), 0.25);
        } else {
            EXPECT_EQ(n, -1);
            EXPECT_EQ(bad, c.badLine);
            EXPECT_TRUE(r.empty());
        }
    }
    // Without END (truncated) the file is refused as a whole.
    Write("SFEA-RESULT.DAT", head + "MODEL 100000 3931.57\r\n");
    std::vector<ruvfea::ModelResult> r;
    int bad = -7;
    EXPECT_EQ(ruvfea::ReadResultFile(dir / "SFEA-RESULT.DAT", r, &bad), -1);
    EXPECT_EQ(bad, 0);
}

// Read against the run that wrote it, the result file answers only for that
// run: a model it solved, the keys of that model's walls and columns, shares
// that add up to 1 within 5 % (refused at the model's line); each refusal
// with its cause.
TEST_F(FeaResultFile, AgainstItsRunAFileAnswersOnlyForItsModels) {
    std::vector<ruvfea::ModelResult> run(2);
    run[0].id = 1;
    run[0].K = 3931.57;
    run[0].solved = true;
    run[0].wallShares = {{1, 0.4}, {2, 0.5}};
    run[0].columnShares = {{1, 0.1}};
    run[1].id = 2;  // not solved
    const std::string head = "SFEA-RESULT 1\r\nMODEL 1 3931.57\r\n";
    struct Case {
        const char* name;
        std::string body;
        int badLine;  // 0: read
        std::wstring why;
    } const cases[] = {
        {"sound", "W 1 0.4\r\nW 2 0.5\r\nC 1 0.1\r\n", 0, L""},
        {"4.9 % short", "W 1 0.4\r\nW 2 0.451\r\nC 1 0.1\r\n", 0, L""},
        {"5.1 % over", "W 1 0.4\r\nW 2 0.551\r\nC 1 0.1\r\n", 2, L"模型MODEL 1的墙和柱份额之和为1.051，与1相差超过5%"},
        {"a column far from its share", "W 1 0.4\r\nW 2 0.5\r\nC 1 4.142\r\n", 2, L"模型MODEL 1的墙和柱份额之和为5.042，与1相差超过5%"},
        {"a wall of no wall", "W 1 0.4\r\nW 93 0.5\r\nC 1 0.1\r\n", 4, L"墙号93不是模型MODEL 1的墙"},
        {"column 0", "W 1 0.4\r\nW 2 0.5\r\nC 0 0.1\r\n", 5, L"柱号0不是模型MODEL 1的柱"},
        {"a key given twice", "W 1 0.4\r\nW 1 0.5\r\n", 4, L"墙号1重复"},
        {"a model not solved", "W 1 0.4\r\nW 2 0.5\r\nC 1 0.1\r\nMODEL 2 100\r\n", 6, L"模型MODEL 2不是本次计算求解的模型"},
        {"a model given twice", "W 1 0.4\r\nW 2 0.5\r\nC 1 0.1\r\nMODEL 1 100\r\n", 6, L"模型编号1重复"},
        {"a model without its shares", "", 2, L"模型MODEL 1的墙和柱份额之和为0，与1相差超过5%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Write("SFEA-RESULT.DAT", head + c.body + "END\r\n");
        std::vector<ruvfea::ModelResult> r;
        int bad = -7;
        std::wstring why;
        const int n = ruvfea::ReadResultFile(dir / "SFEA-RESULT.DAT", r, &bad, &why, &run);
        EXPECT_EQ(bad, c.badLine);
        EXPECT_EQ(why, c.why);
        EXPECT_EQ(n, c.badLine == 0 ? 1 : -1);
    }
    // The grammar alone (no run) takes any key and any sum.
    Write("SFEA-RESULT.DAT", head + "W 93 4.362\r\nEND\r\n");
    std::vector<ruvfea::ModelResult> r;
    EXPECT_EQ(ruvfea::ReadResultFile(dir / "SFEA-RESULT.DAT", r), 1);
}

// A read-only result file is kept: the write fails and says why; its bytes
// and its mode stay.
TEST_F(FeaResultFile, AReadOnlyResultFileIsNeverReplaced) {
    const fs::path path = dir / "SFEA-RESULT.DAT";
    Write("SFEA-RESULT.DAT", "SFEA-RESULT 1\r\nEND\r\n");
    fs::permissions(path, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    ruvfea::ModelResult m;
    m.id = 100000;
    m.K = 1000.0;
    m.solved = true;
    std::string why;
    EXPECT_FALSE(ruvfea::WriteResultFile(path, {m}, &why));
    EXPECT_EQ(why, "read-only");
    EXPECT_EQ(Read(path), "SFEA-RESULT 1\r\nEND\r\n");
    EXPECT_EQ(fs::status(path).permissions() & fs::perms::all,
              fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_FALSE(fs::exists(dir / "SFEA-RESULT.DAT.tmp"));
    // A writable one is replaced.
    fs::permissions(path, fs::perms::owner_write, fs::perm_options::add);
    EXPECT_TRUE(ruvfea::WriteResultFile(path, {m}, &why));
    EXPECT_NE(Read(path).find("MODEL 100000 1000"), std::string::npos);
}

std::vector<std::wstring> g_refused, g_errors, g_resultLines;
std::vector<std::wstring> g_models;
std::vector<int> g_lines, g_resultLineNumbers;
int Collect(const wchar_t* source, const wchar_t* model, const wchar_t* message, int number) {
    const std::wstring s = source ? source : L"";
    if (s == RUVFEA_SOURCE_REFUSED_LINE) {
        g_refused.push_back(message ? message : L"");
        g_models.push_back(model ? model : L"");
        g_lines.push_back(number);
    } else if (s == RUVFEA_SOURCE_ERROR) {
        g_errors.push_back(message ? message : L"");
    } else if (s == RUVFEA_SOURCE_RESULT_LINE) {
        g_resultLines.push_back(message ? message : L"");
        g_resultLineNumbers.push_back(number);
    }
    return 0;
}

// Through the library's interface: a refused line reaches the caller with
// its model and line, that model answers nothing and the other does; the
// older library refuses to replace a read-only result file and names it,
// and names the first refused line of a result file it opens.
TEST_F(FeaResultFile, TheLibraryReportsRefusedLinesAndAReadOnlyResultFile) {
    g_refused.clear(), g_errors.clear(), g_models.clear(), g_lines.clear();
    g_resultLines.clear(), g_resultLineNumbers.clear();
    const std::string sound = TwoPiers();
    const int line = LineOf(sound, "", "200002 C=");
    const std::wstring file = Write("ruvFiniteQT.txt", WithLine(sound, line, "200002 C=1.2000,0.0000,0.0000T3931.57"));

    HMODULE lib64 = LoadLibraryW(L"ruvfea64.dll");
    ASSERT_NE(lib64, nullptr);
    auto create64 = reinterpret_cast<GetRUVFeaInterfaceExFn>(GetProcAddress(lib64, RUVFEA_ENTRY_CREATE_EX));
    RUVFeaInterface* fea64 = create64("qt");
    EXPECT_EQ(fea64->Run(file.c_str(), &Collect), 1);
    ASSERT_EQ(g_refused.size(), 1u);
    EXPECT_EQ(g_models[0], L"MODEL 200000");
    EXPECT_EQ(g_lines[0], line);
    EXPECT_NE(g_refused[0].find(L"T3931.57"), std::wstring::npos);
    RUVFeaResult* res = fea64->CreateResult(0, 0);
    double K = 0.0;
    EXPECT_TRUE(res->GetModelStiffness(100000, &K));
    EXPECT_FALSE(res->GetModelStiffness(200000, &K));
    res->Release();
    fea64->Close();
    reinterpret_cast<ReleaseRUVFeaInterfaceFn>(GetProcAddress(lib64, RUVFEA_ENTRY_RELEASE))(fea64);
    FreeLibrary(lib64);

    // The older library: a read-only result file stays, Run fails and says so.
    const fs::path result = dir / "SFEA-RESULT.DAT";
    Write("SFEA-RESULT.DAT", "SFEA-RESULT 1\r\nMODEL 7 1\r\nEND\r\n");
    fs::permissions(result, fs::perms::owner_read);
    HMODULE lib = LoadLibraryW(L"ruvfea.dll");
    ASSERT_NE(lib, nullptr);
    RUVFeaInterface* fea = reinterpret_cast<GetRUVFeaInterfaceFn>(GetProcAddress(lib, RUVFEA_ENTRY_CREATE_OLD))();
    const std::wstring soundFile = Write("ruvFiniteQT.txt", sound);
    EXPECT_EQ(fea->Run(soundFile.c_str(), &Collect), -1);
    ASSERT_EQ(g_errors.size(), 1u);
    EXPECT_NE(g_errors[0].find(L"只读"), std::wstring::npos);
    EXPECT_NE(g_errors[0].find(win::FromFsPath(result)), std::wstring::npos);
    EXPECT_EQ(Read(result), "SFEA-RESULT 1\r\nMODEL 7 1\r\nEND\r\n");

    // Writable again: the run writes it; a line damaged afterwards is named
    // by OpenResultFile as -(line + 1).
    fs::permissions(result, fs::perms::owner_write, fs::perm_options::add);
    ASSERT_EQ(fea->Run(soundFile.c_str(), &Collect), 2);
    std::string text = Read(result);
    const size_t at = text.find("MODEL 200000 ");
    const size_t end = text.find('\r', at);
    text.insert(end, "T3");
    const int damagedLine = static_cast<int>(std::count(text.begin(), text.begin() + static_cast<long>(at), '\n')) + 1;
    Write("SFEA-RESULT.DAT", text);
    RUVFeaResult* old = fea->GetResult();
    EXPECT_EQ(old->OpenResultFile(L"SFEA-RESULT.DAT", 0), -(damagedLine + 1));
    // The Run's callback hears the line and why.
    ASSERT_EQ(g_resultLines.size(), 1u);
    EXPECT_EQ(g_resultLineNumbers[0], damagedLine);
    EXPECT_NE(g_resultLines[0].find(L"不是完整的数值"), std::wstring::npos);
    EXPECT_FALSE(old->GetModelStiffness(100000, &K));
    old->Release();
    FreeLibrary(lib);
}

}  // namespace
