// Internal: the loaded project and the factory that builds the host model
// objects from a checked model description.
#pragma once

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>

#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace GoxData::detail {

// Tolerance for joints, axes and grids meeting (mm).
inline constexpr double kPlanTol = 1.0;
// Tolerance for lengths along a member (mm).
inline constexpr double kLenTol = 1.0e-3;

struct Project {
    ModelDocument doc;
    std::filesystem::path folder;
    std::filesystem::path file;
    std::vector<std::unique_ptr<goxColSect>> colSects;
    std::vector<std::unique_ptr<goxModelFloor>> floors;
    goxFloorRecordset recordset;
    std::map<std::pair<int, int>, std::unique_ptr<goxFloorRelation>> relations;
    int currentStd = -1;
};

class FloorFactory {
public:
    // The column sections of a document.
    static std::vector<std::unique_ptr<goxColSect>> MakeSections(const ModelDocument& doc);
    // One storey built from a standard storey whose references are checked.
    static std::unique_ptr<goxModelFloor> BuildFloor(const StandardStoreyData& std, const std::vector<std::unique_ptr<goxColSect>>& sects,
                                                     int index, int stdIndex, const std::wstring& name, double bottom,
                                                     double height);
    // The whole project from a checked document.
    static std::unique_ptr<Project> BuildProject(ModelDocument doc, const std::filesystem::path& folder,
                                                 const std::filesystem::path& file);
    static std::unique_ptr<goxFloorRelation> MakeRelation(goxModelFloor* lower, goxModelFloor* upper);

    // Field access for the checks.
    static double HoleOffset(const goxWallSeg& w) { return w.m_hole.Offset(); }
};

// The current project (null when none) and the lock that guards swaps.
Project* Current();
std::unique_ptr<Project> Swap(std::unique_ptr<Project> next);
void SetLastError(std::string message);
void BumpGeneration();

// UTF-8 from wide and back (names and messages).
std::string Utf8(const std::wstring& s);
std::wstring Wide(const std::string& s);

}  // namespace GoxData::detail
