// Reading the text model file: keyword lines "*NAME", data lines of an
// optional leading number and KEY=v1,v2,... fields.
//
// A building's model file runs to hundreds of megabytes, so it is read in
// chunks and each line is taken where it lies in the chunk: fields are views
// into the line, numbers are read by the strict grammar of
// win/plain_number.h, and a model block is handed on (ModelSink) as soon as
// it is read whole. Only a line continued with "&" is copied, into one
// buffer that every such line reuses.
#include <fea/solver.h>
#include <win/plain_number.h>

#include "shown_text.h"

#include "id_index.h"

#include <algorithm>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <deque>
#include <exception>
#include <initializer_list>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <system_error>
#include <thread>

namespace ruvfea {
namespace {

// The one blank of the file: the writers separate tokens by spaces and
// nothing else. Any other blank or control byte is part of its token, where
// no number, key or keyword takes it.
bool IsBlank(char c) { return c == ' '; }

bool IsControl(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x20 || u == 0x7f;
}

std::string_view Trim(std::string_view s) {
    while (!s.empty() && IsBlank(s.front()))
        s.remove_prefix(1);
    while (!s.empty() && IsBlank(s.back()))
        s.remove_suffix(1);
    return s;
}

char Upper(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c; }

// Every number of the file is finite and within this magnitude; the fields
// have narrower ranges of their own (coordinates, moduli, thicknesses).
constexpr double kMaxMagnitude = 1.0e15;

// A data line's leading number, read whole by the numbers' grammar
// (win/plain_number.h): 1 within 0..2147483647, 0 not a whole integer, -1
// whole but out of range.
int WholeId(std::string_view tok, int& id) {
    long long v = 0;
    switch (plainnum::Integer(tok, v)) {
    case plainnum::Scan::kNoNumber:
        return 0;
    case plainnum::Scan::kOutOfRange:
        return -1;
    case plainnum::Scan::kNumber:
        break;
    }
    if (v < 0 || v > 2147483647LL)
        return -1;
    id = static_cast<int>(v);
    return 1;
}

// The values of one field: a view into the line's list of numbers.
class Values {
public:
    Values() = default;
    Values(const double* p, size_t n) : m_p(p), m_n(n) {}
    size_t size() const { return m_n; }
    bool empty() const { return m_n == 0; }
    // 0 past the end (a field read with fewer values than asked for).
    double operator[](size_t i) const { return i < m_n && m_p ? m_p[i] : 0.0; }
    const double* begin() const { return m_p; }
    const double* end() const { return m_p + m_n; }

private:
    const double* m_p = nullptr;
    size_t m_n = 0;
};

// A data line: a leading number (when the first token holds no '=') and its
// KEY=values fields. One object serves every line: its lists keep their
// room from line to line.
struct DataLine {
    struct Field {
        std::string key;        // upper case
        std::string_view text;  // the raw value text, a view into the line
        size_t first = 0, last = 0;  // its numbers in `numbers`
    };
    bool hasId = false;
    int id = 0;
    std::vector<Field> fields;
    size_t used = 0;
    std::vector<double> numbers;

