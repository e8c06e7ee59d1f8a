// One building drawn another way: the model file mirrored, turned, with its
// grids drawn the other way round, moved far from the origin, or with a long
// wall's grid split at mid-length, and the reports of two runs compared
// number by number once what only the drawing decides (coordinates, angles,
// member numbers, the X/Y names of a turned plan) is mapped back.
//
// Header-only; the bottom-frame load file is read through plunor.
#pragma once
#include <windows.h>
#include <win/standin.h>

#include <plunor/PlunorData.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <array>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GbkReport.h"

namespace drawn {

using Json = nlohmann::ordered_json;
namespace fs = std::filesystem;

// ---------------------------------------------------------------------------
// The ways of drawing a building again.

enum class Variant {
    Mirrored,       // about the y axis: x -> -x
    MirroredX,      // about the x axis: y -> -y
    Turned,         // 90 degrees counter-clockwise: (x, y) -> (-y, x)
    Turned180,      // (x, y) -> (-x, -y)
    Turned270,      // (x, y) -> (y, -x)
    Reversed,       // every grid drawn from its other end
    Moved,          // moved far from the origin, not by whole millimetres
    MovedWhole,     // moved by whole millimetres
    SplitOnce,      // every plain wall drawn as two, split at 0.41 of it
    SplitTwice,     // every plain wall drawn as three, split at 0.23 and 0.71
};

inline constexpr Variant kVariants[] = {Variant::Mirrored,  Variant::MirroredX,  Variant::Turned,
                                        Variant::Turned180, Variant::Turned270,  Variant::Reversed,
                                        Variant::Moved,     Variant::MovedWhole, Variant::SplitOnce,
                                        Variant::SplitTwice};

// The move of the plan: far from the origin and not by whole millimetres.
inline constexpr double kMoveX = 123456.7, kMoveY = 98765.4;
inline constexpr double kMoveWholeX = 123456.0, kMoveWholeY = 98765.0;

// Where the plain walls are split, as fractions of their length: away from
// their middle, so that a rule that halves a wall at a drawn joint shows.
inline const std::vector<double>& SplitFractions(Variant v) {
    static const std::vector<double> once{0.41}, twice{0.23, 0.71}, none;
    return v == Variant::SplitOnce ? once : v == Variant::SplitTwice ? twice : none;
}

inline const char* VariantName(Variant v) {
    switch (v) {
    case Variant::Mirrored: return "mirrored-about-y";
    case Variant::MirroredX: return "mirrored-about-x";
    case Variant::Turned: return "turned-90";
    case Variant::Turned180: return "turned-180";
    case Variant::Turned270: return "turned-270";
    case Variant::Reversed: return "grids-reversed";
    case Variant::Moved: return "moved-123456.7";
    case Variant::MovedWhole: return "moved-123456";
    case Variant::SplitOnce: return "walls-split-at-0.41";
    case Variant::SplitTwice: return "walls-split-at-0.23-0.71";
    }
    return "?";
}

// The variant's plan as the original's mapped by an orthogonal matrix R
// (p' = R p + t): its columns are where the original's x and y axes go.
struct PlanMap {
    int xx = 1, xy = 0, yx = 0, yy = 1;  // R = [[xx, xy], [yx, yy]]
    int Det() const { return xx * yy - xy * yx; }
    // The variant's x and y axes lie along the original's y and x.
    bool SwapsAxes() const { return xx == 0; }
};

inline PlanMap PlanMapOf(Variant v) {
    switch (v) {
    case Variant::Mirrored: return {-1, 0, 0, 1};
    case Variant::MirroredX: return {1, 0, 0, -1};
    case Variant::Turned: return {0, -1, 1, 0};
    case Variant::Turned180: return {-1, 0, 0, -1};
    case Variant::Turned270: return {0, 1, -1, 0};
    default: return {};
    }
}

// A quarter turn: the one drawing that moves the values of a plan with no
// long axis (docs/appraisal.md).
inline bool IsQuarterTurn(Variant v) { return v == Variant::Turned || v == Variant::Turned270; }

struct Pt {
    double x = 0.0, y = 0.0;
};

// A coordinate or length as the model file writes it: whole numbers as
// integers, others to the micrometre (the nearest double to that decimal,
// which prints as the decimal), never -0.
inline Json Number(double v) {
    if (std::fabs(v) < 1e9)
        v = std::round(v * 1e6) / 1e6;
    if (v == 0.0)
        v = 0.0;
    const double r = std::round(v);
    if (r == v && std::fabs(r) < 9e15)
        return Json(static_cast<long long>(r));
    return Json(v);
}

inline Pt ReadPt(const Json& p) { return Pt{p.at(0).get<double>(), p.at(1).get<double>()}; }
inline Json WritePt(Pt p) { return Json::array({Number(p.x), Number(p.y)}); }

inline Json* Member(Json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}
inline const Json* Member(const Json& o, const char* key) {
    auto it = o.find(key);
    return it == o.end() ? nullptr : &*it;
}

// The two joints of a grid, in either form.
inline std::pair<int, int> GridJoints(const Json& g) {
    const Json& j = g.is_array() ? g : g.at("joints");
    return {j.at(0).get<int>(), j.at(1).get<int>()};
}
inline void SetGridJoints(Json& g, int a, int b) {
    if (g.is_array())
        g = Json::array({a, b});
    else
        g["joints"] = Json::array({a, b});
}
inline bool IsArc(const Json& g) { return g.is_object() && g.contains("center"); }

// A grid's length along it (mm): the chord, or the arc as the loader follows
// it from the first joint round its centre (a closed circle when both joints
// meet).
inline double GridLength(const Json& storey, const Json& g) {
    const auto [a, b] = GridJoints(g);
    const Pt p = ReadPt(storey.at("joints").at(a)), q = ReadPt(storey.at("joints").at(b));
    if (!IsArc(g))
        return std::hypot(q.x - p.x, q.y - p.y);
    const Pt c = ReadPt(g.at("center"));
    const double pi2 = 2.0 * std::acos(-1.0);
    const double a1 = std::atan2(p.y - c.y, p.x - c.x), a2 = std::atan2(q.y - c.y, q.x - c.x);
    const bool cw = g.value("clockwise", false);
    const double sweep = cw ? std::fmod(a1 - a2 + 2.0 * pi2, pi2) : std::fmod(a2 - a1 + 2.0 * pi2, pi2);
    // The radius is the mean of the joints' distances from the centre.
    const double radius = 0.5 * (std::hypot(p.x - c.x, p.y - c.y) + std::hypot(q.x - c.x, q.y - c.y));
    return radius * (sweep > 0.0 ? sweep : pi2);
}

// Every plan point of a standard storey: joints, axes' ends and centres,
// arc grids' centres.
template <class F>
void MapPoints(Json& storey, F f) {
    for (Json& p : storey.at("joints"))
        p = WritePt(f(ReadPt(p)));
    if (Json* axes = Member(storey, "axes"))
        for (Json& a : *axes)
            for (const char* k : {"from", "to", "center"})
                if (Json* p = Member(a, k))
                    *p = WritePt(f(ReadPt(*p)));
    for (Json& g : storey.at("grids"))
        if (IsArc(g))
            g["center"] = WritePt(f(ReadPt(g["center"])));
}

inline void FlipClockwise(Json& o) {
    if (o.is_object() && o.contains("center"))
        o["clockwise"] = !o.value("clockwise", false);
}

template <class F>
void ForEachIn(Json& storey, const char* list, F f) {
    if (Json* l = Member(storey, list))
        for (Json& item : *l)
            f(item);
}

// Every room with the edge chain.front() - chain.back() lists the joints
// drawn along it (chain, from one end to the other) in its own order; the
// number of rooms that do.
inline int ListJointsAlongRoomEdges(Json& storey, const std::vector<int>& chain) {
    const int j1 = chain.front(), j2 = chain.back();
    int rooms = 0;
    ForEachIn(storey, "rooms", [&](Json& r) {
        Json& c = r.at("joints");
        const size_t n = c.size();
        for (size_t i = 0; i < n; ++i) {
            const int a = c[i].get<int>(), b = c[(i + 1) % n].get<int>();
            if ((a == j1 && b == j2) || (a == j2 && b == j1)) {
                Json inner = Json::array();
                for (size_t k = 1; k + 1 < chain.size(); ++k)
                    inner.push_back(chain[a == j2 ? chain.size() - 1 - k : k]);
                c.insert(c.begin() + static_cast<long>(i) + 1, inner.begin(), inner.end());
                ++rooms;
                break;
            }
        }
    });
    return rooms;
}

inline void Negate(Json& o, const char* key) {
    if (Json* v = Member(o, key))
        *v = Number(-v->get<double>());
}

inline double NormalDegrees(double a) {
    a = std::fmod(a, 360.0);
    if (a > 180.0)
        a -= 360.0;
    if (a <= -180.0)
        a += 360.0;
    return a;
}

// x -> -x. Left and right of every grid swap, so eccentricities change
// sign; a column's B side turns to -rotation; a room keeps its turning sense
// when its corners are listed the other way; moments are pseudo-vectors
// (mx stays, my changes sign).
inline Json Mirrored(const Json& model) {
    Json m = model;
    for (Json& s : m.at("standardStoreys")) {
        MapPoints(s, [](Pt p) { return Pt{-p.x, p.y}; });
        ForEachIn(s, "axes", FlipClockwise);
        for (Json& g : s.at("grids"))
            FlipClockwise(g);
        ForEachIn(s, "walls", [](Json& w) { Negate(w, "eccentricity"); });
        ForEachIn(s, "beams", [](Json& b) { Negate(b, "eccentricity"); });
        ForEachIn(s, "columns", [](Json& c) {
            Negate(c, "rotation");
            if (Json* o = Member(c, "offset"))
                *o = WritePt(Pt{-ReadPt(*o).x, ReadPt(*o).y});
        });
        ForEachIn(s, "rooms", [](Json& r) {
            Json& j = r.at("joints");
            std::reverse(j.begin(), j.end());
        });
        ForEachIn(s, "jointLoads", [](Json& l) { Negate(l, "my"); });
    }
    return m;
}

// Turned 90 degrees counter-clockwise about the origin: (x, y) -> (-y, x).
// The fundamental periods in X and in Y (parameters 203, 204) swap.
inline Json Turned(const Json& model) {
    Json m = model;
    for (Json& s : m.at("standardStoreys")) {
        MapPoints(s, [](Pt p) { return Pt{-p.y, p.x}; });
        ForEachIn(s, "columns", [](Json& c) {
            c["rotation"] = Number(NormalDegrees(c.value("rotation", 0.0) + 90.0));
            if (Json* o = Member(c, "offset")) {
                const Pt d = ReadPt(*o);
                *o = WritePt(Pt{-d.y, d.x});
            }
        });
        ForEachIn(s, "jointLoads", [](Json& l) {
            if (!l.contains("mx") && !l.contains("my"))
                return;
            const double mx = l.value("mx", 0.0), my = l.value("my", 0.0);
            l["mx"] = Number(-my);
            l["my"] = Number(mx);
        });
    }
    if (Json* p = Member(m, "parameters")) {
        std::optional<Json> t1, t2;
        if (p->contains("203"))
            t1 = (*p)["203"];
        if (p->contains("204"))
            t2 = (*p)["204"];
        p->erase("203");
        p->erase("204");
        if (t2)
            (*p)["203"] = *t2;
        if (t1)
            (*p)["204"] = *t1;
    }
    return m;
}

// A member load {kind, p} of a member of length L (m) whose grid is drawn
// the other way: positions measured from the other end. Kinds without a
// vertical load are kept as they are; `note` says so.
inline void ReverseMemberLoad(Json& load, double L, std::vector<std::string>* notes) {
    const int kind = load.value("kind", 1);
    Json& p = load.at("p");
    auto at = [&](size_t i) { return i < p.size() ? p[i].get<double>() : 0.0; };
    switch (kind) {
    case 1: break;
    case 2: load["kind"] = 3; break;
    case 3: load["kind"] = 2; break;
    case 4: p[1] = Number(L - at(1)); break;
    case 6:
        load["kind"] = 2;
        p[1] = Number(L - at(1));
        break;
    case 10: p[1] = Number(L - at(1) - at(2)); break;
    case 11: {
        const double p1 = at(0), p2 = at(1);
        p[0] = Number(p2);
        p[1] = Number(p1);
        p[2] = Number(L - at(2) - at(3));
        break;
    }
    default:
        if (notes)
            notes->push_back("member load of kind " + std::to_string(kind) + " kept as it is on a reversed member");
    }
}

// Every grid drawn from its second joint to its first (arcs keep their
// centre and turn the other way); what is measured along a grid or to its
// left follows: eccentricities change sign, an opening's offset becomes
// L - o - w, top offsets and member-load positions swap ends. Named axes
// run the other way too.
inline Json Reversed(const Json& model, std::vector<std::string>* notes = nullptr) {
    Json m = model;
    for (Json& s : m.at("standardStoreys")) {
        std::vector<double> len;
        for (const Json& g : s.at("grids"))
            len.push_back(GridLength(s, g));
        for (Json& g : s.at("grids")) {
            const auto [a, b] = GridJoints(g);
            SetGridJoints(g, b, a);
            FlipClockwise(g);
        }
        ForEachIn(s, "axes", [](Json& a) {
            std::swap(a.at("from"), a.at("to"));
            FlipClockwise(a);
        });
        auto swapTop = [](Json& member) {
            if (Json* t = Member(member, "topOffset"); t && t->is_array())
                std::swap((*t)[0], (*t)[1]);
        };
        ForEachIn(s, "walls", [&](Json& w) {
            Negate(w, "eccentricity");
            swapTop(w);
            if (Json* o = Member(w, "opening")) {
                const double L = len.at(w.at("grid").get<size_t>());
                const double off = o->value("offset", 0.0), width = o->at("width").get<double>();
                (*o)["offset"] = Number(L - off - width);
            }
        });
        ForEachIn(s, "beams", [&](Json& b) {
            Negate(b, "eccentricity");
            swapTop(b);
        });
        ForEachIn(s, "memberLoads", [&](Json& l) {
            const char* list = l.contains("wall") ? "walls" : l.contains("beam") ? "beams" : nullptr;
            if (!list)
                return;
            const Json& member = s.at(list).at(l.at(l.contains("wall") ? "wall" : "beam").get<size_t>());
            ReverseMemberLoad(l, len.at(member.at("grid").get<size_t>()) / 1000.0, notes);
        });
    }
    return m;
}

inline Json Moved(const Json& model, double dx, double dy) {
    Json m = model;
    for (Json& s : m.at("standardStoreys"))
        MapPoints(s, [&](Pt p) { return Pt{p.x + dx, p.y + dy}; });
    return m;
}

// What the split of one wall's grid did.
struct SplitNote {
    int storey = -1, grid = -1;  // standard storey and grid split
    double length = 0.0;         // the grid's length (mm)
    std::vector<double> at;      // the new joints' places along it (mm from its first joint)
    std::vector<int> joints;     // their numbers
    bool moved = false;          // a cut moved out of the wall's opening
    int roomsListing = 0;        // rooms that list the new joints
    Pt a, b;                     // the grid's ends
};

// A member load {kind, p} of a member of length L (m) cut at the places
// `cuts` (m, ascending): the load of each piece, positions from the
// piece's start (none where the piece carries none). Kinds without a
// vertical load stay on the first piece; `notes` says so.
inline std::vector<std::optional<Json>> SplitMemberLoad(const Json& load, double L, const std::vector<double>& cuts,
                                                        std::vector<std::string>* notes) {
    std::vector<double> at{0.0};
    at.insert(at.end(), cuts.begin(), cuts.end());
    at.push_back(L);
    const size_t n = at.size() - 1;
    std::vector<std::optional<Json>> out(n);
    const int kind = load.value("kind", 1);
    const Json& p = load.at("p");
    auto v = [&](size_t i) { return i < p.size() ? p[i].get<double>() : 0.0; };
    auto piece = [&](int k, std::vector<double> values) {
        Json l = load;
        l["kind"] = k;
        l["p"] = Json::array();
        for (double x : values)
            l["p"].push_back(Number(x));
        return l;
    };
    // q1 at x = a to q2 at b, cut at the pieces.
    auto linear = [&](double q1, double q2, double a, double b) {
        auto q = [&](double x) { return b > a ? q1 + (q2 - q1) * (x - a) / (b - a) : q1; };
        for (size_t k = 0; k < n; ++k) {
            const double s = std::max(a, at[k]), e = std::min(b, at[k + 1]);
            if (e - s <= 1e-9)
                continue;
            out[k] = q1 == q2 ? piece(10, {q1, s - at[k], e - s}) : piece(11, {q(s), q(e), s - at[k], e - s});
        }
    };
    switch (kind) {
    case 1:
        for (auto& o : out)
            o = load;
        break;
    case 2: linear(v(0), v(0), 0.0, v(1)); break;
    case 3: linear(v(0), v(0), L - v(1), L); break;
    case 6: linear(v(0), v(0), v(1), L); break;
    case 10: linear(v(0), v(0), v(1), v(1) + v(2)); break;
    case 11: linear(v(0), v(1), v(2), v(2) + v(3)); break;
    case 4:
        for (size_t k = 0; k < n; ++k)
            if (v(1) < at[k + 1] || k + 1 == n) {
                out[k] = piece(4, {v(0), v(1) - at[k]});
                break;
            }
        break;
    default:
        out[0] = load;
        if (notes)
            notes->push_back("member load of kind " + std::to_string(kind) + " left on the first piece");
    }
    return out;
}

// A wall the split variants draw in pieces: a masonry wall on a straight
// grid (an arc wall and a frame storey's concrete wall stay whole).
inline bool IsPlainWall(const Json& storey, const Json& wall) {
    return !IsArc(storey.at("grids").at(wall.at("grid").get<size_t>())) && wall.value("material", 1) != 6;
}

// Every plain wall of every standard storey drawn as several walls: its
// grid cut at the `fractions` of its length (ascending) by new joints
// where nothing else meets it. The first piece keeps the grid's (and the
// wall's, a beam's) index, the others are appended, with the properties of
// the whole, top offsets interpolated, member loads cut with them, and the
// opening on the piece that holds its start. No joint is drawn within an
// opening (a cut there moves 100 mm beyond its nearer side), within 100 mm
// of the wall's ends or of another cut, or on a joint already drawn; rooms
// list the new joints between the grid's two.
inline Json Split(const Json& model, const std::vector<double>& fractions, std::vector<SplitNote>* done = nullptr,
                  std::vector<std::string>* notes = nullptr) {
    Json m = model;
    int si = -1;
    for (Json& s : m.at("standardStoreys")) {
        ++si;
        Json* walls = Member(s, "walls");
        if (!walls)
            continue;
        // Fresh IDs only where the file gives IDs.
        long long maxId = 0;
        bool usesIds = false;
        for (const char* list : {"walls", "columns", "beams"})
            if (const Json* l = Member(s, list))
                for (const Json& item : *l)
                    if (item.contains("id")) {
                        usesIds = true;
                        maxId = std::max(maxId, item["id"].get<long long>());
                    }
        const size_t wallCount = walls->size();
        for (size_t wi = 0; wi < wallCount; ++wi) {
            if (!IsPlainWall(s, (*walls)[wi]))
                continue;
            const size_t g = (*walls)[wi].at("grid").get<size_t>();
            Json& grids = s.at("grids");
            const auto [j1, j2] = GridJoints(grids.at(g));
            const Pt p1 = ReadPt(s.at("joints").at(j1)), p2 = ReadPt(s.at("joints").at(j2));
            const double L = GridLength(s, grids.at(g));
            SplitNote note;
            note.storey = si;
            note.grid = static_cast<int>(g);
            note.length = L;
            note.a = p1;
            note.b = p2;
            double oa = 0.0, ob = -1.0;
            if (const Json* o = Member((*walls)[wi], "opening")) {
                oa = o->value("offset", 0.0);
                ob = oa + o->at("width").get<double>();
            }
            auto pointAt = [&](double x) { return Pt{p1.x + (p2.x - p1.x) * x / L, p1.y + (p2.y - p1.y) * x / L}; };
            auto free = [&](double x) {
                if (x < 100.0 || x > L - 100.0 || (x > oa - 50.0 && x < ob + 50.0))
                    return false;
                for (double c : note.at)
                    if (std::fabs(c - x) < 100.0)
                        return false;
                const Pt q = pointAt(x);
                for (const Json& j : s.at("joints"))
                    if (std::hypot(ReadPt(j).x - q.x, ReadPt(j).y - q.y) < 1.0)
                        return false;
                return true;
            };
            for (double f : fractions) {
                double x = f * L;
                if (x > oa - 50.0 && x < ob + 50.0) {
                    const double before = oa - 100.0, after = ob + 100.0;
                    x = x - oa < ob - x ? (free(before) ? before : after) : (free(after) ? after : before);
                    note.moved = true;
                }
                if (free(x))
                    note.at.push_back(x);
            }
            std::sort(note.at.begin(), note.at.end());
            if (note.at.empty())
                continue;
            // The joints and the grids of the pieces.
            std::vector<int> chain{j1};
            for (double x : note.at) {
                s["joints"].push_back(WritePt(pointAt(x)));
                if (Json* towers = Member(s, "jointTowers"))
                    towers->push_back(towers->at(static_cast<size_t>(j1)));
                chain.push_back(static_cast<int>(s["joints"].size()) - 1);
                note.joints.push_back(chain.back());
            }
            chain.push_back(j2);
            std::vector<size_t> pieces{g};
            const Json grid = grids.at(g);
            SetGridJoints(grids.at(g), chain[0], chain[1]);
            for (size_t k = 1; k + 1 < chain.size(); ++k) {
                Json piece = grid;
                SetGridJoints(piece, chain[k], chain[k + 1]);
                grids.push_back(piece);
                pieces.push_back(grids.size() - 1);
            }
            std::vector<double> at{0.0};
            at.insert(at.end(), note.at.begin(), note.at.end());
            at.push_back(L);
            // The member on the grid as one member per piece: its indices.
            auto splitMember = [&](Json& list, size_t index) {
                std::vector<int> out{static_cast<int>(index)};
                const Json whole = list.at(index);
                std::optional<std::array<double, 2>> top;
                if (const Json* t = Member(whole, "topOffset"); t && t->is_array())
                    top = std::array<double, 2>{(*t)[0].get<double>(), (*t)[1].get<double>()};
                for (size_t k = 0; k < pieces.size(); ++k) {
                    Json member = whole;
                    member["grid"] = static_cast<int>(pieces[k]);
                    member.erase("opening");
                    if (k > 0) {
                        if (usesIds)
                            member["id"] = ++maxId;
                        else
                            member.erase("id");
                    }
                    if (top) {
                        auto level = [&](double x) { return (*top)[0] + ((*top)[1] - (*top)[0]) * x / L; };
                        member["topOffset"] = Json::array({Number(level(at[k])), Number(level(at[k + 1]))});
                    }
                    if (const Json* o = Member(whole, "opening"); o && oa >= at[k] && (oa < at[k + 1] || k + 1 == pieces.size())) {
                        Json moved = *o;
                        moved["offset"] = Number(oa - at[k]);
                        member["opening"] = moved;
                    }
                    if (k == 0) {
                        list.at(index) = member;
                    } else {
                        list.push_back(member);
                        out.push_back(static_cast<int>(list.size()) - 1);
                    }
                }
                return out;
            };
            const std::vector<int> wallPieces = splitMember(*walls, wi);
            std::vector<int> beamPieces;
            if (Json* beams = Member(s, "beams"))
                for (size_t bi = 0; bi < beams->size(); ++bi)
                    if ((*beams)[bi].at("grid").get<size_t>() == g) {
                        beamPieces = splitMember(*beams, bi);
                        break;
                    }
            if (Json* loads = Member(s, "memberLoads")) {
                Json kept = Json::array();
                std::vector<double> cuts;
                for (double x : note.at)
                    cuts.push_back(x / 1000.0);
                for (const Json& l : *loads) {
                    const bool onWall = l.contains("wall") && l["wall"].get<int>() == wallPieces.front();
                    const bool onBeam = !beamPieces.empty() && l.contains("beam") && l["beam"].get<int>() == beamPieces.front();
                    if (!onWall && !onBeam) {
                        kept.push_back(l);
                        continue;
                    }
                    const auto parts = SplitMemberLoad(l, L / 1000.0, cuts, notes);
                    for (size_t k = 0; k < parts.size(); ++k)
                        if (parts[k]) {
                            Json part = *parts[k];
                            part[onWall ? "wall" : "beam"] = (onWall ? wallPieces : beamPieces)[k];
                            kept.push_back(part);
                        }
                }
                *loads = kept;
            }
            note.roomsListing += ListJointsAlongRoomEdges(s, chain);
            if (done)
                done->push_back(note);
        }
    }
    return m;
}

inline Json Transform(const Json& model, Variant v, std::vector<std::string>* notes = nullptr,
                      std::vector<SplitNote>* splits = nullptr) {
    switch (v) {
    case Variant::Mirrored: return Mirrored(model);
    case Variant::MirroredX: return Turned(Turned(Mirrored(model)));
    case Variant::Turned: return Turned(model);
    case Variant::Turned180: return Turned(Turned(model));
    case Variant::Turned270: return Turned(Turned(Turned(model)));
    case Variant::Reversed: return Reversed(model, notes);
    case Variant::Moved: return Moved(model, kMoveX, kMoveY);
    case Variant::MovedWhole: return Moved(model, kMoveWholeX, kMoveWholeY);
    case Variant::SplitOnce:
    case Variant::SplitTwice: return Split(model, SplitFractions(v), splits, notes);
    }
    return model;
}

// A point of the variant's plan where the original has it: R^T (p - t).
inline Pt MapBack(Variant v, Pt p) {
    if (v == Variant::Moved)
        return Pt{p.x - kMoveX, p.y - kMoveY};
    if (v == Variant::MovedWhole)
        return Pt{p.x - kMoveWholeX, p.y - kMoveWholeY};
    const PlanMap r = PlanMapOf(v);
    return Pt{r.xx * p.x + r.yx * p.y, r.xy * p.x + r.yy * p.y};
}

// A moment (an axial vector in the plan) of the variant as the
// original's: M = det(R) R^T M'.
inline Pt MomentBack(Variant v, Pt m) {
    const PlanMap r = PlanMapOf(v);
    const Pt q{r.xx * m.x + r.yx * m.y, r.xy * m.x + r.yy * m.y};
    return Pt{r.Det() * q.x, r.Det() * q.y};
}

// A wall direction of the variant (degrees) as the original's, in [0, 180).
inline double AngleBack(Variant v, double a) {
    const double pi = std::acos(-1.0);
    const PlanMap r = PlanMapOf(v);
    const double c = std::cos(a * pi / 180.0), s = std::sin(a * pi / 180.0);
    a = std::atan2(r.xy * c + r.yy * s, r.xx * c + r.yx * s) * 180.0 / pi;
    a = std::fmod(a, 180.0);
    if (a < 0.0)
        a += 180.0;
    if (a >= 179.95)
        a -= 180.0;
    return a;
}

// ---------------------------------------------------------------------------
// Reports.

inline std::string Utf8(const std::wstring& w) {
    std::string s;
    s.reserve(w.size() * 2);
    for (wchar_t wc : w) {
        const auto c = static_cast<unsigned long>(wc);
        if (c < 0x80) {
            s += static_cast<char>(c);
        } else if (c < 0x800) {
            s += static_cast<char>(0xC0 | (c >> 6));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else if (c < 0x10000) {
            s += static_cast<char>(0xE0 | (c >> 12));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        } else {
            s += static_cast<char>(0xF0 | (c >> 18));
            s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
            s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
            s += static_cast<char>(0x80 | (c & 0x3F));
        }
    }
    return s;
}

// A printed number: its value, how many decimals it was printed with, and
// its text.
struct Value {
    double v = 0.0;
    int decimals = 0;
    std::string text;
};

// Two printed numbers agree when they differ by at most one unit of the
// last digit printed (1 for a number printed without decimals), and by
// `relative` of their size beyond it.
inline bool Agree(const Value& a, const Value& b, double relative = 0.0) {
    const int d = std::min(a.decimals, b.decimals);
    return std::fabs(a.v - b.v) <= std::pow(10.0, -d) + 1e-9 + relative * std::max(std::fabs(a.v), std::fabs(b.v));
}

// The text of a line with its numbers taken out (each a '#'), blanks
// collapsed: a number stands alone after a blank, '=', ':', ',', '(', '['
// or '*' and before anything but a letter, digit or point, so that the
// digits of "X1", "(mm2)", "ψ1" and "1/2层高" stay text.
inline std::string Shape(const std::string& s, std::vector<Value>* values) {
    std::string out;
    const size_t n = s.size();
    auto alnum = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) != 0; };
    auto digit = [](char c) { return std::isdigit(static_cast<unsigned char>(c)) != 0; };
    size_t i = 0;
    while (i < n) {
        const char c = s[i];
        if (c == ' ' || c == '\t' || c == '\r') {
            if (!out.empty() && out.back() != ' ')
                out += ' ';
            ++i;
            continue;
        }
        const bool startOk = i == 0 || std::strchr(" \t=:,([*", s[i - 1]) != nullptr;
        if (startOk && (digit(c) || ((c == '-' || c == '+') && i + 1 < n && digit(s[i + 1])))) {
            size_t j = i + (digit(c) ? 0 : 1);
            while (j < n && digit(s[j]))
                ++j;
            int dec = 0;
            if (j + 1 < n && s[j] == '.' && digit(s[j + 1])) {
                ++j;
                while (j < n && digit(s[j])) {
                    ++j;
                    ++dec;
                }
            }
            if (j == n || !(alnum(s[j]) || s[j] == '.' || s[j] == '_')) {
                if (values)
                    values->push_back(Value{std::strtod(s.substr(i, j - i).c_str(), nullptr), dec, s.substr(i, j - i)});
                out += '#';
                i = j;
                continue;
            }
        }
        if (alnum(c) || c == '.' || c == '_') {
            while (i < n && (alnum(s[i]) || s[i] == '.' || s[i] == '_'))
                out += s[i++];
        } else {
            out += s[i++];
        }
    }
    while (!out.empty() && out.back() == ' ')
        out.pop_back();
    return out;
}

