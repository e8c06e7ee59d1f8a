// Reading a model file (JSON) into a model description. This layer checks
// the form of the file: syntax, nesting, types, keys and the counts of its
// lists. The meaning (references, ranges, geometry) is checked afterwards by
// CheckModel, which also serves descriptions made in code.
#include <GoxData/standin.h>
#include <win/standin.h>

#include "failure.h"
#include "project.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <exception>
#include <fstream>
#include <limits>
#include <memory>
#include <sstream>
#include <string_view>

namespace GoxData {

namespace detail {

// Ten significant digits are kept, so 2.5 prints as "2.5" and 3000000000 in full, while 1e10 turns
// into "1e+10". Integer quotes a refused number this way.
std::string Num(double v)
{
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.10g", v);
    return buf;
}

namespace {

using json = nlohmann::json;

// The words are chosen to follow "found" in the message Expected builds. The library's three
// number kinds share one word, because a reader of the message wrote a number in each case.
std::string TypeName(const json& v)
{
    switch (v.type()) {
    case json::value_t::null: return "null";
    case json::value_t::boolean: return "true or false";
    case json::value_t::string: return "a string";
    case json::value_t::array: return "a list";
    case json::value_t::object: return "an object";
    case json::value_t::number_integer:
    case json::value_t::number_unsigned:
    case json::value_t::number_float: return "a number";
    default: return "something else";
    }
}

// Control does not come back from here. Converters rely on that: IsNewMember ends with a call to
// Expected and has no return after it.
[[noreturn]] void Expected(const std::string& path, const std::string& what, const json& got)
{
    Fail(path, "expected " + what + ", found " + TypeName(got));
}

// A misspelt optional key would otherwise go unnoticed and leave the default in place, so a key
// outside the allowed list is a fault. A new key must be added both to the caller's list here and
// to the code that reads it. The value must already be known to be an object, since the entries of
// a list have no keys to ask for.
void Keys(const json& obj, const std::string& path, std::initializer_list<const char*> allowed)
{
    for (auto it = obj.begin(); it != obj.end(); ++it) {
        bool ok = false;
        for (const char* a : allowed) {
            if (it.key() == a) {
                ok = true;
                break;
            }
        }
        if (!ok) Fail(path, "unknown key \"" + it.key() + "\"");
    }
}

// Hands its argument back, so a caller can check an entry and bind it in one expression.
const json& Object(const json& v, const std::string& path)
{
    if (!v.is_object()) Expected(path, "an object", v);
    return v;
}

// The count is tested before the caller starts its loop, so an oversized list is refused before a
// single entry is converted. The `items` word only serves the message.
const json& List(const json& v, const std::string& path, size_t limit, const char* items)
{
    if (!v.is_array()) Expected(path, "a list", v);
    if (v.size() > limit) {
        Fail(path, std::to_string(v.size()) + " " + items + ", more than the " + std::to_string(limit) + " allowed");
    }
    return v;
}

// Null means the key is absent. A key given with the JSON value null is present and yields a
// pointer, so `"sill": null` reaches its converter and is refused as "found null" instead of
// taking the default. The pointer leads into the tree and lasts no longer than it.
const json* Find(const json& obj, const char* key)
{
    auto it = obj.find(key);
    return it == obj.end() ? nullptr : &*it;
}

// For keys without a default. The fault carries the path of the enclosing object, as there is no
// value whose own path could be named.
const json& Need(const json& obj, const char* key, const std::string& path)
{
    const json* v = Find(obj, key);
    if (!v) Fail(path, std::string("missing \"") + key + "\"");
    return *v;
}

// Whole and fractional JSON numbers both pass, so 240 and 240.0 give the same double.
double Number(const json& v, const std::string& path)
{
    if (!v.is_number()) Expected(path, "a number", v);
    const double d = v.get<double>();
    if (!std::isfinite(d)) Fail(path, "the number is not finite");
    return d;
}

// Whole numbers may be written as 3 or 3.0, while 3.5 is refused. The library stores them in three
// kinds, and each is range-checked in its own type before it is narrowed to int.
int Integer(const json& v, const std::string& path)
{
    if (!v.is_number()) Expected(path, "a whole number", v);
    if (v.is_number_integer()) {
        // is_number_integer is true for unsigned values too, so they are sorted out first. Read as
        // a signed 64-bit number, a value above that type's range would turn negative and could
        // slip under the upper limit.
        if (v.is_number_unsigned()) {
            const auto u = v.get<std::uint64_t>();
            if (u > static_cast<std::uint64_t>(std::numeric_limits<int>::max())) Fail(path, "the number is too large");
            return static_cast<int>(u);
        }
        const auto i = v.get<std::int64_t>();
        if (i > std::numeric_limits<int>::max() || i < std::numeric_limits<int>::min()) Fail(path, "the number is too large");
        return static_cast<int>(i);
    }
    const double d = v.get<double>();
    // The 2.0e9 bound lies inside the range of a 32-bit int (2147483647), so the cast below is
    // defined for whatever passes this test.
    if (!std::isfinite(d) || d != std::floor(d) || std::fabs(d) > 2.0e9) Fail(path, "expected a whole number, found " + Num(d));
    return static_cast<int>(d);
}

bool Boolean(const json& v, const std::string& path)
{
    if (!v.is_boolean()) Expected(path, "true or false", v);
    return v.get<bool>();
}

// The limit counts the UTF-8 bytes of the file's text, not characters, and is applied before the
// conversion to wide text.
std::wstring Text(const json& v, const std::string& path)
{
    if (!v.is_string()) Expected(path, "a string", v);
    const std::string& s = v.get_ref<const std::string&>();
    if (s.size() > 1000) Fail(path, "the text is longer than 1000 bytes");
    return Wide(s);
}

// Exactly two coordinates are accepted; a third one is a fault and is not dropped.
gePoint2d Point(const json& v, const std::string& path)
{
    if (!v.is_array() || v.size() != 2) Fail(path, "expected a point [x, y]");
    return gePoint2d(Number(v[0], path + "[0]"), Number(v[1], path + "[1]"));
}

// A number, or a text of a prefix and a number ("C30", "M7.5", "MU10").
double Graded(const json& v, const std::string& path, const char* prefix)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        const std::string p = prefix;
        // Something must follow the prefix. A bare "C" would leave an empty rest, which strtod
        // turns into 0 with `end` at the terminator, and that would pass as grade 0.
        if (s.size() > p.size() && s.compare(0, p.size(), p) == 0) {
            const std::string rest = s.substr(p.size());
            char* end = nullptr;
            const double d = std::strtod(rest.c_str(), &end);
            // The number must use up the whole rest. "M7.5" with prefix "M" leaves "7.5" and gives
            // 7.5, but "MU10" with the same prefix leaves "U10", where strtod stops at once, so a
            // block grade given as mortar is refused.
            if (end && *end == '\0' && std::isfinite(d)) return d;
        }
        Fail(path, "expected a number or a grade such as \"" + p + "10\", found \"" + s.substr(0, 40) + "\"");
    }
    return Number(v, path);
}

// A name is turned into its code; a number is passed on as it stands and is not compared with the
// codes below.
int Material(const json& v, const std::string& path)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        // The host's masonry codes: 1 fired clay brick, 2 autoclaved brick,
        // 3 concrete block, 17 concrete brick; 6 concrete.
        if (s == "brick") return 1;
        if (s == "autoclaved brick") return 2;
        if (s == "block") return 3;
        if (s == "concrete brick") return 17;
        if (s == "concrete") return 6;
        Fail(path, "unknown material \"" + s.substr(0, 40) +
                       "\" (brick, autoclaved brick, block, concrete brick, concrete or a code)");
    }
    return Integer(v, path);
}