    void Clear() {
        hasId = false;
        id = 0;
        used = 0;
        numbers.clear();
    }
    const Field* Find(std::string_view key) const {
        for (size_t i = 0; i < used; ++i)
            if (fields[i].key == key)
                return &fields[i];
        return nullptr;
    }
    bool Has(std::string_view key) const { return Find(key) != nullptr; }
    Values Of(std::string_view key) const {
        const Field* f = Find(key);
        return f ? Values(numbers.data() + f->first, f->last - f->first) : Values();
    }
    Field& Add() {
        if (used == fields.size())
            fields.emplace_back();
        Field& f = fields[used++];
        f.key.clear();
        f.text = {};
        f.first = f.last = numbers.size();
        return f;
    }
};

// Comma-separated numbers, each read whole by the numbers' grammar
// (win/plain_number.h) and finite; empty items (a trailing comma before a
// continued line) are no items. false with why set at the first item that
// is no such number.
bool Numbers(std::string_view s, std::string_view key, std::vector<double>& v, std::wstring& why) {
    size_t pos = 0;
    while (pos <= s.size()) {
        size_t comma = s.find(',', pos);
        if (comma == std::string_view::npos)
            comma = s.size();
        const std::string_view t = Trim(s.substr(pos, comma - pos));
        pos = comma + 1;
        if (t.empty())
            continue;
        double d = 0.0;
        const plainnum::Scan read = plainnum::Real(t, d);
        if (read == plainnum::Scan::kNoNumber) {
            why = L"字段" + Shown(key) + L"的值“" + Shown(t) + L"”不是完整的数值";
            return false;
        }
        if (read == plainnum::Scan::kOutOfRange || std::fabs(d) > kMaxMagnitude) {
            why = L"字段" + Shown(key) + L"的值“" + Shown(t) + L"”超出范围";
            return false;
        }
        v.push_back(d);
    }
    return true;
}

// The only field whose value is a word, not numbers.
bool IsWordKey(std::string_view key) { return key == "T"; }

// The blank-separated tokens of a line, as a stream would read them.
class Tokens {
public:
    explicit Tokens(std::string_view line) : m_line(line) {}
    bool Next(std::string_view& tok) {
        while (m_pos < m_line.size() && IsBlank(m_line[m_pos]))
            ++m_pos;
        if (m_pos >= m_line.size())
            return false;
        const size_t start = m_pos;
        while (m_pos < m_line.size() && !IsBlank(m_line[m_pos]))
            ++m_pos;
        tok = m_line.substr(start, m_pos - start);
        return true;
    }

private:
    std::string_view m_line;
    size_t m_pos = 0;
};

bool ParseData(std::string_view line, DataLine& out, std::wstring& why) {
    out.Clear();
    // A control byte (a NUL, a tab, a vertical tab, a carriage return within
    // the line) is no part of any field the writers write.
    if (std::any_of(line.begin(), line.end(), IsControl)) {
        why = L"含有控制字符：“" + Shown(line) + L"”";
        return false;
    }
    Tokens tokens(line);
    std::string_view tok;
    bool first = true;
    DataLine::Field* last = nullptr;  // the field a value list broken by a blank continues
    while (tokens.Next(tok)) {
        const size_t eq = tok.find('=');
        if (eq == std::string_view::npos) {
            if (first) {
                const int read = WholeId(tok, out.id);
                if (read == 0) {
                    why = L"编号“" + Shown(tok) + L"”不是完整的整数";
                    return false;
                }
                if (read < 0) {
                    why = L"编号“" + Shown(tok) + L"”超出范围";
                    return false;
                }
                out.hasId = true;
            } else if (last && !IsWordKey(last->key)) {
                // "N=1,2, 3": a value list broken by a blank.
                if (!Numbers(tok, last->key, out.numbers, why))
                    return false;
                last->last = out.numbers.size();
            } else {
                why = L"无法识别“" + Shown(tok) + L"”";
                return false;
            }
        } else {
            const std::string_view keyText = tok.substr(0, eq);
            bool given = false;
            for (size_t i = 0; i < out.used && !given; ++i) {
                const std::string& k = out.fields[i].key;
                given = k.size() == keyText.size() &&
                        std::equal(k.begin(), k.end(), keyText.begin(), [](char a, char b) { return a == Upper(b); });
            }
            if (keyText.empty() || given) {
                why = L"字段“" + Shown(tok) + L"”无名或重复";
                return false;
            }
            DataLine::Field& f = out.Add();
            for (char c : keyText)
                f.key.push_back(Upper(c));
            f.text = tok.substr(eq + 1);
            if (!IsWordKey(f.key) && !Numbers(f.text, f.key, out.numbers, why))
                return false;
            f.last = out.numbers.size();
            last = &f;
        }
        first = false;
    }
    return true;
}

// A number that names something (node, material, section, member): a whole
// number within the int range.
bool AsInt(double d, int& out) {
    if (!(d >= 0.0 && d <= 2147483647.0) || d != std::floor(d))
        return false;
    out = static_cast<int>(d);
    return true;
}

// The number fields of a line that name something, each a whole number.
bool IntFields(const DataLine& d, std::initializer_list<const char*> keys, std::wstring& why) {
    int unused = 0;
    for (const char* k : keys)
        for (double v : d.Of(k))
            if (!AsInt(v, unused)) {
                why = L"字段" + Shown(k) + L"的值不是非负整数";
                return false;
            }
    return true;
}

// A data line read ahead of the reader, on another thread: what ParseData
// and the name fields' check give, which depend on the line alone.
struct PreparedLine {
    bool ok = false;
    std::wstring why;
    DataLine data;
};

// Reads ahead what a data line gives, as the reader's Data would.
void Prepare(std::string_view line, PreparedLine& out) {
    out.why.clear();
    out.ok = ParseData(line, out.data, out.why) && IntFields(out.data, {"N", "M", "SEC", "LID", "RID"}, out.why);
}

int IntOf(double d) {
    int v = 0;
    AsInt(d, v);
    return v;
}

// Region and part coordinates lie within 100 km of the origin (the mesher's
// bound of its input); a thickness is above 0 and at most 10 m.
constexpr double kMaxCoordinate = 1.0e5;
constexpr double kMaxThickness = 10.0;

enum class Sec { None, Header, Section, Material, Node, Top, Bottom, Frame, PartHead, PartNode, OutNode, Planar,
                 Corner, Hole, WCol, Member, Unknown };

// The references of a model read whole: every element, link, column, wall
// key and support names what the model gives.
template <class Warn>
void CheckReferences(const Model& m, Warn&& warn) {
    IdIndex members;
    members.Build(m.members.size(), [&](size_t i) { return m.members[i].id; });
    IdIndex region;
    region.Build(m.nodes.size(), [&](size_t i) { return m.nodes[i].id; });
    auto num = [](int v) { return std::to_wstring(v); };
    IdIndex nodes;
    std::vector<int> distinct;
    for (const Part& p : m.parts) {
        nodes.Build(p.nodes.size(), [&](size_t i) { return p.nodes[i].id; });
        for (const auto& [from, to] : p.outNodes)
            if (!region.Has(to)) {
                const auto line = p.outLines.find(from);
                warn(line != p.outLines.end() ? line->second : 0, L"连接的区域结点" + num(to) + L"不存在");
            }
        for (const PlanarElem& e : p.elems) {
            distinct.clear();
            bool missing = false;
            for (int n : e.nodes) {
                if (!nodes.Has(n)) {
                    warn(e.line, L"单元" + num(e.id) + L"的结点" + num(n) + L"不存在");
                    missing = true;
                    break;
                }
                if (std::find(distinct.begin(), distinct.end(), n) == distinct.end())
                    distinct.push_back(n);
            }
            if (!missing && distinct.size() != 3 && distinct.size() != 4)
                warn(e.line, L"单元" + num(e.id) + L"不是3或4个不同的结点");
            if (!m.materials.count(e.mat))
                warn(e.line, L"单元" + num(e.id) + L"的材料" + num(e.mat) + L"不存在");
        }
        for (int key : {p.lid, p.rid})
            if (key > 0 && !members.Has(key))
                warn(p.wcolLine, L"墙号" + num(key) + L"没有对应的构件");
    }
    for (const ColumnLine& c : m.columns) {
        for (int n : {c.n1, c.n2})
            if (!region.Has(n))
                warn(c.line, L"柱" + num(c.id) + L"的结点" + num(n) + L"不存在");
        if (!m.materials.count(c.mat))
            warn(c.line, L"柱" + num(c.id) + L"的材料" + num(c.mat) + L"不存在");
        if (!m.sections.count(c.sec))
            warn(c.line, L"柱" + num(c.id) + L"的截面" + num(c.sec) + L"不存在");
    }
    for (const auto* list : {&m.topLines, &m.bottomLines})
        for (const auto& [n, line] : *list)
            if (!region.Has(n))
                warn(line, (list == &m.topLines ? L"顶部结点" : L"底部结点") + num(n) + L"不存在");
}

// Physical lines into logical ones: a line that ends with "&" goes on in the
// next, joined with a blank; blank lines count but are not given. `emit`
// takes each logical line with the number of its first physical line.
template <class Emit>
class LineJoiner {
public:
    explicit LineJoiner(Emit emit) : m_emit(std::move(emit)) {}