inline bool StartsWith(const std::string& s, const std::string& p) { return s.compare(0, p.size(), p) == 0; }
inline bool Has(const std::string& s, const std::string& p) { return s.find(p) != std::string::npos; }

inline std::string ReplaceAll(std::string s, const std::string& from, const std::string& to) {
    for (size_t p = s.find(from); p != std::string::npos; p = s.find(from, p + to.size()))
        s.replace(p, from.size(), to);
    return s;
}
inline std::string SwapWords(std::string s, const std::string& a, const std::string& b) {
    s = ReplaceAll(s, a, "\x01");
    s = ReplaceAll(s, b, a);
    return ReplaceAll(s, "\x01", b);
}

// One line of a block: its label (the shape, under the sub-heading it
// stands in, mapped back to the original's names), its numbers, and for
// the line "纵墙/横墙" the word it gives.
struct Line {
    std::string label;
    std::vector<Value> values;
    std::string word;
    std::string raw;
};

// A part of a report: a section under a heading, or one wall (big wall
// "BW", small wall "SW", height-thickness check "HTR") or point of local
// compression ("LP"), keyed by where it is.
struct Block {
    std::string kind;
    std::string tower;  // the tower heading it stands under
    std::string key;
    std::string title;  // its number(s) and place as the report prints them
    std::vector<Line> lines;
    std::vector<Pt> ends;  // X1/Y1 and X2/Y2 as printed
    int joint = -1;        // the joint number of a point of local compression
};

