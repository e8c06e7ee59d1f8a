// The drawing writers: SVG (the host's drawing format), DXF (the exchange
// file) and PDF, read back from the files they write.

#include "DrawingFileRead.h"
#include "Shell.h"
#include "SvgText.h"
#include "Fixture.h"
#include "TempDir.h"
#include "FileBytes.h"

#include <GoxGeo/xAngle.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

std::string ReadText(const fs::path& p)
{
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}

std::string Utf8(const std::wstring& s) { return win::ToAnsi(s, CP_UTF8); }


using testsupport::OnPath;
using testsupport::Shell;

// ---------------------------------------------------------------- SVG reading

using testsupport::Attributes;
using testsupport::SvgText;
using testsupport::SvgTexts;

// Elements of one kind ("<line", "<path", ...), with their attributes.
std::vector<std::map<std::string, std::string>> SvgElements(const std::string& svg, const std::string& name)
{
    std::vector<std::map<std::string, std::string>> out;
    const std::regex element("<" + name + R"re( ([^>]*?)/?>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
        out.push_back(Attributes((*it)[1]));
    return out;
}

// ---------------------------------------------------------------- DXF and PDF reading

using testsupport::Count;
using testsupport::DxfGroups;
using testsupport::DxfSection;
using testsupport::Group;
using testsupport::OfType;
using testsupport::PdfStreams;
using testsupport::Record;
using testsupport::Value;

// The stroke colours the page contents set ("r g b RG"), in order.
std::vector<std::string> PdfStrokeColours(const std::string& contents)
{
    std::vector<std::string> out;
    static const std::regex rg(R"re((?:^|\s)([\d.]+ [\d.]+ [\d.]+) RG)re");
    for (auto it = std::sregex_iterator(contents.begin(), contents.end(), rg); it != std::sregex_iterator(); ++it)
        out.push_back((*it)[1]);
    return out;
}

// ---------------------------------------------------------------- the drawing

qoiObjectID AddLayer(const wchar_t* name, const qoiColor& color)
{
    qoiLayer layer;
    layer.SetName(name);
    layer.SetColor(color);
    qoiObjectID id = 0;
    EXPECT_EQ(GraphicFunc::AddLayer(layer, 1, &id), 0);
    return id;
}

qoiObjectID AddLineType(const wchar_t* name)
{
    return GraphicFunc::AddLineType(*CommandFunc::DefaultLineTypeByName(name));
}

qoiObjectID AddText(const wchar_t* s, const gePoint2d& at, double height, double rotation, int align)
{
    qoiText t;
    t.SetTextString(s);
    t.SetHeight(height);
    t.SetRotation(rotation);
    EXPECT_EQ(t.SetAlignMode(align), 0);
    t.SetPosition(at);
    qoiObjectID id = 0;
    EXPECT_EQ(GraphicFunc::AddText(t, &id), 0);
    return id;
}

// The drawings' text style "QTFont": "宋体", height 210, width factor 0.7.
void SetQTFont()
{
    qoiTextStyle style;
    style.SetName(L"QTFont");
    style.SetFontName(L"宋体");
    style.SetHeight(210.0);
    style.SetWidthFactor(0.7);
    ASSERT_EQ(GraphicFunc::SetTextStyle(style, 1, nullptr), 0);
}

// A line on layer "0" (the foreground colour), then on layer "墙" (colour
// entry 14, 160/82/45): a quarter arc, a closed square, a circle drawn
// dashed ("虚线", 400/-200), the red text "抗震计算结果" turned by 90 degrees
// and centred above (1500, 2000), and a two-line text of the layer's colour
// centred above (4000, 3000) with "12.5" in red.
void BuildSmallDrawing()
{
    SetQTFont();
    GraphicFunc::OpenCurrentDB(1);
    ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0.0, 0.0), gePoint2d(1000.0, 0.0), nullptr), 0);
    ASSERT_EQ(GraphicFunc::SetCurrentLayer(AddLayer(L"墙", qoiColor::ColorCFG[14])), 0);
    ASSERT_EQ(GraphicFunc::AddArc2d(geArc2d(gePoint2d(0.0, 0.0), gePoint2d(1000.0, 0.0), gePoint2d(0.0, 1000.0), 0),
                                    nullptr),
              0);
    gePolyCurve square;
    for (const gePoint2d& p : {gePoint2d(2000, 0), gePoint2d(3000, 0), gePoint2d(3000, 1000), gePoint2d(2000, 1000)})
        square.AddPoint(p);
    square.SetClosed(true);
    ASSERT_EQ(GraphicFunc::AddPolyCurve2d(square, nullptr, 0.0), 0);
    ASSERT_EQ(GraphicFunc::SetOverrideLineTypeID(AddLineType(L"虚线")), 0);
    ASSERT_EQ(GraphicFunc::AddCircle2d(gePoint2d(500.0, 500.0), 200.0, nullptr), 0);
    ASSERT_EQ(GraphicFunc::SetOverrideLineTypeID(0), 0);
    const qoiObjectID title = AddText(L"抗震计算结果", gePoint2d(1500.0, 2000.0), 300.0, xAngle::D90, 0x11);
    ASSERT_EQ(GraphicFunc::SetEntColorAt(title, qoiColor::ColorCFG[12]), 0);
    qoiMText m;
    m.SetTextString((CString(L"墙1") + qoiMText::ParagraphBreak + L"V=" + qoiMText::ColorChangeTo(qoiColor::ColorCFG[12]) +
                     L"12.5" + qoiMText::ColorRestore() + L"kN")
                        .GetString());
    m.SetLineSpacing(1, 0.85);
    ASSERT_EQ(m.SetAlignMode(0x11), 0);
    m.SetPosition(gePoint2d(4000.0, 3000.0));
    ASSERT_EQ(GraphicFunc::AddMText(m, nullptr), 0);
    GraphicFunc::CloseCurrentDB();
}

