// The finite-element library's readers against damaged bytes: the model file
// and the older library's result file, each cut 500 times and with 500 single
// bytes replaced (a fixed seed). A NUL or another control byte inside a
// number, and an element whose corners repeat a node, are refused; whatever
// is taken holds the values a clean reading of the same text by the
// numbers' grammar gives.
#include <fea/solver.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "ByteDamage.h"
#include "TempDir.h"
#include "fea_test_model.h"

namespace {

using testsupport::Damaged;
using testsupport::GrammarInt;
using testsupport::GrammarValue;

// ---- The result file ----------------------------------------------------------

// A clean reading of a result file by the grammar: "SFEA-RESULT 1", lines
// "TAG key value" (one space apart), "END".
struct ResultEntry {
    std::string tag;
    // For a MODEL line the key is the model's ID and the value its K; for the other lines they are
    // a member's ID and its share.
    long long key = 0;
    double value = 0.0;
};

// Stops at the first line that does not fit, leaving out partly filled, so out counts only when
// the result is true. Nothing after END is looked at. Tags are not judged here; the caller sorts
// the entries by them.
bool ResultByGrammar(const std::string& text, std::vector<ResultEntry>& out) {
    out.clear();
    const auto lines = testsupport::SplitLines(text, true);
    if (lines.empty() || lines.front() != "SFEA-RESULT 1")
        return false;
    for (size_t i = 1; i < lines.size(); ++i) {
        if (lines[i] == "END")
            return true;
        if (lines[i].empty())
            continue;
        const auto f = testsupport::SplitAt(lines[i], ' ');
        ResultEntry e;
        if (f.size() != 3 || !GrammarInt(f[1], e.key) || !GrammarValue(f[2], e.value))
            return false;
        e.tag = std::string(f[0]);
        out.push_back(e);
    }
    return false;  // no END
}

// The byte positions of the numbers (keys and values) of a result file.
std::vector<bool> ResultNumberBytes(const std::string& text) {
    std::vector<bool> at(text.size(), false);
    // Starts after the first line, so the 1 of the format line does not count as a number.
    size_t pos = text.find('\n') + 1;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        const size_t first = text.find(' ', pos);
        // A line without a blank, such as END, has its next blank beyond the line end, or none,
        // and is passed over. For "W 100001 0.5" with CR LF the marked bytes are 2 to 11: both
        // numbers and the blank between them, but not the CR at 12.
        if (first < end)
            std::fill(at.begin() + static_cast<long>(first) + 1, at.begin() + static_cast<long>(end) - 1, true);
        pos = end + 1;
    }
    return at;
}

