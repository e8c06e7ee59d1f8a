// What the drawing writers share (Paper.h).

#include "Paper.h"

#include "State.h"

#include <goxCmdMng/qoiTable.h>

#include <win/standin.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <system_error>

namespace fs = std::filesystem;

namespace cmdmng::detail {

// ---------------------------------------------------------------- files

fs::path SystemPath(std::wstring_view name)
{
    if (name.empty())
        return {};
    // lexically_normal folds "a//b" into "a/b" (and "a/./b" into "a/b").
    return win::ToFsPath(name).lexically_normal();
}

fs::path TemporaryBeside(const fs::path& file)
{
    static unsigned counter = 0;
    fs::path tmp = file;
    tmp += ".tmp" + std::to_string(static_cast<long long>(::getpid())) + "-" + std::to_string(++counter);
    return tmp;
}

namespace {

// A read-only drawing is kept: the rename would replace it, mode and all,
// even where the file itself could not be opened for writing.
bool RefuseReadOnly(const fs::path& file, std::string* error)
{
    if (!win::IsReadOnlyFile(file))
        return false;
    if (error)
        *error = "cannot write " + file.string() + ": the file is read-only";
    return true;
}

}  // namespace

bool ReplaceWith(const fs::path& temporary, const fs::path& file, std::string* error)
{
    std::error_code ec;
    if (RefuseReadOnly(file, error)) {
        fs::remove(temporary, ec);
        return false;
    }
    fs::rename(temporary, file, ec);
    if (!ec)
        return true;
    if (error)
        *error = "cannot write " + file.string() + ": " + ec.message();
    fs::remove(temporary, ec);
    return false;
}

bool WriteFileReplacing(const fs::path& file, std::string_view bytes, std::string* error)
{
    if (file.empty() || !file.has_filename()) {
        if (error)
            *error = "cannot write \"" + file.string() + "\": no file name";
        return false;
    }
    if (RefuseReadOnly(file, error))
        return false;
    const fs::path tmp = TemporaryBeside(file);
    // Checked to the last byte and the close: a full disk fails the write.
    std::string why;
    if (!win::WriteWholeFile(tmp, bytes, &why)) {
        if (error)
            *error = "cannot write " + file.string() + ": " + why;
        std::error_code ec;
        fs::remove(tmp, ec);
        return false;
    }
    return ReplaceWith(tmp, file, error);
}

// ---------------------------------------------------------------- colours

namespace {

Rgb ToRgb(const qoiColor& c) { return Rgb{c.Red(), c.Green(), c.Blue()}; }

// The index colours: 1-9 named, 10-249 in 24 hues of 15 degrees with five
// values (255, 204, 153, 127, 76) each fully and half saturated, 250-255 a
// grey ramp.
std::array<Rgb, 256> MakeIndexColors()
{
    std::array<Rgb, 256> t{};
    const Rgb named[10] = {{0, 0, 0},     {255, 0, 0},   {255, 255, 0},   {0, 255, 0},     {0, 255, 255},
                           {0, 0, 255},   {255, 0, 255}, {255, 255, 255}, {128, 128, 128}, {192, 192, 192}};
    std::copy(std::begin(named), std::end(named), t.begin());
    const double values[5] = {255.0, 204.0, 153.0, 127.0, 76.0};
    for (int i = 10; i < 250; ++i) {
        const double hue = (i / 10 - 1) * 15.0;  // degrees
        const double v = values[(i % 10) / 2];
        const double lo = (i % 2 == 0) ? 0.0 : v * 0.5;
        // Standard hue to red, green, blue between lo and v.
        auto channel = [&](double n) {
            const double k = std::fmod(n + hue / 60.0, 6.0);
            const double f = std::max(0.0, std::min({k, 4.0 - k, 1.0}));
            return static_cast<std::uint8_t>(std::floor(v - (v - lo) * f));
        };
        t[static_cast<size_t>(i)] = Rgb{channel(5.0), channel(3.0), channel(1.0)};
    }
    const std::uint8_t greys[6] = {51, 80, 105, 130, 190, 255};
    for (int i = 0; i < 6; ++i)
        t[static_cast<size_t>(250 + i)] = Rgb{greys[i], greys[i], greys[i]};
    return t;
}

const std::array<Rgb, 256>& IndexColors()
{
    static const std::array<Rgb, 256> table = MakeIndexColors();
    return table;
}

}  // namespace

Rgb OnPaper(const qoiColor& color)
{
    if (color.IsByLayer() || color == qoiColor::ColorCFG[7] || color.Rgb() == 0xFFFFFFu)
        return Rgb{0, 0, 0};
    return ToRgb(color);
}

Rgb PdfColor(const qoiColor& color)
{
    const State& s = S();
    if (!s.usePdfDefaultColor && s.pdfColors && !color.IsByLayer()) {
        for (int i = 0; i < qoiColorTable::kSize; ++i) {
            if (qoiColor::ColorCFG[i] == color) {
                const qoiColor& mapped = (*s.pdfColors)[i];
                return OnPaper(mapped.IsByLayer() ? color : mapped);
            }
        }
    }
    return OnPaper(color);
}

std::string HexColor(const Rgb& c)
{
    static const char digits[] = "0123456789abcdef";
    std::string s = "#";
    for (std::uint8_t v : {c.r, c.g, c.b}) {
        s += digits[v >> 4];
        s += digits[v & 0xF];
    }
    return s;
}

int NearestIndexColor(const qoiColor& color)
{
    if (color.IsByLayer() || color == qoiColor::ColorCFG[7])
        return 7;
    const auto& table = IndexColors();
    // A grey takes the nearest grey (7, 8, 9, 250-255): by distance alone
    // black would become a dark red (76/0/0).
    const bool grey = color.Red() == color.Green() && color.Green() == color.Blue();
    int best = 7;
    long bestDistance = -1;
    for (int i = 1; i < 256; ++i) {
        const Rgb& c = table[static_cast<size_t>(i)];
        if (grey && !(c.r == c.g && c.g == c.b))
            continue;
        const long dr = long{c.r} - color.Red();
        const long dg = long{c.g} - color.Green();
        const long db = long{c.b} - color.Blue();
        const long d = dr * dr + dg * dg + db * db;
        if (bestDistance < 0 || d < bestDistance) {
            best = i;
            bestDistance = d;
        }
    }
    return best;
}

Rgb IndexColorRgb(int index)
{
    if (index < 1 || index > 255)
        return Rgb{255, 255, 255};
    return IndexColors()[static_cast<size_t>(index)];
}

// ---------------------------------------------------------------- line types

const qoiLineType* EntityLineType(const qoiEntity& e)
{
    if (e.LineTypeId() != kQoiNullID)
        return cmdmng::FindLineType(e.LineTypeId());
    const qoiLayer* layer = cmdmng::FindLayer(e.LayerId());
    return (layer && layer->LineTypeId() != kQoiNullID) ? cmdmng::FindLineType(layer->LineTypeId()) : nullptr;
}

std::vector<double> DashArray(const qoiEntity& e)
{
    const qoiLineType* lt = EntityLineType(e);
    if (!lt || lt->IsContinuous())
        return {};
    std::vector<double> pattern = lt->Pattern();
    // Gaps are negative; a dash (or a dot, 0) is not.
    auto isGap = [](double v) { return v < 0.0; };
    const auto firstDash = std::find_if_not(pattern.begin(), pattern.end(), isGap);
    if (firstDash == pattern.end())
        return {};  // gaps only: nothing to draw, drawn continuous
    std::rotate(pattern.begin(), firstDash, pattern.end());
    std::vector<double> out;
    bool lastGap = true;
    double total = 0.0;
    for (double v : pattern) {
        if (!std::isfinite(v))
            return {};
        if (!out.empty() && isGap(v) == lastGap)
            out.back() += std::abs(v);
        else
            out.push_back(std::abs(v));
        lastGap = isGap(v);
        total += std::abs(v);
    }
    if (out.size() % 2 == 1)
        out.push_back(0.0);  // a pattern ending in a dash: no gap after it
    return total > 0.0 ? out : std::vector<double>();
}

// ---------------------------------------------------------------- extents

void Extents::Add(double x, double y)
{
    if (!std::isfinite(x) || !std::isfinite(y))
        return;
    if (empty) {
        x0 = x1 = x;
        y0 = y1 = y;
        empty = false;
        return;
    }
    x0 = std::min(x0, x);
    x1 = std::max(x1, x);
    y0 = std::min(y0, y);
    y1 = std::max(y1, y);
}

namespace {

bool Finite(const gePoint2d& p) { return std::isfinite(p.x) && std::isfinite(p.y); }

void AddArc(Extents& box, const geArc2d& a)
{
    const double r = a.Radius();
    const gePoint2d c = a.Center();
    const double sweep = a.SweepAngle();
    // The arc runs counter-clockwise from lo to lo + sweep.
    const double lo = a.IsClockwise() ? a.StartAngle().Value() - sweep : a.StartAngle().Value();
    box.Add(c.x + r * std::cos(lo), c.y + r * std::sin(lo));
    box.Add(c.x + r * std::cos(lo + sweep), c.y + r * std::sin(lo + sweep));
    for (int k = -4; k <= 8; ++k) {
        const double q = k * xAngle::D90;
        if (q > lo && q < lo + sweep)
            box.Add(c.x + r * std::cos(q), c.y + r * std::sin(q));
    }
}

}  // namespace

bool IsDrawable(const qoiEntity& e)
{
    switch (e.Type()) {
    case qoiEntity::Kind::Line: {
        const auto& l = static_cast<const qoiLine&>(e);
        return Finite(l.StartPoint()) && Finite(l.EndPoint());
    }
    case qoiEntity::Kind::Circle: {
        const auto& c = static_cast<const qoiCircle&>(e);
        return Finite(c.Center()) && std::isfinite(c.Radius()) && c.Radius() >= 0.0;
    }
    case qoiEntity::Kind::Arc: {
        const geArc2d& a = static_cast<const qoiArc&>(e).Arc();
        return Finite(a.Center()) && std::isfinite(a.Radius()) && a.Radius() > 0.0 &&
               std::isfinite(a.StartAngle().Value()) && std::isfinite(a.SweepAngle()) && a.SweepAngle() > 0.0;
    }
    case qoiEntity::Kind::PolyCurve: {
        const auto& pc = static_cast<const qoiPolyCurve&>(e);
        if (pc.Curve().GetSize() < 2 || !std::isfinite(pc.Width()))
            return false;
        for (const gePoint2d& p : pc.Curve().Points())
            if (!Finite(p))
                return false;
        for (const auto* list : {&pc.StartWidths(), &pc.EndWidths()})
            for (double w : *list)
                if (!std::isfinite(w))
                    return false;
        return true;
    }
    case qoiEntity::Kind::Text: {
        const auto& t = static_cast<const qoiText&>(e);
        return Finite(t.InsertPoint()) && Finite(t.AlignPoint()) && std::isfinite(t.Rotation()) &&
               std::isfinite(ShownTextHeight(t)) && std::isfinite(t.WidthFactor());
    }
    case qoiEntity::Kind::MText: {
        const auto& m = static_cast<const qoiMText&>(e);
        return Finite(m.Position()) && std::isfinite(m.Rotation()) && std::isfinite(ShownTextHeight(m)) &&
               std::isfinite(m.LineSpacingFactor());
    }
    }
    return false;
}

Extents DrawingExtents()
{
    Extents box;
    for (const qoiEntity* e : cmdmng::DrawingEntities()) {
        if (!IsDrawable(*e))
            continue;
        switch (e->Type()) {
        case qoiEntity::Kind::Line: {
            const auto& l = static_cast<const qoiLine&>(*e);
            box.Add(l.StartPoint());
            box.Add(l.EndPoint());
            break;
        }
        case qoiEntity::Kind::Circle: {
            const auto& c = static_cast<const qoiCircle&>(*e);
            box.Add(c.Center().x - c.Radius(), c.Center().y - c.Radius());
            box.Add(c.Center().x + c.Radius(), c.Center().y + c.Radius());
            break;
        }
        case qoiEntity::Kind::Arc:
            AddArc(box, static_cast<const qoiArc&>(*e).Arc());
            break;
        case qoiEntity::Kind::PolyCurve: {
            const auto& pc = static_cast<const qoiPolyCurve&>(*e);
            double half = pc.Width() / 2.0;
            for (const auto* list : {&pc.StartWidths(), &pc.EndWidths()})
                for (double w : *list)
                    half = std::max(half, w / 2.0);
            half = std::max(half, 0.0);
            for (const gePoint2d& p : pc.Curve().Points()) {
                box.Add(p.x - half, p.y - half);
                box.Add(p.x + half, p.y + half);
            }
            break;
        }
        case qoiEntity::Kind::Text:
        case qoiEntity::Kind::MText:
            for (const TextLine& line : LayOutText(*e))
                for (const gePoint2d& p : line.Corners())
                    box.Add(p);
            break;
        }
    }
    return box;
}

Extents PaperExtents(const Extents& drawn)
{
    if (drawn.empty)
        return Extents{0.0, 0.0, 100.0, 100.0, false};
    Extents box = drawn;
    const double margin = std::max(0.05 * std::max(drawn.Width(), drawn.Height()), 1.0);
    box.x0 -= margin;
    box.y0 -= margin;
    box.x1 += margin;
    box.y1 += margin;
    return box;
}

// ---------------------------------------------------------------- texts

std::wstring TextLine::Plain() const
{
    std::wstring s;
    for (const TextRun& r : runs)
        s += r.text;
    return s;
}

double EstimatedTextWidth(std::wstring_view line, double height, double widthFactor)
{
    double w = 0.0;
    for (wchar_t c : line)
        w += (c >= 0x2E80 ? 1.0 : 0.6);
    return w * height * (widthFactor > 0.0 ? widthFactor : 1.0);
}

double MTextLinePitch(const qoiMText& m, double height)
{
    const double factor = m.LineSpacingFactor() > 0.0 ? m.LineSpacingFactor() : 1.0;
    return height * (5.0 / 3.0) * factor;
}

std::vector<gePoint2d> TextLine::Corners() const
{
    const double w = EstimatedTextWidth(Plain(), height, widthFactor);
    const double x0 = horizontal == 1 ? -w / 2.0 : (horizontal == 2 ? -w : 0.0);
    const double c = std::cos(rotation);
    const double s = std::sin(rotation);
    std::vector<gePoint2d> out;
    for (double x : {x0, x0 + w})
        for (double y : {0.0, height})
            out.emplace_back(anchor.x + x * c - y * s, anchor.y + x * s + y * c);
    return out;
}

double TextWidthFactor(const qoiEntity& e)
{
    const wchar_t* styleName = nullptr;
    double own = 1.0;
    if (e.Type() == qoiEntity::Kind::Text) {
        const auto& t = static_cast<const qoiText&>(e);
        styleName = t.TextStyle();
        own = t.WidthFactor();
    } else if (e.Type() == qoiEntity::Kind::MText) {
        styleName = static_cast<const qoiMText&>(e).TextStyle();
    }
    const qoiTextStyle* style = styleName ? cmdmng::FindTextStyle(styleName) : nullptr;
    double factor = style ? style->WidthFactor() : 1.0;
    if (!(factor > 0.0) || !std::isfinite(factor))
        factor = 1.0;
    if (!(own > 0.0) || !std::isfinite(own))
        own = 1.0;
    return own * factor;
}

namespace {

// The colour of a "\C...;" code: "*" the entity's own, "r|g|b", or an index
// colour.
std::optional<qoiColor> ColorCode(std::wstring_view body)
{
    if (body.empty() || body == L"*")
        return std::nullopt;
    int parts[3] = {0, 0, 0};
    int count = 0;
    int value = 0;
    bool digits = false;
    for (wchar_t c : body) {
        if (c >= L'0' && c <= L'9') {
            value = std::min(value * 10 + (c - L'0'), 100000);
            digits = true;
        } else if (c == L'|' && count < 2) {
            parts[count++] = value;
            value = 0;
            digits = false;
        } else {
            return std::nullopt;
        }
    }
    if (!digits)
        return std::nullopt;
    parts[count++] = value;
    auto byte = [](int v) { return static_cast<std::uint8_t>(std::clamp(v, 0, 255)); };
    if (count == 3)
        return qoiColor(byte(parts[0]), byte(parts[1]), byte(parts[2]));
    if (count == 1 && parts[0] >= 1 && parts[0] <= 255) {
        const Rgb c = IndexColorRgb(parts[0]);
        return qoiColor(c.r, c.g, c.b);
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::vector<TextRun>> MTextRuns(std::wstring_view s)
{
    std::vector<std::vector<TextRun>> lines(1);
    std::optional<qoiColor> color;
    auto put = [&](wchar_t c) {
        auto& line = lines.back();
        if (line.empty() || line.back().color != color)
            line.push_back(TextRun{std::wstring(), color});
        line.back().text += c;
    };
    // The same codes as qoiMText::PlainLines, with the colour kept.
    for (size_t i = 0; i < s.size(); ++i) {
        const wchar_t c = s[i];
        if (c == L'{' || c == L'}')
            continue;
        if (c != L'\\' || i + 1 >= s.size()) {
            put(c);
            continue;
        }
        const wchar_t code = s[++i];
        switch (code) {
        case L'P':
            lines.emplace_back();
            break;
        case L'~':
            put(L' ');
            break;
        case L'\\':
        case L'{':
        case L'}':
            put(code);
            break;
        case L'L': case L'l': case L'O': case L'o': case L'K': case L'k':
            break;
        case L'C': case L'c': case L'H': case L'h': case L'F': case L'f': case L'A': case L'a':
        case L'T': case L't': case L'Q': case L'q': case L'W': case L'w': {
            const size_t end = s.find(L';', i);
            const size_t stop = (end == std::wstring_view::npos) ? s.size() : end;
            if (code == L'C' || code == L'c')
                color = ColorCode(s.substr(i + 1, stop - i - 1));
            i = stop;
            break;
        }
        default:
            put(L'\\');
            put(code);
            break;
        }
    }
    return lines;
}

std::vector<TextLine> LayOutText(const qoiEntity& e)
{
    std::vector<TextLine> out;
    if (!IsDrawable(e))
        return out;
    const double h = ShownTextHeight(e);
    if (!(h > 0.0))
        return out;
    const double wf = TextWidthFactor(e);
    if (e.Type() == qoiEntity::Kind::Text) {
        const auto& t = static_cast<const qoiText&>(e);
        const int align = t.AlignMode();
        const gePoint2d at = align == 0 ? t.InsertPoint() : t.AlignPoint();
        const int vertical = align >> 4;
        // The text fills its height above the baseline; bottom and baseline
        // coincide.
        const double down = vertical == 2 ? h / 2.0 : (vertical == 3 ? h : 0.0);
        TextLine line;
        line.rotation = t.Rotation();
        line.height = h;
        line.widthFactor = wf;
        line.horizontal = std::clamp(align & 0xF, 0, 2);
        line.anchor = gePoint2d(at.x + down * std::sin(line.rotation), at.y - down * std::cos(line.rotation));
        line.runs.push_back(TextRun{t.TextString(), std::nullopt});
        out.push_back(std::move(line));
        return out;
    }
    if (e.Type() != qoiEntity::Kind::MText)
        return out;
    const auto& m = static_cast<const qoiMText&>(e);
    auto paragraphs = MTextRuns(m.TextString());
    const double pitch = MTextLinePitch(m, h);
    const double block = h + pitch * static_cast<double>(paragraphs.size() - 1);
    int vertical = m.AlignMode() >> 4;
    if (vertical == 0)
        vertical = 3;  // a multi-line text hangs from its point unless it is set on it
    const double top = vertical == 1 ? block : (vertical == 2 ? block / 2.0 : 0.0);
    const double c = std::cos(m.Rotation());
    const double s = std::sin(m.Rotation());
    for (size_t i = 0; i < paragraphs.size(); ++i) {
        const double y = top - h - pitch * static_cast<double>(i);  // the line's baseline in the text's axes
        TextLine line;
        line.rotation = m.Rotation();
        line.height = h;
        line.widthFactor = wf;
        line.horizontal = std::clamp(m.AlignMode() & 0xF, 0, 2);
        line.anchor = gePoint2d(m.Position().x - y * s, m.Position().y + y * c);
        line.runs = std::move(paragraphs[i]);
        out.push_back(std::move(line));
    }
    return out;
}

// ---------------------------------------------------------------- numbers

std::string Num(double v, int decimals)
{
    if (!std::isfinite(v))
        return "0";
    char buf[64];
    auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::fixed, decimals);
    if (ec != std::errc())
        return "0";
    std::string s(buf, end);
    if (s.find('.') != std::string::npos) {
        while (!s.empty() && s.back() == '0')
            s.pop_back();
        if (!s.empty() && s.back() == '.')
            s.pop_back();
    }
    if (s == "-0")
        s = "0";
    return s;
}

}  // namespace cmdmng::detail
