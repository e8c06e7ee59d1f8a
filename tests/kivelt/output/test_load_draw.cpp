// The load-diagram primitives against hand-worked entities: the outline and
// label of every line-load kind, the load arrow, the joint-load block and
// the text style "QTFont".
#include <goxCmdMng/GraphicFunc.h>
#include <goxCmdMng/standin.h>
#include <kivelt/qtGlobalData.h>
#include <kivelt/qtLoadDraw.h>
#include <kivelt/qtProject.h>

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "draw_test_util.h"

namespace {

using drawtest::IsLine;
using drawtest::Near;
using drawtest::PointsOf;
using drawtest::SamePoints;
using drawtest::Str;

constexpr double kPi = 3.14159265358979323846;
// A barb leaves the head at 0.5 rad from the shaft.
const double kSin05 = std::sin(0.5);  // 0.4794255386
const double kCos05 = std::cos(0.5);  // 0.8775825619

class LoadDraw : public ::testing::Test {
protected:
    void SetUp() override {
        cmdmng::ResetDrawing();
        qtGlobalData::InitInstance();
        outline = drawtest::MakeLayer(L"Outline");
        labels = drawtest::MakeLayer(L"Labels");
    }
    void TearDown() override {
        qtGlobalData::ExitInstance();
        cmdmng::ResetDrawing();
    }