// How a variant's report is read back as the original's.
struct Reading {
    Variant variant = Variant::Moved;
    bool original = true;
    const Json* model = nullptr;  // the model the report was calculated from
    int storey = -1;              // the storey of a storey report (from 0), -1 for a total
    // A plan with no long axis turned by a quarter: its walls along the
    // drawing's x axis stay the longitudinal ones (docs/appraisal.md), so
    // the variant's transverse lines are the original's longitudinal ones.
    bool noLongAxisTurned = false;
};

inline std::string GeometryKey(const Reading& r, Pt a, Pt b) {
    if (!r.original) {
        a = MapBack(r.variant, a);
        b = MapBack(r.variant, b);
    }
    auto pt = [](Pt p) {
        return "(" + std::to_string(std::llround(p.x)) + "," + std::to_string(std::llround(p.y)) + ")";
    };
    std::string s = pt(a), t = pt(b);
    if (t < s)
        std::swap(s, t);
    return s + "-" + t;
}

// The label of a variant's line as the original prints it: a plan turned
// by a quarter calls X what the original calls Y. The storey's transverse and
// longitudinal walls ("本层横向…", "本层纵向…") follow the building's long
// axis and keep their names. The report prints the period in X only,
// parameter 203, which the turned model holds as the original's 204: that
// label stays.
inline std::string LabelBack(const Reading& r, const std::string& label) {
    if (r.original || !PlanMapOf(r.variant).SwapsAxes())
        return label;
    const std::string l = r.noLongAxisTurned ? SwapWords(label, "本层横向", "本层纵向") : label;
    if (Has(l, "基本周期"))
        return l;
    return SwapWords(l, "X向", "Y向");
}