class WritersTest : public CmdMngTest {
protected:
    testsupport::TempDir dir;
};

}  // namespace

// ---------------------------------------------------------------- SVG

TEST_F(WritersTest, SvgHoldsEveryEntityInOrderWithItsTextsPlacedAndColoured)
{
    BuildSmallDrawing();
    ASSERT_EQ(GraphicFunc::SaveAs(dir.WinPath("ZH1").c_str(), L""), 0);
    const std::string svg = ReadText(dir / "ZH1.svg");

    // The entities in the order they were added.
    std::vector<std::string> order;
    static const std::regex element(R"re(<(line|path|polygon|polyline|circle|text) )re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), element); it != std::sregex_iterator(); ++it)
        order.push_back((*it)[1]);
    EXPECT_EQ(order, (std::vector<std::string>{"line", "path", "polygon", "circle", "text", "text", "text"}));

    // The foreground line prints black; y is flipped.
    const auto lines = SvgElements(svg, "line");
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_EQ(lines[0].at("stroke"), "#000000");
    // Counter-clockwise quarter from (1000, 0) to (0, 1000): in y-down axes
    // to (0, -1000), small arc, sweep flag 0.
    const auto paths = SvgElements(svg, "path");
    ASSERT_EQ(paths.size(), 1u);
    EXPECT_EQ(paths[0].at("d"), "M1000,0 A1000 1000 0 0 0 0,-1000");
    EXPECT_EQ(paths[0].at("stroke"), "#a0522d");
    const auto squares = SvgElements(svg, "polygon");
    ASSERT_EQ(squares.size(), 1u);
    EXPECT_EQ(squares[0].at("points"), "2000,0 3000,0 3000,-1000 2000,-1000");
    const auto circles = SvgElements(svg, "circle");
    ASSERT_EQ(circles.size(), 1u);
    EXPECT_EQ(circles[0].at("cy"), "-500");
    EXPECT_EQ(circles[0].at("stroke-dasharray"), "400 200");

    const auto texts = SvgTexts(svg);
    ASSERT_EQ(texts.size(), 3u);
    // The title: its own height 300, the style's width factor 0.7, turned
    // by +90 degrees (SVG turns the other way), centred above its point.
    EXPECT_EQ(texts[0].plain, "抗震计算结果");
    EXPECT_EQ(texts[0].attr.at("transform"), "translate(1500 -2000) rotate(-90) scale(0.7 1)");
    EXPECT_EQ(texts[0].attr.at("text-anchor"), "middle");
    EXPECT_EQ(texts[0].attr.at("font-size"), "300");
    EXPECT_EQ(texts[0].attr.at("font-family"), "WenQuanYi Micro Hei");
    EXPECT_EQ(texts[0].attr.at("fill"), "#ff0000");
    // The two lines: the style's height 210, pitch 210 x 5/3 x 0.85 = 297.5;
    // block 210 + 297.5 = 507.5 standing on (4000, 3000): the first
    // baseline at 3000 + 507.5 - 210 = 3297.5, the second at 3000.
    EXPECT_EQ(texts[1].plain, "墙1");
    EXPECT_EQ(texts[1].attr.at("transform"), "translate(4000 -3297.5) scale(0.7 1)");
    EXPECT_EQ(texts[1].attr.at("font-size"), "210");
    EXPECT_EQ(texts[1].attr.at("fill"), "#a0522d");
    EXPECT_EQ(texts[2].plain, "V=12.5kN");
    EXPECT_EQ(texts[2].attr.at("transform"), "translate(4000 -3000) scale(0.7 1)");
    EXPECT_EQ(texts[2].spans, (std::vector<std::pair<std::string, std::string>>{{"#ff0000", "12.5"}}));

    // Extents: x 0 .. 4352.8 (the second line, 8 x 0.6 x 210 x 0.7 = 705.6
    // wide about 4000), y 0 .. 3507.5 (the first line's top); margin 5 % of
    // 4352.8 = 217.64.
    const auto svgRoot = SvgElements(svg, "svg");
    ASSERT_EQ(svgRoot.size(), 1u);
    EXPECT_EQ(svgRoot[0].at("viewBox"), "-217.64 -3725.14 4788.08 3942.78");
}

TEST_F(WritersTest, SvgTextAnchorFollowsTheAlignmentOfATurnedText)
{
    // Height 300 at (1500, 2000), turned by 90 degrees: the text's "down"
    // is +x, so a middle attachment puts the baseline 150 to the right and
    // a top attachment 300.
    const struct {
        int align;
        const char* transform;
        const char* anchor;
    } rows[] = {
        {0x11, "translate(1500 -2000) rotate(-90)", "middle"},
        {0x21, "translate(1650 -2000) rotate(-90)", "middle"},
        {0x32, "translate(1800 -2000) rotate(-90)", "end"},
        {0x30, "translate(1800 -2000) rotate(-90)", "start"},
        {0x10, "translate(1500 -2000) rotate(-90)", "start"},
    };
    for (const auto& r : rows) {
        cmdmng::ResetDrawing();
        AddText(L"A", gePoint2d(1500.0, 2000.0), 300.0, xAngle::D90, r.align);
        ASSERT_EQ(GraphicFunc::SaveAs(dir.WinPath("T").c_str(), L""), 0);
        const auto texts = SvgTexts(ReadText(dir / "T.svg"));
        ASSERT_EQ(texts.size(), 1u);
        EXPECT_EQ(texts[0].attr.at("transform"), r.transform) << std::hex << r.align;
        EXPECT_EQ(texts[0].attr.at("text-anchor"), r.anchor) << std::hex << r.align;
    }
}

TEST_F(WritersTest, EntitiesWithNonFiniteCoordinatesAreLeftOut)
{
    qoiObjectID id = 0;
    ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0.0, 0.0), gePoint2d(10.0, 0.0), &id), 0);
    ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0.0, 5.0), gePoint2d(10.0, 5.0), nullptr), 0);
    static_cast<qoiLine*>(GraphicFunc::GetEntityAt(id))->Set(gePoint2d(std::nan(""), 0.0), gePoint2d(10.0, 0.0));
    ASSERT_EQ(GraphicFunc::SaveAs(dir.WinPath("N").c_str(), L""), 0);
    ASSERT_EQ(GraphicFunc::SaveDwg(dir.WinPath("N.dwg").c_str()), 0);
    const std::string svg = ReadText(dir / "N.svg");
    const std::string dxf = ReadText(dir / "N.dxf");
    EXPECT_EQ(SvgElements(svg, "line").size(), 1u);
    EXPECT_EQ(Count(DxfSection(DxfGroups(dxf), "ENTITIES"), "LINE"), 1);
    for (const std::string* file : {&svg, &dxf}) {
        EXPECT_EQ(file->find("nan"), std::string::npos);
        EXPECT_EQ(file->find("inf"), std::string::npos);
    }
}

