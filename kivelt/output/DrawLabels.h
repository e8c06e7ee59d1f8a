// Labels of the result drawings that keep clear of one another.
//
// A label is offered the places it may take on its own member (spots): the
// place the drawing gives it, a stretch along the member it may slide in,
// and the same on the member's other side (or beyond its other end). It is
// added at the first place, nearest first, where its boxes meet no text
// already in the drawing, so that the labels of members that meet at a
// joint do not land on each other and each stays with its member.
#pragma once
#include <GoxGeo.h>
#include <goxCmdMng/qoiText.h>

#include <vector>

namespace drawshared {

// One place of a label: its position and alignment there, and the stretch
// it may slide along its member from that position (unit direction `along`,
// shifts from `lo` to `hi`, lo <= 0 <= hi).
struct LabelSpot {
    gePoint2d at;
    int align = 0;
    geVector2d along{1.0, 0.0};
    double lo = 0.0;
    double hi = 0.0;
};

// Boxes that overlap by no more than this (drawing units) only touch.
constexpr double kLabelTouch = 1.0;

// The spot of a label beside a straight member from p1 to p2, at `at` with
// `align`. It slides along the member while the label stays within the
// member's length; a label longer than its member slides while the member
// stays within the label's length. Either way it stays on its member.
LabelSpot SpotBeside(const qoiEntity& label, const gePoint2d& p1, const gePoint2d& p2, const gePoint2d& at,
                     int align);

// The spots of a label beside a straight member whose text runs along it:
// on its side (SpotBeside), then mirrored across the member's line, hanging
// the other way.
std::vector<LabelSpot> SpotsBeside(const qoiEntity& label, const gePoint2d& p1, const gePoint2d& p2,
                                   const gePoint2d& at, int align);

// The spot of a label beyond an end of a member (or a joint), on its axis:
// it slides outwards (`outwards`, along the axis away from the member) by up
// to three times its own depth that way.
LabelSpot SpotBeyond(const qoiEntity& label, const gePoint2d& at, int align, const geVector2d& outwards);

// Adds the label at the first of its spots, and there at the smallest
// shift (either way, in steps of half its text height), where its boxes meet
// no text already in the drawing. When every place meets one the label
// takes the place that meets the fewest, first spot first. Without spots it
// is added where it stands. Returns what GraphicFunc::AddText / AddMText
// returns.
int AddPlacedText(qoiText& label, const std::vector<LabelSpot>& spots);
int AddPlacedMText(qoiMText& label, const std::vector<LabelSpot>& spots);

// Forgets the labels placed so far (a drawing starts): none of them is
// moved to make way for a later label.
void ForgetPlacedLabels();

}  // namespace drawshared