// What follows a wall's word 纵墙/横墙 in the appraisal (docs/appraisal.md,
// "A plan with no long axis"): a wall's σ0, ξ0, β0 and β and the class of
// its ψ1 and ψ2; a storey direction's ψ1, ψ2, area ratio ξ0 and indices.
// A plan with no long axis turned by a quarter moves these, and only these
// (its net areas are compared under the other heading).
inline bool FollowsTheWord(const std::string& label) {
    static const char* const kFollow[] = {"ξ0计算用平均压应力σo", "基准面积率", "抗震能力指数", "体系影响系数",
                                          "局部影响系数"};
    return std::any_of(std::begin(kFollow), std::end(kFollow), [&](const char* k) { return Has(label, k); });
}

inline std::vector<Block> ReadReport(const std::string& text, const Reading& r) {
    std::vector<Block> blocks(1);
    blocks[0].kind = "S";
    blocks[0].key = "S|(heading)";
    blocks[0].tower = "塔1";
    std::string tower = "塔1", sub;
    bool table = false;
    std::istringstream in(text);
    std::string rawLine;
    auto begin = [&](const std::string& kind, const std::string& title) {
        blocks.push_back(Block{});
        blocks.back().kind = kind;
        blocks.back().tower = tower;
        blocks.back().title = title;
        blocks.back().key = kind + "|" + tower + "|" + title;
        sub.clear();
        table = false;
    };
    while (std::getline(in, rawLine)) {
        if (!rawLine.empty() && rawLine.back() == '\r')
            rawLine.pop_back();
        std::vector<Value> values;
        const std::string shape = Shape(rawLine, &values);
        if (shape.find_first_not_of("-=*| ") == std::string::npos)
            continue;
        std::string trimmed = rawLine;
        trimmed.erase(0, trimmed.find_first_not_of(' '));
        Block* b = &blocks.back();
        const bool boxed = (shape.front() == '|' && shape.back() == '|') || (shape.front() == '*' && shape.back() == '*');
        if (boxed && Has(shape, "第 #") && (Has(shape, "塔 共") || Has(shape, "层"))) {
            std::string title = trimmed;
            title.erase(0, 1);
            title.pop_back();
            // The heading with its numbers: the storey and tower numbers.
            std::string h;
            for (char c : title)
                if (c != ' ')
                    h += c;
            if (Has(shape, "塔 共"))
                tower = "塔" + std::to_string(values.empty() ? 0 : std::llround(values[0].v));
            begin("S", h);
            continue;
        }
        if (StartsWith(shape, "BW=")) {
            begin("BW", "BW=" + (values.empty() ? std::string("?") : values[0].text));
            Line l{"BW " + Shape(rawLine.substr(rawLine.find(' ')), nullptr), {}, {}, trimmed};
            if (values.size() > 1)
                l.values.assign(values.begin() + 1, values.end());
            blocks.back().lines.push_back(l);
            continue;
        }
        if (StartsWith(shape, "SW=")) {
            const size_t sp = trimmed.find(' ');
            begin("SW", trimmed.substr(0, sp));
            blocks.back().lines.push_back(Line{"SW " + Shape(trimmed.substr(sp), nullptr), {}, {}, trimmed});
            continue;
        }
        if (Has(shape, "高厚比计算结果")) {
            begin("HTR", "");
            continue;
        }
        if (Has(shape, "局压计算结果") && !Has(shape, "层局压计算结果")) {
            begin("LP", "");
            continue;
        }
        if (shape.front() == '-' && shape.back() == '-') {
            sub = shape.substr(shape.find_first_not_of('-'));
            sub = sub.substr(0, sub.find_last_not_of('-') + 1);
            continue;
        }
        if (StartsWith(shape, "X1 (mm)") || StartsWith(shape, "X2 (mm)")) {
            if (values.size() >= 2)
                b->ends.push_back(Pt{values[0].v, values[1].v});
            continue;
        }
        if (StartsWith(shape, "包含的节点墙有"))
            continue;
        if (StartsWith(shape, "墙段编号")) {
            std::string t = trimmed.substr(std::string("墙段编号").size());
            t.erase(0, t.find_first_not_of(' '));
            b->title = "墙段" + t;
            continue;
        }
        if (StartsWith(shape, "节点编号")) {
            if (!values.empty()) {
                b->joint = static_cast<int>(std::llround(values[0].v));
                b->title = "节点" + values[0].text;
                values.erase(values.begin());
            }
        }
        if (Has(shape, "Ang(角度)") || Has(shape, "产生最大剪力的地震力角度"))
            values.clear();
        Line l;
        l.raw = trimmed;
        l.values = values;
        std::string label = shape;
        if (StartsWith(shape, "纵墙/横墙 ")) {
            const size_t a = std::string("纵墙/横墙 ").size(), e = shape.find(' ', a);
            l.word = shape.substr(a, e - a);
            label = "纵墙/横墙 {word}" + (e == std::string::npos ? std::string() : shape.substr(e));
        }
        if (table && shape == "# #" && values.size() == 2) {
            const double a = r.original ? AngleBack(Variant::Moved, values[0].v) : AngleBack(r.variant, values[0].v);
            char buf[64];
            std::snprintf(buf, sizeof buf, "各方向角墙体面积和 角度 %.1f: 面积(m2)", a);
            l.label = buf;
            l.values = {values[1]};
            b->lines.push_back(l);
            continue;
        }
        table = Has(shape, "各方向角墙体面积和");
        l.label = (sub.empty() ? std::string() : sub + " / ") + LabelBack(r, label);
        b->lines.push_back(l);
    }
    // Keys: walls by their two ends mapped back to the original's plan,
    // points of local compression by their joint's place; equal keys in
    // their order.
    std::map<std::string, int> seen;
    for (Block& b : blocks) {
        if ((b.kind == "BW" || b.kind == "SW" || b.kind == "HTR") && b.ends.size() >= 2) {
            b.key = b.kind + "|" + b.tower + "|" + GeometryKey(r, b.ends[0], b.ends[1]);
        } else if (b.kind == "LP" && b.joint > 0 && r.model && r.storey >= 0) {
            const Json& storeys = r.model->at("storeys");
            const Json& st = r.model->at("standardStoreys").at(storeys.at(static_cast<size_t>(r.storey)).at("standard").get<size_t>());
            const Json& joints = st.at("joints");
            if (static_cast<size_t>(b.joint) <= joints.size()) {
                const Pt p = ReadPt(joints.at(static_cast<size_t>(b.joint - 1)));
                b.key = "LP|" + b.tower + "|" + GeometryKey(r, p, p);
            }
        }
        const int k = ++seen[b.key];
        if (k > 1)
            b.key += "~" + std::to_string(k);
    }
    return blocks;
}

