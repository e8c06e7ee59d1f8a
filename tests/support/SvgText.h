// Texts of a drawing written as SVG, read back: their attributes, plain
// text and coloured runs, and the boxes they fill on the page (estimated as
// the drawing writers estimate them: a CJK character as wide as the text is
// high, any other 0.6 of it, times the horizontal scale), to find texts that
// land on each other.
#pragma once

#include <array>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <utility>
#include <vector>

namespace testsupport {

struct SvgText {
    std::map<std::string, std::string> attr;
    std::string plain;                                      // tags removed, entities kept
    std::vector<std::pair<std::string, std::string>> spans;  // (fill, text) of each <tspan>
};

inline std::map<std::string, std::string> Attributes(const std::string& s) {
    std::map<std::string, std::string> out;
    static const std::regex attr(R"re(([\w:-]+)="([^"]*)")re");
    for (auto it = std::sregex_iterator(s.begin(), s.end(), attr); it != std::sregex_iterator(); ++it)
        out[(*it)[1]] = (*it)[2];
    return out;
}

inline std::vector<SvgText> SvgTexts(const std::string& svg) {
    std::vector<SvgText> out;
    static const std::regex text(R"re(<text ([^>]*)>(.*?)</text>)re");
    static const std::regex span(R"re(<tspan fill="([^"]*)">(.*?)</tspan>)re");
    static const std::regex tag(R"re(<[^>]*>)re");
    for (auto it = std::sregex_iterator(svg.begin(), svg.end(), text); it != std::sregex_iterator(); ++it) {
        SvgText t;
        t.attr = Attributes((*it)[1]);
        const std::string body = (*it)[2];
        t.plain = std::regex_replace(body, tag, "");
        for (auto s = std::sregex_iterator(body.begin(), body.end(), span); s != std::sregex_iterator(); ++s)
            t.spans.emplace_back((*s)[1], (*s)[2]);
        out.push_back(std::move(t));
    }
    return out;
}

// A text's box on the page, in drawing units with y up (the SVG's y turned
// back): the corners in turn.
struct SvgTextBox {
    std::string text;
    std::array<std::pair<double, double>, 4> corners;
};

namespace svgtext_detail {

// The advance of the text in character widths: 1 for a CJK character
// (U+2E80 and above), 0.6 for any other; entities count as one character.
inline double Advance(const std::string& utf8) {
    double w = 0.0;
    for (size_t i = 0; i < utf8.size();) {
        const unsigned char c = static_cast<unsigned char>(utf8[i]);
        size_t n = c < 0x80 ? 1 : (c >> 5) == 6 ? 2 : (c >> 4) == 14 ? 3 : 4;
        unsigned code = n == 1 ? c : n == 2 ? (c & 0x1F) : n == 3 ? (c & 0x0F) : (c & 0x07);
        for (size_t k = 1; k < n && i + k < utf8.size(); ++k)
            code = (code << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
        if (c == '&') {
            const size_t semi = utf8.find(';', i);
            n = semi == std::string::npos ? 1 : semi - i + 1;
        }
        w += code >= 0x2E80 ? 1.0 : 0.6;
        i += n;
    }
    return w;
}

// The projections of two boxes on the normal of every side overlap by more
// than `touch`.
inline bool Meet(const SvgTextBox& a, const SvgTextBox& b, double touch) {
    for (const SvgTextBox* box : {&a, &b}) {
        for (size_t i = 0; i < 4; ++i) {
            const auto& p = box->corners[i];
            const auto& q = box->corners[(i + 1) % 4];
            double nx = -(q.second - p.second), ny = q.first - p.first;
            const double len = std::hypot(nx, ny);
            if (!(len > 0.0))
                continue;
            nx /= len;
            ny /= len;
            double a0 = 1e300, a1 = -1e300, b0 = 1e300, b1 = -1e300;
            for (const auto& c : a.corners) {
                a0 = std::min(a0, c.first * nx + c.second * ny);
                a1 = std::max(a1, c.first * nx + c.second * ny);
            }
            for (const auto& c : b.corners) {
                b0 = std::min(b0, c.first * nx + c.second * ny);
                b1 = std::max(b1, c.first * nx + c.second * ny);
            }
            if (std::min(a1, b1) - std::max(a0, b0) <= touch)
                return false;
        }
    }
    return true;
}

}  // namespace svgtext_detail

// The box of every <text> element: from its transform (translate, rotate,
// scale), font size and anchor; the box spans the font size above the
// baseline.
inline std::vector<SvgTextBox> SvgTextBoxes(const std::string& svg) {
    static const std::regex translate(R"re(translate\(([-\d.e]+) ([-\d.e]+)\))re");
    static const std::regex rotate(R"re(rotate\(([-\d.e]+)\))re");
    static const std::regex scale(R"re(scale\(([-\d.e]+) )re");
    std::vector<SvgTextBox> out;
    for (const SvgText& t : SvgTexts(svg)) {
        const std::string& transform = t.attr.count("transform") ? t.attr.at("transform") : std::string();
        std::smatch m;
        double x = 0.0, y = 0.0, degrees = 0.0, factor = 1.0;
        if (std::regex_search(transform, m, translate)) {
            x = std::stod(m[1]);
            y = -std::stod(m[2]);
        }
        if (std::regex_search(transform, m, rotate))
            degrees = -std::stod(m[1]);
        if (std::regex_search(transform, m, scale))
            factor = std::stod(m[1]);
        const double h = t.attr.count("font-size") ? std::stod(t.attr.at("font-size")) : 0.0;
        const double w = svgtext_detail::Advance(t.plain) * h * factor;
        const std::string anchor = t.attr.count("text-anchor") ? t.attr.at("text-anchor") : "start";
        const double x0 = anchor == "middle" ? -w / 2.0 : anchor == "end" ? -w : 0.0;
        const double r = degrees * 3.14159265358979323846 / 180.0;
        const double c = std::cos(r), s = std::sin(r);
        SvgTextBox box{t.plain, {}};
        const std::pair<double, double> local[4] = {{x0, 0.0}, {x0 + w, 0.0}, {x0 + w, h}, {x0, h}};
        for (size_t i = 0; i < 4; ++i)
            box.corners[i] = {x + local[i].first * c - local[i].second * s,
                              y + local[i].first * s + local[i].second * c};
        out.push_back(std::move(box));
    }
    return out;
}

// The pairs of texts whose boxes overlap by more than `touch` drawing units
// (boxes that only touch do not count).
inline std::vector<std::pair<std::string, std::string>> OverlappingSvgTexts(const std::string& svg,
                                                                            double touch = 1.0) {
    const std::vector<SvgTextBox> boxes = SvgTextBoxes(svg);
    std::vector<std::pair<std::string, std::string>> out;
    for (size_t i = 0; i < boxes.size(); ++i)
        for (size_t j = i + 1; j < boxes.size(); ++j)
            if (svgtext_detail::Meet(boxes[i], boxes[j], touch))
                out.emplace_back(boxes[i].text, boxes[j].text);
    return out;
}

}  // namespace testsupport
