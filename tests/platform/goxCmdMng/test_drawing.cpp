// The drawing database: tables, current layer, overrides, entities and their
// attributes; the colour table and the multi-line text codes.

#include "Fixture.h"

#include <cmath>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

const wchar_t* const kLineTypeNames[] = {L"实线", L"虚线", L"虚线2", L"虚线3", L"点划线"};

// The masonry module's line-type set-up: look each up by name, else add the
// host's default definition.
std::vector<qoiObjectID> ResetLineTypes()
{
    std::vector<qoiObjectID> ids;
    for (const wchar_t* name : kLineTypeNames) {
        qoiObjectID id = GraphicFunc::GetLineTypeIDByName(name);
        if (id == 0) {
            const qoiLineType* def = CommandFunc::DefaultLineTypeByName(name);
            id = def ? GraphicFunc::AddLineType(*def) : 0;
        }
        ids.push_back(id);
    }
    return ids;
}

qoiXData::Int QtXData(int kind, int storey, int member, int sub) { return qoiXData::Int{kind, storey, member, sub}; }

qoiObjectID AddLine(double x1, double y1, double x2, double y2)
{
    qoiObjectID id = 0;
    EXPECT_EQ(GraphicFunc::AddLine2d(geLine2d(gePoint2d(x1, y1), gePoint2d(x2, y2)), id), 0);
    return id;
}

}  // namespace

using DrawingTest = CmdMngTest;

TEST_F(DrawingTest, LayersAreFoundByNameAndTheCurrentLayerIsStamped)
{
    const struct { const wchar_t* name; int colour; } rows[] = {{L"BigWall", 14}, {L"SmallWall", 11}, {L"PMWall", 5}};
    std::vector<qoiObjectID> ids;
    for (int pass = 0; pass < 2; ++pass) {  // the module resets its layers before every drawing
        ids.clear();
        for (const auto& r : rows) {
            qoiLayer layer;
            layer.SetName(r.name);
            layer.SetColor(qoiColor::ColorCFG[r.colour]);
            qoiObjectID id = 0;
            EXPECT_EQ(GraphicFunc::AddLayer(layer, 1, &id), 0);
            ids.push_back(id);
        }
    }
    EXPECT_EQ(cmdmng::DrawingLayers().size(), 4u);  // "0" and the three
    EXPECT_NE(ids[0], ids[1]);
    EXPECT_NE(ids[0], 0u);
    EXPECT_EQ(cmdmng::FindLayer(ids[1])->Color(), qoiColor::ColorCFG[11]);

    qoiObjectID same = 0;
    GraphicFunc::AddLayer(qoiLayer(L"smallwall", qoiColor::ColorCFG[12]), 1, &same);
    EXPECT_EQ(same, ids[1]);
    EXPECT_EQ(cmdmng::FindLayer(ids[1])->Color(), qoiColor::ColorCFG[12]);
    EXPECT_EQ(cmdmng::FindLayer(ids[1])->Name(), std::wstring(L"SmallWall"));
    EXPECT_EQ(GraphicFunc::AddLayer(qoiLayer(L"", qoiColor()), 1, &same), -1);

    EXPECT_EQ(GraphicFunc::SetCurrentLayer(ids[2]), 0);
    const qoiObjectID a = AddLine(0, 0, 1000, 0);
    EXPECT_EQ(GraphicFunc::SetCurrentLayer(987654), -1);  // unknown: the current layer stays
    const qoiObjectID b = AddLine(0, 0, 0, 1000);
    EXPECT_EQ(GraphicFunc::SetCurrentLayer(0), 0);        // the default layer
    const qoiObjectID c = AddLine(0, 0, 5, 5);
    EXPECT_EQ(GraphicFunc::GetEntityAt(a)->LayerId(), ids[2]);
    EXPECT_EQ(GraphicFunc::GetEntityAt(b)->LayerId(), ids[2]);
    EXPECT_EQ(GraphicFunc::GetEntityAt(c)->LayerId(), 0u);
    // A by-layer entity shows its layer's colour.
    EXPECT_EQ(cmdmng::ShownColor(*GraphicFunc::GetEntityAt(a)), qoiColor::ColorCFG[5]);
    GraphicFunc::SetEntColorAt(a, qoiColor::ColorCFG[15]);
    EXPECT_EQ(cmdmng::ShownColor(*GraphicFunc::GetEntityAt(a)), qoiColor::ColorCFG[15]);
    EXPECT_EQ(GraphicFunc::SetEntColorAt(424242, qoiColor::ColorCFG[15]), -1);
}