// ---------------------------------------------------------------------------
// Differences.

struct Difference {
    std::string file, block, label, original, variant;
    std::string kind;  // "value", "text", "word", "line", "block", "file", "load"
};

struct Outcome {
    std::vector<Difference> differences;
    std::vector<std::string> notes;
    int blocks = 0, values = 0;  // blocks matched and numbers compared
    // How far apart (of their size) numbers may lie beyond their printed
    // rounding: 0, but for a finite-element run, whose mesh is laid from
    // each wall itself whatever the drawing (docs/fea.md): 1e-6, the
    // solver's round-off.
    double relative = 0.0;
    // A plan with no long axis turned by a quarter (docs/appraisal.md): its
    // words 纵墙/横墙 must all swap, and what follows them (FollowsTheWord)
    // is not compared; `followed` counts the numbers left out so.
    bool noLongAxisTurned = false;
    int followed = 0;
    int Count(const std::string& kind) const {
        return static_cast<int>(std::count_if(differences.begin(), differences.end(),
                                              [&](const Difference& d) { return d.kind == kind; }));
    }
};

inline std::string BlockTitle(const Block& b) {
    std::string t = b.title;
    if (b.ends.size() >= 2) {
        char buf[160];
        std::snprintf(buf, sizeof buf, " (%.0f,%.0f)-(%.0f,%.0f)", b.ends[0].x, b.ends[0].y, b.ends[1].x, b.ends[1].y);
        t += buf;
    }
    if (b.kind == "S")
        t = b.title.empty() ? "(heading)" : b.title;
    return t.empty() ? b.key : t;
}