// Works one way only: whatever the reader takes must be readable by the grammar and hold exactly
// its values, while a refused copy is checked no further. The doubles are compared for equality,
// without a tolerance.
TEST(FeaDamagedBytes, TheResultFileTakesOnlyWhatItsGrammarReads) {
    const testsupport::TempDir dir;
    const auto path = dir / "SFEA-RESULT.DAT";
    std::vector<ruvfea::ModelResult> written(2);
    written[0].id = 100000;
    written[0].K = 3931.57;
    written[0].solved = true;
    // Shares with many digits make a changed late digit visible in the value. The negative column
    // share adds a minus sign and an exponent to the bytes that can be damaged.
    written[0].wallShares = {{100001, 0.348281530952655}, {100002, 0.651718469047345}};
    written[0].columnShares = {{100003, -1.2345678901234567e-05}};
    written[1].id = 200000;
    written[1].K = 12345.678;
    written[1].solved = true;
    written[1].wallShares = {{200001, 1.0}};
    ASSERT_TRUE(ruvfea::WriteResultFile(path, written));
    std::ifstream in(path, std::ios::binary);
    const std::string sound((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    ASSERT_NE(sound.find("e-05"), std::string::npos) << sound;  // an exponent among the values
    const std::vector<bool> numberByte = ResultNumberBytes(sound);

    int refusedControls = 0, taken = 0;
    for (const Damaged& d : testsupport::DamagedCopies(sound, 500, 500)) {
        SCOPED_TRACE((d.cut ? "cut at " : "byte replaced at ") + std::to_string(d.at) + " by " +
                     std::to_string(static_cast<unsigned char>(d.to)));
        // The stream is a temporary, so it is flushed and closed at the end of this statement,
        // before the reader opens the path.
        std::ofstream(path, std::ios::binary | std::ios::trunc) << d.text;
        std::vector<ruvfea::ModelResult> read;
        int bad = 0;
        // A negative return is a refusal; otherwise the file counts as taken.
        const bool accepted = ruvfea::ReadResultFile(path, read, &bad) >= 0;
        // The positions were marked in the sound text. They hold for a copy with one byte
        // replaced, whose length is unchanged, which is why cuts are ruled out before the index is
        // used.
        if (!d.cut && numberByte[d.at] && testsupport::IsControlByte(d.to)) {
            EXPECT_FALSE(accepted) << d.text;
            refusedControls += accepted ? 0 : 1;
        }
        if (!accepted)
            continue;
        ++taken;
        std::vector<ResultEntry> byGrammar;
        // The reader may be stricter than the grammar but never laxer, so a taken file that the
        // grammar refuses ends the test here.
        ASSERT_TRUE(ResultByGrammar(d.text, byGrammar)) << d.text;
        // The entries by model, as the reader groups them.
        size_t m = 0;
        // Shares gathered for the model now open. An ID given twice keeps its last value.
        std::map<int, double> walls, columns;
        // Runs one step past the last entry so that the last model is compared too. With entries
        // MODEL, three shares, MODEL, one share, the first model is checked at i = 4 and the
        // second at i = 6.
        for (size_t i = 0; i <= byGrammar.size(); ++i) {
            if (i == byGrammar.size() || byGrammar[i].tag == "MODEL") {
                if (i > 0) {
                    EXPECT_EQ(read[m - 1].wallShares, walls);
                    EXPECT_EQ(read[m - 1].columnShares, columns);
                }
                if (i == byGrammar.size())
                    break;
                // Guards the index into read; m counts the models begun so far, so the one being
                // closed above is m - 1.
                ASSERT_LT(m, read.size());
                EXPECT_EQ(read[m].id, byGrammar[i].key);
                EXPECT_EQ(read[m].K, byGrammar[i].value);
                ++m;
                walls.clear();
                columns.clear();
            } else {
                (byGrammar[i].tag == "W" ? walls : columns)[static_cast<int>(byGrammar[i].key)] = byGrammar[i].value;
            }
        }
        // The loop fails when the reader has too few models; this catches one too many.
        EXPECT_EQ(m, read.size());
    }
    // The damage reached the numbers, and some damaged files were still taken.
    EXPECT_GT(refusedControls, 40);
    EXPECT_GT(taken, 20);
}

// A NUL inside a number was the end of the number, a vertical tab before it
// a blank, an exponent of seven digits a zero; each now refuses its line.
TEST(FeaDamagedBytes, TheResultFileRefusesTheNumbersOfItsDamage) {
    const testsupport::TempDir dir;
    const auto path = dir / "SFEA-RESULT.DAT";
    const std::string head = "SFEA-RESULT 1\r\nMODEL 100000 3931.57\r\n";
    // The case with a NUL gives its length, because a string made from a plain literal would end
    // at the NUL. The hexadecimal 0x1p-1 is a value strtod would accept but the grammar does not,
    // and 1e-400 is too small for a double.
    const struct {
        std::string share;
        bool taken;
    } cases[] = {
        {"0.348281530952655", true},
        {std::string("0.348281530\0952655", 17), false},
        {"\v0.348281530952655", false},
        {"0.348281530952655\t", false},
        {"0.e4828153", false},
        {"0.348281530952655e-3", true},
        {"+0.5", true},
        {"-.5", true},
        {"0x1p-1", false},
        {"1e-400", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.share);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << head << "W 100001 " << c.share << "\r\nEND\r\n";
        std::vector<ruvfea::ModelResult> read;
        int bad = 0;
        // One model is read when the share is taken, and -1 comes back when it is not.
        EXPECT_EQ(ruvfea::ReadResultFile(path, read, &bad), c.taken ? 1 : -1);
        EXPECT_EQ(bad, c.taken ? 0 : 3);
        if (c.taken) {
            // strtod serves as the measure only for taken shares, as it would also read some of
            // the refused ones.
            EXPECT_EQ(read[0].wallShares.at(100001), std::strtod(c.share.c_str(), nullptr));
        }
    }
}

// ---- The model file -------------------------------------------------------------

// A clean reading of a model file by the grammar: its logical lines (a line
// ending in "&" joined to the next with a blank), keyword lines, and the
// data lines' numbers, each field's values by key.
struct DataLine {
    std::string section;  // the keyword it follows; "PARTNODE" for a part's *NODE
    int part = -1;        // the part it lies in
    bool hasId = false;
    long long id = 0;
    // Keys are in capitals. Node and material numbers are kept as doubles as well; whole numbers
    // of this size are exact in a double, so they can be compared with the reader's integers.
    std::map<std::string, std::vector<double>> fields;
    // The first physical line of a joined line, used to name it in a failure.
    int line = 0;
};
struct ModelByGrammar {
    std::vector<DataLine> lines;
    DataLine head;  // the *MODEL line's fields
};

// Changes only a to z. Damaged text can hold any byte, and the library's toupper depends on the
// locale and is undefined for negative char values.
std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    return u;
}

// The fields of a data line: false when a number is not one by the grammar.
bool DataByGrammar(std::string_view text, DataLine& d) {
    std::string last;  // the field that a value list broken by a blank continues
    bool first = true;
    // For "1 T=S N=5,6, 7,8" the 1 becomes the ID, the word of T= is dropped, and N collects 5, 6,
    // 7 and 8, the last two from a token without a key.
    for (std::string_view tok : testsupport::SplitAt(text, ' ')) {
        if (tok.empty())
            continue;
        const size_t eq = tok.find('=');
        std::string_view values;
        if (eq == std::string_view::npos) {
            // Only the very first token can be the ID. A line that opens with a field, such as the
            // one after *CORNER, has none.
            if (first) {
                if (!GrammarInt(tok, d.id))
                    return false;
                d.hasId = true;
                first = false;
                continue;
            }
            // A bare token needs a list to continue. Before any field, or after T=, whose value is
            // a word, there is none, and the line is refused.
            if (last.empty() || last == "T")
                return false;
            values = tok;
        } else {
            last = Upper(tok.substr(0, eq));
            values = tok.substr(eq + 1);
            if (last == "T") {
                first = false;
                continue;
            }
        }
        first = false;
        for (std::string_view item : testsupport::SplitAt(values, ',')) {
            // Empty items are allowed because the writer ends each element's node list with a
            // comma.
            if (item.empty())
                continue;
            double v = 0.0;
            if (!GrammarValue(item, v))
                return false;
            // Values are appended, so a key given twice on a line yields one longer list.
            d.fields[last].push_back(v);
        }
    }
    return true;
}

// First joins the physical lines into logical ones, then walks these, following the keywords to
// know the section and part of each data line. A false result leaves models incomplete.
bool ModelTextByGrammar(const std::string& text, std::vector<ModelByGrammar>& models) {
    models.clear();
    // Logical lines.
    std::vector<std::pair<int, std::string>> logical;
    std::string pending;
    int pendingLine = 0, number = 0;
    bool continuing = false;
    // Lines end in LF, or in CR LF when the first one does (a blank line in
    // CR LF either way).
    const auto raws = testsupport::SplitLines(text, false, false);
    // The first line alone decides the line ending, so damage further down cannot change how the
    // whole text is read.
    const bool crlf = !raws.empty() && !raws[0].empty() && raws[0].back() == '\r';
    for (std::string_view raw : raws) {
        ++number;
        // In a text with LF endings a CR after other characters stays on the line. If it stands
        // beside a number, the number's grammar then refuses it.
        if (!raw.empty() && raw.back() == '\r' &&
            (crlf || raw.find_first_not_of(' ') == raw.size() - 1))
            raw.remove_suffix(1);
        // Only the space is trimmed. A tab or a vertical tab stays in its token and spoils the
        // number there.
        while (!raw.empty() && raw.front() == ' ')
            raw.remove_prefix(1);
        while (!raw.empty() && raw.back() == ' ')
            raw.remove_suffix(1);
        // Looked for after the trimming, so blanks behind the ampersand do not hide it.
        const bool more = !raw.empty() && raw.back() == '&';
        if (more)
            raw.remove_suffix(1);
        if (!continuing) {
            pending = std::string(raw);
            pendingLine = number;
        } else {
            // The blank keeps the last field of one line and the first of the next apart, as
            // between an element's nodes and its M=.
            pending += " " + std::string(raw);
        }
        continuing = more;
        if (!continuing)
            logical.emplace_back(pendingLine, pending);
    }
    // A text cut right after a continued line still has that line waiting here; it is kept so that
    // its numbers are checked too.
    if (continuing)
        logical.emplace_back(pendingLine, pending);
    std::string section;
    int part = -1;
    bool inPart = false, header = false;
    for (const auto& [line, l] : logical) {
        if (l.empty())
            continue;
        if (l[0] == '*') {
            const size_t sp = l.find(' ');
            // The name starts at index 1, after the star, so its length is one less than the
            // blank's position: "*MODEL ID=1" has its blank at 6 and gives the five letters MODEL.
            const std::string key = Upper(std::string_view(l).substr(1, sp == std::string::npos ? std::string::npos : sp - 1));
            header = key == "VERSION" || key == "PROJINFO" || key == "UNIT" || key == "STRUCTURE";
            if (key == "MODEL") {
                models.emplace_back();
                part = -1;
                inPart = false;
                // When *MODEL has no blank, sp + 1 wraps round to 0, the whole word is passed on,
                // and it is refused as a leading number.
                if (!DataByGrammar(std::string_view(l).substr(sp + 1), models.back().head))
                    return false;
            } else if (key == "PART") {
                ++part;
                inPart = true;
            } else if (key == "ENDPART" || key == "MEMBER") {
                // *MEMBER closes the part as well, which matters when damage has spoilt the
                // *ENDPART line.
                inPart = false;
            }
            // Before the first part *NODE lists the region nodes, inside a part that part's own
            // mesh nodes. A keyword spoilt by damage becomes a section name that the comparison
            // does not know, but the numbers below it must still be readable.
            section = key == "NODE" && inPart ? "PARTNODE" : key;
            continue;
        }
        // Header lines and anything before the first *MODEL are not checked, so their values may
        // be of any form.
        if (header || models.empty())
            continue;
        DataLine d;
        d.section = section;
        d.part = part;
        d.line = line;
        // These lines are bare comma lists without an ID or key. DataByGrammar would take
        // "100001,100002" for one leading number and refuse it, so the items are split here and
        // stored under N.
        if (section == "TOPNODE" || section == "BOTNODE") {
            for (std::string_view item : testsupport::SplitAt(l, ',')) {
                while (!item.empty() && item.front() == ' ')
                    item.remove_prefix(1);
                double v = 0.0;
                if (!item.empty() && !GrammarValue(item, v))
                    return false;
                if (!item.empty())
                    d.fields["N"].push_back(v);
            }
        } else if (!DataByGrammar(l, d)) {
            return false;
        }
        models.back().lines.push_back(std::move(d));
    }
    return true;
}

// The byte positions of the numbers that the reader reads: the leading
// number and the values of the fields (but the word of T=) of every data
// line outside the header, the lists of *TOPNODE and *BOTNODE, and the
// fields of the *MODEL line.
std::vector<bool> ModelNumberBytes(const std::string& text) {
    std::vector<bool> at(text.size(), false);
    bool header = false;
    size_t pos = 0;
    while (pos < text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string::npos)
            end = text.size();
        std::string_view l(text.data() + pos, end - pos);
        size_t from = 0;  // where the numbers' fields start
        if (!l.empty() && l[0] == '*') {
            // The names are compared with the whole line, which fits the writer's text: LF endings
            // and nothing after these keywords.
            header = l == "*VERSION" || l == "*PROJINFO" || l == "*UNIT" || l == "*STRUCTURE";
            // Of the keyword lines only *MODEL carries numbers. Its fields start at 7, the length
            // of the star, the word and one blank.
            if (l.rfind("*MODEL ", 0) != 0) {
                pos = end + 1;
                continue;
            }
            from = 7;
        }
        if (header) {
            pos = end + 1;
            continue;
        }
        for (size_t i = from; i < l.size();) {
            if (l[i] == ' ') {
                ++i;
                continue;
            }
            size_t j = l.find(' ', i);
            if (j == std::string_view::npos)
                j = l.size();
            const std::string_view tok = l.substr(i, j - i);
            const size_t eq = tok.find('=');
            size_t v = i;  // the token's values start here
            bool numbers = tok != "&";
            // In "1 T=S N=100001,100002, &" the marked bytes are the 1 and the digits of the two
            // node numbers. The keys, the S, the commas, the blanks and the ampersand stay
            // unmarked.
            if (eq != std::string_view::npos) {
                v = i + eq + 1;
                numbers = !(eq == 1 && (tok[0] == 'T' || tok[0] == 't'));
            }
            for (size_t k = v; numbers && k < j; ++k)
                if (l[k] != ',')
                    at[pos + k] = true;
            i = j;
        }
        pos = end + 1;
    }
    return at;
}