// ---------------------------------------------------------------- DXF

TEST_F(WritersTest, DxfHoldsTheTablesAndEntitiesInCodePage936)
{
    BuildSmallDrawing();
    ASSERT_EQ(GraphicFunc::SaveDwg((dir.WinPath("ZH1") + L".dwg").c_str()), 0);
    EXPECT_FALSE(fs::exists(dir / "ZH1.dwg"));
    const std::string text = ReadText(dir / "ZH1.dxf");
    const auto groups = DxfGroups(text);
    ASSERT_FALSE(groups.empty());
    EXPECT_EQ(groups.back(), Group(0, "EOF"));

    // The header variables: a "9" group with the name, then the value.
    const auto after = [&](const std::string& name) {
        for (size_t i = 0; i + 1 < groups.size() && groups[i] != Group(0, "ENDSEC"); ++i)
            if (groups[i] == Group(9, name))
                return groups[i + 1];
        return Group(-1, "");
    };
    EXPECT_EQ(after("$ACADVER"), Group(1, "AC1009"));
    EXPECT_EQ(after("$DWGCODEPAGE"), Group(3, "ANSI_936"));

    // Layers with the nearest index colour: the foreground is 7; 160/82/45
    // is nearest to index 15 (153/76/76: 7² + 6² + 31² = 1046).
    const auto tables = DxfSection(groups, "TABLES");
    const auto layers = OfType(tables, "LAYER");
    ASSERT_EQ(layers.size(), 2u);
    EXPECT_EQ(Value(layers[0], 2), "0");
    EXPECT_EQ(Value(layers[0], 62), "7");
    EXPECT_EQ(Value(layers[1], 2), "\xC7\xBD");  // 墙 in GBK
    EXPECT_EQ(Value(layers[1], 62), "15");
    bool dashed = false;
    for (const Record& lt : OfType(tables, "LTYPE"))
        if (Value(lt, 2) == "\xD0\xE9\xCF\xDF") {  // 虚线
            dashed = true;
            EXPECT_EQ(Value(lt, 73), "2");
            EXPECT_EQ(Value(lt, 40), "600");
        }
    EXPECT_TRUE(dashed);

    const auto entities = DxfSection(groups, "ENTITIES");
    EXPECT_EQ(Count(entities, "LINE"), 1);
    EXPECT_EQ(Count(entities, "ARC"), 1);
    EXPECT_EQ(Count(entities, "CIRCLE"), 1);
    EXPECT_EQ(Count(entities, "POLYLINE"), 1);
    EXPECT_EQ(Count(entities, "VERTEX"), 4);
    EXPECT_EQ(Count(entities, "SEQEND"), 1);
    // One, one for the first line of the two-line text, and one per colour
    // run of its second line.
    EXPECT_EQ(Count(entities, "TEXT"), 5);

    EXPECT_EQ(Value(OfType(entities, "LINE")[0], 8), "0");
    EXPECT_EQ(Value(OfType(entities, "POLYLINE")[0], 70), "1");
    EXPECT_EQ(Value(OfType(entities, "CIRCLE")[0], 6), "\xD0\xE9\xCF\xDF");
    const Record arc = OfType(entities, "ARC")[0];
    EXPECT_EQ(Value(arc, 50), "0");
    EXPECT_EQ(Value(arc, 51), "90");
    EXPECT_EQ(Value(arc, 40), "1000");

    const auto texts = OfType(entities, "TEXT");
    // 抗震计算结果 in GBK.
    EXPECT_EQ(Value(texts[0], 1), "\xBF\xB9\xD5\xF0\xBC\xC6\xCB\xE3\xBD\xE1\xB9\xFB");
    EXPECT_EQ(Value(texts[0], 62), "1");  // red
    EXPECT_EQ(Value(texts[0], 40), "300");
    EXPECT_EQ(Value(texts[0], 50), "90");
    EXPECT_EQ(Value(texts[0], 41), "0.7");
    EXPECT_EQ(Value(texts[0], 7), "QTFont");
    EXPECT_EQ(Value(texts[0], 72), "1");
    EXPECT_EQ(Value(texts[0], 73), "1");
    EXPECT_EQ(Value(texts[0], 11), "1500");
    EXPECT_EQ(Value(texts[0], 21), "2000");
    EXPECT_EQ(Value(texts[1], 1), "\xC7\xBD" "1");
    EXPECT_EQ(Value(texts[1], 21), "3297.5");  // the first line's baseline, as in the SVG
    // "V=12.5kN" in three runs end to end from the line's left end, each
    // left-aligned at its own point; only the failing value is red.
    // Estimated widths: 0.6 x 210 x 0.7 = 88.2 a character.
    const double left = std::stod(Value(texts[2], 10));
    const struct {
        const char* text;
        double dx;
        const char* colour;
    } runs[] = {{"V=", 0.0, "<none>"}, {"12.5", 176.4, "1"}, {"kN", 529.2, "<none>"}};
    for (size_t i = 0; i < 3; ++i) {
        const Record& t = texts[2 + i];
        EXPECT_EQ(Value(t, 1), runs[i].text) << i;
        EXPECT_NEAR(std::stod(Value(t, 10)) - left, runs[i].dx, 1e-6) << i;
        EXPECT_EQ(Value(t, 20), "3000") << i;
        EXPECT_EQ(Value(t, 62), runs[i].colour) << i;
        EXPECT_EQ(Value(t, 72), "<none>") << i;
    }
    // The runs together span the line: centred on the line's point.
    EXPECT_NEAR(left + (176.4 + 352.8 + 176.4) / 2.0, 4000.0, 1e-6);
}

