// Writing a model description as model-file text.
#include <GoxData/standin.h>

#include "project.h"

#include <nlohmann/json.hpp>
#include <win/standin.h>

#include <cmath>
#include <fstream>
#include <system_error>
#include <unistd.h>

namespace GoxData {

namespace {

using ojson = nlohmann::ordered_json;


// A number as an integer when it is one, so that the file reads naturally.
ojson Val(double v)
{
    // The size test comes first, so NaN, infinity and huge values never reach the cast, which
    // would be undefined for them. Under 1e15 a double holds each integer exactly, so 240.0 is
    // written as 240 while 0.5 stays 0.5.
    if (std::fabs(v) < 1.0e15 && v == std::floor(v)) return ojson(static_cast<long long>(v));
    return ojson(v);
}

std::string S(const std::wstring& w) { return detail::Utf8(w); }

// Compact where a value fits on one line, indented otherwise.
void Print(const ojson& v, int indent, std::string& out)
{
    // Each level of nesting dumps its own subtree once more just to measure it, so deep values are
    // serialised several times over.
    const std::string flat = v.dump();
    // A scalar stays on one line however long it is. For an array or object the indent counts too:
    // at indent 4 a dump of 106 characters stays flat and one of 107 is broken up. The key before
    // it and the comma after it are not counted.
    if ((!v.is_structured() || flat.size() + static_cast<size_t>(indent) <= 110)) {
        out += flat;
        return;
    }
    const std::string pad(static_cast<size_t>(indent + 2), ' ');
    const bool obj = v.is_object();
    out += obj ? "{\n" : "[\n";
    size_t k = 0;
    for (auto it = v.begin(); it != v.end(); ++it, ++k) {
        out += pad;
        // Dumping the key as a JSON string quotes and escapes it. The test for an object is needed
        // because the iterator has no key to give in an array.
        if (obj) out += ojson(it.key()).dump() + ": ";
        Print(*it, indent + 2, out);
        // JSON allows no comma after the last item, hence the position counted beside the
        // iterator.
        if (k + 1 < v.size()) out += ",";
        out += "\n";
    }
    out += std::string(static_cast<size_t>(indent), ' ') + (obj ? "}" : "]");
}

// The ordered JSON type keeps keys as they are inserted, so the sequence of assignments here is
// the sequence in the file. Most values equal to their default are left out. Lists keep the
// document's order, because members refer to joints, grids and axes by position; sorting or
// skipping an entry would shift those references.
ojson Storey(const StandardStoreyData& s)
{
    ojson o = ojson::object();
    if (!s.name.empty()) o["name"] = S(s.name);
    ojson joints = ojson::array();
    for (const auto& p : s.joints) joints.push_back(ojson::array({Val(p.x), Val(p.y)}));
    o["joints"] = joints;
    if (!s.jointTowers.empty()) o["jointTowers"] = s.jointTowers;
    if (!s.axes.empty()) {
        ojson axes = ojson::array();
        for (const auto& a : s.axes) {
            ojson e = ojson::object();
            if (!a.name.empty()) e["name"] = S(a.name);
            e["from"] = ojson::array({Val(a.from.x), Val(a.from.y)});
            e["to"] = ojson::array({Val(a.to.x), Val(a.to.y)});
            // The arc flag has no key of its own: the presence of "center" is what marks an arc.
            if (a.arc) {
                e["center"] = ojson::array({Val(a.centre.x), Val(a.centre.y)});
                if (a.clockwise) e["clockwise"] = true;
            }
            axes.push_back(e);
        }
        o["axes"] = axes;
    }
    ojson grids = ojson::array();
    for (const auto& g : s.grids) {
        // A straight grid without an axis shrinks to its pair of joints, such as [0,1]; the others
        // become objects. One list can therefore mix both forms.
        if (!g.arc && g.axis < 0) {
            grids.push_back(ojson::array({g.joint1, g.joint2}));
            continue;
        }
        ojson e = ojson::object();
        e["joints"] = ojson::array({g.joint1, g.joint2});
        if (g.axis >= 0) e["axis"] = g.axis;
        if (g.arc) {
            e["center"] = ojson::array({Val(g.centre.x), Val(g.centre.y)});
            if (g.clockwise) e["clockwise"] = true;
        }
        grids.push_back(e);
    }
    o["grids"] = grids;
    ojson walls = ojson::array();
    for (const auto& w : s.walls) {
        ojson e = ojson::object();
        // An ID of 0 means not yet assigned, so it is left out for the loader to fill.
        if (w.id) e["id"] = w.id;
        e["grid"] = w.grid;
        e["thickness"] = Val(w.thickness);
        if (w.eccentricity != 0.0) e["eccentricity"] = Val(w.eccentricity);
        e["material"] = w.material;
        if (w.concrete) e["concrete"] = w.concrete;
        // This tests whether a grade is present, not its value, so a wall with its own M0 still
        // gets "mortar": 0.
        if (w.mortar) e["mortar"] = Val(*w.mortar);
        if (w.block) e["block"] = Val(*w.block);
        // One non-zero end writes both, so the position tells which joint is meant: 0 and -200
        // give [0,-200].
        if (w.topOffset1 != 0.0 || w.topOffset2 != 0.0) e["topOffset"] = ojson::array({Val(w.topOffset1), Val(w.topOffset2)});
        if (w.opening) {
            const OpeningData& op = *w.opening;
            ojson h = ojson::object();
            h["offset"] = Val(op.offset);
            h["width"] = Val(op.width);
            h["height"] = Val(op.height);
            h["sill"] = Val(op.sill);
            static const char* kinds[] = {"window", "door", "other"};
            // A kind outside 0 to 2 is written as "other", which also keeps the index inside the
            // table.
            h["kind"] = kinds[op.kind >= 0 && op.kind <= 2 ? op.kind : 2];
            if (!op.name.empty()) h["name"] = S(op.name);
            e["opening"] = h;
        }
        if (w.shearReduction > 0.0) e["shearReduction"] = Val(w.shearReduction);
        if (w.isNew) e["status"] = "new";
        walls.push_back(e);
    }
    if (!walls.empty()) o["walls"] = walls;
    ojson cols = ojson::array();
    for (const auto& c : s.columns) {
        ojson e = ojson::object();
        if (c.id) e["id"] = c.id;
        e["joint"] = c.joint;
        // An index into the project's column sections, which WriteModelText writes in the same
        // order.
        e["section"] = c.section;
        e["material"] = c.material;
        e["concrete"] = c.concrete;
        if (c.constructional) e["constructional"] = true;
        if (c.rotation != 0.0) e["rotation"] = Val(c.rotation);
        if (c.offsetX != 0.0 || c.offsetY != 0.0) e["offset"] = ojson::array({Val(c.offsetX), Val(c.offsetY)});
        if (c.isNew) e["status"] = "new";
        cols.push_back(e);
    }
    if (!cols.empty()) o["columns"] = cols;
    ojson beams = ojson::array();
    for (const auto& b : s.beams) {
        ojson e = ojson::object();
        if (b.id) e["id"] = b.id;
        e["grid"] = b.grid;
        e["b"] = Val(b.b);
        e["h"] = Val(b.h);
        e["material"] = b.material;
        e["concrete"] = b.concrete;
        if (b.eccentricity != 0.0) e["eccentricity"] = Val(b.eccentricity);
        if (b.topOffset1 != 0.0 || b.topOffset2 != 0.0) e["topOffset"] = ojson::array({Val(b.topOffset1), Val(b.topOffset2)});
        if (b.isVirtual) e["virtual"] = true;
        beams.push_back(e);
    }
    if (!beams.empty()) o["beams"] = beams;
    ojson rooms = ojson::array();
    for (const auto& r : s.rooms) {
        ojson e = ojson::object();
        if (!r.name.empty()) e["name"] = S(r.name);
        e["joints"] = r.joints;
        e["dead"] = Val(r.dead);
        e["live"] = Val(r.live);
        rooms.push_back(e);
    }
    if (!rooms.empty()) o["rooms"] = rooms;
    ojson jl = ojson::array();
    for (const auto& l : s.jointLoads) {
        ojson e = ojson::object();
        e["joint"] = l.joint;
        // Only case 2 becomes "live"; every other number is written as "dead".
        e["case"] = l.loadCase == 2 ? "live" : "dead";
        e["fz"] = Val(l.fz);
        if (l.mx != 0.0) e["mx"] = Val(l.mx);
        if (l.my != 0.0) e["my"] = Val(l.my);
        jl.push_back(e);
    }
    if (!jl.empty()) o["jointLoads"] = jl;
    ojson ml = ojson::array();
    for (const auto& l : s.memberLoads) {
        ojson e = ojson::object();
        static const char* names[] = {"wall", "beam", "column"};
        // The target is carried by the key itself: target 1 with member 4 gives "beam": 4. The
        // table must follow the order of MemberLoadData::Target; a number outside it falls back to
        // "wall".
        e[names[l.target >= 0 && l.target <= 2 ? l.target : 0]] = l.member;
        e["case"] = l.loadCase == 2 ? "live" : "dead";
        e["kind"] = l.kind;
        // All four values are written whatever the kind, zeros included, so each keeps its place.
        e["p"] = ojson::array({Val(l.p[0]), Val(l.p[1]), Val(l.p[2]), Val(l.p[3])});
        ml.push_back(e);
    }
    if (!ml.empty()) o["memberLoads"] = ml;
    // Comparing with a default-constructed struct keeps this test in step with the defaults in the
    // header. One differing grade writes the whole group.
    const StoreyGrades def;
    const StoreyGrades& g = s.grades;
    if (g.bar != def.bar || g.hoop != def.hoop || g.wallHori != def.wallHori || g.wallVert != def.wallVert || g.wall != def.wall) {
        o["grades"] = ojson{{"bar", g.bar}, {"hoop", g.hoop}, {"wallHorizontal", g.wallHori}, {"wallVertical", g.wallVert}, {"wall", g.wall}};
    }
    const StoreyConcrete defC;
    const StoreyConcrete& c = s.concrete;
    // Columns of C35 with beams and walls at 30 write all three numbers.
    if (c.columns != defC.columns || c.beams != defC.beams || c.walls != defC.walls) {
        o["concrete"] = ojson{{"columns", c.columns}, {"beams", c.beams}, {"walls", c.walls}};
    }
    const StoreyMasonry defM;
    const StoreyMasonry& m = s.masonry;
    if (m.mortar != defM.mortar || m.block != defM.block || m.grout != defM.grout || m.mortarType != defM.mortarType) {
        o["masonry"] = ojson{{"mortar", Val(m.mortar)}, {"block", Val(m.block)}, {"grout", Val(m.grout)},
                             {"mortarType", m.mortarType == 1 ? "cement" : "mixed"}};
    }
    return o;
}

}  // namespace

std::string WriteModelText(const ModelDocument& doc)
{
    ojson root = ojson::object();
    root["format"] = "masonry-building-model";
    root["version"] = 1;
    if (!doc.name.empty()) root["name"] = S(doc.name);  // absent: the folder's name
    if (doc.masonry) root["masonry"] = true;
    ojson params = ojson::object();
    for (const auto& [no, v] : doc.parameters) {
        // The float flag belongs to the whole parameter: with it set, 2.0 keeps its fraction in
        // the text, and without it becomes 2. That preserves the kind of number the file gave.
        auto one = [&](double d) { return v.isFloat ? ojson(d) : Val(d); };
        if (v.isArray) {
            ojson a = ojson::array();
            for (double d : v.values) a.push_back(one(d));
            params[std::to_string(no)] = a;
        } else if (!v.values.empty()) {
            // Taking the first value needs one to exist, so a scalar without values is skipped,
            // whereas an empty array is written as [].
            params[std::to_string(no)] = one(v.values.front());
        }
    }
    root["parameters"] = params;
    ojson sections = ojson::array();
    for (const auto& c : doc.columnSections) {
        // A circle is given by its diameter alone, taken from b; h is not written.
        if (c.shape == 1) {
            sections.push_back(ojson{{"shape", "circle"}, {"d", Val(c.b)}});
        } else {
            sections.push_back(ojson{{"shape", "rect"}, {"b", Val(c.b)}, {"h", Val(c.h)}});
        }
    }
    root["columnSections"] = sections;
    ojson stds = ojson::array();
    // Storeys refer to these by index, so the order must stay.
    for (const auto& s : doc.standardStoreys) stds.push_back(Storey(s));
    root["standardStoreys"] = stds;
    ojson storeys = ojson::array();
    for (const auto& s : doc.storeys) {
        ojson e = ojson::object();
        if (!s.name.empty()) e["name"] = S(s.name);
        e["standard"] = s.standard;
        e["height"] = Val(s.height);
        // Tested for presence, so a bottom level of 0 is still written.
        if (s.bottom) e["bottom"] = Val(*s.bottom);
        storeys.push_back(e);
    }
    root["storeys"] = storeys;
    if (!doc.towers.empty()) {
        ojson towers = ojson::array();
        for (const auto& t : doc.towers) {
            ojson e = ojson{{"number", t.number}};
            if (!t.name.empty()) e["name"] = S(t.name);
            towers.push_back(e);
        }
        root["towers"] = towers;
    }
    std::string out;
    Print(root, 0, out);
    out += "\n";
    return out;
}

// Both refusals come before anything is written, and the old file stays untouched until the
// rename. Each failing path sets the error.
bool WriteModelFile(const ModelDocument& doc, const std::filesystem::path& file, std::string& error)
{
    // A read-only model file is the user's word that it stays as it is: the
    // rename below would replace it (and drop its mode) all the same.
    if (const std::string folder = win::FolderNotWritable(file); !folder.empty()) {
        error = file.string() + ": " + folder + "; the model file is not replaced";
        return false;
    }
    if (win::IsReadOnlyFile(file)) {
        error = file.string() + ": the model file is read-only and is not replaced";
        return false;
    }
    const std::string text = WriteModelText(doc);
    std::filesystem::path tmp = file;
    // Appending to the full path keeps the temporary file in the target's folder, so the rename
    // stays within one file system. The process ID keeps two processes saving the same model from
    // sharing a temporary file.
    tmp += ".tmp" + std::to_string(static_cast<long long>(::getpid()));
    // Checked to the last byte and the close: a full disk fails the save.
    if (std::string why; !win::WriteWholeFile(tmp, text, &why)) {
        error = file.string() + ": cannot write the model file (" + why + ")";
        std::error_code ec;
        // The result of the clean-up is ignored, so the message keeps the reason the write failed.
        std::filesystem::remove(tmp, ec);
        return false;
    }
    std::error_code ec;
    // On POSIX a rename replaces the target in one step, so a reader finds either the old text or
    // the new one, whole.
    std::filesystem::rename(tmp, file, ec);
    if (ec) {
        // The message must be built before the removal below, which overwrites ec.
        error = file.string() + ": cannot replace the model file: " + ec.message();
        std::filesystem::remove(tmp, ec);
        return false;
    }
    // Clears what an earlier failed call may have left in the caller's string.
    error.clear();
    return true;
}

}  // namespace GoxData