// The reader's models hold what the clean reading gives.
void ExpectSameModels(const std::vector<ruvfea::Model>& read, const std::vector<ModelByGrammar>& byGrammar) {
    // A failed ASSERT leaves only this function; the calling test goes on with its next copy.
    ASSERT_EQ(read.size(), byGrammar.size());
    // A missing key or value counts as 0, so the reader is expected to hold zero for whatever the
    // text does not give.
    auto of = [](const DataLine& d, const char* key, size_t i) {
        const auto it = d.fields.find(key);
        return it == d.fields.end() || i >= it->second.size() ? 0.0 : it->second[i];
    };
    auto count = [](const DataLine& d, const char* key) {
        const auto it = d.fields.find(key);
        return it == d.fields.end() ? size_t{0} : it->second.size();
    };
    for (size_t m = 0; m < read.size(); ++m) {
        const ruvfea::Model& r = read[m];
        const ModelByGrammar& g = byGrammar[m];
        EXPECT_EQ(r.id, of(g.head, "ID", 0));
        EXPECT_EQ(r.cp[0], of(g.head, "CP", 0));
        EXPECT_EQ(r.cp[1], of(g.head, "CP", 1));
        // Lines come in file order, so the next line of a section belongs to the next entry of the
        // reader's list, and one counter per list is enough. Parts need their own counters.
        // Materials, sections and edge links are looked up by ID instead.
        size_t node = 0, column = 0, member = 0, top = 0, bottom = 0;
        std::vector<size_t> partNode(r.parts.size()), elem(r.parts.size()), hole(r.parts.size());
        for (const DataLine& d : g.lines) {
            SCOPED_TRACE("line " + std::to_string(d.line));
            const ruvfea::Part* p = d.part >= 0 && static_cast<size_t>(d.part) < r.parts.size() ? &r.parts[static_cast<size_t>(d.part)] : nullptr;
            // Outside any part the index is -1 and would turn into a huge number when cast. It
            // becomes 0 here, and the checks on p come before the index is used.
            const size_t pi = static_cast<size_t>(std::max(d.part, 0));
            if (d.section == "NODE") {
                ASSERT_LT(node, r.nodes.size());
                const ruvfea::RegionNode& n = r.nodes[node++];
                EXPECT_EQ(n.id, d.id);
                EXPECT_EQ(n.x, of(d, "C", 0));
                EXPECT_EQ(n.y, of(d, "C", 1));
                EXPECT_EQ(n.z, of(d, "C", 2));
            } else if (d.section == "MATERIAL") {
                // Checked first because at() throws on a missing key, which would end the whole
                // test.
                ASSERT_TRUE(r.materials.count(static_cast<int>(d.id)));
                EXPECT_EQ(r.materials.at(static_cast<int>(d.id)).E, of(d, "P", 0));
                EXPECT_EQ(r.materials.at(static_cast<int>(d.id)).nu, of(d, "P", 1));
            } else if (d.section == "SECTION") {
                ASSERT_TRUE(r.sections.count(static_cast<int>(d.id)));
                const ruvfea::Section& s = r.sections.at(static_cast<int>(d.id));
                // The order follows the line: six values of P=, then three of CM=.
                const double got[] = {s.A, s.I1, s.I2, s.J, s.kA1, s.kA2, s.len1, s.len2, s.I12};
                for (size_t i = 0; i < 6; ++i)
                    EXPECT_EQ(got[i], of(d, "P", i)) << i;
                for (size_t i = 0; i < 3; ++i)
                    EXPECT_EQ(got[6 + i], of(d, "CM", i)) << i;
            } else if (d.section == "TOPNODE" || d.section == "BOTNODE") {
                const std::vector<int>& list = d.section == "TOPNODE" ? r.top : r.bottom;
                // A reference, so that the position carries on when a list is spread over several
                // lines.
                size_t& k = d.section == "TOPNODE" ? top : bottom;
                for (size_t i = 0; i < count(d, "N"); ++i, ++k) {
                    ASSERT_LT(k, list.size());
                    EXPECT_EQ(list[k], of(d, "N", i));
                }
            } else if (d.section == "FRAME") {
                ASSERT_LT(column, r.columns.size());
                const ruvfea::ColumnLine& c = r.columns[column++];
                EXPECT_EQ(c.id, d.id);
                EXPECT_EQ(c.n1, of(d, "N", 0));
                EXPECT_EQ(c.n2, of(d, "N", 1));
                EXPECT_EQ(c.mat, of(d, "M", 0));
                EXPECT_EQ(c.sec, of(d, "SEC", 0));
                // A missing DIR component has its own default, the x axis 1, 0, 0, so the zero
                // that the helper gives for absent values would be wrong for the first one.
                for (size_t i = 0; i < 3; ++i)
                    EXPECT_EQ(c.dir[i], i < count(d, "DIR") ? of(d, "DIR", i) : (i == 0 ? 1.0 : 0.0)) << i;
            } else if (d.section == "PART") {
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->id, d.id);
            } else if (d.section == "PARTNODE") {
                ASSERT_NE(p, nullptr);
                ASSERT_LT(partNode[pi], p->nodes.size());
                const ruvfea::PartNode& n = p->nodes[partNode[pi]++];
                EXPECT_EQ(n.id, d.id);
                EXPECT_EQ(n.x, of(d, "C", 0));
                EXPECT_EQ(n.y, of(d, "C", 1));
            } else if (d.section == "OUTNODE") {
                ASSERT_NE(p, nullptr);
                ASSERT_TRUE(p->outNodes.count(static_cast<int>(d.id)));
                EXPECT_EQ(p->outNodes.at(static_cast<int>(d.id)), of(d, "N", 0));
            } else if (d.section == "PLANAR") {
                ASSERT_NE(p, nullptr);
                ASSERT_LT(elem[pi], p->elems.size());
                const ruvfea::PlanarElem& e = p->elems[elem[pi]++];
                EXPECT_EQ(e.id, d.id);
                // The lengths must agree before the nodes are compared, since an element can have
                // three or four of them, and damage can change the number.
                ASSERT_EQ(e.nodes.size(), count(d, "N"));
                for (size_t i = 0; i < e.nodes.size(); ++i)
                    EXPECT_EQ(e.nodes[i], of(d, "N", i));
                EXPECT_EQ(e.mat, of(d, "M", 0));
                EXPECT_EQ(e.thick, of(d, "H", 0));
            } else if (d.section == "CORNER") {
                ASSERT_NE(p, nullptr);
                ASSERT_EQ(p->corners.size(), count(d, "N"));
                for (size_t i = 0; i < p->corners.size(); ++i)
                    EXPECT_EQ(p->corners[i], of(d, "N", i));
            } else if (d.section == "HOLE") {
                ASSERT_NE(p, nullptr);
                ASSERT_LT(hole[pi], p->holes.size());
                const ruvfea::HoleLine& h = p->holes[hole[pi]++];
                EXPECT_EQ(h.id, d.id);
                ASSERT_EQ(h.nodes.size(), count(d, "N"));
                for (size_t i = 0; i < h.nodes.size(); ++i)
                    EXPECT_EQ(h.nodes[i], of(d, "N", i));
                // Compares all four values of POS, with 0 expected for any the line lacks.
                for (size_t i = 0; i < 4; ++i)
                    EXPECT_EQ(h.pos[i], of(d, "POS", i)) << i;
            } else if (d.section == "WCOL") {
                ASSERT_NE(p, nullptr);
                EXPECT_EQ(p->lid, of(d, "LID", 0));
                EXPECT_EQ(p->rid, of(d, "RID", 0));
                EXPECT_EQ(p->lh, of(d, "LH", 0));
                EXPECT_EQ(p->rh, of(d, "RH", 0));
            } else if (d.section == "MEMBER") {
                ASSERT_LT(member, r.members.size());
                const ruvfea::MemberLine& mb = r.members[member++];
                EXPECT_EQ(mb.id, d.id);
                EXPECT_EQ(mb.n1, of(d, "N", 0));
                EXPECT_EQ(mb.n2, of(d, "N", 1));
            }
        }
        // The loop above fails when the reader has fewer region nodes, columns or members than
        // there are lines; these catch entries that no line accounts for.
        EXPECT_EQ(node, r.nodes.size());
        EXPECT_EQ(column, r.columns.size());
        EXPECT_EQ(member, r.members.size());
    }
}