TEST_F(WritersTest, DxfArcsRunCounterClockwise)
{
    // Centre (0, 0), radius 1000; points at 0 and 270 degrees.
    const gePoint2d east(1000.0, 0.0), south(0.0, -1000.0);
    const struct {
        gePoint2d start, end;
        int clockwise;
        const char *from, *to;
    } rows[] = {
        {east, south, 0, "0", "270"},  // counter-clockwise three quarters
        {east, south, 1, "270", "0"},  // clockwise quarter: ends swapped
        {south, east, 1, "0", "270"},  // clockwise three quarters
        {south, east, 0, "270", "0"},  // counter-clockwise quarter
    };
    for (const auto& r : rows) {
        cmdmng::ResetDrawing();
        ASSERT_EQ(GraphicFunc::AddArc2d(geArc2d(gePoint2d(0.0, 0.0), r.start, r.end, r.clockwise), nullptr), 0);
        ASSERT_EQ(GraphicFunc::SaveDwg(dir.WinPath("A").c_str()), 0);
        const auto arcs = OfType(DxfSection(DxfGroups(ReadText(dir / "A.dxf")), "ENTITIES"), "ARC");
        ASSERT_EQ(arcs.size(), 1u);
        EXPECT_EQ(Value(arcs[0], 50), r.from);
        EXPECT_EQ(Value(arcs[0], 51), r.to);
    }
}