TEST_F(DrawingTest, OverrideXDataIsCopiedOntoLaterEntitiesUntilCleared)
{
    qoiXDataDict& dict = GraphicFunc::GetOverrideXDataDict();
    const qoiObjectID before = AddLine(0, 0, 1, 0);
    dict.Set(L"qtXData", QtXData(4, 0, 12, 0));
    const qoiObjectID wall = AddLine(0, 0, 3600, 0);
    dict.Set(L"qtXData", QtXData(8, 0, 3, 0));  // overwritten in place
    dict.Add(L"STPLAN") = qoiXData::Int{1, 1001, 0};
    qoiMText label;
    label.SetTextString(L"1.25");
    qoiObjectID text = 0;
    GraphicFunc::AddMText(label, &text);
    dict.Clear();
    const qoiObjectID after = AddLine(0, 0, 1, 1);

    qoiXData::Int set;
    EXPECT_EQ(GraphicFunc::GetXDatasetAt(wall, L"qtXData", &set), 0);
    EXPECT_EQ(set, QtXData(4, 0, 12, 0));  // the entity kept its own copy
    EXPECT_EQ(GraphicFunc::GetXDatasetAt(wall, L"STPLAN", &set), -1);
    EXPECT_EQ(GraphicFunc::GetXDatasetAt(text, L"qtXData", &set), 0);
    EXPECT_EQ(set, QtXData(8, 0, 3, 0));
    EXPECT_EQ(GraphicFunc::GetXDatasetAt(text, L"STPLAN", nullptr), 0);
    EXPECT_EQ(GraphicFunc::GetXDatasetAt(before, L"qtXData", &set), -1);
    EXPECT_EQ(GraphicFunc::GetXDatasetAt(after, L"qtXData", &set), -1);
    EXPECT_EQ(GraphicFunc::GetXDatasetAt(999999, L"qtXData", &set), -1);
    EXPECT_EQ(GraphicFunc::GetEntityAt(text)->XData().size(), 2);
}

TEST_F(DrawingTest, XDataDictFindsOverwritesAddsAndRefusesBadNames)
{
    qoiXDataDict d;
    EXPECT_EQ(d.Find(L"qtXData"), nullptr);
    qoiXData::Int& s = d.Add(L"qtXData");
    s.SetSize(4);
    s[2] = 17;
    EXPECT_EQ(d.Add(L"qtXData")[2], 17);  // found, not added twice
    EXPECT_TRUE(d.Set(L"qtXData", {64, 1, 5, 0}));
    EXPECT_EQ(d.size(), 1);
    EXPECT_EQ((*d.Find(L"qtXData"))[0], 64);
    EXPECT_EQ(d.Find(L"QTXDATA"), nullptr);  // names are exact
    EXPECT_FALSE(d.Set(nullptr, {1}));
    EXPECT_FALSE(d.Set(L"", {1}));
    EXPECT_THROW(d.Add(L""), std::invalid_argument);
    EXPECT_THROW((void)(*d.Find(L"qtXData"))[4], std::out_of_range);
    EXPECT_THROW((void)(*d.Find(L"qtXData"))[-1], std::out_of_range);
    EXPECT_TRUE(d.Remove(L"qtXData"));
    EXPECT_FALSE(d.Remove(L"qtXData"));
    EXPECT_TRUE(d.IsEmpty());
}