// Like Material, this takes a name or a bare code, and the code is not limited to the two named
// cases here.
int LoadCase(const json& v, const std::string& path)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "dead") return 1;
        if (s == "live") return 2;
        Fail(path, "unknown load case \"" + s.substr(0, 40) + "\" (dead or live)");
    }
    return Integer(v, path);
}

int RebarCode(const json& v, const std::string& path)
{
    if (v.is_string()) {
        static const char* names[] = {"HPB235", "HRB335", "HRB400", "RRB400", "HRB500", "HPB300"};
        const std::string& s = v.get_ref<const std::string&>();
        // The code is the position in the table plus one: "HRB400" stands at index 2 and gives 3.
        // The order of the names is therefore part of the meaning, and the loop's bound must
        // follow the table's length.
        for (int i = 0; i < 6; ++i) {
            if (s == names[i]) return i + 1;
        }
        Fail(path, "unknown rebar grade \"" + s.substr(0, 40) + "\"");
    }
    return Integer(v, path);
}

// "existing" (false) or "new" (true).
bool IsNewMember(const json& v, const std::string& path)
{
    // Only the two words are accepted. A JSON true or false falls through to Expected, so the file
    // has to say which of the two it means.
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "existing") return false;
        if (s == "new") return true;
        Fail(path, "unknown status \"" + s.substr(0, 40) + "\" (existing or new)");
    }
    Expected(path, "\"existing\" or \"new\"", v);
}

// 1 cement mortar, 0 mixed mortar.
int MortarType(const json& v, const std::string& path)
{
    if (v.is_string()) {
        const std::string& s = v.get_ref<const std::string&>();
        if (s == "mixed") return 0;
        if (s == "cement") return 1;
        Fail(path, "unknown mortar type \"" + s.substr(0, 40) + "\" (mixed, cement, 0 or 1)");
    }
    return Integer(v, path);
}

// Without the key both values keep what the caller's struct holds. One number sets both ends, and
// a pair such as [0, 300] sets t1 to 0 and t2 to 300.
void TopOffsets(const json& obj, const std::string& path, double& t1, double& t2)
{
    if (const json* v = Find(obj, "topOffset")) {
        if (v->is_array()) {
            if (v->size() != 2) Fail(path + ".topOffset", "expected one number or two [at joint 1, at joint 2]");
            t1 = Number((*v)[0], path + ".topOffset[0]");
            t2 = Number((*v)[1], path + ".topOffset[1]");
        } else {
            t1 = t2 = Number(*v, path + ".topOffset");
        }
    }
}

// An absent key leaves `out` at its struct's default, which is how optional values get theirs. T
// is deduced from the field and from the converter alike, so the two types must match exactly: a
// double field goes with Number, an int field with Integer or one of the code readers.
template <class T>
void Opt(const json& obj, const char* key, const std::string& path, T& out, T (*conv)(const json&, const std::string&))
{
    if (const json* v = Find(obj, key)) out = conv(*v, path + "." + key);
}

// Position and size are required, the rest is optional. Whether the opening fits its wall cannot
// be told here, because the wall's length is not at hand.
OpeningData ReadOpening(const json& v, const std::string& path)
{
    Object(v, path);
    Keys(v, path, {"offset", "width", "height", "sill", "kind", "name"});
    OpeningData o;
    o.offset = Number(Need(v, "offset", path), path + ".offset");
    o.width = Number(Need(v, "width", path), path + ".width");
    o.height = Number(Need(v, "height", path), path + ".height");
    Opt(v, "sill", path, o.sill, Number);
    o.kind = 0;
    if (const json* k = Find(v, "kind")) {
        const std::string kp = path + ".kind";
        // The kind is given by name only; unlike materials and load cases, a numeric code is
        // refused.
        if (!k->is_string()) Expected(kp, "\"window\", \"door\" or \"other\"", *k);
        const std::string& s = k->get_ref<const std::string&>();
        if (s == "window") o.kind = 0;
        else if (s == "door") o.kind = 1;
        else if (s == "other") o.kind = 2;
        else Fail(kp, "unknown opening kind \"" + s.substr(0, 40) + "\" (window, door or other)");
    }
    Opt(v, "name", path, o.name, Text);
    return o;
}

