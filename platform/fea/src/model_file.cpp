// Reading the text model file: keyword lines "*NAME", data lines of an
// optional leading number and KEY=v1,v2,... fields.
#include <fea/solver.h>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <fstream>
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

// A data line: a leading number (when the first token holds no '=') and its
// KEY=values fields.
struct DataLine {
    bool hasId = false;
    long id = 0;
    std::map<std::string, std::vector<double>> fields;
    std::map<std::string, std::string> words;  // the raw value text of each field

    bool Has(const char* key) const { return fields.count(key) != 0; }
    const std::vector<double>& Values(const char* key) const {
        static const std::vector<double> none;
        auto it = fields.find(key);
        return it == fields.end() ? none : it->second;
    }
};

// Comma-separated numbers; items that are no number are skipped.
std::vector<double> Numbers(std::string_view s, bool* clean = nullptr) {
    std::vector<double> v;
    std::string item;
    std::istringstream in{std::string(s)};
    if (clean)
        *clean = true;
    while (std::getline(in, item, ',')) {
        std::string_view t = Trim(item);
        if (t.empty())
            continue;
        std::string tmp(t);
        char* stop = nullptr;
        const double d = std::strtod(tmp.c_str(), &stop);
        if (stop == tmp.c_str() || *stop != '\0') {
            if (clean)
                *clean = false;
            continue;
        }
        v.push_back(d);
    }
    return v;
}