TEST_F(DrawingTest, LineTypesByNameAndTheOverrideStaysSet)
{
    const std::vector<qoiObjectID> first = ResetLineTypes();
    for (qoiObjectID id : first)
        EXPECT_NE(id, 0u);
    EXPECT_EQ(ResetLineTypes(), first);  // found by name the second time
    EXPECT_EQ(cmdmng::DrawingLineTypes().size(), 5u);
    EXPECT_EQ(CommandFunc::DefaultLineTypeByName(L"Bogus"), nullptr);
    EXPECT_EQ(GraphicFunc::GetLineTypeIDByName(nullptr), 0u);
    EXPECT_TRUE(cmdmng::FindLineType(first[0])->IsContinuous());
    EXPECT_FALSE(cmdmng::FindLineType(first[1])->IsContinuous());

    EXPECT_EQ(GraphicFunc::SetOverrideLineTypeID(first[1]), 0);
    const qoiObjectID a = AddLine(0, 0, 1, 0);
    const qoiObjectID b = AddLine(0, 0, 2, 0);
    EXPECT_EQ(GraphicFunc::SetOverrideLineTypeID(77777), -1);
    const qoiObjectID c = AddLine(0, 0, 3, 0);
    EXPECT_EQ(GraphicFunc::SetOverrideLineTypeID(0), 0);
    const qoiObjectID d = AddLine(0, 0, 4, 0);
    EXPECT_EQ(GraphicFunc::GetEntityAt(a)->LineTypeId(), first[1]);
    EXPECT_EQ(GraphicFunc::GetEntityAt(b)->LineTypeId(), first[1]);
    EXPECT_EQ(GraphicFunc::GetEntityAt(c)->LineTypeId(), first[1]);
    EXPECT_EQ(GraphicFunc::GetEntityAt(d)->LineTypeId(), 0u);
}

TEST_F(DrawingTest, TextsAreStoredAsCopiesWithTheirAttributes)
{
    qoiTextStyle style;
    style.SetName(L"QTFont");
    style.SetFontName(L"宋体");
    style.SetFlags(0x6u & ~1u);
    style.SetHeight(210.0);
    style.SetWidthFactor(0.7);
    qoiObjectID styleId = 0;
    EXPECT_EQ(GraphicFunc::SetTextStyle(style, 1, &styleId), 0);

    qoiText t;
    t.SetTextString(L"12");
    EXPECT_EQ(t.SetAlignMode(0x11), 0);
    t.SetHeight(400.0);
    t.SetRotation(0.5);
    t.SetPosition(gePoint2d(100.0, 300.0));
    t.SetColor(qoiColor::ColorCFG[12]);
    qoiObjectID id = 0;
    ASSERT_EQ(GraphicFunc::AddText(t, &id), 0);
    t.SetTextString(L"changed");
    t.SetHeight(1.0);
    t.SetColor(qoiColor());

    const auto* stored = dynamic_cast<const qoiText*>(GraphicFunc::GetEntityAt(id));
    ASSERT_NE(stored, nullptr);
    EXPECT_STREQ(stored->TextString(), L"12");
    EXPECT_EQ(stored->AlignMode(), 0x11);
    EXPECT_EQ(stored->Height(), 400.0);
    EXPECT_EQ(stored->Rotation(), 0.5);
    EXPECT_EQ(stored->InsertPoint(), gePoint2d(100.0, 300.0));
    EXPECT_EQ(stored->AlignPoint(), gePoint2d(100.0, 300.0));
    EXPECT_EQ(stored->Color(), qoiColor::ColorCFG[12]);
    EXPECT_STREQ(stored->TextStyle(), L"QTFont");  // the current style

    // A multi-line text without a height of its own shows its style's.
    qoiMText m;
    m.SetTextString(L"Fz12.50\\PMx3.00");
    m.SetLineSpacing(1, 0.85);
    EXPECT_EQ(m.SetAlignMode(48), 0);
    qoiObjectID mid = 0;
    GraphicFunc::AddMText(m, &mid);
    EXPECT_DOUBLE_EQ(cmdmng::ShownTextHeight(*GraphicFunc::GetEntityAt(mid)), 210.0);
    style.SetHeight(300.0);
    qoiObjectID again = 0;
    GraphicFunc::SetTextStyle(style, 1, &again);  // replaced by name
    EXPECT_EQ(again, styleId);
    EXPECT_DOUBLE_EQ(cmdmng::ShownTextHeight(*GraphicFunc::GetEntityAt(mid)), 300.0);
    EXPECT_DOUBLE_EQ(cmdmng::ShownTextHeight(*GraphicFunc::GetEntityAt(id)), 400.0);
    EXPECT_EQ(cmdmng::DrawingTextStyles().size(), 2u);  // "Standard" and "QTFont"
    const auto* sm = dynamic_cast<const qoiMText*>(GraphicFunc::GetEntityAt(mid));
    EXPECT_EQ(sm->LineSpacingStyle(), 1);
    EXPECT_EQ(sm->LineSpacingFactor(), 0.85);
    EXPECT_EQ(sm->AlignMode(), 0x30);
}