// Reads one standard storey section by section and stops at the first fault, so the order of the
// blocks decides which of several faults is reported. It works from its arguments and fills its
// own result, touching no shared state that changes, which lets several storeys be read at once.
// Indices of joints, grids and members are taken as numbers here; whether they point at something
// is not looked up.
StandardStoreyData ReadStandard(const json& v, const std::string& path)
{
    Object(v, path);
    Keys(v, path, {"name", "joints", "jointTowers", "axes", "grids", "walls", "columns", "beams", "rooms", "jointLoads",
                   "memberLoads", "grades", "concrete", "masonry"});
    StandardStoreyData s;
    Opt(v, "name", path, s.name, Text);
    {
        const std::string p = path + ".joints";
        // Joints are the one list a standard storey must give, though it may be empty at this
        // stage. Entries keep the order of the file, because the other lists refer to them by
        // index.
        const json& js = List(Need(v, "joints", path), p, kMaxJoints, "joints");
        for (size_t i = 0; i < js.size(); ++i) s.joints.push_back(Point(js[i], Idx(p, i)));
    }
    if (const json* t = Find(v, "jointTowers")) {
        const std::string p = path + ".jointTowers";
        // The number of entries is held to the joints' limit but not compared with the number of
        // joints read above.
        List(*t, p, kMaxJoints, "entries");
        for (size_t i = 0; i < t->size(); ++i) s.jointTowers.push_back(Integer((*t)[i], Idx(p, i)));
    }
    if (const json* a = Find(v, "axes")) {
        const std::string p = path + ".axes";
        List(*a, p, kMaxAxes, "axes");
        for (size_t i = 0; i < a->size(); ++i) {
            const std::string ip = Idx(p, i);
            const json& o = Object((*a)[i], ip);
            Keys(o, ip, {"name", "from", "to", "center", "clockwise"});
            AxisData ad;
            Opt(o, "name", ip, ad.name, Text);
            ad.from = Point(Need(o, "from", ip), ip + ".from");
            ad.to = Point(Need(o, "to", ip), ip + ".to");
            // Giving a center is what makes the axis an arc; there is no separate flag in the
            // file. "clockwise" alone is stored and leaves the axis straight.
            if (const json* c = Find(o, "center")) {
                ad.arc = true;
                ad.centre = Point(*c, ip + ".center");
            }
            Opt(o, "clockwise", ip, ad.clockwise, Boolean);
            s.axes.push_back(ad);
        }
    }
    if (const json* g = Find(v, "grids")) {
        const std::string p = path + ".grids";
        List(*g, p, kMaxItems, "grids");
        for (size_t i = 0; i < g->size(); ++i) {
            const std::string ip = Idx(p, i);
            const json& e = (*g)[i];
            GridData gd;
            // A grid is written either as [0, 1] or as an object with "joints": [0, 1]. `jj`
            // points at the pair in both forms, so the checks below serve them both.
            const json* jj = &e;
            if (e.is_object()) {
                Keys(e, ip, {"joints", "axis", "center", "clockwise"});
                jj = &Need(e, "joints", ip);
                Opt(e, "axis", ip, gd.axis, Integer);
                // Only an axis the file gives is tested. When the key is missing, the struct's own
                // default stays and must not be reported as a bad index.
                if (gd.axis < 0 && Find(e, "axis")) Fail(ip + ".axis", "axis " + std::to_string(gd.axis) + " does not exist");
                if (const json* c = Find(e, "center")) {
                    gd.arc = true;
                    gd.centre = Point(*c, ip + ".center");
                }
                Opt(e, "clockwise", ip, gd.clockwise, Boolean);
            } else if (!e.is_array()) {
                Expected(ip, "[joint, joint] or an object", e);
            }
            // The path in a fault follows the form used, so the message leads to text that is
            // really in the file.
            const std::string jp = e.is_object() ? ip + ".joints" : ip;
            if (!jj->is_array() || jj->size() != 2) Fail(jp, "expected two joint indices [joint, joint]");
            gd.joint1 = Integer((*jj)[0], jp + "[0]");
            gd.joint2 = Integer((*jj)[1], jp + "[1]");
            s.grids.push_back(gd);
        }
    }
    if (const json* w = Find(v, "walls")) {
        const std::string p = path + ".walls";
        List(*w, p, kMaxItems, "walls");
        for (size_t i = 0; i < w->size(); ++i) {
            const std::string ip = Idx(p, i);
            const json& o = Object((*w)[i], ip);
            Keys(o, ip, {"id", "grid", "thickness", "eccentricity", "material", "concrete", "mortar", "block",
                         "shearReduction", "topOffset", "opening", "status"});
            WallData wd;
            Opt(o, "id", ip, wd.id, Integer);
            // An ID left out keeps the struct's default and is not tested; one that is given must
            // be 1 or more. Columns and beams follow the same rule.
            if (Find(o, "id") && wd.id <= 0) Fail(ip + ".id", "ID " + std::to_string(wd.id) + " is not positive");
            wd.grid = Integer(Need(o, "grid", ip), ip + ".grid");
            wd.thickness = Number(Need(o, "thickness", ip), ip + ".thickness");
            Opt(o, "eccentricity", ip, wd.eccentricity, Number);
            Opt(o, "material", ip, wd.material, Material);
            // Concrete grades are kept as whole numbers, so "C30" gives 30 and 29.6 is rounded to
            // 30. Mortar and block grades stay doubles, since a grade such as M7.5 would lose its
            // half.
            if (const json* c = Find(o, "concrete")) wd.concrete = static_cast<int>(std::lround(Graded(*c, ip + ".concrete", "C")));
            if (const json* m = Find(o, "mortar")) wd.mortar = Graded(*m, ip + ".mortar", "M");
            if (const json* b = Find(o, "block")) wd.block = Graded(*b, ip + ".block", "MU");
            if (const json* r = Find(o, "shearReduction")) {
                wd.shearReduction = Number(*r, ip + ".shearReduction");
                // Zero is refused and 1 is accepted. Writing the test as the negation of the
                // allowed range also turns away a value that compares false with everything.
                if (!(wd.shearReduction > 0.0 && wd.shearReduction <= 1.0))
                    Fail(ip + ".shearReduction", "factor " + std::to_string(wd.shearReduction) + " is not in (0, 1]");
            }
            TopOffsets(o, ip, wd.topOffset1, wd.topOffset2);
            // The key holds a single object, so a wall carries at most one opening.
            if (const json* op = Find(o, "opening")) wd.opening = ReadOpening(*op, ip + ".opening");
            Opt(o, "status", ip, wd.isNew, IsNewMember);
            s.walls.push_back(wd);
        }
    }
    if (const json* c = Find(v, "columns")) {
        const std::string p = path + ".columns";
        List(*c, p, kMaxItems, "columns");
        for (size_t i = 0; i < c->size(); ++i) {
            const std::string ip = Idx(p, i);
            const json& o = Object((*c)[i], ip);
            Keys(o, ip, {"id", "joint", "section", "material", "concrete", "constructional", "rotation", "offset", "status"});
            ColumnData cd;
            Opt(o, "id", ip, cd.id, Integer);
            if (Find(o, "id") && cd.id <= 0) Fail(ip + ".id", "ID " + std::to_string(cd.id) + " is not positive");
            cd.joint = Integer(Need(o, "joint", ip), ip + ".joint");
            cd.section = Integer(Need(o, "section", ip), ip + ".section");
            Opt(o, "material", ip, cd.material, Material);
            if (const json* g = Find(o, "concrete")) cd.concrete = static_cast<int>(std::lround(Graded(*g, ip + ".concrete", "C")));
            Opt(o, "constructional", ip, cd.constructional, Boolean);
            Opt(o, "rotation", ip, cd.rotation, Number);
            // The file gives the offset as one [x, y] pair, while the column keeps two separate
            // numbers.
            if (const json* off = Find(o, "offset")) {
                const gePoint2d d = Point(*off, ip + ".offset");
                cd.offsetX = d.x;
                cd.offsetY = d.y;
            }
            Opt(o, "status", ip, cd.isNew, IsNewMember);
            s.columns.push_back(cd);
        }
    }
    if (const json* b = Find(v, "beams")) {
        const std::string p = path + ".beams";
        List(*b, p, kMaxItems, "beams");
        for (size_t i = 0; i < b->size(); ++i) {
            const std::string ip = Idx(p, i);
            const json& o = Object((*b)[i], ip);
            Keys(o, ip, {"id", "grid", "b", "h", "material", "concrete", "eccentricity", "topOffset", "virtual"});
            BeamData bd;
            Opt(o, "id", ip, bd.id, Integer);
            if (Find(o, "id") && bd.id <= 0) Fail(ip + ".id", "ID " + std::to_string(bd.id) + " is not positive");
            bd.grid = Integer(Need(o, "grid", ip), ip + ".grid");
            bd.b = Number(Need(o, "b", ip), ip + ".b");
            bd.h = Number(Need(o, "h", ip), ip + ".h");
            Opt(o, "material", ip, bd.material, Material);
            if (const json* g = Find(o, "concrete")) bd.concrete = static_cast<int>(std::lround(Graded(*g, ip + ".concrete", "C")));
            Opt(o, "eccentricity", ip, bd.eccentricity, Number);
            TopOffsets(o, ip, bd.topOffset1, bd.topOffset2);
            Opt(o, "virtual", ip, bd.isVirtual, Boolean);
            s.beams.push_back(bd);
        }
    }
    if (const json* r = Find(v, "rooms")) {
        const std::string p = path + ".rooms";
        List(*r, p, kMaxRooms, "rooms");
        for (size_t i = 0; i < r->size(); ++i) {
            const std::string ip = Idx(p, i);
            const json& o = Object((*r)[i], ip);
            Keys(o, ip, {"name", "joints", "dead", "live"});
            RoomData rd;
            Opt(o, "name", ip, rd.name, Text);
            // The corner limit applies to each room on its own. Corners are joint indices and keep
            // the order in which the file lists them.
            const json& js = List(Need(o, "joints", ip), ip + ".joints", kMaxRoomCorners, "corners");
            for (size_t k = 0; k < js.size(); ++k) rd.joints.push_back(Integer(js[k], Idx(ip + ".joints", k)));
            Opt(o, "dead", ip, rd.dead, Number);
            Opt(o, "live", ip, rd.live, Number);
            s.rooms.push_back(rd);
        }
    }
    if (const json* l = Find(v, "jointLoads")) {
        const std::string p = path + ".jointLoads";
        List(*l, p, kMaxItems, "loads");
        for (size_t i = 0; i < l->size(); ++i) {
            const std::string ip = Idx(p, i);
            const json& o = Object((*l)[i], ip);
            Keys(o, ip, {"joint", "case", "fz", "mx", "my"});
            JointLoadData d;
            d.joint = Integer(Need(o, "joint", ip), ip + ".joint");
            Opt(o, "case", ip, d.loadCase, LoadCase);
            Opt(o, "fz", ip, d.fz, Number);
            Opt(o, "mx", ip, d.mx, Number);
            Opt(o, "my", ip, d.my, Number);
            s.jointLoads.push_back(d);
        }
    }
    if (const json* l = Find(v, "memberLoads")) {
        const std::string p = path + ".memberLoads";
        List(*l, p, kMaxItems, "loads");
        for (size_t i = 0; i < l->size(); ++i) {
            const std::string ip = Idx(p, i);
            const json& o = Object((*l)[i], ip);
            Keys(o, ip, {"wall", "beam", "column", "case", "kind", "p"});
            MemberLoadData d;
            // All three names are looked up without stopping at the first hit, so a load naming
            // both a wall and a beam ends with a count of 2 and is refused, as is one naming none.
            // The position in `names` is the stored target: 0 wall, 1 beam, 2 column.
            int targets = 0;
            static const char* names[] = {"wall", "beam", "column"};
            for (int t = 0; t < 3; ++t) {
                if (const json* m = Find(o, names[t])) {
                    d.target = t;
                    d.member = Integer(*m, ip + "." + names[t]);
                    ++targets;
                }
            }
            if (targets != 1) Fail(ip, "name exactly one member: \"wall\", \"beam\" or \"column\"");
            Opt(o, "case", ip, d.loadCase, LoadCase);
            Opt(o, "kind", ip, d.kind, Integer);
            const json& pv = Need(o, "p", ip);
            if (pv.is_array()) {
                // The count is checked before the loop because its index is used directly on the
                // load's fixed set of values. With fewer than four given, the others keep their
                // defaults; a bare number is the same as a list of one.
                if (pv.empty() || pv.size() > 4) Fail(ip + ".p", "expected one to four load values");
                for (size_t k = 0; k < pv.size(); ++k) d.p[k] = Number(pv[k], Idx(ip + ".p", k));
            } else {
                d.p[0] = Number(pv, ip + ".p");
            }
            s.memberLoads.push_back(d);
        }
    }
    if (const json* g = Find(v, "grades")) {
        const std::string p = path + ".grades";
        Object(*g, p);
        Keys(*g, p, {"bar", "hoop", "wallHorizontal", "wallVertical", "wall"});
        Opt(*g, "bar", p, s.grades.bar, RebarCode);
        Opt(*g, "hoop", p, s.grades.hoop, RebarCode);
        Opt(*g, "wallHorizontal", p, s.grades.wallHori, RebarCode);
        Opt(*g, "wallVertical", p, s.grades.wallVert, RebarCode);
        Opt(*g, "wall", p, s.grades.wall, RebarCode);
    }
    if (const json* c = Find(v, "concrete")) {
        const std::string p = path + ".concrete";
        Object(*c, p);
        Keys(*c, p, {"columns", "beams", "walls"});
        if (const json* g = Find(*c, "columns")) s.concrete.columns = static_cast<int>(std::lround(Graded(*g, p + ".columns", "C")));
        if (const json* g = Find(*c, "beams")) s.concrete.beams = static_cast<int>(std::lround(Graded(*g, p + ".beams", "C")));
        if (const json* g = Find(*c, "walls")) s.concrete.walls = static_cast<int>(std::lround(Graded(*g, p + ".walls", "C")));
    }
    if (const json* m = Find(v, "masonry")) {
        const std::string p = path + ".masonry";
        Object(*m, p);
        Keys(*m, p, {"mortar", "block", "grout", "mortarType"});
        // Each value has its own prefix, and Graded wants the whole of it: "Cb20" gives a grout of
        // 20, while "C20" is refused here because it does not begin with "Cb".
        if (const json* g = Find(*m, "mortar")) s.masonry.mortar = Graded(*g, p + ".mortar", "M");
        if (const json* g = Find(*m, "block")) s.masonry.block = Graded(*g, p + ".block", "MU");
        if (const json* g = Find(*m, "grout")) s.masonry.grout = Graded(*g, p + ".grout", "Cb");
        Opt(*m, "mortarType", p, s.masonry.mortarType, MortarType);
    }
    return s;
}

