// What a storey's appraisal report ("QTDetailJD%d.out") says, keyed as the
// building drawn as given has it: each small wall by its printed ends
// mapped back to the building as given and rounded to the millimetre, with
// its word (纵墙/横墙) and appraisal values as printed, and the storey's
// transverse and longitudinal lines.
//
// Header-only, for the host-run tests.
#pragma once

#include <cstdio>
#include <cmath>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "GbkReport.h"

namespace appraisalreport {

// A printed point (x, y) of the drawing where the building as given has it.
using MapBack = std::function<std::pair<double, double>(double, double)>;

struct Reading {
    std::map<std::string, std::vector<std::wstring>> walls;
    std::vector<std::wstring> storey;
};

// The number after the last '=' or ':' of a line, as printed.
inline std::wstring ValueOf(const std::wstring& line) {
    const size_t p = line.find_last_of(L"=:");
    std::wistringstream in(line.substr(p == std::wstring::npos ? 0 : p + 1));
    std::wstring v;
    in >> v;
    return v;
}

inline Reading Read(const std::filesystem::path& file, const MapBack& back) {
    std::wistringstream in(testsupport::ReadGbkReport(file));
    Reading r;
    std::wstring line;
    std::vector<std::wstring>* wall = nullptr;
    bool inSmallWall = false, haveEnds = false;
    double x1 = 0, y1 = 0;
    auto key = [&](double x, double y) {
        const auto [bx, by] = back(x, y);
        char buf[64];
        std::snprintf(buf, sizeof buf, "(%ld,%ld)", std::lround(bx), std::lround(by));
        return std::string(buf);
    };
    while (std::getline(in, line)) {
        // A small wall's block runs from "SW=" to the next big wall.
        if (line.rfind(L"BW=", 0) == 0 || line.rfind(L"=====", 0) == 0 || line.rfind(L"SW=", 0) == 0) {
            inSmallWall = line.rfind(L"SW=", 0) == 0;
            haveEnds = false;
            wall = nullptr;
            continue;
        }
        if (line.find(L"本层横向") != std::wstring::npos || line.find(L"本层纵向") != std::wstring::npos) {
            r.storey.push_back(line.substr(0, line.find_first_of(L":：")) + L" " + ValueOf(line));
            continue;
        }
        double a = 0, b = 0;
        if (inSmallWall && !haveEnds && std::swscanf(line.c_str(), L" X1 (mm) = %lf Y1 (mm) = %lf", &a, &b) == 2) {
            x1 = a;
            y1 = b;
            continue;
        }
        if (inSmallWall && !haveEnds && std::swscanf(line.c_str(), L" X2 (mm) = %lf Y2 (mm) = %lf", &a, &b) == 2) {
            std::string p = key(x1, y1), q = key(a, b);
            if (q < p)
                std::swap(p, q);
            wall = &r.walls[p + "-" + q];
            haveEnds = true;
            continue;
        }
        if (!wall)
            continue;
        if (line.find(L"纵墙/横墙") != std::wstring::npos)
            wall->push_back(line.find(L"横墙", line.find(L"纵墙/横墙") + 5) != std::wstring::npos ? L"横墙" : L"纵墙");
        for (const wchar_t* label : {L"ξ0计算用平均压应力σo", L"本墙段1/2层高处的净截面面积", L"本墙段基准面积率ξ0",
                                     L"本墙段抗震能力指数β0", L"本墙段综合抗震能力指数β"})
            if (line.find(label) != std::wstring::npos)
                wall->push_back(std::wstring(label) + L" " + ValueOf(line));
    }
    return r;
}

}  // namespace appraisalreport
