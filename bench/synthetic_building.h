// The synthetic building of the benchmarks: 30 storeys on one standard
// storey of a given number of wall segments, written as a host model file
// to a temporary project folder.
//
// The plan is a square mesh of wall lines 3.6 m apart in x and 3.0 m in y
// (n x n joints, 2 n (n - 1) segments) with single-segment walls standing
// out of its top row and right column to make up the count. Every
// x-direction segment has a window in its middle; every third y-direction
// segment has a door.
#pragma once
#include <GoxData/standin.h>

#include <malloc.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace benchbuilding {

namespace fs = std::filesystem;

constexpr int kStoreys = 30;
constexpr double kBayX = 3600.0;
constexpr double kBayY = 3000.0;

inline long StatusKb(const char* key) {
    std::ifstream in("/proc/self/status");
    std::string line;
    const std::string k = std::string(key) + ":";
    while (std::getline(in, line)) {
        if (line.rfind(k, 0) == 0)
            return std::stol(line.substr(k.size()));
    }
    return 0;
}

// Resets the peak resident set to the present one (Linux 4.0 and later).
inline void ResetPeak() {
    ::malloc_trim(0);
    std::ofstream("/proc/self/clear_refs") << "5";
}

// One standard storey of exactly `segments` wall segments.
inline GoxData::StandardStoreyData Plan(int segments) {
    int n = 2;
    while (2 * (n + 1) * n <= segments)
        ++n;
    GoxData::StandardStoreyData sd;
    sd.name = L"typical";
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c < n; ++c)
            sd.joints.emplace_back(c * kBayX, r * kBayY);
    }
    auto at = [n](int r, int c) { return r * n + c; };
    int verticals = 0;
    // kind 0: x-direction with a window; 1: y-direction, every third with a
    // door; 2: plain.
    auto wall = [&](int j1, int j2, int kind) {
        GoxData::GridData g;
        g.joint1 = j1;
        g.joint2 = j2;
        sd.grids.push_back(g);
        GoxData::WallData w;
        w.grid = static_cast<int>(sd.grids.size()) - 1;
        w.thickness = 240.0;
        GoxData::OpeningData o;
        if (kind == 0) {
            o.offset = 0.5 * (kBayX - 1200.0);
            o.width = 1200.0;
            o.height = 1500.0;
            o.sill = 900.0;
            w.opening = o;
        } else if (kind == 1 && verticals++ % 3 == 0) {
            o.offset = 1050.0;
            o.width = 900.0;
            o.height = 2100.0;
            o.kind = 1;
            w.opening = o;
        }
        sd.walls.push_back(w);
    };
    for (int r = 0; r < n; ++r) {
        for (int c = 0; c + 1 < n; ++c)
            wall(at(r, c), at(r, c + 1), 0);
    }
    for (int c = 0; c < n; ++c) {
        for (int r = 0; r + 1 < n; ++r)
            wall(at(r, c), at(r + 1, c), 1);
    }
    // Walls standing out of the top row, then out of the right column.
    for (int k = 0; static_cast<int>(sd.walls.size()) < segments; ++k) {
        const int from = k < n ? at(n - 1, k) : at(k - n, n - 1);
        const gePoint2d& p = sd.joints[static_cast<size_t>(from)];
        sd.joints.push_back(k < n ? gePoint2d(p.x, p.y + 1500.0) : gePoint2d(p.x + 1500.0, p.y));
        wall(from, static_cast<int>(sd.joints.size()) - 1, 2);
    }
    return sd;
}

// The building written to a project folder; the folder is removed with the
// object.
class Building {
public:
    explicit Building(int segments, const char* prefix = "bench-building") {
        GoxData::ModelDocument doc;
        doc.name = L"convert " + std::to_wstring(segments);
        doc.masonry = true;
        doc.standardStoreys.push_back(Plan(segments));
        for (int i = 0; i < kStoreys; ++i) {
            GoxData::StoreyData st;
            st.standard = 0;
            st.height = i == 0 ? 3300.0 : 2900.0;
            doc.storeys.push_back(st);
        }
        m_segments = static_cast<int>(doc.standardStoreys[0].walls.size());
        m_folder = fs::temp_directory_path() /
                   (std::string(prefix) + "-" + std::to_string(::getpid()) + "-" + std::to_string(segments));
        fs::create_directories(m_folder);
        std::string error;
        if (!GoxData::CheckModel(doc, "bench", error) ||
            !GoxData::WriteModelFile(doc, m_folder / GoxData::kModelFileName, error))
            m_error = error;
    }
    ~Building() {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    Building(const Building&) = delete;
    Building& operator=(const Building&) = delete;

    const std::string& Error() const { return m_error; }
    std::wstring Folder() const { return m_folder.wstring(); }
    int Segments() const { return m_segments; }

private:
    fs::path m_folder;
    std::string m_error;
    int m_segments = 0;
};

}  // namespace benchbuilding