// A standard storey read from its own part of the text, or the fault its
// reading met.
struct ReadStorey {
    // Meaningful only while `failed` is null; after a fault it stays as default-constructed.
    StandardStoreyData data;
    // Holds the exception itself, so it can be carried out of the task that met it and thrown
    // again later by ReadDocument.
    std::exception_ptr failed;
};

// `storeys`: the standard storeys, read already from the text's parts
// (ParseSideBySide); null to read them from the tree.
void ReadDocument(const json& root, ModelDocument& doc, std::vector<ReadStorey>* storeys)
{
    // The shape of the root is settled first, as the key check and the lookups below take it for
    // an object.
    Object(root, "the file");
    Keys(root, "", {"format", "version", "name", "masonry", "parameters", "columnSections", "standardStoreys", "storeys", "towers"});
    // Both "format" and "version" may be left out; only a wrong value is refused.
    if (const json* f = Find(root, "format")) {
        if (!f->is_string() || f->get_ref<const std::string&>() != "masonry-building-model") {
            Fail("format", "expected \"masonry-building-model\"");
        }
    }
    if (const json* v = Find(root, "version")) {
        const int ver = Integer(*v, "version");
        if (ver != 1) Fail("version", "version " + std::to_string(ver) + " is not supported (this reader knows version 1)");
    }
    Opt(root, "name", "", doc.name, Text);
    // Without a name the project takes its folder's; a name given must be one.
    if (Find(root, "name") && doc.name.empty()) Fail("name", "the project name is empty");
    if (const json* m = Find(root, "masonry")) doc.masonry = Boolean(*m, "masonry");
    if (const json* ps = Find(root, "parameters")) {
        Object(*ps, "parameters");
        // The parameters form an object keyed by number, so List cannot check them and the limit
        // is tested on its own.
        if (ps->size() > kMaxParameters) Fail("parameters", "more than " + std::to_string(kMaxParameters) + " parameters");
        for (auto it = ps->begin(); it != ps->end(); ++it) {
            const std::string ip = "parameters.\"" + it.key().substr(0, 40) + "\"";
            const std::string& k = it.key();
            // Six digits at most keep std::stoi within range. Refusing a leading zero gives each
            // number one spelling: "7" and "07" are different keys to the parser but would both
            // land on parameter 7, the later replacing the earlier.
            if (k.empty() || k.size() > 6 || k.find_first_not_of("0123456789") != std::string::npos || k[0] == '0') {
                Fail(ip, "a parameter is named by its number (1 to 999999)");
            }
            const int no = std::stoi(k);
            ParamValue pv;
            const json& v = it.value();
            if (v.is_array()) {
                List(v, ip, kMaxParameterValues, "values");
                pv.isArray = true;
                for (size_t i = 0; i < v.size(); ++i) {
                    pv.values.push_back(Number(v[i], Idx(ip, i)));
                    // One fractional entry marks the whole parameter as floating: [1, 2.5] is
                    // marked, [1, 2] is not. The way the number is written counts, so 2.0 marks it
                    // as well.
                    if (v[i].is_number_float()) pv.isFloat = true;
                }
            } else {
                pv.values.push_back(Number(v, ip));
                pv.isFloat = v.is_number_float();
            }
            doc.parameters[no] = std::move(pv);
        }
    }
    if (const json* cs = Find(root, "columnSections")) {
        List(*cs, "columnSections", kMaxSections, "sections");
        for (size_t i = 0; i < cs->size(); ++i) {
            const std::string ip = Idx("columnSections", i);
            const json& o = Object((*cs)[i], ip);
            Keys(o, ip, {"shape", "b", "h", "d"});
            ColumnSectionData sd;
            // A section without a shape is a rectangle and needs "b" and "h".
            std::string shape = "rect";
            if (const json* s = Find(o, "shape")) {
                if (!s->is_string()) Expected(ip + ".shape", "\"rect\" or \"circle\"", *s);
                shape = s->get<std::string>();
            }
            if (shape == "rect") {
                sd.shape = 0;
                sd.b = Number(Need(o, "b", ip), ip + ".b");
                sd.h = Number(Need(o, "h", ip), ip + ".h");
            } else if (shape == "circle") {
                sd.shape = 1;
                // The diameter fills both dimensions, so code that reads only b and h sees the
                // circle's bounding square.
                sd.b = sd.h = Number(Need(o, "d", ip), ip + ".d");
            } else {
                Fail(ip + ".shape", "unknown shape \"" + shape.substr(0, 40) + "\" (rect or circle)");
            }
            doc.columnSections.push_back(sd);
        }
    }
    {
        const json& ss = List(Need(root, "standardStoreys", ""), "standardStoreys", kMaxStandardStoreys, "standard storeys");
        // When the storeys were read from their parts, the entries of this list are empty
        // placeholder objects and must not go through ReadStandard, which would miss their joints.
        // The tree then serves only for the type and count of the list.
        if (storeys && storeys->size() == ss.size()) {
            // Their faults count here, the first in the list's order.
            for (const ReadStorey& r : *storeys)
                if (r.failed) std::rethrow_exception(r.failed);
            // Moved only once the loop above has found no fault among them, in the order of the
            // list.
            for (ReadStorey& r : *storeys) doc.standardStoreys.push_back(std::move(r.data));
        } else {
            // Each standard storey reads only its own part of the tree.
            doc.standardStoreys.resize(ss.size());
            // The vector has its full size before the work starts, so a task writes to its own
            // element and no element moves while another is being filled.
            SideBySide(ss.size(), 1, [&](size_t i) { doc.standardStoreys[i] = ReadStandard(ss[i], Idx("standardStoreys", i)); });
        }
    }
    {
        // The order of the list is kept. "standard" is taken as a plain number here and not
        // compared with the standard storeys read above.
        const json& st = List(Need(root, "storeys", ""), "storeys", kMaxStoreys, "storeys");
        for (size_t i = 0; i < st.size(); ++i) {
            const std::string ip = Idx("storeys", i);
            const json& o = Object(st[i], ip);
            Keys(o, ip, {"name", "standard", "height", "bottom"});
            StoreyData sd;
            Opt(o, "name", ip, sd.name, Text);
            sd.standard = Integer(Need(o, "standard", ip), ip + ".standard");
            sd.height = Number(Need(o, "height", ip), ip + ".height");
            if (const json* b = Find(o, "bottom")) sd.bottom = Number(*b, ip + ".bottom");
            doc.storeys.push_back(sd);
        }
    }
    if (const json* ts = Find(root, "towers")) {
        List(*ts, "towers", kMaxTowers, "towers");
        for (size_t i = 0; i < ts->size(); ++i) {
            const std::string ip = Idx("towers", i);
            const json& o = Object((*ts)[i], ip);
            Keys(o, ip, {"number", "name"});
            TowerData td;
            td.number = Integer(Need(o, "number", ip), ip + ".number");
            Opt(o, "name", ip, td.name, Text);
            doc.towers.push_back(td);
        }
    }
}