TEST_F(WritersTest, DxfLayerColoursTakeTheNearestIndex)
{
    const struct {
        qoiColor color;
        const char* index;
    } rows[] = {
        {qoiColor::ColorCFG[7], "7"},       // the foreground
        {qoiColor(255, 0, 0), "1"},         // red: 1 before its twin 10
        {qoiColor(0, 0, 255), "5"},         //
        {qoiColor(128, 128, 128), "8"},     //
        {qoiColor(0, 0, 0), "250"},         // a grey takes a grey: black the darkest, 51/51/51
        {qoiColor(200, 200, 200), "9"},     // 192/192/192
        {qoiColor(0, 176, 80), "114"},      // 0/153/76 (index 114): 23² + 4² = 545
    };
    int n = 0;
    for (const auto& r : rows)
        AddLayer((L"L" + std::to_wstring(n++)).c_str(), r.color);
    ASSERT_EQ(GraphicFunc::SaveDwg(dir.WinPath("C").c_str()), 0);
    const auto layers = OfType(DxfSection(DxfGroups(ReadText(dir / "C.dxf")), "TABLES"), "LAYER");
    ASSERT_EQ(layers.size(), std::size(rows) + 1);  // and "0"
    for (size_t i = 0; i < std::size(rows); ++i) {
        EXPECT_EQ(Value(layers[i + 1], 2), "L" + std::to_string(i));
        EXPECT_EQ(Value(layers[i + 1], 62), rows[i].index) << i;
    }
}

// ---------------------------------------------------------------- names and files