inline std::string ValuesText(const std::vector<Value>& v) {
    std::string s;
    for (const Value& x : v)
        s += (s.empty() ? "" : " ") + x.text;
    return s.empty() ? "(none)" : s;
}

inline void CompareBlocks(const std::string& file, const Block& a, const Block& b, Outcome& out) {
    const std::string where = BlockTitle(a);
    ++out.blocks;
    std::map<std::string, std::vector<const Line*>> la, lb;
    std::vector<std::string> order;
    for (const Line& l : a.lines) {
        if (la[l.label].empty())
            order.push_back(l.label);
        la[l.label].push_back(&l);
    }
    for (const Line& l : b.lines) {
        if (la.find(l.label) == la.end() && lb[l.label].empty())
            order.push_back(l.label);
        lb[l.label].push_back(&l);
    }
    // Lines of one label pair in their order; lines left over on both sides
    // (a verdict that changed its words) pair in their order as texts.
    std::vector<const Line*> leftA, leftB;
    for (const std::string& label : order) {
        const auto& xa = la[label];
        const auto& xb = lb[label];
        for (size_t i = 0; i < std::max(xa.size(), xb.size()); ++i) {
            if (i >= xa.size() || i >= xb.size()) {
                (i < xa.size() ? leftA : leftB).push_back(i < xa.size() ? xa[i] : xb[i]);
                continue;
            }
            const Line& p = *xa[i];
            const Line& q = *xb[i];
            const std::string word = out.noLongAxisTurned ? SwapWords(q.word, "纵墙", "横墙") : q.word;
            if (p.word != word)
                out.differences.push_back(Difference{file, where, "纵墙/横墙", p.word, q.word, "word"});
            if (p.values.size() != q.values.size()) {
                out.differences.push_back(Difference{file, where, label, p.raw, q.raw, "text"});
                continue;
            }
            if (out.noLongAxisTurned && FollowsTheWord(label)) {
                out.followed += static_cast<int>(p.values.size());
                continue;
            }
            out.values += static_cast<int>(p.values.size());
            for (size_t k = 0; k < p.values.size(); ++k)
                if (!Agree(p.values[k], q.values[k], out.relative)) {
                    std::string l = label;
                    if (p.values.size() > 1)
                        l += " [" + std::to_string(k + 1) + "]";
                    out.differences.push_back(Difference{file, where, l, p.values[k].text, q.values[k].text, "value"});
                }
        }
    }
    auto position = [](const Block& blk, const Line* l) { return l - blk.lines.data(); };
    std::sort(leftA.begin(), leftA.end(), [&](const Line* x, const Line* y) { return position(a, x) < position(a, y); });
    std::sort(leftB.begin(), leftB.end(), [&](const Line* x, const Line* y) { return position(b, x) < position(b, y); });
    for (size_t i = 0; i < std::max(leftA.size(), leftB.size()); ++i) {
        const Line* p = i < leftA.size() ? leftA[i] : nullptr;
        const Line* q = i < leftB.size() ? leftB[i] : nullptr;
        out.differences.push_back(Difference{file, where, p ? p->label : q->label, p ? p->raw : "(no line)",
                                             q ? q->raw : "(no line)", p && q ? "text" : "line"});
    }
}

// Blocks of the two reports with equal keys are compared line by line; the
// walls left over are paired by their ends within 10 mm (their move is a
// difference of its own), the rest are walls or points one of the runs
// does not have.
inline void CompareReports(const std::string& file, const std::vector<Block>& a, const std::vector<Block>& b,
                           const Reading& rb, Outcome& out) {
    std::map<std::string, const Block*> byKey;
    for (const Block& x : b)
        byKey[x.key] = &x;
    std::set<const Block*> used;
    std::vector<const Block*> onlyA;
    for (const Block& x : a) {
        auto it = byKey.find(x.key);
        if (it == byKey.end()) {
            onlyA.push_back(&x);
            continue;
        }
        used.insert(it->second);
        CompareBlocks(file, x, *it->second, out);
    }
    std::vector<const Block*> onlyB;
    for (const Block& x : b)
        if (!used.count(&x))
            onlyB.push_back(&x);
    auto endsBack = [&](const Block& x) {
        std::vector<Pt> e;
        for (const Pt& p : x.ends)
            e.push_back(MapBack(rb.variant, p));
        return e;
    };
    auto gap = [](const std::vector<Pt>& p, const std::vector<Pt>& q) {
        auto d = [](Pt u, Pt v) { return std::hypot(u.x - v.x, u.y - v.y); };
        return std::min(std::max(d(p[0], q[0]), d(p[1], q[1])), std::max(d(p[0], q[1]), d(p[1], q[0])));
    };
    for (const Block*& x : onlyA) {
        if (x->ends.size() < 2)
            continue;
        const Block* best = nullptr;
        double bestGap = 10.0;
        for (const Block* y : onlyB) {
            if (!y || y->kind != x->kind || y->ends.size() < 2)
                continue;
            const double g = gap(x->ends, endsBack(*y));
            if (g <= bestGap) {
                bestGap = g;
                best = y;
            }
        }
        if (!best)
            continue;
        char buf[64];
        std::snprintf(buf, sizeof buf, "ends moved by %.1f mm", bestGap);
        out.differences.push_back(Difference{file, BlockTitle(*x), "X1/Y1/X2/Y2", buf, BlockTitle(*best), "ends"});
        CompareBlocks(file, *x, *best, out);
        *std::find(onlyB.begin(), onlyB.end(), best) = nullptr;
        x = nullptr;
    }
    for (const Block* x : onlyA)
        if (x)
            out.differences.push_back(Difference{file, BlockTitle(*x), "(block)", x->key, "(none)", "block"});
    for (const Block* y : onlyB)
        if (y)
            out.differences.push_back(Difference{file, "(variant) " + BlockTitle(*y), "(block)", "(none)", y->key, "block"});
}

inline std::string ReportText(const fs::path& file) {
    std::string t = Utf8(testsupport::ReadGbkReport(file));
    t.erase(std::remove(t.begin(), t.end(), '\r'), t.end());
    return t;
}

// The reports of a calculated project folder: QTTotal.out, QTDetail%d.out
// and their appraisal twins.
inline std::vector<std::string> ReportNames(const fs::path& folder) {
    std::vector<std::string> names;
    for (const auto& e : fs::directory_iterator(folder)) {
        const std::string n = e.path().filename().string();
        if (StartsWith(n, "QT") && e.path().extension() == ".out")
            names.push_back(n);
    }
    std::sort(names.begin(), names.end());
    return names;
}

// The storey (from 0) of "QTDetail3.out" or "QTDetailJD3.out"; -1 else.
inline int StoreyOfReport(const std::string& name) {
    size_t i = name.find_first_of("0123456789");
    if (i == std::string::npos)
        return -1;
    return std::atoi(name.c_str() + i) - 1;
}

inline void CompareReportFolders(const fs::path& origDir, const Json& origModel, const fs::path& varDir,
                                 const Json& varModel, Variant v, Outcome& out) {
    const std::vector<std::string> na = ReportNames(origDir), nb = ReportNames(varDir);
    std::set<std::string> all(na.begin(), na.end());
    all.insert(nb.begin(), nb.end());
    for (const std::string& name : all) {
        const bool inA = std::count(na.begin(), na.end(), name) > 0, inB = std::count(nb.begin(), nb.end(), name) > 0;
        if (!inA || !inB) {
            out.differences.push_back(Difference{name, "(file)", "(file)", inA ? "written" : "(none)", inB ? "written" : "(none)", "file"});
            continue;
        }
        Reading ra{v, true, &origModel, StoreyOfReport(name)};
        Reading rb{v, false, &varModel, StoreyOfReport(name), out.noLongAxisTurned};
        const auto ba = ReadReport(ReportText(origDir / name), ra);
        const auto bb = ReadReport(ReportText(varDir / name), rb);
        CompareReports(name, ba, bb, rb, out);
    }
}

// ---------------------------------------------------------------------------
// The bottom-frame load file.

