// The mesher's files for its tests: the whole-model input of wall strips as
// the system writes it (metres, three decimals, CR LF) and the result file
// read strictly (every line ends in CR LF, the counts match).
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

namespace halvictest {

inline std::string Crlf(const std::vector<std::string>& lines) {
    std::string s;
    for (const auto& l : lines)
        s += l + "\r\n";
    return s;
}

// One piece of a strip (mm); an opening when w > 0.
struct Piece {
    double length;
    double x = 0, sill = 0, w = 0, h = 0;
};
struct Strip {
    std::vector<Piece> pieces;
    double height;  // mm
};

// A whole-model input of several strips, one plane each, numbered on from
// strip to strip as the system numbers them (nodes 2n + 2, lines 3n + 1,
// walls n per strip); bigWallOrder writes the bounding lines as bottom,
// start side, top, end side instead of bottom, end side, top, start side.
inline std::string StripsInput(const std::vector<Strip>& strips, bool bigWallOrder = false) {
    int nodes = 0, lines = 0, walls = 0;
    for (const auto& s : strips) {
        const int n = static_cast<int>(s.pieces.size());
        nodes += 2 * n + 2;
        lines += 3 * n + 1;
        walls += n;
    }
    auto m = [](double mm) {
        char buf[64];
        std::snprintf(buf, sizeof buf, "%0.3f", mm / 1000.0);
        return std::string(buf);
    };
    std::vector<std::string> out{std::to_string(nodes) + "," + std::to_string(lines) + "," + std::to_string(walls),
                                 "*NODE"};
    int c = 0;
    for (std::size_t r = 0; r < strips.size(); ++r) {
        const auto& s = strips[r];
        const int n = static_cast<int>(s.pieces.size());
        for (int row = 0; row < 2; ++row) {
            double x = 0;
            for (int k = 0; k <= n; ++k) {
                char plane[32];
                std::snprintf(plane, sizeof plane, "%0.3f", static_cast<double>(r));
                out.push_back(std::to_string(c + 1 + row * (n + 1) + k) + " " + m(x) + " " + plane + " " +
                              m(row * s.height));
                out.push_back("      0");
                if (k < n)
                    x += s.pieces[static_cast<std::size_t>(k)].length;
            }
        }
        c += 2 * n + 2;
    }
    out.push_back("*LINE");
    int a = 0, b = 0;
    c = 0;
    for (const auto& s : strips) {
        const int n = static_cast<int>(s.pieces.size());
        for (int k = 1; k <= n; ++k)
            out.insert(out.end(), {std::to_string(b + k) + " " + std::to_string(c + k) + " " + std::to_string(c + k + 1),
                                   "    1 " + std::to_string(a + k), "    0"});
        for (int k = 1; k <= n; ++k)
            out.insert(out.end(),
                       {std::to_string(b + n + k) + " " + std::to_string(c + n + 1 + k) + " " + std::to_string(c + n + 2 + k),
                        "    1 " + std::to_string(a + k), "    0"});
        for (int t = 0; t <= n; ++t) {
            std::string bounds = t == 0   ? "    1 " + std::to_string(a + 1)
                                 : t == n ? "    1 " + std::to_string(a + n)
                                          : "    2 " + std::to_string(a + t) + " " + std::to_string(a + t + 1);
            out.insert(out.end(), {std::to_string(b + 2 * n + 1 + t) + " " + std::to_string(c + 1 + t) + " " +
                                       std::to_string(c + n + 2 + t),
                                   bounds, "    0"});
        }
        a += n;
        b += 3 * n + 1;
        c += 2 * n + 2;
    }
    out.push_back("*WALL");
    a = b = c = 0;
    for (const auto& s : strips) {
        const int n = static_cast<int>(s.pieces.size());
        for (int k = 1; k <= n; ++k) {
            const Piece& p = s.pieces[static_cast<std::size_t>(k - 1)];
            const std::string bottom = std::to_string(b + k), top = std::to_string(b + n + k);
            const std::string endSide = std::to_string(b + 2 * n + 1 + k), startSide = std::to_string(b + 2 * n + k);
            out.push_back(std::to_string(a + k));
            out.push_back("4");
            out.push_back(bigWallOrder ? bottom + " " + startSide + " " + top + " " + endSide
                                       : bottom + " " + endSide + " " + top + " " + startSide);
            out.push_back(p.w > 0 ? std::to_string(c + k) + " " + m(p.x) + " " + m(p.sill) + " " + m(p.w) + " " + m(p.h)
                                  : "0 0.000 0.000 0.000 0.000");
        }
        a += n;
        b += 3 * n + 1;
        c += 2 * n + 2;
    }
    return Crlf(out);
}

// The result file as the system reads it.
struct ResultNode {
    double x, y;
    int mark;
};
struct ResultMesh {
    int wallNo = 0;
    std::vector<ResultNode> nodes;
    std::vector<std::vector<int>> elements;
};

inline std::vector<std::string> SplitComma(const std::string& line) {
    std::vector<std::string> f;
    std::stringstream ss(line);
    std::string item;
    while (std::getline(ss, item, ','))
        f.push_back(item);
    return f;
}

// Reads the result strictly: every line ends in CR LF, the counts match.
inline std::vector<ResultMesh> ReadResult(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::vector<std::string> lines;
    std::size_t pos = 0;
    while (pos < text.size()) {
        const auto eol = text.find("\r\n", pos);
        EXPECT_NE(eol, std::string::npos) << "line without CR LF";
        if (eol == std::string::npos)
            break;
        lines.push_back(text.substr(pos, eol - pos));
        pos = eol + 2;
    }
    std::size_t i = 0;
    auto next = [&]() -> std::string {
        EXPECT_LT(i, lines.size());
        return i < lines.size() ? lines[i++] : std::string();
    };
    std::vector<ResultMesh> meshes(static_cast<std::size_t>(std::atoi(next().c_str())));
    for (auto& mesh : meshes) {
        mesh.wallNo = std::atoi(next().c_str());
        const int n = std::atoi(next().c_str());
        for (int k = 0; k < n; ++k) {
            const auto f = SplitComma(next());
            EXPECT_EQ(f.size(), 4u);
            if (f.size() != 4)
                return {};
            EXPECT_EQ(std::atoi(f[0].c_str()), k + 1);
            mesh.nodes.push_back({std::atof(f[1].c_str()), std::atof(f[2].c_str()), std::atoi(f[3].c_str())});
        }
        const int e = std::atoi(next().c_str());
        for (int k = 0; k < e; ++k) {
            const auto f = SplitComma(next());
            EXPECT_GE(f.size(), 2u);
            if (f.size() < 2)
                return {};
            EXPECT_EQ(std::atoi(f[0].c_str()), k + 1);
            EXPECT_EQ(static_cast<int>(f.size()) - 2, std::atoi(f[1].c_str()));
            std::vector<int> el;
            for (std::size_t j = 2; j < f.size(); ++j)
                el.push_back(std::atoi(f[j].c_str()));
            mesh.elements.push_back(el);
        }
    }
    EXPECT_EQ(i, lines.size()) << "lines after the last mesh";
    return meshes;
}

}  // namespace halvictest
