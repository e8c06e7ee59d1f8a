// Labels of the result drawings that keep clear of one another
// (DrawLabels.h).
#include "DrawLabels.h"

#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/qoiSelection.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <limits>
#include <map>
#include <memory>
#include <string>

namespace drawshared {

namespace {

// A text line's box: four corners in turn.
using Box = std::array<gePoint2d, 4>;

struct Bounds {
    double x0, y0, x1, y1;
};

Bounds BoundsOf(const Box& b) {
    Bounds r{b[0].x, b[0].y, b[0].x, b[0].y};
    for (const gePoint2d& p : b) {
        r.x0 = std::min(r.x0, p.x);
        r.y0 = std::min(r.y0, p.y);
        r.x1 = std::max(r.x1, p.x);
        r.y1 = std::max(r.y1, p.y);
    }
    return r;
}

std::vector<Box> BoxesOf(const qoiEntity& text) {
    std::vector<gePoint2d> corners;
    const int n = GraphicFunc::GetTextBoxes(text, corners);
    std::vector<Box> out;
    for (int i = 0; i < n; ++i)
        out.push_back({corners[4 * i], corners[4 * i + 1], corners[4 * i + 2], corners[4 * i + 3]});
    return out;
}

// One line box of a text in the drawing, its bounds and the text's id (0
// for the label being placed).
struct Placed {
    Box box;
    Bounds bounds;
    qoiObjectID id = 0;
};

// The projections of two convex boxes on one axis overlap by more than the
// touching allowance.
bool OverlapOn(const Box& a, const Box& b, double nx, double ny) {
    double a0 = std::numeric_limits<double>::max(), a1 = -a0, b0 = a0, b1 = -a0;
    for (const gePoint2d& p : a) {
        const double t = p.x * nx + p.y * ny;
        a0 = std::min(a0, t);
        a1 = std::max(a1, t);
    }
    for (const gePoint2d& p : b) {
        const double t = p.x * nx + p.y * ny;
        b0 = std::min(b0, t);
        b1 = std::max(b1, t);
    }
    return std::min(a1, b1) - std::max(a0, b0) > kLabelTouch;
}

// Two boxes (rectangles, possibly turned) meet: no side of either separates
// them.
bool Meet(const Placed& a, const Placed& b) {
    if (a.bounds.x1 - b.bounds.x0 <= kLabelTouch || b.bounds.x1 - a.bounds.x0 <= kLabelTouch ||
        a.bounds.y1 - b.bounds.y0 <= kLabelTouch || b.bounds.y1 - a.bounds.y0 <= kLabelTouch)
        return false;
    for (const Box* box : {&a.box, &b.box}) {
        for (int i = 0; i < 2; ++i) {
            const gePoint2d& p = (*box)[static_cast<size_t>(i)];
            const gePoint2d& q = (*box)[static_cast<size_t>(i + 1)];
            const double len = p.DistanceTo(q);
            if (!(len > 0.0))
                continue;
            if (!OverlapOn(a.box, b.box, -(q.y - p.y) / len, (q.x - p.x) / len))
                return false;
        }
    }
    return true;
}

std::vector<Placed> PlacedBoxes(const qoiEntity& text, qoiObjectID id) {
    std::vector<Placed> out;
    for (const Box& b : BoxesOf(text))
        out.push_back({b, BoundsOf(b), id});
    return out;
}

class IsText : public qoiCondition {
public:
    IsText* Clone() const override { return new IsText(*this); }
    int Test(const qoiEntity& e) const override {
        return e.Type() == qoiEntity::Kind::Text || e.Type() == qoiEntity::Kind::MText ? 1 : 0;
    }
};

// Puts a text (qoiText or qoiMText) at `at` with `align`.
template <class Text>
void Put(Text& t, const gePoint2d& at, int align) {
    t.SetAlignMode(align);
    t.SetPosition(at);
}

// Puts a text of either kind; false for any other entity.
bool PutEntity(qoiEntity& e, const gePoint2d& at, int align) {
    if (e.Type() == qoiEntity::Kind::Text)
        Put(static_cast<qoiText&>(e), at, align);
    else if (e.Type() == qoiEntity::Kind::MText)
        Put(static_cast<qoiMText&>(e), at, align);
    else
        return false;
    return true;
}

// Where a text stands: its position and alignment.
struct Where {
    gePoint2d at;
    int align = 0;
};

Where WhereOf(const qoiEntity& e) {
    if (e.Type() == qoiEntity::Kind::Text) {
        const auto& t = static_cast<const qoiText&>(e);
        return {t.AlignMode() == 0 ? t.InsertPoint() : t.AlignPoint(), t.AlignMode()};
    }
    const auto& m = static_cast<const qoiMText&>(e);
    return {m.Position(), m.AlignMode()};
}

int Add(const qoiText& t, qoiObjectID* id) { return GraphicFunc::AddText(t, id); }
int Add(const qoiMText& t, qoiObjectID* id) { return GraphicFunc::AddMText(t, id); }

// The ids of the texts (other than `self`) whose boxes the boxes meet.
std::vector<qoiObjectID> Met(const std::vector<Placed>& mine, const std::vector<Placed>& drawn, qoiObjectID self) {
    std::vector<qoiObjectID> out;
    for (const Placed& other : drawn) {
        if (other.id == self || std::find(out.begin(), out.end(), other.id) != out.end())
            continue;
        for (const Placed& b : mine)
            if (Meet(b, other)) {
                out.push_back(other.id);
                break;
            }
    }
    return out;
}

// A label asks the labels in its way to move at its first places only
// (this many), and only where at most this many stand in its way: the cost
// stays bounded on a crowded drawing.
constexpr int kMostMakeWays = 16;
constexpr size_t kMostMoved = 3;

// At most this many shifts are tried along one stretch: a long member, or
// a tiny text, takes longer steps.
constexpr double kMostShifts = 400.0;

// The shifts of a stretch, nearest first: 0, +s, -s, +2s, -2s, ... within
// lo..hi.
std::vector<double> Shifts(double lo, double hi, double step) {
    std::vector<double> out{0.0};
    if (!(step > 0.0) || !std::isfinite(lo) || !std::isfinite(hi))
        return out;
    step = std::max(step, (hi - lo) / kMostShifts);
    for (int k = 1;; ++k) {
        const double d = k * step;
        const bool ahead = d <= hi;
        const bool back = -d >= lo;
        if (!ahead && !back)
            break;
        if (ahead)
            out.push_back(d);
        if (back)
            out.push_back(-d);
    }
    return out;
}

// The slide step: half the label's text height.
double StepOf(const qoiEntity& label) {
    const std::vector<Box> boxes = BoxesOf(label);
    return boxes.empty() ? 0.0 : 0.5 * boxes.front()[0].DistanceTo(boxes.front()[3]);
}

// Every place a label may take, in the order it is offered them.
std::vector<Where> Candidates(const qoiEntity& label, const std::vector<LabelSpot>& spots) {
    std::vector<Where> out;
    std::unique_ptr<qoiEntity> probe = label.Clone();
    for (const LabelSpot& spot : spots) {
        PutEntity(*probe, spot.at, spot.align);
        for (double d : Shifts(spot.lo, spot.hi, StepOf(*probe)))
            out.push_back({spot.at + spot.along * d, spot.align});
    }
    return out;
}

bool operator==(const Where& a, const Where& b) { return a.at == b.at && a.align == b.align; }

// A label that may move: the places it was offered and where it stands.
struct MovableLabel {
    std::vector<LabelSpot> spots;
    Where where;
};

// The labels of the drawing that may move, by id. An entry counts only
// while its text stands where the entry says (ids may be given again to
// texts of a new drawing).
std::map<qoiObjectID, MovableLabel>& Movable() {
    static std::map<qoiObjectID, MovableLabel> labels;
    return labels;
}

// The boxes of the texts measured so far in the drawing, by id, with where
// each text stood and what it said when it was measured.
struct Measured {
    Where where;
    std::wstring text;
    std::vector<Placed> boxes;
};

std::wstring TextOf(const qoiEntity& e) {
    return e.Type() == qoiEntity::Kind::Text ? static_cast<const qoiText&>(e).TextString()
                                             : static_cast<const qoiMText&>(e).TextString();
}

std::map<qoiObjectID, Measured>& Measures() {
    static std::map<qoiObjectID, Measured> texts;
    return texts;
}

// The boxes of every text already in the drawing (measured again only when
// a text stands elsewhere, or says something else, than when measured).
std::vector<Placed> TextsInDrawing() {
    qoiSelection texts{IsText()};
    GraphicFunc::FilterEntities(texts);
    std::vector<Placed> out;
    for (qoiObjectID id : texts.Entities()) {
        const qoiEntity* e = GraphicFunc::GetEntityAt(id);
        if (!e)
            continue;
        Measured& m = Measures()[id];
        const Where where = WhereOf(*e);
        if (m.boxes.empty() || !(m.where == where) || m.text != TextOf(*e))
            m = Measured{where, TextOf(*e), PlacedBoxes(*e, id)};
        out.insert(out.end(), m.boxes.begin(), m.boxes.end());
    }
    return out;
}

// Drops the entries of texts no longer in the drawing once they outnumber
// the boxes drawn.
void ForgetTextsGone(size_t boxes) {
    auto drop = [boxes](auto& entries) {
        if (entries.size() <= 2 * boxes + 64)
            return;
        for (auto it = entries.begin(); it != entries.end();)
            it = GraphicFunc::GetEntityAt(it->first) ? std::next(it) : entries.erase(it);
    };
    drop(Movable());
    drop(Measures());
}

// Moves the texts `ids` off the boxes `mine` to places of their own that
// meet no other text: all of them, or (putting back those already moved)
// none.
bool MakeWay(const std::vector<qoiObjectID>& ids, const std::vector<Placed>& mine, std::vector<Placed> drawn) {
    drawn.insert(drawn.end(), mine.begin(), mine.end());
    std::vector<std::pair<qoiEntity*, Where>> moved;
    auto putBack = [&moved] {
        for (auto& [e, where] : moved) {
            PutEntity(*e, where.at, where.align);
            Movable()[e->Id()].where = where;
        }
    };
    for (qoiObjectID id : ids) {
        qoiEntity* e = GraphicFunc::GetEntityAt(id);
        const auto entry = Movable().find(id);
        if (!e || entry == Movable().end() || !(WhereOf(*e) == entry->second.where)) {
            putBack();
            return false;
        }
        const Where before = WhereOf(*e);
        bool clear = false;
        for (const Where& w : Candidates(*e, entry->second.spots)) {
            PutEntity(*e, w.at, w.align);
            if (Met(PlacedBoxes(*e, id), drawn, id).empty()) {
                clear = true;
                break;
            }
        }
        if (!clear) {
            PutEntity(*e, before.at, before.align);
            putBack();
            return false;
        }
        moved.emplace_back(e, before);
        entry->second.where = WhereOf(*e);
        // Its new boxes stand in the way of the next ones.
        drawn.erase(std::remove_if(drawn.begin(), drawn.end(), [id](const Placed& p) { return p.id == id; }),
                    drawn.end());
        const std::vector<Placed> now = PlacedBoxes(*e, id);
        drawn.insert(drawn.end(), now.begin(), now.end());
    }
    return true;
}

template <class Text>
int Place(Text& label, const std::vector<LabelSpot>& spots) {
    if (spots.empty())
        return Add(label, nullptr);
    const std::vector<Placed> drawn = TextsInDrawing();
    ForgetTextsGone(drawn.size());
    const std::vector<Where> candidates = Candidates(label, spots);
    auto addMovable = [&label, &spots] {
        qoiObjectID id = 0;
        const int result = Add(label, &id);
        if (result == 0 && id != 0)
            Movable()[id] = MovableLabel{spots, WhereOf(label)};
        return result;
    };
    // The first clear place.
    for (const Where& w : candidates) {
        Put(label, w.at, w.align);
        if (Met(PlacedBoxes(label, 0), drawn, 0).empty())
            return addMovable();
    }
    // None: the first place whose labels in the way can all move to clear
    // places of their own; failing that, the place that meets the fewest.
    size_t fewest = std::numeric_limits<size_t>::max();
    Where best = candidates.front();
    int attempts = 0;
    for (const Where& w : candidates) {
        Put(label, w.at, w.align);
        const std::vector<Placed> mine = PlacedBoxes(label, 0);
        const std::vector<qoiObjectID> met = Met(mine, drawn, 0);
        if (attempts < kMostMakeWays && met.size() <= kMostMoved) {
            ++attempts;
            if (MakeWay(met, mine, drawn))
                return addMovable();
        }
        if (met.size() < fewest) {
            fewest = met.size();
            best = w;
        }
    }
    Put(label, best.at, best.align);
    return addMovable();
}

// How far the label, put at `at` with `align`, reaches along `dir` from
// `at` (least and most); an empty stretch (least above most) for a label
// that draws nothing.
std::pair<double, double> Stretch(const qoiEntity& label, const gePoint2d& at, int align, const geVector2d& dir) {
    std::unique_ptr<qoiEntity> probe = label.Clone();
    PutEntity(*probe, at, align);
    double a0 = std::numeric_limits<double>::max(), a1 = -a0;
    for (const Box& b : BoxesOf(*probe))
        for (const gePoint2d& p : b) {
            const double t = (p - at).Dot(dir);
            a0 = std::min(a0, t);
            a1 = std::max(a1, t);
        }
    return {a0, a1};
}

// A label beyond an end may slide out by this many times its depth.
constexpr double kBeyondDepths = 3.0;

}  // namespace

LabelSpot SpotBeside(const qoiEntity& label, const gePoint2d& p1, const gePoint2d& p2, const gePoint2d& at,
                     int align) {
    LabelSpot spot{at, align};
    const double length = p1.DistanceTo(p2);
    if (!(length > 0.0))
        return spot;
    spot.along = (p2 - p1) / length;
    const auto [a0, a1] = Stretch(label, at, align, spot.along);
    if (a1 < a0)
        return spot;
    // The shifts that put the label's start on the member's start (s0) and
    // its end on the member's end (s1): between them the label lies within
    // the member, or a longer label covers it. A label off its member
    // (neither) may only come back onto it.
    const double c = (at - p1).Dot(spot.along);
    const double s0 = -(a0 + c), s1 = length - (a1 + c);
    spot.lo = std::min({s0, s1, 0.0});
    spot.hi = std::max({s0, s1, 0.0});
    return spot;
}

std::vector<LabelSpot> SpotsBeside(const qoiEntity& label, const gePoint2d& p1, const gePoint2d& p2,
                                   const gePoint2d& at, int align) {
    std::vector<LabelSpot> spots{SpotBeside(label, p1, p2, at, align)};
    const double length = p1.DistanceTo(p2);
    if (!(length > 0.0))
        return spots;
    const geVector2d n = ((p2 - p1) / length).Perp();
    const gePoint2d mirrored = at - n * (2.0 * (at - p1).Dot(n));
    // Above and below change places; a label centred on its point stays so.
    const int vertical = align >> 4;
    const int flipped = vertical == 3 ? 1 : (vertical == 2 ? 2 : 3);
    spots.push_back(SpotBeside(label, p1, p2, mirrored, (flipped << 4) | (align & 0xF)));
    return spots;
}

LabelSpot SpotBeyond(const qoiEntity& label, const gePoint2d& at, int align, const geVector2d& outwards) {
    LabelSpot spot{at, align};
    const double len = outwards.Length();
    if (!(len > 0.0) || !std::isfinite(len))
        return spot;
    spot.along = outwards / len;
    const auto [a0, a1] = Stretch(label, at, align, spot.along);
    spot.hi = kBeyondDepths * std::max(0.0, a1 - a0);
    return spot;
}

void ForgetPlacedLabels() {
    Movable().clear();
    Measures().clear();
}

int AddPlacedText(qoiText& label, const std::vector<LabelSpot>& spots) { return Place(label, spots); }
int AddPlacedMText(qoiMText& label, const std::vector<LabelSpot>& spots) { return Place(label, spots); }

}  // namespace drawshared