struct FrameLoads {
    bool read = false;
    int storey = -1;
    std::vector<PlunorBeam> beams, walls;
    std::vector<PlunorNode> nodes;
    std::vector<PlunorV> shears;
};

inline std::wstring WinFolder(const fs::path& folder) {
    std::wstring s = win::FromAnsi(folder.string(), CP_UTF8);
    for (auto& c : s)
        if (c == L'/')
            c = L'\\';
    return s + L"\\";
}

// DKLoad.dat of the folder as the frame design reads it; the process's
// working folder is put back afterwards (the reader moves it).
inline FrameLoads ReadFrameLoads(const fs::path& folder) {
    FrameLoads f;
    if (!fs::exists(folder / "DKLoad.dat"))
        return f;
    const fs::path cwd = fs::current_path();
    PlunorData& d = *PlunorData::GlobalData();
    d.ClearData();
    d.SetProjPath(WinFolder(folder).c_str(), L"");
    f.read = d.ReadResultFromFile() == 1;
    if (f.read) {
        const PlunorFloor& fl = d.GetFloorLoad();
        f.storey = fl.GetIndex();
        f.beams = fl.BeamLoads();
        f.walls = fl.WallLoads();
        f.nodes = fl.NodeLoads();
        f.shears = fl.LoadVVec();
    }
    d.ClearData();
    std::error_code ec;
    fs::current_path(cwd, ec);
    return f;
}

// Force (kN) and moment about the member's midpoint (kN m, positive towards
// its second joint) of a line-load record of the load file on a member of
// length L (mm): 1 uniform, 2 and 3 uniform over p2 from the first or the
// second joint, 4 a point load at p2, 10 a triangle of half base p3 about
// p2, 11 linear from p1 to p2 over p4 from p3.
inline std::pair<double, double> RecordForce(const qtLineLoad& r, double L) {
    const double* p = r.m_dVal;
    double F = 0.0, x = L / 2.0;
    switch (static_cast<int>(std::lround(p[0]))) {
    case 1: F = p[1] * L / 1000.0; break;
    case 2: F = p[1] * p[2] / 1000.0, x = p[2] / 2.0; break;
    case 3: F = p[1] * p[2] / 1000.0, x = L - p[2] / 2.0; break;
    case 4: F = p[1], x = p[2]; break;
    case 10: F = p[1] * p[3] / 1000.0, x = p[2]; break;
    case 11:
        F = (p[1] + p[2]) / 2.0 * p[4] / 1000.0;
        x = p[1] + p[2] != 0.0 ? p[3] + p[4] * (p[1] + 2.0 * p[2]) / (3.0 * (p[1] + p[2])) : p[3] + p[4] / 2.0;
        break;
    default: break;
    }
    return {F, F * (x - L / 2.0) / 1000.0};
}

inline bool Close(double a, double b, double abs = 0.01, double rel = 1e-5) {
    return std::fabs(a - b) <= abs + rel * std::max(std::fabs(a), std::fabs(b));
}

inline std::string Fmt(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", v);
    return buf;
}

// The frame storey's members by their place: a beam's or wall's grid ends
// mapped back to the original's plan, with its length and whether it was
// drawn the other way.
struct FrameMember {
    std::string key;
    double length = 0.0;
    bool reversed = false;
};

inline FrameMember FrameMemberOf(const Json& model, int storey, const char* list, int index, bool original,
                                 Variant v) {
    FrameMember fm;
    const Json& st = model.at("standardStoreys").at(model.at("storeys").at(static_cast<size_t>(storey)).at("standard").get<size_t>());
    const Json* l = Member(st, list);
    if (!l || index < 0 || static_cast<size_t>(index) >= l->size())
        return fm;
    const Json& g = st.at("grids").at((*l)[static_cast<size_t>(index)].at("grid").get<size_t>());
    const auto [a, b] = GridJoints(g);
    Pt p = ReadPt(st.at("joints").at(a)), q = ReadPt(st.at("joints").at(b));
    if (!original) {
        p = MapBack(v, p);
        q = MapBack(v, q);
    }
    Reading r{v, true, nullptr, -1};
    fm.key = std::string(list) + GeometryKey(r, p, q);
    fm.length = GridLength(st, g);
    fm.reversed = !original && v == Variant::Reversed;
    return fm;
}

inline std::string JointKey(const Json& model, int storey, int index, bool original, Variant v) {
    const Json& st = model.at("standardStoreys").at(model.at("storeys").at(static_cast<size_t>(storey)).at("standard").get<size_t>());
    if (index < 0 || static_cast<size_t>(index) >= st.at("joints").size())
        return "joint#" + std::to_string(index);
    Pt p = ReadPt(st.at("joints").at(static_cast<size_t>(index)));
    if (!original)
        p = MapBack(v, p);
    const std::string key = GeometryKey(Reading{v, true, nullptr, -1}, p, p);
    return "joint" + key.substr(0, key.find('-'));
}

// The variant's load case as the original's: a quarter-turned plan's X
// cases are the original's Y cases (3 seismic X, 4 seismic Y, 5 wind X, 6
// wind Y).
inline int CaseBack(Variant v, int c) {
    if (!PlanMapOf(v).SwapsAxes())
        return c;
    switch (c) {
    case 3: return 4;
    case 4: return 3;
    case 5: return 6;
    case 6: return 5;
    default: return c;
    }
}

// The sign by which the variant's joint forces of an overturning case give
// the original's: the variant's +X (or +Y) is R^T of it in the original's
// plan, along the original's +X or +Y, or against it (a force in +X of a
// plan mirrored about the y axis lifts the joints the original presses; a
// plan turned by 90 degrees has its +X along the original's -Y).
inline double CaseSign(Variant v, int variantCase) {
    if (variantCase < 3)
        return 1.0;
    const PlanMap r = PlanMapOf(v);
    const bool x = variantCase == 3 || variantCase == 5;
    // R^T e_x = (xx, xy), R^T e_y = (yx, yy).
    return static_cast<double>(x ? r.xx + r.xy : r.yx + r.yy);
}