// An element of the clean reading whose corners repeat a node.
bool RepeatsANode(const std::vector<ModelByGrammar>& models) {
    for (const ModelByGrammar& m : models)
        for (const DataLine& d : m.lines) {
            if (d.section != "PLANAR" || !d.fields.count("N"))
                continue;
            // A copy, because the sorting that brings equal numbers side by side must not disturb
            // the element's own order: 5, 6, 5 becomes 5, 5, 6.
            std::vector<double> n = d.fields.at("N");
            std::sort(n.begin(), n.end());
            if (std::adjacent_find(n.begin(), n.end()) != n.end())
                return true;
        }
    return false;
}

// A frame of a 2.4 m bay with a window and a 1.0 m solid pier, a column at
// its end, meshed coarsely: every kind of line of the writers, small.
std::string SmallModelText() {
    featest::Frame f;
    f.base = 100000;
    f.modelId = 100000;
    f.height = 2.8;
    // Longer than most bands, so nearly all the cuts come from the window. Its panel has 3 by 3
    // cells less the opening, that is 8 elements, and the solid pier has 3.
    f.meshLength = 1.5;
    featest::Panel window;
    window.length = 2.4;
    window.hasOpening = true;
    // Leaves piers of 0.9 m and 0.6 m beside the window and 0.4 m of wall above it.
    window.opening = featest::Opening{0.9, 0.9, 0.9, 1.5};
    window.leftWall = 0;
    window.rightWall = 1;
    featest::Panel solid;
    solid.length = 1.0;
    solid.leftWall = 2;
    f.panels = {window, solid};
    f.sections = {featest::ColumnSection{0.24, 0.24}};
    // Joint 2 is the right end of the two panels, at 3.4 m.
    f.columns = {featest::Column{2, 0, {1.0, 0.0}}};
    f.smallWalls = {0, 1, 2};
    return featest::Header() + featest::WriteFrame(f) + featest::End();
}