TEST_F(DrawingTest, AlignModesOutsideTheCodesAreRefused)
{
    const struct { int mode; bool valid; } cases[] = {
        {0x00, true}, {0x01, true}, {0x11, true}, {0x21, true}, {0x30, true}, {0x32, true},
        {0x03, false}, {0x13, false}, {0x40, false}, {-1, false}, {17 + 256, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.mode);
        qoiText t;
        t.SetAlignMode(0x21);
        EXPECT_EQ(t.SetAlignMode(c.mode), c.valid ? 0 : -1);
        EXPECT_EQ(t.AlignMode(), c.valid ? c.mode : 0x21);
    }
}

// A text's boxes worked by hand: a character 0.6 of the height wide (a CJK
// one as wide as high), times the width factor; the height above each
// baseline; a multi-line text's lines 5/3 of the height apart.
TEST_F(DrawingTest, TextBoxesAreMeasuredInTheStyleTheTextWouldBeStoredIn)
{
    qoiTextStyle narrow;
    narrow.SetName(L"Narrow");
    narrow.SetWidthFactor(0.7);
    ASSERT_EQ(GraphicFunc::SetTextStyle(narrow, 1, nullptr), 0);
    auto expectBox = [](const std::vector<gePoint2d>& corners, size_t box, std::vector<gePoint2d> expected) {
        ASSERT_GE(corners.size(), 4 * box + 4);
        for (size_t i = 0; i < 4; ++i) {
            EXPECT_NEAR(corners[4 * box + i].x, expected[i].x, 1e-9) << box << " " << i;
            EXPECT_NEAR(corners[4 * box + i].y, expected[i].y, 1e-9) << box << " " << i;
        }
    };
    std::vector<gePoint2d> corners;

    // "12.34": 5 x 0.6 x 100 x 0.7 = 210 wide, centred above its point.
    qoiText t;
    t.SetTextString(L"12.34");
    t.SetHeight(100.0);
    t.SetAlignMode(0x11);
    t.SetPosition(gePoint2d(1000, 500));
    EXPECT_EQ(GraphicFunc::GetTextBoxes(t, corners), 1);
    expectBox(corners, 0, {{895, 500}, {1105, 500}, {1105, 600}, {895, 600}});
    // Turned by 90 degrees about its point: its top faces -x.
    t.SetPosition(gePoint2d(0, 0));
    t.SetRotation(std::acos(-1.0) / 2.0);
    EXPECT_EQ(GraphicFunc::GetTextBoxes(t, corners), 1);
    expectBox(corners, 0, {{0, -105}, {0, 105}, {-100, 105}, {-100, -105}});

    // Two lines hung from their top centre in the default style: "AB"
    // 2 x 0.6 x 60 = 72 wide, "中" 60 wide, baselines 60 and 160 down.
    qoiMText m;
    m.SetTextStyle(L"Standard");
    m.SetTextString((std::wstring(L"AB") + qoiMText::ParagraphBreak + L"中").c_str());
    m.SetHeight(60.0);
    m.SetLineSpacing(1, 1.0);
    m.SetAlignMode(0x31);
    m.SetPosition(gePoint2d(0, 0));
    EXPECT_EQ(GraphicFunc::GetTextBoxes(m, corners), 2);
    expectBox(corners, 0, {{-36, -60}, {36, -60}, {36, 0}, {-36, 0}});
    expectBox(corners, 1, {{-30, -160}, {30, -160}, {30, -100}, {-30, -100}});

    // Nothing to measure: no text, not a text.
    t.SetTextString(L"");
    EXPECT_EQ(GraphicFunc::GetTextBoxes(t, corners), 0);
    EXPECT_TRUE(corners.empty());
    EXPECT_EQ(GraphicFunc::GetTextBoxes(qoiLine(gePoint2d(0, 0), gePoint2d(1, 1)), corners), 0);
    // Measuring adds nothing to the drawing.
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());
}

