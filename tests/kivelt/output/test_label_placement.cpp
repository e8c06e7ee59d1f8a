// Labels that keep clear of one another, against places worked by hand: a
// label whose place is taken slides along its member, else hangs on the
// member's other side, and stays on its member; a label beyond a member's
// end that stands in the way of another moves out along its axis.
//
// Every text here is "12.34" in the default style (width factor 1) at
// height 100: 5 x 0.6 x 100 = 300 wide, 100 deep.
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/standin.h>

#include <gtest/gtest.h>

#include "DrawLabels.h"

namespace {

using drawshared::AddPlacedText;
using drawshared::LabelSpot;

constexpr int kAbove = 0x11;
constexpr int kBelow = 0x31;

qoiText Label(const gePoint2d& at, int align, double height = 100.0) {
    qoiText t;
    t.SetTextString(L"12.34");
    t.SetHeight(height);
    t.SetAlignMode(align);
    t.SetPosition(at);
    return t;
}

const qoiText& TextAt(size_t i) {
    const auto entities = cmdmng::DrawingEntities();
    return static_cast<const qoiText&>(*entities.at(i));
}

class LabelPlacement : public ::testing::Test {
protected:
    // A drawing of its own: a new session's database, and no label of an
    // earlier one left to move.
    void SetUp() override { Restart(); }
    void TearDown() override { Restart(); }
    static void Restart() {
        cmdmng::ResetDrawing();
        drawshared::ForgetPlacedLabels();
    }
};

// A first label centred above (0, 0); a second one for a wall along the x
// axis from -L to L wants the same place.
TEST_F(LabelPlacement, ALabelWhosePlaceIsTakenSlidesAlongItsMemberElseHangsOnItsOtherSide) {
    const struct {
        const char* what;
        double halfLength;
        bool below;  // a label already below the wall as well
        gePoint2d at;
        int align;
    } cases[] = {
        // Slides by the first label's width: 300 (the + side is tried first).
        {"long wall", 2000.0, false, {300.0, 0.0}, kAbove},
        // 800 long: the label stays within it, so it slides 250 at most and
        // still meets the first: it hangs below the wall instead.
        {"short wall", 400.0, false, {0.0, 0.0}, kBelow},
        // Both sides taken by labels that cannot move: it keeps its own
        // place (meeting one label, the fewest it can).
        {"both sides taken", 400.0, true, {0.0, 0.0}, kAbove},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Restart();
        ASSERT_EQ(GraphicFunc::AddText(Label({0.0, 0.0}, kAbove), nullptr), 0);
        if (c.below) {
            ASSERT_EQ(GraphicFunc::AddText(Label({0.0, 0.0}, kBelow), nullptr), 0);
        }
        qoiText second = Label({0.0, 0.0}, kAbove);
        const gePoint2d p1(-c.halfLength, 0.0), p2(c.halfLength, 0.0);
        EXPECT_EQ(AddPlacedText(second, drawshared::SpotsBeside(second, p1, p2, {0.0, 0.0}, kAbove)), 0);
        const qoiText& placed = TextAt(c.below ? 2 : 1);
        EXPECT_NEAR(placed.AlignPoint().x, c.at.x, 1e-9);
        EXPECT_NEAR(placed.AlignPoint().y, c.at.y, 1e-9);
        EXPECT_EQ(placed.AlignMode(), c.align);
        // On its wall: its middle over the wall's length.
        EXPECT_LE(std::fabs(placed.AlignPoint().x), c.halfLength);
        // The first label did not move.
        EXPECT_EQ(TextAt(0).AlignPoint(), gePoint2d(0.0, 0.0));
    }
}

// A label beyond a member's end may move out along the member's axis (here
// +y) by up to three times its depth. Another label with no room of its own
// that needs its place makes it move by its depth, 100, when that place is
// clear; when it is not (a large text above), neither label moves and the
// second one keeps its place.
TEST_F(LabelPlacement, ALabelBeyondAnEndMovesOutAlongItsAxisToMakeRoom) {
    for (bool blocked : {false, true}) {
        SCOPED_TRACE(blocked ? "blocked" : "free");
        Restart();
        qoiText end = Label({0.0, 0.0}, kAbove);
        ASSERT_EQ(AddPlacedText(end, {drawshared::SpotBeyond(end, {0.0, 0.0}, kAbove, {0.0, 1.0})}), 0);
        EXPECT_EQ(TextAt(0).AlignPoint(), gePoint2d(0.0, 0.0));
        // 900 x 300 from y = 150 up: every shift of up to 300 meets it.
        if (blocked) {
            ASSERT_EQ(GraphicFunc::AddText(Label({0.0, 150.0}, kAbove, 300.0), nullptr), 0);
        }

        qoiText fixed = Label({0.0, 0.0}, kAbove);
        EXPECT_EQ(AddPlacedText(fixed, {LabelSpot{{0.0, 0.0}, kAbove}}), 0);
        EXPECT_EQ(TextAt(0).AlignPoint(), blocked ? gePoint2d(0.0, 0.0) : gePoint2d(0.0, 100.0));
        EXPECT_EQ(TextAt(blocked ? 2 : 1).AlignPoint(), gePoint2d(0.0, 0.0));
    }
}

}  // namespace