    void Physical(std::string_view raw) {
        ++m_number;
        // Lines end in LF, or in CR LF when the first line does (as a
        // text-mode writer ends them): in a file of LF lines a CR before
        // the LF of a line that holds more than blanks is a byte of its
        // line, a control byte that refuses it.
        if (m_number == 1)
            m_crlf = !raw.empty() && raw.back() == '\r';
        if (!raw.empty() && raw.back() == '\r' && (m_crlf || Trim(raw.substr(0, raw.size() - 1)).empty()))
            raw.remove_suffix(1);  // a line end, or a blank line's
        raw = Trim(raw);
        if (!raw.empty())
            m_lastLine = m_number;
        const bool more = !raw.empty() && raw.back() == '&';
        if (more)
            raw.remove_suffix(1);
        if (!m_continuing) {
            if (!more) {
                m_emit(m_number, raw);
                return;
            }
            m_pending.assign(raw);
            m_pendingLine = m_number;
        } else {
            m_pending.push_back(' ');
            m_pending.append(raw);
        }
        m_continuing = more;
        if (!m_continuing)
            m_emit(m_pendingLine, std::string_view(m_pending));
    }
    // After the last line: a continued line still open is a line.
    void End() {
        if (m_continuing)
            m_emit(m_pendingLine, std::string_view(m_pending));
        m_continuing = false;
    }
    // The last physical line that is not blank, 0 before any.
    int LastLine() const { return m_lastLine; }

private:
    Emit m_emit;
    int m_number = 0;  // physical lines read
    bool m_crlf = false;  // the first line ends in CR LF
    int m_lastLine = 0;
    bool m_continuing = false;
    std::string m_pending;  // a line continued with "&", joined
    int m_pendingLine = 0;
};

// The reader of one model file: physical lines in, models out. Warnings
// keep the order in which a reader of the whole text would give them: the
// refused lines in file order, then the model IDs given twice, then the
// references of each model read whole (checked as each block ends, held
// back until the file is read).
class Reader {
public:
    Reader(ModelFile& out, const ModelSink& sink) : m_out(out), m_sink(sink) { m_out = ModelFile(); }

    // One line of the file without its "\n".
    void Physical(std::string_view raw) {
        m_lines.Physical(raw);
        m_lastLine = m_lines.LastLine();
    }