// Builds the parsed tree as nlohmann-json's own parser does, and refuses
// nesting deeper than any model needs and a key given twice in one object.
// (The library's parser with a callback does the same but searches the
// enclosing list once for every object in it, which is quadratic in a long
// list of walls.) A key is put into its object once, and found there if it
// was given before; a string's text is moved into the tree, not copied.
class CheckedDomParser {
public:
    // `depth`: the lists and objects open around the text parsed (a part of
    // a model's text), counted towards the nesting it may reach.
    explicit CheckedDomParser(json& root, int depth = 0) : m_root(root), m_depth(depth) {}

    // The callbacks return true throughout, because a refusal is thrown. A false would make
    // sax_parse stop and merely return false, and the callers here do not look at its result.
    bool null() { return Put(nullptr); }
    bool boolean(bool v) { return Put(v); }
    bool number_integer(json::number_integer_t v) { return Put(v); }
    bool number_unsigned(json::number_unsigned_t v) { return Put(v); }
    bool number_float(json::number_float_t v, const json::string_t&) { return Put(v); }
    bool string(json::string_t& v) { return Put(std::move(v)); }
    bool binary(json::binary_t& v) { return Put(json::binary_t(std::move(v))); }
    bool start_object(std::size_t)
    {
        // The nesting is tested before the new object is placed in the tree, so the level that is
        // too deep is not built.
        Open();
        // The stored address stays good while the object is open: its parent can receive no
        // further entry until this one is closed and popped, so a parent list cannot reallocate
        // under it.
        m_open.push_back(Place(json::object()));
        return true;
    }
    bool key(json::string_t& k)
    {
        Value();
        // The entry is made at once with a null value and filled when the value arrives. Entries
        // of the library's object type keep their address when others are added, so the pointer
        // taken below holds.
        const auto [at, fresh] = m_open.back()->get_ref<json::object_t&>().try_emplace(k);
        if (!fresh) throw ModelFault{"", "the key \"" + k.substr(0, 40) + "\" appears twice in one object"};
        m_element = &at->second;
        return true;
    }
    bool end_object() { return Close(); }
    bool start_array(std::size_t)
    {
        Open();
        m_open.push_back(Place(json::array()));
        return true;
    }
    bool end_array() { return Close(); }
    template <class Exception>
    bool parse_error(std::size_t, const std::string&, const Exception& ex)
    {
        // Rethrown with the static type the library passes in, which is why this is a template.
        // Through a reference to the base exception the copy would be cut down to the base, and
        // ParseModelText could no longer tell a syntax error from a number out of range.
        throw ex;
    }

private:
    void Value() const
    {
        // Keys and plain values are tested as well as opening brackets, so an empty list may lie
        // one level deeper than a filled one. With a limit of 2, [[[]]] would pass and [[[1]]]
        // would be refused at the 1.
        if (m_depth > kMaxNesting) Deep();
    }
    void Open()
    {
        Value();
        ++m_depth;
    }
    bool Close()
    {
        // `m_element` may still point into the object just closed. That does no harm: in an
        // enclosing object the next value must come after a key, which sets it again, and in a
        // list it is not used.
        m_open.pop_back();
        --m_depth;
        return true;
    }
    template <class V>
    bool Put(V&& v)
    {
        Value();
        Place(std::forward<V>(v));
        return true;
    }
    // The value where the parse stands: the root, the next entry of the
    // open list, or the entry of the last key of the open object.
    template <class V>
    json* Place(V&& v)
    {
        // Nothing is open only at the start, so this is the outermost value.
        if (m_open.empty()) {
            m_root = json(std::forward<V>(v));
            return &m_root;
        }
        json& in = *m_open.back();
        if (in.is_array()) {
            json::array_t& list = in.get_ref<json::array_t&>();
            list.emplace_back(std::forward<V>(v));
            return &list.back();
        }
        *m_element = json(std::forward<V>(v));
        return m_element;
    }
    [[noreturn]] static void Deep()
    {
        throw ModelFault{"", "the file nests lists and objects deeper than " + std::to_string(kMaxNesting) + " levels"};
    }

