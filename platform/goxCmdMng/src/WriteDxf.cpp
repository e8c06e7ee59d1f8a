// The exchange format: ASCII DXF of release 12 (AC1009), text in code page
// 936 (GBK), CR LF line ends.
//
// Tables: LTYPE (CONTINUOUS and every line type of the drawing), LAYER
// (each layer with the index colour nearest to its colour), STYLE. Entities
// in the order they were added: LINE, ARC, CIRCLE, POLYLINE with its VERTEX
// records and SEQEND, and one TEXT per line of a text (per colour run of a
// line that changes colour). An entity whose
// colour is by layer carries no colour group.

#include "Paper.h"
#include "State.h"

#include <goxCmdMng/qoiTable.h>

#include <GoxGeo/xAngle.h>

#include <win/standin.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

namespace fs = std::filesystem;

namespace cmdmng::detail {
namespace {

constexpr UINT kCodePage = 936;

// A string value: code page 936, no line breaks.
std::string Ansi(std::wstring_view text)
{
    std::wstring s(text);
    for (wchar_t& c : s)
        if (c < 0x20)
            c = L' ';
    return win::ToAnsi(s, kCodePage);
}

// A table entry's name: the characters the format forbids in names become
// '_'.
std::string TableName(std::wstring_view name)
{
    std::wstring s(name);
    for (wchar_t& c : s)
        if (c < 0x20 || std::wstring_view(L"<>/\\\":;?*|=`").find(c) != std::wstring_view::npos)
            c = L'_';
    return s.empty() ? std::string("_") : Ansi(s);
}

double Degrees(double radians)
{
    double d = std::fmod(radians * xAngle::DEGREE, 360.0);
    if (d < 0.0)
        d += 360.0;
    if (d >= 360.0 - 1e-9)
        d = 0.0;
    return d;
}

class Writer {
public:
    void Pair(int code, std::string_view value)
    {
        std::string c = std::to_string(code);
        if (c.size() < 3)
            c.insert(0, 3 - c.size(), ' ');
        m_out += c;
        m_out += "\r\n";
        m_out += value;
        m_out += "\r\n";
    }
    void Pair(int code, int value) { Pair(code, std::to_string(value)); }
    void Real(int code, double value) { Pair(code, Num(value, 6)); }
    void Point(int code, const gePoint2d& p)
    {
        Real(code, p.x);
        Real(code + 10, p.y);
        Real(code + 20, 0.0);
    }
    const std::string& Text() const { return m_out; }

private:
    std::string m_out;
};

std::string LayerName(qoiObjectID id)
{
    const qoiLayer* layer = cmdmng::FindLayer(id);
    return layer ? TableName(layer->Name()) : std::string("0");
}

std::string LineTypeName(const qoiLineType* lt) { return lt ? TableName(lt->Name()) : std::string("CONTINUOUS"); }

// Layer, line type (when overridden) and colour (when not by layer).
void Common(Writer& w, const qoiEntity& e, const char* type, const qoiColor* color = nullptr)
{
    w.Pair(0, type);
    w.Pair(8, LayerName(e.LayerId()));
    if (e.LineTypeId() != kQoiNullID)
        w.Pair(6, LineTypeName(cmdmng::FindLineType(e.LineTypeId())));
    const qoiColor& c = color ? *color : e.Color();
    if (!c.IsByLayer())
        w.Pair(62, NearestIndexColor(c));
}

void Header(Writer& w)
{
    const Extents box = PaperExtents(DrawingExtents());
    w.Pair(0, "SECTION");
    w.Pair(2, "HEADER");
    w.Pair(9, "$ACADVER");
    w.Pair(1, "AC1009");
    w.Pair(9, "$DWGCODEPAGE");
    w.Pair(3, "ANSI_936");
    w.Pair(9, "$INSBASE");
    w.Point(10, gePoint2d(0.0, 0.0));
    w.Pair(9, "$EXTMIN");
    w.Point(10, gePoint2d(box.x0, box.y0));
    w.Pair(9, "$EXTMAX");
    w.Point(10, gePoint2d(box.x1, box.y1));
    w.Pair(0, "ENDSEC");
}

void Tables(Writer& w)
{
    w.Pair(0, "SECTION");
    w.Pair(2, "TABLES");

    const auto lineTypes = cmdmng::DrawingLineTypes();
    w.Pair(0, "TABLE");
    w.Pair(2, "LTYPE");
    w.Pair(70, static_cast<int>(lineTypes.size()) + 1);
    auto lineType = [&w](const std::string& name, const std::string& description, const std::vector<double>& pattern) {
        double total = 0.0;
        for (double v : pattern)
            total += std::abs(v);
        w.Pair(0, "LTYPE");
        w.Pair(2, name);
        w.Pair(70, 0);
        w.Pair(3, description);
        w.Pair(72, 65);
        w.Pair(73, static_cast<int>(pattern.size()));
        w.Real(40, total);
        for (double v : pattern)
            w.Real(49, v);
    };
    lineType("CONTINUOUS", "Solid line", {});
    for (const auto& lt : lineTypes) {
        const std::string name = LineTypeName(&lt.def);
        if (name != "CONTINUOUS")
            lineType(name, Ansi(lt.def.Description()), lt.def.Pattern());
    }
    w.Pair(0, "ENDTAB");

    const auto layers = cmdmng::DrawingLayers();
    w.Pair(0, "TABLE");
    w.Pair(2, "LAYER");
    w.Pair(70, static_cast<int>(layers.size()));
    for (const auto& l : layers) {
        w.Pair(0, "LAYER");
        w.Pair(2, TableName(l.layer.Name()));
        w.Pair(70, 0);
        w.Pair(62, NearestIndexColor(l.layer.Color()));
        w.Pair(6, LineTypeName(l.layer.LineTypeId() ? cmdmng::FindLineType(l.layer.LineTypeId()) : nullptr));
    }
    w.Pair(0, "ENDTAB");

    const auto styles = cmdmng::DrawingTextStyles();
    w.Pair(0, "TABLE");
    w.Pair(2, "STYLE");
    w.Pair(70, static_cast<int>(styles.size()));
    for (const auto& s : styles) {
        w.Pair(0, "STYLE");
        w.Pair(2, TableName(s.style.Name()));
        w.Pair(70, 0);
        w.Real(40, 0.0);  // texts carry their own heights
        w.Real(41, s.style.WidthFactor() > 0.0 ? s.style.WidthFactor() : 1.0);
        w.Real(50, 0.0);
        w.Pair(71, 0);
        w.Real(42, s.style.Height() > 0.0 ? s.style.Height() : 2.5);
        w.Pair(3, *s.style.FontName() ? Ansi(s.style.FontName()) : std::string("txt"));
        w.Pair(4, "");
    }
    w.Pair(0, "ENDTAB");
    w.Pair(0, "ENDSEC");
}

void Arc(Writer& w, const qoiArc& e)
{
    const geArc2d& a = e.Arc();
    if (a.SweepAngle() >= xAngle::PI2 - 1e-9) {
        Common(w, e, "CIRCLE");
        w.Point(10, a.Center());
        w.Real(40, a.Radius());
        return;
    }
    // The format's arcs run counter-clockwise: a clockwise arc from s to e
    // is the counter-clockwise one from e to s.
    const double from = a.IsClockwise() ? a.EndAngle().Value() : a.StartAngle().Value();
    const double to = a.IsClockwise() ? a.StartAngle().Value() : a.EndAngle().Value();
    Common(w, e, "ARC");
    w.Point(10, a.Center());
    w.Real(40, a.Radius());
    w.Real(50, Degrees(from));
    w.Real(51, Degrees(to));
}

void PolyCurve(Writer& w, const qoiPolyCurve& pc)
{
    const gePolyCurve& curve = pc.Curve();
    Common(w, pc, "POLYLINE");
    w.Pair(66, 1);
    w.Point(10, gePoint2d(0.0, 0.0));
    w.Pair(70, curve.IsClosed() ? 1 : 0);
    if (pc.Width() > 0.0) {
        w.Real(40, pc.Width());
        w.Real(41, pc.Width());
    }
    const int segments = pc.NumSegments();
    for (int i = 0; i < curve.GetSize(); ++i) {
        w.Pair(0, "VERTEX");
        w.Pair(8, LayerName(pc.LayerId()));
        w.Point(10, curve.PointAt(i));
        if (i < segments) {
            const auto idx = static_cast<size_t>(i);
            if (idx < pc.StartWidths().size())
                w.Real(40, pc.StartWidths()[idx]);
            if (idx < pc.EndWidths().size())
                w.Real(41, pc.EndWidths()[idx]);
        }
    }
    w.Pair(0, "SEQEND");
    w.Pair(8, LayerName(pc.LayerId()));
}

std::string StyleName(const wchar_t* name)
{
    return cmdmng::FindTextStyle(name) ? TableName(name) : std::string();
}

void TextRecord(Writer& w, const qoiEntity& e, const qoiColor* color, const TextLine& line, const gePoint2d& insert,
                const gePoint2d& alignPoint, int horizontal, int vertical, const std::string& style)
{
    Common(w, e, "TEXT", color);
    w.Point(10, insert);
    w.Real(40, line.height);
    w.Pair(1, Ansi(line.Plain()));
    const double rotation = Degrees(line.rotation);
    if (rotation != 0.0)
        w.Real(50, rotation);
    if (std::abs(line.widthFactor - 1.0) > 1e-12)
        w.Real(41, line.widthFactor);
    if (!style.empty())
        w.Pair(7, style);
    if (horizontal != 0)
        w.Pair(72, horizontal);
    if (horizontal != 0 || vertical != 0)
        w.Point(11, alignPoint);
    if (vertical != 0)
        w.Pair(73, vertical);
}

void Text(Writer& w, const qoiText& t)
{
    const auto lines = LayOutText(t);
    if (lines.empty() || lines.front().Plain().empty())
        return;
    const int align = t.AlignMode();
    TextRecord(w, t, nullptr, lines.front(), t.InsertPoint(), t.AlignPoint(), std::clamp(align & 0xF, 0, 2),
               std::clamp(align >> 4, 0, 3), StyleName(t.TextStyle()));
}

void MText(Writer& w, const qoiMText& m)
{
    const std::string style = StyleName(m.TextStyle());
    for (const TextLine& line : LayOutText(m)) {
        if (line.Plain().empty())
            continue;
        // A line all in one colour is one TEXT. The format's text holds one
        // colour, so a line of colour runs is written as one left-aligned
        // TEXT per run, end to end from the line's left end by the runs'
        // estimated widths: a run in the failing colour keeps it.
        bool oneColour = true;
        for (const TextRun& run : line.runs)
            oneColour = oneColour && run.color == line.runs.front().color;
        if (oneColour) {
            const auto& colour = line.runs.front().color;
            TextRecord(w, m, colour ? &*colour : nullptr, line, line.anchor, line.anchor, line.horizontal, 0, style);
            continue;
        }
        const gePoint2d along(std::cos(line.rotation), std::sin(line.rotation));
        const double width = EstimatedTextWidth(line.Plain(), line.height, line.widthFactor);
        double offset = -width * 0.5 * std::clamp(line.horizontal, 0, 2);
        for (const TextRun& run : line.runs) {
            if (run.text.empty())
                continue;
            TextLine piece = line;
            piece.runs = {run};
            piece.horizontal = 0;
            const gePoint2d at(line.anchor.x + along.x * offset, line.anchor.y + along.y * offset);
            TextRecord(w, m, run.color ? &*run.color : nullptr, piece, at, at, 0, 0, style);
            offset += EstimatedTextWidth(run.text, line.height, line.widthFactor);
        }
    }
}

void Entities(Writer& w)
{
    w.Pair(0, "SECTION");
    w.Pair(2, "ENTITIES");
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        if (!IsDrawable(*e))
            continue;
        switch (e->Type()) {
        case qoiEntity::Kind::Line: {
            const auto& l = static_cast<const qoiLine&>(*e);
            Common(w, l, "LINE");
            w.Point(10, l.StartPoint());
            w.Point(11, l.EndPoint());
            break;
        }
        case qoiEntity::Kind::Circle: {
            const auto& c = static_cast<const qoiCircle&>(*e);
            Common(w, c, "CIRCLE");
            w.Point(10, c.Center());
            w.Real(40, c.Radius());
            break;
        }
        case qoiEntity::Kind::Arc:
            Arc(w, static_cast<const qoiArc&>(*e));
            break;
        case qoiEntity::Kind::PolyCurve:
            PolyCurve(w, static_cast<const qoiPolyCurve&>(*e));
            break;
        case qoiEntity::Kind::Text:
            Text(w, static_cast<const qoiText&>(*e));
            break;
        case qoiEntity::Kind::MText:
            MText(w, static_cast<const qoiMText&>(*e));
            break;
        }
    }
    w.Pair(0, "ENDSEC");
}

}  // namespace

bool WriteDxfFile(const fs::path& file, std::string* error)
{
    Writer w;
    Header(w);
    Tables(w);
    w.Pair(0, "SECTION");
    w.Pair(2, "BLOCKS");
    w.Pair(0, "ENDSEC");
    Entities(w);
    w.Pair(0, "EOF");
    return WriteFileReplacing(file, w.Text(), error);
}

}  // namespace cmdmng::detail