    // After the last line: false when the text held no keyword line, or
    // when it does not end with its end line *END (a file cut short: at a
    // line end a cut leaves every line it keeps whole, and the models
    // after the cut would be missing without a word).
    bool End(std::string* error) {
        m_lines.End();
        if (!m_sawKeyword) {
            EndBlock();
            if (error)
                *error = "no keyword line: not a model file";
            return false;
        }
        if (m_endLine == 0) {
            // Nothing of a cut file is taken: the model the cut fell in is
            // not solved, and those after it are missing.
            m_out.models.clear();
            m_out.warnings.clear();
            m_out.cutShort = std::max(m_lastLine, 1);
            if (error)
                *error = "the file ends at line " + std::to_string(m_out.cutShort) +
                         " without its end line *END: it is cut short";
            return false;
        }
        // A model's ID names it to the caller: two models of one ID are both
        // taken as damaged, since the caller could not tell which is whose.
        std::vector<char> twice(m_out.models.size(), 0);
        std::map<int, int> firstOfId;
        for (size_t i = 0; i < m_out.models.size(); ++i) {
            const Model& m = m_out.models[i];
            if (m.id < 1)
                continue;
            auto [it, fresh] = firstOfId.emplace(m.id, static_cast<int>(i));
            if (!fresh) {
                WarnIn(static_cast<int>(i), m.line, L"模型编号" + std::to_wstring(m.id) + L"重复");
                WarnIn(it->second, m_out.models[static_cast<size_t>(it->second)].line,
                       L"模型编号" + std::to_wstring(m.id) + L"重复");
                twice[i] = twice[static_cast<size_t>(it->second)] = 1;
            }
        }
        // References are checked in the models read whole: in a model that
        // already has a refused line they would only repeat its consequences
        // (every link to a refused node).
        for (auto& [model, warnings] : m_references) {
            if (twice[static_cast<size_t>(model)]) {
                m_out.models[static_cast<size_t>(model)].damaged -= static_cast<int>(warnings.size());
                continue;
            }
            for (LineWarning& w : warnings)
                if (m_out.warnings.size() < kMaxWarnings)
                    m_out.warnings.push_back(std::move(w));
        }
        return true;
    }

private:
    void WarnIn(int model, int line, std::wstring what) {
        if (model >= 0)
            ++m_out.models[static_cast<size_t>(model)].damaged;
        if (m_out.warnings.size() < kMaxWarnings)
            m_out.warnings.push_back(LineWarning{line, model, std::move(what)});
    }
    void Warn(int line, std::wstring what) { WarnIn(m_modelIdx, line, std::move(what)); }

    // A model block that the next *MODEL or the end line closes: a line
    // (its *ENDMODEL at least) is missing, so the model is refused.
    void CloseUnclosedModel() {
        if (m_modelIdx >= 0)
            Warn(m_model.line, L"模型没有以*ENDMODEL结束");
    }

    // The block of the current model is read: its references checked, then
    // the model handed on (or kept).
    void EndBlock() {
        if (m_modelIdx < 0)
            return;
        Model& header = m_out.models[static_cast<size_t>(m_modelIdx)];
        m_model.damaged = header.damaged;
        if (m_model.damaged == 0) {
            std::vector<LineWarning> found;
            int count = 0;
            CheckReferences(m_model, [&](int line, std::wstring what) {
                ++count;
                if (found.size() < kMaxWarnings)
                    found.push_back(LineWarning{line, m_modelIdx, std::move(what)});
            });
            if (count > 0) {
                m_model.damaged += count;
                m_references.emplace_back(m_modelIdx, std::move(found));
            }
        }
        if (m_sink) {
            m_sink(m_modelIdx, m_model);
            header.id = m_model.id;
            header.line = m_model.line;
            header.cp[0] = m_model.cp[0];
            header.cp[1] = m_model.cp[1];
            header.damaged = m_model.damaged;
        } else {
            header = std::move(m_model);
        }
        m_model = Model();
        m_modelIdx = -1;
        m_part = nullptr;
    }

public:
    // A logical line whose data line (if it is one) was read ahead.
    void Prepared(int lineNo, std::string_view line, const PreparedLine* pre) { Logical(lineNo, line, pre); }
    // The last line that is not blank, when the lines came read ahead.
    void SetLastLine(int line) { m_lastLine = line; }

private:
    void Logical(int lineNo, std::string_view line, const PreparedLine* pre = nullptr) {
        if (line.empty())
            return;
        if (m_endLine > 0) {
            // The file goes on after its end line: that was no end.
            WarnIn(-1, lineNo, L"结尾行*END之后还有内容");
            m_endLine = 0;
        }
        if (line[0] == '*') {
            Keyword(lineNo, line);
            return;
        }
        if (m_sec == Sec::Header || m_sec == Sec::Unknown)
            return;
        if (m_sec == Sec::None || m_modelIdx < 0) {
            Warn(lineNo, L"数据行不在任何数据段之内");
            return;
        }
        Data(lineNo, line, pre);
    }

