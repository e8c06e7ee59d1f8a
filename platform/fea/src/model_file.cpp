// Reading the text model file: keyword lines "*NAME", data lines of an
// optional leading number and KEY=v1,v2,... fields.
#include <fea/solver.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <fstream>
#include <initializer_list>
#include <set>
#include <sstream>

namespace ruvfea {
namespace {

std::string_view Trim(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front())))
        s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back())))
        s.remove_suffix(1);
    return s;
}

// The logical lines: CR LF or LF, "&" at a line's end joins the next line.
std::vector<std::pair<int, std::string>> LogicalLines(std::string_view text) {
    std::vector<std::pair<int, std::string>> lines;
    std::string pending;
    int pendingLine = 0;
    bool continuing = false;
    int number = 0;
    size_t pos = 0;
    while (pos <= text.size()) {
        size_t end = text.find('\n', pos);
        if (end == std::string_view::npos)
            end = text.size();
        std::string_view raw = Trim(text.substr(pos, end - pos));
        ++number;
        pos = end + 1;
        const bool more = !raw.empty() && raw.back() == '&';
        if (more)
            raw.remove_suffix(1);
        if (!continuing) {
            pending.assign(raw);
            pendingLine = number;
        } else {
            pending.push_back(' ');
            pending.append(raw);
        }
        continuing = more;
        if (!continuing) {
            lines.emplace_back(pendingLine, pending);
            pending.clear();
        }
        if (end == text.size())
            break;
    }
    if (continuing)
        lines.emplace_back(pendingLine, pending);
    return lines;
}

// What a refused line held, for its message: printable ASCII as it is, any
// other byte as '?', at most 40 characters.
std::wstring Shown(std::string_view s) {
    std::wstring w;
    for (char c : s.substr(0, 40))
        w.push_back(c >= 0x20 && c < 0x7f ? static_cast<wchar_t>(c) : L'?');
    if (s.size() > 40)
        w += L"...";
    return w;
}

// A data line: a leading number (when the first token holds no '=') and its
// KEY=values fields.
struct DataLine {
    bool hasId = false;
    int id = 0;
    std::map<std::string, std::vector<double>> fields;
    std::map<std::string, std::string> words;  // the raw value text of each field

    bool Has(const char* key) const { return fields.count(key) != 0; }
    const std::vector<double>& Values(const char* key) const {
        static const std::vector<double> none;
        auto it = fields.find(key);
        return it == fields.end() ? none : it->second;
    }
};

// Every number of the file is finite and within this magnitude; the fields
// have narrower ranges of their own (coordinates, moduli, thicknesses).
constexpr double kMaxMagnitude = 1.0e15;

// One number read whole: strtod must end at the end of the item.
bool WholeNumber(std::string_view item, double& d) {
    const std::string tmp(item);
    char* stop = nullptr;
    d = std::strtod(tmp.c_str(), &stop);
    return stop != tmp.c_str() && *stop == '\0';
}

// Comma-separated numbers, each read whole and finite; empty items (a
// trailing comma before a continued line) are no items. false with why set
// at the first item that is no such number.
bool Numbers(std::string_view s, const std::string& key, std::vector<double>& v, std::wstring& why) {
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
        if (!WholeNumber(t, d)) {
            why = L"字段" + Shown(key) + L"的值“" + Shown(t) + L"”不是完整的数值";
            return false;
        }
        if (!std::isfinite(d) || std::fabs(d) > kMaxMagnitude) {
            why = L"字段" + Shown(key) + L"的值“" + Shown(t) + L"”超出范围";
            return false;
        }
        v.push_back(d);
    }
    return true;
}

// The only field whose value is a word, not numbers.
bool IsWordKey(const std::string& key) { return key == "T"; }