TEST(FeaDamagedBytes, TheModelFileTakesOnlyWhatItsGrammarReads) {
    const std::string sound = SmallModelText();
    {
        // The undamaged text must be read without a warning, agree with the clean reading and be
        // solvable. Otherwise the refusals further down would prove nothing.
        ruvfea::ModelFile file;
        ASSERT_TRUE(ruvfea::ParseModelText(sound, file));
        ASSERT_TRUE(file.warnings.empty());
        std::vector<ModelByGrammar> byGrammar;
        ASSERT_TRUE(ModelTextByGrammar(sound, byGrammar));
        ExpectSameModels(file.models, byGrammar);
        ASSERT_TRUE(ruvfea::SolveModel(file.models[0]).solved);
    }
    const std::vector<bool> numberByte = ModelNumberBytes(sound);
    int refusedControls = 0, refusedRepeats = 0, taken = 0;
    for (const Damaged& d : testsupport::DamagedCopies(sound, 500, 500)) {
        SCOPED_TRACE((d.cut ? "cut at " : "byte replaced at ") + std::to_string(d.at) + " by " +
                     std::to_string(static_cast<unsigned char>(d.to)));
        ruvfea::ModelFile file;
        const bool read = ruvfea::ParseModelText(d.text, file);
        // The parser can return true and still have left out a line, which it reports as a warning
        // and in the model's damaged count. Only a copy with neither counts as taken.
        const bool accepted = read && file.warnings.empty() &&
                              std::all_of(file.models.begin(), file.models.end(),
                                          [](const ruvfea::Model& m) { return m.damaged == 0; });
        // A newline is left out because it splits the line instead of standing inside a number,
        // and both halves may still be readable.
        if (!d.cut && numberByte[d.at] && testsupport::IsControlByte(d.to) && d.to != '\n') {
            EXPECT_FALSE(accepted) << d.text.substr(d.at > 40 ? d.at - 40 : 0, 80);
            refusedControls += accepted ? 0 : 1;
        }
        std::vector<ModelByGrammar> byGrammar;
        const bool clean = ModelTextByGrammar(d.text, byGrammar);
        // Changing one digit can turn a corner into another of the same element, 100002 into
        // 100001 for example. Each number is then still sound by the grammar, so this has to be
        // tested apart from it.
        if (clean && RepeatsANode(byGrammar)) {
            EXPECT_FALSE(accepted);
            refusedRepeats += accepted ? 0 : 1;
        }
        if (!accepted)
            continue;
        ++taken;
        ASSERT_TRUE(clean) << d.text.substr(d.at > 40 ? d.at - 40 : 0, 80);
        ExpectSameModels(file.models, byGrammar);
    }
    EXPECT_GT(refusedControls, 40);
    // Shows that at least one copy did produce a repeated corner, so the check above was not idle.
    EXPECT_GT(refusedRepeats, 0);
    EXPECT_GT(taken, 20);
}