    void Keyword(int lineNo, std::string_view line) {
        m_sawKeyword = true;
        std::string_view keyText = line.substr(1);
        std::string_view rest;
        const size_t sp = keyText.find(' ');
        if (sp != std::string_view::npos) {
            rest = keyText.substr(sp + 1);
            keyText = keyText.substr(0, sp);
        }
        std::string& key = m_key;
        key.clear();
        for (char c : keyText)
            key.push_back(Upper(c));
        if (key == "MODEL") {
            CloseUnclosedModel();
            EndBlock();
            m_out.models.emplace_back();
            m_modelIdx = static_cast<int>(m_out.models.size()) - 1;
            m_model.line = m_out.models.back().line = lineNo;
            m_part = nullptr;
            std::wstring why;
            int id = 0;
            if (!ParseData(rest, m_data, why)) {
                Warn(lineNo, why);
            } else if (m_data.Of("ID").size() != 1 || !AsInt(m_data.Of("ID")[0], id) || id < 1) {
                Warn(lineNo, L"模型行缺少有效的ID");
            } else if (!IntFields(m_data, {"CP"}, why)) {
                Warn(lineNo, why);
            } else {
                m_model.id = id;
                const Values cp = m_data.Of("CP");
                for (size_t i = 0; i < 2 && i < cp.size(); ++i)
                    m_model.cp[i] = IntOf(cp[i]);
            }
            m_sec = Sec::None;
            return;
        }
        if (key == "ENDMODEL" && rest.empty()) {
            EndBlock();
            m_sec = Sec::None;
            return;
        }
        if (key == "END" && rest.empty()) {
            CloseUnclosedModel();
            EndBlock();
            m_sec = Sec::None;
            m_endLine = lineNo;
            return;
        }
        if (key == "VERSION" || key == "PROJINFO" || key == "UNIT" || key == "STRUCTURE") {
            m_sec = Sec::Header;
            return;
        }
        if (m_modelIdx < 0) {
            Warn(lineNo, L"关键字*" + Shown(key) + L"不在模型之内");
            m_sec = Sec::Unknown;
            return;
        }
        if (!rest.empty()) {
            Warn(lineNo, L"关键字*" + Shown(key) + L"后有多余内容");
            m_sec = Sec::Unknown;
            return;
        }
        if (key == "PART") {
            m_model.parts.emplace_back();
            m_part = &m_model.parts.back();
            m_sec = Sec::PartHead;
        } else if (key == "ENDPART") {
            m_part = nullptr;
            m_sec = Sec::None;
        } else if (key == "SECTION") {
            m_sec = Sec::Section;
        } else if (key == "MATERIAL") {
            m_sec = Sec::Material;
        } else if (key == "NODE") {
            m_sec = m_part ? Sec::PartNode : Sec::Node;
        } else if (key == "TOPNODE") {
            m_sec = Sec::Top;
        } else if (key == "BOTNODE") {
            m_sec = Sec::Bottom;
        } else if (key == "FRAME") {
            m_sec = Sec::Frame;
        } else if (key == "OUTNODE" && m_part) {
            m_sec = Sec::OutNode;
        } else if (key == "PLANAR" && m_part) {
            m_sec = Sec::Planar;
        } else if (key == "CORNER" && m_part) {
            m_sec = Sec::Corner;
        } else if (key == "HOLE" && m_part) {
            m_sec = Sec::Hole;
        } else if (key == "WCOL" && m_part) {
            m_sec = Sec::WCol;
        } else if (key == "MEMBER") {
            m_part = nullptr;
            m_sec = Sec::Member;
        } else {
            Warn(lineNo, L"未知的关键字*" + Shown(key));
            m_sec = Sec::Unknown;
        }
    }