bool ParseData(const std::string& line, DataLine& out) {
    std::istringstream in(line);
    std::string tok;
    bool first = true;
    std::string lastKey;
    while (in >> tok) {
        const size_t eq = tok.find('=');
        if (eq == std::string::npos) {
            if (first) {
                char* stop = nullptr;
                const long id = std::strtol(tok.c_str(), &stop, 10);
                if (stop == tok.c_str() || *stop != '\0')
                    return false;
                out.hasId = true;
                out.id = id;
            } else if (!lastKey.empty()) {
                // "N=1,2, 3": a value list broken by a blank.
                auto& v = out.fields[lastKey];
                for (double d : Numbers(tok))
                    v.push_back(d);
            } else {
                return false;
            }
        } else {
            std::string key = tok.substr(0, eq);
            std::transform(key.begin(), key.end(), key.begin(), [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
            const std::string value = tok.substr(eq + 1);
            out.words[key] = value;
            out.fields[key] = Numbers(value);
            lastKey = key;
        }
        first = false;
    }
    return true;
}

int AsInt(double d) {
    if (!(d > -2.0e9 && d < 2.0e9))
        return 0;
    return static_cast<int>(d >= 0 ? d + 0.5 : d - 0.5);
}

enum class Sec { None, Header, Section, Material, Node, Top, Bottom, Frame, PartHead, PartNode, OutNode, Planar,
                 Corner, Hole, WCol, Member, Unknown };

}  // namespace

bool ParseModelText(std::string_view text, ModelFile& out, std::string* error) {
    out = ModelFile();
    Sec sec = Sec::None;
    Model* model = nullptr;
    Part* part = nullptr;
    bool sawKeyword = false;
    auto warn = [&](int line, const std::string& what) {
        if (out.warnings.size() < 1000)
            out.warnings.push_back("line " + std::to_string(line) + ": " + what);
    };

    for (const auto& [lineNo, line] : LogicalLines(text)) {
        if (line.empty())
            continue;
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
                model = &out.models.back();
                part = nullptr;
                DataLine d;
                if (!ParseData(rest, d) || !d.Has("ID")) {
                    warn(lineNo, "model line without ID");
                } else {
                    model->id = AsInt(d.Values("ID")[0]);
                    const auto& cp = d.Values("CP");
                    for (size_t i = 0; i < 2 && i < cp.size(); ++i)
                        model->cp[i] = AsInt(cp[i]);
                }
                sec = Sec::None;
                continue;
            }
            if (key == "ENDMODEL") {
                model = nullptr;
                part = nullptr;
                sec = Sec::None;
                continue;
            }
            if (key == "VERSION" || key == "PROJINFO" || key == "UNIT" || key == "STRUCTURE") {
                sec = Sec::Header;
                continue;
            }
            if (!model) {
                warn(lineNo, "keyword *" + key + " outside a model");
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
                warn(lineNo, "unknown keyword *" + key);
                sec = Sec::Unknown;
            }
            continue;
        }

        if (sec == Sec::Header || sec == Sec::Unknown)
            continue;
        if (sec == Sec::None || !model) {
            warn(lineNo, "data line outside a section");
            continue;
        }
        if (sec == Sec::Top || sec == Sec::Bottom) {
            bool clean = true;
            auto& list = sec == Sec::Top ? model->top : model->bottom;
            for (double d : Numbers(line, &clean))
                list.push_back(AsInt(d));
            if (!clean)
                warn(lineNo, "node list with items that are no number");
            continue;
        }
        DataLine d;
        if (!ParseData(line, d)) {
            warn(lineNo, "unreadable data line");
            continue;
        }
        const int id = static_cast<int>(d.id);
        switch (sec) {
        case Sec::Section: {
            const auto& p = d.Values("P");
            const auto& cm = d.Values("CM");
            if (!d.hasId || p.size() < 6) {
                warn(lineNo, "section line needs a number and six P values");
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
                warn(lineNo, "material line needs a number and E, nu");
                break;
            }
            model->materials[id] = Material{p[0], p[1]};
            break;
        }
        case Sec::Node:
        case Sec::PartNode: {
            const auto& c = d.Values("C");
            if (!d.hasId || c.size() < 3) {
                warn(lineNo, "node line needs a number and three coordinates");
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
            if (!d.hasId || n.size() < 2 || !d.Has("M") || !d.Has("SEC") || d.Values("M").empty() ||
                d.Values("SEC").empty()) {
                warn(lineNo, "frame line needs a number, N=n1,n2, M and SEC");
                break;
            }
            const auto& words = d.words;
            auto t = words.find("T");
            if (t != words.end() && t->second != "COLUMN") {
                warn(lineNo, "frame type " + t->second + " is not read");
                break;
            }
            ColumnLine col;
            col.id = id;
            col.n1 = AsInt(n[0]);
            col.n2 = AsInt(n[1]);
            col.mat = AsInt(d.Values("M")[0]);
            col.sec = AsInt(d.Values("SEC")[0]);
            const auto& dir = d.Values("DIR");
            for (size_t i = 0; i < 3 && i < dir.size(); ++i)
                col.dir[i] = dir[i];
            model->columns.push_back(col);
            break;
        }
        case Sec::PartHead:
            if (!d.hasId)
                warn(lineNo, "part line without a number");
            else
                part->id = id;
            break;
        case Sec::OutNode:
            if (!d.hasId || d.Values("N").empty())
                warn(lineNo, "outnode line needs a number and N");
            else
                part->outNodes[id] = AsInt(d.Values("N")[0]);
            break;
        case Sec::Planar: {
            PlanarElem e;
            e.id = id;
            for (double v : d.Values("N"))
                e.nodes.push_back(AsInt(v));
            if (!d.hasId || e.nodes.empty() || d.Values("M").empty() || d.Values("H").empty()) {
                warn(lineNo, "element line needs a number, N, M and H");
                break;
            }
            e.mat = AsInt(d.Values("M")[0]);
            e.thick = d.Values("H")[0];
            part->elems.push_back(std::move(e));
            break;
        }
        case Sec::Corner:
            part->corners.clear();
            for (double v : d.Values("N"))
                part->corners.push_back(AsInt(v));
            break;
        case Sec::Hole: {
            HoleLine h;
            h.id = id;
            for (double v : d.Values("N"))
                h.nodes.push_back(AsInt(v));
            const auto& pos = d.Values("POS");
            if (pos.size() >= 4) {
                h.hasPos = true;
                for (int i = 0; i < 4; ++i)
                    h.pos[i] = pos[static_cast<size_t>(i)];
            }
            part->holes.push_back(std::move(h));
            break;
        }
        case Sec::WCol: {
            auto first = [&](const char* k) { return d.Values(k).empty() ? 0.0 : d.Values(k)[0]; };
            part->lid = AsInt(first("LID"));
            part->rid = AsInt(first("RID"));
            part->lh = first("LH");
            part->rh = first("RH");
            break;
        }
        case Sec::Member: {
            const auto& n = d.Values("N");
            if (!d.hasId) {
                warn(lineNo, "member line without a number");
                break;
            }
            model->members.push_back(MemberLine{id, n.size() > 0 ? AsInt(n[0]) : 0, n.size() > 1 ? AsInt(n[1]) : 0});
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