    // Belongs to the caller and must outlive the parser.
    json& m_root;
    std::vector<json*> m_open;  // the lists and objects open, innermost last
    json* m_element = nullptr;  // the entry of the last key read
    // Counts the levels around the parsed text too, so it can be larger than the size of `m_open`:
    // for a storey's part it starts at 2.
    int m_depth = 0;
};

// Where the entries of the model's list of standard storeys lie in its
// text, [begin, end) each, found by the text's brackets and strings alone:
// false unless the text is an object that gives that list once. The parts
// are not checked; a text that is not JSON is parsed whole.
bool StandardStoreyTexts(std::string_view t, std::vector<std::pair<size_t, size_t>>& out)
{
    constexpr std::string_view kBlank = " \t\r\n";
    out.clear();
    size_t i = t.find_first_not_of(kBlank);
    if (i == std::string_view::npos || t[i] != '{') return false;
    // One past the last character before `to` that is not blank, so blanks ahead of a comma or
    // closing bracket stay out of the entry.
    auto endOf = [&](size_t to) { return t.find_last_not_of(kBlank, to - 1) + 1; };
    int depth = 0;             // lists and objects open
    bool found = false;        // the list was given
    bool inList = false;       // the list is open (at depth 2)
    size_t entry = std::string_view::npos;  // where the current entry of the list starts
    std::string_view key;      // the last string at depth 1, and where it ends
    size_t keyEnd = std::string_view::npos;
    // Marks the first character of an entry and ignores the rest. For a bracket it must run before
    // the depth is raised, or the entry's own opening would no longer be seen at depth 2.
    auto starts = [&](size_t at) {
        if (inList && depth == 2 && entry == std::string_view::npos) entry = at;
    };
    for (; i < t.size(); ++i) {
        const char c = t[i];
        switch (c) {
        case '"': {
            starts(i);
            const size_t from = i + 1;
            // Strings are skipped whole, so brackets and commas inside them do not count. A
            // backslash takes the next character with it, which keeps \" from ending the string;
            // the loop leaves `i` on the closing quote.
            for (++i; i < t.size() && t[i] != '"'; ++i)
                if (t[i] == '\\') ++i;
            if (i >= t.size()) return false;
            // Keys and string values of the outer object are both noted here; the colon case
            // decides whether the last one was a key.
            if (depth == 1) {
                key = t.substr(from, i - from);
                keyEnd = i;
            }
            break;
        }
        case '{':
        case '[':
            starts(i);
            ++depth;
            break;
        case '}':
        case ']':
            if (inList && depth == 2) {
                if (c != ']') return false;
                // The last entry has no comma after it and is closed by the bracket. No entry is
                // fine in an empty list, but after earlier ones it means a trailing comma, and the
                // text is left to the full parse to refuse.
                if (entry != std::string_view::npos) out.emplace_back(entry, endOf(i));
                else if (!out.empty()) return false;
                inList = false;
                entry = std::string_view::npos;
            }
            // The outer object is closed. Whatever follows it is not looked at here, but it stays
            // in the remaining text that ParseSideBySide parses, and is refused there.
            if (--depth == 0) return found;
            break;
        case ',':
            if (inList && depth == 2) {
                if (entry == std::string_view::npos) return false;
                // In {"standardStoreys":[{},{}]} the comma at offset 22 yields [20, 22), and the
                // closing bracket at 25 yields [23, 25).
                out.emplace_back(entry, endOf(i));
                entry = std::string_view::npos;
            }
            break;
        case ':':
            // The colon must be the first thing after the noted string. The key is compared as
            // written, without undoing escapes; a list whose key is spelt with escapes is not
            // found, and the text is parsed whole.
            if (depth == 1 && keyEnd != std::string_view::npos && t.find_first_not_of(kBlank, keyEnd + 1) == i &&
                key == "standardStoreys") {
                const size_t open = t.find_first_not_of(kBlank, i + 1);
                // A second list under the same key gives up here, so the full parse can report the
                // repeated key.
                if (open == std::string_view::npos || t[open] != '[' || found) return false;
                found = inList = true;
                // Jumps onto the opening bracket, which the loop then steps past. The switch does
                // not see that bracket, so its level is counted by hand.
                i = open;
                ++depth;
            }
            break;
        case ' ':
        case '\t':
        case '\r':
        case '\n':
            break;
        default:
            starts(i);
        }
    }
    // The text ended before its outer object was closed.
    return false;
}