inline void CompareFrameLoads(const FrameLoads& a, const Json& ma, const FrameLoads& b, const Json& mb, Variant v,
                              Outcome& out) {
    const std::string file = "DKLoad.dat";
    if (a.read != b.read) {
        out.differences.push_back(Difference{file, "(file)", "(read)", a.read ? "read" : "(none)", b.read ? "read" : "(none)", "file"});
        return;
    }
    if (!a.read)
        return;
    if (a.storey != b.storey)
        out.differences.push_back(Difference{file, "(storey)", "frame storey", std::to_string(a.storey), std::to_string(b.storey), "load"});
    // Totals per load case: the members' line loads and the joints' Fz.
    auto totals = [&](const FrameLoads& f, const Json& m, bool original) {
        std::vector<double> t(7, 0.0);
        for (const char* list : {"beams", "walls"})
            for (const PlunorBeam& x : std::string(list) == "beams" ? f.beams : f.walls) {
                const FrameMember fm = FrameMemberOf(m, f.storey, list, x.GetIndex(), original, v);
                for (int c = 1; c <= 6; ++c)
                    for (const qtLineLoad& r : x.GetLoad(c))
                        t[static_cast<size_t>(original ? c : CaseBack(v, c))] += RecordForce(r, fm.length).first;
            }
        for (const PlunorNode& n : f.nodes)
            for (int c = 1; c <= 6; ++c)
                for (const qtPtLoad& p : n.GetLoad(c))
                    t[static_cast<size_t>(original ? c : CaseBack(v, c))] +=
                        p.m_dVal[qtPtLoad::kFz] * (original ? 1.0 : CaseSign(v, c));
        return t;
    };
    const auto ta = totals(a, ma, true), tb = totals(b, mb, false);
    for (int c = 1; c <= 6; ++c) {
        ++out.values;
        if (!Close(ta[static_cast<size_t>(c)], tb[static_cast<size_t>(c)], 0.05))
            out.differences.push_back(Difference{file, "(total)", "case " + std::to_string(c) + " total (kN)",
                                                 Fmt(ta[static_cast<size_t>(c)]), Fmt(tb[static_cast<size_t>(c)]), "load"});
    }
    // Shears per tower: seismic X, Y, lower seismic X, Y, wind X, Y, lower
    // wind X, Y.
    static const char* kShear[8] = {"seismic X", "seismic Y", "lower seismic X", "lower seismic Y",
                                    "wind X",    "wind Y",    "lower wind X",    "lower wind Y"};
    for (const PlunorV& sa : a.shears) {
        const PlunorV* sb = nullptr;
        for (const PlunorV& x : b.shears)
            if (x.m_nID == sa.m_nID)
                sb = &x;
        if (!sb) {
            out.differences.push_back(Difference{file, "shear of tower " + std::to_string(sa.m_nID), "(record)", "written", "(none)", "load"});
            continue;
        }
        for (int k = 0; k < 8; ++k) {
            const int kb = PlanMapOf(v).SwapsAxes() ? (k ^ 1) : k;
            ++out.values;
            if (!Close(sa.m_dVal[k], sb->m_dVal[kb]))
                out.differences.push_back(Difference{file, "shear of tower " + std::to_string(sa.m_nID), kShear[k],
                                                     Fmt(sa.m_dVal[k]), Fmt(sb->m_dVal[kb]), "load"});
        }
    }
    if (a.shears.size() != b.shears.size())
        out.differences.push_back(Difference{file, "(shears)", "tower records", std::to_string(a.shears.size()),
                                             std::to_string(b.shears.size()), "load"});
    // The split variants draw the masonry walls above in pieces, never a
    // member of the frame storey: its members and joints are the same.
    // Members by place: force and moment about the midpoint per case.
    for (const char* list : {"beams", "walls"}) {
        const auto& xa = std::string(list) == "beams" ? a.beams : a.walls;
        const auto& xb = std::string(list) == "beams" ? b.beams : b.walls;
        std::map<std::string, const PlunorBeam*> byKey;
        std::map<std::string, FrameMember> fmB;
        for (const PlunorBeam& x : xb) {
            const FrameMember fm = FrameMemberOf(mb, b.storey, list, x.GetIndex(), false, v);
            byKey[fm.key] = &x;
            fmB[fm.key] = fm;
        }
        for (const PlunorBeam& x : xa) {
            const FrameMember fa = FrameMemberOf(ma, a.storey, list, x.GetIndex(), true, v);
            const std::string where = std::string(list == std::string("beams") ? "beam " : "wall ") +
                                      std::to_string(x.GetIndex()) + " " + fa.key.substr(std::string(list).size());
            auto it = byKey.find(fa.key);
            if (it == byKey.end()) {
                out.differences.push_back(Difference{file, where, "(record)", "written", "(none)", "load"});
                continue;
            }
            const FrameMember& fb = fmB[fa.key];
            for (int c = 1; c <= 6; ++c) {
                double Fa = 0, Ma = 0, Fb = 0, Mb = 0;
                for (const qtLineLoad& r : x.GetLoad(c)) {
                    const auto fm = RecordForce(r, fa.length);
                    Fa += fm.first;
                    Ma += fm.second;
                }
                for (int cb = 1; cb <= 6; ++cb) {
                    if (CaseBack(v, cb) != c)
                        continue;
                    for (const qtLineLoad& r : it->second->GetLoad(cb)) {
                        const auto fm = RecordForce(r, fb.length);
                        Fb += fm.first;
                        Mb += fb.reversed ? -fm.second : fm.second;
                    }
                }
                ++out.values;
                if (!Close(Fa, Fb))
                    out.differences.push_back(Difference{file, where, "case " + std::to_string(c) + " force (kN)", Fmt(Fa), Fmt(Fb), "load"});
                else if (!Close(Ma, Mb))
                    out.differences.push_back(Difference{file, where, "case " + std::to_string(c) + " moment about mid (kN m)", Fmt(Ma), Fmt(Mb), "load"});
            }
        }
    }
    // Joints by place: Fz of every case (overturning cases with their
    // sign), and the moments of the dead and live cases mapped back.
    std::map<std::string, const PlunorNode*> nb;
    for (const PlunorNode& n : b.nodes)
        nb[JointKey(mb, b.storey, n.GetIndex(), false, v)] = &n;
    for (const PlunorNode& n : a.nodes) {
        const std::string key = JointKey(ma, a.storey, n.GetIndex(), true, v);
        const std::string where = "joint " + std::to_string(n.GetIndex() + 1) + " " + key.substr(5);
        auto it = nb.find(key);
        if (it == nb.end()) {
            out.differences.push_back(Difference{file, where, "(record)", "written", "(none)", "load"});
            continue;
        }
        for (int c = 1; c <= 6; ++c) {
            double fa = 0, mxa = 0, mya = 0, fb = 0, mxb = 0, myb = 0;
            for (const qtPtLoad& p : n.GetLoad(c)) {
                fa += p.m_dVal[qtPtLoad::kFz];
                mxa += p.m_dVal[qtPtLoad::kMx];
                mya += p.m_dVal[qtPtLoad::kMy];
            }
            for (int cb = 1; cb <= 6; ++cb) {
                if (CaseBack(v, cb) != c)
                    continue;
                for (const qtPtLoad& p : it->second->GetLoad(cb)) {
                    const double sign = CaseSign(v, cb);
                    fb += p.m_dVal[qtPtLoad::kFz] * sign;
                    // An axial vector, back to the original's axes.
                    const Pt m = MomentBack(v, Pt{p.m_dVal[qtPtLoad::kMx], p.m_dVal[qtPtLoad::kMy]});
                    mxb += sign * m.x;
                    myb += sign * m.y;
                }
            }
            const std::string cs = "case " + std::to_string(c);
            ++out.values;
            if (!Close(fa, fb))
                out.differences.push_back(Difference{file, where, cs + " Fz (kN)", Fmt(fa), Fmt(fb), "load"});
            ++out.values;
            if (!Close(mxa, mxb) || !Close(mya, myb))
                out.differences.push_back(Difference{file, where, cs + " Mx My (kN m)", Fmt(mxa) + " " + Fmt(mya),
                                                     Fmt(mxb) + " " + Fmt(myb), "load"});
        }
    }
}

// ---------------------------------------------------------------------------
// The differences as the test prints them.

inline std::string Listing(const std::string& building, Variant v, const Outcome& o, size_t cap) {
    std::ostringstream s;
    s << building << " / " << VariantName(v) << ": " << o.differences.size() << " differences (" << o.Count("value")
      << " values, " << o.Count("text") << " texts, " << o.Count("word") << " 纵墙/横墙 words, " << o.Count("line")
      << " lines, " << o.Count("block") << " blocks, " << o.Count("ends") << " moved ends, " << o.Count("file")
      << " files, " << o.Count("load") << " DKLoad.dat)\n";
    for (const std::string& n : o.notes)
        s << "  note: " << n << "\n";
    // The labels that differ most, with one example each.
    std::map<std::string, std::pair<int, const Difference*>> byLabel;
    for (const Difference& d : o.differences) {
        const std::string fileKind = StartsWith(d.file, "QTDetailJD") ? "QTDetailJD" : StartsWith(d.file, "QTDetail") ? "QTDetail" : d.file;
        auto& e = byLabel[fileKind + " | " + d.kind + " | " + d.label];
        if (e.first++ == 0)
            e.second = &d;
    }
    std::vector<std::pair<int, std::string>> ranked;
    for (const auto& [label, e] : byLabel)
        ranked.emplace_back(-e.first, label);
    std::sort(ranked.begin(), ranked.end());
    size_t lines = 0;
    s << "  by label (count, label, first example):\n";
    for (const auto& [n, label] : ranked) {
        if (++lines > cap / 2) {
            s << "  ... " << ranked.size() - cap / 2 << " more labels\n";
            break;
        }
        const Difference& d = *byLabel[label].second;
        s << "  " << -n << "x " << label << "   e.g. " << d.file << " " << d.block << ": " << d.original << " -> "
          << d.variant << "\n";
    }
    s << "  differences (building, variant, file, block, label, original, variant):\n";
    lines = 0;
    // The wall-kind words last.
    std::vector<const Difference*> listed;
    for (const Difference& d : o.differences)
        if (d.kind != "word")
            listed.push_back(&d);
    for (const Difference& d : o.differences)
        if (d.kind == "word")
            listed.push_back(&d);
    for (const Difference* pd : listed) {
        const Difference& d = *pd;
        if (++lines > cap / 2) {
            s << "  ... " << o.differences.size() - cap / 2 << " more\n";
            break;
        }
        s << "  " << building << " | " << VariantName(v) << " | " << d.file << " | " << d.block << " | " << d.label
          << " | " << d.original << " | " << d.variant << "\n";
    }
    return s.str();
}

}  // namespace drawn