bool ParseData(const std::string& line, DataLine& out, std::wstring& why) {
    std::istringstream in(line);
    std::string tok;
    bool first = true;
    std::string lastKey;
    while (in >> tok) {
        const size_t eq = tok.find('=');
        if (eq == std::string::npos) {
            if (first) {
                char* stop = nullptr;
                errno = 0;
                const long id = std::strtol(tok.c_str(), &stop, 10);
                if (stop == tok.c_str() || *stop != '\0') {
                    why = L"编号“" + Shown(tok) + L"”不是完整的整数";
                    return false;
                }
                if (errno == ERANGE || id < 0 || id > 2147483647L) {
                    why = L"编号“" + Shown(tok) + L"”超出范围";
                    return false;
                }
                out.hasId = true;
                out.id = static_cast<int>(id);
            } else if (!lastKey.empty() && !IsWordKey(lastKey)) {
                // "N=1,2, 3": a value list broken by a blank.
                if (!Numbers(tok, lastKey, out.fields[lastKey], why))
                    return false;
            } else {
                why = L"无法识别“" + Shown(tok) + L"”";
                return false;
            }
        } else {
            std::string key = tok.substr(0, eq);
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            const std::string value = tok.substr(eq + 1);
            if (key.empty() || out.fields.count(key) != 0) {
                why = L"字段“" + Shown(tok) + L"”无名或重复";
                return false;
            }
            out.words[key] = value;
            auto& numbers = out.fields[key];
            if (!IsWordKey(key) && !Numbers(value, key, numbers, why))
                return false;
            lastKey = key;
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
        for (double v : d.Values(k))
            if (!AsInt(v, unused)) {
                why = L"字段" + Shown(k) + L"的值不是非负整数";
                return false;
            }
    return true;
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
    std::set<int> members;
    for (const MemberLine& ml : m.members)
        members.insert(ml.id);
    auto num = [](int v) { return std::to_wstring(v); };
    for (const Part& p : m.parts) {
        std::set<int> nodes;
        for (const PartNode& n : p.nodes)
            nodes.insert(n.id);
        for (const auto& [from, to] : p.outNodes)
            if (!m.nodes.count(to))
                warn(p.outLines.count(from) ? p.outLines.at(from) : 0, L"连接的区域结点" + num(to) + L"不存在");
        for (const PlanarElem& e : p.elems) {
            std::set<int> distinct;
            bool missing = false;
            for (int n : e.nodes) {
                if (!nodes.count(n)) {
                    warn(e.line, L"单元" + num(e.id) + L"的结点" + num(n) + L"不存在");
                    missing = true;
                    break;
                }
                distinct.insert(n);
            }
            if (!missing && distinct.size() != 3 && distinct.size() != 4)
                warn(e.line, L"单元" + num(e.id) + L"不是3或4个不同的结点");
            if (!m.materials.count(e.mat))
                warn(e.line, L"单元" + num(e.id) + L"的材料" + num(e.mat) + L"不存在");
        }
        for (int key : {p.lid, p.rid})
            if (key > 0 && !members.count(key))
                warn(p.wcolLine, L"墙号" + num(key) + L"没有对应的构件");
    }
    for (const ColumnLine& c : m.columns) {
        for (int n : {c.n1, c.n2})
            if (!m.nodes.count(n))
                warn(c.line, L"柱" + num(c.id) + L"的结点" + num(n) + L"不存在");
        if (!m.materials.count(c.mat))
            warn(c.line, L"柱" + num(c.id) + L"的材料" + num(c.mat) + L"不存在");
        if (!m.sections.count(c.sec))
            warn(c.line, L"柱" + num(c.id) + L"的截面" + num(c.sec) + L"不存在");
    }
    for (const auto* list : {&m.topLines, &m.bottomLines})
        for (const auto& [n, line] : *list)
            if (!m.nodes.count(n))
                warn(line, (list == &m.topLines ? L"顶部结点" : L"底部结点") + num(n) + L"不存在");
}

}  // namespace

bool ParseModelText(std::string_view text, ModelFile& out, std::string* error) {
    out = ModelFile();
    Sec sec = Sec::None;
    int modelIdx = -1;  // the model being read, -1 outside one
    Part* part = nullptr;
    bool sawKeyword = false;
    auto warnIn = [&](int model, int line, std::wstring what) {
        if (model >= 0)
            ++out.models[static_cast<size_t>(model)].damaged;
        if (out.warnings.size() < kMaxWarnings)
            out.warnings.push_back(LineWarning{line, model, std::move(what)});
    };
    auto warn = [&](int line, std::wstring what) { warnIn(modelIdx, line, std::move(what)); };

    for (const auto& [lineNo, line] : LogicalLines(text)) {
        if (line.empty())
            continue;
        Model* model = modelIdx >= 0 ? &out.models[static_cast<size_t>(modelIdx)] : nullptr;
        if (line[0] == '*') {
            sawKeyword = true;
            std::string rest;
            std::string key = line.substr(1);
            const size_t sp = key.find_first_of(" \t");
            if (sp != std::string::npos) {
                rest = key.substr(sp + 1);
                key.resize(sp);
            }
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            if (key == "MODEL") {
                out.models.emplace_back();
                modelIdx = static_cast<int>(out.models.size()) - 1;
                model = &out.models.back();
                model->line = lineNo;
                part = nullptr;
                DataLine d;
                std::wstring why;
                int id = 0;
                if (!ParseData(rest, d, why)) {
                    warn(lineNo, why);
                } else if (d.Values("ID").size() != 1 || !AsInt(d.Values("ID")[0], id) || id < 1) {
                    warn(lineNo, L"模型行缺少有效的ID");
                } else if (!IntFields(d, {"CP"}, why)) {
                    warn(lineNo, why);
                } else {
                    model->id = id;
                    const auto& cp = d.Values("CP");
                    for (size_t i = 0; i < 2 && i < cp.size(); ++i)
                        model->cp[i] = IntOf(cp[i]);
                }
                sec = Sec::None;
                continue;
            }
            if (key == "ENDMODEL" && rest.empty()) {
                modelIdx = -1;
                part = nullptr;
                sec = Sec::None;
                continue;
            }
            if (key == "VERSION" || key == "PROJINFO" || key == "UNIT" || key == "STRUCTURE") {
                sec = Sec::Header;
                continue;
            }
            if (!model) {
                warn(lineNo, L"关键字*" + Shown(key) + L"不在模型之内");
                sec = Sec::Unknown;
                continue;
            }
            if (!rest.empty()) {
                warn(lineNo, L"关键字*" + Shown(key) + L"后有多余内容");
                sec = Sec::Unknown;
                continue;
            }
            if (key == "PART") {
                model->parts.emplace_back();
                part = &model->parts.back();
                sec = Sec::PartHead;
            } else if (key == "ENDPART") {
                part = nullptr;
                sec = Sec::None;
            } else if (key == "SECTION") {
                sec = Sec::Section;
            } else if (key == "MATERIAL") {
                sec = Sec::Material;
            } else if (key == "NODE") {
                sec = part ? Sec::PartNode : Sec::Node;
            } else if (key == "TOPNODE") {
                sec = Sec::Top;
            } else if (key == "BOTNODE") {
                sec = Sec::Bottom;
            } else if (key == "FRAME") {
                sec = Sec::Frame;
            } else if (key == "OUTNODE" && part) {
                sec = Sec::OutNode;
            } else if (key == "PLANAR" && part) {
                sec = Sec::Planar;
            } else if (key == "CORNER" && part) {
                sec = Sec::Corner;
            } else if (key == "HOLE" && part) {
                sec = Sec::Hole;
            } else if (key == "WCOL" && part) {
                sec = Sec::WCol;
            } else if (key == "MEMBER") {
                part = nullptr;
                sec = Sec::Member;
            } else {
                warn(lineNo, L"未知的关键字*" + Shown(key));
                sec = Sec::Unknown;
            }
            continue;
        }

        if (sec == Sec::Header || sec == Sec::Unknown)
            continue;
        if (sec == Sec::None || !model) {
            warn(lineNo, L"数据行不在任何数据段之内");
            continue;
        }
        if (sec == Sec::Top || sec == Sec::Bottom) {
            std::vector<double> numbers;
            std::wstring why;
            std::vector<int> ids;
            bool whole = Numbers(line, sec == Sec::Top ? "TOPNODE" : "BOTNODE", numbers, why);
            for (size_t i = 0; whole && i < numbers.size(); ++i) {
                int id = 0;
                whole = AsInt(numbers[i], id);
                ids.push_back(id);
                if (!whole)
                    why = L"结点编号不是非负整数";
            }
            if (!whole) {
                warn(lineNo, why);
                continue;
            }
            auto& list = sec == Sec::Top ? model->top : model->bottom;
            auto& lines = sec == Sec::Top ? model->topLines : model->bottomLines;
            for (int id : ids) {
                list.push_back(id);
                lines.emplace_back(id, lineNo);
            }
            continue;
        }
        DataLine d;
        std::wstring why;
        if (!ParseData(line, d, why) || !IntFields(d, {"N", "M", "SEC", "LID", "RID"}, why)) {
            warn(lineNo, why);
            continue;
        }
        const int id = d.id;
        auto first = [&](const char* k) { return d.Values(k).empty() ? 0.0 : d.Values(k)[0]; };
        switch (sec) {
        case Sec::Section: {
            const auto& p = d.Values("P");
            const auto& cm = d.Values("CM");
            if (!d.hasId || p.size() < 6) {
                warn(lineNo, L"截面行缺少编号或6个P值");
                break;
            }
            if (!(p[0] > 0.0) || p[1] < 0.0 || p[2] < 0.0) {
                warn(lineNo, L"截面面积不大于0或惯性矩为负");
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
            const auto& p = d.Values("P");
            if (!d.hasId || p.size() < 2) {
                warn(lineNo, L"材料行缺少编号或弹性模量、泊松比");
                break;
            }
            if (!(p[0] > 0.0) || !(p[1] >= 0.0 && p[1] < 0.5)) {
                warn(lineNo, L"弹性模量不大于0或泊松比不在0到0.5之间");
                break;
            }
            model->materials[id] = Material{p[0], p[1]};
            break;
        }
        case Sec::Node:
        case Sec::PartNode: {
            const auto& c = d.Values("C");
            if (!d.hasId || c.size() != 3) {
                warn(lineNo, L"结点行缺少编号或3个坐标");
                break;
            }
            if (std::fabs(c[0]) > kMaxCoordinate || std::fabs(c[1]) > kMaxCoordinate ||
                std::fabs(c[2]) > kMaxCoordinate) {
                warn(lineNo, L"结点坐标超出100 km");
                break;
            }
            if (sec == Sec::Node)
                model->nodes[id] = RegionNode{c[0], c[1], c[2]};
            else
                part->nodes.push_back(PartNode{id, c[0], c[1]});
            break;
        }
        case Sec::Frame: {
            const auto& n = d.Values("N");
            if (!d.hasId || n.size() != 2 || d.Values("M").size() != 1 || d.Values("SEC").size() != 1) {
                warn(lineNo, L"柱行缺少编号、N=n1,n2、M或SEC");
                break;
            }
            const auto& words = d.words;
            auto t = words.find("T");
            if (t != words.end() && t->second != "COLUMN") {
                warn(lineNo, L"构件类型" + Shown(t->second) + L"不能计算");
                break;
            }
            ColumnLine col;
            col.id = id;
            col.line = lineNo;
            col.n1 = IntOf(n[0]);
            col.n2 = IntOf(n[1]);
            col.mat = IntOf(d.Values("M")[0]);
            col.sec = IntOf(d.Values("SEC")[0]);
            const auto& dir = d.Values("DIR");
            for (size_t i = 0; i < 3 && i < dir.size(); ++i)
                col.dir[i] = dir[i];
            model->columns.push_back(col);
            break;
        }
        case Sec::PartHead:
            if (!d.hasId)
                warn(lineNo, L"墙片行缺少编号");
            else
                part->id = id;
            break;
        case Sec::OutNode:
            if (!d.hasId || d.Values("N").size() != 1) {
                warn(lineNo, L"连接结点行缺少编号或N");
            } else {
                part->outNodes[id] = IntOf(d.Values("N")[0]);
                part->outLines[id] = lineNo;
            }
            break;
        case Sec::Planar: {
            PlanarElem e;
            e.id = id;
            e.line = lineNo;
            for (double v : d.Values("N"))
                e.nodes.push_back(IntOf(v));
            if (!d.hasId || e.nodes.empty() || d.Values("M").size() != 1 || d.Values("H").size() != 1) {
                warn(lineNo, L"单元行缺少编号、N、M或H");
                break;
            }
            e.mat = IntOf(d.Values("M")[0]);
            e.thick = d.Values("H")[0];
            if (!(e.thick > 0.0 && e.thick <= kMaxThickness)) {
                warn(lineNo, L"单元厚度不在0到10 m之间");
                break;
            }
            part->elems.push_back(std::move(e));
            break;
        }
        case Sec::Corner:
            part->corners.clear();
            for (double v : d.Values("N"))
                part->corners.push_back(IntOf(v));
            break;
        case Sec::Hole: {
            HoleLine h;
            h.id = id;
            for (double v : d.Values("N"))
                h.nodes.push_back(IntOf(v));
            const auto& pos = d.Values("POS");
            if (!pos.empty() && pos.size() != 4) {
                warn(lineNo, L"洞口行的POS不是4个值");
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
            if (d.Values("LID").size() != 1 || d.Values("RID").size() != 1) {
                warn(lineNo, L"墙号行缺少LID或RID");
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
            const auto& n = d.Values("N");
            if (!d.hasId) {
                warn(lineNo, L"构件行缺少编号");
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
    if (!sawKeyword) {
        if (error)
            *error = "no keyword line: not a model file";
        return false;
    }
    // A model's ID names it to the caller: two models of one ID are both
    // taken as damaged, since the caller could not tell which is whose.
    std::map<int, int> firstOfId;
    for (size_t i = 0; i < out.models.size(); ++i) {
        const Model& m = out.models[i];
        if (m.id < 1)
            continue;
        auto [it, fresh] = firstOfId.emplace(m.id, static_cast<int>(i));
        if (!fresh) {
            warnIn(static_cast<int>(i), m.line, L"模型编号" + std::to_wstring(m.id) + L"重复");
            warnIn(it->second, out.models[static_cast<size_t>(it->second)].line,
                   L"模型编号" + std::to_wstring(m.id) + L"重复");
        }
    }
    // References are checked in the models read whole: in a model that
    // already has a refused line they would only repeat its consequences
    // (every link to a refused node).
    for (size_t i = 0; i < out.models.size(); ++i)
        if (out.models[i].damaged == 0)
            CheckReferences(out.models[i],
                            [&](int line, std::wstring what) { warnIn(static_cast<int>(i), line, std::move(what)); });
    return true;
}

bool ReadModelFile(const std::filesystem::path& path, ModelFile& out, std::string* error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error)
            *error = "cannot open " + path.string();
        return false;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return ParseModelText(text.str(), out, error);
}

}  // namespace ruvfea