// The model's text parsed in parts side by side: each standard storey's
// entry is parsed and read on its own (most of the text; its tree is gone
// once read), and the rest of the text, with an empty object in each
// entry's place, into `root`. The parts are the text's own values and the
// rest holds them where they stood, so the whole parses to the same tree:
// false, with nothing kept, where any part is refused, for the text to be
// parsed whole and refused as a whole. A fault of a storey's reading is
// kept for ReadDocument, which meets it in its order.
bool ParseSideBySide(const std::string& text, json& root, std::vector<ReadStorey>& storeys)
{
    std::vector<std::pair<size_t, size_t>> parts;
    // One entry or none leaves nothing to divide. With more than the allowed number, the whole
    // parse lets ReadDocument report the count.
    if (!StandardStoreyTexts(text, parts) || parts.size() < 2 || parts.size() > kMaxStandardStoreys) return false;
    // Sized before the tasks start, so each of them writes to an element of its own.
    storeys.assign(parts.size(), {});
    std::atomic<bool> refused{false};
    SideBySide(parts.size(), 1, [&](size_t i) {
        json entry;
        try {
            // Inside the file's object and the list.
            CheckedDomParser sax(entry, 2);
            json::sax_parse(text.begin() + static_cast<std::ptrdiff_t>(parts[i].first),
                            text.begin() + static_cast<std::ptrdiff_t>(parts[i].second), &sax);
        } catch (...) {
            // The exception itself is dropped: its line and column would count from the start of
            // the part. The parse of the whole text finds the fault again with the right position.
            refused = true;
            return;
        }
        // Apart from the parse above on purpose. Here the JSON is sound and only its content is at
        // fault, so the parts stay usable, and the fault waits because an earlier one in the
        // document, such as a wrong version, comes first.
        try {
            storeys[i].data = ReadStandard(entry, Idx("standardStoreys", i));
        } catch (...) {
            storeys[i].failed = std::current_exception();
        }
    });
    if (refused) {
        storeys.clear();
        return false;
    }
    std::string rest;
    // Only a first guess at the size, as the storeys cut out make up most of the text; the string
    // grows if it needs more.
    rest.reserve(text.size() / 8);
    size_t at = 0;
    for (const auto& [from, to] : parts) {
        // Copies what lies between the previous entry and this one, commas and blanks included. A
        // list [{"joints":[]}, {"joints":[]}] is left as [{}, {}], so it keeps its number of
        // entries.
        rest.append(text, at, from - at);
        rest += "{}";
        at = to;
    }
    rest.append(text, at, std::string::npos);
    try {
        CheckedDomParser sax(root);
        json::sax_parse(rest, &sax);
    } catch (...) {
        // The parser may have filled part of the tree before the fault; the caller parses into the
        // same root again and should start from an empty one.
        root = json();
        storeys.clear();
        return false;
    }
    return true;
}