    void Data(int lineNo, std::string_view line, const PreparedLine* pre) {
        Model* const model = &m_model;
        Part* const part = m_part;
        const Sec sec = m_sec;
        if (sec == Sec::Top || sec == Sec::Bottom) {
            std::vector<double>& numbers = m_numbers;
            numbers.clear();
            std::wstring why;
            bool whole = Numbers(line, sec == Sec::Top ? "TOPNODE" : "BOTNODE", numbers, why);
            for (size_t i = 0; whole && i < numbers.size(); ++i) {
                int id = 0;
                whole = AsInt(numbers[i], id);
                if (!whole)
                    why = L"结点编号不是非负整数";
            }
            if (!whole) {
                Warn(lineNo, why);
                return;
            }
            auto& list = sec == Sec::Top ? model->top : model->bottom;
            auto& lines = sec == Sec::Top ? model->topLines : model->bottomLines;
            for (double v : numbers) {
                const int id = IntOf(v);
                list.push_back(id);
                lines.emplace_back(id, lineNo);
            }
            return;
        }
        std::wstring why;
        if (pre) {
            if (!pre->ok) {
                Warn(lineNo, pre->why);
                return;
            }
        } else if (!ParseData(line, m_data, why) || !IntFields(m_data, {"N", "M", "SEC", "LID", "RID"}, why)) {
            Warn(lineNo, why);
            return;
        }
        const DataLine& d = pre ? pre->data : m_data;
        const int id = d.id;
        auto first = [&](const char* k) { return d.Of(k).empty() ? 0.0 : d.Of(k)[0]; };
        switch (sec) {
        case Sec::Section: {
            const Values p = d.Of("P");
            const Values cm = d.Of("CM");
            if (!d.hasId || p.size() < 6) {
                Warn(lineNo, L"截面行缺少编号或6个P值");
                break;
            }
            if (!(p[0] > 0.0) || p[1] < 0.0 || p[2] < 0.0) {
                Warn(lineNo, L"截面面积不大于0或惯性矩为负");
                break;
            }
            Section s;
            s.A = p[0], s.I1 = p[1], s.I2 = p[2], s.J = p[3], s.kA1 = p[4], s.kA2 = p[5];
            if (cm.size() >= 3)
                s.len1 = cm[0], s.len2 = cm[1], s.I12 = cm[2];
            model->sections[id] = s;
            break;
        }
        case Sec::Material: {
            const Values p = d.Of("P");
            if (!d.hasId || p.size() < 2) {
                Warn(lineNo, L"材料行缺少编号或弹性模量、泊松比");
                break;
            }
            if (!(p[0] > 0.0) || !(p[1] >= 0.0 && p[1] < 0.5)) {
                Warn(lineNo, L"弹性模量不大于0或泊松比不在0到0.5之间");
                break;
            }
            model->materials[id] = Material{p[0], p[1]};
            break;
        }
        case Sec::Node:
        case Sec::PartNode: {
            const Values c = d.Of("C");
            if (!d.hasId || c.size() != 3) {
                Warn(lineNo, L"结点行缺少编号或3个坐标");
                break;
            }
            if (std::fabs(c[0]) > kMaxCoordinate || std::fabs(c[1]) > kMaxCoordinate ||
                std::fabs(c[2]) > kMaxCoordinate) {
                Warn(lineNo, L"结点坐标超出100 km");
                break;
            }
            if (sec == Sec::Node)
                model->nodes.push_back(RegionNode{id, c[0], c[1], c[2]});
            else
                part->nodes.push_back(PartNode{id, c[0], c[1]});
            break;
        }
        case Sec::Frame: {
            const Values n = d.Of("N");
            if (!d.hasId || n.size() != 2 || d.Of("M").size() != 1 || d.Of("SEC").size() != 1) {
                Warn(lineNo, L"柱行缺少编号、N=n1,n2、M或SEC");
                break;
            }
            const DataLine::Field* t = d.Find("T");
            if (t && t->text != "COLUMN") {
                Warn(lineNo, L"构件类型" + Shown(t->text) + L"不能计算");
                break;
            }
            ColumnLine col;
            col.id = id;
            col.line = lineNo;
            col.n1 = IntOf(n[0]);
            col.n2 = IntOf(n[1]);
            col.mat = IntOf(d.Of("M")[0]);
            col.sec = IntOf(d.Of("SEC")[0]);
            const Values dir = d.Of("DIR");
            for (size_t i = 0; i < 3 && i < dir.size(); ++i)
                col.dir[i] = dir[i];
            model->columns.push_back(col);
            break;
        }
        case Sec::PartHead:
            if (!d.hasId)
                Warn(lineNo, L"墙片行缺少编号");
            else
                part->id = id;
            break;
        case Sec::OutNode:
            if (!d.hasId || d.Of("N").size() != 1) {
                Warn(lineNo, L"连接结点行缺少编号或N");
            } else {
                // The links come in ascending order: the end is the place.
                part->outNodes.insert_or_assign(part->outNodes.end(), id, IntOf(d.Of("N")[0]));
                part->outLines.insert_or_assign(part->outLines.end(), id, lineNo);
            }
            break;
        case Sec::Planar: {
            PlanarElem e;
            e.id = id;
            e.line = lineNo;
            const Values n = d.Of("N");
            e.nodes.reserve(n.size());
            for (double v : n)
                e.nodes.push_back(IntOf(v));
            if (!d.hasId || e.nodes.empty() || d.Of("M").size() != 1 || d.Of("H").size() != 1) {
                Warn(lineNo, L"单元行缺少编号、N、M或H");
                break;
            }
            // A corner given twice makes a quadrilateral a triangle (or less)
            // of another shape: no writer repeats one.
            for (size_t i = 1; i < e.nodes.size(); ++i)
                if (std::find(e.nodes.begin(), e.nodes.begin() + static_cast<std::ptrdiff_t>(i), e.nodes[i]) !=
                    e.nodes.begin() + static_cast<std::ptrdiff_t>(i)) {
                    Warn(lineNo, L"单元" + std::to_wstring(id) + L"的结点" + std::to_wstring(e.nodes[i]) + L"重复");
                    return;
                }
            e.mat = IntOf(d.Of("M")[0]);
            e.thick = d.Of("H")[0];
            if (!(e.thick > 0.0 && e.thick <= kMaxThickness)) {
                Warn(lineNo, L"单元厚度不在0到10 m之间");
                break;
            }
            part->elems.push_back(std::move(e));
            break;
        }
        case Sec::Corner:
            part->corners.clear();
            for (double v : d.Of("N"))
                part->corners.push_back(IntOf(v));
            break;
        case Sec::Hole: {
            HoleLine h;
            h.id = id;
            for (double v : d.Of("N"))
                h.nodes.push_back(IntOf(v));
            const Values pos = d.Of("POS");
            if (!pos.empty() && pos.size() != 4) {
                Warn(lineNo, L"洞口行的POS不是4个值");
                break;
            }
            if (pos.size() == 4) {
                h.hasPos = true;
                for (int i = 0; i < 4; ++i)
                    h.pos[i] = pos[static_cast<size_t>(i)];
            }
            part->holes.push_back(std::move(h));
            break;
        }
        case Sec::WCol: {
            if (d.Of("LID").size() != 1 || d.Of("RID").size() != 1) {
                Warn(lineNo, L"墙号行缺少LID或RID");
                break;
            }
            part->lid = IntOf(first("LID"));
            part->rid = IntOf(first("RID"));
            part->lh = first("LH");
            part->rh = first("RH");
            part->wcolLine = lineNo;
            break;
        }
        case Sec::Member: {
            const Values n = d.Of("N");
            if (!d.hasId) {
                Warn(lineNo, L"构件行缺少编号");
                break;
            }
            model->members.push_back(
                MemberLine{id, n.size() > 0 ? IntOf(n[0]) : 0, n.size() > 1 ? IntOf(n[1]) : 0, lineNo});
            break;
        }
        default:
            break;
        }
    }