TEST_F(WritersTest, SystemNamesBecomeSingleSeparatedPaths)
{
    const struct {
        const wchar_t* name;
        const wchar_t* extension;
        const char* path;
    } rows[] = {
        {L"\\tmp\\p\\\\ZH1", L".svg", "/tmp/p/ZH1.svg"},   // "%s\%s%d" of a folder ending in "\"
        {L"C:\\proj\\\\ZH1", L".svg", "C:/proj/ZH1.svg"},
        {L"\\tmp\\p\\\\ZH1.dwg", L".dxf", "/tmp/p/ZH1.dxf"},
        {L"\\tmp\\p\\ZQL1.DWG", L".dxf", "/tmp/p/ZQL1.dxf"},
        {L"\\tmp\\p.1\\ZH1", L".dxf", "/tmp/p.1/ZH1.dxf"},
        {L"\\tmp\\p\\ZH1.5", L".svg", "/tmp/p/ZH1.5.svg"},
    };
    for (const auto& r : rows)
        EXPECT_EQ(cmdmng::DrawingFilePath(r.name, r.extension).string(), r.path) << Utf8(r.name);
}

TEST_F(WritersTest, ADoubledSeparatorWritesIntoTheFolder)
{
    AddText(L"ZH", gePoint2d(0.0, 0.0), 100.0, 0.0, 0);
    const std::wstring name = dir.WinFolder() + L"\\ZH1";  // the folder ends in "\" already
    ASSERT_EQ(GraphicFunc::SaveAs(name.c_str(), L""), 0);
    ASSERT_EQ(GraphicFunc::SaveDwg((name + L".dwg").c_str()), 0);
    EXPECT_EQ(testsupport::FolderNames(dir.Path()), (std::vector<std::string>{"ZH1.dxf", "ZH1.svg"}));
    const auto calls = cmdmng::OutputCalls();
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(calls[0], L"SaveAs(" + name + L")");  // recorded as given
}

TEST_F(WritersTest, ASecondSaveReplacesTheFirst)
{
    const qoiObjectID id = AddText(L"第一次", gePoint2d(0.0, 0.0), 100.0, 0.0, 0);
    ASSERT_EQ(GraphicFunc::SaveAs(dir.WinPath("ZH1").c_str(), L""), 0);
    static_cast<qoiText*>(GraphicFunc::GetEntityAt(id))->SetTextString(L"第二次");
    ASSERT_EQ(GraphicFunc::SaveAs(dir.WinPath("ZH1").c_str(), L""), 0);
    const std::string svg = ReadText(dir / "ZH1.svg");
    EXPECT_NE(svg.find("第二次"), std::string::npos);
    EXPECT_EQ(svg.find("第一次"), std::string::npos);
    EXPECT_EQ(testsupport::FolderNames(dir.Path()), std::vector<std::string>{"ZH1.svg"});
}

TEST_F(WritersTest, AFailedWriteReturnsMinusOneAndLeavesNoTemporary)
{
    AddText(L"ZH", gePoint2d(0.0, 0.0), 100.0, 0.0, 0);
    // A folder that does not exist.
    EXPECT_EQ(GraphicFunc::SaveAs(dir.WinPath("missing\\ZH1").c_str(), L""), -1);
    EXPECT_EQ(GraphicFunc::SaveDwg(dir.WinPath("missing\\ZH1.dwg").c_str()), -1);
    EXPECT_EQ(CommandFunc::BeginRenderPDFFile(dir.WinPath("missing\\a.pdf").c_str()), -1);
    EXPECT_EQ(CommandFunc::BeginPDFPage(), -1);
    EXPECT_EQ(CommandFunc::EndRenderPDFFile(), -1);
    std::string error;
    EXPECT_FALSE(cmdmng::WriteDrawing(dir / "missing" / "a.svg", &error));
    EXPECT_NE(error.find("a.svg"), std::string::npos);
    EXPECT_TRUE(testsupport::FolderNames(dir.Path()).empty());

    // The target cannot be replaced (a folder stands there): the temporary
    // written beside it is removed and the folder left as it was.
    fs::create_directories(dir / "ZH2.svg" / "inner");
    fs::create_directories(dir / "ZH2.dxf" / "inner");
    EXPECT_EQ(GraphicFunc::SaveAs(dir.WinPath("ZH2").c_str(), L""), -1);
    EXPECT_EQ(GraphicFunc::SaveDwg(dir.WinPath("ZH2.dwg").c_str()), -1);
    EXPECT_FALSE(cmdmng::WriteDrawing(dir / "ZH2.svg", &error));
    EXPECT_EQ(testsupport::FolderNames(dir.Path()), (std::vector<std::string>{"ZH2.dxf", "ZH2.svg"}));
    EXPECT_TRUE(fs::is_directory(dir / "ZH2.svg" / "inner"));
}