// A model's numbers and elements as damage leaves them: a NUL or a control
// byte inside or beside a number, a vertical tab as a blank, an exponent
// beyond any double, a corner given twice; each refuses its line.
TEST(FeaDamagedBytes, TheModelFileRefusesTheNumbersOfItsDamage) {
    const std::string sound = SmallModelText();
    // Finds the second line of the first wall element. The position is that of the line break
    // before it, which is also the end of the element's first line.
    const size_t at = sound.find("\nM=100001 H=0.2400");
    ASSERT_NE(at, std::string::npos);
    // The element's first line, whose line end `at` is.
    const int line = static_cast<int>(std::count(sound.begin(), sound.begin() + static_cast<long>(at), '\n')) + 1;
    // The search starts one byte before the break at that position, so it finds the one that ends
    // the previous line.
    const size_t elementLine = sound.rfind('\n', at - 1) + 1;
    const std::string element = sound.substr(elementLine, at - elementLine);  // "1 T=S N=a,b,c,d, &"
    const std::string nodeList = element.substr(element.find("N=") + 2);
    const auto nodes = testsupport::SplitAt(nodeList, ',');  // views into nodeList
    ASSERT_GE(nodes.size(), 4u);
    const std::string n1(nodes[0]), n2(nodes[1]), n3(nodes[2]);
    // The NUL case states its length of 16 so that the NUL is kept. The literal with \x01 is split
    // in two because the escape would otherwise take in the 0 after it. The last three cases
    // repeat a corner: the first and last of four, the last two of four, and one in a triangle.
    const struct {
        std::string element;  // the element line
        std::string more;     // its second line
        bool taken;
    } cases[] = {
        {element, "M=100001 H=0.2400", true},
        {element, "M=100001 H=0.24e0", true},
        {element, "M=100001 H=+.24", true},
        {element, std::string("M=100001 H=0.24\0", 16), false},
        {element, "M=100001 H=0.2\x01" "0", false},
        {element, "M=100001 H=0.2400\t", false},
        {element, "M=100001\tH=0.2400", false},
        {element, "M=100001 H=0.e4828153", false},
        {element, "M=100001 H=0x1p-2", false},
        {"1 T=S N=" + n1 + ",\v" + n2 + "," + n3 + "," + n1 + ", &", "M=100001 H=0.2400", false},
        {"1 T=S N=" + n1 + "," + n2 + "," + n3 + "," + n3 + ", &", "M=100001 H=0.2400", false},
        {"1 T=S N=" + n1 + "," + n2 + "," + n1 + ", &", "M=100001 H=0.2400", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.element + " | " + c.more);
        std::string text = sound;
        // The 17 is the length of "M=100001 H=0.2400". Both lines of the element are replaced but
        // not the break after them, so the line numbers of the text stay as they were.
        text.replace(elementLine, at + 1 + 17 - elementLine, c.element + "\n" + c.more);
        ruvfea::ModelFile file;
        // A spoilt element does not fail the whole text: the model is still there, and the damage
        // shows in the warnings and the count.
        ASSERT_TRUE(ruvfea::ParseModelText(text, file));
        ASSERT_EQ(file.models.size(), 1u);
        if (c.taken) {
            EXPECT_TRUE(file.warnings.empty());
            EXPECT_EQ(file.models[0].damaged, 0);
            continue;
        }
        // Must hold before the first warning is read below.
        ASSERT_FALSE(file.warnings.empty());
        EXPECT_EQ(file.warnings[0].line, line);  // the element is named by its first line
        EXPECT_GT(file.models[0].damaged, 0);
    }
}

}  // namespace