    ModelFile& m_out;
    const ModelSink& m_sink;
    // The file's physical lines joined into the logical ones Logical takes.
    struct ToLogical {
        Reader* reader;
        void operator()(int line, std::string_view text) const { reader->Logical(line, text); }
    };
    LineJoiner<ToLogical> m_lines{ToLogical{this}};
    int m_lastLine = 0;  // the last physical line that is not blank
    bool m_sawKeyword = false;
    int m_endLine = 0;  // the line of the end line *END, 0 before it (or when more follows)
    Sec m_sec = Sec::None;
    int m_modelIdx = -1;  // the model being read, -1 outside one
    Model m_model;
    Part* m_part = nullptr;
    std::vector<std::pair<int, std::vector<LineWarning>>> m_references;  // per model, held back
    DataLine m_data;
    std::vector<double> m_numbers;
    std::string m_key;
};

// Logical lines of the file, a batch at a time: the text of each (a line
// continued with "&" joined as the reader joins it), its number, and what
// its data line gives, read ahead.
struct LineBatch {
    struct Item {
        int line = 0;
        size_t at = 0, size = 0;
        bool prepared = false;
    };
    std::string text;
    std::vector<Item> items;
    std::vector<PreparedLine> prepared;  // by item; kept from batch to batch for their room
    bool last = false;        // no batch follows
    bool readFailed = false;  // the file could not be read on (after the items)
    bool ready = false;       // prepared (or nothing to prepare)
    std::exception_ptr failure;  // of its preparing
    int lastLine = 0;         // with `last`: the last line that is not blank

    void Clear() {
        text.clear();
        items.clear();
        last = readFailed = ready = false;
        failure = nullptr;
        lastLine = 0;
    }
    void Add(int line, std::string_view logical) {
        items.push_back(Item{line, text.size(), logical.size(), false});
        text.append(logical);
    }
    // Reads ahead every data line of the batch.
    void Prepare() {
        if (prepared.size() < items.size())
            prepared.resize(items.size());
        for (size_t k = 0; k < items.size(); ++k) {
            const std::string_view line(text.data() + items[k].at, items[k].size);
            items[k].prepared = !line.empty() && line[0] != '*';
            if (items[k].prepared)
                ruvfea::Prepare(line, prepared[k]);
        }
    }
};

// Batches between the thread that reads the file ahead, the threads that
// read its data lines, and the reader: each batch is split into lines by
// the first, prepared by one of the others (batches side by side), and
// taken by the reader in file order once prepared; empty ones go back for
// reuse.
class BatchQueue {
public:
    static constexpr size_t kLines = 4096;
    struct Stopped {};

    // preparers: how many threads may prepare the batches.
    explicit BatchQueue(unsigned preparers) {
        const size_t batches = 4 + 2 * size_t{preparers};
        for (size_t i = 0; i < batches; ++i) {
            m_store.push_back(std::make_unique<LineBatch>());
            m_free.push_back(m_store.back().get());
        }
    }

    // How many threads do prepare the batches, before the first is split (0:
    // the thread that splits them prepares each one itself).
    void SetPreparers(unsigned preparers) { m_preparers = preparers; }

    LineBatch* TakeFree() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return m_stopped || !m_free.empty(); });
        if (m_stopped)
            throw Stopped();
        LineBatch* b = m_free.back();
        m_free.pop_back();
        b->Clear();
        return b;
    }
    // A batch split into lines; it goes to the reader once prepared.
    void PutSplit(LineBatch* b) {
        if (m_preparers == 0)
            b->Prepare();
        std::lock_guard<std::mutex> lock(m_mutex);
        b->ready = m_preparers == 0;
        m_full.push_back(b);
        if (!b->ready)
            m_unprepared.push_back(b);
        m_changed.notify_all();
    }
    // A batch that says the file could not be read on, or that reading ahead
    // failed: the last one, nothing of it to prepare.
    void PutEnd(LineBatch* b) {
        std::lock_guard<std::mutex> lock(m_mutex);
        b->ready = true;
        m_full.push_back(b);
        m_changed.notify_all();
    }
    // The work of a preparing thread, until the reader stops or every batch
    // is split and prepared.
    void Prepare() {
        for (;;) {
            LineBatch* b = nullptr;
            {
                std::unique_lock<std::mutex> lock(m_mutex);
                m_changed.wait(lock, [&] { return m_stopped || m_splitDone || !m_unprepared.empty(); });
                if (m_stopped || m_unprepared.empty())
                    return;
                b = m_unprepared.front();
                m_unprepared.pop_front();
            }
            try {
                b->Prepare();
            } catch (...) {
                b->failure = std::current_exception();
            }
            std::lock_guard<std::mutex> lock(m_mutex);
            b->ready = true;
            m_changed.notify_all();
        }
    }
    LineBatch* TakeFull() {
        std::unique_lock<std::mutex> lock(m_mutex);
        m_changed.wait(lock, [&] { return !m_full.empty() && m_full.front()->ready; });
        LineBatch* b = m_full.front();
        m_full.pop_front();
        return b;
    }
    void PutFree(LineBatch* b) {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_free.push_back(b);
        m_changed.notify_all();
    }
    // No more batches will be split (the file is read, or reading failed).
    void EndSplitting() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_splitDone = true;
        m_changed.notify_all();
    }
    void Stop() {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_stopped = true;
        m_changed.notify_all();
    }

private:
    unsigned m_preparers = 0;
    std::mutex m_mutex;
    std::condition_variable m_changed;
    std::vector<std::unique_ptr<LineBatch>> m_store;
    std::vector<LineBatch*> m_free;
    std::deque<LineBatch*> m_full;        // in file order, prepared or not
    std::deque<LineBatch*> m_unprepared;  // in file order
    bool m_splitDone = false;             // no more batches will be split
    bool m_stopped = false;
};

