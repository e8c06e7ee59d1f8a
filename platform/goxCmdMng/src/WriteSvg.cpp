// The host's own drawing format here: SVG 1.1, UTF-8, written by hand.
//
// Drawing y points up, SVG y down: every point (x, y) is written as
// (x, -y), so the view box runs from -top to -bottom. Lines are drawn with a
// hairline of 1/2000 of the larger side of the view box; a poly-curve with
// a width is drawn that wide. Texts are one <text> element per line,
// anchored on the line's baseline.

#include "Paper.h"
#include "State.h"

#include <GoxGeo/xAngle.h>

#include <algorithm>
#include <cmath>

namespace fs = std::filesystem;

namespace cmdmng::detail {
namespace {

constexpr const char* kFontFamily = "WenQuanYi Micro Hei";

void AppendEscaped(std::string& out, std::wstring_view text)
{
    for (char c : ToUtf8(text)) {
        switch (c) {
        case '&': out += "&amp;"; break;
        case '<': out += "&lt;"; break;
        case '>': out += "&gt;"; break;
        case '"': out += "&quot;"; break;
        default:
            // XML 1.0 admits no other control characters.
            out += (static_cast<unsigned char>(c) < 0x20 && c != '\t') ? ' ' : c;
            break;
        }
    }
}

std::string Pt(const gePoint2d& p) { return Num(p.x) + "," + Num(-p.y); }

// Appends a word to a blank-separated list. Appended in two steps rather
// than as (literal + word): GCC 12 reports a false overlap (-Wrestrict) for
// a literal prepended to a moved string.
void AppendWord(std::string& list, const std::string& word)
{
    if (!list.empty())
        list += ' ';
    list += word;
}

// stroke and dash attributes of a stroked entity.
std::string StrokeAttributes(const qoiEntity& e)
{
    std::string a = " stroke=\"" + HexColor(OnPaper(cmdmng::ShownColor(e))) + "\"";
    std::string dashes;
    for (double v : DashArray(e))
        AppendWord(dashes, Num(v));
    if (!dashes.empty())
        a += " stroke-dasharray=\"" + dashes + "\"";
    return a;
}

gePoint2d OnCircle(const gePoint2d& c, double r, double angle)
{
    return gePoint2d(c.x + r * std::cos(angle), c.y + r * std::sin(angle));
}

void WriteArc(std::string& out, const qoiArc& arcEntity)
{
    const geArc2d& a = arcEntity.Arc();
    const gePoint2d c = a.Center();
    const double r = a.Radius();
    const double start = a.StartAngle().Value();
    const double sweep = a.SweepAngle();
    // A counter-clockwise turn in the drawing is a negative one in SVG's
    // y-down axes: sweep flag 0.
    const char* flag = a.IsClockwise() ? "1" : "0";
    const double turn = a.IsClockwise() ? -1.0 : 1.0;
    const std::string radius = Num(r) + " " + Num(r) + " 0 ";
    // Appended, not (literal + string): see AppendWord.
    std::string d = "M";
    d += Pt(OnCircle(c, r, start));
    if (sweep >= xAngle::PI2 - 1e-9) {
        // A full turn: two half circles (an SVG arc cannot end where it starts).
        d += " A" + radius + "0 " + flag + " " + Pt(OnCircle(c, r, start + turn * xAngle::PI));
        d += " A" + radius + "0 " + flag + " " + Pt(OnCircle(c, r, start));
    } else {
        d += " A" + radius + (sweep > xAngle::PI ? "1 " : "0 ") + flag + " " +
             Pt(OnCircle(c, r, start + turn * sweep));
    }
    out += "<path d=\"" + d + "\"" + StrokeAttributes(arcEntity) + "/>\n";
}

void WritePolyCurve(std::string& out, const qoiPolyCurve& pc)
{
    const gePolyCurve& curve = pc.Curve();
    const int n = curve.GetSize();
    const std::string stroke = StrokeAttributes(pc);
    if (pc.StartWidths().empty() && pc.EndWidths().empty()) {
        std::string points;
        for (int i = 0; i < n; ++i)
            AppendWord(points, Pt(curve.PointAt(i)));
        out += std::string(curve.IsClosed() ? "<polygon" : "<polyline") + " points=\"" + points + "\"" + stroke;
        if (pc.Width() > 0.0)
            out += " stroke-width=\"" + Num(pc.Width()) + "\"";
        out += "/>\n";
        return;
    }
    // Segments of their own widths: a tapered segment is the filled
    // quadrilateral between its two end widths.
    const std::string fill = HexColor(OnPaper(cmdmng::ShownColor(pc)));
    const int segments = pc.NumSegments();
    for (int i = 0; i < segments; ++i) {
        const gePoint2d p = curve.PointAt(i);
        const gePoint2d q = curve.PointAt((i + 1) % n);
        const double w0 = i < static_cast<int>(pc.StartWidths().size()) ? pc.StartWidths()[static_cast<size_t>(i)] : pc.Width();
        const double w1 = i < static_cast<int>(pc.EndWidths().size()) ? pc.EndWidths()[static_cast<size_t>(i)] : pc.Width();
        const double len = p.DistanceTo(q);
        if ((w0 <= 0.0 && w1 <= 0.0) || len <= 0.0) {
            out += "<line x1=\"" + Num(p.x) + "\" y1=\"" + Num(-p.y) + "\" x2=\"" + Num(q.x) + "\" y2=\"" + Num(-q.y) +
                   "\"" + stroke + "/>\n";
            continue;
        }
        const double nx = -(q.y - p.y) / len;
        const double ny = (q.x - p.x) / len;
        const gePoint2d corners[4] = {{p.x + nx * w0 / 2.0, p.y + ny * w0 / 2.0},
                                      {q.x + nx * w1 / 2.0, q.y + ny * w1 / 2.0},
                                      {q.x - nx * w1 / 2.0, q.y - ny * w1 / 2.0},
                                      {p.x - nx * w0 / 2.0, p.y - ny * w0 / 2.0}};
        std::string points;
        for (const gePoint2d& c : corners)
            AppendWord(points, Pt(c));
        out += "<polygon points=\"" + points + "\" fill=\"" + fill + "\"/>\n";
    }
}

void WriteText(std::string& out, const qoiEntity& e)
{
    static const char* const kAnchors[3] = {"start", "middle", "end"};
    const std::string fill = HexColor(OnPaper(cmdmng::ShownColor(e)));
    for (const TextLine& line : LayOutText(e)) {
        if (line.Plain().empty())
            continue;
        std::string transform = "translate(" + Num(line.anchor.x) + " " + Num(-line.anchor.y) + ")";
        const double degrees = -line.rotation * xAngle::DEGREE;
        if (Num(degrees, 4) != "0")
            transform += " rotate(" + Num(degrees, 4) + ")";
        if (Num(line.widthFactor, 4) != "1")
            transform += " scale(" + Num(line.widthFactor, 4) + " 1)";
        out += "<text transform=\"" + transform + "\" font-family=\"" + kFontFamily + "\" font-size=\"" +
               Num(line.height) + "\" text-anchor=\"" + kAnchors[line.horizontal] + "\" fill=\"" + fill + "\">";
        for (const TextRun& run : line.runs) {
            if (run.color) {
                out += "<tspan fill=\"" + HexColor(OnPaper(*run.color)) + "\">";
                AppendEscaped(out, run.text);
                out += "</tspan>";
            } else {
                AppendEscaped(out, run.text);
            }
        }
        out += "</text>\n";
    }
}

}  // namespace

bool WriteSvgFile(const fs::path& file, std::string* error)
{
    const Extents page = PaperExtents(DrawingExtents());
    const double w = page.Width();
    const double h = page.Height();
    // Shown at most 1600 pixels on its longer side.
    const double pixels = 1600.0 / std::max(w, h);
    std::string out;
    out += "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n";
    out += "<svg xmlns=\"http://www.w3.org/2000/svg\" version=\"1.1\" width=\"" + Num(w * pixels, 0) +
           "\" height=\"" + Num(h * pixels, 0) + "\" viewBox=\"" + Num(page.x0) + " " + Num(-page.y1) + " " +
           Num(w) + " " + Num(h) + "\" xml:space=\"preserve\">\n";
    // The paper.
    out += "<rect x=\"" + Num(page.x0) + "\" y=\"" + Num(-page.y1) + "\" width=\"" + Num(w) + "\" height=\"" +
           Num(h) + "\" fill=\"#ffffff\"/>\n";
    out += "<g fill=\"none\" stroke-width=\"" + Num(std::max(w, h) / 2000.0) +
           "\" stroke-linecap=\"round\" stroke-linejoin=\"round\">\n";
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        if (!IsDrawable(*e))
            continue;
        switch (e->Type()) {
        case qoiEntity::Kind::Line: {
            const auto& l = static_cast<const qoiLine&>(*e);
            out += "<line x1=\"" + Num(l.StartPoint().x) + "\" y1=\"" + Num(-l.StartPoint().y) + "\" x2=\"" +
                   Num(l.EndPoint().x) + "\" y2=\"" + Num(-l.EndPoint().y) + "\"" + StrokeAttributes(l) + "/>\n";
            break;
        }
        case qoiEntity::Kind::Circle: {
            const auto& c = static_cast<const qoiCircle&>(*e);
            out += "<circle cx=\"" + Num(c.Center().x) + "\" cy=\"" + Num(-c.Center().y) + "\" r=\"" +
                   Num(c.Radius()) + "\"" + StrokeAttributes(c) + "/>\n";
            break;
        }
        case qoiEntity::Kind::Arc:
            WriteArc(out, static_cast<const qoiArc&>(*e));
            break;
        case qoiEntity::Kind::PolyCurve:
            WritePolyCurve(out, static_cast<const qoiPolyCurve&>(*e));
            break;
        case qoiEntity::Kind::Text:
        case qoiEntity::Kind::MText:
            WriteText(out, *e);
            break;
        }
    }
    out += "</g>\n</svg>\n";
    return WriteFileReplacing(file, out, error);
}

}  // namespace cmdmng::detail