TEST_F(WritersTest, WriteDrawingChoosesTheFormatByExtension)
{
    AddText(L"ZH", gePoint2d(0.0, 0.0), 100.0, 0.0, 0);
    const struct {
        const char* name;
        bool ok;
        const char* start;
    } rows[] = {
        {"a.svg", true, "<?xml"},
        {"b.SVG", true, "<?xml"},
        {"c.dxf", true, "  0\r\nSECTION"},
        {"d.pdf", true, "%PDF"},
        {"e.png", false, ""},
        {"f", false, ""},
    };
    for (const auto& r : rows) {
        std::string error = "unchanged";
        EXPECT_EQ(cmdmng::WriteDrawing(dir / r.name, &error), r.ok) << r.name;
        if (r.ok) {
            EXPECT_TRUE(error.empty()) << error;
            EXPECT_EQ(ReadText(dir / r.name).rfind(r.start, 0), 0u) << r.name;
        } else {
            EXPECT_NE(error.find(r.name), std::string::npos) << error;
            EXPECT_FALSE(fs::exists(dir / r.name));
        }
    }
}

// ---------------------------------------------------------------- PDF

TEST_F(WritersTest, EachPageTripleAddsOnePageOfTheDrawingAsItStands)
{
    if (!OnPath("pdfinfo") || !OnPath("pdftotext"))
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not on PATH";
    SetQTFont();
    const std::wstring pdf = dir.WinFolder() + L"\\砌体计算结果.pdf";
    ASSERT_EQ(CommandFunc::SetPDFColor(qoiColor::ColorCFG), 0);
    CommandFunc::SetUsePDFDefaultColor(0);
    ASSERT_EQ(CommandFunc::BeginRenderPDFFile(pdf.c_str()), 0);
    // As the result drawings are saved: one drawing per storey, each saved
    // and rendered as a page.
    for (int f = 1; f <= 3; ++f) {
        GraphicFunc::ClearCurrentMdl();
        const std::wstring caption = L"第" + std::to_wstring(f) + L"层抗震计算结果";
        AddText(caption.c_str(), gePoint2d(0.0, 0.0), 300.0, 0.0, 0x21);
        ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(-3000.0, -500.0), gePoint2d(3000.0, -500.0), nullptr), 0);
        const std::wstring name = dir.WinFolder() + L"\\ZH" + std::to_wstring(f);
        EXPECT_EQ(GraphicFunc::SaveAs(name.c_str(), L""), 0);
        EXPECT_EQ(CommandFunc::BeginPDFPage(), 0);
        EXPECT_EQ(CommandFunc::RenderPDF(nullptr), 0);
        EXPECT_EQ(CommandFunc::EndPDFPage(), 0);
    }
    EXPECT_FALSE(fs::exists(dir / "砌体计算结果.pdf"));  // written beside it until the end
    ASSERT_EQ(CommandFunc::EndRenderPDFFile(), 0);
    EXPECT_EQ(testsupport::FolderNames(dir.Path()),
              (std::vector<std::string>{"ZH1.svg", "ZH2.svg", "ZH3.svg", "砌体计算结果.pdf"}));

    const std::string file = (dir / "砌体计算结果.pdf").string();
    const std::string info = Shell("pdfinfo '" + file + "'");
    EXPECT_NE(info.find("Pages:           3"), std::string::npos) << info;
    // A3 landscape: 420 x 297 mm = 1190.55 x 841.89 points.
    EXPECT_NE(info.find("Page size:       1190.55 x 841.89 pts (A3)"), std::string::npos) << info;
    for (int f = 1; f <= 3; ++f) {
        const std::string page = Shell("pdftotext -f " + std::to_string(f) + " -l " + std::to_string(f) + " '" + file +
                                     "' -");
        EXPECT_NE(page.find("第" + std::to_string(f) + "层抗震计算结果"), std::string::npos) << page;
    }
    EXPECT_NE(Shell("pdffonts '" + file + "'").find("WenQuanYi"), std::string::npos);
}

TEST_F(WritersTest, APdfWithoutPagesIsNotWritten)
{
    const std::wstring pdf = dir.WinPath("a.pdf");
    ASSERT_EQ(CommandFunc::BeginRenderPDFFile(pdf.c_str()), 0);
    EXPECT_EQ(CommandFunc::RenderPDF(nullptr), -1);  // outside a page
    EXPECT_EQ(CommandFunc::EndPDFPage(), -1);
    EXPECT_EQ(CommandFunc::EndRenderPDFFile(), -1);
    EXPECT_TRUE(testsupport::FolderNames(dir.Path()).empty());
}