TEST_F(DrawingTest, BadGeometryIsRefusedAndNothingIsAdded)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    qoiObjectID id = 12345;
    EXPECT_EQ(GraphicFunc::AddCircle2d(gePoint2d(0, 0), -1.0, &id), -1);
    EXPECT_EQ(GraphicFunc::AddLine2d(gePoint2d(nan, 0), gePoint2d(1, 1), &id), -1);
    gePolyCurve one;
    one.AddPoint(gePoint2d(0, 0));
    EXPECT_EQ(GraphicFunc::AddPolyCurve2d(one, &id, 0.0), -1);
    gePolyCurve three;
    three.AddPoint(gePoint2d(0, 0));
    three.AddPoint(gePoint2d(100, 0));
    three.AddPoint(gePoint2d(100, 100));
    const std::vector<double> wrong{1.0};
    EXPECT_EQ(GraphicFunc::AddPolyCurve2d(three, &id, 0.0, &wrong, nullptr), -1);
    qoiText t;
    t.SetHeight(std::numeric_limits<double>::infinity());
    EXPECT_EQ(GraphicFunc::AddText(t, &id), -1);
    EXPECT_EQ(id, 12345u);
    EXPECT_TRUE(cmdmng::DrawingEntities().empty());

    const std::vector<double> two{0.0, 50.0};
    EXPECT_EQ(GraphicFunc::AddPolyCurve2d(three, &id, 0.0, &two, &two), 0);
    EXPECT_EQ(GraphicFunc::AddCircle2d(gePoint2d(0, 0), 150.0, nullptr), 0);
    EXPECT_EQ(cmdmng::DrawingEntities().size(), 2u);
}

TEST_F(DrawingTest, ClearingKeepsTablesAndNeverReusesIds)
{
    GraphicFunc::OpenCurrentDB(1);
    qoiObjectID layer = 0;
    GraphicFunc::AddLayer(qoiLayer(L"Tower", qoiColor::ColorCFG[14]), 1, &layer);
    GraphicFunc::SetCurrentLayer(layer);
    const qoiObjectID first = AddLine(0, 0, 1, 0);
    EXPECT_EQ(GraphicFunc::CloseCurrentDB(), 0);
    EXPECT_EQ(GraphicFunc::CloseCurrentDB(), -1);
    EXPECT_EQ(cmdmng::AddsWhileClosed(), 0);

    GraphicFunc::ClearCurrentMdl();
    EXPECT_EQ(GraphicFunc::GetEntityAt(first), nullptr);
    const qoiObjectID second = AddLine(0, 0, 2, 0);  // outside Open/Close: kept, but counted
    EXPECT_GT(second, first);
    EXPECT_EQ(cmdmng::AddsWhileClosed(), 1);
    EXPECT_EQ(cmdmng::CurrentLayer(), layer);
    EXPECT_EQ(GraphicFunc::GetEntityAt(second)->LayerId(), layer);
    const auto* line = dynamic_cast<const qoiLine*>(GraphicFunc::GetEntityAt(second));
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->EndPoint(), gePoint2d(2, 0));
}