// The syntax error of nlohmann-json without its exception tag.
std::string SyntaxMessage(const json::parse_error& e)
{
    std::string m = e.what();
    const std::string tag = "parse error ";
    const size_t at = m.find(tag);
    if (at != std::string::npos) m = m.substr(at + tag.size());
    return "JSON syntax error " + m;
}

}  // namespace

}  // namespace detail

// Takes the text through size, syntax, form and then the checks of meaning, and stops at the first
// failure with a message that names `source`. A failure up to the reading leaves `out` empty; one
// in the final checks leaves the document that was read in it, so callers must go by the result.
bool ParseModelText(const std::string& text, const std::string& source, ModelDocument& out, std::string& error)
{
    using namespace detail;
    // The readers append to the document's lists, so anything left from an earlier use would be
    // mixed into the new model.
    out = ModelDocument();
    if (text.size() > kMaxFileBytes) {
        error = source + ": the file is larger than " + std::to_string(kMaxFileBytes >> 20) + " MiB";
        return false;
    }
    try {
        // Nesting deeper than any model needs, and a key given twice in one
        // object, are refused while parsing. The parsed tree goes before the
        // checks build anything.
        json root;
        std::vector<ReadStorey> storeys;
        const bool inParts = ParseSideBySide(text, root, storeys);
        if (!inParts) {
            CheckedDomParser sax(root);
            json::sax_parse(text, &sax);
        }
        // The storeys are handed over only if the parse in parts succeeded; otherwise the tree
        // holds the real entries and null makes ReadDocument read them from there.
        ReadDocument(root, out, inParts ? &storeys : nullptr);
    } catch (const json::parse_error& e) {
        // parse_error derives from json::exception, so its handler has to stand before the general
        // one to be reached.
        error = source + ": " + SyntaxMessage(e);
        out = ModelDocument();
        return false;
    } catch (const json::exception& e) {
        error = source + ": " + e.what();
        out = ModelDocument();
        return false;
    } catch (const ModelFault& f) {
        error = FaultMessage(source, f);
        out = ModelDocument();
        return false;
    }
    // The second check runs only if the first one passed, since it takes a checked document.
    return CheckModel(out, source, error) && detail::CheckBuildingFile(out, source, error);
}

namespace detail {

// Uses the same byte limit that ParseModelText applies to a text handed to it directly.
bool ReadModelText(const std::filesystem::path& file, std::string& text, std::string& error)
{
    return win::ReadRegularFile(file, kMaxFileBytes, "the model file", text, error);
}

bool SettledModelFile(const Project& project)
{
    // File systems keep modification times to 2 s at the coarsest.
    constexpr auto kCoarsestStep = std::chrono::seconds(2);
    // A file saved 1 s before it was read is not settled, however often it is asked about with
    // that stamp. Once LoadProjectInfo has compared the text and stored a stamp with a later read
    // time, the gap exceeds 2 s and the quick answer becomes possible. A file time later than the
    // read gives a negative gap and also fails.
    if (project.file.empty() || project.stamp.readAt - project.stamp.time <= kCoarsestStep) return false;
    std::error_code ec;
    const auto size = std::filesystem::file_size(project.file, ec);
    if (ec || size != project.stamp.size) return false;
    const auto time = std::filesystem::last_write_time(project.file, ec);
    // Tested for equality and not for being newer, so a file replaced by an older copy of the same
    // size counts as changed too.
    return !ec && time == project.stamp.time;
}

std::uint64_t TextHash(const std::string& text)
{
    // Eight bytes at a time in four independent lanes (each word xored in,
    // multiplied by an odd constant and shifted down into itself, steps that
    // lose nothing), the lanes and the length folded at the end. A reload
    // compares the file's text with the one read before this way, which a
    // file saved in the last two seconds makes it do every time the module
    // asks for the project: a byte at a time took 4 cycles a byte.
    constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ull;
    const auto mix = [](std::uint64_t lane, std::uint64_t word) {
        lane = (lane ^ word) * kOdd;
        return lane ^ (lane >> 29);
    };
    std::uint64_t lanes[4] = {0x243F6A8885A308D3ull, 0x13198A2E03707344ull, 0xA4093822299F31D0ull,
                              0x082EFA98EC4E6C89ull};
    const char* p = text.data();
    size_t n = text.size();
    for (; n >= 32; p += 32, n -= 32) {
        for (int k = 0; k < 4; ++k) {
            std::uint64_t w;
            // Copied instead of read through a cast pointer, because the text need not be aligned
            // for 64-bit access. The value depends on the machine's byte order, which does not
            // matter for a hash compared within one run.
            std::memcpy(&w, p + 8 * k, 8);
            lanes[k] = mix(lanes[k], w);
        }
    }
    // Handles the last 0 to 31 bytes. Of 45 bytes the loop above takes 32, then lane 0 takes 8 and
    // lane 1 the remaining 5.
    for (int k = 0; n > 0; k = (k + 1) % 4) {
        std::uint64_t w = 0;
        const size_t take = std::min<size_t>(n, 8);
        std::memcpy(&w, p, take);
        // The number of bytes taken goes into the top bits of the word. A short piece is padded
        // with zeros, so "a" and "a" followed by a zero byte fill the same word, and the counts 1
        // and 2 keep them apart.
        lanes[k] = mix(lanes[k], w ^ (static_cast<std::uint64_t>(take) << 59));
        p += take;
        n -= take;
    }
    std::uint64_t h = static_cast<std::uint64_t>(text.size());
    for (const std::uint64_t lane : lanes) {
        // The multiplication between the lanes makes their order count, so exchanging the contents
        // of two lanes is not cancelled out as it would be by a plain xor.
        h = (h ^ lane) * 0xFF51AFD7ED558CCDull;
        h ^= h >> 33;
    }
    h *= 0xC4CEB9FE1A85EC53ull;
    return h ^ (h >> 33);
}

}  // namespace detail

// If the file cannot be read, `out` is left as the caller passed it; it is emptied only once
// ParseModelText starts.
bool ReadModelFile(const std::filesystem::path& file, ModelDocument& out, std::string& error)
{
    std::string text;
    if (!detail::ReadModelText(file, text, error)) return false;
    return ParseModelText(text, file.string(), out, error);
}

}  // namespace GoxData