TEST_F(WritersTest, WriteDrawingMakesAOnePagePdfWithItsChineseText)
{
    if (!OnPath("pdfinfo") || !OnPath("pdftotext"))
        GTEST_SKIP() << "pdfinfo and pdftotext (poppler-utils) are not on PATH";
    BuildSmallDrawing();
    std::string error;
    ASSERT_TRUE(cmdmng::WriteDrawing(dir / "plan.pdf", &error)) << error;
    const std::string file = (dir / "plan.pdf").string();
    EXPECT_NE(Shell("pdfinfo '" + file + "'").find("Pages:           1"), std::string::npos);
    const std::string text = Shell("pdftotext '" + file + "' -");
    for (const char* s : {"墙1", "V=12.5kN"})
        EXPECT_NE(text.find(s), std::string::npos) << s << " in " << text;
}

TEST_F(WritersTest, PdfColoursFollowTheTableAndTheForegroundPrintsBlack)
{
    // A line on layer "0" (the foreground, white on the host's view) and a
    // blue one (entry 5).
    ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0.0, 0.0), gePoint2d(1000.0, 0.0), nullptr), 0);
    qoiObjectID blue = 0;
    ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0.0, 500.0), gePoint2d(1000.0, 500.0), &blue), 0);
    ASSERT_EQ(GraphicFunc::SetEntColorAt(blue, qoiColor::ColorCFG[5]), 0);
    qoiColorTable greenFive;
    greenFive[5] = qoiColor(0, 255, 0);
    const struct {
        const qoiColorTable* table;  // null: SetPDFColor not called
        int useDefault;
        std::vector<std::string> strokes;
    } rows[] = {
        {nullptr, 1, {"0 0 0", "0 0 1"}},                  // the drawing's colours
        {&qoiColor::ColorCFG, 0, {"0 0 0", "0 0 1"}},      // the host's call: its own table
        {&greenFive, 0, {"0 0 0", "0 1 0"}},               // entry 5 printed in the table's green
        {&greenFive, 1, {"0 0 0", "0 0 1"}},               // default colours: the table unused
    };
    for (const auto& r : rows) {
        if (r.table) {
            ASSERT_EQ(CommandFunc::SetPDFColor(*r.table), 0);
        }
        CommandFunc::SetUsePDFDefaultColor(r.useDefault);
        ASSERT_TRUE(cmdmng::WriteDrawing(dir / "c.pdf"));
        EXPECT_EQ(PdfStrokeColours(PdfStreams(ReadText(dir / "c.pdf"))), r.strokes);
    }
}

TEST_F(WritersTest, DashPatternsAlternateDashAndGap)
{
    const struct {
        std::vector<double> pattern;
        const char* dasharray;  // "" for a continuous line
    } rows[] = {
        {{400.0, -200.0}, "400 200"},
        {{800.0, -200.0, 0.0, -200.0}, "800 200 0 200"},  // dash dot
        {{-100.0, 300.0, -50.0, -50.0}, "300 200"},       // leading gap to the end, gaps joined
        {{500.0}, "500 0"},
        {{-100.0}, ""},                                   // gaps only
        {{}, ""},
    };
    int n = 0;
    for (const auto& r : rows) {
        cmdmng::ResetDrawing();
        const std::wstring name = L"LT" + std::to_wstring(n++);
        const qoiObjectID lt = GraphicFunc::AddLineType(qoiLineType(name.c_str(), L"", r.pattern));
        ASSERT_EQ(GraphicFunc::SetOverrideLineTypeID(lt), 0);
        ASSERT_EQ(GraphicFunc::AddLine2d(gePoint2d(0.0, 0.0), gePoint2d(1000.0, 0.0), nullptr), 0);
        ASSERT_EQ(GraphicFunc::SaveAs(dir.WinPath("D").c_str(), L""), 0);
        const auto lines = SvgElements(ReadText(dir / "D.svg"), "line");
        ASSERT_EQ(lines.size(), 1u);
        const auto it = lines[0].find("stroke-dasharray");
        EXPECT_EQ(it == lines[0].end() ? std::string() : it->second, r.dasharray) << n;
    }
}