TEST_F(DrawingTest, FilterSelectsByExtendedData)
{
    qoiXDataDict& dict = GraphicFunc::GetOverrideXDataDict();
    dict.Set(L"qtXData", QtXData(32, 0, 5, 0));
    const qoiObjectID pad5 = AddLine(0, 0, 1, 0);
    dict.Set(L"qtXData", QtXData(32, 0, 6, 0));
    AddLine(0, 0, 1, 0);
    dict.Set(L"qtXData", QtXData(8, 0, 5, 0));
    AddLine(0, 0, 1, 0);
    dict.Clear();
    AddLine(0, 0, 1, 0);

    qoiSelection sel(qoiFilter(qocCompareXData(L"qtXData", 0, "==", 32), qocCompareXData(L"qtXData", 2, L"==", 5)));
    EXPECT_EQ(GraphicFunc::FilterEntities(sel), 1);
    EXPECT_EQ(sel.Entities(), qoiObjectIDVector{pad5});
    EXPECT_EQ(GraphicFunc::FilterEntities(sel), 1);  // no id twice

    qoiSelection kinds(qocCompareXData(L"qtXData", 0, ">=", 8));
    EXPECT_EQ(GraphicFunc::FilterEntities(kinds), 3);
    qoiSelection outside(qocCompareXData(L"qtXData", 4, "==", 0));  // no entry 4
    EXPECT_EQ(GraphicFunc::FilterEntities(outside), 0);
    const qocCompareXData bad(L"qtXData", 0, "=", 32);
    EXPECT_FALSE(bad.IsValid());
    qoiSelection none(bad);
    EXPECT_EQ(GraphicFunc::FilterEntities(none), 0);
    qoiSelection all;
    EXPECT_EQ(GraphicFunc::FilterEntities(all), 4);
}

TEST(MTextCodes, ColourChangesAndParagraphBreaks)
{
    const struct { qoiColor colour; const wchar_t* code; } cases[] = {
        {qoiColor::ColorCFG[12], L"\\C255|0|0;"},
        {qoiColor(0, 176, 80), L"\\C0|176|80;"},
        {qoiColor::FromRgb(0x0A0B0C), L"\\C10|11|12;"},
        {qoiColor::ByLayer(), L"\\C*;"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(qoiMText::ColorChangeTo(c.colour), CString(c.code));
    EXPECT_EQ(qoiMText::ColorRestore(), CString(L"\\C*;"));

    CString s = L"D1.00";
    s += qoiMText::ParagraphBreak;
    s += qoiMText::ColorChangeTo(qoiColor::ColorCFG[12]);
    s += L"0.85";
    s += qoiMText::ColorRestore();
    const CString t = s + qoiMText::ParagraphBreak + L"G2";
    CString f;
    f.Format(L"%s%s%s", L"a", qoiMText::ParagraphBreak, L"b");
    EXPECT_EQ(f, CString(L"a\\Pb"));
    EXPECT_EQ(t, CString(L"D1.00\\P\\C255|0|0;0.85\\C*;\\PG2"));
    EXPECT_EQ(qoiMText::PlainLines(t), (std::vector<std::wstring>{L"D1.00", L"0.85", L"G2"}));
}

TEST(ColourTable, EntriesAreDistinctAndTheIndexIsChecked)
{
    EXPECT_EQ(qoiColor::ColorCFG[12], qoiColor(255, 0, 0));
    EXPECT_NE(qoiColor::ColorCFG[11], qoiColor::ColorCFG[12]);
    EXPECT_NE(qoiColor::ColorCFG[15], qoiColor::ColorCFG[12]);
    EXPECT_NE(qoiColor::ColorCFG[15], qoiColor::ColorCFG[11]);
    for (int i : {5, 9, 10, 11, 12, 13, 14, 15})
        EXPECT_FALSE(qoiColor::ColorCFG[i].IsByLayer());
    EXPECT_THROW((void)qoiColor::ColorCFG[16], std::out_of_range);
    EXPECT_THROW((void)qoiColor::ColorCFG[-1], std::out_of_range);
    EXPECT_EQ(qoiColor::ColorCFG[12].Rgb(), 0xFF0000u);
}