// Reads the file in chunks of 4 MiB into batches of logical lines; the last
// batch says how the file ended.
void ReadAhead(std::FILE* file, BatchQueue& queue) {
    constexpr size_t kChunk = size_t{4} << 20;
    std::vector<char> buf(kChunk);
    size_t filled = 0;
    LineBatch* batch = queue.TakeFree();
    LineJoiner joiner([&batch](int line, std::string_view text) { batch->Add(line, text); });
    auto full = [&] {
        if (batch->items.size() < BatchQueue::kLines)
            return;
        queue.PutSplit(batch);
        batch = queue.TakeFree();
    };
    for (;;) {
        const size_t got = std::fread(buf.data() + filled, 1, buf.size() - filled, file);
        if (got == 0) {
            if (std::ferror(file)) {
                batch->readFailed = true;
                batch->last = true;
                queue.PutSplit(batch);
                return;
            }
            joiner.Physical(std::string_view(buf.data(), filled));
            break;
        }
        filled += got;
        const std::string_view chunk(buf.data(), filled);
        size_t pos = 0;
        for (size_t end; (end = chunk.find('\n', pos)) != std::string_view::npos; pos = end + 1) {
            joiner.Physical(chunk.substr(pos, end - pos));
            full();
        }
        filled -= pos;
        std::copy(buf.begin() + static_cast<std::ptrdiff_t>(pos), buf.begin() + static_cast<std::ptrdiff_t>(pos + filled),
                  buf.begin());
        if (filled == buf.size())
            buf.resize(2 * buf.size());
    }
    joiner.End();
    batch->last = true;
    batch->lastLine = joiner.LastLine();
    queue.PutSplit(batch);
}

// How many threads read the data lines of the batches: the reading of the
// numbers is most of the reading, and the reader (which builds the models)
// keeps up with about three.
unsigned Preparers() {
    const unsigned cores = std::thread::hardware_concurrency();
    return cores >= 4 ? 3 : cores >= 2 ? 1 : 0;
}

}  // namespace

bool ParseModelText(std::string_view text, ModelFile& out, std::string* error, const ModelSink& sink) {
    Reader reader(out, sink);
    size_t pos = 0;
    for (;;) {
        const size_t end = text.find('\n', pos);
        if (end == std::string_view::npos) {
            // The last line, empty after a final line end.
            reader.Physical(text.substr(pos));
            break;
        }
        reader.Physical(text.substr(pos, end - pos));
        pos = end + 1;
    }
    return reader.End(error);
}

bool ReadModelFile(const std::filesystem::path& path, ModelFile& out, std::string* error, const ModelSink& sink) {
    out = ModelFile();
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "rb"), &std::fclose);
    if (!file) {
        if (error)
            *error = "cannot open " + path.string();
        return false;
    }
    // The file is read ahead: a thread splits and joins its lines into
    // batches (ReadAhead), others read each batch's data lines, fields and
    // numbers, side by side, while this one takes the batches in file order
    // through the reader, which builds the models and hands them on. The
    // reader sees the same lines, numbers and fields as when it reads the
    // file itself.
    BatchQueue queue(Preparers());
    std::vector<std::thread> threads;  // the preparing ones, then the one that splits
    std::exception_ptr aheadFailure;
    struct Join {
        BatchQueue& queue;
        std::vector<std::thread>& threads;
        ~Join() {
            queue.Stop();
            for (std::thread& t : threads)
                t.join();
        }
    } join{queue, threads};
    try {
        for (unsigned i = 0, n = Preparers(); i < n; ++i)
            threads.emplace_back([&queue] { queue.Prepare(); });
    } catch (const std::system_error&) {
        // Fewer threads from the system: those started prepare (none: the
        // thread that splits the batches does).
    }
    queue.SetPreparers(static_cast<unsigned>(threads.size()));
    threads.emplace_back([&] {
        try {
            ReadAhead(file.get(), queue);
            queue.EndSplitting();
            return;
        } catch (const BatchQueue::Stopped&) {
            return;  // the reader stopped
        } catch (...) {
            aheadFailure = std::current_exception();
        }
        queue.EndSplitting();
        // Out of memory reading ahead: the reader is told at the end.
        LineBatch* last = nullptr;
        try {
            last = queue.TakeFree();
        } catch (const BatchQueue::Stopped&) {
            return;
        }
        last->last = true;
        queue.PutEnd(last);
    });
    Reader reader(out, sink);
    for (;;) {
        LineBatch* batch = queue.TakeFull();
        if (batch->failure)
            std::rethrow_exception(batch->failure);
        for (size_t k = 0; k < batch->items.size(); ++k) {
            const LineBatch::Item& item = batch->items[k];
            reader.Prepared(item.line, std::string_view(batch->text.data() + item.at, item.size),
                            item.prepared ? &batch->prepared[k] : nullptr);
        }
        const bool last = batch->last, readFailed = batch->readFailed;
        const int lastLine = batch->lastLine;
        queue.PutFree(batch);
        if (!last)
            continue;
        if (aheadFailure)
            std::rethrow_exception(aheadFailure);
        if (readFailed) {
            if (error)
                *error = "cannot read " + path.string();
            out = ModelFile();
            return false;
        }
        reader.SetLastLine(lastLine);
        break;
    }
    return reader.End(error);
}

}  // namespace ruvfea