    qoiObjectID outline = kQoiNullID;
    qoiObjectID labels = kQoiNullID;
};

// Every kind that draws an outline and one label, worked by hand on a
// member of 6000 mm along x (or the stated member), scale 5.0, text 210:
// the ordinate is 5 x value to the left of start -> end.
TEST_F(LoadDraw, OutlineAndLabelOfEachKind) {
    struct Case {
        const char* what;
        gePoint2d s, e;
        double record[5];
        double offset;
        int placement;
        std::vector<gePoint2d> outline;
        gePoint2d label;
        int align;
        double rotation;
        const wchar_t* text;
    };
    const gePoint2d o(0, 0), x6(6000, 0);
    const Case cases[] = {
        // 12.5 x 5 = 62.5 above the member, label centred above the top edge.
        {"uniform", o, x6, {1, 12.5, 0, 0, 0}, 0.0, 2, {{0, 0}, {0, 62.5}, {6000, 62.5}, {6000, 0}}, {3000, 62.5},
         0x11, 0.0, L"12.5"},
        // Drawn from the other end: n points to -y, the label turned 180 degrees.
        {"reversed", x6, o, {1, 12.5, 0, 0, 0}, 0.0, 2, {{6000, 0}, {6000, -62.5}, {0, -62.5}, {0, 0}},
         {3000, -62.5}, 0x11, kPi, L"12.5"},
        // Inside: half-way between (3000, 0) and (3000, 62.5).
        {"inside", o, x6, {1, 12.5, 0, 0, 0}, 0.0, 1, {{0, 0}, {0, 62.5}, {6000, 62.5}, {6000, 0}}, {3000, 31.25},
         0x21, 0.0, L"12.5"},
        // Offset 100 to the left: the diagram stands on y = 100.
        {"offset", o, x6, {1, 12.5, 0, 0, 0}, 100.0, 2, {{0, 100}, {0, 162.5}, {6000, 162.5}, {6000, 100}},
         {3000, 162.5}, 0x11, 0.0, L"12.5"},
        // An offset below the length tolerance is ignored.
        {"tiny offset", o, x6, {1, 12.5, 0, 0, 0}, 0.0005, 2, {{0, 0}, {0, 62.5}, {6000, 62.5}, {6000, 0}},
         {3000, 62.5}, 0x11, 0.0, L"12.5"},
        // Vertical member: n = (-1, 0), 4 x 5 = 20 to the left, rotation 90 degrees.
        {"vertical", o, {0, 3000}, {1, 4, 0, 0, 0}, 0.0, 2, {{0, 0}, {-20, 0}, {-20, 3000}, {0, 3000}}, {-20, 1500},
         0x11, kPi / 2, L"4.0"},
        // Kind 2: 10 over the first 2000 mm.
        {"from start", o, x6, {2, 10, 2000, 0, 0}, 0.0, 2, {{0, 0}, {0, 50}, {2000, 50}, {2000, 0}}, {1000, 50},
         0x11, 0.0, L"10.0"},
        // Kind 3 over the last 5000 mm of a 4000 mm member: S = 4000 - 5000
        // = -1000, before the member's start.
        {"last part longer than member", o, {4000, 0}, {3, 10, 5000, 0, 0}, 0.0, 2,
         {{-1000, 0}, {-1000, 50}, {4000, 50}, {4000, 0}}, {1500, 50}, 0x11, 0.0, L"10.0"},
        // Kind 6: plateau 8 (40 high), ramps 1500 at both ends.
        {"trapezoid", o, x6, {6, 8, 1500, 0, 0}, 0.0, 2, {{0, 0}, {1500, 40}, {4500, 40}, {6000, 0}}, {3000, 40},
         0x11, 0.0, L"8.0"},
        // Kind 10: apex 6 (30 high) at 1000 + 1500; inside label half-way
        // between the apex and its foot.
        {"triangle", o, x6, {10, 6, 1000, 1500, 0}, 0.0, 1, {{1000, 0}, {2500, 30}, {4000, 0}}, {2500, 15}, 0x21, 0.0,
         L"6.0"},
        {"triangle outer", o, x6, {10, 6, 1000, 1500, 0}, 0.0, 2, {{1000, 0}, {2500, 30}, {4000, 0}}, {2500, 30},
         0x11, 0.0, L"6.0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cmdmng::ResetDrawing();
        outline = drawtest::MakeLayer(L"Outline");
        labels = drawtest::MakeLayer(L"Labels");
        DrawLineLoadDiagram(c.s, c.e, c.record, 5.0, 210.0, outline, labels, c.offset, L"%0.1f", c.placement);
        const auto curves = drawtest::Curves();
        const auto texts = drawtest::Texts();
        ASSERT_EQ(cmdmng::DrawingEntities().size(), 2u);
        ASSERT_EQ(curves.size(), 1u);
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_TRUE(SamePoints(PointsOf(*curves[0]), c.outline));
        EXPECT_FALSE(curves[0]->Curve().IsClosed());
        EXPECT_EQ(curves[0]->Width(), 0.0);
        EXPECT_EQ(curves[0]->LayerId(), outline);
        const qoiText& t = *texts[0];
        EXPECT_EQ(Str(t.TextString()), c.text);
        EXPECT_TRUE(Near(t.InsertPoint(), c.label));
        EXPECT_TRUE(Near(t.AlignPoint(), c.label));
        EXPECT_EQ(t.AlignMode(), c.align);
        EXPECT_NEAR(t.Rotation(), c.rotation, 1e-12);
        EXPECT_EQ(t.Height(), 210.0);
        EXPECT_EQ(t.LayerId(), labels);
    }
}

// Kind 11: a linear part load from p3 over p4, each end labelled only when
// its value is above 0. Member (0,0)-(6000,0), start 1000, length 3000,
// scale 5: A = (1000, 5 p1), B = (4000, 5 p2).
TEST_F(LoadDraw, LinearPartLoadLabelsEachPositiveEnd) {
    struct Label {
        const wchar_t* text;
        gePoint2d at;
        int align;
    };
    struct Case {
        double p1, p2;
        int placement;
        std::vector<gePoint2d> outline;
        std::vector<Label> labels;
    };
    const Case cases[] = {
        // Start 0, end 8: only the end label, at B less half the text height
        // (105) along the member, attached at its right.
        {0, 8, 2, {{1000, 0}, {1000, 0}, {4000, 40}, {4000, 0}}, {{L"8.0", {3895, 40}, 0x12}}},
        // Start 6, end 8 inside: each label half-way up its end ordinate,
        // 105 inside the part.
        {6, 8, 1, {{1000, 0}, {1000, 30}, {4000, 40}, {4000, 0}},
         {{L"6.0", {1105, 15}, 0x20}, {L"8.0", {3895, 20}, 0x22}}},
        {6, 8, 2, {{1000, 0}, {1000, 30}, {4000, 40}, {4000, 0}},
         {{L"6.0", {1105, 30}, 0x10}, {L"8.0", {3895, 40}, 0x12}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.p1);
        SCOPED_TRACE(c.placement);
        cmdmng::ResetDrawing();
        outline = drawtest::MakeLayer(L"Outline");
        labels = drawtest::MakeLayer(L"Labels");
        const double record[5] = {11, c.p1, c.p2, 1000, 3000};
        DrawLineLoadDiagram({0, 0}, {6000, 0}, record, 5.0, 210.0, outline, labels, 0.0, L"%0.1f", c.placement);
        const auto curves = drawtest::Curves();
        ASSERT_EQ(curves.size(), 1u);
        EXPECT_TRUE(SamePoints(PointsOf(*curves[0]), c.outline));
        EXPECT_EQ(curves[0]->LayerId(), outline);
        const auto texts = drawtest::Texts();
        ASSERT_EQ(texts.size(), c.labels.size());
        for (size_t i = 0; i < texts.size(); ++i) {
            EXPECT_EQ(Str(texts[i]->TextString()), c.labels[i].text);
            EXPECT_TRUE(Near(texts[i]->InsertPoint(), c.labels[i].at));
            EXPECT_EQ(texts[i]->AlignMode(), c.labels[i].align);
            EXPECT_EQ(texts[i]->LayerId(), labels);
        }
    }
}

// Two parts of a wall-beam pattern that meet at mid-span (trapezoids 0 ..
// 3000 and 3000 .. 6000 of a 6000 mm beam): the first part's end label and
// the second part's start label, right- and left-attached at the meeting
// ordinate, stand a text height (210) apart instead of running into one
// number.
TEST_F(LoadDraw, LabelsOfMeetingPartsKeepApart) {
    const double first[5] = {11, 14, 2, 0, 3000}, second[5] = {11, 2, 14, 3000, 3000};
    for (int placement : {1, 2}) {
        SCOPED_TRACE(placement);
        cmdmng::ResetDrawing();
        DrawLineLoadDiagram({0, 0}, {6000, 0}, first, 5.0, 210.0, outline, labels, 0.0, L"%0.1f", placement);
        DrawLineLoadDiagram({0, 0}, {6000, 0}, second, 5.0, 210.0, outline, labels, 0.0, L"%0.1f", placement);
        const auto texts = drawtest::Texts();
        ASSERT_EQ(texts.size(), 4u);
        // The first part's end label and the second part's start label.
        EXPECT_EQ(Str(texts[1]->TextString()), L"2.0");
        EXPECT_EQ(Str(texts[2]->TextString()), L"2.0");
        EXPECT_NEAR(texts[2]->InsertPoint().x - texts[1]->InsertPoint().x, 210.0, 1e-9);
        EXPECT_EQ(texts[1]->AlignMode() & 0x0f, 0x02);  // attached at its right
        EXPECT_EQ(texts[2]->AlignMode() & 0x0f, 0x00);  // attached at its left
    }
}

// Kind 4 on a vertical member: an arrow pointing down the drawing at 1000
// from the start, 5 x 10 = 50 long, barbs 12.5 at +-0.5 rad; no label.
TEST_F(LoadDraw, PointLoadArrowPointsDownOnAnyMember) {
    const double record[5] = {4, 10, 1000, 0, 0};
    DrawLineLoadDiagram({0, 0}, {0, 3000}, record, 5.0, 210.0, outline, labels, 0.0, L"%0.1f", 2);
    const auto lines = drawtest::Lines();
    ASSERT_EQ(cmdmng::DrawingEntities().size(), 3u);
    ASSERT_EQ(lines.size(), 3u);
    const gePoint2d C(0, 1000);
    EXPECT_TRUE(IsLine(*lines[0], C, {0, 1050}));
    EXPECT_TRUE(IsLine(*lines[1], C, {-12.5 * kSin05, 1000 + 12.5 * kCos05}));  // (-5.9928, 1010.9698)
    EXPECT_TRUE(IsLine(*lines[2], C, {12.5 * kSin05, 1000 + 12.5 * kCos05}));
    for (const qoiLine* l : lines) EXPECT_EQ(l->LayerId(), outline);
}

// A finished label (no field) is used as it stands; a format the value does
// not fit is shown as it stands rather than failing.
TEST_F(LoadDraw, FinishedLabelAndUnfitFormat) {
    const double record[5] = {1, 25, 0, 0, 0};
    for (const wchar_t* format : {L"25.00/8.00", L"%d kN"}) {
        cmdmng::ResetDrawing();
        DrawLineLoadDiagram({0, 0}, {6000, 0}, record, 5.0, 210.0, 0, 0, 0.0, format, 2);
        const auto texts = drawtest::Texts();
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(Str(texts[0]->TextString()), format);
    }
}

// Nothing at all: no record, a kind outside the table, a member shorter
// than the length tolerance, a non-finite value.
TEST_F(LoadDraw, DrawsNothingForBadInput) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::optional<std::vector<double>> record;
        gePoint2d e;
        double scale;
    };
    const Case cases[] = {
        {"no record", std::nullopt, {6000, 0}, 5.0},
        {"kind 5", std::vector<double>{5, 10, 0, 0, 0}, {6000, 0}, 5.0},
        {"kind 0", std::vector<double>{0, 10, 0, 0, 0}, {6000, 0}, 5.0},
        {"kind 12", std::vector<double>{12, 10, 0, 0, 0}, {6000, 0}, 5.0},
        {"huge kind", std::vector<double>{1e300, 10, 0, 0, 0}, {6000, 0}, 5.0},
        {"short member", std::vector<double>{1, 10, 0, 0, 0}, {0.0009, 0}, 5.0},
        {"short arrow member", std::vector<double>{4, 10, 0, 0, 0}, {0, 0.0005}, 5.0},
        {"nan value", std::vector<double>{1, nan, 0, 0, 0}, {6000, 0}, 5.0},
        {"infinite scale", std::vector<double>{1, 10, 0, 0, 0}, {6000, 0}, inf},
        {"nan end", std::vector<double>{1, 10, 0, 0, 0}, {nan, 0}, 5.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DrawLineLoadDiagram({0, 0}, c.e, c.record ? c.record->data() : nullptr, c.scale, 210.0, outline, labels, 0.0,
                            L"%0.1f", 2);
        EXPECT_TRUE(cmdmng::DrawingEntities().empty());
    }
}

// Arrow at (100, 200) along +x, 80 x 5 = 400 long: the head at the tip, the
// barbs 100 long at +-0.5 rad from the shaft. Zero length: nothing.
TEST_F(LoadDraw, ArrowHeadAtItsTip) {
    GraphicFunc::SetCurrentLayer(labels);
    DrawLoadArrow({100, 200}, {1, 0}, 80.0, 5.0);
    const auto lines = drawtest::Lines();
    ASSERT_EQ(lines.size(), 3u);
    EXPECT_TRUE(IsLine(*lines[0], {100, 200}, {500, 200}));
    EXPECT_TRUE(IsLine(*lines[1], {100, 200}, {100 + 100 * kCos05, 200 + 100 * kSin05}));  // (187.758, 247.943)
    EXPECT_TRUE(IsLine(*lines[2], {100, 200}, {100 + 100 * kCos05, 200 - 100 * kSin05}));
    for (const qoiLine* l : lines) EXPECT_EQ(l->LayerId(), labels);  // the current layer

    cmdmng::ResetDrawing();
    DrawLoadArrow({100, 200}, {1, 0}, 80.0, 0.0);
    DrawLoadArrow({100, 200}, {0, 0}, 80.0, 5.0);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
}

// Joint loads at J = (1000, 2000), arrow length 80 x factor 5 = 400, line
// step 210: the text block centred above the arrow's top end, or 210 above
// the joint without Fz; one line per present component.
TEST_F(LoadDraw, JointLoadBlock) {
    struct Case {
        const char* what;
        std::vector<double> first;
        std::optional<std::vector<double>> second;
        const wchar_t* format;
        double offset;
        bool arrow;
        gePoint2d anchor;
        const wchar_t* text;
    };
    const gePoint2d J(1000, 2000);
    const Case cases[] = {
        {"Mx only", {0, 3.5, 0, 0, 0, 0}, std::nullopt, L"%0.1f", 0.0, false, {1000, 2210}, L"Mx3.5"},
        {"Fz and My with live", {12.5, 0, -4.25, 0, 0, 0}, std::vector<double>{3, 0, -1.5, 0, 0, 0}, L"%0.2f/%0.2f",
         0.0, true, {1000, 2400}, L"Fz12.50/3.00\\PMy-4.25/-1.50"},
        // Px, Py and Txy take the first value.
        {"all six", {1, 2, 3, 4, 5, 6}, std::nullopt, L"%0.1f", 0.0, true, {1000, 2400},
         L"Fz1.0\\PMx2.0\\PMy3.0\\PPx4.0\\PPy5.0\\PTxy6.0"},
        // Offset 100 up moves the joint; one below the tolerance is ignored.
        {"offset", {0, 3.5, 0, 0, 0, 0}, std::nullopt, L"%0.1f", 100.0, false, {1000, 2310}, L"Mx3.5"},
        {"tiny offset", {0, 3.5, 0, 0, 0, 0}, std::nullopt, L"%0.1f", 0.0009, false, {1000, 2210}, L"Mx3.5"},
        // A value below the tolerance is absent; with the live set in use a
        // live value alone makes the line.
        {"live only", {0.0009, 0, 0, 0, 0, 0}, std::vector<double>{0, 2, 0, 0, 0, 0}, L"%0.2f/%0.2f", 0.0, false,
         {1000, 2210}, L"Mx0.00/2.00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        cmdmng::ResetDrawing();
        const qoiObjectID arrowLayer = drawtest::MakeLayer(L"Arrows");
        const qoiObjectID textLayer = drawtest::MakeLayer(L"Texts");
        DrawNodeLoad(J, c.first.data(), 5.0, 210.0, arrowLayer, textLayer, c.offset, c.format, c.second ? 1 : 0,
                     c.second ? c.second->data() : nullptr);
        const auto lines = drawtest::Lines();
        const auto texts = drawtest::MTexts();
        ASSERT_EQ(lines.size(), c.arrow ? 3u : 0u);
        if (c.arrow) {
            EXPECT_TRUE(IsLine(*lines[0], J, {1000, 2400}));
            EXPECT_TRUE(IsLine(*lines[1], J, {1000 - 100 * kSin05, 2000 + 100 * kCos05}));
            EXPECT_TRUE(IsLine(*lines[2], J, {1000 + 100 * kSin05, 2000 + 100 * kCos05}));
            for (const qoiLine* l : lines) EXPECT_EQ(l->LayerId(), arrowLayer);
        }
        ASSERT_EQ(texts.size(), 1u);
        const qoiMText& t = *texts[0];
        EXPECT_EQ(Str(t.TextString()), c.text);
        EXPECT_TRUE(Near(t.Position(), c.anchor));
        EXPECT_EQ(t.AlignMode(), 0x11);
        EXPECT_FALSE(t.HasHeight());
        EXPECT_EQ(t.LineSpacingStyle(), 1);
        EXPECT_EQ(t.LineSpacingFactor(), 0.85);
        EXPECT_EQ(t.LayerId(), textLayer);
    }

    // The arrow follows the project's joint-arrow length: 100 x 5 = 500.
    cmdmng::ResetDrawing();
    qtGlobalData::Global()->GetProject().SetArrowLen(100.0);
    const double fz[6] = {7, 0, 0, 0, 0, 0};
    DrawNodeLoad(J, fz, 5.0, 210.0, 0, 0, 0.0, L"%0.1f", 0, nullptr);
    ASSERT_EQ(drawtest::Lines().size(), 3u);
    EXPECT_TRUE(IsLine(*drawtest::Lines()[0], J, {1000, 2500}));
    EXPECT_TRUE(Near(drawtest::MTexts().at(0)->Position(), {1000, 2500}));

    // Nothing: no set, every component below the tolerance or not finite.
    cmdmng::ResetDrawing();
    const double none[6] = {0.0009, -0.0009, 0, 0, 0, std::numeric_limits<double>::quiet_NaN()};
    DrawNodeLoad(J, none, 5.0, 210.0, 0, 0, 0.0, L"%0.1f", 0, nullptr);
    DrawNodeLoad(J, nullptr, 5.0, 210.0, 0, 0, 0.0, L"%0.1f", 0, nullptr);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
}

// "QTFont": font 宋体, lowest flag bit clear, the project's text size,
// width factor 0.7, the current style; redefined with the size when called
// again.
TEST_F(LoadDraw, ResetQTFontDefinesTheResultTextStyle) {
    ResetQTFont();
    const qoiTextStyle* style = cmdmng::FindTextStyle(L"QTFont");
    ASSERT_NE(style, nullptr);
    EXPECT_EQ(Str(style->FontName()), L"宋体");
    EXPECT_EQ(style->Flags() & 1u, 0u);
    EXPECT_EQ(style->Height(), 210.0);
    EXPECT_EQ(style->WidthFactor(), 0.7);
    EXPECT_EQ(cmdmng::CurrentTextStyle(), L"QTFont");

    qtGlobalData::Global()->FontSizeUp();  // 210 x 1.1 = 231
    ResetQTFont();
    style = cmdmng::FindTextStyle(L"QTFont");
    ASSERT_NE(style, nullptr);
    EXPECT_NEAR(style->Height(), 231.0, 1e-9);
    size_t count = 0;
    for (const auto& s : cmdmng::DrawingTextStyles()) count += Str(s.style.Name()) == L"QTFont" ? 1 : 0;
    EXPECT_EQ(count, 1u);
}

}  // namespace
