// Internal: the loaded project and the factory that builds the host model
// objects from a checked model description.
#pragma once

#include <GoxData/goxProjectInfo.h>
#include <GoxData/standin.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

namespace GoxData::detail {

// Tolerance for joints, axes and grids meeting (mm).
inline constexpr double kPlanTol = 1.0;
// Tolerance for lengths along a member (mm).
inline constexpr double kLenTol = 1.0e-3;

// Lists by item: the entries of item i are items[start[i]] up to
// items[start[i + 1]].
struct IndexLists {
    std::vector<int> start;
    std::vector<int> items;
    const int* begin(int i) const { return items.data() + start[static_cast<size_t>(i)]; }
    const int* end(int i) const { return items.data() + start[static_cast<size_t>(i) + 1]; }
};

// What the storeys of one standard storey share, derived once from it: the
// grid curves, the axes with their grids in order, the continuous walls and
// beams, and the lookups. Indices are those of the standard storey's lists.
struct StoreyLayout {
    struct Axis {
        bool arc = false;
        CString name;
        geLine2d line;
        geArc2d arcCurve;
        std::vector<int> grids;  // in order along the axis
    };
    // A continuous wall or beam: grids k from joint k to joint k + 1.
    struct Run {
        int axis = -1;
        std::vector<int> grids;
        std::vector<int> members;  // wall (beam) per grid; -1 at a gap
        std::vector<char> reversed;
        std::vector<int> joints;   // one more than grids
    };

    std::vector<geLine2d> gridLines;
    std::vector<geArc2d> gridArcs;
    std::vector<Axis> axes;
    std::vector<Run> cntWalls, cntBeams;
    // Per grid: its wall and beam (-1 none), its continuous wall and beam
    // (-1 none) and its position in them.
    std::vector<int> wallOnGrid, beamOnGrid;
    std::vector<int> gridCntWall, gridCntWallPos, gridCntBeam, gridCntBeamPos;
    // Per joint: its grids, walls and beams in host order, and its column.
    IndexLists gridsAtJoint, wallsAtJoint, beamsAtJoint;
    std::vector<int> colAtJoint;
    // Member index by member ID.
    std::unordered_map<int, int> wallById, beamById, colById;

    // The position of joint j in continuous wall (beam) run; -1 when absent.
    int JointPosInRun(bool wall, int run, int joint) const;
};

// What is known of the model file as it was read (a file-backed project
// only).
struct ModelFileStamp {
    // Size and content hash: a reload of the same text keeps the model.
    std::uintmax_t size = 0;
    std::uint64_t hash = 0;
    // The file's modification time before it was read, and the time of the
    // read: a file whose size and time are unchanged, and whose time lay
    // well before the read, is the text read (SettledModelFile).
    std::filesystem::file_time_type time{};
    std::filesystem::file_time_type readAt{};
};

struct Project {
    ModelDocument doc;
    std::filesystem::path folder;
    std::filesystem::path file;
    std::vector<std::unique_ptr<goxColSect>> colSects;
    std::vector<std::unique_ptr<goxModelFloor>> floors;
    goxFloorRecordset recordset;
    std::map<std::pair<int, int>, std::unique_ptr<goxFloorRelation>> relations;
    int currentStd = -1;
    ModelFileStamp stamp;
};

class FloorFactory {
public:
    // The column sections of a document.
    static std::vector<std::unique_ptr<goxColSect>> MakeSections(const ModelDocument& doc);
    // What the storeys of a standard storey whose references are checked
    // share.
    static std::shared_ptr<const StoreyLayout> MakeLayout(const StandardStoreyData& sd);
    // One storey built from a standard storey whose references are checked.
    static std::unique_ptr<goxModelFloor> BuildFloor(const StandardStoreyData& std, const std::vector<std::unique_ptr<goxColSect>>& sects,
                                                     int index, int stdIndex, const std::wstring& name, double bottom,
                                                     double height);
    // The same from its layout (made by MakeLayout from the same data).
    static std::unique_ptr<goxModelFloor> BuildFloor(const StandardStoreyData& std, std::shared_ptr<const StoreyLayout> layout,
                                                     const std::vector<std::unique_ptr<goxColSect>>& sects, int index,
                                                     int stdIndex, const std::wstring& name, double bottom, double height);
    // The whole project from a checked document.
    static std::unique_ptr<Project> BuildProject(ModelDocument doc, const std::filesystem::path& folder,
                                                 const std::filesystem::path& file);
    static std::unique_ptr<goxFloorRelation> MakeRelation(goxModelFloor* lower, goxModelFloor* upper);

    // Field access for the checks.
    static double HoleOffset(const goxWallSeg& w) { return w.m_hole.Offset(); }
    // A storey as built: none of its lists prepared.
    static void Unprepare(goxModelFloor& f) { f.m_prepared = 0; }

private:
    // Makes room for n items of a storey's list.
    template <class List>
    static void Allocate(List& list, size_t n);
};

// The current project (null when none) and the lock that guards swaps.
Project* Current();
std::unique_ptr<Project> Swap(std::unique_ptr<Project> next);
void SetLastError(std::string message);
void BumpGeneration();

// UTF-8 from wide and back (names and messages).
std::string Utf8(const std::wstring& s);
std::wstring Wide(const std::string& s);

// The model file's text, with the size checks of ReadModelFile; false with
// the message when it cannot be read.
bool ReadModelText(const std::filesystem::path& file, std::string& text, std::string& error);
// True when the model file is still the one the project read, judged by its
// size and modification time without reading it. That holds only when the
// time it had lay more than the coarsest file-time step before the read: a
// file written again after the read then shows a later time even when its
// size is the same. Otherwise (and when the file cannot be asked) false, and
// the caller compares the text.
bool SettledModelFile(const Project& project);
// What a model file must be beyond a model that passes CheckModel: a
// building the program can calculate and name. The project name is one
// plain file name of the project folder, and some storey holds a masonry
// wall. Models made in code for one part of a building (a frame, a room)
// and names that stand in for the host's own are left to CheckModel.
// Call it on a checked document only.
bool CheckBuildingFile(const ModelDocument& doc, const std::string& source, std::string& error);

// A 64-bit hash of a text, for telling a file's text from the one read
// before (not stored anywhere).
std::uint64_t TextHash(const std::string& text);

}  // namespace GoxData::detail
