// Reading the recorded entities of the drawing database in the drawing
// tests: entities by kind, and point comparisons.
#pragma once
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/standin.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace drawtest {

constexpr double kPointTol = 1e-6;

template <class T>
std::vector<const T*> EntitiesOf(qoiEntity::Kind kind) {
    std::vector<const T*> out;
    for (const qoiEntity* e : cmdmng::DrawingEntities())
        if (e->Type() == kind)
            out.push_back(static_cast<const T*>(e));
    return out;
}
inline std::vector<const qoiLine*> Lines() { return EntitiesOf<qoiLine>(qoiEntity::Kind::Line); }
inline std::vector<const qoiPolyCurve*> Curves() { return EntitiesOf<qoiPolyCurve>(qoiEntity::Kind::PolyCurve); }
inline std::vector<const qoiText*> Texts() { return EntitiesOf<qoiText>(qoiEntity::Kind::Text); }
inline std::vector<const qoiMText*> MTexts() { return EntitiesOf<qoiMText>(qoiEntity::Kind::MText); }

inline ::testing::AssertionResult Near(const gePoint2d& p, const gePoint2d& q) {
    if (std::abs(p.x - q.x) <= kPointTol && std::abs(p.y - q.y) <= kPointTol)
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "(" << p.x << ", " << p.y << ") is not (" << q.x << ", " << q.y << ")";
}

// The points of a recorded poly-curve.
inline std::vector<gePoint2d> PointsOf(const qoiPolyCurve& c) {
    std::vector<gePoint2d> out;
    for (int i = 0; i < c.Curve().GetSize(); ++i)
        out.push_back(c.Curve().PointAt(i));
    return out;
}

inline ::testing::AssertionResult SamePoints(const std::vector<gePoint2d>& got, const std::vector<gePoint2d>& want) {
    if (got.size() != want.size())
        return ::testing::AssertionFailure() << got.size() << " points, not " << want.size();
    for (size_t i = 0; i < got.size(); ++i) {
        auto r = Near(got[i], want[i]);
        if (!r)
            return r << " at point " << i;
    }
    return ::testing::AssertionSuccess();
}

// A line from a to b.
inline ::testing::AssertionResult IsLine(const qoiLine& l, const gePoint2d& a, const gePoint2d& b) {
    auto r = Near(l.StartPoint(), a);
    if (!r)
        return r << " (start)";
    r = Near(l.EndPoint(), b);
    if (!r)
        return r << " (end)";
    return ::testing::AssertionSuccess();
}

inline std::wstring Str(const wchar_t* s) { return s ? std::wstring(s) : std::wstring(); }

// A layer of that name added to the drawing; its id.
inline qoiObjectID MakeLayer(const wchar_t* name) {
    qoiObjectID id = kQoiNullID;
    GraphicFunc::AddLayer(qoiLayer(name, qoiColor(1, 2, 3)), 0, &id);
    return id;
}

}  // namespace drawtest
