// The synthetic building of the benchmarks: 30 storeys on one standard
// storey of a given number of wall segments, written as a host model file
// to a temporary project folder.
//
// The plan is a square mesh of wall lines 3.6 m apart in x and 3.0 m in y
// (n x n joints, 2 n (n - 1) segments) with single-segment walls standing
// out of its top row and right column to make up the count. Every
// x-direction segment has a window in its middle; every third y-direction
// segment has a door.
//
// The pieces the other benchmark buildings share live here too: the
// resident-set figures, a wall on a new grid, and the temporary project
// folder that holds a model file.
#pragma once
#include <GoxData/standin.h>

#include <malloc.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <fstream>
#include <optional>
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

// A wall of the given thickness on a new grid from joint j1 to joint j2 of
// the standard storey; the wall as stored there.
inline GoxData::WallData& AddWall(GoxData::StandardStoreyData& sd, int j1, int j2, double thickness) {
    GoxData::GridData g;
    g.joint1 = j1;
    g.joint2 = j2;
    sd.grids.push_back(g);
    GoxData::WallData w;
    w.grid = static_cast<int>(sd.grids.size()) - 1;
    w.thickness = thickness;
    sd.walls.push_back(w);
    return sd.walls.back();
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
        GoxData::WallData& w = AddWall(sd, j1, j2, 240.0);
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

// A model document written as the model file of a fresh project folder
// named `<prefix>-<pid>-<tag>` in the temporary directory; the folder is
// removed with the object. Error() is empty when the file was written.
class ProjectFolder {
public:
    ProjectFolder(GoxData::ModelDocument& doc, const std::string& prefix, int tag) {
        m_folder = fs::temp_directory_path() /
                   (prefix + "-" + std::to_string(::getpid()) + "-" + std::to_string(tag));
        fs::create_directories(m_folder);
        std::string error;
        if (!GoxData::CheckModel(doc, "bench", error) ||
            !GoxData::WriteModelFile(doc, ModelFile(), error))
            m_error = error;
    }
    ~ProjectFolder() {
        std::error_code ec;
        fs::remove_all(m_folder, ec);
    }
    ProjectFolder(const ProjectFolder&) = delete;
    ProjectFolder& operator=(const ProjectFolder&) = delete;

    const std::string& Error() const { return m_error; }
    std::wstring Folder() const { return m_folder.wstring(); }
    fs::path ModelFile() const { return m_folder / GoxData::kModelFileName; }

private:
    fs::path m_folder;
    std::string m_error;
};

// The plan of `segments` wall segments with its wall lines moved: each
// line of joints across x by up to 300 mm and each line along x by up to
// 300 mm (the same moves every time), so that its walls stand on the walls
// of the plain plan nowhere along their length, only across them.
inline GoxData::StandardStoreyData MovedPlan(int segments) {
    GoxData::StandardStoreyData sd = Plan(segments);
    sd.name = L"moved";
    auto move = [](long long line, long long salt) { return static_cast<double>((line * salt + 13) % 601 - 300); };
    for (gePoint2d& p : sd.joints) {
        const auto column = static_cast<long long>(std::floor(p.x / kBayX + 0.5));
        const auto row = static_cast<long long>(std::floor(p.y / kBayY + 0.5));
        p.x += move(column, 7919);
        p.y += move(row, 104729);
    }
    return sd;
}

// The document of the synthetic building: kStoreys storeys on one standard
// storey of `segments` wall segments; `misaligned`, storeys of that plan
// and of its moved plan in turn.
inline GoxData::ModelDocument Document(int segments, bool misaligned = false) {
    GoxData::ModelDocument doc;
    doc.name = L"convert " + std::to_wstring(segments);
    doc.masonry = true;
    doc.standardStoreys.push_back(Plan(segments));
    if (misaligned)
        doc.standardStoreys.push_back(MovedPlan(segments));
    for (int i = 0; i < kStoreys; ++i) {
        GoxData::StoreyData st;
        st.standard = misaligned ? i % 2 : 0;
        st.height = i == 0 ? 3300.0 : 2900.0;
        doc.storeys.push_back(st);
    }
    return doc;
}

// The building written to a project folder; the folder is removed with the
// object.
class Building {
public:
    explicit Building(int segments, const char* prefix = "bench-building") {
        GoxData::ModelDocument doc = Document(segments);
        m_segments = static_cast<int>(doc.standardStoreys[0].walls.size());
        m_project.emplace(doc, prefix, segments);
    }

    const std::string& Error() const { return m_project->Error(); }
    std::wstring Folder() const { return m_project->Folder(); }
    int Segments() const { return m_segments; }

private:
    int m_segments = 0;
    std::optional<ProjectFolder> m_project;
};

}  // namespace benchbuilding
